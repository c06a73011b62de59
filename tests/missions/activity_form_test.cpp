// The activity calendar and its detail panel: the records and rows of 88/18
// and 88/19, the running activity chosen and flashed, the go-to request
// (88/14) with its refusals, the arrival.
#include "missions/activity_form.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "missions/activity_sub_info.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/missions/activity_messages.h"
#include "net/protocol.h"
#include "seams/navigation.h"
#include "seams/shell.h"
#include "testkit/activity_bodies.h"
#include "testkit/local_player_maker.h"
#include "testkit/notice_boxes.h"
#include "testkit/talk_boxes.h"
#include "widgets/input_device.h"

namespace missions {
namespace {

using Activity = testkit::ActivityLine;

// A length of -1 stands for the text's own length; any other value is the length the record
// claims, so a case can claim more or fewer bytes than the text needs.
std::string Record(const Activity& a, int nameLength = -1, int descriptionLength = -1) {
  return testkit::ActivityRecordBytes(a, nameLength, descriptionLength);
}
std::string Records(const std::vector<Activity>& list) { return testkit::ActivityRecordsBody(list); }
// Each pair is an activity's number, counted from 1, and its status: {4, 1} says that the fourth
// record is running.
std::string List(const std::vector<std::pair<uint8_t, uint8_t>>& rows) { return testkit::ActivityStatesBody(rows); }

// Stands in for the screen and the connection at once: notices, sent bodies and flashes are
// recorded here, so one object shows everything a click caused.
struct Neighbours : seams::Navigation, net::OutgoingSink {
  void ShowText(const std::string& big5, int32_t ms) { Notices.emplace_back(big5, ms); }
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  // Flashing stays set until a test resets it, as the player's click would. That is why a second
  // running activity in the same list adds nothing to Flashes.
  void FlashActivityButton() override {
    ++Flashes;
    Flashing = true;
  }
  bool ActivityButtonFlashing() override { return Flashing; }
  std::vector<std::pair<std::string, int32_t>> Notices;
  std::vector<std::string> Bodies;
  int Flashes = 0;
  bool Flashing = false;
};

class Calendar : public ::testing::Test {
 protected:
  // The clock is pinned at 20:05, since the choice of the current activity depends on the time of
  // day. The sink, the connection and ServerChosen are set before a test can send a request.
  Calendar() {
    connect_.SetOutgoingSink(&seen_);
    net::SetFConnect(&connect_);
    net::ServerChosen = true;
    calendar_.TimeOfDay = [] { return uint16_t{2005}; };
  }
  // The global connection pointer is cleared here because this body runs before connect_ is
  // destroyed; otherwise the next test would begin with a dangling pointer.
  ~Calendar() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }
  // Byte 1 is the message's sub-number and selects the handler; other numbers are ignored. Faults
  // pass through to the caller, which the range test relies on.
  void Receive(const std::string& body) {
    const net::BodyReader reader(body);
    if (body[1] == 18) calendar_.RevActivities(reader);
    if (body[1] == 19) calendar_.RevActivityList(reader);
    if (body[1] == 20) calendar_.RevGoTo(reader);
  }
  // The index counts from 0, while SelectedRow and activity numbers count from 1, so Row(1) is the
  // row of activity 2.
  std::string Row(int i) const { return calendar_.ActivityList->Items.at(static_cast<size_t>(i)); }
  static std::string GoTo(uint8_t n) { return std::string{char(net::MsgActivity), 14, char(n)}; }

