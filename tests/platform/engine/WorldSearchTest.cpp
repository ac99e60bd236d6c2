#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testing_support::TestEngine;

struct Mark : engine::ComponentOf<Mark> {
    explicit Mark(int serial) : id(serial) {}
    int id;
};

std::vector<int> Ids(engine::Engine& world, bool includeInactive = false) {
    std::vector<int> ids;
    for (const Mark* m : world.FindAll<Mark>(includeInactive))
        ids.push_back(m->id);
    return ids;
}

int First(engine::Engine& world) {
    const Mark* m = world.FindFirst<Mark>();
    return m ? m->id : 0;
}

// Searches are answered from what an earlier search found: each change below comes right after
// a search and must show in the next one, in world order.
TEST(WorldSearch, EveryChangeToTheWorldShowsInTheNextSearch) {
    TestEngine t;
    engine::Engine& world = t.Engine();
    engine::SceneObject& a = world.CreateObject("a");
    a.Add<Mark>(1);
    engine::SceneObject& b = a.AddChild("b");
    b.Add<Mark>(2);
    EXPECT_EQ(Ids(world), (std::vector<int>{1, 2}));

    engine::SceneObject& c = world.CreateObject("c");
    EXPECT_EQ(Ids(world), (std::vector<int>{1, 2}));
    c.Add<Mark>(3);
    EXPECT_EQ(Ids(world), (std::vector<int>{1, 2, 3}));

    b.SetActive(false);
    EXPECT_EQ(Ids(world), (std::vector<int>{1, 3}));
    EXPECT_EQ(Ids(world, true), (std::vector<int>{1, 2, 3}));
    b.SetActive(true);
    EXPECT_EQ(Ids(world), (std::vector<int>{1, 2, 3}));

    a.Get<Mark>()->SetEnabled(false); // found by every search, but no longer the first enabled
    EXPECT_EQ(First(world), 2);
    EXPECT_EQ(Ids(world), (std::vector<int>{1, 2, 3}));
    a.Get<Mark>()->SetEnabled(true);
    EXPECT_EQ(First(world), 1);

    world.SetParent(a, &c); // c first now, a and b beneath it
    EXPECT_EQ(Ids(world), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(First(world), 3);

    world.Destroy(*c.Get<Mark>());
    EXPECT_EQ(Ids(world), (std::vector<int>{1, 2}));
    engine::SceneObject& d = b.AddChild("d");
    d.Add<Mark>(4);
    EXPECT_EQ(Ids(world), (std::vector<int>{1, 2, 4}));
    t.Step(); // the destroyed mark is freed
    EXPECT_EQ(Ids(world), (std::vector<int>{1, 2, 4}));

    world.Destroy(b);
    EXPECT_EQ(Ids(world, true), (std::vector<int>{1}));
    t.Step();
    EXPECT_EQ(Ids(world, true), (std::vector<int>{1}));

    world.Copy(a).Get<Mark>()->id = 5;
    EXPECT_EQ(Ids(world), (std::vector<int>{1, 5}));
    world.Destroy(c);
    t.Step();
    EXPECT_EQ(Ids(world), (std::vector<int>{5}));
    EXPECT_EQ(First(world), 5);
}

// A scene load replaces the whole world between two searches.
TEST(WorldSearch, ASceneLoadShowsInTheNextSearch) {
    TestEngine t;
    engine::Engine& world = t.Engine();
    world.RegisterScene("one", [](engine::SceneBuild& b) { b.Object("x").Add<Mark>(7); });
    world.RegisterScene("two", [](engine::SceneBuild& b) {
        b.Object("y").Add<Mark>(8);
        b.Object("z").Add<Mark>(9);
    });
    world.LoadScene("one");
    t.Step();
    EXPECT_EQ(Ids(world), (std::vector<int>{7}));
    world.LoadScene("two");
    t.Step();
    EXPECT_EQ(Ids(world), (std::vector<int>{8, 9}));
    EXPECT_EQ(First(world), 8);
}

} // namespace
