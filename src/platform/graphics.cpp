// The window and 2D drawing on SDL's renderer. Everything is drawn into one render-target texture
// of the virtual size; Flip stretches it over the whole window and keeps it for read-back.
#include "platform/graphics.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <span>
#include <thread>
#include <tuple>
#include <utility>

#include "platform/backdrop.h"
#include "platform/files.h"
#include "platform/graphics_internal.h"
#include "platform/image_codec.h"
#include "platform/input.h"
#include "platform/pixel_spans.h"
#include "platform/platform_state.h"
#include "platform/scaled_copy.h"
#include "platform/sdl_context.h"
#include "platform/system.h"
#include "platform/turn_walk.h"

namespace platform {

class Image;

namespace {

// Which pixels of a frame show at all (alpha above 0), one bit each, for the hit tests.
class CoverMask {
public:
    CoverMask() = default;
    explicit CoverMask(const Pixmap& pixels)
        : stride_((size_t(pixels.width) + 7) / 8), bits_(stride_ * size_t(pixels.height)) {
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
                if (alphaOf(pixels.at(x, y)) > 0)
                    bits_[size_t(y) * stride_ + size_t(x) / 8] |= uint8_t(1u << (x & 7));
    }
    bool covered(int x, int y) const { return (bits_[size_t(y) * stride_ + size_t(x) / 8] >> (x & 7)) & 1u; }

private:
    size_t stride_ = 0;
    std::vector<uint8_t> bits_;
};

// Clears every pixel of the mask colour `key` (alpha ignored): the colour goes too, or filtering would
// show a fringe.
void clearMaskColour(Pixmap& pixmap, uint32_t key) {
    for (uint32_t& p : pixmap.pixels)
        if ((p & 0x00FFFFFFu) == key) p = 0;
}

// A number of its own for every image made, never given twice, so that a drawing call's fingerprint tells
// two images apart even when one is made where another was freed.
uint64_t nextImageSerial() {
    static uint64_t next = 0;
    return ++next;
}

// Every image alive, so their pictures can be taken off a renderer before it goes away.
std::vector<Image*>& liveImages() {
    static auto* images = new std::vector<Image*>;  // never freed: images may outlive static teardown
    return *images;
}

// Makes the copies put off so far (see PutOff), everywhere; nothing when there are none.
void settlePutOffCopies();

}  // namespace

// A picture of one or more equal frames. Once a frame is on a texture, its pixels live there only;
// a bit mask per frame stays in memory for hit tests. Each frame has its own texture so that
// filtering never bleeds a neighbouring frame in.
class Image {
public:
    int frameWidth = 0;
    int frameHeight = 0;
    float handleX = 0;
    float handleY = 0;
    bool filtered = true;
    std::vector<CoverMask> masks;
    // A frame's pixels while no texture holds them: before the first renderer, or between two.
    std::vector<Pixmap> pending;
    // A one-frame picture read from a file may keep the file's bytes instead of any pixels and be
    // decoded only when a texture or its hit mask needs it: the many font glyphs never drawn are never
    // decoded at all.
    std::vector<uint8_t> packed;
    bool maskPending = false;         // a packed picture's mask is made when first asked for
    std::optional<uint32_t> maskKey;  // the mask colour cleared when the picture was made
    const uint64_t serial = nextImageSerial();

    Image() : listed_(liveImages().size()) { liveImages().push_back(this); }
    ~Image() {
        settlePutOffCopies();  // copies of this picture still owed are made while it is here
        releaseTextures();
        auto& all = liveImages();  // the last one takes this one's place
        all[listed_] = all.back();
        all[listed_]->listed_ = listed_;
        all.pop_back();
    }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    int frameCount() const { return int(masks.size()); }

    // The frame's hit mask; a packed picture that cannot be decoded covers nothing.
    const CoverMask& mask(int frame) {
        if (maskPending) {
            maskPending = false;
            Pixmap pixels = unpack();
            masks[0] = CoverMask(pixels.empty() ? Pixmap(frameWidth, frameHeight) : pixels);
        }
        return masks[size_t(frame)];
    }

    // A part of a frame that holds visible pixels, and whether each of its pixels is opaque.
    struct Part {
        SDL_Rect rect;
        bool opaque;
    };

    // The columns of one row of a frame from its first visible pixel to past its last: [from, to), empty on
    // a clear row.
    struct RowReach {
        uint16_t from = 0, to = 0;
    };

    // One way round of a frame on a texture: upright, or mirrored left to right, top to bottom or both
    // (made when first drawn so), with the modulation it was last left with (SDL's own starting values).
    struct Face {
        SDL_Texture* texture = nullptr;
        uint8_t red = 255, green = 255, blue = 255, alpha = 255;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        std::vector<Part> parts;
        Part whole{SDL_Rect{0, 0, 0, 0}, false};  // the box round every visible pixel
        bool opaque = false;                      // every pixel of the frame
        std::vector<RowReach> rows;               // of a frame that is not opaque, row by row
        // On the software renderer, the texture's own pixels, for the game's own copies.
        const uint32_t* pixels = nullptr;
        int pitch = 0;  // in pixels
    };

    // The frame's texture on the current renderer, made on first use; null when there is none.
    SDL_Texture* texture(int frame) { return face(frame, SDL_FLIP_NONE) ? slot(frame).faces[0].texture : nullptr; }

    // The frame's texture turned the given way round; null when there is none.
    Face* face(int frame, int flip) {
        detail::SdlContext& c = detail::sdl();
        if (!c.renderer) return nullptr;
        Slot& s = slot(frame);
        Face& upright = s.faces[0];
        if (!upright.texture) {
            Pixmap& pixels = pending[size_t(frame)];
            if (!pixels.empty()) {
                upright = makeFace(c, pixels);
                if (upright.texture) pixels = Pixmap();  // the texture holds them now
            } else if (!packed.empty()) {
                Pixmap unpacked = unpack();
                if (!unpacked.empty()) upright = makeFace(c, unpacked);
            }
            if (!upright.texture) return nullptr;
        }
        Face& turned = s.faces[size_t(flip & 3)];
        if (!turned.texture) {
            Pixmap pixels = this->pixels(frame);
            if (pixels.empty()) return nullptr;
            turned = makeFace(c, mirrored(pixels, flip));
            if (!turned.texture) return nullptr;
        }
        return &turned;
    }

    // The frame's pixels kept in memory for the software renderer's own turned copies, read once from
    // the texture; null when they are lost.
    const Pixmap* turnSource(int frame) {
        Slot& s = slot(frame);
        if (s.turnSource.empty()) {
            s.turnSource = pixels(frame);
            s.turnBounds = bounds(s.turnSource);
        }
        return s.turnSource.empty() ? nullptr : &s.turnSource;
    }
    // Where that copy has visible pixels.
    const SDL_Rect& turnBounds(int frame) { return slot(frame).turnBounds; }

    // Sets what the next copy of a face's texture multiplies and blends by, calling SDL only for what
    // changed since that texture's last copy.
    static void prepare(Face& face, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha, SDL_BlendMode blend) {
        if (face.red != red || face.green != green || face.blue != blue) {
            SDL_SetTextureColorMod(face.texture, red, green, blue);
            face.red = red, face.green = green, face.blue = blue;
        }
        if (face.alpha != alpha) {
            SDL_SetTextureAlphaMod(face.texture, alpha);
            face.alpha = alpha;
        }
        if (face.blend != blend) {
            SDL_SetTextureBlendMode(face.texture, blend);
            face.blend = blend;
        }
    }

    // The frame's pixels, from wherever they are now; empty when they are lost.
    Pixmap pixels(int frame);

    // Copies every texture back into memory before the renderer that holds them is destroyed;
    // false when a frame could not be read and is lost.
    bool keepPixelsOffRenderer(SDL_Texture* scratch) {
        detail::SdlContext& c = detail::sdl();
        if (!c.renderer || generation_ != c.rendererGeneration || !packed.empty()) return true;
        bool all = true;
        for (size_t i = 0; i < textures_.size(); ++i)
            if (textures_[i].faces[0].texture && pending[i].empty()) {
                pending[i] = readBack(int(i), scratch);
                all = all && !pending[i].empty();
            }
        return all;
    }

    void releaseTextures() {
        detail::SdlContext& c = detail::sdl();
        if (c.renderer && generation_ == c.rendererGeneration)
            for (const Slot& slot : textures_)
                for (const Face& face : slot.faces)
                    if (face.texture) SDL_DestroyTexture(face.texture);
        textures_.clear();
        generation_ = 0;
    }

    // On the software renderer, the part on the screen of a frame scaled to one place: made the second
    // time running that the frame is drawn so (a zoomed backdrop that stays put), and then copied as it is.
    struct ScaledCopy {
        SDL_Rect placed{0, 0, 0, 0};  // the scaled frame's box, as the renderer rounds it
        SDL_Rect view{0, 0, 0, 0};
        int flip = 0;
        bool seen = false;  // drawn with this box before
        Pixmap pixels;      // of `shown`, once made
        SDL_Rect shown{0, 0, 0, 0};
        Face face;  // over `pixels`, without a texture
    };
    ScaledCopy& scaledCopy(int frame) { return slot(frame).scaled; }

private:
    struct Slot {
        Face faces[4];  // by SDL_RendererFlip bits
        Pixmap turnSource;
        SDL_Rect turnBounds{0, 0, 0, 0};
        ScaledCopy scaled;
    };

    static SDL_Rect bounds(const Pixmap& pixels) {
        int left = pixels.width, right = -1, top = pixels.height, bottom = -1;
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
                if (alphaOf(pixels.at(x, y)) != 0) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        if (right < 0) return SDL_Rect{0, 0, 0, 0};
        return SDL_Rect{left, top, right - left + 1, bottom - top + 1};
    }

    // The frame's slot on the current renderer; every slot is new after a change of renderer (the old
    // textures died with theirs).
    Slot& slot(int frame) {
        detail::SdlContext& c = detail::sdl();
        if (generation_ != c.rendererGeneration) {
            textures_.assign(masks.size(), Slot{});
            generation_ = c.rendererGeneration;
        }
        return textures_[size_t(frame)];
    }

    static Pixmap mirrored(Pixmap pixels, int flip) {
        if (flip & SDL_FLIP_HORIZONTAL)
            for (int y = 0; y < pixels.height; ++y) {
                auto row = pixels.pixels.begin() + long(y) * pixels.width;
                std::reverse(row, row + pixels.width);
            }
        if (flip & SDL_FLIP_VERTICAL)
            for (int y = 0; y < pixels.height / 2; ++y)
                std::swap_ranges(pixels.pixels.begin() + long(y) * pixels.width,
                                 pixels.pixels.begin() + long(y + 1) * pixels.width,
                                 pixels.pixels.begin() + long(pixels.height - 1 - y) * pixels.width);
        return pixels;
    }

    // A small frame is copied by bands of rows that hold visible pixels, each cut to its own columns; a
    // clear gap of this many rows or more between two parts makes them separate bands.
    static constexpr int kBandGap = 32;
    // A large frame (a backdrop layer, say) is measured in square cells: clear ones are skipped, and
    // runs of opaque ones are copied without blending.
    static constexpr int kCell = 32;
    static constexpr int kCellsFrom = 256 * 256;

    // Reads the rows' reach, which a frame small enough for bands always has.
    static void measureBands(Face& face, const Pixmap& pixels) {
        SDL_Rect band{0, 0, 0, 0};
        int left = pixels.width, right = -1, clearRows = 0;
        auto close = [&] {
            if (right < 0) return;
            band.x = left;
            band.w = right - left + 1;
            face.parts.push_back(Part{band, face.opaque});
            left = pixels.width;
            right = -1;
        };
        for (int y = 0; y < pixels.height; ++y) {
            const RowReach reach = face.rows[size_t(y)];
            const int rowLeft = reach.from, rowRight = reach.to - 1;
            if (reach.from == reach.to) {
                if (++clearRows == kBandGap) close();
                continue;
            }
            if (right < 0) band.y = y;
            clearRows = 0;
            left = std::min(left, rowLeft);
            right = std::max(right, rowRight);
            band.h = y - band.y + 1;
        }
        close();
    }

    // Runs of like cells along each row of cells, a run joined to the one above it when both span the
    // same columns.
    static void measureCells(Face& face, const Pixmap& pixels) {
        enum Cover : uint8_t { kClear, kOpaque, kMixed };
        const int columns = (pixels.width + kCell - 1) / kCell, rows = (pixels.height + kCell - 1) / kCell;
        std::vector<Cover> cells(size_t(columns) * size_t(rows), kClear);
        std::vector<uint8_t> seen(size_t(columns) * size_t(rows), 0);  // bit 0: a visible pixel, 1: a clear one
        for (int y = 0; y < pixels.height; ++y) {
            const uint32_t* row = pixels.pixels.data() + size_t(y) * size_t(pixels.width);
            uint8_t* seenRow = seen.data() + size_t(y / kCell) * size_t(columns);
            for (int x = 0; x < pixels.width; ++x) {
                const uint8_t a = alphaOf(row[x]);
                seenRow[x / kCell] |= a == 255 ? 1 : a == 0 ? 2 : 3;
            }
        }
        for (size_t i = 0; i < cells.size(); ++i)
            cells[i] = seen[i] == 1 ? kOpaque : seen[i] == 2 ? kClear : kMixed;
        std::vector<size_t> open;  // parts that reach down to the row of cells above
        for (int row = 0; row < rows; ++row) {
            std::vector<size_t> reaching;
            const int top = row * kCell, height = std::min(kCell, pixels.height - top);
            for (int column = 0; column < columns;) {
                const Cover cover = cells[size_t(row) * size_t(columns) + size_t(column)];
                int end = column + 1;
                while (end < columns && cells[size_t(row) * size_t(columns) + size_t(end)] == cover) ++end;
                if (cover != kClear) {
                    const int left = column * kCell, width = std::min(end * kCell, pixels.width) - left;
                    const bool opaque = cover == kOpaque;
                    auto above = std::find_if(open.begin(), open.end(), [&](size_t at) {
                        const Part& part = face.parts[at];
                        return part.rect.x == left && part.rect.w == width && part.opaque == opaque;
                    });
                    if (above != open.end()) {
                        face.parts[*above].rect.h += height;
                        reaching.push_back(*above);
                    } else {
                        face.parts.push_back(Part{SDL_Rect{left, top, width, height}, opaque});
                        reaching.push_back(face.parts.size() - 1);
                    }
                }
                column = end;
            }
            open = std::move(reaching);
        }
        // The opaque parts first, so that a copy switches its blending once.
        std::stable_partition(face.parts.begin(), face.parts.end(), [](const Part& part) { return part.opaque; });
    }

    static void measure(Face& face, const Pixmap& pixels) {
        face.opaque =
            std::all_of(pixels.pixels.begin(), pixels.pixels.end(), [](uint32_t p) { return alphaOf(p) == 255; });
        face.parts.clear();
        face.whole = Part{bounds(pixels), face.opaque};
        face.rows.clear();
        if (!face.opaque && pixels.width <= 0xFFFF) {
            face.rows.resize(size_t(pixels.height));
            for (int y = 0; y < pixels.height; ++y) {
                const uint32_t* row = pixels.pixels.data() + size_t(y) * size_t(pixels.width);
                int from = 0, to = pixels.width;
                while (from < to && alphaOf(row[from]) == 0) ++from;
                while (to > from && alphaOf(row[to - 1]) == 0) --to;
                face.rows[size_t(y)] = RowReach{uint16_t(from), uint16_t(to)};
            }
        }
        if (face.opaque)
            face.parts.push_back(Part{SDL_Rect{0, 0, pixels.width, pixels.height}, true});
        else if (pixels.width * pixels.height >= kCellsFrom)
            measureCells(face, pixels);
        else
            measureBands(face, pixels);
    }

