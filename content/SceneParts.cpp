#include "content/SceneParts.h"

#include "platform/engine/BoxCollider.h"
#include "platform/engine/ImageWidget.h"
#include "platform/engine/RigidBody.h"
#include "platform/loading/LoadingScreen.h"

namespace content {

using engine::Primitive;
using engine::SceneObject;

SceneObject& Solid(SceneObject& parent, std::string name, Primitive primitive, engine::Vector3 at,
                   engine::Vector3 size, engine::Color color) {
    SceneObject& part = parent.AddChild(std::move(name));
    part.SetLocalPosition(at);
    part.Add<engine::Shape>(primitive, size, color);
    part.Add<engine::BoxCollider>().size = size;
    return part;
}

void SoldierBody(SceneObject& enemy, engine::Color color) {
    constexpr engine::Vector3 kSize{0.6f, 1.8f, 0.6f};
    constexpr engine::Vector3 kCentre{0, 0.9f, 0};
    enemy.Add<engine::Shape>(Primitive::Capsule, kSize, color).center = kCentre;
    auto& box = enemy.Add<engine::BoxCollider>();
    box.center = kCentre;
    box.size = kSize;
}

void FallenBody(SceneObject& body, engine::Color color) {
    constexpr engine::Vector3 kSize{0.6f, 0.3f, 1.8f};
    body.Add<engine::Shape>(Primitive::Box, kSize, color);
    body.Add<engine::BoxCollider>().size = kSize;
    body.Add<engine::RigidBody>().mass = 80;
}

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
    button.drawOrder = 1;
    button.Bind(target, std::move(handler));
    Label(object, object.Name() + "Text", std::move(caption), FillParent(), 26);
    return object;
}

loading::LoadingScreen& LoadingView(engine::SceneBuild& build, int drawOrder) {
    SceneObject& loader = build.Object("LoadingScreen");
    auto& loadingScreen = loader.Add<loading::LoadingScreen>();
    loadingScreen.minimumSeconds = kLoadingSeconds;
    SceneObject& screen = loader.AddChild("LoadingView");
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
    bar.rect = FillParent();
    bar.color = {0.95f, 0.65f, 0.15f, 1};
    bar.SetFillAmount(0);
    loadingScreen.view = &screen;
    loadingScreen.progressBar = bar;
    return loadingScreen;
}

SceneObject& Dialog(engine::SceneBuild& build, std::string name) {
    SceneObject& dialog = build.Object(std::move(name));
    dialog.SetActive(false);
    auto& panel = dialog.Add<engine::ImageWidget>();
    panel.rect = CanvasAt(640, 360, 640, 460);
    panel.color = {0.05f, 0.05f, 0.08f, 0.9f};
    panel.drawOrder = 20;
    return dialog;
}

} // namespace content
