// Equipment layers: the table choice by hand figure family, style, body kind,
// row and frame, and the layer painters drawn pixel-exact from flat-colour
// sets. Each shape is a cross in its own colour (column i and row i of a
// 9 x 9 frame), so pixel (x, y) shows whichever of shapes x and y was drawn
// last: one picture holds the whole drawing order.
#include <gtest/gtest.h>

#include "actors/dress/equip_layers.h"
#include "actors/sprites/person_sprite.h"
#include "sprite_support.h"
#include "testkit/golden_image.h"

namespace actors::test {
namespace {

// Shape indexes of the picture.
enum : int {
  kEquipLayersBody,
  kHair,
  kClothes,
  kExtra,
  kWeapon,
  kAccessory,
  kShoes,
  kHand,
  kNpcHair,
  kSetBase,
  kCount
};

testkit::SpriteRgb EquipLayersColour(int i) {
  return {static_cast<uint8_t>(30 + 25 * i), static_cast<uint8_t>(220 - 20 * i), static_cast<uint8_t>(10 + 28 * i)};
}

// Weapon sets are placed 68 px lower: their canvas is 68 px taller to meet the others.
testkit::SpriteShape Cross(int i, uint16_t lift = 0) {
  const testkit::SpriteFrame f = testkit::MakeSpriteFrame(
      kCount, kCount + lift, 0, 0, kCount, kCount, [i](uint32_t x, uint32_t y) { return int(x) == i || int(y) == i; });
  return testkit::FlatColourShape(EquipLayersColour(i), f, 65, 4);
}

// Item ids: slot s holds item 100 + s; hand items from 200.
constexpr int32_t kSlotItem = 100;

class Layers : public SpriteTest {
 protected:
  Layers() : surface(40, 80) { world.Main = surface.Target(); }

  // The sets of body kind f (3: "004..." from 4000, 4: "005..." from 5000) with the shapes the tests use.
  void MakeSets(uint8_t f) {
    const int32_t b = (f + 1) * 1000;
    const std::string p = "00" + std::to_string(f + 1);
    OpenAt(p, b, {{1, Cross(kEquipLayersBody)}});
    OpenAt(p + "h", b + 100, {{1, Cross(kHair)}, {5, Cross(kNpcHair)}});
    OpenAt(p + "c", b + 200, {{1, Cross(kClothes)}, {32, Cross(kHand)}});
    OpenAt(p + "e", b + 300,
           {{1, Cross(kExtra)}, {32, Cross(kHand)}, {31, Cross(kHand)}, {47, Cross(kHand)}, {48, Cross(kSetBase)}});
    OpenAt(p + "w", b + 800, {{0, Cross(kWeapon, 68)}});
    OpenAt(p + "a", b + 500, {{1, Cross(kAccessory)}});
    OpenAt(p + "s", b + 400, {{1, Cross(kShoes)}});
    // Slots 1..5 with their own figures; slot 3's weapon figure is drawn one lower.
    const int32_t figures[6] = {0, b + 201, b + 301, b + 801, b + 501, b + 401};
    for (int s = 1; s <= 5; ++s) {
      Figure(kSlotItem + s, figures[s]);
      look.Equip[s].ItemId = kSlotItem + s;
    }
    person.Kind = 1, person.BodyKind = f, person.LookNo = 1;
    look.SecondLookNo = 1;
    person.ScreenX = 10, person.ScreenY = 10;
    family = f;
  }
  void OpenAt(const std::string& name, int32_t base, std::map<int, testkit::SpriteShape> rows) {
    Open(name, testkit::ShapesAtRows(rows))->ShapeIdBase = base;
  }
  // An item record with its figure for every body kind, a class and a style.
  std::vector<uint8_t>& Figure(int32_t id, int32_t figure, uint8_t cls = 0, uint8_t style = 0) {
    std::vector<uint8_t>& r = world.Item(id);
    for (int k = 0; k < 4; ++k) PutWord(r, 22 + 2 * k, static_cast<uint16_t>(figure));
    r[15] = cls, r[408] = style;
    return r;
  }
  void SlotStyle(uint8_t style) { world.Item(kSlotItem + 2)[408] = style; }
  void Hand(int32_t figure, uint8_t cls = 12, uint8_t style = 0) {
    Figure(200, figure, cls, style);
    look.Equip[6].ItemId = 200;
  }

