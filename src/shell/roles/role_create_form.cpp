/*
 * Runs role creation as a page machine: page 0 returns to the role list, pages 1 to 5 choose
 * figure, name, attribute points, patron and colours, and page 6 hands over to a password window.
 * GoToPage clears the old page, dresses the preview and lets SetUpPage show the new one, while the
 * button handlers decide whether a move is allowed. The preview body doubles as the data store
 * from which SendCreation takes the look values. FramePass drives the door and intro animations
 * and holds the form back meanwhile. Hide resets the choices, so sending must come first.
 */
#include "shell/roles/role_create_form.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "base/big5_text.h"
#include "base/time_utils.h"
#include "hud/system/connect_file.h"
#include "media/pictures/database/picture_database.h"
#include "media/sound/sound_system.h"
#include "media/text/text_writer.h"
#include "net/control_fields.h"
#include "net/message_groups.h"
#include "net/messages/road/road_records.h"
#include "net/messages/road/role_messages.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "shell/frame/word_filter.h"
#include "shell/login/account_password_form.h"
#include "shell/login/login_hosts.h"
#include "shell/roles/role_password_form.h"
#include "shell/startup/window_setup.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/input_device.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_state.h"

namespace shell {

namespace {

constexpr uint8_t kDefaultDigit = 4;
constexpr int32_t kRoleCreateFormDoorTravel = 140;
constexpr uint32_t kIntroStepMs = 80;
constexpr int32_t kRoleCreateFormNameWrap = 800, kRoleCreateFormNameLineHeight = 16;  // the name label: one line
constexpr uint8_t kBodyAction = 11, kPortraitAction = 37;
// The clothes every preview starts in.
constexpr uint16_t kDefaultGarment = 21000, kDefaultShoes = 24000;

// Null until MakeCreateCharacter or SetCreateCharacter stores a window, so users of
// CreateCharacter must allow for that.
TWY_CreateCharacter* gCreateCharacter = nullptr;

void CopyLook(const actors::THuman& from, actors::THuman& to) {
  to.BodyKind = from.BodyKind;
  to.SecondLookNo = from.SecondLookNo;
  to.LookNo = from.LookNo;
  to.LookPattern = from.LookPattern;
  to.MainEquip = from.MainEquip;
}

// The look-pattern digits of colour parts 1..4, red, green, blue.
constexpr std::array<std::array<int32_t, 3>, 5> kPartDigits = {
    {{0, 0, 0}, {3, 4, 5}, {39, 40, 41}, {6, 7, 8}, {9, 10, 11}}};
// Indexed by ColourPart, 1 to 4; entry 0 only fills the place, as in kPartDigits.
constexpr std::array<int32_t, 5> kMarkerX = {0, 399, 447, 491, 539};

struct TFigurePlace {
  int32_t X, Y, W, H;
};
// Figures 1..10; 4 and 5 are 139 wide until first re-pictured.
constexpr std::array<TFigurePlace, 11> kFigurePlaces = {{{0, 0, 0, 0},
                                                         {214, 176, 142, 333},
                                                         {213, 176, 142, 333},
                                                         {213, 177, 142, 332},
                                                         {214, 175, 142, 334},
                                                         {214, 175, 142, 334},
                                                         {435, 175, 156, 342},
                                                         {435, 184, 156, 325},
                                                         {460, 182, 132, 327},
                                                         {435, 175, 156, 334},
                                                         {435, 175, 156, 334}}};

struct TAttributeHelp {
  const char* Title;
  const char* Text;
};
// The rows stand in the order of AttributePoints, because the help and the numbers on page 3 are
// both looked up by row minus one.
constexpr std::array<TAttributeHelp, 5> kAttributeHelp = {{
    {"   STR 力量", "肌肉的爆發力；影響近距離攻擊及物理武器所能造成的殺傷力(ATK)"},
    {"   CON 體質", "身體所能負荷的程度；影響最大生命值(MaxHP)和物理防禦力(DEF)"},
    {"   INT 智力", "對於術能方面的能力；影響非物理性攻擊所造成的殺傷力(MATK)"},
    {"   WIS 智慧", "面對術能攻擊的抗性；影響最大魔力(MaxSp)和 基礎抗魔法值(MDEF)"},
    {"   AGI 敏捷", "對外在的及時反應速度；影響在戰場上的先後順序(SPD)"},
}};

struct TPortraitPicture {
  const char* Name;
  int32_t X, Y, W, H;
};
// One page per chosen element, holding the pictures of both portraits for that choice. Names,
// places and sizes differ between the two pages, so ChoosePatron has to set both portraits again
// each time.
struct TPatronPage {
  TPortraitPicture Fire, Water;
  const char* Title;
  std::array<const char*, 3> Lines;
};
// Elements 2 (water) and 3 (fire).
const TPatronPage kPatronPages[2] = {
    {{"Icon_EleSylvaes_2_1", 261, 167, 162, 240},
     {"Icon_EleSylvaes_1", 424, 167, 172, 240},
     "             克爾朵Clotho",
     {"朝露中誕生的Vaelith，擁有純潔無瑕的靈魂，", "以及萬物中最美好的事物－希望。",
      "擅長各種輔助技能，擁有以柔克剛的力量。"}},
    {{"Icon_EleSylvaes_2", 261, 167, 171, 240},
     {"Icon_EleSylvaes_1_1", 434, 168, 162, 240},
     "           拉琪希絲Lachesis",
     {"闇火中誕生的Vaelith，徘徊在光明與黑暗之間", "主宰著勇氣之石，擅長攻擊。", "賦予玩家如焰火般能吞噬一切的力量。"}},
};

widgets::TQo_FixedButton* RoleCreateFormMakeButton(widgets::TQo_GrBasic* parent, const std::string& picture, int32_t x,
                                                   int32_t y, int32_t w, int32_t h, int32_t tag) {
  auto* button = widgets::PictureButton(parent, picture, x, y, w, h);
  // The tag is what the button hands to its OnClickTag handler, so it must follow the numbering
  // that handler uses; the same number means different things in different groups of buttons.
  button->Tag = tag;
  button->Visible = 0;
  return button;
}

void Repicture(widgets::TQo_GrBasic& widget, const std::string& picture, int32_t x, int32_t y, int32_t w, int32_t h) {
  widget.SetPicture(picture, x, y, w, h, 1, 0, 0, w, h);
}

// Milliseconds between two date-times, to the nearest millisecond.
int64_t MsBetween(double from, double to) { return static_cast<int64_t>(std::nearbyint((to - from) * 86400000.0)); }

}  // namespace

bool TCreateRoleWindows::NameAcceptable(const std::string& big5) { return NameHasBannedWord(big5); }

TWy_InputPwAndDarkPw* TCreateRoleWindows::PasswordWindow() { return InputPwAndDarkPw(); }

// The handlers of both buttons are overwritten each time, so whatever they did for an earlier use
// of this shared window is gone. Without the window neither callback is stored or called.
void TCreateRoleWindows::ShowSecondPassword(std::function<void()> onOk, std::function<void()> onCancel) {
  THJ_CBAccChangePass* window = CBAccChangePass();
  if (!window) return;
  window->SetSecondMode();
  window->OkButton->OnClick = std::move(onOk);
  window->CancelButton->OnClick = std::move(onCancel);
  window->Show();
}

bool TCreateRoleWindows::CheckSecond() {
  THJ_CBAccChangePass* window = CBAccChangePass();
  // A missing window counts as a failed check, so SecondPasswordOk then sends nothing.
  return window && window->CheckSecond();
}

void TCreateRoleWindows::HideSecondPassword() {
  if (THJ_CBAccChangePass* window = CBAccChangePass()) window->Hide();
}

std::string TCreateRoleWindows::SecondPasswordText() {
  THJ_CBAccChangePass* window = CBAccChangePass();
  return window ? window->SecondEditors[0]->Text : std::string();
}

// Builds the widgets of all pages at once and leaves showing them to SetUpPage. Reset has to come
// after NameEditor is made, because it clears that editor.
TWY_CreateCharacter::TWY_CreateCharacter() {
  Name = "CreateCharacter";
  Visible = 0;
  Draggable = 0;
  // Its own buttons lead on or back; Esc would leave an empty screen.
  EscClosable = 0;
  KeepOnScreen = 0;
  X = 0;
  Y = 0;

  MalePanel = new widgets::TQo_Component(this);
  Repicture(*MalePanel, "NotSelectMale", 318, 479, 88, 21);
  MalePanel->SetHint(base::Big5Text("男性"));
  FemalePanel = new widgets::TQo_Component(this);
  Repicture(*FemalePanel, "NotSelectFeMale", 518, 479, 120, 21);
  FemalePanel->SetHint(base::Big5Text("女性"));
  for (int32_t figure = 1; figure <= 10; ++figure) {
    auto* widget = new widgets::TQo_Component(this);
    const TFigurePlace& place = kFigurePlaces[figure];
    const bool male = figure <= 5;
    const int32_t width = figure == 4 || figure == 5 ? 139 : place.W;
    Repicture(*widget, (male ? "Char_Male_" : "Char_female_") + std::to_string(male ? figure : figure - 5), place.X,
              place.Y, width, place.H);
    widget->Tag = figure;
    // A click on a figure only picks its sex; the figure within that sex is changed with the
    // arrows.
    widget->OnClick = [this, male] { male ? SelectMale() : SelectFemale(); };
    Figures[figure] = widget;
  }
  MalePanel->Visible = 0;
  FemalePanel->Visible = 0;
  ShowFigures(false);
  const auto pageTag = [this](int32_t tag) { PageButtonClick(tag); };
  OkButton = RoleCreateFormMakeButton(this, "btn_ok_1", 0, 0, 88, 25, 1);
  NextButton = RoleCreateFormMakeButton(this, "Btn_Next_2", 0, 0, 88, 25, 2);
  PrevButton = RoleCreateFormMakeButton(this, "Btn_Prev_L_2", 0, 0, 88, 25, 3);
  DefaultButton = RoleCreateFormMakeButton(this, "Btn_Default", 475, 482, 75, 25, 4);
  FigureLeft = RoleCreateFormMakeButton(this, "Btn_ArrowL_1", 178, 240, 17, 27, 5);
  FigureRight = RoleCreateFormMakeButton(this, "Btn_ArrowR_1", 386, 240, 17, 27, 6);
  FigureLeft->SetHint(base::Big5Text("上一種造型"));
  FigureRight->SetHint(base::Big5Text("下一種造型"));
  for (widgets::TQo_FixedButton* button : {OkButton, NextButton, PrevButton, DefaultButton, FigureLeft, FigureRight})
    button->OnClickTag = pageTag;

  NameEditor = new widgets::TQo_Editor(this);
  NameEditor->SetPicture("Panel27", 397, 360, 110, 22, 1, 0, 0, 110, 22);
  NameEditor->SetBorders(2, 2, 2, 2);
  NameEditor->Relayout();
  NameEditor->Color = 0xFFFFFF;
  NameEditor->SetMaxLength(10);
  NameEditor->Name = "CreateRoleName";
  NameEditor->Visible = 0;

  for (int32_t tag = 1; tag <= 10; ++tag) {
    // Two arrows per attribute, in rows 29 pixels apart: tags 1 and 2 stand at y 361, tags 9 and
    // 10 at 477. Odd is the left arrow, which takes a point back in PointArrowClick.
    const bool left = tag % 2 == 1;
    PointArrows[tag] = RoleCreateFormMakeButton(this, left ? "Btn_ArrowL_4" : "Btn_ArrowR_4", left ? 326 : 392,
                                                361 + 29 * ((tag - 1) / 2), 17, 27, tag);
    PointArrows[tag]->OnClickTag = [this](int32_t t) { PointArrowClick(t); };
  }
  const TPatronPage& fire = kPatronPages[1];
  FirePortrait =
      RoleCreateFormMakeButton(this, fire.Fire.Name, fire.Fire.X, fire.Fire.Y, fire.Fire.W, fire.Fire.H, kFire);
  WaterPortrait =
      RoleCreateFormMakeButton(this, fire.Water.Name, fire.Water.X, fire.Water.Y, fire.Water.W, fire.Water.H, kWater);
  for (widgets::TQo_FixedButton* portrait : {FirePortrait, WaterPortrait})
    portrait->OnClickTag = [this](int32_t element) { ChoosePatron(element); };
  ElementIcon = new widgets::TQo_Component(this);
  Repicture(*ElementIcon, ElementIconName(kFire), 443, 167, 25, 25);
  ElementIcon->Visible = 0;
  for (int32_t tag = 1; tag <= 4; ++tag) {
    ColourTabs[tag] = RoleCreateFormMakeButton(this, std::to_string(tag), 402 + 45 * (tag - 1), 348, 44, 28, tag);
    ColourTabs[tag]->OnClickTag = [this](int32_t t) { ChooseColourPart(t); };
  }
  static constexpr int32_t kArrowRows[] = {387, 422, 456};
  for (int32_t tag = 1; tag <= 6; ++tag) {
    // Odd tags are the right arrows here, the reverse of the point arrows, because
    // ColourArrowClick raises the value on an odd tag. Tags 1 and 2 belong to red, 3 and 4 to
    // green, 5 and 6 to blue.
    const bool up = tag % 2 == 1;
    ColourArrows[tag] = RoleCreateFormMakeButton(this, up ? "Btn_ArrowR_4" : "Btn_ArrowL_4", up ? 576 : 425,
                                                 kArrowRows[(tag - 1) / 2], 17, 27, tag);
    ColourArrows[tag]->OnClickTag = [this](int32_t t) { ColourArrowClick(t); };
  }
  TextBox = new widgets::TQo_SelectText(this);
  TextBox->Color = 0xFFFFFF;
  TextBox->Visible = 0;
  TitleBox = new widgets::TQo_SelectText(this);
  TitleBox->SetBounds(460, 377, 140, 140);
  TitleBox->Visible = 0;

  for (TZJ_RoleImage* preview : {&MainPreview, &DressedPreview}) {
    preview->SetSize(40, 90);
    preview->Visible = 0;
  }
  Reset();
}

TWY_CreateCharacter* CreateCharacter() { return gCreateCharacter; }
void SetCreateCharacter(TWY_CreateCharacter* window) { gCreateCharacter = window; }

widgets::TQo_GrBasic* MakeCreateCharacter(const TWindowEntry& /*entry*/) {
  gCreateCharacter = new TWY_CreateCharacter();
  return gCreateCharacter;
}

// ---------------------------------------------------------------- pages

void TWY_CreateCharacter::HidePageWidgets() {
  const std::initializer_list<widgets::TQo_GrBasic*> pageWidgets = {
      OkButton,   NextButton,   PrevButton,    DefaultButton, FigureLeft, FigureRight,
      NameEditor, FirePortrait, WaterPortrait, ElementIcon,   TitleBox,   TextBox};
  for (widgets::TQo_GrBasic* w : pageWidgets) w->Visible = 0;
  for (int32_t tag = 1; tag <= 10; ++tag) PointArrows[tag]->Visible = 0;
  for (int32_t tag = 1; tag <= 6; ++tag) ColourArrows[tag]->Visible = 0;
  for (int32_t tag = 1; tag <= 4; ++tag) ColourTabs[tag]->Visible = 0;
  // The first page's own widgets go too, or they would stand on every page.
  MalePanel->Visible = 0;
  FemalePanel->Visible = 0;
  ShowFigures(false);
  MainPreview.Visible = 0;
  DressedPreview.Visible = 0;
  TitleBox->Clear();
  TextBox->Clear();
  // Pages 2, 3 and 4 share the text box, so it starts each page empty with the standard row height
  // and size; SetUpPage then changes what its page needs.
  TextBox->SetRowHeight(20);
  TextBox->SetBounds(TextBox->X, TextBox->Y, 275, 80);
  // Goes with the cleared boxes: if the old row stayed here, UpdateAttributeHelp would take its
  // text as still shown and leave the boxes empty.
  HelpRow = 0;
  NameLabelOn = 0;
  MainPreview.ShowPortrait = 1;
  MainPreview.PreviewPortrait.Action = kPortraitAction;
  MainPreview.PreviewPortrait.ScreenX = kPortraitX;
  MainPreview.PreviewPortrait.ScreenY = kPortraitY;
}

// Moves one page on or back, with 0 and 6 as the ends. Hiding comes first because it resets the
// shared boxes, and dressing comes before SetUpPage because page 5 copies the dressed body.
// CreatePage still holds the old number while SetUpPage runs and is written last.
void TWY_CreateCharacter::GoToPage(bool Forward) {
  if (Forward && CreatePage >= 6) return;
  if (!Forward && CreatePage == 0) return;
  HidePageWidgets();
  const uint8_t previous = CreatePage;
  const uint8_t page = Forward ? CreatePage + 1 : CreatePage - 1;
  DressDefault();
  MainPreview.PreviewBody.Action = MainPreview.PreviewBody.ActionRow = kBodyAction;
  SetUpPage(page, previous);
  CreatePage = page;
}

void TWY_CreateCharacter::SetUpPage(uint8_t Page, uint8_t Previous) {
  const auto placeButton = [](widgets::TQo_FixedButton* button, int32_t x) {
    button->SetPos(x, 515);
    button->Visible = 1;
  };
  switch (Page) {
    case 0:
      net::FConnect().SendMsg(net::MsgLogin, 3, 0);
      Hide();
      base::Service<TCreateRoleHost>().ShowRoleSelection();
      // With 0 here the next scene entry record makes RevSceneEnter take the player's id from
      // AccountNo again.
      net::Control().RoleEntered = 0;
      break;
    case 1:
      MalePanel->Visible = 1;
      FemalePanel->Visible = 1;
      FigureLeft->Visible = 1;
      FigureRight->Visible = 1;
      // Selecting again brings the pictures, the arrow places and ShownFigure in line with the
      // chosen sex; any value but 2 counts as male.
      ChosenSex == 2 ? SelectFemale() : SelectMale();
      ShowFigures(true);
      placeButton(PrevButton, 307);
      placeButton(NextButton, 414);
      break;
    case 2:
      // Writes the figure chosen on page 1 into the preview. It is also needed on the way back
      // from page 3, where the Prev button has just put the base shape there.
      ApplyFigure();
      NameEditor->Visible = 1;
      if (Handler && Handler->Device) Handler->Device->SetFocus(NameEditor);
      placeButton(PrevButton, 327);
      placeButton(NextButton, 434);
      MainPreview.SetPos(505, 200);
      MainPreview.Visible = 1;
      TextBox->SetBounds(295, 430, TextBox->W, TextBox->H);
      TextBox->SetRowHeight(22);
      for (const char* line :
           {"不可使用不雅文字命名", "不可使用已經存在於遊戲中的重複名稱", "建議盡量不要與其他玩家使用類似名稱"})
        TextBox->AddLine(base::Big5Text(line));
      TextBox->Visible = 1;
      break;
    case 3:
      placeButton(PrevButton, 327);
      placeButton(NextButton, 434);
      MainPreview.SetPos(505, 200);
      MainPreview.Visible = 1;
      NameLabelOn = 1;
      for (int32_t tag = 1; tag <= 10; ++tag) PointArrows[tag]->Visible = 1;
      TextBox->SetBounds(457, 397, 126, 120);
      TextBox->Visible = 1;
      TitleBox->SetBounds(460, 377, 140, 140);
      TitleBox->Visible = 1;
      break;
    case 4:
      FirePortrait->Visible = 1;
      WaterPortrait->Visible = 1;
      placeButton(PrevButton, 327);
      placeButton(NextButton, 434);
      // HidePageWidgets has emptied the text box, so the current element is chosen again to refill
      // it.
      ChoosePatron(PatronElement);
      // Going back from the colour page drops the colours chosen there.
      if (Previous == 5) DefaultColours();
      TextBox->SetBounds(275, 420, 320, 80);
      TextBox->Visible = 1;
      break;
    case 5:
      placeButton(PrevButton, 327);
      // Without a role password there is no need for page 6, so OK takes the place of Next and
      // sends the creation from this page.
      placeButton(NoRolePassword ? OkButton : NextButton, 434);
      DefaultButton->Visible = 1;
      // Has to happen before the loop below empties the main preview's equipment: the dressed
      // preview keeps garment 21000 and shoes 24000, while the main one shows the body without
      // them.
      CopyLook(MainPreview.PreviewBody, DressedPreview.PreviewBody);
      DressedPreview.SetPos(505, 200);
      DressedPreview.Visible = 1;
      MainPreview.SetPos(305, 380);
      MainPreview.Visible = 1;
      NameLabelOn = 1;
      for (int32_t tag = 1; tag <= 6; ++tag) ColourArrows[tag]->Visible = 1;
      for (int32_t tag = 1; tag <= 4; ++tag) ColourTabs[tag]->Visible = 1;
      for (int32_t slot = 1; slot <= 6; ++slot) MainPreview.PreviewBody.MainEquip[slot].ItemId = 0;
      ElementIcon->SetPos(443, 167);
      ElementIcon->Visible = 1;
      break;
    case 6:
      // The callbacks set here are the way out of page 6, since PageButtonClick turns pages only
      // from 1 to 5.
      if (UseAccountPassword) {
        base::Service<TCreateRoleHost>().ShowSecondPassword([this] { SecondPasswordOk(); },
                                                            [this] { SecondPasswordCancel(); });
      } else if (TWy_InputPwAndDarkPw* passwords = base::Service<TCreateRoleHost>().PasswordWindow()) {
        passwords->SetMode(TWy_InputPwAndDarkPw::kCreation);
        passwords->OkButton->OnClick = [this] { PasswordOk(); };
        passwords->SecondButton->OnClick = [this] { PasswordBack(); };
        passwords->Show();
      }
      break;
    default:
      break;
  }
}

void TWY_CreateCharacter::PageButtonClick(int32_t Tag) {
  // From a sent name check until the flag is cleared no button acts, so the player cannot leave
  // the page while the name is being checked.
  if (NameCheckPending) return;
  switch (Tag) {
    case 1:
      if (CreatePage != 5) return;
      // The request has to go out before Hide, whose Reset clears the points, the element and the
      // look it is built from.
      SendCreation(1);
      Hide();
      base::Service<TCreateRoleHost>().StopSoundEffects();
      return;
    case 2:
      // Next on the name page does not turn the page by itself; it only starts the check.
      if (CreatePage == 2) return NameCheck();
      if (CreatePage == 3 && PointsLeft != 0) return Notice("點數尚未分配完畢");
      if (CreatePage >= 1 && CreatePage <= 5) GoToPage(true);
      return;
    case 3:
      if (CreatePage == 3) SetBaseShape();
      if (CreatePage >= 1 && CreatePage <= 5) GoToPage(false);
      return;
    case 4:
      if (CreatePage == 5) DefaultColours();
      return;
    case 5:
      return PrevFigure();
    case 6:
      return NextFigure();
    default:
      return;
  }
}

void TWY_CreateCharacter::NameCheck() {
  const std::string& name = NameEditor->Text;
  if (name.empty()) return Notice("沒有名字");
  // Counts bytes, not characters: five two-byte Big5 characters fill the limit.
  if (name.size() > 10) return Notice("名字長度過長");
  if (!base::Service<TCreateRoleHost>().NameAcceptable(name)) return Notice("請勿使用不合法的字眼");
  net::SendRoleNameCheck(name);
  // Set only after the local tests have passed, so a name refused here leaves the buttons working.
  NameCheckPending = 1;
}

// 9/1 carries both passwords unless the role is made without them; 9/3 the
// second password typed in the account password window (what that window's
// second mode is asked for), not the test account's password it is checked
// against. The player keeps no copy afterwards; the system window keeps the
// password the role was made with.
void TWY_CreateCharacter::SendCreation(uint8_t Sub) {
  ComputeLookCodes();
  shell::LoginWindows& login = base::Service<shell::LoginWindows>();
  player::TPlayer* me = player::LocalPlayer();
  net::CreateRoleRequest request;
  request.Sub = Sub;
  request.Values = Creation();
  std::string kept;
  if (Sub == 3) {
    request.Password = CreationSecondPassword();
    // Has to be read before the player's copy is cleared below.
    if (me) kept = me->AccountPassword;
  } else if (NoRolePassword != 0) {
    kept = login.KeptLoginPassword();
  } else {
    request.Password = CreationPassword();
    request.SecondPassword = CreationSecondPassword();
    kept = *request.Password;
  }
  net::SendCreateRole(request);
  if (me) me->AccountPassword.clear();
  hud::RememberRole(login.CurrentRoleIndex(), kept);
  // Staff test roles never write the connection file.
  if (const uint32_t id = player::LocalPlayerId(); id == 100 || id == 101) return;
  // The request is already on its way, so a failure to write the file is swallowed and does not
  // disturb the creation.
  try {
    hud::SaveConnectFile();
  } catch (const std::exception&) {
  }
}

std::string TWY_CreateCharacter::CreationPassword() const {
  TWy_InputPwAndDarkPw* passwords = base::Service<TCreateRoleHost>().PasswordWindow();
  return passwords ? passwords->PasswordText() : std::string();
}

std::string TWY_CreateCharacter::CreationSecondPassword() const {
  // The account window is read only when the role has passwords and UseAccountPassword is set;
  // otherwise the text comes from the password window, or is empty when that window is missing.
  if (!NoRolePassword && UseAccountPassword) return base::Service<TCreateRoleHost>().SecondPasswordText();
  TWy_InputPwAndDarkPw* passwords = base::Service<TCreateRoleHost>().PasswordWindow();
  return passwords ? passwords->SecondPasswordText() : std::string();
}

void TWY_CreateCharacter::PasswordOk() {
  TWy_InputPwAndDarkPw* passwords = base::Service<TCreateRoleHost>().PasswordWindow();
  // A failed validation leaves both windows open and sends nothing, so the player can correct the
  // entry.
  if (!passwords || passwords->Validate(true) != kPasswordOk) return;
  SendCreation(1);
  passwords->Hide();
  Hide();
  base::Service<TCreateRoleHost>().StopSoundEffects();
}

void TWY_CreateCharacter::PasswordBack() {
  // Leads from page 6 to page 5, where the chosen colours are still in place, because only the
  // step from 5 to 4 resets them.
  GoToPage(false);
  if (TWy_InputPwAndDarkPw* passwords = base::Service<TCreateRoleHost>().PasswordWindow()) passwords->Hide();
}

void TWY_CreateCharacter::SecondPasswordOk() {
  if (!base::Service<TCreateRoleHost>().CheckSecond()) return;
  // Sent while both windows still stand: the password text is read from one and the choices from
  // this form, which Hide resets.
  SendCreation(3);
  base::Service<TCreateRoleHost>().HideSecondPassword();
  Hide();
  base::Service<TCreateRoleHost>().StopSoundEffects();
}

void TWY_CreateCharacter::SecondPasswordCancel() {
  GoToPage(false);
  base::Service<TCreateRoleHost>().HideSecondPassword();
}

// ---------------------------------------------------------------- page 1

void TWY_CreateCharacter::PictureFigure(int32_t Figure, bool Chosen) {
  const TFigurePlace& place = kFigurePlaces[Figure];
  const bool male = Figure <= 5;
  // Female pictures are numbered from 1 again: figure 7 becomes Char_Female_2, with _n added while
  // its sex is not the chosen one.
  std::string picture = (male ? "Char_Male_" : "Char_Female_") + std::to_string(male ? Figure : Figure - 5);
  if (!Chosen) picture += "_n";
  Repicture(*Figures[Figure], picture, place.X, place.Y, place.W, place.H);
}

// Makes male the active side: the arrows move beside the male figure, and the current figure of
// each sex gets its chosen or unchosen picture. ShownFigure is what ApplyFigure later turns into
// body values.
void TWY_CreateCharacter::SelectMale() {
  FigureLeft->SetPos(178, 240);
  FigureRight->SetPos(386, 240);
  Repicture(*MalePanel, "SelectMale", 318, 479, 88, 21);
  Repicture(*FemalePanel, "NotSelectFeMale", 518, 479, 120, 21);
  PictureFigure(MaleFigure, true);
  PictureFigure(FemaleFigure, false);
  ShownFigure = MaleFigure;
  ChosenSex = 1;
}

void TWY_CreateCharacter::SelectFemale() {
  FigureLeft->SetPos(412, 240);
  FigureRight->SetPos(618, 240);
  Repicture(*MalePanel, "NotSelectMale", 318, 479, 88, 21);
  Repicture(*FemalePanel, "SelectFeMale", 518, 479, 120, 21);
  PictureFigure(MaleFigure, false);
  PictureFigure(FemaleFigure, true);
  ShownFigure = FemaleFigure;
  ChosenSex = 2;
}

void TWY_CreateCharacter::ShowFigures(bool Visible) {
  for (int32_t figure = 1; figure <= 10; ++figure)
    Figures[figure]->Visible = Visible && (figure == MaleFigure || figure == FemaleFigure) ? 1 : 0;
}

// Steps within the five figures of the chosen sex and wraps: male 1 goes to 5, female 6 to 10. No
// new picture is set, since _n goes only on the current figure of the sex not chosen and comes off
// when that sex is selected.
void TWY_CreateCharacter::PrevFigure() {
  uint8_t& figure = ChosenSex == 2 ? FemaleFigure : MaleFigure;
  const int32_t first = ChosenSex == 2 ? 6 : 1;
  Figures[figure]->Visible = 0;
  figure = static_cast<uint8_t>(figure == first ? first + 4 : figure - 1);
  Figures[figure]->Visible = 1;
  ShownFigure = figure;
}

// The same ring the other way: 5 goes to 1 and 10 to 6.
void TWY_CreateCharacter::NextFigure() {
  uint8_t& figure = ChosenSex == 2 ? FemaleFigure : MaleFigure;
  const int32_t first = ChosenSex == 2 ? 6 : 1;
  Figures[figure]->Visible = 0;
  figure = static_cast<uint8_t>(figure == first + 4 ? first : figure + 1);
  Figures[figure]->Visible = 1;
  ShownFigure = figure;
}

void TWY_CreateCharacter::ApplyFigure() {
  actors::THuman& body = MainPreview.PreviewBody;
  const bool male = ShownFigure <= 5;
  body.BodyKind = male ? 3 : 4;
  // Both sexes number their looks from 0, so figures 3 and 8 both give 2; BodyKind tells them
  // apart.
  body.SecondLookNo = static_cast<uint8_t>(male ? ShownFigure - 1 : ShownFigure - 6);
  body.LookNo = 0;
  // The portrait is a person of its own and needs the same values, or its face would not match the
  // body.
  actors::THuman& portrait = MainPreview.PreviewPortrait;
  portrait.BodyKind = body.BodyKind;
  portrait.SecondLookNo = body.SecondLookNo;
  portrait.Action = kPortraitAction;
}

// ---------------------------------------------------------------- pages 3 to 5

void TWY_CreateCharacter::PointArrowClick(int32_t Tag) {
  if (Tag < 1 || Tag > 10) return;
  // Tags come in pairs: 1 and 2 give index 0, 9 and 10 give index 4. A point only moves between
  // PointsLeft and an attribute, so the total stays at the 5 that Reset hands out.
  uint8_t& points = AttributePoints[(Tag + 1) / 2 - 1];
  if (Tag % 2 == 1) {
    if (points == 0) return;
    --points;
    ++PointsLeft;
  } else {
    if (PointsLeft == 0) return;
    --PointsLeft;
    ++points;
  }
}

void TWY_CreateCharacter::ChoosePatron(int32_t Element) {
  // Clamping keeps the index into kPatronPages at 0 or 1 whatever element is passed.
  PatronElement = static_cast<uint8_t>(std::clamp<int32_t>(Element, kWater, kFire));
  Repicture(*ElementIcon, ElementIconName(PatronElement), ElementIcon->X, ElementIcon->Y, 25, 25);
  const TPatronPage& page = kPatronPages[PatronElement - kWater];
  Repicture(*FirePortrait, page.Fire.Name, page.Fire.X, page.Fire.Y, page.Fire.W, page.Fire.H);
  Repicture(*WaterPortrait, page.Water.Name, page.Water.X, page.Water.Y, page.Water.W, page.Water.H);
  TextBox->Clear();
  TextBox->AddColoredLine(base::Big5Text(page.Title), 0xFFFF);
  for (const char* line : page.Lines) TextBox->AddLine(base::Big5Text(line));
}

// Loads the part's three digits from the body's pattern into the dye values, so that the bars and
// the next arrow click start from this part's colour and not from the last one's. Tag 2, for
// example, reads digits 39, 40 and 41.
void TWY_CreateCharacter::ChooseColourPart(int32_t Tag) {
  if (Tag < 1 || Tag > 4) return;
  ColourPart = static_cast<uint8_t>(Tag);
  const auto& digits = kPartDigits[Tag];
  const actors::TLookPattern& pattern = MainPreview.PreviewBody.LookPattern;
  DyeR = pattern[digits[0]];
  DyeG = pattern[digits[1]];
  DyeB = pattern[digits[2]];
}

void TWY_CreateCharacter::ColourArrowClick(int32_t Tag) {
  if (Tag < 1 || Tag > 6) return;
  int32_t& dye = Tag <= 2 ? DyeR : Tag <= 4 ? DyeG : DyeB;
  // Keeps each dye within one decimal digit, which ComputeLookCodes needs: 8 still rises to 9, 9
  // stays, and 0 does not fall.
  if (Tag % 2 == 1 && dye <= 8) ++dye;
  if (Tag % 2 == 0 && dye > 0) --dye;
  SetColourDigits();
}

// Writes the dyes of the current part into body and portrait alike so that the two agree; the look
// codes are later computed from the body alone.
void TWY_CreateCharacter::SetColourDigits() {
  const auto& digits = kPartDigits[ColourPart];
  for (actors::THuman* person : {&MainPreview.PreviewBody, &MainPreview.PreviewPortrait}) {
    person->LookPattern[digits[0]] = static_cast<uint8_t>(DyeR);
    person->LookPattern[digits[1]] = static_cast<uint8_t>(DyeG);
    person->LookPattern[digits[2]] = static_cast<uint8_t>(DyeB);
  }
}

// ---------------------------------------------------------------- the look

void TWY_CreateCharacter::SetBaseShape() {
  actors::THuman& body = MainPreview.PreviewBody;
  body.BodyKind = 2;
  body.SecondLookNo = 0;
  body.LookNo = 0;
  DressDefault();
}

void TWY_CreateCharacter::DressDefault() {
  std::array<actors::TEquip, 7>& slots = MainPreview.PreviewBody.MainEquip;
  // Empties all the slots first, so that nothing else stays on beside the garment and the shoes.
  for (actors::TEquip& slot : slots) slot.ItemId = 0;
  slots[2].ItemId = kDefaultGarment;
  slots[5].ItemId = kDefaultShoes;
}

// Each digit of the pattern gets the same value, so the dye values are right whichever colour part
// is selected, and ColourPart can stay as it is.
void TWY_CreateCharacter::DefaultColours() {
  MainPreview.PreviewBody.LookPattern.fill(kDefaultDigit);
  MainPreview.PreviewPortrait.LookPattern.fill(kDefaultDigit);
  DyeR = DyeG = DyeB = kDefaultDigit;
}

void TWY_CreateCharacter::ComputeLookCodes() {
  const actors::TLookPattern& p = MainPreview.PreviewBody.LookPattern;
  const auto code = [&p](std::initializer_list<int32_t> positions) {
    uint32_t value = 0;
    // Appends one decimal digit per position: 3, 0 and 7 would build 3, 30, 307. Nine digits of 0
    // to 9 stay below 1000000000 and fit 32 bits; the default colours give 444444444.
    for (int32_t i : positions) value = value * 10 + p[i];
    return value;
  };
  LookCode1 = code({0, 1, 2, 3, 4, 5, 6, 7, 8});
  // Continues at position 9 and jumps from 11 to 39, where colour part 2 is kept; positions 12 to
  // 38 go into neither code.
  LookCode2 = code({9, 10, 11, 39, 40, 41, 42, 43, 44});
}

// Takes the look codes as they stand, so ComputeLookCodes must have run after the last colour
// change; SendCreation calls it first.
net::CreationValues TWY_CreateCharacter::Creation() const {
  net::CreationValues values;
  const actors::THuman& body = MainPreview.PreviewBody;
  values.BodyKind = body.BodyKind;
  values.LookB = body.SecondLookNo;
  values.LookC = static_cast<uint16_t>(body.LookNo);
  values.LookCode1 = LookCode1;
  values.LookCode2 = LookCode2;
  values.Element = PatronElement;
  values.Points = AttributePoints;
  values.Personality = 0;
  return values;
}

// ---------------------------------------------------------------- show, hide, reset

void TWY_CreateCharacter::Show() {
  widgets::TQo_FixedForm::Show();
  // Reset does not clear this flag, and a check still open when the form was closed would
  // otherwise block the page buttons.
  NameCheckPending = 0;
}

void TWY_CreateCharacter::Hide() {
  widgets::TQo_FixedForm::Hide();
  // Reset puts the choices back; the marks after it are cleared so that the doors, their sound and
  // the intro run again at the next showing.
  Reset();
  DoorsDone = 0;
  DoorSoundDone = 0;
  IntroStep = 0;
  IntroDone = 0;
}

// PointsLeft and AttributePoints are set together to keep their total at 5. The chosen sex and the
// current figure of each sex are not touched here.
void TWY_CreateCharacter::Reset() {
  CreatePage = 0;
  NameEditor->Clear();
  PatronElement = kFire;
  SetBaseShape();
  PointsLeft = 5;
  AttributePoints.fill(0);
  ColourPart = 1;
  DefaultColours();
  DoorMode = 0;
  DoorStart = 0;
  DoorOffset = 0;
  DoorsMoving = 0;
}

void TWY_CreateCharacter::Notice(const char* Utf8) const {
  widgets::NoticeBoxes().ShowText(base::Big5Text(Utf8), 2000);
}

// ---------------------------------------------------------------- doors and intro

void TWY_CreateCharacter::StartDoors(uint8_t Mode) {
  if (!Visible || DoorsMoving) return;
  ShowPageWidgets(false);
  DoorMode = Mode;
  DoorStart = platform::GetClock().Now();
  if (Mode == 1 && !DoorSoundDone) {
    media::PlaySoundEffect(base::Service<seams::MainForm>().ProgramDir() + "sound\\closedoor2.wav");
    DoorSoundDone = 1;
  }
}

void TWY_CreateCharacter::DoorTick() {
  // DoorStart 0 means that no run is under way.
  if (DoorStart == 0 || DoorMode != 1 || DoorsDone) return;
  DoorsMoving = 1;
  // A clock set back would give a negative time, which is held at 0.
  const int64_t t = std::max<int64_t>(0, MsBetween(DoorStart, platform::GetClock().Now()));
  // The offset is one and a half times the rounded-up steps. After 100 ms there are 35 steps and
  // the offset is 52; at 265 ms it is 139, and at 266 ms 94 steps give 141, which is cut to 140
  // and ends the run.
  const int64_t steps = (t * kRoleCreateFormDoorTravel + 399) / 400;  // ceil(t x 140 / 400)
  int64_t offset = 3 * steps / 2;
  if (offset >= kRoleCreateFormDoorTravel) {
    offset = kRoleCreateFormDoorTravel;
    DoorStart = 0;
    DoorsMoving = 0;
    DoorsDone = 1;
    ShowPageWidgets(true);
  }
  DoorOffset = static_cast<int32_t>(offset);
}

// Moves the intro on by at most one step a call, and only once the step time has passed; FramePass
// acts on the step number. IntroDone stops it until Hide clears the mark.
void TWY_CreateCharacter::IntroTick() {
  if (!Visible || CreatePage != 2 || IntroDone) return;
  if (!base::MsElapsedSince(kIntroStepMs, IntroTime)) return;
  ++IntroStep;
  IntroTime = platform::GetClock().Now();
}

// Covers pages 1 and 2 only; on any other page it does nothing. Showing page 1 selects the sex
// again so that pictures and arrows match it.
void TWY_CreateCharacter::ShowPageWidgets(bool Shown) {
  const uint8_t v = Shown ? 1 : 0;
  if (CreatePage == 1) {
    MalePanel->Visible = v;
    FemalePanel->Visible = v;
    FigureLeft->Visible = v;
    FigureRight->Visible = v;
    if (Shown) ChosenSex == 2 ? SelectFemale() : SelectMale();
    ShowFigures(Shown);
    PrevButton->Visible = v;
    NextButton->Visible = v;
  } else if (CreatePage == 2) {
    NextButton->Visible = v;
    PrevButton->Visible = v;
    MainPreview.Visible = v;
    NameEditor->Visible = v;
    TextBox->Visible = v;
  }
}

// Holds the form back while the doors are not done, and again on page 2 until its intro has run;
// once IntroDone is set neither part applies.
bool TWY_CreateCharacter::Suppressed() const { return (!DoorsDone && !IntroDone) || (CreatePage == 2 && !IntroDone); }

// ---------------------------------------------------------------- drawing

void TWY_CreateCharacter::FramePass(widgets::TQo_HInputDevice& Device) {
  if (!Visible) return;
  // Both ticks run before the test, so on page 1 the frame that ends the doors already shows the
  // form instead of them.
  DoorTick();
  IntroTick();
  if (!Suppressed()) widgets::TQo_FixedForm::FramePass(Device);
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  if (!DoorsDone) {
    // The halves move towards each other: just before the end, at offset 139, the left one stands
    // at x 139 and the right one at 402.
    db->Draw(widgets::PictureOf("CreateLeft"), DoorOffset, 110, 1, 0);
    db->Draw(widgets::PictureOf("CreateRight"), 541 - DoorOffset, 110, 1, 0);
  } else if (CreatePage == 2 && !IntroDone) {
    // SetUpPage has already shown the widgets of page 2, so they are hidden in each frame until
    // step 2 brings them back.
    ShowPageWidgets(false);
    if (IntroStep == 1) db->Draw(widgets::PictureOf("CreateCharAnime_02"), X + 289, Y + 164, 1, 0);
    if (IntroStep == 2) {
      DrawPageBackground();
      ShowPageWidgets(true);
      IntroDone = 1;
      IntroStep = 0;
    }
  }
}

void TWY_CreateCharacter::DrawPageBackground() {
  static constexpr const char* kBackgrounds[] = {
      "", "Form_CreateRole_1", "Form_CreateRole_2", "Form_CreateRole_3", "Form_CreateRole_4", "Form_CreateRole_5"};
  // Pages 0 and 6 have no background, and the test also keeps the index within the names above.
  if (CreatePage < 1 || CreatePage > 5) return;
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  const int32_t x = CreatePage == 1 ? 140 : CreatePage == 4 ? 229 : 228;
  const int32_t y = CreatePage == 4 ? 111 : 110;
  db->Draw(widgets::PictureOf(kBackgrounds[CreatePage]), x, y, 1, 0);
}

void TWY_CreateCharacter::Paint() {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  DrawPageBackground();
  const int32_t logo = widgets::PictureOf("Icon_LoginLogo_1");
  db->Draw(logo, base::Service<seams::MainForm>().ScreenWidth() - db->GetPicWidth(logo), 0, 1, 0);
  if (base::Service<TCreateRoleHost>().ContentLevel() != 0)
    db->Draw(widgets::PictureOf("Icon_CreateRole_1"), 271, 40, 1, 0);
  DrawPreview(MainPreview);
  DrawPreview(DressedPreview);
  if (CreatePage == 3) DrawAttributePage();
  if (CreatePage == 5) DrawColourPage();
  if (NameLabelOn) {
    // A wrap width of 0 would break before every character onto a line of
    // height 0, stacking the whole name on one cell.
    const std::string& name = NameEditor->Text;
    // Centres the name on x 555 at 8 pixels a byte: a name of 10 bytes starts at 515, one of 4
    // bytes at 539.
    media::TextWriter.TextOut(555 - static_cast<int32_t>(name.size()) * 8 / 2, 170, 0, 0xFFFFFF, 0,
                              kRoleCreateFormNameWrap, kRoleCreateFormNameLineHeight, name, nullptr, 0, 0);
  }
  // The base form's painting comes last, over the background and the previews.
  widgets::TQo_FixedForm::Paint();
}

void TWY_CreateCharacter::DrawPreview(TZJ_RoleImage& Preview) {
  if (Preview.Visible) Preview.Paint();
}

namespace {

// Every digit of Number at the same spot: enough for the single digits shown.
void DrawDigits(int32_t Strip, int32_t CellW, int32_t Number, int32_t X, int32_t Y, int32_t CellH) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  for (char c : std::to_string(Number)) {
    // The strip holds its digits one under another: with cells 12 high, digit 3 is cut from y 36
    // to 48.
    const int32_t d = c - '0';
    db->DrawClipped(Strip, X, Y, {0, CellH * d, CellW, CellH * d + CellH}, 1, 0);
  }
}

}  // namespace

