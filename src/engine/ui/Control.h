// A 2D control: a node of the form's tree with a docking alignment, margins and a rectangle.
#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace engine::ui {

enum class Align { None, Top, Bottom, Left, Right, MostLeft, Client };

struct Margins {
    float left = 0, top = 0, right = 0, bottom = 0;
};

struct RectF {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(float px, float py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    friend bool operator==(const RectF&, const RectF&) = default;
};

class Control : public scene::Node {
public:
    using Node::Node;

    Align align = Align::None;
    Margins margins;
    // Position relative to the parent control and size, in device-independent pixels; the docking layout
    // rewrites it for aligned controls.
    RectF bounds;
    float opacity = 1;
    bool visible = true;
    bool hitTest = true;
    bool handCursor = false;
    std::string hint;
    std::function<void()> onClick;

    // The nearest ancestor that is a control.
    Control* parentControl() const;
    // Rectangle in the coordinates of the topmost control (the window's client area).
    RectF absoluteRect() const;
    // Opacity passed down from every ancestor control.
    float absoluteOpacity() const;
};

} // namespace engine::ui