  // Body, then the layers; the picture read back as the order of shape indexes.
  void DrawAll() {
    surface.Clear();
    uint8_t frame = person.FrameNo;
    Draw(*world.Sets["00" + std::to_string(family + 1)], (family + 1) * 1000 + 1, person.ActionRow, person.FrameCount,
         frame, person, 1, 255, 1, 0, 0, 0, 0, 0);
    DrawLayers(person, look, family, TDrawArgs{});
  }
  // The picture that drawing `order` (bottom to top) gives.
  std::map<std::pair<int32_t, int32_t>, uint16_t> Picture(const std::vector<int>& order) const {
    std::map<std::pair<int32_t, int32_t>, uint16_t> out;
    for (int y = 0; y < kCount; ++y) {
      for (int x = 0; x < kCount; ++x) {
        for (int i : order) {
          if (i == x || i == y) out[{kLeft + x, kTop + y}] = Rgb565(EquipLayersColour(i));
        }
      }
    }
    return out;
  }
  // Frames of canvas 9 x 9 at image (0, 0) land at (x - 4, y - 9 + 32).
  static constexpr int32_t kLeft = 10 - kCount / 2, kTop = 10 - kCount + 32;

  Surface surface;
  TSpritePerson person;
  TLayerLook look;
  uint8_t family = 3;
};

TEST_F(Layers, SeventeenTablesHoldEverySlotAndTheHairOnce) {
  const std::vector<int> bottomUp[kLayerTableCount] = {
      {6, 5, 4, 2, 0, 1, 3}, {6, 5, 2, 4, 0, 1, 3}, {6, 4, 2, 5, 0, 1, 3}, {6, 2, 5, 4, 0, 1, 3}, {5, 4, 2, 0, 1, 6, 3},
      {5, 2, 4, 0, 1, 6, 3}, {4, 2, 5, 0, 1, 6, 3}, {2, 5, 4, 0, 1, 6, 3}, {5, 4, 2, 6, 0, 1, 3}, {5, 2, 4, 6, 0, 1, 3},
      {4, 2, 5, 6, 0, 1, 3}, {2, 5, 4, 6, 0, 1, 3}, {4, 5, 2, 6, 0, 1, 3}, {5, 4, 0, 6, 2, 1, 3}, {5, 0, 6, 2, 4, 1, 3},
      {4, 0, 6, 2, 5, 1, 3}, {0, 6, 2, 5, 4, 1, 3}};
  for (int t = 0; t < kLayerTableCount; ++t) {
    std::vector<int> drawn;
    for (uint8_t n = 7; n >= 1; --n) drawn.push_back(LayerTableEntry(t, n));
    EXPECT_EQ(drawn, bottomUp[t]) << "table " << t;
  }
}

TEST_F(Layers, BodyKind3PlainStyle0DrawsSlots6To3InTable0Order) {
  MakeSets(3);
  for (uint8_t row : {0, 2, 9, 40}) {
    person.ActionRow = row;
    DrawAll();
    EXPECT_EQ(surface.Drawn(), Picture({kEquipLayersBody, kShoes, kAccessory, kExtra, kHair, kClothes, kWeapon}))
        << int(row);
  }
}

TEST_F(Layers, CostumesUseTable4AndAnX331CostumeShowsOnlySlots3And6) {
  MakeSets(3);
  Hand(4232, 13);  // the x232 costume, drawn from the clothes set by class 13
  for (uint8_t style : {0, 1, 6, 20}) {
    SlotStyle(style);
    DrawAll();
    EXPECT_EQ(surface.Drawn(), Picture({kEquipLayersBody, kShoes, kAccessory, kExtra, kHair, kClothes, kHand, kWeapon}))
        << int(style);
  }
  Hand(4331, 12);  // from the extra set by class 12
  DrawAll();
  EXPECT_EQ(surface.Drawn(), Picture({kEquipLayersBody, kHand, kWeapon}));
}

TEST_F(Layers, AHeldFigureWithStyle0IsUnderTheHairInRowSetAOnlyJustUnderTheWeaponElsewhere) {
  MakeSets(3);
  Hand(4332, 12);
  for (uint8_t row : {0, 1, 7, 8, 9, 15, 18, 25, 46, 53, 61}) {
    person.ActionRow = row;
    DrawAll();
    EXPECT_EQ(surface.Drawn(), Picture({kEquipLayersBody, kShoes, kAccessory, kExtra, kHand, kHair, kClothes, kWeapon}))
        << int(row);
  }
  for (uint8_t row : {2, 10, 16, 26, 48}) {
    person.ActionRow = row;
    DrawAll();
    EXPECT_EQ(surface.Drawn(), Picture({kEquipLayersBody, kShoes, kAccessory, kExtra, kHair, kClothes, kHand, kWeapon}))
        << int(row);
  }
}

TEST_F(Layers, StylesOutsideTheVariantsDrawTheHairAtEveryPosition) {
  MakeSets(3);
  for (uint8_t style : {1, 2, 3, 4, 8, 12, 16, 28, 255}) {
    SlotStyle(style);
    DrawAll();
    EXPECT_EQ(surface.Drawn(), Picture({kEquipLayersBody, kHair})) << int(style);
    for (uint8_t n = 1; n <= 7; ++n) EXPECT_EQ(LayerSlot(person, style, n, 4201, style), 0);
  }
}

TEST_F(Layers, VariantsByStyleAndBodyKind) {
  struct Case {
    uint8_t BodyKind, Style, Row;
    int32_t Hand;
    uint8_t HandStyle;
    int Table;
  };
  const Case cases[] = {
      {3, 0, 0, 4201, 0, 0},   {3, 5, 0, 4201, 0, 1},    {3, 7, 0, 4201, 0, 3},    {4, 5, 0, 4201, 0, 0},
      {4, 9, 0, 4201, 0, 1},   {3, 9, 0, 4201, 0, 0},    {3, 14, 0, 4201, 0, 2},   {4, 14, 0, 4201, 0, 2},
      {1, 6, 0, 4201, 0, 2},   {2, 11, 0, 4201, 0, 3},   {4, 10, 0, 4201, 0, 0},   {4, 10, 9, 4201, 0, 2},
      {4, 10, 2, 4201, 0, 2},  {3, 6, 0, 4332, 0, 10},   {3, 6, 2, 4332, 0, 6},    {4, 11, 1, 5335, 0, 11},
      {4, 11, 3, 5335, 0, 7},  {4, 10, 1, 5201, 28, 10}, {4, 10, 0, 5201, 28, 12}, {4, 10, 8, 5201, 28, 12},
      {4, 10, 3, 5201, 28, 6}, {3, 10, 0, 4201, 28, 8},  {4, 10, 0, 5334, 0, 10}};
  for (const Case& c : cases) {
    person.BodyKind = c.BodyKind;
    person.ActionRow = c.Row;
    for (uint8_t n = 1; n <= 7; ++n) {
      EXPECT_EQ(LayerSlot(person, c.Style, n, c.Hand, c.HandStyle), LayerTableEntry(c.Table, n))
          << int(c.BodyKind) << " " << int(c.Style) << " " << int(c.Row) << " " << c.Hand;
    }
  }
  // An NPC of body kind 0 takes its record's layer scheme as the body kind.
  person.BodyKind = 0, person.Id = 12001;
  world.Npc(12001)[35] = 4;
  EXPECT_EQ(LayerSlot(person, 9, 4, 5201, 0), LayerTableEntry(1, 4));
}

TEST_F(Layers, SetItemsFollowTheFrameInRows32To41) {
  MakeSets(3);
  Hand(4347, 16, 0x10);  // a set figure held by its style bit, drawn with its set piece
  struct Case {
    uint8_t Row, Frame;
    bool Pose;
  };
  const Case cases[] = {{34, 0, false}, {34, 1, true}, {35, 3, true},  {40, 2, true}, {32, 1, false}, {33, 3, true},
                        {36, 2, true},  {37, 3, true}, {37, 1, false}, {38, 0, true}, {56, 0, true},  {44, 0, false}};
  for (const Case& c : cases) {
    person.ActionRow = c.Row, person.FrameNo = c.Frame;
    DrawAll();
    // Slot 2 brings the set base (4348) right after itself.
    const std::vector<int> pose = {kEquipLayersBody, kShoes, kAccessory, kExtra, kSetBase, kHand, kHair,
                                   kClothes,         kWeapon};
    const std::vector<int> other = {kEquipLayersBody, kShoes,   kAccessory, kHair,  kHand,
                                    kExtra,           kSetBase, kClothes,   kWeapon};
    EXPECT_EQ(surface.Drawn(), Picture(c.Pose ? pose : other)) << int(c.Row) << " " << int(c.Frame);
  }
  // Style 5 on body kind 3 is variant 1: rows 56 and 60 and row 37 at frame 3 need style 0.
  person.ActionRow = 56, person.FrameNo = 0;
  EXPECT_EQ(LayerSlotByPose(person, 5, 4), LayerTableEntry(14, 4));
  person.ActionRow = 37, person.FrameNo = 3;
  EXPECT_EQ(LayerSlotByPose(person, 5, 4), LayerTableEntry(14, 4));
  EXPECT_EQ(LayerSlotByPose(person, 1, 4), 0);
}

TEST_F(Layers, SetPiecesByTheSetNumber) {
  MakeSets(3);
  Hand(4347, 16, 0x10);
  person.ActionRow = 0;
  look.Attr31 = 0;
  EXPECT_FALSE(DrawSetPiece(person, look, 4347, {}));
  look.Attr31 = 1;  // 4349: hand row 49 is not in the test set, so nothing shows
  EXPECT_TRUE(DrawSetPiece(person, look, 4347, {}));
  EXPECT_FALSE(DrawSetPiece(person, look, 4332, {}));
  surface.Clear();
  EXPECT_TRUE(DrawSetBase(person, 2347, {}));  // 4348 of "004e"
  EXPECT_EQ(surface.Drawn(), Picture({kSetBase}));
  EXPECT_FALSE(DrawSetBase(person, 2348, {}));
  person.Kind = 3;
  EXPECT_FALSE(DrawSetBase(person, 2347, {}));
}

TEST_F(Layers, FlagsThatDrawNoLayersOrOnlyTheHair) {
  MakeSets(3);
  person.FigureFlag = 1;
  DrawLayers(person, look, 3, {});
  EXPECT_TRUE(surface.Drawn().empty());
  person.FigureFlag = 0;

  look.FigureLayer = 2;
  DrawAll();
  EXPECT_EQ(surface.Drawn(), Picture({kEquipLayersBody, kHair}));
  look.FigureLayer = 0;

  look.UsingUtensil = 1;
  DrawAll();
  EXPECT_EQ(surface.Drawn(), Picture({kEquipLayersBody, kHair}));
  look.UsingUtensil = 0;

  person.Digging = 1;  // no weapon while digging
  DrawAll();
  EXPECT_EQ(surface.Drawn(), Picture({kEquipLayersBody, kShoes, kAccessory, kExtra, kHair, kClothes}));
  person.Digging = 0;

  person.VehicleState = 2;
  DrawAll();
  EXPECT_EQ(surface.Drawn(), Picture({kEquipLayersBody, kShoes, kAccessory, kExtra, kHair, kClothes}));
}

TEST_F(Layers, BodyKind4DrawsFromItsOwnSetsWithStyle10ByRow) {
  MakeSets(4);
  SlotStyle(10);
  person.ActionRow = 0;  // row set C: table 0
  DrawAll();
  EXPECT_EQ(surface.Drawn(), Picture({kEquipLayersBody, kShoes, kAccessory, kExtra, kHair, kClothes, kWeapon}));
  person.ActionRow = 9;  // table 2: 6, 4, 2, 5, hair, 1, 3
  DrawAll();
  EXPECT_EQ(surface.Drawn(), Picture({kEquipLayersBody, kAccessory, kExtra, kShoes, kHair, kClothes, kWeapon}));
}

TEST_F(Layers, ClassFourNpcsWearTheirHairWordAndWeaponWord) {
  MakeSets(3);
  look = TLayerLook{};
  person.Kind = 3, person.BodyKind = 0, person.Id = 12001;
  std::vector<uint8_t>& npc = world.Npc(12001);
  npc[35] = 3;
  PutWord(npc, 81, 4105);
  PutWord(npc, 90, 4801);
  npc[104] = 1;
  DrawLayers(person, look, 3, {});
  EXPECT_EQ(surface.Drawn(), Picture({kNpcHair, kWeapon}));
  // A follower never takes the record's weapon.
  surface.Clear();
  person.Kind = 4;
  DrawLayers(person, look, 3, {});
  EXPECT_EQ(surface.Drawn(), Picture({kNpcHair}));
}

TEST_F(Layers, NpcLayersDrawOnlyTheWeaponAndTheSetHandFigure) {
  MakeSets(4);
  person.Kind = 3, person.BodyKind = 0, person.Id = 12002;
  world.Npc(12002)[35] = 4;
  Hand(5347, 16, 0x10);
  person.ActionRow = 0;
  surface.Clear();
  DrawNpcLayers(person, look, {});
  EXPECT_EQ(surface.Drawn(), Picture({kHand, kWeapon}));
  // Riding a vehicle: only a class-6 weapon.
  person.VehicleState = 2;
  surface.Clear();
  DrawNpcLayers(person, look, {});
  EXPECT_EQ(surface.Drawn(), Picture({kHand}));
  world.Item(kSlotItem + 3)[15] = 6;
  surface.Clear();
  DrawNpcLayers(person, look, {});
  EXPECT_EQ(surface.Drawn(), Picture({kHand, kWeapon}));
  look.Seated = 1;
  surface.Clear();
  DrawNpcLayers(person, look, {});
  EXPECT_EQ(surface.Drawn(), Picture({kHand}));
}

TEST_F(Layers, CostumesAndAHeldSetItemMatchTheirGoldenImage) {
  MakeSets(3);
  surface.Clear();
  const auto drawAt = [&](int32_t x) {
    person.ScreenX = x;
    uint8_t frame = person.FrameNo;
    Draw(*world.Sets["004"], 4001, person.ActionRow, person.FrameCount, frame, person, 1, 255, 1, 0, 0, 0, 0, 0);
    DrawLayers(person, look, family, TDrawArgs{});
  };
  Hand(4232, 13);  // a costume
  drawAt(6);
  Hand(4331, 12);  // an x331 costume
  drawAt(18);
  Hand(4347, 16, 0x10);  // a set item in its pose
  person.ActionRow = 34, person.FrameNo = 1;
  drawAt(30);
  EXPECT_EQ(testkit::CompareWithGolden("costumes_and_set_items", surface.Pixels(), 40, 80), "");
}

}  // namespace
}  // namespace actors::test
