// The game walked in a real window from start-up to the result, a screenshot saved at each
// stop, and checked for what a person would see there: a drawn screen, the menu's buttons where
// the widget model puts them, a locked level unlike an open one, the kill counter written, the
// weapon in hand and an enemy's health bar over it, the pointer held only while playing, the
// pause darkening the mission. One step clicks with synthesized mouse events. Skipped without a
// display.
#include "app/HeadlessLoop.h"
#include "app/LogTail.h"
#include "app/ScriptDriver.h"
#include "app/WindowLoop.h"
#include "content/Scenes.h"
#include "content/TwoModeScene.h"
#include "platform/engine/ButtonWidget.h"
#include "platform/engine/TextLabel.h"
#include "platform/kit/EnemyDamage.h"
#include "platform/kit/MiniMap.h"
#include "platform/render/ButtonLook.h"
#include "platform/render/CameraPose.h"
#include "platform/render/Matrix4.h"
#include "platform/render/UiRenderer.h"
#include "platform/render/WorldRenderer.h"
#include "tests/app/GameWindowFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>

namespace {

using render::Image;
using render::UiLayout;

struct Region {
    float r = 0, g = 0, b = 0; // mean
    std::size_t colours = 0;   // distinct
    float Brightness() const { return (r + g + b) / 3; }
};

// What a player reads on every button they can tap on the shown screen: a caption (or an icon)
// standing out from the button's fill, and no two such buttons sharing any of the screen.
void ExpectReadableButtons(const render::FrontEnd& frontEnd, const Image& image,
                           const std::string& screen) {
    SCOPED_TRACE(screen);
    std::vector<std::pair<const engine::ButtonWidget*, UiLayout::Rect>> tappable;
    for (const UiLayout::Item& item : frontEnd.Layout().Items()) {
        const auto* button = dynamic_cast<const engine::ButtonWidget*>(item.widget);
        if (!button) continue;
        const render::Hit hit = frontEnd.Screen().At(item.rect.Centre());
        if (hit.kind == render::Hit::Kind::Button && hit.button == button)
            tappable.emplace_back(button, item.rect);
    }
    ASSERT_FALSE(tappable.empty()) << "no button to tap";
    const render::CanvasSpace canvas = frontEnd.Canvas();
    for (std::size_t i = 0; i < tappable.size(); ++i) {
        const auto& [button, r] = tappable[i];
        const std::string name = button->Object().Name();
        const engine::Color c =
            render::ButtonLook::Of(button->color, {}, button->interactable, false).fill;
        const Image::Rgba fill{static_cast<std::uint8_t>(c.r * 255),
                               static_cast<std::uint8_t>(c.g * 255),
                               static_cast<std::uint8_t>(c.b * 255), 255};
        const float in = render::ButtonLook::kBorderWidth + 2;
        int off = 0;
        for (float y = r.y0 + in; y < r.y1 - in; y += 1)
            for (float x = r.x0 + in; x < r.x1 - in; x += 1) {
                const engine::Vector2 p = canvas.ToSurface({x, y});
                off += render_testing::Distance(
                           image.At(static_cast<int>(p.x), static_cast<int>(p.y)), fill) > 90
                           ? 1
                           : 0;
            }
        EXPECT_GT(off, 40) << name << ": nothing to read on it";
        for (std::size_t j = i + 1; j < tappable.size(); ++j) {
            const UiLayout::Rect& o = tappable[j].second;
            EXPECT_FALSE(r.x0 < o.x1 && o.x0 < r.x1 && r.y0 < o.y1 && o.y0 < r.y1)
                << name << " and " << tappable[j].first->Object().Name() << " share the screen";
        }
    }
}

class ScreenWalkTest : public GameWindowFixture {
protected:
    ScreenWalkTest() : GameWindowFixture(/*shippedAds=*/true) {}

