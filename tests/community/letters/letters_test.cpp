// Friend letters end to end on real files: the reader's steps through the
// unread letters and the log, the unread file across a logout, sending from
// the writer, the house mailbox and the letter folders of a server.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "community/community_seams.h"
#include "community/friends/icq_list.h"
#include "community/letters/letter_figure.h"
#include "community/letters/mail_forms.h"
#include "community/letters/mail_session.h"
#include "community/letters/mailbox_forms.h"
#include "community/window/emotion_form.h"
#include "net/message_groups.h"
#include "net/messages/community/community_messages.h"
#include "net/messages/community/organisation_messages.h"
#include "net/messages/road/road_records.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "seams/guild.h"
#include "seams/minigames.h"
#include "seams/shell.h"
#include "testkit/bytes.h"
#include "testkit/cached_players.h"
#include "testkit/heard_sounds.h"
#include "testkit/letter_files_writer.h"
#include "testkit/local_player_maker.h"
#include "testkit/notice_boxes.h"
#include "testkit/receive.h"
#include "testkit/talk_boxes.h"
#include "testkit/test_roots.h"

namespace community {
namespace {

// Drives the letter windows through their public methods and through encoded server bodies, then
// checks window state, notices, outgoing bodies and the bytes of the letter files. The fixture
// wires a connection to a recording sink, gives the windows a temporary folder and makes one
// friend known, so he sits in row 1 of the friends table behind the game-master centre in row 0.
// Letters enter either by message or straight through a reader's AddLetter. They leave a reader
// for its log as it steps or closes, and for the unread file when the mail session is reset. The
// ban mark, the reply mode and the server flag outlive a single step, so tests put back what they
// change.
constexpr uint32_t kLettersMe = 7000, kFriend = 500, kStranger = 900;
constexpr uint32_t kServer = 23;  // shared: the files are Server20's

// Stands where the network would be: each body a window queues lands here in sending order, and
// Taken empties it between checks.
struct LettersSink : net::OutgoingSink {
  std::vector<std::string> Bodies;
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
};

// Keeps each notice with its duration, so a test can tell a 2000 ms refusal from a 5000 ms one and
// see that nothing else was shown.
struct LettersNotices {
  std::vector<std::pair<std::string, int32_t>> Shown;
  void ShowText(const std::string& big5, int32_t ms) { Shown.emplace_back(big5, ms); }
};

// One object serves two seams, the road shell and the main form. The single ready flag answers
// both RoleEntered and InWorld, so a test takes the role out of the world by flipping it once.
struct Shell : seams::RoadShell, seams::MainForm {
  platform::FileSystem* Files() override { return files; }
  // The gate reports server 23 while the paths built in these tests name 20. A file written under
  // the raw number would therefore not be found.
  net::LoginGate KeptLoginGate() override { return {kServer, 1, ""}; }
  bool RoleEntered() override { return ready; }
  bool InWorld() override { return ready; }
  platform::FileSystem* files = nullptr;
  bool ready = true;
};

struct LettersGames : seams::MiniGames {};

// The friend is a member too, the organisation's first record.
struct LettersOrganisation : seams::Guild {
  // Slot 1 has to agree with Roster, whose member list carries 0 in slot 0 and the friend in slot
  // 1, and with the record number that MemberRecord and MemberRow accept. Anyone else gets -1.
  int32_t MemberSlotOf(uint32_t id) override { return id == kFriend ? 1 : -1; }
  OrgRoster Roster() override { return {"org", 1, 0, "", {0, kFriend}}; }
  const net::OrganMember* MemberRecord(int32_t record) override {
    // Static because the caller receives a pointer that must stay valid after the return. The id
    // is written again on each call, so a change made through the pointer does not alter whose
    // record it is.
    static net::OrganMember member{};
    member.Id = kFriend;
    return record == 1 ? &member : nullptr;
  }
  OrgMemberRow MemberRow(int32_t record) override {
    // Any other record number gives a default row, so a window asking for the wrong member shows
    // the wrong look instead of the friend's.
    if (record != 1) return {};
    OrgMemberRow row;
    row.Id = kFriend;
    row.Name = "f500";
    row.BodyKind = 3;
    row.Look = 2;
    return row;
  }
};

// The name follows from the id, as in "f500" for 500, which is also the name the organisation
// gives the same person.
net::FriendRecord LettersFriend(uint32_t id) {
  net::FriendRecord r;
  r.Id = id;
  r.Name = "f" + std::to_string(id);
  return r;
}

// Letter `name` from the friend: its text is the name, its time a number of it.
testkit::LetterFields Letter(const std::string& name, uint32_t from = kFriend) {
  // The time is the character code of the last character, plus 100 for names starting with U: "L1"
  // gives 49, "L2" gives 50 and "U1" gives 149. Letters in one test thus differ in time as well as
  // text, and the same name rebuilds the same letter when the expected file is made. The name must
  // not be empty, since its first and last characters are read.
  return {from, name, static_cast<double>(name.back()) + (name[0] == 'U' ? 100 : 0), {}, {}, {}};
}

// Member order matters here. Each scope stands after the object it publishes, and the connection
// after its sink, so destruction in reverse order withdraws a service before the object behind it
// goes.
class LettersTest : public ::testing::Test {
 protected:
  // The body runs after the members are built, so the windows already exist when the friends list
  // arrives at the end. Handlers are registered before that list is received, or nothing would
  // take it. EXPECT is used because the fatal ASSERT macros cannot be used in a constructor.
  LettersTest() {
    net::ServerChosen = true;
    net::SetFConnect(&connect);
    connect.SetOutgoingSink(&sink);
    community::RegisterCommunityMessages(connect);
    me.Player().Id = kLettersMe;
    shell.files = &roots.Files();
    net::FriendList friends;
    friends.Friends = {LettersFriend(kFriend)};
    EXPECT_TRUE(Receive(friends.Encode()));
  }
  // Runs before the members are destroyed, so the global connection pointer is cleared while
  // connect still exists and does not dangle into the next test.
  ~LettersTest() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }
  ::testing::AssertionResult Receive(const std::string& body) { return testkit::Receive(connect, body); }
  // Defaults to the friend's own log; the organisation test passes "MsgArmyLog" to look in the
  // other folder for the same sender.
  std::string LogPath(const char* folder = "MsgFriendLog", uint32_t from = kFriend) {
    return testkit::LetterLogFile(20, folder, kLettersMe, from);
  }
  // A missing file reads as empty bytes, so a test that cares about absence asks Exists instead.
  std::vector<uint8_t> FileOf(const std::string& path) {
    return roots.Files().ReadAll(path).value_or(std::vector<uint8_t>{});
  }
  // Puts a letter into the friend reader without a message, which skips the sender handling that a
  // received letter goes through.
  void Hold(const testkit::LetterFields& l) { reader.AddLetter(l.SenderId, l.Text, l.Time); }
  // Hands over the bodies and leaves an empty list, so a later check sees just what was sent since
  // this call.
  std::vector<std::string> Taken() { return std::exchange(sink.Bodies, {}); }

