/*
 * Keeps the server's activity records in a table numbered 1 to 100 and shows them as a clickable
 * list. 88/18 fills the records; 88/19 then sets the status of the listed ones, builds the rows
 * and picks the current running activity, so it relies on what 88/18 stored. A go-to request
 * passes from the button or a double click through a question box to 88/14. 88/20 only marks a
 * pending arrival, which FramePass completes once the player is in the activity's scene. Rows and
 * activity numbers count from 1, and 0 means none in both.
 */
#include "missions/activity_form.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "gamedb/game_tables.h"
#include "gamedb/skills/skill_checks.h"
#include "media/text/text_writer.h"
#include "missions/activity_sub_info.h"
#include "missions/dungeons.h"
#include "missions/forum_form.h"
#include "missions/stage_form.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/missions/activity_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/navigation.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"

namespace missions {
namespace {

// Set by the constructor and cleared by the destructor, so whoever reaches the form through
// ActivityForm() must cope with null.
THJ_ActivityForm* g_form = nullptr;

constexpr int32_t kScreenX = (800 - THJ_ActivityForm::kWidth) / 2, kScreenY = (600 - THJ_ActivityForm::kHeight) / 2;

// Texts from the server lose their control bytes before they reach a notice
// or the screen; Big5 trail bytes are never below 0x40.
std::string Printable(std::string text) {
  std::erase_if(text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
  return text;
}

// Reads a length byte at `at` and the text after it. The length is capped at `max`, so a length
// byte of 200 in a 17-byte name field cannot pull in the fields that follow. The cut comes before
// the control bytes are stripped.
std::string LenField(std::string_view bytes, size_t at, size_t max) {
  if (at >= bytes.size()) return "";
  const size_t length = std::min<size_t>(static_cast<unsigned char>(bytes[at]), max);
  return Printable(base::CutForWire(bytes.substr(at + 1, length), static_cast<int>(length)));
}

// Little-endian: the bytes 34 12 (hex) at width 2 read as 0x1234. The width must not exceed 4, the
// size of the result.
uint32_t LE(std::string_view bytes, size_t at, size_t width) {
  // A field cut by the end reads 0, as the body reader's do.
  uint32_t value = 0;
  if (at + width > bytes.size()) return 0;
  for (size_t i = 0; i < width; ++i)
    value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return value;
}

std::string Two(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02u", value % 100);
  return text;
}

uint16_t ClockTimeOfDay() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<uint16_t>(local.tm_hour * 100 + local.tm_min);
}

// The date on which the start plus the duration falls, as MM/DD; a date that
// is no calendar date keeps its own month and day.
std::string EndDate(const TActivityRecord& a) {
  using namespace std::chrono;
  // Splits YYYYMMDD by division: 20240229 gives year 2024, month 2, day 29.
  const year_month_day start{year(static_cast<int>(a.Date / 10000)), month(a.Date / 100 % 100), day(a.Date % 100)};
  if (!start.ok()) return Two(a.Date / 100 % 100) + "/" + Two(a.Date % 100);
  // Minutes since midnight of the start date. Start 2330 with Duration 60 gives 1410 + 60 = 1470,
  // and 1470 / 1440 adds one day, so a start on 20240229 ends on 03/01. Going through sys_days
  // carries the month and the year.
  const unsigned minutes = (a.Start / 100) * 60 + a.Start % 100 + a.Duration;
  const year_month_day end{sys_days(start) + days(minutes / 1440)};
  return Two(static_cast<unsigned>(end.month())) + "/" + Two(static_cast<unsigned>(end.day()));
}

int Nearness(uint16_t start, uint16_t now) { return std::abs(static_cast<int>(start) - static_cast<int>(now)); }

using widgets::Notice;

}  // namespace

// Offsets are fixed: the name's length byte at 1 and its 17 bytes end at 18, just before Start at
// 19; the description's length byte at 35 and its 150 bytes end at 185, just before Status at 186.
// Bytes 25 to 28 are not read.
TActivityRecord TActivityRecord::Decode(std::string_view b) {
  TActivityRecord a;
  a.Weekday = static_cast<uint8_t>(LE(b, 0, 1));
  a.Name = LenField(b, 1, kNameMax);
  a.Start = static_cast<uint16_t>(LE(b, 19, 2));
  a.Duration = static_cast<uint16_t>(LE(b, 21, 2));
  a.Scene = static_cast<uint16_t>(LE(b, 23, 2));
  a.Npc = static_cast<uint16_t>(LE(b, 29, 2));
  a.Date = LE(b, 31, 4);
  a.Description = LenField(b, 35, kDescriptionMax);
  a.Status = static_cast<uint8_t>(LE(b, 186, 1));
  return a;
}

std::string ActivityRowText(const TActivityRecord& a) {
  // An activity closed for now shows no times, only its name and the closed text.
  if (a.Status == 255) return base::CutForDisplay(a.Name + "    ", 20) + base::Big5Text("活動暫不開放");
  std::string row = base::CutForDisplay(a.Name + " ", 17);
  // Wraps past midnight: Start 2330 with Duration 60 gives 1470 % 1440 = 30, shown as 00:30.
  const unsigned endMinutes = ((a.Start / 100) * 60 + a.Start % 100 + a.Duration) % 1440;
  if (a.Weekday != 0) {
    row += Two(a.Start / 100) + ":" + Two(a.Start % 100) + "     " + Two(endMinutes / 60) + ":" + Two(endMinutes % 60);
  } else {
    row += Two(a.Date / 100 % 100) + "/" + Two(a.Date % 100) + "     " + EndDate(a);
  }
  switch (a.Status) {
    case 0:
      return row + "    " + base::Big5Text("未開啟");
    case 1:
      return row + "    " + base::Big5Text("進行中");
    case 2:
      return row + "    " + base::Big5Text("已結束");
    default:
      return row;
  }
}

THJ_ActivityForm* ActivityForm() { return g_form; }

void ClearFlashed() {
  if (g_form) g_form->ClearFlashed();
}

THJ_ActivityForm::THJ_ActivityForm() {
  Name = "THJ_ActivityForm";
  SetPicture("Form_Activity", kScreenX, kScreenY, kWidth, kHeight, 0, 0, 0, 0, 0);
  Visible = 0;
  // A replaceable function rather than a direct clock call; RevActivityList takes 0 as the time
  // when it is empty.
  TimeOfDay = ClockTimeOfDay;
  GoToButton = widgets::PictureButton(this, "Btn_GoTo", 119, 431, 67, 25);
  GoToButton->OnClick = [this] { GoToClick(); };
  CloseButton = widgets::PictureButton(this, "Btn_Close_2", 200, 431, 67, 25);
  CloseSmallButton = widgets::PictureButton(this, "Btn_Close_s_1", 371, 23, 17, 17);
  for (auto* b : {CloseButton, CloseSmallButton}) b->OnClick = [this] { Hide(); };
  LeftButton = widgets::PictureButton(this, "Btn_ArrowL_1", 152, 252, 17, 27);
  RightButton = widgets::PictureButton(this, "Btn_ArrowR_1", 231, 252, 17, 27);
  LeftButton->OnClick = [this] { PageUp(); };
  RightButton->OnClick = [this] { PageDown(); };
  ActivityList = new widgets::TQo_SelectText(this);
  ActivityList->SetBounds(26, 72, 348, 178);
  ActivityList->SetRowHeight(31);
  ActivityList->RowGap = 6;
  ActivityList->HighlightColour = 0xF0CAA6;
  // The list counts its items from 0 while SelectedRow counts from 1, which leaves 0 free for
  // "nothing chosen".
  ActivityList->OnClickItem = [this](int32_t index) { SelectedRow = static_cast<uint8_t>(index + 1); };
  ActivityList->OnDblClickItem = [this](int32_t index) {
    SelectedRow = static_cast<uint8_t>(index + 1);
    GoToClick();
  };
  g_form = this;
}

THJ_ActivityForm::~THJ_ActivityForm() {
  if (g_form == this) g_form = nullptr;
}

const TActivityRecord* THJ_ActivityForm::Activity(size_t number) const {
  return number >= 1 && number <= kMaxActivities ? &Activities[number] : nullptr;
}

void THJ_ActivityForm::Show() {
  seams::Navigation& frame = base::Service<seams::Navigation>();
  // While the button flashes for a running activity, opening the calendar leads straight to that
  // activity's detail panel; without a panel the calendar itself opens.
  if (frame.ActivityButtonFlashing() && CurrentActivity != 0) {
    if (THJ_ActivitySubInfo* panel = ActivitySubInfo()) {
      panel->ShowActivity(CurrentActivity);
      return;
    }
  }
  widgets::TQo_FixedForm::Show();
}

void THJ_ActivityForm::RevActivities(const net::BodyReader& body) {
  const size_t n = body.U8(2);
  const std::string_view records = body.Rest(3);
  for (size_t k = 1; k <= n; ++k) {
    // The count is one byte and can reach 255, so it is checked before the table is indexed. The
    // first 100 records are already stored when this throws.
    if (k > kMaxActivities) throw RangeFault("88/18 holds more than 100 activities");
    const size_t at = (k - 1) * TActivityRecord::kSize;
    // A record that starts beyond the body decodes from an empty view, which resets its entry to
    // zeros and empty texts instead of keeping the old one.
    Activities[k] = TActivityRecord::Decode(at < records.size() ? records.substr(at) : std::string_view());
  }
}

void THJ_ActivityForm::RevActivityList(const net::BodyReader& body) {
  const size_t n = body.U8(2);
  // Emptied even when the list holds no rows: a row still selected then maps to activity 0, which
  // RefusedByStatus turns away.
  RowActivity.fill(0);
  if (n == 0) return;
  ActivityList->Clear();
  CurrentActivity = 0;
  const uint16_t now = TimeOfDay ? TimeOfDay() : 0;
  for (size_t r = 1; r <= n; ++r) {
    if (r > kMaxActivities) throw RangeFault("88/19 holds more than 100 rows");
    // Each row is a pair of bytes, activity number then status: row 1 at 3 and 4, row 2 at 5 and
    // 6.
    const uint8_t a = body.U8(3 + 2 * (r - 1));
    const uint8_t s = body.U8(4 + 2 * (r - 1));
    if (a < 1 || a > kMaxActivities) throw RangeFault("88/19 names an activity above 100");
    TActivityRecord& activity = Activities[a];
    // Must be stored before ActivityRowText runs, since the row's wording depends on it.
    activity.Status = s;
    // The last weekly activity in the list decides the weekday shown; dated ones leave it alone.
    if (activity.Weekday != 0) Weekday = activity.Weekday;
    ActivityList->AddLine(ActivityRowText(activity), "", "0");
    RowActivity[r] = a;
    if (s != 1) continue;
    // Flashed remembers which activities have had their flash, so a repeated list does not start
    // it again until ClearFlashed. The mark is set even if the button was already flashing for
    // another activity.
    if (!Flashed[a]) {
      seams::Navigation& frame = base::Service<seams::Navigation>();
      if (!frame.ActivityButtonFlashing()) frame.FlashActivityButton();
      Flashed[a] = true;
    }
    // Among running activities the one whose start is nearest to now wins: at 1210, a start of
    // 1200 (10 away) beats 1000 (210 away). A tie keeps the earlier row.
    if (CurrentActivity == 0 || Nearness(activity.Start, now) < Nearness(Activities[CurrentActivity].Start, now))
      CurrentActivity = a;
  }
  // A new list starts on page 1. Nine rows make (9 + 4 - 1) / 4 = 3 pages, and the lower bound of
  // 1 keeps the page text from showing 0.
  CalendarPage = 1;
  // Pages as the list shows them: four rows a page.
  CalendarPageCount = static_cast<uint8_t>(std::max<size_t>(1, (n + kRowsShown - 1) / kRowsShown));
}

void THJ_ActivityForm::RevGoTo(const net::BodyReader& body) {
  // Only noted here, because the player may not have reached the scene yet; FramePass does the
  // rest.
  GoToActivity = body.U8(2);
  GoToPending = true;
}

bool THJ_ActivityForm::RefusedByStatus() const {
  const TActivityRecord* a = Activity(RowActivity[SelectedRow]);
  // A row with no activity behind it counts as status 0 and is refused as not open, so callers
  // that get false hold a valid activity number.
  switch (a ? a->Status : 0) {
    case 0:
      Notice("此活動尚未開啟", 2000);
      return true;
    case 2:
      Notice("此活動尚已結束", 2000);
      return true;
    case 255:
      Notice("活動暫不開放", 2000);
      return true;
    default:
      return false;
  }
}

void THJ_ActivityForm::GoToClick() {
  if (SelectedRow == 0 || RefusedByStatus()) return;
  widgets::TalkBoxes().Ask(
      base::Big5Text("請問是否確定前往活動地點?"), [this] { GoToConfirmed(); }, [] {});
}

void THJ_ActivityForm::GoToConfirmed() {
  if (MoveRefused()) return;
  // Checked again because an 88/19 may have changed the status or the rows while the question box
  // was open.
  if (SelectedRow == 0 || RefusedByStatus()) return;
  if (player::TPlayer* me = player::LocalPlayer()) me->StopWalking();
  SendGoTo(RowActivity[SelectedRow]);
}

void THJ_ActivityForm::SendGoTo(uint8_t number) {
  RequestField.assign(1, static_cast<char>(number));
  net::SendActivityBody(14, RequestField);
}

void THJ_ActivityForm::PageDown() {
  ActivityList->PageDown();
  // The page number is kept apart from the list's own scrolling and stays within 1 and
  // CalendarPageCount.
  if (CalendarPage < CalendarPageCount) ++CalendarPage;
}

void THJ_ActivityForm::PageUp() {
  ActivityList->PageUp();
  if (CalendarPage > 1) --CalendarPage;
}

void THJ_ActivityForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  if (!Visible) return;
  const TPoint at = GetScreenPos();
  const auto text = [](int32_t x, int32_t y, const std::string& t, int32_t wrap) {
    media::TextWriter.TextOut(x, y, 0, kWhite, 0, wrap, 18, t, nullptr, 0, 0);
  };
  static const char* const kDays[] = {"一", "二", "三", "四", "五", "六", "日"};
  // The range check guards the index into kDays; 0, the value before any weekly activity is
  // listed, draws nothing.
  if (Weekday >= 1 && Weekday <= 7) text(at.X + 40, at.Y + 48, base::Big5Text(kDays[Weekday - 1]), 256);
  text(at.X + 186, at.Y + 260, std::to_string(CalendarPage) + "/" + std::to_string(CalendarPageCount), 256);
  if (const TActivityRecord* a = SelectedRow ? Activity(RowActivity[SelectedRow]) : nullptr)
    text(at.X + 33, at.Y + 308, " " + a->Description, 338);
}

