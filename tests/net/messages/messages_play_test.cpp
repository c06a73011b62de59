/*
 * Checks chat, attribute, prize, fight, question, friend and mark messages byte by byte. The
 * sending tests call a Send function or connect.SendMsg and compare the bodies collected in sink,
 * which open with the group and the sub-code. The receiving tests either decode a literal body
 * with Dec and look at its fields, or pass it to Receive and look in fakes.Calls. Both lists keep
 * growing within a test, so they are cleared before a send or receive whose result is compared as
 * a whole list. A body cut short raises RangeFault where a required field is missing, while
 * messages that can keep what came before the cut set Truncated instead.
 */
#include <functional>
#include <tuple>

#include "base/big5_text.h"
#include "messages_fakes.h"
#include "net/messages/account/prize_claim_messages.h"
#include "net/messages/community/chat_messages.h"
#include "net/messages/community/community_messages.h"
#include "net/messages/fight/fight_action_messages.h"
#include "net/messages/fight/fight_messages.h"
#include "net/messages/player/mark_messages.h"
#include "net/messages/player/player_state_messages.h"
#include "net/messages/road/server_move_messages.h"
#include "net/messages/scene/npc_state_messages.h"
#include "net/messages/tools/game_master_messages.h"
#include "seams/chat.h"
#include "seams/fight.h"
#include "seams/tools.h"

