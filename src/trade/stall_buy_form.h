#pragma once
// The window through which the player buys from another player's item stall
// (TWy_BuyItemStallForm). The server's goods (23/33) show it for their
// seller: a card offer first, then up to six goods rows with their texts.
// Pieces move from a row to the five selection slots by a click (one piece)
// or through the quantity dialog (Ctrl with a click); OK checks bag room and
// money and sends the purchase (23/33). The older TNB_BuyVenderMenu
// (trade_menu.h) is only made: nothing shows it.
#include <array>
#include <cstdint>
#include <string>

#include "net/messages/trade/stall_goods_messages.h"
#include "trade/select_image.h"
#include "widgets/buttons/button.h"
#include "widgets/lists/img_list_item.h"
#include "widgets/windows/form.h"

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net

namespace trade {

class TWy_BuyItemStallForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 457, kHeight = 459;
  static constexpr std::size_t kRows = 6;
  static constexpr int32_t kSelections = 5;
  static constexpr int32_t kMaxPieces = 50;
  static constexpr uint8_t kCardSlot = trade::kCardSlot;
  static constexpr uint16_t kCardItem = trade::kCardItem;
  // Goods priced this high move one piece at a time.
  static constexpr int32_t kSinglePiecePrice = 9999999;

  TWy_BuyItemStallForm();
  ~TWy_BuyItemStallForm() override;

  // Show clears the window first.
  void Show() override;
  void Clear();
  // 23/33 (also known as RevGoods): the seller and his goods, a card offer
  // taking row 0; rows past the sixth are not kept, and an item the table
  // does not hold ends the reading at its row.
  void RevStallGoods(const net::BodyReader& body);
  void ListMouseDown();
  void RowPicked(int32_t row);
  // Also known as Buy: c pieces of row r into the selection; false when none
  // moved.
  bool MoveToSelection(int32_t row, int32_t count);
  void SelectionRightClick(int32_t index);
  // The purchase: nothing is sent when the bag has no room, the total
  // overflows or the money is short.
  void BuyClick();
  void FramePass(widgets::TQo_HInputDevice& device) override;
  int64_t SelectionTotal() const;
  // The quantity dialog's preset: the quantity row's remaining count.
  int32_t QuantityRowCount() const;

  uint32_t SellerId = 0;  // 0: cleared
  uint16_t CardDays = 0, CardPoints = 0;
  int32_t CardPrice = 0;
  std::array<net::StallGoods::Goods, kRows> Rows{};  // Count: what remains
  std::size_t RowCount = 0;
  widgets::TWy_ImgListItem* GoodsList = nullptr;
  std::array<TWy_SelectImage*, kSelections + 1> Selection{};
  std::string PurchaseBody;
  int32_t QuantityRow = 0;
  uint8_t PickArmed = 0;
  std::string ShopName;
  widgets::TQo_FixedButton* OkButton = nullptr;
  widgets::TQo_FixedButton* CloseButton = nullptr;
  widgets::TQo_FixedButton* CloseSmallButton = nullptr;

 private:
  void AddRow(const net::StallGoods::Goods& goods, const std::string& name, const std::string& description,
              int32_t picture, bool card);
};

// The program's one purchase window; none before the windows are made.
TWy_BuyItemStallForm* BuyItemStallForm();

void RegisterStallGoodsMessages(net::TFConnect& connect);

}  // namespace trade
