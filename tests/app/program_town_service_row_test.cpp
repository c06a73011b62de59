// The second scene's service row as a player walks it: each of its people,
// clicked, ends his event and opens the server's window he stands for, whose
// first request the demo answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "crafting/tools/fix_traffic_form.h"
#include "demo/demo_mall.h"
#include "demo/login_scripts.h"
#include "events/books/guide_book.h"
#include "events/event_manage.h"
#include "fight/field/partner_team_links.h"
#include "fight/windows/battle_organ.h"
#include "fight/windows/side_windows.h"
#include "hud/server_requests/prize_claim_form.h"
#include "items/windows/bank_item_form.h"
#include "mkdata/sample_service_row.h"
#include "mkdata/sample_star_books.h"
#include "player/careers/career_forms.h"
#include "player/partner_windows/mini_pet_info.h"
#include "player/partner_windows/pet_chose_form.h"
#include "seams/shell.h"
#include "town_fixture.h"
#include "trade/sale_menu.h"
#include "widgets/lists/img_list_box.h"

namespace {

using app_tests::ProgramTown;

struct ServiceCase {
  const char* Name;
  uint16_t Index;
  std::function<bool()> Opened;
};

void PrintTo(const ServiceCase& c, std::ostream* os) { *os << c.Name; }

const ServiceCase kServiceCases[] = {
    {"arena keeper", mkdata::kArenaKeeperIndex,
     [] { return fight::BattleOrganForm() && fight::BattleOrganForm()->Visible; }},
    {"mentor", mkdata::kMentorIndex, [] { return player::PetChoseForm() && player::PetChoseForm()->Visible; }},
    {"item keeper", mkdata::kItemKeeperIndex,
     [] { return items::CurrentBankWindow() && items::CurrentBankWindow()->Visible; }},
    {"sale agent", mkdata::kSaleAgentIndex, [] { return trade::SaleMenu() && trade::SaleMenu()->Visible; }},
    {"prize clerk", mkdata::kPrizeClerkIndex, [] { return hud::PrizeClaimForm() && hud::PrizeClaimForm()->Visible; }},
    {"mechanic", mkdata::kMechanicIndex,
     [] { return crafting::FixTrafficForm() && crafting::FixTrafficForm()->Visible; }},
    {"fisherman", mkdata::kFishermanIndex, [] { return false; }},  // no window: see the test
    {"guide", mkdata::kGuideIndex, [] { return events::FirstBookForm() && events::FirstBookForm()->Visible; }},
};

class ProgramTownServiceRow : public app_tests::TownFixture, public ::testing::WithParamInterface<ServiceCase> {};

TEST_P(ProgramTownServiceRow, APersonOpensHisWindowAndHisEventEnds) {
  const ServiceCase& c = GetParam();
  EnterTown();
  ASSERT_FALSE(HasFatalFailure());
  WalkEast();
  ASSERT_FALSE(HasFatalFailure());
  ClickSecondSceneNpc(c.Index);
  ASSERT_FALSE(HasFatalFailure());
  if (c.Index == mkdata::kFishermanIndex) {
    // The rod comes into the bag and the guided walk's first step is ordered.
    ASSERT_TRUE(RunUntil([&] { return Me().Bag[testkit::kDemoRodSlot].ItemId == mkdata::kDemoRodId; }, 300))
        << server_->TranscriptHex();
    ASSERT_TRUE(RunUntil([&] { return Me().RouteStep == 1; }, 300)) << server_->TranscriptHex();
  } else {
    ASSERT_TRUE(RunUntil(c.Opened, 400)) << server_->TranscriptHex();
  }
  // The items the keeper hands over take cells of their own: the bag's
  // notebook stays.
  EXPECT_EQ(Me().Bag[testkit::kDemoNotebookSlot].ItemId, mkdata::kDemoNotebookId);
  AwaitEventOver();
}

INSTANTIATE_TEST_SUITE_P(People, ProgramTownServiceRow, ::testing::ValuesIn(kServiceCases),
                         [](const ::testing::TestParamInfo<ServiceCase>& info) {
                           std::string name = info.param.Name;
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });

// The item keeper hands his goods over at the first visit only: at the
// next the bank opens on what the role holds, nothing given twice.
TEST_F(ProgramTown, TheItemKeeperGivesHisGoodsOnce) {
  EnterTown();
  ASSERT_FALSE(HasFatalFailure());
  WalkEast();
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = Me();
  const auto held = [&] {
    return std::vector<int>{me.Bag[testkit::kDemoOreSlot].Count, me.Bag[testkit::kDemoRingSlot].Count,
                            me.Bag[testkit::kDemoToolSlot].Count, me.BankItems[1].Count};
  };
  const auto bankShown = [] { return items::CurrentBankWindow() && items::CurrentBankWindow()->Visible; };
  const auto visit = [&] {
    ClickSecondSceneNpc(mkdata::kItemKeeperIndex);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil(bankShown, 400)) << server_->TranscriptHex();
    AwaitEventOver();
    ASSERT_FALSE(HasFatalFailure());
    Frames(5);
  };
  visit();
  ASSERT_FALSE(HasFatalFailure());
  const std::vector<int> first = held();
  ASSERT_EQ(first[0], 12) << "the ore";
  Click(*items::CurrentBankWindow()->CloseButton);
  ASSERT_FALSE(bankShown());
  visit();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(held(), first);
}

