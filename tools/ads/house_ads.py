#!/usr/bin/env python3
"""Writes the house ads' art: for each creative (robot, specials, cat, boy) the full-screen ad's
picture, the banner's picture and the native images, plus the overlay's own sprites (close and
collapse icons, the badge pill, the card, the progress bar).

    python3 tools/ads/house_ads.py            # from the repository root

The pictures are made of the game's own drawings: the characters are posed from their skeletons
(assets/skeletons) and their parts' SVGs, the robot from its parts and pivots, props and level
thumbnails from assets/art. The baked PNGs come from the art target like the rest of the art."""
import json
import math
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
ART = os.path.join(ASSETS, "art")
OUT = os.path.join(ART, "ads")

INK, PAPER, SKY, SKY_DEEP, GRASS, LEAF, SUN, ORANGE, CORAL, BERRY, VIOLET, WOOD, STONE = (
    "#2B2D42", "#FFF8EC", "#8ECAE6", "#219EBC", "#8AC926", "#3A7D44", "#FFCA3A", "#FF924C", "#FF595E",
    "#C44569", "#6A4C93", "#A47148", "#B8B8C8")
STROKE = f'stroke="{INK}" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"'
THIN = f'stroke="{INK}" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"'  # small items

_uid = [0]


def uid(prefix):
    _uid[0] += 1
    return f"{prefix}{_uid[0]}"


# Embedding the game's drawings.

def read_svg(relative):
    """(width, height, inner markup) of assets/art/<relative>.svg, its ids made unique."""
    with open(os.path.join(ART, relative + ".svg")) as f:
        text = f.read()
    head = re.search(r"<svg[^>]*>", text)
    width = float(re.search(r'width="([\d.]+)"', head.group(0)).group(1))
    height = float(re.search(r'height="([\d.]+)"', head.group(0)).group(1))
    inner = text[head.end():text.rindex("</svg>")]
    prefix = uid("e") + "_"
    inner = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', inner)
    inner = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", inner)
    inner = re.sub(r'href="#([^"]+)"', lambda m: f'href="#{prefix}{m.group(1)}"', inner)
    return width, height, inner


def place(relative, x, y, width=None, height=None, rotate=0.0, pivot=(0.5, 0.5)):
    """A drawing of assets/art with its pivot (fractions from its top-left) at (x, y), scaled to
    `width` (and `height`, else keeping its shape) and turned `rotate` degrees clockwise."""
    w, h, inner = read_svg(relative)
    sx = (width / w) if width else (height / h if height else 1.0)
    sy = (height / h) if height else sx
    px, py = pivot[0] * w, pivot[1] * h
    return (f'<g transform="translate({x:.2f} {y:.2f}) rotate({rotate:.2f}) scale({sx:.4f} {sy:.4f}) '
            f'translate({-px:.2f} {-py:.2f})">{inner}</g>')


# Characters posed from their skeletons.

def sample(keys, time, field="value", default=0.0):
    if not keys:
        return default
    if time <= keys[0]["time"]:
        return keys[0].get(field, default)
    for a, b in zip(keys, keys[1:]):
        if a["time"] <= time <= b["time"]:
            t = (time - a["time"]) / max(b["time"] - a["time"], 1e-6)
            return a.get(field, default) + (b.get(field, default) - a.get(field, default)) * t
    return keys[-1].get(field, default)


