// A 3D view: a control whose 3D children are drawn through its camera over its background colour.
#pragma once

#include "engine/core/Color.h"
#include "engine/image/Bitmap.h"
#include "engine/scene/Objects.h"
#include "engine/ui/Control.h"

#include <cstdint>
#include <functional>

namespace engine::ui {

// The picture a view last rendered, as the renderer keeps it.
class FrameSource {
public:
    virtual ~FrameSource() = default;
    // A width x height picture of the frame from its top-left corner; pixels beyond the frame are fully
    // transparent.
    virtual image::Bitmap copyToBitmap(int width, int height) const = 0;
};

class Viewport3D : public Control {
public:
    using Control::Control;

    // Set by the renderer once the view has a frame; null before.
    const FrameSource* context = nullptr;
    // Frames rendered so far, and the camera of the last one.
    std::uint64_t framesRendered = 0;
    const scene::Camera* lastFrameCamera = nullptr;

    scene::Camera* camera = nullptr;
    AlphaColor color = 0xFFFFFFFF;
    int multisample = 4;
    // Fired at the start of each render, before the view's scene is gathered, so that what it changes shows in
    // that render.
    std::function<void()> onBeforeRender;
    // Fired each time the view paints.
    std::function<void()> onPaint;
    // Pointer handlers over the view, in its local coordinates. `buttons` is a mask of MouseButton values.
    std::function<void(int buttons, float x, float y)> onMouseDown;
    std::function<void(int buttons, float x, float y)> onMouseMove;
    std::function<void(int delta)> onMouseWheel;
};

enum MouseButton { LeftButton = 1, RightButton = 2, MiddleButton = 4 };

} // namespace engine::ui