    // Runs script lines through the window; the frame is then saved under `shot`.
    Image Run(std::string_view script, const char* shot) {
        GameWindowFixture::Run(script);
        return Saved(shot);
    }
    Image Saved(const char* shot) {
        // SCREEN_WALK_SHOTS keeps the screenshots in that folder, for a person to look at.
        const char* keep = std::getenv("SCREEN_WALK_SHOTS");
        const std::filesystem::path file =
            (keep ? std::filesystem::path(keep) : folder.Path()) / (std::string(shot) + ".png");
        EXPECT_TRUE(frontEnd->SaveScreenshot(file));
        EXPECT_GT(std::filesystem::file_size(file), 1000u) << shot;
        return frontEnd->ReadFrame();
    }

    // A person puts away what covers the game: an ad by its close button, the review card by
    // its "Not now".
    Image CloseAnyAd(const char* shot) {
        PutAwayCovers();
        return Saved(shot);
    }

    Region Stats(const Image& image, UiLayout::Rect rect) const {
        const engine::Vector2 a = frontEnd->Canvas().ToSurface({rect.x0, rect.y1});
        const engine::Vector2 b = frontEnd->Canvas().ToSurface({rect.x1, rect.y0});
        Region region;
        std::set<std::uint32_t> seen;
        float n = 0;
        for (int y = std::max(0, static_cast<int>(a.y));
             y < std::min(image.Height(), static_cast<int>(b.y)); ++y)
            for (int x = std::max(0, static_cast<int>(a.x));
                 x < std::min(image.Width(), static_cast<int>(b.x)); ++x) {
                const Image::Rgba p = image.At(x, y);
                region.r += p.r, region.g += p.g, region.b += p.b, n += 1;
                seen.insert(static_cast<std::uint32_t>(p.r << 16 | p.g << 8 | p.b));
            }
        if (n > 0) region.r /= n, region.g /= n, region.b /= n;
        region.colours = seen.size();
        return region;
    }
    Region Whole(const Image& image) const {
        const engine::Vector2 size = frontEnd->Canvas().Size();
        return Stats(image, {0, 0, size.x, size.y});
    }

    // The shown buttons bound to `handler`, with their rectangles, in draw order.
    std::vector<std::pair<const engine::ButtonWidget*, UiLayout::Rect>>
    Buttons(std::string_view handler) const {
        std::vector<std::pair<const engine::ButtonWidget*, UiLayout::Rect>> found;
        for (const UiLayout::Item& item : frontEnd->Layout().Items())
            if (const auto* b = dynamic_cast<const engine::ButtonWidget*>(item.widget))
                for (const auto& binding : b->onClick)
                    if (binding.handler == handler) found.emplace_back(b, item.rect);
        return found;
    }

    // Where a point of the world is seen on the canvas; none behind the camera.
    std::optional<engine::Vector2> OnCanvas(engine::Vector3 p) {
        const render::CameraPose camera = render::CameraPose::Choose(t.Engine());
        const engine::Vector2 size = frontEnd->Canvas().Size();
        const render::Matrix4 project =
            render::Matrix4::Perspective(render::CameraPose::kVerticalFovDegrees, size.x / size.y,
                                         render::WorldRenderer::kNear,
                                         render::WorldRenderer::kFar) *
            render::Matrix4::View(camera.position, camera.rotation);
        float clip[4];
        for (int r = 0; r < 4; ++r)
            clip[r] = project.At(r, 0) * p.x + project.At(r, 1) * p.y + project.At(r, 2) * p.z +
                      project.At(r, 3);
        if (clip[3] <= 0) return std::nullopt;
        return engine::Vector2{(clip[0] / clip[3] * 0.5f + 0.5f) * size.x,
                               (clip[1] / clip[3] * 0.5f + 0.5f) * size.y};
    }
    int Differing(const Image& a, const Image& b, UiLayout::Rect r) {
        int n = 0;
        for (float y = r.y0 + 2; y < r.y1; y += 4)
            for (float x = r.x0 + 2; x < r.x1; x += 4)
                n += render_testing::Distance(At(a, {x, y}), At(b, {x, y})) > 30 ? 1 : 0;
        return n;
    }
    engine::PointerLock Lock() { return t->App().GetPointerLock(); }
    // The first shown widget on the object of that name.
    const UiLayout::Item* Shown(std::string_view object) const {
        for (const UiLayout::Item& item : frontEnd->Layout().Items())
            if (item.widget->Object().Name() == object) return &item;
        return nullptr;
    }

