/*
 * Answers small rule questions from fixed id ranges and constant tables, or from a row that
 * IndexOf finds in the skill, NPC or building table passed in. Row 0 means not found, and each
 * look-up turns it into false or 0 before reading a field. ListedSceneStateUsable and
 * PerspectivePoint instead ask base::Service for live player, mini-game or window state, so their
 * answers change from call to call. Several functions share one table or numbering, such as the
 * partner look-ups, the set-piece tests and the bit-flag helpers, so a change to one side must be
 * carried to the other.
 */
#include "gamedb/rules/rule_predicates.h"

#include <algorithm>
#include <array>
#include <limits>

#include "base/fault.h"
#include "base/semantics.h"
#include "gamedb/scenes/building_table.h"
#include "gamedb/scenes/npc_table.h"
#include "gamedb/skills/skill_table.h"
#include "gamedb/table_files/table_format.h"
#include "seams/minigames.h"
#include "seams/player_values.h"
#include "seams/shell.h"

namespace gamedb {
namespace {

// T is deduced from both arguments, so the value and the array elements must have exactly the same
// type.
template <class T, std::size_t N>
bool OneOf(T value, const T (&set)[N]) {
  return std::find(std::begin(set), std::end(set), value) != std::end(set);
}

// The order is the partner index: PartnerIndexOf answers position plus 1 and PartnerIdOfIndex
// reads it back, so 12007 is 3. Moving a row renumbers partners in both directions; a new id
// belongs at the end.
constexpr uint16_t kPartnerIds[] = {12002, 12004, 12007, 12009, 12011, 12015, 12017, 12052, 12028};

struct TSetGroup {
  uint16_t Items[3];
  uint16_t Partner;
};
constexpr TSetGroup kSetGroups[] = {
    {{21109, 23075, 24096}, 12004}, {{21113, 23080, 24100}, 12002}, {{21114, 23081, 24101}, 12017},
    {{21115, 23082, 24102}, 12015}, {{21116, 23083, 24103}, 12007},
};

// Equipment lists 0..17, positions 1..6 (index 0 unused).
using TEquipList = std::array<uint16_t, 7>;
// The row number is the list number read from NPC records, so rows must keep their places. Row 0
// stays empty because IsNpcListedEquip takes list 0 as no list. A 0 inside a row marks an unfilled
// position.
constexpr std::array<TEquipList, 18> kNpcEquipLists = {{
    {},
    {0, 21000, 24000, 23003, 0, 0, 0},
    {0, 21080, 23070, 24074, 0, 0, 0},
    {0, 21081, 23070, 24074, 0, 0, 0},
    {0, 21082, 23071, 24075, 0, 0, 0},
    {0, 21083, 23071, 24075, 0, 0, 0},
    {0, 21080, 23070, 24074, 0, 0, 25010},
    {0, 21081, 23070, 24074, 0, 0, 25010},
    {0, 21082, 23071, 24075, 0, 0, 25010},
    {0, 21083, 23071, 24075, 0, 0, 25010},
    {0, 21089, 23073, 24082, 0, 0, 25010},
    {0, 21091, 23074, 24083, 0, 0, 0},
    {0, 21092, 0, 24075, 0, 0, 0},
    {0, 21093, 0, 24074, 0, 0, 0},
    {0, 21095, 0, 24075, 0, 0, 0},
    {0, 21094, 0, 24074, 0, 0, 0},
    {0, 21096, 0, 24074, 0, 0, 25015},
    {0, 21016, 24016, 23004, 0, 0, 0},
}};

// Role kinds by body kind 3 and 4 and look; 0 = none.
constexpr uint8_t kRoleKinds3[] = {6, 7, 12, 3};
constexpr uint8_t kRoleKinds4[] = {10, 5, 4, 13, 8, 9, 11};

struct TBodyPair {
  uint8_t BodyKind, Look;
};
// Indexed by role kind minus 1. Kinds 9 and 13 share the pair {4, 5}, which RoleKindOf answers
// with 9, so 13 does not survive a trip there and back.
constexpr TBodyPair kBodyOfRoleKind[] = {
    {2, 0}, {2, 1}, {1, 3}, {4, 2}, {4, 1}, {3, 0}, {3, 1}, {4, 4}, {4, 5}, {4, 0}, {4, 6}, {3, 2}, {4, 5},
};

// Kinds up to 13 give at most 65513, which still fits uint16_t and is the upper bound in
// IsDefaultAttackSkill.
constexpr uint16_t kDefaultAttackBase = 65500;

// The result points into the constant table, so two items belong to the same group exactly when
// their non-null pointers are equal.
const TSetGroup* SetGroupOf(uint16_t item) {
  for (const TSetGroup& g : kSetGroups)
    if (OneOf(item, g.Items)) return &g;
  return nullptr;
}

// The 1-based byte position of the first occurrence of Separator starting at
// a character of Text (a byte above 0x80 starts a double-byte character); 0
// when there is none.
std::size_t CharPos(std::string_view text, std::string_view separator) {
  // An empty separator would match at the first byte, so it is treated as not found.
  if (separator.empty()) return 0;
  for (std::size_t i = 0; i < text.size();) {
    if (text.compare(i, separator.size(), separator) == 0) return i + 1;
    // Stepping over both bytes of a double-byte character keeps its second byte from being
    // compared as the start of a separator. A lead byte at the very end moves i past the size,
    // which simply ends the loop.
    i += static_cast<uint8_t>(text[i]) > 0x80 ? 2 : 1;
  }
  return 0;
}

// Narrows with a range check, so a coordinate that does not fit raises instead of wrapping.
int32_t ToInt32(int64_t v) {
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) base::RaiseOverflow();
  return static_cast<int32_t>(v);
}

}  // namespace

