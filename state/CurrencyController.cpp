// The balance lives under "kCoins"; every change is a fresh read and a clamped write, so two
// controllers never disagree.
#include "state/CurrencyController.h"

#include "state/Constants.h"
#include "state/DatabaseManager.h"

#include <algorithm>

int CurrencyController::Coins() {
    coins = DatabaseManager::GetInt(Constants::kCoins, 0);
    return coins;
}

void CurrencyController::SetCoins(int value) {
    coins = std::max(value, 0);
    DatabaseManager::SetInt(Constants::kCoins, coins);
}

void CurrencyController::AddCoins(int amount) {
    SetCoins(Coins() + amount);
}

void CurrencyController::DeductCoins(int amount) {
    SetCoins(Coins() - amount);
}
