// The drawing calls: pictures, rectangles, lines and text in the drawing state, and the record the tests
// read. Each call tells the presenter what it reached (see SoftwarePresenter); on the software renderer the
// game's own copies are kept and made when the frame is shown (put_off_copies.h).
#include "platform/drawing.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <span>
#include <utility>

#include "platform/draw_state.h"
#include "platform/graphics.h"
#include "platform/graphics_internal.h"
#include "platform/image.h"
#include "platform/pixel_spans.h"
#include "platform/platform_state.h"
#include "platform/put_off_copies.h"
#include "platform/scaled_copy.h"
#include "platform/sdl_context.h"
#include "platform/software_present.h"
#include "platform/still_layers.h"
#include "platform/turn_walk.h"

namespace platform::detail {

namespace {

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

}  // namespace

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

namespace {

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

}  // namespace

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

namespace {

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
    if (c.screen && intersect(box, view, shown))
        c.presenter.drawn(shown.x, shown.y, shown.w, shown.h, print.value);
}

}  // namespace

Placement placeFrame(const Image& image, float x, float y, float sx, float sy) {
    const float ax = std::fabs(sx), ay = std::fabs(sy);
    const float hx = sx < 0 ? float(image.frameWidth) - image.handleX : image.handleX;
    const float hy = sy < 0 ? float(image.frameHeight) - image.handleY : image.handleY;
    const SDL_FPoint centre{hx * ax, hy * ay};
    return Placement{
        SDL_FRect{x - centre.x, y - centre.y, float(image.frameWidth) * ax, float(image.frameHeight) * ay}, centre,
        hx, hy};
}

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

void noteOwnCopy(const Image& image, int frame, int flip, const Image::Face& face, int left, int top,
                 const SDL_Rect& view) {
    const SDL_Rect& shows = face.whole.rect;
    noteShown(SDL_Rect{left + shows.x, top + shows.y, shows.w, shows.h},
              drawingPrint(PrintKind::Picture, view).add(image.serial).add(frame, flip).add(left, top), view);
}

CallPrint picturePrint(const Image& image, int frame, float x, float y, float sx, float sy, float rotation,
                       const Placement& at) {
    CallPrint print = drawingPrint(PrintKind::Picture);
    print.add(image.serial).add(frame).add(x).add(y).add(sx).add(sy).add(rotation).add(at.hx).add(at.hy);
    return print;
}

namespace {

// A turned copy on a renderer other than the software one, which turns as the picture asks.
void drawTurned(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& dst, float rotation,
                const SDL_FPoint& centre, SDL_RendererFlip flip) {
    SDL_RenderCopyExF(renderer, texture, nullptr, &dst, rotation, &centre, flip);
}

// The part `from` of a face copied unscaled with its corner on the whole pixel (x, y), cut to `view`.
void copyAt(const Image::Face& face, const SDL_Rect& from, int x, int y, detail::Modulation by,
            SDL_BlendMode blend, const SDL_Rect& view) {
    const SDL_Rect placed{x, y, from.w, from.h};
    SDL_Rect shown;
    if (!intersect(placed, view, shown)) return;
    const int row = from.y + shown.y - placed.y, column = from.x + shown.x - placed.x;
    const uint32_t* source = face.pixels + size_t(row) * size_t(face.pitch) + size_t(column);
    const bool rowsKnown = !face.rows.empty() && face.rows.size() >= size_t(row + shown.h);
    copyToScreen(source, face.pitch, shown, face.opaque, by, blend, rowsKnown ? &face.rows[size_t(row)] : nullptr,
                 column);
}

}  // namespace

void copySoftware(const Image::Face& face, const SDL_Rect& from, const SDL_FRect& to, detail::Modulation by,
                  SDL_BlendMode blend) {
    SDL_Rect view;
    if (!visibleViewport(view)) return;
    // Whole pixels by rounding down on both sides of 0: two copies laid edge to edge (a repeating layer)
    // neither overlap nor part at the screen's edge.
    copyAt(face, from, int(std::floor(to.x)), int(std::floor(to.y)), by, blend, view);
}

namespace {

// Bigger than this on the screen, a scaled copy that stays put is kept ready scaled (see ScaledCopy).
constexpr int kScaledCopyFrom = 128 * 128;

// A frame scaled into `placed` on the software renderer, from its copy kept ready scaled when it was
// drawn there the time before too; false when it is to be drawn the general way.
bool drawScaledSoftware(Image& image, int frame, const Image::Face& face, int flip, const SDL_Rect& placed,
                        detail::Modulation by, SDL_BlendMode blend) {
    if (!face.pixels || !image.filtered || (blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_NONE))
        return false;
    SDL_Rect view, shown;
    if (!visibleViewport(view) || !intersect(placed, view, shown) || shown.w * shown.h < kScaledCopyFrom)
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

}  // namespace

void drawFrame(Image& image, int frame, float x, float y, float sx, float sy, float rotation) {
    if (frame < 0 || frame >= image.frameCount()) return;
    if (sx == 0 || sy == 0 || !finite(x) || !finite(y) || !finite(sx) || !finite(sy) || !finite(rotation)) return;
    SDL_Rect view;                // the viewport the call is drawn in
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
    if (ownCopy) SDL_RenderFlush(renderer);                 // what SDL still owes the screen goes first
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

namespace {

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

}  // namespace

void resetGraphicsState() {
    settlePutOffCopies();
    forgetBackdrop();
    state().draw = DrawState{};
    state().record.clear();
    state().ownScaledCopies = true;
    state().ownRects = true;
    state().putOffCopies = true;
    applyClip();
}

}  // namespace platform::detail

namespace platform {

using detail::alphaByte;
using detail::applyClip;
using detail::clampByte;
using detail::CoverMask;
using detail::debugFont;
using detail::drawBackdrop;
using detail::drawFrame;
using detail::drawingPrint;
using detail::drawingRenderer;
using detail::DrawState;
using detail::ds;
using detail::fillRectSoftware;
using detail::keepForBackdrop;
using detail::noteDrawn;
using detail::PrintKind;
using detail::PutOff;
using detail::puttingOff;
using detail::reachBox;
using detail::sdlBlend;
using detail::setDrawColour;
using detail::settlePutOffCopies;
using detail::state;
using detail::transformed;
using detail::visibleViewport;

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

}  // namespace platform
