// The weapon inventory through its own operations: change-weapon by slot with its refusals,
// the first-weapon index set by the creation hook and chosen at start (unless a weapon was
// chosen first), the slot keys of the input, and the kit's ready-made weapon set.
#include "tests/platform/kit/KitWorld.h"

#include "platform/kit/StandardArsenal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kit::PlayerInput;
using kit::Weapon;
using kit::WeaponInventory;
using kit::WeaponStats;
using kit_testing::KitWorld;

// Everything but the name stays at the defaults of WeaponStats; these tests tell weapons apart by
// name alone.
WeaponStats Named(const char* name) {
    WeaponStats s;
    s.name = name;
    return s;
}

// Weapons take slots in the order they are added: Knife 0, Smg 1, Shotgun 2, Rifle 3, Sniper 4.
// The constructor takes no step, so each test steps once itself to let the inventory start.
// `inventory` refers into `p` and must stay declared after it.
struct InventoryTest : ::testing::Test, KitWorld {
    PlayerParts p = MakePlayer();
    WeaponInventory& inventory = *p.inventory;

    InventoryTest() {
        for (const char* name : {"Knife", "Smg", "Shotgun", "Rifle", "Sniper"})
            AddWeapon(inventory, Named(name));
    }
    // Reads the active flag of each weapon's object instead of asking the inventory, so a result
    // with one name also proves that the other weapons were put away. Names come in slot order,
    // and empty references are skipped.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const auto& ref : inventory.weapons)
            if (ref && ref->ActiveSelf()) shown.push_back(ref->Name());
        return shown;
    }
};

TEST_F(InventoryTest, ChangeWeaponShowsThatSlotAlone) {
    t.Step();
    ASSERT_TRUE(inventory.ChangeWeapon(3));
    EXPECT_EQ(inventory.CurrentSlot(), 3);
    EXPECT_EQ(inventory.Current(), inventory.WeaponAt(3));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Rifle"}));
    ASSERT_TRUE(inventory.ChangeWeapon(1));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Smg"}));
}

TEST_F(InventoryTest, ChangeWeaponRefusesWhatItCannotHoldAndKeepsTheWeaponInHand) {
    inventory.WeaponAt(2)->haveWeapon = false;
    inventory.Object().AddChild("Empty");
    // Five weapons fill slots 0 to 4, so this sixth reference lands at 5 and the first slot out of
    // range becomes 6.
    inventory.weapons.emplace_back(*inventory.Object().FindChild("Empty")); // slot 5, no Weapon
    t.Step();
    // A weapon other than the starting one is in hand first, so a refusal that fell back to slot 0
    // would show.
    ASSERT_TRUE(inventory.ChangeWeapon(4));
    struct Case {
        int slot;
        const char* logged;
    };
    // Both edges of the range, then a slot in range without a weapon, then a weapon that is there
    // but not carried.
    const Case cases[] = {
        {-1, "slot -1 is not one of its 6 slots"},
        {6, "slot 6 is not one of its 6 slots"},
        {5, "slot 5 holds no weapon"},
        {2, "slot 2: weapon not carried"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        // Without clearing, a message from an earlier case could satisfy the check below.
        t.Log().Clear();
        EXPECT_FALSE(inventory.ChangeWeapon(c.slot));
        EXPECT_TRUE(t.Log().Contains(c.logged));
        EXPECT_EQ(inventory.CurrentSlot(), 4);
        EXPECT_EQ(Shown(), (std::vector<std::string>{"Sniper"}));
    }
    // The flag is read at each change: the slot refused in the loop is accepted as soon as it is
    // set.
    inventory.WeaponAt(2)->haveWeapon = true; // as a revive sets it
    EXPECT_TRUE(inventory.ChangeWeapon(2));
}

TEST(InventoryStart, TheCreationHookSetsTheFirstWeaponChosenAtStart) {
    KitWorld w;
    // Stored before the scene is built, because the hook reads it at creation.
    w.t->Store().SetInt("Weapon", 2);
    std::vector<std::string> seen;
    w.t->RegisterScene("Mission", [&](engine::SceneBuild& b) {
        engine::SceneObject& holder = b.Object("WeaponsHolder");
        auto& inventory = holder.Add<WeaponInventory>();
        kit::StandardArsenal::Equip(holder, inventory);
        inventory.createdHook = [&](WeaponInventory& created) {
            seen.push_back("created, started " + std::to_string(created.IsStarted()));
            created.firstWeapon = created.Host().Store().GetInt("Weapon");
        };
    });
    w.t->LoadScene("Mission");
    w.t.Step(); // the scene appears: created
    auto* inventory = w.t->FindFirst<WeaponInventory>();
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"created, started 0"}));
    EXPECT_EQ(inventory->firstWeapon, 2);
    // Created but not started: the first weapon is known, yet none is in hand until the next step.
    EXPECT_EQ(inventory->CurrentSlot(), WeaponInventory::kNone);
    w.t.Step(); // started
    EXPECT_EQ(inventory->CurrentSlot(), 2);
    EXPECT_EQ(inventory->Current()->stats.name, "Shotgun");
    EXPECT_GT(inventory->Current()->stats.pellets, 1);
}

