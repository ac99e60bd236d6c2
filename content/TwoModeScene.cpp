// Built from primitives with a box collider on every solid part. Every level object starts hidden:
// the mission controller shows the one played, so the enemies of the other nineteen never wake.
// `Player` and `Player2` of the controller are the same kit player: the set-up, the death, the
// time-up and both second chances then all act on the one body the player plays.
#include "content/TwoModeScene.h"

#include "ads/ShowInterOnEnable.h"
#include "content/CanvasLayout.h"
#include "content/MissionHud.h"
#include "content/MissionSounds.h"
#include "content/PlayerHead.h"
#include "content/SceneParts.h"
#include "mission/BodyRemove.h"
#include "mission/EdgeClimbTriggerActivate.h"
#include "mission/EnableAfterTime.h"
#include "mission/Floater.h"
#include "mission/GameManager.h"
#include "mission/PlayerDie.h"
#include "mission/RandomActivation.h"
#include "mission/RandomActivationRectangle.h"
#include "mission/RotateMe.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/ButtonWidget.h"
#include "platform/engine/ImageWidget.h"
#include "platform/engine/Log.h"
#include "platform/engine/RigidBody.h"
#include "platform/engine/Shape.h"
#include "platform/engine/TextLabel.h"
#include "platform/kit/EnemyAI.h"
#include "platform/kit/EnemyDamage.h"
#include "platform/kit/Player.h"
#include "platform/kit/PlayerInput.h"
#include "platform/kit/StandardArsenal.h"
#include "platform/kit/WeaponInventory.h"
#include "screens/TwoModeRewardedVideo.h"

#include <string>
#include <vector>

