// The local player's timed effects through the dispatcher: the flags and the
// notices of each state, the cut bodies, the timed effect list's slots and
// non-finite times, and its one-second countdown on the stepped clock.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "net/control_fields.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/player/timed_effect_messages.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "player/values/timed_effects.h"
#include "seams/widgets.h"
#include "testkit/control_form.h"
#include "testkit/heard_sounds.h"
#include "testkit/notice_boxes.h"
#include "testkit/receive.h"
#include "testkit/talk_boxes.h"
#include "world/world_objects.h"

namespace player {
namespace {

// Sends timed effect messages to the local player and checks the flags, notices, talk and sounds
// that follow. The fixture installs a stepped clock, the people and player services and the notice
// and talk recorders, then registers the handlers and gives the player id 77. Notices collect as
// "text/milliseconds" until Take empties them, so a check sees only what came since the last one.
// Within a test the messages act on one player in order, so an expected flag may be one that an
// earlier message left.
struct TimedEffectsShown final {
  void ShowText(const std::string& big5, int32_t ms) { Lines.push_back(big5 + "/" + std::to_string(ms)); }
  std::vector<std::string> Lines;
};

class TimedEffectsTest : public ::testing::Test {
 protected:
  TimedEffectsTest() {
    actors::InstallPeopleSeams(seams_, scene_, [] { return nullptr; });
    InstallPlayerSeams(seams_, *actors::HumManage());
    RegisterTimedEffectMessages(connect_);
    Me().Id = 77;
  }
  TPlayer& Me() { return LocalPlayerOf(*actors::HumManage()); }
  ::testing::AssertionResult Receive(std::initializer_list<int> bytes) { return testkit::Receive(connect_, bytes); }
  ::testing::AssertionResult Receive(const std::string& body) { return testkit::Receive(connect_, body); }
  std::vector<std::string> Take() { return std::exchange(shown_.Lines, {}); }