// A mission that equips its weapon when it starts, ahead of the inventory's own start.
class EquipsAtStart : public engine::ComponentOf<EquipsAtStart> {
public:
    engine::Ref<WeaponInventory> inventory;
    int slot = 0;
    void OnStarted() override { inventory->ChangeWeapon(slot); }
};

TEST(InventoryStart, AWeaponChosenBeforeTheStartIsKept) {
    KitWorld w;
    w.t->RegisterScene("Mission", [&](engine::SceneBuild& b) {
        // Built ahead of the holder because this case needs the manager to start first. Were the
        // inventory to start first, slot 4 would merely replace its choice and the test would pass
        // without proving anything.
        auto& equips = b.Object("Manager").Add<EquipsAtStart>();
        engine::SceneObject& holder = b.Object("WeaponsHolder");
        auto& inventory = holder.Add<WeaponInventory>();
        kit::StandardArsenal::Equip(holder, inventory);
        equips.inventory = &inventory;
        equips.slot = 4;
    });
    w.t->LoadScene("Mission");
    w.t.Step(2);
    EXPECT_EQ(w.t->FindFirst<WeaponInventory>()->CurrentSlot(), 4);
}

TEST_F(InventoryTest, SlotKeysChangeToCarriedWeaponsOnly) {
    t.Step();
    ASSERT_EQ(inventory.CurrentSlot(), 0);
    p.input->PressSlot(3);
    t.Step();
    EXPECT_EQ(inventory.CurrentSlot(), 3);
    // Slot 1 exists but is not carried, so its key must leave slot 3 in hand.
    inventory.WeaponAt(1)->haveWeapon = false;
    p.input->PressSlot(1);
    t.Step();
    EXPECT_EQ(inventory.CurrentSlot(), 3);
    // Slot 2 is carried, so the stopped game time is what holds this key back.
    t->Time().SetTimeScale(0);
    p.input->PressSlot(2);
    t.Step();
    EXPECT_EQ(inventory.CurrentSlot(), 3);
}

TEST_F(InventoryTest, ChangeWeaponIsReachedByNameWithTheSlot) {
    t.Step();
    EXPECT_TRUE(inventory.CallOperation("ChangeWeapon", 2));
    EXPECT_EQ(inventory.CurrentSlot(), 2);
    // True here means that the operation's name was known, not that the slot changed; the log and
    // the unchanged slot show the refusal.
    EXPECT_TRUE(inventory.CallOperation("ChangeWeapon", std::string("two")));
    EXPECT_TRUE(t.Log().Contains("'ChangeWeapon' needs a slot number"));
    EXPECT_EQ(inventory.CurrentSlot(), 2);
}

} // namespace
