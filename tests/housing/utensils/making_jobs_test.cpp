/*
 * Drives the making jobs of a house as the server would, by passing group-64 bodies to the
 * connection's dispatcher and reading what they leave behind. A job needs its record from 64/1
 * before 64/2 can start it; later subs pause it, finish it, give it up or report why it could not
 * finish. Those messages change the job record, the animation of the selected utensil, the
 * player's pose and the notices shown. In the other direction, the question boxes and the
 * hourglass only send requests, and the state changes when the server answers. A test clock moves
 * the animation frames, and a pixel buffer in memory shows which progress icons were drawn.
 */
#include "housing/utensils/making_jobs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "housing/housing_owner.h"
#include "housing/housing_seams.h"
#include "media/pictures/archives/archive_list.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "player/player.h"
#include "seams/fight_autoplay.h"
#include "sent_bodies.h"
#include "testkit/bytes.h"
#include "testkit/compound_rows.h"
#include "testkit/effect_pictures.h"
#include "testkit/furniture_rows.h"
#include "testkit/notice_boxes.h"
#include "testkit/picture_archive_writer.h"
#include "testkit/talk_boxes.h"
#include "testkit/test_roots.h"
#include "widgets/pointer/pointer.h"

namespace housing {
namespace {

constexpr uint16_t kMakingJobsBench = kWorkbenchItem;  // both animations
constexpr uint16_t kMakingJobsLathe = 39082;           // long animation only
constexpr uint16_t kHourglass = 39074;
constexpr uint16_t kMakingJobsChair = 31001, kMakingJobsStool = 31002, kBigBench = 31003;
// The animation frames take their names from these numbers: 7501 has the frames 7501-01 to
// 7501-06.
constexpr uint16_t kBenchPicture = 7501, kLathePicture = 7601;
constexpr int32_t kMakingJobsW = 400, kMakingJobsH = 300;

using housing::testing::Sink;

// A house with the workbench and a lathe placed, three recipes at the
// workbench (a chair untimed, a stool of three minutes, a bigger bench that
// upgrades the lathe) and the player standing by.
class Jobs : public ::testing::Test {
 public:
  // Keeps the display time with the text, since the endings differ in both.
  void ShowText(const std::string& big5, int32_t ms) { notices.push_back({big5, ms}); }

