// The command bar's portrait panel and teammate heads: the 500 ms slide, the
// head list, the hit areas that need their head, the head clicks and the
// fighter the portrait follows.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "actors/persons/follow_npc.h"
#include "bar_fixture.h"
#include "gamedb/characters/formula_table.h"
#include "player/partner_windows/mini_pet_info.h"
#include "seams/hud.h"
#include "testkit/golden_image.h"
#include "widgets/widget_state.h"

namespace fight_tests {
namespace {

struct Whispers final : seams::Chat {
  void SetWhisperTarget(uint32_t id) override { Targets.push_back(id); }
  std::vector<uint32_t> Targets;
};

class Portrait : public BarFixture {
 protected:
  // The frame picture is 95 high: the panel travels 95 + 21 pixels.
  static constexpr int32_t kTravel = 116;
  Whispers whispers;
  base::ScopedService<seams::Chat> chatScope{whispers};
};

TEST_F(Portrait, ThePanelSlidesInOverHalfASecond) {
  struct Step {
    uint32_t ms;
    int32_t offset;
    uint8_t state;
  };
  bar->SetPanelSlide(1);
  uint32_t at = 0;
  for (const Step& s : {Step{0, -kTravel, 1}, Step{125, -kTravel + 29, 1}, Step{250, -kTravel + 58, 1},
                        Step{495, -1, 1}, Step{500, 0, 3}}) {
    clock.Advance(s.ms - at);
    at = s.ms;
    bar->SlidePanel();
    EXPECT_EQ(bar->PanelOffsetY, s.offset) << s.ms;
    EXPECT_EQ(bar->PanelSlide, s.state) << s.ms;
  }
}

// The status panel slides back into the place the bar leaves; its fight
// mode says whether a fight goes on.
struct StatusPanel final : seams::Hud {
  int SlidesIn = 0;
  uint8_t Mode = 0;
  void SlideStatusPanelIn() override { ++SlidesIn; }
  uint8_t StatusFightMode() override { return Mode; }
};

TEST_F(Portrait, SlidingOutTurnsBackInWhileTheFightGoesOnElseHides) {
  StatusPanel status;
  base::ScopedService<seams::Hud> statusScope{status};
  bar->Show();
  status.Mode = 1;
  bar->SetPanelSlide(2);
  clock.Advance(250);
  bar->SlidePanel();
  EXPECT_EQ(bar->PanelOffsetY, -58);
  clock.Advance(250);
  bar->SlidePanel();
  EXPECT_EQ(bar->PanelSlide, 1) << "back in";
  EXPECT_EQ(bar->Visible, 1);
  EXPECT_EQ(status.SlidesIn, 0) << "the status panel stays out";
  // The leave put the status bar in its map mode while the player's fight
  // state waits for his exit motion: the panel leaves.
  status.Mode = 0;
  Me().FightState = 1;
  bar->SetPanelSlide(2);
  clock.Advance(500);
  bar->SlidePanel();
  EXPECT_EQ(bar->PanelSlide, 3);
  EXPECT_EQ(bar->Visible, 0);
  EXPECT_EQ(status.SlidesIn, 1);
}

// The field gone under a shown bar: the bar leaves at once and the status
// panel comes back in its place.
TEST_F(Portrait, ABarLeftWithoutAFieldHidesAndGivesThePanelBack) {
  StatusPanel status;
  base::ScopedService<seams::Hud> statusScope{status};
  bar->Show();
  bar->SetPanelSlide(2);
  fight::SetFightManage(nullptr);
  bar->FramePass(h.Device);
  EXPECT_EQ(bar->Visible, 0);
  EXPECT_EQ(bar->PanelSlide, 3);
  EXPECT_EQ(status.SlidesIn, 1);
}

// The player's partner panels follow his own partners on the field: a
// monster of the same NPC id is no partner of his.
TEST_F(Portrait, APartnersPanelIsNotGivenAMonsterOfItsKind) {
  auto partner = std::make_unique<actors::TFollowNpc>(1, 0);
  partner->Present = 1;
  partner->Id = static_cast<int32_t>(kMonster);
  Player().Followers[1] = std::move(partner);
  SelectOwn();
  bar->Show();
  bar->SetPanelSlide(3);
  bar->DrawPortrait();
  EXPECT_EQ(bar->PartnerPanelSlots[1], 0);
}

TEST_F(Portrait, AFifthHeadReplacesTheFourthAndRemovalsCloseTheGap) {
  ASSERT_EQ(bar->HeadCount, 1);
  EXPECT_EQ(bar->TeammateHeads[1].Slot, Own().Slot) << "the fight's start makes the own player head 1";
  for (int32_t slot : {12, 13, 14, 15}) bar->AddTeammateHead(slot);
  EXPECT_EQ(bar->HeadCount, 4);
  EXPECT_EQ(bar->TeammateHeads[4].Slot, 15);
  bar->RemoveTeammateHead(14);
  EXPECT_EQ(bar->HeadCount, 4) << "a slot not in the list changes nothing";
  bar->MiniPetShown[4] = 1;
  bar->MiniPets[4]->Visible = 1;
  bar->RemoveTeammateHead(12);
  EXPECT_EQ(bar->HeadCount, 3);
  EXPECT_EQ(bar->TeammateHeads[2].Slot, 13);
  EXPECT_EQ(bar->TeammateHeads[3].Slot, 15);
  EXPECT_EQ(bar->TeammateHeads[4].Slot, 0);
  EXPECT_EQ(bar->MiniPetShown[4], 0);
  EXPECT_FALSE(bar->MiniPets[4]->Visible) << "the last head's small partner panel";
}

// A fighter who leaves the fight takes his head off the bar; the heads after
// it close up.
TEST_F(Portrait, AFighterLeavingTheFightTakesHisHeadAlong) {
  const uint8_t monster = SlotOf(kMonCol, kMonRow), other = SlotOf(kOtherCol, kOtherRow);
  ASSERT_NE(monster, 0);
  ASSERT_NE(other, 0);
  bar->AddTeammateHead(monster);
  bar->AddTeammateHead(other);
  Field().Fighter(monster)->LeaveFight();
  EXPECT_EQ(bar->HeadCount, 2);
  EXPECT_EQ(bar->TeammateHeads[1].Slot, Own().Slot);
  EXPECT_EQ(bar->TeammateHeads[2].Slot, other);
}

// Another player of the own side who leaves takes his head off the bar at
// once, on a field of any mode.
TEST_F(Portrait, AnotherPlayersLeaveTakesHisHeadOffTheBar) {
  constexpr int32_t kMate = 7050;
  const int32_t seat = people.FindOrFreeSlot(kMate);
  people.EnsurePlayer(seat).Kind = 2;
  people.SetPlayerId(seat, kMate);
  people.UpdateCount();
  Start(StartBody({Record(2, kOwnId, kOwnCol, kOwnRow, 1), Record(2, kMate, 6, 40, 1)}));
  ASSERT_EQ(bar->HeadCount, 2);
  Field().FieldMode = 1;
  Leave(kMate);
  EXPECT_EQ(bar->HeadCount, 1);
  EXPECT_EQ(bar->TeammateHeads[1].Slot, Own().Slot);
}

// The fight's end takes the heads' slots along: no hit area of a head is
// left for the next fight.
TEST_F(Portrait, TheFightsEndLeavesNoHeadsHitArea) {
  bar->AddTeammateHead(SlotOf(kMonCol, kMonRow));
  bar->PanelOffsetY = 0;
  bar->ComputeHitRects();
  const TRect face2 = bar->HeadRects[3];
  ASSERT_EQ(bar->HitHeadRect(face2.Left, face2.Top), 3);
  bar->EndFight();
  bar->ComputeHitRects();
  EXPECT_EQ(bar->HitHeadRect(face2.Left, face2.Top), 0);
  EXPECT_EQ(bar->HitBarRect(bar->BarRects[5].Left, bar->BarRects[5].Top), 0);
}

TEST_F(Portrait, HitAreasNeedTheirHeadAndTheSmallBoxItsPanel) {
  bar->PanelOffsetY = 0;
  bar->ComputeHitRects();
  const TRect hp = bar->BarRects[1], box = bar->HeadRects[2], face = bar->HeadRects[1];
  EXPECT_EQ(hp, (TRect{118, 40, 178, 46})) << "the big portrait's HP bar";
  EXPECT_EQ(bar->HitBarRect(hp.Left, hp.Top), 1) << "the own player is head 1";
  bar->RemoveTeammateHead(Own().Slot);
  EXPECT_EQ(bar->HitBarRect(hp.Left, hp.Top), 0) << "no head 1: no tip";
  bar->AddTeammateHead(Own().Slot);
  EXPECT_EQ(bar->HitBarRect(hp.Left, hp.Top), 1);
  EXPECT_EQ(bar->HitBarRect(hp.Right, hp.Top), 0);
  EXPECT_EQ(bar->HitHeadRect(face.Left, face.Top), 1);
  EXPECT_EQ(bar->HitHeadRect(box.Left, box.Top), 0);
  bar->MiniPetShown[1] = 1;
  EXPECT_EQ(bar->HitHeadRect(box.Left, box.Top), 2);
}

TEST_F(Portrait, OddHeadClicksTargetTheFighterEvenOnesItsPartner) {
  fight::TFightHum& mate = Monster();
  mate.Kind = 2;
  fight::TFightHum& pet = At(kOtherCol, kOtherRow);
  pet.Kind = 4;
  pet.OwnerId = static_cast<uint32_t>(mate.Id);
  bar->AddTeammateHead(mate.Slot);  // head 2, after the own player
  Field().CurrentSlot = Own().Slot;
  Own().ChosenSkill = 0;
  bar->HoverHead = 3;
  EXPECT_FALSE(bar->TargetTeammateHead()) << "nothing chosen";
  Own().ChosenSkill = 10001;
  EXPECT_TRUE(bar->TargetTeammateHead());
  bar->HoverHead = 4;
  EXPECT_TRUE(bar->TargetTeammateHead());
  EXPECT_EQ(round.Calls,
            (std::vector<std::string>{"target " + std::to_string(mate.Slot), "target " + std::to_string(pet.Slot)}));
  bar->HoverHead = 5;
  EXPECT_FALSE(bar->TargetTeammateHead()) << "head 3 is empty";
  // Whispers go to an odd head's fighter that is not the player himself.
  for (uint8_t head : {1, 3, 4}) {
    bar->HoverHead = head;
    bar->WhisperTeammateHead();
  }
  EXPECT_EQ(whispers.Targets, std::vector<uint32_t>{static_cast<uint32_t>(mate.Id)});
}

TEST_F(Portrait, WithNoCurrentFighterThePortraitFollowsTheActingOwnFighter) {
  Field().CurrentSlot = 0;
  EXPECT_EQ(bar->PortraitFighter(), 1);
  Monster().Acting = 1;  // not his own
  EXPECT_EQ(bar->PortraitFighter(), 1);
  Own().Acting = 1;
  EXPECT_EQ(bar->PortraitFighter(), Own().Slot);
  Field().CurrentSlot = Monster().Slot;
  EXPECT_EQ(bar->PortraitFighter(), Monster().Slot);
  EXPECT_EQ(bar->PortraitSlots[1], Monster().Slot);
}

TEST_F(Portrait, TheExperienceTipNeedsAFightAndThePointerOverTheBar) {
  struct Case {
    const char* what;
    uint8_t fightState;
    TPoint mouse;
    bool shown;
  };
  for (const Case& c : {Case{"over the bar", 1, {50, 178}, true}, Case{"right of it", 1, {88, 178}, false},
                        Case{"below it", 1, {50, 182}, false}, Case{"no fight", 0, {50, 178}, false},
                        Case{"watching", 4, {50, 178}, false}}) {
    SCOPED_TRACE(c.what);
    h.Texts.clear();
    Me().FightState = c.fightState;
    bar->MouseAt = c.mouse;
    bar->DrawExpTip(120, 400);
    ASSERT_EQ(h.Texts.size(), c.shown ? 1u : 0u);
    if (c.shown) {
      EXPECT_EQ(h.Texts[0].Text, "Exp: 120/400");
      EXPECT_EQ(h.Texts[0].X, 52);
      EXPECT_EQ(h.Texts[0].Y, 155);
      EXPECT_EQ(h.Main.At(49, 155), testkit::Rgb565(0, 0, 16)) << "the navy frame";
    }
  }
}

TEST_F(Portrait, ThePanelSettled) {
  bar->Show();
  Own().Hp = 75;
  Own().MaxHp = 100;
  Own().Sp = 10;
  Own().MaxSp = 40;
  Field().CurrentSlot = Own().Slot;
  Field().ThinkTimeLeft = 20;
  Own().ChosenSkill = 10001;  // no buttons over the panel
  clock.Advance(600);
  h.Frame();
  h.Frame();
  ASSERT_EQ(bar->PanelSlide, 3);
  std::vector<uint16_t> pixels;
  for (int32_t y = 0; y < 130; ++y)
    for (int32_t x = 0; x < 240; ++x) pixels.push_back(h.Main.At(x, y));
  EXPECT_EQ(testkit::CompareWithGolden("battle_portrait_panel", pixels.data(), 240, 130), "");
}

// Three teammates: the own player lies under the portrait, the second and third
// show their element and HP and SP gauges on their own bar areas, and the
// second, who brought a partner, its head with the partner's short gauges;
// only that small head answers the pointer.
TEST_F(Portrait, TeammateHeadsShowTheirGaugesAndIcons) {
  h.AddSolid("Icon_Element_2_1", 25, 25, testkit::Rgb565(0, 40, 31));
  h.AddSolid("Icon_Element_4_1", 25, 25, testkit::Rgb565(31, 40, 0));
  h.AddSolid("Icon_Element_3_1", 25, 25, testkit::Rgb565(28, 48, 18));
  h.AddSolid("Pet_Frame_Hp", 40, 4, testkit::Rgb565(31, 0, 0));
  h.AddSolid("Pet_Frame_Sp", 40, 4, testkit::Rgb565(0, 0, 31));
  bar->PetHpPic = widgets::PictureOf("Pet_Frame_Hp");
  bar->PetSpPic = widgets::PictureOf("Pet_Frame_Sp");
  struct Mate {
    int32_t Slot, Id;
    uint8_t Element;
    uint16_t Hp, Sp;
  };
  // The own player, head 1, lies under the portrait.
  Own().Element = 1;
  const Mate mates[] = {{61, 9002, 2, 30, 40}, {62, 9003, 4, 100, 0}};
  for (const Mate& m : mates) {
    fight::TFightHum& f = *Field().Fighter(m.Slot);
    f.Used = 1, f.Kind = 2, f.Side = 1, f.Id = m.Id;
    f.Element = m.Element;
    f.Hp = m.Hp, f.MaxHp = 100, f.Sp = m.Sp, f.MaxSp = 40;
    bar->AddTeammateHead(m.Slot);
  }
  fight::TFightHum& pet = *Field().Fighter(63);
  pet.Used = 1, pet.Kind = 4, pet.Side = 1, pet.Id = 20102, pet.OwnerId = 9002, pet.Element = 3;
  pet.Hp = 20, pet.MaxHp = 40, pet.Sp = 40, pet.MaxSp = 40;
  for (size_t k = 1; k <= 4; ++k) bar->MiniPets[k]->Visible = 1;
  bar->Show();
  for (size_t k = 1; k <= 4; ++k) EXPECT_FALSE(bar->MiniPets[k]->Visible) << "Show hides head " << k;
  bar->MiniPets[2]->Visible = 1;
  Field().CurrentSlot = Own().Slot;
  Field().ThinkTimeLeft = 20;
  Own().ChosenSkill = 10001;  // no buttons over the panel
  clock.Advance(600);
  h.Frame();
  h.Frame();
  ASSERT_EQ(bar->PanelSlide, 3);
  EXPECT_EQ(bar->ElementPanelShown, (std::array<uint8_t, 5>{0, 1, 1, 1, 0}));
  EXPECT_EQ(bar->MiniPetShown, (std::array<uint8_t, 5>{0, 0, 1, 0, 0})) << "only head 2 brought a partner";
  EXPECT_FALSE(bar->MiniPets[2]->Visible) << "the portrait hides the heads' small partner panels";
  const TRect small2 = bar->HeadRects[4], small3 = bar->HeadRects[6];
  EXPECT_EQ(bar->HitHeadRect(small2.Left, small2.Top), 4);
  EXPECT_EQ(bar->HitHeadRect(small3.Left, small3.Top), 0);
  std::vector<uint16_t> pixels;
  for (int32_t y = 0; y < 240; ++y)
    for (int32_t x = 0; x < 800; ++x) pixels.push_back(h.Main.At(x, y));
  EXPECT_EQ(testkit::CompareWithGolden("battle_teammate_heads", pixels.data(), 800, 240), "");
}

// The pointer on a bar: the big portrait's bars tip the shown fighter, a
// teammate head's bars the teammate whose gauges they draw.
TEST_F(Portrait, ABarsTipSpeaksOfTheFighterItsGaugeShows) {
  Own().Hp = 75, Own().MaxHp = 100, Own().Sp = 10, Own().MaxSp = 40;
  fight::TFightHum& mate = *Field().Fighter(61);
  mate.Used = 1, mate.Kind = 2, mate.Side = 1, mate.Id = 9002;
  mate.Hp = 30, mate.MaxHp = 90, mate.Sp = 5, mate.MaxSp = 20;
  bar->AddTeammateHead(mate.Slot);
  bar->Show();
  Field().CurrentSlot = Own().Slot;
  Field().ThinkTimeLeft = 20;
  Own().ChosenSkill = 10001;  // no buttons over the panel
  clock.Advance(600);
  h.Frame();
  ASSERT_EQ(bar->PanelSlide, 3);
  struct Case {
    const char* what;
    size_t bar;
    const char* tip;
  };
  for (const Case& c : {Case{"the portrait's HP", 1, "Hp:75/100"}, Case{"the portrait's SP", 2, "Sp:10/40"},
                        Case{"head 2's HP", 5, "Hp:30/90"}, Case{"head 2's SP", 6, "Sp:5/20"}}) {
    SCOPED_TRACE(c.what);
    const TRect r = bar->BarRects[c.bar];
    h.Move(r.Left + 2, r.Top + 1);
    h.Texts.clear();
    h.Frame();
    std::vector<std::string> tips;
    for (const media::TTextOutCall& t : h.Texts)
      if (t.Text.starts_with("Hp:") || t.Text.starts_with("Sp:")) tips.push_back(t.Text);
    EXPECT_EQ(tips, std::vector<std::string>{c.tip});
  }
}

// The harness's main form, noting the rank icons it is asked to draw.
struct RankIcons final : testkit::FakeShell {
  void DrawRank(int32_t x, int32_t y, uint8_t rank, int32_t merit) override {
    Calls.push_back(std::to_string(x) + "," + std::to_string(y) + " rank " + std::to_string(rank) + " merit " +
                    std::to_string(merit));
  }
  std::vector<std::string> Calls;
};

// The settled panel of the player: the element icon in its box, the merit's
// rank icon, and the five gauges below the frame, each held to its maximum,
// a maximum of 0 and a negative experience drawing no bar.
TEST_F(Portrait, TheElementTheMeritAndTheFiveGauges) {
  RankIcons ranks;
  static_cast<testkit::FakeShell&>(ranks) = h.Shell;
  base::ScopedService<seams::MainForm> rankScope{ranks};
  constexpr uint16_t kElement = testkit::Rgb565(0, 50, 0);
  h.AddSolid("Icon_Element_3_1", 30, 30, kElement);
  bar->Show();
  fight::TFightHum& own = Own();
  own.Element = 3;
  own.Hp = 75;
  own.MaxHp = 100;
  own.Sp = 10;
  own.MaxSp = 0;
  own.SetAttr(66, 150);
  own.Lives = 50;
  Me().SetAttr(69, 5000);
  Me().Level = 30;
  Me().SetAttr(36, -10);
  Field().CurrentSlot = own.Slot;
  Field().ThinkTimeLeft = 20;
  own.ChosenSkill = 10001;
  clock.Advance(600);
  h.Frame();
  h.Frame();
  ASSERT_EQ(bar->PanelSlide, 3);
  // Panel origin (0, 5): the icon box is 25 x 25 at (1, 10).
  EXPECT_EQ(h.Main.At(1, 10), kElement);
  EXPECT_EQ(h.Main.At(25, 34), kElement);
  EXPECT_NE(h.Main.At(26, 34), kElement) << "the 30-pixel icon is cut to its box";
  ASSERT_FALSE(ranks.Calls.empty());
  EXPECT_EQ(ranks.Calls.back(), "95,3 rank " + std::to_string(gamedb::TCalculator::RankOf(5000, 30)) + " merit 5000");
  const uint16_t full = testkit::Rgb565(28, 8, 4), empty = testkit::Rgb565(4, 4, 4);
  struct Row {
    const char* what;
    int32_t bar;  // bar pixels of the 60-pixel picture
  };
  const Row rows[] = {{"hp 75 of 100", 45},
                      {"sp of a maximum 0", 0},
                      {"power 150 of 100", 60},
                      {"lives 50 of 100", 30},
                      {"negative experience", 0}};
  for (int32_t i = 0; i < 5; ++i) {
    const Row& r = rows[i];
    const int32_t y = 5 + 114 + 13 * i + 2;
    EXPECT_EQ(h.Main.At(7, y), empty) << r.what << ": the empty gauge";
    if (r.bar > 0) {
      EXPECT_EQ(h.Main.At(8 + r.bar - 1, y), full) << r.what;
    }
    if (r.bar < 60) {
      EXPECT_NE(h.Main.At(8 + r.bar, y), full) << r.what;
    }
  }
}

}  // namespace
}  // namespace fight_tests
