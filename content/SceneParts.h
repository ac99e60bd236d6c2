// The building blocks the gameplay scenes share: the palette of their environments, solid
// primitives with colliders, props with their shadows, the factory hall's and the quay's shells
// with their light, and soldiers' bodies; their labels, buttons and dialogs are UiStyle's.
// Scene-building helpers only; no behaviour of their own.
#pragma once

#include "content/CanvasLayout.h"
#include "content/UiStyle.h"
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
inline constexpr engine::Color kAsphalt{0.36f, 0.36f, 0.37f, 1};
inline constexpr engine::Color kWater{0.1f, 0.25f, 0.4f, 1};
inline constexpr engine::Color kYellow{0.85f, 0.7f, 0.1f, 1};

// A drawn, solid part of an environment, centred at `at` in its parent's space.
engine::SceneObject& Solid(engine::SceneObject& parent, std::string name,
                           engine::Primitive primitive, engine::Vector3 at, engine::Vector3 size,
                           engine::Color color, engine::Surface surface = engine::Surface::Plain);
// A solid standing on the ground (its foot at height 0 of its parent), a soft shadow under it.
engine::SceneObject& Prop(engine::SceneObject& parent, std::string name,
                          engine::Primitive primitive, engine::Vector3 at, engine::Vector3 size,
                          engine::Color color, engine::Surface surface = engine::Surface::Plain);

// A factory hall's shell on `hall`: a tiled floor of 60 by 60 metres, concrete walls 8 high
// around it, and its light: a high sun through the roof lights, much light thrown back by the
// walls, dust in the air.
void HallShell(engine::SceneObject& hall);
// A quay's shell on `quay`: 70 by 50 metres of cast slabs, a low wall round its edge, the sea
// beyond its far edge at `waterLevel`, and its light: a low afternoon sun, sea haze far off.
void QuayShell(engine::SceneObject& quay, float waterLevel);

// A soldier's body on `enemy`, standing on the object's position: chest and head on a torso
// joint, arms (the rifle in the right) and legs on their joints posed by the kit, a blob
// shadow, and one box collider for the whole man.
void SoldierBody(engine::SceneObject& enemy, engine::Color color);
// What a soldier leaves when he falls: the same parts lying flat and darker, one solid box
// that physics lets settle.
void FallenBody(engine::SceneObject& body, engine::Color color);

// Long enough to read the loading screen, however quick the load.
inline constexpr float kLoadingSeconds = 0.8f;
// "LoadingScreen" with its own view: a dark screen over everything, "Loading..." and the bar
// its progress fills.
loading::LoadingScreen& LoadingView(engine::SceneBuild& build, int drawOrder);
// "LoadingScreen" with a plain black view and no bar, for the scenes a load leaves at once.
loading::LoadingScreen& BlackLoadingView(engine::SceneBuild& build, int drawOrder);
} // namespace content