    Face makeFace(detail::SdlContext& c, const Pixmap& pixels) {
        Face face;
        measure(face, pixels);
        face.texture = makeTexture(c, pixels, face.opaque);
        // The software renderer's texture is a picture in memory, and locking it hands out its own pixels.
        void* locked = nullptr;
        int pitch = 0;
        if (face.texture && c.screen && SDL_LockTexture(face.texture, nullptr, &locked, &pitch) == 0) {
            face.pixels = static_cast<const uint32_t*>(locked);
            face.pitch = pitch / 4;
            SDL_UnlockTexture(face.texture);
        }
        return face;
    }

    // The packed file decoded; a file that does not decode is reported once and let go, and the picture
    // then shows nothing.
    Pixmap unpack() {
        Pixmap pixels;
        if (packed.empty()) return pixels;
        const bool decoded = codec::decodePng(packed.data(), packed.size(), pixels);
        if (!decoded || pixels.width != frameWidth || pixels.height != frameHeight) {
            LogLine("Could not decode a picture inside a file: " +
                    (decoded ? std::string("its size is not the one its header gives") : codec::lastError()));
            packed.clear();
            packed.shrink_to_fit();
            maskPending = false;
            return {};
        }
        if (maskKey) clearMaskColour(pixels, *maskKey);
        return pixels;
    }

