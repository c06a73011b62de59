#pragma once
// TQo_NPCSkillTreeForm: the partner counterpart of the element planner. For
// one partner it shows the first three skills of its NPC record with the
// partner's levels and plans further levels from the partner's skill points,
// one point a level and no prerequisites. Nothing is sent. The window set-up
// makes it; nothing in the game opens it or gives it a partner, and the item
// messages that change equipment refill it while it shows.
#include <array>
#include <cstdint>
#include <string>

#include "widgets/windows/form.h"

namespace actors {
class TFollowNpc;
}
namespace net {
class TFConnect;
}
namespace widgets {
class TQo_FixedButton;
}

namespace fight {

class TQo_TreeNodeBtn;

class TQo_NPCSkillTreeForm : public widgets::TQo_FixedForm {
 public:
  TQo_NPCSkillTreeForm();
  ~TQo_NPCSkillTreeForm() override;

  void SetColor(TColor colour) override;
  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& device) override;
  // Shown, then ClearNodes.
  void Show() override;

  void ClearNodes();
  void Fill(const actors::TFollowNpc* partner);
  // Fill with the partner given last; nothing before one was given or once
  // it is no longer one of the player's partners.
  void Refill();
  void NodeClick(int32_t index);
  void OkClick();
  void CancelClick();
  void ReadmeClick();

  // ---- widgets; nodes and icons 1..3
  std::array<TQo_TreeNodeBtn*, 4> Nodes{};
  widgets::TQo_FixedButton* CloseButton = nullptr;
  widgets::TQo_FixedButton* OkButton = nullptr;
  widgets::TQo_FixedButton* CancelButton = nullptr;
  widgets::TQo_FixedButton* HelpButton = nullptr;

  // ---- fields
  std::array<int32_t, 4> Icons{-1, -1, -1, -1};
  int32_t Points = 0;
  std::string InfoText;
  int32_t ArrowPic = -1;
  uint8_t ArrowFrame = 0;
  double ArrowTime = 0;
  double ArrowInterval = 100.0;
  const actors::TFollowNpc* Partner = nullptr;
  uint8_t TextEffect = 0;
};

// The window the window set-up made; none before.
TQo_NPCSkillTreeForm* NpcSkillTreePlanner();

// After the item messages that change a partner's equipment (23/21, 22, 23,
// 206, 209, 211) are handled, the partner planner refills while it shows.
void RegisterSkillPlannerMessages(net::TFConnect& connect);

}  // namespace fight
