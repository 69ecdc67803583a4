#!/usr/bin/env python3
"""Draws the battle's flying creatures, their fire and the boss dragon's parts as SVG files
under assets/sprites/. Run from the repository root; it overwrites the files it writes."""
import math
import os

OUT = os.path.join("assets", "sprites")
INK = "#2b2233"
FRAMES = 6


def svg(path, w, h, body):
    full = os.path.join(OUT, path + ".svg")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                f'viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


def shape(d, fill, width=3, extra=""):
    return (f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="{width}" '
            f'stroke-linejoin="round" stroke-linecap="round"{extra}/>')


def pt(p):
    return f"{p[0]:.1f},{p[1]:.1f}"


def flap(i):
    """Wing angle of frame i in degrees: up, sweeping down, and back up."""
    return 60.0 * math.cos(2.0 * math.pi * i / FRAMES)


def membrane(shoulder, hip, angle, length, fill, scallops=3):
    """A bat-like wing from the shoulder, its tip at angle (degrees above the back), its
    trailing edge scalloped back to the hip."""
    a = math.radians(angle)
    sx, sy = shoulder
    tip = (sx + length * (0.45 + 0.35 * math.cos(a)), sy - length * math.sin(a))
    elbow = (sx + length * 0.1, sy - length * 0.62 * math.sin(a) - 6)
    d = f"M{pt(shoulder)} Q{pt(elbow)} {pt(tip)}"
    # scallops from the tip back to the hip
    for k in range(1, scallops + 1):
        t = k / scallops
        end = (tip[0] + (hip[0] - tip[0]) * t, tip[1] + (hip[1] - tip[1]) * t)
        mid = ((tip[0] + (hip[0] - tip[0]) * (t - 0.5 / scallops)),
               (tip[1] + (hip[1] - tip[1]) * (t - 0.5 / scallops)))
        nx, ny = (hip[1] - tip[1]), -(hip[0] - tip[0])
        n = math.hypot(nx, ny) or 1.0
        ctrl = (mid[0] - nx / n * 7, mid[1] - ny / n * 7)
        d += f" Q{pt(ctrl)} {pt(end)}"
    d += " Z"
    fingers = "".join(
        f'<path d="M{pt(shoulder)} L{pt((tip[0] + (hip[0] - tip[0]) * k / scallops, tip[1] + (hip[1] - tip[1]) * k / scallops))}" '
        f'stroke="{INK}" stroke-width="1.5" fill="none" stroke-opacity="0.55"/>'
        for k in range(0, scallops))
    return shape(d, fill) + fingers


def feathered(shoulder, angle, length, fill, feathers=5):
    """A bird's wing: a long blade ending in separate flight feathers."""
    a = math.radians(angle)
    sx, sy = shoulder
    tip = (sx + length * (0.5 + 0.35 * math.cos(a)), sy - length * math.sin(a))
    back = (sx + 30, sy + 6)
    d = f"M{pt((sx - 6, sy))} Q{pt((sx + length * 0.3 * math.cos(a) - 8, sy - length * 0.6 * math.sin(a)))} {pt(tip)}"
    for k in range(1, feathers + 1):
        t = k / feathers
        p = (tip[0] + (back[0] - tip[0]) * t, tip[1] + (back[1] - tip[1]) * t)
        notch = (p[0] - 9 * math.cos(a) + 3, p[1] + 9 * math.sin(a) * 0.6 + 3)
        d += f" L{pt(notch)} L{pt(p)}"
    d += " Z"
    return shape(d, fill)


def eye(x, y, r=3.5, iris="#ffd23f"):
    return (f'<circle cx="{x}" cy="{y}" r="{r}" fill="{iris}" stroke="{INK}" stroke-width="1.5"/>'
            f'<circle cx="{x - 1}" cy="{y}" r="{r * 0.4:.1f}" fill="{INK}"/>')


