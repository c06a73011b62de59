#pragma once
// TWy_TradeUtensilForm: the window in which two players exchange utensils and
// vehicles with gold. Its right half is the bag, where a click marks a
// utensil for the trade; its left half shows the other player's offer in a
// 5 x 10 grid of cells. "Btn_Ok_s" lays the offer down (25/41), "Btn_Trade_2"
// agrees (25/42 decision 1), a close button cancels (25/42 decision 2) and
// leaves the window to the server's verdict, which hides it.
#include <array>
#include <cstdint>
#include <string>

#include "items/bag/item_grid.h"
#include "items/windows/item_grid_form.h"
#include "net/messages/trade/trade_messages.h"
#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"

namespace net {
class BodyReader;
}

namespace trade {

class TWy_TradeUtensilForm : public items::TWy_ItemGridForm {
 public:
  static constexpr int32_t kWidth = 386, kHeight = 469;
  static constexpr int32_t kCells = 50, kColumns = 5;

  TWy_TradeUtensilForm();
  ~TWy_TradeUtensilForm() override;

  // 25/40, 25/41 and 25/42 from the sub byte on.
  void RevUtensilTrade(const net::BodyReader& body);
  // Decision 2 to the server; the window waits for its verdict.
  void Cancel();
  void Show() override;
  // Releases the bag marks and hides; it sends nothing, whether the server's
  // verdict, Esc or a group hide hides the window.
  void Hide() override;
  void Reset();
  void ReleaseMarks();
  void BagSlotClick(int32_t slot);
  void OkClick();
  void TradeClick();
  void ShowPeerOffer(const net::UtensilOffer& offer);
  void FramePass(widgets::TQo_HInputDevice& device) override;
  void DrawPartnerFrames();

  widgets::TQo_FixedButton* OkButton = nullptr;
  widgets::TQo_FixedButton* TradeButton = nullptr;
  widgets::TQo_FixedButton* CloseButton = nullptr;
  widgets::TQo_FixedButton* CloseSmallButton = nullptr;
  std::array<items::TNB_EquipImage*, kCells + 1> PeerImages{};  // 0 spare, 1..50 cells
  items::TWY_ItemGrid PeerGrid;
  widgets::TQo_Editor* OwnGold = nullptr;
  widgets::TQo_Editor* PeerGold = nullptr;
  widgets::TQo_Editor* PeerName = nullptr;
  widgets::TQo_Editor* OwnName = nullptr;
  uint8_t MarkedCount = 0;
  std::string MessageText;  // the 25/41 body sent; not empty once sent
  int32_t PeerSlot = 0;
  uint8_t Decision = 0;
  widgets::TQo_Component* TradeGrey = nullptr;
  widgets::TQo_Component* OkGrey = nullptr;

 private:
  void RevOpen(uint32_t otherId);
  void RevResult(uint8_t code);
  // The stall and vehicle refusals OK and Trade share; true when one applied.
  // Without another player the buttons are refused silently.
  bool RefusedByStalls();
};

// The program's one utensil trade window; none before the windows are made.
TWy_TradeUtensilForm* TradeUtensilForm();

}  // namespace trade
