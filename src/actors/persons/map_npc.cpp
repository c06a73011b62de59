/*
 * Moves, shows and hides a scene's event NPCs. UpdateMove decides where an NPC goes next and
 * leaves the stepping to THuman::UpdateMove; FrameUpdate settles the timed state and then draws.
 * Both rest on a path whose waypoints count from 1: PathPos is the waypoint last set out for, and
 * 0 means none yet. Blocked cells are worked out from the current MapX and MapY, so cells must be
 * cleared before a position changes and marked after it.
 */
#include "actors/persons/map_npc.h"

#include <algorithm>
#include <cmath>

#include "actors/hum_manage.h"
#include "actors/sprite_world.h"
#include "actors/sprites/sprite_set.h"
#include "actors/walks/walk_grid.h"
#include "base/service.h"
#include "base/time_utils.h"
#include "media/pictures/database/picture_database.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "seams/events.h"
#include "seams/events_scripts.h"
#include "seams/guild.h"
#include "seams/items_objects.h"
#include "seams/player_values.h"
#include "world/map_object.h"

namespace actors {
namespace {

constexpr uint8_t kNpcKind = 3;
constexpr int32_t kEventNpcCodes = 1500;  // slot codes 1501..1600: event NPCs
constexpr uint16_t kWideBlockNpc = 15166;
constexpr int32_t kWanderWaypoints = 30;
constexpr uint8_t kStandRowA = 13, kStandRowB = 11;

// The walk-grid index of a map point: the cell above and left rounds up.
TPoint GridCell(int32_t x, int32_t y) {
  const world::TMap* map = TWalkGrid::Current().Map();
  const int32_t ox = map ? map->OffsetX : 0, oy = map ? map->OffsetY : 0;
  return {static_cast<int32_t>(std::ceil((double(x) - ox) / kPathCellPixels)),
          static_cast<int32_t>(std::ceil((double(y) - oy) / kPathCellPixels))};
}

// Setting and clearing share this one list of cells, so a clear undoes exactly what a mark did as
// long as the NPC has not moved in between.
template <typename Apply>
void ForBlockedCells(const TBaseNpc& npc, Apply apply) {
  const bool eventNpc = npc.SlotCode >= kMapNpcSlotBase && npc.SlotCode <= kMapNpcSlotBase + 100;
  if (!eventNpc || npc.BlockExemptA != 0 || npc.BlockExemptB != 0 || npc.NpcKind == 9 || npc.NpcKind == 10) return;
  const TPoint c = GridCell(npc.MapX, npc.MapY);
  apply(c.X, c.Y - 1);
  apply(c.X, c.Y);
  if (npc.Id != kWideBlockNpc) return;
  // The block covers the two cells above again, which is harmless because setting or clearing a
  // bit twice changes nothing.
  for (int32_t i = c.X - 1; i <= c.X + 1; ++i)
    for (int32_t j = c.Y - 1; j <= c.Y + 1; ++j) apply(i, j);
  apply(c.X, c.Y + 2);
}

double Now() { return platform::GetClock().Now(); }

bool LocalSceneIs(uint16_t scene) { return base::Service<seams::PlayerValues>().Scene() == scene; }

}  // namespace

void TBaseNpc::MarkCell() {
  TWalkGrid grid = TWalkGrid::Current();
  ForBlockedCells(*this, [&grid](int32_t i, int32_t j) { grid.SetBits(i, j, world::kNpcStands); });
}

void TBaseNpc::ClearCell() {
  TWalkGrid grid = TWalkGrid::Current();
  ForBlockedCells(*this, [&grid](int32_t i, int32_t j) { grid.ClearBits(i, j, world::kNpcStands); });
}

void TBaseNpc::SetTimedState(uint32_t ms) {
  // States 1 and 3 are shown, 2 and 4 hidden. FrameUpdate turns 3 into 2 and 4 into 1 when
  // TimedLength has passed; 1 and 2 have no timer.
  TimedState = ms == kForeverMs ? 1 : 3;
  TimedStart = ms == kForeverMs ? 0 : Now();
  TimedLength = ms == kForeverMs ? 0 : ms;
  MarkCell();
}

TMapNpc::TMapNpc(int32_t slotCode, media::TQo_CachePicDB* pictures) : TBaseNpc(slotCode, pictures) { Kind = kNpcKind; }

void TMapNpc::StandStill() {
  StepX = StepY = 0;
  // A zero WaitStart makes the waypoint wait begin afresh once the NPC is released.
  WaitStart = 0;
  LastMoveTick = platform::GetClock().TickCount();
  Standing = 1;
}

// PathPos is raised before it is read, so callers set it one below the waypoint they want: 0 leads
// to Path[1]. The clamp guards only the array index, not PathPos itself.
void TMapNpc::Advance() {
  ++PathPos;
  const TPoint next = Path[static_cast<size_t>(std::clamp(PathPos, 0, kPathSize - 1))];
  TargetX = next.X;
  TargetY = next.Y;
  ActionRow = FacingTo(MapX, MapY, TargetX, TargetY);
  Standing = 0;
  WaitStart = 0;
  LastMoveTick = platform::GetClock().TickCount();
}

void TMapNpc::UpdateMove() {
  // A frozen NPC does not move at all, not even on a script's walk.
  if (Frozen) return StandStill();
  // A script walk leads the NPC along its route instead of its own path.
  seams::EventsScripts& scripts = base::Service<seams::EventsScripts>();
  // The lower bound is exclusive because the script's NPC number is SlotCode - 1500 and starts at
  // 1.
  if (scripts.WalkActive() && SlotCode > kMapNpcSlotBase && SlotCode <= kMapNpcSlotBase + 100) {
    if (const int slot = scripts.FindWalk(static_cast<uint16_t>(SlotCode - kMapNpcSlotBase)); slot != 0) {
      // A new point is asked for only on arrival; without one the old target stays.
      if (MapX == TargetX && MapY == TargetY) {
        if (const std::optional<TPoint> next = scripts.NextWalkPoint(slot)) {
          TargetX = next->X;
          TargetY = next->Y;
          ActionRow = FacingTo(MapX, MapY, TargetX, TargetY);
          Standing = 0;
        }
      }
      THuman::UpdateMove();
      return;
    }
  }
  // This test stands below the script walk, so a held NPC still follows a script's route, while a
  // frozen one does not.
  if (Held) return StandStill();
  if (Standing) {
    if (WaitStart == 0) WaitStart = Now();
    uint32_t wait = MoveMode == 4
                        ? static_cast<uint32_t>(PathTag[static_cast<size_t>(std::clamp(PathPos, 0, kPathSize - 1))])
                        : WaypointWait;
    if (NoWaitA != 0 && NoWaitB != 0) wait = 0;
    if (base::MsElapsedSince(wait, WaitStart)) {
      // With PathLen 3, the waits at PathPos 0, 1 and 2 send the NPC to waypoints 1, 2 and 3; at 3
      // the end-of-path branches take over. Modes 5 and 6 have no such branch and stay where they
      // are.
      if (PathPos < PathLen) {
        const bool once = MoveMode == 1 || MoveMode == 5 || MoveMode == 6;
        if ((once && PathLen > 0) || MoveMode == 3 || (MoveMode == 4 && (PatrolKind == 2 || PatrolKind == 3)))
          Advance();
      } else if (MoveMode == 1) {
        // WalkTo freed the cells at departure; this blocks those at the place of arrival.
        if (!Hidden()) MarkCell();
      } else if (MoveMode == 3) {
        RandomWaypoints();
        // RandomWaypoints renews the path from index 2 on, so the next round skips the area's
        // corner in Path[1].
        PathPos = 1;
        Advance();
      } else if (MoveMode == 4 && (PatrolKind == 2 || PatrolKind == 3)) {
        // A path A, B, C becomes C, B, A, and Advance then targets C first, the end just reached.
        // Kind 3 keeps the order and heads from C straight to A.
        if (PatrolKind == 2) ReversePath();
        PathPos = 0;
        Advance();
      }
    }
  }
  THuman::UpdateMove();
}

bool TMapNpc::FrameUpdate() {
  // While the hiding time runs, this returns before the scene rules below, so they cannot show the
  // NPC early.
  if (TimedState == 4) {
    if (!base::MsElapsedSince(TimedLength, TimedStart)) return false;
    ShowNow();
  }
  if (TimedState == 3 && base::MsElapsedSince(TimedLength, TimedStart)) HideNow();
  if ((Id == 14157 && LocalSceneIs(12000)) ||
      (Id == 19182 && LocalSceneIs(60016) && ((MapX == 3402 && MapY == 7718) || (MapX == 3876 && MapY == 9783))))
    SetTimedHidden(kForeverMs);
  // NPC 14229 leaves the arena scene while the battle royale runs there.
  if (Id == 14229 && LocalSceneIs(10072)) {
    if (base::Service<seams::Guild>().InRoyaleArena())
      SetTimedHidden(kForeverMs);
    else
      ShowNow();
  }
  if (Hidden()) return false;
  // A ground-item look is drawn by its item widget, not as a figure.
  if (GroundItemLook == 0) {
    // The lift applies to the figure alone: ScreenY is restored before DrawSign reads it, so the
    // sign does not hop.
    ScreenY += HopLift;
    Draw(1, 1, 0, 255);
    ScreenY -= HopLift;
  } else {
    base::Service<seams::ItemObjects>().DrawNpcItem(SlotCode - kEventNpcCodes);
  }
  DrawSign();
  return true;
}

void TMapNpc::DrawSign() {
  const int32_t talk = base::Service<seams::Events>().TalkSignSlot();
  // Talk slot 0 means nobody is talking; without that test, slot code 1500 would match it.
  const bool talking = talk != 0 && SlotCode - kEventNpcCodes == talk;
  if (EventBusy != 0 || (SignNumber == 0 && !talking)) return;
  const THumManage* m = HumManage();
  media::TQo_CachePicDB* pictures = m ? m->Pictures() : nullptr;
  if (!pictures) return;
  const bool high = !talking && (SignNumber == 6 || SignNumber == 7);
  // For an NPC at screen 400, 300 with a plate height of 80, the base point is 388, 240. Signs 6
  // and 7 are drawn at 388, 208, the others at 410, 253.
  const int32_t dx = high ? 0 : 22, dy = high ? -32 : 13;
  const int32_t picture = pictures->GetPicIndex(talking ? "NpcSign_Talk" : "NpcSign_" + std::to_string(SignNumber));
  // The sign sits half the plate height up; the player's whole-plate byte,
  // which would lift it to the full height, is never set.
  const int32_t x = ScreenX - 12, y = ScreenY - NamePlateHeight / 2 - 20;
  pictures->Draw(picture, x + dx, y + dy, 1, 0);
}

// This replaces the NPC's own route. Standing is set so that UpdateMove picks up Path[1], after
// the usual wait. A speed byte of 8 gives the default speed, 16 twice that, and 0 keeps the
// present one.
void TMapNpc::WalkTo(int32_t x, int32_t y, uint8_t speed) {
  PathLen = 1;
  PathPos = 0;
  Path[1] = {x, y};
  Standing = 1;
  if (speed > 0) Speed = speed / 8.0 * kDefaultSpeed;
  if (MoveMode == 1 && !Hidden()) ClearCell();
}

void TMapNpc::PlaceAt(int32_t x, int32_t y) {
  const bool moves = MoveMode == 1 && !Hidden();
  if (moves) ClearCell();
  // Setting the target along with the position leaves no remainder of an earlier walk.
  MapX = TargetX = x;
  MapY = TargetY = y;
  if (moves) MarkCell();
}

void TMapNpc::SetTimedHidden(uint32_t ms) {
  TimedState = ms == kForeverMs ? 2 : 4;
  TimedStart = ms == kForeverMs ? 0 : Now();
  TimedLength = ms == kForeverMs ? 0 : ms;
  ClearCell();
}

void TMapNpc::ShowNow() {
  TimedState = 1;
  if (MoveMode == 5 || MoveMode == 6) ActionRow = platform::Random(2) == 0 ? kStandRowA : kStandRowB;
  // Only walk-once NPCs touch the grid here and in HideNow, whereas SetTimedState and
  // SetTimedHidden do so in every move mode.
  if (MoveMode == 1) MarkCell();
}

void TMapNpc::HideNow() {
  TimedState = 2;
  if (MoveMode == 1) ClearCell();
}

void TMapNpc::RandomWaypoints() {
  for (size_t i = 2; i <= kWanderWaypoints; ++i) {
    const int32_t x = AreaLeft + platform::Random(static_cast<int32_t>(AreaWidth));
    const int32_t y = AreaTop + platform::Random(static_cast<int32_t>(AreaHeight));
    Path[i] = {x, y};
  }
}

void TMapNpc::ReversePath() {
  // With PathLen 5 this swaps 1 with 5 and 2 with 4, and 3 stays. Each wait in PathTag has to
  // travel with its point.
  for (int32_t i = 1; i <= PathLen / 2; ++i) {
    std::swap(Path[static_cast<size_t>(i)], Path[static_cast<size_t>(PathLen - i + 1)]);
    std::swap(PathTag[static_cast<size_t>(i)], PathTag[static_cast<size_t>(PathLen - i + 1)]);
  }
}

// ActionRow must be set beforehand, since the frames are counted for that row.
void TMapNpc::StartOnRandomFrame() {
  constexpr size_t kShapeWord = 14;  // the NPC record's sprite shape
  const std::span<const uint8_t> record = SpriteWorld().NpcRecord(Id);
  if (record.size() < kShapeWord + 2) return;
  const int32_t shape = record[kShapeWord] | record[kShapeWord + 1] << 8;
  const Trole_show* set = SpriteWorld().SelectRoleShow(shape);
  const uint8_t frames = set ? set->RowFrameCount(shape, ActionRow, 1, 0) : 0;
  if (frames > 0) FrameNo = static_cast<uint8_t>(platform::Random(frames));
}

void TMapNpc::StartWandering() {
  Path[1] = {AreaLeft, AreaTop};
  RandomWaypoints();
  PathLen = kWanderWaypoints;
  // The first Advance therefore leads to the corner in Path[1].
  PathPos = 0;
}

}  // namespace actors
