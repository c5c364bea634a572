#!/usr/bin/env python3
"""Draws the board diagrams of the manual as small SVG files in resources/help/diagrams/.

The targets shown for a piece are not drawn by hand: each position is handed to the rules engine's
command line (cubrix-cli targets), so the pictures show what the game itself allows. Only the frozen
cells are worked out here, from the freezing rule, because the command line does not report them.

Usage: make_diagrams.py PATH/TO/cubrix-cli
Run it again after a change of the rules and commit the SVG files it writes.
"""

import json
import pathlib
import subprocess
import sys

LEVELS = ["I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"]
COLUMNS = "abcdefghi"
LEVEL_COLOURS = [(70, 70, 70), (255, 0, 0), (255, 128, 0), (255, 255, 0), (220, 220, 220),
                 (0, 128, 0), (0, 0, 255), (0, 0, 160), (128, 0, 128)]
MIDDLE_COLOUR = (220, 220, 220)
BACKGROUND = (252, 252, 252)
SIDE_COLOURS = [(181, 181, 181), (51, 51, 51), (240, 240, 0), (138, 0, 0)]  # White Black Yellow Brown
SELECT_COLOUR = (0, 128, 128)
ALLOWED_COLOUR = (128, 0, 0)
KIND_LETTERS = "VKQRBNP"
CELL = 16
MARGIN_LEFT = 14
MARGIN_TOP = 16
BOARD = 9 * CELL
GAP = 22

OUT = pathlib.Path(__file__).resolve().parent.parent / "diagrams"


def rgb(c):
    return "rgb(%d,%d,%d)" % c


def parse_square(text):
    level, rest = text.split(":")
    return LEVELS.index(level), COLUMNS.index(rest[0]), 9 - int(rest[1:])


def code(colour, kind):
    return 7 * "wbyr".index(colour) + KIND_LETTERS.index(kind)


