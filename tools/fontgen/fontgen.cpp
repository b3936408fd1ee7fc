// The font tool: renders the game's bitmap fonts (.fmf) from DejaVu outlines, each character as a
// soft shadow, a dilated border and a face, and checks the font table against the built files.
//
//   fontgen build  <fonts.txt> <font folder> <out folder> [name ...]
//   fontgen sample <file.fmf> <out.png> <text>        ("|" starts a new line)
//   fontgen check  <fonts.ini> <fonts folder>
//
// Face pictures are written with their top-left corner at the pen position and face offsets of 0:
// the game sets a face picture's handle from the metrics its entry held before the record was read,
// so only offsets of 0 draw the same in every reader. Any face offset is baked into the picture.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../common/data_files.h"
#include "fmf_io.h"
#include "shell/lineCommand.h"

namespace fontgen {
namespace {

using datatools::Split;
using datatools::WriteFileReplacing;

// Components run from 0 to 1 and the alpha is straight: red, green and blue are stored
// unmultiplied, and only the alpha is scaled by a glyph's coverage.
struct Colour {
    double r = 1, g = 1, b = 1, a = 1;
};

// One point of a vertical gradient. The position is a fraction of the height between the cap line
// (0) and the baseline (1).
struct ColourStop {
    double at = 0;
    Colour colour;
};

// One row of fonts.txt: how one font file looks.
struct FontStyle {
    // The initial values below are the defaults for keys a row leaves out. Only the faces have no
    // usable default, so a row without them is refused.
    std::string name;
    std::vector<std::string> faces;  // first the main face, then fall-backs for missing characters
    double pixelSize = 24;
    double border = 2;
    Colour edge{0.24, 0.14, 0.06, 1};
    // Must hold at least one stop, as FillAt reads the first one unconditionally. Stops are
    // searched in the order they were written, so their positions have to rise.
    std::vector<ColourStop> fill{{0, {1, 1, 1, 1}}};
    double shadowX = 2, shadowY = 2, shadowBlur = 1.5;
    Colour shadow{0, 0, 0, 0.55};
    double rough = 0;
    int spacing = 1;
    double shine = 0;                      // strength of a bright rim along the top of metallic faces
    std::map<uint32_t, uint32_t> drawnAs;  // characters drawn with another character's outline
};

// Takes RRGGBB or RRGGBBAA without a leading "#", which ReadStyles would cut off as a comment.
// "80FF00" gives 128/255 = 0.502, 1, 0 and an alpha of 1. On failure the output colour is left as
// it was.
bool ParseHex(const std::string& text, Colour& out) {
    if (text.size() != 6 && text.size() != 8) return false;
    // The digits are checked first because stoi alone would accept a sign or a leading space
    // inside a pair.
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    auto byte = [&](size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0; };
    out = {byte(0), byte(2), byte(4), text.size() == 8 ? byte(6) : 1.0};
    return true;
}

// A whole, finite number; anything else throws, so that "px=nan" or "border=2x" is reported.
double Real(const std::string& text) {
    size_t used = 0;
    double v = std::stod(text, &used);
    // stod stops at the first character it cannot use: "2x" yields 2 with one character used out
    // of two, which is caught here. Text with no number at all, or one out of range, already
    // throws inside stod.
    if (used != text.size() || !std::isfinite(v)) throw std::invalid_argument(text);
    return v;
}

// Fills a style from one row: the font name, then key=value tokens in any order. Tokens are split
// at white space, so a value cannot contain a space. A repeated key replaces the earlier value,
// except for map, which adds to it. On failure the style may be partly filled and must be dropped.
bool ParseStyleLine(const std::string& line, FontStyle& style, std::string& error) {
    std::istringstream in(line);
    in >> style.name;
    // The name becomes a file name in the output folder.
    if (style.name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_.-") !=
            std::string::npos ||
        style.name.find_first_not_of('.') == std::string::npos) {
        error = "font name \"" + style.name + "\" is not a plain file name";
        return false;
    }
    std::string token;
    while (in >> token) {
        size_t eq = token.find('=');
        if (eq == std::string::npos) {
            error = "expected key=value, got \"" + token + "\"";
            return false;
        }
        std::string key = token.substr(0, eq), value = token.substr(eq + 1);
        std::vector<std::string> parts = Split(value, ',');
        try {
            if (key == "face") {
                style.faces = parts;
            } else if (key == "px") {
                style.pixelSize = Real(value);
            } else if (key == "border") {
                style.border = Real(value);
            } else if (key == "edge") {
                if (!ParseHex(value, style.edge)) throw std::invalid_argument(value);
            } else if (key == "fill") {
                // colour[@position],... from the cap line (0) to the baseline (1)
                if (parts.empty()) throw std::invalid_argument(value);
                // The default white stop has to go first, or it would stay in front of the row's
                // own colours.
                style.fill.clear();
                for (size_t i = 0; i < parts.size(); ++i) {
                    ColourStop stop;
                    std::vector<std::string> at = Split(parts[i], '@');
                    if (at.empty() || at.size() > 2 || !ParseHex(at[0], stop.colour))
                        throw std::invalid_argument(parts[i]);
                    // Without a position the colours are spread evenly: three of them land at 0,
                    // 0.5 and 1. A single colour gets 0 directly, as the division would otherwise
                    // be 0 by 0.
                    stop.at = at.size() > 1       ? Real(at[1])
                              : parts.size() == 1 ? 0.0
                                                  : double(i) / double(parts.size() - 1);
                    style.fill.push_back(stop);
                }
            } else if (key == "shadow") {
                // dx,dy,blur,colour
                if (parts.size() != 4 || !ParseHex(parts[3], style.shadow)) throw std::invalid_argument(value);
                style.shadowX = Real(parts[0]);
                style.shadowY = Real(parts[1]);
                style.shadowBlur = Real(parts[2]);
            } else if (key == "rough") {
                style.rough = Real(value);
            } else if (key == "spacing") {
                style.spacing = std::stoi(value);
            } else if (key == "map") {
                // code:code,... in hex: the first character is drawn with the second one's outline
                for (const std::string& pair : parts) {
                    std::vector<std::string> codes = Split(pair, ':');
                    if (codes.size() != 2) throw std::invalid_argument(pair);
                    style.drawnAs[uint32_t(std::stoul(codes[0], nullptr, 16))] =
                        uint32_t(std::stoul(codes[1], nullptr, 16));
                }
            } else if (key == "shine") {
                style.shine = Real(value);
            } else {
                error = "unknown key \"" + key + "\"";
                return false;
            }
        } catch (const std::exception&) {
            // Collects the exceptions thrown above as well as those of stod, stoi and stoul, so
            // each bad value is reported with its key.
            error = "bad value for " + key + ": \"" + value + "\"";
            return false;
        }
    }
    if (style.faces.empty()) {
        error = "no face= given";
        return false;
    }
    // These limits bound the planes that render allocates: the largest border, blur and shift give
    // a margin of 12 + ceil(12 * 2.5 + 32) + 2 = 76 pixels. Real has already refused NaN, which
    // would slip through every one of these comparisons.
    if (style.pixelSize < 4 || style.pixelSize > 200 || style.border < 0 || style.border > 12 ||
        style.shadowBlur < 0 || style.shadowBlur > 12 || std::fabs(style.shadowX) > 32 ||
        std::fabs(style.shadowY) > 32 || style.spacing < -16 || style.spacing > 64) {
        error = "size, border, shadow, blur or spacing out of range";
        return false;
    }
    return true;
}

// Stops at the first bad row and names its line. Rows read before it stay in the list, so the
// caller must not use the list after a failure.
bool ReadStyles(const std::string& path, std::vector<FontStyle>& styles) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "fontgen: cannot read %s\n", path.c_str());
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        // The carriage return is in the set so that an empty line with Windows line ends still
        // counts as blank.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        FontStyle style;
        std::string error;
        if (!ParseStyleLine(line, style, error)) {
            std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), number, error.c_str());
            return false;
        }
        styles.push_back(style);
    }
    return true;
}

