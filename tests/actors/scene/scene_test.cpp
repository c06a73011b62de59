// The scene draw list, the scene frame and the overhead pass, seen through a
// draw-call log: which entries are listed, in which order the passes draw
// them, and what the scene numbers, the actors switch and the name modes hide.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/scene/scene_list.h"
#include "actors/sprite_world.h"
#include "base/service.h"
#include "gamedb/rules/rule_predicates.h"
#include "media/effects/effect_manage.h"
#include "media/effects/effect_objects.h"
#include "media/pictures/database/picture_database.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "seams/community.h"
#include "seams/events.h"
#include "seams/housing.h"
#include "seams/housing_leisure.h"
#include "seams/housing_utensils.h"
#include "seams/hud_settings.h"
#include "seams/items.h"
#include "seams/minigames.h"
#include "seams/player_partners.h"
#include "seams/player_values.h"
#include "seams/player_vehicles.h"
#include "seams/shell.h"
#include "testkit/test_roots.h"
#include "widgets/pointer/pointer.h"
#include "world/map_object.h"

namespace actors {
namespace {

// ---- the neighbours, each answering from plain tables

struct FakePlayer final : seams::PlayerValues, seams::PlayerPartners, seams::PlayerVehicles {
  // The default scene hides nothing, as the first row of the scene table further down shows; tests
  // switch to other numbers to see what disappears.
  uint16_t SceneNo = 10101;
  uint8_t Room = 0;
  uint16_t Utensil = 0;
  bool Swims = false;
  std::map<int, PartnerPlace> Partners;
  std::map<int, int32_t> Vehicles;
  uint16_t Scene() override { return SceneNo; }
  uint8_t HouseMode() override { return Room; }
  uint16_t UtensilInUse() override { return Utensil; }
  bool IsSwimming() override { return Swims; }
  std::optional<PartnerPlace> Partner(int row) override {
    const auto found = Partners.find(row);
    return found == Partners.end() ? std::nullopt : std::optional(found->second);
  }
  // This is the number of filled rows, not the highest row: a test that fills only row 3 answers 1
  // and still expects partner 3 to be found.
  uint8_t PartnerCount() override { return static_cast<uint8_t>(Partners.size()); }
  std::map<int, PartnerPlace> ShownPartners;  // by the owner's table slot
  std::optional<PartnerPlace> ShownPartnerOf(int slot) override {
    const auto found = ShownPartners.find(slot);
    return found == ShownPartners.end() ? std::nullopt : std::optional(found->second);
  }
  std::optional<int32_t> PlacedVehicleY(int slot) override {
    const auto found = Vehicles.find(slot);
    return found == Vehicles.end() ? std::nullopt : std::optional(found->second);
  }
  int PlacedVehicleCount() override { return static_cast<int>(Vehicles.size()); }
  // Keeps the last slot asked for, whether or not a vehicle stands there.
  int RideAsked = 0;
  // Agrees only for a slot that holds a vehicle. The right-click test relies on the refusal to see
  // that no request is sent then.
  bool SelectVehicleForRide(int slot) override {
    RideAsked = slot;
    return Vehicles.count(slot) != 0;
  }
  // Partner and vehicle marks share one log, so a single comparison also proves that the other
  // kind was not marked.
  std::vector<std::string> Picks;
  void MarkPartnerPicked(int row) override { Picks.push_back("row " + std::to_string(row)); }
  void MarkVehiclePicked(int slot) override { Picks.push_back("vehicle " + std::to_string(slot)); }
};

// Serves utensils in two ways, by counting through them and by slot. Slot 0 means that there is
// none, so tests number their utensils from higher slots.
struct FakeHousing final : seams::Housing, seams::HousingUtensils, seams::HousingLeisure {
  std::map<int32_t, UtensilPlace> Utensils;  // by slot, in slot order
  std::map<int32_t, CabinPlace> Cabins;
  int32_t UtensilCount() override { return static_cast<int32_t>(Utensils.size()); }
  // Counts from 1 in slot order: with slots 4, 6 and 8, asking for the second gives 6, and asking
  // for a fourth gives 0.
  int32_t NthUtensilSlot(int32_t n) override {
    for (const auto& [slot, place] : Utensils)
      if (--n == 0) return slot;
    return 0;
  }
  // Furniture and slot numbers are the same here, so a player using utensil 4 uses the one in slot
  // 4.
  int32_t UtensilSlotOf(int32_t furniture) override { return Utensils.count(furniture) ? furniture : 0; }
  std::optional<UtensilPlace> Utensil(int32_t slot) override {
    const auto found = Utensils.find(slot);
    return found == Utensils.end() ? std::nullopt : std::optional(found->second);
  }
  std::optional<CabinPlace> Cabin(int32_t slot) override {
    const auto found = Cabins.find(slot);
    return found == Cabins.end() ? std::nullopt : std::optional(found->second);
  }
};

struct FakeItems final : seams::Items {
  std::map<int32_t, int32_t> Ground;
  std::optional<int32_t> GroundItemDepthY(int32_t slot) override {
    const auto found = Ground.find(slot);
    return found == Ground.end() ? std::nullopt : std::optional(found->second);
  }
};

struct FakeEvents final : seams::Events {
  // AddNpc raises this to its highest slot; a test may also set it past the manager's table to see
  // how the list build reacts.
  int Entries = 0;
  std::map<int, int32_t> DepthOffsets;
  int NpcCount() override { return Entries; }
  int32_t EventDepthOffset(int entry) override { return DepthOffsets.count(entry) ? DepthOffsets[entry] : 0; }
};

struct FakeHud final : seams::HudSettings {
  // Mode 1 labels everybody, so a name goes missing only where a test changes the mode.
  uint8_t PlayerMode = 1, PartnerMode = 1;
  uint8_t PlayerNameMode() override { return PlayerMode; }
  uint8_t PartnerNameMode() override { return PartnerMode; }
};

// Item and NPC records: a 2 x 2 footprint for item 39001, NPC 20001 of the kind-10 layer.
struct FakeTables final : TSpriteWorld {
  std::array<uint8_t, 451> Item{};
  std::array<uint8_t, 179> Npc{};
  FakeTables() {
    Item[401] = 2, Item[402] = 2;
    Npc[11] = 10;
  }
  std::span<const uint8_t> ItemRecord(int32_t id) override {
    // An empty span stands for an id without a record, which is also the answer for NPC 12345, the
    // id AddNpc gives by default.
    return id == 39001 ? std::span<const uint8_t>(Item) : std::span<const uint8_t>{};
  }
  std::span<const uint8_t> NpcRecord(int32_t id) override {
    return id == 20001 ? std::span<const uint8_t>(Npc) : std::span<const uint8_t>{};
  }
};

struct FakeCommunity final : seams::Community {
  std::vector<std::string> Menus;
  // Keeps the person's id and the menu kind; the place of the menu is ignored.
  void OpenPersonMenu(uint32_t id, uint8_t kind, TPoint) override {
    Menus.push_back(std::to_string(id) + " kind " + std::to_string(kind));
  }
};

struct LoggedInForm final : seams::MainForm {
  bool RoleEntered() override { return true; }
};

// Every draw operation as one line.
struct DrawLog final : TSceneDrawer {
  std::vector<std::string> Lines;
  void Add(std::string line) { Lines.push_back(std::move(line)); }
  void DrawLocalPlayer(THuman&) override { Add("local"); }
  void DrawPlayer(int32_t slot, THuman&) override { Add("player " + std::to_string(slot)); }
  // Logs the screen place at the moment of drawing. The tilted water view moves an NPC for its
  // draw and puts it back, so a look after the frame would miss the move.
  void DrawEventNpc(int32_t slot, THuman& npc) override {
    Add("npc " + std::to_string(slot) + " at " + std::to_string(npc.ScreenX) + "," + std::to_string(npc.ScreenY));
  }
  void DrawPartner(int32_t ref) override { Add("partner " + std::to_string(ref)); }
  void PaintGroundObject(int32_t k) override { Add("object " + std::to_string(k)); }
  void DrawStructure(int32_t k) override { Add("structure " + std::to_string(k)); }
  void DrawVehicle(int32_t k) override { Add("vehicle " + std::to_string(k)); }
  void DrawCabin(int32_t k) override { Add("cabin " + std::to_string(k)); }
  void DrawGroundItem(int32_t k) override { Add("item " + std::to_string(k)); }
  // Emotions and bubbles leave no line, so the expected frames need not mention them.
  void DrawEmotion(THuman&) override {}
  void DrawInfo(THuman& p) override { Add("info " + p.Name); }
  void DrawPartnerInfo(int32_t row) override { Add("partner info " + std::to_string(row)); }
  void DrawStallSign(THuman& p) override { Add("stall " + p.Name); }
  void DrawBubble(THuman&) override {}
  void DrawCabinLabel(int32_t k) override { Add("label " + std::to_string(k)); }
  // The guild draws nothing outside the castle grounds.
  void DrawCastleEmblem(uint16_t scene) override {
    if (scene == 60002) Add("castle emblem");
  }
};

// Sets up a manager, a map and the fakes around them. A test fills the fakes and adds people and
// objects through the helpers, then compares the log of a frame or the list behind it. The manager
// and the tables are reached through global pointers, which the destructor clears before the
// members are destroyed.
class Scene : public ::testing::Test {
 protected:
  Scene() {
    SetSpriteWorld(&tables);
    SetHumManage(&manager);
    manager.MapSource = [this] { return &map; };
    manager.SetSceneDrawer(&log);
    // Map heights become list depths by taking this off: an object at map height 400 sorts at
    // depth 300, level with the local player.
    map.ViewY = 100;
    manager.LocalPlayer().Name = "me";
    manager.LocalPlayer().ScreenY = 300;
  }
  ~Scene() override {
    SetHumManage(nullptr);
    SetSpriteWorld(nullptr);
  }