def skeleton_pose(name, animation, time, skin="default", extra_rotation=None, faces=None):
    """The character's parts as SVG, in skeleton space flipped to y down (its origin at the feet),
    and where each bone starts in that space. `faces` replaces slot attachments (eyes, mouth)."""
    with open(os.path.join(ASSETS, "skeletons", name + ".json")) as f:
        data = json.load(f)
    anim = data["animations"].get(animation, {}) if animation else {}
    bones = {}
    for bone in data["bones"]:
        channels = anim.get("bones", {}).get(bone["name"], {})
        rotation = bone.get("rotation", 0) + sample(channels.get("rotate"), time)
        rotation += (extra_rotation or {}).get(bone["name"], 0)
        x = bone.get("x", 0) + sample(channels.get("translate"), time, "x")
        y = bone.get("y", 0) + sample(channels.get("translate"), time, "y")
        sx = bone.get("scaleX", 1) * sample(channels.get("scale"), time, "x", 1.0)
        sy = bone.get("scaleY", 1) * sample(channels.get("scale"), time, "y", 1.0)
        local = affine(x, y, rotation, sx, sy)
        parent = bones.get(bone.get("parent"))
        bones[bone["name"]] = multiply(parent, local) if parent else local
    skins = data["skins"]
    parts = []
    for slot in data["slots"]:
        attachment = slot.get("attachment")
        keys = anim.get("slots", {}).get(slot["name"], {}).get("attachment")
        if keys:
            for key in keys:
                if key["time"] <= time:
                    attachment = key["name"]
        attachment = (faces or {}).get(slot["name"], attachment)
        if not attachment:
            continue
        entry = skins.get(skin, {}).get(slot["name"], {}).get(attachment) or \
            skins["default"].get(slot["name"], {}).get(attachment)
        if not entry:
            continue
        m = multiply(bones[slot["bone"]], affine(entry.get("x", 0), entry.get("y", 0), entry.get("rotation", 0),
                                                 entry.get("scaleX", 1), entry.get("scaleY", 1)))
        image = os.path.normpath(os.path.join("skeletons", entry["image"]))[len("art/"):]
        w, h, inner = read_svg(image)
        px, py = entry.get("pivotX", 0.5) * w, (1 - entry.get("pivotY", 0.5)) * h
        a, b, c, d, e, f_ = m
        # y-up skeleton space to y-down picture space: flip y on both sides of the bone transform.
        parts.append(f'<g transform="matrix({a:.4f} {-b:.4f} {-c:.4f} {d:.4f} {e:.2f} {-f_:.2f}) '
                     f'translate({-px:.2f} {-py:.2f})">{inner}</g>')
    joints = {name: (m[4], -m[5]) for name, m in bones.items()}
    return "".join(parts), joints


def affine(x, y, degrees, sx=1.0, sy=1.0):
    r = math.radians(degrees)
    cos, sin = math.cos(r), math.sin(r)
    return (cos * sx, sin * sx, -sin * sy, cos * sy, x, y)


def multiply(p, q):
    a, b, c, d, e, f = p
    a2, b2, c2, d2, e2, f2 = q
    return (a * a2 + c * b2, b * a2 + d * b2, a * c2 + c * d2, b * c2 + d * d2, a * e2 + c * f2 + e, b * e2 + d * f2 + f)


def character(name, x, y, scale, animation="win", time=1.5, flip=False, skin="default", extra=None, faces=None):
    """A posed character with its feet at (x, y), and where its bones start in the picture."""
    sx = -scale if flip else scale
    markup, joints = skeleton_pose(name, animation, time, skin, extra, faces)
    placed = {bone: (x + sx * jx, y + scale * jy) for bone, (jx, jy) in joints.items()}
    return f'<g transform="translate({x:.2f} {y:.2f}) scale({sx:.4f} {scale:.4f})">{markup}</g>', placed


def face(name, x, y, size, eyes="eyes_happy", mouth="mouth_open"):
    """A character's head alone, `size` wide, centred at (x, y): for the small banner pictures."""
    layers = ["head", "hair", eyes, mouth] if name == "boy" else ["head", eyes, mouth]
    return "".join(place(f"characters/{name}/{layer}", x, y, width=size) for layer in layers
                   if os.path.exists(os.path.join(ART, f"characters/{name}/{layer}.svg")))


