/*
 * Decides what a double click on a bag item does, then carries the decision out. DecideUse gathers
 * the player, scene and item state into a TUseCase and runs an ordered chain of rules, where the
 * first match gives a TUseOutcome: an act, a notice or nothing. ApplyUse turns that outcome into a
 * message, a window or a question. For questions it first stores the use in the bag's registers,
 * which the answer handlers read later. Deciding sends no request, though it may show the busy
 * notice, reset the form's pending slot and refresh the player's cell.
 */
#include "items/bag/use_rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "base/big5_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "base/vehicles.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/table_files/table_format.h"
#include "items/item_objects.h"
#include "items/items.h"
#include "items/role_window/role_window.h"
#include "items/windows/extra_bag_form.h"
#include "items/windows/item_grid_form.h"
#include "net/message_groups.h"
#include "net/messages/housing/utensil_messages.h"
#include "net/messages/items/item_use_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/looks/robot_style_form.h"
#include "player/player.h"
#include "player/traffic/traffic_manage.h"
#include "seams/city.h"
#include "seams/crafting_tools.h"
#include "seams/events.h"
#include "seams/events_films.h"
#include "seams/fight.h"
#include "seams/guild.h"
#include "seams/housing_utensils.h"
#include "seams/hud.h"
#include "seams/minigames.h"
#include "seams/navigation.h"
#include "seams/shell.h"
#include "seams/shops.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/pointer/pointer.h"
#include "world/world_objects.h"

namespace items {
namespace {

constexpr char kUseRulesLocked[] = "物品鎖定中,無法執行操作";
constexpr char kOneFreeCell[] = "最少要空出一格物品欄才可以使用";
constexpr char kInFight[] = "戰鬥中無法使用";
// Names inside notices are cut to this length so that the sentence around them still fits.
constexpr int32_t kNameBytes = 14;

// The flags word's bit "not in a fight" (restriction bit 8; also known as
// the restriction value 0x0100 of the extra bags).
constexpr uint16_t kNoFightUse = 0x0100;

// Boxes recognised by id; items of type 159 follow the same rule without being listed. An id that
// an earlier rule of Decide catches never gets this far.
constexpr std::array<uint16_t, 22> kBoxesNeedingACell{34080, 34082, 34118, 34127, 34162, 34141, 34142, 34149,
                                                      34150, 34151, 34016, 34020, 34015, 34159, 34025, 34030,
                                                      34023, 34174, 34172, 34171, 34217, 30139};

// An empty outcome ends the double click silently, also where a called check has already shown its
// own notice.
TUseOutcome Nothing() { return {}; }
TUseOutcome Note(std::string_view utf8, int32_t ms) { return {TUseAct::Notice, base::Big5Text(utf8), ms}; }
// For text that is already Big5, such as item names from the catalog; Note converts its UTF-8
// literal itself.
TUseOutcome NoteBig5(std::string big5, int32_t ms) { return {TUseAct::Notice, std::move(big5), ms}; }
TUseOutcome Act(TUseAct act, int32_t arg = 0, bool hideRole = false) { return {act, {}, 0, arg, hideRole}; }

bool OneOf(uint16_t id, std::initializer_list<uint16_t> ids) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool IsCoupon(uint16_t id) { return (id >= 30045 && id <= 30052) || (id >= 30064 && id <= 30067) || id == 34075; }

// A request without a protocol object is logged, not thrown.
void UseRulesGuarded(const std::function<void()>& send) {
  // A std::logic_error is caught here; other exceptions pass through to the caller.
  try {
    send();
  } catch (const std::logic_error& e) {
    platform::LogWarning(std::string("item use not sent: ") + e.what());
  }
}

void UseRulesSend(uint8_t group, uint8_t sub) {
  UseRulesGuarded([=] { net::FConnect().SendMsg(group, sub, 0); });
}

// The situation the rules read, gathered once per double click.
class TUseCase {
 public:
  // The references are borrowed for one decision. The item fields further down stay 0 until Decide
  // fills them, so the rule methods must run after that point.
  TUseCase(TWy_ItemGridForm& form, TItems& items, player::TPlayer& player, int32_t slot)
      : form_(form), items_(items), p_(player), slot_(slot), catalog_(items.Catalog()) {}

  TUseOutcome Decide();