  testkit::TempRoots roots;
  Shell shell;
  base::ScopedService<seams::RoadShell> roadScope{shell};
  base::ScopedService<seams::MainForm> formScope{shell};
  LettersOrganisation organisation;
  base::ScopedService<seams::Guild> guildScope{organisation};
  LettersGames games;
  base::ScopedService<seams::MiniGames> gamesScope{games};
  LettersSink sink;
  net::TFConnect connect;
  testkit::LocalPlayerMaker me;
  testkit::CachedPlayers people;
  LettersNotices notices;
  testkit::NoticeBoxes noticeScope{notices};
  testkit::TalkBoxes talk;
  TQD_ICQList list;
  // The number picks the kind of letter: 0 files friend letters under MsgFriendLog, 1 organisation
  // letters under MsgArmyLog. The writer's Kind uses the same two values for these addressees.
  TQo_ReadMailForm reader{0};
  TQo_ReadMailForm organReader{1};
  TQo_SendMailForm writer;
  TReadFurMailBoxForm mailboxReader;
  TFurMailBoxForm mailbox;
};

// Each case lays down a log and some held letters, opens the reader and plays a string of steps.
// Show by itself takes no unread letter: the first N does that, and the first P goes to the newest
// log record. For "PPD" on L1, L2, L3 the steps show L3, then L2, then delete L2, which leaves L3
// as record 2 of 2.
TEST_F(LettersTest, TheReaderStepsThroughUnreadLettersAndTheLog) {
  struct Case {
    const char* what;
    std::vector<std::string> log, held;
    std::string steps;  // N next, P previous, D delete, after Show
    std::string shown;
    // The log record shown, counted from 1, or 0 while an unread letter is on the page. After "NP"
    // on two log records it is 2, because U1 was filed behind L2 as record 3 and can be reached
    // with next.
    uint8_t pos;
    bool next, prev, visible;
    std::vector<std::string> file;  // the log afterwards; empty: no file
  } cases[] = {
      {"next takes the unread letter", {"L1", "L2"}, {"U1"}, "N", "U1", 0, false, true, true, {"L1", "L2"}},
      {"previous files the unread letter and shows the newest",
       {"L1", "L2"},
       {"U1"},
       "NP",
       "L2",
       2,
       true,
       true,
       true,
       {"L1", "L2", "U1"}},
      {"previous steps back", {"L1", "L2", "L3"}, {}, "PP", "L2", 2, true, true, true, {"L1", "L2", "L3"}},
      {"next steps forward", {"L1", "L2", "L3"}, {}, "PPN", "L3", 3, false, true, true, {"L1", "L2", "L3"}},
      {"delete in the middle drops it at the move to the next",
       {"L1", "L2", "L3"},
       {},
       "PPD",
       "L3",
       2,
       false,
       true,
       true,
       {"L1", "L3"}},
      {"delete of the newest shows the one before",
       {"L1", "L2", "L3"},
       {},
       "PD",
       "L2",
       2,
       false,
       true,
       true,
       {"L1", "L2"}},
      {"delete of the oldest shows the one now first", {"L1", "L2"}, {}, "PPD", "L2", 1, false, false, true, {"L2"}},
      {"a deleted unread letter is never filed", {"L1"}, {"U1", "U2"}, "ND", "U2", 0, false, true, true, {"L1"}},
      {"delete of the only letter closes the reader", {}, {"U1"}, "ND", "", 0, false, false, false, {}},
      {"delete of the only log record closes the reader and removes the log",
       {"L1"},
       {},
       "PD",
       "",
       0,
       false,
       false,
       false,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The reader and the log are emptied first, because the Hide that ends a case can file the
    // letter it was showing into the same log.
    reader.Clear();
    roots.Files().Delete(LogPath());
    std::vector<testkit::LetterFields> log;
    for (const std::string& name : c.log) log.push_back(Letter(name));
    if (!log.empty()) roots.Write(LogPath(), testkit::FriendLetterFile(log));
    for (const std::string& name : c.held) Hold(Letter(name));
    notices.Shown.clear();
    // Set before Show, since the correspondent decides whose log and whose held letters the reader
    // steps through.
    reader.CorrespondentId = kFriend;
    reader.Show();
    for (char step : c.steps) {
      if (step == 'N') reader.NextLetter();
      if (step == 'P') reader.PrevLetter();
      if (step == 'D') reader.DeleteClick();
    }
    EXPECT_EQ(reader.Visible != 0, c.visible);
    if (c.visible) {
      EXPECT_EQ(reader.Shown.Text.Get(), c.shown);
      EXPECT_EQ(reader.LogPos, c.pos);
      EXPECT_EQ(reader.NextButton->Visible != 0, c.next);
      EXPECT_EQ(reader.PrevButton->Visible != 0, c.prev);
    } else {
      // A reader that closes itself after the last deletion says so for 5000 ms. Its position and
      // buttons are not checked then, as no letter is left to describe.
      EXPECT_EQ(notices.Shown,
                (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text("此人來信已全部刪除"), 5000}}));
    }
    std::vector<testkit::LetterFields> file;
    for (const std::string& name : c.file) file.push_back(Letter(name));
    // An empty expectation asks for no file at all, not for a file without records. Otherwise the
    // whole file is compared byte by byte, which covers order, count and times.
    if (file.empty()) {
      EXPECT_FALSE(roots.Files().Exists(LogPath()));
    } else {
      EXPECT_EQ(FileOf(LogPath()), testkit::FriendLetterFile(file));
    }
    // Comes after the file check on purpose. A case that ends on an unread letter, such as "N"
    // with U1, expects a log without it, and closing the reader would add it.
    reader.Hide();
  }
}

