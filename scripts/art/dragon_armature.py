#!/usr/bin/env python3
"""Writes the boss dragon's skeleton data and texture atlas (assets/Skeleton_Animations/) for
the parts scripts/art/creatures.py draws. Lengths are in pixels (100 make one world unit at
the game's scale 0.01), y up, angles in degrees counter-clockwise. Run from the repository
root."""
import json
import math
import os

FPS = 24
OUT = os.path.join("assets", "Skeleton_Animations")

BONES = [
    # name, parent, x, y, rotation
    ("root", None, 0, 0, 0),
    ("body", "root", 470, 110, 0),
    ("tail", "body", 170, -30, 0),
    ("legBack", "body", 110, -60, 0),
    ("legFront", "body", -100, -60, 0),
    ("wingBack", "body", 40, 70, 0),
    ("wingFront", "body", -10, 80, 0),
    ("neck", "body", -140, 40, 0),
    ("head", "neck", 20, 245, 0),
    ("jaw", "head", -40, -28, 0),
]

SLOTS = [
    # name, bone, image, x, y, rotation, order
    ("wingBack", "wingBack", "wing_back", 110, 100, 0, 0),
    ("legBack", "legBack", "leg_back", 0, -70, 0, 1),
    ("tail", "tail", "tail", 140, -20, 0, 2),
    ("body", "body", "body", 0, 0, 0, 3),
    ("legFront", "legFront", "leg_front", 0, -70, 0, 4),
    ("neck", "neck", "neck", -10, 120, 0, 5),
    ("jaw", "jaw", "jaw", -72, -6, 0, 6),
    ("head", "head", "head", -84, 14, 0, 7),
    ("wingFront", "wingFront", "wing_front", 100, 110, 0, 8),
]

# Poses as changes from the set-up pose: bone -> (x, y, rotation).
POSES = {
    "A": {},  # standing, head high
    "B": {"neck": (0, 0, 16), "head": (0, 0, 14), "jaw": (0, 0, 26), "body": (-10, -6, 3)},
    "D": {"neck": (0, 0, -14), "head": (0, 0, -12), "jaw": (0, 0, 16), "body": (0, 10, -5),
          "tail": (0, 0, 8)},
    "C": {"neck": (0, 0, -28), "head": (0, 0, -22), "jaw": (0, 0, 12), "body": (24, 0, -4)},
    "E": {"body": (30, -70, 8), "neck": (0, 0, 62), "head": (0, 0, 24), "jaw": (0, 0, 32),
          "tail": (0, 0, -10), "legFront": (0, 0, 30), "legBack": (0, 0, 20),
          "wingFront": (0, 0, -50), "wingBack": (0, 0, -44)},
}

# Clip name -> (frames, pose at the start, pose at the end).
CLIPS = {
    "A-B": (12, "A", "B"),
    "B": (30, "B", "B"),
    "B-D": (12, "B", "D"),
    "D": (24, "D", "D"),
    "D-A": (12, "D", "A"),
    "A-C": (6, "A", "C"),
    "C": (14, "C", "A"),
    "B-E": (10, "B", "A"),
    "E": (28, "A", "E"),
}

FLAP_PERIOD = 16  # frames per wing beat
FLAP = 18  # degrees either way


def change(pose, bone):
    return POSES[pose].get(bone, (0, 0, 0))


def key(frame, xyz, smooth=True):
    x, y, r = xyz
    out = {"frame": frame}
    if x:
        out["x"] = x
    if y:
        out["y"] = y
    if r:
        out["rotation"] = round(r, 2)
    if smooth:
        out["smooth"] = True
    return out


def clip(name, frames, start, end):
    bones = {}
    moved = sorted(set(POSES[start]) | set(POSES[end]))
    for bone in moved:
        a, b = change(start, bone), change(end, bone)
        if a == b and start == end and name == "B" and bone == "jaw":
            # the jaw works while the fire comes
            bones[bone] = [key(0, a), key(frames // 3, (a[0], a[1], a[2] + 8)),
                           key(2 * frames // 3, a), key(frames, a)]
        elif a == b:
            bones[bone] = [key(0, a, False)]
        else:
            bones[bone] = [key(0, a, False), key(frames, b)]
    dying = name == "E"
    for wing, phase in (("wingFront", 0.0), ("wingBack", 0.35)):
        base_a, base_b = change(start, wing), change(end, wing)
        keys = []
        for f in range(0, frames + 1, 4):
            t = f / frames
            base = base_a[2] + (base_b[2] - base_a[2]) * t
            beat = 0 if dying and t > 0.4 else FLAP * math.sin(2 * math.pi * (f / FLAP_PERIOD + phase))
            keys.append(key(f, (0, 0, base + beat), False))
        if keys[-1]["frame"] != frames:
            keys.append(key(frames, (0, 0, base_b[2]), False))
        bones[wing] = keys
    return {"name": name, "frames": frames, "bones": bones}


def main():
    os.makedirs(OUT, exist_ok=True)
    armature = {
        "name": "Armature",
        "bones": [dict({"name": n, "x": x, "y": y, "rotation": r}, **({"parent": p} if p else {}))
                  for n, p, x, y, r in BONES],
        "slots": [{"name": n, "bone": b, "image": i, "x": x, "y": y, "rotation": r, "order": o}
                  for n, b, i, x, y, r, o in SLOTS],
        "clips": [clip(n, *v) for n, v in CLIPS.items()],
    }
    with open(os.path.join(OUT, "v4_ske.json"), "w") as f:
        json.dump({"frameRate": FPS, "armatures": [armature]}, f, indent=1)
        f.write("\n")
    images = sorted({s[2] for s in SLOTS})
    with open(os.path.join(OUT, "v4_tex.json"), "w") as f:
        json.dump({"sprites": {i: "dragon/" + i for i in images}}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
