// The building blocks the gameplay scenes share: the palette of their environments, solid
// primitives with colliders, walls, soldiers' bodies, labels, buttons bound by handler name, and
// dialog panels. Scene-building helpers only; no behaviour of their own.
#pragma once

#include "content/CanvasLayout.h"
#include "platform/engine/ButtonWidget.h"
#include "platform/engine/Color.h"
#include "platform/engine/SceneBuild.h"
#include "platform/engine/Shape.h"
#include "platform/engine/TextLabel.h"

#include <string>

namespace loading {
class LoadingScreen;
}

namespace content {

inline constexpr engine::Color kConcrete{0.55f, 0.55f, 0.52f, 1};
inline constexpr engine::Color kSteel{0.42f, 0.45f, 0.5f, 1};
inline constexpr engine::Color kRust{0.55f, 0.3f, 0.18f, 1};
inline constexpr engine::Color kWood{0.6f, 0.45f, 0.25f, 1};
inline constexpr engine::Color kAsphalt{0.25f, 0.26f, 0.28f, 1};
inline constexpr engine::Color kWater{0.1f, 0.25f, 0.4f, 1};
inline constexpr engine::Color kYellow{0.85f, 0.7f, 0.1f, 1};

// A drawn, solid part of an environment, centred at `at` in its parent's space.
engine::SceneObject& Solid(engine::SceneObject& parent, std::string name,
                           engine::Primitive primitive, engine::Vector3 at, engine::Vector3 size,
                           engine::Color color);
// Four walls around a floor of 2 halfX by 2 halfZ metres.
void Walls(engine::SceneObject& parent, float halfX, float halfZ, float height,
           engine::Color color);

// A soldier's body on `enemy`, standing on the object's position: chest and head on a torso
// joint, arms (the rifle in the right) and legs on their joints posed by the kit, a blob
// shadow, and one box collider for the whole man.
void SoldierBody(engine::SceneObject& enemy, engine::Color color);
// What a soldier leaves when he falls: the same parts lying flat and darker, one solid box
// that physics lets settle.
void FallenBody(engine::SceneObject& body, engine::Color color);

engine::TextLabel& Label(engine::SceneObject& parent, std::string name, std::string text,
                         engine::UiRect rect, float size = 28);
// A button with its caption, its click bound to `handler` on `target`.
engine::SceneObject& Button(engine::SceneObject& parent, std::string name,
                            engine::Component& target, std::string handler, std::string caption,
                            engine::UiRect rect);
// Long enough to read the loading screen, however quick the load.
inline constexpr float kLoadingSeconds = 0.8f;
// "LoadingScreen" with its own view: a dark screen over everything, "Loading..." and the bar
// its progress fills.
loading::LoadingScreen& LoadingView(engine::SceneBuild& build, int drawOrder);
// "LoadingScreen" with a plain black view and no bar, for the scenes a load leaves at once.
loading::LoadingScreen& BlackLoadingView(engine::SceneBuild& build, int drawOrder);
// A hidden dialog root with its dark panel, drawn over the HUD.
engine::SceneObject& Dialog(engine::SceneBuild& build, std::string name);

} // namespace content
