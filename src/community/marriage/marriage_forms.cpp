/*
 * Builds five marriage windows and connects them to the server's marriage messages. Each window
 * type has one file-level pointer, which its constructor fills and its destructor clears; the
 * receivers and the other windows reach it there and must cope with null. RegisterMarriageMessages
 * sorts incoming lines by sub-number: some change the local player's MarriageInfo, some show a
 * notice, and the rest open or fill a window. The couple list asks for its content when shown,
 * gets it in a later message, and passes a clicked pair on to the gift window. Player names and
 * online state come from the world player cache.
 */
#include "community/marriage/marriage_forms.h"

#include <charconv>

#include "actors/hum_manage.h"
#include "actors/messages/player_cache.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "community/friends/icq_list.h"
#include "community/letters/letter_reader.h"
#include "community/letters/letters.h"
#include "events/event_entry.h"
#include "media/effects/effect_objects.h"
#include "media/effects/number_sprites.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "net/message_groups.h"
#include "net/messages/community/alliance_marriage_messages.h"
#include "net/messages/community/community_messages.h"
#include "net/messages/community/organisation_messages.h"
#include "net/messages/community/team_messages.h"
#include "net/messages/notice_lines.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/guild.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/widget_state.h"
#include "widgets/windows/panel.h"

namespace community {
namespace {

// The first instance built takes the slot, and a destructor clears it only if the slot still
// points to that instance. A second instance therefore neither replaces nor drops the first. Null
// means the window is not there.
TQo_WeddingFriendList* theInvitations = nullptr;
TQo_CoupleList* theCouples = nullptr;
TQo_CashGiftForm* theGift = nullptr;
TQo_Invatation* theCard = nullptr;
TGX_partnerInfoForm* thePartner = nullptr;

// Shared by the text rows and the tick boxes. The name list is 300 high, so 300 / 20 gives the 15
// rows that kChecks boxes stand beside; change one and the others must follow.
constexpr int32_t kRowPitch = 20;
constexpr int32_t kPanelX = 16, kPanelY = 63, kPanelW = 243;
// The partner's level in the level digits the friends list uses (style 6,
// layout 9: 10 x 12 cells), within the line between the label and the heart.
constexpr int32_t kLevelDigits = 6, kLevelLayout = 9;
// The list panels' heights: the invitation list's, the couple list's.
constexpr int32_t kListH = 308, kCoupleListH = 208;

widgets::TQo_panel* ListPanel(widgets::TQo_Form* owner, int32_t h) {
  widgets::TQo_panel* panel = new widgets::TQo_panel(owner);
  panel->SetPicture("panel10", kPanelX, kPanelY, kPanelW, h, 1, 0, 0, 50, 50);
  panel->SetBorders(7, 7, 7, 7);
  panel->HoverHighlight = 0;
  return panel;
}

// The three marriage lists' skin borders and title icon.
void MarriageSkin(widgets::TQo_Form& form, const char* titleIcon) {
  form.SetBorders(64, 70, 44, 14);
  form.TitleIcon = widgets::LoadedPicture(titleIcon);
}

// Right of the panel, as tall as it.
widgets::TQo_ScrollButton* PanelScrollBar(widgets::TQo_Form* owner, int32_t h) {
  // The bar starts at 16 + 243 = 259, directly at the panel's right edge.
  widgets::TQo_ScrollButton* bar = new widgets::TQo_ScrollButton(owner);
  bar->SetPicture("rail_H3", kPanelX + kPanelW, kPanelY, 15, h, 1, 0, 0, 15, 201);
  bar->SetThumbPicture("bar_H3", 0, 0, 15, 30);
  bar->SetCapSizes(16, 20);
  bar->SetVertical(1);
  return bar;
}

// The card's date runs in 16-pixel lines, the partner window's texts in 20.
constexpr int32_t kCardLinePitch = 16, kPartnerLinePitch = 20;

void MarriageFormsText(int32_t x, int32_t y, uint8_t effect, TColor colour, int32_t wrap, const std::string& big5,
                       int32_t linePitch = kCardLinePitch) {
  media::TextWriter.TextOut(x, y, effect, colour, 0, wrap, linePitch, big5, nullptr, 0, 0);
}

// Id 0 stands for nobody and is never looked up. The result is null when there is no cache or the
// player is not in it, so callers test it. They copy what they need and keep ids, not this
// pointer.
actors::TWorldPlayer* WorldPlayer(uint32_t id) {
  actors::TWHumManage* cache = actors::WHumManage();
  return cache && id != 0 ? cache->FindPlayer(static_cast<int32_t>(id)) : nullptr;
}

// Gives an empty string for a player the cache does not hold, so a text built from it simply lacks
// the name.
std::string WorldName(uint32_t id) {
  const actors::TWorldPlayer* record = WorldPlayer(id);
  return record ? record->Name : std::string();
}

// The window is closed: a script step waiting on it goes on.
void StepDone() { events::SetStepDone(true); }

}  // namespace

std::string AnniversaryName(uint8_t stage) {
  static constexpr const char* kNames[] = {"",     "紙婚",   "布婚",   "絲婚",   "象牙婚", "玉婚",  "水晶婚",
                                           "銀婚", "珍珠婚", "紅寶婚", "藍寶婚", "金婚",   "鑽石婚"};
  // The clamp keeps the index inside the 13 entries: stage 11 reads the last but one, while 12, 13
  // or 255 all read the last.
  return base::Big5Text(kNames[stage < 12 ? stage : 12]);
}

TQo_WeddingFriendList* WeddingFriendList() { return theInvitations; }
TQo_CoupleList* CoupleList() { return theCouples; }
TQo_CashGiftForm* CashGiftForm() { return theGift; }
TQo_Invatation* InvitationCard() { return theCard; }
TGX_partnerInfoForm* PartnerInfoForm() { return thePartner; }

// ---- the invitation list

TQo_WeddingFriendList::TQo_WeddingFriendList() {
  Name = "TQo_WeddingFriendList";
  // Must come before the buttons, whose places are worked out from W and H.
  widgets::SetUpForm(*this, {.Picture = "form_modulePlus", .W = 290, .H = 474, .SrcW = 200, .SrcH = 206}, {510, 0});
  MarriageSkin(*this, "icon_invitation");
  widgets::PictureButton(this, "Btn_Close_s_1", W - 23, 5, 17, 17)->OnClick = [this] { Hide(); };
  widgets::PictureButton(this, "btn_ok_1", 40, H - 40, 70, 25)->OnClick = [this] { OkClick(); };
  widgets::PictureButton(this, "btn_cancel", 140, H - 40, 70, 25)->OnClick = [this] { Hide(); };
  // The order is that of the Tab values, because the loop index becomes the tag that SelectTab
  // receives.
  static constexpr const char* kTabs[] = {"Btn_ArmyMail", "Btn_FriendMail", "Btn_Other", "btn_weddingInvitation"};
  for (int32_t i = 0; i < 4; ++i) {
    widgets::TQo_FixedButton* tab = widgets::PictureButton(this, kTabs[i], 12 + 55 * i, 31, 55, 30);
    tab->Tag = i;
    tab->OnClickTag = [this](int32_t t) { SelectTab(static_cast<uint8_t>(t)); };
    TabButtons[static_cast<size_t>(i)] = tab;
  }
  // The namespace is spelled out because the member of the same name hides the function inside
  // this class.
  ListPanel = community::ListPanel(this, kListH);
  NameList = new widgets::TQo_SelectText(ListPanel);
  NameList->SetBounds(30, 7, 210, 300);
  NameList->SetRowHeight(kRowPitch);
  NameList->Color = kWhite;
  // The list reports an item's index in the whole list, while ToggleRow wants the visible row.
  // With TopIndex 10, a click on item 12 becomes row 2, and ToggleRow adds the 10 back.
  NameList->OnClickItem = [this](int32_t index) { ToggleRow(index - NameList->TopIndex); };
  // The boxes stay in place while the names move under them, so each scroll has to show the ticks
  // of the people now in view.
  NameList->OnScroll = [this] { RefreshChecks(); };
  for (int32_t j = 0; j < kChecks; ++j) {
    widgets::TQo_FixedButton* box = widgets::PictureButton(ListPanel, "btn_UnCheck_1", 5, 5 + kRowPitch * j, 17, 17);
    box->Tag = j;
    box->OnClickTag = [this](int32_t row) { ToggleRow(row); };
    Checks[static_cast<size_t>(j)] = box;
  }
  // Lies in the same panel as the name list; SelectTab makes just one of the two visible.
  InvitationText = new widgets::TQo_Memo(ListPanel);
  InvitationText->SetBounds(4, 4, kPanelW - 2, kListH - 2);
  InvitationText->Color = 0x00FFFF;
  InvitationText->MaxLength = 159;
  ScrollBar = PanelScrollBar(this, kListH);
  ScrollBar->OnChange = [this] { RefreshChecks(); };
  NameBox = new widgets::TQo_Editor(this);
  NameBox->SetPicture("editorBG", 70, kPanelY + kListH + 25, 150, 22, 1, 0, 0, 50, 20);
  NameBox->SetBorders(5, 5, 5, 5);
  NameBox->Color = kWhite;
  // Enter in the box adds the player; the ok button does not read this box.
  NameBox->OnEnter = [this] { AddPlayerByName(); };
  if (!theInvitations) theInvitations = this;
}

TQo_WeddingFriendList::~TQo_WeddingFriendList() {
  if (theInvitations == this) theInvitations = nullptr;
}

// Takes a fresh copy of the members and friends, with everybody ticked. The others list is emptied
// as well, since only typed names fill it. Without an organisation the first list stays empty, so
// OkClick finds nobody there.
void TQo_WeddingFriendList::FillLists(bool organisation) {
  for (auto& list : Lists) list.clear();
  if (organisation)
    for (const seams::Guild::MemberEntry& member : base::Service<seams::Guild>().OrganisationMembers())
      Lists[OrgTab].push_back({member.Id, member.Name, true});
  // Friends are counted from 1; entry 0 is not one of them. The second bound stops the loop at the
  // table's limit even if the count is larger.
  if (const TQD_ICQList* list = IcqList())
    for (int32_t i = 1; i <= list->Table.FriendCount && i <= kMaxFriends; ++i) {
      const RecFriend& entry = list->Table.Entries[static_cast<size_t>(i)];
      Lists[FriendTab].push_back({entry.Id, entry.Name.Get(), true});
    }
}

// Each opening starts over, with an empty text and new lists.
void TQo_WeddingFriendList::Show() {
  widgets::TQo_Form::Show();
  InvitationText->Clear(false);
  const actors::THuman* me = player::LocalPlayer();
  const bool organisation = me && me->OrganId != 0;
  TabButtons[0]->Visible = organisation ? 1 : 0;
  // Without an organisation the first tab is hidden and the other three move one place left, to
  // 12, 67 and 122 instead of 67, 122 and 177.
  for (int32_t i = 1; i < 4; ++i) TabButtons[static_cast<size_t>(i)]->X = 12 + 55 * (organisation ? i : i - 1);
  FillLists(organisation);
  // Has to follow FillLists, because the names shown are copied from Lists here.
  SelectTab(organisation ? OrgTab : FriendTab);
}

// The ok, cancel and close buttons all end here, so a waiting script step is released whichever
// way the window closes. The invitation text is not cleared here but at the next Show.
void TQo_WeddingFriendList::Hide() {
  widgets::TQo_Form::Hide();
  for (auto& list : Lists) list.clear();
  NameList->Clear();
  NameBox->Clear();
  StepDone();
}

// Switches between the three name lists and the invitation text. CurrentTab is set before
// RefreshChecks runs, as that reads it to choose the list.
void TQo_WeddingFriendList::SelectTab(uint8_t tab) {
  if (tab > TextTab) return;
  // Held down, not toggled: the click's own toggle would undo the mark.
  for (size_t i = 0; i < TabButtons.size(); ++i) TabButtons[i]->HeldDown = i == tab ? 1 : 0;
  CurrentTab = tab;
  NameList->Clear();
  if (tab < TextTab) {
    NameList->Visible = 1;
    InvitationText->Visible = 0;
    // One scroll bar serves both the text and the name list. It is taken from the one being hidden
    // before it is given to the other, so it moves only what is visible.
    InvitationText->SetScrollBar(nullptr);
    NameList->SetScrollBar(ScrollBar);
    for (const TPerson& person : Lists[tab]) NameList->AddLine(person.Name);
    // Back to the top, so that the first tick box stands for the first person again.
    NameList->SetTopIndex(0);
  } else {
    NameList->Visible = 0;
    NameList->SetScrollBar(nullptr);
    InvitationText->Visible = 1;
    InvitationText->SetScrollBar(ScrollBar);
  }
  NameBox->Visible = tab == OthersTab ? 1 : 0;
  RefreshChecks();
}

// Box j shows the tick of person TopIndex + j. With 20 people and TopIndex 10, boxes 0 to 9 show
// people 10 to 19 and boxes 10 to 14 are hidden. On the text tab there is no list, which hides
// them all.
void TQo_WeddingFriendList::RefreshChecks() {
  const std::vector<TPerson>* list = CurrentTab < TextTab ? &Lists[CurrentTab] : nullptr;
  for (int32_t j = 0; j < kChecks; ++j) {
    widgets::TQo_FixedButton* box = Checks[static_cast<size_t>(j)];
    const int32_t row = NameList->TopIndex + j;
    const bool shown = list && row < NameList->Count() && row < static_cast<int32_t>(list->size());
    box->Visible = shown ? 1 : 0;
    if (shown)
      box->SetPicture((*list)[static_cast<size_t>(row)].Ticked ? "btn_Check" : "btn_UnCheck_1", box->X, box->Y, 17, 17,
                      1, 0, 0, 17, 17);
  }
}

// Reached from a tick box and from a click on a name. The tab is tested first because Lists has no
// entry for the text tab; the index test drops a click below the last person.
void TQo_WeddingFriendList::ToggleRow(int32_t row) {
  if (CurrentTab >= TextTab || row < 0 || row >= kChecks) return;
  const int32_t index = NameList->TopIndex + row;
  if (index >= static_cast<int32_t>(Lists[CurrentTab].size())) return;
  TPerson& person = Lists[CurrentTab][static_cast<size_t>(index)];
  person.Ticked = !person.Ticked;
  RefreshChecks();
}

// Only a player found in the world cache can be added, as the id is taken from there. An unknown
// name empties the box, while a name already on the list is left in it.
void TQo_WeddingFriendList::AddPlayerByName() {
  actors::TWHumManage* cache = actors::WHumManage();
  const actors::TWorldPlayer* record = cache ? cache->FindPlayerByName(NameBox->Text) : nullptr;
  if (!record) {
    LetterNotice("查無此人或此人沒上線", 2000);
    NameBox->Clear();
    return;
  }
  std::vector<TPerson>& others = Lists[OthersTab];
  const uint32_t id = static_cast<uint32_t>(record->Id);
  // Compares ids, not names, and only within the others list.
  if (std::any_of(others.begin(), others.end(), [id](const TPerson& p) { return p.Id == id; })) {
    LetterNotice("此人已在其他名單上", 2000);
    return;
  }
  // The person goes into the list and the name onto the screen before RefreshChecks, which shows a
  // box only for a row that both of them have.
  others.push_back({id, record->Name, true});
  if (CurrentTab == OthersTab) NameList->AddLine(record->Name);
  RefreshChecks();
}

// Sends by three routes: one organisation mail per member, one letter per friend, and a single
// message naming all the other guests. Only ticked people are included, and the window closes at
// the end.
void TQo_WeddingFriendList::OkClick() {
  const std::string text = InvitationText->Text;
  if (text.empty()) return;
  // A letter's text room is the record's: the marker takes its share of it.
  // The list to the others carries the whole text.
  const std::string letter = std::string(kInvitationMarker) + base::CutForWire(text, kInvitationTextBytes);
  // The lists date from when the window was opened, so membership is asked again here; someone who
  // has left the organisation since then gets no mail.
  for (const TPerson& person : Lists[OrgTab])
    if (person.Ticked && base::Service<seams::Guild>().MemberSlotOf(person.Id) >= 1)
      net::SendOrganMail({{person.Id}, letter});
  // The same late test for friends: one removed while the window was open is passed over.
  for (const TPerson& person : Lists[FriendTab])
    if (person.Ticked && IsFriend(person.Id)) net::SendMail({{person.Id}, letter});
  if (!Lists[OthersTab].empty()) {
    net::WeddingInvitation invitation;
    for (const TPerson& person : Lists[OthersTab])
      if (person.Ticked) invitation.Guests.push_back(person.Id);
    invitation.Text = text;
    net::SendWeddingInvitation(invitation);
  }
  // Must stay last, because Hide empties the lists that the loops above read.
  Hide();
}

void TQo_WeddingFriendList::Paint() {
  widgets::TQo_Form::Paint();
  const TPoint at = GetScreenPos();
  // Drawn 20 pixels above the name box: the box is at 63 + 308 + 25 = 396 and the picture at 376.
  // The window's screen position is added because pictures are drawn in screen coordinates.
  if (CurrentTab == OthersTab) DrawPicture("icon_InputPlayerName", at.X + NameBox->X, at.Y + kPanelY + kListH + 5);
}

// ---- the couple list

TQo_CoupleList::TQo_CoupleList() {
  Name = "TQo_CoupleList";
  widgets::SetUpForm(*this, {.Picture = "form_module", .W = 290, .H = 368, .SrcW = 200, .SrcH = 206}, {510, 0});
  MarriageSkin(*this, "icon_allies");
  widgets::PictureButton(this, "Btn_Close_s_1", W - 23, 5, 17, 17)->OnClick = [this] { Hide(); };
  widgets::TQo_FixedButton* close = widgets::PictureButton(this, "Btn_Close_1", (W - 70) / 2, H - 44, 70, 25);
  close->SetHint("[ESC]");
  close->OnClick = [this] { Hide(); };
  // Lies at 368 - 84 = 284, between the panel's lower edge at 271 and the close button at 324.
  widgets::PictureButton(this, "Btn_UpdateAllyInfo", (W - 70) / 2, H - 84, 70, 25)->OnClick = [this] { Refresh(); };
  widgets::TQo_panel* panel = ListPanel(this, kCoupleListH);
  List = new widgets::TQo_SelectText(panel);
  // The height is 208 - 8 = 200, which is ten rows of 20.
  List->SetBounds(4, 4, kPanelW - 8, kCoupleListH - 8);
  List->SetRowHeight(kRowPitch);
  List->Color = kWhite;
  List->OnClickItem = [this](int32_t index) { RowClick(index); };
  ScrollBar = PanelScrollBar(this, kCoupleListH);
  List->SetScrollBar(ScrollBar);
  if (!theCouples) theCouples = this;
}

TQo_CoupleList::~TQo_CoupleList() {
  if (theCouples == this) theCouples = nullptr;
}

// The window opens with an empty list; the lines appear when the server's answer reaches
// RevCouples.
void TQo_CoupleList::Show() {
  widgets::TQo_Form::Show();
  Refresh();
}

void TQo_CoupleList::Hide() {
  widgets::TQo_Form::Hide();
  StepDone();
}

void TQo_CoupleList::Refresh() {
  // The ids and the lines are cleared together, since RowClick uses a line's number as the index
  // into CoupleIds.
  CoupleIds.clear();
  List->Clear();
  net::FConnect().SendMsg(net::MsgMarriage, 4, 0);
}

void TQo_CoupleList::RevCouples(const net::BodyReader& body) {
  // A count the body does not hold whole is refused before anything changes.
  const uint32_t count = body.U32(2);
  // Six bytes come before the couples and each couple takes eight, so a body of 30 bytes holds (30
  // - 6) / 8 = 3 and a count of 4 is refused. The size is tested first because the subtraction
  // would wrap below 6. Dividing the size, rather than multiplying the count, keeps a huge count
  // from overflowing.
  if (body.Size() < 6 || (body.Size() - 6) / 8 < count) {
    platform::LogWarning("45/12 dropped: more couples announced than the body holds");
    return;
  }
  const uint32_t own = player::LocalPlayerId();
  CoupleIds.clear();
  List->Clear();
  for (const auto& [first, second] : net::CoupleList::Decode(body).Couples) {
    // Skips the line and the ids alike, so both stay in step: if the second of three couples is
    // the player's own, the third becomes row 1 in both.
    if (first == own || second == own) continue;
    List->AddLine(WorldName(first) + base::Big5Text(" 與 ") + WorldName(second));
    CoupleIds.emplace_back(first, second);
  }
}

// A row without a couple is ignored, and so is a click while there is no gift window.
void TQo_CoupleList::RowClick(int32_t row) {
  if (row < 0 || row >= static_cast<int32_t>(CoupleIds.size()) || !theGift) return;
  theGift->Open(CoupleIds[static_cast<size_t>(row)].first, CoupleIds[static_cast<size_t>(row)].second);
}

void TQo_CoupleList::Paint() {
  widgets::TQo_Form::Paint();
  const TPoint at = GetScreenPos();
  DrawPicture("icon_SelectCouple", at.X + 20, at.Y + 40);
}

// ---- the cash gift

TQo_CashGiftForm::TQo_CashGiftForm() {
  Name = "TQo_CashGiftForm";
  widgets::SetUpForm(*this, {.Picture = "form_module", .W = 228, .H = 250, .SrcW = 200, .SrcH = 206}, {510, 0});
  MarriageSkin(*this, "icon_Gift");
  widgets::PictureButton(this, "Btn_Close_s_1", W - 23, 5, 17, 17)->OnClick = [this] { Hide(); };
  // The two buttons span 112 + 70 = 182 pixels, centred as a pair: they start at 23 and 135, which
  // leaves 23 on either side.
  widgets::PictureButton(this, "btn_ok_1", (W - 182) / 2, H - 44, 70, 25)->OnClick = [this] { OkClick(); };
  widgets::PictureButton(this, "Btn_cancel", (W - 182) / 2 + 112, H - 44, 70, 25)->OnClick = [this] { Hide(); };
  // Box i holds the gift for Ids[i], so the order of boxes, ids and names must agree.
  for (int32_t i = 0; i < 2; ++i) {
    widgets::TQo_Editor* box = new widgets::TQo_Editor(this);
    box->SetPicture("editorBG", 110, 110 + 50 * i, 100, 23, 0, 0, 0, 0, 0);
    box->SetMaxLength(20);
    box->SetInputKind(1);
    box->Color = kWhite;
    Amounts[static_cast<size_t>(i)] = box;
  }
  if (!theGift) theGift = this;
}

TQo_CashGiftForm::~TQo_CashGiftForm() {
  if (theGift == this) theGift = nullptr;
}

// Both partners have to be in the world cache, or a notice appears in place of the window.
void TQo_CashGiftForm::Open(uint32_t firstId, uint32_t secondId) {
  if (firstId == 0 || secondId == 0) return;
  Ids = {firstId, secondId};
  const actors::TWorldPlayer* first = WorldPlayer(firstId);
  const actors::TWorldPlayer* second = WorldPlayer(secondId);
  if (!first || !second) {
    LetterNotice("玩家不在線上", 2000);
    return;
  }
  // The names are copied so that Paint and the notice in OkClick can still show them after a
  // partner has left the cache.
  Names = {first->Name, second->Name};
  // Starts at "0", which OkClick takes as no gift; an empty box would not count as a number.
  for (widgets::TQo_Editor* box : Amounts) box->SetText("0");
  Show();
}

// Handles the partners one after the other, each with his own amount, and closes the window once
// both are dealt with.
void TQo_CashGiftForm::OkClick() {
  for (size_t i = 0; i < 2; ++i) {
    const std::string& text = Amounts[i]->Text;
    int32_t amount = 0;
    // The whole text has to be the number: "12a" stops at the a, so end falls short of the text's
    // end and the amount is refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
    // An amount that is no 32-bit number (an emptied box, too many digits)
    // ends the action where it stands: the gifts before it are sent and the
    // window stays open for a mended amount.
    if (error != std::errc() || end != text.data() + text.size()) return;
    // Zero or less means no gift for this partner only. With "0" and "500" just the second one is
    // sent.
    if (amount <= 0) continue;
    // A partner may have left the cache since Open. He is named in a notice and skipped, and the
    // other's gift still goes out.
    if (!WorldPlayer(Ids[i])) {
      widgets::NoticeBoxes().ShowText(Names[i] + base::Big5Text("已不在線上"), 2000);
      continue;
    }
    net::SendCashGift({Ids[i], amount});
  }
  Hide();
}

void TQo_CashGiftForm::Paint() {
  widgets::TQo_Form::Paint();
  const TPoint at = GetScreenPos();
  DrawPicture("icon_inputCashGift", at.X + 20, at.Y + 40);
  MarriageFormsText(at.X + 20, at.Y + 80, 0, Color, 200, Names[0] + base::Big5Text(" 與 ") + Names[1]);
  for (size_t i = 0; i < 2; ++i) {
    // The icons follow their amount box: with the box at 110 they stand at 25 and 65.
    const int32_t x = at.X + Amounts[i]->X, y = at.Y + Amounts[i]->Y;
    DrawPicture(i == 0 ? "icon_male" : "icon_female", x - 85, y);
    DrawPicture("icon_Resource1", x - 45, y);
  }
}

// ---- the invitation card

TQo_Invatation::TQo_Invatation() {
  Name = "TQo_Invatation";
  widgets::SetUpForm(*this, {.Picture = "form_MailReceive", .W = 300, .H = 315, .WholeRectangle = true}, {10, 50});
  widgets::PictureButton(this, "Btn_Close_s_1", W - 23, 5, 17, 17)->OnClick = [this] { Hide(); };
  widgets::TQo_FixedButton* close = widgets::PictureButton(this, "Btn_Close_1", (W - 70) / 2, H - 44, 70, 25);
  close->SetHint("[ESC]");
  close->OnClick = [this] { Hide(); };
  TextBox = new widgets::TQo_Memo(this);
  TextBox->SetBounds(21, 58, 165, 167);
  TextBox->ReadOnly = 1;
  TextBox->MaxLength = kLetterTextBytes;
  TextBox->Color = 43029;
  if (!theCard) theCard = this;
}

TQo_Invatation::~TQo_Invatation() {
  if (theCard == this) theCard = nullptr;
}

// Fills the card with a new text, date and figure. The old text is cleared first, as AddLine adds
// to what is there.
void TQo_Invatation::Open(uint32_t senderId, const std::string& big5, double time) {
  Show();
  TextBox->Clear(false);
  TextBox->AddLine(big5);
  DateText = LetterDateText(time);
  SenderId = senderId;
  // The look from the world cache is preferred; only without one is the look kept in the friend
  // list used.
  if (Figure.TakeWorldLook(senderId)) return;
  // The last friend record with the id; the game-master centre's row when none.
  const TQD_ICQList* list = IcqList();
  if (!list) return;
  const RecFriend* record = &list->Table.Entries[0];
  for (int32_t i = 1; i <= list->Table.FriendCount && i <= kMaxFriends; ++i)
    if (list->Table.Entries[static_cast<size_t>(i)].Id == senderId)
      record = &list->Table.Entries[static_cast<size_t>(i)];
  Figure.TakeKeptLook(record->BodyKind, record->Look, record->LookCode1, record->LookCode2);
}

// The mask drops the top byte, so only the 24 colour bits decide. Pure white gives effect 2 and
// other colours 0, which Paint passes on for the date line.
void TQo_Invatation::SetColor(TColor AColor) {
  widgets::TQo_FixedForm::SetColor(AColor);
  TextEffect = (AColor & 0xFFFFFF) == kWhite ? 2 : 0;
}

void TQo_Invatation::Paint() {
  widgets::TQo_FixedForm::Paint();
  const TPoint at = GetScreenPos();
  MarriageFormsText(at.X + 22, at.Y + 37, TextEffect, Color, 200, DateText);
  DrawPicture("form_invitation2", at.X + 19, at.Y + 56);
  // The figure is drawn for body kinds 3 and 4 only; for others its place stays empty. It comes
  // after the card's picture so that it lies on top.
  if (Figure.BodyKind() == 3 || Figure.BodyKind() == 4) Figure.Draw(at.X + 230, at.Y + 193);
}

// ---- the partner window

TGX_partnerInfoForm::TGX_partnerInfoForm() {
  Name = "TGX_partnerInfoForm";
  widgets::SetUpForm(*this, {.Picture = "form_module", .W = 200, .H = 180, .SrcW = 200, .SrcH = 206}, {400, 300});
  widgets::PictureButton(this, "Btn_Close_1", 70, 130, 70, 25)->OnClick = [this] { Hide(); };
  widgets::PictureButton(this, "Btn_Close_s_1", 178, 5, 17, 17)->OnClick = [this] { Hide(); };
  if (!thePartner) thePartner = this;
}

TGX_partnerInfoForm::~TGX_partnerInfoForm() {
  if (thePartner == this) thePartner = nullptr;
}

// The name has a variable length, so later fields are found by counting on from it. With a name of
// 6 bytes, Level is at 13, Element at 14, BodyKind at 15, LookNo at 16, and the two look codes at
// 17 and 21.
void TGX_partnerInfoForm::RevPartnerInfo(const net::BodyReader& body) {
  // Field by field: a cut body keeps what came before the cut.
  PartnerId = body.U32(2);
  const size_t length = body.U8(6);
  // The stored name is limited to 17, but pos moves on by the announced length, so the fields
  // behind a longer name are still read from their right places.
  PartnerName = base::CutForWire(body.Text(7, length), 17);
  size_t pos = 7 + length;
  for (uint8_t* field : {&Level, &Element, &BodyKind, &LookNo}) {
    if (pos >= body.Size()) return;
    *field = body.U8(pos++);
  }
  LookCode1 = body.U32(pos);
  LookCode2 = body.U32(pos + 4);
}

void TGX_partnerInfoForm::Toggle() {
  if (Visible) return Hide();
  Show();
}

// Does nothing for a player without a spouse; otherwise it opens the window or closes an open one.
void TGX_partnerInfoForm::PartnerButtonClick() {
  const player::TPlayer* me = player::LocalPlayer();
  if (me && me->MarriageInfo.SpouseId != 0) Toggle();
}

// Puts back the values the members have at construction and closes the window.
void TGX_partnerInfoForm::ResetSession() {
  PartnerId = 0;
  PartnerName.clear();
  Level = Element = BodyKind = 1;
  LookNo = 0;
  LookCode1 = LookCode2 = 0;
  Hide();
}

// The same rule as on the invitation card; here the effect applies to the partner's name and the
// anniversary.
void TGX_partnerInfoForm::SetColor(TColor AColor) {
  widgets::TQo_FixedForm::SetColor(AColor);
  TextEffect = (AColor & 0xFFFFFF) == kWhite ? 2 : 0;
}

void TGX_partnerInfoForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  const TPoint at = GetScreenPos();
  const actors::TWorldPlayer* record = WorldPlayer(PartnerId);
  if (record) {
    // While the partner is in the cache, his current values overwrite the stored ones. Once he is
    // gone, the other branch draws from the last values seen. Element has no such update and stays
    // as the server's record gave it.
    Level = record->Level;
    BodyKind = record->BodyKind;
    LookNo = record->LookNo;
    Figure.TakeWorldLook(PartnerId);
    DrawPicture(record->StateByte == 1 ? "Away" : record->StateByte == 2 ? "OnBusy" : "online", at.X + 75, at.Y + 68);
  } else {
    Figure.TakeKeptLook(BodyKind, LookNo, LookCode1, LookCode2);
    DrawPicture("offline", at.X + 75, at.Y + 68);
  }
  if (BodyKind == 3 || BodyKind == 4) Figure.Draw(at.X + 40, at.Y + 70);
  DrawPicture("partner", at.X + 15, at.Y + 8);
  MarriageFormsText(at.X + 75, at.Y + 45, TextEffect, Color, 150, PartnerName, kPartnerLinePitch);
  DrawPicture("Icon_LV", at.X + 77, at.Y + 90);
  // Without the number sprites only the level is left out; the rest of the window is still drawn.
  if (media::TDrawNumber* numbers = media::EffectObjects().Numbers)
    numbers->DrawNumber(at.X + 100, at.Y + 90, Level, kLevelDigits, kLevelLayout, false, false);
  // An element outside 1..4 has no picture: only the element is left out.
  if (Element >= 1 && Element <= 4)
    if (media::TQo_CachePicDB* db = widgets::PictureDatabase())
      if (const int32_t index = db->GetPicIndex("btn_Element" + std::to_string(Element)); index >= 0)
        widgets::DrawPicturePart(index, at.X + 150, at.Y + 64, {0, 56, 28, 84});
  DrawPicture("Icon_Heart", at.X + 77, at.Y + 110);
  const player::TPlayer* me = player::LocalPlayer();
  // The anniversary comes from the local player's own marriage record, not from the partner's.
  // Stage 0 gives an empty text, so the heart then stands alone.
  if (me && me->MarriageInfo.SpouseId != 0)
    MarriageFormsText(at.X + 100, at.Y + 110, TextEffect, Color, 138,
                      AnniversaryName(me->MarriageInfo.AnniversaryStage), kPartnerLinePitch);
}

