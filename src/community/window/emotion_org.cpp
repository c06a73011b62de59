// The community window's organisation tab: the information, member and
// notice sub-pages over the organisation manager's member table, the leave,
// dissolve, expel and abdicate requests, and the rights dialogs' openers.
#include <algorithm>
#include <exception>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "actors/dress/look_pattern.h"
#include "actors/figures/window_figures.h"
#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "chat/chat_calls.h"
#include "community/friends/icq_list.h"
#include "community/letters/mail_forms.h"
#include "community/window/emotion_form.h"
#include "community/window/emotion_parts.h"
#include "community/window/rights_forms.h"
#include "gamedb/rules/staff_rights.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/emblems/ensign.h"
#include "media/raster/fills.h"
#include "media/text/text_writer.h"
#include "net/messages/community/organisation_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/guild.h"
#include "seams/hud.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/input_device.h"
#include "widgets/text/memo.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_state.h"

namespace community {
namespace {

constexpr int32_t kEmotionOrgRowPitch = 65;
// Highest record number. MemberMarks has 101 entries, so records 0..100 are valid indexes there.
constexpr int32_t kMaxRecords = 100;
// Draws of the member page between two flips of the unread blink.
constexpr int32_t kBlinkDraws = 5;
constexpr int32_t kOrgPageSeparatorX = 166;
constexpr TColor kOrange = 0x1594FF;
constexpr uint32_t kNoticeShade = 80u << 24 | 158u << 16 | 250u << 8 | 254u;  // RGB (158, 250, 254) at alpha 80
// Indexed by sub-page number 1..4; entry 0 only fills the gap. SwitchOrgSubPage reads it without a
// bounds check.
constexpr const char* kPagePictures[] = {"", "Form_ArmyGrounpInfo_1", "Form_ArmyGrounp_1", "Form_Emblem_1",
                                         "Form_OrgNotice"};

seams::Guild& Guild() { return base::Service<seams::Guild>(); }

using widgets::Notice;

void EmotionOrgText(int32_t x, int32_t y, TColor colour, const std::string& big5, int32_t wrap = 400) {
  media::TextWriter.TextOut(x, y, 0, colour, 0, wrap, 16, big5, nullptr, 0, 0);
}

// Left and top edges belong to the rectangle, right and bottom do not: x 20 with width 60 covers
// 20..79.
bool EmotionOrgInside(int32_t px, int32_t py, int32_t x, int32_t y, int32_t w, int32_t h) {
  return px >= x && px < x + w && py >= y && py < y + h;
}

uint32_t OwnId() { return player::LocalPlayerId(); }

// May be null, so the result is tested before use.
const net::OrganMember* Record(int32_t m) { return Guild().MemberRecord(m); }

// Gives 0 for a missing record as well as for an empty one, so a single test against 0 covers
// both.
uint32_t RecordId(int32_t m) {
  const net::OrganMember* r = Record(m);
  return r ? r->Id : 0;
}

// Bounded to 0..100 so that loops over the members cannot run past the marks.
int32_t RecordCount() { return std::clamp(Guild().Roster().MemberCount, 0, kMaxRecords); }

bool EmotionOrgInOrganisation() { return Guild().Roster().MemberCount > 0; }

bool LocalLeads() {
  const uint32_t own = OwnId();
  // An unknown player has id 0, which would match an empty leader's place; hence the test first.
  return own != 0 && Guild().Roster().Officers[1] == own;
}

// Resets the box and the row's flag only. The mark of the member's record is a separate matter,
// handled by SetMemberTicked.
void Untick(widgets::TQo_FixedButton& box, uint8_t& state) {
  SetIconPicture(box, "btn_UnCheck_1");
  state = 0;
}

}  // namespace

// ---- building

void TQo_EmotiomForm::BuildOrgPage() {
  // Makes a picture button on this window with its click handler. The grey twins pass an empty
  // handler, so a click on them does nothing.
  const auto button = [this](const char* picture, int32_t x, int32_t y, int32_t w, int32_t h,
                             widgets::TNotifyEvent click) {
    widgets::TQo_FixedButton* b = widgets::PictureButton(this, picture, x, y, w, h);
    b->OnClick = std::move(click);
    return b;
  };
  const char* subPictures[] = {"", "Btn_ArmyGrounpinfo_1", "Btn_ArmyGrounpHum_1", "Btn_Emblem_1", "Btn_OrgNotice"};
  for (int32_t i = 1; i <= 4; ++i) {
    widgets::TQo_FixedButton* b = widgets::PictureButton(this, subPictures[i], 16 + 44 * (i - 1), 52, 44, 22);
    // The sub-pages switch on the press, not on the completed click.
    b->OnMouseDown = [this, i] {
      if (i == 1) ShowOrgInfoPage();
      if (i == 2) ShowOrgMemberPage();
      if (i == 3) ShowEmblemPage();
      if (i == 4) ShowOrgNoticePage();
    };
    SubPageButtons[static_cast<size_t>(i)] = b;
  }
  InviteButton = button("Btn_InviteJoin_1", 18, 473, 75, 25, [this] { StartOrgInvite(); });
  // Shares the place of the live button. The drawing methods show one or the other by the player's
  // rank and rights.
  InviteGrey = button("Btn_InviteJoin_gary_1", 18, 473, 75, 25, {});
  MyRightsButton = button("Btn_myauthority_1", 94, 473, 75, 25, [this] { ToggleMyRights(); });
  // The stronghold has no behaviour: only its grey picture is ever shown.
  StrongholdButton = button("Btn_GoStronghold", 170, 473, 75, 25, {});
  StrongholdGrey = button("Btn_GoStronghold_g", 170, 473, 75, 25, {});
  ExitButton = button("btn_exitgroup_1", 246, 473, 75, 25, [this] { AskLeaveOrg(); });
  ExitGrey = button("btn_exitgroup_gary_1", 246, 473, 75, 25, {});
  DismissButton = button("Btn_dismiss_1", 77, 440, 88, 25, [this] { AskDissolveOrg(); });
  EditRulesButton = button("Btn_edit_Rule_1", 175, 440, 88, 25, [this] { OpenRulesEditor(); });
  RulesMemo = new widgets::TQo_Memo(this);
  RulesMemo->SetBounds(28, 153, 296, 284);
  RulesMemo->Color = kWhite;
  RulesMemo->ReadOnly = 1;
  GroupMailButton = button("Btn_groupMail_1", 17, 447, 75, 25, [this] { SendGroupMail(); });
  SetRightsButton = button("Btn_setauthority_1", 94, 447, 75, 25, [this] { OpenSetRights(); });
  SetRightsGrey = button("Btn_setauthority_gary_1", 94, 447, 75, 25, {});
  AbdicateButton = button("Btn_Abdicate", 170, 447, 75, 25, [this] { AskAbdicate(); });
  AbdicateGrey = button("Btn_Abdicate_Gary", 170, 447, 75, 25, {});
  FireButton = button("Btn_fireMember_1", 246, 447, 75, 25, [this] { AskFireMembers(); });
  FireGrey = button("Btn_fireMember_gary_1", 246, 447, 75, 25, {});
  for (int32_t r = 1; r <= kFriendRows; ++r) {
    TMemberRow& row = MemberRows[static_cast<size_t>(r)];
    row.Element = RowIcon(this, "", 260, 33 + kEmotionOrgRowPitch * r, 30, 30);
    row.Name = RowLabel(this, 90, 23 + kEmotionOrgRowPitch * r, 90, 40);
    row.Text = RowLabel(this, 129, 53 + kEmotionOrgRowPitch * r, 130, 10);
    row.Rank = RowLabel(this, 129, 74 + kEmotionOrgRowPitch * r, 130, 10);
    row.State = RowIcon(this, "", 258, 68 + kEmotionOrgRowPitch * r, 32, 16);
    row.Mail = RowIcon(this, "icon_mail_1", 296, 35 + kEmotionOrgRowPitch * r, 20, 15);
    // The row number is captured by value; the friend tab passes it through the widget's Tag
    // instead.
    row.Mail->OnClick = [this, r] { MemberMailClicked(r); };
    row.GreyMail = RowIcon(this, "icon_mailGary_1", 296, 35 + kEmotionOrgRowPitch * r, 20, 15);
    row.Tick = RowIcon(this, "btn_UnCheck_1", 298, 69 + kEmotionOrgRowPitch * r, 16, 16);
    row.Tick->OnClick = [this, r] { ToggleMemberCheck(r); };
  }
  MemberPrev = button("Btn_ArrowL_1", 120, 418, 17, 27, [this] { MemberPageBack(); });
  MemberNext = button("Btn_ArrowR_1", 204, 418, 17, 27, [this] { MemberPageForward(); });
  NoticeAdd = button("Btn_AddNew_1", 62, 468, 67, 25, [] { chat::AskToPostOrgNotice(); });
  NoticeRefresh = button("Btn_UPdata_1", 142, 468, 67, 25, [] { chat::RefreshOrgNotices(); });
  NoticePrev = button("Btn_ArrowL_1", 218, 468, 17, 27, [] { chat::OrgNoticesBack(); });
  NoticeNext = button("Btn_ArrowR_1", 294, 468, 17, 27, [] { chat::OrgNoticesForward(); });
  // One set of figures serves both the member rows and the notice authors. FillPortrait therefore
  // writes a figure anew before each drawing.
  for (auto& portrait : OrgPortraits) portrait = std::make_unique<actors::THuman>(-2);
  // Has to run before ShowOrgWidgets below, which goes through EmblemWidgets and sets the
  // visibility of all the buttons made above.
  BuildEmblemPage();
  MemberPage = 1;
  CheckedMembers = 0;
  OrgSubPage = 1;
  OrgTabShown = 0;
  ShowOrgWidgets(0);
}

// ---- switching

void TQo_EmotiomForm::ShowOrgWidgets(uint8_t page) {
  const auto show = [](std::initializer_list<widgets::TQo_GrBasic*> widgets, bool shown) {
    for (widgets::TQo_GrBasic* w : widgets) w->Visible = shown ? 1 : 0;
  };
  // The lower button row with invite, rights, stronghold and exit belongs to pages 1 to 3; the
  // notice page uses that space for its own buttons.
  const bool tab = page != 0, lower = page >= 1 && page <= 3;
  for (int32_t i = 1; i <= 4; ++i) SubPageButtons[static_cast<size_t>(i)]->Visible = tab ? 1 : 0;
  show({InviteButton, MyRightsButton, ExitButton, StrongholdGrey}, lower);
  show({StrongholdButton, InviteGrey, ExitGrey, SetRightsGrey, AbdicateGrey, FireGrey}, false);
  show({DismissButton, EditRulesButton, RulesMemo}, page == 1);
  show({AbdicateButton, FireButton, GroupMailButton, SetRightsButton, MemberPrev, MemberNext}, page == 2);
  show({NoticeAdd, NoticeRefresh, NoticePrev, NoticeNext}, page == 4);
  for (widgets::TQo_FixedButton* w : EmblemWidgets) w->Visible = page == 3 ? 1 : 0;
  for (int32_t r = 1; r <= kFriendRows; ++r) {
    const TMemberRow& row = MemberRows[static_cast<size_t>(r)];
    // Hidden for the member page too: DrawMemberPage shows the parts each row needs.
    show({row.Element, row.Name, row.Text, row.Rank, row.State, row.Mail, row.GreyMail, row.Tick}, false);
  }
}

void TQo_EmotiomForm::HideOrgPage() {
  // OrgSubPage is left alone, so it still names the sub-page shown last.
  OrgTabShown = 0;
  ShowOrgWidgets(0);
}

// Expects 1..4, since the page indexes the picture table. The other two tabs are hidden before
// this one's widgets appear, because all three share one window.
void TQo_EmotiomForm::SwitchOrgSubPage(uint8_t page) {
  OrgSubPage = page;
  OrgTabShown = 1;
  ShowActionWidgets(false);
  ShowFriendWidgets(false);
  ShowOrgWidgets(page);
  SetPicture(kPagePictures[page], X, Y, W, H, 0, 0, 0, 0, 0);
  PlaceTabButtons();
}

void TQo_EmotiomForm::ShowOrgInfoPage() {
  // This page opens without an organisation test, unlike the other three; DrawOrgInfoPage makes
  // that test itself and then draws nothing.
  ProfileEdited = 0;
  SwitchOrgSubPage(1);
}

void TQo_EmotiomForm::ShowOrgMemberPage() {
  if (!EmotionOrgInOrganisation()) return;
  SwitchOrgSubPage(2);
}

void TQo_EmotiomForm::ShowEmblemPage() {
  if (!EmotionOrgInOrganisation()) return;
  SwitchOrgSubPage(3);
}

void TQo_EmotiomForm::ShowOrgNoticePage() {
  if (!EmotionOrgInOrganisation()) return;
  SwitchOrgSubPage(4);
  // Asked at each opening of the page, after the switch, so a reopened board starts from its first
  // page again.
  chat::AskFirstOrgNoticePage();
}

void TQo_EmotiomForm::SetOrgRulesText(const std::string& big5) {
  // The old text goes first, as AddLine adds to what the memo holds.
  RulesMemo->Clear(false);
  RulesMemo->AddLine(big5);
}

// ---- the member table as this window marks it

bool TQo_EmotiomForm::MemberTicked(int32_t record) const {
  if (record < 0 || record > kMaxRecords) return false;
  const TMemberMark& mark = MemberMarks[static_cast<size_t>(record)];
  // A tick counts only while the record still holds the member it was set for. If record 7 was
  // ticked for id 500 and a new roster puts id 620 there, the mark no longer matches and 620 reads
  // as unticked.
  return mark.Ticked != 0 && mark.Id != 0 && mark.Id == RecordId(record);
}

void TQo_EmotiomForm::SetMemberTicked(int32_t record, bool ticked) {
  if (record < 0 || record > kMaxRecords) return;
  TMemberMark& mark = MemberMarks[static_cast<size_t>(record)];
  const uint32_t id = RecordId(record);
  // A mark left from another member is started afresh, so its old online state is not handed on to
  // the new one.
  if (mark.Id != id) mark = {id, 0, kStateOffline};
  mark.Ticked = ticked ? 1 : 0;
}

uint8_t TQo_EmotiomForm::MemberState(int32_t record) const {
  if (record < 0 || record > kMaxRecords) return kStateOffline;
  const TMemberMark& mark = MemberMarks[static_cast<size_t>(record)];
  // Guarded by the id like the tick: a state received for the record's former member reads as
  // offline.
  return mark.Id != 0 && mark.Id == RecordId(record) ? mark.State : kStateOffline;
}

void TQo_EmotiomForm::SetMemberState(uint32_t id, uint8_t state) {
  // Searches the whole table and not just 1..count. Only the first match is set.
  for (int32_t m = 0; m <= kMaxRecords; ++m) {
    if (RecordId(m) != id) continue;
    TMemberMark& mark = MemberMarks[static_cast<size_t>(m)];
    // A mark that already belongs to this id keeps its tick; only a foreign one is reset.
    if (mark.Id != id) mark = {id, 0, kStateOffline};
    mark.State = state;
    return;
  }
}

void TQo_EmotiomForm::RevMemberStates(const net::IdByteList& states) {
  if (states.Entries.size() > 255)
    throw RangeFault("39/61: " + std::to_string(states.Entries.size()) + " member states, at most 255");
  for (const net::IdByteList::Entry& entry : states.Entries) SetMemberState(entry.Id, entry.Value);
}

int32_t TQo_EmotiomForm::OwnMemberRecord() const {
  const uint32_t own = OwnId();
  // Without this test an unknown player (id 0) would match the first empty record.
  if (own == 0) return 0;
  const int32_t count = RecordCount();
  for (int32_t m = 1; m <= count; ++m)
    if (RecordId(m) == own) return m;
  return 0;
}

bool TQo_EmotiomForm::OwnRight(int32_t right) const {
  const net::OrganMember* own = Record(OwnMemberRecord());
  // Right 1 is Rights[0], right 5 is Rights[4], and only the value 1 grants it. The record number
  // is tested as well, because 0 means the player was not found and record 0 must not answer for
  // them.
  return OwnMemberRecord() != 0 && own && right >= 1 && right <= 5 && own->Rights[static_cast<size_t>(right - 1)] == 1;
}

uint8_t TQo_EmotiomForm::OrgPostNumber(int32_t slot) const {
  // Records 1 to 5 are the leader's and deputies' fixed places: a filled slot 3 gives 3, an empty
  // one or slot 6 gives 0.
  return slot >= 1 && slot <= 5 && RecordId(slot) != 0 ? static_cast<uint8_t>(slot) : uint8_t{0};
}

// The state a record's row shows: the player's own, the server's record on
// a shared server, else the world-player cache's.
namespace {
uint8_t ShownState(const TQo_EmotiomForm& form, int32_t record) {
  const uint32_t id = RecordId(record);
  if (id != 0 && id == OwnId()) {
    const player::TPlayer* me = player::LocalPlayer();
    return me ? me->OnlineState : uint8_t{0};
  }
  if (SharedServer()) return form.MemberState(record);
  return static_cast<uint8_t>(CachedState(id));
}
}  // namespace

// ---- drawing

void TQo_EmotiomForm::DrawOrgInfoPage() {
  if (!EmotionOrgInOrganisation()) return;
  // A local copy, so name, counts and officers on the page come from one roster.
  const seams::Guild::OrgRoster roster = Guild().Roster();
  const TPoint at = GetScreenPos();
  const player::TPlayer* me = player::LocalPlayer();
  // An index of -1 means there is no emblem to draw.
  if (me && me->EmblemIndex != -1) {
    // A failing emblem is logged and skipped; the rest of the page is still drawn.
    try {
      media::TQo_CachePicDB* db = widgets::PictureDatabase();
      if (const media::TEnsign* emblem = Guild().OrgEmblem(me->EmblemIndex); emblem && db)
        media::DrawEnsign(db->DXDraw, *emblem, at.X + 25, at.Y + 78);
    } catch (const std::exception& e) {
      platform::LogWarning(std::string("organisation emblem not drawn: ") + e.what());
    }
  }
  EmotionOrgText(at.X + 60, at.Y + 84, kOrange, roster.Name, 150);
  // MemberCount includes the four deputy places whether filled or not, so they are taken off and
  // the filled ones added back: 12 with 2 deputies shows 10.
  EmotionOrgText(at.X + 275, at.Y + 83, kWhite, std::to_string(roster.MemberCount - 4 + roster.DeputyCount));
  const std::string castle = Guild().CastleHolderName();
  if (!castle.empty() && castle == roster.Name) EmotionOrgText(at.X + 103, at.Y + 129, Color, base::Big5Text("城堡"));
  if (roster.Officers[1] != 0)
    if (const net::OrganMember* leader = Record(1)) EmotionOrgText(at.X + 90, at.Y + 108, kWhite, leader->Name);
  // The leader may not leave and sees the grey exit button. Everyone else loses dissolving,
  // editing the rules and, for the moment, inviting.
  if (LocalLeads()) {
    ExitButton->Visible = 0;
    ExitGrey->Visible = 1;
  } else {
    InviteButton->Visible = 0;
    InviteGrey->Visible = 1;
    DismissButton->Visible = EditRulesButton->Visible = 0;
  }
  // Must follow the branch above: it gives the invite button back to a member who is not the
  // leader but holds right 2.
  if (OwnRight(2)) {
    InviteButton->Visible = 1;
    InviteGrey->Visible = 0;
  }
}

void TQo_EmotiomForm::FillPortrait(actors::THuman& figure, int32_t record) const {
  const net::OrganMember* r = Record(record);
  // A missing record leaves the figure as it was.
  if (!r) return;
  const bool own = r->Id != 0 && r->Id == OwnId();
  const player::TPlayer* me = player::LocalPlayer();
  figure.Id = static_cast<int32_t>(r->Id);
  figure.Name = r->Name;
  // Places of the record's values as used here: 0 level, 3 element, 4 body kind, 5 look.
  figure.BodyKind = r->Values[4];
  figure.LookNo = r->Values[5];
  // The player's own level comes from the live player object, the other members' from the roster
  // record.
  figure.Level = own && me ? me->Level : r->Values[0];
  figure.Element = r->Values[3];
  // Reset because the figure may still carry the pattern of the member it showed before.
  figure.LookPattern.fill(4);
  actors::SeparatePatt(figure.LookPattern, static_cast<int32_t>(r->LookCode1), 1, 255);
  actors::SeparatePatt(figure.LookPattern, static_cast<int32_t>(r->LookCode5), 5, 255);
}

void TQo_EmotiomForm::DrawMemberPage() {
  if (!EmotionOrgInOrganisation()) return;
  // A fault in one row ends the drawing of this page for the frame, page numbers and buttons
  // included. It is logged and the next draw starts over.
  try {
    // The fifth draw restarts the counter and flips the phase between 0 and 1, so an envelope with
    // unread letters is grey for five draws and normal for five.
    if (++MemberBlinkTicks % kBlinkDraws == 0) {
      MemberBlinkTicks = 0;
      if (++MemberBlinkPhase > 1) MemberBlinkPhase = 0;
    }
    for (int32_t r = 1; r <= kFriendRows; ++r) {
      // All five rows are blanked first, so rows behind the last member need no further care.
      TMemberRow& row = MemberRows[static_cast<size_t>(r)];
      SetIconPicture(*row.Element, "");
      SetIconPicture(*row.State, "");
      row.Name->Visible = row.Text->Visible = row.Rank->Visible = 0;
      row.Mail->Visible = row.Tick->Visible = 0;
      row.GreyMail->Visible = 1;
    }
    // Lists the filled records without gaps. With records 1, 2, 6 and 7 filled, row 3 of page 1
    // shows record 6. The click methods look up their member in this list, so they act on what was
    // last drawn.
    MemberOrder.clear();
    const int32_t count = RecordCount();
    for (int32_t m = 1; m <= count; ++m)
      if (RecordId(m) != 0) MemberOrder.push_back(m);
    const int32_t shown = static_cast<int32_t>(MemberOrder.size());
    // Eleven members give 10 / 5 + 1 = 3 pages. With none, -1 / 5 is 0 in integer division and one
    // empty page remains.
    MemberPageCount = (shown - 1) / kFriendRows + 1;
    if (MemberPage > MemberPageCount) MemberPage = MemberPageCount;
    // The last page holds the rest: 11 members on page 3 leave 11 - 10 = 1 row.
    const int32_t rows = MemberPage < MemberPageCount ? kFriendRows : shown - (MemberPage - 1) * kFriendRows;
    const TPoint at = GetScreenPos();
    const uint32_t own = OwnId();
    const player::TPlayer* me = player::LocalPlayer();
    const TQo_ReadMailForm* reader = ReadMailForm(1);
    for (int32_t r = 1; r <= rows; ++r) {
      const int32_t m = MemberOrder[static_cast<size_t>((MemberPage - 1) * kFriendRows + r - 1)];
      const net::OrganMember* record = Record(m);
      if (!record) continue;
      TMemberRow& row = MemberRows[static_cast<size_t>(r)];
      // The player's own row has neither tick box nor mail icon, in line with the click methods,
      // which refuse the own id.
      const bool mine = record->Id == own;
      row.Tick->Visible = mine ? 0 : 1;
      row.Text->SetText(mine && me ? me->ProfileText : record->Text);
      // The rank goes by the record number and not by the row: record 1 leads, 2 to 5 are
      // deputies, the others get no title.
      row.Rank->SetText(m == 1 ? base::Big5Text("組織長") : m <= 5 ? base::Big5Text("副組織長") : std::string());
      row.Mail->Visible = mine ? 0 : 1;
      row.Text->Visible = row.Rank->Visible = 1;
      SetIconPicture(*row.State, StatePicture(ShownState(*this, m)));
      row.State->Visible = 1;
      actors::THuman& figure = *OrgPortraits[static_cast<size_t>(r)];
      FillPortrait(figure, m);
      // Element numbers above 4 have no picture here and keep the blank icon set at the start.
      if (record->Values[3] <= 4)
        SetIconPicture(*row.Element, "Icon_Element_" + std::to_string(record->Values[3]) + "_1");
      row.Element->Visible = 1;
      figure.ScreenX = at.X + 50;
      figure.ScreenY = at.Y + 124 + kEmotionOrgRowPitch * (r - 1);
      actors::DrawHumanFigure(figure, 0, false);
      row.Name->SetText(figure.Name);
      row.Name->Visible = 1;
      base::Service<seams::Hud>().DrawLevel(figure.Level, at.X + 190, at.Y + 100 + kEmotionOrgRowPitch * (r - 1));
      // Unread means the organisation letter reader holds at least one letter from this member.
      // Without a reader nothing blinks.
      const bool unread = reader && std::any_of(reader->Held.begin(), reader->Held.end(),
                                                [id = record->Id](const RecLetter& l) { return l.SenderId == id; });
      SetIconPicture(*row.Mail, unread && MemberBlinkPhase == 1 ? "icon_mailGary_1" : "icon_mail_1");
    }
    DrawOrgNumbers();
    // Comes after the rows and again on each draw, so the buttons follow a change of rank or
    // rights while the page is open.
    MemberPageButtons();
  } catch (const std::exception& e) {
    platform::LogWarning(std::string("member page: ") + e.what());
  }
}

void TQo_EmotiomForm::DrawOrgNumbers() {
  const TDigitStrip strip;
  if (!strip.Usable()) return;
  const TPoint at = GetScreenPos();
  const int32_t gw = strip.GlyphWidth();
  const std::string page = std::to_string(MemberPage);
  // The digit count fixes where the number starts. With glyphs 8 wide, page 12 starts at 166 - 16
  // = 150 when the content is installed, otherwise at 166 - 8 = 158; a single digit then starts at
  // 160.
  const auto digits = static_cast<int32_t>(page.size());
  // With the content installed the page number ends right before x 166,
  // where the separator stands.
  int32_t x = actors::SpriteWorld().DataLevel() != 0 ? at.X + kOrgPageSeparatorX - gw * digits
                                                     : at.X + (digits >= 2 ? kOrgPageSeparatorX - gw : 160);
  // Separator and page count are placed from the returned x, so they follow the number wherever it
  // ended.
  x = strip.Digits(page, x, at.Y + 425);
  strip.Glyph(TDigitStrip::kSeparator, x, at.Y + 425);
  strip.Digits(std::to_string(MemberPageCount), x + gw, at.Y + 425);
  // Members present out of 100. Empty deputy places are not counted, as MemberOrder leaves them
  // out.
  x = strip.Digits(std::to_string(MemberOrder.size()), at.X + 134, at.Y + 79);
  strip.Glyph(TDigitStrip::kSeparator, x, at.Y + 79);
  strip.Digits(std::to_string(kMaxRecords), x + gw, at.Y + 79);
}

// Works on the visibility ShowOrgWidgets set for page 2. The steps depend on their order: rank
// takes buttons away first, then office and right 2 give some of them back.
void TQo_EmotiomForm::MemberPageButtons() {
  if (!OwnRight(2)) InviteButton->Visible = 0;
  if (!OwnRight(1)) SetRightsButton->Visible = 0;
  if (LocalLeads()) {
    ExitButton->Visible = 0;
    ExitGrey->Visible = 1;
  } else {
    FireButton->Visible = AbdicateButton->Visible = SetRightsButton->Visible = 0;
    FireGrey->Visible = AbdicateGrey->Visible = SetRightsGrey->Visible = 1;
    InviteButton->Visible = 0;
    InviteGrey->Visible = 1;
  }
  // The leader and the deputies (records 1 to 5) may expel. For deputies this undoes the hiding
  // just above, so it has to come after it.
  if (const int32_t own = OwnMemberRecord(); own >= 1 && own <= 5) FireButton->Visible = 1;
  // Right 2 allows inviting whatever the rank, so it is settled last.
  if (OwnRight(2)) {
    InviteButton->Visible = 1;
    InviteGrey->Visible = 0;
  }
}

void TQo_EmotiomForm::DrawNoticePage() {
  const auto authors = chat::OrgNoticeAuthors();
  // Without a list of authors neither portraits nor notices are drawn.
  if (!authors) return;
  const TPoint at = GetScreenPos();
  for (size_t i = 0; i < authors->size(); ++i) {
    const int32_t m = (*authors)[i];
    // A notice whose author is unknown or no longer in the table gets no portrait; its text is
    // still drawn below.
    if (m == 0 || RecordId(m) == 0) continue;
    actors::THuman& figure = *OrgPortraits[i];
    FillPortrait(figure, m);
    figure.ScreenX = at.X + 50;
    // Places count from 1: author 1 stands at y 105, author 2 at 170.
    figure.ScreenY = at.Y + 105 + kEmotionOrgRowPitch * (static_cast<int32_t>(i) - 1);
    actors::DrawHumanFigure(figure, 0, false);
  }
  chat::DrawOrgNotices(at.X - 15, at.Y - 15);
  // Comes last because the shade is blended over the row already drawn.
  HighlightNoticeRow();
}

void TQo_EmotiomForm::HighlightNoticeRow() {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  // Needs the picture database, a usable drawing target and the input device; if one is missing,
  // the highlight is left out.
  if (!db || !db->DXDraw.Usable() || !Handler || !Handler->Device) return;
  const TPoint at = GetScreenPos();
  const int32_t x = Handler->Device->MouseX - at.X, y = Handler->Device->MouseY - at.Y;
  const media::TDrawTarget& t = db->DXDraw;
  for (int32_t i = 1; i <= chat::kOrgNoticeRows; ++i) {
    // Row 2 starts at 77 + 65 = 142 and covers y 142..203. The three pixels between two rows
    // belong to neither, so nothing lights up there.
    const int32_t top = 77 + kEmotionOrgRowPitch * (i - 1);
    if (!EmotionOrgInside(x, y, 81, top, 241, 62)) continue;
    media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, at.X + 81, at.Y + top, 241, 62, kNoticeShade, false);
    return;
  }
}

