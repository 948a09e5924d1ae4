#!/usr/bin/env python3
"""Writes the robot, the game's state-machine character: its part drawings, their pivots, its
animator controller (several variants per state) and its prefab with the ragdoll.

    python3 tools/characters/robot.py            # from the repository root

The robot is made of sprite objects (not a skeleton): the animator turns and moves them by
property path, and when the animator is switched off the ragdoll bodies take over."""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ART = os.path.join(ROOT, "assets/art/characters/robot")
PPU = 192.0

INK, PAPER, STONE, DEEP, CORAL, SUN, VIOLET, SKY = ("#2B2D42", "#FFF8EC", "#B8B8C8", "#219EBC",
                                                   "#FF595E", "#FFCA3A", "#6A4C93", "#8ECAE6")
STROKE = f'stroke="{INK}" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"'

# name: (width, height, pivot in pixels from the top-left, body)
HEAD_W, HEAD_H = 210, 180
PARTS = {
    "head": (HEAD_W, HEAD_H, (105, 176), f'''
    <path fill="none" d="M105 44 L105 16"/>
    <circle cx="105" cy="14" r="10" fill="{CORAL}"/>
    <rect x="4" y="84" width="18" height="44" rx="6" fill="{DEEP}"/>
    <rect x="188" y="84" width="18" height="44" rx="6" fill="{DEEP}"/>
    <rect x="20" y="44" width="170" height="130" rx="34" fill="{STONE}"/>
    <rect x="44" y="70" width="122" height="60" rx="24" fill="{INK}"/>
    <path fill="none" stroke-width="5" d="M82 152 L128 152"/>
    <circle cx="48" cy="154" r="5" fill="{CORAL}" stroke="none"/>
    <circle cx="162" cy="154" r="5" fill="{CORAL}" stroke="none"/>'''),
    "torso": (230, 210, (115, 204), f'''
    <rect x="6" y="6" width="218" height="198" rx="40" fill="{DEEP}"/>
    <rect x="52" y="40" width="126" height="90" rx="18" fill="{PAPER}"/>
    <circle cx="86" cy="84" r="14" fill="{CORAL}"/>
    <circle cx="134" cy="84" r="14" fill="{SUN}"/>
    <path fill="none" stroke-width="5" d="M70 160 L160 160 M70 180 L160 180"/>'''),
    "arm": (70, 200, (35, 24), f'''
    <rect x="17" y="6" width="36" height="150" rx="18" fill="{STONE}"/>
    <path fill="none" stroke-width="5" d="M19 60 L51 60 M19 100 L51 100"/>
    <circle cx="35" cy="24" r="15" fill="{DEEP}"/>
    <path fill="{SUN}" d="M12 150 Q35 132 58 150 Q64 176 48 192 L35 178 L22 192 Q6 176 12 150 Z"/>'''),
    "leg": (84, 180, (42, 20), f'''
    <rect x="22" y="6" width="40" height="130" rx="18" fill="{STONE}"/>
    <path fill="none" stroke-width="5" d="M24 70 L60 70"/>
    <circle cx="42" cy="22" r="15" fill="{DEEP}"/>
    <path fill="{VIOLET}" d="M6 170 Q6 132 42 132 Q78 132 78 170 Z"/>'''),
}

