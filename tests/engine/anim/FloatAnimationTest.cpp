// Float animations, the clock that steps them and timers: the value along the run, looping, running backwards,
// the end, a hidden parent, steps of zero, and the clock's and timer's pace.
#include "engine/anim/FloatAnimation.h"
#include "engine/anim/AnimationClock.h"
#include "engine/anim/Timer.h"
#include "engine/scene/Objects.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using engine::anim::AnimationClock;
using engine::anim::FloatAnimation;
using engine::anim::Timer;

namespace {

// An animation from 0 to 10 over one second that records every value it writes.
class Animation : public testing::Test {
protected:
    // With a span of 10 over one second, the value written is ten times the time reached, which
    // makes the expected numbers below easy to check. Both handlers capture this fixture.
    Animation()
    {
        animation.startValue = 0;
        animation.stopValue = 10;
        animation.duration = 1;
        animation.setter = [this](float v) { written.push_back(v); };
        animation.onProcess = [this](FloatAnimation&) { ++processed; };
    }

    // Steps the started animation by each step in turn.
    void run(const std::vector<double>& steps)
    {
        // Calls processTick directly, so the step lengths are exact and the clock's own pacing
        // plays no part.
        animation.start();
        for (double step : steps)
            animation.processTick(0, step);
    }

    // Declared before the animation so that it is destroyed after it: an animation freed while
    // running still has to leave its clock.
    AnimationClock clock;
    FloatAnimation animation{"animation", clock};
    std::vector<float> written;
    int processed = 0;
};

} // namespace