// ---- the buttons

void TQo_EmotiomForm::StartOrgInvite() { base::Service<seams::Hud>().StartInviteCursor(); }

void TQo_EmotiomForm::ToggleMyRights() {
  if (TVX_MYauthorityForm* dialog = MyRightsForm()) dialog->Toggle();
}

void TQo_EmotiomForm::AskLeaveOrg() {
  // Leaving is requested with 6, and only from the first callback; the other two do nothing.
  widgets::TalkBoxes().AskTimed(
      base::Big5Text("你確定要離開這個組織嗎？"), 5000, 0, [] { net::FConnect().SendMsg(net::MsgOrganization, 6, 0); },
      [] {}, [] {});
}

void TQo_EmotiomForm::AskDissolveOrg() {
  widgets::TalkBoxes().AskWithSpeaker(
      player::LocalPlayerSpeaker(), base::Big5Text("確定要解散組織嗎?"),
      [] { net::FConnect().SendMsg(net::MsgOrganization, 8, 0); }, [] {});
}

// The editor opens at the window's left edge, 76 below its top.
void TQo_EmotiomForm::OpenRulesEditor() { Guild().OpenRulesEditor({X, Y + 76}); }

void TQo_EmotiomForm::SendGroupMail() {
  if (CheckedMembers < 1) return Notice("請先勾選組織成員", 2000);
  // No ids go along. The ticks stay set so that TakeTickedMembers can still collect them.
  if (TQo_SendMailForm* writer = SendMailForm()) writer->OpenFor(3, 0, {});
}

