#pragma once
#include <cstdint>
#include <filesystem>

#include "base/types.h"
#include "testkit/table_writer.h"

namespace mkdata {

// An NPC table row of kind 1: its id, figure and name (UTF-8, written in Big5).
testkit::TableRow SampleNpcRow(uint16_t id, uint16_t figure, const char* utf8Name);

// The formulas' maxima without the person's own base word: HP grows by 10
// a level and 2 a point of constitution over 50, SP by 5 a level and 1 a
// point of wisdom over 20 (the total level: rebirths count 100 levels).
inline constexpr int32_t kSampleHpPerLevel = 10, kSampleHpPerConstitution = 2, kSampleHpBase = 50;
inline constexpr int32_t kSampleSpPerLevel = 5, kSampleSpPerWisdom = 1, kSampleSpBase = 20;
constexpr int32_t SampleMaxHp(int32_t totalLevel, int32_t constitution) {
  return kSampleHpPerLevel * totalLevel + kSampleHpPerConstitution * constitution + kSampleHpBase;
}
constexpr int32_t SampleMaxSp(int32_t totalLevel, int32_t wisdom) {
  return kSampleSpPerLevel * totalLevel + kSampleSpPerWisdom * wisdom + kSampleSpBase;
}
// Every level needs one point of experience: a level's total is the level.
constexpr uint32_t SampleExpTotal(uint8_t level) { return level; }

// The scene of the sample data where a role first enters the world: a
// scene with hot springs, so the pool east of the entry is one.
inline constexpr uint16_t kFirstSceneId = 11034;
// Its weather byte: rain.
inline constexpr uint8_t kFirstSceneWeather = 4;
// A second open scene, dry, with a map of its own: where the server may move
// the role.
inline constexpr uint16_t kSecondSceneId = 11035;
// Its village number: its title picture is "T" and this number.
inline constexpr uint16_t kFirstSceneVillage = 1;
// The second scene lies in a region of its own and has a place title: an
// arrival from the first scene shows the picture "T" and this number.
inline constexpr uint16_t kSecondSceneVillage = 2, kSecondScenePlaceTitle = 102;
// The exits table's two doors (map pixels): one on the first scene's east
// edge into the second scene by its west edge, one there leading back; each
// arrival point lies a little way inside, clear of the door it faces.
inline constexpr TPoint kFirstSceneDoorAt{1540, 600}, kSecondSceneArrival{120, 600};
inline constexpr TPoint kSecondSceneDoorAt{20, 600}, kFirstSceneArrival{1440, 600};
// The first scene's lit door (the event door of the sample events, at its
// middle) leads into the second scene too; the server moves the role when
// the door's event starts, not on a walk.
inline constexpr TPoint kLitDoorAt{660, 220}, kLitDoorArrival{300, 400};
// The game hall, a scene of its own: its door on the second scene's east
// edge, and the hall's west door back, each arrival clear of the door it faces.
inline constexpr uint16_t kGameHallSceneId = 11040;
inline constexpr TPoint kGameHallDoorAt{1560, 600}, kGameHallArrival{160, 440};
inline constexpr TPoint kGameHallExitAt{20, 440}, kGameHallExitArrival{1460, 600};

// The dungeon kinds of the sample scene table, in registration order.
struct SampleDungeon {
  uint16_t Scene;
  const char* NameUtf8;
  uint8_t MemberLimit;
  uint16_t LevelLimit, TimeLimit;
};
inline constexpr SampleDungeon kSampleDungeons[] = {{12001, "幽暗礦坑", 5, 10, 90}, {12002, "火焰神殿", 3, 30, 125}};

// The demo role's coat: equipment position 1, figures 4201 and 5201.
inline constexpr uint16_t kDemoCoatId = 20001;
inline constexpr uint8_t kDemoCoatKind = 1;
// The red coat the demo's second player changes into: figures 4202 and 5202.
inline constexpr uint16_t kDemoRedCoatId = 20002;

// The demo fight's fighters besides the players: a small monster (size 1), a
// large one (size 3, nine cells) and the role's partner, drawn from the NPC
// sprite shapes 1001, 1003 and 1004 (a small creature, as partners are).
inline constexpr uint16_t kDemoMonsterId = 20101;
inline constexpr uint16_t kDemoBigMonsterId = 20103;
inline constexpr uint16_t kDemoPartnerId = 20102;
inline constexpr uint16_t kDemoPartnerFigure = 1004;
// The demo role's second partner (a creature, NPC sprite shape 1005); both
// partners are of partner class 1 and wear the class's default items.
inline constexpr uint16_t kDemoPartner2Id = 20104;
inline constexpr uint16_t kDemoPartner2Figure = 1005;
inline constexpr uint8_t kDemoPartnerClass = 1;
// A partner of a kind that may go to training (the course windows).
inline constexpr uint16_t kDemoCoursePartnerId = 12002;
inline constexpr uint16_t kPartnerClassItems[] = {21000, 24000, 23003};
inline constexpr uint8_t kPartnerClassItemKinds[] = {1, 4, 3};
inline constexpr uint16_t kPartnerStandardExtra = 19014;  // kind 18
// The items of the demo: a potion that stacks (icon picture 501), an armour
// of kind 2 that covers 2 x 2 bag cells (icon 502) and the herb lying near the
// entry point (icon 503).
inline constexpr uint16_t kDemoPotionId = 30001;
// Its first effect (kind 25) gives this much HP.
inline constexpr uint16_t kDemoPotionEffect = 25, kDemoPotionHp = 20;
inline constexpr uint8_t kFightItemKind = 8;  // the item kind a fight lets the bag use
inline constexpr uint16_t kDemoArmourId = 11001;
// The bag cells it covers, across and down.
inline constexpr uint8_t kDemoArmourWidth = 2, kDemoArmourHeight = 2;
inline constexpr uint16_t kDemoHerbId = 30010;
inline constexpr uint16_t kRecycledMaterialId = 11031;
// A fishing rod (type 107), given by the demo server's guide-and-fish option.
inline constexpr uint16_t kDemoRodId = 30025;
// What the demo's pond gives the rod: one cell, stacking.
inline constexpr uint16_t kDemoFishId = 30027;
inline constexpr uint16_t kDemoPotionPicture = 501, kDemoArmourPicture = 502, kDemoHerbPicture = 503;
// The sword the demo role wears (kind 6, the hand; icon picture 504).
inline constexpr uint16_t kDemoSwordId = 12001;
// The extra bags' demo items (a tool, a material of class 31, a pledge of
// class 21) and the one-cell item the bags probe the carried bag with.
// 34006 is also the navigator: used from the bag it opens the destination tab.
inline constexpr uint16_t kMagicMapId = 34163;
inline constexpr uint16_t kDemoToolId = 34006, kDemoOreId = 30020, kDemoRingId = 30021, kProbeItemId = 10001;
inline constexpr uint8_t kDemoSwordKind = 6;
// Its ATK (effect 210), which lets the enhancement pills raise it; the
// demo server's attack bonus of the role (4) is the sword's.
inline constexpr uint16_t kDemoSwordEffect = 210, kDemoSwordAttack = 4;
inline constexpr uint16_t kDemoSwordPicture = 504;
// A shield of kind 5 that covers 2 x 3 bag cells (icon 505, larger than its cells).
inline constexpr uint16_t kDemoShieldId = 11002;
inline constexpr uint8_t kDemoShieldWidth = 2, kDemoShieldHeight = 3;
inline constexpr uint8_t kDemoShieldKind = 5;
inline constexpr uint16_t kDemoShieldPicture = 505;
// A land vehicle (two seats) and a water vehicle; their broken-down pictures
// are "<id>_B", with "48005_B" for every vehicle without its own.
inline constexpr uint16_t kDemoCarId = 48007, kDemoBoatId = 48010;
inline constexpr uint16_t kDemoCarPicture = 506, kDemoBoatPicture = 507;
// The car's figure (the item's link word): its body in the vehicle set, and
// its front layer as the next figure.
inline constexpr uint16_t kDemoCarFigure = 6010;
// The remote controller (type 105): using it opens the automatic-play window.
inline constexpr uint16_t kDemoRemoteId = 30026;
// What the NPC buyer pays for one of an item (0 for an item without a price):
// the sale window's total and the demo's payment both read it. The goods of
// the demo bag the buyer takes have one.
struct SampleSellPriceRow {
  uint16_t ItemId = 0;
  int32_t Price = 0;
};
inline constexpr SampleSellPriceRow kSampleSellPrices[] = {
    {kDemoPotionId, 10}, {kDemoHerbId, 5}, {kDemoOreId, 8}, {kDemoRemoteId, 30}};
constexpr int32_t SampleSellPrice(uint16_t itemId) {
  for (const SampleSellPriceRow& row : kSampleSellPrices)
    if (row.ItemId == itemId) return row.Price;
  return 0;
}
// What the pedlar's store asks for one of its goods, in silver coins: the
// store window's price and the demo's charge both read it.
inline constexpr SampleSellPriceRow kSampleBuyPrices[] = {{kDemoToolId, 40}, {kDemoOreId, 15}};
constexpr int32_t SampleBuyPrice(uint16_t itemId) {
  for (const SampleSellPriceRow& row : kSampleBuyPrices)
    if (row.ItemId == itemId) return row.Price;
  return 0;
}
// Fireworks, a target item: used from the bag it waits for a click on the
// map, which names its bag slot and the map point (23/144).
inline constexpr uint16_t kDemoFireworksId = 34245;
// The potions and the fireworks may be compounded (their main materials);
// the compound window's other items: a crystal (class 52), a bracelet (kind
// 4) to inlay it in, and the helper item of the extra slot.
inline constexpr uint16_t kDemoPotionMaterial = 10, kDemoFireworksMaterial = 20;
inline constexpr uint16_t kDemoCrystalId = 30030, kDemoBraceletId = 30031, kDemoCompoundHelperId = 34216;
// The item box's samples: a blade with two effects, the pieces of item group
// 1 (worn by partner 12004's set), a bottle of 200 HP and a hat valid 48 hours.
inline constexpr uint16_t kDemoTwinBladeId = 21002;
inline constexpr uint16_t kDemoGroupItems[3] = {21109, 23075, 24096};
inline constexpr uint16_t kDemoBottleId = 34050, kDemoTimedId = 34060;
// The second player's stall goods with their descriptions: a sword of two
// effects (ATK 120, DEF 110, level limit 10) sold refined, enhanced and
// inlaid, and a flask of three uses.
inline constexpr uint16_t kDemoStallSwordId = 21020, kDemoFlaskId = 34062;
// Utensils for the utensil trade and stalls: a loom of 2 x 2 cells, a wagon
// of 2 x 3 (a vehicle), a lamp of 1 x 2 and a bench of 3 x 1.
inline constexpr uint16_t kDemoLoomId = 39501, kDemoWagonId = 39502, kDemoLampId = 39503, kDemoBenchId = 39504;

// Writes the static game tables into DIR\Data: every table the program loads
// at start-up, with the rows a first look at the client needs (the first
// scene and the home template). Returns the number of files written.
int WriteSampleTables(const std::filesystem::path& dataDir);

}  // namespace mkdata
