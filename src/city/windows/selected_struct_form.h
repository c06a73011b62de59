#pragma once
// The selected building's panel in the top-right corner: its picture,
// figures and actions, the shortcuts to five special kinds and the repair
// yard's two switches. It is the hub that opens the production list, the
// work-order windows and the soldier making. Created hidden once and reached
// through its global.
#include <array>
#include <cstdint>

#include "base/types.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"
#include "widgets/windows/panel.h"

namespace net {
class BodyReader;
}

namespace city {

class TStructManage;

class TSelectedStructForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 140, kHeight = 193;
  enum TAction : uint8_t { kUpgrade, kRepair, kTrade, kSearch, kActions };
  static constexpr std::array<uint16_t, 5> kShortcutKinds{105, 106, 99, 100, 113};
  TSelectedStructForm();
  ~TSelectedStructForm() override;
  // The selection lives in the city manager (its selected slot).
  uint16_t Slot() const;
  void SetSlot(uint16_t slot);
  void Clear();
  uint16_t SelectedKind() const;
  void ShowProduction();
  void ClearMissing();
  void AddMissing(uint16_t kind);
  bool UnlocksMissing(uint16_t kind, uint8_t level) const;
  void RefreshShortcuts();
  void LayoutShortcuts();
  void ResetShortcutPage();
  void NextShortcutPage();
  void PrevShortcutPage();
  void ShortcutClick(uint16_t kind);
  int32_t PresentShortcuts() const;
  bool PictureHit(int32_t x, int32_t y) const;
  // 92/33 with byte 2 = 4 and 5: the switch flags at byte 7.
  void SetAutoRepairState(const net::BodyReader& body);
  void SetShelterState(const net::BodyReader& body);
  void AutoRepairClick();
  void ShelterClick();
  void ActionClick(int32_t tag);
  bool Offered(TAction action) const;
  // The offered buttons in one row, the search above the trade when four.
  void ArrangeActions();

  void Show() override;
  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  bool PassesWhileHidden() const override { return true; }
  widgets::THoverInfo HoverInfo() const override { return widgets::THoverInfo::CityWindow; }

  int32_t Picture = -1;
  std::array<widgets::TQo_panel*, kActions> Actions{};
  std::array<uint16_t, 5> ShortcutKinds{};
  std::array<widgets::TQo_FixedButton*, 2> Shortcuts{};
  widgets::TQo_FixedButton *PrevArrow = nullptr, *NextArrow = nullptr;
  uint8_t ShortcutPage = 1;
  std::array<uint16_t, 15> MissingKinds{};
  uint8_t MissingCount = 0;
  widgets::TQo_FixedButton *AutoRepair = nullptr, *AutoRepairOverlay = nullptr;
  widgets::TQo_FixedButton *Shelter = nullptr, *ShelterOverlay = nullptr;
  uint8_t AutoRepairOn = 0, ShelterOn = 0;

 private:
  void DrawInfo(TPoint at);
  void DrawDurability(TPoint at);
  void Offer(TAction action, bool offered);
};

TSelectedStructForm* SelectedStructForm();

// A click on a building: it becomes the selected one; its running job, else
// what it produces, is shown.
void ShowStructWindows(TStructManage& m, uint16_t slot);

}  // namespace city
