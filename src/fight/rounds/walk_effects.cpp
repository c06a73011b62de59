// What a walk meets on the battle grid: items picked up (their amounts rise
// as numbers) and mines that explode under the walker; and the walk of a
// leaving fighter to its side's exit cell.
#include <string>

#include "base/big5_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "chat/chat_calls.h"
#include "fight/field/field_items.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/field/table_bytes.h"
#include "fight/fighters/fight_hum.h"
#include "media/sound/sound_system.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "world/grid_geometry.h"

namespace fight {

namespace {

// Pickup and mine records left on a fighter are turned into rising numbers, sounds, flashes and
// talk lines, and then cleared so that they show once. Pickups are handled before mines. The
// record's code selects both the number's digit kind and, for mines, the attribute that is set.
// The walk to the exit is separate: it picks a cell, blocks further commands and builds the path
// on the fighter found in the walker's cell.
constexpr uint8_t kHpCode = 25, kSpCode = 26, kEnergyCode = 66;
constexpr uint8_t kNumberStyle = 3;
constexpr int32_t kWalkEffectsNumberRise = 150;
constexpr uint8_t kNoKind = 0;

// The digit kind of a pickup's number; 0 for a code that shows none.
uint8_t DigitKind(uint8_t code) {
  switch (code) {
    case kHpCode:
      return 8;
    case kSpCode:
      return 9;
    case kEnergyCode:
      return 10;
    default:
      return kNoKind;
  }
}

// The number starts at the fighter's map point, shifted by the height of its cell, and rises 150
// pixels: from Y 380 it ends at 230. Without a field nothing is shown.
void ShowAmount(TFightHum& f, uint16_t amount, uint8_t kind) {
  TFightField* field = TFightHum::Field();
  if (!field) return;
  const TPoint at{f.MapX, f.MapY + field->CellHeightOffset(f.CellX, f.CellY)};
  f.Numbers.Add(std::to_string(amount), kNumberStyle, kind, kNumberSpeed, at, {at.X, at.Y - kWalkEffectsNumberRise},
                field->NumberView());
}

// "<name>踩到地雷" cut at `first` bytes, then "損毀", the whole cut at `whole`,
// never inside a double-byte character.
std::string MineLine(const std::string& name, int first, int whole) {
  // The closing word is two double-byte characters, 4 bytes, so callers pass a whole length 4
  // above the first: 25 and 29, or 18 and 22. A long name is then shortened without losing the
  // ending.
  const std::string head = base::CutForDisplay(name + base::Big5Text("踩到地雷"), first);
  return base::CutForDisplay(head + base::Big5Text("損毀"), whole);
}

}  // namespace

void TFightHum::ShowFieldEffects() {
  ShowPickups();
  TriggerMines();
}

// Only records whose code has a digit kind are shown and cleared; others stay as they are. The
// sound and ClearTaken follow once for the whole batch, and not at all when nothing was shown.
void TFightHum::ShowPickups() {
  bool shown = false;
  for (size_t i = 1; i < Pickups.size(); ++i) {
    TWalkEffect& pickup = Pickups[i];
    const uint8_t kind = DigitKind(pickup.Code);
    if (kind == kNoKind) continue;
    ShowAmount(*this, pickup.Amount, kind);
    pickup = {};
    shown = true;
  }
  if (!shown) return;
  media::PlaySoundEffect(TFightManage::ProgramDir() + "sound\\SEB0304.wav");
  if (TFightField* field = Field(); field && field->FieldItems) field->FieldItems->ClearTaken();
}

void TFightHum::TriggerMines() {
  if (Mines[1].Column == 0 || Mines[1].Row == 0) return;
  TFightField* field = Field();
  if (!field) return;
  // The first record's cell stands for all of them, and the loop looks up the occupant there for
  // each record.
  const int32_t mineX = Mines[1].Column, mineY = Mines[1].Row;
  for (size_t i = 1; i < Mines.size(); ++i) {
    const TWalkEffect mine = Mines[i];
    if (mine.Code == 0) continue;
    if (mine.Code == kHpCode) {
      // The attribute is set to 0 whatever the record holds; Amount feeds only the number on
      // screen.
      SetAttr(kHpCode, 0);
      ShowAmount(*this, mine.Amount, 8);
    } else if (mine.Code == kSpCode) {
      SetAttr(kSpCode, 0);
      ShowAmount(*this, mine.Amount, 9);
    }
    // An empty mine cell keeps the records for a later walk.
    TFightHum* occupant =
        world::InFightGrid(mineX, mineY) ? field->Fighter(field->Grid.OccupantSlotAt(mineX, mineY)) : nullptr;
    if (!occupant || occupant->Slot == 0 || occupant->Id == 0) return;
    field->ResultTables[0].fill(0);
    field->ResultTables[1].fill(0);
    if (player::TPlayer* me = player::LocalPlayer()) me->AskCapture(static_cast<uint16_t>(occupant->Id));
    occupant->KilledFlash = 1;
    const TFlashPicture flash = occupant->KillFlashPicture();
    if (media::TMLight* light = field->FighterLight(*occupant, occupant->KillLight)) {
      light->Start(flash.Name, flash.Frames, flash.Start, flash.Interval);
      light->SetSound(flash.Start, "Seb0052.wav");
    }
    occupant->MineKill = 1;
    if (!occupant->DrawsOwnFigure(1))
      if (media::TMLight* mark = field->FighterLight(*occupant, occupant->KillMarkLight))
        mark->Start("S10136", 13, 1, 80);
    const actors::THuman* local = field->Manager().LocalPlayer();
    if (!local) continue;
    // The local player's own fighter gives up its turn and is named in the talk line. A fighter
    // the local player owns is named from the NPC table, and only kinds 4 and 24 also advance the
    // turn.
    if ((occupant->Kind == 1 || occupant->Kind == 2) && occupant->Id == local->Id) {
      field->AdvanceToNextFighter(false);
      chat::AddTalkLine(0, MineLine(local->Name, 25, 29), 0, 255);
    } else if (occupant->OwnerId == static_cast<uint32_t>(local->Id)) {
      if (occupant->Kind == 4 || occupant->Kind == 24) field->AdvanceToNextFighter(false);
      const gamedb::TGameTables* tables = Tables();
      chat::AddTalkLine(0, MineLine(tables ? tables->Npc.NameOf(occupant->Id) : std::string(), 18, 22), 0, 255);
    }
  }
  Mines[1] = {};
  Mines[2] = {};
}

void TFightHum::WalkToExit() {
  TFightField* field = Field();
  if (!field) return;
  const std::array<int32_t, 4>& exits = field->ExitCells;
  // Side 2 has its own exit in the second pair, used only when both coordinates are set; otherwise
  // it shares the first pair with the other side.
  const bool side2Exit = Side == 2 && exits[2] != 0 && exits[3] != 0;
  TPoint exit = side2Exit ? TPoint{exits[2], exits[3]} : TPoint{exits[0], exits[1]};
  if (!world::InFightGrid(CellX, CellY) || !world::InFightGridPt(exit)) return;
  TFightHum* walker = field->Fighter(field->FighterAtCell(CellX, CellY));
  if (!walker || walker->Slot == 0) return;
  // A player character on the exit: the first free neighbour in order.
  const TFightHum* there = field->Fighter(field->FighterAtCell(exit.X, exit.Y));
  if (there && there->Slot != 0 && there->Kind == 1) {
    // The order is Y + 1, Y - 1, X + 1, X - 1, and the first cell inside the grid is taken. From
    // an exit on the last row, Y + 1 falls outside and Y - 1 is used.
    for (const TPoint next : {TPoint{exit.X, exit.Y + 1}, TPoint{exit.X, exit.Y - 1}, TPoint{exit.X + 1, exit.Y},
                              TPoint{exit.X - 1, exit.Y}}) {
      if (!world::InFightGridPt(next)) continue;
      exit = next;
      break;
    }
  }
  NoCommand = 1;
  walker->NoCommand = 1;
  walker->BuildMoveRange(1, static_cast<uint8_t>(exit.X), static_cast<uint8_t>(exit.Y), 0);
  // The path leads to the nearest cell read back after BuildMoveRange, which may differ from the
  // exit that was asked for.
  exit = {walker->NearestCellX, walker->NearestCellY};
  walker->HasMoved = walker->ApproachDone = walker->Hidden = 1;
  const uint8_t k = walker->Kind;
  const bool ownKind = k == 1 || k == 2 || k == 4 || k == 24 || k == 32 || k == 9;
  // The camera moves to the leaving fighter only when no slot is current and its kind is not in
  // the list above.
  if (field->CurrentSlot <= 0 && !ownKind) field->CenterCameraOn(0, walker->Slot);
  walker->BuildPathTo(exit);
}

}  // namespace fight
