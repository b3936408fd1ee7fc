#!/usr/bin/env python3
"""Checks of the art tool itself: the PNG writer, strip layout, the mask guard and the table checker."""

import os
import struct
import sys
import tempfile
import unittest
import zlib

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import artlib  # noqa: E402
import check_images  # noqa: E402


def solid_png(path, w, h, rgba):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(artlib.png_bytes(w, h, bytearray(bytes(rgba) * (w * h))))


class WriterTest(unittest.TestCase):
    def test_png_round_trip_keeps_straight_alpha(self):
        recipe = artlib.Recipe("t.png", "image", 3, 2, lambda ctx, w, h: (
            ctx.set_source_rgba(1, 0.5, 0, 0.5), ctx.rectangle(0, 0, 1, 1), ctx.fill(),
            ctx.set_source_rgba(0, 0, 1, 1), ctx.rectangle(1, 0, 1, 1), ctx.fill()))
        rgba = artlib.surface_rgba(artlib.render(recipe))
        w, h, decoded = check_images.decode_png(artlib.png_bytes(3, 2, rgba))
        self.assertEqual((w, h), (3, 2))
        half = decoded[0:4]
        self.assertEqual(half[0], 255)
        self.assertAlmostEqual(half[1], 128, delta=2)
        self.assertAlmostEqual(half[3], 128, delta=1)
        self.assertEqual(bytes(decoded[4:8]), bytes((0, 0, 255, 255)))
        self.assertEqual(decoded[11], 0)  # untouched pixels stay transparent

    def test_strip_frames_sit_side_by_side_and_are_clipped(self):
        seen = []

        def frame(ctx, i, w, h):
            seen.append(i)
            ctx.set_source_rgb(0, i / 2, 0)
            ctx.paint()  # would flood the whole strip without the clip

        recipe = artlib.Recipe("s.png", "strip", 4, 2, frame, count=3)
        surface = artlib.render(recipe)
        self.assertEqual((surface.get_width(), surface.get_height()), (12, 2))
        rgba = artlib.surface_rgba(surface)
        greens = [rgba[(x * 4) + 1] for x in (0, 4, 8)]
        self.assertEqual(seen, [0, 1, 2])
        self.assertEqual(greens, [0, 128, 255])

    def test_guard_moves_visible_mask_pixels_only(self):
        rgba = bytearray(bytes((255, 73, 233, 255)) + bytes((255, 73, 233, 0)) + bytes((1, 255, 73, 233)))
        self.assertEqual(artlib.guard_mask(rgba), 1)
        self.assertEqual(bytes(rgba[0:4]), bytes((255, 74, 233, 255)))
        self.assertEqual(bytes(rgba[4:8]), bytes((255, 73, 233, 0)))
        self.assertEqual(bytes(rgba[8:12]), bytes((1, 255, 73, 233)))  # pattern across two pixels is no pixel

    def test_written_pictures_are_readable_by_all_and_unchanged_ones_keep_their_time(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "sub", "p.png")
            surface = artlib.render(artlib.Recipe("p.png", "image", 2, 2, lambda ctx, w, h: ctx.paint()))
            artlib.save_png(surface, path)
            self.assertEqual(os.stat(path).st_mode & 0o777, artlib.FILE_MODE)
            os.utime(path, (1, 1))
            artlib.save_png(surface, path)
            self.assertEqual(os.stat(path).st_mtime, 1)
            self.assertEqual(os.listdir(os.path.dirname(path)), ["p.png"])

    def test_registering_one_file_twice_is_refused(self):
        artlib.image("twice/test.png", 1, 1)(lambda ctx, w, h: None)
        with self.assertRaises(ValueError):
            artlib.image("twice\\test.png", 1, 1)(lambda ctx, w, h: None)
        del artlib.REGISTRY["twice/test.png"]


class CheckerTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.stage = self.dir.name
        imgs = os.path.join(self.stage, "imgs")
        solid_png(os.path.join(imgs, "a", "ok.png"), 4, 4, (10, 20, 30, 255))
        solid_png(os.path.join(imgs, "a", "mask.png"), 4, 4, (255, 73, 233, 255))
        solid_png(os.path.join(imgs, "a", "hidden.png"), 4, 4, (255, 73, 233, 0))
        solid_png(os.path.join(imgs, "a", "strip.png"), 30, 10, (1, 2, 3, 255))
        solid_png(os.path.join(imgs, "a", "grid.png"), 20, 20, (1, 2, 3, 255))
        with open(os.path.join(imgs, "a", "nopalette.png"), "wb") as f:
            ihdr = struct.pack(">IIBBBBB", 1, 1, 8, 3, 0, 0, 0)  # a palette picture, but no PLTE
            idat = zlib.compress(b"\x00\x00")
            f.write(b"\x89PNG\r\n\x1a\n" + b"".join(struct.pack(">I", len(body)) + kind + body + bytes(4)
                                                 for kind, body in ((b"IHDR", ihdr), (b"IDAT", idat), (b"IEND", b""))))
        shared = "".join(f"loadPicture({k},a\\ok.png,0)\n" for k in check_images.SHARED_KEYS)
        self.shared = shared

    def tearDown(self):
        self.dir.cleanup()

    def problems(self, lines, shared=True):
        table = os.path.join(self.stage, "graphics.ini")
        with open(table, "w") as f:
            f.write((self.shared if shared else "") + "\n".join(lines) + "\n")
        problems, _warnings = check_images.check(table, self.stage, None, None)
        return problems

    def test_good_lines_pass(self):
        self.assertEqual(self.problems([
            "' a comment", "", "x",
            "loadPicture(k.hidden,a\\hidden.png,0)",
            'loadPicture("k.quoted","a\\ok.png",1)',
            "loadPicture(k.nolazy,a\\ok.png)",
            "loadAnimPicture(k.strip,a\\strip.png,10,10,0,3,0)",
            "loadAnimPicture(k.grid,a\\grid.png,10,10,1,3,1)",
        ]), [])

    def test_each_fault_is_reported(self):
        cases = [
            ("loadPicture(k.gone,a\\nothere.png,0)", "was not drawn"),
            ("loadPicture(k.mask,a\\mask.png,0)", "mask colour"),
            ("loadPicture(k.nopalette,a\\nopalette.png,0)", "cannot be read: palette picture without a palette"),
            ("loadAnimPicture(k.strip,a\\strip.png,10,10,1,3,0)", "expected 10 x 4 = 40"),
            ("loadAnimPicture(k.grid,a\\grid.png,10,10,0,5,0)", "does not hold 5 frames"),
            ("loadAnimPicture(k.zero,a\\strip.png,0,10,0,3,0)", "not usable"),
            ("loadPicture (k.blank,a\\ok.png,0)", "not a comment"),
            ("loadPicture(k.short)", "needs a key and a file"),
            ("loadPicture(BL.ADDBUTTON,a\\ok.png,0)", "already listed"),
        ]
        for line, expected in cases:
            with self.subTest(line=line):
                problems = self.problems([line])
                self.assertEqual(len(problems), 1, problems)
                self.assertIn(expected, problems[0])

    def test_missing_shared_keys_are_reported(self):
        problems = self.problems(["loadPicture(bl.addButton,a\\ok.png,0)"], shared=False)
        self.assertEqual(len(problems), len(check_images.SHARED_KEYS) - 1)

    def test_splash_gap_is_reported(self):
        branding = os.path.join(self.stage, "branding")
        os.makedirs(branding)
        for name in ("splash1.jpg", "splash3.jpg"):
            with open(os.path.join(branding, name), "wb") as f:
                # Smallest frame header the size reader needs.
                f.write(b"\xff\xd8\xff\xc0\x00\x11\x08\x00\x10\x00\x20" + b"\x00" * 12)
        problems, _ = [], []
        check_images.check_splashes(branding, None, problems, _)
        self.assertEqual(len(problems), 1)
        self.assertIn("splash3.jpg is never shown", problems[0])


if __name__ == "__main__":
    unittest.main()
