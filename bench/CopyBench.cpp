// Copying a template: one object with three children and two components whose refs into the
// template are remapped to the copy, 10,000 copies per iteration, beside a bare deep copy of an
// equal tree of plain heap nodes. Destroying the copies happens with the timer paused.
#include "bench/Bench.h"

#include "platform/engine/Engine.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace bench {

namespace {

constexpr int kBatch = 10000;

// Holds one ref into the template and one out of it, so a copy exercises both outcomes of a remap.
struct Enemy : engine::ComponentOf<Enemy> {
    float health = 100;
    engine::Ref<engine::SceneObject> healthBar; // inside the template: remapped
    engine::Ref<engine::SceneObject> target;    // outside it: kept
    // Writes the field back unchanged, so the hook does a little work without altering state.
    void OnFrame() override { health += 0.0f; }
    // Hands over both refs without sorting inner from outer, which is left to the map. A new ref
    // field has to be added here too, or copies would go on pointing at the template's object.
    void RemapRefs(const engine::RefMap& map) override {
        map.Remap(healthBar);
        map.Remap(target);
    }
};

// Its ref runs from a child up to the root's component, so the gun's own subtree is not enough to
// resolve it.
struct Gun : engine::ComponentOf<Gun> {
    std::int32_t ammo = 30;
    engine::Ref<Enemy> owner; // the root's component: remapped
    void RemapRefs(const engine::RefMap& map) override { map.Remap(owner); }
};

struct Scene {
    engine::SceneObject* enemyTemplate = nullptr;
};

// Registers and loads the scene: a player, and the enemy template
//   enemy (Enemy)  - body, gun (Gun), health bar
void LoadScene(engine::Engine& engine, Scene& scene) {
    // The callback writes the template's address through the captured reference, so `scene` must
    // still exist whenever this scene is loaded.
    engine.RegisterScene("bench", [&scene](engine::SceneBuild& b) {
        auto& player = b.Object("player");
        auto& enemy = b.Template("enemy");
        enemy.SetTag("Enemy");
        // Child order matters: body is 0, gun is 1 and health bar is 2, and RefsRemapped finds
        // them by these indexes.
        enemy.AddChild("body");
        auto& gun = enemy.AddChild("gun");
        auto& bar = enemy.AddChild("health bar");
        auto& brain = enemy.Add<Enemy>();
        brain.healthBar = bar;
        brain.target = player;
        gun.Add<Gun>().owner = brain;
        scene.enemyTemplate = &enemy;
    });
    engine.LoadScene("bench");
    engine.Frame(kFrameSeconds);
}

// Compares addresses with the copy's own child and component, so a ref still aimed at the template
// fails. The outside ref, `target`, is not checked.
bool RefsRemapped(const engine::SceneObject& copy) {
    const Enemy* brain = copy.Get<Enemy>();
    return brain && brain->healthBar.Get() == &copy.Child(2) &&
           copy.Child(1).Get<Gun>()->owner.Get() == brain;
}

void DestroyAll(engine::Engine& engine, std::vector<engine::SceneObject*>& copies) {
    for (auto it = copies.rbegin(); it != copies.rend(); ++it)
        engine.Destroy(**it);
    // The pointers are dropped before the frame frees their objects. Clearing keeps the vector's
    // capacity, so the next batch is pushed without reallocating.
    copies.clear();
    engine.Frame(kFrameSeconds); // frees them
}

void EngineCopy(benchmark::State& state) {
    const int batch = static_cast<int>(state.range(0));
    engine::Engine engine;
    Scene scene;
    LoadScene(engine, scene);
    std::vector<engine::SceneObject*> copies;
    copies.reserve(static_cast<std::size_t>(batch));
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i)
            copies.push_back(&engine.Copy(*scene.enemyTemplate));
        state.PauseTiming();
        // Looks at the last copy of each batch as a sample, with the timer paused. On failure the
        // library reports an error in place of a figure.
        if (!RefsRemapped(*copies.back())) state.SkipWithError("a copied ref was not remapped");
        DestroyAll(engine, copies);
        state.ResumeTiming();
    }
    // With a batch of 10,000, an iteration of 45 ms shows as 4.5 us per copy.
    SetPerItemCounters(state, batch);
}

