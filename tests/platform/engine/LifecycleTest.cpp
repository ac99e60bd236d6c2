/*
 * Follows components through their life, from creation over the hooks of a frame to destruction,
 * mostly by comparing a recorded trace with the exact expected order. Creation and enabling happen
 * at once when a component is added to an active object, while the start waits for the next frame
 * and comes before that frame's fixed step, frame and GUI hooks. The traces are declared before
 * the engine, so they outlive the components that write to them. Later tests cover what may happen
 * in mid-frame: objects destroyed or made, hooks that throw, and messages sent by name.
 */
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::TestEngine;

// Records every hook as "<tag>:<hook>" into a shared trace.
class Tracer : public engine::ComponentOf<Tracer> {
public:
    // Keeps only a pointer to the trace, so the vector must outlive the component; the tag is
    // owned and tells several tracers in one trace apart.
    Tracer(std::vector<std::string>& trace, std::string tag)
        : trace_(&trace), tag_(std::move(tag)) {}
    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnStarted() override { Note("started"); }
    void OnFrame() override { Note("frame"); }
    void OnFixedStep() override { Note("fixed"); }
    // One hook serves both passes, so the pass is written into the note to show that layout comes
    // before drawing.
    void OnGuiPass(engine::GuiPass pass) override {
        Note(pass == engine::GuiPass::Layout ? "gui-layout" : "gui-draw");
    }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }

private:
    void Note(const char* what) { trace_->push_back(tag_ + ":" + what); }
    std::vector<std::string>* trace_;
    std::string tag_;
};

using Trace = std::vector<std::string>;

TEST(Lifecycle, OneComponentRunsEveryHookInOrder) {
    Trace trace;
    TestEngine t;
    auto& o = t->CreateObject("a");
    o.Add<Tracer>(trace, "a");
    t.Step(); // 0.02 s: exactly one fixed step
    // Hiding already disables the component, so the Destroy after it adds only "a:destroyed" and
    // not a second "a:disabled".
    o.SetActive(false);
    t->Destroy(o);
    t.Step();
    EXPECT_EQ(trace, (Trace{"a:created", "a:enabled", "a:started", "a:fixed", "a:frame",
                            "a:gui-layout", "a:gui-draw", "a:disabled", "a:destroyed"}));
}

TEST(Lifecycle, StartRunsAfterEveryObjectOfTheSceneExists) {
    Trace trace;
    TestEngine t;
    // The first object's start looks for the last one of the same scene.
    struct Finder : engine::ComponentOf<Finder> {
        explicit Finder(Trace& tr) : trace(&tr) {}
        Trace* trace;
        void OnCreated() override {
            trace->push_back(Host().FindObject("last") ? "created:sees-last" : "created:alone");
        }
        void OnStarted() override {
            trace->push_back(Host().FindObject("last") ? "started:sees-last" : "started:alone");
        }
    };
    t->RegisterScene("s", [&](engine::SceneBuild& b) {
        // The finder sits on the first object built. If hooks ran while the scene was still being
        // put together, it would note "alone".
        b.Object("first").Add<Finder>(trace);
        for (int i = 0; i < 3; ++i)
            b.Object("middle");
        b.Object("last");
    });
    t->LoadScene("s");
    // The second frame shows that the start runs once and is not repeated.
    t.Step(2);
    // Scene objects appear together, so even creation sees the whole scene.
    EXPECT_EQ(trace, (Trace{"created:sees-last", "started:sees-last"}));
}

TEST(Lifecycle, HidingASubtreeDisablesAndShowingEnablesWithoutRecreating) {
    Trace trace;
    TestEngine t;
    auto& parent = t->CreateObject("p");
    auto& child = parent.AddChild("c");
    child.Add<Tracer>(trace, "c");
    t.Step();
    // Drops the creation, the start and the first frame, so what follows is only the effect of
    // hiding and showing.
    trace.clear();

    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child's own flag is untouched by its parent; only the combined state changes. That is
    // how showing the parent brings back just the children that were not hidden themselves.
    EXPECT_TRUE(child.ActiveSelf());
    t.Step(); // no frame hooks while hidden
    parent.SetActive(true);
    t.Step();
    EXPECT_EQ(trace, (Trace{"c:disabled", "c:enabled", "c:fixed", "c:frame", "c:gui-layout",
                            "c:gui-draw"}));
}

TEST(Lifecycle, ComponentOnHiddenObjectIsCreatedWhenFirstShown) {
    Trace trace;
    TestEngine t;
    auto& o = t->CreateObject("o");
    o.SetActive(false);
    o.Add<Tracer>(trace, "x");
    t.Step();
    EXPECT_TRUE(trace.empty());
    o.SetActive(true);
    // Checked without a Step in between: SetActive itself runs these two hooks, and the start is
    // left for the next frame.
    EXPECT_EQ(trace, (Trace{"x:created", "x:enabled"}));
}

