#include "hud/hud_seams.h"

#include <memory>

#include "fight/skills/skill_info_popup.h"
#include "hud/hot_keys.h"
#include "hud/main_panels.h"
#include "hud/system_settings.h"
#include "seams/hud.h"
#include "seams/hud_item_windows.h"

namespace hud {
namespace {

class THudSeam final : public seams::Hud {
 public:
  void SaveSystemSettings() override { hud::SaveSystemSettings(); }
  void HideIfShown(net::SceneWindow window) override { hud::HideIfShown(window); }
  // The skill-tree windows' pop-ups are drawn by the fight's skill windows.
  void ShowSkillTreeButton(widgets::TQo_GrBasic& button) override { fight::ShowTreeSkillInfo(button, false); }
  void ShowSkillTreeView(widgets::TQo_GrBasic& view) override { fight::ShowTreeSkillInfo(view, true); }
};

// A bag item dropped on the hot-key bar.
class THudItemWindows final : public seams::HudItemWindows {
 public:
  void HotKeyTakeItem(int32_t slot, uint16_t itemId) override { hud::HotKeyTakeItem(slot, itemId); }
};

}  // namespace

void InstallHudSeams(base::ServiceSet& seams) {
  seams.Own<seams::Hud>(std::make_unique<THudSeam>());
  seams.Own<seams::HudItemWindows>(std::make_unique<THudItemWindows>());
}

}  // namespace hud
