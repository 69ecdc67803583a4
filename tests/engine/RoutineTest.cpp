/*
 * Drives coroutines, delayed invokes and the frame loop by hand through a Harness, which advances
 * the engine by single frames or by a span of seconds. Routines of a Host component append numbers
 * to its marks, so a test reads from that list what ran and in which order. Timing tests look
 * shortly before and shortly after the moment a wait is due. The time scale is changed between
 * runs to tell game time from real time.
 */
#include "support/Harness.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Time.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using testing_support::Harness;

namespace {

class Host : public Behaviour {
  public:
    std::vector<int> marks;

    Routine WaitThenMark(float seconds, int mark) {
        co_await WaitForSeconds{seconds};
        marks.push_back(mark);
    }
    Routine WaitRealtimeThenMark(float seconds, int mark) {
        co_await WaitForSecondsRealtime{seconds};
        marks.push_back(mark);
    }
    // Marks 1 as soon as it is started and 2 one frame later.
    Routine Inner() {
        marks.push_back(1);
        co_await NextFrame{};
        marks.push_back(2);
    }
    // Awaits a routine that it starts itself; 3 follows in the same frame in which Inner ends.
    Routine Outer() {
        co_await Inner();
        marks.push_back(3);
    }
    // Marks once at the start and once per frame, so the size of marks tells how many frames it
    // has lived.
    Routine Forever() {
        for (;;) {
            marks.push_back(0);
            co_await NextFrame{};
        }
    }
    Routine KillOwnObject() {
        co_await NextFrame{};
        // Destroy does not leave the function: the body runs on to its next co_await, so 9 is
        // still written to the component's list.
        Destroy(gameObject());
        marks.push_back(9);
        co_await NextFrame{};
        marks.push_back(10);
    }
    Routine Throws() {
        // The wait moves the exception out of StartCoroutine and into a later frame.
        co_await NextFrame{};
        throw std::runtime_error("broken routine");
    }
    // Takes the handle of a routine that is already running, unlike Outer, which awaits a new one.
    Routine AwaitOther(Coroutine other) {
        co_await other;
        marks.push_back(7);
    }