def bat(i, dead=False):
    angle = -80 if dead else flap(i)
    back = membrane((64, 40), (96, 48), angle + 12, 50, "#3b3157")
    front = membrane((60, 42), (94, 52), angle, 54, "#4a3f6e")
    body = (shape("M48,42 C48,30 72,30 80,40 C86,48 78,58 64,58 C54,58 48,52 48,42 Z", "#5b4f8a")
            + shape("M34,40 C34,30 50,28 54,36 C58,46 50,52 42,51 C36,50 34,46 34,40 Z", "#5b4f8a")
            + shape("M38,33 L37,20 L45,31 Z", "#5b4f8a", 2) + shape("M46,31 L50,19 L52,33 Z", "#5b4f8a", 2)
            + eye(40, 39) + shape("M35,46 L37,51 L39,46 Z", "#ffffff", 1)
            + shape("M66,57 L64,64 M72,56 L73,63", "none", 2))
    if dead:
        body += f'<path d="M37,36 L43,42 M43,36 L37,42" stroke="{INK}" stroke-width="2"/>'
    svg(f"creatures/bat_{'dead' if dead else i}", 130, 120,
        f'<g transform="translate(0,22)">{back + body + front}</g>')


def raven(i, dead=False):
    angle = -70 if dead else flap(i) * 0.9
    back = feathered((66, 40), angle + 10, 50, "#1d1b26")
    front = feathered((62, 42), angle, 56, "#2e2b3b")
    body = (shape("M40,44 C44,32 66,30 80,38 C90,42 100,40 110,36 C104,46 96,50 88,52 "
                  "C76,58 56,58 46,54 C42,52 40,48 40,44 Z", "#2e2b3b")
            + shape("M26,38 C28,28 44,26 48,34 C52,42 46,50 38,50 C30,50 26,46 26,38 Z", "#2e2b3b")
            + shape("M27,36 L8,42 L27,44 Z", "#f2a33a", 2)
            + eye(36, 37, 3.2, "#e8e2d4")
            + shape("M70,56 L68,64 L64,66 M76,55 L76,63 L72,66", "none", 2))
    if dead:
        body += f'<path d="M33,34 L39,40 M39,34 L33,40" stroke="#e8e2d4" stroke-width="2"/>'
    svg(f"creatures/raven_{'dead' if dead else i}", 130, 120,
        f'<g transform="translate(0,22)">{back + body + front}</g>')


def small_dragon(i, dead=False):
    angle = -75 if dead else flap(i)
    back = membrane((84, 44), (124, 54), angle + 12, 62, "#c4452f")
    front = membrane((78, 46), (120, 58), angle, 66, "#e35d3a")
    body = (shape("M60,54 C60,40 90,36 108,46 C124,54 150,52 168,44 C160,60 140,68 118,68 "
                  "C96,72 64,70 60,54 Z", "#4f9d4a")
            + shape("M168,44 L180,36 L176,50 Z", "#3d7f39", 2)
            + shape("M58,50 C48,44 44,34 50,30 C56,38 64,44 72,46 Z", "#4f9d4a")
            + shape("M18,34 C22,24 44,20 54,28 C60,34 56,44 46,46 L24,46 C18,44 16,40 18,34 Z", "#4f9d4a")
            + shape("M14,40 L26,38 L24,46 Z", "#3d7f39", 2)
            + shape("M40,24 L48,10 L50,26 Z", "#f2c94c", 2) + shape("M48,26 L60,16 L56,30 Z", "#f2c94c", 2)
            + eye(34, 32, 3.5, "#ffd23f")
            + shape("M80,66 L78,76 L72,78 M100,68 L102,78 L96,80", "none", 2.5)
            + shape("M70,52 C80,58 96,58 108,54", "none", 1.5, ' stroke-opacity="0.6"'))
    if dead:
        body += f'<path d="M31,29 L37,35 M37,29 L31,35" stroke="{INK}" stroke-width="2"/>'
    svg(f"creatures/dragon_{'dead' if dead else i}", 190, 150,
        f'<g transform="translate(0,28)">{back + body + front}</g>')


