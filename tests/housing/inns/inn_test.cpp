// The inn: lodged partners received and moved between the carried rows and
// the inn's table, the lodging window's choices, and the night's rest.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/persons/follow_npc.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "events/event_manage.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "housing/housing_owner.h"
#include "housing/housing_seams.h"
#include "housing/inns/inn_forms.h"
#include "housing/inns/inn_manage.h"
#include "media/sound/music.h"
#include "net/control_fields.h"
#include "net/messages/housing/inn_messages.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "player/player.h"
#include "seams/shell.h"
#include "sent_bodies.h"
#include "testkit/bytes.h"
#include "testkit/heard_sounds.h"
#include "testkit/inn_bodies.h"
#include "testkit/notice_boxes.h"
#include "testkit/table_writer.h"
#include "testkit/talk_boxes.h"
#include "testkit/test_roots.h"

namespace housing {
namespace {

using R = RecStoredPartner;

// Runs the inn the way the server and the player would: bodies pushed into a connection reach the
// message handlers, which change the player's lodged records, carried rows and training counts or
// open a talk box. Replies the client sends land in the sink and notices in a list, where the
// tests read them. The fixture publishes its house, connection and shell globally, so handlers and
// forms find them on their own. The night's rest moves on when a test calls its step function and
// advances the clock.
constexpr uint16_t kWolf = 12101, kFox = 12102, kMercenary = 12103, kBear = 12104;

using housing::testing::Sink;

// The transitions and the receive hold the rest drives.
class Shell final : public seams::RoadShell, public seams::MainForm {
 public:
  // Records the kind and returns at once; no transition runs, so a test ends one by calling Done
  // itself.
  void StartTransition(uint8_t kind) override { Transitions.push_back(kind); }
  void SetTransitionDone(std::function<void()> done) override { Done = std::move(done); }
  void ClearTransitionDone() override { Done = nullptr; }
  net::ControlFields* Control() override { return &Fields; }
  std::vector<uint8_t> Transitions;
  std::function<void()> Done;
  net::ControlFields Fields;
};

class Inn : public ::testing::Test {
 public:
  void ShowText(const std::string& big5, int32_t ms) { notices.push_back({big5, ms}); }

 protected:
  // Two of the callbacks are filled, the player and the tables; the others stay empty. house is a
  // reference into services, so services has to be declared above it, since members are built in
  // the order of declaration.
  Inn()
      : services({{},
                  {},
                  {},
                  {},
                  {},
                  {},
                  [this] { return &me; },
                  [this]() -> const gamedb::TGameTables* { return &tables; },
                  {},
                  {}}),
        house(services.House) {
    auto npc = [](uint32_t id, uint16_t mercenary) {
      return testkit::TableRow(gamedb::kNpcFormat,
                               {{gamedb::NpcOffset::Id, id}, {gamedb::NpcOffset::Word116, mercenary}});
    };
    roots.Write("Data\\Npc.Dat", testkit::TableFile(gamedb::kNpcFormat,
                                                    {npc(kWolf, 0), npc(kFox, 0), npc(kMercenary, 1), npc(kBear, 0)}));
    tables.Npc.LoadFromFile(roots.Files());
    connect.SetOutgoingSink(&sink);
    net::SetFConnect(&connect);
    net::ServerChosen = true;
    net::RegisterInnMessages(connect);
    RegisterHousingMessages(connect, house);
    SetHousing(&house);
  }
  // The body of a destructor runs before the members go, so both global pointers are cleared while
  // house and connect still exist. Otherwise they would point into a dead fixture when the next
  // test starts.
  ~Inn() override {
    SetHousing(nullptr);
    net::SetFConnect(nullptr);
  }

  // A carried partner in a row, joined under that number.
  actors::TFollowNpc& Partner(uint8_t row, uint16_t npc, uint8_t kind = 1) {
    auto f = std::make_unique<actors::TFollowNpc>(row, 0);
    f->Present = 1;
    f->Id = npc;
    f->PartnerNo = row;
    f->PartnerKind = kind;
    f->Lives = 2;
    f->Name = B("夥伴") + std::to_string(row);
    me.Followers[row] = std::move(f);
    return *me.Followers[row];
  }
  // R is a view over the slot's bytes, so the setters write into the player's record. Fields other
  // than the id and the name keep what the slot held, and tests set those through another view.
  void Lodge(uint8_t slot, uint16_t npc) {
    R r(me.InnPartners[slot]);
    r.SetU16(R::kNpcId, npc);
    r.SetName(B("寄") + std::to_string(slot));
  }
  bool Receive(const std::string& body) { return connect.DispatchMsg(body); }
  static std::string B(const char* utf8) { return base::Big5Text(utf8); }
  std::string Last() const { return notices.empty() ? std::string() : notices.back().first; }

