#pragma once
// The main form's developer panel as the fight and the picture tests read it:
// its check boxes, the walk-or-fly tag, the picture-test offsets and the
// control block's debug switches. Without a panel they read as the form
// starts them.
#include <cstdint>
#include <string_view>

#include "base/service.h"
#include "base/types.h"

namespace seams {

class DeveloperSwitches {
 public:
  static constexpr std::string_view kOwner = "shell";
  virtual ~DeveloperSwitches() = default;
  enum class Box : uint8_t { ChkOldLocate, ChkSecFix, ChkThirdFix, CheckBox1, CheckBox2, CheckBox3 };
  // "SecFix" and "ThirdFix" start ticked.
  virtual bool Checked(Box box) { return box == Box::ChkSecFix || box == Box::ChkThirdFix; }
  // PF_WalkOrFly's tag: 1 fighters walk, 0 they fly.
  virtual uint8_t WalkOrFlyTag() { return 0; }
  // The control block's debug switch 1..4 (1 at creation).
  virtual uint8_t DebugSwitch(uint8_t /*number*/) { return 1; }
  // ZK_UpDown1 and ZK_UpDown2: the picture test's offsets, -200..200.
  virtual TPoint PictureTestOffset() { return {}; }
  // The developer panel (TabControl2) shown or hidden, as F12 does.
  virtual void ToggleDebugPanel() {}
  // The skin selection window shown.
  virtual void ShowSkinChooser() {}
  // The developer panel's teleport panel (Panel4) hidden.
  virtual void HideTeleportPanel() {}
};

using ShellDeveloperSeams = base::ServiceList<DeveloperSwitches>;

}  // namespace seams
