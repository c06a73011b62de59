#pragma once
// TQo_EquipForm2: the role window. One person at a time (the player or one of
// his partners) with its figure, bars, attributes and free ability points,
// its twenty worn-item slots, and the carried bag of 50 cells, which every
// other grid window copies. Created hidden once; reached by CurrentRoleWindow.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "items/windows/item_grid_form.h"
#include "widgets/buttons/button.h"
#include "widgets/drawing/element_icon.h"

namespace actors {
class THuman;
}
namespace player {
class TPlayer;
}

namespace items {

inline constexpr int32_t kEquipSlotCount = 20;
inline constexpr int32_t kHintRectCount = 29;
inline constexpr uint8_t kPageFull = 0, kPageStatus = 1, kPageBag = 3;

// The five attribute rows in their fixed order: strength, constitution,
// intelligence, wisdom, agility.
inline constexpr std::array<uint8_t, 6> kAbilityCodes{0, 28, 29, 27, 33, 30};

// The potential window's stage and step of a potential value.
struct TPotentialStep {
  int32_t Stage = 0, Step = 0;
  bool operator==(const TPotentialStep&) const = default;
};
TPotentialStep PotentialStep(int32_t potential);

// The bonus of attribute row 1..5 a partner of the nine special kinds gets
// from the player's stats of its kind (a tenth of them, cut to a byte); 0
// for any other NPC id or row.
uint8_t PartnerBonus(const player::TPlayer& player, uint16_t npcId, int32_t row);

// The experience percent shown: Trunc(have / need x 100), at most 100; 0 for
// a need of 0 or less.
int32_t ExpPercent(int64_t have, int64_t need);

// The tips over the HP, SP, experience and power bars of a person. Power is
// told against 100, as the tip always names it, though the bar fills against
// 200.
std::array<std::string, 4> BarTipTexts(const actors::THuman& p);
// The window shows a partner of the player (kinds 4 and 24).
bool IsPartnerKind(uint8_t kind);

class TQo_EquipForm2 : public TWy_ItemGridForm {
 public:
  TQo_EquipForm2();
  ~TQo_EquipForm2() override;

  // ---- widget slots
  void SetColor(TColor colour) override;
  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& device) override;
  bool PassesWhileHidden() const override { return true; }
  void Show() override;
  void Hide() override;
  void Click() override;
  bool StatusPageShown() const override { return Page == kPageStatus; }

  // ---- pages, hints and the reset (role_window.cpp)
  void Toggle();
  void ResizeClicked();
  void SetPage(uint8_t page);
  void ResetWindow();
  void PlaceHintRects();
  // 1..28 under the point, 255 none (always in the bag page).
  uint8_t HintAt(int32_t x, int32_t y) const;

  // ---- status and ability points (role_status.cpp)
  void UpdatePointButtons();
  void AddPoint(int32_t n);
  void RemovePoint(int32_t n);
  void ConfirmPoints();
  void CancelPoints();
  void ClearPoints();
  void ShowPointButtons(bool visible);

  // ---- items (role_items.cpp)
  // The bag widgets and the bag grid from the carried bag; every frame, also
  // while hidden. The grid is laid out again, and names and sizes looked up,
  // only for what changed since the last copy.
  void CopyFromRoleWindow() override;
  void BeginEquipDrag();
  // The drop handler of the shared drag item, installed at creation.
  void DropOnRoleWindow(widgets::TQo_GrBasic* source, widgets::TQo_GrBasic* target, uint8_t shift);
  // A drag from the bag follows the grid windows' drop rules; a worn item
  // ends in DropOnRoleWindow.
  void DropItem(TQo_DragItem& sender, widgets::TQo_GrBasic* target) override;
  void EquipSlotRightClick(int32_t index);
  // A double click on bag slot 1..50: the worn kinds are put on the shown
  // person, every other item goes to the grid window's use.
  void UseItem(int32_t slot) override;
  void UseProductionBooster(int32_t slot);
  // The grid's right click, then the vehicle and tent of the slot put away.
  void SlotRightClick(int32_t slot) override;
  void SetMainSlotPicture(uint8_t slot, int32_t picture);
  // Code 10..22 names widget code - 3; 0 nothing.
  void SetExtraSlotPicture(uint8_t code, int32_t picture);
  // The special number 1..5 of widgets 14..18, 0 for any other widget.
  static uint8_t SpecialNumber(int32_t widgetIndex);

  // ---- persons, riding and the express (role_persons.cpp)
  void SetPerson(uint8_t n);
  // The preview copies the person's look and the window shows that person;
  // the page number stays (every fighter set-up shows the player so).
  void ShowPerson(actors::THuman& person);
  void NextPerson();
  void PrevPerson();
  // The partner of that row has left (its row already made anew).
  void PartnerLeft(uint8_t row, uint32_t npcId);
  void RideButtonClicked(int32_t tag);
  void ExpressClicked();
  void OpenPotential();
  // Each frame, while the figure's drawing found it under the pointer: the
  // partner's name, or the player's tag, beside the pointer.
  void DrawFigureTag(int32_t mouseX, int32_t mouseY);

