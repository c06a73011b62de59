/*
 * Runs one paid dig at a time on a board of covered holes. A press without a paid try leads
 * through AskPayment to PayPoints, which sets Playing; the next press on a covered hole stores Row
 * and Column and sends the request. The server's answer passes through OpenChosen, which trades
 * Playing for Digging, and Step then counts the prize out of the hole, clears the choice and asks
 * for another round. Draw only reads the state that the pointer, the answers and Step leave
 * behind.
 */
#include "minigames/arcade/dig_machine.h"

#include <string>

#include "base/big5_text.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "minigames/arcade/arcade_common.h"
#include "minigames/framework/game_drawing.h"
#include "minigames/framework/game_explain.h"
#include "minigames/framework/game_start_form.h"
#include "net/message_groups.h"
#include "net/messages/minigames/arcade_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "widgets/pointer/pointer.h"

namespace minigames::arcade {

namespace {

TDigHoleForm* digMachineCurrent = nullptr;

// A span of 76 in a step of 83 leaves 7 pixels between two holes where a press hits nothing.
constexpr int32_t kHoleLeft = 115, kHoleTop = 26, kHoleSpan = 76, kFingerW = 64, kFingerRows = 83;
// The step must divide kSlideOut evenly: 800 / 20 makes 40 steps each way, and Slide knows the end
// of the way back only by BoardX being exactly 0.
constexpr int32_t kSlideStep = 20, kSlideOut = 800;
constexpr uint8_t kFingerCursor = 99;

bool DigMachineStartShown() {
  const KP_GameStartForm* start = GameStartForm();
  return start && start->Visible;
}

void SetCursor(int32_t kind) {
  if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) mouse->SetCursor(kind);
}

}  // namespace

TDigHole::TDigHole() {
  BoardPic = GameGrid("DigHole");
  HolePic = GamePicture("DigHole_Hole");
  FingerPic = GamePicture("DigHole_Finger");
  // Points stays -1 until SetGamePoints brings a balance; that is below kDigPoints, so PayPoints
  // refuses until then.
  net::FConnect().SendMsg(net::MsgPoints, 1, 0);
}

TDigHole::~TDigHole() {
  if (KP_GameExplain* explain = GameExplain()) explain->SetVisible(0);
  if (TDigHoleForm* window = DigHoleForm()) window->SetVisible(0);
}

void TDigHole::StartPlay() {
  if (TDigHoleForm* window = DigHoleForm()) window->Show();
}

bool TDigHole::AllOpen() const {
  for (int32_t c = 1; c <= kDigCells; ++c)
    if (!Cells[static_cast<size_t>(c)]) return false;
  return true;
}

// With the board at rest, hole (2, 3) has left 115 + 83 * 2 = 281 and top 26 + 83 = 109, so x
// 282..356 and y 110..184 hit it.
std::array<uint8_t, 2> TDigHole::HoleAt(int32_t x, int32_t y) const {
  for (int32_t r = 1; r <= kDigRows; ++r)
    for (int32_t c = 1; c <= kDigColumns; ++c) {
      const int32_t left = BoardX + kHoleLeft + kHoleStep * (c - 1), top = kHoleTop + kHoleStep * (r - 1);
      if (x > left && x < left + kHoleSpan && y > top && y < top + kHoleSpan)
        return {static_cast<uint8_t>(r), static_cast<uint8_t>(c)};
    }
  return {0, 0};
}

// The limits run from the first pixel inside the first hole to the last inside the last one: 115 +
// 83 * 6 + 76 = 689 makes 688 the last x. The gaps between holes count as board here.
bool TDigHole::OnBoard(int32_t x, int32_t y) const {
  return x >= BoardX + 116 && x <= BoardX + 688 && y >= 27 && y <= 516;
}

// ---- paying

void TDigHole::AskPayment() {
  if (!HasFreeBagSlot()) return Notice(kBagFull, kRefusalMs);
  const std::string text = PointsLeft(Points) + "\r" + base::Big5Text("翻翻樂1次需要點數") + Decimal(kDigPoints) +
                           base::Big5Text("點！\r請問是否繼續？");
  AskOn(Dialogue::Ask, text, 0, Answer(kDigId, &TDigHole::PayPoints), Answer(kDigId, &TDigHole::RestoreFinger));
}

