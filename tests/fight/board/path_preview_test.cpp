// The move path preview: the arrow pictures of a path as a table, when a
// path is (not) rebuilt or drawn, the arrow timer, and the drawn preview
// against its golden image.
#include <string>
#include <vector>

#include "grid_fixture.h"
#include "testkit/golden_image.h"

namespace fight_tests {
namespace {

using P = fight::TFightField::TPathPicture;

constexpr uint8_t kPathPreviewOwnCol = 2, kPathPreviewOwnRow = 4;

// Gives the tests a lone fighter on open floor with every path picture loaded, so they can check
// the path as data and as pixels.
class PathPreview : public GridFixture {
 protected:
  void SetUp() override {
    GridFixture::SetUp();
    // The order matters: the archive is written and registered first, then each picture is loaded,
    // and only then are their ids looked up.
    WritePathPictures();
    Start(StartBody({Record(2, kOwnId, kPathPreviewOwnCol, kPathPreviewOwnRow, 1)}));
    FloorEverywhere();
    Field().CameraX = Field().CameraY = 0;
    for (const char* name : fight::TFightField::kPathPictureNames) media::LoadPicture(pictures, name, 0, 0, 1);
    Field().LookUpPathPictures();
  }
  // 24 x 12 blocks, a colour of their own each, so the golden tells them apart.
  void WritePathPictures() {
    std::vector<testkit::ArchiveMember> members;
    uint8_t shade = 0;
    for (const char* name : fight::TFightField::kPathPictureNames) {
      shade = static_cast<uint8_t>(shade + 15);
      // The first picture gets (240, 15, 45). The last channel wraps in the cast: a shade of 90
      // gives 270, stored as 14.
      const testkit::BmpColor colour{static_cast<uint8_t>(255 - shade), shade, static_cast<uint8_t>(shade * 3)};
      members.emplace_back(std::string(name) + ".bmp", testkit::WriteBmp(testkit::SolidBmp(24, 12, colour)));
    }
    roots.Write("pic\\path.Bmg", testkit::WritePictureArchive(members));
    media::RegisterArchive(pictures.Archives, pictures.Files, "pic\\path.Bmg");
  }
  fight::TFightHum& Own() { return *Field().Fighter(1); }
  // The player picks where to walk: range shown, preview on at the cell.
  void Picking(TPoint cell) {
    Field().CurrentSlot = 1;
    // The range has to exist before a test calls BuildPath, which finds its way through it.
    Own().BuildMoveRange(0, 0, 0, 1);
    manager->MovePreview = {true, cell};
  }
  static TPoint Step(TPoint c, const char* way, int32_t n = 1) { return world::GridStepByName(way, c, n); }
  bool SurfaceBlank() const {
    for (int32_t i = 0; i < surface.Width() * surface.Height(); ++i)
      if (surface.Pixels()[i] != 0) return false;
    return true;
  }
};

TEST_F(PathPreview, PicturesOfLinesCornersHeadsAndTails) {
  // Directions: 1 top-left, 2 bottom-left, 3 top-right, 4 bottom-right. The
  // middle cell C has the target side in direction a and the fighter's
  // side in direction b.
  struct Case {
    int32_t A, B;
    P Inner, Head, Tail;
  };
  // The head follows a, while the tail points back at C and so takes the opposite of b (1 against
  // 4, 2 against 3). For a 4 and b 2 the head is Rb and the tail Rt.
  const Case cases[] = {
      {1, 4, P::kPathLineL, P::kPathHeadLt, P::kPathShortLt},  {2, 3, P::kPathLineR, P::kPathHeadLb, P::kPathShortLb},
      {4, 3, P::kPathCrossL, P::kPathHeadRb, P::kPathShortLb}, {3, 4, P::kPathCrossL, P::kPathHeadRt, P::kPathShortLt},
      {4, 2, P::kPathCrossT, P::kPathHeadRb, P::kPathShortRt}, {2, 1, P::kPathCrossR, P::kPathHeadLb, P::kPathShortRb},
      {1, 3, P::kPathCrossB, P::kPathHeadLt, P::kPathShortLb},
  };
  // The empty entry 0 lets directions 1 to 4 be used directly as indices.
  const char* ways[] = {"", "LT", "LB", "RT", "RB"};
  fight::TFightField& f = Field();
  // Made-up ids of 100 plus the index tie each result to its enum value, whatever ids the loaded
  // pictures received.
  for (size_t i = 0; i < f.PathPictureIds.size(); ++i) f.PathPictureIds[i] = 100 + static_cast<int32_t>(i);
  const TPoint c{20, 50};
  for (const Case& k : cases) {
    f.PathLen = 3;
    // Cell 1 is the target and cell PathLen the one nearest the fighter, whose own cell is not
    // part of this path.
    f.PathCells[1] = Step(c, ways[k.A]);
    f.PathCells[2] = c;
    f.PathCells[3] = Step(c, ways[k.B]);
    f.ComputePathPictures();
    EXPECT_EQ(f.PathPictures[2], 100 + k.Inner) << "a " << k.A << " b " << k.B;
    EXPECT_EQ(f.PathPictures[1], 100 + k.Head) << "a " << k.A << " b " << k.B;
    EXPECT_EQ(f.PathPictures[3], 100 + k.Tail) << "a " << k.A << " b " << k.B;
  }
}

TEST_F(PathPreview, ANeighbourTargetGivesOneCellThatIsNotDrawn) {
  const TPoint next = Step({kPathPreviewOwnCol, kPathPreviewOwnRow}, "RB");
  Picking(next);
  Field().BuildPath(1, next.X, next.Y);
  EXPECT_EQ(Field().PathLen, 1);
  surface.Clear();
  Field().DrawPath();
  EXPECT_TRUE(SurfaceBlank());
}

TEST_F(PathPreview, TheSameCellDoesNotRebuildAndANewCurrentFighterClears) {
  const TPoint target = Step({kPathPreviewOwnCol, kPathPreviewOwnRow}, "RB", 3);
  Picking(target);
  Field().BuildPath(1, target.X, target.Y);
  ASSERT_EQ(Field().PathLen, 3);
  EXPECT_EQ(Field().PathCells[3], Step({kPathPreviewOwnCol, kPathPreviewOwnRow}, "RB"))
      << "the last cell is next to the fighter";
  // A marker value no rebuild would produce: if it survives the second BuildPath, the pictures
  // were not computed again.
  Field().PathPictures[1] = -7;
  Field().BuildPath(1, target.X, target.Y);
  EXPECT_EQ(Field().PathPictures[1], -7) << "pointer back on the same cell: kept";
  // The path was built for fighter 1, so drawing it with slot 2 current must drop it rather than
  // show another fighter's route.
  Field().CurrentSlot = 2;
  Field().DrawPath();
  EXPECT_EQ(Field().PathOwner, 0);
  EXPECT_EQ(Field().PathLen, 0);
}

TEST_F(PathPreview, TheArrowTimerFiresOncePerPeriodAtMost) {
  fight::TArrowTimer timer;
  // The wrap comes 64 ticks after start, so start + 99 reads as 35 and start + 100 as 36; elapsed
  // time must be an unsigned difference, not a comparison of tick values.
  const uint32_t start = 0xFFFFFFC0u;  // across the tick count's wrap
  // The first poll only starts the period and never fires.
  EXPECT_FALSE(timer.Poll(start));
  EXPECT_FALSE(timer.Poll(start + 99));
  EXPECT_TRUE(timer.Poll(start + 100));
  EXPECT_TRUE(timer.Poll(start + 1000)) << "a late frame fires once";
  // Only 30 ticks after the late firing: the missed periods are dropped, not made up one by one.
  EXPECT_FALSE(timer.Poll(start + 1030));
}

// Each firing works the state out afresh: off without a shown range, on once it is built, and off
// again when the fighter has moved, even though the range was not cleared.
TEST_F(PathPreview, TheTimerTurnsThePreviewOnWhileTheMoveRangeShows) {
  Field().CurrentSlot = 1;
  manager->ArrowTimerFired();
  EXPECT_FALSE(manager->MovePreview.On);
  Own().BuildMoveRange(0, 0, 0, 1);
  manager->ArrowTimerFired();
  EXPECT_TRUE(manager->MovePreview.On);
  Own().HasMoved = 1;
  manager->ArrowTimerFired();
  EXPECT_FALSE(manager->MovePreview.On);
}

TEST_F(PathPreview, ThePreviewDrawsItsArrowsOnTheGrid) {
  // Two steps each in two directions rule out a straight line, so the image also covers a corner.
  const TPoint target = Step(Step({kPathPreviewOwnCol, kPathPreviewOwnRow}, "RB", 2), "RT", 2);
  Picking(target);
  Field().BuildPath(1, target.X, target.Y);
  surface.Clear();
  Field().DrawPath();
  // Tells an empty drawing apart from a wrong one before the image is compared.
  EXPECT_FALSE(SurfaceBlank());
  EXPECT_EQ(testkit::CompareWithGolden("move_path_preview", surface.Pixels(), surface.Width(), surface.Height()), "");
}

}  // namespace
}  // namespace fight_tests
