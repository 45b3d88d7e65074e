// 2D controls.
#include "engine/ui/Control.h"

namespace engine::ui {

// Derives a control's place and opacity by climbing its ancestors, passing over nodes that are not
// controls; the climb ends at the topmost control.
Control* Control::parentControl() const
{
    for (Node* p = parent(); p; p = p->parent())
        if (auto* c = dynamic_cast<Control*>(p))
            return c;
    return nullptr;
}

RectF Control::absoluteRect() const
{
    RectF r = bounds;
    for (const Control* p = parentControl(); p; p = p->parentControl()) {
        r.x += p->bounds.x;
        r.y += p->bounds.y;
    }
    return r;
}

float Control::absoluteOpacity() const
{
    const Control* p = parentControl();
    // Opacities multiply along the chain: 0.5 inside 0.5 gives 0.25.
    return p ? p->absoluteOpacity() * opacity : opacity;
}

} // namespace engine::ui
