/*
 * Passes the shared window's clicks and payment answers to whichever machine is running. The
 * machine is looked up anew on each call and cast to the needed type, so an answer that finds no
 * fitting machine changes no machine. The slot machines get their answer as a flag, Confirmed or
 * AskMethod, for their own code to pick up.
 */
#include "minigames/arcade/machine_window.h"

#include <string>

#include "minigames/arcade/arcade_common.h"
#include "minigames/arcade/slot_machines.h"
#include "minigames/framework/game_drawing.h"
#include "minigames/framework/game_explain.h"

namespace minigames::arcade {

namespace {

TTrunEggForm* machineWindowCurrent = nullptr;

TSportGame* RunningGame() {
  TSportManage* manager = SportManage();
  return manager ? manager->Game(manager->GameId) : nullptr;
}

// Null also for a slot machine whose AsksPayment() is false, so the payment answers leave such a
// machine alone.
TSlotmachBase* RunningSlot() {
  auto* slot = dynamic_cast<TSlotmachBase*>(RunningGame());
  return slot && slot->AsksPayment() ? slot : nullptr;
}

}  // namespace

TTrunEggForm::TTrunEggForm() {
  Name = "TTrunEggForm";
  // No picture and no size of its own: only the buttons take the pointer.
  SetPicture("", 0, 0, 0, 0, 0, 0, 0, 0, 0);
  Visible = 0;
  PlayButton = widgets::PictureButton(this, "Btn_Leave_1", 150, 350, 56, 20);
  PlayButton->PressSound = 255;
  PlayButton->OnClick = [this] { PlayClick(); };
  for (widgets::TQo_FixedButton*& button : PrizeButtons) {
    button = widgets::PictureButton(this, "", 0, 0, 0, 0);
    button->SetVisible(0);
  }
  machineWindowCurrent = this;
}

TTrunEggForm::~TTrunEggForm() {
  if (machineWindowCurrent == this) machineWindowCurrent = nullptr;
}

TTrunEggForm* TrunEggForm() { return machineWindowCurrent; }

void TTrunEggForm::Setup(const TWindowLayout& layout) {
  const int32_t picture = GamePicture(layout.PlayPicture);
  // The picture stacks its rows, so one row is the button's height: 400 pixels in 4 rows give 100.
  // A row count of 0 or less is taken as 1 to avoid dividing by zero.
  const int32_t w = PictureWidth(picture), h = PictureHeight(picture) / (layout.PlayRows > 0 ? layout.PlayRows : 1);
  PlayButton->SetPicture(layout.PlayPicture, layout.PlayAt.X, layout.PlayAt.Y, w, h, 1, 0, 0, w, h);
  PlayButton->SetVisible(1);
  for (size_t i = 1; i <= 10; ++i) {
    const uint16_t item = layout.Prizes[i];
    const int32_t icon = ItemIcon(item);
    widgets::TQo_FixedButton& button = *PrizeButtons[i];
    // Named by the item's id: without such a picture it only carries the hint.
    button.SetPicture(std::to_string(item), layout.PrizeAt[i].X, layout.PrizeAt[i].Y, PictureWidth(icon),
                      PictureHeight(icon), 0, 0, 0, PictureWidth(icon), PictureHeight(icon));
    // Calling an empty std::function would throw, so a layout without Hint gets an empty text.
    button.SetHint(layout.Hint ? layout.Hint(item) : std::string());
    button.SetVisible(1);
  }
}

void TTrunEggForm::PlayClick() {
  if (auto* machine = dynamic_cast<TWindowMachine*>(RunningGame())) machine->PlayClicked();
}

void TTrunEggForm::Paint() {
  TSportManage* manager = SportManage();
  if (manager && manager->GameId == 6)
    if (auto* machine = dynamic_cast<TWindowMachine*>(RunningGame()); machine && !machine->HandleTurning())
      PlayButton->SetVisible(1);
  // Runs after the test above, so a button shown again there is painted in the same call.
  widgets::TQo_FixedForm::Paint();
}

void TTrunEggForm::PayConfirmed() {
  SetExitButtonVisible(true);
  // A failed CheckBalance has already called PayCancelled, so nothing more is done for it here.
  if (TSlotmachBase* slot = RunningSlot(); slot && CheckBalance()) slot->Confirmed = 1;
}

void TTrunEggForm::PayCancelled() {
  SetExitButtonVisible(true);
  if (TSlotmachBase* slot = RunningSlot()) slot->AskMethod = 1;
}

bool TTrunEggForm::CheckBalance() {
  TSlotmachBase* slot = RunningSlot();
  if (!slot) return false;
  const char* failure = nullptr;
  switch (slot->PayMode) {
    case kPayPoints:
      if (slot->Points >= slot->Rules.Points) return true;
      failure = kTooFewPoints;
      break;
    case kPayToken1:
    case kPayToken2:
      if (TokenCount(TokenOf(slot->PayMode)) >= slot->Rules.Tokens) return true;
      failure = kTooFewTokens;
      break;
    default:
      return false;
  }
  // Only the two cases with too small a balance get here, so failure is set.
  Notice(failure, 800);
  PayCancelled();
  return false;
}

void SetExitButtonVisible(bool visible) {
  if (KP_GameExplain* explain = GameExplain()) explain->ExitButton->SetVisible(visible ? 1 : 0);
}

}  // namespace minigames::arcade
