// The house-room form of the scene draw, seen through one draw-call log of
// the furniture parts, walls, people and backgrounds: the cell walk's order,
// the bed's cover, the two passes with their zones and backgrounds, the walls
// that turn see-through and the look a transformed sleeper wears.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/person_maker.h"
#include "actors/sprite_world.h"
#include "base/service.h"
#include "platform/devices/surface.h"
#include "seams/housing_room.h"
#include "seams/housing_utensils.h"
#include "seams/player_partners.h"
#include "seams/player_values.h"
#include "world/map_object.h"

namespace actors {
namespace {

using SceneHouseStrings = std::vector<std::string>;
using Furniture = seams::HouseRoom::Furniture;

constexpr uint16_t kBed = 39025, kChair = 39024, kFloorMat = 39052, kWallItem = 39500, kBox = 39001, kTraining = 39105;

// Item records: footprint W (byte 402) and D (byte 401), picture number,
// wall pictures.
struct FakeTables final : TSpriteWorld {
  std::map<uint16_t, std::array<uint8_t, 451>> Items;
  void Item(uint16_t id, uint8_t w, uint8_t d, uint16_t picture = 0, uint16_t wall1 = 0, uint16_t wall2 = 0) {
    std::array<uint8_t, 451>& r = Items[id];
    r[402] = w, r[401] = d;
    r[18] = picture & 0xFF, r[19] = picture >> 8;
    r[409] = wall1 & 0xFF, r[410] = wall1 >> 8;
    r[411] = wall2 & 0xFF, r[412] = wall2 >> 8;
  }
  std::span<const uint8_t> ItemRecord(int32_t id) override {
    const auto found = Items.find(static_cast<uint16_t>(id));
    return found == Items.end() ? std::span<const uint8_t>{} : std::span<const uint8_t>(found->second);
  }
};

struct SceneHouseFakePlayer final : seams::PlayerValues, seams::PlayerPartners {
  uint16_t SceneNo = 64000;
  uint8_t Room = 0;
  uint16_t Utensil = 0;
  std::map<int, PartnerPlace> Shown;  // other players' shown partners by slot
  uint16_t Scene() override { return SceneNo; }
  uint8_t HouseMode() override { return Room; }
  uint16_t UtensilInUse() override { return Utensil; }
  std::optional<PartnerPlace> ShownPartnerOf(int slot) override {
    const auto found = Shown.find(slot);
    return found == Shown.end() ? std::nullopt : std::optional(found->second);
  }
};

// Utensil slots are the furniture indexes.
struct SceneHouseFakeHousing final : seams::HousingUtensils {
  uint32_t Owner = 0;
  uint32_t HouseOwnerId() override { return Owner; }
  int32_t UtensilSlotOf(int32_t index) override { return index; }
};

// The house grid: furniture by index, walls and pillars; cells are map
// pixels div 10.
struct FakeRoom final : seams::HouseRoom {
  explicit FakeRoom(FakeTables& tables, SceneHouseStrings& log) : tables_(tables), log_(log) {}
  std::map<int32_t, Furniture> Pieces;
  std::set<std::pair<int32_t, int32_t>> Walls;
  std::set<std::pair<int32_t, int32_t>> Pillars;  // pillar grid cells
  std::set<std::pair<int32_t, int32_t>> Hits;     // screen points a pillar accepts
  std::map<int32_t, TRect> Zones;
  int32_t ViewZone = 0;
  bool Opening = false;
  std::set<int32_t> Drawn;

