// The local player's services reached by messages: the proposal question and
// its answer, the wedding lines, the sale money and its limit, the collection
// book with its bad keys, the sublimation and teleport answers, the line-up
// queries, the retried click on a far map NPC, and the target item used on
// the map.
#include "player/values/player_services.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/messages/player_cache.h"
#include "actors/people_seam.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "demo/login_scripts.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/community/alliance_marriage_messages.h"
#include "net/messages/player/feature_messages.h"
#include "net/messages/player/player_state_messages.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/chat.h"
#include "seams/crafting_tools.h"
#include "seams/fight.h"
#include "seams/items.h"
#include "seams/player_partners.h"
#include "seams/player_values.h"
#include "seams/widgets.h"
#include "seams/world.h"
#include "testkit/notice_boxes.h"
#include "testkit/receive.h"
#include "testkit/talk_boxes.h"
#include "testkit/test_roots.h"
#include "world/world_objects.h"

namespace player {
namespace {

class PlayerServicesQueue final : public net::OutgoingSink {
 public:
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Bodies;
};

// The notice box, the chat window and the collection window as the services see them.
struct Neighbours final : seams::Chat, seams::CraftingTools {
  void ShowText(const std::string& big5, int32_t ms) { Notices.push_back(big5 + "/" + std::to_string(ms)); }
  void AddTalkLine(int32_t speaker, const std::string& big5, int kind, int colour) override {
    Lines.push_back(std::to_string(speaker) + "|" + big5 + "|" + std::to_string(kind) + "|" + std::to_string(colour));
  }
  void SetInputButton5Shown(uint8_t shown) override { Button5 = shown; }
  void SetCollectionEntries(const std::vector<uint16_t>& entries) override {
    Entries = entries;
    ++Rebuilt;
  }
  std::vector<std::string> Notices, Lines;
  std::vector<uint16_t> Entries;
  int Rebuilt = 0;
  int Button5 = -1;
};

class ServicesTest : public ::testing::Test {
 protected:
  ServicesTest() {
    actors::InstallPeopleSeams(seams_, world_, [] { return nullptr; });
    people_ = actors::HumManage();
    InstallPlayerSeams(seams_, *people_);
    net::RegisterAllianceMarriageMessages(connect_);
    RegisterServiceMessages(connect_);
    connect_.SetOutgoingSink(&queue_);
    net::SetFConnect(&connect_);
    net::ServerChosen = true;
    Me().Id = 77;
    Me().Name = base::Big5Text("阿明");
  }
  ~ServicesTest() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }
  TPlayer& Me() { return LocalPlayerOf(*people_); }
  actors::THuman& Other(int32_t slot, int32_t id, uint8_t bodyKind, const std::string& big5Name) {
    actors::THuman& p = people_->EnsurePlayer(slot);
    people_->SetPlayerId(slot, id);
    people_->UpdateCount();
    p.BodyKind = bodyKind;
    p.Name = big5Name;
    return p;
  }
  // The demo's group-3 record under another id and name, in the world-player table.
  void Remember(uint32_t id, const std::string& big5Name) {
    std::string record = testkit::DemoSecondPlayerBody().substr(1);
    for (int i = 0; i < 4; ++i) record[static_cast<size_t>(i)] = static_cast<char>(id >> (8 * i));
    actors::WHumManage()->AddFromRecord(record);
    actors::WHumManage()->FindPlayer(static_cast<int32_t>(id))->Name = big5Name;
  }
  ::testing::AssertionResult Dispatch(const std::string& body) { return testkit::Receive(connect_, body); }