void TWY_CreateCharacter::DrawAttributePage() {
  DrawDigits(widgets::PictureOf("Num_Yellow3_1"), 11, PointsLeft, 376, 346, 12);
  const int32_t white = widgets::PictureOf("Num_White3_2");
  for (int32_t k = 1; k <= 5; ++k) DrawDigits(white, 11, AttributePoints[k - 1], 362, 367 + 29 * (k - 1), 12);
  UpdateAttributeHelp();
}

// Finds the row under the mouse at each painting of page 3. Rows are 27 high at a spacing of 29,
// so row 3 covers y 419 to 445 and x 270 to 409. Outside the rows the last help stays, and an
// unchanged row returns early so that its text is not rebuilt each time.
void TWY_CreateCharacter::UpdateAttributeHelp() {
  if (!Handler || !Handler->Device) return;
  const int32_t mx = Handler->Device->MouseX, my = Handler->Device->MouseY;
  for (int32_t k = 1; k <= 5; ++k) {
    const int32_t top = 361 + 29 * (k - 1);
    if (mx < 270 || mx >= 270 + 140 || my < top || my >= top + 27) continue;
    if (HelpRow == k) return;
    HelpRow = k;
    TitleBox->Clear();
    TextBox->Clear();
    TitleBox->AddColoredLine(base::Big5Text(kAttributeHelp[k - 1].Title), 0xFFFF);
    TextBox->AddLine(base::Big5Text(kAttributeHelp[k - 1].Text));
    return;
  }
}