  std::optional<Furniture> FurnitureRecord(int32_t index) override {
    const auto found = Pieces.find(index);
    return found == Pieces.end() ? std::nullopt : std::optional(found->second);
  }
  int32_t FurnitureAt(int32_t x, int32_t y, int32_t z, uint8_t room) override {
    if (z == 1 && Walls.count({x, y})) return 201;
    for (const auto& [index, f] : Pieces) {
      std::span<const uint8_t> r = tables_.ItemRecord(f.ItemId);
      int32_t w = r[402], d = r[401];
      if (f.Turned) std::swap(w, d);
      if (f.Room == room && f.Layer == z && x >= f.X && x < f.X + w && y >= f.Y && y < f.Y + d) return index;
    }
    return 0;
  }
  TPoint ScreenToCell(int32_t x, int32_t y, int32_t) override { return {x / 10, y / 10}; }
  TRect RoomRect(uint8_t) override { return {27, 15, 44, 50}; }
  void SetRoomRect(uint8_t room, TRect r) override {
    log_.push_back("room " + std::to_string(room) + " rect " + std::to_string(r.Left) + "," + std::to_string(r.Top));
  }
  TRect ZoneRect(int32_t zone) override { return Zones.count(zone) ? Zones[zone] : TRect{}; }
  int32_t ZoneOfCell(uint8_t, TPoint) override { return ViewZone; }
  std::optional<uint8_t> UtensilRoom(int32_t slot) override {
    return Pieces.count(slot) ? std::optional(Pieces[slot].Room) : std::nullopt;
  }
  bool UtensilDrawn(int32_t slot) override { return Drawn.count(slot) != 0; }
  void MarkUtensilDrawn(int32_t slot) override {
    Drawn.insert(slot);
    log_.push_back("drawn " + std::to_string(slot));
  }
  void DrawUtensilPart(int32_t slot, int32_t i, int32_t j) override {
    log_.push_back("part " + std::to_string(slot) + " " + std::to_string(i) + "," + std::to_string(j));
  }
  TPoint UtensilMapPoint(int32_t) override { return {300, 400}; }
  void DrawUtensilSecondPicture(int32_t slot, int32_t x, int32_t y, TRect source) override {
    log_.push_back("cover " + std::to_string(slot) + " " + std::to_string(source.Left) + "+" +
                   std::to_string(source.Right - source.Left) + " at " + std::to_string(x) + "," + std::to_string(y));
  }
  std::array<uint16_t, 5> WallItems() override { return {kWallItem, 0, 0, 0, 0}; }
  void SetWallPictures(int32_t first, int32_t second) override {
    log_.push_back("wall pictures " + std::to_string(first) + "," + std::to_string(second));
  }
  bool PillarPresent(uint8_t, int32_t px, int32_t py) override { return Pillars.count({px, py}) != 0; }
  void ClearSeeThrough() override { log_.push_back("walk"); }
  bool PillarHit(uint8_t, int32_t, int32_t, TPoint p) override { return Hits.count({p.X, p.Y}) != 0; }
  void SetSeeThrough(uint8_t, int32_t px, int32_t py, bool on) override {
    log_.push_back("see-through " + std::to_string(px) + "," + std::to_string(py) + (on ? " on" : " off"));
  }
  void DrawPillar(uint8_t, int32_t px, int32_t py) override {
    log_.push_back("pillar " + std::to_string(px) + "," + std::to_string(py));
  }
  bool HasWallOpening(int32_t) override { return Opening; }

 private:
  FakeTables& tables_;
  SceneHouseStrings& log_;
};

struct SceneHouseDrawLog final : TSceneDrawer {
  explicit SceneHouseDrawLog(SceneHouseStrings& log) : log_(log) {}
  std::set<int32_t> Backgrounds{10003, 10191, 10193, 10196};  // the pictures found
  world::TMap* Map = nullptr;
  std::function<void(THuman&)> OnLocal;
  void DrawLocalPlayer(THuman& p) override {
    if (OnLocal) OnLocal(p);
    log_.push_back("local");
  }
  void DrawPlayer(int32_t slot, THuman&) override { log_.push_back("player " + std::to_string(slot)); }
  void DrawPartner(int32_t ref) override { log_.push_back("partner " + std::to_string(ref)); }
  void DrawEmotion(THuman&) override {}
  void DrawUtensilFigure(int32_t owner, THuman& f) override {
    log_.push_back("figure " + std::to_string(owner) + " at " + std::to_string(f.MapX) + "," + std::to_string(f.MapY) +
                   " row " + std::to_string(f.ActionRow));
  }
  bool SwitchBackground(int32_t picture) override {
    log_.push_back("background " + std::to_string(picture));
    if (!Backgrounds.count(picture)) return false;
    Map->Backgrounds[1].Picture = picture;
    return true;
  }
  void DrawMakingPanel() override { log_.push_back("making panel"); }
  void DrawInfo(THuman& p) override { log_.push_back("info " + std::to_string(p.Id)); }
  void DrawPartnerInfo(int32_t row) override { log_.push_back("partner info " + std::to_string(row)); }

