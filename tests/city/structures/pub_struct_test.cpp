// The public structure: its cell and the fallback below it, its mark on the
// grid, its presence only while a finished fortress stands, and its press.
#include "city/structures/pub_struct.h"

#include <gtest/gtest.h>

#include "city/town_record/town_record_form.h"
#include "city_fixture.h"
#include "widgets/input_device.h"

namespace city {
namespace {

class PublicStructure : public ::testing::Test {
 protected:
  PublicStructure() {
    f.grid.SetFootprintSource(
        [](uint16_t kind, uint8_t, uint8_t) -> std::optional<housing::TArchitectureMng::Footprint> {
          if (kind == 0) return std::nullopt;
          if (kind == TPubStruct::kKind || kind == kPost) return housing::TArchitectureMng::Footprint{1, 1};
          return housing::TArchitectureMng::Footprint{2, 2};
        });
    pub.ElementExists = [](int32_t) { return true; };
  }
  CityFixture f;
  TPubStruct pub{f.m};
};

TEST_F(PublicStructure, StandsAtItsCellOrTheOneBelow) {
  pub.Place();
  ASSERT_TRUE(pub.Placed);
  EXPECT_EQ(pub.Cell, (TPoint{21, 32}));
  EXPECT_EQ(f.grid.BuildingAtPoint({21, 32}, false), TPubStruct::kOccupant);
  // A building on the first cell: the one below it.
  f.grid.ClearGrid();
  ASSERT_TRUE(f.grid.SetOccupantAtCell({21, 32}, 7));
  pub.Place();
  ASSERT_TRUE(pub.Placed);
  EXPECT_EQ(pub.Cell, (TPoint{21, 33}));
  f.grid.ClearGrid();
  ASSERT_TRUE(f.grid.SetOccupantAtCell({21, 32}, 7));
  ASSERT_TRUE(f.grid.SetOccupantAtCell({21, 33}, 8));
  pub.Place();
  EXPECT_FALSE(pub.Placed) << "both cells taken";
}

TEST_F(PublicStructure, PresentOnlyWithAFinishedFortress) {
  pub.Place();
  EXPECT_FALSE(pub.Present());
  const uint8_t fortress = f.Place(kFortress, 30, 40, kStateBuilding);
  EXPECT_FALSE(pub.Present()) << "under construction";
  f.grid.Records[fortress].SetState(kStateNormal);
  EXPECT_TRUE(pub.Present());
}

TEST_F(PublicStructure, WithoutAFortressItNeitherHoversNorOpensTheLog) {
  TTownRecordForm town;
  pub.Place();
  widgets::TQo_HInputDevice device;
  device.MouseX = pub.X, device.MouseY = pub.Y;
  pub.FramePass(device);
  EXPECT_FALSE(pub.Hover);
  EXPECT_EQ(device.FStopObject, nullptr);
  pub.MouseDown(0, pub.X, pub.Y);
  EXPECT_FALSE(town.Visible);
  // Present: the press opens the log on its first page, without the enter button.
  f.Place(kFortress, 30, 40);
  pub.MouseDown(0, pub.X, pub.Y);
  EXPECT_TRUE(town.Visible);
  EXPECT_FALSE(town.EnterButton->Visible);
}

}  // namespace
}  // namespace city