def robot(x, y, scale, eyes="eyes_happy", arm_l=0.0, arm_r=0.0):
    """The quiz robot, made of its parts at their pivots, feet at (x, y). Arms turn clockwise from
    hanging down (negative lifts the left arm outwards)."""
    hip_y, shoulder_x, shoulder_y, neck_y, leg_x = 150, 122.9, 176, 196, 38.4

    def part(name, px, py, rotate=0.0):
        with open(os.path.join(ART, "characters/robot", name + ".sprite.json")) as f:
            pivot = json.load(f)["pivot"]
        return place("characters/robot/" + name, px, py, rotate=rotate, pivot=(pivot[0], 1 - pivot[1]))

    body = [part("leg", -leg_x, -hip_y), part("leg", leg_x, -hip_y),
            part("arm", -shoulder_x, -hip_y - shoulder_y, arm_l), part("arm", shoulder_x, -hip_y - shoulder_y, arm_r),
            part("torso", 0, -hip_y), part("head", 0, -hip_y - neck_y), part(eyes, 0, -hip_y - neck_y)]
    return f'<g transform="translate({x:.2f} {y:.2f}) scale({scale:.4f})">{"".join(body)}</g>'


# Scenery in the game's style.

def sky(width, height, top=SKY, bottom="#CDEBF5"):
    gid = uid("sky")
    return (f'<defs><linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient></defs>'
            f'<rect x="0" y="0" width="{width}" height="{height}" fill="url(#{gid})"/>')


def ground(width, top, height, color=GRASS, edge=LEAF):
    return (f'<rect x="-10" y="{top}" width="{width + 20}" height="{height + 10}" fill="{color}"/>'
            f'<path d="M-10 {top} L{width + 10} {top}" stroke="{edge}" stroke-width="8" stroke-linecap="round"/>')


def cloud(x, y, width):
    return place("props/cloud", x, y, width=width)


def sparkle(x, y, r, color=SUN):
    return (f'<path transform="translate({x} {y})" d="M0 {-r} Q{r * 0.18} {-r * 0.18} {r} 0 Q{r * 0.18} {r * 0.18} 0 {r} '
            f'Q{-r * 0.18} {r * 0.18} {-r} 0 Q{-r * 0.18} {-r * 0.18} 0 {-r} Z" fill="{color}" {THIN}/>')


def dots(width, height, color, count, seed, radius=(6, 14)):
    out, state = [], seed
    for _ in range(count):
        state = (state * 1103515245 + 12345) % (1 << 31)
        x = state % width
        state = (state * 1103515245 + 12345) % (1 << 31)
        y = state % height
        state = (state * 1103515245 + 12345) % (1 << 31)
        r = radius[0] + state % (radius[1] - radius[0] + 1)
        out.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{color}"/>')
    return "".join(out)


def quiz_card(x, y, size, content, rotate=0.0):
    """One of the robot's quiz cards (the game's card) with a drawing or a question mark on it."""
    body = place("ui/card", 0, 0, width=size)
    if content == "?":
        inner = (f'<text x="0" y="{size * 0.16:.1f}" font-family="DejaVu Sans" font-weight="bold" '
                 f'font-size="{size * 0.55:.1f}" text-anchor="middle" fill="{SKY_DEEP}">?</text>')
    else:
        inner = place(content, 0, -size * 0.02, width=size * 0.62)
    return f'<g transform="translate({x} {y}) rotate({rotate})">{body}{inner}</g>'


def rounded_clip(width, height, radius, top_only=False):
    cid = uid("clip")
    if top_only:
        d = (f"M0 {height} L0 {radius} Q0 0 {radius} 0 L{width - radius} 0 Q{width} 0 {width} {radius} "
             f"L{width} {height} Z")
        shape = f'<path d="{d}"/>'
    else:
        shape = f'<rect x="0" y="0" width="{width}" height="{height}" rx="{radius}"/>'
    return cid, f'<defs><clipPath id="{cid}">{shape}</clipPath></defs>'


def svg(width, height, body, clip_radius=0, top_only=False):
    clip = ""
    if clip_radius:
        cid, defs = rounded_clip(width, height, clip_radius, top_only)
        clip = defs
        body = f'<g clip-path="url(#{cid})">{body}</g>'
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{clip}{body}</svg>\n')


# The scenes of each creative, drawn into any frame: `w` x `h`, with `layout` "tall", "wide" or
# "square" deciding where things go.

