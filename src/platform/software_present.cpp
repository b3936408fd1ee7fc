/*
 * Presents the virtual screen by comparing two fingerprints per block: drawing calls fold theirs
 * into `drawnPrints_`, and `present` sends the blocks that differ from `sentPrints_`. A present
 * first settles the window's picture, its area and the block grid, then shows either everything
 * (`known_` false) or only runs of changed blocks. When picture and screen have the same layout,
 * the screen's pixel pointer is switched to the picture's memory, and `picture` and `release` must
 * switch it back before that memory goes. A second comparison, against `heldPrints_`, tells
 * callers which blocks the screen itself no longer holds as drawn.
 */
#include "platform/software_present.h"

#include <algorithm>
#include <cstring>

namespace platform::detail {

namespace {

// Whether the window's picture takes the virtual screen's pixels as they are (alpha, red, green, blue
// from the top byte down, the alpha byte unused).
bool takesScreenPixels(const SDL_Surface* picture) {
    const SDL_PixelFormat* f = picture->format;
    // The alpha mask is not compared, so a picture with an alpha channel passes as well as one
    // without.
    return f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000u && f->Gmask == 0x0000FF00u && f->Bmask == 0x000000FFu;
}

// A fingerprint folded with the next one.
inline uint64_t fold(uint64_t print, uint64_t next) {
    // Every step can be undone (both factors are odd), so two different values of `next` folded
    // into the same print give different results. The order of calls counts too: A then B ends
    // elsewhere than B then A.
    uint64_t h = (print ^ next) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 32);
}

// The pitch counts bytes, so the step down the rows is made on a byte pointer before the cast to
// pixels.
const uint32_t* rowOf(const SDL_Surface* surface, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                             size_t(y) * size_t(surface->pitch));
}

uint32_t* rowOf(SDL_Surface* surface, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                       size_t(y) * size_t(surface->pitch));
}

}  // namespace

void SoftwarePresenter::track(int width, int height) {
    // Negative sizes count as zero. The block counts round up: 360 rows of pixels make (360 + 15)
    // / 16 = 22 full bands and a last one of 8 rows, 23 in all.
    trackedWidth_ = std::max(width, 0), trackedHeight_ = std::max(height, 0);
    columns_ = (trackedWidth_ + kTileWidth - 1) / kTileWidth;
    rows_ = (trackedHeight_ + kTileHeight - 1) / kTileHeight;
    drawnPrints_.assign(size_t(columns_) * size_t(rows_), 0);
    sentPrints_ = drawnPrints_;
    heldPrints_ = drawnPrints_;
    // All prints are now equal, so a comparison would find nothing changed; only this flag makes
    // the next present send the picture.
    known_ = false;
    heldKnown_ = false;
}

void SoftwarePresenter::held(bool known) {
    heldKnown_ = known;
    if (known) heldPrints_ = drawnPrints_;
}

bool SoftwarePresenter::changedSinceHeld(std::vector<uint8_t>& changed) const {
    // `changed` is left as it was on failure; otherwise every entry is overwritten, so marks from
    // an earlier use do not linger.
    if (!heldKnown_ || heldPrints_.size() != drawnPrints_.size()) return false;
    changed.resize(drawnPrints_.size());
    for (size_t i = 0; i < drawnPrints_.size(); ++i) changed[i] = drawnPrints_[i] != heldPrints_[i];
    return true;
}

bool SoftwarePresenter::blocksOf(int x, int y, int width, int height, Blocks& blocks) const {
    // The sums are made in 64 bits, so a rectangle far off the screen cannot overflow. Right and
    // bottom are exclusive, hence the - 1 below: x = 60 with width 8 ends at 68 and reaches
    // columns 0 to 67 / 64 = 1, while x = 0 with width 64 stays in column 0. An empty or negative
    // size ends in false.
    const int64_t left = std::max<int64_t>(x, 0), top = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(int64_t(x) + width, trackedWidth_);
    const int64_t bottom = std::min<int64_t>(int64_t(y) + height, trackedHeight_);
    if (right <= left || bottom <= top) return false;
    blocks = Blocks{int(top / kTileHeight), int((bottom - 1) / kTileHeight), int(left / kTileWidth),
                    int((right - 1) / kTileWidth)};
    return true;
}

