// The classic chat input bar: the checks of each channel before a line goes
// out, commands, recall, whispers, the channel chooser, the emoticon panel,
// the channel switch window, the bar's modes, the fight buttons and the
// new-mail icon.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "chat/channel_form.h"
#include "chat/input_bar.h"
#include "chat/talk_msg_form.h"
#include "net/message_groups.h"
#include "net/messages/community/chat_messages.h"
#include "platform/devices/clipboard.h"
#include "platform/devices/input.h"
#include "player/player.h"
#include "seams/city.h"
#include "seams/community.h"
#include "seams/community_mail.h"
#include "seams/fight.h"
#include "seams/guild.h"
#include "seams/housing_leisure.h"
#include "seams/hud.h"
#include "testkit/local_player_maker.h"
#include "testkit/widget_harness.h"

namespace chat {
namespace {

std::string B(const char* utf8) { return base::Big5Text(utf8); }

struct Shown {
  int32_t Speaker;
  std::string Text;
  uint8_t Kind, Colour;
};

class FakeWorld : public TBarWorld {
 public:
  bool LoggedIn() override { return loggedIn; }
  int32_t OwnId() override { return ownId; }
  int32_t AccountNo() override { return accountNo; }
  bool InTeam() override { return inTeam; }
  int32_t OrganId() override { return organId; }
  int32_t AllianceId() override { return allianceId; }
  uint16_t Place() override { return place; }
  bool Muted(uint8_t channel) override { return muted == channel; }
  bool FunctionBanned() override { return functionBan; }
  bool LightBlocked() override { return lightBlock; }
  bool LocalSwitchOn(uint8_t channel) override { return localOff != channel; }
  bool ServerSwitchOn(uint8_t channel) override { return serverOff != channel && chat::ServerSwitchOn(channel); }
  bool HasRadioUtensil() override { return radio; }
  uint32_t Tick() override { return tick; }
  uint32_t LastRadioTick() override { return lastRadio; }
  void SetLastRadioTick(uint32_t t) override { lastRadio = t; }
  uint32_t FindPlayerByName(const std::string& name) override { return name == "bob" ? 77 : 0; }
  std::string NameOf(uint32_t id) override { return id == 77 ? "bob" : id == 78 ? "ann" : ""; }
  bool Online(uint32_t) override { return online; }
  bool CrossServer() override { return crossServer; }
  uint32_t FriendOrMemberId(const std::string& name) override { return name == "kim" ? 88 : 0; }
  std::string FriendOrMemberName(uint32_t id) override { return id == 88 ? "kim" : ""; }
  std::string MaskWords(const std::string& text) override { return text == "bad" ? "***" : text; }
  void Send(const net::ChatSend& line) override { bodies.push_back(line.Encode()); }
  void Notice(const std::string& text, int32_t ms) override { notices.push_back({text, ms}); }
  void Line(int32_t speaker, const std::string& text, uint8_t kind, uint8_t colour) override {
    lines.push_back({speaker, text, kind, colour});
  }
  void ApplyChannelColour(uint8_t kind) override { coloured.push_back(kind); }
  uint8_t ChatMode() override { return chatMode; }
  void SetChatMode(uint8_t mode) override { chatMode = mode; }
  bool SideWindowShown() override { return false; }
  bool FullScreen() override { return fullScreen; }
  int32_t ScreenHeight() override { return 600; }
  uint8_t MainBarMode() override { return mainBarMode; }
  uint32_t FrameClock() override { return tick; }
  bool MailMemoFocused() override { return memoFocused; }
  void TypeIntoMailMemo(char c) override { memo += c; }
  bool FightFieldExists() override { return fieldExists; }
  bool FieldHeld() override { return held; }
  uint8_t AutoHealCount() override { return healCount; }
  uint8_t FightState() override { return fightState; }
  void Ask(const std::string& text, std::function<void()> onOk) override {
    asked.push_back(text);
    if (answerOk) onOk();
  }