  // The recorder is declared before the notice boxes and the installed seam that refer to it, so
  // it is built first and destroyed last.
  Neighbours seen_;
  testkit::NoticeBoxes notices_{seen_};
  testkit::TalkBoxes talk_;
  base::ScopedService<seams::Navigation> frame_{seen_};
  net::TFConnect connect_;
  testkit::LocalPlayerMaker player_;
  THJ_ActivityForm calendar_;
  THJ_ActivitySubInfo panel_;
};

TEST(ActivityRecord, TextsAreClampedCutWholeAndPrintable) {
  const std::string big5 = base::Big5Text("活動");  // two characters, four bytes
  // In the third case the name is 6 bytes and the claimed length 5: "ab", one whole character and
  // half of the next. The half is dropped, leaving 4 bytes. Control bytes are removed, not
  // replaced by blanks.
  struct Case {
    const char* what;
    std::string name;
    int nameLength;
    std::string description;
    int descriptionLength;
    std::string wantName, wantDescription;
  } cases[] = {
      {"as given", "Run", -1, "about", -1, "Run", "about"},
      {"lengths above the fields", std::string(17, 'n'), 200, std::string(150, 'd'), 255, std::string(17, 'n'),
       std::string(150, 'd')},
      {"a cut inside a character", "ab" + big5, 5, "x", -1, "ab" + base::Big5Text("活"), "x"},
      {"control bytes", "a\nb\x1b", -1, "x\ry\x7f", -1, "ab", "xy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Activity a;
    a.Name = c.name, a.Description = c.description;
    const TActivityRecord r = TActivityRecord::Decode(Record(a, c.nameLength, c.descriptionLength));
    EXPECT_EQ(r.Name, c.wantName);
    EXPECT_EQ(r.Description, c.wantDescription);
  }
  // A record cut short reads zeros, never past the bytes.
  const TActivityRecord cut = TActivityRecord::Decode(Record(Activity{}).substr(0, 22));
  // The 22 bytes kept still hold the whole start time, 900; the fields beyond them come out as
  // zero or empty.
  EXPECT_EQ(cut.Start, 900);
  EXPECT_EQ(cut.Duration, 0);
  EXPECT_EQ(cut.Description, "");
}

TEST(ActivityRow, StartEndAndStatus) {
  // A weekday gives times and weekday 0 gives dates. The duration is in minutes: 930 plus 45 is
  // 10:15, and 23:00 on 12/31 plus 120 passes midnight into 01/01. 2008 is a leap year, hence
  // 02/29. The impossible date 13/99 is repeated as its own end, and status 7 has no text.
  struct Case {
    uint8_t weekday;
    uint32_t date;
    uint16_t start, duration;
    uint8_t status;
    std::string want;
  } cases[] = {
      {3, 0, 930, 45, 0, "Run 09:30     10:15    " + base::Big5Text("未開啟")},
      {3, 0, 2330, 60, 1, "Run 23:30     00:30    " + base::Big5Text("進行中")},
      {0, 20081231, 2300, 120, 2, "Run 12/31     01/01    " + base::Big5Text("已結束")},
      {0, 20080228, 2300, 60, 7, "Run 02/28     02/29"},
      {0, 20081399, 2300, 120, 1, "Run 13/99     13/99    " + base::Big5Text("進行中")},
      {3, 0, 930, 45, 255, "Run    " + base::Big5Text("活動暫不開放")},
  };
  for (const Case& c : cases) {
    TActivityRecord a;
    a.Name = "Run", a.Weekday = c.weekday, a.Date = c.date, a.Start = c.start, a.Duration = c.duration;
    a.Status = c.status;
    EXPECT_EQ(ActivityRowText(a), c.want) << c.start << " " << c.date;
  }
  // Name and blank together at most 17 bytes; the closed row's name part 20.
  TActivityRecord a;
  // A 17-byte name leaves no room for a blank before the time. In the closed row four blanks
  // follow the name, but the cut at 20 bytes leaves three of them here.
  a.Name = std::string(17, 'n'), a.Weekday = 1, a.Status = 9;
  EXPECT_EQ(ActivityRowText(a), std::string(17, 'n') + "00:00     00:00");
  a.Status = 255;
  EXPECT_EQ(ActivityRowText(a), std::string(17, 'n') + "   " + base::Big5Text("活動暫不開放"));
}

TEST_F(Calendar, TheNearestRunningActivityIsChosenAndFlashesOnce) {
  Receive(Records({{.Start = 1900}, {.Name = "Late", .Start = 2100}, {.Weekday = 6, .Start = 2000}}));
  // Distances are plain differences of the hhmm numbers, not minutes: 2100 - 2005 = 95 and 2005 -
  // 1900 = 105. Activity 3, at 2000, would be nearest but is not running.
  Receive(List({{1, 1}, {2, 1}, {3, 0}}));
  EXPECT_EQ(calendar_.CurrentActivity, 2);  // 95 against 105
  EXPECT_EQ(calendar_.Weekday, 6);
  EXPECT_EQ(seen_.Flashes, 1);  // the second running one finds the button flashing
  EXPECT_EQ(Row(1), "Late 21:00     22:00    " + base::Big5Text("進行中"));
  // The player stopped the flashing; the same activities do not flash again.
  seen_.Flashing = false;
  Receive(List({{1, 1}, {2, 1}}));
  EXPECT_EQ(seen_.Flashes, 0 + 1);
  // Which activities have flashed is remembered apart from the button's state. Only after this
  // call may activity 2 flash again.
  ClearFlashed();
  Receive(List({{2, 1}}));
  EXPECT_EQ(seen_.Flashes, 2);
  // With the button flashing, the calendar's Show opens the detail panel.
  calendar_.Show();
  EXPECT_FALSE(calendar_.Visible);
  EXPECT_TRUE(panel_.Visible);
  EXPECT_EQ(panel_.ActivityIndex, 2);
  EXPECT_EQ(panel_.X, 0);
  EXPECT_EQ(panel_.Y, (600 - THJ_ActivitySubInfo::kHeight) / 2);
  seen_.Flashing = false;
  calendar_.Show();
  EXPECT_TRUE(calendar_.Visible);
}

// Four rows are visible a page, and the indicator counts those pages.
TEST_F(Calendar, PagesFollowTheVisibleRows) {
  Receive(Records(std::vector<Activity>(9)));
  // The page count rounds up: 8 rows fill two pages and a ninth opens a third.
  for (const auto& [rows, pages] : std::vector<std::pair<uint8_t, uint8_t>>{{1, 1}, {4, 1}, {5, 2}, {8, 2}, {9, 3}}) {
    std::vector<std::pair<uint8_t, uint8_t>> list;
    for (uint8_t r = 1; r <= rows; ++r) list.emplace_back(r, 0);
    Receive(List(list));
    EXPECT_EQ(calendar_.CalendarPageCount, pages) << int(rows);
  }
  // Two steps span all three pages, so a third step each way must stop at the end.
  calendar_.PageDown(), calendar_.PageDown(), calendar_.PageDown();
  EXPECT_EQ(calendar_.CalendarPage, 3);
  calendar_.PageUp(), calendar_.PageUp(), calendar_.PageUp();
  EXPECT_EQ(calendar_.CalendarPage, 1);
}

TEST_F(Calendar, MoreThanAHundredIsARangeFault) {
  std::vector<Activity> many(101);
  EXPECT_THROW(Receive(Records(many)), RangeFault);
  // Every row names the valid activity 1, so only the count of 101 can cause the fault. The next
  // check does the reverse, with one row whose number is too high.
  std::vector<std::pair<uint8_t, uint8_t>> rows(101, {1, 0});
  EXPECT_THROW(Receive(List(rows)), RangeFault);
  EXPECT_THROW(Receive(List({{101, 0}})), RangeFault);
  // Five bytes cannot hold both rows. Unlike a short record, which reads zeros, a short list
  // faults.
  EXPECT_THROW(Receive(List({{1, 0}, {2, 0}}).substr(0, 5)), RangeFault);
}

TEST_F(Calendar, GoToByStatus) {
  Receive(Records({{}, {}, {}, {}}));
  Receive(List({{1, 0}, {2, 2}, {3, 255}, {4, 1}}));
  struct Case {
    uint8_t row;
    const char* notice;  // nullptr: asked, then sent
  } cases[] = {{1, "此活動尚未開啟"}, {2, "此活動尚已結束"}, {3, "活動暫不開放"}, {4, nullptr}, {0, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.row));
    seen_.Notices.clear(), seen_.Bodies.clear(), talk_.Clear();
    // Row 0 means nothing is selected: the click neither asks nor shows a notice.
    calendar_.SelectedRow = c.row;
    calendar_.GoToClick();
    if (c.notice) {
      EXPECT_EQ(seen_.Notices, (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text(c.notice), 2000}}));
      EXPECT_EQ(talk_.Count(), 0u);
      continue;
    }
    if (c.row == 0) {
      EXPECT_EQ(talk_.Count(), 0u);
      EXPECT_TRUE(seen_.Notices.empty());
      continue;
    }
    EXPECT_EQ(talk_.Ask.Text(), base::Big5Text("請問是否確定前往活動地點?"));
    talk_.Ask.CancelClick();
    EXPECT_TRUE(seen_.Bodies.empty());
    // Cancelling leaves the selection as it was, so a second click asks again, and only OK sends
    // the request.
    calendar_.GoToClick();
    talk_.Ask.OkClick();
    EXPECT_EQ(seen_.Bodies, std::vector<std::string>{GoTo(4)});
  }
  // A team member is refused first, even for a closed activity.
  player_.Player().TeamState = 2;
  seen_.Notices.clear(), seen_.Bodies.clear();
  calendar_.SelectedRow = 3;
  // Called directly, past the question, to show that the team check stands in the confirmed step
  // too. Row 3 would otherwise give the closed notice.
  calendar_.GoToConfirmed();
  EXPECT_EQ(seen_.Notices, (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text("隊員無法使用"), 1000}}));
  EXPECT_TRUE(seen_.Bodies.empty());
}

