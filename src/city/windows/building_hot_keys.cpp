/*
 * Prices and requests a repair yard's repair-all, and keeps the soldier count of a sally within
 * its limits. AskRepairAll picks damaged buildings ring by ring around the yard, adds up their
 * costs and asks the player; a yes leads to RepairAllOk, which sends only the yard. Both requests
 * go through OutText, which has to be filled before SendOutText is called with the request number.
 */
#include "city/windows/building_hot_keys.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/semantics.h"
#include "city/structures/struct_manage.h"
#include "gamedb/game_tables.h"
#include "net/messages/city/city_messages.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"

namespace city {

namespace {

using widgets::Notice;

// The typed count; an empty or unreadable text reads 0.
int32_t CountOf(const std::string& text) {
  int32_t n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The whole text has to be one number: 3a stops early and reads 0, and so does a number too
  // large for 32 bits.
  return error == std::errc() && end == text.data() + text.size() ? n : 0;
}

}  // namespace

int64_t ShownTax(int32_t figure, bool taxBonus, bool hasFortress, uint16_t prosperity) {
  // Below 20 prosperity the tax shows only without a fortress, from 20 on only with one. A figure
  // of 100 at prosperity 25 with a fortress and the bonus shows 150; without the fortress it shows
  // 0.
  if ((prosperity < 20) == hasFortress) return 0;
  return taxBonus ? base::Round(figure * 1.5) : figure;
}

void TLureCount::Normalize() {
  if (Count.empty()) Count = "1";
  const int32_t n = CountOf(Count);
  if (n > kMost) Count = std::to_string(kMost);
  // An empty text became 1 above without a notice, while a typed 0 or letters are answered with
  // one.
  if (n <= 0) {
    Count = "1";
    Notice(base::Big5Text("最小士兵數為1"), 1200);
  }
}

void TLureCount::CountUp() {
  if (Count.empty()) Count = "0";
  const int32_t n = CountOf(Count) + 1;
  if (n < kMost + 1) {
    Count = std::to_string(n);
    return;
  }
  Count = std::to_string(kMost);
  Notice(base::Big5Text("最大士兵數為") + std::to_string(kMost), 1200);
}

void TLureCount::CountDown() {
  if (Count.empty()) Count = "0";
  const int32_t n = CountOf(Count) - 1;
  Count = std::to_string(n > 0 ? n : 1);
}

void TLureCount::SallyClick() {
  const int32_t n = CountOf(Count);
  if (n < 1 || n > kMost) return;
  // The count travels as one raw byte, not as a digit: a count of 3 is the byte 3, not the
  // character for it.
  city_.OutText = std::string(1, static_cast<char>(n));
  city_.SendOutText(38);
}

// ---- repair yards

bool TStructManage::InRepairReach(int32_t recordNo, TPoint yard, int32_t ring) const {
  const housing::RecBuilding* rec = Record(recordNo);
  const housing::TArchitectureMng* grid = Grid();
  if (!rec || !grid) return false;
  const auto f = grid->FootprintOf(*rec);
  if (!f) return false;
  // The element's two sizes, swapped when the building is turned.
  const int32_t cols = rec->Orientation() == 1 ? f->Rows : f->Columns;
  const int32_t rows = rec->Orientation() == 1 ? f->Columns : f->Rows;
  // The footprint runs from X towards higher and from Y towards lower numbers. A yard at 10, 10
  // gives X 10 to 11 and Y 9 to 10 for ring 0, and X 6 to 15 and Y 5 to 14 for ring 4. Borders
  // count as inside, and only the four corners are tested.
  const TRect square{yard.X - ring, yard.Y - ring - 1, yard.X + ring + 1, yard.Y + ring};
  for (const TPoint corner : {TPoint{rec->X(), rec->Y()}, TPoint{rec->X() + cols - 1, rec->Y()},
                              TPoint{rec->X(), rec->Y() - rows + 1}, TPoint{rec->X() + cols - 1, rec->Y() - rows + 1}})
    if (corner.X >= square.Left && corner.X <= square.Right && corner.Y >= square.Top && corner.Y <= square.Bottom)
      return true;
  return false;
}

bool TStructManage::Damaged(int32_t recordNo) const {
  const housing::RecBuilding* rec = Record(recordNo);
  const gamedb::TGameTables* tables = actors::Tables();
  return rec && tables && rec->Kind() != 0 && rec->State() == kStateNormal &&
         rec->HitPoints() < tables->Building.ValueAtLevel(rec->Kind(), rec->Level());
}

bool TStructManage::CanRepairAround(int32_t yardRecord) const {
  const housing::RecBuilding* yard = Record(yardRecord);
  if (!yard || !InCityScene()) return false;
  for (int32_t ring = 0; ring <= 4; ++ring)
    for (int32_t n = 1; n <= kMaxSlots; ++n)
      if (Damaged(n) && InRepairReach(n, {yard->X(), yard->Y()}, ring)) return true;
  return false;
}

void TStructManage::AskRepairAll(uint8_t yardRecord) {
  const housing::RecBuilding* yard = Record(yardRecord);
  const gamedb::TGameTables* tables = actors::Tables();
  RepairRecord = yardRecord;
  if (!yard || !tables) return;
  const gamedb::TFBuilding& table = tables->Building;
  const float gold = Gold, ore = Ore, food = Food;
  float goldSum = 0, oreSum = 0, foodSum = 0;
  std::vector<int32_t> list;
  // Records that already have a job take places in the list of ten first, and the search below
  // skips them, so nine jobs leave room for one more building.
  for (uint16_t s = 1; s <= kMaxJobs; ++s)
    if (JobSlots[s].Kind() != 0 && list.size() < 10) list.push_back(JobSlots[s].Record());
  int32_t unaffordable = 0, affordable = 0;
  for (int32_t ring = 0; ring <= 4; ++ring)
    for (int32_t n = 1; n <= kMaxSlots && list.size() < 10; ++n) {
      if (!Damaged(n) || ElementOf(n) == 0 || std::find(list.begin(), list.end(), n) != list.end()) continue;
      if (!InRepairReach(n, {yard->X(), yard->Y()}, ring)) continue;
      const housing::RecBuilding& rec = *Record(n);
      // The cost is 30 percent of the table value, scaled by the missing hit points: 400 of 1000
      // left gives 0.6 * 0.3 = 0.18, so a value of 500 costs 90.
      const double share =
          (1.0 - static_cast<double>(rec.HitPoints()) / table.ValueAtLevel(rec.Kind(), rec.Level())) * 0.3;
      const auto cost = [&](int32_t type) {
        return static_cast<float>(base::Round(table.ValueOfKind(type, rec.Kind(), rec.Level(), 0) * share));
      };
      const float f = cost(3), o = cost(2), g = cost(1);
      // A sum that would equal the stock is refused too. An unaffordable building takes a place in
      // the list but adds nothing to the sums, so a cheaper one after it can still fit.
      if (foodSum + f >= food || oreSum + o >= ore || goldSum + g >= gold) {
        ++unaffordable;
      } else {
        foodSum += f, oreSum += o, goldSum += g;
        ++affordable;
      }
      list.push_back(n);
    }
  if (!list.empty() && static_cast<int32_t>(list.size()) == unaffordable)
    return Notice(base::Big5Text("無足夠資源進行修護"), 1200);
  if (affordable == 0) return Notice(base::Big5Text("無可修護的建築物"), 1200);
  const auto sum = [](float v) { return std::to_string(base::Round(v)); };
  const std::string b5 = base::Big5Text("個");
  const std::string question = base::Big5Text("修護建築物需要黃金#R") + sum(goldSum) + "/#R" + b5 + "," +
                               base::Big5Text("礦") + "#R" + sum(oreSum) + "/#R" + b5 + "," + base::Big5Text("糧食") +
                               "#R" + sum(foodSum) + "/#R" + b5 + "," + base::Big5Text("請問確定嗎?");
  widgets::TalkBoxes().Ask(
      question, [this] { RepairAllOk(); }, [] {});
  RepairQuestion = widgets::TalkBoxes().AskedTicket();
}

void TStructManage::RepairAllOk() {
  // The yard is looked up again because the answer comes later, when its record may be gone.
  const housing::RecBuilding* yard = Record(RepairRecord);
  if (RepairRecord == 0 || !yard) return;
  OutText = net::BuildingRef{RepairRecord, yard->Kind()}.Payload();
  SendOutText(10);
  FireReach = 0;
}

}  // namespace city
