// The marks of the command phase over the fighters: who is being hurried in
// the last ten seconds, who is done, which side a fighter still to act
// stands on; the target areas marked on the grid; and whether the current
// fighter's skill has a target under the pointer.
#include "fight/field/command_marks.h"

#include <algorithm>
#include <vector>

#include "base/service.h"
#include "base/time_utils.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/field/table_bytes.h"
#include "fight/windows/retreat_buttons.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "world/grid_geometry.h"

namespace fight {

namespace {

// Skills for which UpdateCurrentTargetFlag does not look for a target.
constexpr uint16_t kItemSkill = 60021, kSpecialSkill = 60041;
constexpr uint8_t kEntryMotion = 38;
constexpr uint8_t kCommandMarksWatching = 4;
// Each mark picture is a strip of four frames stacked from top to bottom. At 250 ms a frame, one
// cycle takes a second.
constexpr int32_t kMarkFrames = 4;
constexpr uint32_t kMarkStepMs = 250;
constexpr int32_t kSideMarkLift = 55, kMarkShift = 20;
constexpr uint8_t kCommandedMark = 1;

// Kinds that may carry the hurry mark. Ownership is not asked, so other players' fighters are
// marked as well.
bool HurriedKind(uint8_t kind) {
  switch (kind) {
    case 1:
    case 2:
    case 4:
    case 9:
    case 13:
    case 15:
    case 24:
    case 32:
      return true;
    default:
      return false;
  }
}

// The first status value 1..100 keeps a fighter from acting.
bool FirstStatusBlocks(const TFightHum& f) { return f.Statuses[2].Kind >= 1 && f.Statuses[2].Kind <= 100; }

}  // namespace

void TFightField::LookUpMarkPictures() {
  // The latch is set only once pictures are available, so an earlier call tries again at the next
  // draw. After that the names are not looked up again, even if one was not found.
  if (!context_.Pictures || MarkPicsLooked) return;
  MarkPicsLooked = 1;
  // The order must match the kMark indices, because DrawMarkFrame picks its strip by that index.
  const char* names[kMarkKinds] = {"Mark_Hurry", "Mark_Done", "Mark_OwnSide", "Mark_OtherSide", "Mark_Retreat"};
  for (int32_t i = 0; i < kMarkKinds; ++i) {
    TMarkStrip& m = MarkStrips[static_cast<size_t>(i)];
    m.Pic = context_.Pictures->GetPicIndex(names[i]);
    m.Width = context_.Pictures->GetPicWidth(m.Pic);
    // A picture 128 high gives frames of 32; any remainder of the division is left undrawn at the
    // bottom.
    m.Height = context_.Pictures->GetPicHeight(m.Pic) / kMarkFrames;
  }
}

void TFightField::DrawMarkFrame(int32_t kind, int32_t frame, int32_t x, int32_t y) {
  const TMarkStrip& m = MarkStrips[static_cast<size_t>(kind)];
  // Skips a strip whose picture was not found, or one too short to give each frame a row.
  if (!context_.Pictures || m.Pic < 0 || m.Height <= 0) return;
  // The source rectangle cuts one frame out of the strip: frame 2 of height 32 covers rows 64 to
  // 96.
  context_.Pictures->DrawClipped(m.Pic, x, y, {0, frame * m.Height, m.Width, (frame + 1) * m.Height}, 1, 0);
}

void TFightField::TickMarkFrames() {
  if (!base::MsElapsedSince(kMarkStepMs, MarkStamp)) return;
  MarkStamp = platform::GetClock().Now();
  // The three counters share one stamp and step together, each wrapping from 3 to 0.
  HurryFrame = static_cast<uint8_t>((HurryFrame + 1) % kMarkFrames);
  MarkFrame = static_cast<uint8_t>((MarkFrame + 1) % kMarkFrames);
  AngleFrame = (AngleFrame + 1) % kMarkFrames;
}

void TFightField::DrawHurryMarks() {
  if (!LastTenSeconds) return;
  const TMarkStrip& m = MarkStrips[kMarkHurry];
  for (int32_t slot = 0; slot < kFighterSlots; ++slot) {
    TFightHum& f = *Fighters[static_cast<size_t>(slot)];
    // Only fighters that still owe an action are hurried. Those in the entry motion, waiting for a
    // round, fallen, blocked by status or already Ready are left out.
    if (Attacks[static_cast<size_t>(slot)]->ActionCode == kEntryMotion || f.WaitingForRound || !HurriedKind(f.Kind) ||
        f.Hp == 0 || FirstStatusBlocks(f) || f.Ready)
      continue;
    // Centres the mark on the figure and then shifts it right by 20. With a width of 40 the two
    // cancel out and the mark starts at the figure's own x.
    const int32_t x = f.FightScreenX() - m.Width / 2 + kMarkShift;
    // The fighter's screen point is raised with its cell already.
    const int32_t y = f.FightScreenY() - f.FigureHeightOrDefault();
    DrawMarkFrame(kMarkHurry, HurryFrame, x, y);
  }
}

void TFightField::DrawCommandedMarks() {
  if (CommandsSent) return;
  // Before any turn has named it, the player's own side is watched.
  const uint8_t watched = TurnSide == 0 ? OwnSideAtSetUp : static_cast<uint8_t>(TurnSide);
  for (int32_t slot = 0; slot < kFighterSlots; ++slot) {
    TFightHum& f = *Fighters[static_cast<size_t>(slot)];
    if (f.Hp == 0 || f.Id == 0 || !f.Commanded) continue;
    // Side 4 is treated as side 2. With side 1 watched, fighters of sides 2 and 4 show no done
    // mark, while a side outside 1 and 2, such as 3, is shown whichever side is watched.
    const uint8_t side = f.Side == 4 ? 2 : f.Side;
    if ((side == 1 || side == 2) && side != watched) continue;
    // Unlike the hurry mark, the done mark starts at the figure's centre line.
    DrawMarkFrame(kMarkDone, 0, f.FightScreenX() + kMarkShift, f.FightScreenY() - f.FigureHeightOrDefault());
  }
}

void TFightField::DrawSideMarks() {
  if (!CommandPhase || CommandsSent) return;
  const uint32_t me = player::LocalPlayerId();
  // Before any turn has named it, the player's own side is watched.
  const uint8_t watchedSide = TurnSide == 0 ? OwnSideAtSetUp : static_cast<uint8_t>(TurnSide);
  for (int32_t slot = 0; slot < kFighterSlots; ++slot) {
    TFightHum& f = *Fighters[static_cast<size_t>(slot)];
    if (f.Hp == 0 || f.Id == 0 || f.Hidden) continue;
    // A siege device ordered to retreat gets its mark from DrawSiegeDeviceMarks, in the same place
    // above the figure.
    if (IsSiegeFightEx() && IsSiegeDevice(slot) && RetreatChosen(slot)) continue;
    const bool watched = f.Side == watchedSide;
    // A commanded fighter on the watched side has the done mark instead, and one with an
    // AutoMarkKind has its cells marked by DrawAutoAreaMarks.
    if ((watched && f.Commanded) || f.AutoMarkKind != 0) continue;
    const bool ownedByMe = f.OwnerId == me;
    int32_t kind = -1;
    // On the watched side, kind 2 and other players' partners get the own-side mark, and the local
    // player's own partners get none. Remaining kinds other than 1 are marked only when the
    // watched side is not the player's, and not when their NPC kind is 23.
    if (watched) {
      if (f.Kind == 2 || ((f.Kind == 4 || f.Kind == 24) && !ownedByMe))
        kind = kMarkOwnSide;
      else if (f.Kind != 1 && f.Kind != 4 && f.Kind != 24 && NpcByte(f.Id, gamedb::NpcOffset::Kind) != 23 &&
               OwnSideAtSetUp != watchedSide)
        kind = kMarkOwnSide;
    } else if (f.Kind == 1 || f.Kind == 2 || f.Kind == 4 || f.Kind == 24) {
      // Commanded is not tested for the side across, so this mark stays after such a fighter has
      // been given its command.
      kind = kMarkOtherSide;
    }
    if (kind < 0) continue;
    const TMarkStrip& m = MarkStrips[static_cast<size_t>(kind)];
    DrawMarkFrame(kind, MarkFrame, f.FightScreenX() - m.Width / 2,
                  f.FightScreenY() - f.FigureHeightOrDefault() - kSideMarkLift);
  }
}

// False when the retreat buttons do not exist, so callers can ask at any time.
bool TFightField::RetreatChosen(int32_t slot) const {
  const THJ_SoldierRetreatBtnAry* buttons = RetreatButtons();
  return buttons && slot >= 1 && slot < kFighterSlots && buttons->RetreatMarks[static_cast<size_t>(slot)] == 1;
}

// Asks neither CommandPhase nor CommandsSent, unlike DrawSideMarks, so a retreat mark stays up for
// as long as the choice is held in RetreatMarks.
void TFightField::DrawSiegeDeviceMarks() {
  if (!IsSiegeFightEx()) return;
  const TMarkStrip& m = MarkStrips[kMarkRetreat];
  for (int32_t slot = 1; slot < kFighterSlots; ++slot) {
    TFightHum& f = *Fighters[static_cast<size_t>(slot)];
    if (f.Hp == 0 || f.Id == 0 || !IsSiegeDevice(slot) || !RetreatChosen(slot)) continue;
    DrawMarkFrame(kMarkRetreat, MarkFrame, f.FightScreenX() - m.Width / 2,
                  f.FightScreenY() - f.FigureHeightOrDefault() - kSideMarkLift + f.CellHeightOffset());
  }
}

void TFightField::UpdateCurrentTargetFlag() {
  // Cleared first, so every early return below means "no target".
  CurrentHasTarget = 0;
  TFightHum* c = CurrentFighter();
  // The reach test marks the fighters it covers: never over a round's playback.
  if (!c || c->Commanded || CommandsSent || !CommandPhase) return;
  const uint16_t skill = c->ChosenSkill;
  if (skill == 0 || skill == kItemSkill || skill == kSpecialSkill || SkillRow(skill) == 0) return;
  TPoint target;
  // In the fixed layout the target is the fighter in the manager's PendingSlot; otherwise it is
  // the cell under the pointer.
  if (FixedLayout) {
    const TFightHum* pending = manager_.PendingSlot >= 1 ? Fighter(manager_.PendingSlot) : nullptr;
    if (!pending || !pending->Used) return;
    target = {pending->CellX, pending->CellY};
  } else {
    target = PointerCell();
  }
  const TPoint from{c->CellX, c->CellY};
  // Must come before the area tests, as the pointer can be off the fight grid.
  if (!world::InFightGridPt(target)) return;
  // SearchSkillArea runs only if the target cell lies within the skill's range, so fighters are
  // not marked for a target out of reach.
  if (SkillTargetInArea(c->BodySize, from, SkillRange(CurrentSlot, skill), skill, target) &&
      SearchSkillArea(2, CurrentSlot, skill, from, target))
    CurrentHasTarget = 1;
}

void TFightField::MarkTargetArea(int32_t slot, uint8_t kind) {
  const TFightHum* f = slot >= 1 && slot < kFighterSlots ? Fighter(slot) : nullptr;
  if (!f) return;
  // Remembers the cells already handled, so a cell that is offered twice for one body is marked
  // once.
  std::vector<TPoint> marked;
  TBattleGrid::EachBodyCell(f->BodySize, f->CellX, f->CellY, [&](TPoint cell) {
    if (std::find(marked.begin(), marked.end(), cell) != marked.end()) return;
    marked.push_back(cell);
    MarkCell(cell.X, cell.Y, kind);
  });
}

void TFightField::DrawCurrentAreaMarks() {
  const TFightHum* c = CurrentFighter();
  // 255 means that the command clock has stopped, so the area disappears when the input is over
  // even if the fighter was given no command.
  if (player::LocalPlayerFightState() == kCommandMarksWatching || !c || CommandTimeLeft == 255 || c->Commanded) return;
  const uint8_t watched = TurnSide == 0 ? OwnSideAtSetUp : TurnSide;
  if (!IsSiegeFightNo13() && c->Side != watched) return;
  // A fighter with its own AutoMarkKind is left to DrawAutoAreaMarks, which marks the same cells
  // with that kind.
  if (c->AutoMarkKind == 0) MarkTargetArea(CurrentSlot, kCommandedMark);
}

void TFightField::DrawAutoAreaMarks() {
  const TFightHum* c = CurrentFighter();
  // While the current fighter walks, no automatic area is marked for any slot.
  if (c && c->Walking) return;
  for (int32_t slot = 1; slot < kFighterSlots; ++slot) {
    const uint8_t kind = Fighters[static_cast<size_t>(slot)]->AutoMarkKind;
    if (kind != 0) MarkTargetArea(slot, kind);
  }
}

// The pictures are looked up first because the draws need the strip sizes, and the frames step
// before any mark is drawn so that all marks of one pass share the same frame. The grid areas are
// not drawn from here.
void TFightField::DrawCommandMarks() {
  LookUpMarkPictures();
  TickMarkFrames();
  DrawCurrentAngleMark();
  DrawHurryMarks();
  DrawCommandedMarks();
  DrawSiegeDeviceMarks();
  DrawSideMarks();
}

}  // namespace fight
