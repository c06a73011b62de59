#pragma once
// The item table: one row per kind of item, loaded from Data\Item.Dat, with
// the id index, the item-to-skill pairs, the link map, the basic accessors and
// the classification predicates and rule codes built on the record fields.
// Other subsystems also read records directly (ItemOffset, table_format.h).
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "gamedb/table_files/table_file.h"

namespace media {
class TQo_CachePicDB;
}
namespace platform {
class FileSystem;
}

namespace gamedb {

class TFRobot;

// One effect of an item: kind, byte and value (the stored value minus 100).
struct TItemEffect {
  uint16_t Kind = 0;
  uint8_t Byte = 0;
  int32_t Value = 0;
};

struct TItemSkillPair {
  uint16_t SkillId = 0;
  uint16_t ItemId = 0;
};

// The mech-armour sets: 5 sets of 6 item ids (read by the mech-style window).
inline constexpr std::array<std::array<uint16_t, 6>, 5> kMechArmourSets{{
    {19003, 19001, 19004, 19002, 19005, 19006},
    {19018, 19016, 19019, 19017, 19020, 19021},
    {19024, 19022, 19025, 19023, 19026, 19027},
    {19030, 19028, 19031, 19029, 19032, 19033},
    {19036, 19034, 19037, 19035, 19038, 19039},
}};

// The colour-change window's part in IsColorChangeItem (its mode and
// special-item flag). The default does nothing.
class TColorChangeWindow {
 public:
  virtual ~TColorChangeWindow() = default;
  virtual void SetColorChange(uint8_t Mode, bool SpecialItem) = 0;
};

class TFItem {
 public:
  static constexpr uint16_t kMaxSkillPairs = 100;

  TFItem();

  // Loads Data\Item.Dat; every failure is shown through the message box.
  void LoadFromFile(const platform::FileSystem& Files);
  // The size of the file as measured by the last load (0 when it could not
  // be measured); none when the file did not exist. The login proves it.
  std::optional<uint32_t> FileSize() const { return fileSize_; }
  // Counts the loads: what a caller derived from the rows holds while it
  // stays the same.
  uint32_t Loads() const { return loads_; }

  uint16_t IndexOf(uint16_t Id) const { return index_.Find(Id); }
  // The header for an id without a row.
  void GetRecord(uint16_t Id, std::span<uint8_t> Destination) const;
  // The record read in place (row 0, the header, for an id without a row); valid until the
  // table is loaded again.
  std::span<const uint8_t> RecordOf(uint16_t Id) const { return rows_.Record(IndexOf(Id)); }
  uint16_t Count() const { return rows_.Count(); }
  // Records 0..5000 by index, for callers that walk the rows or read fields.
  const TTableFile& Rows() const { return rows_; }

  std::string NameOf(uint16_t Id) const;
  // The index in Pictures of the picture named by the item's picture number
  // (ItemPicNo, body kind 0); the picture "1000" without a row or when the
  // database has no such picture.
  int32_t IconOf(uint16_t Id, media::TQo_CachePicDB& Pictures) const;
  uint8_t ClassOf(uint16_t Id) const;
  uint8_t KindOf(uint16_t Id) const;
  uint8_t TypeOf(uint16_t Id) const;
  uint16_t FlagsOf(uint16_t Id) const;
  uint16_t SkillOf(uint16_t Id) const;
  uint8_t Byte113Of(uint16_t Id) const;
  // Slot 1 or 2 of the record at RecordIndex (not an id); any other slot or
  // an index outside the records leaves Result untouched. Also known as
  // AttributeOf.
  void EffectOf(uint16_t RecordIndex, uint8_t Slot, TItemEffect& Result) const;
  uint16_t ItemOfSkill(uint16_t SkillId) const;
  uint16_t FirstItemOfLink(uint16_t Link) const { return linkMap_.Find(Link); }
  uint16_t SkillPairCount() const { return pairCount_; }
  // Entries 0..100; entry 0 stays empty.
  TItemSkillPair SkillPair(uint16_t Entry) const { return pairs_.at(Entry); }
  // Also known as ToBitString.
  static std::string ByteToBits(uint8_t Value, bool LowBitFirst);

