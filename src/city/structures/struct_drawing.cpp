// The loaded city in the frame: which building takes the pointer, each
// building's slices by its state, the fading ruins, see-through buildings
// near the people, fires, soldier units' strength, job bars, the guide and
// the pointer hints.
#include <algorithm>
#include <string>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/semantics.h"
#include "city/structures/struct_manage.h"
#include "city/windows/struct_produce_form.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "media/sound/sound_system.h"
#include "media/text/text_writer.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "widgets/input_device.h"
#include "widgets/widget_state.h"
#include "world/grid_geometry.h"
#include "world/swm_data.h"
#include "world/world_objects.h"

namespace city {

namespace {

constexpr uint8_t kSeeThroughLevel = 130;
constexpr uint32_t kRuinFullMs = 5000, kRuinHalfMs = 10000, kRuinGoneMs = 15000;
constexpr uint8_t kRuinAlphas[] = {255, 180, 100};
constexpr TColor kLabelColour = 0xFF00, kHintColour = 0xFFFFFF;
constexpr int32_t kGuideFrameW = 39, kGuideFrameH = 46, kGuideDelay = 5;
constexpr uint32_t kWorkSoundAt = 1000, kWorkSoundPeriod = 3000;
constexpr uint8_t kFightStateWatching = 5;
constexpr int32_t kJobBarWidth = 47;

media::TQo_CachePicDB* Pictures() { return widgets::PictureDatabase(); }

// Gives -1 without a picture database, the value the picture fields here use for "none yet".
int32_t FindOrLoad(const char* name) {
  media::TQo_CachePicDB* db = Pictures();
  return db ? world::ResolvePicture(db, name) : -1;
}

const gamedb::TGameTables* Tables() { return actors::Tables(); }

// The guide and move hints are outlined; the road modes' hints are plain.
void Hint(const char* utf8, int32_t x, int32_t y, uint8_t effect = 2) {
  media::TextWriter.TextOutSmall(x, y, effect, kHintColour, 0, 0, 0, base::Big5Text(utf8), nullptr, 0);
}

uint32_t Ticks() { return platform::GetClock().TickCount(); }

// The first listed slice: a building's once-a-frame work runs with it.
uint8_t FirstSlice(const world::TSceElement& e) {
  for (uint8_t q = 1; q <= world::kMaxElementCells; ++q)
    if (e.Slices[q].Depth != 0) return q;
  return 0;
}

}  // namespace

// ---- geometry

TPoint TStructManage::Pointer() const {
  const widgets::TQo_HInputDevice* device = Device();
  return device ? device->GetMousePos() : TPoint{};
}

TPoint TStructManage::PointerCell() const {
  const housing::TArchitectureMng* grid = Grid();
  if (!grid) return {};
  const TPoint p = Pointer(), v = View();
  // The pointer is in screen pixels; adding the view offset gives the map point the grid expects.
  return grid->ScreenToCell({p.X + v.X, p.Y + v.Y});
}

// CellSpanToScreen, then back to the scene grid's point: where an element
// whose first footprint cell lies on the grid cell has its corner.
TPoint SpanPoint(const housing::TArchitectureMng& grid, TPoint cell, const world::TSceElement& e) {
  const TPoint top = grid.CellToScreen(cell.X, cell.Y);
  const TPoint first = world::GridCellToScreen(e.Cells[1].Column, e.Cells[1].Row);
  // Taking off the first cell's own offset gives the element's corner, and the trip through a
  // scene cell and back snaps it to the scene grid.
  const TPoint scene = world::GridScreenToCell(top.X - first.X, top.Y - first.Y);
  return world::GridCellToScreen(scene.X, scene.Y);
}

// The point is on the map, not the screen: callers subtract View before they draw or hit-test.
std::optional<TPoint> TStructManage::BasePoint(const TGdStruct& b) const {
  const housing::TArchitectureMng* grid = Grid();
  const housing::RecBuilding* rec = Record(b.RecordNo);
  if (!grid || !rec || !b.Element || b.Kind == 0) return std::nullopt;
  return SpanPoint(*grid, {rec->X(), rec->Y()}, *b.Element);
}

// The building slot keeps ownership of the element, so the pointer is for immediate use only.
world::TSetSceElement* TStructManage::ElementOfRecord(int32_t recordNo) {
  const uint16_t slot = SlotOfRecord(recordNo);
  return slot == 0 ? nullptr : Buildings[slot].Element.get();
}

// Gives the picture the hit test uses, following the same states as DrawBuildingSlice so that the
// pointer meets what is on screen; -1 means the building cannot be hit.
int32_t TGdStruct::CurrentPicture() const {
  const housing::RecBuilding* rec = Manager ? Manager->Record(RecordNo) : nullptr;
  if (!rec || !Element) return -1;
  switch (rec->State()) {
    case 0:
    case kStateHidden:
      return -1;
    case kStateBuilding:
      return Element->BuildPicOf(Manager->BuildingJobProgress(rec->Kind(), RecordNo));
    case kStateSecond:
      return Element->PlatePic;
    case kStateSortied:
    case kStateSortied2:
      // While the unit is out only its base can be pointed at; DrawBuildingSlice looks that
      // picture up.
      return BasePicture;
    default:
      return rec->State() > kStateSearching ? -1 : Element->PicIndex;
  }
}

// ---- hit testing

void TGdStruct::FramePass(widgets::TQo_HInputDevice& device) {
  if (!Shown) return;
  PicIndex = CurrentPicture();
  const bool hit = PicIndex >= 0 && HitTest(device.MouseX, device.MouseY);
  if (hit) device.FStopObject = this;
  Hover = hit;
  MouseOver = hit ? 1 : 0;
  if (Element) Element->Hovered = hit ? 1 : 0;
  Focused = device.FFocusedObject == this ? 1 : 0;
}

void TStructManage::HoverPass() {
  // Cleared ahead of the early returns, so DrawOverlays finds no stale slot when the pass is
  // skipped.
  HoveredSlot = 0;
  if (Tornado && Tornado->Active) Tornado->Move();
  if (player::LocalPlayerFightState() != 0 || !InCityScene()) return;
  FoundMarks.fill(0);
  VisitedMarks.fill(0);
  housing::TArchitectureMng* grid = Grid();
  if (!grid || grid->Count == 0) return;
  widgets::TQo_HInputDevice* device = Device();
  const TRect zone = grid->ZoneRect(ZoneKind);
  const TPoint view = View();
  int32_t visited = 0;
  bool hit = false;
  // Runs from the right and bottom edges back to the left and top, and the first building hit in
  // that order keeps the pointer. It ends early once grid->Count different records were seen.
  for (int32_t x = zone.Right; x >= zone.Left && visited < grid->Count; --x)
    for (int32_t y = zone.Bottom; y >= zone.Top && visited < grid->Count; --y) {
      const uint8_t r = BuildingAt({x, y});
      // A footprint covers several cells; the mark has each record handled at its first cell only.
      if (r == 0 || VisitedMarks[r]) continue;
      VisitedMarks[r] = 1;
      ++visited;
      const uint16_t slot = SlotOfRecord(r);
      if (slot == 0) continue;
      TGdStruct& b = Buildings[slot];
      // The position must be set before FramePass, whose hit test depends on it. It is also kept
      // up to date while placing, when no hit test runs.
      if (const std::optional<TPoint> base = BasePoint(b)) b.SetPos(base->X - view.X, base->Y - view.Y);
      // While something is being placed, or once a building was hit, the rest only lose their
      // hover.
      if (PlacingMode != 0 || hit || !device) {
        b.Hover = false;
        b.MouseOver = 0;
        continue;
      }
      b.FramePass(*device);
      if (b.Hover) {
        hit = true;
        HoveredSlot = slot;
        FoundMarks[r] = 1;
      }
    }
}

// ---- see-through

void TStructManage::ClearHighlights() {
  for (TGdStruct& b : Buildings)
    if (b.Element) b.Element->Translucent = 0;
}

// Walks n + 1 cells from the given one, x and y both rising, and marks the buildings there that
// could cover it.
void TStructManage::HighlightDiagonal(TPoint cell, int32_t n) {
  const housing::TArchitectureMng* grid = Grid();
  if (!grid) return;
  for (int32_t i = 0; i <= n; ++i) {
    const TPoint at{cell.X + i, cell.Y + i};
    if (!grid->CellInZone(at, ZoneKind)) continue;
    const uint8_t r = BuildingAt(at);
    const housing::RecBuilding* rec = r ? Record(r) : nullptr;
    world::TSetSceElement* e = rec ? ElementOfRecord(r) : nullptr;
    // A building farther along than its longer footprint side is left alone: a 2 by 3 one is
    // marked at step 3 but not at step 4. A found element implies a record, so rec is not null
    // after the first test.
    if (!e || rec->Kind() == kRoad || std::max(e->FootW, e->FootH) < i) continue;
    e->Translucent = 1;
    // StepGate opens a gate only when it is engaged, so this mark links the see-through pass to
    // the gate's movement.
    if (rec->Kind() == kGate) e->Engaged = 1;
  }
}

void TStructManage::HighlightUnderCursor() {
  if (PlacingMode != 0) HighlightDiagonal(PointerCell(), 10);
}

// ---- buildings

void TStructManage::DrawBuildingSlice(int32_t recordNo, uint8_t slice, TPoint screen) {
  // Called once per slice. Work that belongs to the whole building, such as damage, draw position,
  // gate step and fire tick, runs with the first listed slice only.
  const uint16_t slot = SlotOfRecord(recordNo);
  const housing::RecBuilding* rec = Record(recordNo);
  const gamedb::TGameTables* tables = Tables();
  if (slot == 0 || !rec || !tables) return;
  TGdStruct& b = Buildings[slot];
  world::TSetSceElement* e = b.Element.get();
  if (!e) return;
  const bool first = slice == FirstSlice(*e);
  if (first) {
    // The bar shows the damage: maximum less the hit points.
    const int32_t maximum = tables->Building.ValueAtLevel(rec->Kind(), rec->Level());
    // With a maximum of 1000 and 700 hit points the damage is 300. Hit points above the maximum
    // give 0 instead of wrapping in the 16-bit field.
    const uint16_t damage = static_cast<uint16_t>(std::clamp<int32_t>(maximum - rec->HitPoints(), 0, 65535));
    e->Damage = e->ShownDamage = damage;
    e->MaxValue = static_cast<uint16_t>(std::clamp<int32_t>(maximum, 0, 65535));
  }
  if (!b.Shown) return;
  int32_t x = screen.X, y = screen.Y;
  if (first) {
    // Kept for DrawOverlays and DrawLabels, which place the bar and the name from it after all
    // slices are drawn. Some states below move it.
    b.DrawX = x, b.DrawY = y;
    media::TQo_CachePicDB* db = Pictures();
    if (player::LocalPlayerFightState() != kFightStateWatching && IsSoldierKind(rec->Kind()) && b.FireTick == 0 && db) {
      // Looked up while still negative, then kept. The base is drawn ahead of the unit's first
      // slice so that the unit stands on it.
      if (b.BasePicture < 0) b.BasePicture = FindOrLoad("RobotBase");
      const housing::TArchitectureMng* grid = Grid();
      const TPoint cell = grid ? grid->CellToScreen(rec->X(), rec->Y()) : TPoint{};
      const TPoint view = View();
      db->Draw(b.BasePicture, cell.X - view.X - 50, cell.Y - view.Y - 2, 1, 0);
    }
    // Set only when the handcart is drawn; DrawOverlays uses it up, so the guide arrow does not
    // appear in a frame without the cart.
    if (rec->Kind() == kHandcart) GuidePoint = TPoint{x, y};
  }
  e->Hovered = b.Hover ? 1 : 0;
  // The building being moved shows through, so the ground under it stays visible.
  if ((PlacingMode == 3 || PlacingMode == 5) && recordNo == ModeRecord) e->Translucent = 1;
  switch (rec->State()) {
    case 0:
    case kStateHidden:
      break;
    case kStateBuilding: {
      if (rec->Kind() == kRaisedUnit) rec->Orientation() == 1 ? y -= 25 : x += 50;
      // The returned point tells where the unfinished picture really begins; a nonzero Y moves the
      // label and bar there.
      const TPoint at = e->DrawBuildSlice(x, y, slice, BuildingJobProgress(rec->Kind(), recordNo));
      if (first && at.Y != 0) b.DrawY = at.Y;
      break;
    }
    case kStateSecond: {
      const TPoint at = e->DrawPlateSlice(x, y, slice);
      if (first && at.Y != 0) b.DrawY = at.Y;
      break;
    }
    case kStateSortied:
    case kStateSortied2:
      // No slice of the building itself is drawn in these states, so the anchor moves down towards
      // the base that is left.
      if (first) b.DrawY = y + 50;
      break;
    default:
      if (rec->State() > kStateSearching) break;
      // Roads and gates are tested before the see-through flag because they have their own
      // drawing; the gate takes the see-through level as an argument.
      if (rec->Kind() == kRoad) {
        e->DrawRoad(x, y, slice);
      } else if (rec->Kind() == kGate) {
        // Stepped before its first slice is drawn, and only then, so the state is not changed
        // again between the slices of a frame.
        if (first) StepGate(*e);
        e->DrawGate(x, y, slice, kSeeThroughLevel);
      } else if (e->Translucent) {
        e->DrawTranslucent(x, y, slice, kSeeThroughLevel);
      } else {
        e->DrawSlice(x, y, slice);
      }
      break;
  }
  if (!first) return;
  // Counts frames: an AnimInterval of 120 gives a tick every 4 frames, and anything below 60 gives
  // one every frame.
  if (++b.FireTick >= std::max<uint16_t>(1, e->AnimInterval / 30)) {
    b.FireTick = 0;
    TickFireLights(b);
  }
}

// The gate opens while the player walks by it and closes once he has arrived.
void TStructManage::StepGate(world::TSetSceElement& e) {
  const player::TPlayer* me = player::LocalPlayer();
  if (!me) return;
  // The player counts as walking until the path is used up and the map position equals the target.
  const bool walking = me->PathPos != me->PathLen || me->MapX != me->TargetX || me->MapY != me->TargetY;
  if (walking && e.Engaged) {
    // States 2 and 3 are left out, so an opening under way is not started again on each frame.
    if (e.GateState == 0 || e.GateState == 1 || e.GateState == 4) e.GateState = 2;
  } else if (!walking) {
    // Dropping Engaged means the gate needs a new mark from HighlightDiagonal before it opens for
    // the next walk.
    if (e.GateState == 2 || e.GateState == 3) e.GateState = 4, e.Engaged = 0;
    if (e.GateState == 1) e.Engaged = 0;
  }
}

// ---- fire

void TStructManage::PlaceFireLights(TGdStruct& b) {
  const housing::RecBuilding* rec = Record(b.RecordNo);
  const housing::TArchitectureMng* grid = Grid();
  media::TQo_CachePicDB* db = Pictures();
  if (!rec || !grid || !db || rec->Bytes[kFireByte] == 0) return;
  // Up to three corners burn. A record at (10, 20) with 2 columns and 3 rows gets (10, 20), (11,
  // 18) and (11, 20); a single cell gets only the first. FireLights must not hold more entries
  // than this array.
  const TPoint cells[] = {{rec->X(), rec->Y()},
                          {rec->X() + b.FootCols - 1, rec->Y() - b.FootRows + 1},
                          {rec->X() + b.FootCols - 1, rec->Y()}};
  const bool used[] = {true, b.FootRows >= 2, b.FootCols >= 2};
  for (size_t k = 0; k < b.FireLights.size(); ++k) {
    // Created at the first fire and reused for later ones.
    if (!b.FireLights[k]) b.FireLights[k] = std::make_unique<media::TcalamityLight>(*db);
    media::TcalamityLight& light = *b.FireLights[k];
    light.Reset();
    light.Restart();
    if (!used[k]) {
      // The negative position marks an unused light, which DrawOverlays skips.
      light.MapX = light.MapY = -1;
      continue;
    }
    const TPoint at = grid->CellToScreen(cells[k].X, cells[k].Y);
    light.MapX = at.X + 18, light.MapY = at.Y + 18;
  }
}

void TStructManage::TickFireLights(TGdStruct& b) {
  const housing::RecBuilding* rec = Record(b.RecordNo);
  if (!rec || rec->Bytes[kFireByte] == 0) return;
  // Restarting finished lights keeps the fire burning for as long as the record's fire byte is
  // set.
  for (auto& light : b.FireLights)
    if (light && light->IsFinished()) light->Restart();
}

// ---- ruins

uint8_t TStructManage::RuinAlpha(uint32_t age) {
  // Each limit belongs to the stronger step: age 5000 gives 255, 5001 gives 180, 10001 gives 100,
  // and 15001 gives 0, which ends the ruin.
  if (age > kRuinGoneMs) return 0;
  return kRuinAlphas[age <= kRuinFullMs ? 0 : age <= kRuinHalfMs ? 1 : 2];
}

void TStructManage::DrawRuinMarks() {
  media::TQo_CachePicDB* db = Pictures();
  const TPoint view = View();
  const uint32_t now = Ticks();
  for (int32_t m = 1; m <= kMaxRuins; ++m) {
    TRuinMark& mark = RuinMarks[static_cast<size_t>(m)];
    if (!mark.InUse) continue;
    // The clock starts when the mark is first drawn, not when it is made, so the ruin gets its
    // full time on screen.
    if (!mark.Started) mark.Started = true, mark.StartTick = now;
    // The unsigned difference stays right when the tick counter wraps round.
    const uint8_t alpha = RuinAlpha(now - mark.StartTick);
    if (alpha == 0) {
      // Resetting the whole mark frees the slot and clears Started, so the next ruin here gets its
      // own clock.
      mark = {};
      if (RuinLights[static_cast<size_t>(m)]) RuinLights[static_cast<size_t>(m)]->Reset();
      continue;
    }
    if (db && mark.Picture >= 0) db->DrawAlpha(mark.Picture, mark.Screen.X - view.X, mark.Screen.Y - view.Y, alpha);
  }
}

// ---- soldier units

std::pair<int32_t, int32_t> TStructManage::UnitStrength(uint16_t kind, uint8_t level, uint16_t hp) const {
  // Goes from the building kind to its table row, from there to an NPC id and that NPC's row. The
  // pair is full strength and current strength, {0, 0} when a link is missing.
  const gamedb::TGameTables* tables = Tables();
  if (!tables || !IsSoldierKind(kind)) return {0, 0};
  const uint16_t row = tables->Building.IndexOf(kind);
  const uint16_t npcId = tables->Building.Rows().U16(row, gamedb::BuildingOffset::Word73);
  const uint16_t npc = tables->Npc.IndexOf(npcId);
  if (npc == 0) return {0, 0};
  const int32_t npcLevel = tables->Npc.Rows().U8(npc, 41);
  // Read as unsigned first, so a value with its top bit set stays positive.
  const int64_t strength = static_cast<uint32_t>(tables->Npc.Rows().I32(npc, gamedb::NpcOffset::Int42));
  int32_t adjusted = npcLevel;
  // Level 1 counts five NPC levels lower, down to 1, and level 3 five higher, up to 100; other
  // levels use the NPC's own.
  if (level == 1) adjusted = std::max(1, npcLevel - 5);
  if (level == 3) adjusted = npcLevel >= 95 ? 100 : npcLevel + 5;
  int64_t full = strength;
  // Strength scales with the level ratio: NPC level 50 with strength 1000 at unit level 1 gives 45
  // / 50 * 1000 = 900.
  if (adjusted != npcLevel && npcLevel != 0)
    full = base::Round(static_cast<double>(adjusted) / npcLevel * static_cast<double>(strength));
  const int32_t maximum = std::max(1, tables->Building.ValueAtLevel(kind, level));
  // Five points are added before the limits apply: 50 of 200 hit points give 30 percent, so a full
  // 900 shows as 270. At full health 105 is cut to 100.
  const int64_t percent = std::clamp<int64_t>(int64_t{hp} * 100 / maximum + 5, 1, 100);
  const int64_t current = std::max<int64_t>(1, full * percent / 100);
  const auto fit = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, INT32_MAX)); };
  return {fit(full), fit(current)};
}