 private:
  // An item without a record, or missing tables, gives level 0.
  uint8_t Level(uint16_t id) const {
    const gamedb::TGameTables* t = items_.Tables();
    const uint16_t index = t ? t->Item.IndexOf(id) : 0;
    return index ? t->Item.Rows().U8(index, gamedb::ItemOffset::Level) : 0;
  }
  uint16_t Word(uint16_t id, uint16_t offset) const {
    const gamedb::TGameTables* t = items_.Tables();
    const uint16_t index = t ? t->Item.IndexOf(id) : 0;
    return index ? t->Item.Rows().U16(index, offset) : 0;
  }
  std::string Name(uint16_t id) const { return base::CutForDisplay(catalog_.Name(id), kNameBytes); }
  // Fight state 4 counts as not fighting, so a plain test against 0 would refuse too much.
  bool InFight() const { return p_.FightState != 0 && p_.FightState != 4; }
  int32_t FreeCells() {
    const TWY_ItemGrid& grid = items_.Grid();
    int32_t n = 0;
    // Counts cells of the grid, not bag slots. Cells are numbered from 1, so index 0 is left out.
    for (int32_t c = 1; c <= kBagSlots; ++c) n += grid.Cells[static_cast<size_t>(c)].ItemId == 0 ? 1 : 0;
    return n;
  }
  bool BagHolds(uint16_t id) const {
    for (int32_t s = 1; s <= kBagSlots; ++s) {
      const actors::TThing& t = p_.Bag[static_cast<size_t>(s)];
      // The count is tested too, so an id left in an emptied slot does not pass as a held item.
      if (t.ItemId == id && t.Count > 0) return true;
    }
    return false;
  }
  uint8_t PersonIndex() const {
    const TQo_EquipForm2* role = CurrentRoleWindow();
    // Without the role window the use is meant for the player, who is person 0.
    return role ? role->PersonIndex : 0;
  }
  uint16_t SceneKind() const {
    const gamedb::TGameTables* t = items_.Tables();
    return t ? t->SceneData.FlagByte23Of(p_.SceneNo) : 0;
  }
  uint8_t SceneFlags() const {
    const gamedb::TGameTables* t = items_.Tables();
    return t ? t->SceneData.FlagsOf(p_.SceneNo) : 0;
  }
  // Either sign is enough: a vehicle item in use or the player's own riding test.
  bool Riding() const { return p_.VehicleItemId != 0 || p_.UsingVehicle(); }

  TUseOutcome KindZero();
  TUseOutcome VehicleRule();
  TUseOutcome BoxRule();
  TUseOutcome CabinRule();
  TUseOutcome PartnerReassign();
  bool CanPitchTent(TUseOutcome& refusal);