// Follows two letters through the whole path: the message holds them and marks row 1, the row's
// click shows the first, next files it and shows the second, and closing files that one too. The
// mark goes out once no letter is left waiting, even though A2 is still on the page.
TEST_F(LettersTest, TwoLettersFromAFriendAreReadInTurnAndFiledOnClose) {
  for (const char* name : {"A1", "A2"}) {
    const testkit::LetterFields l = Letter(name);
    ASSERT_TRUE(Receive(net::MailLetter{l.SenderId, l.Time, l.Text}.Encode()));
  }
  EXPECT_EQ(list.Table.Entries[1].HasUnread, 1);
  list.MailRowClick(1);
  ASSERT_TRUE(reader.Visible);
  EXPECT_EQ(reader.Shown.Text.Get(), "A1");
  EXPECT_TRUE(reader.NextButton->Visible);
  reader.NextLetter();
  EXPECT_EQ(reader.Shown.Text.Get(), "A2");
  EXPECT_FALSE(reader.NextButton->Visible);
  EXPECT_EQ(list.Table.Entries[1].HasUnread, 0);
  reader.Hide();
  EXPECT_EQ(FileOf(LogPath()), testkit::FriendLetterFile({Letter("A1"), Letter("A2")}));
}

// The member's row on the friends list's organisation tab opens the
// organisation reader on his letter, then (nothing unread) the writer.
TEST_F(LettersTest, AnOrganisationLetterMarksItsMemberUntilRead) {
  // Held directly in the organisation reader; no message is received here.
  AddOrganLetter(kFriend, 3.0, "o1");
  EXPECT_TRUE(organReader.HeldFrom(kFriend));
  // Tab 1 makes row 1 mean the organisation's member. On the friends tab the same click would look
  // for the same person's friend letters.
  list.CurrentTab = 1;
  list.MailRowClick(1);
  ASSERT_TRUE(organReader.Visible);
  EXPECT_EQ(organReader.Shown.Text.Get(), "o1");
  EXPECT_FALSE(organReader.HeldFrom(kFriend));
  organReader.Hide();
  // The letter is filed in MsgArmyLog in the friend letter layout, under the member's id, when the
  // reader closes.
  EXPECT_EQ(FileOf(LogPath("MsgArmyLog")), testkit::FriendLetterFile({{kFriend, "o1", 3.0, {}, {}, {}}}));
  list.MailRowClick(1);
  EXPECT_FALSE(organReader.Visible);
  EXPECT_TRUE(writer.Visible);
  EXPECT_EQ(writer.Kind, 1);
  EXPECT_EQ(writer.AddresseeId, kFriend);
}

// A member out of the world stands in his record's body kind and look, in
// the organisation reader and in the writer to him.
TEST_F(LettersTest, AnOfflineMemberStandsInHisRecordsLook) {
  organReader.CorrespondentId = kFriend;
  // No cached player was added for the friend, so painting takes body kind 3 and look 2 from the
  // row that MemberRow gives.
  organReader.Paint();
  writer.OpenFor(1, kFriend, "");
  writer.Paint();
  for (const TLetterFigure* figure : {&organReader.Figure, &writer.Figure}) {
    EXPECT_EQ(figure->Person->BodyKind, 3);
    EXPECT_EQ(figure->Person->LookNo, 2);
  }
}