  // An id of 0 asks for the default of 1000 plus the slot, so the player in slot 4 gets id 1004.
  // Tests that need a team, a staff member or a menu pass an id of their own.
  THuman& AddPlayer(int32_t slot, int32_t screenY, int32_t id = 0) {
    THuman& p = manager.EnsurePlayer(slot);
    manager.SetPlayerId(slot, id ? id : 1000 + slot);
    p.ScreenY = screenY;
    p.Name = "p" + std::to_string(slot);
    manager.UpdateCount();
    return p;
  }
  THuman& AddNpc(int32_t slot, int32_t screenY, int32_t id = 12345) {
    // The manager is given the bare pointer while this vector owns the NPC. Holding each one by
    // its own pointer keeps the address valid when the vector grows. The number 1500 + slot is
    // also what the right-click tests hover over.
    auto& npc = npcs.emplace_back(std::make_unique<THuman>(1500 + slot));
    npc->Id = id;
    npc->Kind = 3;
    npc->ScreenY = screenY;
    npc->Name = "n" + std::to_string(slot);
    manager.SetEventNpc(slot, npc.get());
    // The count covers the highest slot used, so NPCs may be added in any order and with gaps.
    events.Entries = std::max(events.Entries, slot);
    return *npc;
  }
  void AddObject(int32_t k, uint8_t layer, int16_t mapY, int32_t depthOffset = 0) {
    // Objects are numbered from 1 and the count follows the highest number. The layer decides when
    // an object is drawn: layer 3 goes through the sorted list, layer 1 before it and layer 5
    // after it.
    map.ObjectCount = std::max(map.ObjectCount, k);
    world::TGroundObj& object = map.Object(k);
    object.Layer = layer;
    object.MapY = mapY;
    object.DepthOffset = depthOffset;
  }
  void AddStructure(uint8_t row, uint8_t column, int32_t baseY) {
    // Structures are numbered from 1, so entry 0 is a filler and the count is one less than the
    // size. The first call leaves two entries and a count of 1.
    if (map.Structures.empty()) map.Structures.resize(1);
    map.Structures.push_back({1, 0, row, column});
    map.StructureCount = static_cast<uint16_t>(map.Structures.size() - 1);
    // The depth comes from the base height of the tile the structure stands on, not from the
    // structure's own record.
    map.Tiles[row][column].BaseY = baseY;
  }
  // The list as "kind:ref@depth".
  std::vector<std::string> Listed() const {
    std::vector<std::string> out;
    // The list is read from 1 to DrawCount, since entry 0 holds nothing. What lies beyond the
    // count is left from earlier builds and must not be read.
    for (int32_t i = 1; i <= manager.DrawCount; ++i) {
      const RecSceneDrawItem& e = manager.DrawItems[i];
      out.push_back(std::to_string(e.Kind) + ":" + std::to_string(e.Ref) + "@" + std::to_string(e.Depth));
    }
    return out;
  }
  // Builds the list and then draws from it, in that order, because DrawScene works on what the
  // last build left. The log is cleared first, so that one test can compare several frames.
  std::vector<std::string> Frame() {
    log.Lines.clear();
    manager.BuildDrawList();
    manager.DrawScene();
    return log.Lines;
  }

