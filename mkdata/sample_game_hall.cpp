/*
 * Turns the table kGameHallPlaces into one scene's sample data. Keeper events and NPC rows walk
 * the same table and meet through NpcId, and the map refers to its floor by the number that names
 * the JPEG. The functions share no changing state, so they can be called in any order.
 */
#include "sample_game_hall.h"

#include <string>

#include "base/big5_text.h"
#include "gamedb/table_files/table_format.h"
#include "sample_canvas.h"
#include "sample_keepers.h"
#include "sample_tables.h"
#include "testkit/jpeg_writer.h"
#include "testkit/map_writer.h"

namespace mkdata {

namespace {

constexpr int32_t kGameHallCell = 20;
constexpr uint16_t kGameHallAttendantFigure = 1002;

}  // namespace

const GameHallPlace& GameHallPlaceOf(uint8_t id) {
  for (const GameHallPlace& place : kGameHallPlaces)
    if (place.GameId == id) return place;
  // An id that no place has gets the first entry, the one for game 8, so a caller that must notice
  // a miss has to compare GameId.
  return kGameHallPlaces[0];
}

testkit::EveMember GameHallEvents() {
  testkit::EveMember m;
  for (const GameHallPlace& place : kGameHallPlaces) AddStandingKeeper(m, place.Index, place.NpcId, place.At);
  return m;
}

testkit::PackMember GameHallMap() {
  testkit::MapDescription m;
  m.Width = kGameHallWidth;
  m.Height = kGameHallHeight;
  m.Backgrounds = {{kGameHallFloorPicture, 0, 0}};
  // Whole division gives 51 by 38 cells, so the last 4 pixel columns and 8 pixel rows lie outside
  // the grid.
  m.WithGrid(kGameHallWidth / kGameHallCell, kGameHallHeight / kGameHallCell, 0);
  m.Name = std::to_string(kGameHallSceneId);
  return testkit::PackMember(m.Name + ".Map", testkit::WriteMap(m));
}

// A chequered floor with a carpet under each row of games and the doorway west.
testkit::ArchiveMember GameHallFloor() {
  Canvas c(kGameHallWidth, kGameHallHeight);
  c.Fill(0, 0, kGameHallWidth, kGameHallHeight, {120, 96, 70});
  for (int32_t y = 0; y < kGameHallHeight; y += 64)
    for (int32_t x = (y / 64) % 2 * 64; x < kGameHallWidth; x += 128) c.Fill(x, y, 64, 64, {132, 106, 78});
  // Each carpet reaches under one row of places: those at y 260 stand on the one from 200 to 289.
  for (int32_t top : {200, 360, 500}) c.Fill(210, top, 600, 90, {150, 40, 48});
  c.Fill(0, 400, 60, 80, {60, 44, 30});
  return testkit::ArchiveMember(std::to_string(kGameHallFloorPicture) + ".jpg", testkit::WriteJpeg(c.Jpeg()));
}

std::vector<testkit::TableRow> GameHallNpcRows() {
  std::vector<testkit::TableRow> rows;
  for (const GameHallPlace& place : kGameHallPlaces)
    rows.push_back(SampleNpcRow(place.NpcId, kGameHallAttendantFigure, place.NameUtf8));
  return rows;
}

testkit::TableRow GameHallSceneRow() {
  testkit::TableRow row(gamedb::kSceneFormat, {{gamedb::SceneOffset::Id, kGameHallSceneId}});
  row.Text(gamedb::SceneOffset::Name, base::Big5Text("遊戲廳"));
  return row;
}

}  // namespace mkdata
