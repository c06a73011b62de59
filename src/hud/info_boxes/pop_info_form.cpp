/*
 * Builds, places and draws the hover boxes for items, stall goods, recipes, buildings and skills.
 * A Show method finds what is hovered, has table rows and state turned into text lines, works out
 * a height and passes the position to ShowPlaced; Paint later draws the stored Lines. The
 * description is kept as the last entry of Lines, because its length decides how much extra height
 * the box gets. Item, recipe and building hovers are remembered, so that resting on one target
 * does not rebuild its text. The skill tree view's box builds on the item box and adds pictures.
 */
#include "hud/info_boxes/pop_info_form.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <tuple>
#include <utility>

#include "actors/persons/follow_npc.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/text_cut.h"
#include "fight/fight_calls.h"
#include "fight/fight_windows.h"
#include "gamedb/characters/formula_table.h"
#include "gamedb/game_tables.h"
#include "gamedb/items/compound_table.h"
#include "gamedb/items/item_description.h"
#include "gamedb/items/item_table.h"
#include "gamedb/scenes/building_table.h"
#include "gamedb/screen/draw_helpers.h"
#include "gamedb/table_files/table_format.h"
#include "items/role_window/role_window.h"
#include "items/slots/equip_image.h"
#include "items/slots/item_image.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/raster/fills.h"
#include "media/text/text_writer.h"
#include "net/messages/items/item_messages.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/hud_hotkeys.h"
#include "seams/shell.h"
#include "seams/widgets.h"
#include "trade/trade_seams.h"
#include "widgets/lists/tree_list.h"
#include "widgets/widget_state.h"

