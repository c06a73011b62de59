// Friends and party teams in the running program over the loopback demo: the
// friends list the world brings, the player menu on the second player and its
// party entry, and the team question the demo's option asks, left unanswered;
// with the demo's organisation, the list's organisation tab; the main bar's
// team button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "base/big5_text.h"
#include "community/friends/icq_list.h"
#include "community/player_menu.h"
#include "community/team/team_form.h"
#include "community/team/team_manage.h"
#include "fight/field/partner_team_links.h"
#include "guild/organ_manage.h"
#include "hud/main_screen/button_bars.h"
#include "mkdata/sample_tables.h"
#include "net/field_codec.h"
#include "net/messages/partners/partner_messages.h"
#include "platform/devices/input.h"
#include "player/base_player.h"
#include "player/partners/pet_status_form.h"
#include "program_fixture.h"
#include "readable_text.h"
#include "seams/guild.h"
#include "widgets/boxes/talk_msg_form.h"

namespace {

class ProgramCommunity : public app_tests::ProgramFixture {
 protected:
  // The demo world with the role's two partners, the first one following,
  // and the team window opened by the main bar's button once the world's
  // notices, which take the pointer, have closed.
  void OpenTheTeamWindow() {
    EnterDemoWorld(testkit::DemoServerScript());
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(TransitionOver());
    ASSERT_TRUE(RunUntil(
        [&] {
          return Me().MainPartnerId == mkdata::kDemoPartnerId && Me().FindPartnerById(mkdata::kDemoPartner2Id) == 2;
        },
        200))
        << server_->TranscriptHex();
    widgets::TQo_GrBasic& notices = *form_->Windows().NoticeBox();
    ASSERT_TRUE(RunUntil([&] { return !notices.Visible; }, 500));
    Click(*hud::MainButtonBar()->Buttons[3]);
    Frames(1);
    ASSERT_TRUE(community::TeamForm()->Visible);
  }
};

TEST_F(ProgramCommunity, FriendsThePlayerMenuAndAnUnansweredTeamQuestion) {
  testkit::DemoOptions options;
  options.TeamQuestion = true;
  EnterDemoWorld(testkit::DemoServerScript(options));
  ASSERT_FALSE(HasFatalFailure());
  const uint32_t moon = testkit::kDemoSecondPlayerId;

  // The friends list: the second player, online, and a friend who is not.
  ASSERT_TRUE(RunUntil([] { return community::IcqList() && community::IcqList()->Table.FriendCount == 2; }))
      << server_->TranscriptHex();
  community::TQD_ICQList& list = *community::IcqList();
  EXPECT_EQ(uint32_t{list.Table.Entries[1].Id}, moon);
  EXPECT_EQ(uint32_t{list.Table.Entries[2].Id}, testkit::kDemoOfflineFriendId);
  // Ctrl+F opens it: the centre row, the second player online and the other
  // friend offline, on page 1/1.
  ASSERT_TRUE(TransitionOver());
  Press('F', platform::kCtrlDown);
  Frames(1);
  ASSERT_TRUE(list.Visible);
  EXPECT_EQ(list.Presence[1], 1);  // row 1: the second player
  EXPECT_EQ(list.Presence[2], 0);
  {
    // The names and the page number in the skin's colour stand out from the
    // rows they are written on.
    app_tests::TReadabilityProbe probe;
    EXPECT_EQ(WindowAgainstGolden("program_friends_list", list), "");
    EXPECT_GT(probe.Judged(), 0u);
    for (const app_tests::TUnreadableText& t : probe.Unreadable()) ADD_FAILURE() << app_tests::DescribeUnreadable(t);
  }
  Press('F', platform::kCtrlDown);
  Frames(1);
  EXPECT_FALSE(list.Visible);

  // The player menu on the second player: PK, friendship and the party entry,
  // one below the other from PlaceY.
  community::TPlayerRBForm& menu = *community::PlayerMenu();
  community::OpenPlayerMenu(moon, 1, TPoint{300, 300}, false);
  Frames(1);
  EXPECT_EQ(menu.ShownEntries(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(menu.Y, menu.PlaceY);
  EXPECT_EQ(menu.Entries[2]->Y, 25);
  EXPECT_EQ(menu.Entries[3]->Y, 50);
  // The demo's second player keeps an item stall, which refuses a team
  // ("擺攤中,不可組隊"): here he has closed it.
  actors::THumManage& people = *actors::HumManage();
  auto* second = dynamic_cast<player::TBasePlayer*>(people.Player(people.FindPlayerSlot(static_cast<int32_t>(moon))));
  ASSERT_NE(second, nullptr);
  second->ItemStallOpen = second->PartnerStallOpen = second->UtensilStallOpen = false;
  second->StallFlag = 0;
  menu.EntryClicked(3);
  EXPECT_FALSE(menu.Visible);
  ASSERT_TRUE(RunUntil([&] { return Sent(net::BodyWriter(13, 1).U32(moon).Take()); }, 100)) << server_->TranscriptHex();
  // The demo's team makes the player its leader.
  ASSERT_TRUE(RunUntil([&] { return Me().TeamState == 1; }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(Me().TeamMembers[1].Id, moon);

  // Ctrl+T: the partner team window lists the role's partner and, as the
  // leader's, the second player with a live expel button.
  Press('T', platform::kCtrlDown);
  Frames(1);
  community::THJ_TeamForm& team = *community::TeamForm();
  ASSERT_TRUE(team.Visible);
  EXPECT_EQ(team.MemberIds[1], moon);
  EXPECT_TRUE(team.LeaveButton->Visible);
  EXPECT_TRUE(team.MemberExpel[1]->Visible);
  EXPECT_TRUE(team.Names[1]->Visible);
  EXPECT_EQ(WindowAgainstGolden("program_team_window", team), "");
  Press('T', platform::kCtrlDown);
  Frames(1);
  EXPECT_FALSE(team.Visible);

  // The second player's question, 10 s after the world; unanswered, it
  // answers 3 once, with its notice.
  ASSERT_TRUE(RunUntil([] { return community::AskTeamMenu() && community::AskTeamMenu()->Visible; }, 500))
      << server_->TranscriptHex();
  community::TNB_AskTeamMenu& ask = *community::AskTeamMenu();
  EXPECT_EQ(ask.AskerId, moon);
  ASSERT_TRUE(RunUntil([&] { return ask.TextShown; }, 100));
  EXPECT_EQ(WindowAgainstGolden("program_team_question", ask), "");
  const std::string timeout = net::BodyWriter(13, 3).U8(3).U32(moon).Take();
  ASSERT_TRUE(RunUntil([&] { return Sent(timeout); }, 200)) << server_->TranscriptHex();
  EXPECT_TRUE(NoticeShown("你太久沒有回應組隊訊息,己關閉"));
  Frames(10);
  EXPECT_EQ(SentCount(timeout), 1u);
  EXPECT_FALSE(ask.Visible);
}

// The second player's question answered: accepted, the role joins his team
// with him leading; refused, no team is made.
class ProgramTeamQuestion : public ProgramCommunity, public ::testing::WithParamInterface<bool> {};

TEST_P(ProgramTeamQuestion, TheAnswerToTheSecondPlayersQuestion) {
  const bool accept = GetParam();
  testkit::DemoOptions options;
  options.TeamQuestion = true;
  EnterDemoWorld(testkit::DemoServerScript(options));
  ASSERT_FALSE(HasFatalFailure());
  const uint32_t moon = testkit::kDemoSecondPlayerId;
  ASSERT_TRUE(RunUntil([] { return community::AskTeamMenu() && community::AskTeamMenu()->Visible; }, 2000))
      << server_->TranscriptHex();
  community::TNB_AskTeamMenu& ask = *community::AskTeamMenu();
  ASSERT_TRUE(RunUntil([&] { return ask.TextShown; }, 100));
  Click(accept ? *ask.OkButton : *ask.CancelButton);
  const std::string answer = net::BodyWriter(13, 3).U8(accept ? 1 : 2).U32(moon).Take();
  ASSERT_TRUE(RunUntil([&] { return Sent(answer); }, 100)) << server_->TranscriptHex();
  actors::THumManage& people = *actors::HumManage();
  auto* second = dynamic_cast<player::TBasePlayer*>(people.Player(people.FindPlayerSlot(static_cast<int32_t>(moon))));
  ASSERT_NE(second, nullptr);
  if (accept) {
    ASSERT_TRUE(RunUntil([&] { return Me().TeamState == 2; }, 100)) << server_->TranscriptHex();
    EXPECT_EQ(uint32_t(Me().LeaderId), moon);
    EXPECT_EQ(second->TeamState, 1);
  } else {
    Frames(20);
    EXPECT_EQ(Me().TeamState, 0) << server_->TranscriptHex();
    EXPECT_EQ(second->TeamState, 0);
  }
  EXPECT_EQ(SentCount(answer), 1u);
}

INSTANTIATE_TEST_SUITE_P(Answers, ProgramTeamQuestion, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Accepted" : "Refused";
                         });

TEST_F(ProgramCommunity, TheOrganisationTabListsTheMembers) {
  testkit::DemoOptions options;
  options.Organisation = true;
  EnterDemoWorld(testkit::DemoServerScript(options));
  ASSERT_FALSE(HasFatalFailure());
  auto* manager = dynamic_cast<guild::TNB_OrganManage*>(&base::Service<seams::Guild>());
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(RunUntil([&] { return manager->TargetId() == testkit::kDemoSecondPlayerId; }))
      << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  widgets::TQo_TalkMsgFormPlus* box = form_->Windows().TalkBox();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(RunUntil([&] { return box->Visible && box->OkButton->Visible; }, 100));
  Click(*box->OkButton);
  ASSERT_TRUE(RunUntil([&] { return manager->OrgMemberCount == 8 && Me().OrganId != 0; })) << server_->TranscriptHex();
  AwaitNoticeClosed();
  ASSERT_FALSE(HasFatalFailure());

  // Ctrl+F: a member gets the tabbed list; the organisation tab shows the
  // header, the leader and the deputy on page 1 and the rest on page 2,
  // without the group mail of the officers.
  Press('F', platform::kCtrlDown);
  Frames(1);
  community::TQD_ICQList& list = *community::IcqList();
  ASSERT_TRUE(list.Visible);
  EXPECT_EQ(list.LayoutMode, 1);
  Click(*list.TabButtons[1]);
  Frames(1);
  EXPECT_EQ(list.CurrentTab, 1);
  EXPECT_FALSE(list.GroupMail->Visible);
  EXPECT_TRUE(list.MailButtons[1]->Visible);  // the leader
  EXPECT_TRUE(list.MailButtons[2]->Visible);  // the deputy
  EXPECT_FALSE(list.MailButtons[3]->Visible);
  EXPECT_EQ(WindowAgainstGolden("program_friends_organisation", list), "");
  Click(*list.Forward);
  Frames(1);
  EXPECT_EQ(list.OrgPage, 1);
  // Records 5..8 hold an empty place, two members and the role itself.
  EXPECT_EQ((std::vector<int>{list.MailButtons[0]->Visible, list.MailButtons[1]->Visible, list.MailButtons[2]->Visible,
                              list.MailButtons[3]->Visible}),
            (std::vector<int>{0, 1, 1, 0}));
}

TEST_F(ProgramCommunity, TheMainBarTeamButtonShowsAndHidesThePartnerTeamWindow) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  hud::TWY_MainBtnForm* bar = hud::MainButtonBar();
  ASSERT_TRUE(bar && bar->Visible && bar->Buttons[3]->Visible);
  community::THJ_TeamForm& team = *community::TeamForm();
  ASSERT_FALSE(team.Visible);
  Click(*bar->Buttons[3]);
  Frames(1);
  EXPECT_TRUE(team.Visible);
  Click(*bar->Buttons[3]);
  Frames(1);
  EXPECT_FALSE(team.Visible);
}

// The duties a player gives the boar (line 2) through its duty button's bar,
// as the demo answers them: it becomes the main partner, then the one ridden,
// the main partner recalled first.
TEST_F(ProgramCommunity, TheTeamWindowsDutiesMakeTheBoarTheMainPartnerThenTheRiddenOne) {
  OpenTheTeamWindow();
  ASSERT_FALSE(HasFatalFailure());
  community::THJ_TeamForm& team = *community::TeamForm();
  // Command 2 follows, 3 rides.
  const auto choose = [&](int32_t command) {
    Click(*team.DutyButtons[2]);
    Frames(1);
    player::KP_PetStatusForm* duties = player::PetStatusForm();
    ASSERT_TRUE(duties && duties->Visible);
    widgets::TQo_FixedButton* pick = nullptr;
    for (widgets::TQo_FixedButton* b : duties->Buttons)
      if (b && b->Visible && b->Tag == command) pick = b;
    ASSERT_NE(pick, nullptr) << "command " << command;
    Click(*pick);
    Frames(1);
  };
  choose(2);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil(
      [&] {
        return Sent(net::IdBody{net::MsgPartnerDeploy, 1, mkdata::kDemoPartner2Id}.Encode());
      },
      50))
      << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return Me().MainPartnerId == mkdata::kDemoPartner2Id; }, 200)) << server_->TranscriptHex();
  choose(3);
  ASSERT_FALSE(HasFatalFailure());
  const std::string recall{char(net::MsgPartnerDeploy), 2};
  ASSERT_TRUE(Sent(recall)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil(
      [&] {
        return Sent(net::PartnerSlotId{11, 2, mkdata::kDemoPartner2Id}.Encode());
      },
      50))
      << server_->TranscriptHex();
  // Told the mount, and seen sitting on it: the figure drawn on the boar.
  EXPECT_TRUE(RunUntil([&] { return Me().Riding != 0 && Me().Horse && Me().RidePartner == 1; }, 200))
      << server_->TranscriptHex();
  EXPECT_EQ(Me().MainPartnerId, 0u);
  EXPECT_EQ(Me().RiddenRow, 2);
}

