// A stand-in for the settings view, whose Open and Close do nothing: counts the calls so a
// test sees that the controller made them.
#pragma once

#include "screens/View.h"

namespace testing_support {

class InertView : public engine::ComponentOf<InertView, View> {
public:
    int opens = 0;
    int closes = 0;

    void Open() override { ++opens; }
    void Close() override { ++closes; }
};

} // namespace testing_support
