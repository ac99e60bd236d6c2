// The coin balance: earned by completing missions, spent in the weapon shop, never negative.
// The balance lives in the store; the object only remembers the last value it saw.
#pragma once

class CurrencyController {
public:
    int Coins();
    // A negative balance is stored as 0.
    void SetCoins(int value);
    void AddCoins(int amount);
    void DeductCoins(int amount);

private:
    int coins = 0; // the last balance read or written
};
