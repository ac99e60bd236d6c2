// The sound flags the settings screen shows and switches, read from the store on every get.
// The sound controller obeys a separate pair of flags that the settings screen keeps in step.
#pragma once

class SettingController {
public:
    bool IsSfxEnabled();
    void SetIsSfxEnabled(bool value);
    bool IsMusicEnabled();
    void SetIsMusicEnabled(bool value);

private:
    // The last values read or written.
    bool sfx = false;
    bool music = false;
};
