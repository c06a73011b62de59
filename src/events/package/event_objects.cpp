/*
 * Frees and seeds the object tables of one scene, and draws role areas and zone frames into 16-bit
 * pixel buffers. Freeing runs from holder to events, conditions, results and fights. Holders,
 * events and results are moved out of their slots before their contents are followed, so a second
 * free of the same slot does nothing. FreeEvent leaves EventCount alone: the holder's list or
 * FreeAll lowers it.
 */
#include "events/package/event_objects.h"

#include <algorithm>
#include <string>

#include "base/big5_text.h"
#include "base/service.h"
#include "media/raster/fills.h"
#include "platform/system/log.h"
#include "seams/shell.h"

namespace events {

namespace {

// Tables have one slot beyond their highest number: of 101 role slots, 100 passes while 101 and -1
// fail.
template <typename Table>
bool InTable(const Table& table, int slot) {
  return slot >= 0 && static_cast<size_t>(slot) < table.size();
}

}  // namespace

void TRole::DrawArea(uint16_t* pixels, int32_t width, int32_t height, TPoint origin) const {
  if (!pixels) return;
  // With HomeX 400, AreaHalfWidth 50 and origin.X -300, the tint spans 50 to 150 in the buffer.
  TRect area{HomeX - AreaHalfWidth + origin.X, HomeY - AreaHalfHeight + origin.Y, HomeX + AreaHalfWidth + origin.X,
             HomeY + AreaHalfHeight + origin.Y};
  media::FillRectHalf16(width, height, pixels, area, 0x800080);
}

void TZone::DrawFrame(uint16_t* pixels, int32_t width, int32_t height, TPoint shift, TColor colour) const {
  if (!pixels) return;
  TRect frame{Left + shift.X, Top + shift.Y, Left + Width + shift.X, Top + Height + shift.Y};
  media::DrawFrameRect16(width, height, pixels, frame, colour, 3);
}

TEventTables::TEventTables() = default;
TEventTables::~TEventTables() = default;

void TEventTables::FreeHolderEvents(TEventList& holder, std::string_view holderName) {
  // EventCount may exceed the ten EventNo slots, so the walk is capped, while the subtraction
  // below uses the full count.
  const int listed = std::min<int>(holder.EventCount, kHolderEvents);
  for (int p = 1; p <= listed; ++p) FreeEvent(holder.EventNo[static_cast<size_t>(p)]);
  holder.EventNo.fill(0);
  // Compared first because the count is unsigned: 12 less 3 gives 9, but 2 less 3 would wrap to
  // 65535.
  if (EventCount >= holder.EventCount) {
    EventCount = static_cast<uint16_t>(EventCount - holder.EventCount);
  } else {
    // Two holders listing one event: the scene's data is at fault.
    platform::LogWarning("scene " + std::to_string(Scene) + ": " + std::string(holderName) + " lists " +
                         std::to_string(holder.EventCount) + " events, but only " + std::to_string(EventCount) +
                         " are left of the scene's: two holders list the same event");
    base::Service<seams::MessageBox>().ShowMessage(base::Big5Text("事件個數錯誤"));
  }
  holder.EventCount = 0;
}

void TEventTables::FreeRole(int slot) {
  if (!InTable(Roles, slot) || !Roles[static_cast<size_t>(slot)]) return;
  // The slot empties here, yet the role lives until the function returns, as its list and Id are
  // still needed.
  std::unique_ptr<TRole> role = std::move(Roles[static_cast<size_t>(slot)]);
  FreeHolderEvents(*role, "role " + std::to_string(slot) + " (NPC " + std::to_string(role->Id) + ")");
}

void TEventTables::FreeDoor(int slot) {
  if (!InTable(Doors, slot) || !Doors[static_cast<size_t>(slot)]) return;
  std::unique_ptr<TDoor> door = std::move(Doors[static_cast<size_t>(slot)]);
  // With DoorCount at 0 the door goes alone; its events keep their slots and stay in EventCount.
  if (DoorCount != 0) FreeHolderEvents(*door, "door " + std::to_string(slot));
}

void TEventTables::FreeMine(int slot) {
  if (!InTable(Mines, slot) || !Mines[static_cast<size_t>(slot)]) return;
  std::unique_ptr<TMine> mine = std::move(Mines[static_cast<size_t>(slot)]);
  FreeHolderEvents(*mine, "mine " + std::to_string(slot));
}

void TEventTables::FreeCondition(TCondition& condition) {
  for (std::unique_ptr<TResult>& result : condition.Results) {
    if (!result) continue;
    std::unique_ptr<TResult> gone = std::move(result);
    if (gone->Kind != kFightResult) continue;
    // Lowered once per fight result, even when the slot named by OperandC is already empty.
    if (FightCount > 0) --FightCount;
    if (InTable(Fights, gone->OperandC)) Fights[gone->OperandC].reset();
  }
  condition.ResultCount = 0;
}

void TEventTables::FreeEvent(int slot) {
  if (!InTable(Events, slot) || !Events[static_cast<size_t>(slot)]) return;
  std::unique_ptr<TEvent> event = std::move(Events[static_cast<size_t>(slot)]);
  for (std::unique_ptr<TCondition>& condition : event->Conditions)
    if (condition) FreeCondition(*condition);
  event->Number = 0;
  event->ConditionCount = 0;
}

void TEventTables::FreeFight(int slot) {
  if (InTable(Fights, slot)) Fights[static_cast<size_t>(slot)].reset();
}

void TEventTables::FreeSurface(int slot) {
  if (InTable(Surfaces, slot)) Surfaces[static_cast<size_t>(slot)].reset();
}

void TEventTables::FreeAll() {
  // Holders go first, so EventCount falls with their lists; the counted loops below take what no
  // holder listed. Starting at 0 includes the spare, and the clamp keeps a negative or oversized
  // RoleCount inside the table.
  for (int i = 0; i <= std::clamp(RoleCount, 0, kRoleSlots); ++i) FreeRole(i);
  for (int i = 0; i <= std::min<int>(DoorCount, kDoorSlots); ++i) FreeDoor(i);
  for (int i = 0; i <= std::min<int>(MineCount, kMineSlots); ++i) FreeMine(i);
  // A count that reached 0 is not lowered further.
  auto freeCounted = [](auto& table, uint16_t& count, auto free) {
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
      if (!table[static_cast<size_t>(i)]) continue;
      free(i);
      if (count > 0) --count;
    }
  };
  // The functions passed here must not lower the same count themselves, or each object would be
  // counted twice.
  freeCounted(Fights, FightCount, [this](int i) { FreeFight(i); });
  freeCounted(Events, EventCount, [this](int i) { FreeEvent(i); });
  freeCounted(Surfaces, SurfaceCount, [this](int i) { FreeSurface(i); });
  RoleCount = 0;
  DoorCount = 0;
  MineCount = 0;
  // Objects a failed load left beyond the counts go too, silently.
  for (auto& role : Roles) role.reset();
  for (auto& door : Doors) door.reset();
  for (auto& mine : Mines) mine.reset();
}

// Replaces whatever slot 0 held and leaves the counts unchanged.
void TEventTables::MakeSpares() {
  Roles[0] = std::make_unique<TRole>();
  Doors[0] = std::make_unique<TDoor>();
  Mines[0] = std::make_unique<TMine>();
  Surfaces[0] = std::make_unique<TSurface>();
  auto fight = std::make_unique<TFight>();
  fight->SideA[0] = std::make_unique<TEnemy>();
  fight->SideB[0] = std::make_unique<TEnemy>();
  auto fightEvent = std::make_unique<TFightEvent>();
  fightEvent->WinConditions[0] = std::make_unique<TWinCondition>();
  fight->FightEvents[0] = std::move(fightEvent);
  Fights[0] = std::move(fight);
  auto event = std::make_unique<TEvent>();
  auto condition = std::make_unique<TCondition>();
  condition->Results[0] = std::make_unique<TResult>();
  event->Conditions[0] = std::move(condition);
  Events[0] = std::move(event);
}

}  // namespace events
