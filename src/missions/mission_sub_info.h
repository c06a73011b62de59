#pragma once
// THJ_MissonSubInfo: one mission in detail, opened from the mission flow
// chart: its name, its step's instructions, its place, and the guide (88/11,
// or 88/15 along a linked route) and teleport (88/18, or 88/19) requests.
#include <cstdint>
#include <string>

#include "missions/mission_model.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace missions {

class THJ_MissonSubInfo : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 212, kHeight = 312;

  THJ_MissonSubInfo();
  ~THJ_MissonSubInfo() override;

  void Paint() override;

  void ShowMission(uint16_t id);
  void SetLink(uint16_t link);
  void GuideClick();
  void GuideConfirm();
  void TeleportClick();
  void TeleportAskCost();
  void TeleportConfirm();

  uint16_t MarkId = 0;
  uint16_t Link = 0;
  uint16_t RouteIndex = 0;
  widgets::TQo_FixedButton *GuideButton = nullptr, *TeleportButton = nullptr;
  // What the last Paint wrote: the place, the title and the text.
  std::string PlaceText, Title, Body;

 private:
  // The mission shown; Record 0 when the table does not know it.
  TMission Shown() const;
  bool Finished(const TMission& m) const;
  uint16_t PlaceScene(const TMission& m) const;
  void HideAfterRequest();
};

THJ_MissonSubInfo* MissonSubInfo();

}  // namespace missions