// Bag and balance are tested at the answer because the question may have stood open for a while,
// and AskPlayAgain leads here without testing the bag. This only opens the try; the request goes
// out from MouseDown.
void TDigHole::PayPoints() {
  if (Points < kDigPoints) return Notice(kTooFewPoints, kRefusalMs);
  if (!HasFreeBagSlot()) return Notice(kBagFull, kRefusalMs);
  PayMode = kPayPoints;
  Playing = 1;
  PlayMachineMusic();
}

void TDigHole::RestoreFinger() {
  if (!DigMachineStartShown() && Playing) FingerUp = 1;
}

void TDigHole::AskPlayAgain() {
  const std::string text = PointsLeft(Points) + "\r" + base::Big5Text("要再玩一次嗎？") + base::Big5Text("需要點數") +
                           Decimal(kDigPoints) + base::Big5Text("點");
  AskOn(Dialogue::Ask, text, 0, Answer(kDigId, &TDigHole::PayPoints), Answer(kDigId, &TDigHole::RestoreFinger), false);
}

// ---- the pointer

void TDigHole::MouseDown(uint8_t button, uint8_t /*shift*/, int32_t x, int32_t y) {
  if (button == 0 && !DigMachineStartShown() && !Digging) {
    if (!Playing) {
      AskPayment();
    } else {
      const std::array<uint8_t, 2> hole = HoleAt(x, y);
      // Cells count from 1, row by row: hole (2, 3) is 1 * 7 + 3 = 10. A miss gives -7, so hole[0]
      // must be tested before Cells is indexed.
      const int32_t cell = (hole[0] - 1) * kDigColumns + hole[1];
      if (hole[0] != 0 && !Cells[static_cast<size_t>(cell)] && !AskBoxShown()) {
        FingerUp = 0;
        FingerDown = 1;
        Row = hole[0];
        Column = hole[1];
      }
    }
  }
  // Every press ends with the request while a hole is chosen and no answer
  // has come: a press before the answer asks again (the server charges each),
  // and a press on another covered hole chooses that one.
  if (Playing && !Digging && Row != 0 && Column != 0) net::SendArcadePlay(kDigId, PayMode, 0);
}

