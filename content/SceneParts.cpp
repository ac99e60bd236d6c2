/*
 * Assembles scene objects from shapes, colliders and widgets, and hands most of them back by
 * reference so that the caller can place, bind or adjust them further. World pieces come from
 * Solid, or from drawn parts gathered under a single collider as the soldiers are. Interface
 * pieces build on Label, which both Button and LoadingView use for their text. Loading views and
 * dialogs start hidden and wait to be activated.
 */
#include "content/SceneParts.h"

#include "content/Theme.h"

#include "platform/engine/BoxCollider.h"
#include "platform/engine/ImageWidget.h"
#include "platform/engine/RigidBody.h"
#include "platform/kit/SoldierPose.h"
#include "platform/loading/LoadingScreen.h"

namespace content {

using engine::Primitive;
using engine::SceneObject;

// The collider is a box of the same size whatever the primitive, so a cylinder collides with the
// corners of its bounding box too.
SceneObject& Solid(SceneObject& parent, std::string name, Primitive primitive, engine::Vector3 at,
                   engine::Vector3 size, engine::Color color) {
    SceneObject& part = parent.AddChild(std::move(name));
    part.SetLocalPosition(at);
    part.Add<engine::Shape>(primitive, size, color);
    part.Add<engine::BoxCollider>().size = size;
    return part;
}

namespace {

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

// A soft round shadow on the ground under a soldier.
void BlobShadow(SceneObject& on, float across) {
    SceneObject& shadow = on.AddChild("Shadow");
    // The disc is 0.01 thick and centred at 0.02, so it spans 0.015 to 0.025 and does not coincide
    // with a floor at the soldier's feet.
    shadow.SetLocalPosition({0, 0.02f, 0});
    shadow.Add<engine::Shape>(Primitive::Cylinder, engine::Vector3{across, 0.01f, across},
                              engine::Color{0, 0, 0, 0.35f});
}

} // namespace

// Each limb is drawn below its joint, so turning the joint swings it from the shoulder or hip
// instead of about its middle. The heights add up through the parents: the head's top is at 0.92 +
// 0.74 + 0.13 = 1.79, just inside the 1.8 box. Change a joint's height and the parts under it move
// along, but the collider does not.
void SoldierBody(SceneObject& enemy, engine::Color color) {
    constexpr engine::Vector3 kSize{0.6f, 1.8f, 0.6f};
    // Half the height, so the box runs from 0 to 1.8 and the object's position is at the feet.
    constexpr engine::Vector3 kCentre{0, 0.9f, 0};
    auto& box = enemy.Add<engine::BoxCollider>();
    box.center = kCentre;
    box.size = kSize;

    const engine::Color trousers = Shaded(color, 0.6f);
    auto& pose = enemy.Add<kit::SoldierPose>();
    SceneObject& torso = Joint(enemy, "Torso", {0, 0.92f, 0});
    Part(torso, "Chest", {0, 0.3f, 0}, {0.44f, 0.6f, 0.26f}, color);
    Part(torso, "Head", {0, 0.74f, 0}, {0.24f, 0.26f, 0.25f}, kSkin);
    // Placed in the torso's space: the shoulder is 0.92 + 0.56 = 1.48 above the ground, and both
    // arms and the rifle follow when the torso turns.
    SceneObject& leftArm = Joint(torso, "LeftArm", {-0.29f, 0.56f, 0});
    Part(leftArm, "LeftSleeve", {0, -0.26f, 0}, {0.12f, 0.55f, 0.13f}, color);
    SceneObject& rightArm = Joint(torso, "RightArm", {0.29f, 0.56f, 0});
    Part(rightArm, "RightSleeve", {0, -0.26f, 0}, {0.12f, 0.55f, 0.13f}, color);
    // The rifle along the right arm, so it points where he aims.
    SceneObject& rifle =
        Part(rightArm, "Rifle", {-0.1f, -0.62f, 0.06f}, {0.07f, 0.62f, 0.1f}, kGunBlack);
    // Hung from the soldier and not from the torso, so the legs stay put when the torso leans. The
    // trouser reaches from 0.91 down to 0.01, just clear of the ground.
    SceneObject& leftLeg = Joint(enemy, "LeftLeg", {-0.12f, 0.92f, 0});
    Part(leftLeg, "LeftTrouser", {0, -0.46f, 0}, {0.17f, 0.9f, 0.19f}, trousers);
    SceneObject& rightLeg = Joint(enemy, "RightLeg", {0.12f, 0.92f, 0});
    Part(rightLeg, "RightTrouser", {0, -0.46f, 0}, {0.17f, 0.9f, 0.19f}, trousers);
    BlobShadow(enemy, 0.9f);
    // The pose is given the joints, not the boxes drawn under them; only the rifle is handed over
    // as a drawn part.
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

// Each wall is centred on the floor's edge and 0.5 thick, so half of it stands inside: with halfX
// 30 the inner faces are 29.75 from the middle. Raising the centre by half the height puts the
// foot at the parent's zero level.
void Walls(SceneObject& parent, float halfX, float halfZ, float height, engine::Color color) {
    Solid(parent, "WallNorth", Primitive::Box, {0, height / 2, halfZ}, {2 * halfX, height, 0.5f},
          color);
    Solid(parent, "WallSouth", Primitive::Box, {0, height / 2, -halfZ}, {2 * halfX, height, 0.5f},
          color);
    Solid(parent, "WallEast", Primitive::Box, {halfX, height / 2, 0}, {0.5f, height, 2 * halfZ},
          color);
    Solid(parent, "WallWest", Primitive::Box, {-halfX, height / 2, 0}, {0.5f, height, 2 * halfZ},
          color);
}

engine::TextLabel& Label(SceneObject& parent, std::string name, std::string text,
                         engine::UiRect rect, float size) {
    auto& label = parent.AddChild(std::move(name)).Add<engine::TextLabel>();
    label.text = std::move(text);
    label.rect = rect;
    label.fontSize = size;
    label.drawOrder = 1;
    return label;
}

SceneObject& Button(SceneObject& parent, std::string name, engine::Component& target,
                    std::string handler, std::string caption, engine::UiRect rect) {
    SceneObject& object = parent.AddChild(std::move(name));
    auto& button = object.Add<engine::ButtonWidget>();
    button.rect = rect;
    button.color = theme::kAccent;
    button.drawOrder = 1;
    button.Bind(target, std::move(handler));
    // The name is read back from the object because the parameter has already been moved from.
    Label(object, object.Name() + "Text", std::move(caption), FillParent(), 26);
    return object;
}

loading::LoadingScreen& LoadingView(engine::SceneBuild& build, int drawOrder) {
    SceneObject& loader = build.Object("LoadingScreen");
    auto& loadingScreen = loader.Add<loading::LoadingScreen>();
    loadingScreen.minimumSeconds = kLoadingSeconds;
    SceneObject& screen = loader.AddChild("LoadingView");
    // Only the child is hidden; the object carrying the LoadingScreen component stays active and
    // switches this view through the reference set below.
    screen.SetActive(false);
    auto& screenImage = screen.Add<engine::ImageWidget>();
    screenImage.rect = FillParent();
    screenImage.color = {0.03f, 0.04f, 0.06f, 1};
    screenImage.drawOrder = drawOrder;
    Label(screen, "LoadingText", "Loading...", CanvasAt(640, 400, 400, 50), 36);
    SceneObject& track = screen.AddChild("LoadingTrack");
    auto& trackImage = track.Add<engine::ImageWidget>();
    trackImage.rect = CanvasAt(640, 320, 600, 24);
    trackImage.color = {0.15f, 0.16f, 0.2f, 1};
    trackImage.drawOrder = 1;
    auto& bar = track.AddChild("LoadingBar").Add<engine::ImageWidget>();
    // The bar covers its whole track and shows progress by its fill amount alone, so it starts at
    // 0 to appear empty.
    bar.rect = FillParent();
    bar.color = {0.95f, 0.65f, 0.15f, 1};
    bar.SetFillAmount(0);
    loadingScreen.view = &screen;
    loadingScreen.progressBar = bar;
    return loadingScreen;
}

// Uses the same object names as LoadingView, so a scene should build one or the other. The minimum
// time keeps the component's own default and no progress bar is set.
loading::LoadingScreen& BlackLoadingView(engine::SceneBuild& build, int drawOrder) {
    SceneObject& loader = build.Object("LoadingScreen");
    auto& loadingScreen = loader.Add<loading::LoadingScreen>();
    SceneObject& screen = loader.AddChild("LoadingView");
    screen.SetActive(false);
    auto& cover = screen.Add<engine::ImageWidget>();
    cover.rect = FillParent();
    cover.color = {0, 0, 0, 1};
    cover.drawOrder = drawOrder;
    loadingScreen.view = &screen;
    return loadingScreen;
}

SceneObject& Dialog(engine::SceneBuild& build, std::string name) {
    SceneObject& dialog = build.Object(std::move(name));
    dialog.SetActive(false);
    auto& panel = dialog.Add<engine::ImageWidget>();
    panel.rect = CanvasAt(640, 360, 640, 460);
    panel.color = {0.05f, 0.05f, 0.08f, 0.9f};
    // Above the two-mode scene's screen fade at 5 and below its loading cover at 30.
    panel.drawOrder = 20;
    return dialog;
}

} // namespace content
