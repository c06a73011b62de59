#pragma once
// TTradeManage: the item and money trade's request checks and the server's
// group-25 answers about it (25/1 opens the window, 25/2 ends it with a
// notice, 25/3 shows the other side's offer); the partner trade's
// (TTradeFNpcManage: 25/10, 25/11) and the utensil trade's request
// (TTradeUtensilManage; its window takes 25/40..42 itself).
#include <cstdint>

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net

namespace trade {

// The cursor kinds that arm a request: items and money, partners, utensils.
inline constexpr uint8_t kItemTradeCursor = 9, kPartnerTradeCursor = 10, kUtensilTradeCursor = 19;

class TTradeManage {
 public:
  // The click on another player: only with the item-trade cursor.
  void RequestItemTrade(uint32_t targetId);
  // 25/1: RevTradeOpen (also known as RevTradeAsk); 25/2: RevTradeResult
  // (RevTradeState); 25/3: RevPartnerOffer (RevTradeOffer).
  void RevTradeOpen(const net::BodyReader& body);
  void RevTradeResult(const net::BodyReader& body);
  void RevPartnerOffer(const net::BodyReader& body);

  int32_t PartnerId = 0;
};

class TTradeFNpcManage {
 public:
  // The click on another player: only with the partner-trade cursor.
  void RequestPartnerTrade(uint32_t targetId);
  // 25/10: the window opens unless a mini-game runs or the switch is off,
  // which cancel; 25/11: the verdict's notice, and the window hides.
  void RevTradeOpen(const net::BodyReader& body);
  void RevTradeResult(const net::BodyReader& body);

  int32_t PartnerId = 0;
};

class TTradeUtensilManage {
 public:
  // The click on another player: only with the utensil-trade cursor.
  void RequestUtensilTrade(uint32_t targetId);

  int32_t PartnerId = 0;
};

// The mini-game running or the trade switch off: no trade windows.
bool TradeBlocked();

void RegisterTradeMessages(net::TFConnect& connect, TTradeManage& manage);
// 25/10..12 and 25/40..42.
void RegisterPartnerTradeMessages(net::TFConnect& connect, TTradeFNpcManage& manage);

}  // namespace trade
