// The chat line list: wrapping, the limits, the message numbers, the emoticon
// repair at paint time and the bottom-aligned picking.
#include "chat/char_msg.h"

#include <gtest/gtest.h>

#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "net/messages/community/organisation_messages.h"
#include "player/player.h"
#include "seams/community.h"
#include "seams/guild.h"
#include "seams/shell.h"
#include "testkit/cached_players.h"
#include "testkit/local_player_maker.h"
#include "testkit/widget_harness.h"

namespace chat {
namespace {

class CharMsgTest : public testkit::WidgetFixture {
 protected:
  // A list 40 characters wide and 5 rows high, bottom-aligned like the
  // chat windows' lists.
  TQo_CharMsg& List(int32_t Width = 320, int32_t Height = 100) {
    // A second call destroys the list made before it, so a reference kept from an earlier List()
    // dangles. One row is 20 pixels high and one character 8 wide, which turns 320 by 100 into 40
    // characters and 5 rows.
    list_ = std::make_unique<TQo_CharMsg>();
    list_->TopAligned = 0;
    list_->SetBounds(10, 10, Width, Height);
    return *list_;
  }
  std::unique_ptr<TQo_CharMsg> list_;
};

TEST(CharMsgFit, FitBytesNeverSplitsADoubleByteCharacter) {
  const std::string wide = base::Big5Text("中文字");  // 6 bytes
  struct Case {
    std::string Text;
    int32_t Max, Want;
  };
  // Max counts bytes. With "ab" + wide + "c" and 5, the two letters and the first wide character
  // take 4 bytes; the second would end at 6, so the answer is 4 and one byte stays free.
  const Case cases[] = {
      {"abcdef", 10, 6}, {"abcdef", 4, 4},   {wide, 4, 4},
      {wide, 3, 2},      {"a" + wide, 3, 3}, {"a" + wide, 2, 1},
      {wide, 0, 0},      {"", 5, 0},         {"ab" + wide + "c", 5, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(TQo_CharMsg::FitBytes(c.Text, c.Max), c.Want) << c.Text << " " << c.Max;
}

TEST_F(CharMsgTest, ALongMessageWrapsIntoIndentedLinesOfOneMessage) {
  TQo_CharMsg& list = List();
  ASSERT_EQ(list.CharsPerLine, 40);
  const std::string text = "(a)bob:" + std::string(293, 'x');  // 300 bytes
  // The return value is the number of lines added. The first line takes 40 bytes; the other 260 go
  // into lines that lose 4 bytes to the indent, 36 at a time, which needs 8 more.
  EXPECT_EQ(list.AddMessage(text, 1, true, 7, false), 9);
  ASSERT_EQ(list.Count(), 9);
  for (int32_t i = 0; i < 9; ++i) EXPECT_EQ(list.LineMessageNos[static_cast<size_t>(i)], 0);
  for (int32_t i = 1; i < 9; ++i) EXPECT_EQ(list.Items[static_cast<size_t>(i)].substr(0, 4), "    ");
  EXPECT_EQ(list.GetMessageText(5), std::string(293, 'x'));
  EXPECT_EQ(list.GetMessageText(99), "");
}

TEST_F(CharMsgTest, AMessageTextKeepsALaterColon) {
  TQo_CharMsg& list = List(80);  // 10 characters
  // The text is 20 bytes, so it wraps at 10 characters. The body must come from the kept message
  // and be cut at its first colon, or "time 10" would be lost.
  list.AddMessage("(a)bob:time 10:30 ok", 1, true, 7, false);
  EXPECT_EQ(list.GetMessageText(0), "time 10:30 ok");
}

TEST_F(CharMsgTest, ADoubleByteCharacterIsNeverSplitAndACarriageReturnBreaksWithoutIndent) {
  TQo_CharMsg& list = List(48);  // 6 characters
  const std::string first = base::Big5Text("中"), second = base::Big5Text("文");
  list.AddMessage("abc" + first + second, 0, true, 0, false);
  // "abc" and the first wide character make 5 bytes; the second would end at 7, past the 6 that
  // fit. With its indent it fills the next line exactly.
  EXPECT_EQ(list.Items, (std::vector<std::string>{"abc" + first, "    " + second}));
  list.ClearAll();
  list.AddMessage("ab\rcdefghi", 0, true, 0, false);
  // The text after the carriage return starts in column one and has the full 6 characters. The
  // overflow "i" is an ordinary wrap again and gets the indent.
  EXPECT_EQ(list.Items, (std::vector<std::string>{"ab", "cdefgh", "    i"}));
  // Too narrow for the indent and a double-byte character: one a line.
  TQo_CharMsg& narrow = List(40);
  narrow.AddMessage("ab" + first + second + "c", 0, true, 0, false);
  // Five characters fit. After the indent one cell is left, where FitBytes would give 0 for a wide
  // character, so the wrap places one character anyway to move on and that line runs to 6 cells.
  EXPECT_EQ(narrow.Items, (std::vector<std::string>{"ab" + first, "    " + second, "    c"}));
}

TEST_F(CharMsgTest, TheLimitsDropTheOldestAndKeepTheNumbering) {
  struct Case {
    uint8_t Memory;
    int32_t Messages;
  };
  for (const Case c : {Case{0, 100}, Case{2, 20}}) {
    h.Shell.Memory = c.Memory;
    TQo_CharMsg& list = List();
    list.SetMaxMessages(c.Memory == 2 ? 20 : 100);
    // The loop adds one message more than the limit. With 20 these are m0 to m20: the messages
    // kept are m1 to m20, and the lines left are m2 to m20.
    for (int32_t i = 0; i <= c.Messages; ++i) list.AddMessage("m" + std::to_string(i), 0, true, 0, false);
    ASSERT_EQ(static_cast<int32_t>(list.Messages.size()), c.Messages);
    EXPECT_EQ(list.Messages.front().Text, "m1");
    // Lines stay below the message limit: the top lines went first.
    EXPECT_EQ(list.Count(), c.Messages - 1);
    EXPECT_EQ(list.Items.front(), "m2");
    // Numbers are shifted down when top lines go, so the first line left is message 0 again. With
    // a limit of 20 the 19 lines carry 0 to 18 and the next message gets 19.
    EXPECT_EQ(list.LineMessageNos.front(), 0);
    EXPECT_EQ(list.LineMessageNos.back(), c.Messages - 2);
    EXPECT_EQ(list.NextMessageNo, c.Messages - 1);
  }
}

TEST_F(CharMsgTest, DeletingTheTopLineRenumbersOnlyWhenItsMessageEnds) {
  TQo_CharMsg& list = List(80);                        // 10 characters
  list.AddMessage("abcdefghijkl", 0, true, 0, false);  // two lines of message 0
  list.AddMessage("z", 0, true, 0, false);
  list.DeleteLine(0);  // message 0 still has a line
  EXPECT_EQ(list.LineMessageNos, (std::vector<int32_t>{0, 1}));
  // This removes the last line of message 0, so "z" moves from number 1 to 0 and the next free
  // number falls from 2 to 1.
  list.DeleteLine(0);
  EXPECT_EQ(list.LineMessageNos, (std::vector<int32_t>{0}));
  EXPECT_EQ(list.NextMessageNo, 1);
  list.DeleteLine(5);  // outside: nothing
  EXPECT_EQ(list.Count(), 1);
}

TEST_F(CharMsgTest, TheWordFilterDropsOnlyPlayersLines) {
  struct Filter : seams::MainForm {
    bool PassesWordList(std::string_view big5) override { return big5.find("bad") == std::string_view::npos; }
  } filter;
  base::ScopedService<seams::MainForm> use(filter);
  TQo_CharMsg& list = List();
  // A filtered message returns 0 lines and uses up no number, which is why NextMessageNo ends at 2
  // after three calls.
  EXPECT_EQ(list.AddMessage("(a)bob:bad word", 1, true, 7, false), 0);
  EXPECT_EQ(list.AddMessage("bad:ok", 1, true, 7, false), 1);  // only the body counts
  // The second argument is 0 here, as for the system lines, and the same forbidden word passes
  // without a filter check.
  EXPECT_EQ(list.AddMessage("system bad", 0, true, 0, false), 1);
  EXPECT_EQ(list.NextMessageNo, 2);
}

TEST_F(CharMsgTest, ReceivedLinesReachThePlayersChatLogOnce) {
  struct Filter : seams::MainForm {
    bool PassesWordList(std::string_view big5) override { return big5.find("bad") == std::string_view::npos; }
  } filter;
  base::ScopedService<seams::MainForm> use(filter);
  testkit::LocalPlayerMaker maker;
  player::TPlayer& me = maker.Player();
  // The log is kept for a player with this switch on, so it has to be set before the first line
  // arrives.
  me.SaveChatMessage = true;
  TQo_CharMsg& list = List();
  list.AddMessage("(a)bob:hello", 1, true, 7, false);
  list.AddMessage("(a)bob:bad", 1, true, 7, false);   // dropped: no line, no log
  list.AddMessage("(a)bob:again", 1, true, 7, true);  // no history asked
  list.AddMessage("system\rtwo", 0, true, 0, false);
  // A log line keeps no line breaks; the count takes every byte.
  EXPECT_EQ(me.ChatLog, "(a)bob:hello\r\nsystemtwo\r\n");
  // "(a)bob:hello" is 12 bytes and "system\rtwo" is 10 with its carriage return, although the log
  // text leaves that byte out. The "\r\n" that ends a log entry is not counted.
  EXPECT_EQ(me.ChatLogChars, 12 + 10);
  // A rewrap adds the kept messages again without logging them twice.
  list.SetBounds(10, 10, 160, 100);
  EXPECT_EQ(me.ChatLogChars, 22);
}

TEST_F(CharMsgTest, ASplitEmoticonJoinsOnTheNextPaintAndTheFirstColumnStaysText) {
  h.AddSolid("icon_expre_13", 16, 32, testkit::Rgb565(31, 0, 0));
  TQo_CharMsg& list = List(80);  // 10 characters
  list.Shadow = 0;
  // The text is 11 bytes in a 10 character list, so the wrap cuts between ":" and ")" and neither
  // line holds a complete code until Paint moves the colon down.
  list.AddMessage("123456789:)", 0, true, 0, false);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Items[1], "    )");
  list.AddMessage(":) ok :)", 0, true, 0, false);
  h.Texts.clear();
  list.Paint();
  EXPECT_EQ(list.Items[0], "123456789");
  EXPECT_EQ(list.Items[1], "    :)");
  ASSERT_EQ(h.Texts.size(), 3u);
  // The two cells of the code are drawn as blanks, so the text after an emoticon keeps its column
  // and the picture has room.
  EXPECT_EQ(h.Texts[1].Text, "      ");
  // Column 1 stays text; later in the line the code is a picture.
  EXPECT_EQ(h.Texts[2].Text, ":) ok   ");
  // The picture stands where the code's cells are.
  EXPECT_EQ(h.Main.At(10 + 8 * 4, h.Texts[1].Y - 2), testkit::Rgb565(31, 0, 0));
}

TEST_F(CharMsgTest, AChannelPrefixNeverTurnsIntoAnEmoticon) {
  TQo_CharMsg& list = List();
  // The code starts in the second column here, so the rule for the first column does not protect
  // it; it stays text because it is part of the prefix before the body.
  list.AddMessage("(:)x):hi", 1, true, 7, false);
  h.Texts.clear();
  list.Paint();
  ASSERT_EQ(h.Texts.size(), 1u);
  EXPECT_EQ(h.Texts[0].Text, "(:)x):hi");
}

TEST_F(CharMsgTest, FewLinesSitAtTheBottomAndArePickedFromThere) {
  TQo_CharMsg& list = List();  // 5 rows
  for (const char* t : {"a", "b", "c"}) list.AddMessage(t, 0, true, 9, false);
  h.Texts.clear();
  list.Paint();
  ASSERT_EQ(h.Texts.size(), 3u);
  // Three lines in five rows leave rows 0 and 1 empty, so the first line is drawn at 10 + 20 * 2 =
  // 50.
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(h.Texts[static_cast<size_t>(i)].Y, 10 + 20 * (2 + i));
  EXPECT_EQ(list.LineAtRow(0), -1);
  EXPECT_EQ(list.LineAtRow(1), -1);
  EXPECT_EQ(list.LineAtRow(2), 0);
  EXPECT_EQ(list.LineAtRow(4), 2);
  std::vector<int32_t> picked;
  list.OnDblClickItem = [&](int32_t line) { picked.push_back(line); };
  // The popup is recorded as 100 + line + y, which keeps it apart from a double click and checks
  // the y handed over as well.
  list.OnLinePopup = [&](int32_t line, int32_t, int32_t y) { picked.push_back(100 + line + y); };
  list.HoverRow = 2;
  list.DblClick();
  list.HoverRow = 1;
  list.DblClick();
  list.RightMouseUp(0, 0, 0);
  list.HoverRow = 3;
  list.RightMouseUp(0, 0, 0);
  EXPECT_EQ(picked, (std::vector<int32_t>{0, 100 + 1 + 10 + 60}));

  // The row the frame finds under the pointer picks the line drawn there,
  // the newest too.
  list.Visible = 1;
  // Here HoverRow is not set by hand: the frame pass has to work it out from the pointer, with the
  // list as the object under it.
  const auto pointAt = [&](int32_t row) {
    h.Device.MouseX = 20;
    h.Device.MouseY = 10 + 20 * row + 5;
    h.Device.FStopObject = &list;
    list.FramePass(h.Device);
  };
  picked.clear();
  for (int32_t row : {4, 3, 1}) {
    pointAt(row);
    list.DblClick();
  }
  // Row 1 is empty and comes after row 3, so a hover row left over from the previous frame would
  // show up as a second 1.
  EXPECT_EQ(picked, (std::vector<int32_t>{2, 1}));
}

TEST_F(CharMsgTest, ANarrowerListRewrapsEveryMessage) {
  TQo_CharMsg& list = List();
  list.AddMessage(std::string(60, 'x'), 0, true, 0, false);
  EXPECT_EQ(list.Count(), 2);
  list.SetBounds(10, 10, 160, 100);  // 20 characters
  // At 20 characters the first line takes 20 bytes and the others 16 after the indent: 20 + 16 +
  // 16 + 8 makes 60. The rewrap starts from the kept message, not from the two old lines.
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(list.Messages.size(), 1u);
}

TEST_F(CharMsgTest, OnlyTheNameColumnTakesThePointer) {
  TQo_CharMsg& list = List();
  EXPECT_TRUE(list.HitTest(10, 20));
  // The column is 80 pixels wide from the list's left edge at 10, so 89 is its last pixel.
  EXPECT_TRUE(list.HitTest(89, 20));
  EXPECT_FALSE(list.HitTest(90, 20));
  list.ClickThrough = 1;
  EXPECT_FALSE(list.HitTest(10, 20));
}

struct SpeakerLookLogin : seams::RoadShell {
  net::LoginGate KeptLoginGate() override { return {0, Flag, ""}; }
  uint8_t Flag = 1;
};
struct SpeakerLookFriends : seams::Community {
  bool FriendFigureLook(uint32_t id, FriendLook& out) override {
    if (id != 88 || Hidden) return false;
    out = {4, 1, 0};
    return true;
  }
  bool Hidden = false;
};
struct SpeakerLookMembers : seams::Guild {
  const net::OrganMember* MemberRecord(int32_t record) override {
    // Member records count from 1, and a null pointer answers a number outside 1 to 2. Records[0]
    // is filler.
    return record >= 1 && record <= 2 ? &Records[static_cast<size_t>(record)] : nullptr;
  }
  std::array<net::OrganMember, 3> Records{};
};

// The speaker's figure takes the first source that holds him: the local
// player, a player in the scene, the world table, then on a shared-server
// login a friend (unless shown offline) or a member record (likewise).
TEST_F(CharMsgTest, ASpeakersFigureTakesTheFirstLookThatHoldsHim) {
  testkit::LocalPlayerMaker maker;
  player::TPlayer& me = maker.Player();
  me.Id = 5;
  me.BodyKind = 3;
  me.LookNo = me.SecondLookNo = 2;
  actors::THumManage& people = maker.Manager();
  actors::THuman& other = people.EnsurePlayer(3);
  people.SetPlayerId(3, 6);
  other.BodyKind = 4;
  other.LookNo = other.SecondLookNo = 1;
  people.UpdateCount();
  testkit::CachedPlayers cache;
  // Player 6 is both in the scene and in the world table, with different looks, so the result
  // shows which source was asked first. Player 7 is in the table alone.
  for (uint32_t id : {6u, 7u}) {
    cache.Add(id, "p");
    actors::TWorldPlayer& record = *cache.Cache().Entry(cache.Cache().FindSlot(static_cast<int32_t>(id)));
    record.BodyKind = 3;
    record.LookNo = record.SecondLookNo = 0;
  }
  SpeakerLookLogin login;
  SpeakerLookFriends friends;
  SpeakerLookMembers members;
  // Values[4] is read as the body kind and Values[5] as the look. Id 88 is also the friend's,
  // whose look differs, so hiding the friend shows the step to the next source.
  members.Records[1] = {.Id = 88, .Values = {0, 0, 0, 0, 3, 1}, .LookCode1 = 1002003};
  // An Online value of 3 counts as offline, so this record gives no figure although its id
  // matches.
  members.Records[2] = {.Id = 89, .Values = {0, 0, 0, 0, 4, 0}, .LookCode1 = 1002003, .Online = 3};
  base::ScopedService<seams::RoadShell> useLogin{login};
  base::ScopedService<seams::Community> useFriends{friends};
  base::ScopedService<seams::Guild> useMembers{members};
  // Speaker 88 has a member record too, so his case with Flag 0 also shows that the member records
  // are closed without the shared login.
  struct Case {
    const char* Name;
    int32_t Speaker;
    uint8_t Flag;
    bool FriendHidden;
    bool Found;
    uint8_t BodyKind, Look;
  } cases[] = {
      {"the local player", 5, 0, false, true, 3, 2},
      {"a scene player before his world record", 6, 0, false, true, 4, 1},
      {"the world record", 7, 0, false, true, 3, 0},
      {"a friend on a shared login", 88, 1, false, true, 4, 1},
      {"no friend without the shared login", 88, 0, false, false, 0, 0},
      {"an offline friend gives way to his member record", 88, 1, true, true, 3, 1},
      {"an offline member", 89, 1, false, false, 0, 0},
      {"nobody", 90, 1, false, false, 0, 0},
      {"the system", 0, 1, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    login.Flag = c.Flag;
    friends.Hidden = c.FriendHidden;
    // A fresh figure for each case keeps a look loaded earlier from passing as this one's.
    actors::THuman figure(-2);
    ASSERT_EQ(TQo_CharMsg::LoadSpeakerLook(c.Speaker, figure), c.Found);
    if (!c.Found) continue;
    EXPECT_EQ(figure.Id, c.Speaker);
    EXPECT_EQ(figure.BodyKind, c.BodyKind);
    EXPECT_EQ(figure.LookNo, c.Look);
  }
  // A kept look code is spread over a pattern of fours.
  login.Flag = 1;
  friends.Hidden = true;
  actors::THuman figure(-2);
  ASSERT_TRUE(TQo_CharMsg::LoadSpeakerLook(88, figure));
  actors::TLookPattern fours;
  fours.fill(4);
  // A pattern still made of fours throughout would mean that LookCode1 had not been applied to it.
  EXPECT_NE(figure.LookPattern, fours);
}

}  // namespace
}  // namespace chat
