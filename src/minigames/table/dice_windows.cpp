/*
 * Holds two dice table windows and the stake dialog of each. The round itself lives in the shared
 * Dice and ThreeDice states of the table services: buttons check the state, change it and send,
 * and Paint reads it back every frame. The dialogs write the stake there, and a side button or the
 * dice button later sends it. Quitting differs: the big-or-small table marks round state 11 and
 * leaves in its next Paint, while the three-dice table leaves inside the click. Windows and
 * dialogs find one another through pointers set by their constructors, which can be null.
 */
#include "minigames/table/dice_windows.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "base/fault.h"
#include "base/semantics.h"
#include "base/service.h"
#include "media/effects/light.h"
#include "minigames/dice_tables.h"
#include "minigames/framework/game_drawing.h"
#include "minigames/table/readme_windows.h"
#include "minigames/table/table_window.h"
#include "minigames/table_common.h"
#include "seams/shell.h"
#include "widgets/text/editor.h"
#include "widgets/ui_handler.h"

namespace minigames {

namespace {

// Each pointer is set by a constructor and cleared by the matching destructor if it still names
// that object. Callers of the accessors below therefore test for null.
TWY_BackGround* diceTable = nullptr;
TWY_Bet* diceStake = nullptr;
TShiBaDoMain* threeDiceTable = nullptr;
TStakesMoeny* threeDiceStake = nullptr;

constexpr int32_t kDiceWindowsNoticeMs = 1200;
constexpr int32_t kThreeDiceMin = 100, kThreeDiceMax = 10000;
constexpr int64_t kThreeDiceGoldCap = 9999999;

// Null while there are no table services, so the callers test the result before they use it.
TBiDaXiaoState* Dice() {
  TMiniGameServices* games = TableServices();
  return games ? &games->Dice : nullptr;
}

TShiBaDoState* ThreeDice() {
  TMiniGameServices* games = TableServices();
  return games ? &games->ThreeDice : nullptr;
}

// The round states in which the table may not be left.
bool Locked(uint8_t state) { return (state >= 4 && state <= 7) || state == 12; }

// The editor's number; none for a text that is no whole number.
std::optional<int32_t> EditorValue(const widgets::TQo_Editor& editor) {
  try {
    return base::StrToInt(editor.Text);
  } catch (const RangeFault&) {
    return std::nullopt;
  }
}

// A picture-less button whose caption the window draws.
widgets::TQo_FixedButton* BareButton(widgets::TQo_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h) {
  auto* button = new widgets::TQo_FixedButton(parent);
  button->SetPicture("", x, y, w, h, 0, 0, 0, w, h);
  return button;
}

void ToggleDialog(shops::TNB_ThrowMoenyMenu* dialog) {
  if (dialog) dialog->Toggle();
}

}  // namespace

// ---- the big-or-small table

TWY_BackGround::TWY_BackGround() {
  Name = "TWY_BackGround";
  Visible = 0;
  // Left by its own buttons only, which tell the server and give the main
  // screen back.
  EscClosable = 0;
  HelpButton = widgets::PictureButton(this, "btn_readme", 700, 20, 70, 25);
  HelpButton->OnClick = [this] { HelpClicked(); };
  QuitButton = widgets::PictureButton(this, "btn_quit", 700, 55, 70, 25);
  QuitButton->OnClick = [this] { QuitClicked(); };
  BoxPicture = GamePicture("panel16");
  const int32_t w = base::Service<seams::MainForm>().ScreenWidth();
  const int32_t h = base::Service<seams::MainForm>().ScreenHeight();
  // The division comes first and drops the remainder: a width of 1024 gives 102 and columns at
  // 408, 612 and 816. The screen size is read once, here.
  BoxX = {w / 10 * 4, w / 10 * 6, w / 10 * 8};
  BoxY = {h - 80, h - 80, h - 80};
  for (size_t i = 0; i < CoinPictures.size(); ++i) CoinPictures[i] = GamePicture("icon_price" + std::to_string(i + 1));
  // Lies over the second box, the one showing the stake, so a click on the amount opens the
  // dialog.
  StakeButton = BareButton(this, BoxX[1], BoxY[1], 120, 21);
  StakeButton->OnClick = [this] { StakeClicked(); };
  BigButton = widgets::PictureButton(this, "BiDaXiao_Da", 90, 314, 248, 188);
  BigButton->OnClick = [this] { BigClicked(); };
  SmallButton = widgets::PictureButton(this, "BiDaXiao_Xiao", 460, 314, 250, 188);
  SmallButton->OnClick = [this] { SmallClicked(); };
  // The dice stand above the two pictures; a table that stands elsewhere
  // has placed them already.
  if (TBiDaXiaoState* dice = Dice(); dice && dice->DiceAt == std::array<TPoint, 3>{})
    dice->DiceAt = {TPoint{340, 290}, TPoint{400, 290}, TPoint{460, 290}};
  diceTable = this;
}

TWY_BackGround::~TWY_BackGround() {
  if (diceTable == this) diceTable = nullptr;
}

void TWY_BackGround::Open() {
  // An open table must not report TableOpened a second time, since leaving reports TableClosed
  // once.
  if (Visible) return;
  if (TBiDaXiaoState* dice = Dice()) dice->Cash = CarriedGold();
  Show();
  TableOpened();
}

void TWY_BackGround::Paint() {
  TBiDaXiaoState* dice = Dice();
  if (dice) {
    dice->FollowRound();
    // QuitClicked sets state 11 and the leaving is done here. The state goes back to 0 first, so
    // the next Paint does not send the leave message again. The stake dialog is a window of its
    // own and has to be hidden separately.
    if (dice->RoundState == 11) {
      // Leaving: the table closes and the server hears the player went.
      dice->RoundState = 0;
      dice->StateChanged = 1;
      SendTableLeave();
      if (TWY_Bet* bet = DiceStakeDialog()) bet->Hide();
      Hide();
      TableClosed();
      return;
    }
    // The cash box holds what the player carries; the first box the amount
    // of the last round.
    dice->Cash = CarriedGold();
    dice->FirstBox = dice->RoundAmount;
  }
  widgets::TQo_Form::Paint();
  KeepAtBottom(*this);
  // Without the shared state the background still appears, just without amounts and dice.
  if (!dice) return;
  const std::array<int32_t, 3> amounts{dice->FirstBox, dice->Stake, dice->Cash};
  // Reckons 9 pixels per character, so a box 120 pixels wide holds 13. The number is padded with
  // spaces to that width, which lines it up on the right.
  const int32_t width = PictureWidth(BoxPicture) / 9;
  for (size_t i = 0; i < amounts.size(); ++i) {
    DrawPicture(BoxPicture, BoxX[i], BoxY[i]);
    // The width of the first coin is used for all three, so the coins keep the same distance from
    // their boxes.
    DrawPicture(CoinPictures[i], BoxX[i] - PictureWidth(CoinPictures[0]) - 3, BoxY[i] + 2);
    DrawPicture(CoinPictures[3], BoxX[i] + 3, BoxY[i] + 2);
    char text[32];
    std::snprintf(text, sizeof text, "%*d", width, amounts[i]);
    TableText(BoxX[i] + 5, BoxY[i] + 2, text, 0xFF0000);
  }
  // Slots without a light are skipped. Drawing also moves the animation on, so the dice roll only
  // while the table is painted.
  for (const std::unique_ptr<media::TLight>& light : dice->DiceLights)
    if (light) light->TickAndDraw(true);
}

void TWY_BackGround::HelpClicked() {
  if (TWY_BiDaXiaoHelp* help = DiceHelp()) help->Show();
}

void TWY_BackGround::QuitClicked() {
  TBiDaXiaoState* dice = Dice();
  // A locked round swallows the click without a notice; the player has to click again later.
  if (!dice || Locked(dice->RoundState)) return;
  dice->RoundState = 11;
  dice->StateChanged = 1;
}

void TWY_BackGround::StakeClicked() {
  const TBiDaXiaoState* dice = Dice();
  // The stake can be opened in round state 1 only, the same state Confirm and ChooseSide ask for.
  if (dice && dice->RoundState == 1)
    if (TWY_Bet* bet = DiceStakeDialog()) bet->Show();
}

void TWY_BackGround::ChooseSide(uint8_t side) {
  TBiDaXiaoState* dice = Dice();
  // CheckStake runs again although Confirm has already used it, because a side can be clicked
  // without the dialog having been confirmed, and the gold may have changed since.
  if (!dice || dice->RoundState != 1 || !dice->CheckStake(dice->Stake)) return;
  dice->Side = side;
  // The side chosen is the bet: the banker throws for it.
  dice->SendBet();
}

TWY_Bet::TWY_Bet() : TNB_ThrowMoenyMenu(TStakeDialog{}) {
  Name = "TWY_Bet";
  // Centres the dialog on x 400 with its lower edge at y 300. W and H come from the base
  // constructor, so this cannot run earlier.
  SetPos(400 - W / 2, 300 - H);
  // The left arrow raises and the right lowers, the reverse of the gold drop.
  ArrowLeft->OnClick = [this] { Raise(); };
  ArrowRight->OnClick = [this] { Lower(); };
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton->OnClick = [this] { Cancel(); };
  diceStake = this;
}

TWY_Bet::~TWY_Bet() {
  if (diceStake == this) diceStake = nullptr;
}

void TWY_Bet::Show() {
  TNB_ThrowMoenyMenu::Show();
  // Offers the last confirmed stake again, but at least 10: a last stake of 5 gives 10, one of 250
  // stays 250.
  AmountEditor->SetText(LastStake < 10 ? "10" : std::to_string(LastStake));
}

void TWY_Bet::Raise() {
  const TBiDaXiaoState* dice = Dice();
  const std::optional<int32_t> value = EditorValue(*AmountEditor);
  if (!dice || !value) return;
  // The sum is taken in 64 bits so a large typed number cannot overflow, then cut to the gold
  // carried. With a step of 100 and 1000 gold, 950 becomes 1000. A typed amount above the gold
  // comes down to it as well.
  AmountEditor->SetText(std::to_string(std::min<int64_t>(int64_t{*value} + Step, dice->Cash)));
}

void TWY_Bet::Lower() {
  const std::optional<int32_t> value = EditorValue(*AmountEditor);
  // The amount must be larger than the step, so it never reaches 0. With a step of 10, 25 becomes
  // 15 and 10 stays. Text that is no number is left as it is.
  if (value && *value > Step) AmountEditor->SetText(std::to_string(*value - Step));
}

void TWY_Bet::Confirm() {
  TBiDaXiaoState* dice = Dice();
  // The round may have moved on while the dialog was open, so the state is tested again. On any
  // refusal here or below the dialog stays open and the old stake remains.
  if (!dice || dice->RoundState != 1 || AmountEditor->Text.empty()) return;
  const std::optional<int32_t> value = EditorValue(*AmountEditor);
  if (!value || !dice->CheckStake(*value)) return;
  // LastStake is kept in the dialog for the next Show; Stake is what the round uses.
  dice->Stake = LastStake = *value;
  Hide();
}

void TWY_Bet::Release() {
  // The handler has to forget the dialog before it is deleted, or it would hold a dangling
  // pointer. The object must come from new, and nothing may touch it after this call. The
  // destructor clears diceStake.
  if (Handler) Handler->Unregister(this);
  delete this;
}

// ---- the three-dice table

TShiBaDoMain::TShiBaDoMain() {
  Name = "TShiBaDoMain";
  Visible = 0;
  // Left by its own buttons only, which tell the server and give the main
  // screen back.
  EscClosable = 0;
  for (size_t i = 0; i < CoinPictures.size(); ++i) CoinPictures[i] = GamePicture("Icon_Price" + std::to_string(i + 1));
  BoxPicture = GamePicture("panel16");
  HelpButton = widgets::PictureButton(this, "btn_readme", 700, 10, 70, 25);
  HelpButton->Color = kWhite;
  HelpButton->OnClick = [this] { HelpClicked(); };
  QuitButton = widgets::PictureButton(this, "btn_quit", 700, 50, 70, 25);
  QuitButton->OnClick = [this] { QuitClicked(); };
  DiceButton = widgets::PictureButton(this, "Btn_TDice1", 620, 430, 42, 36);
  DiceButton->CursorKind = 8;
  DiceButton->OnClick = [this] { DiceClicked(); };
  StakeButton = BareButton(this, 440, 500, 120, 25);
  StakeButton->Color = kWhite;
  StakeButton->OnClick = [this] { StakeClicked(); };
  // Where the dice land, a little apart, each thrown a few pixels off.
  if (TShiBaDoState* state = ThreeDice(); state && state->DieBase == std::array<TPoint, 3>{}) {
    state->DieBase = {TPoint{330, 330}, TPoint{400, 330}, TPoint{470, 330}};
    state->JitterRange = 8;
  }
  threeDiceTable = this;
}

TShiBaDoMain::~TShiBaDoMain() {
  if (threeDiceTable == this) threeDiceTable = nullptr;
}

void TShiBaDoMain::Open() {
  if (Visible) return;
  Show();
  TableOpened();
}

void TShiBaDoMain::Show() {
  widgets::TQo_Form::Show();
  DiceButton->SetVisible(1);
  // Paint copies this flag to the button on every frame, so showing the button alone would last
  // only until the next Paint.
  if (TShiBaDoState* state = ThreeDice()) state->DiceButtonShown = true;
}

void TShiBaDoMain::Paint() {
  widgets::TQo_Form::Paint();
  KeepAtBottom(*this);
  TShiBaDoState* state = ThreeDice();
  if (!state) return;
  // The third box holds what the player carries.
  state->ThirdBox = CarriedGold();
  DiceButton->SetVisible(state->DiceButtonShown ? 1 : 0);
  // The columns are 180 pixels apart: for i = 1 the coin stands at 220, the box at 258 and the
  // coin inside it at 260.
  for (int32_t i = 1; i <= 3; ++i) {
    DrawPicture(CoinPictures[static_cast<size_t>(i - 1)], 180 * i + 40, 503);
    DrawPicture(BoxPicture, 180 * i + 78, 500);
    DrawPicture(CoinPictures[3], 180 * i + 80, 505);
  }
  const std::array<std::pair<int32_t, int32_t>, 3> boxes{
      {{state->Payout, 364}, {state->Stake, 545}, {state->ThirdBox, 726}}};
  for (const auto& [amount, end] : boxes) {
    const std::string text = std::to_string(amount);
    // Aligns to the right at 8 pixels per digit: a stake of 1500 ending at 545 starts at 545 - 32
    // = 513.
    TableText(end - 8 * static_cast<int32_t>(text.size()), 503, text, Color);
  }
  // Each die rolls where it lands; once its roll is over its face stays.
  const uint8_t thrower = state->LastThrower;
  // Any other thrower value means there are no dice to show, and it must not be used as an index
  // into ThrowerDice.
  if (thrower == TShiBaDoState::kBanker || thrower == TShiBaDoState::kPlayer)
    for (size_t i = 0; i < 3; ++i) {
      media::TLight* light = state->DiceLights[i].get();
      // A light with a nonzero Id is still rolling and draws itself; otherwise the face from the
      // thrower's dice is drawn at the spot where that die landed.
      if (light && light->Id != 0)
        light->TickAndDraw(true);
      else
        DrawDieFace(state->ThrowerDice[thrower][i], state->DiceAt[i].X, state->DiceAt[i].Y);
    }
}

void TShiBaDoMain::HelpClicked() {
  if (TGX_ShiBaDouHelp* help = ThreeDiceHelp()) help->Toggle();
}

// Leaves at once in any phase, without the lock of the other table. The stake dialog and the help
// are separate windows and would stay on screen if they were not hidden here.
void TShiBaDoMain::QuitClicked() {
  SendTableLeave();
  TableNotice("謝謝光臨!", kDiceWindowsNoticeMs);
  if (TStakesMoeny* dialog = ThreeDiceStakeDialog()) dialog->Hide();
  if (TGX_ShiBaDouHelp* help = ThreeDiceHelp()) help->Hide();
  Hide();
  TableClosed();
}

void TShiBaDoMain::StakeClicked() {
  const TShiBaDoState* state = ThreeDice();
  // The stake can change only before the first throw; after that the button does nothing.
  if (state && state->Thrown == 0) ToggleDialog(ThreeDiceStakeDialog());
}

void TShiBaDoMain::DiceClicked() {
  TShiBaDoState* state = ThreeDice();
  if (!state || state->Phase != TShiBaDoState::kPlayer) return;
  const int64_t stake = state->Stake;
  const bool stakeInRange = stake >= kThreeDiceMin && stake <= kThreeDiceMax;
  // On a later throw of the round only the range of the stake is tested; the gold was checked
  // before the first one.
  if (state->Thrown) {
    if (!stakeInRange) return TableNotice("請從新下注", kDiceWindowsNoticeMs);
  } else {
    const int64_t gold = CarriedGold();
    // The order decides which notice appears. Someone with less than 100 gold is told so first,
    // and a stake of 0 passes the gold tests and ends at the request to bet again.
    if (gold < kThreeDiceMin) return TableNotice("你身上金錢不足喔!", kDiceWindowsNoticeMs);
    if (gold < stake) return TableNotice("賭金不夠喔！少下點吧！", kDiceWindowsNoticeMs);
    // Keeps room for four times the stake below the cap: with 9960000 gold and a stake of 10000
    // the sum is 10000000, so the throw is refused.
    if (gold + 4 * stake >= kThreeDiceGoldCap) return TableNotice("金錢超過最大上限", kDiceWindowsNoticeMs);
    if (!stakeInRange) return TableNotice("請從新下注", kDiceWindowsNoticeMs);
  }
  state->SendThrow();
  if (TStakesMoeny* dialog = ThreeDiceStakeDialog()) dialog->Hide();
}

TStakesMoeny::TStakesMoeny() : TNB_ThrowMoenyMenu(TStakeDialog{}) {
  Name = "TStakesMoeny";
  SetPicture("Form_ThrowMoney", 300, 400, 200, 90, 0, 0, 0, 200, 90);
  // Only the OK button gets a new action; the arrows and the cancel button keep those of the base
  // dialog, unlike in TWY_Bet.
  OkButton->OnClick = [this] { Confirm(); };
  threeDiceStake = this;
}

TStakesMoeny::~TStakesMoeny() {
  if (threeDiceStake == this) threeDiceStake = nullptr;
}

void TStakesMoeny::Show() {
  TNB_ThrowMoenyMenu::Show();
  // Starts at the lowest stake each time and does not remember the last one.
  AmountEditor->SetText("100");
}

void TStakesMoeny::Confirm() {
  TShiBaDoState* state = ThreeDice();
  const int32_t gold = CarriedGold();
  // With less than 100 gold the click does nothing and the dialog stays open.
  if (!state || gold < kThreeDiceMin) return;
  const std::optional<int32_t> value = EditorValue(*AmountEditor);
  // Text that is no number becomes 0 and the dialog stays open for another try.
  if (!value) return AmountEditor->SetText("0");
  if (*value < kThreeDiceMin) {
    TableNotice("賭金下限為100金", kDiceWindowsNoticeMs);
  } else if (*value <= kThreeDiceMax) {
    // With enough gold, 100 and 10000 are both accepted, while 99 and 10001 bring a notice. The
    // stake changes only on success.
    if (gold < *value)
      TableNotice("你身上金錢不足喔!", kDiceWindowsNoticeMs);
    else
      state->Stake = *value;
  } else {
    TableNotice("賭金上限為10000金", kDiceWindowsNoticeMs);
  }
  // Reached after a refusal with a notice too, so the player has to open the dialog again to
  // correct the amount.
  Hide();
}

TWY_BackGround* DiceTable() { return diceTable; }
TWY_Bet* DiceStakeDialog() { return diceStake; }
TShiBaDoMain* ThreeDiceTable() { return threeDiceTable; }
TStakesMoeny* ThreeDiceStakeDialog() { return threeDiceStake; }

}  // namespace minigames