// Every font carries the same character set, so that any text the game shows can be drawn in any
// font: printable ASCII, Latin-1, the Windows-1252 extras, typographic punctuation and the symbols
// the game's texts use (tick, cross, flag, star, note, arrows).
std::vector<uint32_t> CharacterSet() {
    // The result holds 95 + 96 + 40 = 231 codes, and Build writes records in this order. Codes 127
    // to 159 are left out because they are control characters. Characters that Check lists as
    // needed must stay in this set, or newly built fonts fail the check.
    std::vector<uint32_t> codes;
    for (uint32_t c = 32; c <= 126; ++c) codes.push_back(c);
    for (uint32_t c = 160; c <= 255; ++c) codes.push_back(c);
    const uint32_t extras[] = {0x0152, 0x0153, 0x0160, 0x0161, 0x0178, 0x017D, 0x017E, 0x0192, 0x2013, 0x2014,
                               0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2020, 0x2021, 0x2022, 0x2026,
                               0x2030, 0x2039, 0x203A, 0x20AC, 0x2122, 0x2190, 0x2191, 0x2192, 0x2193, 0x2605,
                               0x2606, 0x2665, 0x2690, 0x2691, 0x266A, 0x266B, 0x2713, 0x2714, 0x2717, 0x2718};
    codes.insert(codes.end(), std::begin(extras), std::end(extras));
    return codes;
}

double Clamp01(double v) {
    return v < 0 ? 0 : v > 1 ? 1 : v;
}

// A grey-level plane with its own origin, so glyph work can run into negative pen coordinates.
struct Plane {
    int x0 = 0, y0 = 0, width = 0, height = 0;
    std::vector<double> v;

