/*
 * Runs a punching game in which three punches against a swinging strength bar must add up to a
 * target. A click first leads through the payment questions to PayPoints or PayTokens, which start
 * a try. From then on Step moves the bar and fixes the power of a punch, while Draw plays the
 * punch, scores it and, after the third, sends the outcome and shows the result. The flags
 * Punching, PowerFixed and Finished hand control between the two, so game progress depends on both
 * being called. The server's answers arrive through RevPayResult and RevPrize.
 */
#include "minigames/arcade/boxing_machine.h"

#include <string>

#include "base/big5_text.h"
#include "base/text_cut.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "minigames/arcade/arcade_common.h"
#include "minigames/framework/game_drawing.h"
#include "minigames/framework/game_explain.h"
#include "minigames/framework/game_start_form.h"
#include "net/message_groups.h"
#include "net/messages/minigames/arcade_messages.h"
#include "net/protocol.h"
#include "platform/system/random.h"

namespace minigames::arcade {

namespace {

// The one window the machine talks to, not owned here; it is null while no window exists, so users
// of BoxingForm() test it.
TBoxingForm* current = nullptr;

constexpr TPoint kBoxerAt{241, 312};
// 305 is the height of the target picture, so its lower edge lies at 513, the same as the boxer's:
// 312 + 201.
constexpr int32_t kTargetX = 171, kTargetY = 513 - 305;
constexpr int32_t kHitFrames = 7;
// Indexed by the punches scored so far; the target looks the same after two and three. Frame 3 is
// kept for the moment of the hit.
constexpr std::array<int32_t, 4> kTargetFrame = {0, 1, 2, 2};

void Strip(TPic& pic, const char* name, int32_t w, int32_t h, int32_t lastFrame) {
  pic.SetPicture(name);
  pic.SetStrip(w, h, h, lastFrame);
}

std::string TokensQuestion(uint16_t token) {
  return TokensLeft(token) + "\r" + base::Big5Text("拳擊機1次需要代幣") + Decimal(kBoxingTokens) +
         base::Big5Text("個\r請問是否繼續？");
}

}  // namespace

TBoxingNum::TBoxingNum() { Strip(Digits, "BoxingNumber", 21, 31, 11); }

// The digits stand 26 apart, so 257 puts 2, 5 and 7 at X + 15, X + 41 and X + 67, with the closing
// sign at X + 93. Values must stay below 1000: there the first place would become 10, the frame of
// the no-value sign.
void TBoxingNum::Draw(int32_t X, int32_t Y, int32_t Value) {
  constexpr int32_t w = 21;
  const int32_t places[] = {X + 15, X + 20 + w, X + 25 + 2 * w};
  const int32_t digits[] = {Value / 100, (Value % 100) / 10, Value % 10};
  for (size_t i = 0; i < 3; ++i) Digits.DrawFrame(places[i], Y, Value < 0 ? 10 : digits[i]);
  Digits.DrawFrame(X + 30 + 3 * w, Y, 11);
}

TBoxingGrade::TBoxingGrade() {
  Strip(LeftPic, "left", 88, 30, 0);
  Strip(FirstPic, "1st", 73, 31, 0);
  Strip(SecondPic, "2nd", 73, 31, 0);
  Strip(ThirdPic, "3rd", 73, 31, 0);
}

void TBoxingGrade::Draw() {
  FirstPic.Draw(136, 64);
  Numbers[0].Draw(209, 64, Score1);
  SecondPic.Draw(136, 105);
  Numbers[1].Draw(209, 105, Score2);
  ThirdPic.Draw(136, 146);
  Numbers[2].Draw(209, 146, Score3);
  LeftPic.Draw(428, 64);
  // A negative number would be drawn as the no-value sign, so an overshot target is shown as 0.
  if (Left < 0) Left = 0;
  Numbers[3].Draw(516, 64, Left);
}

TSportBoxing::TSportBoxing() {
  BackgroundPic = GameGrid("BoxingBackground");
  Strip(BarFrame, "StrengthBarFrame", 575, 65, 0);
  Strip(Bar, "BoxingBar", kBarMax, 19, 0);
  Strip(Target, "BoxingGameMonst", 417, 305, 3);
  Strip(Boxer, "BoxingGameBoxer", 339, 201, 1);
  Strip(BoxerGlow, "BoxingGameBoxer", 339, 201, 1);
  Strip(LosePic, "BoxerLose", 237, 85, 0);
  Strip(KoPic, "BoxerKo", 157, 108, 0);
  // The first punch after creation shows the punching frame at once.
  Boxer.Tick = BoxerGlow.Tick = 60;
  Bar.SetSourceSize(0, 19);
  // Points is -1 until SetGamePoints brings a balance, and PayPoints refuses for that long.
  net::FConnect().SendMsg(net::MsgPoints, 1, 0);
}

TSportBoxing::~TSportBoxing() {
  if (KP_GameExplain* explain = GameExplain()) explain->SetVisible(0);
  if (TBoxingForm* window = BoxingForm()) window->SetVisible(0);
}

// Resets one try but leaves Finished, Playing and PayMode alone: the pay methods set the last two,
// and DrawResult clears Finished. The scores start at -1 so that the board shows no value rather
// than 000.
void TSportBoxing::NewTry() {
  LeaveRequested = 0;
  PrizeText.clear();
  Hover = 0;
  BarRising = 1;
  Punching = PowerFixed = 0;
  PunchCount = BarSteps = Power = HitCount = BarLength = ResultPhase = 0;
  ResultY = 30;
  Grade.Score1 = Grade.Score2 = Grade.Score3 = -1;
  Grade.Left = kBoxingTarget;
}

void TSportBoxing::StartPlay() {
  if (TBoxingForm* window = BoxingForm()) window->Show();
}

// ---- paying

std::string TSportBoxing::PointsQuestion() const {
  return PointsLeft(Points) + "\r" + base::Big5Text("拳擊機1次需要點數") + Decimal(kBoxingPoints) +
         base::Big5Text("點！\r請問是否繼續？");
}

void TSportBoxing::AskPayment() {
  // With tokens in the bag the player picks a currency first, and ChoosePayment makes the bag
  // test; without them points are the only way to pay.
  if (CarriesTokens()) return AskPayChoice(AnswerLine(kBoxingId, &TSportBoxing::ChoosePayment), nullptr);
  if (!HasFreeBagSlot()) return Notice(kBagFull, kRefusalMs);
  AskOn(Dialogue::Ask, PointsQuestion(), 0, Answer(kBoxingId, &TSportBoxing::PayPoints), nullptr);
}

void TSportBoxing::ChoosePayment(int32_t Line) {
  if (!HasFreeBagSlot()) return Notice(kBagFull, kRefusalMs);
  AskChosenPayment(kBoxingId, Line, 0, PointsQuestion(), TokensQuestion, &TSportBoxing::PayPoints,
                   &TSportBoxing::PayTokens);
}

// Balance and bag are tested again because both can change while the question is open. Nothing is
// sent here: the pay mode travels with the outcome in SendOutcome.
void TSportBoxing::PayPoints() {
  if (Points < kBoxingPoints) return Notice(kTooFewPoints, kRefusalMs);
  if (!HasFreeBagSlot()) return Notice(kBagFull, kRefusalMs);
  NewTry();
  PayMode = kPayPoints;
  Playing = 1;
  PlayMachineMusic();
}

void TSportBoxing::PayTokens(uint16_t Token) {
  if (TokenCount(Token) < kBoxingTokens) return Notice(kTooFewTokens, kRefusalMs);
  if (!HasFreeBagSlot()) return Notice(kBagFull, kRefusalMs);
  NewTry();
  // NewTry does not touch PayMode, which must hold the right token kind until the outcome is sent
  // and AskPlayAgain has read it.
  PayMode = Token == kToken1 ? kPayToken1 : kPayToken2;
  Playing = 1;
  PlayMachineMusic();
}

void TSportBoxing::AskPlayAgain() {
  if (PayMode == kPayToken1 || PayMode == kPayToken2) {
    const uint16_t token = TokenOf(PayMode);
    const std::string text = TokensLeft(token) + "\r" + base::Big5Text("要再玩一次嗎？") + base::Big5Text("需要代幣") +
                             Decimal(kBoxingTokens) + base::Big5Text("個");
    // The token is captured so that a repeat is paid in the same currency as the try before.
    return AskOn(Dialogue::Ask, text, 0, Answer<TSportBoxing>(kBoxingId, [token](auto& m) { m.PayTokens(token); }),
                 nullptr, false);
  }
  const std::string text = PointsLeft(Points) + "\r" + base::Big5Text("要再玩一次嗎？") + base::Big5Text("需要點數") +
                           Decimal(kBoxingPoints) + base::Big5Text("點");
  AskOn(Dialogue::Ask, text, 0, Answer(kBoxingId, &TSportBoxing::PayPoints), nullptr, false);
}

// ---- aiming and punching

void TSportBoxing::MouseMove(uint8_t /*shift*/, int32_t x, int32_t y) {
  // Hover stays frozen during a punch, and after the last one it remains at the 0 set by
  // DrawFight.
  if (Punching || Finished) return;
  TBoxingForm* window = BoxingForm();
  Hover = window && window->BoxerArea->HitTest(x, y) ? 1 : 0;
}

void TSportBoxing::MouseDown(uint8_t /*button*/, uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {
  if (const KP_GameStartForm* start = GameStartForm(); start && start->Visible) return;
  if (!Playing) return AskPayment();
  // PowerFixed outlasts Punching until DrawFight has scored the punch, so a quick second click
  // cannot overwrite a power not yet scored.
  if (Hover && !PowerFixed && !Punching && !Finished) Punching = 1;
}

void TSportBoxing::Step() {
  const KP_GameStartForm* start = GameStartForm();
  TBoxingForm* window = BoxingForm();
  // Brings the window back whenever it is hidden, but not over the start form.
  if (window && !window->Visible && !(start && start->Visible)) window->Show();
  if (Playing) UpdateBar();
}

// Moves the bar one step per call while no punch is under way. From 0 it climbs to 270 in nine
// steps, and the tenth is capped at 284. Falling, it goes 254, 224 and so on down to 14, then to
// 0, where BarSteps is set to 0 as well.
void TSportBoxing::UpdateBar() {
  if (Finished) return;
  if (!Punching) {
    if (BarRising) {
      ++BarSteps;
      if (BarLength + kBarStep > kBarMax) {
        BarLength = kBarMax;
        BarRising = 0;
      } else {
        BarLength += kBarStep;
      }
    } else {
      --BarSteps;
      if (BarLength - kBarStep < 0) {
        BarLength = 0;
        BarRising = 1;
        BarSteps = 0;
      } else {
        BarLength -= kBarStep;
      }
    }
    Bar.SetSourceSize(BarLength, 19);
    return;
  }
  // Runs once per punch, in the first update after the click. Power follows the steps, not the
  // drawn length: the full bar gives 10 * 30 = 300 plus the random part, and one step into the
  // fall still gives 270.
  if (!PowerFixed) {
    PowerFixed = 1;
    Power = platform::Random(10) + kBarStep * BarSteps;
  }
}

// ---- drawing

void TSportBoxing::Draw() {
  DrawGameGrid(BackgroundPic, 106, 30);
  BarFrame.Draw(107, 511);
  Bar.Draw(256, 525);
  DrawFight();
  Grade.Draw();
  if (Finished) DrawResult();
}

// Draws the fight and also drives it. While Punching it shows the swing and then the hit; the
// first call after that finds PowerFixed set, counts the punch and enters its score.
void TSportBoxing::DrawFight() {
  const auto glow = [this] {
    if (Hover) BoxerGlow.DrawFrameAdditive(kBoxerAt.X, kBoxerAt.Y, 20, 0);
  };
  const int32_t f = kTargetFrame[static_cast<size_t>(PunchCount < 0 ? 0 : PunchCount > 3 ? 3 : PunchCount)];
  if (Punching) {
    if (Boxer.Frame == 0) {
      Target.DrawFrame(kTargetX, kTargetY, f);
      Boxer.DrawAndAdvance(kBoxerAt.X, kBoxerAt.Y, true);
      glow();
    }
    // Tested separately from the block above, so the hit can begin in the same call in which the
    // boxer reaches its last frame.
    if (Boxer.IsLastFrame()) {
      const int32_t shake = platform::Random(2) == 1 ? platform::Random(3) : -platform::Random(3);
      Target.DrawFrame(kTargetX + shake, kTargetY, 3);
      Boxer.DrawFrame(kBoxerAt.X, kBoxerAt.Y, 1);
      // HitCount runs from 0 to 8, so the hit is drawn nine times, and the ninth call plays the
      // sound and ends the punch.
      if (HitCount <= kHitFrames) {
        ++HitCount;
      } else {
        // The strongest sound needs all ten bar steps, as nine give only 270 plus the random part.
        media::PlaySoundEffect(Power <= 100  ? "Sound\\SEB0024.wav"
                               : Power < 300 ? "Sound\\SEB0026.wav"
                                             : "Sound\\SEB0052.wav");
        // Its tick is left as it is: the next punch shows frame 0 first.
        Boxer.Frame = 0;
        Punching = 0;
        // The punch just ended is not counted yet, so a count of 2 here means that this was the
        // third.
        if (PunchCount > 1) {
          Finished = 1;
          Hover = 0;
        }
      }
    }
    return;
  }
  // Counting comes before the target is drawn, so the target changes its look in the same call
  // that scores the punch.
  if (PowerFixed) ++PunchCount;
  Target.DrawFrame(kTargetX, kTargetY, kTargetFrame[static_cast<size_t>(PunchCount > 3 ? 3 : PunchCount)]);
  Boxer.DrawFrame(kBoxerAt.X, kBoxerAt.Y, 0);
  glow();
  if (!PowerFixed) return;
  switch (PunchCount) {
    case 1:
      Grade.Score1 = Power;
      Grade.Left = kBoxingTarget - Grade.Score1;
      break;
    case 2:
      Grade.Score2 = Power;
      Grade.Left = kBoxingTarget - Grade.Score1 - Grade.Score2;
      break;
    case 3:
      Grade.Score3 = Power;
      Grade.Left = kBoxingTarget - Grade.Score1 - Grade.Score2 - Grade.Score3;
      // Exactly 0 marks a win in DrawResult and RevPrize, so an overshoot must be clamped: three
      // punches of 270 make 810, and -10 becomes 0.
      if (Grade.Left < 0) Grade.Left = 0;
      break;
    default:
      break;
  }
  // Clearing this makes the scoring happen once and lets MouseDown accept the next punch.
  PowerFixed = 0;
  HitCount = 0;
}

void TSportBoxing::SendOutcome() { net::SendArcadePlay(kBoxingId, PayMode, Outcome); }

void TSportBoxing::DrawResult() {
  const bool won = Grade.Left == 0;
  // Finished is set before the third punch is scored, so sending waits for the count to reach 3.
  // Leaving phase 0 then keeps the outcome from being sent again.
  if (ResultPhase == 0 && PunchCount == 3) {
    Outcome = won ? kOutcomeWon : kOutcomeLost;
    SendOutcome();
    ResultPhase = 1;
  }
  // The phases are tested in order: the call that ends one moves by the next.
  if (ResultPhase == 1) {
    if (ResultY + 10 <= 370)
      ResultY += 10;
    else
      ResultPhase = 2;
  }
  if (ResultPhase == 2) {
    if (ResultY - 10 >= 330)
      ResultY -= 10;
    else
      ResultPhase = 3;
  }
  if (ResultPhase == 3) {
    if (ResultY + 20 <= 370)
      ResultY += 10;
    else
      ResultPhase = 4;
  }
  if (won)
    KoPic.Draw(316, ResultY);
  else
    LosePic.Draw(281, ResultY);
  if (ResultPhase == 50) {
    PrizeText.clear();
    Finished = 0;
    Playing = 0;
    AskPlayAgain();
    return;
  }
  // From 5 the phase is a plain counter of draws: 45 calls take it to 50, and the next call closes
  // the result and asks for another try.
  if (ResultPhase >= 5) ++ResultPhase;
  if (ResultPhase == 4) {
    MidNotice(PrizeText, 3500);
    media::PlaySoundEffect("sound\\wav0152.wav");
    ResultPhase = 5;
  }
}

// ---- answers

void TSportBoxing::RevPayResult(uint8_t Kind) {
  // Kind 2 is the refusal for lack of points; it ends the try on the spot. Other kinds change
  // nothing, as play has already begun.
  if (Kind != 2) return;
  Playing = 0;
  MidNotice(base::Big5Text(kTooFewPoints), kRefusalMs);
}

void TSportBoxing::RevPrize(const net::BodyReader& body) {
  const net::ArcadePrize prize = net::ArcadePrize::Decode(body);
  const std::optional<uint16_t> item = PrizeItemId(prize.ItemId, "boxing machine");
  if (!item) return;
  const std::string name = base::CutForWire(ItemName(*item), 14);
  PrizeText = base::Big5Text(Grade.Left == 0 ? "得到兌換獎品：" : "得安慰獎：") + name;
  // In a try played to the end the text waits for DrawResult. Only a player who asked to leave
  // gets the notice here, and the machine closes with it.
  if (prize.Kind != 4 || !LeaveRequested) return;
  MidNotice(base::Big5Text("遊戲判定結果後：\r得安慰獎：") + BracketedName(*item), 3500);
  media::PlaySoundEffect("sound\\wav0152.wav");
  Finish();
}

// ---- leaving

void TSportBoxing::ExitClick() {
  // Chooses the wording alone; the way out depends on Playing and on the punches scored. After the
  // third punch a press does nothing, as the result is already running.
  const bool tokens = PayMode == kPayToken1 || PayMode == kPayToken2;
  if (!Playing) return Finish();
  if (PunchCount == 0)
    return AskOn(
        Dialogue::Ask,
        base::Big5Text(tokens ? "確定要離開遊戲嗎？\r《現在離開不扣代幣》" : "確定要離開遊戲嗎？\r《現在離開不扣點》"),
        0, Answer(kBoxingId, &TSportBoxing::Finish), nullptr, false);
  if (PunchCount < 3)
    AskOn(Dialogue::Ask,
          base::Big5Text(tokens ? "將依目前狀態判定結果\r確定要離開遊戲嗎？\r《會扣代幣》"
                                : "將依目前狀態判定結果\r確定要離開遊戲嗎？\r《會扣儲值點數》"),
          0, Answer(kBoxingId, &TSportBoxing::LeaveJudged), nullptr, false);
}

// Sends the outcome but keeps the machine open, since RevPrize still has to name the prize and
// then calls Finish.
void TSportBoxing::LeaveJudged() {
  Outcome = kOutcomeLeft;
  LeaveRequested = 1;
  SendOutcome();
}

void TSportBoxing::Finish() {
  FinishMachine(0);
  if (KP_GameStartForm* start = GameStartForm()) start->Hide();
  if (TBoxingForm* window = BoxingForm()) window->Hide();
}

// ---- the window

TBoxingForm::TBoxingForm() {
  ExitButton =
      SetUpMachineWindow(*this, "TBoxingForm", 583, 600, {500, 560}, Answer(kBoxingId, &TSportBoxing::ExitClick));
  BoxerArea = widgets::PictureButton(this, "BoxingGameBoxer", 25, 337, 339, 201);
  // Hidden, yet still used by MouseMove for its hit test.
  BoxerArea->SetVisible(0);
  current = this;
}

TBoxingForm::~TBoxingForm() {
  // A newer window may have taken the pointer already, and destroying the older one must not clear
  // it.
  if (current == this) current = nullptr;
}

TBoxingForm* BoxingForm() { return current; }

}  // namespace minigames::arcade
