#!/usr/bin/env python3
"""The boy's shop outfits: his skeleton skins and held weapons, and the shop cards' pictures.

    python3 tools/characters/boy_outfits.py

Rewrites the "slots" and "skins" sections of assets/skeletons/boy.json from the tables below (the
bones and animations are left as they are) and writes one card picture per skin and per weapon into
assets/art/shop/skins/ and assets/art/shop/weapons/. The pictures are composed from the part SVGs
in assets/art/characters/boy/, posed as the skeleton's set-up pose, so a card always shows the parts
the boy wears. Run it again after changing a part or a table.
"""

import json
import math
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parents[2]
SKELETON = ROOT / "assets/skeletons/boy.json"
PARTS = ROOT / "assets/art/characters/boy"
CARDS = ROOT / "assets/art/shop"
IMAGE = "../art/characters/boy/"

# Attachment geometry by part kind: width, height, pivotX, pivotY (the joint, as in the default skin).
KINDS = {
    "torso": (150, 190, 0.5, 0.1211),
    "upper_arm": (50, 92, 0.5, 0.7826),
    "shorts": (150, 80, 0.5, 0.725),
    "upper_leg": (60, 96, 0.5, 0.7917),
    "hair": (260, 270, 0.5, 0.1),
    "cape": (220, 320, 0.5, 0.5156),  # hangs from the neck, 145 above the waist
}

# Skeleton skin -> the parts it replaces: kind -> image name. Both arms and both legs share a part.
# The order is the catalogue's skin order (skin ID = index); keep it in step with the AssetController
# catalogue in assets/scenes/Splash.json and the outfit prefab's "skins".
OUTFITS = {
    "red": {"torso": "torso_red", "upper_arm": "upper_arm_red"},
    "blue": {"torso": "torso_blue", "upper_arm": "upper_arm_blue"},
    "striker": {"torso": "torso_striker", "upper_arm": "upper_arm_striker", "shorts": "shorts_striker",
                "upper_leg": "upper_leg_striker"},
    "pirate": {"torso": "torso_pirate", "upper_arm": "upper_arm_pirate", "shorts": "shorts_pirate",
               "upper_leg": "upper_leg_pirate", "hair": "hair_pirate"},
    "chef": {"torso": "torso_chef", "upper_arm": "upper_arm_chef", "hair": "hair_chef"},
    "astronaut": {"torso": "torso_astronaut", "upper_arm": "upper_arm_astronaut", "shorts": "shorts_astronaut",
                  "upper_leg": "upper_leg_astronaut"},
    "knight": {"torso": "torso_knight", "upper_arm": "upper_arm_knight", "shorts": "shorts_knight",
               "upper_leg": "upper_leg_knight", "hair": "hair_knight"},
    "hero": {"torso": "torso_hero", "upper_arm": "upper_arm_hero", "hair": "hair_hero", "cape": "cape_hero"},
    "dino": {"torso": "torso_dino", "upper_arm": "upper_arm_dino", "hair": "hair_dino"},
}

# Weapons held in the right hand (slot "weapon" on hand_r, drawn under the fist): attachment name ->
# (image, width, height, grip x, grip y in the image's pixels, rotation). The grip sits on the centre
# of the fist, 21 below the wrist; a negative rotation tips the top outwards. In catalogue order
# after the empty hand (weapon ID 0).
WEAPONS = {
    "toy_sword": ("weapon_toy_sword", 80, 300, 40, 243, -38),
    "water_pistol": ("weapon_water_pistol", 176, 118, 58, 88, -6),
    "balloon_dog": ("weapon_balloon_dog", 184, 168, 62, 146, -22),
    "magic_wand": ("weapon_magic_wand", 96, 254, 48, 220, -34),
    "foam_hammer": ("weapon_foam_hammer", 172, 262, 86, 222, -46),
    "butterfly_net": ("weapon_butterfly_net", 152, 362, 76, 322, -26),
}
FIST = (0, -21)

SLOT_OF = {"torso": ["torso"], "upper_arm": ["upper_arm_l", "upper_arm_r"], "shorts": ["shorts"],
           "upper_leg": ["upper_leg_l", "upper_leg_r"], "hair": ["hair"], "cape": ["cape"]}


