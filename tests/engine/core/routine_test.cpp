/*
 * Exercises coroutines that components run across frames. Timer and Holder supply small routines
 * that wait for scaled seconds, the next frame, a condition or a child routine, and note their
 * progress in fields. The tests start them, advance the world with step() and compare the notes
 * with the number of frames that passed. Together they pin down when a wait resumes, what ends a
 * routine and when its captured state is released.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/world.h"

namespace {

using engine::World;

struct Timer : engine::Component {
    std::vector<double> ticks;
    int frames = 0;
    bool flag = false;

    // Adds the world time once per finished wait, so the size of ticks tells how many waits are
    // over.
    engine::Routine Every(float seconds, int count) {
        for (int i = 0; i < count; ++i) {
            co_await engine::Wait{seconds};
            ticks.push_back(world().time().time);
        }
    }
    // Has no end of its own: it runs until it is stopped or its object is deactivated or
    // destroyed.
    engine::Routine CountFrames() {
        for (;;) {
            co_await engine::NextFrame{};
            ++frames;
        }
    }
    engine::Routine UntilFlag() {
        co_await engine::WaitUntil{[this] { return flag; }};
        // -1 is a marker that no world time can equal, showing that the condition was met.
        ticks.push_back(-1);
    }
    // 99 is added only after the child has ended, so it must come behind the child's two times.
    engine::Routine Parent() {
        co_await Every(0.1f, 2);
        ticks.push_back(99);
    }
    // Notes the frame in which each child ended and the frame in which the parent went on.
    std::vector<uint64_t> ended;
    engine::Routine Child(float seconds) {
        // A negative value skips the wait, so the child ends without suspending. The function is
        // still a coroutine because co_await appears in its body.
        if (seconds >= 0) co_await engine::Wait{seconds};
        ended.push_back(world().time().frameCount);
    }
    // Fills ended in the order child, parent, child, parent. Entries 0 and 1 belong to the first
    // child, 2 and 3 to the second.
    engine::Routine Nested(float seconds) {
        co_await Child(seconds);
        ended.push_back(world().time().frameCount);
        co_await Child(seconds);
        ended.push_back(world().time().frameCount);
    }
};

TEST(Routine, ANestedRoutineResumesItsParentInTheFrameItEnds) {
    struct Case {
        const char* name;
        float childWaits;  // negative: the child ends without waiting
    } cases[] = {
        {"a child that waits", 0.1f}, {"a child that waits a frame", 0}, {"a child that ends at once", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        auto& t = w.spawn<Timer>("T");
        w.step(0.02f);
        t.startRoutine(t.Nested(c.childWaits));
        // Twenty frames are ample: the longest case waits 0.1 s per child, about 5 frames of 0.02
        // s, so both children need about 10.
        for (int i = 0; i < 20; ++i) w.step(0.02f);
        ASSERT_EQ(t.ended.size(), 4u);
        EXPECT_EQ(t.ended[1], t.ended[0]) << "the parent goes on as its first child ends";
        EXPECT_EQ(t.ended[3], t.ended[2]) << "and as its second ends";
    }
}

TEST(Routine, WaitResumesAfterScaledSecondsAndNeverInTheFrameItStarted) {
    World w;
    auto& t = w.spawn<Timer>("T");
    // Even a wait of zero seconds suspends: nothing is noted at the start, and the next step
    // resumes it.
    t.startRoutine(t.Every(0.f, 1));
    EXPECT_TRUE(t.ticks.empty());
    w.step(0.02f);
    EXPECT_EQ(t.ticks.size(), 1u);

    t.ticks.clear();
    t.startRoutine(t.Every(0.2f, 2));
    // 0.2 s at 0.02 s per frame takes 10 frames, so nothing may show after 9 and the tenth brings
    // the first time. The second wait needs 10 more.
    for (int i = 0; i < 9; ++i) w.step(0.02f);
    EXPECT_TRUE(t.ticks.empty());
    w.step(0.02f);
    ASSERT_EQ(t.ticks.size(), 1u);
    for (int i = 0; i < 10; ++i) w.step(0.02f);
    EXPECT_EQ(t.ticks.size(), 2u);
}

TEST(Routine, TimeScaleZeroFreezesWaitsButNotFrameWaits) {
    World w;
    auto& t = w.spawn<Timer>("T");
    t.startRoutine(t.Every(0.1f, 1));
    t.startRoutine(t.CountFrames());
    w.setTimeScale(0);
    // With the scale at zero, world time stands still while frames go on: the 0.1 s wait makes no
    // progress, yet the frame counter reaches 100.
    for (int i = 0; i < 100; ++i) w.step(0.02f);
    EXPECT_TRUE(t.ticks.empty());
    EXPECT_EQ(t.frames, 100);
    EXPECT_EQ(w.time().time, 0.0);
    w.setTimeScale(1);
    // The wait still needs its full 0.1 s of scaled time, which is 5 frames of 0.02 s. The frozen
    // frames did not count towards it.
    for (int i = 0; i < 5; ++i) w.step(0.02f);
    EXPECT_EQ(t.ticks.size(), 1u);
}

TEST(Routine, StopByIdByNameOrAllAndEndedStopsAreHarmless) {
    World w;
    auto& t = w.spawn<Timer>("T");
    auto id = t.startRoutine(t.CountFrames());
    // Two routines may share a name: starting the second does not replace the first, so three
    // routines count in the next step.
    t.startRoutine("named", t.CountFrames());
    t.startRoutine("named", t.CountFrames());
    w.step(0.02f);
    EXPECT_EQ(t.frames, 3);
    // Stops both routines of that name. Only the one started without a name is left, taking the
    // count from 3 to 4.
    t.stopRoutine("named");
    w.step(0.02f);
    EXPECT_EQ(t.frames, 4);
    t.stopRoutine(id);
    // The second stop with the same id finds nothing to end and must do no harm. The same holds
    // below for a routine that ran to its end.
    t.stopRoutine(id);
    w.step(0.02f);
    EXPECT_EQ(t.frames, 4);
    auto ended = t.startRoutine(t.Every(0.f, 1));
    w.step(0.02f);
    t.stopRoutine(ended);
    EXPECT_EQ(w.scheduler().countFor(&t), 0);
}

TEST(Routine, DeactivatingOrDestroyingTheObjectEndsItsRoutinesButDisablingDoesNot) {
    World w;
    auto& t = w.spawn<Timer>("T");
    t.startRoutine(t.CountFrames());
    t.setEnabled(false);
    w.step(0.02f);
    EXPECT_EQ(t.frames, 1);
    // Deactivating ends the routine for good, and activating the object again does not bring it
    // back, so the count stays at 1.
    t.object().setActive(false);
    t.object().setActive(true);
    w.step(0.02f);
    EXPECT_EQ(t.frames, 1);
    t.startRoutine(t.CountFrames());
    w.destroy(t.object());
    EXPECT_EQ(w.scheduler().countFor(nullptr), 0);
    w.step(0.02f);  // must not touch the destroyed component
}

TEST(Routine, WaitUntilAndChildRoutines) {
    World w;
    auto& t = w.spawn<Timer>("T");
    t.startRoutine(t.UntilFlag());
    w.step(0.02f);
    EXPECT_TRUE(t.ticks.empty());
    t.flag = true;
    w.step(0.02f);
    EXPECT_EQ(t.ticks, (std::vector<double>{-1}));
    t.ticks.clear();
    t.startRoutine(t.Parent());
    // The child needs two waits of 0.1 s, about 10 frames, so 15 steps leave room for it to end
    // and the parent to go on.
    for (int i = 0; i < 15; ++i) w.step(0.02f);
    ASSERT_EQ(t.ticks.size(), 3u);
    EXPECT_EQ(t.ticks[2], 99);
}

TEST(Routine, StartingOnAnInactiveObjectIsRefusedWithAWarning) {
    World w;
    engine::CaptureSink log(w.log());
    auto& t = w.spawn<Timer>("T");
    t.object().setActive(false);
    // A refused start returns an id that tests as false, so callers can notice it without reading
    // the log.
    EXPECT_FALSE(t.startRoutine("x", t.CountFrames()));
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "inactive"));
}

}  // namespace

namespace {

struct Holder : engine::Component {
    // The token is held twice while waiting, by the coroutine's parameter and by the lambda's
    // capture. The test keeps its value at 1, so the condition stays false and the routine remains
    // suspended.
    engine::Routine WaitForever(std::shared_ptr<int> token) {
        // Named: g++ 12 destroys capturing temporaries inside a co_await expression twice.
        engine::WaitUntil until{[token] { return *token < 0; }};
        co_await until;
    }
};

TEST(Routine, AWaitUntilConditionWithCapturesIsFreedOnceWhenItsObjectGoes) {
    engine::World w;
    auto token = std::make_shared<int>(1);
    auto& h = w.spawn<Holder>("H");
    h.startRoutine(h.WaitForever(token));
    w.step(0.02f);
    EXPECT_GT(token.use_count(), 1);  // the routine and its condition hold it
    w.destroy(h.object());
    // No step runs after destroy, so the suspended routine must have released its copies during
    // that call. Only the test's own pointer is left.
    EXPECT_EQ(token.use_count(), 1);
}

}  // namespace
