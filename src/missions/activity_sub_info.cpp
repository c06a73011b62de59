/*
 * Shows one activity in a panel that stores nothing but the activity's number. Paint and GoConfirm
 * fetch the record from the calendar form afresh, so a new status or text takes effect without
 * reopening, and both do without it when the calendar is gone. The go button asks first, and the
 * confirmed request is sent through the calendar's SendGoTo.
 */
#include "missions/activity_sub_info.h"

#include <string>

#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/skills/skill_checks.h"
#include "gamedb/table_files/table_format.h"
#include "media/text/text_writer.h"
#include "missions/activity_form.h"
#include "missions/dungeons.h"
#include "missions/stage_form.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"

namespace missions {
namespace {

THJ_ActivitySubInfo* g_panel = nullptr;

using widgets::Notice;

}  // namespace

THJ_ActivitySubInfo* ActivitySubInfo() { return g_panel; }

THJ_ActivitySubInfo::THJ_ActivitySubInfo() {
  Name = "THJ_ActivitySubInfo";
  SetPicture("Form_ActivitySub", (800 - kWidth) / 2, (600 - kHeight) / 2, kWidth, kHeight, 0, 0, 0, 0, 0);
  Visible = 0;
  GoButton = widgets::PictureButton(this, "Btn_GoTo", 76, 244, 67, 25);
  GoButton->OnClick = [this] { GoClick(); };
  TeleportButton = widgets::PictureButton(this, "btn_teleport_2", 125, 244, 56, 25);
  TeleportButton->Visible = 0;
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", 64, 283, 88, 25);
  CloseSmallButton = widgets::PictureButton(this, "Btn_Close_s_1", 190, 23, 17, 17);
  for (auto* b : {CloseButton, CloseSmallButton}) b->OnClick = [this] { Hide(); };
  g_panel = this;
}

THJ_ActivitySubInfo::~THJ_ActivitySubInfo() {
  // Only the panel that is registered clears the pointer, so destroying an older one leaves its
  // successor reachable.
  if (g_panel == this) g_panel = nullptr;
}

std::string THJ_ActivitySubInfo::PlaceName(uint16_t scene) {
  TDungeons* owner = Dungeons();
  const gamedb::TGameTables* tables = owner ? owner->Tables() : nullptr;
  if (!tables || scene == 0) return "";
  // IndexOf gives 0 for a scene the table lacks, so 0 is not used as a row here.
  const uint16_t index = tables->SceneData.IndexOf(scene);
  return index == 0 ? "" : tables->SceneData.Rows().Text(index, gamedb::SceneOffset::Name);
}

void THJ_ActivitySubInfo::ShowActivity(uint16_t index) {
  SetPos(0, (base::Service<seams::MainForm>().ScreenHeight() - kHeight) / 2);
  ActivityIndex = index;
  Show();
}

void THJ_ActivitySubInfo::Paint() {
  const THJ_ActivityForm* calendar = ActivityForm();
  const TActivityRecord* a = calendar ? calendar->Activity(ActivityIndex) : nullptr;
  // The buttons follow the place before the children are drawn.
  std::string place;
  if (a && a->Scene != 0) {
    place = PlaceName(a->Scene);
    // No go button when the player is already in the activity's scene.
    GoButton->Visible = player::LocalPlayerScene() == a->Scene ? 0 : 1;
  } else {
    GoButton->Visible = 0;
    TeleportButton->Visible = 0;
  }
  widgets::TQo_FixedForm::Paint();
  if (!Visible || !a) return;
  const TPoint at = GetScreenPos();
  const auto text = [](int32_t x, int32_t y, int32_t line, const std::string& t) {
    media::TextWriter.TextOut(x, y, 0, kWhite, 0, 176, line, t, nullptr, 0, 0);
  };
  // Centres the name in 177 pixels at 8 pixels a byte, so a two-byte Big5 character counts as 16.
  // A name of 8 bytes starts (177 - 64) / 2 = 56 pixels in.
  if (!place.empty()) text(at.X + 20 + (177 - 8 * static_cast<int32_t>(place.size())) / 2, at.Y + 221, 20, place);
  text(at.X + 20, at.Y + 49, 16, a->Name);
  text(at.X + 20, at.Y + 75, 20, a->Description);
}

void THJ_ActivitySubInfo::GoClick() {
  widgets::TalkBoxes().Ask(
      base::Big5Text("請問是否確定前往活動地點?"), [this] { GoConfirm(); }, [] {});
}

void THJ_ActivitySubInfo::GoConfirm() {
  if (MoveRefused()) return;
  THJ_ActivityForm* calendar = ActivityForm();
  // Read again on confirmation, as the status may have changed while the question was open. A
  // non-null record also proves that the calendar exists and that the index is 1 to 100, which the
  // narrowing to one byte below relies on.
  const TActivityRecord* a = calendar ? calendar->Activity(ActivityIndex) : nullptr;
  if (!a) return;
  switch (a->Status) {
    case 0:
      return Notice("此活動尚未開啟", 2000);
    case 2:
      return Notice("此活動尚已結束", 2000);
    case 255:
      return Notice("活動暫不開放", 2000);
    default:
      break;
  }
  if (player::TPlayer* me = player::LocalPlayer()) me->StopWalking();
  calendar->SendGoTo(static_cast<uint8_t>(ActivityIndex));
  Hide();
}

}  // namespace missions
