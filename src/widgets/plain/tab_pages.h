#pragma once
// Tab pages drawn without a skin: a strip of captioned tabs over a framed
// area, one page a child filling the area. Only the active page is shown; a
// press on a tab makes its page active, then OnChange fires. A tab can be
// hidden while its page stays reachable from code.
#include <cstdint>
#include <string>
#include <vector>

#include "widgets/component.h"

namespace widgets {

// A page: holds the controls of one tab; never takes the pointer itself.
class TQo_TabPage : public TQo_Component {
 public:
  explicit TQo_TabPage(TQo_GrBasic* AParent) : TQo_Component(AParent) { Name = "TQo_TabPage"; }
  bool HitTest(int32_t, int32_t) override { return false; }
};

class TQo_TabPages : public TQo_Component {
 public:
  TQo_TabPages(TQo_GrBasic* AParent, int32_t AX, int32_t AY, int32_t AW, int32_t AH);

  void Paint() override;
  bool HitTest(int32_t PX, int32_t PY) override;
  void MouseDown(uint8_t Shift, int32_t AX, int32_t AY) override;

  // A page with its tab after the others.
  TQo_TabPage* AddPage(const std::string& Big5Caption);
  // Shows that page and hides the others; OnChange when the page changed.
  void SetActivePage(int32_t Index);
  void SetTabVisible(int32_t Index, bool Shown);
  bool TabVisible(int32_t Index) const;
  int32_t PageCount() const { return static_cast<int32_t>(tabs_.size()); }
  TQo_TabPage* Page(int32_t Index) const;
  // The tab under a screen point, -1 off the tabs.
  int32_t TabAt(int32_t ScreenX, int32_t ScreenY) const;
  // A tab's rectangle relative to the control.
  TRect TabRect(int32_t Index) const;

  int32_t ActivePage = 0;
  TNotifyEvent OnChange;
  static constexpr int32_t kTabHeight = 20;

 private:
  struct TTab {
    std::string Caption;
    TQo_TabPage* Page;
    bool Shown;
  };
  std::vector<TTab> tabs_;
};

}  // namespace widgets
