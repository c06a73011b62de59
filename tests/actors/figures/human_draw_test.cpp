// THuman.Draw and DrawInfo: which figure a person shows in its state, drawn
// from flat-colour sets (one colour per set, so the picture names the shapes
// drawn), and the overhead lines as the text writer receives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "actors/persons/follow_npc.h"
#include "actors/persons/human.h"
#include "actors/sprites/plate_cache.h"
#include "base/big5_text.h"
#include "base/vehicles.h"
#include "media/raster/blits.h"
#include "media/text/draw_font.h"
#include "media/text/text_writer.h"
#include "platform/system/locale.h"
#include "seams/housing_utensils.h"
#include "sprite_support.h"
#include "testkit/font_writer.h"
#include "testkit/golden_image.h"
#include "tests/media/text/text_canvas.h"

namespace actors::test {
namespace {

testkit::SpriteRgb HumanDrawColour(int i) {
  return {static_cast<uint8_t>(40 + 20 * i), static_cast<uint8_t>(200 - 15 * i), static_cast<uint8_t>(20 + 22 * i)};
}
// Shape i fills column i of its frame, so every shape drawn stays visible.
testkit::SpriteFrame Column(int i) {
  return testkit::MakeSpriteFrame(8, 8, 0, 0, 8, 8, [i](uint32_t x, uint32_t) { return int(x) == i; });
}
// One frame in every row.
testkit::SpriteShape Flat(int colour) {
  return testkit::FlatColourShape(HumanDrawColour(colour), Column(colour), 87, 1);
}
// One frame in the given row only.
testkit::SpriteShape OnlyRow(int colour, uint8_t row) {
  testkit::SpriteShape s = testkit::FlatColourShape(HumanDrawColour(colour), Column(colour), 0, 1);
  s.RowCounts = {};
  s.RowCounts[row] = 1;
  s.LastRow = row;
  return s;
}

// A person that records the layers of the players' subsystem instead of drawing them.
class Person : public THuman {
 public:
  Person() : THuman(5) {}
  void DrawAura() override { ++Auras; }
  int Auras = 0;
};

enum : int { kHumanDrawBody, kHead, kMarker, kNpc, kHumanDrawClothes, kFigure9017, kHumanDrawCount };

// The plates' font for a test's life, in Traditional Chinese: the 8x16
// face's 'A' (and 'B', given) drawn as the rows say, the glyph caches cleared.
// It leaves no font in use and no language set, an assertion failed or not.
struct PlateFont {
  explicit PlateFont(const std::vector<std::string>& a, const std::vector<std::string>& b = {}) {
    platform::SetSystemLanguageOverride(platform::kLangChineseTraditional);
    Folder.Save(testkit::FontFileWriter(testkit::kEM0612));
    testkit::FontFileWriter big(testkit::kEM0816);
    big.Glyph('A', a);
    if (!b.empty()) big.Glyph('B', b);
    Folder.Save(big);
    Font = Folder.Load();
    media::ResetGlyphCellCaches();
  }
  ~PlateFont() {
    media::DrawFont = nullptr;
    platform::SetSystemLanguageOverride(std::nullopt);
  }
  PlateFont(const PlateFont&) = delete;
  PlateFont& operator=(const PlateFont&) = delete;
  texttest::FontFolder Folder;
  std::unique_ptr<media::TDrawFont> Font;
};

class PersonDraw : public SpriteTest {
 protected:
  PersonDraw() : surface(200, 200) {
    world.Main = surface.Target();
    local.Kind = 1, local.Id = 77, local.SlotCode = 0, local.MoveOn = 1;
    world.Local = &local;
    p.Kind = 2, p.Id = 500, p.BodyKind = 3, p.LookNo = 1, p.SecondLookNo = 1;
    p.MapX = 1000, p.MapY = 1000, p.ScreenX = 100, p.ScreenY = 100;
    p.LookPattern.fill(4);
  }
  void OpenAt(const std::string& name, int32_t base, std::map<int, testkit::SpriteShape> rows) {
    Open(name, testkit::ShapesAtRows(rows))->ShapeIdBase = base;
  }
  // The colours drawn, as set indexes.
  std::set<int> Drawn() const {
    std::set<int> out;
    for (const auto& [at, v] : surface.Drawn()) {
      for (int i = 0; i < kHumanDrawCount; ++i)
        if (v == Rgb565(HumanDrawColour(i))) out.insert(i);
    }
    return out;
  }
  void DrawPerson() {
    surface.Clear();
    p.Draw(1, 1, 0, 0);
  }

