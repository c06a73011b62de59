/*
 * Sends encoded lock messages to the login windows and checks the phone lock's visibility and its
 * place in the window stack. A message may change whether the lock shows; a following frame moves
 * a shown lock back in front of a login screen opened after it.
 */
#include "shell/login/phone_lock_form.h"

#include <gtest/gtest.h>

#include "tests/shell/login/login_windows_fixture.h"

namespace shell::testing {
namespace {

// State 1 shows the window and 0 hides it, while 2 and 255 leave it as the case set it beforehand.
TEST_F(LoginWindowsTest, ThePhoneLockFollowsTheServersByte) {
  const struct {
    uint8_t state;
    bool before, after;
  } cases[] = {
      {1, false, true},  {1, true, true}, {0, true, false},  {0, false, false},
      {2, false, false}, {2, true, true}, {255, true, true},
  };
  for (const auto& c : cases) {
    phoneLock->SetVisible(c.before ? 1 : 0);
    ASSERT_TRUE(Receive(net::PhoneLock{c.state}.Encode()));
    EXPECT_EQ(phoneLock->Visible != 0, c.after) << int{c.state} << " " << c.before;
    EXPECT_EQ(link.PhoneLockShown(), c.after);
  }
}

TEST_F(LoginWindowsTest, AShownPhoneLockStaysInFrontOfTheLoginScreens) {
  ASSERT_TRUE(Receive(net::PhoneLock{1}.Encode()));
  login->Show();
  ASSERT_EQ(h.UI.Top(), login);
  // Show alone puts login on top, so the lock's return comes from this frame.
  h.Frame();
  EXPECT_EQ(h.UI.Top(), phoneLock);
  EXPECT_EQ(h.UI.ActiveWindow, phoneLock);
  ASSERT_TRUE(Receive(net::PhoneLock{0}.Encode()));
  login->Show();
  h.Frame();
  EXPECT_EQ(h.UI.Top(), login);
}

}  // namespace
}  // namespace shell::testing
