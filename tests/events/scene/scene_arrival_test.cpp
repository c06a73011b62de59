// The event manager's part of a scene change (what it sends and refuses
// before the map loads), the place's name or title on arrival, and the
// progress notices of 20/42, over the real notice boxes, title effect and
// sound system.
#include <optional>

#include "actors/hum_manage.h"
#include "actors/persons/follow_npc.h"
#include "events/event_manage.h"
#include "gamedb/table_files/table_format.h"
#include "media/effects/effect_objects.h"
#include "media/effects/frame_lights.h"
#include "net/message_groups.h"
#include "net/messages/player/mark_messages.h"
#include "seams/crafting.h"
#include "seams/housing_utensils.h"
#include "testkit/cached_players.h"
#include "testkit/table_writer.h"

#include "../../items/items_fixture.h"

namespace events::test {
namespace {

namespace SceneOff = gamedb::SceneOffset;

constexpr int32_t kOwnId = 5000, kNeighbourId = 6000;
// Scenes of the fixture's table: region title, place title, region kind.
enum : uint16_t {
  kVillage = 11001,     // region 1, no place title
  kMarket = 11002,      // region 1, place 5
  kRiver = 11003,       // region 2, place 7
  kForest = 11004,      // region 3, no place title
  kPlainLand = 11005,   // region 4, kind 2
  kHighLand = 11006,    // region 5, kind 3
  kCrossroads = 11007,  // no titles: its name is the notice
  kHome = 63501,        // a copy of 10000: no titles
};

struct CraftingRecorder : seams::Crafting {
  void PlayScreenEffect(const std::string& picture, int32_t value) override { Played.push_back({picture, value}); }
  void StopScreenEffect() override { ++Stops; }
  std::vector<std::pair<std::string, int32_t>> Played;
  int Stops = 0;
};

struct HouseOwner : seams::HousingUtensils {
  uint32_t HouseOwnerId() override { return Owner; }
  uint32_t Owner = 0;
};

class SceneArrivalTest : public items::test::ItemsTest {
 protected:
  SceneArrivalTest() {
    using testkit::TableRow;
    auto row = [](uint16_t id, uint16_t region, uint16_t place, uint8_t kind) {
      return TableRow(gamedb::kSceneFormat, {{SceneOff::Id, id},
                                             {SceneOff::Village, region},
                                             {SceneOff::PlaceTitle, place},
                                             {SceneOff::RegionKind, kind}});
    };
    TableRow crossroads(gamedb::kSceneFormat, {{SceneOff::Id, kCrossroads}});
    crossroads.Text(SceneOff::Name, B("三岔路"));
    roots_.Write(gamedb::kSceneFormat.Path,
                 testkit::TableFile(gamedb::kSceneFormat,
                                    {TableRow(gamedb::kSceneFormat, {{SceneOff::Id, 10000}}), row(kVillage, 1, 0, 0),
                                     row(kMarket, 1, 5, 0), row(kRiver, 2, 7, 0), row(kForest, 3, 0, 0),
                                     row(kPlainLand, 4, 0, 2), row(kHighLand, 5, 0, 3), crossroads}));
    EXPECT_TRUE(tables_.SceneData.LoadFromFile(roots_.Files()));
    media::EffectObjects().SceneTitle = &title_;
    P().Id = kOwnId;
    P().Name = B("阿明");
    net::RegisterMarkMessages(connect_);
    RegisterProgressNotices(connect_, events_);
  }
  ~SceneArrivalTest() override { media::EffectObjects().SceneTitle = nullptr; }

  void SetMark(uint16_t mark) { P().MarkFlags[(mark + 7) / 8] |= static_cast<uint8_t>(1 << ((mark - 1) % 8)); }
  size_t MarkSettles() const {
    size_t n = 0;
    for (const std::string& body : queue_.Bodies) n += body == std::string{char(net::MsgMark), 5} ? 1 : 0;
    return n;
  }
  void Arrive(uint16_t from, uint16_t to) {
    P().LastScene = from;
    P().SceneNo = to;
    events_.PendingScene = to;
    events_.PendingSceneName = B("三岔路");
    rec_.Notices.clear();
    crafting_.Played.clear();
    title_.Reset();
    events_.ShowArrival(0);
  }

