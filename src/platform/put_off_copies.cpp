// On the software renderer the game's own copies are not made as they are called but kept in order, and made
// when the frame is shown: then only inside the blocks whose calls (see SoftwarePresenter) differ from those
// of the picture the screen holds already, so that a frame costs what changed in it. A copy cut to those
// blocks makes there the very pixels it makes uncut (a scaled one is placed and stretched as a whole, and
// only its pixels in those blocks made). A line, which SDL draws whole, is made whole, and every block it
// reaches is drawn again. Anything else that draws on the screen or reads
// it (SDL's own drawing, a grab, a texture read back) first has the copies kept so far made everywhere, and
// the rest of that frame is then made everywhere too.
#include "platform/put_off_copies.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/draw_state.h"
#include "platform/image.h"
#include "platform/pixel_spans.h"
#include "platform/scaled_copy.h"
#include "platform/sdl_context.h"
#include "platform/software_present.h"
#include "platform/turn_walk.h"

namespace platform::detail {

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

bool turnsInSoftware(Image& image, int frame, SDL_BlendMode blend) {
    return (blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_ADD) && image.turnSource(frame) &&
           detail::sdl().screen;
}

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
    walk.fill(
        source->pixels.data(), shown.w, shown.h, c.turnRow.data(),
        [&](int y, int first, int last, uint32_t* pixels) {
            const int screenY = shown.y + y;
            uint32_t* const line =
                reinterpret_cast<uint32_t*>(screenPixels + size_t(screenY) * size_t(c.screen->pitch)) + shown.x;
            // The row's pixels [from, to), counted from the box's left edge.
            const auto blendPart = [&](int from, int to) {
                if (to <= from) return;
                uint32_t* const out = line + from;
                const uint32_t* const in = pixels + (from - first);
                if (blend == SDL_BLENDMODE_ADD)
                    tinted ? detail::addSpanTinted(out, in, to - from, by) : detail::addSpan(out, in, to - from);
                else
                    tinted ? detail::blendSpanTinted(out, in, to - from, by)
                           : detail::blendSpan(out, in, to - from);
            };
            if (!clips) return blendPart(first, last);
            for (const SDL_Rect& clip : *clips)
                if (screenY >= clip.y && screenY < clip.y + clip.h)
                    blendPart(std::max(first, clip.x - shown.x), std::min(last, clip.x + clip.w - shown.x));
        });
}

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

namespace {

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

}  // namespace

void copyToScreen(const uint32_t* source, int pitch, const SDL_Rect& area, bool opaque, detail::Modulation by,
                  SDL_BlendMode blend, const Image::RowReach* rows, int column) {
    PutOff copy;
    copy.reach = area, copy.source = source, copy.pitch = pitch, copy.opaque = opaque, copy.by = by;
    copy.blend = blend, copy.rows = rows, copy.column = column;
    if (puttingOff())
        keepPutOff(copy);
    else
        copyRows(copy, area);
}

bool drawStretchedSoftware(const Image& image, const Image::Face& face, const SDL_Rect& part, const SDL_FRect& to,
                           detail::Modulation by, SDL_BlendMode blend, const SDL_Rect& view, bool draw,
                           uint64_t* place, const std::vector<SDL_Rect>* clips) {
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

namespace {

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

}  // namespace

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

namespace {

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

}  // namespace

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

bool lastFlipMadeOnlyWhatChanged() {
    return putOff().lastShownOnlyChanged;
}

}  // namespace platform::detail
