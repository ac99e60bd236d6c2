// A line of text in the canvas: the text, its colour (the base widget's), size and alignment.
#pragma once

#include "platform/engine/Widget.h"

#include <string>

namespace engine {

enum class TextAlign { Left, Centre, Right };

class TextLabel : public ComponentOf<TextLabel, Widget> {
public:
    std::string text;
    float fontSize = 24; // canvas units
    TextAlign align = TextAlign::Centre;
};

} // namespace engine
