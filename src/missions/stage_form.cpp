/*
 * Runs the stage windows, the help overlay and the loading panel. A TPF_StageForm is only a frame:
 * its Mode says which separate sub window belongs to it, and the tab clicks and mouse handlers
 * hide the others and show that one. Show and Hide also branch on Mode, so callers set it before
 * showing the window and leave it alone until it is hidden. The free functions open, close or swap
 * these windows for other code, and the activity messages show and hide the two overlays.
 */
#include "missions/stage_form.h"

#include <initializer_list>

#include "base/big5_text.h"
#include "events/event_entry.h"
#include "gamedb/game_tables.h"
#include "gamedb/skills/skill_checks.h"
#include "media/pictures/database/picture_database.h"
#include "missions/dungeons.h"
#include "missions/dup_create_form.h"
#include "missions/dup_mis_form.h"
#include "missions/stage_mission_form.h"
#include "missions/stage_sub_forms.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/missions/activity_messages.h"
#include "net/protocol.h"
#include "platform/devices/input.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/component.h"
#include "widgets/input_device.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_state.h"

namespace missions {
namespace {

TPF_StageForm* g_info = nullptr;
TPF_StageForm* g_mission = nullptr;
TPF_HelpModeForm* g_help = nullptr;
TPF_LoadingForm* g_loading = nullptr;

// Dragging stops at this line whatever the surface's height.
constexpr int32_t kDragFloor = 550;
constexpr uint32_t kLoadingFrameMs = 50;

bool InFight() { return player::LocalPlayerFightState() != 0; }

void StageFormHideIfShown(widgets::TQo_GrBasic* w) {
  if (w && w->Visible) w->Hide();
}
void ShowSub(widgets::TQo_GrBasic* w) {
  if (w) w->Show();
}

}  // namespace

bool TeamMember() {
  const player::TPlayer* me = player::LocalPlayer();
  return me && me->TeamState == 2;
}

// Shows no notice, unlike TeamMemberRefused, so the caller has to tell the player. Without tables
// nothing is refused.
bool TeleportRefused() {
  const TDungeons* owner = Dungeons();
  const gamedb::TGameTables* tables = owner ? owner->Tables() : nullptr;
  return tables && gamedb::TeleportBlocked(tables->SceneData);
}

// More than a test: it puts up a notice, so call it when the player tries the action, not on each
// paint.
bool TeamMemberRefused() {
  if (!TeamMember()) return false;
  widgets::NoticeBoxes().ShowText(base::Big5Text("隊員無法使用"), 1000);
  return true;
}

TPF_StageForm* StageInfoWindow() { return g_info; }
TPF_StageForm* StageMissionWindow() { return g_mission; }
TPF_HelpModeForm* HelpModeForm() { return g_help; }
TPF_LoadingForm* LoadingForm() { return g_loading; }

// Takes over size as well as position, so the sub window covers its owner exactly. A null owner
// leaves it where it is.
void FollowOwner(widgets::TQo_GrBasic& sub, const widgets::TQo_GrBasic* owner) {
  if (!owner) return;
  if (sub.X != owner->X || sub.Y != owner->Y || sub.W != owner->W || sub.H != owner->H) {
    sub.X = owner->X;
    sub.Y = owner->Y;
    sub.W = owner->W;
    sub.H = owner->H;
  }
}

// ---- the tab button

TPF_TabBtn::TPF_TabBtn(widgets::TQo_GrBasic* parent, const char* picture, int32_t x, int32_t y, int32_t w, int32_t h)
    : TQo_FixedButton(parent) {
  SetPicture(picture, x, y, w, h, 1, 0, 0, w, h);
  // Also keeps MouseDown below from playing the press sound.
  SoundOnRelease = 1;
}

void TPF_TabBtn::MouseDown(uint8_t Shift, int32_t AX, int32_t AY) {
  if (!Visible) return;
  TQo_GrBasic::MouseDown(Shift, AX, AY);
  // Visible is tested a second time in case the base call changed it.
  if (!Visible || !EventsLive()) return;
  const bool blocked = IsBlockedByModal();
  if (!blocked && PressSound != 255 && !SoundOnRelease) widgets::PlayClickSound(widgets::kPressSound);
  if (!blocked && HitTest(AX, AY)) {
    Pressed = 1;
    ButtonState = 2;
  }
}

// ---- the stage window

TPF_StageForm::TPF_StageForm() {
  Name = "TPF_StageForm";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_StageInfo_1", .W = kWidth, .H = kHeight});
  MissionTab = new TPF_TabBtn(this, "Btn_Mission_Tab", 141, 13, 86, 31);
  DungeonTab = new TPF_TabBtn(this, "Btn_Duplicate_Tab", 206, 13, 86, 31);
  // Both tabs stay hidden until MissionTabClick shows them; InfoTabClick hides them again.
  MissionTab->Visible = DungeonTab->Visible = 0;
  MissionTab->OnClick = [this] { MissionTabClick(); };
  DungeonTab->OnClick = [this] { DungeonTabClick(); };
  CloseButton = new TPF_TabBtn(this, "Btn_Close_2", 207, 457, 67, 25);
  CloseButton->SetHint("[ESC]");
  OkButton = new TPF_TabBtn(this, "btn_ok_s", 126, 457, 67, 25);
  CloseSmallButton = new TPF_TabBtn(this, "Btn_Close_s_1", 373, 23, 21, 17);
  for (TPF_TabBtn* b : {CloseButton, OkButton, CloseSmallButton}) b->OnClick = [this] { Hide(); };
  // The order of construction gives the roles: the first window is the information window, the
  // second the mission window. Swapping their creation would swap what StageInfoWindow and
  // StageMissionWindow return.
  if (!g_info)
    g_info = this;
  else if (!g_mission)
    g_mission = this;
}

TPF_StageForm::~TPF_StageForm() {
  if (g_info == this) g_info = nullptr;
  if (g_mission == this) g_mission = nullptr;
}

void TPF_StageForm::SetBackground(const char* picture) {
  // Passes the current X and Y, so changing the picture does not move the window.
  SetPicture(picture, X, Y, kWidth, kHeight, 0, 0, 0, kWidth, kHeight);
}

void TPF_StageForm::Toggle() {
  if (Visible)
    Hide();
  else
    Show();
}

void TPF_StageForm::Show() {
  widgets::TQo_Form::Show();
  // The information window lives only during a fight; outside one it closes again at once. For
  // modes other than these two, Show brings up the frame without a sub window.
  if (Mode == kInformation) {
    if (InFight())
      InfoTabClick();
    else
      Hide();
  } else if (Mode == kMission) {
    if (TPF_Stage_MissionSubForm* sub = StageMissionSubForm()) sub->Built = 0;
    MissionTabClick();
  }
}

void TPF_StageForm::Hide() {
  // Mode picks the sub windows to close. Changing it while the window is open would make this
  // close the wrong set and leave the old page standing.
  if (Mode == kInformation) {
    StageFormHideIfShown(BattleSubForm());
  } else {
    StageFormHideIfShown(TeleportSubForm());
    StageFormHideIfShown(StageMissionSubForm());
    StageFormHideIfShown(DupSubForm());
  }
  widgets::TQo_Form::Hide();
}

void TPF_StageForm::Paint() {
  widgets::TQo_Form::Paint();
  // Closes the information window by itself once the fight is over.
  if (Mode == kInformation && !InFight()) Hide();
}

void TPF_StageForm::InfoTabClick() {
  MissionTab->Visible = DungeonTab->Visible = 0;
  DungeonTab->HeldDown = 0;
  SetBackground("Form_StageInfo_2");
  Mode = kInformation;
  ShowSub(BattleSubForm());
}

void TPF_StageForm::MissionTabClick() {
  DungeonTab->Visible = 1;
  DungeonTab->HeldDown = 0;
  DungeonTab->ButtonState = 0;
  MissionTab->Visible = 1;
  MissionTab->HeldDown = 1;
  MissionTab->ButtonState = 2;
  SetBackground("Form_StageMission_1");
  Mode = kMission;
  TPF_Stage_MissionSubForm* sub = StageMissionSubForm();
  if (sub) sub->Built = 0;
  StageFormHideIfShown(DupSubForm());
  StageFormHideIfShown(TeleportSubForm());
  ShowSub(sub);
}

// The dungeon list is a window of its own, not a page in this frame, so the stage closes first.
// ReturnToStage leads back from such a window.
void TPF_StageForm::DungeonTabClick() {
  Hide();
  if (TDupMisForm* dungeons = DupMisForm()) {
    dungeons->Show();
    dungeons->CheckEmptyList();
  }
}

void TPF_StageForm::ShowModeSubWindow() {
  switch (Mode) {
    case kTeleport:
      return ShowSub(TeleportSubForm());
    case kInformation:
      return ShowSub(BattleSubForm());
    case kMission:
      return ShowSub(StageMissionSubForm());
    case kDungeonSummary:
      return ShowSub(DupSubForm());
    default:
      return;
  }
}

// Never touches the battle page, and does nothing in information mode.
void TPF_StageForm::HideOtherSubWindows() {
  switch (Mode) {
    case kTeleport:
      StageFormHideIfShown(DupSubForm());
      StageFormHideIfShown(StageMissionSubForm());
      return;
    case kMission:
      StageFormHideIfShown(DupSubForm());
      StageFormHideIfShown(TeleportSubForm());
      return;
    case kDungeonSummary:
      StageFormHideIfShown(StageMissionSubForm());
      StageFormHideIfShown(TeleportSubForm());
      return;
    default:
      return;
  }
}

void TPF_StageForm::MouseDown(uint8_t Shift, int32_t AX, int32_t AY) {
  widgets::TQo_Form::MouseDown(Shift, AX, AY);
  SetActive(true);
  // HideOtherSubWindows leaves the battle page alone, so teleport mode has to close it here.
  if (Mode == kTeleport) StageFormHideIfShown(BattleSubForm());
  HideOtherSubWindows();
  ShowModeSubWindow();
}

void TPF_StageForm::MouseMove(uint8_t Shift, int32_t AX, int32_t AY) {
  // An exact match: with further Shift flags set the window neither moves nor ends its drag.
  if (Shift == platform::kLeftDown && Dragging) {
    X = AX - GrabX;
    Y = AY - GrabY;
    if (!Tucked) {
      if (Y < 10) Y = 0;
      // Snaps to the line from 10 pixels away: a window 500 high at Y 45 ends at 545, past 540,
      // and is put at Y 50.
      if (Y + H > kDragFloor - 10) Y = kDragFloor - H;
    } else {
      // A tucked window may sink below the line as long as its top border stays above it. Its
      // sides snap to the 800 wide screen: 400 wide at X 395 ends at 795 and goes to X 400.
      if (Y > kDragFloor - BorderTop) Y = kDragFloor - BorderTop;
      if (X < 10) X = 0;
      if (X + W > 790) X = 800 - W;
    }
  } else if (Shift == 0 && Dragging) {
    // A move without any button down means the release was not seen here, so the drag ends now.
    Dragging = 0;
    return;
  }
  HideOtherSubWindows();
  const widgets::TQo_HInputDevice* device = Handler ? Handler->Device : nullptr;
  // The page is shown again only while a stage window, this one or the other, has the focus;
  // otherwise merely moving the mouse would bring it up. A null focus fails the cast too.
  if (device && dynamic_cast<const TPF_StageForm*>(device->FFocusedObject)) ShowModeSubWindow();
}

void StageButtonClick() {
  TPF_StageForm* stage = StageMissionWindow();
  TDupMisForm* dungeons = DupMisForm();
  TCreateDupMisForm* create = CreateDupMisForm();
  // One open window of the three is enough for the button to close them all; only with none open
  // does it open the stage.
  const bool any = (stage && stage->Visible) || (dungeons && dungeons->Visible) || (create && create->Visible);
  if (any) {
    StageFormHideIfShown(stage);
    StageFormHideIfShown(dungeons);
    StageFormHideIfShown(create);
    return;
  }
  if (!stage) return;
  // Must come before Toggle, since Show chooses the page by Mode.
  stage->Mode = TPF_StageForm::kMission;
  stage->Toggle();
}

void ReturnToStage(widgets::TQo_GrBasic& from, bool information) {
  from.Hide();
  TPF_StageForm* stage = StageMissionWindow();
  if (!stage) return;
  // Takes the place of the window it replaces, so the switch does not jump on screen.
  stage->X = from.X;
  stage->Y = from.Y;
  // Shown in the mode it came with, an information window out of a fight
  // would hide itself again and leave the tab's page without its frame.
  stage->Mode = information ? TPF_StageForm::kInformation : TPF_StageForm::kMission;
  stage->Show();
  if (information)
    stage->InfoTabClick();
  else
    stage->MissionTabClick();
}

void WinLoseClick() {
  TPF_StageForm* info = StageInfoWindow();
  if (!info) return;
  // Hides before Mode is touched, so the page of the mode it was opened in closes with it.
  if (info->Visible) return info->Hide();
  info->Mode = TPF_StageForm::kInformation;
  info->Toggle();
}

void HideStageFamily() {
  // Entries may be null when a form does not exist; the helper skips those.
  for (widgets::TQo_GrBasic* w :
       std::initializer_list<widgets::TQo_GrBasic*>{BattleSubForm(), DupSubForm(), StageMissionSubForm(),
                                                    TeleportSubForm(), HelpModeForm(), StageMissionWindow()})
    StageFormHideIfShown(w);
}

// ---- the help-mode overlay

TPF_HelpModeForm::TPF_HelpModeForm() {
  Name = "TPF_HelpModeForm";
  widgets::SetUpForm(*this, {.Picture = "", .W = 800, .H = 600}, {0, 0});
  // Escape and dragging are off because the overlay spans the whole 800 x 600 screen; it goes away
  // through its button or activity message 9.
  EscClosable = 0;
  Draggable = 0;
  KeepOnScreen = 0;
  LeaveButton = widgets::PictureButton(this, "btn_leave_2", 740, 550, 88, 25);
  LeaveButton->OnClick = [this] { LeaveClick(); };
  g_help = this;
}

TPF_HelpModeForm::~TPF_HelpModeForm() {
  if (g_help == this) g_help = nullptr;
}

void TPF_HelpModeForm::LeaveClick() {
  Visible = 0;
  events::LeaveHelpWindow();
}

// ---- the loading panel

TPF_LoadingForm::TPF_LoadingForm() {
  Name = "TPF_LoadingForm";
  const int32_t picture = widgets::PictureOf("LoadingPic");
  const media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (db && db->ValidIndex(picture)) {
    PictureWidth = db->GetPicWidth(picture);
    // The picture holds four frames one above the other, so a sheet 400 high gives frames of 100.
    // Without a valid picture both sizes keep their initial values.
    FrameHeight = db->GetPicHeight(picture) / 4;
  }
  widgets::SetUpForm(*this, {.Picture = "LoadingPic", .W = PictureWidth, .H = FrameHeight},
                     {(800 - PictureWidth) / 2, (600 - FrameHeight) / 2});
  g_loading = this;
}

TPF_LoadingForm::~TPF_LoadingForm() {
  if (g_loading == this) g_loading = nullptr;
}

void TPF_LoadingForm::Show() {
  widgets::TQo_Form::Show();
  // Starts the clock on showing, so time spent hidden does not count towards the next frame.
  FrameStamp = platform::GetClock().TickCount();
}

void TPF_LoadingForm::Paint() {
  widgets::TQo_Form::Paint();
  if (!Visible) return;
  const double now = platform::GetClock().TickCount();
  // At most one frame a paint, once more than 50 ms have passed: slow painting slows the animation
  // but skips no frame.
  if (now - FrameStamp > kLoadingFrameMs) {
    ++Frame;
    FrameStamp = now;
  }
  // Wraps before the picture is set, as a fifth frame would read below the sheet. Frame 2 of
  // height 100 starts at row 200.
  if (Frame > 3) Frame = 0;
  SetActive(true);
  SetPicture("LoadingPic", X, Y, PictureWidth, FrameHeight, 1, 0, Frame * FrameHeight, PictureWidth, FrameHeight);
}

// ---- messages

void RegisterStageHandlers(net::TFConnect& connect) {
  // These handlers look their form up when a message arrives, so they can be registered before the
  // forms exist.
  connect.RegisterReceiver(net::MsgActivity, 8, [](const net::BodyReader&) {
    if (TPF_LoadingForm* loading = LoadingForm()) loading->Show();
  });
  // Kind 3 ends the loading; the guide kinds are the local player's.
  connect.RegisterReceiver(net::MsgActivity, 5, [](const net::BodyReader& body) {
    TPF_LoadingForm* loading = LoadingForm();
    // The body is decoded first; other kinds leave the panel as it is.
    if (net::GuideUpdate::Decode(body).Kind == 3 && loading && loading->Visible) loading->Hide();
  });
  connect.RegisterReceiver(net::MsgActivity, 9, [](const net::BodyReader&) {
    if (TPF_HelpModeForm* help = HelpModeForm()) help->Hide();
  });
  // Taken and nothing more: it has no use in the client.
  connect.RegisterReceiver(net::MsgActivity, 15, [](const net::BodyReader&) {});
}

}  // namespace missions