std::vector<uint32_t> TQo_EmotiomForm::TakeTickedMembers() {
  std::vector<uint32_t> ids;
  const int32_t count = RecordCount();
  for (int32_t m = 1; m <= count; ++m) {
    if (!MemberTicked(m)) continue;
    // Each tick is cleared as it is read, so a second call returns an empty list.
    SetMemberTicked(m, false);
    ids.push_back(RecordId(m));
    CheckedMembers = std::max(0, CheckedMembers - 1);
  }
  ClearMemberRowTicks();
  return ids;
}

void TQo_EmotiomForm::ClearMemberRowTicks() {
  // Only what the five rows show is reset; ticks kept in the records, those of other pages
  // included, are untouched.
  for (int32_t r = 1; r <= kFriendRows; ++r)
    Untick(*MemberRows[static_cast<size_t>(r)].Tick, MemberRowTicked[static_cast<size_t>(r)]);
}

void TQo_EmotiomForm::OpenSetRights() {
  if (CheckedMembers == 0) return Notice("請先勾選組織成員", 2000);
  // Record 1 is the leader, whose rights nobody may change, the leader included.
  if (MemberTicked(1)) return Notice("不得修改組織長權限", 2000);
  const int32_t count = RecordCount();
  const bool leader = RecordId(1) != 0 && RecordId(1) == OwnId();
  int32_t single = 0;
  for (int32_t m = 1; m <= count; ++m) {
    if (!MemberTicked(m)) continue;
    single = m;
    const net::OrganMember* record = Record(m);
    // A member who is not the leader cannot change someone holding right 1. The first such member
    // stops the whole action and is named in the notice.
    if (!leader && record && record->Rights[0] == 1)
      return widgets::NoticeBoxes().ShowText(
          base::Big5Text("你的權限還不足以修改") + record->Name + base::Big5Text("的權限"), 2000);
  }
  TVX_setauthorityForm* dialog = SetRightsForm();
  if (!dialog) return;
  // One number carries both cases: a single tick gives the record number, several give the
  // negative count. Record 7 alone is 7, three members are -3.
  dialog->Selection = CheckedMembers == 1 ? single : -CheckedMembers;
  dialog->Toggle();
}

