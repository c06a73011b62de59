// The field's end sequence: the result panel has the screen, darkened, to
// itself while the main screen's bars, the command bar and the retreat
// buttons stay away, and its steps count the defeated and the received
// before the bars return.
#include <cstdint>
#include <string_view>

#include "base/time_utils.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/windows/battle_main_form.h"
#include "fight/windows/judge_panels.h"
#include "fight/windows/retreat_buttons.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "media/sound/sound_system.h"
#include "platform/system/clock.h"
#include "seams/shell.h"

namespace fight {

namespace {

constexpr uint8_t kEndDarkness = 175;
constexpr uint32_t kShortEndStepMs = 450, kLongEndStepMs = 1000;
// The main screen's bars and the chat window, away while the result shows;
// the map frames (the world's and the battle's) go with them and stay away.
constexpr std::string_view kMainBars[] = {"TQo_MainStatus",  "TQo_InputBar",    "TQo_HotKeyForm",
                                          "TWY_FuncBtnForm", "TWY_MainBtnForm", "TTalkMsgForm"};
constexpr std::string_view kMapFrames = "Tqo_MapFrame";

}  // namespace

void TFightField::RunEndSequence() {
  THJ_BattleResultForm* result = ResultPanel();
  if (result && !result->Visible) result->Show();
  // The result has the screen to itself: the bars and buttons stay away
  // until the sequence ends.
  seams::MainForm& shell = base::Service<seams::MainForm>();
  for (std::string_view bar : kMainBars) shell.HideWindow(bar);
  shell.HideWindow(kMapFrames);
  if (TWY_BattleMainForm* bar = BattleMainForm(); bar && bar->Visible) bar->Hide();
  if (THJ_SoldierRetreatBtnAry* retreat = RetreatButtons()) retreat->Hide();
  if (media::TQo_CachePicDB* pictures = context_.Pictures) {
    const media::TDrawTarget& back = pictures->DXDraw;
    if (back.Usable())
      media::FillRectAlpha16(back.Width, back.Height, back.Pixels, back.Pitch, 0, 0, context_.ScreenWidth,
                             context_.ScreenHeight, media::MakeARGB(kEndDarkness, 0, 0, 0), false);
  }
  StepEndSequence();
}

void TFightField::StepEndSequence() {
  // Each step's music and sound start once, on entering the step.
  const uint32_t stepMs = EndState.EndStep >= 0 && EndState.EndStep <= 2 ? kLongEndStepMs : kShortEndStepMs;
  if (EndState.EndStep == 5 && !EndState.EndMusicStarted) {
    EndState.EndMusicStarted = 1;
    manager_.PlayMusic(TFightManage::ProgramDir() + "sound\\test_battleend_1.wav");
  }
  if (base::MsElapsedSince(stepMs, PhaseStamp)) {
    PhaseStamp = platform::GetClock().Now();
    --EndState.EndStep;
    if (EndState.EndStep == 3) {
      media::PlaySoundEffect(TFightManage::ProgramDir() + "sound\\test_battleend_2.wav");
      EndState.ResultDeadCount = EndState.DeadCountSide2;
      if (THJ_BattleResultForm* result = ResultPanel())
        result->SetDefeated(static_cast<uint16_t>(EndState.DeadCountSide2));
    }
    if (EndState.EndStep == 2) {
      EndState.ResultGainedCount = EndState.GainedItemCount;
      if (THJ_BattleResultForm* result = ResultPanel())
        result->SetReceived(static_cast<uint16_t>(EndState.GainedItemCount));
    }
  }
  if (EndState.EndStep <= 0) {
    EndState.FightOver = 0;
    seams::MainForm& shell = base::Service<seams::MainForm>();
    for (std::string_view bar : kMainBars) shell.ShowWindow(bar);
    if (TWY_BattleMainForm* bar = BattleMainForm(); bar && !bar->Visible) bar->Show();
    shell.HideWindow(kMapFrames);
    if (THJ_SoldierRetreatBtnAry* retreat = RetreatButtons()) retreat->Hide();
    if (THJ_BattleResultForm* result = ResultPanel()) result->Hide();
  }
}

}  // namespace fight
