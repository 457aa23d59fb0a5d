/*
 * Drives the game on a desktop through SDL2. The constructor picks a video driver, asks a probe
 * whether a graphics card should scale, opens the window, then draws either through a renderer and
 * a streaming texture or straight into the window surface. Frames from show() wait in pending_ and
 * go out at most once per 70 Hz refresh; showPending converts only the changed rows, and present()
 * lays the pause, help and screenshot signs over them before scaling. pollEvents turns SDL events
 * into HostEvents, and arrow keys, Space and controllers move a pointer kept in
 * pointerX_/pointerY_, either stepping between grid cells or gliding through motion_. One pause
 * state is shared by the clock, the signs and the event filter.
 */
#include "host/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "machine/icon.h"
#include "host/desktop/gpu_choice.h"
#include "host/desktop/grid_step.h"
#include "host/desktop/screenshot.h"
#include "host/desktop/signs.h"
#include "machine/frame_rgb.h"
#include "machine/keymap.h"

namespace zavik {

namespace {

// Pictures are shown at most once a refresh of the old screen (70 Hz): the
// first millisecond of the refresh after the one `ms` falls in. A still
// picture with a mark changing colour every few milliseconds is otherwise
// sent far more often than any screen showed it.
std::uint64_t nextRefreshMs(std::uint64_t ms) {
    constexpr std::uint64_t refreshesPerSecond = 70;
    const std::uint64_t refresh = ms * refreshesPerSecond / 1000;
    // Rounds the next refresh's start up to a whole millisecond. For ms 1000 the refresh is 70, so
    // (71×1000+69)/70 = 1015, the first millisecond at or after 1014.29. For ms 0 the result is
    // 15.
    return ((refresh + 1) * 1000 + refreshesPerSecond - 1) / refreshesPerSecond;
}
// How long a paused game sleeps when no event wakes it.
constexpr std::uint32_t idleWaitMs = 500;
// A key held on a grid steps again after a pause, then at this pace: a row
// of seven cells in a little over a second.
constexpr std::uint64_t firstStepRepeatMs = 350;
// After the first step, a held key steps at 0, 350, 500, 650, 800, 950 and 1100 ms: seven cells in
// 1.1 s.
constexpr std::uint64_t stepRepeatMs = 150;

// Every throw carries the name of the call that failed and SDL's last error text.
[[noreturn]] void sdlFailure(const char* what) {
    throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

// Whether a Wayland compositor could be there: it needs a runtime directory.
bool waylandReachable() {
    // An unset or empty variable, or one that names no directory, counts as no Wayland. A failed
    // directory check goes into ec and is not thrown.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == 0) return false;
    std::error_code ec;
    return std::filesystem::is_directory(runtime, ec);
}

// The keys the game's keyboard knew by name; 0 for the rest.
bool hostKeyOf(SDL_Keycode key, HostKey& out) {
    // Keypad Enter is folded into Enter, so both reach the game as the same key.
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: out = HostKey::enter; return true;
        case SDLK_ESCAPE: out = HostKey::escape; return true;
        case SDLK_BACKSPACE: out = HostKey::backspace; return true;
        case SDLK_TAB: out = HostKey::tab; return true;
        case SDLK_HOME: out = HostKey::home; return true;
        case SDLK_UP: out = HostKey::up; return true;
        case SDLK_PAGEUP: out = HostKey::pageUp; return true;
        case SDLK_LEFT: out = HostKey::left; return true;
        case SDLK_RIGHT: out = HostKey::right; return true;
        case SDLK_END: out = HostKey::end; return true;
        case SDLK_DOWN: out = HostKey::down; return true;
        case SDLK_PAGEDOWN: out = HostKey::pageDown; return true;
        case SDLK_INSERT: out = HostKey::insert; return true;
        case SDLK_DELETE: out = HostKey::del; return true;
        default: break;
    }
    // The offset from SDLK_F1 is added to HostKey::f1, so F4 becomes f1 plus 3. handleKeyDown
    // takes F1, F11 and F12 earlier, so key presses bring only F2 to F10 here.
    if (key >= SDLK_F1 && key <= SDLK_F10) {
        out = static_cast<HostKey>(static_cast<int>(HostKey::f1) + static_cast<int>(key - SDLK_F1));
        return true;
    }
    return false;
}

// Whether a graphics card should scale the picture: asked of a renderer
// made for a hidden window that goes again at once.
bool graphicsCardScales() {
    // The probe window is hidden and 16×16. If it cannot be made, the answer is no scaling by the
    // card.
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
    if (!probe) return false;
    bool gpu = false;
    // Only an accelerated renderer is asked for. If none can be made, gpu stays false and the
    // picture is drawn into the window surface.
    if (SDL_Renderer* r = SDL_CreateRenderer(probe, -1, SDL_RENDERER_ACCELERATED)) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(r, &info);
        const std::string_view name = info.name ? info.name : "";
        std::string glRenderer;
        // glGetString is looked up at run time through SDL. For any renderer that is not OpenGL,
        // glRenderer stays empty.
        if (name.starts_with("opengl")) {
            // The renderer's context is current: it names the chip it runs on.
            using GetString = const unsigned char* (*)(unsigned);
            constexpr unsigned glRendererName = 0x1F01;
            if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
                if (const unsigned char* text = get(glRendererName)) glRenderer = reinterpret_cast<const char*>(text);
        }
        // gpuShouldScale makes the decision. It is given the renderer's name, whether the renderer
        // reports acceleration, and the chip's name.
        gpu = gpuShouldScale(name, (info.flags & SDL_RENDERER_ACCELERATED) != 0, glRenderer);
        SDL_DestroyRenderer(r);
    }
    // The renderer is destroyed before its window, and both are gone before the real window is
    // made.
    SDL_DestroyWindow(probe);
    return gpu;
}

}  // namespace