 protected:
  // The services are matched by position, so the skipped ones stay as {}. They refer to the
  // tables, pictures and player state of this fixture, which are declared before the house.
  Jobs()
      : house({[this] { return &tables.Item; },
               [this] { return &db; },
               {},
               [this] { return &kinds; },
               [this] { return player; },
               {},
               [this] { return &me; },
               [this]() -> const gamedb::TGameTables* { return &tables; }}) {
    // The last number of a furniture row tells which animations the utensil has: 3 for the
    // workbench with both, 2 for the lathe with only the long one.
    roots.Write(gamedb::kItemFormat.Path,
                testkit::FurnitureTableFile({{kMakingJobsBench, "工作台", kBenchPicture, 2, 1, 1, false, 0, 0, 0, 0, 3},
                                             {kMakingJobsLathe, "車床", kLathePicture, 1, 1, 1, false, 0, 0, 0, 0, 2},
                                             {kHourglass, "沙漏", kLathePicture}},
                                            {{.Id = kMakingJobsChair, .NameUtf8 = "木椅", .Picture = 1001},
                                             {.Id = kMakingJobsStool, .NameUtf8 = "木凳", .Picture = 1001},
                                             {.Id = kBigBench, .NameUtf8 = "大工作台", .Picture = 1001}}));
    tables.Item.LoadFromFile(roots.Files());
    roots.Write(gamedb::kCompound2Format.Path,
                testkit::TableFile(
                    gamedb::kCompound2Format,
                    {testkit::Compound2Row({.Product = kMakingJobsChair, .Utensil = kMakingJobsBench, .PerMaking = 2}),
                     testkit::Compound2Row({.Product = kMakingJobsStool, .Utensil = kMakingJobsBench, .Minutes = 3}),
                     testkit::Compound2Row({.Product = kBigBench,
                                            .Utensil = kMakingJobsBench,
                                            .Minutes = 3,
                                            .UpgradeSource = kMakingJobsLathe})}));
    tables.Compound2.LoadFromFile(roots.Files());
    std::vector<testkit::ArchiveMember> members{{"1001.bmp", testkit::StripBmp(3, 30, 30, 1)},
                                                {"7501.bmp", testkit::StripBmp(1, 60, 40, 1)},
                                                {"7601.bmp", testkit::StripBmp(1, 60, 40, 1)}};
    // Six frames for each utensil: the short animation runs through 01 to 03, the long one through
    // 04 to 06.
    for (int k = 1; k <= 6; ++k) {
      members.emplace_back("7501-0" + std::to_string(k) + ".bmp", testkit::StripBmp(k % 8, 60, 40, 1));
      members.emplace_back("7601-0" + std::to_string(k) + ".bmp", testkit::StripBmp(k % 8, 60, 40, 1));
    }
    roots.Write("pic\\work.Bmg", testkit::WritePictureArchive(members));
    media::RegisterArchive(db.Archives, roots.Files(), "pic\\work.Bmg");
    media::LoadPicture(db, "1001", 0, 0, 1);
    db.SetBackBuffer(screen.data());
    // The pitch is counted in bytes: 400 pixels of two bytes each make 800.
    db.SetDXDraw({screen.data(), kMakingJobsW, kMakingJobsH, kMakingJobsW * 2, {}});
    kinds = {3, 1, 0, 0, 0, 6, 7};
    house.RenewFurnitureGrid(
        {60, 30, 1472, 960, {{0, 3}, {1, 1}, {5, 6}, {6, 7}}, {67, -183}, {69, -170}, {67, -183}, 1});
    bench = Place(kMakingJobsBench, 1, 30, 40);
    lathe = Place(kMakingJobsLathe, 2, 34, 40);
    // A start animates the selected slot. A test that wants another utensil to work has to change
    // this before it sends 64/2.
    house.Utensils.SelectedSlot = static_cast<uint16_t>(bench);
    connect.SetOutgoingSink(&sink);
    net::SetFConnect(&connect);
    net::ServerChosen = true;
    RegisterHousingMessages(connect, house);
  }
  // The global connection pointer refers to a member, so it is cleared before that member goes.
  ~Jobs() override { net::SetFConnect(nullptr); }

  // Returns the utensil's slot and not its id; U and SelectedSlot take the slot.
  int32_t Place(uint16_t item, int32_t id, int32_t x, int32_t y) {
    RecFurniture r;
    r.SetItemId(item);
    r.SetCell({x, y, 1});
    return house.Utensils.AddUtensil(r, id, 0);
  }
  bool Receive(const std::string& body) { return connect.DispatchMsg(body); }
  // One 10-byte record of 64/1: job, product, workbench, time, mode.
  static std::string Rec(uint8_t job, uint16_t product, int32_t time = 0, uint8_t mode = 1) {
    const uint32_t t = static_cast<uint32_t>(time);
    return testkit::Bytes({job, product & 0xFF, product >> 8, kMakingJobsBench & 0xFF, kMakingJobsBench >> 8,
                           int(t & 0xFF), int((t >> 8) & 0xFF), int((t >> 16) & 0xFF), int(t >> 24), mode});
  }
  // The two header bytes come once. Further records are appended with Rec, so one body can fill
  // several jobs.
  static std::string Record(uint8_t job, uint16_t product, int32_t time = 0, uint8_t mode = 1) {
    return testkit::Bytes({64, 1}) + Rec(job, product, time, mode);
  }
  // From the server, sub 2 starts a job, 3 pauses it, 4 finishes it and 5 gives it up, while 6 to
  // 8 report why it could not finish.
  static std::string Job(uint8_t sub, uint8_t job) { return testkit::Bytes({64, sub, job}); }
  std::string Last() const { return notices.empty() ? std::string() : notices.back().first; }
  // Takes a slot as returned by Place and gives a reference, so tests can also reset the utensil's
  // state.
  TGdUtensil& U(int32_t slot) { return house.Utensils.Utensils[static_cast<size_t>(slot)]; }
  TMakingJobs& J() { return house.Jobs; }

