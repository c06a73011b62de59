#pragma once
// TPotentialForm: a potential pill from the carried bag (34214, kind 1, or
// 34213, kind 2) raises the potential level 0..10 of the player or a partner
// by one step (23/131); 23/238 brings the new level. Each level adds its
// bonus (the item rules' PotentialBonus table) to each of the five
// abilities. The window lists the figures page by page and shows the chosen
// one large with its abilities and the enhancement window's ring of flames.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "crafting/tools/enhance_equip_form.h"
#include "items/slots/equip_image.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace actors {
class THuman;
}
namespace net {
class BodyReader;
class TFConnect;
}  // namespace net
namespace player {
class TWy_MiniPetInfo;
}
namespace widgets {
class TWy_ImgListItem;
}

namespace crafting {

inline constexpr std::array<uint16_t, 2> kPotentialPills{34214, 34213};  // pill kinds 1, 2

class TPotentialForm : public widgets::TQo_Form {
 public:
  TPotentialForm();
  ~TPotentialForm() override;

  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& device) override;
  void Show() override;

  void Reset();
  void SetPillKind(uint8_t kind);
  // The role window's opening: the pill kind, then the line of the figure
  // it shows picked (the player, or the partner of that NPC id).
  void OpenFor(uint8_t pillKind, bool player, uint32_t npcId);
  // The list position of the listed partner of that NPC id: the number it
  // stands under in the list, so that its line is found again; 0 when none.
  int32_t PositionOf(uint32_t npcId);
  void PickRow(int32_t line);
  void FillList();
  void OkClick();
  void SendActivate();
  void PillClick(uint8_t kind);
  void PrevPageClick();
  void NextPageClick();
  // 23/238 after the new level is stored: the shown level follows the
  // chosen figure's, and a rise plays its sound.
  void ShowNewPotential(uint8_t member, uint8_t level, bool rose);

  std::array<widgets::TQo_FixedButton*, 2> OkButtons{};
  widgets::TQo_FixedButton *CloseButton = nullptr, *LeaveButton = nullptr;
  std::array<player::TWy_MiniPetInfo*, 11> RowPanels{};  // by list position; 0 the player
  widgets::TWy_ImgListItem* RowList = nullptr;
  TPoint NameOffset{38, 8};
  std::unique_ptr<actors::THuman> Preview;
  std::array<items::TNB_EquipImage*, 2> PillImages{};
  uint8_t PillKind = 0;
  std::array<uint32_t, 11> PositionIds{};  // 1..10
  widgets::TQo_FixedButton *PrevButton = nullptr, *NextButton = nullptr;
  int32_t PageCount = 1, Page = 1;
  TFlameRing Flames;
  uint8_t ShownPotential = 0;
  std::array<int32_t, 2> PillFrames{-1, -1};
  int32_t GreyOkPicture = -1;
  std::array<int32_t, 6> AbilityBase{};  // 1..5
  uint8_t ChosenPos = 0;
  uint8_t PillSlot = 0;
  std::string ActivateRequest;
  int32_t PreviewOffsetY = 0;
  uint8_t PillIconPressed = 0;

 private:
  // The target row of the chosen figure: 0 the player, else its panel's
  // partner row.
  uint8_t TargetRow() const;
  void DrawRowTexts(TPoint panel, const std::string& name, int32_t level, int32_t potential);
  void DrawAbilities(TPoint at);
  void ShadeRows();
  std::unique_ptr<actors::THuman> figure_;
};

TPotentialForm* PotentialForm();
// 23/238: the player's or a partner's new potential level, then the window.
void RevPotential(const net::BodyReader& body);
void RegisterPotentialHandlers(net::TFConnect& connect);

}  // namespace crafting
