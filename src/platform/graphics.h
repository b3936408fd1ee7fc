// Window, images and 2D drawing. Everything is drawn into a virtual 1024x768 target that Flip
// scales onto the real window, keeping its shape, so game code only ever sees virtual coordinates.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Stream;

// A picture in memory, 32-bit pixels packed as 0xAARRGGBB, rows top to bottom.
struct Pixmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    Pixmap() = default;
    Pixmap(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}
    bool empty() const { return width <= 0 || height <= 0; }
    uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    uint32_t& at(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

inline uint8_t alphaOf(uint32_t argb) {
    return uint8_t(argb >> 24);
}
inline uint8_t redOf(uint32_t argb) {
    return uint8_t(argb >> 16);
}
inline uint8_t greenOf(uint32_t argb) {
    return uint8_t(argb >> 8);
}
inline uint8_t blueOf(uint32_t argb) {
    return uint8_t(argb);
}
inline uint32_t argb(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
    return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}

// An image with one or more frames of equal size; opaque to the game.
class Image;
using ImageRef = std::shared_ptr<Image>;

// Image flags, as the game's data tables use them.
constexpr int kImageMasked = 1;
constexpr int kImageFiltered = 2;
constexpr int kImageMipmapped = 4;
constexpr int kImageDynamic = 8;
constexpr int kImageDefaultFlags = -1;  // masked and filtered

enum class GraphicsDriver { Default, Direct3D7, Direct3D9, OpenGL };

enum class BlendMode { Mask, Solid, Alpha, Light, Shade };

// --- window -------------------------------------------------------------------------------------

// depth 0 opens a window; any other depth opens full screen at width x height (hertz as given).
// Returns false when no mode could be opened.
bool Graphics(int width, int height, int depth, int hertz, int flags = 0);
void SetGraphicsDriver(GraphicsDriver driver);
// The name of the renderer in use once Graphics succeeded ("OpenGL", "Software", ...).
std::string GetGraphicsDriverName();
// The size the open window really has on the display, in the units of MouseX and MouseY, whatever
// was asked for; false with no window.
bool WindowSize(int& width, int& height);
// Where a picture shows on a window: the largest rectangle of the picture's shape that fits the
// window, centred. Flip shows the virtual screen there, whatever the mode, and leaves the bars
// beside or above and below it black; the mouse is mapped back through the same rectangle.
struct PictureArea {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PictureArea&) const = default;
};
PictureArea FitPicture(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight);
int DesktopWidth();
// The refresh rate of the display the window is on, in hertz; 60 when it is not known.
int RefreshRate();
int DesktopHeight();
void SetVirtualResolution(int width, int height);
void SetWindowTitle(const std::string& title);
void Cls();
// Shows the frame. sync 1 (or the default -1) waits for the display's refresh, n above 1 for the n-th
// refresh from the last frame, 0 not at all. A display that does not wait as asked is waited for by the
// clock.
void Flip(int sync = -1);
void EndGraphics();
void HideMouse();
void ShowMouse();
bool GraphicsOpen();
int GraphicsWidth();   // virtual width
int GraphicsHeight();  // virtual height

// --- images -------------------------------------------------------------------------------------

// The mask colour turns exactly matching pixels transparent in images loaded afterwards.
void SetMaskColor(int r, int g, int b);
// With mid-handling on, new images get their handle at the centre of a frame.
void AutoMidHandle(bool on);

// url: a path, "zip::archive//entry" or "incbin::name". None when it cannot be read or decoded.
ImageRef LoadImage(const std::string& url, int flags = kImageDefaultFlags);
ImageRef LoadImage(const Pixmap& pixmap, int flags = kImageDefaultFlags);
// Decodes a PNG from the stream's current position, leaving the stream just after the picture.
ImageRef LoadImage(Stream& stream, int flags = kImageDefaultFlags);
// Cuts a strip into frames of frameWidth x frameHeight, row by row, skipping firstFrame cells.
ImageRef LoadAnimImage(const std::string& url, int frameWidth, int frameHeight, int firstFrame, int frameCount,
                       int flags = kImageDefaultFlags);
ImageRef LoadAnimImage(const Pixmap& pixmap, int frameWidth, int frameHeight, int firstFrame, int frameCount,
                       int flags = kImageDefaultFlags);