// PerspectivePoint tests for exactly 1, so the values 0 and 2 act alike there.
uint8_t TiltedViewFlag = 1;

bool IsHomeScene(uint16_t Scene) { return Scene >= 63501 && Scene <= 65500; }
bool IsScene61001Group(uint16_t Scene) { return Scene >= 61001 && Scene <= 61501; }
bool IsScene10041Group(uint16_t Scene) { return Scene >= 10041 && Scene <= 10056 && Scene != 10053; }
bool IsScene10073Group(uint16_t Scene) { return Scene >= 10073 && Scene <= 10078; }
bool IsScene10079Or10095(uint16_t Scene) { return Scene == 10079 || Scene == 10095; }
bool IsScene10004Group(uint16_t Scene) { return Scene == 10004 || Scene == 10009 || Scene == 12064; }

bool IsPlayerModeFree(uint32_t Zone) { return Zone == 0 || Zone == 1 || Zone == 5 || Zone == 6; }

// Zones 2, 3 and 4 are the gap in IsPlayerModeFree's list; the zones it accepts all answer 0 here.
uint16_t SpecialSceneOfType(int32_t Zone) {
  switch (Zone) {
    case 2:
      return 10081;
    case 3:
      return 10083;
    case 4:
      return 10138;
    default:
      return 0;
  }
}

bool ListedSceneStateUsable(bool IgnoreFight, bool IgnoreForm) {
  // Asked first because neither Ignore flag can override a running mini-game.
  if (base::Service<seams::MiniGames>().MiniGameRunning()) return false;
  seams::PlayerValues& values = base::Service<seams::PlayerValues>();
  if (!IgnoreForm && !values.InRobotForm() && !values.IsSwimming()) return false;
  return IgnoreFight || values.FightState() == 0;
}

void SubstituteAction(uint8_t& /*Action*/, uint8_t& /*Frame*/) {}

// The look is checked against the table's length before indexing: body kind 3 has looks 0..3 and
// body kind 4 has looks 0..6. Body 4 with look 3 gives 13; body 3 with look 4 gives 0.
uint8_t RoleKindOf(uint8_t BodyKind, uint8_t Look) {
  if (BodyKind == 3 && Look < std::size(kRoleKinds3)) return kRoleKinds3[Look];
  if (BodyKind == 4 && Look < std::size(kRoleKinds4)) return kRoleKinds4[Look];
  return 0;
}

uint8_t BodyOfRoleKind(uint8_t RoleKind, uint8_t& BodyKind, uint8_t& Look) {
  if (RoleKind < 1 || RoleKind > std::size(kBodyOfRoleKind)) return 255;
  BodyKind = kBodyOfRoleKind[RoleKind - 1].BodyKind;
  Look = kBodyOfRoleKind[RoleKind - 1].Look;
  return 0;
}

// Body kind 4 with look 2 has role kind 4 and so gets skill 65504. Kind 0 must not reach the
// addition, or it would answer 65500, which IsDefaultAttackSkill rejects.
uint16_t DefaultAttackSkillId(uint8_t BodyKind, uint8_t Look) {
  const uint8_t kind = RoleKindOf(BodyKind, Look);
  return kind == 0 ? 0 : static_cast<uint16_t>(kDefaultAttackBase + kind);
}

bool IsDefaultAttackSkill(int32_t SkillId) { return SkillId >= 65501 && SkillId <= 65513; }

