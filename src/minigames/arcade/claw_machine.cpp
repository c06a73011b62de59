/*
 * Plays a claw game: the player steers a claw, lowers it onto a heap of dolls and may carry one
 * back to the chute at the left end. Step moves the claw, tests the grab and shifts the caught
 * doll, while the claw's own Draw advances its animations and changes its state, so a try needs
 * both to be called. The server hears of a try only at the grab, in GrabTest. Result, DollIndex
 * and the claw's flags link these steps until EndTry clears them and offers another try.
 */
#include "minigames/arcade/claw_machine.h"

#include <string>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/text_cut.h"
#include "gamedb/game_tables.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "minigames/arcade/arcade_common.h"
#include "minigames/framework/game_drawing.h"
#include "minigames/framework/game_explain.h"
#include "minigames/framework/game_start_form.h"
#include "net/message_groups.h"
#include "net/messages/minigames/arcade_messages.h"
#include "net/protocol.h"
#include "widgets/drawing/text_tips.h"

namespace minigames::arcade {

namespace {

TCatchDollForm* clawMachineCurrent = nullptr;

constexpr int32_t kWaitFrames = 20, kLiftStep = 21, kFinalLift = 24, kChuteFall = 15;
constexpr uint8_t kLyingLeft = 11, kLyingRight = 13, kHeldLeft = 30, kHeldRight = 31;

std::string ClawMachineTokensQuestion(uint16_t token) {
  return TokensLeft(token) + "\r" + base::Big5Text("夾娃娃機1次需要代幣") + Decimal(kClawTokens) +
         base::Big5Text("個\r請問是否繼續？");
}

TSportCatchDoll* ClawMachineRunning() {
  TSportManage* manager = SportManage();
  return manager ? dynamic_cast<TSportCatchDoll*>(manager->Game(kClawId)) : nullptr;
}

}  // namespace

// ---- the claw

TCatcher::TCatcher() = default;

// Leaves DollIndex and the lift flags to ClearResult, so the end of a try needs both calls.
// LastMovingFrame -1 matches no frame, which makes the first lift frame count as new.
void TCatcher::Reset() {
  Normal.Reset();
  Moving.Reset();
  Catching.Reset();
  Droping.Reset();
  X = kClawLeft;
  Y = kClawTop;
  State = WaitCount = Paused = Result = 0;
  Hooked = Raised = 0;
  LastMovingFrame = -1;
}

void TCatcher::ClearResult() {
  JustClosed = DropToChute = Hooked = LiftDone = RestYLocked = 0;
  LiftOffset = Result = RestY = 0;
  DollIndex = -1;
}

void TCatcher::SetMove(int32_t S) {
  if (CanMove()) State = S;
}

void TCatcher::Move() {
  // A step is taken only if all of it fits. X starts at kClawLeft and moves by the same step both
  // ways, so on the way back it lands on kClawLeft exactly, and the == tests in UpdateTry rely on
  // that.
  if (State == kLeft || State == kBack) {
    if (X - kClawStep >= kClawLeft) X -= kClawStep;
  } else if (State == kRight) {
    if (X + kClawStep <= kClawRight) X += kClawStep;
  }
}

bool TCatcher::Wait(int32_t N) {
  if (++WaitCount < N) return false;
  WaitCount = 0;
  return true;
}

void TCatcher::SetRestY(int32_t AY) {
  if (!RestYLocked) RestY = AY;
}

void TCatcher::Draw() {
  switch (State) {
    case kIdle:
    case kLeft:
    case kRight:
      Normal.Draw(X, Y);
      return;
    case kDown: {
      // One hand-over a call: lowering, closing, the wait at the bottom, and
      // after the rise the wait at the top.
      const bool lowered = Moving.IsLastFrame(), closed = Catching.IsLastFrame();
      // A grab passes through kDown twice. First the claw lowers, closes and waits 20 calls; then
      // Paused becomes 1 and kUp rewinds the lowering. Back in kDown, Paused and the closed claw
      // select the last branch, which waits another 20 calls before kBack.
      if (!lowered && !closed) {
        Moving.DrawAndAdvance(X, Y, true);
      } else if (lowered && !closed) {
        if (Catching.Frame + 1 == Catching.LastFrame) JustClosed = 1;
        Catching.DrawAndAdvance(X, Y, true);
      } else if (Paused != 1 && lowered) {
        Catching.DrawAndAdvance(X, Y, true);
        if (Wait(kWaitFrames)) {
          Paused = 1;
          State = kUp;
        }
      } else if (Paused == 1 && closed) {
        Moving.DrawAndRewind(X, Y);
        if (Moving.IsFirstFrame()) {
          if (Wait(kWaitFrames))
            State = kBack;
          else
            Moving.DrawAndRewind(X, Y);
        }
      }
      return;
    }
    case kUp:
      if (Paused == 1 && Catching.IsLastFrame()) {
        Moving.DrawAndRewind(X, Y);
        if (Moving.IsFirstFrame()) {
          State = kDown;
          Raised = 1;
        }
      }
      return;
    case kBack:
      // The claw opens only once it is home, and the last opening frame lets UpdateTry end the
      // try.
      if (X > kClawLeft)
        Normal.Draw(X, Y);
      else
        Droping.DrawAndAdvance(X, Y, true);
      return;
    default:
      return;
  }
}

// ---- the machine

TSportCatchDoll::TSportCatchDoll() {
  BackgroundPic = GameGrid("CD_BackGround");
  MaskPic = GameGrid("BackGroundMask");
  ButtonPic = GamePicture("CatchButton");
  PrizeText = base::Big5Text("得到兌換獎品：");
}

TSportCatchDoll::~TSportCatchDoll() {
  if (KP_GameExplain* explain = GameExplain()) explain->SetVisible(0);
  if (TCatchDollForm* window = CatchDollForm()) window->SetVisible(0);
}

void TSportCatchDoll::Start() {
  ResultSent = 0;
  Points = -1;
  Playing = 0;
  Catcher.Reset();
  Dolls.Scatter();
  net::FConnect().SendMsg(net::MsgPoints, 1, 0);
}

void TSportCatchDoll::StartPlay() {
  if (TCatchDollForm* window = CatchDollForm()) window->Show();
}

actors::TNpcDoll* TSportCatchDoll::Found() {
  return Catcher.DollIndex >= 0 && Catcher.DollIndex < actors::kDollCount ? &Dolls.Doll(Catcher.DollIndex) : nullptr;
}

// Only a grip reports the doll's kind; a loose hold gives 0, like an empty claw.
uint8_t TSportCatchDoll::PlayChoice2() {
  const actors::TNpcDoll* doll = Found();
  return Catcher.Result == TCatcher::kGripped && doll ? static_cast<uint8_t>(doll->DollKind) : 0;
}

// ---- paying

std::string TSportCatchDoll::PointsQuestion() const {
  return PointsLeft(Points) + "\r" + base::Big5Text("夾娃娃機1次需要點數") + Decimal(kClawPoints) +
         base::Big5Text("點！\r請問是否繼續？");
}

// During a try the tag becomes the claw's state unchanged, so button tags must equal TCatcher's
// state values.
void TSportCatchDoll::ButtonPress(int32_t Tag) {
  if (Playing) return Catcher.SetMove(Tag);
  AskPayment();
}

void TSportCatchDoll::ArrowRelease() { Catcher.SetMove(TCatcher::kIdle); }

void TSportCatchDoll::AskPayment() {
  if (CarriesTokens()) return AskPayChoice(AnswerLine(kClawId, &TSportCatchDoll::ChoosePayment), nullptr);
  AskOn(Dialogue::Ask, PointsQuestion(), 0, Answer(kClawId, &TSportCatchDoll::PayPoints), nullptr, false);
}

void TSportCatchDoll::ChoosePayment(int32_t Line) {
  if (!HasFreeBagSlot()) return Notice(kBagFull, kRefusalMs);
  AskChosenPayment(kClawId, Line, 0, PointsQuestion(), ClawMachineTokensQuestion, &TSportCatchDoll::PayPoints,
                   &TSportCatchDoll::PayTokens);
}

// Nothing is sent here. Playing merely lets the buttons steer, and PayMode goes out with the grab,
// so ExitClick can say that leaving earlier costs nothing.
void TSportCatchDoll::PayPoints() {
  if (Points < kClawPoints) return Notice(kTooFewPoints, kRefusalMs);
  if (!HasFreeBagSlot()) return Notice(kBagFull, kRefusalMs);
  PayMode = kPayPoints;
  Playing = 1;
  PlayMachineMusic();
}

void TSportCatchDoll::PayTokens(uint16_t Token) {
  if (TokenCount(Token) < kClawTokens) return Notice(kTooFewTokens, kRefusalMs);
  if (!HasFreeBagSlot()) return Notice(kBagFull, kRefusalMs);
  PayMode = Token == kToken1 ? kPayToken1 : kPayToken2;
  Playing = 1;
  PlayMachineMusic();
}

void TSportCatchDoll::RefillIfEmpty() {
  for (int32_t i = 0; i < actors::kDollCount; ++i)
    if (Dolls.Doll(i).ScreenY <= kChuteY - 1) return;
  Dolls.Reshuffle();
}

void TSportCatchDoll::AskPlayAgain() {
  RefillIfEmpty();
  if (PayMode == kPayToken1 || PayMode == kPayToken2) {
    const uint16_t token = TokenOf(PayMode);
    const std::string text = TokensLeft(token) + "\r" + base::Big5Text("要再玩一次嗎？") + base::Big5Text("需要代幣") +
                             Decimal(kClawTokens) + base::Big5Text("個");
    return AskOn(Dialogue::Ask, text, 0, Answer<TSportCatchDoll>(kClawId, [token](auto& m) { m.PayTokens(token); }),
                 nullptr, false);
  }
  const std::string text = PointsLeft(Points) + "\r" + base::Big5Text("要再玩一次嗎？") + base::Big5Text("需要點數") +
                           Decimal(kClawPoints) + base::Big5Text("點");
  AskOn(Dialogue::Ask, text, 0, Answer(kClawId, &TSportCatchDoll::PayPoints), nullptr, false);
}

// ---- a try

void TSportCatchDoll::Step() {
  const KP_GameStartForm* start = GameStartForm();
  TCatchDollForm* window = CatchDollForm();
  if (window && !window->Visible && !(start && start->Visible)) window->Show();
  // Comes first so that the grab and the carried doll use this step's X.
  Catcher.Move();
  GrabTest();
  UpdateTry();
}

// A grip needs a doll that reaches across both inner edges of the claw. One that doesn't, but lies
// wholly between the outer margins, is loose; anything else is missed. The grip is tested first,
// so it wins when both conditions hold.
int32_t GripOf(int32_t X, int32_t Left, int32_t Right) {
  if (Left <= X + kInnerLeft && Right >= X + kInnerRight) return TCatcher::kGripped;
  if (Left > X + kOuterMargin && Right < X + kClawWidth - kOuterMargin) return TCatcher::kLoose;
  return TCatcher::kNothing;
}

void TSportCatchDoll::GrabTest() {
  if (Catcher.State != TCatcher::kDown || Catcher.Hooked) return;
  // The front doll first; a farther doll may replace a loose find with a grip.
  for (int32_t i = actors::kDollCount - 1; i >= 0 && Catcher.Result != TCatcher::kGripped; --i) {
    const int32_t y = Dolls.Doll(i).ScreenY;
    if (y >= kReachY) continue;
    const int32_t found = GripOf(Catcher.X, Dolls.LeftEdge(i), Dolls.RightEdge(i));
    if (found == TCatcher::kNothing || (found == TCatcher::kLoose && Catcher.Result == TCatcher::kLoose)) continue;
    Catcher.Hooked = Catcher.JustClosed = 1;
    Catcher.Result = found;
    Catcher.DollIndex = i;
    if (found == TCatcher::kLoose) Catcher.SetRestY(y);
  }
  // Sent once a try, on the first step in kDown, whether or not a doll was found; EndTry opens it
  // again.
  if (ResultSent) return;
  net::SendArcadePlay(kClawId, PayMode, PlayChoice2());
  ResultSent = 1;
}

void TSportCatchDoll::UpdateTry() {
  TCatcher& c = Catcher;
  const int32_t i = c.DollIndex;
  actors::TNpcDoll* d = Found();
  const bool carried = c.Result == TCatcher::kLoose || c.Result == TCatcher::kGripped;
  const int32_t top = c.Y + 126;
  if (c.Hooked && d) {
    if (c.State == TCatcher::kDown && c.JustClosed && c.Catching.IsLastFrame()) {
      Dolls.ShiftY(i, 3);
      c.JustClosed = 0;
    }
    // The doll rises once for each new claw frame, however many steps that frame lasts.
    if (c.State == TCatcher::kUp && c.Moving.Frame != c.LastMovingFrame) {
      if (carried) {
        const int32_t h = d->FigureHeight(), f = c.Moving.Frame + 1;
        // The frames run backwards, so f counts the lift steps left, and g is where the doll's
        // middle would end at 21 a step. The overshoot past top is spread over those steps. With
        // top 200, ScreenY 300, height 60 and frame 4: f = 5, g = 300 - 30 - 105 = 165, and each
        // step is 21 - 35 / 5 = 14. Five of them bring the middle to 200.
        const int32_t g = d->ScreenY - h / 2 - f * kLiftStep;
        if (g < top && f > 0) Dolls.ShiftY(i, kLiftStep - (top - g) / f);
      }
      c.LastMovingFrame = c.Moving.Frame;
    }
    if (c.Raised && carried) {
      c.Raised = 0;
      Dolls.ShiftY(i, kFinalLift);
      // Keeps the doll from rising past top: with top 200 and height 30, a doll at 215 goes to 191
      // and is put at 210.
      if (d->ScreenY < top) d->ScreenY = top + d->FigureHeight() / 3;
      c.LiftDone = 1;
    }
    // RestY was noted before the lift, so a loose doll is dropped toward the height where it was
    // found.
    if (c.LiftDone && c.Result == TCatcher::kLoose) Dolls.DropStep(i, c.RestY);
    if (c.X - kClawStep >= kClawLeft && c.State == TCatcher::kBack && c.Result == TCatcher::kGripped)
      Dolls.ShiftX(i, kClawStep);
    const bool overChute = c.X == kClawLeft && (c.State == TCatcher::kBack || c.State == TCatcher::kIdle);
    // The fall starts while the claw is opening: on the first frame it hasn't begun to open, and
    // the last ends the try.
    if (overChute && !c.Droping.IsFirstFrame() && !c.Droping.IsLastFrame() && c.Result == TCatcher::kGripped)
      c.DropToChute = 1;
  }
  if (c.DropToChute && c.Result == TCatcher::kGripped && d) {
    // Falls 15 a step down to kChuteY, the line from which RefillIfEmpty counts a doll as gone.
    if (d->ScreenY < kChuteY)
      Dolls.ShiftY(i, -kChuteFall);
    else
      c.DropToChute = 0;
  }
  const bool overChute = c.X == kClawLeft && (c.State == TCatcher::kBack || c.State == TCatcher::kIdle);
  if (c.Hooked && overChute && c.Droping.IsLastFrame()) {
    if (d)
      d->ActionRow = d->ActionRow == kHeldLeft ? kLyingLeft : d->ActionRow == kHeldRight ? kLyingRight : d->ActionRow;
    // Result must be read before EndTry clears it.
    const char* lead = c.Result == TCatcher::kGripped ? "你將娃娃拿去兌換‧‧‧\r" : "哇！什麼也沒夾到！\r";
    MidNotice(base::Big5Text(lead) + PrizeText, 2500);
    media::PlaySoundEffect("sound\\wav0152.wav");
    return EndTry();
  }
  if (!c.Hooked && c.State == TCatcher::kBack && c.X == kClawLeft && c.Droping.IsLastFrame()) {
    MidNotice(base::Big5Text("哇！什麼也沒夾到！\r") + PrizeText, 2500);
    media::PlaySoundEffect("sound\\wav0152.wav");
    EndTry();
  }
}

void TSportCatchDoll::EndTry() {
  ResultSent = 0;
  Catcher.ClearResult();
  Catcher.Reset();
  Playing = 0;
  AskPlayAgain();
}

// ---- drawing

void TSportCatchDoll::Draw() {
  ClearBackBuffer();
  DrawGameGrid(BackgroundPic, 106, 10);
  // Past closing frame 3 the caught doll takes its held row, 11 to 30 or 13 to 31. Repeating this
  // on later frames changes nothing, and UpdateTry turns the row back.
  if (Catcher.Hooked && Catcher.Catching.Frame > 3)
    if (actors::TNpcDoll* d = Found())
      d->ActionRow = d->ActionRow == kLyingLeft ? kHeldLeft : d->ActionRow == kLyingRight ? kHeldRight : d->ActionRow;
  Dolls.DrawAll();
  Catcher.Draw();
  DrawGameGrid(MaskPic, 106, 377);
}

void TSportCatchDoll::DrawHoverName() {
  const gamedb::TGameTables* tables = actors::Tables();
  for (int32_t i = 0; i < actors::kDollCount; ++i) {
    actors::TNpcDoll& d = Dolls.Doll(i);
    if (!d.UnderPointer) continue;
    const std::string name = tables ? tables->Npc.NameOf(d.Id) : std::string();
    if (name.empty()) return;
    // The length travels in one byte, so it stops at 255; 256 would wrap to 0.
    widgets::DrawTextBox(d.ScreenX - d.FigureWidth() / 2, d.ScreenY - d.FigureHeight() - 10, name,
                         static_cast<uint8_t>(name.size() > 255 ? 255 : name.size()), 8, 0xFF0000, 0xF98B3D, 0xFFFFFF);
    return;
  }
}

// ---- answers

void TSportCatchDoll::RevPayResult(uint8_t Kind) {
  // Step doesn't look at Playing, so after a refusal a claw already on its way still runs through
  // to EndTry. The buttons ask for payment meanwhile.
  if (Kind != 2) return;
  Playing = 0;
  MidNotice(base::Big5Text(kTooFewPoints), kRefusalMs);
}

void TSportCatchDoll::RevPrize(const net::BodyReader& body) {
  const std::optional<uint16_t> item = PrizeItemId(net::ArcadePrize::Decode(body).ItemId, "claw machine");
  if (!item) return;
  PrizeText =
      base::Big5Text(Catcher.Result == TCatcher::kGripped ? "得到兌換獎品：" : "得安慰獎：") + BracketedName(*item);
}

// ---- leaving

void TSportCatchDoll::ExitClick() {
  const bool tokens = PayMode == kPayToken1 || PayMode == kPayToken2;
  if (!Playing) {
    if (Catcher.CanMove()) Finish();
    return;
  }
  // On the way home the grab has already been sent, so the question warns of the charge. The next
  // one, for a claw that can still be steered, promises none. In a state that fits neither, the
  // click does nothing.
  if (Catcher.State == TCatcher::kBack)
    return AskOn(Dialogue::Ask,
                 base::Big5Text(tokens ? "將依目前狀態判定結果\r確定要離開遊戲嗎？\r《會扣代幣》"
                                       : "將依目前狀態判定結果\r確定要離開遊戲嗎？\r《會扣儲值點數》"),
                 0, Answer(kClawId, &TSportCatchDoll::ExitWithResult), nullptr, false);
  if (Catcher.CanMove())
    AskOn(
        Dialogue::Ask,
        base::Big5Text(tokens ? "確定要離開遊戲嗎？\r《現在離開不扣代幣》" : "確定要離開遊戲嗎？\r《現在離開不扣點》"),
        0, Answer(kClawId, &TSportCatchDoll::Finish), nullptr, false);
}

void TSportCatchDoll::ExitWithResult() {
  // The try may have ended while the question stood open; EndTry has then lowered Playing and the
  // result was already shown.
  if (Playing) MidNotice(base::Big5Text("遊戲判定結果後：\r") + PrizeText, 4500);
  Finish();
}

void TSportCatchDoll::Finish() {
  FinishMachine(0);
  if (KP_GameStartForm* start = GameStartForm()) start->Hide();
  if (TCatchDollForm* window = CatchDollForm()) window->Hide();
}

// ---- the window

TCatchDollForm::TCatchDollForm() {
  ExitButton =
      SetUpMachineWindow(*this, "TCatchDollForm", 588, 600, {500, 570}, Answer(kClawId, &TSportCatchDoll::ExitClick));
  const auto steer = [this](int32_t x, int32_t tag, const char* hint) {
    widgets::TQo_FixedButton* button = widgets::PictureButton(this, "CatchButton", x, 450, 56, 44);
    button->Tag = tag;
    button->SetHint(base::Big5Text(hint));
    // The machine is looked up at each press, so the button keeps no pointer that could outlive
    // it.
    button->OnMouseDownTag = [](int32_t t) {
      if (TSportCatchDoll* machine = ClawMachineRunning()) machine->ButtonPress(t);
    };
    return button;
  };
  LeftButton = steer(92, kLeftTag, "左移");
  RightButton = steer(160, kRightTag, "右移");
  GrabButton = steer(228, kGrabTag, "抓");
  for (widgets::TQo_FixedButton* arrow : {LeftButton, RightButton})
    arrow->OnClickTag = [](int32_t) {
      if (TSportCatchDoll* machine = ClawMachineRunning()) machine->ArrowRelease();
    };
  clawMachineCurrent = this;
}

TCatchDollForm::~TCatchDollForm() {
  if (clawMachineCurrent == this) clawMachineCurrent = nullptr;
}

TCatchDollForm* CatchDollForm() { return clawMachineCurrent; }

}  // namespace minigames::arcade