void TQo_EmotiomForm::AskAbdicate() {
  if (CheckedMembers == 0) return Notice("請先勾選一個組織成員", 2000);
  if (CheckedMembers > 1) return Notice("只可選擇一位組織成員", 2000);
  const int32_t count = RecordCount();
  for (int32_t m = 1; m <= count; ++m) {
    if (!MemberTicked(m)) continue;
    const uint8_t state = ShownState(*this, m);
    // The successor must be in state 0 or 1. A refusal leaves the tick in place, so the player can
    // try again or choose someone else.
    if (state == 2 || state == kStateOffline) return Notice("選取的成員不在線上", 2000);
    // The id is captured by value, so the answer names the member who was ticked when the question
    // was asked.
    const uint32_t id = RecordId(m);
    widgets::TalkBoxes().Ask(
        base::Big5Text("確定送出讓位要求? "), [id] { Guild().RequestHandOver(id); }, [] {});
    // The tick is dropped on asking, not on the answer: after a refusal the member has to be
    // ticked again.
    SetMemberTicked(m, false);
    break;
  }
  ClearMemberRowTicks();
  CheckedMembers = 0;
}

void TQo_EmotiomForm::AskFireMembers() {
  if (CheckedMembers == 0) return Notice("請先勾選組織成員", 2000);
  // With several members the ticks must outlast the question, because FireCheckedMembers reads
  // them after the yes.
  if (CheckedMembers >= 2) {
    widgets::TalkBoxes().Ask(
        base::Big5Text("您確定要刪除這些組織成員嗎？"), [this] { FireCheckedMembers(); }, [] {});
    return;
  }
  const int32_t count = RecordCount();
  for (int32_t m = 1; m <= count; ++m) {
    if (!MemberTicked(m)) continue;
    // Remembered in a field, since the tick that marks the member is cleared before the answer
    // comes.
    FireRecord = m;
    widgets::TalkBoxes().Ask(
        base::Big5Text("確定要刪除此組員?"), [this] { FireMember(FireRecord); }, [] {});
    SetMemberTicked(m, false);
    break;
  }
  ClearMemberRowTicks();
  CheckedMembers = 0;
}