  testkit::LogCapture log_;
  platform::Surface surface_{16, 16};
  world::TWorld world_{surface_};
  base::ServiceSet seams_;
  actors::THumManage* people_ = nullptr;
  net::TFConnect connect_;
  PlayerServicesQueue queue_;
  Neighbours n_;
  testkit::NoticeBoxes notices_{n_};
  testkit::TalkBoxes boxes_;
  base::ScopedService<seams::Chat> chat_{n_};
  base::ScopedService<seams::CraftingTools> crafting_{n_};
};

std::string Proposal(uint32_t id, uint16_t npc) { return net::BodyWriter(net::MsgMarriage, 7).U32(id).U16(npc).Take(); }

// The officiant of the given map NPC slot asks on the NPC dialogue box,
// modally; slot 0 asks with nobody speaking.
// The members of the team the player leads are those of its list, 1 to its
// count; the vehicle's refusal for a member riding a partner asks this.
TEST_F(ServicesTest, TheTeamsMembersAreThoseOfTheLeadersList) {
  seams::PlayerValues& values = base::Service<seams::PlayerValues>();
  Me().TeamMembers[1] = {501, 3};
  Me().TeamMembers[2] = {502, 4};
  Me().TeamMemberCount = 1;
  EXPECT_TRUE(values.IsTeamMember(501));
  EXPECT_FALSE(values.IsTeamMember(502)) << "past the count";
  EXPECT_FALSE(values.IsTeamMember(0));
}

// The weather's snow asks these: the festival flag the server sets, and the one music scene.
TEST_F(ServicesTest, TheWinterEventIsTheFestivalFlagAndItsSceneIs10118) {
  seams::PlayerValues& values = base::Service<seams::PlayerValues>();
  EXPECT_FALSE(values.WinterEvent());
  values.SetFestivalFlag(true);
  EXPECT_TRUE(values.WinterEvent());
  EXPECT_TRUE(values.IsMusicScene(10118));
  EXPECT_FALSE(values.IsMusicScene(10117));
  values.SetFestivalFlag(false);
  EXPECT_FALSE(values.WinterEvent());
}

TEST_F(ServicesTest, TheProposalAsksByTheProposersBodyAndTheAnswerGoesBackWithHisId) {
  actors::THuman officiant(-1);
  officiant.Id = 12007;
  officiant.Name = base::Big5Text("月老");
  people_->SetEventNpc(12, &officiant);
  Other(3, 5001, 2, base::Big5Text("小華"));
  ASSERT_TRUE(Dispatch(Proposal(5001, 12)));
  EXPECT_TRUE(boxes_.Ask.Shown.empty());
  ASSERT_EQ(boxes_.Talk.Shown.size(), 1u);
  EXPECT_EQ(boxes_.Talk.Shown[0], base::Big5Text("你是否願意娶 小華 為妻,一生一世守護她?"));
  EXPECT_EQ(boxes_.Talk.Modal, 1);
  EXPECT_EQ(boxes_.Talk.Speaker.Id, 12007u);
  EXPECT_EQ(boxes_.Talk.Speaker.PersonKind, 3);
  boxes_.Talk.OkClick();
  ASSERT_EQ(queue_.Bodies.size(), 1u);
  EXPECT_EQ(queue_.Bodies[0], net::BodyWriter(net::MsgMarriage, 3).U32(5001).U8(1).Take());
  ASSERT_TRUE(Dispatch(Proposal(5001, 12)));  // asked again
  boxes_.Talk.CancelClick();
  EXPECT_EQ(queue_.Bodies.back(), net::BodyWriter(net::MsgMarriage, 3).U32(5001).U8(2).Take());

  Other(4, 5002, 3, base::Big5Text("阿強"));
  ASSERT_TRUE(Dispatch(Proposal(5002, 0)));
  EXPECT_EQ(boxes_.Talk.Text(), base::Big5Text("你是否願意與 阿強 為夫,一生一世照顧他?"));
  EXPECT_EQ(boxes_.Talk.Speaker.Id, 0u);
  EXPECT_EQ(Me().ProposerId, 5002u);
  people_->SetEventNpc(12, nullptr);
}

TEST_F(ServicesTest, AProposalFromAnAbsentPlayerOrASpeakerOutsideTheMapNpcsAsksNothing) {
  Other(3, 5001, 2, "A");
  struct Case {
    uint32_t id;
    uint16_t npc;
  };
  for (const Case c : {Case{5009, 5}, Case{5001, 101}, Case{5001, 65535}}) {
    ASSERT_TRUE(Dispatch(Proposal(c.id, c.npc)));
    EXPECT_EQ(boxes_.Count(), 0u) << c.id << " " << c.npc;
  }
  // An officiant outside the map NPCs leaves even the proposer as he was.
  EXPECT_EQ(Me().ProposerId, 5009u);
  EXPECT_TRUE(queue_.Bodies.empty());
}

TEST_F(ServicesTest, WeddingLinesNameBothFromTheWorldTable) {
  Remember(6001, base::Big5Text("甲"));
  Remember(6002, base::Big5Text("乙"));
  const auto pair = [](uint8_t sub, uint32_t a, uint32_t b) {
    return net::BodyWriter(net::MsgMarriage, sub).U32(a).U32(b).Take();
  };
  ASSERT_TRUE(Dispatch(pair(11, 6001, 6002)));
  ASSERT_TRUE(Dispatch(pair(11, 6001, 6999)));  // one not known: no line
  ASSERT_EQ(n_.Lines.size(), 1u);
  EXPECT_EQ(n_.Lines[0], "77|" + base::Big5Text("祝賀 甲 與 乙 結為夫妻!") + "|0|255");
  // The notice falls back on the player's own name; an id of 0 leaves the name empty.
  ASSERT_TRUE(Dispatch(pair(15, 6001, 6999)));
  ASSERT_TRUE(Dispatch(pair(15, 0, 6001)));
  ASSERT_EQ(n_.Lines.size(), 2u);
  EXPECT_EQ(n_.Lines[1],
            "77|" +
                base::Big5Text("甲 與 阿明 即將步入禮堂紅毯，歡迎大家踴躍致贈禮金和施放禮炮，一同來祝賀這對新人。") +
                "|0|255");
}

TEST_F(ServicesTest, SaleGoldStaysWithinTwoBillion) {
  struct Case {
    bool add;
    int32_t before, amount;
    bool answer;
    int32_t after;
  };
  const Case cases[] = {
      {true, 1999999990, 10, true, 2000000000},
      {true, 1999999990, 11, false, 1999999990},
      {true, 0, 2147483647, false, 0},
      {false, 10, 10, true, 0},
      {false, 10, 11, false, 10},
      {false, 5, -2147483647 - 1, false, 5},
  };
  for (const Case& c : cases) {
    Me().SaleGold = c.before;
    EXPECT_EQ(c.add ? Me().AddSaleGold(c.amount) : Me().TakeSaleGold(c.amount), c.answer)
        << c.before << " " << c.amount;
    EXPECT_EQ(Me().SaleGold, c.after);
  }
  Me().SaleGold = 1999999990;
  ASSERT_TRUE(Dispatch(net::BodyWriter(net::MsgMoney, 5).I32(11).Take()));
  EXPECT_EQ(Me().SaleGold, 1999999990);
  ASSERT_TRUE(Dispatch(net::BodyWriter(net::MsgMoney, 5).I32(10).Take()));
  ASSERT_TRUE(Dispatch(net::BodyWriter(net::MsgMoney, 6).I32(2000000000).Take()));
  EXPECT_EQ(Me().SaleGold, 0);
}

// 8/1: the value with its sign byte, the flag only in a body of exactly 12
// bytes after the group byte, and the chat bar's fifth button after each.
TEST_F(ServicesTest, AnAttributeOfThePlayerIsStoredWithItsSignAndItsFlag) {
  struct Case {
    const char* What;
    uint8_t Sign;
    uint32_t Value;
    int Tail;  // bytes after the extra value
    int32_t Stored;
    bool Flag;
  } cases[] = {
      {"sign 2 negates", 2, 5, 0, -5, false},
      {"a 12-byte body sets the flag", 1, 5, 1, 5, true},
      {"a 13-byte body leaves it", 0, 7, 2, 7, true},
      {"a 12-byte body clears it", 0, 9, 1, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    n_.Button5 = -1;
    net::BodyWriter body(net::MsgAttribute, 1);
    body.U8(36).U8(c.Sign).U32(c.Value).I32(0);
    if (c.Tail > 0) body.Bool(c.Flag);
    if (c.Tail > 1) body.U8(0);
    ASSERT_TRUE(Dispatch(body.Take()));
    EXPECT_EQ(Me().GetAttr(36), c.Stored);
    EXPECT_EQ(Me().AttributeFlag, c.Flag);
    EXPECT_EQ(n_.Button5, 1);
  }
}

// 8/2: the partner of the row named by the index's low byte takes the value
// with its sign, and the flag only from a body of exactly 15 bytes after the
// group byte; kinds other than 4 and 24 and empty rows change nothing.
TEST_F(ServicesTest, AnAttributeOfAPartnerGoesToThePartnerOfItsRow) {
  ASSERT_TRUE(Me().SetPartnerRow(2, 2001));
  actors::TFollowNpc& partner = *Me().Followers[2];
  struct Case {
    const char* What;
    uint8_t Kind;
    uint16_t Index;
    uint8_t Sign;
    uint32_t Value;
    int Tail;  // bytes after the extra value; the first is the flag byte
    bool FlagByte;
    int32_t Stored;
    bool FlagAfter;
  } cases[] = {
      {"kind 4, sign 2 negates", 4, 2, 2, 5, 0, false, -5, false},
      {"kind 24, the low byte names the row; a 15-byte body sets the flag", 24, 0x0102, 1, 40, 1, true, 40, true},
      {"a 16-byte body leaves the flag", 4, 2, 0, 41, 2, false, 41, true},
      {"kind 5 is not acted on", 5, 2, 0, 99, 1, false, 41, true},
      {"an empty row takes nothing", 4, 3, 0, 99, 1, false, 41, true},
      {"a 15-byte body clears the flag", 4, 2, 0, 42, 1, false, 42, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    net::BodyWriter body(net::MsgAttribute, 2);
    body.U8(c.Kind).U16(c.Index).U8(36).U8(c.Sign).U32(c.Value).I32(0);
    if (c.Tail > 0) body.Bool(c.FlagByte);
    if (c.Tail > 1) body.U8(0);
    ASSERT_TRUE(Dispatch(body.Take()));
    EXPECT_EQ(partner.GetAttr(36), c.Stored);
    EXPECT_EQ(partner.AttributeFlag, c.FlagAfter);
  }
  EXPECT_EQ(Me().GetAttr(36), 0) << "the player's own value is not touched";
  EXPECT_FALSE(Dispatch(net::BodyWriter(net::MsgAttribute, 2).U8(4).U16(11).U8(36).U8(0).U32(1).I32(0).Take()))
      << "no row 11";
}

// In a fight (a fight state other than 0 and 4) 8/1 and 8/2 also go onto the
// fighter of the player or of the partner, with the person's maxima.
TEST_F(ServicesTest, InAFightAnAttributeAlsoGoesOntoTheFighter) {
  struct Fights final : seams::Fight {
    void ApplyAttributeOnFighter(const AttributeOnFighter& c) override { Changes.push_back(c); }
    std::vector<AttributeOnFighter> Changes;
  } fights;
  base::ScopedService<seams::Fight> scope{fights};
  ASSERT_TRUE(Me().SetPartnerRow(2, 2001));
  Me().Followers[2]->Id = 2001;  // as its NPC record gives it
  Me().MaxHp = 300;
  const auto own = net::BodyWriter(net::MsgAttribute, 1).U8(25).U8(0).U32(40).I32(0).Take();
  const auto partner = net::BodyWriter(net::MsgAttribute, 2).U8(4).U16(2).U8(207).U8(0).U32(0).I32(0).Take();
  for (const uint8_t state : {0, 4}) {
    Me().FightState = state;
    ASSERT_TRUE(Dispatch(own));
  }
  EXPECT_TRUE(fights.Changes.empty()) << "outside a fight and watching one";
  Me().FightState = 1;
  ASSERT_TRUE(Dispatch(own));
  ASSERT_TRUE(Dispatch(partner));
  ASSERT_EQ(fights.Changes.size(), 2u);
  EXPECT_EQ((std::tuple{fights.Changes[0].Id, fights.Changes[0].OwnerId, fights.Changes[0].Code,
                        fights.Changes[0].Value, fights.Changes[0].MaxHp}),
            (std::tuple{77u, 0u, uint8_t{25}, 40, uint16_t{300}}));
  EXPECT_EQ((std::tuple{fights.Changes[1].Id, fights.Changes[1].OwnerId, fights.Changes[1].Code}),
            (std::tuple{2001u, 77u, uint8_t{207}}));
  Me().FightState = 0;
}

// The layers below ask the player's values through the seam: a member's
// leader is the one whose id the team leave names; the class byte is the
// ability class.
TEST_F(ServicesTest, TheSeamNamesTheTeamsLeader) {
  Me().LeaderId = 4321;
  EXPECT_EQ(base::Service<seams::PlayerValues>().TeamLeaderId(), 4321u);
  // The class byte the default bar skill reads is the ability class.
  Me().Attr24 = 3;
  EXPECT_EQ(base::Service<seams::PlayerValues>().ClassByte(), 3);
  // The mercenary's time (the strip's mercenary icon) and a partner's duty.
  seams::PlayerPartners& partners = base::Service<seams::PlayerPartners>();
  partners.SetMercenary(true);
  EXPECT_TRUE(Me().MercenaryOn);
  partners.SetPartnerBusy(3, true);
  partners.SetPartnerBusy(11, true);
  EXPECT_EQ(Me().PartnerBusy[3], 1);
  partners.SetMercenary(false);
  EXPECT_FALSE(Me().MercenaryOn);
}

TEST_F(ServicesTest, ResultOneOfTheRefusalsShowsItsNotice) {
  struct Case {
    uint8_t group, sub, result;
    const char* notice;
  };
  const Case cases[] = {
      {net::MsgMoney, 7, 1, "擺攤交易失敗/1500"},
      {net::MsgMoney, 7, 0, nullptr},
      {net::MsgItem, 56, 1, "無法再對此夥伴使用昇華丹/2000"},
      {net::MsgItem, 56, 2, nullptr},
      {net::MsgActivity, 23, 0, "瞬移成功/2000"},
      {net::MsgActivity, 24, 0, "點數不足無法使用瞬移功能/2000"},
  };
  for (const Case& c : cases) {
    n_.Notices.clear();
    ASSERT_TRUE(Dispatch(net::BodyWriter(c.group, c.sub).U8(c.result).Take()));
    if (c.notice) {
      ASSERT_EQ(n_.Notices.size(), 1u) << int(c.group) << "/" << int(c.sub);
      EXPECT_EQ(n_.Notices[0], base::Big5Text(c.notice));
    } else {
      EXPECT_TRUE(n_.Notices.empty()) << int(c.group) << "/" << int(c.sub);
    }
  }
}

TEST_F(ServicesTest, AStageEventHoldsFromItsStartToItsEnd) {
  ASSERT_TRUE(Dispatch(net::BodyWriter(net::MsgActivity, 2).Take()));
  EXPECT_TRUE(Me().StageEventOn);
  ASSERT_TRUE(Dispatch(net::BodyWriter(net::MsgActivity, 2).Take()));
  EXPECT_TRUE(Me().StageEventOn);
  ASSERT_TRUE(Dispatch(net::BodyWriter(net::MsgActivity, 3).Take()));
  EXPECT_FALSE(Me().StageEventOn);
}

TEST_F(ServicesTest, TheSublimationCountGoesToTheFollowerOfTheRow) {
  ASSERT_TRUE(Me().SetPartnerRow(2, 2001));
  ASSERT_TRUE(Dispatch(net::BodyWriter(net::MsgItem, 66).U8(2).U8(7).Take()));
  EXPECT_EQ(Me().Followers[2]->SublimationCount, 7);
  EXPECT_FALSE(Dispatch(net::BodyWriter(net::MsgItem, 66).U8(11).U8(7).Take()));
}

std::string Book(std::vector<uint8_t> pairs) {
  net::BodyWriter body(net::MsgFightEvent, 10);
  for (uint8_t b : pairs) body.U8(b);
  return body.Take();
}

TEST_F(ServicesTest, TheCollectionBookMarksKeysByGroupAndBitAndSkipsKeysOutsideTheBook) {
  ASSERT_TRUE(Dispatch(Book({2, 5})));
  EXPECT_EQ(Me().CollectionBook[9], 1);
  EXPECT_EQ(Me().CollectionBook[11], 1);
  EXPECT_EQ(Me().CollectionBook[10], 0);
  EXPECT_EQ(n_.Entries.size(), 2u);
  // Group 0 would be keys -7..0, group 255 starts at key 2033:
  // group 0 is skipped with its one log line, the other pairs still count.
  ASSERT_TRUE(Dispatch(Book({0, 0xFF, 255, 0x01, 1, 0x80, 7})));  // a lone trailing group byte is no pair
  EXPECT_EQ(Me().CollectionBook[0], 0);
  EXPECT_EQ(Me().CollectionBook[2033], 1);
  EXPECT_EQ(Me().CollectionBook[8], 1);
  EXPECT_EQ(n_.Rebuilt, 2);
  EXPECT_EQ(n_.Entries.size(), 4u);
  int logged = 0;
  for (const std::string& line : log_.Lines()) logged += line.find("collection book") != std::string::npos;
  EXPECT_EQ(logged, 1);
}

TEST_F(ServicesTest, LineupQueriesIgnoreEmptyAndOutOfRangeRows) {
  ASSERT_TRUE(Me().SetPartnerRow(3, 2003));
  ASSERT_TRUE(Me().SetPartnerRow(10, 2010));
  Me().Followers[3]->Id = 2003;  // no NPC table here to fill it
  Me().Followers[10]->Id = 2010;
  Me().Lineup = {0, 0, 11, 3, 10};
  EXPECT_EQ(Me().FreeLineupPos(), 1);
  EXPECT_EQ(Me().LineupPos(3), 3);
  EXPECT_EQ(Me().LineupPos(7), 0);
  EXPECT_EQ(Me().LineupRowOfNpc(2010), 10);
  EXPECT_EQ(Me().LineupRowOfNpc(2003), 3);
  EXPECT_EQ(Me().LineupRowOfNpc(0), 0);
  EXPECT_EQ(Me().LineupRowOfNpc(9999), 0);
  Me().Lineup = {0, 1, 2, 3, 4};
  EXPECT_EQ(Me().FreeLineupPos(), 0);
}

// The item manager's pending target use.
struct PendingItems final : seams::Items {
  uint8_t TakePendingTargetSlot() override {
    ++Taken;
    return std::exchange(Slot, 0);
  }
  uint8_t Slot = 0;
  int Taken = 0;
};

TEST_F(ServicesTest, TheTargetItemWaitedForIsUsedAtThePressedMapPointOnce) {
  PendingItems items;
  base::ScopedService<seams::Items> itemsSeam{items};
  struct Case {
    const char* name;
    uint8_t fightState;
    bool piano;
    uint8_t pendingSlot;
    std::vector<std::string> sent;
    int taken;
  };
  const std::string used = net::BodyWriter(net::MsgItem, 144).U8(7).U16(1030).U16(2045).Take();
  const Case cases[] = {
      {"pending slot 7", 0, false, 7, {used}, 1},
      {"no item of the code in the bag", 0, false, 0, {}, 1},
      {"in a fight the wait goes on", 2, false, 7, {}, 0},
      {"at the piano the wait goes on", 0, true, 7, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    queue_.Bodies.clear();
    items.Taken = 0;
    items.Slot = c.pendingSlot;
    Me().FightState = c.fightState;
    Me().PlayingPiano = c.piano;
    Me().UsePendingItem({1030, 2045});
    EXPECT_EQ(queue_.Bodies, c.sent);
    EXPECT_EQ(items.Taken, c.taken);
  }
}

}  // namespace
}  // namespace player
