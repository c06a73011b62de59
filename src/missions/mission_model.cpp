/*
 * Turns rows of the mark table into missions and matches them with the player's marks. MissionAt
 * copies a record and its follower into a TMission, whose Id and FinishFlag are the keys that
 * MissionStep and FinishDigit look up in the player. The step then goes through StepMarker to
 * SectionAfter, which cuts that step's text out of the description.
 */
#include "missions/mission_model.h"

#include "gamedb/characters/mark_table.h"
#include "gamedb/table_files/table_format.h"
#include "player/player.h"

namespace missions {

namespace MarkOff = gamedb::MarkOffset;

TMission MissionAt(const gamedb::TFMark& marks, uint32_t record) {
  TMission m;
  // Records count from 1. Index 0 or one past the table gives the default mission, which callers
  // recognise by Record 0.
  if (record < 1 || record > marks.Count()) return m;
  const gamedb::TTableFile& rows = marks.Rows();
  m.Record = static_cast<uint16_t>(record);
  m.Name = rows.Text(record, MarkOff::Name);
  m.Description = rows.Text(record, MarkOff::SecondText);
  m.Id = rows.U16(record, MarkOff::Id);
  m.FinishFlag = record + 1 <= marks.Count() ? rows.U16(record + 1, MarkOff::Key) : 0;
  m.Level = rows.U8(record, MarkOff::Bytes516);
  m.Hidden = rows.U8(record, MarkOff::Hidden);
  m.StoryOrder = rows.U8(record, MarkOff::Order);
  m.TargetScene = rows.U16(record, MarkOff::Word523);
  m.TargetX = rows.U16(record, MarkOff::Word525);
  m.TargetY = rows.U16(record, MarkOff::Word527);
  return m;
}

std::string StepMarker(uint32_t step) {
  if (step == 0) return "#01";
  return step < 10 ? "#0" + std::to_string(step) : "#" + std::to_string(step);
}

bool SectionAfter(const std::string& description, const std::string& marker, std::string& out) {
  const size_t at = description.find(marker);
  if (at == std::string::npos) return false;
  const size_t from = at + marker.size();
  // The search starts behind the marker, so its own "#" does not end the section: "#01" in
  // "#01Go#02Back" gives "Go".
  const size_t end = description.find('#', from);
  out = description.substr(from, end == std::string::npos ? std::string::npos : end - from);
  return true;
}

bool FinishedSection(const std::string& description, std::string& out) {
  const size_t at = description.find("#99");
  if (at == std::string::npos) return false;
  out = description.substr(at + 3);
  return true;
}

uint8_t FinishDigit(const player::TPlayer& me, const TMission& m) { return me.GetMarkDigit(m.FinishFlag); }

uint8_t MissionStep(const player::TPlayer& me, const TMission& m) { return me.MarkCount(m.Id); }

TStoryTable BuildStoryTable(const gamedb::TFMark& marks) {
  TStoryTable table;
  const gamedb::TTableFile& rows = marks.Rows();
  for (uint32_t i = 1; i <= marks.Count(); i += 2) {
    if (rows.U8(i, MarkOff::Hidden) != 0) continue;
    const uint8_t order = rows.U8(i, MarkOff::Order);
    // The order is used as an index into the 101 slots, so larger values must be dropped here.
    if (order < 1 || order > 100) continue;
    table.Records[order] = static_cast<uint16_t>(i);
    // Counts records, not filled slots: two with the same order add 2, and the later one keeps the
    // slot.
    ++table.Count;
  }
  return table;
}

std::vector<uint16_t> SideMissions(const gamedb::TFMark& marks) {
  std::vector<uint16_t> side;
  const gamedb::TTableFile& rows = marks.Rows();
  for (uint32_t i = 1; i <= marks.Count(); i += 2)
    if (rows.U8(i, MarkOff::Hidden) == 0 && rows.U8(i, MarkOff::Order) == 0) side.push_back(static_cast<uint16_t>(i));
  return side;
}

}  // namespace missions
