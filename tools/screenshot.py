#!/usr/bin/env python3
"""Draws the screen of a real Tarnwick run as an SVG picture.

Runs the built binary in an 80 x 25 tmux window on a copy of the example,
reads the window back with its colours (capture-pane -e) and writes one
<rect> and one <text> per run of equal colours.

    tools/screenshot.py build/tarnwick doc/screen.svg [switches...]
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

# The 16 text colours as SGR numbers (30-37, 90-97) and their RGB.
PALETTE = {
    30: "#000000", 34: "#0000aa", 32: "#00aa00", 36: "#00aaaa",
    31: "#aa0000", 35: "#aa00aa", 33: "#aa5500", 37: "#aaaaaa",
    90: "#555555", 94: "#5555ff", 92: "#55ff55", 96: "#55ffff",
    91: "#ff5555", 95: "#ff55ff", 93: "#ffff55", 97: "#ffffff",
}
DEFAULT_FG, DEFAULT_BG = "#d0d0d0", "#101010"
CELL_W, CELL_H = 9, 18


def capture(binary, switches):
    work = tempfile.mkdtemp(prefix="tarnwick-shot-")
    here = os.path.dirname(os.path.abspath(__file__))
    shutil.copy(os.path.join(here, "..", "examples", "ledger.bas"), work)
    sock = "tarnwick-shot-%d" % os.getpid()
    tmux = ["tmux", "-L", sock]
    command = " ".join([os.path.abspath(binary), "ledger"] + switches) + "; sleep 30"
    subprocess.run(tmux + ["new-session", "-d", "-x", "80", "-y", "25", "-c", work,
                           "env", "LANG=C.UTF-8", "TERM=xterm-256color", "sh", "-c", command], check=True)
    subprocess.run(tmux + ["set-option", "-g", "status", "off"], check=True)
    try:
        for _ in range(200):
            text = subprocess.run(tmux + ["capture-pane", "-p"], capture_output=True, text=True).stdout
            if "Tarnwick finished." in text:
                break
            time.sleep(0.1)
        # Taken at once, before the program ends a second later: the screen
        # as the program leaves it, before the shell's prompt.
        return subprocess.run(tmux + ["capture-pane", "-p", "-e", "-N"],
                              capture_output=True, text=True).stdout
    finally:
        subprocess.run(tmux + ["kill-server"])
        shutil.rmtree(work, ignore_errors=True)


def cells(capture_text):
    """Yields rows of (char, fg, bg) read from the SGR sequences."""
    rows = []
    fg, bg = None, None  # tmux sends only the changes, also across rows
    for line in capture_text.split("\n")[:25]:
        row = []
        for part in re.split(r"(\x1b\[[0-9;]*m)", line):
            if part.startswith("\x1b["):
                params = [int(p) if p else 0 for p in part[2:-1].split(";")]
                for p in params:
                    if p == 0:
                        fg, bg = None, None
                    elif p in PALETTE:
                        fg = p
                    elif 40 <= p <= 47:
                        bg = p - 10
                    elif 100 <= p <= 107:
                        bg = p - 10
                    elif p == 39:
                        fg = None
                    elif p == 49:
                        bg = None
            else:
                row.extend((ch, fg, bg) for ch in part)
        rows.append(row[:80] + [(" ", None, None)] * (80 - len(row)))
    return rows


def svg(rows):
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
           'font-family="DejaVu Sans Mono, Consolas, monospace" font-size="15" '
           'shape-rendering="crispEdges" style="white-space:pre">'
           % (80 * CELL_W, 25 * CELL_H),
           '<rect width="100%%" height="100%%" fill="%s"/>' % DEFAULT_BG]
    for r, row in enumerate(rows):
        c = 0
        while c < 80:
            fg, bg = row[c][1], row[c][2]
            end = c
            while end < 80 and row[end][1:] == (fg, bg):
                end += 1
            x, y = c * CELL_W, r * CELL_H
            if bg is not None:
                out.append('<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>'
                           % (x, y, (end - c) * CELL_W, CELL_H, PALETTE[bg]))
            text = "".join(ch for ch, _, _ in row[c:end])
            if text.strip():
                escaped = text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
                out.append('<text x="%d" y="%d" fill="%s" xml:space="preserve" textLength="%d">%s</text>'
                           % (x, y + CELL_H - 5, PALETTE.get(fg, DEFAULT_FG),
                              (end - c) * CELL_W, escaped))
            c = end
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write(svg(cells(capture(sys.argv[1], sys.argv[3:]))))


if __name__ == "__main__":
    main()