// The boar sent away from the team window, as a player does it: its 請離,
// then the question's OK; the demo has it leave, and its row empties.
TEST_F(ProgramCommunity, ThePartnerSentAwayFromTheTeamWindowLeaves) {
  OpenTheTeamWindow();
  ASSERT_FALSE(HasFatalFailure());
  community::THJ_TeamForm& team = *community::TeamForm();
  Click(*team.ExpelButtons[2]);
  widgets::TQo_TalkMsgFormPlus& ask = *form_->Windows().AskBox();
  ASSERT_TRUE(RunUntil([&] { return ask.Visible; }, 50));
  ask.OkClick();
  ASSERT_TRUE(RunUntil([&] { return Sent(std::string{char(net::MsgPartner), 2, 2}); }, 50)) << server_->TranscriptHex();
  EXPECT_TRUE(RunUntil([&] { return Me().FindPartnerById(mkdata::kDemoPartner2Id) == 0; }, 100))
      << server_->TranscriptHex();
  EXPECT_EQ(Me().FindPartnerById(mkdata::kDemoPartnerId), 1) << "the other stays";
}

// The boar renamed in the team window, as a player does it: a click on its
// name (a label that answers the click), a digit typed, a click elsewhere;
// the demo gives it the name.
TEST_F(ProgramCommunity, ThePartnerRenamedInTheTeamWindowTakesTheName) {
  OpenTheTeamWindow();
  ASSERT_FALSE(HasFatalFailure());
  community::THJ_TeamForm& team = *community::TeamForm();
  // The caret stays where the read-only name left it, before the name.
  const std::string renamed = "2" + base::Big5Text("小山豬");
  Click(*team.Names[2]);
  Frames(1);
  Type("2");
  Frames(1);
  ClickAt(team.X + team.W / 2, team.Y + team.H - 80);  // the window's empty lower part
  ASSERT_TRUE(RunUntil([&] { return Sent(net::PartnerRename{2, renamed}.Encode()); }, 50)) << server_->TranscriptHex();
  EXPECT_TRUE(RunUntil([&] { return Me().PartnerFollower(2)->Name == renamed; }, 100)) << server_->TranscriptHex();
}

