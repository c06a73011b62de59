// Figures of persons in windows and the dialogue boxes' persons: which shape
// of which window set a person shows, in which row and frame, drawn from
// flat-colour sets (one colour per shape, so the picture names the shapes).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "actors/figures/talk_figures.h"
#include "actors/figures/window_figures.h"
#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "base/service.h"
#include "seams/shell.h"
#include "sprite_support.h"
#include "testkit/golden_image.h"

namespace actors::test {
namespace {

testkit::SpriteRgb Colour(int i) {
  return {static_cast<uint8_t>(30 + 13 * i), static_cast<uint8_t>(220 - 11 * i), static_cast<uint8_t>(15 + 17 * i)};
}
// Frame f fills column x0 + f of an 8 x 8 canvas.
testkit::SpriteFrame ColumnFrame(int f, int x0) {
  return testkit::MakeSpriteFrame(8, 8, 0, 0, 8, 8, [f, x0](uint32_t x, uint32_t) { return int(x) == x0 + f; });
}
// `frames` frames (columns x0, x0 + 1, ...) in each of the given rows.
testkit::SpriteShape Shape(int colour, std::set<uint8_t> rows, int frames = 3, int x0 = 0) {
  testkit::SpriteShape s;
  for (uint8_t row : rows) {
    for (int f = 0; f < frames; ++f) s.Frames.push_back(ColumnFrame(f, x0));
    s.RowCounts[row] = static_cast<uint8_t>(frames);
    s.LastRow = row;
  }
  s.Palette[1] = Colour(colour);
  return s;
}
std::set<uint8_t> AllRows() {
  std::set<uint8_t> rows;
  for (uint8_t r = 0; r < 40; ++r) rows.insert(r);
  return rows;
}

// Colours by the shape they stand for.
enum : int { k4601, k4603, k4621, k5601, k5621, k9011, k9053, k8172, k8099, k8050, k8333, k1005, kBody, kCoat, kCount };

class WindowFigures : public SpriteTest {
 protected:
  WindowFigures() : surface(200, 200) {
    world.Main = surface.Target();
    Set("004f", 4600, {{1, Shape(k4601, AllRows())}, {3, Shape(k4603, AllRows())}, {21, Shape(k4621, AllRows())}});
    Set("005f", 5600, {{1, Shape(k5601, AllRows())}, {21, Shape(k5621, {3})}});
    Set("009", 9000, {{11, Shape(k9011, {0})}});
    Set("009_b01", 9050, {{3, Shape(k9053, {0})}});
    Set("008", 8000, {{172, Shape(k8172, AllRows())}, {99, Shape(k8099, {0})}, {50, Shape(k8050, AllRows())}});
    Set("008un", 8300, {{33, Shape(k8333, {0, 2})}});
    Set("001", 1000, {{5, Shape(k1005, AllRows())}});
    PutWord(world.Npc(3001), 94, 8001);  // the plain figure, shown as 8172
    PutWord(world.Npc(3002), 94, 8050);
    PutWord(world.Npc(3002), 83, 8333);
  }
  void Set(const std::string& name, int32_t base, std::map<int, testkit::SpriteShape> rows) {
    Open(name, testkit::ShapesAtRows(rows))->ShapeIdBase = base;
  }
  // The shapes drawn, by colour, and the frame columns seen.
  std::set<int> Drawn() const {
    std::set<int> out;
    for (const auto& [at, v] : surface.Drawn())
      for (int i = 0; i < kCount; ++i)
        if (v == Rgb565(Colour(i))) out.insert(i);
    return out;
  }
  std::set<int> Columns() const {
    std::set<int> out;
    for (const auto& [at, v] : surface.Drawn()) out.insert(at.first - (person.ScreenX - 4));
    return out;
  }