    Plane(int x, int y, int w, int h) : x0(x), y0(y), width(w), height(h), v(size_t(w) * size_t(h), 0.0) {}
    // Reading outside the plane gives 0, so filters and shifted copies can look past the edges
    // without tests of their own.
    double get(int x, int y) const {
        x -= x0;
        y -= y0;
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return v[size_t(y) * size_t(width) + size_t(x)];
    }
    // Unlike get, this does no range test: the caller must stay inside the plane.
    double& ref(int x, int y) { return v[size_t(y - y0) * size_t(width) + size_t(x - x0)]; }
};

// Grows the ink by the radius with a soft rim. Each output pixel takes the strongest input around
// it, weighted by distance. The output has the size of the input, so the caller must leave enough
// empty margin for the growth.
Plane Dilate(const Plane& in, double radius) {
    Plane out(in.x0, in.y0, in.width, in.height);
    // The weight reaches 0 at radius + 0.5, so the window need go no further: a radius of 2 gives
    // 3, a 7 by 7 window. The cost per pixel grows with the square of the radius.
    int r = int(std::ceil(radius + 0.5));
    for (int y = in.y0; y < in.y0 + in.height; ++y)
        for (int x = in.x0; x < in.x0 + in.width; ++x) {
            double best = 0;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    // For a radius of 2 the weight is 1 up to a distance of 1.5, 0.5 at 2 and 0
                    // from 2.5 on, which smooths the rim. Taking the maximum rather than a sum
                    // keeps the result within 0 to 1 where several ink pixels overlap.
                    double reach = Clamp01(radius + 0.5 - std::sqrt(double(dx * dx + dy * dy)));
                    if (reach > 0) best = std::max(best, in.get(x + dx, y + dy) * reach);
                }
            out.ref(x, y) = best;
        }
    return out;
}

// A Gaussian blur done as a horizontal and then a vertical pass, which costs two short rows of
// samples per pixel instead of a full square. Pixels beyond the plane count as 0, so ink near an
// edge would fade unless the plane has a margin.
Plane Blur(const Plane& in, double sigma) {
    // A sigma near 0 would divide by almost nothing in the exponent, so the plane is returned
    // unchanged.
    if (sigma <= 0.01) return in;
    // The tail is cut at 2.5 sigma; render sizes its margin with the same factor, so change both
    // together. A sigma of 1.5 gives 4, a kernel of 9 weights.
    int r = int(std::ceil(sigma * 2.5));
    std::vector<double> kernel(size_t(2 * r + 1));
    double sum = 0;
    for (int i = -r; i <= r; ++i) sum += kernel[size_t(i + r)] = std::exp(-0.5 * i * i / (sigma * sigma));
    // Scaling the weights to a sum of 1 keeps solid areas at their level despite the cut tail.
    for (double& k : kernel) k /= sum;
    // The passes need a plane between them: the vertical one must read finished horizontal
    // results, not rows it has already overwritten.
    Plane across(in.x0, in.y0, in.width, in.height), out(in.x0, in.y0, in.width, in.height);
    for (int y = in.y0; y < in.y0 + in.height; ++y)
        for (int x = in.x0; x < in.x0 + in.width; ++x) {
            double s = 0;
            for (int i = -r; i <= r; ++i) s += in.get(x + i, y) * kernel[size_t(i + r)];
            across.ref(x, y) = s;
        }
    for (int y = in.y0; y < in.y0 + in.height; ++y)
        for (int x = in.x0; x < in.x0 + in.width; ++x) {
            double s = 0;
            for (int i = -r; i <= r; ++i) s += across.get(x, y + i) * kernel[size_t(i + r)];
            out.ref(x, y) = s;
        }
    return out;
}

