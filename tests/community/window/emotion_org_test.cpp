// The community window's organisation tab over a member table: which widgets
// each sub-page shows, the buttons by right and rank, paging and ticks, the
// leave, abdicate and expel requests, 39/61's states, the two rights dialogs,
// the notice page's board and the emblem sub-page over the shared engine.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/fault.h"
#include "chat/board_messages.h"
#include "chat/notice_board.h"
#include "chat/org_notice_board.h"
#include "community/window/rights_forms.h"
#include "emotion_fixture.h"
#include "media/pictures/emblems/ensign.h"
#include "testkit/board_bodies.h"
#include "testkit/emblem_files_writer.h"
#include "testkit/golden_image.h"
#include "widgets/text/memo.h"

namespace community {
namespace {

using emotion_test::EmotionWindowTest;
using emotion_test::kMe;

constexpr uint32_t kLeader = 900, kDeputy = 901;
constexpr std::array<uint8_t, 5> kAllRights{1, 1, 1, 1, 1};

std::string Id(uint32_t id) { return {char(id & 0xFF), char(id >> 8 & 0xFF), char(id >> 16 & 0xFF), char(id >> 24)}; }
std::string Org(uint8_t sub, uint32_t id) { return std::string{char(39), char(sub)} + Id(id); }

class EmotionOrgTest : public EmotionWindowTest {
 protected:
  EmotionOrgTest() {
    const char* pictures[] = {"Form_ArmyGrounpInfo_1", "Form_ArmyGrounp_1", "Form_Emblem_1", "Form_OrgNotice"};
    for (int i = 0; i < 4; ++i) PagePictures[static_cast<size_t>(i + 1)] = h.AddSolid(pictures[i], 334, 538, 0x0841);
    h.AddSolid("Icon_drafting_1", 248, 248, testkit::Rgb565(4, 8, 4));
    // Every swatch its own colour, the gap between them another.
    testkit::SyntheticPicture palette{120, 30, std::vector<uint16_t>(120 * 30, testkit::Rgb565(2, 2, 2))};
    for (int c = 0; c < 16; ++c)
      for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
          palette.Pixels[static_cast<size_t>((4 + 15 * (c / 8) + y) * 120 + 4 + 15 * (c % 8) + x)] =
              testkit::Rgb565(static_cast<uint8_t>(c * 2 + 1), static_cast<uint8_t>(63 - c * 4), 16);
    h.AddPicture("icon_mixpaints_1", palette);
    net::RegisterOrganisationMessages(connect);
    setRights = new TVX_setauthorityForm;
    myRights = new TVX_MYauthorityForm;
    h.UI.Register(setRights);
    h.UI.Register(myRights);
  }
  // The player leads: records 1 (him), 2 the deputy, 6.. members.
  void Leading(int32_t members = 3) {
    guild.Put(1, kMe, kAllRights);
    guild.Put(2, kDeputy);
    guild.Count = 5;
    for (int32_t i = 0; i < members; ++i) guild.Put(6 + i, 1000 + static_cast<uint32_t>(i));
    guild.Deputies = 1;
  }
  void Open(uint8_t page) {
    form->Show();
    form->OrgSubPage = page;
    form->OpenOrgPage();
    form->Paint();
  }
  std::vector<uint8_t> Shown(std::initializer_list<widgets::TQo_GrBasic*> widgets) {
    std::vector<uint8_t> v;
    for (widgets::TQo_GrBasic* w : widgets) v.push_back(w->Visible);
    return v;
  }
  std::string LastNotice() { return notices.Shown.empty() ? std::string() : notices.Shown.back(); }
  TPoint At(int32_t x, int32_t y) {
    const TPoint at = form->GetScreenPos();
    return {at.X + x, at.Y + y};
  }
  TPoint Cell(int32_t x, int32_t y) { return At(48 + 10 * x + 4, 145 + 10 * y + 4); }
  void Press(TPoint p) {
    h.Move(p.X, p.Y);
    h.Frame();
    h.Press(p.X, p.Y);
  }
  void MoveTo(TPoint p) {
    h.Move(p.X, p.Y);
    h.Frame();
  }
  void Release(TPoint p) {
    h.Release(p.X, p.Y);
    h.Frame();
  }

