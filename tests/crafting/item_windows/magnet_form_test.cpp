// The charm magnet: the puller's thirteen checks in their order, the pulled
// player's one answer (accept, refuse, a reason, the time-out), the result
// on both sides, the name list of friends and members, and a pending pull
// withdrawn when its magnet leaves the bag slot.
#include "crafting/item_windows/magnet_form.h"

#include <gtest/gtest.h>

#include <functional>

#include "../items/items_fixture.h"
#include "community/friends/friend_table.h"
#include "community/window/emotion_form.h"
#include "crafting/crafting_seams.h"
#include "gamedb/table_files/table_format.h"
#include "items/bag/bag_busy.h"
#include "items/bag/use_rules.h"
#include "items/role_window/role_window.h"
#include "seams/guild.h"
#include "testkit/bytes.h"
#include "testkit/cached_players.h"
#include "widgets/lists/select_text.h"
#include "widgets/text/editor.h"

namespace crafting {
namespace {

using testkit::Bytes;

constexpr uint8_t kMagnetSlot = 5;
// Ids travel lowest byte first: 777 is 3 x 256 + 9, so it appears in the message bodies as 0x09,
// 0x03, 0, 0. The member 778 is not put in the player cache and so counts as offline.
constexpr uint32_t kOwnId = 1001, kTargetId = 777, kMemberId = 778;
// The first three have a row in the scene table written below. The arena has none and is known
// only through the guild service's answer.
constexpr uint16_t kPlainScene = 10001, kNoFlightScene = 10002, kClassScene = 10003, kArenaScene = 10072;

// Stands in for the guild service with a list that a test fills by hand. A record outside the list
// gives an empty row, so a caller may ask beyond the end without harm.
struct Guild final : seams::Guild {
  std::vector<OrgMemberRow> Rows;
  OrgMemberRow MemberRow(int32_t record) override {
    return record >= 0 && record < static_cast<int32_t>(Rows.size()) ? Rows[static_cast<size_t>(record)]
                                                                     : OrgMemberRow{};
  }
  bool IsBattleRoyaleScene(uint16_t scene) override { return scene == kArenaScene; }
};

// The members are public because the case tables change the state through a MagnetTest reference,
// and C++ would refuse a derived test class protected access by that way.
class MagnetTest : public items::test::ItemsTest {
 public:
  MagnetTest() {
    std::vector<testkit::ItemSpec> specs = items::test::FixtureItems();
    specs.push_back({.Id = kMagnetItem, .NameUtf8 = "魅力吸鐵", .Picture = 501, .Kind = 6});
    roots_.Write("Data\\Item.Dat", testkit::ItemTableFile(specs));
    tables_.Item.LoadFromFile(roots_.Files());
    namespace SceneOff = gamedb::SceneOffset;
    using testkit::TableRow;
    // Besides scene 10000 the table has one plain scene, one with flag 4 and one of class 14. The
    // other scene numbers in the cases have no row, so those are judged by number or by the guild
    // service. A missing row alone is no reason to refuse, as the accepted 10050 shows.
    roots_.Write(
        "Data\\SceneData.Dat",
        testkit::TableFile(gamedb::kSceneFormat,
                           {TableRow(gamedb::kSceneFormat, {{SceneOff::Id, 10000}}),
                            TableRow(gamedb::kSceneFormat, {{SceneOff::Id, kPlainScene}}),
                            TableRow(gamedb::kSceneFormat, {{SceneOff::Id, kNoFlightScene}, {SceneOff::Flags, 4}}),
                            TableRow(gamedb::kSceneFormat, {{SceneOff::Id, kClassScene}, {SceneOff::Class, 14}})}));
    // An EXPECT, since the ASSERT macros return from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(tables_.SceneData.LoadFromFile(roots_.Files()));
    // From here on the own player and the target are set up to pass the checks: level 50, the
    // magnet worn in place 6, a plain scene and the item in its bag slot. A case then has to spoil
    // just one thing.
    P().Id = kOwnId;
    P().Name = B("小明");
    P().Level = 50;
    P().SceneNo = kPlainScene;
    P().MainEquip[6].ItemId = kMagnetItem;
    role_ = std::make_unique<items::TQo_EquipForm2>();
    form_ = std::make_unique<TZK_MagnetForm>();
    RegisterMagnetHandlers(connect_);
    Put(kMagnetSlot, kMagnetItem, 1);
    players_.Add(kTargetId, B("阿明"));
    Target().Level = 50;
    Target().MainEquip[6].ItemId = kMagnetItem;
  }
  ~MagnetTest() override {
    // The friend table is reached through a free function and outlives the fixture, so names left
    // in it would turn up in the next test's list. The forms are released here while the guild and
    // tools services are still installed.
    community::ShownFriends().Clear();
    form_.reset();
    role_.reset();
  }
  // Valid only while the target is in the cache, since the looked-up pointer is used without a
  // test. A case that removes the player has to add it again before this is called.
  actors::TWorldPlayer& Target() { return *players_.Cache().FindPlayer(static_cast<int32_t>(kTargetId)); }
  void Befriend(uint32_t id, const char* utf8) {
    community::TFriendTable& friends = community::ShownFriends();
    community::RecFriend* entry = friends.Append(id);
    // A failed ASSERT leaves only this helper; the test that called it runs on.
    ASSERT_NE(entry, nullptr);
    entry->Name.Set(B(utf8));
    // The count is set to the index of the entry just added, so the newest friend is the last one
    // within it.
    friends.FriendCount = friends.FindFriendIndex(id);
  }
  // The name typed and OK pressed.
  void Pull(const std::string& big5) {
    form_->NameEditor->SetText(big5);
    form_->UseClick();
  }
  std::vector<std::string> ListedNames() const { return form_->NameList->Items; }