// Destroying copies and freeing them at the end of the frame, for comparison across batch sizes.
void EngineDestroy(benchmark::State& state) {
    const int batch = static_cast<int>(state.range(0));
    engine::Engine engine;
    Scene scene;
    LoadScene(engine, scene);
    std::vector<engine::SceneObject*> copies;
    copies.reserve(static_cast<std::size_t>(batch));
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < batch; ++i)
            copies.push_back(&engine.Copy(*scene.enemyTemplate));
        engine.Frame(kFrameSeconds); // the starts, so only the destroy is timed
        state.ResumeTiming();
        // Timed whole, including the frame that does the freeing. Whatever that frame costs
        // regardless of the copies is shared by 1,000 or 10,000 of them, so it weighs ten times
        // more per item in the smaller batch.
        DestroyAll(engine, copies);
    }
    SetPerItemCounters(state, batch);
}

// ---- the bare baseline: the same tree as plain heap nodes and one virtual clone per component

struct BareComponent {
    // Needed because components are deleted through a unique_ptr to this base.
    virtual ~BareComponent() = default;
    virtual std::unique_ptr<BareComponent> Clone() const = 0;
};

// Clone copies the pointers as they are, so a copy's healthBar still points into the original
// tree. The baseline therefore contains no remapping work; nothing here follows these pointers.
struct BareEnemy : BareComponent {
    float health = 100;
    const void* healthBar = nullptr;
    const void* target = nullptr;
    std::unique_ptr<BareComponent> Clone() const override {
        return std::make_unique<BareEnemy>(*this);
    }
};

struct BareGun : BareComponent {
    std::int32_t ammo = 30;
    const void* owner = nullptr;
    std::unique_ptr<BareComponent> Clone() const override {
        return std::make_unique<BareGun>(*this);
    }
};

struct BareNode {
    std::string name;
    std::string tag = "Untagged";
    float position[3] = {0, 0, 0};
    float rotation[4] = {0, 0, 0, 1};
    // Not owning: a parent owns its children through unique_ptr, and this points back up.
    BareNode* parent = nullptr;
    std::vector<std::unique_ptr<BareNode>> children;
    std::vector<std::unique_ptr<BareComponent>> components;

    std::unique_ptr<BareNode> DeepCopy() const {
        auto copy = std::make_unique<BareNode>();
        copy->name = name;
        copy->tag = tag;
        std::copy(std::begin(position), std::end(position), copy->position);
        std::copy(std::begin(rotation), std::end(rotation), copy->rotation);
        for (const auto& c : components)
            copy->components.push_back(c->Clone());
        for (const auto& child : children) {
            copy->children.push_back(child->DeepCopy());
            // Set by the caller because the recursive call does not know its new parent. The
            // address stays valid when `copy` is returned, since only the unique_ptr moves and the
            // node stays on the heap.
            copy->children.back()->parent = copy.get();
        }
        return copy;
    }
};

std::unique_ptr<BareNode> BareTemplate() {
    auto root = std::make_unique<BareNode>();
    root->name = "enemy";
    root->tag = "Enemy";
    for (const char* name : {"body", "gun", "health bar"}) {
        root->children.push_back(std::make_unique<BareNode>());
        root->children.back()->name = name;
        root->children.back()->parent = root.get();
    }
    auto brain = std::make_unique<BareEnemy>();
    brain->healthBar = root->children[2].get();
    auto gun = std::make_unique<BareGun>();
    // Read before `brain` is moved into the root below, which leaves the local pointer empty while
    // the component keeps its address.
    gun->owner = brain.get();
    root->components.push_back(std::move(brain));
    root->children[1]->components.push_back(std::move(gun));
    return root;
}

void BareTreeCopy(benchmark::State& state) {
    const int batch = static_cast<int>(state.range(0));
    const std::unique_ptr<BareNode> original = BareTemplate();
    std::vector<std::unique_ptr<BareNode>> copies;
    copies.reserve(static_cast<std::size_t>(batch));
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i)
            copies.push_back(original->DeepCopy());
        benchmark::DoNotOptimize(copies.data());
        state.PauseTiming();
        // Frees every tree outside the timing, as EngineCopy does with its copies, and keeps the
        // capacity reserved above.
        copies.clear();
        state.ResumeTiming();
    }
    SetPerItemCounters(state, batch);
}

} // namespace

void RegisterCopyBenchmarks() {
    // The argument becomes part of the run's name, as in Copy/EngineCopy/10000, which is the form
    // KeyOf in GoalReport.cpp builds; renaming a benchmark or changing its batch changes that key.
    benchmark::RegisterBenchmark("Copy/EngineCopy", EngineCopy)->Arg(kBatch)->UseRealTime();
    benchmark::RegisterBenchmark("Copy/BareTreeCopy", BareTreeCopy)->Arg(kBatch)->UseRealTime();
    benchmark::RegisterBenchmark("Copy/EngineDestroy", EngineDestroy)
        ->Arg(1000)
        ->Arg(kBatch)
        ->UseRealTime();
}

} // namespace bench
