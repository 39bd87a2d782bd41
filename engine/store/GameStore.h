#pragma once
// The game's on-disk store: <data dir>/prefs.db (see engine/files/Paths.h for
// where the data dir is; QM_DATA_DIR overrides it).
//
// At start-up, before anything reads a setting:
//   engine::Runtime rt;
//   engine::installGameStore(rt);
// When no database can be opened the game still runs, on an in-memory store
// (logged), and nothing is saved that session.
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/store/Store.h"

namespace engine {

/// The SQLite backend on prefs.db in the data dir; null (logged) when none can
/// be opened. `rt.addService<Store>(openGameStoreBackend())` works for both.
std::unique_ptr<StoreBackend> openGameStoreBackend();

/// Adds the game's Store as `rt`'s Store service and flushes it in the Quit
/// phase. Call once, before the first engine::prefs() (asserted).
Store& installGameStore(Runtime& rt);

}  // namespace engine
