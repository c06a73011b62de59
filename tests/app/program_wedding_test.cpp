// The wedding as a player meets it in the demo town: the matchmaker's click
// brings the second player's proposal, spoken by him; its OK is the
// wedding, and once married Ctrl+A's status window offers the spouse button,
// which shows the partner window and hides it again.
#include <gtest/gtest.h>

#include <string>

#include "actors/hum_manage.h"
#include "base/big5_text.h"
#include "community/marriage/marriage_forms.h"
#include "hud/info_boxes/status_info_form.h"
#include "mkdata/sample_events.h"
#include "mkdata/sample_wedding.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "town_fixture.h"
#include "widgets/boxes/talk_msg_form.h"

namespace {

using app_tests::ProgramTown;

TEST_F(ProgramTown, TheMatchmakersProposalWedsTheRoleAndThePartnerWindowShows) {
  const uint32_t moon = testkit::kDemoSecondPlayerId;
  EnterTown();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(mkdata::FirstSceneNpcSlot(mkdata::kMatchmakerIndex), mkdata::kMatchmakerSlot)
      << "the slot the demo answers";
  actors::THumManage& persons = *actors::HumManage();
  const actors::THuman* matchmaker = persons.EventNpc(mkdata::kMatchmakerSlot);
  ASSERT_NE(matchmaker, nullptr);
  ASSERT_TRUE(RunUntil([&] { return persons.FindPlayerSlot(static_cast<int32_t>(moon)) != 0; }));
  StandBeside(*matchmaker);
  ASSERT_TRUE(ClickEventNpc(mkdata::kMatchmakerSlot));

  widgets::TQo_TalkMsgFormPlus& box = *form_->Windows().TalkBox();
  ASSERT_TRUE(RunUntil([&] { return box.Visible && box.OkButton->Visible; }, 300)) << server_->TranscriptHex();
  std::string shown;
  for (const std::string& line : box.Lines) shown += line;
  EXPECT_EQ(shown, base::Big5Text("你是否願意娶 月影 為妻,一生一世守護她?"));
  EXPECT_EQ(box.Speaker.Id, static_cast<uint32_t>(matchmaker->Id)) << "the matchmaker asks";
  EXPECT_EQ(Me().MarriageInfo.SpouseId, 0u);
  Click(*box.OkButton);
  ASSERT_TRUE(RunUntil([&] { return Me().MarriageInfo.SpouseId == moon; }, 300)) << server_->TranscriptHex();
  EXPECT_TRUE(Sent(net::BodyWriter(net::MsgMarriage, 3).U32(moon).U8(1).Take()));
  EXPECT_TRUE(RunUntil([&] { return NoticeShown("結婚成功"); }, 50));

  // Ctrl+A: the status window, whose spouse button shows the partner.
  Press('A', platform::kCtrlDown);
  Frames(1);
  hud::TQo_StatusInfoForm& status = *hud::StatusInfoForm();
  ASSERT_TRUE(status.Visible) << "Ctrl+A, as the window's hint names it";
  Frames(2);
  ASSERT_TRUE(status.Spouse->Visible) << "a married role's spouse button";
  community::TGX_partnerInfoForm& partner = *community::PartnerInfoForm();
  EXPECT_EQ(partner.PartnerName, base::Big5Text("月影"));
  Click(*status.Spouse);
  EXPECT_TRUE(RunUntil([&] { return partner.Visible != 0; }, 20));
  Click(*status.Spouse);
  EXPECT_TRUE(RunUntil([&] { return partner.Visible == 0; }, 20));
  Press('A', platform::kCtrlDown);
  Frames(1);
  EXPECT_FALSE(status.Visible);
}

}  // namespace