bool SoftwarePresenter::mark(std::vector<uint8_t>& changed, int x, int y, int width, int height) const {
    Blocks b;
    // `changed` must have one entry per block of the current grid, as `changedSinceHeld` leaves
    // it; one sized for another grid is refused.
    if (changed.size() != drawnPrints_.size() || !blocksOf(x, y, width, height, b)) return false;
    bool newly = false;
    for (int row = b.firstRow; row <= b.lastRow; ++row)
        for (int column = b.firstColumn; column <= b.lastColumn; ++column) {
            uint8_t& block = changed[size_t(row) * size_t(columns_) + size_t(column)];
            newly = newly || !block;
            block = 1;
        }
    return newly;
}

bool SoftwarePresenter::reaches(const std::vector<uint8_t>& changed, const SDL_Rect& area) const {
    Blocks b;
    if (changed.size() != drawnPrints_.size() || !blocksOf(area.x, area.y, area.w, area.h, b)) return false;
    for (int row = b.firstRow; row <= b.lastRow; ++row)
        for (int column = b.firstColumn; column <= b.lastColumn; ++column)
            if (changed[size_t(row) * size_t(columns_) + size_t(column)]) return true;
    return false;
}

void SoftwarePresenter::cleared(uint64_t print) {
    // Folding starts from 0 and not from the old print, which drops the history: a frame that is
    // cleared and drawn with the same calls as the last one ends with the same prints and costs no
    // sending.
    std::fill(drawnPrints_.begin(), drawnPrints_.end(), fold(0, print));
}

void SoftwarePresenter::drawn(int x, int y, int width, int height, uint64_t print) {
    Blocks b;
    if (!blocksOf(x, y, width, height, b)) return;
    // A block touched at one corner counts as wholly drawn. Without a clear in between the prints
    // go on folding, so even a repeated call normally makes its blocks differ from those sent.
    for (int row = b.firstRow; row <= b.lastRow; ++row) {
        uint64_t* blocks = drawnPrints_.data() + size_t(row) * size_t(columns_);
        for (int column = b.firstColumn; column <= b.lastColumn; ++column)
            blocks[column] = fold(blocks[column], print);
    }
}

void SoftwarePresenter::showWhole(SDL_Surface* picture, const SDL_Surface* screen) {
    const Uint32 black = SDL_MapRGB(picture->format, 0, 0, 0);
    const SDL_Rect bars[4] = {
        {0, 0, picture->w, area_.y},
        {0, area_.y + area_.height, picture->w, picture->h - area_.y - area_.height},
        {0, area_.y, area_.x, area_.height},
        {area_.x + area_.width, area_.y, picture->w - area_.x - area_.width, area_.height},
    };
    // Bars are painted only here, so a change of the picture's area has to come through `known_`
    // being false. With an area of 800 x 450 at (0, 75) in an 800 x 600 picture, the upper and
    // lower bars are 75 high and the side ones have no width and are skipped.
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_FillRect(picture, &bar, black);
    show(picture, screen, SDL_Rect{0, 0, sourceWidth_, sourceHeight_});
    sentPrints_ = drawnPrints_;
    known_ = true;
}

