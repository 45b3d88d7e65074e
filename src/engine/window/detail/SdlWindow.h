// The desktop window with its OpenGL 3.3 core context, opened and closed with SDL.
#pragma once

#include "engine/image/Bitmap.h"

#include <SDL.h>

#include <string>

namespace engine::window {

struct Size {
    int width = 0, height = 0;
    friend bool operator==(Size, Size) = default;
};

class SdlWindow {
public:
    // A resizable window whose client area is `clientSize` (in window coordinates), showing `icon` (none
    // when empty) from its first appearance, with the context current and vsync off (the frame rate is measured).
    // Throws engine::Error when SDL, the window or the context cannot be had.
    SdlWindow(const std::string& caption, Size clientSize, const image::Bitmap& icon);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* handle() const { return window_; }
    SDL_GLContext glContext() const { return context_; }

    // Client area in window coordinates, and in pixels of the framebuffer (larger on a high-density display).
    Size size() const;
    Size drawableSize() const;
    bool minimised() const;
    void setCaption(const std::string& caption);
    void swap();

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

} // namespace engine::window
