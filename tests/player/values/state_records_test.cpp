// The player state records over a real actor manager whose local player is
// the player subsystem's: the status record's table, skills, cut bodies and
// level; NPC figures and back; others' levels, flags, careers; the chat ban
// line and the recovery lines.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/messages/player_cache.h"
#include "actors/people_seam.h"
#include "actors/persons/follow_npc.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "demo/login_scripts.h"
#include "gamedb/game_tables.h"
#include "net/messages/player/feature_messages.h"
#include "net/messages/player/player_state_messages.h"
#include "net/messages/player/player_status_messages.h"
#include "net/messages/simple_records.h"
#include "net/messages/tools/game_master_messages.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "player/values/state_records.h"
#include "seams/chat.h"
#include "seams/community_mail.h"
#include "seams/guild.h"
#include "seams/hud.h"
#include "seams/items_role_window.h"
#include "seams/widgets.h"
#include "testkit/heard_sounds.h"
#include "testkit/notice_boxes.h"
#include "testkit/receive.h"
#include "world/world_objects.h"

namespace player {
namespace {

// Runs encoded message bodies through a dispatcher and compares what they leave in two players and
// in recording services. The fixture installs the people and player services, gives the local
// player id 1001, puts Bob, id 5000, in slot 3 and registers the state records on its connection.
// A test encodes a message, or cuts its bytes, passes it to Receive and reads the result through
// Me, Other or the recorders. Id 4242 belongs to neither player and serves as the unknown one.
constexpr uint32_t kStateRecordsMe = 1001, kOther = 5000;
constexpr int32_t kOtherSlot = 3;

// Flattens a talk line to "speaker channel colour text", so one vector comparison checks the order
// of the lines as well as their content.
class StateRecordsChatLog final : public seams::Chat {
 public:
  void AddTalkLine(int32_t speaker, const std::string& big5, int channel, int colour) override {
    Lines.push_back(std::to_string(speaker) + " " + std::to_string(channel) + " " + std::to_string(colour) + " " +
                    big5);
  }
  void SetInputButton5Shown(uint8_t shown) override { Button5.push_back(shown); }
  std::vector<std::string> Lines;
  std::vector<uint8_t> Button5;
};

// The two windows a figure change of the local player refreshes.
class Windows final : public seams::RoleWindow {
 public:
  void RefreshRoleWindow() override { Seen.push_back("role"); }
  void RefreshStatusInfoWindow() override { Seen.push_back("status"); }
  std::vector<std::string> Seen;
};

// The status bar's element.
class StatusBar final : public seams::Hud {
 public:
  void SetStatusElement(uint8_t element) override { Elements.push_back(element); }
  std::vector<uint8_t> Elements;
};

class Community final : public seams::CommunityMail {
 public:
  void SetMailMute() override { Muted = true; }
  bool Muted = false;
};

// The emblem store knows organisation 77 at index 4.
class Emblems final : public seams::Guild {
 public:
  int32_t IndexOfOrg(int32_t orgId) override { return orgId == 77 ? 4 : -1; }
};

// Hands out the address of its own tables, so it has to outlive its time as the sprite world; the
// fixture unsets it in its destructor, before the members go.
class StateRecordsTablesWorld final : public actors::TSpriteWorld {
 public:
  const gamedb::TGameTables* Tables() override { return &tables; }
  gamedb::TGameTables tables;
};

class StateRecordsTest : public ::testing::Test {
 protected:
  // The order matters: InstallPeopleSeams runs before HumManage is asked for the manager, and
  // manager has to be set before Me(), which dereferences it.
  StateRecordsTest() : world(surface) {
    actors::SetSpriteWorld(&sprites);
    actors::InstallPeopleSeams(seams_, world, [] { return nullptr; });
    manager = actors::HumManage();
    InstallPlayerSeams(seams_, *manager);
    Me().Id = kStateRecordsMe;
    actors::THuman& other = manager->EnsurePlayer(kOtherSlot);
    manager->SetPlayerId(kOtherSlot, int32_t{kOther});
    manager->UpdateCount();
    other.Name = "Bob";
    Me().Name = "Me";
    RegisterStateRecords(connect);
    // The sink captures this and writes to the member log, so the destructor has to remove it
    // before the members are destroyed.
    platform::SetLogSink([this](platform::LogLevel, const std::string& line) { log.push_back(line); });
  }
  ~StateRecordsTest() override {
    platform::SetLogSink({});
    actors::SetSpriteWorld(nullptr);
  }
  TPlayer& Me() { return LocalPlayerOf(*manager); }
  actors::THuman& Other() { return *manager->Player(kOtherSlot); }
  ::testing::AssertionResult Receive(const std::string& body) { return testkit::Receive(connect, body); }

