// The community window in the running program over the loopback demo: Ctrl+E
// opens it on the friend tab with the states the world's 14/9 brought; on the
// action tab an emotion goes out, an action dragged onto a slot is written to
// the hot-key file, and a click on that slot starts its pose and empties it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "community/friends/icq_list.h"
#include "community/letters/mail_forms.h"
#include "community/window/animate_image.h"
#include "community/window/emotion_form.h"
#include "community/window/profile_rules.h"
#include "demo/login_scripts.h"
#include "events/event_manage.h"
#include "guild/organ_manage.h"
#include "net/field_codec.h"
#include "organisation_fixture.h"
#include "platform/devices/input.h"
#include "platform/system/clock.h"
#include "player/partner_windows/mini_pet_info.h"
#include "seams/guild.h"
#include "widgets/boxes/talk_msg_form.h"
#include "widgets/text/memo.h"

namespace {

class ProgramCommunityWindow : public app_tests::OrganisationFixture {
 protected:
  // The demo world with its two friends, and the community window opened on
  // them with Ctrl+E once the world's notice has closed.
  void OpenOnTheFriends() {
    EnterDemoWorld(testkit::DemoServerScript({}));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([] { return community::IcqList() && community::IcqList()->Table.FriendCount == 2; }))
        << server_->TranscriptHex();
    ASSERT_TRUE(TransitionOver());
    AwaitNoticeClosed();
    ASSERT_FALSE(HasFatalFailure());
    Press('E', platform::kCtrlDown);
    Frames(2);
    ASSERT_TRUE(community::EmotiomForm()->Visible);
  }
};

// The window's small partner panels: one per carried row, none shown on any tab.
void ExpectPartnerPanelsHidden(const community::TQo_EmotiomForm& form) {
  for (size_t row = 0; row < form.PartnerPanels.size(); ++row) {
    const player::TWy_MiniPetInfo* panel = form.PartnerPanels[row];
    ASSERT_NE(panel, nullptr) << row;
    EXPECT_EQ(panel->PartnerRow, row);
    EXPECT_EQ(panel->FigureOffset, (TPoint{5, 0}));
    EXPECT_EQ(panel->InfoOffset, (TPoint{115, 0}));
    EXPECT_FALSE(panel->Visible) << row;
  }
}

TEST_F(ProgramCommunityWindow, FriendStatesEmotionsAndAShortcutSlot) {
  EnterDemoWorld(testkit::DemoServerScript({}));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] {
    const community::TQo_EmotiomForm* form = community::EmotiomForm();
    return form && community::IcqList() && community::IcqList()->Table.FriendCount == 2 && form->FriendStates[1] == 0;
  })) << server_->TranscriptHex();
  community::TQo_EmotiomForm& form = *community::EmotiomForm();
  EXPECT_EQ(form.FriendStates[2], 3);
  ASSERT_TRUE(TransitionOver());

  // Ctrl+E: the friend tab, the second player online, the other friend offline.
  Press('E', platform::kCtrlDown);
  Frames(2);
  ASSERT_TRUE(form.Visible);
  EXPECT_EQ(form.CurrentTab, 2);
  EXPECT_EQ(form.RowState[2], 0);
  EXPECT_EQ(form.RowState[3], 3);
  EXPECT_EQ(WindowAgainstGolden("program_community_friends", form), "");
  ExpectPartnerPanelsHidden(form);

  // The action tab: emotion 3 over the player and to the server.
  // The world's notice holds the pointer until it closes.
  AwaitNoticeClosed();
  ASSERT_FALSE(HasFatalFailure());
  Click(*form.ActionTabs[2]);
  Frames(1);
  ASSERT_EQ(form.CurrentTab, 1);
  Click(*form.EmotionIcons[3]);
  ASSERT_TRUE(RunUntil([&] { return Sent(net::BodyWriter(32, 1).U8(103).Take()); }, 50)) << server_->TranscriptHex();

  // Action 5 dragged onto slot 2: the hot-key file holds (5, 2) there.
  const TPoint at = form.GetScreenPos();
  Drag(Centre(*form.ActionIcons[5]), {at.X + 67 + 17, at.Y + 337 + 17});
  Frames(1);
  EXPECT_EQ(form.SlotContent[2], (community::TShortcutSlot{5, community::kSlotAction}));
  const auto file = files_.ReadAll(community::HotKeyPath(static_cast<uint32_t>(Me().Id)));
  ASSERT_TRUE(file);
  ASSERT_EQ(file->size(), 223u);
  EXPECT_EQ((*file)[8], 5);
  EXPECT_EQ((*file)[12], 2);
  EXPECT_EQ(WindowAgainstGolden("program_community_actions", form), "");
  ExpectPartnerPanelsHidden(form);

  // A click on slot 2 starts pose 28 and empties the slot.
  Me().Action = 0;
  ClickAt(at.X + 67 + 17, at.Y + 337 + 17);
  Frames(1);
  EXPECT_EQ(Me().Action, 28);
  EXPECT_EQ(form.SlotContent[2], community::TShortcutSlot{});
  Press('E', platform::kCtrlDown);
  Frames(1);
  EXPECT_FALSE(form.Visible);

  // A birthday of 22 June: closing the window hands its sun sign's star to
  // the star sky, which asks for it (15/15).
  Press('E', platform::kCtrlDown);
  Frames(1);
  form.Profile = {2, 90, 6, 22, 0};
  form.LoadProfile();
  ASSERT_EQ(form.SunSign, 4);
  Click(*form.SmallClose);
  Frames(1);
  EXPECT_FALSE(form.Visible);
  const uint8_t star = community::StarOfSign(4);
  ASSERT_NE(star, 0);
  EXPECT_TRUE(Sent(net::BodyWriter(15, 15).U8(star).U8(0).Take())) << server_->TranscriptHex();
  // The demo makes it the role's own star.
  EXPECT_TRUE(RunUntil([&] { return events::EventManage()->Stars.ChosenStar == star; }, 100))
      << server_->TranscriptHex();
}

