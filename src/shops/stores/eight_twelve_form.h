#pragma once
// The point store (TEightTwelveForm): 80/1 lists goods priced in account
// points and shows the window; picks fill up to ten cart slots (stackable
// single items share a slot up to 50, bundles and pieces take their own);
// Buy asks and sends the cart (80/1). The same window asks the level-ups for
// points of the player (80/2) and of the partner who is out (80/3). Hiding
// it, and each level-up answer, let the script step go on.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "items/slots/equip_image.h"
#include "widgets/buttons/button.h"
#include "widgets/lists/img_list_item.h"
#include "widgets/windows/form.h"

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net

namespace shops {

class TEightTwelveForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 409, kHeight = 525;
  static constexpr int32_t kCartSlots = 10;
  static constexpr int32_t kStackMost = 50;
  static constexpr uint16_t kSpeakerNpc = 14273;

  struct TRowGoods {
    uint16_t ItemId = 0;
    int32_t Price = 0;
    uint8_t Bundle = 0;
  };
  struct TCartSlot {
    uint16_t ItemId = 0;
    int32_t Quantity = 0;
    int32_t Price = 0;
    bool Bundle = false;
  };

  TEightTwelveForm();
  ~TEightTwelveForm() override;

  // Only a hidden window: shown, everything cleared, the points asked (34/1).
  void Show() override;
  void Hide() override;
  void Paint() override;
  void ClearAll();
  void ClearCart();
  void ListMouseDown() { ListPressed = 1; }
  void PickRow(int32_t row);
  void AddToCart(uint16_t item, int32_t count, bool bundle, int32_t price);
  int32_t FreeSlot() const;
  int32_t SlotForStack(uint16_t item, int32_t quantity) const;
  void RemoveSlot(int32_t slot);
  void BuyClick();
  void BuyYes();
  void AddRow(uint16_t item, int32_t price, uint8_t bundle);
  // Also known as AskLevelUp.
  void AskPointCost();
  void AskPartnerPointCost();
  void LevelUpYes(uint8_t sub);
  void LevelUpNo();
  // Also known as ShowLevelRefusal: 20/58 with 6, then the refusal byte.
  void RevEventAnswer(std::string_view body);
  void AddPlainChatLine(const std::string& big5);
  // Group 80 received, from the sub byte on.
  void RevGoods(const net::BodyReader& body);
  void RevPurchased(const net::BodyReader& body);

  widgets::TWy_ImgListItem* ItemList = nullptr;
  std::vector<TRowGoods> Rows;
  std::array<items::TNB_EquipImage*, kCartSlots + 1> SlotWidgets{};
  std::array<TCartSlot, kCartSlots + 1> Cart{};
  std::array<uint8_t, kCartSlots + 1> CartRow{};
  uint8_t CartCount = 0;
  uint8_t CurrentRow = 0;
  int64_t CartTotal = 0;
  int32_t Points = 0;
  uint8_t ListPressed = 0;
  struct {
    uint16_t ItemId = 0;
    int32_t Points = 0;
    uint8_t Count = 0;
  } Pending;
  uint8_t QuietPoints = 0;  // the points notice is suppressed once
  std::string CartText;
  widgets::TQo_FixedButton *BuyButton = nullptr, *CloseButton = nullptr, *CloseSmallButton = nullptr;

 private:
  void ShowSlot(int32_t slot);
};

TEightTwelveForm* EightTwelveForm();

// Group 80 subs 1..8 received.
void RegisterPointStoreMessages(net::TFConnect& connect);

}  // namespace shops
