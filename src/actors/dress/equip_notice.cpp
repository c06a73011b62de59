/*
 * Builds and shows the text that tells a player which item was put on or taken off and which
 * bonuses changed with it. TakeEquipSnapshot stores a person's seven bonuses in one static array.
 * EquipNoticeText later subtracts that array from the current values and adds a line for each
 * difference. The snapshot must therefore be taken before the bonuses change, and a second
 * snapshot replaces the first.
 */
#include "actors/dress/equip_notice.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "actors/dress/worn_equip.h"
#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "widgets/boxes/notice_box.h"

namespace actors {
namespace {

constexpr int32_t kHeadBytes = 16;  // "[ " and the name together
constexpr int32_t kNoticeMs = 3000;
constexpr std::size_t kNameBytes = 14;

// The values index TEquipStats, so their order must match the initializer in EquipStatsOf; kLines
// may be sorted freely.
enum Stat { MagicAttack, MagicDefense, Attack, Defense, Dexterity, EquipNoticeMaxHp, EquipNoticeMaxSp };

// The lines in the notice's order; the HP and SP lines put their blank
// before the word, the others between the word and the number.
struct TStatLine {
  Stat Which;
  const char* Utf8;
  bool BlankBeforeWord;
};
constexpr TStatLine kLines[] = {
    {Attack, "攻擊力", false},          {Defense, "防禦力", false},          {Dexterity, "靈巧", false},
    {MagicAttack, "魔法攻擊力", false}, {MagicDefense, "魔法防禦力", false}, {EquipNoticeMaxHp, "最大Hp", true},
    {EquipNoticeMaxSp, "最大Sp", true},
};

// The name of the item's record: a short text of at most 14 bytes at its start.
std::string ItemName(uint16_t itemId) {
  const std::span<const uint8_t> r = SpriteWorld().ItemRecord(itemId);
  if (r.empty()) return {};
  // The first byte is the stored length, capped by the name field and by the bytes that really
  // follow it.
  const std::size_t length = std::min<std::size_t>({r[0], kNameBytes, r.size() - 1});
  return std::string(reinterpret_cast<const char*>(r.data() + 1), length);
}

}  // namespace

TEquipStats EquipStatsOf(const THuman& p) {
  return {p.Equip215, p.Equip216, p.Equip210, p.Equip211, p.Equip214, p.HpBase, p.SpBase};
}

TEquipStats& EquipStatSnapshot() {
  static TEquipStats snapshot{};
  return snapshot;
}

void TakeEquipSnapshot(const THuman& person) { EquipStatSnapshot() = EquipStatsOf(person); }

std::string EquipNoticeText(uint16_t itemId, uint8_t mode, const TEquipStats& now) {
  if (WornItemKind(itemId) == 0) return {};
  // Two bytes of "[ " and a name of 14 make exactly kHeadBytes; the closing bracket is added after
  // the cut.
  std::string text = base::CutForDisplay("[ " + ItemName(itemId), kHeadBytes) + " ] ";
  if (mode == 1) text += base::Big5Text("已裝備");
  if (mode == 2) text += base::Big5Text("已卸下");
  const TEquipStats& before = EquipStatSnapshot();
  for (const TStatLine& line : kLines) {
    // Widened to 64 bits so that the difference of two extreme values cannot overflow. Attack 120
    // against a snapshot of 100 gives 20 and a rising line; equal values give no line.
    const int64_t d = int64_t{now[line.Which]} - before[line.Which];
    if (d == 0) continue;
    const std::string word = base::Big5Text(d > 0 ? "上升" : "下降");
    const std::string number = std::to_string(std::llabs(d));
    text += "\r" + base::Big5Text(line.Utf8) + (line.BlankBeforeWord ? " " + word + number : word + " " + number);
  }
  return text;
}

void ShowEquipNotice(const THuman& person, uint16_t itemId, uint8_t mode) {
  const std::string text = EquipNoticeText(itemId, mode, EquipStatsOf(person));
  if (!text.empty()) widgets::NoticeBoxes().ShowText(text, kNoticeMs);
}

}  // namespace actors
