// The start of a round's command phase (52/1) and its clocks: the command
// countdown with its ticking last ten seconds, the second counter behind the
// hurry marks, the battle cry, the blink of the current fighter's marker, and
// the end-of-fight countdown the server starts with 81/3 and resets with 51/1.
#include "fight/field/command_phase.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "base/time_utils.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/field/table_bytes.h"
#include "fight/windows/judge_panels.h"
#include "gamedb/rules/rule_predicates.h"
#include "items/role_window/role_window.h"
#include "media/effects/number_sprites.h"
#include "media/pictures/database/picture_database.h"
#include "media/sound/sound_system.h"
#include "media/sound/voice_player.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "player/local_player_seam.h"
#include "seams/hud.h"
#include "seams/hud_hotkeys.h"
#include "seams/widgets.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/pointer/pointer.h"

namespace fight {

namespace {

// Stored when a counter steps down from 0, so that 0 itself still lasts a full second.
constexpr uint8_t kStopped = 255;
constexpr uint8_t kCommandPhaseWatching = 4, kSiegeObjectKind = 7;
constexpr uint8_t kVoiceByte = 110;
constexpr uint16_t kPlainAttack = 10001, kAimSkill = 15002;
constexpr int32_t kCommandPhaseCursorNormal = 0, kCursorWatchAuto = 3, kCursorPlain = 6, kCursorTarget = 7,
                  kCursorAim = 8;
constexpr uint32_t kSecondMs = 1000;
constexpr int32_t kEndNoticeMs = 4000, kResetNoticeMs = 3000;
// Three minutes, as the notice in TickEndCountdown says; change both together.
constexpr uint8_t kEndSeconds = 180;
constexpr const char* kCountdownDigits = "Num_YellowRed10_4";
constexpr int32_t kCountdownLayout = 11, kEndLayout = 4;

// A signed byte kept unsigned: 0..127 run, 255 (-1) stopped.
bool Running(uint8_t counter) { return counter <= 127; }

// Pads to two digits for the clip names: 7 gives "07" and 12 gives "12". The buffer holds the
// longest 32-bit value, eleven characters with its sign, and the terminator.
std::string TwoDigits(int32_t n) {
  char text[12];
  std::snprintf(text, sizeof text, "%.2d", n);
  return text;
}

// Every other skill, known or not, gets the target cursor.
int32_t CursorFor(uint16_t skill) {
  if (skill == 0) return kCommandPhaseCursorNormal;
  if (skill == kPlainAttack) return kCursorPlain;
  if (skill == kAimSkill) return kCursorAim;
  return kCursorTarget;
}

}  // namespace

void TFightField::StartCommandPhase() {
  // One reading serves both clocks, so the command countdown and the think counter tick from the
  // same instant.
  const double now = platform::GetClock().Now();
  if (THJ_BattleJudgeCdnForm* judge = JudgePanel()) judge->OpenForRound();
  CommandPhase = 1;
  ResetRoundState();
  // The player's round-state bytes are the roles' cycle marks kept here; the
  // player keeps no other round byte or round refresh and the manager no
  // round flag, as nothing reads them.
  ProcAdvanced.fill(0);
  manager_.RoundWindows.SelectFighter(0);
  ThinkTimeLeft = ThinkTimeSeconds;
  ThinkStamp = now;
  LastTenSeconds = 0;
  CommandsSent = 0;
  EffectWaits.LightWait = 0;
  CurrentHasTarget = 0;
  InputLocked = 0;
  if (RoundCounter.RoundNumber > 0 && !manager_.RoundWindows.BarShown()) base::Service<seams::Hud>().ShowMainHud(1);
  if (FixedLayout) CenterCameraOn(1, 0);  // the fixed layout's one view origin
  const uint32_t me = player::LocalPlayerId();
  int32_t hintX = 999999, hintY = 999999;
  // Outside the wide field the hint keeps its earlier slot; in the wide field it starts at 0 and
  // the loop below fills it.
  AttackHint.HintSlot = WideField ? 0 : AttackHint.HintSlot;
  bool ownsDevice = false;
  for (int32_t slot = 1; slot < kFighterSlots; ++slot) {
    TFightHum& f = *Fighters[static_cast<size_t>(slot)];
    f.FlushItemLights();
    f.ResetRound();
    // These marks must be cleared before AdvanceToNextFighter is called below, since its searches
    // skip every fighter that is waiting or commanded.
    f.WaitingForRound = 0;
    f.Commanded = 0;
    f.Ready = 0;
    // Keeps the side 2 fighter with the smallest MapY, and among equals the smallest MapX. Of
    // (300,120), (200,120) and (50,400), the second is chosen.
    if (WideField && f.Id > 0 && f.Side == 2 && (f.MapY < hintY || (f.MapY == hintY && f.MapX < hintX))) {
      hintX = f.MapX, hintY = f.MapY;
      AttackHint.HintSlot = slot;
    }
    if (f.Used && f.Kind == kSiegeObjectKind && f.OwnerId == me) ownsDevice = true;
  }
  // In other fight kinds the flag keeps its previous value.
  if (FightKind == 5 || FightKind == 12 || FightKind == 13 || FightKind == 17) OwnsSiegeDevice = ownsDevice ? 1 : 0;
  UpdateOwnFighterFlag();
  // Slot 1 is tried first whoever stands there; the checks below move on if that fighter has
  // fallen or is disabled.
  SetCurrentFighter(1);
  widgets::TMouseInfo* pointer = widgets::MouseInfo();
  // A watcher leaves here with the input locked, before the command countdown is set. The think
  // counter has already been started for everyone.
  if (player::LocalPlayerFightState() == kCommandPhaseWatching) {
    if (pointer) pointer->SetCursor(manager_.WatchOnly ? kCursorWatchAuto : kCursorPlain);
    InputLocked = 1;
    return;
  }
  // The role window and the partner status window select no partner.
  if (items::TQo_EquipForm2* role = items::CurrentRoleWindow()) role->FightPersonIndex = 0;
  base::Service<seams::HudHotKeys>().SetStatusPartner(0);
  if (TFightHum* first = CurrentFighter(); first && first->Hp == 0) {
    first->Commanded = 1;
    AdvanceToNextFighter(false);
  }
  if (TFightHum* current = CurrentFighter()) {
    if (IsFighterDisabled(*current)) {
      current->Commanded = 1;
      AdvanceToNextFighter(false);
    } else {
      SelectDefaultCommand();
    }
  }
  // Read again because AdvanceToNextFighter may have changed the current fighter or left none. In
  // that case the input is already finished, and a battle cry that is due waits for a later round.
  TFightHum* current = CurrentFighter();
  if (!current) return;
  CommandTimeLeft = ThinkTimeSeconds;
  PhaseStamp = now;
  // Before any turn-start message every side may command.
  if (!IsSiegeFightNo13() && TurnSide != 0 && current->Side != TurnSide) {
    InputLocked = 1;
    FinishCommandInput();
  }
  if (pointer && !manager_.WatchOnly) pointer->SetCursor(CursorFor(current->ChosenSkill));
  if (VoiceDue) {
    // Cleared before playing, so a cry that fails is not tried again.
    VoiceDue = 0;
    PlayBattleCry();
  }
  View.LastCenteredSlot = 0;
}

// Plays one cry for the side of the fighter in slot 1, spoken by a random living member of that
// side that has a voice.
void TFightField::PlayBattleCry() {
  try {
    const TFightHum* first = Fighter(1);
    if (!first) return;
    std::vector<const TFightHum*> candidates;
    for (int32_t slot = 1; slot < kFighterSlots; ++slot) {
      const TFightHum& f = *Fighters[static_cast<size_t>(slot)];
      if (f.Side != first->Side || f.Hp == 0) continue;
      // Kinds 1 and 2 take their voice from the body; anyone else needs a voice number other than
      // 0 in the NPC table.
      if (f.Kind == 1 || f.Kind == 2 || NpcByte(f.Id, kVoiceByte) != 0) candidates.push_back(&f);
    }
    // Must precede the pick, which needs at least one candidate to index.
    if (candidates.empty()) return;
    const int32_t pick = platform::Random(static_cast<int32_t>(candidates.size())) + 1;
    const TFightHum& f = *candidates[static_cast<size_t>(pick - 1)];
    std::string clip;
    if (f.Kind == 1 || f.Kind == 2) {
      const int32_t voice = gamedb::SexOfBody(f.BodyKind);
      // Voice 1 gives "1001_bt31" or "1001_bt32", each about half the time. The NPC clips below
      // are built the same way with the prefix "20".
      clip = "10" + TwoDigits(voice) + (platform::Random(100) + 1 <= 50 ? "_bt31" : "_bt32");
    } else {
      const int32_t voice = NpcByte(f.Id, kVoiceByte);
      clip = "20" + TwoDigits(voice) + (platform::Random(100) + 1 > 50 ? "_bt31" : "_bt32");
    }
    media::PlayHeldVoice(clip);
  } catch (const std::exception&) {
    // A missing cry is no fault of the round.
  }
}

// Runs three clocks, each with its own stamp. The command clock closes the input, the think
// counter only drives the hurry marks, and the blink runs while a fighter is current.
void TFightField::TickCommandClocks() {
  if (Running(CommandTimeLeft) && base::MsElapsedSince(kSecondMs, PhaseStamp)) {
    // The stamp is set to the present time, not moved on by a second, so a long gap between calls
    // costs one step rather than several.
    PhaseStamp = platform::GetClock().Now();
    // The last steps are 1, 0, 255, so a start value of 30 stops on the 31st step.
    CommandTimeLeft = CommandTimeLeft == 0 ? kStopped : static_cast<uint8_t>(CommandTimeLeft - 1);
    // Sounds for the values 9 down to 0. The step to 255 is silent because the byte is unsigned.
    if (CommandTimeLeft <= 9) media::PlaySoundEffect(TFightManage::ProgramDir() + "sound\\wav0145.wav");
    if (CommandTimeLeft == kStopped) FinishCommandInput();
  }
  if (Running(ThinkTimeLeft) && base::MsElapsedSince(kSecondMs, ThinkStamp)) {
    ThinkStamp = platform::GetClock().Now();
    ThinkTimeLeft = ThinkTimeLeft == 0 ? kStopped : static_cast<uint8_t>(ThinkTimeLeft - 1);
    // The flag goes up on the step from 11 to 10 and stays through 0, until the counter stops.
    if (ThinkTimeLeft == 10) LastTenSeconds = 1;
    if (ThinkTimeLeft == kStopped) LastTenSeconds = 0;
  }
  if (CurrentSlot != 0 && base::MsElapsedSince(100, BlinkStamp)) {
    // Six frames, 0 to 5, at 100 ms each make a blink of 600 ms.
    BlinkFrame = BlinkFrame >= 5 ? 0 : static_cast<uint8_t>(BlinkFrame + 1);
    BlinkStamp = platform::GetClock().Now();
  }
}

void TFightField::DrawCountdown() {
  if (!Running(CommandTimeLeft) || !context_.Numbers) return;
  context_.Numbers->DrawNumberByName(context_.ScreenWidth / 2 - 10, context_.ScreenHeight / 2 - 200, CommandTimeLeft,
                                     kCountdownDigits, kCountdownLayout, true, true);
}

// Turns the end countdown off and leaves CountdownSeconds as it is; StartEndCountdown refills it
// before the next run.
void TCommandPhase::ResetFightClock() {
  CountdownStamp = platform::GetClock().TickCount();
  widgets::NoticeBoxes().ShowText(base::Big5Text("戰鬥時間已重置"), kResetNoticeMs);
  CountdownOn = 0;
}

// Calling this while a countdown is running starts it again from the full time.
void TCommandPhase::StartEndCountdown() {
  CountdownOn = 1;
  CountdownSeconds = kEndSeconds;
  CountdownStamp = platform::GetClock().TickCount();
}

void TCommandPhase::ResetEndCountdown() {
  CountdownOn = 0;
  CountdownSeconds = kEndSeconds;
}

// Counts and draws in one call, so the time moves on only while this is being called.
void TFightField::TickEndCountdown() {
  if (!CountdownOn) return;
  const uint32_t now = platform::GetClock().TickCount();
  // The unsigned difference stays right when the tick counter wraps: a stamp of 4294967000 and a
  // present value of 704 give 1000.
  if (CountdownSeconds > 0 && now - CountdownStamp >= kSecondMs) {
    widgets::TNoticeBoxes& notices = widgets::NoticeBoxes();
    // Tested before the decrement, so the notice comes with the first step, a second after the
    // start, and once per countdown.
    if (CountdownSeconds == kEndSeconds) notices.ShowText(base::Big5Text("注意!!! 時間已剩下3分鐘了"), kEndNoticeMs);
    --CountdownSeconds;
    CountdownStamp = now;
    // At 0 the count stops but CountdownOn stays set, so zeros remain on the screen until one of
    // the resets clears it.
    if (CountdownSeconds == 0) notices.ShowText(base::Big5Text("倒數完畢, 戰鬥即將結束"), kEndNoticeMs);
  }
  if (!context_.Numbers) return;
  // 125 seconds are drawn as 2, the colon, 0 and 5.
  const int32_t seconds = CountdownSeconds % 60;
  context_.Numbers->DrawNumberByName(370, 150, CountdownSeconds / 60, kCountdownDigits, kEndLayout, true, true);
  // The index is kept once found; while it is negative the lookup is repeated on each call.
  if (context_.Pictures && CountdownColonPic < 0) CountdownColonPic = context_.Pictures->GetPicIndex("Num_Colon_4");
  if (context_.Pictures && CountdownColonPic >= 0)
    context_.Pictures->DrawClipped(CountdownColonPic, 380, 146, {0, 0, 32, 32}, 1, 0);
  context_.Numbers->DrawNumberByName(420, 150, seconds / 10, kCountdownDigits, kEndLayout, true, true);
  context_.Numbers->DrawNumberByName(440, 150, seconds % 10, kCountdownDigits, kEndLayout, true, true);
}

}  // namespace fight
