/*
 * Turns a stream of character records into three tables of glyph pictures and metrics, then
 * measures and draws text from them. Loading must come first: until then the tables hold no
 * entries, so text has no width and draws nothing. Texts pass through textCodes, and the resulting
 * codes index the tables directly. DrawText saves the blend, scale and rotation in the font's
 * RenderStatus and runs drawPass once per enabled layer, while DrawTextMaxWidth splits a text into
 * lines and hands each to DrawText. Advances come from the face table, whichever layer is being
 * drawn.
 */
#include "shell/TBitmapFont.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "shell/bl.h"

namespace {

const char* const kCorruptFile = "Unable to load the bitmapfont due to corrupted or unsuported file format";
const char* const kCutShort = "Unable to load the bitmapfont because the file ends inside a character record";
const char* const kNoDescription = "The requested action could not be completed.";
const char* const kNoCharacters = "The bitmapfont file holds no character records";

constexpr uint32_t kLineFeed = 10;
constexpr uint32_t kSpace = 32;
// Angles in degrees from -0.01 to 0.01 count as upright, so drawPass can place glyphs at the pen
// without trigonometry.
constexpr float kUnrotated = 0.01f;

// Widths add up in a wider type and are cut to what an int holds: a font's metrics are data.
int clampToInt(double value) {
    if (!(value > double(INT32_MIN))) return INT32_MIN;  // also NaN
    if (value >= double(INT32_MAX)) return INT32_MAX;
    return int(value);
}

// Where each layer of a record goes.
constexpr int kLayerUnknown = -1;

// The results double as indexes into the entries array of readRecord, whose order must stay
// shadow, border, face. Names match exactly, including case.
int layerOfName(const std::string& name) {
    if (name == "SHADOW") return FONTLAYER_SHADOW;
    if (name == "BORDER") return FONTLAYER_BORDER;
    if (name == "FACE") return FONTLAYER_FACE;
    return kLayerUnknown;
}

}  // namespace

TBitmapFontException::TBitmapFontException(std::string description, const TBitmapFont* font) {
    PrivateData.description = std::move(description);
    PrivateData.font = font;
    // The fallback goes into text_ alone, so PrivateData.description still shows that no
    // description was given.
    text_ = PrivateData.description.empty() ? kNoDescription : PrivateData.description;
}

const char* TBitmapFontException::what() const noexcept {
    return text_.c_str();
}

std::vector<uint32_t> textCodes(const std::string& text) {
    std::vector<uint32_t> codes;
    codes.reserve(text.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char lead = bytes[i];
        size_t follow = 0;
        uint32_t code = lead;
        uint32_t least = 0;
        // The lead byte fixes the length of the sequence and the smallest code that length may
        // carry. ASCII, continuation bytes and leads such as 0xC0 or 0xF5 leave follow at 0 and
        // end up in the single-byte branch below.
        if (lead >= 0xC2 && lead <= 0xDF) {
            follow = 1, code = lead & 0x1Fu, least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            follow = 2, code = lead & 0x0Fu, least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            follow = 3, code = lead & 0x07u, least = 0x10000;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        // For the bytes C3 A9 the lead gives 3, and (3 << 6) | 0x29 makes 233; a lone C3 at the
        // end stays 195.
        bool valid = follow > 0 && i + follow < n;
        for (size_t k = 1; valid && k <= follow; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80) valid = false;
            code = (code << 6) | (bytes[i + k] & 0x3Fu);
        }
        // Overlong forms and surrogates are not text; such bytes stand for themselves.
        if (valid && (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))) valid = false;
        if (valid) {
            codes.push_back(code);
            i += follow + 1;
        } else {
            codes.push_back(lead);
            // Only the lead is consumed, so the bytes after a broken sequence are each tried again
            // as a possible start.
            ++i;
        }
    }
    return codes;
}

// --- glyph tables ------------------------------------------------------------------------------

