/*
 * Writes and reads font files, which are a plain run of records, each holding one layer of one
 * character: a code, the layer's name, a PNG picture and its metrics. AppendRecord and
 * ReadFontFile mirror each other field by field, so a change to one needs the same change in the
 * other. The PNG work goes through libpng in memory, and its errors come back as long jumps to the
 * setjmp in EncodePng or DecodePng.
 */
#include "fmf_io.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace fontgen {

// A name's place here is also the layer's index in a glyph's `layers`, and the names are what the
// file stores; reordering them changes which layer is which.
const char* const kLayerNames[kLayerCount] = {"SHADOW", "BORDER", "FACE"};

namespace {

// Lowest byte first: 258 becomes 02 01 00 00. Going through unsigned makes negative offsets work
// as well, -1 being four bytes of FF.
void AppendInt(std::vector<uint8_t>& out, int32_t value) {
    uint32_t v = uint32_t(value);
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

void AppendLine(std::vector<uint8_t>& out, const std::string& line) {
    out.insert(out.end(), line.begin(), line.end());
    out.push_back('\n');
}

// libpng delivers the file in pieces; each is added to the vector given to png_set_write_fn.
void PngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

void PngRead(png_structp png, png_bytep data, png_size_t length) {
    auto* in = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // png_error does not return but jumps to DecodePng's setjmp, so the copy below runs only when
    // all the bytes are there.
    if (in->pos + length > in->size) png_error(png, "picture cut short");
    std::memcpy(data, in->data + in->pos, length);
    in->pos += length;
}

// PNG stores its numbers highest byte first, unlike the font file's own.
uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Walks the chunks to find where the PNG ends, so a reader knows what follows it in the font file.
bool PngLength(const uint8_t* data, size_t size, size_t& length) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return false;
    size_t pos = 8;
    // Each chunk has 12 bytes besides its data: length, type and checksum. The 13-byte header
    // chunk thus moves pos from 8 to 33.
    while (pos + 12 <= size) {
        uint32_t chunk = BigEndian32(data + pos);
        // Compared with what is left instead of added to pos, so a huge length cannot wrap round;
        // the loop's condition keeps the subtraction from going below zero.
        if (chunk > size - pos - 12) return false;
        bool end = std::memcmp(data + pos + 4, "IEND", 4) == 0;
        pos += 12 + chunk;
        if (end) {
            length = pos;
            return true;
        }
    }
    return false;
}

}  // namespace

