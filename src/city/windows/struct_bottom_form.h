#pragma once
// The panel that goes with placing a new building: its picture turned either
// way, its level and what it costs; OK, a click on the picture or a turn
// starts the placing. Created hidden once and reached through its global.
#include <cstdint>

#include "city/windows/struct_produce_form.h"
#include "city/windows/struct_window_common.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace city {

class TStructManage;

// A new building at the level it is placed at: 0.7 with a finished kind 128
// (time unchanged), nothing for the first mine of a kind (free is set).
TStructCost PlacementCost(const TStructManage& m, uint16_t kind, uint8_t level, bool* free = nullptr);
// The level a new building of the kind is placed at: the server's wall level
// for kind 120, else 1.
uint8_t PlacementLevel(const TStructManage& m, uint16_t kind);

class TStructBottomForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 140, kHeight = 163;
  TStructBottomForm();
  ~TStructBottomForm() override;
  void Clear();
  void StartPlacing();
  void TurnClick();
  void CancelClick();
  bool PictureHit(int32_t x, int32_t y) const;
  uint16_t HoveredKind() const { return Entry.Kind; }
  void Show() override;
  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  void MouseDown(uint8_t Shift, int32_t AX, int32_t AY) override;
  widgets::THoverInfo HoverInfo() const override { return widgets::THoverInfo::CityWindow; }
  TProduceEntry Entry;
  uint8_t Direction = 1;
  widgets::TQo_FixedButton *OkButton = nullptr, *CancelButton = nullptr, *TurnButton = nullptr;
};

TStructBottomForm* StructBottomForm();

}  // namespace city
