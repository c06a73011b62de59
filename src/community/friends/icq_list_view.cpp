// The list window's face: its controls, rows, pages, mail marks and the
// online-state menu. The table changes are in icq_list.cpp.
#include <string>

#include "actors/dress/look_pattern.h"
#include "actors/figures/window_figures.h"
#include "actors/hum_manage.h"
#include "actors/messages/player_cache.h"
#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "chat/chat_calls.h"
#include "community/friends/icq_list.h"
#include "community/letters/mail_forms.h"
#include "community/window/emotion_form.h"
#include "media/effects/effect_objects.h"
#include "media/effects/number_sprites.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/emblems/ensign.h"
#include "media/text/text_writer.h"
#include "net/messages/player/player_state_messages.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/community_mail.h"
#include "seams/guild.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/drawing/text_tips.h"
#include "widgets/input_device.h"
#include "widgets/widget_state.h"

namespace community {
namespace {

// The tab layout is 30 pixels taller than the compact one, while its rows move down by only 26
// (RowOffset).
constexpr int32_t kIcqListViewWidth = 290, kCompactH = 414, kTabsH = 444;
// Each row is 58 pixels high; buttons, text, mail marks and hit areas all step by this pitch, so
// they must change together.
constexpr int32_t kIcqListViewRowPitch = 58, kMailFrameMs = 800;
// Indexed by state button: 0 is the button that opens the menu, 1 to 3 are the choices. A choice b
// stands for OnlineState b - 1.
constexpr const char* kStateHints[4] = {"在線", "在線", "離開", "忙碌"};

media::TQo_CachePicDB* Db() { return widgets::PictureDatabase(); }

// Draws by name and silently draws nothing when there is no picture database or the name isn't
// found (a negative index).
void Pic(const std::string& name, int32_t x, int32_t y) {
  media::TQo_CachePicDB* db = Db();
  if (!db) return;
  if (const int32_t index = db->GetPicIndex(name); index >= 0) db->Draw(index, x, y, 1, 0);
}

player::TPlayer* Local() {
  actors::THumManage* people = actors::HumManage();
  return people ? &player::LocalPlayerOf(*people) : nullptr;
}

// The live record of a person, or nullptr when he is not in the world table or there is no table
// yet. Callers treat nullptr as "not in the world".
const actors::TWorldPlayer* WorldRecord(uint32_t id) {
  const actors::TWHumManage* cache = actors::WHumManage();
  return cache ? cache->FindPlayer(static_cast<int32_t>(id)) : nullptr;
}

// State 1 is away and 2 is busy; any other value falls back to the online picture.
const char* PresencePicture(uint8_t state) { return state == 1 ? "Away" : state == 2 ? "OnBusy" : "online"; }

seams::Guild& Organisation() { return base::Service<seams::Guild>(); }

uint32_t LocalId() {
  const player::TPlayer* me = Local();
  return me ? static_cast<uint32_t>(me->Id) : 0;
}

// Looks at office slots 1 to 4 and skips slot 0. Id 0 never matches, so a missing local player
// (LocalId gives 0) can't be taken for the holder of a vacant slot.
bool IsOfficer(const seams::Guild::OrgRoster& roster, uint32_t id) {
  for (size_t k = 1; k <= 4; ++k)
    if (id != 0 && roster.Officers[k] == id) return true;
  return false;
}

// CountOnlineOrgMembers: the player and every member record in the world.
int32_t OnlineMembers() {
  const actors::TWHumManage* cache = actors::WHumManage();
  // The 1 is the player himself, counted without a lookup, so the answer is never below 1. Three
  // member records found in the world give 4.
  int32_t online = 1;
  // Goes over rows 0 to 100 whatever the roster's MemberCount says; blank rows drop out by their
  // id 0.
  for (int32_t r = 0; r <= 100; ++r) {
    const uint32_t id = Organisation().MemberRow(r).Id;
    if (id != 0 && cache && cache->FindSlot(static_cast<int32_t>(id)) != 0) ++online;
  }
  return online;
}

}  // namespace

// Builds each button once and wires it to this window. Positions given as 0 here are provisional:
// SetLayout at the end places the rows, the close buttons and the state buttons, so every control
// it touches must exist before that call.
void TQD_ICQList::MakeControls() {
  widgets::SetUpForm(*this, {.Picture = "form_Mail", .W = kIcqListViewWidth, .H = kCompactH, .WholeRectangle = true},
                     {510, 0});
  SetHint(base::Big5Text("郵件 [Ctrl+F]"));
  CloseSmall = widgets::PictureButton(this, "Btn_Close_s_1", 0, 5, 17, 17);
  CloseSmall->OnClick = [this] { Hide(); };
  CloseBig = widgets::PictureButton(this, "Btn_Close_1", 0, 0, 70, 25);
  CloseBig->SetHint("[ESC]");
  CloseBig->OnClick = [this] { Hide(); };
  for (int32_t b = 0; b < 4; ++b) {
    widgets::TQo_FixedButton* state = widgets::PictureButton(this, "Btn_State" + std::to_string(b), 0, 0, 70, 25);
    state->SetHint(base::Big5Text(kStateHints[b]));
    state->Tag = b;
    // One handler serves all four buttons; the Tag tells it which was clicked. The mail, delete
    // and tab buttons work the same way.
    state->OnClickTag = [this](int32_t tag) { StateButtonClick(tag); };
    StateButtons[static_cast<size_t>(b)] = state;
  }
  Back = widgets::PictureButton(this, "Arrow_L2", 74, 342, 27, 19);
  Back->OnClick = [this] { PrevPage(); };
  Forward = widgets::PictureButton(this, "Arrow_R2", 189, 342, 27, 19);
  Forward->OnClick = [this] { NextPage(); };
  // One mail and one delete button per visible row, not per friend. The Tag is the row on the
  // page, and the handlers turn it into a table index with the current page.
  for (int32_t i = 0; i < 5; ++i) {
    widgets::TQo_FixedButton* mail = widgets::PictureButton(this, "btn_Mail", 200, 0, 70, 25);
    mail->Tag = i;
    mail->OnClickTag = [this](int32_t row) { MailRowClick(row); };
    MailButtons[static_cast<size_t>(i)] = mail;
    widgets::TQo_FixedButton* remove = widgets::PictureButton(this, "btn_DeleteFriend", 200, 0, 70, 25);
    remove->Tag = i;
    remove->OnClickTag = [this](int32_t row) { DeleteFriendClick(row); };
    DeleteButtons[static_cast<size_t>(i)] = remove;
  }
  int32_t x = 12;
  for (const char* picture : {"Btn_FriendMail", "Btn_ArmyMail"}) {
    widgets::TQo_FixedButton* tab = widgets::PictureButton(this, picture, x, 31, 55, 30);
    // The x position doubles as the tab number: 12 is tab 0 and 67 is tab 1. The second tab starts
    // where the first, 55 wide, ends.
    tab->Tag = x == 12 ? 0 : 1;
    tab->OnClickTag = [this](int32_t t) { SelectTab(static_cast<uint8_t>(t)); };
    tab->Visible = 0;
    TabButtons[static_cast<size_t>(tab->Tag)] = tab;
    x = 67;
  }
  TabButtons[0]->HeldDown = 1;
  GroupMail = widgets::PictureButton(this, "Btn_ArmyMail1", 200, 28, 70, 25);
  GroupMail->OnClick = [this] { OrgGroupMailClick(); };
  GroupMail->Visible = 0;
  // Must stay after all the buttons are made, because SetLayout and the two placing methods use
  // their pointers without a null check.
  SetLayout(0);
  for (int32_t b = 1; b < 4; ++b) StateButtons[static_cast<size_t>(b)]->Visible = 0;
}

// Switches between the compact window and the one with tabs. Any mode but 1 counts as compact.
// CurrentTab is left as it was; only size, picture and positions change here.
void TQD_ICQList::SetLayout(uint8_t mode) {
  LayoutMode = mode == 1 ? 1 : 0;
  RowOffset = LayoutMode == 1 ? 26 : 0;
  // Visible is put back after SetPicture, so a layout change neither opens nor closes the window.
  const uint8_t shown = Visible;
  SetPicture(LayoutMode == 1 ? "form_Mailplus" : "form_Mail", X, Y, kIcqListViewWidth,
             LayoutMode == 1 ? kTabsH : kCompactH, 0, 0, 0, kIcqListViewWidth, LayoutMode == 1 ? kTabsH : kCompactH);
  Visible = shown;
  // 368 is the compact 342 plus the 26 of RowOffset, which keeps the arrows level with the page
  // numbers.
  Back->Y = Forward->Y = LayoutMode == 1 ? 368 : 342;
  // LayoutMode is 0 or 1 and so serves directly as the visibility flag.
  for (widgets::TQo_FixedButton* tab : TabButtons) tab->Visible = LayoutMode;
  PlaceRowButtons(94);
  // Reads W and H, so it has to follow the SetPicture call that sizes the window.
  PlaceByHeight();
}

// Places the controls that hang from the right or bottom edge. In the compact window (290 by 414)
// the small close button lands at x 267 and the big one at 170, 370.
void TQD_ICQList::PlaceByHeight() {
  CloseSmall->X = W - 23;
  CloseBig->X = W - 120;
  CloseBig->Y = H - 44;
  // Buttons 0 and 1 share one place and the others stack upwards by 25: in the compact window they
  // sit at y 370, 370, 345 and 320. Because of the shared place, button 0 must be hidden while the
  // menu is open.
  static constexpr int32_t kStateRise[4] = {44, 44, 69, 94};
  for (size_t b = 0; b < 4; ++b) {
    StateButtons[b]->X = W - 250;
    StateButtons[b]->Y = H - kStateRise[b];
  }
}

// Sets the height of the row buttons for the current layout and tab. With tabs, the friend row 2
// has its mail button at 70 + 2 * 58 = 186. The mail tops 44, 70 and 95 match those DrawMailMarks
// works out, so the two must be kept in step.
void TQD_ICQList::PlaceRowButtons(int32_t tabsDeleteTop) {
  // The organisation tab has no delete buttons; its mail buttons sit a row lower.
  const bool org = LayoutMode == 1 && CurrentTab == 1;
  const int32_t mailTop = LayoutMode == 0 ? 44 : org ? 95 : 70;
  const int32_t deleteTop = LayoutMode == 0 ? 69 : tabsDeleteTop;
  for (int32_t i = 0; i < 5; ++i) {
    MailButtons[static_cast<size_t>(i)]->Y = mailTop + kIcqListViewRowPitch * i;
    DeleteButtons[static_cast<size_t>(i)]->Y = deleteTop + kIcqListViewRowPitch * i;
  }
}

// CurrentTab is set first because the placing and the refresh below both read it. Any tab but 1
// means the friends.
void TQD_ICQList::SelectTab(uint8_t tab) {
  CurrentTab = tab == 1 ? 1 : 0;
  // The current tab keeps the pressed look (a press flag lasts only while
  // the button is held).
  for (size_t t = 0; t < 2; ++t) TabButtons[t]->HeldDown = t == CurrentTab ? 1 : 0;
  // Group mail is for the organisation's four officers.
  GroupMail->Visible = CurrentTab == 1 && IsOfficer(Organisation().Roster(), LocalId()) ? 1 : 0;
  // The mail buttons stand at different heights on the two tabs, so a tab change has to place them
  // again.
  PlaceRowButtons();
  RefreshTab();
}

void TQD_ICQList::RefreshTab() {
  if (CurrentTab == 0) {
    RefreshFriendTab();
  } else {
    RefreshOrgTab();
  }
}

// Brings the page back into range after the table shrank, then redoes the row buttons. Entries 0
// to FriendCount are listed, one more than the count, so the last page is FriendCount / 5: with 5
// friends, entry 5 opens page 1.
void TQD_ICQList::RefreshFriendTab() {
  Table.WriteGmCentre();
  if (FriendPage > Table.FriendCount / 5) FriendPage = static_cast<uint8_t>(Table.FriendCount / 5);
  UpdateFriendRows();
}

// Same page rule as the friend tab: roster rows run from 0 to MemberCount, so MemberCount / 5 is
// the last page.
void TQD_ICQList::RefreshOrgTab() {
  const int32_t count = Organisation().Roster().MemberCount;
  if (OrgPage > count / 5) OrgPage = static_cast<uint8_t>(count / 5);
  UpdateOrgRows();
}

// Takes a snapshot of who is in the world for the five rows shown. Rows beyond the roster are told
// by id 0, not by the count. The player's own row gets no mail button.
void TQD_ICQList::UpdateOrgRows() {
  const actors::TWHumManage* cache = actors::WHumManage();
  const uint32_t own = LocalId();
  for (size_t i = 0; i < 5; ++i) {
    const uint32_t id = Organisation().MemberRow(OrgPage * 5 + static_cast<int32_t>(i)).Id;
    MailButtons[i]->Visible = id != 0 && id != own ? 1 : 0;
    DeleteButtons[i]->Visible = 0;
    // Presence is only renewed by a refresh, while the painting also asks for a live record. So
    // someone who leaves turns offline at the next paint, but someone who arrives shows as online
    // only after a refresh. An empty row holds 1.
    Presence[i] = id != 0 ? (cache && cache->FindSlot(static_cast<int32_t>(id)) != 0 ? 1 : 0) : 1;
  }
}

void TQD_ICQList::OrgGroupMailClick() {
  const int32_t count = Organisation().Roster().MemberCount;
  int32_t filled = 0;
  for (int32_t r = 1; r <= count; ++r) filled += Organisation().MemberRow(r).Id != 0 ? 1 : 0;
  // Exactly one filled row means there is no other member to write to, so the player gets a notice
  // instead of the writer.
  if (filled == 1) return widgets::NoticeBoxes().ShowText(base::Big5Text("無其他團員無法發送全團郵件"), 0);
  // The writer's ticked-friends kind: to whom a whole-organisation letter
  // should go is not the client's to say.
  base::Service<seams::CommunityMail>().OpenSendMail(kGroupMailKind, 0, std::string());
}

// Sets the buttons and the Presence snapshot for the friend page. On page 1, row 2 is entry 7;
// with FriendCount 6 it counts as empty even if the slot still holds an id, and both buttons are
// hidden.
void TQD_ICQList::UpdateFriendRows() {
  const actors::TWHumManage* cache = actors::WHumManage();
  for (size_t i = 0; i < 5; ++i) {
    const size_t r = static_cast<size_t>(FriendPage) * 5 + i;
    const uint32_t id =
        r < Table.Entries.size() && static_cast<int32_t>(r) <= Table.FriendCount ? Table.Entries[r].Id : 0;
    MailButtons[i]->Visible = id != 0 ? 1 : 0;
    // The entry with kGmCentreId2 can be written to but not deleted.
    DeleteButtons[i]->Visible = id != 0 && id != kGmCentreId2 ? 1 : 0;
    Presence[i] = id != 0 ? (cache && cache->FindSlot(static_cast<int32_t>(id)) != 0 ? 1 : 0) : 1;
  }
}

void TQD_ICQList::PrevPage() {
  // A reference, so the one step back below works on the page of whichever tab is open.
  uint8_t& page = CurrentTab == 0 ? FriendPage : OrgPage;
  // The page is an unsigned byte; without this test, going back from page 0 would wrap to 255.
  if (page > 0) --page;
  RefreshTab();
}

// Steps forward only while a further page exists, so no clamping is needed and the rows are
// updated directly. With 12 friends, 12 / 5 = 2, and the page stops at 2.
void TQD_ICQList::NextPage() {
  if (CurrentTab != 0) {
    if (Organisation().Roster().MemberCount / 5 >= OrgPage + 1) ++OrgPage;
    return UpdateOrgRows();
  }
  if (Table.FriendCount / 5 >= FriendPage + 1) ++FriendPage;
  UpdateFriendRows();
}

void TQD_ICQList::MailRowClick(int32_t row) {
  // Done before the row is turned into a person, since the refresh may move the page back.
  RefreshTab();
  if (row < 0 || row > 4) return;
  uint32_t id = 0;
  std::string name;
  if (CurrentTab == 1) {
    const seams::Guild::OrgMemberRow member = Organisation().MemberRow(OrgPage * 5 + row);
    id = member.Id;
    name = member.Name;
  } else if (const size_t r = static_cast<size_t>(FriendPage) * 5 + static_cast<size_t>(row);
             r < Table.Entries.size()) {
    id = Table.Entries[r].Id;
    name = Table.Entries[r].Name.Get();
  }
  // An empty row, or an index outside the friend table, ends here with nothing opened.
  if (id == 0) return;
  // The tab's reader opens on this person's unread letters; with none it
  // closes (filing what it showed) and the writer opens instead.
  TQo_ReadMailForm* reader = ReadMailForm(CurrentTab);
  if (reader && reader->HeldFrom(id)) {
    reader->OpenFor(id);
  } else if (reader && reader->Visible) {
    reader->Hide();
  }
  // Tests the result rather than the branch taken: if the reader did not end up visible, the
  // writer opens after all.
  if (reader && reader->Visible) return;
  if (TQo_SendMailForm* writer = SendMailForm()) writer->OpenFor(CurrentTab, id, name);
}

// Only asks the question; nothing is removed until the OK runs ConfirmDeleteFriend.
void TQD_ICQList::DeleteFriendClick(int32_t row) {
  if (Table.FriendCount <= 0 || row < 0 || row > 4) return;
  const size_t r = static_cast<size_t>(FriendPage) * 5 + static_cast<size_t>(row);
  if (r >= Table.Entries.size()) return;
  const RecFriend& entry = Table.Entries[r];
  // ConfirmDeleteFriend takes no argument, so the id waits in this field. Keeping the id instead
  // of the row means a page change while the question is open can't switch the person. Declining
  // does nothing and leaves the id here.
  DeleteId = entry.Id;
  widgets::TalkBoxes().AskWithSpeaker(
      FriendSpeaker(entry), base::Big5Text("你確定要刪除此好友?"), [this] { ConfirmDeleteFriend(); }, [] {});
}

// Makes the person of a row the whisper target. A row outside 0 to 4, or a friend row past
// FriendCount, sets target 0.
void TQD_ICQList::WhisperRow(int32_t row) {
  RefreshTab();
  if (row < 0 || row > 4) return chat::SetWhisperTarget(0);
  if (CurrentTab == 1) return chat::SetWhisperTarget(Organisation().MemberRow(OrgPage * 5 + row).Id);
  const size_t r = static_cast<size_t>(FriendPage) * 5 + static_cast<size_t>(row);
  chat::SetWhisperTarget(static_cast<int32_t>(r) <= Table.FriendCount ? Table.Entries[r].Id : 0);
}

void TQD_ICQList::StateButtonClick(int32_t b) {
  if (b < 0 || b > 3) return;
  // Reads StateMenuOpen before it is flipped on the next line: a closed menu shows the three
  // choices, an open one hides them.
  for (size_t k = 1; k < 4; ++k) StateButtons[k]->Visible = StateMenuOpen ? 0 : 1;
  StateMenuOpen = !StateMenuOpen;
  StateButtons[0]->SetHint(base::Big5Text(kStateHints[b]));
  if (b == 0) {
    // Button 1 now stands in the same place, so the opener has to make way for it.
    StateButtons[0]->Visible = 0;
    return;
  }
  // Button 1, 2 or 3 becomes state 0, 1 or 2. The state is kept in the window and in the player
  // object, then sent, and the opener returns.
  OnlineState = static_cast<uint8_t>(b - 1);
  if (player::TPlayer* me = Local()) me->OnlineState = OnlineState;
  net::SendFriendStatus(OnlineState);
  StateButtons[0]->Visible = 1;
}

void TQD_ICQList::Toggle() {
  if (Visible) return Hide();
  Show();
  // The blink stops only if Show really left the window visible.
  if (Visible) chat::StopMailBlink();
}

void TQD_ICQList::Show() {
  const player::TPlayer* me = Local();
  // A player with an organisation gets the tab layout. This is decided anew at each opening, so
  // joining or leaving one shows up the next time.
  SetLayout(me && me->OrganId != 0 ? 1 : 0);
  widgets::TQo_FixedForm::Show();
  // Puts the state menu back to closed in case the window was hidden while it was open; buttons
  // and flag must agree, since StateButtonClick toggles from the flag.
  StateButtons[0]->Visible = 1;
  for (size_t b = 1; b < 4; ++b) StateButtons[b]->Visible = 0;
  StateMenuOpen = false;
  RefreshTab();
  MailFrameTick = 0;
}

void TQD_ICQList::SetColor(TColor AColor) {
  widgets::TQo_FixedForm::SetColor(AColor);
  // White text gets shading 2 and any other colour 0; the top byte of the colour is ignored. All
  // TextOut calls of this window use the value.
  Shading = (AColor & 0xFFFFFF) == 0xFFFFFF ? 2 : 0;
}

// The order is the stacking order: window picture, then rows, then the mail marks, which must come
// after the rows to lie on top.
void TQD_ICQList::Paint() {
  widgets::TQo_FixedForm::Paint();
  const TPoint at = GetScreenPos();
  Pic("icon_mail", at.X + 15, at.Y + 7);
  if (CurrentTab == 0) {
    PaintFriendRows(at);
    DrawPageNumbers(at, Table.FriendCount, FriendPage);
  } else {
    PaintOrgRows(at);
  }
  DrawMailMarks(at);
  // The blink stops only when no reader, the house mailbox's included, holds a letter.
  seams::CommunityMail& mail = base::Service<seams::CommunityMail>();
  if (mail.UnreadMailCount() + mail.UnreadHouseMailCount() == 0) chat::StopMailBlink();
}

// Shared by both tabs. A single figure, portrait_, is refilled and drawn for each row, so whatever
// the drawing reads has to be set on both branches below, or the previous row's look would show
// through. Pass nullptr for `online` to draw from the kept data.
uint8_t TQD_ICQList::PaintPerson(TPoint at, int32_t top, const TListedPerson& person,
                                 const actors::TWorldPlayer* online) {
  // Only elements 1 to 4 have a badge; the clip takes the 28 by 28 piece that starts 56 pixels
  // down the picture.
  if (person.Element >= 1 && person.Element <= 4)
    if (media::TQo_CachePicDB* db = Db()) {
      const int32_t badge = db->GetPicIndex("btn_Element" + std::to_string(person.Element));
      if (badge >= 0) db->DrawClipped(badge, at.X + 165, top + 64, TRect{0, 56, 28, 84}, 1, 0);
    }
  actors::THuman& figure = *portrait_;
  uint8_t level = person.Level;
  if (online) {
    figure.LookPattern = online->LookPattern;
    figure.BodyKind = online->BodyKind;
    figure.LookNo = online->LookNo;
    level = online->Level;
  } else {
    // Out of the world: the pattern is rebuilt from the kept look codes.
    figure.BodyKind = person.BodyKind;
    figure.LookNo = person.Look;
    // Clears the pattern left by the row painted before, so the two look codes are unpacked onto a
    // fresh one.
    figure.LookPattern.fill(4);
    actors::SeparatePatt(figure.LookPattern, static_cast<int32_t>(person.LookCode1), 1, 255);
    actors::SeparatePatt(figure.LookPattern, static_cast<int32_t>(person.LookCode2), 5, 255);
  }
  // Only body kinds 3 and 4 are drawn as a figure. Other kinds still get the level icon, and the
  // number too unless the kind is 0.
  if (figure.BodyKind == 3 || figure.BodyKind == 4) {
    figure.ScreenX = at.X + 46;
    figure.ScreenY = top + 66;
    actors::DrawListFigure(figure);
  }
  Pic("Icon_LV", at.X + 81, top + 77);
  if (level > 0 && figure.BodyKind != 0)
    if (media::TDrawNumber* numbers = media::EffectObjects().Numbers)
      numbers->DrawNumber(at.X + 100, top + 77, level, 6, 9, false, false);
  // The callers keep this value, so the last level seen in the world remains once the person is
  // offline.
  return level;
}

void TQD_ICQList::PaintCentrePortrait(int32_t top, uint8_t shape) {
  // The centre is an NPC figure: its portrait number in the NPC set.
  actors::THuman& figure = *portrait_;
  figure.BodyKind = 0;
  // This leaves body kind 0 and the NPC number in the shared figure; PaintPerson overwrites both
  // for the next row.
  figure.LookNo = shape;
  figure.ScreenX = GetScreenPos().X + 46;
  figure.ScreenY = top + 66;
  actors::DrawNpcLookFigure(figure);
}

void TQD_ICQList::PaintFriendRows(TPoint at) {
  const player::TPlayer* me = Local();
  for (int32_t i = 0; i < 5; ++i) {
    const int32_t r = FriendPage * 5 + i;
    if (r > Table.FriendCount || r >= static_cast<int32_t>(Table.Entries.size())) break;
    // Not const, because the level PaintPerson answers is written back into the table.
    RecFriend& entry = Table.Entries[static_cast<size_t>(r)];
    // The y origin of a row; text, icons and figure hang below it. With tabs, row 2 starts 2 * 58
    // + 26 = 142 below the window's top.
    const int32_t top = at.Y + kIcqListViewRowPitch * i + RowOffset;
    media::TextWriter.TextOut(at.X + 81, top + 44, Shading, Color, 0, 200, 16, entry.Name.Get(), nullptr, 0, 0);
    const actors::TWorldPlayer* record = WorldRecord(entry.Id);
    const bool online = FriendRowOnline(i);
    if (IsGmCentre(entry.Id)) {
      PaintCentrePortrait(top, entry.Portrait);
    } else {
      entry.Level = PaintPerson(at, top,
                                {entry.Id, entry.Name.Get(), entry.Level, entry.Element, entry.BodyKind, entry.Look,
                                 entry.LookCode1, entry.LookCode2},
                                online ? record : nullptr);
    }
    // A shared-server friend counted online without a world record shows online.
    Pic(online ? PresencePicture(record ? record->StateByte : 0) : "offline", at.X + 80, top + 62);
    // The test for id 0 keeps an empty entry from matching a player whose SpouseId is 0.
    if (me && entry.Id != 0 && entry.Id == me->MarriageInfo.SpouseId) Pic("Icon_Heart", at.X + 128, top + 62);
  }
}

// Row i is a place on the current page, from 0 to 4; anything outside the page or the table is
// offline. On a shared server the world table isn't asked at all, and without the community window
// everyone is offline.
bool TQD_ICQList::FriendRowOnline(int32_t i) const {
  const int32_t r = FriendPage * 5 + i;
  if (i < 0 || i > 4 || r > Table.FriendCount || r >= static_cast<int32_t>(Table.Entries.size())) return false;
  if (IcqListSharedServer()) {
    const TQo_EmotiomForm* window = EmotiomForm();
    // FriendStates goes by table index, not by row on the page: row 2 of page 1 reads state 7.
    // Presence below goes by page row.
    return window && window->FriendStates[static_cast<size_t>(r)] == 0;
  }
  return Presence[static_cast<size_t>(i)] != 0 && WorldRecord(Table.Entries[static_cast<size_t>(r)].Id);
}

void TQD_ICQList::PaintOrgHeader(TPoint at, const seams::Guild::OrgRoster& roster) {
  const auto text = [&](int32_t x, int32_t y, const std::string& big5) {
    media::TextWriter.TextOut(at.X + x, at.Y + y, Shading, Color, 0, 240, 16, big5, nullptr, 0, 0);
  };
  text(25, 70, roster.Name);
  // This header counts the records in use less three plus the deputies, one
  // above the filled records the community window's member page counts.
  text(20, 87, base::Big5Text("組織人數:") + std::to_string(roster.MemberCount - 3 + roster.DeputyCount));
  text(140, 87, base::Big5Text("上線人數:") + std::to_string(OnlineMembers()));
  text(20, 104, base::Big5Text("成立時間:") + roster.FoundDate);
}

// Draws the member page from the roster. Page 0 of the tab layout is special: the header takes the
// place of row 0, and rows 1 to 4 are the leader and the deputies with their labels. Later pages
// list five plain members.
void TQD_ICQList::PaintOrgRows(TPoint at) {
  const player::TPlayer* me = Local();
  const seams::Guild::OrgRoster roster = Organisation().Roster();
  const bool firstPage = OrgPage == 0 && LayoutMode == 1;
  if (firstPage) PaintOrgHeader(at, roster);
  for (int32_t i = firstPage ? 1 : 0; i < 5; ++i) {
    const int32_t r = OrgPage * 5 + i;
    if (r > roster.MemberCount) break;
    const seams::Guild::OrgMemberRow member = Organisation().MemberRow(r);
    const int32_t top = at.Y + kIcqListViewRowPitch * i + RowOffset;
    const std::string office = !firstPage ? std::string() : base::Big5Text(i == 1 ? "組織長:" : "副組織長:");
    if (member.Id == 0) {
      // An empty deputy place keeps its label.
      if (firstPage && i >= 2) {
        media::TextWriter.TextOut(at.X + 81, top + 44, Shading, Color, 0, 200, 16, office, nullptr, 0, 0);
        Pic("Icon_LV", at.X + 81, top + 77);
      }
      continue;
    }
    media::TextWriter.TextOut(at.X + 81, top + 44, Shading, Color, 0, 200, 16, office + member.Name, nullptr, 0, 0);
    const actors::TWorldPlayer* record = WorldRecord(member.Id);
    const bool own = me && member.Id == static_cast<uint32_t>(me->Id);
    const bool online = Presence[static_cast<size_t>(i)] != 0 && record;
    const uint8_t level = PaintPerson(at, top,
                                      {member.Id, member.Name, member.Level, member.Element, member.BodyKind,
                                       member.Look, member.LookCode1, member.LookCode5},
                                      online ? record : nullptr);
    // Written back only when the level differs, so painting does not touch the roster on every
    // frame.
    if (online && level != member.Level) Organisation().SetMemberLevel(member.Id, level);
    // The order of the tests matters: the player's own row follows the state chosen in this
    // window, and the record may be read only once `online` has proved it isn't null.
    const char* mark = own ? PresencePicture(OnlineState) : !online ? "offline" : PresencePicture(record->StateByte);
    Pic(mark, at.X + 80, top + 62);
    if (me && member.Id == me->MarriageInfo.SpouseId) Pic("Icon_Heart", at.X + 128, top + 62);
  }
  DrawPageNumbers(at, roster.MemberCount, OrgPage);
  DrawEmblem(at);
}

void TQD_ICQList::DrawEmblem(TPoint at) {
  const player::TPlayer* me = Local();
  media::TQo_CachePicDB* db = Db();
  // An EmblemIndex of -1 means no emblem. It belongs to the header, so it appears only on page 0
  // of the tab layout.
  if (!me || !db || me->EmblemIndex == -1 || OrgPage != 0 || LayoutMode != 1) return;
  if (const media::TEnsign* emblem = Organisation().OrgEmblem(me->EmblemIndex))
    media::DrawEnsign(db->DXDraw, *emblem, at.X + 247, at.Y + 68);
}

// Writes "page/pages" around the window's centre. The page is counted from 0 but shown from 1; a
// count of 12 gives 12 / 5 + 1 = 3 pages.
void TQD_ICQList::DrawPageNumbers(TPoint at, int32_t count, int32_t page) {
  const int32_t centre = at.X + W / 2, y = at.Y + 345 + RowOffset;
  const std::string shown = std::to_string(page + 1), pages = std::to_string(count / 5 + 1);
  const auto text = [&](int32_t x, const std::string& s) {
    media::TextWriter.TextOut(x, y, Shading, Color, 0, 80, 16, s, nullptr, 0, 0);
  };
  // Allows 10 pixels a digit so the number grows to the left, away from the slash: with a width of
  // 290, "3" starts 128 from the left edge and "10" at 118.
  text(centre - 7 - 10 * static_cast<int32_t>(shown.size()), shown);
  text(centre - 5, "/");
  text(centre + 5, pages);
}

void TQD_ICQList::DrawMailMarks(TPoint at) {
  const uint32_t now = platform::GetClock().TickCount();
  // The unsigned subtraction still gives the right elapsed time when the tick counter wraps past
  // its maximum.
  if (static_cast<int32_t>(now - MailFrameTick) > kMailFrameMs) {
    // One frame flag serves all rows, so the marks flip together between the two 25 pixel high
    // halves of the picture.
    MailFrame ^= 1;
    MailFrameTick = now;
  }
  media::TQo_CachePicDB* db = Db();
  const int32_t anim = db ? db->GetPicIndex("anim_Gotmail") : -1;
  if (anim < 0) return;
  for (int32_t i = 0; i < 5; ++i) {
    // The tabs learn of unread letters differently: a friend entry carries its own HasUnread flag,
    // while for members the organisation's reader is asked what it holds from them.
    if (CurrentTab == 0) {
      const int32_t r = FriendPage * 5 + i;
      if (r > Table.FriendCount || Table.Entries[static_cast<size_t>(r)].HasUnread == 0) continue;
    } else {
      const int32_t r = OrgPage * 5 + i;
      const TQo_ReadMailForm* reader = ReadMailForm(1);
      if (r > Organisation().Roster().MemberCount || !reader || !reader->HeldFrom(Organisation().MemberRow(r).Id))
        continue;
    }
    // Comes to the same spot as the mail button of the row: 44 compact, 44 + 26 = 70 for friends
    // with tabs, 69 + 26 = 95 for members.
    const int32_t y = at.Y + (CurrentTab == 0 ? 44 : 69) + kIcqListViewRowPitch * i + RowOffset;
    db->DrawClipped(anim, at.X + 200, y, TRect{0, 25 * MailFrame, 70, 25 * MailFrame + 25}, 1, 0);
  }
}

void TQD_ICQList::FramePass(widgets::TQo_HInputDevice& Device) {
  widgets::TQo_FixedForm::FramePass(Device);
  if (!Visible) return;
  const TPoint at = GetScreenPos();
  const TPoint pointer = Device.GetMousePos();
  // py has RowOffset taken out so that the row test below holds for both layouts; the bounds test
  // adds it back to compare with the real window height.
  const int32_t px = pointer.X - at.X, py = pointer.Y - at.Y - RowOffset;
  if (px < 0 || px >= W || py + RowOffset < 0 || py + RowOffset >= H) return;
  for (int32_t i = 0; i < 5; ++i) {
    const int32_t top = 76 + kIcqListViewRowPitch * i;
    // The strip, 100 by 16 pixels, covers the level icon and number of the row; the tip appears
    // right below it.
    if (px >= 78 && px < 178 && py >= top && py < top + 16)
      widgets::DrawTextTip(at.X + 78, at.Y + top + 16 + RowOffset, base::Big5Text("等級"), 0xFFFFFF, 0, 0);
  }
}

// Releasing the button over a portrait picks that person as the whisper target. AX and AY are
// compared as screen positions. The areas are 58 high like the row pitch, so they join without gap
// or overlap and a click meets one row at most.
void TQD_ICQList::MouseUp(uint8_t Shift, int32_t AX, int32_t AY) {
  widgets::TQo_FixedForm::MouseUp(Shift, AX, AY);
  const TPoint at = GetScreenPos();
  for (int32_t i = 0; i < 5; ++i) {
    const int32_t left = at.X + 18, top = at.Y + 41 + kIcqListViewRowPitch * i + RowOffset;
    if (AX >= left && AX < left + 58 && AY >= top && AY < top + 58) return WhisperRow(i);
  }
}

}  // namespace community
