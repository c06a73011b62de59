// The small navigation windows' rules: the teleporter's fuel and lists, the
// globe's markers, the NPC mark window's pages and the exit mark's place
// and hit test.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "media/pictures/archives/archive_list.h"
#include "media/pictures/database/picture_database.h"
#include "navigation/globe_form.h"
#include "navigation/navigation_seams.h"
#include "navigation/npc_mark_form.h"
#include "navigation/teleporter_form.h"
#include "navigation/waymark_form.h"
#include "testkit/bmp_writer.h"
#include "testkit/picture_archive_writer.h"
#include "testkit/test_roots.h"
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
