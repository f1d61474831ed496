#!/usr/bin/env python3
"""Compares two PNG pictures of the same size: mean difference per channel (0-255), overall and per band of
rows. Usage: pngdiff.py A.png B.png [--band ROWS] [--limit MEAN] (exit 1 when the mean is over the limit)."""
import argparse
import struct
import sys
import zlib


def read_png(path):
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError(path + ': not a PNG')
    pos, idat, w = 8, b'', 0
    while pos < len(data):
        n, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b'IHDR':
            w, h, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(path + ': only 8-bit RGB(A) pictures without interlacing')
            bpp = 4 if colour == 6 else 3
        elif kind == b'IDAT':
            idat += body
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line[x * bpp + k] for x in range(w) for k in range(3)))
        prev = line
    return w, h, rows


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('a')
    ap.add_argument('b')
    ap.add_argument('--band', type=int, default=0)
    ap.add_argument('--limit', type=float, default=None)
    args = ap.parse_args()
    wa, ha, ra = read_png(args.a)
    wb, hb, rb = read_png(args.b)
    if (wa, ha) != (wb, hb):
        print('sizes differ: %dx%d and %dx%d' % (wa, ha, wb, hb))
        return 1
    per_row = [sum(abs(x - y) for x, y in zip(p, q)) / (3 * wa) for p, q in zip(ra, rb)]
    mean = sum(per_row) / ha
    if args.band:
        for y0 in range(0, ha, args.band):
            band = per_row[y0:y0 + args.band]
            print('rows %4d-%4d  %.2f' % (y0, y0 + len(band) - 1, sum(band) / len(band)))
    print('mean difference %.2f' % mean)
    return 1 if args.limit is not None and mean > args.limit else 0


if __name__ == '__main__':
    sys.exit(main())
