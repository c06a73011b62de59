// The chat lines of group 2 reach the chat window with their kind: the
// chat's own receivers and the speaker bubble's, which passes its line on.
#include <gtest/gtest.h>

#include "actors/hum_manage.h"
#include "chat/chat_seams.h"
#include "net/messages/community/chat_messages.h"
#include "net/protocol.h"
#include "player/base_player.h"
#include "player/speech/speech_bubble.h"
#include "seams/chat.h"
#include "seams/hud.h"
#include "testkit/local_player_maker.h"
#include "testkit/receive.h"

namespace chat {
namespace {

struct Lines : seams::Chat {
  std::vector<std::string> Got;
  void AddTalkLine(int32_t speaker, const std::string& big5, int kind, int colour) override {
    Got.push_back(std::to_string(speaker) + " " + std::to_string(kind) + " " + std::to_string(colour) + " " + big5);
  }
};

TEST(ChatMessages, EveryChatLineReachesTheWindowWithItsKind) {
  Lines lines;
  base::ScopedService<seams::Chat> use(lines);
  net::TFConnect connect;
  RegisterChatMessages(connect);
  player::RegisterBubbleMessages(connect);
  struct Case {
    std::string Body;
    std::string Want;
  };
  const Case cases[] = {
      {net::ChatLine{0, 0, "sys"}.Encode(), "0 0 255 sys"},
      {net::ChatLine{1, 7, "all"}.Encode(), "7 1 255 all"},
      {net::ChatLine{2, 7, "hi"}.Encode(), "7 2 255 hi"},
      {net::ChatLine{3, 7, "psst"}.Encode(), "7 3 255 psst"},
      {net::ChatLine{4, 7, "gm"}.Encode(), "7 4 255 gm"},
      {net::ChatLine{5, 7, "team"}.Encode(), "7 5 255 team"},
      {net::ChatLine{6, 7, "org"}.Encode(), "7 6 255 org"},
      {net::ChatLine{7, 7, "ally"}.Encode(), "7 7 255 ally"},
      {net::ChatLine{11, 0, "news#end"}.Encode(), "0 11 255 news#end"},
      {net::ChatLine{14, 7, "note"}.Encode(), "7 0 255 note"},
      {net::ChatReminder{"remind"}.Encode(), "0 0 255 remind"},
      {net::ChatNamedLine{7, "bob", false, "named"}.Encode(), "7 10 0 bob:named"},
  };
  for (const Case& c : cases) {
    lines.Got.clear();
    EXPECT_TRUE(testkit::Receive(connect, c.Body)) << c.Want;
    ASSERT_EQ(lines.Got.size(), 1u) << c.Want;
    EXPECT_EQ(lines.Got[0], c.Want);
  }
  // A named line cut short is dropped without a word.
  lines.Got.clear();
  EXPECT_TRUE(testkit::Receive(connect, std::string("\x02\x0a\x07\x00\x00\x00\x09"
                                                    "ab",
                                                    9)));
  EXPECT_TRUE(lines.Got.empty());
}

// A line the chat drops (its speaker is black-listed or blocked) floats over
// nobody; another speaker's line of the same channel floats over him.
TEST(ChatMessages, ALineTheChatDropsFloatsOverNoSpeaker) {
  struct DroppingLines : Lines {
    bool DropsLine(int32_t speaker, int) override { return speaker == 8; }
  } lines;
  base::ScopedService<seams::Chat> use(lines);
  testkit::LocalPlayerMaker me;
  actors::THumManage& people = me.Manager();
  for (int32_t slot : {3, 4}) {
    people.EnsurePlayer(slot);
    people.SetPlayerId(slot, slot + 4);
  }
  people.UpdateCount();
  auto* heard = dynamic_cast<player::TBasePlayer*>(people.Player(3));
  auto* listed = dynamic_cast<player::TBasePlayer*>(people.Player(4));
  ASSERT_TRUE(heard && listed);
  net::TFConnect connect;
  player::RegisterBubbleMessages(connect);
  for (uint8_t channel : {1, 2, 5, 6}) {
    SCOPED_TRACE(static_cast<int>(channel));
    heard->ClearBubble();
    listed->ClearBubble();
    EXPECT_TRUE(testkit::Receive(connect, net::ChatLine{channel, 7, "hi"}.Encode()));
    EXPECT_TRUE(testkit::Receive(connect, net::ChatLine{channel, 8, "hi"}.Encode()));
    EXPECT_EQ(heard->BubbleText, "hi");
    EXPECT_EQ(listed->BubbleText, "");
  }
}

// With the channel window's all-area switch off, an all-area line is heard
// only through the earphone; the other channels do not ask that switch.
TEST(ChatMessages, TheAllAreaSwitchOffLetsOnlyTheEarphoneHear) {
  struct AllAreaOff : seams::Hud {
    bool ChannelSwitchOn(int index) override { return index != 5; }
  } hud;
  base::ScopedService<seams::Hud> useHud(hud);
  Lines lines;
  base::ScopedService<seams::Chat> use(lines);
  testkit::LocalPlayerMaker me;
  net::TFConnect connect;
  player::RegisterBubbleMessages(connect);
  struct Case {
    uint8_t Channel;
    uint16_t Worn;
    bool Heard;
  };
  const Case cases[] = {{1, 0, false}, {1, 46005, false}, {1, 46006, true}, {2, 0, true}, {5, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int{c.Channel} << " " << c.Worn);
    me.Player().MainEquip[6].ItemId = c.Worn;
    lines.Got.clear();
    EXPECT_TRUE(testkit::Receive(connect, net::ChatLine{c.Channel, 7, "hi"}.Encode()));
    EXPECT_EQ(lines.Got.size(), c.Heard ? 1u : 0u);
  }
}

}  // namespace
}  // namespace chat
