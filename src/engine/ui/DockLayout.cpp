// The docking layout over a control tree.
#include "engine/ui/DockLayout.h"

#include <algorithm>
#include <vector>

namespace engine::ui {

namespace {

// The part of the parent that the controls placed so far have left free, in the parent's coordinates.
struct Area {
    // The edges may cross when controls take more than there is; only width() and height() hold
    // the result at 0.
    float left, top, right, bottom;
    float width() const { return std::max(0.0f, right - left); }
    float height() const { return std::max(0.0f, bottom - top); }
};

// Sets the control's bounds and moves the edge of `free` it docks to, so the next control starts
// there. In a 100 x 80 parent, a Top control 20 high with margins of 5 gets (5, 5, 90, 20) and
// leaves free.top at 30.
void place(Control& c, Area& free)
{
    const Margins& m = c.margins;
    RectF& r = c.bounds;
    switch (c.align) {
    case Align::Top:
        r = {free.left + m.left, free.top + m.top, std::max(0.0f, free.width() - m.left - m.right), r.height};
        free.top += m.top + r.height + m.bottom;
        break;
    case Align::Bottom:
        r = {free.left + m.left, free.bottom - m.bottom - r.height, std::max(0.0f, free.width() - m.left - m.right),
             r.height};
        free.bottom -= m.top + r.height + m.bottom;
        break;
    case Align::Left:
    case Align::MostLeft:
        r = {free.left + m.left, free.top + m.top, r.width, std::max(0.0f, free.height() - m.top - m.bottom)};
        free.left += m.left + r.width + m.right;
        break;
    case Align::Right:
        r = {free.right - m.right - r.width, free.top + m.top, r.width,
             std::max(0.0f, free.height() - m.top - m.bottom)};
        free.right -= m.left + r.width + m.right;
        break;
    case Align::Client:
        // `free` stays as it was, so several Client controls get the same area and overlap.
        r = {free.left + m.left, free.top + m.top, std::max(0.0f, free.width() - m.left - m.right),
             std::max(0.0f, free.height() - m.top - m.bottom)};
        break;
    case Align::None:
        break;
    }
}

} // namespace

void dockLayout(Control& parent)
{
    // Hidden controls are left out: they take no room, and their subtrees are not arranged.
    std::vector<Control*> children;
    for (std::size_t i = 0; i < parent.childrenCount(); ++i)
        if (auto* c = dynamic_cast<Control*>(parent.child(i)); c && c->visible)
            children.push_back(c);

    // Starts at 0, 0 whatever the parent's own position, because child bounds are relative to the
    // parent.
    Area free{0, 0, parent.bounds.width, parent.bounds.height};
    const auto pass = [&](auto takes) {
        for (Control* c : children)
            if (takes(c->align))
                place(*c, free);
    };
    pass([](Align a) { return a == Align::MostLeft; });
    pass([](Align a) { return a == Align::Top || a == Align::Bottom || a == Align::Left || a == Align::Right; });
    pass([](Align a) { return a == Align::Client; });

    // Children come last, since their layout reads the size just given to their parent. Unaligned
    // controls are included.
    for (Control* c : children)
        dockLayout(*c);
}

} // namespace engine::ui