  StateRecordsTablesWorld sprites;
  platform::Surface surface{64, 64};
  world::TWorld world;
  StateRecordsChatLog chat;
  base::ScopedService<seams::Chat> chatScope{chat};
  StatusBar statusBar;
  base::ScopedService<seams::Hud> statusBarScope{statusBar};
  Windows windows;
  base::ScopedService<seams::RoleWindow> windowsScope{windows};
  Community community;
  base::ScopedService<seams::CommunityMail> communityScope{community};
  testkit::HeardSounds sound{{"Sound\\Wav0153.wav"}};
  Emblems emblems;
  base::ScopedService<seams::Guild> emblemsScope{emblems};
  base::ServiceSet seams_;
  actors::THumManage* manager = nullptr;
  net::TFConnect connect;
  std::vector<std::string> log;
};

net::OwnStatus Status() {
  net::OwnStatus s = testkit::DemoOwnStatus();
  s.Attr37 = 37, s.Attr38 = 38, s.MagicAttackBonus = 7, s.DexterityBonus = 8, s.MaxHpBonus = 9, s.MaxSpBonus = 10;
  s.StatusByte = 1, s.Attr67 = 2, s.Attr66 = 150, s.Value59 = 59, s.OrganId = 77;
  s.SkillCount = 2;
  // The five bytes of a skill are its level and a four-byte proficiency, low byte first: 0x10,
  // 0x27, 0, 0 is 16 + 39 * 256 = 10000. Index 500 is the highest one accepted, so this entry also
  // tests the bound.
  s.Skills = {{1, {1, 20, 0, 0, 0}}, {500, {9, 0x10, 0x27, 0, 0}}};
  // 0xFFFF goes out as a 16-bit word and must come back signed, as -1 in Bonus49.
  s.HpBonus = 21, s.SpBonus = 0xFFFF;
  s.Ending = net::OwnStatus::Tail{0, 4, 6, 7, 8};
  return s;
}

// 5/26 and 5/27 tell the local player only that a teleport into the
// playground leaves no team.
TEST_F(StateRecordsTest, APlaygroundTeamRefusalIsShownForTheOwnIdOnly) {
  struct Shown final : seams::Notices {
    void ShowText(const std::string& big5, int32_t ms) override { Lines.push_back(big5 + "/" + std::to_string(ms)); }
    std::vector<std::string> Lines;
  } shown;
  testkit::NoticeBoxes scope{shown};
  const std::string notice = base::Big5Text("使用傳送功能進入遊樂場者無法組隊") + "/4000";
  for (uint8_t sub : {26, 27}) {
    // Without this the empty check for 27 would still see the notice left by 26.
    shown.Lines.clear();
    ASSERT_TRUE(Receive(net::PlaygroundTeamRefusal{sub, kStateRecordsMe + 1}.Encode()));
    EXPECT_TRUE(shown.Lines.empty());
    ASSERT_TRUE(Receive(net::PlaygroundTeamRefusal{sub, kStateRecordsMe}.Encode()));
    EXPECT_EQ(shown.Lines, std::vector<std::string>{notice}) << int(sub);
  }
}

// 38/1: the army experience; a cut value reads 0.
TEST_F(StateRecordsTest, ThePlayerCounterIsTheArmyExperience) {
  ASSERT_TRUE(Receive(std::string("\x26\x01\xff\xff\xff\xff", 6)));
  EXPECT_EQ(Me().ArmyExp, -1);
  // Only one byte of the value is there. It must not be read as 5, nor may the earlier -1 stay:
  // the cut value overwrites with 0, and Receive still succeeds.
  ASSERT_TRUE(Receive(std::string("\x26\x01\x05", 3)));
  EXPECT_EQ(Me().ArmyExp, 0);
}

TEST_F(StateRecordsTest, TheStatusRecordFillsItsTableAndTheLevelFollowsTheExperience) {
  // Set to non-zero first, since the checks for 0 below could otherwise pass on an untouched
  // player.
  Me().StatusFlag = 1;
  Me().StatusCleared = {1, 2, 3, 4};
  ASSERT_TRUE(Receive(Status().Encode()));
  const TPlayer& p = Me();
  // The steps after the record: the element to the status bar, the input
  // bar's button 5, the flag and the four values cleared.
  EXPECT_EQ(statusBar.Elements, std::vector<uint8_t>{3});
  EXPECT_EQ(chat.Button5, std::vector<uint8_t>{1});
  EXPECT_EQ(p.StatusFlag, 0);
  EXPECT_EQ(p.StatusCleared, (std::array<int32_t, 4>{}));
  struct Field {
    const char* Name;
    int64_t Got, Want;
  };
  // Some rows show more than a copy: the emblem is the index the guild service gives for
  // organisation 77, the sp word is 0xFFFF read as signed, and the level follows from the
  // experience.
  const Field fields[] = {
      {"patron", p.Attr24, 3},
      {"hp", p.Hp, 180},
      {"sp", p.Sp, 60},
      {"attr1", p.Stat27, 12},
      {"attr2", p.Stat28, 11},
      {"attr3", p.Stat29, 10},
      {"attr4", p.Stat30, 9},
      {"attr5", p.Stat33, 8},
      {"exp", p.Attr36, testkit::kDemoLevel},
      {"37", p.Attr37, 37},
      {"38", p.Attr38, 38},
      {"max hp", p.MaxHp, 200},
      {"max sp", p.MaxSp, 80},
      {"attack", p.Equip210, 4},
      {"defense", p.Equip211, 3},
      {"magic", p.Equip215, 7},
      {"dexterity", p.Equip214, 8},
      {"hp bonus", p.HpBase, 9},
      {"sp bonus", p.SpBase, 10},
      {"67", p.Attr67, 2},
      {"66", p.Attr66, 150},
      {"lives", p.Lives, 3},
      {"organisation", p.OrganId, 77},
      {"emblem", p.EmblemIndex, 4},
      {"hp word", p.Bonus48, 21},
      {"sp word", p.Bonus49, -1},
      {"second level", p.Rebirths, 0},
      {"career", p.Attr31, 4},
      {"level", p.Level, testkit::kDemoLevel},  // the sample formulas: one point a level
  };
  for (const Field& f : fields) EXPECT_EQ(f.Got, f.Want) << f.Name;
  EXPECT_EQ(p.Skills[1].Level, 1);
  EXPECT_EQ(p.Skills[1].Proficiency, 20);
  EXPECT_EQ(p.Skills[500].Proficiency, 10000);
}

// Cut at one of its single bytes: every field before the cut is kept, the
// level is the byte received, and the fault is logged. A skill index past 500
// stops there.
TEST_F(StateRecordsTest, ACutOrBadStatusKeepsWhatCameBefore) {
  net::OwnStatus s = Status();
  // A body that ends early never reaches the step that takes the level from the experience, so
  // this 9 is what stays.
  s.Level = 9;
  s.Ending->SecondLevel = 2;
  std::string cut = s.Encode();
  // The last seven bytes run from p + 6 to the end, so the body now stops right after the career
  // byte.
  cut.resize(cut.size() - 7);  // ends before p + 6
  EXPECT_FALSE(Receive(cut));
  EXPECT_EQ(Me().Hp, 180);
  EXPECT_EQ(Me().Bonus48, 21);
  EXPECT_EQ(Me().Level, 9) << "the level byte as received";
  EXPECT_EQ(Me().Rebirths, 2) << "p + 4 was there";
  EXPECT_EQ(Me().Attr31, 4) << "p + 5, the career, was there";
  EXPECT_EQ(Me().StatusByteTail, 0) << "p + 6 was not";
  EXPECT_TRUE(statusBar.Elements.empty()) << "a faulted record has no closing steps";
  EXPECT_TRUE(chat.Button5.empty());

  // Cut inside the head, before the status byte at 54: the fields before stay.
  s = Status();
  s.Hp = 77, s.Level = 12;
  // 40 bytes take in the defence bonus but end inside the magic bonus that starts at 38. The first
  // body had set Equip215 to 7, so the 0 below shows that a field cut in the middle overwrites the
  // older value.
  EXPECT_FALSE(Receive(s.Encode().substr(0, 40)));
  EXPECT_EQ(Me().Hp, 77);
  EXPECT_EQ(Me().Level, 12);
  EXPECT_EQ(Me().Equip211, 3) << "the defence bonus at 34";
  EXPECT_EQ(Me().Equip215, 0) << "the magic bonus at 38 is cut: it reads 0";

  s = Status();
  s.Hp = 99;
  // Skills[1] here is the second entry of the message's list, the one with index 500, while
  // Me().Skills[1] below is the player's skill of index 1. Index 900 stops the reading at this
  // entry, with the entry before it already stored.
  s.Skills[1].Index = 900;
  EXPECT_FALSE(Receive(s.Encode()));
  EXPECT_EQ(Me().Hp, 99);
  EXPECT_EQ(Me().Skills[1].Proficiency, 20) << "the skill before the bad index";
  EXPECT_EQ(Me().Bonus48, 21) << "left by the cut body: the bad index stopped before the words";
}

// Only the local player's change into a figure refreshes the partner status
// window and the role window; another player's, or going back, does not.
TEST_F(StateRecordsTest, TheLocalPlayersFigureChangeRefreshesItsWindows) {
  ASSERT_TRUE(Receive(net::NpcFigures{{{kOther, 20159}}}.Encode()));
  EXPECT_TRUE(windows.Seen.empty());
  ASSERT_TRUE(Receive(net::NpcFigures{{{kStateRecordsMe, 20159}}}.Encode()));
  EXPECT_EQ(windows.Seen, (std::vector<std::string>{"status", "role"}));
  // Seen is not cleared, so a size that stays at 2 proves that going back adds no refresh.
  ASSERT_TRUE(Receive(net::NpcFigures{{{kStateRecordsMe, 0}}}.Encode()));
  EXPECT_EQ(windows.Seen.size(), 2u);
}

// Two changes, then NPC 0: the figure of before the first change comes back.
TEST_F(StateRecordsTest, NpcFiguresTwiceThenZeroRestoreTheFirstFigure) {
  actors::THuman& o = Other();
  o.BodyKind = 2, o.LookNo = 7;
  o.LookPattern.fill(3);
  const actors::TLookPattern own = o.LookPattern;
  ASSERT_TRUE(Receive(net::NpcFigures{{{kOther, 20159}, {4242, 20159}}}.Encode()));
  EXPECT_EQ(o.ShapeId, 20159);
  EXPECT_EQ(o.BodyKind, 0);
  // The look is saved at the first change only. Saving again here would store the figure's
  // BodyKind 0, and the restore below would give 0 instead of 2.
  ASSERT_TRUE(Receive(net::NpcFigures{{{kOther, 20160}}}.Encode()));
  EXPECT_EQ(o.ShapeId, 20160);
  ASSERT_TRUE(Receive(net::NpcFigures{{{kOther, 0}}}.Encode()));
  EXPECT_EQ(o.ShapeId, 0);
  EXPECT_EQ(o.BodyKind, 2);
  EXPECT_EQ(o.LookNo, 7);
  EXPECT_EQ(o.LookPattern, own);
  actors::TLookPattern fours;
  // A ShapePattern filled with 4 is the emptied state of the saved look.
  fours.fill(4);
  EXPECT_EQ(o.ShapePattern, fours);

  // Nobody changed: only the saved look is emptied.
  Me().ShapePattern.fill(9);
  // This player never took on a figure, so NPC 0 must not copy a saved look back: LookNo stays 5,
  // although the 9s in ShapePattern are replaced by 4.
  Me().LookNo = 5;
  ASSERT_TRUE(Receive(net::NpcFigures{{{kStateRecordsMe, 0}}}.Encode()));
  EXPECT_EQ(Me().ShapePattern, fours);
  EXPECT_EQ(Me().LookNo, 5);
}

// The records differ in whom they reach. 5/18 looks only in the table of others, so the own level
// stays 0, while 5/19, 5/20, 5/23 and 5/10 find the local player as well.
TEST_F(StateRecordsTest, OthersLevelsFlagsCareersAndLevelUps) {
  Receive(net::IdByteBody{5, 18, kOther, 31}.Encode());
  Receive(net::IdByteBody{5, 18, kStateRecordsMe, 31}.Encode());
  EXPECT_EQ(Other().Level, 31);
  EXPECT_EQ(Me().Level, 0) << "the own id finds no table slot";
  // The own flag is sent as 2 and must end as 1.
  Receive(net::PlayerFlags{19, {{kOther, 1}, {kStateRecordsMe, 2}}}.Encode());
  Receive(net::PlayerFlags{20, {{kStateRecordsMe, 1}}}.Encode());
  EXPECT_EQ(Other().FigureFlag, 1);
  EXPECT_EQ(Me().FigureFlag, 1);
  EXPECT_EQ(Me().CastleFlag, 1);
  Receive(net::IdByteBody{5, 23, kOther, 3}.Encode());
  Receive(net::IdByteBody{5, 23, kStateRecordsMe, 2}.Encode());
  EXPECT_EQ(Other().Attr31, 3);
  EXPECT_EQ(Me().Attr31, 2);
  Receive(net::IdBody{5, 10, kStateRecordsMe}.Encode());
  Receive(net::IdBody{5, 10, kOther}.Encode());
  // Three level-ups arrive: for the player, for Bob and for an unknown id. One sound is expected
  // in all, while both known players get the floating word.
  Receive(net::IdBody{5, 10, 4242}.Encode());
  EXPECT_EQ(sound.Heard(), std::vector<std::string>{"Sound\\Wav0153.wav"});
  EXPECT_EQ(Me().FloatWord, "LevelUP");
  EXPECT_EQ(Other().FloatWord, "LevelUP");
}

// Mode 1, bits 0 and 2, 30 minutes: the system line, channels 1 and 3 closed
// and the mail muted; mode 3 closes channels without a line.
TEST_F(StateRecordsTest, TheChatBanTellsItsChannelsAndClosesThem) {
  // The ban rewrites the whole array: channels it does not name go from 1 to 0. Bit n closes index
  // n + 1, so 0b101, bits 0 and 2, gives indices 1 and 3, and 0b1000000, bit 6, gives index 7.
  Me().ChatChannelsClosed.fill(1);
  ASSERT_TRUE(Receive(net::ChatBan{1, 0b101, 30}.Encode()));
  EXPECT_EQ(chat.Lines, std::vector<std::string>{"0 0 255 " + base::Big5Text("洗頻,系統禁言") + "30" +
                                                 base::Big5Text("分鐘 (禁言頻道:全頻,密頻)")});
  const std::vector<uint8_t> closed(Me().ChatChannelsClosed.begin(), Me().ChatChannelsClosed.end());
  EXPECT_EQ(closed, (std::vector<uint8_t>{0, 1, 0, 1, 0, 0, 0, 0}));
  EXPECT_TRUE(community.Muted);
  chat.Lines.clear();
  ASSERT_TRUE(Receive(net::ChatBan{3, 0b1000000, 5}.Encode()));
  EXPECT_TRUE(chat.Lines.empty());
  EXPECT_EQ(Me().ChatChannelsClosed[7], 1);
  // Lifting the ban (16/8, 16/13) opens every channel again.
  net::RegisterGameMasterMessages(connect);
  // Each pass bans again first, or the second would try to lift a ban that 16/8 had already
  // lifted.
  for (const uint8_t sub : {8, 13}) {
    ASSERT_TRUE(Receive(net::ChatBan{1, 0b101, 30}.Encode()));
    // Braces with two chars pick the initializer-list constructor and give the two bytes 16 and
    // sub; parentheses would give 16 copies of one character.
    ASSERT_TRUE(Receive(std::string{16, static_cast<char>(sub)}));
    EXPECT_EQ(Me().ChatChannelsClosed, (std::array<uint8_t, 8>{})) << int(sub);
  }
}

TEST_F(StateRecordsTest, RecoveryLinesNameTheHealerAndTheTarget) {
  // Healer and target are the same here, so the text names Bob alone, and 40 and 5 give one line
  // each, HP before SP.
  Receive(net::RecoveryReport{kOther, kOther, 40, 5}.Encode());
  // The HP amount is 0 and gets no line. The SP line is spoken by the target, id 1001, though it
  // begins with the healer's name.
  Receive(net::RecoveryReport{kOther, kStateRecordsMe, 0, 12}.Encode());
  Receive(net::RecoveryReport{4242, kStateRecordsMe, 9, 9}.Encode());
  const std::string other = std::to_string(kOther), me = std::to_string(kStateRecordsMe);
  EXPECT_EQ(chat.Lines, (std::vector<std::string>{
                            other + " 10 255 Bob" + base::Big5Text("回復HP:") + "40",
                            other + " 10 255 Bob" + base::Big5Text("回復SP:") + "5",
                            me + " 10 255 Bob" + base::Big5Text("幫") + "Me" + base::Big5Text("回復SP:") + "12"}));
}

// 23/40 names the player or the partner of the row, speaks as the player, and
// leaves out an amount of 0; an empty row writes nothing.
TEST_F(StateRecordsTest, MemberRecoveryLinesNameThePlayerOrThePartnerRow) {
  Me().Followers[2] = std::make_unique<actors::TFollowNpc>(3452, 0);
  Me().Followers[2]->Name = "Pet";
  Me().Followers[5].reset();
  // Row 0 stands for the player, row 2 for the partner in Followers[2].
  Receive(net::MemberRecovery{0, 30, 0}.Encode());
  Receive(net::MemberRecovery{2, 7, 8}.Encode());
  Receive(net::MemberRecovery{5, 7, 8}.Encode());
  const std::string me = std::to_string(kStateRecordsMe);
  EXPECT_EQ(chat.Lines, (std::vector<std::string>{me + " 10 255 Me" + base::Big5Text("回復HP:") + "30",
                                                  me + " 10 255 Pet" + base::Big5Text("回復HP:") + "7",
                                                  me + " 10 255 Pet" + base::Big5Text("回復SP:") + "8"}));
  // A row out of range is a fault and makes Receive fail, whereas the empty row 5 merely writes
  // nothing.
  EXPECT_FALSE(Receive(net::MemberRecovery{11, 1, 1}.Encode()));
}

}  // namespace
}  // namespace player
