/*
 * Turns server messages about cities and NPC bases into table changes and passes them on to the
 * map when one is set. Handlers take fields from the body, check the numbers and may throw, which
 * leaves earlier writes in place, so the order of checks and writes decides what survives a faulty
 * body. OwnedCityCount is kept by hand beside the records, and a city's grid cell must be cleared
 * while its record still holds the coordinates. The registration at the end ties the sub-codes to
 * the handlers.
 */
#include "city/world_village/world_village_manage.h"

#include <string>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "gamedb/game_tables.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/city/city_messages.h"
#include "net/protocol.h"
#include "player/local_player_seam.h"
#include "widgets/boxes/notice_box.h"

namespace city {

namespace {

constexpr int32_t kNoticeMs = 2000;

// A name as stored: control bytes (never part of a Big5 character) are
// dropped, and a lead byte the text ends on has no character to pair with.
std::string WholeName(const std::string& big5) {
  // The unsigned view matters: Big5 lead bytes lie above 0x7F, and where char is signed they would
  // compare as negative and be dropped with the control bytes.
  std::string clean;
  for (const char c : big5)
    if (static_cast<uint8_t>(c) >= 0x20 && c != 0x7F) clean += c;
  return base::CutForWire(clean, static_cast<int>(clean.size()));
}

// Guards the index alone: 0 passes because the table has a record 0, although OwnerOf answers 0
// for it.
void CheckCity(uint32_t city) {
  if (city > TWorldVillageManage::kMaxCity) throw RangeFault("city number " + std::to_string(city) + " above 2000");
}

// The grid has 51 cells a side, so 0 to 50 all index it; IsCityAt is stricter and counts column
// and row 0 as taken.
bool OnGrid(uint32_t x, uint32_t y) {
  return x <= TWorldVillageManage::kMapCells && y <= TWorldVillageManage::kMapCells;
}

void CheckCell(uint32_t x, uint32_t y) {
  if (!OnGrid(x, y)) throw RangeFault("city cell (" + std::to_string(x) + "," + std::to_string(y) + ") past the map");
}

// Without the test for 0, a local player id of 0 would match every city without an owner.
bool IsOwnId(uint32_t owner) { return owner != 0 && owner == player::LocalPlayerId(); }

// A 16-bit field the body must hold whole: a cut one ends the handling.
uint16_t VillageU16At(const net::BodyReader& body, std::size_t pos) {
  if (pos + 2 > body.Size()) throw RangeFault("field cut at byte " + std::to_string(pos));
  return body.U16(pos);
}

}  // namespace

uint32_t TWorldVillageManage::OwnerOf(uint32_t city) const {
  return city >= 1 && city <= kMaxCity ? Cities[city].Owner : 0;
}

uint8_t TWorldVillageManage::IsCityAt(uint16_t x, uint16_t y) const {
  if (x < 1 || y < 1 || x > kMapCells || y > kMapCells) return 1;
  return CityCells[x][y] != 0 ? 1 : 0;
}

std::string TWorldVillageManage::ArmyName(uint8_t base) const {
  if (base < 1 || base > kMaxBase) return {};
  // Army kind 3 gives NPC 14050; the kind is one byte, so the sum is at most 14302 and fits 16
  // bits.
  const uint16_t npc = static_cast<uint16_t>(kFirstBaseNpc + Bases[base][kBaseArmyKind]);
  const gamedb::TGameTables* tables = actors::Tables();
  return tables ? tables->Npc.NameOf(npc) : std::string();
}

std::string TWorldVillageManage::BaseName(uint8_t base) const {
  if (base < 1 || base > kMaxBase) return {};
  return ArmyName(base) + base::Big5Text("軍基地");
}

// Prosperity, Military and Fortified keep their values. Callers must clear the grid cell and
// adjust OwnedCityCount first, because both need the X, Y and Owner wiped here.
void TWorldVillageManage::ClearCity(uint16_t city) {
  CheckCity(city);
  City& record = Cities[city];
  record.Owner = 0;
  record.X = record.Y = 0;
  record.Value = 0;
  record.Name.clear();
  record.OrgName.clear();
  record.OrgId = 0;
  if (Map) Map->StopCityWaves(city);
}

// Only the first city found for the owner, in order of number, takes the flag. PlaceCity follows
// the write so that the map works from the new state.
void TWorldVillageManage::SetFortifiedByOwner(uint32_t owner, uint8_t flag) {
  for (uint16_t city = 1; city <= kMaxCity; ++city) {
    if (Cities[city].Owner != owner) continue;
    Cities[city].Fortified = flag;
    if (Map) Map->PlaceCity(city);
    return;
  }
}

void TWorldVillageManage::ClearNpcBases() {
  BaseCount = 0;
  Bases = {};
}

void TWorldVillageManage::UpdateNpcBaseMarker(uint8_t base) {
  if (base < 1 || base > kMaxBase || !Map) return;
  const BaseRecord& record = Bases[base];
  Map->PlaceNpcBase(base, BaseDestroyed(base) ? kBrokenBaseIcon : kBaseIcon, record[kBaseX], record[kBaseY]);
}

void TWorldVillageManage::ClearCityCell(uint16_t city) {
  // A faulty list can leave a record on a cell past the map, which marked
  // no cell; faulting here would leave that city impossible to remove.
  const City& record = Cities[city];
  if (OnGrid(record.X, record.Y)) CityCells[record.X][record.Y] = 0;
}

// A fault in the middle leaves the entries stored so far, with the old cells and owners already
// gone; the map is told only after a whole list.
void TWorldVillageManage::RevCityList(const net::BodyReader& body) {
  const net::VillageCityList list = net::VillageCityList::Decode(body);
  // Only the cells, owners and values are cleared; names, organisations,
  // prosperity, military strength and fortified flags wait for an entry.
  CityCells = {};
  for (City& record : Cities) {
    record.X = record.Y = 0;
    record.Owner = 0;
    record.Value = 0;
  }
  OwnedCityCount = 0;
  for (const net::VillageCity& entry : list.Cities) {
    CheckCity(entry.Number);
    City& record = Cities[entry.Number];
    record.Owner = entry.Owner;
    record.X = entry.X;
    record.Y = entry.Y;
    record.Value = entry.Value;
    record.Prosperity = entry.Prosperity;
    record.Name = WholeName(entry.Name);
    record.OrgName = WholeName(entry.OrgName);
    record.OrgId = entry.OrgId;
    record.Military = entry.Military;
    // Checked after the coordinates are stored, so a bad cell leaves a record without a grid mark,
    // the case ClearCityCell allows for.
    CheckCell(entry.X, entry.Y);
    CityCells[entry.X][entry.Y] = 1;
    if (entry.Owner != 0) ++OwnedCityCount;
    record.Fortified = entry.Fortified;
  }
  // A list the body does not hold whole is as faulty as a bad entry.
  if (list.Truncated) throw RangeFault("city list cut after " + std::to_string(list.Cities.size()) + " entries");
  if (Map) Map->PlaceAllCities();
}

// The fields are read and checked before the first write, so a faulty body changes neither the
// tables nor the map.
void TWorldVillageManage::RevNewCity(const net::BodyReader& body) {
  const uint16_t city = body.U16(2);
  const uint32_t owner = body.U32(4);
  const uint16_t x = body.U16(8), y = body.U16(10);
  const uint16_t value = body.U16(12);
  const std::string name = WholeName(body.LenText(14));
  CheckCity(city);
  CheckCell(x, y);
  City& record = Cities[city];
  // A repeated report of an owned slot is not a further city.
  const bool wasEmpty = record.Owner == 0;
  record.Owner = owner;
  record.X = x;
  record.Y = y;
  record.Value = value;
  record.Name = name;
  CityCells[x][y] = 1;
  // Set before PlaceCity, so the new city appears as a construction site.
  record.Fortified = 0;
  if (Map) Map->PlaceCity(city);
  // Relies on wasEmpty being read before Owner is overwritten; a change of owner on a taken slot
  // leaves the count as it is.
  if (owner != 0 && wasEmpty && OwnedCityCount < kMaxCity) ++OwnedCityCount;
  if (IsOwnId(owner)) {
    if (Map) Map->OwnCityFounded();
    widgets::NoticeBoxes().ShowText(base::Big5Text("開始升級要塞，建立新城市成功"), kNoticeMs);
  }
}

void TWorldVillageManage::RevCityRemoved(const net::BodyReader& body) {
  const uint16_t city = body.U16(2);
  CheckCity(city);
  // The cell is cleared and the owner read first, as ClearCity sets X, Y and Owner to 0.
  ClearCityCell(city);
  const uint32_t owner = Cities[city].Owner;
  if (IsOwnId(owner)) widgets::NoticeBoxes().ShowText(base::Big5Text("城市被摧毀了...."), kNoticeMs);
  // The count is unsigned: taking 1 from 0 would wrap to 4294967295.
  if (owner != 0 && OwnedCityCount > 0) --OwnedCityCount;
  ClearCity(city);
}

void TWorldVillageManage::RevNpcBases(const net::BodyReader& body) {
  const net::NpcBaseList list = net::NpcBaseList::Decode(body);
  // Cleared before the count is tested, so a list with a count of 0 or above 10 empties the table.
  ClearNpcBases();
  if (list.Count < 1 || list.Count > kMaxBase) return;
  for (const net::NpcBaseList::Base& entry : list.Bases) {
    // A base number out of range stops the list quietly: the bases so far
    // stay and the count stays 0.
    if (entry.Number < 1 || entry.Number > kMaxBase) return;
    BaseRecord& record = Bases[entry.Number];
    for (std::size_t i = 0; i < kBaseRecordBytes; ++i) record[i] = static_cast<uint8_t>(entry.Record[i]);
    UpdateNpcBaseMarker(entry.Number);
  }
  if (list.Truncated) throw RangeFault("base list cut after " + std::to_string(list.Bases.size()) + " entries");
  // Set last, so a count above 0 means that no entry was refused and the list was not cut.
  BaseCount = list.Count;
}

void TWorldVillageManage::RevNpcBaseState(const net::BodyReader& body) {
  const uint8_t base = body.U8(2);
  const uint8_t destroyed = body.U8(3);
  if (base < 1 || base > kMaxBase) return;
  // Any value other than 1 counts as standing. This is the same byte the full list delivers, and
  // BaseDestroyed reads it when the marker's icon is chosen.
  Bases[base][kBaseDestroyed] = destroyed == 1 ? 1 : 0;
  UpdateNpcBaseMarker(base);
}

void TWorldVillageManage::RevNpcBaseBattle(const net::BodyReader& body) {
  const uint8_t base = body.U8(2);
  const uint16_t flag = body.U16(3);
  // The map takes a byte, and 256 cut to one would become 0 and clear the mark instead of setting
  // it.
  if (flag > 255) throw RangeFault("base battle flag " + std::to_string(flag) + " above a byte");
  if (base < 1 || base > kMaxBase) return;
  if (Map) Map->SetBaseAttacked(base, static_cast<uint8_t>(flag));
}

void TWorldVillageManage::RevCityMarkersReset(const net::BodyReader& body) {
  const uint16_t city = VillageU16At(body, 2);
  if (city > kMaxCity) throw RangeFault("city " + std::to_string(city) + " past the table");
  if (city != 0 && Map) Map->StopCityWaves(city);
}

void TWorldVillageManage::RevAttackEnded(const net::BodyReader& body) {
  const uint16_t city = VillageU16At(body, 2);
  const uint8_t slot = body.U8(4);
  if (city > kMaxCity) throw RangeFault("city " + std::to_string(city) + " past the table");
  if (city == 0) return;
  // Slot states are kept for the player's own attacks alone, and the slot is tested because
  // SiegeSlots has entries 0 to 3. The map is told about other cities as well.
  if (IsOwnId(OwnerOf(city)) && slot >= 1 && slot <= kSiegeSlots) {
    SiegeSlot& s = SiegeSlots[slot];
    s.Entered = s.NpcTarget = false;
    s.Target = 0;
    s.Kind = 0;
  }
  if (Map) Map->EndWave(city, slot);
}

void TWorldVillageManage::RevCitiesBattleMark(const net::BodyReader& body) {
  const uint16_t count = body.U16(2);
  for (uint16_t i = 0; i < count; ++i) {
    // Numbers start at byte 4, two bytes each, so the third is at 8. Marks set before a faulty
    // number stay.
    const uint16_t city = VillageU16At(body, 4 + 2 * static_cast<std::size_t>(i));
    if (city > kMaxCity) throw RangeFault("city " + std::to_string(city) + " past the table");
    if (Map) Map->SetCityAttacked(city, 1);
  }
}

void TWorldVillageManage::RevNpcBasesBattleMark(const net::BodyReader& body) {
  const uint16_t count = body.U16(2);
  for (uint16_t i = 0; i < count; ++i) {
    const uint16_t base = VillageU16At(body, 4 + 2 * static_cast<std::size_t>(i));
    // A base number out of range is skipped and the loop goes on, unlike the city marks. The test
    // comes before the cast, where 257 would turn into base 1.
    if (base >= 1 && base <= kMaxBase && Map) Map->SetBaseAttacked(static_cast<uint8_t>(base), 1);
  }
}

void TWorldVillageManage::RevCityMarkByOwner(const net::BodyReader& body) { SetFortifiedByOwner(body.U32(2), 1); }

void TWorldVillageManage::RevRemoveCities(const net::BodyReader& body) {
  const uint32_t count = body.U32(2);
  // The count may exceed what the body holds: the size test ends the loop with a fault at the
  // first number that is not whole, after the earlier cities have been removed. The third number
  // is at 6 + 4 * 2 = 14.
  for (uint32_t i = 0; i < count; ++i) {
    const std::size_t pos = 6 + std::size_t{4} * i;
    // A number the body does not hold whole is a short body, never city 0.
    if (pos + 4 > body.Size()) throw RangeFault("removed cities cut after " + std::to_string(i));
    const uint32_t city = body.U32(pos);
    // Tested on the full 32 bits: 65537 cut to 16 would otherwise name city 1.
    CheckCity(city);
    ClearCityCell(static_cast<uint16_t>(city));
    if (Cities[city].Owner != 0 && OwnedCityCount > 0) --OwnedCityCount;
    ClearCity(static_cast<uint16_t>(city));
  }
}

// The receivers hold village by reference, so it must outlive them.
void RegisterVillageMessages(net::TFConnect& connect, TWorldVillageManage& village) {
  using Handler = void (TWorldVillageManage::*)(const net::BodyReader&);
  const auto handlerOf = [](uint8_t sub) -> Handler {
    // 100 and 101 are registered below but have no case here, so VillageHandlerSub must turn them
    // into numbers that have one.
    switch (net::VillageHandlerSub(sub)) {
      case 1:
        return &TWorldVillageManage::RevCityList;
      case 2:
        return &TWorldVillageManage::RevNewCity;
      case 3:
        return &TWorldVillageManage::RevCityRemoved;
      case 10:
        return &TWorldVillageManage::RevNpcBases;
      case 11:
        return &TWorldVillageManage::RevNpcBaseState;
      case 14:
        return &TWorldVillageManage::RevNpcBaseBattle;
      case 19:
        return &TWorldVillageManage::RevCityMarkByOwner;
      case 99:
        return &TWorldVillageManage::RevRemoveCities;
      case 6:
        return &TWorldVillageManage::RevWorldFlag;
      case 9:
        return &TWorldVillageManage::RevCityMarkersReset;
      case 13:
        return &TWorldVillageManage::RevAttackEnded;
      case 105:
        return &TWorldVillageManage::RevCitiesBattleMark;
      case 106:
        return &TWorldVillageManage::RevNpcBasesBattleMark;
      case 5:
        return &TWorldVillageManage::RevAttackRefused;
      case 17:
        return &TWorldVillageManage::RevSiegeEntryAnswer;
      case 18:
        return &TWorldVillageManage::RevSiegeReservations;
      case 20:
        return &TWorldVillageManage::RevSiegeEntry;
      case 21:
        return &TWorldVillageManage::RevCityStrength;
      case 22:
        return &TWorldVillageManage::RevSiegeSlotReleased;
      case 23:
        return &TWorldVillageManage::RevCityDestroyedNews;
      case 24:
        return &TWorldVillageManage::RevCityOrganization;
      case 25:
        return &TWorldVillageManage::RevCityOrganizationCleared;
      case 30:
        return &TWorldVillageManage::RevSiegeCrowded;
      case 40:
        return &TWorldVillageManage::RevNewCitySite;
      case 41:
        return &TWorldVillageManage::RevSiteList;
      case 42:
        return &TWorldVillageManage::RevSite;
      case 43:
        return &TWorldVillageManage::RevSiteCleared;
      case 45:
        return &TWorldVillageManage::RevSiteRefused;
      case 46:
        return &TWorldVillageManage::RevColonySite;
      case 112:
        return &TWorldVillageManage::RevFeatureClosed;
      case 12:
        return &TWorldVillageManage::RevCityBattleMark;
      case 102:
      case 103:
        return &TWorldVillageManage::RevCityAttackWave;
      case 4:
      case 15:
        return &TWorldVillageManage::RevOwnAttack;
      case 16:
        return &TWorldVillageManage::RevBaseAttackWave;
      case 104:
      case 107:
        return &TWorldVillageManage::RevWavesUnderway;
      case 108:
        return &TWorldVillageManage::RevNpcAttackWave;
      case 110:
        return &TWorldVillageManage::RevNpcWaves;
      case 111:
        return &TWorldVillageManage::RevNpcBasesRestored;
      case 109:
        return &TWorldVillageManage::RevRansom;
      default:
        // A listed sub-code that ended here would store a null member pointer, and calling through
        // it is undefined, so a new number in the list below needs a case above.
        return nullptr;
    }
  };
  // The handler is looked up once, at registration, and kept in the receiver; later messages do
  // not pass through the switch.
  for (uint8_t sub :
       {1,  2,  3,  5,  6,  9,   13,  10,  11,  14,  17, 18,  19,  20, 21, 22, 23,  24,  25,  30,  40,  41,
        42, 43, 45, 46, 99, 100, 101, 105, 106, 112, 12, 102, 103, 4,  15, 16, 104, 107, 108, 109, 110, 111})
    connect.RegisterReceiver(
        net::MsgWorldVillage, sub,
        [&village, handler = handlerOf(sub)](const net::BodyReader& body) { (village.*handler)(body); });
}

}  // namespace city
