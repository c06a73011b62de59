#pragma once
// The windows of the selected building: its panel in the top-right corner
// (TSelectedStructForm), what it produces (TStructProduceForm), the panel
// that goes with placing a new building (TStructBottomForm), the work-order
// windows (TStructChgForm, TStructChgInfo), the soldier making
// (TMakeSoldierForm) and the empty structure tree (TMakeStructForm). Each is
// created hidden once and reached through its global.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/types.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"
#include "widgets/windows/panel.h"
#include "world/set_scene_element.h"

namespace net {
class BodyReader;
}
namespace widgets {
class TWy_TreeList;
class TQo_ScrollButton;
}  // namespace widgets

namespace city {

class TStructManage;

// What an order or a new building costs, as the windows show it.
struct TStructCost {
  int32_t Minutes = 0, Gold = 0, Food = 0, Ore = 0, Population = 0;
  bool operator==(const TStructCost&) const = default;
};
// The next level's costs: count buildings of kind 120 for that kind, 0.7 with
// a finished kind 127; the time is not discounted.
TStructCost UpgradeCost(const TStructManage& m, uint16_t kind, uint8_t level, int32_t* count = nullptr);
// (1 - durability / maximum) x 0.3 of the level's costs.
TStructCost RepairCost(const TStructManage& m, uint16_t kind, uint8_t level, uint16_t durability);
constexpr TStructCost SearchCost() { return {5, 20, 0, 0, 0}; }
// A new building at the level it is placed at: 0.7 with a finished kind 128
// (time unchanged), nothing for the first mine of a kind (free is set).
TStructCost PlacementCost(const TStructManage& m, uint16_t kind, uint8_t level, bool* free = nullptr);
// Mall points for finishing at once: half the minutes left, rounded up.
constexpr int32_t CompletePrice(int32_t minutesLeft) { return minutesLeft / 2 + minutesLeft % 2; }
// The level a new building of the kind is placed at: the server's wall level
// for kind 120, else 1.
uint8_t PlacementLevel(const TStructManage& m, uint16_t kind);
// The question that buys what the city lacks of a cost, bounded by the
// storage, at a point for every ten units.
std::string BuyResourcesQuestion(const TStructManage& m, const TStructCost& cost);
// The soldier in the making's bar, 47 pixels when done.
void DrawSoldierBar(const TStructManage& m, int32_t x, int32_t y);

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

// One line of the production list.
struct TProduceEntry {
  uint16_t Kind = 0;
  uint8_t Type = 0;  // 0 build, 1 demolish road, 3 attack, 4 move
  uint8_t Spare = 0;
  int32_t Picture = -1;
  TRect Source{}, Target{};
  uint8_t Order = 0;
};

class TStructProduceForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 140, kHeight = 205, kMaxEntries = 20;
  TStructProduceForm();
  ~TStructProduceForm() override;
  void Clear();
  void Build(const std::vector<uint16_t>& kinds, int32_t recordNo);
  void AddEntry(uint16_t kind, uint8_t order, uint8_t type);
  void NextPage();
  void PrevPage();
  // The entry number under a window-relative point, 0 outside the cells.
  int32_t EntryAt(int32_t x, int32_t y) const;
  void ChooseEntry(int32_t number);
  uint16_t KindUnderMouse() const;
  void Show() override;
  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  void MouseUp(uint8_t Shift, int32_t AX, int32_t AY) override;
  widgets::THoverInfo HoverInfo() const override { return widgets::THoverInfo::CityWindow; }
  std::array<TProduceEntry, kMaxEntries + 1> Entries{};  // 1..20
  int32_t EntryCount = 0;
  int32_t Page = 1, PageCount = 1;
  int32_t ChosenEntry = 0;
};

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

class TMakeSoldierForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 140, kHeight = 163;
  TMakeSoldierForm();
  ~TMakeSoldierForm() override;
  void Place();
  // The three figures as drawn: percent (99 at most), minutes left, waiting.
  struct TFigures {
    int32_t Percent = 0, MinutesLeft = 0, Waiting = 0;
  };
  TFigures Figures() const;
  void Show() override;
  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
};

class TMakeStructForm : public widgets::TQo_Form {
 public:
  TMakeStructForm();
  ~TMakeStructForm() override;
  void Show() override;
  void Hide() override;
  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  std::unique_ptr<world::TSetSceElement> Element;
  int32_t MinutePicture = -1;
  widgets::TWy_TreeList* TreeList = nullptr;
  widgets::TQo_ScrollButton* Scroll = nullptr;
};

TSelectedStructForm* SelectedStructForm();
TStructProduceForm* StructProduceForm();
TStructBottomForm* StructBottomForm();
TStructChgForm* StructChgForm();
TStructChgInfo* StructChgInfo();
TMakeSoldierForm* MakeSoldierForm();
TMakeStructForm* MakeStructForm();

// A click on a building: it becomes the selected one; its running job, else
// what it produces, is shown.
void ShowStructWindows(TStructManage& m, uint16_t slot);

// The city scene, outside a fight and a mini-game.
bool InPlayableCity();

}  // namespace city
