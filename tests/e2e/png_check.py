#!/usr/bin/env python3
"""Checks the window's screenshots (standard library only: PNG is zlib and a few filters).

    png_check.py mission FILE [WxH]   a scene with the HUD: not blank, many colours in the view,
                                the HUD's health green top left or its buttons top right
    png_check.py menu FILE [WxH]      a panel over the scene: bright text pixels in the middle
    png_check.py crop FILE X Y W H SCALE OUT   writes an enlarged part of FILE (for a look)

Exits 0 when the checks pass, 1 with one line a failed check otherwise.
"""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG file")
    pos = 8
    width = height = 0
    bit_depth = colour = interlace = 0
    chunks = []
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, bit_depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        elif kind == b"IEND":
            break
    channels = {2: 3, 6: 4}.get(colour)
    if bit_depth != 8 or channels is None or interlace != 0:
        raise ValueError(path + ": expected 8-bit RGB or RGBA without interlacing")
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows = []
    previous = bytearray(stride)
    i = 0
    for _ in range(height):
        kind = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = previous[x]
            c = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[x] = (line[x] + pred) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


def pixel(img, x, y):
    _, _, channels, rows = img
    row = rows[y]
    return row[x * channels], row[x * channels + 1], row[x * channels + 2]


def region(img, fx0, fy0, fx1, fy1, step=2):
    width, height, _, _ = img
    for y in range(int(fy0 * height), int(fy1 * height), step):
        for x in range(int(fx0 * width), int(fx1 * width), step):
            yield pixel(img, x, y)


def near(c, want, tolerance):
    return all(abs(a - b) <= tolerance for a, b in zip(c, want))


def check_mission(img, failures):
    pixels = list(region(img, 0.0, 0.0, 1.0, 1.0, 4))
    lum = [0.3 * r + 0.59 * g + 0.11 * b for r, g, b in pixels]
    mean = sum(lum) / len(lum)
    spread = (sum((v - mean) ** 2 for v in lum) / len(lum)) ** 0.5
    if spread < 12:
        failures.append("the picture is nearly blank (brightness spread %.1f)" % spread)
    # The world between the HUD's top and bottom rows: sky, ground, walls, people.
    view = {(r >> 4, g >> 4, b >> 4) for r, g, b in region(img, 0.25, 0.3, 0.75, 0.75)}
    if len(view) < 24:
        failures.append("the view shows only %d colours (want 24 or more)" % len(view))
    health = sum(1 for c in region(img, 0.0, 0.0, 0.4, 0.5) if near(c, (82, 204, 92), 40))
    # The corner buttons: dark slate faces and the orange video button.
    slate = sum(1 for c in region(img, 0.75, 0.0, 1.0, 0.2) if near(c, (55, 64, 72), 16))
    orange = sum(1 for c in region(img, 0.6, 0.0, 1.0, 0.2) if near(c, (232, 160, 40), 45))
    if health < 200 and (slate < 200 or orange < 100):
        failures.append("no HUD: %d health-bar pixels, %d corner-button and %d video-button pixels"
                        % (health, slate, orange))


def check_menu(img, failures):
    bright = sum(1 for r, g, b in region(img, 0.3, 0.2, 0.7, 0.8, 1) if min(r, g, b) >= 215)
    if bright < 400:
        failures.append("no bright text in the middle of the menu shot (%d bright pixels)" % bright)
    dim = {(r >> 4, g >> 4, b >> 4) for r, g, b in region(img, 0.3, 0.2, 0.7, 0.8)}
    if len(dim) < 4:
        failures.append("the menu shot's middle is flat (%d colours)" % len(dim))


def write_png(path, width, height, rgb_rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rgb_rows)

    def chunk(kind, body):
        crc = zlib.crc32(kind + body) & 0xFFFFFFFF
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", crc)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


def crop(img, x0, y0, w, h, scale, out):
    rows = []
    for y in range(h * scale):
        row = bytearray()
        for x in range(w * scale):
            row.extend(pixel(img, x0 + x // scale, y0 + y // scale))
        rows.append(row)
    write_png(out, w * scale, h * scale, rows)


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip())
        return 2
    what, path = argv[1], argv[2]
    try:
        img = read_png(path)
    except (OSError, ValueError, zlib.error) as e:
        print("png_check: %s" % e)
        return 1
    if what == "crop":
        x, y, w, h, scale = (int(v) for v in argv[3:8])
        crop(img, x, y, w, h, scale, argv[8])
        return 0
    failures = []
    if len(argv) > 3 and "%dx%d" % (img[0], img[1]) != argv[3]:
        failures.append("the picture is %dx%d, not %s" % (img[0], img[1], argv[3]))
    if what == "mission":
        check_mission(img, failures)
    elif what == "menu":
        check_menu(img, failures)
    else:
        print("png_check: unknown check " + what)
        return 2
    for f in failures:
        print("%s: %s" % (path, f))
    if not failures:
        print("%s: %s looks right (%dx%d)" % (path, what, img[0], img[1]))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