void TStructManage::UpdateUnitStrength(TGdStruct& b) {
  const housing::RecBuilding* rec = Record(b.RecordNo);
  // The tables are consulted only when hit points or level changed. Both sides use the same 16-bit
  // cast, so values above 32767 still compare equal.
  if (!rec || (b.StrengthHP == static_cast<int16_t>(rec->HitPoints()) && b.StrengthLevel == rec->Level())) return;
  b.StrengthHP = static_cast<int16_t>(rec->HitPoints());
  b.StrengthLevel = rec->Level();
  const auto [full, current] = UnitStrength(rec->Kind(), rec->Level(), rec->HitPoints());
  b.FullStrength = full;
  b.CurrentStrength = current;
}

void TStructManage::DrawUnitBar(TGdStruct& b, int32_t x, int32_t y) {
  const housing::RecBuilding* rec = Record(b.RecordNo);
  if (!rec || !b.Element) return;
  const bool out = rec->State() == kStateSortied || rec->State() == kStateSortied2;
  // With the unit out the bar sits 50 pixels lower, nearer the empty base.
  const int32_t top = y - b.Element->Height + (out ? 68 : 18);
  if (IsSoldierKind(rec->Kind())) {
    UpdateUnitStrength(b);
    b.Element->DrawHpBar(x, top, b.RecordNo, true, b.CurrentStrength, b.FullStrength);
  } else {
    b.Element->DrawHpBar(x, top, b.RecordNo, false, 0, 0);
  }
}

