// The item classification predicates and rule codes: small questions about an
// item id answered from its row's fields and from fixed id lists of the game.
#include <algorithm>
#include <initializer_list>

#include "gamedb/characters/robot_table.h"
#include "gamedb/items/item_table.h"

namespace gamedb {
namespace {

namespace ItemOff = ItemOffset;

bool OneOf(uint16_t value, std::initializer_list<uint16_t> values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// One entry of a code table: each id in Ids maps to Code. Build these inside the call to CodeOf,
// as done below; the lists refer to temporary arrays that end with the full expression, so a
// stored copy would dangle.
struct TIdCode {
  std::initializer_list<uint16_t> Ids;
  uint16_t Code;
};

// The code of the first entry listing Id, or Fallback.
uint16_t CodeOf(uint16_t id, std::initializer_list<TIdCode> table, uint16_t fallback) {
  for (const TIdCode& entry : table)
    if (OneOf(id, entry.Ids)) return entry.Code;
  return fallback;
}

}  // namespace

// ---- field tests ----

#define GAMEDB_ITEM_FIELD_TEST(Name, Offset, Test) \
  bool TFItem::Name(uint16_t Id) const {           \
    const uint16_t i = IndexOf(Id);                \
    if (i == 0) return false;                      \
    const auto v = Byte(i, Offset);                \
    return Test;                                   \
  }

// In each expansion v is the single byte at the given offset of the item's row. An id without a
// row answers false before the test runs, so a test need not allow for that case.
GAMEDB_ITEM_FIELD_TEST(IsKindIn1To6, ItemOff::Kind, v >= 1 && v <= 6)
GAMEDB_ITEM_FIELD_TEST(IsEquipment, ItemOff::Kind, v >= 11 && v <= 18)
GAMEDB_ITEM_FIELD_TEST(IsKindIn11To17, ItemOff::Kind, v >= 11 && v <= 17)
GAMEDB_ITEM_FIELD_TEST(IsKind18, ItemOff::Kind, v == 18)
GAMEDB_ITEM_FIELD_TEST(IsKind9, ItemOff::Kind, v == 9)
GAMEDB_ITEM_FIELD_TEST(IsClass11, ItemOff::Class, v == 11)
GAMEDB_ITEM_FIELD_TEST(IsClass24, ItemOff::Class, v == 24 && i <= Count())
GAMEDB_ITEM_FIELD_TEST(IsClass27, ItemOff::Class, v == 27)
GAMEDB_ITEM_FIELD_TEST(IsClass28, ItemOff::Class, v == 28)
GAMEDB_ITEM_FIELD_TEST(IsClass29, ItemOff::Class, v == 29)
GAMEDB_ITEM_FIELD_TEST(IsClass30, ItemOff::Class, v == 30)
GAMEDB_ITEM_FIELD_TEST(IsClass39, ItemOff::Class, v == 39)
GAMEDB_ITEM_FIELD_TEST(IsClass52Or54, ItemOff::Class, v == 52 || v == 54)
GAMEDB_ITEM_FIELD_TEST(IsClass53, ItemOff::Class, v == 53)
GAMEDB_ITEM_FIELD_TEST(IsType100, ItemOff::Type, v == 100)
GAMEDB_ITEM_FIELD_TEST(IsType101, ItemOff::Type, v == 101)
GAMEDB_ITEM_FIELD_TEST(IsType103, ItemOff::Type, v == 103)
GAMEDB_ITEM_FIELD_TEST(IsType104, ItemOff::Type, v == 104)
GAMEDB_ITEM_FIELD_TEST(IsType105, ItemOff::Type, v == 105)
GAMEDB_ITEM_FIELD_TEST(IsType117, ItemOff::Type, v == 117)
GAMEDB_ITEM_FIELD_TEST(IsType121, ItemOff::Type, v == 121)
GAMEDB_ITEM_FIELD_TEST(IsType142, ItemOff::Type, v == 142)
GAMEDB_ITEM_FIELD_TEST(IsType152, ItemOff::Type, v == 152)
GAMEDB_ITEM_FIELD_TEST(IsType153, ItemOff::Type, v == 153)

#undef GAMEDB_ITEM_FIELD_TEST

bool TFItem::IsClass29Or30(uint16_t Id) const { return IsClass29(Id) || IsClass30(Id); }

// Takes a row index, not an item id, and does not check for row 0; callers do that first. Whatever
// is not exactly 1 by 1 counts, so 1 by 2 is multi-cell.
bool TFItem::MultiCellAt(uint16_t Index) const {
  return Byte(Index, ItemOff::Width) != 1 || Byte(Index, ItemOff::Height) != 1;
}

bool TFItem::IsMultiCell(uint16_t Id) const {
  const uint16_t i = IndexOf(Id);
  return i != 0 && MultiCellAt(i);
}

// ---- id tests against the row ----

#define GAMEDB_ITEM_ID_TEST(Number) \
  bool TFItem::IsId##Number(uint16_t Id) const { return IdIs(Id, Number); }

// Each line defines one member function that passes its number to IdIs. The class must declare the
// member too, or the expansion does not compile.
GAMEDB_ITEM_ID_TEST(39050)
GAMEDB_ITEM_ID_TEST(39051)
GAMEDB_ITEM_ID_TEST(39054)
GAMEDB_ITEM_ID_TEST(39020)
GAMEDB_ITEM_ID_TEST(39056)
GAMEDB_ITEM_ID_TEST(39060)
GAMEDB_ITEM_ID_TEST(39110)
GAMEDB_ITEM_ID_TEST(39046)
GAMEDB_ITEM_ID_TEST(39113)
GAMEDB_ITEM_ID_TEST(34031)
GAMEDB_ITEM_ID_TEST(34018)
GAMEDB_ITEM_ID_TEST(25221)
GAMEDB_ITEM_ID_TEST(34207)
GAMEDB_ITEM_ID_TEST(34208)
GAMEDB_ITEM_ID_TEST(39071)
GAMEDB_ITEM_ID_TEST(39094)
GAMEDB_ITEM_ID_TEST(39115)
GAMEDB_ITEM_ID_TEST(34164)
GAMEDB_ITEM_ID_TEST(34152)
GAMEDB_ITEM_ID_TEST(34017)
GAMEDB_ITEM_ID_TEST(34155)
GAMEDB_ITEM_ID_TEST(34022)
GAMEDB_ITEM_ID_TEST(34163)
GAMEDB_ITEM_ID_TEST(34168)
GAMEDB_ITEM_ID_TEST(39114)
GAMEDB_ITEM_ID_TEST(34169)
GAMEDB_ITEM_ID_TEST(39105)
GAMEDB_ITEM_ID_TEST(39100)
GAMEDB_ITEM_ID_TEST(34006)

#undef GAMEDB_ITEM_ID_TEST

bool TFItem::IsId39074Or39097(uint16_t Id) const { return IndexOf(Id) != 0 && OneOf(Id, {39074, 39097}); }
// A listed id still answers false while the loaded table has no row for it; the group tests below
// follow the same rule.
bool TFItem::IsId39052Or39083(uint16_t Id) const { return IndexOf(Id) != 0 && OneOf(Id, {39052, 39083}); }
bool TFItem::IsId34026Or34029(uint16_t Id) const { return IndexOf(Id) != 0 && OneOf(Id, {34026, 34029}); }
bool TFItem::IsId20044Or20045(uint16_t Id) const { return IndexOf(Id) != 0 && OneOf(Id, {20044, 20045}); }

bool TFItem::IsId39031Group(uint16_t Id) const {
  return IndexOf(Id) != 0 && OneOf(Id, {39031, 39224, 39237, 39238, 39239});
}

bool TFItem::IsId39218Group(uint16_t Id) const {
  return IndexOf(Id) != 0 && OneOf(Id, {39218, 39227, 39232, 39233, 39234, 39235, 39236});
}

bool TFItem::IsId30045Group(uint16_t Id) const {
  // Both ranges include their ends: 30052 and 30064 belong, 30053 does not. MapTo48000Item has an
  // entry for each id accepted here, so the two are best changed together.
  return IndexOf(Id) != 0 && ((Id >= 30045 && Id <= 30052) || (Id >= 30064 && Id <= 30067) || Id == 34075);
}

bool TFItem::IsId34206Group(uint16_t Id) const { return IndexOf(Id) != 0 && OneOf(Id, {34206, 34220, 34237, 34253}); }

bool TFItem::IsInSlotTable(uint16_t Id) {
  // Searches the fixed armour sets alone, so an id can be found here without having a row in the
  // item table.
  return std::any_of(kMechArmourSets.begin(), kMechArmourSets.end(),
                     [&](const auto& set) { return std::find(set.begin(), set.end(), Id) != set.end(); });
}

// ---- id to code ----

uint8_t TFItem::SpecialIdCode(uint16_t Id) {
  // No row is consulted, so the code is given even for an id the loaded table lacks.
  return static_cast<uint8_t>(CodeOf(Id, {{{39070}, 1}, {{34076}, 2}, {{34132, 34230, 34266}, 3}}, 0));
}

uint8_t TFItem::IsId39053Group(uint16_t Id) const {
  if (IndexOf(Id) == 0) return 0;
  // Despite the name, the result is a code and not a yes or no. The codes are distinct bits, 1, 2,
  // 4 and 8, so callers should compare with the exact value they mean.
  return static_cast<uint8_t>(CodeOf(Id, {{{39053}, 1}, {{39007}, 2}, {{39045}, 4}, {{37202}, 8}}, 0));
}

uint16_t TFItem::IdIfIn39107Group(uint16_t Id) const {
  // Returns the id itself rather than a code, with 0 for an id outside the group or without a row.
  return IndexOf(Id) != 0 && OneOf(Id, {39107, 39108, 39127}) ? Id : 0;
}

// The reverse direction: here the code is the value searched for and the item id is the result.
// Code 2 gives 39108, and code 4 gives 0.
uint16_t TFItem::ItemOf39107Code(uint8_t Code) { return CodeOf(Code, {{{1}, 39107}, {{2}, 39108}, {{3}, 39127}}, 0); }

uint8_t TFItem::CodeOfId39066Group(uint16_t Id) const {
  if (IndexOf(Id) == 0) return 0;
  return static_cast<uint8_t>(CodeOf(Id, {{{39066}, 1}, {{39096}, 2}, {{39117}, 3}, {{39118}, 4}, {{39119}, 5}}, 0));
}

uint8_t TFItem::CodeOfId34089Group(uint16_t Id) const {
  if (IndexOf(Id) == 0) return 0;
  return static_cast<uint8_t>(CodeOf(Id, {{{34089, 34122}, 1}, {{34137, 34139}, 101}}, 0));
}

uint8_t TFItem::CodeOfId34245Group(uint16_t Id) const {
  if (IndexOf(Id) == 0) return 0;
  return static_cast<uint8_t>(CodeOf(Id, {{{34245, 34261}, 1}, {{34273}, 2}}, 0));
}

uint8_t TFItem::CodeOfId30275Group(uint16_t Id) const {
  if (IndexOf(Id) == 0) return 0;
  return static_cast<uint8_t>(CodeOf(Id, {{{30276}, 1}, {{30275}, 2}, {{34254}, 3}}, 0));
}

uint8_t TFItem::FuelIndexOf(uint16_t Id) const {
  if (IndexOf(Id) == 0) return 0;
  return static_cast<uint8_t>(CodeOf(Id, {{{48013}, 1}, {{48017}, 2}, {{48018}, 3}}, 0));
}

uint16_t TFItem::MapTo48000Item(uint16_t Id) const {
  if (IndexOf(Id) == 0) return 0;
  // The pairs follow no arithmetic rule (30045 gives 48003 but 30046 gives 48001), and two ids may
  // share a target, as 30050 and 30066 do, so the mapping cannot be reversed to a single id.
  return CodeOf(Id,
                {{{30046}, 48001},
                 {{30047}, 48002},
                 {{30045}, 48003},
                 {{30048}, 48004},
                 {{30049}, 48006},
                 {{30050, 30066}, 48007},
                 {{30051, 30065}, 48009},
                 {{30052, 34075}, 48010},
                 {{30067}, 48012},
                 {{30064}, 48013}},
                0);
}

uint16_t TFItem::ValueOfId34206Group(uint16_t Id) {
  // Needs no row. 34232 has a value here although IsId34206Group does not list it, so that test
  // cannot stand in for a check of this result against 0.
  return CodeOf(Id, {{{34206, 34220}, 10000}, {{34232}, 20000}, {{34237, 34253}, 13000}}, 0);
}

// Classes 31 to 37 become 1 to 7; 0 is left for every other class.
uint8_t TFItem::CategoryOfClass(uint8_t Class) { return Class >= 31 && Class <= 37 ? Class - 30 : 0; }

// ---- level by type ----

uint8_t TFItem::LevelIfType(uint16_t Id, uint8_t Type) const {
  const uint16_t i = IndexOf(Id);
  // A result of 0 can mean a missing row, another type or a stored level of 0; callers cannot tell
  // these apart.
  return i != 0 && Byte(i, ItemOff::Type) == Type ? Byte(i, ItemOff::Level) : 0;
}

uint8_t TFItem::LevelIfType107(uint16_t Id) const { return LevelIfType(Id, 107); }

uint8_t TFItem::LevelIfType108(uint16_t Id) const {
  if (IndexOf(Id) == 0) return 0;
  // The listed ids take precedence over the row, whatever its type: 39009 gives 1 even if its type
  // is not 108. The level stored in the row serves as the fallback for the ids not listed.
  return static_cast<uint8_t>(
      CodeOf(Id, {{{39009}, 1}, {{39012, 39160, 39174, 39270}, 2}, {{39132}, 3}}, LevelIfType(Id, 108)));
}

uint8_t TFItem::LevelIfType109(uint16_t Id) const {
  if (IndexOf(Id) == 0) return 0;
  // The entry for 39019 is not redundant: without it the id would fall through to LevelIfType and
  // could return the level of its row instead of 0.
  return static_cast<uint8_t>(CodeOf(Id,
                                     {{{39019}, 0},
                                      {{39146, 39147, 39165, 39169, 39170, 39189, 39220, 39275, 39280, 39281}, 2},
                                      {{39149, 39150, 39183, 39260, 39261}, 3},
                                      {{39162, 39272}, 4},
                                      {{39018, 39139, 39155, 39184, 39265}, 5}},
                                     LevelIfType(Id, 109)));
}

uint8_t TFItem::LevelIfType110(uint16_t Id) const {
  if (IndexOf(Id) == 0) return 0;
  return static_cast<uint8_t>(CodeOf(Id, {{{39059}, 1}, {{39086}, 3}}, LevelIfType(Id, 110)));
}

uint8_t TFItem::LevelIfType111(uint16_t Id) const {
  if (IndexOf(Id) == 0) return 0;
  return static_cast<uint8_t>(CodeOf(Id, {{{39058}, 1}}, LevelIfType(Id, 111)));
}

uint8_t TFItem::LevelIfType112(uint16_t Id) const {
  if (IndexOf(Id) == 0) return 0;
  return static_cast<uint8_t>(CodeOf(Id, {{{39177}, 1}}, LevelIfType(Id, 112)));
}

uint8_t TFItem::LevelIfType141(uint16_t Id) const { return LevelIfType(Id, 141); }

uint8_t TFItem::LevelIfId39073(uint16_t Id) const {
  const uint16_t i = IndexOf(Id);
  return i != 0 && Id == 39073 ? Byte(i, ItemOff::Level) : 0;
}

// ---- field values ----

uint16_t TFItem::KindWordOf(uint16_t Id) const {
  const uint16_t i = IndexOf(Id);
  if (i == 0) return 0;
  const uint8_t kind = Byte(i, ItemOff::Kind);
  // The range reaches kind 7, one further than IsKindIn1To6, so the two tests are not
  // interchangeable.
  return kind >= 1 && kind <= 7 ? Word(i, ItemOff::KindWord) : 0;
}

uint8_t TFItem::Type138Code(uint16_t Id) const {
  const uint16_t i = IndexOf(Id);
  return i != 0 && IsKindIn1To6(Id) && Byte(i, ItemOff::Type) == 138 ? 4 : 0;
}

uint16_t TFItem::Word425IfClass17(uint16_t Id) const {
  const uint16_t i = IndexOf(Id);
  return i != 0 && Byte(i, ItemOff::Class) == 17 ? Word(i, ItemOff::Word425) : 0;
}

uint16_t TFItem::Word425Of(uint16_t Id) const {
  const uint16_t i = IndexOf(Id);
  return i == 0 ? 0 : Word(i, ItemOff::Word425);
}

uint16_t TFItem::Word429Of(uint16_t Id) const {
  const uint16_t i = IndexOf(Id);
  return i == 0 ? 0 : Word(i, ItemOff::Word429);
}

uint8_t TFItem::EquipByte418Of(uint16_t Id) const {
  const uint16_t i = IndexOf(Id);
  // 255 marks an id that is unknown or not equipment, which keeps 0 apart as a possible style.
  // Callers must test for 255 before using the result as an index.
  if (i == 0) return 255;
  const uint8_t kind = Byte(i, ItemOff::Kind);
  return kind >= 11 && kind <= 18 ? Byte(i, ItemOff::EquipStyle) : 255;
}

uint8_t TFItem::BottleKindOf(uint16_t Id) const {
  const uint16_t i = IndexOf(Id);
  // Type 154 alone is not enough: the first effect must be kind 25 (Hp), giving 1, or kind 26
  // (Sp), giving 2. The second effect is not looked at.
  if (i == 0 || Byte(i, ItemOff::Type) != 154) return 0;
  const uint16_t effect = Word(i, ItemOff::EffectKind1);
  return effect == 25 ? 1 : effect == 26 ? 2 : 0;
}

int32_t TFItem::BottleValueOf(uint16_t Id) const {
  // A nonzero kind proves that the row exists and that effect 1 is the Hp or Sp one, so the row
  // can be used below without another check.
  if (BottleKindOf(Id) == 0) return 0;
  TItemEffect effect;
  EffectOf(IndexOf(Id), 1, effect);
  return effect.Value;
}

bool TFItem::HasDuration(uint16_t Id) const { return Word(IndexOf(Id), ItemOff::Duration) != 0; }

bool TFItem::IsFlag512Equipment(uint16_t Id) const {
  const uint16_t i = IndexOf(Id);
  // All conditions must hold: Value20 strictly above 1000, so 1000 itself fails, flag bit 0x0200
  // (512) set, and a kind from 1 to 6.
  return i != 0 && Word(i, ItemOff::Value20) > 1000 && (Word(i, ItemOff::Flags) & 0x0200) != 0 && IsKindIn1To6(Id);
}

// ---- rules ----

bool TFItem::CanBePlaced(uint16_t Id) const {
  const uint16_t i = IndexOf(Id);
  if (i == 0) return false;
  const uint8_t type = Byte(i, ItemOff::Type);
  // A list of refusals: a known item that matches none of them can be placed, so a new item is
  // accepted until a rule names it. Kinds 1 to 6 are refused by the first test, which leaves
  // KindWordOf to matter for kind 7.
  const bool refused = IsKindIn1To6(Id) || IsClass39(Id) || IsMultiCell(Id) || IsKind9(Id) || IsId39074Or39097(Id) ||
                       IsId34106(Id) || KindWordOf(Id) != 0 || BottleKindOf(Id) != 0 || type == 130 || type == 135 ||
                       type == 151 || IsId34152(Id) || IsId34155(Id) || IsId34022(Id) || IsId34017(Id) || Id == 34160 ||
                       IsId34163(Id) || IsId34164(Id) || IsId34168(Id) || IsKind18(Id) || IsKindIn11To17(Id) ||
                       IsId34207(Id) || OneOf(Id, {34209, 34215, 34232, 34253});
  return !refused;
}

uint8_t TFItem::MakeCode(uint16_t Id) const {
  const uint16_t i = IndexOf(Id);
  if (i == 0) return 255;
  const uint8_t cls = Byte(i, ItemOff::Class);
  // Classes other than 28, 29 and 30 stop here with 1, whatever their size or making fields.
  if (cls != 28 && cls != 29 && cls != 30) return 1;
  if (cls == 30) {
    const uint8_t type = Byte(i, ItemOff::Type);
    if (type == 153 || type == 152) return 255;
  } else if (cls == 29) {
    // A class 29 item leaves with 2 if it fills one cell and both making words are 0. A larger
    // item, or one with either word set, goes on to the making bytes.
    if (!MultiCellAt(i) && Word(i, ItemOff::MakingWord1) == 0 && Word(i, ItemOff::MakingWord2) == 0) return 2;
  } else if (!MultiCellAt(i)) {
    // Class 28 is the one class left in this branch; its single-cell items end here.
    return 3;
  }
  // All three bytes must be set: 1, 2, 3 gives 0, while 1, 2, 0 gives 255.
  const bool made =
      Byte(i, ItemOff::MakingByte1) != 0 && Byte(i, ItemOff::MakingByte2) != 0 && Byte(i, ItemOff::MakingByte3) != 0;
  return made ? 0 : 255;
}

uint8_t TFItem::EquipSaleCode(uint16_t Id) const {
  const uint16_t i = IndexOf(Id);
  if (i == 0) return 255;
  // The flag is tested before the kind, so a flagged item gives 1 even when it is outside kinds 1
  // to 6.
  if (Word(i, ItemOff::Flags) & 0x0010) return 1;
  return IsKindIn1To6(Id) ? 0 : 255;
}

uint8_t TFItem::NpcSaleCode(uint16_t Id) const {
  const uint16_t i = IndexOf(Id);
  if (i == 0) return 255;
  if (Word(i, ItemOff::Flags) & 0x0010) return 1;
  const bool multi = MultiCellAt(i);
  // Kinds 1 to 6 are refused here but accepted by EquipSaleCode, so for an unflagged item of those
  // kinds this gives 255 and that one 0. Classes 28 to 30 are refused for size alone; their
  // single-cell items pass.
  if (IsKindIn1To6(Id) || (IsClass29Or30(Id) && multi) || IsClass39(Id) || (IsClass28(Id) && multi)) return 255;
  return 0;
}

uint8_t TFItem::StallCode(uint16_t Id) const {
  const uint16_t i = IndexOf(Id);
  if (i == 0) return 255;
  if (Word(i, ItemOff::Flags) & 0x0002) return 1;
  const bool multi = MultiCellAt(i);
  // Unlike NpcSaleCode, this does not refuse kinds 1 to 6, but it does refuse class 53. The flag
  // bit differs as well: 0x0002 here, 0x0010 there.
  if ((IsClass29Or30(Id) && multi) || IsClass39(Id) || IsClass53(Id) || (IsClass28(Id) && multi)) return 255;
  return 0;
}

uint8_t TFItem::VendingCode(uint16_t Id) const {
  const uint16_t i = IndexOf(Id);
  if (i == 0 || Byte(i, ItemOff::Byte112) != 0) return 255;
  const uint16_t flags = Word(i, ItemOff::Flags);
  // Bits 0x0001 and 0x0080 count only together with 0x0004: flags 0x0001 and 0x0004 each give 0,
  // but 0x0005 gives 255.
  if (!(flags & 0x0004)) return 0;
  return flags & (0x0001 | 0x0080) ? 255 : 0;
}

uint8_t TFItem::CompoundCode(uint16_t Id) const {
  const uint16_t i = IndexOf(Id);
  if (i == 0 || Byte(i, ItemOff::Byte112) != 0) return 255;
  // The first check that applies decides the code, so the order sets the priority: a flagged
  // multi-cell item gives 1, not 2. Reordering the checks would change the reason reported.
  if (Word(i, ItemOff::Flags) & 0x0004) return 1;
  if (MultiCellAt(i)) return 2;
  if (IsClass39(Id)) return 3;
  // Type 142 is exempt from needing a main material and can still reach 0.
  if (Word(i, ItemOff::MainMaterial) == 0 && Byte(i, ItemOff::Type) != 142) return 4;
  return 0;
}

uint8_t TFItem::ReverseGradeOf(uint16_t Id) const {
  const uint16_t i = IndexOf(Id);
  if (i == 0 || Byte(i, ItemOff::GradeMode) != 4) return 0;
  const uint8_t making = Byte(i, ItemOff::MakingByte3);
  // The scale is turned round: 1 becomes 4 and 4 becomes 1, while 0 or anything above 4 gives 0.
  const uint8_t grade = making >= 1 && making <= 4 ? 5 - making : 0;
  // Fixed ids override the grade computed above, here and in the table below, but they still need
  // GradeMode 4 to get this far.
  if (IsId39218Group(Id)) return 1;
  return static_cast<uint8_t>(CodeOf(Id,
                                     {{{39003, 39055}, 3},
                                      {{39030, 39069, 39098, 39107, 39108, 39127}, 1},
                                      {{39053, 39087, 39088}, 4},
                                      {{39093, 39226, 39257, 39258, 39259}, 2}},
                                     grade));
}

bool TFItem::IsColorChangeItem(uint16_t Id, TColorChangeWindow& Window) const {
  const uint16_t i = IndexOf(Id);
  if (i == 0) return false;
  bool accepted = false;
  const uint8_t type = Byte(i, ItemOff::Type);
  if (type == 56 || type == 57 || type == 102) {
    Window.SetColorChange(type == 56 ? 1 : type == 57 ? 2 : 3, false);
    accepted = true;
  }
  // The id is checked after the type, so if both match, the window receives this call last. The
  // second argument is true for a match by id and false for one by type. When neither matches, the
  // window is left untouched.
  const uint8_t mode = static_cast<uint8_t>(CodeOf(Id, {{{34257}, 3}, {{34258}, 1}, {{34259}, 2}}, 0));
  if (mode != 0) {
    Window.SetColorChange(mode, true);
    accepted = true;
  }
  return accepted;
}

bool TFItem::RobotFits(uint16_t RobotKey, uint16_t ItemId, const TFRobot& Robots) const {
  const uint16_t i = IndexOf(ItemId);
  if (ItemId == 0 || i == 0 || Byte(i, ItemOff::Class) != 55) return false;
  // The item's link leads to the robot whose word is compared with the key. A 0 on either side
  // acts as a wildcard: a wanted 12 accepts keys 12 and 0 but refuses 15.
  const uint16_t wanted = Robots.Word37Of(Word(i, ItemOff::Link));
  return wanted == 0 || RobotKey == 0 || wanted == RobotKey;
}

}  // namespace gamedb