// ---- the marriage lines

namespace {

// The window is looked up when a message arrives, not at registration, so messages may be
// registered before the windows are built, and a window destroyed later leads to a log line. The
// action is a plain function pointer, so the lambdas passed in cannot capture anything.
template <class Window, Window* (*Get)()>
void MarriageFormsOnWindow(net::TFConnect& connect, uint8_t sub, void (*action)(Window&, const net::BodyReader&)) {
  connect.RegisterReceiver(net::MsgMarriage, sub, [action](const net::BodyReader& body) {
    if (Window* window = Get()) return action(*window, body);
    platform::LogWarning("marriage line dropped: its window is not made");
  });
}

// Replaces the whole record at once, and does nothing while there is no local player.
void SetMarriage(uint32_t spouseId, double weddingTime, uint8_t stage) {
  if (player::TPlayer* me = player::LocalPlayer()) me->MarriageInfo = {spouseId, weddingTime, stage};
}

}  // namespace

void RegisterMarriageMessages(net::TFConnect& connect) {
  // The record is stored before the notice shows; a wedding time the body
  // does not hold whole is no time.
  connect.RegisterReceiver(net::MsgMarriage, 1, [](const net::BodyReader& body) {
    const net::MarriageResult result = net::MarriageResult::Decode(body);
    // Result 0 is the one that changes the record. Spouse and wedding time are set and the
    // anniversary stage is left alone; it comes with sub-numbers 3 and 13.
    if (result.Result == 0)
      if (player::TPlayer* me = player::LocalPlayer()) {
        me->MarriageInfo.SpouseId = result.SpouseId;
        me->MarriageInfo.WeddingTime = result.Time.value_or(0.0);
      }
    net::ShowNotice(result.Notice());
  });
  connect.RegisterReceiver(net::MsgMarriage, 2, [](const net::BodyReader& body) {
    const net::DivorceResult result = net::DivorceResult::Decode(body);
    // A spouse id of 0 is what the partner window reads as not married.
    if (result.Result == 0) SetMarriage(0, 0.0, 0);
    net::ShowNotice(result.Notice());
  });
  // Stores spouse, time and stage together, without a notice.
  connect.RegisterReceiver(net::MsgMarriage, 3, [](const net::BodyReader& body) {
    const net::MarriageRecord record = net::MarriageRecord::Decode(body);
    SetMarriage(record.SpouseId, record.Time.value_or(0.0), record.State);
  });
  // Both lines only show a notice; the stored record stays as it is.
  for (uint8_t sub : {6, 8})
    connect.RegisterReceiver(net::MsgMarriage, sub, [](const net::BodyReader& body) {
      net::ShowNotice(net::MarriageByteNotice(net::MarriageByte::Decode(body)));
    });
  connect.RegisterReceiver(net::MsgMarriage, 9, [](const net::BodyReader& body) {
    const net::GuestGift gift = net::GuestGift::Decode(body);
    // A guest missing from the cache leaves the name blank, but the amount is still shown.
    widgets::NoticeBoxes().ShowText(base::Big5Text("收來賓 ") + WorldName(gift.GuestId) + base::Big5Text(" 禮金 ") +
                                        std::to_string(gift.Amount) + base::Big5Text(" 金"),
                                    2000);
  });
  // Changes the stage alone; the partner window reads it afresh at its next Paint.
  connect.RegisterReceiver(net::MsgMarriage, 13, [](const net::BodyReader& body) {
    const uint8_t stage = net::MarriageByte::Decode(body).Value;
    if (player::TPlayer* me = player::LocalPlayer()) me->MarriageInfo.AnniversaryStage = stage;
  });
  // For 4 and 5 the message itself is the order to open the window, and its body is not read.
  MarriageFormsOnWindow<TQo_WeddingFriendList, WeddingFriendList>(
      connect, 4, [](TQo_WeddingFriendList& w, const net::BodyReader&) { w.Show(); });
  MarriageFormsOnWindow<TQo_CoupleList, CoupleList>(connect, 5,
                                                    [](TQo_CoupleList& w, const net::BodyReader&) { w.Show(); });
  MarriageFormsOnWindow<TQo_Invatation, InvitationCard>(
      connect, 10, [](TQo_Invatation& w, const net::BodyReader& body) {
        const net::WeddingCard card = net::WeddingCard::Decode(body);
        // Name and text go in as one string, parted by a carriage return. A card without a whole
        // time is given 0.0.
        w.Open(card.InviterId, WorldName(card.InviterId) + "\r" + card.Text, card.Time.value_or(0.0));
      });
  // The answer to the request that Refresh sends. The window need not be visible for its list to
  // be filled.
  MarriageFormsOnWindow<TQo_CoupleList, CoupleList>(
      connect, 12, [](TQo_CoupleList& w, const net::BodyReader& b) { w.RevCouples(b); });
  // Only stores the record. Opening the window is left to PartnerButtonClick, and Paint picks up
  // the stored fields.
  MarriageFormsOnWindow<TGX_partnerInfoForm, PartnerInfoForm>(
      connect, 16, [](TGX_partnerInfoForm& w, const net::BodyReader& b) { w.RevPartnerInfo(b); });
}

}  // namespace community
