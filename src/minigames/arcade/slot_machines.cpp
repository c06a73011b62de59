/*
 * Carries a pull from the click to the announced item and sets up the three machines through their
 * TSlotRules. PlayClicked clears the reel state and sends the play; the server's answer enters at
 * RevPlayResult, which stores the targets and sets Spinning. From then on Draw drives everything:
 * each frame it calls AnimateReels, which steps the reels, stops them on their targets, announces
 * the item and starts the blink. Stopped, Announced and PrizePending carry the state between these
 * steps, and Finish announces an item that the reels have not yet announced.
 */
#include "minigames/arcade/slot_machines.h"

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
#include "player/local_player_seam.h"
#include "player/player.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/pointer/pointer.h"

namespace minigames::arcade {

namespace {

constexpr TPoint kBannerAt{235, 43};
// Size of one frame of FramePic, whose two frames stand one above the other: rows 0..39 and
// 40..79.
constexpr int32_t kHighlightW = 202, kHighlightH = 40;

void SlotMachinesAskBalance() { net::FConnect().SendMsg(net::MsgPoints, 1, 0); }

std::string HintOf(const TSlotRules& rules, uint16_t item) {
  switch (rules.Hint) {
    case TSlotRules::kSocketHint:
      return SocketHint(item);
    case TSlotRules::kNameHint:
      return ItemName(item);
    default:
      return ItemDescription(item);
  }
}

TTrunEggForm* Window() { return TrunEggForm(); }

// The question's answers run on the window, which finds the running machine.
void Confirm() {
  if (TTrunEggForm* window = Window()) window->PayConfirmed();
}
void Cancel() {
  if (TTrunEggForm* window = Window()) window->PayCancelled();
}

}  // namespace

TSlotmachBase::TSlotmachBase(const TSlotRules& rules) : Rules(rules) {
  SpinStart = StepStamp = Stamp();
  // Each machine takes its own pictures from the "pic\" folder first.
  const bool second = Rules.GameId == 10, third = Rules.GameId == 19;
  const auto picture = [](const char* name, bool folderFirst) {
    return folderFirst ? GamePictureOrFile(name, TPictureSearch::FolderThenArchives) : GamePicture(name);
  };
  BackPic = second ? GameGridFolderFirst("SlotmachBG") : GameGrid("SlotmachBG");
  ButtonPic = picture("SlotmachBtnBG", second);
  ReelPic = picture("SlotmachRing", !third);
  FramePic = picture("SlotmachItemT", false);
  TextPic = picture("SlotmachText", true);
  PauseFrame();
  media::StopMusic();
  PrepareExitButton(Rules.GameId);
  if (TTrunEggForm* window = Window()) {
    TWindowLayout layout{.PlayPicture = "SlotmachBtnBG", .PlayAt = Rules.Lever, .PlayRows = 3};
    // Index 0 is the consolation item, which has no icon place, so the layout is filled from 1.
    for (size_t i = 1; i <= 10; ++i) {
      layout.Prizes[i] = Rules.Prizes[i];
      layout.PrizeAt[i] = kSlotPrizeAt[i];
    }
    // The lambda keeps its own copy of the rules: the destructor only hides the window, so the
    // layout must not refer to the machine.
    layout.Hint = [rules = Rules](uint16_t item) { return HintOf(rules, item); };
    window->Setup(layout);
  }
  if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) mouse->SetCursor(0);
}

TSlotmachBase::~TSlotmachBase() {
  if (TTrunEggForm* window = Window()) window->SetVisible(0);
}

void TSlotmachBase::StartPlay() {
  Started = 1;
  SlotMachinesAskBalance();
}

void TSlotmachBase::Leave() {
  // Cleared before Finish hides the window, because Update shows a hidden window again while
  // Started is set.
  Started = 0;
  Finish(0);
}

void TSlotmachBase::Update() {
  if (!Started) return;
  ShowExitButton();
  if (TTrunEggForm* window = Window(); window && !window->Visible) window->Show();
}

// ReelPic is one column of symbols counted from 1, so symbol 3 is cut from rows 244..366.
void TSlotmachBase::DrawSymbol(int32_t reel) {
  const int32_t s = ReelPos[static_cast<size_t>(reel)];
  DrawPictureRect(ReelPic, kReelAt[static_cast<size_t>(reel)].X, kReelAt[static_cast<size_t>(reel)].Y,
                  {0, kSymbolH * (s - 1), kSymbolW, kSymbolH * s});
}

