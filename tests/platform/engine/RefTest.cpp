/*
 * Pins down when a Ref stops resolving, compared with when the object behind it is torn down.
 * Destroy makes refs to the object, its children and their components read as gone immediately,
 * while OnDestroyed waits for the next Step. The tests therefore destroy first, then step before
 * looking at the final state.
 */
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using testing_support::TestEngine;

struct Part : engine::ComponentOf<Part> {
    // Points at a bool owned by the test, which outlives the component. It must be set before the
    // component is destroyed, because OnDestroyed writes through it.
    bool* destroyedFlag = nullptr;
    void OnDestroyed() override { *destroyedFlag = true; }
};

TEST(Ref, ReadsGoneAtOnceWhileTheMemoryGoesAtTheEndOfTheFrame) {
    TestEngine t;
    bool destroyed = false;
    auto& parent = t->CreateObject("parent");
    auto& child = parent.AddChild("child");
    auto& part = child.Add<Part>();
    part.destroyedFlag = &destroyed;
    engine::Ref<engine::SceneObject> parentRef(parent), childRef(child);
    engine::Ref<Part> partRef(part);

    t->Destroy(parent);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(partRef);
    EXPECT_FALSE(partRef.IsEmpty()); // set once, gone now
    EXPECT_EQ(t->FindObject("child"), nullptr);
    EXPECT_FALSE(destroyed);
    t.Step();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(t->RootCount(), 0u);
}

TEST(Ref, AReusedSlotDoesNotReviveAnOldRef) {
    TestEngine t;
    auto& first = t->CreateObject("first");
    engine::Ref<engine::SceneObject> old(first);
    t->Destroy(first);
    t.Step();
    // Creates several objects after the first one's memory has been released, so that its slot is
    // likely to be handed out again.
    for (int i = 0; i < 8; ++i)
        t->CreateObject("newcomer");
    EXPECT_EQ(old.Get(), nullptr);
}

TEST(Ref, DestroyingTwiceOrInsideOnDestroyedIsSafe) {
    TestEngine t;
    struct Chain : engine::ComponentOf<Chain> {
        engine::Ref<engine::SceneObject> next;
        void OnDestroyed() override {
            if (auto* n = next.Get()) Host().Destroy(*n);
        }
    };
    auto& a = t->CreateObject("a");
    auto& b = t->CreateObject("b");
    auto& c = b.AddChild("c");
    a.Add<Chain>().next = c; // a's end destroys c, whose parent b is destroyed too
    t->Destroy(a);
    t->Destroy(a);
    t->Destroy(b);
    t.Step();
    EXPECT_EQ(t->RootCount(), 0u);
}

} // namespace