TGlyphTable::TGlyphTable(const TGlyphTable& other) : length_(other.length_) {
    // The copy gets its own pages, but the pages hold shared pointers: both tables refer to the
    // same TBitMapChar objects, and a change to one of those shows in both.
    pages_.reserve(other.pages_.size());
    for (const auto& page : other.pages_) pages_.push_back(page ? std::make_unique<Page>(*page) : nullptr);
}

TGlyphTable& TGlyphTable::operator=(const TGlyphTable& other) {
    // The copy is complete before this table changes, so a failed allocation leaves the old
    // contents in place.
    if (this != &other) *this = TGlyphTable(other);
    return *this;
}

// There is no range check, so the caller keeps code below size(). The returned pointer is null for
// a code not filled before. Pages stay where they are when the table grows, so the reference
// outlives a growing resize.
TBitMapCharRef& TGlyphTable::slot(size_t code) {
    std::unique_ptr<Page>& page = pages_[code / kPageSize];
    if (!page) page = std::make_unique<Page>();
    return (*page)[code % kPageSize];
}

void TGlyphTable::resize(size_t length) {
    // Rounds up to whole pages: 300 gives (300 + 255) / 256 = 2 pages and a length of 512. Added
    // pages are null and cost only a pointer until slot fills them.
    pages_.resize((length + kPageSize - 1) / kPageSize);
    length_ = pages_.size() * kPageSize;
}

const TBitMapCharRef& TGlyphTable::none() {
    // operator[] returns a reference, so a missing entry needs an object that outlives the call;
    // one empty pointer serves all tables.
    static const TBitMapCharRef nothing;
    return nothing;
}

// --- loading ------------------------------------------------------------------------------------

int TBitmapFont::Load(const std::string& url, int flags) {
    platform::StreamRef stream = platform::ReadFile(url);
    if (!stream) return 0;
    Load(*stream, flags);
    return 0;
}

int TBitmapFont::Load(platform::Stream& stream, int flags) {
    int records = 0;
    // Records follow one another up to the end of the stream, with no count in front. If one
    // throws, the entries read before it stay in the tables, but FontLoaded is not set by this
    // load.
    for (; !stream.eof(); ++records) readRecord(stream, flags);
    stream.close();
    // A file without a single character draws nothing: it is no font.
    if (records == 0) throw TBitmapFontLoadException(kNoCharacters, this);
    PrivateData.FontLoaded = 1;
    if (PrivateData.Progress) PrivateData.Progress(1.0f);
    return 0;
}

void TBitmapFont::readRecord(platform::Stream& stream, int flags) {
    int32_t code = stream.readInt();
    if (stream.failed()) throw TBitmapFontLoadException(kCutShort, this);

    auto& tables = PrivateData;
    // A code outside the tables still has its record read through, into entries nobody keeps.
    bool kept = code >= 0 && size_t(code) < TPrivateBitmapFont::kFullTable;
    TBitMapCharRef entries[3];
    if (kept) {
        // All three tables grow together, which keeps one length valid for every layer. Code 300
        // in a font of 256 entries raises them to 65536 and lands in page 1 at position 44; later
        // high codes find the tables already grown.
        if (size_t(code) >= TPrivateBitmapFont::kSmallTable &&
            tables.Face.size() <= TPrivateBitmapFont::kSmallTable) {
            tables.Shadow.resize(TPrivateBitmapFont::kFullTable);
            tables.Border.resize(TPrivateBitmapFont::kFullTable);
            tables.Face.resize(TPrivateBitmapFont::kFullTable);
        }
        TGlyphTable* all[3] = {&tables.Shadow, &tables.Border, &tables.Face};
        // The code gets an entry in every layer although the record fills just one, so a layer
        // without a record has zero metrics and no picture. A repeated record for the same code
        // and layer overwrites the earlier values in place.
        for (int layer = 0; layer < 3; ++layer) {
            auto& slot = all[layer]->slot(size_t(code));
            if (!slot) slot = std::make_shared<TBitMapChar>();
            entries[layer] = slot;
        }
    } else {
        for (auto& entry : entries) entry = std::make_shared<TBitMapChar>();
    }

    int layer = layerOfName(stream.readLine());
    if (layer == kLayerUnknown) throw TBitmapFontLoadException(kCorruptFile, this);
    TBitMapChar& entry = *entries[layer];

    // The value is not used, but it must be read to bring the stream to the picture. The same
    // holds for the other discarded reads below.
    stream.readInt();
    entry.Image = platform::LoadImage(stream, flags);
    if (entry.Image) platform::SetImageHandle(entry.Image, 0, 0);
    // The face picture takes its handle from the metrics the entry held before this record.
    if (layer == FONTLAYER_FACE && entry.Image)
        platform::SetImageHandle(entry.Image, -float(entry.DrawOffsetX), -float(entry.DrawOffsetY));

    stream.readLine();
    stream.readInt();
    entry.DrawOffsetX = stream.readInt();
    entry.DrawOffsetY = stream.readInt();
    entry.DrawWidth = stream.readInt();
    entry.DrawHeight = stream.readInt();
    entry.Charwidth = stream.readInt();
    stream.readLine();
    // One test covers the run of reads above. The entry has already taken their results by then,
    // so a font whose load threw may hold a half-filled character.
    if (stream.failed()) throw TBitmapFontLoadException(kCutShort, this);

    if (layer != FONTLAYER_FACE && entry.Image)
        platform::SetImageHandle(entry.Image, -float(entry.DrawOffsetX), -float(entry.DrawOffsetY));
}

