/*
 * Lays the screen out immediately before each press, so the tap meets the widgets as they stand
 * now; the shorter form does this on a temporary HitTest.
 */
#include "app/ButtonPress.h"

ButtonPress PressButton(engine::Engine& engine, render::HitTest& screen, engine::Vector2 canvas,
                        std::string_view handler, const render::HitTest::Matches& matches) {
    screen.Build(engine, canvas);
    return screen.Press(engine, handler, matches);
}

ButtonPress PressButton(engine::Engine& engine, std::string_view handler,
                        const render::HitTest::Matches& matches) {
    render::HitTest screen;
    return PressButton(engine, screen, kTapCanvas, handler, matches);
}