  testkit::TempRoots roots;
  gamedb::TGameTables tables;
  player::TPlayer me{0};
  THousingServices services;
  THousing& house;
  base::ScopedService<seams::HousingGoods> goodsScope{services};
  Sink sink;
  net::TFConnect connect;
  std::vector<std::pair<std::string, int32_t>> notices;
  testkit::NoticeBoxes boxes{*this};
  testkit::TalkBoxes talk;
  Shell shell;
  base::ScopedService<seams::RoadShell> roadScope{shell};
  base::ScopedService<seams::MainForm> formScope{shell};
  platform::TestClock clock{1000};
  platform::ScopedClock clockScope{clock};
};

TEST_F(Inn, LodgedRecordsFillTheirSlotsAndABadOneEndsTheList) {
  me.InnPartners[5] = {};
  R(me.InnPartners[5]).SetU16(R::kNpcId, kBear);
  R(me.InnPartners[3]).SetByte(R::kTraining, 40);
  testkit::LodgedPartnerSpec wolf{.Slot = 3,
                                  .NpcId = kWolf,
                                  .Exp = 5000,
                                  .Level = 12,
                                  .Hp = 90,
                                  .Sp = 40,
                                  .Stats = {1, 2, 3, 4, 5},
                                  .Lives = 3,
                                  .Merit = 65535,
                                  .Name = B("灰狼王國的將軍")};  // 14 bytes
  testkit::LodgedPartnerSpec fox{.Slot = 7, .NpcId = kFox, .Level = 3, .Name = B("狐")};
  ASSERT_TRUE(Receive(testkit::LodgedPartnersBody({wolf, fox})));
  R three(me.InnPartners[3]);
  EXPECT_EQ(three.NpcId(), kWolf);
  // Seven characters of two bytes make 14; the first five fill the 10 bytes, so the cut falls
  // between characters.
  EXPECT_EQ(three.Name(), B("灰狼王國的")) << "cut to 10 bytes";
  EXPECT_EQ(three.U32(R::kExp), 5000u);
  EXPECT_EQ(three.Byte(R::kLevel), 12);
  EXPECT_EQ(three.U16(R::kInt), 1);
  EXPECT_EQ(three.U16(R::kWis), 5);
  EXPECT_EQ(three.U16(R::kMeritPoints), 65535);
  // Entries are six bytes apart, so the sixth starts 5 * 6 = 30 bytes in. The spec sets no skills,
  // so the 6 comes from the testkit's body.
  EXPECT_EQ(three.Byte(R::kSkills + 5 * 6), 6) << "skill 6's level";
  EXPECT_EQ(three.Byte(R::kTraining), 40) << "the training is not sent";
  EXPECT_EQ(R(me.InnPartners[7]).NpcId(), kFox);
  EXPECT_EQ(R(me.InnPartners[5]).NpcId(), kBear) << "a slot the list does not name stays";

  // Merit above 65535, and a slot of 11: the records before stay, the fault is logged.
  testkit::LodgedPartnerSpec proud{.Slot = 1, .NpcId = kWolf, .Merit = 65536, .Name = B("傲")};
  testkit::LodgedPartnerSpec far{.Slot = 11, .NpcId = kFox, .Name = B("遠")};
  testkit::LodgedPartnerSpec next{.Slot = 2, .NpcId = kFox, .Name = B("後")};
  // Each round sends a good record, the bad one and another good one. The first shows that records
  // are stored as they are read, not after the whole list has passed; the last shows that reading
  // stops at the fault.
  for (const auto& bad : {proud, far}) {
    me.InnPartners[1] = me.InnPartners[2] = me.InnPartners[4] = {};
    testkit::LodgedPartnerSpec first{.Slot = 4, .NpcId = kBear, .Name = B("先")};
    Receive(testkit::LodgedPartnersBody({first, bad, next}));
    EXPECT_EQ(R(me.InnPartners[4]).NpcId(), kBear);
    EXPECT_EQ(R(me.InnPartners[1]).NpcId(), 0);
    EXPECT_EQ(R(me.InnPartners[2]).NpcId(), 0) << "nothing after the bad record";
  }
  // An empty body changes nothing.
  const auto before = me.InnPartners;
  ASSERT_TRUE(Receive(testkit::Bytes({31, 6})));
  EXPECT_EQ(me.InnPartners, before);
}

// One partner in row 2 serves the whole test. The handlers change it in place, so wolf stays a
// good reference while its Id turns from wolf to fox to bear, and each step starts from what the
// one before left.
TEST_F(Inn, TheCopiesKeepWhatEachOperationKeeps) {
  actors::TFollowNpc& wolf = Partner(2, kWolf);
  wolf.Lives = 4, wolf.PartnerValue3 = 7, wolf.PartnerValue4 = 300, wolf.PartnerValue5 = 900;
  // Stat29 lands in the record's kCon field, as the 33 read back below shows.
  wolf.Level = 20, wolf.Stat29 = 33;
  me.PartnerTrainCounts[2] = 15;
  // 31/3: every value into the slot, the training too.
  ASSERT_TRUE(Receive(testkit::Bytes({31, 3, 6, 2})));
  R six(me.InnPartners[6]);
  EXPECT_EQ(six.NpcId(), kWolf);
  EXPECT_EQ(six.Byte(R::kTraining), 15);
  EXPECT_EQ(six.U16(R::kCon), 33);

  // 31/15: the swap brings the lodged fox's values but keeps the wolf's
  // lives, merit, power and training.
  Lodge(8, kFox);
  R eight(me.InnPartners[8]);
  eight.SetByte(R::kLevel, 9);
  eight.SetByte(R::kLives, 1);
  eight.SetU16(R::kPow, 11);
  eight.SetByte(R::kTraining, 77);
  // The row leads here, 2 and then slot 8; 31/3, 31/5 and 31/11 carry the slot first.
  ASSERT_TRUE(Receive(testkit::Bytes({31, 15, 2, 8})));
  EXPECT_EQ(wolf.Id, kFox);
  EXPECT_EQ(wolf.Level, 9);
  EXPECT_EQ(wolf.Lives, 4);
  EXPECT_EQ(wolf.PartnerValue3, 7);
  EXPECT_EQ(wolf.PartnerValue4, 300);
  EXPECT_EQ(wolf.PartnerValue5, 900u);
  EXPECT_EQ(me.PartnerTrainCounts[2], 15);
  EXPECT_EQ(R(me.InnPartners[8]).NpcId(), kWolf);
  EXPECT_EQ(R(me.InnPartners[8]).Byte(R::kTraining), 77) << "the slot keeps its own training";

  // 31/5 takes every value back, 31/11 all but the training.
  Lodge(9, kBear);
  R(me.InnPartners[9]).SetByte(R::kTraining, 50);
  house.Inn.TakeSnapshot();
  ASSERT_TRUE(Receive(testkit::Bytes({31, 11, 9, 2})));
  EXPECT_EQ(wolf.Id, kBear);
  // The row still has 15 although slot 9 holds 50. The 31/5 that follows takes the 50 from the
  // same slot, so 31/11 left the record's training there.
  EXPECT_EQ(me.PartnerTrainCounts[2], 15);
  ASSERT_TRUE(Receive(testkit::Bytes({31, 5, 9, 2})));
  EXPECT_EQ(me.PartnerTrainCounts[2], 50);
  // 31/4 empties a slot; rows or slots above 10 fault before anything is copied.
  ASSERT_TRUE(Receive(testkit::Bytes({31, 4, 9})));
  EXPECT_EQ(R(me.InnPartners[9]).NpcId(), 0);
  EXPECT_FALSE(Receive(testkit::Bytes({31, 3, 11, 2})));
  EXPECT_FALSE(Receive(testkit::Bytes({31, 11, 11, 2})));
  // Merit too high for the record faults, the slot unchanged.
  wolf.PartnerValue5 = 70000;
  // Slot 10 is the last valid one, so the fault here comes from the merit: 70000 does not fit in
  // 16 bits.
  EXPECT_FALSE(Receive(testkit::Bytes({31, 3, 10, 2})));
  EXPECT_EQ(R(me.InnPartners[10]).NpcId(), 0);
}

// Room is counted after the exchange, against ten places on each side. Three into eight would make
// 11 and is refused; two for one with nine lodged gives 9 + 2 - 1 = 10 and goes out; two back with
// nine carried would make 11 again. Picks count list rows from 0 and bodies from 1, so list row 1
// goes out as slot 2.
TEST_F(Inn, TheLodgingWindowChecksTheChoiceAndSendsIt) {
  struct Case {
    const char* what;
    int carried, lodged;           // present
    std::vector<int> pickCarried;  // list rows, from 0
    std::vector<int> pickLodged;
    bool store;  // the left arrow, else the right
    const char* notice;
    // Empty when the click must send nothing. The swap's body reads: 2 carried, rows 1 and 2, then
    // 1 lodged, slot 1. The sub number 4 means a swap here but empties a slot when the server
    // sends it.
    std::string body;
    int mercenaryRow = 0;
  } const cases[] = {
      {"three into eight lodged", 3, 8, {0, 1, 2}, {}, true, "存放空間不夠", ""},
      {"two for one with nine lodged", 2, 9, {0, 1}, {0}, true, nullptr, testkit::Bytes({31, 4, 2, 1, 2, 1, 1})},
      {"one into an empty inn", 1, 0, {0}, {}, true, nullptr, testkit::Bytes({31, 3, 1})},
      {"the mercenary", 3, 0, {2}, {}, true, "傭兵無法儲存", "", 3},
      {"two back with nine carried", 9, 2, {}, {0, 1}, false, "身上空間不夠", ""},
      {"one back", 1, 2, {}, {1}, false, nullptr, testkit::Bytes({31, 2, 2})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    me.Followers = {};
    me.InnPartners = {};
    for (int r = 1; r <= c.carried; ++r) Partner(static_cast<uint8_t>(r), r == c.mercenaryRow ? kMercenary : kWolf);
    for (int s = 1; s <= c.lodged; ++s) Lodge(static_cast<uint8_t>(s), kFox);
    TWy_InnForm form;
    form.House = &house;
    form.Show();
    // Selected is set directly, past CarriedRowClick, so the mercenary reaches the check in
    // StoreClick itself.
    for (int r : c.pickCarried) form.CarriedList->Selected[static_cast<size_t>(r)] = 1;
    for (int s : c.pickLodged) form.LodgedList->Selected[static_cast<size_t>(s)] = 1;
    notices.clear();
    sink.Bodies.clear();
    c.store ? form.StoreClick() : form.TakeClick();
    EXPECT_EQ(Last(), c.notice ? B(c.notice) : "");
    EXPECT_EQ(sink.Bodies, c.body.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.body});
    EXPECT_EQ(form.RequestPending, c.body.empty() ? 0 : 1);
    if (c.body.empty()) continue;
    // Pending until the server's 31/12: the arrows do nothing.
    sink.Bodies.clear();
    c.store ? form.StoreClick() : form.TakeClick();
    EXPECT_TRUE(sink.Bodies.empty());
    ASSERT_TRUE(Receive(testkit::Bytes({31, 12})));
    EXPECT_EQ(form.RequestPending, 0);
  }
}

// List row n shows partner n + 1. Partners 2 and 3 are both NPC 12102, so the refusals come from
// the kind of 0 and from Mounted, not from the NPC.
TEST_F(Inn, ACarriedRowThatMayNotBeLodgedLosesItsSelection) {
  Partner(1, kWolf);
  Partner(2, kWolf + 1, 0);  // a task partner
  Partner(3, kFox);
  me.Followers[3]->Mounted = 1;
  TWy_InnForm form;
  form.House = &house;
  form.Show();
  for (int row : {1, 2}) {
    form.CarriedList->Selected[static_cast<size_t>(row)] = 1;
    form.CarriedRowClick(row);
    EXPECT_EQ(form.CarriedList->Selected[static_cast<size_t>(row)], 0) << row;
  }
  EXPECT_EQ(notices[0].first, B("該Npc不得寄放"));
  EXPECT_EQ(notices[1].first, B("騎乘中的夥伴不得存放"));
  form.CarriedList->Selected[0] = 1;
  form.CarriedRowClick(0);
  EXPECT_EQ(form.CarriedList->Selected[0], 1);
}

// The price message opens the question, and OkClick weighs the gold against the price last
// received. The loop ends with 100, so 99 gold is refused with a notice and a farewell line, and
// exactly 100 is enough.
TEST_F(Inn, TheRestAsksItsPriceAndRefusesWithTooLittleGold) {
  TINNAskForm ask;
  TINNAnsForm answer;
  struct Case {
    int32_t price;
    std::string question;
  } const cases[] = {
      {0, B("你目前住宿免費") + ", " + B("要住宿嗎? ")},
      {100, B("您休息需要 ") + "   100" + B("金") + ", " + B("要住宿嗎? ")},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Receive(net::InnRestPrice{c.price}.Encode()));
    EXPECT_EQ(talk.Last().Text(), c.question);
  }
  me.Gold = 99;
  talk.Last().OkClick();
  EXPECT_EQ(Last(), B("身上金錢不足夠"));
  ASSERT_FALSE(answer.Memo->Lines.empty());
  EXPECT_EQ(answer.Memo->Lines.back(), B("謝謝,歡迎再來."));
  EXPECT_TRUE(sink.Bodies.empty());
  me.Gold = 100;
  ASSERT_TRUE(Receive(net::InnRestPrice{100}.Encode()));
  talk.Last().OkClick();
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{testkit::Bytes({31, 1})});
}

