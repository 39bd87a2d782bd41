/*
 * Adds the connection icon and an OnlineStartup object to the home scene, then starts the online
 * side when that component's start() runs. start() prepares notifications, connects the analytics
 * listeners to the runtime's signals and gives the server client its settings last. The client's
 * socket doubles as the mark that this work is done.
 */
#include "app/home/OnlineServices.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/art/GameArt.h"
#include "foundation/events/GameConfiguration.h"
#include "foundation/ui/LayoutKit.h"
#include "meta/economy/PiggyBankManager.h"
#include "online/analytics/FirstLaunchAnalytics.h"
#include "online/analytics/RewardAnalytics.h"
#include "online/device/NotificationManager.h"
#include "online/purchases/PurchaseManager.h"
#include "online/server/ServerCommunicator.h"
#include "online/server/SocketState.h"
#include "tutorials/flow/TutorialBase.h"

void OnlineStartup::start() {
  ServerCommunicator* server = ServerCommunicator::Instance();
  if (!server || server->socket()) return;  // bound once per process
  if (NotificationManager* n = NotificationManager::Instance()) n->Initialize(GameConfiguration::Shipped());
  auto& rewards = runtime().createObject("RewardAnalytics").addComponent<RewardAnalytics>();
  // The piggy bank's unlock and purchase, raised by the map button and the purchase listener.
  engine::Ref<RewardAnalytics> ref(&rewards);
  // The listener owns the connection, and the handler goes through a Ref, so it does nothing once
  // the component is gone.
  rewards.own(runtime().signal<PiggyBankManager::PiggyUnlocked>().connect([ref] {
    if (RewardAnalytics* r = ref.get()) r->onPiggyUnlocked();
  }));
  rewards.own(runtime().signal<PurchaseManager::PiggyOpened>().connect([ref](int amount) {
    if (RewardAnalytics* r = ref.get()) r->onPiggyOpened(amount);
  }));
  auto& firstLaunch = runtime().createObject("FirstLaunchAnalytics").addComponent<FirstLaunchAnalytics>();
  firstLaunch.own(runtime().signal<TutorialBase::TutorialDismissedEvent>().connect(
      [&firstLaunch](const std::string& lesson) { firstLaunch.onTutorialDismissed(lesson); }));
  ServerSettings settings = ServerSettings::Load();
  // Set before setSocket, which receives the settings complete.
  settings.userAgent = kUserAgent;
  server->setSocket(settings);
}

void addOnlineServicesToHome(engine::Runtime& rt) {
  if (engine::GameObject* canvas = rt.findObject("Canvas")) {
    // Opposite the settings button, below the currency bar.
    engine::ui::Image& icon = layout_kit::image(*canvas, "SocketState", "icon_wifi_off", {-430, 670}, {110, 110});
    // The icon is display only, so it must not catch taps.
    icon.raycastTarget = false;
    auto& state = icon.gameObject().addComponent<SocketState>();
    // SocketState gets its image and both sprites here; the icon starts with the disconnected one.
    state.UIImage = engine::Ref<engine::ui::Image>(&icon);
    state.spriteWifiConnected = rt.service<GameArt>().sprite("icon_wifi_on");
    state.spriteWifiDisconnected = rt.service<GameArt>().sprite("icon_wifi_off");
  } else {
    engine::log::error("Home: no canvas for the connection icon");
  }
  // Outside the canvas check, so a missing icon does not keep the online services from starting.
  rt.createObject("OnlineStartup").addComponent<OnlineStartup>();
}
