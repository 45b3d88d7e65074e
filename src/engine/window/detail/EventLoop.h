// The event loop of a form's window: input, the animation clock, timers, the 3D views and the 2D layer.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/PointerInput.h"
#include "engine/window/Application.h"
#include "engine/window/detail/ControlPainter.h"
#include "engine/window/detail/ImGuiLayer.h"
#include "engine/window/detail/KeptLayer.h"
#include "engine/window/detail/MessageBoxes.h"
#include "engine/window/detail/SdlInput.h"
#include "engine/window/detail/SdlWindow.h"

#include <chrono>
#include <string>
#include <unordered_map>

namespace engine::window {

class EventLoop : private InputSink {
public:
    EventLoop(ui::Form& form, Application::FrameHook afterDraw, render::Antialiasing antialiasing);
    // Returns 0 once the window is closed or the form asks to close.
    int run();

private:
    // A hint shows once the pointer has rested this long over its control.
    static constexpr double hintDelay = 0.5;

    double seconds() const;
    void waitForWork(double now);
    // False when the window is to close.
    bool handle(const SDL_Event& event);
    // The input, translated from SDL in SdlInput.cpp. A left press on a message box closes the box and goes no
    // further, nor does its release.
    void closeRequested() override;
    void resized() override;
    void focusLost() override;
    void pointerLeft() override;
    void keyDown(int key) override;
    void buttonChanged(PointF at, ui::MouseButton button, bool down) override;
    void pointerMoved(PointF at, int buttons) override;
    void wheelTurned(PointF at, int delta) override;
    void syncSize();
    void syncCaption();
    // Renders every visible view under `c`; `onScreen` for the window itself (see screenView).
    void renderViews(ui::Control& c, float scale, const ui::Viewport3D* onScreen);
    // The view drawn first, over the whole window, opaque: put onto the screen by the renderer (its edge filter
    // drawing straight there) rather than drawn as a quad.
    const ui::Viewport3D* screenView() const;
    void drawFrame(double now);
    void drawHint(double now);

    ui::Form& form_;
    Application::FrameHook afterDraw_;
    // Started before the window: the ground's level of detail is built on the other core while the window and
    // its GL context are made.
    render::TerrainLodPrebuilds groundAhead_;
    SdlWindow window_;
    float displayScale_;
    render::Renderer renderer_;
    render::ScreenPass screen_;
    ImGuiLayer imgui_;
    ControlPainter painter_;
    KeptLayer keptLayer_;
    ui::PointerInput pointer_;
    MessageBoxes messageBoxes_;

    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::string caption_;
    PointF pointerAt_{-1, -1};
    int buttons_ = 0;
    bool closeRequested_ = false;
    bool dismissing_ = false; // the left press closed a message box: its release goes nowhere
    const ui::Control* hintControl_ = nullptr;
    double hintSince_ = 0;
    std::uint64_t frames_ = 0;
    std::unordered_map<const ui::Viewport3D*, ControlPainter::ViewPicture> viewPictures_;
};

} // namespace engine::window
