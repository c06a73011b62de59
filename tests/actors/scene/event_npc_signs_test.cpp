// The scene's event NPCs through the scene drawer: the NPC's own frame update
// runs, so its timed states change and the sign over its head is drawn.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "actors/hum_manage.h"
#include "actors/persons/map_npc.h"
#include "actors/scene/scene_list.h"
#include "base/service.h"
#include "media/pictures/database/picture_database.h"
#include "platform/system/clock.h"
#include "seams/events.h"
#include "sprite_support.h"
#include "testkit/bmp_writer.h"

namespace actors::test {
namespace {

struct TalkSign final : seams::Events {
  int32_t Slot = 0;
  int32_t TalkSignSlot() override { return Slot; }
};

// Red, yellow and blue in 5-6-5 form, matching the RGB triples the fixture passes to Add: {255,
// 255, 0} becomes 0xFFE0.
constexpr uint16_t kSign3 = 0xF800, kSign6 = 0xFFE0, kTalk = 0x001F;

class EventNpcSigns : public ::testing::Test {
 protected:
  static constexpr int32_t kW = 200, kH = 200;
  EventNpcSigns() : manager([this] { return &pictures; }) {
    pictures.SetBackBuffer(buffer.data());
    // The fourth value is the row pitch in bytes: 200 pixels of two bytes make 400.
    pictures.SetDXDraw({buffer.data(), kW, kH, kW * 2, {}});
    SetHumManage(&manager);
    world.Local = &manager.LocalPlayer();
    Add("NpcSign_3", {255, 0, 0});
    Add("NpcSign_6", {255, 255, 0});
    Add("NpcSign_Talk", {0, 0, 255});
  }
  ~EventNpcSigns() override { SetHumManage(nullptr); }
  // ASSERT_TRUE returns from the function it stands in and so needs a void one; it could not be
  // used directly in the constructor.
  void Add(const std::string& name, std::array<uint8_t, 3> rgb) {
    testkit::BmpImage image;
    image.Width = image.Height = 2;
    image.Pixels.assign(4, {rgb[0], rgb[1], rgb[2]});
    ASSERT_TRUE(pictures.AddFromStream(testkit::WriteBmp(image), name, "", 0, 1));
  }
  uint16_t At(int32_t x, int32_t y) const { return buffer[static_cast<size_t>(y * kW + x)]; }

  platform::TestClock clock{0, 46000.0};
  platform::ScopedClock scoped{clock};
  testkit::TempRoots roots;
  media::TQo_CachePicDB pictures{roots.Files()};
  std::array<uint16_t, kW * kH> buffer{};
  FakeWorld world;
  TalkSign talk;
  base::ScopedService<seams::Events> events{talk};
  THumManage manager;
  TSceneDrawer drawer;
};

// The NPC stands at (100, 120) with a 40-pixel plate: the sign's base point
// is (88, 80); the usual sign sits at (+22, +13), signs 6 and 7 at (0, -32).
TEST_F(EventNpcSigns, TheSignOverAnNpcFollowsItsNumberTheTalkAndItsState) {
  // 88 + 22 = 110 and 80 + 13 = 93 for the usual place; 88 + 0 and 80 - 32 = 48 for the high one.
  const TPoint usual{110, 93}, high{88, 48};
  const struct Case {
    const char* What;
    uint8_t Sign;
    int32_t TalkSlot;
    uint8_t State;
    uint8_t Busy;
    uint16_t AtUsual, AtHigh;
  } cases[] = {
      {"sign 3", 3, 0, 1, 0, kSign3, 0},
      {"sign 6 sits higher", 6, 0, 1, 0, 0, kSign6},
      {"the NPC the player talks to", 0, 2, 1, 0, kTalk, 0},
      {"the talk sign replaces sign 6 in its own place", 6, 2, 1, 0, kTalk, 0},
      {"another NPC is talked to", 0, 3, 1, 0, 0, 0},
      {"an event script runs on the NPC", 3, 2, 1, 1, 0, 0},
      {"a hidden NPC", 3, 0, 2, 0, 0, 0},
      {"an NPC hidden for a while", 3, 0, 4, 0, 0, 0},
  };
  for (const Case& c : cases) {
    buffer.fill(0);
    TMapNpc npc(kMapNpcSlotBase + 2);
    npc.ScreenX = 100, npc.ScreenY = 120, npc.NamePlateHeight = 40;
    npc.SignNumber = c.Sign;
    npc.EventBusy = c.Busy;
    talk.Slot = c.TalkSlot;
    // State 4 needs an end time, so it is entered through the setter; the clock stands still here
    // and the NPC stays hidden.
    if (c.State == 4)
      npc.SetTimedHidden(1000);
    else
      npc.TimedState = c.State;
    drawer.DrawEventNpc(2, npc);
    EXPECT_EQ(At(usual.X, usual.Y), c.AtUsual) << c.What;
    EXPECT_EQ(At(high.X, high.Y), c.AtHigh) << c.What;
  }
}

TEST_F(EventNpcSigns, TheDrawerRunsTheTimedStatesOfTheNpc) {
  TMapNpc npc(kMapNpcSlotBase + 2);
  npc.ScreenX = 100, npc.ScreenY = 120, npc.NamePlateHeight = 40;
  npc.SignNumber = 3;
  npc.SetTimedHidden(1000);
  clock.Advance(1000);
  drawer.DrawEventNpc(2, npc);
  EXPECT_EQ(npc.TimedState, 1) << "shown once its time is up";
  EXPECT_EQ(At(110, 93), kSign3);
  npc.SetTimedState(500);
  clock.Advance(500);
  // Without the wipe the sign drawn before would still be in the buffer and the last check would
  // read its colour.
  buffer.fill(0);
  drawer.DrawEventNpc(2, npc);
  EXPECT_EQ(npc.TimedState, 2) << "hidden once its time is up";
  EXPECT_EQ(At(110, 93), 0);
}

}  // namespace
}  // namespace actors::test