// Picks the largest whole scale that fits the desktop, after leaving room for a title bar. The
// shape's height is the 4:3 picture height when aspect43 is set.
void startWindowSize(int desktopWidth, int desktopHeight, bool aspect43, int& width, int& height) {
    const int shapeH = aspect43 ? pictureHeight43 : screenHeight;
    const int titleBar = 48;  // the window manager's decorations, roughly
    // A desktop 3.5 picture widths wide and 2.8 picture heights tall (after the title bar) gets
    // scale 2. A desktop smaller than the picture still gets 1 through std::max.
    const int scale = std::max(1, std::min(desktopWidth / screenWidth, (desktopHeight - titleBar) / shapeH));
    width = screenWidth * scale;
    height = shapeH * scale;
}

// The drivers listed here draw nowhere, and an empty name means no driver is known; each of these
// counts as no visible window.
bool driverShowsWindow(std::string_view driver) {
    return !driver.empty() && driver != "offscreen" && driver != "dummy" && driver != "evdev";
}

// The order matters: the driver hints come before SDL_InitSubSystem, the framebuffer hint comes
// before any window surface is taken, and the probe runs once video is up. On each failure before
// a usable window exists, video is shut again before the throw. When a visible window is required,
// a missing display throws NoDisplayError rather than sdlFailure's runtime_error.
SdlHost::SdlHost(const SdlOptions& options)
    : aspect43_(options.aspect43),
      scaling_(options.scaling),
      pixels_(screenBytes, 0xFF000000u),
      title_(options.title),
      screenshotDir_(options.screenshotDir),
      pauseUnfocused_(options.pauseUnfocused) {
    statsFile_ = options.statsFile;
    // X11 and kmsdrm alone are tried only when a visible window is required and there is no
    // runtime directory.
    if (options.needVisibleWindow && !waylandReachable()) {
        // Wayland's library would print its own complaint before ours.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
    }
    // With a visible window required, an init failure is reported as no display; otherwise it is
    // reported as a plain SDL failure.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (options.needVisibleWindow) throw NoDisplayError(SDL_GetError());
        sdlFailure("SDL_Init");
    }
    // Without a display SDL falls back to a driver that draws nowhere: the
    // game would run on unseen, waiting for clicks that cannot come.
    if (const char* driver = SDL_GetCurrentVideoDriver();
        options.needVisibleWindow && !driverShowsWindow(driver ? driver : "")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw NoDisplayError(std::string("SDL's video driver is ") + (driver ? driver : "none"));
    }
    // Without a graphics card the window surface is all we draw into: no GL
    // context behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL_RENDER_DRIVER=software keeps a troublesome card out of it.
    const bool gpu = graphicsCardScales();

    // A zero or negative width or height from the options means the window is sized from the
    // desktop.
    int width = options.windowWidth;
    int height = options.windowHeight;
    if (width <= 0 || height <= 0) {
        // The usable bounds leave out panels and docks; the full display bounds are asked for if
        // that query fails. The rect starts as 1024×768, and the queries write over it.
        SDL_Rect desktop{0, 0, 1024, 768};
        if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) SDL_GetDisplayBounds(0, &desktop);
        startWindowSize(desktop.w, desktop.h, aspect43_, width, height);
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int x = options.windowX ? *options.windowX : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = options.windowY ? *options.windowY : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    window_ = SDL_CreateWindow(options.title.c_str(), x, y, width, height, flags);
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        sdlFailure("SDL_CreateWindow");
    }
    // windowed_ is where the window returns when it leaves fullscreen. It counts as placed only
    // when both coordinates were given; otherwise it holds the size alone.
    windowed_ = {0, 0, width, height, false};
    if (options.windowX && options.windowY) windowed_ = {*options.windowX, *options.windowY, width, height, true};
    // A window that opened windowed has its real place read back at once, with the frame counted
    // in.
    if (!options.fullscreen) windowed_ = windowedPlace();
    // The window cannot shrink below one window pixel per picture pixel.
    SDL_SetWindowMinimumSize(window_, screenWidth, aspect43_ ? pictureHeight43 : screenHeight);
    std::vector<std::uint32_t> icon = drawIcon(64);
    // The surface only points into icon's pixels, so it is freed here, before icon goes out of
    // scope.
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(icon.data(), 64, 64, 32, 64 * 4, SDL_PIXELFORMAT_ARGB8888)) {
        SDL_SetWindowIcon(window_, s);
        SDL_FreeSurface(s);
    }
    // openRenderer may leave renderer_ null; the window surface must then work instead.
    if (gpu) openRenderer();
    // With neither a renderer nor a window surface nothing can be drawn, so the window and video
    // are undone and the constructor throws.
    if (!renderer_ && !SDL_GetWindowSurface(window_)) {
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("SDL window surface: " + error);
    }
    // Controllers are a convenience: without them the game runs all the same.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) SDL_GameControllerEventState(SDL_ENABLE);
    SDL_ShowCursor(SDL_DISABLE);  // the mouse driver's arrow is drawn into the picture
    // With text input on, typed characters arrive in the keyboard's layout as SDL_TEXTINPUT
    // events.
    SDL_StartTextInput();
    // The first full present shows pixels_, which is still all opaque black, so the window opens
    // black.
    present(true);
}

