// The potential window: the line the role window's figure opens on, the
// pill counts and the OK they offer, what OK sends or refuses, and the new
// levels of 23/238.
#include "crafting/tools/potential_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "bag_tools_fixture.h"
#include "crafting/crafting_seams.h"
#include "items/bag/use_rules.h"
#include "media/text/text_writer.h"
#include "player/partner_windows/mini_pet_info.h"
#include "widgets/lists/img_list_item.h"

namespace crafting::test {
namespace {

// The tests drive the window the way a player would: choose a line with PickRow, let a frame
// decide which OK is offered, press it, then feed the answer 23/238 through Receive. Partners are
// added to the player's follower rows by the shared fixture.
class PotentialTest : public BagToolsTest {
 public:
  PotentialTest() {
    sounds_.AddEffect("sound\\SEB0300.wav");
    form_ = std::make_unique<TPotentialForm>();
    RegisterPotentialHandlers(connect_);
  }
  ~PotentialTest() override { form_.reset(); }
  // One frame pass settles which OK is visible and uses up the opened flag, so tests call it after
  // changing the bag or the choice.
  void Frame() { form_->FramePass(device_); }
  uint8_t& Opened() { return I().Things.ItemOpenedFlag; }
  // Gives the number of the visible OK counted from 1, or 0 when neither shows. The first button
  // wins if both are visible.
  int32_t ShownOk() const {
    for (int32_t k = 0; k < 2; ++k)
      if (form_->OkButtons[static_cast<size_t>(k)]->Visible) return k + 1;
    return 0;
  }
  // Counts the level-up sound over everything played since the test began. Callers therefore
  // compare it with a running total, not with the count of one step.
  int32_t Rises() {
    int32_t n = 0;
    for (const std::string& s : Sounds()) n += s.find("SEB0300") != std::string::npos;
    return n;
  }

