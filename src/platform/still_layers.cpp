// A backdrop is a few pictures over the whole screen with things moving between them (leaves between a
// forest's layers). Drawn call by call, every layer is blended again every frame. Instead, the pictures
// drawn between BeginBackdrop and EndBackdrop are kept and drawn at the end: the layers that stand still
// are put together once, over the clear, into a picture of their own; each frame copies that picture,
// and only where something moves are the clear, the layers and what moves drawn again in their order.
// Every pixel is the one the calls one by one would have made: a pixel no moving thing reaches is made by
// the clear and the still layers alone, and the copies of the layers are the same sums cut to any part.
#include "platform/still_layers.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/backdrop.h"
#include "platform/draw_state.h"
#include "platform/drawing.h"
#include "platform/image.h"
#include "platform/put_off_copies.h"
#include "platform/sdl_context.h"

namespace platform::detail {

namespace {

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

}  // namespace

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

void forgetBackdrop() {
    backdrop() = Backdrop{};
}

}  // namespace platform::detail

namespace platform {

using detail::backdrop;
using detail::drawBackdrop;
using detail::ds;

void BeginBackdrop() {
    drawBackdrop();  // one left open is drawn first
    const detail::SdlContext& c = detail::sdl();
    backdrop().keeping = c.screen && c.software && ds().framesDrawn;
}

void EndBackdrop() {
    drawBackdrop();
}

}  // namespace platform