  testkit::CachedPlayers players_;
  Guild guild_;
  // Declared after the guild it refers to, so it is destroyed first and the service is withdrawn
  // before the object goes. The tools and their scope below follow the same order.
  base::ScopedService<seams::Guild> guildScope_{guild_};
  TCraftingTools tools_;
  base::ScopedService<seams::CraftingTools> toolsScope_{tools_};
  std::unique_ptr<items::TQo_EquipForm2> role_;
  std::unique_ptr<TZK_MagnetForm> form_;
};

// Each case breaks one condition and presses OK. The first four are refused silently, the others
// with a notice. The own name is not in the player cache, so its case would give the nobody-online
// text if the online test came first.
TEST_F(MagnetTest, ThePullersChecksRunInOrderAndTheFirstFailureEndsIt) {
  struct Case {
    const char* what;
    std::function<void(MagnetTest&)> change;
    const char* notice;  // nullptr: refused without a word
  };
  const Case cases[] = {
      {"1 in a fight", [](MagnetTest& t) { t.P().FightState = 1; }, nullptr},
      {"2 the slot holds another item", [](MagnetTest& t) { t.P().Bag[kMagnetSlot].ItemId = items::test::kPotion; },
       nullptr},
      {"3 the slot is busy", [](MagnetTest&) { items::SetBagBusy(kMagnetSlot, 1); }, nullptr},
      {"4 the slot is locked", [](MagnetTest& t) { t.I().Things.SlotMarks[kMagnetSlot].Locks[0] = 1; }, nullptr},
      {"5 no name", [](MagnetTest& t) { t.form_->NameEditor->SetText(""); }, "請輸入對象名字"},
      {"6 the own name, before the online test", [](MagnetTest& t) { t.form_->NameEditor->SetText(B("小明")); },
       "不可對自己使用"},
      {"7 nobody online by that name", [](MagnetTest& t) { t.form_->NameEditor->SetText(B("路人")); },
       "目前線上找不到符合名字的玩家"},
      {"8 the target wears no magnet", [](MagnetTest& t) { t.Target().MainEquip[6].ItemId = 0; },
       "對方未裝備魅力吸鐵，無法使用該功能"},
      {"9 below level 50", [](MagnetTest& t) { t.P().Level = 49; }, "等級未滿50級，無法使用該功能"},
      {"10 the target below level 50", [](MagnetTest& t) { t.Target().Level = 49; },
       "對方等級未滿50級，無法使用該功能"},
      {"11 on a vehicle", [](MagnetTest& t) { t.P().VehicleState = 2; }, "搭乘交通工具中,取消操作"},
      {"12 a player house", [](MagnetTest& t) { t.P().SceneNo = 63501; }, "所在場景無法使用該功能"},
      {"12 scene 10009", [](MagnetTest& t) { t.P().SceneNo = 10009; }, "所在場景無法使用該功能"},
      {"12 scene 10095", [](MagnetTest& t) { t.P().SceneNo = 10095; }, "所在場景無法使用該功能"},
      {"12 scene 10075", [](MagnetTest& t) { t.P().SceneNo = 10075; }, "所在場景無法使用該功能"},
      {"12 scene 10055", [](MagnetTest& t) { t.P().SceneNo = 10055; }, "所在場景無法使用該功能"},
      {"12 the arena", [](MagnetTest& t) { t.P().SceneNo = kArenaScene; }, "所在場景無法使用該功能"},
      {"12 no teleport there", [](MagnetTest& t) { t.P().SceneNo = kNoFlightScene; }, "所在場景無法使用該功能"},
      {"12 scene class 14", [](MagnetTest& t) { t.P().SceneNo = kClassScene; }, "所在場景無法使用該功能"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MagnetTest& t = *this;
    // The cases share one fixture, so what any of them may have changed is put back first. A new
    // case that touches another field needs its own line here, or its fault would leak into the
    // cases after it.
    P().FightState = 0;
    P().Bag[kMagnetSlot].ItemId = kMagnetItem;
    items::SetBagBusy(kMagnetSlot, 0);
    I().Things.SlotMarks[kMagnetSlot].Locks[0] = 0;
    P().Level = 50;
    Target().Level = 50;
    Target().MainEquip[6].ItemId = kMagnetItem;
    P().VehicleState = 0;
    P().SceneNo = kPlainScene;
    rec_.Notices.clear();
    // The window is opened while the state is still good and spoiled afterwards, which shows that
    // the checks run on the press of OK and not just on opening.
    form_->Open(kMagnetSlot);
    form_->NameEditor->SetText(B("阿明"));
    // Runs after the valid name is typed, so that the three name cases can overwrite it.
    c.change(t);
    form_->UseClick();
    EXPECT_TRUE(Sent().empty());
    // A refusal leaves the window open for another try; only a pull that is sent closes it.
    EXPECT_TRUE(form_->Visible);
    if (c.notice) {
      EXPECT_EQ(LastNotice(), B(c.notice));
    } else {
      EXPECT_TRUE(rec_.Notices.empty()) << "refused quietly";
    }
  }
}

// The level check counts rebirths: a bare 49 is refused in the checks above, while 49 with one
// rebirth passes as 149.
TEST_F(MagnetTest, WhenEveryCheckPassesThePullIsSentAndTheWindowCloses) {
  // 49 with one rebirth counts as 149.
  Target().Level = 49;
  Target().Rebirths = 1;
  form_->Open(kMagnetSlot);
  Pull(B("阿明"));
  // The request is kind 1 with the bag slot and then the target's id, 0x09 + 0x03 x 256 = 777.
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({23, 90, 1, kMagnetSlot, 0x09, 0x03, 0, 0})});
  EXPECT_EQ(form_->TargetId, 0u) << "only while the request is built";
  EXPECT_FALSE(form_->Visible);