namespace hud {
namespace {

namespace ItemOff = gamedb::ItemOffset;
namespace SkillOff = gamedb::SkillOffset;

// A box registers itself here when none is registered yet, and its destructor takes it out again.
// The skill box is also a TQo_PopInfoForm and runs that constructor too, so the item box has to be
// made first; otherwise the skill box would take its place in thePopInfo.
TQo_PopInfoForm* thePopInfo = nullptr;
Tqo_SkillInfoForm* theSkillInfo = nullptr;

// ShowItemInfo ignores an image with this id and neither opens nor closes the box for it.
constexpr int32_t kPlaceholderId = 99999;
// The wear at which an item counts as broken. kEmptyEffect has the same number but another
// meaning: it marks an effect slot that is not in use.
constexpr uint8_t kBroken = 250;
constexpr uint16_t kEmptyEffect = 250;
// InfoBoxHeight divides by these to estimate how many rows a description wraps to, so the smaller
// one gives the taller box.
constexpr int32_t kItemWrap = 130, kWideWrap = 144;
// The top byte is the alpha. The first and last colour bytes are swapped against the value in the
// note: E09B66 becomes 669BE0.
constexpr uint32_t kShade = 150u << 24 | 0x669BE0;  // ColorToARGB(150, 0xE09B66)

// The five item groups of three ids and the partner NPC each belongs to.
struct TItemGroup {
  std::array<uint16_t, 3> Items;
  uint16_t Npc;
};
constexpr std::array<TItemGroup, 5> kItemGroups{{{{21109, 23075, 24096}, 12004},
                                                 {{21113, 23080, 24100}, 12002},
                                                 {{21114, 23081, 24101}, 12017},
                                                 {{21115, 23082, 24102}, 12015},
                                                 {{21116, 23083, 24103}, 12007}}};

// Groups count from 1 so that 0 can mean none: 21113 stands in the second entry and gives 2.
int GroupOf(uint16_t id) {
  for (size_t g = 0; g < kItemGroups.size(); ++g)
    if (std::ranges::find(kItemGroups[g].Items, id) != kItemGroups[g].Items.end()) return static_cast<int>(g) + 1;
  return 0;
}
// Group 0 has to be ruled out first, since g - 1 is used as the index. Item 21109 matches partner
// 12004 and no other.
bool MatchesNpc(uint16_t id, uint32_t npc) {
  const int g = GroupOf(id);
  return g != 0 && kItemGroups[static_cast<size_t>(g - 1)].Npc == npc;
}

// The hover box's label of an effect kind, with its colon; `without` drops
// the kinds a box does not know.
std::string LabelOf(uint16_t kind, std::initializer_list<uint16_t> without = {}) {
  if (std::ranges::find(without, kind) != without.end()) return {};
  const std::string label = gamedb::AttributeName(kind, gamedb::kPopInfoLabelKinds);
  // A kind without a name gets no colon either, so its line starts directly with the number.
  return label.empty() ? label : label + ": ";
}

// Codes missing from the list, such as 0, 8 or 9, give the closing text, which says there is none.
std::string MaterialOf(uint16_t code) {
  static constexpr std::pair<uint16_t, const char*> kMaterials[] = {
      {1, "銅"},    {2, "鐵"},    {3, "銀"},      {4, "金"},      {5, "纖維"},    {6, "皮革"}, {7, "木"},
      {10, "食物"}, {11, "土壤"}, {12, "化學物"}, {13, "製作礦"}, {14, "有機物"}, {15, "水"},  {25, "魔晶石"}};
  for (const auto& [c, name] : kMaterials)
    if (c == code) return base::Big5Text(name);
  return base::Big5Text("無");
}

// Zero gets a plus sign too, as "+0"; a negative number brings its own minus.
std::string Signed(int32_t n) { return n >= 0 ? "+" + std::to_string(n) : std::to_string(n); }

const gamedb::TGameTables* PopInfoFormTables() { return actors::SpriteWorld().Tables(); }
media::TQo_CachePicDB* PopInfoFormDb() { return widgets::PictureDatabase(); }

// A picture by name, loaded from the archives when the database lacks it.
int32_t PictureLoaded(const std::string& name) {
  media::TQo_CachePicDB* db = PopInfoFormDb();
  if (!db) return -1;
  int32_t index = db->GetPicIndex(name);
  if (index == -1) {
    media::LoadPicture(*db, name, 0, 0, 0);
    // Asked again after loading. It is still -1 when the picture could not be found, and the
    // painting code skips such a picture.
    index = db->GetPicIndex(name);
  }
  return index;
}

// The used amount (bottles) and the charge (capacity items) of the slot's
// container, picked by the slot's name. Widgets that keep the default name
// carry their list's values themselves. The utensil trade's offered cells
// are read at their cell, which their Tag holds.
const actors::TThing* ThingOf(const std::array<actors::TThing, 51>& list, int32_t at, int32_t last) {
  // Cells count from 1. One outside 1..last gives null, so callers may pass a tag or slot number
  // unchecked; `last` itself must not go past 50, the array's top index.
  return at >= 1 && at <= last ? &list[static_cast<size_t>(at)] : nullptr;
}

// Kind 11 is looked up in the garage and kind 15 in the pack, both by the image's Tag. The pack
// ends at 25, where the garage goes on to 50.
const actors::TThing* ListedThing(const player::TPlayer& p, const items::TQo_ItemImage& slot) {
  if (slot.SlotKind == 11) return ThingOf(p.GarageItems, slot.Tag, 50);
  if (slot.SlotKind == 15)
    return slot.Tag >= 1 && slot.Tag <= 25 ? &p.PackItems[static_cast<size_t>(slot.Tag)] : nullptr;
  return nullptr;
}

// A stall slot only points at a bag cell, so its tag is turned into that cell first; other images
// carry the cell in SlotNo.
const actors::TThing* BagThing(const player::TPlayer& p, const items::TQo_ItemImage& slot) {
  const int32_t at = slot.Name == "StallUtenSil" ? trade::StallSlotBagSlot(slot.Tag) : slot.SlotNo;
  return ThingOf(p.Bag, at, player::kBagSlots);
}

// The order decides: names with values of their own come first, then the slot kind, and the bag
// serves all that is left. A missing record counts as nothing used.
int32_t UsedAmount(const player::TPlayer& p, const items::TQo_ItemImage& slot) {
  if (slot.Name == "BeStallUtenSil") return trade::OfferedUtensilValues(slot.Tag).Value;
  if (slot.Name == "TradeLeftItem") return trade::TradeLeftValues(slot.Tag).Value;
  if (slot.Name == "SelectUitem") return trade::StallSelectionValues().Value;
  if (slot.Name == "TQo_ItemImage" || slot.Name == "ItemStallSelectedItem") return slot.ExtInt;
  const actors::TThing* thing = slot.SlotKind == 11 || slot.SlotKind == 15 ? ListedThing(p, slot) : BagThing(p, slot);
  return thing ? thing->ExtInt : 0;
}

// Unlike in UsedAmount, images named EquipItemImage or ItemImage read the bag even when their slot
// kind is 11 or 15. Results are cut to 16 bits.
uint16_t CurrentCharge(const player::TPlayer& p, const items::TQo_ItemImage& slot) {
  if (slot.Name == "SelectUitem") return static_cast<uint16_t>(trade::StallSelectionValues().Charge);
  if (slot.Name == "BeStallUtenSil") return static_cast<uint16_t>(trade::OfferedUtensilValues(slot.Tag).Charge);
  if (slot.Name == "TradeLeftItem") return static_cast<uint16_t>(trade::TradeLeftValues(slot.Tag).Charge);
  if (slot.Name == "TQo_ItemImage") return static_cast<uint16_t>(slot.ExtWordA);
  const bool bagNamed = slot.Name == "EquipItemImage" || slot.Name == "ItemImage";
  if (!bagNamed && (slot.SlotKind == 11 || slot.SlotKind == 15)) {
    const actors::TThing* thing = ListedThing(p, slot);
    return thing ? static_cast<uint16_t>(thing->ExtWordA) : 0;
  }
  const actors::TThing* thing = BagThing(p, slot);
  if (!thing) return 0;
  // The own stall's slots read the bag record's 32-bit value as the charge.
  if (!bagNamed && slot.Name == "StallUtenSil") return static_cast<uint16_t>(thing->ExtInt);
  return static_cast<uint16_t>(thing->ExtWordA);
}

// The used amount comes first and the charge second, the order in which ShowItemInfo unpacks them.
// Without a player only the image's own values can be read.
std::pair<int32_t, int32_t> ContainerValues(const items::TQo_ItemImage& slot) {
  const player::TPlayer* p = player::LocalPlayer();
  if (!p) return {slot.ExtInt, static_cast<uint16_t>(slot.ExtWordA)};
  return {UsedAmount(*p, slot), CurrentCharge(*p, slot)};
}

// Over the role window's six worn slots: the others of one group with the
// hovered item, and one more when a shown partner wears three of its own.
int32_t SetCountOf(const items::TQo_ItemImage& slot, uint16_t id) {
  items::TQo_EquipForm2* role = items::CurrentRoleWindow();
  if (!role) return 0;
  bool worn = false;
  // Compares addresses and not ids: only an image that is itself one of the six worn slots gets a
  // set count, so the same item hovered in the bag gets 0.
  for (int32_t s = 1; s <= 6; ++s) worn |= role->EquipSlots[static_cast<size_t>(s)] == &slot;
  if (!worn || GroupOf(id) == 0) return 0;
  int32_t q = 0;
  for (int32_t s = 1; s <= 6; ++s) {
    const items::TNB_EquipImage* other = role->EquipSlots[static_cast<size_t>(s)];
    const uint16_t otherId = other ? static_cast<uint16_t>(other->ItemId) : 0;
    // A second copy of the hovered id is not counted. With 21109 hovered and 23075 and 24096 worn
    // beside it, q becomes 2.
    if (otherId != 0 && otherId != id && GroupOf(otherId) == GroupOf(id)) ++q;
  }
  player::TPlayer* p = player::LocalPlayer();
  // A person index other than 0 means a partner is shown. If partner 12004 wears 21109, 23075 and
  // 24096, matching is 3, and hovering any of them gives 2 + 1 = 3.
  if (p && role->PersonIndex != 0) {
    const uint32_t npc = p->PartnerId(p->FindPartnerByNo(role->PersonIndex));
    int32_t matching = 0;
    for (int32_t s = 1; s <= 6; ++s) {
      const items::TNB_EquipImage* other = role->EquipSlots[static_cast<size_t>(s)];
      if (other && MatchesNpc(static_cast<uint16_t>(other->ItemId), npc)) ++matching;
    }
    if (matching == 3 && MatchesNpc(id, npc)) ++q;
  }
  return q;
}

// ---- the skill boxes

struct TSkillOwner {
  // Level and Proficiency are copies taken when the owner is built, while LevelIn looks the other
  // skill up when it is called.
  uint8_t Level = 0;
  int64_t Proficiency = 0;
  // The owner's level in another skill (a prerequisite).
  std::function<uint8_t(uint16_t)> LevelIn;
};

// Id 0 means there is no prerequisite and passes; one the table does not know fails. A known one
// must have reached its own top level, not merely be learned: with a cap of 10, level 9 is not
// enough.
bool Mastered(const gamedb::TGameTables& t, const TSkillOwner& owner, uint16_t prerequisite) {
  if (prerequisite == 0) return true;
  const uint16_t row = t.Skill.IndexOf(prerequisite);
  return row != 0 && owner.LevelIn(prerequisite) >= t.Skill.Rows().U8(row, SkillOff::Byte105);
}

// The next-level lines, or the missing prerequisites under "需習得技能:".
void NextLevelLines(const gamedb::TGameTables& t, uint16_t row, const TSkillOwner& owner,
                    std::vector<std::string>& lines) {
  const gamedb::TTableFile& rows = t.Skill.Rows();
  const uint16_t first = rows.U16(row, SkillOff::Word54), second = rows.U16(row, SkillOff::Word124);
  // Both are tested before any text is written, so that two missing skills share one heading.
  const bool firstOk = Mastered(t, owner, first), secondOk = Mastered(t, owner, second);
  if (!firstOk || !secondOk) {
    lines.push_back(base::Big5Text("需習得技能:"));
    if (!firstOk) lines.push_back(t.Skill.NameOf(first));
    if (!secondOk) lines.push_back(t.Skill.NameOf(second));
    return;
  }
  const uint8_t l = owner.Level;
  // Comes after the prerequisites, so a skill at its cap that still lacks one lists the missing
  // skill instead of this text.
  if (l >= rows.U8(row, SkillOff::Byte105)) {
    lines.push_back(base::Big5Text("技能等級已達上限"));
    return;
  }
  const int32_t step = rows.I32(row, SkillOff::Int128);
  int64_t need = 0;
  if (step != 0) {
    // A step other than 0 makes the total grow evenly: step 100 at level 3 asks for 100 * 4 = 400,
    // and a proficiency of 250 leaves 150. The product is cut to 32 bits before the subtraction,
    // which is done in 64.
    need = static_cast<int32_t>(static_cast<uint32_t>(int64_t{step} * (l + 1))) - owner.Proficiency;
  } else {
    need = gamedb::TCalculator::TotalSkillExp(static_cast<uint8_t>(l + 1)) - owner.Proficiency;
    // The extra 20 applies only to the first level, and only without a step and with Byte48 at 0.
    if (rows.U8(row, SkillOff::Byte48) == 0 && l == 0) need += 20;
  }
  lines.push_back(base::Big5Text("下一階等級:") + std::to_string(l + 1));
  lines.push_back(base::Big5Text("所需熟練度:") + std::to_string(need));
}

uint16_t TreeSkillOf(int32_t tag) { return fight::TreeSkill(tag); }

// The tree record's skill with its lines and description put in `lines`;
// 0, and `lines` kept, when the tag names no known skill.
uint16_t TreeSkillLines(int32_t tag, std::vector<std::string>& lines) {
  const gamedb::TGameTables* t = PopInfoFormTables();
  player::TPlayer* p = player::LocalPlayer();
  const uint16_t skill = TreeSkillOf(tag);
  if (!t || !p || skill == 0 || t->Skill.IndexOf(skill) == 0) return 0;
  std::vector<std::string> built = fight::TreeSkillInfoLines(*p, tag);
  // Tested before the description is added; after that the list could no longer be empty, and a
  // box without a title would open.
  if (built.empty()) return 0;
  // Goes last because the callers measure the last line for the box height.
  built.push_back(t->Skill.Rows().Text(t->Skill.IndexOf(skill), SkillOff::SecondText));
  lines = std::move(built);
  return skill;
}

// The player's skills are indexed by the table's key and not by the skill id. Key 0, or one past
// the end of the list, counts as not held and gives level 0 and proficiency 0.
TSkillOwner PlayerOwner(player::TPlayer& p, const gamedb::TGameTables& t, uint16_t skill) {
  // Keeps references to the player and the tables, so the owner must not outlive the call it is
  // built for.
  auto levelIn = [&p, &t](uint16_t id) -> uint8_t {
    const uint16_t row = t.Skill.IndexOf(id);
    const uint16_t key = row ? t.Skill.Rows().U16(row, SkillOff::Key) : 0;
    return key >= 1 && key < p.Skills.size() ? p.Skills[key].Level : 0;
  };
  const uint16_t key = t.Skill.Rows().U16(t.Skill.IndexOf(skill), SkillOff::Key);
  const bool held = key >= 1 && key < p.Skills.size();
  return {held ? p.Skills[key].Level : uint8_t{0}, held ? p.Skills[key].Proficiency : 0, levelIn};
}

}  // namespace

// One pitch for each line, a fixed 20, and 20 more for each full row the description wraps past,
// at 8 pixels a byte. For 50 bytes and a wrap of 130 this is 400 / 130 = 3, so 60 more. The wrap
// must not be 0.
int32_t InfoBoxHeight(size_t lines, size_t descriptionBytes, int32_t wrap) {
  return TQo_PopInfoForm::kLinePitch * static_cast<int32_t>(lines) + 20 +
         20 * (8 * static_cast<int32_t>(descriptionBytes) / wrap);
}

// Works only from its arguments, so hovering slots and stall goods can share it. An item missing
// from the table gives an empty list, which callers must rule out before they use the last line.
std::vector<std::string> ItemInfoLines(const gamedb::TFItem& items, const TItemInfoState& s, double serverNow,
                                       TInfoSource source) {
  const bool goods = source == TInfoSource::StallGoods;
  const uint16_t id = s.ItemId;
  const uint16_t row = items.IndexOf(id);
  if (row == 0) return {};
  const gamedb::TTableFile& r = items.Rows();
  const uint16_t kinds[2] = {r.U16(row, ItemOff::EffectKind1), r.U16(row, ItemOff::EffectKind2)};
  const int32_t values[2] = {r.I32(row, ItemOff::EffectValue1), r.I32(row, ItemOff::EffectValue2)};
  // `ce` holds for items that are not bottles, the ones with effects and bonuses to show. `cu`
  // marks items counted in uses; their count takes the place of the condition line.
  const bool ce = items.BottleKindOf(id) == 0, cu = items.HasDuration(id);
  // On a furniture stall only kinds 1..6 have a condition.
  const bool ci = items.IsKindIn1To6(id), cc = (ci || (!goods && items.IsEquipment(id))) && !cu;
  const uint16_t validHours = items.KindWordOf(id);

  std::string suffix;
  int32_t upgrade = 0, enhancement = 0, m[2] = {0, 0};
  if (ce) {
    const uint8_t k = items.KindOf(id);
    int32_t c = 0;
    // Counts the effects that share the bonus. Values are kept around 100, so 105 means +5, 95
    // means -5, and only values from 101 up take part.
    for (int j = 0; j < 2; ++j) c += gamedb::IsBonusStat(kinds[j], false) && values[j] >= 101;
    if (k >= 1 && k <= 5 && s.Upgrade != 0) {
      suffix = "+" + std::to_string(s.Upgrade);
      upgrade = gamedb::SharedBonus(s.Upgrade, c);
    }
    // Reaches one kind further than the upgrade, to 6, but disappears once the item is broken.
    if (k >= 1 && k <= 6 && s.Enhancement != 0 && s.Wear < kBroken) {
      suffix += "+" + base::Big5Text("強") + std::to_string(s.Enhancement);
      // Above 10 the number still stands in the title, but no bonus is worked out for the effect
      // lines.
      if (s.Enhancement <= 10) enhancement = gamedb::SharedStrengthenBonus(gamedb::StrengthenBonus(s.Enhancement), c);
    }
    // One byte holds a change for each effect. SignedNibble is given the first one in the upper
    // four bits, so the lower four are shifted up for the second: 0x21 is passed as 0x21 and then
    // as 0x10.
    if (s.Modifiers != 0) {
      m[0] = gamedb::SignedNibble(s.Modifiers);
      m[1] = gamedb::SignedNibble(static_cast<uint8_t>(s.Modifiers << 4));
    }
  }

  // The name is cut before the suffix is added, so a long name cannot push the upgrade number out
  // of the title.
  std::vector<std::string> lines{"[ " + base::CutForDisplay(items.NameOf(id), 32) + suffix + " ]"};
  if (!goods && r.U8(row, ItemOff::Class) == 21) lines.push_back(base::Big5Text("< 任務道具 >"));
  const uint8_t type = r.U8(row, ItemOff::Type);
  // Type and kind must both match: kind 36 is a percentage only on type 113, and kind 100 only on
  // type 119.
  const auto percent = [type](uint16_t k) { return (type == 113 && k == 36) || (type == 119 && k == 100); };
  if (ce) {
    int32_t inlay = 0;
    // Only an inlaid item of class 52 adds a bonus, drawn from its level. One of class 54 is still
    // named in the inlay line further down.
    if (ci && s.InlaidId != 0 && items.IsClass52Or54(s.InlaidId) && items.ClassOf(s.InlaidId) == 52) {
      int32_t c = 0;
      // Wider than the count for upgrades: any effect in use with a value above 100 takes part,
      // not only the bonus stats.
      for (int j = 0; j < 2; ++j) c += kinds[j] != 0 && kinds[j] != kEmptyEffect && values[j] > 100;
      const uint16_t inlaidRow = items.IndexOf(s.InlaidId);
      const int32_t level = r.U8(inlaidRow, ItemOff::Level);
      inlay = gamedb::SharedBonus(level, c);
    }
    for (int j = 0; j < 2; ++j) {
      const int32_t v = values[j];
      if (kinds[j] == kEmptyEffect || v == 0 || v == 100) continue;
      // The modifier is worked into the number itself, while the bonuses follow as separate terms.
      // Value 105 with modifier 2 and an upgrade bonus of 3 reads "+7 +3". An effect below 100
      // gets no bonus terms.
      std::string line = (goods ? LabelOf(kinds[j], {65, 66, 67}) : LabelOf(kinds[j])) + Signed(v + m[j] - 100);
      if (percent(kinds[j])) line += "%";
      line += " ";
      if (inlay != 0 && v >= 101) line += "+" + std::to_string(inlay);
      if (upgrade > 0 && v >= 101) line += "+" + std::to_string(upgrade);
      if (enhancement > 0 && v >= 101) line += "+" + std::to_string(enhancement);
      lines.push_back(std::move(line));
    }
  }
  if (!goods && s.SetCount != 0) {
    lines.push_back(base::Big5Text("套裝影響:"));
    // The heading above appears for any set count, but the bonus lines only for items of kinds 1
    // to 6.
    if (ci) {
      int32_t c = 0;
      for (int j = 0; j < 2; ++j) c += kinds[j] != 0 && values[j] > 100;
      const int32_t g = gamedb::SharedBonus(s.SetCount, c);
      for (int j = 0; j < 2; ++j)
        if (kinds[j] != kEmptyEffect && values[j] != 0 && values[j] != 100)
          lines.push_back(LabelOf(kinds[j], {67}) + "+" + std::to_string(g));
    }
  }
  lines.push_back(base::Big5Text("物等: ") + std::to_string(r.U8(row, ItemOff::Level)));
  if (!goods) lines.push_back(base::Big5Text("主材質: ") + MaterialOf(r.U16(row, ItemOff::MainMaterial)));
  // The flag bit with value 2 bars trade in both views. Beyond that, an enhancement bars a slot's
  // item, and a positive Int130 bars goods.
  const bool noTrade =
      (r.U16(row, ItemOff::Flags) & 2) != 0 || (goods ? r.I32(row, ItemOff::Int130) > 0 : s.Enhancement != 0);
  if (noTrade) lines.push_back(base::Big5Text("不可交易轉讓"));
  if (const uint8_t limit = r.U8(row, ItemOff::Byte113))
    lines.push_back(base::Big5Text("等級限制: ") + std::to_string(limit));
  if (!goods && items.BottleKindOf(id) != 0) {
    // Shows what is left of the whole: 300 with 120 used reads 180/300. More used than there was
    // reads 0, not a negative number.
    const int32_t total = items.BottleValueOf(id);
    lines.push_back(std::to_string(std::max(0, total - s.Used)) + "/" + std::to_string(total));
  }
  // Goods are given 0 here and so never show a charge. Item 34237 shows its table value and not
  // the slot's charge.
  if (const uint16_t capacity = goods ? uint16_t{0} : gamedb::TFItem::ValueOfId34206Group(id)) {
    if (id == 34237)
      lines.push_back(std::to_string(capacity) + "/10000");
    else if (id == 34253)
      lines.push_back(std::to_string(s.Charge) + "/10000");
    else
      lines.push_back(std::to_string(s.Charge) + "/" + std::to_string(capacity));
  }
  // Goods whose start time is not known get no line, as the time left could not be worked out.
  if (validHours != 0 && (!goods || s.ValidFromKnown)) {
    // Goods whose period has run out say so; a slot keeps the last hour.
    lines.push_back(
        gamedb::TimeLimitText(validHours, s.ValidFrom, serverNow, {.Parenthesised = false, .SaysBroken = goods}));
  }
  if (cu) {
    // No maximum gives no count (the step would divide by zero); wear past
    // broken counts no uses rather than fewer than none.
    const int32_t most = r.U16(row, ItemOff::Duration);
    if (most != 0) {
      // Wear runs to 250 whatever the maximum, so one use costs 250 / most. With 100 uses that is
      // 2.5: wear 200 leaves 50 / 2.5 = 20, and wear 201 leaves 19.6, which is rounded up to 20.
      const int32_t left = std::max(0, kBroken - s.Wear);
      const auto uses = static_cast<int32_t>(std::ceil(left / (250.0 / most)));
      const bool shells = r.U8(row, ItemOff::Class) == 11;
      lines.push_back(base::Big5Text(shells ? "彈數:" : "使用次數:") + std::to_string(uses) + base::Big5Text("次"));
    }
  }
  if (cc) {
    // Each limit already belongs to the worse state: wear 149 is still the best one, 150 is not.
    const char* state = s.Wear < 150   ? "狀況: 完好"
                        : s.Wear < 200 ? "狀況: 堪用"
                        : s.Wear < 250 ? "狀況: 耗損"
                                       : "狀況: 毀壞";
    lines.push_back(base::Big5Text(state));
  }
  // Goods show the inlay and the look only with their condition.
  if (!goods || cc) {
    if (ci && s.InlaidId != 0 && items.IsClass52Or54(s.InlaidId))
      lines.push_back(base::Big5Text("鑲入: ") + items.NameOf(s.InlaidId));
    if (s.LookId != 0 && items.IndexOf(s.LookId) != 0)
      lines.push_back(base::Big5Text("造型: ") + items.NameOf(s.LookId));
  }
  // Must stay the last line, since the box height is worked out from its length.
  lines.push_back(r.Text(row, ItemOff::Description));
  return lines;
}

// Reading throws when no table is loaded. The catch turns that into an empty list, which
// ShowStructureInfo takes as nothing to show.
std::vector<std::string> StructureInfoLines(const gamedb::TFBuilding& buildings, uint16_t building) {
  const uint16_t row = buildings.IndexOf(building);
  const gamedb::TTableFile& r = buildings.Rows();
  try {
    // The description is a length byte and up to 254 characters.
    const std::span<const uint8_t> record = r.Record(row);
    const size_t at = gamedb::BuildingOffset::PlainBytes75;
    // The length byte comes from the record itself, so it is held to 254 and to the bytes that
    // follow it: with 24 bytes left, a length of 200 becomes 24. A record that ends before the
    // length byte gives 0.
    const size_t length = at < record.size() ? std::min<size_t>({record[at], 254, record.size() - at - 1}) : 0;
    std::string description(reinterpret_cast<const char*>(record.data() + at + 1), length);
    return {"[ " + base::CutForDisplay(r.Text(row, gamedb::BuildingOffset::Name), 32) + " ]", std::move(description)};
  } catch (const std::exception&) {
    // No table loaded, not even its header.
    return {};
  }
}

std::vector<std::string> RecipeLineInfoLines(const gamedb::TFItem& items, const gamedb::TFCompound2& recipes,
                                             uint16_t recipe) {
  // Recipe numbers count from 1 and are the row in the compound table, with no lookup by id.
  if (recipe == 0 || recipe > recipes.Count()) return {};
  const uint16_t id = recipes.Rows().U16(recipe, gamedb::CompoundOffset::Product);
  const uint16_t row = items.IndexOf(id);
  if (row == 0) return {};
  const gamedb::TTableFile& r = items.Rows();
  std::vector<std::string> lines{"[ " + base::CutForDisplay(items.NameOf(id), 32) + " ]"};
  static constexpr std::pair<uint8_t, const char*> kClasses[] = {
      {28, "< 零件類 >"}, {29, "< 器具類 >"}, {30, "< 傢俱類 >"}, {39, "< 交通工具類 >"}};
  for (const auto& [c, text] : kClasses)
    if (r.U8(row, ItemOff::Class) == c) lines.push_back(base::Big5Text(text));
  const uint8_t w = r.U8(row, ItemOff::Width), h = r.U8(row, ItemOff::Height);
  if (w != 1 || h != 1) lines.push_back(base::Big5Text("物品欄寬高: ") + std::to_string(w) + "x" + std::to_string(h));
  if (items.BottleKindOf(id) == 0) {
    // Only the table's own values count here, because a recipe has no actual item whose upgrades
    // or modifiers could be added.
    const uint16_t kinds[2] = {r.U16(row, ItemOff::EffectKind1), r.U16(row, ItemOff::EffectKind2)};
    const int32_t values[2] = {r.I32(row, ItemOff::EffectValue1), r.I32(row, ItemOff::EffectValue2)};
    const uint8_t type = r.U8(row, ItemOff::Type);
    for (size_t j = 0; j < 2; ++j) {
      const int32_t v = values[j];
      if (kinds[j] == 250 || v == 0 || v == 100) continue;
      std::string line = LabelOf(kinds[j], {65, 66, 67});
      // Both branches print the distance from 100: 105 gives +5 and 90 gives -10.
      line += v > 100 ? "+" + std::to_string(v - 100) : "-" + std::to_string(100 - v);
      if ((type == 113 && kinds[j] == 36) || (type == 119 && kinds[j] == 100)) line += "%";
      lines.push_back(std::move(line));
    }
  }
  if (const uint8_t limit = r.U8(row, ItemOff::Byte113); limit != 0)
    lines.push_back(base::Big5Text("等級限制: ") + std::to_string(limit));
  lines.push_back(base::Big5Text("物等: ") + std::to_string(r.U8(row, ItemOff::Level)));
  if ((r.U16(row, ItemOff::Flags) & 2) != 0 || r.I32(row, ItemOff::Int130) > 0)
    lines.push_back(base::Big5Text("不可交易轉讓"));
  lines.push_back(r.Text(row, ItemOff::Description));
  return lines;
}

// ---- the item box

TQo_PopInfoForm* PopInfoForm() { return thePopInfo; }
Tqo_SkillInfoForm* SkillInfoForm() { return theSkillInfo; }

TQo_PopInfoForm::TQo_PopInfoForm() {
  Name = "TQo_PopInfoForm";
  widgets::SetUpForm(*this, {.Picture = "panel4", .W = 200, .H = 200, .SrcW = 50, .SrcH = 50, .WholeRectangle = true},
                     {0, 0});
  SetBorders(15, 15, 15, 15);
  SetHint(base::Big5Text("物品訊息"));
  if (!thePopInfo) thePopInfo = this;
}

TQo_PopInfoForm::~TQo_PopInfoForm() {
  // Only the registered box clears the pointer, so destroying another one does not unhook the box
  // in use.
  if (thePopInfo == this) thePopInfo = nullptr;
}

void TQo_PopInfoForm::DrawLines() {
  const TPoint at = GetScreenPos();
  // Each entry is given one row, so only the last has space below it to wrap into; a long line
  // before it would run into the next.
  for (size_t i = 0; i < Lines.size(); ++i)
    media::TextWriter.TextOut(at.X + 10, at.Y + 10 + kLinePitch * static_cast<int32_t>(i), 2, Color, 0, 144, kLinePitch,
                              Lines[i], nullptr, 0, 0);
}

// The order matters: the shade goes under the frame, and the text on top of both. Without a
// surface only the shade is left out here.
void TQo_PopInfoForm::Paint() {
  const TPoint at = GetScreenPos();
  const media::TDrawTarget t = base::Service<seams::MainForm>().MainSurface();
  if (t.Pixels)
    media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, at.X + 3, at.Y + 3, W - 6, H - 6, kShade, false);
  TQo_Form::Paint();
  DrawLines();
}

