// World notices: every code's text, form and time, the lists of places and
// winners, and bodies whose counts pass their end.
#include "actors/messages/world_notices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/messages/player_cache.h"
#include "actors/people_seam.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "net/field_codec.h"
#include "net/messages/road/small_group_messages.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "platform/system/log.h"
#include "seams/chat.h"
#include "seams/events.h"
#include "seams/player_values.h"
#include "seams/widgets.h"
#include "testkit/notice_boxes.h"
#include "world/world_objects.h"

namespace actors {
namespace {

using base::Big5Text;

// Each line as "chat <speaker> <channel> <colour> <text>" or "notice <ms> <text>".
struct Shown final : seams::Chat {
  // Text goes last because it may hold spaces, and it stays in Big5 bytes, so expected lines have
  // to be built in Big5 as well.
  void AddTalkLine(int32_t speaker, const std::string& big5, int channel, int colour) override {
    lines.push_back("chat " + std::to_string(speaker) + " " + std::to_string(channel) + " " + std::to_string(colour) +
                    " " + big5);
  }
  // Notices land in the same list as talk lines, so a test also sees the order between the two
  // kinds.
  void ShowText(const std::string& big5, int32_t ms) { lines.push_back("notice " + std::to_string(ms) + " " + big5); }
  std::vector<std::string> lines;
};

// One object stands behind both seams so that flag changes and music calls share one list, which
// keeps their order relative to each other.
struct Festival final : seams::PlayerValues, seams::Events {
  void SetFestivalFlag(bool on) override { calls.push_back(on ? "flag on" : "flag off"); }
  void PlaySceneMusic() override { calls.push_back("music"); }
  std::vector<std::string> calls;
};

// Speaker 0, channel 0, colour 255; the literal is UTF-8 and is converted here.
std::string System(const char* utf8) { return "chat 0 0 255 " + Big5Text(utf8); }
// Takes Big5 rather than UTF-8, since the flower test cuts its expected text by bytes before
// passing it in.
std::string Plain(const std::string& big5) { return "chat 0 10 255 " + big5; }
std::string Notice(int ms, const char* utf8) { return "notice " + std::to_string(ms) + " " + Big5Text(utf8); }

// Starts a body with its group and sub code; callers chain the payload on and end with Take().
net::BodyWriter WorldNoticesBody(uint8_t group, uint8_t sub) { return net::BodyWriter(group, sub); }

class WorldNoticesTest : public ::testing::Test {
 protected:
  // The members already exist when this body runs, so the handlers, the cache pointer and the log
  // sink can refer to them.
  WorldNoticesTest() {
    net::ServerChosen = true;
    RegisterWorldNotices(connect);
    SetWHumManage(&cache);
    // Counts log lines that begin with "error: "; rfind with position 0 matches at the start of
    // the line only.
    platform::SetLogSink([this](platform::LogLevel, const std::string& line) {
      if (line.rfind("error: ", 0) == 0) ++errors;
    });
  }
  // Undoes the global state. The sink holds this fixture and the cache pointer names a member, so
  // both are dropped here, before the members are destroyed.
  ~WorldNoticesTest() override {
    platform::SetLogSink({});
    SetWHumManage(nullptr);
    net::ServerChosen = false;
  }
  // Clears the shown lines only; festival.calls and errors keep adding up over several runs within
  // one test.
  std::vector<std::string> Run(const std::string& body) {
    shown.lines.clear();
    connect.DispatchMsg(body);
    return shown.lines;
  }

