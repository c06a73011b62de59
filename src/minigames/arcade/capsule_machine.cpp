/*
 * Runs a capsule vending game in which the server picks the prize and this code plays the show
 * around it. PlayClicked sends the request, and RevPlayResult stores the prize and starts the
 * handle. Animate, called from each Draw, then turns the handle, opens the capsule and announces
 * the prize at the end. Turning and Opening mark the stage, while PrizePending and Announced see
 * that a stored prize is told once, even if the player leaves halfway.
 */
#include "minigames/arcade/capsule_machine.h"

#include <string>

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
#include "widgets/widget_state.h"

namespace minigames::arcade {

namespace {

constexpr TPoint kHandleAt{410, 382}, kCapsuleAt{160, 421};
constexpr int32_t kHandleSize = 125, kCapsuleW = 193, kCapsuleH = 116;

void AskBalance() { net::FConnect().SendMsg(net::MsgPoints, 1, 0); }

}  // namespace

TTrunEggGame::TTrunEggGame() {
  // Both animation clocks start from now, so the first Passed tests measure from a real time.
  HandleStamp = CapsuleStamp = Stamp();
  BackPic = GameGridFolderFirst("TrunEggBG");
  BoardPic = GamePictureFolderFirst("TrunEggItemDB");
  HandlePic = GamePictureFolderFirst("TrunEggButton");
  CapsulePic = GamePictureFolderFirst("TrunEggA");
  PauseFrame();
  media::StopMusic();
  PrepareExitButton(kCapsuleId);
  if (TTrunEggForm* window = TrunEggForm()) {
    TWindowLayout layout{.PlayPicture = "TrunEggButton", .PlayAt = {410, 385}, .PlayRows = kHandleFrames};
    // Prize tables are used from 1 to 10; index 0 stands for no prize. The offset of 6 matches the
    // one Draw uses for the icons, so each hint area lies on its picture.
    for (int32_t i = 1; i <= 10; ++i) {
      layout.Prizes[i] = kCapsulePrizes[i];
      layout.PrizeAt[i] = {kCapsuleBoards[i].X + 6, kCapsuleBoards[i].Y + 6};
    }
    layout.Hint = ItemDescription;
    window->Setup(layout);
  }
  if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) mouse->SetCursor(0);
}

TTrunEggGame::~TTrunEggGame() {
  if (TTrunEggForm* window = TrunEggForm()) window->SetVisible(0);
}

void TTrunEggGame::StartPlay() {
  Started = 1;
  AskBalance();
}

void TTrunEggGame::Leave() {
  // Cleared before Finish hides the window, because Update would otherwise show it again.
  Started = 0;
  Finish(0);
}

void TTrunEggGame::Update() {
  if (!Started) return;
  ShowExitButton();
  if (TTrunEggForm* window = TrunEggForm(); window && !window->Visible) window->Show();
}

void TTrunEggGame::Draw() {
  // MusicOn makes the music start once, on the first draw after StartPlay, and not again on each
  // frame.
  if (Started && !MusicOn) {
    PlayMachineMusic();
    MusicOn = 1;
  }
  ClearBackBuffer();
  DrawGameGrid(BackPic, -102, -82);
  for (int32_t i = 1; i <= 10; ++i) {
    DrawPicture(BoardPic, kCapsuleBoards[i].X, kCapsuleBoards[i].Y);
    DrawPicture(ItemIcon(kCapsulePrizes[i]), kCapsuleBoards[i].X + 6, kCapsuleBoards[i].Y + 6);
  }
  // Comes after the background and boards so that the handle and capsule lie on top. It can also
  // sleep, which holds up the rest of this draw.
  Animate();
  // The account's total, which the player holds; not the Points field.
  const player::TPlayer* me = player::LocalPlayer();
  media::TextWriter.TextOut(450, 550, 0, 0x000000, 0xFFFFFF, 100, 24, Decimal(me ? me->PointBalance : 0), nullptr, 0,
                            0);
}

void TTrunEggGame::DrawPrizeNames() {
  for (int32_t i = 1; i <= 10; ++i) {
    const std::string name = ItemName(kCapsulePrizes[i]);
    media::TextWriter.TextOut(kCapsuleBoards[i].X + 50, kCapsuleBoards[i].Y + 12, 2, 0xFFFFFF, 0x000000,
                              static_cast<int32_t>(name.size()) * 8, 15, name, nullptr, 0, 0);
  }
}

