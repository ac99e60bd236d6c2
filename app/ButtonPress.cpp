#include "app/ButtonPress.h"

ButtonPress PressButton(engine::Engine& engine, render::HitTest& screen, std::string_view handler,
                        const render::HitTest::Matches& matches) {
    screen.Build(engine, kTapCanvas);
    return screen.Press(engine, handler, matches);
}

ButtonPress PressButton(engine::Engine& engine, std::string_view handler,
                        const render::HitTest::Matches& matches) {
    render::HitTest screen;
    return PressButton(engine, screen, handler, matches);
}
