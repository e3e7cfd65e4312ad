#!/usr/bin/env python3
"""Draws the game's flat placeholder art into content/images/ (run from the repository root).

Every image is drawn here from shape functions, 4x4 supersampled; nothing is downloaded.
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "content", "images")


def write_png(path, width, height, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))


def render(name, size, shade, samples=4):
    """shade(u, v) -> (r, g, b, a) in 0..1 or None, with u, v in -1..1 and v up."""
    w, h = size
    pixels = []
    for y in range(h):
        for x in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    u = ((x + (sx + 0.5) / samples) / w) * 2 - 1
                    v = 1 - ((y + (sy + 0.5) / samples) / h) * 2
                    c = shade(u, v)
                    if c is None:
                        continue
                    a = c[3]
                    acc[0] += c[0] * a
                    acc[1] += c[1] * a
                    acc[2] += c[2] * a
                    acc[3] += a
            n = samples * samples
            alpha = acc[3] / n
            if alpha > 0:
                rgb = [acc[i] / acc[3] for i in range(3)]
            else:
                rgb = [1.0, 1.0, 1.0]
            pixels += [round(rgb[0] * 255), round(rgb[1] * 255), round(rgb[2] * 255), round(alpha * 255)]
    write_png(os.path.join(OUT, name + ".png"), w, h, pixels)


WHITE = (1, 1, 1, 1)


def rounded_box(u, v, half, radius):
    qx, qy = abs(u) - half + radius, abs(v) - half + radius
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - radius


def star(u, v, points=5, inner=0.45):
    """Inside a regular star polygon with its first tip straight up."""
    corners = []
    for i in range(points * 2):
        angle = math.pi / 2 + i * math.pi / points
        radius = 0.95 if i % 2 == 0 else 0.95 * inner
        corners.append((radius * math.cos(angle), radius * math.sin(angle)))
    inside = False
    for i, (x0, y0) in enumerate(corners):
        x1, y1 = corners[(i + 1) % len(corners)]
        if (y0 > v) != (y1 > v) and u < x0 + (v - y0) * (x1 - x0) / (y1 - y0):
            inside = not inside
    return inside


def heart(u, v):
    x, y = u * 1.15, v * 1.15 + 0.15
    return (x * x + y * y - 0.6) ** 3 - x * x * y ** 3 * 0.9 <= 0


def face(mouth):
    yellow = (1.0, 0.82, 0.2, 1)
    dark = (0.25, 0.15, 0.05, 1)

    def shade(u, v):
        r = math.hypot(u, v)
        if r > 0.95:
            return None
        if math.hypot(u + 0.33, v - 0.25) < 0.12 or math.hypot(u - 0.33, v - 0.25) < 0.12:
            return dark
        if mouth(u, v):
            return dark
        return yellow

    return shade


def smile(u, v):
    r = math.hypot(u, v + 0.05)
    return 0.42 < r < 0.55 and v < -0.15


def frown(u, v):
    r = math.hypot(u, v + 0.75)
    return 0.38 < r < 0.5 and v > -0.45


def kiss(u, v):
    return math.hypot((u - 0.05) * 1.6, v + 0.4) < 0.16 or math.hypot((u - 0.05) * 1.6, v + 0.6) < 0.14


def tears_face(u, v):
    return frown(u, v) or (abs(u + 0.33) < 0.08 and -0.5 < v < 0.1)


BLACK = (0, 0, 0, 1)


def moon(u, v):
    return math.hypot(u, v) < 0.85 and math.hypot(u - 0.4, v - 0.25) > 0.7


def segment_distance(u, v, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(u - ax - t * dx, v - ay - t * dy)


def polyline(points, width):
    def inside(u, v):
        return any(segment_distance(u, v, points[i], points[i + 1]) < width for i in range(len(points) - 1))
    return inside


def triangle(u, v, x0, half):
    """A right-pointing triangle from x0 to x0 + 2 * half."""
    return x0 <= u <= x0 + 2 * half and abs(v) <= half * (1 - (u - x0) / (2 * half))


def bulb(u, v):
    return math.hypot(u, v - 0.2) < 0.6 or (abs(u) < 0.3 and -0.75 < v < -0.2)


def skip(u, v):
    return triangle(u, v, -0.9, 0.45) or triangle(u, v, 0.0, 0.45)


def gear(u, v):
    r = math.hypot(u, v)
    a = math.atan2(v, u)
    outer = 0.78 if math.cos(8 * a) > 0 else 0.62
    return 0.28 < r < outer


def lock(u, v):
    body = abs(u) < 0.6 and -0.8 < v < 0.1
    shackle = v >= 0.1 and 0.28 < math.hypot(u, v - 0.1) < 0.45
    keyhole = math.hypot(u, v + 0.25) < 0.13
    return (body or shackle) and not keyhole


def on_disc(colour, mark):
    def shade(u, v):
        if math.hypot(u, v) > 0.95:
            return None
        return WHITE if mark(u / 0.8, v / 0.8) else colour
    return shade


def screen_art():
    icons = os.path.join(OUT, "category_icons")
    os.makedirs(icons, exist_ok=True)
    render("category_icons/basics", (96, 96), on_disc((0.98, 0.62, 0.2, 1), lambda u, v: star(u, v)))
    render("category_icons/night", (96, 96), on_disc((0.25, 0.3, 0.6, 1), moon))
    render("category_icons/tricks", (96, 96), on_disc((0.85, 0.3, 0.45, 1), lambda u, v: heart(u, v)))
    render("category_icons/motion", (96, 96), on_disc((0.2, 0.65, 0.7, 1), lambda u, v: math.hypot(u, v + 0.3) < 0.5
           or (v > -0.3 and abs(u) < 0.5 * (1 - (v + 0.3) / 1.1))))
    for name, shape in (("hint", bulb), ("skip", skip), ("gear", gear), ("lock", lock)):
        render(name + "_white", (64, 64), lambda u, v, s=shape: WHITE if s(u, v) else None)
        render(name + "_black", (64, 64), lambda u, v, s=shape: BLACK if s(u, v) else None)
    render("back", (64, 64), lambda u, v: WHITE if polyline([(0.4, 0.6), (-0.3, 0), (0.4, -0.6)], 0.16)(u, v)
           else None)
    render("check", (64, 64), lambda u, v: WHITE if polyline([(-0.6, 0), (-0.15, -0.5), (0.65, 0.5)], 0.16)(u, v)
           else None)
    render("advert", (64, 64), lambda u, v: None if rounded_box(u, v, 0.95, 0.3) > 0 else
           (WHITE if triangle(u, v, -0.35, 0.4) else (0.9, 0.3, 0.3, 1)))
    render("coin", (64, 64), lambda u, v: None if math.hypot(u, v) > 0.95 else
           ((1, 0.85, 0.3, 1) if math.hypot(u, v) > 0.7 or star(u / 0.6, v / 0.6) else (0.95, 0.65, 0.1, 1)))
    render("vibration", (64, 64), lambda u, v: WHITE if (rounded_box(u / 0.55, v / 0.9, 1, 0.3) <= 0 and
           rounded_box(u / 0.4, v / 0.75, 1, 0.3) > 0) or (0.7 < abs(u) < 0.85 and abs(v) < 0.45) else None)
    render("privacy", (64, 64), lambda u, v: WHITE if (abs(u) < 0.7 * (1 - max(0.0, -v) ** 2) and -1 < v < 0.75)
           else None)


def seaside(u, v):
    """A boat under a sun on a wavy sea: the picture a level washes free."""
    def mix(a, b, t):
        return tuple(a[i] * (1 - t) + b[i] * t for i in range(4))
    x, y = (u + 1) * 64, (1 - v) * 64  # texels, y down
    sky = mix((1, 0.78, 0.59, 1), (0.35, 0.63, 0.9, 1), (v + 1) / 2)
    colour = sky
    sun = math.hypot(x - 84, y - 40)
    if sun < 16:
        colour = (1, 0.84, 0.25, 1)
    elif sun < 20:
        colour = mix((1, 0.84, 0.25, 1), sky, (sun - 16) / 4)
    wave = 86 + 3 * math.sin(x / 7)
    if y > wave:
        colour = mix((0.16, 0.55, 0.78, 1), (0.04, 0.24, 0.47, 1), (y - wave) / (128 - wave))
        if abs(y - wave - 6 - 2 * math.sin(x / 5 + 1)) < 0.8:
            colour = (0.59, 0.82, 0.94, 1)
    if 80 <= y <= 88 and 30 + (y - 80) * 0.8 <= x <= 62 - (y - 80) * 0.8:
        colour = (0.47, 0.24, 0.12, 1)
    if 52 <= y < 80 and 46 <= x <= 46 + (y - 52) * 0.55:
        colour = (0.98, 0.98, 0.96, 1)
    if 50 <= y < 80 and 44.5 <= x < 45.5:
        colour = (0.31, 0.2, 0.12, 1)
    return colour


def gift(body, ribbon):
    """A wrapped box with a bow, in a 0.8-wide square below a bow on top."""
    def shade(u, v):
        bow = v > 0.35 and (math.hypot((abs(u) - 0.28) / 1.3, v - 0.55) < 0.2)
        lid = abs(u) < 0.85 and 0.12 < v <= 0.38
        box = abs(u) < 0.72 and -0.9 < v <= 0.12
        if not (bow or lid or box):
            return None
        if bow or abs(u) < 0.12:
            return ribbon
        return tuple(c * 0.85 for c in body[:3]) + (1,) if lid else body
    return shade


def gift_art():
    icons = os.path.join(OUT, "gift_icons")
    os.makedirs(icons, exist_ok=True)
    colours = [((0.9, 0.3, 0.35, 1), (1, 0.85, 0.3, 1)), ((0.3, 0.6, 0.95, 1), WHITE),
               ((0.35, 0.8, 0.5, 1), (0.95, 0.3, 0.4, 1)), ((0.6, 0.4, 0.9, 1), (1, 0.85, 0.3, 1)),
               ((0.98, 0.62, 0.2, 1), (0.3, 0.5, 0.9, 1)), ((0.95, 0.5, 0.75, 1), WHITE),
               ((0.2, 0.75, 0.75, 1), (1, 0.85, 0.3, 1)), ((0.95, 0.8, 0.25, 1), (0.85, 0.3, 0.45, 1))]
    for index, (body, ribbon) in enumerate(colours):
        render("gift_icons/gift%d" % index, (120, 120), gift(body, ribbon))
    # Soft rays behind a ready gift.
    render("shine", (128, 128), lambda u, v: None if math.hypot(u, v) > 1 or math.cos(12 * math.atan2(v, u)) < 0.3
           else (1, 0.95, 0.6, 0.6 * (1 - math.hypot(u, v))))


def main():
    os.makedirs(OUT, exist_ok=True)
    render("square", (32, 32), lambda u, v: WHITE, samples=1)
    render("circle", (64, 64), lambda u, v: WHITE if math.hypot(u, v) <= 1 else None)
    render("rounded", (64, 64), lambda u, v: WHITE if rounded_box(u, v, 1, 0.35) <= 0 else None)
    # A 9-slice panel: white face, darker rim, corners kept inside its 16-texel borders.
    def panel(u, v):
        d = rounded_box(u, v, 1, 0.5)
        if d > 0:
            return None
        return (0.75, 0.75, 0.8, 1) if d > -0.12 else WHITE
    render("panel", (48, 48), panel)
    render("dot", (32, 32), lambda u, v: (1, 1, 1, max(0.0, 1 - math.hypot(u, v)) ** 1.5))
    render("star", (64, 64), lambda u, v: WHITE if star(u, v) else None)
    render("sparkle", (32, 32), lambda u, v: WHITE if star(u, v, 4, 0.2) else None)
    render("heart", (64, 64), lambda u, v: WHITE if heart(u, v) else None)
    render("drop", (32, 48), lambda u, v: (0.55, 0.8, 1, 1)
           if (math.hypot(u, v + 0.3) < 0.65 or (v > -0.3 and abs(u) < 0.65 * (1 - (v + 0.3) / 1.25))) else None)
    render("like", (64, 64), lambda u, v: None if math.hypot(u, v) > 0.95 else
           (WHITE if heart(u / 0.6, v / 0.6) else (0.25, 0.5, 0.95, 1)))
    render("face_happy", (64, 64), face(smile))
    render("face_sad", (64, 64), face(frown))
    render("face_kiss", (64, 64), face(kiss))
    render("face_tears", (64, 64), face(tears_face))
    render("dash", (16, 4), lambda u, v: WHITE if u < 0 else None, samples=1)
    render("seaside", (128, 128), seaside)
    with open(os.path.join(OUT, "panel.json"), "w") as f:
        f.write('{"border": [16, 16, 16, 16]}\n')
    screen_art()
    gift_art()


if __name__ == "__main__":
    main()
