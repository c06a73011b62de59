#pragma once
// The item mall window (TZK_ShoppingForm): the catalogue of the mall manager
// in three currencies and six tabs, eight rows a page, each with a buy and a
// gift button; the balances; the status panel whose stats show what tried-on
// clothes change (mall_try_on.cpp); and the forge page, which no control of
// the window reaches but whose result message is handled (mall_forge.cpp).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/types.h"
#include "items/slots/equip_image.h"
#include "shops/mall/mall_manager.h"
#include "shops/shop_calls.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace actors {
class THuman;
}
namespace net {
class BodyReader;
class TFConnect;
}  // namespace net
namespace widgets {
class TWy_ElementIconPanel;
}

namespace shops {

// A slot of the forge page: it never starts a drag; a press goes to the
// page as a left or right click of its slot (tag).
class TForgeImage : public items::TNB_EquipImage {
 public:
  using TNB_EquipImage::TNB_EquipImage;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  std::function<void(bool right)> OnPress;
};

class TZK_ShoppingForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 781, kHeight = 568;
  static constexpr int32_t kSlots = 8;
  static constexpr const char* kSkinFolder = "Menu\\Skins\\white\\";

  TZK_ShoppingForm();
  ~TZK_ShoppingForm() override;

  void Show() override;
  void Hide() override;
  void Paint() override;
  // A dialog opened from the mall stays in front of it.
  void FramePass(widgets::TQo_HInputDevice& device) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void MouseMove(uint8_t shift, int32_t x, int32_t y) override;
  void Close() { Hide(); }

  // ---- modes, tabs and pages
  void TabClick(int32_t tab);
  void ModeClick(uint8_t mode);
  void SetTab(int32_t tab);
  void SetMode(uint8_t mode);
  void UpdateModeWidgets();
  int32_t Pages() const;
  void NextPage();
  void PrevPage();
  // The row slot s shows on this page, nullptr when none.
  const TMallEntry* SlotRow(int32_t slot) const;

  // ---- purchases
  void BuyClick(int32_t slot);
  void GiftClick(int32_t slot);
  void AddRowToCart(const TMallEntry& entry);
  // True (after the notice) while a dialog of the mall is open; for a buy
  // or a gift also while a points payment waits for the balance.
  bool RefuseWhileShopping();
  bool RefuseWhilePaying();
  // Also known as RevFlag: 75/7.
  void ReceiveGameCornerState(const net::BodyReader& body);
  // ---- the game corner (mode 1; no control of the window enters it)
  // Each frame: the spot under the pointer, none during a fight.
  void HitGameSpot();
  // Starts the hovered spot's game from the mall (75/4).
  void GameSpotClick();
  // The game corner's spot rectangles, window-relative; only 6 and 7 have room.
  std::array<TRect, kSlots + 1> GameSpots{};
  int32_t HoveredSpot = 0;
  // The left release after a press on the window's own surface (not on one
  // of its buttons).
  void SurfaceClick();
  void Release();

  // ---- try-on (mall_try_on.cpp)
  // Also known as ResetPreview.
  void ResetTryOn();
  bool ClickHoveredSlot();
  void TryOnRow(int32_t slot);
  void ApplyTryOnEffects(uint16_t itemId);
  void SetFigurePose(int32_t pose);
  void UpdateHoveredSlot(int32_t x, int32_t y);
  void DrawStatusPanel();
  void DrawTryOnTip(int32_t slot);

  // ---- forge (mall_forge.cpp)
  void SelectForgeItem(int32_t slot);
  void ForgeItemRightClick(int32_t slot);
  void ForgeCancelClick();
  void ForgeOkClick();
  void ForgeConfirmed();
  void ClearForgeItem();
  // Each frame of the forge page: its bag slots mirror the role window's.
  void CopyBagImages();
  // Also known as RevEnhance: 75/6.
  void ReceiveForgeResult(const net::BodyReader& body);

  uint8_t Mode = kMallPoints;
  int32_t Tab = 1;
  uint8_t HoveredSlot = 0, ClickedSlot = 0;
  uint8_t ShoppingProcess = 0;
  uint16_t PackageItem = 0;
  uint8_t GameCornerOpen = 0;
  uint8_t StartedFromMall = 0;
  uint8_t SurfacePressed = 0;
  TPoint Mouse{};  // the pointer's last screen point over the window
  std::array<TRect, kSlots + 1> SlotRects{};

  // The status panel's stats: MaxHp, MaxSp, ATK, DEF, MATK, MDEF, SPD.
  enum TStat : size_t { kMaxHp, kMaxSp, kAtk, kDef, kMatk, kMdef, kSpd, kStats };
  std::array<int32_t, kStats> Base{};
  std::array<int32_t, kStats> Delta{};
  std::array<uint16_t, 7> TriedLook{};    // look slots 1..6
  std::array<uint16_t, 13> TriedEquip{};  // equipment slots 1..12
  // The preview copies of the player (window figures): the one the tried
  // items dress, and the small one drawn as a figure below it.
  std::unique_ptr<actors::THuman> Preview, SmallFigure;
  int32_t Pose = 0;
  // What the panel shows of the player, copied at the reset.
  std::string FigureName;
  uint8_t FigureLevel = 0, SecondLevel = 0, RankIcon = 0, Element = 0;
  int32_t Merit = 0;
  int32_t Hp = 0, Sp = 0, Experience = 0;

  // The forge page's state.
  uint8_t ForgeSlot = 0;
  uint8_t ForgePending = 0;
  int32_t ForgeCost = 0;
  uint8_t Strengthen = 0;
  std::string StageText;
  static constexpr int32_t kForgeSlots = 50;
  std::array<TForgeImage*, kForgeSlots + 1> ForgeImages{};  // 0 unused
  TForgeImage* ForgeTarget = nullptr;
  widgets::TQo_FixedButton *ForgeOkButton = nullptr, *ForgeCancelButton = nullptr;

  widgets::TWy_ElementIconPanel* ElementIcon = nullptr;
  std::array<widgets::TQo_FixedButton*, kSlots + 1> BuyButtons{}, GiftButtons{};
  std::array<widgets::TQo_FixedButton*, TZK_ShoppingManager::kTabs + 1> TabButtons{};
  std::array<widgets::TQo_FixedButton*, 6> ModeButtons{};
  widgets::TQo_FixedButton *PrevButton = nullptr, *NextButton = nullptr;

 private:
  TZK_ShoppingManager& Manager() const;
  bool RefuseShopping();
  // The shopping process ends on every way out of its two dialogs; a hide of
  // every window puts them away without their own way out, so a process
  // whose dialogs no longer show has ended.
  void ForgetEndedShopping();
  void HideRowButtons();
  void Replace();
  void DrawPage();
  void DrawRow(const TMallEntry& entry, int32_t slot);
  void DrawRowEffect(const TMallEntry& entry, int32_t slot);
  void DrawBalances();
  void MakeForgePage();
  void DrawForgePage();
  void DrawGameCorner();
  int32_t Picture(const std::string& name) const;
  void DrawPictureAt(const std::string& name, int32_t x, int32_t y) const;
};

TZK_ShoppingForm* ShoppingForm();

// The mall window's messages: 75/6 and 75/7.
void RegisterMallFormMessages(net::TFConnect& connect);

}  // namespace shops
