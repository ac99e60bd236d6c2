// Which weapons the player owns (key "Weapon" + id, never cleared once set) and which one is
// chosen for the next mission (SelectedWeaponId of the game controller's GameData).
#pragma once

class WeaponController {
public:
    bool IsWeapon_Unlocked(int id);
    void SetWeapon_Unlocked(int id);
    // With no game controller in the loaded scenes these write an error to the log; the get
    // then returns 0 and the set does nothing.
    int GetCurrentWeapon_ID();
    void SetWeapon_CurrentID(int id);
};
