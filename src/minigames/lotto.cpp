/*
 * Keeps the lotto's records: message bodies become tickets, bet answers, prize rows and drawn
 * numbers, and the player's pick goes out as a bet. The pick stays in place after SendTicket,
 * because RevBetResult reads only a result code from the answer and files the pick itself as a
 * ticket on success. The betting and the draw record share the ticket code but each fills its own
 * list.
 */
#include "minigames/lotto.h"

#include <algorithm>
#include <array>

#include "base/fault.h"
#include "media/effects/light.h"
#include "minigames/table_common.h"
#include "net/message_groups.h"
#include "net/messages/minigames/table_game_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "platform/system/random.h"
#include "widgets/widget_state.h"

namespace minigames {

namespace {

constexpr uint8_t kHighestNumber = 42;
constexpr int32_t kLottoNoticeMs = 1200;

}  // namespace

bool TLottoTickets::CountTicket() {
  // The 20th ticket moves the count from 19 to 20 and takes index 19; the 21st moves it to 21 and
  // is refused, and later calls change nothing.
  if (TicketCount <= kMaxTickets) ++TicketCount;
  return TicketCount <= kMaxTickets;
}

void TLottoTickets::RevTicket(const net::BodyReader& body) {
  // A refused ticket leaves TicketFlag as it was, too.
  if (!CountTicket()) return;
  TicketFlag = body.U8(2);
  LottoNumbers& ticket = Tickets[TicketCount - 1];
  // A number the body does not hold is skipped; the others are still read.
  for (std::size_t i = 0; i < ticket.size(); ++i)
    if (3 + i < body.Size()) ticket[i] = body.U8(3 + i);
}

void TLottoState::ClearPick() {
  Pick = {};
  PickCount = 0;
}

void TLottoState::QuickPick() {
  ClearPick();
  std::size_t filled = 0;
  while (filled < Pick.size()) {
    const auto number = static_cast<uint8_t>(platform::Random(kHighestNumber) + 1);
    // Only the places already filled are searched. With 7 and 19 chosen, another 19 is dropped and
    // a new number drawn.
    if (std::find(Pick.begin(), Pick.begin() + filled, number) == Pick.begin() + filled) Pick[filled++] = number;
  }
  PickCount = static_cast<uint8_t>(filled);
}

void TLottoState::SendTicket() {
  if (PickCount != 0) net::SendLottoBet({Pick});
}

void TLottoState::RevPool(const net::BodyReader& body) { Pool = static_cast<int32_t>(body.U32(2)); }

void TLottoState::RevBetResult(const net::BodyReader& body) {
  switch (body.U8(2)) {
    case 1:
      TableNotice("已經停止下注了，請下期再來吧!", kLottoNoticeMs);
      BettingStopped = 1;
      return;
    case 2:
      return TableNotice("下注失敗了!", kLottoNoticeMs);
    case 3:
      PickCount = 0;
      // The copy has to come before ClearPick zeroes the pick. With a full list only the copy is
      // left out: the pick is still cleared and the success notice shown.
      if (CountTicket()) Tickets[TicketCount - 1] = Pick;
      ClearPick();
      return TableNotice("下注成功 祝你重大獎!", kLottoNoticeMs);
    default:
      return;
  }
}

TLottoDrawState::TLottoDrawState() = default;
TLottoDrawState::~TLottoDrawState() = default;

void TLottoDrawState::RevPrize(const net::BodyReader& body) {
  const uint8_t prizeClass = body.U8(2);
  if (prizeClass < 1 || prizeClass > kPrizeClasses) return;
  const std::size_t i = prizeClass - 1u;
  // A field the body cuts short ends the reading: what follows keeps its value.
  if (body.Size() < 7) throw RangeFault("lotto prize cut before its winners");
  Winners[i] = body.U32(3);
  if (body.Size() < 11) throw RangeFault("lotto prize cut before its money");
  PrizeMoney[i] = body.U32(7);
  TotalPrizeMoney += PrizeMoney[i];
  // Whole-number division drops the remainder: 1000 among 3 winners gives 333 each. A class
  // without winners gets 0, which avoids dividing by zero.
  PrizePerWinner[i] = Winners[i] > 0 ? PrizeMoney[i] / Winners[i] : 0;
}

void TLottoDrawState::RevDrawnNumbers(const net::BodyReader& body) {
  // All six are read before any is kept: a cut body leaves the last draw whole.
  decltype(Drawn) numbers{};
  for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] = body.U8(2 + i);
  // A number outside 1..42 is passed over, so its place keeps the earlier value.
  for (std::size_t i = 0; i < numbers.size(); ++i)
    if (numbers[i] >= 1 && numbers[i] <= kHighestNumber) Drawn[i] = numbers[i];
  StartBallShow();
}

void TLottoDrawState::StartBallShow() {
  try {
    // The light is kept once made; without a picture database the next draw tries again.
    if (!Ball)
      if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) Ball = std::make_unique<media::TLight>(*db);
    if (Ball)
      Ball->Start("Lottosball", {.Interval = 2000,
                                 .FirstFrame = 1,
                                 .LastFrame = 1,
                                 .FrameRows = 1,
                                 .Mode = 4,
                                 .X = 200,
                                 .Y = 190,
                                 .Level = 255,
                                 .Loop = 1,
                                 .YOffset = 0,
                                 .TargetX = 415,
                                 .TargetY = 275,
                                 .Speed = 0.2});
  } catch (const std::exception& e) {
    // A failed ball ends here, so the flags and the counter below are still set and the caller
    // carries on with its numbers stored.
    platform::LogWarning(std::string("lotto ball show: ") + e.what());
  }
  ShowFlags = {1, 1};
  ShowCounter = 100;
}

}  // namespace minigames