  bool loggedIn = true, inTeam = true, online = true, functionBan = false, lightBlock = false, radio = false;
  bool fullScreen = false, memoFocused = false, crossServer = false;
  bool fieldExists = false, held = false, answerOk = false;
  uint8_t healCount = 0, fightState = 0;
  std::vector<std::string> asked;
  int32_t ownId = 5000, accountNo = 5000, organId = 9, allianceId = 3;
  uint16_t place = 100;
  uint8_t muted = 0, localOff = 0, serverOff = 0, chatMode = 1, mainBarMode = 0;
  uint32_t tick = 100000, lastRadio = 0;
  std::vector<std::string> bodies;
  std::vector<std::pair<std::string, int32_t>> notices;
  std::vector<Shown> lines;
  std::vector<uint8_t> coloured;  // the line kinds given the system window's colour
  std::string memo;
};

std::string Body(uint8_t sub, const std::string& text, std::optional<uint32_t> target = std::nullopt) {
  net::ChatSend line;
  line.Channel = sub;
  line.Target = target.value_or(0);
  line.Text = text;
  return line.Encode();
}

class InputBarTest : public testkit::WidgetFixture {
 protected:
  InputBarTest() {
    auto owned = std::make_unique<FakeWorld>();
    w = owned.get();
    bar.World = std::move(owned);
    bar.Reset();
  }
  void Type(const std::string& text) { bar.TextEditor->SetText(text); }
  void Send(const std::string& text) {
    Type(text);
    bar.SendLine();
  }
  TQo_InputBar bar;
  FakeWorld* w = nullptr;
};

// ---- sending: one row per channel and first failing check

struct SendCase {
  const char* Name;
  uint8_t Channel;
  void (*Setup)(FakeWorld&, TQo_InputBar&);
  const char* Answer;  // UTF-8; nullptr: none
  bool Notice;
  int32_t NoticeMs;
  bool EditorKept;
  std::string SentBody;  // empty: nothing sent
  uint8_t ChannelAfter;
};

void Nothing(FakeWorld&, TQo_InputBar&) {}

TEST_F(InputBarTest, EachChannelsChecksAnswerInOrderOrSendTheLine) {
  const std::string hi = "hi";
  const SendCase cases[] = {
      {"all-area sent", 1, Nothing, nullptr, false, 0, false, Body(1, hi), 1},
      {"all-area muted", 1, [](FakeWorld& f, TQo_InputBar&) { f.muted = 1; }, "被禁言中,無法輸入", false, 0, true, "",
       1},
      {"all-area local switch", 1, [](FakeWorld& f, TQo_InputBar&) { f.localOff = 1; }, "關閉全頻無法發話", false, 0,
       true, "", 1},
      {"all-area server switch", 1, [](FakeWorld& f, TQo_InputBar&) { f.serverOff = 1; }, "關閉全頻無法發話", false, 0,
       true, "", 1},
      {"all-area radio charging", 1,
       [](FakeWorld& f, TQo_InputBar&) {
         f.radio = true;
         f.lastRadio = f.tick - 4999;
       },
       "(系統提醒您):無線電收發器充電時間需要五秒", false, 0, true, "", 1},
      {"light sent", 2, Nothing, nullptr, false, 0, false, Body(2, hi), 2},
      {"light server switch", 2, [](FakeWorld& f, TQo_InputBar&) { f.serverOff = 2; }, "關閉輕頻無法發話", false, 0,
       true, "", 2},
      {"light muted", 2, [](FakeWorld& f, TQo_InputBar&) { f.muted = 2; }, "被禁言中,無法輸入", false, 0, true, "", 2},
      {"light after a game master", 2, [](FakeWorld&, TQo_InputBar& b) { b.NoteGmSpoke(); },
       "GM發言,八秒內暫時停止使用輕頻", true, 2000, true, "", 2},
      {"light after an announcement", 2, [](FakeWorld&, TQo_InputBar& b) { b.NoteAnnouncement(); },
       "系統公告,八秒內暫時停止使用輕頻", true, 2000, true, "", 2},
      {"light function ban", 2, [](FakeWorld& f, TQo_InputBar&) { f.functionBan = true; }, "禁止使用該功能", true, 1200,
       true, "", 2},
      {"light block mark: no answer", 2, [](FakeWorld& f, TQo_InputBar&) { f.lightBlock = true; }, nullptr, false, 0,
       true, "", 2},
      {"whisper sent", 3, [](FakeWorld&, TQo_InputBar& b) { b.SetWhisperTarget(77); }, nullptr, false, 0, false,
       Body(3, hi, 77), 3},
      {"whisper server switch", 3,
       [](FakeWorld& f, TQo_InputBar& b) {
         b.SetWhisperTarget(77);
         f.serverOff = 3;
       },
       "關閉密頻無法發密語", false, 0, true, "", 3},
      {"whisper where it is barred", 3,
       [](FakeWorld& f, TQo_InputBar& b) {
         b.SetWhisperTarget(77);
         f.place = 10701;
       },
       "在此地本功能暫時無法使用", true, 1200, true, "", 3},
      {"whisper without a name", 3, Nothing, "沒有密語對象", false, 0, true, "", 3},
      {"whisper, a name but no target: consumed", 3,
       [](FakeWorld&, TQo_InputBar& b) { b.WhisperEditor->SetText("zed"); }, "沒有密語對象", false, 0, false, "", 3},
      {"whisper to a player gone", 3,
       [](FakeWorld& f, TQo_InputBar& b) {
         b.SetWhisperTarget(77);
         f.online = false;
       },
       "該玩家目前不在線上", false, 0, true, "", 3},
      {"team sent as 5", 4, Nothing, nullptr, false, 0, false, Body(5, hi), 4},
      {"team left: emptied, back to light", 4, [](FakeWorld& f, TQo_InputBar&) { f.inTeam = false; },
       "(系統提醒您):您已脫離隊伍，無法使用隊頻", false, 0, false, "", 2},
      {"team muted", 4, [](FakeWorld& f, TQo_InputBar&) { f.muted = 4; }, "被禁言中,無法輸入", false, 0, true, "", 4},
      {"organisation sent as 6", 5, Nothing, nullptr, false, 0, false, Body(6, hi), 5},
      {"organisation left", 5, [](FakeWorld& f, TQo_InputBar&) { f.organId = 0; },
       "(系統提醒您):您已脫離組織，無法使用組頻", false, 0, true, "", 2},
      {"alliance sent as 7", 6, Nothing, nullptr, false, 0, false, Body(7, hi), 6},
      {"alliance local switch", 6, [](FakeWorld& f, TQo_InputBar&) { f.localOff = 6; }, "關閉組頻無法發話", false, 0,
       true, "", 6},
      {"game master sent as 4", 7, [](FakeWorld& f, TQo_InputBar&) { f.ownId = 250; }, nullptr, false, 0, false,
       Body(4, hi), 7},
      {"game-master channel for a player", 7, Nothing, "GM頻道終止使用", true, 2000, true, "", 7},
      {"game-master channel muted", 7,
       [](FakeWorld& f, TQo_InputBar&) {
         f.ownId = 250;
         f.muted = 7;
       },
       "禁GM頻道中,無法使用", false, 0, true, "", 7},
  };
  for (const SendCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TQo_InputBar fresh;
    auto owned = std::make_unique<FakeWorld>();
    FakeWorld& f = *owned;
    fresh.World = std::move(owned);
    fresh.Reset();  // as every scene entry: no whisper name yet
    fresh.SelectChannel(c.Channel);
    ASSERT_EQ(fresh.Channel, c.Channel);
    c.Setup(f, fresh);
    f.lines.clear();
    fresh.TextEditor->SetText(hi);
    fresh.SendLine();
    const std::string answer = c.Answer ? B(c.Answer) : "";
    if (c.Notice) {
      ASSERT_EQ(f.notices.size(), 1u);
      EXPECT_EQ(f.notices[0].first, answer);
      EXPECT_EQ(f.notices[0].second, c.NoticeMs);
    } else {
      EXPECT_TRUE(f.notices.empty());
    }
    const bool lineAnswer = c.Answer && !c.Notice;
    bool found = false;
    for (const Shown& s : f.lines)
      if (s.Speaker == 0 && s.Text == answer && s.Kind == 10 && s.Colour == 255) found = true;
    EXPECT_EQ(found, lineAnswer);
    EXPECT_EQ(fresh.TextEditor->Text, c.EditorKept ? hi : "");
    if (c.SentBody.empty()) {
      EXPECT_TRUE(f.bodies.empty());
    } else {
      ASSERT_EQ(f.bodies.size(), 1u);
      EXPECT_EQ(f.bodies[0], c.SentBody);
    }
    // A line that goes out on channels 1..5 first gives its kind (the sub-code)
    // the system window's colour.
    const bool colours = !c.SentBody.empty() && c.Channel <= 5;
    EXPECT_EQ(f.coloured, colours ? std::vector<uint8_t>{static_cast<uint8_t>(c.SentBody[1])} : std::vector<uint8_t>{});
    EXPECT_EQ(fresh.Channel, c.ChannelAfter);
    EXPECT_TRUE(fresh.PendingText.empty());
  }
}

TEST_F(InputBarTest, EchoesCarryTheMaskedLineExceptTheGameMastersOwn) {
  bar.SelectChannel(1);
  Send("bad");
  ASSERT_EQ(w->bodies.size(), 1u);
  EXPECT_EQ(w->bodies[0], Body(1, "***"));
  ASSERT_EQ(w->lines.size(), 1u);
  EXPECT_EQ(w->lines[0].Speaker, 5000);
  EXPECT_EQ(w->lines[0].Text, "***");
  EXPECT_EQ(w->lines[0].Kind, 1);
  // The history keeps the line as typed.
  EXPECT_EQ(bar.History.back(), "bad");
  // A game master's own words are sent and echoed as typed, on kind 4.
  w->ownId = 250;
  bar.SelectChannel(7);
  w->lines.clear();
  Send("bad");
  EXPECT_EQ(w->bodies.back(), Body(4, "bad"));
  ASSERT_EQ(w->lines.size(), 1u);
  EXPECT_EQ(w->lines[0].Kind, 4);
  EXPECT_EQ(w->lines[0].Text, "bad");
}

TEST_F(InputBarTest, EmptyLineOrNoLoginSendsNothing) {
  bar.SendLine();
  EXPECT_TRUE(w->bodies.empty());
  EXPECT_TRUE(bar.History.empty());
  w->loggedIn = false;
  Send("hello");
  EXPECT_TRUE(w->bodies.empty());
  EXPECT_TRUE(bar.History.empty());
  EXPECT_EQ(bar.TextEditor->Text, "");
}

TEST_F(InputBarTest, PausesAndTheRadioEndExactlyOnTime) {
  // Light channel: refused 7999 ms after the game master, open at 8000.
  w->tick = 1000;
  bar.NoteGmSpoke();
  w->tick = 8999;
  Send("a");
  EXPECT_TRUE(w->bodies.empty());
  w->tick = 9000;
  bar.SendLine();
  EXPECT_EQ(w->bodies.size(), 1u);
  // The announcement's pause likewise.
  w->tick = 20000;
  bar.NoteAnnouncement();
  w->tick = 27999;
  Send("b");
  EXPECT_EQ(w->bodies.size(), 1u);
  w->tick = 28000;
  bar.SendLine();
  EXPECT_EQ(w->bodies.size(), 2u);
  // All-area with the radio: 5000 ms between lines.
  bar.SelectChannel(1);
  w->radio = true;
  w->tick = 40000;
  Send("c");
  EXPECT_EQ(w->bodies.size(), 3u);
  EXPECT_EQ(w->lastRadio, 40000u);
  w->tick = 44999;
  Send("d");
  EXPECT_EQ(w->bodies.size(), 3u);
  w->tick = 45000;
  bar.SendLine();
  EXPECT_EQ(w->bodies.size(), 4u);
  // A game master is never paused.
  w->ownId = 300;
  bar.SelectChannel(2);
  bar.NoteGmSpoke();
  Send("e");
  EXPECT_EQ(w->bodies.size(), 5u);
}

struct CommandCase {
  const char* Name;
  std::string Typed;
  std::string WhisperName;  // typed in the whisper-target editor first
  std::string SentBody;     // empty: none
  const char* Answer;       // a line, UTF-8
  bool Consumed;
};

TEST_F(InputBarTest, MsgCommandWhispersTheRestOfTheLine) {
  const CommandCase cases[] = {
      {"known name", "/msg bob hello there", "bob", Body(3, "hello there", 77), nullptr, true},
      {"any letter case", "/MSG bob yo", "bob", Body(3, "yo", 77), nullptr, true},
      {"unknown name", "/msg zed hello", "bob", "", "沒有密語對象", true},
      {"no name editor", "/msg bob hello", "", "", "沒有密語對象", false},
      {"the word alone", "/msg", "", Body(2, "/msg"), nullptr, true},
      {"another word", "/addPal x", "", Body(2, "/addPal x"), nullptr, true},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TQo_InputBar fresh;
    auto owned = std::make_unique<FakeWorld>();
    FakeWorld& f = *owned;
    fresh.World = std::move(owned);
    fresh.Reset();
    if (!c.WhisperName.empty()) {
      fresh.SelectChannel(3);
      fresh.WhisperEditor->SetText(c.WhisperName);
      fresh.SelectChannel(3);
    }
    fresh.TextEditor->SetText(c.Typed);
    fresh.SendLine();
    if (c.SentBody.empty()) {
      EXPECT_TRUE(f.bodies.empty());
    } else {
      ASSERT_EQ(f.bodies.size(), 1u);
      EXPECT_EQ(f.bodies[0], c.SentBody);
    }
    if (c.Answer) {
      ASSERT_FALSE(f.lines.empty());
      EXPECT_EQ(f.lines.back().Text, B(c.Answer));
    }
    EXPECT_EQ(fresh.TextEditor->Text.empty(), c.Consumed);
    EXPECT_TRUE(fresh.PendingText.empty());
  }
  // The found name is announced as the whisper target, kind 4.
  bar.SelectChannel(3);
  bar.WhisperEditor->SetText("bob");
  Send("/msg bob hi");
  ASSERT_FALSE(w->lines.empty());
  EXPECT_EQ(w->lines.front().Text, B("密語對象 ") + "bob");
  EXPECT_EQ(w->lines.front().Kind, 4);
}

TEST_F(InputBarTest, TheEleventhLineDropsTheOldestAndRecallWraps) {
  for (int i = 1; i <= 11; ++i) Send("line" + std::to_string(i));
  ASSERT_EQ(bar.History.size(), 10u);
  EXPECT_EQ(bar.History.front(), "line2");
  bar.HistoryBack();
  EXPECT_EQ(bar.TextEditor->Text, "line11");
  EXPECT_EQ(bar.TextEditor->Caret, 6);
  for (int i = 0; i < 9; ++i) bar.HistoryBack();
  EXPECT_EQ(bar.TextEditor->Text, "line2");
  bar.HistoryBack();  // from line 1 it wraps to the newest
  EXPECT_EQ(bar.TextEditor->Text, "line11");
  // The cursor stands one behind what was shown: forward shows it again,
  // then wraps from the newest to line 1.
  bar.HistoryForward();
  EXPECT_EQ(bar.TextEditor->Text, "line11");
  bar.HistoryForward();
  EXPECT_EQ(bar.TextEditor->Text, "line2");
}

TEST_F(InputBarTest, WhisperTargetsSelfAndGameMasters) {
  // The player himself is dropped.
  bar.SetWhisperTarget(5000);
  EXPECT_EQ(bar.WhisperTarget, 0u);
  EXPECT_EQ(bar.Channel, 2);
  // A known player: the notice, channel 3, his name in the editor and the list.
  bar.SetWhisperTarget(77);
  EXPECT_EQ(bar.Channel, 3);
  EXPECT_EQ(bar.WhisperTarget, 77u);
  EXPECT_EQ(bar.WhisperEditor->Text, "bob");
  EXPECT_EQ(bar.RecentList->Items, std::vector<std::string>{"bob"});
  ASSERT_EQ(w->lines.size(), 1u);
  EXPECT_EQ(w->lines[0].Text, B("密語對象<<") + "bob>>");
  // A name clicked in the chat window prints no notice.
  bar.NameClicked = 1;
  bar.SetWhisperTarget(78);
  EXPECT_EQ(w->lines.size(), 1u);
  EXPECT_EQ(bar.NameClicked, 0);
  // A game master as target selects channel 7, and a player cannot send there.
  bar.SetWhisperTarget(250);
  EXPECT_EQ(bar.Channel, 7);
  Send("hi");
  ASSERT_EQ(w->notices.size(), 1u);
  EXPECT_EQ(w->notices[0].first, B("GM頻道終止使用"));
  // A game-master account cannot take channel 7.
  w->accountNo = 120;
  bar.SelectChannel(7);
  EXPECT_EQ(bar.Channel, 2);
}

TEST_F(InputBarTest, UnknownWhisperNameIsRefusedAndCleared) {
  bar.SelectChannel(3);
  bar.WhisperEditor->SetText("zed");
  bar.ResolveWhisperName();
  EXPECT_EQ(w->lines.back().Text, B("<<查無此人，無法對他密語>>"));
  EXPECT_EQ(bar.WhisperEditor->Text, "");
  EXPECT_EQ(bar.WhisperTarget, 0u);
}

// A friend or organisation member of another server of a shared login is
// known by name and id and counts as online; without the shared login he is
// not known at all.
TEST_F(InputBarTest, ASharedLoginWhispersFriendsAndMembersOfTheOtherServers) {
  for (const bool shared : {true, false}) {
    SCOPED_TRACE(shared ? "shared login" : "own server");
    bar.Reset();
    w->lines.clear();
    w->bodies.clear();
    w->crossServer = shared;
    w->online = false;  // not in the world-player table
    // By id, as a double-clicked name gives it.
    bar.SetWhisperTarget(88);
    EXPECT_EQ(bar.WhisperEditor->Text, shared ? "kim" : "");
    EXPECT_EQ(bar.Channel, shared ? 3 : 2);
    // By name, as typed into the whisper-target editor.
    bar.SetWhisperTarget(0);
    bar.SelectChannel(3);
    bar.WhisperEditor->SetText("kim");
    bar.ResolveWhisperName();
    EXPECT_EQ(bar.WhisperTarget, shared ? 88u : 0u);
    if (!shared) {
      EXPECT_EQ(w->lines.back().Text, B("<<查無此人，無法對他密語>>"));
      continue;
    }
    // The send's online test.
    Send("hi");
    EXPECT_EQ(w->bodies, std::vector<std::string>{Body(3, "hi", 88)});
  }
  // Shared, but a name nobody holds is still not online.
  bar.Reset();
  w->bodies.clear();
  w->crossServer = true;
  bar.SetWhisperTarget(88);
  bar.WhisperEditor->SetText("zed");
  Send("hi");
  EXPECT_TRUE(w->bodies.empty());
  EXPECT_EQ(w->lines.back().Text, B("該玩家目前不在線上"));
}

// The program's own answers: each channel reads its switch of the channel
// window, the game-master channel none; the alliance is the organisation's.
TEST(InputBarWorld, TheChannelWindowsSwitchesAndTheAllianceAreRead) {
  struct Switches : seams::Hud {
    bool ChannelSwitchOn(int index) override { return index != off; }
    int off = -1;
  } switches;
  struct Alliance : seams::Guild {
    int32_t OwnAllianceId() override { return 12; }
  } alliance;
  base::ScopedService<seams::Hud> useSwitches{switches};
  base::ScopedService<seams::Guild> useAlliance{alliance};
  TBarWorld world;
  EXPECT_EQ(world.AllianceId(), 12);
  // Bar channel to the window's switch: light 0, whisper 1, team 2,
  // organisation 3, alliance 4, all-area 5.
  const std::pair<uint8_t, int> cases[] = {{2, 0}, {3, 1}, {4, 2}, {5, 3}, {6, 4}, {1, 5}};
  for (const auto& [channel, index] : cases) {
    SCOPED_TRACE(int(channel));
    switches.off = index;
    EXPECT_FALSE(world.LocalSwitchOn(channel));
    switches.off = (index + 1) % 6;
    EXPECT_TRUE(world.LocalSwitchOn(channel));
  }
  switches.off = 5;
  EXPECT_TRUE(world.LocalSwitchOn(7)) << "the game-master channel has no switch";
}

// The player's feature lock is the light channel's function-ban mark.
TEST(InputBarWorld, TheFeatureLockBansTheLightChannel) {
  testkit::LocalPlayerMaker maker;
  TBarWorld world;
  EXPECT_FALSE(world.FunctionBanned());
  maker.Player().FeatureLock = 1;
  EXPECT_TRUE(world.FunctionBanned());
}

TEST_F(InputBarTest, RecentNamesKeepTenAndInsertBeforeTheLast) {
  bar.AddRecentName("a", true);
  bar.AddRecentName("b", true);
  bar.AddRecentName("c", false);  // before the last
  EXPECT_EQ(bar.RecentList->Items, (std::vector<std::string>{"a", "c", "b"}));
  bar.AddRecentName("a", true);  // moved to the end
  EXPECT_EQ(bar.RecentList->Items, (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_EQ(bar.RecentPanel->H, 72);
  EXPECT_EQ(bar.RecentPanel->Y, -72);
  for (int i = 0; i < 9; ++i) bar.AddRecentName("n" + std::to_string(i), true);
  EXPECT_EQ(bar.RecentList->Count(), 10);
  EXPECT_EQ(bar.RecentList->Items.front(), "a");
  bar.RemoveRecentName("a");
  EXPECT_EQ(bar.RecentList->Count(), 9);
  EXPECT_EQ(bar.RecentPanel->H, 192);
}

TEST_F(InputBarTest, ChannelsCycleAndTheChooserOffersFourOfTheFirstFive) {
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    bar.NextChannel();
    seen.push_back(bar.Channel);
  }
  EXPECT_EQ(seen, (std::vector<int>{3, 4, 1, 2}));
  // The team channel outside a team lands on light with its line.
  w->inTeam = false;
  bar.SelectChannel(4);
  EXPECT_EQ(bar.Channel, 2);
  EXPECT_EQ(w->lines.back().Text, B("(系統提醒您):您尚未組隊，無法使用隊頻"));
  for (uint8_t current : {6, 7}) {
    SCOPED_TRACE(current);
    if (current == 7) bar.SetWhisperTarget(250);
    if (current == 6) bar.SelectChannel(6);
    ASSERT_EQ(bar.Channel, current);
    bar.NextChannel();
    EXPECT_EQ(bar.Channel, current);
    bar.ToggleChannelChooser();
    EXPECT_EQ(bar.ChooserMap, (std::array<uint8_t, 5>{0, 1, 2, 3, 4}));
    bar.ChooserSlotClick(2);
    EXPECT_EQ(bar.Channel, 2);
    EXPECT_FALSE(bar.ChooserFrame->Visible);
  }
  // With light current the chooser offers the other four.
  bar.ToggleChannelChooser();
  EXPECT_EQ(bar.ChooserMap, (std::array<uint8_t, 5>{0, 1, 3, 4, 5}));
}

TEST_F(InputBarTest, TheChooserFollowsThePointerOverTheChannelButton) {
  auto slotsShown = [this] {
    int shown = 0;
    for (int k = 1; k <= 4; ++k) shown += bar.ChooserSlots[static_cast<size_t>(k)]->Visible;
    return shown;
  };
  bar.PointerX = 30;
  bar.PointerY = 580;
  bar.Paint();
  EXPECT_TRUE(bar.ChooserFrame->Visible);
  EXPECT_EQ(slotsShown(), 4);
  EXPECT_EQ(bar.ChooserMap, (std::array<uint8_t, 5>{0, 1, 3, 4, 5}));
  bar.PointerY = 575 - 120;  // in the strip above the button
  bar.Paint();
  EXPECT_TRUE(bar.ChooserFrame->Visible);
  bar.PointerX = 300;
  bar.Paint();
  EXPECT_FALSE(bar.ChooserFrame->Visible);
  EXPECT_EQ(slotsShown(), 0);
  // With the chat window collapsed the button opens nothing.
  w->chatMode = 3;
  bar.PointerX = 30;
  bar.PointerY = 580;
  bar.Paint();
  EXPECT_FALSE(bar.ChooserFrame->Visible);
}

TEST_F(InputBarTest, TypedControlBytesAreBlankedAndPastesStayClean) {
  Send(std::string("a\rb\nc\x01") + "d");
  ASSERT_EQ(w->bodies.size(), 1u);
  EXPECT_EQ(w->bodies[0], Body(2, "a b c d"));
  // A paste loses its line breaks, and a cut at the limit keeps whole
  // characters.
  platform::MemoryClipboard clipboard;
  platform::SetClipboard(&clipboard);
  clipboard.SetUtf8("x\r\ny\tz");
  bar.TextEditor->Clear();
  uint16_t paste = 'V';
  bar.TextEditor->KeyDown(paste, platform::kCtrlDown);
  for (char c : bar.TextEditor->Text) EXPECT_GE(static_cast<uint8_t>(c), 0x20);
  bar.TextEditor->SetText(std::string(59, 'a'));
  clipboard.SetUtf8("中文");
  paste = 'V';
  bar.TextEditor->KeyDown(paste, platform::kCtrlDown);
  EXPECT_EQ(bar.TextEditor->Text, std::string(59, 'a'));
  platform::SetClipboard(nullptr);
}

// ---- emoticons

TEST_F(InputBarTest, EmoticonClicksAppendTheirCodeWhereThereIsRoom) {
  bar.ToggleEmoticonPanel();
  ASSERT_TRUE(bar.Icons[13]->Visible);
  const TRect a = bar.EmoticonArea(13);
  Type("ab");
  bar.EmoticonMouseDown(a.Left + 3, a.Top + 3);
  EXPECT_EQ(bar.EmoticonPressed, 1);
  bar.EmoticonMouseUp(a.Left + 3, a.Top + 3);
  EXPECT_EQ(bar.TextEditor->Text, "ab:)");
  EXPECT_EQ(bar.TextEditor->Caret, 4);
  EXPECT_EQ(bar.EmoticonPressed, 0);
  // 59 bytes leave no room for two more.
  Type(std::string(59, 'x'));
  bar.EmoticonMouseUp(a.Left + 3, a.Top + 3);
  EXPECT_EQ(bar.TextEditor->Text.size(), 59u);
  // The mail memo takes the code when it is the target, the chat line's room
  // still tested.
  Type("");
  bar.EmoticonTarget = 1;
  bar.EmoticonMouseUp(a.Left + 3, a.Top + 3);
  EXPECT_EQ(w->memo, ":)");
  EXPECT_EQ(bar.TextEditor->Text, "");
  // A release off every emoticon does nothing.
  bar.EmoticonMouseUp(a.Left - 30, a.Top - 30);
  EXPECT_EQ(w->memo, ":)");
}

TEST_F(InputBarTest, NarrowLayoutMovesEveryEmoticonFortyPixelsLeft) {
  const TRect wide = bar.EmoticonArea(1);
  w->mainBarMode = 1;
  EXPECT_EQ(bar.EmoticonArea(1).Left, wide.Left - 40);
  // The layout pass runs at most every 500 ms.
  w->tick += 499;
  bar.Relayout();
  EXPECT_EQ(bar.W, 491);
  w->tick += 1;
  bar.Relayout();
  EXPECT_EQ(bar.W, 429);
  EXPECT_EQ(bar.TextEditor->W, 257);
  EXPECT_EQ(bar.EmoticonButton->X, 403);
  EXPECT_EQ(bar.Icons[1]->X, 457 - 40);
  EXPECT_EQ(bar.Backs[30]->X, 454 + 23 * 9 - 40);
  EXPECT_EQ(bar.Backs[30]->Y, -89 + 40);
}

// The main buttons change while the player types (a city's button arrives):
// the narrower line keeps what was typed, and the next keys go on at its end.
TEST_F(InputBarTest, ALayoutChangeWhileTypingKeepsTheCaretAtTheLineEnd) {
  h.UI.Register(&bar);
  bar.Show();
  h.Frame();
  h.Device.SetFocus(bar.TextEditor);
  for (char c : std::string("hello")) h.Char(static_cast<uint8_t>(c));
  w->mainBarMode = 1;
  w->tick += 500;
  h.Frame();
  ASSERT_EQ(bar.TextEditor->W, 257);
  for (char c : std::string(" you")) h.Char(static_cast<uint8_t>(c));
  EXPECT_EQ(bar.TextEditor->Text, "hello you");
  EXPECT_EQ(bar.TextEditor->Caret, 9);
  h.UI.Unregister(&bar);
}

// ---- the channel switch window

TEST_F(InputBarTest, ChannelWindowSendsItsBitsAndEscKeepsTheSwitches) {
  TVX_channelForm form;
  std::vector<uint8_t> sent;
  form.SendBits = [&sent](uint8_t bits) { sent.push_back(bits); };
  form.Show();
  form.FlipSwitch(TVX_channelForm::kWhisper);
  form.FlipSwitch(TVX_channelForm::kAllArea);
  form.Confirm();
  EXPECT_EQ(sent, std::vector<uint8_t>{0x0D});
  EXPECT_FALSE(form.Visible);
  // The bar answers a whisper on the switched-off channel.
  bar.SetWhisperTarget(77);
  Send("hi");
  EXPECT_EQ(w->lines.back().Text, B("關閉密頻無法發密語"));
  // A flip closed with Esc (Hide) changes nothing.
  form.Show();
  form.FlipSwitch(TVX_channelForm::kLight);
  form.Hide();
  EXPECT_TRUE(form.SwitchOn(TVX_channelForm::kLight));
  form.Show();
  EXPECT_EQ(form.Pending[TVX_channelForm::kLight], 1);
  // The server's byte: 0 all off, 0xFF all on.
  form.SetChannelBits(0);
  for (int i = 1; i <= 5; ++i) EXPECT_FALSE(form.SwitchOn(i));
  form.SetChannelBits(0xFF);
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(form.SwitchOn(i));
}

// ---- modes, fight buttons, mail

TEST_F(InputBarTest, FullScreenIgnoresModeTwo) {
  w->fullScreen = true;
  bar.SetBarMode(2);
  EXPECT_EQ(bar.W, 491);
  EXPECT_TRUE(bar.TextEditor->Visible);
  w->fullScreen = false;
  bar.SetBarMode(2);
  EXPECT_EQ(bar.W, 0);
  EXPECT_FALSE(bar.TextEditor->Visible);
  EXPECT_EQ(bar.SwitchButton->X, 0);
  bar.SetBarMode(3);
  EXPECT_EQ(bar.W, 21);
  EXPECT_EQ(bar.SwitchButton->X, 21);
}

// The chat window's mode button, from text only to collapsed, folds the bar
// to its switch button with it.
TEST_F(InputBarTest, TheChatWindowCollapsedFoldsTheBar) {
  struct Window : TTalkMsgForm {
    TQo_InputBar* Bar = nullptr;
    TQo_InputBar* NoteBar() override { return Bar; }
  } talk;
  talk.Bar = &bar;
  talk.SwitchFormMode();
  ASSERT_EQ(talk.FormMode, 3);
  EXPECT_EQ(bar.W, 21);
  EXPECT_FALSE(bar.TextEditor->Visible);
  talk.SwitchFormMode();
  EXPECT_EQ(bar.W, 21) << "the framed window leaves the bar as it is";
}

TEST_F(InputBarTest, FightButtonsSlideInAndOut) {
  bar.SetFightState(1);
  for (int i = 0; i < 8; ++i) bar.StepFightSlide();
  EXPECT_EQ(bar.SlideStep, 0);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(bar.FightButtons[static_cast<size_t>(i)]->X, 592 + 34 * i);
  bar.SetFightState(1);  // no change, no slide
  EXPECT_EQ(bar.SlideStep, 0);
  bar.SetFightState(0);
  for (int i = 0; i < 8; ++i) bar.StepFightSlide();
  EXPECT_EQ(bar.SlideStep, 0);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(bar.FightButtons[static_cast<size_t>(i)]->X, 800 + 34 * i);
  EXPECT_EQ(bar.FightButtons[5]->Hint, B("求救[Alt+E]"));
}

TEST(InputBarKeys, FightHotKeysAreAltWithSixLetters) {
  for (uint16_t key = 'A'; key <= 'Z'; ++key) {
    const bool reserved = key == 'A' || key == 'C' || key == 'D' || key == 'H' || key == 'R' || key == 'S';
    EXPECT_EQ(TQo_InputBar::IsFightHotKey(key, platform::kAltDown), reserved) << char(key);
    EXPECT_FALSE(TQo_InputBar::IsFightHotKey(key, platform::kCtrlDown)) << char(key);
  }
}

// The heal pills over the fight buttons, on a full screen: drawn only in a
// fight with pills left and the fifth button shown, further right while the
// fight is held.
class HealOverlayTest : public ::testing::Test {
 protected:
  HealOverlayTest() {
    h.AddSolid("6009", 30, 30, kPill);
    bar = std::make_unique<TQo_InputBar>();
    auto owned = std::make_unique<FakeWorld>();
    w = owned.get();
    bar->World = std::move(owned);
  }
  static constexpr uint16_t kPill = testkit::Rgb565(31, 0, 31);
  testkit::WidgetHarness h{800, 600};
  std::unique_ptr<TQo_InputBar> bar;
  FakeWorld* w = nullptr;
};

TEST_F(HealOverlayTest, PillsDrawWhereTheFightStands) {
  struct Case {
    const char* Name;
    bool Field, Held, FifthShown;
    uint8_t Count;
    int32_t X;  // -1: nothing drawn
  } cases[] = {
      {"in a fight", true, false, true, 3, 564},          {"held fight", true, true, true, 12, 666},
      {"no pills left", true, false, true, 0, -1},        {"no fight field", false, false, true, 3, -1},
      {"fifth button hidden", true, false, false, 3, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    w->fieldExists = c.Field;
    w->held = c.Held;
    w->healCount = c.Count;
    bar->FightButtons[4]->Visible = c.FifthShown ? 1 : 0;
    h.Main.Fill(0);
    h.Texts.clear();
    bar->DrawAutoHeal();
    for (int32_t x : {564, 666}) EXPECT_EQ(h.Main.At(x + 2, 522) == kPill, x == c.X) << x;
    if (c.X < 0) {
      EXPECT_TRUE(h.Texts.empty());
      continue;
    }
    ASSERT_EQ(h.Texts.size(), 1u);
    EXPECT_EQ(h.Texts[0].Text, std::to_string(c.Count));
    EXPECT_EQ(h.Texts[0].X, c.X + 5);
    EXPECT_EQ(h.Texts[0].Y, 535);
    EXPECT_EQ(h.Texts[0].TextColor, 0xFFFFFFu);
    EXPECT_EQ(h.Texts[0].WrapWidth, 8 * static_cast<int32_t>(h.Texts[0].Text.size()));
  }
}

// The bar's drop-up frames on a full screen: the emoticons, their backs and
// the close button stand on the emoticon panel, and the chooser's slots on
// its frame, where the player can see and click them.
TEST(InputBarDrawing, TheEmoticonsAndTheChannelSlotsStandOnTheirFrames) {
  testkit::WidgetHarness h{800, 600};
  constexpr uint16_t kPanel = testkit::Rgb565(0, 20, 0), kBack = testkit::Rgb565(20, 0, 0);
  constexpr uint16_t kIcon = testkit::Rgb565(31, 63, 0), kClose = testkit::Rgb565(0, 0, 31);
  constexpr uint16_t kFrame = testkit::Rgb565(10, 10, 10), kSlot = testkit::Rgb565(31, 0, 31);
  h.AddSolid("panel_expression_1", 274, 79, kPanel);
  for (const char* back : {"back_Expre", "back_expre", "back_expre_2", "back_expre_3"}) h.AddSolid(back, 21, 19, kBack);
  for (int32_t n = 1; n <= TQo_InputBar::kEmoticons; ++n) h.AddSolid("icon_expre_" + std::to_string(n), 16, 32, kIcon);
  h.AddSolid("Btn_Close_s_1", 17, 51, kClose);
  h.AddSolid("icon_Channelframe_1", 46, 67, kFrame);
  for (int32_t n = 1; n <= 7; ++n) h.AddSolid("btn_channel_" + std::to_string(n) + "_1", 40, 60, kSlot);
  TQo_InputBar bar;
  bar.World = std::make_unique<FakeWorld>();
  bar.Reset();
  h.UI.Register(&bar);
  bar.Show();
  bar.ToggleEmoticonPanel();
  h.Move(40, 585);  // over the channel button: the chooser opens
  h.Frame();
  h.Frame();
  ASSERT_TRUE(bar.ChooserFrame->Visible);
  struct Probe {
    const char* Name;
    int32_t X, Y;
    uint16_t Colour;
  };
  const Probe probes[] = {
      {"the panel", 440, 540, kPanel},
      {"emoticon 1's back", 455, 487, kBack},
      {"emoticon 1", 460, 492, kIcon},
      {"emoticon 30", 669, 532, kIcon},
      {"the close button", 700, 480, kClose},
      {"the chooser frame", 19, 490, kFrame},
      {"chooser slot 2 (the button's hint covers slot 1)", 30, 535, kSlot},
      {"chooser slot 4", 30, 500, kSlot},
  };
  for (const Probe& p : probes) EXPECT_EQ(h.Main.At(p.X, p.Y), p.Colour) << p.Name;
  // A click on slot 3 (channel 4, the flagged light channel skipped) takes it.
  h.ClickAt(30, 515);
  EXPECT_EQ(bar.Channel, 4);
  h.UI.Unregister(&bar);
}

class FightRecorder : public seams::Fight, public seams::City {
 public:
  void SendQuitOutcome() override { calls.push_back("quit"); }
  bool WholeRetreatOrdered() override { return ordered; }
  void RetreatWholeArmy() override { calls.push_back("retreat all"); }
  void ShowTownTactic() override { calls.push_back("tactic"); }
  std::vector<std::string> calls;
  bool ordered = false;
};

TEST_F(InputBarTest, FightActionsReachTheFightAndTheCity) {
  FightRecorder fight;
  base::ScopedService<seams::Fight> fightScope(fight);
  base::ScopedService<seams::City> cityScope(fight);
  // Quitting only while the outcome is being chosen.
  w->fightState = 1;
  bar.QuitFight();
  EXPECT_TRUE(fight.calls.empty());
  w->fightState = 4;
  bar.QuitFight();
  EXPECT_EQ(fight.calls, std::vector<std::string>{"quit"});
  // The whole retreat asks first; Cancel does nothing, OK orders it.
  fight.calls.clear();
  bar.AskWholeArmyRetreat();
  EXPECT_EQ(w->asked, std::vector<std::string>{B("是否確定要全部士兵撤退")});
  EXPECT_TRUE(fight.calls.empty());
  w->answerOk = true;
  bar.AskWholeArmyRetreat();
  EXPECT_EQ(fight.calls, std::vector<std::string>{"retreat all"});
  // Once ordered, a notice and no question.
  fight.calls.clear();
  w->asked.clear();
  fight.ordered = true;
  bar.AskWholeArmyRetreat();
  EXPECT_TRUE(w->asked.empty());
  ASSERT_EQ(w->notices.size(), 1u);
  EXPECT_EQ(w->notices[0], std::make_pair(B("下過全體撤退"), 2000));
  EXPECT_TRUE(fight.calls.empty());
  bar.ShowTacticWindow();
  EXPECT_EQ(fight.calls, std::vector<std::string>{"tactic"});
}

class MailRecorder : public seams::CommunityMail {
 public:
  bool OpenUnreadFriendMail() override { return Call("friend", friendUnread); }
  bool OpenUnreadMemberMail() override { return Call("member", memberUnread); }
  int32_t UnreadMailCount() override { return unreadAfter; }
  bool OpenHouseMailLetters() override { return Call("house", houseLetters); }
  int32_t UnreadHouseMailCount() override { return 0; }
  void ShowReadyHouseMailbox() override { calls.push_back("mailbox"); }
  bool Call(const char* name, bool result) {
    calls.push_back(name);
    return result;
  }
  std::vector<std::string> calls;
  bool friendUnread = false, memberUnread = false, houseLetters = false;
  int32_t unreadAfter = 0;
};

TEST_F(InputBarTest, MailClickOpensFriendThenMemberThenHouseMail) {
  MailRecorder mail;
  base::ScopedService<seams::CommunityMail> community(mail);
  bar.StartMailBlink();
  mail.houseLetters = true;
  mail.unreadAfter = 1;
  bar.ClickMailIcon();
  EXPECT_EQ(mail.calls, (std::vector<std::string>{"friend", "member", "house"}));
  EXPECT_EQ(bar.MailBlink, 1);  // letters still unread
  mail.calls.clear();
  mail.friendUnread = true;
  mail.unreadAfter = 0;
  bar.ClickMailIcon();
  EXPECT_EQ(mail.calls, std::vector<std::string>{"friend"});
  EXPECT_EQ(bar.MailBlink, 0);
  mail.calls.clear();
  bar.ClickMailIcon();
  EXPECT_EQ(mail.calls, std::vector<std::string>{"mailbox"});
}

TEST_F(InputBarTest, ResetEmptiesTheBarAndSelectsLight) {
  bar.SetWhisperTarget(77);
  Send("one");
  bar.StartMailBlink();
  bar.SetButton5Shown(1);
  EXPECT_TRUE(bar.Placeholder->Visible);
  bar.Reset();
  EXPECT_EQ(bar.Channel, 2);
  EXPECT_TRUE(bar.History.empty());
  EXPECT_EQ(bar.RecentList->Count(), 0);
  EXPECT_EQ(bar.WhisperEditor->Text, "");
  EXPECT_EQ(bar.MailBlink, 0);
  EXPECT_FALSE(bar.Placeholder->Visible);
}

}  // namespace
}  // namespace chat
