// The window and its modes: opening it, full screen, the virtual screen everything is drawn into (a render
// target, or on the software renderer a picture in memory), the clear, and Flip, which shows each frame on
// the window and paces the frames.
#include "platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "platform/draw_state.h"
#include "platform/drawing.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/platform_state.h"
#include "platform/put_off_copies.h"
#include "platform/sdl_context.h"
#include "platform/still_layers.h"
#include "platform/system.h"

namespace platform::detail {

namespace {

// The virtual screen's pixel format. Its alpha is never read, so on the software renderer it takes
// the window's own alpha-less format, which makes Flip a plain copy instead of a conversion.
Uint32 targetFormat() {
    detail::SdlContext& c = detail::sdl();
    if (c.software && c.window && SDL_GetWindowPixelFormat(c.window) == SDL_PIXELFORMAT_RGB888)
        return SDL_PIXELFORMAT_RGB888;
    return SDL_PIXELFORMAT_ARGB8888;
}

// The software renderer's virtual screen: a picture in memory with a renderer of its own drawing into it.
// A new size needs a new renderer, so the pictures are taken off the old one first.
bool createScreen() {
    settlePutOffCopies();
    detail::SdlContext& c = detail::sdl();
    const GraphicsState& s = state();
    if (c.renderer) {
        keepImagesOffRenderer();
        SDL_DestroyRenderer(c.renderer);
        c.renderer = nullptr;
        ++c.rendererGeneration;
    }
    if (c.screen) {
        c.presenter.release(c.screen);
        SDL_FreeSurface(c.screen);
    }
    // Pixels of its own, which SDL never frees: while the window's picture lends the screen its pixels, the
    // screen's point there.
    c.screenPixels.assign(size_t(s.virtualWidth) * size_t(s.virtualHeight), 0);
    c.screen = SDL_CreateRGBSurfaceWithFormatFrom(c.screenPixels.data(), s.virtualWidth, s.virtualHeight, 32,
                                                  s.virtualWidth * 4, targetFormat());
    if (c.screen) c.renderer = SDL_CreateSoftwareRenderer(c.screen);
    if (!c.renderer) {
        Print(std::string("Cannot create the virtual screen: ") + SDL_GetError());
        return false;
    }
    SDL_SetSurfaceBlendMode(c.screen, SDL_BLENDMODE_NONE);  // Flip copies it as it is
    c.presenter.track(s.virtualWidth, s.virtualHeight);
    SDL_SetRenderDrawColor(c.renderer, 0, 0, 0, 255);
    SDL_RenderClear(c.renderer);
    c.clearPending = false;
    applyClip();
    return true;
}

bool createTarget() {
    detail::SdlContext& c = detail::sdl();
    if (c.software) return createScreen();
    const GraphicsState& s = state();
    if (c.target) {
        SDL_SetRenderTarget(c.renderer, nullptr);
        SDL_DestroyTexture(c.target);
        c.target = nullptr;
    }
    c.target =
        SDL_CreateTexture(c.renderer, targetFormat(), SDL_TEXTUREACCESS_TARGET, s.virtualWidth, s.virtualHeight);
    if (!c.target) {
        Print(std::string("Cannot create the virtual screen: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(c.target, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(c.target, SDL_ScaleModeLinear);
    SDL_SetRenderTarget(c.renderer, c.target);
    SDL_SetRenderDrawColor(c.renderer, 0, 0, 0, 255);
    SDL_RenderClear(c.renderer);
    c.clearPending = false;
    applyClip();
    return true;
}

// Whether an OpenGL renderer draws with the processor after all (a software rasteriser standing in
// for a missing graphics card), which is far slower at the game's pictures than its own drawing.
bool drawsOnTheProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    constexpr unsigned kGlRenderer = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    const std::string rasteriser = reinterpret_cast<const char*>(name);
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (rasteriser.find(software) != std::string::npos) return true;
    return false;
}

// A renderer on the graphics card for the window; null when there is none, and the processor draws.
// An OpenGL that draws on the processor is not taken unless OpenGL is asked for.
SDL_Renderer* createRenderer(SDL_Window* window) {
    const bool openGlAsked = state().driver == GraphicsDriver::OpenGL;
    if (openGlAsked)
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    else
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    const Uint32 attempts[] = {
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE,
    };
    for (Uint32 flags : attempts)
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags)) {
            if (openGlAsked || !drawsOnTheProcessor(renderer)) return renderer;
            SDL_DestroyRenderer(renderer);
            return nullptr;
        }
    return nullptr;
}

// Whether the first display has a mode of exactly this size.
bool displayHasMode(int width, int height) {
    SDL_DisplayMode wanted{SDL_PIXELFORMAT_RGB888, width, height, 0, nullptr};
    SDL_DisplayMode closest;
    return SDL_GetClosestDisplayMode(0, &wanted, &closest) && closest.w == width && closest.h == height;
}

bool desktopModeSize(int& width, int& height) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.w <= 0 || mode.h <= 0) return false;
    width = mode.w;
    height = mode.h;
    return true;
}

