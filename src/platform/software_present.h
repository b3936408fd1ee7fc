// How the software renderer's virtual screen reaches the window: scaled into the picture's area with the
// bars round it black, and only the parts that changed since the last present are scaled and sent, so
// that a screen where little moves costs little to show. What changed is learnt from the drawing calls,
// not by reading the screen: each block of the screen keeps a fingerprint of the clear and the calls that
// reached it since, in order, and a block whose fingerprint is the one last sent was drawn just as it was
// then, so its pixels are the ones the window shows already.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/graphics.h"
#include "platform/picture_scale.h"

namespace platform::detail {

class SoftwarePresenter {
public:
    // Shows `screen` (32-bit pixels) on the window's picture; false when the window has no picture. A
    // picture of the screen's size, made of the same pixels, lends the screen its pixels from then on (the
    // screen is drawn straight into it), so that a present only tells the window system what changed.
    bool present(SDL_Window* window, SDL_Surface* screen);
    // The window's picture, the screen having taken its pixels back first when the picture is about to be
    // made anew (the window's size changed).
    SDL_Surface* picture(SDL_Window* window, SDL_Surface* screen);
    // The screen takes back its own pixels, holding what the picture holds: before anything that may make the
    // window's picture anew, or close it.
    void release(SDL_Surface* screen);
    // Whether the screen is drawn straight into the window's picture.
    bool drawsOnPicture() const { return lent_ != nullptr; }
    // The next present sends everything (the window was uncovered, or its picture made anew).
    void forget() { known_ = false; }

    // The virtual screen is `width` x `height` and newly made: the next present sends everything.
    void track(int width, int height);
    // The whole screen was cleared, the clear told apart by `print` (its colour).
    void cleared(uint64_t print);
    // A drawing call told apart by `print` (everything it was drawn with) may have changed pixels inside
    // the rectangle at (x, y) of that size, and nowhere else.
    void drawn(int x, int y, int width, int height, uint64_t print);
    // The rectangles of the window's picture the last present sent.
    const std::vector<SDL_Rect>& sent() const { return sent_; }

    // The virtual screen now holds the pixels of every call told so far, or (`known` false) pixels made
    // otherwise.
    void held(bool known = true);
    // Once the screen's pixels are known, the parts of the screen whose calls differ from those of the pixels
    // it holds (or that `reached` marks): blocks a row of them after another, `columns()` to a row, each
    // `blockWidth` by `blockHeight` pixels; false when what the screen holds is not known.
    bool changedSinceHeld(std::vector<uint8_t>& changed) const;
    // The blocks that the rectangle at (x, y) of that size reaches, marked in `changed`; true when any of
    // them was not marked before.
    bool mark(std::vector<uint8_t>& changed, int x, int y, int width, int height) const;
    // Whether the rectangle reaches any block marked in `changed`.
    bool reaches(const std::vector<uint8_t>& changed, const SDL_Rect& area) const;
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    static constexpr int blockWidth = 64;
    static constexpr int blockHeight = 16;

    // The linear filter's samples and one row of it a pixel at a time (see picture_scale.h), for the copies
    // of large scaled pictures the renderer keeps.
    using Tap = ScaleTap;
    static std::vector<Tap> taps(int sourceSize, int scaledSize) { return scaleTaps(sourceSize, scaledSize); }
    static void scaleRow(const uint32_t* source, int pitch, const std::vector<Tap>& across, const Tap& down,
                         int from, int to, uint32_t* out) {
        scaleRowOneByOne(source, pitch, across, down, from, to, out);
    }

private:
    static constexpr int kTileWidth = blockWidth;
    static constexpr int kTileHeight = blockHeight;

    // The blocks the rectangle at (x, y) of that size reaches on the screen tracked; false when none.
    struct Blocks {
        int firstRow = 0, lastRow = -1, firstColumn = 0, lastColumn = -1;
    };
    bool blocksOf(int x, int y, int width, int height, Blocks& blocks) const;

    void showWhole(SDL_Surface* picture, const SDL_Surface* screen);
    // Scales (or copies) the source rectangle `changed`, with what it affects round it, into the picture.
    SDL_Rect show(SDL_Surface* picture, const SDL_Surface* screen, const SDL_Rect& changed);
    bool sameSize() const { return area_.width == sourceWidth_ && area_.height == sourceHeight_; }

    bool known_ = false;
    // The window's picture whose pixels the screen is drawn on, its size, and the screen's own pixels then.
    const SDL_Surface* lent_ = nullptr;
    int lentWidth_ = 0, lentHeight_ = 0;
    void* ownPixels_ = nullptr;
    // The blocks' fingerprints as drawn, as last sent and as the screen holds them; `columns_` blocks to a
    // row of them.
    std::vector<uint64_t> drawnPrints_, sentPrints_, heldPrints_;
    bool heldKnown_ = false;
    int columns_ = 0, rows_ = 0, trackedWidth_ = 0, trackedHeight_ = 0;
    const SDL_Surface* picture_ = nullptr;
    int pictureWidth_ = 0, pictureHeight_ = 0;
    int sourceWidth_ = 0, sourceHeight_ = 0;
    PictureArea area_;
    PictureScaler scaler_;
    std::vector<SDL_Rect> runs_, sent_;
};

}  // namespace platform::detail
