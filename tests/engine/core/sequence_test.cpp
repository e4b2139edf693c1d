/*
 * Runs coroutines and delayed calls on a simulated clock and checks the frame on which each step
 * happens. Timeline holds short coroutines that append marks such as "end@120"; a test starts them
 * on a component, advances the clock by frames or seconds, then compares the marks. The later
 * tests cover how long pending work lives: stopping, deactivating, destroying, cancelling and
 * rescheduling. Work is scheduled before the clock moves, since nothing waiting can resume until
 * frames are run.
 */
#include "tests/engine/core/recorder.h"
#include "tests/support/scene_test.h"

namespace mordane::test
{
namespace
{

// Records the game time at which each step of its sequences ran.
class Timeline : public Component
{
  public:
    std::vector<std::string> marks;

    // Stamps the frame count instead of seconds, so expectations compare whole numbers with no
    // rounding.
    void Mark(const std::string& what) { marks.push_back(what + "@" + std::to_string(Time::frameCount)); }

    Coroutine GameWait(float s)
    {
        Mark("begin");
        co_await WaitForSeconds{s};
        Mark("end");
    }
    Coroutine RealWait(float s)
    {
        co_await WaitForSecondsRealtime{s};
        Mark("real");
    }
    Coroutine Frames(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            // Waiting comes before marking, so two rounds started at frame 0 give frame@1 and
            // frame@2, with no mark at 0.
            co_await NextFrame{};
            Mark("frame");
        }
    }
    Coroutine EndOfFrame()
    {
        co_await WaitForEndOfFrame{};
        Mark("eof");
    }
    Coroutine Outer()
    {
        Mark("outer");
        // The inner wait takes 0.5 s, which is 30 frames at 60 a second, and the outer sequence
        // goes on in the frame where the inner one ends: both last marks carry @30.
        co_await GameWait(0.5f);
        Mark("outer done");
    }
};

struct SequenceTest : SceneTest
{
    Timeline* MakeTimeline(const std::string& name = "timeline")
    {
        GameObject* o = GameObject::Create(name);
        return o->AddComponent<Timeline>();
    }
};

TEST_F(SequenceTest, EachAwaitableUnderTimeScaleOneAndZero)
{
    struct Case
    {
        const char* name;
        float timeScale;
        std::function<Coroutine(Timeline&)> make;
        int framesToRun;
        std::vector<std::string> expected;
    };
    // At 60 frames a second 2 s end at frame 120 and 1.5 s at frame 90. With a scale of 0 the game
    // wait is still pending after 300 frames, while the realtime wait ends on time.
    const std::vector<Case> cases = {
        {"game wait, scale 1", 1.0f, [](Timeline& t) { return t.GameWait(2.0f); }, 130, {"begin@0", "end@120"}},
        {"game wait, scale 0", 0.0f, [](Timeline& t) { return t.GameWait(2.0f); }, 300, {"begin@0"}},
        {"real wait, scale 0", 0.0f, [](Timeline& t) { return t.RealWait(1.5f); }, 100, {"real@90"}},
        {"next frame, scale 0", 0.0f, [](Timeline& t) { return t.Frames(2); }, 5, {"frame@1", "frame@2"}},
        {"end of frame", 1.0f, [](Timeline& t) { return t.EndOfFrame(); }, 2, {"eof@1"}},
        {"nested sequence", 1.0f, [](Timeline& t) { return t.Outer(); }, 40,
         {"outer@0", "begin@0", "end@30", "outer done@30"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestGame local; // a fresh clock for each case
        Time::timeScale = c.timeScale;
        Timeline* t = GameObject::Create("t")->AddComponent<Timeline>();
        // The body runs up to its first wait during this call, before any frame, which is why
        // "begin" is marked @0.
        t->StartCoroutine(c.make(*t));
        local.Frames(c.framesToRun);
        EXPECT_EQ(t->marks, c.expected);
    }
}

TEST_F(SequenceTest, StopAllCoroutinesStopsOnlyThisComponents)
{
    Timeline* a = MakeTimeline("a");
    // Both components sit on one object, so stopping by object instead of by component would also
    // silence b and fail the last check.
    Timeline* b = a->gameObject().AddComponent<Timeline>();
    a->StartCoroutine(a->GameWait(0.1f));
    b->StartCoroutine(b->GameWait(0.1f));
    a->StopAllCoroutines();
    Seconds(0.2f);
    EXPECT_EQ(a->marks, (std::vector<std::string>{"begin@0"}));
    EXPECT_EQ(b->marks.size(), 2u);
}

TEST_F(SequenceTest, SequenceEndsWithItsObjectDestroyedOrDeactivated)
{
    Timeline* dying = MakeTimeline("dying");
    Timeline* sleeping = MakeTimeline("sleeping");
    dying->StartCoroutine(dying->GameWait(1.0f));
    sleeping->StartCoroutine(sleeping->GameWait(1.0f));
    Destroy(&dying->gameObject()); // its sequence must never resume on a dead owner
    sleeping->gameObject().SetActive(false);
    Seconds(0.1f);
    // Reactivation must not revive the wait: the 2 s that follow outlast its 1 s, so a resumed
    // sequence would have added "end".
    sleeping->gameObject().SetActive(true);
    Seconds(2.0f);
    EXPECT_EQ(sleeping->marks, (std::vector<std::string>{"begin@0"}));
    EXPECT_EQ(sleeping->RunningCoroutines(), 0);
}

TEST_F(SequenceTest, SequenceThatDestroysItsOwnObjectFinishesItsStep)
{
    struct SelfRemover : Component
    {
        bool after = false;
        Coroutine Go()
        {
            co_await NextFrame{};
            Destroy(&gameObject());
            after = true; // deferred destruction: this step still runs to its end
            co_await WaitForSeconds{1.0f};
            after = false;
        }
    };
    auto* s = GameObject::Create("s")->AddComponent<SelfRemover>();
    // The handle can be asked whether the component still exists; the raw pointer is not touched
    // once the frame below has destroyed it.
    Handle<SelfRemover> h(s);
    s->StartCoroutine(s->Go());
    Frames(1);
    EXPECT_FALSE(h);
    Seconds(2.0f); // would crash or flip the flag if the sequence resumed
}

TEST_F(SequenceTest, InvokeRunsInGameTimeAndIsCancelled)
{
    struct Caller : Component
    {
        int calls = 0;
        int realCalls = 0;
        void Ping() { ++calls; }
    };
    auto* c = GameObject::Create("c")->AddComponent<Caller>();
    c->Invoke(&Caller::Ping, 1.0f);
    c->InvokeRealtime([c] { ++c->realCalls; }, 1.0f);
    Time::timeScale = 0.0f;
    Seconds(1.5f);
    EXPECT_EQ(c->calls, 0);
    EXPECT_EQ(c->realCalls, 1);
    Time::timeScale = 1.0f;
    // 0.99 s and then 0.02 s bracket the 1 s delay. The 1.5 s spent at scale 0 must not count
    // towards it, or the call would already have come.
    Seconds(0.99f);
    EXPECT_EQ(c->calls, 0);
    Seconds(0.02f);
    EXPECT_EQ(c->calls, 1);

    c->Invoke(&Caller::Ping, 0.5f);
    EXPECT_TRUE(c->IsInvoking());
    c->CancelInvoke();
    Seconds(1.0f);
    EXPECT_EQ(c->calls, 1);
}

TEST_F(SequenceTest, InvokeSurvivesDeactivationNotDestruction)
{
    struct Caller : Component
    {
        // The counter lives in the test because goner is destroyed before the result is read. Both
        // callers share it, so the expected 1 is the sleeper's call alone.
        int* calls = nullptr;
        void Ping() { ++*calls; }
    };
    int calls = 0;
    auto* sleeper = GameObject::Create("sleeper")->AddComponent<Caller>();
    sleeper->calls = &calls;
    auto* goner = GameObject::Create("goner")->AddComponent<Caller>();
    goner->calls = &calls;
    sleeper->Invoke(&Caller::Ping, 0.5f);
    goner->Invoke(&Caller::Ping, 0.5f);
    sleeper->gameObject().SetActive(false);
    Destroy(&goner->gameObject());
    Seconds(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTest, CallScheduledFromInsideACallWaitsForTheNextFrame)
{
    struct Chain : Component
    {
        std::vector<int> frames;
        void Step()
        {
            frames.push_back(Time::frameCount);
            // Stops the chain after three calls. A zero delay still means the next frame; calls
            // run within the same frame would record 1, 1, 1.
            if (frames.size() < 3)
            {
                Invoke(&Chain::Step, 0.0f);
            }
        }
    };
    auto* c = GameObject::Create("c")->AddComponent<Chain>();
    c->Invoke(&Chain::Step, 0.0f);
    Frames(5);
    EXPECT_EQ(c->frames, (std::vector<int>{1, 2, 3}));
}

} // namespace
} // namespace mordane::test