// No rest needed (price -1): the text; the inn keeper's script goes on when
// the player closes it, not before: a step marked done at once would let the
// script run on under the open text and the decline's mark end its next step.
TEST_F(Inn, NoRestNeededLetsTheInnKeepersScriptGoOnWhenTheTextCloses) {
  TINNAskForm ask;
  events::TEventManage events{events::TEventContext{}};
  // Cleared first, so that the 1 at the end can be put down to closing the text.
  events.StepDone = 0;
  ASSERT_TRUE(Receive(net::InnRestPrice{net::InnRestPrice::kNoNeed}.Encode()));
  EXPECT_EQ(talk.Last().Text(), B("你沒有住宿的需要"));
  EXPECT_EQ(events.StepDone, 0);
  talk.Last().Close();
  EXPECT_EQ(events.StepDone, 1);
}

// The rest is a small machine: 31/10 raises the hold on receiving, the first step darkens and
// changes the music, later steps watch the clock, and the last one brightens and puts everything
// back.
TEST_F(Inn, TheNightsRestDarkensWaitsFiveSecondsAndBrightens) {
  testkit::HeardSounds sound({"Sound\\BGM0001.wav", "Sound\\wav0149.wav"});
  media::PlayMusic("Sound\\BGM0001.wav", false);
  ASSERT_EQ(media::CurrentMusicName, "Sound\\BGM0001.wav");
  TINNAnsForm answer;
  shell.Fields.RecvHold = 0;
  // Out of the game nothing would step the rest: it does not start.
  ASSERT_TRUE(Receive(testkit::Bytes({31, 10})));
  EXPECT_EQ(shell.Fields.RecvHold, 0);
  EXPECT_FALSE(InnResting());
  shell.Fields.InWorld = 1;
  ASSERT_TRUE(Receive(testkit::Bytes({31, 10})));
  EXPECT_EQ(shell.Fields.RecvHold, net::kInnRestHold);
  EXPECT_TRUE(InnResting()) << "the rest overlay draws";

  InnAnswerStep();
  EXPECT_EQ(shell.Transitions, std::vector<uint8_t>{1}) << "darkening";
  EXPECT_EQ(media::CurrentMusicName, "Sound\\wav0149.wav");
  EXPECT_EQ(answer.RestSeconds, 5);
  const uint32_t started = clock.TickCount();
  // The darkening ends a second later; its completion keeps the start time.
  clock.Advance(1000);
  ASSERT_TRUE(shell.Done);
  shell.Done();
  InnAnswerStep();
  EXPECT_EQ(answer.RestSeconds, 5);
  clock.Advance(3990);
  InnAnswerStep();
  // A rest that ended too soon would need this second step to show it, as brightening starts one
  // step after the time is up.
  InnAnswerStep();
  EXPECT_EQ(shell.Transitions.size(), 1u) << "still resting at " << clock.TickCount() - started << " ms";
  EXPECT_EQ(shell.Fields.RecvHold, net::kInnRestHold);
  clock.Advance(10);
  InnAnswerStep();  // five seconds: over
  InnAnswerStep();  // brightening, the old music, the queue released
  EXPECT_EQ(shell.Transitions, (std::vector<uint8_t>{1, 2}));
  EXPECT_EQ(media::CurrentMusicName, "Sound\\BGM0001.wav");
  EXPECT_EQ(shell.Fields.RecvHold, 0);
  EXPECT_FALSE(InnResting());

  // A scene entry or the session's end in the middle of a rest ends it:
  // nothing stays held or drawn.
  ASSERT_TRUE(Receive(testkit::Bytes({31, 10})));
  InnAnswerStep();
  answer.EndRest();
  EXPECT_EQ(shell.Fields.RecvHold, 0);
  EXPECT_FALSE(InnResting());
}

}  // namespace
}  // namespace housing