namespace net::testing {
namespace {

// Decodes a body that outlives the call.
class PlayMessagesTest : public RoadTest {};

// SendChatLine returns the refusal to show. The text is empty both for a line that was sent and
// for channels 0 and 8, where nothing is sent, so an empty result does not prove that a body went
// out.
TEST_F(PlayMessagesTest, ChatLinesAreSentByChannelUnlessSwitchedOff) {
  struct Case {
    int channel;
    bool switchedOff;
    std::string body;  // empty: nothing queued
    const char* notice;
  };
  const std::string hi = "hi";
  const Case cases[] = {
      {1, false, Bytes({2, 1}) + hi, nullptr},
      {3, false, Bytes({2, 3, 0x39, 0x30, 0, 0}) + hi, nullptr},  // whisper target 12,345
      {5, false, Bytes({2, 5}) + hi, nullptr},
      {2, true, "", "您關閉輕頻，無法輕頻發話"},
      {6, true, "", "您關閉組頻，無法組頻發話"},
      {4, true, Bytes({2, 4}) + hi, nullptr},  // game-master and alliance lines are not tested
      {7, true, Bytes({2, 7}) + hi, nullptr},
      {0, false, "", nullptr},  // no channel 0 or above 7
      {8, false, "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    sink.Bodies.clear();
    // The second argument says that the channel is on, hence the negation. Only channel 3 has a
    // target in its body: 12345 is 0x3039 and travels as 39 30 00 00 between the channel and the
    // text.
    const std::string_view refusal =
        SendChatLine({static_cast<uint8_t>(c.channel), c.channel == 3 ? 12345u : 0u, hi}, !c.switchedOff);
    if (c.body.empty()) {
      EXPECT_TRUE(sink.Bodies.empty());
    } else {
      // Stops the test here if nothing was sent, because the lines below index the first body.
      ASSERT_EQ(sink.Bodies.size(), 1u);
      EXPECT_EQ(sink.Bodies[0], c.body);
      // Decoding and encoding again must give the same bytes, which also proves that the decoder
      // expects the four target bytes on channel 3 and on no other channel listed.
      EXPECT_EQ(Dec<ChatSend>(sink.Bodies[0]).Encode(), c.body);
    }
    // A string_view must not be built from a null pointer, so a row without a notice is compared
    // with the empty text.
    EXPECT_EQ(refusal, c.notice ? c.notice : "");
  }
}

TEST_F(PlayMessagesTest, ChatDisplayCutsAndQuietScenes) {
  const std::string seventy(70, 'a');
  // A two-byte character across the limit keeps its lead byte.
  const std::string straddling = std::string(59, 'a') + Big5("中") + "zz";
  // The field shown is the number of leading bytes expected. The straddling text has 59 + 2 + 2 =
  // 63 bytes, so a cut at 60 leaves the 59 letters and half of the character, while 70 means that
  // the text is not cut.
  struct Case {
    uint8_t channel;
    uint32_t speaker;
    std::string text;
    std::size_t shown;
  };
  const Case cases[] = {
      {1, 5000, seventy, 60},    {1, 150, seventy, 70},  // staff lines stay whole
      {2, 5000, straddling, 60}, {11, 0, seventy, 70},   // the system's announcements stay whole
      {11, 5000, seventy, 60},   {4, 5000, seventy, 70}, {0, 5000, seventy, 70},
      {14, 5000, seventy, 70},   {7, 501, seventy, 60},  {6, 99, seventy, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.channel) + " from " + std::to_string(c.speaker));
    const std::string shown = ChatLine{c.channel, c.speaker, c.text}.ShownText();
    EXPECT_EQ(shown, c.text.substr(0, c.shown));
  }
  // The neighbouring ids on both sides fix the quiet range at 10011 to 10020, both ends included.
  for (const auto& [scene, quiet] : std::vector<std::pair<uint16_t, bool>>{
           {10010, false}, {10011, true}, {10015, true}, {10020, true}, {10021, false}})
    EXPECT_EQ(LightChannelQuiet(scene), quiet) << scene;
}

TEST_F(PlayMessagesTest, NamedChatLines) {
  const std::string name = Big5("阿明");
  // After the two header bytes come the speaker (0x1388 = 5000, low byte first), the name's length
  // in bytes (two Big5 characters make 4), the name, the other-server flag and the text, which has
  // no length and runs to the end.
  const std::string body = Bytes({2, 10, 0x88, 0x13, 0, 0, 4}) + name + Bytes({1}) + std::string(70, 'x');
  const ChatNamedLine line = Dec<ChatNamedLine>(body);
  EXPECT_EQ(line.SpeakerId, 5000u);
  EXPECT_EQ(line.Name, name);
  EXPECT_TRUE(line.OtherServer);
  EXPECT_EQ(line.Encode(), body);
  // The limit of 60 counts the text alone; the prefix, the name and the colon come on top of it.
  EXPECT_EQ(line.ShownLine(), Big5("(跨)") + name + ":" + std::string(60, 'x'));
  const std::string straddling = std::string(59, 'x') + Big5("中");
  EXPECT_EQ((ChatNamedLine{1, "ab", true, straddling}.ShownLine()), Big5("(跨)") + "ab:" + straddling.substr(0, 60));
  // From this server a text of any length is kept.
  EXPECT_EQ((ChatNamedLine{1, "ab", false, std::string(300, 'y')}.ShownLine()), "ab:" + std::string(300, 'y'));
  // Cut inside the name or before the flag: a fault, never a read outside.
  for (std::size_t size : {std::size_t(6), std::size_t(8), std::size_t(11)}) {
    SCOPED_TRACE(size);
    // The name's length is byte 6, the name fills bytes 7 to 10 and the flag is byte 11, so size 6
    // ends before the length, 8 inside the name and 11 just before the flag.
    EXPECT_THROW(Dec<ChatNamedLine>(std::string_view(body).substr(0, size)), RangeFault);
  }
}

TEST_F(PlayMessagesTest, ChatNoticesAndLotteryLines) {
  EXPECT_EQ(Dec<ChannelClosed>(Bytes({2, 13, 5})).Channel, 5);
  EXPECT_THROW(Dec<ChannelClosed>(Bytes({2, 13})), RangeFault);
  // A reminder without text is a complete message, unlike the closed channel above, whose number
  // is required.
  EXPECT_EQ(Dec<ChatReminder>(Bytes({2, 12})).Text, "");
  const std::string winner = Big5("小華");
  // Two 16-bit item ids, low byte first (0x2710 = 10000), then the count, the name's length and
  // the name.
  const std::string body = Bytes({2, 15, 0x10, 0x27, 0x11, 0x27, 3, 4}) + winner;
  const LotteryLine three = Dec<LotteryLine>(body);
  EXPECT_EQ(three.BoxItem, 10000);
  EXPECT_EQ(three.PrizeItem, 10001);
  EXPECT_EQ(three.Encode(), body);
  // The body carries only item ids, so the caller supplies both item names. The count is spoken
  // for 3 and left out for 1.
  EXPECT_EQ(three.Sentence(Big5("寶箱"), Big5("藥水")), Big5("恭喜玩家[小華]從寶箱抽出了3個藥水!"));
  LotteryLine one = three;
  one.Count = 1;
  EXPECT_EQ(one.Sentence(Big5("寶箱"), Big5("藥水")), Big5("恭喜玩家[小華]從寶箱抽出了藥水!"));
  // Seven bytes end right after the count, so the name's length is missing.
  EXPECT_THROW(Dec<LotteryLine>(std::string_view(body).substr(0, 7)), RangeFault);
}

TEST_F(PlayMessagesTest, AttributeValues) {
  struct Case {
    std::string body;
    int64_t value;
    int32_t extra;
    std::optional<bool> flag;
  };
  // The byte after the code gives the sign: 2 turns 5 into -5 and 1 leaves it positive. The flag
  // is recognised by the body's exact length, so one byte more or one byte less leaves it unset.
  const Case cases[] = {
      {Bytes({8, 1, 25, 2, 5, 0, 0, 0, 7, 0, 0, 0}), -5, 7, std::nullopt},
      {Bytes({8, 1, 25, 1, 5, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1}), 5, -1, true},  // 12 bytes after the group
      {Bytes({8, 1, 25, 1, 5, 0, 0, 0, 0, 0, 0, 0, 1, 9}), 5, 0, std::nullopt},    // 13: the flag is not read
      {Bytes({8, 1, 25, 0, 5, 0}), 0, 0, std::nullopt},                            // cut 32-bit fields read 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.size());
    const AttributeValue value = Dec<AttributeValue>(c.body);
    EXPECT_EQ(value.Code, 25);
    EXPECT_EQ(value.Signed(), c.value);
    EXPECT_EQ(value.Extra, c.extra);
    EXPECT_EQ(value.Flag, c.flag);
  }
  // Code and sign are required. Without the sign byte the decoder faults, whereas missing 32-bit
  // fields only read as 0.
  EXPECT_THROW(Dec<AttributeValue>(Bytes({8, 1, 25})), RangeFault);

  // The attribute part starts at its code, 26, and is laid out as in 8/1. Its flag is found
  // although the body has three more bytes in front, so the length test has to allow for them.
  const std::string partner = Bytes({8, 2, 24, 3, 0, 26, 1, 9, 0, 0, 0, 0, 0, 0, 0, 1});
  const PartnerAttributeValue value = Dec<PartnerAttributeValue>(partner);
  EXPECT_TRUE(value.Acted());
  EXPECT_EQ(value.Index, 3);
  EXPECT_EQ(value.Attr.Code, 26);
  EXPECT_EQ(value.Attr.Flag, true);
  EXPECT_EQ(value.Encode(), partner);
  // Acted depends on the first byte: true for 24 above, false for 5.
  EXPECT_FALSE((PartnerAttributeValue{5, 0, {}}.Acted()));
}

TEST_F(PlayMessagesTest, PrizeClaims) {
  for (uint8_t mode = 1; mode <= 4; ++mode) {
    sink.Bodies.clear();
    SendPrizeClaim({mode, "VZ77", "pw99"});
    // The mode is the sub-code itself, and each of the two texts follows its own length byte.
    const std::string body = Bytes({21, mode, 4}) + "VZ77" + Bytes({4}) + "pw99";
    EXPECT_EQ(sink.Bodies, std::vector<std::string>{body});
    EXPECT_TRUE(CarriesPassword(body, Direction::ToServer));
  }
  // A length byte cannot announce 300 bytes: nothing is sent, and the log
  // never shows the password.
  sink.Bodies.clear();
  SendPrizeClaim({2, std::string(300, 'a'), "pw99"});
  EXPECT_TRUE(sink.Bodies.empty());
  ASSERT_EQ(Log.size(), 1u);
  EXPECT_EQ(Log[0].find("pw99"), std::string::npos);
  // 0 and 5 are the neighbours of the accepted modes 1 to 4.
  for (uint8_t mode : {0, 5}) SendPrizeClaim({mode, "VZ77", "pw99"});
  EXPECT_TRUE(sink.Bodies.empty());

  // In the server's message the mode is the byte after the sub-code, not the sub-code as in the
  // claims sent above.
  EXPECT_EQ(Dec<PrizeClaimOpen>(Bytes({21, 1, 3})).Mode, 3);
}

TEST_F(PlayMessagesTest, FightBodiesFromWhatTheirOwnersDecided) {
  // A row holds a callable because some sub-codes need a typed sender with values, while others go
  // through SendMsg with the sub-code alone. Of those, 6, 9 and 250 give a bare two-byte body and
  // 5 and 11 give none.
  const struct {
    uint8_t sub;
    std::function<void()> send;
    std::string body;  // empty: nothing is built
  } cases[] = {
      {0,
       [] {
         SendFightOutcome({0, 3});
       },
       Bytes({11, 0, 3})},
      {1,
       [] {
         SendFightOutcome({1, 3});
       },
       Bytes({11, 1, 3})},
      {2,
       [] {
         // The 32-bit id and the 16-bit index go out low byte first: 300 is 0x012C and becomes 2C
         // 01.
         SendFightRequest({2, 2, 0x01020304, 300});
       },
       Bytes({11, 2, 2, 4, 3, 2, 1, 0x2C, 0x01})},
      {3,
       [] {
         SendFightTargetRequest({3, 0x01020304, 300});
       },
       Bytes({11, 3, 4, 3, 2, 1, 0x2C, 0x01})},
      {4,
       [] {
         SendFightTargetRequest({4, 0x01020304, 300});
       },
       Bytes({11, 4, 4, 3, 2, 1, 0x2C, 0x01})},
      {5, [this] { connect.SendMsg(MsgFight, 5, 0); }, ""},
      {6, [this] { connect.SendMsg(MsgFight, 6, 0); }, Bytes({11, 6})},
      {7,
       [] {
         // The report takes only its two values and supplies sub-code 7 itself, unlike the
         // requests around it, whose first value is the sub-code.
         SendFightActionReport({5, 6});
       },
       Bytes({11, 7, 5, 6})},
      // only the low byte of index 300
      {8,
       [] {
         SendFightRequest({8, 2, 0x01020304, 300});
       },
       Bytes({11, 8, 2, 4, 3, 2, 1, 44})},
      {9, [this] { connect.SendMsg(MsgFight, 9, 0); }, Bytes({11, 9})},
      {10,
       [] {
         SendFightRequest({10, 2, 0x01020304, 300});
       },
       Bytes({11, 10, 2, 4, 3, 2, 1, 0x2C, 0x01})},
      {11, [this] { connect.SendMsg(MsgFight, 11, 0); }, ""},
      {250, [this] { connect.SendMsg(MsgFight, 250, 0); }, Bytes({11, 250})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.sub));
    sink.Bodies.clear();
    c.send();
    // The whole list is compared, so a second body would fail the row as surely as a missing one.
    EXPECT_EQ(sink.Bodies, c.body.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.body});
  }
  // Sub-code 8 has a one-byte index, so decoding gives 44 and the 300 of the sender cannot be
  // recovered.
  const FightRequest request = Dec<FightRequest>(Bytes({11, 8, 2, 4, 3, 2, 1, 44}));
  EXPECT_EQ(request.TargetIndex, 44);
  // The owners' bodies wait, as the sender's do, until a server is chosen.
  ServerChosen = false;
  sink.Bodies.clear();
  SendFightOutcome({0, 3});
  EXPECT_TRUE(sink.Bodies.empty());
  // Put back so that later sends are not held.
  ServerChosen = true;
}

