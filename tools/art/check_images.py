#!/usr/bin/env python3
"""Checks the image table against the drawn pictures.

- every line of graphics.ini is a comment, blank, or a well-formed loadPicture / loadAnimPicture line;
- no key is listed twice (the game would only ever use the first) and the 25 pictures fetched at start are present;
- every file the table names exists in <stage>/imgs (backslashes read as "/", as the game does);
- a strip's picture holds its frames: one row of exactly frame width x (first frame + frame count) by the frame
  height, or whole rows of frames (row by row, as the game cuts them) with enough cells;
- no visible pixel has the mask colour (255, 73, 233), which the game turns transparent; splash JPEGs are checked
  with a small margin because JPEG decoders differ in the last bits;
- splash pictures are numbered from 1 without gaps (the game stops at the first missing number).

Exits 1 with one line per problem; warnings (pictures nobody lists) do not fail.
"""

import argparse
import os
import shutil
import struct
import subprocess
import sys
import zlib

MASK = (255, 73, 233)
SHARED_KEYS = ["bl.buttonBacking", "bl.buildButton", "bl.addButton", "bl.subButton", "bl.clearButton",
               "bl.gatherButton", "bl.gatherButton.top", "bl.constructButton", "flagPole", "bl.tinyDuzo",
               "bl.tinyDuzoO", "bl.ProgressBar", "bigProgress_top", "bigProgress_bottom", "bl.blackScreen",
               "bl.showCircle", "glowDot", "particle.building", "bl.steamPartical", "bl.zipWireHook", "bl.bubble",
               "bl.cablePiece", "bl.beamLight", "rs.parts", "particle.glowdot"]
SEPARATORS = "(),|="


# ---- The table, read with the game's line rules ----------------------------------------------------------------

def command_name(line):
    p = line.find("(")
    if p < 0:
        p = line.find("=")
    return line[:p] if p > 0 else ""


def fields(line):
    """Fields closed by a separator, trimmed; text after the last separator is dropped."""
    out, current, opened = [], None, False
    for ch in line:
        if ch in SEPARATORS:
            if opened:
                out.append(current.strip())
            current, opened = "", True
        elif opened:
            current += ch
    return out


def to_int(text):
    text = text.strip()
    sign = -1 if text.startswith("-") else 1
    digits = ""
    for ch in text.lstrip("+-"):
        if not ch.isdigit():
            break
        digits += ch
    return sign * int(digits) if digits else 0


class Entry:
    def __init__(self, lineno, key, file, animated, fw=0, fh=0, first=0, count=0):
        self.lineno, self.key, self.file, self.animated = lineno, key, file, animated
        self.fw, self.fh, self.first, self.count = fw, fh, first, count


def read_table(path, problems):
    entries = []
    with open(path, encoding="utf-8", errors="replace") as f:
        lines = f.read().splitlines()
    for n, raw in enumerate(lines, 1):
        line = raw.rstrip("\r")
        if line.startswith("'") or len(line) <= 1:
            continue
        name = command_name(line).upper()
        args = fields(line)
        where = f"graphics.ini:{n}"
        if name == "LOADPICTURE":
            if len(args) < 2:  # a missing lazy field reads as 0
                problems.append(f"{where}: loadPicture needs a key and a file")
                continue
            entries.append(Entry(n, args[0].replace('"', ""), args[1].replace('"', ""), False))
        elif name == "LOADANIMPICTURE":
            if len(args) < 6:
                problems.append(f"{where}: loadAnimPicture needs key, file, frame width and height, first frame "
                                f"and frame count")
                continue
            fw, fh, first, count = (to_int(a) for a in args[2:6])
            if fw <= 0 or fh <= 0 or first < 0 or count <= 0:
                problems.append(f"{where}: strip values {fw}x{fh}, first {first}, count {count} are not usable")
                continue
            entries.append(Entry(n, args[0].replace('"', ""), args[1].replace('"', ""), True, fw, fh, first, count))
        else:
            problems.append(f"{where}: not a comment and not a table command (the game ignores it): {line.strip()}")
            continue
        e = entries[-1]
        if not e.key or not e.file:
            problems.append(f"{where}: empty key or file")
            entries.pop()
    return entries