void TQo_EmotiomForm::FireCheckedMembers() {
  const int32_t count = RecordCount();
  for (int32_t m = 1; m <= count; ++m) {
    if (!MemberTicked(m)) continue;
    // The request goes out before the tick is cleared. Only ticked records with a valid mark are
    // reached, whichever page they are on.
    FireMember(m);
    CheckedMembers = std::max(0, CheckedMembers - 1);
    SetMemberTicked(m, false);
  }
  ClearMemberRowTicks();
}

void TQo_EmotiomForm::FireMember(int32_t record) {
  // An empty or missing record sends nothing.
  if (const uint32_t id = RecordId(record); id != 0) Guild().ExpelMember(id);
}

void TQo_EmotiomForm::RefreshMemberTicks() {
  for (int32_t r = 1; r <= kFriendRows; ++r) {
    // Uses the list from the last draw. Turning a page does not reorder it, so the new page's
    // members can be looked up before they are drawn; rows past its end are unticked.
    const size_t k = static_cast<size_t>((MemberPage - 1) * kFriendRows + r - 1);
    const bool ticked = k < MemberOrder.size() && MemberTicked(MemberOrder[k]);
    MemberRowTicked[static_cast<size_t>(r)] = ticked ? 1 : 0;
    SetIconPicture(*MemberRows[static_cast<size_t>(r)].Tick, ticked ? "btn_Check_1" : "btn_UnCheck_1");
  }
}

