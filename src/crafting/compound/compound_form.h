#pragma once
// The compound window (TWy_CompoundForm): two or three bag items go into its
// material slots, every material rule is checked before the request goes out
// as 23/14, 87 or 101 by the learned compound skills, and the result's icon
// flies from the cauldron into the bag slot the server names. The same window
// inlays a crystal into a piece of equipment. Its amount dialog
// (TQK_Compound_2Menu) asks how many of a stack go in.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "items/item_unit.h"
#include "items/slots/equip_image.h"
#include "items/slots/item_image.h"
#include "items/windows/item_grid_form.h"
#include "widgets/buttons/button.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace media {
class TLight;
}
namespace net {
struct CompoundResult;
struct CrystalInlaid;
class TFConnect;
}  // namespace net

namespace crafting {

inline constexpr uint16_t kCompoundHelperItem = 34216;  // the extra slot's one item
inline constexpr uint16_t kMiddleCompoundSkill = 15998, kHighCompoundSkill = 15999;
inline constexpr uint16_t kJailScene = 10004;
inline constexpr uint16_t kFreeCellProbe = 10001;  // the result's room is asked for this item
inline constexpr uint8_t kCompoundBusy = 1;
inline constexpr uint8_t kCauldronFrames = 24;
inline constexpr uint8_t kFlyFrameOffset = 5;  // the 6th frame of a run
inline constexpr double kFlySpeed = 0.18;

class TQK_Compound_2Menu : public widgets::TQo_Form {
 public:
  TQK_Compound_2Menu();
  void Open(int32_t bagSlot);
  void Show() override;
  void Paint() override;
  void OkClick();
  // The amount is the slider's position plus 1.
  int32_t Amount() const;

  // TWy_CompoundForm.PlaceMaterial, set by the compound window.
  std::function<bool(int32_t bagSlot, uint8_t amount)> Place;

  widgets::TQo_FixedButton *OkButton = nullptr, *CloseButton = nullptr;
  widgets::TQo_FixedButton *MinButton = nullptr, *MaxButton = nullptr;
  widgets::TQo_ScrollButton* Slider = nullptr;
  widgets::TQo_Editor* AmountText = nullptr;
  items::TZK_ItemUnit* Icon = nullptr;
  int32_t BagSlot = 0;
  widgets::TQo_FixedButton *PlusButton = nullptr, *MinusButton = nullptr;
};

class TWy_CompoundForm final : public items::TWy_ItemGridForm {
 public:
  TWy_CompoundForm();
  ~TWy_CompoundForm() override;

  void Paint() override;
  void Show() override;
  void Hide() override;
  // Shows it, or hides it; open but covered by another window, raises it.
  void Toggle();
  // Pending result and material slots cleared (Show, and the entry into the game).
  void Reset();
  // Fills the first empty material slot; false when all three are full.
  bool PlaceMaterial(int32_t bagSlot, uint8_t amount);
  void BagSlotMouseDown(int32_t bagSlot);
  void BagSlotClick(int32_t bagSlot);
  void BagSlotRightClick(int32_t bagSlot);
  void ClearMaterialSlot(int32_t slot);
  void ClearExtraSlot();
  void OkClick();
  void ConfirmCompound();
  void RevCompoundResult(const net::CompoundResult& result);  // also known as RevResult
  void RevInlayResult(const net::CrystalInlaid& inlaid);      // also known as RevInlaid
  void LoadChoices();
  void SaveChoices();
  void ReadLearnedSkills();
  void SelectorClick();
  void LevelClick(int32_t level);
  void CheckBoxClick();
  // 14, 87 or 101 by the learned skills and the choice.
  uint8_t RequestSub() const;

  widgets::TQo_FixedButton *SmallCloseButton = nullptr, *CloseButton = nullptr, *OkButton = nullptr;
  std::array<items::TComImage*, 4> Materials{};  // 1 main, 2 and 3 secondary; 0 unused
  std::array<int32_t, 4> MaterialBagSlots{};     // 0: empty
  std::unique_ptr<media::TLight> Cauldron, ResultLight;
  std::string CompoundBody;
  uint16_t PendingItem = 0;
  uint8_t PendingSlot = 0;
  TPoint IdlePoint{228, 152};
  bool MiddleLearned = false, UseMiddle = false;
  widgets::TQo_FixedButton* CheckBox = nullptr;
  widgets::TQo_Editor* CheckLabel = nullptr;
  bool HighLearned = false;
  std::array<widgets::TQo_FixedButton*, 4> LevelButtons{};  // 1..3
  widgets::TQo_FixedButton* LevelSelector = nullptr;
  int32_t FramePicture = -1;
  bool LevelListOpen = false;
  uint8_t ChosenLevel = 0;
  TRect LevelListArea{54, -17, 54 + 47, -17 + 84};
  int32_t SkillIcon = -1;
  int32_t LastPressedSlot = 0;
  bool ResultShown = false;
  TQK_Compound_2Menu* AmountDialog = nullptr;  // a window of its own
  items::TComImage* Extra = nullptr;
  int32_t ExtraBagSlot = 0;

 private:
  void StartIdle();
  void StartRun(int32_t msPerFrame);
  void SyncMaterials();
  void PaintSkillControls();
  void PaintLights();
  void ClearAllMaterials();
  void ClearAllMarks();
  void ShowPendingWidget();
  void StopResultLight();
  void FillSlot(items::TComImage& slot, int32_t bagSlot, uint8_t amount);
  std::unique_ptr<TQK_Compound_2Menu> ownDialog_;
};

TWy_CompoundForm* CompoundForm();
// 23/13 and 23/77 to the compound window.
void RegisterCompoundHandlers(net::TFConnect& connect);

}  // namespace crafting
