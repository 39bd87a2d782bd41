#pragma once
// The save record: built from the store, applied from a server reply, and the
// store's first-launch contents.
//
// The record is a JSON object with its members in this order: "goldCoins",
// "adCoins", "numPiggyCoins", "levels" (one {"stars","score","goldenPin"} per
// level 1 to next_level - 1), "powerUps" ("colorBomb", "rainbowBubble",
// "horizontalBomb", "TapAndBlast", "beam", "hook", "superSwap", "extraBubbles",
// "chargeFill"), "lives" ({"count","timeToNextLife"}), "recipeUnlocked",
// "chapterReward" ("chapter:tierNumber"), "collectionReward".
//
// Applying never stores part of a record: the whole record is parsed and
// checked first (SDIUpdatedSaveData::parse), then written in one store
// transaction, then OnlineEvents::ESaveDataUpdated is raised once. A
// transaction that does not reach the disk (the file is locked, the disk is
// full, the directory is read-only) is taken back: the store keeps its old
// values, nothing is raised and the caller hears false. Applying asks for no
// upload. Main thread only.
#include <optional>

#include "engine/json/Json.h"
#include "foundation/data/SDIUpdatedSaveData.h"
#include "foundation/events/GameConfiguration.h"

struct PPSaveData {
  /// The record as the store holds it now.
  static engine::OrderedJson getSavedData();

  /// Applies the record in the reply's "data" member. Answers whether it was
  /// applied and saved; a record that does not parse, or whose transaction
  /// does not commit, stores nothing, raises nothing and logs what was wrong.
  /// The ordered reply is read in place, never copied.
  static bool updateSavedData(const engine::Json& reply);
  static bool updateSavedData(const engine::OrderedJson& reply);

  /// The record in the reply's "data" member, or none (logged).
  static std::optional<SDIUpdatedSaveData> parseSavedData(const engine::Json& reply);
  static std::optional<SDIUpdatedSaveData> parseSavedData(const engine::OrderedJson& reply);
  /// Writes a parsed record over the store (keys it does not cover stay), in
  /// one transaction; raises ESaveDataUpdated. Counts below zero (coins,
  /// boosters, lives, piggy coins) are stored as 0, with one log line. Answers false (store unchanged)
  /// if the transaction did not commit or the record holds more than maxLevels levels.
  static bool applySavedData(const SDIUpdatedSaveData& data);
  /// For an account whose server copy replaces everything: only when the reply
  /// parses, resets the store to its first-launch contents and applies the
  /// record, in one transaction. Answers whether it did; otherwise the store is untouched.
  static bool replaceSavedData(const engine::Json& reply, const GameConfiguration& gameConfig);

  /// First-launch contents: sound and music on (stored and switched), the
  /// starting coins (no upload), the initialisation flag. Answers whether they
  /// reached the disk; if not they stay in the store and are written later.
  static bool initializeSaveData(const GameConfiguration& gameConfig);
  /// Deletes every stored key, then initializeSaveData, in one transaction.
  /// Answers whether it reached the disk (the store's retry writes it later if not).
  static bool resetSavedData(const GameConfiguration& gameConfig);
  /// "save_data_initialization_status" is not 0.
  static bool isSaveDataInitialized();

 private:
  static void writeRecord(const SDIUpdatedSaveData& data);
};
