#include <functional>

#include "messages_fakes.h"
#include "net/messages/minigames/arcade_messages.h"
#include "net/messages/minigames/minigame_messages.h"
#include "net/messages/minigames/table_game_messages.h"

namespace net::testing {
namespace {

std::string HexBytes(std::string_view hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 3)
    out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

class MiniGameTest : public RoadTest {
 protected:
  std::vector<std::string> Sent(uint8_t group, uint8_t sub, int32_t extra) {
    return Sent([&] { connect.SendMsg(group, sub, extra); });
  }
  std::vector<std::string> Sent(const std::function<void()>& send) {
    sink.Bodies.clear();
    send();
    return sink.Bodies;
  }
  std::function<void()> Step(uint8_t sub, int32_t step) {
    return [this, sub, step] { connect.SendMsg(MsgMiniGame, sub, step); };
  }
};

// The step (the extra integer) picks the move body of the step byte alone;
// the games send the moves with values typed; steps a sub-code does not
// list send nothing.
TEST_F(MiniGameTest, MoveBodiesByStep) {
  clock.SetTick(1000);
  struct Case {
    std::function<void()> send;
    const char* hex;  // empty: nothing sent
  };
  const Case cases[] = {
      {[] { SendMiniGameByte(9); }, "39 01 09"},
      {Step(1, 7), ""},  // the result goes typed only
      {Step(3, 0), ""},
      {[] { SendMiniGameId(4, 0x11223344); }, "39 04 44 33 22 11"},
      {Step(6, 0), "39 06"},
      {Step(7, 0), "39 07"},
      {Step(8, 1), "39 08 01"},
      {[] { SendRiddleAnswer(2, 0x0304); }, "39 08 03 02 04 03"},
      {Step(8, 3), ""},  // a step with values is the game's to send typed
      {Step(8, 4), ""},
      {[] { SendCardChoice(5); }, "39 09 03 05"},
      {Step(9, 4), "39 09 04"},
      {Step(9, 5), ""},
      {Step(10, 2), "39 0A 02"},
      {Step(10, 3), ""},
      {[] { SendStake(3, 0x1233); }, "39 0B 03 03 33"},  // the low byte of 0x1233
      {[] { SendGobangMove(7); }, "39 0B 05 07"},
      {Step(11, 6), "39 0B 06"},
      {Step(12, 0), "39 0C 00"},
      {[] { SendDodgeFigure(0x0A0B0C0D, 0xEE); }, "39 0C 03 0D 0C 0B 0A EE"},
      {Step(12, 4), ""},
      {Step(13, 1), "39 0D 01"},
      {Step(13, 2), "39 0D 02 00 00 00 00 00 40 8F 40"},  // tick 1000 as a double
      {[] { SendBirdShot(1, 0x100); }, "39 0D 03 01 00 01 00 00"},
      {[] { SendBirdRound(2, 0x40, 1.5); }, "39 0D 04 02 40 00 00 00 00 00 00 00 00 00 F8 3F"},
      {Step(13, 6), ""},
      {Step(14, 1), ""},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> expected =
        *c.hex ? std::vector<std::string>{HexBytes(c.hex)} : std::vector<std::string>{};
    EXPECT_EQ(Sent(c.send), expected) << c.hex;
  }
  // A stake number above 16 sends nothing and says why.
  EXPECT_EQ(Sent([] { SendStake(16, 0); }).size(), 1u);
  EXPECT_TRUE(Sent([] { SendStake(17, 0); }).empty());
  EXPECT_EQ(ErrorLines(), 1);
}

TEST_F(MiniGameTest, GameStartValuesByGame) {
  const MiniGameStart plain = Dec<MiniGameStart>(Bytes({57, 1, 3, 0xF4, 1, 2, 9}));
  EXPECT_EQ(std::tuple(plain.GameId, plain.First, plain.Second, plain.Third), std::tuple(3, 500, 2, 0));
  const MiniGameStart first = Dec<MiniGameStart>(Bytes({57, 1, 1, 7, 0, 2, 3}));
  EXPECT_EQ(std::tuple(first.First, first.Second, first.Third), std::tuple(7, 2, 3));
  const MiniGameStart wide = Dec<MiniGameStart>(Bytes({57, 1, 24, 1, 0, 0x34, 0x12}));
  EXPECT_EQ(std::tuple(wide.First, wide.Second), std::tuple(1, 0x1234));
  // The byte fields fault when cut; game 24's 16-bit values read 0.
  EXPECT_THROW(Dec<MiniGameStart>(Bytes({57, 1, 1, 7, 0, 2})), RangeFault);
  EXPECT_THROW(Dec<MiniGameStart>(Bytes({57, 1, 3, 7, 0})), RangeFault);
  EXPECT_EQ(Dec<MiniGameStart>(Bytes({57, 1, 24, 1})).Second, 0);
}

TEST_F(MiniGameTest, NoticesByCode) {
  EXPECT_EQ(MiniGameBanNotice(1), (TimedNotice{"目前禁止此功能", 1200}));
  EXPECT_EQ(MiniGameBanNotice(2), (TimedNotice{"該玩家目前禁止此功能", 1200}));
  EXPECT_FALSE(MiniGameBanNotice(3));
  EXPECT_EQ(LottoNotice(1), (TimedNotice{"兌獎時間時間是開獎日20:00到下次開獎日18:00前喔!", 2200}));
  EXPECT_EQ(LottoNotice(9), (TimedNotice{"因物品欄己滿,隔日補發", 1200}));
  EXPECT_FALSE(LottoNotice(0));
  EXPECT_FALSE(LottoNotice(10));
  const TimedNotice full{"物品欄空間不足\r請先清出空間以獲得獎品", 1300};
  for (uint8_t game : {11, 12, 14}) EXPECT_EQ(ArcadeNotice(game, 5), full) << int(game);
  EXPECT_FALSE(ArcadeNotice(11, 6));
  EXPECT_FALSE(ArcadeNotice(16, 5));
}

// Only the listed subs send a bet; the arcade's subs 13, 15, 17 and 18 send nothing.
TEST_F(MiniGameTest, UnlistedTableAndArcadeSubsSendNothing) {
  for (const auto& [group, sub] :
       std::vector<std::pair<uint8_t, uint8_t>>{{59, 2}, {60, 4}, {61, 2}, {71, 13}, {71, 15}, {71, 17}, {71, 18}})
    EXPECT_TRUE(Sent(group, sub, 0).empty()) << int(group) << "/" << int(sub);
}

TEST_F(MiniGameTest, SlotSpinsAndEggAnswers) {
  // Kind 2 reads nothing more: a three-byte body rests the reels.
  const SlotSpin refused = Dec<SlotSpin>(Bytes({71, 8, 2}));
  EXPECT_EQ(std::tuple(refused.Kind, refused.Prize, refused.Reels), std::tuple(2, 0, std::array<uint8_t, 3>{1, 1, 1}));
  const SlotSpin paid = Dec<SlotSpin>(Bytes({71, 19, 1, 4, 5, 6, 7}));
  EXPECT_EQ(std::tuple(paid.Game, paid.Prize, paid.Reels), std::tuple(19, 4, std::array<uint8_t, 3>{5, 6, 7}));
  EXPECT_THROW(Dec<SlotSpin>(Bytes({71, 8, 1, 4, 5, 6})), RangeFault);
  EXPECT_EQ(Dec<EggAnswer>(Bytes({71, 6, 1, 3})).Prize, 3);
  EXPECT_EQ(Dec<EggAnswer>(Bytes({71, 6, 2})).Prize, 0);
  EXPECT_THROW(Dec<ArcadeAnswer>(Bytes({71, 11})), RangeFault);
}

}  // namespace
}  // namespace net::testing