 private:
  SceneHouseStrings& log_;
};

// A player who keeps the figure of his partner at work and a shown partner
// of his own, as the player's classes do.
struct SceneHouseWorker final : THuman {
  using THuman::THuman;
  std::unique_ptr<THuman> Figure, Partner;
  THuman* UtensilFigure() override { return Figure.get(); }
  THuman* MainPartnerFollower() override { return Partner.get(); }
};

struct SceneHouseWorkers final : TPersonMaker {
  std::unique_ptr<THuman> MakeLocal(media::TQo_CachePicDB* pictures) override {
    return std::make_unique<SceneHouseWorker>(0, pictures);
  }
  std::unique_ptr<THuman> MakePlayer(int32_t slot, media::TQo_CachePicDB* pictures) override {
    return std::make_unique<SceneHouseWorker>(slot, pictures);
  }
};

class HouseRoom : public ::testing::Test {
 protected:
  HouseRoom() {
    manager.SetPersonMaker(&workers);
    SetSpriteWorld(&tables);
    manager.MapSource = [this] { return &map; };
    manager.SetSceneDrawer(&drawer);
    drawer.Map = &map;
    tables.Item(kBed, 3, 2, 100);
    tables.Item(kChair, 2, 2, 200);
    tables.Item(kFloorMat, 1, 1);
    tables.Item(kBox, 1, 1);
    tables.Item(kWallItem, 1, 1, 0, 7001, 7002);
    tables.Item(kTraining, 2, 2);
    THuman& local = manager.LocalPlayer();
    local.Id = 1;
    local.MapX = 280, local.MapY = 160;  // cell (28, 16)
    housing.Owner = 1;
  }
  ~HouseRoom() override { SetSpriteWorld(nullptr); }

  THuman& AddPlayer(int32_t slot, int32_t cellX, int32_t cellY, uint8_t room = 0) {
    THuman& p = manager.EnsurePlayer(slot);
    manager.SetPlayerId(slot, 100 + slot);
    p.MapX = cellX * 10, p.MapY = cellY * 10;
    p.RoomByte = room;
    manager.UpdateCount();
    return p;
  }
  void PlaceLocal(int32_t cellX, int32_t cellY) {
    manager.LocalPlayer().MapX = cellX * 10, manager.LocalPlayer().MapY = cellY * 10;
  }
  SceneHouseStrings Frame() {
    log.clear();
    room.Drawn.clear();
    manager.DrawScene();
    return log;
  }
  // The frame without the local player's draw.
  SceneHouseStrings FrameWithoutLocal() {
    SceneHouseStrings out = Frame();
    out.erase(std::remove(out.begin(), out.end(), "local"), out.end());
    return out;
  }
  // The lines that start with a prefix, in order.
  SceneHouseStrings Only(const SceneHouseStrings& lines, const std::string& prefix) {
    SceneHouseStrings out;
    for (const std::string& l : lines)
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }

