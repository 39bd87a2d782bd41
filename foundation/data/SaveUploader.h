#pragma once
// Where the delayed upload sends the save record: an interface slot of the
// runtime (`rt.use<ISaveUploader>()`). The game-server client provides itself
// while it lives; the default logs that no server client is there and sends
// nothing.
#include <memory>

namespace engine {
class Runtime;
}

/// Implemented by the game-server client: build the save record from the store
/// now and send it as "saveData" without waiting for a reply. Called on the
/// main thread, one second after the first change of a quiet period.
class ISaveUploader {
 public:
  virtual ~ISaveUploader() = default;
  virtual void saveDataOnServer() = 0;
  /// The slot's default: nothing sent (logged).
  static std::unique_ptr<ISaveUploader> makeDefault(engine::Runtime& rt);
};