  std::array<int32_t, 5> PagePictures{};
  TVX_setauthorityForm* setRights = nullptr;
  TVX_MYauthorityForm* myRights = nullptr;
};

TEST_F(EmotionOrgTest, EachSubPageShowsItsOwnWidgets) {
  Leading();
  TQo_EmotiomForm& f = *form;
  const std::vector<widgets::TQo_GrBasic*> all = {
      f.InviteButton, f.MyRightsButton, f.ExitButton,        f.StrongholdGrey,  f.DismissButton,   f.EditRulesButton,
      f.RulesMemo,    f.AbdicateButton, f.FireButton,        f.GroupMailButton, f.SetRightsButton, f.MemberPrev,
      f.NoticeAdd,    f.NoticeRefresh,  f.NoticeNext,        f.UploadButton,    f.ToolButtons[0],  f.StrongholdButton,
      f.InviteGrey,   f.AbdicateGrey,   f.MemberRows[1].Tick};
  struct Case {
    uint8_t Page;
    std::vector<uint8_t> Visible;  // in the order of `all`
  };
  const Case cases[] = {
      {1, {1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {2, {1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {3, {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0}},
      {4, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0}},
  };
  form->Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.Page});
    form->OrgSubPage = c.Page;
    form->OpenOrgPage();
    std::vector<uint8_t> visible;
    for (widgets::TQo_GrBasic* w : all) visible.push_back(w->Visible);
    EXPECT_EQ(visible, c.Visible);
    EXPECT_EQ(form->PicIndex, PagePictures[c.Page]);
    EXPECT_EQ(form->OrgTabShown, 1);
    EXPECT_FALSE(form->OwnText->Visible);
    EXPECT_FALSE(form->EmotionIcons[1]->Visible);
    EXPECT_EQ(Shown({form->SubPageButtons[1], form->SubPageButtons[4]}), (std::vector<uint8_t>{1, 1}));
  }
  // The friend tab takes the organisation's widgets away.
  form->OpenFriendPage();
  EXPECT_EQ(form->OrgTabShown, 0);
  EXPECT_FALSE(form->NoticeAdd->Visible);
  EXPECT_FALSE(form->SubPageButtons[1]->Visible);
  // Outside an organisation the tab does not open and its buttons hide.
  guild.Count = 0;
  form->OpenOrgPage();
  EXPECT_EQ(form->OrgTabShown, 0);
  EXPECT_EQ(form->CurrentTab, 2);
  EXPECT_EQ(Shown({form->OrgTabs[1], form->OrgTabs[2]}), (std::vector<uint8_t>{0, 0}));
}

TEST_F(EmotionOrgTest, ButtonsFollowTheRightsAndTheRank) {
  struct Case {
    const char* Who;
    int32_t Record;
    std::array<uint8_t, 5> Rights;
    // Information page: exit, grey exit, invite, grey invite, dismiss, edit rules.
    std::vector<uint8_t> Info;
    // Member page: expel, grey expel, abdicate, grey abdicate, set rights, invite.
    std::vector<uint8_t> Members;
  };
  const Case cases[] = {
      {"leader", 1, kAllRights, {0, 1, 1, 0, 1, 1}, {1, 0, 1, 0, 1, 1}},
      {"leader without rights", 1, {}, {0, 1, 1, 0, 1, 1}, {1, 0, 1, 0, 0, 0}},
      {"deputy who invites", 2, {0, 1, 0, 0, 0}, {1, 0, 1, 0, 0, 0}, {1, 1, 0, 1, 0, 1}},
      {"member", 6, {}, {1, 0, 0, 1, 0, 0}, {0, 1, 0, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Who);
    guild.Records = {};
    guild.Put(1, kLeader, kAllRights);
    guild.Put(2, kDeputy);
    guild.Put(6, 1000);
    guild.Put(c.Record, kMe, c.Rights);
    Open(1);
    EXPECT_EQ(Shown({form->ExitButton, form->ExitGrey, form->InviteButton, form->InviteGrey, form->DismissButton,
                     form->EditRulesButton}),
              c.Info);
    Open(2);
    EXPECT_EQ(Shown({form->FireButton, form->FireGrey, form->AbdicateButton, form->AbdicateGrey, form->SetRightsButton,
                     form->InviteButton}),
              c.Members);
  }
}

TEST_F(EmotionOrgTest, TheMemberPagePagesRanksAndTicks) {
  // The digit strip: glyph g (0..9, 10 the percent sign, 11 the separator
  // below the eleven rows) 6 x 5 pixels of its own colour.
  testkit::SyntheticPicture digits{6, 60, {}};
  for (int g = 0; g < 12; ++g)
    for (int i = 0; i < 30; ++i) digits.Pixels.push_back(testkit::Rgb565(static_cast<uint16_t>(g + 1), 40, 9));
  h.AddPicture("Num_MainInfo", digits);
  const auto glyph = [&](int32_t x, int32_t y) {
    const TPoint at = form->GetScreenPos();
    const uint16_t p = h.Main.At(at.X + x + 2, at.Y + y + 2);
    return (p >> 11) - 1;
  };
  // Only the leader and deputy places, all empty: page 1 of 1, no row, and
  // 0 of the 100.
  guild.Count = 4;
  Open(2);
  EXPECT_EQ(form->MemberPage, 1);
  EXPECT_EQ(form->MemberPageCount, 1);
  EXPECT_FALSE(form->MemberRows[1].Name->Visible);
  EXPECT_EQ((std::vector<int>{glyph(160, 425), glyph(166, 425), glyph(172, 425)}), (std::vector<int>{1, 11, 1}));
  EXPECT_EQ((std::vector<int>{glyph(134, 79), glyph(140, 79), glyph(146, 79), glyph(152, 79), glyph(158, 79)}),
            (std::vector<int>{0, 11, 1, 0, 0}));

  // Eleven members: three pages, the last with one row; then six members
  // leave and the page follows the page count.
  Leading(9);
  me.Player().ProfileText = "own";
  form->SavedOwnText = "typed";
  Open(2);
  EXPECT_EQ(form->MemberPageCount, 3);
  EXPECT_EQ(form->MemberRows[1].Text->Text, "own") << "the player's own profile text, not the editor's";
  EXPECT_EQ(form->MemberRows[1].Rank->Text, base::Big5Text("組織長"));
  EXPECT_EQ(form->MemberRows[2].Rank->Text, base::Big5Text("副組織長"));
  EXPECT_EQ(form->MemberRows[3].Rank->Text, "");
  EXPECT_EQ(form->MemberRows[3].Name->Text, "m1000");
  const actors::THuman& portrait = *form->OrgPortraits[3];
  EXPECT_EQ((std::vector<int>{portrait.Level, portrait.Element, portrait.BodyKind, portrait.LookNo}),
            (std::vector<int>{20, 2, 3, 1}));
  // The player's own row has no box and no mail, and cannot be ticked.
  EXPECT_EQ(Shown({form->MemberRows[1].Tick, form->MemberRows[1].Mail, form->MemberRows[2].Tick}),
            (std::vector<uint8_t>{0, 0, 1}));
  form->ToggleMemberCheck(1);
  EXPECT_EQ(form->CheckedMembers, 0);
  form->MemberPageForward();
  form->MemberPageForward();
  form->MemberPageForward();
  form->Paint();
  EXPECT_EQ(form->MemberPage, 3);
  EXPECT_EQ(Shown({form->MemberRows[1].Name, form->MemberRows[2].Name}), (std::vector<uint8_t>{1, 0}));
  for (int32_t m = 10; m <= 14; ++m) guild.Records[static_cast<size_t>(m)] = {};
  form->Paint();
  EXPECT_EQ(form->MemberPageCount, 2);
  EXPECT_EQ(form->MemberPage, 2);

  // Ticks live in the records: a page change keeps them; the rights dialog
  // being open refuses new ones.
  form->MemberPageBack();
  form->ToggleMemberCheck(2);
  form->ToggleMemberCheck(3);
  EXPECT_EQ(form->CheckedMembers, 2);
  form->MemberPageForward();
  form->MemberPageBack();
  EXPECT_EQ((std::vector<uint8_t>{form->MemberRowTicked[2], form->MemberRowTicked[3], form->MemberRowTicked[4]}),
            (std::vector<uint8_t>{1, 1, 0}));
  setRights->Show();
  form->ToggleMemberCheck(4);
  EXPECT_EQ(LastNotice(), base::Big5Text("權限開放設定中"));
  EXPECT_EQ(form->CheckedMembers, 2);
  // A record rewritten with another member loses the tick.
  guild.Put(6, 5555);
  EXPECT_FALSE(form->MemberTicked(6));
}

// With the content installed (the world's data level is not 0) the page
// number ends right before the separator at x 166, whatever the glyphs' width.
TEST_F(EmotionOrgTest, ThePageNumberEndsAtTheSeparator) {
  testkit::SyntheticPicture digits{10, 120, {}};
  for (int g = 0; g < 12; ++g)
    for (int i = 0; i < 100; ++i) digits.Pixels.push_back(testkit::Rgb565(static_cast<uint16_t>(g + 1), 40, 9));
  h.AddPicture("Num_MainInfo", digits);
  Leading(3);
  Open(2);
  ASSERT_EQ(form->MemberPageCount, 1);
  const TPoint at = form->GetScreenPos();
  const auto glyph = [&](int32_t x) { return (h.Main.At(at.X + x + 2, at.Y + 425 + 2) >> 11) - 1; };
  EXPECT_EQ((std::vector<int>{glyph(156), glyph(166), glyph(176)}), (std::vector<int>{1, 11, 1}));
}

TEST_F(EmotionOrgTest, LeavingAbdicatingAndExpellingAskFirst) {
  Leading(3);
  Open(2);
  Taken();
  form->AskLeaveOrg();
  EXPECT_EQ(talk.Last().Text(), base::Big5Text("你確定要離開這個組織嗎？"));
  talk.Last().OkClick();
  form->AskDissolveOrg();
  EXPECT_EQ(talk.Last().Text(), base::Big5Text("確定要解散組織嗎?"));
  talk.Last().OkClick();
  EXPECT_EQ(Taken(), (std::vector<std::string>{testkit::Bytes({39, 6}), testkit::Bytes({39, 8})}));

  form->AskAbdicate();
  EXPECT_EQ(LastNotice(), base::Big5Text("請先勾選一個組織成員"));
  // Member 1001 (row 4) is "inline": no better than offline.
  form->SetMemberState(1001, 2);
  form->ToggleMemberCheck(4);
  form->AskAbdicate();
  EXPECT_EQ(LastNotice(), base::Big5Text("選取的成員不在線上"));
  EXPECT_EQ(form->CheckedMembers, 1);
  form->SetMemberState(1001, 0);
  form->ToggleMemberCheck(3);
  form->AskAbdicate();
  EXPECT_EQ(LastNotice(), base::Big5Text("只可選擇一位組織成員"));
  form->ToggleMemberCheck(3);
  form->AskAbdicate();
  EXPECT_EQ(talk.Last().Text(), base::Big5Text("確定送出讓位要求? "));
  EXPECT_EQ(form->CheckedMembers, 0);
  talk.Last().OkClick();
  EXPECT_EQ(Taken(), (std::vector<std::string>{Org(12, 1001)}));

  // Three ticked: one question, then one 39/7 each in record order.
  for (int32_t row : {5, 2, 3}) form->ToggleMemberCheck(row);
  form->AskFireMembers();
  EXPECT_EQ(talk.Last().Text(), base::Big5Text("您確定要刪除這些組織成員嗎？"));
  talk.Last().OkClick();
  EXPECT_EQ(Taken(), (std::vector<std::string>{Org(7, kDeputy), Org(7, 1000), Org(7, 1002)}));
  EXPECT_EQ(form->CheckedMembers, 0);
  form->ToggleMemberCheck(3);
  form->AskFireMembers();
  EXPECT_EQ(talk.Last().Text(), base::Big5Text("確定要刪除此組員?"));
  talk.Last().OkClick();
  EXPECT_EQ(Taken(), (std::vector<std::string>{Org(7, 1000)}));
}

TEST_F(EmotionOrgTest, MemberStatesApplyToKnownIdsAndAPartialEntryIsIgnored) {
  Leading(2);
  const auto entry = [](uint32_t id, char state) { return Id(id) + state; };
  const std::string body =
      testkit::Bytes({39, 61}) + entry(1000, 1) + entry(7777, 0) + entry(1001, 2) + testkit::Bytes({0xE9, 0x03});
  form->RevMemberStates(net::IdByteList::Decode(net::BodyReader(body)));
  EXPECT_EQ((std::vector<uint8_t>{form->MemberState(6), form->MemberState(7), form->MemberState(2)}),
            (std::vector<uint8_t>{1, 2, 3}));
  std::string many = testkit::Bytes({39, 61});
  for (int i = 0; i < 256; ++i) many += entry(1000, 0);
  EXPECT_THROW(form->RevMemberStates(net::IdByteList::Decode(net::BodyReader(many))), RangeFault);
  EXPECT_EQ(form->MemberState(6), 1);
  // The scene entry empties the table and the marks.
  form->ResetStates();
  EXPECT_EQ(guild.Records[6].Id, 0u);
  EXPECT_EQ(form->MemberState(6), 3);
}

TEST_F(EmotionOrgTest, TheSetRightsDialogSendsTheStatesAndTheRank) {
  guild.Put(1, kMe, {1, 1, 0, 1, 1});  // the leader lacks right 3
  guild.Put(3, kDeputy);
  guild.Count = 5;
  guild.Put(6, 1000);
  guild.Put(7, 1001, {1, 0, 1, 1, 0});
  guild.Put(8, 1002);
  Open(2);
  form->OpenSetRights();
  EXPECT_EQ(LastNotice(), base::Big5Text("請先勾選組織成員"));

  // Record 7 alone: the boxes of rights 2 and 5 and the vice-leader box.
  form->ToggleMemberCheck(4);
  form->OpenSetRights();
  ASSERT_TRUE(setRights->Visible);
  setRights->Paint();
  EXPECT_EQ(Shown({setRights->RightBoxes[1], setRights->RightBoxes[2], setRights->RightBoxes[3],
                   setRights->RightBoxes[4], setRights->RightBoxes[5], setRights->ViceLeaderBox}),
            (std::vector<uint8_t>{0, 1, 0, 0, 1, 1}));
  setRights->ToggleRight(2);
  setRights->ToggleRight(3);  // not the leader's to give: nothing
  setRights->ToggleViceLeader();
  Taken();
  setRights->Confirm();
  EXPECT_EQ(Taken(), (std::vector<std::string>{Org(16, 1001) + testkit::Bytes({5, 1, 1, 2, 1, 3, 0, 4, 1, 5, 0}),
                                               Org(14, 1001) + testkit::Bytes({1})}));
  EXPECT_FALSE(setRights->Visible);
  EXPECT_EQ(form->CheckedMembers, 0);

  // The deputy unticked as vice leader: 39/16, then 39/11.
  form->ToggleMemberCheck(2);
  form->OpenSetRights();
  EXPECT_EQ(setRights->ViceLeader, 1);
  setRights->ToggleViceLeader();
  setRights->Confirm();
  const std::vector<std::string> sent = Taken();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].substr(0, 6), Org(16, kDeputy));
  EXPECT_EQ(sent[1], Org(11, kDeputy));