def region(image, kind):
    w, h, px, py = KINDS[kind]
    return {"image": IMAGE + image, "width": w, "height": h, "pivotX": px, "pivotY": py}


def weapon_region(weapon):
    image, w, h, gx, gy, rotation = weapon
    return {"image": IMAGE + image, "width": w, "height": h, "pivotX": round(gx / w, 4),
            "pivotY": round(1 - gy / h, 4), "x": FIST[0], "y": FIST[1], "rotation": rotation}


def build_slots(slots):
    names = [s["name"] for s in slots]
    if "cape" not in names:
        slots.insert(0, {"name": "cape", "bone": "torso", "attachment": "cape"})
    if "weapon" not in names:
        slots.insert([s["name"] for s in slots].index("hand_r"), {"name": "weapon", "bone": "hand_r"})
    return slots


def build_skins(skins):
    default = skins["default"]
    default["weapon"] = {name: weapon_region(weapon) for name, weapon in WEAPONS.items()}
    out = {"default": default}
    for skin, parts in OUTFITS.items():
        entry = {}
        for kind, image in parts.items():
            for slot in SLOT_OF[kind]:
                entry[slot] = {slot if kind != "cape" else "cape": region(image, kind)}
        out[skin] = entry
    return out


def line(value):
    return json.dumps(value, separators=(", ", ": "))


def slots_text(slots):
    return '  "slots": [\n' + ",\n".join("    " + line(s) for s in slots) + "\n  ],\n"


def skins_text(skins):
    blocks = []
    for skin, slots in skins.items():
        rows = []
        for slot, attachments in slots.items():
            if len(attachments) == 1:
                rows.append(f'      "{slot}": {line(attachments)}')
            else:
                inner = ",\n".join(f'        "{name}": {line(a)}' for name, a in attachments.items())
                rows.append(f'      "{slot}": {{\n{inner}\n      }}')
        blocks.append(f'    "{skin}": {{\n' + ",\n".join(rows) + "\n    }")
    return '  "skins": {\n' + ",\n".join(blocks) + "\n  },\n"


def write_skeleton():
    text = SKELETON.read_text()
    data = json.loads(text)
    slots = build_slots(data["slots"])
    skins = build_skins(data["skins"])
    text = re.sub(r'  "slots": \[\n.*?\n  \],\n', lambda m: slots_text(slots), text, count=1, flags=re.S)
    text = re.sub(r'  "skins": \{\n.*?\n  \},\n(?=  "events"|  "animations")', lambda m: skins_text(skins), text,
                  count=1, flags=re.S)
    json.loads(text)  # still a skeleton file
    SKELETON.write_text(text)
    return data, slots, skins


# ---- card pictures -------------------------------------------------------------------------------

def mat_mul(a, b):
    return (a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1], a[0] * b[2] + a[2] * b[3],
            a[1] * b[2] + a[3] * b[3], a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5])


def trs(x, y, degrees, sx=1, sy=1):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return (c * sx, s * sx, -s * sy, c * sy, x, y)


def bone_worlds(bones):
    world = {}
    for b in bones:
        local = trs(b.get("x", 0), b.get("y", 0), b.get("rotation", 0), b.get("scaleX", 1), b.get("scaleY", 1))
        world[b["name"]] = mat_mul(world[b["parent"]], local) if "parent" in b else local
    return world


def part_body(image, prefix):
    """The inside of a part SVG, its ids made unique for one use."""
    text = (PARTS / f"{image}.svg").read_text()
    body = re.search(r"<svg[^>]*>(.*)</svg>", text, re.S).group(1)
    body = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', body)
    return re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", body)