void TStructManage::DrawLabel(const TGdStruct& b, int32_t x, int32_t y) {
  const housing::RecBuilding* rec = Record(b.RecordNo);
  if (!b.Hover || b.Kind == 0 || !rec || !b.Element) return;
  std::string text = KindName(rec->Kind());
  if (rec->Level() > 1) text += "Lv" + std::to_string(rec->Level());
  // Centred at eight pixels per byte: 10 bytes are 80 wide and start 20 pixels into an element 120
  // wide. A negative difference lets a long name stick out on both sides.
  const int32_t at = x + (b.Element->Width - static_cast<int32_t>(text.size()) * 8) / 2;
  const bool out = rec->State() == kStateSortied || rec->State() == kStateSortied2;
  // The label's own width keeps it on one line: a narrower one stacks every
  // character on the first.
  const int32_t width = static_cast<int32_t>(text.size()) * 8;
  media::TextWriter.TextOut(at, out ? y + 50 : y, 1, kLabelColour, 0, width, 16, text, nullptr, 0, 0);
}

// ---- job bars and the work sound

void TStructManage::PlayWorkSound() {
  // Called in each frame for the jobs at work, but all share one clock, so several jobs give one
  // sound. The first call starts the clock, the sound comes a second later, and after three
  // seconds the next call starts over.
  const uint32_t now = Ticks();
  if (!WorkSoundOn) {
    WorkSoundOn = true, WorkSoundPlayed = false, WorkSoundStart = now;
    return;
  }
  const uint32_t since = now - WorkSoundStart;
  if (!WorkSoundPlayed && since >= kWorkSoundAt) {
    WorkSoundPlayed = true;
    media::PlaySoundEffect("sound\\wav0201.wav");
  }
  if (since >= kWorkSoundPeriod) WorkSoundOn = false;
}