// The friend tab's deletion as a player makes it: the offline friend
// ticked, 刪除, the question's OK; the demo tells him gone and his row goes.
TEST_F(ProgramCommunityWindow, ATickedFriendDeletedLeavesTheList) {
  OpenOnTheFriends();
  ASSERT_FALSE(HasFatalFailure());
  community::TQo_EmotiomForm& form = *community::EmotiomForm();
  ASSERT_EQ(form.RowState[3], 3) << "the offline friend's row";
  Click(*form.Rows[3].Tick);
  Frames(1);
  Click(*form.DeleteTicked);
  widgets::TQo_TalkMsgFormPlus& ask = *form_->Windows().AskBox();
  ASSERT_TRUE(RunUntil([&] { return ask.Visible; }, 50));
  ask.OkClick();
  const std::string deleted = net::BodyWriter(net::MsgFriend, 4).U32(testkit::kDemoOfflineFriendId).Take();
  ASSERT_TRUE(RunUntil([&] { return Sent(deleted); }, 50)) << server_->TranscriptHex();
  EXPECT_TRUE(RunUntil([] { return community::IcqList()->Table.FriendCount == 1; }, 100)) << server_->TranscriptHex();
  const uint32_t left = community::IcqList()->Table.Entries[1].Id;  // a packed record's field, copied
  EXPECT_EQ(left, testkit::kDemoSecondPlayerId);
  EXPECT_TRUE(NoticeShown("玩家 清風 退出好友名單"));
}

// A letter to the online friend as a player writes it: her row's mail
// button, the text, the writer's send button; the demo has her write back,
// and the reader holds her letter.
TEST_F(ProgramCommunityWindow, ALetterToTheSecondPlayerIsAnsweredWithHers) {
  OpenOnTheFriends();
  ASSERT_FALSE(HasFatalFailure());
  community::TQo_EmotiomForm& form = *community::EmotiomForm();
  ASSERT_EQ(form.RowState[2], 0) << "the second player's row, online";
  Click(*form.Rows[2].Mail);
  Frames(1);
  community::TQo_SendMailForm& writer = *community::SendMailForm();
  ASSERT_TRUE(writer.Visible);
  ASSERT_EQ(writer.AddresseeId, testkit::kDemoSecondPlayerId);
  Click(*writer.TextBox);
  Type("hi!");
  Frames(1);
  const TPoint at = writer.GetScreenPos();
  ClickAt(at.X + 167 + 33, at.Y + 312 + 12);  // the writer's send button
  const testkit::BodyPattern sent =
      testkit::BodyPattern(net::MsgFriend, 1).U8(2, 1).U32(3, testkit::kDemoSecondPlayerId);
  ASSERT_TRUE(RunUntil([&] { return SentMatching(sent); }, 50)) << server_->TranscriptHex();
  community::TQo_ReadMailForm& reader = *community::ReadMailForm(0);
  EXPECT_TRUE(RunUntil([&] { return reader.HeldFrom(testkit::kDemoSecondPlayerId); }, 100)) << server_->TranscriptHex();
}

// Entering a scene counts as input for the idle use of slot 9: its 30 s
// start again at every scene entry.
TEST_F(ProgramCommunityWindow, SceneEntryStartsTheIdleWaitAgain) {
  EnterDemoWorld(testkit::DemoServerScript({}));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  Frames(10);
  const uint32_t lastInput = form_->Input.LastInputTick;
  const uint32_t entered = platform::GetClock().TickCount();
  form_->Ctrl().EnterScene();
  EXPECT_GE(form_->Input.LastInputTick, entered);
  EXPECT_GT(form_->Input.LastInputTick, lastInput);
}