void THJ_ActivityForm::FramePass(widgets::TQo_HInputDevice& Device) {
  widgets::TQo_FixedForm::FramePass(Device);
  const TActivityRecord* a = Activity(GoToActivity);
  // The request stays pending across frames until the scene matches and is ready. This also runs
  // while the calendar is closed, as PassesWhileHidden returns true.
  if (!GoToPending || !a || player::LocalPlayerScene() != a->Scene) return;
  if (!base::Service<seams::MainForm>().SceneReady()) return;
  // TalkToMapNpc refuses an NPC number of 0, above the scene's NPCs or absent.
  if (player::TPlayer* me = player::LocalPlayer(); me && me->TalkToMapNpc(a->Npc, 1, false) && Visible) Hide();
  // Cleared after a single attempt whether or not the talk began, so a refused NPC is not tried
  // again every frame.
  GoToPending = false;
}

void RegisterActivityHandlers(net::TFConnect& connect) {
  // Builds a receiver that looks the form up when a message arrives, not at registration, so
  // handlers can be registered before the form exists and outlive it.
  const auto to = [](void (THJ_ActivityForm::*handler)(const net::BodyReader&), int sub) {
    return [handler, sub](const net::BodyReader& body) {
      if (THJ_ActivityForm* form = ActivityForm()) return (form->*handler)(body);
      platform::LogWarning("88/" + std::to_string(sub) + " dropped: the activity calendar is not made");
    };
  };
  connect.RegisterReceiver(net::MsgActivity, 18, to(&THJ_ActivityForm::RevActivities, 18));
  connect.RegisterReceiver(net::MsgActivity, 19, to(&THJ_ActivityForm::RevActivityList, 19));
  connect.RegisterReceiver(net::MsgActivity, 20, to(&THJ_ActivityForm::RevGoTo, 20));
  RegisterForumHandlers(connect);
}

}  // namespace missions
