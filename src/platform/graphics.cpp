// Pictures: the images the game draws (their frames on textures, their hit masks), made from files and
// pixel maps, and the screen grabbed back into a pixel map. The drawing calls are in drawing.cpp and the
// window in window.cpp.
#include "platform/graphics.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw_state.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/image_codec.h"
#include "platform/put_off_copies.h"
#include "platform/sdl_context.h"
#include "platform/still_layers.h"
#include "platform/system.h"

namespace platform {

using detail::applyClip;
using detail::clampByte;
using detail::clearNow;
using detail::drawBackdrop;
using detail::DrawState;
using detail::ds;
using detail::haveScreen;
using detail::makeImage;
using detail::makePutOffCopies;
using detail::settlePutOffCopies;
using detail::state;

namespace {

// Clears every pixel of the mask colour `key` (alpha ignored): the colour goes too, or filtering would
// show a fringe.
void clearMaskColour(Pixmap& pixmap, uint32_t key) {
    // Alpha is masked out of the pixel but not of `key`, so the key's top byte must be zero, as
    // newImage makes it; any other key would match nothing.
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

}  // namespace

// The list's length before push_back is the index this image is about to take. The destructor
// finds the image by it without a search.
Image::Image() : serial(nextImageSerial()), listed_(liveImages().size()) {
    liveImages().push_back(this);
}

Image::~Image() {
    settlePutOffCopies();  // copies of this picture still owed are made while it is here
    releaseTextures();
    auto& all = liveImages();  // the last one takes this one's place
    // With three images listed and the one at 1 leaving, the one at 2 moves to 1 and its `listed_`
    // becomes 1. When the leaving image is itself the last, these lines change nothing and
    // pop_back removes it. The list's order is therefore not kept.
    all[listed_] = all.back();
    all[listed_]->listed_ = listed_;
    all.pop_back();
}

// Copies frames that exist only as textures back into `pending`, so they can be made again on
// another renderer. There is nothing to save when the textures belong to an earlier renderer or
// the packed file is still held. False means at least one frame could not be read.
bool Image::keepPixelsOffRenderer(SDL_Texture* scratch) {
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

void Image::releaseTextures() {
    detail::SdlContext& c = detail::sdl();
    // SDL frees a renderer's textures together with it, so textures from an earlier generation are
    // only forgotten here; destroying them again would touch freed memory.
    if (c.renderer && generation_ == c.rendererGeneration)
        for (const Slot& slot : textures_)
            for (const Face& face : slot.faces)
                if (face.texture) SDL_DestroyTexture(face.texture);
    textures_.clear();
    generation_ = 0;
}

SDL_Rect Image::bounds(const Pixmap& pixels) {
    // The box starts inside out, so the first visible pixel sets all four sides, and `right` still
    // at -1 means there was none. Visible pixels at (3, 2) and (7, 5) give {3, 2, 5, 4}.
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

// Works on its own copy of the pixels, and both flips together give a half turn.
Pixmap Image::mirrored(Pixmap pixels, int flip) {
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

// Cuts the picture into bands parted by at least kBandGap clear rows, each as wide as its rows
// reach, so that a copy can skip the clear space between. It works from `face.rows`, so the rows
// must be measured first.
void Image::measureBands(Face& face, const Pixmap& pixels) {
    SDL_Rect band{0, 0, 0, 0};
    int left = pixels.width, right = -1, clearRows = 0;
    auto close = [&] {
        // Without a visible row since the last band there is nothing to add, which covers clear
        // rows at the top and the final call after a gap.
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
            // A shorter gap stays inside the band. The height is counted from the band's first row
            // to the latest visible one, so rows 2 to 4 and 6 in one band give 6 - 2 + 1 = 5.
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

// Covers the picture with rectangles made of whole cells, each either fully opaque or mixed, and
// leaves clear cells out. Runs of like cells are joined along a row first, then downwards where a
// run has the same left edge, width and kind as the one above.
void Image::measureCells(Face& face, const Pixmap& pixels) {
    enum Cover : uint8_t { kClear, kOpaque, kMixed };
    // Rounded up, so the cells cut short by the right and bottom edges are counted too.
    const int columns = (pixels.width + kCell - 1) / kCell, rows = (pixels.height + kCell - 1) / kCell;
    std::vector<Cover> cells(size_t(columns) * size_t(rows), kClear);
    std::vector<uint8_t> seen(size_t(columns) * size_t(rows), 0);  // bit 0: a visible pixel, 1: a clear one
    for (int y = 0; y < pixels.height; ++y) {
        const uint32_t* row = pixels.pixels.data() + size_t(y) * size_t(pixels.width);
        uint8_t* seenRow = seen.data() + size_t(y / kCell) * size_t(columns);
        for (int x = 0; x < pixels.width; ++x) {
            const uint8_t a = alphaOf(row[x]);
            // A half-transparent pixel sets both bits and so makes its cell mixed on its own. A
            // cell ends as 1 only when every pixel in it is solid, and as 2 only when every one is
            // clear.
            seenRow[x / kCell] |= a == 255 ? 1 : a == 0 ? 2 : 3;
        }
    }
    for (size_t i = 0; i < cells.size(); ++i) cells[i] = seen[i] == 1 ? kOpaque : seen[i] == 2 ? kClear : kMixed;
    // These are indexes and not pointers, because adding to `face.parts` may move its elements.
    std::vector<size_t> open;  // parts that reach down to the row of cells above
    for (int row = 0; row < rows; ++row) {
        std::vector<size_t> reaching;
        const int top = row * kCell, height = std::min(kCell, pixels.height - top);
        for (int column = 0; column < columns;) {
            const Cover cover = cells[size_t(row) * size_t(columns) + size_t(column)];
            int end = column + 1;
            while (end < columns && cells[size_t(row) * size_t(columns) + size_t(end)] == cover) ++end;
            if (cover != kClear) {
                // The last cell of a row may stick out past the picture, so the width is cut to
                // the picture's edge, as the height is above.
                const int left = column * kCell, width = std::min(end * kCell, pixels.width) - left;
                const bool opaque = cover == kOpaque;
                // Only parts that touch the row just above are candidates, so a rectangle never
                // grows across a gap.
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
        // Parts that were not continued in this row drop out here and keep their final height.
        open = std::move(reaching);
    }
    // The opaque parts first, so that a copy switches its blending once.
    std::stable_partition(face.parts.begin(), face.parts.end(), [](const Part& part) { return part.opaque; });
}

// Works out what a copy of the face needs to know: whether it is opaque, the box of its visible
// pixels, the reach of each row, and the parts worth copying. The rows come before the parts
// because measureBands reads them.
void Image::measure(Face& face, const Pixmap& pixels) {
    face.opaque =
        std::all_of(pixels.pixels.begin(), pixels.pixels.end(), [](uint32_t p) { return alphaOf(p) == 255; });
    face.parts.clear();
    face.whole = Part{bounds(pixels), face.opaque};
    face.rows.clear();
    // RowReach holds its columns in 16 bits, which sets the limit on the width.
    if (!face.opaque && pixels.width <= 0xFFFF) {
        face.rows.resize(size_t(pixels.height));
        for (int y = 0; y < pixels.height; ++y) {
            const uint32_t* row = pixels.pixels.data() + size_t(y) * size_t(pixels.width);
            // `to` is one past the last visible pixel, so columns 3 to 7 are kept as 3 and 8. In a
            // clear row `from` runs up to the width and meets `to`, and equal ends are how
            // measureBands knows such a row.
            int from = 0, to = pixels.width;
            while (from < to && alphaOf(row[from]) == 0) ++from;
            while (to > from && alphaOf(row[to - 1]) == 0) --to;
            face.rows[size_t(y)] = RowReach{uint16_t(from), uint16_t(to)};
        }
    }
    // An opaque picture is one part without further search. Of the rest, those with kCellsFrom
    // pixels or more are cut into cells and smaller ones into bands.
    if (face.opaque)
        face.parts.push_back(Part{SDL_Rect{0, 0, pixels.width, pixels.height}, true});
    else if (pixels.width * pixels.height >= kCellsFrom)
        measureCells(face, pixels);
    else
        measureBands(face, pixels);
}

Image::Face Image::makeFace(detail::SdlContext& c, const Pixmap& pixels) {
    Face face;
    // Measured before the texture is made, because makeTexture chooses its format by
    // `face.opaque`.
    measure(face, pixels);
    face.texture = makeTexture(c, pixels, face.opaque);
    // The software renderer's texture is a picture in memory, and locking it hands out its own pixels.
    void* locked = nullptr;
    int pitch = 0;
    if (face.texture && c.screen && SDL_LockTexture(face.texture, nullptr, &locked, &pitch) == 0) {
        // The pointer stays in use after the unlock, so it is good only while the texture lives.
        // If locking fails, the face simply has no direct pixels.
        face.pixels = static_cast<const uint32_t*>(locked);
        // SDL gives the pitch in bytes, while the face counts it in pixels of four bytes.
        face.pitch = pitch / 4;
        SDL_UnlockTexture(face.texture);
    }
    return face;
}

// Decodes the file bytes kept by the stream form of LoadImage. They stay in `packed` on success,
// so a later call can decode them again.
Pixmap Image::unpack() {
    Pixmap pixels;
    if (packed.empty()) return pixels;
    const bool decoded = codec::decodePng(packed.data(), packed.size(), pixels);
    // The frame size came from the file's header at loading and the handle may be based on it, so
    // a picture that decodes to another size is refused.
    if (!decoded || pixels.width != frameWidth || pixels.height != frameHeight) {
        LogLine("Could not decode a picture inside a file: " +
                (decoded ? std::string("its size is not the one its header gives") : codec::lastError()));
        // Dropping the bytes keeps a broken picture from being decoded and logged again at each
        // use.
        packed.clear();
        packed.shrink_to_fit();
        maskPending = false;
        return {};
    }
    // The packed bytes are the file's own, so the mask colour has to be cleared after each
    // decoding.
    if (maskKey) clearMaskColour(pixels, *maskKey);
    return pixels;
}

SDL_Texture* Image::makeTexture(detail::SdlContext& c, const Pixmap& pixels, bool opaque) {
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    // An opaque picture takes the format of the surface it will be copied to, which spares a
    // conversion at each copy. One with clear pixels keeps ARGB8888, since it needs the alpha.
    if (opaque && c.screen)
        format = c.screen->format->format;
    else if (opaque && c.target)
        SDL_QueryTexture(c.target, &format, nullptr, nullptr, nullptr);
    // SDL_UpdateTexture copies the pixels as they are, without converting them. So only a format
    // with red, green and blue in the same places as ARGB8888 will do; another would show wrong
    // colours.
    const bool likeArgb =
        SDL_PIXELTYPE(format) == SDL_PIXELTYPE_PACKED32 && SDL_PIXELLAYOUT(format) == SDL_PACKEDLAYOUT_8888 &&
        (SDL_PIXELORDER(format) == SDL_PACKEDORDER_XRGB || SDL_PIXELORDER(format) == SDL_PACKEDORDER_ARGB);
    if (!likeArgb) format = SDL_PIXELFORMAT_ARGB8888;
    SDL_Texture* t =
        SDL_CreateTexture(c.renderer, format, c.screen ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                          pixels.width, pixels.height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, pixels.pixels.data(), pixels.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return t;
}

Pixmap Image::pixels(int frame) {
    // The sources are tried from the cheapest to the dearest: pixels still in memory, then the
    // packed file, then a read back from the renderer. `frame` is used as an index unchecked, so
    // the caller must have tested its range.
    if (!pending[size_t(frame)].empty()) return pending[size_t(frame)];
    if (!packed.empty()) return unpack();
    if (!texture(frame)) return {};
    Pixmap out = readBack(frame, nullptr);
    if (out.empty()) Print(std::string("Cannot read a picture back from its texture: ") + SDL_GetError());
    return out;
}

// SDL cannot read a texture directly, so it is drawn onto a target texture and read from there. A
// given `scratch` may be larger than the frame, as only its top left corner is used; it stays the
// caller's, while one made here is destroyed here.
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
        // Full colour and no blending copy the pixels with their alpha unchanged, instead of
        // mixing them with what the scratch texture holds.
        prepare(face, 255, 255, 255, 255, SDL_BLENDMODE_NONE);
        SDL_ScaleMode scaling = SDL_ScaleModeNearest;
        SDL_GetTextureScaleMode(texture, &scaling);
        // Filtering is switched off for the copy so that no neighbouring pixels mix, and the
        // texture's own setting is put back afterwards.
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        const SDL_Rect area{0, 0, frameWidth, frameHeight};
        // Read into a separate pixmap, so a failure gives an empty result and not a blank or
        // half-filled picture.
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

namespace {

// A picture of no frames yet, with the mask colour, filtering and handle the flags and settings give.
std::shared_ptr<Image> newImage(int frameWidth, int frameHeight, int flags) {
    if (flags == kImageDefaultFlags) flags = kImageMasked | kImageFiltered;
    auto image = std::make_shared<Image>();
    image->frameWidth = frameWidth;
    image->frameHeight = frameHeight;
    image->filtered = (flags & kImageFiltered) != 0;
    // The key is stored with the image, so a later SetMaskColor does not change pictures already
    // made, even one that is still packed and decoded only afterwards.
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

}  // namespace

ImageRef makeImage(const Pixmap& source, int frameWidth, int frameHeight, int firstFrame, int frameCount,
                   int flags) {
    // The copying below trusts width and height as bounds, so a pixmap whose pixel count does not
    // match them is refused.
    if (source.empty() || source.pixels.size() != size_t(source.width) * size_t(source.height)) return nullptr;
    if (frameWidth <= 0 || frameHeight <= 0 || frameCount <= 0) return nullptr;
    // Strips too narrow for a whole frame are ignored: a sheet 140 wide with frames of 32 has 4
    // columns and 12 pixels left over.
    const int columns = source.width / frameWidth;
    const int rows = source.height / frameHeight;
    firstFrame = std::max(firstFrame, 0);
    // Asking for too many frames gives those there are: 4 columns by 2 rows from frame 6 leave 8 -
    // 6 = 2. A start past the end or a frame larger than the sheet gives zero or less and returns
    // before `columns` is used as a divisor.
    const int available = columns * rows - firstFrame;
    const int count = std::min(frameCount, available);
    if (count <= 0) return nullptr;

    auto image = newImage(frameWidth, frameHeight, flags);
    image->masks.reserve(size_t(count));
    image->pending.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const int cell = firstFrame + i;
        // Frames are numbered along the rows: cell 6 of 4 columns of 32 by 32 frames starts at
        // (64, 32).
        const int left = (cell % columns) * frameWidth, top = (cell / columns) * frameHeight;
        Pixmap frame(frameWidth, frameHeight);
        for (int y = 0; y < frameHeight; ++y)
            std::copy_n(&source.pixels[size_t(top + y) * size_t(source.width) + size_t(left)], frameWidth,
                        &frame.pixels[size_t(y) * size_t(frameWidth)]);
        // Cleared before the hit mask is built, so that the mask is made from the pixels as they
        // will be drawn. The frame is moved away last because the mask still reads it.
        if (image->maskKey) clearMaskColour(frame, *image->maskKey);
        image->masks.emplace_back(frame);
        image->pending.push_back(std::move(frame));
    }
    // The result is not looked at: an image is returned even if a texture could not be made.
    for (int i = 0; i < count; ++i) image->texture(i);
    return image;
}

// Must run while the old renderer still exists, since the pictures are read through it.
void keepImagesOffRenderer() {
    settlePutOffCopies();
    detail::SdlContext& c = detail::sdl();
    // One scratch texture serves every image, so it takes the largest width and the largest height
    // separately: 64 by 16 and 20 by 50 call for 64 by 50.
    int width = 0, height = 0;
    for (const Image* image : liveImages()) {
        width = std::max(width, image->frameWidth);
        height = std::max(height, image->frameHeight);
    }
    if (!c.renderer || width == 0 || height == 0) return;
    SDL_Texture* scratch =
        SDL_CreateTexture(c.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    int lost = 0;
    // If the shared scratch texture could not be made, null is passed on and readBack tries one of
    // its own for each frame. The count is of images, not of frames.
    for (Image* image : liveImages()) lost += image->keepPixelsOffRenderer(scratch) ? 0 : 1;
    if (scratch) SDL_DestroyTexture(scratch);
    if (lost > 0)
        Print("Cannot keep the pictures of " + std::to_string(lost) +
              " images while the renderer changes: " + SDL_GetError());
}

}  // namespace detail

using detail::GraphicsState;
using detail::newImage;

void SetMaskColor(int r, int g, int b) {
    DrawState& d = ds();
    // There is no mask colour until this is first called, whatever flags an image is loaded with.
    d.maskOn = true;
    d.maskRed = r;
    d.maskGreen = g;
    d.maskBlue = b;
}

void AutoMidHandle(bool on) {
    // Read when an image is made, so images already there keep their handles.
    ds().autoMidHandle = on;
}

// The kind is told from the bytes themselves and not from a file name. Unknown data gives false.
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
    // DecodePixmap gives a plain false for unknown data, so the kind is tested here first and the
    // log can tell a foreign file from a broken one.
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
    // Frame 0 gets its places although nothing is decoded yet. The empty `pending` entry sends
    // `pixels` on to the packed bytes, and `maskPending` records that the mask is still to be
    // built.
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
    // A missing image is ignored here, and the getters below answer 0 for one, so callers need not
    // test whether loading worked.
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
    // The range is tested here because Image::pixels is not guarded.
    if (!image || frame < 0 || frame >= image->frameCount()) return {};
    return image->pixels(frame);
}

Pixmap GrabPixmap(int x, int y, int width, int height) {
    drawBackdrop();
    if (width <= 0 || height <= 0) return {};
    // Starts as opaque black, which is what remains for places outside the screen and for the
    // whole area when reading fails. The result thus has the size asked for.
    Pixmap out(width, height, argb(255, 0, 0, 0));
    detail::SdlContext& c = detail::sdl();
    if (!haveScreen()) return out;
    // Drawing that was put off has to reach the renderer before the pixels are read, or the grab
    // would lack it.
    clearNow();
    makePutOffCopies(false);
    const GraphicsState& s = state();
    SDL_Rect wanted{x, y, width, height}, screen{0, 0, s.virtualWidth, s.virtualHeight}, part;
    if (!SDL_IntersectRect(&wanted, &screen, &part)) return out;
    std::vector<uint32_t> pixels(size_t(part.w) * size_t(part.h));
    if (SDL_RenderReadPixels(c.renderer, &part, SDL_PIXELFORMAT_ARGB8888, pixels.data(), part.w * 4) != 0)
        return out;
    // Puts the visible part back at its offset within the area asked for: with x = -10 and a width
    // of 50 on a wide enough screen, the part starts at 0, is 40 wide, and its first column lands
    // in column 10. The alpha is forced to 255, so the grab is opaque throughout.
    for (int row = 0; row < part.h; ++row)
        for (int col = 0; col < part.w; ++col)
            out.at(part.x - x + col, part.y - y + row) =
                pixels[size_t(row) * size_t(part.w) + size_t(col)] | 0xFF000000u;
    return out;
}

bool SavePixmapJPeg(const Pixmap& pixmap, const std::string& path, int quality) {
    // The path is resolved first, so an existing file whose name differs only in letter case is
    // written over and gets no twin.
    return codec::encodeJpeg(pixmap, ResolvePath(path), quality);
}

bool SavePixmapPNG(const Pixmap& pixmap, const std::string& path) {
    return codec::encodePng(pixmap, ResolvePath(path));
}

}  // namespace platform
