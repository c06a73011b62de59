/*
 * Builds the sample game data a first run of the client needs and writes it as files under a Data
 * directory. Rows are gathered in memory, one list for each table, partly spelled out here and
 * partly taken from helpers that supply the rows of single windows or places. Each finished list
 * goes through one local function that checks its ids, saves the file and counts it. The formulas,
 * rider offsets, fight maps and scene doors have layouts of their own and are saved directly,
 * outside that check and count. Tables refer to one another by number, so ids must agree across
 * the lists.
 */
#include "sample_tables.h"

#include "sample_bag_tools.h"
#include "sample_cabins.h"
#include "sample_crafting.h"
#include "sample_item_tools.h"
#include "sample_stories.h"
#include "sample_town_services.h"
#include "sample_worn_extras.h"

#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "actors/messages/player_cache.h"
#include "base/big5_text.h"
#include "gamedb/characters/formula_table.h"
#include "gamedb/table_files/table_format.h"
#include "sample_action_games.h"
#include "sample_arcade.h"
#include "sample_character_windows.h"
#include "sample_city.h"
#include "sample_events.h"
#include "sample_films.h"
#include "sample_fish_tank.h"
#include "sample_game_hall.h"
#include "sample_house.h"
#include "sample_house_goods.h"
#include "sample_inn.h"
#include "sample_letters.h"
#include "sample_mall.h"
#include "sample_minigames.h"
#include "sample_motions.h"
#include "sample_organisation.h"
#include "sample_output.h"
#include "sample_shops.h"
#include "sample_show.h"
#include "sample_skill_trees.h"
#include "sample_star_books.h"
#include "sample_table_games.h"
#include "sample_town_hall.h"
#include "sample_wedding.h"
#include "testkit/compound_rows.h"
#include "testkit/fight_tables.h"
#include "testkit/item_rows.h"
#include "testkit/rider_offsets_writer.h"
#include "testkit/scene_doors.h"
#include "testkit/side_window_rows.h"
#include "testkit/skill_rows.h"
#include "testkit/table_writer.h"