// Forgetting the last widget and building is needed: otherwise hovering the same target again
// would look like no change, and the box would stay closed.
void TQo_PopInfoForm::Hide() {
  TQo_Form::Hide();
  Lines.clear();
  LastWidget = {};
  LastBuilding = 0;
}

// The own utensil stall shows the chosen utensil's notes beside its picture,
// so the box leaves that picture alone.
namespace {
bool IsOwnStallChoice(const items::TQo_ItemImage& slot) {
  const widgets::TQo_GrBasic* form = slot.TopForm();
  return slot.Name == "SelectUitem" && form && form->Name == "TVX_UtensilStallForm";
}
}  // namespace

void TQo_PopInfoForm::ShowItemInfo(items::TQo_ItemImage& slot) {
  // The key describes the slot and not the item in it, so code that puts another item into a
  // hovered slot has to hide the box to get fresh text.
  const TWidgetKey key{reinterpret_cast<uintptr_t>(&slot), slot.Tag, slot.SlotNo, slot.Name};
  if (slot.ItemId == kPlaceholderId || key == LastWidget || IsOwnStallChoice(slot)) return;
  if (slot.ItemId == 0) {
    Hide();
    return;
  }
  // Stored before the table is asked, so an item it does not know is not looked up again while the
  // pointer rests on it.
  LastWidget = key;
  const gamedb::TGameTables* t = PopInfoFormTables();
  const auto id = static_cast<uint16_t>(slot.ItemId);
  if (!t || t->Item.IndexOf(id) == 0) return;
  TItemInfoState s{id,
                   slot.Wear,
                   slot.ExtByteB,
                   static_cast<uint16_t>(slot.ExtWordB),
                   slot.ExpireTime,
                   slot.PlusLevel,
                   slot.ExtByteC,
                   slot.ExtWordC,
                   SetCountOf(slot, id)};
  std::tie(s.Used, s.Charge) = ContainerValues(slot);
  Lines = ItemInfoLines(t->Item, s, net::ServerClock);
  // Lines cannot be empty here, because the item was found in the table above.
  const int32_t height = InfoBoxHeight(Lines.size(), Lines.back().size(), kItemWrap);
  const TPoint screen = slot.GetScreenPos();
  // The first place is right of the picture and the second left of it, each with a gap of 2.
  ShowPlaced(screen.X + slot.SrcW + 2, screen.X - kWidth - 2, screen.Y, height);
}