    // An opaque picture takes the virtual screen's own format, so that its plain copies are plain
    // memory copies; its alpha is 255 throughout either way.
    SDL_Texture* makeTexture(detail::SdlContext& c, const Pixmap& pixels, bool opaque) {
        Uint32 format = SDL_PIXELFORMAT_ARGB8888;
        if (opaque && c.screen)
            format = c.screen->format->format;
        else if (opaque && c.target)
            SDL_QueryTexture(c.target, &format, nullptr, nullptr, nullptr);
        const bool likeArgb =
            SDL_PIXELTYPE(format) == SDL_PIXELTYPE_PACKED32 && SDL_PIXELLAYOUT(format) == SDL_PACKEDLAYOUT_8888 &&
            (SDL_PIXELORDER(format) == SDL_PACKEDORDER_XRGB || SDL_PIXELORDER(format) == SDL_PACKEDORDER_ARGB);
        if (!likeArgb) format = SDL_PIXELFORMAT_ARGB8888;
        SDL_Texture* t = SDL_CreateTexture(c.renderer, format,
                                           c.screen ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                           pixels.width, pixels.height);
        if (!t) return nullptr;
        SDL_UpdateTexture(t, nullptr, pixels.pixels.data(), pixels.width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        return t;
    }

    // The frame's texture copied unblended into `scratch` (a target at least the frame's size, or
    // null for one made here) and read from there.
    Pixmap readBack(int frame, SDL_Texture* scratch);

    std::vector<Slot> textures_;
    uint64_t generation_ = 0;
    size_t listed_;  // where this image stands in liveImages()
};

namespace {

using detail::DrawState;
using detail::GraphicsState;

GraphicsState& state() {
    return detail::platformState().graphics;
}

DrawState& ds() {
    return state().draw;
}

SDL_BlendMode sdlBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Solid:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Light:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Shade:
            return SDL_BLENDMODE_MOD;
        case BlendMode::Mask:
        case BlendMode::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

uint8_t alphaByte() {
    // std::lround's rounding, half away from zero (exact in double), without a call into the maths library.
    const double v = double(ds().alpha * 255.0f);
    return uint8_t(v >= 0 ? long(v + 0.5) : -long(-v + 0.5));
}

uint8_t clampByte(int v) {
    return uint8_t(std::clamp(v, 0, 255));
}

// --- copies put off until the frame is shown -------------------------------------------------------------
// On the software renderer the game's own copies are not made as they are called but kept in order, and made
// when the frame is shown: then only inside the blocks whose calls (see SoftwarePresenter) differ from those
// of the picture the screen holds already, so that a frame costs what changed in it. A copy cut to those
// blocks makes there the very pixels it makes uncut (a scaled one is placed and stretched as a whole, and
// only its pixels in those blocks made). A line, which SDL draws whole, is made whole, and every block it
// reaches is drawn again. Anything else that draws on the screen or reads
// it (SDL's own drawing, a grab, a texture read back) first has the copies kept so far made everywhere, and
// the rest of that frame is then made everywhere too.

struct PutOff {
    enum class Kind : uint8_t { Rows, Fill, Rect, Turned, Stretched, Line };
    Kind kind = Kind::Rows;
    SDL_Rect reach{0, 0, 0, 0};  // every pixel it may change, on the screen
    // Rows: `reach` copied from `source`, its rows `pitch` pixels apart, as copySoftware copies. When the
    // source is a frame's, `rows` holds the reach of the frame's row at the top of `reach` and those below
    // it, and `column` is the frame's column at the left of `reach`.
    const uint32_t* source = nullptr;
    int pitch = 0;
    const Image::RowReach* rows = nullptr;
    int column = 0;
    bool opaque = false;
    detail::Modulation by;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    // Fill: `reach` filled with this pixel.
    uint32_t pixel = 0;
    // Rect: `reach` blended under `blend` with the colour and alpha in `by` (see rectRows).
    // Turned: which picture and how, `reach` being what of it shows in its viewport. Stretched: which
    // picture, how, in which viewport. Line: from (dst.x, dst.y) to (dst.w, dst.h)
    // in the colour and alpha of `by`, under `blend`, in `view`, drawn by SDL.
    Image* image = nullptr;
    const Image::Face* face = nullptr;
    int frame = 0, flip = 0;
    SDL_Rect part{0, 0, 0, 0};
    SDL_FRect dst{0, 0, 0, 0};
    float rotation = 0;
    SDL_FPoint centre{0, 0};
    SDL_Rect view{0, 0, 0, 0};
};

struct PutOffCopies {
    std::vector<PutOff> kept;
    // The screen was drawn on since it last held a whole frame: the rest of this frame is made everywhere.
    bool madeEverywhere = false;
    bool lastShownOnlyChanged = false;  // the last frame shown was made only where it changed
    bool making = false;
    int held = 0;  // while above 0 copies are made at once (see MadeAtOnce)
    std::vector<uint8_t> changed;
    std::vector<SDL_Rect> clips;
};

PutOffCopies& putOff() {
    static auto* copies = new PutOffCopies;  // never freed: images may go after static destructors run
    return *copies;
}

// Whether the game's own copies are put off now.
bool puttingOff() {
    const PutOffCopies& p = putOff();
    return detail::sdl().screen && state().putOffCopies && p.held == 0 && !p.making;
}

// While one lives, copies are made as they are called.
struct MadeAtOnce {
    MadeAtOnce() { ++putOff().held; }
    ~MadeAtOnce() { --putOff().held; }
    MadeAtOnce(const MadeAtOnce&) = delete;
    MadeAtOnce& operator=(const MadeAtOnce&) = delete;
};

void keepPutOff(const PutOff& copy) {
    putOff().kept.push_back(copy);
}

// While the backdrop's still layers are drawn again over what moves in them, only inside this part of
// the screen (see EndBackdrop); null the rest of the time.
const SDL_Rect* stillLayerClip = nullptr;

// The part two rectangles share, as SDL_IntersectRect gives it (with a width and height of 0 when either is
// empty), without a call into the library: drawing asks this several times for every copy, so it is
// made in place.
[[gnu::always_inline]] inline bool intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0) {
        out.w = 0, out.h = 0;
        return false;
    }
    const int left = std::max(a.x, b.x), right = std::min(a.x + a.w, b.x + b.w);
    const int top = std::max(a.y, b.y), bottom = std::min(a.y + a.h, b.y + b.h);
    out = SDL_Rect{left, top, right - left, bottom - top};
    return out.w > 0 && out.h > 0;
}

// The viewport cut to the virtual screen; false when nothing of it is left.
bool visibleViewport(SDL_Rect& out) {
    const GraphicsState& s = state();
    SDL_Rect screen{0, 0, s.virtualWidth, s.virtualHeight};
    if (stillLayerClip && !intersect(*stillLayerClip, screen, screen)) return false;
    if (!s.draw.customViewport) {
        out = screen;
        return true;
    }
    SDL_Rect view{s.draw.viewX, s.draw.viewY, s.draw.viewWidth, s.draw.viewHeight};
    if (view.w <= 0 || view.h <= 0) return false;
    return intersect(view, screen, out);
}

// Whether there is a virtual screen to draw on.
bool haveScreen() {
    const detail::SdlContext& c = detail::sdl();
    return c.renderer && (c.target || c.screen);
}

void applyClip() {
    detail::SdlContext& c = detail::sdl();
    if (!haveScreen()) return;
    SDL_Rect clip;
    if (visibleViewport(clip)) SDL_RenderSetClipRect(c.renderer, &clip);
}

// Carries out a clear that Cls left for later (see Cls).
void clearNow() {
    detail::SdlContext& c = detail::sdl();
    if (!c.clearPending) return;
    c.clearPending = false;
    if (!haveScreen()) return;
    if (puttingOff()) {  // the fill SDL's clear makes of the screen
        PutOff fill;
        fill.kind = PutOff::Kind::Fill;
        fill.reach = SDL_Rect{0, 0, c.screen->w, c.screen->h};
        fill.pixel = SDL_MapRGBA(c.screen->format, c.clearColour.r, c.clearColour.g, c.clearColour.b, 255);
        keepPutOff(fill);
        return;
    }
    SDL_RenderSetClipRect(c.renderer, nullptr);  // a clear covers the whole screen whatever the viewport
    SDL_SetRenderDrawBlendMode(c.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(c.renderer, c.clearColour.r, c.clearColour.g, c.clearColour.b, 255);
    SDL_RenderClear(c.renderer);
    applyClip();
}

// Whether a drawing call would show at all, and in which viewport (see visibleViewport).
bool drawable(SDL_Rect& view) {
    return haveScreen() && ds().framesDrawn && visibleViewport(view);
}
bool drawable() {
    SDL_Rect view;
    return drawable(view);
}

// The renderer ready for a drawing call that shows, with any clear still owed done unless `coversScreen`
// says the call paints over every pixel anyway.
SDL_Renderer* readyRenderer(bool coversScreen) {
    detail::SdlContext& c = detail::sdl();
    if (coversScreen)
        c.clearPending = false;
    else
        clearNow();
    return c.renderer;
}

// The same for any drawing call; null when nothing would show.
SDL_Renderer* drawingRenderer(bool coversScreen = false) {
    return drawable() ? readyRenderer(coversScreen) : nullptr;
}

// Whether an unblended copy to this rectangle writes every pixel of the virtual screen (the renderer's
// rounding of a fraction is not relied on) while no viewport cuts it (one over the whole screen does not).
bool coversScreen(const SDL_FRect& to) {
    const GraphicsState& s = state();
    const float width = float(s.virtualWidth), height = float(s.virtualHeight);
    auto before = [](float edge) { return edge == 0 || edge <= -1; };
    auto beyond = [](float edge, float limit) { return edge == limit || edge >= limit + 1; };
    SDL_Rect view;
    return visibleViewport(view) && view.x == 0 && view.y == 0 && view.w == s.virtualWidth &&
           view.h == s.virtualHeight && before(to.x) && before(to.y) && beyond(to.x + to.w, width) &&
           beyond(to.y + to.h, height);
}

bool finite(float v) {
    return std::isfinite(v);
}

// A fingerprint of a drawing call for the presenter's blocks (see SoftwarePresenter): everything that
// call's pixels depend on.
struct CallPrint {
    uint64_t value = 0xCBF29CE484222325ull;
    CallPrint& add(uint64_t v) {
        value = (value ^ v) * 0x100000001B3ull;
        value ^= value >> 29;
        return *this;
    }
    CallPrint& add(float v) { return add(uint64_t(std::bit_cast<uint32_t>(v))); }
    CallPrint& add(int v) { return add(uint64_t(uint32_t(v))); }
    CallPrint& add(int a, int b) { return add(uint64_t(uint32_t(a)) << 32 | uint32_t(b)); }  // two at once
};

enum class PrintKind : int { Clear, Picture, Rect, Line };

// A call's print begun with its kind and the drawing state every call is drawn with: colour, alpha,
// blend and the viewport `view` (visibleViewport's).
CallPrint drawingPrint(PrintKind kind, const SDL_Rect& view) {
    const DrawState& d = ds();
    CallPrint print;
    print.add(uint64_t(kind) | uint64_t(clampByte(d.red)) << 8 | uint64_t(clampByte(d.green)) << 16 |
              uint64_t(clampByte(d.blue)) << 24 | uint64_t(alphaByte()) << 32 | uint64_t(d.blend) << 40);
    print.add(view.x, view.y).add(view.w, view.h);
    return print;
}
CallPrint drawingPrint(PrintKind kind) {
    SDL_Rect view{0, 0, 0, 0};
    visibleViewport(view);
    return drawingPrint(kind, view);
}

// The whole number at or below (floorOf) or at or above (ceilOf) a value an int holds, without a call into
// the maths library.
int floorOf(float v) {
    const int whole = int(v);
    return whole - (float(whole) > v);
}
int ceilOf(float v) {
    const int whole = int(v);
    return whole + (float(whole) < v);
}

// The box round these points with two pixels to spare for the renderer's rounding, cut to the viewport:
// all that a call drawn within them can change. False when that is nothing.
bool reachBox(std::span<const SDL_FPoint> corners, SDL_Rect& out) {
    if (corners.empty()) return false;
    constexpr float kFar = 1e7f;  // further out than any screen, and still an int
    float left = kFar, right = -kFar, top = kFar, bottom = -kFar;
    for (const SDL_FPoint& p : corners) {
        left = std::min(left, p.x), right = std::max(right, p.x);
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
    left = std::clamp(left, -kFar, kFar), right = std::clamp(right, -kFar, kFar);
    top = std::clamp(top, -kFar, kFar), bottom = std::clamp(bottom, -kFar, kFar);
    SDL_Rect box{floorOf(left) - 2, floorOf(top) - 2, 0, 0};
    box.w = ceilOf(right) + 2 - box.x;
    box.h = ceilOf(bottom) + 2 - box.y;
    SDL_Rect view;
    return visibleViewport(view) && intersect(box, view, out);
}

// Tells the presenter that a call may have changed pixels within these points (see reachBox). Only on
// the software renderer.
void noteDrawn(std::span<const SDL_FPoint> corners, const CallPrint& print) {
    detail::SdlContext& c = detail::sdl();
    SDL_Rect shown;
    if (c.screen && reachBox(corners, shown)) c.presenter.drawn(shown.x, shown.y, shown.w, shown.h, print.value);
}
void noteDrawn(std::initializer_list<SDL_FPoint> corners, const CallPrint& print) {
    noteDrawn(std::span<const SDL_FPoint>(corners.begin(), corners.size()), print);
}
// Tells the presenter that a call changed pixels only within `box` (cut to the viewport): for the game's
// own copies, which know to the pixel what they reach. A box that holds only what a picture shows leaves
// out the blocks under its clear corners, and a print of where the copy really lands leaves alone the
// blocks of a picture that moved by less than a pixel.
void noteShown(const SDL_Rect& box, const CallPrint& print, const SDL_Rect& view) {
    detail::SdlContext& c = detail::sdl();
    SDL_Rect shown;
    if (c.screen && intersect(box, view, shown)) c.presenter.drawn(shown.x, shown.y, shown.w, shown.h, print.value);
}

// Where a frame drawn with its handle on (x, y) at a scale lands: its box, unturned, and the point it
// turns about, from the box's corner. Mirroring flips the picture about its handle, so the handle is then
// measured from the other edge.
struct Placement {
    SDL_FRect dst;
    SDL_FPoint centre;
    float hx, hy;
};
Placement placeFrame(const Image& image, float x, float y, float sx, float sy) {
    const float ax = std::fabs(sx), ay = std::fabs(sy);
    const float hx = sx < 0 ? float(image.frameWidth) - image.handleX : image.handleX;
    const float hy = sy < 0 ? float(image.frameHeight) - image.handleY : image.handleY;
    const SDL_FPoint centre{hx * ax, hy * ay};
    return Placement{
        SDL_FRect{x - centre.x, y - centre.y, float(image.frameWidth) * ax, float(image.frameHeight) * ay}, centre,
        hx, hy};
}

// The corners of a placed frame turned about its pivot.
std::array<SDL_FPoint, 4> turnedCorners(const Placement& at, float rotation) {
    const SDL_FRect& dst = at.dst;
    if (rotation == 0)
        return {SDL_FPoint{dst.x, dst.y}, SDL_FPoint{dst.x + dst.w, dst.y}, SDL_FPoint{dst.x, dst.y + dst.h},
                SDL_FPoint{dst.x + dst.w, dst.y + dst.h}};
    const double radians = double(rotation) * M_PI / 180.0;
    const float cosine = float(std::cos(radians)), sine = float(std::sin(radians));
    const float pivotX = dst.x + at.centre.x, pivotY = dst.y + at.centre.y;
    const auto turned = [&](float across, float down) {
        const float cx = across - at.centre.x, cy = down - at.centre.y;
        return SDL_FPoint{pivotX + cx * cosine - cy * sine, pivotY + cx * sine + cy * cosine};
    };
    return {turned(0, 0), turned(dst.w, 0), turned(0, dst.h), turned(dst.w, dst.h)};
}

// Tells the presenter of an unturned, unscaled copy the game makes of a face with its corner on the whole
// pixel (left, top): what it changes is the face's visible box there, and nothing but where it lands
// tells two such copies apart.
void noteOwnCopy(const Image& image, int frame, int flip, const Image::Face& face, int left, int top,
                 const SDL_Rect& view) {
    const SDL_Rect& shows = face.whole.rect;
    noteShown(SDL_Rect{left + shows.x, top + shows.y, shows.w, shows.h},
              drawingPrint(PrintKind::Picture, view).add(image.serial).add(frame, flip).add(left, top), view);
}

// A picture's print: the frame of which image, where, how scaled and turned, about which handle.
CallPrint picturePrint(const Image& image, int frame, float x, float y, float sx, float sy, float rotation,
                       const Placement& at) {
    CallPrint print = drawingPrint(PrintKind::Picture);
    print.add(image.serial).add(frame).add(x).add(y).add(sx).add(sy).add(rotation).add(at.hx).add(at.hy);
    return print;
}

// A turned copy on a renderer other than the software one, which turns as the picture asks.
void drawTurned(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& dst, float rotation,
                const SDL_FPoint& centre, SDL_RendererFlip flip) {
    SDL_RenderCopyExF(renderer, texture, nullptr, &dst, rotation, &centre, flip);
}

// A turned copy on the software renderer. SDL's own turn scales the picture into one new surface, turns
// that into another and blends the result; here each screen pixel of the turned picture's box (cut to
// the viewport) takes its nearest pixel of the picture, row by row, and the row is blended straight onto
// the screen. Only for blends under which a clear pixel leaves the screen alone (the box's corners are
// clear; see turnsInSoftware). Drawn only in `shown`, the box turnedReach gives cut to the viewport, and
// only inside `clips` when given.
bool turnsInSoftware(Image& image, int frame, SDL_BlendMode blend) {
    return (blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_ADD) && image.turnSource(frame) &&
           detail::sdl().screen;
}

// A frame turned as drawTurnedSoftware turns it (its picture in memory: see turnsInSoftware).
detail::TurnedCopy turnedCopy(Image& image, int frame, const SDL_FRect& dst, float rotation,
                              const SDL_FPoint& centre, int flip) {
    const Pixmap* source = image.turnSource(frame);
    const SDL_Rect& seen = image.turnBounds(frame);
    detail::TurnedCopy copy;
    copy.width = source->width, copy.height = source->height;
    copy.seenX = seen.x, copy.seenY = seen.y, copy.seenW = seen.w, copy.seenH = seen.h;
    copy.x = dst.x, copy.y = dst.y, copy.w = dst.w, copy.h = dst.h;
    copy.degrees = rotation, copy.centreX = centre.x, copy.centreY = centre.y;
    copy.mirrorAcross = (flip & SDL_FLIP_HORIZONTAL) != 0, copy.mirrorDown = (flip & SDL_FLIP_VERTICAL) != 0;
    return copy;
}

// The screen pixels that copy's visible pixels reach, not cut to the viewport.
SDL_Rect turnedReach(const detail::TurnedCopy& copy) {
    const detail::ScreenBox box = detail::turnedBox(copy);
    return SDL_Rect{box.x, box.y, box.w, box.h};
}

void drawTurnedSoftware(Image& image, int frame, const SDL_FRect& dst, float rotation, const SDL_FPoint& centre,
                        int flip, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha, SDL_BlendMode blend,
                        const SDL_Rect& shown, const std::vector<SDL_Rect>* clips) {
    const Pixmap* source = image.turnSource(frame);
    const detail::TurnedCopy copy = turnedCopy(image, frame, dst, rotation, centre, flip);

    detail::SdlContext& c = detail::sdl();
    SDL_RenderFlush(c.renderer);  // what SDL still owes the screen goes first
    const size_t room = detail::TurnWalk::room(shown.w);
    if (c.turnRow.size() < room) c.turnRow.resize(room);
    auto* const screenPixels = static_cast<uint8_t*>(c.screen->pixels);
    const detail::TurnWalk walk = detail::TurnWalk::of(copy, shown.x, shown.y);
    // The tint and the alpha are worked into each pixel as it is blended, so that the blend is an
    // unmodulated one.
    const detail::Modulation by{red, green, blue, alpha};
    const bool tinted = !by.none();
    walk.fill(source->pixels.data(), shown.w, shown.h, c.turnRow.data(),
              [&](int y, int first, int last, uint32_t* pixels) {
                  const int screenY = shown.y + y;
                  uint32_t* const line =
                      reinterpret_cast<uint32_t*>(screenPixels + size_t(screenY) * size_t(c.screen->pitch)) +
                      shown.x;
                  // The row's pixels [from, to), counted from the box's left edge.
                  const auto blendPart = [&](int from, int to) {
                      if (to <= from) return;
                      uint32_t* const out = line + from;
                      const uint32_t* const in = pixels + (from - first);
                      if (blend == SDL_BLENDMODE_ADD)
                          tinted ? detail::addSpanTinted(out, in, to - from, by) : detail::addSpan(out, in, to - from);
                      else
                          tinted ? detail::blendSpanTinted(out, in, to - from, by) : detail::blendSpan(out, in, to - from);
                  };
                  if (!clips) return blendPart(first, last);
                  for (const SDL_Rect& clip : *clips)
                      if (screenY >= clip.y && screenY < clip.y + clip.h)
                          blendPart(std::max(first, clip.x - shown.x), std::min(last, clip.x + clip.w - shown.x));
              });
}

// An unscaled copy of part of a face on the software renderer, written straight into the screen's pixels
// with SDL's own sums: put where SDL would put it (each edge cut towards zero) and cut to the viewport.
void copyRows(const PutOff& copy, const SDL_Rect& within) {
    SDL_Rect shown;
    if (!intersect(copy.reach, within, shown)) return;
    detail::SdlContext& c = detail::sdl();
    const uint32_t* source =
        copy.source + size_t(shown.y - copy.reach.y) * size_t(copy.pitch) + size_t(shown.x - copy.reach.x);
    auto* screenRow = static_cast<uint8_t*>(c.screen->pixels) + size_t(shown.y) * size_t(c.screen->pitch);
    const detail::Modulation by = copy.by;
    const bool tinted = by.red != 255 || by.green != 255 || by.blue != 255;
    for (int y = 0; y < shown.h; ++y, source += copy.pitch, screenRow += c.screen->pitch) {
        uint32_t* out = reinterpret_cast<uint32_t*>(screenRow) + shown.x;
        if (copy.blend == SDL_BLENDMODE_NONE && !tinted)
            std::copy_n(source, shown.w, out);
        else if (copy.blend == SDL_BLENDMODE_NONE)  // the tint only, every pixel covering what was there
            detail::blendSpanModulated(out, source, shown.w, detail::Modulation{by.red, by.green, by.blue, 255},
                                       true);
        else if (copy.opaque && !tinted)
            detail::blendSpanEvenly(out, source, shown.w, by.alpha);
        else if (by.none() && copy.rows) {
            // A clear pixel leaves the screen as it is, so each row is blended from its first visible pixel
            // to its last only.
            const Image::RowReach reach = copy.rows[shown.y - copy.reach.y + y];
            const int left = copy.column + shown.x - copy.reach.x;  // the frame's column at `out`
            const int from = std::max(int(reach.from) - left, 0), to = std::min(int(reach.to) - left, shown.w);
            if (from < to) detail::blendSpan(out + from, source + from, to - from);
        } else if (by.none())
            detail::blendSpan(out, source, shown.w);
        else
            detail::blendSpanModulated(out, source, shown.w, by, copy.opaque);
    }
}

void fillRows(const PutOff& fill, const SDL_Rect& within) {
    SDL_Rect shown;
    if (!intersect(fill.reach, within, shown)) return;
    detail::SdlContext& c = detail::sdl();
    for (int y = shown.y; y < shown.y + shown.h; ++y)
        std::fill_n(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(c.screen->pixels) +
                                                size_t(y) * size_t(c.screen->pitch)) +
                        shown.x,
                    shown.w, fill.pixel);
}

// A rectangle blended under `rect.blend` as SDL's software renderer blends one (SDL_BlendFillRect): under
// blending and adding the colour is first multiplied by its alpha; each sum divides by 255 and rounds down.
// A screen without alpha has 0 in that byte; one with alpha keeps its own except under blending.
void rectRows(const PutOff& rect, const SDL_Rect& within) {
    SDL_Rect shown;
    if (!intersect(rect.reach, within, shown)) return;
    detail::SdlContext& c = detail::sdl();
    const auto mul = [](unsigned a, unsigned b) { return a * b / 255; };
    const unsigned a = rect.by.alpha, inva = 255 - a;
    const bool premultiplied = rect.blend == SDL_BLENDMODE_BLEND || rect.blend == SDL_BLENDMODE_ADD;
    const unsigned r = premultiplied ? mul(rect.by.red, a) : rect.by.red,
                   g = premultiplied ? mul(rect.by.green, a) : rect.by.green,
                   b = premultiplied ? mul(rect.by.blue, a) : rect.by.blue;
    const uint32_t alphaMask = c.screen->format->Amask ? 0xFF000000u : 0;
    const auto each = [&](auto sum) {
        for (int y = shown.y; y < shown.y + shown.h; ++y) {
            uint32_t* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(c.screen->pixels) +
                                                        size_t(y) * size_t(c.screen->pitch)) +
                            shown.x;
            for (int x = 0; x < shown.w; ++x) {
                const uint32_t p = out[x];
                out[x] = sum(p >> 24, p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF) & (alphaMask | 0xFFFFFFu);
            }
        }
    };
    const auto pixel = [](unsigned sa, unsigned sr, unsigned sg, unsigned sb) {
        return uint32_t(sa << 24 | sr << 16 | sg << 8 | sb);
    };
    switch (rect.blend) {
        case SDL_BLENDMODE_BLEND:
            return each([&](unsigned da, unsigned dr, unsigned dg, unsigned db) {
                return pixel(mul(inva, da) + a, mul(inva, dr) + r, mul(inva, dg) + g, mul(inva, db) + b);
            });
        case SDL_BLENDMODE_ADD:
            return each([&](unsigned da, unsigned dr, unsigned dg, unsigned db) {
                return pixel(da, std::min(dr + r, 255u), std::min(dg + g, 255u), std::min(db + b, 255u));
            });
        case SDL_BLENDMODE_MOD:
            return each([&](unsigned da, unsigned dr, unsigned dg, unsigned db) {
                return pixel(da, mul(dr, r), mul(dg, g), mul(db, b));
            });
        default:  // unblended
            return fillRows(rect, within);
    }
}

// Copies `area` of the screen from `source` (rows `pitch` pixels apart), or keeps that copy for later.
void copyToScreen(const uint32_t* source, int pitch, const SDL_Rect& area, bool opaque, detail::Modulation by,
                  SDL_BlendMode blend, const Image::RowReach* rows = nullptr, int column = 0) {
    PutOff copy;
    copy.reach = area, copy.source = source, copy.pitch = pitch, copy.opaque = opaque, copy.by = by;
    copy.blend = blend, copy.rows = rows, copy.column = column;
    if (puttingOff())
        keepPutOff(copy);
    else
        copyRows(copy, area);
}

// The part `from` of a face copied unscaled with its corner on the whole pixel (x, y), cut to `view`.
void copyAt(const Image::Face& face, const SDL_Rect& from, int x, int y, detail::Modulation by, SDL_BlendMode blend,
            const SDL_Rect& view) {
    const SDL_Rect placed{x, y, from.w, from.h};
    SDL_Rect shown;
    if (!intersect(placed, view, shown)) return;
    const int row = from.y + shown.y - placed.y, column = from.x + shown.x - placed.x;
    const uint32_t* source = face.pixels + size_t(row) * size_t(face.pitch) + size_t(column);
    const bool rowsKnown = !face.rows.empty() && face.rows.size() >= size_t(row + shown.h);
    copyToScreen(source, face.pitch, shown, face.opaque, by, blend, rowsKnown ? &face.rows[size_t(row)] : nullptr,
                 column);
}

void copySoftware(const Image::Face& face, const SDL_Rect& from, const SDL_FRect& to, detail::Modulation by,
                  SDL_BlendMode blend) {
    SDL_Rect view;
    if (!visibleViewport(view)) return;
    // Whole pixels by rounding down on both sides of 0: two copies laid edge to edge (a repeating layer)
    // neither overlap nor part at the screen's edge.
    copyAt(face, from, int(std::floor(to.x)), int(std::floor(to.y)), by, blend, view);
}

// Bigger than this on the screen, a scaled copy that stays put is kept ready scaled (see ScaledCopy).
constexpr int kScaledCopyFrom = 128 * 128;

// A frame scaled into `placed` on the software renderer, from its copy kept ready scaled when it was
// drawn there the time before too; false when it is to be drawn the general way.
bool drawScaledSoftware(Image& image, int frame, const Image::Face& face, int flip, const SDL_Rect& placed,
                        detail::Modulation by, SDL_BlendMode blend) {
    if (!face.pixels || !image.filtered || (blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_NONE))
        return false;
    SDL_Rect view, shown;
    if (!visibleViewport(view) || !intersect(placed, view, shown) ||
        shown.w * shown.h < kScaledCopyFrom)
        return false;
    Image::ScaledCopy& copy = image.scaledCopy(frame);
    auto same = [](const SDL_Rect& a, const SDL_Rect& b) { return SDL_RectEquals(&a, &b) == SDL_TRUE; };
    if (!copy.seen || copy.flip != flip || !same(copy.placed, placed) || !same(copy.view, view)) {
        if (!copy.pixels.empty()) settlePutOffCopies();  // copies of it still owed
        copy = Image::ScaledCopy{};
        copy.placed = placed, copy.view = view, copy.flip = flip, copy.seen = true;
        return false;
    }
    if (copy.pixels.empty()) {
        using Presenter = detail::SoftwarePresenter;
        const auto across = Presenter::taps(image.frameWidth, placed.w);
        const auto down = Presenter::taps(image.frameHeight, placed.h);
        copy.shown = shown;
        copy.pixels = Pixmap(shown.w, shown.h);
        const int from = shown.x - placed.x;
        for (int y = 0; y < shown.h; ++y)
            Presenter::scaleRow(face.pixels, face.pitch, across, down[size_t(shown.y - placed.y + y)], from,
                                from + shown.w, &copy.pixels.at(0, y) - from);
        copy.face.pixels = copy.pixels.pixels.data();
        copy.face.pitch = shown.w;
        copy.face.opaque = std::all_of(copy.pixels.pixels.begin(), copy.pixels.pixels.end(),
                                       [](uint32_t p) { return alphaOf(p) == 255; });
    }
    SDL_RenderFlush(detail::sdl().renderer);  // what SDL still owes the screen goes first
    const SDL_FRect to{float(copy.shown.x), float(copy.shown.y), float(copy.shown.w), float(copy.shown.h)};
    copySoftware(copy.face, SDL_Rect{0, 0, copy.shown.w, copy.shown.h}, to, by, blend);
    return true;
}

// A scaled copy of a face into `to` on the software renderer, made by the game with SDL's own sums (see
// scaled_copy.h); false when it is left to SDL.
// With `draw` false it only says whether it would.
// With `place`, that is given where the copy lands as scaledCopyPlace tells it.
bool drawStretchedSoftware(const Image& image, const Image::Face& face, const SDL_Rect& part, const SDL_FRect& to,
                           detail::Modulation by, SDL_BlendMode blend, const SDL_Rect& view, bool draw = true,
                           uint64_t* place = nullptr, const std::vector<SDL_Rect>* clips = nullptr) {
    detail::SdlContext& c = detail::sdl();
    if (!image.filtered || !state().ownScaledCopies || !face.pixels || !c.screen) return false;
    Uint32 format = 0;
    int width = 0, height = 0;
    SDL_QueryTexture(face.texture, &format, nullptr, &width, &height);
    detail::ScaledSource source{face.pixels,
                                face.pitch,
                                width,
                                height,
                                {part.x, part.y, part.w, part.h},
                                SDL_ISPIXELFORMAT_ALPHA(format) == SDL_TRUE};
    const detail::ScreenPixels screen{static_cast<uint32_t*>(c.screen->pixels),
                                      c.screen->pitch / 4,
                                      c.screen->w,
                                      c.screen->h,
                                      {view.x, view.y, view.w, view.h},
                                      format == c.screen->format->format};
    const detail::CopyBlend how = blend == SDL_BLENDMODE_NONE  ? detail::CopyBlend::None
                                  : blend == SDL_BLENDMODE_ADD ? detail::CopyBlend::Add
                                  : blend == SDL_BLENDMODE_MOD ? detail::CopyBlend::Mod
                                                               : detail::CopyBlend::Blend;
    if (place) *place = detail::scaledCopyPlace(source, to.x, to.y, to.w, to.h, screen);
    if (!draw) return detail::copiesScaled(source, to.x, to.y, to.w, to.h, by, how, screen);
    SDL_RenderFlush(c.renderer);  // what SDL still owes the screen goes first
    if (!clips) return detail::copyScaled(source, to.x, to.y, to.w, to.h, by, how, screen, c.scaledCopy);
    std::vector<detail::PixelRect>& within = c.scaledCopy.within;
    within.clear();
    for (const SDL_Rect& clip : *clips) within.push_back(detail::PixelRect{clip.x, clip.y, clip.w, clip.h});
    return detail::copyScaled(source, to.x, to.y, to.w, to.h, by, how, screen, c.scaledCopy, &within);
}

void drawFrame(Image& image, int frame, float x, float y, float sx, float sy, float rotation) {
    if (frame < 0 || frame >= image.frameCount()) return;
    if (sx == 0 || sy == 0 || !finite(x) || !finite(y) || !finite(sx) || !finite(sy) || !finite(rotation)) return;
    SDL_Rect view;  // the viewport the call is drawn in
    if (!drawable(view)) return;  // a clear still owed is settled below, once it is known what is copied

    const float ax = std::fabs(sx), ay = std::fabs(sy);
    const Placement placed = placeFrame(image, x, y, sx, sy);
    SDL_FPoint centre = placed.centre;
    SDL_FRect dst = placed.dst;
    // Nothing this far out can reach the screen, and the renderer would overflow turning it into pixels.
    constexpr float kFarOut = float(1 << 24);
    if (std::fabs(dst.x) > kFarOut || std::fabs(dst.y) > kFarOut || dst.w > kFarOut || dst.h > kFarOut) return;
    int flip = SDL_FLIP_NONE;
    if (sx < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (sy < 0) flip |= SDL_FLIP_VERTICAL;

    const DrawState& d = ds();
    const uint8_t alpha = alphaByte();
    // Fully transparent under a blend that weighs by alpha: nothing would change, so nothing is blended.
    if (alpha == 0 && (d.blend == BlendMode::Alpha || d.blend == BlendMode::Mask || d.blend == BlendMode::Light))
        return;
    const SDL_BlendMode blend = sdlBlend(d.blend);
    const uint8_t red = clampByte(d.red), green = clampByte(d.green), blue = clampByte(d.blue);
    // What the presenter is told (see noteDrawn), with the way it was copied.
    const auto notedAt = [&](const std::array<SDL_FPoint, 4>& corners, uint64_t way) {
        if (!detail::sdl().screen) return;  // a graphics card's renderer shows every frame whole
        noteDrawn(corners, picturePrint(image, frame, x, y, sx, sy, rotation, placed).add(way));
    };
    const auto noted = [&](uint64_t way) { notedAt(turnedCorners(placed, rotation), way); };

    if (rotation != 0) {
        Image::Face* upright = image.face(frame, SDL_FLIP_NONE);
        if (!upright) return;
        SDL_Renderer* renderer = readyRenderer(false);
        if (detail::sdl().software && turnsInSoftware(image, frame, blend)) {
            const SDL_Rect reach = turnedReach(turnedCopy(image, frame, dst, rotation, centre, flip));
            PutOff turned;
            turned.kind = PutOff::Kind::Turned;
            turned.image = &image, turned.frame = frame, turned.dst = dst, turned.rotation = rotation;
            turned.centre = centre, turned.flip = flip, turned.by = detail::Modulation{red, green, blue, alpha};
            turned.blend = blend;
            if (intersect(reach, view, turned.reach)) {
                if (puttingOff())
                    keepPutOff(turned);
                else
                    drawTurnedSoftware(image, frame, dst, rotation, centre, flip, red, green, blue, alpha, blend,
                                       turned.reach, nullptr);
            }
            if (detail::sdl().screen)
                noteShown(reach, picturePrint(image, frame, x, y, sx, sy, rotation, placed).add(1), view);
            return;
        }
        settlePutOffCopies();  // SDL draws next
        Image::prepare(*upright, red, green, blue, alpha, blend);
        drawTurned(renderer, upright->texture, dst, rotation, centre, SDL_RendererFlip(flip));
        noted(2);
        return;
    }
    // A mirrored picture has a texture of its own, so every unturned copy is a plain one: far cheaper than
    // the general one on the software renderer, and the same. It copies only the parts that hold visible
    // pixels (backdrop layers are mostly clear), and an opaque part blended at full strength covers what
    // is under it, so that part is copied without blending.
    Image::Face* face = image.face(frame, flip);
    if (!face) return;
    const bool coverOpaque = blend == SDL_BLENDMODE_BLEND && alpha == 255;
    SDL_Renderer* renderer =
        readyRenderer(face->opaque && (coverOpaque || blend == SDL_BLENDMODE_NONE) && coversScreen(dst));
    // Scaled, the parts' edges would fall between pixels and could leave seams: then one copy of the box.
    const bool scaled = ax != 1 || ay != 1;
    // Placed as the software renderer places a scaled copy: each edge of its box cut towards zero.
    if (scaled && face->pixels &&
        drawScaledSoftware(image, frame, *face, flip, SDL_Rect{int(dst.x), int(dst.y), int(dst.w), int(dst.h)},
                           detail::Modulation{red, green, blue, alpha},
                           coverOpaque && face->opaque ? SDL_BLENDMODE_NONE : blend)) {
        noted(3);  // its copy kept ready scaled
        return;
    }
    const std::span<const Image::Part> parts =
        scaled ? std::span<const Image::Part>(&face->whole, 1) : std::span<const Image::Part>(face->parts);
    const bool ownCopy = !scaled && face->pixels && (blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_NONE);
    const int left = floorOf(dst.x), top = floorOf(dst.y);  // where an own copy lands
    if (ownCopy) SDL_RenderFlush(renderer);  // what SDL still owes the screen goes first
    for (const Image::Part& part : parts) {
        if (part.rect.w <= 0) continue;
        const SDL_BlendMode partBlend = coverOpaque && part.opaque ? SDL_BLENDMODE_NONE : blend;
        const SDL_FRect to{dst.x + float(part.rect.x) * ax, dst.y + float(part.rect.y) * ay,
                           float(part.rect.w) * ax, float(part.rect.h) * ay};
        const detail::Modulation by{red, green, blue, alpha};
        uint64_t place = 0;
        if (scaled &&
            drawStretchedSoftware(image, *face, part.rect, to, by, partBlend, view, !puttingOff(), &place)) {
            PutOff stretched;
            stretched.kind = PutOff::Kind::Stretched;
            stretched.image = &image, stretched.face = face, stretched.part = part.rect, stretched.dst = to;
            stretched.by = by, stretched.blend = partBlend, stretched.view = view;
            const SDL_FPoint corners[4] = {
                {to.x, to.y}, {to.x + to.w, to.y}, {to.x, to.y + to.h}, {to.x + to.w, to.y + to.h}};
            if (puttingOff() && reachBox(corners, stretched.reach)) keepPutOff(stretched);
            // Made by the game with SDL's sums, which place it on whole pixels: a copy moved by less than a
            // pixel is the same copy.
            if (detail::sdl().screen)
                noteDrawn(corners, drawingPrint(PrintKind::Picture, view)
                                       .add(image.serial)
                                       .add(frame, flip)
                                       .add(part.rect.x, part.rect.y)
                                       .add(part.rect.w, part.rect.h)
                                       .add(place)
                                       .add(5));
            return;
        }
        if (ownCopy) {  // each part placed from the picture's whole pixel, as its print below says
            copyAt(*face, part.rect, left + part.rect.x, top + part.rect.y, by, partBlend, view);
            continue;
        }
        settlePutOffCopies();  // SDL draws next
        Image::prepare(*face, red, green, blue, alpha, partBlend);
        SDL_RenderCopyF(renderer, face->texture, &part.rect, &to);
    }
    if (ownCopy)
        noteOwnCopy(image, frame, flip, *face, left, top, view);
    else
        noted(4);
}

// A line put off, drawn by SDL as it would have been when it was called.
void drawLineNow(const PutOff& line) {
    detail::SdlContext& c = detail::sdl();
    SDL_RenderSetClipRect(c.renderer, &line.view);
    SDL_SetRenderDrawBlendMode(c.renderer, line.blend);
    SDL_SetRenderDrawColor(c.renderer, line.by.red, line.by.green, line.by.blue, line.by.alpha);
    SDL_RenderDrawLineF(c.renderer, line.dst.x, line.dst.y, line.dst.w, line.dst.h);
    SDL_RenderFlush(c.renderer);  // on the screen before the game's own copies that follow
    applyClip();
}

// Whether a copy put off is made whole even where the frame did not change, and every block it reaches
// made again with it: SDL draws a line whole. (A scaled copy is worked out as a whole and made only in the
// blocks asked for, so it is cut like the others.)
bool madeWhole(const PutOff& copy) {
    return copy.kind == PutOff::Kind::Line;
}

// One copy put off, made inside `clips` when given (see PutOff), everywhere it reaches otherwise.
void makePutOff(const PutOff& copy, const std::vector<SDL_Rect>* clips) {
    switch (copy.kind) {
        case PutOff::Kind::Rows:
        case PutOff::Kind::Fill:
        case PutOff::Kind::Rect: {
            const auto make = [&](const SDL_Rect& within) {
                copy.kind == PutOff::Kind::Rows   ? copyRows(copy, within)
                : copy.kind == PutOff::Kind::Fill ? fillRows(copy, within)
                                                  : rectRows(copy, within);
            };
            if (!clips) return make(copy.reach);
            for (const SDL_Rect& clip : *clips) make(clip);
            return;
        }
        case PutOff::Kind::Turned:
            drawTurnedSoftware(*copy.image, copy.frame, copy.dst, copy.rotation, copy.centre, copy.flip,
                               copy.by.red, copy.by.green, copy.by.blue, copy.by.alpha, copy.blend, copy.reach,
                               clips);
            return;
        case PutOff::Kind::Stretched:
            drawStretchedSoftware(*copy.image, *copy.face, copy.part, copy.dst, copy.by, copy.blend, copy.view,
                                  true, nullptr, clips);
            return;
        case PutOff::Kind::Line:  // so is every block a line reaches
            drawLineNow(copy);
            return;
    }
}

// An unturned rectangle on the software renderer, filled by the game where SDL would fill it (each number cut
// towards zero, the size at least a pixel, then cut to the viewport) and with its sums, or kept for later;
// false when SDL is to fill it.
bool fillRectSoftware(const SDL_FRect& rect) {
    detail::SdlContext& c = detail::sdl();
    if (!state().ownRects || !c.screen) return false;
    const Uint32 format = c.screen->format->format;
    if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) return false;
    constexpr float kLargest = float(1 << 28);  // beyond it SDL's whole numbers and its edges could overflow
    for (const float v : {rect.x, rect.y, rect.w, rect.h})
        if (!(std::fabs(v) < kLargest)) return false;
    const SDL_BlendMode blend = sdlBlend(ds().blend);
    if (blend != SDL_BLENDMODE_NONE && blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_ADD &&
        blend != SDL_BLENDMODE_MOD)
        return false;
    SDL_Rect view;
    if (!visibleViewport(view)) return true;
    PutOff fill;
    fill.kind = blend == SDL_BLENDMODE_NONE ? PutOff::Kind::Fill : PutOff::Kind::Rect;
    const SDL_Rect whole{int(rect.x), int(rect.y), std::max(int(rect.w), 1), std::max(int(rect.h), 1)};
    if (!intersect(whole, view, fill.reach)) return true;
    const DrawState& d = ds();
    fill.by = detail::Modulation{clampByte(d.red), clampByte(d.green), clampByte(d.blue), alphaByte()};
    fill.blend = blend;
    fill.pixel = SDL_MapRGBA(c.screen->format, fill.by.red, fill.by.green, fill.by.blue, fill.by.alpha);
    if (puttingOff()) {
        keepPutOff(fill);
    } else {
        SDL_RenderFlush(c.renderer);  // what SDL still owes the screen goes first
        makePutOff(fill, nullptr);
    }
    return true;
}

// The parts of `reach` in changed blocks (`changed` as SoftwarePresenter::changedSinceHeld gives them): its
// cut to each run of changed blocks along each row of blocks it crosses, top to bottom.
void changedParts(const std::vector<uint8_t>& changed, const detail::SoftwarePresenter& presenter,
                  const SDL_Rect& reach, std::vector<SDL_Rect>& parts) {
    parts.clear();
    if (reach.w <= 0 || reach.h <= 0) return;
    constexpr int kWide = detail::SoftwarePresenter::blockWidth, kTall = detail::SoftwarePresenter::blockHeight;
    const int columns = presenter.columns(), rows = presenter.rows();
    const int firstColumn = std::max(reach.x / kWide, 0);
    const int lastColumn = std::min((reach.x + reach.w - 1) / kWide, columns - 1);
    const int lastRow = std::min((reach.y + reach.h - 1) / kTall, rows - 1);
    for (int row = std::max(reach.y / kTall, 0); row <= lastRow; ++row) {
        const uint8_t* blocks = changed.data() + size_t(row) * size_t(columns);
        for (int column = firstColumn; column <= lastColumn; ++column) {
            if (!blocks[column]) continue;
            int end = column + 1;
            while (end <= lastColumn && blocks[end]) ++end;
            SDL_Rect part;
            if (intersect(SDL_Rect{column * kWide, row * kTall, (end - column) * kWide, kTall}, reach, part))
                parts.push_back(part);
            column = end;
        }
    }
}

// Makes the copies put off. When the frame is shown (`showing`) and the screen holds a whole frame, only
// in the blocks that differ from it; otherwise everywhere, and then the rest of the frame too.
void makePutOffCopies(bool showing) {
    PutOffCopies& p = putOff();
    detail::SdlContext& c = detail::sdl();
    if (p.making) return;
    if (!c.screen) {
        p.kept.clear();
        return;
    }
    const detail::SoftwarePresenter& presenter = c.presenter;
    const bool onlyChanged =
        showing && state().putOffCopies && !p.madeEverywhere && presenter.changedSinceHeld(p.changed);
    if (!p.kept.empty()) {
        p.making = true;
        SDL_RenderFlush(c.renderer);  // what SDL still owes the screen goes first
        if (!onlyChanged) {
            for (const PutOff& copy : p.kept) makePutOff(copy, nullptr);
        } else {
            // A copy made whole that reaches a changed block is made again, and so is every block it reaches;
            // those may reach other such copies in turn. One that reaches none stands as it was.
            for (bool more = true; more;) {
                more = false;
                for (const PutOff& copy : p.kept)
                    if (madeWhole(copy) && presenter.reaches(p.changed, copy.reach) &&
                        presenter.mark(p.changed, copy.reach.x, copy.reach.y, copy.reach.w, copy.reach.h))
                        more = true;
            }
            for (const PutOff& copy : p.kept) {
                changedParts(p.changed, presenter, copy.reach, p.clips);
                if (p.clips.empty()) continue;
                makePutOff(copy, madeWhole(copy) ? nullptr : &p.clips);
            }
        }
        p.kept.clear();
        p.making = false;
        if (!showing) p.madeEverywhere = true;
    }
    if (showing) {
        p.lastShownOnlyChanged = onlyChanged;
        c.presenter.held();
        p.madeEverywhere = false;
    }
}

void settlePutOffCopies() {
    PutOffCopies& p = putOff();
    if (p.making) return;
    makePutOffCopies(false);
    if (detail::sdl().screen && state().putOffCopies) p.madeEverywhere = true;
}

// --- the backdrop's still layers ----------------------------------------------------------------------
// A backdrop is a few pictures over the whole screen with things moving between them (leaves between a
// forest's layers). Drawn call by call, every layer is blended again every frame. Instead, the pictures
// drawn between BeginBackdrop and EndBackdrop are kept and drawn at the end: the layers that stand still
// are put together once, over the clear, into a picture of their own; each frame copies that picture,
// and only where something moves are the clear, the layers and what moves drawn again in their order.
// Every pixel is the one the calls one by one would have made: a pixel no moving thing reaches is made by
// the clear and the still layers alone, and the copies of the layers are the same sums cut to any part.

// A picture drawn while the backdrop is kept, with everything it was drawn with.
struct KeptPicture {
    ImageRef image;
    int frame = 0;
    float x = 0, y = 0, sx = 1, sy = 1, rotation = 0;
    float handleX = 0, handleY = 0;
    DrawState state;
};

// A layer this large or larger (a frame's pixels) may be a still layer; smaller pictures are cheaper
// drawn as they are.
constexpr int kStillLayerFrom = 256 * 256;
// The cells in which the parts reached by moving pictures are measured, in pixels.
constexpr int kBackdropCell = 16;

struct Backdrop {
    bool keeping = false;
    std::vector<KeptPicture> kept;
    // The prints of last frame's pictures that could be still layers, in order: one that is drawn the
    // same way again is still.
    std::vector<uint64_t> lastCandidates;
    // The still layers over the clear, as the screen's rows, and the print of what made them.
    std::vector<uint32_t> composed;
    uint64_t composedFrom = 0;
    // For each still layer in order, the cells (a row of them after another) that it or a still layer after
    // it covers with opaque pixels, and the print of the layers they were found for.
    std::vector<std::vector<uint8_t>> covered;
    uint64_t coveredFrom = 0;
};

Backdrop& backdrop() {
    static auto* kept = new Backdrop;  // never freed: it holds images only between Begin and End
    return *kept;
}

// The face a kept picture is copied from when it can be a still layer: a large frame copied by the game's
// own copies, unturned, unscaled, untinted and at full strength under alpha blending; null otherwise.
const Image::Face* stillLayerFace(const KeptPicture& kept) {
    const DrawState& d = kept.state;
    if (kept.rotation != 0 || kept.sx != 1 || kept.sy != 1 || !finite(kept.x) || !finite(kept.y)) return nullptr;
    if (d.blend != BlendMode::Alpha && d.blend != BlendMode::Mask) return nullptr;
    if (clampByte(d.red) != 255 || clampByte(d.green) != 255 || clampByte(d.blue) != 255) return nullptr;
    if (!(d.alpha >= 1.0f)) return nullptr;
    Image& image = *kept.image;
    if (kept.frame < 0 || kept.frame >= image.frameCount() ||
        image.frameWidth * image.frameHeight < kStillLayerFrom)
        return nullptr;
    const Image::Face* face = image.face(kept.frame, SDL_FLIP_NONE);
    return face && face->pixels ? face : nullptr;
}

// A still layer's whole frame copied as drawFrame copies its parts: an opaque picture unblended, any other
// blended by its pixels' own alpha (which leaves the clear parts alone and copies the opaque ones).
void copyStillLayer(const Image::Face& face, const Image& image, const SDL_FRect& dst) {
    copySoftware(face, SDL_Rect{0, 0, image.frameWidth, image.frameHeight}, dst, detail::Modulation{},
                 face.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// Fills a rectangle of the virtual screen with the clear's colour, as the renderer's clear does.
void fillWithClear(const SDL_Rect& area) {
    detail::SdlContext& c = detail::sdl();
    PutOff fill;
    fill.kind = PutOff::Kind::Fill;
    fill.reach = area;
    fill.pixel = SDL_MapRGBA(c.screen->format, c.clearColour.r, c.clearColour.g, c.clearColour.b, 255);
    if (puttingOff())
        keepPutOff(fill);
    else
        fillRows(fill, area);
}

// The parts of the screen that cells marked in `marked` (a row of `columns` after another) cover, as
// rectangles: runs along each row of cells, a run joined to the one above when both span the same cells.
std::vector<SDL_Rect> markedAreas(const std::vector<uint8_t>& marked, int columns, int rows, int width,
                                  int height) {
    std::vector<SDL_Rect> areas;
    std::vector<size_t> open;  // areas reaching down to the row of cells above
    for (int row = 0; row < rows; ++row) {
        std::vector<size_t> reaching;
        const int top = row * kBackdropCell, tall = std::min(kBackdropCell, height - top);
        for (int column = 0; column < columns;) {
            if (!marked[size_t(row) * size_t(columns) + size_t(column)]) {
                ++column;
                continue;
            }
            int end = column + 1;
            while (end < columns && marked[size_t(row) * size_t(columns) + size_t(end)]) ++end;
            const int left = column * kBackdropCell, wide = std::min(end * kBackdropCell, width) - left;
            auto above = std::find_if(open.begin(), open.end(),
                                      [&](size_t at) { return areas[at].x == left && areas[at].w == wide; });
            if (above != open.end()) {
                areas[*above].h += tall;
                reaching.push_back(*above);
            } else {
                areas.push_back(SDL_Rect{left, top, wide, tall});
                reaching.push_back(areas.size() - 1);
            }
            column = end;
        }
        open = std::move(reaching);
    }
    return areas;
}

// The cells (kBackdropCell square, `columns` to a row of them) of a screen `width` by `height` in which a
// still layer's face with its corner on (left, top), drawn in the viewport `view`, covers every pixel with an
// opaque one.
std::vector<uint8_t> opaqueCells(const Image& image, const Image::Face& face, int left, int top,
                                 const SDL_Rect& view, int columns, int rows, int width, int height) {
    std::vector<uint8_t> cells(size_t(columns) * size_t(rows), 0);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const int x = column * kBackdropCell, y = row * kBackdropCell;
            const int wide = std::min(kBackdropCell, width - x), tall = std::min(kBackdropCell, height - y);
            bool covers = x >= std::max(left, view.x) && y >= std::max(top, view.y) &&
                          x + wide <= std::min(left + image.frameWidth, view.x + view.w) &&
                          y + tall <= std::min(top + image.frameHeight, view.y + view.h);
            for (int line = 0; covers && !face.opaque && line < tall; ++line) {
                const uint32_t* pixels = face.pixels + size_t(y - top + line) * size_t(face.pitch) + (x - left);
                for (int i = 0; covers && i < wide; ++i) covers = alphaOf(pixels[i]) == 255;
            }
            cells[size_t(row) * size_t(columns) + size_t(column)] = covers;
        }
    return cells;
}

// Draws the kept pictures (see the top of this part) and stops keeping them.
void drawBackdrop() {
    Backdrop& b = backdrop();
    if (!b.keeping) return;
    b.keeping = false;
    std::vector<KeptPicture> kept = std::exchange(b.kept, {});
    detail::SdlContext& c = detail::sdl();
    GraphicsState& s = state();
    const DrawState after = s.draw;

    // Each picture is drawn with the handle and the state it was drawn with; the image keeps the handle it
    // has now.
    const auto with = [&](const KeptPicture& k, auto draw) {
        Image& image = *k.image;
        const float nowX = image.handleX, nowY = image.handleY;
        image.handleX = k.handleX, image.handleY = k.handleY;
        const bool sameView = s.draw.customViewport == k.state.customViewport &&
                              (!k.state.customViewport ||
                               (s.draw.viewX == k.state.viewX && s.draw.viewY == k.state.viewY &&
                                s.draw.viewWidth == k.state.viewWidth && s.draw.viewHeight == k.state.viewHeight));
        s.draw = k.state;
        if (!sameView) applyClip();  // SDL's clip follows the viewport
        draw(image);
        image.handleX = nowX, image.handleY = nowY;
    };
    const auto drawn = [&](const KeptPicture& k) {
        with(k, [&](Image& image) { drawFrame(image, k.frame, k.x, k.y, k.sx, k.sy, k.rotation); });
    };
    const auto done = [&] {
        s.draw = after;
        applyClip();
    };

    const bool composable = c.screen && c.software && c.clearPending && after.framesDrawn && !stillLayerClip &&
                            c.screen->format->BytesPerPixel == 4;
    if (!composable) {
        b.lastCandidates.clear();
        for (const KeptPicture& k : kept) drawn(k);
        done();
        return;
    }

    // Which pictures are still: drawn the same way as the same one among last frame's candidates.
    struct Layer {
        const Image::Face* face = nullptr;  // a still one's
        Placement placed{};
        uint64_t print = 0;
    };
    std::vector<Layer> layers(kept.size());
    std::vector<uint64_t> candidates;
    CallPrint composition;
    composition.add(c.rendererGeneration)
        .add(int(c.clearColour.r))
        .add(int(c.clearColour.g))
        .add(int(c.clearColour.b));
    bool anyStill = false;
    for (size_t i = 0; i < kept.size(); ++i)
        with(kept[i], [&](Image& image) {
            const Image::Face* face = stillLayerFace(kept[i]);
            if (!face) return;
            Layer& layer = layers[i];
            layer.placed = placeFrame(image, kept[i].x, kept[i].y, 1, 1);
            layer.print = picturePrint(image, kept[i].frame, kept[i].x, kept[i].y, 1, 1, 0, layer.placed)
                              .add(uint64_t(4))
                              .value;
            const size_t ordinal = candidates.size();
            candidates.push_back(layer.print);
            if (ordinal >= b.lastCandidates.size() || b.lastCandidates[ordinal] != layer.print) return;
            layer.face = face;
            composition.add(layer.print);
            anyStill = true;
        });
    b.lastCandidates = std::move(candidates);
    if (!anyStill) {
        for (const KeptPicture& k : kept) drawn(k);
        done();
        return;
    }

    // The still layers put together when they are not yet, or drawn otherwise since; then on the screen.
    SDL_RenderFlush(c.renderer);
    const int width = c.screen->w, height = c.screen->h;
    const size_t rowBytes = size_t(width) * 4;
    auto* const screenPixels = static_cast<uint8_t*>(c.screen->pixels);
    if (b.composedFrom != composition.value || b.composed.size() != size_t(width) * size_t(height)) {
        settlePutOffCopies();  // the still layers are put together on the screen, and copies owed may read them
        MadeAtOnce atOnce;
        fillWithClear(SDL_Rect{0, 0, width, height});
        for (size_t i = 0; i < kept.size(); ++i)
            if (layers[i].face)
                with(kept[i], [&](Image& image) { copyStillLayer(*layers[i].face, image, layers[i].placed.dst); });
        b.composed.resize(size_t(width) * size_t(height));
        for (int y = 0; y < height; ++y)
            std::memcpy(&b.composed[size_t(y) * size_t(width)], screenPixels + size_t(y) * size_t(c.screen->pitch),
                        rowBytes);
        b.composedFrom = composition.value;
    } else {
        copyToScreen(b.composed.data(), width, SDL_Rect{0, 0, width, height}, true, detail::Modulation{},
                     SDL_BLENDMODE_NONE);
    }
    c.clearPending = false;

    // Where the moving pictures under a still layer may reach, in cells: what comes after the last still
    // layer is only drawn over them.
    size_t lastStill = 0;
    for (size_t i = 0; i < kept.size(); ++i)
        if (layers[i].face) lastStill = i;
    const int columns = (width + kBackdropCell - 1) / kBackdropCell,
              rows = (height + kBackdropCell - 1) / kBackdropCell;
    // A moving picture wholly behind the opaque pixels of the still layers after it shows nowhere: it is
    // left out, and what it would have been drawn under is the still layers' picture.
    const auto still = [](const Layer& layer) { return layer.face != nullptr; };
    const size_t stillLayers = size_t(std::count_if(layers.begin(), layers.end(), still));
    if (b.coveredFrom != composition.value || b.covered.size() != stillLayers ||
        b.covered[0].size() != size_t(columns) * size_t(rows)) {
        b.covered.clear();
        for (size_t i = 0; i < kept.size(); ++i)
            if (layers[i].face)
                with(kept[i], [&](Image& image) {
                    SDL_Rect view{0, 0, 0, 0};
                    visibleViewport(view);
                    b.covered.push_back(opaqueCells(image, *layers[i].face, floorOf(layers[i].placed.dst.x),
                                                    floorOf(layers[i].placed.dst.y), view, columns, rows, width,
                                                    height));
                });
        for (size_t layer = b.covered.size(); layer-- > 1;)  // and by those after it
            for (size_t cell = 0; cell < b.covered[layer].size(); ++cell)
                b.covered[layer - 1][cell] |= b.covered[layer][cell];
        b.coveredFrom = composition.value;
    }
    std::vector<uint8_t> marked(size_t(columns) * size_t(rows), 0), hidden(kept.size(), 0);
    size_t stillBefore = 0;
    for (size_t i = 0; i < lastStill; ++i) {
        if (layers[i].face) {
            ++stillBefore;
            continue;
        }
        with(kept[i], [&](Image& image) {
            const KeptPicture& k = kept[i];
            SDL_Rect reach;
            if (!finite(k.x) || !finite(k.y) || !finite(k.sx) || !finite(k.sy) || !finite(k.rotation) ||
                !reachBox(turnedCorners(placeFrame(image, k.x, k.y, k.sx, k.sy), k.rotation), reach))
                return;
            const int firstColumn = reach.x / kBackdropCell, lastColumn = (reach.x + reach.w - 1) / kBackdropCell;
            const int firstRow = reach.y / kBackdropCell, lastRow = (reach.y + reach.h - 1) / kBackdropCell;
            const std::vector<uint8_t>& covered = b.covered[stillBefore];
            bool behind = true;
            for (int row = firstRow; behind && row <= lastRow; ++row)
                behind = std::all_of(covered.begin() + long(row) * columns + firstColumn,
                                     covered.begin() + long(row) * columns + lastColumn + 1,
                                     [](uint8_t cell) { return cell != 0; });
            if (behind) {
                hidden[i] = 1;
                return;
            }
            for (int row = firstRow; row <= lastRow; ++row)
                std::fill_n(marked.begin() + long(row) * columns + firstColumn, lastColumn - firstColumn + 1,
                            uint8_t(1));
        });
    }
    const std::vector<SDL_Rect> moving = markedAreas(marked, columns, rows, width, height);
    // The clear shows where nothing covers it; an opaque sky first over the whole screen covers it all.
    bool skyFirst = false;
    if (layers[0].face && layers[0].face->opaque)
        with(kept[0], [&](Image&) { skyFirst = coversScreen(layers[0].placed.dst); });
    if (!skyFirst)
        for (const SDL_Rect& area : moving) fillWithClear(area);
    for (size_t i = 0; i < kept.size(); ++i) {
        if (!layers[i].face) {
            if (!hidden[i]) drawn(kept[i]);
            continue;
        }
        with(kept[i], [&](Image& image) {
            SDL_RenderFlush(c.renderer);  // what SDL still owes the screen goes first
            for (const SDL_Rect& area : moving) {
                stillLayerClip = &area;
                copyStillLayer(*layers[i].face, image, layers[i].placed.dst);
            }
            stillLayerClip = nullptr;
            SDL_Rect view;
            if (visibleViewport(view))
                noteOwnCopy(image, kept[i].frame, SDL_FLIP_NONE, *layers[i].face, floorOf(layers[i].placed.dst.x),
                            floorOf(layers[i].placed.dst.y), view);
        });
    }
    done();
}

// Keeps a picture drawn while the backdrop is kept; false when it is not.
bool keepForBackdrop(const ImageRef& image, int frame, float x, float y, float sx, float sy) {
    Backdrop& b = backdrop();
    if (!b.keeping) return false;
    KeptPicture kept;
    kept.image = image;
    kept.frame = frame;
    kept.x = x, kept.y = y, kept.sx = sx, kept.sy = sy, kept.rotation = ds().rotation;
    kept.handleX = image->handleX, kept.handleY = image->handleY;
    kept.state = ds();
    b.kept.push_back(std::move(kept));
    return true;
}

// A point given relative to an origin, put through the current scale and rotation.
SDL_FPoint transformed(float originX, float originY, float dx, float dy) {
    const DrawState& d = ds();
    dx *= d.scaleX;
    dy *= d.scaleY;
    if (d.rotation != 0) {
        double radians = double(d.rotation) * M_PI / 180.0;
        double c = std::cos(radians), s = std::sin(radians);
        double rx = dx * c - dy * s, ry = dx * s + dy * c;
        dx = float(rx);
        dy = float(ry);
    }
    return SDL_FPoint{originX + dx, originY + dy};
}

void setDrawColour(SDL_Renderer* renderer) {
    const DrawState& d = ds();
    SDL_SetRenderDrawBlendMode(renderer, sdlBlend(d.blend));
    SDL_SetRenderDrawColor(renderer, clampByte(d.red), clampByte(d.green), clampByte(d.blue), alphaByte());
}

// A picture of no frames yet, with the mask colour, filtering and handle the flags and settings give.
std::shared_ptr<Image> newImage(int frameWidth, int frameHeight, int flags) {
    if (flags == kImageDefaultFlags) flags = kImageMasked | kImageFiltered;
    auto image = std::make_shared<Image>();
    image->frameWidth = frameWidth;
    image->frameHeight = frameHeight;
    image->filtered = (flags & kImageFiltered) != 0;
    if ((flags & kImageMasked) && ds().maskOn) {
        const DrawState& d = ds();
        image->maskKey = argb(0, clampByte(d.maskRed), clampByte(d.maskGreen), clampByte(d.maskBlue));
    }
    if (ds().autoMidHandle) {
        image->handleX = float(frameWidth) * 0.5f;
        image->handleY = float(frameHeight) * 0.5f;
    }
    return image;
}

// The frames of a picture, each on its texture at once.
ImageRef makeImage(const Pixmap& source, int frameWidth, int frameHeight, int firstFrame, int frameCount,
                   int flags) {
    if (source.empty() || source.pixels.size() != size_t(source.width) * size_t(source.height)) return nullptr;
    if (frameWidth <= 0 || frameHeight <= 0 || frameCount <= 0) return nullptr;
    const int columns = source.width / frameWidth;
    const int rows = source.height / frameHeight;
    firstFrame = std::max(firstFrame, 0);
    const int available = columns * rows - firstFrame;
    const int count = std::min(frameCount, available);
    if (count <= 0) return nullptr;

    auto image = newImage(frameWidth, frameHeight, flags);
    image->masks.reserve(size_t(count));
    image->pending.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const int cell = firstFrame + i;
        const int left = (cell % columns) * frameWidth, top = (cell / columns) * frameHeight;
        Pixmap frame(frameWidth, frameHeight);
        for (int y = 0; y < frameHeight; ++y)
            std::copy_n(&source.pixels[size_t(top + y) * size_t(source.width) + size_t(left)], frameWidth,
                        &frame.pixels[size_t(y) * size_t(frameWidth)]);
        if (image->maskKey) clearMaskColour(frame, *image->maskKey);
        image->masks.emplace_back(frame);
        image->pending.push_back(std::move(frame));
    }
    for (int i = 0; i < count; ++i) image->texture(i);
    return image;
}

// The virtual screen's pixel format. Its alpha is never read, so on the software renderer it takes
// the window's own alpha-less format, which makes Flip a plain copy instead of a conversion.
Uint32 targetFormat() {
    detail::SdlContext& c = detail::sdl();
    if (c.software && c.window && SDL_GetWindowPixelFormat(c.window) == SDL_PIXELFORMAT_RGB888)
        return SDL_PIXELFORMAT_RGB888;
    return SDL_PIXELFORMAT_ARGB8888;
}

void keepImagesOffRenderer();

// The software renderer's virtual screen: a picture in memory with a renderer of its own drawing into it.
// A new size needs a new renderer, so the pictures are taken off the old one first.
bool createScreen() {
    settlePutOffCopies();
    detail::SdlContext& c = detail::sdl();
    const GraphicsState& s = state();
    if (c.renderer) {
        keepImagesOffRenderer();
        SDL_DestroyRenderer(c.renderer);
        c.renderer = nullptr;
        ++c.rendererGeneration;
    }
    if (c.screen) {
        c.presenter.release(c.screen);
        SDL_FreeSurface(c.screen);
    }
    // Pixels of its own, which SDL never frees: while the window's picture lends the screen its pixels, the
    // screen's point there.
    c.screenPixels.assign(size_t(s.virtualWidth) * size_t(s.virtualHeight), 0);
    c.screen = SDL_CreateRGBSurfaceWithFormatFrom(c.screenPixels.data(), s.virtualWidth, s.virtualHeight, 32,
                                                  s.virtualWidth * 4, targetFormat());
    if (c.screen) c.renderer = SDL_CreateSoftwareRenderer(c.screen);
    if (!c.renderer) {
        Print(std::string("Cannot create the virtual screen: ") + SDL_GetError());
        return false;
    }
    SDL_SetSurfaceBlendMode(c.screen, SDL_BLENDMODE_NONE);  // Flip copies it as it is
    c.presenter.track(s.virtualWidth, s.virtualHeight);
    SDL_SetRenderDrawColor(c.renderer, 0, 0, 0, 255);
    SDL_RenderClear(c.renderer);
    c.clearPending = false;
    applyClip();
    return true;
}

bool createTarget() {
    detail::SdlContext& c = detail::sdl();
    if (c.software) return createScreen();
    const GraphicsState& s = state();
    if (c.target) {
        SDL_SetRenderTarget(c.renderer, nullptr);
        SDL_DestroyTexture(c.target);
        c.target = nullptr;
    }
    c.target =
        SDL_CreateTexture(c.renderer, targetFormat(), SDL_TEXTUREACCESS_TARGET, s.virtualWidth, s.virtualHeight);
    if (!c.target) {
        Print(std::string("Cannot create the virtual screen: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(c.target, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(c.target, SDL_ScaleModeLinear);
    SDL_SetRenderTarget(c.renderer, c.target);
    SDL_SetRenderDrawColor(c.renderer, 0, 0, 0, 255);
    SDL_RenderClear(c.renderer);
    c.clearPending = false;
    applyClip();
    return true;
}

// Whether an OpenGL renderer draws with the processor after all (a software rasteriser standing in
// for a missing graphics card), which is far slower at the game's pictures than its own drawing.
bool drawsOnTheProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    constexpr unsigned kGlRenderer = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    const std::string rasteriser = reinterpret_cast<const char*>(name);
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (rasteriser.find(software) != std::string::npos) return true;
    return false;
}

// A renderer on the graphics card for the window; null when there is none, and the processor draws.
// An OpenGL that draws on the processor is not taken unless OpenGL is asked for.
SDL_Renderer* createRenderer(SDL_Window* window) {
    const bool openGlAsked = state().driver == GraphicsDriver::OpenGL;
    if (openGlAsked)
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    else
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    const Uint32 attempts[] = {
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE,
    };
    for (Uint32 flags : attempts)
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags)) {
            if (openGlAsked || !drawsOnTheProcessor(renderer)) return renderer;
            SDL_DestroyRenderer(renderer);
            return nullptr;
        }
    return nullptr;
}

// Whether the first display has a mode of exactly this size.
bool displayHasMode(int width, int height) {
    SDL_DisplayMode wanted{SDL_PIXELFORMAT_RGB888, width, height, 0, nullptr};
    SDL_DisplayMode closest;
    return SDL_GetClosestDisplayMode(0, &wanted, &closest) && closest.w == width && closest.h == height;
}

bool desktopModeSize(int& width, int& height) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.w <= 0 || mode.h <= 0) return false;
    width = mode.w;
    height = mode.h;
    return true;
}

