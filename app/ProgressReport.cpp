/*
 * Collects mission, coin and weapon values from the live GameController and writes them as one
 * text block. The path is only printed in the heading; no file is opened here.
 */
#include "app/ProgressReport.h"

#include "content/WeaponCatalog.h"
#include "state/GameController.h"

#include <string>

bool PrintProgressReport(std::ostream& out, const std::filesystem::path& storePath) {
    GameController* controller = GameController::Instance();
    if (!controller) {
        out << "no game controller is running\n";
        return false;
    }
    GameData& data = controller->GetGameData();
    WeaponController& weapons = controller->GetWeaponController();
    std::string owned;
    // A weapon's id is its place in the catalog. With 0, 2 and 5 unlocked the list reads "0, 2,
    // 5"; with nothing unlocked it prints "none".
    for (std::size_t id = 0; id < content::kWeaponCatalog.size(); ++id) {
        if (!weapons.IsWeapon_Unlocked(static_cast<int>(id))) continue;
        if (!owned.empty()) owned += ", ";
        owned += std::to_string(id);
    }
    out << "Stored progress (" << storePath.string() << ")\n"
        << "  mission          " << data.CurrentLevel() << "\n"
        << "  highest mission  " << data.HighLevel() << "\n"
        << "  coins            " << controller->GetCurrencyController().Coins() << "\n"
        << "  weapon           " << weapons.GetCurrentWeapon_ID() << "\n"
        << "  owned weapons    " << (owned.empty() ? "none" : owned) << "\n";
    return true;
}
