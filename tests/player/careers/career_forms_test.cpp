// The career windows: which window the choice opens, the previews' dress, the
// slot clicks and their refusals, the question and the two requests, the
// career-change mirror, the script release on every close, the fight and the
// covered windows, 79/1 and 79/2 from the server, and the window as a golden
// frame with its translucent highlight.
#include "player/careers/career_forms.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/service.h"
#include "character_windows_fixture.h"
#include "seams/items.h"
#include "testkit/golden_image.h"

namespace player::test {
namespace {

using testkit::Rgb565;

class CareerTest : public CharacterWindowTest {
 protected:
  CareerTest() {
    h_.AddSolid("Form_Career", 420, 539, Rgb565(6, 12, 10));
    h_.AddSolid("Form_BeforeCareer", 323, 539, Rgb565(10, 10, 6));
    h_.AddSolid("Btn_OK_1", 56, 60, Rgb565(0, 40, 0));
    h_.AddSolid("Btn_Cancel_1", 56, 60, Rgb565(24, 0, 0));
    h_.AddSolid("Btn_Close_S_1", 18, 54, Rgb565(0, 0, 24));
    h_.AddSolid("Icon_WarTotem", 40, 40, Rgb565(28, 20, 2));
    h_.Background = Rgb565(2, 2, 2);
    series = new TBeforeCareerForm;
    career = new TCareerForm;
    h_.UI.Register(series);
    h_.UI.Register(career);
    RegisterCareerMessages(connect);
  }
  void Attributes(int intelligence, int strength) {
    Me().Stat27 = static_cast<uint16_t>(intelligence);
    Me().Stat28 = static_cast<uint16_t>(strength);
  }
  // A click in slot s (1..3) of the career window, through the window manager.
  void ClickCareerSlot(int s) { h_.ClickAt(career->X + career->SlotRects[s].Left + 10, career->Y + 230); }
  std::vector<uint8_t> Careers() const {
    return {career->Models[1]->Career, career->Models[2]->Career, career->Models[3]->Career};
  }