// Paint returns early when there is no picture database, so db is used here without a test. Each
// step of a dye is 15 pixels of bar: 4 shows 60, 9 shows 135, and 0 draws nothing.
void TWY_CreateCharacter::DrawColourPage() {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  db->Draw(widgets::PictureOf("Panel25"), kMarkerX[ColourPart], 346, 1, 0);
  const struct {
    const char* Bar;
    int32_t Value, Y;
  } bars[] = {{"Color_R", DyeR, 394}, {"Color_G", DyeG, 429}, {"Color_B", DyeB, 464}};
  for (const auto& bar : bars)
    if (bar.Value > 0) db->DrawClipped(widgets::PictureOf(bar.Bar), 446, bar.Y, {0, 0, 15 * bar.Value, 15}, 1, 0);
}

// ---------------------------------------------------------------- binding

void TCreationWindowsBinding::SetNoPassword(bool flag, std::optional<uint8_t> secondValue) {
  window_.NoRolePassword = flag ? 1 : 0;
  // The second value counts only for roles with passwords; with the flag set, or with no value
  // given, UseAccountPassword keeps what it had.
  if (!flag && secondValue) window_.UseAccountPassword = *secondValue;
}

std::string TCreationWindowsBinding::CreationPassword() { return window_.CreationPassword(); }
std::string TCreationWindowsBinding::CreationSecondPassword() { return window_.CreationSecondPassword(); }

}  // namespace shell
