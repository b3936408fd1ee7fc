#!/usr/bin/env python3
"""Seed corpora for the fuzz targets, cut from our own built data set.
   make_seeds.py <gamedata-folder> <corpus-folder>
Each target gets a folder of small, valid inputs of the kind it reads."""
import io
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zipfile

FUZZ_PASSWORD = "fuzz-password"  # the password fuzz_zip.cpp sets


def put(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def archive_entries(gamedata, archive):
    text = read(os.path.join(gamedata, "archive.ini")).decode("latin-1")
    password = re.search(r"ArchivePassword=(.*)", text).group(1).strip()
    z = zipfile.ZipFile(os.path.join(gamedata, archive))
    z.setpassword(password.encode("latin-1"))
    return z


def png_end(data, start):
    """The end of the PNG starting at `start`: just past its IEND chunk."""
    pos = start + 8
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        pos += 12 + length
        if kind == b"IEND":
            return pos
    return len(data)


def first_font_records(data, count):
    """The first `count` records of a bitmap-font file, each as the game reads it."""
    pos = 0
    for _ in range(count):
        if pos >= len(data):
            break
        pos += 4
        pos = data.index(b"\n", pos) + 1  # layer name
        pos += 4
        pos = png_end(data, pos)
        pos = data.index(b"\n", pos) + 1
        pos += 4 + 20
        pos = data.index(b"\n", pos) + 1
    return data[:pos]


def bmp(width, height, bits, compression, pixels, palette=b""):
    header_size = 14 + 40 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, len(pixels), 2835, 2835,
                       len(palette) // 4, 0)
    return b"BM" + struct.pack("<IHHI", header_size + len(pixels), 0, 0, header_size) + info + palette + pixels


def wav(channels, rate, bits, encoding=1, frames=64):
    align = channels * bits // 8
    fmt = struct.pack("<HHIIHH", encoding, channels, rate, rate * align, align, bits)
    data = bytes((i * 37) & 0xFF for i in range(frames * align))
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


PROFILE_GROUPS = [("levelScore", "levelMerit", "level", 75), ("bonusScore", "bonusMerit", "level", 5),
                  ("challengeScore", "challengeMerit", "level", 15), ("totem", None, "totemid", 5),
                  ("storyboard", None, "story", 7), ("achievementState", "achievementCounter", "achievement", 29)]


def profile_values(name, index):
    if name.endswith("Score"):
        return 1000 + 37 * index if index <= 10 else 0
    if name.endswith("Merit"):
        return index % 3 if index <= 10 else 0
    if name == "totem":
        return index % 3
    if name == "achievementState":
        return index % 2
    return index


def text_profile(name, player_id):
    lines = ["playerName=" + name, "playerId=%d" % player_id, "nextLevel=11", "seenIntro=1"]
    for first, second, _, last in PROFILE_GROUPS:
        for i in range(1, last + 1):
            for key in (first, second):
                if key:
                    separator = ", " if key == "totem" else ","
                    lines.append("%s(%d%s%d)" % (key, i, separator, profile_values(key, i)))
    return ("\r\n".join(lines) + "\r\n").encode("utf-8")


def xml_profile(name, player_id):
    rows = ['<userSetting name="playername" value="%s"/>' % name,
            '<userSetting name="playerId" value="%d"/>' % player_id,
            '<userSetting name="nextLevel" value="11"/>', '<userSetting name="seenIntro" value="1"/>']
    for first, second, attribute, last in PROFILE_GROUPS:
        for i in range(1, last + 1):
            for key in (first, second):
                if key:
                    rows.append('<userSetting name="%s" %s="%d" value="%d"/>' %
                                (key, attribute, i, profile_values(key, i)))
    return ('<?xml version="1.0"?>\n<saveGameData>\n  ' + "\n  ".join(rows) + "\n</saveGameData>\n").encode("utf-8")


def main():
    gamedata, corpus = sys.argv[1], sys.argv[2]
    shutil.rmtree(corpus, ignore_errors=True)

    tables = ["graphics.ini", "fonts.ini", "sound.ini"]
    for name in tables:
        put(f"{corpus}/fuzz_line_commands", name, read(os.path.join(gamedata, name)))
    put(f"{corpus}/fuzz_line_commands", "settings.ini",
        b"ForceDirectX9=0\r\nMusicVolume=500\r\nSoundVolume=550\r\nfullScreen=2\r\nSkipConversations=1\r\n")
    put(f"{corpus}/fuzz_image_table", "graphics.ini", read(os.path.join(gamedata, "graphics.ini")))
    put(f"{corpus}/fuzz_font_table", "fonts.ini", read(os.path.join(gamedata, "fonts.ini")))
    put(f"{corpus}/fuzz_sound_table", "sound.ini", read(os.path.join(gamedata, "sound.ini")))
    language = read(os.path.join(gamedata, "language.xml"))
    put(f"{corpus}/fuzz_language", "language.xml", language)
    put(f"{corpus}/fuzz_language", "doctype.xml",
        language.replace(b"<language>", b"<!DOCTYPE language [<!ENTITY v \"x\">]>\n<language>", 1))
    # Not well formed: read on past the fault by the recovering parser.
    put(f"{corpus}/fuzz_language", "bad_byte.xml", language.replace(b'value="', b'value="\xe9', 1))
    put(f"{corpus}/fuzz_language", "open_tag.xml", language.replace(b'"/>', b'">', 1))
    levels = os.path.join(gamedata, "levels")
    for name in sorted(os.listdir(levels)):
        put(f"{corpus}/fuzz_level_script", name, read(os.path.join(levels, name)))
    stories = os.path.join(gamedata, "storyboards")
    for name in sorted(os.listdir(stories)):
        put(f"{corpus}/fuzz_story_script", name, read(os.path.join(stories, name)))
    fonts = os.path.join(gamedata, "fonts")
    for name in sorted(os.listdir(fonts)):
        if name.lower().endswith(".fmf"):
            put(f"{corpus}/fuzz_bitmap_font", name, first_font_records(read(os.path.join(fonts, name)), 12))

    images = archive_entries(gamedata, "iData.dat")
    small = sorted((i for i in images.infolist() if i.filename.endswith(".png")), key=lambda i: i.file_size)[:6]
    for info in small:
        put(f"{corpus}/fuzz_image_decode", os.path.basename(info.filename), images.read(info))
    # Small JPEGs, baseline and progressive, made from a splash picture when ImageMagick is there.
    splash = os.path.join(gamedata, "branding", "splash1.jpg")
    made = False
    if shutil.which("convert"):
        with tempfile.TemporaryDirectory() as scratch:
            for name, options in [("small.jpg", []), ("progressive.jpg", ["-interlace", "JPEG"])]:
                out = os.path.join(scratch, name)
                if subprocess.run(["convert", splash, "-resize", "64x48", *options, out]).returncode == 0:
                    put(f"{corpus}/fuzz_image_decode", name, read(out))
                    made = True
    if not made:
        put(f"{corpus}/fuzz_image_decode", "splash1.jpg", read(splash))
    row = bytes([0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0]) + b"\0"  # three pixels and padding
    put(f"{corpus}/fuzz_image_decode", "raw24.bmp", bmp(3, 2, 24, 0, row * 2))
    palette = b"".join(struct.pack("<BBBB", c, 255 - c, c // 2, 0) for c in range(0, 256, 16))
    rle = bytes([4, 1, 2, 3, 0, 0, 0, 3, 5, 6, 7, 0, 0, 1])  # runs, a literal, line and picture ends
    put(f"{corpus}/fuzz_image_decode", "rle8.bmp", bmp(4, 2, 8, 1, rle, palette))

    sounds = archive_entries(gamedata, "sData.dat")
    waves = sorted((i for i in sounds.infolist() if i.filename.endswith(".wav")), key=lambda i: i.file_size)[:2]
    for info in waves:
        put(f"{corpus}/fuzz_sound_file", os.path.basename(info.filename), sounds.read(info))
    oggs = sorted((i for i in sounds.infolist() if i.filename.endswith(".ogg")), key=lambda i: i.file_size)[:1]
    for info in oggs:
        data = sounds.read(info)
        put(f"{corpus}/fuzz_sound_file", os.path.basename(info.filename), data)
        put(f"{corpus}/fuzz_sound_file", "start-of-" + os.path.basename(info.filename), data[:4096])
    for name, data in [("mono8.wav", wav(1, 8000, 8)), ("stereo24.wav", wav(2, 44100, 24)),
                       ("float.wav", wav(1, 22050, 32, encoding=3)), ("mulaw.wav", wav(1, 8000, 8, encoding=7))]:
        put(f"{corpus}/fuzz_sound_file", name, data)

    put(f"{corpus}/fuzz_profile", "User1.txt", text_profile("Ada (the first)", 1))
    put(f"{corpus}/fuzz_profile", "User7.xml", xml_profile("Zo\u00eb &amp; Bo", 7))

    with tempfile.TemporaryDirectory() as scratch:
        os.makedirs(f"{scratch}/imgs")
        put(scratch, "a.txt", read(os.path.join(gamedata, "fonts.ini")))
        put(f"{scratch}/imgs", "b.png", images.read(small[0]))
        put(scratch, "stored.bin", bytes(range(256)))
        for name, options in [("encrypted.zip", ["-P", FUZZ_PASSWORD]), ("plain.zip", []),
                              ("stored.zip", ["-0", "-P", FUZZ_PASSWORD])]:
            subprocess.run(["zip", "-q", "-r", "-X", *options, name, "a.txt", "imgs", "stored.bin"],
                           cwd=scratch, check=True)
            put(f"{corpus}/fuzz_zip", name, read(os.path.join(scratch, name)))


if __name__ == "__main__":
    main()