  std::unique_ptr<TPotentialForm> form_;
};

TEST_F(PotentialTest, TheFigureTheRoleWindowShowsOpensOnItsOwnLine) {
  // Row is the place among the player's followers and Number is the partner's own number. The list
  // is ordered by Number, and the two may differ.
  struct Partner {
    uint8_t Row;
    int32_t Npc;
    uint8_t Number;
  };
  struct Case {
    const char* What;
    std::vector<Partner> Partners;
    int32_t Shown;  // 0 the player, else the NPC id the role window shows
    int32_t Page, Line, Chosen;
  };
  const Case cases[] = {
      {"the player", {{1, kPartnerA, 1}}, 0, 1, 0, 0},
      {"after a missing number", {{1, kPartnerA, 1}, {2, kPartnerB, 3}}, kPartnerB, 1, 3, 3},
      {"after a mercenary", {{1, kMercenary, 1}, {2, kPartnerB, 2}}, kPartnerB, 1, 2, 2},
      {"number 5",
       {{1, kPartnerA, 1}, {2, kPartnerB, 2}, {3, kPartnerA, 3}, {4, kPartnerA, 4}, {5, kPartnerC, 5}},
       kPartnerC,
       2,
       0,
       5},
      {"number 6 on page 2",
       {{1, kPartnerA, 1},
        {2, kPartnerB, 2},
        {3, kPartnerA, 3},
        {4, kPartnerA, 4},
        {5, kPartnerA, 5},
        {6, kPartnerD, 6}},
       kPartnerD,
       2,
       1,
       6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    for (auto& f : P().Followers) f.reset();
    P().PartnerCount = 0;
    for (const Partner& p : c.Partners) AddPartner(p.Row, p.Npc, p.Number).PotentialStage = p.Number;
    // Going back to page 1 makes sure that a page 2 result comes from OpenFor and not from the
    // case before.
    form_->Page = 1;
    form_->OpenFor(2, c.Shown == 0, static_cast<uint32_t>(c.Shown));
    EXPECT_TRUE(form_->Visible);
    EXPECT_EQ(form_->PillKind, 2);
    EXPECT_EQ(form_->Page, c.Page);
    EXPECT_EQ(form_->RowList->Chosen, c.Line);
    EXPECT_EQ(form_->ChosenPos, c.Chosen);
    EXPECT_EQ(form_->Preview->Id, c.Shown == 0 ? P().Id : c.Shown);
    EXPECT_TRUE(form_->RowPanels[static_cast<size_t>(c.Chosen)]->Visible);
  }
  // The line of a missing number picks nobody, and offers no OK.
  for (auto& f : P().Followers) f.reset();
  AddPartner(1, kPartnerA, 1);
  AddPartner(2, kPartnerB, 3);
  form_->OpenFor(1, false, kPartnerB);
  form_->RowList->Chosen = 2;
  form_->PickRow(2);
  EXPECT_EQ(form_->RowList->Chosen, -1);
  EXPECT_EQ(form_->ChosenPos, 3);
}

TEST_F(PotentialTest, EveryListedPartnerIsNamedThoughANumberBeforeItIsMissing) {
  AddPartner(1, kPartnerA, 1).Name = B("小白");
  AddPartner(2, kPartnerB, 3).Name = B("小黑");
  std::vector<std::string> texts;
  // The hook collects every string drawn, so the test sees what reaches the screen and not just
  // what the list stores.
  media::SetTextOutHook([&](const media::TTextOutCall& call) { texts.push_back(call.Text); });
  form_->Show();
  Frame();
  // The hook refers to the local texts vector and must be removed before that goes out of scope.
  media::SetTextOutHook(nullptr);
  for (const char* name : {"阿明", "小白", "小黑"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), B(name)), texts.end()) << name;
}

TEST_F(PotentialTest, ThePickedFigureShowsItsAbilitiesWithoutTheBonusOfItsLevel) {
  actors::TFollowNpc& tall = AddPartner(1, kTallPartner, 1);
  tall.Stat28 = 40, tall.Stat29 = 30, tall.Stat27 = 20, tall.Stat33 = 15, tall.Stat30 = 12;
  tall.PotentialStage = 8;
  tall.NamePlateHeight = 150;
  form_->Show();
  form_->PickRow(1);
  EXPECT_EQ(form_->ChosenPos, 1);
  EXPECT_EQ(form_->ShownPotential, 8);
  // Level 8 is worth 10 points, which are taken off each ability: 40, 30, 20, 15 and 12 become 30,
  // 20, 10, 5 and 2. Index 0 is unused and stays 0.
  const int32_t bonus = items::PotentialBonus(8);
  ASSERT_EQ(bonus, 10);
  EXPECT_EQ(form_->AbilityBase,
            (std::array<int32_t, 6>{0, 40 - bonus, 30 - bonus, 20 - bonus, 15 - bonus, 12 - bonus}));
  // The plate height of 150 exceeds the cap by 22, and that excess is the offset of the preview.
  EXPECT_EQ(form_->PreviewOffsetY, 150 - 128) << "byte 93 raises the cap to 128";
  P().Stat28 = 23;
  // At level 10 the bonus uses up the whole 23 of Stat28, and the base shown is 0, not a negative
  // number.
  P().PotentialStage = 10;
  form_->PickRow(0);
  EXPECT_EQ(form_->AbilityBase[1], 0);
  EXPECT_EQ(form_->ChosenPos, 0);
}

TEST_F(PotentialTest, TheCharactersPreviewKeepsATransformationWithHisOwnColours) {
  actors::TLookPattern own{}, changed{};
  // The two patterns differ in all the entries compared below: own counts 0 to 9 and repeats,
  // changed is 9 throughout. An entry copied from the wrong one shows up.
  for (size_t i = 0; i < own.size(); ++i) own[i] = static_cast<uint8_t>(i % 10), changed[i] = 9;
  struct Case {
    const char* what;
    int32_t shapeId;
    uint8_t bodyKind;
    int32_t lookNo;
  } cases[] = {
      {"not transformed", 0, 3, 2},
      {"transformed", 4100, 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    P().ShapeId = c.shapeId;
    P().BodyKind = c.bodyKind;
    P().LookNo = c.lookNo;
    P().LookPattern = changed;
    P().ShapeBodyKind = 3, P().ShapeLookNo = 2;
    P().ShapePattern = own;
    form_->Show();
    form_->PickRow(0);
    actors::TLookPattern want = changed;
    // While transformed, entries 3 to 8 come from ShapePattern and the rest from the present look,
    // so the start reads 9, 9, 9, 3, 4, 5, 6, 7, 8. With ShapeId 0 ShapePattern is not used at
    // all.
    if (c.shapeId != 0) std::copy(own.begin() + 3, own.begin() + 9, want.begin() + 3);
    EXPECT_EQ(form_->Preview->ShapeId, c.shapeId);
    EXPECT_EQ(form_->Preview->BodyKind, c.bodyKind);
    EXPECT_EQ(form_->Preview->LookNo, c.lookNo);
    EXPECT_EQ(form_->Preview->LookPattern, want);
    form_->Hide();
  }
  P().ShapeId = 0;
}

TEST_F(PotentialTest, PillCountsAndALineChosenDecideTheOk) {
  struct Case {
    const char* What;
    uint8_t First, Second;  // stacks of 34214 and 34213
    bool Picked;
    uint8_t Opened;
    int32_t Ok;
    bool SecondShown;
  };
  // OK needs a chosen line, a pill and an opened flag of 0. With both pills in the bag the first
  // button is offered, and the second only when 34214 is absent.
  const Case cases[] = {
      {"34214 first", 3, 3, true, 0, 1, true},     {"only 34213", 0, 3, true, 0, 2, true},
      {"no line chosen", 3, 3, false, 0, 0, true}, {"the frame after a pill click offers none", 3, 3, true, 1, 0, true},
      {"no pill", 0, 0, true, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    ClearBag();
    if (c.First) Put(1, kPotentialPill, c.First);
    if (c.Second) Put(2, kPotentialPill2, c.Second);
    // The window is shown anew for each case. The third case expects no OK because no line is
    // chosen, so the line picked in the second must not survive.
    form_->Show();
    if (c.Picked) {
      form_->RowList->Chosen = 0;
      form_->PickRow(0);
    }
    // The flag set by a pill click suppresses OK for one frame. The frame then sets it back to 0,
    // so the next one can offer OK again.
    Opened() = c.Opened;
    Frame();
    EXPECT_EQ(ShownOk(), c.Ok);
    EXPECT_EQ(Opened(), 0);
    EXPECT_EQ(form_->PillImages[1]->Visible != 0, c.SecondShown);
    EXPECT_EQ(form_->PillFrames[1] >= 0, c.SecondShown && form_->PillFrames[0] >= 0);
  }
  ClearBag();
  // 25 stacks of 50 make 1250 pills, and the count shown stops at 999.
  for (int32_t s = 1; s <= 25; ++s) Put(s, kPotentialPill, 50);
  Frame();
  EXPECT_EQ(form_->PillImages[0]->Count, 999);
}

TEST_F(PotentialTest, OkSendsThePillSlotAndTheTargetOrRefuses) {
  // Setup runs after the player has been chosen and before the frame, and Press runs after the
  // frame. Sent is the complete list of messages 131 expected, so an empty list means nothing may
  // go out.
  struct Case {
    const char* What;
    std::function<void(PotentialTest&)> Setup;
    std::function<void(TPotentialForm&)> Press;
    std::vector<std::string> Sent;
    const char* Notice;
    uint8_t KindAfter;
  };
  const auto ok = [](TPotentialForm& f) { f.OkClick(); };
  // Message 131 carries the pill's bag slot and then the target: 0 for the player, otherwise the
  // partner's follower row.
  const Case cases[] = {
      {"the player with 34214",
       [](PotentialTest& t) { t.Put(5, kPotentialPill, 1); },
       ok,
       {Body(131, {5, 0})},
       nullptr,
       1},
      {"no 34214 left: 34213 is used and the kind follows",
       [](PotentialTest& t) { t.Put(6, kPotentialPill2, 1); },
       ok,
       {Body(131, {6, 0})},
       nullptr,
       2},
      {"the icon does not switch",
       [](PotentialTest& t) { t.Put(6, kPotentialPill2, 1); },
       [](TPotentialForm& f) { f.PillClick(1); },
       {},
       nullptr,
       1},
      {"an icon pressed with no OK in sight still keeps the next OK from switching",
       [](PotentialTest& t) { t.Put(6, kPotentialPill2, 1); },
       [](TPotentialForm& f) {
         // With both OK buttons hidden the icon press has no OK to trigger, but it is still
         // remembered. The next OkClick uses up that mark and, unlike a plain OK, does not go over
         // to 34213, so nothing is sent and the kind stays 1.
         for (widgets::TQo_FixedButton* button : f.OkButtons) button->Visible = 0;
         f.PillClick(1);
         f.OkButtons[1]->Visible = 1;
         f.OkClick();
       },
       {},
       nullptr,
       1},
      {"the chosen partner's row goes out",
       [](PotentialTest& t) {
         t.Put(5, kPotentialPill, 1);
         t.AddPartner(4, kPartnerB, 1);
         t.form_->FillList();
         t.form_->RowList->Chosen = 1;
         t.form_->PickRow(1);
       },
       ok,
       {Body(131, {5, 4})},
       nullptr,
       1},
      {"a partner at level 10",
       [](PotentialTest& t) {
         t.Put(5, kPotentialPill, 1);
         // 10 is the highest level. OK refuses the partner with the same notice as the player, and
         // no pill slot is sent.
         t.AddPartner(4, kPartnerB, 1).PotentialStage = 10;
         t.form_->FillList();
         t.form_->RowList->Chosen = 1;
         t.form_->PickRow(1);
       },
       ok,
       {},
       "角色潛能已激發至上限",
       1},
      {"the player at level 10",
       [](PotentialTest& t) {
         t.Put(5, kPotentialPill, 1);
         t.P().PotentialStage = 10;
       },
       ok,
       {},
       "角色潛能已激發至上限",
       1},
      {"a mercenary is refused when sending",
       [](PotentialTest& t) {
         t.Put(5, kPotentialPill, 1);
         t.AddPartner(4, kMercenary, 1);
         // The choice and the pill slot are written directly and SendActivate is called without
         // OkClick, so the refusal has to come from the sending step itself.
         t.form_->RowPanels[1]->PartnerRow = 4;
         t.form_->ChosenPos = 1;
         t.form_->PillSlot = 5;
       },
       [](TPotentialForm& f) { f.SendActivate(); },
       {},
       "傭兵不可使用該功能",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    ClearBag();
    Sent().clear();
    rec_.Notices.clear();
    for (auto& f : P().Followers) f.reset();
    P().PotentialStage = 3;
    // An earlier case may have switched the kind to 2. Each case starts from kind 1, since
    // KindAfter tells whether this OK switched it.
    form_->SetPillKind(1);
    form_->Show();
    form_->RowList->Chosen = 0;
    form_->PickRow(0);
    c.Setup(*this);
    Frame();
    c.Press(*form_);
    EXPECT_EQ(SentItem(131), c.Sent);
    EXPECT_EQ(LastNotice(), c.Notice ? B(c.Notice) : std::string());
    EXPECT_EQ(form_->PillKind, c.KindAfter);
    EXPECT_EQ(form_->PillIconPressed, 0);
  }
}

TEST_F(PotentialTest, TheNewLevelIsStoredAndShownForTheChosenFigureOnly) {
  AddPartner(2, kPartnerA, 1).PotentialStage = 4;
  AddPartner(3, kPartnerB, 2).PotentialStage = 6;
  P().PotentialStage = 1;
  form_->Show();
  form_->RowList->Chosen = 1;
  form_->PickRow(1);  // the partner of row 2
  ASSERT_EQ(form_->ChosenPos, 1);
  // Player, Row2 and Row3 are the levels stored after the answer, not changes. The cases build on
  // one another, so their order matters. Faults marks an answer for which Receive returns false.
  struct Case {
    const char* What;
    std::string Body;
    uint8_t Player, Row2, Row3;
    uint8_t Shown;
    int32_t Rises;
    bool Faults;
  };
  // The body is a leading 1, the follower row (0 for the player) and the new level. The sound is
  // heard for a partner whose level goes up, chosen or not, but Shown follows only the partner in
  // row 2. Row 11 is passed over without a fault, while level 11 or an empty row is a fault. In
  // none of these does a stored level change.
  const Case cases[] = {
      {"another kind is ignored", Body(238, {2, 2, 9}), 1, 4, 6, 4, 0, false},
      {"an unchosen partner rises: heard, not shown", Body(238, {1, 3, 7}), 1, 4, 7, 4, 1, false},
      {"the chosen partner rises", Body(238, {1, 2, 5}), 1, 5, 7, 5, 1, false},
      {"the player while a partner is chosen", Body(238, {1, 0, 2}), 2, 5, 7, 5, 0, false},
      {"a lower level is not heard", Body(238, {1, 2, 3}), 2, 3, 7, 3, 0, false},
      {"a row above 10 is ignored", Body(238, {1, 11, 9}), 2, 3, 7, 3, 0, false},
      {"a level above 10 changes nothing", Body(238, {1, 2, 11}), 2, 3, 7, 3, 0, true},
      {"an empty row changes nothing", Body(238, {1, 6, 5}), 2, 3, 7, 3, 0, true},
  };
  // Rises() counts from the start of the test, so the expected rises are added up case by case.
  int32_t rises = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(static_cast<bool>(Receive(c.Body)), !c.Faults);
    EXPECT_EQ(P().PotentialStage, c.Player);
    EXPECT_EQ(P().Followers[2]->PotentialStage, c.Row2);
    EXPECT_EQ(P().Followers[3]->PotentialStage, c.Row3);
    EXPECT_EQ(form_->ShownPotential, c.Shown);
    rises += c.Rises;
    EXPECT_EQ(Rises(), rises);
  }
  // With the player chosen his rise shows and its flame starts anew.
  form_->PickRow(0);
  // The frame is set to 7 beforehand, so that the 0 expected below can only come from the answer
  // restarting the flame.
  form_->Flames.FlameFrame[3] = 7;
  ASSERT_TRUE(Receive(Body(238, {1, 0, 3})));
  EXPECT_EQ(form_->ShownPotential, 3);
  EXPECT_EQ(form_->Flames.FlameFrame[3], 0);
}

TEST_F(PotentialTest, APillUsedFromTheBagOpensOnTheRoleWindowsFigure) {
  AddPartner(2, kPartnerB, 3);
  TCraftingTools tools;
  // UseItem reaches the potential window through this service, so it must be in place before the
  // pill is used. Being declared after tools, the scope also ends before tools is destroyed.
  base::ScopedService<seams::CraftingTools> scope{tools};
  // The figure has to be set before the pill is used, because the window opens on the one the role
  // window shows at that moment. Here that is the partner with number 3, who stands in follower
  // row 2, so ChosenPos becomes 3.
  role_->SetPerson(3);
  Put(8, kPotentialPill2, 1);
  role_->CopyFromRoleWindow();
  role_->UseItem(8);
  EXPECT_TRUE(form_->Visible);
  EXPECT_EQ(form_->PillKind, 2);
  EXPECT_EQ(form_->ChosenPos, 3);
  EXPECT_EQ(form_->PillImages[0]->ItemId, kPotentialPill2) << "the first image shows the kind's pill";
  // No frame has run since the pill was used, so the flag is still 1 and the first frame will
  // offer no OK.
  EXPECT_EQ(Opened(), 1);
  EXPECT_FALSE(role_->Visible);
  // The reset both hides the window and returns the choice to the player at position 0.
  tools.ResetPotential();
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(form_->ChosenPos, 0);
}

}  // namespace
}  // namespace crafting::test