  // The server keeps it pending: the magnet's slot is marked until the result.
  ASSERT_TRUE(Receive(Bytes({23, 80, 2, 0x09, 0x03, 0, 0, kMagnetSlot})));
  // Kind 2 carries the id before the slot, the reverse of the request. It sets the pending pair
  // and the slot's mark together.
  EXPECT_EQ(form_->PendingTargetId, kTargetId);
  EXPECT_EQ(role_->Slots[kMagnetSlot]->SelectMark, kMagnetMark);
  // Kind 3 brings the result code. It shows the text and takes back the mark, the slot and the id,
  // so that a later pull starts from nothing pending.
  ASSERT_TRUE(Receive(Bytes({23, 80, 3, 20})));
  EXPECT_EQ(LastNotice(), B("傳送成功"));
  EXPECT_EQ(role_->Slots[kMagnetSlot]->SelectMark, 0);
  EXPECT_EQ(form_->PendingSlot, 0);
  EXPECT_EQ(form_->PendingTargetId, 0u);
}

TEST_F(MagnetTest, APendingSlotTheServerNamesOutsideTheBagChangesNothing) {
  // The bag's slots are 1 to 50, so these are the values just below and just above it and the
  // largest byte. Such a body is read to its end and counts as received, but neither the slot nor
  // the id is kept.
  for (int slot : {0, 51, 255}) {
    SCOPED_TRACE(slot);
    ASSERT_TRUE(Receive(Bytes({23, 80, 2, 0x09, 0x03, 0, 0, slot})));
    EXPECT_EQ(form_->PendingSlot, 0);
    EXPECT_EQ(form_->PendingTargetId, 0u);
  }
  // The id could be read here and the slot could not. That the id stays 0 shows that nothing is
  // stored before the whole body has been read.
  EXPECT_FALSE(Receive(Bytes({23, 80, 2, 0x09, 0x03, 0, 0})));  // cut before the slot
  EXPECT_EQ(form_->PendingTargetId, 0u);
  ASSERT_TRUE(Receive(Bytes({23, 80, 9, 1})));  // another kind: ignored
  EXPECT_TRUE(rec_.Notices.empty());
}

// The pending state is set up by the server's message alone, without a pull from the window. The
// withdrawal hangs on the item leaving the pending slot, whatever code moves it.
TEST_F(MagnetTest, MovingThePendingMagnetOutOfItsSlotWithdrawsThePull) {
  ASSERT_TRUE(Receive(Bytes({23, 80, 2, 0x09, 0x03, 0, 0, kMagnetSlot})));
  // Another item leaving another slot withdraws nothing.
  Put(9, items::test::kPotion, 3);
  I().Things.TakeFromBag(9, 3);
  EXPECT_TRUE(Sent().empty());
  I().Things.MoveInBag(kMagnetSlot, 1, 12);
  // The withdrawal is kind 3 without an id or slot, the same three bytes with which a pulled
  // player refuses.
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({23, 90, 3})});
}

