// The classic chat output window: the shown lines by kind, the announcement,
// the locked view, the ticker, the "[Talk]" settings and the resize grip.
#include "chat/talk_msg_form.h"
#include "chat/black_name_list.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <tuple>

#include "chat/block_msg_list.h"
#include "testkit/chat_files_writer.h"

#include "base/big5_text.h"
#include "base/user_settings.h"
#include "net/messages/community/organisation_messages.h"
#include "net/messages/road/road_records.h"
#include "platform/system/text_codec.h"
#include "player/player.h"
#include "seams/community.h"
#include "seams/guild.h"
#include "seams/hud.h"
#include "seams/hud_settings.h"
#include "seams/shell.h"
#include "testkit/local_player_maker.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"

namespace chat {
namespace {

// Speaker 7 and the local player 42 are in the world-player table, while 88 is known to the
// friends list alone. Every other id gives an empty name, which is how the tests get a speaker
// without a name.
struct Names : seams::Community {
  std::string WorldPlayerName(uint32_t id) override { return id == 7 ? "bob" : id == 42 ? "me" : ""; }
  std::string FriendName(uint32_t id) override { return id == 88 ? "kim" : ""; }
  void HidePlayerMenu() override { ++menuClosed; }
  int menuClosed = 0;
};

// The order of the members matters: the names are built first, then offered as the community
// service, and the form last. Destruction runs the other way, so the service is still in place
// while the form goes. Player 42 is the local one, so a line from speaker 42 counts as the
// client's own.
class TalkMsgFormTest : public testkit::WidgetFixture {
 protected:
  TalkMsgFormTest() {
    form.LocalId = [] { return 42u; };
  }
  // The window stores Big5 text, and the expectations are written in UTF-8, so the text is
  // converted here. At least one message must be in the list, since back() on an empty vector is
  // undefined.
  std::string Last() const { return platform::Big5ToUtf8(form.List->Messages.back().Text); }
  uint8_t LastKind() const { return form.List->Messages.back().ColourKind; }
  std::string Text() const {
    std::string all;
    for (const std::string& line : form.List->Items) all += line + "|";
    return all;
  }
  Names names;
  base::ScopedService<seams::Community> useNames{names};
  TTalkMsgForm form;
};

// Speakers 250 and 4500250 are shown by number with colour 4, whatever the kind. Kind 8 shows the
// name alone, and kind 10 shows the bare text, where a colour byte of 1 selects colour 1 but 200
// leaves colour 10. Each control byte becomes one space, so "a\r\nb\x01" ends as "a  b ". An
// unknown speaker such as 99 keeps the channel prefix with an empty name. Kind 0 is the only one
// here that is also kept for the ticker.
TEST_F(TalkMsgFormTest, EachKindShowsItsLine) {
  struct Case {
    int32_t Speaker;
    const char* Text;
    uint8_t Kind, Colour;
    const char* Shown;
    uint8_t ColourKind;
    size_t Kept;
  };
  const Case cases[] = {
      {0, "T", 0, 255, "(系統提醒您):T", 0, 1},
      {7, "T", 0, 255, "T", 0, 1},
      {250, "T", 3, 255, "(GM)邱比特250號悄悄話:T", 4, 0},
      {4'500'250, "T", 1, 255, "邱比特4500250號吶喊:T", 4, 0},
      {7, "T", 1, 255, "(全)bob:T", 1, 0},
      {7, "T", 2, 255, "(輕)bob:T", 2, 0},
      {7, "T", 3, 255, "(密)bob:T", 3, 0},
      {7, "T", 4, 255, "(GM)bob:T", 4, 0},
      {7, "T", 5, 255, "(隊)bob:T", 5, 0},
      {7, "T", 6, 255, "(組)bob:T", 6, 0},
      {7, "T", 7, 255, "(盟)bob:T", 7, 0},
      {7, "T", 8, 255, "bob", 8, 0},
      {7, "a\r\nb\x01", 5, 255, "(隊)bob:a  b ", 5, 0},
      {7, "T", 10, 1, "T", 1, 0},
      {7, "T", 10, 200, "T", 10, 0},
      {99, "T", 6, 255, "(組):T", 6, 0},
  };
  for (const Case& c : cases) {
    // Without the reset, the lines kept by the first two cases would add up and the Kept counts
    // would no longer be those of a single line.
    form.Reset();
    form.AddTalkLine(c.Speaker, base::Big5Text(c.Text), c.Kind, c.Colour);
    ASSERT_FALSE(form.List->Messages.empty()) << c.Shown;
    EXPECT_EQ(Last(), c.Shown);
    EXPECT_EQ(LastKind(), c.ColourKind) << c.Shown;
    EXPECT_EQ(form.KeptLines.size(), c.Kept) << c.Shown;
  }
}

TEST_F(TalkMsgFormTest, SpecialItemsChangeTheAllAreaAndOwnLightPrefixes) {
  testkit::LocalPlayerMaker maker;
  player::TPlayer& me = maker.Player();
  me.Id = 42;
  me.Name = "me";
  // An item in the extra slots changes the prefix of everyone's kind 1 lines but not their colour.
  // Item 23100 in the main slot turns only the local player's own light line into an all-area one,
  // colour included: speaker 42 gets colour 1, speaker 7 stays at 2. The numbered speaker 250
  // keeps its own form even with an item worn.
  struct Case {
    uint16_t Extra3, Extra12, Main1;  // worn in extra slots 3 and 12, main slot 1
    int32_t Speaker;
    uint8_t Kind;
    const char* Shown;
    uint8_t ColourKind;
  } cases[] = {
      {34132, 0, 0, 7, 1, "(跨)bob:T", 1},
      {0, 34266, 0, 7, 1, "(跨)bob:T", 1},
      {34132, 34076, 0, 7, 1, "(全)bob:T", 1},  // class 2 comes first
      {0, 0, 0, 7, 1, "(全)bob:T", 1},
      {0, 0, 23100, 42, 2, "(全)me:T", 1},
      {0, 0, 23100, 7, 2, "(輕)bob:T", 2},
      {0, 0, 0, 42, 2, "(輕)me:T", 2},
      {34132, 0, 0, 250, 1, "邱比特250號吶喊:T", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Shown);
    // All three slots are written for each case, zeros too, so that nothing worn in the case
    // before carries over.
    me.ExtraEquip[3].ItemId = c.Extra3;
    me.ExtraEquip[12].ItemId = c.Extra12;
    me.MainEquip[1].ItemId = c.Main1;
    form.Reset();
    form.AddTalkLine(c.Speaker, "T", c.Kind, 255);
    ASSERT_FALSE(form.List->Messages.empty());
    EXPECT_EQ(Last(), c.Shown);
    EXPECT_EQ(LastKind(), c.ColourKind);
  }
}

struct SharedServerLogin : seams::RoadShell {
  net::LoginGate KeptLoginGate() override { return {0, Flag, ""}; }
  uint8_t Flag = 0;
};
// Indexes 0 to 100 have a record and anything outside gives null, so a search that runs past the
// end gets no record instead of reading beyond the array.
struct OtherServerMembers : seams::Guild {
  const net::OrganMember* MemberRecord(int32_t record) override {
    return record >= 0 && record < static_cast<int32_t>(Records.size()) ? &Records[static_cast<size_t>(record)]
                                                                        : nullptr;
  }
  std::array<net::OrganMember, 101> Records{};
};

// A shared-server login names speakers the world-player table lacks by the
// friends list, then by the organisation's member records 1..100.
TEST_F(TalkMsgFormTest, ASharedLoginNamesFriendsAndMembersOfOtherServers) {
  SharedServerLogin login;
  OtherServerMembers members;
  // The two names sit at the edges of the searched range 1..100. Record 100 must still be found,
  // while index 0 is filled only to show that the search does not start there: speaker 90 stays
  // nameless.
  members.Records[100] = {.Id = 89, .Name = "lee"};
  members.Records[0] = {.Id = 90, .Name = "zed"};  // no member record
  base::ScopedService<seams::RoadShell> useLogin{login};
  base::ScopedService<seams::Guild> useMembers{members};
  // With flag 0 the same speakers 88 and 89 get no name, so neither lookup may run for an ordinary
  // login. Speaker 7 is in the world-player table.
  struct Case {
    uint8_t Flag;
    int32_t Speaker;
    const char* Shown;
  } cases[] = {
      {1, 88, "(隊)kim:T"}, {1, 89, "(隊)lee:T"}, {1, 90, "(隊):T"},
      {0, 88, "(隊):T"},    {0, 89, "(隊):T"},    {1, 7, "(隊)bob:T"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Shown);
    login.Flag = c.Flag;
    form.Reset();
    form.AddTalkLine(c.Speaker, "T", 5, 255);
    EXPECT_EQ(Last(), c.Shown);
  }
}

// Pressing or dragging the window, its mode button, a resize, and a release
// on the names close the player menu.
TEST_F(TalkMsgFormTest, ThePlayerMenuClosesOnEveryTouchOfTheWindow) {
  // The cases share one form, and each touch must close the menu exactly once; a second call along
  // the same path would make the count 2.
  struct Case {
    const char* Name;
    std::function<void(TTalkMsgForm&)> Touch;
  } cases[] = {
      {"press", [](TTalkMsgForm& f) { f.MouseDown(0, f.X + 20, f.Y + 20); }},
      {"drag",
       [](TTalkMsgForm& f) {
         // The flag is set by hand so that the move counts as a drag, and is cleared again because
         // the next case uses the same form.
         f.Dragging = 1;
         f.MouseMove(0, f.X + 30, f.Y + 30);
         f.Dragging = 0;
       }},
      {"mode button", [](TTalkMsgForm& f) { f.SwitchFormMode(); }},
      {"resize", [](TTalkMsgForm& f) { f.AfterResize(); }},
      {"release on the names", [](TTalkMsgForm& f) { f.List->MouseUp(0, 0, 0); }},
      {"right release on the names", [](TTalkMsgForm& f) { f.List->RightMouseUp(0, 0, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    names.menuClosed = 0;
    c.Touch(form);
    EXPECT_EQ(names.menuClosed, 1);
  }
  // A move over the window that is no drag leaves the menu.
  names.menuClosed = 0;
  form.MouseMove(0, form.X + 5, form.Y + 5);
  EXPECT_EQ(names.menuClosed, 0);
}

// A channel's line takes the colour the system window holds for that
// channel (light, whisper, team, organisation, all-area); the other kinds
// keep the colours the window was made with.
TEST_F(TalkMsgFormTest, AChannelsLineTakesTheSystemWindowsColourOfThatChannel) {
  // Each code gives a different grey, so a wrong code shows up as a wrong colour. Kind 5, for
  // example, belongs to channel 3, whose choice is code 4, and code 4 gives 0x040404.
  struct Palette : seams::Guild {
    uint32_t TextColour(uint8_t code) override { return 0x010101u * code; }
  } palette;
  struct Choices : seams::HudSettings {
    uint8_t ChannelColour(int32_t n) override { return static_cast<uint8_t>(n + 1); }  // 2..6
  } choices;
  base::ScopedService<seams::Guild> usePalette{palette};
  base::ScopedService<seams::HudSettings> useChoices{choices};
  // This window is built after both services are in place, and its colours are copied before the
  // first line arrives. The copy is what the kinds without a channel are held against.
  TTalkMsgForm fresh;
  const std::array<TColor, 12> made = fresh.List->KindColours;
  struct Case {
    uint8_t Kind;
    int32_t Channel;  // of the system window; 0 none
  };
  const Case cases[] = {{0, 0}, {1, 5}, {2, 1}, {3, 2}, {4, 0}, {5, 3}, {6, 4}, {7, 0}, {10, 0}, {11, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Kind);
    fresh.AddTalkLine(7, "T", c.Kind, 255);
    const TColor expected = c.Channel != 0 ? ChatPalette(static_cast<uint8_t>(c.Channel + 1)) : made[c.Kind];
    EXPECT_EQ(fresh.List->KindColours[c.Kind], expected);
  }
}

// A blocked speaker's lines are dropped whatever their channel; the others' stay.
TEST_F(TalkMsgFormTest, ABlockedSpeakersLinesAreDropped) {
  testkit::TempRoots roots;
  const std::string file = testkit::BlockedListPath(20, 42);
  roots.Write(file, testkit::BlockedListFile({testkit::BlockedLine("bob", 7)}));
  TQo_BlockMsgList blocked;
  blocked.ReadFile(roots.Files(), file);
  ASSERT_TRUE(IsMsgBlocked(7));
  form.Reset();
  // Kind 10 is in the list on purpose: a block drops even that kind, whereas the black list lets
  // it through for a listed speaker.
  for (uint8_t kind : {0, 1, 3, 5, 10}) {
    form.AddTalkLine(7, base::Big5Text("T"), kind, 255);
    EXPECT_TRUE(form.DropsLine(7, kind)) << "the speaker's bubble is dropped with the line";
  }
  EXPECT_TRUE(form.List->Messages.empty());
  EXPECT_FALSE(form.DropsLine(8, 1));
  form.AddTalkLine(8, base::Big5Text("T"), 0, 255);
  EXPECT_EQ(form.List->Messages.size(), 1u);
  // The blocked ids are reached through free functions and not through this form, so they are
  // cleared here to keep speaker 7 audible in the tests that follow.
  ClearBlockedIds();
}

// The black list keeps out what a listed player says, not the client's own
// lines about him: the whisper target's notice names him and shows.
TEST_F(TalkMsgFormTest, TheBlackListDropsReceivedLinesButNotTheClientsOwnAboutTheSpeaker) {
  struct Names final : seams::Community {
    std::string WorldPlayerName(uint32_t id) override { return id == 5000 ? "bob" : ""; }
  } names;
  base::ScopedService<seams::Community> namesScope{names};
  TZK_BlackNameListForm black;
  // The form holds its entry in slot 1 with a count of 1. The local names above hide the
  // fixture's, so speaker 5000 has the same name in the world table as on the list.
  black.Entries[1] = {5000, "bob"};
  black.Count = 1;
  form.Reset();
  EXPECT_TRUE(form.DropsLine(5000, 3)) << "his whisper is received and dropped";
  // The notice carries the listed speaker's id but is of kind 10, and that is what sets it apart
  // from the kind 3 whisper dropped above.
  form.AddTalkLine(5000, base::Big5Text("密語對象<<bob>>"), 10, 255);
  EXPECT_EQ(form.List->Messages.size(), 1u);
}

TEST_F(TalkMsgFormTest, AnAnnouncementCollectsUntilItsEndMarkAndShowsItsPrefixOnce) {
  // Each part is shown as its own message, but the three make one kept line for the ticker. The
  // text from "#end" on is cut, so " tail" appears in neither.
  form.AddTalkLine(0, "one ", 11, 255);
  form.AddTalkLine(0, "two ", 11, 255);
  form.AddTalkLine(0, "three#end tail", 11, 255);
  ASSERT_EQ(form.List->Messages.size(), 3u);
  EXPECT_EQ(platform::Big5ToUtf8(form.List->Messages[0].Text), "(系統公告):one ");
  EXPECT_EQ(form.List->Messages[1].Text, "two ");
  EXPECT_EQ(form.List->Messages[2].Text, "three");
  for (const Tqo_MsgData& m : form.List->Messages) EXPECT_EQ(m.ColourKind, 11);
  ASSERT_EQ(form.KeptLines.size(), 1u);
  EXPECT_EQ(platform::Big5ToUtf8(form.KeptLines[0]), "(系統公告):one two three");
  // Its collection never touches the ticker's source text.
  form.PendingText = "ticker";
  // The prefix is shown once for the window and not once for each announcement: this second one
  // comes out as plain "later", both in the list and in the kept line.
  form.AddTalkLine(0, "later#end", 11, 255);
  EXPECT_EQ(form.List->Messages.back().Text, "later");
  EXPECT_EQ(form.PendingText, "ticker");
  EXPECT_EQ(form.KeptLines.back(), "later");
}

TEST_F(TalkMsgFormTest, ALockedFullViewStaysForOthersAndOwnLinesUnlockIt) {
  // The list holds 99 lines, so 120 fill it and the oldest have already been pushed out. From here
  // on each new line moves the others up by one.
  for (int i = 0; i < 120; ++i) form.AddTalkLine(7, "x" + std::to_string(i), 10, 255);
  ASSERT_EQ(form.List->Count(), 99);
  form.ToggleLock();
  form.List->SetTopIndex(50);
  const std::string shown = form.List->Items[50];
  form.AddTalkLine(7, "new", 10, 255);
  // The text at the top is compared, not the index, because in a full list the same line has a
  // lower index after the new one is added.
  EXPECT_EQ(form.List->Items[static_cast<size_t>(form.List->TopIndex)], shown);
  EXPECT_EQ(form.Lock, 1);
  form.AddTalkLine(42, "mine", 10, 255);
  EXPECT_EQ(form.Lock, 0);
  EXPECT_EQ(form.List->TopIndex, form.List->Count() - form.List->VisibleRows);
}

TEST_F(TalkMsgFormTest, TheTickerStepsByteWiseAndSlowerForDoubleByteCharacters) {
  // The Big5 character is two bytes and leaves in one step, which sets the wait to 200; a single
  // byte sets it to 100. The wait must be exceeded, not just reached: after the step at 1000, 1200
  // does nothing and 1201 steps.
  form.TickerText = base::Big5Text("中") + "ab";
  form.RunTicker(1000);
  EXPECT_EQ(form.TickerText, "ab");
  EXPECT_EQ(form.TickerInterval, 200u);
  form.RunTicker(1200);
  EXPECT_EQ(form.TickerText, "ab");
  form.RunTicker(1201);
  EXPECT_EQ(form.TickerText, "b");
  EXPECT_EQ(form.TickerInterval, 100u);
  // The refill: after a double-byte character left, a single byte brings a
  // second one along.
  form.TickerText = base::Big5Text("中") + std::string(48, ' ');
  // The text starts at 2 + 48 = 50 bytes and drops to 48 when the character leaves. The refill
  // takes "a" and then "b" as well, which makes 50 again, and the source position, counted from 1,
  // moves from 1 to 3.
  form.PendingText = "abc";
  form.TickerSource = 1;
  form.RunTicker(2000);
  EXPECT_EQ(form.TickerText, std::string(48, ' ') + "ab");
  EXPECT_EQ(form.TickerSource, 3);
}

TEST_F(TalkMsgFormTest, EveryKeptLineRunsTwice) {
  form.AddTalkLine(7, "k", 0, 255);
  form.RunTicker(1);
  EXPECT_EQ(form.TickerText, std::string(59, ' '));
  EXPECT_EQ(form.PendingText, "k");
  EXPECT_EQ(form.KeptLines.size(), 1u);
  // Emptying the text by hand stands for the line having run off the left side. The next step then
  // loads the same kept line a second time, and only this second load removes it from the kept
  // lines.
  form.TickerText.clear();
  form.RunTicker(500);
  EXPECT_EQ(form.PendingText, "k");
  EXPECT_TRUE(form.KeptLines.empty());
  h.Texts.clear();
  form.DrawTicker();
  ASSERT_EQ(h.Texts.size(), 1u);
  EXPECT_EQ(h.Texts[0].X, 35);
  EXPECT_EQ(h.Texts[0].Y, 545);
  EXPECT_EQ(h.Texts[0].TextColor, 0x0000FFu);
}

// Beside the main bar's eight buttons the ticker is 382 pixels wide and
// holds 45 characters; beside seven, 422 and 50.
TEST_F(TalkMsgFormTest, TheTickerNarrowsBesideTheEightButtonMainBar) {
  struct MainBar : seams::Hud {
    uint8_t MainButtonBarMode() override { return Mode; }
    uint8_t Mode = 0;
  } bar;
  base::ScopedService<seams::Hud> useBar{bar};
  // The held count is one above the limit because a step first drops a character and then refills
  // when no more than the limit is left: 51 falls to 50 and grows back to 51. In mode 1 it is 46,
  // 45 and 46.
  for (const auto& [mode, width, held] : {std::tuple{0, 422, 51u}, std::tuple{1, 382, 46u}}) {
    SCOPED_TRACE(mode);
    bar.Mode = static_cast<uint8_t>(mode);
    form.Reset();
    // The line is long enough not to run out within the 40 steps, and steps 1000 apart exceed
    // either waiting time, so each call moves the text.
    form.AddTalkLine(0, std::string(200, 'x'), 0, 255);
    for (uint32_t step = 1; step <= 40; ++step) form.RunTicker(step * 1000);
    EXPECT_EQ(form.TickerText.size(), held) << "the line grows back while it holds no more than its characters";
    h.Texts.clear();
    form.DrawTicker();
    ASSERT_EQ(h.Texts.size(), 1u);
    EXPECT_EQ(h.Texts[0].WrapWidth, width);
  }
}

TEST_F(TalkMsgFormTest, SettingsWithoutReSizeYFallBackToTheDefaultsAndTheGripSizesTheWindow) {
  testkit::TempRoots roots;
  roots.Write(base::TUserSettings::PathOf(42),
              "[Talk]\r\nUser=42\r\nFormMode=0\r\nFormPositionX=5\r\nFormPositionY=300\r\nFormSizeW=300\r\n"
              "FormSizeH=150\r\nBackGroundNo=1\r\nMsgChannel=5\r\nReSizeX=284\r\n");
  // One absent key discards the whole section, not just that key. Mode 0, channel 5 and the 300 x
  // 150 size are all in the file, yet the window comes up with mode 1, channel 2 and 512 x 98.
  form.LoadTalkSettings(&roots.Files(), 42);
  EXPECT_EQ(form.X, 0);
  EXPECT_EQ(form.Y, 477);
  EXPECT_EQ(form.W, 512);
  EXPECT_EQ(form.H, 98);
  EXPECT_EQ(form.Grip->X, 496);
  EXPECT_EQ(form.Grip->Y, 0);
  EXPECT_EQ(form.FormMode, 1);
  EXPECT_EQ(form.InputChannel, 2);
  EXPECT_EQ(form.List->W, 462);
  // Saving writes the current values of every key, the missing one too.
  form.SaveTalkSettings(roots.Files(), 42);
  base::TUserSettings saved;
  ASSERT_TRUE(saved.Load(roots.Files(), 42));
  EXPECT_EQ(saved.Value("Talk", "FormPositionY"), "477");
  EXPECT_EQ(saved.Value("Talk", "ReSizeY"), "0");
  EXPECT_EQ(saved.Value("Talk", "FormSizeW"), "512");
}

TEST_F(TalkMsgFormTest, GoodSettingsComeBackAndBadOnesGiveTheDefaults) {
  testkit::TempRoots roots;
  // The other cases are cut from this text, each with one thing wrong. Dropping the first 8
  // characters removes "[Talk]" and its line end, and 300 does not fit the byte that holds the
  // mode.
  const std::string good =
      "[Talk]\r\nUser=42\r\nFormMode=0\r\nFormPositionX=10\r\nFormPositionY=301\r\nFormSizeW=300\r\n"
      "FormSizeH=150\r\nBackGroundNo=1\r\nMsgChannel=5\r\nReSizeX=284\r\nReSizeY=0\r\n";
  struct Case {
    const char* Name;
    std::string File;
    int32_t X, W;
  };
  const Case cases[] = {
      {"good", good, 10, 300},
      {"foreign user", "[Talk]\r\nUser=41" + good.substr(good.find("\r\nFormMode")), 0, 512},
      {"bad number", good.substr(0, good.find("ReSizeY")) + "ReSizeY=x\r\n", 0, 512},
      {"byte out of range", "[Talk]\r\nUser=42\r\nFormMode=300" + good.substr(good.find("\r\nFormPositionX")), 0, 512},
      {"no section", good.substr(8), 0, 512},
  };
  for (const Case& c : cases) {
    roots.Write(base::TUserSettings::PathOf(42), c.File);
    form.LoadTalkSettings(&roots.Files(), 42);
    EXPECT_EQ(form.X, c.X) << c.Name;
    EXPECT_EQ(form.W, c.W) << c.Name;
  }
  // Without a file store the defaults apply as well, and the call must not fail.
  form.LoadTalkSettings(nullptr, 42);
  EXPECT_EQ(form.W, 512);
}

TEST_F(TalkMsgFormTest, SavingWithoutAFileWritesTheSectionWithTheCurrentValues) {
  testkit::TempRoots roots;
  form.LoadTalkSettings(nullptr, 42);
  form.SaveTalkSettings(roots.Files(), 42);
  base::TUserSettings saved;
  ASSERT_TRUE(saved.Load(roots.Files(), 42));
  EXPECT_EQ(saved.Value("Talk", "User"), "42");
  EXPECT_EQ(saved.Value("Talk", "FormPositionY"), "477");
  EXPECT_EQ(saved.Value("Talk", "MsgChannel"), "2");
  // A file that lacks a key gets the window's value there, not the default;
  // other sections stay.
  roots.Write(base::TUserSettings::PathOf(42), "[Other]\r\nA=1\r\n[Talk]\r\nUser=42\r\nFormMode=1\r\n");
  // The default here is 477, so finding 300 in the file proves that the absent key was filled from
  // the window itself.
  form.SetPos(form.X, 300);
  form.SaveTalkSettings(roots.Files(), 42);
  base::TUserSettings again;
  ASSERT_TRUE(again.Load(roots.Files(), 42));
  EXPECT_EQ(again.Value("Talk", "FormPositionY"), "300");
  EXPECT_EQ(again.Value("Other", "A"), "1");
}

TEST_F(TalkMsgFormTest, TheGripKeepsTheSmallestSizeAndTheBottomEdge) {
  form.LoadTalkSettings(nullptr, 42);
  const int32_t bottom = form.Y + form.H;
  // The grip is 16 wide and placed relative to the window, so X 20 asks for a width of 36 and Y 90
  // for a height of 98 - 90 = 8. Both are raised to the smallest size, 216 x 70. The top edge then
  // moves down to 505 so that the bottom stays at 575, and the grip returns to 216 - 16 = 200.
  form.Grip->Pressed = 1;
  form.Grip->X = 20;
  form.Grip->Y = 90;
  form.Grip->ApplyResize();
  EXPECT_EQ(form.W, 216);
  EXPECT_EQ(form.H, 70);
  EXPECT_EQ(form.Y + form.H, bottom);
  EXPECT_EQ(form.Grip->X, 200);
  EXPECT_EQ(form.Lock, 0);
}

// The grip dragged through the input device on a full-size screen: it follows
// the pointer, even off the window; a move it cannot follow (past the
// screen's top) ends the press with the size it has, and the pointer's way
// back changes nothing.
TEST(TalkMsgFormGrip, ThePressEndsWhenThePointerLeavesTheGrip) {
  testkit::WidgetHarness h(800, 600);
  Names names;
  base::ScopedService<seams::Community> useNames{names};
  TTalkMsgForm form;
  form.LocalId = [] { return 42u; };
  form.LoadTalkSettings(nullptr, 42);
  form.FormMode = 0;
  form.ApplyFormMode();
  h.UI.Register(&form);
  form.Show();
  h.Frame();
  ASSERT_EQ(form.Grip->GetScreenPos(), (TPoint{496, 477}));
  h.Move(501, 482);
  h.Frame();
  h.Press(501, 482);
  h.Frame();
  ASSERT_EQ(form.Grip->Pressed, 1);
  // The press took the grip 5 pixels in from its corner, and that distance is kept: pointer 301,
  // 382 puts the grip at 296, 377. The window is then 296 + 16 = 312 wide, and its top is at 377
  // while the bottom stays at 575.
  h.Move(301, 382);
  h.Frame();
  EXPECT_EQ(form.Grip->GetScreenPos(), (TPoint{296, 377}));
  EXPECT_EQ(form.Grip->Pressed, 1);
  // Following this move would put the grip at 2 - 5 = -3, above the screen. The press ends
  // instead, and the window keeps its top at 377.
  h.Move(301, 2);
  h.Frame();
  EXPECT_EQ(form.Grip->Pressed, 0);
  EXPECT_EQ(form.Y, 377);
  EXPECT_EQ(form.W, 312);
  h.Move(301, 200);
  h.Frame();
  h.Release(301, 200);
  h.Frame();
  EXPECT_EQ(form.Y, 377);
  EXPECT_EQ(form.Y + form.H, 575);
  // The form is destroyed before the harness, being declared after it, so the UI has to let go of
  // it first.
  h.UI.Unregister(&form);
}

// The chat's bar has no rail picture of its own (the window's skin is its
// rail) and its thumb picture may hold the normal look alone. Dragged to the
// top through the input device, the thumb stays drawn on the bar while the
// pointer holds it and when it rests on it.
TEST(TalkMsgFormScrollBar, TheThumbDraggedToTheTopIsDrawnOnTheBar) {
  testkit::WidgetHarness h(800, 600);
  // Every pixel has its own colour, green from the column and blue from the row, so the check
  // below can tell exactly which row of the picture was drawn where.
  const auto thumb = [](int32_t x, int32_t y) { return testkit::Rgb565(20, static_cast<uint16_t>(x + 1), y + 1); };
  testkit::SyntheticPicture one{11, 17, {}};
  for (int32_t y = 0; y < 17; ++y)
    for (int32_t x = 0; x < 11; ++x) one.Pixels.push_back(thumb(x, y));
  h.AddPicture("bar_H4_1", one);
  Names names;
  base::ScopedService<seams::Community> useNames{names};
  TTalkMsgForm form;
  form.LocalId = [] { return 42u; };
  form.LoadTalkSettings(nullptr, 42);
  h.UI.Register(&form);
  form.Show();
  for (int i = 0; i < 30; ++i) form.AddTalkLine(7, "line " + std::to_string(i), 10, 255);
  h.Frame();
  const TPoint bar = form.ScrollBar->GetScreenPos();
  ASSERT_EQ(bar, (TPoint{1, 509}));
  ASSERT_EQ(form.ScrollBar->ThumbLength, 14);
  // The thumb is taken 5 rows below its top. Moving the pointer to 5 rows below the bar's top
  // therefore brings the offset to exactly 0.
  const int32_t grab = bar.Y + form.ScrollBar->ThumbOffset + 5;
  h.Move(6, grab);
  h.Frame();
  h.Press(6, grab);
  h.Frame();
  // Caps of 7 rows: the upper from the picture's top, the lower from its bottom.
  const auto expectThumbAtTop = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(form.ScrollBar->ThumbOffset, 0);
    EXPECT_EQ(form.List->TopIndex, 0);
    int bad = 0;
    // The thumb is 14 rows high and the picture 17, so three rows in the middle are left out: row
    // 6 shows picture row 6, but row 7 shows row 10 and row 13 shows row 16. Every wrong pixel is
    // counted, though only the first three are reported.
    for (int32_t y = 0; y < 14; ++y)
      for (int32_t x = 0; x < 11; ++x)
        if (h.Main.At(bar.X + x, bar.Y + y) != thumb(x, y < 7 ? y : y + 3) && ++bad <= 3)
          ADD_FAILURE() << "thumb (" << x << ", " << y << "): " << h.Main.At(bar.X + x, bar.Y + y);
    EXPECT_EQ(bad, 0);
  };
  h.Move(6, bar.Y + 5, platform::kLeftDown);
  h.Frame();
  expectThumbAtTop("held");
  h.Release(6, bar.Y + 5);
  h.Frame();
  expectThumbAtTop("released");
  h.UI.Unregister(&form);
}

TEST_F(TalkMsgFormTest, TheModeButtonCyclesAndLeavesTheSideWindowMode) {
  std::vector<int> modes;
  // A fresh window is in mode 1, and the button goes round 1, 3, 0, 1. Mode 2, the side window, is
  // not part of the round, and mode 3, where this loop ends, hides the list.
  for (int i = 0; i < 4; ++i) {
    form.SwitchFormMode();
    modes.push_back(form.FormMode);
  }
  EXPECT_EQ(modes, (std::vector<int>{3, 0, 1, 3}));
  EXPECT_EQ(form.List->Visible, 0);
  // The list is still hidden by mode 3 at this point, so leaving mode 2 has to bring back the list
  // and the grip as well as set mode 0.
  form.FormMode = 2;
  form.SwitchFormMode();
  EXPECT_EQ(form.FormMode, 0);
  EXPECT_EQ(form.List->Visible, 1);
  EXPECT_EQ(form.List->ClickThrough, 0);
  EXPECT_EQ(form.Grip->Visible, 1);
}

}  // namespace
}  // namespace chat