namespace content {

namespace {

using engine::Color;
using engine::Primitive;
using engine::SceneObject;
using engine::Vector3;
using Objects = std::vector<engine::Ref<SceneObject>>;

constexpr int kMissionsPerMode = 10;
constexpr int kShopWeapons = kit::StandardArsenal::kSlotCount - 1; // slot 0 is the knife

constexpr Color kOlive{0.35f, 0.4f, 0.2f, 1};

constexpr float kWaterLevel = -1.2f; // the quay's water surface

constexpr float kHealthTextWidth = 260;

// Mission n of either mode holds as many enemies as the mission table counts for it.
int EnemiesInMission(int mission) {
    return 2 + 2 * mission;
}

// ---- the kit's player

// A lethal hit takes the road of the kit's hunger death, so the mission controller's revive
// offer opens whatever killed the player; with nobody answering "Die" the kit's own death runs.
void RelayLethalHit(kit::Player& player) {
    if (player.hitPoints >= 1) return;
    if (!player.Object().Send("Die")) player.DeathRoutine();
}

// The pause key works the scene's own pause panel, as the on-screen button does.
void PauseInput(kit::Player& player) {
    GameManager* gm = player.Host().FindFirst<GameManager>();
    if (!gm) {
        engine::LogWarning("pause input: no GameManager in the scene");
        return;
    }
    const SceneObject* panel = gm->PausePanel.Get();
    if (panel && panel->ActiveSelf()) {
        gm->ResumeBtn();
    } else {
        gm->PauseBtn();
    }
}

SceneObject& KitPlayer(engine::SceneBuild& build, SceneObject& hud, GameManager& gm,
                       SceneObject& managerObject) {
    SceneObject& object = build.Object("Player");
    object.SetPosition({0, 0, -24});
    object.Add<kit::PlayerInput>();
    auto& player = object.Add<kit::Player>();
    player.damageHook = &RelayLethalHit;
    player.pauseHook = &PauseInput;
    PlayerSounds(player);
    auto& box = object.Add<engine::BoxCollider>();
    box.center = {0, 0.9f, 0};
    box.size = player.bodySize;
    object.Add<PlayerDie>().gm = managerObject;

    // Under the health text at the upper left, clear of the thumb on the move stick.
    SceneObject& bar = hud.AddChild("HealthBar");
    player.healthBar = Image(bar,
                             CanvasAt(HudPlaces::kMargin + kHealthTextWidth / 2,
                                      HudPlaces::kHealthY - 20, kHealthTextWidth, 22),
                             theme::kGauge);
    SceneObject& flash = hud.AddChild("HurtFlash");
    player.hurtFlash = Image(flash, FillParent(), {0.8f, 0, 0, 0});
    SceneObject& fade = hud.AddChild("ScreenFade");
    player.screenFade = Image(fade, FillParent(), {0, 0, 0, 0}, 5);

    kit::WeaponInventory& inventory = PlayerHead(object);

    gm.fp = player;
    gm.Player = object;
    gm.Player2 = object;
    gm.WeaponsHolder = inventory.Object();
    return object;
}

// ---- enemies

SceneObject& DeadBody(engine::SceneBuild& build) {
    SceneObject& body = build.Template("DeadBody");
    FallenBody(body, kOlive);
    body.Add<BodyRemove>();
    return body;
}

// A soldier whose death counts one kill for the mission.
void Enemy(SceneObject& level, int n, Vector3 at, GameManager& gm, SceneObject& body) {
    SceneObject& enemy = level.AddChild("Enemy" + std::to_string(n));
    enemy.SetLocalPosition(at);
    enemy.SetLocalRotation(engine::Quaternion::Euler(0, 180, 0)); // facing the spawn side
    SoldierBody(enemy, kOlive);
    auto& damage = enemy.Add<kit::EnemyDamage>();
    damage.deadBody = body;
    damage.onDeath.Bind(gm, "SetEnemyCount");
    auto& ai = enemy.Add<kit::EnemyAI>();
    ai.hitChance = 0.3f;
    ai.damage = 8;
    ai.fireInterval = 1.2f;
    SoldierSounds(enemy, body);
}

// Ten hidden level objects, mission n's with its enemies in rows at the far side and a marker
// revealed three seconds after the level is shown.
Objects Levels(SceneObject& area, GameManager& gm, SceneObject& body, float firstRowZ) {
    Objects levels;
    for (int mission = 1; mission <= kMissionsPerMode; ++mission) {
        SceneObject& level = area.AddChild("Level" + std::to_string(mission));
        level.SetActive(false);
        for (int i = 0; i < EnemiesInMission(mission); ++i) {
            const float x = -24.0f + 6.0f * static_cast<float>(i % 9);
            const float z = firstRowZ + 4.0f * static_cast<float>(i / 9);
            Enemy(level, i, {x, 0, z}, gm, body);
        }
        SceneObject& marker = level.AddChild("Marker");
        marker.SetActive(false);
        marker.SetLocalPosition({0, 3, firstRowZ});
        marker.Add<engine::Shape>(Primitive::Cylinder, Vector3{0.4f, 6, 0.4f}, kYellow);
        level.Add<EnableAfterTime>().obj = marker;
        levels.emplace_back(level);
    }
    return levels;
}

Objects SpawnPoints(SceneObject& area, const std::string& prefix) {
    Objects points;
    int n = 0;
    for (float x : {-20.0f, 0.0f, 20.0f}) {
        SceneObject& point = area.AddChild(prefix + std::to_string(n++));
        point.SetLocalPosition({x, 0, -20});
        points.emplace_back(point);
    }
    return points;
}

// A pickup spinning a quarter turn a second.
void Pickup(SceneObject& area, Vector3 at) {
    SceneObject& pickup = area.AddChild("Pickup");
    pickup.SetLocalPosition(at);
    pickup.Add<engine::Shape>(Primitive::Box, Vector3{0.5f, 0.5f, 0.5f}, kYellow);
    pickup.Add<RotateMe>().speedY = 90;
}

// Frames of a board that take turns being lit.
template <class Rotation>
void Board(SceneObject& area, std::string name, Vector3 at, Vector3 size) {
    SceneObject& board = area.AddChild(std::move(name));
    board.SetLocalPosition(at);
    board.Add<Rotation>();
    const Color faces[] = {{0.8f, 0.2f, 0.2f, 1}, {0.2f, 0.6f, 0.8f, 1}, {0.9f, 0.8f, 0.3f, 1}};
    int n = 0;
    for (const Color& face : faces) {
        SceneObject& frame = board.AddChild("Frame" + std::to_string(n++));
        frame.SetActive(false);
        frame.Add<engine::Shape>(Primitive::Quad, size, face);
    }
}

// Mode 1: a factory hall with crates, pillars and a stack of crates climbed from its edge.
SceneObject& Hall(engine::SceneBuild& build, GameManager& gm, SceneObject& body) {
    SceneObject& hall = build.Object("Mode1");
    HallShell(hall);
    const Vector3 crates[] = {{-9, 0.75f, 8}, {6, 0.75f, -9}, {-18, 0.75f, -16}, {20, 0.75f, -4}};
    int n = 0;
    for (const Vector3& at : crates)
        Prop(hall, "Crate" + std::to_string(n++), Primitive::Box, at, {1.5f, 1.5f, 1.5f}, kWood,
             engine::Surface::Planks);
    n = 0;
    for (float x : {-15.0f, 15.0f})
        for (float z : {-15.0f, 15.0f})
            Prop(hall, "Pillar" + std::to_string(n++), Primitive::Cylinder, {x, 4, z},
                 {0.8f, 8, 0.8f}, kSteel);

    // Stepping to the foot of the stack arms the ledge at its top.
    Prop(hall, "ClimbStack", Primitive::Box, {-26, 1.5f, -4}, {3, 3, 3}, kWood,
         engine::Surface::Planks);
    SceneObject& ledge = hall.AddChild("ClimbEdge");
    ledge.SetLocalPosition({-26, 3.1f, -4});
    auto& edge = ledge.Add<engine::BoxCollider>();
    edge.size = {3, 0.2f, 3};
    edge.SetEnabled(false);
    SceneObject& foot = hall.AddChild("ClimbTrigger");
    foot.SetLocalPosition({-23.5f, 1, -4});
    auto& area = foot.Add<engine::BoxCollider>();
    area.size = {1.5f, 2, 3};
    area.isTrigger = true;
    foot.Add<EdgeClimbTriggerActivate>().triggerToActivate = edge;

    Pickup(hall, {-6, 0.8f, -18});
    Board<RandomActivationRectangle>(hall, "NoticeBoard", {0, 4, 29.6f}, {6, 3, 1});

    gm.Mode1PlayerPoints = SpawnPoints(hall, "Mode1PlayerPoint");
    gm.Levels = Levels(hall, gm, body, 5);
    gm.mode1 = hall;
    return hall;
}

// Mode 2: a quay with containers, a crane, a billboard and crates afloat in the water beyond
// the low wall.
SceneObject& Quay(engine::SceneBuild& build, GameManager& gm, SceneObject& body) {
    SceneObject& quay = build.Object("Mode2");
    quay.SetActive(false);
    QuayShell(quay, kWaterLevel);
    const Vector3 containers[] = {{-20, 1.3f, -10}, {-8, 1.3f, 5}, {10, 1.3f, -12}, {22, 1.3f, 8}};
    int n = 0;
    for (const Vector3& at : containers)
        Prop(quay, "Container" + std::to_string(n++), Primitive::Box, at, {6, 2.6f, 2.4f},
             {0.15f, 0.35f, 0.6f, 1});
    Prop(quay, "CraneLegWest", Primitive::Box, {-4, 7, 18}, {1, 14, 1}, kYellow);
    Prop(quay, "CraneLegEast", Primitive::Box, {4, 7, 18}, {1, 14, 1}, kYellow);

    n = 0;
    for (float x : {-20.0f, -8.0f, 5.0f, 18.0f}) {
        SceneObject& crate = quay.AddChild("FloatingCrate" + std::to_string(n));
        crate.SetLocalPosition({x, kWaterLevel, 34.0f + 4.0f * static_cast<float>(n % 2)});
        crate.Add<engine::Shape>(Primitive::Box, Vector3{1.2f, 1.2f, 1.2f}, kWood,
                                 engine::Surface::Planks);
        crate.Add<engine::BoxCollider>().size = {1.2f, 1.2f, 1.2f};
        auto& rigid = crate.Add<engine::RigidBody>();
        rigid.mass = 1; // the lift is a plain force: a heavier crate would sink
        rigid.drag = 0.5f;
        auto& floater = crate.Add<Floater>();
        floater.waterLevel = kWaterLevel;
        floater.floatHeight = 1;
        floater.buoyancyCentreOffset = {0, -0.3f, 0};
        floater.bounceDamp = 0.05f;
        ++n;
    }

    Pickup(quay, {6, 0.8f, -16});
    Board<RandomActivation>(quay, "Billboard", {-20, 5, 24.5f}, {8, 4, 1});

    gm.Mode2PlayerPoints = SpawnPoints(quay, "Mode2PlayerPoint");
    gm.Levels2 = Levels(quay, gm, body, 12);
    gm.mode2 = quay;
    return quay;
}

// ---- HUD and panels

void Hud(engine::SceneBuild& build, SceneObject& hud, GameManager& gm) {
    gm.playerhealthtext = Label(hud, "HealthText", "Health :100",
                                CanvasAt(HudPlaces::kMargin + kHealthTextWidth / 2,
                                         HudPlaces::kHealthY + 16, kHealthTextWidth, 32));
    gm.TimeText = Label(hud, "TimeText", "00:00", CanvasAt(640, 680, 200, 44), theme::kHeadingSize);
    // Left of the pause button in the top right corner, the map under both.
    Label(hud, "AliveCaption", "Alive", CanvasAt(960, 680, 120, 32));
    gm.AliveText = Label(hud, "AliveText", "0", CanvasAt(1060, 680, 80, 32));
    Label(hud, "KilledCaption", "Killed", CanvasAt(960, 640, 120, 32));
    gm.KilledText = Label(hud, "KilledText", "0", CanvasAt(1060, 640, 80, 32));

    SceneObject& pain = hud.AddChild("painfade");
    Image(pain, FillParent(), {0.6f, 0, 0, 0}, 4);
    gm.painfade = pain;

    SceneObject& controls = build.Object("UI");
    // Each pad stands where the window's touch controls take a finger: the stick on the left
    // half, the look area on the right, the fire and jump buttons at the lower right.
    struct Pad {
        const char* name;
        const char* icon;
        float x, y, size;
    };
    const Pad pads[] = {{"MovePad", "stick", 160, 160, 220},
                        {"LookPad", "look", 880, 330, 200},
                        {"FireButton", "fire", 1130, 150, 150},
                        {"JumpButton", "jump", 960, 110, 110}};
    for (const Pad& pad : pads)
        Image(controls.AddChild(pad.name), CanvasAt(pad.x, pad.y, pad.size, pad.size),
              {1, 1, 1, 0.9f})
            .sprite = pad.icon;
    constexpr float kCorner = HudPlaces::kMargin + kMinButtonSide / 2;
    Button(
        controls, "Pause",
        CanvasAt(kCanvasWidth - kCorner, kCanvasHeight - kCorner, kMinButtonSide, kMinButtonSide),
        gm, "PauseBtn", "II");
    gm.UI = controls;
}

void Panels(engine::SceneBuild& build, GameManager& gm, TwoModeRewardedVideo& video) {
    SceneObject& pause = StackedDialog(build, "PausePanel");
    // As in the missions of the menus: pausing asks for the secondary network's interstitial.
    pause.Add<ShowInterOnEnable>().AdNetwork = ShowInterOnEnable::Networks::Secondary;
    Label(pause, "PauseTitle", "Paused", InParent(0.5f, 0.9f, 400, 60), theme::kTitleSize);
    Button(pause, "Resume", StackedRow(0), gm, "ResumeBtn", "Resume");
    Button(pause, "Restart", StackedRow(1), gm, "RestartBtn", "Restart");
    Button(pause, "Home", StackedRow(2), gm, "HomeBtn", "Home");
    gm.PausePanel = pause;

    SceneObject& revive = Dialog(build, "RevivePanel");
    gm.RHText = Label(revive, "Heading", "", InParent(0.5f, 0.85f, 600, 60), theme::kTitleSize);
    gm.RDText = Label(revive, "Description", "", InParent(0.5f, 0.68f, 600, 40));
    engine::ButtonWidget& yes =
        Button(revive, "Yes", InParent(0.3f, 0.3f, 200, kMinButtonSide), gm, "ReviveYes", "Yes");
    yes.Bind(video, "ShowVideo"); // after the panel has closed
    Button(revive, "No", InParent(0.7f, 0.3f, 200, kMinButtonSide), gm, "ReviveNo", "No");
    gm.revivePanel = revive;

    // Outside the revive panel: it shows after the panel has closed.
    SceneObject& error = build.Object("NetworkError");
    error.SetActive(false);
    auto& message = error.Add<engine::TextLabel>();
    message.rect = CanvasAt(640, 200, 600, 40);
    message.fontSize = theme::kBodySize;
    message.drawOrder = 25;
    gm.errorMsg = message;

    SceneObject& loading = build.Object("Loading");
    loading.SetActive(false);
    Image(loading, FillParent(), {0, 0, 0, 1}, 30);
    Label(loading, "LoadingText", "Loading...", CanvasAt(640, 360, 400, 60), theme::kHeadingSize);
    gm.Loading = loading;
}

} // namespace

void BuildTwoModeScene(engine::SceneBuild& build) {
    SceneObject& managerObject = build.Object("GameManager");
    GameManager& gm = managerObject.Add<GameManager>();
    gm.restartScene = kTwoModeScene; // Restart replays this mission, not the menus' gameplay
    auto& video = managerObject.Add<TwoModeRewardedVideo>();
    video.gm = gm;
    SceneObject& body = DeadBody(build);

    Hall(build, gm, body);
    Quay(build, gm, body);

    SceneObject& hud = build.Object("HUD");
    Hud(build, hud, gm);
    SceneObject& player = KitPlayer(build, hud, gm, managerObject);
    Panels(build, gm, video);

    gm.Map = MapWidget(hud, MapCamera(build, player), HudPlaces::kMapTopUnderButton);
    auto& inventory = *gm.WeaponsHolder->Get<kit::WeaponInventory>();
    gm.Crosshair = CrosshairWidget(hud, inventory);
    WeaponPanel(hud, inventory);
}

bool StartTwoMode(engine::Engine& engine, int mode, int mission, int weapon) {
    std::string fault;
    if (mode != 1 && mode != 2) {
        fault = "mode " + std::to_string(mode) + " is neither 1 nor 2";
    } else if (mission < 1 || mission > kMissionsPerMode) {
        fault = "mission " + std::to_string(mission) + " is not one of 1 to 10";
    } else if (weapon < 0 || weapon >= kShopWeapons) {
        fault = "weapon " + std::to_string(weapon) + " is not one of 0 to 3";
    }
    if (!fault.empty()) {
        engine::LogError("two-mode start: " + fault + ": nothing is stored or loaded");
        return false;
    }
    engine.Store().SetInt("Mode", mode);
    engine.Store().SetInt(mode == 1 ? "Level" : "Level2", mission);
    engine.Store().SetInt("Weapon", weapon);
    return engine.LoadScene(kTwoModeScene);
}

} // namespace content