void TTrunEggGame::PlayClicked() {
  if (FreeBagCells() == 0) return Notice("抱歉，你的物品欄已經滿了！", 1000);
  // Cleared for the new play, or the flag left by the last prize would keep the next one from
  // being announced.
  Announced = 0;
  if (Turning || Opening) return Notice("遊戲進行中...", 1000);
  const KP_GameStartForm* start = GameStartForm();
  // The animation does not start here; it waits for the server's answer in RevPlayResult.
  net::SendArcadePlay(start && start->GameId ? start->GameId : kCapsuleId, PayMode, 0);
}

void TTrunEggGame::RevPlayResult(uint8_t Result, uint8_t Index) {
  if (Result == 2) {
    Notice(kTooFewPoints, 1000);
    // Nothing was won, so the flag is set to keep Animate and Finish from announcing.
    Announced = 1;
    return;
  }
  if (Result != 1) return;
  // The table holds 1..10; an index past it is a malformed answer.
  if (Index >= kCapsulePrizes.size()) {
    platform::LogWarning("capsule prize index " + std::to_string(Index) + " dropped: the table holds 1..10");
    return;
  }
  if (!Turning && !Opening) media::PlaySoundEffect("sound\\wav9914.wav");
  Turning = 1;
  HandleFrame = 2;
  // Index 0 names no prize: the capsule opens and nothing is announced.
  PrizeItem = kCapsulePrizes[Index];
  PrizePending = Index != 0 ? 1 : 0;
  // Asks for the balance again now that the play has been accepted.
  AskBalance();
}

void TTrunEggGame::Animate() {
  TTrunEggForm* window = TrunEggForm();
  if (Turning && !Opening) {
    if (window) window->PlayButton->SetVisible(0);
    if (Passed(HandleStamp, kHandleStepMs)) {
      ++HandleFrame;
      HandleStamp = Stamp();
    }
    // The frame grows by at most one per call, so the test for equality cannot be stepped over.
    // From here control falls through to the capsule stage in the same call.
    if (HandleFrame == kHandleFrames) {
      if (window) window->PlayButton->SetVisible(1);
      HandleFrame = 0;
      Opening = 1;
      Turning = 0;
      media::PlaySoundEffect("sound\\wav9913.wav");
      platform::GetClock().Sleep(240);
    } else {
      DrawPictureRect(HandlePic, kHandleAt.X, kHandleAt.Y,
                      {0, kHandleSize * HandleFrame, kHandleSize, kHandleSize * (HandleFrame + 1)});
    }
  }
  if (!Opening) return;
  if (Passed(CapsuleStamp, kCapsuleStepMs)) {
    ++CapsuleFrame;
    CapsuleStamp = Stamp();
  }
  if (CapsuleFrame == kCapsuleFrames) {
    // The announcement comes before the sleep, and the stage flags are cleared after it, which
    // makes the machine ready for the next play.
    if (!Announced && PrizePending) AnnouncePrize();
    platform::GetClock().Sleep(360);
    CapsuleFrame = 0;
    Opening = 0;
    Turning = 0;
    Sound10Played = 0;
  } else {
    DrawPictureRect(CapsulePic, kCapsuleAt.X, kCapsuleAt.Y,
                    {0, kCapsuleH * CapsuleFrame, kCapsuleW, kCapsuleH * (CapsuleFrame + 1)});
  }
  // Frame 10 can stay up for several draws; the flag lets its sound play once per capsule.
  if (CapsuleFrame == 10 && !Sound10Played) {
    media::PlaySoundEffect("sound\\wav9911.wav");
    Sound10Played = 1;
  }
}

void TTrunEggGame::AnnouncePrize() {
  widgets::NoticeBoxes().ShowText(ObtainedText(ItemName(PrizeItem)), 1000);
  media::PlaySoundEffect("sound\\wav0152.wav");
  Announced = 1;
  // Together with Announced this closes the prize, so a later Finish does not tell it again.
  PrizePending = 0;
}

void TTrunEggGame::Finish(uint8_t Result) {
  // Leaving in mid-animation would lose the notice, so a prize still pending is announced first.
  // Clearing MusicOn lets a later start play the music again.
  if (!Announced && PrizePending) AnnouncePrize();
  MusicOn = 0;
  FinishMachine(Result);
  if (KP_GameStartForm* start = GameStartForm()) start->Hide();
  if (TTrunEggForm* window = TrunEggForm()) window->Hide();
  HideExitButton();
}

}  // namespace minigames::arcade