TEST_F(PlayMessagesTest, FightNoticesAndCountedLists) {
  EXPECT_TRUE(Receive(Bytes({11, 247})));
  EXPECT_TRUE(fakes.Called("notice " + Big5("都市系統戰超過回合上限") + " 2000"));
  EXPECT_EQ((AutoHealCount{3, true}.Notice()), Big5("使用自動補血丸3次"));
  // This text is compared with the UTF-8 literal itself, while the healing notice above is already
  // Big5. A caller has to know which of the two encodings it receives.
  EXPECT_EQ(JoinRefusalText(1), "人數己滿無法參戰");
  EXPECT_EQ(JoinRefusalText(5), "");
  // Counts above what the body holds keep the whole records.
  const FighterList list = Dec<FighterList>(Bytes({11, 251, 3}) + std::string(21 * 2 + 20, 'x'));
  // The count says 3, but the 62 bytes after it hold two records of 21 bytes and 20 bytes of a
  // third, which is dropped.
  EXPECT_EQ(list.Entries.size(), 2u);
  EXPECT_TRUE(list.Truncated);
  // Nine items are announced and 11 bytes follow: one item of 6 bytes and 5 left over.
  const FieldItems items = Dec<FieldItems>(Bytes({11, 13, 1, 9}) + std::string(6 * 1 + 5, 'y'));
  EXPECT_EQ(items.Added.size(), 1u);
  EXPECT_TRUE(items.Truncated);
  // A body that ends after its third byte is a message without items, not a cut one.
  const FieldItems none = Dec<FieldItems>(Bytes({11, 13, 3}));
  EXPECT_TRUE(none.Added.empty());
  EXPECT_FALSE(none.Truncated);
}

