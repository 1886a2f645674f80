#!/usr/bin/env python3
"""Measures screenshots of the running saver for the picture tests.

  picture_check.py mean SHOT           mean=<luma>
  picture_check.py frame SHOT          mean=<luma> colours=<n> mode=<r,g,b> share=<fraction>
  picture_check.py diff SHOT1 SHOT2    changed=<pixels whose colour differs by more than 15 %>
  picture_check.py text SHOT OUT.pgm  pixels=<n>: what the statistics line at the top left
                                       of SHOT would hold, as black on white, twice
                                       enlarged, for OCR
"""
import subprocess
import sys

STRIP_WIDTH, STRIP_HEIGHT = 320, 18  # where the statistics line is drawn, at the top left


def magick(*args):
    return subprocess.run(["convert", *args], check=True, capture_output=True, text=True).stdout


def load_crop(path, crop):
    """(width, height, bytes of RGB rows) of the crop "WxH+X+Y" of path."""
    width, height = (int(v) for v in crop.split("+")[0].split("x"))
    raw = subprocess.run(["convert", path, "-crop", crop, "+repage", "-depth", "8", "rgb:-"], check=True,
                         capture_output=True).stdout
    return width, height, raw


def luma_mean(path):
    return float(magick(path, "-colorspace", "Gray", "-format", "%[fx:255*mean]", "info:"))


def mean(path):
    print(f"mean={luma_mean(path):.1f}")


def frame(path):
    mean = luma_mean(path)
    histogram = magick(path, "-format", "%c", "histogram:info:-").splitlines()
    total = 0
    best, best_count = None, -1
    for line in histogram:
        # "   count: (r,g,b) #RRGGBB srgb(...)"
        count, rest = line.split(":", 1)
        count = int(count)
        total += count
        if count > best_count:
            best_count = count
            best = rest.split("#", 1)[1][:6]
    r, g, b = int(best[0:2], 16), int(best[2:4], 16), int(best[4:6], 16)
    print(f"mean={mean:.1f} colours={len(histogram)} mode={r},{g},{b} share={best_count / total:.4f}")


def diff(path1, path2):
    # Pixels whose colour moved by more than 15 % of the range.
    result = subprocess.run(["compare", "-metric", "AE", "-fuzz", "15%", path1, path2, "null:"],
                            capture_output=True, text=True)
    if result.returncode > 1:
        sys.exit("diff: " + result.stderr.strip())
    print(f"changed={int(float(result.stderr.split()[0]))}")


def text(path, out_path):
    # The line is white at half opacity, in strokes two or three pixels wide: over
    # any scene it lifts each channel to 128 or more and stands out from its
    # surroundings, while the scene's own bright areas are wider than a stroke.
    # A pixel is ink where it is that much lighter than the darkest pixel of
    # every 7 x 7 window that holds it (a white top-hat).
    rows = STRIP_HEIGHT + 6
    w, _, rgb = load_crop(path, f"{STRIP_WIDTH + 6}x{rows}+0+0")
    luma = [[0.299 * rgb[3 * (y * w + x)] + 0.587 * rgb[3 * (y * w + x) + 1] + 0.114 * rgb[3 * (y * w + x) + 2]
             for x in range(STRIP_WIDTH + 6)] for y in range(rows)]
    lit = [[min(rgb[3 * (y * w + x)], rgb[3 * (y * w + x) + 1], rgb[3 * (y * w + x) + 2]) >= 110
            for x in range(STRIP_WIDTH)] for y in range(STRIP_HEIGHT)]

    def window(pick, grid, width, height, r):
        """pick (min or max) over the (2r+1) x (2r+1) window around each cell."""
        horizontal = [[pick(row[max(0, x - r):x + r + 1]) for x in range(width)] for row in grid]
        return [[pick(horizontal[yy][x] for yy in range(max(0, y - r), min(height, y + r + 1))) for x in range(width)]
                for y in range(height)]

    opened = window(max, window(min, luma, STRIP_WIDTH + 6, rows, 3), STRIP_WIDTH + 6, rows, 3)
    scale = 2
    out_rows = []
    pixels = 0
    for y in range(STRIP_HEIGHT):
        row = bytearray()
        for x in range(STRIP_WIDTH):
            ink = lit[y][x] and luma[y][x] - opened[y][x] >= 30
            pixels += ink
            row += (b"\x00" if ink else b"\xff") * scale
        out_rows += [bytes(row)] * scale
    margin = 16
    width = STRIP_WIDTH * scale + 2 * margin
    blank = b"\xff" * width
    with open(out_path, "wb") as f:
        f.write(b"P5 %d %d 255\n" % (width, STRIP_HEIGHT * scale + 2 * margin))
        for _ in range(margin):
            f.write(blank)
        for row in out_rows:
            f.write(b"\xff" * margin + row + b"\xff" * margin)
        for _ in range(margin):
            f.write(blank)
    print(f"pixels={pixels}")


def main():
    commands = {"mean": (mean, 1), "frame": (frame, 1), "diff": (diff, 2), "text": (text, 2)}
    if len(sys.argv) < 2 or sys.argv[1] not in commands or len(sys.argv) != commands[sys.argv[1]][1] + 2:
        sys.exit(__doc__)
    function, _ = commands[sys.argv[1]]
    function(*sys.argv[2:])


if __name__ == "__main__":
    main()