namespace mkdata {

// Gives only id, kind, figure and name. The npc lambda inside WriteSampleTables builds a fuller
// row, with a size and a partner class, so a change to the basic fields of an NPC row has to be
// made in both places.
testkit::TableRow SampleNpcRow(uint16_t id, uint16_t figure, const char* utf8Name) {
  testkit::TableRow row(
      gamedb::kNpcFormat,
      {{gamedb::NpcOffset::Id, id}, {gamedb::NpcOffset::Kind, 1}, {gamedb::NpcOffset::Figure, figure}});
  // The source text is UTF-8 while the table holds Big5, so the name is converted before it goes
  // into the row. Storing the literal directly would put bytes of the wrong encoding into the
  // file.
  row.Text(gamedb::NpcOffset::Name, base::Big5Text(utf8Name));
  return row;
}

namespace {

// The file name part of a program path such as "Data\\Item.Dat".
std::string FileNameOf(const gamedb::TTableFormat& format) {
  // For "Data\\Item.Dat" the last backslash is at index 4, so the result starts at 5 and is
  // "Item.Dat". A path without a backslash comes back whole, because npos + 1 wraps round to 0.
  // The backslash is searched for by hand since std::filesystem takes it for a separator only on
  // Windows.
  const std::string path(format.Path);
  return path.substr(path.rfind('\\') + 1);
}

// The width of the field at Offset, 0 when no run of the format holds it.
int32_t FieldWidth(const gamedb::TTableFormat& format, uint16_t offset) {
  // A run is Count fields of Width bytes laid end to end, and the offset must be the first byte of
  // one of them. With a run at 10 of width 2 and count 3, offset 12 gives 2, while 13 lies inside
  // a field and 16 lies past the run, so neither matches. A run of width 0 covers no offset, so
  // the range test fails before the remainder could divide by zero.
  for (const gamedb::TFieldRun& run : format.Fields)
    if (offset >= run.Offset && offset < run.Offset + run.Width * run.Count && (offset - run.Offset) % run.Width == 0)
      return run.Width;
  // Callers must take 0 as "no such field", since it is also what an offset in the middle of a
  // field gives.
  return 0;
}

// The sample rows of many windows share one table; a second row of an id
// would make the table's loader refuse the whole file, so the writer refuses
// it first and names the id.
void RefuseDuplicateIds(const gamedb::TTableFormat& format, const std::vector<testkit::TableRow>& rows) {
  // The width comes from the format and not from a constant, so the same check serves formats
  // whose ids differ in size.
  const int32_t width = FieldWidth(format, format.IdOffset);
  // Without a field at the id offset there is nothing to compare, so such a table passes
  // unchecked.
  if (width == 0) return;
  // The set lives for one call, so ids need to be unique within a table only. The demo sword and
  // the first sample dungeon are both 12001, one in the item table and the other in the scene
  // table, and do not clash.
  std::set<uint32_t> seen;
  for (const testkit::TableRow& row : rows) {
    // A reference to the row's own bytes: the check reads what will be saved, whichever helper
    // built the row, and copies nothing.
    const std::vector<uint8_t>& b = row.Bytes();
    uint32_t id = 0;
    // Ids are stored with the low byte first, so the loop runs from the highest byte down. The
    // bytes 1A 2B give 2B after the first step and 2B1A after the second, which is 11034. The at()
    // call throws if a row is too short to hold its id.
    for (int32_t n = width - 1; n >= 0; --n) id = id << 8 | b.at(format.IdOffset + static_cast<size_t>(n));
    // insert() reports false in second when the id was there already, so the set is searched and
    // filled in one step. The rows are compared by id alone: two rows of one id are refused even
    // if they are otherwise identical. An empty list passes.
    if (!seen.insert(id).second)
      throw std::runtime_error(FileNameOf(format) + ": a second row of id " + std::to_string(id));
  }
}

}  // namespace

// The tables are independent files, so their order here is free, but within each table the rows
// must be complete before it is saved. A duplicate id ends the whole run with an exception, and
// files saved before it stay on disk. The door list near the end reads as scene, door number, door
// point, target scene and arrival point. Door numbers start again in each scene, so 11034 has
// doors 1 to 4 and 11035 has 1 and 2; the duplicate check does not cover them.
int WriteSampleTables(const std::filesystem::path& dataDir) {
  const std::filesystem::path data = dataDir / "Data";
  // Counts only what goes through the lambda below; the files saved directly are added at the
  // return.
  int written = 0;
  auto table = [&](const gamedb::TTableFormat& format, const std::vector<testkit::TableRow>& rows) {
    // The check comes before the save, so a list with a repeated id does not replace the table
    // file.
    RefuseDuplicateIds(format, rows);
    SaveFile(data / FileNameOf(format), testkit::TableFile(format, rows));
    ++written;
  };
  // Built field by field because the coats need the two figure words, Word26 and Word28. Both
  // coats have the same kind and so the same place on the body; the figures, 4201 and 5201 against
  // 4202 and 5202, are what tells them apart when worn.
  testkit::TableRow coat(gamedb::kItemFormat, {{gamedb::ItemOffset::Id, kDemoCoatId},
                                               {gamedb::ItemOffset::Kind, kDemoCoatKind},
                                               {gamedb::ItemOffset::Word26, 4201},
                                               {gamedb::ItemOffset::Word28, 5201}});
  coat.Text(gamedb::ItemOffset::Name, base::Big5Text("旅人外衣"));
  testkit::TableRow redCoat(gamedb::kItemFormat, {{gamedb::ItemOffset::Id, kDemoRedCoatId},
                                                  {gamedb::ItemOffset::Kind, kDemoCoatKind},
                                                  {gamedb::ItemOffset::Word26, 4202},
                                                  {gamedb::ItemOffset::Word28, 5202}});
  redCoat.Text(gamedb::ItemOffset::Name, base::Big5Text("紅色外衣"));
  // The coats are copied in here, so a change made to either variable after this line would not
  // reach the table.
  std::vector<testkit::TableRow> items = {coat, redCoat};
  // Kind 8: the fight takes it from the bag too, and the demo's fight answers it.
  items.push_back(testkit::ItemRow({.Id = kDemoPotionId,
                                    .NameUtf8 = "紅藥水",
                                    .Picture = kDemoPotionPicture,
                                    .Kind = kFightItemKind,
                                    .Effect1 = kDemoPotionEffect,
                                    .EffectValue1 = kDemoPotionHp,
                                    .SellPrice = SampleSellPrice(kDemoPotionId)})
                      .Set(gamedb::ItemOffset::MainMaterial, kDemoPotionMaterial));
  // Width counts bag cells across and Height cells down. The armour covers 2 by 2 and the shield
  // after it 2 across by 3 down, so the two give the bag one square and one oblong piece to place.
  items.push_back(testkit::ItemRow({.Id = kDemoArmourId,
                                    .NameUtf8 = "皮甲",
                                    .Picture = kDemoArmourPicture,
                                    .Kind = 2,
                                    .Width = kDemoArmourWidth,
                                    .Height = kDemoArmourHeight}));
  items.push_back(testkit::ItemRow({.Id = kDemoShieldId,
                                    .NameUtf8 = "大盾",
                                    .Picture = kDemoShieldPicture,
                                    .Kind = kDemoShieldKind,
                                    .Width = kDemoShieldWidth,
                                    .Height = kDemoShieldHeight}));
  // The price is looked up and not typed in, so the sale window and the demo's payment cannot
  // drift apart. The herb gets 5. An id without an entry in kSampleSellPrices gets 0, so a new
  // item to be sold needs its entry there as well.
  items.push_back(testkit::ItemRow({.Id = kDemoHerbId,
                                    .NameUtf8 = "藥草",
                                    .Picture = kDemoHerbPicture,
                                    .Class = 3,
                                    .SellPrice = SampleSellPrice(kDemoHerbId)}));
  items.push_back(
      testkit::ItemRow({.Id = kDemoRodId, .NameUtf8 = "釣竿", .Picture = kDemoHerbPicture, .Type = 107, .Level = 1}));
  items.push_back(testkit::ItemRow({.Id = kDemoFishId, .NameUtf8 = "鯉魚", .Picture = kDemoPotionPicture}));
  // What a recycling machine gives back: the recycling asks for room for it.
  items.push_back(testkit::ItemRow({.Id = kRecycledMaterialId, .NameUtf8 = "再生材料", .Picture = kDemoHerbPicture}));
  // The short sword grants the healing skill while it is worn.
  items.push_back(testkit::ItemRow({.Id = kDemoCarId, .NameUtf8 = "跑車", .Picture = kDemoCarPicture, .Class = 39})
                      .Set(gamedb::ItemOffset::Link, kDemoCarFigure));
  items.push_back(testkit::ItemRow({.Id = kDemoBoatId, .NameUtf8 = "小船", .Picture = kDemoBoatPicture, .Class = 39}));
  // The skill is named by number only; its row comes from HealSkill() in the skill list further
  // down. Taking that row out would leave the sword pointing at a skill the tables do not
  // describe.
  items.push_back(testkit::ItemRow({.Id = kDemoSwordId,
                                    .NameUtf8 = "短劍",
                                    .Picture = kDemoSwordPicture,
                                    .Kind = kDemoSwordKind,
                                    .Effect1 = kDemoSwordEffect,
                                    .EffectValue1 = kDemoSwordAttack})
                      .Set(gamedb::ItemOffset::Skill, kHealSkill));
  // The ids and kinds are parallel arrays matched by index: 21000 is kind 1, 24000 kind 4 and
  // 23003 kind 3. The loop is bounded by the ids alone, so an id added without its kind would read
  // past the end of the kinds.
  for (size_t k = 0; k < std::size(kPartnerClassItems); ++k)
    items.push_back(
        testkit::ItemRow({.Id = kPartnerClassItems[k], .NameUtf8 = "夥伴裝備", .Kind = kPartnerClassItemKinds[k]}));
  items.push_back(testkit::ItemRow({.Id = kPartnerStandardExtra, .NameUtf8 = "夥伴飾品", .Kind = 18}));
  // Has only a buying price, 40, as the tool is among the pedlar's goods but not among those the
  // buyer pays for.
  items.push_back(testkit::ItemRow(
      {.Id = kDemoToolId, .NameUtf8 = "鐵鏟", .Picture = kDemoSwordPicture, .BuyPrice = SampleBuyPrice(kDemoToolId)}));
  items.push_back(testkit::ItemRow({.Id = kMagicMapId, .NameUtf8 = "魔法地圖", .Picture = kDemoHerbPicture}));
  // The ore is traded both ways and so is in both price lists: it costs 15 in the store and brings
  // 8 from the buyer.
  items.push_back(testkit::ItemRow({.Id = kDemoOreId,
                                    .NameUtf8 = "鐵礦",
                                    .Picture = kDemoHerbPicture,
                                    .Class = 31,
                                    .BuyPrice = SampleBuyPrice(kDemoOreId),
                                    .SellPrice = SampleSellPrice(kDemoOreId)}));
  items.push_back(
      testkit::ItemRow({.Id = kDemoRingId, .NameUtf8 = "戒指", .Picture = kDemoPotionPicture, .Class = 21}));
  items.push_back(testkit::ItemRow({.Id = kProbeItemId, .NameUtf8 = "空格", .Picture = kDemoPotionPicture}));
  items.push_back(testkit::ItemRow({.Id = kDemoRemoteId,
                                    .NameUtf8 = "遙控器",
                                    .Picture = kDemoSwordPicture,
                                    .Type = 105,
                                    .SellPrice = SampleSellPrice(kDemoRemoteId)}));
  items.push_back(testkit::ItemRow({.Id = kDemoFireworksId, .NameUtf8 = "煙火", .Picture = kDemoPotionPicture})
                      .Set(gamedb::ItemOffset::MainMaterial, kDemoFireworksMaterial));
  // The compound window's: a crystal, a piece to inlay it in and its helper item.
  for (testkit::TableRow& row : CraftingItemRows()) items.push_back(std::move(row));
  // Rows from the helpers share one id space with the rows written out here. A helper that takes
  // an id used above stops the run at the item table's save, with an error naming that id.
  for (testkit::TableRow& row : BagToolItemRows()) items.push_back(std::move(row));
  for (testkit::TableRow& row : ItemToolItemRows()) items.push_back(std::move(row));
  for (testkit::TableRow& row : WornExtraItemRows()) items.push_back(std::move(row));
  // For the item box: a blade with two effects, the three pieces of item
  // group 1, a bottle and an item valid for two days.
  items.push_back(testkit::ItemRow({.Id = kDemoTwinBladeId,
                                    .NameUtf8 = "雙刃",
                                    .Picture = kDemoSwordPicture,
                                    .Kind = 1,
                                    .Effect1 = 210,
                                    .Effect2 = 211,
                                    .EffectValue1 = 12,
                                    .EffectValue2 = 5,
                                    .Level = 5,
                                    .RecycleWord = 2,
                                    .LevelLimit = 10,
                                    .DescriptionUtf8 = "兩面開鋒的短刃"}));
  // The pieces differ in kind (1, 3 and 4), so they go to different places on the body and can be
  // worn together as a group. The kind is an int in the tuple and is cast, since brace
  // initialisation refuses to narrow a value that is not a constant.
  for (const auto& [id, kind, name] :
       {std::tuple{kDemoGroupItems[0], 1, "青龍劍"}, std::tuple{kDemoGroupItems[1], 3, "青龍甲"},
        std::tuple{kDemoGroupItems[2], 4, "青龍盔"}})
    items.push_back(testkit::ItemRow({.Id = id,
                                      .NameUtf8 = name,
                                      .Picture = kDemoArmourPicture,
                                      .Kind = static_cast<uint8_t>(kind),
                                      .Effect1 = 211,
                                      .EffectValue1 = 6}));
  // Effect 25 is the potion's effect too, so the two differ in strength: 200 HP here against the
  // potion's 20.
  items.push_back(testkit::ItemRow({.Id = kDemoBottleId,
                                    .NameUtf8 = "水瓶",
                                    .Picture = kDemoPotionPicture,
                                    .Type = 154,
                                    .Effect1 = 25,
                                    .EffectValue1 = 200}));
  items.push_back(testkit::ItemRow(
      {.Id = kDemoTimedId, .NameUtf8 = "時裝帽", .Picture = kDemoHerbPicture, .Kind = 7, .DurationHours = 48}));
  items.push_back(testkit::ItemRow({.Id = kDemoStallSwordId,
                                    .NameUtf8 = "精鋼劍",
                                    .Picture = kDemoSwordPicture,
                                    .Kind = 1,
                                    .Effect1 = 210,
                                    .Effect2 = 211,
                                    .EffectValue1 = 20,
                                    .EffectValue2 = 10,
                                    .LevelLimit = 10,
                                    .DescriptionUtf8 = "百煉之劍"}));
  items.push_back(testkit::ItemRow({.Id = kDemoFlaskId,
                                    .NameUtf8 = "藥壺",
                                    .Picture = kDemoPotionPicture,
                                    .Uses = 3,
                                    .DescriptionUtf8 = "可用三次"}));
  items.push_back(
      testkit::ItemRow({.Id = kDemoNotebookId, .NameUtf8 = "記事本", .Picture = kDemoHerbPicture, .Type = 100}));
  items.push_back(testkit::ItemRow({.Id = kDemoPhotoBookId, .NameUtf8 = "相簿", .Picture = kDemoHerbPicture}));
  // The first entry spells out std::tuple, which fixes the element type for the bare braces after
  // it; without it the list would have no type to deduce. The last two numbers are cells across
  // and down, so the wagon is 2 across and 3 down, and the bench 3 across and 1 down.
  for (const auto& [id, name, utensilClass, w, h] : {std::tuple{kDemoLoomId, "織布機", 30, 2, 2},
                                                     {kDemoWagonId, "馬車", 39, 2, 3},
                                                     {kDemoLampId, "立燈", 29, 1, 2},
                                                     {kDemoBenchId, "長凳", 29, 3, 1}})
    items.push_back(testkit::ItemRow({.Id = id,
                                      .NameUtf8 = name,
                                      .Picture = kDemoArmourPicture,
                                      .Class = static_cast<uint8_t>(utensilClass),
                                      .Width = static_cast<uint8_t>(w),
                                      .Height = static_cast<uint8_t>(h)}));
  for (testkit::TableRow& row : CareerItemRows()) items.push_back(std::move(row));
  for (testkit::TableRow& row : SampleHouseItemRows()) items.push_back(std::move(row));
  for (testkit::TableRow& row : SampleHouseGoodsItemRows()) items.push_back(std::move(row));
  for (testkit::TableRow& row : CabinItemRows()) items.push_back(std::move(row));
  for (testkit::TableRow& row : ShopItemRows()) items.push_back(std::move(row));
  for (testkit::TableRow& row : MallItemRows()) items.push_back(std::move(row));
  for (testkit::TableRow& row : LetterItemRows()) items.push_back(std::move(row));
  for (testkit::TableRow& row : ArcadeItemRows()) items.push_back(std::move(row));
  items.push_back(SampleFishTankItemRow());
  items.push_back(
      testkit::ItemRow({.Id = kInnBedId, .NameUtf8 = "客棧床", .Picture = kInnBedPicture, .Width = 2, .Height = 1}));
  // The item list is closed here: a row pushed after this line would be left out of the file
  // without any error.
  table(gamedb::kItemFormat, items);
  table(gamedb::kBuildingFormat, CityBuildingRows());
  // Size is the fighter's side in cells: 1 for the boar, 3 for the stone giant, which covers nine.
  // The partner class stays 0 for an NPC that is no partner. The row is returned by value, so a
  // single entry below can set a further field on it without touching the others.
  auto npc = [](uint16_t id, uint16_t figure, uint8_t size, const char* name, uint8_t partnerClass = 0) {
    testkit::TableRow row(gamedb::kNpcFormat, {{gamedb::NpcOffset::Id, id},
                                               {gamedb::NpcOffset::Kind, 1},
                                               {gamedb::NpcOffset::Figure, figure},
                                               {gamedb::NpcOffset::Byte109, size},
                                               {gamedb::NpcOffset::Int136, partnerClass}});
    row.Text(gamedb::NpcOffset::Name, base::Big5Text(name));
    return row;
  };
  // The demo monster's portrait (class 0) is the framed kind.
  std::vector<testkit::TableRow> npcs = {
      npc(kDemoMonsterId, 1001, 1, "山豬").Set(gamedb::NpcOffset::Word94, kMonsterPortraitShape),
      npc(kDemoPartnerId, kDemoPartnerFigure, 1, "小夥伴", kDemoPartnerClass),
      npc(kDemoPartner2Id, kDemoPartner2Figure, 1, "小山豬", kDemoPartnerClass),
      npc(kDemoBigMonsterId, 1003, 3, "石巨人"),
      // The partner the course windows train.
      npc(kDemoCoursePartnerId, 1002, 1, "小書僮"),
      // The first scene's event NPCs.
      npc(kEventGuardId, 1002, 1, "守衛"), npc(kEventTraderId, 1005, 1, "貨郎"), npc(kEventPatrolId, 1004, 1, "巡邏兵"),
      // The inn's keepers and the partner it keeps.
      npc(kInnKeeperId, 1002, 1, "客棧掌櫃"), npc(kRestKeeperId, 1002, 1, "店小二"),
      // The second scene's market row.
      npc(kBankerId, 1002, 1, "錢莊掌櫃"), npc(kBuyerId, 1002, 1, "收購商"),
      npc(kWarehouseKeeperId, 1002, 1, "倉庫管理員"),
      // The second scene's boar, challenged on the map, and the ore on its ground.
      // The boar stands on a monster's medium shadow.
      npc(kBoarId, 1005, 1, "山豬").Set(gamedb::NpcOffset::Byte80, 1), npc(kOreNpcId, 1005, 1, "礦石"),
      npc(kLodgedFoxId, kDemoPartnerFigure, 1, "白狐", kDemoPartnerClass),
      // The figure film's statue and armed guard.
      FilmNpcRows()[0], FilmNpcRows()[1], PointStoreNpcRow()};
  for (testkit::TableRow& row : MiniGameNpcRows()) npcs.push_back(std::move(row));
  for (testkit::TableRow& row : ActionGameNpcRows()) npcs.push_back(std::move(row));
  for (testkit::TableRow& row : ItemToolNpcRows()) npcs.push_back(std::move(row));
  for (testkit::TableRow& row : WeaponNpcRows()) npcs.push_back(std::move(row));
  npcs.push_back(CitySoldierNpcRow());
  for (testkit::TableRow& row : ArcadeNpcRows()) npcs.push_back(std::move(row));
  // The helper returns its vector by value. The range loop keeps that temporary alive until it
  // ends, so the rows can be moved out of it instead of copied.
  for (testkit::TableRow& row : TableGameNpcRows()) npcs.push_back(std::move(row));
  for (testkit::TableRow& row : MatchmakerNpcRows()) npcs.push_back(std::move(row));
  for (testkit::TableRow& row : GameHallNpcRows()) npcs.push_back(std::move(row));
  for (testkit::TableRow& row : CityWalkerNpcRows()) npcs.push_back(std::move(row));
  for (testkit::TableRow& row : TownServiceNpcRows()) npcs.push_back(std::move(row));
  for (testkit::TableRow& row : TownHallNpcRows()) npcs.push_back(std::move(row));
  for (testkit::TableRow& row : ServiceRowNpcRows()) npcs.push_back(std::move(row));
  // No sample NPC has a look of its own: the empty look's digits 4 leave its
  // colours as drawn, where a code of 0 would darken each band all the way.
  for (testkit::TableRow& row : npcs) {
    // Runs after the last NPC has been added and before the table is saved, so the helpers' rows
    // are covered as well. It overwrites any look code such a row brought with it; an NPC meant to
    // have its own look would have to be left out of this loop.
    for (const uint16_t code :
         {gamedb::NpcOffset::Int18, gamedb::NpcOffset::Int22, gamedb::NpcOffset::Int26, gamedb::NpcOffset::Int30})
      row.Set(code, actors::kEmptyLookNo);
  }
  table(gamedb::kNpcFormat, npcs);
  std::vector<testkit::TableRow> skills = {
      BasicAttackSkill(), testkit::SkillRow({.Id = 10008, .NameUtf8 = "捕捉", .Kind = 8, .Class = 0}),
      TripleStrikeSkill(), HealSkill(),
      // The wait plays the basic attack's motion file: a skill without one cannot
      // be chosen. Of kind 10, a command on the fighter itself, it stays the wait
      // whatever the weapon. An item used in a fight is aimed as this command: at
      // the own side (code 1).
      testkit::SkillRow({.Id = 60021, .NameUtf8 = "待機", .Kind = 10, .Class = 0, .Target = 1})
          .Set(gamedb::SkillOffset::Word120, kBasicAttackMotion)};
  // The fire skill tree, learned and studied in the skill tree windows.
  for (testkit::TableRow& row : SkillTreeSkillRows()) skills.push_back(std::move(row));
  // These rows share the skill ids with the list above, 10008 and 60021 among them, so a new skill
  // has to keep clear of both sources.
  for (testkit::TableRow& row : CounterRoundSkills()) skills.push_back(std::move(row));
  table(gamedb::kSkillFormat, skills);
  // Two marks: the strategy window describes mark 1 (an even row, the first
  // of its list, picture pic\BattleDesc_1); the odd row is never listed
  // there, and hidden so that the stage window does not take it for a
  // mission.
  // Then the tasks of the mission book.
  std::vector<testkit::TableRow> marks{testkit::StrategyMarkRow(2, base::Big5Text("初入江湖"), 1, 1, true),
                                       testkit::StrategyMarkRow(1, base::Big5Text("合縱連橫"), 1, 1)};
  // Appended behind the two strategy marks so that those keep their places. The strategy window
  // goes by even and odd rows, and a row put in front of them would swap which one it lists.
  for (testkit::TableRow& row : TaskMarkRows()) marks.push_back(std::move(row));
  for (testkit::TableRow& row : PhotoMarkRows()) marks.push_back(std::move(row));
  table(gamedb::kMarkFormat, marks);
  // The event scripts' talk texts.
  std::vector<testkit::TableRow> talks;
  // Each line of talk, question and answer alike, has an id of its own by which a script can name
  // it. The first entry names the pair type, and the const char* in it lets texts of different
  // lengths share one list. A new text must keep to characters that Big5 can encode.
  for (auto [id, text] : {std::pair<uint16_t, const char*>{kTalkGreeting, "旅人你好，晨霧鎮最近不太平靜。"},
                          {kTalkQuestion, "要不要聽聽巡邏兵的事?"},
                          {kTalkYes, "好啊"},
                          {kTalkNo, "不用了"},
                          {kTalkShop, "看看我的貨吧"},
                          // The guard's picture story.
                          {kStoryTalkGuard, "鎮外的山路最近常有怪聲。"},
                          {kStoryTalkQuestion, "你願意陪我去看看嗎?"},
                          {kStoryTalkYes, "願意"},
                          {kStoryTalkNo, "改天吧"},
                          {kStoryReplyYes, "好，我們走吧!"},
                          {kStoryReplyNo, "今天不太方便。"},
                          {kStoryTalkWell, "那口古井很深，別靠太近。"}}) {
    testkit::TableRow row(gamedb::kTalkFormat, {{gamedb::TalkOffset::Id, id}});
    row.Text(gamedb::TalkOffset::Text, base::Big5Text(text));
    talks.push_back(row);
  }
  for (testkit::TableRow& row : TownServiceTalkRows()) talks.push_back(std::move(row));
  for (testkit::TableRow& row : TownHallTalkRows()) talks.push_back(std::move(row));
  table(gamedb::kTalkFormat, talks);
  // A table with no rows is still written and counted, so the file exists for a program that loads
  // it at start-up.
  table(gamedb::kRobotFormat, {});
  // Recipes name their product, utensil and materials by item id, so those need rows in the item
  // table. The ice box's recipe uses the herb and the potion, both added there above.
  std::vector<testkit::TableRow> recipes = CraftingRecipeRows();
  for (testkit::TableRow& row : ItemToolRecipeRows()) recipes.push_back(std::move(row));
  // The ice box's one recipe: herbs chilled from a potion.
  recipes.push_back(
      testkit::Compound2Row({.Product = kDemoHerbId, .Utensil = kHouseIceBox, .Materials = {{kDemoPotionId, 1}}}));
  table(gamedb::kCompound2Format, recipes);

  // Scene 10000 is the template every home scene is copied from.
  testkit::TableRow home(gamedb::kSceneFormat, {{gamedb::SceneOffset::Id, 10000}});
  home.Text(gamedb::SceneOffset::Name, base::Big5Text("新手村"));
  // The first scene a role enters; it rains there (weather byte 4).
  testkit::TableRow first(gamedb::kSceneFormat, {{gamedb::SceneOffset::Id, kFirstSceneId},
                                                 {gamedb::SceneOffset::Byte35, kFirstSceneWeather},
                                                 {gamedb::SceneOffset::Village, kFirstSceneVillage}});
  first.Text(gamedb::SceneOffset::Name, base::Big5Text("晨霧鎮"));
  // Sets no weather byte, unlike the first scene, which keeps this one dry. Its village number, 2,
  // differs from the first scene's 1, and that change of region is what brings up the place title
  // on arrival.
  testkit::TableRow second(gamedb::kSceneFormat, {{gamedb::SceneOffset::Id, kSecondSceneId},
                                                  {gamedb::SceneOffset::Village, kSecondSceneVillage},
                                                  {gamedb::SceneOffset::PlaceTitle, kSecondScenePlaceTitle}});
  second.Text(gamedb::SceneOffset::Name, base::Big5Text("溪畔"));
  // The demo fight's scene.
  testkit::TableRow fight(gamedb::kSceneFormat, {{gamedb::SceneOffset::Id, testkit::kDemoFightScene}});
  // Two dungeon kinds (instance scenes 63001.. and 63011..): member limit,
  // level limit and time limit; no title mark, so the scene name is the title.
  // The festival scene: in its films every player wears the costume figure.
  testkit::TableRow festival(gamedb::kSceneFormat, {{gamedb::SceneOffset::Id, kFestivalSceneId},
                                                    {gamedb::SceneOffset::Class, kFestivalSceneClass}});
  festival.Text(gamedb::SceneOffset::Name, base::Big5Text("燈會"));
  // Copies the rows built above, so their names and fields must be set before this point. The
  // fight scene goes in with its id alone and no name.
  std::vector<testkit::TableRow> scenes{first, home, fight, second, festival, CitySceneRow(), GameHallSceneRow()};
  for (testkit::TableRow& row : MiniGameSceneRows()) scenes.push_back(std::move(row));
  for (testkit::TableRow& row : TableGameSceneRows()) scenes.push_back(std::move(row));
  // One row for each dungeon kind, with the member limit stored in DungeonMark. The first becomes
  // scene 12001 for 5 members, with level limit 10 and time limit 90; the second is 12002 with 3,
  // 30 and 125. A kind added to kSampleDungeons appears here by itself, provided its scene id is
  // new to the list.
  for (const SampleDungeon& dungeon : kSampleDungeons) {
    testkit::TableRow row(gamedb::kSceneFormat, {{gamedb::SceneOffset::Id, dungeon.Scene},
                                                 {gamedb::SceneOffset::DungeonMark, dungeon.MemberLimit},
                                                 {gamedb::SceneOffset::Word103, dungeon.LevelLimit},
                                                 {gamedb::SceneOffset::Word105, dungeon.TimeLimit}});
    row.Text(gamedb::SceneOffset::Name, base::Big5Text(dungeon.NameUtf8));
    scenes.push_back(std::move(row));
  }
  table(gamedb::kSceneFormat, scenes);

  // Partners' maximum HP and SP grow with level and their third and fifth attribute.
  testkit::FormulaValues formula;
  // Uses the same constants as SampleMaxHp and SampleMaxSp, so the table and those functions
  // change together. At total level 10 with 20 constitution the HP is 10 * 10 + 2 * 20 + 50 = 190;
  // with 20 wisdom the SP is 5 * 10 + 1 * 20 + 20 = 90.
  formula.Doubles = {{gamedb::TFormula::kHpLevelAt, kSampleHpPerLevel},
                     {gamedb::TFormula::kHpAttribute2At, kSampleHpPerConstitution},
                     {gamedb::TFormula::kSpLevelAt, kSampleSpPerLevel},
                     {gamedb::TFormula::kSpAttribute2At, kSampleSpPerWisdom}};
  // Attack, defence, magic attack, magic defence and dexterity: from the
  // attribute, the total level and the worn equipment's bonus, in that order.
  static constexpr double kDerived[5][3] = {{2, 1, 1}, {1.5, 0.5, 1}, {2, 1, 1}, {1.5, 0.5, 1}, {1, 0.5, 1}};
  // Each group starts 32 bytes after the last and its doubles are 8 bytes apart, so three of the
  // four places in a group are filled. Group 1, k 1 lands at kAttributeGroupsAt + 40 and holds
  // 0.5, the level's share in defence. The order of the rows in kDerived must therefore follow the
  // order of the groups in the file.
  for (std::size_t group = 0; group < 5; ++group)
    for (std::size_t k = 0; k < 3; ++k)
      formula.Doubles.push_back(
          {static_cast<uint16_t>(gamedb::TFormula::kAttributeGroupsAt + 32 * group + 8 * k), kDerived[group][k]});
  // The constant parts of the two maxima, 50 and 20, are set apart from the doubles as they have
  // members of their own.
  formula.HpBase = kSampleHpBase;
  formula.SpBase = kSampleSpBase;
  // Saved directly because this and the next files are not lists of rows with an id, so the table
  // lambda and its duplicate check do not fit them.
  SaveFile(data / "Formula.Dat", testkit::FormulaFile(formula));
  SaveFile(data / "RiderOffsets.Dat", testkit::RiderOffsetsFile(testkit::SampleRiderOffsets()));
  // The two fights, the demo one and the walled one, each need an entry here and a scene in
  // Chip.dat below; add or remove them in both files together.
  SaveFile(data / "Enter.dat", testkit::EnterFile({testkit::DemoFightEntry(), testkit::WalledFightEntry()}));
  testkit::ChipRecord demoScene = testkit::DemoFightScene();
  // The objects come from a separate function and have to be attached before the record goes into
  // the file; otherwise the demo fight's scene would be saved without them.
  demoScene.Objects = testkit::DemoFightSceneObjects();
  SaveFile(data / "Chip.dat", testkit::ChipFile({demoScene, testkit::WalledFightScene()}));
  // Every door between the sample scenes.
  SaveText(
      data / testkit::kSceneDoorsFile,
      testkit::SceneDoorsText(
          {{kFirstSceneId, 1, kFirstSceneDoorAt.X, kFirstSceneDoorAt.Y, kSecondSceneId, kSecondSceneArrival.X,
            kSecondSceneArrival.Y},
           {kFirstSceneId, 2, kLitDoorAt.X, kLitDoorAt.Y, kSecondSceneId, kLitDoorArrival.X, kLitDoorArrival.Y},
           {kSecondSceneId, 1, kSecondSceneDoorAt.X, kSecondSceneDoorAt.Y, kFirstSceneId, kFirstSceneArrival.X,
            kFirstSceneArrival.Y},
           {kFirstSceneId, 3, kHouseDoorAt.X, kHouseDoorAt.Y, kHouseSceneId, kHouseArrival.X, kHouseArrival.Y},
           {kHouseSceneId, 2, kHouseExitAt.X, kHouseExitAt.Y, kFirstSceneId, kHouseDoorArrival.X, kHouseDoorArrival.Y},
           {kNeighbourHouseSceneId, 1, kHouseExitAt.X, kHouseExitAt.Y, kFirstSceneId, kHouseDoorArrival.X,
            kHouseDoorArrival.Y},
           {kHouseSceneId, 1, kHouseStairsAt.X, kHouseStairsAt.Y, kSpecialFloorScene, kSpecialFloorArrival.X,
            kSpecialFloorArrival.Y},
           {kFirstSceneId, 4, kNeighbourDoorAt.X, kNeighbourDoorAt.Y, kNeighbourHouseSceneId, kHouseArrival.X,
            kHouseArrival.Y},
           {kSecondSceneId, 2, kGameHallDoorAt.X, kGameHallDoorAt.Y, kGameHallSceneId, kGameHallArrival.X,
            kGameHallArrival.Y},
           {kGameHallSceneId, 1, kGameHallExitAt.X, kGameHallExitAt.Y, kSecondSceneId, kGameHallExitArrival.X,
            kGameHallExitArrival.Y}}));
  // The five are Formula.Dat, RiderOffsets.Dat, Enter.dat, Chip.dat and the scene doors. With the
  // nine tables saved through the lambda the result is 14. Another file saved directly must raise
  // this number, while another table is counted by itself.
  return written + 5;
}

}  // namespace mkdata