void TQo_EmotiomForm::MemberPageBack() {
  if (MemberPage >= 2) --MemberPage;
  // The row flags must follow the new page, because ToggleMemberCheck flips the flag it finds in
  // the row.
  RefreshMemberTicks();
}

void TQo_EmotiomForm::MemberPageForward() {
  if (MemberPage + 1 <= MemberPageCount) ++MemberPage;
  RefreshMemberTicks();
}

void TQo_EmotiomForm::ToggleMemberCheck(int32_t row) {
  // The rights dialog took its selection when it opened; changing ticks now would no longer match
  // what it works on.
  if (const TVX_setauthorityForm* dialog = SetRightsForm(); dialog && dialog->Visible)
    return Notice("權限開放設定中", 1200);
  if (row < 1 || row > kFriendRows) return;
  const size_t k = static_cast<size_t>((MemberPage - 1) * kFriendRows + row - 1);
  if (k >= MemberOrder.size()) return;
  const int32_t m = MemberOrder[k];
  // An empty record or the player cannot be ticked, so neither can end up in an expulsion or a
  // change of rights.
  if (RecordId(m) == 0 || RecordId(m) == OwnId()) return;
  uint8_t& ticked = MemberRowTicked[static_cast<size_t>(row)];
  ticked ^= 1;
  SetIconPicture(*MemberRows[static_cast<size_t>(row)].Tick, ticked ? "btn_Check_1" : "btn_UnCheck_1");
  SetMemberTicked(m, ticked != 0);
  // Counted anew from the records instead of adding one, so ticks that lapsed because a record
  // changed its member drop out of the count.
  CheckedMembers = 0;
  const int32_t count = RecordCount();
  for (int32_t r = 1; r <= count; ++r)
    if (MemberTicked(r)) ++CheckedMembers;
}