  TWy_ItemGridForm& form_;
  TItems& items_;
  player::TPlayer& p_;
  int32_t slot_;
  TItemCatalog catalog_;
  uint16_t id_ = 0;
  uint8_t kind_ = 0, class_ = 0, type_ = 0;
  uint16_t flags_ = 0;
};

// The order of the rules is part of their meaning, since the first match returns. Tests on single
// ids stand before wider tests on kind, class or type that could also match, and the general use
// comes last. A new rule has to be placed with the ones above and below it in mind.
TUseOutcome TUseCase::Decide() {
  // 1..4: the slot itself.
  form_.PendingUseSlot = 0;
  // The check is asked to show its own notice, so the outcome stays empty.
  if (items_.Things.CheckSlotBusy(slot_, true, 0) != 0) return Nothing();
  if (!items_.Things.IsBagSlotUsable(slot_)) return Note(kUseRulesLocked, 2000);
  const TNB_EquipImage& widget = form_.Slot(slot_);
  const actors::TThing& thing = p_.Bag[static_cast<size_t>(slot_)];
  if (widget.Name != "EquipItemImage" || widget.UtensilMark || widget.UtensilStallMark) return Nothing();
  // The id and the count must both be set, and an item offered on either kind of stall cannot be
  // used.
  if (thing.ItemId == 0 || thing.Count == 0 || thing.OnStall || thing.OnStall2 || !catalog_.Known(thing.ItemId))
    return Nothing();
  // Kept in members because the rule methods called below read them again.
  id_ = thing.ItemId;
  kind_ = catalog_.Kind(id_);
  class_ = catalog_.Class(id_);
  type_ = catalog_.Type(id_);
  flags_ = catalog_.Flags(id_);
  const bool fight = InFight();

  // 5. The kind-0 block is taken by item 35396 alone: the item test in
  // front of the block lets nothing else in.
  if (kind_ == 0 && type_ != 107 && type_ != 105 && id_ == 35396) return KindZero();
  if (id_ == 34232) return Act(TUseAct::Purse);                                                // 6
  if (id_ == 34017) return Act(TUseAct::Forage);                                               // 7
  // The two ids above return before this test, so a fight does not stop them here. Items below it
  // without the flag must test the fight themselves where it matters.
  if (fight && (flags_ & kNoFightUse)) return Note("戰鬥中無法使用", 1000);                    // 8
  if (kind_ >= 1 && kind_ <= 6) return Act(TUseAct::EquipMain);                                // 9
  if (class_ == 39) return VehicleRule();                                                      // 10
  if (kind_ == 9) return Act(TUseAct::Utensil34);                                              // 11
  if (id_ == 34078) return FreeCells() >= 1 ? Act(TUseAct::Use74) : Note(kOneFreeCell, 2000);  // 12
  if (id_ == 34231)                                                                            // 13
    return FreeCells() >= 3 ? Act(TUseAct::Use75) : Note("最少要空出三格物品欄才可以使用", 2000);
  if (OneOf(id_, {34182, 34183, 34184, 34233})) return Act(TUseAct::Use75);  // 14
  // The expansion goes ahead while PackRows is 1..4; other values get the notice that the limit is
  // reached.
  if (id_ == 34235)                                                          // 15
    return p_.PackRows >= 1 && p_.PackRows <= 4 ? Act(TUseAct::Use75) : Note("背包擴增已達上限", 1500);
  // The argument is the number of the extra bag: 34238 gives 1 and 34240 gives 3.
  if (id_ >= 34238 && id_ <= 34240) return Act(TUseAct::ExpandExtraBag, id_ - 34237);          // 16
  if (id_ == 34268) return FreeCells() >= 1 ? Act(TUseAct::Use75) : Note(kOneFreeCell, 2000);  // 17
  if (type_ == 159 || std::find(kBoxesNeedingACell.begin(), kBoxesNeedingACell.end(), id_) != kBoxesNeedingACell.end())
    return BoxRule();  // 18
  if (id_ == 34028) {  // 19
    // Filled in when CanPitchTent answers false, and read in that case alone.
    TUseOutcome refusal;
    return CanPitchTent(refusal) ? Act(TUseAct::Use75) : refusal;
  }
  if (type_ == 100) return fight ? Nothing() : Act(TUseAct::Notebook, 0, true);  // 20
  if (id_ == 34106) return fight ? Nothing() : Act(TUseAct::Utensil50);          // 21
  if (id_ == 34031) {                                                            // 22
    if (!player::WearsStyledMech(p_)) return Note("請裝備克羅恩機甲", 2000);
    // Riding and standing on water matter just in the listed scenes; elsewhere the style changes
    // without these two tests.
    const bool listed = gamedb::IsListedSceneUsable(p_.SceneNo, false, false);
    if (listed && Riding()) return Note("請先取消交通工具", 2000);
    if (listed && p_.IsOnWater()) return Note("裝備噴射器時無法使用", 2000);
    return Act(TUseAct::MechStyle);
  }
  // The dye window gets 1 for type 56, 2 for type 57 and 3 for type 102.
  if (type_ == 56 || type_ == 57 || type_ == 102)  // 23
    return Act(TUseAct::Dye, type_ == 56 ? 1 : type_ == 57 ? 2 : 3);
  if (type_ == 101) return Act(TUseAct::Collection, 0, true);                        // 24
  if (type_ == 103) return Act(TUseAct::Blueprint, id_, true);                       // 25
  if (Word(id_, gamedb::ItemOffset::Word429) != 0) return Act(TUseAct::Guide, id_);  // 26
  if (class_ == 24) {                                                                // 27
    // In a fight every class 24 item goes to the fight's own use. Outside one, type 25 works at
    // once and the others are refused by name.
    if (fight) return Act(TUseAct::FightUse);
    if (type_ == 25) return Act(TUseAct::UseNow);
    return NoteBig5(base::Big5Text("[ ") + Name(id_) + base::Big5Text(" ]僅能在戰鬥中使用"), 1500);
  }
  if (id_ == 34234) {  // 28
    if (!gamedb::IsScene61001Group(p_.SceneNo)) return Note("此物品只能在城市中使用", 2000);
    return fight ? Note(kInFight, 2000) : Act(TUseAct::CityBuild, 6, true);
  }
  if (type_ == 107) {  // 29
    if (items_.Things.CheckSlotBusy(slot_, true, 0) != 0) return Nothing();
    if (!items_.Things.IsBagSlotUsable(slot_)) return Note(kUseRulesLocked, 1000);
    if (p_.StallOpen()) return Note("請先結束擺攤，才可以釣魚", 2000);
    // The same item starts and stops fishing, so a second double click ends it. The stall is
    // tested before either.
    if (p_.Fishing != 0) return Act(TUseAct::StopFishing);
    return Act(TUseAct::StartFishing, Level(id_), true);
  }
  if (type_ == 105) {  // 30
    if (Riding()) return Note("使用交通工具中，不可使用遙控器", 1500);
    if (p_.StallOpen()) return Note("請先結束擺攤，才可以執行這個動作", 2000);
    return Act(TUseAct::Remote, 0, true);
  }
  if (id_ == 34245 || id_ == 34261 || id_ == 34273) {  // 31
    if (fight) return Note(kInFight, 1000);
    if (base::Service<seams::HousingUtensils>().PlayerUtensilBusy()) return Note("無法使用", 1000);
    // The code tells the later target click which kind of target is wanted: 2 for 34273, 1 for the
    // other two.
    return Act(TUseAct::TargetCursor, id_ == 34273 ? 2 : 1);
  }
  if (id_ == 34167 || id_ == 34170) return Act(TUseAct::SewingKit);  // 32
  if (type_ == 121) {                                                // 33
    if (fight) return Note(kInFight, 1000);
    if (!Riding()) return Note("未搭乘交通工具，無法使用", 1000);
    const uint16_t vehicle = p_.VehicleItemId;
    // The vehicle's record names two fuel items, and the clicked one has to be one of them.
    if (Word(vehicle, gamedb::ItemOffset::Word138) != id_ && Word(vehicle, gamedb::ItemOffset::Word140) != id_)
      return Note("所搭乘的交通工具無法使用該燃料", 1400);
    return Act(TUseAct::UseNow);
  }
  if (id_ == 34214 || id_ == 34213) return Act(TUseAct::Potential, id_ == 34214 ? 1 : 2, true);  // 34
  if (OneOf(id_, {34226, 34250, 34267}))                                                         // 35
    return Act(TUseAct::Enhance, id_ == 34226 ? 1 : id_ == 34250 ? 2 : 3, true);
  // A class 17 item whose word is 0 is not a gift box here and falls through to the rules below.
  if (class_ == 17 && Word(id_, gamedb::ItemOffset::Word425) != 0) {  // 36
    if (fight) return Note("戰鬥中不能使用禮盒", 2000);
    if (FreeCells() < 1) return Note(kOneFreeCell, 2000);
    return Act(TUseAct::AskGiftBox);
  }
  if (IsCoupon(id_)) {  // 37
    if (fight) return Note("戰鬥中不能兌換交通工具", 2000);
    const gamedb::TGameTables* t = items_.Tables();
    const uint16_t vehicle = t ? t->Item.MapTo48000Item(id_) : 0;
    if (vehicle == 0) return Note("目前無法兌換交通工具", 2000);
    // Room is looked for with the vehicle's id, not the coupon's, because the vehicle is what
    // arrives in the bag.
    if (items_.Things.FindFreeBagCell(vehicle) == 0) return Note("身上空間不足", 2000);
    // The fight is already excluded and no coupon id has a case of its own in CabinRule, so this
    // ends in the plain use.
    return CabinRule();
  }
  if (id_ == 34089 || id_ == 34122) {  // 38
    if (PersonIndex() != 0) return Note("此物品只能對玩家使用", 1500);
    return Act(TUseAct::AskForget);
  }
  if (id_ == 34137 || id_ == 34139) return PartnerReassign();  // 39
  if (id_ == 34004) return Act(TUseAct::WorldMap);             // 40
  return CabinRule();                                          // 41..44
}

TUseOutcome TUseCase::KindZero() {
  if (id_ == 30222) return Act(TUseAct::PhotoBook, 0, true);
  if (id_ == 34229) {
    if (!gamedb::IsScene61001Group(p_.SceneNo)) return Note("此物品只能在城市中使用", 2000);
    return InFight() ? Note(kInFight, 2000) : Act(TUseAct::CityBuild, 5, true);
  }
  if (class_ == 29 || class_ == 30 || class_ == 28) return Note("此物品請拖放到住宅中使用", 2000);
  return Note("此物品不可使用", 2000);
}

TUseOutcome TUseCase::VehicleRule() {
  // Driving and automatic play exclude each other, so this is tested before the scene.
  if (p_.RemotePlay.Bytes[0] != 0 || p_.AutoPlay.On) return Note("使用遙控器，不可使用交通工具中", 1500);
  const uint16_t kind = SceneKind();
  if (kind == 8 || kind == 9 || kind == 11 || kind == 14) return Note("此場景不可使用交通工具", 2000);
  if (gamedb::IsHomeScene(p_.SceneNo)) return Note("住宅場景內不得使用交通工具", 2000);
  const world::TWorld* map = world::CurrentWorld();
  // A cell is 20 units wide, so MapX 250 lies in cell 12. The result is also written back to the
  // player.
  const int32_t cellX = p_.MapX / 20, cellY = p_.MapY / 20;
  p_.CellX = cellX, p_.CellY = cellY;
  if (base::VehicleKindClass(base::ItemToVehicleKind(id_)) == 2) {
    // The square stays centred one cell up and left of the player: its
    // numbers are the player's cell, the grid's own numbering is one more.
    bool water = false;
    // Vehicles of class 2 need water nearby: a square of 13 by 13 cells is searched until the
    // first cell of value 2 or 8. Without a map each cell reads 0 and the use is refused.
    for (int32_t y = cellY - 6; y <= cellY + 6 && !water; ++y)
      for (int32_t x = cellX - 6; x <= cellX + 6 && !water; ++x) {
        const uint8_t v = map ? map->WalkCellAt(x, y) : 0;
        water = v == 2 || v == 8;
      }
    if (!water) return Note("離水面過遠，無法丟出", 2000);
  }
  const actors::TThing& thing = p_.Bag[static_cast<size_t>(slot_)];
  // ExtInt holds the vehicle's wear. At level 1 the limit is 3600, so 3599 still works and 3600
  // counts as broken.
  if (thing.ExtInt >= VehicleWearLimit(Level(id_))) return Note("此交通工具已損壞", 2000);
  // Refuses the vehicle the player already uses and also a slot whose own state marks it as
  // placed.
  if (id_ == p_.VehicleItemId || thing.VehicleState != 0) return Note("此交通工具已使用", 2000);
  const player::KP_TTrafficManage* vehicles = player::TrafficManage();
  // At most 50 vehicles stand in a scene, and one player cannot place the same item twice. Both
  // tests are skipped without a traffic manager.
  if (vehicles && vehicles->PlacedCount >= 50) return Note("此場景已放滿", 2000);
  if (vehicles && vehicles->HasVehicle(static_cast<uint32_t>(p_.Id), id_)) return Note("玩家已放相同交通工具", 2000);
  if (InFight()) return Nothing();
  // The grid counts from 1, hence the added one. Any value but 0 blocks the place; without a map
  // the test is skipped.
  if (map && map->WalkCellAt(cellX + 1, cellY + 1) != 0) return Note("此地禁止使用交通工具", 2000);
  return Act(TUseAct::Vehicle);
}

TUseOutcome TUseCase::BoxRule() {
  // The content needs a place before the box is opened, so this comes ahead of the tests on
  // matching items.
  if (FreeCells() < 1) return Note(kOneFreeCell, 2000);
  // Items 34217 and 30139 work as a pair: whichever is clicked, the other has to be in the bag,
  // and the notice names the missing one.
  if (id_ == 34217 && !BagHolds(30139))
    return NoteBig5(Name(34217) + base::Big5Text("必需要#R") + Name(30139) + base::Big5Text("/#R才可以開啟"), 2000);
  if (id_ == 30139 && !BagHolds(34217))
    return NoteBig5(Name(30139) + base::Big5Text("必需要配合#R") + Name(34217) + base::Big5Text("/#R搭配使用"), 2000);
  return Act(TUseAct::Use75);
}

// Answers true when nothing stands in the way. On false the reason is in refusal, and since the
// tests stop at the first hit, their order decides which reason the player reads.
bool TUseCase::CanPitchTent(TUseOutcome& refusal) {
  const uint16_t s = p_.SceneNo;
  // Stores the notice and answers false in one step, so each test below stays a single return.
  const auto no = [&refusal](std::string_view utf8) {
    refusal = Note(utf8, 1500);
    return false;
  };
  if (p_.TeamState != 0) return no("組隊中不能使用");
  if (InFight()) return no("戰鬥中不可使用");
  if (Riding()) return no("使用交通工具中,不可使用");
  if (s == 11094) return no("遊樂場不可使用");
  seams::Guild& guild = base::Service<seams::Guild>();
  // These scene groups share one notice, so they are joined. Bit 0x04 of the scene's flags bars
  // further scenes through the table, without a change here.
  if (gamedb::IsScene10073Group(s) || gamedb::IsHomeScene(s) || gamedb::IsScene10041Group(s) ||
      gamedb::IsScene10079Or10095(s) || gamedb::IsScene10004Group(s) || guild.IsBattleRoyaleScene(s) ||
      guild.IsCastleScene(s) || (SceneFlags() & 0x04) != 0)
    return no("此場景不可使用");
  if (base::Service<seams::MiniGames>().MiniGameRunning()) return no("進行小遊戲中,不可使用");
  // Either value blocks the tent: fishing under way, or a rod slot still set.
  if (p_.Fishing != 0 || p_.FishingRodSlot != 0) return no("釣魚中,不可使用");
  if (p_.StallOpen()) return no("擺攤中,不可使用");
  if (p_.AutoGathering != 0) return no("自動採集中,不可使用");
  if (p_.Digging != 0) return no("挖掘中,不可使用");
  if (p_.EventRunning()) return no("事件進行中,不可使用");
  if (SceneKind() == 14) return no("水中場景不可使用");
  return true;
}

TUseOutcome TUseCase::PartnerReassign() {
  // The role window gives the person's number, while the outcome carries the partner row. ApplyUse
  // stores that row as the target, and the answer handlers find the partner by it.
  const uint8_t number = PersonIndex();
  if (number < 1 || number > player::kPartnerRows) return Note("此物品只能對夥伴使用", 1500);
  const uint8_t row = p_.FindPartnerByNo(number);
  const actors::TFollowNpc* partner = p_.PartnerFollower(row);
  // A partner who cannot be found gets the same notice as one below level 20.
  if (!partner || partner->Level < 20) return Note("等級不足,無法使用", 1500);
  const gamedb::TGameTables* t = items_.Tables();
  // A word other than 0 in the NPC record excludes the partner. Without tables this test is
  // skipped.
  if (t && t->Npc.Word116Of(partner->NpcRecordNo) != 0) return Note("此人無法使用!", 1500);
  return Act(TUseAct::AskPartnerForget, row);
}

// The common end of the chain: the coupons and every item no earlier rule took arrive here. The
// long block concerns two ids; the rest goes straight to the fight test.
TUseOutcome TUseCase::CabinRule() {
  if (id_ == 36002 || id_ == 36003) {  // 41
    if (p_.StallOpen()) return Note("擺攤中，無法使用小木屋", 1500);
    if (p_.Fishing != 0) return Note("釣魚中，無法使用小木屋", 1500);
    if (p_.AutoGathering != 0) return Note("自動採集中，無法使用小木屋", 2000);
    if (p_.Digging != 0) return NoteBig5(base::Big5Text("挖掘中，無法使用") + catalog_.Name(id_), 1500);
    const world::TWorld* map = world::CurrentWorld();
    const TPoint view = map ? map->ViewOrigin() : TPoint{}, origin = map ? map->GridOrigin() : TPoint{};
    // The cell is worked out from the screen position here: view origin plus screen position less
    // grid origin, over 20. With 400, 310 and 100 that is 610 / 20 = cell 30.
    const int32_t cellX = (view.X + p_.ScreenX - origin.X) / 20, cellY = (view.Y + p_.ScreenY - origin.Y) / 20;
    p_.CellX = cellX, p_.CellY = cellY;
    // The ground has to be plain: both the player's terrain and the cell's value must be 0.
    if (p_.Terrain != 0 || (map && map->WalkCellAt(cellX + 1, cellY + 1) != 0))
      return Note("不在平地上，無法使用小木屋", 1500);
    if ((SceneFlags() & 0x40) != 0) return Note("本場景不可使用", 1500);
    if (gamedb::IsHomeScene(p_.SceneNo)) return NoteBig5(base::Big5Text("家裡不可使用") + Name(id_), 1500);
    // With a making job running at the placed tent, the player is asked first, because taking it
    // down interrupts the work. While a utensil request is still open the click is dropped, so no
    // second one is started.
    if (id_ == 36003 && p_.CampPlace[2] != 0 && p_.MakingJob.Utensil != 0) {
      if (base::Service<seams::HousingUtensils>().UtensilRequestPending()) return Nothing();
      return Act(TUseAct::AskTent);
    }
  }
  // Reached by the two items above as well, once their tests are passed. In a fight the use goes
  // through the fight's own window instead of the bag's request.
  if (InFight()) return Act(TUseAct::FightUse);  // 42
  if (id_ == 34083) {                            // 43
    // With the flag set the box does nothing, and no notice appears.
    if (p_.PotionFlag != 0) return Nothing();
    return FreeCells() >= 1 ? Act(TUseAct::Box34083, 0, true) : Note(kOneFreeCell, 2000);
  }
  return Act(TUseAct::UseNow);  // 44
}

}  // namespace

int32_t PotentialBonus(int32_t stage) {
  // One entry per stage 0..10. It rises by one up to stage 7, then jumps to 10, 15 and 23. A stage
  // outside the table gives no bonus instead of reading past it.
  static constexpr std::array<int32_t, 11> kBonus{0, 1, 2, 3, 4, 5, 6, 7, 10, 15, 23};
  return stage >= 0 && stage <= 10 ? kBonus[static_cast<size_t>(stage)] : 0;
}

// The wear at which a vehicle of this level counts as broken: 1.3 to the power of the level,
// rounded up, times 1800. Level 0 gives 1800, level 2 gives 1.69, so 2 and 3600, and level 3 gives
// 2.197, so 3 and 5400.
int32_t VehicleWearLimit(uint8_t level) {
  // 1.3^level is never a whole number for level > 0: an exact power is
  // computed so the ceiling does not round a representation error up.
  double power = 1;
  for (uint8_t i = 0; i < level; ++i) power *= 1.3;
  // Taking off a tiny amount before rounding up keeps a result a hair above a whole number from
  // reaching the next one.
  return static_cast<int32_t>(std::ceil(power - 1e-9)) * 1800;
}

TUseOutcome DecideUse(TWy_ItemGridForm& form, int32_t slot) {
  TItems* items = CurrentItems();
  player::TPlayer* p = items ? items->Player() : nullptr;
  // The slot is checked here because Decide and its rules index the bag with it unchecked.
  if (!items || !p || slot < 1 || slot > kBagSlots) return {};
  return TUseCase(form, *items, *p, slot).Decide();
}

// Expects the slot that DecideUse was given, in 1..50: it is narrowed to a byte here without a
// further test. State may have changed since the decision, so windows and the player are looked up
// again.
void ApplyUse(TWy_ItemGridForm& form, int32_t slot, const TUseOutcome& o) {
  TItems* items = CurrentItems();
  if (!items) return;
  TThingManage& things = items->Things;
  TQo_EquipForm2* role = CurrentRoleWindow();
  const uint8_t n = static_cast<uint8_t>(slot);
  const uint8_t person = role ? role->PersonIndex : 0;
  // Fills the registers that the confirmed request is built from. It has to run before the
  // question opens, since the answer handlers take no slot of their own.
  const auto pending = [&](uint8_t row) {
    things.UseSlot = n;
    things.UseCount = 1;
    things.UseTarget = row;
    things.UseExtra = 0;
  };
  // Potential is left out because its case hides the role window itself, whatever the outcome's
  // flag says.
  if (o.HideRole && role && o.Act != TUseAct::Potential) role->Hide();
  switch (o.Act) {
    case TUseAct::None:
      break;
    case TUseAct::Notice:
      widgets::NoticeBoxes().ShowText(o.Text, o.Ms);
      break;
    case TUseAct::Use74:
    case TUseAct::Use75:
      // The slot is stored first, because both sends below read it from SpecialSlot.
      things.SpecialSlot = n;
      UseRulesGuarded([&things, o] { net::SendSpecialItemUse(o.Act == TUseAct::Use74 ? 74 : 75, things.SpecialSlot); });
      break;
    case TUseAct::Utensil34:
      things.SpecialSlot = n;
      UseRulesGuarded([&things] { net::SendUtensilByte(34, things.SpecialSlot); });
      break;
    case TUseAct::Utensil50:
      UseRulesSend(net::MsgUtensil, 50);
      break;
    case TUseAct::UseNow:
      // Goes through the bag's own use rules, with a count of 1 and the person shown in the role
      // window as target.
      things.UseItem(slot, 1, person, 0, false);
      break;
    case TUseAct::Purse:
      base::Service<seams::Shops>().OpenPurse(n);
      break;
    case TUseAct::Forage:
      base::Service<seams::CraftingTools>().StartForageWith(n);
      break;
    case TUseAct::EquipMain:
      // The item goes to the person whose page is open; without a role window that is the player.
      if (TItemObjects* objects = CurrentItemObjects())
        objects->Equip().PutOn(TRolePages{person, role ? role->FightPersonIndex : uint8_t{0}}, slot);
      break;
    case TUseAct::Vehicle:
      if (player::KP_TTrafficManage* traffic = player::TrafficManage()) traffic->UseVehicleItem(slot);
      break;
    case TUseAct::ExpandExtraBag:
      // The argument chooses the extra bag's window, which makes the request itself.
      if (TRW_Form* bag = ExtraBagWindow(o.Arg)) bag->RequestExpansion(slot);
      break;
    case TUseAct::Notebook:
      base::Service<seams::Events>().ShowNotebook();
      break;
    case TUseAct::PhotoBook:
      base::Service<seams::Hud>().ShowMainHud(2);
      base::Service<seams::EventsFilms>().UsePhotoBook();
      break;
    case TUseAct::MechStyle:
      player::ToggleRobotStyle(n);
      break;
    case TUseAct::Dye:
      base::Service<seams::CraftingTools>().OpenDyeWindow(n, static_cast<uint8_t>(o.Arg));
      break;
    case TUseAct::Collection:
      base::Service<seams::CraftingTools>().OpenCollection();
      break;
    case TUseAct::Blueprint:
      base::Service<seams::CraftingTools>().OpenBlueprint(static_cast<uint16_t>(o.Arg));
      break;
    case TUseAct::Guide:
      if (player::TPlayer* p = items->Player()) p->AskGuideItem(static_cast<uint16_t>(o.Arg));
      break;
    case TUseAct::FightUse:
      base::Service<seams::Fight>().UseItemInFight(n);
      form.Hide();
      break;
    case TUseAct::CityBuild:
      base::Service<seams::City>().StartPendingBuild(static_cast<uint8_t>(o.Arg), n);
      form.Hide();
      break;
    case TUseAct::StopFishing:
      if (player::TPlayer* p = items->Player()) p->StopFishing();
      break;
    case TUseAct::StartFishing:
      if (player::TPlayer* p = items->Player()) p->StartFishing(static_cast<uint8_t>(o.Arg), n);
      break;
    case TUseAct::Remote:
      // Stored before the message, whose call names no slot; the bag also watches this slot to
      // stop automatic play once the remote is gone.
      things.RemoteSlot = n;
      UseRulesSend(net::MsgItem, 76);
      base::Service<seams::Fight>().ShowAutoPlayWindow();
      base::Service<seams::CraftingTools>().HideRepairWindows();
      base::Service<seams::Navigation>().HideMapPositionWindows();
      break;
    case TUseAct::TargetCursor:
      // Nothing is sent yet. The slot and the target code wait for the click on a target, and the
      // changed cursor shows that one is expected.
      things.UseSlot = n;
      things.TargetCode = static_cast<uint8_t>(o.Arg);
      base::Service<seams::MainForm>().SetupMouse(20);
      if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) mouse->SetCursor(18);
      break;
    case TUseAct::SewingKit:
      base::Service<seams::CraftingTools>().OpenSewingKitWith(n);
      break;
    case TUseAct::Potential:
      // The window picks the figure the role window shows, hidden or not.
      if (role) role->Hide();
      base::Service<seams::CraftingTools>().OpenPotentialWindow(static_cast<uint8_t>(o.Arg));
      // Marks that the window was opened from the bag; the window clears the mark again.
      things.ItemOpenedFlag = 1;
      break;
    case TUseAct::Enhance:
      // The potential state is reset first, so none of it carries over into the enhancement
      // window.
      base::Service<seams::CraftingTools>().ResetPotential();
      base::Service<seams::CraftingTools>().OpenEnhanceEquip(static_cast<uint8_t>(o.Arg));
      things.ItemOpenedFlag = 1;
      break;
    case TUseAct::AskGiftBox:
      // The target is the person shown now; changing the role window's page while the question is
      // open does not redirect the use.
      pending(person);
      widgets::TalkBoxes().Ask(
          base::Big5Text("拆開禮盒後,物品就不能再交易或轉讓\r是否確定?"), [] { GiftBoxConfirmed(); }, [] {});
      break;
    case TUseAct::AskForget:
      // The first of two steps: the chosen attribute leads to ForgetChosen, which lists the skills
      // at stake and asks again before anything is sent.
      pending(person);
      widgets::TalkBoxes().AskChoice(
          base::Big5Text("使用此物品, #B#R副作用/#B/#R會遺忘掉已學會的技能, 請選擇欲遺忘的能力: "),
          base::Big5Text(kAttributeChoices), [](int32_t a) { ForgetChosen(a); }, [] {});
      break;
    case TUseAct::AskPartnerForget:
      // The target is the partner row found by PartnerReassign, not the role window's person
      // number as in the two cases above.
      pending(static_cast<uint8_t>(o.Arg));
      widgets::TalkBoxes().AskChoice(
          base::Big5Text("請選擇要遺忘的能力"), base::Big5Text(kAttributeChoices),
          [](int32_t a) { PartnerForgetChosen(a); }, [] {});
      break;
    case TUseAct::WorldMap:
      base::Service<seams::Navigation>().OpenWorldMapFromItem(n);
      break;
    case TUseAct::AskTent:
      base::Service<seams::HousingUtensils>().HoldRunningMakingJob();
      // TentConfirmed reads the slot back from the form. The callback holds the form by reference,
      // so the form must outlive the question.
      form.PendingUseSlot = slot;
      widgets::TalkBoxes().Ask(
          base::Big5Text("物品製作中，收回帳棚將暫停製作！"), [&form] { TentConfirmed(form); }, [] {});
      break;
    case TUseAct::Box34083:
      base::Service<seams::CraftingTools>().HideRepairWindows();
      base::Service<seams::Navigation>().HideMapPositionWindows();
      things.UseItem(slot, 1, person, 0, false);
      break;
  }
}

}  // namespace items