void TSlotmachBase::Draw() {
  // MusicOn makes this a single start instead of one per frame; Finish clears it.
  if (Started && !MusicOn) {
    PlayMachineMusic();
    MusicOn = 1;
  }
  DrawGameGrid(BackPic, Rules.Background.X, Rules.Background.Y);
  for (size_t i = 1; i <= 10; ++i) DrawPicture(ItemIcon(Rules.Prizes[i]), kSlotPrizeAt[i].X, kSlotPrizeAt[i].Y);
  // Draws each reel at its present symbol, including the stopped ones; AnimateReels then steps the
  // moving reels and draws them again on top.
  for (int32_t reel = 1; reel <= 3; ++reel) DrawSymbol(reel);
  AnimateReels();
  // The exit and egg windows are drawn by the window pass, after the game:
  // the banner lies under them.
  DrawBanner();
  // Only the machine that asks no payment shows the point balance here and ties its exit button to
  // the spin.
  if (Rules.AsksPayment) return;
  const player::TPlayer* me = player::LocalPlayer();
  media::TextWriter.TextOut(572, 564, 2, 0x00FFFF, 0x000000, 100, 24, Decimal(me ? me->PointBalance : 0), nullptr, 0,
                            0);
  SetExitButtonVisible(!Spinning);
}

// At rest the whole banner is drawn. During a spin its top moves down while as many rows are cut
// from its bottom, so the lower edge stays in place: after 100 ms, t is 10, the picture starts at
// y 53 and its last 10 rows are left out.
void TSlotmachBase::DrawBanner() {
  const int32_t w = PictureWidth(TextPic), h = PictureHeight(TextPic);
  if (!Spinning) {
    // 0 means that no slide is running; the first frame of the next spin sees it and takes a new
    // start time.
    TextScrollStart = 0;
    DrawPicture(TextPic, kBannerAt.X, kBannerAt.Y);
    return;
  }
  if (TextScrollStart == 0) TextScrollStart = Stamp();
  const int64_t t = (NowTick() - TextScrollStart) / 10;
  // The banner slides down a pixel every 10 ms and is gone.
  if (t < h)
    DrawPictureRect(TextPic, kBannerAt.X, kBannerAt.Y + static_cast<int32_t>(t),
                    {0, 0, w, h - static_cast<int32_t>(t)});
}

// A machine with a payment question needs two passes: with Confirmed at 0 the call only opens the
// question, and with Confirmed set it goes on to send the play. A full bag refuses both, since the
// item would have no cell.
void TSlotmachBase::PlayClicked() {
  if (FreeBagCells() == 0) return Notice("抱歉，你的物品欄已經滿了！", 1000);
  if (Rules.AsksPayment) {
    if (!Confirmed) return AskPayment();
    Announced = 0;
    if (Spinning) return;
  } else {
    Confirmed = 1;
    SetExitButtonVisible(false);
    Announced = 0;
    if (Spinning) return Notice("遊戲進行中...", 2000);
  }
  // One confirmation covers one pull, so the next click asks again.
  Confirmed = 0;
  // From now on AskPayment skips the choice of payment and repeats the question for the PayMode
  // already chosen.
  AskMethod = 0;
  SpinSoundDue = 0;
  // The stop times count from the click, not from the answer: if the answer takes 500 ms, the
  // first reel may stop 1300 ms after it.
  SpinStart = StepStamp = Stamp();
  BlinkFrame = 1;
  StepInterval.fill(kReelStepMs);
  // Flags left at 1 from the last pull would make AnimateReels end the new spin in its first
  // frame.
  Stopped.fill(0);
  const KP_GameStartForm* start = GameStartForm();
  net::SendArcadePlay(start && start->GameId ? start->GameId : Rules.GameId, PayMode, 0);
}

void TSlotmachBase::RevSpin(uint8_t kind, uint8_t prize, const std::array<uint8_t, 3>& reels) {
  RevPlayResult(kind, prize, reels[0], reels[1], reels[2]);
}