// With nothing unread from the row's friend, a reader open on someone else
// closes and the writer opens to the friend.
TEST_F(LettersTest, TheMailButtonClosesAReaderOnAnotherAndWrites) {
  // Id 501 is neither the friend nor anyone with letters, so the reader stands open on a different
  // correspondent than the row clicked next.
  reader.CorrespondentId = kFriend + 1;
  reader.Show();
  list.MailRowClick(1);
  EXPECT_FALSE(reader.Visible);
  EXPECT_TRUE(writer.Visible);
  EXPECT_EQ(writer.Kind, 0);
  EXPECT_EQ(writer.AddresseeId, kFriend);
}

// The community window's mail icon on a friend with one unread letter shows
// it; the writer opens only for a friend with none.
TEST_F(LettersTest, TheCommunityWindowsMailIconReadsTheOnlyLetter) {
  ASSERT_TRUE(Receive(net::MailLetter{kFriend, 4.0, "only"}.Encode()));
  TQo_EmotiomForm window;
  window.FriendPage = 1;
  // The page's rows count from 1 and the centre takes the first, so the friend is row 2 here
  // although he is entry 1 of the table.
  window.OpenRowMail(2);
  ASSERT_TRUE(reader.Visible);
  EXPECT_EQ(reader.Shown.Text.Get(), "only");
  EXPECT_FALSE(writer.Visible);
  // The same click again: the letter has been read by now, so the reader makes way for the writer.
  window.OpenRowMail(2);
  EXPECT_FALSE(reader.Visible);
  EXPECT_TRUE(writer.Visible);
  EXPECT_EQ(writer.AddresseeId, kFriend);
}

// The member page's mail icon on a member with one unread letter shows it;
// the writer opens only for a member with none.
TEST_F(LettersTest, TheMemberPagesMailIconReadsTheOnlyLetter) {
  AddOrganLetter(kFriend, 3.0, "o1");
  TQo_EmotiomForm window;
  window.MemberPage = 1;
  window.DrawMemberPage();
  // Member rows also count from 1, but no centre stands ahead of them, so the friend is row 1.
  window.MemberMailClicked(1);
  ASSERT_TRUE(organReader.Visible);
  EXPECT_EQ(organReader.Shown.Text.Get(), "o1");
  EXPECT_FALSE(writer.Visible);
  window.MemberMailClicked(1);
  EXPECT_FALSE(organReader.Visible);
  EXPECT_TRUE(writer.Visible);
  EXPECT_EQ(writer.Kind, 1);
  EXPECT_EQ(writer.AddresseeId, kFriend);
}

// Id 101 is turned into 100 on arrival, so the letter belongs to the centre's row 0 and gets the
// same correspondent as letters sent from 100.
TEST_F(LettersTest, ALetterFromTheCentresSecondIdIsHeldAsFromTheFirst) {
  ASSERT_TRUE(Receive(net::MailLetter{101, 5.0, "gm"}.Encode()));
  ASSERT_EQ(reader.Held.size(), 1u);
  EXPECT_EQ(reader.Held[0].SenderId, 100u);
  EXPECT_EQ(list.Table.Entries[0].HasUnread, 1);
}

// A ban of the last role (16/3, 16/7) ends with its session: the next role writes.
TEST_F(LettersTest, TheLogoutLiftsTheMailBan) {
  writer.MailMuted = 1;
  ResetMailSession();
  EXPECT_EQ(writer.MailMuted, 0);
}

// Covers both directions of the unread file. The reset writes the held letters and empties the
// reader; the first friends list after it loads them again, once for the session.
TEST_F(LettersTest, UnreadLettersOutliveALogoutOnceAndStrangersStayUnseen) {
  const std::string unread = testkit::UnreadLetterFile(20, "MsgFriendLog", kLettersMe);
  for (const char* name : {"U1", "U2", "U3"}) Hold(Letter(name));
  ResetMailSession();
  EXPECT_TRUE(reader.Held.empty());
  EXPECT_EQ(FileOf(unread), testkit::FriendLetterFile({Letter("U1"), Letter("U2"), Letter("U3")}));
  // A letter of someone who is no friend now waits in the file unseen, a
  // second copy too (only a letter held is a copy); the game-master
  // centre's row is no friend either.
  const std::vector<testkit::LetterFields> file = {
      Letter("U1"), Letter("S1", kStranger), Letter("G1", 100), Letter("S1", kStranger), Letter("U2"), Letter("U3")};
  // The friend's letters stand around the ones to be passed over, so the load has to go on past a
  // stranger's record and still pick up U2 and U3 behind it.
  roots.Write(unread, testkit::FriendLetterFile(file));
  net::FriendList friends;
  friends.Friends = {LettersFriend(kFriend)};
  ASSERT_TRUE(Receive(friends.Encode()));
  EXPECT_EQ(reader.Held.size(), 3u);
  // Loading leaves the file untouched, which keeps the strangers' letters in it.
  EXPECT_EQ(FileOf(unread), testkit::FriendLetterFile(file));
  // A second list or a scene change brings nothing back.
  ASSERT_TRUE(Receive(friends.Encode()));
  EnterSceneMail();
  EXPECT_EQ(reader.Held.size(), 3u);
}