void TQo_PopInfoForm::ShowStallGoodsInfo(const seams::StallGoodsInfo& goods) {
  if (goods.ItemId == 0) {
    Hide();
    return;
  }
  // Goods have no image widget, so the key is made from their own value and a fixed name. It is
  // not compared here; storing it makes a slot hovered before count as new again.
  LastWidget = {goods.Goods, 0, 0, "TStallInFurItem"};
  const gamedb::TGameTables* t = PopInfoFormTables();
  if (!t || t->Item.IndexOf(goods.ItemId) == 0) return;
  TItemInfoState s{goods.ItemId,    goods.Wear,    goods.Enhancement, goods.InlaidId,
                   goods.ValidFrom, goods.Upgrade, goods.Modifiers,   goods.LookId};
  s.ValidFromKnown = goods.ValidFromKnown;
  Lines = ItemInfoLines(t->Item, s, net::ServerClock, TInfoSource::StallGoods);
  const int32_t height = InfoBoxHeight(Lines.size(), Lines.back().size(), kItemWrap);
  ShowPlaced(goods.ScreenX + goods.SourceW + 37, goods.ScreenX - kWidth - 2, goods.ScreenY, height);
}

void TQo_PopInfoForm::ShowRecipeLineInfo(widgets::TWy_TreeList& list) {
  const widgets::TWy_TreeLine* line = list.HoverNode();
  // TextCells[3] holds the recipe number as text. A line without it closes the box just as no line
  // does.
  const std::string key = line ? line->Row.TextCells[3].Text : std::string();
  if (key.empty()) {
    if (Visible) Hide();
    LastWidget = {};
    return;
  }
  const TWidgetKey hovered{reinterpret_cast<uintptr_t>(line), list.HoverLine, 0, key};
  if (hovered == LastWidget) return;
  LastWidget = hovered;
  const gamedb::TGameTables* t = PopInfoFormTables();
  int32_t recipe = 0;
  // Any character but a digit turns the number negative, and further digits cannot bring it back:
  // "12a4" runs 1, 12, -1, -6. A number that has reached 100000 also turns negative at its next
  // digit, and the test below refuses all of these.
  for (char c : key) recipe = c >= '0' && c <= '9' && recipe < 100000 ? recipe * 10 + (c - '0') : -1;
  if (!t || recipe <= 0 || recipe > 0xFFFF) return;
  std::vector<std::string> lines = RecipeLineInfoLines(t->Item, t->Compound2, static_cast<uint16_t>(recipe));
  if (lines.empty()) return;
  Lines = std::move(lines);
  const int32_t height = InfoBoxHeight(Lines.size(), Lines.back().size(), kWideWrap);
  const TPoint at = list.GetScreenPos();
  ShowPlaced(at.X + list.W + 2, at.X - list.W - 2, at.Y + (list.HoverLine - 1) * (list.RowHeight + list.RowGap),
             height);
}