def fire(i):
    """The small dragon's breath, blowing to the left from its right edge (the mouth)."""
    w, h = 240, 90
    wob = [math.sin(i * 1.7 + k) * 6 for k in range(6)]
    outer = (f"M236,45 C200,{22 + wob[0]:.1f} 170,{14 + wob[1]:.1f} 120,{16 + wob[2]:.1f} "
             f"C80,{10 + wob[3]:.1f} 40,{20 + wob[4]:.1f} 6,{40 + wob[5]:.1f} "
             f"C40,{58 - wob[0]:.1f} 80,{78 - wob[1]:.1f} 120,{74 - wob[2]:.1f} "
             f"C170,{76 - wob[3]:.1f} 200,{68 - wob[4]:.1f} 236,45 Z")
    mid = (f"M236,45 C206,{32 + wob[2]:.1f} 176,{28 + wob[3]:.1f} 130,{30 + wob[4]:.1f} "
           f"C96,{28 + wob[5]:.1f} 64,{36 + wob[0]:.1f} 40,{44 + wob[1]:.1f} "
           f"C70,{54 - wob[2]:.1f} 100,{62 - wob[3]:.1f} 136,{60 - wob[4]:.1f} C180,{60 - wob[5]:.1f} 210,{56:.1f} 236,45 Z")
    core = (f"M236,45 C214,{39 + wob[1] / 2:.1f} 190,{38:.1f} 160,{40 + wob[3] / 2:.1f} "
            f"C190,{50:.1f} 214,{51 - wob[2] / 2:.1f} 236,45 Z")
    body = (f'<path d="{outer}" fill="#e8452c" fill-opacity="0.9"/>'
            f'<path d="{mid}" fill="#f6922c"/>'
            f'<path d="{core}" fill="#ffe36b"/>')
    svg(f"creatures/fire_{i}", w, h, body)


def fireball():
    body = ('<circle cx="40" cy="40" r="36" fill="#e8452c" fill-opacity="0.35"/>'
            '<path d="M62,18 C74,30 76,52 62,64 C50,74 26,72 16,58 C6,44 12,22 30,14 '
            'C26,26 34,30 40,24 C44,20 54,22 62,18 Z" fill="#e8452c" stroke="#9c2a1c" stroke-width="2"/>'
            '<circle cx="40" cy="44" r="18" fill="#f6922c"/>'
            '<circle cx="38" cy="46" r="9" fill="#ffe36b"/>')
    svg("creatures/fireball", 80, 80, body)