  Surface surface;
  THuman local{0};
  Person p;
};

TEST_F(PersonDraw, OffScreenAndOriginPersonsAreRejectedBeforeAnyWork) {
  struct Case {
    int32_t x, y, mapX;
    bool drawn;
  } cases[] = {
      {0, 0, 1000, false},      {900, 300, 1000, true}, {901, 300, 1000, false}, {-100, -100, 1000, true},
      {-101, 300, 1000, false}, {400, 700, 1000, true}, {400, 701, 1000, false}, {400, 300, 0, false},
  };
  for (const Case& c : cases) {
    p.Auras = 0;
    p.ScreenX = c.x, p.ScreenY = c.y, p.MapX = c.mapX, p.MapY = c.mapX;
    p.Draw(1, 1, 0, 0);
    EXPECT_EQ(p.Auras == 1, c.drawn) << c.x << "," << c.y << " map " << c.mapX;
  }
}

TEST_F(PersonDraw, DeepWaterShowsTheSwimmingRowAndTheHeadAndMarksDeepWater) {
  OpenAt("004", 4000, {{1, OnlyRow(kHumanDrawBody, 70)}});  // direction 4 + 66
  OpenAt("004h", 4100, {{1, OnlyRow(kHead, 4)}});
  p.Terrain = 8, p.ActionRow = 4;
  DrawPerson();
  EXPECT_EQ(Drawn(), (std::set<int>{kHumanDrawBody, kHead}));
  EXPECT_EQ(p.DeepWater, 1);
  p.Terrain = 0;
  DrawPerson();
  EXPECT_EQ(p.DeepWater, 0);
}

TEST_F(PersonDraw, InAFightOnTheMapOnlyTheLeaderShowsTheMarker) {
  OpenAt("009", 9000, {{0, Flat(kMarker)}});
  p.FightState = 2;
  for (auto [team, marker] : {std::pair{1, true}, {2, false}, {0, true}}) {
    p.TeamState = static_cast<uint8_t>(team);
    DrawPerson();
    EXPECT_EQ(Drawn().count(kMarker) == 1, marker) << "team state " << team;
  }
  p.TeamState = 2, p.FightState = 13;
  DrawPerson();
  EXPECT_EQ(Drawn(), std::set<int>{kMarker});
}

TEST_F(PersonDraw, ADressedPlayerDrawsBodyAndLayersAndSpecialFiguresReplaceIt) {
  OpenAt("004", 4000, {{1, Flat(kHumanDrawBody)}});
  OpenAt("004h", 4100, {{1, Flat(kHead)}});
  OpenAt("004c", 4200, {{1, Flat(kHumanDrawClothes)}});
  OpenAt("009", 9000, {{17, Flat(kFigure9017)}});
  std::vector<uint8_t>& coat = world.Item(101);
  PutWord(coat, 22 + 4, 4201);  // body kind 3's figure
  p.MainEquip[1].ItemId = 101;
  DrawPerson();
  EXPECT_EQ(Drawn(), (std::set<int>{kHumanDrawBody, kHead, kHumanDrawClothes}));
  EXPECT_EQ(p.Auras, 1);

  p.SpecialFigure1 = 1;
  DrawPerson();
  EXPECT_EQ(Drawn(), std::set<int>{kFigure9017});
  EXPECT_EQ(p.Action, 8);
}

// A player at work on a utensil of item 39060 sits 13 pixels higher and 4
// to the side its picture's number gives; other utensils move nothing.
TEST_F(PersonDraw, APlayerAtAUtensilOfItem39060IsLiftedAndMovedBySide) {
  struct Utensils final : seams::HousingUtensils {
    int32_t UtensilSlotOf(int32_t furniture) override { return furniture == 9 ? 4 : 0; }
    std::optional<UtensilPlace> Utensil(int32_t slot) override {
      if (slot != 4) return std::nullopt;
      UtensilPlace u;
      u.ItemId = Item;
      u.PictureNumber = Picture;
      return u;
    }
    uint16_t Item = 39060;
    int32_t Picture = 7;
  } utensils;
  base::ScopedService<seams::HousingUtensils> seam{utensils};
  OpenAt("004", 4000, {{1, Flat(kHumanDrawBody)}});
  const auto corner = [&] {
    DrawPerson();
    TPoint c{1 << 30, 1 << 30};
    for (const auto& [at, v] : surface.Drawn()) c = {std::min(c.X, at.first), std::min(c.Y, at.second)};
    return c;
  };
  const TPoint plain = corner();
  struct Case {
    const char* what;
    uint16_t item;
    int32_t picture, furniture;
    TPoint moved;
  };
  const Case cases[] = {
      {"an odd picture", 39060, 7, 9, {4, -13}},
      {"an even picture", 39060, 8, 9, {-4, -13}},
      {"another utensil", 39061, 7, 9, {0, 0}},
      {"no utensil", 39060, 7, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    utensils.Item = c.item;
    utensils.Picture = c.picture;
    p.WorkUtensilNo = static_cast<uint16_t>(c.furniture);
    const TPoint at = corner();
    EXPECT_EQ((TPoint{at.X - plain.X, at.Y - plain.Y}), c.moved) << c.what;
    EXPECT_EQ((TPoint{p.ScreenX, p.ScreenY}), (TPoint{100, 100})) << c.what << ": the move is undone";
  }
}

TEST_F(PersonDraw, DiggingKeepsBothPatternsAndTheScreenPosition) {
  OpenAt("004", 4000, {{1, Flat(kHumanDrawBody)}});
  OpenAt("009_a01", 9000, {{84, Flat(kMarker)}});
  p.LookPattern[3] = 7;
  p.ShapePattern[3] = 1;  // the transformed look other code reads
  p.Digging = 1, p.ActionRow = 47;
  DrawPerson();
  EXPECT_EQ(Drawn(), (std::set<int>{kHumanDrawBody, kMarker}));
  EXPECT_EQ(p.LookPattern[3], 7);
  EXPECT_EQ(p.ShapePattern[3], 1);
  EXPECT_EQ(p.ScreenX, 100);
}

TEST_F(PersonDraw, APartnerTakesItsOwnersPoseButAPoseRowStays) {
  THuman owner(0);
  owner.Kind = 1, owner.Id = 77, owner.ActionRow = 16;
  struct PartnerWorld : FakeWorld {
    TSpritePerson* Owner = nullptr;
    TSpritePerson* PartnerOwner(const TSpritePerson&) override { return Owner; }
  };
  THuman partner(-1);
  partner.Kind = 4, partner.Id = 3001, partner.OwnerId = 77, partner.Standing = 1;
  {
    PartnerWorld pw;
    pw.Owner = &owner;
    pw.Npc(3001);
    pw.Local = &owner;
    for (auto [row, want] : {std::pair{2, 16}, {5, 17}, {20, 20}}) {
      partner.ActionRow = static_cast<uint8_t>(row);
      partner.DrawFigure(TDrawArgs{});
      EXPECT_EQ(partner.ActionRow, want) << "from row " << row;
    }
  }
  SetSpriteWorld(&world);
}

// A vehicle object that records the passes its rider asks for.
class PassVehicle final : public THuman {
 public:
  explicit PassVehicle(std::vector<std::string>& log) : THuman(-1), log_(log) {}
  void DrawVehicleBody(const TDrawArgs& a) override { log_.push_back("body " + std::to_string(a.Alpha)); }
  bool HasFrontLayer() override { return Front; }
  void DrawVehicleFront(const TDrawArgs&) override { log_.push_back("front"); }
  bool Front = true;

 private:
  std::vector<std::string>& log_;
};

class PassRider final : public THuman {
 public:
  explicit PassRider(std::vector<std::string>& log) : THuman(5), log_(log) {}
  void DrawVehicleRiders(uint8_t, uint8_t) override { log_.push_back("riders"); }

 private:
  std::vector<std::string>& log_;
};

TEST_F(PersonDraw, ARiderDrawsTheVehicleBodyItsRidersThenTheFrontLayerUnlessAMember) {
  using Log = std::vector<std::string>;
  Log log;
  PassVehicle vehicle(log);
  PassRider rider(log);
  rider.Kind = 2, rider.Id = 500, rider.MapX = rider.MapY = 1000, rider.ScreenX = rider.ScreenY = 100;
  rider.VehicleState = 2, rider.Vehicle = &vehicle;
  struct Case {
    uint8_t team;
    bool front;
    Log want;
  } cases[] = {
      {0, true, {"body 200", "riders", "front"}},
      {1, true, {"body 200", "riders", "front"}},
      {2, true, {"body 200", "riders"}},  // a seated member: the leader draws the front
      {0, false, {"body 200", "riders"}},
  };
  for (const Case& c : cases) {
    log.clear();
    rider.TeamState = c.team, vehicle.Front = c.front;
    rider.Draw(1, 1, 0, 200);
    EXPECT_EQ(log, c.want) << "team state " << int(c.team) << " front " << c.front;
  }
  log.clear();
  rider.Vehicle = nullptr;
  rider.Draw(1, 1, 0, 200);
  EXPECT_EQ(log, Log{"riders"}) << "no vehicle object: only the riders";
}

// Rectangles of a 16 x 32 figure, each part in its own colour.
testkit::SpriteShape Part(testkit::SpriteRgb colour, int x0, int y0, int x1, int y1) {
  const testkit::SpriteFrame f = testkit::MakeSpriteFrame(16, 32, 0, 0, 16, 32, [=](uint32_t x, uint32_t y) {
    return int(x) >= x0 && int(x) < x1 && int(y) >= y0 && int(y) < y1;
  });
  return testkit::FlatColourShape(colour, f, 15, 1);
}

TEST_F(PersonDraw, DressedFiguresOfBothBodyKindsMatchTheirGoldenImage) {
  for (const auto& [family, base] : {std::pair{std::string("004"), 4000}, {std::string("005"), 5000}}) {
    const bool three = base == 4000;
    OpenAt(family, base,
           {{1, Part(three ? testkit::SpriteRgb{200, 170, 140} : testkit::SpriteRgb{230, 190, 170}, 2, 0, 14, 32)}});
    OpenAt(family + "h", base + 100, {{1, Part({60, 40, 30}, 2, 0, 14, 7)}, {2, Part({170, 80, 40}, 1, 0, 15, 14)}});
    OpenAt(family + "c", base + 200, {{1, Part({50, 90, 170}, 1, 9, 15, 22)}});
    OpenAt(family + "s", base + 400, {{1, Part({90, 60, 40}, 3, 28, 13, 32)}});
    OpenAt(family + "e", base + 300, {{32, Part({220, 220, 90}, 12, 4, 15, 30)}});
  }
  PutWord(world.Item(101), 26, 4201), PutWord(world.Item(101), 28, 5201);  // the coat
  PutWord(world.Item(105), 26, 4401), PutWord(world.Item(105), 28, 5401);  // the shoes
  std::vector<uint8_t>& held = world.Item(106);
  PutWord(held, 26, 4332);
  held[15] = 12;  // drawn from the extra set
  Surface canvas(96, 64);
  world.Main = canvas.Target();
  struct Figure {
    uint8_t bodyKind, hair;
    bool holds;
    int32_t x;
  } figures[] = {{3, 1, false, 16}, {4, 2, false, 40}, {3, 2, true, 64}, {4, 1, false, 88}};
  for (const Figure& f : figures) {
    Person q;
    q.Kind = 2, q.Id = 600, q.BodyKind = f.bodyKind, q.LookNo = 1, q.SecondLookNo = f.hair;
    q.MapX = q.MapY = 500, q.ScreenX = f.x, q.ScreenY = 32, q.ShadowOn = 0;
    q.LookPattern.fill(4);
    q.MainEquip[1].ItemId = 101, q.MainEquip[5].ItemId = f.bodyKind == 4 && f.x == 88 ? 0 : 105;
    if (f.holds) q.MainEquip[6].ItemId = 106;
    q.Draw(1, 1, 0, 0);
  }
  EXPECT_EQ(testkit::CompareWithGolden("dressed_figures", canvas.Pixels(), 96, 64), "");
}

class Overhead : public PersonDraw {
 protected:
  Overhead() {
    media::SetTextOutHook([this](const media::TTextOutCall& c) { lines.push_back(c); });
  }
  ~Overhead() override { media::SetTextOutHook({}); }
  std::vector<media::TTextOutCall> lines;
};

TEST_F(Overhead, NamesProfileAndOrganisationAreCentredByBytesAndColouredByKind) {
  p.Name = "abcd", p.ProfileText = "pp", p.OrganName = "org";
  p.NamePlateHeight = 80, p.PlateLift = 0;
  p.ScreenX = 400, p.ScreenY = 300;
  p.DrawInfo(0, 0, 0);
  const int32_t y = 300 - 80;
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].Text, "abcd");
  EXPECT_EQ(lines[0].X, 400 - 16);
  EXPECT_EQ(lines[0].Y, y - 10);
  EXPECT_EQ(lines[0].TextColor, 0xFFFF00u);  // another player outside fights: cyan
  EXPECT_EQ(lines[1].Y, y - 27);
  EXPECT_EQ(lines[1].X, 400 - 8);
  EXPECT_EQ(lines[2].Y, y - 45);
  EXPECT_EQ(lines[2].TextColor, 0x1594FFu);  // orange, red in the low byte

