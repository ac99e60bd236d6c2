// The balance lives under "kCoins"; every change is a fresh read and a clamped write, so two
// controllers never disagree.
#include "state/CurrencyController.h"

#include "state/Constants.h"
#include "state/DatabaseManager.h"
#include "state/StoredReads.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// The sum held inside the balance's range: coins past the largest balance are not counted,
// rather than wrapping to a negative balance that the clamp would turn into nothing.
int Saturated(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

} // namespace

int CurrencyController::Coins() {
    coins = StoredIntOrDefault(Constants::kCoins, 0);
    return coins;
}

void CurrencyController::SetCoins(int value) {
    coins = std::max(value, 0);
    DatabaseManager::SetInt(Constants::kCoins, coins);
}

void CurrencyController::AddCoins(int amount) {
    SetCoins(Saturated(std::int64_t{Coins()} + amount));
}

void CurrencyController::DeductCoins(int amount) {
    SetCoins(Saturated(std::int64_t{Coins()} - amount));
}
