#include "host/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <stdexcept>

#include "machine/frame_rgb.h"

namespace zavik {

namespace {

[[noreturn]] void sdlFailure(const char* what) {
    throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

// Decodes UTF-8 text from SDL's text input, one code point at a time.
std::vector<char32_t> decodeUtf8(const char* text) {
    std::vector<char32_t> out;
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    while (*s) {
        char32_t c = *s;
        int extra = 0;
        if (c >= 0xF0) c &= 0x07, extra = 3;
        else if (c >= 0xE0) c &= 0x0F, extra = 2;
        else if (c >= 0xC0) c &= 0x1F, extra = 1;
        else if (c >= 0x80) c = 0xFFFD;  // stray continuation byte
        ++s;
        for (; extra > 0 && (*s & 0xC0) == 0x80; --extra, ++s) c = (c << 6) | (*s & 0x3F);
        if (extra > 0) c = 0xFFFD;
        out.push_back(c);
    }
    return out;
}

// The keys the game's keyboard knew by name; 0 for the rest.
bool hostKeyOf(SDL_Keycode key, HostKey& out) {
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
        case SDLK_F12: out = HostKey::f12; return true;
        default: break;
    }
    if (key >= SDLK_F1 && key <= SDLK_F10) {
        out = static_cast<HostKey>(static_cast<int>(HostKey::f1) + static_cast<int>(key - SDLK_F1));
        return true;
    }
    return false;
}

}  // namespace

void startWindowSize(int desktopWidth, int desktopHeight, bool aspect43, int& width, int& height) {
    const int shapeH = aspect43 ? pictureHeight43 : screenHeight;
    const int titleBar = 48;  // the window manager's decorations, roughly
    const int scale = std::max(1, std::min(desktopWidth / screenWidth, (desktopHeight - titleBar) / shapeH));
    width = screenWidth * scale;
    height = shapeH * scale;
}

bool driverShowsWindow(std::string_view driver) {
    return !driver.empty() && driver != "offscreen" && driver != "dummy" && driver != "evdev";
}

SdlHost::SdlHost(const SdlOptions& options) : aspect43_(options.aspect43), pixels_(screenBytes, 0xFF000000u) {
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
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");  // frames are paced by the machine's own clock

    int width = options.windowWidth;
    int height = options.windowHeight;
    if (width <= 0 || height <= 0) {
        SDL_Rect desktop{0, 0, 1024, 768};
        if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) SDL_GetDisplayBounds(0, &desktop);
        startWindowSize(desktop.w, desktop.h, aspect43_, width, height);
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        sdlFailure("SDL_CreateWindow");
    }
    SDL_SetWindowMinimumSize(window_, screenWidth, aspect43_ ? pictureHeight43 : screenHeight);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_)
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     screenWidth, screenHeight);
    if (!renderer_ || !texture_) {
        const std::string error = SDL_GetError();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("SDL renderer: " + error);
    }
    SDL_ShowCursor(SDL_DISABLE);  // the mouse driver's arrow is drawn into the picture
    SDL_StartTextInput();
    present();
}

SdlHost::~SdlHost() {
    SDL_StopTextInput();
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

// --- Display --------------------------------------------------------------

void SdlHost::show(const Frame& frame) {
    renderFrameArgb(frame, pixels_);
    present();
}

Letterbox SdlHost::letterbox() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return letterboxFor(w, h, aspect43_);
}

void SdlHost::render() {
    SDL_UpdateTexture(texture_, nullptr, pixels_.data(), screenWidth * 4);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const Letterbox box = letterbox();
    const SDL_Rect dst{box.x, box.y, box.w, box.h};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
}

void SdlHost::present() {
    render();
    SDL_RenderPresent(renderer_);
    redrawWanted_ = false;
}

std::vector<std::uint32_t> SdlHost::readBack(int& width, int& height) {
    render();
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) != 0)
        sdlFailure("SDL_RenderReadPixels");
    SDL_RenderPresent(renderer_);
    return pixels;
}

void SdlHost::toggleFullscreen() {
    SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    redrawWanted_ = true;
}

bool SdlHost::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

const char* SdlHost::videoDriver() const { return SDL_GetCurrentVideoDriver(); }

// --- Events ---------------------------------------------------------------

void SdlHost::pollEvents(PollReason, std::vector<HostEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e, out);
    if (redrawWanted_) present();
}

HostEvent SdlHost::pointerEvent(double windowX, double windowY) const {
    int windowW = 0, windowH = 0, outputW = 0, outputH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
    const double sx = windowW > 0 ? static_cast<double>(outputW) / windowW : 1.0;
    const double sy = windowH > 0 ? static_cast<double>(outputH) / windowH : 1.0;
    HostEvent p;
    p.kind = HostEvent::Kind::pointerMoved;
    // The centre of the pixel under the pointer.
    p.x = (windowX + 0.5) * sx;
    p.y = (windowY + 0.5) * sy;
    p.picture = letterboxFor(outputW, outputH, aspect43_);
    return p;
}

void SdlHost::handleEvent(const SDL_Event& e, std::vector<HostEvent>& out) {
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
                case SDL_WINDOWEVENT_FOCUS_LOST: {
                    HostEvent up;
                    up.kind = HostEvent::Kind::allButtonsUp;
                    out.push_back(up);
                    break;
                }
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESTORED: redrawWanted_ = true; break;
                default: break;
            }
            break;
        case SDL_MOUSEMOTION: out.push_back(pointerEvent(e.motion.x, e.motion.y)); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            HostEvent b;
            if (e.button.button == SDL_BUTTON_LEFT) b.button = 1;
            else if (e.button.button == SDL_BUTTON_RIGHT) b.button = 2;
            else if (e.button.button == SDL_BUTTON_MIDDLE) b.button = 4;
            out.push_back(pointerEvent(e.button.x, e.button.y));
            if (b.button == 0) break;
            b.kind = e.type == SDL_MOUSEBUTTONDOWN ? HostEvent::Kind::buttonDown : HostEvent::Kind::buttonUp;
            out.push_back(b);
            break;
        }
        case SDL_TEXTINPUT:
            for (char32_t c : decodeUtf8(e.text.text)) {
                HostEvent t;
                t.kind = HostEvent::Kind::text;
                t.character = c;
                out.push_back(t);
            }
            break;
        case SDL_KEYDOWN: handleKeyDown(e, out); break;
        default: break;
    }
}

void SdlHost::handleKeyDown(const SDL_Event& e, std::vector<HostEvent>& out) {
    const SDL_Keycode key = e.key.keysym.sym;
    const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
    if ((key == SDLK_RETURN && alt) || key == SDLK_F11) {
        if (!e.key.repeat) toggleFullscreen();
        return;
    }
    if (alt) return;  // the window manager's shortcuts, not the game's
    // Characters come as text input (SDL_TEXTINPUT), which knows the layout.
    HostEvent k;
    k.kind = HostEvent::Kind::key;
    if (hostKeyOf(key, k.key)) out.push_back(k);
}

// --- Time -----------------------------------------------------------------

std::uint64_t SdlHost::ticksMs() { return SDL_GetTicks64(); }

std::int64_t SdlHost::wallClockSeconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

void SdlHost::sleepMs(std::uint32_t ms) {
    // Any event ends the sleep early, so the window stays responsive.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<std::uint32_t>(ms, 10)));
}

void SdlHost::waitForInput(std::uint32_t ms) { SDL_WaitEventTimeout(nullptr, static_cast<int>(ms)); }

}  // namespace zavik
