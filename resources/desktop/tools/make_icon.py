#!/usr/bin/env python3
"""Draws the Cubrix application icon: a cube seen from above, each visible face a 3 x 3 board whose middle
row and column are the light grey middle cross and whose corners carry the four side colours.
Writes icons/cubrix.svg and renders icons/cubrix-48.png, -128.png and -256.png with rsvg-convert
(Debian package librsvg2-bin). Run it after changing the drawing and commit what it writes."""

import pathlib
import subprocess

HERE = pathlib.Path(__file__).resolve().parent.parent / "icons"
WHITE, BLACK, YELLOW, BROWN = "#b5b5b5", "#333333", "#f0f000", "#8a0000"
MIDDLE = "#dcdcdc"

# Corners of each face, clockwise from the top left as seen on that face.
FACES = {
    "top": ((128, 18), (226, 73), (128, 128), (30, 73)),
    "left": ((30, 73), (128, 128), (128, 238), (30, 183)),
    "right": ((128, 128), (226, 73), (226, 183), (128, 238)),
}
# Corner colours of each face in the order top-left, top-right, bottom-left, bottom-right.
CORNERS = {
    "top": (WHITE, BLACK, YELLOW, BROWN),
    "left": (BLACK, BROWN, WHITE, YELLOW),
    "right": (YELLOW, WHITE, BROWN, BLACK),
}
SHADE = {"top": 0.0, "left": 0.22, "right": 0.10}


def point(face, s, t):
    """The point at fractions s (across) and t (down) of a face."""
    (ax, ay), (bx, by), _, (dx, dy) = face
    return ax + s * (bx - ax) + t * (dx - ax), ay + s * (by - ay) + t * (dy - ay)


def polygon(points, fill, extra=""):
    return '<polygon points="%s" fill="%s"%s/>' % (" ".join("%.1f,%.1f" % p for p in points), fill, extra)


def face_svg(name):
    face = FACES[name]
    tl, tr, bl, br = CORNERS[name]
    colours = {(0, 0): tl, (2, 0): tr, (0, 2): bl, (2, 2): br}
    parts = []
    for i in range(3):
        for j in range(3):
            fill = MIDDLE if i == 1 or j == 1 else colours[(i, j)]
            cell = [point(face, (i + a) / 3, (j + b) / 3) for a, b in ((0, 0), (1, 0), (1, 1), (0, 1))]
            parts.append(polygon(cell, fill, ' stroke="#1a1a1a" stroke-width="2.5" stroke-linejoin="round"'))
    if SHADE[name]:
        parts.append(polygon(face, "#000", ' fill-opacity="%.2f"' % SHADE[name]))
    parts.append(polygon(face, "none", ' stroke="#000" stroke-width="5" stroke-linejoin="round"'))
    return "".join(parts)


def main():
    HERE.mkdir(exist_ok=True)
    body = "".join(face_svg(name) for name in ("top", "left", "right"))
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">'
           "<title>Cubrix</title>%s</svg>\n" % body)
    (HERE / "cubrix.svg").write_text(svg, encoding="utf-8")
    for size in (48, 128, 256):
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o",
                        str(HERE / ("cubrix-%d.png" % size)), str(HERE / "cubrix.svg")], check=True)


if __name__ == "__main__":
    main()