TEST_F(LettersTest, UnreadFilesWithOddRecordsLoadWhatTheyHold) {
  const std::string unread = testkit::UnreadLetterFile(20, "MsgFriendLog", kLettersMe);
  testkit::LetterFields tooLong = Letter("U1");
  // The text itself is two characters long; just the stored length claims 200.
  tooLong.Length = 200;  // above the field: clamped to 152
  roots.Write(unread, testkit::FriendLetterFile({tooLong, Letter("U2"), Letter("U2")}, 40));
  // The unread file is loaded by a direct call, after a reset, so the test does not depend on a
  // further friends list.
  reader.ResetSession();
  reader.LoadUnread();
  ASSERT_EQ(reader.Held.size(), 2u);  // the second U2 is the same letter
  EXPECT_EQ(reader.Held[0].Text.Length, 152);
  // With the length clamped to 152 the text runs on past "U1" into the rest of the field, so just
  // its first two characters are compared.
  EXPECT_EQ(reader.Held[0].Text.Get().substr(0, 2), "U1");
}

// The shown person's eyes shut for 50 ms, then stay open for the interval
// drawn from 6000 + 0..1999 ms; shut, the figure stands on frame 1.
TEST(LetterFigure, TheEyesShutBriefly) {
  platform::TestClock clock(0, 46000.0);
  platform::ScopedClock scope(clock);
  // The two draws give intervals of 6000 + 500 = 6500 ms and 6000 + 1999 = 7999 ms, the second
  // being the longest possible.
  platform::ScriptRandom({500, 1999});
  TLetterFigure figure(true);
  figure.TakeKeptLook(3, 0, 0, 0);
  figure.Draw(0, 0);
  EXPECT_TRUE(figure.Blinking);
  EXPECT_EQ(figure.BlinkInterval, 6500u);
  EXPECT_EQ(figure.Person->FrameNo, 1);
  clock.Advance(50);
  figure.Draw(0, 0);
  EXPECT_FALSE(figure.Blinking);
  EXPECT_EQ(figure.Person->FrameNo, 0);
  // The interval counts from the moment the eyes shut, not from when they open: 50 + 6449 = 6499
  // ms is still too early, and one more millisecond starts the next blink.
  clock.Advance(6449);
  figure.Draw(0, 0);
  EXPECT_FALSE(figure.Blinking);
  clock.Advance(1);
  figure.Draw(0, 0);
  EXPECT_TRUE(figure.Blinking);
  EXPECT_EQ(figure.BlinkInterval, 7999u);
}

// Plays one send per case and checks what went out, the return value, the window, the text left in
// the box and the closing sound together. A false return does not mean the window stayed open:
// with no addressee it closes and keeps the text, while an empty text leaves it open.
TEST_F(LettersTest, TheWriterSendsEachKindOrNothingWithTheTextKept) {
  testkit::HeardSounds sounds{{"sound\\wav0155.wav"}};
  const std::string text = "hello";
  // The addressee follows the three leading bytes as a little-endian number: 500 is 0x01F4, so F4
  // 01 00 00. The text comes last with no length before it. The notice author's body instead
  // carries the sender's own id, 7000 or 0x1B58, and a length byte before the name.
  const std::string toFriend = testkit::Bytes({14, 1, 1, 0xF4, 0x01, 0, 0}) + text;
  // Any text closes the writer with the sound; what cannot go out stays in
  // the box unless it went to a tick list.
  struct Case {
    const char* what;
    uint8_t kind;
    uint32_t addressee;
    std::string text;
    bool ready, muted;
    std::vector<std::string> sent;
    bool open;
    std::string kept;
  } cases[] = {
      {"a friend", 0, kFriend, text, true, false, {toFriend}, false, ""},
      {"a member", 1, kFriend, text, true, false, {testkit::Bytes({39, 4, 1, 0xF4, 0x01, 0, 0}) + text}, false, ""},
      {"ticked friends", 2, 0, text, true, false, {toFriend}, false, ""},
      {"ticked members: none ticked", 3, 0, text, true, false, {}, false, ""},
      {"a notice's author",
       4,
       kFriend,
       text,
       true,
       false,
       {testkit::Bytes({82, 6, 0x58, 0x1B, 0, 0, 2}) + "au" + text},
       false,
       ""},
      {"an empty text", 0, kFriend, "", true, false, {}, true, ""},
      {"no addressee", 0, 0, text, true, false, {}, false, text},
      {"no addressee for the author", 4, 0, text, true, false, {}, false, text},
      {"not connected", 0, kFriend, text, false, false, {}, false, text},
      {"muted", 1, kFriend, text, true, true, {}, false, text},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Ticked anew for each case, since sending to a tick list clears the ticks. It affects kind 2
    // alone in this table; the members' ticks are separate, so kind 3 still finds nobody.
    list.Table.Entries[1].MailPick = 1;
    shell.ready = c.ready;
    writer.MailMuted = c.muted ? 1 : 0;
    writer.OpenFor(c.kind, c.addressee, "au");
    writer.TextBox->WrapText(c.text, 0);
    notices.Shown.clear();
    // Throws away what was heard so far, so the check below concerns this send.
    sounds.Heard();
    const bool sent = writer.SendClick();
    EXPECT_EQ(Taken(), c.sent);
    // The result is true exactly when a body was queued, which is stricter than whether the window
    // closed.
    EXPECT_EQ(sent, !c.sent.empty());
    EXPECT_EQ(writer.Visible != 0, c.open);
    EXPECT_EQ(writer.TextBox->Text, c.kept);
    EXPECT_EQ(sounds.Heard().empty(), c.open);
    if (c.muted) {
      EXPECT_EQ(notices.Shown,
                (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text("被禁言無法說話"), 2000}}));
    }
    writer.Hide();
  }
  shell.ready = true;
  writer.MailMuted = 0;
  // Nobody ticked: nothing goes out, and the text goes with the ticks.
  for (uint8_t kind : {2, 3}) {
    list.Table.Entries[1].MailPick = 0;
    writer.OpenFor(kind, 0, "");
    writer.TextBox->WrapText(text, 0);
    // The cast makes a failure print a number; a uint8_t would print as a character.
    EXPECT_FALSE(writer.SendClick()) << int(kind);
    EXPECT_TRUE(Taken().empty());
    EXPECT_FALSE(writer.Visible);
    EXPECT_EQ(writer.TextBox->Text, "");
  }
}

