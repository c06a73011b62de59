#pragma once
// The send-soldier window (TSendSoldierMenu): the soldiers of a siege-war
// order, how many of each of the five kinds, and whether the player goes in
// person. Its send button hands the choice to the strategic map's orders.
#include <array>
#include <cstdint>
#include <optional>

#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace city {

class TVillageStrategicMap;

class TSendSoldierMenu : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 370, kHeight = 476;
  static constexpr std::array<uint16_t, 6> kKinds{0, 137, 141, 142, 143, 145};
  static constexpr uint8_t RowsPerPage = 4;
  static constexpr int32_t kFoodPerSoldier = 200;
  // Each row's kind picture, fitted into 80 x 80, one row 85 pixels below the last.
  static constexpr int32_t kKindPictureBox = 80, kRowStep = 85;

  struct TEntry {
    uint16_t Kind = 0;
    uint8_t Present = 0, ChosenCount = 0, Chosen = 0;
    widgets::TQo_FixedButton* Check = nullptr;
    widgets::TQo_Editor* Count = nullptr;
    widgets::TQo_FixedButton *Less = nullptr, *More = nullptr;
  };

  TSendSoldierMenu();
  ~TSendSoldierMenu() override;
  void Show() override;
  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;

  void SendPressed();
  void Increase(uint8_t entry);
  void Decrease(uint8_t entry);
  void ToggleKind(uint8_t entry);
  void ToggleInPerson();
  void NextPage();
  void PrevPage();
  int32_t FoodCostOfChoice() const;
  // The editor's number: nothing (TypedNumber) or 0 (EditorNumber) for a text
  // that is no number, which leaves the whole food cost 0.
  int32_t EditorNumber(uint8_t entry) const;
  std::optional<int32_t> TypedNumber(uint8_t entry) const;

  std::array<TEntry, 6> Entries{};  // 1..5
  uint32_t FoodCost = 0;
  uint8_t KindsPresent = 0, Page = 1, PageCount = 1, FirstShown = 1;
  widgets::TQo_FixedButton* InPersonBox = nullptr;
  widgets::TQo_FixedButton *PageForward = nullptr, *PageBack = nullptr;

 private:
  void SetTicked(widgets::TQo_FixedButton* box, bool on);
  void HideRows();
  // Rows from FirstShown; the fill of Show when `fill`.
  void LayOut(bool fill);
  int32_t ReadyCount(uint8_t entry) const;
  int32_t CheckedPic = -1, UncheckedPic = -1;
};

TSendSoldierMenu* SendSoldierMenu();

}  // namespace city
