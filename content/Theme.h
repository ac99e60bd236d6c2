// The look every screen shares: its colours, type sizes and spacing on the reference canvas.
// Scene content reads them from here so one change restyles the whole game.
#pragma once

#include "platform/engine/Color.h"

namespace content::theme {

inline constexpr engine::Color kPanel{0.08f, 0.1f, 0.14f, 0.92f};
inline constexpr engine::Color kAccent{0.85f, 0.55f, 0.1f, 1.0f}; // buttons
inline constexpr engine::Color kOn{0.2f, 0.65f, 0.3f, 1.0f};      // a switch that is on
inline constexpr engine::Color kOff{0.45f, 0.2f, 0.2f, 1.0f};     // and off
inline constexpr engine::Color kText{1, 1, 1, 1};
inline constexpr engine::Color kHighlight{1.0f, 0.85f, 0.35f, 1}; // rounds, reload, markers
inline constexpr engine::Color kBackdrop{0.05f, 0.06f, 0.08f, 1}; // behind full-screen views
inline constexpr engine::Color kGauge{0.27f, 0.85f, 0.36f, 1};    // health, a weapon's stats
inline constexpr engine::Color kEnemy{0.8f, 0.1f, 0.1f, 1};       // an enemy's bar and marks

inline constexpr float kDisplaySize = 64; // the game's name on the splash
inline constexpr float kTitleSize = 48;   // a screen's or dialog's title
inline constexpr float kHeadingSize = 36;
inline constexpr float kBodySize = 28;
inline constexpr float kSmallSize = 22;
inline constexpr float kMargin = 24;         // from the screen's edges
inline constexpr float kCaptionPadding = 12; // a caption's room either side inside its button
inline constexpr float kGap = 16;            // between neighbouring buttons

} // namespace content::theme