void TStructManage::DrawJobProgress(int32_t slot, int32_t x, int32_t y) {
  if (slot < 1 || slot > kMaxJobs) return;
  const housing::RecBuilding* rec = Record(JobSlots[static_cast<size_t>(slot)].Record());
  if (rec && rec->State() != kStateSearching) PlayWorkSound();
  media::TQo_CachePicDB* db = Pictures();
  if (!db) return;
  const int32_t frame = FindOrLoad("Panel_makeThingTimeForm_1"), bar = FindOrLoad("Panel_makeThingTime_1");
  // The timing value is used directly as a width in pixels, so it is held to the 47 the bar has.
  const int32_t progress = static_cast<int32_t>(std::clamp<int64_t>(JobTiming(slot, 0), 0, kJobBarWidth));
  db->Draw(frame, x - 25, y + 20, 1, 0);
  if (progress > 0) db->DrawClipped(bar, x - 24, y + 21, TRect{0, 0, progress, 3}, 1, 0);
}

// ---- pointer marks, the guide and the hints

std::optional<TPoint> TStructManage::PreviewPoint() {
  const housing::TArchitectureMng* grid = Grid();
  world::TSetSceElement* e = PreviewElement();
  if (!grid || !e) return std::nullopt;
  return SpanPoint(*grid, PointerCell(), *e);
}

