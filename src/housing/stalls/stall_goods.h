#pragma once
// Goods on display in a house: a good for sale standing on its stall,
// vending machine or exhibit stand (TStallInFurItem), and the object that
// draws what sits on the display platform and the training machine's swing
// (TExhibitFurItem).
#include <array>
#include <cstdint>
#include <string>

#include "base/types.h"
#include "items/ground/item_object.h"

namespace housing {

class TUtensilManage;

inline constexpr int32_t kStallGoods = 50, kVendingGoods = 20, kExhibitGoods = 4;
inline constexpr uint16_t kDisplayPlatform = 39001, kTrainingMachine = 39100;

// What a visitor's click on a good hands the buying window (and the owner's
// click on an exhibit good the stall case window), which read it when shown.
struct TGoodPurchase {
  std::string Title;
  uint16_t UtensilId = 0;
  uint32_t ItemId = 0;
  uint8_t SellerSlot = 0, Count = 0, Cell = 0;
  uint32_t Price = 0;
  int32_t GoodsIndex = 0;
  uint8_t Mode = 0;  // 0 a stall, 2 a stall case
};

class TStallInFurItem : public items::TQo_itemObject {
 public:
  // Only while shown: placed on its draw point and hit-tested pixel-exact;
  // it does not draw (the utensil draw does).
  void FramePass(widgets::TQo_HInputDevice& device) override;
  void Paint() override {}
  void Click() override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void RightMouseUp(uint8_t shift, int32_t x, int32_t y) override;
  void MouseMove(uint8_t shift, int32_t x, int32_t y) override;

  void Draw();
  void DrawLabel();
  // The stop-selling question's OK: 62/22 with the goods index (stalls only).
  void StopSelling();
  // The name with "+" and the refinement for kinds 1..5.
  std::string Title() const;
  // The label's two lines (Big5).
  std::array<std::string, 2> LabelLines() const;
  // The stand's level: 1 a stall, 3 an exhibit stand, 0 otherwise.
  uint8_t StandLevel() const;
  void Empty();
  // A byte of the item data, numbered from 1 as the item block's fields are.
  uint8_t DataByte(size_t n) const { return n >= 1 && n <= ItemData.size() ? ItemData[n - 1] : 0; }

  uint32_t ItemId = 0;
  uint16_t UtensilId = 0;
  uint8_t Cell = 0;
  int32_t GoodsIndex = 0;
  uint8_t Count = 0;
  uint32_t Price = 0;
  uint8_t SellerSlot = 0;
  uint8_t Shown = 1;
  int32_t DrawX = 0, DrawY = 0;
  int32_t MapX = 0, MapY = 0;
  std::array<uint8_t, 50> ItemData{};  // the 48-byte item block and its word
  TUtensilManage* Manager = nullptr;
};

class TExhibitFurItem : public items::TQo_itemObject {
 public:
  void FramePass(widgets::TQo_HInputDevice& device) override;
  void Paint() override {}
  // The platform's item or the training machine of that utensil.
  void Draw(uint16_t utensilId);
  void DrawProgress(int32_t x, int32_t y, int32_t percent);
  // One step of the swing when 5 ms have passed, the direction turning
  // above 18 and at 0.
  void StepSwing(uint32_t now);
  // Where a platform item stands off the centred place; (0, 0) unlisted.
  static TPoint PlatformOffset(uint32_t itemId);

  uint32_t ItemId = 0;
  // The car-case slot 1..4 whose item stands on the platform; 0 none.
  uint16_t ShownSlot = 0;
  int32_t DrawX = 0, DrawY = 0;
  uint8_t Mode = 0;  // 1 the display platform, 2 the training machine
  int32_t Swing = 0;
  uint8_t SwingDown = 0;
  double LastSwing = 0;
  TUtensilManage* Manager = nullptr;

 private:
  int32_t Picture(size_t which);
  std::array<int32_t, 6> pictures_{-2, -2, -2, -2, -2, -2};
};

}  // namespace housing
