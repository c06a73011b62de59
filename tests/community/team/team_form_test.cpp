// The partner team window: its pages, the duties it carries out and sends,
// the expel refusals, the rename, and the partners the server sends into
// the fight (19/4, 19/9).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "actors/messages/actor_messages.h"
#include "actors/messages/player_cache.h"
#include "actors/persons/follow_npc.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "community/community_seams.h"
#include "community/team/team_form.h"
#include "community/team/team_manage.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "items/bag/forage_partner.h"
#include "items/windows/express_form.h"
#include "net/messages/partners/partner_messages.h"
#include "net/protocol.h"
#include "player/partners/pet_status_form.h"
#include "player/player.h"
#include "seams/community_window.h"
#include "seams/crafting_tools.h"
#include "seams/fight.h"
#include "seams/housing_utensils.h"
#include "seams/player_skills.h"
#include "testkit/bytes.h"
#include "testkit/cached_players.h"
#include "testkit/local_player_maker.h"
#include "testkit/notice_boxes.h"
#include "testkit/receive.h"
#include "testkit/table_writer.h"
#include "testkit/talk_boxes.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"
#include "widgets/drawing/element_icon.h"
#include "widgets/text/message_markup.h"

namespace community {
namespace {

// Sets up a local player with partners, drives the team window through its click and refresh
// methods, and checks three outputs: queued message bodies, timed notices and questions in talk
// boxes. Fakes stand in for the fight and other services, and some tests feed server messages in
// through Receive. Window slots count from 1 on the page shown, while partner rows index the
// player's Followers; with few partners the two often have the same number. RefreshRows copies the
// player's state into the window, so tests change that state first, refresh, and then look at the
// widgets.
struct TeamFormSink : net::OutgoingSink {
  std::vector<std::string> Bodies;
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
};

struct TeamFormNotices {
  std::vector<std::pair<std::string, int32_t>> Shown;
  void ShowText(const std::string& big5, int32_t ms) { Shown.emplace_back(big5, ms); }
};

// Fight service with its answers set by the test. Forced and Forbidden start at 0, which matches
// no partner, as their ids start at 12001. Marking, advancing and opening the organisation write
// to one shared Log, so a test can check their order as well as their number.
struct Fight : seams::Fight {
  // Empty means that no fighter is to give a command, and a duty click in a fight then does
  // nothing.
  std::optional<uint8_t> Current;
  uint32_t Forced = 0, Forbidden = 0;
  bool IsForcedFighter(uint32_t npcId) override { return npcId == Forced; }
  bool IsForbiddenFighter(uint32_t npcId) override { return npcId == Forbidden; }
  std::vector<std::string> Log;
  std::optional<uint8_t> CurrentFighterKind() override { return Current; }
  void MarkCurrentFighterActed() override { Log.push_back("acted"); }
  void AdvanceToNextFighter() override { Log.push_back("next"); }
  bool Offered = false;
  uint32_t CurrentPlayer = 0;
  bool BattleOrganOffered() override { return Offered; }
  bool IsCurrentFighter(uint32_t playerId) override { return playerId == CurrentPlayer; }
  void OpenBattleOrgan() override { Log.push_back("organ"); }
};

struct Utensils : seams::HousingUtensils {
  int Asked = 0;
  void AskPauseMaking() override { ++Asked; }
};

// The NPC table the expel question reads: its default set (list 1 holds
// item 21000) and the hired-mercenary word.
struct NpcTables : actors::TSpriteWorld {
  NpcTables() {
    namespace NpcOff = gamedb::NpcOffset;
    std::vector<testkit::TableRow> rows;
    rows.push_back(testkit::TableRow(gamedb::kNpcFormat, {{NpcOff::Id, 12001}, {NpcOff::Int136, 1}}));
    rows.push_back(testkit::TableRow(gamedb::kNpcFormat, {{NpcOff::Id, 12002}, {NpcOff::Word116, 1}}));
    roots.Write("Data\\Npc.Dat", testkit::TableFile(gamedb::kNpcFormat, rows));
    // The table is read back from a file under temporary roots, so it has to be written before
    // this load and loaded before the world is made current.
    tables.Npc.LoadFromFile(roots.Files());
    actors::SetSpriteWorld(this);
  }
  // The sprite world is a global pointer to this object; it has to be cleared here or later tests
  // would reach a destroyed table.
  ~NpcTables() override { actors::SetSpriteWorld(nullptr); }
  const gamedb::TGameTables* Tables() override { return &tables; }
  testkit::TempRoots roots;
  gamedb::TGameTables tables;
};

// Each fake is declared before the scope that installs it, so the scope ends first on destruction
// and no service points at a destroyed fake. The window comes last, after everything it may call.
class TeamFormTest : public ::testing::Test {
 protected:
  TeamFormTest() {
    net::ServerChosen = true;
    net::SetFConnect(&connect);
    connect.SetOutgoingSink(&sink);
    community::RegisterCommunityMessages(connect);
    net::RegisterPartnerMessages(connect);
    // This id is what server messages and the fight fake must name to mean the local player.
    Me().Id = 7000;
  }
  ~TeamFormTest() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }
  player::TPlayer& Me() { return player.Player(); }
  // n more partners: number k has NPC id 12000 + k, kind 1, one life each; their rows.
  std::vector<uint8_t> Partners(int n) {
    std::vector<uint8_t> rows;
    for (int k = 1; k <= n; ++k) {
      // Counting on from PartnerCount lets a test call this more than once: Partners(5) and then
      // Partners(1) adds 12006, named "n6".
      const int number = Me().PartnerCount + 1;
      const uint8_t row = Me().AddPartner(static_cast<uint32_t>(12000 + number));
      // Row 0 stands for no partner, so a returned 0 means the partner was not added.
      EXPECT_NE(row, 0);
      actors::TFollowNpc& f = *Me().Followers[row];
      f.Id = 12000 + number;  // no NPC table here to give it
      f.PartnerKind = 1;
      f.Lives = 1;
      f.Name = "n" + std::to_string(number);
      rows.push_back(row);
    }
    return rows;
  }
  // Leaves the sink empty, so every check covers the bodies queued since the last call and an
  // unexpected extra message fails the comparison.
  std::vector<std::string> Taken() { return std::exchange(sink.Bodies, {}); }
  ::testing::AssertionResult Receive(const std::string& body) { return testkit::Receive(connect, body); }

