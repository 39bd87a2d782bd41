#pragma once
// Where the delayed upload sends the save record (the game-server client).

/// Implemented by the game-server client: build the save record from the store
/// now and send it as "saveData" without waiting for a reply. Called on the
/// main thread, one second after the first change of a quiet period.
class ISaveUploader {
 public:
  virtual ~ISaveUploader() = default;
  virtual void saveDataOnServer() = 0;
};