TEST_F(PlayMessagesTest, FighterCommandsWithTheirNoiseByte) {
  struct Case {
    FightCommand command;
    bool addressesEqual;
    std::string body;
  };
  const FightGridCell fighter{1, 2}, target{3, 4}, dest{5, 6};
  // The sub-code decides how much of the record is written: 1 and 2 send all of it, 3 the two
  // cells, 5 the fighter's cell alone, and 4 nothing, although a fighter is set.
  const Case cases[] = {
      // skill id, a number below the bound Random(220), the random byte, the skill byte
      {{1, fighter, target, 0x0384, 0, 0, 9}, false, Bytes({50, 1, 1, 2, 3, 4, 0x84, 0x03, 7, 77, 9})},
      {{1, fighter, target, 0x0384, 0, 0, 9},
       true,
       Bytes({50, 1, 1, 2, 3, 4, 0x84, 0x03, 7, 77, 9})},  // below 200 + Random(56)
      // item id and its bag slot; whatever noise the record holds is drawn anew
      {{2, fighter, target, 0x4E21, 1, 1, 12}, false, Bytes({50, 2, 1, 2, 3, 4, 0x21, 0x4E, 7, 77, 12})},
      {{3, fighter, dest}, false, Bytes({50, 3, 1, 2, 5, 6})},
      {{4, fighter, {}}, false, Bytes({50, 4})},
      {{5, fighter, {}}, false, Bytes({50, 5, 1, 2})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.command.Sub));
    control.PeerAddress = "10.0.0.1";
    control.LocalAddress = c.addressesEqual ? "10.0.0.1" : "10.0.0.2";
    // A skill or item takes three draws in this order: 50 goes into the bound and does not appear
    // in the body, 7 is the number below that bound, 77 is the random byte. With equal addresses
    // the bound is 200 + 50 = 250, which still allows 7, so both skill rows expect the same bytes.
    platform::ScriptRandom({50, 7, 77});
    sink.Bodies.clear();
    SendFightCommand(c.command);
    EXPECT_EQ(sink.Bodies, std::vector<std::string>{c.body});
    EXPECT_EQ(Dec<FightCommand>(c.body).Encode(), c.body);
  }
  // The noise byte is drawn for a move too: the next draw is the script's second.
  platform::ScriptRandom({5, 77});
  SendFightCommand({3, fighter, dest});
  EXPECT_EQ(platform::Random(256), 77);

  sink.Bodies.clear();
  // 60001 (0xEA61) and 5000 take four bytes each and 0x0102 takes two, all low byte first; no
  // random byte is added.
  SendSkillUse({1, 4, 60001, 5000, 0x0102});
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{Bytes({51, 1, 1, 4, 0x61, 0xEA, 0, 0, 0x88, 0x13, 0, 0, 2, 1})});
}