void TQo_PopInfoForm::ShowStructureInfo(uint16_t building, TPoint anchor, int32_t anchorW) {
  if (building == 0) {
    if (Visible) Hide();
    LastBuilding = 0;
    return;
  }
  if (building == LastBuilding) return;
  const gamedb::TGameTables* t = PopInfoFormTables();
  std::vector<std::string> lines = t ? StructureInfoLines(t->Building, building) : std::vector<std::string>{};
  if (lines.empty()) return;
  // Stored only once there is text, so a building that gave none is tried again on the next call.
  LastBuilding = building;
  Lines = std::move(lines);
  const int32_t height = InfoBoxHeight(Lines.size(), Lines.back().size(), kWideWrap);
  ShowPlaced(anchor.X - anchorW - 20, anchor.X - anchorW - 2, anchor.Y, height);
}

void TQo_PopInfoForm::PlaceBesideButton(widgets::TQo_GrBasic& button, int32_t height) {
  // The owner window's place plus the button's within it: the button's own
  // place on the screen.
  const TPoint b = button.GetScreenPos();
  ShowPlaced(b.X + button.W + 10, b.X - kWidth - 2, b.Y, height);
}

// Takes the second place when the box would pass the right edge, and moves it up when it would
// pass the bottom: in an area 600 high, a box of 150 at 500 goes to 450.
void TQo_PopInfoForm::ShowPlaced(int32_t x, int32_t leftX, int32_t y, int32_t height) {
  X = x + kWidth > kAreaW ? leftX : x;
  Y = y + height > kAreaH ? kAreaH - height : y;
  SetSize(kWidth, height);
  Show();
}

