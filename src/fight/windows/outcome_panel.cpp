/*
 * Turns a choice about the fight's result into a message. The constructor wires each button to a
 * click method; the win, lose and escape clicks end the running performances, store the result in
 * Outcome and send that byte, so the order inside a click matters. The medal question takes the
 * same path but first checks that its own fight is still running, and sends MedalSlot along.
 * Minimizing swaps the form between two skins and shifts it so that the minimize corner stays in
 * place.
 */
#include "fight/windows/outcome_panel.h"

#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "fight/field/attack.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/rounds/skill_performer.h"
#include "net/messages/fight/fight_messages.h"
#include "net/messages/player/feature_messages.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/buttons/button.h"
#include "widgets/text/memo.h"

namespace fight {

namespace {

constexpr uint8_t kWin = 1, kLose = 2, kEscape = 3;
constexpr int32_t kPanelTop = 100, kSkinSource = 223;
constexpr int32_t kMiniW = 33, kMiniH = 31, kMinimizeButton = 17;
constexpr int32_t kMedalNoticeMs = 2000;

// The captioned buttons are all 56 wide, which is why the row at y 76 steps by 56: 16, 72, 128.
widgets::TQo_Button* MakeButton(widgets::TQo_GrBasic* parent, int32_t x, int32_t y, const char* caption) {
  auto* b = new widgets::TQo_Button(parent);
  b->SetPicture("btn_module_1", x, y, 56, 20, 0, 0, 0, 56, 20);
  b->SetCaption(base::Big5Text(caption));
  return b;
}

}  // namespace

TFightForm1::TFightForm1(TFightManage& manager, int32_t screenWidth) : manager_(manager) {
  SetPicture("form_module_1", screenWidth - kPanelW, kPanelTop, kPanelW, kPanelH, 0, 0, 0, kSkinSource, kSkinSource);
  SetBorders(75, 90, 80, 53);
  Prompt = new widgets::TQo_Memo(this);
  Prompt->SetPos(38, 47);
  Prompt->SetSize(180, 33);
  Prompt->SetColor(0xFF0000);
  Prompt->AddLine(base::Big5Text("請選擇輸贏狀況...."));
  WinButton = MakeButton(this, 16, 76, "贏");
  LoseButton = MakeButton(this, 72, 76, "輸");
  SeatButton = MakeButton(this, 128, 76, "座(有)");
  SeatButton->SetVisible(0);
  MinimizeButton = widgets::PictureButton(this, "Btn_Minimize_1", kPanelW - kMinimizeOffsetX, kMinimizeOffsetY,
                                          kMinimizeButton, kMinimizeButton);
  // Takes the same place as SeatButton at 128, 76. Both start hidden, and FullLayout shows only
  // the prompt, win and lose again, so minimizing and restoring does not bring them up together.
  EscapeButton = MakeButton(this, 128, 76, "逃");
  EscapeButton->SetVisible(0);
  EndWatchButton = MakeButton(this, 10, 60, "觀戰結束");
  EndWatchButton->SetVisible(0);
  WinButton->OnClick = [this] { WinClick(); };
  LoseButton->OnClick = [this] { LoseClick(); };
  EscapeButton->OnClick = [this] { EscapeClick(); };
  EndWatchButton->OnClick = [this] { EndWatchClick(); };
  SeatButton->OnClick = [this] { SeatClick(); };
  MinimizeButton->OnClick = [this] { ToggleMinimize(); };
  SetVisible(0);
}

// Without a field there is nothing to end, and the caller still sends its outcome. Slot 0 is not
// visited, and a slot may lack an attack or a performer, so both are tested.
void TFightForm1::EndPerformances() {
  TFightField* field = manager_.Field();
  if (!field) return;
  field->ResetRoundState();
  for (int32_t slot = 1; slot < kFighterSlots; ++slot)
    if (TAttack* attack = field->Attacks[static_cast<size_t>(slot)].get(); attack && attack->SkillPerformer)
      attack->SkillPerformer->SetFinished(true);
}

// Win and lose go out with sub 0, escape and the end of watching with sub 1.
void TFightForm1::SendOutcome(uint8_t sub) { net::SendFightOutcome({sub, Outcome}); }

void TFightForm1::WinClick() {
  EndPerformances();
  Outcome = kWin;
  SendOutcome(0);
}

void TFightForm1::LoseClick() {
  EndPerformances();
  Outcome = kLose;
  SendOutcome(0);
}

void TFightForm1::EscapeClick() {
  EndPerformances();
  Outcome = kEscape;
  SendOutcome(1);
}

// Outcome is left as it was, so the message carries the last stored value, or 0 if none was
// chosen.
void TFightForm1::EndWatchClick() {
  EndPerformances();
  SendOutcome(1);
}

void TFightForm1::MedalConfirmed() {
  // The question outlives its fight (the fight's end does not close it): its
  // OK then wins nothing and spends no medal.
  const actors::THuman* local = manager_.LocalPlayer();
  // MedalFight ties the answer to its fight: a question asked while FightEndCount was 7 is refused
  // once the count reads 8, even if a new fight is already running.
  if (!manager_.Field() || !local || local->FightState == 0 || manager_.FightEndCount != MedalFight) {
    MedalSlot = 0;
    widgets::NoticeBoxes().ShowText(base::Big5Text("戰鬥中才可以使用"), kMedalNoticeMs);
    return;
  }
  EndPerformances();
  Outcome = kWin;
  // MedalSlot keeps its value after sending; a refusal or Cancel sets it to 0.
  net::SendMedalOutcome(Outcome, MedalSlot);
}

void TFightForm1::MedalCancelled() { MedalSlot = 0; }

void TFightForm1::SeatClick() {
  // Only the local flag and the caption change here; no message is sent.
  SeatOn = SeatOn ? 0 : 1;
  SeatButton->SetCaption(base::Big5Text(SeatOn ? "座(有)" : "座(無)"));
}

// Undoes the shift made by ToggleMinimize. The offsets are relative to the current X and Y, so a
// mini form that was moved opens at its new place.
void TFightForm1::FullLayout() {
  SetBorders(75, 90, 80, 53);
  SetPicture("form_module_1", X - (PanelW - MinimizeOffsetX), Y - MinimizeOffsetY, PanelW, PanelH, 0, 0, 0, kSkinSource,
             kSkinSource);
  MinimizeButton->SetPicture("Btn_Minimize_1", PanelW - MinimizeOffsetX, MinimizeOffsetY, kMinimizeButton,
                             kMinimizeButton, 0, 0, 0, kMinimizeButton, kMinimizeButton);
  for (widgets::TQo_GrBasic* w :
       {static_cast<widgets::TQo_GrBasic*>(Prompt), static_cast<widgets::TQo_GrBasic*>(WinButton),
        static_cast<widgets::TQo_GrBasic*>(LoseButton)})
    w->SetVisible(1);
}

void TFightForm1::ToggleMinimize() {
  // Minimized has to stay 0 or 1 for this flip to work.
  Minimized = 1 - Minimized;
  if (!Minimized) return FullLayout();
  SetBorders(0, 0, 0, 0);
  for (widgets::TQo_GrBasic* w :
       {static_cast<widgets::TQo_GrBasic*>(Prompt), static_cast<widgets::TQo_GrBasic*>(WinButton),
        static_cast<widgets::TQo_GrBasic*>(LoseButton)})
    w->SetVisible(0);
  // Moves the form to where its minimize button was. On a screen 1024 wide the panel starts at
  // 804, 100, so the mini form lands at 804 + 220 - 50 = 974 and 100 + 25 = 125; FullLayout
  // subtracts the same 170 and 25.
  SetPicture("Form_HotKey_Mini", X + PanelW - MinimizeOffsetX, Y + MinimizeOffsetY, kMiniW, kMiniH, 0, 0, 0, kMiniW,
             kMiniH);
  MinimizeButton->SetPicture("Btn_Window_1", 8, 8, kMinimizeButton, kMinimizeButton, 0, 0, 0, kMinimizeButton,
                             kMinimizeButton);
}

}  // namespace fight
