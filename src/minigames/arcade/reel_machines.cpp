/*
 * Plays the three-reel machines, which differ only in their rules: ids, prizes, prices and hint
 * kind. A payment calls NewTry and sets Playing, the start button then sends one request, and
 * ReadResult turns the answer into target frames and sets Spinning. From there the drawing calls
 * drive the game: DrawReels stops the reels one after another, shows a win, announces the prize
 * and asks for another round. Phase first counts the stopped reels and then the frames of the
 * show.
 */
#include "minigames/arcade/reel_machines.h"

#include <string>

#include "base/big5_text.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "media/text/text_writer.h"
#include "minigames/arcade/arcade_common.h"
#include "minigames/framework/game_drawing.h"
#include "minigames/framework/game_explain.h"
#include "minigames/framework/game_start_form.h"
#include "minigames/framework/sport_clock.h"
#include "net/message_groups.h"
#include "net/messages/minigames/arcade_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"

namespace minigames::arcade {

namespace {

constexpr TMarioRules kFirst{.GameId = 11,
                             .Prizes = {32095, 34116, 34115, 34114, 34113, 34112, 34111, 34110, 34109, 34108, 34107},
                             .Points = 25,
                             .Tokens = 0,
                             .Hint = TMarioRules::kDescriptionHint};
constexpr TMarioRules kSecond{.GameId = 12,
                              .Prizes = {30063, 61044, 61039, 61037, 61035, 61033, 61032, 61031, 61030, 61028, 61026},
                              .Points = 100,
                              .Tokens = 20,
                              .Hint = TMarioRules::kSocketHint};
constexpr TMarioRules kThird{.GameId = 14,
                             .Prizes = {30063, 62009, 34152, 21159, 24125, 23132, 34020, 34015, 34016, 32162, 33019},
                             .Points = 5,
                             .Tokens = 1,
                             .Hint = TMarioRules::kDescriptionHint};

constexpr int32_t kReelW = 420, kReelH = 70, kBingoW = 210, kBingoH = 210;
constexpr uint32_t kReelSoundMs = 800;
constexpr int32_t kStopAfterChanges = 4, kBlinkHold = 4;

// One entry for each of the machines 11, 12 and 14, filled by the window's constructor and emptied
// by its destructor.
std::array<TMarioFormBase*, 3> forms{};

// Every id other than 11 and 12 lands in slot 2, so MarioForm tests the id before asking for a
// slot.
size_t FormSlot(uint8_t gameId) { return gameId == 11 ? 0 : gameId == 12 ? 1 : 2; }

}  // namespace

TMarioFormBase* MarioForm(uint8_t gameId) {
  return gameId == 11 || gameId == 12 || gameId == 14 ? forms[FormSlot(gameId)] : nullptr;
}

// ---- the machine

TSportMario::TSportMario() : TSportMario(kFirst) {}

TSportMario::TSportMario(const TMarioRules& rules) : Rules(rules) {
  BackgroundPic = GameGrid("MarioGround");
  const char* reelNames[] = {"Mario_Up", "Mario_Mid", "Mario_Buttom"};
  for (size_t k = 0; k < Reels.size(); ++k) {
    Reels[k].SetPicture(reelNames[k]);
    Reels[k].SetStrip(kReelW, kReelH, kReelH, kReelFrames - 1);
  }
  BingoPic.SetPicture("Mario_Bingo");
  BingoPic.SetStrip(kBingoW, kBingoH, kBingoH, 1);
  BlinkTop.SetPicture("Mario_Bingo");
  BlinkTop.SetStrip(kBingoW, 70, 70, 1);
  BlinkBottom.SetPicture("Mario_Bingo");
  BlinkBottom.SetStrip(kBingoW, 105, 105, 1);
  BlinkBottom.SourceRect = {0, 140, kBingoW, 210};
  // Draw skips icons of -1, so the board shows no prizes until LoadPrizes has run.
  PrizeIcons.fill(-1);
  ResetReels();
  net::FConnect().SendMsg(net::MsgPoints, 1, 0);
  if (TMarioFormBase* window = Window()) window->PlacePrizes(Rules);
}

TSportMarioSec::TSportMarioSec() : TSportMario(kSecond) {}
TSportMarioThird::TSportMarioThird() : TSportMario(kThird) {}

TSportMario::~TSportMario() {
  if (KP_GameStartForm* start = GameStartForm()) start->SetVisible(0);
  if (KP_GameExplain* explain = GameExplain()) explain->SetVisible(0);
  if (TMarioFormBase* window = Window()) window->SetVisible(0);
}

TMarioFormBase* TSportMario::Window() const { return MarioForm(Rules.GameId); }

void TSportMario::ResetReels() {
  // Different first frames and delays keep the reels from turning in step.
  constexpr int32_t kFrames[] = {4, 0, 10}, kDelays[] = {3, 4, 5};
  for (size_t k = 0; k < Reels.size(); ++k) {
    Reels[k].Reset();
    Reels[k].Frame = kFrames[k];
    Reels[k].Delay = kDelays[k];
  }
}

// Leaves Done and PayMode alone and clears Playing, so the paying methods set Playing and Done
// after this call.
void TSportMario::NewTry() {
  PrizeText.clear();
  Sent = PrizePending = Spinning = Bingo = Playing = Special = 0;
  ReelSound = 1;
  WarmUp = Phase = FrameChanges = 0;
  Targets.fill(0);
  // An old tick makes the sound start with the spin: once NowTick() is 1800 or more, the first
  // spinning frame already finds 800 ms gone.
  LastSoundTick = 1000;
  LoadPrizes();
}

void TSportMario::LoadPrizes() {
  for (size_t i = 1; i <= 10; ++i) {
    PrizeIcons[i] = ItemIcon(Rules.Prizes[i]);
    // Only a known item gets a name; DrawPrizeNames passes over the empty ones.
    if (ItemKnown(Rules.Prizes[i])) PrizeNames[i] = ItemName(Rules.Prizes[i]);
  }
}

void TSportMario::StartPlay() {
  if (TMarioFormBase* window = Window()) window->Show();
}

void TSportMario::Step() {
  const KP_GameStartForm* start = GameStartForm();
  if (start && start->Visible) return;
  if (TMarioFormBase* window = Window(); window && !window->Visible) window->Show();
}

// ---- drawing

void TSportMario::Draw() {
  ClearBackBuffer();
  DrawGameGrid(BackgroundPic, 98, 16);
  for (size_t i = 1; i <= 10; ++i)
    if (PrizeIcons[i] != -1) DrawPicture(PrizeIcons[i], kMarioSlots[i].X, kMarioSlots[i].Y - 1);
  DrawReels();
}

// Draws reel k, moves it on and tells whether its frame changed. The old frame is read before any
// wrap, so going round the end counts as a change too.
bool TSportMario::SpinReel(int32_t k) {
  TPic& reel = Reels[static_cast<size_t>(k)];
  const int32_t before = reel.Frame;
  const int32_t y = kReelY[static_cast<size_t>(k)];
  if (k == 1) {
    // The middle reel runs backwards: frame 0 gives way to 15 a call early.
    if (reel.Frame == 0 && reel.Tick == reel.Delay) {
      reel.Frame = kReelFrames - 1;
      reel.Tick = 0;
    }
    reel.DrawAndRewind(kReelX, y);
  } else {
    reel.DrawAndAdvance(kReelX, y, true);
    // The outer reels run forwards and wrap after drawing, once the last frame has had its full
    // delay.
    if (reel.Frame == kReelFrames - 1 && reel.Tick == reel.Delay) {
      reel.Frame = 0;
      reel.Tick = 0;
    }
  }
  return reel.Frame != before;
}

void TSportMario::DrawReels() {
  // Before a result arrives the reels stand on their own frames; after it they are steered towards
  // Targets.
  if (!Spinning) {
    for (size_t k = 0; k < Reels.size(); ++k) Reels[k].DrawFrame(kReelX, kReelY[k], Reels[k].Frame);
    return;
  }
  if (ReelSound && NowTick() - LastSoundTick >= kReelSoundMs) {
    media::PlaySoundEffect("sound\\9912.wav");
    LastSoundTick = NowTick();
  }
  if (Phase >= kShowFrom) {
    for (size_t k = 0; k < Reels.size(); ++k) Reels[k].DrawFrame(kReelX, kReelY[k], Targets[k]);
    // Spinning stays set after the result, so from kIdlePhase on only the resting reels are drawn.
    // That keeps the notice and the question to one per try.
    if (Phase >= kIdlePhase) return;
    if (Phase == kResultPhase) {
      MidNotice(PrizeText, 3500);
      media::PlaySoundEffect("sound\\wav0152.wav");
      Done = 1;
      PrizePending = 0;
      for (size_t k = 0; k < Reels.size(); ++k) {
        // NewTry clears Spinning, and the reels are then drawn by their own Frame; the copy keeps
        // them on the last result until the next spin.
        Reels[k].Frame = Targets[k];
        Reels[k].Tick = 0;
      }
      Phase = kIdlePhase;
      AskPlayAgain();
      return;
    }
    // Without a win there is nothing to show, so the next call announces the result. With one,
    // Phase climbs by one a call until it reaches kResultPhase.
    if (!Bingo && !Special) {
      Phase = kResultPhase;
      return;
    }
    if (Phase >= kShowPicturesFrom && Bingo) {
      // Forwards to the last frame, backwards to the first: a two-frame flicker.
      if (!bingoBack_) {
        BingoPic.DrawAndAdvance(280, 88, true);
        if (BingoPic.IsLastFrame()) bingoBack_ = true;
      } else {
        BingoPic.DrawAndRewind(280, 88);
        if (BingoPic.IsFirstFrame()) bingoBack_ = false;
      }
    } else if (Phase >= kShowPicturesFrom && Special) {
      // The picture holds two images of 210 rows each. Blink 1 takes rows 0..70 and 140..210 of
      // the first, otherwise 210..280 and 350..420 of the second; the middle third of each is left
      // out and the two strips are drawn directly below one another.
      const int32_t top = Blink == 1 ? 0 : 210, bottom = Blink == 1 ? 140 : 350;
      BlinkTop.SourceRect = {0, top, kBingoW, top + 70};
      BlinkBottom.SourceRect = {0, bottom, kBingoW, bottom + 70};
      BlinkTop.Draw(280, 158);
      BlinkBottom.Draw(280, 228);
      // Each image stays for 5 calls: counts 1 to 4 keep it, and the fifth exceeds kBlinkHold and
      // switches.
      if (++BlinkCount > kBlinkHold) {
        BlinkCount = 0;
        Blink = Blink ? 0 : 1;
      }
    }
    ++Phase;
    return;
  }
  // The stops: reel Phase stops on its target on the call that would step it.
  for (int32_t k = 0; k < 3; ++k) {
    const size_t kk = static_cast<size_t>(k);
    if (WarmUp && k < Phase) {
      Reels[kk].DrawFrame(kReelX, kReelY[kk], Targets[kk]);
      continue;
    }
    TPic& reel = Reels[kk];
    // Four changes are required even when the target comes up sooner: a reel that meets it after 2
    // changes runs past and stops at a later meeting. The count restarts at each stop, so every
    // reel turns for a while after the one before it.
    if (WarmUp && k == Phase && reel.Frame == Targets[kk] && reel.Tick == reel.Delay &&
        FrameChanges >= kStopAfterChanges) {
      reel.DrawFrame(kReelX, kReelY[kk], Targets[kk]);
      FrameChanges = 0;
      ++Phase;
      if (k == 2) {
        // All sounds are stopped before the stop sound starts, or it would be cut off as well.
        // Clearing ReelSound keeps the spinning sound from coming back during the show.
        media::StopSoundEffects();
        ReelSound = 0;
      }
      media::PlaySoundEffect("sound\\9911.wav");
      continue;
    }
    const bool changed = SpinReel(k);
    // Only one reel is counted at a time: the first during the warm-up, later the one due to stop.
    // Phase is read anew for each reel because a stop in this same loop moves it on.
    const int32_t watched = WarmUp ? Phase : 0;
    if (changed && k == watched) ++FrameChanges;
  }
  // The warm-up makes the first reel change 4 times before its own count of 4 begins, so it cannot
  // stop before 8 changes.
  if (!WarmUp && FrameChanges >= kStopAfterChanges) {
    FrameChanges = 0;
    WarmUp = 1;
  }
}

void TSportMario::DrawPrizeNames() {
  for (size_t i = 1; i <= 10; ++i) {
    const std::string& name = PrizeNames[i];
    if (name.empty()) continue;
    // The width is 8 pixels for each byte of the name, not for each character: 8 bytes give 64.
    media::TextWriter.TextOut(kMarioSlots[i].X - 120, kMarioSlots[i].Y + 8, 2, 0xFFFFFF, 0x000000,
                              static_cast<int32_t>(name.size()) * 8, 15, name, nullptr, 0, 0);
  }
}

// ---- paying and playing

std::string TSportMario::PointsQuestion() const {
  return PointsLeft(Points) + "\r" + base::Big5Text("拼拼樂1次需要點數") + Decimal(Rules.Points) +
         base::Big5Text("點！\r請問是否繼續？");
}

std::string TSportMario::TokensQuestion(uint16_t token) const {
  return TokensLeft(token) + "\r" + base::Big5Text("拼拼樂1次需要代幣") + Decimal(Rules.Tokens) +
         base::Big5Text("個\r請問是否繼續？");
}

// Sent allows one request per payment: further presses during the spin do nothing. Once the try is
// done or refused, the button leads back to the payment question.
void TSportMario::StartClicked() {
  if (!Playing || Done) return AskPayment();
  if (Sent) return;
  Sent = 1;
  net::SendArcadePlay(Rules.GameId, PayMode, 0);
}

// A machine with no token price asks for points at once. The others offer the choice only to a
// player who carries tokens; the bag is then tested in ChoosePayment or PayPoints.
void TSportMario::AskPayment() {
  if (Rules.Tokens == 0) {
    if (!HasFreeBagSlot()) return Notice(kBagNoRoom, kRefusalMs);
    return AskOn(Dialogue::Ask, PointsQuestion(), 0, Answer(Rules.GameId, &TSportMario::PayPoints), nullptr, false);
  }
  if (CarriesTokens()) return AskPayChoice(AnswerLine(Rules.GameId, &TSportMario::ChoosePayment), nullptr);
  AskOn(Dialogue::Ask, PointsQuestion(), 0, Answer(Rules.GameId, &TSportMario::PayPoints), nullptr);
}

void TSportMario::ChoosePayment(int32_t Line) {
  if (!HasFreeBagSlot()) return Notice(kBagFull, kRefusalMs);
  if (Line == 0)
    return AskOn(Dialogue::Talk, PointsQuestion(), 0, Answer(Rules.GameId, &TSportMario::PayPoints), nullptr);
  if (Line != 1 && Line != 2) return;
  const uint16_t token = Line == 1 ? kToken1 : kToken2;
  AskOn(Dialogue::Talk, TokensQuestion(token), 0,
        Answer<TSportMario>(Rules.GameId, [token](TSportMario& m) { m.PayTokens(token); }), nullptr);
}

void TSportMario::PayPoints() {
  if (Points < Rules.Points) return Notice(kTooFewPoints, kRefusalMs);
  if (!HasFreeBagSlot()) return Notice(kBagFull, kRefusalMs);
  PayMode = kPayPoints;
  // Must come before Playing is set, since NewTry clears it.
  NewTry();
  Playing = 1;
  Done = 0;
  PlayMachineMusic();
}

void TSportMario::PayTokens(uint16_t Token) {
  if (TokenCount(Token) < Rules.Tokens) return Notice(kTooFewTokens, kRefusalMs);
  if (!HasFreeBagSlot()) return Notice(kBagFull, kRefusalMs);
  PayMode = Token == kToken1 ? kPayToken1 : kPayToken2;
  NewTry();
  Playing = 1;
  Done = 0;
  PlayMachineMusic();
}

void TSportMario::AskPlayAgain() {
  // The next round is offered in the currency of the last one; the answer goes through PayPoints
  // or PayTokens, which test balance and bag again.
  const bool tokens = Rules.Tokens != 0 && (PayMode == kPayToken1 || PayMode == kPayToken2);
  if (!tokens) {
    const std::string text = PointsLeft(Points) + "\r" + base::Big5Text("要再玩一次嗎？") + base::Big5Text("需要點數") +
                             Decimal(Rules.Points) + base::Big5Text("點");
    return AskOn(Dialogue::Ask, text, 0, Answer(Rules.GameId, &TSportMario::PayPoints), nullptr, false);
  }
  const uint16_t token = TokenOf(PayMode);
  const std::string text = TokensLeft(token) + "\r" + base::Big5Text("要再玩一次嗎？") + base::Big5Text("需要代幣") +
                           Decimal(Rules.Tokens) + base::Big5Text("個");
  AskOn(Dialogue::Ask, text, 0, Answer<TSportMario>(Rules.GameId, [token](auto& m) { m.PayTokens(token); }), nullptr,
        false);
}

void TSportMario::RevPayResult(uint8_t Kind) {
  if (Kind != 2) return;
  // With Playing cleared, the start button asks for payment again, and the NewTry behind it clears
  // Sent.
  Playing = 0;
  MidNotice(base::Big5Text(kTooFewPoints), kRefusalMs);
}

bool TSportMario::ReadResult(const net::BodyReader& body, bool special) {
  net::ReelResult result = net::ReelResult::Decode(body);
  // Prizes has the indexes 0..10. The test comes before any member is changed, so a dropped answer
  // starts no spin.
  if (result.Prize > 10) {
    platform::LogWarning("reel machine prize index " + std::to_string(result.Prize) + " dropped: the list holds 0..10");
    return false;
  }
  // A symbol outside 0..8 ends the reading there, as a cut body does: the
  // reels after it keep their targets and the flag reads 0; the spin runs.
  for (size_t k = 0; k < result.Symbols.size(); ++k) {
    // With the symbols 3, 9, 5 only the first reel gets a new target. Values above 8 must be gone
    // before kSymbolFrames is indexed by them below.
    if (!result.Symbols[k] || *result.Symbols[k] <= 8) continue;
    platform::LogWarning("reel machine symbol " + std::to_string(*result.Symbols[k]) + ": the reels know 0..8");
    for (size_t j = k; j < result.Symbols.size(); ++j) result.Symbols[j].reset();
    result.Flag = 0;
    break;
  }
  // A body cut short leaves the reels it did not reach on their last targets.
  for (size_t k = 0; k < Targets.size(); ++k)
    if (result.Symbols[k]) Targets[k] = kSymbolFrames[k][*result.Symbols[k]];
  PrizeText = base::Big5Text("得到兌換獎品：") + BracketedName(Rules.Prizes[result.Prize]);
  Spinning = 1;
  // The prize is known but not yet announced; this lets Finish name it when the player leaves
  // during the spin.
  PrizePending = 1;
  // A special answer shows a win only through Flag and leaves Bingo as it was. For a plain one any
  // prize but 0 is a win: prize 3 on machine 12 is item 61037 and sets Bingo, prize 0 names item
  // 30063 without a show.
  if (special)
    Special = result.Flag == 1 ? 1 : Special;
  else
    Bingo = result.Prize != 0 ? 1 : 0;
  return true;
}

void TSportMario::RevResult(const net::BodyReader& Body) { ReadResult(Body, false); }

void TSportMario::RevResultSpecial(const net::BodyReader& Body) { ReadResult(Body, true); }

// A paid try that has not been sent asks first. Between the request and the result the click is
// ignored, and after the result it leaves at once, as it does when nothing was paid.
void TSportMario::ExitClicked() {
  if (Playing || Done) {
    if (!Sent)
      AskOn(Dialogue::Ask, base::Big5Text("確定要離開遊戲嗎？\r《現在離開不扣點》"), 0,
            Answer(Rules.GameId, &TSportMario::Finish), nullptr, false);
    if (Done) Finish();
    return;
  }
  Finish();
}

void TSportMario::Finish() {
  // Names a prize whose reels are still turning; clearing the flag keeps a second call from
  // announcing it again.
  if (PrizePending) {
    MidNotice(PrizeText, 3500);
    media::PlaySoundEffect("sound\\wav0152.wav");
    PrizePending = 0;
  }
  FinishMachine(0);
  if (KP_GameStartForm* start = GameStartForm()) start->Hide();
  HideExitButton();
  if (TMarioFormBase* window = Window()) window->Hide();
}

// ---- the window

TMarioFormBase::TMarioFormBase(const char* className, uint8_t gameId) : GameId(gameId) {
  Name = className;
  widgets::SetUpForm(*this, {.Picture = "", .W = 800, .H = 600}, {230, 30});
  ExitButton = GameButton(this, "Hunting_Exit_Btn", 700, 573, 57, 26);
  ExitButton->SetHint(base::Big5Text("離開"));
  GamePictureOrFile("Mario_Start", TPictureSearch::FolderThenArchives);
  StartButton = widgets::PictureButton(this, "Mario_Start", 683, 409, 84, 84);
  StartButton->SetHint(base::Big5Text("開始"));
  // The machine is looked up at each click instead of being stored, because the window can exist
  // without one; a click then does nothing.
  const auto machine = [id = gameId]() -> TSportMario* {
    TSportManage* manager = SportManage();
    return manager ? dynamic_cast<TSportMario*>(manager->Game(id)) : nullptr;
  };
  ExitButton->OnMouseDown = [machine] {
    if (TSportMario* m = machine()) m->ExitClicked();
  };
  StartButton->OnMouseDown = [machine] {
    if (TSportMario* m = machine()) m->StartClicked();
  };
  forms[FormSlot(gameId)] = this;
}

TMarioFormBase::~TMarioFormBase() {
  // The entry is cleared only if it is still this window's, so a later window for the same machine
  // keeps its place.
  if (forms[FormSlot(GameId)] == this) forms[FormSlot(GameId)] = nullptr;
}

void TMarioFormBase::PlacePrizes(const TMarioRules& rules) {
  for (size_t i = 1; i <= 10; ++i) {
    const uint16_t item = rules.Prizes[i];
    if (!ItemKnown(item)) continue;
    const int32_t icon = ItemIcon(item);
    const int32_t w = PictureWidth(icon), h = PictureHeight(icon);
    widgets::TQo_FixedButton*& button = PrizeButtons[i];
    // A button is made once and reused when a new machine places its prizes again.
    if (!button) button = widgets::PictureButton(this, "", 0, 0, 0, 0);
    button->SetPicture("", kMarioSlots[i].X, kMarioSlots[i].Y + 24, w, h, 0, 0, 0, w, h);
    button->PicIndex = icon;
    button->SetHint(rules.Hint == TMarioRules::kSocketHint ? SocketHint(item) : ItemDescription(item));
  }
}

}  // namespace minigames::arcade