  actors::THumManage people_;
  media::TEffectLight title_{db_};
  CraftingRecorder crafting_;
  HouseOwner owner_;
  testkit::CachedPlayers cached_;
  base::ScopedService<seams::Crafting> craftingScope_{crafting_};
  base::ScopedService<seams::HousingUtensils> ownerScope_{owner_};
  TEventManage events_{{.Pictures = [this] { return &db_; },
                        .Items = [this]() -> const gamedb::TFItem* { return &tables_.Item; },
                        .People = [this] { return &people_; },
                        .Player = [this]() -> actors::THuman* { return &P(); }}};
  base::ScopedService<seams::Events> scope_{events_};
};

// Leaving a scene settles the marks that ask for it, once, and a scene
// number of 9999 or below loads nothing.
TEST_F(SceneArrivalTest, LeavingSettlesItsMarksAndAPseudoSceneLoadsNothing) {
  struct Case {
    std::optional<uint16_t> Mark;
    bool Settles;
  } cases[] = {{std::nullopt, false}, {75, false},  {76, true},  {77, true},  {78, true},
               {79, false},           {338, false}, {339, true}, {340, true}, {341, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Mark.value_or(0));
    P().MarkFlags.fill(0);
    if (c.Mark) SetMark(*c.Mark);
    queue_.Bodies.clear();
    events_.PendingScene = kVillage;
    EXPECT_TRUE(events_.LeaveScene());
    EXPECT_EQ(MarkSettles(), c.Settles ? 1u : 0u);
  }
  P().MarkFlags.fill(0);
  SetMark(76);
  SetMark(340);
  queue_.Bodies.clear();
  people_.PersonSelected = people_.PersonTargeted = true;
  for (uint16_t pending : {0, 9999}) {
    events_.PendingScene = pending;
    EXPECT_FALSE(events_.LeaveScene()) << pending;
  }
  EXPECT_EQ(MarkSettles(), 2u) << "one 24/5 for each departure, however many marks";
  EXPECT_FALSE(people_.PersonSelected);
  EXPECT_FALSE(people_.PersonTargeted);
}

// The arrival's notice, title or region effect by the titles of the two
// scenes; the place title rises 200 px when the player stands at the
// screen's middle.
TEST_F(SceneArrivalTest, TheArrivalShowsThePlacesTitleOnlyWhenTheRegionChanges) {
  struct Case {
    const char* Name;
    uint16_t From, To;
    int32_t PlayerX;
    const char* Notice;  // UTF-8; nullptr none
    const char* Title;   // the title effect's picture; nullptr none
    int32_t TitleY;
    const char* Effect;  // the screen effect's picture; nullptr none
  } cases[] = {
      {"same region, the place has a title", kVillage, kMarket, 100, nullptr, nullptr, 0, nullptr},
      {"same region, back", kMarket, kVillage, 100, nullptr, nullptr, 0, nullptr},
      {"a new region with a place title", kVillage, kRiver, 100, nullptr, "T7", 300, nullptr},
      {"the player at the middle", kVillage, kRiver, 400, nullptr, "T7", 100, nullptr},
      {"a new region without a place title", kRiver, kForest, 400, nullptr, nullptr, 0, "T3"},
      {"from kind 3 into kind 2", kHighLand, kPlainLand, 100, nullptr, nullptr, 0, nullptr},
      {"from kind 2 into kind 3", kPlainLand, kHighLand, 100, nullptr, nullptr, 0, "T5"},
      {"from a scene the table lacks", 0, kForest, 100, nullptr, nullptr, 0, "T3"},
      {"no titles: the name", kVillage, kCrossroads, 100, "三岔路", nullptr, 0, nullptr},
      {"a scene the table lacks", kVillage, 12345, 100, nullptr, nullptr, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    P().ScreenX = c.PlayerX;
    const int stops = crafting_.Stops;
    Arrive(c.From, c.To);
    EXPECT_EQ(crafting_.Stops, stops + 1) << "the running screen effect stops first";
    if (c.Notice) {
      ASSERT_EQ(rec_.Notices.size(), 1u);
      EXPECT_EQ(rec_.Notices[0].Text, B(c.Notice));
      EXPECT_EQ(rec_.Notices[0].Ms, 3000);
    } else {
      EXPECT_TRUE(rec_.Notices.empty());
    }
    EXPECT_EQ(title_.PicName, c.Title ? c.Title : "");
    if (c.Title) {
      EXPECT_EQ(title_.X, 400);
      EXPECT_EQ(title_.Y, c.TitleY);
    }
    if (c.Effect) {
      ASSERT_EQ(crafting_.Played.size(), 1u);
      EXPECT_EQ(crafting_.Played[0], (std::pair<std::string, int32_t>{c.Effect, 50}));
    } else {
      EXPECT_TRUE(crafting_.Played.empty());
    }
  }
  // A scene without titles clears a title still pulsing and the scene's
  // spotlight; a titled one leaves the spotlight on.
  people_.NpcEffectOn = true;
  Arrive(kVillage, kRiver);
  ASSERT_EQ(title_.PulsesLeft, 1);
  EXPECT_TRUE(people_.NpcEffectOn);
  P().LastScene = kRiver;
  events_.PendingScene = kCrossroads;
  events_.ShowArrival(0);
  EXPECT_EQ(title_.PulsesLeft, 0);
  EXPECT_FALSE(people_.NpcEffectOn);
  // A scene named by the caller reads its own name, not the pending one.
  rec_.Notices.clear();
  events_.PendingSceneName = B("別處");
  events_.ShowArrival(kCrossroads);
  ASSERT_EQ(rec_.Notices.size(), 1u);
  EXPECT_EQ(rec_.Notices[0].Text, B("三岔路"));
}

// In a home the notice names its owner (the player, a cached player, or
// "某人") and the room or place by the home mode; the people manager keeps it
// as the place name.
TEST_F(SceneArrivalTest, AHomeNamesItsOwnerAndItsRoom) {
  cached_.Set({{kNeighbourId, B("小華")}});
  struct Case {
    uint32_t Owner;
    uint8_t Mode;
    const char* Text;
  } cases[] = {
      {kOwnId, 0, "阿明房間一樓"},         {kOwnId, 1, "阿明房間二樓"},     {kOwnId, 2, "阿明的櫻花草地"},
      {kNeighbourId, 3, "小華的夏日海灘"}, {kNeighbourId, 4, "小華的艙門"}, {kNeighbourId, 5, "小華的家一樓"},
      {kNeighbourId, 6, "小華的家閣樓"},   {7777, 3, "某人的夏日海灘"},     {7777, 7, "某人的家"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    owner_.Owner = c.Owner;
    P().RoomByte = c.Mode;
    Arrive(kVillage, kHome);
    ASSERT_EQ(rec_.Notices.size(), 1u);
    EXPECT_EQ(rec_.Notices[0].Text, B(c.Text));
    EXPECT_EQ(people_.SceneName, B(c.Text));
    EXPECT_TRUE(crafting_.Played.empty());
  }
}

// 20/42 by kind and result code: the notice (2000 ms), the word over the
// player or his partner, and the level-up sound.
TEST_F(SceneArrivalTest, ProgressNoticesByKindAndResult) {
  sounds_.AddEffect("sound\\wav0153.wav");
  auto partner = std::make_unique<actors::TFollowNpc>(-1, 0);
  partner->Name = B("小白");
  actors::TFollowNpc* pet = partner.get();
  P().Followers[2] = std::move(partner);
  P().MainPartnerRow = 2;
  auto withValue = [](uint8_t kind, uint32_t value) {
    return net::BodyWriter(net::MsgEvent, 42).U8(kind).U32(value).Take();
  };
  auto withCode = [](uint8_t kind, uint8_t code) {
    return net::BodyWriter(net::MsgEvent, 42).U8(kind).U8(code).Take();
  };
  struct Case {
    std::string Body;
    const char* Notice;  // nullptr none
    const char* PlayerWord;
    const char* PartnerWord;
    bool Sound;
  } cases[] = {
      {withValue(1, 350), "經驗值上升 350點", "ExpUP", "", false},
      {withCode(2, 0), "報名成功", "", "", false},
      {withCode(2, 1), "隊伍中已有成員報名過比賽, 報名失敗", "", "", false},
      {withCode(2, 2), "人數不足, 請四人組隊後再前來辦理", "", "", false},
      {withCode(2, 3), "報名失敗", "", "", false},
      {withCode(2, 4), "報名失敗", "", "", false},
      {withCode(2, 5), "伺服器忙碌中, 請稍後再試", "", "", false},
      {withCode(2, 9), "報名失敗", "", "", false},
      {withCode(3, 0), "取消成功", "", "", false},
      {withCode(3, 1), "隊伍中有成員尚未報名比賽, 取消失敗", "", "", false},
      {withCode(3, 2), "人數不足, 請四人組隊後再前來辦理", "", "", false},
      {withCode(3, 3), "與之前報名的成員不同, 無法取消", "", "", false},
      {withCode(3, 4), "伺服器忙碌中, 請稍後再試", "", "", false},
      {withCode(3, 5), "取消失敗", "", "", false},
      {withCode(4, 0), "比賽報名已經截止", "", "", false},
      {withValue(5, 31), "阿明 等級升到第31級", "LevelUP", "", true},
      {withCode(6, 0), "等級已達上限", "", "", false},
      {withValue(7, 12), "小白 等級升到第12級", "", "LevelUP", true},
      {withValue(8, 4000000000u), "功勳上升 4000000000點", "ExploitUP", "", false},
      {withValue(9, 7), "小白功勳上升 7點", "ExploitUP", "", false},
      {withValue(10, 7), nullptr, "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Notice ? c.Notice : "an unknown kind");
    rec_.Notices.clear();
    P().FloatWord.clear();
    pet->FloatWord.clear();
    Sounds();
    heard_.clear();
    ASSERT_TRUE(Receive(c.Body));
    if (c.Notice) {
      ASSERT_EQ(rec_.Notices.size(), 1u);
      EXPECT_EQ(rec_.Notices[0].Text, B(c.Notice));
      EXPECT_EQ(rec_.Notices[0].Ms, 2000);
    } else {
      EXPECT_TRUE(rec_.Notices.empty());
    }
    EXPECT_EQ(P().FloatWord, c.PlayerWord);
    EXPECT_EQ(pet->FloatWord, c.PartnerWord);
    EXPECT_EQ(Sounds(), c.Sound ? std::vector<std::string>{"sound\\wav0153.wav"} : std::vector<std::string>{});
  }
}

// Long names are cut with the text they lead, before the number; without an
// active partner the partner's notices show nothing; a cut body is refused.
TEST_F(SceneArrivalTest, ProgressNoticesCutLongNamesAndNeedTheirPartner) {
  P().Name = B("一二三四五六七八九");  // 18 bytes
  ASSERT_TRUE(Receive(net::BodyWriter(net::MsgEvent, 42).U8(5).U32(2).Take()));
  ASSERT_FALSE(rec_.Notices.empty());
  EXPECT_EQ(rec_.Notices.back().Text, B("一二三四五六七八九 等級升到") + "2" + B("級")) << "28 bytes, then the level";
  auto partner = std::make_unique<actors::TFollowNpc>(-1, 0);
  partner->Name = B("一二三四五六七八九十");  // 20 bytes
  P().Followers[1] = std::move(partner);
  P().MainPartnerRow = 1;
  ASSERT_TRUE(Receive(net::BodyWriter(net::MsgEvent, 42).U8(9).U32(3).Take()));
  EXPECT_EQ(rec_.Notices.back().Text, B("一二三四五六七八九十功勳") + " 3" + B("點")) << "25 bytes, then the value";

  P().MainPartnerRow = 0;
  rec_.Notices.clear();
  for (uint8_t kind : {7, 9}) ASSERT_TRUE(Receive(net::BodyWriter(net::MsgEvent, 42).U8(kind).U32(3).Take()));
  EXPECT_TRUE(rec_.Notices.empty());
  EXPECT_FALSE(Receive(net::BodyWriter(net::MsgEvent, 42).U8(1).U8(3).Take()));
  EXPECT_TRUE(rec_.Notices.empty());
}

}  // namespace
}  // namespace events::test