  // Three ticked: three 39/16 with the same pairs, no rank message, and no
  // vice-leader box.
  for (int32_t row : {2, 3, 5}) form->ToggleMemberCheck(row);
  form->OpenSetRights();
  EXPECT_EQ(setRights->Selection, -3);
  setRights->Paint();
  EXPECT_FALSE(setRights->ViceLeaderBox->Visible);
  setRights->Confirm();
  const std::string pairs = testkit::Bytes({5, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0});
  EXPECT_EQ(Taken(),
            (std::vector<std::string>{Org(16, kDeputy) + pairs, Org(16, 1000) + pairs, Org(16, 1002) + pairs}));
}

TEST_F(EmotionOrgTest, RightsDialogsRefuseTheLeadersRowAndShowOnlyTwoRights) {
  guild.Put(1, kLeader, kAllRights);
  guild.Put(2, kMe, kAllRights);
  guild.Count = 5;
  guild.Put(6, 1000, {1, 0, 0, 0, 0});
  Open(2);
  // A vice leader ticks the leader, then a member who holds right 1.
  form->ToggleMemberCheck(1);
  form->OpenSetRights();
  EXPECT_EQ(LastNotice(), base::Big5Text("不得修改組織長權限"));
  form->ToggleMemberCheck(1);
  form->ToggleMemberCheck(3);
  form->OpenSetRights();
  EXPECT_EQ(LastNotice(), base::Big5Text("你的權限還不足以修改") + "m1000" + base::Big5Text("的權限"));
  EXPECT_FALSE(setRights->Visible);
  // The own rights: marks for rights 2 and 5 and the vice-leader place only.
  form->ToggleMyRights();
  ASSERT_TRUE(myRights->Visible);
  EXPECT_EQ(Shown({myRights->RightMarks[1], myRights->RightMarks[2], myRights->RightMarks[3], myRights->RightMarks[4],
                   myRights->RightMarks[5], myRights->ViceLeaderMark}),
            (std::vector<uint8_t>{0, 1, 0, 0, 1, 1}));
}

TEST_F(EmotionOrgTest, GroupMailGoesToTheTickedMembers) {
  auto* writer = new TQo_SendMailForm;
  h.UI.Register(writer);
  Leading(2);
  Open(2);
  form->SendGroupMail();
  EXPECT_EQ(LastNotice(), base::Big5Text("請先勾選組織成員"));
  form->ToggleMemberCheck(3);
  form->ToggleMemberCheck(4);
  form->SendGroupMail();
  ASSERT_TRUE(writer->Visible);
  EXPECT_EQ(writer->Kind, 3);
  writer->TextBox->Text = "hi";
  shell.IsLoggedIn = true;
  Taken();
  ASSERT_TRUE(writer->SendClick());
  const std::vector<std::string> sent = Taken();
  // One letter to both ticked members: the count, then their ids.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 3), testkit::Bytes({39, 4, 2}));
  EXPECT_EQ(form->CheckedMembers, 0);
  EXPECT_FALSE(form->MemberTicked(6));
}

TEST_F(EmotionOrgTest, TheNoticePageDrawsTheBoardAndOpensARow) {
  auto* board = new chat::TOrgNoticeForm;
  auto* reader = new chat::TOrgReadNoticeForm;
  h.UI.Register(board);
  h.UI.Register(reader);
  chat::RegisterBoardMessages(connect);
  Leading(2);
  Taken();
  Open(4);
  EXPECT_EQ(Taken(), (std::vector<std::string>{testkit::Bytes({82, 8, 1, 2})}));
  ASSERT_TRUE(Receive(testkit::NoticeRowsBody(11, {{"m1000", "hello", 1000, 77}, {"x", "second", 4444, 78}})));
  h.Texts.clear();
  form->Paint();
  const TPoint at = form->GetScreenPos();
  const auto drawn = [&](const std::string& text) {
    return std::find_if(h.Texts.begin(), h.Texts.end(), [&](const media::TTextOutCall& c) { return c.Text == text; });
  };
  ASSERT_NE(drawn("hello"), h.Texts.end());
  EXPECT_EQ(drawn("hello")->X, at.X - 15 + 101);
  EXPECT_EQ(drawn("hello")->Y, at.Y - 15 + 135);
  EXPECT_EQ(board->AuthorSlots[1], 6);
  EXPECT_EQ(board->AuthorSlots[2], 0);
  // A double click on row 2 asks for its notice.
  h.Move(at.X + 100, at.Y + 77 + 65 + 10);
  h.Frame();
  form->DblClick();
  const std::vector<std::string> sent = Taken();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 6), testkit::Bytes({82, 9, 78, 0, 0, 0}));
  // The leader may delete another's notice: the reader offers it.
  ASSERT_TRUE(Receive(testkit::NoticeTextBody(12, "second", "text", 4444)));
  ASSERT_TRUE(reader->Visible);
  EXPECT_TRUE(reader->DeleteButton->Visible);
  // The leader and the filled deputy places may delete others' notices.
  std::unique_ptr<seams::CommunityWindow> seam = MakeEmotionWindowSeams();
  EXPECT_EQ((std::vector<uint8_t>{seam->OrgPostNumber(0), seam->OrgPostNumber(1), seam->OrgPostNumber(2),
                                  seam->OrgPostNumber(3), seam->OrgPostNumber(6)}),
            (std::vector<uint8_t>{0, 1, 2, 0, 0}));
}

