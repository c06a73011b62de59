// The partner requests on the real players: the partner list, partners
// joining and leaving with their notices, riding and dismounting, other
// players' partners, the main partner, the line-up, and the class values and
// readiness. Bodies go through the dispatcher; cut bodies keep what came
// before them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/messages/message_persons.h"
#include "actors/messages/player_cache.h"
#include "actors/people_seam.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/characters/formula_table.h"
#include "gamedb/game_tables.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/partners/partner_list_messages.h"
#include "net/messages/partners/partner_messages.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/partners/fnpc_manage.h"
#include "player/partners/horse.h"
#include "player/partners/ride_pet.h"
#include "player/player.h"
#include "seams/chat.h"
#include "seams/city.h"
#include "seams/community_team.h"
#include "seams/events.h"
#include "seams/fight.h"
#include "seams/fight_autoplay.h"
#include "seams/housing_goods.h"
#include "seams/hud.h"
#include "seams/player_mounts.h"
#include "seams/shell.h"
#include "seams/widgets.h"
#include "testkit/heard_sounds.h"
#include "testkit/item_rows.h"
#include "testkit/notice_boxes.h"
#include "testkit/receive.h"
#include "testkit/rider_offsets_writer.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"
#include "tests/actors/sprite_support.h"
#include "world/world_objects.h"

namespace player {
namespace {

namespace NpcOff = gamedb::NpcOffset;

// Ids used across the tests. In the table built by the constructor, kClassOne and kSpecial carry
// partner class 1, kTall and kPlain class 0. The two players' ids are 32-bit values in the message
// bodies, while the partner ids fit in 16 bits.
constexpr uint32_t kLocal = 1001, kOther = 5000;
constexpr uint16_t kClassOne = 20001, kSpecial = 12002, kTall = 20002, kPlain = 20003;
// 1043 does not fit in one byte: the constructor writes it into the fake world's record low byte
// first, as 19 and 4, since 4 x 256 + 19 = 1043.
constexpr uint16_t kTallFigure = 1043;

// One object stands behind six seams and writes down what the partner code asks of them, so a test
// can check several effects of a single message together. ShowText overrides nothing here: it
// serves the notice boxes, which are built over this recorder.
struct Recorder final : seams::Chat,
                        seams::CommunityTeam,
                        seams::Fight,
                        seams::FightAutoPlay,
                        seams::HousingGoods,
                        seams::Hud {
  void ShowText(const std::string& big5, int32_t ms) { Notices.push_back({big5, ms}); }
  void AddTalkLine(int32_t, const std::string& big5, int channel, int) override { Talk.push_back({big5, channel}); }
  void FillPartnerList() override { ++MenuFills; }
  void LoadAutoBattlePlans() override { ++SettingsLoads; }
  // This call and ApplyAutoPlaySettings write into the same list, so a test sees not just that
  // both came but in which order.
  void TakeAutoBattleRecords(uint32_t playerId) override { Relogin.push_back("records " + std::to_string(playerId)); }
  void ApplyAutoPlaySettings() override { Relogin.push_back("apply"); }
  void ForgetAutoFightPartner(uint32_t npcId) override { Forgotten.push_back(npcId); }
  void SetInnCurrentRow(uint8_t row) override { InnRows.push_back(row); }
  void ShowOfficer(uint32_t npcId, uint8_t flag) override { Officers.push_back({npcId, flag}); }
  // Shared by two lists with different meanings for Value: in Notices it is the time in
  // milliseconds, in Talk the chat channel.
  struct Line {
    std::string Text;
    int32_t Value;
  };
  std::vector<Line> Notices, Talk;
  std::vector<uint32_t> Forgotten;
  std::vector<std::string> Relogin;
  std::vector<uint8_t> InnRows;
  std::vector<std::pair<uint32_t, uint8_t>> Officers;
  int MenuFills = 0, SettingsLoads = 0;
};

// The mount seam over a table made here.
struct Mounts final : seams::PlayerMounts {
  // Answers from Table, so the code under test and the tests that query the table directly see the
  // same tall figures.
  bool IsTallMount(int32_t figure) override { return Table.IsTallMount(figure); }
  KP_TRidePet Table;
};

// Builds a small game for each test: tables written to temporary files and loaded, a fake sprite
// world, the real people and player seams, a local player and one other player in row 2. Tests
// then send message bodies through Dispatch and read the players' rows and the recorder.
class PartnerListTest : public ::testing::Test {
 public:
  PartnerListTest() {
    // The third argument is the figure. The four rows differ in id, partner class and figure
    // alone, so a different outcome between two partners comes from one of these.
    roots.Write("Data\\Npc.Dat",
                testkit::TableFile(gamedb::kNpcFormat, {Npc(kClassOne, 1, 1001), Npc(kSpecial, 1, 1002),
                                                        Npc(kTall, 0, kTallFigure), Npc(kPlain, 0, 1003)}));
    std::vector<testkit::TableRow> items;
    for (auto [id, kind] : kItemKinds) items.push_back(testkit::ItemRow({.Id = id, .NameUtf8 = "x", .Kind = kind}));
    roots.Write("Data\\Item.Dat", testkit::TableFile(gamedb::kItemFormat, items));
    testkit::FormulaValues formula;
    // With these values the maxima are HP = 10 x level + 2 x Attr3 + 50 and SP = 5 x level + Attr5
    // + 20. The expected numbers in the tests depend on them, so a change here changes those too.
    formula.Doubles = {{gamedb::TFormula::kHpLevelAt, 10},
                       {gamedb::TFormula::kHpAttribute2At, 2},
                       {gamedb::TFormula::kSpLevelAt, 5},
                       {gamedb::TFormula::kSpAttribute2At, 1}};
    formula.HpBase = 50, formula.SpBase = 20;
    roots.Write("Data\\Formula.Dat", testkit::FormulaFile(formula));
    // Loading has to come after the three files are written, and before any message is dispatched,
    // because joining and listing compute maxima from the formula table.
    tables.Npc.LoadFromFile(roots.Files());
    tables.Item.LoadFromFile(roots.Files());
    tables.Formula.LoadFromFile(roots.Files());
    world.GameTables = &tables;
    // The fake world keeps its own item and NPC records apart from the loaded tables, so the kinds
    // and the tall figure are set a second time here. Both sides must agree.
    for (auto [id, kind] : kItemKinds) world.Item(id)[46] = kind;
    world.Npc(kTall)[NpcOff::Figure] = kTallFigure & 0xFF, world.Npc(kTall)[NpcOff::Figure + 1] = kTallFigure >> 8;
    world.Npc(kTall)[NpcOff::Kind] = 7;
    mounts.Table.SetOffsets(testkit::SampleRiderOffsets());

    // The order matters: the people seams come first, then HumManage is asked for the manager, and
    // only then can the player seams be installed on it, since people is null until that point.
    actors::InstallPeopleSeams(seams, map, [] { return nullptr; });
    people = actors::HumManage();
    InstallPlayerSeams(seams, *people);
    seams.Install<seams::PlayerMounts>(mounts);
    // The handlers are registered on the fixture's own connection, the one Dispatch feeds. Without
    // this no body would reach the partner code.
    RegisterPartnerListMessages(connect);
    net::SetFConnect(&connect);
    Local().Id = int32_t{kLocal};
    people->EnsurePlayer(2);
    people->SetPlayerId(2, int32_t{kOther});
    people->UpdateCount();
    // The sink captures this fixture, which is why the destructor has to take it away again.
    platform::SetLogSink([this](platform::LogLevel, const std::string& line) { Log.push_back(line); });
  }
  // The log sink and the global connection both point into this object, so they are cleared before
  // the members are destroyed. Otherwise a later log line or message would reach a dead fixture.
  ~PartnerListTest() override {
    platform::SetLogSink({});
    net::SetFConnect(nullptr);
  }

