/*
 * Runs the community window, which builds its widgets once in the constructor and then switches
 * between action, friend and organisation pages by showing and hiding them. The page methods set
 * the tab buttons and record the page in CurrentTab, OrgTabShown and OrgSubPage; painting, frame
 * work and double clicks read these to choose what to do. Show reads hot keys and emblem
 * templates, while Hide saves keys and reverts profile edits. Friend states arrive by network
 * message and are stored by friend index, so removing a friend must shift them too.
 */
#include "community/window/emotion_form.h"

#include "actors/persons/human.h"
#include "base/fault.h"
#include "chat/chat_calls.h"
#include "community/friends/icq_list.h"
#include "community/window/animate_image.h"
#include "events/event_entry.h"
#include "net/message_groups.h"
#include "net/messages/community/community_messages.h"
#include "net/protocol.h"
#include "platform/devices/input.h"
#include "player/local_player_seam.h"
#include "player/partner_windows/mini_pet_info.h"
#include "player/partners/pet_status_form.h"
#include "player/player.h"
#include "seams/community_mail.h"
#include "seams/guild.h"
#include "widgets/input_device.h"
#include "widgets/ui_handler.h"

namespace community {
namespace {

// The first form constructed, or null before that and after its destruction. It does not own the
// form.
TQo_EmotiomForm* theForm = nullptr;

constexpr int32_t kWidth = 334, kHeight = 538;
// Tabs are 86 wide but stand closer together: one at 161 reaches 247, 37 pixels into the one at
// 210. Which button is drawn on top therefore matters.
constexpr int32_t kTabY = 13, kNearTabX = 161, kFarTabX = 210;
constexpr int32_t kLargeCloseY = 510;
constexpr size_t kMaxStateRecords = 255;

// The frame's buttons sound on release and never take the keyboard when the
// window is made active.
widgets::TQo_FixedButton* FrameButton(widgets::TQo_GrBasic* parent, const char* picture, int32_t x, int32_t y,
                                      int32_t w, int32_t h) {
  widgets::TQo_FixedButton* button = widgets::PictureButton(parent, picture, x, y, w, h);
  button->SoundOnRelease = 1;
  button->CanBeDefault = 0;
  return button;
}

// Membership is read from the roster each time, not remembered, so the tabs follow a player who
// joins or leaves.
bool InOrganisation() { return base::Service<seams::Guild>().Roster().MemberCount > 0; }

void HidePetStatus() {
  if (player::KP_PetStatusForm* pet = player::PetStatusForm(); pet && pet->Visible) pet->Hide();
}

}  // namespace

TQo_EmotiomForm* EmotiomForm() { return theForm; }

// Without a friend list, callers get a shared empty table instead of null. It is one static
// object, so anything written to it would be seen by later callers.
TFriendTable& ShownFriends() {
  static TFriendTable none;
  TQD_ICQList* list = IcqList();
  return list ? list->Table : none;
}

void TBackspaceEditor::KeyDown(uint16_t& Key, uint8_t Shift) {
  // Noted before the base call because Key is passed by reference and may be changed there.
  // OnBackspace then runs after the editor has handled the key.
  const bool backspace = Key == platform::VK_BACK;
  TQo_Editor::KeyDown(Key, Shift);
  if (backspace && OnBackspace) OnBackspace();
}

TQo_EmotiomForm::TQo_EmotiomForm() {
  Name = "TQo_EmotiomForm";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_Friend_2", .W = kWidth, .H = kHeight, .WholeRectangle = true});
  // The pages must be built before ShowActionWidgets and ShowFriendWidgets below, which write
  // through the widget pointers without testing them.
  CreateFrame();
  CreateActionPage();
  CreateFriendPage();
  CreateProfile();
  BuildOrgPage();
  CreatePartnerPanels();
  FriendStates.fill(kStateOffline);
  OrgMemberStates.fill(kStateOffline);
  SetSlot(1, {13, kSlotAction});
  ShowActionWidgets(false);
  ShowFriendWidgets(true);
  Visible = 0;
  // A second form does not replace the first as the one EmotiomForm returns.
  if (!theForm) theForm = this;
}

TQo_EmotiomForm::~TQo_EmotiomForm() {
  // Tested so that destroying a form that was never registered leaves the registered one
  // reachable.
  if (theForm == this) theForm = nullptr;
}

void TQo_EmotiomForm::CreatePartnerPanels() {
  for (size_t row = 0; row < PartnerPanels.size(); ++row) {
    auto* panel = new player::TWy_MiniPetInfo(this);
    panel->FigureOffset = {5, 0};
    panel->InfoOffset = {115, 0};
    panel->SourceKind = 0;
    // Partner rows count from 0, unlike the friend rows, icons and slots, whose loops start at 1.
    panel->PartnerRow = static_cast<uint8_t>(row);
    panel->Visible = 0;
    PartnerPanels[row] = panel;
  }
}

void TQo_EmotiomForm::CreateFrame() {
  LargeClose = FrameButton(this, "Btn_Close_1", 127, kLargeCloseY, 88, 25);
  LargeClose->OnClick = [this] { Close(); };
  SmallClose = FrameButton(this, "Btn_Close_s_1", 312, 23, 17, 17);
  SmallClose->OnClick = [this] { Close(); };
  FriendTab = FrameButton(this, "btn_friend_tab", 110, kTabY, 86, 31);
  FriendTab->OnClick = [this] { OpenFriendPage(); };
  // Set 1 is made first, so it is drawn over set 2.
  for (size_t set = 1; set <= 2; ++set) {
    // Two copies of each tab allow either to lie on top. The organisation page, for example, shows
    // OrgTabs[1] over ActionTabs[2]. Index 0 is not filled in.
    ActionTabs[set] = FrameButton(this, "btn_Action_tab", kNearTabX, kTabY, 86, 31);
    ActionTabs[set]->OnClick = [this] { OpenActionPage(); };
    OrgTabs[set] = FrameButton(this, "btn_Army_tab", kFarTabX, kTabY, 86, 31);
    OrgTabs[set]->OnClick = [this] { OpenOrgPage(); };
  }
  // Shares its place with FriendTitle below; the widget-group methods decide which of the two is
  // seen.
  ActionTitle = FrameButton(this, "Btn_EmuationalIcon_1", 16, 52, 66, 22);
  ActionTitle->OnClick = [this] { OpenActionPage(); };
  FriendTitle = FrameButton(this, "Btn_FriendIcon_1", 16, 52, 66, 22);
  FriendTitle->OnClick = [this] { ShowFriendPage(); };
  // Leaves set 2 showing, the set that the friend page uses, as the window starts on that page.
  ActionTabs[1]->Visible = OrgTabs[1]->Visible = 0;
}

// Outside the organisation tab a member's shown set of tab buttons holds
// its organisation button too, so joining shows the tab at the next Show.
void TQo_EmotiomForm::PlaceTabButtons() {
  const bool member = InOrganisation();
  for (size_t set = 1; set <= 2; ++set) {
    // For a member the organisation tab takes the near place at 161 and the action tab moves out
    // to 210; otherwise the action tab closes the gap.
    ActionTabs[set]->X = member ? kFarTabX : kNearTabX;
    OrgTabs[set]->X = kNearTabX;
    if (!member) OrgTabs[set]->Visible = 0;
    // Copies the visibility within the same set, so the organisation button appears only in the
    // set now in use. On the organisation tab itself the sets are mixed, and copying would spoil
    // that.
    if (member && !OrgTabShown) OrgTabs[set]->Visible = ActionTabs[set]->Visible;
  }
}

void TQo_EmotiomForm::OpenActionPage() {
  FriendTab->Visible = 1;
  FriendTab->HeldDown = 0;
  ActionTabs[1]->Visible = 1;
  ActionTabs[1]->HeldDown = 1;
  OrgTabs[1]->Visible = InOrganisation() ? 1 : 0;
  OrgTabs[1]->HeldDown = 0;
  ActionTabs[2]->Visible = OrgTabs[2]->Visible = 0;
  PlaceTabButtons();
  LargeClose->Y = kLargeCloseY;
  ShowActionWidgets(true);
  // Show does more than make the window visible: it places the tabs again and rereads the emblem
  // templates and hot key file, so this happens on each opening of the action page.
  Show();
  // Passes the current X and Y, so changing the background does not move the window.
  SetPicture("Form_Emotion_1", X, Y, kWidth, kHeight, 0, 0, 0, 0, 0);
  ProfileEdited = 0;
  ShowFriendWidgets(false);
  CurrentTab = 1;
  HideOrgPage();
}

void TQo_EmotiomForm::OpenFriendPage() {
  FriendTab->Visible = 1;
  FriendTab->HeldDown = 1;
  ActionTabs[2]->Visible = 1;
  ActionTabs[2]->HeldDown = 0;
  OrgTabs[2]->Visible = InOrganisation() ? 1 : 0;
  OrgTabs[2]->HeldDown = 0;
  ActionTabs[1]->Visible = OrgTabs[1]->Visible = 0;
  // Needs the visibility set above, since it copies the action button's state to the organisation
  // button.
  PlaceTabButtons();
  ShowFriendPage();
}

void TQo_EmotiomForm::ShowFriendPage() {
  // Paint sets this again if the own text still differs from SavedOwnText.
  ProfileEdited = 0;
  HidePetStatus();
  LargeClose->Y = kLargeCloseY;
  CurrentTab = 2;
  // Back to the first page before the rows are refreshed, so that they are filled for page 1.
  FriendPage = 1;
  RefreshFriendRows();
  ShowActionWidgets(false);
  ShowFriendWidgets(true);
  RememberProfile();
  SetPicture("Form_Friend_2", X, Y, kWidth, kHeight, 0, 0, 0, 0, 0);
  HideOrgPage();
}

void TQo_EmotiomForm::OpenOrgPage() {
  HidePetStatus();
  // The tab can still be on screen after the player has left the organisation. A click then
  // removes both copies and leaves the current page as it was.
  if (!InOrganisation()) {
    OrgTabs[1]->Visible = OrgTabs[2]->Visible = 0;
    return;
  }
  FriendTab->Visible = 1;
  FriendTab->HeldDown = 0;
  ActionTabs[2]->Visible = 1;
  ActionTabs[2]->HeldDown = 0;
  OrgTabs[1]->Visible = 1;
  OrgTabs[1]->HeldDown = 1;
  ActionTabs[1]->Visible = OrgTabs[2]->Visible = 0;
  LargeClose->Y = kLargeCloseY;
  OrgTabShown = 1;
  // OrgSubPage is kept between visits, so the tab reopens where it was left. Any value other than
  // 2, 3 or 4 opens the information page.
  switch (OrgSubPage) {
    case 2:
      return ShowOrgMemberPage();
    case 3:
      return ShowEmblemPage();
    case 4:
      return ShowOrgNoticePage();
    default:
      return ShowOrgInfoPage();
  }
}

void TQo_EmotiomForm::ShowActionWidgets(bool shown) {
  const uint8_t v = shown ? 1 : 0;
  // These widget arrays are used from index 1 up to and including the count.
  for (int32_t i = 1; i <= kIconCount; ++i) EmotionIcons[static_cast<size_t>(i)]->Visible = v;
  for (int32_t i = 1; i <= kIconCount; ++i) ActionIcons[static_cast<size_t>(i)]->Visible = v;
  for (int32_t i = 1; i <= kSlotCount; ++i) Slots[static_cast<size_t>(i)]->Visible = v;
  for (int32_t i = 1; i <= kPhraseCount; ++i) {
    PhraseEditors[static_cast<size_t>(i)]->Visible = v;
    PhraseButtons[static_cast<size_t>(i)]->Visible = v;
  }
  ActionTitle->Visible = v;
}

void TQo_EmotiomForm::ShowFriendWidgets(bool shown) {
  const uint8_t v = shown ? 1 : 0;
  for (int32_t r = 1; r <= kFriendRows; ++r) {
    TFriendRow& row = Rows[static_cast<size_t>(r)];
    row.Name->Visible = row.Line1->Visible = row.Line2->Visible = v;
    row.Element->Visible = row.State->Visible = v;
    row.GreyMail->Visible = v;
    // Mail and tick marks are only ever hidden here. Showing the page does not switch them on, as
    // they depend on each row's friend.
    if (!shown) row.Mail->Visible = row.Tick->Visible = 0;
  }
  for (widgets::TQo_GrBasic* w :
       std::initializer_list<widgets::TQo_GrBasic*>{PagePrev, PageNext, MailTicked, DeleteTicked, OnlineBox, BusyBox,
                                                    OwnText, YearEditor, MonthEditor, DayEditor, FriendTitle})
    w->Visible = v;
  // Likewise only hidden: Paint decides when OK and Cancel appear.
  if (!shown) ProfileOk->Visible = ProfileCancel->Visible = 0;
}

void TQo_EmotiomForm::Show() {
  PlaceTabButtons();
  widgets::TQo_FixedForm::Show();
  // Read at each showing, so emblem files added while the window was closed are picked up.
  LoadEmblemTemplates();
  LoadHotKeyFile(false);
  for (TBackspaceEditor* e : {MonthEditor, DayEditor})
    if (e->Text == "0") e->SetText("");
}

void TQo_EmotiomForm::Hide() {
  widgets::TQo_FixedForm::Hide();
  // Hiding is the point at which keys are saved, whichever way the window was closed; profile
  // edits that were not confirmed are undone below.
  SaveHotKeyFile();
  SaveEmotionKeys();
  ProfileEdited = 0;
  RevertProfile();
}

void TQo_EmotiomForm::Close() {
  // Only Close reports the star choice, and it does so before hiding; a plain Hide sends nothing.
  // A SunSign of 0 means there is no sign to report.
  if (SunSign != 0) events::CloseWithStarChoice(StarOfSign(SunSign));
  Hide();
}

void TQo_EmotiomForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  // Edits are found by comparing texts at each paint, so the editor needs no change handler. The
  // flag is only set here; putting the old text back does not clear it.
  if (OwnText->Text != SavedOwnText) ProfileEdited = 1;
  if (CurrentTab == 2 && !OrgTabShown) {
    RefreshFriendPage();
    seams::CommunityMail& mail = base::Service<seams::CommunityMail>();
    // The blink stops only when ordinary and house mail are both read, and only while the friend
    // page is being painted.
    if (mail.UnreadMailCount() + mail.UnreadHouseMailCount() == 0) chat::StopMailBlink();
  }
  // The profile's OK and Cancel belong to the friend tab: an edit left in the
  // hidden own-text editor shows them nowhere else.
  const bool editing = ProfileEdited == 1 && CurrentTab == 2 && !OrgTabShown;
  ProfileOk->Visible = ProfileCancel->Visible = editing ? 1 : 0;
  // The large close button gives way to OK and Cancel during an edit, so it is never visible
  // together with them.
  LargeClose->Visible = editing ? 0 : 1;
  if (!OrgTabShown) return;
  for (size_t i = 1; i < SubPageButtons.size(); ++i) {
    // Set anew at each paint from OrgSubPage, so a button's own toggle on a click cannot leave two
    // marked.
    SubPageButtons[i]->ToggleMode = 1;
    SubPageButtons[i]->ToggledOn = i == OrgSubPage ? 1 : 0;
  }
  switch (OrgSubPage) {
    case 1:
      return DrawOrgInfoPage();
    case 2:
      return DrawMemberPage();
    case 3:
      return PaintEmblemPage();
    case 4:
      return DrawNoticePage();
    default:
      return;
  }
}

