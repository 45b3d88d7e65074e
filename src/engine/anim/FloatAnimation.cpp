// Float animations.
#include "engine/anim/FloatAnimation.h"

#include "engine/anim/AnimationClock.h"
#include "engine/scene/Object3D.h"

#include <algorithm>
#include <cmath>

namespace engine::anim {

FloatAnimation::FloatAnimation(std::string name, AnimationClock& clock) : Node(std::move(name)), clock_(clock) {}

FloatAnimation::~FloatAnimation()
{
    // The clock holds plain pointers, so the animation must leave its list before it dies, and the
    // clock must outlive the animation.
    clock_.remove(this);
}

bool FloatAnimation::parentHidden() const
{
    auto* object = dynamic_cast<const scene::Object3D*>(parent());
    return object && !object->visible();
}

// Calling this on a running animation rewinds it to 0 and clears a pause.
void FloatAnimation::start()
{
    if (parentHidden())
        return;
    currentTime_ = 0;
    running_ = true;
    paused_ = false;
    clock_.add(this);
}

void FloatAnimation::stop()
{
    if (!running_)
        return;
    running_ = false;
    clock_.remove(this);
}

float FloatAnimation::currentValue() const
{
    // A duration of zero or less counts as already finished, which also avoids dividing by zero.
    const double t = duration > 0 ? std::clamp(currentTime_ / duration, 0.0, 1.0) : 1.0;
    const double progress = inverse ? 1.0 - t : t;
    // From 2 to 6 over 0.2 s, at 0.05 s: t is 0.25 and the value 3; with inverse, progress is 0.75
    // and the value 5.
    return static_cast<float>(startValue + (double(stopValue) - startValue) * progress);
}

void FloatAnimation::processTick(double, double deltaTime)
{
    if (!running_ || paused_)
        return;
    if (parentHidden()) {
        stop();
        return;
    }
    currentTime_ += deltaTime;
    if (currentTime_ > duration) {
        if (loop && duration > 0) {
            // The overshoot carries into the next round: 0.25 s in a loop of 0.2 s continues at
            // 0.05 s.
            currentTime_ = std::fmod(currentTime_, duration);
        } else {
            // Pinned to the end so that the last value written is exactly the final one. The
            // handler still sees running() as true, since stop() comes after it.
            currentTime_ = duration;
            if (setter)
                setter(currentValue());
            if (onProcess)
                onProcess(*this);
            stop();
            return;
        }
    }
    if (setter)
        setter(currentValue());
    if (onProcess)
        onProcess(*this);
}

} // namespace engine::anim
