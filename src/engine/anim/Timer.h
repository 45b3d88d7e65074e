// A repeating timer fired from the event loop (on the user-interface thread).
#pragma once

#include <functional>

namespace engine::anim {

class Timer {
public:
    double interval = 1.0; // seconds
    bool enabled = true;
    std::function<void()> onTimer;

    // Fires at most once per call when its interval has passed since the last firing (or since reset).
    bool advance(double now);
    void reset(double now) { last_ = now; }
    double nextDue() const { return last_ + interval; }

private:
    double last_ = 0;
};

} // namespace engine::anim