// Textures are destroyed before their renderer, and the renderer and controllers before the
// window. SDL_Quit comes last.
SdlHost::~SdlHost() {
    if (stretched_) SDL_DestroyTexture(stretched_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    for (void* c : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
    SDL_StopTextInput();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

// --- Display --------------------------------------------------------------

void SdlHost::show(const Frame& frame) {
    ++shows_;
    // The game or the mouse put the arrow elsewhere: keys go on from there.
    if (frame.pointerX != static_cast<int>(pointerX_) || frame.pointerY != static_cast<int>(pointerY_)) {
        // Adding 0.5 puts the pointer on the centre of its pixel: truncating gives back
        // frame.pointerX, and glides start from the middle rather than an edge. A frame at the
        // same whole pixel leaves a glide's fractional progress as it is.
        pointerX_ = frame.pointerX + 0.5;
        pointerY_ = frame.pointerY + 0.5;
    }
    // A still picture with a blinking cursor is shown again and again, far
    // more often than a screen refreshes: the newest one is shown, at most
    // once a refresh.
    pending_ = frame;
    // Only the newest frame is kept. A frame replaced before its refresh is never shown.
    framePending_ = true;
    const std::uint64_t now = SDL_GetTicks64();
    // Otherwise the wait functions show it once nextPresentMs_ comes.
    if (now >= nextPresentMs_) showPending(now);
}

// Converts the pending frame to ARGB in pixels_ and presents it. When the palette and the arrow
// match the last frame shown, only the rows that differ from shownScreen_ are converted. A frame
// without a screen or palette is dropped, and its pending flag is cleared.
void SdlHost::showPending(std::uint64_t now) {
    if (!framePending_) return;
    framePending_ = false;
    const Frame& f = pending_;
    if (f.screen == nullptr || f.palette == nullptr) return;
    // Mostly a few rows change (a blinking mark, a moving sprite): with the
    // same colours and arrow only those rows are converted and compared.
    int fromRow = 0, toRow = screenHeight;
    // shownScreen_ stays empty until the first full conversion, so the first frame always takes
    // the full path. The arrow's position counts only while the arrow is visible.
    const bool sameLook = shownScreen_.size() == static_cast<std::size_t>(screenBytes) &&
                          std::memcmp(f.palette, shownPalette_.data(), paletteBytes) == 0 &&
                          f.pointerVisible == shownArrow_.pointerVisible &&
                          (!f.pointerVisible || (f.pointerX == shownArrow_.pointerX && f.pointerY == shownArrow_.pointerY));
    if (sameLook) {
        auto rowSame = [&](int y) {
            return std::memcmp(f.screen + y * screenWidth, &shownScreen_[static_cast<std::size_t>(y) * screenWidth],
                               screenWidth) == 0;
        };
        while (fromRow < screenHeight && rowSame(fromRow)) ++fromRow;
        // Rows are compared from the top down to the first one that differs; fromRow reaching
        // screenHeight means no row changed.
        if (fromRow == screenHeight) return;  // nothing new to show
        while (rowSame(toRow - 1)) --toRow;
        // The scan from the bottom always stops at row fromRow at the latest, because that row
        // differs. A change in row 100 alone gives fromRow 100 and toRow 101, and only that row is
        // converted.
        renderRowsArgb(f, shownColours_.data(), fromRow, toRow, pixels_);
    } else {
        // New colours or a moved arrow can change any pixel, so every palette entry is converted
        // again and the whole screen is redrawn.
        for (int i = 0; i < 256; ++i)
            shownColours_[i] = argbOfRegister(f.palette[3 * i], f.palette[3 * i + 1], f.palette[3 * i + 2]);
        shownPalette_.assign(f.palette, f.palette + paletteBytes);
        shownArrow_ = f;
        renderRowsArgb(f, shownColours_.data(), 0, screenHeight, pixels_);
        // After the resize, the copy below fills every row, because fromRow and toRow still span
        // the whole screen.
        shownScreen_.resize(screenBytes);
    }
    // Only the converted rows are stored, which keeps shownScreen_ equal to what pixels_ was made
    // from.
    std::memcpy(&shownScreen_[static_cast<std::size_t>(fromRow) * screenWidth], f.screen + fromRow * screenWidth,
                static_cast<std::size_t>(toRow - fromRow) * screenWidth);
    // The next picture may go out on the next refresh; frames that arrive before then wait in
    // pending_.
    nextPresentMs_ = nextRefreshMs(now);
    // The changed rows reach present() through these members for this one call only. Afterwards
    // they span the whole screen again, so a present called from elsewhere scales the whole
    // picture.
    changedFrom_ = fromRow;
    changedTo_ = toRow;
    present(false);
    changedFrom_ = 0;
    changedTo_ = screenHeight;
}

// Returns how long a wait of ms may last before something must be drawn: up to the end of the
// screenshot notice or the pending frame's due time, whichever is sooner. Before returning, a
// notice that has run out is taken down and a frame already due is shown. For ms 100 and a frame
// due in 6 ms, the result is 6.
std::uint32_t SdlHost::untilPendingDue(std::uint32_t ms) {
    const std::uint64_t now = SDL_GetTicks64();
    // noticeUntilMs_ 0 means no notice is up.
    if (noticeUntilMs_ != 0) {
        if (now >= noticeUntilMs_) {
            noticeUntilMs_ = 0;
            present(false);
        } else {
            ms = static_cast<std::uint32_t>(std::min<std::uint64_t>(ms, noticeUntilMs_ - now));
        }
    }
    if (!framePending_) return ms;
    if (now >= nextPresentMs_) {
        showPending(now);
        return ms;
    }
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(ms, nextPresentMs_ - now));
}

// The letterbox is worked out for the window's size in pixels, which can differ from its size in
// points.
Letterbox SdlHost::letterbox() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return pictureBox(w, h, aspect43_, scaling_);
}

// Returns pixels_ itself when nothing is drawn over it. Otherwise it returns a copy in signed_
// with the help sign or the pause sign (the help wins) and the screenshot notice on top, so
// pixels_ stays the game's own picture.
const std::vector<std::uint32_t>& SdlHost::withSigns() {
    if (!pause_.paused() && noticeUntilMs_ == 0) return pixels_;
    signed_ = pixels_;
    if (helpShown_) drawKeyHelp(signed_);
    else if (pause_.paused()) drawPauseSign(signed_);
    if (noticeUntilMs_ != 0) drawNotice(signed_, screenshotNotice);
    return signed_;
}

// Sets up the accelerated path: a streaming texture at the game's own resolution that the card
// scales. If the texture cannot be made, the renderer is dropped too and renderer_ is left null
// for the surface path.
void SdlHost::openRenderer() {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) return;
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, screenWidth,
                                 screenHeight);
    if (!texture_) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        return;
    }
    // Nearest-neighbour keeps the pixels square; in sharp mode the smoothing comes from the
    // stretched texture.
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
}

