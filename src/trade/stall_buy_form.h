#pragma once
// The window through which the player buys from another player's item stall
// (TWy_BuyItemStallForm). Only what the stall's close needs is built: the
// server's goods (23/33) show it for their seller, both close buttons and the
// keeper's closing hide it. The goods list, the selection and the purchase
// belong to the trade windows, which are not built yet.
#include <array>
#include <cstdint>

#include "net/messages/stall_goods_messages.h"
#include "widgets/button.h"
#include "widgets/form.h"

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net

namespace trade {

class TWy_BuyItemStallForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 457, kHeight = 459;
  static constexpr std::size_t kRows = 6;
  static constexpr uint8_t kCardSlot = 99;
  static constexpr uint16_t kCardItem = 65535;

  TWy_BuyItemStallForm();
  ~TWy_BuyItemStallForm() override;

  // Show clears the window first.
  void Show() override;
  void Clear();
  // 23/33: the seller and his goods, a card offer taking row 0; rows past
  // the sixth are not kept.
  void RevStallGoods(const net::BodyReader& body);

  uint32_t SellerId = 0;  // 0: cleared
  uint16_t CardDays = 0, CardPoints = 0;
  int32_t CardPrice = 0;
  std::array<net::StallGoods::Goods, kRows> Rows{};
  std::size_t RowCount = 0;
  widgets::TQo_FixedButton* CloseButton = nullptr;
  widgets::TQo_FixedButton* CloseSmallButton = nullptr;
};

// The program's one purchase window; none before the windows are made.
TWy_BuyItemStallForm* BuyItemStallForm();

void RegisterStallGoodsMessages(net::TFConnect& connect);

}  // namespace trade