  TBeforeCareerForm* series = nullptr;
  TCareerForm* career = nullptr;
};

TEST_F(CareerTest, TheChoiceOpensTheSeriesOrTheCareersOfTheStrongerSide) {
  struct Case {
    int Intelligence, Strength;
    bool Series;
    std::vector<uint8_t> Careers;
  };
  for (const Case& c : {Case{30, 30, true, {}}, Case{30, 31, false, {1, 2, 3}}, Case{31, 30, false, {4, 5, 6}}}) {
    SCOPED_TRACE(c.Strength - c.Intelligence);
    series->Hide();
    career->Hide();
    Attributes(c.Intelligence, c.Strength);
    OpenCareerChoice(Me(), 0);
    EXPECT_EQ(series->Visible, c.Series ? 1 : 0);
    EXPECT_EQ(career->Visible, c.Series ? 0 : 1);
    if (!c.Series) {
      EXPECT_EQ(Careers(), c.Careers);
    }
  }
  // The series window dresses its two previews as careers 1 and 4.
  EXPECT_EQ(series->Models[1]->Career, 1);
  EXPECT_EQ(series->Models[1]->Name, B5("戰士"));
  EXPECT_EQ(series->Models[2]->Career, 4);
  EXPECT_EQ(series->Models[2]->Name, B5("法師"));
}

TEST_F(CareerTest, APreviewKeepsTheBodyButWearsTheCareersItems) {
  Me().MainEquip[6].ItemId = 12001;
  Me().MainEquip[3].ExtWordC = 555;
  Me().LookPattern.fill(7);
  Attributes(10, 20);
  OpenCareerChoice(Me(), 0);
  const TShowModel& samurai = *career->Models[2];
  EXPECT_EQ(samurai.Name, B5("武士"));
  EXPECT_EQ(samurai.BodyKind, 3);
  EXPECT_EQ(samurai.SlotCode, -2);
  EXPECT_EQ(samurai.MainEquip[2].ItemId, 22102);
  EXPECT_EQ(samurai.MainEquip[1].ItemId, 21129);
  // The sword is worn in the hand; the ornament's part 9 is none.
  EXPECT_EQ(samurai.MainEquip[6].ItemId, 11055);
  EXPECT_EQ(samurai.MainEquip[3].ExtWordC, 0);
  for (uint8_t b : samurai.LookPattern) ASSERT_EQ(b, 4);
  // The killer's items are missing from the table: nothing but the hand is emptied.
  EXPECT_EQ(career->Models[1]->MainEquip[6].ItemId, 0);
  // The bonus bullets fill 44-byte lines: three for the killer, two for the samurai.
  EXPECT_EQ(career->Models[1]->GetBonusText().size(), 132u);
  EXPECT_EQ(samurai.GetBonusText().size(), 88u);
  EXPECT_EQ(samurai.GetBonusText().substr(44, 16), B5("‧防禦力微幅提昇"));
}

TEST_F(CareerTest, ThePriestsPreviewWearsThePriestsColours) {
  Attributes(20, 10);
  OpenCareerChoice(Me(), 0);
  const TShowModel& priest = *career->Models[2];
  ASSERT_EQ(priest.Career, 5);
  // Part 2 is bytes 9..17: the code 444975200 split into three triples.
  EXPECT_EQ(std::vector<uint8_t>(priest.LookPattern.begin() + 9, priest.LookPattern.begin() + 18),
            (std::vector<uint8_t>{4, 4, 4, 9, 7, 5, 2, 0, 0}));
  EXPECT_EQ(career->Models[1]->LookPattern[9], 4);
}

TEST_F(CareerTest, ClickingTheChosenSlotAgainOrRightClickingItClearsTheChoice) {
  Attributes(10, 20);
  OpenCareerChoice(Me(), 0);
  ClickCareerSlot(2);
  EXPECT_EQ(career->ClickedSlot, 2);
  EXPECT_EQ(career->SelectedCareer, 2);
  ClickCareerSlot(2);
  EXPECT_EQ(career->ClickedSlot, 0);
  h_.Frame();
  EXPECT_EQ(career->SelectedCareer, 0);
  ClickCareerSlot(3);
  const int32_t x = career->X + career->SlotRects[3].Left + 10, y = career->Y + 230;
  h_.Press(x, y, platform::MouseButton::Right);
  h_.Release(x, y, platform::MouseButton::Right);
  EXPECT_EQ(career->ClickedSlot, 0);
  career->OkClick();
  EXPECT_EQ(near.Take().back(), B5("尚未選擇想要加入的職業") + "/3000");
  EXPECT_TRUE(queue.Take().empty());
}

TEST_F(CareerTest, JoiningAsksWithTheLevelOneHigherThanItsLastTwoDigitsAndSends79Slash1) {
  Attributes(10, 20);
  for (const auto& [level, told] : {std::pair{105, "6"}, std::pair{100, "1"}, std::pair{40, "41"}}) {
    Me().Level = static_cast<uint8_t>(level);
    OpenCareerChoice(Me(), 0);
    ClickCareerSlot(2);
    near.Take();
    career->OkClick();
    EXPECT_TRUE(near.Take().empty());
    EXPECT_EQ(Asked(), std::vector<std::string>{"ask " + B5("阿明") + ": " + B5("成為武士後等級將降為") + told + "\r" +
                                                B5("且職業不得變更") + "\r" + B5("確定要選擇職業為武士嗎?")});
  }
  boxes.Ask.OkClick();
  EXPECT_EQ(queue.Take(), (std::vector<std::string>{Bytes({79, 1, 2})}));
  EXPECT_EQ(career->Visible, 0);
}

TEST_F(CareerTest, OkRefusesUnspentPointsAndAMissingCapeOrMirror) {
  Attributes(10, 20);
  OpenCareerChoice(Me(), 0);
  ClickCareerSlot(1);
  Me().Attr38 = 3;
  career->OkClick();
  EXPECT_EQ(near.Take().back(), B5("能力點數需分配完畢才可加入職業") + "/3000");
  Me().Attr38 = 0;
  // Changing needs the cape, then the mirror.
  career->SetChangeMode(true);
  career->OkClick();
  EXPECT_EQ(near.Take().back(), B5("職業披風需在物品欄在可以進行轉換職業") + "/3000");
  Put(5, kCape);
  career->OkClick();
  EXPECT_EQ(near.Take().back(), B5("沒有轉職魔鏡在物品欄") + "/3000");
  EXPECT_TRUE(queue.Take().empty());
  EXPECT_EQ(career->Visible, 1);
}

TEST_F(CareerTest, ChangingRefusesTheOwnCareerAndSendsTheCareerWithBothSlots) {
  Attributes(10, 20);
  Me().Rebirths = 1;
  Put(5, kCape);
  // The mirror in the third entry of the material bag: slot 3 + 25 x 2 + 25.
  Me().ExtraBags[1][9] = kMirror & 0xFF, Me().ExtraBags[1][10] = kMirror >> 8, Me().ExtraBags[1][11] = 1;
  UseCareerChangeItem(Me());
  ASSERT_EQ(career->Visible, 1);
  ClickCareerSlot(2);  // the samurai, the player's own career
  EXPECT_EQ(near.Take().back(), B5("你已經是武士囉") + "/1000");
  EXPECT_EQ(career->ClickedSlot, 0);
  ClickCareerSlot(3);
  career->OkClick();
  EXPECT_EQ(Asked(), std::vector<std::string>{"ask " + B5("阿明") + ": " + B5("目前的職業為武士") + "\r" +
                                              B5("確定要轉換職業為騎士嗎?")});
  boxes.Ask.OkClick();
  EXPECT_EQ(queue.Take(), (std::vector<std::string>{Bytes({79, 2, 3, 78, 5})}));
}

// A cape or a mirror in a slot the player may not use now (locked by a
// trade or a stall, or its item closed this week) counts as none.
TEST_F(CareerTest, ACapeOrMirrorInAnUnusableSlotCountsAsNone) {
  struct Bag final : seams::Items {
    std::vector<int32_t> Locked;
    bool ItemSlotUsable(int32_t slot) override { return std::find(Locked.begin(), Locked.end(), slot) == Locked.end(); }
  } bag;
  const base::ScopedService<seams::Items> scope(bag);
  Attributes(10, 20);
  Me().Rebirths = 1;
  Put(5, kCape);
  Put(9, kMirror);
  bag.Locked = {5};
  UseCareerChangeItem(Me());
  EXPECT_EQ(career->Visible, 0);
  EXPECT_EQ(near.Take().back(), B5("職業披風需在物品欄在可以進行轉換職業") + "/3000");
  bag.Locked = {9};
  UseCareerChangeItem(Me());
  ASSERT_EQ(career->Visible, 1);
  ClickCareerSlot(1);
  career->OkClick();
  EXPECT_EQ(near.Take().back(), B5("沒有轉職魔鏡在物品欄") + "/3000");
  EXPECT_TRUE(queue.Take().empty());
}

TEST_F(CareerTest, ACapeThatLeavesTheBagWhileTheQuestionIsOpenSendsNothing) {
  Attributes(10, 20);
  Me().Rebirths = 1;
  Put(5, kCape);
  Put(9, kMirror);
  UseCareerChangeItem(Me());
  ClickCareerSlot(1);
  career->OkClick();
  Put(5, 0);
  boxes.Ask.OkClick();
  EXPECT_EQ(near.Take().back(), B5("職業披風需在物品欄在可以進行轉換職業") + "/3000");
  EXPECT_TRUE(queue.Take().empty());
  EXPECT_EQ(career->Visible, 1);
}

TEST_F(CareerTest, TheMirrorIsRefusedInAFightOrWithoutACareer) {
  struct Case {
    uint8_t Fight, Rebirths, Career;
    bool Cape;
    const char* Notice;
    int Ms;
  };
  for (const Case& c :
       {Case{1, 1, 2, true, "戰鬥中無法使用", 1500}, Case{0, 0, 3, true, "沒有職業無法使用該物品", 1500},
        Case{0, 1, 0, true, "沒有職業無法使用該物品", 1500},
        Case{0, 1, 2, false, "職業披風需在物品欄在可以進行轉換職業", 3000}}) {
    SCOPED_TRACE(c.Notice);
    Me().FightState = c.Fight, Me().Rebirths = c.Rebirths, Me().Attr31 = c.Career;
    Put(5, c.Cape ? kCape : 0);
    UseCareerChangeItem(Me());
    EXPECT_EQ(near.Take().back(), B5(c.Notice) + "/" + std::to_string(c.Ms));
    EXPECT_EQ(career->Visible + series->Visible, 0);
  }
}

TEST_F(CareerTest, EveryCloseOfAJoiningChoiceLetsTheScriptGoOn) {
  const std::vector<std::string> released = {"waiting cleared", "script goes on"};
  // Esc closes the top window as its close button would: a bare hide left
  // the script waiting and the role locked.
  const auto closes = [this](auto& form) {
    return std::vector<std::pair<std::string, std::function<void()>>>{
        {"cancel", [&form] { form.CancelButton->OnClick(); }},
        {"close", [&form] { form.CloseButton->OnClick(); }},
        {"Esc", [this] { h_.UI.CloseTopByEsc(); }},
    };
  };
  // The series window.
  Attributes(20, 20);
  for (const auto& [name, close] : closes(*series)) {
    OpenCareerChoice(Me(), 0);
    Me().WalkLocked = 1;
    close();
    EXPECT_EQ(near.Take(), released) << name;
    EXPECT_EQ(Me().WalkLocked, 0) << name;
    EXPECT_EQ(series->Visible, 0) << name;
  }
  // The career window opened at once by 79/1.
  Attributes(10, 20);
  for (const auto& [name, close] : closes(*career)) {
    EXPECT_TRUE(connect.DispatchMsg(Bytes({79, 1})));
    ASSERT_EQ(career->Visible, 1);
    Me().WalkLocked = 1;
    close();
    EXPECT_EQ(near.Take(), released) << name;
    EXPECT_EQ(Me().WalkLocked, 0) << name;
    EXPECT_EQ(career->Visible, 0) << name;
  }
  // Changing career runs no script: closing only hides.
  Me().Rebirths = 1;
  Put(5, kCape);
  UseCareerChangeItem(Me());
  career->CloseClick();
  EXPECT_TRUE(near.Take().empty());
}

TEST_F(CareerTest, TheSeriesWindowOpensTheCareersOfTheChosenSeries) {
  Attributes(20, 20);
  OpenCareerChoice(Me(), 0);
  series->OkClick();
  EXPECT_EQ(near.Take().back(), B5("尚未選擇想要加入的職業系別") + "/3000");
  h_.ClickAt(series->X + 180, series->Y + 230);  // slot 2, the mage
  series->OkClick();
  EXPECT_EQ(series->Visible, 0);
  EXPECT_EQ(career->Visible, 1);
  EXPECT_EQ(career->Series, 2);
  EXPECT_EQ(Careers(), (std::vector<uint8_t>{4, 5, 6}));
  EXPECT_FALSE(career->ChangeMode);
}

TEST_F(CareerTest, AFightHidesEitherWindowAndEveryFrameHidesTheCoveredWindows) {
  Attributes(20, 20);
  OpenCareerChoice(Me(), 0);
  h_.Frame();
  h_.Frame();
  EXPECT_EQ(shell.Hides, 2);
  Me().FightState = 1;
  h_.Frame();
  EXPECT_EQ(series->Visible, 0);
  Me().FightState = 0;
  Attributes(10, 20);
  OpenCareerChoice(Me(), 0);
  Me().FightState = 1;
  h_.Frame();
  EXPECT_EQ(career->Visible, 0);
}

TEST_F(CareerTest, TheServersResultOneTellsOfAFullBagAndOthersNothing) {
  for (int result : {0, 2, 255}) EXPECT_TRUE(connect.DispatchMsg(Bytes({79, 2, result})));
  EXPECT_TRUE(near.Take().empty());
  EXPECT_TRUE(connect.DispatchMsg(Bytes({79, 2, 1})));
  EXPECT_EQ(near.Take(), (std::vector<std::string>{B5("物品欄不足無法完成加入職業 ") + "/3000"}));
}

TEST_F(CareerTest, TheCareerWindowWithAChosenSlotIsAGoldenFrame) {
  Attributes(10, 20);
  OpenCareerChoice(Me(), 0);
  ClickCareerSlot(2);
  h_.Move(0, 0);
  h_.Frame();
  // The chosen slot's highlight is orange at alpha 80 over the window's face.
  const uint16_t face = Rgb565(6, 12, 10), lit = h_.Main.At(career->X + 150, career->Y + 200);
  EXPECT_NE(lit, face);
  EXPECT_EQ(h_.Main.At(career->X + 145, career->Y + 200), face);
  EXPECT_EQ(h_.Main.At(career->X + 150, career->Y + 308), face);
  EXPECT_EQ(testkit::CompareWithGolden("career_window_chosen", Crop(career->X, career->Y, 420, 539).data(), 420, 539),
            "");
  // The description and the bonus text of the samurai, blue and red.
  std::vector<std::string> texts;
  for (const media::TTextOutCall& t : h_.Texts)
    if (t.X == career->X + 31 && t.WrapWidth == 352)
      texts.push_back(std::to_string(t.Y - career->Y) + (t.TextColor == 0xFF0000u ? " blue" : " red"));
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(texts.end() - 2, texts.end()), (std::vector<std::string>{"330 blue", "425 red"}));
}

}  // namespace
}  // namespace player::test