def robot_scene(w, h, layout):
    floor = h * (0.80 if layout != "wide" else 0.84)
    parts = [sky(w, h), cloud(w * 0.18, h * 0.12, w * 0.22), cloud(w * 0.86, h * 0.2, w * 0.18),
             ground(w, floor, h - floor)]
    scale = {"tall": 1.15, "wide": 0.72, "square": 1.25}[layout] * (w / 960 if layout != "wide" else h / 627)
    rx = w * (0.5 if layout != "wide" else 0.36)
    parts.append(f'<ellipse cx="{rx}" cy="{floor + 8}" rx="{150 * scale}" ry="{22 * scale}" fill="{LEAF}" opacity="0.35"/>')
    parts.append(robot(rx, floor + 6, scale, "eyes_happy", arm_l=140, arm_r=-150))
    card = 190 * scale
    if layout == "wide":
        spots = [(w * 0.68, h * 0.34, "?", -8), (w * 0.87, h * 0.40, "props/rock", 7), (w * 0.76, h * 0.70, "?", 4)]
    else:
        spots = [(w * 0.15, h * 0.62, "?", -8), (w * 0.85, h * 0.60, "props/rock", 8), (w * 0.16, h * 0.2, "?", 6)]
    for x, y, content, rot in spots:
        parts.append(quiz_card(x, y, card, content, rot))
    for x, y, r in [(0.3, 0.1, 22), (0.7, 0.08, 16), (0.93, 0.44, 18), (0.06, 0.44, 14)]:
        parts.append(sparkle(w * x, h * y, r * scale))
    return "".join(parts)


def specials_scene(w, h, layout):
    parts = [f'<rect x="0" y="0" width="{w}" height="{h}" fill="{VIOLET}"/>',
             dots(int(w), int(h), "#7D5FA8", 40, 7, (6, 16))]
    thumbs = [f"levels/special_{i}/thumb" for i in range(1, 6)]
    if layout == "wide":
        size = h * 0.42
        spots = [(w * 0.14, h * 0.34, -6), (w * 0.38, h * 0.30, 4), (w * 0.62, h * 0.34, -3), (w * 0.86, h * 0.30, 6),
                 (w * 0.5, h * 0.72, -2)]
    else:
        size = w * 0.36
        spots = [(w * 0.27, h * 0.25, -6), (w * 0.73, h * 0.23, 5), (w * 0.27, h * 0.55, 4), (w * 0.73, h * 0.53, -5),
                 (w * 0.5, h * 0.8, -2)]
    for (x, y, rot), thumb in zip(spots, thumbs):
        parts.append(f'<g transform="translate({x:.1f} {y:.1f}) rotate({rot})">'
                     f'<rect x="{-size / 2 - 4:.1f}" y="{-size / 2 + 6:.1f}" width="{size + 8:.1f}" height="{size + 8:.1f}" '
                     f'rx="30" fill="{INK}" opacity="0.25"/>'
                     f'{place(thumb, 0, 0, width=size)}</g>')
    star = size * 0.55
    sx, sy = (w * 0.5, h * 0.08) if layout != "wide" else (w * 0.5, h * 0.1)
    parts.append(place("props/star", sx, sy + star * 0.2, width=star))
    for x, y, r in [(0.08, 0.08, 18), (0.92, 0.1, 22), (0.06, 0.9, 16), (0.94, 0.88, 20)]:
        parts.append(sparkle(w * x, h * y, r * w / 960))
    return "".join(parts)


