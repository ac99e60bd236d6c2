// Built from primitives with a box collider on every solid part, so the kit's movement, sight
// and fire meet the same world the front end draws. Positions stand outside the environment
// templates: the manager reads them wherever the copied environment lies.
#include "content/GamePlayScene.h"

#include "ads/ShowBigBanner.h"
#include "ads/ShowBigBannerStartUp.h"
#include "audio/ReverseFade.h"
#include "content/CanvasLayout.h"
#include "content/MissionHud.h"
#include "content/MissionSounds.h"
#include "content/PlayerHead.h"
#include "content/SceneParts.h"
#include "content/ServicesContent.h"
#include "mission/GamePlayManager.h"
#include "mission/KitHooks.h"
#include "mission/PlayerStarved.h"
#include "platform/engine/AnimationPlayer.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/ButtonWidget.h"
#include "platform/engine/ImageWidget.h"
#include "platform/engine/Shape.h"
#include "platform/engine/TextLabel.h"
#include "platform/kit/EnemyAI.h"
#include "platform/kit/EnemyDamage.h"
#include "platform/kit/Player.h"
#include "platform/kit/PlayerInput.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/loading/LoadingScreen.h"
#include "screens/FadingImgGP.h"
#include "screens/FadingTxtGP.h"
#include "screens/GameOver.h"
#include "screens/GamePause.h"
#include "screens/Revive.h"
#include "screens/UIViewController.h"
#include "services/LevelEventRelay.h"

#include <string>
#include <vector>