  // The 46000.0 comes back as TimedEffectStamp in the list test. The clock is declared before
  // scopedClock_, so it outlives its installation.
  platform::TestClock clock_{5000, 46000.0};
  platform::ScopedClock scopedClock_{clock_};
  net::ControlFields control_;
  testkit::ScopedControl controlScope_{control_};
  platform::Surface surface_{16, 16};
  world::TWorld scene_{surface_};
  base::ServiceSet seams_;
  net::TFConnect connect_;
  TimedEffectsShown shown_;
  testkit::NoticeBoxes s1_{shown_};
  testkit::TalkBoxes boxes_;
  // What the player says in the talk box: "speaker id/person kind text/ms".
  std::string Said() {
    const testkit::TalkBoxes::Box& talk = boxes_.Talk;
    return std::to_string(talk.Speaker.Id) + "/" + std::to_string(talk.Speaker.PersonKind) + " " + talk.Text() + "/" +
           std::to_string(talk.TimeOut);
  }
};

TEST_F(TimedEffectsTest, CloverDreamPillAndBonusNotices) {
  struct Case {
    std::string body;
    std::vector<std::string> lines;
    bool clover, pill;
    uint8_t bonus;
  };
  const std::string minutes = base::Big5Text("分"), hours = base::Big5Text("時");
  // The rows build on each other: the expected flags include what earlier rows left, so moving a
  // row can break those after it. State 1 splits the minutes into hours from 60 on: 59 stays 59
  // minutes, 60 is 1 hour 0, 125 is 2 hours 5. Clover state 4 does not split, so 130 is shown as
  // 130 minutes.
  const Case cases[] = {
      {net::CloverState{1, 59}.Encode(),
       {base::Big5Text("幸運草時效剩餘時間：") + "59" + minutes + "/1300"},
       true,
       false,
       0},
      {net::CloverState{1, 60}.Encode(),
       {base::Big5Text("幸運草時效剩餘時間：") + "1" + hours + "0" + minutes + "/1300"},
       true,
       false,
       0},
      {net::CloverState{4, 130}.Encode(),
       {base::Big5Text("幸運草時效剩餘時間：") + "130" + minutes + "/1300"},
       true,
       false,
       0},
      {net::CloverState{2, 0}.Encode(), {base::Big5Text("幸運草時效過了") + "/1300"}, false, false, 0},
      {net::CloverState{3, 0}.Encode(), {base::Big5Text("超過幸運草可累積時數") + "/1300"}, false, false, 0},
      {net::DreamPillState{1, 125}.Encode(),
       {base::Big5Text("夢守丹剩餘時間：") + "2" + hours + "5" + minutes + "/1500"},
       false,
       true,
       0},
      {net::DreamPillState{4, 0}.Encode(), {base::Big5Text("已有此效果使用中") + "/1500"}, false, true, 0},
      {net::DreamPillState{3, 0}.Encode(), {base::Big5Text("夢守丹時效過了") + "/1500"}, false, false, 0},
      {net::DreamPillState{2, 0}.Encode(), {}, false, true, 0},
      // 5/14: the limit, not a remaining time, for state 1 and value 0.
      {net::StateAndValue{14, 1, 0u, false}.Encode(),
       {base::Big5Text("經驗值加成狀態累計時間達到上限！") + "/1500"},
       false,
       true,
       1},
      {net::StateAndValue{14, 1, 61u, true}.Encode(),
       {base::Big5Text("經驗值加成狀態剩餘時間：") + "1" + hours + "1" + minutes + "/1500"},
       false,
       true,
       1},
      {net::StateAndValue{14, 2, 1u, false}.Encode(),
       {base::Big5Text("經驗值加成狀態消失！") + "/1500"},
       false,
       true,
       2},
      // State 2 with another value, and a body without a value: the state only.
      {net::StateAndValue{14, 2, 5u, true}.Encode(), {}, false, true, 2},
      {net::StateAndValue{14, 1, std::nullopt, true}.Encode(), {}, false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.size());
    EXPECT_TRUE(Receive(c.body));
    EXPECT_EQ(Take(), c.lines);
    EXPECT_EQ(Me().CloverOn, c.clover);
    EXPECT_EQ(Me().DreamPillOn, c.pill);
    EXPECT_EQ(Me().ExpBonusState, c.bonus);
  }
}

TEST_F(TimedEffectsTest, ExperiencePotionStatesAndCutBodies) {
  struct Case {
    std::initializer_list<int> body;
    std::vector<std::string> lines;
    uint8_t bonus, kind;
  };
  const std::string minutes = base::Big5Text("分");
  // The fourth byte is the bonus state and the kind follows it, in state 3 behind a four-byte
  // time: 5, 0, 0, 0 is 5 minutes. State 2 shows its notice but stores nothing, so the bonus stays
  // 1 although the body says 2. Cut bodies still succeed; the last row changes nothing and finds
  // the 2 of the row before.
  const Case cases[] = {
      {{5, 17, 1, 1, 12}, {}, 1, 12},
      // Kind 12 is 20 per cent.
      {{5, 17, 3, 1, 5, 0, 0, 0, 12}, {"20" + base::Big5Text("%經驗藥水剩餘時間：") + "5" + minutes + "/1500"}, 1, 12},
      {{5, 17, 2, 2}, {base::Big5Text("使用經驗藥水不可使用菩薩卷喔") + "/1500"}, 1, 12},
      {{5, 17, 4, 0}, {base::Big5Text("經驗藥水時效過了") + "/1500"}, 0, 0},
      // State 1 without its kind keeps the new bonus state only.
      {{5, 17, 1, 1}, {}, 1, 0},
      // State 3 cut before its kind: the bonus state, nothing more.
      {{5, 17, 3, 2, 5, 0}, {}, 2, 0},
      {{5, 17}, {}, 2, 0},
  };
  for (const Case& c : cases) {
    // Traces the third byte, the state, and falls back to the first for the two-byte body, where a
    // third would lie past the end.
    SCOPED_TRACE(static_cast<int>(*(c.body.begin() + 2 < c.body.end() ? c.body.begin() + 2 : c.body.begin())));
    EXPECT_TRUE(Receive(c.body));
    EXPECT_EQ(Take(), c.lines);
    EXPECT_EQ(Me().ExpBonusState, c.bonus);
    EXPECT_EQ(Me().ExpPotionKind, c.kind);
  }
}

TEST_F(TimedEffectsTest, RecordPointAndRest) {
  testkit::HeardSounds sounds({"sound\\9911.wav"});
  // 1 sets the flag and 2 clears it; 0 does not clear. A missing byte makes Receive fail here,
  // unlike the cut potion bodies above.
  EXPECT_TRUE(Receive({5, 21, 1}));
  EXPECT_TRUE(Me().RecordPointSaved);
  EXPECT_TRUE(Receive({5, 21, 0}));  // no change
  EXPECT_TRUE(Me().RecordPointSaved);
  EXPECT_TRUE(Receive({5, 21, 2}));
  EXPECT_FALSE(Me().RecordPointSaved);
  EXPECT_FALSE(Receive({5, 21}));  // the byte is missing: a fault, logged

  EXPECT_TRUE(sounds.Heard().empty());
  EXPECT_TRUE(Receive({5, 22, 3}));
  EXPECT_EQ(sounds.Heard(), std::vector<std::string>{"sound\\9911.wav"});
  // The rest speaks through the talk box, with the player's id 77 as speaker, so the notice list
  // has to stay empty.
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(Said(), "77/1 " + base::Big5Text("哇，真是痛快!") + "/3000");
  EXPECT_TRUE(Receive({5, 22, 9}));
  EXPECT_EQ(sounds.Heard(), std::vector<std::string>{"sound\\9911.wav"});
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(Said(), "77/1 " + base::Big5Text("呼，輕鬆了許多!") + "/3000");
}

TEST_F(TimedEffectsTest, TheListKeepsSlotsOneToThirtyAndFiniteTimes) {
  net::TimedEffectList list;
  // Slots 31 and 0 are outside the range and dropped. The NaN and the infinity sit in valid slots:
  // those effects are kept with 0 seconds and counted, so slots 3, 4 and 5 make the count of 3.
  list.Records = {{3, 501, 100.0},
                  {31, 502, 50.0},
                  {0, 503, 50.0},
                  {4, 504, std::numeric_limits<double>::quiet_NaN()},
                  {5, 505, std::numeric_limits<double>::infinity()}};
  std::string body = list.Encode();
  // Begins a record for slot 6 and stops after its second byte; the complete records before it
  // still count and slot 6 stays empty.
  body += std::string("\x06\x01", 2);  // a cut record
  EXPECT_TRUE(Receive(body));
  EXPECT_EQ(Me().TimedEffectCount, 3);
  EXPECT_EQ(Me().TimedEffects[3].EffectId, 501);
  EXPECT_EQ(Me().TimedEffects[3].Seconds, 100.0);
  EXPECT_EQ(Me().TimedEffects[4].Seconds, 0.0);
  EXPECT_EQ(Me().TimedEffects[5].Seconds, 0.0);
  EXPECT_EQ(Me().TimedEffects[6].EffectId, 0);
  EXPECT_EQ(Me().TimedEffectStamp[3], 46000.0);

  // 66/2 adds; 66/1 starts over.
  list.Sub = 2;
  // One more beside the 3 already there gives 4. The same list sent again with Sub 1 empties the
  // table first, so only slot 7 is left.
  list.Records = {{7, 507, 10.0}};
  EXPECT_TRUE(Receive(list.Encode()));
  EXPECT_EQ(Me().TimedEffectCount, 4);
  list.Sub = 1;
  EXPECT_TRUE(Receive(list.Encode()));
  EXPECT_EQ(Me().TimedEffectCount, 1);
  EXPECT_EQ(Me().TimedEffects[3].EffectId, 0);
  EXPECT_EQ(Me().TimedEffects[7].EffectId, 507);
}

TEST_F(TimedEffectsTest, CountdownOncePerSecondCappedAtTenDays) {
  net::TimedEffectList list;
  // 2000000 is above the cap of 10 * 86400 = 864000 seconds, and 1.5 runs out within the two
  // seconds counted below.
  list.Records = {{1, 601, 10.0}, {2, 602, 2000000.0}, {3, 603, 1.5}};
  EXPECT_TRUE(Receive(list.Encode()));
  Me().TickTimedEffects();  // the first pass only takes the time
  clock_.Advance(999);
  Me().TickTimedEffects();
  EXPECT_EQ(Me().TimedEffects[1].Seconds, 10.0);
  // 999 + 1001 make 2000 ms since the first pass, so 10 drops to 8. The pass at 999 ms must not
  // move the stored time, or this one would take off only about one second.
  clock_.Advance(1001);
  Me().TickTimedEffects();
  EXPECT_NEAR(Me().TimedEffects[1].Seconds, 8.0, 1e-6);
  // The cap applies after the subtraction; capping on arrival would leave 863998 here.
  EXPECT_EQ(Me().TimedEffects[2].Seconds, 864000.0);
  // 1.5 - 2 falls below zero and is held at 0.
  EXPECT_EQ(Me().TimedEffects[3].Seconds, 0.0);
  // Exactly 1000 ms is already enough for a pass to count.
  clock_.Advance(1000);
  Me().TickTimedEffects();
  EXPECT_NEAR(Me().TimedEffects[1].Seconds, 7.0, 1e-6);
  EXPECT_NEAR(Me().TimedEffects[2].Seconds, 863999.0, 1e-6);
}

}  // namespace
}  // namespace player
