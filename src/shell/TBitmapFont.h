// A bitmap font: every character of the game's text is a prepared picture in up to three layers
// (shadow, border, face), read from a ".fmf" file. Text is drawn layer by layer over the whole
// line, so each glyph's face lies over its neighbours' borders and shadows.
#pragma once

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/graphics.h"

class TBitmapFont;

// One layer of one character: its picture, where it is drawn relative to the pen, and the
// advance of the character.
class TBitMapChar {
public:
    int DrawOffsetX = 0;
    int DrawOffsetY = 0;
    int DrawWidth = 0;
    int DrawHeight = 0;
    int Charwidth = 0;
    platform::ImageRef Image;
};
using TBitMapCharRef = std::shared_ptr<TBitMapChar>;

class TPrivateFontKerning {
public:
    float HKF = 0;  // added to every advance
    float VKF = 0;  // added to every line height
};

// Extra spacing between characters and lines.
class TFontKerning {
public:
    TPrivateFontKerning PrivateData;
};

// The drawing state saved at the start of each text and restored at its end.
class TRenderStatus {
public:
    platform::BlendMode OldBlend = platform::BlendMode::Alpha;
    float Rotation = 0;
    float ScaleX = 1;
    float ScaleY = 1;
};

// One layer's entries, indexed by character code: 256 long, or 65536 once a font has a code above
// 255. A font uses a few hundred codes of those, so only the pages of 256 codes that hold an entry
// take memory.
class TGlyphTable {
public:
    static constexpr size_t kPageSize = 256;

    explicit TGlyphTable(size_t length) { resize(length); }
    TGlyphTable(const TGlyphTable& other);
    TGlyphTable& operator=(const TGlyphTable& other);
    TGlyphTable(TGlyphTable&&) noexcept = default;
    TGlyphTable& operator=(TGlyphTable&&) noexcept = default;

    size_t size() const { return length_; }
    // The entry of a code, none for a code without one or past the end.
    const TBitMapCharRef& operator[](size_t code) const {
        const Page* page = code < length_ ? pages_[code / kPageSize].get() : nullptr;
        return page ? (*page)[code % kPageSize] : none();
    }
    // The entry to fill for a code below size(); its page is made here on first use.
    TBitMapCharRef& slot(size_t code);
    // A new length in whole pages; entries below it are kept.
    void resize(size_t length);

private:
    using Page = std::array<TBitMapCharRef, kPageSize>;
    static const TBitMapCharRef& none();

    std::vector<std::unique_ptr<Page>> pages_;
    size_t length_ = 0;
};

class TPrivateBitmapFont {
public:
    static constexpr size_t kSmallTable = 256;
    static constexpr size_t kFullTable = 65536;

    TGlyphTable Shadow = TGlyphTable(kSmallTable);
    TGlyphTable Border = TGlyphTable(kSmallTable);
    TGlyphTable Face = TGlyphTable(kSmallTable);
    std::function<void(float)> Progress;
    int DrawShadow = 1;
    int DrawBorder = 1;
    int FontLoaded = 0;
    platform::BlendMode ShadowBlend = platform::BlendMode::Alpha;
    platform::BlendMode FaceBlend = platform::BlendMode::Alpha;
    platform::BlendMode BorderBlend = platform::BlendMode::Alpha;
    TRenderStatus RenderStatus;
};

// What a font error carries: its text and the font it concerns.
class TPrivateException {
public:
    std::string description;
    const TBitmapFont* font = nullptr;
};

class TBitmapFontException : public std::exception {
public:
    TBitmapFontException(std::string description, const TBitmapFont* font);
    const char* what() const noexcept override;
    const TBitmapFont* font() const { return PrivateData.font; }

    TPrivateException PrivateData;

private:
    std::string text_;
};

// A font file that cannot be read as a font.
class TBitmapFontLoadException : public TBitmapFontException {
public:
    using TBitmapFontException::TBitmapFontException;
};

