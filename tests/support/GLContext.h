// A hidden SDL window with an OpenGL 3.3 core context, current for the object's life: for GL tests (see GLTest.h)
// and GL benchmarks. Run what uses it under scripts/with-xvfb.sh (Mesa's software renderer), which blends mipmap
// levels as it does for the program's window.
#pragma once

#include "engine/render/detail/MipmapBlending.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace tidewick::testing {

class GLContext {
public:
    GLContext()
    {
        engine::render::preferCheaperMipmapBlending();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw std::runtime_error(std::string("SDL video did not start: ") + SDL_GetError() +
                                     " (run the GL tests under scripts/with-xvfb.sh)");
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
        window_ = SDL_CreateWindow("gl test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 64, 64,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw std::runtime_error(std::string("no window for a GL context: ") + SDL_GetError());
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            SDL_DestroyWindow(window_);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw std::runtime_error(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
        }
        SDL_GL_MakeCurrent(window_, context_);
    }
    ~GLContext()
    {
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

} // namespace tidewick::testing