void TQo_EmotiomForm::FramePass(widgets::TQo_HInputDevice& Device) {
  widgets::TQo_FixedForm::FramePass(Device);
  // Visible is tested here because the emblem drawing does not check it and would otherwise paint
  // a hidden window's editor.
  if (Visible && OrgTabShown && OrgSubPage == 3) EmblemFrameWork();
}

void TQo_EmotiomForm::DblClick() {
  widgets::TQo_FixedForm::DblClick();
  if (!Handler || !Handler->Device) return;
  // The organisation page gets the raw mouse position; the friend page below first subtracts the
  // form's own.
  if (OrgTabShown) return OrgDoubleClick(Handler->Device->MouseX, Handler->Device->MouseY);
  if (CurrentTab != 2) return;
  const TPoint at = GetScreenPos();
  const int32_t x = Handler->Device->MouseX - at.X, y = Handler->Device->MouseY - at.Y;
  for (int32_t r = 0; r < kFriendRows; ++r) {
    // Each row has a hit area 60 high on a 65-pixel pitch: row 2 covers 281 to 340 and the next
    // starts at 346. WhisperRow takes this row number counted from 0.
    const int32_t top = 151 + 65 * r;
    if (x >= 20 && x < 80 && y >= top && y < top + 60) WhisperRow(r);
  }
}

