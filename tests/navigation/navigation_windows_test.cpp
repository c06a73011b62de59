// The small navigation windows' rules: the teleporter's fuel and lists, the
// globe's markers, the NPC mark window's pages and the exit mark's place
// and hit test.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "actors/sprite_world.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "media/pictures/archives/archive_list.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "navigation/globe_form.h"
#include "navigation/magic_map_form.h"
#include "navigation/navigation_seams.h"
#include "navigation/npc_mark_form.h"
#include "navigation/teleporter_form.h"
#include "navigation/waymark_form.h"
#include "player/player.h"
#include "seams/shell_developer.h"
#include "testkit/bmp_writer.h"
#include "testkit/item_rows.h"
#include "testkit/local_player_maker.h"
#include "testkit/picture_archive_writer.h"
#include "testkit/test_roots.h"
#include "widgets/buttons/button.h"
#include "widgets/widget_state.h"

namespace navigation {
namespace {

TEST(Teleporter, FuelAboveFiveHundredTeleportsInSixtyFourBits) {
  struct Case {
    uint8_t level;
    uint16_t value;
    int32_t usage;
    int64_t fuel;
  };
  const std::vector<Case> cases = {
      {0, 0, 1300, 500},  // refused: not above 500
      {0, 0, 1299, 501},
      {0, 200, 1500, 500},                                 // the value adds to the capacity
      {1, 0, 0, 3600},                                     // Ceil(1.3) x 1800
      {2, 0, 0, 3600},                                     // Ceil(1.69)
      {3, 0, 0, 5400},                                     // Ceil(2.197)
      {0, 65535, INT32_MIN, 65535 + 1800 + 2147483648LL},  // past 32 bits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.level) << " " << c.value << " " << c.usage);
    EXPECT_EQ(TKX_TransmiForm::Fuel(c.level, c.value, c.usage), c.fuel);
  }
  EXPECT_FALSE(TKX_TransmiForm::Fuel(0, 0, 1300) > TKX_TransmiForm::kLeastFuel);
}

TEST(Teleporter, EachVehicleKindHasItsDestinations) {
  EXPECT_EQ(TKX_TransmiForm::Destinations(1).size(), 12u);
  EXPECT_STREQ(TKX_TransmiForm::Destinations(1).back(), "新手都市");
  EXPECT_STREQ(TKX_TransmiForm::Destinations(2)[0], "浮出水面");
  EXPECT_EQ(TKX_TransmiForm::Destinations(3).size(), 3u);
  EXPECT_TRUE(TKX_TransmiForm::Destinations(0).empty());
  EXPECT_TRUE(TKX_TransmiForm::Destinations(4).empty());
}

// The three vehicles' item records, as the sprite world's tables.
class TeleporterItems final : public actors::TSpriteWorld {
 public:
  TeleporterItems() {
    roots_.Write(gamedb::kItemFormat.Path,
                 testkit::ItemTableFile({{.Id = 48013, .NameUtf8 = "車"}, {.Id = 48017, .NameUtf8 = "潛艇"}}));
    tables_.Item.LoadFromFile(roots_.Files());
    actors::SetSpriteWorld(this);
  }
  ~TeleporterItems() override { actors::SetSpriteWorld(nullptr); }
  const gamedb::TGameTables* Tables() override { return &tables_; }

