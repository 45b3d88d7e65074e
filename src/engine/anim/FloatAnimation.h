// Float animations: a value interpolated linearly from StartValue to StopValue over Duration, written to a
// property on every processing, then OnProcess.
#pragma once

#include "engine/scene/Node.h"

#include <functional>

namespace engine::anim {

class AnimationClock;

class FloatAnimation : public scene::Node {
public:
    using Setter = std::function<void(float)>;
    using ProcessHandler = std::function<void(FloatAnimation& sender)>;

    FloatAnimation(std::string name, AnimationClock& clock);
    ~FloatAnimation() override;

    float startValue = 0;
    float stopValue = 1;
    double duration = 0.2; // seconds
    bool loop = false;
    bool inverse = false; // runs from StopValue down to StartValue
    Setter setter;        // writes the animated property; empty for an animation used only as a clock
    ProcessHandler onProcess;

    // Starts from time 0. An animation whose parent is a hidden 3D object does not start.
    void start();
    void stop();
    bool running() const { return running_; }
    bool paused() const { return paused_; }
    void setPaused(bool p) { paused_ = p; }
    double currentTime() const { return currentTime_; }

    // Advances by deltaTime seconds, writes the value and fires OnProcess. With deltaTime 0 it re-applies the
    // value and fires OnProcess once without advancing. Stopped or paused animations are left alone; one whose
    // parent is a hidden 3D object stops here instead.
    void processTick(double time, double deltaTime);

    float currentValue() const;

private:
    bool parentHidden() const;

    AnimationClock& clock_;
    bool running_ = false;
    bool paused_ = false;
    double currentTime_ = 0;
};

} // namespace engine::anim