  // ---- fields, in declaration order
  std::array<TNB_EquipImage*, kEquipSlotCount> EquipSlots{};
  int32_t EmptySpecialPicture = -1;
  uint8_t MechHintActive = 0;
  // (The role window's UseSlot is the item manager's SpecialSlot.)
  widgets::TQo_FixedButton *PrevButton = nullptr, *NextButton = nullptr, *SpareArrow = nullptr;
  widgets::TQo_FixedButton *SmallCloseButton = nullptr, *CloseButton = nullptr;
  std::unique_ptr<actors::THuman> PersonCopy, FigureCopy;
  actors::THuman* Person = nullptr;  // not owned
  uint32_t LeftPartnerId = 0;
  uint8_t PersonIndex = 0;
  uint8_t FightPersonIndex = 0;
  std::array<TRect, kHintRectCount> HintRects{};
  std::array<widgets::TQo_FixedButton*, 6> PlusButtons{}, MinusButtons{};
  std::array<uint16_t, 8> PointsPending{};  // 1..5 per row, 6 the free points at the start
  widgets::TQo_FixedButton *OkButton = nullptr, *CancelButton = nullptr;
  widgets::TWy_ElementIconPanel* ElementIcon = nullptr;
  uint8_t Page = kPageFull;
  widgets::TQo_FixedButton* ResizeButton = nullptr;
  widgets::TQo_FixedButton* ExpressButton = nullptr;
  uint8_t ForgetAttribute = 0, AddAttribute = 0;
  std::array<widgets::TQo_FixedButton*, 4> RideButtons{};  // 1..2 used
  int32_t PetStatusPicture = -1;
  uint8_t ShowHumanFigure = 1;
  std::array<widgets::TQo_FixedButton*, 2> DepotButtons{};
  widgets::TQo_FixedButton *CompoundButton = nullptr, *DiscardButton = nullptr, *PackButton = nullptr;
  std::array<widgets::TQo_FixedButton*, 4> BagTabs{};
  widgets::TQo_FixedButton *EnhanceButton = nullptr, *PotentialButton = nullptr, *EnhanceEquipButton = nullptr;
  widgets::TQo_FixedButton* ExpressionButton = nullptr;
  // Shown for one of the nine special partners, off the bag page; it opens
  // that partner's affection window.
  void UpdateExpressionButton();
  void ExpressionClicked();
  uint8_t DepotFlashing = 0;
  std::array<int32_t, 2> TransitionPictures{-1, -1};

 private:
  void MakeControls();
  void MakeEquipSlots();
  void ShowPage0();
  void ShowPage1();
  void ShowPage3();
  // Status drawing steps (role_status.cpp).
  void PaintStatus(TPoint at);
  // The person's framed head beside the window while the pointer rests on
  // the figure.
  void DrawPortrait(TPoint at);
  void DrawBars(TPoint at);
  void DrawAttributes(TPoint at);
  void DrawBarTips(TPoint at, int32_t mouseX, int32_t mouseY);
  // Over the affection field of an expression partner: its six class values.
  void DrawLoveDetail(TPoint at, int32_t mouseX, int32_t mouseY);
  void LoadEquipSlots();
  void CopyPersonValues();
  void StartAllocation();
  // Persons (role_persons.cpp).
  void ShowPlayerAt(uint8_t& index);
  void StepPerson(int32_t delta);
  // Items (role_items.cpp).
  void DropOnItemWidget(TNB_EquipImage& s, TNB_EquipImage& t, uint8_t shift);
  void DropElsewhere(TNB_EquipImage& s, widgets::TQo_GrBasic* target, uint8_t shift);

  // What the last bag copy derived from the table: the grid it laid out from
  // each slot's item and count, and each slot's name and size.
  struct TBagCopy {
    const gamedb::TFItem* Table = nullptr;
    uint32_t TableLoads = 0;
    bool GridLaidOut = false;
    std::array<std::pair<uint16_t, uint8_t>, kGridSlots + 1> Placed{};
    std::array<TWY_ItemGrid::GridCell, TWY_ItemGrid::kMaxCells + 1> Cells{};
    std::array<uint16_t, kGridSlots + 1> LookedUp{};
    std::array<std::string, kGridSlots + 1> Names;
    std::array<TCellSize, kGridSlots + 1> Sizes{};
  };
  TBagCopy bagCopy_;

  // The digit strips of this paint: normal, yellow, red and pending points.
  enum : size_t { kNormal, kYellow, kRed, kPending };
  std::array<int32_t, 4> strips_{-1, -1, -1, -1};
};

// The one role window of the program; none before it is made.
TQo_EquipForm2* CurrentRoleWindow();

// In a fight: the local player's fight state is neither 0 nor 4.
bool LocalPlayerFights();
// The local player; none before the people exist.
player::TPlayer* LocalPlayer();

}  // namespace items
