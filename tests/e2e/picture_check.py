#!/usr/bin/env python3
"""Measures screenshots of the running saver for the picture tests.

  picture_check.py frame SHOT          mean=<luma> colours=<n> mode=<r,g,b> share=<fraction>
  picture_check.py diff SHOT1 SHOT2    changed=<pixels that differ by more than 40 in a channel>
  picture_check.py text ON OFF OUT.pgm pixels=<n>: the statistics line of ON (S on) as black
                                       on white, four times enlarged, for OCR; OFF is a shot
                                       of the same scene without it
"""
import subprocess
import sys
from collections import Counter

STRIP_WIDTH, STRIP_HEIGHT = 320, 18  # where the statistics line is drawn, at the top left


def load(path):
    """(width, height, bytes of RGB rows)."""
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True, capture_output=True, text=True)
    width, height = (int(v) for v in size.stdout.split())
    raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    return width, height, raw


def frame(path):
    width, height, raw = load(path)
    n = width * height
    r, g, b = raw[0::3], raw[1::3], raw[2::3]
    mean = (0.299 * sum(r) + 0.587 * sum(g) + 0.114 * sum(b)) / n
    counts = Counter(zip(r, g, b))
    (mode, share), = counts.most_common(1)
    print(f"mean={mean:.1f} colours={len(counts)} mode={mode[0]},{mode[1]},{mode[2]} share={share / n:.4f}")


def diff(path1, path2):
    w1, h1, a = load(path1)
    w2, h2, b = load(path2)
    if (w1, h1) != (w2, h2):
        sys.exit("diff: the shots differ in size")
    changed = 0
    for p in range(0, len(a), 3):
        if abs(a[p] - b[p]) > 40 or abs(a[p + 1] - b[p + 1]) > 40 or abs(a[p + 2] - b[p + 2]) > 40:
            changed += 1
    print(f"changed={changed}")


def text(on_path, off_path, out_path):
    # The line is white at half opacity: over any scene it leaves each channel at
    # 128 or more and lighter than the scene without it.
    w, h, on = load(on_path)
    _, _, off = load(off_path)
    scale = 4
    rows = []
    pixels = 0
    for y in range(STRIP_HEIGHT):
        row = bytearray()
        for x in range(STRIP_WIDTH):
            p = 3 * (y * w + x)
            lit = min(on[p], on[p + 1], on[p + 2]) >= 120
            luma_on = 0.299 * on[p] + 0.587 * on[p + 1] + 0.114 * on[p + 2]
            luma_off = 0.299 * off[p] + 0.587 * off[p + 1] + 0.114 * off[p + 2]
            ink = lit and luma_on - luma_off >= 25
            pixels += ink
            row += (b"\x00" if ink else b"\xff") * scale
        rows += [bytes(row)] * scale
    margin = 16
    width = STRIP_WIDTH * scale + 2 * margin
    blank = b"\xff" * width
    with open(out_path, "wb") as f:
        f.write(b"P5 %d %d 255\n" % (width, STRIP_HEIGHT * scale + 2 * margin))
        for _ in range(margin):
            f.write(blank)
        for row in rows:
            f.write(b"\xff" * margin + row + b"\xff" * margin)
        for _ in range(margin):
            f.write(blank)
    print(f"pixels={pixels}")


def main():
    commands = {"frame": (frame, 1), "diff": (diff, 2), "text": (text, 3)}
    if len(sys.argv) < 2 or sys.argv[1] not in commands or len(sys.argv) != commands[sys.argv[1]][1] + 2:
        sys.exit(__doc__)
    function, _ = commands[sys.argv[1]]
    function(*sys.argv[2:])


if __name__ == "__main__":
    main()
