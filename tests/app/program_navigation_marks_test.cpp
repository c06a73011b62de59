// The navigation windows added over the loopback demo: the NPC mark window
// lists the signed NPCs and sends the teleport beside the one picked, the
// GPS teleport (74/2) is answered with the player placed at his point, the
// navigator and the magic map lie in the bag, and the window set-up makes
// the exit mark, the town pad, the teleporter, the globe and both older
// mini-maps.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "actors/persons/map_npc.h"
#include "demo/demo_navigation.h"
#include "demo/login_scripts.h"
#include "events/event_manage.h"
#include "mkdata/sample_events.h"
#include "mkdata/sample_tables.h"
#include "navigation/globe_form.h"
#include "navigation/gps_forms.h"
#include "navigation/magic_map_form.h"
#include "navigation/mini_map_forms.h"
#include "navigation/navigation_seams.h"
#include "navigation/npc_mark_form.h"
#include "navigation/teleporter_form.h"
#include "navigation/town_pad_form.h"
#include "navigation/waymark_form.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "program_fixture.h"

namespace {

class ProgramNavigationMarks : public app_tests::ProgramFixture {
 protected:
  template <typename T>
  T* Made(int16_t entry) {
    return dynamic_cast<T*>(form_->Windows().Windows[static_cast<size_t>(entry)]);
  }
};

TEST_F(ProgramNavigationMarks, TheWindowSetUpMakesEachWindowHidden) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  widgets::TQo_GrBasic* made[] = {Made<navigation::TWaymarkForm>(94),          Made<navigation::TTownmarkForm>(95),
                                  Made<navigation::TKX_TransmiForm>(116),      Made<navigation::TGlobaForm>(120),
                                  Made<navigation::TSendtoNpcForm>(121),       Made<navigation::KP_TMiniMapForm>(349),
                                  Made<navigation::KP_TMiniMapForm_World>(350)};
  for (widgets::TQo_GrBasic* w : made) {
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->Visible);
  }
  // The teleporter's picture is not in the archives: it came from its loose file.
  const auto* teleporter = Made<navigation::TKX_TransmiForm>(116);
  ASSERT_GE(teleporter->PicIndex, 0);
  EXPECT_EQ((std::pair(teleporter->W, teleporter->H)), (std::pair(290, 459)));
  // Shown, the older mini-map is gone again the next frame.
  auto* tiles = Made<navigation::KP_TMiniMapForm>(349);
  tiles->Show();
  EXPECT_TRUE(tiles->Visible);
  Frames(1);
  EXPECT_FALSE(tiles->Visible);
}

TEST_F(ProgramNavigationMarks, TheNpcMarkWindowTeleportsBesideThePickedNpc) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  auto* marks = Made<navigation::TSendtoNpcForm>(121);
  ASSERT_NE(marks, nullptr);
  // The guard carries a sign, and so does one door event of the scene,
  // which lists the map NPC of its own number after the NPCs.
  events::TEventTables& tables = events::EventManage()->Tables;
  int32_t door = 1;
  while (door < tables.DoorCount &&
         !(tables.Doors[static_cast<size_t>(door)] && tables.Doors[static_cast<size_t>(door)]->Extra != 0))
    ++door;
  ASSERT_TRUE(tables.Doors[static_cast<size_t>(door)] && tables.Doors[static_cast<size_t>(door)]->Extra != 0);
  marks->Show();
  EXPECT_EQ(marks->NpcOfRow, (std::vector<int32_t>{1, door}));
  EXPECT_EQ(marks->Pages, 1);
  tables.Doors[static_cast<size_t>(door)]->Extra = 0;
  marks->Show();
  ASSERT_EQ(marks->NpcOfRow, (std::vector<int32_t>{1}));
  const actors::TMapNpc& guard = *events::EventManage()->MapNpcs[1];
  marks->Pick(0);
  const std::string teleport = net::BodyWriter(net::MsgTeleport)
                                   .U16(mkdata::kFirstSceneId)
                                   .U16(static_cast<uint32_t>(guard.MapX))
                                   .U16(static_cast<uint32_t>(guard.MapY + 30))
                                   .Take();
  EXPECT_TRUE(RunUntil([&] { return Sent(teleport); }, 50)) << server_->TranscriptHex();
  // The window closes itself in another scene.
  Me().SceneNo = mkdata::kSecondSceneId;
  Frames(2);
  EXPECT_FALSE(marks->Visible);
}

TEST_F(ProgramNavigationMarks, TheNavigatorAndTheMagicMapOpenFromTheBag) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  navigation::TNavigation& owner = *navigation::Navigation();
  // The demo's bag holds the navigator and the magic map.
  constexpr uint8_t kNavigatorSlot = testkit::kDemoNavigatorSlot, kMagicMapSlot = testkit::kDemoMagicMapSlot;
  UseDemoBagItem(kNavigatorSlot, mkdata::kDemoToolId);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(owner.DestinationTab(), nullptr);
  EXPECT_TRUE(RunUntil([&] { return owner.DestinationTab()->Visible != 0; }, 20));
  owner.DestinationTab()->Hide();
  UseDemoBagItem(kMagicMapSlot, mkdata::kMagicMapId);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(owner.MagicMap(), nullptr);
  EXPECT_TRUE(RunUntil([&] { return owner.MagicMap()->Visible != 0; }, 20));
  EXPECT_EQ(owner.MagicMap()->ItemSlot, kMagicMapSlot);
}

TEST_F(ProgramNavigationMarks, TheGpsTeleportPlacesThePlayerAtHisPoint) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  net::FConnect().SendMsg(net::MsgGps, 2, 0);
  EXPECT_TRUE(RunUntil([&] { return Me().MapX == testkit::kDemoRecordedGpsX; }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(Me().MapY, testkit::kDemoRecordedGpsY);
  EXPECT_EQ(Me().SceneNo, mkdata::kFirstSceneId);
}

}  // namespace