def placed(image, attachment, bone_world, prefix):
    """The part drawn where the set-up pose puts it, in skeleton units with y down."""
    w, h = attachment["width"], attachment["height"]
    to_pivot = (1, 0, 0, -1, -attachment.get("pivotX", 0.5) * w, (1 - attachment.get("pivotY", 0.5)) * h)
    local = trs(attachment.get("x", 0), attachment.get("y", 0), attachment.get("rotation", 0))
    m = mat_mul((1, 0, 0, -1, 0, 0), mat_mul(bone_world, mat_mul(local, to_pivot)))
    numbers = " ".join(f"{v:.4f}" for v in m)
    return f'<g transform="matrix({numbers})">{part_body(image, prefix)}</g>'


def card(content, clip=True):
    clip_attr = ' clip-path="url(#disc)"' if clip else ""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="240" height="240" viewBox="0 0 240 240">\n'
            '  <defs><clipPath id="disc"><circle cx="120" cy="120" r="112"/></clipPath></defs>\n'
            '  <circle cx="120" cy="120" r="112" fill="#8ECAE6"/>\n'
            '  <ellipse cx="120" cy="236" rx="120" ry="56" fill="#219EBC" fill-opacity="0.35" clip-path="url(#disc)"/>\n'
            f'  <g{clip_attr}>{content}</g>\n'
            "</svg>\n")


BUST_CENTRE = (0, 392)  # skeleton units: the middle of head and chest
BUST_SIZE = 430


def skin_card(skin, data, slots, skins):
    worlds = bone_worlds(data["bones"])
    scale = 240 / BUST_SIZE
    view = f"translate(120 120) scale({scale:.5f}) translate({-BUST_CENTRE[0]} {BUST_CENTRE[1]})"
    parts = []
    for i, slot in enumerate(slots):
        name = slot.get("attachment")
        if not name or slot["name"] == "weapon":
            continue
        attachment = skins[skin].get(slot["name"], {}).get(name) or skins["default"].get(slot["name"], {}).get(name)
        if not attachment:
            continue
        image = attachment["image"].split("/")[-1]
        parts.append(placed(image, attachment, worlds[slot["bone"]], f"p{i}"))
    return card(f'<g transform="{view}">' + "".join(parts) + "</g>")


def weapon_card(name):
    image, w, h, gx, gy, rotation = WEAPONS[name]
    tilt = 32 if h > 1.3 * w else 0  # long things lean like they do in the hand
    c, s = math.cos(math.radians(tilt)), math.sin(math.radians(tilt))
    scale = 200 / max(w * c + h * s, w * s + h * c)
    view = f"translate(120 120) rotate({tilt}) scale({scale:.4f}) translate({-w / 2} {-h / 2})"
    return card(f'<g transform="{view}">{part_body(image, "w")}</g>', clip=False)


EMPTY_HAND = """<g stroke="#2B2D42" stroke-width="6" stroke-linecap="round" stroke-linejoin="round">
    <path fill="#F6D1B1" d="M78 196 C62 170 52 150 48 132 C44 118 60 110 70 122 L86 144 L82 70 C81 58 98 56 100 70 L104 118 L108 52 C109 40 127 40 127 54 L126 116 L134 60 C136 48 153 50 152 62 L146 122 L160 84 C164 72 180 76 177 89 L164 150 C158 178 146 196 130 204 Z"/>
    <path fill="none" stroke="#E0A878" stroke-width="5" d="M98 168 Q116 178 136 166"/>
  </g>"""


def write_cards(data, slots, skins):
    (CARDS / "skins").mkdir(parents=True, exist_ok=True)
    (CARDS / "weapons").mkdir(parents=True, exist_ok=True)
    for skin in OUTFITS:
        (CARDS / "skins" / f"{skin}.svg").write_text(skin_card(skin, data, slots, skins))
    (CARDS / "weapons" / "empty_hand.svg").write_text(card(EMPTY_HAND, clip=False))
    for name in WEAPONS:
        (CARDS / "weapons" / f"{name}.svg").write_text(weapon_card(name))


def main():
    data, slots, skins = write_skeleton()
    write_cards(data, slots, skins)
    print(f"{SKELETON.relative_to(ROOT)}: {len(slots)} slots, skins {', '.join(skins)}")
    print(f"{CARDS.relative_to(ROOT)}: {len(OUTFITS)} skin cards, {len(WEAPONS) + 1} weapon cards")


if __name__ == "__main__":
    main()