SDL_Rect SoftwarePresenter::show(SDL_Surface* picture, const SDL_Surface* screen, const SDL_Rect& changed) {
    // While the pixels are lent there is nothing to copy; the rectangle is only moved into the
    // picture's coordinates for SDL.
    if (picture->pixels == screen->pixels)  // drawn there already
        return SDL_Rect{area_.x + changed.x, area_.y + changed.y, changed.w, changed.h};
    if (sameSize()) {
        for (int y = changed.y; y < changed.y + changed.h; ++y)
            std::memcpy(rowOf(picture, area_.y + y) + area_.x + changed.x, rowOf(screen, y) + changed.x,
                        size_t(changed.w) * 4);
        return SDL_Rect{area_.x + changed.x, area_.y + changed.y, changed.w, changed.h};
    }
    // A scaled pixel can draw on neighbours of its source pixel, so the part redone is the one
    // `reach` gives, in coordinates of the area. The scaler takes its pitches in pixels, hence the
    // division by 4.
    const PictureArea part = scaler_.reach(PictureArea{changed.x, changed.y, changed.w, changed.h});
    scaler_.scale(rowOf(screen, 0), screen->pitch / 4, part, rowOf(picture, area_.y) + area_.x,
                  picture->pitch / 4);
    return SDL_Rect{area_.x + part.x, area_.y + part.y, part.width, part.height};
}

void SoftwarePresenter::release(SDL_Surface* screen) {
    if (!lent_) return;
    // The picture must still exist here, as the screen's pixels are read from it. One block copy
    // is enough because pixels are lent only when pitch and height agree. Without a screen the
    // loan is merely forgotten.
    if (screen && screen->pixels != ownPixels_) {
        std::memcpy(ownPixels_, screen->pixels, size_t(screen->pitch) * size_t(screen->h));
        screen->pixels = ownPixels_;
    }
    lent_ = nullptr;
    ownPixels_ = nullptr;
}

SDL_Surface* SoftwarePresenter::picture(SDL_Window* window, SDL_Surface* screen) {
    if (lent_) {
        // The size is checked before SDL is asked for the picture: that call may free the old one
        // after a resize, and the copy in `release` would then read freed memory.
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        if (width != lentWidth_ || height != lentHeight_) release(screen);
    }
    SDL_Surface* picture = SDL_GetWindowSurface(window);
    if (lent_ && picture != lent_) {
        // Made anew unannounced: the pixels lent are gone, and with them the screen's.
        screen->pixels = ownPixels_;
        lent_ = nullptr;
        ownPixels_ = nullptr;
        known_ = false;
        // The screen's own pixels date from the start of the loan, so no fingerprint describes
        // them.
        heldKnown_ = false;
    }
    return picture;
}

