/*
 * Builds the arrange panel and wires its buttons to the house. Each handler looks up its house
 * through Target at the click, so the panel may outlive or precede a house and then does nothing
 * with it. Rotate and Gather pass their outcome to ArrangePanelAfter, which closes the panel
 * reached through FurAdjustForm; the pillar buttons work on the house's Pillars directly.
 */
#include "housing/furniture/fur_adjust_form.h"

#include <string>

#include "base/big5_text.h"
#include "base/service.h"
#include "housing/furniture/furniture_arrange.h"
#include "housing/housing_owner.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/housing/house_feature_messages.h"
#include "seams/shell.h"

namespace housing {
namespace {

constexpr int32_t kFormW = 185, kFormH = 200;
constexpr int32_t kZoneReportSub = 5;
// The pillar list's sub-codes the test buttons hand it: 1 clears every
// pillar (48 empty bytes follow), 2 changes nothing.
constexpr uint8_t kClearPillars = 1, kNoPillarChange = 2;

TWY_FurAdjust* g_furAdjustForm = nullptr;

// A null caption leaves the button without text; other captions are converted to Big5 first.
widgets::TQo_FixedButton* ModuleButton(widgets::TQo_GrBasic* parent, int32_t x, int32_t y, const char* caption) {
  widgets::TQo_FixedButton* b = widgets::PictureButton(parent, "btn_Module_1", x, y, 56, 20);
  b->Color = 0;
  if (caption) b->SetCaption(base::Big5Text(caption));
  return b;
}

// The pillar list handler reads what the panel hands it as a group-65 body
// of that sub-code.
void HandPillarList(THousing& house, uint8_t sub, const std::string& payload) {
  // The body is built and read back here without being sent. It is a named string so that it lives
  // for the whole call of the handler.
  const std::string body = net::HouseBody{net::MsgCamp, sub, payload}.Encode();
  house.Pillars.RevPillarData(net::BodyReader(body));
}

}  // namespace

TWY_FurAdjust* FurAdjustForm() { return g_furAdjustForm; }

TWY_FurAdjust::TWY_FurAdjust() {
  Name = "TWY_FurAdjust";
  seams::MainForm& screen = base::Service<seams::MainForm>();
  // Sits at the right screen edge with its lower side 60 pixels above the bottom: 260 less the
  // height of 200.
  widgets::SetUpForm(*this, {.Picture = "form_module_1", .W = kFormW, .H = kFormH, .WholeRectangle = true},
                     {screen.ScreenWidth() - kFormW, screen.ScreenHeight() - 260});
  CloseButton = widgets::PictureButton(this, "Btn_Close_s_1", kFormW - 52, 26, 18, 18);
  CloseButton->OnClick = [this] { Hide(); };
  RotateButton = widgets::PictureButton(this, "btn_Rotate_1", 20, 30, 56, 20);
  RotateButton->OnClick = [this] { Rotate(); };
  GatherButton = widgets::PictureButton(this, "btn_Gather_1", 20, 50, 56, 20);
  GatherButton->OnClick = [this] { Gather(); };
  GridButton = ModuleButton(this, 20, 70, "格線");
  GridButton->Visible = 0;
  GridButton->OnClick = [this] {
    if (THousing* house = Target(); house && house->Drawing) {
      TWY_DrawFurniture& d = *house->Drawing;
      // Each flag is flipped on its own, so flags that differ before the click still differ after
      // it.
      for (uint8_t* flag : {&d.ZoneGrid, &d.Boxes, &d.BoxEdges, &d.FullGrid}) *flag = *flag ? 0 : 1;
    }
    Hide();
  };
  ModeButton = ModuleButton(this, 20, 90, "模式");
  ModeButton->OnClick = [this] { ToggleDecorMode(); };
  CounterButton = ModuleButton(this, 20, 110, "1");
  CounterButton->OnClick = [this] { CycleCounter(); };
  ClearPillarsButton = ModuleButton(this, 20, 130, "SendData");
  ClearPillarsButton->OnClick = [this] {
    if (THousing* house = Target()) HandPillarList(*house, kClearPillars, std::string(48, '\0'));
  };
  NoPillarChangeButton = ModuleButton(this, 20, 150, "1");
  NoPillarChangeButton->OnClick = [this] {
    if (THousing* house = Target()) HandPillarList(*house, kNoPillarChange, {});
  };
  ZoneButton = ModuleButton(this, 20, 170, nullptr);
  ZoneButton->OnClick = [this] {
    if (THousing* house = Target()) net::SendCampByte(kZoneReportSub, house->HomeZone());
  };
  constexpr const char* kModes[] = {"None", "Add", "Del", "Move"};
  // The index is the edit mode itself, so the order of kModes must match the values SetEditMode
  // takes. The buttons stand in a second column at y 110, 130, 150 and 170.
  for (uint8_t mode = 0; mode < 4; ++mode) {
    widgets::TQo_FixedButton* b = ModuleButton(this, 76, 110 + 20 * mode, kModes[mode]);
    // mode is captured by value, since the loop variable is gone by the time of a click.
    b->OnClick = [this, mode] {
      if (THousing* house = Target()) house->Pillars.SetEditMode(mode);
    };
    PillarModeButtons[mode] = b;
  }
  // The first panel built becomes the shared one; a later one leaves it in place, and the
  // destructor clears the pointer only if it is its own.
  if (!g_furAdjustForm) g_furAdjustForm = this;
}

TWY_FurAdjust::~TWY_FurAdjust() {
  if (g_furAdjustForm == this) g_furAdjustForm = nullptr;
}

THousing* TWY_FurAdjust::Target() const { return House ? House : Housing(); }

void TWY_FurAdjust::Rotate() {
  if (THousing* house = Target()) ArrangePanelAfter(RotateSelected(*house));
}

void TWY_FurAdjust::Gather() {
  if (THousing* house = Target()) ArrangePanelAfter(GatherSelected(*house));
}

void TWY_FurAdjust::ToggleDecorMode() {
  // The housing:: prefix is required: inside the class the plain name finds the member, which
  // takes no house.
  if (THousing* house = Target()) housing::ToggleDecorMode(*house);
}

void TWY_FurAdjust::CycleCounter() {
  // The button shows the counter's new value, 1 to 4.
  if (THousing* house = Target()) CounterButton->SetCaption(std::to_string(housing::CycleCounter(*house)));
}

}  // namespace housing