# Face plates share the head's canvas and pivot, so they sit on it without an offset.
EYES = {
    "eyes_open": f'''
    <circle cx="80" cy="100" r="15" fill="{SUN}" stroke="none"/>
    <circle cx="130" cy="100" r="15" fill="{SUN}" stroke="none"/>
    <circle cx="85" cy="95" r="5" fill="{PAPER}" stroke="none"/>
    <circle cx="135" cy="95" r="5" fill="{PAPER}" stroke="none"/>''',
    "eyes_happy": f'''
    <path fill="none" stroke="{SUN}" stroke-width="9" d="M64 108 Q80 84 96 108 M114 108 Q130 84 146 108"/>''',
    "eyes_sad": f'''
    <path fill="none" stroke="{SKY}" stroke-width="9" d="M64 94 Q80 112 96 100 M114 100 Q130 112 146 94"/>
    <circle cx="80" cy="118" r="4" fill="{SKY}" stroke="none"/>''',
    "eyes_wide": f'''
    <circle cx="80" cy="100" r="22" fill="{PAPER}" stroke="none"/>
    <circle cx="130" cy="100" r="22" fill="{PAPER}" stroke="none"/>
    <circle cx="80" cy="100" r="9" fill="{INK}" stroke="none"/>
    <circle cx="130" cy="100" r="9" fill="{INK}" stroke="none"/>''',
    "eyes_dead": f'''
    <path fill="none" stroke="{CORAL}" stroke-width="9" d="M66 86 L94 114 M94 86 L66 114 M116 86 L144 114 M144 86 L116 114"/>''',
}
EYE_ORDER = ["eyes_open", "eyes_happy", "eyes_sad", "eyes_wide", "eyes_dead"]
OPEN, HAPPY, SAD, WIDE, DEAD = range(5)


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n  <g {STROKE}>{body}\n  </g>\n</svg>\n')


def write_art():
    for name, (w, h, (px, py), body) in PARTS.items():
        write(f"{ART}/{name}.svg", svg(w, h, body))
        write(f"{ART}/{name}.sprite.json", json.dumps({"pivot": [round(px / w, 4), round(1 - py / h, 4)]}) + "\n")
    px, py = PARTS["head"][2]
    for name, body in EYES.items():
        write(f"{ART}/{name}.svg", svg(HEAD_W, HEAD_H, body))
        write(f"{ART}/{name}.sprite.json",
              json.dumps({"pivot": [round(px / HEAD_W, 4), round(1 - py / HEAD_H, 4)]}) + "\n")


# --- the rig, in world units (192 design px each) ---------------------------------------------
HIP_Y = 150 / PPU            # hip joint above the ground (leg length minus the foot's overlap)
SHOULDER = (0.64, 176 / PPU)  # from the hip, on the torso
NECK_Y = 196 / PPU
LEG_X = 0.2

BODY = "Body"
TORSO = "Body/Torso"
HEAD = "Body/Torso/Head"
EYES_PATH = "Body/Torso/Head/Eyes"
ARM_L, ARM_R = "Body/Torso/ArmL", "Body/Torso/ArmR"
LEG_L, LEG_R = "Body/LegL", "Body/LegR"


def keys(*pairs, step=False):
    out = []
    for t, v in pairs:
        k = {"time": round(t, 4), "value": round(v, 4)}
        if step:
            k["step"] = True
        out.append(k)
    return out


def swing(period, amplitude, offset=0.0, phase=0.0, steps=4):
    """A smooth loop: offset + amplitude * (0, 1, 0, -1, 0) over the period, shifted by a phase."""
    shape = [0, 1, 0, -1]
    pts = []
    for i in range(steps + 1):
        t = period * i / steps
        s = shape[(i + int(phase * steps)) % 4]
        pts.append((t, offset + amplitude * s))
    return keys(*pts)


def rot(path):
    return f"{path}/transform.rotation.z"


def posy(path):
    return f"{path}/transform.position.y"


def eyes(index, more=()):
    return {f"{EYES_PATH}/sprite": keys((0, index), *more, step=True)}


def clip(length, loop, curves, events=()):
    c = {"loop": loop, "length": length, "curves": curves}
    if events:
        c["events"] = list(events)
    return c


def rest(overrides):
    """Every animated property, at its rest pose unless the clip says otherwise, so a state never
    inherits a limb angle from the state before it."""
    base = {
        posy(BODY): keys((0, HIP_Y)), rot(TORSO): keys((0, 0)), rot(HEAD): keys((0, 0)),
        rot(ARM_L): keys((0, -8)), rot(ARM_R): keys((0, 8)),
        rot(LEG_L): keys((0, 0)), rot(LEG_R): keys((0, 0)),
    }
    base.update(overrides)
    return base