// The box's whole text goes out, past the 152 bytes a reader keeps; only
// the box's own 159 bytes cut it, on a whole character.
TEST_F(LettersTest, TheWriterSendsTheWholeBoxCutOnAWholeCharacter) {
  // One character of two bytes in Big5, which lets a case place a limit in the middle of it.
  const std::string letter = base::Big5Text("信");
  struct Case {
    std::string text, sent;
  } cases[] = {
      {std::string(151, 'a') + letter, std::string(151, 'a') + letter},
      {std::string(158, 'a') + letter, std::string(158, 'a')},
  };
  // The first text is 151 + 2 = 153 bytes and goes out whole although it passes 152. The second is
  // 158 + 2 = 160 bytes: byte 159 would be half a character, so the cut falls at 158.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.size());
    writer.OpenFor(0, kFriend, "");
    writer.TextBox->WrapText(c.text, 0);
    ASSERT_TRUE(writer.SendClick());
    EXPECT_EQ(Taken(), (std::vector<std::string>{testkit::Bytes({14, 1, 1, 0xF4, 0x01, 0, 0}) + c.sent}));
  }
}

// The small close hides the writer with its text; the big one empties it.
TEST_F(LettersTest, TheWritersTwoClosesKeepOrDropTheText) {
  struct Case {
    int32_t x, y;
    std::string kept;
  } cases[] = {{229, 22, "draft"}, {84, 347, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    writer.OpenFor(0, kFriend, "");
    writer.TextBox->Clear(false);
    writer.TextBox->WrapText("draft", 0);
    // The buttons are told apart by their place in the window, so moving one in the layout means
    // changing the table above.
    const auto button = std::find_if(writer.Children.begin(), writer.Children.end(),
                                     [&c](const widgets::TQo_GrBasic* w) { return w->X == c.x && w->Y == c.y; });
    // Stops the test before an end iterator would be dereferenced below.
    ASSERT_NE(button, writer.Children.end());
    static_cast<widgets::TQo_FixedButton*>(*button)->OnClick();
    EXPECT_FALSE(writer.Visible);
    writer.OpenFor(0, kFriend, "");
    EXPECT_EQ(writer.TextBox->Text, c.kept);
    writer.Hide();
  }
}

// With no log for the friend there is nothing to page through, so the click gives a notice and the
// writer keeps its place.
TEST_F(LettersTest, PastMailWithoutLettersSaysSoAndKeepsTheWriter) {
  writer.OpenFor(0, kFriend, "");
  writer.PastMailClick();
  EXPECT_TRUE(writer.Visible);
  EXPECT_FALSE(reader.Visible);
  EXPECT_EQ(notices.Shown, (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text("無舊信件"), 5000}}));
}

