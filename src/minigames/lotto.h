#pragma once
// The lotto (group 61): the tickets of the period, the pick, the drawn
// numbers and the prize table, in two records that live for the process.
#include <array>
#include <cstdint>
#include <memory>

#include "net/field_codec.h"

namespace media {
class TLight;
}

namespace minigames {

inline constexpr uint8_t kMaxTickets = 20;
using LottoNumbers = std::array<uint8_t, 5>;

// The tickets one record keeps, filled by 61/1 or 61/7.
struct TLottoTickets {
  std::array<LottoNumbers, kMaxTickets> Tickets{};  // in buying order
  // Counts one past the 20 stored and stays there, so a full list keeps
  // refusing a bet however many records follow.
  uint8_t TicketCount = 0;
  uint8_t TicketFlag = 0;  // 2: a ticket of the last period is not redeemed
  // [61, sub, flag, five numbers].
  void RevTicket(const net::BodyReader& body);
  // One more ticket counted; true when it has a place among the 20.
  bool CountTicket();
};

// TLottoState: the betting side.
struct TLottoState : TLottoTickets {
  LottoNumbers Pick{};
  uint8_t PickCount = 0;
  int32_t Pool = 0;
  uint8_t BettingStopped = 0;

  void ClearPick();
  // Five different numbers of 1..42, in drawing order.
  void QuickPick();
  // 61/1 sent with the pick, when there is one.
  void SendTicket();
  // 61/2, 61/3 received.
  void RevPool(const net::BodyReader& body);
  void RevBetResult(const net::BodyReader& body);
};

// TLottoDrawState: the draw side.
struct TLottoDrawState : TLottoTickets {
  static constexpr int kPrizeClasses = 5;
  std::array<uint32_t, kPrizeClasses> Winners{};
  std::array<uint32_t, kPrizeClasses> PrizeMoney{};
  uint32_t TotalPrizeMoney = 0;
  std::array<uint32_t, kPrizeClasses> PrizePerWinner{};
  std::array<uint8_t, 6> Drawn{};  // the sixth is the special number
  std::unique_ptr<media::TLight> Ball;
  std::array<uint8_t, 2> ShowFlags{};
  int32_t ShowCounter = 0;

  TLottoDrawState();
  ~TLottoDrawState();
  // 61/8 [61, 8, class, winners u32, prize money u32]; 61/9 [61, 9, six numbers].
  void RevPrize(const net::BodyReader& body);
  void RevDrawnNumbers(const net::BodyReader& body);
  // The ball thrown across the machine, made on first use.
  void StartBallShow();
};

}  // namespace minigames
