#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/GameStore.h"

int main() {
  engine::Runtime rt;
  engine::log::info("Quillmoor starting");
  // Settings on disk before anything reads them; flushed in the Quit phase.
  engine::installGameStore(rt);
  return 0;
}
