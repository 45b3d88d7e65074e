// The animation clock and timers.
#include "engine/anim/AnimationClock.h"

#include "engine/anim/FloatAnimation.h"
#include "engine/anim/Timer.h"

#include <algorithm>

namespace engine::anim {

// Adding an animation already in the list changes nothing, so a restarted one is still processed
// once per event.
void AnimationClock::add(FloatAnimation* a)
{
    if (std::find(running_.begin(), running_.end(), a) == running_.end())
        running_.push_back(a);
}

void AnimationClock::remove(FloatAnimation* a)
{
    running_.erase(std::remove(running_.begin(), running_.end(), a), running_.end());
}

bool AnimationClock::advance(double now)
{
    // The first call only sets the reference time; measured from the initial 0, the step would be
    // the whole value of now.
    if (!started_) {
        reset(now);
        return false;
    }
    if (now - last_ < interval)
        return false;
    // All the elapsed time goes into one step: 0.035 s after the last event, a single step of
    // 0.035 is processed, not three of 0.010.
    const double step = now - last_;
    last_ = now;
    processAll(step);
    return true;
}

void AnimationClock::processAll(double deltaTime)
{
    if (deltaTime <= 0)
        return;
    // An OnProcess handler may start or stop animations: walk a snapshot.
    const std::vector<FloatAnimation*> snapshot = running_;
    // The live list is checked before each pointer is used, because an earlier handler may have
    // stopped or destroyed that animation. One added during the walk waits for the next event.
    for (FloatAnimation* a : snapshot)
        if (std::find(running_.begin(), running_.end(), a) != running_.end())
            a->processTick(0, deltaTime);
}

bool Timer::advance(double now)
{
    if (!enabled || now - last_ < interval)
        return false;
    // Set before the handler runs, so a reset() made inside it is kept.
    last_ = now;
    if (onTimer)
        onTimer();
    return true;
}

} // namespace engine::anim