// Uploads picture and draws it into the letterbox over black, without presenting it. present() and
// readBack() both use it.
void SdlHost::drawWithRenderer(const std::vector<std::uint32_t>& picture) {
    SDL_UpdateTexture(texture_, nullptr, picture.data(), screenWidth * 4);
    int w = 0, h = 0;
    // The output size is in pixels, so the box matches the drawable even when the window is
    // measured in points.
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const Letterbox box = pictureBox(w, h, aspect43_, scaling_);
    SDL_Texture* source = texture_;
    if (scaling_ == Scaling::sharp && SDL_RenderTargetSupported(renderer_)) {
        // Sharp: grown by whole pixels first, then smoothed down to the size,
        // so only pixel edges mix.
        const int across = std::max(1, (box.w + screenWidth - 1) / screenWidth);
        // Rounding up grows the picture by whole pixels to at least the box. A box 2.5 screen
        // widths wide gives across 3, so the texture is 3 screen widths wide and is then smoothed
        // down to 2.5.
        const int down = std::max(1, (box.h + screenHeight - 1) / screenHeight);
        int tw = 0, th = 0;
        if (stretched_) SDL_QueryTexture(stretched_, nullptr, nullptr, &tw, &th);
        // The stretched texture is made again only when the whole factors change, as after a
        // resize.
        if (tw != across * screenWidth || th != down * screenHeight) {
            if (stretched_) SDL_DestroyTexture(stretched_);
            stretched_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                           across * screenWidth, down * screenHeight);
            if (stretched_) SDL_SetTextureScaleMode(stretched_, SDL_ScaleModeLinear);
        }
        // If render targets fail, source stays texture_ and the picture is scaled by
        // nearest-neighbour alone.
        if (stretched_ && SDL_SetRenderTarget(renderer_, stretched_) == 0) {
            SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
            SDL_SetRenderTarget(renderer_, nullptr);
            source = stretched_;
        }
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect to{box.x, box.y, box.w, box.h};
    SDL_RenderCopy(renderer_, source, nullptr, &to);
}

// Sends the current picture, signs included, to the window. With a renderer the whole picture is
// compared with the last one uploaded; with a surface the scaler writes only the areas that
// changed, and just those rects are updated. everything forces a full draw, as after a resize or
// an expose.
void SdlHost::present(bool everything) {
    if (renderer_) {
        const std::vector<std::uint32_t>& picture = withSigns();
        redrawWanted_ = false;
        // uploaded_ keeps a copy of the last picture sent, so an unchanged picture costs a
        // comparison instead of an upload.
        if (!everything && picture == uploaded_) return;  // the same picture: nothing to send
        uploaded_ = picture;
        drawWithRenderer(picture);
        SDL_RenderPresent(renderer_);
        pixelsSent_ += static_cast<std::uint64_t>(screenBytes);
        ++presents_;
        return;
    }
    // surface_ is dropped on a resize or a fullscreen change, and the fresh surface needs a full
    // rescale.
    if (!surface_) {
        surface_ = SDL_GetWindowSurface(window_);
        if (!surface_) return;  // minimised to nothing: the next expose draws it
        everything = true;
    }
    // Surfaces in these two 32-bit layouts take the ARGB pixels as they are. Any other format gets
    // them in converted_ first and then a blit that converts.
    const bool direct = surface_->format->format == SDL_PIXELFORMAT_RGB888 ||
                        surface_->format->format == SDL_PIXELFORMAT_ARGB8888;
    const int w = surface_->w, h = surface_->h;
    // The scaler is set up for the surface's size and forgets what it wrote before, so everything
    // is written again.
    if (everything) {
        scaler_.configure(w, h, aspect43_, scaling_);
        scaler_.reset();
    }
    // Only the direct path writes into the surface; the other one blits.
    const bool lock = direct && SDL_MUSTLOCK(surface_);
    if (lock) SDL_LockSurface(surface_);
    std::uint32_t* target = nullptr;
    int pitch = w;
    // The pitch is given in bytes and is turned into whole 32-bit pixels for the scaler.
    if (direct) {
        target = static_cast<std::uint32_t*>(surface_->pixels);
        pitch = surface_->pitch / 4;
    } else {
        converted_.resize(static_cast<std::size_t>(w) * h);
        target = converted_.data();
    }
    // Signs over the picture change it beyond the rows the frame changed.
    const bool plain = !pause_.paused() && noticeUntilMs_ == 0;
    // With no signs up, only the rows showPending changed are scaled. Signs cover rows beyond
    // those, so with signs up the whole signed picture goes through the scaler.
    const std::vector<PictureScaler::Rect>& written =
        plain ? scaler_.scale(pixels_.data(), target, pitch, changedFrom_, changedTo_)
              : scaler_.scale(withSigns().data(), target, pitch);
    if (lock) SDL_UnlockSurface(surface_);
    redrawWanted_ = false;
    if (written.empty()) return;  // the same picture: nothing to send
    rects_.clear();
    for (const PictureScaler::Rect& r : written) {
        rects_.push_back(SDL_Rect{r.x, r.y, r.w, r.h});
        pixelsSent_ += static_cast<std::uint64_t>(r.w) * r.h;
    }
    // The converted buffer is wrapped in a surface and blitted rect by rect, so SDL converts only
    // the areas that were written.
    if (!direct) {
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(converted_.data(), w, h, 32, w * 4,
                                                               SDL_PIXELFORMAT_ARGB8888);
        if (from) {
            for (SDL_Rect r : rects_) {
                SDL_Rect to = r;
                SDL_BlitSurface(from, &r, surface_, &to);
            }
            SDL_FreeSurface(from);
        }
    }
    // Only the written rects are pushed to the screen; pixelsSent_ counted their area above for
    // the stats file.
    SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
    ++presents_;
}

// Returns the picture the window shows, scaled and with signs, in ARGB, and sets width and height
// to its size in pixels. A pending frame is shown first. Without a renderer or a surface, the
// result is empty and 0×0.
std::vector<std::uint32_t> SdlHost::readBack(int& width, int& height) {
    showPending(SDL_GetTicks64());
    present(false);
    width = height = 0;
    if (renderer_) {
        // Drawn again to be read: what was presented may be gone.
        drawWithRenderer(withSigns());
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * height);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), width * 4);
        return out;
    }
    if (!surface_) return {};
    width = surface_->w;
    height = surface_->h;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * height);
    // The surface is converted from whatever format it has into ARGB8888, using its own row pitch.
    SDL_ConvertPixels(width, height, surface_->format->format, surface_->pixels, surface_->pitch,
                      SDL_PIXELFORMAT_ARGB8888, out.data(), width * 4);
    return out;
}