// Forgets everything known about friends and members, including the check counters and member
// marks, so nothing from before the reset is mistaken for current.
void TQo_EmotiomForm::ResetStates() {
  FriendStates.fill(kStateOffline);
  OrgMemberStates.fill(kStateOffline);
  CheckedFriends = CheckedMembers = 0;
  base::Service<seams::Guild>().ClearMemberRecords();
  MemberMarks.fill({});
}

int32_t TQo_EmotiomForm::FriendIndexOf(int64_t id) const {
  // Tested before narrowing to 32 bits: 4294967297 would otherwise become 1 and could match
  // another friend. The result 0 means not found, as friend indices start at 1.
  if (id <= 0 || id > UINT32_MAX) return 0;
  return ShownFriends().FindFriendIndex(static_cast<uint32_t>(id));
}

void TQo_EmotiomForm::RemoveFriendStates(int32_t index, int32_t last) {
  const int32_t top = static_cast<int32_t>(FriendStates.size()) - 1;
  // Requires 1 <= index <= last <= top, which also keeps the read at i + 1 inside the array.
  if (index < 1 || last < index || last > top) return;
  // Moves later entries down one place to follow the friend table. With index 2 and last 4,
  // entries 3 and 4 move to 2 and 3, and entry 4 is then reset.
  for (int32_t i = index; i < last; ++i) {
    FriendStates[static_cast<size_t>(i)] = FriendStates[static_cast<size_t>(i + 1)];
    OrgMemberStates[static_cast<size_t>(i)] = OrgMemberStates[static_cast<size_t>(i + 1)];
  }
  FriendStates[static_cast<size_t>(last)] = 3;
  OrgMemberStates[static_cast<size_t>(last)] = 0;
}