world::TSetSceElement* TStructManage::PreviewElement() {
  // Only these modes have something to put down; otherwise there is no preview, and PreviewPoint
  // gives none either.
  if (PlacingMode != 1 && PlacingMode != 3 && PlacingMode != 5) return nullptr;
  const int32_t number = PlaceRecord.Kind() == kWall
                             ? 20201
                             : ElementNumber(PlaceRecord.Kind(), PlaceRecord.Level() == 0 ? 1 : PlaceRecord.Level(),
                                             PlaceRecord.Orientation());
  const world::TSceElement* source = SceneElement(number);
  if (!source) return nullptr;
  if (!PreviewEl) PreviewEl = std::make_unique<world::TSetSceElement>(Pictures());
  // Assigned again only when the number changes, so the element keeps its state between frames
  // while the same thing is being placed.
  if (PreviewEl->Number() != number) PreviewEl->Assign(*source);
  return PreviewEl.get();
}

void TStructManage::DrawTargetMarker() {
  const housing::TArchitectureMng* grid = Grid();
  media::TQo_CachePicDB* db = Pictures();
  if (!grid || !db) return;
  if (TargetPicture < 0) TargetPicture = FindOrLoad("Target");
  const TPoint top = grid->CellToScreen(PointerCell().X, PointerCell().Y);
  // Going through the scene grid and back puts the marker on the same raster as the elements from
  // SpanPoint.
  const TPoint scene = world::GridScreenToCell(top.X, top.Y);
  const TPoint at = world::GridCellToScreen(scene.X, scene.Y);
  const TPoint view = View();
  db->Draw(TargetPicture, at.X - view.X, at.Y - view.Y, 1, 0);
}