  lines.clear();
  p.Kind = 1;
  p.DrawInfo(0, 0, 0);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].TextColor, 0x00FFFFu);  // the local player's kind: yellow
}

TEST_F(Overhead, AVehicleRidersFollowerAndAFightingTeamMemberShowNoName) {
  THuman rider(3);
  rider.Kind = 2, rider.Id = 600, rider.VehicleState = 2;
  world.Players[600] = &rider;
  p.Kind = 4, p.OwnerId = 600, p.Name = "pet";
  p.DrawInfo(0, 0, 0);
  EXPECT_TRUE(lines.empty());
  rider.VehicleState = 0;
  p.DrawInfo(0, 0, 0);
  EXPECT_EQ(lines.size(), 1u);

  lines.clear();
  p.Kind = 2, p.FightState = 3, p.TeamState = 2;
  p.DrawInfo(0, 0, 0);
  EXPECT_TRUE(lines.empty());
}

// A partner shows its name only while it is not ridden and its owner is
// free: not fighting, not at a utensil, not in deep water without swimming;
// a partner on water only while the owner swims.
TEST_F(Overhead, AFollowersNameWaitsForItsRideAndItsOwner) {
  const struct Case {
    const char* What;
    uint8_t Mounted, OwnerTerrain, OwnerVehicle, OwnerSwims, OwnerUtensil, OwnerFight, OwnTerrain;
    int32_t Scene, OwnerId;
    bool Named;
  } cases[] = {
      {"a free owner", 0, 0, 0, 0, 0, 0, 0, 0, 600, true},
      {"ridden", 1, 0, 0, 0, 0, 0, 0, 0, 600, false},
      {"the owner in deep water", 0, 8, 0, 0, 0, 0, 0, 0, 600, false},
      {"the owner swims in deep water", 0, 8, 0, 1, 0, 0, 0, 0, 600, true},
      {"the owner on a vehicle in deep water", 0, 8, 1, 0, 0, 0, 0, 0, 600, true},
      {"the owner at a utensil", 0, 0, 0, 0, 1, 0, 0, 0, 600, false},
      {"the owner fights", 0, 0, 0, 0, 0, 3, 0, 0, 600, false},
      {"the owner watches a fight", 0, 0, 0, 0, 0, 4, 0, 0, 600, true},
      {"the partner on water", 0, 0, 0, 0, 0, 0, 2, 0, 600, false},
      {"the partner on water, the owner swimming", 0, 0, 0, 1, 0, 0, 2, 0, 600, true},
      {"the partner in deep water", 0, 0, 0, 0, 0, 0, 8, 0, 600, false},
      {"another player's partner in the arena", 0, 0, 0, 0, 0, 0, 0, 10072, 600, false},
      {"the own partner in the arena", 0, 0, 0, 0, 0, 0, 0, 10072, 77, true},
  };
  for (const Case& c : cases) {
    world.Scene = c.Scene;
    THuman owner(3);
    owner.Kind = 2, owner.Id = 600;
    owner.Terrain = c.OwnerTerrain, owner.VehicleState = c.OwnerVehicle, owner.Swimming = c.OwnerSwims;
    owner.UsingUtensil = c.OwnerUtensil, owner.FightState = c.OwnerFight;
    world.Players[600] = &owner;
    TFollowNpc pet(-1, c.OwnerId == 600 ? 3 : 0);
    pet.OwnerId = static_cast<uint32_t>(c.OwnerId), pet.Name = "pet", pet.Mounted = c.Mounted;
    pet.Terrain = c.OwnTerrain;
    lines.clear();
    pet.DrawInfo(0, 0, 0);
    EXPECT_EQ(!lines.empty(), c.Named) << c.What;
  }
  world.Players.erase(600);
  world.Scene = 0;
}

