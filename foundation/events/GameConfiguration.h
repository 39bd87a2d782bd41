#pragma once
// Tunable game rules.
struct GameConfiguration {
  int InitialGoldCoins = 0;
  int InitialAdCoins = 0;
  int MaxLives = 5;
  static const GameConfiguration& Shipped() {
    static const GameConfiguration c{};
    return c;
  }
};