// A list of no rows keeps the old rows shown, linked to no activity.
TEST_F(Calendar, AnEmptyListUnlinksTheRows) {
  Receive(Records({{}}));
  Receive(List({{1, 1}}));
  Receive(List({}));
  EXPECT_EQ(calendar_.ActivityList->Count(), 1);
  calendar_.SelectedRow = 1;
  calendar_.GoToClick();
  // Activity 1 was last reported running, yet the unlinked row no longer reaches it and is
  // answered as not yet open.
  EXPECT_EQ(seen_.Notices.back().first, base::Big5Text("此活動尚未開啟"));
  EXPECT_EQ(talk_.Count(), 0u);
}

TEST_F(Calendar, TheDetailPanelSendsOnlyForARunningActivity) {
  Receive(Records({{.Scene = 10010}, {.Scene = 10010}, {.Scene = 10010}, {.Scene = 10010}}));
  Receive(List({{1, 0}, {2, 2}, {3, 255}, {4, 1}}));
  const char* const notices[] = {"此活動尚未開啟", "此活動尚已結束", "活動暫不開放"};
  for (uint16_t n = 1; n <= 3; ++n) {
    seen_.Notices.clear();
    panel_.ShowActivity(n);
    // Skips the question, so the status must be checked again at confirmation; a refusal leaves
    // the panel open.
    panel_.GoConfirm();
    EXPECT_EQ(seen_.Notices.at(0).first, base::Big5Text(notices[n - 1]));
    EXPECT_TRUE(seen_.Bodies.empty());
    EXPECT_TRUE(panel_.Visible);
  }
  panel_.ShowActivity(4);
  panel_.GoClick();
  talk_.Ask.OkClick();
  EXPECT_EQ(seen_.Bodies, std::vector<std::string>{GoTo(4)});
  // The panel's request goes out through the calendar's own field, as the single byte 4.
  EXPECT_EQ(calendar_.RequestField, std::string(1, '\4'));
  EXPECT_FALSE(panel_.Visible);
  // The go button hides while the player stands in the activity's scene.
  panel_.ShowActivity(4);
  panel_.Paint();
  EXPECT_TRUE(panel_.GoButton->Visible);
  player_.Player().SceneNo = 10010;
  // The button's visibility is worked out while painting, so a change of scene shows only after
  // the next Paint.
  panel_.Paint();
  EXPECT_FALSE(panel_.GoButton->Visible);
}

// The destination stays pending until the player is in its scene; an NPC
// number the scene does not hold ends it without a walk.
TEST_F(Calendar, ArrivalEndsThePendingGoTo) {
  Receive(Records({{.Scene = 10010, .Npc = 3}}));
  Receive(std::string{char(net::MsgActivity), 20, 1});
  widgets::TQo_HInputDevice device;
  calendar_.Show();
  // The player is not yet in scene 10010, so this pass must leave the request pending.
  calendar_.FramePass(device);
  EXPECT_TRUE(calendar_.GoToPending);
  player_.Player().SceneNo = 10010;
  calendar_.FramePass(device);
  EXPECT_FALSE(calendar_.GoToPending);
  EXPECT_TRUE(calendar_.Visible);
}

}  // namespace
}  // namespace missions