bool SoftwarePresenter::present(SDL_Window* window, SDL_Surface* screen) {
    SDL_Surface* picture = this->picture(window, screen);
    if (!picture) return false;
    if (!takesScreenPixels(picture) || screen->format->BytesPerPixel != 4) {
        // A window of another kind of pixel: SDL converts the whole picture each time.
        area_ = FitPicture(picture->w, picture->h, screen->w, screen->h);
        SDL_Rect into{area_.x, area_.y, area_.width, area_.height};
        SDL_FillRect(picture, nullptr, SDL_MapRGB(picture->format, 0, 0, 0));
        SDL_BlitScaled(const_cast<SDL_Surface*>(screen), nullptr, picture, &into);
        SDL_UpdateWindowSurface(window);
        sent_.assign(1, SDL_Rect{0, 0, picture->w, picture->h});
        // No prints are recorded on this path, so a later picture of the right format starts by
        // showing everything.
        known_ = false;
        return true;
    }
    // Sizes are compared along with the pointer, since a new surface can land at the address of a
    // freed one.
    if (picture != picture_ || picture->w != pictureWidth_ || picture->h != pictureHeight_ ||
        screen->w != sourceWidth_ || screen->h != sourceHeight_) {
        picture_ = picture;
        pictureWidth_ = picture->w, pictureHeight_ = picture->h;
        sourceWidth_ = screen->w, sourceHeight_ = screen->h;
        area_ = FitPicture(picture->w, picture->h, screen->w, screen->h);
        scaler_.resize(sourceWidth_, sourceHeight_, area_.width, area_.height);
        known_ = false;
    }
    // This comes before the test of `known_`, because a new grid clears that flag.
    if (screen->w != trackedWidth_ || screen->h != trackedHeight_) track(screen->w, screen->h);
    if (!known_) {
        showWhole(picture, screen);
        SDL_UpdateWindowSurface(window);
        sent_.assign(1, SDL_Rect{0, 0, picture->w, picture->h});
        // Now that the two hold the same, the screen is drawn on the picture's pixels when they are alike.
        if (!lent_ && sameSize() && area_.x == 0 && area_.y == 0 && picture->pitch == screen->pitch &&
            picture->h == screen->h) {
            // The window's size is kept, and not the picture's, because `picture` compares it with
            // what the same SDL call gives later.
            int width = 0, height = 0;
            SDL_GetWindowSize(window, &width, &height);
            lent_ = picture;
            lentWidth_ = width, lentHeight_ = height;
            ownPixels_ = screen->pixels;
            screen->pixels = picture->pixels;
        }
        return true;
    }
    // The screen in bands of blocks; a run of changed blocks in a band is one rectangle, and so is a run
    // over the same columns as one that ends where it starts, in the band above.
    runs_.clear();
    size_t aboveFrom = 0, aboveTo = 0;  // the runs of the band above
    for (int row = 0; row < rows_; ++row) {
        // The last band is cut to the screen: with 360 rows, band 22 starts at 352 and is 8 high.
        const int bandY = row * kTileHeight, bandHeight = std::min(kTileHeight, sourceHeight_ - bandY);
        const uint64_t* drawn = drawnPrints_.data() + size_t(row) * size_t(columns_);
        uint64_t* sent = sentPrints_.data() + size_t(row) * size_t(columns_);
        const size_t bandFrom = runs_.size();
        size_t above = aboveFrom;
        int runStart = -1;
        // The loop goes one past the last column so that a run reaching the right edge is closed
        // too; `tileX` is then the screen's width, 600 and not 640 for ten columns.
        for (int column = 0; column <= columns_; ++column) {
            const int tileX = std::min(column * kTileWidth, sourceWidth_);
            const bool changed = column < columns_ && drawn[column] != sent[column];
            if (changed) sent[column] = drawn[column];
            if (changed && runStart < 0) runStart = tileX;
            if (changed || runStart < 0) continue;
            const SDL_Rect run{runStart, bandY, tileX - runStart, bandHeight};
            runStart = -1;
            while (above < aboveTo && runs_[above].x < run.x) ++above;
            SDL_Rect* over = above < aboveTo ? &runs_[above] : nullptr;
            if (over && over->x == run.x && over->w == run.w && over->y + over->h == run.y) {
                // The values are copied and `over` is marked before the push, which may move the
                // vector's memory and leave `over` dangling. Blocks 2 and 3 changed in bands 0 and
                // 1 give {128, 0, 128, 16}, then {128, 0, 128, 32}, with the first one's width set
                // to 0.
                const SDL_Rect longer{over->x, over->y, over->w, over->h + run.h};
                over->w = 0;              // taken along
                runs_.push_back(longer);  // and still open below
                continue;
            }
            runs_.push_back(run);
        }
        // The next band can join only runs added by this one, lengthened ones included; they lie
        // in order of x, which lets `above` move forward only.
        aboveFrom = bandFrom, aboveTo = runs_.size();
    }
    sent_.clear();
    for (const SDL_Rect& run : runs_) {
        if (run.w <= 0) continue;
        const SDL_Rect shown = show(picture, screen, run);
        if (shown.w > 0 && shown.h > 0) sent_.push_back(shown);
    }
    // With no block changed, SDL is not called and `sent_` stays empty.
    if (!sent_.empty()) SDL_UpdateWindowSurfaceRects(window, sent_.data(), int(sent_.size()));
    return true;
}

}  // namespace platform::detail