  // ---- field tests (false without a row) ----
  bool IsKindIn1To6(uint16_t Id) const;
  bool IsEquipment(uint16_t Id) const;
  bool IsKindIn11To17(uint16_t Id) const;
  bool IsKind18(uint16_t Id) const;
  bool IsKind9(uint16_t Id) const;
  bool IsClass11(uint16_t Id) const;
  bool IsClass24(uint16_t Id) const;
  bool IsClass27(uint16_t Id) const;
  bool IsClass28(uint16_t Id) const;
  bool IsClass29(uint16_t Id) const;
  bool IsClass30(uint16_t Id) const;
  bool IsClass29Or30(uint16_t Id) const;
  bool IsClass39(uint16_t Id) const;
  bool IsClass52Or54(uint16_t Id) const;
  bool IsClass53(uint16_t Id) const;
  bool IsType100(uint16_t Id) const;
  bool IsType101(uint16_t Id) const;
  bool IsType103(uint16_t Id) const;
  bool IsType104(uint16_t Id) const;
  // Also known as IsRemoteController.
  bool IsType105(uint16_t Id) const;
  bool IsType117(uint16_t Id) const;
  bool IsType121(uint16_t Id) const;
  bool IsType142(uint16_t Id) const;
  bool IsType152(uint16_t Id) const;
  bool IsType153(uint16_t Id) const;
  // Also known as IsPartFlagSet.
  bool IsMultiCell(uint16_t Id) const;

  // ---- id tests against the row (false without a row) ----
  bool IsId39050(uint16_t Id) const;
  bool IsId39051(uint16_t Id) const;
  bool IsId39054(uint16_t Id) const;
  bool IsId39020(uint16_t Id) const;
  bool IsId39056(uint16_t Id) const;
  bool IsId39060(uint16_t Id) const;
  bool IsId39110(uint16_t Id) const;
  bool IsId39046(uint16_t Id) const;
  bool IsId39113(uint16_t Id) const;
  bool IsId34031(uint16_t Id) const;
  bool IsId34018(uint16_t Id) const;
  bool IsId25221(uint16_t Id) const;
  bool IsId34207(uint16_t Id) const;
  bool IsId34208(uint16_t Id) const;
  bool IsId39071(uint16_t Id) const;
  bool IsId39094(uint16_t Id) const;
  bool IsId39115(uint16_t Id) const;
  bool IsId34164(uint16_t Id) const;
  bool IsId34152(uint16_t Id) const;
  bool IsId34017(uint16_t Id) const;
  bool IsId34155(uint16_t Id) const;
  bool IsId34022(uint16_t Id) const;
  bool IsId34163(uint16_t Id) const;
  bool IsId34168(uint16_t Id) const;
  bool IsId39114(uint16_t Id) const;
  bool IsId34169(uint16_t Id) const;
  bool IsId39105(uint16_t Id) const;
  bool IsId39100(uint16_t Id) const;
  bool IsId34006(uint16_t Id) const;
  bool IsId39074Or39097(uint16_t Id) const;
  // Also known as IsGridFreeFurniture.
  bool IsId39052Or39083(uint16_t Id) const;
  bool IsId34026Or34029(uint16_t Id) const;
  bool IsId20044Or20045(uint16_t Id) const;
  bool IsId39031Group(uint16_t Id) const;
  bool IsId39218Group(uint16_t Id) const;
  bool IsId30045Group(uint16_t Id) const;
  bool IsId34206Group(uint16_t Id) const;

  // ---- plain id tests (no table access) ----
  static bool IsId39057(uint16_t Id) { return Id == 39057; }
  static bool IsId39069(uint16_t Id) { return Id == 39069; }
  static bool IsId39001(uint16_t Id) { return Id == 39001; }
  static bool IsId39019(uint16_t Id) { return Id == 39019; }
  static bool IsId39099(uint16_t Id) { return Id == 39099; }
  static bool IsId34165(uint16_t Id) { return Id == 34165; }
  static bool IsId34166(uint16_t Id) { return Id == 34166; }
  static bool IsId39116(uint16_t Id) { return Id == 39116; }
  static bool IsId34106(uint16_t Id) { return Id == 34106; }
  static bool IsId48014(uint16_t Id) { return Id == 48014; }
  static bool IsId48008(uint16_t Id) { return Id == 48008; }
  static bool IsId39092(uint16_t Id) { return Id == 39092; }
  static bool IsId34117(uint16_t Id) { return Id == 34117; }
  static bool IsId39072(uint16_t Id) { return Id == 39072; }
  static bool IsId39229(uint16_t Id) { return Id == 39229; }
  static bool IsId19043Or19009(uint16_t Id) { return Id == 19043 || Id == 19009; }
  static bool IsInSlotTable(uint16_t Id);