// Placing modes 2 and 4 are the road manager's road modes.
int32_t TStructManage::GuideStep() const {
  // The guide runs only in the player's own city while it has exactly one building, and road work
  // suspends it. Then placing is step 3, the open production window step 2, and anything else step
  // 1.
  if (!IsOwnCity() || BuildingCount != 1 || PlacingMode == 2 || PlacingMode == 4) return 0;
  if (PlacingMode == 1) return 3;
  const TStructProduceForm* produce = StructProduceForm();
  if (PlacingMode == 0 && produce && produce->Visible) return 2;
  return 1;
}

void TStructManage::DrawGuideArrow() {
  const int32_t step = GuideStep();
  media::TQo_CachePicDB* db = Pictures();
  if (step == 0 || !db) return;
  const int32_t picture = FindOrLoad("Btn_View_2");
  TPoint at = GuidePosition;
  // Step 1 leaves GuidePosition alone because DrawModeHints subtracts the same 50 itself. Steps 2
  // and 3 store theirs, since the hint text is placed from it later in the frame.
  if (step == 1) at = {GuidePosition.X - 50, GuidePosition.Y};
  if (step == 2) at = GuidePosition = {550, 265};
  if (step == 3) at = GuidePosition = {Pointer().X - 75, Pointer().Y};
  db->DrawClipped(picture, at.X, at.Y,
                  TRect{GuideFrame * kGuideFrameW, 0, (GuideFrame + 1) * kGuideFrameW, kGuideFrameH}, 1, 0);
  // The picture holds two frames side by side, 0 to 39 and 39 to 78; they swap after every fifth
  // draw.
  if (++GuideDelay >= kGuideDelay) GuideDelay = 0, GuideFrame = GuideFrame == 0 ? 1 : 0;
}