// Each early return comes before Lines is touched, so a button without a known skill leaves the
// box as it is. The skill boxes do not use LastWidget, so their text is built on each call.
void TQo_PopInfoForm::ShowSkillStudyInfo(widgets::TQo_GrBasic& button) {
  const gamedb::TGameTables* t = PopInfoFormTables();
  player::TPlayer* p = player::LocalPlayer();
  const uint16_t skill = TreeSkillOf(button.Tag);
  const uint16_t row = t && skill ? t->Skill.IndexOf(skill) : 0;
  if (!p || row == 0) return;
  const gamedb::TTableFile& rows = t->Skill.Rows();
  const TSkillOwner owner = PlayerOwner(*p, *t, skill);
  std::vector<std::string> lines{"[ " + base::CutForDisplay(t->Skill.NameOf(skill), 44) + " ]"};
  // A category outside these three gets no attribute line.
  switch (rows.U8(row, SkillOff::Category)) {
    case 1:
      lines.push_back(base::Big5Text("技能屬性:技"));
      break;
    case 2:
      lines.push_back(base::Big5Text("技能屬性:術"));
      break;
    case 24:
      lines.push_back(base::Big5Text("技能屬性:技+術"));
      break;
    default:
      break;
  }
  lines.push_back(base::Big5Text("等級:") + std::to_string(owner.Level));
  NextLevelLines(*t, row, owner, lines);
  lines.push_back(rows.Text(row, SkillOff::SecondText));
  Lines = std::move(lines);
  PlaceBesideButton(button, InfoBoxHeight(Lines.size(), Lines.back().size(), kWideWrap) + 20);
}

