#pragma once
// The NPC interaction shop beside the NPC store: the interaction window
// (TInterForm) with ten answer buttons for the script step, a goods list, a
// quantity and a buy button; its buy-quantity dialog (TThingBuyQForm); and
// the dialog naming the player who receives a bought gift
// (TVH_SendLoverForm). Nothing in the game opens them; the rest of the
// program only hides them and asks whether the interaction window is shown.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "shops/stores/quantity_box.h"
#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace widgets {
class TVH_BiImgList;
class TQo_ScrollButton;
}  // namespace widgets

namespace shops {

// The most a purchase takes at once.
inline constexpr int32_t kMostPurchase = 1250;

// The 27/1 of these windows, in the store's record layout: the chosen goods
// row (1 on) with the quantity, split into records of at most 255; nothing
// without a row or a quantity.
void SendOwnPurchase(int32_t row, int32_t quantity);

class TInterForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 452, kHeight = 250, kAnswers = 10;

  TInterForm();
  ~TInterForm() override;

  // Answer code 20 + k to the step, then hidden.
  void AnswerClick(int32_t k);
  void CloseClick();
  // Hidden: the held NPCs of the talk are let go, the quantity back to "1".
  void Hide() override;
  void BuyClick();
  void PickRow();
  int32_t Quantity() const { return QuantityBox->Value(); }
  // The list's chosen row, 1 on; 0 none.
  int32_t ChosenRow() const;

  uint8_t BuyArmed = 0;
  uint16_t BuyQuantity = 0;
  // The place and the step's word the opening names; the gift and pick
  // rules read them.
  uint16_t Place = 0, StepWord = 0;
  std::array<widgets::TQo_Button*, kAnswers> Answers{};
  widgets::TQo_FixedButton *CloseButton = nullptr, *CloseSmallButton = nullptr, *BuyButton = nullptr;
  widgets::TVH_BiImgList* Goods = nullptr;
  widgets::TQo_ScrollButton* Scroll = nullptr;
  std::unique_ptr<TQuantityBox> QuantityBox;
};

class TThingBuyQForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 200, kHeight = 75;

  TThingBuyQForm();
  ~TThingBuyQForm() override;
  void BuyClick();
  // Hidden, the quantity back to "1".
  void Hide() override;

  uint16_t BuyQuantity = 0;
  widgets::TQo_FixedButton* BuyButton = nullptr;
  std::unique_ptr<TQuantityBox> QuantityBox;
};

class TVH_SendLoverForm : public widgets::TQo_Form {
 public:
  static constexpr int32_t kWidth = 240, kHeight = 130;

  TVH_SendLoverForm();
  ~TVH_SendLoverForm() override;
  void OkClick();
  void CloseClick() { Hide(); }
  void Paint() override;

  uint32_t RecipientId = 0;
  widgets::TQo_Editor* NameEditor = nullptr;
  widgets::TQo_FixedButton *OkButton = nullptr, *CancelButton = nullptr, *CloseSmallButton = nullptr;
};

// The program's windows; none before the windows are made.
TInterForm* InterForm();
TThingBuyQForm* ThingBuyQForm();
TVH_SendLoverForm* SendLoverForm();

}  // namespace shops
