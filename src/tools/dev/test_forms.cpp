/*
 * Builds three hidden developer windows from small tables of buttons and wires each button to a
 * handler that opens a tool window, sends a message or calls into the city code. The handlers ask
 * TestFormsAllowed when they are clicked, not when the window is built, so a right gained or lost
 * later counts at once. Little state is kept here: the view flag, the route step and the people
 * switch belong to other modules, and the handlers change them in place and then refresh the
 * caption where there is one.
 */
#include "tools/dev/test_forms.h"

#include <vector>

#include "actors/hum_manage.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "city/city_manage.h"
#include "gamedb/rules/rule_predicates.h"
#include "net/message_groups.h"
#include "net/messages/city/city_messages.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/hud.h"
#include "seams/navigation.h"
#include "seams/shell.h"
#include "tools/gm/console_text.h"
#include "tools/tool_widgets.h"
#include "tools/tools_seams.h"
#include "widgets/boxes/notice_box.h"

namespace tools {

namespace {

constexpr TColor kBlack = 0x000000;
// The city panel's route test goes here when its field holds no number.
constexpr uint16_t kDefaultRouteScene = 10142;

seams::MainForm& TestFormsShell() { return base::Service<seams::MainForm>(); }

// With no game-master tools object the answer is no, so the buttons stay dead. A right of 0 is no
// free pass here: it is still put to Allowed.
bool TestFormsAllowed(uint8_t right) {
  const TGameMasterTools* tools = GameMasterTools();
  return tools && tools->Allowed(right);
}

using widgets::Notice;

// Any flag other than 1 or 2 reads "2D", so a caption exists for every byte value.
const char* ViewModeCaption(uint8_t flag) { return flag == 1 ? "3D-1" : flag == 2 ? "2D-2" : "2D"; }

}  // namespace

TKX_TestForm1::TKX_TestForm1() {
  Name = "TKX_TestForm1";
  SetPicture("form_module_1", 230, 30, 220, 220, 1, 0, 0, 218, 218);
  Visible = 0;
  CloseButton(this, W - 50, 25);
  struct TTool {
    const char* Caption;
    int32_t X, Y;
    TColor Colour;
    const char* Window;
    uint8_t Right;  // 0: a toggle without a gate
  };
  static constexpr TTool kTools[] = {
      {"計算機", 20, 40, kBlack, "TKX_Compute", 51},    {"傳送器", 85, 40, kBlack, "TKX_TransmiForm", 51},
      {"FNpcMK", 20, 80, kBlack, "TFNPC_MakeForm", 51}, {"地球儀", 85, 80, kBlack, "TGlobaForm", 51},
      {"GPS", 20, 120, kBlack, "TGPSForm", 51},         {"標記Npc", 85, 120, kBlack, "TSendtoNpcForm", 105},
      {"事件用", 20, 155, kGreen, "TPF_MenuForm", 0},   {"排課", 85, 155, kGreen, "TQK_PetChoseForm", 0},
  };
  // Each lambda copies its whole row. The row's pointers lead to string literals, which live as
  // long as the program, so a click long after the constructor still finds them.
  for (const TTool& tool : kTools) {
    widgets::TQo_Button* button = TextButton(this, tool.Caption, tool.X, tool.Y, 56, 20, "btn_module_1", tool.Colour);
    // A right of 0 picks the toggle. "GPS" carries 51, so its click calls ShowTool and a second
    // click does not hide the window; "事件用" carries 0 and goes to ToggleTool, which does.
    if (tool.Right != 0)
      button->OnClick = [this, tool] { ShowTool(tool.Window, tool.Right); };
    else
      button->OnClick = [this, tool] { ToggleTool(tool.Window); };
  }
  // The first caption comes from the shared flag, which may already have been changed before this
  // window was made.
  ViewModeButton = TextButton(this, ViewModeCaption(gamedb::TiltedViewFlag), 150, 40);
  ViewModeButton->OnClick = [this] { ViewModeClick(); };
}

void TKX_TestForm1::ShowTool(const char* className, uint8_t right) {
  if (TestFormsAllowed(right)) TestFormsShell().ShowWindow(className);
}

// Asks the shell whether the window is up instead of remembering the last click, so a window
// closed by other means is shown by the next click.
void TKX_TestForm1::ToggleTool(const char* className) {
  if (!TestFormsAllowed(0)) return;
  if (TestFormsShell().WindowShown(className))
    TestFormsShell().HideWindow(className);
  else
    TestFormsShell().ShowWindow(className);
}

void TKX_TestForm1::ViewModeClick() {
  if (!TestFormsAllowed(0)) return;
  uint8_t& flag = gamedb::TiltedViewFlag;
  // The sum is worked out as an int before the remainder, so 2 gives 3 % 3 = 0 and even 255 gives
  // 256 % 3 = 1: the flag ends in 0..2 whatever it held.
  flag = static_cast<uint8_t>((flag + 1) % 3);
  ViewModeButton->SetCaption(base::Big5Text(ViewModeCaption(flag)));
}

TKV_TestForm1::TKV_TestForm1() {
  Name = "TKV_TestForm1";
  SetPicture("form_module_1", 230, 30, 400, 300, 1, 0, 0, 218, 218);
  Visible = 0;
  CloseButton(this, W - 50, 25);
  Combo = new widgets::THJ_ComboBox(this);
  Combo->SetPicture("Panel27", 20, 50, 120, 22, 1, 0, 0, 110, 22);
  Combo->SetArrowPicture("");
  Combo->LayoutList();
  // Two passes over four lines give the list eight items, each text standing in it twice.
  for (int pass = 0; pass < 2; ++pass)
    for (const char* line : {"asdasdasdasd", "zxczxczxczxc", "qweqweqweqwe", "中文測試中文"})
      Combo->AddItem(base::Big5Text(line));
  TextButton(this, "計算機", 20, 40);  // does nothing
  TextButton(this, "加能量", 20, 70)->OnClick = [this] { RouteStepClick(2); };
  TextButton(this, "減能量", 20, 110)->OnClick = [this] { RouteStepClick(3); };
}

void TKV_TestForm1::RouteStepClick(uint8_t step) {
  player::TPlayer* me = player::LocalPlayer();
  if (!me || !TestFormsAllowed(0)) return;
  // StepRoute takes no argument, so the step must be in RouteStep before the call.
  me->RouteStep = step;
  me->StepRoute();
}

TBuildTestForm::TBuildTestForm() {
  Name = "TBuildTestForm";
  SetPicture("form_module_2", 230, 30, 320, 220, 1, 0, 0, 218, 218);
  Visible = 0;
  CloseButton(this, W - 23, 23);
  struct TCitySend {
    const char* Caption;
    int32_t X, Y;
    uint8_t Sub;
  };
  // The last number of a row is the sub its button sends: a click on "加資源" ends in CitySend(202).
  // The numbers are not consecutive, so they are written out and not counted from the row's index.
  static constexpr TCitySend kSends[] = {{"加資源", 193, 60, 202}, {"加人", 249, 60, 203},   {"完成", 160, 80, 205},
                                         {"測火", 25, 140, 206},   {"測颱", 81, 140, 207},   {"測地", 137, 140, 208},
                                         {"測瘧疾", 81, 180, 210}, {"測暴動", 137, 180, 211}};
  // Only the sub is copied into the lambda; the row itself is not needed after the loop.
  for (const TCitySend& send : kSends)
    TextButton(this, send.Caption, send.X, send.Y)->OnClick = [this, sub = send.Sub] { CitySend(sub); };
  TextButton(this, "進城", 25, 60)->OnClick = [] {
    if (TestFormsAllowed(0)) city::AskEnterCitySystem(false);
  };
  TextButton(this, "Map", 81, 60)->OnClick = [] {
    if (TestFormsAllowed(0)) TestFormsShell().ShowWindow("THJ_MissionList");
  };
  TextButton(this, "離開", 137, 60);  // 89/2 has no body: nothing goes out
  TextButton(this, "Next", 25, 80)->OnClick = [this] { NextClick(); };
  TextButton(this, "刪路Mode", 25, 100)->OnClick = [] {
    if (TestFormsAllowed(0)) city::EnterRoadDeleteMode();
  };
  TextButton(this, "測戰鬥", 81, 100)->OnClick = [this] { SiegeClick(); };
  TextButton(this, "測被打", 137, 100)->OnClick = [] {
    if (!TestFormsAllowed(0)) return;
    city::SendCityTest();
  };
  // The pointer is kept because ShowPeopleClick changes this button's caption.
  ShowPeopleButton = TextButton(this, "顯示人", 193, 100);
  ShowPeopleButton->OnClick = [this] { ShowPeopleClick(); };
  // The strategic map's display flag it inverts is read by nothing, so the
  // map keeps none and the click changes nothing.
  TextButton(this, "村管理", 25, 120);
  TextButton(this, "稅收", 193, 140)->OnClick = [this] { TaxClick(); };
  TextButton(this, "災難", 249, 140)->OnClick = [this] { DisasterClick(); };
  TextButton(this, "派兵", 25, 160)->OnClick = [this] { RouteClick(); };
  TextButton(this, "搶城", 25, 180)->OnClick = [this] { SiteClick(); };
  SceneEdit = TextEditor(this, 85, 80, 70, 20, "104");
  TargetEdit = TextEditor(this, 85, 160, 70, 20, "1");
  SpareEdit = TextEditor(this, 155, 160, 70, 20, "0");
}

void TBuildTestForm::Paint() {
  // The form paints first so that the number is drawn over its picture. The job count is asked for
  // anew at each paint and is not stored.
  TQo_Form::Paint();
  DrawLabelText(*this, 50, 200, std::to_string(city::CityJobCount()));
}

void TBuildTestForm::CitySend(uint8_t sub) {
  if (TestFormsAllowed(0)) net::FConnect().SendMsg(net::MsgCity, sub, 0);
}

void TBuildTestForm::NextClick() {
  if (!TestFormsAllowed(0)) return;
  seams::Hud& hud = base::Service<seams::Hud>();
  // Layout 0 goes to 1 and any other layout goes back to 0.
  hud.ArrangeMainButtons(hud.MainButtonBarMode() == 0 ? 1 : 0);
}

void TBuildTestForm::SiegeClick() {
  if (!TestFormsAllowed(0)) return;
  // Shows the notice and leaves in one statement, so no siege is asked for while the fortress is
  // not ready.
  if (!city::FortressReadyForSiege()) return Notice("你的要塞等級尚未到二級", 1500);
  city::RequestSiegeFight();
}

void TBuildTestForm::ShowPeopleClick() {
  actors::THumManage* people = actors::HumManage();
  if (!people || !TestFormsAllowed(0)) return;
  // The city list's people, not the scene's whole list (which a scene change
  // owns).
  uint8_t& shown = people->City.ShowPeople;
  // Any nonzero value counts as shown and becomes 0. The caption then names the new state: 0 gives
  // "不秀人", 1 gives "顯示人".
  shown = shown ? 0 : 1;
  ShowPeopleButton->SetCaption(base::Big5Text(shown ? "顯示人" : "不秀人"));
}

void TBuildTestForm::TaxClick() {
  if (!TestFormsAllowed(0)) return;
  // The "1" needs no conversion because ASCII digits are the same bytes in Big5. The click writes
  // a line to the town record and does nothing else.
  city::AddTownRecordMessage(base::Big5Text("獲得稅收") + base::Big5Text("增加") + "1" + base::Big5Text("黃金"),
                             platform::GetClock().Now());
}

void TBuildTestForm::DisasterClick() {
  if (!TestFormsAllowed(0)) return;
  city::StartTyphoon(46, 46, 46, 32);
}

void TBuildTestForm::RouteClick() {
  const player::TPlayer* me = player::LocalPlayer();
  if (!me || !TestFormsAllowed(0)) return;
  const std::optional<int64_t> typed = WholeNumber(TargetEdit->Text);
  // The limit is that of the 16-bit scene number, so the cast below loses nothing. "104" gives
  // 104; an empty field, "12a" and "70000" all give 10142. WholeNumber refuses a sign, so no lower
  // bound is needed.
  const int64_t target = typed && *typed <= 65535 ? *typed : kDefaultRouteScene;
  std::vector<seams::Navigation::DoorStep> steps;
  if (!base::Service<seams::Navigation>().FindDoorRoute(me->SceneNo, static_cast<uint16_t>(target), steps)) {
    Notice("沒通", 1000);
    return;
  }
  // One message per door, as "scene,x,y". A route found with no steps prints none of them, yet
  // still ends in the "有通" notice.
  for (const seams::Navigation::DoorStep& step : steps)
    base::Service<seams::MessageBox>().ShowMessage(std::to_string(step.Scene) + "," + std::to_string(step.X) + "," +
                                                   std::to_string(step.Y));
  Notice("有通", 1000);
}

void TBuildTestForm::SiteClick() {
  if (!TestFormsAllowed(0)) return;
  // 90/40 as the world city manager takes a proposed site: (23, 13).
  const std::string site = net::CitySiteOffer{23, 13}.Encode();
  // The group goes in as the first argument, so the body is passed without its first encoded byte.
  // The view points into `site`, which therefore has to live through the call.
  net::FConnect().DispatchMsg(net::MsgWorldVillage, std::string_view(site).substr(1));
}

}  // namespace tools
