// The partner rebirth window: the candidates from the bag's rebirth items and
// the partners' level and friendliness, the arrows, one request per fitting
// bag slot, the refusal and the server's results; and its golden frame.
#include <gtest/gtest.h>

#include "partner_services_fixture.h"
#include "player/partner_windows/npc_upgrade_form.h"

namespace player::test {
namespace {

using testkit::Rgb565;
namespace ItemOff = gamedb::ItemOffset;

constexpr uint16_t kPup = 12201, kWolf = 12202, kFox = 12203, kNineTails = 12204, kSkill = 10001;
constexpr uint16_t kPupToken = 40001, kFoxToken = 40002, kWrongToken = 40003;

// A rebirth item: class 37, both effect words 65, the partner and its reborn form.
testkit::ItemSpec Token(uint16_t id, const char* name) { return {.Id = id, .NameUtf8 = name, .Class = 37}; }

class RebirthTest : public PartnerServicesTest {
 protected:
  // The base class has loaded the tables and installed the seams before the window is built by its
  // member initialiser. Showing it once registers it with the widget harness; it is then hidden
  // and the log emptied, so that a test finds only what it caused itself.
  RebirthTest()
      : PartnerServicesTest({{kPup, "小狗", 0, 0, kSkill}, {kWolf, "狼王"}, {kFox, "狐"}, {kNineTails, "九尾"}},
                            {Token(kPupToken, "狗牌"), Token(kFoxToken, "狐牌"), Token(kWrongToken, "錯牌")}) {
    Write(kPupToken, kPup, kWolf, 65);
    Write(kFoxToken, kFox, kNineTails, 65);
    // Same partner and reborn form as the pup's token, but the first effect word is 64 in place of
    // 65, so a refusal can come from that word alone.
    Write(kWrongToken, kPup, kWolf, 64);
    Show(form);
    form->Hide();
    n_.TakeLog();
  }
  // The item table again, with the rebirth fields of one more token.
  void Write(uint16_t token, uint16_t partner, uint16_t reborn, uint16_t effect) {
    // The file is rebuilt from all of tokens_ on each call, since the table is written in one
    // piece: after the constructor's third call it holds three rows. Reloading refills the table
    // object the world already hands out, so no pointer has to be renewed.
    tokens_.push_back({token, partner, reborn, effect});
    std::vector<testkit::TableRow> rows;
    for (const TokenRow& t : tokens_) {
      testkit::TableRow row = testkit::ItemRow(Token(t.Id, "牌"));
      row.Set(ItemOff::EffectKind1, t.Effect).Set(ItemOff::EffectKind2, 65);
      row.Set(ItemOff::EffectValue1, t.Partner).Set(ItemOff::EffectValue2, t.Reborn);
      rows.push_back(row);
    }
    roots_.Write("Data\\Item.Dat", testkit::TableFile(gamedb::kItemFormat, rows));
    world_.tables.Item.LoadFromFile(roots_.Files());
  }
  void Hold(int32_t slot, uint16_t item) {
    actors::TThing& t = Me().Bag[static_cast<size_t>(slot)];
    // Cleared first, so that nothing of an item held in this slot before is left beside the new id
    // and count.
    t = {};
    t.ItemId = item;
    t.Count = 1;
  }