  SceneHouseStrings log;
  FakeTables tables;
  SceneHouseFakePlayer player;
  SceneHouseFakeHousing housing;
  FakeRoom room{tables, log};
  base::ScopedService<seams::PlayerValues> playerSeamValues{player};
  base::ScopedService<seams::PlayerPartners> playerSeamPartners{player};
  base::ScopedService<seams::HousingUtensils> housingSeam{housing};
  base::ScopedService<seams::HouseRoom> roomSeam{room};
  platform::Surface surface{800, 600};
  world::TMap map{surface, "", world::TMapResources{}};
  SceneHouseWorkers workers;
  THumManage manager;
  SceneHouseDrawLog drawer{log};
};

// A 3 x 2 bed at (30, 40): its left column and top row in parts, marked at
// the far corner (32, 41), and the sleeper there drawn after all of them.
TEST_F(HouseRoom, ABedIsDrawnInPartsAndItsSleeperAfter) {
  room.Pieces[1] = {kBed, 30, 40, 1, false, 0};
  AddPlayer(1, 0, 0).UtensilNo = 1;
  EXPECT_EQ(Frame(), (SceneHouseStrings{"walk", "local", "part 1 1,1", "part 1 2,1", "part 1 3,1", "part 1 1,2",
                                        "drawn 1", "player 1", "making panel"}));
}

// The owner in bed: counted at the origin, the middle of the cover over him,
// the slices off the diagonal with the parts; a turned bed swaps its footprint.
TEST_F(HouseRoom, TheOwnersBedCoversHimInSlices) {
  room.Pieces[1] = {kBed, 30, 40, 1, false, 0};
  manager.LocalPlayer().UtensilNo = 1;
  player.Utensil = 1;
  EXPECT_EQ(Frame(), (SceneHouseStrings{"walk", "part 1 1,1", "local", "cover 1 120+60 at 270,265", "part 1 2,1",
                                        "cover 1 180+30 at 330,265", "part 1 3,1", "cover 1 210+30 at 360,265",
                                        "part 1 1,2", "cover 1 90+30 at 240,265", "drawn 1", "making panel"}));
  room.Pieces[1].Turned = true;  // 2 x 3 now
  EXPECT_EQ(Only(Frame(), "part"), (SceneHouseStrings{"part 1 1,1", "part 1 2,1", "part 1 1,2", "part 1 1,3"}));
}

// Floor items come before every piece and person; one of another room is not drawn.
TEST_F(HouseRoom, FloorItemsComeFirst) {
  room.Pieces[5] = {kFloorMat, 40, 45, 1, false, 0};
  room.Pieces[6] = {kFloorMat, 41, 45, 1, false, 6};
  room.Pieces[7] = {kBox, 27, 15, 1, false, 0};
  manager.House.FloorUtensils[3] = 5;
  manager.House.FloorUtensils[9] = 6;
  manager.House.FloorUtensilCount = 2;
  PlaceLocal(27, 15);
  const SceneHouseStrings lines = Frame();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(SceneHouseStrings(lines.begin(), lines.begin() + 4),
            (SceneHouseStrings{"part 5 0,0", "walk", "part 7 0,0", "drawn 7"}));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "part 6 0,0"), 0);
}

// A stack is drawn bottom to top, the people of the cell after its bottom
// layer; a person whose cell lies past the byte range is in no cell.
TEST_F(HouseRoom, PeopleComeAfterTheBottomLayerOfTheirCell) {
  room.Pieces[1] = {kBox, 30, 20, 1, false, 0};
  room.Pieces[2] = {kBox, 30, 20, 2, false, 0};
  PlaceLocal(30, 20);
  AddPlayer(1, 30 + 256, 20);
  AddPlayer(2, 30, 20);
  EXPECT_EQ(Frame(), (SceneHouseStrings{"walk", "part 1 0,0", "drawn 1", "local", "player 2", "part 2 0,0", "drawn 2",
                                        "making panel"}));
}

// The second pass by room byte, view zone and view row.
TEST_F(HouseRoom, TheSecondPassFollowsTheViewZone) {
  struct Case {
    uint8_t room;
    int32_t zone, row;
    bool opening;
    SceneHouseStrings expected;  // rect changes, backgrounds, walks, the panel
  };
  const Case cases[] = {
      {0, 0, 30, false, {"walk", "making panel"}},
      {5, 5, 30, false, {"walk", "room 5 rect 5,5", "background 10193", "making panel"}},
      {5, 5, 27, true, {"walk", "room 5 rect 6,6", "background 10196", "making panel"}},
      {5, 5, 27, false, {"walk", "making panel"}},
      {5, 4, 30, false, {"walk", "room 5 rect 4,4", "background 10191", "making panel"}},
      {5, 0, 39, false, {"walk", "background 10191", "making panel"}},
      {6, 0, 30, false, {"walk", "background 10003", "walk", "making panel"}},
  };
  for (int32_t z = 4; z <= 7; ++z) room.Zones[z] = {z, z, z + 1, z + 1};
  for (const Case& c : cases) {
    player.Room = c.room;
    room.ViewZone = c.zone;
    room.Opening = c.opening;
    PlaceLocal(30, c.row);
    map.Backgrounds[1].Picture = 0;
    EXPECT_EQ(FrameWithoutLocal(), c.expected) << "room " << int(c.room) << " zone " << c.zone << " row " << c.row;
  }
}