// A right click on the magnet whose pull waits withdraws the pull; a right
// click on another bag item does not.
TEST_F(MagnetTest, ARightClickOnThePendingMagnetWithdrawsThePull) {
  ASSERT_TRUE(Receive(Bytes({23, 80, 2, 0x09, 0x03, 0, 0, kMagnetSlot})));
  Put(9, items::test::kPotion, 3);
  role_->CopyFromRoleWindow();
  role_->SlotRightClick(9);
  EXPECT_TRUE(Sent().empty());
  role_->SlotRightClick(kMagnetSlot);
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({23, 90, 3})});
}

TEST_F(MagnetTest, TheRoleWindowAsksToUseOrWearTheMagnet) {
  role_->CopyFromRoleWindow();
  role_->UseItem(kMagnetSlot);
  EXPECT_EQ(boxes_.Ask.Text(), B("請選擇功能:"));
  EXPECT_EQ(boxes_.Ask.Choices(), B("使用魅力吸鐵\r裝備魅力吸鐵\r"));
  // Calls the answer directly instead of clicking in the box; 0 is the first choice, to use the
  // magnet.
  items::MagnetChosen(0);
  EXPECT_TRUE(form_->Visible);
  EXPECT_EQ(form_->MagnetSlot, kMagnetSlot);
  // The magnet leaving its slot closes the window at its next paint.
  P().Bag[kMagnetSlot] = actors::TThing(kMagnetSlot);
  // Emptying the slot does not close the window by itself: the paint compares the slot with the
  // magnet, so the test has to paint before it looks.
  form_->Paint();
  EXPECT_FALSE(form_->Visible);
}