  TeamFormSink sink;
  net::TFConnect connect;
  testkit::LocalPlayerMaker player;
  TeamFormNotices notices;
  testkit::NoticeBoxes noticeScope{notices};
  testkit::TalkBoxes talk;
  Fight fight;
  base::ScopedService<seams::Fight> fightScope{fight};
  TNB_TeamManage team;
  THJ_TeamForm form;
};

TEST_F(TeamFormTest, FivePartnersFitOnePageAndTheSixthStandsAloneOnPageTwo) {
  Partners(5);
  // Page 2 does not exist with five partners, so the refresh has to bring the window back to page
  // 1.
  form.Page = 2;
  form.RefreshRows();
  EXPECT_EQ(form.Page, 1);
  EXPECT_FALSE(form.Back->Visible || form.Forward->Visible);
  Partners(1);
  form.RefreshRows();
  EXPECT_TRUE(form.Back->Visible && form.Forward->Visible);
  form.PageForward();
  // The second step forward has nowhere to go and must stay on page 2; the two steps back below
  // test the lower end in the same way.
  form.PageForward();
  EXPECT_EQ(form.Page, 2);
  form.RefreshRows();
  std::vector<int> names;
  // Index 0 of the row widgets is not used; the five rows are 1 to 5, and partner six stands in
  // row 1 of page 2.
  for (int k = 1; k <= 5; ++k) names.push_back(form.Names[k]->Visible);
  EXPECT_EQ(names, (std::vector<int>{1, 0, 0, 0, 0}));
  EXPECT_EQ(form.Names[1]->Text, "n6");
  form.PageBack();
  form.PageBack();
  EXPECT_EQ(form.Page, 1);
}

// Each case sets up the partner's state, writes the wanted duty into slot 1 and clicks the slot.
// The whole list of bodies is compared, so order counts: riding the main partner must send the
// recall (19/2) before the ride request (15/11). The battle message 19/1 carries a 32-bit id, the
// line-up message 19/4 a 16-bit one.
TEST_F(TeamFormTest, DutiesSendTheirMessagesInOrder) {
  using Bodies = std::vector<std::string>;
  constexpr uint32_t kNone = 0, kFirst = 12001;
  struct Case {
    const char* what;
    bool mainPartner, ridden;
    uint32_t forced, forbidden;
    uint8_t duty;
    Bodies sent;
    std::string notice;
    int32_t ms;
  } cases[] = {
      {"riding the main partner recalls it first",
       true,
       false,
       kNone,
       kNone,
       THJ_TeamForm::Ridden,
       {testkit::Bytes({19, 2}), testkit::Bytes({15, 11, 1, 0xE1, 0x2E, 0, 0})},
       "",
       0},
      {"standby on the ridden one dismounts",
       false,
       true,
       kNone,
       kNone,
       THJ_TeamForm::Standby,
       {testkit::Bytes({15, 12, 1, 0xE1, 0x2E, 0, 0})},
       "",
       0},
      {"standby on a forced main partner only tells",
       true,
       false,
       kFirst,
       kNone,
       THJ_TeamForm::Standby,
       {},
       base::Big5Text("該NPC為強制出戰"),
       1200},
      {"the main partner",
       false,
       false,
       kNone,
       kNone,
       THJ_TeamForm::MainPartner,
       {testkit::Bytes({19, 1, 0xE1, 0x2E, 0, 0})},
       "",
       0},
      {"a forbidden partner never fights",
       false,
       false,
       kNone,
       kFirst,
       THJ_TeamForm::MainPartner,
       {},
       base::Big5Text("該NPC禁止出戰"),
       1200},
      {"into the line-up",
       false,
       false,
       kNone,
       kNone,
       THJ_TeamForm::Lineup,
       {testkit::Bytes({19, 4, 0xE1, 0x2E})},
       "",
       0},
      {"the main partner never joins the line-up",
       true,
       false,
       kNone,
       kNone,
       THJ_TeamForm::Lineup,
       {},
       base::Big5Text("無法設定跟隨NPC為參戰"),
       2000},
  };
  const uint8_t row = Partners(1).at(0);
  // The expected bodies hold fixed bytes and the loop works slot 1, so the cases make sense only
  // with the partner in row 1.
  ASSERT_EQ(row, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    notices.Shown.clear();
    fight.Forced = c.forced;
    fight.Forbidden = c.forbidden;
    // The main partner is known by row, and 0 means none. A ride is spread over three values, the
    // player's Riding and RiddenRow and the partner's Mounted, which are set together so that no
    // case starts half mounted.
    Me().MainPartnerRow = c.mainPartner ? row : 0;
    Me().Riding = c.ridden ? 1 : 0;
    Me().RiddenRow = c.ridden ? row : 0;
    Me().Followers[row]->Mounted = c.ridden ? 1 : 0;
    // A ride request leaves its flag set, and with the flag set the next toggle would not ask
    // again. The first case rides, so the flags are cleared for the cases after it.
    form.RideFlag.fill(0);
    form.DutyState[1] = c.duty;
    form.ClickPartnerSlot(1);
    EXPECT_EQ(Taken(), c.sent);
    if (!c.notice.empty()) {
      // A missing notice makes at(0) throw, which fails the test instead of reading past the end.
      EXPECT_EQ(notices.Shown.at(0), std::make_pair(c.notice, c.ms));
    }
  }
}

// The server's end of a ride (15/17) clears the riding marks, so the battle
// organisation's ride handling of that row then treats the partner as any
// partner not ridden: it asks to ride it (15/11) instead of doing nothing.
TEST_F(TeamFormTest, TheServersEndOfARideClearsTheRidingMarks) {
  const std::unique_ptr<seams::CommunityWindow> window = MakeEmotionWindowSeams();
  base::ScopedService<seams::CommunityWindow> windowScope{*window};
  // These are the handlers of the actors namespace; the fixture registers the net function of the
  // same name. The window pointer is declared before its scope, so the service is withdrawn before
  // the window is destroyed.
  actors::RegisterPartnerMessages(connect);
  const uint8_t row = Partners(1).at(0);
  const std::string ride = testkit::Bytes({15, 11, 1, 0xE1, 0x2E, 0, 0});
  form.DutyState[1] = THJ_TeamForm::Ridden;
  form.ClickPartnerSlot(1);
  ASSERT_EQ(Taken(), std::vector<std::string>{ride});
  // The flag is set by the request itself, before any answer from the server. Without this check
  // the cleared flags below would prove nothing.
  ASSERT_EQ(form.RideFlag[row], 1);
  // The server's start of the ride is not played here, so the player is put into the riding state
  // by hand.
  Me().Riding = 1;
  ASSERT_TRUE(Receive(testkit::Bytes({15, 17, 0x58, 0x1B, 0, 0})));  // the player, id 7000
  // Every partner row is checked, not just the one that was ridden.
  for (uint8_t r = 1; r <= player::kPartnerRows; ++r) EXPECT_EQ(form.RideFlag[r], 0) << "row " << int(r);
  Me().Riding = 0;
  // Takes a partner row, unlike ClickPartnerSlot, which takes a window slot. With the flag cleared
  // it sends the same 15/11 body as the first request.
  form.ToggleRide(row);
  EXPECT_EQ(Taken(), std::vector<std::string>{ride});
}

TEST_F(TeamFormTest, InAFightOnlyTheCurrentFighterChangesDuties) {
  Partners(1);
  Me().FightState = 1;
  form.DutyState[1] = THJ_TeamForm::MainPartner;
  // The player is in a fight but no fighter is current: the click is dropped, with no message and
  // no step in the fight.
  form.ClickPartnerSlot(1);
  EXPECT_TRUE(Taken().empty());
  EXPECT_TRUE(fight.Log.empty());
  fight.Current = 1;
  form.Show();
  // RefreshRows derives DutyState from the player's data, so tests write the wanted duty last,
  // right before the click that carries it out.
  form.DutyState[1] = THJ_TeamForm::MainPartner;
  form.ClickPartnerSlot(1);
  EXPECT_EQ(Taken(), (std::vector<std::string>{testkit::Bytes({19, 1, 0xE1, 0x2E, 0, 0})}));
  EXPECT_EQ(fight.Log, (std::vector<std::string>{"acted", "next"}));
  EXPECT_FALSE(form.Visible);
  // A refused duty is no command: the fighter keeps his turn and the window stays.
  struct Case {
    const char* what;
    uint8_t duty;
    uint32_t forced;
    const char* notice;
    int32_t ms;
  } refusals[] = {
      {"standby on a forced main partner", THJ_TeamForm::Standby, 12001, "該NPC為強制出戰", 1200},
      {"the main partner again", THJ_TeamForm::MainPartner, 0, nullptr, 0},
      {"riding in a fight", THJ_TeamForm::Ridden, 0, "戰鬥中不可點選", 2000},
  };
  for (const Case& c : refusals) {
    SCOPED_TRACE(c.what);
    fight.Log.clear();
    notices.Shown.clear();
    fight.Forced = c.forced;
    // Makes slot 1 the main partner already: standby then meets the forced-fighter rule, and
    // choosing main partner again changes nothing and is refused without a notice.
    Me().MainPartnerRow = 1;
    form.Show();
    form.DutyState[1] = c.duty;
    form.ClickPartnerSlot(1);
    EXPECT_TRUE(Taken().empty());
    EXPECT_TRUE(fight.Log.empty());
    EXPECT_TRUE(form.Visible);
    if (c.notice) {
      EXPECT_EQ(notices.Shown, (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text(c.notice), c.ms}}));
    }
  }
}