TEST(Lifecycle, DisabledComponentStartsOnlyOnceEnabled) {
    Trace trace;
    TestEngine t;
    auto& o = t->CreateObject("o");
    auto& c = o.Add<Tracer>(trace, "x");
    // The component was created and enabled as soon as it was added, so switching it off adds
    // "x:disabled". The start is still owed and is not run by the Step below.
    c.SetEnabled(false);
    t.Step();
    EXPECT_EQ(trace, (Trace{"x:created", "x:enabled", "x:disabled"}));
    trace.clear();
    c.SetEnabled(true);
    t.Step();
    EXPECT_EQ(trace, (Trace{"x:enabled", "x:started", "x:fixed", "x:frame", "x:gui-layout",
                            "x:gui-draw"}));
}

TEST(Lifecycle, OnlyComponentsOverridingAHookAreVisitedForIt) {
    struct Quiet : engine::ComponentOf<Quiet> {};
    struct Ticker : engine::ComponentOf<Ticker> {
        void OnFrame() override {}
    };
    // The mask is worked out from the type alone, without an instance. It covers the hooks that
    // recur in frames: Tracer overrides the creation and destruction hooks too, yet only the
    // frame, fixed and GUI bits are set.
    EXPECT_EQ(engine::Component::HookMaskOf<Quiet>(), 0);
    EXPECT_EQ(engine::Component::HookMaskOf<Ticker>(), engine::Component::kFrameHook);
    EXPECT_EQ(engine::Component::HookMaskOf<Tracer>(), engine::Component::kFrameHook |
                                                           engine::Component::kFixedHook |
                                                           engine::Component::kGuiHook);
}

// A frame hook that destroys a later object and makes a new one mid-walk: the destroyed one
// gets no more hooks, the new one starts in the next frame.
TEST(Lifecycle, FrameHooksMayDestroyAndCreateWhileTheListIsWalked) {
    Trace trace;
    TestEngine t;
    struct Wrecker : engine::ComponentOf<Wrecker> {
        explicit Wrecker(Trace& tr) : trace(&tr) {}
        Trace* trace;
        engine::Ref<engine::SceneObject> victim;
        void OnFrame() override {
            trace->push_back("wrecker:frame");
            // Empty in the second frame, when the victim is gone, so only one "late" object is
            // made.
            if (auto* v = victim.Get()) {
                // Takes effect in two stages: the victim gets no frame hook from here on, but its
                // disabled and destroyed hooks run at the end of the frame, after those of the new
                // object's creation.
                Host().Destroy(*v);
                Host().CreateObject("late").Add<Tracer>(*trace, "late");
            }
        }
    };
    // Made before the victim so that its frame hook comes first. In the other order the victim
    // would still get its "v:frame".
    auto& wrecker = t->CreateObject("w").Add<Wrecker>(trace);
    auto& victim = t->CreateObject("v");
    victim.Add<Tracer>(trace, "v");
    wrecker.victim = victim;
    // Removes "v:created" and "v:enabled", which were noted when the tracer was added.
    trace.clear();
    t.Step(2);
    EXPECT_EQ(trace, (Trace{"v:started", "v:fixed", "wrecker:frame", "late:created", "late:enabled",
                            "v:disabled", "v:destroyed", // end of frame 1
                            "late:started", "late:fixed", "wrecker:frame", "late:frame",
                            "late:gui-layout", "late:gui-draw"}));
}

TEST(Lifecycle, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    TestEngine t;
    struct Thrower : engine::ComponentOf<Thrower> {
        void OnFrame() override { throw std::runtime_error("bad stored value"); }
    };
    struct Counter : engine::ComponentOf<Counter> {
        int frames = 0;
        void OnFrame() override { ++frames; }
    };
    // Made first, so the exception is thrown before the counter's turn. Three counted frames show
    // that neither the rest of the frame nor later frames are lost.
    t->CreateObject("bad").Add<Thrower>();
    auto& counter = t->CreateObject("good").Add<Counter>();
    t.Step(3);
    EXPECT_EQ(counter.frames, 3);
    EXPECT_TRUE(t.Log().Contains("OnFrame of 'bad' failed: bad stored value"));
}

TEST(Lifecycle, MessagesReachEveryComponentThatAnswersThem) {
    TestEngine t;
    struct Dier : engine::ComponentOf<Dier> {
        int died = 0;
        bool CallOperation(std::string_view name, const engine::OperationArgument&) override {
            if (name != "Die") return false;
            ++died;
            return true;
        }
    };
    auto& o = t->CreateObject("player");
    auto& a = o.Add<Dier>();
    auto& b = o.Add<Dier>();
    EXPECT_TRUE(o.Send("Die"));
    // One message raised two counters, so the first component to answer does not end the delivery.
    EXPECT_EQ(a.died + b.died, 2);
    EXPECT_FALSE(o.Send("Jump"));
    EXPECT_TRUE(t.Log().Contains("message 'Jump' to 'player' has no receiver"));
    o.SetActive(false);
    EXPECT_FALSE(o.Send("Die")); // a hidden object hears nothing
    EXPECT_EQ(a.died + b.died, 2);
}

} // namespace