// Small deterministic value noise for the chalk's grain.
double Hash(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

// Blends the hashes of the four surrounding grid points, so the result stays within 0 to 1 and
// changes smoothly between them.
double ValueNoise(double x, double y, uint32_t seed) {
    // floor, not a plain cast, keeps the fractions within 0 to 1 left of the pen too: -0.3 belongs
    // to cell -1 with a fraction of 0.7.
    int ix = int(std::floor(x)), iy = int(std::floor(y));
    double fx = x - ix, fy = y - iy;
    // Eases the fraction so the slope is 0 at the grid points and the cells show no creases: 0.25
    // becomes 0.0625 * 2.5 = 0.156, while 0.5 stays 0.5.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    double a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed), c = Hash(ix, iy + 1, seed),
           d = Hash(ix + 1, iy + 1, seed);
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

// Mixes the two stops around t; with stops at 0, 0.5 and 1, t = 0.6 lies 0.2 of the way from the
// second to the third. Heights above the first stop or below the last take that stop's colour,
// which covers accents and descenders. Two stops at the same position make a hard edge.
Colour FillAt(const FontStyle& style, double t) {
    const auto& stops = style.fill;
    if (t <= stops.front().at) return stops.front().colour;
    for (size_t i = 1; i < stops.size(); ++i)
        if (t <= stops[i].at) {
            double span = stops[i].at - stops[i - 1].at;
            double k = span > 0 ? (t - stops[i - 1].at) / span : 1;
            const Colour &a = stops[i - 1].colour, &b = stops[i].colour;
            return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
        }
    return stops.back().colour;
}

uint8_t Byte(double v) {
    return uint8_t(std::lround(Clamp01(v) * 255));
}

// Crops a plane to its visible part (plus a clear pixel all round, for filtered drawing) and
// paints it; `colourAt` gives the colour of each row, also under clear pixels, so filtering
// never pulls in a dark fringe.
template <typename ColourAt>
LayerEntry MakeLayer(const Plane& alpha, ColourAt colourAt, int charWidth) {
    int minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
    for (int y = alpha.y0; y < alpha.y0 + alpha.height; ++y)
        for (int x = alpha.x0; x < alpha.x0 + alpha.width; ++x)
            if (alpha.get(x, y) >= 0.5 / 255) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    LayerEntry entry;
    entry.present = true;
    entry.charWidth = charWidth;
    // Nothing visible was found, so the limits still have their start values. One clear pixel
    // stands in, because the layer still needs a picture.
    if (minX > maxX) {
        entry.picture = Picture(1, 1);
        entry.drawWidth = entry.drawHeight = 1;
        return entry;
    }
    // This may step outside the plane, where get returns 0. Visible columns -1 to 10 become -2 to
    // 11, a picture 14 pixels wide.
    minX -= 1, minY -= 1, maxX += 1, maxY += 1;
    entry.picture = Picture(maxX - minX + 1, maxY - minY + 1);
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x) {
            Colour c = colourAt(x, y);
            uint8_t* p = entry.picture.at(x - minX, y - minY);
            p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b), p[3] = Byte(alpha.get(x, y) * c.a);
        }
    // Plane coordinates are already relative to the pen and the line top, so the crop's corner
    // serves directly as the drawing offset.
    entry.drawOffsetX = minX;
    entry.drawOffsetY = minY;
    entry.drawWidth = entry.picture.width;
    entry.drawHeight = entry.picture.height;
    return entry;
}

// Draws the characters of one font style. Call open once and go on only if it succeeds, then call
// render for each character. The object owns its FreeType library and faces.
class FontRenderer {
public:
    ~FontRenderer() {
        // Faces must go before the library, which would free them itself and leave these handles
        // dangling. This also cleans up after an open that failed half way.
        for (FT_Face face : faces_) FT_Done_Face(face);
        if (library_) FT_Done_FreeType(library_);
    }

    // Loads the faces in the order of the row and takes the line measures from the first one
    // alone, so characters from a fall-back face share its baseline and line height. FreeType
    // calls return 0 for success.
    bool open(const FontStyle& style, const std::string& folder) {
        style_ = style;
        if (FT_Init_FreeType(&library_)) return false;
        for (const std::string& name : style.faces) {
            FT_Face face = nullptr;
            std::string path = folder + "/" + name;
            if (FT_New_Face(library_, path.c_str(), 0, &face)) {
                std::fprintf(stderr, "fontgen: cannot open face %s\n", path.c_str());
                return false;
            }
            // A width of 0 means the same as the height. The size is rounded to whole pixels, so
            // 24.4 is drawn at 24.
            FT_Set_Pixel_Sizes(face, 0, FT_UInt(std::lround(style.pixelSize)));
            faces_.push_back(face);
        }
        FT_Face main = faces_.front();
        pad_ = int(std::ceil(style.border));
        // FreeType gives these measures in 64ths of a pixel, and its descender is negative below
        // the baseline, hence the minus sign in the next line.
        ascent_ = int(std::lround(main->size->metrics.ascender / 64.0));
        descent_ = int(std::lround(-main->size->metrics.descender / 64.0));
        // Room for the border is added above and below. An ascent of 23, a descent of 6 and a
        // border of 2 give a line of 33 pixels with the baseline at 25.
        lineHeight_ = ascent_ + descent_ + 2 * pad_;
        baseline_ = pad_ + ascent_;
        // An estimate of the cap line, kept only when the face cannot supply a measured "H" below.
        // At 24 pixels it lies 18 above the baseline. It sets where the fill gradient begins.
        capTop_ = baseline_ - int(std::lround(style.pixelSize * 0.73));
        if (FT_Load_Char(main, 'H', FT_LOAD_DEFAULT) == 0 && main->glyph->metrics.height > 0)
            capTop_ = baseline_ - int(std::lround(main->glyph->metrics.horiBearingY / 64.0));
        return true;
    }