// A driver's name sits over its seat on the vehicle; a passenger shows none.
TEST_F(Overhead, ADriversNameFollowsItsSeat) {
  Person car;
  car.VehicleKind = 1;
  p.Name = "abcd", p.NamePlateHeight = 80, p.PlateLift = 0;
  p.ScreenX = 400, p.ScreenY = 300;
  p.VehicleState = 2, p.Vehicle = &car, p.Seat = 1, p.ActionRow = 22;
  const TPoint seat = base::GetRideOffset(3, 22, 1, 1, 400, 300);
  ASSERT_NE(seat, (TPoint{400, 300})) << "the table gives this seat an offset";
  p.DrawInfo(0, 0, 0);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].X, seat.X - 16);
  EXPECT_EQ(lines[0].Y, seat.Y - 80 - 10);
  lines.clear();
  p.Seat = 2;
  p.DrawInfo(0, 0, 0);
  EXPECT_TRUE(lines.empty());
  p.Vehicle = nullptr;
}

TEST_F(Overhead, ContestLinesSitAboveTheOrganisation) {
  world.Scene = 12064;
  p.Kind = 1, p.Name = "n", p.NamePlateHeight = 80, p.ScreenX = 400, p.ScreenY = 300;
  p.ChallengeWins = 4;
  p.DrawInfo(0, 0, 0);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].Text, "3 " + base::Big5Text("勝"));
  EXPECT_EQ(lines[0].Y, 220 - 42);
  lines.clear();
  p.OrganName = "o";
  p.DrawInfo(0, 0, 0);
  EXPECT_EQ(lines[0].Y, 220 - 62);
}