void TStructManage::DrawModeHints() {
  const int32_t step = GuideStep();
  if (step == 1) Hint("請點選手推車", GuidePosition.X - 50, GuidePosition.Y + 45);
  if (step == 2) Hint("請選擇要蓋的建築", GuidePosition.X, GuidePosition.Y + 45);
  if (step == 3) Hint("請選擇空地進行建設", GuidePosition.X, GuidePosition.Y + 45);
  const TPoint p = Pointer();
  const char* first = nullptr;
  if (PlacingMode == 3 || PlacingMode == 5) first = "請選擇要移動的位置";
  // Tested after the placing modes, so a selection mode replaces their text.
  if (SelectionMode == 5) first = "選擇要搬移的建築物";
  if (SelectionMode == 6) first = "選擇要進度完成的建築物";
  // The road modes: delete (2) and repair (4).
  if (PlacingMode == 2 || PlacingMode == 4) {
    Hint(PlacingMode == 2 ? "請選擇要刪除的道路" : "請選擇要修護的道路", p.X - 45, p.Y + 20, 0);
    return Hint(PlacingMode == 2 ? "右鍵可取消刪除動作" : "右鍵可取消修護動作", p.X - 45, p.Y + 35, 0);
  }
  if (!first) return;
  Hint(first, p.X - 45, p.Y + 20);
  Hint("右鍵可取消移動", p.X - 45, p.Y + 35);
}

void TStructManage::DrawLabels() {
  for (int32_t s = 1; s <= kMaxSlots; ++s) {
    const TGdStruct& b = Buildings[static_cast<size_t>(s)];
    if (b.Kind == 0 || !b.Hover) continue;
    DrawLabel(b, b.DrawX, b.DrawY);
    break;
  }
  DrawModeHints();
}