// Decodes PNG, JPEG or BMP (told apart by content) into a pixmap; the mask colour is not applied.
bool DecodePixmap(const std::vector<uint8_t>& bytes, Pixmap& out);
bool LoadPixmap(const std::string& url, Pixmap& out);

void SetImageHandle(const ImageRef& image, float x, float y);
void MidHandleImage(const ImageRef& image);
float ImageHandleX(const ImageRef& image);
float ImageHandleY(const ImageRef& image);
int ImageWidth(const ImageRef& image);   // one frame
int ImageHeight(const ImageRef& image);  // one frame
int ImageFrames(const ImageRef& image);
// The pixels of one frame as loaded (after masking); an empty pixmap for a frame out of range.
Pixmap ImageFramePixels(const ImageRef& image, int frame = 0);

// --- drawing ------------------------------------------------------------------------------------
// Every drawing call uses the current colour, alpha, blend, rotation, scale and viewport.
// An image is drawn with its handle on (x, y); a frame out of range draws nothing.
// When drawing has no effect (see DrawingHasEffect) a drawing call returns at once.

void DrawImage(const ImageRef& image, float x, float y, int frame = 0);
void DrawImageRect(const ImageRef& image, float x, float y, float width, float height, int frame = 0);
void DrawRect(float x, float y, float width, float height);
void DrawLine(float x1, float y1, float x2, float y2);
// A small built-in debug font; the top-left corner of the text is at (x, y).
void DrawText(const std::string& text, float x, float y);
int TextWidth(const std::string& text);
int TextHeight(const std::string& text);

void SetColor(int r, int g, int b);
void GetColor(int& r, int& g, int& b);
void SetAlpha(float alpha);  // clamped to 0..1
float GetAlpha();
void SetBlend(BlendMode mode);
BlendMode GetBlend();
void SetRotation(float degrees);
float GetRotation();
void SetScale(float sx, float sy);
void GetScale(float& sx, float& sy);
// Clip rectangle in virtual pixels; an empty rectangle draws nothing.
void SetViewport(int x, int y, int width, int height);
void GetViewport(int& x, int& y, int& width, int& height);
void SetClsColor(int r, int g, int b);

// 1 when opaque pixels (alpha above 0) of the two frames overlap with each image's handle at its
// integer position; scale and rotation do not apply.
int ImagesCollide(const ImageRef& image1, int x1, int y1, int frame1, const ImageRef& image2, int x2, int y2,
                  int frame2);

// --- a record of what was drawn -------------------------------------------------------------------
// While recording is on, every picture, rectangle and line drawn is noted in drawing order with where it
// went, whether or not frames are drawn, so that a test can check a frame's layout (which text lies on
// what, and what lies over it).

enum class DrawnKind { Picture, Rect, Line };

struct DrawnItem {
    DrawnKind kind = DrawnKind::Picture;
    ImageRef image;  // pictures
    int frame = 0;
    float x = 0, y = 0;  // where the handle went (pictures), the corner or first end (rectangles, lines)
    float width = 0,
          height = 0;  // one frame unscaled (pictures), the rectangle, the line's second end less the first
    float handleX = 0, handleY = 0;
    float scaleX = 1, scaleY = 1, rotation = 0;
    int red = 255, green = 255, blue = 255;
    float alpha = 1;
    BlendMode blend = BlendMode::Alpha;
    bool clipped = false;  // a viewport was in force:
    int viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;
};

void RecordDrawing(bool on);
// Whether drawing calls have any effect now: frames are drawn, or the calls are recorded. Work done only
// to be drawn (laying out a text glyph by glyph) can be left out when they have none.
bool DrawingHasEffect();
// How many items the record holds so far.
size_t DrawingRecordSize();
// The record so far, which starts again empty.
std::vector<DrawnItem> TakeDrawingRecord();

// --- frame grabbing -----------------------------------------------------------------------------

// Reads back a rectangle of the virtual screen (the picture drawn so far, or the last frame after Flip).
Pixmap GrabPixmap(int x, int y, int width, int height);
bool SavePixmapJPeg(const Pixmap& pixmap, const std::string& path, int quality);
bool SavePixmapPNG(const Pixmap& pixmap, const std::string& path);

}  // namespace platform