void TSlotmachBase::RevPlayResult(uint8_t Result, uint8_t Index, uint8_t S1, uint8_t S2, uint8_t S3) {
  // Refused for lack of points: Spinning stays 0, and Announced is set so that Finish names no
  // item for this pull.
  if (Result == 2) {
    Notice(kTooFewPoints, 1000);
    Announced = 1;
    return;
  }
  if (Result != 1) return;
  // A prize past the table or a reel that could never stop is a malformed answer.
  if (Index > 10) {
    platform::LogWarning("slot machine prize index " + std::to_string(Index) + " dropped: the table holds 0..10");
    return;
  }
  for (uint8_t s : {S1, S2, S3})
    if (s < 1 || s > kReelSymbols) {
      platform::LogWarning("slot machine reel symbol " + std::to_string(s) + " dropped: the reels hold 1..16");
      return;
    }
  // The state changes only after all checks have passed, so a dropped answer leaves the machine as
  // it was.
  PrizeIndex = Index;
  PrizeItem = Rules.Prizes[Index];
  // Index 0 still yields an item, the consolation, but PrizePending stays 0 and no frame will
  // blink.
  PrizePending = Index != 0 ? 1 : 0;
  // The highlight is placed by PrizeIndex, so a blink still running would jump to the new prize
  // before the reels have stopped.
  Blinking = 0;
  ReelTarget = {0, S1, S2, S3};
  Spinning = 1;
  SlotMachinesAskBalance();
  media::PlaySoundEffect("sound\\wav9916.wav");
  // The second sound waits for the next AnimateReels call, which plays it once and clears the
  // flag.
  SpinSoundDue = 1;
}

void TSlotmachBase::Announce(uint16_t item) {
  widgets::NoticeBoxes().ShowText(ObtainedText(ItemName(item)), 1000);
  media::PlaySoundEffect("sound\\wav0152.wav");
}

void TSlotmachBase::AnimateReels() {
  if (Spinning) {
    if (SpinSoundDue) {
      media::PlaySoundEffect("sound\\wav9915.wav");
      SpinSoundDue = 0;
    }
    // The steps keep their own 50 ms beat, so that a turn of the reels
    // takes 800 ms whatever the frame's length; one step a frame at most.
    if (Passed(StepStamp, StepInterval[1])) {
      // A step a frame, the stamp moved by the interval: a turn takes its
      // time whatever the frame length.
      StepStamp = NowTick() - StepStamp >= 2 * StepInterval[1] ? Stamp() : StepStamp + StepInterval[1];
      for (int32_t reel = 1; reel <= 3; ++reel) {
        int32_t& pos = ReelPos[static_cast<size_t>(reel)];
        if (Stopped[static_cast<size_t>(reel)]) continue;
        // After symbol 16 comes 17 - 16 = 1, so positions stay in 1..16, the range RevPlayResult
        // accepts for targets.
        if (++pos > kReelSymbols) pos -= kReelSymbols;
      }
    }
    for (size_t reel = 1; reel <= 3; ++reel) {
      if (Stopped[reel]) continue;
      DrawSymbol(static_cast<int32_t>(reel));
      // A reel needs both its time and its symbol. Standing on 5 with target 3 when its 1800 ms
      // are over, it runs 14 more steps, about 700 ms.
      if (Passed(SpinStart, kReelStopMs[reel]) && ReelPos[reel] == ReelTarget[reel]) Stopped[reel] = 1;
      if (Stopped[3]) media::StopSoundEffects();
    }
  }
  // The flags stay set after the spin, so this block is entered every frame until the next pull;
  // Announced keeps the notice from repeating.
  if (Stopped[1] && Stopped[2] && Stopped[3]) {
    if (!Announced) {
      if (PrizePending) {
        Announce(PrizeItem);
        PrizePending = 0;
        Blinking = 1;
        BlinkStart = BlinkStamp = Stamp();
      } else {
        Announce(PrizeItem);
      }
      Announced = 1;
    }
    Spinning = 0;
  }
  if (!Blinking) return;
  // 2400 ms at 150 ms a change gives about 16 changes between frames 1 and 2.
  if (Passed(BlinkStart, kBlinkMs)) Blinking = 0;
  if (Passed(BlinkStamp, kBlinkStepMs)) {
    if (++BlinkFrame > 2) BlinkFrame -= 2;
    BlinkStamp = Stamp();
  }
  const TPoint at = kSlotPrizeAt[static_cast<size_t>(PrizeIndex)];
  DrawPictureRect(FramePic, at.X - 165, at.Y - 3,
                  {0, kHighlightH * (BlinkFrame - 1), kHighlightW, kHighlightH * BlinkFrame});
}