TEST_F(Animation, RunsFromStartToStopOnceOrLoopingForwardsOrBackwards)
{
    struct Case {
        const char* name;
        bool loop, inverse;
        std::vector<double> steps;
        std::vector<float> written;
        bool runningAfter;
    };
    // Only going beyond the duration ends a run: 0.5 + 0.5 lands on it and keeps running, while
    // 1.25 is held at the end value and stops. When looping, the excess carries over: 0.5, then
    // 1.25 wraps to 0.25, then 0.75, giving 5, 2.5, 7.5. Backwards, the wrapped 0.25 gives 10 -
    // 2.5 = 7.5.
    const Case cases[] = {
        {"forward, past the end", false, false, {0.25, 0.5, 0.5}, {2.5f, 7.5f, 10}, false},
        {"forward to the end exactly, still running there", false, false, {0.5, 0.5}, {5, 10}, true},
        {"backwards", false, true, {0.25, 0.5, 0.5}, {7.5f, 2.5f, 0}, false},
        {"looping wraps around past the end", true, false, {0.5, 0.75, 0.5}, {5, 2.5f, 7.5f}, true},
        {"looping backwards", true, true, {0.5, 0.75}, {5, 7.5f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One animation serves the whole table, so the records of the previous case must go first.
        written.clear();
        processed = 0;
        animation.loop = c.loop;
        animation.inverse = c.inverse;
        run(c.steps);
        // Fatal, because the loop below indexes the expected values by the length of the written
        // ones.
        ASSERT_EQ(written.size(), c.written.size());
        for (std::size_t i = 0; i < written.size(); ++i)
            EXPECT_FLOAT_EQ(written[i], c.written[i]) << "step " << i;
        // The handler also runs for the step that ends the animation.
        EXPECT_EQ(processed, int(c.steps.size()));
        EXPECT_EQ(animation.running(), c.runningAfter);
        EXPECT_EQ(clock.runningCount(), c.runningAfter ? 1u : 0u);
        // Some cases end still running; stopping here gives the next one a stopped animation to
        // start.
        animation.stop();
    }
}

TEST_F(Animation, AZeroStepWritesTheValueAgainWithoutAdvancing)
{
    // This holds for processTick called directly; the clock's processAll ignores a zero step
    // altogether.
    run({0.25, 0});
    EXPECT_EQ(written, (std::vector<float>{2.5f, 2.5f}));
    EXPECT_EQ(processed, 2);
    EXPECT_DOUBLE_EQ(animation.currentTime(), 0.25);
    EXPECT_TRUE(animation.running());
}

TEST_F(Animation, AZeroDurationEndsAtTheStopValueAtItsFirstStepEvenWhenLooping)
{
    // With no length there is nothing to wrap around in, so the end wins over the loop flag.
    animation.duration = 0;
    animation.loop = true;
    run({0.01});
    EXPECT_EQ(written, std::vector<float>{10});
    EXPECT_FALSE(animation.running());
}

TEST_F(Animation, PausedOrStoppedItIsLeftAlone)
{
    run({0.25});
    animation.setPaused(true);
    animation.processTick(0, 0.25);
    // Pausing is lifted before the stop, so the second ignored tick can only be due to the stop.
    animation.setPaused(false);
    animation.stop();
    animation.processTick(0, 0.25);
    EXPECT_EQ(written, std::vector<float>{2.5f});
    EXPECT_EQ(processed, 1);
}

TEST_F(Animation, StartingAgainStartsFromTimeZero)
{
    // The first run is still going when the second starts. Without the return to time zero the
    // second value would be 7.5, and a second registration would make the clock count 2.
    run({0.5});
    run({0.25});
    EXPECT_EQ(written, (std::vector<float>{5, 2.5f}));
    EXPECT_EQ(clock.runningCount(), 1u);
}

TEST(AnimationUnderAHiddenParent, DoesNotStartAndStopsWhenItsParentIsHiddenWhileItRuns)
{
    AnimationClock clock;
    engine::scene::Dummy parent;
    auto* animation = parent.emplaceChild<FloatAnimation>("animation", clock);
    int processed = 0;
    animation->onProcess = [&](FloatAnimation&) { ++processed; };

    parent.setVisible(false);
    // Starting under a hidden parent does nothing, and showing the parent later does not make up
    // for it: start is called again below.
    animation->start();
    EXPECT_FALSE(animation->running());
    EXPECT_EQ(clock.runningCount(), 0u);

    parent.setVisible(true);
    animation->start();
    clock.processAll(0.05);
    EXPECT_EQ(processed, 1);
    parent.setVisible(false);
    // The state is read only after this step, so the test does not settle whether hiding alone
    // already stops the animation.
    clock.processAll(0.05);
    EXPECT_EQ(processed, 1) << "a hidden parent's animation stops instead of processing";
    EXPECT_FALSE(animation->running());
    EXPECT_EQ(clock.runningCount(), 0u);
}

TEST(AnimationClock, StepsEveryRunningAnimationByTheTimeMeasuredAtMostOnceAnInterval)
{
    AnimationClock clock;
    FloatAnimation animation("animation", clock);
    // Long enough that the roughly two seconds stepped here stay far from the end.
    animation.duration = 100;
    animation.start();

    EXPECT_FALSE(clock.advance(5)) << "the first call only starts the clock";
    EXPECT_FALSE(clock.advance(5.004));
    // Due 10 ms after the start at 5; the refused call at 5.004 did not push it back.
    EXPECT_DOUBLE_EQ(clock.nextDue(), 5.010);
    EXPECT_TRUE(clock.advance(5.02));
    // Measured from 5, the last accepted time, and not from the refused call at 5.004.
    EXPECT_NEAR(animation.currentTime(), 0.02, 1e-9);
    // After a stall, one step of the whole gap, not a burst of steps to catch up.
    EXPECT_TRUE(clock.advance(7.02));
    EXPECT_NEAR(animation.currentTime(), 2.02, 1e-9);
    EXPECT_FALSE(clock.advance(7.02));
}

TEST(AnimationClock, AStepThatIsNotPositiveProcessesNothing)
{
    AnimationClock clock;
    FloatAnimation animation("animation", clock);
    int processed = 0;
    animation.onProcess = [&](FloatAnimation&) { ++processed; };
    animation.start();
    clock.processAll(0);
    clock.processAll(-0.5);
    EXPECT_EQ(processed, 0);
}

TEST(AnimationClock, AnAnimationStoppedByAnotherOnesHandlerIsNotProcessedInThatStep)
{
    AnimationClock clock;
    FloatAnimation first("first", clock), second("second", clock);
    int secondProcessed = 0;
    // The first animation was started first and its handler removes the second in the middle of
    // the clock's step, so the walk over running animations must cope with its list changing.
    first.onProcess = [&](FloatAnimation&) { second.stop(); };
    second.onProcess = [&](FloatAnimation&) { ++secondProcessed; };
    first.start();
    second.start();
    clock.processAll(0.01);
    EXPECT_EQ(secondProcessed, 0);
    EXPECT_EQ(clock.runningCount(), 1u);
}

TEST(AnimationClock, AnAnimationFreedWhileRunningLeavesTheClock)
{
    AnimationClock clock;
    {
        FloatAnimation animation("animation", clock);
        animation.start();
        EXPECT_EQ(clock.runningCount(), 1u);
    }
    EXPECT_EQ(clock.runningCount(), 0u);
    // Would reach a destroyed animation if the clock still held it.
    clock.processAll(0.01);
}

TEST(Timer, FiresOnceItsIntervalHasPassedAndNeverWhenDisabled)
{
    Timer timer;
    int fired = 0;
    timer.interval = 1;
    timer.onTimer = [&] { ++fired; };
    timer.reset(10);
    // Reset at 10 makes it due at 11, and the due time itself counts. The next is due at 12, so
    // 11.9 is early. At 14 it fires once although 12 and 13 have both gone by, and the next is
    // counted from 14, hence 15 below.
    const std::pair<double, bool> calls[] = {{10.5, false}, {11, true}, {11.9, false}, {14, true}, {14.5, false}};
    for (const auto& [now, fires] : calls)
        EXPECT_EQ(timer.advance(now), fires) << "at " << now;
    EXPECT_EQ(fired, 2);
    EXPECT_DOUBLE_EQ(timer.nextDue(), 15);

    timer.enabled = false;
    // Well past the due time of 15, so only the flag holds it back.
    EXPECT_FALSE(timer.advance(20));
    EXPECT_EQ(fired, 2);
}
