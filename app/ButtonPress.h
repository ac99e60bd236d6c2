// Presses a button the way a player would, for the script driver, the autoplay and the bots: a
// tap at the centre of its drawn rectangle through the one hit test on the headless screen, so a
// covered button (a dialog, the loading screen, an ad) cannot be pressed.
#pragma once

#include "platform/engine/ButtonWidget.h"
#include "platform/engine/Engine.h"
#include "platform/render/HitTest.h"

#include <string_view>

using ButtonPress = render::PressResult;

// Canvas units of the headless screen that scripts and bots tap on.
inline constexpr engine::Vector2 kTapCanvas{1280, 720};

// Lays `screen` out on `canvas` for the world as it stands and presses the first shown button
// bound to `handler` that `matches` accepts (all when empty).
ButtonPress PressButton(engine::Engine& engine, render::HitTest& screen, engine::Vector2 canvas,
                        std::string_view handler, const render::HitTest::Matches& matches = {});
// The same on a screen of its own.
ButtonPress PressButton(engine::Engine& engine, std::string_view handler,
                        const render::HitTest::Matches& matches = {});
