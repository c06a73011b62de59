// The city's stocks as the client reckons with them, soldiers in training and
// in reserve, the war flags and view, protection, and what the server reports
// of taxes, losses, disasters and town events.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/text_cut.h"
#include "city/strategic_map/strategic_map.h"
#include "city/structures/struct_manage.h"
#include "gamedb/game_tables.h"
#include "net/field_codec.h"
#include "net/messages/notice_lines.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/widget_state.h"

namespace city {

namespace {

// Reckons the client's figures for food, growth and soldier training, and turns the server's
// reports on protection, war, income and disasters into state changes and text. Most texts go to
// notice boxes, system chat or the town log callback; the amounts in them do not touch the stocks,
// which RevResources sets. Fires link two parts: RevDisaster writes a fire byte into a building's
// record, and CountReachable later reads those bytes to find burning buildings a station can reach
// by road. The war view saves the player's position at its start and needs it at its end.
constexpr int32_t kSoldierRoom = 10;
// A march of 3 troops therefore holds 600 food.
constexpr int32_t kFoodPerSortieSize = 200;

std::string Num(int64_t n) { return std::to_string(n); }
using widgets::Notice;

// A figure padded with blanks on the right to ten characters.
std::string Padded(const std::string& text) {
  // The length is in bytes, and a Big5 character takes two: "糧食 500" is 8 bytes and gets two
  // blanks. Longer text comes back uncut.
  return text.size() >= 10 ? text : text + std::string(10 - text.size(), ' ');
}

}  // namespace

// The marches the strategic map holds now, each with its food: read where
// they stand, so a march that has just left or just ended counts as it is.
uint16_t TStructManage::AvailableFood() const {
  int64_t food = static_cast<int64_t>(Food);
  if (const TVillageStrategicMap* map = StrategicMap())
    for (uint8_t slot = 1; slot <= 3; ++slot) {
      const TVillageStrategicMap::TArmySlot& march = map->Slots[slot];
      if (march.InUse == 0) continue;
      const int64_t held = int64_t{kFoodPerSortieSize} * march.Troops;
      // A march that holds more than is left is passed over whole, not taken down to zero. With
      // 500 food and marches of 2 and 1 troops, 400 goes, the 200 no longer fits, and 100 remains.
      if (food - held >= 0) food -= held;
    }
  // The clamp keeps the 16-bit result from wrapping: 70000 would otherwise come out as 4464.
  return static_cast<uint16_t>(std::clamp<int64_t>(food, 0, 65535));
}

// Dividing by 3.0 keeps the fraction. With figure 5 at 30 and figure 4 at 100 the result is 10 + 2
// = 12.
float TStructManage::GrowthBase() const { return static_cast<float>(CityFigures[5] / 3.0 + CityFigures[4] * 0.02); }

// Starts at 1 and adds the table rate of each building, so two buildings with a rate of 0.1 give
// 1.2. Without tables or grid it stays the neutral 1.
float TStructManage::GrowthFactor() const {
  const gamedb::TGameTables* tables = actors::Tables();
  const housing::TArchitectureMng* grid = Grid();
  float factor = 1;
  if (!tables || !grid) return factor;
  for (int32_t r = 1; r <= kMaxSlots; ++r) {
    const housing::RecBuilding& rec = grid->Records[static_cast<size_t>(r)];
    // A building still under construction adds nothing until its state changes.
    if (rec.Kind() != 0 && rec.State() != kStateBuilding) factor += tables->Building.RateOf(rec.Kind());
  }
  return factor;
}

bool TStructManage::CheckSoldierRoom(bool show) const {
  // Asks for room for at least one more soldier: 6 in training and 3 in reserve pass, 6 and 4 do
  // not.
  if (Training[0] + ReserveSoldiers < kSoldierRoom) return true;
  if (show) Notice(base::Big5Text("超過最大容納數:") + Num(kSoldierRoom), 1500);
  return false;
}

// One calculation with three answers: 1 gives the seconds elapsed, 2 the seconds needed, anything
// else a progress from 0 to 47.
int64_t TStructManage::TrainingTiming(int32_t answer) const {
  const gamedb::TGameTables* tables = actors::Tables();
  if (!tables || tables->Building.IndexOf(kFirstUnit) == 0) return 0;
  // The table value is in minutes. The floor of 1 second keeps the division at the end from
  // dividing by zero.
  const int64_t total = std::max<int64_t>(1, int64_t{tables->Building.ValueOfKind(4, kFirstUnit, 1, 1)} * 60);
  // A clock set back would give a negative difference, which counts as no time passed.
  const double since = std::max(0.0, (platform::GetClock().Now() - TrainingTime.At) * 86400.0);
  // Part seconds round up, so 3.2 becomes 4. The small amount taken off first keeps a rounding
  // error just above 3 from becoming 4 as well.
  const int64_t elapsed = int64_t{TrainingTime.Minutes} * 60 + static_cast<int64_t>(std::ceil(since - 1e-6));
  if (answer == 1) return elapsed;
  if (answer == 2) return total;
  // Of 600 seconds needed, 150 elapsed give 150 * 47 / 600 = 11. Past the end it holds at 47,
  // since the server's report of the finished soldier may come later.
  return elapsed > total ? 47 : elapsed * 47 / total;
}

void TStructManage::StartTyphoon(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  // Made at the first storm and kept; later storms only give it a new path.
  if (!Tornado) Tornado = std::make_unique<media::TtyphoonLight>(*db);
  Tornado->SetPath(fromX, fromY, toX, toY);
}

void TStructManage::TownLine(const std::string& big5, double time) {
  // Without a listener the line is dropped, not stored for later.
  if (OnTownLine) OnTownLine(big5, time);
}

void TStructManage::RevReserveSoldiers(const net::BodyReader& body) {
  const uint8_t count = body.U8(2);
  const uint8_t notify = body.U8(3);
  // Kept before the overwrite, as the notice tells the gain and not the total.
  const uint8_t old = ReserveSoldiers;
  ReserveSoldiers = count;
  // From 3 to 5 soldiers it reports 2. If the count did not rise, the figure is 0 and not a
  // negative number.
  if (notify == 1) Notice(base::Big5Text("儲備士兵數增加") + Num(count > old ? count - old : 0), 1500);
}

void TStructManage::RevResourceBought(const net::BodyReader& body) {
  static constexpr const char* kTexts[] = {"已增加金1000單位", "已增加礦500單位", "已增加糧食500單位",
                                           "已增加人口10單位", "資源上限不足"};
  const uint8_t what = body.U8(2);
  // Only shows the text: code 1 picks the first entry, code 5 the last, and other codes show
  // nothing. The bought amount itself arrives with RevResources.
  if (what >= 1 && what <= 5) Notice(base::Big5Text(kTexts[what - 1]), 1500);
}

void TStructManage::RevProtection(const net::BodyReader& body) {
  switch (body.U8(3)) {
    case 1: {
      const uint16_t minutes = body.U16(4);
      const uint8_t flags = body.U8(6);
      const uint8_t show = body.U8(7);
      // No minutes left means the protection has run out; this notice appears whatever the show
      // byte says.
      if (minutes == 0) {
        Protected = 0;
        return Notice(base::Big5Text("時效過了"), 2000);
      }
      Protected = 1;
      // The low bit works in reverse: clear means shown, set means hidden.
      ProtectionShown = (flags & 1) == 0 ? 1 : 0;
      std::string text;
      // Days, hours and minutes are split off in turn and zero parts left out: 1500 minutes give 1
      // day and 1 hour, with no minutes part.
      if (minutes / 1440) text += Num(minutes / 1440) + base::Big5Text("天");
      if (minutes % 1440 / 60) text += Num(minutes % 1440 / 60) + base::Big5Text("小時");
      if (minutes % 60) text += Num(minutes % 60) + base::Big5Text("分");
      if (show == 1) Notice(base::Big5Text("有效時間:") + " " + text, 2000);
      return;
    }
    case 2:
      return Notice(base::Big5Text("你的要塞等級尚未到二級"), 2000);
    case 3:
      return Notice(base::Big5Text("超過保護時間上限"), 2000);
    case 4:
      // Changes only whether protection is shown, with the same reversed bit but read from byte 8.
      // Protected stays as it is.
      ProtectionShown = (body.U8(8) & 1) == 0 ? 1 : 0;
      return;
    default:
      return;
  }
}

void TStructManage::RevWarViewStart() {
  // Set first, so the view counts as started even when there is no local player to move. From here
  // RevCityMessage drops the changes it holds back in war.
  WarView = 1;
  if (TVillageStrategicMap* map = StrategicMap()) map->Hide();
  player::TPlayer* me = player::LocalPlayer();
  if (!me) return;
  // Must come before OnPlacePlayer moves the player, or the way back in RevWarViewEnd would lead
  // to the war point.
  SavedPosition = {me->MapX, me->MapY};
  static constexpr TPoint kWarPoints[] = {{1650, 1020}, {1930, 1180}, {2350, 1380}};
  // The zone number is one above the index: zone 2 goes to 1930, 1180. In any other zone the
  // player stays where he is.
  if (ZoneKind >= 1 && ZoneKind <= 3 && OnPlacePlayer) OnPlacePlayer(kWarPoints[ZoneKind - 1]);
}

void TStructManage::RevWarViewEnd() {
  WarView = 0;
  // Uses the position RevWarViewStart saved, so the two messages belong together as a pair.
  if (OnPlacePlayer) OnPlacePlayer(SavedPosition);
}

void TStructManage::LightFire(uint8_t recordNo) {
  // A record without a slot has no placed building to carry the lights, so nothing is lit.
  if (const uint16_t slot = SlotOfRecord(recordNo)) PlaceFireLights(Buildings[slot]);
}

void TStructManage::RevWarSpoils(const net::BodyReader& body) {
  const uint32_t food = body.U32(2), ore = body.U32(6), gold = body.U32(10);
  // The notice appears only when all three amounts are above zero.
  if (food == 0 || ore == 0 || gold == 0) return;
  Notice(base::Big5Text("摧毀敵方建築物獲得資源:") + "\r" + Padded(base::Big5Text("糧食 ") + Num(food)) + "\r" +
             Padded(base::Big5Text("  礦 ") + Num(ore)) + "\r" + Padded(base::Big5Text("黃金 ") + Num(gold)),
         2000);
}

void TStructManage::RevTaxIncome(const net::BodyReader& body) {
  // The sum is only for the log line; Gold is not raised here.
  const uint32_t gold = body.U32(2);
  if (gold == 0) return;
  TownLine(base::Big5Text("獲得稅收") + Num(gold) + base::Big5Text("黃金"), platform::GetClock().Now());
  if (OnNewTownLine) OnNewTownLine();
}

void TStructManage::RevCitizenIncome(const net::BodyReader& body) {
  const uint32_t population = body.U32(2), food = body.U32(6);
  // The population figure alone decides: with none gained, no line is written even if food is
  // given.
  if (population == 0) return;
  TownLine(base::Big5Text("增加") + Num(population) + base::Big5Text("人口") + "," + base::Big5Text("減少") +
               Num(food) + base::Big5Text("糧食"),
           platform::GetClock().Now());
}

void TStructManage::RevWarUpkeep(const net::BodyReader& body) {
  const uint16_t gold = body.U16(2), ore = body.U16(4), population = body.U16(6);
  widgets::TNoticeBoxes& boxes = widgets::NoticeBoxes();
  boxes.ShowSecondText(base::Big5Text("城市與黑帝斯軍交戰消耗資源"), 3000);
  // The heading has been shown already; each loss above zero then gets a box of its own.
  if (gold) boxes.ShowSecondText(base::Big5Text("黃金") + Num(gold) + base::Big5Text("個"), 3000);
  if (ore) boxes.ShowSecondText(base::Big5Text("礦") + Num(ore) + base::Big5Text("個"), 3000);
  if (population) boxes.ShowSecondText(base::Big5Text("人口") + Num(population) + base::Big5Text("個"), 3000);
}

void TStructManage::RevDisaster(const net::BodyReader& body) {
  const uint8_t kind = body.U8(2);
  const double now = platform::GetClock().Now();
  // For lines that belong both in the town log and in the chat. Cases that call SystemChatLine
  // directly leave no log entry.
  const auto logged = [&](const std::string& line) {
    TownLine(line, now);
    net::SystemChatLine(line);
  };
  switch (kind) {
    case 1:
    // Kinds 1 and 6 share one layout, owner, record, building kind, action and value, so they are
    // read together and split below.
    case 6: {
      const uint32_t owner = body.U32(3);
      const uint8_t recordNo = body.U8(7);
      const uint16_t buildingKind = body.U16(8);
      const uint8_t action = body.U8(10), value = body.U8(11);
      housing::TArchitectureMng* grid = Grid();
      if (!grid || recordNo < 1 || recordNo > kMaxSlots) return;
      // A reference into the grid record, so each assignment to it below is at once what
      // CountReachable sees.
      uint8_t& fire = grid->Records[recordNo].Bytes[kFireByte];
      const std::string name = KindName(buildingKind);
      const bool own = owner != 0 && owner == player::LocalPlayerId();
      if (kind == 6) {
        fire = value;
        // Kind 6 stores the value for any city, but lights and messages are for the owner, and
        // only for action 1.
        if (own && action == 1) {
          LightFire(recordNo);
          logged(base::Big5Text("暴民攻擊") + name + base::Big5Text("造成起火燃燒"));
        }
        return;
      }
      switch (action) {
        case 0:
          if (FireEngineOut) {
            // With the engine on its way the fire is only marked, without the message that it is
            // under control. CountReachable skips this value, so the building is not counted
            // again.
            fire = kFireWaitingEngine;
          } else {
            fire = 0;
            logged(name + base::Big5Text("的火勢已經控制住了"));
          }
          return;
        case 1:
          fire = value;
          if (own) {
            LightFire(recordNo);
            logged(name + base::Big5Text("一處發生火災"));
          }
          return;
        case 2:
          // The fire burns on with the new value; the chat tells that the station has no road to
          // it.
          fire = value;
          net::SystemChatLine(name + base::Big5Text("無道路連接，") + KindName(kFireStation) +
                              base::Big5Text("無法滅火"));
          return;
        case 3:
          fire = value;
          return;
        case 4:
          // Only the message: the fire byte is not changed and the building is not removed here.
          logged(name + base::Big5Text("一處因火災而燒毀"));
          return;
        default:
          return;
      }
    }
    case 2: {
      const uint8_t fromX = body.U8(7), fromY = body.U8(8), toX = body.U8(9), toY = body.U8(10);
      const uint8_t missing = body.U8(11);
      StartTyphoon(fromX, fromY, toX, toY);
      net::SystemChatLine(missing ? base::Big5Text("龍捲風來襲已造成") + Num(missing) + base::Big5Text("名居民失蹤")
                                  : base::Big5Text("龍捲風來襲，並無發生災情"));
      return;
    }
    case 3:
      net::SystemChatLine(base::Big5Text("地震發生，造成") + Num(body.U8(3)) + base::Big5Text("處馬路損壞"));
      // The chat line comes in any case, but the shaking needs a local player who is in the city
      // scene.
      if (player::TPlayer* me = player::LocalPlayer(); me && InCityScene()) me->StartShake();
      return;
    case 4:
      net::SystemChatLine(base::Big5Text("城市疫情爆發，損失市民") + Num(body.U16(3)) + base::Big5Text("人"));
      return;
    case 5:
      net::SystemChatLine(base::Big5Text("發生民眾暴動滋事，造成黃金損失") + Num(body.U16(3)) + base::Big5Text("個"));
      return;
    default:
      return;
  }
}

// Expects 15 readable bytes and does not check them; RevTownEvent does. The kind is at 0, the
// building kind at 1 and four figures from 7 on, whose meaning depends on the event kind. An
// unknown kind gives an empty line.
std::string FormatTownEvent(const uint8_t* event, const std::string& name) {
  // Low byte first: the bytes 0x34, 0x12 make 0x1234.
  const auto u16 = [&](size_t pos) { return static_cast<uint16_t>(event[pos] | (event[pos + 1] << 8)); };
  const uint8_t kind = event[0];
  const std::string building = KindName(u16(1));
  const uint16_t first = u16(7), second = u16(9), third = u16(11), fourth = u16(13);
  switch (kind) {
    case 1:
      return base::Big5Text("城市被玩家[") + name + "]" + base::Big5Text("攻擊");
    case 2:
      return base::Big5Text("城市被") + name + base::Big5Text("軍基地") + base::Big5Text("攻擊");
    case 3:
      return building + base::Big5Text("被破壞");
    case 5:
    case 6:
      return base::Big5Text("城市被黑帝斯軍攻擊");
    case 7:
      return base::Big5Text("城市被雷達誘來的黑帝斯軍攻擊");
    case 8:
      return building + base::Big5Text("被玩家") + "[" + name + "]" + base::Big5Text("破壞");
    case 9:
      return building + base::Big5Text("被黑帝斯軍") + base::Big5Text("破壞");
    case 10:
      return building + base::Big5Text("被") + name + base::Big5Text("軍") + base::Big5Text("破壞");
    case 11: {
      std::string line = base::Big5Text("自動修護") + building;
      // Only when gold, ore and food are all zero does the line say the repair cost nothing;
      // otherwise the zero ones are left out.
      if (first == 0 && second == 0 && third == 0) return line + base::Big5Text("無需花費資源");
      line += base::Big5Text("花費");
      if (first) line += base::Big5Text("黃金") + Num(first) + base::Big5Text("個");
      if (second) line += base::Big5Text("礦") + Num(second) + base::Big5Text("個");
      if (third) line += base::Big5Text("糧食") + Num(third) + base::Big5Text("個");
      return line;
    }
    case 12: {
      std::string parts;
      const auto part = [&](const char* what, uint16_t n) {
        // The comma goes in front of each part but the first, so 50 gold and 3 people, with no
        // ore, give "黃金50個,人口3個".
        if (n) parts += (parts.empty() ? "" : ",") + base::Big5Text(what) + Num(n) + base::Big5Text("個");
      };
      part("黃金", first);
      part("礦", second);
      // Population is the fourth figure; the third is not used for this kind.
      part("人口", fourth);
      return base::Big5Text("城市與黑帝斯軍交戰消耗資源") + parts;
    }
    case 13: {
      const gamedb::TGameTables* tables = actors::Tables();
      // Here the first figure is an item number for the table and the second how many were found.
      return building + base::Big5Text("進行搜尋得到") + (tables ? tables->Item.NameOf(first) : std::string()) +
             Num(second) + base::Big5Text("個");
    }
    case 14:
      return building + base::Big5Text("因支撐的門柱被破壞導致發生坍塌損毀");
    default:
      return {};
  }
}

void TStructManage::RevTownEvent(const net::BodyReader& body) {
  const double time = body.Double(2);
  // Up to byte 24 lies the event, and byte 25 starts the name. The check guarantees the 15 bytes
  // that FormatTownEvent reads through a bare pointer.
  if (body.Size() < 26) throw RangeFault("town event cut");
  const std::string_view event = body.Bytes().substr(10, 15);
  const std::string name = base::CutForWire(body.LenText(25), 255);
  // The line carries the time sent by the server, not the local clock as the tax and disaster
  // lines do.
  TownLine(FormatTownEvent(reinterpret_cast<const uint8_t*>(event.data()), name), time);
}

}  // namespace city

