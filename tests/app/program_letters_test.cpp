// Letters and marriage in the running program over the loopback demo: the
// friend's two letters read in turn and filed, the blinking mail icon, the
// house mailbox's letter the icon opens once the friend's are read, the partner window with the
// first anniversary, and an invitation card.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "base/big5_text.h"
#include "chat/input_bar.h"
#include "community/friends/icq_list.h"
#include "community/letters/letter_reader.h"
#include "community/letters/letters.h"
#include "community/letters/mail_forms.h"
#include "community/letters/mailbox_forms.h"
#include "community/marriage/marriage_forms.h"
#include "demo/demo_letters.h"
#include "demo/gm_bodies.h"
#include "hud/info_boxes/status_info_form.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/community/organisation_messages.h"
#include "net/protocol.h"
#include "program_fixture.h"
#include "testkit/letter_files_writer.h"
#include "widgets/boxes/talk_msg_form.h"

namespace {

class ProgramLetters : public app_tests::ProgramFixture {
 protected:
  void ClickMailIcon() {
    const TPoint bar = chat::InputBar()->GetScreenPos();
    ClickAt(bar.X + 19, bar.Y + 12);
    Frames(1);
  }
  // The icon opens the friend's letters first; each closed, the next click
  // opens the next, until the house mailbox's letter shows.
  community::TReadFurMailBoxForm* MailboxFromTheIcon() {
    community::TReadFurMailBoxForm* mailbox = community::ReadFurMailBoxForm();
    community::TQo_ReadMailForm& reader = *community::ReadMailForm(0);
    for (int click = 0; click < 4 && !(mailbox && mailbox->Visible); ++click) {
      reader.Hide();
      ClickMailIcon();
    }
    return mailbox && mailbox->Visible ? mailbox : nullptr;
  }
  void AwaitTheLetters() {
    ASSERT_TRUE(RunUntil([] {
      return community::ReadMailForm(0)->HeldCount() == 2 && community::MailboxHeldCount() == 1;
    })) << server_->TranscriptHex();
    ASSERT_TRUE(TransitionOver());
  }
};

TEST_F(ProgramLetters, TheFriendsLettersTheMailboxAndThePartner) {
  testkit::DemoOptions options;
  options.Letters = true;
  EnterDemoWorld(testkit::DemoServerScript(options));
  ASSERT_FALSE(HasFatalFailure());
  const uint32_t moon = testkit::kDemoSecondPlayerId;

  // The friend's two letters and the mailbox's wait, and the bar blinks.
  AwaitTheLetters();
  ASSERT_FALSE(HasFatalFailure());
  community::TQo_ReadMailForm& reader = *community::ReadMailForm(0);
  chat::TQo_InputBar& bar = *chat::InputBar();
  EXPECT_EQ(bar.MailBlink, 1);
  community::TQD_ICQList& list = *community::IcqList();
  EXPECT_EQ(list.Table.Entries[1].HasUnread, 1);

  // The friend's row opens the older letter, with the next button.
  list.MailRowClick(1);
  Frames(1);
  ASSERT_TRUE(reader.Visible);
  EXPECT_EQ(reader.Shown.Text.Get(), base::Big5Text(testkit::kDemoLettersUtf8[0]));
  EXPECT_TRUE(reader.NextButton->Visible);
  EXPECT_EQ(WindowAgainstGolden("program_letter_reader", reader), "");
  reader.NextLetter();
  Frames(1);
  EXPECT_EQ(reader.Shown.Text.Get(), base::Big5Text(testkit::kDemoLettersUtf8[1]));
  EXPECT_FALSE(reader.NextButton->Visible);
  EXPECT_EQ(list.Table.Entries[1].HasUnread, 0);
  // Closing files both: the log holds exactly their two records.
  reader.Hide();
  std::vector<testkit::LetterFields> filed;
  for (size_t k = 0; k < 2; ++k)
    filed.push_back({moon, base::Big5Text(testkit::kDemoLettersUtf8[k]), testkit::kDemoLetterTimes[k], {}, {}, {}});
  const std::string log = community::LetterLogPath(community::LocalLetterFolder("MsgFriendLog"), moon);
  EXPECT_EQ(files_.ReadAll(log), testkit::FriendLetterFile(filed));

  // The mailbox's letter still blinks, the friends list open or not; the
  // icon opens it, and the blinking stops.
  list.Show();
  Frames(2);
  list.Hide();
  EXPECT_EQ(bar.MailBlink, 1);
  ClickMailIcon();
  community::TReadFurMailBoxForm* mailbox = community::ReadFurMailBoxForm();
  ASSERT_TRUE(mailbox && mailbox->Visible);
  EXPECT_FALSE(reader.Visible);
  EXPECT_EQ(mailbox->Shown.Text.Get(), base::Big5Text(testkit::kDemoMailboxLetterUtf8));
  EXPECT_EQ(mailbox->Shown.SenderName.Get(), base::Big5Text(testkit::kDemoMailboxSenderUtf8));
  EXPECT_GE(mailbox->MailboxIcon, 0) << "the mailbox utensil's icon";
  EXPECT_EQ(WindowAgainstGolden("program_mailbox_reader", *mailbox), "");
  EXPECT_EQ(bar.MailBlink, 0);
  mailbox->Hide();

  // The partner window: the spouse and the first anniversary.
  EXPECT_EQ(Me().MarriageInfo.SpouseId, moon);
  community::TGX_partnerInfoForm& partner = *community::PartnerInfoForm();
  EXPECT_EQ(partner.PartnerName, base::Big5Text("月影"));
  partner.PartnerButtonClick();
  Frames(1);
  ASSERT_TRUE(partner.Visible);
  EXPECT_EQ(community::AnniversaryName(Me().MarriageInfo.AnniversaryStage), base::Big5Text("紙婚"));
  EXPECT_EQ(WindowAgainstGolden("program_partner_window", partner), "");
  partner.PartnerButtonClick();
  EXPECT_FALSE(partner.Visible);

  // An invitation card from the second player.
  community::TQo_Invatation& card = *community::InvitationCard();
  card.Open(moon, base::Big5Text("月影\r下週六中午來喝喜酒"), testkit::kDemoWeddingTime);
  Frames(1);
  EXPECT_EQ(WindowAgainstGolden("program_invitation_card", card), "");
  card.Hide();

  // The wedding invitation list as the server would open it (nothing in the
  // demo does): the role's friends, ticked, beside the scroll bar.
  community::TQo_WeddingFriendList& invitations = *community::WeddingFriendList();
  invitations.Show();
  Frames(1);
  EXPECT_EQ(invitations.CurrentTab, community::TQo_WeddingFriendList::FriendTab);
  EXPECT_EQ(WindowAgainstGolden("program_wedding_invitations", invitations), "");
  invitations.Hide();
}

// What an element picture of 28 x 28 drawn at (x, y) of a window shows:
// the element whose colour most of its coloured pixels are nearest (0 for
// none), and how many pixels are light enough to be its word.
struct ShownElement {
  int Element = 0, Light = 0;
};
ShownElement ElementCell(const std::vector<uint16_t>& drawn, int32_t width, int32_t x0, int32_t y0) {
  struct Rgb8 {
    int r, g, b;
  };
  static constexpr Rgb8 kHues[5] = {{}, {160, 110, 50}, {60, 120, 230}, {230, 60, 50}, {70, 200, 100}};
  int votes[5] = {};
  ShownElement shown;
  for (int32_t y = y0; y < y0 + 28; ++y)
    for (int32_t x = x0; x < x0 + 28; ++x) {
      const uint16_t p = drawn[static_cast<size_t>(y * width + x)];
      const Rgb8 c{(p >> 11) << 3, ((p >> 5) & 63) << 2, (p & 31) << 3};
      if (std::min({c.r, c.g, c.b}) >= 200) ++shown.Light;
      if (std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 60) continue;
      int best = 0, bestDistance = 1 << 30;
      for (int e = 1; e <= 4; ++e) {
        const int dr = c.r - kHues[e].r, dg = c.g - kHues[e].g, db = c.b - kHues[e].b;
        if (const int d = dr * dr + dg * dg + db * db; d < bestDistance) best = e, bestDistance = d;
      }
      ++votes[best];
    }
  const int* most = std::max_element(votes + 1, votes + 5);
  if (*most > 0) shown.Element = static_cast<int>(most - votes);
  return shown;
}

// Ctrl+A's status window shows the role's element, and its spouse button's
// partner window the spouse's, each in the element's own colour with its
// word on it (1 earth, 2 water, 3 fire, 4 wind): the demo's role is of fire
// and his spouse of water, the other elements come in her record.
TEST_F(ProgramLetters, TheStatusAndPartnerWindowsShowTheElementsOwnPictures) {
  testkit::DemoOptions options;
  options.Letters = true;
  EnterDemoWorld(testkit::DemoServerScript(options));
  ASSERT_FALSE(HasFatalFailure());
  community::TGX_partnerInfoForm& partner = *community::PartnerInfoForm();
  ASSERT_TRUE(RunUntil([&] {
    return Me().MarriageInfo.SpouseId != 0 && partner.PartnerName == base::Big5Text("月影");
  })) << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  Press('A', platform::kCtrlDown);
  Frames(2);
  hud::TQo_StatusInfoForm& status = *hud::StatusInfoForm();
  ASSERT_TRUE(status.Visible && status.Spouse->Visible);
  ASSERT_EQ(status.Values[15], 3) << "the demo's role is of fire";
  const ShownElement own = ElementCell(Drawn(status), status.W, 120, 64);
  EXPECT_EQ(own.Element, 3);
  EXPECT_GE(own.Light, 10) << "the element's word";
  Click(*status.Spouse);
  ASSERT_TRUE(RunUntil([&] { return partner.Visible != 0; }, 20));

  struct Case {
    const char* element;
    uint8_t number;
  };
  const Case cases[] = {{"water, as the demo sends her", 2}, {"earth", 1}, {"fire", 3}, {"wind", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    if (partner.Element != c.number) {
      const std::string record = net::BodyWriter(net::MsgMarriage, 16)
                                     .U32(Me().MarriageInfo.SpouseId)
                                     .LenText(partner.PartnerName)
                                     .U8(partner.Level)
                                     .U8(c.number)
                                     .U8(partner.BodyKind)
                                     .U8(partner.LookNo)
                                     .U32(partner.LookCode1)
                                     .U32(partner.LookCode2)
                                     .Take();
      partner.RevPartnerInfo(net::BodyReader(record));
    }
    ASSERT_EQ(partner.Element, c.number);
    const ShownElement shown = ElementCell(Drawn(partner), partner.W, 150, 64);
    EXPECT_EQ(shown.Element, c.number);
    EXPECT_GE(shown.Light, 10) << "the element's word";
  }
}

// A proposal from the second player in view: the officiant, a map NPC of
// the scene, asks it on the NPC dialogue box, modally; its OK answers 45/3
// with the proposer's id and the answer 1.
TEST_F(ProgramLetters, TheOfficiantAsksTheProposalAndItsOkAnswers) {
  const uint32_t moon = testkit::kDemoSecondPlayerId;
  const std::string ask{char(net::MsgMarriage), char(99)};
  uint16_t officiant = 0;
  testkit::LoopbackScript script = testkit::DemoServerScript();
  script.AnswerWith(testkit::BodyPattern::Exact(ask), [&](const std::string&) {
    return std::vector<std::string>{net::BodyWriter(net::MsgMarriage, 7).U32(moon).U16(officiant).Take()};
  });
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  actors::THumManage& persons = *actors::HumManage();
  ASSERT_TRUE(RunUntil([&] { return persons.FindPlayerSlot(static_cast<int32_t>(moon)) != 0; }));
  for (uint16_t slot = 1; slot <= 100 && officiant == 0; ++slot)
    if (persons.EventNpc(slot)) officiant = slot;
  ASSERT_NE(officiant, 0) << "the scene has a map NPC";
  const actors::THuman& proposer = *persons.Player(persons.FindPlayerSlot(static_cast<int32_t>(moon)));
  const std::string question =
      proposer.BodyKind == 1 || proposer.BodyKind == 3
          ? base::Big5Text("你是否願意與 ") + proposer.Name + base::Big5Text(" 為夫,一生一世照顧他?")
          : base::Big5Text("你是否願意娶 ") + proposer.Name + base::Big5Text(" 為妻,一生一世守護她?");

  form_->Connection().NB_AddSedQueue(ask);
  widgets::TQo_TalkMsgFormPlus& box = *form_->Windows().TalkBox();
  ASSERT_TRUE(RunUntil([&] { return box.Visible && box.OkButton->Visible; }, 200)) << server_->TranscriptHex();
  std::string shown;
  for (const std::string& line : box.Lines) shown += line;
  EXPECT_EQ(shown, question);
  EXPECT_EQ(box.Modal, 1);
  EXPECT_EQ(box.Speaker.Id, static_cast<uint32_t>(persons.EventNpc(officiant)->Id));
  EXPECT_FALSE(form_->Windows().AskBox()->Visible);
  Click(*box.OkButton);
  EXPECT_TRUE(RunUntil([&] { return Sent(net::BodyWriter(net::MsgMarriage, 3).U32(moon).U8(1).Take()); }, 100))
      << server_->TranscriptHex();
  EXPECT_EQ(Me().ProposalAnswer, 1);
}

// A muted player answers the mailbox letter: the send closes the writer with
// its sound and notice, sends nothing and keeps the text for a resend.
TEST_F(ProgramLetters, AMutedReplyFromTheMailboxClosesAndKeepsTheText) {
  testkit::DemoOptions options;
  options.Letters = true;
  HearEffects = true;
  EnterDemoWorld(testkit::DemoServerScript(options));
  ASSERT_FALSE(HasFatalFailure());
  AwaitTheLetters();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(MailboxFromTheIcon(), nullptr) << server_->TranscriptHex();
  Click(*community::ReadFurMailBoxForm()->ReplyButton);
  community::TFurMailBoxForm& writer = *community::FurMailBoxForm();
  ASSERT_TRUE(writer.Visible);
  EXPECT_EQ(writer.Recipient->Text, base::Big5Text(testkit::kDemoMailboxSenderUtf8));
  Type("hi");
  Frames(1);
  ASSERT_EQ(writer.TextBox->Text, "hi");
  const uint32_t me = static_cast<uint32_t>(Me().Id);
  ASSERT_TRUE(net::FConnect().DispatchMsg(testkit::GmMuteNotice(me, 1, me)));
  EffectCount("");
  EffectsHeard.clear();
  const TPoint at = writer.GetScreenPos();
  ClickAt(at.X + 167 + 33, at.Y + 288 + 12);  // the send button
  Frames(2);
  EXPECT_FALSE(writer.Visible);
  EXPECT_TRUE(NoticeShown("被禁言無法說話"));
  EXPECT_EQ(writer.SavedText, "hi");
  EXPECT_EQ(writer.TextBox->Text, "");
  EXPECT_EQ(EffectCount("wav0155.wav"), 1);
  EXPECT_TRUE(SentBodies(14, 6).empty());
  EXPECT_TRUE(SentBodies(14, 7).empty());
}

// The organisation's own letter (from 101) shows its badge where a member's
// figure would stand, in the reader and in the writer its reply opens.
TEST_F(ProgramLetters, TheOrganisationsOwnLetterShowsItsBadge) {
  EnterDemoWorld(testkit::DemoServerScript(testkit::DemoOptions{}));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(net::FConnect().DispatchMsg(net::OrganMail{101, 46000.5, "org"}.Encode()));
  ASSERT_TRUE(community::OpenUnreadMail(1));
  Frames(1);
  community::TQo_ReadMailForm& reader = *community::ReadMailForm(1);
  ASSERT_TRUE(reader.Visible);
  EXPECT_EQ(reader.Shown.Text.Get(), "org");
  // The badge's disc at its middle, in the sample data's blue.
  const auto badgeAt = [](widgets::TQo_GrBasic& window, const std::vector<uint16_t>& pixels) {
    return pixels[static_cast<size_t>(248 + 20) * static_cast<size_t>(window.W) + 193 + 20];
  };
  const uint16_t blue = (90 >> 3) << 11 | (120 >> 2) << 5 | 200 >> 3;
  EXPECT_EQ(badgeAt(reader, Drawn(reader)), blue);
  reader.ReplyClick();
  Frames(1);
  community::TQo_SendMailForm& writer = *community::SendMailForm();
  ASSERT_TRUE(writer.Visible);
  EXPECT_EQ(writer.Kind, 1);
  EXPECT_EQ(badgeAt(writer, Drawn(writer)), blue);
  writer.CloseClick();
}

}  // namespace