void TQo_EmotiomForm::MemberMailClicked(int32_t row) {
  if (row < 1 || row > kFriendRows) return;
  const size_t k = static_cast<size_t>((MemberPage - 1) * kFriendRows + row - 1);
  if (k >= MemberOrder.size()) return;
  const int32_t m = MemberOrder[k];
  const uint32_t id = RecordId(m);
  if (id == 0 || id == OwnId()) return;
  if (TQD_ICQList* list = IcqList()) {
    list->RefreshTab();
    list->CurrentTab = 1;
  }
  TQo_ReadMailForm* reader = ReadMailForm(1);
  // Closed first, so that a reader left open for another member does not pass the Visible test
  // below and keep the writer shut.
  if (reader) reader->Hide();
  Untick(*MemberRows[static_cast<size_t>(row)].Tick, MemberRowTicked[static_cast<size_t>(row)]);
  // Has to be asked before the mark is cleared in the next step, or the count would never fall.
  if (MemberTicked(m)) CheckedMembers = std::max(0, CheckedMembers - 1);
  SetMemberTicked(m, false);
  // Whether the member has letters waiting is asked before the reader takes
  // one: a single letter shown must keep the reader open.
  if (reader && reader->HeldFrom(id)) reader->OpenFor(id);
  if (!reader || !reader->Visible)
    if (TQo_SendMailForm* writer = SendMailForm()) writer->OpenFor(1, id, {});
}

