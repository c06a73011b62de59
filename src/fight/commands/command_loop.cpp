// The command input of a round: which own fighter may be commanded, which
// comes next, when the input is over, and whether a partner a skill needs is
// on the field and close enough.
#include <algorithm>
#include <string>

#include "base/big5_text.h"
#include "base/service.h"
#include "chat/chat_calls.h"
#include "crafting/crafting_entry.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/field/table_bytes.h"
#include "fight/skill_trees/skill_windows.h"
#include "fight/skills/npc_skill_form.h"
#include "fight/skills/skill_form.h"
#include "fight/windows/retreat_buttons.h"
#include "gamedb/table_files/table_format.h"
#include "items/role_window/role_window.h"
#include "player/base_player.h"
#include "player/local_player_seam.h"
#include "seams/hud_hotkeys.h"
#include "seams/navigation.h"
#include "seams/widgets.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/pointer/pointer.h"
#include "world/grid_geometry.h"

namespace fight {

namespace {

// Values of TFightHum::Kind that CanCommandFighter accepts. The first is matched to the local
// player by Id, the other three by OwnerId, so a new commandable kind needs an ownership rule as
// well as a number here.
constexpr uint8_t kCommandLoopPlayerKind = 1, kCommandLoopPartnerKind = 4, kCommandLoopMercenaryKind = 24,
                  kCommandLoopCloneKind = 32;
// In this fight state UpdateOwnFighterFlag leaves its flag as it was.
constexpr uint8_t kCommandLoopWatching = 4;
constexpr int32_t kPartnerNoticeMs = 2000;
constexpr int32_t kCursorNormal = 0;

// The first status value (slot 2) 1..100 or the second (slot 3) 173 or 174
// keeps a fighter from acting; slot 1 holds the guard, no block.
bool Blocked(const TFightHum& f) {
  const uint8_t first = f.Statuses[2].Kind, second = f.Statuses[3].Kind;
  return (first >= 1 && first <= 100) || second == 173 || second == 174;
}

uint32_t CommandLoopLocalId() { return player::LocalPlayerId(); }

// Tests for both existence and visibility, so callers need not know whether the buttons were ever
// made or are open.
void HideRetreatButtons() {
  if (THJ_SoldierRetreatBtnAry* retreat = RetreatButtons(); retreat && retreat->Visible) retreat->Hide();
}

}  // namespace

// Answers in three steps: the slot is in use, the fighter belongs to the local player, and it can
// still act. Slot 0 and anything past the last slot give false, which lets 0 stand for "nobody"
// throughout the command input.
bool TFightField::CanCommandFighter(int32_t slot) const {
  const TFightHum* f = slot >= 1 && slot < kFighterSlots ? Fighter(slot) : nullptr;
  if (!f || !f->Used) return false;
  const uint32_t me = CommandLoopLocalId();
  if (f->Kind == kCommandLoopPlayerKind) {
    // A player fighter carries the player's id in Id. A partner's Id is its NPC number, so for
    // those kinds ownership has to be read from OwnerId.
    if (static_cast<uint32_t>(f->Id) != me) return false;
  } else if (f->Kind == kCommandLoopPartnerKind || f->Kind == kCommandLoopMercenaryKind ||
             f->Kind == kCommandLoopCloneKind) {
    if (f->OwnerId != me) return false;
  } else {
    // Kinds 2, 13 and 15 end here too, although the first pass of NextCommandableFighter accepts
    // them when the local player owns them.
    return false;
  }
  if (f->NoCommand || f->WaitingForRound || Blocked(*f) || f->Hp == 0) return false;
  return !f->Commanded;
}

// Searches upward without wrapping and returns 0 when nothing is left. Negative slots count as 0,
// so -3 and 0 both start the search at slot 1, and the last slot leaves nothing to search.
int32_t TFightField::NextCommandableAfter(int32_t slot) const {
  for (int32_t i = std::max(slot, 0) + 1; i < kFighterSlots; ++i)
    if (CanCommandFighter(i)) return i;
  return 0;
}

// With any unset, the first pass looks past from for an owned fighter that has no preset flag.
// With any set, that pass is replaced by a plain search past from. Either way a miss falls back to
// a search from slot 1. With from 5 and any set, open slots 2 and 7 give 7; if only 2 is open, the
// wrap gives 2.
int32_t TFightField::NextCommandableFighter(int32_t from, bool any) const {
  if (!any) {
    const uint32_t me = CommandLoopLocalId();
    for (int32_t i = std::max(from, 0) + 1; i < kFighterSlots; ++i) {
      const TFightHum& f = *Fighters[static_cast<size_t>(i)];
      // The player's own kind is missing from this list, so with any unset the player's fighter is
      // reached only through the fallback below.
      const bool kind = f.Kind == 2 || f.Kind == kCommandLoopPartnerKind || f.Kind == 13 || f.Kind == 15 ||
                        f.Kind == kCommandLoopMercenaryKind || f.Kind == kCommandLoopCloneKind;
      if (f.Used && f.OwnerId == me && kind && !f.WaitingForRound && !Blocked(f) && f.Hp > 0 && !f.Commanded &&
          manager_.RoundWindows.FighterPresetFlag(i) == 0)
        return i;
    }
  }
  const int32_t next = any ? NextCommandableAfter(from) : 0;
  // The fallback does not look at preset flags: a fighter the first pass skipped for its flag can
  // still be returned here once no lower slot is open. It can also return from itself, so the
  // caller marks a finished fighter Commanded before moving on.
  return next != 0 ? next : NextCommandableAfter(0);
}

void TFightField::AdvanceToNextFighter(bool any) {
  // A disabled fighter is marked done and passed over in the same call.
  for (bool first = true;; first = false) {
    // Without a current fighter there is nothing to advance from. This return also skips the code
    // after the loop, so LastTargetSlot keeps its value.
    if (!any && CurrentSlot == 0) return;
    if (first) {
      manager_.RoundWindows.CloseSkillWindows();
      // The skill window closes with it: nothing ever sets the player's lock
      // that would keep it open.
      if (TWy_SkillForm* skills = SkillWindow(); skills && skills->Visible) skills->Hide();
      HideRetreatButtons();
      manager_.RoundWindows.ClearPendingPanel();
    }
    const int32_t next = NextCommandableFighter(CurrentSlot, any);
    if (next == 0) {
      SetCurrentFighter(0);
      FinishCommandInput();
      break;
    }
    SetCurrentFighter(next);
    TFightHum& current = *Fighters[static_cast<size_t>(next)];
    ShowRolePageOf(current);
    if (IsFighterDisabled(current)) {
      // This mark is what lets the loop end: both searches skip commanded fighters, so a disabled
      // one cannot be found again on the next pass.
      current.Commanded = 1;
      // Further passes use the narrower search first, whatever the caller asked for.
      any = false;
      continue;
    }
    SelectDefaultCommand();
    break;
  }
  // The round's input is over: the chat bar's fight buttons and the partner
  // skill column go.
  if (!CurrentFighter() && !EntryFlag) {
    chat::SetInputFightState(0);
    if (TQo_NPCSkillForm* partnerSkills = NpcSkillWindow(); partnerSkills && partnerSkills->Visible)
      partnerSkills->Hide();
  }
  LastTargetSlot = 0;
  // The move range is built once, after the loop has settled, and so never for a disabled fighter
  // that was passed over.
  if (TFightHum* current = CurrentFighter()) {
    current->ClearMoveState();
    current->BuildMoveRange(0, 0, 0, 0);
  }
}

// The role window's fight page and the partner status window follow the
// commanded fighter: a partner of the player shows that partner's number,
// anyone else the player.
void TFightField::ShowRolePageOf(const TFightHum& f) {
  const auto* me = dynamic_cast<const player::TBasePlayer*>(manager_.LocalPlayer());
  // Row 0 means that the fighter is no partner of the local player. Then page stays 0, which
  // selects the player's own page in both windows.
  const uint8_t row = me ? me->FindPartnerById(static_cast<uint32_t>(f.Id)) : 0;
  const actors::TFollowNpc* partner = row != 0 ? me->Followers[row].get() : nullptr;
  const uint8_t page = partner ? partner->PartnerNo : 0;
  // The window shows that one: its bag and equipment act for the fighter.
  if (items::TQo_EquipForm2* role = items::CurrentRoleWindow()) role->SetPerson(page);
  base::Service<seams::HudHotKeys>().SetStatusPartner(page);
}

void TFightField::FinishCommandInput() {
  // 255 is outside the running range 0..127, so TickCommandClocks stops counting and DrawCountdown
  // stops drawing.
  CommandTimeLeft = 255;
  SetCurrentFighter(0);
  // A watch-only fight keeps the cursor that StartCommandPhase gave it.
  if (widgets::TMouseInfo* pointer = widgets::MouseInfo(); pointer && !manager_.WatchOnly)
    pointer->SetCursor(kCursorNormal);
  crafting::HideRepairWindows();
  base::Service<seams::Navigation>().HideGpsWindows();
  HideRetreatButtons();
  base::Service<seams::HudHotKeys>().HideStatusWindow();
  manager_.RoundWindows.CloseCommandInput();
  manager_.PendingMove = 0;
}

// Finds the lowest slot holding a player, not necessarily the local one. Hp is not tested, so a
// fallen player still counts; 0 means that there is none.
int32_t TFightField::FirstPlayerSlot() const {
  for (int32_t i = 1; i < kFighterSlots; ++i) {
    const TFightHum& f = *Fighters[static_cast<size_t>(i)];
    if (f.Used && f.Kind == kCommandLoopPlayerKind) return i;
  }
  return 0;
}

void TFightField::UpdateOwnFighterFlag() {
  const uint8_t state = player::LocalPlayerFightState();
  if (state == 0 || state == kCommandLoopWatching) return;
  const uint32_t me = CommandLoopLocalId();
  bool player = false, partner = false;
  // Stops as soon as both answers are known, since further slots could not change the result.
  for (int32_t i = 1; i < kFighterSlots && !(player && partner); ++i) {
    const TFightHum& f = *Fighters[static_cast<size_t>(i)];
    if (!f.Used || f.Hp == 0) continue;
    // Any living player fighter counts here, whoever it is, while partners count only when owned
    // by the local player. The flag below therefore becomes 1 only when neither is left.
    if (f.Kind == kCommandLoopPlayerKind) player = true;
    if ((f.Kind == kCommandLoopPartnerKind || f.Kind == kCommandLoopMercenaryKind) && f.OwnerId == me) partner = true;
  }
  manager_.NothingToCommand = player || partner ? 0 : 1;
}

// Returns the partner's slot when it can be used and 0 otherwise, with a notice giving the reason
// if show is set. requireFresh also turns away a partner that has already been given its command.
int32_t TFightField::CheckPartnerOnField(uint32_t ownerId, uint32_t npcId, int32_t hint, bool requireFresh, bool show) {
  if (ownerId == 0 || npcId == 0) return 0;
  const gamedb::TGameTables* tables = Tables();
  const uint16_t npcRow = tables ? tables->Npc.IndexOf(static_cast<int32_t>(npcId)) : 0;
  const std::string name = npcRow ? tables->Npc.Rows().Text(npcRow, gamedb::NpcOffset::Name) : std::string();
  // A hint within range is taken as it stands, without comparing owner or NPC id, so the caller
  // must pass the partner's real slot. Any other hint starts the search by owner and id.
  int32_t slot = hint >= 1 && hint < kFighterSlots ? hint : 0;
  for (int32_t i = 1; i < kFighterSlots && slot == 0; ++i) {
    const TFightHum& f = *Fighters[static_cast<size_t>(i)];
    if (f.Used && (f.Kind == kCommandLoopPartnerKind || f.Kind == kCommandLoopMercenaryKind) && f.OwnerId == ownerId &&
        static_cast<uint32_t>(f.Id) == npcId)
      slot = i;
  }
  const TFightHum* f = slot != 0 ? Fighter(slot) : nullptr;
  // The first matching reason wins, so a partner that is both disabled and at 0 Hp is reported as
  // disabled.
  int state = 0;
  if (!f)
    state = 1;
  else if (f->WaitingForRound)
    state = 2;
  else if (IsFighterDisabled(*f))
    state = 3;
  else if (f->Hp == 0)
    state = 4;
  else if (requireFresh && f->Commanded)
    state = 5;
  // Indexed by state, so the order of the texts must follow the tests above.
  static constexpr const char* kWhy[] = {"", "不在戰場上", "尚未就緒", "無法動作", "已陣亡", "已經行動完畢"};
  if (state != 0 && show) widgets::NoticeBoxes().ShowText(name + base::Big5Text(kWhy[state]), kPartnerNoticeMs);
  return state == 0 ? slot : 0;
}

bool TFightField::PartnerInReach(const TFightHum* partner, int32_t slot, bool show) {
  const TFightHum* current = CurrentFighter();
  if (!partner || slot == 0 || !current || current->Kind != kCommandLoopPlayerKind) return false;
  // Half the partner's move budget, rounded down: a budget of 7 reaches 3 cells, so distance 3
  // passes and distance 4 fails.
  const int32_t reach = partner->MoveBudget() / 2;
  if (reach >= world::GridDistance(partner->CellX, partner->CellY, current->CellX, current->CellY)) return true;
  if (show) {
    const gamedb::TGameTables* tables = Tables();
    const uint16_t npcRow = tables ? tables->Npc.IndexOf(partner->Id) : 0;
    const std::string name = npcRow ? tables->Npc.Rows().Text(npcRow, gamedb::NpcOffset::Name) : std::string();
    widgets::NoticeBoxes().ShowText(name + base::Big5Text("距離太遠了"), kPartnerNoticeMs);
  }
  return false;
}

}  // namespace fight
