/*
 * Lays out the developers' panel and passes its clicks on to the parts of the program they test.
 * AddRows builds the controls from tables, binding each button to a handler; most handlers make
 * one call into another module, and the rest change Switches, the local player or the connection.
 * Check boxes and scroll bars are imitated with plain buttons, so their state lives in Switches
 * (the protocol box's in the connection) and is shown through captions and through labels that
 * Paint draws. Paint repeats the row arithmetic of AddRows, so the two must be changed together.
 * The teleport panel is a small form of its own that this one only opens.
 */
#include "shell/windows/debug_panel.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "actors/persons/sprite_person.h"
#include "actors/sprite_world.h"
#include "base/big5_gb.h"
#include "base/big5_text.h"
#include "crafting/crafting_entry.h"
#include "events/event_entry.h"
#include "fight/fight_calls.h"
#include "gamedb/rules/staff_rights.h"
#include "gamedb/scenes/scene_table.h"
#include "housing/housing_access.h"
#include "hud/main_screen/main_panels.h"
#include "media/effects/clouds.h"
#include "media/effects/effect_objects.h"
#include "media/text/text_writer.h"
#include "missions/mission_calls.h"
#include "net/message_groups.h"
#include "net/messages/fight/fight_action_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "platform/system/random.h"
#include "player/local_player_seam.h"
#include "player/partner_windows/pet_chose_form.h"
#include "player/player.h"
#include "shell/connection/connection_windows.h"
#include "shell/frame/main_form.h"
#include "shops/shop_calls.h"
#include "widgets/boxes/notice_box.h"
#include "world/world_objects.h"