  static testkit::TableRow Npc(uint16_t id, uint8_t partnerClass, uint16_t figure) {
    return testkit::TableRow(gamedb::kNpcFormat, {{NpcOff::Id, id},
                                                  {NpcOff::Kind, 1},
                                                  {NpcOff::Figure, figure},
                                                  {NpcOff::Word46, 8},
                                                  {NpcOff::Word48, 20},
                                                  {NpcOff::Word50, 7},
                                                  {NpcOff::Word52, 30},
                                                  {NpcOff::Word54, 9},
                                                  {NpcOff::Skills, 501},
                                                  {NpcOff::Int136, partnerClass}});
  }
  TPlayer& Local() { return LocalPlayerOf(*people); }
  // The cast to a reference throws if row 2 holds something other than a TBasePlayer, so a wrong
  // set-up stops the test at once instead of giving a null player.
  TBasePlayer& Other() { return dynamic_cast<TBasePlayer&>(*people->Player(2)); }
  // Another player's row is made here when no message made it yet.
  actors::TFollowNpc& Row(TBasePlayer& p, int row) { return *p.FollowerRow(row); }
  ::testing::AssertionResult Dispatch(const std::string& body) { return testkit::Receive(connect, body); }

  // A valid record to start from: level 5, Hp 40 and Sp 20, well below the computed maxima, so a
  // test can tell a value taken from the record from one filled up to the maximum.
  static net::PartnerListRecord Listed(uint8_t row, uint16_t npcId, const char* nameUtf8) {
    net::PartnerListRecord r;
    r.Row = row, r.NpcId = npcId, r.Level = 5, r.Hp = 40, r.Sp = 20;
    r.Attrs = {0, 12, 10, 15, 11, 9};
    r.PartnerKind = 1, r.Lives = 3, r.Friendliness = 77;
    r.Name = base::Big5Text(nameUtf8);
    // The record's arrays run one lower than the follower's slots: Main[0] is read back as
    // MainEquip[1], and Extra[11] below as ExtraEquip[12].
    r.Main[0].ItemId = 21000;
    r.Extra[11].ItemId = 19014;
    return r;
  }
  // Records follow the two header bytes directly, with no count in front, so the reader goes on
  // until the body ends. An empty vector gives the header alone, which is a valid empty list.
  static std::string List(const std::vector<net::PartnerListRecord>& records) {
    net::BodyWriter body(net::MsgPartner, 8);
    for (const net::PartnerListRecord& r : records) r.Encode(body);
    return body.Take();
  }
  // Sets neither Hp nor Sp, so the full values a test sees after a join are worked out by the
  // receiver. For level 2 with Attr3 10 and Attr5 4 these are 90 and 34.
  static std::string Join(uint32_t owner, uint32_t npcId) {
    net::PartnerJoinValues v;
    v.PartnerKind = 1, v.Level = 2, v.Lives = 4, v.Attrs = {0, 5, 6, 10, 8, 4};
    return v.Encode(owner, npcId);
  }
  // Partners 1, 2, 3 joined in order into rows 1, 2, 3.
  void ThreeListed() {
    // An ASSERT in a helper leaves the helper and not the test, so after a failure here the
    // calling test still runs on, with rows that were not filled.
    ASSERT_TRUE(Dispatch(List({Listed(1, kClassOne, "甲"), Listed(2, kSpecial, "乙"), Listed(3, kPlain, "丙")})));
  }