// The fight end's recall of a fallen partner clears that row's mark in the
// partner team window the program made, and only that row's.
TEST_F(ProgramCommunity, TheFightsRecallClearsThatPartnerRowsRidingMark) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  community::THJ_TeamForm& team = *community::TeamForm();
  team.RideFlag.fill(1);
  const auto& clear = fight::PartnerTeamLinks().ClearTeamPartnerMark;
  ASSERT_TRUE(clear) << "the program links the team window to the fight";
  clear(3);
  for (uint8_t row = 1; row <= 10; ++row) EXPECT_EQ(team.RideFlag[row], row == 3 ? 0 : 1) << "row " << int(row);
}

// The team made with the second player ends either way its leader ends it:
// disbanded from the team window, or its one member sent away; both players
// are out of any team then.
class ProgramTeamEnd : public ProgramCommunity, public ::testing::WithParamInterface<bool> {};

TEST_P(ProgramTeamEnd, TheTeamWithTheSecondPlayerEnds) {
  const bool disband = GetParam();
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  widgets::TQo_GrBasic& notices = *form_->Windows().NoticeBox();
  ASSERT_TRUE(RunUntil([&] { return !notices.Visible; }, 500));
  const uint32_t moon = testkit::kDemoSecondPlayerId;
  actors::THumManage& people = *actors::HumManage();
  auto* second = dynamic_cast<player::TBasePlayer*>(people.Player(people.FindPlayerSlot(static_cast<int32_t>(moon))));
  ASSERT_NE(second, nullptr);
  second->ItemStallOpen = second->PartnerStallOpen = second->UtensilStallOpen = false;
  second->StallFlag = 0;
  community::OpenPlayerMenu(moon, 1, TPoint{300, 300}, false);
  Frames(1);
  community::PlayerMenu()->EntryClicked(3);
  ASSERT_TRUE(RunUntil([&] { return Me().TeamState == 1 && second->TeamState == 2; }, 200)) << server_->TranscriptHex();
  Press('T', platform::kCtrlDown);
  Frames(1);
  community::THJ_TeamForm& team = *community::TeamForm();
  ASSERT_TRUE(team.Visible);
  widgets::TQo_TalkMsgFormPlus* box = disband ? form_->Windows().AskBox() : form_->Windows().TalkBox();
  ASSERT_NE(box, nullptr);
  Click(disband ? *team.LeaveButton : *team.MemberExpel[1]);
  ASSERT_TRUE(RunUntil([&] { return box->Visible && box->OkButton->Visible; }, 100));
  Click(*box->OkButton);
  const uint32_t own = static_cast<uint32_t>(Me().Id);
  const std::string sent = net::BodyWriter(13, disband ? 4 : 9).U32(disband ? own : moon).Take();
  ASSERT_TRUE(RunUntil([&] { return Sent(sent); }, 100)) << server_->TranscriptHex();
  EXPECT_TRUE(RunUntil([&] { return Me().TeamState == 0 && second->TeamState == 0; }, 200)) << server_->TranscriptHex();
  EXPECT_EQ(Me().LeaderId, 0);
  Frames(1);
  EXPECT_FALSE(team.LeaveButton->Visible) << "the team window knows the team has ended";
}

INSTANTIATE_TEST_SUITE_P(Ways, ProgramTeamEnd, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Disbanded" : "TheMemberSentAway";
                         });

}  // namespace