void TQo_PopInfoForm::ShowPartnerSkillInfo(widgets::TQo_GrBasic& button) {
  const gamedb::TGameTables* t = PopInfoFormTables();
  player::TPlayer* p = player::LocalPlayer();
  if (!t || !p) return;
  const uint16_t skill = fight::StudyWindowSkill(button);
  const uint16_t row = skill ? t->Skill.IndexOf(skill) : 0;
  if (row == 0) return;
  actors::TFollowNpc* partner = nullptr;
  uint8_t slot = 0;
  // Takes the first partner in rows 1 to 10 who has a slot for the skill. The loop stops as soon
  // as one is found, so `slot` still belongs to him afterwards.
  for (int32_t n = 1; n <= 10 && !partner; ++n) {
    actors::TFollowNpc* f = p->PartnerId(n) != 0 ? p->PartnerFollower(n) : nullptr;
    if (f && (slot = f->SkillSlotOf(skill)) != 0) partner = f;
  }
  if (!partner) return;
  // A prerequisite the partner's NPC has no slot for counts as not mastered.
  TSkillOwner owner{partner->Skills[slot].Level, partner->Skills[slot].Value, [partner](uint16_t id) -> uint8_t {
                      const uint8_t z = partner->SkillSlotOf(id);
                      return z != 0 ? partner->Skills[z].Level : 0;
                    }};
  std::vector<std::string> lines{"[ " + base::CutForDisplay(t->Skill.NameOf(skill), 44) + " ]"};
  NextLevelLines(*t, row, owner, lines);
  lines.push_back(t->Skill.Rows().Text(row, SkillOff::SecondText));
  Lines = std::move(lines);
  PlaceBesideButton(button, InfoBoxHeight(Lines.size(), Lines.back().size(), kWideWrap) + 20);
}