// A duty given in the player's turn moves the fight on and hides the window;
// only a player fighter is marked as having given its command, and a
// standby in the fight marks none.
TEST_F(TeamFormTest, ADutyInAFightMarksOnlyAPlayerFighter) {
  // The fighter kinds 1 and 2 count as players here and 4 does not: with current 1 or 2 the log is
  // "acted", "next", with 4 just "next". Standby in kind 1's turn also logs only "next".
  Partners(1);
  Me().FightState = 1;
  struct Case {
    const char* what;
    uint8_t duty, activeRow, current;
    std::vector<std::string> log;
  } cases[] = {
      {"a main partner in the player's turn", THJ_TeamForm::MainPartner, 0, 1, {"acted", "next"}},
      {"a main partner in another player's fighter's turn", THJ_TeamForm::MainPartner, 0, 2, {"acted", "next"}},
      {"a main partner in a partner's turn", THJ_TeamForm::MainPartner, 0, 4, {"next"}},
      {"standby of the main partner", THJ_TeamForm::Standby, 1, 1, {"next"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fight.Log.clear();
    fight.Current = c.current;
    // Standby has a main partner to call back only if one is set, hence row 1 in the last case and
    // 0 in the others.
    Me().MainPartnerRow = c.activeRow;
    form.Show();
    form.DutyState[1] = c.duty;
    form.ClickPartnerSlot(1);
    // One message goes out in each case; the bytes themselves are covered by the duties test.
    EXPECT_EQ(Taken().size(), 1u);
    EXPECT_EQ(fight.Log, c.log);
    EXPECT_FALSE(form.Visible);
  }
}

// Walks through the reasons that stop an expulsion, then removes them all and follows the question
// to its OK. Each refusal must give its one notice and open no talk box.
TEST_F(TeamFormTest, ExpellingChecksInOrderThenAsks) {
  const uint8_t row = Partners(1).at(0);
  actors::TFollowNpc& f = *Me().Followers[row];
  struct Case {
    const char* what;
    // Lambdas without captures convert to this plain function pointer, so a case can change the
    // player, the partner or the window.
    void (*set)(player::TPlayer&, actors::TFollowNpc&, THJ_TeamForm&);
    std::string notice;
    int32_t ms;
  } cases[] = {
      {"making", [](player::TPlayer&, actors::TFollowNpc&, THJ_TeamForm& w) { w.DutyState[1] = 3; },
       base::Big5Text("製作物品中，不可驅逐！"), 2000},
      {"for sale in the partner stall", [](player::TPlayer&, actors::TFollowNpc& p, THJ_TeamForm&) { p.ForSale = 1; },
       base::Big5Text("販售中的夥伴，無法驅逐"), 1200},
      {"fallen in the castle war",
       [](player::TPlayer&, actors::TFollowNpc& p, THJ_TeamForm&) {
         // Both marks are set on purpose: the expected notice is the castle war one, which shows
         // that this check comes before the one for a ridden partner.
         p.CastleWarDead = 1;
         p.Mounted = 1;
       },
       base::Big5Text("城戰期間,陣亡夥伴不能放逐"), 1200},
      {"ridden", [](player::TPlayer&, actors::TFollowNpc& p, THJ_TeamForm&) { p.Mounted = 1; },
       base::Big5Text("騎乘時不可放逐!"), 1500},
      {"in a fight", [](player::TPlayer& me, actors::TFollowNpc&, THJ_TeamForm&) { me.FightState = 4; },
       base::Big5Text("戰鬥中不可以放逐夥伴"), 1200},
      {"wearing", [](player::TPlayer&, actors::TFollowNpc& p, THJ_TeamForm&) { p.ExtraEquip[7].ItemId = 5; },
       base::Big5Text("請卸下") + "n1" + base::Big5Text("的裝備, 再執行驅逐"), 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    notices.Shown.clear();
    // Undoes what any earlier case set, so that a refusal comes from the current case alone.
    form.DutyState.fill(0);
    f.Mounted = f.ForSale = f.CastleWarDead = 0;
    f.ExtraEquip[7].ItemId = 0;
    Me().FightState = 0;
    c.set(Me(), f, form);
    form.ClickExpelPartner(1);
    EXPECT_EQ(notices.Shown, (std::vector<std::pair<std::string, int32_t>>{{c.notice, c.ms}}));
    EXPECT_EQ(talk.Count(), 0u);
  }
  // The last case leaves an item worn and the loop resets only at its start, so the state is
  // cleared once more for the steps below.
  f.ExtraEquip[7].ItemId = 0;
  Me().FightState = 0;
  form.DutyState.fill(0);
  for (uint8_t shown : {1, 0}) {
    // The partner out on an express delivery stays, the window shown or
    // closed while the delivery runs.
    SCOPED_TRACE(int{shown});
    // Lives for one pass of the loop; the delivery is gone with it, so it does not block the
    // question asked further down.
    items::TVX_ExpressForm express;
    express.SetPartner(12001, "n1");
    express.Visible = shown;
    notices.Shown.clear();
    form.ClickExpelPartner(1);
    EXPECT_EQ(notices.Shown,
              (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text("快遞中的夥伴，無法驅逐"), 1200}}));
  }
  // So does the partner out searching for items.
  items::SetForagingPartnerId(12001);
  notices.Shown.clear();
  form.ClickExpelPartner(1);
  // The foraging partner is kept outside the fixture, so it is reset before the check; otherwise
  // the id would stay set for the question below and for other tests.
  items::SetForagingPartnerId(0);
  EXPECT_EQ(notices.Shown,
            (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text("找尋物品中的夥伴，不可驅逐"), 1200}}));
  // The OK dismisses the partner and hides the potential window.
  struct Potential final : seams::CraftingTools {
    int Hidden = 0;
    void HidePotentialWindow() override { ++Hidden; }
  } potential;
  base::ScopedService<seams::CraftingTools> potentialScope{potential};
  // Nothing stands in the way any more, so the same click now asks instead of refusing.
  form.ClickExpelPartner(1);
  EXPECT_EQ(talk.Last().Text(), base::Big5Text("確定要放逐") + "n1" + base::Big5Text("？"));
  // The partner speaks it, drawn from his own NPC record.
  EXPECT_EQ(talk.Last().Speaker.NpcId, 12001);
  EXPECT_EQ(talk.Last().Speaker.Name, "n1");
  talk.Last().OkClick();
  // The sink has not been emptied before in this test, so a single body also shows that the
  // refused clicks sent nothing. The dismissal names the partner by row, not by id.
  EXPECT_EQ(Taken(), (std::vector<std::string>{testkit::Bytes({15, 2, row})}));
  EXPECT_EQ(potential.Hidden, 1);
}