// The debug panel's fight-action test body: ten bytes, one short of a command.
TEST(FightActionProbeTest, TenBytesWithTheTwoRandomOnesLast) {
  EXPECT_EQ((FightActionProbe{0xAB, 0xCD}.Encode()), Bytes({50, 1, 0, 2, 3, 2, 0x10, 0x27, 0xAB, 0xCD}));
}

TEST_F(PlayMessagesTest, ActionRecordsEndAtTheFirstBadOne) {
  // The 16-bit n counts the bytes after itself. Six of them are fixed, with the skill id 0x0385 =
  // 901 in the third and fourth, so n - 6 is the size of the result data.
  const std::string one = Bytes({7, 0, 1, 2, 0x85, 0x03, 0, 1, 3});  // n = 7: one byte of result data
  struct Case {
    const char* what;
    std::string body;
    std::size_t records;
    bool truncated;
  };
  // A record whose n is below 6 or runs past the body ends the list as cut, and the records before
  // it stay. A single byte cannot hold n, so it counts as a remainder and not as a cut record.
  const Case cases[] = {
      {"two records", Bytes({50, 1}) + one + one, 2, false},
      {"a record under six bytes", Bytes({50, 1}) + one + Bytes({5, 0, 1, 2, 3, 4, 5}), 1, true},
      {"a record past the body", Bytes({50, 1}) + one + Bytes({9, 0, 1, 2, 3, 4, 5, 6}), 1, true},
      {"a lone byte ends the list", Bytes({50, 1}) + one + Bytes({9}), 1, false},
      {"no records", Bytes({50, 1}), 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ActionResults results = Dec<ActionResults>(c.body);
    EXPECT_EQ(results.Records.size(), c.records);
    EXPECT_EQ(results.Truncated, c.truncated);
  }
  std::string many = Bytes({50, 1});
  for (int i = 0; i < 256; ++i) many += one;
  EXPECT_EQ(Dec<ActionResults>(many).Records.size(), ActionResults::kMaxRecords);
  EXPECT_TRUE(Dec<ActionResults>(many).Truncated) << "a 256th record overflows the count";
  // Takes exactly the last record off, so the list ends on a record boundary with 255 records.
  many.resize(many.size() - one.size());
  EXPECT_FALSE(Dec<ActionResults>(many).Truncated) << "255 records fit";
  const ActionResults two = Dec<ActionResults>(Bytes({50, 1}) + one + one);
  EXPECT_EQ(two.Records[0].SkillId, 901);
  EXPECT_EQ(two.Records[0].Result, Bytes({3}));
}

// 50/3 and 50/4 cut inside their last field are marked cut, not read as zeros.
TEST_F(PlayMessagesTest, AValueMessageCutInsideItsLastFieldIsCut) {
  const std::string marker = Bytes({50, 3, 1, 2, 3, 4, 5, 0, 241, 1, 2, 7, 0});
  const std::string counter = Bytes({50, 4, 1, 5, 6, 30, 0, 0, 0});
  for (const std::string& whole : {marker, counter}) {
    SCOPED_TRACE(int(whole[1]));
    EXPECT_FALSE(Dec<RoundValue>(whole).Truncated);
    // A single missing byte sets the mark without a fault, for both sub-codes that share this
    // type.
    EXPECT_TRUE(Dec<RoundValue>(whole.substr(0, whole.size() - 1)).Truncated);
  }
}

TEST_F(PlayMessagesTest, FightEventsAndCollectionKeys) {
  // 15 bytes: one 7-byte record, the six bytes after it ignored.
  const SkillUseResults skill = Dec<SkillUseResults>(Bytes({51, 1, 1, 2, 25, 5, 0, 0, 0, 9, 9, 9, 9, 9, 9}));
  EXPECT_EQ(skill.Records, (std::vector<SkillUseResults::Record>{{{1, 2}, 25, 5}}));
  // The pair (2, bits 1 and 3) marks entries 9 and 11; group 0 lies before the table.
  int outside = 0;
  // Bits are counted from 1 and groups of eight from 1, so a key is (group - 1) * 8 + bit: group 2
  // gives 8 + 1 and 8 + 3, and group 255 with its top bit gives 254 * 8 + 8 = 2040. The bit of
  // group 0 yields no key and is counted in outside.
  const CollectionBits bits = Dec<CollectionBits>(Bytes({53, 10, 2, 0b101, 0, 0b1, 255, 0x80}));
  EXPECT_EQ(bits.Keys(&outside), (std::vector<int>{9, 11, 2040}));
  EXPECT_EQ(outside, 1);
  // The value is optional: without it the event decodes with 0 and no fault.
  EXPECT_EQ(Dec<FightEvent>(Bytes({53, 13})).Value, 0u);
  EXPECT_EQ(Dec<FightEvent>(Bytes({53, 13, 4})).Value, 4u);
  // The four FF bytes are read as a signed id, -1, and AllyIsPlayer still answers true for it.
  const HelpersJoin refused = Dec<HelpersJoin>(Bytes({53, 6, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 2}));
  EXPECT_EQ(refused.AllyId, -1);
  EXPECT_TRUE(refused.AllyIsPlayer());
  EXPECT_TRUE(Receive(Bytes({53, 11})));
  EXPECT_TRUE(fakes.Called("notice " + Big5("樁腳的效用使打飛的身體穩住了！") + " 3000"));
}

TEST_F(PlayMessagesTest, AnswersToTheServerQuestion) {
  // The byte after the sub-code depends on the question's source, 1 for source 1 and 2 for source
  // 199, and the answer follows as 32 bits. Other sources in the table send nothing, so an answer
  // to a local question does not reach the server.
  const struct {
    uint8_t source;
    int32_t answer;
    std::string body;  // empty: nothing sent
  } cases[] = {
      {1, 3, Bytes({16, 1, 1, 3, 0, 0, 0})},
      {199, 255, Bytes({16, 1, 2, 255, 0, 0, 0})},  // a give-up in a fight
      {0, 2, ""},                                   // no question of the server's
      {2, 2, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.source));
    sink.Bodies.clear();
    SendQuestionAnswer(c.source, c.answer);
    EXPECT_EQ(sink.Bodies, c.body.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.body});
  }
}