void TQo_PopInfoForm::ShowSkillTreeInfo(widgets::TQo_GrBasic& button) {
  // Writes straight into Lines, which stays untouched when the result is 0, so a box in view keeps
  // its text.
  if (TreeSkillLines(button.Tag, Lines) == 0) return;
  PlaceBesideButton(button, InfoBoxHeight(Lines.size(), Lines.back().size(), kWideWrap) + 20);
}

// ---- the skill tree view's box

Tqo_SkillInfoForm::Tqo_SkillInfoForm() {
  Name = "Tqo_SkillInfoForm";
  // Loaded once with the window, whereas the two range pictures change with the skill.
  MarkPicture = PictureLoaded("Town_3");
  if (!theSkillInfo) theSkillInfo = this;
}

Tqo_SkillInfoForm::~Tqo_SkillInfoForm() {
  if (theSkillInfo == this) theSkillInfo = nullptr;
}

void Tqo_SkillInfoForm::ShowSkillInfo(widgets::TQo_GrBasic& button) {
  const uint16_t skill = TreeSkillLines(button.Tag, Lines);
  if (skill == 0) return;
  // Range code 3 gives the names SkRange3-1 and SkRange3-2. A picture that cannot be found stays
  // at -1 and is left out when painting.
  const std::string code = std::to_string(fight::RangePicOf(skill));
  RangePicture1 = PictureLoaded("SkRange" + code + "-1");
  RangePicture2 = PictureLoaded("SkRange" + code + "-2");
  // The added 60, against 20 in the other skill boxes, makes room for the range pictures below the
  // text.
  PlaceBesideButton(button, InfoBoxHeight(Lines.size(), Lines.back().size(), kWideWrap) + 60);
}

// The shade is blended here and once more by the item box's Paint, so this box covers its
// background more strongly. The pictures are drawn after both, or the shade would dim them.
void Tqo_SkillInfoForm::Paint() {
  const TPoint at = GetScreenPos();
  const media::TDrawTarget t = base::Service<seams::MainForm>().MainSurface();
  if (t.Pixels)
    media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, at.X + 3, at.Y + 3, W - 6, H - 6, kShade, false);
  TQo_PopInfoForm::Paint();
  media::TQo_CachePicDB* db = PopInfoFormDb();
  if (!db) return;
  const int32_t below = at.Y + kLinePitch * static_cast<int32_t>(Lines.size());
  if (RangePicture1 != -1) db->DrawClipped(RangePicture1, at.X + 5, below + 35, TRect{0, 0, 64, 32}, 1, 0);
  if (RangePicture2 != -1) db->DrawClipped(RangePicture2, at.X + 90, below + 35, TRect{0, 0, 64, 32}, 1, 0);
  if (MarkPicture != -1) db->DrawClipped(MarkPicture, at.X + 68, below + 42, TRect{0, 0, 23, 21}, 1, 0);
}

}  // namespace hud
