// Drawing a person's frame: the row choice with the NPC fallback, rows the
// shape lacks, ground shadows, frame counts, animation steps, after-images
// and who is reported under the pointer.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "actors/sprites/figure_cache.h"
#include "actors/sprites/person_sprite.h"
#include "base/fault.h"
#include "sprite_support.h"

namespace actors::test {
namespace {

// A person whose animation step is recorded and scripted.
class StepPerson : public TSpritePerson {
 public:
  uint8_t NextFrame(uint8_t& counter, uint8_t frameOverride, int32_t shapeId) override {
    Steps.push_back({counter, frameOverride, shapeId});
    if (Throw) throw RangeFault("step");
    if (frameOverride != 255) return frameOverride;
    return Advance ? counter++ : counter;
  }
  void DrawAfterImages(bool before) override { AfterImages.push_back(before); }
  struct Step {
    uint8_t Counter, Override;
    int32_t Shape;
  };
  std::vector<Step> Steps;
  std::vector<bool> AfterImages;
  bool Throw = false;
  bool Advance = false;
};

// Rows with frames, each frame with image x = its frame number in the shape.
testkit::SpriteShape ShapeWithRows(std::initializer_list<std::pair<int, int>> rows, uint8_t lastRow) {
  testkit::SpriteShape s;
  for (auto [row, count] : rows) s.RowCounts[row] = static_cast<uint8_t>(count);
  int total = 0;
  for (uint8_t c : s.RowCounts) total += c;
  for (int i = 0; i < total; ++i) s.Frames.push_back(AsymmetricFrame(20, 40, static_cast<uint16_t>(i), 10));
  s.LastRow = lastRow;
  return s;
}

class DrawTest : public SpriteTest {
 protected:
  DrawTest() : surface(100, 200) {
    world.Main = surface.Target();
    person.Kind = 1;
    person.BodyKind = 1;
    person.ScreenX = 50, person.ScreenY = 60;
    person.ShadowOn = 1;
    person.SlotCode = 7;
  }
  uint8_t DrawShape(Trole_show& set, int32_t shape, uint8_t row, uint8_t frameOverride = 255) {
    return Draw(set, shape, row, frameCount, frameCounter, person, 1, frameOverride, 1, 255, 0, 0, 0, 0);
  }

