// The move ghost: the hovered cell it stands on only while the move preview
// shows a cell the current fighter can walk to, nothing where its ready
// command would strike, and the ghost drawn over the path against its
// golden image.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/sprites/sprite_set.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "grid_fixture.h"
#include "testkit/golden_image.h"
#include "testkit/sprite_writer.h"

namespace fight_tests {
namespace {

// The fighter under test stands on this cell and is read back as fighter 1; the cells the tests
// aim at are steps counted from here.
constexpr uint8_t kOwnCol = 2, kOwnRow = 4;
constexpr uint16_t kStrike = 10001;

// The fixture's tables, the surface the sprites draw on and the set "009".
class GhostWorld final : public actors::TSpriteWorld {
 public:
  explicit GhostWorld(TablesWorld& tables) : tables_(tables) {}
  const gamedb::TGameTables* Tables() override { return tables_.Tables(); }
  actors::TSpriteTarget MainSurface() override { return Main; }
  // Any name other than "009" gets null, and so does "009" itself until SetUp has filled in Set.
  actors::Trole_show* SetNamed(std::string_view name) override { return name == "009" ? Set : nullptr; }
  // Main and Set are borrowed: the fixture keeps the surface and owns the set, and SetUp fills in
  // both before it registers this world.
  actors::TSpriteTarget Main;
  actors::Trole_show* Set = nullptr;

 private:
  TablesWorld& tables_;
};

// Shape 59 of the set: in each standing row 8..15 one bar, wider the further
// its facing turns, so the golden shows which row was drawn.
testkit::SpriteShape GhostShape() {
  testkit::SpriteShape shape;
  shape.Name = "ghost";
  shape.LastRow = 15;
  for (int32_t row = 0; row <= 15; ++row) {
    shape.RowCounts[static_cast<size_t>(row)] = 1;
    // The bar stays centred and its width repeats after eight rows: row 8 gives 6 pixels from x
    // 13, row 13 gives 16 from x 8, row 15 gives 20 from x 6.
    const uint32_t w = 6 + 2 * static_cast<uint32_t>(row % 8);
    shape.Frames.push_back(testkit::MakeSpriteFrame(32, 48, static_cast<uint16_t>((32 - w) / 2), 8, w, 30,
                                                    [](uint32_t x, uint32_t y) { return (x + y) % 5 == 0 ? 2 : 1; }));
  }
  return shape;
}

// Puts one fighter on an open floor with a hand-made sprite set, so a test can ask which cell gets
// the ghost and also inspect the pixels a draw leaves. The tests steer it through the fighter's
// range and movement fields and the manager's MovePreview.
class MoveGhost : public GridFixture {
 protected:
  void SetUp() override {
    GridFixture::SetUp();
    // Both files must be in place before the set is built from roots.Files(). Afterwards ghosts
    // holds only a plain pointer, while the unique_ptr keeps the set alive.
    const testkit::SpriteSetFiles files = testkit::WriteSpriteSet(testkit::ShapesAtRows({{59, GhostShape()}}));
    roots.Write("jma\\009.jma", files.Jma);
    roots.Write("jma\\009.jxa", files.Jxa);
    set = std::make_unique<actors::Trole_show>(roots.Files(), "009", 0);
    set->ShapeIdBase = 9000;
    ghosts.Set = set.get();
    ghosts.Main = {surface.Pixels(), surface.Width(), surface.Height(), surface.Pitch()};
    actors::SetSpriteWorld(&ghosts);
    LoadSkills({{kStrike, 0, 0, 0, 0, 0, 1}});
    Start(StartBody({Record(2, kOwnId, kOwnCol, kOwnRow, 1)}));
    FloorEverywhere();
    // The ghost stands 60 pixels below its cell: the view is lowered to keep
    // it on the surface.
    Field().CameraX = 0, Field().CameraY = 40;
    // The preview and the ready command belong to the current fighter, so slot 1 has to be
    // selected before either is asked about.
    Field().CurrentSlot = 1;
  }
  // The path's pictures in one grey each.
  void WritePathPictures() {
    std::vector<testkit::ArchiveMember> members;
    uint8_t shade = 40;
    for (const char* name : fight::TFightField::kPathPictureNames) {
      // The shade grows before it is used: the first picture is grey 50, the second 60.
      shade = static_cast<uint8_t>(shade + 10);
      members.emplace_back(std::string(name) + ".bmp",
                           testkit::WriteBmp(testkit::SolidBmp(24, 12, {shade, shade, shade})));
    }
    roots.Write("pic\\path.Bmg", testkit::WritePictureArchive(members));
    media::RegisterArchive(pictures.Archives, pictures.Files, "pic\\path.Bmg");
  }
  fight::TFightHum& Own() { return *Field().Fighter(1); }
  static TPoint Step(TPoint c, const char* way, int32_t n = 1) { return world::GridStepByName(way, c, n); }
  // Only zero counts as blank, so a test clears the surface before the draw it judges.
  bool SurfaceBlank() const {
    for (int32_t i = 0; i < surface.Width() * surface.Height(); ++i)
      if (surface.Pixels()[i] != 0) return false;
    return true;
  }