    // The three layers of one character; false when no face has it.
    bool render(uint32_t code, Glyph& glyph) {
        // Only the outline is exchanged; the character's own code still decides whether it is the
        // space and seeds its grain. If no face has the replacement outline, the character counts
        // as missing.
        auto mapped = style_.drawnAs.find(code);
        uint32_t shape = mapped == style_.drawnAs.end() ? code : mapped->second;
        FT_Face face = nullptr;
        // Index 0 is FreeType's sign for a missing character. The first face that has the shape
        // wins, so the order in the row matters.
        for (FT_Face candidate : faces_)
            if (FT_Get_Char_Index(candidate, shape) != 0) {
                face = candidate;
                break;
            }
        if (!face) return false;
        if (FT_Load_Char(face, shape, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT)) return false;
        // The slot belongs to the face and is overwritten by the next load, so its bitmap has to
        // be copied into the ink plane before another character is loaded.
        FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        int advance = int(std::lround(slot->advance.x / 64.0)) + style_.spacing;

        // The glyph's origin sits one border width right of the pen; a glyph reaching further left
        // (a "j") is moved right and widened so its face is never cut off at the pen.
        int originX = pad_;
        // With a border of 2 and a bitmap reaching 4 left of its origin, the ink would start at
        // -2; the advance grows by 2, the origin moves to 4 and the ink starts at 0.
        if (bitmap.width > 0 && originX + slot->bitmap_left < 0) {
            advance += -(originX + slot->bitmap_left);
            originX = -slot->bitmap_left;
        }
        int left = originX + slot->bitmap_left, top = baseline_ - slot->bitmap_top;

        if (code == ' ' || bitmap.width == 0 || bitmap.rows == 0) {
            // The advance becomes a picture width in blank, and a negative spacing could otherwise
            // bring it to 0 or below.
            blank(glyph, std::max(advance, 1));
            return true;
        }

        // Leaves room for the border, the blur's reach and the shadow's shift, since the steps
        // below cut off whatever leaves the plane. A border of 2, a blur of 1.5 and a shift of 2
        // give 2 + ceil(3.75 + 2) + 2 = 10.
        int margin = pad_ +
                     int(std::ceil(style_.shadowBlur * 2.5 +
                                   std::max(std::fabs(style_.shadowX), std::fabs(style_.shadowY)))) +
                     2;
        // The plane covers the line box as well as the ink, so an accent above the line or a wide
        // glyph still fits. The right and bottom limits are exclusive.
        int x0 = std::min(0, left) - margin, y0 = std::min(0, top) - margin;
        int x1 = std::max(advance, left + int(bitmap.width)) + margin;
        int y1 = std::max(lineHeight_, top + int(bitmap.rows)) + margin;
        Plane ink(x0, y0, x1 - x0, y1 - y0);
        for (unsigned row = 0; row < bitmap.rows; ++row)
            for (unsigned col = 0; col < bitmap.width; ++col) {
                // The pitch is the distance between rows in bytes and may exceed the width, so it
                // must be used to step down.
                uint8_t v = bitmap.buffer[row * unsigned(std::abs(bitmap.pitch)) + col];
                ink.ref(left + int(col), top + int(row)) = v / 255.0;
            }

        // The grain goes into a copy: the border and the shadow are made from the untouched ink
        // and stay smooth, and faceLayer measures the ink's extent from it.
        Plane face_ = ink;
        if (style_.rough > 0) {
            for (int y = face_.y0; y < face_.y0 + face_.height; ++y)
                for (int x = face_.x0; x < face_.x0 + face_.width; ++x) {
                    // The code in the seed gives each character its own grain, and the added 77
                    // separates the fine noise from the coarse. The weights add up to 1, so the
                    // grain stays within 0 to 1.
                    double grain = 0.6 * ValueNoise(x * 0.7, y * 0.7, code) + 0.4 * Hash(x, y, code + 77);
                    // The power favours light wear with a few deep spots. With rough at 0.5, a
                    // grain of 0.5 leaves about 0.79 of the coverage and a grain of 1 leaves 0.35.
                    face_.ref(x, y) *= Clamp01(1.0 - style_.rough * std::pow(grain, 1.6) * 1.3);
                }
        }
        // The test is needed: with a radius of 0, Dilate would weight a pixel's own ink by 0.5 and
        // halve it.
        Plane outline = style_.border > 0 ? Dilate(ink, style_.border) : ink;
        Plane shade(x0, y0, x1 - x0, y1 - y0);
        int sx = int(std::lround(style_.shadowX)), sy = int(std::lround(style_.shadowY));
        // The shadow is cast by the bordered shape, moved by whole pixels. Reading from x - sx
        // moves it right for a positive shift.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) shade.ref(x, y) = outline.get(x - sx, y - sy);
        shade = Blur(shade, style_.shadowBlur);

        // The three layers share one advance, so the separate drawing passes keep their letters
        // aligned.
        glyph.layers[kLayerShadow] = MakeLayer(
            shade, [&](int, int) { return style_.shadow; }, advance);
        glyph.layers[kLayerBorder] = MakeLayer(
            outline, [&](int, int) { return style_.edge; }, advance);
        glyph.layers[kLayerFace] = faceLayer(face_, ink, advance);
        return true;
    }

