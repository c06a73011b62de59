#pragma once
// The own city's small windows: the info bar over the city (TVillageInfoForm),
// the resource trade's buy and sale windows (TShopInfoForm, TShopSaleForm),
// the hot-key bar beside the selected building (TStructChg_HotKey), the
// troop information of the barracks (TSoldierInfoForm), the lure window
// (TSimulateForm) and the blueprint picture (TSceBookForm). Each is created
// hidden once and reached through its global.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "city/windows/building_hot_keys.h"
#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace city {

class TStructManage;
class TResourceExchange;

// The city's sound effects, by what happened.
void PlayCityRefuseSound();
void PlayCityPickSound();
void PlayCityDoneSound();
void PlayCityPlaceSound();
void PlayCityWorkSound();
// The record a building slot shows; 0 for a free slot or an empty record.
int32_t CityStructRecordIndex(int32_t slot);
// A picture whole at (x, y), or its source part scaled into the part
// rectangle centred in a box of kind 1 (80 x 80), 2 and 3 (60 x 60).
void DrawCityIcon(int32_t picture, int32_t x, int32_t y, const TRect& part, const TRect& source, int32_t boxKind);

class TVillageInfoForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 299, kHeight = 79;
  TVillageInfoForm();
  ~TVillageInfoForm() override;
  void Paint() override;
  // Shown only in a city scene outside a fight and a mini-game.
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  bool PassesWhileHidden() const override { return true; }
  void MapButtonClick();
  void BlueprintButtonClick();
  void Refresh() {}
  // The developer panel's two city requests: the siege fight on the own
  // city (server line 1 only) and 92/200.
  void RequestSiegeFight();
  void SendCityTest();
  // The texts of the figures column, as drawn.
  std::string ProsperityText() const;
  std::string MilitaryText() const;
  std::string TaxText() const;
  int64_t ShownTaxValue() const;
  widgets::TQo_FixedButton* MapButton = nullptr;
  widgets::TQo_FixedButton* BlueprintButton = nullptr;

 private:
  void PaintFigures(TPoint at);
};

// The trade windows; the city's one exchange holds their amounts.
class TShopForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 253, kHeight = 278;
  TShopForm(bool sale, const char* picture);
  void Open();
  void Paint() override;
  // The typed amounts into the exchange and back, around its recompute.
  void Recompute();
  void Confirm();
  void Switch();
  widgets::TQo_Editor* OreInput = nullptr;
  widgets::TQo_Editor* FoodInput = nullptr;
  std::array<widgets::TQo_Editor*, 7> Displays{};
  widgets::TQo_FixedButton* BuyTab = nullptr;
  widgets::TQo_FixedButton* SaleTab = nullptr;
  const bool Sale;

 private:
  void ReadInputs();
  void WriteInputs();
  void Arrow(bool ore, bool up);
};

class TShopInfoForm : public TShopForm {
 public:
  TShopInfoForm();
  ~TShopInfoForm() override;
};
class TShopSaleForm : public TShopForm {
 public:
  TShopSaleForm();
  ~TShopSaleForm() override;
};

// The column of buttons beside the selected building; the window stays at the
// screen's origin, so its buttons' places are screen places.
class TStructChg_HotKey : public widgets::TQo_FixedForm {
 public:
  enum TButton : uint8_t { kLevelUp, kRepair, kRepairAll, kTrade, kPutOut, kLure, kSearch, kCancel, kButtons };
  TStructChg_HotKey();
  ~TStructChg_HotKey() override;
  void Paint() override;
  void Show() override;
  // The buttons the record offers, from its map point and element size.
  void Layout(int32_t x, int32_t y, int32_t elementW, int32_t elementH, uint8_t record);
  void LvUpClick();
  void RepairClick();
  void SearchClick();
  void TradeClick();
  void CancelFireClick();
  void RadarClick();
  void RepairAllClick();
  // The slot (7 top .. 1) each shown button took, 0 when hidden.
  int32_t SlotOf(TButton button) const;
  std::array<widgets::TQo_FixedButton*, kButtons> Buttons{};
  std::array<int32_t, kButtons> Slots{};
  uint8_t BarRecord = 0;
  // The view origin the bar was laid out at; it hides when the view moves.
  std::optional<TPoint> ShownAt;
  // Whether the selected-building window's search button shows; the change
  // window opened on the selected building in a mode (5 repair, 6 level up,
  // 10 search). Both wait for the selected-building windows.
  bool SearchShown = false;
  std::function<void(uint16_t slot, uint8_t mode)> OpenChangeWindow;
};

class TSoldierInfoForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 140, kHeight = 205;
  TSoldierInfoForm();
  ~TSoldierInfoForm() override;
  void SetKind(uint16_t kind);
  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  // RoundHalfUp(figure x A + level x B).
  int64_t AttackShown() const;
  int64_t DefenceShown() const;
  uint16_t UnitKind = 137;
  uint16_t Attack = 0, Defence = 0;
  uint8_t Level = 0;
  widgets::TQo_panel* RepairPanel = nullptr;
};

class TSimulateForm : public widgets::TQo_FixedForm {
 public:
  TSimulateForm();
  ~TSimulateForm() override;
  void Show() override;
  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  void SallyClick();
  void CountUp();
  void CountDown();
  widgets::TQo_Editor* CountInput = nullptr;

 private:
  void Sync(const std::function<void(TLureCount&)>& step);
};

class TSceBookForm : public widgets::TQo_FixedForm {
 public:
  TSceBookForm();
  ~TSceBookForm() override;
};

TVillageInfoForm* VillageInfoForm();
TShopInfoForm* ShopInfoForm();
TShopSaleForm* ShopSaleForm();
TStructChg_HotKey* HotKeyBar();
TSoldierInfoForm* SoldierInfoForm();
TSimulateForm* SimulateForm();
TSceBookForm* SceBookForm();

}  // namespace city