bool EncodePng(const Picture& picture, std::vector<uint8_t>& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // An error in any libpng call further down lands here a second time, with setjmp returning
    // nonzero, and both structures are freed.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, PngWrite, nullptr);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y) png_write_row(png, const_cast<png_bytep>(picture.at(0, y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool DecodePng(const uint8_t* data, size_t size, Picture& out, size_t& consumed, std::string& error) {
    if (!PngLength(data, size, consumed)) {
        error = "no complete PNG picture";
        return false;
    }
    // The reader ends where the PNG ends, so libpng cannot run on into the metrics that follow it.
    MemoryReader reader{data, consumed, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) {
        error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // Declared before setjmp: a long jump out of libpng must not skip its destructor.
    std::vector<png_bytep> rows;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = "undecodable PNG picture";
        return false;
    }
    // A picture over 4096 pixels on a side fails in png_read_info, before `out` is given any
    // memory for it.
    png_set_user_limits(png, 4096, 4096);
    png_set_read_fn(png, &reader, PngRead);
    png_read_info(png, info);
    // These steps bring every kind of PNG to four 8-bit channels: palettes and low-depth greys are
    // expanded, 16-bit samples cut to 8, grey spread to three channels, and a full alpha added
    // where there is none.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    out = Picture(int(png_get_image_width(png, info)), int(png_get_image_height(png, info)));
    rows.resize(size_t(out.height));
    // libpng writes straight into the picture through these pointers, so `out` must keep its size
    // until the reading is done.
    for (int y = 0; y < out.height; ++y) rows[size_t(y)] = out.at(0, y);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool AppendRecord(std::vector<uint8_t>& out, int32_t code, int layer, const LayerEntry& entry) {
    // Encoded on the side first, so a failure leaves `out` without half a record. `layer` must be
    // a valid index into kLayerNames.
    std::vector<uint8_t> png;
    if (!EncodePng(entry.picture, png)) return false;
    AppendInt(out, code);
    AppendLine(out, kLayerNames[layer]);
    AppendInt(out, int32_t(png.size()));  // ignored by the game; the picture's length, for other readers
    out.insert(out.end(), png.begin(), png.end());
    AppendLine(out, "");
    AppendInt(out, 5);  // ignored by the game; the number of values that follow
    AppendInt(out, entry.drawOffsetX);
    AppendInt(out, entry.drawOffsetY);
    AppendInt(out, entry.drawWidth);
    AppendInt(out, entry.drawHeight);
    AppendInt(out, entry.charWidth);
    AppendLine(out, "");
    return true;
}

// Reads records until the bytes run out, so an empty file gives an empty table. On failure the
// records read so far stay in `glyphs`, and the error names the place or the code.
bool ReadFontFile(const std::string& path, GlyphTable& glyphs, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t pos = 0;
    // Returns false itself, so a failing step can report and leave in one statement.
    auto cut = [&](const char* what) {
        error = std::string("file cut short in ") + what + " at byte " + std::to_string(pos);
        return false;
    };
    auto readInt = [&](int32_t& value) {
        if (pos + 4 > bytes.size()) return false;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t(bytes[pos + size_t(i)]) << (8 * i);
        value = int32_t(v);
        pos += 4;
        return true;
    };
    auto readLine = [&](std::string& line) {
        line.clear();
        while (pos < bytes.size() && bytes[pos] != '\n') line.push_back(char(bytes[pos++]));
        // A line must end in a newline; running out of bytes first means the file was cut.
        if (pos >= bytes.size()) return false;
        ++pos;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    };
    glyphs.clear();
    while (pos < bytes.size()) {
        int32_t code = 0, ignored = 0;
        std::string name, line;
        if (!readInt(code)) return cut("a code");
        if (!readLine(name)) return cut("a layer name");
        int layer = -1;
        for (int i = 0; i < kLayerCount; ++i)
            if (name == kLayerNames[i]) layer = i;
        if (layer < 0) {
            error = "bad layer name \"" + name + "\" for code " + std::to_string(code);
            return false;
        }
        if (!readInt(ignored)) return cut("the picture length");
        // The code's entry is made on first sight and found again for its other layers; a repeated
        // layer overwrites the earlier one.
        LayerEntry& entry = glyphs[code].layers[layer];
        size_t consumed = 0;
        std::string pngError;
        if (!DecodePng(bytes.data() + pos, bytes.size() - pos, entry.picture, consumed, pngError)) {
            error = pngError + " for code " + std::to_string(code) + " " + name;
            return false;
        }
        // Steps on by the length found in the PNG itself, not by the stored one just skipped.
        pos += consumed;
        if (!readLine(line) || !readInt(ignored)) return cut("the metrics");
        int32_t* values[5] = {&entry.drawOffsetX, &entry.drawOffsetY, &entry.drawWidth, &entry.drawHeight,
                              &entry.charWidth};
        for (int32_t* v : values)
            if (!readInt(*v)) return cut("the metrics");
        if (!readLine(line)) return cut("the record end");
        // Set last, so a layer is marked present only once its whole record has been read.
        entry.present = true;
    }
    return true;
}

std::vector<uint32_t> DecodeUtf8(const std::string& text) {
    std::vector<uint32_t> codes;
    const auto* b = reinterpret_cast<const uint8_t*>(text.data());
    size_t n = text.size();
    for (size_t i = 0; i < n;) {
        uint8_t lead = b[i];
        // The lead byte tells how many bytes follow and how many of its own bits count. C3 A9 has
        // one follower: 3 shifted by 6, joined with 29 hex, gives E9.
        int follow = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        uint32_t code = follow == 3   ? lead & 0x07u
                        : follow == 2 ? lead & 0x0Fu
                        : follow == 1 ? lead & 0x1Fu
                                      : lead;
        // A byte from 80 to BF can only follow a lead, so it is not valid by itself.
        bool valid = lead < 0x80 || follow > 0;
        if (follow > 0 && i + size_t(follow) >= n) valid = false;
        for (int k = 1; k <= follow && valid; ++k) {
            uint8_t next = b[i + size_t(k)];
            if ((next & 0xC0) != 0x80) valid = false;
            code = (code << 6) | (next & 0x3Fu);
        }
        if (valid) {
            codes.push_back(code);
            i += size_t(follow) + 1;
        } else {
            // A bad byte stands for itself and only that one is passed, so the bytes after it get
            // their own chance: C3 41 gives C3 and then 41.
            codes.push_back(lead);
            ++i;
        }
    }
    return codes;
}

}  // namespace fontgen
