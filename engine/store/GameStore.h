#pragma once
// The game's on-disk store: <data dir>/prefs.db (see engine/files/Paths.h for
// where the data dir is; QM_DATA_DIR overrides it).
//
// At start-up, before anything reads a setting:
//   engine::Runtime rt;
//   engine::installGameStore(rt);
// When no database can be opened the game still runs, on an in-memory store
// (logged), and nothing is saved that session. The app claims the data dir
// first (engine/files/DirectoryLock.h) and hands the store a gate that asks
// the claim before every attempt to write, so no other copy writes the file:
//   engine::installGameStore(rt, [&claim] { return claim.mayWrite(); });
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/store/SqliteBackend.h"
#include "engine/store/Store.h"

namespace engine {

/// The SQLite backend on prefs.db in the data dir; null (logged) when none can
/// be opened. `rt.addService<Store>(openGameStoreBackend())` works for both.
std::unique_ptr<StoreBackend> openGameStoreBackend(WriteGate gate = {});

/// Adds the game's Store as `rt`'s Store service, retries its unsaved changes
/// at the start of every frame (Input phase, before anything else), keeps a
/// routine due every kStoreRetrySeconds while any wait (so a loop that sleeps
/// when idle still comes round to retry) and flushes it in the Quit phase.
/// Call once, before the first engine::prefs() (asserted).
Store& installGameStore(Runtime& rt, WriteGate gate = {});

/// Order of the retry among the Input phase hooks.
inline constexpr int kStoreRetryOrder = -2000;
/// Longest time between retries while changes wait, game seconds.
inline constexpr float kStoreRetrySeconds = 1.0f;

}  // namespace engine