TEST_F(TeamFormTest, ARenameGoesOutOnlyWhenChanged) {
  Partners(2);
  Me().Followers[2]->PartnerKind = 2;  // only kind 1 takes a new name
  form.RefreshRows();
  form.BeginRename(2);
  EXPECT_TRUE(form.Names[2]->ReadOnly);
  form.BeginRename(1);
  ASSERT_FALSE(form.Names[1]->ReadOnly);
  // Committing the old name ends the edit without a message.
  form.CommitRename();  // unchanged
  EXPECT_TRUE(Taken().empty());
  EXPECT_TRUE(form.Names[1]->ReadOnly);
  form.BeginRename(1);
  // Letters, digits and double-byte characters only, at most 14 bytes.
  form.Names[1]->SetText("");
  // The characters go in byte by byte, as typed. Space and "!" are dropped, leaving "Neo" (3
  // bytes); the double-byte character makes 5 and the digits 0 to 8 make 14, so "9" and "x" no
  // longer fit. The cast keeps bytes above 127 from turning negative.
  for (char ch : std::string("N e!o") + base::Big5Text("小") + "0123456789x") form.Names[1]->InputChar(uint8_t(ch));
  EXPECT_EQ(form.Names[1]->Text, "Neo" + base::Big5Text("小") + "012345678");
  form.Names[1]->SetText("Neo");
  form.CommitRename();
  // The body is the row followed by the bare name, with no length in front.
  EXPECT_EQ(Taken(), (std::vector<std::string>{testkit::Bytes({15, 6, 1, 'N', 'e', 'o'})}));
  EXPECT_EQ(form.RenameNumber, 0);
  // A rename whose number now names another partner is dropped: the old
  // text back, read-only and without the editing skin.
  testkit::WidgetHarness h;
  // Gives the editing skin a picture to load, so that its presence and removal can be seen in
  // PicIndex.
  h.AddSolid("Panel26", 86, 22, 0x1234);
  form.RefreshRows();
  form.BeginRename(1);
  // The skin must be on at this point, or the later check for -1 would pass without testing
  // anything.
  ASSERT_GE(form.Names[1]->PicIndex, 0);
  form.Names[1]->SetText("Half");
  // The slot keeps its number but now holds partner 12009 instead of 12001, so finishing the edit
  // would rename the wrong one.
  Me().Followers[1]->Id = 12009;
  form.RefreshRows();
  EXPECT_EQ(form.RenameNumber, 0);
  EXPECT_TRUE(form.Names[1]->ReadOnly);
  EXPECT_EQ(form.Names[1]->PicIndex, -1);
  // The text comes from the follower's Name, which is still "n1": sending the rename earlier did
  // not change it locally.
  EXPECT_EQ(form.Names[1]->Text, "n1");
  EXPECT_TRUE(Taken().empty());
}

