// Dear ImGui's context and back ends.
#include "engine/window/detail/ImGuiLayer.h"

#include "engine/core/Errors.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

namespace engine::window {

ImGuiLayer::ImGuiLayer(const SdlWindow& window, const ui::Control& root, float displayScale)
{
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigFlags &= ~(ImGuiConfigFlags_NavEnableKeyboard | ImGuiConfigFlags_NavEnableGamepad);
    ImGui::StyleColorsDark();
    // Fonts are rasterised at the display's density and drawn at their size in window coordinates.
    fonts_ = std::make_unique<FontSet>(root, displayScale);
    io.FontGlobalScale = 1 / displayScale;
    if (!ImGui_ImplSDL2_InitForOpenGL(window.handle(), window.glContext())) {
        ImGui::DestroyContext();
        throw Error("Dear ImGui's SDL2 back end could not start");
    }
    if (!ImGui_ImplOpenGL3_Init("#version 330")) {
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        throw Error("Dear ImGui's OpenGL 3 back end could not start: is the GL 3.3 core context current?");
    }
}

ImGuiLayer::~ImGuiLayer()
{
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void ImGuiLayer::processEvent(const SDL_Event& event)
{
    ImGui_ImplSDL2_ProcessEvent(&event);
}

void ImGuiLayer::newFrame(ImVec2 pointer)
{
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The SDL back end reads the pointer only while the window holds the keyboard focus, which a window
    // without a window manager may never get; tooltips go where the pointer really is.
    ImGui::GetIO().MousePos = pointer;
    ImGui::NewFrame();
}

ImDrawData& ImGuiLayer::finishFrame()
{
    ImGui::Render();
    return *ImGui::GetDrawData();
}

void ImGuiLayer::draw(ImDrawData& frame)
{
    ImGui_ImplOpenGL3_RenderDrawData(&frame);
}

} // namespace engine::window