// Shows any pending frame, then saves pixels_ into screenshotDir_: the game's picture at its own
// resolution, without signs. Either way the outcome is written to stderr. On success the notice is
// put up for noticeShownMs.
std::optional<std::filesystem::path> SdlHost::takeScreenshot() {
    showPending(SDL_GetTicks64());
    std::string error;
    const auto file = saveScreenshot(screenshotDir_, screenWidth, screenHeight, pixels_, error);
    if (file) std::cerr << "zavik: screenshot " << file->string() << "\n";
    else std::cerr << "zavik: no screenshot: " << error << "\n";
    if (file) {
        // std::max keeps the end time at 1 or more, because 0 would mean no notice.
        noticeUntilMs_ = std::max<std::uint64_t>(SDL_GetTicks64() + noticeShownMs, 1);
        present(false);
    }
    return file;
}

// The windowed place is saved before going fullscreen, while the window's position can still be
// read.
void SdlHost::toggleFullscreen() {
    if (!fullscreen()) windowed_ = windowedPlace();
    SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // The surface of the old size is dropped, and the next pollEvents redraws everything.
    surface_ = nullptr;
    redrawWanted_ = true;
}

bool SdlHost::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// Where the window stands when not fullscreen. In fullscreen the saved place is returned, because
// the window's own position is then the display's.
WindowPlace SdlHost::windowedPlace() const {
    if (fullscreen()) return windowed_;
    WindowPlace p;
    SDL_GetWindowPosition(window_, &p.x, &p.y);
    SDL_GetWindowSize(window_, &p.width, &p.height);
    // The position is the inside's, but a window manager puts the frame
    // where a new window asks to be: remembered as the frame's, the window
    // comes back where it was instead of a title bar further down each time.
    int top = 0, left = 0, bottom = 0, right = 0;
    // If the border sizes cannot be read, the inside's position is kept.
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0) {
        p.x -= left;
        p.y -= top;
    }
    p.placed = true;
    return p;
}

const char* SdlHost::videoDriver() const { return SDL_GetCurrentVideoDriver(); }

std::string SdlHost::windowTitle() const { return SDL_GetWindowTitle(window_); }

void SdlHost::updateTitle() {
    const std::string title = pause_.paused() ? title_ + " - PAUSE" : title_;
    SDL_SetWindowTitle(window_, title.c_str());
}

// Stops or restarts the game's clock at the current tick, so ticksMs leaves out the time spent
// paused; a call that changes nothing returns at once. byFocus marks a pause made by losing focus
// or by minimising. Only a pause of that kind can be ended when focus comes back.
void SdlHost::setPaused(bool paused, bool byFocus) {
    if (paused == pause_.paused()) return;
    if (paused) pause_.pause(SDL_GetTicks64());
    else pause_.resume(SDL_GetTicks64());
    pausedByFocus_ = paused && byFocus;
    // Leaving the pause also takes the help down, because the help is shown only over a pause.
    if (!paused) helpShown_ = false;
    updateTitle();
    present(false);
}

// --- Events ---------------------------------------------------------------

void SdlHost::writeStats() {
    // When a stats file is set, appends one line of milliseconds, presents and pixels sent, at
    // most once per second. The file is opened and closed on each write.
    const std::uint64_t now = SDL_GetTicks64();
    if (statsFile_.empty() || now - statsWrittenMs_ < 1000) return;
    statsWrittenMs_ = now;
    std::ofstream(statsFile_, std::ios::app) << now << " " << presents_ << " " << pixelsSent_ << "\n";
}

// Only the first close request calls onClose_; later ones just leave quit_ set.
void SdlHost::closed() {
    if (!quit_ && onClose_) onClose_();
    quit_ = true;
}

// The game counts as typing into a line while it has polled the keyboard in the last 300 ms.
// Arrows and Space then reach it as keys and text instead of moving the pointer and clicking.
// keyPollMs_ 0 means the keyboard was never polled.
bool SdlHost::textLineOpen() const {
    constexpr std::uint64_t lookingMs = 300;
    return keyPollMs_ != 0 && SDL_GetTicks64() - keyPollMs_ < lookingMs;
}

// Each call writes stats, shows a frame that is due, drains SDL's queue into out, moves the
// pointer on by gliding or stepping, and then filters during a pause. Events that were already in
// out before the call are left alone.
void SdlHost::pollEvents(PollReason reason, std::vector<HostEvent>& out) {
    writeStats();
    untilPendingDue(0);
    // A key status or key read marks the game as looking at the keyboard; textLineOpen reads this
    // mark.
    if (reason == PollReason::keyStatus || reason == PollReason::keyRead) keyPollMs_ = SDL_GetTicks64();
    const std::size_t before = out.size();
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e, out);
    // Gliding and stepping move the pointer here, once per poll, as pointerAt events.
    movePointerOn(out);
    if (pause_.paused()) {
        // Nothing reaches the game while it stands still, except that the
        // window lost the mouse.
        out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(before), out.end(),
                                 [](const HostEvent& h) { return h.kind != HostEvent::Kind::allButtonsUp; }),
                  out.end());
    }
    // A resize, an expose or a fullscreen change asked for a full redraw.
    if (redrawWanted_) present(true);
}

// Turns a window position in points into the output's pixels and attaches the letterbox. On a
// window 800 points and 1600 pixels wide, x 10 becomes (10 + 0.5) × 2 = 21.
HostEvent SdlHost::pointerEvent(double windowX, double windowY) const {
    int windowW = 0, windowH = 0, outputW = 0, outputH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    SDL_GetWindowSizeInPixels(window_, &outputW, &outputH);
    // A window of zero size keeps the factor at 1 instead of dividing by zero.
    const double sx = windowW > 0 ? static_cast<double>(outputW) / windowW : 1.0;
    const double sy = windowH > 0 ? static_cast<double>(outputH) / windowH : 1.0;
    HostEvent p;
    p.kind = HostEvent::Kind::pointerMoved;
    // The centre of the pixel under the pointer.
    p.x = (windowX + 0.5) * sx;
    p.y = (windowY + 0.5) * sy;
    p.picture = pictureBox(outputW, outputH, aspect43_, scaling_);
    return p;
}