// Whether the display is switched to a mode of this size for full screen: only when it has that mode and
// the mode has the desktop's shape, since a display shows a mode of another shape stretched over itself.
bool switchesToMode(int width, int height) {
    int desktopWidth = 0, desktopHeight = 0;
    if (!displayHasMode(width, height) || !desktopModeSize(desktopWidth, desktopHeight)) return false;
    return int64_t(width) * desktopHeight == int64_t(height) * desktopWidth;
}

// Switches the window to full screen at the asked size; when the display does not switch to that mode
// (see switchesToMode), the window covers the desktop instead and Flip scales the picture onto it.
bool enterFullScreen(SDL_Window* window, int width, int height, int depth, int hertz) {
    SDL_DisplayMode wanted{depth == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888, width, height,
                           std::max(hertz, 0), nullptr};
    SDL_DisplayMode closest;
    int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
    bool exact = switchesToMode(width, height) && SDL_GetClosestDisplayMode(display, &wanted, &closest) &&
                 closest.w == width && closest.h == height;
    if (exact && SDL_SetWindowDisplayMode(window, &closest) == 0 &&
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0)
        return true;
    if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) return true;
    Print(std::string("Full screen is not available, staying in a window: ") + SDL_GetError());
    return false;
}

// A window switched to full screen that does not cover its display as the display is now (a mode
// switch that the display undid, or never made) would show each frame whole in one part of a larger
// picture, the rest of which still shows older frames: it is made to cover the desktop instead.
void keepCoveringTheDisplay() {
    detail::SdlContext& c = detail::sdl();
    if (!c.window || c.headless) return;
    const Uint32 flags = SDL_GetWindowFlags(c.window);
    if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != SDL_WINDOW_FULLSCREEN) return;
    SDL_DisplayMode shown;
    const int display = std::max(SDL_GetWindowDisplayIndex(c.window), 0);
    int width = 0, height = 0;
    SDL_GetWindowSize(c.window, &width, &height);
    if (SDL_GetCurrentDisplayMode(display, &shown) != 0 || (shown.w == width && shown.h == height)) return;
    Print("The display left the full-screen mode; the window covers the desktop instead.");
    c.presenter.release(c.screen);  // the window's picture is made anew
    SDL_SetWindowFullscreen(c.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void paceFrame(int sync) {
    detail::SdlContext& c = detail::sdl();
    GraphicsState& s = state();
    auto now = std::chrono::steady_clock::now();
    if (!c.headless && sync != 0 && s.lastFlip.time_since_epoch().count() != 0) {
        const auto wait = detail::frameWait(now - s.lastFlip, s.refreshHz, sync < 0 ? 1 : sync, c.vsync);
        if (wait.count() > 0) {
            std::this_thread::sleep_for(wait);
            now = std::chrono::steady_clock::now();
        }
    }
    s.lastFlip = now;
}

}  // namespace

