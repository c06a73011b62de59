// The field's frame: the stable depth order of the draw list, its cap, the
// round counter pixel-exact on a small surface, and the end sequence's steps.
#include <array>
#include <string>
#include <vector>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "drawn_fight_fixture.h"
#include "fight/presentation/battle_ground.h"
#include "gamedb/scenes/fight_entry_table.h"
#include "media/effects/number_sprites.h"
#include "media/pictures/archives/archive_list.h"
#include "media/pictures/archives/pack_directory.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/text/text_writer.h"
#include "platform/devices/surface.h"
#include "seams/missions.h"
#include "testkit/bmp_writer.h"
#include "testkit/map_writer.h"
#include "testkit/pack_writer.h"
#include "testkit/picture_archive_writer.h"
#include "testkit/test_roots.h"
#include "world/ground_object.h"
#include "world/set_scene_element.h"

namespace fight_tests {
namespace {

// The red and blue parts are multiples of 8 and the green ones multiples of 4, so these colours
// lose nothing in 16-bit 5-6-5 pixels and can be compared exactly.
constexpr testkit::BmpColor kRed{248, 0, 0}, kBlue{0, 0, 248}, kWhite{248, 252, 248};

class FieldFrame : public DrawnFightFixture {
 protected:
  // The surface is 480 by 40: just enough for the round counter, so tests that probe other things
  // must first move them into this strip.
  FieldFrame() : DrawnFightFixture(480, 40) {}
  fight::TFieldContext FieldContext() override {
    fight::TFieldContext field = DrawnFightFixture::FieldContext();
    // Without this the field would have no number sprites from this fixture to draw the round
    // counter with.
    field.Numbers = &numbers;
    return field;
  }
  // Returned by value, so a test has to fill groundResources before it calls Start.
  world::TMapResources GroundResources() override { return groundResources; }
  void SetUp() override {
    DrawnFightFixture::SetUp();
    std::vector<testkit::ArchiveMember> members;
    members.emplace_back("Icon_RoundHead.bmp", testkit::WriteBmp(testkit::SolidBmp(20, 6, kRed)));
    members.emplace_back("Icon_RoundEnd.bmp", testkit::WriteBmp(testkit::SolidBmp(4, 6, kBlue)));
    // Ten digits stand one above the other, each 6 wide and 5 high. They are all plain white, so a
    // test can pin where a digit is drawn but not which one.
    testkit::BmpImage digits = testkit::SolidBmp(6, 50, kWhite);
    members.emplace_back("Num_white4_1.bmp", testkit::WriteBmp(digits));
    LoadPictures("pic\\fight.Bmg", members, {"Icon_RoundHead", "Icon_RoundEnd", "Num_white4_1"});
    // Number sprites are looked up among the pictures, so the archive has to be loaded first.
    numbers.LoadNumberSprites();
  }
  // Returns the slot the fighter got, which is also its index in the draw list; the state the call
  // writes back is not kept.
  uint8_t Add(uint32_t id, uint8_t col, uint8_t row) {
    uint8_t state = 1;
    return Field().AddFighterById(id, col, row, 0, false, 6, fight::TFighterBlock{}, state);
  }
  // The (kind, index) pairs of the draw list, in drawing order.
  std::vector<std::pair<int, int>> Order() {
    // The kinds met in these tests are 2 for a fighter, 5 for an object of the map, 29 for a
    // structure piece and 30 for a ground object of the scene. The list is filled from entry 1.
    std::vector<std::pair<int, int>> out;
    for (int32_t i = 1; i <= Field().Drawing.DrawCount; ++i)
      out.push_back({Field().Drawing.DrawList[i].Kind, Field().Drawing.DrawList[i].Index});
    return out;
  }