    int lineHeight() const { return lineHeight_; }

private:
    // The face picture starts at the pen: offsets 0, the picture reaching from the pen to the ink's
    // far edge plus a border width, so measured text includes the last glyph's border.
    LayerEntry faceLayer(const Plane& alpha, const Plane& ink, int advance) {
        int maxX = 0, maxY = 0;
        // The extent comes from the ink and not the roughened face, so worn edges do not shrink
        // the picture and change the measured width.
        for (int y = alpha.y0; y < alpha.y0 + alpha.height; ++y)
            for (int x = alpha.x0; x < alpha.x0 + alpha.width; ++x)
                if (ink.get(x, y) > 0) maxX = std::max(maxX, x), maxY = std::max(maxY, y);
        LayerEntry entry;
        entry.present = true;
        entry.charWidth = advance;
        // Ink up to column 11 with a border of 2 gives a width of 14. The height includes one
        // clear row below the ink.
        entry.picture = Picture(std::max(maxX + 1 + pad_, 1), std::max(maxY + 2, 1));
        for (int y = 0; y < entry.picture.height; ++y) {
            // With the cap line at 7 and the baseline at 25, row 16 gives 0.5. Rows above the cap
            // line go below 0 and descenders above 1, which FillAt accepts. The lower bound of 1
            // prevents a division by zero.
            double t = double(y - capTop_) / double(std::max(baseline_ - capTop_, 1));
            Colour c = FillAt(style_, t);
            for (int x = 0; x < entry.picture.width; ++x) {
                Colour pixel = c;
                if (style_.shine > 0) {
                    // a lighter rim where the glyph's upper edges catch the light
                    double edge = Clamp01(alpha.get(x, y) - alpha.get(x, y - 2));
                    pixel.r += (1 - pixel.r) * edge * style_.shine;
                    pixel.g += (1 - pixel.g) * edge * style_.shine;
                    pixel.b += (1 - pixel.b) * edge * style_.shine;
                }
                uint8_t* p = entry.picture.at(x, y);
                p[0] = Byte(pixel.r), p[1] = Byte(pixel.g), p[2] = Byte(pixel.b);
                p[3] = Byte(alpha.get(x, y) * pixel.a);
            }
        }
        entry.drawWidth = entry.picture.width;
        entry.drawHeight = entry.picture.height;
        return entry;
    }

    // Characters without ink still need a picture in every layer: a pass skips characters that have
    // none without moving the pen. The space's face is a line tall, as the line height is read from it.
    void blank(Glyph& glyph, int advance) {
        for (int layer = 0; layer < kLayerCount; ++layer) {
            LayerEntry& entry = glyph.layers[layer];
            entry.present = true;
            entry.charWidth = advance;
            // Sample takes its line spacing from the height of the space's face, and Check tests
            // it, so this picture must keep the full line height although it is clear.
            entry.picture = layer == kLayerFace ? Picture(advance, lineHeight_) : Picture(1, 1);
            entry.drawWidth = entry.picture.width;
            entry.drawHeight = entry.picture.height;
        }
    }

    FontStyle style_;
    FT_Library library_ = nullptr;
    std::vector<FT_Face> faces_;
    // Whole pixels, set by open. The border is rounded up into pad_; baseline_ and capTop_ are
    // measured down from the top of the line.
    int pad_ = 0, ascent_ = 0, descent_ = 0, lineHeight_ = 0, baseline_ = 0, capTop_ = 0;
};

// Builds the named fonts, or the whole table when no names are given. The first hard failure ends
// the run with 1, and fonts already written stay in place.
int Build(const std::string& table, const std::string& faceFolder, const std::string& outFolder,
          const std::vector<std::string>& only) {
    std::vector<FontStyle> styles;
    if (!ReadStyles(table, styles)) return 1;
    // Throws if the folder cannot be made; main turns that into a message and an exit code of 1.
    std::filesystem::create_directories(outFolder);
    int built = 0;
    for (const FontStyle& style : styles) {
        if (!only.empty() && std::find(only.begin(), only.end(), style.name) == only.end()) continue;
        FontRenderer renderer;
        if (!renderer.open(style, faceFolder)) return 1;
        std::vector<uint8_t> bytes;
        int missing = 0;
        for (uint32_t code : CharacterSet()) {
            Glyph glyph;
            if (!renderer.render(code, glyph)) {
                // A character without an outline is left out of the file and counted for a
                // warning, but does not fail the build.
                ++missing;
                continue;
            }
            for (int layer = 0; layer < kLayerCount; ++layer)
                if (!AppendRecord(bytes, int32_t(code), layer, glyph.layers[layer])) {
                    std::fprintf(stderr, "fontgen: cannot encode a picture of %s\n", style.name.c_str());
                    return 1;
                }
        }
        std::string path = outFolder + "/" + style.name + ".fmf";
        // The file is written only once all its pictures are encoded, so an encoding failure
        // leaves an existing font file untouched.
        if (!WriteFileReplacing(path, bytes)) {
            std::fprintf(stderr, "fontgen: cannot write %s\n", path.c_str());
            return 1;
        }
        if (missing) std::fprintf(stderr, "fontgen: %s: %d characters in no face\n", style.name.c_str(), missing);
        ++built;
    }
    // Checked against the table after building, so a misspelt name makes the run fail even though
    // the other fonts were written.
    for (const std::string& name : only)
        if (std::none_of(styles.begin(), styles.end(), [&](const FontStyle& s) { return s.name == name; })) {
            std::fprintf(stderr, "fontgen: no font %s in %s\n", name.c_str(), table.c_str());
            return 1;
        }
    return built > 0 ? 0 : 1;
}