  // None of the tests with this fixture moves the clock, so time stands at 100000 throughout.
  platform::TestClock clock{100000};
  platform::ScopedClock clockScope{clock};
  FakePlayer player;
  FakeHousing housing;
  FakeItems items;
  FakeEvents events;
  FakeHud hud;
  FakeTables tables;
  // One FakePlayer answers three services and one FakeHousing another three. The fakes are
  // declared ahead of the services that refer to them, so the services are destroyed first.
  base::ScopedService<seams::PlayerValues> playerSeamValues{player};
  base::ScopedService<seams::PlayerPartners> playerSeamPartners{player};
  base::ScopedService<seams::PlayerVehicles> playerSeamVehicles{player};
  base::ScopedService<seams::Housing> housingSeam{housing};
  base::ScopedService<seams::HousingLeisure> cabinSeam{housing};
  base::ScopedService<seams::HousingUtensils> utensilSeam{housing};
  base::ScopedService<seams::Items> itemsSeam{items};
  base::ScopedService<seams::Events> eventsSeam{events};
  base::ScopedService<seams::HudSettings> hudSeam{hud};
  // The height of 600 enters the scale expected for the kind-10 layer below.
  platform::Surface surface{800, 600};
  world::TMap map{surface, "", world::TMapResources{}};
  THumManage manager;
  DrawLog log;
  std::vector<std::unique_ptr<THuman>> npcs;
};

using Strings = std::vector<std::string>;

// The merge sort answers what the list's bubble sort answers, ties included.
TEST(SceneSort, GivesTheBubbleSortsOrder) {
  // A fixed seed gives the same lists on each run, so a failure can be repeated.
  std::mt19937 random(27);
  // Static storage keeps these large arrays off the stack.
  static TSceneDrawItems items, bubbled, scratch;
  for (int32_t count : {0, 1, 2, 3, 7, 64, 333, 1000}) {
    // Only 40 depths are possible, -20 to 19, so the longer lists must contain many ties. Ref
    // holds the entry's starting place, which makes a swap of two equal depths visible.
    for (int32_t i = 1; i <= count; ++i) items[i] = {i, 2, static_cast<int32_t>(random() % 40) - 20};
    bubbled = items;
    // The reference swaps only when the first depth is strictly greater, so equal depths keep
    // their starting order. The sort under test must be stable in the same way.
    for (int32_t p = 1; p <= count - 1; ++p)
      for (int32_t j = 1; j <= count - p; ++j)
        if (bubbled[j].Depth > bubbled[j + 1].Depth) std::swap(bubbled[j], bubbled[j + 1]);
    SortDrawItems(items, count, scratch);
    for (int32_t i = 1; i <= count; ++i) {
      ASSERT_EQ(items[i].Ref, bubbled[i].Ref) << "count " << count << " entry " << i;
      ASSERT_EQ(items[i].Depth, bubbled[i].Depth);
    }
  }
}

// Started from the last sort's order the sort answers the same whatever
// changed since: depths moved a little or a lot, entries added or gone, the
// same depths in another collection.
TEST(SceneSort, FromTheLastOrderGivesTheSameOrder) {
  std::mt19937 random(31);
  static TSceneDrawItems items, expected, scratch;
  // Carried from one list to the next: each call starts from the order the call before it left. It
  // is empty for the first list, and later its length no longer fits when entries were added or
  // taken away.
  std::vector<uint16_t> order;
  const struct {
    const char* what;
    int32_t count;
    int32_t spread;  // how far a depth moves from the last list's
  } lists[] = {
      {"the first list", 200, 0},
      {"the same depths", 200, 0},
      {"depths moved a little", 200, 3},
      {"depths moved a lot", 200, 400},
      {"entries added", 230, 3},
      {"entries gone", 120, 3},
      {"one entry", 1, 0},
      {"none", 0, 0},
      {"many ties", 300, 0},
      {"reversed", 300, 0},
      {"the largest list", kMaxDrawItems, 2},
  };
  // The depths also live on between the lists, so a list is a changed copy of the one before.
  // Entries past 300 are still 0 when the largest list comes, while the first 300 hold the falling
  // depths of the reversed one.
  std::vector<int32_t> depths(kMaxDrawItems + 1, 0);
  for (const auto& l : lists) {
    const std::string what = l.what;
    for (int32_t i = 1; i <= l.count; ++i) {
      int32_t& d = depths[std::size_t(i)];
      if (what == "the first list") d = static_cast<int32_t>(random() % 600);
      // A spread of 3 takes the remainder by 7 and subtracts 3, which moves a depth by -3 to 3.
      if (l.spread > 0) d += static_cast<int32_t>(random() % (2 * l.spread + 1)) - l.spread;
      if (what == "many ties") d = static_cast<int32_t>(random() % 4);
      // Strictly falling depths, 999 for the first entry and 700 for the 300th, turn the whole
      // collection order round.
      if (what == "reversed") d = 1000 - i;
      // The kinds run through 1 to 7, so the check also notices an entry whose fields were not
      // moved together.
      items[i] = {i, uint8_t(1 + i % 7), d};
    }
    expected = items;
    // The plain merge sort serves as the reference here; the test above compares it with the
    // bubble sort.
    SortDrawItems(expected, l.count, scratch);
    SortDrawItemsFrom(items, l.count, scratch, order);
    for (int32_t i = 1; i <= l.count; ++i) {
      ASSERT_EQ(items[i].Ref, expected[i].Ref) << l.what << ", entry " << i;
      ASSERT_EQ(items[i].Kind, expected[i].Kind) << l.what << ", entry " << i;
      ASSERT_EQ(items[i].Depth, expected[i].Depth) << l.what << ", entry " << i;
    }
  }
}

TEST_F(Scene, AnEmptySceneListsAndDrawsTheLocalPlayerOnly) {
  EXPECT_EQ(Frame(), Strings{"local"});
  // Kind 1 is the local player, with reference 0 and its own screen height as depth.
  EXPECT_EQ(Listed(), Strings{"1:0@300"});
}

// Everything at one depth: the category order of the collection breaks the tie.
TEST_F(Scene, EqualDepthsKeepCategoryOrder) {
  // Slot 4 is added before slot 2, but the list goes by slot and not by the order of arrival.
  AddPlayer(4, 300);
  AddPlayer(2, 300);
  AddNpc(1, 250);
  // The event's offset is added to the NPC's height: 250 + 50 puts it at 300 with the others.
  events.DepthOffsets[1] = 50;
  AddObject(1, 3, 400);
  AddObject(2, 1, 400);  // below the list: drawn first
  AddObject(3, 5, 400);  // above it: drawn after
  AddStructure(2, 3, 400);
  // A utensil of this footprint sorts 70 above its stated height, so 370 gives 300. The utensil
  // test below shows the same step from 500 to 430.
  housing.Utensils[7] = {370, 0, 39001, 1};  // listed, never drawn in the world scene
  player.Vehicles[5] = 400;
  player.Partners[1] = {300, 12001, true};
  housing.Cabins[9] = {36003, 400};
  items.Ground[3] = 400;
  EXPECT_EQ(Frame(), (Strings{"object 2", "local", "player 2", "player 4", "npc 1 at 0,250", "object 1", "structure 1",
                              "vehicle 5", "partner 1", "cabin 9", "item 3", "object 3"}));
  // The order of collection is not the order of the kind numbers: utensils (18) come before
  // structures (17), and vehicles (19) before partners (4). Changing the order of the build steps
  // would change who covers whom at equal depth.
  EXPECT_EQ(Listed(), (Strings{"1:0@300", "2:2@300", "2:4@300", "3:1@300", "5:1@300", "18:7@300", "17:1@300",
                               "19:5@300", "4:1@300", "20:9@300", "21:3@300"}));
}

TEST_F(Scene, DepthOrdersTheListAndFlyingRidersAndStaffComeLast) {
  AddPlayer(1, 500);
  THuman& flyer = AddPlayer(2, 100);
  // These two values together make a flying rider. Its depth grows by 600, from 100 to 700, and it
  // is drawn in a pass after the list.
  flyer.VehicleState = 2;
  flyer.VehicleKind = 8;
  AddPlayer(3, 50, 4500250);  // a second character's staff id
  AddNpc(1, 350);
  AddObject(1, 3, 460);  // depth 360
  EXPECT_EQ(Frame(), (Strings{"local", "npc 1 at 0,350", "object 1", "player 1", "player 2", "player 3"}));
  // The staff member in slot 3 keeps depth 50 and stands first in the list, although it is drawn
  // last. The list alone therefore does not give the drawing order.
  EXPECT_EQ(Listed(), (Strings{"2:3@50", "1:0@300", "3:1@350", "5:1@360", "2:1@500", "2:2@700"}));

  // The local player riding a flying vehicle is drawn in the flying pass, in
  // depth order among the riders.
  manager.LocalPlayer().VehicleState = 2;
  // Kind 13 flies as kind 8 does. The local player leaves the front of the frame and follows
  // player 2 among the riders, but still comes before the staff.
  manager.LocalPlayer().VehicleKind = 13;
  EXPECT_EQ(Frame(), (Strings{"npc 1 at 0,350", "object 1", "player 1", "player 2", "local", "player 3"}));
}

TEST_F(Scene, WithoutActorsOnlyGroundObjectsStructuresAndTheLaterPassesDraw) {
  AddPlayer(1, 400);
  THuman& flyer = AddPlayer(2, 10);
  flyer.VehicleState = 2;
  flyer.VehicleKind = 6;
  // The low id 300 belongs to the staff too, which is why this player is still drawn once the
  // actors are switched off.
  AddPlayer(3, 20, 300);
  AddNpc(1, 320);
  AddObject(1, 3, 450);
  AddStructure(0, 0, 460);
  player.Vehicles[1] = 420;
  manager.ShowActors = 0;
  // The local player, player 1, the NPC and the vehicle are gone. Player 2 stays as a flying rider
  // and player 3 as staff, since their passes do not ask the switch.
  EXPECT_EQ(Frame(), (Strings{"object 1", "structure 1", "player 2", "player 3"}));
}

// Scenes that hide: table of scene, expected frame.
TEST_F(Scene, SceneNumbersHidePeoplePartnersVehiclesAndCabins) {
  AddPlayer(1, 310);
  AddNpc(1, 320);
  player.Partners[2] = {330, 12001, true};
  player.Vehicles[1] = 440;
  housing.Cabins[4] = {36003, 450};
  // Cabin item 36002 differs from 36003 in scene 60002 only: it is drawn in a later pass there,
  // behind the emblem in the log.
  housing.Cabins[5] = {36002, 460};
  struct Case {
    uint16_t Scene;
    Strings Frame;
  };
  // Scene 10015 drops players and partners, 10079 drops partners, vehicles and cabins, and 10136
  // leaves the event NPC alone, without even the local player.
  const Case cases[] = {
      {10101, {"local", "player 1", "npc 1 at 0,320", "partner 2", "vehicle 1", "cabin 4", "cabin 5"}},
      {10015, {"local", "npc 1 at 0,320", "vehicle 1", "cabin 4", "cabin 5"}},
      {10079, {"local", "player 1", "npc 1 at 0,320"}},
      {10136, {"npc 1 at 0,320"}},
      // The castle holder's emblem comes after the list, before the own cabin's pass.
      {60002, {"local", "player 1", "npc 1 at 0,320", "partner 2", "vehicle 1", "cabin 4", "castle emblem", "cabin 5"}},
  };
  // The same manager runs through all the scenes, so something hidden in one row must come back in
  // a later one.
  for (const Case& c : cases) {
    player.SceneNo = c.Scene;
    EXPECT_EQ(Frame(), c.Frame) << "scene " << c.Scene;
  }
}

TEST_F(Scene, PassengersOfTheLeadersVehicleAreNotDrawnByThemselves) {
  THuman& leader = AddPlayer(1, 300, 501);
  leader.VehicleState = 2;
  leader.TeamState = 1;
  // A passenger is left out when both sides agree: the leader's seat 3 names id 502, and player
  // 502 names leader 501 and seat 3.
  leader.TeamSeatIds[3] = 502;
  THuman& seated = AddPlayer(2, 310, 502);
  seated.TeamState = 2;
  seated.LeaderId = 501;
  seated.Seat = 3;
  THuman& driver = AddPlayer(3, 320, 503);
  driver.TeamState = 2;
  driver.LeaderId = 501;
  // Player 3 names the same leader but sits in seat 1, and is still drawn.
  driver.Seat = 1;
  EXPECT_EQ(Frame(), (Strings{"local", "player 1", "player 3"}));

  // The same when the leader is the local player.
  THuman& me = manager.LocalPlayer();
  me.Id = 700, me.VehicleState = 2, me.TeamState = 1, me.TeamSeatIds[3] = 502;
  seated.LeaderId = 700;
  EXPECT_EQ(Frame(), (Strings{"local", "player 1", "player 3"}));
  // Seat 1 brings the player back although the local leader's seat 3 still names id 502.
  seated.Seat = 1;
  EXPECT_EQ(Frame(), (Strings{"local", "player 1", "player 2", "player 3"}));
}

TEST_F(Scene, UtensilsAndTheirUsersSortByFootprintAndFloor) {
  housing.Utensils[4] = {500, 0, 39001, 1};
  // The same utensil with 3 in place of 1 as its last value sorts 62 further down, at 492 instead
  // of 430.
  housing.Utensils[6] = {500, 0, 39001, 3};
  housing.Utensils[8] = {500, 100, 39001, 1};  // state 100 and above: not listed
  // The user is sorted by the utensil and not by its own height of 300: utensil 4 lies at 430 and
  // its user at 446, just after it.
  player.Utensil = 4;
  manager.BuildDrawList();
  EXPECT_EQ(Listed(), (Strings{"18:4@430", "1:0@446", "18:6@492"}));
}

TEST_F(Scene, KindTenNpcsAndWaterHiddenPartnersAreLeftOut) {
  // The record of NPC 20001 marks it as kind 10; it belongs to a layer of its own and must not be
  // listed twice.
  AddNpc(1, 320, 20001);
  AddNpc(2, 330);
  player.Partners[1] = {340, 12001, true};
  player.Partners[2] = {350, 12002, true};  // a water NPC
  manager.BuildDrawList();
  EXPECT_EQ(Listed(), (Strings{"1:0@300", "3:2@330", "4:1@340", "4:2@350"}));

  player.SceneNo = 58002;
  // The scene and both swimming values are set together; under these the ordinary partner 12001
  // disappears while the water NPC 12002 stays.
  player.Swims = true;
  manager.LocalPlayer().Swimming = 1;
  manager.BuildDrawList();
  EXPECT_EQ(Listed(), (Strings{"1:0@300", "3:2@330", "4:2@350"}));
  // Hand item 25002 brings the ordinary partner back, even though the player still swims.
  manager.LocalPlayer().MainEquip[6].ItemId = 25002;
  manager.BuildDrawList();
  EXPECT_EQ(Listed(), (Strings{"1:0@300", "3:2@330", "4:1@340", "4:2@350"}));
  // Swimming is the person's whole test: another float in hand counts too.
  manager.LocalPlayer().Swimming = 0;
  // Item 25019 counts as swimming by itself but does not bring the partner back, so the two items
  // must not be treated alike.
  manager.LocalPlayer().MainEquip[6].ItemId = 25019;
  manager.BuildDrawList();
  EXPECT_EQ(Listed(), (Strings{"1:0@300", "3:2@330", "4:2@350"}));
}

// Other players' shown partners follow the local player's rows in the
// collection and are drawn as slot + 10 unless their owner rides a vehicle.
TEST_F(Scene, OtherPlayersShownPartnersAreListedAfterTheLocalRows) {
  AddPlayer(3, 200);
  THuman& rider = AddPlayer(5, 210);
  player.Partners[1] = {320, 12001, true};
  player.ShownPartners[3] = {320, 12001, true};
  player.ShownPartners[5] = {250, 12001, true};
  // A partner whose owner's slot is empty must not reach the list, where nothing could be asked
  // about its owner.
  player.ShownPartners[7] = {260, 12001, true};  // nobody in slot 7
  // Partner 1 and partner 13 share depth 320, so the collection order decides and the local row
  // comes first. The number 13 is slot 3 + 10.
  EXPECT_EQ(Frame(), (Strings{"player 3", "player 5", "partner 15", "local", "partner 1", "partner 13"}));
  EXPECT_EQ(Listed(), (Strings{"2:3@200", "2:5@210", "4:15@250", "1:0@300", "4:1@320", "4:13@320"}));

  rider.VehicleState = 2;
  // The entry remains in the table with NPC id 0, which the build has to treat like a missing one.
  player.ShownPartners[3].NpcId = 0;  // no shown partner: not listed
  Frame();
  EXPECT_EQ(Listed(), (Strings{"2:3@200", "2:5@210", "4:15@250", "1:0@300", "4:1@320"}));
  // Partner 15 is still in the list while its owner rides; it is left out at drawing, not at
  // building.
  EXPECT_EQ(std::count(log.Lines.begin(), log.Lines.end(), "partner 15"), 0);

  // In the tilted water (the local player swimming) the owner's own swimming
  // and hand item decide.
  rider.VehicleState = 0;
  player.SceneNo = 58002;
  player.Swims = true;
  manager.BuildDrawList();
  // The local player's own record does not swim here, so its partner row 4:1 stays through all
  // three lists. What changes is the owner in slot 5: swimming removes partner 15, and item 25002
  // brings it back.
  EXPECT_EQ(Listed(), (Strings{"2:3@200", "2:5@210", "4:15@250", "1:0@300", "4:1@320"}));
  rider.Swimming = 1;
  manager.BuildDrawList();
  EXPECT_EQ(Listed(), (Strings{"2:3@200", "2:5@210", "1:0@300", "4:1@320"}));
  rider.MainEquip[6].ItemId = 25002;
  manager.BuildDrawList();
  EXPECT_EQ(Listed(), (Strings{"2:3@200", "2:5@210", "4:15@250", "1:0@300", "4:1@320"}));
}

TEST_F(Scene, HouseRoomsAndCitiesKeepTheLastList) {
  AddPlayer(1, 310);
  manager.BuildDrawList();
  const Strings before = Listed();
  // Added after the list was built, so that a rebuild in one of the rooms would show up as an
  // extra entry.
  AddPlayer(2, 320);
  player.SceneNo = 64000;
  for (uint8_t room : {0, 1, 5, 6}) {
    player.Room = room;
    EXPECT_EQ(Frame(), Strings{}) << "room " << int(room);
    EXPECT_EQ(Listed(), before);
  }
  player.SceneNo = 61200;
  Frame();  // the city draws from a list of its own
  EXPECT_EQ(Listed(), before);
  player.SceneNo = 64000;
  // Room 2 builds again, and the three entries are the local player and the two others.
  player.Room = 2;
  manager.BuildDrawList();
  EXPECT_EQ(manager.DrawCount, 3);
}

// A count past its table ends the build where it is, unsorted.
TEST_F(Scene, ACountPastItsTableEndsTheBuildUnsorted) {
  AddPlayer(1, 100);
  AddNpc(1, 50);
  // AddNpc had set the count to 1; 101 is past the table of event NPCs.
  events.Entries = 101;
  manager.BuildDrawList();
  // The build stops at the NPCs and never sorts: depth 300 stands before depth 100, and the NPC at
  // depth 50 is missing altogether.
  EXPECT_EQ(Listed(), (Strings{"1:0@300", "2:1@100"}));
}

TEST_F(Scene, TiltedWaterScalesLiftsAndRestoresEventNpcs) {
  player.SceneNo = 58002;
  player.Swims = true;
  manager.LocalPlayer().Swimming = 1;
  THuman& near = AddNpc(1, 1000);
  near.ScreenX = 400;
  // One pixel past the range of 0 to 1000 in which event NPCs are shown in this view.
  THuman& far = AddNpc(2, 1001);
  THuman& high = AddNpc(3, 0);
  // The expected place is computed with the perspective rule itself, then lifted by 20 pixels
  // below.
  const TPoint tilted = gamedb::PerspectivePoint({400, 1000});
  const Strings frame = Frame();
  // The NPC is looked for once if its lifted height is above 100 and not at all otherwise, so the
  // check holds on either side of that limit.
  EXPECT_EQ(std::count(frame.begin(), frame.end(),
                       "npc 1 at " + std::to_string(tilted.X) + "," + std::to_string(tilted.Y - 20)),
            tilted.Y - 20 > 100 ? 1 : 0);
  EXPECT_EQ(near.DrawScale, 154);
  // The scale grows with the height on the screen, from 36 at the top to 154 at height 1000. The
  // value 10 in the next check is the scale of an NPC the pass has not touched.
  EXPECT_EQ(high.DrawScale, 36);
  EXPECT_EQ(far.DrawScale, 10) << "outside 0..1000: not drawn, not scaled";
  EXPECT_EQ((TPoint{near.ScreenX, near.ScreenY}), (TPoint{400, 1000}));
  for (const std::string& line : frame) EXPECT_EQ(line.find("npc 2"), std::string::npos);
}

// The tilted view follows the person's whole swimming test: a float in hand
// counts as swimming.
TEST_F(Scene, AFloatInHandTiltsTheView) {
  player.SceneNo = 58002;
  player.Swims = true;
  manager.LocalPlayer().MainEquip[6].ItemId = 25019;
  THuman& npc = AddNpc(1, 1000);
  Frame();
  // The same scale as the swimmer gets at height 1000, though only the item in hand is set here.
  EXPECT_EQ(npc.DrawScale, 154);
}

// The kind-10 layer tilts its NPCs by the same whole swimming test.
TEST_F(Scene, TheKindTenLayerTiltsForAFloatInHand) {
  player.SceneNo = 58002;
  player.Swims = true;
  manager.LocalPlayer().MainEquip[6].ItemId = 25019;
  THuman& npc = AddNpc(1, 500, 20001);
  // The draw list leaves kind-10 NPCs out, so the NPC is put into its layer by hand.
  manager.MapNpcLayer[1] = 1;
  const int32_t tiltedY = gamedb::PerspectivePoint({npc.ScreenX, 500}).Y;
  ASSERT_TRUE(tiltedY >= -300 && tiltedY <= 1000);
  Frame();
  // Its depth runs over the view's whole height, 600.
  EXPECT_EQ(npc.DrawScale,
            static_cast<int32_t>(std::nearbyint(std::nearbyint(tiltedY / 600.0 * 300 + 299) / 29 * 100 / 29)));
  EXPECT_EQ(npc.ScreenY, 500) << "the screen place is put back";
}

// In a home scene's special room only the players of the local player's room
// and their partners are drawn; elsewhere the room byte does not count.
TEST_F(Scene, SpecialRoomsShowTheirOwnPlayersOnly) {
  AddPlayer(1, 320).RoomByte = 2;
  AddPlayer(2, 330).RoomByte = 3;
  player.ShownPartners[1] = {340, 12001, true};
  player.ShownPartners[2] = {350, 12001, true};
  player.SceneNo = 63600;
  // The local player is in room 2, which matches player 1 but not player 2; partner 12 disappears
  // together with its owner.
  player.Room = 2;
  EXPECT_EQ(Frame(), (Strings{"local", "player 1", "partner 11"}));
  // The room number stays at 2, so the return of player 2 is due to the scene alone.
  player.SceneNo = 10101;
  EXPECT_EQ(Frame(), (Strings{"local", "player 1", "player 2", "partner 11", "partner 12"}));
}

// A partner on water ground is labelled only while the local player swims,
// by the person's whole test (a float in hand counts).
TEST_F(Scene, APartnerOnWaterIsLabelledWhileThePlayerSwims) {
  // The last value, 2, puts the partner on water ground.
  player.Partners[1] = {340, 12001, true, 2};
  // The list is built once, and the label still comes and goes afterwards: swimming is asked when
  // the label is drawn.
  manager.BuildDrawList();
  const auto labelled = [this] {
    log.Lines.clear();
    manager.DrawOverheadInfo();
    // Comparing the count with 1 also fails a label that is drawn twice.
    return std::count(log.Lines.begin(), log.Lines.end(), "partner info 1") == 1;
  };
  EXPECT_FALSE(labelled());
  manager.LocalPlayer().MainEquip[6].ItemId = 25019;
  EXPECT_TRUE(labelled());
  manager.LocalPlayer().MainEquip[6].ItemId = 0;
  manager.LocalPlayer().Swimming = 1;
  EXPECT_TRUE(labelled());
}

// Player-name modes: who gets a plate. Stall signs show for every player.
TEST(SceneNames, PlayerNameModes) {
  platform::TestClock clock;
  platform::ScopedClock scoped(clock);
  THuman local, plain, pointed, teammate, leader;
  // Player and teammate share leader 77. The leader below leads another team, since its own id is
  // its leader id.
  local.LeaderId = 77;
  pointed.UnderPointer = 1;
  teammate.LeaderId = 77;
  leader.Id = 90, leader.LeaderId = 90;
  struct Case {
    uint8_t Mode;
    bool Plain, Pointed, Teammate, Leader;
  };
  // Modes 0 to 2 show everybody, 3 only the person under the pointer, 4 adds the own team and 5
  // adds the leaders. The person under the pointer has a plate in all six.
  const Case cases[] = {{0, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {2, 1, 1, 1, 1},
                        {3, 0, 1, 0, 0}, {4, 0, 1, 1, 0}, {5, 0, 1, 0, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(PlayerNameShown(c.Mode, plain, local), c.Plain) << int(c.Mode);
    EXPECT_EQ(PlayerNameShown(c.Mode, pointed, local), c.Pointed) << int(c.Mode);
    EXPECT_EQ(PlayerNameShown(c.Mode, teammate, local), c.Teammate) << int(c.Mode);
    EXPECT_EQ(PlayerNameShown(c.Mode, leader, local), c.Leader) << int(c.Mode);
  }
  // For the own partners mode 3 shows the name without the pointer, while 4 does not and 5 shows
  // it under the pointer.
  EXPECT_TRUE(PartnerNameShown(3, false));
  EXPECT_FALSE(PartnerNameShown(4, false));
  EXPECT_TRUE(PartnerNameShown(5, true));
}

TEST_F(Scene, TheOverheadPassFollowsTheListAndTheNameModes) {
  AddPlayer(1, 320);
  AddPlayer(2, 330).UnderPointer = 1;
  AddNpc(1, 340).UnderPointer = 1;
  player.Partners[3] = {350, 12001, true};
  housing.Cabins[2] = {36002, 460};
  hud.PlayerMode = 3;
  hud.PartnerMode = 4;
  manager.BuildDrawList();
  log.Lines.clear();
  manager.DrawOverheadInfo();
  // Player 1 loses its name in mode 3 but keeps its stall sign, and the local player's name does
  // not depend on the mode. The NPC's label is asked for twice. Partner 3 is missing because mode
  // 4 wants the pointer.
  EXPECT_EQ(log.Lines,
            (Strings{"info me", "stall me", "stall p1", "info p2", "stall p2", "info n1", "info n1", "label 2"}));
  player.Partners[3].UnderPointer = true;
  log.Lines.clear();
  manager.DrawOverheadInfo();
  EXPECT_NE(std::find(log.Lines.begin(), log.Lines.end(), "partner info 3"), log.Lines.end());
  // The event flag that hides the persons' overhead texts hides the cabins' names too.
  manager.LocalPlayer().EventFlag2 = 1;
  log.Lines.clear();
  manager.DrawOverheadInfo();
  EXPECT_EQ(std::find(log.Lines.begin(), log.Lines.end(), "label 2"), log.Lines.end());
  manager.LocalPlayer().EventFlag2 = 0;

  // Another player's shown partner: mode 1 always, 3 and 4 under the pointer,
  // 2 and 5 never.
  AddPlayer(4, 360);
  player.ShownPartners[4] = {370, 12001, true};
  manager.BuildDrawList();
  struct Case {
    uint8_t Mode;
    bool Plain, Pointed;
  };
  // The list is not built again inside the loop; mode and pointer are read anew by each overhead
  // pass.
  for (const Case c : {Case{1, 1, 1}, Case{2, 0, 0}, Case{3, 0, 1}, Case{4, 0, 1}, Case{5, 0, 0}}) {
    hud.PartnerMode = c.Mode;
    for (const bool pointed : {false, true}) {
      player.ShownPartners[4].UnderPointer = pointed;
      log.Lines.clear();
      manager.DrawOverheadInfo();
      EXPECT_EQ(std::count(log.Lines.begin(), log.Lines.end(), "partner info 14"), (pointed ? c.Pointed : c.Plain))
          << "mode " << int(c.Mode) << (pointed ? " pointed" : "");
    }
  }
  // The partner is taken out so that the checks after this one do not depend on it.
  player.ShownPartners.erase(4);

  // Scene 10136 labels its event NPCs only; without actors nothing is labelled.
  player.SceneNo = 10136;
  // The list still holds the players and the cabin from the earlier scene, so the scene number is
  // applied while labelling too.
  log.Lines.clear();
  manager.DrawOverheadInfo();
  EXPECT_EQ(log.Lines, (Strings{"info n1", "info n1"}));
  manager.ShowActors = 0;
  log.Lines.clear();
  manager.DrawOverheadInfo();
  EXPECT_TRUE(log.Lines.empty());
}

// The overhead pass draws nothing while a dialogue or question box is shown,
// a mini-game runs or the quiz window is shown.
TEST_F(Scene, TheOverheadPassDrawsNothingUnderABoxOrAGame) {
  struct Covered final : seams::MainForm, seams::MiniGames {
    bool Box = false, Game = false, Quiz = false;
    bool DialogueBoxShown() override { return Box; }
    bool MiniGameRunning() override { return Game; }
    bool ConundrumShown() override { return Quiz; }
  } covered;
  // The one object answers both services, and the registrations end with this test.
  base::ScopedService<seams::MainForm> formSeam{covered};
  base::ScopedService<seams::MiniGames> gamesSeam{covered};
  AddNpc(1, 340);
  manager.BuildDrawList();
  struct Case {
    const char* Name;
    bool Box, Game, Quiz, Labelled;
  };
  for (const Case c :
       {Case{"nothing over the scene", false, false, false, true},
        Case{"a dialogue or question box", true, false, false, false}, Case{"a mini-game", false, true, false, false},
        Case{"the quiz window", false, false, true, false}}) {
    covered.Box = c.Box;
    covered.Game = c.Game;
    covered.Quiz = c.Quiz;
    log.Lines.clear();
    manager.DrawOverheadInfo();
    EXPECT_EQ(!log.Lines.empty(), c.Labelled) << c.Name;
  }
}

// ---- the right click and the person menu

class RightClick : public Scene {
 protected:
  // The sub-codes of the group-15 bodies queued.
  struct PartnerRequests final : net::OutgoingSink {
    void NB_AddSedQueue(std::string body) override {
      // The first byte of a body is its group and the second the sub-code. The length is checked
      // first, so a shorter body is passed over and not read past its end.
      if (body.size() >= 2 && static_cast<uint8_t>(body[0]) == net::MsgPartner) Subs.push_back(body[1]);
    }
    std::vector<int> Subs;
  };
  RightClick() {
    connect.SetOutgoingSink(&requests);
    net::SetFConnect(&connect);
    // The connection and the chosen server are global; the destructor takes both back before the
    // connection object goes.
    net::ServerChosen = true;
  }
  ~RightClick() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }

  FakeCommunity community;
  LoggedInForm form;
  base::ScopedService<seams::Community> communitySeam{community};
  base::ScopedService<seams::MainForm> formSeam{form};
  net::TFConnect connect;
  PartnerRequests requests;
  // Refers to the sink's own vector, so it must be declared after the sink.
  std::vector<int>& sent = requests.Subs;
};

TEST_F(RightClick, OnNothingOnlyClearsTheMarks) {
  THuman& other = AddPlayer(3, 300);
  THuman& npc = AddNpc(2, 300);
  other.Picked = npc.Picked = manager.LocalPlayer().Picked = 1;
  manager.SetPointed(3);
  // Here -1 means that nothing is under the pointer. The click still has to clear the old marks
  // and the pointed person.
  manager.SetHovered(-1);
  manager.RightClick();
  EXPECT_EQ(other.Picked + npc.Picked + manager.LocalPlayer().Picked, 0);
  EXPECT_EQ(manager.Pointed().Valid, 0);
  EXPECT_TRUE(community.Menus.empty());
  EXPECT_TRUE(sent.empty());
}

TEST_F(RightClick, OpensTheMenuByKindOrAsksForTheVehicle) {
  THuman& other = AddPlayer(3, 300, 4242);
  THuman& npc = AddNpc(2, 300, 777);
  manager.SetHovered(3);
  manager.RightClick();
  EXPECT_EQ(other.Picked, 1);
  // The same player opens menu kind 1 in peace and kind 2 while fighting; an NPC opens kind 5.
  other.FightState = 1;
  manager.RightClick();
  // The hover number is the NPC's own, 1500 + slot 2. Picking it also takes the mark away from the
  // player picked before.
  manager.SetHovered(1502);
  manager.RightClick();
  EXPECT_EQ(other.Picked, 0);
  EXPECT_EQ(npc.Picked, 1);
  EXPECT_EQ(community.Menus, (Strings{"4242 kind 1", "4242 kind 2", "777 kind 5"}));

  // A kind-10 NPC holding its pose drops the hover instead.
  THuman& posing = AddNpc(3, 300, 20001);
  posing.PosePhase = 1;
  manager.SetHovered(1503);
  manager.RightClick();
  EXPECT_EQ(manager.Hovered().Valid, 0);
  EXPECT_EQ(community.Menus.size(), 3u);

  // A vehicle standing on the map is asked for with 15/10; one that does not, not.
  player.Vehicles[6] = 400;
  // Vehicles begin at hover number 3400 for slot 1, so 3405 is slot 6 and 3406 is slot 7, where
  // none stands.
  manager.SetHovered(3405);
  manager.RightClick();
  EXPECT_EQ(player.RideAsked, 6);
  manager.SetHovered(3406);
  manager.RightClick();
  // Two clicks leave a single request, because the one for slot 7 was refused.
  EXPECT_EQ(sent, std::vector<int>{10});
  EXPECT_EQ(community.Menus.size(), 3u);
}

// While the quiz contest's window (the puzzle window) is shown no person
// menu opens and no vehicle is asked for.
TEST_F(RightClick, TheQuizWindowKeepsThePersonMenuShut) {
  struct QuizShown final : seams::MiniGames {
    bool ConundrumShown() override { return true; }
  } quiz;
  base::ScopedService<seams::MiniGames> quizSeam{quiz};
  THuman& other = AddPlayer(3, 300, 4242);
  player.Vehicles[6] = 400;
  for (int32_t hovered : {3, 3405}) {
    manager.SetHovered(hovered);
    manager.RightClick();
  }
  EXPECT_EQ(other.Picked, 0);
  EXPECT_TRUE(community.Menus.empty());
  EXPECT_EQ(player.RideAsked, 0);
}

// A pick that reaches the menu marks its target, partner and vehicle too,
// and ends the pointer's alternate cursor; a dropped hover does neither.
TEST_F(RightClick, APickMarksItsTargetAndEndsTheAlternateCursor) {
  widgets::TMouseInfo mouse;
  // The call hands back the pointer object used before, which is put back at the end so that the
  // local one is not referred to after the test.
  widgets::TMouseInfo* before = widgets::SetMouseInfo(&mouse);
  AddPlayer(3, 300, 4242);
  AddNpc(2, 300, 777);
  AddNpc(3, 300, 20001).PosePhase = 1;
  player.Vehicles[6] = 400;
  struct Case {
    const char* Name;
    int32_t Hovered;
    Strings Picks;
    uint8_t UseAlt;
  } cases[] = {
      {"a player", 3, {}, 0},
      {"an NPC", 1502, {}, 0},
      {"a kind-10 NPC holding its pose", 1503, {}, 1},
      {"partner row 2", 3451, {"row 2"}, 0},
      {"a standing vehicle", 3405, {"vehicle 6"}, 0},
      {"nothing", -1, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    player.Picks.clear();
    // Both values are set again for each case, as a pick that goes through clears UseAlt. The kind
    // 5 must survive in all of them.
    mouse.PrimaryKind = 5;
    mouse.UseAlt = 1;
    manager.SetHovered(c.Hovered);
    manager.RightClick();
    EXPECT_EQ(player.Picks, c.Picks);
    EXPECT_EQ(mouse.UseAlt, c.UseAlt);
    EXPECT_EQ(mouse.PrimaryKind, 5);
  }
  widgets::SetMouseInfo(before);
}

// ---- throws

// Where the thrower ends facing: (target offset, saved row); a close target
// keeps the side's row.
TEST_F(Scene, AThrowTurnsTheThrowerTowardsTheTarget) {
  struct Case {
    int32_t Dx, Dy;
    uint8_t Row, SavedRow;
  };
  // Rows 34 and 35 are the left and right throws; the saved row is one of eight directions, 8 to
  // 15. The values sit on both sides of the limits: 1,100 is still close and keeps the side's row
  // 14, while 0,101 counts as straight down and gives 12.
  const Case cases[] = {{151, 0, 35, 14},    {150, 0, 35, 14},    {1, 100, 35, 14},    {-1, 0, 34, 10},
                        {0, -101, 34, 8},    {-151, -101, 34, 9}, {-151, 101, 34, 11}, {151, 101, 35, 13},
                        {151, -101, 35, 15}, {0, 101, 34, 12}};
  THuman& thrower = AddPlayer(4, 0, 808);
  for (const Case& c : cases) {
    // Each throw leaves the thrower in state 2 and turned, so place, action and state are reset
    // before the next.
    thrower.SetPosition(500, 400);
    thrower.SetAction(8);
    thrower.SpotState = 0;
    manager.RevThrow(1, 808, 500 + c.Dx, 400 + c.Dy);
    EXPECT_EQ(thrower.ActionRow, c.Row) << c.Dx << "," << c.Dy;
    EXPECT_EQ(thrower.SavedRow, c.SavedRow) << c.Dx << "," << c.Dy;
    EXPECT_EQ(thrower.SavedFacing, c.SavedRow);
    EXPECT_EQ(thrower.SpotState, 2);
  }

  // The throw ends when its row reaches frame 3: the standing row comes back.
  thrower.FrameNo = 3;
  manager.StepReaction(4);
  EXPECT_EQ(thrower.SpotState, 0);
  // Row 12 is the row saved by the last case of the table, so this check depends on which case
  // stands last.
  EXPECT_EQ(thrower.ActionRow, 12);
  EXPECT_EQ(thrower.Action, 8);
}

// The thrown thing: one frame flying in an arc to the point, on its map point.
TEST_F(Scene, AThrowFliesItsPictureInAnArcToThePoint) {
  testkit::TempRoots roots;
  media::TQo_CachePicDB pictures{roots.Files()};
  media::TZK_EffectManage effects(pictures);
  media::EffectObjects().TimedEffects = &effects;
  THuman& thrower = AddPlayer(4, 0, 808);
  thrower.SetPosition(500, 400);
  thrower.SetAction(8);
  manager.RevThrow(2, 808, 900, 400);
  // The effect manager is local to the test, so the global pointer is cleared as soon as the throw
  // has used it. The flight is then read from the object itself.
  media::EffectObjects().TimedEffects = nullptr;
  const media::TZK_EffectLight& flight = effects.Slot(1);
  EXPECT_EQ(flight.PicName, "3431");
  EXPECT_EQ(flight.Mode, 4) << "an arc, with its shadow";
  EXPECT_EQ(flight.Interval, 10);
  EXPECT_EQ(flight.FirstFrame, 1) << "frame 0 would draw nothing";
  EXPECT_EQ(flight.LastFrame, 1);
  EXPECT_EQ(flight.Loop, 1);
  EXPECT_EQ(flight.YOffset, 10);
  EXPECT_DOUBLE_EQ(flight.Speed, 0.36);
  EXPECT_EQ(flight.Anchor, 1);
  EXPECT_EQ(flight.FollowUp, 2);
  // The target is held as a screen height: map height 400 less the view's 100 gives 300.
  EXPECT_EQ(flight.TargetY, 400 - map.ViewY);
}

TEST_F(Scene, NoThrowingRowWhileWalkingAndNothingInAFight) {
  THuman& walker = AddPlayer(4, 0, 808);
  walker.SetPosition(500, 400);
  walker.SetAction(8);
  // A target that differs from the map place means walking; setting both equal further down ends
  // the walk.
  walker.TargetX = 900;
  manager.RevThrow(1, 808, 900, 400);
  EXPECT_EQ(walker.SpotState, 0);
  walker.TargetX = walker.MapX;
  // It is the local player's fight that suppresses the throw, not the thrower's.
  manager.LocalPlayer().FightState = 1;
  manager.RevThrow(1, 808, 900, 400);
  EXPECT_EQ(walker.SpotState, 0);
  manager.LocalPlayer().FightState = 0;
  // With neither obstacle left the throw goes through, which shows that the two earlier refusals
  // had their stated causes.
  manager.RevThrow(2, 808, 900, 400);
  EXPECT_EQ(walker.SpotState, 2);
}

}  // namespace
}  // namespace actors