  // ---- id to code (0 for ids not listed; guarded ones 0 without a row) ----
  static uint8_t SpecialIdCode(uint16_t Id);
  uint8_t IsId39053Group(uint16_t Id) const;
  uint16_t IdIfIn39107Group(uint16_t Id) const;
  // Also known as RentItemOfKind.
  static uint16_t ItemOf39107Code(uint8_t Code);
  uint8_t CodeOfId39066Group(uint16_t Id) const;
  uint8_t CodeOfId34089Group(uint16_t Id) const;
  uint8_t CodeOfId34245Group(uint16_t Id) const;
  uint8_t CodeOfId30275Group(uint16_t Id) const;
  uint8_t FuelIndexOf(uint16_t Id) const;
  static uint16_t Item58001For34004(uint16_t Id) { return Id == 34004 ? 58001 : 0; }
  uint16_t MapTo48000Item(uint16_t Id) const;
  // Also known as CapacityOf.
  static uint16_t ValueOfId34206Group(uint16_t Id);
  static uint8_t CategoryOfClass(uint8_t Class);

  // ---- level by type (0 without a row) ----
  uint8_t LevelIfType107(uint16_t Id) const;
  uint8_t LevelIfType108(uint16_t Id) const;
  uint8_t LevelIfType109(uint16_t Id) const;
  uint8_t LevelIfType110(uint16_t Id) const;
  uint8_t LevelIfType111(uint16_t Id) const;
  uint8_t LevelIfType112(uint16_t Id) const;
  // Also known as EncyclopediaLevel.
  uint8_t LevelIfType141(uint16_t Id) const;
  uint8_t LevelIfId39073(uint16_t Id) const;

  // ---- field values ----
  uint16_t KindWordOf(uint16_t Id) const;
  uint8_t Type138Code(uint16_t Id) const;
  uint16_t Word425IfClass17(uint16_t Id) const;
  // Also known as PackageWordOf.
  uint16_t Word425Of(uint16_t Id) const;
  uint16_t Word429Of(uint16_t Id) const;
  // 255 without a row or outside kinds 11..18.
  uint8_t EquipByte418Of(uint16_t Id) const;
  uint8_t BottleKindOf(uint16_t Id) const;
  int32_t BottleValueOf(uint16_t Id) const;
  // An id without a row reads the header's field.
  bool HasDuration(uint16_t Id) const;
  // Also known as IsStrengthenItem.
  bool IsFlag512Equipment(uint16_t Id) const;

  // ---- rules ----
  // Also known as IsStackable.
  bool CanBePlaced(uint16_t Id) const;
  uint8_t MakeCode(uint16_t Id) const;
  // Also known as EquipNpcSaleCode.
  uint8_t EquipSaleCode(uint16_t Id) const;
  // Also known as GoodsNpcSaleCode.
  uint8_t NpcSaleCode(uint16_t Id) const;
  // Also known as StallSaleCode.
  uint8_t StallCode(uint16_t Id) const;
  uint8_t VendingCode(uint16_t Id) const;
  uint8_t CompoundCode(uint16_t Id) const;
  uint8_t ReverseGradeOf(uint16_t Id) const;
  // Also known as IsDyeItem. Sets Window's mode and special-item flag for the
  // items it accepts.
  bool IsColorChangeItem(uint16_t Id, TColorChangeWindow& Window) const;
  bool RobotFits(uint16_t RobotKey, uint16_t ItemId, const TFRobot& Robots) const;

 private:
  static void ApplyFixedCorrections(uint16_t Index, std::span<uint8_t> Record);
  void BuildMaps();
  uint8_t Byte(uint16_t Index, uint16_t Offset) const { return rows_.U8(Index, Offset); }
  uint16_t Word(uint16_t Index, uint16_t Offset) const { return rows_.U16(Index, Offset); }
  bool IdIs(uint16_t Id, uint16_t Wanted) const { return Id == Wanted && IndexOf(Id) != 0; }
  bool MultiCellAt(uint16_t Index) const;
  uint8_t LevelIfType(uint16_t Id, uint8_t Type) const;

  TTableFile rows_;
  TKeyMap index_;
  TKeyMap linkMap_;
  std::array<TItemSkillPair, kMaxSkillPairs + 1> pairs_{};
  uint16_t pairCount_ = 0;
  std::optional<uint32_t> fileSize_;
  uint32_t loads_ = 0;
};

}  // namespace gamedb