def boss():
    """The parts of the boss dragon's armature, each drawn around its own centre."""
    scales = "#2f6b3a"
    light = "#4f9d4a"
    belly = "#e9d58a"
    svg("dragon/body", 400, 230,
        shape("M30,120 C30,50 120,16 220,20 C310,24 380,70 384,130 C388,190 320,214 220,212 "
              "C120,210 30,190 30,120 Z", light)
        + shape("M60,150 C90,196 180,206 250,196 C200,180 120,176 60,150 Z", belly, 2)
        + "".join(shape(f"M{110 + 45 * k},40 L{128 + 45 * k},8 L{144 + 45 * k},38 Z", "#f2c94c", 2)
                  for k in range(5))
        + "".join(f'<path d="M{90 + 40 * k},{110 + (k % 2) * 12} q14,-14 28,0" stroke="{scales}" '
                  f'stroke-width="3" fill="none"/>' for k in range(6)))
    svg("dragon/neck", 130, 270,
        shape("M22,262 C12,190 22,110 54,40 C62,22 82,10 104,12 C118,40 112,100 100,160 "
              "C92,206 96,238 110,262 Z", light)
        + shape("M30,250 C28,200 36,130 62,60 C70,90 66,160 62,250 Z", belly, 2)
        + "".join(shape(f"M{96 - 4 * k},{40 + 44 * k} L{124 - 2 * k},{30 + 44 * k} L{104 - 4 * k},{62 + 44 * k} Z",
                        "#f2c94c", 2) for k in range(5)))
    svg("dragon/head", 220, 130,
        shape("M210,70 C206,30 170,12 130,16 C90,20 60,26 24,44 C10,52 10,70 26,76 "
              "C70,86 110,86 150,92 C184,96 212,96 210,70 Z", light)
        + shape("M150,22 L190,-0 L176,34 Z".replace("-0", "2"), "#f2c94c", 2)
        + shape("M124,18 L150,2 L146,28 Z", "#f2c94c", 2)
        + shape("M20,48 L30,56 L18,60 Z", INK, 1)
        + eye(108, 44, 8, "#ffb13b")
        + shape("M96,34 L124,30", "none", 4))
    svg("dragon/jaw", 150, 60,
        shape("M146,20 C120,40 80,50 30,44 C14,42 6,34 10,26 C50,30 100,24 146,8 Z", "#3d7f39")
        + "".join(shape(f"M{24 + 18 * k},{28 - (k % 2)} L{30 + 18 * k},{16} L{36 + 18 * k},{27} Z",
                        "#ffffff", 1.5) for k in range(5)))
    for name, fill, rib in (("wing_back", "#a8332a", "#7c231d"), ("wing_front", "#d9472f", "#9c2a1c")):
        ribs = "".join(f'<path d="M60,240 L{x},{y}" stroke="{rib}" stroke-width="4" fill="none"/>'
                       for x, y in ((40, 20), (150, 30), (250, 70), (320, 150)))
        svg(f"dragon/{name}", 340, 260,
            shape("M60,240 C40,170 20,90 40,20 C80,40 110,30 150,30 C190,40 220,56 250,70 "
                  "C280,96 300,120 320,150 C280,150 250,170 230,196 C200,190 160,200 140,226 "
                  "C110,220 84,226 60,240 Z", fill) + ribs)
    svg("dragon/tail", 320, 130,
        shape("M10,40 C80,30 160,60 220,80 C260,92 290,86 304,64 L316,96 L292,96 "
              "C270,118 220,116 170,100 C110,84 60,86 14,96 Z", light)
        + "".join(shape(f"M{60 + 50 * k},{38 + 8 * k} L{74 + 50 * k},{10 + 10 * k} L{88 + 50 * k},{44 + 8 * k} Z",
                        "#f2c94c", 2) for k in range(4)))
    for name, fill in (("leg_back", "#2f6b3a"), ("leg_front", light)):
        svg(f"dragon/{name}", 110, 200,
            shape("M20,20 C10,70 30,110 46,140 C40,160 30,176 20,190 L96,190 C92,170 80,150 78,130 "
                  "C86,90 90,50 80,14 C60,4 36,6 20,20 Z", fill)
            + shape("M20,190 L12,198 M44,190 L38,198 M70,190 L66,198", "none", 3))


def offer_gift():
    svg("overlay/icon_gift", 100, 100,
        shape("M14,40 L86,40 L86,56 L14,56 Z", "#e0304a")
        + shape("M20,56 L80,56 L80,92 L20,92 Z", "#f25c6e")
        + shape("M44,40 L56,40 L56,92 L44,92 Z", "#ffd23f", 2)
        + shape("M50,40 C40,20 20,18 24,32 C26,40 40,40 50,40 C60,40 74,40 76,32 C80,18 60,20 50,40 Z",
                "#ffd23f", 2))


def main():
    for i in range(FRAMES):
        bat(i)
        raven(i)
        small_dragon(i)
    bat(0, dead=True)
    raven(0, dead=True)
    small_dragon(0, dead=True)
    for i in range(4):
        fire(i)
    fireball()
    boss()
    offer_gift()


if __name__ == "__main__":
    main()