    testing_support::TempFolder folder;
};

TEST_F(ScreenWalkTest, FromStartUpThroughAMissionToTheResult) {
    Run("wait 3\nexpect views.Menu true\n", "menu-start");
    const Image menu = CloseAnyAd("menu");
    ExpectReadableButtons(*frontEnd, menu, "the main menu");
    EXPECT_GT(Whole(menu).colours, 20u) << "a drawn menu, not a blank screen";
    const auto play = Buttons("PlayBtn");
    ASSERT_EQ(play.size(), 1u);
    {
        // Inside the button, beside its text: the button's own colour, where the model puts it.
        const UiLayout::Rect r = play.front().second;
        const float in = render::ButtonLook::kBorderWidth + 2;
        const UiLayout::Rect edge{r.x0 + in, r.y0 + in, r.x0 + r.Width() * 0.08f, r.y1 - in};
        const Region inside = Stats(menu, edge);
        const engine::Color c =
            render::ButtonLook::Of(play.front().first->color, {}, true, false).fill;
        EXPECT_NEAR(inside.r, c.r * 255, 40);
        EXPECT_NEAR(inside.g, c.g * 255, 40);
        EXPECT_NEAR(inside.b, c.b * 255, 40);
    }

    // A person's click on the play button, through the window's event queue.
    input->Click(play.front().second.Centre());
    const Image levels = Run("wait 1.5\nexpect views.LevelSelection true\n", "levels");
    ExpectReadableButtons(*frontEnd, levels, "level selection");
    EXPECT_FALSE(levels.Bytes() == menu.Bytes());
    const auto missions = Buttons("OnLevelClick");
    ASSERT_GE(missions.size(), 2u);
    const Region open = Stats(levels, missions[0].second);
    const Region locked = Stats(levels, missions[1].second);
    EXPECT_GT(
        std::abs(open.r - locked.r) + std::abs(open.g - locked.g) + std::abs(open.b - locked.b), 30)
        << "the first level is open, the second locked";

    {
        // Each locked mission carries its padlock: gold on the button's own colour.
        const UiLayout::Item* lock = Shown("Lock2");
        ASSERT_NE(lock, nullptr);
        const Region padlock = Stats(levels, lock->rect);
        EXPECT_GT(padlock.colours, 2u) << "a drawn padlock, not a plain square";
        EXPECT_GT(padlock.r, padlock.b + 40) << "gold";
        EXPECT_EQ(Shown("Lock1"), nullptr) << "mission 1 is open";
    }

    Run("level 1\npress LoadNextLevel\nwait 1.5\nexpect views.WeaponSelection true\n", "shop-ad");
    const Image shop = CloseAnyAd("shop");
    ExpectReadableButtons(*frontEnd, shop, "the shop");
    EXPECT_GT(Whole(shop).colours, 20u);
    EXPECT_FALSE(shop.Bytes() == levels.Bytes());
    {
        // The weapon on show is its model, turning: many colours, and not the same a moment on.
        const UiLayout::Item* preview = Shown("Weapon0");
        ASSERT_NE(preview, nullptr);
        const Region model = Stats(shop, preview->rect);
        EXPECT_GT(model.colours, 4u) << "the model's lit faces";
        EXPECT_LT(model.Brightness(), 200) << "not a blank white rectangle";
        const Image later = Run("wait 0.5\n", "shop-turned");
        EXPECT_GT(Differing(shop, later, preview->rect), 20) << "the model turns";
    }

    Run("press SelectBtn\nwait 3\nexpect scene GamePlay\n", "mission-start");
    const Image mission = CloseAnyAd("mission");
    EXPECT_GT(Whole(mission).colours, 20u);
    const UiLayout::Item* killed = nullptr;
    for (const UiLayout::Item& item : frontEnd->Layout().Items())
        if (const auto* label = dynamic_cast<const engine::TextLabel*>(item.widget))
            if (label->Object().Name() == "KilledText" && !label->text.empty()) killed = &item;
    ASSERT_NE(killed, nullptr) << "the HUD's kill counter is shown";
    EXPECT_GT(Stats(mission, killed->rect).colours, 3u) << "its text is drawn";
    EXPECT_EQ(Lock(), engine::PointerLock::Locked) << "playing: the mouse aims";
    // The HUD from the first frames: health, the weapon's name and rounds written, the health
    // bar green, the crosshair's arms bright around the aim and at least 2% of the short side.
    for (const char* text : {"HealthText", "WeaponName", "AmmoText"}) {
        const UiLayout::Item* item = Shown(text);
        ASSERT_NE(item, nullptr) << text;
        EXPECT_FALSE(static_cast<const engine::TextLabel*>(item->widget)->text.empty()) << text;
        EXPECT_GT(Stats(mission, item->rect).colours, 3u) << text << " is drawn";
    }
    {
        const UiLayout::Item* bar = Shown("HealthBar");
        ASSERT_NE(bar, nullptr);
        const Region green = Stats(mission, bar->rect);
        EXPECT_GT(green.g, green.r + 60) << "the health bar's fill";
        float left = 1e9f, right = -1e9f;
        for (int i = 0; i < 4; ++i) {
            const UiLayout::Item* arm = Shown("Arm" + std::to_string(i));
            ASSERT_NE(arm, nullptr) << i;
            EXPECT_GT(Stats(mission, arm->rect).Brightness(), 150) << "arm " << i;
            left = std::min(left, arm->rect.x0), right = std::max(right, arm->rect.x1);
        }
        const engine::Vector2 canvas = frontEnd->Canvas().Size();
        EXPECT_GE(right - left, 0.02f * std::min(canvas.x, canvas.y)) << "the crosshair's span";
    }
    {
        // The map: walls light, the player's yellow arrow in its middle, a red mark per live
        // enemy near enough; nothing drawn outside its square.
        const UiLayout::Item* map = Shown("Map");
        ASSERT_NE(map, nullptr);
        const auto* view = map->widget->Object().Get<kit::MiniMap>();
        ASSERT_NE(view, nullptr);
        const UiLayout::Rect r = map->rect;
        const engine::Vector2 c = r.Centre();
        const Image::Rgba arrow = At(mission, {c.x, c.y});
        EXPECT_GT(arrow.r, 200);
        EXPECT_GT(arrow.g, 150);
        EXPECT_LT(arrow.b, 120) << "the player's arrow at the middle";
        int walls = 0, marks = 0;
        for (float y = r.y0 + 1; y < r.y1; y += 2)
            for (float x = r.x0 + 1; x < r.x1; x += 2) {
                const Image::Rgba p = At(mission, {x, y});
                walls += p.r > 150 && p.g > 150 && p.b > 140 ? 1 : 0;
                marks += p.r > 180 && p.g < 80 && p.b < 80 ? 1 : 0;
            }
        EXPECT_GT(walls, 50) << "walls and crates seen from above";
        EXPECT_GT(marks, 4) << "enemies on the map";
    }

    // The weapon in hand, at the lower right: the same view without it differs there.
    engine::SceneObject* holder = t->FindObject("WeaponsHolder");
    ASSERT_NE(holder, nullptr);
    holder->SetActive(false);
    const Image bare = Run("wait 0.02\n", "mission-unarmed");
    holder->SetActive(true);
    const Image armed = Run("wait 0.02\n", "mission-armed");
    EXPECT_GT(Differing(armed, bare, {900, 0, 1280, 250}), 150) << "the weapon model";
    EXPECT_LT(Differing(armed, bare, {0, 0, 400, 720}), 10) << "the rest of the view as it was";

    // Walked up to an enemy and hit once: its bar floats over it, red, its lost part dark.
    kit::EnemyDamage* enemy = t->FindFirst<kit::EnemyDamage>();
    ASSERT_NE(enemy, nullptr);
    engine::SceneObject* player = t->FindObject("Player");
    ASSERT_NE(player, nullptr);
    player->SetPosition(enemy->Object().Position() - engine::Vector3{0, 0, 5});
    kit::EnemyHit hit;
    hit.damage = 10;
    hit.attackerPosition = player->Position();
    enemy->ApplyDamage(hit);
    const Image near = Run("wait 0.02\n", "enemy-bar");
    const std::optional<engine::Vector2> bar = OnCanvas(enemy->EnemyHealthBar->Object().Position());
    const std::optional<engine::Vector2> feet = OnCanvas(enemy->Object().Position());
    ASSERT_TRUE(bar && feet);
    EXPECT_GT(bar->y, feet->y + 100) << "over the enemy";
    const Image::Rgba fill = At(near, {bar->x - 25, bar->y});
    const Image::Rgba lost = At(near, {bar->x + 42, bar->y});
    const engine::Color red = enemy->EnemyHealthBar->color;
    EXPECT_LT(render_testing::Distance(fill, {static_cast<std::uint8_t>(red.r * 255),
                                              static_cast<std::uint8_t>(red.g * 255),
                                              static_cast<std::uint8_t>(red.b * 255), 255}),
              30)
        << "the bar's fill: " << +fill.r << " " << +fill.g << " " << +fill.b;
    EXPECT_LT(lost.r + lost.g + lost.b, 90) << "the part a hit took is dark";

    Run("pause\nwait 1\nexpect views.Pause true\n", "pause-ad");
    const Image paused = CloseAnyAd("pause"); // the interstitial that the pause shows
    ExpectReadableButtons(*frontEnd, paused, "the pause view");
    EXPECT_LT(Whole(paused).Brightness(), Whole(mission).Brightness() - 10) << "the pause darkens";
    EXPECT_EQ(Lock(), engine::PointerLock::None) << "paused: the pointer is free";

    Run("press ResumeBtn\nwait 0.5\nkill all\nwait 5\nexpect views.GameOver true\n", "result-ad");
    const Image result = CloseAnyAd("result");
    ExpectReadableButtons(*frontEnd, result, "the result");
    EXPECT_EQ(Lock(), engine::PointerLock::None) << "the result wants the pointer";
    EXPECT_GT(Whole(result).colours, 20u);
    EXPECT_FALSE(result.Bytes() == mission.Bytes());
}

// The dialogs the walk above does not meet, with no ad in the way: settings, the exit prompt,
// the revive offer and the failure it leads to, the two-mode pause and revive panels and the
// result scene they end in.
class DialogWalkTest : public GameWindowFixture {
protected:
    void Expect(const std::string& screen) {
        ExpectReadableButtons(*frontEnd, frontEnd->ReadFrame(), screen);
    }
};

TEST_F(DialogWalkTest, EveryDialogShowsACaptionOnEachOfItsButtons) {
    Run("wait 3\nexpect views.Menu true\n");
    PutAwayCovers();
    Run("press SettingButton\nwait 1\nexpect views.SettingPanel true\n");
    Expect("settings");
    Run("press SettingBackButton\nwait 1\n");
    input->KeyDown(render::Key::Escape);
    Run("wait 0.5\n");
    input->KeyUp(render::Key::Escape);
    Run("expect buttons.ExitNo true\n");
    Expect("the exit prompt");
    Run("press ExitNo\nwait 0.5\n");

    ToTheFirstMission();
    Run("damage 500\nwait 1.5\nexpect buttons.ReviveYes true\n");
    Expect("the revive offer");
    Run("press ReviveNo\nwait 4\nexpect views.GameOver true\n");
    Expect("the failure result");

    ASSERT_TRUE(content::StartTwoMode(t.Engine(), 1, 1, 0));
    Run("wait 2\nexpect scene TwoModeGamePlay\n");
    PutAwayCovers();
    Run("press PauseBtn\nwait 0.5\nexpect buttons.ResumeBtn true\n");
    PutAwayCovers();
    Expect("the two-mode pause");
    Run("press ResumeBtn\nwait 0.5\ndamage 500\nwait 4\nexpect buttons.ReviveYes true\n");
    PutAwayCovers();
    Expect("the two-mode revive offer");
    Run("press ReviveNo\nwait 4\nexpect scene GameOver\n");
    PutAwayCovers();
    Expect("the result scene");
}

} // namespace
