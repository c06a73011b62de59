/*
 * Shows the two lotto windows over records that the mini-games owner keeps, and turns their
 * buttons into calls on those records or into messages to the server. The windows hold no lotto
 * state of their own: painting reads the record afresh, so a change shows at the next paint. A
 * window registers itself in a file-level pointer while it exists. Opening shows the window before
 * the main screen is taken, and leaving hides it before the screen is given back, because both
 * steps count the visible tables.
 */
#include "minigames/table/lotto_windows.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "media/effects/light.h"
#include "minigames/lotto.h"
#include "minigames/table/readme_windows.h"
#include "minigames/table/table_window.h"
#include "minigames/table_common.h"

namespace minigames {

namespace {

TLottoMain* lottoTable = nullptr;
TLottoMachineMain* lottoMachine = nullptr;

constexpr int32_t kLottoWindowsNoticeMs = 1200;
constexpr int32_t kTicketPrice = 100;
// The ticket list: two columns of ten from (250, 180), 22 pixels a row, clear of the main screen's panels.
constexpr int32_t kListX = 250, kListY = 180, kColumnW = 170, kRowH = 22;

// Null while there is no mini-games owner, so the callers test the result before use.
TLottoState* Lotto() {
  TMiniGameServices* games = TableServices();
  return games ? &games->Lotto : nullptr;
}

TLottoDrawState* LottoDraw() {
  TMiniGameServices* games = TableServices();
  return games ? &games->LottoDraw : nullptr;
}

// 7 becomes "07"; even 255 fits the four bytes with its terminator.
std::string TwoDigits(uint8_t number) {
  char text[4];
  std::snprintf(text, sizeof text, "%02u", static_cast<unsigned>(number));
  return text;
}

widgets::TQo_FixedButton* LottoButton(widgets::TQo_GrBasic* parent, const char* picture, int32_t x, int32_t y) {
  widgets::TQo_FixedButton* button = widgets::PictureButton(parent, picture, x, y, 90, 30);
  button->Color = kWhite;
  return button;
}

// The stored tickets of a record, each number drawn yellow when `marked` holds it.
void DrawTickets(const TLottoTickets& tickets, const std::array<uint8_t, 6>* marked) {
  // The count is capped before it serves as an index into the tickets.
  const int32_t stored = std::min<int32_t>(tickets.TicketCount, kMaxTickets);
  for (int32_t t = 0; t < stored; ++t) {
    // The list fills downwards first: ticket 13 is column 1, row 3, so it lands at x 250 + 170 =
    // 420 and y 180 + 66 = 246.
    const int32_t x = kListX + (t / 10) * kColumnW, y = kListY + (t % 10) * kRowH;
    const LottoNumbers& ticket = tickets.Tickets[static_cast<size_t>(t)];
    for (size_t n = 0; n < ticket.size(); ++n) {
      // A hit is matched by value, whatever its position in the draw. With no marked numbers all
      // stay white.
      const bool hit = marked && std::find(marked->begin(), marked->end(), ticket[n]) != marked->end();
      TableText(x + static_cast<int32_t>(n) * 28, y, TwoDigits(ticket[n]), hit ? kYellow : kWhite);
    }
  }
}

}  // namespace

TLottoMain::TLottoMain() {
  Name = "TLottoMain";
  Visible = 0;
  // Left by its own buttons only, which tell the server and give the main
  // screen back.
  EscClosable = 0;
  BetButton = LottoButton(this, "Btn_Makebet", 430, 480);
  BetButton->OnClick = [this] { BetClicked(); };
  PickButton = LottoButton(this, "Btn_Sel", 430, 450);
  PickButton->OnClick = [this] { PickClicked(); };
  ClearButton = LottoButton(this, "Btn_ClearN", 430, 400);
  ClearButton->OnClick = [this] { ClearClicked(); };
  HelpButton = LottoButton(this, "Btn_LHelp", 580, 480);
  HelpButton->OnClick = [this] { HelpClicked(); };
  ExitButton = LottoButton(this, "Btn_Lexit", 680, 480);
  ExitButton->OnClick = [this] { ExitClicked(); };
  lottoTable = this;
}

TLottoMain::~TLottoMain() {
  // The test leaves the pointer alone if another window has registered since.
  if (lottoTable == this) lottoTable = nullptr;
}

void TLottoMain::Open() {
  // A repeated open changes nothing, so the main screen is not taken a second time for the same
  // window.
  if (Visible) return;
  Show();
  TableOpened();
}

void TLottoMain::Hide() {
  widgets::TQo_Form::Hide();
  TableNotice("謝謝光臨!", kLottoWindowsNoticeMs);
}

void TLottoMain::Paint() {
  widgets::TQo_Form::Paint();
  // Repeated at each paint, so the window returns to the bottom of the order even if something
  // raised it in between.
  KeepAtBottom(*this);
  const TLottoState* lotto = Lotto();
  if (!lotto) return;
  TableText(kListX, kListY - 30, std::to_string(lotto->Pool), kYellow);
  DrawTickets(*lotto, nullptr);
  // Bounded by the pick count and by the array itself, whichever is smaller.
  for (int32_t n = 0; n < lotto->PickCount && n < static_cast<int32_t>(lotto->Pick.size()); ++n)
    TableText(430 + n * 28, 370, TwoDigits(lotto->Pick[static_cast<size_t>(n)]), kYellow);
}

void TLottoMain::PickClicked() {
  if (TLottoState* lotto = Lotto()) lotto->QuickPick();
}

void TLottoMain::ClearClicked() {
  if (TLottoState* lotto = Lotto()) lotto->ClearPick();
}

void TLottoMain::HelpClicked() {
  if (TGX_LottoHelp* help = LottoHelp()) help->Toggle();
}

// The help window is put away too, or it would stay up over the main screen. Hide must come before
// TableClosed, which does nothing while a table is still visible.
void TLottoMain::ExitClicked() {
  SendTableLeave();
  if (TGX_LottoHelp* help = LottoHelp()) help->Hide();
  Hide();
  TableClosed();
}

// The tests run in order and the first that fails gives its notice and ends the click; the ticket
// is sent when all four pass.
void TLottoMain::BetClicked() {
  TLottoState* lotto = Lotto();
  if (!lotto) return;
  if (CarriedGold() < kTicketPrice) return TableNotice("你身上金錢不足喔!", kLottoWindowsNoticeMs);
  if (lotto->TicketFlag == 2) return TableNotice("請先兌獎上ㄧ期的彩卷再下注吧", kLottoWindowsNoticeMs);
  if (lotto->TicketCount >= kMaxTickets) return TableNotice("最大上限囉已經不能再買了!", kLottoWindowsNoticeMs);
  // Four picks are refused, five are enough.
  if (lotto->PickCount <= 4) return TableNotice("號碼不夠請你繼續選號!", kLottoWindowsNoticeMs);
  lotto->SendTicket();
}

TLottoMachineMain::TLottoMachineMain() {
  Name = "TLottoMachineMain";
  Visible = 0;
  // Left by its own buttons only, which tell the server and give the main
  // screen back.
  EscClosable = 0;
  ExitButton = LottoButton(this, "Btn_Lexit", 680, 480);
  ExitButton->OnClick = [this] { ExitClicked(); };
  lottoMachine = this;
}

TLottoMachineMain::~TLottoMachineMain() {
  if (lottoMachine == this) lottoMachine = nullptr;
}

void TLottoMachineMain::Open() {
  if (Visible) return;
  Show();
  TableOpened();
}

void TLottoMachineMain::Hide() {
  widgets::TQo_Form::Hide();
  TableNotice("謝謝光臨!", kLottoWindowsNoticeMs);
}

void TLottoMachineMain::Paint() {
  widgets::TQo_Form::Paint();
  KeepAtBottom(*this);
  const TLottoDrawState* draw = LottoDraw();
  if (!draw) return;
  // A zero is a number not drawn yet. It is skipped but keeps its place: the third number stands
  // at 250 + 2 * 40 = 330 whether or not the second is there.
  for (size_t n = 0; n < draw->Drawn.size(); ++n)
    if (draw->Drawn[n] != 0)
      TableText(kListX + static_cast<int32_t>(n) * 40, kListY - 30, TwoDigits(draw->Drawn[n]),
                n + 1 == draw->Drawn.size() ? kRed : kYellow);
  DrawTickets(*draw, &draw->Drawn);
  for (int32_t c = 0; c < TLottoDrawState::kPrizeClasses; ++c)
    TableText(600, kListY + c * kRowH, std::to_string(draw->PrizePerWinner[static_cast<size_t>(c)]), kWhite);
  // Drawn last, so the ball passes over the numbers and tickets.
  if (draw->Ball) draw->Ball->TickAndDraw(true);
}

void TLottoMachineMain::ExitClicked() {
  SendTableLeave();
  Hide();
  TableClosed();
}

TLottoMain* LottoTable() { return lottoTable; }
TLottoMachineMain* LottoMachine() { return lottoMachine; }

}  // namespace minigames