    void RegisterTick() {
        RegisterInvokable("Tick", [this] { marks.push_back(Time::frameCount()); });
    }
    void RegisterMark(int mark) {
        RegisterInvokable("Mark", [this, mark] { marks.push_back(mark); });
    }
};

class RoutineTest : public ::testing::Test {
  protected:
    RoutineTest() : h(Harness::EngineOnly()), go(GameObject::Create("host")) {
        host = &go.AddComponent<Host>();
    }
    // Members are built in the order of their declaration, so the harness has to stay above go,
    // whose object is created inside the running engine.
    Harness h;
    GameObject& go;
    Host* host;
};

TEST_F(RoutineTest, RunsSynchronouslyToItsFirstWaitThenEachFrame) {
    host->StartCoroutine(host->Outer());
    EXPECT_EQ(host->marks, (std::vector<int>{1}));
    h.Step();
    EXPECT_EQ(host->marks, (std::vector<int>{1, 2, 3}));
}

TEST_F(RoutineTest, ZeroSecondWaitEndsNextFrameEvenWhilePaused) {
    Time::SetTimeScale(0.0f);
    host->StartCoroutine(host->WaitThenMark(0.0f, 1));
    // At scale 0 this wait makes no progress, while the zero wait needs only a frame. Once time
    // runs again, 0.45 seconds are too few and 0.55 are enough.
    host->StartCoroutine(host->WaitThenMark(0.5f, 2));
    EXPECT_TRUE(host->marks.empty());
    h.Step();
    EXPECT_EQ(host->marks, (std::vector<int>{1}));
    h.RunFor(5.0);
    EXPECT_EQ(host->marks, (std::vector<int>{1})); // no game time passes at scale 0
    Time::SetTimeScale(1.0f);
    h.RunFor(0.45);
    EXPECT_EQ(host->marks, (std::vector<int>{1}));
    h.RunFor(0.1);
    EXPECT_EQ(host->marks, (std::vector<int>{1, 2}));
}

// One game second takes two real ones here: 1.9 real seconds give 0.95, and 2.1 give 1.05.
TEST_F(RoutineTest, WaitsInGameTimeAtHalfSpeed) {
    Time::SetTimeScale(0.5f);
    host->StartCoroutine(host->WaitThenMark(1.0f, 1));
    h.RunFor(1.9);
    EXPECT_TRUE(host->marks.empty());
    h.RunFor(0.2);
    EXPECT_EQ(host->marks, (std::vector<int>{1}));
}

// The game clock and the real clock apart, as after any pause: each wait reads its own.
class TwoClocksTest : public RoutineTest {
  protected:
    // Four seconds at scale 0 move only the unscaled clock. A wait that mixed the two clocks would
    // be about 4 seconds off and miss the window between 0.9 and 1.1 seconds.
    TwoClocksTest() {
        Time::SetTimeScale(0.0f);
        h.RunFor(4.0);
        Time::SetTimeScale(1.0f);
        EXPECT_NEAR(Time::unscaledTimeAsDouble() - Time::timeAsDouble(), 4.0, 0.05);
    }
};

TEST_F(TwoClocksTest, GameTimeWaitsAndInvokesCountGameSeconds) {
    host->RegisterMark(3);
    host->StartCoroutine(host->WaitThenMark(1.0f, 1));
    host->Invoke("Mark", 1.0f);
    h.RunFor(0.9);
    EXPECT_TRUE(host->marks.empty());
    h.RunFor(0.2);
    // Also fixes the order: the routine's mark comes before that of an invoke with the same delay.
    EXPECT_EQ(host->marks, (std::vector<int>{1, 3}));
}

TEST_F(TwoClocksTest, RealtimeWaitsCountRealSecondsAlsoWhilePaused) {
    host->StartCoroutine(host->WaitRealtimeThenMark(1.0f, 2));
    host->StartCoroutine(host->WaitThenMark(1.0f, 1));
    Time::SetTimeScale(0.0f);
    h.RunFor(0.9);
    EXPECT_TRUE(host->marks.empty());
    h.RunFor(0.2);
    EXPECT_EQ(host->marks, (std::vector<int>{2}));
    Time::SetTimeScale(1.0f);
    // The game time wait has made no progress during the pause, so it still needs its full second.
    h.RunFor(1.1);
    EXPECT_EQ(host->marks, (std::vector<int>{2, 1}));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingDoesNot) {
    host->StartCoroutine(host->Forever());
    host->SetEnabled(false);
    h.Step(2);
    // One mark at the start plus two frames while disabled.
    EXPECT_EQ(host->marks.size(), 3u);
    go.SetActive(false);
    h.Step(2);
    // Activating the object again does not revive routines that ended when it was deactivated.
    go.SetActive(true);
    h.Step(2);
    EXPECT_EQ(host->marks.size(), 3u);
}

TEST_F(RoutineTest, StopCoroutineAndStopAll) {
    Coroutine c = host->StartCoroutine(host->Forever());
    host->StopCoroutine(c);
    EXPECT_TRUE(c.done());
    host->StartCoroutine(host->Forever());
    host->StartCoroutine(host->WaitThenMark(0.1f, 5));
    host->StopAllCoroutines();
    h.RunFor(1.0);
    // Each Forever marked once when started; the 0.1 second wait was stopped before it could add
    // 5.
    EXPECT_EQ(host->marks, (std::vector<int>{0, 0}));
}

TEST_F(RoutineTest, ARoutineThatDestroysItsObjectEndsAtItsNextWait) {
    // The host pointer is useless once the object is gone, whereas this handle can be asked
    // whether its target still exists.
    Ref<Host> handle(*host);
    host->StartCoroutine(host->KillOwnObject());
    h.Step(3);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(h.runtime().world().objects().empty());
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(RoutineTest, AwaitingAnotherRoutineContinuesWhenItEnds) {
    Coroutine waitFor = host->StartCoroutine(host->WaitThenMark(0.2f, 1));
    // By 0.3 seconds the awaited routine has added 1, and only then may this one add 7.
    host->StartCoroutine(host->AwaitOther(waitFor));
    h.RunFor(0.1);
    EXPECT_TRUE(host->marks.empty());
    h.RunFor(0.2);
    EXPECT_EQ(host->marks, (std::vector<int>{1, 7}));
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndIsLogged) {
    host->StartCoroutine(host->Throws());
    h.Step(3);
    // Three frames but one error: the routine is not resumed after it threw.
    EXPECT_EQ(h.errorCount(), 1);
    EXPECT_TRUE(h.LogContains("broken routine"));
}

TEST_F(RoutineTest, InvokeRepeatingRunsInScaledTime) {
    host->RegisterTick();
    host->InvokeRepeating("Tick", 0.5f, 1.0f);
    EXPECT_TRUE(host->IsInvoking("Tick"));
    h.RunFor(3.0);
    // At 0.5, 1.5 and 2.5 seconds.
    EXPECT_EQ(host->marks.size(), 3u);
    // A pause of 3 seconds must neither add ticks nor save them up.
    Time::SetTimeScale(0.0f);
    h.RunFor(3.0);
    EXPECT_EQ(host->marks.size(), 3u);
    Time::SetTimeScale(1.0f);
    host->CancelInvoke("Tick");
    EXPECT_FALSE(host->IsInvoking());
    h.RunFor(2.0);
    EXPECT_EQ(host->marks.size(), 3u);
}

TEST_F(RoutineTest, InvokeOnceAndUnknownName) {
    host->RegisterTick();
    host->Invoke("Tick", 0.25f);
    host->Invoke("Nope", 0.0f);
    h.RunFor(1.0);
    EXPECT_EQ(host->marks.size(), 1u);
    // The unknown name is logged and leaves no pending call behind.
    EXPECT_FALSE(host->IsInvoking());
    EXPECT_TRUE(h.LogContains("no method named Nope"));
}

// Counts its own callbacks, which shows how many frames and physics steps the loop made.
class Stepper : public Behaviour {
  public:
    int fixed = 0;
    int frames = 0;

  protected:
    void FixedUpdate() override { ++fixed; }
    void Update() override { ++frames; }
};

TEST(FrameLoop, SixtyFramesAndFiftyPhysicsStepsPerGameSecond) {
    Harness h(Harness::EngineOnly());
    auto& s = GameObject::Create("s").AddComponent<Stepper>();
    h.RunFor(1.0);
    EXPECT_EQ(s.frames, 60);
    EXPECT_EQ(s.fixed, 50);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-5f);
    Time::SetTimeScale(0.0f);
    h.RunFor(1.0);
    // Physics follows game time, so a second at scale 0 adds no step while the unscaled clock
    // reaches 2.
    EXPECT_EQ(s.fixed, 50);
    EXPECT_NEAR(Time::unscaledTime(), 2.0f, 1e-5f);
}

} // namespace