def step_events(period):
    return [{"time": 0, "function": "OnEventState", "int": 0},
            {"time": round(period / 2, 4), "function": "OnEventState", "int": 0}]


def clips():
    c = {}
    # idle: breathing; a look around; a little wave.
    c["idle_breathe"] = clip(2.0, True, rest({
        posy(BODY): keys((0, HIP_Y), (1, HIP_Y - 0.03), (2, HIP_Y)),
        rot(ARM_L): swing(2.0, 3, -8), rot(ARM_R): swing(2.0, 3, 8, 0.5),
        **eyes(OPEN, [(1.4, 1), (1.5, 0)])}))
    c["idle_look"] = clip(2.4, True, rest({
        rot(HEAD): keys((0, 0), (0.6, 12), (1.2, 12), (1.8, -12), (2.4, 0)),
        posy(BODY): keys((0, HIP_Y), (1.2, HIP_Y - 0.02), (2.4, HIP_Y)), **eyes(OPEN)}))
    c["idle_wave"] = clip(1.6, True, rest({
        rot(ARM_R): keys((0, 8), (0.3, 150), (0.6, 130), (0.9, 150), (1.2, 130), (1.6, 8)),
        rot(HEAD): keys((0, 0), (0.4, -6), (1.2, -6), (1.6, 0)), **eyes(HAPPY)}))
    # walk: a stroll and a march.
    c["walk_stroll"] = clip(0.8, True, rest({
        rot(LEG_L): swing(0.8, 24), rot(LEG_R): swing(0.8, -24),
        rot(ARM_L): swing(0.8, -20, -8), rot(ARM_R): swing(0.8, 20, 8),
        posy(BODY): swing(0.4, 0.03, HIP_Y), **eyes(OPEN)}), step_events(0.8))
    c["walk_march"] = clip(0.9, True, rest({
        rot(LEG_L): swing(0.9, 34), rot(LEG_R): swing(0.9, -34),
        rot(ARM_L): swing(0.9, -40, -8), rot(ARM_R): swing(0.9, 40, 8),
        rot(HEAD): swing(0.45, 3), posy(BODY): swing(0.45, 0.05, HIP_Y), **eyes(HAPPY)}), step_events(0.9))
    # run: leaning forward; arms pumping high.
    c["run_lean"] = clip(0.45, True, rest({
        rot(TORSO): keys((0, -12)), rot(LEG_L): swing(0.45, 42), rot(LEG_R): swing(0.45, -42),
        rot(ARM_L): swing(0.45, -45, -20), rot(ARM_R): swing(0.45, 45, 20),
        posy(BODY): swing(0.225, 0.06, HIP_Y + 0.04), **eyes(WIDE)}), step_events(0.45))
    c["run_pump"] = clip(0.4, True, rest({
        rot(TORSO): keys((0, -18)), rot(LEG_L): swing(0.4, 48), rot(LEG_R): swing(0.4, -48),
        rot(ARM_L): swing(0.4, -70, -60), rot(ARM_R): swing(0.4, 70, 60),
        posy(BODY): swing(0.2, 0.08, HIP_Y + 0.05), **eyes(OPEN)}), step_events(0.4))
    # win: a jump with both arms up; a dance.
    c["win_jump"] = clip(1.4, False, rest({
        posy(BODY): keys((0, HIP_Y), (0.2, HIP_Y - 0.12), (0.5, HIP_Y + 0.6), (0.8, HIP_Y), (0.95, HIP_Y - 0.06), (1.1, HIP_Y)),
        rot(LEG_L): keys((0, 0), (0.2, 18), (0.5, -10), (0.8, 0)), rot(LEG_R): keys((0, 0), (0.2, -18), (0.5, 10), (0.8, 0)),
        rot(ARM_L): keys((0, -8), (0.2, -20), (0.5, -160), (1.4, -150)),
        rot(ARM_R): keys((0, 8), (0.2, 20), (0.5, 160), (1.4, 150)), **eyes(HAPPY)}))
    c["win_dance"] = clip(1.2, True, rest({
        rot(TORSO): swing(1.2, 10), rot(HEAD): swing(1.2, -8),
        rot(ARM_L): keys((0, -150), (0.3, -100), (0.6, -150), (0.9, -100), (1.2, -150)),
        rot(ARM_R): keys((0, 100), (0.3, 150), (0.6, 100), (0.9, 150), (1.2, 100)),
        posy(BODY): swing(0.3, 0.05, HIP_Y), **eyes(HAPPY)}))
    # die: toppling backwards or forwards, eyes out.
    for name, sign in (("die_back", 1), ("die_front", -1)):
        c[name] = clip(1.2, False, rest({
            rot(TORSO): keys((0, 0), (0.15, -6 * sign), (0.8, 84 * sign), (0.95, 78 * sign), (1.2, 80 * sign)),
            posy(BODY): keys((0, HIP_Y), (0.15, HIP_Y + 0.08), (0.8, 0.3), (1.2, 0.32)),
            rot(LEG_L): keys((0, 0), (0.8, -50 * sign), (1.2, -46 * sign)), rot(LEG_R): keys((0, 0), (0.8, -70 * sign), (1.2, -66 * sign)),
            rot(ARM_L): keys((0, -8), (0.15, -60), (0.8, -120 * sign if sign > 0 else 40), (1.2, -110 * sign if sign > 0 else 30)),
            rot(ARM_R): keys((0, 8), (0.15, 60), (0.8, 40 if sign > 0 else 120), (1.2, 30 if sign > 0 else 110)),
            rot(HEAD): keys((0, 0), (0.8, 10 * sign), (1.2, 6 * sign)),
            **eyes(WIDE, [(0.5, DEAD)])}))
    # idle sad: a slump; a slow head shake.
    c["sad_slump"] = clip(2.4, True, rest({
        rot(TORSO): keys((0, -6)), rot(HEAD): keys((0, -14), (1.2, -18), (2.4, -14)),
        rot(ARM_L): keys((0, 2)), rot(ARM_R): keys((0, -2)),
        posy(BODY): keys((0, HIP_Y - 0.04), (1.2, HIP_Y - 0.07), (2.4, HIP_Y - 0.04)), **eyes(SAD)}))
    c["sad_shake"] = clip(2.0, True, rest({
        rot(TORSO): keys((0, -4)), rot(HEAD): keys((0, -10), (0.5, 6), (1.0, -10), (1.5, 6), (2.0, -10)),
        rot(ARM_L): keys((0, 0)), rot(ARM_R): keys((0, 0)), posy(BODY): keys((0, HIP_Y - 0.03)), **eyes(SAD)}))
    # surprise: a hop with arms flung out; a lean back.
    c["surprise_hop"] = clip(0.9, False, rest({
        posy(BODY): keys((0, HIP_Y), (0.15, HIP_Y + 0.25), (0.35, HIP_Y), (0.9, HIP_Y)),
        rot(ARM_L): keys((0, -8), (0.15, -70), (0.9, -64)), rot(ARM_R): keys((0, 8), (0.15, 70), (0.9, 64)),
        rot(HEAD): keys((0, 0), (0.15, 6), (0.9, 4)), **eyes(WIDE)}))
    c["surprise_lean"] = clip(0.8, False, rest({
        rot(TORSO): keys((0, 0), (0.2, 14), (0.8, 10)), rot(HEAD): keys((0, 0), (0.2, 8), (0.8, 6)),
        rot(ARM_L): keys((0, -8), (0.2, -40), (0.8, -36)), rot(ARM_R): keys((0, 8), (0.2, 110), (0.8, 100)), **eyes(WIDE)}))
    # scare: trembling behind raised arms; a crouch.
    c["scare_tremble"] = clip(0.4, True, rest({
        rot(TORSO): keys((0, -3), (0.1, 3), (0.2, -3), (0.3, 3), (0.4, -3)),
        rot(ARM_L): keys((0, -150)), rot(ARM_R): keys((0, 150)),
        posy(BODY): keys((0, HIP_Y - 0.05)), **eyes(WIDE)}))
    c["scare_crouch"] = clip(0.6, True, rest({
        posy(BODY): keys((0, HIP_Y - 0.2), (0.3, HIP_Y - 0.23), (0.6, HIP_Y - 0.2)),
        rot(LEG_L): keys((0, 30)), rot(LEG_R): keys((0, -30)), rot(TORSO): keys((0, -10)),
        rot(HEAD): keys((0, -10), (0.15, -6), (0.3, -10), (0.45, -6), (0.6, -10)),
        rot(ARM_L): keys((0, -120)), rot(ARM_R): keys((0, 120)), **eyes(WIDE)}))
    # attack: a punch; a kick.
    c["attack_punch"] = clip(0.6, False, rest({
        rot(TORSO): keys((0, 0), (0.15, -8), (0.3, 6), (0.6, 0)),
        rot(ARM_R): keys((0, 8), (0.15, -30), (0.3, 100), (0.45, 90), (0.6, 8)), **eyes(OPEN)}))
    c["attack_kick"] = clip(0.7, False, rest({
        rot(LEG_R): keys((0, 0), (0.2, -20), (0.35, 80), (0.5, 70), (0.7, 0)),
        rot(TORSO): keys((0, 0), (0.35, 12), (0.7, 0)),
        rot(ARM_L): keys((0, -8), (0.35, -60), (0.7, -8)), **eyes(OPEN)}))
    # jump: straight up; a tuck.
    c["jump_up"] = clip(1.0, False, rest({
        posy(BODY): keys((0, HIP_Y), (0.2, HIP_Y - 0.15), (0.5, HIP_Y + 0.9), (0.8, HIP_Y), (1.0, HIP_Y)),
        rot(ARM_L): keys((0, -8), (0.2, 30), (0.5, -170), (0.8, -8)),
        rot(ARM_R): keys((0, 8), (0.2, -30), (0.5, 170), (0.8, 8)), **eyes(OPEN)}))
    c["jump_tuck"] = clip(1.0, False, rest({
        posy(BODY): keys((0, HIP_Y), (0.2, HIP_Y - 0.15), (0.5, HIP_Y + 0.8), (0.8, HIP_Y), (1.0, HIP_Y)),
        rot(LEG_L): keys((0, 0), (0.5, 60), (0.8, 0)), rot(LEG_R): keys((0, 0), (0.5, -60), (0.8, 0)),
        rot(ARM_L): keys((0, -8), (0.5, -90), (0.8, -8)), rot(ARM_R): keys((0, 8), (0.5, 90), (0.8, 8)), **eyes(HAPPY)}))
    return c


