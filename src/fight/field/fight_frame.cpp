// The field's frame: the cell overlays, the depth-ordered draw list of
// fighters and structure pieces, the round counter, and the end sequence
// that darkens the screen while the results are handed on.
#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include "base/service.h"
#include "base/time_utils.h"
#include "fight/field/field_items.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "media/effects/frame_lights.h"
#include "media/effects/number_sprites.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "media/sound/sound_system.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "widgets/pointer/pointer.h"
#include "world/grid_geometry.h"
#include "world/ground_object.h"
#include "world/set_scene_element.h"

namespace fight {

namespace {

// Compared with the local player's FightState: while it matches, Frame leaves out the cell chips
// and the area overlays and draws the rest.
constexpr uint8_t kFightFrameWatching = 4;
constexpr int32_t kLockCursor = 7;
// Added to a flying fighter's sort depth only, not to its screen position, so it is drawn after
// entries up to 600 deeper.
constexpr int32_t kFlyingLift = 600;
constexpr uint8_t kFightFrameHpAttr = 25;
constexpr int32_t kNoHeightBuilding = 122;
constexpr int32_t kRoundHeadX = 360, kRoundHeadY = 10, kRoundDigitsY = 13;
// Margin in pixels kept around the screen when cells are chosen, so a chip whose own point lies
// just outside can still reach in.
constexpr int32_t kChipReach = 100;
constexpr uint8_t kSeeThroughLevel = 130;
constexpr uint8_t kFrameOwnKind = 1, kFramePartnerKind = 4, kFrameMercenaryKind = 24;
// The digits at their own cell size, 18 pixels apart in the sample strip.
constexpr int32_t kDigitsAsDrawn = 11;

// Counts the decimal digits, sign left out, by dividing by ten until one digit is left: 0 and 9
// give 1, and 125 goes 125, 12, 1 and gives 3. DrawRoundCounter spaces its closing picture by it.
int32_t DigitCount(int32_t n) {
  int32_t digits = 1;
  for (uint32_t v = static_cast<uint32_t>(n < 0 ? -n : n); v >= 10; v /= 10) ++digits;
  return digits;
}

}  // namespace

void TFightField::TickFighters() {
  for (int32_t slot = 1; slot < kFighterSlots; ++slot) {
    if (slot == RemovedSlot) continue;
    TFightHum& f = *Fighters[slot];
    // Cleared before the Used test, so an empty slot does not carry a mark over either.
    f.AutoMarkKind = 0;
    if (!f.Used) continue;
    f.PlayDueSounds();
    f.StepEffectMode(this);
    // The rise may have taken the fighter off: the slot then holds a fresh one.
    TFightHum& still = *Fighters[slot];
    if (!still.Used) continue;
    still.UpdateHover();
    still.UpdateStatusAnimations();
    still.WalkTick(false);
  }
  PlayReactionSounds();
  // A fighter removed this frame leaves its numbers alone.
  for (int32_t slot = 0; slot < kFighterSlots; ++slot)
    if (slot != RemovedSlot) Fighters[slot]->Numbers.Tick(NumberView());
  // Reset only after both loops, because a removal made during StepEffectMode in the first loop
  // must still hold back that slot's numbers in the second.
  RemovedSlot = 0;
  RestoreSiegeObjects();
  TickItemLights();
  TickCameraReturn(manager_.FrameTicks);
  TickPerformers();
}

void TFightField::Frame() {
  // Once the fight is over the end sequence replaces the whole frame: nothing below runs, neither
  // the drawing nor the clocks and countdowns.
  if (EndState.FightOver) {
    RunEndSequence();
    return;
  }
  if (manager_.LockMode)
    if (widgets::TMouseInfo* pointer = widgets::MouseInfo()) pointer->SetCursor(kLockCursor);
  DrawFlatGroundObjects();
  // Has to come before MarkPointerStructure and BuildDrawList, which mark structures afresh for
  // this frame. Cleared later, those marks would be lost before DrawDrawList reads them.
  ClearStructureMarks();
  MarkPointerStructure();
  DrawFlatBuildings();
  const actors::THuman* local = manager_.LocalPlayer();
  if (!(local && local->FightState == kFightFrameWatching) && Chips) DrawCellChips();
  UpdateCurrentTargetFlag();
  if (!(local && local->FightState == kFightFrameWatching)) ShowAreaOverlays();
  manager_.PollArrowTimer(platform::GetClock().TickCount());
  DrawPath();
  // Collects and sorts before a single entry is drawn. The calls that follow DrawDrawList paint
  // over the finished field, so their order here is their order on screen.
  BuildDrawList();
  DrawDrawList();
  DrawStructureNumbers();
  if (WideField) DrawOtherSidesPanels();
  DrawFighterBars();
  if (GroundReady()) {
    StartSkillLights();
    StartSkillLightsFrom();
    DrawStatusLights();
    DrawReactionLightsBefore();
    DrawReactionLightsAfter();
  }
  DrawPointerMarker();
  DrawExplosions();
  DrawFighterTitles();
  DrawCommandMarks();
  DrawWinTargetOverFighters();
  DrawTurnBanner();
  if (GroundReady()) DrawRoundOverlays();
  DrawRoundCounter();
  DrawWinTargetOverStructures();
  TickCommandClocks();
  DrawCountdown();
  TickEndCountdown();
  if (player::TPlayer* me = player::LocalPlayer()) {
    me->TickCountdown();
    me->DrawCountdown();
    me->DrawCornerNotice();
  }
}

void TFightField::DrawPointerMarker() {
  if (!GroundReady() || FixedLayout != 0 || !Chips || manager_.ClickPending) return;
  const TPoint cell = PointerCell();
  // The pointer may be off the grid, and then no marker is drawn.
  if (!world::InFightGrid(cell.X, cell.Y)) return;
  const TPoint grid = world::GridCellToScreen(cell.X, cell.Y);
  Chips->DrawKind(grid.X, grid.Y, TShowChip::kTarget, View.CameraX, View.CameraY);
}

template <class Visit>
void TFightField::EachChipCell(Visit&& visit) const {
  // Columns and rows count from 1; index 0 is never visited. DrawCellChips uses this same walk for
  // drawing and for noting, so both see the same cells in the same order.
  for (int32_t c = 1; c < kGridColumns; ++c) {
    for (int32_t r = 1; r < kGridRows; ++r) {
      const TPoint grid = world::GridCellToScreen(c, r);
      const bool pastRight = grid.X - View.CameraX > context_.ScreenWidth + kChipReach;
      const bool pastBottom = grid.Y - View.CameraY > context_.ScreenHeight + kChipReach;
      // Leaves only the remaining rows of this column; the next column is still tried. A cell past
      // just one edge is skipped without ending the walk.
      if (pastRight && pastBottom) break;
      // Chips wholly left of or above the screen draw nothing: not drawn.
      const bool beforeScreen = grid.X - View.CameraX < -kChipReach || grid.Y - View.CameraY < -kChipReach;
      if (pastRight || pastBottom || beforeScreen) continue;
      visit(c, r, grid);
    }
  }
}

// Gathers into one flat list what the chips' look depends on besides the cells: target, picture
// state, key colour, pixel format, camera, screen size and the chip pictures. Two lists that
// compare equal mean a kept picture may stand in. Chips and Pictures must be set, as both are
// dereferenced unchecked. Anything new that changes how a chip looks belongs here, or a stale
// picture would stay up.
void TFightField::NoteChipInputs(std::vector<int64_t>& into) const {
  const media::TQo_CachePicDB& pictures = *context_.Pictures;
  const media::TDrawTarget& t = pictures.DXDraw;
  into.clear();
  into.insert(into.end(), {static_cast<int64_t>(reinterpret_cast<uintptr_t>(t.Pixels)), t.Width, t.Height, t.Pitch,
                           static_cast<int64_t>(pictures.Generation()), static_cast<int64_t>(pictures.PixelSerial()),
                           media::ColorKey, media::Use565 ? 1 : 0, View.CameraX, View.CameraY, context_.ScreenWidth,
                           context_.ScreenHeight, static_cast<int64_t>(reinterpret_cast<uintptr_t>(Chips.get()))});
  into.insert(into.end(), Chips->Pics.begin(), Chips->Pics.end());
}

// The chips are keyed pictures drawn over one another, so the same chips
// drawn into a picture of the key colour and that picture drawn keyed put
// down the same pixels. It is kept once the chips came out the same twice
// running and drawn while the camera, the kinds and the pictures stand.
void TFightField::DrawCellChips() {
  media::TQo_CachePicDB* pictures = context_.Pictures;
  const auto drawAll = [&] {
    EachChipCell([&](int32_t c, int32_t r, TPoint grid) {
      Chips->DrawKind(grid.X, grid.Y, Grid.Cells[c][r].Kind, View.CameraX, View.CameraY);
    });
  };
  TFieldKeptChips& k = KeptChips;
  // Only the pixel path draws a keyed picture exactly as its blit; the
  // surfaces may key on another colour.
  const bool keepable = KeepsChips && pictures && pictures->ChkUseSoft && pictures->BackBuffer &&
                        pictures->DXDraw.Usable() && pictures->DXDraw.Pitch == pictures->DXDraw.Width * 2;
  if (!keepable) {
    // Both flags drop, so after a spell of direct drawing two matching frames are needed again
    // before a picture is kept.
    k.Kept = k.Noted = false;
    drawAll();
    return;
  }
  NoteChipInputs(k.Now);
  const media::TDrawTarget screen = pictures->DXDraw;
  // The cheap comparison of inputs comes first; only when it holds are the kinds of the noted
  // cells checked one by one against the grid.
  if (k.Kept && k.Now == k.Inputs) {
    bool same = true;
    for (size_t i = 0; same && i < k.Cells.size(); ++i)
      same = Grid.Cells[k.Cells[i] / kGridRows][k.Cells[i] % kGridRows].Kind == k.Kinds[i];
    if (same) {
      // With no chip pixel found the box stays inverted, Left at the screen width and Right at 0,
      // and there is nothing to copy.
      if (k.Drawn.Left < k.Drawn.Right)
        media::BlitKeyed16(screen.Width, screen.Height, screen.Pixels, k.Pixels.data(), screen.Pitch, screen.Width * 2,
                           k.Drawn.Left, k.Drawn.Top, k.Drawn);
      return;
    }
  }
  k.NowCells.clear();
  k.NowKinds.clear();
  EachChipCell([&](int32_t c, int32_t r, TPoint grid) {
    const uint8_t kind = Grid.Cells[c][r].Kind;
    // Column and row packed in one number, undone above by division and remainder. Taking 40 rows
    // as an example, column 3 row 5 packs to 125, and 125 / 40 = 3, 125 % 40 = 5.
    k.NowCells.push_back(static_cast<uint16_t>(c * kGridRows + r));
    k.NowKinds.push_back(kind);
    Chips->DrawKind(grid.X, grid.Y, kind, View.CameraX, View.CameraY);
  });
  // Noted a second time because drawing can itself change the picture state, for instance by
  // loading a picture. Only a draw that left the inputs as they were counts as steady.
  NoteChipInputs(k.After);
  const bool steady =
      k.Noted && k.Now == k.LastInputs && k.After == k.Now && k.NowCells == k.LastCells && k.NowKinds == k.LastKinds;
  // Also drops an older kept picture as soon as one frame differs.
  k.Kept = steady;
  if (steady) {
    const size_t pixels = size_t(screen.Width) * size_t(screen.Height);
    k.Pixels.assign(pixels, media::ColorKey);
    // Sends the chip drawing into the kept picture. Only the pixel pointer changes, which works
    // because the target's pitch was required to be exactly two bytes per pixel of width. This
    // frame's chips are already on the screen; the copy serves the next frames.
    pictures->DXDraw.Pixels = k.Pixels.data();
    drawAll();
    // The real target must be back before anything else draws, or later drawing would land in the
    // kept picture.
    pictures->DXDraw = screen;
    // Starts inverted so the first pixel sets all four sides. On an 800 by 600 screen a lone pixel
    // at 10, 20 gives left 10, top 20, right 11, bottom 21; right and bottom lie one past the last
    // pixel.
    TRect drawn{screen.Width, screen.Height, 0, 0};
    for (int32_t y = 0; y < screen.Height; ++y) {
      const uint16_t* row = k.Pixels.data() + size_t(y) * size_t(screen.Width);
      for (int32_t x = 0; x < screen.Width; ++x) {
        if (row[x] == media::ColorKey) continue;
        drawn = {std::min(drawn.Left, x), std::min(drawn.Top, y), std::max(drawn.Right, x + 1),
                 std::max(drawn.Bottom, y + 1)};
      }
    }
    k.Drawn = drawn;
    k.Inputs = k.Now;
    k.Cells = k.NowCells;
    k.Kinds = k.NowKinds;
  }
  // Swapping instead of copying hands the old buffers back for reuse next frame. It must follow
  // the copies into Inputs, Cells and Kinds, since the Now lists hold older data afterwards.
  std::swap(k.LastInputs, k.After);
  std::swap(k.LastCells, k.NowCells);
  std::swap(k.LastKinds, k.NowKinds);
  k.Noted = true;
}

void TFightField::AddDrawEntry(int32_t index, uint8_t piece, uint8_t kind, int32_t depth) {
  if (Drawing.DrawCount >= kMaxDrawEntries) return;  // the list is full: the rest is not drawn
  // Entries are stored from index 1, so the count is also the index of the last one, and the list
  // needs room for kMaxDrawEntries + 1. The count doubles as the Order that settles ties.
  ++Drawing.DrawCount;
  Drawing.DrawList[Drawing.DrawCount] = {index, piece, kind, depth, Drawing.DrawCount};
}

void TFightField::AddFighterEntries() {
  const actors::THuman* local = manager_.LocalPlayer();
  for (int32_t slot = 1; slot < kFighterSlots; ++slot) {
    const TFightHum& f = *Fighters[slot];
    if (!f.Used) continue;
    // Depth follows the map, not the screen, so moving the camera does not reorder anything. With
    // MapY 400 and YAdjust 0 it is 425, or 1025 when flying.
    int32_t depth = f.MapY + f.YAdjust + 25;
    if (f.Flying) depth += kFlyingLift;
    const TPoint p = ScreenOf(f.MapX + f.DrawOffsetX, f.MapY + f.DrawOffsetY);
    // The lower limit is waived for a flying fighter: at a screen Y of 800 it is still listed,
    // while one on the ground is not.
    if (p.Y >= -150 && (f.Flying || p.Y <= 750) && p.X >= -150 && p.X <= 950)
      AddDrawEntry(slot, 0, kDrawFighter, depth);
    // What stands in front of the own fighters is drawn see-through.
    if (local && CoversOwnFighter(f, *local)) MarkCoveringStructures({f.CellX, f.CellY}, kCoverReach);
  }
}

void TFightField::DrawOtherSidesPanels() {
  // The local player's side is looked up only while InfoSide is 0 and then kept. If no used slot
  // carries the local Id it stays 0 and the search runs again next frame.
  if (InfoSide == 0) {
    const actors::THuman* local = manager_.LocalPlayer();
    for (int32_t slot = 1; local && slot < kFighterSlots; ++slot)
      if (Fighters[slot]->Used && Fighters[slot]->Id == local->Id) InfoSide = Fighters[slot]->Side;
  }
  // One guard around the whole loop: a panel that throws ends the remaining panels for this frame,
  // but the frame itself goes on.
  try {
    for (int32_t slot = 1; slot < kFighterSlots; ++slot) {
      TFightHum& f = *Fighters[slot];
      if (f.Used && f.Shown && !IsFighterHidden(slot) && f.Side != InfoSide) f.DrawHoverPanel();
    }
  } catch (const std::exception& fault) {
    platform::LogWarning(std::string("fight information panels: ") + fault.what());
  }
}

// The first kind counts whoever owns it; the other two count only when their OwnerId is the local
// player's Id.
bool TFightField::CoversOwnFighter(const TFightHum& f, const actors::THuman& local) {
  if (f.Kind == kFrameOwnKind) return true;
  return (f.Kind == kFramePartnerKind || f.Kind == kFrameMercenaryKind) && f.OwnerId == static_cast<uint32_t>(local.Id);
}

void TFightField::AddStructureEntries() {
  for (int32_t slot = 1; slot <= std::min<int32_t>(StructureSlots.StructureCount, kStructureSlots - 1); ++slot) {
    world::TSetSceElement& s = *StructureSlots.Structures[slot];
    // Called before the tests below, so the hit step also runs for structures that are destroyed
    // or off the screen.
    StepStructureHit(slot);
    if (s.Destroyed || s.BuildingId == kNoHeightBuilding) continue;
    const TPoint cell = CellScreenPoint(s.CellCol, s.CellRow);
    const TPoint origin = GroundOrigin();
    // The screen position, shake included, serves only the visibility test. The depth below uses
    // the plain cell.Y, so a shaking screen cannot change the drawing order.
    const int32_t x = cell.X + kViewOriginX - origin.X - View.CameraX + (ShakingOn ? ShakeOffset.X : 0);
    const int32_t y = cell.Y + kViewOriginY - origin.Y - View.CameraY + (ShakingOn ? ShakeOffset.Y : 0);
    if (y < -600 || y > 1200 || x < -600 || x > 1400) continue;
    const int32_t pieces = std::min<int32_t>(s.SliceCount, world::kMaxElementCells);
    for (int32_t piece = 1; piece <= pieces; ++piece) {
      // A piece with depth 0 gets no entry. Otherwise its depth is added to the cell's: 40 on a
      // cell at Y 300 sorts at 340.
      if (s.Slices[piece].Depth == 0) continue;
      AddDrawEntry(slot, static_cast<uint8_t>(piece), kDrawPiece, s.Slices[piece].Depth + cell.Y);
    }
  }
}

void TFightField::AddFieldItemEntries() {
  if (!FieldItems) return;
  for (int32_t place = 1; place <= TbattleFieldItemManager::kPlaces; ++place) {
    const TFieldItem& item = FieldItems->Place(place);
    if (item.ItemId != 0) AddDrawEntry(place, 0, kDrawFieldItem, item.IconY);
  }
}

void TFightField::DrawFieldItemEntry(int32_t place) {
  if (!FieldItems || !GroundReady()) return;
  const TFieldItem& item = FieldItems->Place(place);
  // An item under a structure is hidden by it.
  if (FieldItems->CoveredByStructure(item.CellX, item.CellY)) return;
  // The height offset of the cell shifts the picture only; the entry was sorted by the plain
  // IconY.
  const TPoint p = ScreenOf(item.IconX, item.IconY + CellHeightOffset(item.CellX, item.CellY));
  FieldItems->DrawItem(p.X, p.Y, place);
}

void TFightField::BuildDrawList() {
  // Each entry is written whole as it is added and none past the count is
  // read: the list is not cleared.
  Drawing.DrawCount = 0;
  // The count is already zero here, so a ground that is not ready leaves an empty list and not
  // last frame's.
  if (!GroundReady()) return;
  // The order of these calls matters twice: at equal depth fighters are drawn before structure
  // pieces and so lie under them, and when the list fills up the later kinds are the ones left
  // out.
  AddFighterEntries();
  AddStructureEntries();
  AddFieldItemEntries();
  AddMapObjectEntries();
  AddGroundObjectEntries();
  // Equal depths keep the order they were added in. The added place breaks
  // ties, so an in-place sort does what a stable one would without its
  // per-frame buffer.
  std::sort(Drawing.DrawList.begin() + 1, Drawing.DrawList.begin() + 1 + Drawing.DrawCount,
            [](const TDrawEntry& a, const TDrawEntry& b) {
              // Smaller depths come first and are painted over by larger ones. Of two entries at
              // depth 425 with orders 1 and 9, the one with order 1 is drawn first.
              return a.Depth != b.Depth ? a.Depth < b.Depth : a.Order < b.Order;
            });
}

bool TFightField::IsFighterHidden(int32_t slot) const {
  const TFightHum* f = slot >= 1 && slot < kFighterSlots ? Fighter(slot) : nullptr;
  // A slot out of range or without a fighter counts as not hidden, so callers still need their own
  // null check, as DrawFighterEntry has.
  if (!f) return false;
  // Slot and Id must both match, so another fighter that later takes the slot is not hidden by
  // mistake.
  if (slot == SummonedSlot && static_cast<uint32_t>(f->Id) == SummonedId) return true;
  const media::TMLight* light = f->SummonLights[0].get();
  if (f->Summoning && light && (light->CurrentFrame > 1 || light->IsFinished()) && f->GetAttr(kFightFrameHpAttr) == 0)
    return true;
  // During a stage motion only fighters that are acting or targeted stay visible.
  return StageMotion && !f->Acting && !f->TargetFlag;
}

void TFightField::DrawFighterEntry(int32_t slot) {
  TFightHum* f = Fighter(slot);
  if (!f || IsFighterHidden(slot)) return;
  f->DrawAfterImages();
  f->DrawFrame();
  // Tested after DrawFrame, and it guards only the figure, marker and ghost; the lights below are
  // drawn for a fighter that is not shown as well.
  if (f->Used && f->Shown) {
    f->DrawFigureHuman();
    f->DrawSideMarker(f->ScreenX, f->ScreenY);
    if (slot == CurrentSlot)
      if (const std::optional<TPoint> ghost = MoveGhostCell()) f->DrawMoveGhost(ghost->X, ghost->Y);
  }
  DrawFighterLights(*f);
}

void TFightField::DrawPieceEntry(int32_t slot, uint8_t piece) {
  world::TSetSceElement& s = *StructureSlots.Structures[slot];
  const TPoint p = StructureScreenPoint(s);
  // Pointing at a covering structure makes it solid again. Covering is set while the draw list is
  // built, so it is current here.
  if (!s.Hovered && s.Covering)
    s.DrawTranslucent(p.X, p.Y, piece, kSeeThroughLevel);
  else
    s.DrawSlice(p.X, p.Y, piece);
}

void TFightField::DrawDrawList() {
  if (!GroundReady()) return;
  for (int32_t i = 1; i <= Drawing.DrawCount; ++i) {
    const TDrawEntry& e = Drawing.DrawList[i];
    // Guarded entry by entry: one that throws is logged and the rest of the list is still drawn.
    try {
      if (e.Kind == kDrawFighter) DrawFighterEntry(e.Index);
      // During a stage motion only fighter entries are drawn; the other kinds stay in the list but
      // are passed over.
      if (e.Kind == kDrawPiece && !StageMotion) DrawPieceEntry(e.Index, e.Piece);
      if (e.Kind == kDrawFieldItem && !StageMotion) DrawFieldItemEntry(e.Index);
      if (e.Kind == kDrawMapObject && !StageMotion) DrawMapObjectEntry(e.Index);
      if (e.Kind == kDrawFieldObject && !StageMotion)
        if (world::TGroundObj* object = GroundObject(e.Index)) DrawGroundObject(*object);
    } catch (const std::exception& fault) {
      platform::LogWarning(std::string("fight draw list: ") + fault.what());
    }
  }
}

void TFightField::DrawRoundCounter() {
  // Waits only for a ground that exists but is not ready; with no ground at all the counter is
  // still drawn.
  if (Ground() && !GroundReady()) return;
  media::TQo_CachePicDB* pictures = context_.Pictures;
  if (!pictures) return;
  const int32_t headWidth = pictures->GetPicWidth(RoundCounter.RoundHeadPic);
  if (RoundCounter.RoundHeadPic >= 0) pictures->Draw(RoundCounter.RoundHeadPic, kRoundHeadX, kRoundHeadY, 1, 0);
  if (context_.Numbers)
    context_.Numbers->DrawNumberByName(headWidth + 366, kRoundDigitsY, RoundCounter.RoundNumber, "Num_white4_1",
                                       kDigitsAsDrawn, false, true);
  // Moves right by 18 pixels for each digit so it clears the number: round 7 puts it at headWidth
  // + 391, round 12 at headWidth + 409. A negative picture number means none is drawn.
  if (RoundCounter.RoundEndPic >= 0)
    pictures->Draw(RoundCounter.RoundEndPic, headWidth + 373 + 18 * DigitCount(RoundCounter.RoundNumber), kRoundHeadY,
                   1, 0);
}

}  // namespace fight
