/*
 * Compares the bodies of groups 32, 33 and 34 byte for byte in both directions. Outgoing bodies
 * come from the Send functions or connect.SendMsg and are read back from the sink; incoming ones
 * go through Receive, and their effects show up as text in fakes.Calls. The record tests leave the
 * connection out and call Encode and Decode directly. Sink and call log both accumulate, so the
 * loops that use them clear them before acting.
 */
#include <functional>

#include "base/big5_text.h"
#include "messages_fakes.h"
#include "net/messages/player/pose_options_messages.h"

namespace net::testing {
namespace {

class PointerFake : public seams::Pointer {
 public:
  explicit PointerFake(RoadFakes& fakes) : fakes_(fakes) {}
  // Notes into the same log as the notices, so a test can check the order of the two as well as
  // the cursor kind.
  void SetCursor(int32_t kind) override { fakes_.Note("cursor " + std::to_string(kind)); }

 private:
  RoadFakes& fakes_;
};

class PoseOptionsTest : public RoadTest {
 protected:
  PointerFake pointer{fakes};
  // Built from pointer, so pointer has to stay declared above it: members are constructed in that
  // order and destroyed in reverse.
  base::ScopedService<seams::Pointer> pointer_{pointer};
};

TEST_F(PoseOptionsTest, ClientBodiesCarryTheirByte) {
  // The outer call only fixes the extra value; nothing is sent until the loop runs the inner
  // function.
  const auto sent = [this](int32_t extra) { return [this, extra] { connect.SendMsg(34, 1, extra); }; };
  struct Case {
    std::function<void()> send;
    std::string body;
  };
  const Case cases[] = {
      {[] { SendEmotion(9); }, Bytes({32, 1, 9})},
      {[] { SendPose(4); }, Bytes({32, 2, 4})},
      {[this] { connect.SendMsg(32, 3, 0); }, Bytes({32, 3})},
      // Switches 1, 2 and 6, and the channel mask.
      {[] { SendSwitch(1, 1); }, Bytes({33, 1, 1})},
      {[] { SendSwitch(2, 2); }, Bytes({33, 2, 2})},
      {[] { SendSwitch(3, 0x15); }, Bytes({33, 3, 0x15})},
      {[] { SendSwitch(4, 1); }, Bytes({33, 4, 1})},
      // The shopping cart's extra integer, its low byte.
      {sent(0), Bytes({34, 1, 0})},
      {sent(1), Bytes({34, 1, 1})},
      {sent(0x101), Bytes({34, 1, 1})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    sink.Bodies.clear();
    c.send();
    EXPECT_EQ(sink.Bodies, std::vector<std::string>{c.body});
  }
  // The loop's last body is still in the sink and has to go before the check that switch 5 queues
  // nothing.
  sink.Bodies.clear();
  SendSwitch(5, 1);
  EXPECT_TRUE(sink.Bodies.empty());
}

// The emotion the own fighter shows in a fight is handed to the fight as
// the relayed 32/1 would be.
TEST(PoseOptionsRecords, EmotionShownIsTheRelayedBody) {
  // The id goes low byte first: 0x01020304 becomes 4, 3, 2, 1, and the icon 9 follows.
  const std::string body = Bytes({32, 1, 4, 3, 2, 1, 9});
  EXPECT_EQ((EmotionShown{0x01020304, 9}.Encode()), body);
  const EmotionShown back = EmotionShown::Decode(BodyReader(body));
  EXPECT_EQ(back.HumanId, 0x01020304u);
  EXPECT_EQ(back.Icon, 9);
}

TEST_F(PoseOptionsTest, RefusalsResetThePointerAndPointsAreNoticed) {
  struct Case {
    std::string body;
    std::vector<std::string> calls;
  };
  // Calls are compared in order, so a refusal with a text must give its notice before the cursor
  // reset. Codes 0 and 10 reset the cursor without a notice.
  const Case cases[] = {
      {Bytes({33, 1, 0}), {"cursor 0"}},
      {Bytes({33, 1, 1}), {"notice " + Big5("對方未開 PK 開關") + " 2000", "cursor 0"}},
      {Bytes({33, 1, 9}), {"notice " + Big5("此戰鬥禁止參戰") + " 2000", "cursor 0"}},
      {Bytes({33, 1, 10}), {"cursor 0"}},
      {Bytes({34, 1, 120, 0}), {"notice " + Big5("您Orrinvale剩餘點數: ") + "\r120" + Big5("點") + " 2000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    fakes.Calls.clear();
    EXPECT_TRUE(Receive(c.body));
    EXPECT_EQ(fakes.Calls, c.calls);
  }
  // A refusal without its code byte is not accepted.
  EXPECT_FALSE(Receive(Bytes({33, 1})));
}

TEST_F(PoseOptionsTest, PosesAndSwitchesDecode) {
  const Poses two{{{5000, 3}, {5001, 12}}, false};
  const std::string body = two.Encode();
  ASSERT_EQ(body.size(), 12u);
  for (std::size_t size = 2; size <= body.size(); ++size) {
    SCOPED_TRACE(size);
    const Poses cut = Poses::Decode(BodyReader(std::string_view(body).substr(0, size)));
    // Five bytes make a record after the two-byte head. At size 9, 7 / 5 gives one record and the
    // 2 bytes left over set Cut; sizes 2, 7 and 12 end on a boundary and leave it false.
    EXPECT_EQ(cut.Records.size(), (size - 2) / 5);
    EXPECT_EQ(cut.Cut, (size - 2) % 5 != 0);
  }
  const std::string switches = Switches{1, 2, 1, 0x1F}.Encode();
  EXPECT_EQ(switches, Bytes({33, 2, 1, 2, 1, 0x1F}));
  EXPECT_EQ(Switches::Decode(BodyReader(switches)).Encode(), switches);
  // Four values follow 33/2, so five bytes lack the last one. That throws, where a cut pose list
  // keeps its whole records.
  const std::string five = switches.substr(0, 5);
  EXPECT_THROW(Switches::Decode(BodyReader(five)), RangeFault);
  const std::string emotion = EmotionShown{77, 5}.Encode();
  EXPECT_EQ(EmotionShown::Decode(BodyReader(emotion)).Encode(), emotion);
}

}  // namespace
}  // namespace net::testing
