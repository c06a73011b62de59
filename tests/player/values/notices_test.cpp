// The local player's notices, refusals and countdowns: the server's bodies
// through the dispatcher, the New-Year countdown on the stepped clock with
// its fireworks a second after the greeting, the corner notice and the
// level-up display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "media/sound/sound_system.h"
#include "net/control_fields.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "player/values/notices.h"
#include "seams/chat.h"
#include "seams/city.h"
#include "seams/crafting_tools.h"
#include "seams/events.h"
#include "seams/minigames.h"
#include "seams/player_events.h"
#include "seams/widgets.h"
#include "testkit/control_form.h"
#include "testkit/heard_sounds.h"
#include "testkit/notice_boxes.h"
#include "testkit/receive.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"
#include "world/world_objects.h"

namespace player {
namespace {

// One list takes the output of several windows, so a test also checks the order between them.
// Prefixes tell them apart: "2:" for the second notice box, "chat" for the chat window, none for
// the first box.
struct NoticesShown final : seams::Chat, seams::City, seams::CraftingTools {
  void ShowText(const std::string& big5, int32_t ms) { Lines.push_back(big5 + "/" + std::to_string(ms)); }
  void ShowSecondText(const std::string& big5, int32_t ms) { Lines.push_back("2:" + big5 + "/" + std::to_string(ms)); }
  void AddTalkLine(int32_t speaker, const std::string& big5, int channel, int colour) override {
    Lines.push_back("chat " + std::to_string(speaker) + " " + big5 + " " + std::to_string(channel) + " " +
                    std::to_string(colour));
  }
  void ClearVillageAttackValue() override { Lines.push_back("village value 0"); }
  void FitPackWindow() override { Lines.push_back("pack window fitted"); }
  std::vector<std::string> Lines;
};

// A request is recorded even when `starts` makes it fail, so `played` lists what was asked for,
// not what ran.
struct CutScenes final : seams::Events, seams::MiniGames {
  bool PlayCutScene(const std::string& file) override {
    played.push_back(file);
    return starts;
  }
  bool MiniGameRunning() override { return miniGame; }
  std::vector<std::string> played;
  bool starts = true, miniGame = false;
};

// Joins the player's handlers to a stepped clock and recording neighbours, so time passes only
// when a test advances it.
class NoticesTest : public ::testing::Test {
 protected:
  NoticesTest() {
    actors::InstallPeopleSeams(seams_, scene_, [] { return nullptr; });
    InstallPlayerSeams(seams_, *actors::HumManage());
    RegisterNoticeMessages(connect_);
    // The id that bodies must name to mean the local player, and the speaker of the lines he says
    // himself.
    Me().Id = 77;
  }
  TPlayer& Me() { return LocalPlayerOf(*actors::HumManage()); }
  ::testing::AssertionResult Receive(std::initializer_list<int> bytes) { return testkit::Receive(connect_, bytes); }
  // Hands over the lines and leaves the list empty, so each check sees only what came since the
  // last one.
  std::vector<std::string> Take() { return std::exchange(shown_.Lines, {}); }

