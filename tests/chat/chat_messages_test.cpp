// The chat lines of group 2 reach the chat window with their kind: the
// chat's own receivers and the speaker bubble's, which passes its line on.
#include <gtest/gtest.h>

#include "actors/hum_manage.h"
#include "chat/black_name_list.h"
#include "chat/channel_form.h"
#include "chat/chat_seams.h"
#include "net/messages/community/chat_messages.h"
#include "net/protocol.h"
#include "player/base_player.h"
#include "player/speech/speech_bubble.h"
#include "seams/chat.h"
#include "seams/hud.h"
#include "seams/tools.h"
#include "testkit/cached_players.h"
#include "testkit/local_player_maker.h"
#include "testkit/receive.h"

namespace chat {
namespace {

struct Lines : seams::Chat {
  std::vector<std::string> Got;
  void AddTalkLine(int32_t speaker, const std::string& big5, int kind, int colour) override {
    // The recorded order is speaker, kind, colour, text, so one string comparison checks the four
    // arguments of a line.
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
  // Most channels keep their number as the kind, but 14 arrives as kind 0. A reminder becomes a
  // system line with speaker 0, and a named line gets kind 10, colour 0 and its name joined in
  // front with a colon.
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
    // Both sets of receivers hang on the same connection, so the count also catches a line that
    // each of them would add.
    ASSERT_EQ(lines.Got.size(), 1u) << c.Want;
    EXPECT_EQ(lines.Got[0], c.Want);
  }
  // A named line cut short is dropped without a word.
  lines.Got.clear();
  // The name's length byte says 9 but two bytes follow. The literal is split because "ab" would
  // otherwise be read as part of the hex escape, and the size 9 is given because the id holds zero
  // bytes. Receive still succeeds: the message is handled, just not shown.
  EXPECT_TRUE(testkit::Receive(connect, std::string("\x02\x0a\x07\x00\x00\x00\x09"
                                                    "ab",
                                                    9)));
  EXPECT_TRUE(lines.Got.empty());
}

// A named line is refused by the name it carries, whether or not the world
// list knows its speaker; the same name with another id passes.
TEST(ChatMessages, ANamedLineOfABlackListedSpeakerIsDroppedByItsOwnName) {
  Lines lines;
  base::ScopedService<seams::Chat> use(lines);
  TZK_BlackNameListForm black;
  // Entries are filled from index 1, and Count has to be raised with them for the list to hold the
  // entry.
  black.Entries[1] = {5000, "bob"};
  black.Count = 1;
  net::TFConnect connect;
  RegisterChatMessages(connect);
  struct Case {
    uint32_t Speaker;
    bool OtherServer;
    bool Shown;
  };
  // Id and name must both match the entry: 5000 "bob" is dropped from either server, while 5001
  // "bob" is shown. No cached players exist here, so the name can come from the message alone.
  for (const Case& c : {Case{5000, false, false}, Case{5000, true, false}, Case{5001, false, true}}) {
    SCOPED_TRACE(std::to_string(c.Speaker) + (c.OtherServer ? " from another server" : ""));
    lines.Got.clear();
    EXPECT_TRUE(testkit::Receive(connect, net::ChatNamedLine{c.Speaker, "bob", c.OtherServer, "hi"}.Encode()));
    EXPECT_EQ(lines.Got.size(), c.Shown ? 1u : 0u);
  }
}

// Every received line the chat drops, by its kind, never reaches the window.
TEST(ChatMessages, AReceivedLineTheChatDropsIsNotAdded) {
  struct DroppingLines : Lines {
    // The answer ignores the kind, so a channel whose receiver does not ask DropsLine would let
    // speaker 8 through.
    bool DropsLine(int32_t speaker, int) override { return speaker == 8; }
  } lines;
  base::ScopedService<seams::Chat> use(lines);
  net::TFConnect connect;
  RegisterChatMessages(connect);
  player::RegisterBubbleMessages(connect);
  for (uint8_t channel : {0, 1, 2, 3, 4, 5, 6, 7, 11, 14}) {
    SCOPED_TRACE(int(channel));
    lines.Got.clear();
    EXPECT_TRUE(testkit::Receive(connect, net::ChatLine{channel, 8, "x"}.Encode()));
    EXPECT_TRUE(testkit::Receive(connect, net::ChatLine{channel, 9, "y"}.Encode()));
    // Both lines are sent on the same channel. One entry, from speaker 9, shows that the channel
    // works and that the missing line was dropped on purpose.
    ASSERT_EQ(lines.Got.size(), 1u);
    EXPECT_EQ(lines.Got[0].substr(0, 2), "9 ");
  }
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
    // Slot 3 gets player id 7 and slot 4 gets id 8, the speaker whose lines are dropped.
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
    // Without clearing, the "hi" of the channel before would satisfy the check for this one.
    heard->ClearBubble();
    listed->ClearBubble();
    EXPECT_TRUE(testkit::Receive(connect, net::ChatLine{channel, 7, "hi"}.Encode()));
    EXPECT_TRUE(testkit::Receive(connect, net::ChatLine{channel, 8, "hi"}.Encode()));
    EXPECT_EQ(heard->BubbleText, "hi");
    EXPECT_EQ(listed->BubbleText, "");
  }
}

// The switches of both channel windows keep a channel's lines out of the chat
// and off the speaker's bubble; all-area talk is heard with the earphone even
// while the channel window's own all-area switch is off, team talk only from
// a speaker known by name.
TEST(ChatMessages, ASwitchedOffChannelShowsNoLineAndNoBubble) {
  // The question is passed to the chat's own ReceivesChannelLine, so the cases below test the real
  // rules and not a fixed answer.
  struct Heard : Lines {
    bool ReceivesLine(int sub, int32_t speaker) override {
      return ReceivesChannelLine(static_cast<uint8_t>(sub), speaker);
    }
  } lines;
  struct OwnSwitches : seams::Hud {
    // The index of the one switch that is off; -1 matches no index and leaves them on.
    int Off = -1;
    bool ChannelSwitchOn(int index) override { return index != Off; }
  } own;
  struct GameMaster : seams::Tools {
    bool Hears = true;
    bool AllAreaLineShown() override { return Hears; }
  } gm;
  base::ScopedService<seams::Chat> useChat(lines);
  base::ScopedService<seams::Hud> useOwn(own);
  base::ScopedService<seams::Tools> useGm(gm);
  testkit::LocalPlayerMaker me;
  me.Player().Id = 40;
  testkit::CachedPlayers cached;
  // Player 7 is known by name through this entry. Speaker 8 has none, which is what keeps his team
  // line out, while the local player, 40, is heard without one.
  cached.Add(7, "bob");
  actors::THumManage& people = me.Manager();
  people.EnsurePlayer(3);
  people.SetPlayerId(3, 7);
  people.UpdateCount();
  auto* speaker = dynamic_cast<player::TBasePlayer*>(people.Player(3));
  ASSERT_NE(speaker, nullptr);
  TVX_channelForm kept;
  net::TFConnect connect;
  RegisterChatMessages(connect);
  player::RegisterBubbleMessages(connect);
  constexpr int kAll = 0;
  struct Case {
    const char* Why;
    uint8_t Sub;
    uint32_t Speaker;
    int KeptOff;  // the channel window's switch 1..5 turned off, or 0
    int OwnOff;   // the own switch 0..5 turned off, or -1
    bool Earphone, GmHears;
    uint16_t Scene;
    bool Shown;
    uint16_t HandItem = 0;  // worn in the hand slot when not the earphone
  };
  // The two windows number their switches differently. The own switches are 0 light, 1 whisper, 2
  // team, 3 organisation, 4 alliance and 5 all-area. The channel window has no alliance switch:
  // its organisation switch covers channels 6 and 7, while the own window keeps those two apart.
  const Case cases[] = {
      {"all-area, every switch on", 1, 7, kAll, -1, false, true, 1, true},
      {"all-area, kept switch off", 1, 7, TVX_channelForm::kAllArea, -1, false, true, 1, false},
      {"all-area, own switch off", 1, 7, kAll, 5, false, true, 1, false},
      {"all-area, own switch off, earphone", 1, 7, kAll, 5, true, true, 1, true},
      {"all-area, own switch off, another hand item", 1, 7, kAll, 5, false, true, 1, false, 46005},
      {"all-area, earphone, kept switch off", 1, 7, TVX_channelForm::kAllArea, -1, true, true, 1, false},
      {"all-area, a game master's unticked box", 1, 7, kAll, -1, false, false, 1, false},
      {"light, kept switch off", 2, 7, TVX_channelForm::kLight, -1, false, true, 1, false},
      {"light, own switch off", 2, 7, kAll, 0, false, true, 1, false},
      {"light, the all-area switch off", 2, 7, TVX_channelForm::kAllArea, 5, false, true, 1, true},
      {"light, a quiet scene", 2, 7, kAll, -1, false, true, 10015, false},
      {"whisper, kept switch off", 3, 7, TVX_channelForm::kWhisper, -1, false, true, 1, false},
      {"whisper, own switch off", 3, 7, kAll, 1, false, true, 1, false},
      {"team, every switch on", 5, 7, kAll, -1, false, true, 1, true},
      {"team, kept switch off", 5, 7, TVX_channelForm::kTeam, -1, false, true, 1, false},
      {"team, own switch off", 5, 7, kAll, 2, false, true, 1, false},
      {"team, a speaker nobody knows", 5, 8, kAll, -1, false, true, 1, false},
      {"team, the player himself", 5, 40, kAll, -1, false, true, 1, true},
      {"organisation, kept switch off", 6, 7, TVX_channelForm::kOrganisation, -1, false, true, 1, false},
      {"organisation, own switch off", 6, 7, kAll, 3, false, true, 1, false},
      {"alliance, kept organisation switch off", 7, 7, TVX_channelForm::kOrganisation, -1, false, true, 1, false},
      {"alliance, own alliance switch off", 7, 7, kAll, 4, false, true, 1, false},
      {"alliance, own organisation switch off", 7, 7, kAll, 3, false, true, 1, true},
      {"game master's channel, every switch off", 4, 7, TVX_channelForm::kAllArea, 5, false, false, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    // Switch n is bit n - 1 of the five. Turning off switch 3 clears bit 2, so 0x1F becomes 0x1B;
    // with 0 the full 0x1F is set.
    kept.SetChannelBits(c.KeptOff ? static_cast<uint8_t>(0x1F & ~(1u << (c.KeptOff - 1))) : 0x1F);
    own.Off = c.OwnOff;
    gm.Hears = c.GmHears;
    // Item 46006 in equipment slot 6 is the earphone. The slot is written in each case, so an
    // earphone from the case before does not linger; 46005 shows that another item there has no
    // effect.
    me.Player().MainEquip[6].ItemId = c.Earphone ? 46006 : c.HandItem;
    me.Player().SceneNo = c.Scene;
    lines.Got.clear();
    speaker->ClearBubble();
    EXPECT_TRUE(testkit::Receive(connect, net::ChatLine{c.Sub, c.Speaker, "hi"}.Encode()));
    EXPECT_EQ(lines.Got.size(), c.Shown ? 1u : 0u);
    // Speaker 7 is the figure being watched, and four channels float a bubble. The game master's
    // line on channel 4 is therefore shown with no bubble, and the local player's team line leaves
    // this figure's bubble empty.
    const bool floats = c.Speaker == 7 && (c.Sub == 1 || c.Sub == 2 || c.Sub == 5 || c.Sub == 6);
    EXPECT_EQ(speaker->BubbleText, c.Shown && floats ? "hi" : "");
  }
}

// A system line without words shows nothing, not a bare reminder prefix.
TEST(ChatMessages, AnEmptySystemLineIsNotShown) {
  Lines lines;
  base::ScopedService<seams::Chat> use(lines);
  net::TFConnect connect;
  RegisterChatMessages(connect);
  // The message itself is accepted, so Receive succeeds; the empty text is noticed before a line
  // is added.
  EXPECT_TRUE(testkit::Receive(connect, net::ChatLine{0, 0, ""}.Encode()));
  EXPECT_TRUE(lines.Got.empty());
}

}  // namespace
}  // namespace chat
