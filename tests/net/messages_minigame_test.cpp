/*
 * Checks the mini-game bodies sent for group 57, whose layout depends on the sub and often on the
 * step passed as the extra integer, and the decoders whose fields depend on a game or kind byte. A
 * fake games service supplies fixed values and the clock is set by hand, so bodies can be written
 * out as hex. Notice lookups and subs that must stay silent complete it.
 */
#include "messages_fakes.h"
#include "net/messages/arcade_messages.h"
#include "net/messages/minigame_messages.h"
#include "net/messages/table_game_messages.h"
#include "seams/minigames.h"

namespace net::testing {
namespace {

// Expects two digits per byte with one blank between, hence the step of 3: "39 01 09" is read at
// 0, 3 and 6 and gives three bytes. An empty text gives no bytes.
std::string HexBytes(std::string_view hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 3)
    out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

class Games : public seams::MiniGames {
 public:
  uint8_t ResultByte() override { return 9; }
  uint32_t PlayerValue() override { return 0x11223344; }
  uint8_t RiddleAnswer() override { return 2; }
  uint16_t RiddleValue() override { return 0x0304; }
  uint8_t CardChoice() override { return 5; }
  uint8_t StakeNumber() override { return Stake; }
  // Differs by number, so the body shows which stake was asked for: number 3 gives 0x1200 + 0x33 =
  // 0x1233.
  uint32_t StakeValue(uint8_t number) override { return 0x1200 + number * 0x11; }
  uint8_t GobangMove() override { return 7; }
  uint32_t DodgeFigureValue() override { return 0x0A0B0C0D; }
  uint8_t DodgeFigureByte() override { return 0xEE; }
  uint8_t ShotByte() override { return 1; }
  uint32_t BirdFigureValue() override { return 0x100; }
  uint8_t BirdRound() override { return 2; }
  // Round 2 gives 0x40, the value behind the round byte in the 13/4 row.
  uint32_t BirdRoundValue(uint8_t round) override { return 0x20u * round; }
  double BirdTime() override { return 1.5; }
  // Changed by the test to reach both sides of the limit of 16.
  uint8_t Stake = 3;
};

class MiniGameTest : public RoadTest {
 protected:
  // Returns the whole list, so that sending nothing is an empty list and not an empty body.
  std::vector<std::string> Sent(uint8_t group, uint8_t sub, int32_t extra) {
    sink.Bodies.clear();
    connect.SendMsg(group, sub, extra);
    return sink.Bodies;
  }
  Games games;
  base::ScopedService<seams::MiniGames> useGames_{games};
};

// The step (the extra integer) picks the move body; steps a sub-code does
// not list send nothing.
TEST_F(MiniGameTest, MoveBodiesByStep) {
  // Fixed so that the 13/2 row can spell out the tick: 1000.0 is 0x408F400000000000, sent low byte
  // first.
  clock.SetTick(1000);
  struct Case {
    uint8_t sub;
    int32_t step;
    const char* hex;  // empty: nothing sent
  };
  // Values wider than a byte go low byte first: in 8/3 the answer 2 is followed by 0x0304 as 04
  // 03. Where a sub lists its steps, the step itself is the third byte.
  const Case cases[] = {
      {1, 7, "39 01 09"},  // three bytes whatever the extra integer
      {3, 0, ""},
      {4, 0, "39 04 44 33 22 11"},
      {6, 0, "39 06"},
      {7, 0, "39 07"},
      {8, 1, "39 08 01"},
      {8, 3, "39 08 03 02 04 03"},
      {8, 4, ""},
      {9, 3, "39 09 03 05"},
      {9, 4, "39 09 04"},
      {9, 5, ""},
      {10, 2, "39 0A 02"},
      {10, 3, ""},
      {11, 3, "39 0B 03 03 33"},  // the low byte of 0x1233
      {11, 5, "39 0B 05 07"},
      {11, 6, "39 0B 06"},
      {12, 0, "39 0C 00"},
      {12, 3, "39 0C 03 0D 0C 0B 0A EE"},
      {12, 4, ""},
      {13, 1, "39 0D 01"},
      {13, 2, "39 0D 02 00 00 00 00 00 40 8F 40"},  // tick 1000 as a double
      {13, 3, "39 0D 03 01 00 01 00 00"},
      {13, 4, "39 0D 04 02 40 00 00 00 00 00 00 00 00 00 F8 3F"},
      {13, 6, ""},
      {14, 1, ""},
  };
  for (const Case& c : cases) {
    // Tests the first character, which is the terminator when the hex text is empty.
    const std::vector<std::string> expected =
        *c.hex ? std::vector<std::string>{HexBytes(c.hex)} : std::vector<std::string>{};
    EXPECT_EQ(Sent(MsgMiniGame, c.sub, c.step), expected) << int(c.sub) << " step " << c.step;
  }
  // A stake number above 16 sends nothing and says why.
  games.Stake = 16;
  EXPECT_EQ(Sent(MsgMiniGame, 11, 3).size(), 1u);
  games.Stake = 17;
  EXPECT_TRUE(Sent(MsgMiniGame, 11, 3).empty());
  // The single error line comes from stake 17, so the unlisted steps in the table were dropped
  // without one.
  EXPECT_EQ(ErrorLines(), 1);
}

TEST_F(MiniGameTest, GameStartValuesByGame) {
  // The first value is 0x01F4, or 500. Game 3 has no third value, so the trailing 9 is ignored and
  // Third stays 0, while game 1 below does read it.
  const MiniGameStart plain = Dec<MiniGameStart>(Bytes({57, 1, 3, 0xF4, 1, 2, 9}));
  EXPECT_EQ(std::tuple(plain.GameId, plain.First, plain.Second, plain.Third), std::tuple(3, 500, 2, 0));
  const MiniGameStart first = Dec<MiniGameStart>(Bytes({57, 1, 1, 7, 0, 2, 3}));
  EXPECT_EQ(std::tuple(first.First, first.Second, first.Third), std::tuple(7, 2, 3));
  // Game 24 takes its second value as 16 bits, so 0x34, 0x12 is 0x1234.
  const MiniGameStart wide = Dec<MiniGameStart>(Bytes({57, 1, 24, 1, 0, 0x34, 0x12}));
  EXPECT_EQ(std::tuple(wide.First, wide.Second), std::tuple(1, 0x1234));
  // The byte fields fault when cut; game 24's 16-bit values read 0.
  EXPECT_THROW(Dec<MiniGameStart>(Bytes({57, 1, 1, 7, 0, 2})), RangeFault);
  EXPECT_THROW(Dec<MiniGameStart>(Bytes({57, 1, 3, 7, 0})), RangeFault);
  // Even the first value is cut here, and the second still reads 0 without a fault.
  EXPECT_EQ(Dec<MiniGameStart>(Bytes({57, 1, 24, 1})).Second, 0);
}

TEST_F(MiniGameTest, NoticesByCode) {
  EXPECT_EQ(MiniGameBanNotice(1), (TimedNotice{"目前禁止此功能", 1200}));
  EXPECT_EQ(MiniGameBanNotice(2), (TimedNotice{"該玩家目前禁止此功能", 1200}));
  EXPECT_FALSE(MiniGameBanNotice(3));
  // Codes 1 to 9 have a line, and the ones just outside, 0 and 10, give nothing.
  EXPECT_EQ(LottoNotice(1), (TimedNotice{"兌獎時間時間是開獎日20:00到下次開獎日18:00前喔!", 2200}));
  EXPECT_EQ(LottoNotice(9), (TimedNotice{"因物品欄己滿,隔日補發", 1200}));
  EXPECT_FALSE(LottoNotice(0));
  EXPECT_FALSE(LottoNotice(10));
  const TimedNotice full{"物品欄空間不足\r請先清出空間以獲得獎品", 1300};
  // Games 11, 12 and 14 share one text for code 5; another code or game 16 has none.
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
  // The refused spin holds no prize or reel bytes, so the prize is 0 and the reels stand at 1, 1,
  // 1.
  EXPECT_EQ(std::tuple(refused.Kind, refused.Prize, refused.Reels), std::tuple(2, 0, std::array<uint8_t, 3>{1, 1, 1}));
  // Game is taken from the sub byte, 19; then come kind 1, prize 4 and the three reels.
  const SlotSpin paid = Dec<SlotSpin>(Bytes({71, 19, 1, 4, 5, 6, 7}));
  EXPECT_EQ(std::tuple(paid.Game, paid.Prize, paid.Reels), std::tuple(19, 4, std::array<uint8_t, 3>{5, 6, 7}));
  // The third reel is missing. A paying kind needs all seven bytes, unlike kind 2.
  EXPECT_THROW(Dec<SlotSpin>(Bytes({71, 8, 1, 4, 5, 6})), RangeFault);
  EXPECT_EQ(Dec<EggAnswer>(Bytes({71, 6, 1, 3})).Prize, 3);
  // Answer 2 ends without a prize byte and reads as prize 0 instead of faulting.
  EXPECT_EQ(Dec<EggAnswer>(Bytes({71, 6, 2})).Prize, 0);
  EXPECT_THROW(Dec<ArcadeAnswer>(Bytes({71, 11})), RangeFault);
}

}  // namespace
}  // namespace net::testing