  net::TFConnect connect;
  // Declared before the seams bound to it, so on destruction the seams go first and never outlive
  // their target.
  Shown shown;
  base::ScopedService<seams::Chat> chatSeam{shown};
  testkit::NoticeBoxes noticeSeam{shown};
  Festival festival;
  base::ScopedService<seams::PlayerValues> playerSeamValues{festival};
  base::ScopedService<seams::Events> eventSeam{festival};
  TWHumManage cache;
  int errors = 0;
};

// An empty list means the code prints nothing. Together with the zero error count at the end, it
// shows that such a code is accepted quietly rather than reported as a fault.
TEST_F(WorldNoticesTest, CodesShowTheirTextsInTheirForms) {
  struct Case {
    uint8_t group, sub, code;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {23, 57, 2, {System("各位親愛的玩家,喜從天降的活動已經結束了")}},
      {23,
       57,
       21,
       {System("各位親愛的玩家，新年禮盒活動開始囉！從現在起到大年初五(2/"
               "22)晚上24:"
               "00為止，只要打10級以上的怪就有機會獲得新年禮盒﹔雙點禮盒就能夠換得各式各樣的獎品，敬請各位親愛的玩家千"
               "萬不要錯過囉。")}},
      {23, 57, 13, {}},
      {23, 57, 14, {}},
      {23, 57, 19, {}},
      {23, 57, 20, {}},
      {69,
       1,
       2,
       {System("團P活動開始了！請各位十級以上有興趣的玩家前往米爾村活動中心二樓，找團P服務員報名，前十名優勝者可以獲得"
               "各種不同的紀念獎品，前三名還有好用的特殊道具等著你喔！")}},
      {69, 1, 8, {Notice(2000, "團P大賽準備中")}},
      {69, 1, 21, {Notice(0, "團p自動配對撮合中.....")}},
      {69, 1, 24, {System("您的共同提領區已滿，請於下次維護前空出足夠提領空間，維護後將會補發")}},
      {69, 1, 25, {}},
      {69, 3, 4, {System("Orrinvale4P挑戰賽已經結束囉，敬請等待名次另行公告")}},
      {69, 3, 9, {Notice(2000, "Orrinvale4P挑戰賽專用伺服器，無法刪除角色")}},
      {25, 31, 1, {Plain(Big5Text("您的花束已順利送達"))}},
      {25, 31, 2, {Plain(Big5Text("對方物品欄己滿"))}},
      {25, 31, 3, {Notice(1500, "金錢不足")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.group) + "/" + std::to_string(c.sub) + " code " + std::to_string(c.code));
    EXPECT_EQ(Run(WorldNoticesBody(c.group, c.sub).U8(c.code).Take()), c.lines);
  }
  // These calls go straight to the function, not through Run, so the list is cleared by hand. The
  // two codes together give a single line.
  shown.lines.clear();
  RevArenaNotice(2);
  RevArenaNotice(8);
  EXPECT_EQ(shown.lines,
            (std::vector<std::string>{System("各位親愛的玩家,今日擂台比武時間己經結束,請於下次再一決高下吧")}));
  EXPECT_EQ(errors, 0);
}

// The three runs add up in festival.calls, which Run doesn't clear. They give two pairs in total,
// and in each pair the flag changes before the music is replayed.
TEST_F(WorldNoticesTest, TheChristmasCodesSetTheFlagAndReplayTheMusic) {
  Run(WorldNoticesBody(23, 57).U8(25).Take());
  Run(WorldNoticesBody(23, 57).U8(26).Take());
  Run(WorldNoticesBody(23, 57).U8(24).Take());
  EXPECT_EQ(festival.calls, (std::vector<std::string>{"flag on", "music", "flag off", "music"}));
}

TEST_F(WorldNoticesTest, WinnersAndPlacesListTheirNames) {
  // Writes each list as a 32-bit count, then a 32-bit length and the bytes for each name: {"ann",
  // "bo"} becomes 2, 3, ann, 2, bo. An empty list still writes its count of 0.
  const auto names = [](net::BodyWriter b, std::vector<std::vector<std::string>> lists) {
    for (const auto& list : lists) {
      b.U32(static_cast<uint32_t>(list.size()));
      for (const std::string& n : list) b.U32(static_cast<uint32_t>(n.size())).Bytes(n);
    }
    return b.Take();
  };
  // Empty winner lists still print a line each, with a count of 0.
  EXPECT_EQ(Run(names(WorldNoticesBody(69, 2), {{}, {}, {}})),
            (std::vector<std::string>{System("第一名名單為:共0名"), System("第二名名單為:共0名"),
                                      System("第三名名單為:共0名")}));
  // A comma follows every name, the last included, so two names read "ann,bo," before the count of
  // 2.
  EXPECT_EQ(Run(names(WorldNoticesBody(69, 2), {{"ann", "bo"}, {}, {"cy"}}))[0], System("第一名名單為:ann,bo,共2名"));
  shown.lines.clear();
  // Unlike the winners, a place without teams gets no line, and the later ones keep their number:
  // the third list still prints as place 3. The second argument becomes the speaker.
  RevTeamPlaces({std::vector<uint32_t>{3, 12}, {}, {7}}, 1001);
  EXPECT_EQ(shown.lines, (std::vector<std::string>{"chat 1001 0 255 " + Big5Text("第1名:  第3組 第12組 "),
                                                   "chat 1001 0 255 " + Big5Text("第3名:  第7組 ")}));
  // This name has no length in front; it is the whole rest of the body.
  EXPECT_EQ(Run(WorldNoticesBody(61, 10).Bytes("ann").Take()),
            (std::vector<std::string>{System("恭喜本期樂透頭獎得獎人:") + "ann"}));
  EXPECT_EQ(errors, 0);
}

// A count or a name past the body: one fault, nothing printed.
TEST_F(WorldNoticesTest, ListsPastTheirBodyFaultOnceAndPrintNothing) {
  // The second body holds one complete name, yet nothing may be printed, so reading has to succeed
  // before any line is shown.
  const std::string bad[] = {
      WorldNoticesBody(69, 2).U32(0).U32(0).Take(),                                 // no third count
      WorldNoticesBody(69, 2).U32(2).U32(3).Bytes("ann").Take(),                    // a second name missing
      WorldNoticesBody(69, 2).U32(1).U32(300).Bytes(std::string(300, 'a')).Take(),  // a name of 256 bytes or more
      WorldNoticesBody(69, 1).Take(),                                               // no code
  };
  for (const std::string& body : bad) EXPECT_TRUE(Run(body).empty());
  EXPECT_EQ(errors, 4);
}

TEST_F(WorldNoticesTest, FlowersFromACachedSenderOnly) {
  // Player 77 isn't cached yet, so the message shows nothing; the same body is sent again once the
  // record is in.
  EXPECT_TRUE(Run(WorldNoticesBody(25, 32).U32(77).Take()).empty());
  net::BodyWriter record;
  // The record begins with the player's id, and the name is the first LenText. The fields must
  // stay in this order and width for the name to be found.
  record.U32(77).U8(3).U8(0).U8(1).U16(1).U16(0).U16(0).U8(0).U8(0).U8(0).U32(0).U32(0).U8(0).U8(0);
  record.U16(0).U8(0).U8(0).U8(1).U8(0).U8(0).LenText(std::string(17, 'n')).LenText("").U32(0).U32(0).U8(0);
  cache.AddFromRecord(record.Take());
  // The head is cut to 23 bytes, the line to 33.
  const std::string head = Big5Text("您收到") + std::string(17, 'n');
  // The opening words take 6 bytes, so a 17-byte name fills the 23 exactly, and the 10 bytes of
  // the ending fill the 33.
  EXPECT_EQ(Run(WorldNoticesBody(25, 32).U32(77).Take()),
            (std::vector<std::string>{Plain((head.substr(0, 23) + Big5Text("寄送的花束")).substr(0, 33))}));
}

// Group 37: a cached player's contest values, the arena notices, and a team
// ranking whose count runs past its body (one fault, nothing printed).
TEST_F(WorldNoticesTest, WorldPlayerValuesReachTheCachedPlayer) {
  // The persons of a running program, with their own cache.
  platform::Surface surface(64, 64);
  // The world and its surface are declared before the services installed over them, and so outlive
  // them.
  world::TWorld world(surface);
  base::ServiceSet people;
  InstallPeopleSeams(people, world, [] { return nullptr; });
  // This hides the fixture's cache: the record must go into the manager that is current now, not
  // the one set in the constructor.
  TWHumManage& cache = *WHumManage();
  net::BodyWriter record;
  record.U32(60).U8(3).U8(0).U8(1).U16(1).U16(0).U16(0).U8(0).U8(0).U8(0).U32(0).U32(0).U8(0).U8(0);
  record.U16(0).U8(0).U8(0).U8(1).U8(0).U8(0).LenText("ann").LenText("").U32(0).U32(0).U8(0);
  cache.AddFromRecord(record.Take());
  // The first number picks the value: 1 the team score, 2 the team rank, 6 the challenge wins.
  // 0x1234 has two different bytes, so a swapped or lost byte would show.
  EXPECT_TRUE(Run(net::HumanValue{1, 60, 0x1234}.Encode()).empty());
  EXPECT_TRUE(Run(net::HumanValue{2, 60, 7}.Encode()).empty());
  EXPECT_TRUE(Run(net::HumanValue{6, 60, 8}.Encode()).empty());
  const TWorldPlayer* ann = cache.FindPlayer(60);
  ASSERT_NE(ann, nullptr);
  EXPECT_EQ(ann->TeamPkScore, 0x1234);
  EXPECT_EQ(ann->TeamPkRank, 7);
  EXPECT_EQ(ann->ChallengeWins, 8);
  shown.lines.clear();
  // The direct call supplies the expected text for the message below; the check that it isn't
  // empty keeps two empty lists from passing as equal.
  RevArenaNotice(3);
  const std::vector<std::string> notice = shown.lines;
  EXPECT_FALSE(notice.empty());
  EXPECT_EQ(Run(net::ArenaNotice{3}.Encode()), notice);
  EXPECT_TRUE(Run(WorldNoticesBody(37, 4).Take()).empty());

  net::ArenaRank rank;
  rank.Places = {{{4, 5}, {}, {9}}};
  std::string cut = rank.Encode();
  // Cutting after encoding leaves the counts as written while the body ends two bytes too soon.
  cut.resize(cut.size() - 2);
  EXPECT_TRUE(Run(cut).empty());
  EXPECT_EQ(errors, 1);
}

}  // namespace
}  // namespace actors