  // Each scope below holds a reference to the object declared before it, so the clock, the control
  // fields and the recorders must stay ahead of their scopes.
  platform::TestClock clock_{5000, 46000.0};
  platform::ScopedClock scopedClock_{clock_};
  net::ControlFields control_;
  testkit::ScopedControl controlScope_{control_};
  platform::Surface surface_{16, 16};
  world::TWorld scene_{surface_};
  base::ServiceSet seams_;
  net::TFConnect connect_;
  NoticesShown shown_;
  testkit::NoticeBoxes s1_{shown_};
  base::ScopedService<seams::Chat> s2_{shown_};
  base::ScopedService<seams::City> s4_{shown_};
  base::ScopedService<seams::CraftingTools> s5_{shown_};
  CutScenes cuts_;
  base::ScopedService<seams::Events> s6_{cuts_};
  base::ScopedService<seams::MiniGames> s7_{cuts_};
};

TEST_F(NoticesTest, TheServersNoticesAndRefusals) {
  struct Case {
    std::initializer_list<int> body;
    std::vector<std::string> lines;
  };
  // An empty list means the code is handled but shows nothing. In the first row the window is
  // fitted before the notice appears; in 92/31 an attack also clears the village value, which the
  // return of peace does not.
  const Case cases[] = {
      {{5, 34, 3}, {"pack window fitted", base::Big5Text("背包空間已擴增") + "/1500"}},
      {{2, 13, 1}, {base::Big5Text("您關閉全頻，無法全頻發話") + "/2000"}},
      {{2, 13, 4}, {}},
      {{2, 13, 6}, {base::Big5Text("您關閉組頻，無法組頻發話") + "/2000"}},
      {{5, 25, 5}, {base::Big5Text("使用傳送功能進入遊樂場者無法定位") + "/4000"}},
      {{5, 25, 4}, {}},
      {{87, 12, 1, 2}, {base::Big5Text("帳棚已有相同夥伴") + "/1500"}},
      {{87, 12, 1, 4}, {}},
      {{87, 12, 2, 9}, {base::Big5Text("身上空間不足") + "/1500"}},
      {{87, 31, 3}, {base::Big5Text("身上金錢將超過上限無法領取") + "/2000"}},
      {{87, 31, 4}, {}},
      {{92, 31, 1, 0},
       {"chat 0 " + base::Big5Text("城正遭到攻擊") + " 0 255", "2:" + base::Big5Text("城正遭到攻擊") + "/1500",
        "village value 0"}},
      {{92, 31, 0, 0},
       {"chat 0 " + base::Big5Text("城已恢復和平") + " 0 255", "2:" + base::Big5Text("城已恢復和平") + "/1500"}},
  };
  for (const Case& c : cases) {
    // The first two bytes, group and sub-message, name the failing row.
    SCOPED_TRACE(std::to_string(*c.body.begin()) + "/" + std::to_string(*(c.body.begin() + 1)));
    ASSERT_TRUE(Receive(c.body));
    EXPECT_EQ(Take(), c.lines);
  }
  // Still the 3 from the first row, while the attack flag is false because the peace row came
  // last.
  EXPECT_EQ(Me().PackRows, 3);
  EXPECT_FALSE(Me().CityUnderAttack);
  // The server marks the next item gained as a conversion, silently.
  EXPECT_EQ(Me().ItemConvertFlag, 0);
  ASSERT_TRUE(Receive({87, 21}));
  EXPECT_EQ(Me().ItemConvertFlag, 1);
  EXPECT_TRUE(Take().empty());
  // The body ends where the result code should be.
  EXPECT_FALSE(Receive({87, 12, 1})) << "a cut body faults before anything shows";
  EXPECT_TRUE(Take().empty());
}

class ItemWorld final : public actors::TSpriteWorld {
 public:
  const gamedb::TGameTables* Tables() override { return &tables; }
  gamedb::TGameTables tables;
};

// 83/6 names the egg's item from the item table in the second box; without
// the tables nothing shows.
TEST_F(NoticesTest, TheEggsItemIsNamedInTheSecondBox) {
  // 0xE9 0x03 is 1001 low byte first. No sprite world is installed yet, so there are no tables to
  // ask, and the message still counts as handled.
  EXPECT_TRUE(Receive({83, 6, 0xE9, 0x03}));
  EXPECT_TRUE(Take().empty());
  testkit::TempRoots roots;
  const testkit::TableRow row = testkit::TableRow(gamedb::kItemFormat, {{gamedb::ItemOffset::Id, 1001}})
                                    .Text(gamedb::ItemOffset::Name, base::Big5Text("蛋糕"));
  roots.Write(gamedb::kItemFormat.Path, testkit::TableFile(gamedb::kItemFormat, {row}));
  ItemWorld world;
  world.tables.Item.LoadFromFile(roots.Files());
  actors::SetSpriteWorld(&world);
  // The answer is kept and checked later, so the global pointer to this local world is cleared
  // straight after the dispatch.
  const bool handled(Receive({83, 6, 0xE9, 0x03}));
  actors::SetSpriteWorld(nullptr);
  EXPECT_TRUE(handled);
  EXPECT_EQ(Take(), std::vector<std::string>{"2:" + base::Big5Text("得到1個 蛋糕") + "/1500"});
}

TEST_F(NoticesTest, MasteryStopsAtTenThousand) {
  // 0x2EE0 is above the limit and is stored as 10000. The next message then lowers it to 5000, so
  // the value replaces the old one instead of being added to it.
  ASSERT_TRUE(Receive({5, 33, 0xE0, 0x2E}));  // 12000
  EXPECT_EQ(Me().Mastery, 10000);
  ASSERT_TRUE(Receive({5, 33, 0x88, 0x13}));  // 5000
  EXPECT_EQ(Me().Mastery, 5000);
}

TEST_F(NoticesTest, TheNewYearCountdownEndsInTheGreetingAndTheFireworksASecondLater) {
  base::Service<seams::PlayerEvents>().StartCountdown(10);
  std::vector<std::string> lines;
  // Second 1 says 9 and second 9 says 1; second 10 brings the greeting and second 11 the
  // fireworks. The twelfth turn shows that nothing more follows.
  for (int second = 0; second < 12; ++second) {
    // Ticking at 999 ms and again at 1000 ms pins the step to the full second, and the extra tick
    // in between must not shift the count.
    clock_.Advance(999);
    Me().TickNewYearCountdown();
    EXPECT_TRUE(shown_.Lines.empty()) << "not before a whole second";
    clock_.Advance(1);
    Me().TickNewYearCountdown();
    for (const std::string& line : Take()) lines.push_back(line);
  }
  std::vector<std::string> expected;
  // The starting number 10 is never spoken, since the first line comes only after a second has
  // passed.
  for (int n = 9; n >= 1; --n)
    expected.push_back("chat 0 " + base::Big5Text("倒數") + std::to_string(n) + base::Big5Text("秒") + " 0 255");
  // The greeting is spoken under the player's own id, while the countdown lines come from speaker
  // 0.
  expected.push_back("chat 77 " + base::Big5Text("恭祝各位玩家2007年新年快樂！！") + " 0 255");
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(cuts_.played, (std::vector<std::string>{"sty\\15010.sty"})) << "one second after the greeting";
  // Starting the cut-scene is what moves the scene state from 0 to 3.
  EXPECT_EQ(control_.SceneState, 3);
  EXPECT_FALSE(Me().CountdownOn);
}

TEST_F(NoticesTest, TheFireworksWaitForNoFightNoGameAndAFreeScreen) {
  struct Case {
    const char* what;
    uint8_t fight, state;
    bool game, starts;
    uint8_t after;
  };
  // State 3 is reached only when all conditions hold. A running cut-scene keeps its state 1, and a
  // failed start leaves 0, so the state must not be set before the player has answered.
  const Case cases[] = {
      {"free", 0, 0, false, true, 3},
      {"fighting", 1, 0, false, true, 0},
      {"a cut-scene runs", 0, 1, false, true, 1},
      {"a mini-game", 0, 0, true, true, 0},
      {"no cut-scene player starts", 0, 0, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All four conditions are set anew for each row; the first row alone leaves the scene state at
    // 3, which would block the next.
    Me().FightState = c.fight;
    control_.SceneState = c.state;
    cuts_.miniGame = c.game;
    cuts_.starts = c.starts;
    ASSERT_TRUE(Receive({23, 151}));
    EXPECT_EQ(control_.SceneState, c.after);
  }
}

TEST_F(NoticesTest, ACornerNoticeWithoutTimeIsClearedUndrawnAndOneLastsThreeSeconds) {
  Me().CornerNoticeOn = 1;
  Me().CornerNoticePic = 4;
  // A time of 0 stands for no start time. That path drops the flag and leaves the picture, unlike
  // the expiry below, which resets the picture to -1 and the time to 0.
  Me().CornerNoticeTime = 0;
  Me().DrawCornerNotice();
  EXPECT_EQ(Me().CornerNoticeOn, 0);
  EXPECT_EQ(Me().CornerNoticePic, 4) << "only the flag goes";

  Me().CornerNoticeOn = 1;
  Me().CornerNoticeTime = clock_.TickCount();
  // At 2999 ms the notice is still on; the next millisecond, 3000, ends it.
  clock_.Advance(2999);
  Me().DrawCornerNotice();
  EXPECT_EQ(Me().CornerNoticeOn, 1);
  clock_.Advance(1);
  Me().DrawCornerNotice();
  EXPECT_EQ(Me().CornerNoticeOn, 0);
  EXPECT_EQ(Me().CornerNoticePic, -1);
  EXPECT_EQ(Me().CornerNoticeTime, 0);

  // Set just before the tick count wraps: it still lasts three seconds.
  clock_.SetTick(0xFFFFFF00u);
  Me().CornerNoticeOn = 1;
  Me().CornerNoticePic = 4;
  Me().CornerNoticeTime = clock_.TickCount();
  // The tick count wraps after 256 ms and reads 2743 here, below the start. Only an unsigned
  // subtraction of the start still gives 2999 elapsed.
  clock_.Advance(2999);
  Me().DrawCornerNotice();
  EXPECT_EQ(Me().CornerNoticeOn, 1);
  clock_.Advance(1);
  Me().DrawCornerNotice();
  EXPECT_EQ(Me().CornerNoticeOn, 0);
}

TEST_F(NoticesTest, APartnerOnlyLevelUpShowsOverThePartner) {
  testkit::HeardSounds sounds({"sound\\wav0153.wav"}, {"7.ogg"});
  media::PlaySoundEffect("7.ogg");  // a voice that the level-up stops
  // PlayerLevelledUp is left unset, so the word goes to the follower of row 3 and the player's own
  // stays empty.
  Me().LevelUpPending = true;
  Me().PartnerLevelledUp = true;
  Me().LevelUpPartnerRow = 3;
  Me().LevelUpText = "Lv 12";
  Me().ShowLevelUp();
  EXPECT_EQ(Me().Followers[3]->FloatWord, "LevelUp");
  EXPECT_EQ(Me().FloatWord, "");
  EXPECT_EQ(Take(), std::vector<std::string>{"Lv 12/6000"});
  EXPECT_EQ(sounds.Heard(), std::vector<std::string>{"sound\\wav0153.wav"}) << "the voice stopped first";
  // The pending flag, the row and the text are all reset, which is why the second call shows and
  // plays nothing.
  EXPECT_FALSE(Me().LevelUpPending);
  EXPECT_EQ(Me().LevelUpPartnerRow, 0);
  EXPECT_EQ(Me().LevelUpText, "");
  Me().ShowLevelUp();
  EXPECT_TRUE(Take().empty()) << "shown once";
  EXPECT_TRUE(sounds.Heard().empty());

  // With both flags set, the bad row must cost only the partner's word, without reaching outside
  // the followers. The player's word is spelt "LevelUP", the partner's "LevelUp".
  Me().LevelUpPending = Me().PlayerLevelledUp = true;
  Me().LevelUpPartnerRow = 11;  // no such row: only the player's word
  Me().PartnerLevelledUp = true;
  Me().ShowLevelUp();
  EXPECT_EQ(Me().FloatWord, "LevelUP");
}

TEST_F(NoticesTest, TheCastleCountAndTheCityMapHoldRunOnceASecond) {
  Me().CastleFlag = 1;
  Me().CastleValue = 3;
  // The castle count measures from the clock's Now, the city map hold further down from its tick
  // count, so each start must be taken from the matching source.
  Me().CastleTime = clock_.Now();
  clock_.Advance(999);
  Me().TickCountdown();
  EXPECT_EQ(Me().CastleValue, 3);
  clock_.Advance(1);
  Me().TickCountdown();
  EXPECT_EQ(Me().CastleValue, 2);

  Me().CityMapHold = true;
  Me().CityMapHoldTick = clock_.TickCount();
  // The limits differ by one millisecond: the castle count steps at exactly 1000, while the hold
  // outlasts 1000 and ends at 1001.
  clock_.Advance(1000);
  Me().TickCityMapHold();
  EXPECT_TRUE(Me().CityMapHold) << "more than a second";
  clock_.Advance(1);
  Me().TickCityMapHold();
  EXPECT_FALSE(Me().CityMapHold);
}

// Experience gained: the player's own or a held partner's, its name and the
// word cut together to 27 bytes on a character, the amount after them.
TEST_F(NoticesTest, ExperienceGainedIsToldForThePlayerAndHisHeldPartners) {
  Me().Name = "Hero";
  // Row 3 gets an id and is marked present, which makes it a held partner; row 4 is left empty for
  // the case that must stay silent.
  Me().Followers[3]->Id = 20003;
  Me().Followers[3]->Present = true;
  Me().Followers[3]->Name = "Pal";
  const std::string word = base::Big5Text("增加經驗值");
  struct Case {
    const char* what;
    std::initializer_list<int> body;
    std::vector<std::string> lines;
  };
  // After the head come the player's id in four bytes, the row (0 for the player himself) and the
  // amount in four bytes, so 0xE8 3 0 0 is 1000. A body that ends after the id is accepted and
  // shows nothing.
  const Case cases[] = {
      {"the player", {23, 135, 77, 0, 0, 0, 0, 0xE8, 3, 0, 0}, {"Hero" + word + "1000/3000"}},
      {"a held partner", {23, 135, 77, 0, 0, 0, 3, 5, 0, 0, 0}, {"Pal" + word + "5/3000"}},
      {"an empty row", {23, 135, 77, 0, 0, 0, 4, 5, 0, 0, 0}, {}},
      {"no such row", {23, 135, 77, 0, 0, 0, 11, 5, 0, 0, 0}, {}},
      {"another player", {23, 135, 78, 0, 0, 0, 0, 5, 0, 0, 0}, {}},
      {"no member", {23, 135, 77, 0, 0, 0}, {}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Receive(c.body)) << c.what;
    EXPECT_EQ(Take(), c.lines) << c.what;
  }
  // Twenty bytes of name and ten of the word make 30. A cut at 27 would split the fourth two-byte
  // character, so three characters stay, 26 bytes in all, and the amount follows uncut.
  Me().Name = std::string(20, 'n');
  ASSERT_TRUE(Receive({23, 135, 77, 0, 0, 0, 0, 9, 0, 0, 0}));
  EXPECT_EQ(Take(), std::vector<std::string>{std::string(20, 'n') + base::Big5Text("增加經") + "9/3000"});
}

}  // namespace
}  // namespace player