TEST_F(TeamFormTest, TheServersBattlePartnerAndLineUp) {
  const std::vector<uint8_t> rows = Partners(3);
  // A partner out of lives is called back at once.
  Me().Followers[rows[1]]->Lives = 0;
  // From the server 19/4 carries a 32-bit id, here 12002, while the window's own 19/4 sends 16
  // bits.
  ASSERT_TRUE(Receive(testkit::Bytes({19, 4, 0xE2, 0x2E, 0, 0})));
  EXPECT_EQ(Taken(), (std::vector<std::string>{testkit::Bytes({19, 2})}));
  // The recall leaves no trace of the refused partner: both the main partner row and the current
  // partner slot stay 0.
  EXPECT_EQ(Me().MainPartnerRow, 0);
  EXPECT_EQ(base::Service<seams::PlayerSkills>().CurrentPartnerSlot(), 0);
  ASSERT_TRUE(Receive(testkit::Bytes({19, 4, 0xE1, 0x2E, 0, 0})));
  EXPECT_TRUE(Taken().empty());
  EXPECT_EQ(Me().MainPartnerRow, rows[0]);
  EXPECT_EQ(Me().MainPartnerId, 12001u);
  // The partner sent in is the current one the skill checks and the
  // automatic-play rates read.
  EXPECT_EQ(base::Service<seams::PlayerSkills>().CurrentPartnerSlot(), rows[0]);
  EXPECT_TRUE(base::Service<seams::PlayerSkills>().HasPartner());

  // 19/9 fills the empty places only, skipping unknown ids.
  Me().Lineup = {0, 0, rows[2], 0, 0};
  // Three 16-bit ids: 99 belongs to no partner, 12003 is in the line-up already, and 12002 takes
  // the empty place at index 1. Index 0 stays 0.
  ASSERT_TRUE(Receive(testkit::Bytes({19, 9, 3, 0x63, 0, 0xE3, 0x2E, 0xE2, 0x2E})));
  EXPECT_EQ(Me().Lineup, (std::array<uint8_t, 5>{0, rows[1], rows[2], 0, 0}));
  // A count beyond the body changes nothing.
  EXPECT_FALSE(Receive(testkit::Bytes({19, 9, 2, 0xE1, 0x2E})));
  EXPECT_EQ(Me().Lineup, (std::array<uint8_t, 5>{0, rows[1], rows[2], 0, 0}));
}