// Draws text the way the game does: the whole shadow pass, then the border, then the face, each
// layer advancing by the face's character width, a line feed one space-height lower.
int Sample(const std::string& fontPath, const std::string& outPath, const std::string& text) {
    GlyphTable glyphs;
    std::string error;
    if (!ReadFontFile(fontPath, glyphs, error)) {
        std::fprintf(stderr, "fontgen: %s: %s\n", fontPath.c_str(), error.c_str());
        return 1;
    }
    std::vector<uint32_t> codes = DecodeUtf8(text);
    for (uint32_t& c : codes)
        if (c == '|') c = '\n';
    // The count comes first because indexing a map inserts a missing entry, which would look like
    // a real but empty space afterwards.
    int lineHeight = glyphs.count(32) ? glyphs[32].layers[kLayerFace].drawHeight : 0;
    int lines = 1 + int(std::count(codes.begin(), codes.end(), uint32_t('\n')));
    int width = 0, pen = 0;
    // Finds the widest line by moving the pen as the drawing loop will; characters the font lacks
    // take no room.
    for (uint32_t c : codes) {
        if (c == '\n')
            pen = 0;
        else if (glyphs.count(int32_t(c)))
            pen += glyphs[int32_t(c)].layers[kLayerFace].charWidth;
        width = std::max(width, pen);
    }
    const int margin = 16;
    // Two lines of 33 pixels need 66 + 32 = 98 rows. The extra 8 columns leave room for what the
    // last glyph draws beyond its advance.
    Picture canvas(width + 2 * margin + 8, lines * lineHeight + 2 * margin);
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            uint8_t* p = canvas.at(x, y);
            bool light = ((x / 16) + (y / 16)) % 2 == 0;
            p[0] = light ? 96 : 80, p[1] = light ? 128 : 110, p[2] = light ? 104 : 88, p[3] = 255;
        }
    // The layer loop is outermost so that one letter's border or shadow cannot cover the face of
    // its neighbour. The pen starts afresh for each pass.
    for (int layer = 0; layer < kLayerCount; ++layer) {
        int penX = margin, penY = margin;
        for (uint32_t c : codes) {
            if (c == '\n') {
                penX = margin, penY += lineHeight;
                continue;
            }
            auto found = glyphs.find(int32_t(c));
            // A character without this layer is skipped before the pen moves, so its later letters
            // would shift against the other passes. That is why blank fills every layer.
            if (found == glyphs.end() || !found->second.layers[layer].present) continue;
            const LayerEntry& entry = found->second.layers[layer];
            int ox = layer == kLayerFace ? 0 : entry.drawOffsetX, oy = layer == kLayerFace ? 0 : entry.drawOffsetY;
            for (int y = 0; y < entry.picture.height; ++y)
                for (int x = 0; x < entry.picture.width; ++x) {
                    int cx = penX + ox + x, cy = penY + oy + y;
                    // A large shadow shift or blur can reach beyond the margin, so those pixels
                    // are clipped.
                    if (cx < 0 || cy < 0 || cx >= canvas.width || cy >= canvas.height) continue;
                    const uint8_t* s = entry.picture.at(x, y);
                    uint8_t* d = canvas.at(cx, cy);
                    double a = s[3] / 255.0;
                    // Straight-alpha blending onto an opaque canvas: white at alpha 128 over 96
                    // gives 128 + 47.8, rounded to 176. The canvas alpha stays 255.
                    for (int k = 0; k < 3; ++k) d[k] = uint8_t(std::lround(s[k] * a + d[k] * (1 - a)));
                }
            penX += found->second.layers[kLayerFace].charWidth;
        }
    }
    std::vector<uint8_t> png;
    if (!EncodePng(canvas, png) || !WriteFileReplacing(outPath, png)) {
        std::fprintf(stderr, "fontgen: cannot write %s\n", outPath.c_str());
        return 1;
    }
    return 0;
}

