#!/usr/bin/env python3
"""Prints the colour of one pixel of a binary PPM (P6) image: pixel_at.py FILE X Y -> "r g b"."""
import sys

with open(sys.argv[1], "rb") as f:
    data = f.read()
fields, pos = [], 0
while len(fields) < 4:  # magic, width, height, maxval; '#' comments skipped
    while data[pos:pos + 1].isspace():
        pos += 1
    if data[pos:pos + 1] == b"#":
        pos = data.index(b"\n", pos) + 1
        continue
    end = pos
    while not data[end:end + 1].isspace():
        end += 1
    fields.append(data[pos:end])
    pos = end
pos += 1
width = int(fields[1])
x, y = int(sys.argv[2]), int(sys.argv[3])
i = pos + (y * width + x) * 3
print(data[i], data[i + 1], data[i + 2])
