// Typing into the fields of the windows the server opens, as a player does:
// a click on the field, the keys, BackSpace, and the window's own button or
// Enter; the chat line stays empty meanwhile.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/big5_text.h"
#include "chat/input_bar.h"
#include "demo/login_scripts.h"
#include "guild/army/army_create_form.h"
#include "mkdata/sample_town_services.h"
#include "net/message_groups.h"
#include "platform/devices/input.h"
#include "shops/atm/atm_forms.h"
#include "shops/atm/exchange_form.h"
#include "testkit/bytes.h"
#include "town_fixture.h"

namespace {

using testkit::Bytes;

class ProgramWindowFields : public app_tests::TownFixture {
 protected:
  void EnterWith(const testkit::DemoOptions& options, const std::function<bool()>& opened) {
    EnterDemoWorld(testkit::DemoServerScript(options));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil(opened, 4000)) << server_->TranscriptHex();
    ASSERT_TRUE(TransitionOver());
  }
  // The field clicked, the text typed and its last character taken back.
  void TypeInto(widgets::TQo_Editor& field, const std::string& text) {
    Click(field);
    ASSERT_EQ(form_->InputDevice().FFocusedObject, &field) << field.Parent->Name;
    Type(text + "9");
    Frames(1);
    Key(platform::VK_BACK);
  }
  const std::string& ChatLine() const { return chat::InputBar()->TextEditor->Text; }
};

// The ATM's clerk opens the deposit window and the exchange one after the
// other; the typed amount is the one the deposit sends.
TEST_F(ProgramWindowFields, TheAtmAmountAndThePointsTakeTheTypedDigits) {
  EnterSecondScene();
  ASSERT_FALSE(HasFatalFailure());
  shops::TATMDepositForm& atm = *shops::AtmDepositForm();
  AskNpcFor(mkdata::kAtmClerkIndex, 0);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return atm.Visible != 0; }, 300)) << server_->TranscriptHex();
  TypeInto(*atm.DepositEditor, "25");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(atm.DepositEditor->Text, "25");
  EXPECT_EQ(ChatLine(), "");
  Click(*atm.DepositButton);
  ASSERT_TRUE(RunUntil([&] { return Sent(Bytes({29, 3, 25, 0, 0, 0})); }, 200)) << server_->TranscriptHex();
  Click(*atm.CloseButton);
  AwaitEventOver();

  shops::TExchange& exchange = *shops::ExchangeForm();
  AskNpcFor(mkdata::kAtmClerkIndex, 2);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return exchange.Visible != 0; }, 300)) << server_->TranscriptHex();
  TypeInto(*exchange.PointsEditor, "25");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(exchange.PointsEditor->Text, "25");
  EXPECT_EQ(ChatLine(), "");
}

TEST_F(ProgramWindowFields, TheOrganisationNameTypedIsTheNameSent) {
  OpenCreationAtTheHall();
  ASSERT_FALSE(HasFatalFailure());
  guild::TQo_ArmyCreateForm& window = *guild::ArmyCreateForm();
  Click(*window.NameEditor);
  ASSERT_EQ(form_->InputDevice().FFocusedObject, window.NameEditor);
  Type(base::Big5Text("白虎堂"));
  Frames(1);
  Key(platform::VK_BACK);
  Type(base::Big5Text("門"));
  Frames(1);
  EXPECT_EQ(window.NameEditor->Text, base::Big5Text("白虎門"));
  EXPECT_EQ(ChatLine(), "");
  Key(platform::VK_RETURN);
  const std::string sent = std::string{char(net::MsgOrganization), 1} + base::Big5Text("白虎門");
  ASSERT_TRUE(RunUntil([&] { return Sent(sent); }, 200)) << server_->TranscriptHex();
  EXPECT_FALSE(window.Visible);
}

}  // namespace