// A background that cannot be found ends the frame: no second walk, no panel.
TEST_F(HouseRoom, AMissingBackgroundEndsTheFrame) {
  drawer.Backgrounds.clear();
  player.Room = 6;
  EXPECT_EQ(FrameWithoutLocal(), (SceneHouseStrings{"walk", "background 10003"}));
  player.Room = 5;
  room.ViewZone = 5;
  EXPECT_EQ(FrameWithoutLocal(), (SceneHouseStrings{"walk", "room 5 rect 0,0", "background 10193"}));
}

// A pillar in front of the local player (at its point or 14 pixels to either
// side) turns see-through, except in row 38 while the view is in zone 4 or 7.
TEST_F(HouseRoom, WallsInFrontTurnSeeThrough) {
  room.Pillars = {{4, 26}, {5, 24}};  // cells (30, 40) and (31, 38)
  manager.LocalPlayer().ScreenX = 400, manager.LocalPlayer().ScreenY = 300;
  for (TPoint hit : {TPoint{400, 300}, TPoint{414, 300}, TPoint{386, 300}}) {
    room.Hits = {{hit.X, hit.Y}};
    EXPECT_EQ(Only(Frame(), "see-through"), (SceneHouseStrings{"see-through 5,24 on", "see-through 4,26 on"})) << hit.X;
  }
  room.Hits = {{420, 300}};
  EXPECT_EQ(Only(Frame(), "see-through"), SceneHouseStrings{});
  room.Hits = {{400, 300}};
  room.ViewZone = 7;
  EXPECT_EQ(Only(Frame(), "see-through"), (SceneHouseStrings{"see-through 5,24 off", "see-through 4,26 on"}));
}

// A wall cell takes the room's wall item; its right neighbour chooses the
// second picture.
TEST_F(HouseRoom, WallsTakeTheRoomsWallPictures) {
  room.Walls = {{30, 20}, {31, 20}};
  EXPECT_EQ(Only(Frame(), "wall pictures"), (SceneHouseStrings{"wall pictures 7001,7002", "wall pictures 7001,7001"}));
  EXPECT_EQ(Only(log, "pillar"), (SceneHouseStrings{"pillar 4,6", "pillar 5,6"}));
}

// A transformed player on a utensil is drawn in its shape's look, put back on
// every exit, also when the draw fails.
TEST_F(HouseRoom, TheShapeLookIsPutBackOnEveryExit) {
  THuman& local = manager.LocalPlayer();
  local.UtensilNo = 1;
  room.Pieces[1] = {kBox, 28, 16, 1, false, 0};
  local.ShapeId = 9, local.BodyKind = 2, local.LookNo = 3, local.LookPattern.fill(4);
  local.ShapeBodyKind = 1, local.ShapeLookNo = 8, local.ShapePattern.fill(7);
  std::string seen;
  drawer.OnLocal = [&seen](THuman& p) {
    seen = std::to_string(p.ShapeId) + " " + std::to_string(p.BodyKind) + " " + std::to_string(p.LookNo) + " " +
           std::to_string(p.LookPattern[44]);
  };
  Frame();
  EXPECT_EQ(seen, "0 1 8 7");
  drawer.OnLocal = [](THuman&) { throw std::runtime_error("draw failed"); };
  EXPECT_THROW(Frame(), std::runtime_error);
  EXPECT_EQ(local.ShapeId, 9);
  EXPECT_EQ(local.BodyKind, 2);
  EXPECT_EQ(local.LookNo, 3);
  EXPECT_EQ(local.LookPattern[0], 4);
}

// The partner of another owner at work on a 2 x 2 chair is drawn at every
// footprint cell, the last time after the piece's last part.
TEST_F(HouseRoom, SpecialItemsAtEveryFootprintCell) {
  housing.Owner = 101;
  room.Pieces[1] = {kChair, 33, 30, 1, false, 0};
  THuman& owner = AddPlayer(1, 0, 0);
  owner.UtensilNo = 1;
  player.Shown[1] = {0, 12001, true};
  EXPECT_EQ(FrameWithoutLocal(),
            (SceneHouseStrings{"walk", "part 1 1,1", "figure 1 at 335,430 row 67", "part 1 2,1",
                               "figure 1 at 335,430 row 67", "part 1 1,2", "figure 1 at 335,430 row 67",
                               "figure 1 at 335,430 row 67", "drawn 1", "player 1", "making panel"}));
  EXPECT_EQ(manager.UtensilFigure(1).Id, 12001);
  owner.TeamState = 2;
  EXPECT_EQ(Only(Frame(), "figure"), SceneHouseStrings{});
}