# ---- Pictures ---------------------------------------------------------------------------------------------------

def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


def decode_png(data):
    """(width, height, RGBA bytes) of an 8-bit PNG; raises ValueError for anything else."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, palette, trns = 8, [], None, None
    width = height = depth = ctype = interlace = None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            trns = body
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if ctype == 3 and palette is None:
        raise ValueError("palette picture without a palette")
    if depth != 8 or interlace != 0 or ctype not in (0, 2, 3, 4, 6):
        raise ValueError(f"unsupported PNG layout (depth {depth}, colour type {ctype}, interlace {interlace})")
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype]
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    if len(raw) < height * (stride + 1):
        raise ValueError("PNG data is cut short")
    pixels = bytearray(height * stride)
    prev = bytearray(stride)
    for y in range(height):
        ftype = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if ftype == 1:
            for i in range(channels, stride):
                row[i] = (row[i] + row[i - channels]) & 255
        elif ftype == 2:
            for i in range(stride):
                row[i] = (row[i] + prev[i]) & 255
        elif ftype == 3:
            for i in range(stride):
                left = row[i - channels] if i >= channels else 0
                row[i] = (row[i] + ((left + prev[i]) >> 1)) & 255
        elif ftype == 4:
            for i in range(stride):
                left = row[i - channels] if i >= channels else 0
                upleft = prev[i - channels] if i >= channels else 0
                row[i] = (row[i] + paeth(left, prev[i], upleft)) & 255
        elif ftype != 0:
            raise ValueError(f"bad PNG filter {ftype}")
        pixels[y * stride:(y + 1) * stride] = row
        prev = row
    n = width * height
    rgba = bytearray(n * 4)
    if ctype == 6:
        rgba[:] = pixels
    elif ctype == 2:
        rgba[0::4], rgba[1::4], rgba[2::4] = pixels[0::3], pixels[1::3], pixels[2::3]
        rgba[3::4] = b"\xff" * n
    elif ctype == 0:
        rgba[0::4] = rgba[1::4] = rgba[2::4] = pixels
        rgba[3::4] = b"\xff" * n
    elif ctype == 4:
        rgba[0::4] = rgba[1::4] = rgba[2::4] = pixels[0::2]
        rgba[3::4] = pixels[1::2]
    else:
        for i, index in enumerate(pixels):
            rgba[i * 4:i * 4 + 3] = palette[index * 3:index * 3 + 3]
            rgba[i * 4 + 3] = trns[index] if trns and index < len(trns) else 255
    return width, height, rgba


def channel_hits(channel, low, high):
    """A big integer whose byte k is non-zero where low <= channel[k] <= high (fast whole-picture tests)."""
    table = bytes(1 if low <= v <= high else 0 for v in range(256))
    return int.from_bytes(bytes(channel).translate(table), "big")


def count_mask_pixels(rgba, channels, margin):
    hits = -1
    for k in range(3):
        hits &= channel_hits(rgba[k::channels], MASK[k] - margin, MASK[k] + margin)
    if channels == 4:
        hits &= channel_hits(rgba[3::4], 1, 255)
    return sum(1 for b in hits.to_bytes((hits.bit_length() + 7) // 8, "big") if b) if hits > 0 else 0


def jpeg_size(data):
    pos = 2
    while pos + 9 < len(data):
        if data[pos] != 0xFF:
            pos += 1
            continue
        marker = data[pos + 1]
        length = struct.unpack(">H", data[pos + 2:pos + 4])[0]
        if marker in (0xC0, 0xC1, 0xC2):
            h, w = struct.unpack(">HH", data[pos + 5:pos + 9])
            return w, h
        pos += 2 + length
    raise ValueError("no frame header in JPEG file")


# ---- The checks -------------------------------------------------------------------------------------------------

def check(table, stage, branding, convert):
    problems, warnings = [], []
    entries = read_table(table, problems)
    seen = {}
    for e in entries:
        k = e.key.upper()
        if k in seen:
            problems.append(f"graphics.ini:{e.lineno}: key {e.key} is already listed on line {seen[k]}; "
                            f"only the first is ever used")
        else:
            seen[k] = e.lineno
    for k in SHARED_KEYS:
        if k.upper() not in seen:
            problems.append(f"graphics.ini: the shared key {k} fetched at start is missing")

    imgs = os.path.join(stage, "imgs")
    used = set()
    for e in entries:
        rel = e.file.replace("\\", "/")
        used.add(rel)
        path = os.path.join(imgs, rel)
        where = f"graphics.ini:{e.lineno} ({e.key})"
        if not os.path.isfile(path):
            problems.append(f"{where}: imgs/{rel} was not drawn")
            continue
        try:
            with open(path, "rb") as f:
                w, h, rgba = decode_png(f.read())
        except (ValueError, zlib.error, struct.error) as err:
            problems.append(f"{where}: imgs/{rel} cannot be read: {err}")
            continue
        if e.animated:
            cells = e.first + e.count
            if h == e.fh:
                if w != e.fw * cells:
                    problems.append(f"{where}: strip is {w} px wide, expected {e.fw} x {cells} = {e.fw * cells}")
            elif w % e.fw or h % e.fh or (w // e.fw) * (h // e.fh) < cells:
                problems.append(f"{where}: {w}x{h} does not hold {cells} frames of {e.fw}x{e.fh}")
        masked = count_mask_pixels(rgba, 4, 0)
        if masked:
            problems.append(f"{where}: imgs/{rel} has {masked} visible pixels of the mask colour")

    if os.path.isdir(imgs):
        for root, _dirs, files in os.walk(imgs):
            for f in files:
                rel = os.path.relpath(os.path.join(root, f), imgs).replace(os.sep, "/")
                if rel not in used:
                    warnings.append(f"imgs/{rel} is drawn but not listed in graphics.ini")

    if branding is not None:
        check_splashes(branding, convert, problems, warnings)
    return problems, warnings


def check_splashes(branding, convert, problems, warnings):
    names = sorted(f for f in os.listdir(branding)) if os.path.isdir(branding) else []
    splashes = [f for f in names if f.lower().startswith("splash") and f.lower().endswith(".jpg")]
    n = 0
    while f"splash{n + 1}.jpg" in splashes:
        n += 1
    if n == 0:
        warnings.append("no splash pictures: the game goes straight to the main menu")
    for f in splashes:
        if f not in [f"splash{k}.jpg" for k in range(1, n + 1)]:
            problems.append(f"branding/{f} is never shown (splash pictures are numbered from 1 without gaps)")
    for k in range(1, n + 1):
        path = os.path.join(branding, f"splash{k}.jpg")
        with open(path, "rb") as fh:
            data = fh.read()
        try:
            w, h = jpeg_size(data)
        except (ValueError, struct.error) as err:
            problems.append(f"branding/splash{k}.jpg cannot be read: {err}")
            continue
        if w > 1024 or h > 768:
            warnings.append(f"branding/splash{k}.jpg is {w}x{h}, larger than the 1024x768 screen")
        if not convert:
            warnings.append("convert not found: splash pictures not checked for the mask colour")
            continue
        rgb = subprocess.run([convert, path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
        masked = count_mask_pixels(rgb, 3, 6)
        if masked:
            problems.append(f"branding/splash{k}.jpg has {masked} pixels at or near the mask colour")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--table", required=True, help="graphics.ini")
    ap.add_argument("--stage", required=True, help="stage folder holding imgs/")
    ap.add_argument("--branding", help="folder of the splash pictures")
    ap.add_argument("--convert", default=shutil.which("convert"))
    args = ap.parse_args()
    if not os.path.isfile(args.table):
        print(f"check_images: {args.table} not found")
        return 1
    problems, warnings = check(args.table, args.stage, args.branding, args.convert)
    for w in warnings:
        print(f"check_images: warning: {w}")
    for p in problems:
        print(f"check_images: {p}")
    if problems:
        print(f"check_images: {len(problems)} problems")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
