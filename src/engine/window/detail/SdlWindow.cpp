// The SDL window and its GL context.
#include "engine/window/detail/SdlWindow.h"

#include "engine/core/Errors.h"
#include "engine/render/detail/MipmapBlending.h"

#include <memory>

namespace engine::window {

namespace {

// What the window needs of SDL, started with it and stopped with it.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS;

[[noreturn]] void fail(const std::string& what)
{
    throw Error(what + ": " + SDL_GetError() +
                " (is a display available? Without one, run under scripts/with-xvfb.sh)");
}

// The window's own picture, for the title bar and the task switcher. The surface only borrows the pixels; SDL
// copies them into the window's property.
void attachIcon(SDL_Window* window, const image::Bitmap& icon)
{
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.bits()), icon.width(), icon.height(), 32,
                                           icon.width() * 4, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    if (surface)
        SDL_SetWindowIcon(window, surface.get());
}

} // namespace

SdlWindow::SdlWindow(const std::string& caption, Size clientSize, const image::Bitmap& icon)
{
    render::preferCheaperMipmapBlending();
    if (SDL_InitSubSystem(kSubsystems) != 0)
        fail("SDL could not start its video subsystem");
    // Without a display SDL falls back to drawing into memory: a window nobody sees, which nobody can close.
    // Such drivers only serve when asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_QuitSubSystem(kSubsystems);
        throw Error("No display to open the window on (SDL found only its \"" + driver +
                    "\" video driver): set DISPLAY, or run under scripts/with-xvfb.sh");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Every 3D view renders offscreen. The window's depth buffer only holds the edge filter's marks when it draws
    // the view behind the panel straight onto the window.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

    // Made hidden and shown once it has its icon, so the desktop never shows it without.
    window_ = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, clientSize.width,
                               clientSize.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window_) {
        SDL_QuitSubSystem(kSubsystems);
        fail("The window could not be created");
    }
    if (!icon.isEmpty())
        attachIcon(window_, icon);
    SDL_ShowWindow(window_);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(kSubsystems);
        fail("No OpenGL 3.3 core context");
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(0);
}

SdlWindow::~SdlWindow()
{
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kSubsystems);
}

Size SdlWindow::size() const
{
    Size s;
    SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

Size SdlWindow::drawableSize() const
{
    Size s;
    SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
    return s;
}

bool SdlWindow::minimised() const
{
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void SdlWindow::setCaption(const std::string& caption)
{
    SDL_SetWindowTitle(window_, caption.c_str());
}

void SdlWindow::swap()
{
    SDL_GL_SwapWindow(window_);
}

} // namespace engine::window