std::chrono::nanoseconds frameWait(std::chrono::nanoseconds sincePresent, int refreshHz, int refreshes,
                                   bool vsync) {
    const auto interval =
        std::chrono::nanoseconds(int64_t(std::max(refreshes, 1)) * 1'000'000'000 / std::clamp(refreshHz, 20, 500));
    const auto due = vsync ? interval - kVsyncSlack : interval;
    return sincePresent < due ? due - sincePresent : std::chrono::nanoseconds(0);
}

// The window's picture is made anew at its next use once the window's size changed: the screen takes its
// pixels back while the old picture still holds them.
int releaseWhenResized(void*, SDL_Event* event) {
    SdlContext& c = sdl();
    if (event->type == SDL_WINDOWEVENT && c.window && event->window.windowID == SDL_GetWindowID(c.window) &&
        (event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event->window.event == SDL_WINDOWEVENT_RESIZED))
        c.presenter.release(c.screen);
    return 0;
}

void closeGraphics() {
    settlePutOffCopies();
    forgetBackdrop();
    SdlContext& c = sdl();
    if (c.renderer) {
        keepImagesOffRenderer();
        // Unbound first: a renderer destroyed with its target still bound leaks that target's surface.
        SDL_SetRenderTarget(c.renderer, nullptr);
        if (c.target) SDL_DestroyTexture(c.target);
        SDL_DestroyRenderer(c.renderer);  // takes every other texture made on it along
    }
    if (c.screen) {
        c.presenter.release(c.screen);
        SDL_FreeSurface(c.screen);
    }
    c.screen = nullptr;
    c.screenPixels = {};
    if (c.window) {
        SDL_DelEventWatch(releaseWhenResized, nullptr);
        SDL_DestroyWindow(c.window);
    }
    c.renderer = nullptr;
    c.target = nullptr;
    c.window = nullptr;
    c.vsync = false;
    c.software = false;
    c.clearPending = false;
    ++c.rendererGeneration;
}

}  // namespace platform::detail