  // Item id and kind, used for both Item.Dat and the fake world. The kind decides where an item is
  // worn: in the join tests kinds 1, 3 and 4 land in the main slots of the same number, kind 18 in
  // extra slot 12 and kind 17 in the first free extra slot.
  static constexpr std::pair<uint16_t, uint8_t> kItemKinds[] = {{21000, 1},  {24000, 4},  {23003, 3},
                                                                {19014, 18}, {19010, 17}, {20502, 12}};
  // Declaration order is part of the set-up: surface has to exist before the map built on it, and
  // rec before the notice boxes and the scoped services. Destruction runs backwards, so the scopes
  // end while rec is still alive.
  actors::test::FakeWorld world;
  testkit::TempRoots roots;
  gamedb::TGameTables tables;
  platform::Surface surface{16, 16};
  world::TWorld map{surface};
  base::ServiceSet seams;
  Recorder rec;
  Mounts mounts;
  testkit::NoticeBoxes noticeSeam{rec};
  testkit::HeardSounds sounds{{"sound\\wav0152.wav"}};
  base::ScopedService<seams::Chat> chatSeam{rec};
  base::ScopedService<seams::CommunityTeam> communitySeam{rec};
  base::ScopedService<seams::Fight> fightSeam{rec};
  base::ScopedService<seams::FightAutoPlay> autoPlaySeam{rec};
  base::ScopedService<seams::HousingGoods> housingSeam{rec};
  base::ScopedService<seams::Hud> hudSeam{rec};
  net::TFConnect connect;
  actors::THumManage* people = nullptr;
  std::vector<std::string> Log;
};

// Level 5, Attr3 15, Attr5 9: 10 x 5 + 2 x 15 + 50 and 5 x 5 + 9 + 20.
constexpr uint16_t kListedMaxHp = 130, kListedMaxSp = 54;

// Hp must stay at the listed 40 although the maximum becomes 130: a list reports the partners'
// present state, unlike a join, which fills them up. The settings are loaded once for the list,
// the officer call comes once for each record.
TEST_F(PartnerListTest, TheListFillsItsRowsWithTheFormulasMaxima) {
  ASSERT_TRUE(Dispatch(List({Listed(1, kClassOne, "小夥伴"), Listed(2, kSpecial, "小山豬")})));
  EXPECT_EQ(Local().PartnerCount, 2);
  for (int row : {1, 2}) {
    const actors::TFollowNpc& f = Row(Local(), row);
    EXPECT_EQ(f.Present, 1) << row;
    EXPECT_EQ(f.PartnerNo, row) << row;
    EXPECT_EQ(f.MaxHp, kListedMaxHp) << row;
    EXPECT_EQ(f.MaxSp, kListedMaxSp) << row;
    EXPECT_EQ(f.Hp, 40) << row;
    EXPECT_EQ(f.Friendliness, 77) << row;
    EXPECT_EQ(f.MainEquip[1].ItemId, 21000) << row;
    EXPECT_EQ(f.ExtraEquip[12].ItemId, 19014) << row;
  }
  EXPECT_EQ(Row(Local(), 2).Name, base::Big5Text("小山豬"));
  EXPECT_EQ(rec.SettingsLoads, 1);
  EXPECT_EQ(rec.Officers.size(), 2u);
}

TEST_F(PartnerListTest, AnEmptyListStillRunsTheAfterListSteps) {
  // The shown flags are set the wrong way round on purpose: the main partner is hidden and the
  // other one shown. Both must flip, which proves that the steps after the list run even with no
  // record in it.
  Local().MainPartnerRow = 1;
  Row(Local(), 1).Shown = 0;
  Row(Local(), 2).Shown = 1;
  ASSERT_TRUE(Dispatch(List({})));
  EXPECT_EQ(rec.SettingsLoads, 1);
  EXPECT_EQ(Row(Local(), 1).Shown, 1) << "the main partner only";
  EXPECT_EQ(Row(Local(), 2).Shown, 0);
}

// Both cases reuse one fixture. Row 2 must stay absent in each: the short record names row 2 but
// cannot be read whole, and the other names row 11.
TEST_F(PartnerListTest, ABrokenRecordKeepsTheRowsBeforeItAndIsLogged) {
  struct Case {
    const char* What;
    std::function<std::string()> Tail;
  } cases[] = {
      {"a record cut short", [] { return List({Listed(2, kSpecial, "乙")}).substr(2, 100); }},
      {"a row above 10", [] { return List({Listed(11, kSpecial, "乙")}).substr(2); }},
  };
  for (const Case& c : cases) {
    Log.clear();
    // substr(2) in the tails drops the two header bytes, so the second list's record continues the
    // first body. The 100 in the first case then cuts that record off before its end.
    const std::string body = List({Listed(1, kClassOne, "甲")}) + c.Tail();
    // The result is left unchecked, since what counts here is the state left behind: row 1 filled,
    // one log line, and no settings load, because the steps after the list are skipped once a
    // record fails.
    Dispatch(body);
    EXPECT_EQ(Row(Local(), 1).Id, kClassOne) << c.What;
    EXPECT_FALSE(Row(Local(), 2).Present) << c.What;
    ASSERT_EQ(Log.size(), 1u) << c.What;
    EXPECT_NE(Log[0].find("In <procedure TFNpcManage.RevInitFNpc>"), std::string::npos) << c.What;
    EXPECT_EQ(rec.SettingsLoads, 0) << c.What;
  }
}

TEST_F(PartnerListTest, ALongNameIsCutOnACharacterBoundary) {
  // Each of these characters takes two bytes in Big5. A cut between the two would leave a lone
  // lead byte, which would pair up with whatever text is appended to the name, such as the words
  // of a notice.
  ASSERT_TRUE(Dispatch(List({Listed(1, kClassOne, "一二三四五六七八九")})));
  EXPECT_EQ(Row(Local(), 1).Name, base::Big5Text("一二三四五六七八"));  // 16 bytes: a ninth would make 18
}

// The join message names an owner and an NPC but no row, so the partner goes into the first free
// one, here row 1, and that row is what the inn call receives. Level 2 and Attr5 4 make MaxSp 5 x
// 2 + 4 + 20 = 34.
TEST_F(PartnerListTest, ALocalPartnerJoinsWithFullHpANoticeAndItsClassItems) {
  ASSERT_TRUE(Dispatch(Join(kLocal, kClassOne)));
  const actors::TFollowNpc& f = Row(Local(), 1);
  EXPECT_EQ(Local().PartnerCount, 1);
  EXPECT_EQ(f.Level, 2);
  // Level 2, Attr3 10: 10 x 2 + 2 x 10 + 50.
  EXPECT_EQ(f.MaxHp, 90);
  EXPECT_EQ(f.Hp, f.MaxHp);
  EXPECT_EQ(f.Sp, f.MaxSp);
  EXPECT_EQ(f.PartnerKind, 1);
  for (uint8_t slot : {1, 3, 4}) EXPECT_NE(f.MainEquip[slot].ItemId, 0) << int(slot);
  EXPECT_EQ(f.MainEquip[1].ItemId, 21000);
  EXPECT_EQ(f.MainEquip[4].ItemId, 24000);
  EXPECT_EQ(f.MainEquip[3].ItemId, 23003);
  EXPECT_EQ(f.ExtraEquip[12].ItemId, 19014);
  ASSERT_FALSE(rec.Notices.empty());
  EXPECT_EQ(rec.Notices[0].Text, f.Name + base::Big5Text("加入你的隊伍"));
  EXPECT_EQ(rec.Notices[0].Value, 1500);
  EXPECT_EQ(sounds.Heard(), std::vector<std::string>{"sound\\wav0152.wav"});
  EXPECT_EQ(rec.InnRows, std::vector<uint8_t>{1});
  EXPECT_EQ(rec.MenuFills, 1);
}

TEST_F(PartnerListTest, TheSpecialPartnerAddsItsOwnItems) {
  ASSERT_TRUE(Dispatch(Join(kLocal, kSpecial)));
  const actors::TFollowNpc& f = Row(Local(), 1);
  EXPECT_EQ(f.ExtraEquip[0].ItemId, 19010) << "kind 17: the first free extra slot";
  bool ring = false;
  // The whole extra equipment is searched because the test fixes only that item 20502 is worn, not
  // in which slot.
  for (const actors::TEquip& e : f.ExtraEquip) ring = ring || e.ItemId == 20502;
  EXPECT_TRUE(ring);
}

TEST_F(PartnerListTest, AnotherPlayersPartnerChangesOnlyItsRow) {
  Row(Other(), 1).Present = 1;  // row 1 taken: the new partner would get row 2
  Row(Other(), 1).Id = kPlain;
  ASSERT_TRUE(Dispatch(Join(kOther, kClassOne)));
  // Asking through Row makes the row if it is missing, so a new, empty follower passes this check
  // as well as one that was there but not present.
  EXPECT_FALSE(Row(Other(), 2).Present) << "other players show row 1 only";
  EXPECT_TRUE(rec.Notices.empty());
  // Only Present is cleared and the old Id stays. The join must therefore judge a row free by
  // Present and overwrite the Id that was left.
  Row(Other(), 1).Present = 0;
  ASSERT_TRUE(Dispatch(Join(kOther, kClassOne)));
  EXPECT_EQ(Row(Other(), 1).Id, kClassOne);
  EXPECT_EQ(Row(Other(), 1).PartnerKind, 1);
  EXPECT_EQ(Row(Other(), 1).MaxHp, 0) << "no values for another player's partner";
  EXPECT_TRUE(rec.Notices.empty());
}

// Another player owns a follower figure only for a row a message needed:
// each body in turn, and the rows made after it.
TEST_F(PartnerListTest, AnotherPlayersRowsAreMadeByTheMessagesThatNeedThem) {
  // Looks into Followers directly. Row() would create each follower it is asked for, and the test
  // would then count rows it had made itself.
  const auto made = [this] {
    std::vector<size_t> rows;
    for (size_t row = 0; row < Other().Followers.size(); ++row)
      if (Other().Followers[row]) rows.push_back(row);
    return rows;
  };
  // A 15/7 body with one record: owner, row, NPC id, a zero byte, partner kind 1 and a name length
  // of 0, so no name bytes follow.
  const auto others = [](uint8_t row, uint16_t npcId) {
    return net::BodyWriter(net::MsgPartner, 7).U32(kOther).U8(row).U32(npcId).U8(0).U8(1).U8(0).Take();
  };
  // The cases build on each other and each rows list is cumulative: the join gives {1}, showing
  // row 4 gives {1, 4}, and the refused row 11 leaves that as it was. Changing the order changes
  // the expected lists.
  const struct {
    const char* what;
    std::string body;
    bool ok;
    std::vector<size_t> rows;
  } cases[] = {
      {"15/6: a dismount with no partner", net::BodyWriter(net::MsgPartner, 6).U32(kOther).Take(), true, {}},
      {"15/2: row 3 leaving another player", net::BodyWriter(net::MsgPartner, 2).U32(kOther).U8(3).Take(), true, {}},
      {"15/1: a partner joins row 1", Join(kOther, kClassOne), true, {1}},
      {"15/7: row 4 shown", others(4, kPlain), true, {1, 4}},
      {"15/7: row 11 stops before any row", others(11, kPlain), false, {1, 4}},
      {"15/9: row 6 renamed", net::PartnerNameChange{kOther, 6, base::Big5Text("甲")}.Encode(), true, {1, 4, 6}},
  };
  EXPECT_EQ(made(), std::vector<size_t>{}) << "in view, no partner message yet";
  for (const auto& c : cases) {
    EXPECT_EQ(bool(Dispatch(c.body)), c.ok) << c.what;
    EXPECT_EQ(made(), c.rows) << c.what;
  }
  EXPECT_EQ(Row(Other(), 1).Id, kClassOne);
  EXPECT_EQ(Row(Other(), 4).Id, kPlain);
  EXPECT_EQ(Row(Other(), 4).Present, 1);
  EXPECT_EQ(Row(Other(), 6).Name, base::Big5Text("甲"));
  // A rename needs the follower to hold the name, but it does not make the partner present.
  EXPECT_EQ(Row(Other(), 6).Present, 0);
}

TEST_F(PartnerListTest, LeavingRenumbersTheRest) {
  ThreeListed();
  rec.Notices.clear();
  ASSERT_TRUE(Dispatch(net::BodyWriter(net::MsgPartner, 2).U32(kLocal).U8(2).Take()));
  EXPECT_EQ(Local().PartnerCount, 2);
  EXPECT_FALSE(Row(Local(), 2).Present);
  EXPECT_EQ(Row(Local(), 2).Id, 0) << "the row's follower is a fresh one";
  // Followers stay in their rows and just the numbers close up: with partner 2 gone, row 3 becomes
  // partner 2 and row 2 is a gap. Code that needs a partner by number must therefore look it up
  // rather than use the number as a row.
  EXPECT_EQ(Row(Local(), 3).PartnerNo, 2);
  EXPECT_EQ(Local().FindPartnerByNo(2), 3);
  ASSERT_EQ(rec.Notices.size(), 1u);
  EXPECT_EQ(rec.Notices[0].Text, base::Big5Text("乙離開你的隊伍"));
  // The automatic fight is told the NPC's id and not its row or number, both of which can pass to
  // another partner.
  EXPECT_EQ(rec.Forgotten, std::vector<uint32_t>{kSpecial});
  EXPECT_TRUE(rec.Talk.empty()) << "no chat line outside a fight";
}

// Any state other than 0 would not do as a claim here: the test fixes state 3. The chat line goes
// to channel 255 and has its own wording, different from the notice shown outside a fight.
TEST_F(PartnerListTest, LeavingInAFightWritesTheChatLine) {
  ThreeListed();
  Local().FightState = 3;
  ASSERT_TRUE(Dispatch(net::BodyWriter(net::MsgPartner, 2).U32(kLocal).U8(1).Take()));
  ASSERT_EQ(rec.Talk.size(), 1u);
  EXPECT_EQ(rec.Talk[0].Text, base::Big5Text("甲離開你了"));
  EXPECT_EQ(rec.Talk[0].Value, 255);
}

// Action is 18 for both mounts, and the mount's figure changes just the base row: 18 for an
// ordinary one, 46 for figure 1043, which the mount table knows as tall. The second ride starts
// from the state the first dismount left, so an incomplete dismount would show there.
TEST_F(PartnerListTest, RidingAndGettingOff) {
  ASSERT_TRUE(Dispatch(List({Listed(1, kPlain, "甲"), Listed(2, kTall, "乙")})));
  struct Case {
    uint16_t NpcId;
    uint8_t RowBase;
  } cases[] = {{kPlain, 18}, {kTall, 46}};
  for (const Case& c : cases) {
    ASSERT_TRUE(Dispatch(net::BodyWriter(net::MsgPartner, 5).U32(kLocal).U32(c.NpcId).Take()));
    EXPECT_EQ(Local().Action, 18) << c.NpcId;
    EXPECT_EQ(Local().ActionBase(Local().ActionRow), c.RowBase) << c.NpcId;
    EXPECT_EQ(Local().Riding, 1) << c.NpcId;
    // Runs one frame's move after the ride message, because the action row is worked out again
    // there and a tall mount could fall back to 18.
    Local().UpdateMove();
    EXPECT_EQ(Local().ActionBase(Local().ActionRow), c.RowBase) << "kept by the frame's move " << c.NpcId;
    ASSERT_TRUE(Local().Horse) << c.NpcId;
    const uint8_t row = Local().FindPartnerById(c.NpcId);
    EXPECT_EQ(Local().Horse->Row, row);
    EXPECT_EQ(Row(Local(), row).Mounted, 1);
    EXPECT_EQ(Row(Local(), row).RiderId, kLocal);
    // The dismount body carries the rider's id alone. The partner to free has to come from the
    // player's own Horse, which is why its Row is checked above.
    ASSERT_TRUE(Dispatch(net::BodyWriter(net::MsgPartner, 6).U32(kLocal).Take()));
    EXPECT_EQ(Local().Action, 0) << c.NpcId;
    EXPECT_FALSE(Local().Horse) << c.NpcId;
    EXPECT_EQ(Local().Riding, 0) << c.NpcId;
    EXPECT_EQ(Row(Local(), row).Mounted, 0) << c.NpcId;
  }
}

// ThreeListed puts kSpecial in row 2, so the row in the 15/2 body is the mount itself. No dismount
// message is sent: leaving has to undo the ride on its own.
TEST_F(PartnerListTest, TheRiddenPartnerLeavingDismountsFirst) {
  ThreeListed();
  ASSERT_TRUE(Dispatch(net::BodyWriter(net::MsgPartner, 5).U32(kLocal).U32(kSpecial).Take()));
  ASSERT_TRUE(Dispatch(net::BodyWriter(net::MsgPartner, 2).U32(kLocal).U8(2).Take()));
  EXPECT_EQ(Local().Action, 0);
  EXPECT_FALSE(Local().Horse);
  EXPECT_EQ(Local().Riding, 0);
}

TEST_F(PartnerListTest, TheReleasedMainPartnerStaysBehind) {
  ThreeListed();
  Local().MapX = 300, Local().MapY = 400;
  ASSERT_TRUE(Dispatch(net::BodyWriter(net::MsgPartnerDeploy, 1).U32(kSpecial).Take()));
  EXPECT_EQ(Local().MainPartnerRow, 2);
  EXPECT_EQ(Local().MainPartnerId, kSpecial);
  EXPECT_EQ(Row(Local(), 2).Shown, 1);
  actors::TFollowNpc& f = Row(Local(), 2);
  // The follower is moved away from its owner so that the two ends of the path differ. After the
  // release its target is its own x of 250, while the second path point is the player's place at
  // 300, 400.
  f.MapX = 250, f.MapY = 420;
  ASSERT_TRUE(Dispatch(net::BodyWriter(net::MsgPartnerDeploy, 1).U32(0).Take()));
  EXPECT_EQ(Local().MainPartnerRow, 0);
  EXPECT_EQ(f.LeftBehind, 1);
  EXPECT_EQ(f.TargetX, 250);
  EXPECT_EQ(f.PathLen, 2);
  EXPECT_EQ(f.Path[2], (TPoint{300, 400}));
}

TEST_F(PartnerListTest, OtherPlayersRowsStopAtARowAbove10) {
  // The first record is complete, with kind 2 and a name of 2 bytes. The second names row 11, so
  // the handler reports failure, yet what it wrote for row 1 stays.
  const std::string body = net::BodyWriter(net::MsgPartner, 7)
                               .U32(kOther)
                               .U8(1)
                               .U32(kPlain)
                               .U8(0)
                               .U8(2)
                               .U8(2)
                               .Bytes(base::Big5Text("甲"))
                               .U8(11)
                               .U32(kClassOne)
                               .U8(0)
                               .U8(1)
                               .U8(0)
                               .Take();
  EXPECT_FALSE(Dispatch(body));
  EXPECT_EQ(Row(Other(), 1).Id, kPlain);
  EXPECT_EQ(Row(Other(), 1).PartnerKind, 2);
  EXPECT_EQ(Row(Other(), 1).Name, base::Big5Text("甲"));
}

TEST_F(PartnerListTest, OtherPlayersMainPartnersSkipPlayersOutOfView) {
  // The reader must skip just the four id bytes of the unknown player 777. If it skipped a whole
  // record it would lose its place and never find kOther's entry behind it.
  const std::string body = net::BodyWriter(net::MsgPartner, 4)
                               .U32(777)  // not in view: four bytes only
                               .U32(kOther)
                               .U32(kPlain)
                               .U8(0)
                               .U8(1)
                               .U8(2)
                               .Bytes(base::Big5Text("甲"))
                               .U32(0)  // the pattern number
                               .Take();
  ASSERT_TRUE(Dispatch(body));
  EXPECT_EQ(Row(Other(), 1).Id, kPlain);
  EXPECT_EQ(Other().MainPartnerId, kPlain);
  EXPECT_EQ(Row(Other(), 1).SlotCode, Other().SlotCode + 3459);
}

// A special partner takes its look from the pattern the message carries,
// though the player has no record in the world-player cache.
TEST_F(PartnerListTest, AnotherPlayersSpecialMainPartnerTakesTheCarriedLook) {
  ASSERT_EQ(actors::CachedPlayer(kOther), nullptr);
  const std::string body = net::BodyWriter(net::MsgPartner, 4)
                               .U32(kOther)
                               .U32(kSpecial)
                               .U8(0)
                               .U8(1)
                               .U8(2)
                               .Bytes(base::Big5Text("乙"))
                               .U32(123004005)
                               .Take();
  ASSERT_TRUE(Dispatch(body));
  ASSERT_EQ(Row(Other(), 1).Id, kSpecial);
  // The copy is there for its array type and is zeroed at once. Left as it was, it would already
  // hold the values under test and the comparison would pass whatever the handler did.
  decltype(Row(Other(), 1).LookPattern) expected = Row(Other(), 1).LookPattern;
  expected.fill(0);
  actors::SeparatePetPatt(expected, 123004005, 255, 1);
  for (const size_t at : {3u, 4u, 5u, 6u, 7u, 8u, 39u, 40u, 41u})
    EXPECT_EQ(Row(Other(), 1).LookPattern[at], expected[at]) << at;
  // A literal value guards the comparison above, which would also pass if both sides were left at
  // zero.
  EXPECT_EQ(Row(Other(), 1).LookPattern[5], 4);
}

TEST_F(PartnerListTest, TheLineUpTakesTheFirstFreePlace) {
  ThreeListed();
  // Index 0 is not a place, the four places are 1 to 4, and each holds a partner's row. With 5 in
  // place 1, kSpecial from row 2 goes to place 2. Leaving later empties a place without moving the
  // others up.
  Local().Lineup = {0, 5, 0, 0, 0};
  // Joining and leaving the line-up carry 16-bit ids, while naming the main partner under the same
  // message group uses 32 bits.
  const auto join = [](uint16_t id) { return net::BodyWriter(net::MsgPartnerDeploy, 8).U16(id).Take(); };
  const auto leave = [](uint16_t id) { return net::BodyWriter(net::MsgPartnerDeploy, 10).U16(id).Take(); };
  ASSERT_TRUE(Dispatch(join(kSpecial)));
  EXPECT_EQ(Local().Lineup, (std::array<uint8_t, 5>{0, 5, 2, 0, 0}));
  ASSERT_TRUE(Dispatch(join(0)));
  ASSERT_TRUE(Dispatch(leave(kPlain)));  // not in the line-up
  EXPECT_EQ(Local().Lineup, (std::array<uint8_t, 5>{0, 5, 2, 0, 0}));
  Local().Lineup = {0, 1, 2, 3, 4};
  ASSERT_TRUE(Dispatch(join(kPlain)));
  EXPECT_EQ(Local().Lineup, (std::array<uint8_t, 5>{0, 1, 2, 3, 4})) << "all four places taken";
  ASSERT_TRUE(Dispatch(leave(kSpecial)));
  EXPECT_EQ(Local().Lineup, (std::array<uint8_t, 5>{0, 1, 0, 3, 4}));
}

// ---- class values and readiness

TEST_F(PartnerListTest, ClassValuesFillAsFarAsTheBodyReaches) {
  std::string body = net::BodyWriter(net::MsgPartnerAffinity, 1).Take();
  for (int i = 0; i < 48; ++i) body += static_cast<char>(i + 1);  // 50 bytes
  // Each class has 12 values, so 48 bytes fill classes 1 to 4 exactly. Classes 5 and 6 start at 99
  // to show that a short body leaves them as they were rather than clearing them.
  Local().PartnerClassStats[5].fill(99);
  Local().PartnerClassStats[6].fill(99);
  ASSERT_TRUE(Dispatch(body));
  EXPECT_EQ(Local().PartnerClassStats[1][0], 1);
  EXPECT_EQ(Local().PartnerClassStats[4][11], 48);
  EXPECT_EQ(Local().PartnerClassStats[5][0], 99) << "byte 49 of the body (from the sub-code) is not there";
  EXPECT_EQ(Local().PartnerClassStats[6][0], 99);
}

TEST_F(PartnerListTest, AClassValueChangeIsCappedAndTold) {
  // K counts from 1 and picks the value within the class given by kind: K 2 of kind 1 is
  // PartnerClassStats[1][1].
  const auto change = [](uint8_t k, uint8_t v, uint8_t kind, uint8_t show) {
    return net::BodyWriter(net::MsgPartnerAffinity, 2).U8(k).U8(v).U8(kind).U8(show).Take();
  };
  Local().PartnerClassStats[1][1] = 30;
  // 150 is capped at 100 before the difference is taken, so the notice tells 100 - 30 = 70 and not
  // 120.
  ASSERT_TRUE(Dispatch(change(2, 150, 1, 1)));
  EXPECT_EQ(Local().PartnerClassStats[1][1], 100);
  ASSERT_EQ(rec.Notices.size(), 1u);
  EXPECT_NE(rec.Notices[0].Text.find(base::Big5Text(" 信賴度 增加 70")), std::string::npos);
  rec.Notices.clear();
  // Three changes that must stay silent for different reasons. The second one still stores its 10,
  // and the third would index past the 12 values of a class, so it has to be dropped and the 10 is
  // still there at the end.
  ASSERT_TRUE(Dispatch(change(2, 100, 1, 1)));  // unchanged
  ASSERT_TRUE(Dispatch(change(2, 10, 1, 2)));   // show 2
  ASSERT_TRUE(Dispatch(change(13, 10, 1, 1)));  // K outside 1..12
  EXPECT_TRUE(rec.Notices.empty());
  EXPECT_EQ(Local().PartnerClassStats[1][1], 10);
}

// The dislike limit includes 80: 80 refuses and 79 does not. A row outside 1 to 10 is not refused
// and gives no notice, so a caller cannot take a false answer as proof that the row holds a
// partner.
TEST_F(PartnerListTest, LivesAndDislikeKeepAPartnerOutOfTheFight) {
  ThreeListed();  // row 2 holds the special partner of kind 1
  struct Case {
    int Row;
    uint8_t Lives, Dislike;
    bool Refused;
    const char* Notice;
  } cases[] = {
      {2, 3, 80, true, "厭惡度大於80不可出戰"},
      {2, 3, 79, false, nullptr},
      {2, 0, 0, true, "生命數為零無法出戰！"},
      {1, 3, 99, false, nullptr},  // not a special kind: only lives count
      {11, 0, 0, false, nullptr},
      {-1, 0, 0, false, nullptr},
  };
  for (const Case& c : cases) {
    rec.Notices.clear();
    // The guard keeps the test from asking for followers in rows 11 and -1, which are passed on as
    // bad row numbers.
    if (c.Row >= 1 && c.Row <= 10) Row(Local(), c.Row).Lives = c.Lives;
    Local().PartnerClassStats[1][5] = c.Dislike;
    EXPECT_EQ(Local().PartnerCannotFight(c.Row, true), c.Refused) << c.Row << "/" << int(c.Dislike);
    if (c.Notice) {
      ASSERT_EQ(rec.Notices.size(), 1u);
      EXPECT_EQ(rec.Notices[0].Text, base::Big5Text(c.Notice));
    } else {
      EXPECT_TRUE(rec.Notices.empty());
    }
  }
}

TEST_F(PartnerListTest, FreeForActionAsATable) {
  struct Case {
    const char* What;
    std::function<void(TPlayer&)> Set;
    bool Free;
    const char* Notice;
  } cases[] = {
      {"nothing holds the player", [](TPlayer&) {}, true, nullptr},
      {"a party leader", [](TPlayer& p) { p.TeamState = 1; }, true, nullptr},
      {"a party member", [](TPlayer& p) { p.TeamState = 2; }, false, "組隊中不能使用"},
      {"riding a partner", [](TPlayer& p) { p.Riding = 1; }, false, "騎乘時不可使用!"},
      {"in a fight", [](TPlayer& p) { p.FightState = 1; }, false, "戰鬥中不可使用"},
      {"a stall", [](TPlayer& p) { p.PartnerStallOpen = true; }, false, "擺攤中,不可使用"},
      {"digging", [](TPlayer& p) { p.Digging = 1; }, false, nullptr},
      {"fishing", [](TPlayer& p) { p.Fishing = 1; }, false, "釣魚中,不可使用"},
      {"in the bath", [](TPlayer& p) { p.Bathing = 1; }, false, "洗澡中，取消動作"},
      {"in the hot spring", [](TPlayer& p) { p.InHotSpring = 1; }, false, "洗澡中，取消動作"},
      {"lying in a bed", [](TPlayer& p) { p.WorkUtensilNo = 9; }, false, nullptr},
      {"playing the piano", [](TPlayer& p) { p.PlayingPiano = true; }, false, nullptr},
      {"seated on a chair", [](TPlayer& p) { p.PlayerUtensilInUse = 9, p.SeatUtensil = 9; }, true, nullptr},
      {"on a vehicle", [](TPlayer& p) { p.VehicleState = 2; }, false, "乘坐交通工具中，不可使用此功能"},
      {"riding and a member: the first test speaks", [](TPlayer& p) { p.Riding = 1, p.TeamState = 2; }, false,
       "騎乘時不可使用!"},
  };
  for (const Case& c : cases) {
    // A new player for each case, so no state is carried over. Digging, lying in a bed and the
    // piano refuse without a notice. Sitting on a chair counts as free, because the utensil in use
    // is the same as the seat.
    TPlayer me{-1};
    c.Set(me);
    rec.Notices.clear();
    EXPECT_EQ(me.IsFreeForAction(), c.Free) << c.What;
    if (c.Notice) {
      ASSERT_EQ(rec.Notices.size(), 1u) << c.What;
      EXPECT_EQ(rec.Notices[0].Text, base::Big5Text(c.Notice)) << c.What;
      EXPECT_EQ(rec.Notices[0].Value, 1000) << c.What;
    } else {
      EXPECT_TRUE(rec.Notices.empty()) << c.What;
    }
  }
}

// ---- the mount table and the rider offsets

TEST_F(PartnerListTest, RiderOffsetsByFigureBodyKindAndRow) {
  KP_TRidePet& t = mounts.Table;
  // Arguments are body kind, row and figure. Ordinary mounts count rows from 17, so row 18 is
  // index 1 and row 26 is index 9, one past the block's rows. A figure without a block falls back
  // to 5 px right for rows 20 and 21, 5 px left for 23 and 24, and zero for 22.
  struct Case {
    const char* What;
    TPoint Got, Want;
  } cases[] = {
      {"1000 row 18", t.RiderOffset(1, 18, 1000), {1, 10}},
      {"1000 body kind 0 is all zeros", t.RiderOffset(0, 18, 1000), {0, 0}},
      {"1022 body kind 3 row 19", t.RiderOffset(3, 19, 1022), {-5, 0}},
      {"1022 body kind 1 row 20", t.RiderOffset(1, 20, 1022), {-9, -2}},
      {"2009 shares 2000's block", t.RiderOffset(2, 19, 2009), {6, -4}},
      {"1185 moving row 21", t.MoveOffset(1, 21, 1185), {0, -25}},
      {"1000 has no moving block", t.MoveOffset(1, 21, 1000), {0, 0}},
      {"no block, row 20", t.RiderOffset(1, 20, 999), {5, 0}},
      {"no block, row 21", t.RiderOffset(1, 21, 999), {5, 0}},
      {"no block, row 23", t.RiderOffset(1, 23, 999), {-5, 0}},
      {"no block, row 24", t.RiderOffset(1, 24, 999), {-5, 0}},
      {"no block, row 22", t.RiderOffset(1, 22, 999), {0, 0}},
      {"below the base row", t.RiderOffset(1, 16, 1000), {0, 0}},
      {"body kind 5 has no block value", t.RiderOffset(5, 18, 1000), {0, 0}},
      {"row index 9 has no block value", t.RiderOffset(1, 26, 1000), {0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.Got, c.Want) << c.What;
  EXPECT_TRUE(t.IsFrameZeroType(1185));
  EXPECT_FALSE(t.IsFrameZeroType(1000));
}

// The same block value is reached through row 46 or row 18, depending on whether the figure is
// listed as tall: 46 - 45 and 18 - 17 both give row index 1.
TEST_F(PartnerListTest, ATallMountCountsItsRowsFrom45) {
  TRiderOffsets o;
  o.Figures[1043] = 0;
  o.Blocks.resize(1);
  o.Blocks[0][1 * kRiderRows + 1] = 7;  // x, body kind 1, row index 1
  o.Tall = {1043};
  KP_TRidePet t;
  t.SetOffsets(o);
  EXPECT_EQ(t.RiderOffset(1, 46, 1043), (TPoint{7, 0}));
  EXPECT_EQ(t.RiderOffset(1, 44, 1043), (TPoint{0, 0})) << "below its base row";
  EXPECT_EQ(t.RiderOffset(1, 18, 1043), (TPoint{0, 0}));
  o.Tall.clear();
  t.SetOffsets(o);
  EXPECT_EQ(t.RiderOffset(1, 18, 1043), (TPoint{7, 0})) << "the same figure counted from 17";
}

// Figures whose numbers differ by a multiple of 64 are remembered in one
// place: each still answers its own offsets, however they are asked in turn,
// and offsets read again from the file answer at once.
TEST_F(PartnerListTest, FiguresAskedInTurnEachAnswerTheirOwnOffsets) {
  // 1043, 1107 and 1171 all leave 19 when divided by 64, so they compete for one place. The first
  // has a ride block, the second a ride and a moving block, the third none, so an answer taken
  // from the wrong figure shows up.
  TRiderOffsets o;
  o.Blocks.resize(2);
  o.Figures[1043] = 0;
  o.Blocks[0][1 * kRiderRows + 1] = 7;  // x, body kind 1, row index 1
  o.Tall = {1043};
  o.Figures[1043 + 64] = 1;
  o.Blocks[1][1 * kRiderRows + 1] = 9;
  // Moving offsets use the same block list: figure 1107 rides with block 1 and moves with block 0,
  // which is why its ride offset is 9 and its move offset 7.
  o.Moving[1043 + 64] = 0;
  o.FrameZero = {1043 + 128};
  KP_TRidePet t;
  t.SetOffsets(o);
  struct Case {
    int32_t Figure;
    uint8_t Row;
    TPoint Ride, Move;
    bool Tall, FrameZero;
  } cases[] = {
      {1043, 46, {7, 0}, {0, 0}, true, false},
      {1043 + 64, 18, {9, 0}, {7, 0}, false, false},
      {1043 + 128, 20, {5, 0}, {0, 0}, false, true},
  };
  // In the second round each figure comes back after the others have used its place, so its answer
  // has to be found anew.
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.Figure);
      EXPECT_EQ(t.RiderOffset(1, c.Row, c.Figure), c.Ride);
      EXPECT_EQ(t.MoveOffset(1, 18, c.Figure), c.Move);
      EXPECT_EQ(t.IsTallMount(c.Figure), c.Tall);
      EXPECT_EQ(t.IsFrameZeroType(c.Figure), c.FrameZero);
    }
  }