namespace shell {

namespace {

constexpr uint8_t kFightRequest = 250;
constexpr TColor kDebugPanelCaptionColour = 0xFFFF;
constexpr TColor kLabelColour = 0xFFFFFF;
constexpr int32_t kRowHeight = 30, kButtonHeight = 25, kLeft = 10;
// The developer counter runs 0 to 4 and starts again at 0.
constexpr uint8_t kCounterWraps = 5;
constexpr uint8_t kMaxTestValue = 10;
constexpr int32_t kUpDownLimit = 200;
constexpr int32_t kScrollStep = 5, kUpDownStep = 10;
constexpr uint8_t kVillageRight = 51;
constexpr int32_t kVillageEffectValue = 50;
constexpr int32_t kSwitchFormSide = 17;
constexpr uint8_t kFightResultRight = 103;
constexpr uint8_t kWatchingFight = 4;

widgets::TQo_Button* MakeButton(widgets::TQo_GrBasic* parent, const std::string& caption, int32_t x, int32_t y,
                                int32_t w) {
  return widgets::CaptionButton(parent, {"btn_module_1", 70, 25}, x, y, w, kButtonHeight, kDebugPanelCaptionColour,
                                caption);
}

widgets::TQo_Editor* MakeEditor(widgets::TQo_GrBasic* parent, int32_t x, int32_t y, int32_t w, uint8_t kind,
                                int32_t maxLength) {
  auto* editor = new widgets::TQo_Editor(parent);
  editor->SetPicture("editorBG", x, y, w, 20, 1, 0, 0, 50, 20);
  editor->Color = 0xFFFFFF;
  editor->SetInputKind(kind);
  editor->SetMaxLength(maxLength);
  editor->Relayout();
  return editor;
}

// A whole unsigned decimal number; none for anything else, as the form's
// conversion would have faulted.
std::optional<int32_t> DebugPanelNumberOf(const std::string& text) {
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end test refuses a number with something after it, such as "12a", and the error test one
  // too large for int32_t. "-5" converts without an error, so the sign needs its own test. A zero
  // is a valid number, and a blank in front makes the text invalid, as from_chars skips none.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

struct TBoxRow {
  TDebugPanel::Box Box;
  const char* Caption;
};
// The order of the rows is the order on the panel, while the Box value is the index into boxes_. A
// new box needs a row here and a case in both Checked and CheckBoxClick; without the row no button
// is made for it.
constexpr TBoxRow kBoxes[] = {
    {TDebugPanel::Box::ChkUseSoft, "軟體畫法"},     {TDebugPanel::Box::ChkSmallMap, "Load小地圖"},
    {TDebugPanel::Box::ChkOldLocate, "FirstFix"},   {TDebugPanel::Box::ChkSecFix, "SecFix"},
    {TDebugPanel::Box::ChkThirdFix, "ThirdFix"},    {TDebugPanel::Box::ChkFourFix, "FourFix"},
    {TDebugPanel::Box::CheckBox1, "80%"},           {TDebugPanel::Box::CheckBox2, "CheckBox2"},
    {TDebugPanel::Box::CheckBox3, "Timer錯誤檢查"}, {TDebugPanel::Box::HJ_ShowRobot, "機器人顯示"},
    {TDebugPanel::Box::WyChk_Protocol, "協定"},
};

// The characters the "B$G" button converts back and forth.
constexpr const char* kBig5GbSamples[] = {"於", "機", "後", "製", "弔"};

}  // namespace

TTeleportPanel::TTeleportPanel() {
  SetPicture("form_module", 300, 200, 140, 130, 1, 0, 0, 200, 180);
  SceneNumEditor = MakeEditor(this, 50, 10, 80, 2, 5);
  MapXEditor = MakeEditor(this, 50, 35, 80, 2, 5);
  MapYEditor = MakeEditor(this, 50, 60, 80, 2, 5);
  GoButton = MakeButton(this, "Go", 10, 95, 55);
  GoButton->OnClick = [this] { btTwinkleClick(); };
  CancelButton = MakeButton(this, "Cancle", 75, 95, 55);
  CancelButton->OnClick = [this] { btnTwinkleCancelClick(); };
}

void TTeleportPanel::btTwinkleClick() {
  world::TWorld* current = world::CurrentWorld();
  // The panel closes only when PanelGo accepts the three texts. With no current world, or after a
  // refusal, it stays open with its entries so that they can be corrected.
  if (current && current->Twinkle().PanelGo(SceneNumEditor->Text, MapXEditor->Text, MapYEditor->Text)) Hide();
}

void TTeleportPanel::btnTwinkleCancelClick() { Hide(); }

TDebugPanel::TDebugPanel(TForm1& form, TTeleportPanel& teleport) : form_(form), teleport_(teleport) {
  SetPicture("form_module", 10, 50, 780, 345, 1, 0, 0, 200, 180);
  // The buttons must exist before the loop below, which writes the first captions onto them. The
  // protocol box's state is asked from the form's connection, so that has to be usable by now too.
  AddRows();
  for (const TBoxRow& row : kBoxes) ShowBoxState(row.Box);
}

widgets::TQo_Button* TDebugPanel::AddAction(int32_t x, int32_t y, int32_t w, const std::string& caption,
                                            std::function<void()> action) {
  widgets::TQo_Button* button = MakeButton(this, caption, x, y, w);
  button->OnClick = std::move(action);
  return button;
}

widgets::TQo_Button* TDebugPanel::AddButton(const char* utf8, int32_t x, int32_t y, int32_t w,
                                            void (TDebugPanel::*handler)()) {
  return AddAction(x, y, w, base::Big5Text(utf8), [this, handler] { (this->*handler)(); });
}

void TDebugPanel::AddRows() {
  struct TAction {
    const char* Caption;
    void (TDebugPanel::*Handler)();
    // The panel's member that receives the button, or nullptr for a button nobody needs again.
    // PF_WalkOrFly, for one, is kept because its handler changes its caption.
    widgets::TQo_Button* TDebugPanel::*Keep;
  };
  const TAction actions[] = {
      {"清除", &TDebugPanel::Button4Click, nullptr},
      {"斷線更新", &TDebugPanel::Button17Click, nullptr},
      {"SendToSer", &TDebugPanel::Button1Click, nullptr},
      {"身", &TDebugPanel::Button6Click, nullptr},
      {"隊", &TDebugPanel::Button3Click, nullptr},
      {"障", &TDebugPanel::Button11Click, &TDebugPanel::Button11},
      {"徑", &TDebugPanel::Button14Click, nullptr},
      {"Button40", &TDebugPanel::Button40Click, nullptr},
      {"Slg", &TDebugPanel::Button50Click, nullptr},
      {"狀態", &TDebugPanel::Button28Click, nullptr},
      {"透明", &TDebugPanel::Button29Click, nullptr},
      {"顛倒", &TDebugPanel::Button30Click, nullptr},
      {"壓扁", &TDebugPanel::Button31Click, nullptr},
      {"膨脹", &TDebugPanel::Button32Click, nullptr},
      {"戰", &TDebugPanel::Button35Click, &TDebugPanel::Button35},
      {"放大", &TDebugPanel::Button41Click, nullptr},
      {"縮小", &TDebugPanel::Button42Click, nullptr},
      {"H", &TDebugPanel::Wy_LightTestClick, &TDebugPanel::Wy_LightTest},
      {"製", &TDebugPanel::btnMakeThingClick, nullptr},
      {"圖", &TDebugPanel::Button45Click, nullptr},
      {"星", &TDebugPanel::Button46Click, nullptr},
      {"星2", &TDebugPanel::Button47Click, nullptr},
      {"村", &TDebugPanel::Button52Click, &TDebugPanel::Button52},
      {"勝敗", &TDebugPanel::Button55Click, nullptr},
      {"Button38", &TDebugPanel::Button38Click, nullptr},
      {"家", &TDebugPanel::Button43Click, nullptr},
      {"B$G", &TDebugPanel::Button51Click, nullptr},
      {"飛?", &TDebugPanel::PF_WalkOrFlyClick, &TDebugPanel::PF_WalkOrFly},
      {"修測", &TDebugPanel::Button54Click, nullptr},
      {"支線", &TDebugPanel::Button57Click, nullptr},
      {"Button58", &TDebugPanel::Button58Click, &TDebugPanel::Button58},
      {"Button59", &TDebugPanel::Button59Click, &TDebugPanel::Button59},
      {"Button33", &TDebugPanel::Button33Click, nullptr},
      {"協定", &TDebugPanel::WyBtn_ProtocolClick, nullptr},
      {"Go", &TDebugPanel::TeleportClick, &TDebugPanel::TeleportButton},
      {"X", &TDebugPanel::Button44Click, &TDebugPanel::Button44},
      {"排課", &TDebugPanel::PetChoseClick, nullptr},
  };
  constexpr int32_t kActionsPerRow = 10, kActionWidth = 70, kActionStride = 76;
  int32_t i = 0;
  for (const TAction& action : actions) {
    // Ten buttons to a row: entry 23, counted from 0, falls in column 3 of row 2 and stands at x
    // 10 + 3 * 76 = 238, y 10 + 2 * 30 = 70.
    widgets::TQo_Button* button = AddButton(action.Caption, kLeft + (i % kActionsPerRow) * kActionStride,
                                            kLeft + (i / kActionsPerRow) * kRowHeight, kActionWidth, action.Handler);
    if (action.Keep) this->*action.Keep = button;
    ++i;
  }

  // The 37 actions fill four rows, so the next free one starts at 10 + 4 * 30 = 130. More than 40
  // actions would run into the transition buttons, and this figure and those in Paint would have
  // to grow.
  int32_t y = kLeft + 4 * kRowHeight;
  // One button for each kind, captioned with its number; 15 has none. The last of the fifteen
  // starts at 10 + 14 * 44 = 626 and so still fits the panel's width of 780.
  constexpr uint8_t kTransitions[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16};
  i = 0;
  for (uint8_t kind : kTransitions) {
    AddAction(kLeft + i++ * 44, y, 40, std::to_string(kind), [this, kind] { TransitionClick(kind); });
  }

  y += kRowHeight;
  constexpr int32_t kBoxesPerRow = 5, kBoxWidth = 150, kBoxStride = 154;
  i = 0;
  for (const TBoxRow& row : kBoxes) {
    const Box box = row.Box;
    // The caption is left empty here, as the constructor fills it through ShowBoxState once all
    // the boxes are made. Eleven boxes at five to a row take three rows, from y 160 to 220.
    boxes_[static_cast<size_t>(box)] =
        AddAction(kLeft + (i % kBoxesPerRow) * kBoxStride, y + (i / kBoxesPerRow) * kRowHeight, kBoxWidth, "",
                  [this, box] { CheckBoxClick(box); });
    ++i;
  }
  ChkSmallMap = CheckBox(Box::ChkSmallMap);

  // Scroll bars and up-downs as two stepping buttons beside their label.
  y += 3 * kRowHeight;
  // Indexes 0 to 3 are the scroll bars and 4 to 7 the up-downs, four to a row. Index 5 is up-down
  // 1: its "<" stands at x 10 + 190 + 100 = 300, in the second row at y 280, and its ">" 30 pixels
  // further right.
  for (int index = 0; index < 8; ++index) {
    const int32_t x = kLeft + (index % 4) * 190 + 100, row = y + (index / 4) * kRowHeight;
    const bool scroll = index < 4;
    const int control = index % 4;
    const int32_t step = scroll ? kScrollStep : kUpDownStep;
    // Captured by value, because the buttons keep the function long after the loop's variables are
    // gone. The present setting is read at the click, so repeated clicks add up; the limits are
    // left to ScrollBarChange and UpDownChanging.
    auto change = [this, scroll, control](int32_t delta) {
      if (scroll) {
        ScrollBarChange(control, Switches.ScrollBars[static_cast<size_t>(control)] + delta);
      } else {
        UpDownChanging(control, Switches.UpDowns[static_cast<size_t>(control)] + delta);
      }
    };
    AddAction(x, row, 25, "<", [change, step] { change(-step); });
    AddAction(x + 30, row, 25, ">", [change, step] { change(step); });
  }

  y += 2 * kRowHeight;
  Edit1 = AddEditor(60, y, 40, "12");
  Edit3 = AddEditor(160, y, 40, "0");
  Edit4 = AddEditor(260, y, 40, "0");
  Wy_TestLightVal1 = AddEditor(360, y, 70, "S10247");
  Wy_TestLightVal2 = AddEditor(490, y, 40, "50");
  edMakeThing = AddEditor(600, y, 60, "38034");
  // Attached after the starting texts are set, so filling in the "0" cannot reach the player's
  // test values.
  Edit3->OnChange = [this] { Edit3Change(); };
  Edit4->OnChange = [this] { Edit4Change(); };

  // The skin chooser's switch in the bottom-right corner, clear of the edits.
  btn_SwitchForm = new widgets::TQo_Button(this);
  // On a panel of 780 by 345 this is (761, 326), two pixels in from the right and bottom edges.
  // The last edit ends at x 660.
  btn_SwitchForm->SetPicture("btn_SwitchForm", W - kSwitchFormSide - 2, H - kSwitchFormSide - 2, kSwitchFormSide,
                             kSwitchFormSide, 1, 0, 0, kSwitchFormSide, kSwitchFormSide);
  btn_SwitchForm->OnClick = [this] { btn_SwitchFormClick(); };
}

widgets::TQo_Editor* TDebugPanel::AddEditor(int32_t x, int32_t y, int32_t w, const char* text) {
  // All the edits share one input kind and a limit of eight characters; what a text means is
  // decided by the handler that reads it.
  widgets::TQo_Editor* editor = MakeEditor(this, x, y, w, 2, 8);
  editor->SetText(text);
  return editor;
}

// Writes straight onto the main surface, not into a child control, so a label lasts only as long
// as the picture and has to be drawn again at each Paint. The position is relative to the panel
// and moves with it.
void TDebugPanel::DrawLabel(int32_t x, int32_t y, const std::string& big5) {
  const TPoint at = GetScreenPos();
  media::TextWriter.TextOut(at.X + x, at.Y + y, 0, kLabelColour, 0, 100, 15, big5,
                            base::Service<seams::MainForm>().MainSurface().Pixels, 1, 0);
}

void TDebugPanel::Paint() {
  // The connection unticks the protocol box when it took its copy.
  ShowBoxState(Box::WyChk_Protocol);
  // The form paints first, so that the labels come out on top of its skin. The protocol caption is
  // renewed before that, to be right in this same picture.
  TQo_Form::Paint();
  static constexpr const char* kSteppers[] = {"SB1:", "SB2:", "SB3:", "SB4:", "FixX:", "FixY:", "MoveX:", "MoveY:"};
  // This is the steppers' row from AddRows, y 10 + 8 * 30 = 250, lowered by 5 to bring the text
  // level with the buttons. The edits' labels below are placed the same way: 310 + 3.
  const int32_t top = kLeft + 8 * kRowHeight + 5;
  for (int index = 0; index < 8; ++index) {
    const int32_t value =
        index < 4 ? Switches.ScrollBars[static_cast<size_t>(index)] : Switches.UpDowns[static_cast<size_t>(index - 4)];
    DrawLabel(kLeft + (index % 4) * 190, top + (index / 4) * kRowHeight,
              std::string(kSteppers[index]) + std::to_string(value));
  }
  const int32_t edits = kLeft + 10 * kRowHeight + 3;
  static constexpr const char* kEdits[] = {"Edit1", "Edit3", "Edit4", "Light", "Val", "Make"};
  static constexpr int32_t kEditX[] = {10, 110, 210, 310, 440, 550};
  for (size_t i = 0; i < std::size(kEdits); ++i) DrawLabel(kEditX[i], edits, kEdits[i]);
}

// ---- buttons

void TDebugPanel::Button4Click() { base::Service<ConnectionWindows>().ClearMemo(); }

// Starting a program from a button is no developer's need: the update runs
// from the launcher.
void TDebugPanel::Button17Click() { platform::LogInfo("debug panel: the updater is not started from the client"); }

void TDebugPanel::Button1Click() { crafting::ShowMaterialReference(); }

void TDebugPanel::Button6Click() {
  // The figure number is kept in 16 bits, so 65535 is taken while 65536 is ignored like a text
  // that is no number. Without the range test the cast would wrap it round to 0.
  if (auto figure = DebugPanelNumberOf(Edit1->Text); figure && *figure <= 0xFFFF) {
    if (player::TPlayer* me = player::LocalPlayer()) me->DeveloperFigureNo = static_cast<uint16_t>(*figure);
  }
}

void TDebugPanel::PetChoseClick() {
  if (player::TQK_PetChoseForm* chooser = player::PetChoseForm()) chooser->Toggle();
}

// No team dump panel is made: the button does nothing.
void TDebugPanel::Button3Click() {}
void TDebugPanel::Button11Click() { form_.World().ToggleDebugOverlay(); }

// Makes any value other than 0 into 0, and 0 into 1. The index is not checked; the callers pass 0,
// 2 and 3.
void TDebugPanel::ToggleSwitch(size_t index) {
  uint8_t& value = form_.Ctrl().DebugSwitches[index];
  value = value ? 0 : 1;
}

void TDebugPanel::Button40Click() { ToggleSwitch(0); }
void TDebugPanel::Button14Click() { ToggleSwitch(2); }
void TDebugPanel::Button50Click() { ToggleSwitch(3); }

void TDebugPanel::TransitionClick(uint8_t kind) {
  TScreenTransitions& transitions = form_.Transitions();
  // While StillShown is set, a click on 1 or 2 only clears it and starts nothing; the next click
  // then starts the transition. The other kinds start at once and leave StillShown to the
  // transitions.
  if ((kind == 1 || kind == 2) && transitions.StillShown) {
    transitions.StillShown = false;
    return;
  }
  transitions.StartTransition(kind);
}

void TDebugPanel::Button28Click() {
  DeveloperCounter = static_cast<uint8_t>((DeveloperCounter + 1) % kCounterWraps);
  base::Service<ConnectionWindows>().AppendMemo(std::to_string(DeveloperCounter));
}

void TDebugPanel::Button29Click() {
  // Flips the horizontal mirror flag of the player's figure, so a second click restores it. The
  // next handler does the same with the vertical flip.
  if (actors::TSpritePerson* player = actors::SpriteWorld().LocalPlayer()) player->MirrorHorizontal ^= 1;
}

void TDebugPanel::Button30Click() {
  if (actors::TSpritePerson* player = actors::SpriteWorld().LocalPlayer()) player->FlipVertical ^= 1;
}

// "壓扁" and "膨脹": the fighters carry no squash level, so they change nothing.
void TDebugPanel::Button31Click() {}
void TDebugPanel::Button32Click() {}
void TDebugPanel::Button35Click() { net::FConnect().SendMsg(net::MsgFight, kFightRequest, 0); }
void TDebugPanel::Button41Click() { form_.Transitions().ShrinkEffectRect(); }
void TDebugPanel::Button42Click() { form_.Transitions().GrowEffectRect(); }
void TDebugPanel::Button44Click() { Hide(); }

void TDebugPanel::Wy_LightTestClick() {
  // Only the second edit has to be a number. The first goes on as the text it is, since effect
  // names such as the preset "S10247" begin with a letter.
  if (auto value = DebugPanelNumberOf(Wy_TestLightVal2->Text)) {
    crafting::PlayScreenEffect(Wy_TestLightVal1->Text, *value);
  }
}

void TDebugPanel::btnMakeThingClick() {
  if (auto product = DebugPanelNumberOf(edMakeThing->Text); product && *product <= 0xFFFF) {
    crafting::ShowMakingRecipes(static_cast<uint16_t>(*product));
  }
}

void TDebugPanel::Button45Click() {
  // The picture store is asked for only if it has been made already; until then there is nothing
  // to check and no notice appears.
  media::TQo_CachePicDB* pictures = form_.PicturesIfMade();
  if (!pictures) return;
  const bool consistent = media::CheckNameIndex(*pictures);
  widgets::NoticeBoxes().ShowText(base::Big5Text(consistent ? "無錯誤" : "有錯誤"), 1500);
}

// The star system's switch is the events' own; the main screen comes back
// either way (the main screen's return, which in a fight also brings the
// battle bar).
void TDebugPanel::Button46Click() {
  events::ToggleStarSystem(1);
  hud::ShowMainHud(1, false);
}
void TDebugPanel::Button47Click() {
  events::ToggleStarSystem(2);
  hud::ShowMainHud(1, false);
}

// A scene the table does not hold has no village: nothing plays.
void TDebugPanel::Button52Click() {
  const player::TPlayer* me = player::LocalPlayer();
  if (!me || !gamedb::HasStaffRight(me->Id, kVillageRight)) return;
  // The village comes from the scene the player stands in, and its number becomes part of the
  // effect's name: village 3 plays "T3".
  const std::optional<uint16_t> village = form_.Tables().SceneData.VillageOf(me->SceneNo);
  if (!village) return;
  crafting::PlayScreenEffect("T" + std::to_string(*village), kVillageEffectValue);
}

void TDebugPanel::Button55Click() {
  const player::TPlayer* me = player::LocalPlayer();
  if (!me || !gamedb::HasStaffRight(me->Id, kFightResultRight)) return;
  // A player whose FightState is 4 keeps the outcome panel, even with the staff right.
  if (me->FightState == kWatchingFight) return;
  fight::HideOutcomePanel();
}

void TDebugPanel::Button38Click() { shops::ToggleWareMenu(); }
void TDebugPanel::Button43Click() { housing::GoodsServices().ShowFurnitureAdjust(); }

// The conversion tables exercised both ways; nothing is shown.
void TDebugPanel::Button51Click() {
  for (const char* sample : kBig5GbSamples) {
    const std::string big5 = base::Big5Text(sample);
    (void)base::GbToBig5(base::Big5ToGb(big5));
  }
}

void TDebugPanel::PF_WalkOrFlyClick() {
  Switches.WalkOrFlyTag ^= 1;
  // The tag is switched first, so the caption follows the new value: after the first click from 0
  // the tag is 1 and the button reads "走?". The button must have been kept by AddRows.
  PF_WalkOrFly->SetCaption(base::Big5Text(Switches.WalkOrFlyTag ? "走?" : "飛?"));
}

void TDebugPanel::Button54Click() { crafting::ShowSewingKit(); }
void TDebugPanel::Button57Click() { missions::ToggleBranchDisplay(); }
void TDebugPanel::Button58Click() { form_.SetScreenSize(0); }
void TDebugPanel::Button59Click() { form_.SetScreenSize(1); }
void TDebugPanel::Button33Click() { form_.Connection().NB_AddSedQueue(FightActionTestBody()); }

void TDebugPanel::WyBtn_ProtocolClick() {
  // The copy is the one the connection took while the protocol box was ticked. An empty text means
  // there is none, and then nothing is queued.
  const std::string copy = form_.Connection().ProtocolCopy();
  if (!copy.empty()) form_.Connection().NB_AddSedQueue(copy);
}

void TDebugPanel::TeleportClick() { teleport_.Show(); }

void TDebugPanel::btn_SwitchFormClick() {
  if (widgets::TQo_GrBasic* skins = form_.Windows().SkinWindow) skins->Show();
}

// ---- the other controls

void TDebugPanel::ScrollBarChange(int index, int32_t position) {
  if (index < 0 || index > 3) return;
  // Clamped before the cast, so a step past the end stops there and does not wrap: 253 + 5 gives
  // 255, and 3 - 5 gives 0.
  Switches.ScrollBars[static_cast<size_t>(index)] = static_cast<uint8_t>(std::clamp(position, 0, 255));
  const auto& bars = Switches.ScrollBars;
  // The first three bars together are the world's debug tint, so moving one hands over all three.
  // The fourth is the clouds' level; its value is stored even when there are no clouds to take it.
  if (index < 3) {
    form_.World().SetDebugTint(bars[0], bars[1], bars[2]);
  } else if (media::TQo_CloudManage* clouds = media::EffectObjects().Clouds) {
    clouds->Level = bars[3];
  }
}

void TDebugPanel::UpDownChanging(int index, int32_t position) {
  if (index < 0 || index > 3) return;
  // Only kept here and shown by Paint; nothing else is told of the change. Each step is 10, and
  // the value stays between -200 and 200.
  Switches.UpDowns[static_cast<size_t>(index)] = std::clamp(position, -kUpDownLimit, kUpDownLimit);
}

void TDebugPanel::TestValueChange(widgets::TQo_Editor& edit, uint8_t which) {
  const std::optional<int32_t> value = DebugPanelNumberOf(edit.Text);
  // An empty or unreadable edit keeps the player's last value, so clearing the text to type a new
  // one does no harm.
  if (!value) return;
  // A larger number is replaced in the edit too: "25" becomes "10", and 10 is stored below. Should
  // SetText report this as a change, the inner call finds 10, which is not above the limit, and
  // the text is not set again.
  if (*value > kMaxTestValue) edit.SetText(std::to_string(kMaxTestValue));
  if (player::TPlayer* me = player::LocalPlayer())
    me->DeveloperTestValues[which] = static_cast<uint8_t>(std::min<int32_t>(*value, kMaxTestValue));
}

void TDebugPanel::Edit3Change() { TestValueChange(*Edit3, 0); }
void TDebugPanel::Edit4Change() { TestValueChange(*Edit4, 1); }

bool TDebugPanel::Checked(Box box) const {
  // There is no default case, so that a compiler can warn of a box left out. The protocol box is
  // the one whose state is not in Switches: the connection owns it and can end it by itself.
  switch (box) {
    case Box::ChkUseSoft:
      return Switches.ChkUseSoft;
    case Box::ChkSmallMap:
      return Switches.ChkSmallMap;
    case Box::ChkOldLocate:
      return Switches.ChkOldLocate;
    case Box::ChkSecFix:
      return Switches.ChkSecFix;
    case Box::ChkThirdFix:
      return Switches.ChkThirdFix;
    case Box::ChkFourFix:
      return Switches.ChkFourFix;
    case Box::CheckBox1:
      return Switches.CheckBox1;
    case Box::CheckBox2:
      return Switches.CheckBox2;
    case Box::CheckBox3:
      return Switches.CheckBox3;
    case Box::HJ_ShowRobot:
      return Switches.HJ_ShowRobot;
    case Box::WyChk_Protocol:
      return form_.Connection().ProtocolCopyArmed();
  }
  return false;
}

void TDebugPanel::CheckBoxClick(Box box) {
  // The new state is the opposite of the one in force now, not of the caption, which may be out of
  // date for the protocol box until the next Paint.
  const bool ticked = !Checked(box);
  switch (box) {
    case Box::ChkUseSoft:
      Switches.ChkUseSoft = ticked;
      // The picture store holds a copy of this switch and has to be told. If it is not made yet,
      // only Switches records the tick here.
      if (media::TQo_CachePicDB* pictures = form_.PicturesIfMade()) pictures->ChkUseSoft = ticked;
      break;
    case Box::ChkSmallMap:
      Switches.ChkSmallMap = ticked;
      break;
    case Box::ChkOldLocate:
      Switches.ChkOldLocate = ticked;
      break;
    case Box::ChkSecFix:
      Switches.ChkSecFix = ticked;
      break;
    case Box::ChkThirdFix:
      Switches.ChkThirdFix = ticked;
      break;
    case Box::ChkFourFix:
      Switches.ChkFourFix = ticked;
      break;
    case Box::CheckBox1:
      Switches.CheckBox1 = ticked;
      break;
    case Box::CheckBox2:
      Switches.CheckBox2 = ticked;
      break;
    case Box::CheckBox3:
      Switches.CheckBox3 = ticked;
      break;
    case Box::HJ_ShowRobot:
      Switches.HJ_ShowRobot = ticked;
      break;
    case Box::WyChk_Protocol:
      form_.Connection().SetProtocolCopyArmed(ticked);
      break;
  }
  // Reads the state back through Checked, so the caption shows what was really stored.
  ShowBoxState(box);
}

// A check box is a button whose caption carries the tick.
void TDebugPanel::ShowBoxState(Box box) {
  for (const TBoxRow& row : kBoxes) {
    if (row.Box != box) continue;
    // The mark and the name are joined into one Big5 caption, such as "[v] 80%" when ticked and "[
    // ] 80%" when not.
    CheckBox(box)->SetCaption(base::Big5Text(Checked(box) ? "[v] " : "[ ] ") + base::Big5Text(row.Caption));
  }
}

std::string FightActionTestBody() {
  // Two random bytes make up the probe, so each click on Button33 queues a freshly drawn body.
  return net::FightActionProbe{static_cast<uint8_t>(platform::Random(256)), static_cast<uint8_t>(platform::Random(256))}
      .Encode();
}

}  // namespace shell
