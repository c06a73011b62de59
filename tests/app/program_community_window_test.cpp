// The community window in the running program over the loopback demo: Ctrl+E
// opens it on the friend tab with the states the world's 14/9 brought; on the
// action tab an emotion goes out, an action dragged onto a slot is written to
// the hot-key file, and a click on that slot starts its pose and empties it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "community/animate_image.h"
#include "community/emotion_form.h"
#include "community/icq_list.h"
#include "net/field_codec.h"
#include "platform/input.h"
#include "program_fixture.h"

namespace {

class ProgramCommunityWindow : public app_tests::ProgramFixture {};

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

  // A click on slot 2 starts pose 28 and empties the slot.
  Me().Action = 0;
  ClickAt(at.X + 67 + 17, at.Y + 337 + 17);
  Frames(1);
  EXPECT_EQ(Me().Action, 28);
  EXPECT_EQ(form.SlotContent[2], community::TShortcutSlot{});
  Press('E', platform::kCtrlDown);
  Frames(1);
  EXPECT_FALSE(form.Visible);
}

}  // namespace