TEST_F(PlayMessagesTest, ServerQuestionsAndResults) {
  // The source, then the question and four answers, each after its own length byte. The third
  // answer has length 0 and must keep its place, so that "dd" stays the fourth.
  const std::string whole = Bytes({16, 1, 199, 2}) + "Q?" + Bytes({1}) + "a" + Bytes({2}) + "bb" + Bytes({0}) + "dd";
  const ServerQuestion question = Dec<ServerQuestion>(whole);
  EXPECT_EQ(question.Source, 199);
  EXPECT_EQ(question.Question, "Q?");
  EXPECT_EQ(question.Answers, (std::array<std::string, 4>{"a", "bb", "", "dd"}));
  EXPECT_FALSE(question.Truncated);
  EXPECT_EQ(question.Encode(), whole);
  // Four empty answers.
  const ServerQuestion empty = Dec<ServerQuestion>(Bytes({16, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(empty.Answers, (std::array<std::string, 4>{}));
  EXPECT_FALSE(empty.Truncated);
  // A body that ends before the second length byte keeps the first answer.
  const ServerQuestion cut = Dec<ServerQuestion>(whole.substr(0, 8));
  // The first eight bytes end right after "a", on a field boundary, yet the body counts as cut
  // because four answers are expected.
  EXPECT_TRUE(cut.Truncated);
  EXPECT_EQ(cut.Answers[0], "a");
  // The question's length is required, so its absence is a fault and not a cut.
  EXPECT_THROW(Dec<ServerQuestion>(Bytes({16, 1, 1})), RangeFault);

  // The first value decides whether there is a notice at all, the second which one: 1 for a right
  // answer, 0 for a wrong one.
  EXPECT_EQ((QuestionResult{true, 1}.Notice()), "真聰明..恭喜你答對了!!");
  EXPECT_EQ((QuestionResult{true, 0}.Notice()), "喔喔~~你答錯了喔");
  EXPECT_EQ((QuestionResult{false, 1}.Notice()), "");
}

TEST_F(PlayMessagesTest, MuteNotices) {
  const std::string lifted = "talk 0 " + Big5("解除禁言") + " 0 255";
  Receive(Bytes({16, 8}));
  // The list is compared in order: 16/8 clears both flags before it shows the line, while 16/13
  // below shows the line first and then clears one flag.
  EXPECT_EQ(fakes.Calls, (std::vector<std::string>{"clear mute", "clear mail mute", lifted}));
  fakes.Calls.clear();
  Receive(Bytes({16, 13}));  // the mail window's flag stays
  EXPECT_EQ(fakes.Calls, (std::vector<std::string>{lifted, "clear mute"}));
  fakes.Calls.clear();
  Receive(Bytes({16, 20}));
  EXPECT_EQ(fakes.Calls, std::vector<std::string>{
                             "talk 0 " + Big5("您現正密集發話，再一次就會被當作洗頻，請先停一會再發話！") + " 0 255"});
}

// A friend record with a name and two texts.
std::string FriendBytes(uint32_t id, const std::string& name, const std::string& text = "t") {
  // The shift binds tighter than the mask, so each term is one byte of the id, low byte first. The
  // 9 and the 8 are the 32-bit Look and Look2, and the closing 0 is the length of an empty second
  // text.
  return Bytes({int(id & 0xFF), int(id >> 8 & 0xFF), int(id >> 16 & 0xFF), int(id >> 24), int(name.size())}) + name +
         Bytes({1, 2, 3, 4, 5, 6, 9, 0, 0, 0, 8, 0, 0, 0, int(text.size())}) + text + Bytes({0});
}

TEST_F(PlayMessagesTest, FriendLists) {
  const std::string body = Bytes({14, 5}) + FriendBytes(100, "gm") + FriendBytes(5001, "a") + FriendBytes(5002, "b");
  const FriendList list = Dec<FriendList>(body);
  // The record with id 100 is kept apart in Special, while ids from 5001 up go to Friends. The
  // check must stop the test, since the next line reads through the optional.
  ASSERT_TRUE(list.Special);
  EXPECT_EQ(list.Special->Name, "gm");
  EXPECT_EQ(list.Friends.size(), 2u);
  EXPECT_EQ(list.Friends[1].Id, 5002u);
  EXPECT_EQ(list.Friends[1].Look, 9u);
  EXPECT_EQ(list.Friends[1].Look2, 8u);
  EXPECT_FALSE(list.Truncated);
  EXPECT_EQ(list.Encode(), body);
  // A second special record overwrites entry 0 and drops the friends before it.
  const FriendList again = Dec<FriendList>(body + FriendBytes(101, "gm2") + FriendBytes(5003, "c"));
  EXPECT_EQ(again.Special->Id, 101u);
  ASSERT_EQ(again.Friends.size(), 1u);
  EXPECT_EQ(again.Friends[0].Id, 5003u);
  // One byte left over ends the list without a fault.
  const FriendList tail = Dec<FriendList>(body + Bytes({7}));
  EXPECT_EQ(tail.Friends.size(), 2u);
  EXPECT_FALSE(tail.Truncated);

  // A 51st regular record stops the list, keeping fifty.
  std::string full = Bytes({14, 5});
  // Ids 6000 to 6050 make 51 records, one more than the list takes.
  for (uint32_t id = 6000; id < 6051; ++id) full += FriendBytes(id, "n");
  const FriendList many = Dec<FriendList>(full);
  EXPECT_EQ(many.Friends.size(), 50u);
  EXPECT_TRUE(many.Truncated);
  // A record cut short keeps those before it.
  const FriendList cut = Dec<FriendList>(body.substr(0, body.size() - 3));
  // The three bytes removed are the last record's text length, its "t" and the empty second text,
  // so "b" is dropped whole and "a" remains.
  EXPECT_EQ(cut.Friends.size(), 1u);
  EXPECT_TRUE(cut.Truncated);
  // Kept texts hold 14 bytes without a dangling lead byte.
  const std::string longName = std::string(13, 'a') + Big5("中");
  const FriendList kept = Dec<FriendList>(Bytes({14, 5}) + FriendBytes(5003, longName));
  // 13 letters and a two-byte character make 15 bytes. A cut at 14 would split the character, so
  // the name goes back to 13, unlike the chat lines, which keep the lead byte.
  EXPECT_EQ(kept.Friends[0].Name, std::string(13, 'a'));
}

TEST_F(PlayMessagesTest, BlackListAndLetters) {
  const struct {
    uint8_t action;
    std::string body;
  } cases[] = {
      {1, Bytes({14, 5, 1, 0x88, 0x13, 0, 0, 2}) + "ab"},
      {2, Bytes({14, 5, 2, 0x88, 0x13, 0, 0, 2}) + "ab"},
      {3, Bytes({14, 5, 3})},  // the action byte alone
      {0, ""},
      {4, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.action));
    sink.Bodies.clear();
    SendBlackListRequest({c.action, 5000, "ab"});
    // Actions 1 and 2 carry the id and the name after its length byte; the values given with
    // action 3 are left out.
    EXPECT_EQ(sink.Bodies, c.body.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.body});
  }
  // A name of 300 bytes is not announced as 44: nothing is sent.
  sink.Bodies.clear();
  SendBlackListRequest({1, 5000, std::string(300, 'n')});
  EXPECT_TRUE(sink.Bodies.empty());

  sink.Bodies.clear();
  SendHouseLetter({7, 7, "", ""});
  // The first 7 is the sub-code and the second the 32-bit id. The one zero after it is the
  // recipient's length; the letter's text has no length byte, so an empty one adds nothing.
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{Bytes({14, 7, 7, 0, 0, 0, 0})});
  SendHouseLetter({6, 7, std::string(300, 'r'), "x"});
  // sink was not cleared in between, so the one body counted is the letter sent before.
  EXPECT_EQ(sink.Bodies.size(), 1u) << "a recipient of 300 bytes is not announced";
  EXPECT_TRUE(Receive(Bytes({14, 6})));
  EXPECT_TRUE(fakes.Called("notice " + Big5("好友信箱已滿!!") + " 2000"));
}