void TQo_EmotiomForm::SetFriendStates(const net::BodyReader& body) {
  // Two leading bytes, then five for each record: 12 bytes hold 2 records. The size test comes
  // first because subtracting 2 from a smaller unsigned size would wrap.
  const size_t records = body.Size() <= 2 ? 0 : (body.Size() - 2) / 5;
  // Refused before decoding, so an oversized message changes no state: 1277 bytes give 255 records
  // and pass, 1282 give 256 and throw.
  if (records > kMaxStateRecords) throw RangeFault("14/9: " + std::to_string(records) + " state records, at most 255");
  for (const net::FriendStates::Record& record : net::FriendStates::Decode(body).Records) {
    const int32_t i = FriendIndexOf(record.Id);
    // Records for ids not in the friend table are ignored, as index 0 is no friend.
    if (i != 0) FriendStates[static_cast<size_t>(i)] = record.State;
  }
}

void RegisterEmotionWindowMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgFriend, 9, [](const net::BodyReader& body) {
    // The form is looked up when the message arrives, not captured at registration, so a message
    // that comes while no form exists is dropped.
    if (TQo_EmotiomForm* form = EmotiomForm()) form->SetFriendStates(body);
  });
}

uint32_t TQo_EmotiomForm::PlayerId() const { return player::LocalPlayerId(); }

}  // namespace community