def position(pieces, status=2, cooperative=False):
    """A position file for cubrix-cli from {square text: piece code}."""
    cube = [[[-1] * 9 for _ in range(9)] for _ in range(9)]
    for square, piece in pieces.items():
        level, col, row = parse_square(square)
        cube[level][col][row] = piece
    data = {"status": status, "draw": 0, "vexors": True, "freeze": True, "cooperative": cooperative}
    for i, name in enumerate(["white", "black", "yellow", "brown"]):
        data["state_" + name] = 2
        data["vexor_" + name] = 7
        data["pawn_" + name] = -1
    for level in range(9):
        data["level_%d" % (level + 1)] = "".join("%d|" % cube[level][i % 9][i // 9] for i in range(81))
    return data


def targets(cli, pieces, square):
    result = subprocess.run([cli, "targets", "-", square], input=json.dumps(position(pieces)),
                            capture_output=True, text=True, check=True)
    return [parse_square(t) for t in json.loads(result.stdout)["targets"]]


def in_home_zone(level, row):
    return level in (0, 1, 7, 8) and row in (0, 1, 7, 8)


def frozen_cells(pieces):
    """{(level, col, row): set of colour indexes} by the freezing rule of the Vexors."""
    board = {parse_square(s): p for s, p in pieces.items()}
    frozen = {}
    for (level, col, row), piece in board.items():
        if piece % 7 != 0:
            continue
        colour = piece // 7
        lines = []
        for i in range(9):
            if i == 4:
                continue
            if level != 4 and row != 4:
                lines.append((level, i, row))
            if level != 4 and col != 4:
                lines.append((level, col, i))
            if col != 4 and row != 4:
                lines.append((i, col, row))
        for cell in lines:
            if in_home_zone(cell[0], cell[2]):
                continue
            other = board.get(cell, -1)
            if other >= 0 and (other // 7 == colour or other % 7 == 1):
                continue
            frozen.setdefault(cell, set()).add(colour)
    return frozen


def piece_svg(x, y, piece, radius=6.5):
    colour = piece // 7
    fill = SIDE_COLOURS[colour]
    ink = "#fff" if colour in (1, 3) else "#000"
    return ('<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="#000" stroke-width="1"/>'
            '<text x="%g" y="%g" font-size="10" font-weight="bold" text-anchor="middle" fill="%s">%s</text>'
            % (x, y, radius, rgb(fill), x, y + 3.5, ink, KIND_LETTERS[piece % 7]))


def board_svg(ox, oy, level, pieces=None, marks=(), lifted=None, mark_colour=None, frozen=None, dim=False):
    """One level board with its left-hand row numbers, column letters below and level name above."""
    pieces = pieces or {}
    frozen = frozen or {}
    parts = ['<g transform="translate(%d,%d)">' % (ox, oy)]
    parts.append('<text x="%g" y="-5" font-size="12" font-weight="bold" text-anchor="middle">%s</text>'
                 % (BOARD / 2, LEVELS[level]))
    parts.append('<rect x="0" y="0" width="%d" height="%d" fill="%s"/>'
                 % (BOARD, BOARD, rgb(MIDDLE_COLOUR if level == 4 else BACKGROUND)))
    for col in range(9):
        for row in range(9):
            if level == 4:
                continue
            if col == 4 or row == 4:
                fill = MIDDLE_COLOUR
            elif ((col if col < 4 else col - 5) + (row if row < 4 else row - 5)) % 2 == 1:
                fill = LEVEL_COLOURS[level]
            else:
                continue
            parts.append('<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>'
                         % (col * CELL, row * CELL, CELL, CELL, rgb(fill)))
    for k in range(10):
        parts.append('<line x1="0" y1="%d" x2="%d" y2="%d" stroke="#808080" stroke-width="0.5"/>'
                     % (k * CELL, BOARD, k * CELL))
        parts.append('<line x1="%d" y1="0" x2="%d" y2="%d" stroke="#808080" stroke-width="0.5"/>'
                     % (k * CELL, k * CELL, BOARD))
    for row in range(9):
        parts.append('<text x="-4" y="%g" font-size="9" text-anchor="end" fill="#555">%d</text>'
                     % (row * CELL + CELL / 2 + 3, 9 - row))
    for col in range(9):
        parts.append('<text x="%g" y="%d" font-size="9" text-anchor="middle" fill="#555">%s</text>'
                     % (col * CELL + CELL / 2, BOARD + 11, COLUMNS[col]))
    for (l, col, row), colours in frozen.items():
        if l != level:
            continue
        corners = {0: (3, CELL - 3), 1: (3, 3), 2: (CELL - 3, CELL - 3), 3: (CELL - 3, 3)}
        for colour in sorted(colours):
            dx, dy = corners[colour]
            parts.append('<circle cx="%g" cy="%g" r="2.6" fill="%s" stroke="#000" stroke-width="0.6"/>'
                         % (col * CELL + dx, row * CELL + dy, rgb(SIDE_COLOURS[colour])))
    for (l, col, row) in marks:
        if l != level:
            continue
        parts.append('<circle cx="%g" cy="%g" r="5" fill="%s" stroke="%s" stroke-width="2"/>'
                     % (col * CELL + CELL / 2, row * CELL + CELL / 2, rgb(mark_colour), rgb(ALLOWED_COLOUR)))
    for square, piece in pieces.items():
        l, col, row = parse_square(square)
        if l != level:
            continue
        x, y = col * CELL + CELL / 2, row * CELL + CELL / 2
        if lifted == (l, col, row):
            parts.append('<circle cx="%g" cy="%g" r="7.5" fill="none" stroke="%s" stroke-width="2.5"/>'
                         % (x, y, rgb(SELECT_COLOUR)))
        parts.append(piece_svg(x, y, piece))
    if dim:
        parts.append('<rect x="0" y="0" width="%d" height="%d" fill="#fff" fill-opacity="0.55"/>' % (BOARD, BOARD))
    parts.append('<rect x="0" y="0" width="%d" height="%d" fill="none" stroke="#000"/>' % (BOARD, BOARD))
    parts.append('</g>')
    return "".join(parts)


def svg(width, height, label, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" role="img" aria-label="%s" '
            'font-family="DejaVu Sans, Verdana, sans-serif">%s</svg>\n'
            % (width, height, width, height, label, body))


def boards_row(levels, **kwargs):
    """Several boards side by side; kwargs go to every board."""
    step = BOARD + GAP + MARGIN_LEFT
    body = "".join(board_svg(MARGIN_LEFT + i * step, MARGIN_TOP, level, **kwargs) for i, level in enumerate(levels))
    return svg(MARGIN_LEFT + len(levels) * step - GAP, MARGIN_TOP + BOARD + 14, "levels " + " ".join(LEVELS[l] for l in levels), body)


def piece_moves(cli, levels, pieces, square):
    lifted = parse_square(square)
    marks = targets(cli, pieces, square)
    colour = pieces[square] // 7
    return boards_row(levels, pieces=pieces, marks=marks, lifted=lifted, mark_colour=SIDE_COLOURS[colour])


def layout():
    """The ring of the nine boards as the game page shows them, with the player panels' slot."""
    size = 9 * 10
    places = {2: (0, 0), 3: (1, 0), 4: (2, 0), 5: (3, 0), 6: (4, 0), 1: (0, 1), 0: (1, 1), 8: (3, 1), 7: (4, 1)}
    parts = []
    for level, (gx, gy) in places.items():
        ox, oy = 4 + gx * (size + 6), 4 + gy * (size + 14)
        parts.append('<g transform="translate(%d,%d)">' % (ox, oy))
        parts.append('<rect width="%d" height="%d" fill="%s" stroke="#000"/>'
                     % (size, size, rgb(MIDDLE_COLOUR if level == 4 else BACKGROUND)))
        for col in range(9):
            for row in range(9):
                if level == 4:
                    continue
                if col == 4 or row == 4:
                    fill = MIDDLE_COLOUR
                elif ((col if col < 4 else col - 5) + (row if row < 4 else row - 5)) % 2 == 1:
                    fill = LEVEL_COLOURS[level]
                else:
                    continue
                parts.append('<rect x="%d" y="%d" width="10" height="10" fill="%s"/>' % (col * 10, row * 10, rgb(fill)))
        parts.append('<rect width="%d" height="%d" fill="none" stroke="#000"/>' % (size, size))
        parts.append('<rect x="%g" y="%g" width="30" height="18" rx="3" fill="#fff" fill-opacity="0.85"/>'
                     % (size / 2 - 15, size / 2 - 9))
        parts.append('<text x="%g" y="%g" font-size="13" font-weight="bold" text-anchor="middle">%s</text>'
                     % (size / 2, size / 2 + 5, LEVELS[level]))
        parts.append('</g>')
    ox, oy = 4 + 2 * (size + 6), 4 + size + 14
    for i, colour in enumerate([3, 2, 1, 0]):  # Brown at the top of the stack, White at the bottom
        parts.append('<rect x="%d" y="%g" width="%d" height="%g" fill="%s" stroke="#000"/>'
                     % (ox, oy + i * size / 4, size, size / 4 - 2, rgb(SIDE_COLOURS[colour])))
    return svg(4 + 5 * (size + 6), 4 + 2 * size + 20, "the nine level boards", "".join(parts))


def start_position(cli):
    result = subprocess.run([cli, "new", "--sides", "wb"], capture_output=True, text=True, check=True)
    data = json.loads(result.stdout)
    pieces = {}
    for level in (0, 1):
        codes = data["level_%d" % (level + 1)].split("|")
        for i in range(81):
            if int(codes[i]) >= 0:
                pieces["%s:%s%d" % (LEVELS[level], COLUMNS[i % 9], 9 - i // 9)] = int(codes[i])
    return boards_row([0, 1], pieces=pieces)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_diagrams.py PATH/TO/cubrix-cli")
    cli = sys.argv[1]
    OUT.mkdir(exist_ok=True)
    w, b, y = (lambda kind: code("w", kind)), (lambda kind: code("b", kind)), (lambda kind: code("y", kind))
    kings = {"I:f1": w("K"), "IX:f9": b("K")}
    diagrams = {
        "layout": layout(),
        "start": start_position(cli),
        "king": piece_moves(cli, [2, 3, 4, 5], {"IV:d6": w("K"), "IX:f9": b("K"), "III:c7": b("N")}, "IV:d6"),
        "rook": piece_moves(cli, [2, 3, 4, 5], {**kings, "IV:c3": w("R"), "IV:c8": b("P"), "IV:g3": b("N")}, "IV:c3"),
        "bishop": piece_moves(cli, [2, 3, 4, 5], {**kings, "IV:c3": w("B"), "III:d4": b("P")}, "IV:c3"),
        "queen": piece_moves(cli, [2, 3, 4, 5], {**kings, "IV:c3": w("Q")}, "IV:c3"),
        "knight": piece_moves(cli, [1, 2, 3, 4, 5, 6], {**kings, "IV:c3": w("N"), "IV:e4": b("V")}, "IV:c3"),
        "vexor": piece_moves(cli, [2, 3, 4], {**kings, "III:e3": w("V"), "IV:b5": y("V")}, "III:e3"),
    }
    pawn_pieces = {"I:a1": w("K"), "IX:f9": b("K"), "I:c2": w("P"), "I:d3": b("N"), "II:b3": b("B"), "III:g4": w("P"), "III:h6": b("R")}
    pawn_marks = targets(cli, pawn_pieces, "I:c2") + targets(cli, pawn_pieces, "III:g4")
    diagrams["pawn"] = boards_row([0, 1, 2, 3], pieces=pawn_pieces, marks=pawn_marks,
                                  mark_colour=SIDE_COLOURS[0])
    freeze_pieces = {**kings, "II:e3": b("V"), "II:b3": w("N"), "II:h3": w("K"), "II:g3": b("P"),
                     "III:b5": w("V"), "III:b7": b("Q"), "V:g7": y("V"), "VI:g7": w("P")}
    del freeze_pieces["I:f1"]
    diagrams["freeze"] = boards_row([1, 2, 4, 5], pieces=freeze_pieces, frozen=frozen_cells(freeze_pieces))
    for name, text in diagrams.items():
        (OUT / (name + ".svg")).write_text(text, encoding="utf-8")
        print("wrote", OUT / (name + ".svg"))


if __name__ == "__main__":
    main()
