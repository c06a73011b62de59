#pragma once
// The game-master console drawn on the main surface: its tab pages, memos,
// grids, fields, check boxes and buttons over the console's state (TGmForm).
// The fields write the state as they are typed; every frame the window takes
// what the manager and the handlers wrote since.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "widgets/buttons/button.h"
#include "widgets/lists/combo_box.h"
#include "widgets/plain/check_box.h"
#include "widgets/plain/line_memo.h"
#include "widgets/plain/radio_group.h"
#include "widgets/plain/string_grid.h"
#include "widgets/plain/tab_pages.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace tools {

class TGmForm;

// Edit fields and check boxes kept equal to the state they show.
class TFieldBindings {
 public:
  void Bind(widgets::TQo_Editor* editor, std::string* text, std::function<void()> changed = {});
  void Bind(widgets::TQo_CheckBox* box, bool* checked, std::function<void()> changed = {});
  // The state written since into the controls.
  void Follow();

 private:
  std::vector<std::pair<widgets::TQo_Editor*, std::string*>> editors_;
  std::vector<std::pair<widgets::TQo_CheckBox*, bool*>> boxes_;
};

class TGmConsoleWindow : public widgets::TQo_Form {
 public:
  static constexpr int32_t kW = 605, kH = 480;
  explicit TGmConsoleWindow(TGmForm& form);
  ~TGmConsoleWindow() override;

  void FramePass(widgets::TQo_HInputDevice& Device) override;
  bool PassesWhileHidden() const override { return true; }
  void Hide() override;

  TGmForm& Form;
  widgets::TQo_TabPages* PageControl1 = nullptr;
  widgets::TQo_TabPages* PageControl2 = nullptr;  // "GM中心"
  widgets::TQo_TabPages* PageControl3 = nullptr;  // "角色1", "角色2"
  widgets::TQo_StringGrid *StringGrid3 = nullptr, *StringGrid4 = nullptr, *StringGrid5 = nullptr;
  widgets::TQo_StringGrid* TreeView1 = nullptr;
  widgets::TQo_LineMemo* Memo5 = nullptr;
  widgets::TQo_Editor* GSIDEdit = nullptr;
  widgets::TQo_Button *Button62 = nullptr, *Button46 = nullptr, *Button59 = nullptr;
  std::array<widgets::TQo_Button*, 5> BtnStart{}, BtnStop{};
  std::array<widgets::TQo_Editor*, 5> MsgEdit{}, TimeEdit{};
  std::array<widgets::TQo_CheckBox*, 7> ChannelBoxes{};
  widgets::TQo_CheckBox* CheckBox2 = nullptr;
  widgets::THJ_ComboBox* ComboBox1 = nullptr;

 private:
  void MakeRolePage(widgets::TQo_GrBasic* page);
  void MakeFunctionPage(widgets::TQo_GrBasic* page);
  void MakeTeleportPage(widgets::TQo_GrBasic* page);
  void MakeCentrePage(widgets::TQo_GrBasic* page);
  void MakeBroadcastPage(widgets::TQo_GrBasic* page);
  void MakeIpPage(widgets::TQo_GrBasic* page);
  TFieldBindings fields_;
  widgets::TGridRows locations_{1};
  widgets::TQo_RadioGroup* roles_ = nullptr;
};

}  // namespace tools
