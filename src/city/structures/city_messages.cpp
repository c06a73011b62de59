// Group 92, the city game, as the server reports it; group 89 is read and
// dropped. Offsets count from the group byte.
#include <cstring>
#include <string>

#include "base/big5_text.h"
#include "base/fault.h"
#include "city/residents/road_manage.h"
#include "city/strategic_map/strategic_map.h"
#include "city/structures/resource_exchange.h"
#include "city/structures/struct_manage.h"
#include "city/windows/selected_struct_form.h"
#include "city/windows/struct_chg_form.h"
#include "items/role_window/role_window.h"
#include "media/sound/sound_system.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/city/city_messages.h"
#include "net/messages/notice_lines.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/hud.h"
#include "widgets/boxes/notice_box.h"

namespace city {

namespace {

// Decodes the server's city messages and applies them to the client's picture of the city.
// RevCityMessage picks a handler by the sub byte; the handler reads its fields by fixed offset,
// range-checks record and job numbers, then changes the shared state and refreshes the windows
// that show it. Buildings are known by two numbers, the server's record number in the grid and the
// client's slot, with SlotOfRecord translating. Job slots and job times share one index. A city
// load resets everything first, and the later messages adjust what it placed.
constexpr size_t kRecordBytes = housing::RecBuilding::kSize;
// With the slot byte in front of it, a job makes the 12-byte entry that RevJobList steps by.
constexpr size_t kJobBytes = 11;

// Copies the bit pattern instead of converting the number, so the word 0x3F800000 becomes 1.0 and
// not 1065353216.
float F32At(const net::BodyReader& body, size_t pos) {
  const uint32_t bits = body.U32(pos);
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// A field the handler must read whole: the codec reads a cut word as 0, which
// would turn a short record into an empty one.
void NeedBytes(const net::BodyReader& body, size_t end, const char* what) {
  // The end is exclusive: a body of exactly that size passes, one byte less throws.
  if (body.Size() < end) throw RangeFault(std::string("city body cut in ") + what);
}

// The length check has to come first. substr shortens its view at the end of the body without
// complaint, and memcpy would then read past it.
housing::RecBuilding RecordAt(const net::BodyReader& body, size_t pos) {
  NeedBytes(body, pos + kRecordBytes, "a building record");
  housing::RecBuilding rec;
  const std::string_view bytes = body.Bytes().substr(pos, kRecordBytes);
  std::memcpy(rec.Bytes.data(), bytes.data(), kRecordBytes);
  return rec;
}

RecJobSlot JobAt(const net::BodyReader& body, size_t pos) {
  NeedBytes(body, pos + kJobBytes, "a job record");
  RecJobSlot job;
  std::memcpy(job.Bytes.data(), body.Bytes().substr(pos, kJobBytes).data(), kJobBytes);
  return job;
}

using widgets::Notice;

// The clock counts in days; TrainingTiming multiplies the difference of two readings by 86400 to
// get seconds.
double NowDateTime() { return platform::GetClock().Now(); }

// The handlers here pass 1 when the own fortress is placed or sub 53 arrives, and 0 when a
// fortress is removed or lost.
void MainButtons(uint8_t mode) { base::Service<seams::Hud>().ArrangeMainButtons(mode); }

// The job notes close once the job of the building they show has ended.
void CloseJobNotesOf(uint16_t slot) {
  TStructChgInfo* info = StructChgInfo();
  // Slot 0 stands for no building, so it must not match a notes window whose own slot is 0.
  if (slot != 0 && info && info->Visible && info->Slot == slot) info->Hide();
}

// The walkers a city hall, a market or a fire station sends onto the roads
// follow those buildings.
void RefreshRoadWalkersFor(uint16_t kind) {
  if (!TStructManage::MovesWalkers(kind)) return;
  if (TRoadManage* roads = RoadManage()) roads->ResetSpecialWalkers();
}

// The selected-building window's offers follow the buildings that unlock them.
// A finished construction or upgrade lists again what the selected building
// makes, when the window shows that building or the kind at its new level
// unlocks one its list left out.
void RefreshProductionAfterJob(const TStructManage& m, uint8_t recordNo, uint16_t kind, uint8_t level) {
  TSelectedStructForm* selected = SelectedStructForm();
  if (!selected || !selected->Visible) return;
  // The window knows its building by slot and the message by record number, hence the translation
  // before comparing.
  if (selected->Slot() == m.SlotOfRecord(recordNo) || selected->UnlocksMissing(kind, level)) selected->ShowProduction();
}

void RefreshSelectedFor(uint16_t kind) {
  if (kind != 105 && kind != 106 && kind != kFortress && kind != 113) return;
  if (TSelectedStructForm* selected = SelectedStructForm()) selected->RefreshShortcuts();
}

}  // namespace

// The request goes out through a callback; while none is set it is dropped and the caller is not
// told.
void TStructManage::SendRequest(uint8_t sub, std::string_view payload) {
  if (Send) Send(net::CityBody{net::MsgCity, sub, std::string(payload)}.Encode());
}

void TStructManage::RevStructMessage(const net::BodyReader& body) { body.U8(1); }

// While the war view is on, subs 2, 3, 4, 6, 8, 9, 10 and 201 are dropped, not queued for later.
// The load, job times and job ends still run, and a move does its own check in RevBuildingMoved.
void TStructManage::RevCityMessage(const net::BodyReader& body) {
  const uint8_t sub = body.Sub();
  // The war view shows a city the server is fighting over: its own
  // changes are not applied meanwhile.
  const bool ignoredInWar = WarView != 0;
  switch (sub) {
    case 1:
      return RevCityLoad(body);
    case 2:
      if (!ignoredInWar) RevBuildingSet(body);
      return;
    case 3:
      if (!ignoredInWar) RevJobList(body);
      return;
    case 4:
      if (!ignoredInWar) RevJobSet(body);
      return;
    case 5:
      return RevJobTimes(body);
    case 6:
      if (!ignoredInWar) RevBuildingUpdate(body);
      return;
    case 7:
      return RevJobDone(body);
    case 8:
    case 201:
      if (!ignoredInWar) RevCityZone(body);
      return;
    case 9:
      if (!ignoredInWar) RevBuildingRemoved(body);
      return;
    case 10:
      if (!ignoredInWar) RevResources(body);
      return;
    case 11:
      // RevBuildingUpdate passes the value held here to MarkOwnCity when the fortress reaches
      // level 2.
      LevelTwo = body.U8(2) == 1 ? 1 : 0;
      return;
    case 16:
      return RevBuildingsRemoved(body);
    case 17:
      return RevBuildingLost(body);
    case 18:
      return RevBuildingMark(body);
    case 19:
      return RevDisaster(body);
    case 20: {
      const uint8_t what = body.U8(2);
      if (what == 1) Notice("請至分流一進行攻城戰活動", 1000);
      if (what == 2) Notice("交戰狀態中,無法進行其他工作", 2000);
      return;
    }
    case 21:
      // Figure i lies at 2 + 2i, so figures 4 and 5, which GrowthBase uses, are read from offsets
      // 10 and 12.
      for (size_t i = 0; i < CityFigures.size(); ++i) CityFigures[i] = body.U16(2 + 2 * i);
      return;
    case 22:
      for (size_t i = 0; i < Training.size(); ++i) Training[i] = body.U8(2 + i);
      // The minutes are stored with the local time of arrival, so TrainingTiming can keep counting
      // between two messages.
      TrainingTime = {body.U32(11), NowDateTime()};
      return;
    case 23:
      return RevReserveSoldiers(body);
    case 24:
      CityByte = body.U8(2);
      return;
    case 25:
      return RevProductionStock(body);
    case 26:
      return RevKindFlags(body);
    case 27:
      widgets::NoticeBoxes().ShowSecondText(KindName(body.U8(2)) + base::Big5Text("什麼也沒有找到"), 2000);
      return;
    case 28:
      return RevResourceBought(body);
    case 31:
      if (player::TPlayer* me = player::LocalPlayer()) me->RevCityAttack(body.U16(2));
      return;
    case 32: {
      const uint8_t level = body.U8(2);
      // A reported level of 0 is held as 1, so after this message the wall level is at least 1.
      WallLevel = level == 0 ? 1 : level;
      return;
    }
    case 33: {
      // The selector takes byte 2, which is why RevProtection finds its own case byte at offset 3.
      const uint8_t selector = body.U8(2);
      if (selector == 1) RevProtection(body);
      if (selector == 2 && Exchange) Exchange->RevBuyResult(body);
      if (selector == 3 && Exchange) Exchange->RevSaleResult(body);
      return;
    }
    case 34:
      return RevBuildingState(body);
    case 35:
      return RevWarViewStart();
    case 36:
      return RevWarViewEnd();
    case 37:
    case 41:
      return RevBuildingMoved(body);
    case 38:
      Defending = body.U8(2) != 0 ? 1 : 0;
      return;
    case 39:
      return RevWarSpoils(body);
    case 40:
      Attacking = body.U8(2) != 0 ? 1 : 0;
      return;
    case 42:
      Notice("請由都市系統進行參戰", 1000);
      return;
    case 51:
      return RevTaxIncome(body);
    case 52:
      return RevCitizenIncome(body);
    case 53:
      return MainButtons(1);
    case 54:
      return RevWarUpkeep(body);
    case 61:
      return RevTownEvent(body);
    case 199:
      if (items::TQo_EquipForm2* role = items::CurrentRoleWindow(); role && role->Visible) role->Hide();
      return;
    case 200:
      // The same two clearing steps that begin a load, but with no buildings to follow.
      ResetCity();
      if (housing::TArchitectureMng* grid = Grid()) grid->ClearGrid();
      return;
    default:
      return;
  }
}

void TStructManage::RevCityLoad(const net::BodyReader& body) {
  // Clearing comes before any reading, so a body too short for a list still leaves an empty city
  // and not the previous one.
  ResetCity();
  if (housing::TArchitectureMng* grid = Grid()) grid->ClearGrid();
  PlaceRecord = {};
  // Two header bytes, four of owner and one of count make 7.
  if (body.Size() < 7) return;
  const uint32_t owner = body.U32(2);
  const uint8_t n = body.U8(6);
  // The owner is in place before the loop below asks IsOwnCity() about each building.
  CityOwnerId = owner;
  std::string sortied;
  bool warned = false;
  for (uint8_t i = 0; i < n; ++i) {
    // An entry is one byte of record number followed by the record: the first starts at 7, the
    // second at 49, the third at 91.
    const size_t pos = 7 + size_t{42} * i;
    NeedBytes(body, pos + 42, "the city list");
    const uint8_t recordNo = body.U8(pos);
    const housing::RecBuilding rec = RecordAt(body, pos + 1);
    PlaceBuilding(rec, recordNo, 0);
    // The own radar reports the waves on their way, once a load.
    if (IsOwnCity() && rec.Kind() == kRadar && !warned)
      if (TVillageStrategicMap* map = StrategicMap()) {
        // Set only once a map was there to report, so with several radars and no map the next one
        // tries again.
        warned = true;
        map->ReportCityWaves();
        map->ReportBaseWaves();
      }
    // Collects the record numbers of own soldier buildings whose troops are out; they are sent in
    // one request after the loop.
    if (IsOwnCity() && IsSoldierKind(rec.Kind()) && (rec.State() == kStateSortied || rec.State() == kStateSortied2))
      sortied.push_back(static_cast<char>(recordNo));
  }
  // Done once after the loop, when all the listed buildings stand, instead of once for each wall.
  RefreshWallPieces();
  SelectedSlot = 0;
  // Selects the lowest occupied slot of the own city. In another player's city the loop does not
  // start and the selection stays 0.
  for (uint16_t slot = 1; IsOwnCity() && slot <= kMaxSlots && SelectedSlot == 0; ++slot)
    if (Buildings[slot].Kind != 0) SelectedSlot = slot;
  // CountReachable returns 0 while this is set, so a value left from the city before would hide
  // its fires.
  FireEngineOut = false;
  if (!sortied.empty()) {
    // A count byte, then the record numbers: records 3 and 7 give the bytes 2, 3, 7. The count
    // fits a byte because the list itself is counted by one.
    OutText = std::string(1, static_cast<char>(sortied.size())) + sortied;
    SendOutText(33);
  }
}

void TStructManage::RevBuildingSet(const net::BodyReader& body) {
  const uint8_t recordNo = body.U8(2);
  const housing::RecBuilding rec = RecordAt(body, 3);
  // A slot of 0 means the building was not placed, so nothing around it needs a refresh.
  if (PlaceBuilding(rec, recordNo, 0) == 0) return;
  // A single wall or gate changes the line it stands in, so the wall pieces are worked out again.
  if (rec.Kind() == kWall || rec.Kind() == kGate) RefreshWallPieces();
  if (IsOwnCity() && rec.Kind() == kFortress) MainButtons(1);
}

void TStructManage::RevJobList(const net::BodyReader& body) {
  // The list replaces all jobs: a slot it does not name ends up empty. The times are left alone,
  // as RevJobTimes sets them.
  JobSlots.fill({});
  const uint8_t n = body.U8(2);
  for (uint8_t i = 0; i < n; ++i) {
    const size_t pos = 3 + size_t{12} * i;
    const uint8_t slot = body.U8(pos);
    const RecJobSlot job = JobAt(body, pos + 1);
    // An entry with a slot out of range is skipped, and the fixed step still finds the next one.
    if (slot >= 1 && slot <= kMaxJobs) JobSlots[slot] = job;
  }
}

void TStructManage::RevJobSet(const net::BodyReader& body) {
  const uint8_t slot = body.U8(2);
  // Read before the slot is checked, so a cut body throws whatever slot it names.
  const RecJobSlot job = JobAt(body, 3);
  if (slot < 1 || slot > kMaxJobs) return;
  JobSlots[slot] = job;
  // A new job starts from zero at the moment the message arrives, without waiting for sub 5.
  JobTimes[slot] = {0, NowDateTime()};
  // A job started on the selected building shows its notes at once.
  const uint16_t shown = SlotOfRecord(job.Record());
  // The zero test matters: with no building selected, an unknown record would otherwise equal
  // SelectedSlot and open the notes.
  if (shown == 0 || shown != SelectedSlot) return;
  if (TStructChgInfo* info = StructChgInfo()) {
    info->Slot = shown;
    info->Show();
  }
}

void TStructManage::RevJobTimes(const net::BodyReader& body) {
  JobTimes.fill({});
  const uint8_t n = body.U8(2);
  // One reading for the whole list, so all the jobs count on from the same moment.
  const double now = NowDateTime();
  for (uint8_t i = 0; i < n; ++i) {
    const size_t pos = 3 + size_t{5} * i;
    NeedBytes(body, pos + 5, "the job times");
    const uint8_t slot = body.U8(pos);
    if (slot >= 1 && slot <= kMaxJobs) JobTimes[slot] = {body.U32(pos + 1), now};
  }
}

// Applies the new state first, then compares it with the old one to learn which job has just
// ended. What follows depends on the old state, as the new one is simply normal.
void TStructManage::RevBuildingUpdate(const net::BodyReader& body) {
  const uint8_t recordNo = body.U8(2);
  const uint16_t kind = body.U16(3);
  const uint8_t state = body.U8(5);
  const uint16_t hp = body.U16(6);
  const uint8_t level = body.U8(8);
  const bool aborted = body.U8(9) != 0;
  housing::TArchitectureMng* grid = Grid();
  if (!grid || recordNo < 1 || recordNo > kMaxSlots) return;
  // A copy, not a reference: SetBuildingState changes the record, and the old state and level are
  // needed afterwards.
  const housing::RecBuilding before = grid->Records[recordNo];
  // A different kind means the message is not about the building now under this number, so it is
  // dropped.
  if (before.Kind() != kind) return;
  // Must be taken before the state is set, to show below whether the new level changed it.
  const int32_t oldElement = ElementOf(recordNo);
  grid->SetBuildingState(kind, recordNo, state, hp, level);
  // Any other state means a job has begun or still runs; the steps below belong to a job's end.
  if (state != kStateNormal) return;
  const uint8_t oldState = before.State();
  if (oldState == kStateUpgrading || oldState == kStateRepairing || oldState == kStateBuilding ||
      oldState == kStateSearching)
    CloseJobNotesOf(SlotOfRecord(recordNo));
  const char* abortText = nullptr;
  switch (before.State()) {
    case kStateUpgrading:
      abortText = "已中止升級";
      // Fires only on the step to level 2: from 1 to 2 it calls, while an upgrade aborted at level
      // 1 or a building already at 2 does not.
      if (kind == kFortress && before.Level() != 2 && grid->Records[recordNo].Level() == 2 && MarkOwnCity)
        MarkOwnCity(LevelTwo);
      if (ElementOf(recordNo) != oldElement) {
        // Passed as a copy, so the argument does not alias the grid record being replaced.
        const housing::RecBuilding after = grid->Records[recordNo];
        ReplaceBuilding(recordNo, after);
      }
      break;
    case kStateRepairing:
    case kStateBuilding:  // the construction uses the repair text
      abortText = "已中止修復";
      // Repair and construction share the text, but only a finished construction brings the
      // effects of having the building.
      if (before.State() == kStateBuilding) {
        if (kind == kTaxHall) TaxBonus = 1;
        if (kind == kFortress) HasFortress = 1, PublicShown = true;
        RefreshRoadWalkersFor(kind);
      }
      break;
    case kStateSearching:
      abortText = "已中止搜尋";
      break;
    default:
      break;
  }
  // Repairs and searches are left out, since they unlock no new products.
  if (oldState == kStateUpgrading || oldState == kStateBuilding)
    RefreshProductionAfterJob(*this, recordNo, kind, grid->Records[recordNo].Level());
  if (aborted && abortText) widgets::NoticeBoxes().ShowText(base::Big5Text(abortText) + KindName(kind), 2000);
  RefreshSelectedFor(kind);
}

// Announces the end of a job in the own city and frees its slot. In another player's city the slot
// is freed without text or sound.
void TStructManage::RevJobDone(const net::BodyReader& body) {
  const uint8_t jobKind = body.U8(2);
  const uint8_t slot = body.U8(3);
  if (slot < 1 || slot > kMaxJobs) return;
  if (IsOwnCity()) {
    const char* done = jobKind == 1   ? "建設完成"
                       : jobKind == 2 ? "升級完成"
                       : jobKind == 3 ? "修復完成"
                       : jobKind == 5 ? "搜尋完成"
                                      : nullptr;
    if (done) {
      // The building's kind comes from the job slot, so this has to run before the slot is cleared
      // at the end.
      widgets::NoticeBoxes().ShowText(KindName(JobSlots[slot].Kind()) + base::Big5Text(done), 1000);
      // Building, upgrade and repair have the sound; a search, kind 5, only gets the text.
      if (jobKind <= 3) media::PlaySoundEffect("sound\\wav0202.wav");
    }
  }
  JobSlots[slot] = {};
}

void TStructManage::RevCityZone(const net::BodyReader& body) {
  const uint8_t kind = body.U8(2);
  ZoneKind = kind;
  if (housing::TArchitectureMng* grid = Grid()) {
    grid->SetZoneRect(housing::BuildingZoneRect(kind), kind);
    // Outside 1 to 3 the walking zone keeps its last value, although the zone rectangle is still
    // set.
    if (kind >= 1 && kind <= 3) grid->WalkZone = kind;
  }
  // Kinds 1 to 3 give "59250" to "59252"; any other kind gives "0".
  if (OnGround) OnGround(kind >= 1 && kind <= 3 ? "5925" + std::to_string(kind - 1) : "0");
}

void TStructManage::RevBuildingRemoved(const net::BodyReader& body) {
  const uint8_t recordNo = body.U8(2);
  const uint16_t kind = body.U16(3);
  if (!InCityScene()) return;
  // The removal comes first, so that the wall, shortcut and walker refreshes below see the city
  // without this building.
  RemoveBuilding(recordNo, true);
  if (kind == kWall || kind == kGate) RefreshWallPieces();
  RefreshSelectedFor(kind);
  RefreshRoadWalkersFor(kind);
  if (IsOwnCity() && kind == kFortress) MainButtons(0);
}

void TStructManage::RevResources(const net::BodyReader& body) {
  // Four floats in a row from offset 2. They are new totals that replace the old ones, not amounts
  // to add.
  Gold = F32At(body, 2);
  Ore = F32At(body, 6);
  Food = F32At(body, 10);
  Population = F32At(body, 14);
  // The change window's offer to buy what is missing follows the stocks.
  if (TStructChgForm* change = StructChgForm(); change && change->Visible) change->UpdateAcquire();
}

// Two counted lists follow each other: buildings, then road pieces. Wall and road shapes are
// refreshed after both, when everything lost is gone.
void TStructManage::RevBuildingsRemoved(const net::BodyReader& body) {
  const uint8_t n = body.U8(2);
  for (uint8_t i = 0; i < n; ++i) {
    const uint8_t recordNo = body.U8(3 + i);
    if (recordNo < 1 || recordNo > kMaxSlots) continue;
    if (const housing::RecBuilding* rec = Record(recordNo)) {
      // The job is looked up by the record's kind, so it must be found and cleared before
      // RemoveBuilding.
      const uint16_t job = JobSlotOf(rec->Kind(), recordNo);
      if (job != 0) JobSlots[job] = {}, JobTimes[job] = {};
    }
    RemoveBuilding(recordNo, true);
  }
  // Then the road pieces lost with them.
  TRoadManage* roads = RoadManage();
  // The second count sits right behind the first list: with n = 2 the records are at 3 and 4, the
  // count at 5 and the pieces from 6.
  const size_t at = 3 + size_t{n};
  const uint8_t m = body.U8(at);
  for (uint8_t i = 0; i < m; ++i) {
    const uint8_t piece = body.U8(at + 1 + i);
    if (!roads || piece < 1 || piece > TRoadManage::kPieces) continue;
    roads->RemovePiece(piece);
    roads->RetilePiece(piece);
  }
  RefreshWallPieces();
  if (roads && m > 0) roads->RequestRetile(false, 0);
}

// Only tells the player. The record stays in the grid here; RevBuildingRemoved and
// RevBuildingsRemoved take buildings out.
void TStructManage::RevBuildingLost(const net::BodyReader& body) {
  const uint16_t kind = body.U16(2);
  const uint8_t reason = body.U8(4);
  std::string text = KindName(kind);
  // A road gets this text whatever the reason says; for other kinds the reason decides.
  if (reason == 2 || kind == kRoad)
    text += base::Big5Text("被破壞");
  else if (reason == 3)
    text += base::Big5Text("資源採集量達上限毀壞");
  else
    text.clear();
  widgets::NoticeBoxes().ShowSecondText(text, 1500);
  net::SystemChatLine(text);
  if (kind == kFortress) MainButtons(0);
}

void TStructManage::RevBuildingMark(const net::BodyReader& body) {
  const uint8_t recordNo = body.U8(2);
  const uint16_t kind = body.U16(3);
  const uint8_t mark = body.U8(5);
  housing::TArchitectureMng* grid = Grid();
  // The kind must agree too, so that a mark does not land on another building that has since taken
  // the number.
  if (grid && recordNo >= 1 && recordNo <= kMaxSlots && grid->Records[recordNo].Kind() == kind)
    grid->Records[recordNo].Bytes[kMarkByte] = mark;
}

void TStructManage::RevProductionStock(const net::BodyReader& body) {
  if (body.U32(2) != player::LocalPlayerId()) return;
  housing::TArchitectureMng* grid = Grid();
  // Entries are 9 bytes, a record number and an eight-byte double. A body of 24 bytes holds two,
  // and a rest shorter than 9 is ignored.
  for (size_t pos = 6; pos + 9 <= body.Size(); pos += 9) {
    const uint8_t recordNo = body.U8(pos);
    const float stock = static_cast<float>(body.Double(pos + 1));
    if (!grid || recordNo < 1 || recordNo > kMaxSlots) continue;
    housing::RecBuilding& rec = grid->Records[recordNo];
    // The record keeps its stock as a float, so the double is narrowed first. Records of other
    // kinds keep their bytes.
    if (rec.Kind() == kProducerGold || rec.Kind() == kProducerOre)
      std::memcpy(rec.Bytes.data() + kStockOffset, &stock, sizeof stock);
  }
}

void TStructManage::RevKindFlags(const net::BodyReader& body) {
  // The last flag read is at 1 + kMaxSlots, which is just inside this length. Without the check a
  // missing flag would read as 0, a valid value.
  NeedBytes(body, 2 + kMaxSlots, "the kind flags");
  // Byte i of the list (from 1) is the flag of the building table's record i.
  for (size_t i = 1; i <= kMaxSlots; ++i) {
    const uint8_t flag = body.U8(1 + i);
    // A value above 1 leaves the earlier flag as it was.
    if (flag <= 1) KindFlags[i] = flag;
  }
}

void TStructManage::RevBuildingState(const net::BodyReader& body) {
  const uint8_t recordNo = body.U8(2);
  const uint8_t state = body.U8(3);
  housing::TArchitectureMng* grid = Grid();
  // Sets the bare state, with no kind check and none of the job-end steps of RevBuildingUpdate. It
  // also applies during the war view.
  if (grid && recordNo >= 1 && recordNo <= kMaxSlots) grid->Records[recordNo].SetState(state);
}

void TStructManage::RevBuildingMoved(const net::BodyReader& body) {
  const uint8_t recordNo = body.U8(2);
  const uint8_t x = body.U8(3), y = body.U8(4);
  // The war view is tested here because RevCityMessage lets both move subs through.
  if (!InCityScene() || WarView != 0 || recordNo < 1 || recordNo > kMaxSlots) return;
  const housing::RecBuilding* rec = Record(recordNo);
  if (!rec || rec->Kind() == 0) return;
  // The move is made on a copy, so the grid record still has the old cell when ReplaceBuilding
  // takes over.
  housing::RecBuilding moved = *rec;
  moved.SetCell(x, y);
  ReplaceBuilding(recordNo, moved);
}

}  // namespace city
