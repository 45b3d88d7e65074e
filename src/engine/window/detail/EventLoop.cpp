// The event loop: one turn polls the events, runs the animation clock at most once, fires due timers, then
// renders the 3D views and draws the panel over them. It waits only when no animation runs.
#include "engine/window/detail/EventLoop.h"

#include "engine/ui/DockLayout.h"

#include <algorithm>
#include <cmath>

namespace engine::window {

namespace {

// The window opens at the form's client size; a side the form leaves unset takes the engine's default.
Size clientSize(const ui::Form& form)
{
    constexpr Size unset{640, 480};
    // Each side falls back on its own: a form designed 800 wide with no height opens at 800 by
    // 480.
    const auto side = [](float designed, int fallback) {
        return designed > 0 ? static_cast<int>(std::lround(designed)) : fallback;
    };
    return {side(form.bounds.width, unset.width), side(form.bounds.height, unset.height)};
}

// Drawable pixels per window unit, taken from the widths: 1280 pixels over a window 640 wide give
// 2. A zero width on either side gives 1, so nothing divides by zero.
float scaleOf(const SdlWindow& window)
{
    const Size logical = window.size(), pixels = window.drawableSize();
    return logical.width > 0 && pixels.width > 0 ? float(pixels.width) / float(logical.width) : 1.0f;
}

} // namespace

// Members are initialised in the order the header declares them, and several need earlier ones:
// the scale reads the window, Dear ImGui needs the window's GL context, the painter takes the
// renderer's textures and the loaded fonts, and keptLayer_ needs Dear ImGui's context. Moving a
// field in the header changes this order.
EventLoop::EventLoop(ui::Form& form, Application::FrameHook afterDraw, render::Antialiasing antialiasing)
    : form_(form),
      afterDraw_(std::move(afterDraw)),
      groundAhead_(render::TerrainLodPrebuilds::startedFor(form)),
      window_(form.caption, clientSize(form), form.icon),
      displayScale_(scaleOf(window_)),
      renderer_(render::TerrainDrawing::MorphingLevelOfDetail, antialiasing),
      imgui_(window_, form, displayScale_),
      painter_(renderer_.textures(), imgui_.fonts()),
      pointer_(form),
      caption_(form.caption)
{
    renderer_.adoptPrebuilds(std::move(groundAhead_));
    syncSize();
}

double EventLoop::seconds() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

int EventLoop::run()
{
    // Zero is the origin of seconds(), so the clock and the timers share one time scale with the
    // loop.
    form_.animationClock.reset(0);
    for (anim::Timer* timer : form_.timers)
        timer->reset(0);
    while (true) {
        SDL_Event event;
        // The whole queue is emptied before anything advances, so the frame answers all input
        // received so far. A close request leaves at once, without another frame.
        while (SDL_PollEvent(&event))
            if (!handle(event))
                return 0;

        // One reading serves the clock, the timers and the frame, so they agree on the time within
        // a turn.
        const double now = seconds();
        ui::guarded(form_, [&] { form_.animationClock.advance(now); });
        for (anim::Timer* timer : form_.timers)
            ui::guarded(form_, [&] { timer->advance(now); });
        // Asked here so that a form closed by its input, animation or timer handlers is not drawn
        // again, and once more after the frame for requests made while drawing.
        if (form_.takeCloseRequest())
            return 0;
        syncCaption();
        // A minimised window skips drawing, while its clock and timers go on.
        if (!window_.minimised()) {
            drawFrame(now);
            if (form_.takeCloseRequest())
                return 0;
        }
        // The time is read again because drawing used some of it up; waiting from the earlier
        // reading would overshoot the next due time.
        waitForWork(seconds());
    }
}

void EventLoop::waitForWork(double now)
{
    // Running animations are drawn as fast as the machine allows; otherwise sleep until the next timer, the
    // next animation step of a minimised window or a pending hint, unless an event comes first.
    double due = now + 0.5;
    // A visible window with running animations is due at once, which skips the wait below; timers
    // and hints can only bring the due time forward.
    if (form_.animationClock.runningCount() > 0)
        due = window_.minimised() ? form_.animationClock.nextDue() : now;
    for (const anim::Timer* timer : form_.timers)
        if (timer->enabled)
            due = std::min(due, timer->nextDue());
    if (hintControl_ && !hintControl_->hint.empty())
        due = std::min(due, hintSince_ + hintDelay);
    // Rounded up to whole milliseconds: 0.2 ms left waits 1 ms, where truncation would give 0 and
    // spin until the time came. With a null event SDL leaves what arrives in the queue, for the
    // next turn's poll.
    if (due > now)
        SDL_WaitEventTimeout(nullptr, int(std::ceil((due - now) * 1000)));
}

bool EventLoop::handle(const SDL_Event& event)
{
    // Both Dear ImGui and the form's input get the event. translateEvent calls back into the
    // overrides below before it returns, so closeRequested_ is up to date for the result.
    imgui_.processEvent(event);
    translateEvent(event, *this);
    return !closeRequested_;
}

void EventLoop::closeRequested()
{
    closeRequested_ = true;
}

void EventLoop::resized()
{
    syncSize();
}

void EventLoop::focusLost()
{
    // The releases of held buttons may go to another window, so the press is cancelled and the
    // mask cleared; a bit left set would keep hints hidden in drawHint.
    pointer_.cancel();
    buttons_ = 0;
}

void EventLoop::pointerLeft()
{
    pointer_.leave();
    // A point outside the window, which newFrame hands to Dear ImGui as the pointer's place until
    // the next move or button event.
    pointerAt_ = {-1, -1};
}

void EventLoop::keyDown(int key)
{
    if (form_.onKeyDown)
        ui::guarded(form_, [&] { form_.onKeyDown(key); });
}

// buttons_ is updated before the call, so a press passes a mask that includes its button and a
// release one that no longer does. The mask also follows a click that closes a message box.
void EventLoop::buttonChanged(PointF at, ui::MouseButton button, bool down)
{
    pointerAt_ = at;
    if (down) {
        buttons_ |= button;
        // The boxes are those of the last painted frame, while the messages may have changed
        // since, so the index is checked against the current count before erasing.
        if (button == ui::LeftButton)
            if (const int box = messageBoxes_.boxAt(at.X, at.Y); box >= 0 && box < int(form_.messages().size())) {
                form_.messages().erase(form_.messages().begin() + box);
                dismissing_ = true;
                return;
            }
        pointer_.press(at, button, buttons_);
    } else {
        buttons_ &= ~button;
        // The pointer input never saw this press, so it must not see the release either.
        if (button == ui::LeftButton && dismissing_) {
            dismissing_ = false;
            return;
        }
        pointer_.release(at, button, buttons_);
    }
}

void EventLoop::pointerMoved(PointF at, int buttons)
{
    pointerAt_ = at;
    pointer_.move(at, buttons);
}

void EventLoop::wheelTurned(PointF at, int delta)
{
    pointer_.wheel(at, delta);
}

void EventLoop::syncSize()
{
    // The form is laid out in window units, not pixels; scaling happens when drawing.
    const Size s = window_.size();
    form_.width = s.width;
    form_.height = s.height;
    form_.bounds = {0, 0, float(s.width), float(s.height)};
}

void EventLoop::syncCaption()
{
    if (form_.caption != caption_) {
        caption_ = form_.caption;
        window_.setCaption(caption_);
    }
}

void EventLoop::renderViews(ui::Control& c, float scale, const ui::Viewport3D* onScreen)
{
    // A hidden control hides its whole subtree, so views below it are not rendered.
    if (!c.visible)
        return;
    if (auto* view = dynamic_cast<ui::Viewport3D*>(&c)) {
        // Sizes are rounded to pixels: 300.4 units at a scale of 1.5 are 450.6, so 451. A view
        // that rounds to 0 on a side gets no entry in viewPictures_.
        const int w = int(std::lround(view->bounds.width * scale));
        const int h = int(std::lround(view->bounds.height * scale));
        if (w >= 1 && h >= 1)
            ui::guarded(form_, [&] {
                // The screen view's entry holds 0 in place of a picture, as the renderer puts it
                // on the window itself in drawFrame. If renderForScreen returns false there is no
                // entry, and drawFrame goes on without a background.
                if (view != onScreen)
                    viewPictures_[view] = {renderer_.render(*view, w, h), w, h};
                else if (renderer_.renderForScreen(*view, w, h))
                    viewPictures_[view] = {0, w, h};
            });
    }
    for (std::size_t i = 0; i < c.childrenCount(); ++i)
        if (auto* child = dynamic_cast<ui::Control*>(c.child(i)))
            renderViews(*child, scale, onScreen);
}

const ui::Viewport3D* EventLoop::screenView() const
{
    // The first child that is a control decides alone, since later ones are drawn over it. The
    // opacities multiply: a form at 0.5 with a view at 1 gives 0.5, hence no screen view.
    for (std::size_t i = 0; i < form_.childrenCount(); ++i)
        if (auto* first = dynamic_cast<const ui::Control*>(form_.child(i))) {
            auto* view = dynamic_cast<const ui::Viewport3D*>(first);
            return view && view->visible && form_.opacity * view->opacity >= 1 ? view : nullptr;
        }
    return nullptr;
}

void EventLoop::drawFrame(double now)
{
    // Layout comes first because renderViews takes its picture sizes from the bounds.
    ui::dockLayout(form_);
    const Size pixels = window_.drawableSize();
    const float scale = scaleOf(window_);
    // Entries from the last frame would otherwise pass for pictures made in this one, in the
    // background test below.
    viewPictures_.clear();
    const ui::Viewport3D* onScreen = screenView();
    renderViews(form_, scale, onScreen);
    const ui::Viewport3D* background = onScreen && viewPictures_.contains(onScreen) ? onScreen : nullptr;

    imgui_.newFrame({pointerAt_.X, pointerAt_.Y});
    const ui::Control* hovered = pointer_.hovered();
    ImGui::SetMouseCursor(hovered && hovered->handCursor ? ImGuiMouseCursor_Hand : ImGuiMouseCursor_Arrow);
    painter_.paint({keptLayer_.beginFrame(), *ImGui::GetBackgroundDrawList()}, form_,
                   {scale, pointer_.focused(), &viewPictures_, background});
    drawHint(now);
    const FontSet::Choice font = imgui_.fonts().choose({});
    messageBoxes_.paint(*ImGui::GetForegroundDrawList(), font.font, font.size, form_.messages(), form_.bounds.width);
    ImDrawData& lists = imgui_.finishFrame();
    // Done after finishFrame, which supplies the frame's size and scale, and before the screen
    // pass begins, since update may bind the layer's own framebuffer.
    keptLayer_.update(lists, painter_.keptBitmaps());

    screen_.begin(pixels.width, pixels.height);
    bool keptLaid = false;
    if (background) {
        const ControlPainter::ViewPicture& picture = viewPictures_.at(background);
        const ui::RectF r = background->absoluteRect();
        // show tells whether it laid the kept layer along with the view. Laying it a second time
        // would blend its translucent parts twice.
        keptLaid = renderer_.show(*background, screen_, int(std::lround(r.x * scale)), int(std::lround(r.y * scale)),
                                  picture.width, picture.height, keptLayer_.shown());
    }
    if (!keptLaid)
        keptLayer_.layOver(screen_);
    // The live controls, hints and message boxes come last, over the view and the kept layer.
    imgui_.draw(lists);
    ++frames_;
    // The hook runs before the swap, while the finished frame is still in the back buffer; its
    // frame count starts at 1.
    if (afterDraw_)
        afterDraw_({frames_, pixels.width, pixels.height});
    window_.swap();
}

void EventLoop::drawHint(double now)
{
    const ui::Control* hovered = pointer_.hovered();
    // Moving to another control, or to none, restarts the delay: a control entered at 10.0 s shows
    // its hint from 10.5 s. A held button hides the hint without restarting the delay.
    if (hovered != hintControl_) {
        hintControl_ = hovered;
        hintSince_ = now;
    }
    if (!hovered || hovered->hint.empty() || buttons_ != 0 || now - hintSince_ < hintDelay)
        return;
    ImGui::BeginTooltip();
    ImGui::TextUnformatted(hovered->hint.c_str());
    ImGui::EndTooltip();
}

} // namespace engine::window
