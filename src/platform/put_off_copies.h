// The game's own copies on the software renderer, which are not made as they are called but kept in order
// and made when the frame is shown (see put_off_copies.cpp), and the sums each kind of copy is made with.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/draw_state.h"
#include "platform/image.h"
#include "platform/pixel_spans.h"
#include "platform/turn_walk.h"

namespace platform::detail {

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

inline PutOffCopies& putOff() {
    static auto* copies = new PutOffCopies;  // never freed: images may go after static destructors run
    return *copies;
}

// Whether the game's own copies are put off now.
inline bool puttingOff() {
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

inline void keepPutOff(const PutOff& copy) {
    putOff().kept.push_back(copy);
}

// Carries out a clear that Cls left for later (see Cls).
void clearNow();

// A turned copy on the software renderer. SDL's own turn scales the picture into one new surface, turns
// that into another and blends the result; here each screen pixel of the turned picture's box (cut to
// the viewport) takes its nearest pixel of the picture, row by row, and the row is blended straight onto
// the screen. Only for blends under which a clear pixel leaves the screen alone (the box's corners are
// clear; see turnsInSoftware). Drawn only in `shown`, the box turnedReach gives cut to the viewport, and
// only inside `clips` when given.
void drawTurnedSoftware(Image& image, int frame, const SDL_FRect& dst, float rotation, const SDL_FPoint& centre,
                        int flip, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha, SDL_BlendMode blend,
                        const SDL_Rect& shown, const std::vector<SDL_Rect>* clips);

// Whether drawTurnedSoftware turns this frame under this blend.
bool turnsInSoftware(Image& image, int frame, SDL_BlendMode blend);

// A frame turned as drawTurnedSoftware turns it (its picture in memory: see turnsInSoftware).
detail::TurnedCopy turnedCopy(Image& image, int frame, const SDL_FRect& dst, float rotation,
                              const SDL_FPoint& centre, int flip);

// The screen pixels that copy's visible pixels reach, not cut to the viewport.
SDL_Rect turnedReach(const detail::TurnedCopy& copy);

// An unscaled copy of part of a face on the software renderer, written straight into the screen's pixels
// with SDL's own sums: put where SDL would put it (each edge cut towards zero) and cut to the viewport.
void copyRows(const PutOff& copy, const SDL_Rect& within);

void fillRows(const PutOff& fill, const SDL_Rect& within);

// Copies `area` of the screen from `source` (rows `pitch` pixels apart), or keeps that copy for later.
void copyToScreen(const uint32_t* source, int pitch, const SDL_Rect& area, bool opaque, detail::Modulation by,
                  SDL_BlendMode blend, const Image::RowReach* rows = nullptr, int column = 0);

// A scaled copy of a face into `to` on the software renderer, made by the game with SDL's own sums (see
// scaled_copy.h); false when it is left to SDL.
// With `draw` false it only says whether it would.
// With `place`, that is given where the copy lands as scaledCopyPlace tells it.
bool drawStretchedSoftware(const Image& image, const Image::Face& face, const SDL_Rect& part, const SDL_FRect& to,
                           detail::Modulation by, SDL_BlendMode blend, const SDL_Rect& view, bool draw = true,
                           uint64_t* place = nullptr, const std::vector<SDL_Rect>* clips = nullptr);

// One copy put off, made inside `clips` when given (see PutOff), everywhere it reaches otherwise.
void makePutOff(const PutOff& copy, const std::vector<SDL_Rect>* clips);

// Makes the copies put off. When the frame is shown (`showing`) and the screen holds a whole frame, only
// in the blocks that differ from it; otherwise everywhere, and then the rest of the frame too.
void makePutOffCopies(bool showing);

// Makes the copies put off so far (see PutOff), everywhere; nothing when there are none.
void settlePutOffCopies();

// Whether the last Flip made the copies it had put off only where the frame changed.
bool lastFlipMadeOnlyWhatChanged();

}  // namespace platform::detail