TEST_F(PlayMessagesTest, MarkRequestsFromTheFormsBoxes) {
  for (uint8_t sub : {1, 2, 3, 6}) {
    sink.Bodies.clear();
    SendMarkChange(sub, "1234", "300");
    // The first box becomes a 16-bit number, 1234 = 0x04D2, while the second keeps only its low
    // byte.
    EXPECT_EQ(sink.Bodies, std::vector<std::string>{Bytes({24, sub, 0xD2, 0x04, 44})}) << int(sub);  // 300 as 44
  }
  sink.Bodies.clear();
  connect.SendMsg(MsgMark, 4, 0);
  connect.SendMsg(MsgMark, 5, 0);
  EXPECT_EQ(sink.Bodies, (std::vector<std::string>{Bytes({24, 4}), Bytes({24, 5})}));
  // A box that holds no number: the conversion faults and nothing is sent.
  sink.Bodies.clear();
  // The first box is valid here, so both must be converted before anything is sent; otherwise half
  // a request could go out.
  EXPECT_THROW(SendMarkChange(1, "1234", "x1"), RangeFault);
  EXPECT_TRUE(sink.Bodies.empty());

  SendSkillSetting({0x0305, 2});
  // Three sub-codes are tried, but only 2 adds a body, as the list below shows.
  for (uint8_t sub : {2, 3, 4}) connect.SendMsg(MsgSkillConfig, sub, 0);
  EXPECT_EQ(sink.Bodies, (std::vector<std::string>{Bytes({28, 1, 5, 3, 2}), Bytes({28, 2})}));
}