uint8_t SexOfBody(int32_t BodyKind, int32_t) {
  if (BodyKind > 10) return 0;
  return (BodyKind >= 1 && BodyKind % 2 == 1) ? 1 : 2;
}

bool SkillNeedMet(const TFSkill& Skills, uint16_t Value, uint16_t SkillId, uint16_t MaxValue) {
  const uint16_t i = Skills.IndexOf(SkillId);
  if (i == 0) return false;
  const uint8_t percent = Skills.Rows().U8(i, SkillOffset::CostPercent);
  // A percentage takes precedence over the fixed cost, which is then not read. The division drops
  // the fraction: 15 percent of a maximum of 90 is 13, so a Value of 13 is enough. Widening to
  // int32_t leaves room for 255 x 65535.
  if (percent > 0) return int32_t{percent} * MaxValue / 100 <= Value;
  return Skills.Rows().U16(i, SkillOffset::FixedCost) <= Value;
}

bool SkillRequirementMet(const TFSkill& Skills, uint16_t Value, uint16_t SkillId) {
  const uint16_t i = Skills.IndexOf(SkillId);
  if (i == 0) return false;
  const uint16_t requirement = Skills.Rows().U16(i, SkillOffset::Word122);
  // A requirement of 0 is met by every Value, including 0.
  return requirement == 1 ? Value > 0 : requirement <= Value;
}

bool IsFlaggedSkill(const TFSkill& Skills, uint16_t SkillId) {
  const uint16_t i = Skills.IndexOf(SkillId);
  // Skill 10001 is excluded even when its record byte is set.
  return i != 0 && Skills.Rows().U8(i, SkillOffset::Byte116) != 0 && SkillId != 10001;
}

bool IsStillCameraSkill(uint16_t SkillId) {
  if ((SkillId >= 10001 && SkillId <= 10012) || (SkillId >= 10018 && SkillId <= 10020) ||
      (SkillId >= 10023 && SkillId <= 10027))
    return true;
  for (const uint16_t id : {10015, 10016, 10050, 12100, 13100, 15996, 60001, 60002, 60021, 60041, 60045, 60046})
    if (SkillId == id) return true;
  return false;
}

bool IsSkillByte29Group(uint32_t Value) { return Value == 1 || Value == 2 || Value == 4 || Value == 5; }

uint8_t PartnerIndexOf(uint16_t NpcId) {
  const auto it = std::find(std::begin(kPartnerIds), std::end(kPartnerIds), NpcId);
  return it == std::end(kPartnerIds) ? 0 : static_cast<uint8_t>(it - std::begin(kPartnerIds) + 1);
}

uint16_t PartnerIdOfIndex(uint32_t Index) {
  return Index >= 1 && Index <= std::size(kPartnerIds) ? kPartnerIds[Index - 1] : 0;
}

bool IsPartner12002Group(uint16_t NpcId) {
  constexpr uint16_t group[] = {12002, 12004, 12007, 12009, 12015, 12017};
  return OneOf(NpcId, group);
}

uint8_t MotionVariantFor(int32_t NpcId, uint8_t Variant, uint8_t Mode) {
  return (NpcId == 12007 || NpcId == 12017) && Mode != 1 && Mode != 2 ? 2 : Variant;
}

bool IsSameSetPiece(uint16_t ItemA, uint16_t ItemB) {
  const TSetGroup* group = SetGroupOf(ItemA);
  // The null test matters: two items outside every group would otherwise compare equal. A listed
  // item counts as the same set as itself.
  return group != nullptr && group == SetGroupOf(ItemB);
}

bool IsSetPieceOf(uint16_t PartnerId, uint16_t ItemId) {
  const TSetGroup* group = SetGroupOf(ItemId);
  return group != nullptr && group->Partner == PartnerId;
}

bool IsNpcListedEquip(const TFNpc& Npcs, int32_t NpcId, uint16_t ItemId) {
  // The lists are padded with 0, so item 0 would otherwise be found in nearly every one.
  if (ItemId == 0) return false;
  const uint16_t i = Npcs.IndexOf(NpcId);
  if (i == 0) return false;
  const int32_t list = Npcs.Rows().I32(i, NpcOffset::Int136);
  if (list == 0) return false;
  const TEquipList& items = base::CheckedAt(kNpcEquipLists, list);
  // Index 0 is the unused slot before position 1, so the search skips it.
  return std::find(items.begin() + 1, items.end(), ItemId) != items.end();
}

std::span<const uint16_t> NpcDefaultEquip(int32_t ClassNo) {
  if (ClassNo < 1 || ClassNo >= static_cast<int32_t>(kNpcEquipLists.size())) return {};
  // Dropping the unused index 0 makes element 0 of the span position 1. All six positions are
  // returned, zeros included, so a caller must skip the empty ones.
  return std::span<const uint16_t>(kNpcEquipLists[static_cast<std::size_t>(ClassNo)]).subspan(1);
}

