#include "content/SceneParts.h"

#include "content/Theme.h"
#include "content/UiStyle.h"

#include "platform/engine/Atmosphere.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/ImageWidget.h"
#include "platform/engine/RigidBody.h"
#include "platform/kit/SoldierPose.h"
#include "platform/loading/LoadingScreen.h"

namespace content {

using engine::Primitive;
using engine::SceneObject;

SceneObject& Solid(SceneObject& parent, std::string name, Primitive primitive, engine::Vector3 at,
                   engine::Vector3 size, engine::Color color, engine::Surface surface) {
    SceneObject& part = parent.AddChild(std::move(name));
    part.SetLocalPosition(at);
    part.Add<engine::Shape>(primitive, size, color, surface);
    part.Add<engine::BoxCollider>().size = size;
    return part;
}

namespace {

using engine::Surface;

// A soft dark patch on the ground, `across` metres wide and `deep` long, `at` in its holder's
// space: the one shadow the sun casts here, straight down. It fades out round from its middle,
// so a flat box (a dozen triangles) draws it as well as a disc would.
void BlobShadow(SceneObject& on, engine::Vector3 at, float across, float deep) {
    SceneObject& shadow = on.AddChild("Shadow");
    shadow.SetLocalPosition(at);
    shadow.Add<engine::Shape>(Primitive::Box, engine::Vector3{across, 0.01f, deep},
                              engine::Color{0, 0, 0, 0.6f}, Surface::Shadow);
}

// Scales the three colour channels and keeps alpha, so a darkened part stays as opaque as before:
// 0.6 turns (0.35, 0.4, 0.2) into (0.21, 0.24, 0.12). Nothing is clamped, so a factor above 1 can
// push a channel past 1.
engine::Color Shaded(engine::Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

constexpr engine::Color kSkin{0.78f, 0.6f, 0.46f, 1};
constexpr engine::Color kGunBlack{0.08f, 0.08f, 0.09f, 1};

// A drawn part without a collider: the soldier's one box stands for his whole body.
SceneObject& Part(SceneObject& parent, std::string name, engine::Vector3 at, engine::Vector3 size,
                  engine::Color color) {
    SceneObject& part = parent.AddChild(std::move(name));
    part.SetLocalPosition(at);
    part.Add<engine::Shape>(Primitive::Box, size, color);
    return part;
}

// A joint: an empty object the pose turns, its limb hanging below it.
SceneObject& Joint(SceneObject& parent, std::string name, engine::Vector3 at) {
    SceneObject& joint = parent.AddChild(std::move(name));
    joint.SetLocalPosition(at);
    return joint;
}

// Four walls around a floor of 2 halfX by 2 halfZ metres.
void Walls(SceneObject& parent, float halfX, float halfZ, float height) {
    const auto wall = [&](std::string name, engine::Vector3 at, engine::Vector3 size) {
        Solid(parent, std::move(name), Primitive::Box, at, size, kConcrete, Surface::Concrete);
    };
    wall("WallNorth", {0, height / 2, halfZ}, {2 * halfX, height, 0.5f});
    wall("WallSouth", {0, height / 2, -halfZ}, {2 * halfX, height, 0.5f});
    wall("WallEast", {halfX, height / 2, 0}, {0.5f, height, 2 * halfZ});
    wall("WallWest", {-halfX, height / 2, 0}, {0.5f, height, 2 * halfZ});
}

} // namespace

SceneObject& Prop(SceneObject& parent, std::string name, Primitive primitive, engine::Vector3 at,
                  engine::Vector3 size, engine::Color color, engine::Surface surface) {
    SceneObject& prop = Solid(parent, std::move(name), primitive, at, size, color, surface);
    // Wider than its foot, so it shows round the sides.
    BlobShadow(prop, {0, 0.02f - at.y, 0}, size.x * 1.5f + 0.3f, size.z * 1.5f + 0.3f);
    return prop;
}

void HallShell(SceneObject& hall) {
    Solid(hall, "Floor", Primitive::Box, {0, -0.5f, 0}, {60, 1, 60}, kConcrete, Surface::Tiles);
    Walls(hall, 30, 30, 8);
    engine::Lighting& light = hall.Add<engine::Atmosphere>().lighting;
    light.towardLight = {0.25f, 1.0f, -0.3f};
    light.sun = {1.0f, 0.95f, 0.85f, 1};
    light.ambient = 0.45f;
    light.sky = {0.5f, 0.52f, 0.55f, 1};
    light.fogStart = 25;
    light.fogEnd = 110;
}

void QuayShell(SceneObject& quay, float waterLevel) {
    Solid(quay, "Quay", Primitive::Box, {0, -0.5f, 0}, {70, 1, 50}, kAsphalt, Surface::Concrete);
    // Lying flat beyond the far edge, as far out as the eye follows it.
    SceneObject& water = quay.AddChild("Water");
    water.SetLocalPosition({0, waterLevel, 45});
    water.SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    water.Add<engine::Shape>(Primitive::Quad, engine::Vector3{70, 40, 1}, kWater, Surface::Water);
    Walls(quay, 35, 25, 1.0f);
    engine::Lighting& light = quay.Add<engine::Atmosphere>().lighting;
    light.towardLight = {-0.45f, 0.8f, -0.5f};
    light.sun = {1.0f, 0.9f, 0.72f, 1};
    light.ambient = 0.3f;
    light.sky = {0.52f, 0.7f, 0.88f, 1};
    light.fogStart = 60;
    light.fogEnd = 240;
}

void SoldierBody(SceneObject& enemy, engine::Color color) {
    constexpr engine::Vector3 kSize{0.6f, 1.8f, 0.6f};
    constexpr engine::Vector3 kCentre{0, 0.9f, 0};
    auto& box = enemy.Add<engine::BoxCollider>();
    box.center = kCentre;
    box.size = kSize;

    const engine::Color trousers = Shaded(color, 0.6f);
    auto& pose = enemy.Add<kit::SoldierPose>();
    SceneObject& torso = Joint(enemy, "Torso", {0, 0.92f, 0});
    Part(torso, "Chest", {0, 0.3f, 0}, {0.44f, 0.6f, 0.26f}, color);
    Part(torso, "Head", {0, 0.74f, 0}, {0.24f, 0.26f, 0.25f}, kSkin);
    SceneObject& leftArm = Joint(torso, "LeftArm", {-0.29f, 0.56f, 0});
    Part(leftArm, "LeftSleeve", {0, -0.26f, 0}, {0.12f, 0.55f, 0.13f}, color);
    SceneObject& rightArm = Joint(torso, "RightArm", {0.29f, 0.56f, 0});
    Part(rightArm, "RightSleeve", {0, -0.26f, 0}, {0.12f, 0.55f, 0.13f}, color);
    // The rifle along the right arm, so it points where he aims.
    SceneObject& rifle =
        Part(rightArm, "Rifle", {-0.1f, -0.62f, 0.06f}, {0.07f, 0.62f, 0.1f}, kGunBlack);
    SceneObject& leftLeg = Joint(enemy, "LeftLeg", {-0.12f, 0.92f, 0});
    Part(leftLeg, "LeftTrouser", {0, -0.46f, 0}, {0.17f, 0.9f, 0.19f}, trousers);
    SceneObject& rightLeg = Joint(enemy, "RightLeg", {0.12f, 0.92f, 0});
    Part(rightLeg, "RightTrouser", {0, -0.46f, 0}, {0.17f, 0.9f, 0.19f}, trousers);
    BlobShadow(enemy, {0, 0.02f, 0}, 1.1f, 1.1f);
    pose.torso = torso;
    pose.leftArm = leftArm;
    pose.rightArm = rightArm;
    pose.leftLeg = leftLeg;
    pose.rightLeg = rightLeg;
    pose.weapon = rifle;
}

// Unlike the standing body, the parts are laid around the object's origin and not above it: the
// chest spans -0.14 to 0.10 in height, within the box's 0.15 either way. Length now runs along z,
// with the head at the positive end.
void FallenBody(SceneObject& body, engine::Color color) {
    constexpr engine::Vector3 kSize{0.6f, 0.3f, 1.8f};
    body.Add<engine::BoxCollider>().size = kSize;
    body.Add<engine::RigidBody>().mass = 80;
    // Lying on his back, head ahead, darker than the living.
    const engine::Color dim = Shaded(color, 0.5f);
    const engine::Color legs = Shaded(color, 0.32f);
    Part(body, "Chest", {0, -0.02f, 0.22f}, {0.44f, 0.24f, 0.6f}, dim);
    Part(body, "Head", {0, -0.02f, 0.68f}, {0.24f, 0.24f, 0.25f}, Shaded(kSkin, 0.55f));
    // The sleeves reach beyond the box's half width of 0.3, this one to -0.40, so that much of the
    // arms is drawn without colliding.
    Part(body, "LeftSleeve", {-0.34f, -0.06f, 0.3f}, {0.12f, 0.13f, 0.55f}, dim);
    Part(body, "RightSleeve", {0.38f, -0.06f, 0.1f}, {0.12f, 0.13f, 0.55f}, dim);
    Part(body, "LeftTrouser", {-0.12f, -0.05f, -0.5f}, {0.17f, 0.19f, 0.9f}, legs);
    Part(body, "RightTrouser", {0.14f, -0.05f, -0.48f}, {0.17f, 0.19f, 0.9f}, legs);
}

loading::LoadingScreen& LoadingView(engine::SceneBuild& build, int drawOrder) {
    SceneObject& loader = build.Object("LoadingScreen");
    auto& loadingScreen = loader.Add<loading::LoadingScreen>();
    loadingScreen.minimumSeconds = kLoadingSeconds;
    // Its own root, so its draw order ranks it among the screens and dialogs it covers.
    SceneObject& screen = build.Object("LoadingView");
    screen.SetActive(false);
    Image(screen, FillParent(), {0.03f, 0.04f, 0.06f, 1}, drawOrder);
    Label(screen, "LoadingText", "Loading...", CanvasAt(640, 400, 400, 50), 36);
    SceneObject& track = screen.AddChild("LoadingTrack");
    Image(track, CanvasAt(640, 320, 600, 24), {0.15f, 0.16f, 0.2f, 1}, 1);
    auto& bar = Image(track.AddChild("LoadingBar"), FillParent(), {0.95f, 0.65f, 0.15f, 1});
    bar.SetFillAmount(0);
    loadingScreen.view = &screen;
    loadingScreen.progressBar = bar;
    return loadingScreen;
}

loading::LoadingScreen& BlackLoadingView(engine::SceneBuild& build, int drawOrder) {
    SceneObject& loader = build.Object("LoadingScreen");
    auto& loadingScreen = loader.Add<loading::LoadingScreen>();
    SceneObject& screen = build.Object("LoadingView");
    screen.SetActive(false);
    Image(screen, FillParent(), {0, 0, 0, 1}, drawOrder);
    loadingScreen.view = &screen;
    return loadingScreen;
}

} // namespace content