# state name prefix: the variants' clips, in variant order
STATES = {
    "idle": ["idle_breathe", "idle_look", "idle_wave"],
    "run": ["run_lean", "run_pump"],
    "win": ["win_jump", "win_dance"],
    "die": ["die_back", "die_front"],
    "idlesad": ["sad_slump", "sad_shake"],
    "walk": ["walk_stroll", "walk_march"],
    "surprise": ["surprise_hop", "surprise_lean"],
    "scare": ["scare_tremble", "scare_crouch"],
    "attack": ["attack_punch", "attack_kick"],
    "jump": ["jump_up", "jump_tuck"],
}
# The order of the character states, as level data counts them (Idle, Run, Win, ...).
STATE_ORDER = ["idle", "run", "win", "die", "idlesad", "walk", "surprise", "scare", "attack", "jump"]
TRIGGERS = {"Win": "win00", "Die": "die00", "Scare": "scare00", "Surprise": "surprise00"}


def controller():
    states, transitions = [], []
    for prefix, variants in STATES.items():
        for i, clip_name in enumerate(variants):
            states.append({"name": f"{prefix}{i:02d}", "clip": clip_name})
    for trigger, target in TRIGGERS.items():
        transitions.append({"from": "*", "to": target, "duration": 0.15,
                            "conditions": [{"parameter": trigger}]})
    # One-shot moves go back to standing once they are done.
    for prefix in ("attack", "jump", "surprise"):
        for i in range(len(STATES[prefix])):
            transitions.append({"from": f"{prefix}{i:02d}", "to": "idle00", "exitTime": 1, "duration": 0.2})
    return {
        "parameters": [{"name": t, "type": "trigger"} for t in TRIGGERS],
        "clips": clips(),
        "layers": [{"name": "Base", "defaultState": "idle00", "states": states, "transitions": transitions}],
    }


