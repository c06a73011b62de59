// The field's end sequence: the result panel has the screen, darkened, to
// itself while the command bar and the retreat buttons stay away, and its
// steps count the defeated and the received before the bar returns.
#include <cstdint>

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

namespace fight {

namespace {

constexpr uint8_t kEndDarkness = 175;
constexpr uint32_t kShortEndStepMs = 450, kLongEndStepMs = 1000;

}  // namespace

void TFightField::RunEndSequence() {
  THJ_BattleResultForm* result = ResultPanel();
  if (result && !result->Visible) result->Show();
  // The result has the screen to itself: the command bar and its buttons
  // stay away until the sequence ends.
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
  const uint32_t stepMs = EndStep >= 0 && EndStep <= 2 ? kLongEndStepMs : kShortEndStepMs;
  if (EndStep == 5 && !EndMusicStarted) {
    EndMusicStarted = 1;
    manager_.PlayMusic(TFightManage::ProgramDir() + "sound\\test_battleend_1.wav");
  }
  if (base::MsElapsedSince(stepMs, PhaseStamp)) {
    PhaseStamp = platform::GetClock().Now();
    --EndStep;
    if (EndStep == 3) {
      media::PlaySoundEffect(TFightManage::ProgramDir() + "sound\\test_battleend_2.wav");
      ResultDeadCount = DeadCountSide2;
      if (THJ_BattleResultForm* result = ResultPanel()) result->SetDefeated(static_cast<uint16_t>(DeadCountSide2));
    }
    if (EndStep == 2) {
      ResultGainedCount = GainedItemCount;
      if (THJ_BattleResultForm* result = ResultPanel()) result->SetReceived(static_cast<uint16_t>(GainedItemCount));
    }
  }
  if (EndStep <= 0) {
    FightOver = 0;
    if (THJ_BattleResultForm* result = ResultPanel()) result->Hide();
    if (THJ_SoldierRetreatBtnAry* retreat = RetreatButtons()) retreat->Hide();
    if (TWY_BattleMainForm* bar = BattleMainForm(); bar && !bar->Visible) bar->Show();
  }
}

}  // namespace fight