// Each contest line shows from the one count it needs, none without it.
TEST_F(Overhead, EachContestLineShowsFromItsOwnCount) {
  const std::string wins = base::Big5Text("勝");
  const struct {
    const char* What;
    int32_t Scene;
    bool Local;
    std::function<void()> Set;
    std::string Line;
  } cases[] = {
      {"the challenge wins", 12064, false, [this] { p.ChallengeWins = 3; }, "2 " + wins},
      {"a single challenge win", 12064, false, [this] { p.ChallengeWins = 1; }, ""},
      {"the royale wins of the local player", 10072, true, [this] { p.RoyaleWins = 7; }, "7" + wins},
      {"the royale wins of another", 10072, false, [this] { p.RoyaleWins = 7; }, ""},
      {"the team contest score", 12064, false, [this] { p.TeamPkScore = 9; }, "9" + wins},
      {"the team contest rank", 10001, false, [this] { p.TeamPkScore = 9, p.TeamPkRank = 2; },
       base::Big5Text("團P賽第") + "2" + base::Big5Text("名")},
      {"no count", 12064, false, [] {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    p.Kind = 1, p.Name = "n", p.NamePlateHeight = 80, p.ScreenX = 400, p.ScreenY = 300;
    p.ChallengeWins = 0, p.RoyaleWins = 0, p.TeamPkScore = 0, p.TeamPkRank = 0;
    world.Scene = c.Scene;
    world.Local = c.Local ? &p : &local;
    c.Set();
    lines.clear();
    p.DrawInfo(0, 0, 0);
    std::vector<std::string> texts;
    for (const media::TTextOutCall& l : lines)
      if (l.Text != "n") texts.push_back(l.Text);
    EXPECT_EQ(texts, c.Line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Line});
  }
  world.Local = &local;
}

// A person out of the text's target lays out no line (no glyph is looked up
// for it); one whose plate may reach the target is drawn as before, cut at
// the edge. Either way its speech bubble keeps its place over the plate.
TEST_F(Overhead, APlateOutOfTheTextTargetIsNotLaidOut) {
  constexpr int32_t kW = 200, kH = 150;
  std::vector<std::string> full(16, std::string(8, '#'));
  const PlateFont fonts(full);
  const std::unique_ptr<media::TDrawFont>& font = fonts.Font;
  media::DrawFont = font.get();
  std::vector<uint16_t> canvas(size_t(kW * kH), 0);
  font->SetTarget(kW, kH, canvas.data());
  p.Kind = 2, p.Name = "AAAA", p.NamePlateHeight = 80, p.PlateLift = 0;
  const struct {
    int32_t X, Y;
    bool Laid, Inked;
  } cases[] = {
      {100, 120, true, true},   {0, 120, true, true},      {200, 120, true, true},    {100, 85, true, true},
      {100, 230, true, true},   {100, 250, true, false},   {-40, 120, true, false},   {-500, 120, false, false},
      {900, 120, false, false}, {100, 2000, false, false}, {100, -400, false, false},
  };
  for (const auto& c : cases) {
    lines.clear();
    std::fill(canvas.begin(), canvas.end(), uint16_t{0});
    p.ScreenX = c.X, p.ScreenY = c.Y;
    p.BubbleY = 0;
    p.DrawInfo(0, 0, 0);
    EXPECT_EQ(!lines.empty(), c.Laid) << c.X << "," << c.Y;
    EXPECT_EQ(p.BubbleY, c.Y - 80 - 53) << c.X << "," << c.Y;
    EXPECT_EQ(std::any_of(canvas.begin(), canvas.end(), [](uint16_t v) { return v != 0; }), c.Inked)
        << c.X << "," << c.Y;
  }
  // Walking in from past each edge, with whatever moves the plate, the lines
  // and the bubble's place are those of the plate laid out in full.
  const struct {
    const char* What;
    std::function<void(THuman&)> Set;
  } states[] = {
      {"plain", [](THuman&) {}},
      {"a long name", [](THuman& h) { h.Name = std::string(40, 'A'); }},
      {"the fight plate", [](THuman& h) { h.FightPlateOn = 1, h.FightPlate = 60; }},
      {"hopping", [](THuman& h) { h.Hopping = 1, h.HopY = h.ScreenY - 90; }},
      {"scaled", [](THuman& h) { h.DrawScale = 40; }},
      {"another lift", [](THuman& h) { h.PlateLift = -70, h.NamePlateHeight = 20; }},
      {"a team contest rank", [](THuman& h) { h.TeamPkScore = 5, h.TeamPkRank = 2; }},
  };
  const struct {
    int32_t X0, Y0, Dx, Dy;
  } walks[] = {{-600, 120, 20, 0}, {800, 120, -20, 0}, {100, -300, 0, 15}, {100, 800, 0, -20}};
  for (const auto& st : states) {
    for (const auto& w : walks) {
      for (int32_t frame = 0; frame < 35; ++frame) {
        std::vector<uint16_t> drawn[2];
        std::vector<std::string> texts[2];
        int32_t bubble[2] = {};
        for (int shortcut = 0; shortcut < 2; ++shortcut) {
          p.Name = "AAAA", p.NamePlateHeight = 80, p.PlateLift = 0, p.FightPlateOn = 0, p.Hopping = 0;
          p.DrawScale = 10, p.TeamPkScore = 0, p.TeamPkRank = 0;
          p.ScreenX = w.X0 + w.Dx * frame, p.ScreenY = w.Y0 + w.Dy * frame;
          st.Set(p);
          SetOffViewShortcut(shortcut == 1);
          lines.clear();
          std::fill(canvas.begin(), canvas.end(), uint16_t{0});
          p.BubbleY = 0;
          p.DrawInfo(0, 0, 0);
          for (const media::TTextOutCall& l : lines) texts[shortcut].push_back(l.Text);
          drawn[shortcut] = canvas;
          bubble[shortcut] = p.BubbleY;
        }
        SetOffViewShortcut(true);
        const std::string at =
            std::string(st.What) + " at " + std::to_string(p.ScreenX) + "," + std::to_string(p.ScreenY);
        ASSERT_TRUE(drawn[0] == drawn[1]) << at;
        ASSERT_EQ(texts[0], texts[1]) << at;
        ASSERT_EQ(bubble[0], bubble[1]) << at;
      }
    }
  }
}

// A person who walks out of view, is renamed and lifted there and walks back
// shows his new plate the frame he comes in, as plates laid line by line.
TEST_F(Overhead, APlateChangedOutOfViewShowsWhenThePersonWalksIn) {
  constexpr int32_t kW = 200, kH = 150;
  std::vector<std::string> a(16, std::string(8, '#')), b(16, std::string(8, '.'));
  for (int y = 2; y < 14; ++y) b[size_t(y)][3] = '#';
  const PlateFont fonts(a, b);
  const std::unique_ptr<media::TDrawFont>& font = fonts.Font;
  media::DrawFont = font.get();
  std::vector<uint16_t> canvas(size_t(kW * kH), 0);
  font->SetTarget(kW, kH, canvas.data());
  const auto drawn = [&](THuman& h) {
    std::fill(canvas.begin(), canvas.end(), uint16_t{0});
    h.DrawInfo(0, 0, 0);
    return std::make_pair(canvas, h.BubbleY);
  };
  const struct {
    int32_t X0, Y0, Dx, Dy;
  } walks[] = {{100, 120, -20, 0}, {100, 120, 20, 0}, {100, 120, 0, -15}, {100, 120, 0, 20}};
  for (const auto& w : walks) {
    p.Kind = 2, p.Name = "AAAA", p.NamePlateHeight = 80, p.PlateLift = 0;
    for (int32_t frame = 0; frame < 70; ++frame) {
      if (frame == 35) p.Name = "BAB", p.PlateLift = 12;
      const int32_t step = frame < 35 ? frame : 69 - frame;
      p.ScreenX = w.X0 + w.Dx * step, p.ScreenY = w.Y0 + w.Dy * step;
      const auto walked = drawn(p);
      PlateCache().SetEnabled(false);
      const auto laid = drawn(p);
      PlateCache().SetEnabled(true);
      ASSERT_TRUE(walked == laid) << "at " << p.ScreenX << "," << p.ScreenY;
    }
  }
}

// The overhead pass asks the world once: an answer that changes between two
// passes shows in the second, as lines laid without a pass show it.
TEST_F(Overhead, AWorldChangeShowsInTheNextPass) {
  struct World : FakeWorld {
    bool PersonInfoShown() override { return Info; }
    uint8_t StarMapMode() override { return Star; }
    bool FightFieldShown() override { return Shown; }
    bool FightFieldExists() override { return Exists; }
    bool ShowsInfo(TInfoBox box) override { return (HiddenBoxes >> static_cast<int>(box) & 1) == 0; }
    bool Info = false, Shown = false, Exists = false;
    uint8_t Star = 0, HiddenBoxes = 0;
  };
  THuman still{0};
  still.Kind = 1, still.Id = 78, still.MoveOn = 0;
  const struct {
    const char* What;
    std::function<void(World&)> Set;
  } changes[] = {
      {"the information window", [](World& w) { w.Info = true; }},
      {"the star map", [](World& w) { w.Star = 3; }},
      {"the fight field shown", [](World& w) { w.Shown = true; }},
      {"the fight field made", [](World& w) { w.Exists = true; }},
      {"a listed scene the local player swims in", [this](World& w) { w.Listed = true, local.Swimming = 1; }},
      {"another local player", [&still](World& w) { w.Local = &still; }},
      {"the other players' names off", [](World& w) { w.HiddenBoxes = 1 << int(TSpriteWorld::TInfoBox::OtherNames); }},
      {"the other players' profiles off",
       [](World& w) { w.HiddenBoxes = 1 << int(TSpriteWorld::TInfoBox::OtherProfiles); }},
      {"the other players' organisations off",
       [](World& w) { w.HiddenBoxes = 1 << int(TSpriteWorld::TInfoBox::OtherOrgans); }},
      {"a listed scene both swim in", [this](World& w) { w.Listed = true, local.Swimming = 1, p.Swimming = 1; }},
      {"a contest scene", [this](World& w) { w.Scene = 12064, p.TeamPkScore = 5, p.TeamPkRank = 2; }},
  };
  p.Name = "abcd", p.ProfileText = "pp", p.NamePlateHeight = 80, p.PlateLift = 0;
  p.ScreenX = 100, p.ScreenY = 120;
  const auto laid = [&] {
    lines.clear();
    p.DrawInfo(0, 0, 0);
    std::vector<std::string> out;
    for (const media::TTextOutCall& l : lines)
      out.push_back(l.Text + "@" + std::to_string(l.X) + "," + std::to_string(l.Y));
    return out;
  };
  for (const auto& c : changes) {
    std::vector<std::string> plain, changed, passed;
    p.Swimming = 0, p.TeamPkScore = 0, p.TeamPkRank = 0, p.OrganName = "oo";
    {
      World w;
      w.Local = &local, local.Swimming = 0;
      plain = laid();
      c.Set(w);
      changed = laid();
    }
    {
      World w;
      w.Local = &local, local.Swimming = 0;
      const TOverheadPass frame1;
      laid();
    }
    {
      World w;
      w.Local = &local, local.Swimming = 0;
      c.Set(w);
      const TOverheadPass frame2;
      passed = laid();
    }
    ASSERT_NE(plain, changed) << c.What;
    EXPECT_EQ(passed, changed) << c.What;
  }
  local.Swimming = 0, p.Swimming = 0, p.TeamPkScore = 0, p.TeamPkRank = 0, p.OrganName.clear();
  SetSpriteWorld(&world);
}

// A plate drawn from its kept picture follows the person: a new name or a
// kind of another colour shows in the very next frame, as a renderer that
// never saw the old plate draws it.
TEST_F(Overhead, ANewNameOrColourShowsInTheNextFrame) {
  constexpr int32_t kW = 120, kH = 60;
  std::vector<std::string> a(16, std::string(8, '.')), b = a;
  for (int y = 2; y < 14; ++y) a[size_t(y)][2] = '#', b[size_t(y)][5] = '#';
  PlateFont fonts(a, b);
  const std::unique_ptr<media::TDrawFont>& kept = fonts.Font;
  const auto frame = [&](media::TDrawFont& font) {
    std::vector<uint16_t> canvas(size_t(kW * kH), 0x1234);
    media::DrawFont = &font;
    font.SetTarget(kW, kH, canvas.data());
    p.DrawInfo(0, 0, 0);
    media::DrawFont = nullptr;
    return canvas;
  };
  p.Kind = 2, p.Name = "AB", p.NamePlateHeight = 0, p.PlateLift = 0, p.ScreenX = 60, p.ScreenY = 50;
  const std::vector<uint16_t> first = frame(*kept);
  const struct {
    const char* what;
    uint8_t kind;
    const char* name;
  } changes[] = {{"a new name", 2, "BA"}, {"another colour", 1, "BA"}, {"the old name again", 2, "AB"}};
  for (const auto& c : changes) {
    p.Kind = c.kind, p.Name = c.name;
    const std::vector<uint16_t> next = frame(*kept);
    const std::unique_ptr<media::TDrawFont> fresh = fonts.Folder.Load();
    EXPECT_EQ(next, frame(*fresh)) << c.what;
    EXPECT_EQ(next != first, c.kind != 2 || std::string(c.name) != "AB") << c.what;
  }
}

// A plate kept as one picture: every input of its lines shows in the very
// next frame as a draw that never kept a plate makes it, over the scene's
// own pixels; a step only moves the kept picture. Past the budget, or in a
// new scene, plates are made again, still right.
TEST_F(Overhead, EachChangeOfAKeptPlateShowsInTheNextFrame) {
  constexpr int32_t kW = 160, kH = 120;
  std::vector<std::string> a(16, std::string(8, '.')), b = a;
  for (int y = 2; y < 14; ++y) a[size_t(y)][2] = '#', b[size_t(y)][5] = '#';
  b[3] = "#######.";
  const PlateFont fonts(a, b);
  const std::unique_ptr<media::TDrawFont>& font = fonts.Font;
  media::DrawFont = font.get();
  std::vector<uint16_t> canvas(size_t(kW * kH));
  const auto frame = [&](std::initializer_list<THuman*> persons) {
    for (size_t i = 0; i < canvas.size(); ++i) canvas[i] = static_cast<uint16_t>(i * 2654435761u >> 13);
    font->SetTarget(kW, kH, canvas.data());
    for (THuman* person : persons) person->DrawInfo(0, 0, 0);
    return canvas;
  };
  const auto uncached = [&](std::initializer_list<THuman*> persons) {
    PlateCache().SetEnabled(false);
    std::vector<uint16_t> f = frame(persons);
    PlateCache().SetEnabled(true);
    return f;
  };
  const auto dress = [](Person& q, int32_t x) {
    q.Kind = 2, q.Id = 600, q.Name = "AB", q.NamePlateHeight = 0, q.PlateLift = 0, q.ScreenX = x, q.ScreenY = 70;
  };
  PlateCache().Clear();
  const struct {
    const char* what;
    std::function<void(Person&)> change;
    bool composed;  // a new picture, rather than the kept one in a new place
  } cases[] = {
      {"a new name", [](Person& q) { q.Name = "BAA"; }, true},
      {"a name of the same length", [](Person& q) { q.Name = "BB"; }, true},
      {"the local player's colour", [](Person& q) { q.Kind = 1; }, true},
      {"an NPC's colour and place", [](Person& q) { q.Kind = 3; }, true},
      {"a profile line", [](Person& q) { q.ProfileText = "B"; }, true},
      {"an organisation line", [](Person& q) { q.OrganName = "AAB"; }, true},
      {"a higher plate", [](Person& q) { q.NamePlateHeight = 6; }, false},
      {"a step aside", [](Person& q) { q.ScreenX += 9, q.ScreenY -= 4; }, false},
      {"half past the screen's edge", [](Person& q) { q.ScreenX = 2; }, false},
      // Too wide to keep, and too long for a line's own picture: drawn line by line.
      {"a name wider than a kept plate", [](Person& q) { q.Name = std::string(70, 'A'); }, false},
      {"a name drawn cell by cell", [](Person& q) { q.Name = std::string(600, 'B'); }, false},
  };
  for (const auto& c : cases) {
    Person q;
    dress(q, 80);
    const std::vector<uint16_t> before = frame({&q});
    const uint64_t copied = PlateCache().Copied();
    ASSERT_EQ(frame({&q}), before) << c.what;
    ASSERT_EQ(PlateCache().Copied(), copied + 1) << c.what;
    const uint64_t composed = PlateCache().Composed();
    c.change(q);
    const std::vector<uint16_t> next = frame({&q});
    EXPECT_NE(next, before) << c.what;
    EXPECT_EQ(PlateCache().Composed() - composed, c.composed ? 1u : 0u) << c.what;
    EXPECT_EQ(next, uncached({&q})) << c.what;
  }

  Person q, r;
  dress(q, 40), dress(r, 110);
  r.Name = "BBA", r.OrganName = "A";
  const std::vector<uint16_t> both = uncached({&q, &r});
  PlateCache().SetBudget(0);  // each plate lets the other go
  EXPECT_EQ(frame({&q, &r}), both);
  EXPECT_EQ(frame({&q, &r}), both);
  EXPECT_EQ(PlateCache().Entries(), 1u);
  PlateCache().SetBudget(TPlateCache::kBudgetBytes);
  frame({&q, &r});
  const uint64_t copiedBoth = PlateCache().Copied();
  EXPECT_EQ(frame({&q, &r}), both) << "a plate of one line and one of two, each from its kept picture";
  EXPECT_EQ(PlateCache().Copied(), copiedBoth + 2);
  world.Scene = 12;
  const uint64_t composed = PlateCache().Composed();
  EXPECT_EQ(frame({&q, &r}), both);
  EXPECT_EQ(PlateCache().Composed(), composed + 2) << "a new scene's plates are made again";
  world.Scene = 0;

  // Plates found where they were kept, then one let go for the other's made
  // again: the one let go is made again too, not looked for where it was.
  frame({&q, &r});
  PlateCache().SetBudget(0);
  r.Name = "BBB";
  const std::vector<uint16_t> renamed = uncached({&q, &r});
  EXPECT_EQ(frame({&q, &r}), renamed);
  const uint64_t made = PlateCache().Composed();
  EXPECT_EQ(frame({&q, &r}), renamed);
  EXPECT_EQ(PlateCache().Composed(), made + 2);
  PlateCache().SetBudget(TPlateCache::kBudgetBytes);

  // The colour key is left as the lines drawn alone leave it: at 0 once a
  // line's picture reaches the target, as it was otherwise.
  for (const int32_t x : {-20, 5}) {
    Person k;
    dress(k, x);
    std::vector<uint16_t> keys;
    for (const bool kept : {false, true, true}) {  // drawn alone, made, copied
      PlateCache().SetEnabled(kept);
      media::ColorKey = 0x1234;
      frame({&k});
      keys.push_back(media::ColorKey);
    }
    EXPECT_EQ(keys, std::vector<uint16_t>(3, x < 0 ? 0x1234 : 0)) << x;
  }
  media::ColorKey = 0;

  // A person going away takes its plate with it: it does not hold the
  // budget until the scene changes.
  auto leaving = std::make_unique<Person>();
  dress(*leaving, 40);
  frame({leaving.get(), &r});
  const size_t entries = PlateCache().Entries(), held = PlateCache().HeldBytes();
  leaving.reset();
  EXPECT_EQ(PlateCache().Entries(), entries - 1);
  EXPECT_LT(PlateCache().HeldBytes(), held);
  const uint64_t plates = PlateCache().Composed();
  EXPECT_EQ(frame({&r}), uncached({&r}));
  EXPECT_EQ(PlateCache().Composed(), plates) << "the one who stays keeps his";
  PlateCache().SetEnabled(true);
  PlateCache().Clear();
}

// The labels over three persons as one picture, with a font whose 'A' and
// 'B' are outlined boxes: the local player's yellow name; another player's
// cyan name, its profile above and its orange organisation on top; a
// follower's orange name (the golden image is 160 x 64).
TEST_F(Overhead, NameLabelsMatchTheirGoldenImage) {
  constexpr int32_t kW = 160, kH = 64;
  const auto box = [](int w, int h, int inset) {
    std::vector<std::string> rows(size_t(h), std::string(size_t(w), '.'));
    for (int y = inset; y < h - 1; ++y)
      for (int x = 1; x < w - 1; ++x)
        if (y == inset || y == h - 2 || x == 1 || x == w - 2) rows[size_t(y)][size_t(x)] = '#';
    return rows;
  };
  platform::SetSystemLanguageOverride(platform::kLangChineseTraditional);
  texttest::FontFolder folder;
  folder.Save(testkit::FontFileWriter(testkit::kEM0612).Glyph('A', box(6, 12, 3)).Glyph('B', box(6, 12, 6)));
  folder.Save(testkit::FontFileWriter(testkit::kEM0816).Glyph('A', box(8, 16, 4)).Glyph('B', box(8, 16, 8)));
  const std::unique_ptr<media::TDrawFont> font = folder.Load();
  media::ResetGlyphCellCaches();
  media::DrawFont = font.get();
  std::vector<uint16_t> canvas(size_t(kW * kH), 0);
  font->SetTarget(kW, kH, canvas.data());

  struct Label {
    uint8_t kind;
    const char *name, *profile, *organ;
    int32_t x;
  } labels[] = {{1, "AB", "", "", 24}, {2, "AAB", "B", "AA", 80}, {4, "BA", "", "", 136}};
  for (const Label& l : labels) {
    p.Kind = l.kind, p.Name = l.name, p.ProfileText = l.profile, p.OrganName = l.organ;
    p.NamePlateHeight = 0, p.PlateLift = 0;
    p.ScreenX = l.x, p.ScreenY = 48;
    p.DrawInfo(0, 0, 0);
  }
  media::DrawFont = nullptr;
  platform::SetSystemLanguageOverride(std::nullopt);
  EXPECT_EQ(lines.size(), 5u);
  EXPECT_EQ(testkit::CompareWithGolden("scene_name_labels", canvas.data(), kW, kH), "");
}

}  // namespace
}  // namespace actors::test
