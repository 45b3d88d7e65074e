// The clock that processes every running float animation, nominally every 10 ms.
#pragma once

#include <vector>

namespace engine::anim {

class FloatAnimation;

class AnimationClock {
public:
    static constexpr double interval = 0.010; // seconds

    // Called by the event loop with the current time in seconds. Processes the running animations once when
    // at least one interval has passed since the last event, with the measured step; never a burst of
    // catch-up events after a stall. Returns whether it fired.
    bool advance(double now);

    // The time of the next event, for the event loop's wait.
    double nextDue() const { return last_ + interval; }
    void reset(double now)
    {
        last_ = now;
        started_ = true;
    }

    // Used by FloatAnimation::start/stop and its destructor.
    void add(FloatAnimation* a);
    void remove(FloatAnimation* a);
    std::size_t runningCount() const { return running_.size(); }

    // Processes every running animation with the given time step (a step that is not positive processes none).
    void processAll(double deltaTime);

private:
    std::vector<FloatAnimation*> running_;
    double last_ = 0;
    bool started_ = false;
};

} // namespace engine::anim
