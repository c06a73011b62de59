/*
 * Packs scene element definitions into a Swm.dat archive, loads them as a table, and checks
 * numbering, field values, picture lookup and the handling of damaged members. `LoadPack` goes the
 * whole way through the archive, while the last two tests feed bytes straight to a single element.
 * Table slots, cells, slices and stage pictures count from 1, and slot 0 of the table is a blank
 * that stands for "not found".
 */
#include <gtest/gtest.h>

#include "world/swm_data.h"
#include "world_fixture.h"

namespace world_test {
namespace {

using testkit::SwmDescription;

class SceneElements : public WorldTest {
 protected:
  world::TSwmData& LoadPack(const std::vector<testkit::PackMember>& members) {
    // The file has to be written before the archive is opened on it. `pack` is a member declared
    // ahead of `table`, so it outlives the table that was handed its pointer.
    roots.Write("Data\\Swm.dat", testkit::WritePack(members));
    pack = std::make_unique<media::TNB_WmgData>(roots.Files(), "Data\\Swm.dat");
    table.LoadAll(&roots.Files(), pack.get(), &pictures);
    return table;
  }
  static testkit::PackMember Member(const std::string& stem, const SwmDescription& d) {
    return {stem + ".swm", testkit::WriteSwm(d)};
  }

  std::unique_ptr<media::TNB_WmgData> pack;
  world::TSwmData table;
};

TEST_F(SceneElements, OnlyTheFirst600MembersLoadInDirectoryOrder) {
  std::vector<testkit::PackMember> members;
  // Numbers fall from 900 to 299, so directory order and numeric order disagree. Number n lands in
  // slot 901 - n: 900 in slot 1, 301 in slot 600, and 300 is the first one left out.
  for (int i = 0; i < 602; ++i) members.push_back(Member(std::to_string(900 - i), {}));
  world::TSwmData& t = LoadPack(members);
  EXPECT_EQ(t.Numbers.size(), 601u);
  EXPECT_EQ(t.IndexOfNumber(900), 1);
  EXPECT_EQ(t.IndexOfNumber(301), 600);
  EXPECT_EQ(t.IndexOfNumber(300), 0);
  EXPECT_EQ(t.IndexOfNumber(0), 0);
  EXPECT_EQ(t.IndexOfNumber(12345), 0);
  EXPECT_EQ(t.Elements[0]->PicIndex, -1);
}

TEST_F(SceneElements, FieldsAndPicturesOfAMember) {
  // The three names follow from the fields: FM plus the number for the main picture, the plate
  // prefix with the 2 x 3 footprint, and B plus the number for the first damaged stage.
  WritePictures({{"FM20460", testkit::SolidBmp(100, 60, {1, 2, 3})},
                 {"a_2x3", testkit::SolidBmp(4, 4, {1, 2, 3})},
                 {"B20460_01", testkit::SolidBmp(4, 4, {1, 2, 3})}});
  SwmDescription d;
  d.Picture = 20460;
  d.OffsetX = -7;
  d.AnimFrames = 4;
  d.AnimInterval = 120;
  d.Attr1 = 9;
  d.Cells = {{0, 0}, {1, -1}};
  d.Slices = {{0, 40}, {50, 60}};
  d.MaxValue = 12;
  d.FootW = 2;
  d.FootH = 3;
  d.PlateKind = 7;
  world::TSwmData& t = LoadPack({Member("20460", d)});
  const world::TSceElement& e = *t.Elements[static_cast<size_t>(t.IndexOfNumber(20460))];
  EXPECT_EQ(e.PicName, "FM20460");
  EXPECT_EQ(e.PictureStem(), "20460");
  EXPECT_EQ(e.FileName, "20460");
  ASSERT_GE(e.PicIndex, 0);
  EXPECT_EQ(e.Width, 100);
  EXPECT_EQ(e.Height, 60);
  EXPECT_EQ(e.OffsetX, -7);
  EXPECT_EQ(e.AnimFrames, 4);
  EXPECT_EQ(e.CellCount, 2);
  EXPECT_EQ(e.Cells[2].Row, -1);
  EXPECT_EQ(e.Slices[2].Depth, 60);
  EXPECT_EQ(e.MaxValue, 12);
  EXPECT_EQ(e.PlatePrefix(), "a_") << "plate kind 7";
  EXPECT_GE(e.PlatePic, 0);
  EXPECT_EQ(e.StagePics[1], e.PicIndex);
  EXPECT_GE(e.StagePics[2], 0);
  EXPECT_NE(e.StagePics[2], e.PicIndex);
  // A missing stage takes over the picture of the stage before it.
  EXPECT_EQ(e.StagePics[3], e.StagePics[2]) << "B20460_02 is missing";
}

TEST_F(SceneElements, RejectedMembersKeepTheirSlotBlankAndTheirNumberListed) {
  SwmDescription old;
  old.Version = 1;
  old.Picture = 5;
  SwmDescription manyCells;
  manyCells.Picture = 6;
  manyCells.CellCountField = 31;
  SwmDescription manySlices;
  manySlices.Picture = 7;
  manySlices.SliceCountField = 31;
  world::TSwmData& t = LoadPack({Member("1", old), Member("2", manyCells), Member("3", manySlices)});
  for (int32_t n : {1, 2, 3}) {
    SCOPED_TRACE(n);
    // A refused member still uses up its slot, so the members after it keep their places.
    ASSERT_EQ(t.IndexOfNumber(n), n);
    EXPECT_TRUE(t.Elements[static_cast<size_t>(n)]->PicName.empty());
    EXPECT_EQ(t.Elements[static_cast<size_t>(n)]->PicIndex, -1);
  }
}

TEST_F(SceneElements, AReloadClearsCellsButKeepsSlicesAboveTheNewCount) {
  SwmDescription first;
  first.Cells = {{1, 1}, {2, 2}, {3, 3}};
  first.Slices = {{0, 10}, {50, 20}, {100, 30}};
  world::TSceElement e;
  ASSERT_TRUE(e.LoadFromMember(testkit::WriteSwm(first), "9", &pictures));
  SwmDescription second;
  second.Cells = {{4, 4}};
  second.Slices = {{0, 11}};
  ASSERT_TRUE(e.LoadFromMember(testkit::WriteSwm(second), "9", &pictures));
  // The second file has one cell and one slice. Old cells are wiped, old slices are not, so
  // `SliceCount` decides which slices are valid.
  EXPECT_EQ(e.Cells[2].Column, 0);
  EXPECT_EQ(e.SliceCount, 1);
  EXPECT_EQ(e.Slices[1].Depth, 11);
  EXPECT_EQ(e.Slices[3].Depth, 30) << "stale slice kept";
}

TEST_F(SceneElements, FieldsWithDefaultsTakeThemWhereTheMemberEnds) {
  SwmDescription d;
  std::vector<uint8_t> member = testkit::WriteSwm(d);
  member.resize(25);  // no slice count and nothing after it
  world::TSceElement e;
  ASSERT_TRUE(e.LoadFromMember(member, "9", &pictures));
  EXPECT_EQ(e.SliceCount, 0);
  EXPECT_EQ(e.MaxValue, 5);
  EXPECT_EQ(e.FootW, 1);
  EXPECT_EQ(e.Attr7, 1);
  // At 20 bytes the cut falls among the fields that have no default, and the load reports failure.
  member.resize(20);
  world::TSceElement cut;
  EXPECT_FALSE(cut.LoadFromMember(member, "9", &pictures));
}

}  // namespace
}  // namespace world_test
