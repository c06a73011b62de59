#pragma once
// TQo_SkillTreeForm: the planner of the player's element skills. Five tabs,
// the trees of earth, water, fire and wind and a fifth picture page; on a
// tree the user plans levels node by node from his skill points, within the
// prerequisites, the costs and the cap of ten levels. The plan stays in the
// window: OK closes it, Cancel gives the shown tab's points back. Nothing is
// sent to the server. The window set-up makes it; nothing in the game opens it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "fight/skill_trees/skill_tree_nodes.h"
#include "widgets/windows/form.h"

namespace widgets {
class TQo_FixedButton;
}

namespace fight {

class TQo_TreeNodeBtn;

inline constexpr int32_t kPlannerTabs = 5;
inline constexpr int32_t kFifthPage = 4;
inline constexpr uint16_t kStandInSkill = 14026;
inline constexpr uint8_t kPlannerMaxLevel = 10;

// The texts of a Skill.Dat record's effect kind byte (0..18) and target count
// byte (1..8); empty outside.
std::string SkillKindName(uint8_t kind);
std::string SkillTargetName(uint8_t count);
// name + " 等級:" cut at 26 bytes, then the level: a node's hint.
std::string NodeLevelHint(const std::string& name, int32_t level);
// "，可" + kind text + target text + "，消耗SP " + cost + "點", from the record.
std::string SkillUseText(uint16_t skill);

class TQo_SkillTreeForm : public widgets::TQo_FixedForm {
 public:
  TQo_SkillTreeForm();
  ~TQo_SkillTreeForm() override;

  void SetColor(TColor colour) override;
  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& device) override;
  // Shown, then Reset.
  void Show() override;

  void Reset();
  void ResetNodes();
  void MakeLearnable(int32_t tag);
  void SelectElement(int32_t tab);
  void NodeClick(int32_t tag);
  void OkClick();
  void CancelClick();
  void ReadmeClick();
  // The shown tab's planned levels undone, last node first.
  void UndoPlan();
  void LinkEarthTree();
  void LinkWaterTree();
  void LinkFireTree();
  void LinkWindTree();

  TQo_TreeNodeBtn* Node(int32_t tab, int32_t index) const;
  // The player's element 1..4; 0 for none or any other value.
  static uint8_t PlayerElement();

  // ---- widgets
  std::array<widgets::TQo_FixedButton*, kPlannerTabs> TabButtons{};
  std::array<std::vector<TQo_TreeNodeBtn*>, kPlannerTabs> Nodes;
  widgets::TQo_FixedButton* CloseButton = nullptr;
  widgets::TQo_FixedButton* OkButton = nullptr;
  widgets::TQo_FixedButton* CancelButton = nullptr;
  widgets::TQo_FixedButton* HelpButton = nullptr;

  // ---- fields
  int32_t Points = 0;
  uint8_t ShownTab = 0;
  std::string InfoText;
  uint8_t ArrowFrame = 0;
  double ArrowTime = 0;  // millisecond ticks of the last arrow step
  double ArrowInterval = 100.0;
  int32_t LevelUpPic = -1, WaterNode1Pic = -1, WaterNode7Pic = -1, SkillInfoPic = -1;
  uint8_t TextEffect = 0;

 private:
  void LinkTree(int32_t tab);
};

// The window the window set-up made; none before.
TQo_SkillTreeForm* SkillTreePlanner();

// The planners' shared pieces of drawing: the blinking level-up arrow (its
// frame steps every interval while there are points) and the point count.
void DrawPlannerArrow(int32_t picture, int32_t x, int32_t y, uint8_t& frame, double& time, double interval);
void DrawPlannerPoints(int32_t x, int32_t y, int32_t points);

}  // namespace fight
