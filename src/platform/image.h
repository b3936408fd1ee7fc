// A picture the game draws, as the drawing files see it: each frame on a texture of the renderer (one per
// way round), what of it holds visible pixels, and its hit mask. Made, loaded and taken off a renderer in
// graphics.cpp.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/graphics.h"
#include "platform/sdl_context.h"

namespace platform {

namespace detail {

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

}  // namespace detail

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
    std::vector<detail::CoverMask> masks;
    // A frame's pixels while no texture holds them: before the first renderer, or between two.
    std::vector<Pixmap> pending;
    // A one-frame picture read from a file may keep the file's bytes instead of any pixels and be
    // decoded only when a texture or its hit mask needs it: the many font glyphs never drawn are never
    // decoded at all.
    std::vector<uint8_t> packed;
    bool maskPending = false;         // a packed picture's mask is made when first asked for
    std::optional<uint32_t> maskKey;  // the mask colour cleared when the picture was made
    const uint64_t serial;            // never given twice (see nextImageSerial)

    Image();
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    int frameCount() const { return int(masks.size()); }

    // The frame's hit mask; a packed picture that cannot be decoded covers nothing.
    const detail::CoverMask& mask(int frame) {
        if (maskPending) {
            maskPending = false;
            Pixmap pixels = unpack();
            masks[0] = detail::CoverMask(pixels.empty() ? Pixmap(frameWidth, frameHeight) : pixels);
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
    bool keepPixelsOffRenderer(SDL_Texture* scratch);

    void releaseTextures();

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

    static SDL_Rect bounds(const Pixmap& pixels);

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

    static Pixmap mirrored(Pixmap pixels, int flip);

    // A small frame is copied by bands of rows that hold visible pixels, each cut to its own columns; a
    // clear gap of this many rows or more between two parts makes them separate bands.
    static constexpr int kBandGap = 32;
    // A large frame (a backdrop layer, say) is measured in square cells: clear ones are skipped, and
    // runs of opaque ones are copied without blending.
    static constexpr int kCell = 32;
    static constexpr int kCellsFrom = 256 * 256;

    // Reads the rows' reach, which a frame small enough for bands always has.
    static void measureBands(Face& face, const Pixmap& pixels);

    // Runs of like cells along each row of cells, a run joined to the one above it when both span the
    // same columns.
    static void measureCells(Face& face, const Pixmap& pixels);

    static void measure(Face& face, const Pixmap& pixels);

    Face makeFace(detail::SdlContext& c, const Pixmap& pixels);

    // The packed file decoded; a file that does not decode is reported once and let go, and the picture
    // then shows nothing.
    Pixmap unpack();

    // An opaque picture takes the virtual screen's own format, so that its plain copies are plain
    // memory copies; its alpha is 255 throughout either way.
    SDL_Texture* makeTexture(detail::SdlContext& c, const Pixmap& pixels, bool opaque);

    // The frame's texture copied unblended into `scratch` (a target at least the frame's size, or
    // null for one made here) and read from there.
    Pixmap readBack(int frame, SDL_Texture* scratch);

    std::vector<Slot> textures_;
    uint64_t generation_ = 0;
    size_t listed_;  // where this image stands in liveImages()
};

namespace detail {

// The frames of a picture, each on its texture at once.
ImageRef makeImage(const Pixmap& source, int frameWidth, int frameHeight, int firstFrame, int frameCount,
                   int flags);

// Every image's textures copied back into memory, through one scratch target big enough for all.
void keepImagesOffRenderer();

}  // namespace detail

}  // namespace platform