  // Asks for 1043 just before the file is read, so that its old answer is the remembered one. If
  // loading did not forget it, the two checks at the end would still see a tall mount and the old
  // 7.
  EXPECT_TRUE(t.IsTallMount(1043));
  o.Tall.clear();
  o.Blocks[0][1 * kRiderRows + 1] = 3;
  roots.Write(kRiderOffsetsPath, testkit::RiderOffsetsFile(o));
  t.LoadOffsets(roots.Files());
  EXPECT_EQ(t.RiderOffset(1, 18, 1043), (TPoint{3, 0}));
  EXPECT_FALSE(t.IsTallMount(1043));
}

TEST_F(PartnerListTest, TheMountTableKeepsTheLaterRecordOfAnId) {
  roots.Write("Data\\Npc.Dat", testkit::TableFile(gamedb::kNpcFormat,
                                                  {Npc(kPlain, 0, 1001), Npc(kTall, 0, 1002), Npc(kPlain, 0, 1003)}));
  // A table of its own: the fixture's tables were loaded from the first Npc.Dat and do not see the
  // file rewritten here.
  gamedb::TFNpc npcs;
  npcs.LoadFromFile(roots.Files());
  KP_TRidePet t;
  t.Build(npcs);
  EXPECT_EQ(t.FigureOf(kPlain), 1003);
  EXPECT_EQ(t.FigureOf(kTall), 1002);
  EXPECT_EQ(t.FigureOf(0), 0);
  EXPECT_EQ(t.FigureOf(70000), 0);
  // The count is of records read and not of different ids, so the repeated kPlain counts twice.
  EXPECT_EQ(t.EntryCount(), 3);
}

TEST_F(PartnerListTest, TheRiderOffsetsFileIsReadWholeOrNotAtAll) {
  // One well-formed file serves as the source for two of the broken ones. It has fewer blocks than
  // figures, 136 against 160, because figures may share a block.
  const std::vector<uint8_t> good = testkit::RiderOffsetsFile(testkit::SampleRiderOffsets());
  std::string error;
  const auto parsed = ParseRiderOffsets(good, error);
  ASSERT_TRUE(parsed) << error;
  EXPECT_EQ(parsed->Blocks.size(), 136u);
  EXPECT_EQ(parsed->Figures.size(), 160u);
  struct Case {
    const char* What;
    std::vector<uint8_t> File;
  } cases[] = {
      {"cut inside a block", std::vector<uint8_t>(good.begin(), good.end() - 3)},
      {"a byte too many",
       [&] {
         auto f = good;
         f.push_back(0);
         return f;
       }()},
      {"another version", testkit::RiderOffsetsFile(testkit::SampleRiderOffsets(), 2)},
      {"not the magic", std::vector<uint8_t>{'X', 'D', 'O', 'F', 1, 0}},
      {"a block number past the blocks",
       [] {
         TRiderOffsets o;
         // Block numbers start at 0, so with one block the highest valid number is 0 and this 1
         // points past the end.
         o.Figures[1000] = 1;
         o.Blocks.resize(1);
         return testkit::RiderOffsetsFile(o);
       }()},
  };
  for (const Case& c : cases) EXPECT_FALSE(ParseRiderOffsets(c.File, error)) << c.What;
}

// Requested is both the answer and the record: EndReconnection clears it, so the test can see that
// the partner code ended the reconnection itself.
struct ReconnectHost final : seams::RoadShell {
  bool ReconnectRequested() override { return Requested; }
  void EndReconnection() override { Requested = false; }
  bool Requested = false;
};

struct Queue final : net::OutgoingSink {
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Bodies;
};

// Only a list that came with an automatic re-login resumes automatic play:
// the settings window takes the records (and the remembered slot), 23/76 is
// asked for and the settings are applied; the reconnection is then over, so
// a later list resumes nothing.
TEST_F(PartnerListTest, AnAutomaticReloginResumesAutomaticPlayAfterTheList) {
  ReconnectHost host;
  base::ScopedService<seams::RoadShell> hostScope{host};
  Queue queue;
  // Requests sent while automatic play resumes are collected here. ServerChosen is a global, so
  // the test turns it back off at its end.
  connect.SetOutgoingSink(&queue);
  net::ServerChosen = true;
  ASSERT_TRUE(Dispatch(List({Listed(1, kClassOne, "甲")})));
  EXPECT_TRUE(rec.Relogin.empty());
  EXPECT_EQ(Local().AutoPlay.Byte, 0);

  host.Requested = true;
  // An empty list is enough to resume automatic play, since it depends on the reconnection flag
  // and not on any partner being listed.
  ASSERT_TRUE(Dispatch(List({})));
  EXPECT_EQ(rec.Relogin, (std::vector<std::string>{"records " + std::to_string(kLocal), "apply"}));
  EXPECT_EQ(Local().AutoPlay.Byte, 0) << "the remembered slot is no wander step";
  EXPECT_EQ(rec.SettingsLoads, 2);
  EXPECT_FALSE(host.Requested) << "the reconnection is done";
  ASSERT_TRUE(Dispatch(List({})));
  EXPECT_EQ(rec.Relogin.size(), 2u) << "the next list resumes nothing";
  net::ServerChosen = false;
}

struct Buildings final : seams::City {
  bool StructFlag() override { return On; }
  bool On = false;
};

// In the building scenes, with the structure manager's flag, the named main
// partner stands on the player's own point instead of walking to the trail.
TEST_F(PartnerListTest, AMainPartnerNamedAmongTheBuildingsStandsOnThePlayersPoint) {
  Buildings city;
  base::ScopedService<seams::City> cityScope{city};
  ThreeListed();
  Local().MapX = 300, Local().MapY = 400;
  // Row 2 holds partner 2, whose place is trail point 2. It is set away from the player's own
  // point so that the two possible targets can be told apart.
  Local().Trail[2] = {260, 380};
  struct Case {
    const char* What;
    uint16_t Scene;
    bool Flag;
    TPoint Target;
  };
  // The scene and the flag are both needed: the first case has the flag without a building scene,
  // the second lacks the flag, and only the third moves the partner to the player's point.
  for (const Case& c :
       {Case{"a plain scene", 10001, true, {260, 380}}, Case{"without the flag", 61001, false, {260, 380}},
        Case{"a building scene", 61501, true, {300, 400}}}) {
    SCOPED_TRACE(c.What);
    Local().SceneNo = c.Scene;
    city.On = c.Flag;
    Local().SetMainPartner(kSpecial);
    const actors::TFollowNpc& f = Row(Local(), 2);
    EXPECT_EQ((TPoint{f.TargetX, f.TargetY}), c.Target);
    EXPECT_EQ(Local().Trail[2], c.Target);
    // SetMainPartner writes the player's point into the trail as well, so the point is put back
    // before another case could read it.
    Local().Trail[2] = {260, 380};
  }
}

struct PartnerStage final : seams::Events {
  uint8_t StageByte() override { return 2; }
};

// In the partner scene at its stage a joining partner flashes instead of
// being announced; the sound plays either way.
TEST_F(PartnerListTest, AJoiningPartnerInThePartnerSceneIsNotAnnounced) {
  PartnerStage stage;
  base::ScopedService<seams::Events> stageScope{stage};
  // 12002 is a scene number here, unrelated to the partner id kSpecial of the same value. Together
  // with stage 2 it keeps the notice back, while the partner still joins and is counted.
  Local().SceneNo = 12002;
  ASSERT_TRUE(Dispatch(Join(kLocal, kClassOne)));
  EXPECT_EQ(Local().PartnerCount, 1);
  EXPECT_TRUE(rec.Notices.empty());
  EXPECT_EQ(sounds.Heard(), std::vector<std::string>{"sound\\wav0152.wav"});
  // The stage stays at 2 and only the scene changes, so the notice that now appears shows that the
  // stage alone does not silence it.
  Local().SceneNo = 12001;
  ASSERT_TRUE(Dispatch(Join(kLocal, kPlain)));
  ASSERT_EQ(rec.Notices.size(), 1u);
  EXPECT_EQ(sounds.Heard().size(), 1u);
}

}  // namespace
}  // namespace player