  Surface surface;
  StepPerson person;
  uint8_t frameCount = 77, frameCounter = 0;
};

TEST_F(DrawTest, ARowPastTheLastRowDrawsNothingNotEvenAShadow) {
  auto set = Open("004", {ShapeWithRows({{0, 1}, {80, 2}}, 79)});
  EXPECT_EQ(DrawShape(*set, 1000, 80), 0);
  EXPECT_TRUE(surface.Drawn().empty());
  EXPECT_TRUE(world.Shadows.empty());
  EXPECT_EQ(frameCount, 77);
  EXPECT_TRUE(person.Steps.empty());
  DrawShape(*set, 1000, 0);
  EXPECT_EQ(world.Shadows, (std::vector<ShadowCall>{{TShadowSize::Small, 35, 56}}));
  EXPECT_FALSE(surface.Drawn().empty());
}

TEST_F(DrawTest, ShapeIdsBelow1000NeverDrawAFrame) {
  auto set = Open("004", {ShapeWithRows({{0, 1}}, 0)});
  EXPECT_EQ(DrawShape(*set, 999, 0), 0);
  EXPECT_EQ(frameCount, 0);
  EXPECT_TRUE(surface.Drawn().empty());
  EXPECT_TRUE(person.Steps.empty());
}

TEST_F(DrawTest, FrameCountsAnimationAndTheFrameDrawn) {
  std::vector<testkit::SpriteShape> shapes(6);
  shapes[5] = ShapeWithRows({{0, 8}, {1, 3}}, 1);
  auto set = Open("004", shapes);
  set->ShapeIdBase = 4000;
  frameCounter = 2;
  person.Advance = true;
  DrawShape(*set, 4005, 1);
  person.Advance = false;
  EXPECT_EQ(frameCount, 3);
  ASSERT_EQ(person.Steps.size(), 1u);
  EXPECT_EQ(person.Steps[0].Override, 255);
  EXPECT_EQ(person.Steps[0].Shape, 4005);
  EXPECT_EQ(frameCounter, 3);
  EXPECT_EQ(set->ImageX, 8u + 2u);  // row 0 holds 8 frames
  EXPECT_EQ(person.AfterImages, (std::vector<bool>{true, false}));

  DrawShape(*set, 4005, 0);  // a reduced shape shows 4 of the 8 frames
  EXPECT_EQ(frameCount, 4);
  DrawShape(*set, 4005, 0, 1);
  EXPECT_EQ(person.Steps.back().Override, 1);
  EXPECT_EQ(set->ImageX, 1u);
  person.StillMode = 3;
  DrawShape(*set, 4005, 0);
  EXPECT_EQ(person.Steps.back().Override, 0);
  EXPECT_EQ(person.Steps.back().Shape, 0);

  // A fight row with a frame range: the range's count when smaller.
  person.StillMode = 0;
  person.FightSavedRow = 0, person.FightRowFlag = 1, person.FrameRange = 0;
  DrawShape(*set, 4005, 0);
  EXPECT_EQ(frameCount, 5);  // min(8, 5): the flag lifts the reduction
  person.FightSavedRow = 3;  // another row: the fight state is reset
  DrawShape(*set, 4005, 0);
  EXPECT_EQ(frameCount, 4);
  EXPECT_EQ(person.FightRowFlag, 0);
  EXPECT_EQ(person.FightSavedRow, 0);

  // A failing step is ignored and the counter's frame is drawn.
  person.Throw = true;
  frameCounter = 1;
  surface.Clear();
  DrawShape(*set, 4005, 0);
  EXPECT_EQ(set->ImageX, 1u);
  EXPECT_FALSE(surface.Drawn().empty());
}

// Frame 1 of row 0 lies outside its block (the block says 1 frame, the row 2).
TEST_F(DrawTest, AFailedLookUpShowsThePersonsOwnLastGoodFrameNeverAStrangers) {
  testkit::SpriteShape shape = ShapeWithRows({{0, 2}}, 0);
  shape.FrameCount = 1;
  auto set = Open("004", {shape, ShapeWithRows({{0, 1}}, 0)});
  testkit::LogCapture log;
  DrawShape(*set, 1000, 0, 0);
  const auto good = surface.Drawn();
  ASSERT_FALSE(good.empty());

  // Another person's good look-up of another shape, then ours fails: our frame, not theirs.
  StepPerson stranger;
  stranger.ScreenX = 50, stranger.ScreenY = 60;
  uint8_t count = 0, counter = 0;
  Draw(*set, 1001, 0, count, counter, stranger, 1, 0, 1, 255, 0, 0, 0, 0);
  surface.Clear();
  person.ShadowOn = 0;
  DrawShape(*set, 1000, 0, 1);
  EXPECT_TRUE(set->Current().Valid);
  EXPECT_EQ(surface.Drawn(), good);

  // A person that never had a good frame of the shape draws nothing.
  surface.Clear();
  Draw(*set, 1000, 0, count, counter, stranger, 1, 1, 1, 255, 0, 0, 0, 0);
  EXPECT_TRUE(surface.Drawn().empty());
}

TEST_F(DrawTest, EachKeptFrameComesBackForItsOwnSetAndShapeUntilTenNewerOnesPushItOut) {
  // Frame 0 of each shape is good and frame 1 lies outside its block; every
  // shape of both sets draws at a place of its own.
  const auto shapes = [](uint16_t firstX) {
    std::vector<testkit::SpriteShape> out(7);
    for (uint16_t s = 0; s < out.size(); ++s) {
      out[s].RowCounts[0] = 2;
      out[s].FrameCount = 1;
      out[s].Frames = {AsymmetricFrame(20, 40, static_cast<uint16_t>(firstX + s), 10), AsymmetricFrame()};
    }
    return out;
  };
  Trole_show* a = Open("004", shapes(0));
  Trole_show* b = Open("005", shapes(20));
  testkit::LogCapture log;
  person.ShadowOn = 0;
  const auto drawn = [&](Trole_show* set, int32_t shape, uint8_t frame) {
    surface.Clear();
    DrawShape(*set, shape, 0, frame);
    return surface.Drawn();
  };
  // Ten good frames: seven of one set, three of the other under the same shape ids.
  struct Kept {
    Trole_show* Set;
    int32_t Shape;
    std::map<std::pair<int32_t, int32_t>, uint16_t> Good;
  };
  std::vector<Kept> kept;
  for (int32_t s = 0; s < 7; ++s) kept.push_back({a, 1000 + s, drawn(a, 1000 + s, 0)});
  for (int32_t s = 0; s < 3; ++s) kept.push_back({b, 1000 + s, drawn(b, 1000 + s, 0)});
  for (const Kept& k : kept) {
    ASSERT_FALSE(k.Good.empty());
    EXPECT_EQ(drawn(k.Set, k.Shape, 1), k.Good) << k.Set->Name() << " " << k.Shape;
  }
  // An eleventh takes the place of the first; the other nine stay.
  drawn(b, 1003, 0);
  EXPECT_TRUE(drawn(a, 1000, 1).empty());
  for (std::size_t i = 1; i < kept.size(); ++i) {
    EXPECT_EQ(drawn(kept[i].Set, kept[i].Shape, 1), kept[i].Good) << kept[i].Set->Name() << " " << kept[i].Shape;
  }
}

TEST_F(DrawTest, FrameCountsFrom87AndTheAfterImageStateDrawNoFrame) {
  auto set = Open("009", {ShapeWithRows({{0, 87}}, 0)});  // 9000 is not a reduced shape
  EXPECT_EQ(DrawShape(*set, 9000, 0), 0);
  EXPECT_EQ(frameCount, 87);
  EXPECT_TRUE(surface.Drawn().empty());

  struct Case {
    uint8_t mode, step, pass;
    bool frame, shadow;
  };
  const Case cases[] = {{4, 12, 0, false, true}, {4, 20, 0, true, true}, {5, 2, 0, false, true}, {6, 0, 0, false, true},
                        {7, 0, 0, false, false}, {9, 0, 1, true, false}, {4, 12, 1, true, true}};
  person.Kind = 3;  // in a body set; no record: the small shadow
  for (const Case& c : cases) {
    auto body = Open("002", {ShapeWithRows({{0, 2}}, 0)});
    surface.Clear();
    world.Shadows.clear();
    person.AfterImageMode = c.mode, person.AfterImageStep = c.step, person.AfterImagePass = c.pass;
    DrawShape(*body, 2000, 0);
    EXPECT_EQ(!surface.Drawn().empty(), c.frame) << int(c.mode) << " " << int(c.step);
    EXPECT_EQ(!world.Shadows.empty(), c.shadow) << int(c.mode) << " " << int(c.step);
  }
}

TEST_F(DrawTest, ShadowsByKindAndSet) {
  struct Case {
    const char* what;
    const char* set;
    uint8_t kind;
    int32_t id;
    uint8_t row, shadowClass;
    std::vector<ShadowCall> expected;
  };
  const std::vector<Case> cases = {
      {"player", "004", 1, 1, 0, 0, {{TShadowSize::Small, 35, 56}}},
      {"weapon layer", "004w", 1, 1, 0, 0, {}},
      {"rows 66..73", "004", 1, 1, 66, 0, {}},
      {"vehicle kind 3", "006", 19, 48009, 0, 0, {{TShadowSize::Medium, 3, 42}}},
      {"vehicle kind 2", "006", 19, 48008, 0, 0, {{TShadowSize::Small, 35, 56}}},
      {"npc large", "001", 3, 12001, 0, 3, {{TShadowSize::Large, 3, 102}}},
      {"npc medium", "001", 3, 12001, 0, 1, {{TShadowSize::Medium, 3, 42}}},
      {"npc unknown class", "001", 3, 12001, 0, 2, {}},
      {"portrait set", "005f", 1, 1, 0, 0, {}},
  };
  for (const Case& c : cases) {
    testkit::SpriteShape shape = ShapeWithRows({{0, 1}, {66, 1}}, 66);
    auto set = Open(c.set, {shape});
    world.Shadows.clear();
    world.Npc(12001)[80] = c.shadowClass;
    person.Kind = c.kind, person.Id = c.id, person.ShadowOn = 1;
    DrawShape(*set, 1000, c.row);
    EXPECT_EQ(world.Shadows, c.expected) << c.what;
  }
  person.Kind = 19, person.Id = 48001, person.VehicleKind = 17, person.VehicleState = 1;
  auto vehicle = Open("006", {ShapeWithRows({{0, 1}}, 0)});
  world.Shadows.clear();
  DrawShape(*vehicle, 1000, 0);
  EXPECT_EQ(world.Shadows, (std::vector<ShadowCall>{{TShadowSize::Medium, 3, 0}}));
}

TEST_F(DrawTest, ShadowSwitches) {
  auto body = Open("004", {ShapeWithRows({{0, 1}}, 0)});
  auto layer = Open("004c", {ShapeWithRows({{0, 1}}, 0)});
  struct Case {
    const char* what;
    Trole_show* set;
    uint8_t shadowOn;
    int32_t plateLift, scene;
    uint8_t effect, game, swimming;
    bool shadow;
  };
  const Case cases[] = {
      {"plain", body, 1, 0, 0, 0, 0, 0, true},
      {"ShadowOn clear", body, 0, 0, 0, 0, 0, 0, false},
      {"plate lift on a layer", layer, 1, 5, 0, 0, 0, 0, true},
      {"swimming sets ShadowOn", body, 0, 0, 0, 0, 0, 1, true},
      {"scene 11099", body, 1, 0, 11099, 0, 0, 0, false},
      {"weather 3", body, 1, 0, 5, 3, 0, 0, false},
      {"weather 4", body, 1, 0, 5, 4, 0, 0, false},
      {"mini-game 4", body, 1, 0, 0, 0, 4, 0, false},
  };
  for (const Case& c : cases) {
    world.Shadows.clear();
    person.ShadowOn = c.shadowOn, person.PlateLift = c.plateLift, person.Swimming = c.swimming;
    world.Scene = c.scene, world.SceneEffect = c.effect, world.Game = c.game;
    DrawShape(*c.set, 1000, 0);
    EXPECT_EQ(!world.Shadows.empty(), c.shadow) << c.what;
  }
}

// The one place where a player without ShadowOn gets a shadow besides
// swimming: on water in a listed scene, which turns ShadowOn on.
TEST_F(DrawTest, APlayerOnWaterInAListedSceneTurnsItsShadowOn) {
  struct WaterPerson : StepPerson {
    bool IsOnWater() const override { return OnWater; }
    bool OnWater = false;
  };
  auto set = Open("004", {ShapeWithRows({{0, 1}}, 0)});
  TSpritePerson local;
  local.Swimming = 1;  // a listed scene counts for a local player who swims
  world.Local = &local;
  struct Case {
    const char* what;
    bool onWater, listed;
    bool shadow;
  };
  const Case cases[] = {
      {"on water, listed", true, true, true},
      {"on water, not listed", true, false, false},
      {"on land, listed", false, true, false},
  };
  for (const Case& c : cases) {
    WaterPerson p;
    p.Kind = 1, p.BodyKind = 1, p.ScreenX = 50, p.ScreenY = 60, p.OnWater = c.onWater;
    world.Listed = c.listed;
    world.Shadows.clear();
    uint8_t count = 0, counter = 0;
    Draw(*set, 1000, 0, count, counter, p, 1, 255, 1, 255, 0, 0, 0, 0);
    EXPECT_EQ(!world.Shadows.empty(), c.shadow) << c.what;
    EXPECT_EQ(p.ShadowOn, c.shadow ? 1 : 0) << c.what;
  }
  world.Local = nullptr;
}

TEST_F(DrawTest, ThePersonUnderThePointerIsReported) {
  auto body = Open("004", {ShapeWithRows({{0, 1}}, 0)});
  auto layer = Open("004c", {ShapeWithRows({{0, 1}}, 0)});
  world.Sets["004"] = body;
  world.Pointer = {43, 63};  // image x 0: the picture starts at 40
  EXPECT_EQ(DrawShape(*body, 1000, 0), 1);
  EXPECT_EQ(world.Hovered, (std::vector<int32_t>{7}));
  EXPECT_EQ(person.UnderPointer, 1);
  world.Pointer = {41, 63};  // a hole: the layer reports the body's hit
  EXPECT_EQ(DrawShape(*layer, 1000, 0), 0);
  EXPECT_EQ(person.UnderPointer, 1);
  EXPECT_EQ(world.Hovered.size(), 1u);

  TSpritePerson local;
  local.FightState = 1;
  world.Local = &local;
  world.Pointer = {43, 63};  // image x 0: the picture starts at 40
  EXPECT_EQ(DrawShape(*body, 1000, 0), 1);
  EXPECT_EQ(world.Pending, (std::vector<int32_t>{7}));
  world.Local = nullptr;
}

// In a pass over the scene's people a draw reads the world's steady answers
// as the pass found them at its start: one changed between two passes shows
// in the next pass's draw, as a draw outside a pass shows it.
TEST_F(DrawTest, AWorldChangeBetweenTwoPassesShowsInTheNextPasssDraw) {
  auto body = Open("004", {ShapeWithRows({{0, 1}}, 0)});
  world.Sets["004"] = body;
  Trole_show* pointed = Open("004h", {ShapeWithRows({{0, 1}}, 0)});
  pointed->FigureHit = 1;
  person.DrawScale = person.DrawScaleY = 20;  // taken while the client is busy or a game runs
  Surface other(100, 200);
  TSpritePerson local;
  const struct {
    const char* what;
    bool localSwims;  // in both passes
    std::function<void(FakeWorld&)> change;
  } cases[] = {
      {"the pointer moves onto the figure", false,
       [](FakeWorld& w) {
         w.Pointer = {43, 63};
       }},
      {"the display turns 555", false, [](FakeWorld& w) { w.Is555 = true; }},
      {"the client turns busy", false, [](FakeWorld& w) { w.Busy = true; }},
      {"a mini-game starts", false, [](FakeWorld& w) { w.Game = 3; }},
      {"the screen is another", false, [&](FakeWorld& w) { w.Main = other.Target(); }},
      {"the local player fights", false, [&](FakeWorld& w) { local.FightState = 1, w.Local = &local; }},
      {"the scene turns listed", true, [](FakeWorld& w) { w.Listed = true; }},
      {"the group's leader is a pointed set", false, [&](FakeWorld& w) { w.Sets["004"] = pointed; }},
  };
  const auto shown = [&] {
    std::vector<uint16_t> px(surface.Pixels(), surface.Pixels() + 100 * 200);
    px.insert(px.end(), other.Pixels(), other.Pixels() + 100 * 200);
    px.push_back(person.UnderPointer);
    return px;
  };
  const auto draw = [&](bool inPass) {
    surface.Clear(), other.Clear();
    std::optional<TFigureWorldPass> people;
    if (inPass) people.emplace();
    DrawShape(*body, 1000, 0);
    return shown();
  };
  for (const auto& c : cases) {
    world.Pointer = {41, 63};  // over a hole of the figure, hit as it pointed at the body
    if (c.localSwims) local.Swimming = 1, world.Local = &local;
    const std::vector<uint16_t> before = draw(true);
    c.change(world);
    const std::vector<uint16_t> after = draw(true);
    EXPECT_NE(after, before) << c.what;
    EXPECT_EQ(after, draw(false)) << c.what;
    world.Main = surface.Target(), world.Is555 = world.Busy = world.Listed = false, world.Game = 0;
    world.Local = nullptr, local.FightState = local.Swimming = 0;
    world.Sets["004"] = body;
  }
}

TEST_F(DrawTest, NpcRowsFallBackToTheRowsTheActionHas) {
  struct Case {
    std::initializer_list<std::pair<int, int>> rows;
    uint8_t actionRow, expected;
  };
  const Case cases[] = {
      {{{8, 1}, {12, 1}}, 10, 12},
      {{{8, 1}, {12, 1}}, 13, 16},
      {{{9, 1}, {11, 1}, {13, 1}, {15, 1}}, 10, 11},
      {{{9, 1}, {11, 1}, {13, 1}, {15, 1}}, 14, 15},
      {{{9, 1}, {11, 1}, {13, 1}, {15, 1}}, 9, 9},
      {{{10, 1}}, 14, 10},
      {{{8, 1}, {9, 1}, {10, 1}}, 12, 12},
  };
  person.Kind = 3, person.Id = 12001, person.LookNo = 5;
  person.Action = 8;
  for (const Case& c : cases) {
    std::vector<testkit::SpriteShape> shapes(6);
    shapes[5] = ShapeWithRows(c.rows, 20);
    auto set = Open("001", shapes);
    person.ActionRow = c.actionRow;
    EXPECT_EQ(ChooseNpcRow(*set, 1005, person), c.expected) << int(c.actionRow);
  }
  // End to end: the fallback row's frame is the one drawn.
  std::vector<testkit::SpriteShape> shapes(6);
  shapes[5] = ShapeWithRows({{8, 1}, {12, 1}}, 20);
  auto set = Open("001", shapes);
  person.ActionRow = 10;
  DrawShape(*set, 1005, 10);
  EXPECT_EQ(set->ImageX, 1u);
  EXPECT_FALSE(surface.Drawn().empty());
}

TEST_F(DrawTest, NpcRowStylesAndTheSetsThatChooseRows) {
  std::vector<testkit::SpriteShape> shapes(6);
  shapes[5] = ShapeWithRows({{8, 1}, {9, 1}, {11, 1}, {12, 1}, {13, 1}}, 20);
  auto npc = Open("001", shapes);
  auto body = Open("004", shapes);
  person.Kind = 3, person.Id = 12001, person.LookNo = 5;
  std::vector<uint8_t>& rec = world.Npc(12001);
  PutWord(rec, 12, 12001);
  struct Case {
    uint8_t style, actionRow, expected;
  };
  const Case cases[] = {{5, 8, 9}, {5, 10, 11}, {5, 12, 13}, {3, 9, 9},   {3, 10, 8}, {3, 14, 12},
                        {6, 9, 9}, {6, 10, 12}, {9, 9, 11},  {9, 14, 13}, {0, 12, 12}};
  for (const Case& c : cases) {
    rec[89] = c.style;
    person.ActionRow = c.actionRow;
    EXPECT_EQ(ChooseNpcRow(*npc, 1005, person), c.expected) << int(c.style) << " row " << int(c.actionRow);
  }
  PutWord(rec, 12, 12002);  // a record of another NPC: no style
  rec[89] = 5;
  person.ActionRow = 8;
  EXPECT_EQ(ChooseNpcRow(*npc, 1005, person), 8);
  EXPECT_EQ(ChooseNpcRow(*body, 1005, person), 255);
  person.ActionRow = 94;
  EXPECT_EQ(ChooseNpcRow(*npc, 1005, person), 255);
}

TEST_F(DrawTest, InAFightARowTheShapeLacksBecomesTheFightRowsStanding) {
  std::vector<testkit::SpriteShape> shapes(6);
  shapes[5] = ShapeWithRows({{8, 1}, {10, 1}, {12, 1}}, 20);
  auto set = Open("001", shapes);
  person.Kind = 3, person.Id = 12001, person.LookNo = 5;
  person.FightRow = 2;
  // Outside a fight the fallback picks a row and the person keeps its own.
  person.ActionRow = 13;
  ChooseNpcRow(*set, 1005, person);
  EXPECT_EQ(person.ActionRow, 13);
  TSpritePerson fighting;
  fighting.FightState = 1;
  world.Local = &fighting;
  EXPECT_EQ(ChooseNpcRow(*set, 1005, person), 10);
  EXPECT_EQ(person.ActionRow, 10) << "the person's row is changed";
  // The frame drawn is the standing row's (its image x is its frame number 1).
  person.ActionRow = 13;
  DrawShape(*set, 1005, 13);
  EXPECT_EQ(set->ImageX, 1u);
  EXPECT_EQ(person.ActionRow, 10);
  world.Local = nullptr;
}

TEST(ActionFacing, CountsByActionBase) {
  for (uint8_t a : {0, 8, 18, 46, 54}) EXPECT_EQ(ActionFacingCount(a), 8) << int(a);
  for (uint8_t a : {16, 26, 30, 44, 62, 64}) EXPECT_EQ(ActionFacingCount(a), 2) << int(a);
  for (uint8_t a : {1, 24, 48, 66, 80}) EXPECT_EQ(ActionFacingCount(a), 0) << int(a);
}

}  // namespace
}  // namespace actors::test