void SdlHost::handleEvent(const SDL_Event& e, std::vector<HostEvent>& out) {
    switch (e.type) {
        case SDL_QUIT: closed(); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: closed(); break;
                // Buttons held when the focus went away would never get their release, so the game
                // is told all buttons are up.
                case SDL_WINDOWEVENT_FOCUS_LOST: {
                    HostEvent up;
                    up.kind = HostEvent::Kind::allButtonsUp;
                    out.push_back(up);
                    // Losing focus pauses the game only when pauseUnfocused_ is set, and that
                    // pause is marked as made by focus.
                    if (pauseUnfocused_ && !pause_.paused()) setPaused(true, true);
                    break;
                }
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    // A pause the player chose stays in place when focus comes back.
                    if (pausedByFocus_) setPaused(false, false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // Nobody sees it: the game stands still until it is back.
                    if (!pause_.paused()) setPaused(true, true);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                // The old surface no longer fits the window, so it is fetched again on the next
                // present.
                case SDL_WINDOWEVENT_RESIZED: surface_ = nullptr; redrawWanted_ = true; break;
                // A minimise pauses as if by focus. Restoring resumes the game if the window has
                // focus, or if the game does not pause for focus at all.
                case SDL_WINDOWEVENT_RESTORED:
                    // Back on the screen: on again, unless it waits for the focus.
                    if (pausedByFocus_ && (!pauseUnfocused_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS)))
                        setPaused(false, false);
                    redrawWanted_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED: redrawWanted_ = true; break;
                default: break;
            }
            break;
        case SDL_MOUSEMOTION: out.push_back(pointerEvent(e.motion.x, e.motion.y)); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            HostEvent b;
            // Buttons are bits: left 1, right 2, middle 4. Any other button stays 0 and only moves
            // the pointer.
            if (e.button.button == SDL_BUTTON_LEFT) b.button = 1;
            else if (e.button.button == SDL_BUTTON_RIGHT) b.button = 2;
            else if (e.button.button == SDL_BUTTON_MIDDLE) b.button = 4;
            // The release of that button is noted in swallowButtonUp_, so the game sees neither
            // half of the click.
            if (e.type == SDL_MOUSEBUTTONDOWN && pause_.paused()) {
                setPaused(false, false);  // a click ends the pause and is used up by it
                swallowButtonUp_ |= b.button;
                break;
            }
            if (e.type == SDL_MOUSEBUTTONUP && (swallowButtonUp_ & b.button)) {
                swallowButtonUp_ &= ~b.button;
                break;
            }
            out.push_back(pointerEvent(e.button.x, e.button.y));
            // The pointer position goes out first, so the game sees the press where it happened.
            if (b.button == 0) break;
            b.kind = e.type == SDL_MOUSEBUTTONDOWN ? HostEvent::Kind::buttonDown : HostEvent::Kind::buttonUp;
            out.push_back(b);
            break;
        }
        case SDL_TEXTINPUT:
            // A Space pressed as a click also makes a " " text event; the flag set on key down
            // drops exactly one such event.
            if (swallowSpaceText_ && std::strcmp(e.text.text, " ") == 0) {
                swallowSpaceText_ = false;  // that Space was a click
                break;
            }
            // Text arrives as UTF-8 and may hold several characters; each character becomes its
            // own text event.
            for (char32_t c : decodeUtf8(e.text.text)) {
                HostEvent t;
                t.kind = HostEvent::Kind::text;
                t.character = c;
                out.push_back(t);
            }
            break;
        case SDL_KEYDOWN: handleKeyDown(e, out); break;
        case SDL_KEYUP: handleKeyUp(e, out); break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: handleController(e, out); break;
        default: break;
    }
}

// Handles the host's keys first (fullscreen, pause, help, screenshot), each once per press. Then,
// unless a text line is open, arrows and Space work as pointer controls. The remaining named keys
// are passed on. Alt with any other key never reaches the game.
void SdlHost::handleKeyDown(const SDL_Event& e, std::vector<HostEvent>& out) {
    const SDL_Keycode key = e.key.keysym.sym;
    const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
    // Alt+Enter is taken here, before Enter can reach the game.
    if ((key == SDLK_RETURN && alt) || key == SDLK_F11) {
        if (!e.key.repeat) toggleFullscreen();
        return;
    }
    if (key == SDLK_PAUSE) {
        if (!e.key.repeat) setPaused(!pause_.paused(), false);
        return;
    }
    if (key == SDLK_F1) {
        // The help stands over a paused game; F1 again goes on.
        if (e.key.repeat) return;
        // F1 with the help up resumes the game, and setPaused takes the help down. Otherwise the
        // help is shown, and the game is paused if it was running.
        if (helpShown_) {
            setPaused(false, false);
        } else {
            helpShown_ = true;
            if (pause_.paused()) present(false);
            else setPaused(true, false);
        }
        return;
    }
    // Without a screenshot directory, these keys do nothing.
    if (key == SDLK_F12 || key == SDLK_PRINTSCREEN) {
        if (!e.key.repeat && !screenshotDir_.empty()) takeScreenshot();
        return;
    }
    if (alt) return;  // the window manager's shortcuts, not the game's
    // While a text line is open, arrows fall through as named keys and Space arrives as text.
    if (!textLineOpen()) {
        int arrow = 0;
        switch (key) {
            case SDLK_LEFT: arrow = 1; break;
            case SDLK_RIGHT: arrow = 2; break;
            case SDLK_UP: arrow = 4; break;
            case SDLK_DOWN: arrow = 8; break;
            default: break;
        }
        if (arrow != 0) {
            // The arrow bits match handleKeyUp: left 1, right 2, up 4, down 8. An auto-repeated
            // arrow changes no bit and sends nothing.
            if (!(arrowKeys_ & arrow)) {
                arrowKeys_ |= arrow;
                directionsChanged(out);
            }
            return;
        }
        // Space is the left button. Enter stays the game's own key: a name
        // line that has just been typed into must always get its Enter.
        const int clickKey = key == SDLK_SPACE ? 1 : 0;
        if (clickKey != 0) {
            if (key == SDLK_SPACE) swallowSpaceText_ = true;
            if (e.key.repeat || (keyButtons_ & clickKey)) return;
            // The left button goes down only if neither keys nor pad hold any button. With pad A
            // already held, Space sends no second press; it is still marked as holding.
            if (keyButtons_ == 0 && padButtons_ == 0) pressButton(1, true, out);
            keyButtons_ |= clickKey;
            return;
        }
    }
    // Characters come as text input (SDL_TEXTINPUT), which knows the layout.
    HostEvent k;
    k.kind = HostEvent::Kind::key;
    // Keys with no HostKey, letters among them, send nothing here; their characters come as text.
    if (hostKeyOf(key, k.key)) out.push_back(k);
}