  testkit::TempRoots roots;
  gamedb::TGameTables tables;
  media::TQo_CachePicDB db{roots.Files()};
  // Starts all zero, so a pixel that is not zero has been drawn on.
  std::vector<uint16_t> screen = std::vector<uint16_t>(size_t(kMakingJobsW) * kMakingJobsH, 0);
  player::TPlayer me{0};
  TPoint player;
  std::array<uint8_t, 7> kinds{};
  THousing house;
  int32_t bench = 0, lathe = 0;
  platform::TestClock clock{1000};
  // Puts the test clock in place of the real one, so that time passes only through Advance.
  platform::ScopedClock clockScope{clock};
  Sink sink;
  net::TFConnect connect;
  std::vector<std::pair<std::string, int32_t>> notices;
  testkit::NoticeBoxes boxes{*this};
  testkit::TalkBoxes talk;
};

TEST_F(Jobs, RecordsFillTheirJobsAndABadIndexStopsAtItsRecord) {
  // The records come in the order 2, 1: each goes to the job it names, not to its position in the
  // body.
  ASSERT_TRUE(Receive(Record(2, kMakingJobsChair, 5000, 3) + Rec(1, kMakingJobsStool)));
  EXPECT_EQ(J().Job(2)->Product, kMakingJobsChair);
  EXPECT_EQ(J().Job(2)->Workbench, kMakingJobsBench);
  EXPECT_EQ(J().Job(2)->Time, 5000);
  EXPECT_EQ(J().Job(2)->Mode, 3);
  EXPECT_EQ(J().FreeJobIndex(), 3);
  // Job 6: the records before it are kept, nothing after.
  EXPECT_FALSE(Receive(Record(4, kMakingJobsChair) + Rec(6, kMakingJobsStool) + Rec(5, kMakingJobsStool)));
  EXPECT_EQ(J().Job(4)->Product, kMakingJobsChair);
  EXPECT_EQ(J().Job(5)->Product, 0);
  // Jobs 1, 2 and 4 are taken now, so the lowest free one is still 3.
  EXPECT_EQ(J().FreeJobIndex(), 3);
  ASSERT_TRUE(Receive(Record(3, kMakingJobsChair) + Rec(5, kMakingJobsChair)));
  EXPECT_EQ(J().FreeJobIndex(), 0) << "all five in use";
  // The subs that act on a job refuse index 6 as well.
  for (uint8_t sub : {2, 3, 4, 5, 6}) EXPECT_FALSE(Receive(Job(sub, 6))) << int(sub);
  // The seam answers what the making windows read.
  EXPECT_EQ(J().FindMakingJob(0), 0);
  // Job 4 is started before job 1, so the answer 1 below comes from the lower number and not from
  // the order of starting.
  ASSERT_TRUE(Receive(Job(2, 4)));
  ASSERT_TRUE(Receive(Job(2, 1)));
  EXPECT_EQ(J().FindMakingJob(0), 1) << "the lower of two running jobs";
}

TEST_F(Jobs, AStartAnimatesTheWorkbenchByItsRecipe) {
  // The two recipes without an upgrade source get kind 1 with frames of 300 ms. The recipe that
  // upgrades the lathe gets kind 2 with frames of 65000 ms.
  struct Case {
    const char* what;
    uint16_t product;
    uint32_t kind, frameMs;
    int32_t animated;  // the slot working
  } const cases[] = {
      {"untimed: short frames", kMakingJobsChair, 1, 300, 1},
      {"three minutes: a long frame of 65 s", kMakingJobsStool, 1, 300, 1},
      {"an upgrade: long frames", kBigBench, 2, 65000, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before left job 1 running and the bench at work; both are reset so that each start
    // is seen afresh.
    J().ClearJobs();
    U(bench).Working = 0;
    ASSERT_TRUE(Receive(Record(1, c.product)));
    ASSERT_TRUE(Receive(Job(2, 1)));
    EXPECT_EQ(J().Job(1)->Active, 1);
    EXPECT_EQ(me.MakingJobNo, 1);
    EXPECT_EQ(U(bench).Working, 1);
    EXPECT_EQ(U(bench).WorkKind, c.kind);
    EXPECT_EQ(U(bench).FrameTime, c.frameMs);
    // Pose 46 is the working pose; a pause or an ending of the player's own job puts him back to
    // 8.
    EXPECT_EQ(me.Action, 46);
    EXPECT_EQ(Last(), base::Big5Text("開始製作") + tables.Item.NameOf(c.product));
  }
}

TEST_F(Jobs, TheLongAnimationOfThreeMinutesLasts65SecondsAFrame) {
  // The record still names the workbench. The lathe is the one animated because it is the selected
  // slot.
  house.Utensils.SelectedSlot = static_cast<uint16_t>(lathe);
  ASSERT_TRUE(Receive(Record(1, kBigBench)));
  ASSERT_TRUE(Receive(Job(2, 1)));
  TGdUtensil& u = U(lathe);
  ASSERT_EQ(u.FrameTime, 65000u);
  std::vector<int32_t> frames;
  // Each step advances the clock, asks for the picture and then notes the frame. At exactly 65000
  // ms frame 4 stays, one more millisecond brings 5, and after 6 the run returns to 4. The single
  // milliseconds in between are the calls at which a new frame begins its count.
  for (uint32_t step : {0u, 65000u, 1u, 1u, 65001u, 1u, 65001u, 1u, 65001u})
    clock.Advance(step), house.Jobs.WorkPicture(u), frames.push_back(u.WorkFrame);
  // A frame changes once more than the frame time has passed; the next
  // frame starts its own count.
  EXPECT_EQ(frames, (std::vector<int32_t>{4, 4, 5, 5, 6, 6, 4, 4, 5}));
  EXPECT_EQ(house.Jobs.WorkPicture(u), db.GetPicIndex("7601-05"));
}

TEST_F(Jobs, ShortFramesRunOneToThreeEvery300Ms) {
  ASSERT_TRUE(Receive(Record(1, kMakingJobsChair)));
  ASSERT_TRUE(Receive(Job(2, 1)));
  TGdUtensil& u = U(bench);
  std::vector<int32_t> frames;
  // The calls come at 0, 301, 602, 903 ms and so on, yet the frame changes only at every second
  // one. The change at 301 leaves the count to begin with the call at 602, so the next change
  // comes at 903.
  for (int k = 0; k < 8; ++k) house.Jobs.WorkPicture(u), frames.push_back(u.WorkFrame), clock.Advance(301);
  EXPECT_EQ(frames, (std::vector<int32_t>{1, 2, 2, 3, 3, 1, 1, 2}));
  // The clock stands at 2408 now, but this call only begins the count of frame 2, so that frame is
  // still shown.
  EXPECT_EQ(house.Jobs.WorkPicture(u), db.GetPicIndex("7501-02"));
  ASSERT_TRUE(Receive(Job(3, 1)));
  EXPECT_EQ(u.Working, 0);
  // A utensil that is not working falls back to its own still picture.
  EXPECT_EQ(house.Jobs.WorkPicture(u), u.Picture);
  EXPECT_EQ(J().Job(1)->Active, 0);
  EXPECT_EQ(J().Job(1)->Product, kMakingJobsChair) << "a paused job keeps its record";
  EXPECT_EQ(me.MakingJobNo, 0);
  EXPECT_EQ(me.Action, 8);
  EXPECT_EQ(Last(), base::Big5Text("暫停製作木椅"));
}

TEST_F(Jobs, EndingsShowTheirNoticesAndEmptyOrResetTheJob) {
  // Subs 4 and 5 empty the job, while 6, 7 and 8 keep the product and set the time back to the
  // full recipe: 3 minutes are 180000 ms. The three failures also stay on screen longer, 2500 ms
  // instead of 1500.
  struct Case {
    const char* what;
    uint8_t mode, sub;
    const char* notice;
    int32_t ms;
    uint16_t productAfter;
    int32_t timeAfter;
  } const cases[] = {
      {"finished, one product", 1, 4, "製作木凳完成", 1500, 0, 0},
      {"finished, batches of two", 2, 4, "製作木凳2個完成", 1500, 0, 0},
      {"given up", 1, 5, "放棄製作木凳", 1500, 0, 0},
      {"bag full", 1, 6, "身上空間不足, 製作木凳無法完成", 2500, kMakingJobsStool, 180000},
      {"house full", 1, 7, "住宅空間不足, 製作木凳無法完成", 2500, kMakingJobsStool, 180000},
      {"utensil cap", 1, 8, "已達器具上限, 製作木凳無法完成", 2500, kMakingJobsStool, 180000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The time 777 matches no recipe, so a later 180000 can only have come from the reset.
    ASSERT_TRUE(Receive(Record(3, kMakingJobsStool, 777, c.mode)));
    ASSERT_TRUE(Receive(Job(2, 3)));
    ASSERT_TRUE(Receive(Job(c.sub, 3)));
    EXPECT_EQ(notices.back(), (std::pair{base::Big5Text(c.notice), c.ms}));
    EXPECT_EQ(J().Job(3)->Product, c.productAfter);
    EXPECT_EQ(J().Job(3)->Time, c.timeAfter);
    EXPECT_EQ(J().Job(3)->Active, 0);
    EXPECT_EQ(me.MakingJobNo, 0);
  }
}

// The player's own job takes the mouse's hold, so that he does not walk off
// it; a partner's job leaves the player as he is, at its start and its end.
TEST_F(Jobs, OwnAndPartnerJobsTreatThePlayerApart) {
  widgets::TMouseInfo mouse;
  // The global mouse now points at a local object. The former pointer is kept and put back at the
  // end of the test, before the local goes away.
  widgets::TMouseInfo* const before = widgets::SetMouseInfo(&mouse);
  // The player's own job stops automatic play only while it runs.
  struct AutoPlay final : seams::FightAutoPlay {
    void StopRemotePlay() override { ++Stops; }
    int Stops = 0;
  } autoPlay;
  base::ScopedService<seams::FightAutoPlay> autoPlayScope{autoPlay};
  struct Case {
    const char* what;
    int32_t partnerRow;
    uint8_t held;         // the button and hold-to-walk after 64/2
    uint8_t actionAtEnd;  // the player's pose after 64/4
  } const cases[] = {
      {"own job", 0, 0, 8},
      {"a partner's job", 2, 1, 46},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    J().ClearJobs();
    // A partner row other than 0 makes the job a partner's. It has to be set before 64/2, since
    // the start is what releases the mouse or leaves it held.
    me.WorkingPartnerRow = c.partnerRow;
    me.WorkingPartnerId = c.partnerRow ? 9001 : 0;
    // Both holds begin at 1, so a 0 after the start shows that the player's own job released them.
    mouse.ButtonHeld = 1;
    mouse.Walk.ButtonHeld = 1;
    // The player is already in the working pose. In the partner case the 46 at the end therefore
    // means that he was left alone.
    me.SetAction(46);
    ASSERT_TRUE(Receive(Record(1, kMakingJobsChair)));
    ASSERT_TRUE(Receive(Job(2, 1)));
    EXPECT_EQ(mouse.ButtonHeld, c.held);
    EXPECT_EQ(mouse.Walk.ButtonHeld, c.held);
    me.WorkingPartnerRow = c.partnerRow;  // the schedule is off: the end lets the partner go
    ASSERT_TRUE(Receive(Job(4, 1)));
    EXPECT_EQ(me.Action, c.actionAtEnd);
  }
  EXPECT_EQ(autoPlay.Stops, 0) << "automatic play was not running";
  J().ClearJobs();
  me.WorkingPartnerRow = 0, me.WorkingPartnerId = 0;
  // Marks automatic play as running. The same start that asked for no stop in the two cases above
  // now asks for exactly one.
  me.RemotePlay.Bytes[0] = 1;
  ASSERT_TRUE(Receive(Record(1, kMakingJobsChair)));
  ASSERT_TRUE(Receive(Job(2, 1)));
  EXPECT_EQ(autoPlay.Stops, 1);
  me.RemotePlay.Bytes[0] = 0;
  widgets::SetMouseInfo(before);
}

TEST_F(Jobs, TheQuestionsSendPauseGiveUpAndFinishNow) {
  // One point for each minute begun: 60 seconds cost 1 and 61 cost 2, while nothing left costs
  // nothing.
  for (auto [left, points] : {std::pair{61, 2}, {60, 1}, {1, 1}, {0, 0}, {3600, 60}})
    EXPECT_EQ(TMakingJobs::FinishNowPoints(left), points) << left;
  ASSERT_TRUE(Receive(Record(2, kMakingJobsStool)));
  ASSERT_TRUE(Receive(Job(2, 2)));
  me.MakingTotalSeconds = 180;
  // 61 seconds left are what makes the question below name 2 points.
  me.MakingLeftSeconds = 61;

  // The four buttons: OK pauses, Complete and Close ask their own questions.
  J().AskPauseMaking();
  talk.Ask.OkClick();
  J().AskFinishNow();
  EXPECT_EQ(talk.Ask.Text(), base::Big5Text("立即完成功能，需花費商城點數2點，請問確定嗎?"));
  talk.Ask.OkClick();
  J().AskGiveUpMaking();
  // Counts the open question: it returns to 0 whether the box is cancelled or accepted.
  EXPECT_EQ(J().GiveUpCount, 1) << "the making windows see the question open";
  talk.Ask.CancelClick();
  EXPECT_EQ(J().GiveUpCount, 0);
  J().AskGiveUpMaking();
  talk.Ask.OkClick();
  EXPECT_EQ(J().GiveUpCount, 0);
  // In decimal these are 64, 3, 2 for the pause, 23, 148, 2 for finishing now and 64, 4, 2 for
  // giving up. The cancelled question sent nothing. Sub 4 means giving up only when the client
  // sends it; from the server it reports a finished job.
  EXPECT_EQ(sink.Bodies, (std::vector<std::string>{"\x40\x03\x02", std::string("\x17\x94\x02", 3), "\x40\x04\x02"}));
}

// A walk and a tent taken back while a job runs ask under their own texts,
// with the same OK: the pause of the running job.
TEST_F(Jobs, TheWalkAndTheTentAskThePauseUnderTheirTexts) {
  ASSERT_TRUE(Receive(Record(2, kMakingJobsStool)));
  ASSERT_TRUE(Receive(Job(2, 2)));
  // Pointers to member functions let one loop ask both questions through the same job object.
  const struct {
    void (TMakingJobs::*Ask)();
    const char* Text;
  } cases[] = {{&TMakingJobs::AskWalkPausesMaking, "移動會暫停製作, 確定嗎? "},
               {&TMakingJobs::AskTentPausesMaking, "物品製作中，收回帳棚將暫停製作！"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    // The case before sent the same body, so it is cleared to prove that this question sends its
    // own.
    sink.Bodies.clear();
    (J().*c.Ask)();
    EXPECT_EQ(talk.Ask.Text(), base::Big5Text(c.Text));
    talk.Ask.OkClick();
    EXPECT_EQ(sink.Bodies, std::vector<std::string>{"\x40\x03\x02"});
  }
}

// No job is running and none is pending, so the number comes from the schedule, here job 3. The
// same call switches the scheduled making off and empties all six entries.
TEST_F(Jobs, ThePauseWithoutAJobTakesTheFirstScheduledOrder) {
  me.ComputerMaking = 1;
  me.ComputerSchedule = {0, 0, 3, 1, 1, 2};
  J().PendingJob = 0;
  J().PauseMaking();
  EXPECT_EQ(sink.Bodies, (std::vector<std::string>{"\x40\x03\x03"}));
  EXPECT_EQ(me.ComputerMaking, 0);
  EXPECT_EQ(me.ComputerSchedule, (std::array<uint8_t, 6>{}));
}

TEST_F(Jobs, ProgressShowsOneTwoOrThreeIconsAtTheWorkbench) {
  // The limits are 10, 41 and 71 percent: below 10 there is no icon, and 40 and 70 still belong to
  // the lower count.
  for (auto [percent, icons] : {std::pair{9, 0}, {10, 1}, {40, 1}, {41, 2}, {70, 2}, {71, 3}, {100, 3}})
    EXPECT_EQ(TMakingJobs::ProgressIcons(percent), icons) << percent;
  ASSERT_TRUE(Receive(Record(1, kMakingJobsStool)));
  ASSERT_TRUE(Receive(Job(2, 1)));
  EXPECT_TRUE(J().CurrentJobAt(kMakingJobsBench));
  EXPECT_FALSE(J().CurrentJobAt(kMakingJobsLathe));
  const int32_t x = 200, y = 150;
  // Looks at the pixel 15 to the right of and 15 below an icon's corner, the middle of a 30 by 30
  // picture. For the offset -43, 10 that is the point 172, 175.
  auto lit = [&](int32_t dx, int32_t dy) {
    return screen[static_cast<size_t>((y + dy + 15) * kMakingJobsW + x + dx + 15)] != 0;
  };
  me.MakingTotalSeconds = 100;
  // With a total of 100 seconds, 91 left means 9 percent done and no icon; 90, 59 and 29 left are
  // 10, 41 and 71 percent, the first values with one, two and three icons.
  for (auto [left, first, second, third] : {std::tuple{91, false, false, false},
                                            {90, true, false, false},
                                            {59, true, true, false},
                                            {29, true, true, true}}) {
    // Wiped for each case, or the icons of the case before would still count as lit.
    std::fill(screen.begin(), screen.end(), 0);
    me.MakingLeftSeconds = left;
    J().DrawProgressIcons(U(bench), x, y);
    EXPECT_EQ(lit(-43, 10), first) << left;
    EXPECT_EQ(lit(-15, -7), second) << left;
    EXPECT_EQ(lit(5, 15), third) << left;
  }
}

// The hourglass asks before it is used; used, 62/53 names it, unless an
// effect is still unused.
TEST_F(Jobs, TheHourglassAsksAndSendsItsUse) {
  // Its id 12 is the last byte of the request expected further down.
  const int32_t glass = Place(kHourglass, 12, 38, 44);
  player = {U(glass).WorldX, U(glass).WorldY};
  house.Utensils.UseUtensil(glass);
  EXPECT_EQ(talk.Ask.Text(), base::Big5Text("是否要使用沙漏減少製作的時間？"));
  EXPECT_EQ(talk.Ask.Modal, 1);
  // The effect bits the server sets (62/53 kind 2), not the furniture's.
  me.FurnitureEffectBits = 32;
  talk.Ask.OkClick();
  EXPECT_EQ(sink.Bodies.size(), 1u);
  sink.Bodies.clear();
  me.HourglassOn = false;
  house.Utensils.UseUtensil(glass);
  // Set after the question has opened, so the refusal shows that the bits are checked when OK is
  // clicked.
  me.HourglassSlots = 32;
  talk.Ask.OkClick();
  EXPECT_FALSE(me.HourglassOn);
  EXPECT_EQ(Last(), base::Big5Text("還有效果沒有使用，不可重復使用"));
  EXPECT_TRUE(sink.Bodies.empty());
  me.HourglassSlots = 0;
  house.Utensils.UseUtensil(glass);
  talk.Ask.OkClick();
  EXPECT_EQ(notices.back(), (std::pair{base::Big5Text("沙漏的使用減緩時間的流動"), 2000}));
  EXPECT_EQ(sink.Bodies, (std::vector<std::string>{{62, 53, 1, 12}}));
  EXPECT_EQ(house.Utensils.HourglassFlag, 1) << "the request waits";
  EXPECT_FALSE(me.HourglassOn) << "the timed-effect strip waits for the server's bits";
  // 62/53 kind 2 sets those bits; without its byte, none.
  ASSERT_TRUE(Receive(testkit::Bytes({62, 53, 2, 32})));
  EXPECT_EQ(me.HourglassSlots, 32);
  EXPECT_TRUE(me.HourglassOn);
  EXPECT_EQ(house.Utensils.HourglassFlag, 0);
  // A missing byte reads as 0 and the message is still accepted, which clears the bits.
  ASSERT_TRUE(Receive(testkit::Bytes({62, 53, 2})));
  EXPECT_EQ(me.HourglassSlots, 0);
  EXPECT_FALSE(me.HourglassOn) << "the strip's icon goes with the last bit";
}

}  // namespace
}  // namespace housing
