#pragma once
// The local-notification scheduler, as far as lives need it: an interface
// slot of the runtime (`rt.use<ILivesNotifications>()`). The app provides the
// online notification service; the default logs what it is asked
// (desktop/StandIns.h). Main thread only.
#include <memory>

struct GameConfiguration;
namespace engine {
class Runtime;
}

class ILivesNotifications {
 public:
  virtual ~ILivesNotifications() = default;
  /// Cancels every notification, keeps the configuration, registers the channels.
  virtual void Initialize(const GameConfiguration& config) = 0;
  /// Cancels every displayed and scheduled notification (lives are full again).
  virtual void CancelNotification() = 0;
  /// The slot's default: logged, nothing scheduled.
  static std::unique_ptr<ILivesNotifications> makeDefault(engine::Runtime& rt);
};
