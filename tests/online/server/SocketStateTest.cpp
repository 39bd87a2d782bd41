// The connection icon shows the state of its first frame.
#include "ServerFixture.h"
#include "engine/ui/Image.h"
#include "foundation/data/PPSocialData.h"
#include "online/server/SocketState.h"

namespace {

// The two sprites are separate objects, so comparing pointers is enough to tell which one is
// shown.
struct Icon {
  engine::SpritePtr on = std::make_shared<engine::Sprite>();
  engine::SpritePtr off = std::make_shared<engine::Sprite>();
  engine::ui::Image* image = nullptr;

  // The fields are filled in after the component is added but before the next step, so its first
  // frame already sees them.
  void create(engine::Runtime& rt) {
    auto& g = rt.createObject("SocketState");
    image = &g.addComponent<engine::ui::Image>();
    auto& state = g.addComponent<SocketState>();
    state.UIImage = engine::Ref<engine::ui::Image>(image);
    state.spriteWifiConnected = on;
    state.spriteWifiDisconnected = off;
  }
};

TEST(SocketStateIcon, ShowsTheStateOfItsFirstFrameOnly) {
  ServerSession s;
  PPSocialData::setGuestID("guest-1");
  Icon before;
  before.create(s.t.runtime);
  // A step of zero seconds gives the icon its first frame without moving the clock.
  s.t.driver.step(0);
  EXPECT_EQ(before.image->sprite, before.off);
  ASSERT_TRUE(s.connect());
  EXPECT_EQ(before.image->sprite, before.off) << "it does not follow";
  // A second icon, created once connected, shows that the state is read per icon at its own first
  // frame.
  Icon after;
  after.create(s.t.runtime);
  s.t.driver.step(0);
  EXPECT_EQ(after.image->sprite, after.on);
}

TEST(SocketStateIcon, WithoutAnImageOrWithADestroyedOneDoesNothing) {
  engine::testing::TestRuntime t;
  auto& state = t.runtime.createObject("SocketState").addComponent<SocketState>();
  t.driver.step();  // its first frame, without an image
  auto& image = t.runtime.createObject("Icon").addComponent<engine::ui::Image>();
  state.UIImage = engine::Ref<engine::ui::Image>(&image);
  state.spriteWifiConnected = std::make_shared<engine::Sprite>();
  // The image dies while the component still refers to it; the step then lets the destruction
  // finish. Both setters are called directly afterwards and must cope with the dead reference.
  t.runtime.destroy(image.gameObject());
  t.driver.step();
  state.setSocketConnected();
  state.setSocketDisconnected();
  EXPECT_FALSE(state.UIImage);
  EXPECT_EQ(t.runtime.findObject("Icon"), nullptr);
}

}  // namespace