TEST_F(TeamFormTest, TheDefaultSetIsNoBarAndAMercenaryIsNamedSo) {
  // Declared in the test, so the NPC table is there before the partners are added and is withdrawn
  // before the fixture is torn down.
  NpcTables world;
  const std::vector<uint8_t> rows = Partners(2);
  actors::TFollowNpc& own = *Me().Followers[rows[0]];
  struct Case {
    const char* what;
    uint16_t main1, extra7;
    bool asks;
  } cases[] = {
      {"an item of its own default set", 21000, 0, true},
      {"another main item", 21080, 0, false},
      {"an extra item always", 0, 19014, false},
  };
  // Item 21000 is in the default set of NPC 12001, so the question comes; 21080 is not, so a
  // notice comes instead. An extra item bars the expulsion whatever the set holds.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    notices.Shown.clear();
    own.MainEquip[1].ItemId = c.main1;
    own.ExtraEquip[7].ItemId = c.extra7;
    // Questions add up over the cases, so a new one is recognised by the count having grown.
    const size_t before = talk.Count();
    form.ClickExpelPartner(1);
    EXPECT_EQ(talk.Count() > before, c.asks);
    EXPECT_EQ(notices.Shown.empty(), c.asks);
  }
  // The mercenary's question; a name is text, never markup.
  Me().Followers[rows[1]]->Name = "#Rx";
  form.ClickExpelPartner(2);
  EXPECT_EQ(talk.Last().Text(),
            base::Big5Text("確定要放逐#R你所雇用的傭兵角色/#R") + widgets::EscapeMarkup("#Rx") + base::Big5Text("？"));
}

TEST_F(TeamFormTest, APartnerFallenInTheCastleWarTakesNoDutyAndIsNotRidden) {
  const uint8_t row = Partners(1).at(0);
  Me().Followers[row]->CastleWarDead = 1;
  notices.Shown.clear();
  form.DutyState[1] = THJ_TeamForm::MainPartner;
  form.ClickPartnerSlot(1);
  // Called directly with the row, as the battle organisation does it; the ride has its own
  // refusal, so the two notices must appear in this order.
  form.ToggleRide(row);
  EXPECT_EQ(notices.Shown,
            (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text("城戰期間,陣亡夥伴不能再出戰"), 1200},
                                                          {base::Big5Text("無法騎乘"), 1200}}));
  EXPECT_TRUE(Taken().empty());
}