TBitmapFontRef LoadBitmapFont(const std::string& url, std::function<void(float)> progress) {
    auto font = std::make_shared<TBitmapFont>();
    // Must precede Load, which reports progress once, with 1.0, after the last record.
    font->SetProgressFunction(std::move(progress));
    try {
        font->Load(url, platform::kImageFiltered);
    } catch (const TBitmapFontLoadException& error) {
        bl::writelog(std::string(error.what()) + ": " + url);
        return nullptr;
    }
    // A file that cannot be opened raises nothing, so this flag is the only sign of it here.
    if (font->FontLoaded() != 1) {
        bl::writelog("Could not open font file " + url);
        return nullptr;
    }
    return font;
}

// --- measuring ----------------------------------------------------------------------------------

const TBitMapChar* TBitmapFont::faceEntry(int code) const {
    if (code < 0 || size_t(code) >= PrivateData.Face.size()) return nullptr;
    return PrivateData.Face[size_t(code)].get();
}

int TBitmapFont::GetTxtWidth(const std::string& text) const {
    const float hkf = Kerning.PrivateData.HKF;
    int width = 0;
    uint32_t last = 0;
    for (uint32_t code : textCodes(text)) {
        const TBitMapChar* face = code < PrivateData.Face.size() ? PrivateData.Face[code].get() : nullptr;
        if (!face) continue;
        last = code;
        // The fraction is dropped at each character: two advances of 10 with HKF 0.5 give 10, then
        // 20. If the last glyph is drawn 12 wide, the result is 20 - 10 + 12 = 22. The scale plays
        // no part, and a line feed is not treated as a break.
        width = clampToInt(double(float(width) + float(face->Charwidth) + hkf));
    }
    // The last glyph counts with its drawn width, not its advance.
    if (const TBitMapChar* face = faceEntry(int(last)))
        width = clampToInt(double(width) - double(face->Charwidth) + double(face->DrawWidth));
    return width;
}

int TBitmapFont::GetFontHeight() const {
    // The space stands for the line height of the whole font; without an entry for it, lines are
    // only VKF apart.
    const TBitMapChar* space = faceEntry(int(kSpace));
    return space ? space->DrawHeight : 0;
}

// --- drawing ------------------------------------------------------------------------------------