// The pulled player's side: which reasons its own client gives, in order.
// The scene groups only the puller checks are no reason here.
TEST_F(MagnetTest, ThePulledPlayerAnswersOnceWithAcceptOrTheFirstReason) {
  struct Case {
    const char* what;
    std::function<void(MagnetTest&)> change;
    std::string answer;
  };
  // Three kinds of answer occur: 2 accepts, 3 refuses, and 4 is followed by a reason byte, such as
  // 7 for a fight or 9 for the scene. A missing magnet gives the plain refusal without a reason.
  const Case cases[] = {
      {"all well", [](MagnetTest&) {}, Bytes({23, 90, 2})},
      {"the puller went offline", [](MagnetTest& t) { t.players_.Cache().Remove(kTargetId); }, Bytes({23, 90, 4, 17})},
      {"in a fight", [](MagnetTest& t) { t.P().FightState = 1; }, Bytes({23, 90, 4, 7})},
      {"no magnet worn", [](MagnetTest& t) { t.P().MainEquip[6].ItemId = 0; }, Bytes({23, 90, 3})},
      {"below level 50", [](MagnetTest& t) { t.P().Level = 49; }, Bytes({23, 90, 4, 15})},
      {"the puller below 50", [](MagnetTest& t) { t.Target().Level = 49; }, Bytes({23, 90, 4, 16})},
      {"a stall open", [](MagnetTest& t) { t.P().ItemStallOpen = true; }, Bytes({23, 90, 4, 12})},
      {"on a vehicle", [](MagnetTest& t) { t.P().VehicleState = 2; }, Bytes({23, 90, 4, 13})},
      {"scene 12064", [](MagnetTest& t) { t.P().SceneNo = 12064; }, Bytes({23, 90, 4, 9})},
      {"scene 10079", [](MagnetTest& t) { t.P().SceneNo = 10079; }, Bytes({23, 90, 4, 9})},
      {"no teleport there", [](MagnetTest& t) { t.P().SceneNo = kNoFlightScene; }, Bytes({23, 90, 4, 9})},
      {"a player house", [](MagnetTest& t) { t.P().SceneNo = 64000; }, Bytes({23, 90, 4, 9})},
      {"10073 group: the puller's check only", [](MagnetTest& t) { t.P().SceneNo = 10073; }, Bytes({23, 90, 2})},
      {"10041 group", [](MagnetTest& t) { t.P().SceneNo = 10050; }, Bytes({23, 90, 2})},
      {"the arena", [](MagnetTest& t) { t.P().SceneNo = kArenaScene; }, Bytes({23, 90, 2})},
      {"scene class 14", [](MagnetTest& t) { t.P().SceneNo = kClassScene; }, Bytes({23, 90, 2})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MagnetTest& t = *this;
    // The offline case takes the target out of the cache. It has to be back before the next line,
    // which reaches into the player without testing for null.
    if (!players_.Cache().FindPlayer(static_cast<int32_t>(kTargetId))) players_.Add(kTargetId, B("阿明"));
    Target().Level = 50;
    P().FightState = 0;
    P().MainEquip[6].ItemId = kMagnetItem;
    P().Level = 50;
    P().ItemStallOpen = false;
    P().VehicleState = 0;
    P().SceneNo = kPlainScene;
    // The list gathers what is sent over the whole test, so it is emptied for the exact comparison
    // below.
    Sent().clear();
    ASSERT_TRUE(Receive(Bytes({23, 80, 1, 0x09, 0x03, 0, 0})));
    EXPECT_EQ(boxes_.Talk.Text(), B("阿明 使用魅力吸鐵吸引你到身邊,是否接受?"));
    EXPECT_EQ(boxes_.Talk.TimeOut, kMagnetQuestionMs);
    // The change comes between the question and the click, so the conditions that count are those
    // at the moment of accepting, not those at the moment of asking.
    c.change(t);
    boxes_.Talk.OkClick();
    EXPECT_EQ(Sent(), std::vector<std::string>{c.answer});
    // Hiding the box is also how a time-out reaches the form, so an answered question has to be
    // forgotten or it would send reason 18 as a second answer.
    boxes_.Talk.Hide();  // answered: the box going away sends nothing more
    EXPECT_EQ(Sent().size(), 1u);
  }
}

TEST_F(MagnetTest, AnUnansweredQuestionTimesOutWithReason18AndCancelRefuses) {
  ASSERT_TRUE(Receive(Bytes({23, 80, 1, 0x09, 0x03, 0, 0})));
  EXPECT_EQ(form_->RequesterId, kTargetId);
  boxes_.Talk.Hide();  // the 10-second limit ran out
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({23, 90, 4, 18})});
  Sent().clear();
  ASSERT_TRUE(Receive(Bytes({23, 80, 1, 0x09, 0x03, 0, 0})));
  boxes_.Talk.CancelClick();
  // Cancel sends the refusal alone: the box closing with it adds no time-out answer.
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({23, 90, 3})});
  // An asker the cache does not know is asked with an empty name.
  ASSERT_TRUE(Receive(Bytes({23, 80, 1, 0x10, 0, 0, 0})));
  // Id 16 is not in the cache. The question is still asked, with nothing before the blank where
  // the name would stand.
  EXPECT_EQ(boxes_.Talk.Text(), B(" 使用魅力吸鐵吸引你到身邊,是否接受?"));
}

