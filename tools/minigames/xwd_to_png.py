#!/usr/bin/env python3
"""Converts a 24/32-bit ZPixmap XWD dump (xwd -root) on stdin to a PNG file: xwd_to_png.py OUT.png"""
import struct
import sys
import zlib

data = sys.stdin.buffer.read()
h = struct.unpack(">25I", data[:100])
header_size, width, height = h[0], h[4], h[5]
byte_order, bpp, bpl, ncolors = h[7], h[11], h[12], h[19]
red_mask, green_mask, blue_mask = h[14], h[15], h[16]
pixels = data[header_size + 12 * ncolors:]
if bpp != 32:
    sys.exit(f"xwd_to_png: {bpp} bits per pixel is not supported")


def shift(mask):
    return (mask & -mask).bit_length() - 1


rs, gs, bs = shift(red_mask), shift(green_mask), shift(blue_mask)
fmt = "<" if byte_order == 0 else ">"
rows = []
for y in range(height):
    line = pixels[y * bpl:y * bpl + width * 4]
    values = struct.unpack(f"{fmt}{width}I", line)
    row = bytearray(b"\x00")
    for v in values:
        row += bytes(((v >> rs) & 255, (v >> gs) & 255, (v >> bs) & 255))
    rows.append(bytes(row))


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b"")
with open(sys.argv[1], "wb") as f:
    f.write(png)