void TBitmapFont::DrawText(const std::string& text, float x, float y, int mode) {
    if (!platform::DrawingHasEffect()) return;  // a frame played without pictures
    TRenderStatus& status = PrivateData.RenderStatus;
    // Scale and rotation are only read, for drawPass to use. The blend is the one setting changed
    // here, and so the one put back at the end. With a mode other than 1, all layers use the
    // caller's blend.
    status.OldBlend = platform::GetBlend();
    platform::GetScale(status.ScaleX, status.ScaleY);
    status.Rotation = platform::GetRotation();

    std::vector<uint32_t> codes = textCodes(text);
    if (PrivateData.DrawShadow == 1) {
        if (mode == 1) platform::SetBlend(PrivateData.ShadowBlend);
        drawPass(codes, x, y, PrivateData.Shadow);
    }
    if (PrivateData.DrawBorder == 1) {
        if (mode == 1) platform::SetBlend(PrivateData.BorderBlend);
        drawPass(codes, x, y, PrivateData.Border);
    }
    if (mode == 1) platform::SetBlend(PrivateData.FaceBlend);
    drawPass(codes, x, y, PrivateData.Face);

    platform::SetBlend(status.OldBlend);
}

void TBitmapFont::drawPass(const std::vector<uint32_t>& codes, float x, float y, const TGlyphTable& layer) {
    const TRenderStatus& status = PrivateData.RenderStatus;
    const float hkf = Kerning.PrivateData.HKF;
    const float vkf = Kerning.PrivateData.VKF;
    const float radians = status.Rotation * float(M_PI) / 180.0f;
    const bool turned = status.Rotation < -kUnrotated || status.Rotation > kUnrotated;

    // The pen runs along an unrotated line; the origin marks where the current line starts, and
    // rotation is applied around it when a glyph is placed.
    float penX = x, penY = y;
    float originX = x, originY = y;
    for (uint32_t code : codes) {
        if (code >= layer.size() || code >= PrivateData.Face.size()) continue;
        if (code == kLineFeed) {
            const TBitMapChar* space = faceEntry(int(kSpace));
            // With a space 20 high, VKF 2 and a vertical scale of 2, the next line starts 44
            // lower.
            penY += (float(space ? space->DrawHeight : 0) + vkf) * status.ScaleY;
            penX = x;
            originX = x;
            originY = penY;
            continue;
        }
        const TBitMapChar* glyph = layer[code].get();
        // Skipping here also skips the advance, so a space takes up room only if it has a picture
        // in this layer.
        if (!glyph || !glyph->Image) continue;
        if (turned) {
            // At 90 degrees, a pen 30 right of the origin (100, 50) puts the glyph at (100, 80).
            float distance = std::hypot(penX - originX, penY - originY);
            platform::DrawImage(glyph->Image, originX + distance * std::cos(radians),
                                originY + distance * std::sin(radians));
        } else {
            platform::DrawImage(glyph->Image, penX, penY);
        }
        const TBitMapChar* face = PrivateData.Face[code].get();
        // The advance is the face's in every pass, so a glyph with pictures in all layers moves
        // the pen equally in each. HKF is scaled along with it.
        penX += (float(face ? face->Charwidth : 0) + hkf) * status.ScaleX;
    }
}