def collider(size, center):
    """Limbs get capsules (a ragdoll on round ends topples instead of standing on stiff boxes);
    the torso and head keep boxes."""
    if size[0] < 0.5:
        return {"type": "CapsuleCollider", "radius": size[0] / 2, "height": size[1], "direction": 1,
                "center": center, "isTrigger": True}
    return {"type": "BoxCollider", "size": size, "center": center, "isTrigger": True}


def sprite_object(name, sprite, order, position, children=(), ragdoll=None, id_=None):
    components = [{"type": "SpriteRenderer", "sprite": f"art/characters/robot/{sprite}", "sortingOrder": order}]
    if ragdoll:
        size, center, parent, anchor = ragdoll
        components += [
            {"type": "Rigidbody", "mass": 1, "isKinematic": True, "drag": 0.2, "angularDrag": 0.5},
            collider(size, center),
        ]
        if parent:
            components.append({"type": "CharacterJoint", "connectedBody": f"#{parent}", "anchor": anchor,
                               "axis": [0, 0, 1], "swingAxis": [0, 1, 0], "lowTwistLimit": -70,
                               "highTwistLimit": 70, "swing1Limit": 10, "swing2Limit": 10})
    o = {"name": name, "transform": {"position": [round(p, 4) for p in position] + [0]},
         "components": components, "children": list(children)}
    if id_:
        o["id"] = id_
    return o


