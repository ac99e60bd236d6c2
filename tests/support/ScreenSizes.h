// The screen sizes the layout checks lay every screen out at: screens of unknown density (the
// short side taken as 360 dp), then phones and a tablet that report theirs.
#pragma once

namespace testing_support {

struct ScreenSize {
    int width, height;
    float dpi; // 0: the display says nothing
};

// 432, 360 and 800 dp on the short side for the ones that report a density.
inline constexpr ScreenSize kLayoutSizes[] = {{1280, 720, 0},  {1920, 1080, 0},   {800, 480, 0},
                                              {2400, 1080, 0}, {2400, 1080, 400}, {1560, 720, 320},
                                              {1280, 800, 160}};

} // namespace testing_support