  // The inherited world is a base class member and therefore already constructed when ghosts takes
  // its reference.
  GhostWorld ghosts{world};
  std::unique_ptr<actors::Trole_show> set;
};

// The first row meets every condition; each later row changes a single flag or the cell, so a
// failure names the condition that was ignored.
TEST_F(MoveGhost, TheGhostStandsOnAHoveredCellTheFighterCanWalkTo) {
  const TPoint own{kOwnCol, kOwnRow}, reachable = Step(own, "RB", 3);
  struct Case {
    const char* What;
    bool PreviewOn, RangeShown, Moved, Walking, Fixed;
    TPoint Cell;
    std::optional<TPoint> Ghost;
  };
  const Case cases[] = {
      {"a reachable cell", true, true, false, false, false, reachable, reachable},
      {"the preview off", false, true, false, false, false, reachable, std::nullopt},
      {"no move range shown", true, false, false, false, false, reachable, std::nullopt},
      {"moved this round", true, true, true, false, false, reachable, std::nullopt},
      {"still walking", true, true, false, true, false, reachable, std::nullopt},
      {"the fixed layout", true, true, false, false, true, reachable, std::nullopt},
      {"its own cell", true, true, false, false, false, own, std::nullopt},
      {"beyond its move", true, true, false, false, false, Step(own, "RB", 12), std::nullopt},
      {"outside the grid", true, true, false, false, false, TPoint{60, 4}, std::nullopt},
  };
  for (const Case& k : cases) {
    fight::TFightField& f = Field();
    // The last argument 1 also turns MoveRangeShown on, so the case's flags must be set after this
    // call or the "no move range shown" row would be overwritten. Rebuilding in each pass keeps
    // one case from leaking into the next.
    Own().BuildMoveRange(0, 0, 0, 1);
    Own().MoveRangeShown = k.RangeShown ? 1 : 0;
    Own().HasMoved = k.Moved ? 1 : 0;
    // Points left over stand for a walk in progress; 0 means the fighter is at rest.
    Own().MovePoints = k.Walking ? 2 : 0;
    f.FixedLayout = k.Fixed ? 1 : 0;
    manager->MovePreview = {k.PreviewOn, k.Cell};
    EXPECT_EQ(f.MoveGhostCell(), k.Ghost) << k.What;
  }
}

TEST_F(MoveGhost, AReadyCommandThatStrikesTheCellShowsNoGhost) {
  const TPoint near = Step({kOwnCol, kOwnRow}, "RB"), far = Step({kOwnCol, kOwnRow}, "RB", 4);
  Own().ChosenSkill = kStrike;
  Own().MoveRangeShown = 0;
  // Without a ready command there is no strike to suppress the ghost, and the near cell would
  // prove nothing about it.
  ASSERT_TRUE(Field().CurrentCommandReady());
  surface.Clear();
  Own().DrawMoveGhost(near.X, near.Y);
  EXPECT_TRUE(SurfaceBlank()) << "the strike reaches the next cell";
  // There is no second Clear: this check relies on the near cell having left the surface blank, so
  // the pixels found now come from this draw.
  Own().DrawMoveGhost(far.X, far.Y);
  EXPECT_FALSE(SurfaceBlank()) << "out of its reach the ghost shows";
}

TEST_F(MoveGhost, TheGhostStandsAtThePathsEndFacingAsTheFighterDoes) {
  WritePathPictures();
  // The pictures must be loaded before LookUpPathPictures can find them by name.
  for (const char* name : fight::TFightField::kPathPictureNames) media::LoadPicture(pictures, name, 0, 0, 1);
  Field().LookUpPathPictures();
  const TPoint target = Step(Step({kOwnCol, kOwnRow}, "RB", 2), "RT", 1);
  Own().BuildMoveRange(0, 0, 0, 1);
  // Row 13 is 8 + 5, which GhostShape draws as a bar 16 pixels wide, so a ghost facing another way
  // changes the image.
  Own().ActionRow = 13;  // standing, facing 5
  // Drawing the ghost must not move the real fighter, so its screen position is kept here and
  // compared after the draw.
  const int32_t screenX = Own().ScreenX, screenY = Own().ScreenY;
  manager->MovePreview = {true, target};
  // BuildPath works on the range built above, and DrawPath runs before the ghost so that the ghost
  // ends up on top.
  Field().BuildPath(1, target.X, target.Y);
  surface.Clear();
  Field().DrawPath();
  const std::optional<TPoint> ghost = Field().MoveGhostCell();
  // Stops the test here when there is no ghost, since the next line dereferences the optional.
  ASSERT_EQ(ghost, target);
  Own().DrawMoveGhost(ghost->X, ghost->Y);
  EXPECT_EQ(Own().ScreenX, screenX);
  EXPECT_EQ(Own().ScreenY, screenY);
  EXPECT_EQ(Own().ActionRow, 13) << "the fighter's own row is put back";
  EXPECT_EQ(testkit::CompareWithGolden("move_ghost", surface.Pixels(), surface.Width(), surface.Height()), "");
}

}  // namespace
}  // namespace fight_tests
