#!/usr/bin/python3
"""A contact sheet of image regions: each drawn at its world size inside its frame, with the pivot
marked and the region name under it, to check framing and pivots at a glance.

    /usr/bin/python3 tools/art/contact_sheet.py pim_hat_ --out /tmp/hats.png
    /usr/bin/python3 tools/art/contact_sheet.py guard/ --scale 600 --cols 8 --out /tmp/guard.png
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from compose import Sheet, mat  # noqa: E402
from make_character_art import region_table  # noqa: E402


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("pattern", help="regions whose name contains this")
    ap.add_argument("--scale", type=float, default=500.0)
    ap.add_argument("--cols", type=int, default=6)
    ap.add_argument("--out", required=True)
    ap.add_argument("--background", default="#565b70")
    args = ap.parse_args()
    table = region_table()
    names = sorted(r for r in table if args.pattern in r)
    if not names:
        sys.exit("no region matches %s" % args.pattern)
    cell_w = max(table[n]["w"] for n in names) + 0.06
    cell_h = max(table[n]["h"] for n in names) + 0.1
    rows = (len(names) + args.cols - 1) // args.cols
    cols = min(args.cols, len(names))
    sheet = Sheet(0, 0, cols * cell_w, rows * cell_h, args.scale, args.background)
    s = args.scale
    for i, name in enumerate(names):
        e = table[name]
        col, row = i % args.cols, i // args.cols
        x0 = col * cell_w + (cell_w - e["w"]) / 2
        y0 = (rows - 1 - row) * cell_h + 0.07
        px, py = e["pivot"]
        ox, oy = x0 + px * e["w"], y0 + py * e["h"]
        # frame of the region
        sheet.add_raw('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="#6a7088" stroke="#9aa0b8" '
                      'stroke-width="1"/>' % (x0 * s, (sheet.y1 - y0 - e["h"]) * s, e["w"] * s, e["h"] * s))
        sheet.add_figure([dict(region=name, m=mat(ox, oy), rgba=(1, 1, 1, 1), w=e["w"], h=e["h"], pivot=e["pivot"])])
        sheet.add_raw('<circle cx="%.1f" cy="%.1f" r="3" fill="#ff3070"/>' % (ox * s, (sheet.y1 - oy) * s))
        sheet.add_raw('<text x="%.1f" y="%.1f" font-family="DejaVu Sans" font-size="11" fill="#ffffff" '
                      'text-anchor="middle">%s</text>' % ((col + 0.5) * cell_w * s, (sheet.y1 - y0 + 0.045) * s,
                                                         name.split("/")[-1] if "/" in name else name))
    sheet.write(args.out)


if __name__ == "__main__":
    main()