// After the depth-ordered pass.
void TStructManage::DrawOverlays(std::optional<TPoint> selected) {
  const TPoint view = View();
  media::TQo_CachePicDB* db = Pictures();
  for (TGdStruct& b : Buildings) {
    const housing::RecBuilding* rec = b.Kind != 0 ? Record(b.RecordNo) : nullptr;
    if (!rec || !db) continue;
    const uint8_t fire = rec->Bytes[kFireByte];
    // Flames are drawn only while the fire byte is above zero and below kFireEngineThere.
    if (fire == 0 || fire >= kFireEngineThere) continue;
    for (auto& light : b.FireLights)
      if (light && light->MapX >= 0) light->DrawOnMap();
  }
  for (int32_t s = 1; s <= kMaxJobs; ++s) {
    const RecJobSlot& job = JobSlots[static_cast<size_t>(s)];
    const housing::RecBuilding* rec = job.Kind() != 0 ? Record(job.Record()) : nullptr;
    // The record must still hold the kind the job was started for; otherwise the job gets no bar
    // on an unrelated building.
    const uint16_t slot = rec && rec->Kind() == job.Kind() ? SlotOfRecord(job.Record()) : 0;
    if (slot == 0) continue;
    const TGdStruct& b = Buildings[slot];
    const std::optional<TPoint> base = BasePoint(b);
    if (base && b.Element)
      DrawJobProgress(s, base->X - view.X + b.Element->HalfWidth(), base->Y - view.Y + b.Element->BaseLine());
  }
  if (HoveredSlot >= 1 && HoveredSlot <= kMaxSlots) {
    TGdStruct& b = Buildings[static_cast<size_t>(HoveredSlot)];
    DrawUnitBar(b, b.DrawX, b.DrawY);
  }
  // Skipped when the selected building is also hovered, as its bar was drawn just above.
  if (selected && SelectedSlot >= 1 && SelectedSlot <= kMaxSlots && SelectedSlot != HoveredSlot)
    DrawUnitBar(Buildings[SelectedSlot], selected->X, selected->Y);
  if (PlacingMode == 2 || PlacingMode == 4) DrawTargetMarker();
  if (GuidePoint) {
    GuidePosition = *GuidePoint;
    DrawGuideArrow();
    // Cleared after use, so the next frame needs the handcart to be drawn again.
    GuidePoint.reset();
  }
  for (int32_t m = 1; m <= kMaxRuins; ++m) {
    const TRuinMark& mark = RuinMarks[static_cast<size_t>(m)];
    if (!mark.InUse || !db) continue;
    auto& light = RuinLights[static_cast<size_t>(m)];
    if (!light) {
      light = std::make_unique<media::TExplodeLight>(*db);
      light->Restart();
    }
    if (!light->IsFinished())
      light->Draw(mark.Screen.X + mark.ElementWidth / 2 - view.X, mark.Screen.Y + mark.ElementHeight - view.Y);
  }
  if (Tornado && Tornado->Active) Tornado->DrawOnMap();
  if (OnOverlays) OnOverlays();
  DrawLabels();
}

// ---- icons

TStructManage::TIcon TStructManage::BuildingIcon(uint16_t kind, uint8_t level, uint8_t orientation, int32_t boxW,
                                                 int32_t boxH) {
  TIcon icon;
  const world::TSceElement* source = SceneElement(ElementNumber(kind, level == 0 ? 1 : level, orientation));
  if (!source) return icon;
  // One element serves all icons and is overwritten by each call, so the result carries just the
  // picture number and the rectangles.
  if (!IconEl) IconEl = std::make_unique<world::TSetSceElement>(Pictures());
  IconEl->Assign(*source);
  icon.Picture = IconEl->PicIndex;
  media::TQo_CachePicDB* db = Pictures();
  const int32_t w = db ? db->GetPicWidth(icon.Picture) : 0, h = db ? db->GetPicHeight(icon.Picture) : 0;
  icon.Source = icon.Target = {0, 0, w, h};
  // A picture that already fits keeps its own size; nothing is enlarged.
  if (w <= 0 || h <= 0 || (w <= boxW && h <= boxH)) return icon;
  const double a = std::min(1.0, static_cast<double>(boxH) / h), b = std::min(1.0, static_cast<double>(boxW) / w);
  // The side that differs more from the box sets the scale: a 100 by 60 picture in a 50 by 50 box
  // is off by 50 and 10, so the width decides and the icon becomes 50 by 30.
  const double scale = std::abs(w - boxW) < std::abs(h - boxH) ? a : b;
  icon.Target = {0, 0, static_cast<int32_t>(base::Round(w * scale)), static_cast<int32_t>(base::Round(h * scale))};
  return icon;
}

}  // namespace city