def prefab(order_base=10):
    o = order_base
    limb_arm = ([0.3, 0.95, 0.3], [0, -0.45, 0])
    limb_leg = ([0.35, 0.85, 0.3], [0, -0.4, 0])
    eyes_obj = {"name": "Eyes", "transform": {"position": [0, 0, 0]},
                "components": [{"type": "SpriteRenderer", "sprite": "art/characters/robot/eyes_open", "sortingOrder": o + 4}],
                "children": []}
    head = sprite_object("Head", "head", o + 3, (0, NECK_Y), [eyes_obj],
                         ([0.9, 0.7, 0.4], [0, 0.45, 0], "robotTorso", [0, 0, 0]), "robotHead")
    arm_l = sprite_object("ArmL", "arm", o + 1, (-SHOULDER[0], SHOULDER[1]), (),
                          (*limb_arm, "robotTorso", [0, 0, 0]), "robotArmL")
    arm_r = sprite_object("ArmR", "arm", o + 1, (SHOULDER[0], SHOULDER[1]), (),
                          (*limb_arm, "robotTorso", [0, 0, 0]), "robotArmR")
    torso = sprite_object("Torso", "torso", o + 2, (0, 0), [arm_l, arm_r, head],
                          ([1.15, 1.05, 0.5], [0, 0.52, 0], None, None), "robotTorso")
    leg_l = sprite_object("LegL", "leg", o, (-LEG_X, 0), (), (*limb_leg, "robotTorso", [0, 0, 0]), "robotLegL")
    leg_r = sprite_object("LegR", "leg", o, (LEG_X, 0), (), (*limb_leg, "robotTorso", [0, 0, 0]), "robotLegR")
    body = {"name": "Body", "transform": {"position": [0, round(HIP_Y, 4), 0]}, "components": [],
            "children": [leg_l, leg_r, torso]}
    parts = ["robotTorso", "robotHead", "robotArmL", "robotArmR", "robotLegL", "robotLegR"]
    root = {
        "name": "Robot", "transform": {"position": [0, 0, 0]},
        "components": [
            {"type": "Animator", "controller": "animators/robot",
             "sprites": [f"art/characters/robot/{e}" for e in EYE_ORDER]},
            {"type": "AnimationEventController"},
            {"type": "CharAnimController", "anim": "#robot",
             "characterAnims": [{"Name": f"State {s}", "NumAnims": len(STATES[s])} for s in STATE_ORDER],
             "ragdollColliders": [f"#{p}" for p in parts], "ragdollRigids": [f"#{p}" for p in parts],
             "rootRigid": "#robotTorso"},
        ],
        "children": [body], "id": "robot",
    }
    return {"root": root}