// The duty button of a listed partner: shown for kinds 1 and 2, for every
// kind while a battle partner is set; its picture by the duty, a partner
// fallen in the castle war shown dead unless a later duty names it.
TEST_F(TeamFormTest, TheDutyButtonByKindBattlePartnerAndCastleWar) {
  testkit::WidgetHarness h;
  // AddSolid returns the picture's index, which the cases compare with the button's PicIndex. The
  // pictures have to be there before the first refresh.
  const int32_t await = h.AddSolid("Btn_Await", 56, 25, 1), mainPet = h.AddSolid("btn_MainPet", 56, 25, 2),
                dead = h.AddSolid("btn_Dead", 56, 25, 3), lineup = h.AddSolid("btn_AssignFight_1", 56, 25, 4);
  const uint8_t row = Partners(1).at(0);
  actors::TFollowNpc& f = *Me().Followers[row];
  struct Case {
    const char* what;
    uint8_t kind;
    uint32_t battlePartner;
    bool fallen, inLineup;
    int shown;
    int32_t picture;
  } cases[] = {
      {"kind 1", 1, 0, false, false, 1, await},
      {"a task companion", 0, 0, false, false, 0, -1},
      {"a task companion with a battle partner", 0, 12009, false, false, 1, await},
      {"the battle partner", 1, 12001, false, false, 1, mainPet},
      {"fallen", 1, 0, true, false, 1, dead},
      {"fallen battle partner", 1, 12001, true, false, 1, dead},
      {"fallen in the line-up", 1, 0, true, true, 1, lineup},
  };
  // The later rule wins: a main partner's picture gives way to the dead one, and the dead one to
  // the line-up's. So a fallen partner shows lineup when he is in the line-up, otherwise dead.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.PartnerKind = c.kind;
    f.CastleWarDead = c.fallen ? 1 : 0;
    // This test sets the battle partner by id, not by row. 12009 is none of the listed partners,
    // yet any id other than 0 is enough to show the button for kind 0.
    Me().MainPartnerId = c.battlePartner;
    Me().Lineup = {0, static_cast<uint8_t>(c.inLineup ? row : 0), 0, 0, 0};
    form.RefreshRows();
    EXPECT_EQ(form.DutyButtons[1]->Visible, c.shown);
    if (c.shown) {
      EXPECT_EQ(form.DutyButtons[1]->PicIndex, c.picture);
    }
    EXPECT_EQ(form.PartnerNpcId, c.battlePartner);
  }
}

TEST_F(TeamFormTest, EachRideRefusalTellsWhy) {
  struct Case {
    const char* what;
    void (*set)(player::TPlayer&);
    const char* notice;
  } cases[] = {
      {"fishing", [](player::TPlayer& me) { me.FishState = 1; }, "正在釣魚中，取消動作"},
      {"the line cast", [](player::TPlayer& me) { me.Fishing = 1; }, "正在釣魚中，取消動作"},
      {"gathering", [](player::TPlayer& me) { me.AutoGathering = 1; }, "自動採集中，取消動作"},
      {"digging", [](player::TPlayer& me) { me.Digging = 1; }, "挖掘中，取消動作"},
      {"transformed", [](player::TPlayer& me) { me.ShapeBodyKind = 3; }, "變身不可騎乘夥伴"},
      {"bathing", [](player::TPlayer& me) { me.InHotSpring = 1; }, "洗澡中，無法騎乘夥伴"},
  };
  Partners(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case sets a single state, so everything is cleared first and the notice can come from
    // that state alone.
    Me().FishState = Me().Fishing = Me().AutoGathering = Me().Digging = 0;
    Me().ShapeBodyKind = 0;
    Me().InHotSpring = 0;
    notices.Shown.clear();
    c.set(Me());
    form.DutyState[1] = THJ_TeamForm::Ridden;
    form.ClickPartnerSlot(1);
    // A refused ride must not reach the server; the notice is all that happens.
    EXPECT_TRUE(Taken().empty());
    EXPECT_EQ(notices.Shown, (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text(c.notice), 2000}}));
  }
}

// A click on a duty button opens the duty popup for that partner, a second
// click or the right button closes it.
TEST_F(TeamFormTest, TheDutyButtonOpensAndClosesThePopup) {
  player::KP_PetStatusForm popup;
  const std::vector<uint8_t> rows = Partners(2);
  form.RefreshRows();
  form.ClickDutyButton(2);
  ASSERT_TRUE(popup.Visible);
  // The popup gets both numbers: the partner's row for the player's data and the window slot for
  // the team form.
  EXPECT_EQ(popup.PartnerRow, rows[1]);
  EXPECT_EQ(popup.TeamSlot, 2);
  // A click on another partner's button closes the open popup and does not move it to that
  // partner; a further click is needed to open it there.
  form.ClickDutyButton(1);
  EXPECT_FALSE(popup.Visible);
  form.ClickDutyButton(1);
  ASSERT_TRUE(popup.Visible);
  // The handler must be set before it is called on the next line.
  ASSERT_TRUE(form.DutyButtons[1]->OnRightMouseDown);
  form.DutyButtons[1]->OnRightMouseDown();
  EXPECT_FALSE(popup.Visible);
}