// A click on a drawing tool leaves that tool pressed and the others raised,
// with the pointer gone from them.
TEST_F(EmotionOrgTest, TheChosenToolStaysPressedAfterItsClick) {
  guild.Put(6, kMe);
  Open(3);
  for (const size_t chosen : {size_t{2}, size_t{0}, size_t{2}}) {
    const widgets::TQo_FixedButton& tool = *form->ToolButtons[chosen];
    const TPoint at = tool.GetScreenPos();
    h.ClickAt(at.X + tool.W / 2, at.Y + tool.H / 2);
    h.Move(1, 1);
    h.Frame();
    for (size_t t = 0; t < form->ToolButtons.size(); ++t)
      EXPECT_EQ(form->ToolButtons[t]->ButtonState, t == chosen ? 2 : 0) << "tool " << t << " after " << chosen;
  }
}

TEST_F(EmotionOrgTest, TheEmblemPageDrawsPicksAndUploads) {
  guild.Put(1, kLeader, kAllRights);
  guild.Put(6, kMe);
  me.Player().EmblemIndex = 0;
  guild.OwnEmblem = testkit::EnsignFilled(3);
  ASSERT_TRUE(roots.Files().WriteAll("user\\a.ens", testkit::EnsFile(testkit::EnsignFilled(5))));
  const std::vector<uint8_t> cut(100, 0x11);
  ASSERT_TRUE(roots.Files().WriteAll("user\\short.ens", cut));
  Open(3);
  EXPECT_EQ(form->Emblem.EmblemNames, (std::vector<std::string>{base::Big5Text("本組織徽"), "a"}));

  // Swatch 9 (second row, second column), then a pen stroke from (2, 3) to
  // (6, 3) and a rectangle from (10, 10) to (14, 13).
  Press(At(105 + 4 + 15 + 2, 422 + 4 + 15 + 2));
  Release(At(105 + 4 + 15 + 2, 422 + 4 + 15 + 2));
  EXPECT_EQ(form->Emblem.CurrentColour, 9);
  Press(Cell(2, 3));
  MoveTo(Cell(6, 3));
  Release(Cell(6, 3));
  for (int32_t x = 2; x <= 6; ++x) EXPECT_EQ(form->Emblem.Canvas[static_cast<size_t>(x * 24 + 3)], 9) << x;
  form->SelectTool(media::TEnsignEditor::TTool::Rect);
  Press(Cell(10, 10));
  MoveTo(Cell(14, 13));
  Release(Cell(14, 13));
  EXPECT_EQ(form->Emblem.History.size(), 3u);
  // A stroke dragged off the canvas leaves no snapshot.
  Press(Cell(20, 20));
  MoveTo(Cell(21, 20));
  MoveTo(At(10, 300));
  Release(At(10, 300));
  EXPECT_EQ(form->Emblem.History.size(), 3u);

  h.Frame();
  const TPoint canvas = At(44, 141);
  std::vector<uint16_t> crop;
  for (int32_t y = 0; y < 248; ++y)
    for (int32_t x = 0; x < 248; ++x) crop.push_back(h.Main.At(canvas.X + x, canvas.Y + y));
  EXPECT_EQ(testkit::CompareWithGolden("community_emblem_canvas", crop.data(), 248, 248), "");

  // Without right 5 the upload is refused; with it 39/18 carries the 288
  // packed bytes.
  Taken();
  form->UploadEmblem();
  EXPECT_EQ(LastNotice(), base::Big5Text("你沒有足夠的權限更改組織徽"));
  EXPECT_TRUE(Taken().empty());
  guild.Records[6].Rights[4] = 1;
  form->UploadEmblem();
  const media::TEnsign packed = form->Emblem.Packed();
  EXPECT_EQ(Taken(), (std::vector<std::string>{testkit::Bytes({39, 18}) + std::string(packed.begin(), packed.end())}));
  EXPECT_EQ(LastNotice(), base::Big5Text("組織徽上傳"));

  // The saved template is the packed canvas and joins the strip; a press on
  // its place takes it back after a clear.
  form->SaveEmblemTemplate();
  EXPECT_EQ(roots.Files().ReadAll("user\\MySample.ens"), testkit::EnsFile(packed));
  const std::vector<std::string>& names = form->Emblem.EmblemNames;
  const auto saved = std::find(names.begin(), names.end(), "MySample");
  ASSERT_NE(saved, names.end());
  form->ClearEmblem();
  const auto place = static_cast<int32_t>(saved - names.begin());
  Press(At(67 + 28 * place + 5, 83 + 5));
  Release(At(67 + 28 * place + 5, 83 + 5));
  EXPECT_EQ(form->Emblem.Packed(), packed);

  // Six templates: five in the strip and the right arrow does nothing.
  for (const char* name : {"b", "c", "d"})
    ASSERT_TRUE(roots.Files().WriteAll(std::string("user\\") + name + ".ens", testkit::EnsFile(packed)));
  form->LoadEmblemTemplates();
  ASSERT_EQ(form->Emblem.EmblemList.size(), 6u);
  form->ScrollTemplatesRight();
  EXPECT_EQ(form->Emblem.FirstThumb, 0u);
  // Eight scroll two places by the right arrow and no more; the read button
  // and reopening the window reload them and keep the place.
  for (const char* name : {"e", "f"})
    ASSERT_TRUE(roots.Files().WriteAll(std::string("user\\") + name + ".ens", testkit::EnsFile(packed)));
  Press(At(52 + 5, 113 + 5));
  Release(At(52 + 5, 113 + 5));
  ASSERT_EQ(form->Emblem.EmblemList.size(), 8u);
  for (int click = 0; click < 3; ++click) {
    Press(At(215 + 5, 81 + 5));
    Release(At(215 + 5, 81 + 5));
  }
  EXPECT_EQ(form->Emblem.FirstThumb, 2u);
  Press(At(52 + 5, 113 + 5));
  Release(At(52 + 5, 113 + 5));
  EXPECT_EQ(LastNotice(), base::Big5Text("組織徽範本載入"));
  EXPECT_EQ(form->Emblem.FirstThumb, 2u);
  form->Hide();
  Open(3);
  EXPECT_EQ(form->Emblem.FirstThumb, 2u);
}

}  // namespace
}  // namespace community