// Entering a scene reads the player's message skin into the talk and maid
// boxes; a player without the file gets one of skin 1.
TEST_F(ProgramCommunityWindow, SceneEntryReadsThePlayersMessageSkin) {
  EnterDemoWorld(testkit::DemoServerScript({}));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  const std::string file = "user\\" + std::to_string(Me().Id) + "MsgSkin.txt";
  const std::optional<std::vector<uint8_t>> made = form_->Files().ReadAll(file);
  ASSERT_TRUE(made.has_value()) << "made at the first entry";
  EXPECT_EQ(made->front(), '1');
  const std::vector<uint8_t> second{'2', '\r', '\n'};
  ASSERT_TRUE(form_->Files().WriteAll(file, second));
  form_->Ctrl().EnterScene();
  EXPECT_EQ(form_->Windows().TalkBox()->SkinKind, 2);
  EXPECT_EQ(form_->Windows().MaidBox()->SkinKind, 2);
}

// With the demo's organisation the community window's organisation tab lists
// the members with the officers' ranks; the role, an ordinary member, may
// leave but not upload an emblem, and the notice page asks for its board.
TEST_F(ProgramCommunityWindow, TheOrganisationTabListsTheDemoMembers) {
  JoinDemoOrganisation();
  ASSERT_FALSE(HasFatalFailure());
  const guild::TNB_OrganManage* manager = manager_;

  Press('E', platform::kCtrlDown);
  Frames(2);
  community::TQo_EmotiomForm& form = *community::EmotiomForm();
  ASSERT_TRUE(form.Visible);
  ASSERT_TRUE(form.OrgTabs[2]->Visible);
  // The server's member states (39/61) reached the window: the leader
  // online, the deputy busy.
  ASSERT_TRUE(RunUntil([&] { return form.MemberState(1) == 0 && form.MemberState(2) == 1; }, 50));
  Click(*form.OrgTabs[2]);
  Frames(1);
  ASSERT_EQ(form.OrgTabShown, 1);
  EXPECT_EQ(form.OrgSubPage, 1);
  EXPECT_EQ(form.RulesMemo->Text.find(manager->Rules), 0u);
  EXPECT_FALSE(manager->Rules.empty());
  // The name, the five members, "城堡" for the castle holder and the leader.
  EXPECT_EQ(WindowAgainstGolden("program_community_org_info", form), "");
  Click(*form.SubPageButtons[2]);
  Frames(2);
  ASSERT_EQ(form.OrgSubPage, 2);
  const std::vector<std::string> ranks = {form.MemberRows[1].Rank->Text, form.MemberRows[2].Rank->Text,
                                          form.MemberRows[3].Rank->Text};
  EXPECT_EQ(ranks, (std::vector<std::string>{base::Big5Text("組織長"), base::Big5Text("副組織長"), ""}));
  EXPECT_EQ(form.MemberRows[1].Name->Text, base::Big5Text("月影"));
  EXPECT_EQ(form.MemberPageCount, 1);
  EXPECT_FALSE(form.FireButton->Visible);
  EXPECT_TRUE(form.FireGrey->Visible);
  EXPECT_EQ(WindowAgainstGolden("program_community_members", form), "");

  // The emblem page: the role holds no right 5.
  Click(*form.SubPageButtons[3]);
  Frames(1);
  ASSERT_EQ(form.OrgSubPage, 3);
  Click(*form.UploadButton);
  Frames(1);
  EXPECT_TRUE(NoticeShown("你沒有足夠的權限更改組織徽"));
  EXPECT_FALSE(Sent(net::BodyWriter(39, 18).Take()));
  AwaitNoticeClosed();
  ASSERT_FALSE(HasFatalFailure());

  // The notice page asks for the board's first page.
  Click(*form.SubPageButtons[4]);
  ASSERT_TRUE(RunUntil([&] { return Sent(net::BodyWriter(82, 8).U8(1).U8(2).Take()); }, 50));

  // Leaving asks first; OK sends 39/6.
  Click(*form.SubPageButtons[1]);
  Frames(1);
  ASSERT_TRUE(form.ExitButton->Visible);
  Click(*form.ExitButton);
  widgets::TQo_TalkMsgFormPlus* box = form_->Windows().TalkBox();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(RunUntil([&] { return box->Visible && box->OkButton->Visible; }, 100));
  Click(*box->OkButton);
  ASSERT_TRUE(RunUntil([&] { return Sent(net::BodyWriter(39, 6).Take()); }, 50)) << server_->TranscriptHex();
}

}  // namespace