TEST_F(PlayMessagesTest, MarkListsAndNotices) {
  // Records take four bytes: a byte, a 16-bit number and another byte. 200 is still accepted in
  // the first byte, 201 is not: it sets BadEntry and ends the list, so the valid record after it
  // is not read either.
  const MarkList list = Dec<MarkList>(Bytes({24, 6, 0, 1, 0, 2, 200, 2, 0, 1, 201, 3, 0, 1, 5, 4, 0, 1}));
  EXPECT_EQ(list.Records, (std::vector<MarkList::Record>{{0, 1, 2}, {200, 2, 1}}));
  EXPECT_TRUE(list.BadEntry);
  const MarkList whole = Dec<MarkList>(Bytes({24, 6, 1, 1, 0, 2, 9, 9}));  // a remainder is ignored
  EXPECT_EQ(whole.Records.size(), 1u);
  EXPECT_FALSE(whole.BadEntry);
  EXPECT_EQ(Dec<MarkDigits>(Bytes({24, 7, 3, 1, 4, 0, 9})).Pairs.size(), 2u);
  EXPECT_EQ((Dec<MarkChange>(Bytes({24, 5, 7, 0, 3})).Count), 3);
  // The count is required here; a body that ends after the 16-bit number faults.
  EXPECT_THROW(Dec<MarkChange>(Bytes({24, 1, 7, 0})), RangeFault);
  EXPECT_TRUE(Receive(Bytes({24, 3})));
  EXPECT_TRUE(fakes.Called("notice " + Big5("任務容量已滿..") + " 2000"));
}

TEST(MapObjectStateRecord, RoundTripAndCut) {
  const MapObjectState state{1, 0x0103, 7};
  const std::string body = state.Encode();
  // The kind comes first, then the index low byte first (0x0103 as 03 01), then the value.
  EXPECT_EQ(body, std::string("\x16\x0c\x01\x03\x01\x07", 6));
  const MapObjectState back = MapObjectState::Decode(BodyReader(body));
  EXPECT_EQ(std::tuple(back.Kind, back.Index, back.Value), std::tuple(uint8_t{1}, uint16_t{0x0103}, uint8_t{7}));
  const std::string cut = body.substr(0, 5);  // the value byte must be there
  EXPECT_THROW(MapObjectState::Decode(BodyReader(cut)), RangeFault);
}

}  // namespace
}  // namespace net::testing