 private:
  testkit::TempRoots roots_;
  gamedb::TGameTables tables_;
};

struct TeleporterPanel4 final : seams::DeveloperSwitches {
  void HideTeleportPanel() override { ++Hidden; }
  int Hidden = 0;
};

// The window's loose picture is taken from its file's head when the window
// is made and decoded when it is first drawn: the window draws as one whose
// picture was decoded at once.
TEST(Teleporter, ItsLoosePictureDecodedAtTheFirstDrawDrawsAsOneDecodedAtOnce) {
  testkit::TempRoots roots;
  testkit::BmpImage image{37, 23, {}};
  for (int32_t y = 0; y < image.Height; ++y)
    for (int32_t x = 0; x < image.Width; ++x)
      image.Pixels.push_back({uint8_t(9 * x), uint8_t(200 - 7 * y), uint8_t((x ^ y) & 1 ? 250 : 20)});
  roots.Write("pic\\From_Transmi.bmp", testkit::WriteBmp(image));
  media::TQo_CachePicDB* before = widgets::PictureDatabase();
  const auto drawn = [&roots](bool decodedAtOnce) {
    std::vector<uint16_t> screen(800 * 600, 0);
    media::TQo_CachePicDB pictures(roots.Files());
    pictures.SetBackBuffer(screen.data());
    pictures.SetDXDraw({screen.data(), 800, 600, 1600, {}});
    widgets::SetPictureDatabase(&pictures);
    if (decodedAtOnce) media::LoadPictureFile(pictures, "pic\\", "From_Transmi", 0, 1);
    TNavigation owner(TNavigationContext{});
    TKX_TransmiForm teleporter(owner);
    EXPECT_EQ(teleporter.PicIndex, pictures.GetPicIndex("From_Transmi"));
    EXPECT_GE(teleporter.PicIndex, 0);
    EXPECT_EQ(bool(pictures.Pics[static_cast<size_t>(teleporter.PicIndex)].Pixels), decodedAtOnce);
    teleporter.Paint();
    return screen;
  };
  const std::vector<uint16_t> lazily = drawn(false), atOnce = drawn(true);
  widgets::SetPictureDatabase(before);
  EXPECT_EQ(lazily, atOnce);
  EXPECT_NE(lazily, std::vector<uint16_t>(800 * 600, 0)) << "nothing drawn";
}

// A pick rides only the vehicle the list was made for; a missing bag slot,
// too little fuel (500 or less) and a teleport each close the window and
// the developer panel's teleport panel with it.
TEST(Teleporter, APickClosesTheWindowAndTheDevelopersTeleportPanel) {
  TeleporterItems items;
  testkit::LocalPlayerMaker maker;
  player::TPlayer& me = maker.Player();
  TeleporterPanel4 panel;
  base::ScopedService<seams::DeveloperSwitches> installed{panel};
  TNavigation owner(TNavigationContext{});
  TKX_TransmiForm teleporter(owner);
  struct Case {
    const char* Name;
    uint16_t Riding;
    uint8_t Slot;
    int32_t Usage;
    bool Closes, Warps;
  } cases[] = {
      {"another vehicle", 48017, 7, 0, false, false},
      {"no bag slot", 48013, 51, 0, true, false},
      {"fuel 500", 48013, 7, 1300, true, false},
      {"fuel 501", 48013, 7, 1299, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    me.VehicleItemId = c.Riding;
    me.RiddenBagSlot = c.Slot;
    me.Bag[7].ItemId = 48013, me.Bag[7].ExtInt = c.Usage, me.Bag[7].ExtWordA = 0;
    me.WarpEffectOn = false;
    panel.Hidden = 0;
    teleporter.VehicleKind = 1;
    teleporter.Show();
    ASSERT_TRUE(teleporter.Visible);
    teleporter.Pick(2);
    EXPECT_EQ(!teleporter.Visible, c.Closes);
    EXPECT_EQ(panel.Hidden, c.Closes ? 1 : 0);
    EXPECT_EQ(me.WarpEffectOn, c.Warps);
    if (c.Closes) EXPECT_EQ(teleporter.Choice, 3);
    teleporter.Hide();
  }
  // Both close buttons sound as they are released and are never the default.
  for (const widgets::TQo_FixedButton* b : {teleporter.CloseButton, teleporter.CloseButton2}) {
    EXPECT_EQ(b->SoundOnRelease, 1) << b->X;
    EXPECT_EQ(b->CanBeDefault, 0) << b->X;
  }
}

// The sea chart's close button, like the teleporter's, sounds as it is
// released and is never the default.
TEST(MagicMap, TheCloseButtonSoundsOnReleaseAndIsNeverTheDefault) {
  TNavigation owner(TNavigationContext{});
  TMagicMap chart(owner);
  ASSERT_NE(chart.CloseButton, nullptr);
  EXPECT_EQ(chart.CloseButton->SoundOnRelease, 1);
  EXPECT_EQ(chart.CloseButton->CanBeDefault, 0);
}

TEST(Globe, MarkersRoundHalfUpNeverToEven) {
  const auto& places = TGlobaForm::Places();
  // 7692 / 24 = 320.5: half-even would give 320.
  EXPECT_EQ(TGlobaForm::MarkerAt(places[11]), (TPoint{326, 98}));
  EXPECT_EQ(TGlobaForm::MarkerAt(places[1]), (TPoint{293, 132}));  // 287.5, 127.08
  EXPECT_STREQ(places[33].Name, "邪馬台");
}

TEST(NpcMarks, PagesCountARemainderAsAPage) {
  EXPECT_EQ(TSendtoNpcForm::PagesOf(0), 0);
  EXPECT_EQ(TSendtoNpcForm::PagesOf(8), 1);
  EXPECT_EQ(TSendtoNpcForm::PagesOf(9), 2);
  EXPECT_EQ(TSendtoNpcForm::PagesOf(100), 13);
}

TEST(ExitMark, FurnishingModesMoveTheMarkAndItsEdgesDoNotHit) {
  EXPECT_EQ(TWaymarkForm::MarkOffset(0), (TPoint{37, 27}));
  EXPECT_EQ(TWaymarkForm::MarkOffset(1), (TPoint{37, 27}));
  EXPECT_EQ(TWaymarkForm::MarkOffset(5), (TPoint{8, 6}));
  EXPECT_EQ(TWaymarkForm::MarkOffset(6), (TPoint{8, 6}));
  struct Case {
    int32_t rx, ry;
    bool hit;
  };
  // A 40 x 20 mark.
  const std::vector<Case> cases = {{0, 5, false},  {5, 0, false},  {1, 1, true},  {39, 19, true},
                                   {40, 5, false}, {5, 20, false}, {-3, 5, false}};
  for (const Case& c : cases) EXPECT_EQ(TWaymarkForm::Hits(c.rx, c.ry, 40, 20), c.hit) << c.rx << ", " << c.ry;
}

// The mark's two pictures come from the bitmap archives when nothing has
// loaded them yet; the frame is a third of the strip "btn_WayMark".
TEST(ExitMark, ItsPicturesAreReadFromTheArchivesWhenMissing) {
  testkit::TempRoots roots;
  roots.Write("pic\\images2.Bmg",
              testkit::WritePictureArchive(
                  {testkit::ArchiveMember("btn_WayMark.bmp", testkit::WriteBmp(testkit::SolidBmp(40, 60, {200, 0, 0}))),
                   testkit::ArchiveMember("WayMark.bmp", testkit::WriteBmp(testkit::SolidBmp(30, 45, {0, 0, 200})))}));
  media::TQo_CachePicDB pictures(roots.Files());
  media::RegisterArchive(pictures.Archives, pictures.Files, "pic\\images2.Bmg");
  ASSERT_LT(pictures.FindPicName("btn_WayMark"), 0);
  media::TQo_CachePicDB* before = widgets::PictureDatabase();
  widgets::SetPictureDatabase(&pictures);
  {
    TNavigation owner(TNavigationContext{});
    TWaymarkForm mark(owner);
    EXPECT_EQ(mark.PicIndex, pictures.FindPicName("btn_WayMark"));
    EXPECT_GE(mark.PicIndex, 0);
    EXPECT_GE(pictures.FindPicName("WayMark"), 0);
    EXPECT_EQ((TPoint{mark.FrameWidth, mark.FrameHeight}), (TPoint{40, 20}));
  }
  widgets::SetPictureDatabase(before);
}

}  // namespace
}  // namespace navigation