  media::TDrawNumber numbers{pictures};
  world::TMapResources groundResources;
};

TEST_F(FieldFrame, EqualDepthsDrawFightersInSlotOrderThenStructurePieces) {
  Start(StartBody());
  fight::TFightField& f = Field();
  const uint8_t a = Add(20101, 5, 20), b = Add(20102, 6, 20);
  ASSERT_EQ(a, 1);
  ASSERT_EQ(b, 2);
  // A structure piece whose depth matches the fighters' (cell y 500 + 25).
  world::TSetSceElement& s = *f.StructureSlots.Structures[1];
  s.CellCol = 7, s.CellRow = 20;
  s.SliceCount = 1;
  // The piece's depth adds to the 500 of row 20, giving 525 like the fighters.
  s.Slices[1].Depth = 25;
  f.StructureSlots.StructureCount = 1;
  // Added after the structure was set up, yet listed before it: at equal depth the kind decides
  // first, then the slot.
  const uint8_t c = Add(20103, 4, 20);
  f.View.CameraX = 0, f.View.CameraY = 0;
  f.BuildDrawList();
  EXPECT_EQ(Order(), (std::vector<std::pair<int, int>>{{2, a}, {2, b}, {2, c}, {29, 1}}));

  // A deeper fighter goes after the piece, a shallower one before all.
  f.Fighter(b)->MapY += 1;
  f.Fighter(c)->MapY -= 1;
  f.BuildDrawList();
  EXPECT_EQ(Order(), (std::vector<std::pair<int, int>>{{2, c}, {2, a}, {29, 1}, {2, b}}));
}

// A battle ground that shows a map lists the map's standing objects by their
// depth among the fighters; its other objects, and a ground of layers, none.
TEST_F(FieldFrame, AMapGroundsStandingObjectsTakeTheirDepthAmongTheFighters) {
  Start(StartBody());
  fight::TFightField& f = Field();
  const uint8_t a = Add(20101, 5, 20);  // depth 525
  fight::KP_TBattleGround& g = *manager->Ground();
  world::TMap& map = *g.GroundMap;
  map.ObjectCount = 3;
  // Entry 0 is padding, as objects count from 1. Object 1 at 520 comes before the fighter at 525
  // and object 2 at 530 after it; object 3 at 510 would come first, but its layer 2 keeps it out.
  const int32_t depths[] = {0, 520, 530, 510};
  const uint8_t layers[] = {0, 3, 3, 2};
  for (int32_t k = 1; k <= 3; ++k) {
    map.Object(k).Layer = layers[k];
    map.Object(k).MapY = depths[k];
    map.Object(k).DepthOffset = 0;
  }
  f.View.CameraX = 0, f.View.CameraY = 0;
  // Tried first with the same objects in place, so the mode alone accounts for the difference
  // between the two lists.
  g.DrawMode = fight::kGroundTwoLayers;
  f.BuildDrawList();
  EXPECT_EQ(Order(), (std::vector<std::pair<int, int>>{{2, a}}));
  g.DrawMode = fight::kGroundMap;
  f.BuildDrawList();
  EXPECT_EQ(Order(), (std::vector<std::pair<int, int>>{{5, 1}, {2, a}, {5, 2}}));
}

// A wide field remembers the own side on its first frame: the panels then
// stand over the other side's fighters.
TEST_F(FieldFrame, AWideFieldRemembersTheOwnSideOnItsFirstFrame) {
  Start(StartBody({Record(2, kOwnId, 5, 40, 2), Record(6, 20101, 9, 30, 1)}));
  fight::TFightField& f = Field();
  f.WideField = 1;
  ASSERT_EQ(f.InfoSide, 0u);
  f.Frame();
  EXPECT_EQ(f.InfoSide, 2u);
  // The own fighter changes sides, so a field that read the side again on each frame would now
  // show 1.
  f.Fighter(f.FindFighterSlot(kOwnId))->Side = 1;
  f.Frame();
  EXPECT_EQ(f.InfoSide, 2u) << "kept for the fight";
}

TEST_F(FieldFrame, AFlyingFighterIsListedBelowTheScreenAndLast) {
  Start(StartBody());
  fight::TFightField& f = Field();
  // Rows are 25 pixels apart, so row 42 lies at 1050 while row 20 lies at 500.
  const uint8_t low = Add(20101, 5, 20), flyer = Add(20102, 5, 42);
  f.View.CameraX = 0, f.View.CameraY = 0;
  f.BuildDrawList();
  EXPECT_EQ(Order(), (std::vector<std::pair<int, int>>{{2, low}})) << "y 1050 is below the screen";
  f.Fighter(flyer)->Flying = 1;
  f.BuildDrawList();
  EXPECT_EQ(Order(), (std::vector<std::pair<int, int>>{{2, low}, {2, flyer}}));
}

TEST_F(FieldFrame, TheListTakesAtMost2399Entries) {
  Start(StartBody());
  fight::TFightField& f = Field();
  world::TSetSceElement& s = *f.StructureSlots.Structures[1];
  s.CellCol = 5, s.CellRow = 20;
  s.SliceCount = 30;
  // Pieces get different depths, so the cap is tested on a list that also has to be sorted.
  for (int piece = 1; piece <= 30; ++piece) s.Slices[piece].Depth = piece;
  // 81 structures of 30 pieces: 2430 pieces, the last 31 dropped.
  for (int slot = 2; slot <= 81; ++slot) {
    f.StructureSlots.Structures[slot]->CellCol = 5, f.StructureSlots.Structures[slot]->CellRow = 20;
    f.StructureSlots.Structures[slot]->SliceCount = 30;
    f.StructureSlots.Structures[slot]->Slices = s.Slices;
  }
  f.StructureSlots.StructureCount = 81;
  f.BuildDrawList();
  EXPECT_EQ(f.Drawing.DrawCount, 2399);
  // Entries run from 1 to 2399, so the array has to be larger than the cap for this entry to be
  // read.
  EXPECT_EQ(f.Drawing.DrawList[2400].Kind, 0) << "entry 2400 is never filled";
}

TEST_F(FieldFrame, TheRoundCounterStandsAt360By10) {
  Start(StartBody());
  Field().RoundCounter.RoundNumber = 7;
  // On a cleared surface a pixel of 0 means that nothing was drawn there, which the checks beside
  // the counter's edges rely on.
  surface.Clear();
  Field().DrawRoundCounter();
  EXPECT_EQ(surface.Pixel(360, 10), testkit::Pack565(kRed));
  // The head is 20 by 6, so its last pixel is 19 to the right and 5 below (360,10).
  EXPECT_EQ(surface.Pixel(379, 15), testkit::Pack565(kRed));
  EXPECT_EQ(surface.Pixel(359, 10), 0);
  // One digit 6 x 5 at (20 + 366, 13); the end cap at 20 + 373 + 18.
  EXPECT_EQ(surface.Pixel(386, 13), testkit::Pack565(kWhite));
  EXPECT_EQ(surface.Pixel(411, 10), testkit::Pack565(kBlue));
  EXPECT_EQ(surface.Pixel(410, 10), 0);
}

TEST_F(FieldFrame, TheEndSequenceStepsFiveToZeroInThreeThousandThreeHundredFiftyMilliseconds) {
  Start(StartBody());
  fight::TFightField& f = Field();
  f.EndState.FightOver = 1;
  f.EndState.DeadCountSide2 = 2;
  f.EndState.GainedItemCount = 3;
  // Steps are timed from this stamp, so it is set to the clock's present time; an old stamp would
  // shorten the first step.
  f.PhaseStamp = clock.Now();
  std::vector<uint32_t> stepsAt;
  int32_t last = f.EndState.EndStep;
  uint32_t elapsed = 0;
  // The limit of 5000 ms ends the loop even if the sequence never does.
  while (f.EndState.FightOver && elapsed < 5000) {
    // The frame runs before the clock moves, so elapsed is the very time that frame saw.
    f.Frame();
    if (f.EndState.EndStep != last) {
      stepsAt.push_back(elapsed);
      last = f.EndState.EndStep;
    }
    clock.Advance(10);
    elapsed += 10;
  }
  // The first three steps take 450 ms each and the last two 1000 ms each: 1350, then 2350 and
  // 3350. The fight is over only when the last step is reached.
  EXPECT_EQ(stepsAt, (std::vector<uint32_t>{450, 900, 1350, 2350, 3350}));
  EXPECT_EQ(f.EndState.FightOver, 0);
  // The first file goes out as music and the second as a sound, so they are recorded in different
  // places.
  EXPECT_EQ(Music, (std::vector<std::string>{"sound\\test_battleend_1.wav"}));
  EXPECT_EQ(sounds.Heard(), (std::vector<std::string>{"sound\\test_battleend_2.wav"}));
  // The counts are copied into the result fields, where they can still be read after the sequence
  // has ended.
  EXPECT_EQ(f.EndState.ResultDeadCount, 2);
  EXPECT_EQ(f.EndState.ResultGainedCount, 3);
}

TEST_F(FieldFrame, TheEndSequenceDarkensTheWholeScreen) {
  Start(StartBody());
  // The pitch is in bytes and a pixel takes two of them, hence the division when stepping from row
  // to row.
  for (int32_t y = 0; y < surface.Height(); ++y)
    for (int32_t x = 0; x < surface.Width(); ++x) surface.Pixels()[y * surface.Pitch() / 2 + x] = 0xFFFF;
  Field().EndState.FightOver = 1;
  Field().Frame();
  EXPECT_LT(surface.Pixel(0, 0), 0xFFFF);
  // Opposite corners are compared, so a darkening that stopped short of the far edge would be
  // noticed.
  EXPECT_EQ(surface.Pixel(0, 0), surface.Pixel(479, 39));
}

TEST_F(FieldFrame, TheThinkTimeIsCentredOn415AndTheAttackHintStandsOverItsFighter) {
  Start(StartBody());
  fight::TFightField& f = Field();
  const uint8_t slot = Add(20101, 5, 20);
  std::vector<media::TTextOutCall> texts;
  media::SetTextOutHook([&](const media::TTextOutCall& call) { texts.push_back(call); });
  f.DrawLateOverlays();
  EXPECT_TRUE(texts.empty()) << "no command phase yet";

  f.CommandPhase = 1, f.ThinkTimeShown = 1, f.ThinkTimeLeft = 9;
  f.CurrentSlot = slot, f.AttackHint.HintSlot = slot;
  // The fighter stands where the field shows it at (300, 400).
  const TPoint view = f.NumberView();
  f.Fighter(slot)->MapX = 300 + view.X, f.Fighter(slot)->MapY = 400 + view.Y;
  f.Fighter(slot)->HeightOffsetPx = 0;
  f.DrawLateOverlays();
  // The hook refers to the local list of texts, so it has to be removed before the test ends.
  media::SetTextOutHook({});
  std::vector<media::TTextOutCall> ours;
  for (const auto& t : texts)
    if (t.Size == 12 && t.Effect == 2) ours.push_back(t);
  ASSERT_EQ(ours.size(), 2u);
  const std::string think = base::Big5Text("進攻方剩餘思考時間:") + "9";
  EXPECT_EQ(ours[0].Text, think);
  // A byte of Big5 text is 6 pixels wide at size 12. Nine characters, the colon and the digit make
  // 20 bytes or 120 pixels, so the text starts at 415 - 60 = 355.
  EXPECT_EQ(ours[0].X, 415 - 6 * int32_t(think.size()) / 2);
  EXPECT_EQ(ours[0].Y, 45);
  EXPECT_EQ(ours[1].Text, base::Big5Text("可直接點選怪物進行攻擊"));
  // For a fighter shown at (300,400) the hint stands at (255,280).
  EXPECT_EQ(ours[1].X, 300 - 45);
  EXPECT_EQ(ours[1].Y, 400 - 90 - 30);
}

// While a target is to be locked the pointer turns to kind 7 and the pick
// is named beside it.
TEST_F(FieldFrame, TheTargetLockPickNamesItselfBesideThePointer) {
  struct World final : actors::TSpriteWorld {
    TPoint MainPointer() override { return {200, 300}; }
  } world;
  actors::SetSpriteWorld(&world);
  Start(StartBody());
  std::vector<media::TTextOutCall> texts;
  media::SetTextOutHook([&](const media::TTextOutCall& call) { texts.push_back(call); });
  const auto lockTexts = [&] {
    std::vector<std::pair<int32_t, int32_t>> at;
    for (const auto& t : texts)
      if (t.Text == base::Big5Text("請選擇鎖定目標") && t.Size == 12) at.push_back({t.X, t.Y});
    return at;
  };
  Field().DrawLateOverlays();
  EXPECT_TRUE(lockTexts().empty());
  // The mode belongs to the manager and not to the field, yet the field's overlays follow it.
  manager->LockMode = 1;
  Field().DrawLateOverlays();
  // Frame is what turns the pointer; it runs with the hook still set, so the single text found
  // below shows that it does not write the label a second time.
  Field().Frame();
  media::SetTextOutHook({});
  actors::SetSpriteWorld(nullptr);
  // The label stands 25 pixels left of the pointer at (200,300) and 32 below it.
  EXPECT_EQ(lockTexts(), (std::vector<std::pair<int32_t, int32_t>>{{175, 332}}));
  EXPECT_EQ(mouse.Cursor, 7);
}

// In the short-memory mode the fight says so at (600, 515); the running
// dungeon's timer is asked for at (9, 205) every frame.
TEST_F(FieldFrame, TheLateOverlaysNameTheShortMemoryModeAndAskForTheDungeonTimer) {
  struct Missions final : seams::Missions {
    void DrawTimeLeft(int32_t X, int32_t Y, bool inFight) override { Calls.push_back({X, Y, inFight ? 1 : 0}); }
    std::vector<std::array<int32_t, 3>> Calls;
  } missions;
  // Puts the recorder in place as the missions service for this scope only, so later tests do not
  // see it.
  base::ScopedService<seams::Missions> missionsScope{missions};
  struct World final : actors::TSpriteWorld {
    uint8_t MemoryMode() override { return Memory; }
    uint8_t Memory = 0;
  } world;
  actors::SetSpriteWorld(&world);
  Start(StartBody());
  std::vector<media::TTextOutCall> texts;
  media::SetTextOutHook([&](const media::TTextOutCall& call) { texts.push_back(call); });
  const auto shortMemoryTexts = [&] {
    int n = 0;
    // Each match adds 1, so the sum counts only texts with the right words, place and size.
    for (const auto& t : texts) n += t.Text == base::Big5Text("掛機模式") && t.X == 600 && t.Y == 515 && t.Size == 12;
    return n;
  };
  Field().DrawLateOverlays();
  EXPECT_EQ(shortMemoryTexts(), 0);
  world.Memory = 2;
  Field().DrawLateOverlays();
  media::SetTextOutHook({});
  actors::SetSpriteWorld(nullptr);
  EXPECT_EQ(shortMemoryTexts(), 1);
  // One call for each of the two overlays: the timer is asked for whether or not the short-memory
  // mode is on.
  EXPECT_EQ(missions.Calls, (std::vector<std::array<int32_t, 3>>{{9, 205, 1}, {9, 205, 1}}));
}

// The scene's ground objects: placed from its chip list, a member the pack
// lacks skipped, the flat ones drawn under the fighters at the view origin,
// the standing one sorted in with them by its foot.
TEST_F(FieldFrame, TheScenesGroundObjectsStandWhereItsChipsPlaceThem) {
  constexpr testkit::BmpColor kGreen{0, 252, 0};
  std::vector<testkit::ArchiveMember> members;
  members.emplace_back("31001.bmp", testkit::WriteBmp(testkit::SolidBmp(4, 4, kGreen)));
  members.emplace_back("31002.bmp", testkit::WriteBmp(testkit::SolidBmp(6, 3, kBlue)));
  roots.Write("pic\\objects.Bmg", testkit::WritePictureArchive(members));
  media::RegisterArchive(pictures.Archives, pictures.Files, "pic\\objects.Bmg");
  const auto wem = [](int32_t picture, uint16_t w, uint16_t h, uint8_t layer) {
    testkit::WemDescription d;
    d.Picture = picture, d.Width = w, d.Height = h, d.Layer = layer, d.DepthIndex = 1;
    return testkit::PackMember(std::to_string(picture) + ".wem", testkit::WriteWem(d));
  };
  // The pack gives 31001 layer 3, which makes it the standing object, and 31002 layer 0, which
  // makes it the flat one.
  roots.Write("Data\\Wem.MMG", testkit::WritePack({wem(31001, 4, 4, 3), wem(31002, 6, 3, 0)}));
  const media::TNB_WmgData objects(roots.Files(), "Data\\Wem.MMG");
  groundResources.GroundObjectPack = &objects;
  groundResources.Files = &roots.Files();
  groundResources.Pictures = &pictures;
  Start(StartBody());
  fight::TFightField& f = Field();
  fight::KP_TBattleGround* ground = manager->Ground();
  ASSERT_TRUE(ground && ground->GroundMap);

  gamedb::rFightSceInfo scene;
  scene.ObjectCount = 4;  // one more than the list holds: the last is skipped
  // Entry 0 is unused, so four entries hold objects 1 to 3 and a count of 4 points one past the
  // end.
  scene.Objects.resize(4);
  scene.Objects[1] = {31001, 2000, 500};
  scene.Objects[2] = {31002, 1900, 480};
  scene.Objects[3] = {31999, 1950, 490};  // no such member
  f.Scenery.LoadSceneChips(scene, *ground->GroundMap);
  // The count is kept as the scene gives it, including objects that could not be placed, so code
  // that loops up to it must expect null from GroundObject.
  EXPECT_EQ(f.Scenery.ChipCount, 4);
  ASSERT_NE(f.GroundObject(1), nullptr);
  EXPECT_EQ(f.GroundObject(1)->MapX, 2000);
  EXPECT_EQ(f.GroundObject(1)->MapY, 500);
  ASSERT_NE(f.GroundObject(2), nullptr);
  EXPECT_EQ(f.GroundObject(3), nullptr);
  EXPECT_EQ(f.GroundObject(4), nullptr);

  // Depth 500 + 20 for the standing object: after a fighter at 500 + 25 - 10.
  const uint8_t near = Add(20101, 5, 20);
  // The fighter's depth becomes 515, just short of the object's 520.
  f.Fighter(near)->MapY -= 10;
  f.View.CameraX = 0, f.View.CameraY = 0;
  f.BuildDrawList();
  EXPECT_EQ(Order(), (std::vector<std::pair<int, int>>{{2, near}, {30, 1}}));

  surface.Clear();
  // With this camera the flat object lies 100 right of the view origin and 10 below it.
  f.View.CameraX = 1800, f.View.CameraY = 470;
  const TPoint origin = f.GroundOrigin();
  f.DrawFlatGroundObjects();
  const int32_t x = 1900 - 1800 + fight::kViewOriginX - origin.X, y = 480 - 470 + fight::kViewOriginY - origin.Y;
  // The probes below go one pixel beyond the picture, so the test stops here if the picture is not
  // well inside the small surface.
  ASSERT_TRUE(x > 0 && y > 0 && x + 6 < surface.Width() && y + 3 < surface.Height()) << x << "," << y;
  EXPECT_EQ(surface.Pixel(x, y), testkit::Pack565(kBlue));
  EXPECT_EQ(surface.Pixel(x + 5, y + 2), testkit::Pack565(kBlue));
  EXPECT_EQ(surface.Pixel(x - 1, y), 0);
  EXPECT_EQ(surface.Pixel(x + 6, y + 2), 0);
  // The standing one waits for its turn in the draw list.
  const int32_t sx = 2000 - 1800 + fight::kViewOriginX - origin.X;
  EXPECT_EQ(surface.Pixel(sx, 500 - 470 + fight::kViewOriginY - origin.Y), 0);
  // The list draws it, except while a stage motion holds the screen.
  f.View.CameraY = 490;
  const int32_t sy = 500 - 490 + fight::kViewOriginY - origin.Y;
  ASSERT_TRUE(sx > 0 && sy > 0 && sx + 4 < surface.Width() && sy + 4 < surface.Height()) << sx << "," << sy;
  // Built once for both passes: the stage motion is looked at when the list is drawn, and the
  // object stays listed meanwhile.
  f.BuildDrawList();
  for (const uint8_t stage : {0, 1}) {
    surface.Clear();
    f.StageMotion = stage;
    f.DrawDrawList();
    EXPECT_EQ(surface.Pixel(sx + 1, sy + 1), stage ? 0 : testkit::Pack565(kGreen)) << int{stage};
  }
  f.StageMotion = 0;

  // A scene without chips places none.
  f.Scenery.LoadSceneChips(gamedb::rFightSceInfo{}, *ground->GroundMap);
  EXPECT_EQ(f.Scenery.ChipCount, 0);
  EXPECT_EQ(f.GroundObject(1), nullptr);
}

}  // namespace
}  // namespace fight_tests
