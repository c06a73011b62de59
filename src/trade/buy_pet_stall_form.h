#pragma once
// TVX_BuyPetSallForm: another player's partner stall, shown in one to three
// columns from his goods (23/113). A click on a column marks or unmarks its
// partner; OK buys the marked ones (23/63); pointing at a figure shows its
// information pop-up.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "items/slots/equip_image.h"
#include "net/messages/trade/stall_goods_messages.h"
#include "trade/stall_figure.h"
#include "widgets/buttons/button.h"
#include "widgets/drawing/element_icon.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace net {
class TFConnect;
}

namespace trade {

class TNB_PopFNpcInfoForm;

class TVX_BuyPetSallForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kColumns = 3, kMain = 6, kExtra = 12, kMaxPartners = 10;

  struct TColumn {
    TstallPet Figure;
    std::string Info;  // the 120-byte information block
    std::array<items::TNB_EquipImage*, kMain + 1> Main{};
    std::array<items::TNB_EquipImage*, kExtra + 1> Extra{};
    widgets::TWy_ElementIconPanel* Element = nullptr;
    widgets::TQo_Editor* Name = nullptr;
    widgets::TQo_Editor* Price = nullptr;
    std::unique_ptr<TNB_PopFNpcInfoForm> Popup;
  };

  TVX_BuyPetSallForm();
  ~TVX_BuyPetSallForm() override;

  // 23/113: at most three partners; a body with more logs the rest.
  void RevStallGoods(const net::PartnerStallGoods& goods);
  // The layout for n columns (1..3); other counts keep the current one.
  void SetLayout(int32_t n);
  void ColumnClick(int32_t column);
  void BuyClick();
  void CloseClick();
  // The window manager's and the seller's closing clear the goods too.
  void Hide() override;
  void ClearAll();
  void RefreshSlot(int32_t tag);
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void FramePass(widgets::TQo_HInputDevice& device) override;
  // The marked columns' prices, summed in 64 bits and held to 32.
  int32_t MarkedTotal() const;
  // The column whose click rectangle holds the point, relative to the
  // window; 0 none. MouseDown gets screen points.
  int32_t ColumnAt(int32_t x, int32_t y) const;

  uint32_t SellerId = 0;
  int32_t Count = 0;
  int32_t ChosenCount = 0;
  std::string RequestBody;
  std::array<TColumn, kColumns + 1> Columns;  // 1..3
  widgets::TQo_FixedButton *OkButton = nullptr, *CloseButton = nullptr, *CloseSmallButton = nullptr;

 private:
  void MakeColumn(TColumn& column, int32_t c);
};

// The program's one partner stall purchase window; none before the windows are made.
TVX_BuyPetSallForm* BuyPetStallForm();
void RegisterPartnerStallGoods(net::TFConnect& connect);

}  // namespace trade
