#pragma once
// THJ_ActivitySubInfo: one activity of the calendar in detail (name,
// description, place) with its go-to request (88/14).
#include <cstdint>

#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace missions {

class THJ_ActivitySubInfo : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 212, kHeight = 312;

  THJ_ActivitySubInfo();
  ~THJ_ActivitySubInfo() override;

  void Paint() override;
  // At the left edge, centred in height.
  void ShowActivity(uint16_t Index);
  void GoClick();
  void GoConfirm();
  // The place's name, Big5; empty for scene 0 or one the table lacks.
  static std::string PlaceName(uint16_t Scene);

  uint16_t ActivityIndex = 0;
  widgets::TQo_FixedButton *GoButton = nullptr, *TeleportButton = nullptr;
  widgets::TQo_FixedButton *CloseButton = nullptr, *CloseSmallButton = nullptr;
};

// The program's one activity detail panel, while it exists.
THJ_ActivitySubInfo *ActivitySubInfo();

}  // namespace missions
