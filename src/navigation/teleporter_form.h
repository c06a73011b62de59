#pragma once
// TKX_TransmiForm: the teleporter of three vehicles. A click on the own
// figure while riding one lists that vehicle's destinations; a pick checks
// the fuel and starts the warp light, which asks the server for the move
// 1.5 seconds later.
#include <cstdint>
#include <span>

#include "widgets/windows/form.h"

namespace widgets {
class TQo_FixedButton;
class TQo_ScrollButton;
class TQo_SelectText;
}  // namespace widgets

namespace navigation {

class TNavigation;

class TKX_TransmiForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int64_t kLeastFuel = 500;  // fuel up to this refuses
  static constexpr uint8_t kUnderWater = 14;  // the scene record's byte 29

  explicit TKX_TransmiForm(TNavigation& owner);
  ~TKX_TransmiForm() override;

  // The destinations of a vehicle kind (1..3, UTF-8), none for another kind.
  static std::span<const char* const> Destinations(int32_t kind);
  // Ceil(1.3 ^ level) x 1800 + the item's value - its usage, in 64 bits.
  static int64_t Fuel(uint8_t level, uint16_t value, int32_t usage);

  // Fills the list for VehicleKind, set first by the opener.
  void Show() override;
  void Paint() override;
  void Pick(int32_t row);  // rows from 0

  widgets::TQo_FixedButton *CloseButton2 = nullptr, *CloseButton = nullptr;
  widgets::TQo_FixedButton *UpButton = nullptr, *DownButton = nullptr;
  widgets::TQo_ScrollButton* ScrollBar = nullptr;
  widgets::TQo_SelectText* List = nullptr;
  int32_t Choice = 0;
  uint8_t WarpHold = 0;
  int32_t VehicleKind = 0;
  int32_t LandingCraftPic = -1, SubmarinePic = -1;

 private:
  void HideWithTeleportPanel();
  TNavigation& owner_;
};

}  // namespace navigation