  struct TokenRow {
    uint16_t Id, Partner, Reborn, Effect;
  };
  std::vector<TokenRow> tokens_;
  TQo_NPCUpgradeForm* form = new TQo_NPCUpgradeForm();
};

TEST_F(RebirthTest, CandidatesNeedTheItemLevelThirtyAndFriendlinessSixty) {
  struct Case {
    const char* what;
    uint8_t level, friendliness;
    uint16_t token;
    size_t candidates;
  };
  // Both limits are inclusive: level 30 with friendliness 60 gives a candidate, and one less in
  // either gives none.
  const Case cases[] = {
      {"fits", 30, 60, kPupToken, 1},
      {"level 29", 29, 60, kPupToken, 0},
      {"friendliness 59", 30, 59, kPupToken, 0},
      {"an item of another effect", 30, 60, kWrongToken, 0},
      {"another partner's item", 30, 60, kFoxToken, 0},
  };
  const uint8_t row = Join(kPup, "小狗");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Me().PartnerFollower(row)->Level = c.level;
    Me().PartnerFollower(row)->Friendliness = c.friendliness;
    // Each case uses slot 5 again, which replaces the token of the case before. The partner and
    // the bag are set before Show because the candidates are gathered as the window opens.
    Hold(5, c.token);
    form->Show();
    EXPECT_EQ(form->Candidates.size(), c.candidates);
    form->Hide();
  }
}

TEST_F(RebirthTest, TwoItemsForOnePartnerListItTwiceAndSendTwoRequests) {
  // The fox passes both limits, but no fox token is in the bag, so it must stay off the list.
  Join(kFox, "狐", 40, 80);
  const uint8_t pup = Join(kPup, "小狗", 35, 70);
  Hold(3, kPupToken);
  Hold(9, kPupToken);
  form->Show();
  EXPECT_EQ(form->Candidates, (std::vector<uint8_t>{pup, pup}));
  // The two lists run in parallel: Candidates holds partner rows, CandidateItems the bag slot
  // behind each of them.
  EXPECT_EQ(form->CandidateItems, (std::vector<uint8_t>{3, 9}));
  EXPECT_EQ(form->Shown[1].NpcId, kWolf);
  EXPECT_EQ(form->Shown[1].Level, 1);
  EXPECT_EQ((std::array{form->Shown[1].Attr[1], form->Shown[1].Attr[2], form->Shown[1].Attr[3]}),
            (std::array<int32_t, 3>{13, 11, 12}))
      << "the words at 50, 46, 48";
  // The pup itself has 70; the preview of the reborn form does not take that over.
  EXPECT_EQ(form->Shown[1].Friendliness, 60);
  EXPECT_EQ(form->SkillNames[0][0], "") << "no skill table here";
  n_.TakeLog();
  form->OkButton->PerformClick();
  // One click sends a request for each candidate. A request names the partner row and not the bag
  // slot, so the two are identical.
  EXPECT_EQ(queue_.Take(), (std::vector<std::string>{Bytes({44, 1, pup}), Bytes({44, 1, pup})}));
  EXPECT_EQ(form->Visible, 0);
  EXPECT_EQ(n_.TakeLog(), (std::vector<std::string>{"step done"})) << "the waiting script asks for its next step";
}

TEST_F(RebirthTest, WithoutACandidateOnlyThePictureShowsAndOkRefuses) {
  Join(kPup, "小狗", 10, 10);
  Hold(3, kPupToken);
  form->Show();
  EXPECT_TRUE(form->Candidates.empty());
  // With an empty list there is nothing to wrap round to, and Index has to stay 0.
  form->NextClick();
  form->PrevClick();
  EXPECT_EQ(form->Index, 0);
  form->OkClick();
  EXPECT_TRUE(queue_.Take().empty());
  EXPECT_EQ(n_.Notices, (std::vector<std::string>{B5("條件不符轉生失敗") + "/1200"}));
  EXPECT_EQ(form->Visible, 0);
}

TEST_F(RebirthTest, TheArrowsWalkRoundTheCandidates) {
  Join(kPup, "小狗", 30, 60);
  Join(kFox, "狐", 30, 60);
  Hold(2, kFoxToken);
  Hold(7, kPupToken);
  form->Show();
  ASSERT_EQ(form->Candidates.size(), 2u);
  EXPECT_EQ(form->Shown[0].NpcId, kFox) << "in bag-slot order";
  // Back from entry 0 leads to the last one, 1 of 2, and forward from there to 0 again. The pup
  // joined first, yet its token lies in the higher slot, so it is the second entry.
  form->PrevClick();
  EXPECT_EQ(form->Index, 1);
  EXPECT_EQ(form->Shown[1].NpcId, kWolf);
  form->NextClick();
  EXPECT_EQ(form->Index, 0);
  EXPECT_EQ(form->Shown[1].NpcId, kNineTails);
}

TEST_F(RebirthTest, TheServersAnswersAreNotices) {
  struct Case {
    uint8_t result;
    const char* notice;
  };
  const Case cases[] = {{0, "轉生成功"},
                        {1, "沒有所需的轉生信物"},
                        {2, "玩家身上沒有可以轉生的夥伴"},
                        {3, "欲轉生的夥伴等級小於30級"},
                        {4, "玩家不可重複擁有轉生後的夥伴在客棧"},
                        {5, "玩家不可重複擁有轉生後的夥伴在身上"},
                        {6, "所選的為不可成長的夥伴"},
                        {7, "欲轉生的夥伴 友好度小於60"},
                        {8, "欲轉生的夥伴 裝備欄沒有清空"},
                        {255, "例外錯誤"},
                        {9, nullptr}};
  for (const Case& c : cases) {
    n_.Notices.clear();
    // A result without a text, such as 9, still counts as a received message; it just gives no
    // notice.
    ASSERT_TRUE(Receive(Bytes({44, 1, c.result})));
    EXPECT_EQ(n_.Notices, c.notice ? std::vector<std::string>{B5(c.notice) + "/2000"} : std::vector<std::string>{})
        << int(c.result);
  }
  // 44/2 opens the window, which has been hidden since the constructor.
  ASSERT_TRUE(Receive(Bytes({44, 2})));
  EXPECT_EQ(form->Visible, 1);
}

TEST_F(RebirthTest, GoldenTwoCandidatesTheSecondShown) {
  h.AddSolid("form_NPCUpgrade", 422, 360, Rgb565(10, 14, 22));
  for (const char* name : {"Btn_Close_s_1", "btn_ok_1", "btn_cancel", "Arrow_L2", "Arrow_R2"})
    h.AddSolid(name, 70, 75, Rgb565(20, 40, 10));
  h.AddSolid("icon_sk10001", 32, 32, Rgb565(30, 50, 4));
  h.Background = Rgb565(2, 4, 6);
  form = new TQo_NPCUpgradeForm();  // made after its pictures
  Show(form);
  Join(kFox, "狐", 30, 60);
  Join(kPup, "小狗", 31, 61);
  Hold(1, kFoxToken);
  // Slot 1 makes the fox entry 0 and slot 2 makes the pup entry 1, so a single NextClick reaches
  // the pup, the one partner whose table row has a skill.
  Hold(2, kPupToken);
  form->Show();
  form->NextClick();
  // 378 is 800 - 422, the surface width less that of the form picture. The pointer rests 5 pixels
  // inside the skill icon at (471, 48); the pixel read below lies 20 inside, still within the
  // icon's 32.
  h.Move(378 + 93 + 5, 48 + 5);
  h.Frame();
  EXPECT_EQ(h.Main.At(378 + 93 + 20, 48 + 20), Rgb565(30, 50, 4)) << "the pup's skill";
  EXPECT_EQ(Golden("partner_rebirth"), "");
}

}  // namespace
}  // namespace player::test