// A text that cannot be drawn.
class TDrawTextException : public TBitmapFontException {
public:
    using TBitmapFontException::TBitmapFontException;
};

struct TRectangle {
    float x = 0, y = 0, width = 0, height = 0;
};

struct TDrawingPoint {
    float x = 0, y = 0;
};

// The three layers of a character, for the per-character queries.
constexpr int FONTLAYER_SHADOW = 0;
constexpr int FONTLAYER_BORDER = 1;
constexpr int FONTLAYER_FACE = 2;

class TBitmapFont {
public:
    TFontKerning Kerning;
    int UseMask = 0;
    int MaskColorRed = 0;
    int MaskColorGreen = 0;
    int MaskColorBlue = 0;
    int PhisicalPixelRounding = 0;
    std::shared_ptr<void> RenderFX;
    TPrivateBitmapFont PrivateData;

    // Reads a font file into the tables; flags are the image flags of the layer pictures.
    // Returns 0. A file that cannot be opened leaves FontLoaded at 0; a corrupt or cut-short file
    // raises TBitmapFontLoadException.
    int Load(const std::string& url, int flags);
    int Load(platform::Stream& stream, int flags);
    int FontLoaded() const { return PrivateData.FontLoaded; }

    // Draws with the top-left pen position at (x, y); mode 1 gives each layer its own blend.
    void DrawText(const std::string& text, float x, float y, int mode = 1);
    // Draws wrapping by character at maxWidth.
    void DrawTextMaxWidth(const std::string& text, float x, float y, double maxWidth, int mode = 1);
    int GetTxtWidth(const std::string& text) const;
    int GetFontHeight() const;

    void SetDrawShadow(int on) { PrivateData.DrawShadow = on; }
    int GetDrawShadow() const { return PrivateData.DrawShadow; }
    void SetDrawBorder(int on) { PrivateData.DrawBorder = on; }
    int GetDrawBorder() const { return PrivateData.DrawBorder; }
    void SetFaceBlend(platform::BlendMode blend) { PrivateData.FaceBlend = blend; }
    platform::BlendMode GetFaceBlend() const { return PrivateData.FaceBlend; }
    void SetBorderBlend(platform::BlendMode blend) { PrivateData.BorderBlend = blend; }
    platform::BlendMode GetBorderBlend() const { return PrivateData.BorderBlend; }
    void SetShadowBlend(platform::BlendMode blend) { PrivateData.ShadowBlend = blend; }
    platform::BlendMode GetShadowBlend() const { return PrivateData.ShadowBlend; }
    void SetProgressFunction(std::function<void(float)> progress) { PrivateData.Progress = std::move(progress); }

    // Per-character queries; an unknown code gives none or zeros.
    platform::ImageRef GetCharImage(int code, int layer) const;
    TRectangle GetCharRect(int code, int layer) const;
    int GetCharWidth(int code) const;
    TDrawingPoint GetBorderOffset(int code) const;
    TDrawingPoint GetShadowOffset(int code) const;

    // Length of the glyph tables: 256 until a code above 255 was read, then 65536.
    size_t tableLength() const { return PrivateData.Face.size(); }
    const TBitMapChar* faceEntry(int code) const;

private:
    void readRecord(platform::Stream& stream, int flags);
    void drawPass(const std::vector<uint32_t>& codes, float x, float y, const TGlyphTable& layer);
    const TGlyphTable& layerTable(int layer) const;
};
using TBitmapFontRef = std::shared_ptr<TBitmapFont>;

// A font loaded from url with filtered pictures, or none when the file cannot be opened or is not
// a complete font file (a log line says why; the game goes on without the font).
TBitmapFontRef LoadBitmapFont(const std::string& url, std::function<void(float)> progress = nullptr);

// The characters of a text as codes: UTF-8 sequences decoded, any other byte taken as it stands.
std::vector<uint32_t> textCodes(const std::string& text);