// Key-ups are handled whatever textLineOpen says, so a held arrow or Space is always let go.
void SdlHost::handleKeyUp(const SDL_Event& e, std::vector<HostEvent>& out) {
    const SDL_Keycode key = e.key.keysym.sym;
    const int arrow = key == SDLK_LEFT ? 1 : key == SDLK_RIGHT ? 2 : key == SDLK_UP ? 4 : key == SDLK_DOWN ? 8 : 0;
    if (arrow != 0 && (arrowKeys_ & arrow)) {
        arrowKeys_ &= ~arrow;
        directionsChanged(out);
    }
    const int clickKey = key == SDLK_SPACE ? 1 : 0;
    if (clickKey != 0 && (keyButtons_ & clickKey)) {
        keyButtons_ &= ~clickKey;
        // The release waits while pad A still holds the left button.
        if (keyButtons_ == 0 && !(padButtons_ & 1)) pressButton(1, false, out);
    }
}

// Opens and closes controllers as they come and go and hands the left stick to motion_. A and B
// are the left and right buttons, the d-pad gives directions, and Start pauses.
void SdlHost::handleController(const SDL_Event& e, std::vector<HostEvent>& out) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) controllers_.push_back(c);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (SDL_GameController* c = SDL_GameControllerFromInstanceID(e.cdevice.which)) {
                controllers_.erase(std::remove(controllers_.begin(), controllers_.end(), c), controllers_.end());
                SDL_GameControllerClose(c);
            }
            return;
        case SDL_CONTROLLERAXISMOTION: {
            // Axis values run from −32768 to 32767. Dividing by 32767 gives about −1.00003 for the
            // lowest value, which is clamped to −1.
            const double value = std::max(-1.0, e.caxis.value / 32767.0);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = value;
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = value;
            else return;
            // While paused, the stick's position is stored but not handed to motion_.
            if (pause_.paused()) return;
            motion_.setStick(stickX_, stickY_, SDL_GetTicks64());
            return;
        }
        default: break;
    }
    const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
    switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A:
        case SDL_CONTROLLER_BUTTON_B: {
            const int button = e.cbutton.button == SDL_CONTROLLER_BUTTON_A ? 1 : 2;
            // An event that repeats the state already held is ignored; otherwise the button's bit
            // is flipped.
            if (down == ((padButtons_ & button) != 0)) return;
            padButtons_ ^= button;
            // B always goes through. A goes through only when no key holds the left button, so
            // Space and A together give one press and one release.
            if (button == 2 || keyButtons_ == 0) pressButton(button, down, out);
            return;
        }
        // A release clears the axis only if the axis still points that way: Left down, Right down,
        // Left up leaves padX_ at 1.
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: padX_ = down ? -1 : (padX_ < 0 ? 0 : padX_); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: padX_ = down ? 1 : (padX_ > 0 ? 0 : padX_); break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: padY_ = down ? -1 : (padY_ < 0 ? 0 : padY_); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: padY_ = down ? 1 : (padY_ > 0 ? 0 : padY_); break;
        case SDL_CONTROLLER_BUTTON_START:
            if (down) setPaused(!pause_.paused(), false);
            return;
        default: return;
    }
    // D-pad changes are merged with the arrow keys in directionsChanged.
    directionsChanged(out);
}

// Sends a press or release unless the pause takes it. A press while paused resumes the game and is
// used up, and the matching release is then dropped once.
void SdlHost::pressButton(int button, bool down, std::vector<HostEvent>& out) {
    if (down && pause_.paused()) {
        setPaused(false, false);  // a press ends the pause and is used up by it
        swallowButtonUp_ |= button;
        return;
    }
    if (!down && (swallowButtonUp_ & button)) {
        swallowButtonUp_ &= ~button;
        return;
    }
    HostEvent b;
    b.kind = down ? HostEvent::Kind::buttonDown : HostEvent::Kind::buttonUp;
    b.button = button;
    out.push_back(b);
}

// Merges arrow keys and d-pad into one direction per axis and moves the pointer. A newly taken
// direction steps to the next grid cell when stepOnGrid finds one; otherwise the pointer glides
// through motion_. While stepping, the repeat timer in movePointerOn carries on, and letting go of
// every key ends it.
void SdlHost::directionsChanged(std::vector<HostEvent>& out) {
    // Each source adds −1, 0 or 1 before clamping. The Right arrow with d-pad left gives 0; the
    // Right arrow with d-pad right gives 1.
    const int x = std::clamp(((arrowKeys_ & 2) ? 1 : 0) - ((arrowKeys_ & 1) ? 1 : 0) + padX_, -1, 1);
    const int y = std::clamp(((arrowKeys_ & 8) ? 1 : 0) - ((arrowKeys_ & 4) ? 1 : 0) + padY_, -1, 1);
    // Only an axis whose value changed counts as fresh. Going from nothing to Right gives freshX
    // 1; letting go of Right gives 0.
    const int freshX = x != heldX_ ? x : 0, freshY = y != heldY_ ? y : 0;
    heldX_ = x;
    heldY_ = y;
    const std::uint64_t now = SDL_GetTicks64();
    double dx = 0.0, dy = 0.0;
    if (freshX != 0 || freshY != 0) {
        if (const auto to = stepOnGrid(grid_, static_cast<int>(pointerX_), static_cast<int>(pointerY_), freshX, freshY)) {
            // Gliding stops before stepping starts, and the first repeat comes after
            // firstStepRepeatMs.
            motion_.setKeys(0, 0, now, dx, dy);
            nextStepMs_ = now + firstStepRepeatMs;
            // While paused, the timer is set but the pointer stays where it is.
            if (!pause_.paused()) stepPointer(to->x - static_cast<int>(pointerX_), to->y - static_cast<int>(pointerY_), out);
            return;
        }
    }
    // While stepping, a change that finds no cell neither glides nor steps.
    if (nextStepMs_ != 0) {
        // Stepping: a key let go stops it once none is held.
        if (x == 0 && y == 0) nextStepMs_ = 0;
        return;
    }
    // setKeys may hand back an immediate move in dx and dy, which is applied at once unless the
    // game is paused.
    motion_.setKeys(x, y, now, dx, dy);
    if (!pause_.paused()) movePointerBy(dx, dy, out);
}