// Checks every loadFont line: the file is there, reads as a font with all three layers for every
// character (the space included, a line tall), and has the characters the game's texts need.
int Check(const std::string& tablePath, const std::string& fontFolder) {
    std::ifstream in(tablePath);
    if (!in) {
        std::fprintf(stderr, "fontgen: cannot read %s\n", tablePath.c_str());
        return 1;
    }
    // A small sample of letters, digits, signs and symbols, each of which CharacterSet also
    // contains. A character added here must be added there too.
    const uint32_t needed[] = {'A', 'z', '0', '9', '+', '=', '>', '%', '|', 0xE9, 0x2713, 0x2717, 0x2691};
    std::string line;
    int fonts = 0, faults = 0;
    std::map<std::string, bool> checked;
    while (std::getline(in, line)) {
        // Skips empty lines, lines starting with an apostrophe, and the lone carriage return that
        // a blank Windows line leaves behind.
        if (line.empty() || line[0] == '\'' || line.size() <= 1) continue;
        // Read as the game reads the table: the line command's fields, every quote dropped.
        if (!lineCommand::findCommand("loadFont", line)) continue;
        std::string unquoted = line;
        unquoted.erase(std::remove(unquoted.begin(), unquoted.end(), '"'), unquoted.end());
        std::vector<std::string> fields = lineCommand::getArgs(unquoted);
        // Exactly two fields are expected, the handle and the file name.
        if (fields.size() != 2) {
            std::fprintf(stderr, "FAULT %s: malformed line: %s\n", tablePath.c_str(), line.c_str());
            ++faults;
            continue;
        }
        std::string handle = fields[0], file = fields[1];
        ++fonts;
        // Several handles may share one file. Each counts as a handle, but the file is read once,
        // and it is marked before reading so that a broken one is reported once.
        if (checked.count(file)) continue;
        checked[file] = true;
        GlyphTable glyphs;
        std::string error;
        std::string path = fontFolder + "/" + file;
        if (!ReadFontFile(path, glyphs, error)) {
            std::fprintf(stderr, "FAULT %s (%s): %s\n", file.c_str(), handle.c_str(), error.c_str());
            ++faults;
            continue;
        }
        for (const auto& [code, glyph] : glyphs)
            for (int layer = 0; layer < kLayerCount; ++layer) {
                const LayerEntry& e = glyph.layers[layer];
                // The comma joins the message and the count into one statement, which the unbraced
                // else chain needs. The chain reports at most one fault per layer, and an absent
                // layer is not tested further.
                if (!e.present)
                    std::fprintf(stderr, "FAULT %s: code %d has no %s\n", file.c_str(), code, kLayerNames[layer]),
                        ++faults;
                else if (e.picture.width != e.drawWidth || e.picture.height != e.drawHeight)
                    std::fprintf(stderr, "FAULT %s: code %d %s size differs from its picture\n", file.c_str(),
                                 code, kLayerNames[layer]),
                        ++faults;
                else if (layer == kLayerFace && (e.drawOffsetX != 0 || e.drawOffsetY != 0))
                    std::fprintf(stderr, "FAULT %s: code %d has a face offset\n", file.c_str(), code), ++faults;
            }
        auto space = glyphs.find(32);
        // The missing space is tested first, so the iterator is followed only when it is valid.
        if (space == glyphs.end() || space->second.layers[kLayerFace].drawHeight < 4)
            std::fprintf(stderr, "FAULT %s: no line-tall space\n", file.c_str()), ++faults;
        for (uint32_t code : needed)
            if (!glyphs.count(int32_t(code)))
                std::fprintf(stderr, "FAULT %s: no character U+%04X\n", file.c_str(), code), ++faults;
    }
    // A table without a single font line counts as a fault, so pointing the tool at the wrong file
    // does not pass as a success.
    if (fonts == 0) std::fprintf(stderr, "FAULT %s: no loadFont lines\n", tablePath.c_str()), ++faults;
    std::printf("%d font handles, %zu files checked, %d faults\n", fonts, checked.size(), faults);
    return faults == 0 ? 0 : 1;
}

}  // namespace
}  // namespace fontgen

// Exit codes are 0 for success, 1 for a failed run or found faults, and 2 for a wrong command
// line.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        // The size is tested before args[0] is read. Build accepts further names, while the other
        // two commands need an exact count, so sample text with spaces must be quoted as one
        // argument.
        if (args.size() >= 4 && args[0] == "build")
            return fontgen::Build(args[1], args[2], args[3],
                                  std::vector<std::string>(args.begin() + 4, args.end()));
        if (args.size() == 4 && args[0] == "sample") return fontgen::Sample(args[1], args[2], args[3]);
        if (args.size() == 3 && args[0] == "check") return fontgen::Check(args[1], args[2]);
    } catch (const std::exception& error) {  // out of memory or a folder that cannot be made
        std::fprintf(stderr, "fontgen: %s\n", error.what());
        return 1;
    }
    std::fprintf(stderr,
                 "usage: fontgen build <fonts.txt> <face folder> <out folder> [name ...]\n"
                 "       fontgen sample <file.fmf> <out.png> <text>\n"
                 "       fontgen check <fonts.ini> <fonts folder>\n");
    return 2;
}