void TBitmapFont::DrawTextMaxWidth(const std::string& text, float x, float y, double maxWidth, int mode) {
    const float hkf = Kerning.PrivateData.HKF;
    const float vkf = Kerning.PrivateData.VKF;
    float scaleX = 1, scaleY = 1;
    platform::GetScale(scaleX, scaleY);
    // Matches the step drawPass takes at a line feed, so wrapped lines and explicit ones are
    // spaced alike.
    const float lineStep = (float(GetFontHeight()) + vkf) * scaleY;
    const float bottom = float(platform::GraphicsHeight());

    // Lines are collected as codes and drawn through DrawText, so they are re-encoded here.
    auto encode = [](const std::vector<uint32_t>& codes) {
        // Bytes cannot simply be copied from the text: a stray 0xE9 was taken as code 233 and goes
        // out as C3 A9, which textCodes reads back as 233.
        std::string out;
        for (uint32_t c : codes) {
            if (c < 0x80) {
                out += char(c);
            } else if (c < 0x800) {
                out += char(0xC0 | (c >> 6));
                out += char(0x80 | (c & 0x3F));
            } else if (c < 0x10000) {
                out += char(0xE0 | (c >> 12));
                out += char(0x80 | ((c >> 6) & 0x3F));
                out += char(0x80 | (c & 0x3F));
            } else {
                out += char(0xF0 | (c >> 18));
                out += char(0x80 | ((c >> 12) & 0x3F));
                out += char(0x80 | ((c >> 6) & 0x3F));
                out += char(0x80 | (c & 0x3F));
            }
        }
        return out;
    };

    std::vector<uint32_t> line;
    double width = 0;
    float penY = y;
    bool stopped = false;
    for (uint32_t code : textCodes(text)) {
        // A code past the end of the tables breaks the line just as a line feed does; one inside
        // them without a face entry is left out.
        if (code == kLineFeed || code >= PrivateData.Face.size()) {
            DrawText(encode(line), x, penY, mode);
            penY += lineStep;
            line.clear();
            width = 0;
        } else if (const TBitMapChar* face = PrivateData.Face[code].get()) {
            // The candidate must fit with its drawn width, while the running width grows by
            // advances. With maxWidth 100, scale 1, HKF 0, advance 10 and drawn width 12, the
            // ninth glyph passes (80 + 12 < 99) and the tenth (102) wraps.
            if (width + (face->DrawWidth + hkf) * scaleX < maxWidth - std::fabs(scaleX)) {
                line.push_back(code);
                width += (face->Charwidth + hkf) * scaleX;
            } else {
                DrawText(encode(line), x, penY, mode);
                // The line is empty when the very first glyph is already too wide. Nothing was
                // drawn then, so the pen stays, and the glyph goes on a line of its own despite
                // its width.
                if (!line.empty()) penY += lineStep;
                line.assign(1, code);
                width = (face->Charwidth + hkf) * scaleX;
            }
        }
        // Tested after each character, so wrapping ends as soon as the next line would start below
        // the screen, and the collected rest is dropped. A line starting exactly at the bottom
        // edge still counts.
        if (penY > bottom) {
            stopped = true;
            break;
        }
    }
    if (!stopped && !line.empty()) DrawText(encode(line), x, penY, mode);
}

// --- per-character queries ----------------------------------------------------------------------

const TGlyphTable& TBitmapFont::layerTable(int layer) const {
    // A layer number other than shadow or border falls through to the face.
    if (layer == FONTLAYER_SHADOW) return PrivateData.Shadow;
    if (layer == FONTLAYER_BORDER) return PrivateData.Border;
    return PrivateData.Face;
}

platform::ImageRef TBitmapFont::GetCharImage(int code, int layer) const {
    const auto& table = layerTable(layer);
    // None can also come back for a known code, when its entry in this layer has no picture.
    if (code < 0 || size_t(code) >= table.size() || !table[size_t(code)]) return nullptr;
    return table[size_t(code)]->Image;
}

TRectangle TBitmapFont::GetCharRect(int code, int layer) const {
    const auto& table = layerTable(layer);
    if (code < 0 || size_t(code) >= table.size() || !table[size_t(code)]) return {};
    const TBitMapChar& c = *table[size_t(code)];
    // The position is the offset relative to the pen, unscaled, not a place on the screen.
    return {float(c.DrawOffsetX), float(c.DrawOffsetY), float(c.DrawWidth), float(c.DrawHeight)};
}

int TBitmapFont::GetCharWidth(int code) const {
    const TBitMapChar* face = faceEntry(code);
    // The bare advance, without HKF or scale, so adding these up does not give the drawn length
    // when either is in use.
    return face ? face->Charwidth : 0;
}

TDrawingPoint TBitmapFont::GetBorderOffset(int code) const {
    // A zero offset may mean a missing character as well as a border that really sits at the pen;
    // GetCharImage can tell whether there is a picture.
    TRectangle r = GetCharRect(code, FONTLAYER_BORDER);
    return {r.x, r.y};
}

TDrawingPoint TBitmapFont::GetShadowOffset(int code) const {
    TRectangle r = GetCharRect(code, FONTLAYER_SHADOW);
    return {r.x, r.y};
}
