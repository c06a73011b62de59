#pragma once
// The demo world with its organisation joined, as its new member meets it.
#include <gtest/gtest.h>

#include "guild/organ_manage.h"
#include "program_fixture.h"
#include "widgets/boxes/talk_msg_form.h"

namespace app_tests {

class OrganisationFixture : public ProgramFixture {
 protected:
  // The demo world with its organisation; the invitation accepted.
  void JoinDemoOrganisation() {
    testkit::DemoOptions options;
    options.Organisation = true;
    EnterDemoWorld(testkit::DemoServerScript(options));
    ASSERT_FALSE(HasFatalFailure());
    manager_ = guild::OrganManage();
    ASSERT_NE(manager_, nullptr);
    ASSERT_TRUE(RunUntil([&] { return manager_->TargetId() == testkit::kDemoSecondPlayerId; }))
        << server_->TranscriptHex();
    ASSERT_TRUE(TransitionOver());
    widgets::TQo_TalkMsgFormPlus* box = form_->Windows().TalkBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(RunUntil([&] { return box->Visible && box->OkButton->Visible; }, 100));
    Click(*box->OkButton);
    ASSERT_TRUE(RunUntil([&] { return manager_->OrgMemberCount == 8; })) << server_->TranscriptHex();
    AwaitNoticeClosed();
  }
  const guild::TNB_OrganManage* manager_ = nullptr;
};

}  // namespace app_tests