// Each refused case breaks a single condition and must leave window, text and sound as they were.
// Cases that pass the checks close the window and move the text to SavedText, whether or not a
// body goes out. The blanks around the centre's name show that they do not get it past the check.
TEST_F(LettersTest, TheMailboxSendChecksRunInOrder) {
  testkit::HeardSounds sounds{{"sound\\wav0155.wav"}};
  // The shared tail of both bodies: the sender's id 7000 in little-endian order, the recipient's
  // name with its length byte 3, then the text. The bytes 14, 6 lead it at a mailbox and 14, 7 for
  // a reply.
  const std::string bobHi = testkit::Bytes({0x58, 0x1B, 0, 0, 3}) + "bobhi";
  struct Case {
    const char* what;
    uint8_t at, mode;
    std::string recipient, text;
    bool muted, inWorld;
    const char* notice;  // a refusal keeps the window and the text
    int32_t ms;
    std::vector<std::string> sent;
  } cases[] = {
      {"no mailbox and no permission", 0, 0, "bob", "hi", false, true, "需要郵筒才可以寄信", 1200, {}},
      {"no recipient", 1, 0, "", "hi", false, true, "未輸入對象玩家", 1200, {}},
      {"no text", 1, 0, "bob", "", false, true, "未輸入信件內容", 1200, {}},
      {"the centre", 1, 0, base::Big5Text(" GM中心 "), "hi", false, true, "該功能無法寄給GM", 1200, {}},
      {"at the mailbox", 1, 0, "bob", "hi", false, true, nullptr, 0, {testkit::Bytes({14, 6}) + bobHi}},
      {"a reply", 0, 1, "bob", "hi", false, true, nullptr, 0, {testkit::Bytes({14, 7}) + bobHi}},
      {"the whole box",
       1,
       0,
       "bob",
       std::string(159, 'a'),
       false,
       true,
       nullptr,
       0,
       {testkit::Bytes({14, 6, 0x58, 0x1B, 0, 0, 3}) + "bob" + std::string(159, 'a')}},
      // Past the checks the window closes and keeps the text for a resend,
      // even when nothing can go out.
      {"muted", 1, 0, "bob", "hi", true, true, nullptr, 0, {}},
      {"out of the world", 1, 0, "bob", "hi", false, false, nullptr, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A global, not a member of the window, so it is put back to 0 after the loop or later tests
    // would start in reply mode. In that mode no mailbox is needed, as the reply case shows with
    // its mark at 0.
    MailboxReplyMode = c.mode;
    // The ban is kept on the friend writer but stops the mailbox as well.
    writer.MailMuted = c.muted ? 1 : 0;
    shell.ready = c.inWorld;
    // Cleared because an earlier case may have saved its text here, and a refused one expects it
    // empty.
    mailbox.SavedText.clear();
    mailbox.Show();
    mailbox.AtMailbox = c.at;
    mailbox.Recipient->SetText(c.recipient);
    mailbox.TextBox->WrapText(c.text, 0);
    notices.Shown.clear();
    sounds.Heard();
    EXPECT_EQ(mailbox.SendClick(), !c.sent.empty());
    EXPECT_EQ(Taken(), c.sent);
    if (c.notice) {
      EXPECT_EQ(notices.Shown, (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text(c.notice), c.ms}}));
      EXPECT_TRUE(mailbox.Visible);
      EXPECT_EQ(mailbox.TextBox->Text, c.text);
      EXPECT_EQ(mailbox.SavedText, "");
      EXPECT_TRUE(sounds.Heard().empty());
    } else {
      EXPECT_EQ(notices.Shown,
                c.muted ? (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text("被禁言無法說話"), 2000}})
                        : (std::vector<std::pair<std::string, int32_t>>{}));
      EXPECT_FALSE(mailbox.Visible);
      EXPECT_EQ(mailbox.TextBox->Text, "");
      EXPECT_EQ(mailbox.SavedText, c.text);
      EXPECT_EQ(sounds.Heard(), (std::vector<std::string>{"sound\\wav0155.wav"}));
    }
    mailbox.Hide();
  }
  MailboxReplyMode = 0;
  writer.MailMuted = 0;
  shell.ready = true;
  // "No such player" puts the last letter back.
  ASSERT_TRUE(Receive(testkit::Bytes({14, 16, 1, 1})));
  // The text is "hi" because the last case of the table, sent out of the world, saved it on
  // closing.
  EXPECT_EQ(mailbox.TextBox->Text, "hi");
}

// A reply from the mailbox the server opened is written at that mailbox:
// the writer takes the reader's mark and place, and the reader goes.
TEST_F(LettersTest, AReplyAtTheMailboxKeepsTheMailboxMark) {
  mailboxReader.AddLetter(kFriend, "bob", 45000.5, "hi");
  mailboxReader.Show();
  mailboxReader.AtMailbox = 1;
  mailboxReader.X = 120;
  mailboxReader.Y = 80;
  mailboxReader.ReplyClick();
  EXPECT_FALSE(mailboxReader.Visible);
  ASSERT_TRUE(mailbox.Visible);
  EXPECT_EQ(mailbox.AtMailbox, 1);
  EXPECT_EQ((TPoint{mailbox.X, mailbox.Y}), (TPoint{120, 80}));
  EXPECT_EQ(MailboxReplyMode, 1);
  // The reply switched this global on; it goes back to 0 for the tests that follow.
  MailboxReplyMode = 0;
}

// The strategic map's letter to a city's owner: no mailbox nearby, so it
// goes out as a reply, and the writer's ready mark stays as it was.
TEST_F(LettersTest, ALetterFromTheStrategicMapGoesOutAsAReply) {
  OpenMailboxLetter(std::string("lord"));
  EXPECT_TRUE(mailbox.Visible);
  EXPECT_EQ(mailbox.Recipient->Text, "lord");
  EXPECT_FALSE(mailbox.SendAllowed);
  mailbox.TextBox->WrapText("hi", 0);
  EXPECT_TRUE(mailbox.SendClick());
  EXPECT_EQ(Taken(), (std::vector<std::string>{testkit::Bytes({14, 7, 0x58, 0x1B, 0, 0, 4}) + "lordhi"}));
  MailboxReplyMode = 0;
}