TEST_F(MagnetTest, TheResultClosesOnlyTheQuestionItAsked) {
  ASSERT_TRUE(Receive(Bytes({23, 80, 1, 0x09, 0x03, 0, 0})));
  ASSERT_TRUE(Receive(Bytes({23, 80, 3, 19})));
  EXPECT_EQ(LastNotice(), B("對方無回應"));
  EXPECT_FALSE(boxes_.Talk.Visible);
  // Closing the box for a result must not pass for a time-out, which would send reason 18 to a
  // server that has already ended the pull.
  EXPECT_TRUE(Sent().empty()) << "the withdrawn question answers nothing";
  EXPECT_EQ(form_->RequesterId, 0u);

  // The box holds another timed question now: the result leaves it alone.
  ASSERT_TRUE(Receive(Bytes({23, 80, 1, 0x09, 0x03, 0, 0})));
  bool answered = false;
  // Taking over the box ends the pull question as a time-out. From then on the box belongs to the
  // new question, and the form must no longer close it or receive its clicks.
  widgets::TalkBoxes().AskTimed(B("別的問題"), 5000, 0, [&answered] { answered = true; }, {}, {});
  Sent().clear();  // the replaced pull question timed out (reason 18)
  ASSERT_TRUE(Receive(Bytes({23, 80, 3, 255})));
  EXPECT_EQ(LastNotice(), B("對方取消操作"));
  EXPECT_TRUE(boxes_.Talk.Visible);
  // The click reaches the new question's callback and sends no pull answer.
  boxes_.Talk.OkClick();
  EXPECT_TRUE(answered);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(MagnetTest, ResultCodesShowTheirTexts) {
  const std::pair<uint8_t, const char*> cases[] = {
      {1, "對方安全交易中,取消操作"},
      {9, "所在場景無法操作"},
      {18, "無回應"},
      {21, "使用傳送功能進入遊樂場者無法吸玩家到身邊"},
      {254, "該玩家已離線"},
      {0, "取消操作"},
      {22, "取消操作"},
  };
  // Codes 0 and 22 give the same general cancel text, so a code without a text of its own still
  // shows something.
  for (const auto& [code, text] : cases) EXPECT_EQ(TZK_MagnetForm::ResultText(code), B(text)) << int(code);
}

TEST_F(MagnetTest, TheListHoldsFriendsThenMembersEachNameOnce) {
  Befriend(kTargetId, "阿明");
  Befriend(kMemberId, "小華");
  // The rows test what is left out: an empty row, the player's own id, a member who is already
  // listed as a friend, and a row with a name but the id 0. Only 779 adds a name to the two
  // friends.
  guild_.Rows = {{}, {kOwnId, B("小明")}, {kMemberId, B("小華")}, {0, B("空位")}, {779, B("阿強")}};
  form_->Open(kMagnetSlot);
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{B("阿明"), B("小華"), B("阿強")}));
  // The filters switch on and off: 1 is for friends and 2 for members. With friends off, the name
  // shared by both groups stays because its owner is also a member.
  form_->FilterClick(1);
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{B("小華"), B("阿強")}));
  form_->FilterClick(2);
  EXPECT_TRUE(ListedNames().empty());
  form_->FilterClick(1);
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{B("阿明"), B("小華")}));

  // Picking puts an online name in the editor; an offline one is refused.
  form_->PickName(1);
  EXPECT_EQ(LastNotice(), B("該玩家目前不在線上"));
  EXPECT_TRUE(form_->NameEditor->Text.empty());
  form_->PickName(0);
  EXPECT_EQ(form_->NameEditor->Text, B("阿明"));
}

}  // namespace
}  // namespace crafting
