#include "engine/store/GameStore.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/files/Paths.h"
#include "engine/store/SqliteBackend.h"

namespace engine {

std::unique_ptr<StoreBackend> openGameStoreBackend(WriteGate gate) {
  const files::Path dir = files::dataDir();
  std::unique_ptr<StoreBackend> backend;
  if (!dir.empty()) backend = SqliteBackend::open(files::join(dir, "prefs.db"), nullptr, std::move(gate));
  if (!backend) log::error("Store: no settings file could be opened; settings are kept in memory and lost at quit");
  return backend;
}

namespace {
// While changes wait, a frame comes at least this often, even in a loop that
// sleeps while nothing is due: its start retries them.
Routine wakeWhileUnsaved(Store& store) {
  while (!store.saving()) co_await WaitSeconds{kStoreRetrySeconds};
}
}  // namespace

Store& installGameStore(Runtime& rt, WriteGate gate) {
  assert(!rt.findService<Store>() && "the game store is installed before the first prefs()");
  Store& store = rt.addService<Store>(openGameStoreBackend(std::move(gate)));
  rt.onPhase(
      FramePhase::Input, [&store](float) { store.retry(); }, kStoreRetryOrder);
  rt.onPhase(FramePhase::Quit, [&store](float) { store.flush(); });
  store.savingFailed.connect([&rt, &store](const std::string&) {
    if (!rt.shutDown()) rt.startRoutine(wakeWhileUnsaved(store));
  });
  if (!store.saving()) rt.startRoutine(wakeWhileUnsaved(store));  // opened unable to write
  return store;
}

}  // namespace engine
