// The demo organisation as its member meets it: the organisation window's
// first button opens the friends window on its organisation tab, and once
// he leaves, what showed the organisation closes.
#include <gtest/gtest.h>

#include "base/big5_text.h"
#include "base/service.h"
#include "community/friends/icq_list.h"
#include "guild/army/army_form.h"
#include "guild/army/army_list.h"
#include "guild/organ_manage.h"
#include "organisation_fixture.h"
#include "seams/guild.h"
#include "widgets/boxes/talk_msg_form.h"

namespace {

class ProgramOrganisation : public app_tests::OrganisationFixture {};

TEST_F(ProgramOrganisation, LeavingClosesTheOrganisationsWindowsAndTheFriendsTab) {
  JoinDemoOrganisation();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Me().OrganName, base::Big5Text(testkit::kDemoOrganisationUtf8));
  guild::TQo_ArmyForm* organisation = guild::ArmyForm();
  guild::TQo_ArmyList* list = guild::ArmyList();
  community::TQD_ICQList* friends = community::IcqList();
  ASSERT_NE(organisation, nullptr);
  ASSERT_NE(list, nullptr);
  ASSERT_NE(friends, nullptr);
  organisation->Show();
  Frames(1);
  // The member list stands clear of the organisation window's buttons.
  list->SetPos(250, 90);
  Click(*organisation->MainButtons[1]);
  ASSERT_TRUE(RunUntil([&] { return list->Visible != 0; }, 20));
  Click(*organisation->MainButtons[0]);
  ASSERT_TRUE(RunUntil([&] { return friends->Visible != 0; }, 20));
  EXPECT_EQ(friends->LayoutMode, 1);
  EXPECT_EQ(friends->CurrentTab, 1) << "the organisation tab";

  // The friends window dragged aside off the leave button, which asks; the
  // yes sends the leave, which the server confirms.
  friends->SetPos(0, 100);
  Frames(1);
  Click(*organisation->MainButtons[2]);
  auto* ask = dynamic_cast<widgets::TQo_TalkMsgFormPlus*>(form_->Windows().AskBox());
  ASSERT_NE(ask, nullptr);
  ASSERT_TRUE(RunUntil([&] { return ask->Visible && ask->OkButton->Visible; }, 100));
  Click(*ask->OkButton);
  ASSERT_TRUE(RunUntil([&] { return NoticeShown("你已離開組織"); }, 200)) << server_->TranscriptHex();
  EXPECT_EQ(manager_->OrgMemberCount, 0u);
  EXPECT_FALSE(organisation->Visible) << "no window over an emptied table";
  EXPECT_FALSE(list->Visible);
  EXPECT_TRUE(friends->Visible);
  EXPECT_EQ(friends->LayoutMode, 0) << "back to the compact list";
  EXPECT_EQ(friends->CurrentTab, 0) << "on the friends";
}

}  // namespace