// Whether the display is switched to a mode of this size for full screen: only when it has that mode and
// the mode has the desktop's shape, since a display shows a mode of another shape stretched over itself.
bool switchesToMode(int width, int height) {
    int desktopWidth = 0, desktopHeight = 0;
    if (!displayHasMode(width, height) || !desktopModeSize(desktopWidth, desktopHeight)) return false;
    return int64_t(width) * desktopHeight == int64_t(height) * desktopWidth;
}

// Switches the window to full screen at the asked size; when the display does not switch to that mode
// (see switchesToMode), the window covers the desktop instead and Flip scales the picture onto it.
bool enterFullScreen(SDL_Window* window, int width, int height, int depth, int hertz) {
    SDL_DisplayMode wanted{depth == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888, width, height,
                           std::max(hertz, 0), nullptr};
    SDL_DisplayMode closest;
    int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
    bool exact = switchesToMode(width, height) && SDL_GetClosestDisplayMode(display, &wanted, &closest) &&
                 closest.w == width && closest.h == height;
    if (exact && SDL_SetWindowDisplayMode(window, &closest) == 0 &&
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0)
        return true;
    if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) return true;
    Print(std::string("Full screen is not available, staying in a window: ") + SDL_GetError());
    return false;
}

// A window switched to full screen that does not cover its display as the display is now (a mode
// switch that the display undid, or never made) would show each frame whole in one part of a larger
// picture, the rest of which still shows older frames: it is made to cover the desktop instead.
void keepCoveringTheDisplay() {
    detail::SdlContext& c = detail::sdl();
    if (!c.window || c.headless) return;
    const Uint32 flags = SDL_GetWindowFlags(c.window);
    if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != SDL_WINDOW_FULLSCREEN) return;
    SDL_DisplayMode shown;
    const int display = std::max(SDL_GetWindowDisplayIndex(c.window), 0);
    int width = 0, height = 0;
    SDL_GetWindowSize(c.window, &width, &height);
    if (SDL_GetCurrentDisplayMode(display, &shown) != 0 || (shown.w == width && shown.h == height)) return;
    Print("The display left the full-screen mode; the window covers the desktop instead.");
    c.presenter.release(c.screen);  // the window's picture is made anew
    SDL_SetWindowFullscreen(c.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void paceFrame(int sync) {
    detail::SdlContext& c = detail::sdl();
    GraphicsState& s = state();
    auto now = std::chrono::steady_clock::now();
    if (!c.headless && sync != 0 && s.lastFlip.time_since_epoch().count() != 0) {
        const auto wait = detail::frameWait(now - s.lastFlip, s.refreshHz, sync < 0 ? 1 : sync, c.vsync);
        if (wait.count() > 0) {
            std::this_thread::sleep_for(wait);
            now = std::chrono::steady_clock::now();
        }
    }
    s.lastFlip = now;
}

Image* debugFont() {
    GraphicsState& s = state();
    if (!s.debugFont) {
        // Built with neutral settings so that the game's mask colour and handle mode never touch it.
        DrawState saved = s.draw;
        s.draw.maskOn = false;
        s.draw.autoMidHandle = false;
        s.debugFont = makeImage(detail::debugFontStrip(), detail::kDebugGlyphWidth, detail::kDebugGlyphHeight, 0,
                                detail::kDebugGlyphCount, 0);
        s.draw = saved;
    }
    return s.debugFont.get();
}

// Every image's textures copied back into memory, through one scratch target big enough for all.
void keepImagesOffRenderer() {
    settlePutOffCopies();
    detail::SdlContext& c = detail::sdl();
    int width = 0, height = 0;
    for (const Image* image : liveImages()) {
        width = std::max(width, image->frameWidth);
        height = std::max(height, image->frameHeight);
    }
    if (!c.renderer || width == 0 || height == 0) return;
    SDL_Texture* scratch =
        SDL_CreateTexture(c.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    int lost = 0;
    for (Image* image : liveImages()) lost += image->keepPixelsOffRenderer(scratch) ? 0 : 1;
    if (scratch) SDL_DestroyTexture(scratch);
    if (lost > 0)
        Print("Cannot keep the pictures of " + std::to_string(lost) +
              " images while the renderer changes: " + SDL_GetError());
}

}  // namespace

Pixmap Image::pixels(int frame) {
    if (!pending[size_t(frame)].empty()) return pending[size_t(frame)];
    if (!packed.empty()) return unpack();
    if (!texture(frame)) return {};
    Pixmap out = readBack(frame, nullptr);
    if (out.empty()) Print(std::string("Cannot read a picture back from its texture: ") + SDL_GetError());
    return out;
}

Pixmap Image::readBack(int frame, SDL_Texture* scratch) {
    detail::SdlContext& c = detail::sdl();
    Face& face = textures_[size_t(frame)].faces[0];
    SDL_Texture* texture = face.texture;
    if (!c.renderer || !texture) return {};
    SDL_Texture* own = nullptr;
    if (!scratch)
        scratch = own = SDL_CreateTexture(c.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                          frameWidth, frameHeight);
    Pixmap out;
    if (scratch && SDL_SetRenderTarget(c.renderer, scratch) == 0) {
        prepare(face, 255, 255, 255, 255, SDL_BLENDMODE_NONE);
        SDL_ScaleMode scaling = SDL_ScaleModeNearest;
        SDL_GetTextureScaleMode(texture, &scaling);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        const SDL_Rect area{0, 0, frameWidth, frameHeight};
        Pixmap grabbed(frameWidth, frameHeight);
        if (SDL_RenderCopy(c.renderer, texture, nullptr, &area) == 0 &&
            SDL_RenderReadPixels(c.renderer, &area, SDL_PIXELFORMAT_ARGB8888, grabbed.pixels.data(),
                                 frameWidth * 4) == 0)
            out = std::move(grabbed);
        SDL_SetTextureScaleMode(texture, scaling);
        SDL_SetRenderTarget(c.renderer, c.target);
        applyClip();  // binding a target drops the clip rectangle
    }
    if (own) SDL_DestroyTexture(own);
    return out;
}

namespace detail {

std::chrono::nanoseconds frameWait(std::chrono::nanoseconds sincePresent, int refreshHz, int refreshes,
                                   bool vsync) {
    const auto interval =
        std::chrono::nanoseconds(int64_t(std::max(refreshes, 1)) * 1'000'000'000 / std::clamp(refreshHz, 20, 500));
    const auto due = vsync ? interval - kVsyncSlack : interval;
    return sincePresent < due ? due - sincePresent : std::chrono::nanoseconds(0);
}

// The window's picture is made anew at its next use once the window's size changed: the screen takes its
// pixels back while the old picture still holds them.
int releaseWhenResized(void*, SDL_Event* event) {
    SdlContext& c = sdl();
    if (event->type == SDL_WINDOWEVENT && c.window && event->window.windowID == SDL_GetWindowID(c.window) &&
        (event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event->window.event == SDL_WINDOWEVENT_RESIZED))
        c.presenter.release(c.screen);
    return 0;
}

void closeGraphics() {
    settlePutOffCopies();
    backdrop() = Backdrop{};
    SdlContext& c = sdl();
    if (c.renderer) {
        keepImagesOffRenderer();
        // Unbound first: a renderer destroyed with its target still bound leaks that target's surface.
        SDL_SetRenderTarget(c.renderer, nullptr);
        if (c.target) SDL_DestroyTexture(c.target);
        SDL_DestroyRenderer(c.renderer);  // takes every other texture made on it along
    }
    if (c.screen) {
        c.presenter.release(c.screen);
        SDL_FreeSurface(c.screen);
    }
    c.screen = nullptr;
    c.screenPixels = {};
    if (c.window) {
        SDL_DelEventWatch(releaseWhenResized, nullptr);
        SDL_DestroyWindow(c.window);
    }
    c.renderer = nullptr;
    c.target = nullptr;
    c.window = nullptr;
    c.vsync = false;
    c.software = false;
    c.clearPending = false;
    ++c.rendererGeneration;
}

bool lastFlipMadeOnlyWhatChanged() {
    return putOff().lastShownOnlyChanged;
}

void resetGraphicsState() {
    settlePutOffCopies();
    backdrop() = Backdrop{};
    state().draw = DrawState{};
    state().record.clear();
    state().ownScaledCopies = true;
    state().ownRects = true;
    state().putOffCopies = true;
    applyClip();
}

}  // namespace detail

// --- window -------------------------------------------------------------------------------------

bool Graphics(int width, int height, int depth, int hertz, int flags) {
    detail::SdlContext& c = detail::sdl();
    if (!c.started && !Init()) return false;
    if (c.window) detail::closeGraphics();
    if (width <= 0 || height <= 0) return false;

    // Full screen starts as a borderless window already covering what it is to cover. A display
    // without a window manager ignores the request to fill the screen while SDL reports the window as
    // filling it; made at that size and place from the start, the window really is what SDL reports.
    // It is never made smaller than the desktop, so that no window of the mode's size is ever left in
    // a corner of a larger screen, whatever becomes of the mode switch.
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, windowWidth = width, windowHeight = height;
    Uint32 windowFlags = 0;
    if (depth != 0) {
        x = y = 0;
        windowFlags = SDL_WINDOW_BORDERLESS;
        int desktopWidth = 0, desktopHeight = 0;
        if (desktopModeSize(desktopWidth, desktopHeight)) windowWidth = desktopWidth, windowHeight = desktopHeight;
    }
    // Made for OpenGL from the start: SDL would otherwise make the window anew for an OpenGL renderer.
    SDL_Window* window = nullptr;
    if (!c.headless)
        window = SDL_CreateWindow(c.windowTitle.c_str(), x, y, windowWidth, windowHeight,
                                  windowFlags | SDL_WINDOW_OPENGL);
    if (!window) window = SDL_CreateWindow(c.windowTitle.c_str(), x, y, windowWidth, windowHeight, windowFlags);
    if (!window) {
        Print(std::string("Cannot open the window: ") + SDL_GetError());
        return false;
    }
    state().fullScreenRefused = depth != 0 && !enterFullScreen(window, width, height, depth, hertz);
    SDL_AddEventWatch(detail::releaseWhenResized, nullptr);
    // Headless, or without a graphics card's renderer, the processor draws into the virtual screen itself.
    SDL_Renderer* renderer = c.headless ? nullptr : createRenderer(window);
    c.window = window;
    c.renderer = renderer;
    SDL_RendererInfo info;
    const bool known = renderer && SDL_GetRendererInfo(renderer, &info) == 0;
    c.vsync = known && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    c.software = !renderer;
    // The window's own picture, which the processor's frames are put on, is a plain one in memory where
    // the window system has one: SDL would otherwise put it on an OpenGL texture, which may well be drawn
    // on the processor too.
    c.framebufferAccelerated = false;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    c.presenter.forget();
    if (!createTarget()) {
        detail::closeGraphics();
        return false;
    }
    SDL_ShowCursor(state().mouseHidden ? SDL_DISABLE : SDL_ENABLE);
    SDL_StartTextInput();
    state().lastFlip = {};
    state().refreshHz = RefreshRate();
    return true;
}

void SetGraphicsDriver(GraphicsDriver driver) {
    state().driver = driver;
}

std::string GetGraphicsDriverName() {
    SDL_Renderer* renderer = detail::sdl().renderer;
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return "";
    const std::string name = info.name;
    if (name == "opengl") return "OpenGL";
    if (name == "opengles2" || name == "opengles") return "OpenGL ES";
    if (name == "software") return "Software";
    return name;
}

// While a full-screen window is open, its size is what the display shows now (after a mode
// switch, or the desktop when the switch fell back, or the window itself when the display refused
// full screen altogether, so that the mouse is still scaled by what is really shown); otherwise the
// desktop's mode.
static bool desktopSize(int& width, int& height) {
    detail::SdlContext& c = detail::sdl();
    if (!c.started && !Init()) return false;
    if (c.window && ((SDL_GetWindowFlags(c.window) & SDL_WINDOW_FULLSCREEN) || state().fullScreenRefused)) {
        SDL_GetWindowSize(c.window, &width, &height);
        return width > 0 && height > 0;
    }
    SDL_DisplayMode mode;
    int display = c.window ? std::max(SDL_GetWindowDisplayIndex(c.window), 0) : 0;
    if (SDL_GetDesktopDisplayMode(display, &mode) != 0) return false;
    width = mode.w;
    height = mode.h;
    return true;
}

bool WindowSize(int& width, int& height) {
    detail::SdlContext& c = detail::sdl();
    if (!c.window) return false;
    SDL_PumpEvents();  // a size the display gave late arrives as an event
    SDL_GetWindowSize(c.window, &width, &height);
    return width > 0 && height > 0;
}

int RefreshRate() {
    detail::SdlContext& c = detail::sdl();
    SDL_DisplayMode mode;
    int display = c.window ? std::max(SDL_GetWindowDisplayIndex(c.window), 0) : 0;
    if (!c.started || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 60;
    return mode.refresh_rate;
}

int DesktopWidth() {
    int w = 1024, h = 768;
    return desktopSize(w, h) ? w : 1024;
}

int DesktopHeight() {
    int w = 1024, h = 768;
    return desktopSize(w, h) ? h : 768;
}

void SetVirtualResolution(int width, int height) {
    if (width <= 0 || height <= 0) return;
    drawBackdrop();
    GraphicsState& s = state();
    if (s.virtualWidth == width && s.virtualHeight == height) return;
    s.virtualWidth = width;
    s.virtualHeight = height;
    if (detail::sdl().renderer && !createTarget()) detail::closeGraphics();
}

void SetWindowTitle(const std::string& title) {
    detail::SdlContext& c = detail::sdl();
    c.windowTitle = title;
    if (c.window) SDL_SetWindowTitle(c.window, title.c_str());
}

// The clear waits for the next call that draws, grabs or shows the screen, and is dropped when that
// call is an opaque copy over the whole screen (a backdrop's sky, say), which would only paint over it.
void Cls() {
    drawBackdrop();
    PollSystem();
    detail::SdlContext& c = detail::sdl();
    if (!haveScreen() || !ds().framesDrawn) return;
    const DrawState& d = ds();
    c.clearPending = true;
    c.clearColour = SDL_Color{clampByte(d.clsRed), clampByte(d.clsGreen), clampByte(d.clsBlue), 255};
    // Whether it is done or painted over by an opaque picture, every pixel is what the calls from here on
    // make of it.
    if (c.screen)
        c.presenter.cleared(CallPrint{}
                                .add(int(PrintKind::Clear))
                                .add(int(c.clearColour.r))
                                .add(int(c.clearColour.g))
                                .add(int(c.clearColour.b))
                                .value);
}

PictureArea FitPicture(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight) {
    if (windowWidth <= 0 || windowHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) return {};
    PictureArea area;
    const int64_t wide = int64_t(windowWidth) * pictureHeight, tall = int64_t(windowHeight) * pictureWidth;
    if (wide <= tall) {  // bars above and below
        area.width = windowWidth;
        area.height = int((int64_t(windowWidth) * pictureHeight + pictureWidth / 2) / pictureWidth);
    } else {  // bars at the sides
        area.height = windowHeight;
        area.width = int((int64_t(windowHeight) * pictureWidth + pictureHeight / 2) / pictureHeight);
    }
    area.x = (windowWidth - area.width) / 2;
    area.y = (windowHeight - area.height) / 2;
    return area;
}

void Flip(int sync) {
    drawBackdrop();
    detail::SdlContext& c = detail::sdl();
    if (c.renderer && (c.screen || c.target) && ds().framesDrawn) keepCoveringTheDisplay();
    if (c.screen && c.renderer && ds().framesDrawn) {
        clearNow();
        makePutOffCopies(true);
        SDL_RenderFlush(c.renderer);
        if (!c.presenter.present(c.window, c.screen) && !c.framebufferAccelerated) {
            // A window system without pictures of its own for windows: SDL's OpenGL stand-in is let in.
            c.framebufferAccelerated = true;
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
            c.presenter.present(c.window, c.screen);
        }
        paceFrame(sync);
    } else if (c.renderer && c.target && ds().framesDrawn) {
        clearNow();
        SDL_SetRenderTarget(c.renderer, nullptr);
        // The window is cleared black for the bars, then the picture copied unblended into its area.
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(c.renderer, &width, &height);
        const PictureArea area = FitPicture(width, height, state().virtualWidth, state().virtualHeight);
        const SDL_Rect into{area.x, area.y, area.width, area.height};
        SDL_RenderSetClipRect(c.renderer, nullptr);
        SDL_SetRenderDrawBlendMode(c.renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(c.renderer, 0, 0, 0, 255);
        SDL_RenderClear(c.renderer);
        SDL_RenderCopy(c.renderer, c.target, nullptr, &into);
        SDL_RenderPresent(c.renderer);
        SDL_SetRenderTarget(c.renderer, c.target);
        applyClip();  // binding a target drops the clip rectangle
        paceFrame(sync);
    }
    PollSystem();
}

void EndGraphics() {
    detail::closeGraphics();
}

void HideMouse() {
    state().mouseHidden = true;
    if (detail::sdl().started) SDL_ShowCursor(SDL_DISABLE);
}

void ShowMouse() {
    state().mouseHidden = false;
    if (detail::sdl().started) SDL_ShowCursor(SDL_ENABLE);
}

bool GraphicsOpen() {
    return detail::sdl().renderer != nullptr;
}
int GraphicsWidth() {
    return state().virtualWidth;
}
int GraphicsHeight() {
    return state().virtualHeight;
}

// --- images -------------------------------------------------------------------------------------

void SetMaskColor(int r, int g, int b) {
    DrawState& d = ds();
    d.maskOn = true;
    d.maskRed = r;
    d.maskGreen = g;
    d.maskBlue = b;
}

void AutoMidHandle(bool on) {
    ds().autoMidHandle = on;
}

bool DecodePixmap(const std::vector<uint8_t>& bytes, Pixmap& out) {
    const uint8_t* data = bytes.data();
    const size_t size = bytes.size();
    if (codec::isPng(data, size)) return codec::decodePng(data, size, out);
    if (codec::isJpeg(data, size)) return codec::decodeJpeg(data, size, out);
    if (codec::isBmp(data, size)) return codec::decodeBmp(data, size, out);
    return false;
}

bool LoadPixmap(const std::string& url, Pixmap& out) {
    std::optional<std::vector<uint8_t>> bytes = LoadBytes(url);
    if (!bytes) return false;  // a missing file is for the caller to report
    const uint8_t* data = bytes->data();
    const size_t size = bytes->size();
    if (!codec::isPng(data, size) && !codec::isJpeg(data, size) && !codec::isBmp(data, size)) {
        LogLine("Could not decode " + url + ": not a PNG, JPEG or BMP picture");
        return false;
    }
    if (DecodePixmap(*bytes, out)) return true;
    LogLine("Could not decode " + url + ": " + codec::lastError());
    return false;
}

ImageRef LoadImage(const std::string& url, int flags) {
    Pixmap pixmap;
    if (!LoadPixmap(url, pixmap)) return nullptr;
    return LoadImage(pixmap, flags);
}

ImageRef LoadImage(const Pixmap& pixmap, int flags) {
    return makeImage(pixmap, pixmap.width, pixmap.height, 0, 1, flags);
}

// Kept as the file's bytes until drawn: a font's glyphs are read this way, and most never show.
ImageRef LoadImage(Stream& stream, int flags) {
    std::vector<uint8_t> file;
    int width = 0, height = 0;
    if (!codec::readPngFile(stream, file, width, height)) {
        LogLine("Could not decode a picture inside a file: " + codec::lastError());
        return nullptr;
    }
    auto image = newImage(width, height, flags);
    image->packed = std::move(file);
    image->masks.resize(1);
    image->pending.resize(1);
    image->maskPending = true;
    return image;
}

ImageRef LoadAnimImage(const std::string& url, int frameWidth, int frameHeight, int firstFrame, int frameCount,
                       int flags) {
    Pixmap pixmap;
    if (!LoadPixmap(url, pixmap)) return nullptr;
    return makeImage(pixmap, frameWidth, frameHeight, firstFrame, frameCount, flags);
}

ImageRef LoadAnimImage(const Pixmap& pixmap, int frameWidth, int frameHeight, int firstFrame, int frameCount,
                       int flags) {
    return makeImage(pixmap, frameWidth, frameHeight, firstFrame, frameCount, flags);
}

void SetImageHandle(const ImageRef& image, float x, float y) {
    if (!image) return;
    image->handleX = x;
    image->handleY = y;
}

void MidHandleImage(const ImageRef& image) {
    if (image) SetImageHandle(image, float(image->frameWidth) * 0.5f, float(image->frameHeight) * 0.5f);
}

float ImageHandleX(const ImageRef& image) {
    return image ? image->handleX : 0;
}
float ImageHandleY(const ImageRef& image) {
    return image ? image->handleY : 0;
}
int ImageWidth(const ImageRef& image) {
    return image ? image->frameWidth : 0;
}
int ImageHeight(const ImageRef& image) {
    return image ? image->frameHeight : 0;
}
int ImageFrames(const ImageRef& image) {
    return image ? image->frameCount() : 0;
}

Pixmap ImageFramePixels(const ImageRef& image, int frame) {
    if (!image || frame < 0 || frame >= image->frameCount()) return {};
    return image->pixels(frame);
}

// --- drawing ------------------------------------------------------------------------------------

namespace {

// Notes a drawing call while recording.
void note(DrawnKind kind, const ImageRef& image, int frame, float x, float y, float width, float height, float sx,
          float sy) {
    if (!ds().recording) return;
    const DrawState& d = ds();
    DrawnItem item;
    item.kind = kind;
    item.image = image;
    item.frame = frame;
    item.x = x, item.y = y, item.width = width, item.height = height;
    if (image) item.handleX = image->handleX, item.handleY = image->handleY;
    item.scaleX = sx, item.scaleY = sy, item.rotation = d.rotation;
    item.red = d.red, item.green = d.green, item.blue = d.blue, item.alpha = d.alpha;
    item.blend = d.blend;
    item.clipped = d.customViewport;
    item.viewX = d.viewX, item.viewY = d.viewY, item.viewWidth = d.viewWidth, item.viewHeight = d.viewHeight;
    state().record.push_back(std::move(item));
}

}  // namespace

void RecordDrawing(bool on) {
    ds().recording = on;
    if (!on) state().record.clear();
}

bool DrawingHasEffect() {
    return ds().framesDrawn || ds().recording;
}

size_t DrawingRecordSize() {
    return state().record.size();
}

std::vector<DrawnItem> TakeDrawingRecord() {
    return std::exchange(state().record, {});
}

void BeginBackdrop() {
    drawBackdrop();  // one left open is drawn first
    const detail::SdlContext& c = detail::sdl();
    backdrop().keeping = c.screen && c.software && ds().framesDrawn;
}

void EndBackdrop() {
    drawBackdrop();
}

void DrawImage(const ImageRef& image, float x, float y, int frame) {
    if (!image || !DrawingHasEffect()) return;
    const DrawState& d = ds();
    note(DrawnKind::Picture, image, frame, x, y, float(image->frameWidth), float(image->frameHeight), d.scaleX,
         d.scaleY);
    if (keepForBackdrop(image, frame, x, y, d.scaleX, d.scaleY)) return;
    drawFrame(*image, frame, x, y, d.scaleX, d.scaleY, d.rotation);
}

void DrawImageRect(const ImageRef& image, float x, float y, float width, float height, int frame) {
    if (!image || image->frameWidth <= 0 || image->frameHeight <= 0 || !DrawingHasEffect()) return;
    // Stretching scales the handle too, so the handle point stays on (x, y).
    const DrawState& d = ds();
    const float sx = d.scaleX * width / float(image->frameWidth),
                sy = d.scaleY * height / float(image->frameHeight);
    note(DrawnKind::Picture, image, frame, x, y, float(image->frameWidth), float(image->frameHeight), sx, sy);
    if (keepForBackdrop(image, frame, x, y, sx, sy)) return;
    drawFrame(*image, frame, x, y, sx, sy, d.rotation);
}

void DrawRect(float x, float y, float width, float height) {
    if (!DrawingHasEffect()) return;
    drawBackdrop();  // what was kept goes under it
    note(DrawnKind::Rect, nullptr, 0, x, y, width, height, ds().scaleX, ds().scaleY);
    SDL_Renderer* renderer = drawingRenderer();
    if (!renderer || !finite(x) || !finite(y) || !finite(width) || !finite(height)) return;
    const DrawState& d = ds();
    const SDL_FPoint corners[4] = {transformed(x, y, 0, 0), transformed(x, y, width, 0),
                                   transformed(x, y, width, height), transformed(x, y, 0, height)};
    if (detail::sdl().screen)
        noteDrawn({corners[0], corners[1], corners[2], corners[3]}, drawingPrint(PrintKind::Rect)
                                                                        .add(x)
                                                                        .add(y)
                                                                        .add(width)
                                                                        .add(height)
                                                                        .add(d.scaleX)
                                                                        .add(d.scaleY)
                                                                        .add(d.rotation));
    if (d.rotation == 0) {
        float w = width * d.scaleX, h = height * d.scaleY;
        SDL_FRect rect{std::min(x, x + w), std::min(y, y + h), std::fabs(w), std::fabs(h)};
        if (!(rect.w > 0 && rect.h > 0) || fillRectSoftware(rect)) return;
        settlePutOffCopies();  // SDL draws next, in the colour set after the lines put off were drawn
        setDrawColour(renderer);
        SDL_RenderFillRectF(renderer, &rect);
        return;
    }
    settlePutOffCopies();  // SDL draws next, with the blend set after the lines put off were drawn
    setDrawColour(renderer);
    const SDL_Color colour{clampByte(d.red), clampByte(d.green), clampByte(d.blue), alphaByte()};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = SDL_Vertex{corners[i], colour, SDL_FPoint{0, 0}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, nullptr, vertices, 4, indices, 6);
}

void DrawLine(float x1, float y1, float x2, float y2) {
    if (!DrawingHasEffect()) return;
    drawBackdrop();
    note(DrawnKind::Line, nullptr, 0, x1, y1, x2 - x1, y2 - y1, ds().scaleX, ds().scaleY);
    SDL_Renderer* renderer = drawingRenderer();
    if (!renderer || !finite(x1) || !finite(y1) || !finite(x2) || !finite(y2)) return;
    SDL_FPoint end = transformed(x1, y1, x2 - x1, y2 - y1);
    if (detail::sdl().screen)
        noteDrawn({SDL_FPoint{x1, y1}, end}, drawingPrint(PrintKind::Line).add(x1).add(y1).add(end.x).add(end.y));
    if (puttingOff()) {  // drawn by SDL in its turn among the copies put off
        PutOff line;
        line.kind = PutOff::Kind::Line;
        line.dst = SDL_FRect{x1, y1, end.x, end.y};
        const DrawState& d = ds();
        line.by = detail::Modulation{clampByte(d.red), clampByte(d.green), clampByte(d.blue), alphaByte()};
        line.blend = sdlBlend(d.blend);
        const SDL_FPoint ends[2] = {SDL_FPoint{x1, y1}, end};
        if (visibleViewport(line.view) && reachBox(ends, line.reach)) keepPutOff(line);
        return;
    }
    settlePutOffCopies();  // SDL draws next, in the colour set after the lines put off were drawn
    setDrawColour(renderer);
    SDL_RenderDrawLineF(renderer, x1, y1, end.x, end.y);
}

void DrawText(const std::string& text, float x, float y) {
    if (text.empty()) return;
    drawBackdrop();
    if (!drawingRenderer()) return;
    Image* font = debugFont();
    if (!font) return;
    const DrawState& d = ds();
    const std::vector<uint32_t> chars = detail::utf8CodePoints(text);
    for (size_t i = 0; i < chars.size(); ++i) {
        uint32_t cp = chars[i];
        if (cp < uint32_t(detail::kDebugFirstChar) || cp > uint32_t(detail::kDebugLastChar)) cp = '?';
        if (cp == ' ') continue;
        SDL_FPoint at = transformed(x, y, float(i) * float(detail::kDebugGlyphWidth), 0);
        drawFrame(*font, int(cp) - detail::kDebugFirstChar, at.x, at.y, d.scaleX, d.scaleY, d.rotation);
    }
}

int TextWidth(const std::string& text) {
    return int(detail::utf8CodePoints(text).size()) * detail::kDebugGlyphWidth;
}
int TextHeight(const std::string& text) {
    return detail::kDebugGlyphHeight;
}

void SetColor(int r, int g, int b) {
    DrawState& d = ds();
    d.red = std::clamp(r, 0, 255);
    d.green = std::clamp(g, 0, 255);
    d.blue = std::clamp(b, 0, 255);
}

void GetColor(int& r, int& g, int& b) {
    const DrawState& d = ds();
    r = d.red;
    g = d.green;
    b = d.blue;
}

void SetAlpha(float alpha) {
    ds().alpha = alpha >= 0 ? std::min(alpha, 1.0f) : 0.0f;
}  // NaN gives 0 too
float GetAlpha() {
    return ds().alpha;
}
void SetBlend(BlendMode mode) {
    ds().blend = mode;
}
BlendMode GetBlend() {
    return ds().blend;
}
void SetRotation(float degrees) {
    ds().rotation = degrees;
}
float GetRotation() {
    return ds().rotation;
}

void SetScale(float sx, float sy) {
    ds().scaleX = sx;
    ds().scaleY = sy;
}

void GetScale(float& sx, float& sy) {
    sx = ds().scaleX;
    sy = ds().scaleY;
}

void SetViewport(int x, int y, int width, int height) {
    DrawState& d = ds();
    d.customViewport = true;
    d.viewX = x;
    d.viewY = y;
    d.viewWidth = width;
    d.viewHeight = height;
    applyClip();
}

void GetViewport(int& x, int& y, int& width, int& height) {
    const DrawState& d = ds();
    if (!d.customViewport) {
        x = y = 0;
        width = state().virtualWidth;
        height = state().virtualHeight;
        return;
    }
    x = d.viewX;
    y = d.viewY;
    width = d.viewWidth;
    height = d.viewHeight;
}

void SetClsColor(int r, int g, int b) {
    DrawState& d = ds();
    d.clsRed = r;
    d.clsGreen = g;
    d.clsBlue = b;
}

int ImagesCollide(const ImageRef& image1, int x1, int y1, int frame1, const ImageRef& image2, int x2, int y2,
                  int frame2) {
    if (!image1 || !image2) return 0;
    if (frame1 < 0 || frame1 >= image1->frameCount() || frame2 < 0 || frame2 >= image2->frameCount()) return 0;
    const CoverMask& a = image1->mask(frame1);
    const CoverMask& b = image2->mask(frame2);
    const int64_t width1 = image1->frameWidth, height1 = image1->frameHeight;
    const int64_t width2 = image2->frameWidth, height2 = image2->frameHeight;
    const int64_t left1 = int64_t(x1) - int64_t(std::floor(image1->handleX));
    const int64_t top1 = int64_t(y1) - int64_t(std::floor(image1->handleY));
    const int64_t left2 = int64_t(x2) - int64_t(std::floor(image2->handleX));
    const int64_t top2 = int64_t(y2) - int64_t(std::floor(image2->handleY));

    const int64_t left = std::max(left1, left2), right = std::min(left1 + width1, left2 + width2);
    const int64_t top = std::max(top1, top2), bottom = std::min(top1 + height1, top2 + height2);
    if (left >= right || top >= bottom) return 0;
    for (int64_t y = top; y < bottom; ++y)
        for (int64_t x = left; x < right; ++x)
            if (a.covered(int(x - left1), int(y - top1)) && b.covered(int(x - left2), int(y - top2))) return 1;
    return 0;
}

// --- frame grabbing -----------------------------------------------------------------------------

Pixmap GrabPixmap(int x, int y, int width, int height) {
    drawBackdrop();
    if (width <= 0 || height <= 0) return {};
    Pixmap out(width, height, argb(255, 0, 0, 0));
    detail::SdlContext& c = detail::sdl();
    if (!haveScreen()) return out;
    clearNow();
    makePutOffCopies(false);
    const GraphicsState& s = state();
    SDL_Rect wanted{x, y, width, height}, screen{0, 0, s.virtualWidth, s.virtualHeight}, part;
    if (!SDL_IntersectRect(&wanted, &screen, &part)) return out;
    std::vector<uint32_t> pixels(size_t(part.w) * size_t(part.h));
    if (SDL_RenderReadPixels(c.renderer, &part, SDL_PIXELFORMAT_ARGB8888, pixels.data(), part.w * 4) != 0)
        return out;
    for (int row = 0; row < part.h; ++row)
        for (int col = 0; col < part.w; ++col)
            out.at(part.x - x + col, part.y - y + row) =
                pixels[size_t(row) * size_t(part.w) + size_t(col)] | 0xFF000000u;
    return out;
}

bool SavePixmapJPeg(const Pixmap& pixmap, const std::string& path, int quality) {
    return codec::encodeJpeg(pixmap, ResolvePath(path), quality);
}

bool SavePixmapPNG(const Pixmap& pixmap, const std::string& path) {
    return codec::encodePng(pixmap, ResolvePath(path));
}

}  // namespace platform