  Surface surface;
  THuman person{-2};
};

TEST_F(WindowFigures, EachPersonShowsTheWindowFigureOfItsKind) {
  struct Case {
    const char* what;
    uint8_t bodyKind;
    int32_t id, shapeId;
    uint8_t secondLook;
    std::set<int> drawn;
  };
  const Case cases[] = {
      {"body kind 3", 3, 7, 0, 0, {k4601}},
      {"its second look", 3, 7, 0, 2, {k4603}},
      {"body kind 4", 4, 7, 0, 0, {k5601}},
      {"an item not listed", 250, 39000, 0, 0, {k9011}},
      {"an NPC's 8001", 0, 3001, 0, 0, {k8172}},
      {"a transformed person", 0, 3001, 3002, 0, {k8050}},
      {"a scene-class person", 0, 150, 0, 0, {k8099}},
      {"body kind 1", 1, 7, 0, 0, {}},
      {"body kind 2", 2, 7, 0, 0, {}},
  };
  for (const Case& c : cases) {
    surface.Clear();
    person.BodyKind = c.bodyKind, person.Id = c.id, person.ShapeId = c.shapeId, person.SecondLookNo = c.secondLook;
    person.ScreenX = 20, person.ScreenY = 20;
    DrawHumanFigure(person, 0, false);
    EXPECT_EQ(Drawn(), c.drawn) << c.what;
  }
}

TEST_F(WindowFigures, TheTalkPortraitTakesItsWordRowAndFrameAndNeverAdvancesTheFrame) {
  person.BodyKind = 0, person.Id = 3002, person.ScreenX = 20, person.ScreenY = 20;
  struct Case {
    uint8_t which;
    std::set<int> columns;
  };
  // 4..6 take the word at 83 in row 0 with frames 0, 1, 2; 1..3 (word 118) and 13 are 0 here.
  const Case cases[] = {{4, {0}}, {5, {1}}, {6, {2}}, {1, {}}, {13, {}}, {0, {}}, {14, {}}};
  for (const Case& c : cases) {
    surface.Clear();
    person.FrameNo = 1;
    DrawNpcTalkPortrait(person, c.which, 0);
    EXPECT_EQ(Columns(), c.columns) << int(c.which);
    EXPECT_EQ(person.FrameNo, 1) << int(c.which);
  }
  // Word 118 is the one 13 reads, in row 2.
  PutWord(world.Npc(3002), 118, 8333);
  surface.Clear();
  DrawNpcTalkPortrait(person, 13, 0);
  EXPECT_EQ(Columns(), std::set<int>{0});
}

TEST_F(WindowFigures, PortraitsOfRolesAndOfTheChatWindow) {
  person.BodyKind = 4, person.SecondLookNo = 0, person.ScreenX = 20, person.ScreenY = 20;
  person.ActionRow = 5;  // facing down-right: no frames in that row of 5621
  DrawRolePortrait(person);
  EXPECT_EQ(Drawn(), std::set<int>{k5621}) << "a body-kind-4 role always shows row 3";
  surface.Clear();
  DrawChatPortrait(person);
  EXPECT_EQ(Drawn(), std::set<int>{}) << "the chat window follows the facing";
  person.ActionRow = 3;
  DrawChatPortrait(person);
  EXPECT_EQ(Drawn(), std::set<int>{k5621});

  surface.Clear();
  person.BodyKind = 0, person.Id = 1, person.LookNo = 5, person.ActionRow = 12, person.PosePhase = 7;
  DrawNpcLookFigure(person);
  EXPECT_EQ(Drawn(), std::set<int>{k1005});
  EXPECT_EQ(person.PosePhase, 255);
}

TEST_F(WindowFigures, TheFrameHeadersAreThoseOfTheFramesTheFiguresDraw) {
  // Frames whose header names them: image x 10 row + frame, canvas 50 + frame,
  // width 4 + row.
  const auto named = [](std::set<uint8_t> rows) {
    testkit::SpriteShape s;
    for (uint8_t row : rows) {
      for (int f = 0; f < 3; ++f)
        s.Frames.push_back(testkit::MakeSpriteFrame(static_cast<uint16_t>(50 + f), 8,
                                                    static_cast<uint16_t>(10 * row + f), 0, 4u + row, 8,
                                                    [](uint32_t, uint32_t) { return true; }));
      s.RowCounts[row] = 3;
      s.LastRow = row;
    }
    return s;
  };
  Set("004f", 4600, {{1, named({0, 1, 2})}});
  Set("008un", 8300, {{33, named({0, 2})}});
  person.BodyKind = 3, person.Id = 7, person.ShapeId = 0, person.SecondLookNo = 0;
  person.ActionRow = 2, person.FrameNo = 1;
  const std::optional<JmaFrameHeader> figure = HumanFigureFrame(person, true);
  ASSERT_TRUE(figure);
  EXPECT_EQ(figure->ImageX, 21);
  EXPECT_EQ(figure->CanvasWidth, 51);
  EXPECT_EQ(figure->Width, 6u);
  // Part 5 of the portrait: word 83, row 0, frame 1; part 13: word 118, row 2, frame 0.
  person.BodyKind = 0, person.Id = 3002;
  const std::optional<JmaFrameHeader> portrait = NpcTalkPortraitFrame(person, 5);
  ASSERT_TRUE(portrait);
  EXPECT_EQ(portrait->ImageX, 1);
  PutWord(world.Npc(3002), 118, 8333);
  ASSERT_TRUE(NpcTalkPortraitFrame(person, 13));
  EXPECT_EQ(NpcTalkPortraitFrame(person, 13)->ImageX, 20);
  // No figure, no frame.
  EXPECT_FALSE(NpcTalkPortraitFrame(person, 0));
  person.BodyKind = 1;
  EXPECT_FALSE(HumanFigureFrame(person, true));
  person.BodyKind = 3, person.ActionRow = 9;
  EXPECT_FALSE(HumanFigureFrame(person, true)) << "a row the shape lacks";
}

TEST_F(WindowFigures, WindowFiguresMatchTheirGoldenImage) {
  const struct {
    uint8_t bodyKind;
    int32_t id;
    uint8_t second, frame;
  } figures[] = {{3, 7, 2, 0}, {4, 7, 0, 1}, {250, 39000, 0, 0}, {0, 3001, 0, 2}, {0, 150, 0, 1}};
  Surface canvas(64, 48);
  world.Main = canvas.Target();
  int32_t x = 6;
  for (const auto& f : figures) {
    person.BodyKind = f.bodyKind, person.Id = f.id, person.SecondLookNo = f.second, person.FrameNo = f.frame;
    person.ScreenX = x, person.ScreenY = 20, person.ShapeId = 0;
    DrawHumanFigure(person, 0, false);
    x += 12;
  }
  EXPECT_EQ(testkit::CompareWithGolden("window_figures", canvas.Pixels(), 64, 48), "");
}

// The dialogue boxes' persons, resolved through the actor manager.
class TalkFigures : public WindowFigures {
 protected:
  TalkFigures() : talk(manager) {
    Set("004", 4000, {{1, Shape(kBody, AllRows())}});
    Set("004c", 4200, {{1, Shape(kCoat, AllRows(), 3, 4)}});
    PutWord(world.Item(101), 26, 4201);  // the coat's figure for body kind 3
    THuman& me = manager.LocalPlayer();
    me.Id = 77, me.BodyKind = 3, me.LookNo = 1, me.SecondLookNo = 2, me.ActionRow = 4;
    me.MapX = 400, me.MapY = 300, me.ShadowOn = 0, me.MoveOn = 1;
    me.LookPattern.fill(4);
    me.MainEquip[1].ItemId = 101;
    world.Local = &me;
  }
  seams::TTalkPerson Me() const {
    seams::TTalkPerson t;
    t.Id = 77, t.PersonKind = 1, t.BodyKind = 3;
    return t;
  }
  THumManage manager;
  TTalkFigures talk;
};

TEST_F(TalkFigures, TheLocalPlayerSpeaksInItsComposedFigureAndKeepsItsOwnPlace) {
  const THuman& me = manager.LocalPlayer();
  talk.DrawFigure(Me(), 100, 150);
  EXPECT_EQ(Drawn(), (std::set<int>{kBody, kCoat}));
  EXPECT_EQ((TPoint{me.MapX, me.MapY}), (TPoint{400, 300}));
  EXPECT_EQ((TPoint{me.ScreenX, me.ScreenY}), (TPoint{0, 0}));
  EXPECT_EQ(talk.FigureWidth(Me()), 8);
  EXPECT_EQ(talk.FigureHeight(Me()), 8);

  // A player no table holds: the box has no look of it to show.
  seams::TTalkPerson stranger = Me();
  stranger.PersonKind = 2, stranger.Id = 555;
  surface.Clear();
  talk.DrawFigure(stranger, 100, 150);
  EXPECT_TRUE(Drawn().empty());
  // Given a look (a friend out of view), the figure wears it.
  TLookPattern worn;
  worn.fill(7);
  stranger.Look = worn;
  stranger.LookNo = 5;
  THuman preview(-2);
  talk.Preview(stranger, preview);
  EXPECT_EQ(preview.LookPattern, worn);
  EXPECT_EQ(preview.LookNo, 5);
}

TEST_F(TalkFigures, PortraitExpressionsTakeTheirRowsAndFrames) {
  struct Case {
    uint8_t face, blink;
    bool second;
    uint8_t row, frame;
  };
  // The plain face is the portrait pose (row 2), never the row the player
  // stands in (4, facing down).
  const Case cases[] = {{0, 1, false, 2, 1},   {1, 0, false, 2, 3}, {3, 0, false, 2, 4}, {4, 0, false, 5, 0},
                        {16, 0, false, 17, 0}, {2, 0, true, 3, 2},  {5, 0, true, 21, 0}};
  for (const Case& c : cases) {
    // A portrait set whose shape has frames only in the expected row.
    Set("004f", 4600, {{3, Shape(k4603, {c.row}, 5)}});
    surface.Clear();
    person.ScreenX = 100;
    talk.DrawPortrait(Me(), 100, 150, c.face, c.blink, c.second);
    EXPECT_EQ(Drawn(), std::set<int>{k4603}) << int(c.face) << " " << c.second;
    EXPECT_EQ(Columns(), std::set<int>{c.frame}) << int(c.face);
  }
  surface.Clear();
  talk.DrawPortrait(Me(), 100, 150, 0, 0, true);
  talk.DrawPortrait(Me(), 100, 150, 17, 0, false);
  EXPECT_TRUE(Drawn().empty()) << "the second person's plain face and faces above 16 draw nothing";
}

TEST_F(TalkFigures, TheStartingGarmentIsTheRoleKindsOwn) {
  seams::TTalkPerson me = Me();
  me.SubKind = 0;  // body kind 3, look 0: role kind 6
  EXPECT_FALSE(talk.WearsStartGarment(me));
  manager.LocalPlayer().MainEquip[1].ItemId = 21001;
  const bool first = talk.WearsStartGarment(me);
  manager.LocalPlayer().MainEquip[1].ItemId = 21002;
  EXPECT_NE(first, talk.WearsStartGarment(me)) << "one of the two garments is the role's";
  seams::TTalkPerson npc;
  npc.Id = 9, npc.PersonKind = 3;
  EXPECT_FALSE(talk.WearsStartGarment(npc));
}

TEST_F(TalkFigures, TheRoleListFigureAndTheRestingPlayer) {
  person.ScreenX = 100;
  talk.DrawListFigure(3, 2, 444444444, 444444444, 100, 150);
  EXPECT_EQ(Drawn(), std::set<int>{k4603});
  surface.Clear();
  talk.DrawListFigure(1, 2, 444444444, 444444444, 100, 150);
  EXPECT_TRUE(Drawn().empty());

  // Lying in the player's look: row 26 only.
  Set("004", 4000, {{1, Shape(kBody, {26})}});
  Set("004c", 4200, {{1, Shape(kCoat, {26}, 3, 4)}});
  surface.Clear();
  talk.DrawRestingPlayer(100, 150);
  EXPECT_EQ(Drawn(), (std::set<int>{kBody, kCoat}));
  EXPECT_EQ(manager.LocalPlayer().ActionRow, 4);
}

}  // namespace
}  // namespace actors::test
