#pragma once
// Scene event records into the run-time objects: events with their
// conditions and results, NPC roles, doors, mines, dialog surfaces and
// fights. A value too wide for its field stops a record's conversion there
// (false); what was set before stays.
#include <array>
#include <cstdint>

#include "base/types.h"
#include "events/package/eve_file.h"
#include "events/package/event_objects.h"

namespace gamedb {
class TFMark;
}

namespace events {

bool ConvertEveData(const TEveData& record, TEvent& event, const gamedb::TFMark* marks = nullptr);
// May rewrite the record's Speed (anything but 1..10 becomes 2).
bool ConvertNpcData(TWy_Npc& record, TRole& role);
bool ConvertDoor(const TWY_Door& record, TDoor& door);
bool ConvertMine(const TWY_Mine& record, TMine& mine);
void ConvertInteract(const TInteract& record, TSurface& surface);
void ConvertBattle(const TBattle& record, TFight& fight);

// Column and row of the cell holding a point: ceiling of the distance from
// the origin over the cell size.
TPoint PointToCell(TPoint point, int32_t cellWidth, int32_t cellHeight, TPoint origin);
// Kind, SubKind, Value1, Value3 and the record's last four bytes, big-endian.
std::array<uint8_t, 14> PackCdnKey(const TCdnFields& record);

}  // namespace events