def cat_scene(w, h, layout):
    floor = h * (0.74 if layout != "wide" else 0.78)
    parts = [f'<rect x="0" y="0" width="{w}" height="{floor}" fill="#F7E3C4"/>',
             dots(int(w), int(floor), "#F0D3A8", 30, 3, (10, 22)),
             ground(w, floor, h - floor, WOOD, "#7F5534"),
             f'<path d="M0 {floor + (h - floor) * 0.45:.1f} L{w} {floor + (h - floor) * 0.45:.1f}" stroke="#8E6140" '
             f'stroke-width="6"/>']
    scale = (w / 960) * (1.35 if layout == "tall" else 1.15) if layout != "wide" else h / 627 * 0.95
    cx = w * (0.5 if layout != "wide" else 0.33)
    parts.append(f'<ellipse cx="{cx}" cy="{floor + 10}" rx="{200 * scale}" ry="{22 * scale}" fill="#7F5534" opacity="0.4"/>')
    parts.append(character("cat", cx - 20 * scale, floor + 8, scale, "idle", 0.0, faces=HAPPY)[0])
    choices = ["levels/level_2/fish", "levels/level_5/cat_food", "levels/level_2/sock"]
    if layout == "wide":
        spots = [(w * 0.66, h * 0.28), (w * 0.86, h * 0.36), (w * 0.72, h * 0.64)]
        bubble = h * 0.3
    else:
        spots = [(w * 0.2, h * 0.16), (w * 0.5, h * 0.11), (w * 0.8, h * 0.16)]
        bubble = w * 0.24
    for (x, y), choice in zip(spots, choices):
        parts.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{bubble / 2:.1f}" fill="{PAPER}" {STROKE}/>'
                     f'{place(choice, x, y, width=bubble * 0.66)}')
    qx, qy = (w * 0.5, h * 0.3) if layout != "wide" else (w * 0.86, h * 0.72)
    parts.append(f'<text x="{qx:.1f}" y="{qy:.1f}" font-family="DejaVu Sans" font-weight="bold" font-size="{bubble * 0.5:.1f}" '
                 f'text-anchor="middle" fill="{CORAL}" stroke="{INK}" stroke-width="5" paint-order="stroke">?</text>')
    return "".join(parts)


def boy_scene(w, h, layout):
    floor = h * (0.82 if layout != "wide" else 0.86)
    sun = w * (0.26 if layout == "tall" else 0.2 if layout == "square" else 0.15)
    sun_x = w * (0.18 if layout != "wide" else 0.86)
    parts = [sky(w, h, "#8ECAE6", "#D9F0F7"), place("props/sun", sun_x, h * 0.14 + sun * 0.1, width=sun),
             cloud(w * (0.74 if layout != "wide" else 0.16), h * 0.13, w * 0.24), ground(w, floor, h - floor)]
    scale = (w / 960) * (1.15 if layout == "tall" else 0.98) if layout != "wide" else h / 627 * 0.78
    bx = w * (0.5 if layout != "wide" else 0.36)
    body, joints = character("boy", bx, floor + 4, scale, "win", 1.5)
    hand = joints["hand_r"]
    knot = (hand[0] + 120 * scale, hand[1] - 120 * scale)
    parts.append(f'<path d="M{hand[0]:.1f} {hand[1]:.1f} Q{hand[0] + 90 * scale:.1f} {hand[1] - 30 * scale:.1f} '
                 f'{knot[0]:.1f} {knot[1]:.1f}" fill="none" {THIN}/>')
    parts.append(place("props/balloon", knot[0], knot[1], width=190 * scale, rotate=10, pivot=(0.5, 0.96)))
    parts.append(f'<ellipse cx="{bx}" cy="{floor + 8}" rx="{140 * scale}" ry="{20 * scale}" fill="{LEAF}" opacity="0.35"/>')
    parts.append(body)
    for x, y, r in [(0.14, 0.42, 20), (0.86, 0.5, 24), (0.26, 0.64, 14), (0.7, 0.36, 16)]:
        parts.append(sparkle(w * x, h * y, r * scale))
    parts.append(place("props/apple", w * 0.12, floor - 40 * scale, width=120 * scale))
    parts.append(place("props/star", w * 0.88, floor - 50 * scale, width=110 * scale, rotate=12))
    return "".join(parts)


