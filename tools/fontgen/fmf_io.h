// The bitmap-font file of the game: a run of layer records (code, layer name, PNG picture, metrics).
// Shared by the font tool's writer, its reader (sample pictures) and its data check.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace fontgen {

// A straight-alpha RGBA picture, rows top to bottom.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    Picture() = default;
    Picture(int w, int h) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4, 0) {}
    uint8_t* at(int x, int y) { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
    const uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

bool EncodePng(const Picture& picture, std::vector<uint8_t>& out);
// Decodes the PNG at the start of `data`; `consumed` is set to its length (signature through IEND).
bool DecodePng(const uint8_t* data, size_t size, Picture& out, size_t& consumed, std::string& error);

constexpr int kLayerShadow = 0;
constexpr int kLayerBorder = 1;
constexpr int kLayerFace = 2;
constexpr int kLayerCount = 3;
extern const char* const kLayerNames[kLayerCount];

struct LayerEntry {
    bool present = false;
    Picture picture;
    int32_t drawOffsetX = 0, drawOffsetY = 0, drawWidth = 0, drawHeight = 0, charWidth = 0;
};

struct Glyph {
    LayerEntry layers[kLayerCount];
};

using GlyphTable = std::map<int32_t, Glyph>;

// Appends one record: SHADOW, BORDER and FACE records of a glyph are written in that order.
bool AppendRecord(std::vector<uint8_t>& out, int32_t code, int layer, const LayerEntry& entry);

// Reads a whole font file. Fails on a bad layer name, a file cut short or an undecodable picture.
bool ReadFontFile(const std::string& path, GlyphTable& glyphs, std::string& error);

// UTF-8 to code points; a stray byte stands for itself, as the game reads it.
std::vector<uint32_t> DecodeUtf8(const std::string& text);

}  // namespace fontgen