std::span<const uint16_t> SpecialPartnerEquip(uint32_t NpcId) {
  struct TEntry {
    uint32_t Id;
    std::array<uint16_t, 2> Items;
  };
  // Static storage is required because the returned span views an entry's array after the function
  // has returned. For 12017 the second element is 0, yet the span still has two.
  static constexpr TEntry kEntries[] = {
      {12002, {19010, 20502}}, {12004, {19011, 10500}}, {12017, {19013, 0}},
      {12015, {19040, 20503}}, {12007, {19041, 20506}},
  };
  for (const TEntry& e : kEntries)
    if (e.Id == NpcId) return e.Items;
  return {};
}

uint8_t NpcByte110Of(const TFNpc& Npcs, int32_t NpcId) {
  const uint16_t i = Npcs.IndexOf(NpcId);
  return i == 0 ? 0 : Npcs.Rows().U8(i, NpcOffset::Byte110);
}

uint8_t NpcByte110Class(const TFNpc& Npcs, int32_t NpcId) {
  switch (NpcByte110Of(Npcs, NpcId)) {
    case 221:
      return 1;
    case 211:
      return 2;
    case 201:
      return 3;
    case 226:
      return 4;
    case 216:
      return 5;
    case 206:
      return 6;
    default:
      return 0;
  }
}

int32_t TotalLevel(int32_t Level, int32_t Rebirths) {
  return base::CheckedAdd(Level, base::CheckedMul(int32_t{100}, Rebirths));
}

int32_t MaxLevelFor(int32_t Rebirths) { return Rebirths <= 0 ? 199 : 150; }

uint8_t EquipSlotOfKind(uint8_t ItemKind) {
  if (ItemKind >= 11 && ItemKind <= 16) return static_cast<uint8_t>(ItemKind - 10);
  if (ItemKind == 17) return 7;
  if (ItemKind == 18) return 12;
  return 0;
}

bool IsItem14230(uint16_t ItemId) { return ItemId == 14230; }

bool KindMatchesPhase(int32_t Kind, uint32_t Phase) {
  // The range test on Phase comes before the signed cast, so a huge unsigned value cannot wrap
  // into a match. Phase 3 wants kind 9.
  return Phase >= 1 && Phase <= 6 && Kind == static_cast<int32_t>(Phase) + 6;
}

bool IsOtherFighterKind(uint32_t FighterKind) { return FighterKind != 1 && FighterKind != 2 && FighterKind != 24; }

bool IsFighter257Group(uint32_t NpcId) { return NpcId == 257 || NpcId == 259 || NpcId == 260; }

bool BitFlagPosition(uint32_t Flag, uint32_t& ByteNo, uint8_t& BitNo) {
  if (Flag == 0) return false;
  // Subtracting 1 first keeps flag 8 in byte 1 as bit 8, while flag 9 opens byte 2 as bit 1. The
  // resulting bit number is in the 1..8 range SetBitFlag and TestBitFlag accept; flag 0 leaves
  // both outputs unwritten.
  ByteNo = (Flag - 1) / 8 + 1;
  BitNo = static_cast<uint8_t>(Flag - (ByteNo - 1) * 8);
  return true;
}

bool SetBitFlag(uint8_t BitNo, uint8_t Value, uint8_t& B) {
  if (BitNo < 1 || BitNo > 8) return false;
  const uint8_t mask = static_cast<uint8_t>(1u << (BitNo - 1));
  // Any non-zero Value sets the bit and 0 clears it; the other seven bits keep their state. For
  // bit 3 the mask is 4.
  B = Value >= 1 ? static_cast<uint8_t>(B | mask) : static_cast<uint8_t>(B & ~mask);
  return true;
}

bool TestBitFlag(uint8_t BitNo, uint8_t B) { return BitNo >= 1 && BitNo <= 8 && (B >> (BitNo - 1) & 1) != 0; }

double ScaleByEighths(uint8_t Eighths, double X) { return Eighths / 8.0 * X; }

bool PtInRectInclusive(const TPoint& Point, const TRect& Rect) {
  return Rect.Left <= Point.X && Point.X <= Rect.Right && Rect.Top <= Point.Y && Point.Y <= Rect.Bottom;
}