// Pins the place and size of each text box. The friend reader's is taller than wide, 188 by 198,
// while both mailbox windows use 198 by 188.
TEST_F(LettersTest, EachWindowPlacesItsTextBox) {
  struct Case {
    const char* what;
    const widgets::TQo_GrBasic* box;
    int32_t x, y, w, h;
  } cases[] = {
      {"friend reader", reader.TextView, 29, 84, 188, 198},
      {"mailbox reader", mailboxReader.TextView, 29, 84, 198, 188},
      {"mailbox writer", mailbox.TextBox, 33, 90, 198, 188},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ((std::vector<int32_t>{c.box->X, c.box->Y, c.box->W, c.box->H}),
              (std::vector<int32_t>{c.x, c.y, c.w, c.h}));
  }
  // The writer's skin keeps its wide borders.
  EXPECT_EQ((std::vector<int32_t>{mailbox.BorderLeft, mailbox.BorderTop, mailbox.BorderRight, mailbox.BorderBottom}),
            (std::vector<int32_t>{75, 90, 80, 53}));
}

TEST_F(LettersTest, TheMailboxHoldsAThousandLettersAndOpensOnTheOldest) {
  // Sender, name and time are the same for all of them and the texts run from "0" to "999", so the
  // order of arrival alone decides which one is the oldest.
  for (int i = 0; i < 1000; ++i) mailboxReader.AddLetter(kFriend, "bob", 1.0, std::to_string(i));
  notices.Shown.clear();
  // The letter past the limit is dropped with a notice; none of the held ones makes room for it.
  mailboxReader.AddLetter(kFriend, "bob", 1.0, "one too many");
  EXPECT_EQ(mailboxReader.HeldCount(), 1000);
  EXPECT_EQ(notices.Shown, (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text("訊息到達上限"), 2000}}));
  ASSERT_TRUE(Receive(testkit::Bytes({14, 16, 3})));
  EXPECT_TRUE(mailboxReader.Visible);
  EXPECT_EQ(mailboxReader.Shown.Text.Get(), "0");
  EXPECT_EQ(mailboxReader.Shown.SenderName.Get(), "bob");
}

// Unlike the friend writer, which stays open when there are no old letters, the mailbox writer
// closes here and gives the notice.
TEST_F(LettersTest, PastLettersOfAnEmptyMailboxSaySo) {
  mailbox.Show();
  mailbox.PastMailClick();
  EXPECT_FALSE(mailbox.Visible);
  EXPECT_FALSE(mailboxReader.Visible);
  EXPECT_EQ(notices.Shown, (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text("郵筒中無信件"), 5000}}));
}

// Here the unread file comes back on entering a scene, where the friends' file waits for the
// friends list. The sender 101 is again stored as 100, and the records carry the sender's name as
// well.
TEST_F(LettersTest, MailboxLettersAreFiledAndTheirUnreadFileRoundTrips) {
  ASSERT_TRUE(Receive(net::MailboxMessage{2, 0, 101, "gm", 3.0, "hello"}.Encode()));
  ASSERT_TRUE(Receive(net::MailboxMessage{2, 0, kFriend, "bob", 4.0, "again"}.Encode()));
  ResetMailSession();
  const std::string unread = testkit::UnreadLetterFile(20, "MsgMailBoxLog", kLettersMe);
  EXPECT_EQ(FileOf(unread),
            testkit::MailboxLetterFile({{100, "hello", 3.0, "gm", {}, {}}, {kFriend, "again", 4.0, "bob", {}, {}}}));
  EnterSceneMail();
  ASSERT_EQ(mailboxReader.HeldCount(), 2);
  mailboxReader.Show();
  mailboxReader.NextLetter();
  mailboxReader.Hide();
  // The mailbox has one log for all senders, filed under id 0. One step and the close put the
  // first letter into it and leave the second out.
  EXPECT_EQ(FileOf(testkit::LetterLogFile(20, "MsgMailBoxLog", kLettersMe, 0)),
            testkit::MailboxLetterFile({{100, "hello", 3.0, "gm", {}, {}}}));
}

TEST_F(LettersTest, ADeletedRoleLosesItsOwnLetterFoldersOnly) {
  constexpr uint32_t kOther = 8000;
  for (uint32_t role : {kLettersMe, kOther})
    for (const char* folder : {"MsgFriendLog", "MsgArmyLog", "MsgMailBoxLog"}) {
      // The same friend letters go into all three folders, since their content plays no part here;
      // the test asks just whether folders and files exist.
      roots.Write(testkit::LetterLogFile(20, folder, role, kFriend), testkit::FriendLetterFile({Letter("L1")}));
      roots.Write(testkit::UnreadLetterFile(20, folder, role), testkit::FriendLetterFile({Letter("U1")}));
    }
  DeleteMailLogs(kOther);
  for (const char* folder : {"MsgFriendLog", "MsgArmyLog", "MsgMailBoxLog"}) {
    // The deleted role loses the whole folder with its log and unread file, in each of the three
    // places, while the other role's logs stay.
    EXPECT_FALSE(roots.Files().DirExists(testkit::LetterFolderPath(20, folder, kOther)));
    EXPECT_TRUE(roots.Files().Exists(testkit::LetterLogFile(20, folder, kLettersMe, kFriend)));
  }
}

}  // namespace
}  // namespace community