int32_t TQo_EmotiomForm::MemberRowAt(int32_t x, int32_t y) const {
  const TPoint at = GetScreenPos();
  // Squares of 60 x 60 at x 20..79; row 2 covers y 161..220. The gaps between them belong to no
  // row.
  for (int32_t r = 1; r <= kFriendRows; ++r)
    if (EmotionOrgInside(x - at.X, y - at.Y, 20, 31 + kEmotionOrgRowPitch * r, 60, 60)) return r;
  return 0;
}

// A double click on the member page whispers to a member in play; on the
// notice page it opens the notice.

void TQo_EmotiomForm::OrgDoubleClick(int32_t x, int32_t y) {
  if (OrgSubPage == 2) {
    const int32_t row = MemberRowAt(x, y);
    const size_t k = static_cast<size_t>((MemberPage - 1) * kFriendRows + row - 1);
    // Row 0 needs its own test: on page 2 it would compute index 4, a real member of page 1.
    if (row == 0 || k >= MemberOrder.size()) return;
    const int32_t m = MemberOrder[k];
    const uint32_t id = RecordId(m);
    const int32_t kind = gamedb::StaffKindOf(static_cast<int32_t>(id));
    // Refuses an empty record, the player, members shown as offline and staff ids of kinds 105 to
    // 107.
    if (id == 0 || id == OwnId() || ShownState(*this, m) == kStateOffline || (kind >= 105 && kind <= 107)) return;
    chat::SetWhisperTarget(id);
  } else if (OrgSubPage == 4) {
    const TPoint at = GetScreenPos();
    for (int32_t i = 1; i <= chat::kOrgNoticeRows; ++i) {
      // The double-click area begins at x 20 and so takes in the author's portrait, while the
      // highlight starts only at 81.
      if (!EmotionOrgInside(x - at.X, y - at.Y, 20, 77 + kEmotionOrgRowPitch * (i - 1), 299, 60)) continue;
      chat::OpenOrgNoticeRow(i);
      return;
    }
  }
}

}  // namespace community