// Moves the pointer by a whole step. If that leaves it off the grid, stepping turns into gliding
// in the held direction.
void SdlHost::stepPointer(int dx, int dy, std::vector<HostEvent>& out) {
    movePointerBy(dx, dy, out);
    if (onGrid(grid_, static_cast<int>(pointerX_), static_cast<int>(pointerY_))) return;
    // Off the grid (or the grid went away): a held key glides from here.
    nextStepMs_ = 0;
    // The immediate move that setKeys offers is not used, because the step has just moved the
    // pointer.
    double tapX = 0.0, tapY = 0.0;
    motion_.setKeys(heldX_, heldY_, SDL_GetTicks64(), tapX, tapY);
}

// Runs once per poll: it repeats a grid step that is due, then advances any glide. A glide that
// reaches the grid with a direction held snaps to the middle of that cell and switches to
// stepping.
void SdlHost::movePointerOn(std::vector<HostEvent>& out) {
    const std::uint64_t now = SDL_GetTicks64();
    // The timer is moved on before the step, so after the first step the steps stay stepRepeatMs
    // apart.
    if (nextStepMs_ != 0 && now >= nextStepMs_ && !pause_.paused()) {
        nextStepMs_ = now + stepRepeatMs;
        const int x = static_cast<int>(pointerX_), y = static_cast<int>(pointerY_);
        const auto to = stepOnGrid(grid_, x, y, heldX_, heldY_);
        // With no further cell, a zero move still lets stepPointer check the grid and fall back to
        // gliding off it.
        stepPointer(to ? to->x - x : 0, to ? to->y - y : 0, out);
    }
    if (!motion_.moving()) return;
    double dx = 0.0, dy = 0.0;
    // motion_ is advanced while paused too; the distance it gives is then dropped.
    motion_.advance(now, dx, dy);
    if (pause_.paused()) return;
    movePointerBy(dx, dy, out);
    // Keys that glide onto the grid stop on the middle of the cell they reach
    // and step from there.
    const int x = static_cast<int>(pointerX_), y = static_cast<int>(pointerY_);
    if (nextStepMs_ == 0 && (heldX_ != 0 || heldY_ != 0) && onGrid(grid_, x, y)) {
        int column = 0, row = 0;
        cellUnder(grid_, x, y, column, row);
        const GridPoint middle = cellMiddle(grid_, column, row);
        motion_.setKeys(0, 0, now, dx, dy);
        nextStepMs_ = now + firstStepRepeatMs;
        movePointerBy(middle.x - x, middle.y - y, out);
    }
}

// Moves the fractional pointer, keeps it on the screen, and reports a pointerAt only when the
// whole pixel changes.
void SdlHost::movePointerBy(double dx, double dy, std::vector<HostEvent>& out) {
    const int oldX = static_cast<int>(pointerX_), oldY = static_cast<int>(pointerY_);
    // screenWidth − 0.01 truncates to the last column, screenWidth − 1, so the whole pixel never
    // leaves the screen.
    pointerX_ = std::clamp(pointerX_ + dx, 0.0, screenWidth - 0.01);
    pointerY_ = std::clamp(pointerY_ + dy, 0.0, screenHeight - 0.01);
    const int x = static_cast<int>(pointerX_), y = static_cast<int>(pointerY_);
    if (x == oldX && y == oldY) return;
    HostEvent p;
    p.kind = HostEvent::Kind::pointerAt;
    // The column reported is twice the pixel x; the row is the pixel y.
    p.column = 2 * x;
    p.row = y;
    out.push_back(p);
}

// --- Time -----------------------------------------------------------------

std::uint64_t SdlHost::ticksMs() { return pause_.gameMs(SDL_GetTicks64()); }

// Real time, unlike ticksMs, which stands still during a pause.
std::int64_t SdlHost::wallClockSeconds() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

void SdlHost::sleepMs(std::uint32_t ms) {
    // Any event ends the sleep early, so the window stays responsive. While
    // paused the game's clock stands: nothing is due until an event comes.
    const std::uint32_t most = pause_.paused() ? idleWaitMs : 10;
    // Waits at most 10 ms, or 500 ms while paused, and less if a frame or the notice comes due.
    // With a null event, SDL_WaitEventTimeout leaves the event in the queue for pollEvents.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(untilPendingDue(std::min(ms, most))));
    // A frame that came due during the wait is shown before returning.
    untilPendingDue(0);
}

// Waits for an event for up to ms, with three limits when not paused: at least 500 ms while
// paused, at most 10 ms while the arrow glides, and no longer than the time to the next grid step.
// A frame or notice that comes due shortens the wait further.
void SdlHost::waitForInput(std::uint32_t ms) {
    if (pause_.paused()) ms = std::max(ms, idleWaitMs);
    if (motion_.moving() && !pause_.paused()) ms = std::min<std::uint32_t>(ms, 10);  // the arrow glides
    if (nextStepMs_ != 0 && !pause_.paused()) {
        const std::uint64_t now = SDL_GetTicks64();
        // A step that is already due gives a wait of zero.
        ms = static_cast<std::uint32_t>(std::min<std::uint64_t>(ms, nextStepMs_ > now ? nextStepMs_ - now : 0));
    }
    SDL_WaitEventTimeout(nullptr, static_cast<int>(untilPendingDue(ms)));
    untilPendingDue(0);
}

}  // namespace zavik