namespace city {

// ---- fire-station reach

int32_t TStructManage::CountReachable(uint8_t stationRecord) {
  // Counts the burning buildings this station can reach over roads, flooding the walk map once for
  // each. As a side effect it sets FireEngineTarget from the first one reached. With the engine
  // already out the answer is 0 and the target stays.
  const housing::TArchitectureMng* grid = Grid();
  const housing::RecBuilding* station = Record(stationRecord);
  if (!grid || !station || FireEngineOut) return 0;
  constexpr uint8_t kBlocked = 255;
  constexpr int32_t kSteps = 250;
  // Road cells only.
  std::array<uint8_t, kWalkColumns * kWalkRows> roads{};
  roads.fill(kBlocked);
  for (int32_t x = 1; x < kWalkColumns; ++x)
    for (int32_t y = 1; y < kWalkRows; ++y) {
      const uint8_t o = grid->Occupancy[static_cast<size_t>(x)][static_cast<size_t>(y)];
      // Occupancy values 101 to 200 open a cell to the flood; everything else stays blocked.
      if (WalkCellInZone(x, y) && o >= 101 && o <= 200) roads[static_cast<size_t>(x * kWalkRows + y)] = 0;
    }
  const auto open = [&](const housing::RecBuilding& rec) {
    const auto f = grid->FootprintOf(rec);
    if (!f) return;
    for (int32_t j = 0; j < f->Rows; ++j)
      for (int32_t k = 0; k < f->Columns; ++k) {
        // The footprint runs right and up from the building's cell. The offsets turn city cells
        // into walk map cells.
        const int32_t x = rec.X() + k - housing::kCityOffsetX, y = rec.Y() - j - housing::kCityOffsetY;
        if (WalkCellInZone(x, y)) Walk(x, y) = 0;
      }
  };
  const TPoint from{station->X() - housing::kCityOffsetX, station->Y() - housing::kCityOffsetY};
  int32_t count = 0;
  bool targetSet = false;
  for (int32_t r = 1; r <= kMaxSlots; ++r) {
    const housing::RecBuilding& rec = grid->Records[static_cast<size_t>(r)];
    const uint8_t fire = rec.Bytes[kFireByte];
    // Skips the station itself, buildings under construction, those without fire, and fires an
    // engine is at or has been marked for.
    if (r == stationRecord || rec.Kind() == 0 || rec.State() == kStateBuilding || fire == 0 ||
        fire == kFireEngineThere || fire == kFireWaitingEngine)
      continue;
    // Each flood leaves its numbers in the map, so every target starts again from the clean road
    // pattern.
    WalkMap = roads;
    // Station and target are opened as well, since on a map of roads alone the flood could neither
    // leave the one nor enter the other.
    open(*station);
    open(rec);
    const TPoint to{rec.X() - housing::kCityOffsetX, rec.Y() - housing::kCityOffsetY};
    if (!WalkCellInZone(from.X, from.Y) || !WalkCellInZone(to.X, to.Y)) continue;
    // Counting starts at 1 because 0 means open and not yet reached.
    Walk(from.X, from.Y) = 1;
    bool reached = false;
    for (int32_t step = 1; step <= kSteps && !reached; ++step) {
      bool grew = false;
      for (int32_t x = 1; x < kWalkColumns; ++x)
        for (int32_t y = 1; y < kWalkRows; ++y) {
          // Only cells numbered in the pass before spread. Cells filled now carry step + 1 and
          // wait for the next pass, so the numbers stay true distances.
          if (Walk(x, y) != step) continue;
          for (const TPoint d : {TPoint{0, -1}, TPoint{1, 0}, TPoint{-1, 0}, TPoint{0, 1}}) {
            const int32_t nx = x + d.X, ny = y + d.Y;
            if (!WalkCellInZone(nx, ny) || Walk(nx, ny) != 0) continue;
            // The cap keeps a distance from ever equalling kBlocked.
            Walk(nx, ny) = static_cast<uint8_t>(std::min(step + 1, 254));
            grew = true;
          }
        }
      reached = Walk(to.X, to.Y) != 0;
      // Nothing new was filled, so the target is cut off and further passes would change nothing.
      if (!grew) break;
    }
    if (!reached) continue;
    ++count;
    // Later fires are still counted, but the engine's target stays with the first in record order.
    if (targetSet) continue;
    targetSet = true;
    FireEngineTarget = {};
    for (int32_t x = 1; x < kWalkColumns && FireEngineTarget.X == 0; ++x)
      for (int32_t y = 1; y < kWalkRows; ++y)
        if (Walk(x, y) == 4) {
          FireEngineTarget = {x + housing::kCityOffsetX, y + housing::kCityOffsetY};
          break;
        }
  }
  return count;
}

}  // namespace city
