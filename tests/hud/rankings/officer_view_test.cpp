// The officer view is built and reset but switched off: showing an officer
// and a received 5/6 change nothing, and the empty list counts 1/0 pages.
#include <gtest/gtest.h>

#include <string>

#include "hud/rankings/officer_view.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "testkit/receive.h"
#include "testkit/widget_harness.h"
#include "widgets/buttons/button.h"
#include "widgets/lists/select_text.h"
#include "widgets/text/memo.h"

namespace hud {
namespace {

// The view is registered with the harness before the officer messages are registered on the
// connection, so each test starts with a view the harness knows and a connection that can take a
// 5/6 body.
class OfficerViewTest : public testkit::WidgetFixture {
 protected:
  void SetUp() override {
    view = new TWV_OfficerView;
    h.UI.Register(view);
    RegisterOfficerMessages(connect);
  }
  TWV_OfficerView* view = nullptr;
  net::TFConnect connect;
};

TEST_F(OfficerViewTest, SwitchedOffButBuiltAndReset) {
  EXPECT_EQ(OfficerView(), view);
  EXPECT_EQ(view->Visible, 0) << "nothing opens it";
  EXPECT_EQ(view->PageCount, 0);
  EXPECT_EQ(view->CurrentPage, 1);
  EXPECT_EQ(view->PageCounter->Lines.front(), "1/0");
  EXPECT_EQ(view->CloseButton->SoundOnRelease, 1) << "the click sounds on release";
  EXPECT_EQ(view->CloseButton->CanBeDefault, 0) << "Enter never presses it";
  view->OfficerList->AddLine("x");
  // One record and two separate bytes of the bit array are dirtied, besides the list line, so the
  // checks after Reset have something to find if any of the three were skipped.
  view->Officers[801].Known = true;
  view->KnownBits[101] = 0xFF;
  view->KnownBits[1] = 0x80;
  view->Reset();
  for (const TOfficerRecord& r : view->Officers) EXPECT_FALSE(r.Known);
  for (uint8_t b : view->KnownBits) EXPECT_EQ(b, 0);
  EXPECT_EQ(view->OfficerList->Count(), 0);

  view->ShowOfficer(12345, true);
  view->ShowOfficer(-1, false);
  for (std::string body : {std::string{5, 6}, std::string{5, 6, 1, 2, 3}, std::string(300, '\x05')}) {
    // Needed for the 300-byte body, which is filled with 5 and would otherwise start 5/5. The loop
    // holds copies, so writing to them is harmless.
    body[0] = 5, body[1] = 6;
    EXPECT_TRUE(testkit::Receive(connect, body));
  }
  EXPECT_EQ(view->OfficerList->Count(), 0);
  EXPECT_EQ(view->Visible, 0);
  // Starts non-empty so that clearing or overwriting the text would show.
  std::string text = "kept";
  view->KnownBitsText(text);
  EXPECT_EQ(text, "kept");
  view->OfficerPicked(0);
  view->OfficerPicked(-5);
  EXPECT_EQ(view->FindByName("x"), 0);
}

}  // namespace
}  // namespace hud