// The mentor asks for a first career and opens the course chooser at once:
// the career window stays up beside the chooser and after its close, when
// the main screen's windows come back.
TEST_F(ProgramTown, TheMentorsCareerWindowOutlastsHisCourseChooser) {
  EnterTown();
  ASSERT_FALSE(HasFatalFailure());
  WalkEast();
  ASSERT_FALSE(HasFatalFailure());
  ClickSecondSceneNpc(mkdata::kMentorIndex);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return player::PetChoseForm() && player::PetChoseForm()->Visible; }, 400))
      << server_->TranscriptHex();
  Frames(2);
  const auto careerShown = [] {
    return (player::BeforeCareerForm() && player::BeforeCareerForm()->Visible) ||
           (player::CareerForm() && player::CareerForm()->Visible);
  };
  seams::MainForm& shell = base::Service<seams::MainForm>();
  EXPECT_TRUE(careerShown()) << "beside the chooser";
  EXPECT_FALSE(shell.WindowShown("TQo_InputBar"));
  EXPECT_FALSE(shell.WindowShown("TQo_MainStatus"));
  player::TQK_PetChoseForm& chooser = *player::PetChoseForm();
  const TPoint at = chooser.GetScreenPos();
  ClickAt(at.X + 80 + 44, at.Y + 263 + 12);  // its wide close button
  ASSERT_FALSE(chooser.Visible);
  Frames(2);
  EXPECT_TRUE(careerShown()) << "after the chooser's close";
  EXPECT_TRUE(shell.WindowShown("TQo_InputBar"));
  EXPECT_TRUE(shell.WindowShown("TQo_MainStatus"));
}

// The line-up opened at the arena keeper and confirmed: the arena ranking
// and the strategy description follow, as they do after the world.
TEST_F(ProgramTown, TheArenaKeepersLineupBringsTheRankingOnceAnswered) {
  EnterTown();
  ASSERT_FALSE(HasFatalFailure());
  OpenArenaLineup();
  ASSERT_FALSE(HasFatalFailure());
  // The partners fill the second column; the figure-only column stays hidden.
  Frames(2);
  const fight::TBattleOrganForm& organ = *fight::BattleOrganForm();
  EXPECT_TRUE(organ.PartnerPanels[1]->Visible);
  for (const player::TWy_MiniPetInfo* figure : organ.FigurePanels) {
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->InfoOffset, (TPoint{0, 0}));
    EXPECT_FALSE(figure->Visible);
  }
  AwaitNoticeClosed();
  Click(*fight::BattleOrganForm()->OkButton);
  ASSERT_TRUE(RunUntil([] { return fight::GalaxyRankForm() && fight::GalaxyRankForm()->Visible; }, 400))
      << server_->TranscriptHex();
  EXPECT_EQ(fight::GalaxyRankForm()->PageCount, 2);
  EXPECT_EQ(fight::GalaxyRankForm()->List->Count(), 3) << "the first page's three teams";
  Frames(2);
  EXPECT_EQ(WindowAgainstGolden("arena_ranking_page", *fight::GalaxyRankForm()), "");
  ASSERT_TRUE(RunUntil([] { return fight::StrategyForm() && fight::StrategyForm()->Visible; }, 400))
      << server_->TranscriptHex();
  EXPECT_EQ(fight::StrategyForm()->Mark, testkit::kDemoStrategyMark);
}

// The line-up's change of a partner runs the team window's ride handling
// with the row's ride flag set: it mounts nobody, only a ridden partner would
// be got off.
TEST_F(ProgramTown, TheLineupsChangeOfAPartnerMountsNobody) {
  EnterTown();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(Me().Followers[1], nullptr);
  ASSERT_TRUE(Me().Followers[1]->Present);
  ASSERT_EQ(Me().RiddenRow, 0);
  const auto& ride = fight::PartnerTeamLinks().ToggleRide;
  ASSERT_TRUE(ride);
  ride(1);
  Frames(2);
  EXPECT_TRUE(SentBodies(net::MsgPartner, 11).empty()) << "no mount request";
  EXPECT_EQ(Me().RiddenRow, 0);
}

}  // namespace

// The line-up's heal-all as the player reaches it: the demo's bonus came
// with the entry, and the heal takes one and fills the role's HP and SP.
TEST_F(ProgramTown, TheLineupsHealAllTakesOneBonusAndFillsTheRole) {
  EnterTown();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return Me().GiftBalance == testkit::DefaultDemoRole().Bonus; }, 200))
      << "the entry tells the bonus";
  ASSERT_LT(Me().Hp, Me().MaxHp);
  OpenArenaLineup();
  ASSERT_FALSE(HasFatalFailure());
  AwaitNoticeClosed();
  Click(*fight::BattleOrganForm()->HealAllButton);
  AnswerYes();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return NoticeShown("全體恢復功能使用成功"); }, 200)) << server_->TranscriptHex();
  Frames(5);
  const std::vector<std::string> notices = Notices();
  EXPECT_EQ(std::count(notices.begin(), notices.end(), base::Big5Text("全體恢復功能使用成功")), 1)
      << "the heal is told once";
  EXPECT_EQ(Me().Hp, Me().MaxHp);
  EXPECT_EQ(Me().Sp, Me().MaxSp);
  EXPECT_EQ(Me().GiftBalance, testkit::DefaultDemoRole().Bonus - testkit::kDemoHealAllBonus);
}