namespace content {

namespace {

using engine::Color;
using engine::Primitive;
using engine::SceneObject;
using engine::Vector3;
using Positions = std::vector<engine::Ref<SceneObject>>;

// A factory hall: concrete floor and walls, crates, pillars and overhead pipes.
SceneObject& Industrial(engine::SceneBuild& build) {
    SceneObject& hall = build.Template("industrial");
    HallShell(hall);
    const Vector3 crates[] = {{-12, 0.75f, 8}, {-10.4f, 0.75f, 8.2f}, {6, 0.75f, -9},
                              {14, 0.75f, 14}, {-18, 0.75f, -16},     {20, 0.75f, -4}};
    int n = 0;
    for (const Vector3& at : crates)
        Prop(hall, "Crate" + std::to_string(n++), Primitive::Box, at, {1.5f, 1.5f, 1.5f}, kWood,
             engine::Surface::Planks);
    // On the stack's first crate, its shadow falls on the one below.
    Solid(hall, "Crate" + std::to_string(n), Primitive::Box, {-11, 2.25f, 8}, {1.5f, 1.5f, 1.5f},
          kWood, engine::Surface::Planks);
    n = 0;
    for (float x : {-15.0f, 0.0f, 15.0f})
        for (float z : {-15.0f, 15.0f})
            Prop(hall, "Pillar" + std::to_string(n++), Primitive::Cylinder, {x, 4, z},
                 {0.8f, 8, 0.8f}, kSteel);
    n = 0;
    for (float z : {-6.0f, 6.0f})
        Solid(hall, "Pipe" + std::to_string(n++), Primitive::Cylinder, {0, 6.5f, z},
              {58, 0.5f, 0.5f}, kRust);
    return hall;
}

// A quay: asphalt, water beyond its edge (kept off by a low wall), containers, a crane and
// bollards along the edge.
SceneObject& Port(engine::SceneBuild& build) {
    SceneObject& quay = build.Template("port");
    QuayShell(quay, -1.2f);
    const Color containerColors[] = {kRust, {0.15f, 0.35f, 0.6f, 1}, {0.2f, 0.5f, 0.3f, 1}};
    const Vector3 containers[] = {{-20, 1.3f, -10}, {-20, 3.9f, -10}, {-8, 1.3f, 5},
                                  {10, 1.3f, -12},  {22, 1.3f, 8},    {22, 3.9f, 8}};
    int n = 0;
    for (const Vector3& at : containers) {
        const std::string name = "Container" + std::to_string(n);
        const Color color = containerColors[n % 3];
        const bool stacked = at.y > 2; // its shadow falls on the one below
        if (stacked)
            Solid(quay, name, Primitive::Box, at, {6, 2.6f, 2.4f}, color);
        else
            Prop(quay, name, Primitive::Box, at, {6, 2.6f, 2.4f}, color);
        ++n;
    }
    Prop(quay, "CraneLegWest", Primitive::Box, {-4, 7, 18}, {1, 14, 1}, kYellow);
    Prop(quay, "CraneLegEast", Primitive::Box, {4, 7, 18}, {1, 14, 1}, kYellow);
    Solid(quay, "CraneBoom", Primitive::Box, {0, 14.5f, 22}, {10, 1, 16}, kYellow);
    n = 0;
    for (float x : {-30.0f, -18.0f, -6.0f, 6.0f, 18.0f, 30.0f})
        Prop(quay, "Bollard" + std::to_string(n++), Primitive::Cylinder, {x, 0.4f, 23.5f},
             {0.5f, 0.8f, 0.5f}, kSteel);
    return quay;
}

// Makes one scene object per place, named by prefix and index, and returns them in the order of
// the places. They are made with Object and not as children of a template, so their coordinates
// are world coordinates. The yaw is shared by the whole group.
Positions PositionsAt(engine::SceneBuild& build, const std::string& prefix,
                      const std::vector<Vector3>& places, float yaw) {
    Positions positions;
    int n = 0;
    for (const Vector3& at : places) {
        SceneObject& spot = build.Object(prefix + std::to_string(n++));
        spot.SetPosition(at);
        spot.SetRotation(engine::Quaternion::Euler(0, yaw, 0));
        positions.emplace_back(spot);
    }
    return positions;
}

// An enemy soldier with its floating bar; copies keep the game's hooks.
SceneObject& Enemy(engine::SceneBuild& build) {
    SceneObject& body = build.Template("DeadBody");
    FallenBody(body, kRust);

    SceneObject& enemy = build.Template("Enemy");
    SoldierBody(enemy, kRust);
    auto& damage = enemy.Add<kit::EnemyDamage>();
    KitHooks::Install(damage);
    damage.deadBody = body;
    auto& ai = enemy.Add<kit::EnemyAI>();
    ai.hitChance = 0.35f;
    ai.damage = 8;
    ai.fireInterval = 1.2f;
    SoldierSounds(enemy, body);
    SceneObject& bar = enemy.AddChild("HealthBar");
    bar.SetLocalPosition({0, 2.2f, 0});
    auto& fill = bar.Add<engine::ImageWidget>();
    fill.color = theme::kEnemy;
    fill.SetFillAmount(1);
    damage.EnemyHealthBar = fill;
    return enemy;
}

// What the rest of the scene needs from the player: the object for the manager and the map camera,
// the inventory for the manager and the crosshair.
struct PlayerParts {
    SceneObject* object;
    kit::WeaponInventory* inventory;
};

PlayerParts Player(engine::SceneBuild& build, SceneObject& hud) {
    SceneObject& object = build.Object("Player");
    object.Add<kit::PlayerInput>();
    auto& player = object.Add<kit::Player>();
    KitHooks::Install(player);
    PlayerSounds(player);
    object.Add<PlayerStarved>();
    auto& box = object.Add<engine::BoxCollider>();
    box.center = {0, 0.9f, 0};
    box.size = player.bodySize;

    HealthPanel(hud, player);
    auto& flash = hud.AddChild("HurtFlash").Add<engine::ImageWidget>();
    flash.rect = FillParent();
    flash.color = {0.8f, 0, 0, 0};
    player.hurtFlash = flash;
    auto& fade = hud.AddChild("ScreenFade").Add<engine::ImageWidget>();
    fade.rect = FillParent();
    fade.color = {0, 0, 0, 0};
    fade.drawOrder = 5;
    player.screenFade = fade;

    kit::WeaponInventory& inventory = PlayerHead(object);
    KitHooks::Install(inventory);
    WeaponPanel(hud, inventory);
    return {&object, &inventory};
}

// Shared by all four clips below, so the panel and the heading fade in step.
constexpr float kFadeSeconds = 0.5f;

// The result dialog fades in when it is shown and out when it is closed; hiding it gives its
// panel and heading back their full opacity for the next showing.
void FadeWithResult(SceneObject& dialog, engine::TextLabel& heading) {
    // Panel and heading have separate players with differently named clips. The names are plain
    // strings, so a renamed clip still compiles and must be matched by hand in whatever plays it.
    auto& panelAnim = dialog.Add<engine::AnimationPlayer>();
    panelAnim.clips = {engine::AnimationClip::Fade("fadeInAnim", 0, 1, kFadeSeconds),
                       engine::AnimationClip::Fade("fadeOutAnim", 1, 0, kFadeSeconds)};
    dialog.Add<FadingImgGP>();
    dialog.Add<ReverseFade>();
    auto& textAnim = heading.Object().Add<engine::AnimationPlayer>();
    textAnim.clips = {engine::AnimationClip::Fade("fadeInText", 0, 1, kFadeSeconds),
                      engine::AnimationClip::Fade("fadeOutText", 1, 0, kFadeSeconds)};
    heading.Object().Add<FadingTxtGP>();
}

} // namespace

void BuildGamePlayScene(engine::SceneBuild& build) {
    SceneObject& industrial = Industrial(build);
    SceneObject& port = Port(build);
    SceneObject& enemy = Enemy(build);

    // The HUD.
    SceneObject& hud = build.Object("HUD");
    engine::TextLabel& killed =
        Label(hud, "KilledText", "Killed : 0/0", CanvasAt(1120, 680, 300, 40));
    SceneObject& banner =
        Label(hud, "MissionComplete", "Mission complete", CanvasAt(640, 500, 700, 80), 56).Object();
    banner.SetActive(false);
    const PlayerParts player = Player(build, hud);
    SceneObject& map = MapWidget(hud, MapCamera(build, *player.object));
    CrosshairWidget(hud, *player.inventory);

    auto& manager = build.Object("GamePlayManager").Add<GamePlayManager>();
    manager.enemyTemplate = enemy;
    manager.player = *player.object;
    manager.weaponInventory = *player.inventory;
    manager.killedText = killed;
    manager.missionCompleteText = banner;
    manager.environments = {industrial, port};
    std::vector<Vector3> hallEnemies, quayEnemies;
    for (int i = 0; i < 12; ++i) {
        const float x = -24.0f + 4.0f * static_cast<float>(i);
        hallEnemies.push_back({x, 0, 22.0f - 3.0f * static_cast<float>(i % 3)});
        quayEnemies.push_back({x * 1.1f, 0, 15.0f - 4.0f * static_cast<float>(i % 4)});
    }
    manager.industEnemyPositions = PositionsAt(build, "IndustrialEnemyPosition", hallEnemies, 180);
    manager.industPlayerPositions = PositionsAt(build, "IndustrialPlayerPosition",
                                                {{-20, 0, -24}, {0, 0, -24}, {20, 0, -24}}, 0);
    manager.portEnemyPositions = PositionsAt(build, "PortEnemyPosition", quayEnemies, 180);
    manager.portPlayerPositions =
        PositionsAt(build, "PortPlayerPosition", {{-25, 0, -20}, {0, 0, -20}, {25, 0, -20}}, 0);

    // The dialogs on the gameplay scene's controller.
    auto& views = build.Object("UIViewController").Add<UIViewController>();

    // The dialogs' children are placed in their panel (640 x 460 in the middle of the screen).
    SceneObject& gameOverObject = Dialog(build, "GameOver");
    auto& gameOver = gameOverObject.Add<GameOver>();
    gameOver.gameResultText =
        Label(gameOverObject, "ResultText", "", InParent(0.5f, 0.87f, 560, 60), theme::kTitleSize);
    FadeWithResult(gameOverObject, *gameOver.gameResultText);
    // The medium rectangle joins the result a few seconds in, and leaves with the scene.
    gameOverObject.Add<ShowBigBannerStartUp>();
    const struct {
        const char* name;
        engine::Ref<engine::TextLabel> GameOver::*field;
        float y;
    } lines[] = {{"Cash", &GameOver::cashText, 0.7f},
                 {"Bonus", &GameOver::bonusText, 0.6f},
                 {"Total", &GameOver::totalText, 0.5f}};
    for (const auto& line : lines) {
        const std::string name = line.name;
        Label(gameOverObject, name + "Caption", name, InParent(0.35f, line.y, 180, 40));
        gameOver.*line.field =
            Label(gameOverObject, name + "Text", "", InParent(0.65f, line.y, 180, 40));
    }
    Button(gameOverObject, "Home", InParent(0.2f, 0.2f, 180, kMinButtonSide), gameOver, "HomeBtn",
           "Home");
    Button(gameOverObject, "Restart", InParent(0.5f, 0.2f, 180, kMinButtonSide), gameOver,
           "RestartBtn", "Restart");
    gameOver.nextBtn = Button(gameOverObject, "Next", InParent(0.8f, 0.2f, 180, kMinButtonSide),
                              gameOver, "NextBtn", "Next")
                           .Object();
    gameOver.map = map;

    // Level analytics: the mission's start with the scene, its outcome when the result shows.
    IAnalytics& levels = AddLevelAnalytics(build);
    levels.Object().Add<LevelEventRelay>().analytics = levels;
    auto& outcome = gameOverObject.Add<LevelEventRelay>();
    outcome.moment = LevelEventRelay::Moment::MissionResult;
    outcome.analytics = levels;

    SceneObject& pauseObject = StackedDialog(build, "Pause");
    auto& pause = pauseObject.Add<GamePause>();
    pause.map = map;
    pauseObject.Add<ShowBigBanner>();
    Label(pauseObject, "PauseTitle", "Paused", InParent(0.5f, 0.9f, 400, 60), theme::kTitleSize);
    Button(pauseObject, "Home", StackedRow(0), pause, "HomeBtn", "Home");
    Button(pauseObject, "Restart", StackedRow(1), pause, "RestartBtn", "Restart");
    Button(pauseObject, "Resume", StackedRow(2), pause, "ResumeBtn", "Resume");

    SceneObject& reviveObject = Dialog(build, "Revive");
    auto& revive = reviveObject.Add<Revive>();
    Label(reviveObject, "ReviveTitle", "Watch a video to play on?", InParent(0.5f, 0.85f, 600, 60),
          36);
    engine::TextLabel& error = Label(reviveObject, "ErrorMsg", "", InParent(0.5f, 0.68f, 600, 40));
    error.Object().SetActive(false);
    revive.errorMsg = error;
    revive.gamePlayManager = manager;
    Button(reviveObject, "Yes", InParent(0.3f, 0.3f, 200, kMinButtonSide), revive, "ReviveYes",
           "Yes");
    Button(reviveObject, "No", InParent(0.7f, 0.3f, 200, kMinButtonSide), revive, "ReviveNo", "No");

    views.gameOver = gameOver;
    views.pausePanel = pause;
    views.revivePanel = revive;

    LoadingView(build, 30);
}

} // namespace content