// The figure at a utensil is the owner's own, which his use of it filled:
// the local player's at the training equipment stands where the use put
// it; another owner's on a chair becomes his shown partner, looks and all.
TEST_F(HouseRoom, TheFigureAtWorkIsTheOwnersOwn) {
  auto& local = dynamic_cast<SceneHouseWorker&>(manager.LocalPlayer());
  room.Pieces[1] = {kTraining, 33, 30, 1, false, 0};
  local.Figure = std::make_unique<THuman>(-3);
  local.Figure->Id = 12001;
  local.Figure->SetPosition(345, 308);
  local.Figure->ActionRow = 7;
  local.WorkUtensilNo = 1;
  const SceneHouseStrings own = Only(Frame(), "figure");
  ASSERT_FALSE(own.empty());
  EXPECT_EQ(own.front(), "figure 0 at 345,308 row 7");
  EXPECT_EQ(&manager.UtensilFigure(0), local.Figure.get());
  local.WorkUtensilNo = 0;

  housing.Owner = 101;
  room.Pieces[1] = {kChair, 33, 30, 1, false, 0};
  auto& owner = dynamic_cast<SceneHouseWorker&>(AddPlayer(1, 0, 0));
  owner.Figure = std::make_unique<THuman>(-3);
  owner.Partner = std::make_unique<THuman>(-4);
  owner.Partner->Id = 12001;
  owner.Partner->LookNo = 7;
  owner.UtensilNo = 1;
  player.Shown[1] = {0, 12001, true};
  const SceneHouseStrings others = Only(FrameWithoutLocal(), "figure");
  ASSERT_FALSE(others.empty());
  EXPECT_EQ(others.front(), "figure 1 at 335,430 row 67");
  EXPECT_EQ(&manager.UtensilFigure(1), owner.Figure.get());
  EXPECT_EQ(owner.Figure->Id, 12001);
  EXPECT_EQ(owner.Figure->LookNo, 7) << "the partner's looks";
}

// In room 5, a player of room 6 is left out of the first pass; in room 6 one
// of another room only shows in zone 4.
TEST_F(HouseRoom, OtherRoomsPlayersFollowTheZones) {
  room.Zones[4] = {40, 40, 45, 45};
  AddPlayer(1, 30, 20, 6);
  AddPlayer(2, 30, 21, 5);
  AddPlayer(3, 41, 41, 5);
  player.Room = 5;
  room.ViewZone = 5;
  EXPECT_EQ(Only(Frame(), "player"), (SceneHouseStrings{"player 2", "player 3"}));
  player.Room = 6;
  EXPECT_EQ(Only(Frame(), "player"), (SceneHouseStrings{"player 1", "player 3"}));
}

// Labels follow the cell walk, top row first, and only for the people whose
// figure this frame drew; a second pass of the same frame labels nobody.
TEST_F(HouseRoom, LabelsFollowTheCellWalkOfTheDrawnFigures) {
  PlaceLocal(30, 20);
  AddPlayer(1, 28, 25);
  AddPlayer(2, 35, 18);
  AddPlayer(3, 30 + 256, 20);  // outside the house grid: never drawn
  Frame();
  log.clear();
  manager.DrawOverheadInfo();
  EXPECT_EQ(Only(log, "info"), (SceneHouseStrings{"info 102", "info 1", "info 101"}));
  log.clear();
  manager.DrawOverheadInfo();
  EXPECT_TRUE(Only(log, "info").empty());
  // Another player's shown partner is labelled at its own cell.
  player.Shown[1] = {0, 12001, true, 0, false, {290, 160}};
  Frame();
  log.clear();
  manager.DrawOverheadInfo();
  SceneHouseStrings labels;
  for (const std::string& l : log)
    if (l.find("info") != std::string::npos) labels.push_back(l);
  EXPECT_EQ(labels, (SceneHouseStrings{"partner info 11", "info 102", "info 1", "info 101"}));
}

}  // namespace
}  // namespace actors
