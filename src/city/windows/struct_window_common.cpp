/*
 * Gives the building windows one shared way to the shell, the city manager, the pictures and the
 * building table, along with common drawing and placement. The lookups tolerate a missing database
 * or table and answer with null, 0, false or -1, which the drawing helpers here accept without
 * drawing. Nothing is cached: each call asks the current service or global again.
 */
#include "city/windows/struct_window_common.h"

#include <string>

#include "actors/sprite_world.h"
#include "base/semantics.h"
#include "city/city_manage.h"
#include "city/strategic_map/strategic_map.h"
#include "city/structures/struct_manage.h"
#include "city/windows/city_windows.h"
#include "city/windows/struct_produce_form.h"
#include "gamedb/game_tables.h"
#include "gamedb/screen/draw_helpers.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/minigames.h"
#include "seams/shell.h"
#include "widgets/widget_state.h"

namespace city {

namespace {

constexpr uint16_t kStructWindowsHighestLevelByte = gamedb::BuildingOffset::Byte23;

}  // namespace

// All three must hold: the city scene is on, the local player's fight state is 0 and no mini game
// runs. The production window hides itself as soon as one fails.
bool InPlayableCity() {
  return TStructManage::InCityScene() && player::LocalPlayerFightState() == 0 &&
         !base::Service<seams::MiniGames>().MiniGameRunning();
}

seams::MainForm& StructWindowsShell() { return base::Service<seams::MainForm>(); }

TStructManage* StructWindowsCity() { return StructManage(); }

// Without a send handler the body is dropped silently.
void StructWindowsSend(TStructManage& m, const std::string& body) {
  if (m.Send) m.Send(body);
}

// Only made active again: showing it anew would ask for the city list and
// centre the view on the own city.
void StructWindowsKeepMapActive() {
  if (TVillageStrategicMap* map = StrategicMap()) map->BringToFront();
}

media::TQo_CachePicDB* StructWindowsPictures() { return widgets::PictureDatabase(); }

// The -1 for a missing database can go straight to StructWindowsDrawPic, which skips negative
// numbers.
int32_t StructWindowsPic(const std::string& name) {
  media::TQo_CachePicDB* db = StructWindowsPictures();
  return db ? db->GetPicIndex(name) : -1;
}

void StructWindowsDrawPic(int32_t picture, int32_t x, int32_t y) {
  if (media::TQo_CachePicDB* db = StructWindowsPictures(); db && picture >= 0) db->Draw(picture, x, y, 1, 0);
}

void StructWindowsSmall(int32_t x, int32_t y, const std::string& text, uint8_t effect) {
  media::TextWriter.TextOutSmall(x, y, effect, kWhite, 0, 0, 0, text, nullptr, 0);
}

void StructWindowsRegular(int32_t x, int32_t y, const std::string& text, int32_t effect) {
  media::TextWriter.TextOut(x, y, effect, kWhite, 0, media::LineWidth16(text), 16, text, nullptr, 0, 0);
}

const gamedb::TFBuilding* StructWindowsTable() {
  const gamedb::TGameTables* tables = actors::Tables();
  return tables ? &tables->Building : nullptr;
}

// Table rows count from 1, so an index of 0 means the kind has no row.
bool StructWindowsKnown(uint16_t kind) {
  const gamedb::TFBuilding* t = StructWindowsTable();
  return t && kind != 0 && t->IndexOf(kind) != 0;
}

uint8_t StructWindowsHighestLevel(uint16_t kind) {
  const gamedb::TFBuilding* t = StructWindowsTable();
  const uint16_t row = t ? t->IndexOf(kind) : 0;
  return row ? t->Rows().U8(row, kStructWindowsHighestLevelByte) : 0;
}

// Gives 0 without a table, so a caller that divides by the result has to test it first.
int32_t StructWindowsMaxDurability(uint16_t kind, uint8_t level) {
  const gamedb::TFBuilding* t = StructWindowsTable();
  return t ? t->ValueAtLevel(kind, level) : 0;
}

// The record number is written even when the slot has no record; it is then 0 and the result is
// null.
const housing::RecBuilding* StructWindowsRecordOfSlot(const TStructManage& m, uint16_t slot, uint8_t* recordNo) {
  const int32_t r = CityStructRecordIndex(slot);
  if (recordNo) *recordNo = static_cast<uint8_t>(r);
  return r ? m.Record(r) : nullptr;
}

// The number is tested before the lookup, so zero and negative ones never reach SceneElement.
bool StructWindowsHasLevelZeroElement(uint16_t kind, uint8_t direction) {
  const int32_t number = TStructManage::ElementNumber(kind, 0, direction);
  return number > 0 && SceneElement(number) != nullptr;
}

// Kind 118 starts at direction 0 and the rest at 1. The list icon and the first placing both use
// this, so they show the same side.
uint8_t StructWindowsFirstDirection(uint16_t kind) { return kind == 118 ? 0 : 1; }

// Offsets count from the given point, with time on the first row and two resources on each of the
// next two. A missing icon leaves its number in place.
void StructWindowsDrawCostBlock(TPoint at, const TStructCost& cost) {
  StructWindowsDrawPic(StructWindowsPic("Icon_Time"), at.X + 16, at.Y + 73);
  StructWindowsSmall(at.X + 38, at.Y + 75, gamedb::FormatMinutes(cost.Minutes));
  StructWindowsDrawPic(StructWindowsPic("Icon_Metal"), at.X + 14, at.Y + 91);
  StructWindowsSmall(at.X + 38, at.Y + 95, std::to_string(cost.Gold));
  StructWindowsDrawPic(StructWindowsPic("Icon_Food"), at.X + 76, at.Y + 91);
  StructWindowsSmall(at.X + 103, at.Y + 95, std::to_string(cost.Food));
  StructWindowsDrawPic(StructWindowsPic("Icon_Mine"), at.X + 14, at.Y + 114);
  StructWindowsSmall(at.X + 38, at.Y + 113, std::to_string(cost.Ore));
  StructWindowsDrawPic(StructWindowsPic("Icon_People"), at.X + 76, at.Y + 109);
  StructWindowsSmall(at.X + 103, at.Y + 113, std::to_string(cost.Population));
}

// Stacks the window under the production list, or else under the soldier window. With the list at
// y 190, its height 205 and a gap of 5, the window lands at y 400. The soldier case still takes
// its x from the production list, which must therefore exist even while hidden. With neither
// visible, the window keeps its own x and moves to the fallback height.
void StructWindowsPlaceUnderProduction(widgets::TQo_GrBasic& window, int32_t gap, int32_t fallbackY) {
  const TStructProduceForm* produce = StructProduceForm();
  const TSoldierInfoForm* soldiers = SoldierInfoForm();
  if (produce && produce->Visible)
    window.SetPos(produce->X, produce->Y + produce->H + gap);
  else if (produce && soldiers && soldiers->Visible)
    window.SetPos(produce->X, soldiers->Y + soldiers->H + gap);
  else
    window.SetPos(window.X, fallbackY);
}

}  // namespace city
