// Builds small bitmap-font files for the font tests: records of tiny PNG pictures written by the
// platform's PNG writer, put together byte by byte as the game reads them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/graphics.h"
#include "platform/system.h"
#include "support/test_support.h"

namespace fmffixture {

struct Metrics {
    int offsetX = 0, offsetY = 0, drawWidth = 0, drawHeight = 0, charWidth = 0;
};

class FmfWriter {
public:
    explicit FmfWriter(const testsupport::TempDir& scratch) : scratch_(scratch) {}

    void appendInt(int32_t value) {
        uint32_t v = uint32_t(value);
        for (int i = 0; i < 4; ++i) bytes_ += char((v >> (8 * i)) & 0xFF);
    }
    void appendLine(const std::string& text) { bytes_ += text + "\r\n"; }
    void appendRaw(const std::string& raw) { bytes_ += raw; }

    std::string png(const platform::Pixmap& picture) {
        std::string path = scratch_.file("glyph" + std::to_string(counter_++) + ".png");
        if (!platform::SavePixmapPNG(picture, path)) return "";
        return testsupport::readFile(path);
    }

    // One record: a layer of one character.
    void record(int code, const std::string& layer, const platform::Pixmap& picture, const Metrics& m) {
        appendInt(code);
        appendLine(layer);
        appendInt(0);
        appendRaw(png(picture));
        appendLine("");
        appendInt(0);
        for (int value : {m.offsetX, m.offsetY, m.drawWidth, m.drawHeight, m.charWidth}) appendInt(value);
        appendLine("");
    }

    // A character as the font tool makes it: a solid face of w x h in `colour`, an invisible
    // shadow and border that advance with it, the given advance, and face offsets of 0.
    void glyph(int code, int w, int h, int advance, uint32_t colour = 0xFFFFFFFF) {
        platform::Pixmap clear(1, 1, 0);
        record(code, "SHADOW", clear, {0, 0, 1, 1, advance});
        record(code, "BORDER", clear, {0, 0, 1, 1, advance});
        record(code, "FACE", platform::Pixmap(w, h, colour), {0, 0, w, h, advance});
    }

    const std::string& bytes() const { return bytes_; }
    std::string save(const std::string& name) const {
        std::string path = scratch_.file(name);
        testsupport::writeFile(path, bytes_);
        return path;
    }

private:
    const testsupport::TempDir& scratch_;
    std::string bytes_;
    int counter_ = 0;
};

// The smallest rectangle around the pixels of one colour in a part of the screen.
struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive
    bool empty() const { return right < left; }
};

inline Box boxOf(uint32_t colour, int x = 0, int y = 0, int w = 1024, int h = 768) {
    platform::Pixmap shot = platform::GrabPixmap(x, y, w, h);
    Box box{1 << 30, 1 << 30, -1, -1};
    for (int py = 0; py < shot.height; ++py)
        for (int px = 0; px < shot.width; ++px) {
            if ((shot.at(px, py) & 0x00FFFFFF) != (colour & 0x00FFFFFF)) continue;
            box.left = std::min(box.left, x + px);
            box.top = std::min(box.top, y + py);
            box.right = std::max(box.right, x + px);
            box.bottom = std::max(box.bottom, y + py);
        }
    return box.right < 0 ? Box{} : box;
}

}  // namespace fmffixture
