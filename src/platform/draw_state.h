// The drawing state the drawing files share: the state itself, its colour, alpha and blend as SDL takes
// them, and the viewport a call is drawn in, cut to the virtual screen.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "platform/graphics.h"
#include "platform/platform_state.h"
#include "platform/sdl_context.h"

namespace platform::detail {

inline GraphicsState& state() {
    return detail::platformState().graphics;
}

inline DrawState& ds() {
    return state().draw;
}

inline SDL_BlendMode sdlBlend(BlendMode mode) {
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

inline uint8_t alphaByte() {
    // std::lround's rounding, half away from zero (exact in double), without a call into the maths library.
    const double v = double(ds().alpha * 255.0f);
    return uint8_t(v >= 0 ? long(v + 0.5) : -long(-v + 0.5));
}

inline uint8_t clampByte(int v) {
    return uint8_t(std::clamp(v, 0, 255));
}

// While the backdrop's still layers are drawn again over what moves in them, only inside this part of
// the screen (see EndBackdrop); null the rest of the time.
inline const SDL_Rect* stillLayerClip = nullptr;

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
inline bool visibleViewport(SDL_Rect& out) {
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
inline bool haveScreen() {
    const detail::SdlContext& c = detail::sdl();
    return c.renderer && (c.target || c.screen);
}

inline void applyClip() {
    detail::SdlContext& c = detail::sdl();
    if (!haveScreen()) return;
    SDL_Rect clip;
    if (visibleViewport(clip)) SDL_RenderSetClipRect(c.renderer, &clip);
}

}  // namespace platform::detail