namespace platform {

using detail::applyClip;
using detail::CallPrint;
using detail::clampByte;
using detail::clearNow;
using detail::createRenderer;
using detail::createTarget;
using detail::desktopModeSize;
using detail::drawBackdrop;
using detail::DrawState;
using detail::ds;
using detail::enterFullScreen;
using detail::GraphicsState;
using detail::haveScreen;
using detail::keepCoveringTheDisplay;
using detail::makePutOffCopies;
using detail::paceFrame;
using detail::PrintKind;
using detail::state;

bool Graphics(int width, int height, int depth, int hertz, int flags) {
    detail::SdlContext& c = detail::sdl();
    if (!c.started && !Init()) return false;
    if (c.window) detail::closeGraphics();
    if (width <= 0 || height <= 0) return false;

    // Full screen starts as a borderless window already covering what it is to cover. A display
    // without a window manager ignores the request to fill the screen while SDL reports the window as
    // filling it; made at that size and place from the start, the window really is what SDL reports.
    // It is never made smaller than the desktop, so that no window of the mode's size is ever left in
    // a corner of a larger screen, whatever becomes of the mode switch.
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, windowWidth = width, windowHeight = height;
    Uint32 windowFlags = 0;
    if (depth != 0) {
        x = y = 0;
        windowFlags = SDL_WINDOW_BORDERLESS;
        int desktopWidth = 0, desktopHeight = 0;
        if (desktopModeSize(desktopWidth, desktopHeight)) windowWidth = desktopWidth, windowHeight = desktopHeight;
    }
    // Made for OpenGL from the start: SDL would otherwise make the window anew for an OpenGL renderer.
    SDL_Window* window = nullptr;
    if (!c.headless)
        window = SDL_CreateWindow(c.windowTitle.c_str(), x, y, windowWidth, windowHeight,
                                  windowFlags | SDL_WINDOW_OPENGL);
    if (!window) window = SDL_CreateWindow(c.windowTitle.c_str(), x, y, windowWidth, windowHeight, windowFlags);
    if (!window) {
        Print(std::string("Cannot open the window: ") + SDL_GetError());
        return false;
    }
    state().fullScreenRefused = depth != 0 && !enterFullScreen(window, width, height, depth, hertz);
    SDL_AddEventWatch(detail::releaseWhenResized, nullptr);
    // Headless, or without a graphics card's renderer, the processor draws into the virtual screen itself.
    SDL_Renderer* renderer = c.headless ? nullptr : createRenderer(window);
    c.window = window;
    c.renderer = renderer;
    SDL_RendererInfo info;
    const bool known = renderer && SDL_GetRendererInfo(renderer, &info) == 0;
    c.vsync = known && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    c.software = !renderer;
    // The window's own picture, which the processor's frames are put on, is a plain one in memory where
    // the window system has one: SDL would otherwise put it on an OpenGL texture, which may well be drawn
    // on the processor too.
    c.framebufferAccelerated = false;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    c.presenter.forget();
    if (!createTarget()) {
        detail::closeGraphics();
        return false;
    }
    SDL_ShowCursor(state().mouseHidden ? SDL_DISABLE : SDL_ENABLE);
    SDL_StartTextInput();
    state().lastFlip = {};
    state().refreshHz = RefreshRate();
    return true;
}

void SetGraphicsDriver(GraphicsDriver driver) {
    state().driver = driver;
}

std::string GetGraphicsDriverName() {
    SDL_Renderer* renderer = detail::sdl().renderer;
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return "";
    const std::string name = info.name;
    if (name == "opengl") return "OpenGL";
    if (name == "opengles2" || name == "opengles") return "OpenGL ES";
    if (name == "software") return "Software";
    return name;
}

// While a full-screen window is open, its size is what the display shows now (after a mode
// switch, or the desktop when the switch fell back, or the window itself when the display refused
// full screen altogether, so that the mouse is still scaled by what is really shown); otherwise the
// desktop's mode.
static bool desktopSize(int& width, int& height) {
    detail::SdlContext& c = detail::sdl();
    if (!c.started && !Init()) return false;
    if (c.window && ((SDL_GetWindowFlags(c.window) & SDL_WINDOW_FULLSCREEN) || state().fullScreenRefused)) {
        SDL_GetWindowSize(c.window, &width, &height);
        return width > 0 && height > 0;
    }
    SDL_DisplayMode mode;
    int display = c.window ? std::max(SDL_GetWindowDisplayIndex(c.window), 0) : 0;
    if (SDL_GetDesktopDisplayMode(display, &mode) != 0) return false;
    width = mode.w;
    height = mode.h;
    return true;
}

bool WindowSize(int& width, int& height) {
    detail::SdlContext& c = detail::sdl();
    if (!c.window) return false;
    SDL_PumpEvents();  // a size the display gave late arrives as an event
    SDL_GetWindowSize(c.window, &width, &height);
    return width > 0 && height > 0;
}

int RefreshRate() {
    detail::SdlContext& c = detail::sdl();
    SDL_DisplayMode mode;
    int display = c.window ? std::max(SDL_GetWindowDisplayIndex(c.window), 0) : 0;
    if (!c.started || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 60;
    return mode.refresh_rate;
}

int DesktopWidth() {
    int w = 1024, h = 768;
    return desktopSize(w, h) ? w : 1024;
}

int DesktopHeight() {
    int w = 1024, h = 768;
    return desktopSize(w, h) ? h : 768;
}

void SetVirtualResolution(int width, int height) {
    if (width <= 0 || height <= 0) return;
    drawBackdrop();
    GraphicsState& s = state();
    if (s.virtualWidth == width && s.virtualHeight == height) return;
    s.virtualWidth = width;
    s.virtualHeight = height;
    if (detail::sdl().renderer && !createTarget()) detail::closeGraphics();
}

void SetWindowTitle(const std::string& title) {
    detail::SdlContext& c = detail::sdl();
    c.windowTitle = title;
    if (c.window) SDL_SetWindowTitle(c.window, title.c_str());
}

// The clear waits for the next call that draws, grabs or shows the screen, and is dropped when that
// call is an opaque copy over the whole screen (a backdrop's sky, say), which would only paint over it.
void Cls() {
    drawBackdrop();
    PollSystem();
    detail::SdlContext& c = detail::sdl();
    if (!haveScreen() || !ds().framesDrawn) return;
    const DrawState& d = ds();
    c.clearPending = true;
    c.clearColour = SDL_Color{clampByte(d.clsRed), clampByte(d.clsGreen), clampByte(d.clsBlue), 255};
    // Whether it is done or painted over by an opaque picture, every pixel is what the calls from here on
    // make of it.
    if (c.screen)
        c.presenter.cleared(CallPrint{}
                                .add(int(PrintKind::Clear))
                                .add(int(c.clearColour.r))
                                .add(int(c.clearColour.g))
                                .add(int(c.clearColour.b))
                                .value);
}

PictureArea FitPicture(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight) {
    if (windowWidth <= 0 || windowHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) return {};
    PictureArea area;
    const int64_t wide = int64_t(windowWidth) * pictureHeight, tall = int64_t(windowHeight) * pictureWidth;
    if (wide <= tall) {  // bars above and below
        area.width = windowWidth;
        area.height = int((int64_t(windowWidth) * pictureHeight + pictureWidth / 2) / pictureWidth);
    } else {  // bars at the sides
        area.height = windowHeight;
        area.width = int((int64_t(windowHeight) * pictureWidth + pictureHeight / 2) / pictureHeight);
    }
    area.x = (windowWidth - area.width) / 2;
    area.y = (windowHeight - area.height) / 2;
    return area;
}

void Flip(int sync) {
    drawBackdrop();
    detail::SdlContext& c = detail::sdl();
    if (c.renderer && (c.screen || c.target) && ds().framesDrawn) keepCoveringTheDisplay();
    if (c.screen && c.renderer && ds().framesDrawn) {
        clearNow();
        makePutOffCopies(true);
        SDL_RenderFlush(c.renderer);
        if (!c.presenter.present(c.window, c.screen) && !c.framebufferAccelerated) {
            // A window system without pictures of its own for windows: SDL's OpenGL stand-in is let in.
            c.framebufferAccelerated = true;
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
            c.presenter.present(c.window, c.screen);
        }
        paceFrame(sync);
    } else if (c.renderer && c.target && ds().framesDrawn) {
        clearNow();
        SDL_SetRenderTarget(c.renderer, nullptr);
        // The window is cleared black for the bars, then the picture copied unblended into its area.
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(c.renderer, &width, &height);
        const PictureArea area = FitPicture(width, height, state().virtualWidth, state().virtualHeight);
        const SDL_Rect into{area.x, area.y, area.width, area.height};
        SDL_RenderSetClipRect(c.renderer, nullptr);
        SDL_SetRenderDrawBlendMode(c.renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(c.renderer, 0, 0, 0, 255);
        SDL_RenderClear(c.renderer);
        SDL_RenderCopy(c.renderer, c.target, nullptr, &into);
        SDL_RenderPresent(c.renderer);
        SDL_SetRenderTarget(c.renderer, c.target);
        applyClip();  // binding a target drops the clip rectangle
        paceFrame(sync);
    }
    PollSystem();
}

void EndGraphics() {
    detail::closeGraphics();
}

void HideMouse() {
    state().mouseHidden = true;
    if (detail::sdl().started) SDL_ShowCursor(SDL_DISABLE);
}

void ShowMouse() {
    state().mouseHidden = false;
    if (detail::sdl().started) SDL_ShowCursor(SDL_ENABLE);
}

bool GraphicsOpen() {
    return detail::sdl().renderer != nullptr;
}
int GraphicsWidth() {
    return state().virtualWidth;
}
int GraphicsHeight() {
    return state().virtualHeight;
}

}  // namespace platform