TPoint QuadCurvePoint(const TPoint& Start, const TPoint& End, const TPoint& Control, int32_t Step, int32_t Steps) {
  TPoint result;
  // These two exits leave 0 < Step < Steps for the formula, so its divisor cannot be 0. A Steps of
  // 0 with a positive Step answers End.
  if (Step <= 0) return Start;
  if (Step >= Steps) return End;
  try {
    // The curve with t = a / b, scaled by b squared, so the sum is exact: a
    // floating-point sum lands just under whole numbers and truncates a pixel short.
    const int64_t a = Step, b = Steps, rest = b - a;
    // Computes one axis as (rest² p0 + a² p2 + 2 p1 a rest) / b². With p0 = 0, p2 = 10, p1 = 10
    // and step 1 of 2 the sum is 30, and 30 / 4 truncates to 7.
    const auto along = [&](int32_t p0, int32_t p2, int32_t p1) {
      using base::CheckedAdd, base::CheckedMul;
      const int64_t sum = CheckedAdd(
          CheckedAdd(CheckedMul(CheckedMul(rest, rest), int64_t{p0}), CheckedMul(CheckedMul(a, a), int64_t{p2})),
          CheckedMul(CheckedMul(CheckedMul(int64_t{2}, int64_t{p1}), a), rest));
      return ToInt32(sum / CheckedMul(b, b));
    };
    result.X = along(Start.X, End.X, Control.X);
    // X is already stored here, so a fault on this axis returns the computed X with the initial Y.
    result.Y = along(Start.Y, End.Y, Control.Y);
  } catch (const RangeFault&) {
  }
  return result;
}

TPoint PerspectivePoint(const TPoint& Ground) {
  TPoint q;
  // The bound keeps row at 0 or above, so the quotient and remainder below are never negative.
  // Otherwise Y keeps its initial value, while X is still computed.
  if (TiltedViewFlag == 1 && Ground.Y > -300) {
    const int32_t row = base::CheckedAdd(Ground.Y, int32_t{299});
    const int64_t k = row / 29, r = row % 29;
    // Adds the part of the current row already covered. For Ground.Y 0, row is 299, k is 10 and r
    // is 9: 90 / 29 rounds to 3, plus 104 is 107, and the 11 rows add 66, giving 173.
    int64_t y = base::Round(static_cast<double>(r * k) / 29) + 104;
    // Row i (1..k+1) adds i, and one more from row 25 on.
    const int64_t n = k + 1;
    y += n * (n + 1) / 2 + std::max<int64_t>(0, n - 24);
    q.Y = ToInt32(y);
  }
  seams::MainForm& shell = base::Service<seams::MainForm>();
  const int32_t w = shell.ScreenWidth(), h = shell.ScreenHeight();
  const int32_t rise = base::CheckedMul(base::CheckedSub(h, Ground.Y), int32_t{19});
  // s is the ground width that fills the screen width at this height. With h 600 it is 450 at
  // Ground.Y 600 and 925 at Ground.Y 0, so the higher point is drawn narrower.
  const double s = static_cast<double>(base::Round(h * 0.75)) + rise / 24.0;
  // Centres the strip before scaling: with w 800 and s 450, ground X 175 lands on 0 and 625 on
  // 800.
  q.X = ToInt32(base::Round((Ground.X - (w - s) / 2) * w / s));
  return q;
}

int32_t BuildingFieldX10(const TFBuilding& Buildings, int32_t BuildingId, int32_t Which, int32_t PlusOne) {
  const uint16_t i = Buildings.IndexOf(BuildingId);
  if (i == 0) return 0;
  const uint16_t offset = Which == 2   ? BuildingOffset::Word19
                          : Which >= 3 ? BuildingOffset::Word21
                                       : BuildingOffset::Word17;
  const int32_t value = Buildings.Rows().U16(i, offset) * 10 + (PlusOne == 1 ? 1 : 0);
  // A word of 6553 gives 65530 and passes; 6554 gives 65540 and answers 0 rather than a clipped
  // number.
  return value > 65535 ? 0 : value;
}

void TakeBefore(std::string_view Text, std::string_view Separator, std::string& Part) {
  const std::size_t p = CharPos(Text, Separator);
  // The new string is built before it is assigned, so Text may be a view of Part itself. For
  // "ab|cd" the position is 3 and the part is "ab".
  Part = p == 0 ? std::string() : std::string(Text.substr(0, p - 1));
}

void DropThroughSeparator(std::string& Text, std::string_view Separator) {
  const std::size_t p = CharPos(Text, Separator);
  // The 1-based position doubles as the number of bytes to erase: "ab|cd" becomes "cd". Call
  // TakeBefore first when the leading part is needed, since it is gone afterwards.
  if (p != 0) Text.erase(0, p);
}

}  // namespace gamedb