TEST_F(TeamFormTest, APartnerAtWorkAsksAboutPausingTheJob) {
  Utensils utensils;
  base::ScopedService<seams::HousingUtensils> utensilScope{utensils};
  // The making job names its partner by row and id.
  Me().WorkingPartnerRow = Partners(1)[0];
  Me().WorkingPartnerId = 12001;
  form.RefreshRows();
  // The refresh has to find the working partner by itself; the click then asks about pausing the
  // job.
  ASSERT_EQ(form.DutyState[1], THJ_TeamForm::Making);
  form.ClickDutyButton(1);
  EXPECT_EQ(utensils.Asked, 1);
}

TEST_F(TeamFormTest, TheBattleOrganisationButtonInAFight) {
  struct Case {
    const char* what;
    uint8_t fightState;
    bool offered;
    uint32_t current;
    int live, grey;
  } cases[] = {
      {"outside a fight", 0, true, 7000, 0, 0},       {"watching", 4, true, 7000, 0, 0},
      {"not offered", 1, false, 7000, 0, 0},          {"the player commands", 1, true, 7000, 1, 0},
      {"another fighter commands", 1, true, 9, 0, 1},
  };
  // Two buttons share the place: the live one when the player's own id 7000 is the current
  // fighter, the grey one when another's is. Outside a fight, while watching (state 4) or when
  // nothing is offered, both are hidden.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Me().FightState = c.fightState;
    fight.Offered = c.offered;
    fight.CurrentPlayer = c.current;
    form.RefreshRows();
    EXPECT_EQ(form.OrganButton->Visible, c.live);
    EXPECT_EQ(form.OrganButtonGrey->Visible, c.grey);
  }
  form.Show();
  form.OpenBattleOrgan();
  EXPECT_EQ(fight.Log, (std::vector<std::string>{"organ"}));
  EXPECT_FALSE(form.Visible);
}

TEST_F(TeamFormTest, MemberRowsShowTheOtherMembersElements) {
  testkit::CachedPlayers cache;
  // A member: the leader first, then the other member; never the player.
  Me().TeamState = 2;
  Me().LeaderId = 8000;
  Me().TeamMemberCount = 2;
  // The player's own entry stands among the members and has to be left out, so the list becomes
  // leader 8000, then 8001.
  Me().TeamMembers[1] = {7000, 0};
  Me().TeamMembers[2] = {8001, 0};
  cache.Add(8000, "lead");
  // Gives the leader in the cache an element to show; without a cached player a row has none.
  cache.Cache().FindPlayer(8000)->Attr24 = 3;
  form.RefreshRows();
  EXPECT_EQ(form.MemberIds, (std::array<uint32_t, 4>{8000, 8001, 0, 0}));
  // 8001 is not in the world cache: its row shows no element.
  EXPECT_EQ(form.MemberElements[1]->Visible, 1);
  EXPECT_EQ(form.MemberElements[2]->Visible, 0);
  // The player is a member and not the leader, so the expel button appears in its grey form.
  EXPECT_EQ(form.MemberExpelGrey[1]->Visible, 1);
  EXPECT_EQ(form.MemberExpel[1]->Visible, 0);
}

// The leave question speaks with the leader's portrait: the leader's own,
// the leader's in view for a member, nobody's when he is out of view.
TEST_F(TeamFormTest, TheLeaveQuestionShowsTheLeaderAndSendsTheLeave) {
  // Puts the leader into the player manager beside the local player, which is what being in view
  // means here. 8100 is never added, so the last case finds nobody.
  actors::THuman& leaderInView = player.Manager().EnsurePlayer(1);
  player.Manager().SetPlayerId(1, 8000);
  player.Manager().UpdateCount();
  leaderInView.Name = "lead";
  struct Case {
    const char* what;
    uint8_t state;
    int32_t leaderId;
    const char* question;
    uint32_t speaker;
  } cases[] = {
      {"the leader dissolves", 1, 7000, "確定要解散此隊伍?", 7000},
      {"a member leaves", 2, 8000, "確定要離開此隊伍?", 8000},
      {"a member whose leader is out of view", 2, 8100, "確定要離開此隊伍?", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Me().TeamState = c.state;
    Me().LeaderId = c.leaderId;
    form.ClickLeaveTeam();
    EXPECT_EQ(talk.Ask.Text(), base::Big5Text(c.question));
    // Speaker 0 is a question without a portrait; it is still asked and can still be confirmed.
    EXPECT_EQ(talk.Ask.Speaker.Id, c.speaker);
    EXPECT_EQ(talk.Ask.Modal, 0);
    talk.Ask.OkClick();
    // The message carries the leader's id from the player's own data, so it is right even for
    // 8100, who is out of view.
    EXPECT_EQ(Taken(),
              (std::vector<std::string>{net::BodyWriter(13, 4).U32(static_cast<uint32_t>(c.leaderId)).Take()}));
  }
  // Without a team nothing is asked.
  talk.Clear();
  Me().TeamState = 0;
  form.ClickLeaveTeam();
  EXPECT_EQ(talk.Count(), 0u);
}

}  // namespace
}  // namespace community