// Ends the session, also in the middle of a spin: the server has already decided the item, so it
// is named here if the reels did not get that far. PrizeItem starts at 0, hence the test for a
// name.
void TSlotmachBase::Finish(uint8_t Result) {
  if (!Announced) {
    if (PrizePending) {
      Announce(PrizeItem);
      PrizePending = 0;
    } else if (!ItemName(PrizeItem).empty()) {
      Announce(PrizeItem);
    }
    Announced = 1;
  }
  MusicOn = 0;
  PauseFrame();
  media::StopSoundEffects();
  media::StopMusic();
  if (TSportManage* manager = SportManage()) manager->ReportResult(Result);
  if (KP_GameStartForm* start = GameStartForm()) start->Hide();
  if (TTrunEggForm* window = Window()) window->Hide();
  HideExitButton();
}

// ---- the payment question of machines 8 and 19

void TSlotmachBase::AskPoints(Dialogue box) {
  const std::string text = PointsLeft(Points) + "\r" + base::Big5Text(Rules.NameUtf8) + base::Big5Text("1次需要點數") +
                           Decimal(Rules.Points) + base::Big5Text("點") + "\r" + base::Big5Text("確定要玩嗎？");
  AskOn(box, text, 0, Confirm, Cancel, box == Dialogue::Talk);
}

void TSlotmachBase::AskTokens(uint16_t token) {
  const std::string text = TokensLeft(token) + "\r" + base::Big5Text(Rules.NameUtf8) + base::Big5Text("1次需要代幣") +
                           Decimal(Rules.Tokens) + base::Big5Text("個\r請問是否繼續？");
  AskOn(Dialogue::Talk, text, 1, Confirm, Cancel);
}

// Without tokens in the bag points are the only way, and an earlier token choice is overwritten.
// With tokens the first pull offers the choice, and later pulls ask again for the method kept in
// PayMode.
void TSlotmachBase::AskPayment() {
  if (!CarriesTokens()) {
    PayMode = kPayPoints;
    SetExitButtonVisible(false);
    return AskPoints(Dialogue::Ask);
  }
  if (AskMethod == 1) return AskPayChoice(AnswerLine(Rules.GameId, &TSlotmachBase::PayChoiceChosen), Cancel, 1);
  SetExitButtonVisible(false);
  if (PayMode == kPayToken1 || PayMode == kPayToken2) return AskTokens(TokenOf(PayMode));
  PayMode = kPayPoints;
  AskPoints(Dialogue::Talk);
}

// PayMode is set before the question opens, because PlayClicked sends it once the player confirms.
// Any other line leaves it unchanged.
void TSlotmachBase::PayChoiceChosen(int32_t Line) {
  SetExitButtonVisible(false);
  switch (Line) {
    case 0:
      PayMode = kPayPoints;
      return AskPoints(Dialogue::Talk);
    case 1:
      PayMode = kPayToken1;
      return AskTokens(kToken1);
    case 2:
      PayMode = kPayToken2;
      return AskTokens(kToken2);
    default:
      return;
  }
}

// ---- the three machines

TSlotmachGame::TSlotmachGame()
    : TSlotmachBase({.GameId = 8,
                     .NameUtf8 = "吃角子老虎",
                     .Points = 5,
                     .Tokens = 1,
                     .Background = {70, 25},
                     .Lever = {697, 265},
                     .Hint = TSlotRules::kSocketHint,
                     .AsksPayment = true,
                     .Prizes = {30063, 61044, 61039, 61037, 61035, 61033, 61032, 61031, 61030, 61028, 61026}}) {}

// Points and Tokens stay 0: with AsksPayment false, PlayClicked does not reach the questions that
// read them.
TSlotmach2Game::TSlotmach2Game()
    : TSlotmachBase({.GameId = 10,
                     .NameUtf8 = "",
                     .Background = {-121, -91},
                     .Lever = {696, 265},
                     .Hint = TSlotRules::kNameHint,
                     .AsksPayment = false,
                     .Prizes = {32095, 34116, 34115, 34114, 34113, 34112, 34111, 34110, 34109, 34108, 34107}}) {}

TSlotmach3Game::TSlotmach3Game()
    : TSlotmachBase({.GameId = 19,
                     .NameUtf8 = "爆擊石拉霸機",
                     .Points = 10,
                     .Tokens = 2,
                     .Background = {70, 25},
                     .Lever = {697, 265},
                     .Hint = TSlotRules::kDescriptionHint,
                     .AsksPayment = true,
                     .Prizes = {30063, 62011, 62010, 62007, 62006, 62005, 62004, 62003, 62002, 62001, 62000}}) {}

}  // namespace minigames::arcade