def main():
    write_art()
    write(os.path.join(ROOT, "assets/animators/robot.json"), json.dumps(controller(), indent=1) + "\n")
    write(os.path.join(ROOT, "assets/resources/Characters/Robot.json"), json.dumps(prefab(), indent=1) + "\n")
    write(os.path.join(ROOT, "assets/scenes/Robot.json"), json.dumps(showcase(), indent=1) + "\n")



# --- the showcase scene: the robot on a floor, a button per state and one for the ragdoll -------
BUTTONS = [("Idle", 0), ("Run", 1), ("Win", 2), ("Die", 3), ("Sad", 4), ("Walk", 5), ("Surprise", 6),
           ("Scare", 7), ("Attack", 8), ("Jump", 9)]


def button(label, x, y, call, sprite="button_primary", text="#2B2D42"):
    return {"name": label, "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [230, 120],
                                    "anchoredPosition": [x, y]},
            "components": [{"type": "Image", "sprite": f"art/ui/{sprite}"},
                           {"type": "Button", "onClick": [call]}],
            "children": [{"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
                          "components": [{"type": "Text", "text": label, "fontSize": 44, "fontStyle": "Bold",
                                          "alignment": "MiddleCenter", "color": text, "raycastTarget": False}]}]}


def showcase():
    buttons = []
    for i, (label, state) in enumerate(BUTTONS):
        x, y = 160 + (i % 4) * 253, 620 - (i // 4) * 150
        buttons.append(button(label, x, y, {"target": "#showRobot", "component": "CharAnimController",
                                            "method": "PlayState", "arg": state}))
    buttons.append(button("Ragdoll", 666, 320, {"target": "#showRobot", "component": "CharAnimController",
                                                "method": "DisableAnimator", "arg": True}, "button_danger", "#FFF8EC"))
    return {"objects": [
        {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 5, "backgroundColor": "#8ECAE6"}]},
        {"name": "Floor", "transform": {"position": [0, -1.25, 0]},
         "components": [{"type": "SpriteRenderer", "sprite": "art/props/ground", "sortingOrder": 0,
                         "drawMode": "Tiled", "size": [6, 1.5]},
                        {"type": "BoxCollider", "size": [20, 1, 4], "center": [0, 0.25, 0]}]},
        {"prefab": "resources/Characters/Robot", "id": "showRobot", "name": "Robot",
         "transform": {"position": [0, -0.5, 0]}},
        {"name": "Canvas", "rect": {},
         "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay"},
                        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                         "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0}],
         "children": buttons},
    ]}


if __name__ == "__main__":
    main()
