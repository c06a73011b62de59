// The game-master manager on the server's group-16 and group-199 answers,
// through the program's dispatcher: the console lines and grid rows it
// writes, the chat lines, the reply slots, and bodies cut at every field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "community/letters/mail_forms.h"
#include "demo/gm_bodies.h"
#include "platform/system/text_codec.h"
#include "tools_fixture.h"

namespace tools::testing {
namespace {

std::vector<std::string> GmManageUtf8(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines) out.push_back(platform::Big5ToUtf8(line));
  return out;
}

std::vector<std::string> GmManageUtf8(const TStringGrid& grid) {
  std::vector<std::string> out;
  for (const TGridRow& row : grid) out.push_back(platform::Big5ToUtf8(row[0] + "|" + row[1] + "|" + row[2]));
  return out;
}

using GmManageLines = std::vector<std::string>;

class GmManageTest : public ToolsFixture {
 protected:
  // The Memo5 lines a body adds.
  GmManageLines Added(const std::string& body) {
    const std::size_t before = console_.Memo5.size();
    EXPECT_TRUE(Receive(body));
    const GmManageLines all = GmManageUtf8(console_.Memo5);
    return GmManageLines(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  }
};

TEST_F(GmManageTest, AnswersWriteTheirResultLines) {
  testkit::LogCapture log;
  struct Case {
    const char* what;
    std::string body;
    GmManageLines lines;
  } cases[] = {
      {"player place", Body(16, 4).U32(5001).U16(10001).U16(30).U16(40), {"玩家 5001,場景 10001, X : 30, Y : 40"}},
      {"name look-up: account and role from each id",
       Body(16, 6).Name(B5("阿明")).U32(4500123).Name(B5("小華")).U32(77).Name("a"),
       {"所查詢的姓名:阿明", "ID : 123, Role : 2, Name : 小華", "ID : 77, Role : 1, Name : a"}},
      {"name look-up: a record cut in its name ends the list",
       Body(16, 6).Name("x").U32(5).U8(9).Text("ab"),
       {"所查詢的姓名:x"}},
      {"command result 7", Body(16, 9).U8(7), {"找不到該玩家"}},
      {"command result 15", Body(16, 9).U8(15), {"該帳號已解鎖"}},
      {"command results 0 and 16 add nothing", Body(16, 9).U8(0), {}},
      {"command result 16", Body(16, 9).U8(16), {}},
      {"nobody jailed", Body(16, 10), {"目前沒有玩家被關監"}},
      {"one jailed",
       Body(16, 10).Name(B5("犯人")).U32(105).U32(90061).Name(B5("洗頻")),
       {"姓名:犯人 GMID:105 剩:1天1時1分 原因:洗頻"}},
      {"locked roles",
       Body(16, 11).Name(B5("甲")).U32(105).U32(3600).Name("b"),
       {"以下是查單一角色被鎖的資料", "姓名:甲 GMID:105 剩:0天1時0分", "清單結束"}},
      {"muted players",
       Body(16, 12).Name(B5("乙")).U32(106).U8(2).U32(125),
       {"姓名:乙 GMID:106, 禁言種類: 2,  剩約:2分"}},
      {"locked accounts stop at the last whole record",
       Body(16, 21).U32(88).U32(105).U32(86400).U32(89),
       {"以下是查被鎖帳號的資料", "帳號: 88, GMID:105 剩:1天0時0分", "清單結束"}},
      {"mute by id",
       Body(16, 23).U8(1).U32(4500123).U8(2).U32(30).U8(1),
       {"[禁言(Id:123, 角色:2), 種類:2, 分鐘:30]--成功, 覆蓋既有的禁言資訊"}},
      {"mute by id, a result outside its table",
       Body(16, 23).U8(1).U32(4500123).U8(2).U32(30).U8(7),
       {"[禁言(Id:123, 角色:2), 種類:2, 分鐘:30]--"}},
      {"unmute by id", Body(16, 23).U8(2).U32(77).U8(62), {"[解除禁言(Id:77, 角色:1)]--失敗, 該Id沒有Save檔"}},
      {"lock a character",
       Body(16, 23).U8(3).U32(77).U8(7).U8(1),
       {"[鎖角色(Id:77, 角色:1), 天數:7]--成功, 覆蓋既有的鎖角色資訊"}},
      {"lock an account names no role",
       Body(16, 23).U8(5).U32(4500123).U8(3).U8(61),
       {"[鎖帳號(Id:123), 天數:3]--失敗, 鎖帳號清單已滿"}},
      {"unlock an account", Body(16, 23).U8(6).U32(9).U8(255), {"[解除鎖帳號(Id:9)]--失敗, 其他錯誤"}},
      {"jail", Body(16, 23).U8(7).U32(9).U8(2).U8(0), {"[關監(Id:9, 角色:1), 天數:2]--成功"}},
      {"cheat scene", Body(16, 23).U8(9).U32(50).U8(62), {"[抓到外掛場景(Id:50, 角色:1)]--失敗，玩家在線上"}},
      {"mute by address",
       Body(16, 23).U8(10).Address(10, 0, 0, 7).U8(1).U32(0xFFFFFFFF).U8(0),
       {"[禁言(IP:10.0.0.7), 種類:1, 分鐘:-1]--成功"}},
      {"unmute by address",
       Body(16, 23).U8(11).Address(10, 0, 0, 7).U8(61),
       {"[解除禁言(IP:10.0.0.7)]--失敗, 該Id沒有被禁言"}},
      {"punishment kinds 0 and 12 add nothing", Body(16, 23).U8(0).U32(1).U8(0), {}},
      {"punishment kind 12", Body(16, 23).U8(12).U32(1).U8(0), {}},
      {"player address", Body(16, 24).U8(0).U32(5).Address(192, 168, 1, 2), {"ID:5的IP位置為 192.168.1.2"}},
      {"player off line", Body(16, 24).U8(1).U32(5), {"ID:5 玩家不在線上"}},
      {"player address wrong", Body(16, 24).U8(2).U32(5), {"ID:5 的IP位置為有誤"}},
      {"organisation renamed", Body(16, 25).U8(0).U32(1), {"變更組織名稱 成功"}},
      {"organisation rename kind 4", Body(16, 25).U8(4).U32(1), {}},
      {"muted addresses",
       Body(16, 26).Address(1, 2, 3, 4).U32(105).U8(1).U32(600).Address(5, 6, 7, 8),
       {"IP:1.2.3.4 GMID:105, 禁言種類: 1,  剩約:10分"}},
      {"game id", Body(16, 28).U32(42), {"Game ID:42"}},
      {"no game id", Body(16, 28).U32(0), {"找不到該玩家"}},
      {"answers without an action", Body(16, 5).U32(1), {}},
      {"answers without an action", Body(16, 16), {}},
      {"answers without an action", Body(16, 17), {}},
      {"answers without an action", Body(16, 19), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Added(c.body), c.lines);
  }
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  EXPECT_FALSE(console_.Visible) << "only the name searches show the console";
}

// 16/3: the muted and the game master by name, the mail window's flag, one
// chat line; an unknown player stops it.
TEST_F(GmManageTest, AMuteNoticeNamesBothAndSetsTheMailFlag) {
  people_.Set({{5001, B5("阿明")}, {105, B5("管理員")}});
  struct Case {
    const char* what;
    uint32_t muted;
    uint8_t action;
    uint32_t gm;
    GmManageLines chat;
    int mailMute;
    GmManageLines memo;
  } cases[] = {
      {"the own player muted", 7000, 1, 105, {"你被管理員禁言"}, 1, {}},
      {"another unmuted by the own game master", 5001, 2, 7000, {"阿明被GM小明禁言"}, 0, {}},
      {"another action changes nothing", 5001, 3, 105, {}, -1, {}},
      {"an unknown player", 9, 1, 105, {}, -1, {"此ID該角色不在線上"}},
      {"an unknown game master", 5001, 1, 9, {}, -1, {}},
  };
  community::TQo_SendMailForm writer;
  constexpr uint8_t kUntouched = 9;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fakes_.Lines.clear();
    writer.MailMuted = kUntouched;
    EXPECT_EQ(Added(Body(16, 3).U32(c.muted).U8(c.action).U32(c.gm)), c.memo);
    GmManageLines chat;
    for (const ChatLine& line : fakes_.Lines) {
      EXPECT_EQ(line.Channel, 0);
      EXPECT_EQ(line.Speaker, 7000);
      chat.push_back(platform::Big5ToUtf8(line.Text));
    }
    EXPECT_EQ(chat, c.chat);
    EXPECT_EQ(writer.MailMuted, c.mailMute < 0 ? kUntouched : c.mailMute);
  }
}

// 16/14 and 16/15 are the answers that bring the console up.
TEST_F(GmManageTest, NameSearchesFillTheRolePageAndShowTheConsole) {
  console_.Memo1 = {"old"};
  EXPECT_EQ(Added(Body(16, 14).U16(0)), GmManageLines{"該伺服器沒有同名者"});
  EXPECT_TRUE(console_.Memo1.empty());
  EXPECT_FALSE(console_.Visible);

  console_.Memo1 = {"old"};
  EXPECT_EQ(Added(Body(16, 15).U16(0)), GmManageLines{});
  EXPECT_EQ(GmManageUtf8(fakes_.Boxes), GmManageLines{"該伺服器沒有同名者"});
  EXPECT_EQ(console_.Memo1, GmManageLines{"old"});
  EXPECT_FALSE(console_.Visible);

  // Three announced, two held: the whole ones are listed.
  EXPECT_EQ(Added(Body(16, 15).U16(3).U32(5001).Name(B5("阿明")).U32(5002).Name("b").U32(5003)), GmManageLines{});
  EXPECT_EQ(GmManageUtf8(console_.Memo1), (GmManageLines{"ID:5001 姓名:阿明", "ID:5002 姓名:b"}));
  EXPECT_TRUE(console_.Visible);
  EXPECT_EQ(console_.ActivePage, 0);
}

// 16/22 looks the server's name up in SERVER.INI's group section; a Big5
// trail byte that reads "]" never opens a section.
TEST_F(GmManageTest, AServerCodeIsNamedFromItsGroupSection) {
  roots_.Write("SERVER.INI", "[Group]2\r\n5(x)*Two-five\r\n[x\xA4]3\r\n5(z)*Trail\r\n[Group]3\r\n4(a)*Three-four\r\n" +
                                 B5("三之五") + "5(b)*x*y\r\n6(c) no mark\r\n[Group]4\r\n7(d)*Four-seven\r\n");
  struct Case {
    uint16_t code;
    const char* line;
  } cases[] = {
      {305, "ID:123 ,角色: 2 ,玩家所在的分流: 三之五5(b)"},
      {306, "ID:123 ,角色: 2 ,玩家所在的分流: 306"},  // a line without "*"
      {307, "ID:123 ,角色: 2 ,玩家所在的分流: 307"},  // not before the next section
      {905, "ID:123 ,角色: 2 ,玩家所在的分流: 905"},  // no such group
      {0, "ID:4500123 玩家不在線上"},
  };
  for (const Case& c : cases) EXPECT_EQ(Added(Body(16, 22).U32(4500123).U16(c.code)), GmManageLines{c.line}) << c.code;
}

// The test kit's file has a plain group header and one with a colour mark
// between "]" and the group's number: the look-up reads "]" and the number
// together, so only the plain one names its servers.
TEST_F(GmManageTest, TheServerLookUpOnBothHeaderForms) {
  roots_.Write("SERVER.INI", testkit::GmServerIni());
  EXPECT_EQ(Added(testkit::GmServerOfPlayer(77, 305)), GmManageLines{"ID:77 ,角色: 1 ,玩家所在的分流: 5(第五分流)"});
  EXPECT_EQ(Added(testkit::GmServerOfPlayer(77, 405)), GmManageLines{"ID:77 ,角色: 1 ,玩家所在的分流: 405"});
}

TEST_F(GmManageTest, AddressAccountsGoToTheAddressPage) {
  const std::string ruler(48, '=');
  Receive(Body(16, 27).U32(105).Address(1, 2, 3, 4).U32(3).U32(2).U32(11).U32(12));
  Receive(Body(16, 27).U32(105).Address(1, 2, 3, 4).U32(3).U32(0));
  // Far more announced than held: the whole ones are listed.
  Receive(Body(16, 27).U32(105).Address(1, 2, 3, 4).U32(3).U32(0xFFFFFFFF).U32(13).U16(1));
  EXPECT_EQ(
      GmManageUtf8(console_.Memo11),
      (GmManageLines{"GM ID:105    回傳子伺服器 ID:3    您查的IP為:1.2.3.4    查到同IP個數:2", "11", "12", ruler,
                     "GM ID:105    回傳子伺服器 ID:3    您查的IP為:1.2.3.4    查到同IP個數:0",
                     "    回傳子伺服器 ID:3查此IP在此沒有使用任何ID", ruler,
                     "GM ID:105    回傳子伺服器 ID:3    您查的IP為:1.2.3.4    查到同IP個數:4294967295", "13", ruler}));
}

TEST_F(GmManageTest, ChatAnswersGoToTheirChannels) {
  Receive(Body(16, 18).U32(99).Text(B5("系統")));
  Receive(Body(199, 2).U32(105).Name("gm").Text("hi"));
  Receive(Body(199, 4).U32(5001).Text("psst"));
  Receive(Body(199, 6).U32(5002).Text("hey"));
  // A text whose last byte is a Big5 lead byte keeps the whole characters.
  Receive(Body(199, 6).U32(5002).Text(B5("你") + "\xA4"));
  EXPECT_EQ(fakes_.Lines,
            (std::vector<ChatLine>{
                {0, B5("系統"), 0}, {105, "hi", 4}, {5001, "psst", 3}, {5002, "hey", 1}, {5002, B5("你"), 1}}));
}

TEST_F(GmManageTest, TheOnlineListIsReplacedGrownAndShrunk) {
  Receive(Body(199, 10).U32(2).Name("ann").U32(5001).U16(10001).Name("bob").U32(5002).U16(10002));
  Receive(Body(199, 11).Name("cid").U32(5003).U16(10003));
  EXPECT_EQ(GmManageUtf8(console_.StringGrid3),
            (GmManageLines{"玩家ID|玩家名稱|所在場景", "5001|ann|10001", "5002|bob|10002", "5003|cid|10003"}));
  Receive(Body(199, 13).U32(5002));
  Receive(Body(199, 13).U32(5003));  // the last row just goes
  Receive(Body(199, 13).U32(9999));  // an id not in the grid changes nothing
  EXPECT_EQ(GmManageUtf8(console_.StringGrid3), (GmManageLines{"玩家ID|玩家名稱|所在場景", "5001|ann|10001"}));
  // A count far above what the body holds keeps the whole records.
  Receive(Body(199, 10).U32(0xFFFFFFFF).Name("dan").U32(5004).U16(10004).Name("eve").U32(5005));
  EXPECT_EQ(GmManageUtf8(console_.StringGrid3), (GmManageLines{"玩家ID|玩家名稱|所在場景", "5004|dan|10004"}));
}

TEST_F(GmManageTest, ChannelRowsAndTheAnnouncementShareTheChannelGrid) {
  Receive(Body(199, 14).Text("first"));  // an empty grid: row 0
  EXPECT_EQ(GmManageUtf8(console_.StringGrid4), GmManageLines{"(系統公告):||first"});
  Receive(Body(199, 12).U8(3).U32(5001).Text("a"));
  Receive(Body(199, 12).U8(4).U32(5002).Text("b"));  // no name for channel 4
  Receive(Body(199, 14).Text("news"));               // overwrites the last row
  EXPECT_EQ(GmManageUtf8(console_.StringGrid4),
            (GmManageLines{"(系統公告):||first", "密頻|5001|a", "(系統公告):||news"}));
  EXPECT_EQ(GmManageUtf8(console_.Memo7), (GmManageLines{"密頻：5001  a", "：5002  b"}));
}

// A letter's row, the reply slots filled by "傳送", the server's 199/1
// answered with one 199/3 per slot of that player, and 199/7 freeing a slot.
TEST_F(GmManageTest, RepliesWaitInTheirSlotsUntilConfirmed) {
  Receive(Body(199, 3).U32(5001).U32(0).U32(0x40E67600).Text("help"));  // 46000.0 as a double
  Receive(Body(199, 3).U32(5002).U32(0).U32(0).Text("hi"));
  EXPECT_EQ(GmManageUtf8(console_.StringGrid5),
            (GmManageLines{"||", "5001|2025/12/9 00:00:00|help", "5002|1899/12/30 00:00:00|hi"}));

  console_.StringGrid5Click(1);
  console_.StringGrid5KeyDown(true);
  console_.StringGrid5Click(2);
  console_.StringGrid5Click(1);
  console_.Edit4 = "re";
  console_.Button46Click();
  const uint32_t own = 7000;
  EXPECT_EQ(Sent(), (std::vector<std::string>{Body(199, 1).U32(5001).U32(own), Body(199, 1).U32(5002).U32(own),
                                              Body(199, 1).U32(5001).U32(own)}));
  EXPECT_EQ(tools_.Record.MailSlot, 3);

  Receive(Body(199, 1).U32(5001));
  const std::string stamp = net::BodyWriter().Double(clock_.Now()).Take();
  EXPECT_EQ(Sent(), (std::vector<std::string>{Body(199, 3).U32(own).U16(1).U32(5001).Text(stamp + "re"),
                                              Body(199, 3).U32(own).U16(3).U32(5001).Text(stamp + "re")}));
  // 199/7 frees only the slot of that number and player.
  Receive(Body(199, 7).U32(5002).U16(1));
  EXPECT_EQ(tools_.Manager.Slots[1].Slot, 1);
  Receive(Body(199, 7).U32(5001).U16(1));
  EXPECT_EQ(tools_.Manager.Slots[1].Slot, 0);
  EXPECT_EQ(tools_.Manager.FindFreeReplySlot(), 1);
  Receive(Body(199, 1).U32(5001));
  EXPECT_EQ(Sent().size(), 1u);
}

// A reply with no slot to wait in would never be delivered: the writer is
// not asked for, and the console says so.
TEST_F(GmManageTest, AFullReplyTableSendsNothingForThatWriter) {
  for (uint16_t slot = 1; slot <= TGmManage::kSlots; ++slot) tools_.Manager.Slots[slot] = {slot, 1, "x", 0};
  Receive(Body(199, 3).U32(5001).U32(0).U32(0).Text("help"));
  console_.StringGrid5Click(1);
  console_.Edit4 = "re";
  console_.Button46Click();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(tools_.Record.MailSlot, 0);
  EXPECT_EQ(GmManageUtf8(console_.Memo5), GmManageLines{"回信空間已滿,未傳送給玩家ID: 5001"});
}

// Every body cut at every length: a cut inside a byte field faults with one
// "error: " line, any other cut shows what the body holds; nothing is read
// outside it, and the next body is handled.
TEST_F(GmManageTest, CutBodiesFaultOnceOrShowWhatTheyHold) {
  roots_.Write("SERVER.INI", "[G]3\r\n5(b)*x\r\n");
  people_.Set({{5001, "a"}, {105, "g"}});
  const std::string bodies[] = {
      Body(16, 3).U32(5001).U8(1).U32(105),
      Body(16, 4).U32(5001).U16(10001).U16(30).U16(40),
      Body(16, 6).Name("ab").U32(5).Name("cd"),
      Body(16, 9).U8(7),
      Body(16, 10).Name("ab").U32(105).U32(60).Name("cd"),
      Body(16, 11).Name("ab").U32(105).U32(60),
      Body(16, 12).Name("ab").U32(105).U8(1).U32(60),
      Body(16, 14).U16(1).U32(5).Name("ab"),
      Body(16, 15).U16(1).U32(5).Name("ab"),
      Body(16, 18).U32(1).Text("ab"),
      Body(16, 21).U32(1).U32(2).U32(3),
      Body(16, 22).U32(1).U16(305),
      Body(16, 23).U8(1).U32(1).U8(2).U32(3).U8(0),
      Body(16, 23).U8(10).Address(1, 2, 3, 4).U8(2).U32(3).U8(0),
      Body(16, 24).U8(0).U32(5).Address(1, 2, 3, 4),
      Body(16, 25).U8(0).U32(1),
      Body(16, 26).Address(1, 2, 3, 4).U32(105).U8(1).U32(600),
      Body(16, 27).U32(105).Address(1, 2, 3, 4).U32(3).U32(1).U32(11),
      Body(16, 28).U32(42),
      Body(199, 1).U32(5001),
      Body(199, 2).U32(105).Name("gm").Text("hi"),
      Body(199, 3).U32(5001).U32(0).U32(0x40E67600).Text("x"),
      Body(199, 4).U32(5001).Text("x"),
      Body(199, 6).U32(5001).Text("x"),
      Body(199, 7).U32(5001).U16(1),
      Body(199, 10).U32(1).Name("ab").U32(5001).U16(10001),
      Body(199, 11).Name("ab").U32(5001).U16(10001),
      Body(199, 12).U8(1).U32(5001).Text("x"),
      Body(199, 13).U32(5001),
      Body(199, 14).Text("x"),
  };
  const std::string next = Body(16, 9).U8(1);
  for (const std::string& body : bodies) {
    for (std::size_t size = 2; size < body.size(); ++size) {
      SCOPED_TRACE(std::to_string(static_cast<uint8_t>(body[0])) + "/" + std::to_string(static_cast<uint8_t>(body[1])) +
                   " cut to " + std::to_string(size));
      const std::size_t errors = ErrorLines();
      const bool handled(Receive(body.substr(0, size)));
      EXPECT_EQ(ErrorLines() - errors, handled ? 0u : 1u);
      console_.Memo5.clear();
      EXPECT_TRUE(Receive(next));
      EXPECT_EQ(GmManageUtf8(console_.Memo5), GmManageLines{"有重覆的姓名"});
    }
  }
  // The cuts that must fault: inside the byte fields the answer needs.
  for (const std::string& cut :
       {std::string(Body(16, 3).U32(5001)), std::string(Body(16, 9)),
        std::string(Body(16, 23).U8(1).U32(1).U8(2).U32(3)), std::string(Body(16, 24)),
        std::string(Body(199, 2).U32(105)), std::string(Body(199, 11)), std::string(Body(199, 12))})
    EXPECT_FALSE(Receive(cut)) << cut.size();
}

}  // namespace
}  // namespace tools::testing
