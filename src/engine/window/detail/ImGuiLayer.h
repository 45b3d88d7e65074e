// Dear ImGui over the window: its context, the SDL2 and OpenGL 3 back ends and the form's fonts.
#pragma once

#include "engine/ui/Control.h"
#include "engine/window/detail/FontSet.h"
#include "engine/window/detail/SdlWindow.h"

#include <memory>

namespace engine::window {

class ImGuiLayer {
public:
    // Needs the window's GL context current. Keyboard navigation stays off: every key goes to the form, and
    // no arrow key ever moves a slider.
    ImGuiLayer(const SdlWindow& window, const ui::Control& root, float displayScale);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    void processEvent(const SDL_Event& event);
    // `pointer`: where the pointer is in window coordinates, as the window's own events tell.
    void newFrame(ImVec2 pointer);
    // Ends the frame: its lists, ready to draw.
    ImDrawData& finishFrame();
    // Draws the frame's lists into the framebuffer bound at the time.
    void draw(ImDrawData& frame);
    const FontSet& fonts() const { return *fonts_; }

private:
    std::unique_ptr<FontSet> fonts_;
};

} // namespace engine::window