def banner_scene(creative, w, h):
    """The left end of the banner band: the creative's face on its colour."""
    if creative == "robot":
        return (sky(w, h) + ground(w, h * 0.86, h * 0.2) + sparkle(w * 0.14, h * 0.3, 12) + sparkle(w * 0.86, h * 0.36, 14) +
                place("characters/robot/head", w * 0.5, h * 0.55, width=h * 1.02) +
                place("characters/robot/eyes_happy", w * 0.5, h * 0.55, width=h * 1.02))
    if creative == "specials":
        return (f'<rect width="{w}" height="{h}" fill="{VIOLET}"/>' + dots(w, h, "#7D5FA8", 10, 5, (5, 10)) +
                f'<g transform="translate({w * 0.3:.1f} {h * 0.54:.1f}) rotate(-6)">{place("levels/special_1/thumb", 0, 0, width=h * 0.74)}</g>'
                f'<g transform="translate({w * 0.7:.1f} {h * 0.52:.1f}) rotate(5)">{place("levels/special_5/thumb", 0, 0, width=h * 0.74)}</g>'
                + place("props/star", w * 0.5, h * 0.26, width=h * 0.4))
    if creative == "cat":
        return (f'<rect width="{w}" height="{h}" fill="#F7E3C4"/>' + dots(w, h, "#F0D3A8", 8, 3, (8, 14)) +
                face("cat", w * 0.42, h * 0.5, h * 1.0) +
                place("levels/level_2/fish", w * 0.82, h * 0.68, width=w * 0.26, rotate=-16))
    return (sky(w, h) + place("props/sun", w * 0.84, h * 0.26, width=h * 0.5) + ground(w, h * 0.88, h * 0.2) +
            face("boy", w * 0.42, h * 0.5, h * 1.0))


HAPPY = {"eyes": "eyes_happy", "mouth": "mouth_smile"}
SCENES = {"robot": robot_scene, "specials": specials_scene, "cat": cat_scene, "boy": boy_scene}


# The overlay's sprites. UI has no outlines; a darker bottom edge makes a thing look pressable.

def icon_close():
    return svg(120, 120, f'<circle cx="60" cy="63" r="54" fill="#D8CDB8"/><circle cx="60" cy="57" r="54" fill="{PAPER}"/>'
                         f'<path d="M40 37 L80 77 M80 37 L40 77" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>')


def icon_collapse():
    return svg(120, 120, f'<circle cx="60" cy="63" r="54" fill="#1B1C2B"/><circle cx="60" cy="57" r="54" fill="{INK}"/>'
                         f'<path d="M36 46 L60 70 L84 46" fill="none" stroke="{PAPER}" stroke-width="12" '
                         f'stroke-linecap="round" stroke-linejoin="round"/>')


def write(relative, text):
    path = os.path.join(OUT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def sprite_settings(relative, border):
    write(relative, json.dumps({"border": border}) + "\n")


def main():
    for creative, scene in SCENES.items():
        write(f"{creative}/fullscreen.svg", svg(960, 1060, scene(960, 1060, "tall"), 24, top_only=True))
        write(f"{creative}/native_1200x627.svg", svg(1200, 627, scene(1200, 627, "wide")))
        write(f"{creative}/native_1200x1200.svg", svg(1200, 1200, scene(1200, 1200, "square")))
        write(f"{creative}/banner.svg", svg(270, 150, banner_scene(creative, 270, 150)))
    write("icon_close.svg", icon_close())
    write("icon_collapse.svg", icon_collapse())
    # Tinted in the game: white shapes with their corners kept by a 9-slice border.
    write("pill.svg", svg(112, 56, '<rect x="0" y="0" width="112" height="56" rx="28" fill="#FFFFFF"/>'))
    sprite_settings("pill.sprite.json", [28, 28, 28, 28])
    write("note.svg", svg(300, 150, '<rect x="0" y="0" width="300" height="150" rx="75" fill="#FFFFFF"/>'))
    sprite_settings("note.sprite.json", [75, 75, 75, 75])
    write("bar.svg", svg(960, 20, '<rect x="0" y="0" width="960" height="20" rx="10" fill="#FFFFFF"/>'))
    write("card.svg", svg(128, 136, f'<rect x="0" y="10" width="128" height="126" rx="24" fill="{INK}" fill-opacity="0.18"/>'
                                    f'<rect x="0" y="0" width="128" height="126" rx="24" fill="{PAPER}"/>'))
    sprite_settings("card.sprite.json", [40, 50, 40, 40])


if __name__ == "__main__":
    main()