void TDigHole::MouseUp(uint8_t button, uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {
  if (button != 0 || DigMachineStartShown() || Digging || !Playing || AskBoxShown()) return;
  FingerUp = 1;
  FingerDown = 0;
}

void TDigHole::MouseMove(uint8_t /*shift*/, int32_t x, int32_t y) {
  // Stored before any test, so that a finger brought back by RestoreFinger appears where the
  // pointer is.
  MouseX = x;
  MouseY = y;
  if (DigMachineStartShown() || !Playing || !OnBoard(x, y)) {
    SetCursor(0);
    FingerUp = 0;
    return;
  }
  if (AskBoxShown()) return;
  SetCursor(kFingerCursor);
  FingerUp = 1;
  FingerDown = 0;
}

// ---- answers

bool TDigHole::OpenChosen() {
  if (Row == 0 || Column == 0) {
    platform::LogWarning("dig answer dropped: no hole is chosen");
    return false;
  }
  // Row and Column stay set because Draw places the rising prize by them; Step clears them at the
  // end.
  DigOk = 1;
  Digging = 1;
  Playing = 0;
  Cells[static_cast<size_t>((Row - 1) * kDigColumns + Column)] = 1;
  return true;
}

void TDigHole::RevDigResult(uint8_t Kind) {
  if (Kind == 1) {
    OpenChosen();
    return;
  }
  if (Kind != 2) return;
  // The chosen hole stays chosen: a press after paying again asks for it.
  Playing = DigOk = FingerUp = FingerDown = 0;
  MidNotice(base::Big5Text(kTooFewPoints), kRefusalMs);
}

void TDigHole::RevFind(const net::BodyReader& Body) {
  const net::DigFind find = net::DigFind::Decode(Body);
  const std::optional<uint16_t> item = PrizeItemId(find.ItemId, "dig machine");
  // The item is tested first, so an unusable id leaves the hole covered and the try open.
  if (!item || !OpenChosen()) return;
  FoundItem = *item;
  FoundName = ItemName(*item);
  FoundCount = Decimal(find.Count);
  FoundIcon = ItemIcon(*item);
}

// ---- frames

void TDigHole::Step() {
  TDigHoleForm* window = DigHoleForm();
  if (window && !window->Visible && !DigMachineStartShown()) window->Show();
  // DigCounter goes from 0 to 30 by 5 in 6 calls, then to 90 by 2 in 30 calls while the prize
  // rises, and the next call ends the dig. The sound plays once because 30 is met exactly and
  // followed by 32.
  if (Digging) {
    if (DigCounter < 30) {
      DigCounter += 5;
    } else if (DigCounter < 90) {
      if (DigCounter == 30) media::PlaySoundEffect("sound\\Wav1611.wav");
      FingerDown = 0;
      Rising = 1;
      DigCounter += 2;
    } else {
      DigCounter = 0;
      Digging = Rising = 0;
      Column = Row = 0;
      MidNotice(base::Big5Text("得到 ") + FoundCount + base::Big5Text(" 個 ") + FoundName, 1500);
      media::PlaySoundEffect("sound\\wav0152.wav");
      AskPlayAgain();
    }
  }
  if (AllOpen() && Playing) Slide();
}

// The board leaves from 0 to 800, jumps to -800 and returns with Sliding set. Cells are cleared
// only on arrival: Step calls this only while all are open, so clearing them earlier would strand
// the board halfway.
void TDigHole::Slide() {
  if (!Sliding && BoardX >= -19 && BoardX <= kSlideOut - 1) {
    BoardX = static_cast<int16_t>(BoardX + kSlideStep);
    if (BoardX >= kSlideOut) {
      Sliding = 1;
      BoardX = -kSlideOut;
    }
  } else if (Sliding && BoardX >= -kSlideOut - 19 && BoardX <= -1) {
    BoardX = static_cast<int16_t>(BoardX + kSlideStep);
    if (BoardX == 0) {
      Cells.fill(0);
      Sliding = 0;
    }
  }
}

void TDigHole::Draw() {
  DrawGameGrid(BoardPic, BoardX + 25, -3);
  if (DigMachineStartShown()) return;
  // On the way back Cells are still set; leaving the holes out makes the board come in covered.
  if (!Sliding)
    for (int32_t r = 1; r <= kDigRows; ++r)
      for (int32_t c = 1; c <= kDigColumns; ++c)
        if (Cells[static_cast<size_t>((r - 1) * kDigColumns + c)])
          DrawPicture(HolePic, BoardX + kHoleLeft + kHoleStep * (c - 1), kHoleTop + kHoleStep * (r - 1));
  if (Rising && Row != 0 && Column != 0)
    DrawPicture(FoundIcon, 135 + kHoleStep * (Column - 1), 86 + kHoleStep * (Row - 1) - DigCounter);
  if (FingerUp) DrawPictureRect(FingerPic, MouseX - 20, MouseY - 10, {0, 0, kFingerW, kFingerRows});
  if (FingerDown) DrawPictureRect(FingerPic, MouseX - 20, MouseY - 10, {0, kFingerRows, kFingerW, 2 * kFingerRows + 1});
}

// ---- leaving

void TDigHole::ExitClick() {
  FingerUp = 0;
  AskOn(Dialogue::Ask, base::Big5Text("確定要離開遊戲嗎？\r《現在離開不扣點》"), 0, Answer(kDigId, &TDigHole::Finish),
        Answer(kDigId, &TDigHole::RestoreFinger));
}

void TDigHole::Finish() {
  FinishMachine(0);
  if (KP_GameStartForm* start = GameStartForm()) start->Hide();
  if (TDigHoleForm* window = DigHoleForm()) window->Hide();
}

TDigHoleForm::TDigHoleForm() {
  ExitButton = SetUpMachineWindow(*this, "TDigHoleForm", 583, 600, {500, 560}, Answer(kDigId, &TDigHole::ExitClick));
  digMachineCurrent = this;
}

TDigHoleForm::~TDigHoleForm() {
  // Only its own entry is cleared, so a window registered later stays reachable.
  if (digMachineCurrent == this) digMachineCurrent = nullptr;
}

TDigHoleForm* DigHoleForm() { return digMachineCurrent; }

}  // namespace minigames::arcade
