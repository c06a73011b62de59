#pragma once
// The work orders on one building: the change window (TStructChgForm) shows
// what an upgrade, a repair or a search costs and sends it, or the running
// job's progress; the job information window (TStructChgInfo), its
// subclass, shows a running job and cancels or finishes it at once. Each is
// created hidden once and reached through its global.
#include <cstdint>
#include <string>

#include "base/types.h"
#include "city/windows/struct_window_common.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"
#include "widgets/windows/panel.h"

namespace city {

class TStructManage;

// The next level's costs: count buildings of kind 120 for that kind, 0.7 with
// a finished kind 127; the time is not discounted.
TStructCost UpgradeCost(const TStructManage& m, uint16_t kind, uint8_t level, int32_t* count = nullptr);
// (1 - durability / maximum) x 0.3 of the level's costs.
TStructCost RepairCost(const TStructManage& m, uint16_t kind, uint8_t level, uint16_t durability);
constexpr TStructCost SearchCost() { return {5, 20, 0, 0, 0}; }
// Mall points for finishing at once: half the minutes left, rounded up.
constexpr int32_t CompletePrice(int32_t minutesLeft) { return minutesLeft / 2 + minutesLeft % 2; }
// The question that buys what the city lacks of a cost, bounded by the
// storage, at a point for every ten units.
std::string BuyResourcesQuestion(const TStructManage& m, const TStructCost& cost);

class TStructChgForm : public widgets::TQo_FixedForm {
 public:
  TStructChgForm();
  ~TStructChgForm() override;
  void Clear();
  void UpdateAcquire();
  void OkClick();
  void CancelClick();
  void AcquireClick();
  void BuyResourcesOk();
  void BuyResourcesCancel() { BuyBody.clear(); }
  void UpgradeOk();
  void RepairOk();
  void SearchOk();
  void Show() override;
  void Hide() override;
  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  uint16_t Slot = 0;
  uint8_t Kind = 0;  // 2 construction, 5 repair, 6 upgrade, 10 search
  uint16_t Job = 0;
  int32_t ElapsedMinutes = 0, TotalMinutes = 0;
  std::string BuyBody;
  uint32_t BuyQuestion = 0;  // the purchase question's ticket
  widgets::TQo_panel* TitlePanel = nullptr;
  widgets::TQo_FixedButton *OkButton = nullptr, *CancelButton = nullptr, *AcquireButton = nullptr;

 protected:
  TStructChgForm(const char* name, const char* picture, int32_t w, int32_t h, TPoint at);
  void ChangePaint();
  void DrawTitle(TPoint at, uint8_t type);
  void DrawProgress(TPoint at, uint16_t job);
  void DrawCost(TPoint at, const TStructCost& cost);
};

class TStructChgInfo : public TStructChgForm {
 public:
  TStructChgInfo();
  ~TStructChgInfo() override;
  void CancelJobClick();
  void CancelJobOk();
  void CompleteClick();
  void CompleteOk();
  void CompleteCancel() { CompleteJob = 0; }
  void Show() override;
  void Paint() override;
  std::string JobBody;
  uint8_t CompleteJob = 0;
  widgets::TQo_FixedButton* CompleteButton = nullptr;

 private:
  bool JobCancellable(uint8_t& recordNo, uint16_t& kind) const;
};

TStructChgForm* StructChgForm();
TStructChgInfo* StructChgInfo();

}  // namespace city
