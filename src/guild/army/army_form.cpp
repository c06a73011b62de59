/*
 * Runs the organisation's main window, whose four pages show the rules, the resources, the weapon
 * stock and the emblem editor. SwitchPage is the one place that decides which widgets belong to a
 * page; Paint and FramePass then test Page to draw the matching texts and pictures. Figures are
 * read from the manager at each paint, while button visibility is set only by SwitchPage and
 * UpdateMainButtons, so a change of office shows after one of them runs. Most buttons open other
 * windows or send a request.
 */
#include "guild/army/army_form.h"

#include <string>

#include "base/big5_text.h"
#include "base/service.h"
#include "community/community_calls.h"
#include "guild/ally_list_form.h"
#include "guild/army/army_list.h"
#include "guild/army/army_weapon_bank.h"
#include "guild/army/army_weapon_info.h"
#include "guild/change_declare_form.h"
#include "guild/donations/donate_form.h"
#include "guild/organ_manage.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/emblems/ensign.h"
#include "media/text/text_writer.h"
#include "net/message_groups.h"
#include "net/messages/community/organisation_messages.h"
#include "net/protocol.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/minigames.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/input_device.h"
#include "widgets/widget_state.h"

namespace guild {
namespace {

TQo_ArmyForm* g_armyForm = nullptr;

constexpr TColor kNameColour = 1414399;
constexpr int32_t kRulesBytes = 200;
constexpr const char* kTabPictures[] = {"Btn_ArmyMail", "btn_Resource", "btn_weaponry", "btn_ensign"};

void ArmyFormPicture(const std::string& name, int32_t x, int32_t y) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  const int32_t index = db->FindPicName(name);
  if (index >= 0) db->Draw(index, x, y, 1, 0);
}

// A picture that cannot be found counts as 0 pixels high, which the centring in Paint can work
// with.
int32_t PictureHeight(const std::string& name) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const int32_t index = db ? db->FindPicName(name) : -1;
  return index >= 0 ? db->GetPicHeight(index) : 0;
}

// Used with sub-number 6 for leaving and 8 for disbanding.
void SendBare(uint8_t sub) { net::FConnect().SendMsg(net::MsgOrganization, sub, 0); }

// Leaving and disbanding are asked with the player beside the question.
void AskAsPlayer(std::string_view utf8, uint8_t sub) {
  // Nothing is sent until the first callback runs; the second does nothing. The sub-number is
  // captured by value because the answer can come after this function has returned.
  widgets::TalkBoxes().AskWithSpeaker(
      player::LocalPlayerSpeaker(), base::Big5Text(utf8), [sub] { SendBare(sub); }, [] {});
}

}  // namespace

TQo_ArmyForm::TQo_ArmyForm() {
  Name = "TQo_ArmyForm";
  widgets::SetUpForm(*this, {.Picture = "form_modulePlus", .W = kWidth, .H = kHeight, .SrcW = 200, .SrcH = 206},
                     {kLeft, kTop});
  SetBorders(85, 65, 60, 20);
  TitleIcon = widgets::LoadedPicture("icon_Army");
  Visible = 0;
  SmallClose = widgets::PictureButton(this, "Btn_Close_s_1", kWidth - 23, 5, 17, 17);
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", (kWidth - 70) / 2, 430, 70, 25);
  CloseButton->SetHint("[ESC]");
  for (widgets::TQo_FixedButton* b : {SmallClose, CloseButton}) b->OnClick = [this] { Hide(); };
  // The loop index is both the tab's place and the page it opens, so kTabPictures must stay in
  // page order.
  for (int32_t i = 0; i < 4; ++i) {
    auto* tab = widgets::PictureButton(this, kTabPictures[i], 12 + 55 * i, 31, 55, 30);
    tab->OnClick = [this, i] { SwitchPage(static_cast<uint8_t>(i)); };
    PageTabs[static_cast<std::size_t>(i)] = tab;
  }
  RulesPanel = new widgets::TQo_panel(this);
  RulesPanel->SetPicture("panel10", 16, 142, 243, 208, 1, 0, 0, 50, 50);
  RulesPanel->SetBorders(8, 8, 8, 8);
  RulesPanel->HoverHighlight = 0;
  RulesMemo = new widgets::TQo_Memo(RulesPanel);
  // The width of 215 leaves out the 16-pixel rail, the 8-pixel border and the memo's own 4-pixel
  // offset, so the text does not run under the rail.
  RulesMemo->SetBounds(4, 4, 243 - 8 - 16 - 4, 208 - 8);
  RulesMemo->Color = kWhite;
  RulesMemo->MaxLength = kRulesBytes;
  RulesMemo->ReadOnly = 1;
  // The rail along the panel's right edge, inside its border.
  RulesScrollBar = new widgets::TQo_ScrollButton(this);
  RulesScrollBar->SetPicture("rail_H3", 16 + 243 - 8 - 16, 142 + 5, 16, 208 - 10, 1, 0, 0, 15, 201);
  RulesScrollBar->SetThumbPicture("bar_H3", 0, 0, 12, 130);
  RulesScrollBar->SetCapSizes(16, 20);
  RulesScrollBar->SetVertical(1);
  RulesMemo->SetScrollBar(RulesScrollBar);
  // Lays the buttons out in two rows of three: t = 4 gives column 1, row 1, so x = 110 and y =
  // 387. The donate button overlaps this area, which works because it belongs to page 1 and these
  // to page 0.
  for (int32_t t = 0; t < 6; ++t) {
    auto* b = widgets::PictureButton(this, "Btn_ArmyMain" + std::to_string(t + 1), 30 + 80 * (t % 3),
                                     357 + 30 * (t / 3), 70, 25);
    b->Tag = t;
    b->Color = kWhite;
    b->OnClick = [this, t] { MainButtonClick(t); };
    MainButtons[static_cast<std::size_t>(t)] = b;
  }
  DonateButton = widgets::PictureButton(this, "btn_Donate", 110, 361, 70, 25);
  DonateButton->OnClick = [this] { DonateClick(); };
  for (int32_t t = 0; t < 11; ++t) {
    auto* b = widgets::PictureButton(this, "Btn_weapon" + std::to_string(t + 1), 40, 70 + 30 * t, 70, 25);
    b->Tag = t;
    b->OnClick = [this, t] { WeaponButtonClick(t); };
    WeaponButtons[static_cast<std::size_t>(t)] = b;
  }
  WeaponBankButton = widgets::PictureButton(this, "btn_weaponBank", (kWidth - 70) / 2, 398 - 12, 70, 25);
  WeaponBankButton->OnClick = [] {
    if (TQo_ArmyWeaponBank* bank = ArmyWeaponBank()) bank->Toggle();
  };
  UploadButton = widgets::PictureButton(this, "icon_UpLoad", 232, 98, 44, 20);
  UploadButton->SetHint(base::Big5Text("上傳"));
  UploadButton->OnClick = [this] { UploadClick(); };
  // The emblem page has to be built before SwitchPage, which shows or hides its widgets along with
  // the buttons made above.
  BuildEmblemPage();
  SwitchPage(0);
  g_armyForm = this;
}

TQo_ArmyForm::~TQo_ArmyForm() {
  if (g_armyForm == this) g_armyForm = nullptr;
}

TQo_ArmyForm* ArmyForm() { return g_armyForm; }

void TQo_ArmyForm::Show() {
  // In this one scene the window does not open; the player gets a notice instead.
  if (player::LocalPlayerScene() == kRefusedPlace) {
    widgets::NoticeBoxes().ShowText(base::Big5Text("在此地本功能暫時無法使用"), 1200);
    return;
  }
  widgets::TQo_Form::Show();
  // Each opening starts on the rules page. The emblem list is loaded before the thumbnails are
  // rendered from it.
  SwitchPage(0);
  LoadEmblemList();
  RenderThumbnails();
}

void TQo_ArmyForm::Hide() {
  widgets::TQo_Form::Hide();
  // The next opening starts at the first thumbnail again.
  Editor.FirstThumb = 0;
}

// Selects a page and resets the visibility of the other pages' widgets. A number above 3 is
// ignored and leaves the present page as it is.
void TQo_ArmyForm::SwitchPage(uint8_t page) {
  if (page > 3) return;
  Page = page;
  // Held down, not toggled: a click's own toggle would undo the mark.
  for (std::size_t i = 0; i < PageTabs.size(); ++i) PageTabs[i]->HeldDown = i == page ? 1 : 0;
  RulesPanel->Visible = page == 0;
  RulesScrollBar->Visible = page == 0;
  // Hidden on every switch; UpdateMainButtons brings some back on page 0. Without a manager they
  // stay hidden.
  for (widgets::TQo_FixedButton* b : MainButtons) b->Visible = 0;
  DonateButton->Visible = page == 1;
  for (widgets::TQo_FixedButton* b : WeaponButtons) b->Visible = page == 2;
  // Hidden first, then shown on page 2 only if the local player holds one of the offices
  // 1..kLastOffice. The test for id 0 keeps an unknown player from matching an office entry that
  // holds 0.
  WeaponBankButton->Visible = 0;
  ShowEmblemPage(page == 3);
  if (page == 0) UpdateMainButtons();
  if (page == 3) {
    RenderPreview();
    RenderThumbnails();
  }
  if (page == 2) {
    const TNB_OrganManage* m = OrganManage();
    const uint32_t own = player::LocalPlayerId();
    if (m && own != 0)
      for (std::size_t office = 1; office <= kLastOffice; ++office)
        if (m->OfficerIds[office] == own) WeaponBankButton->Visible = 1;
  }
}

// Sets the page 0 buttons by office. An ordinary member gets buttons 0, 1, 2 and 4. The leader,
// office 1, gets the rules editor (3) in place of leaving (2), and disbanding (5) only while a
// dissolve date is set. Other officers end with the same set as a member.
void TQo_ArmyForm::UpdateMainButtons() {
  const TNB_OrganManage* m = OrganManage();
  if (Page != 0 || !m) return;
  constexpr uint8_t kDefaults[] = {1, 1, 1, 0, 1, 0};
  for (std::size_t t = 0; t < MainButtons.size(); ++t) MainButtons[t]->Visible = kDefaults[t];
  const uint32_t own = player::LocalPlayerId();
  for (std::size_t office = 1; office <= kLastOffice; ++office) {
    if (own == 0 || m->OfficerIds[office] != own) continue;
    MainButtons[1]->Visible = 1;
    const bool leader = office == 1;
    MainButtons[2]->Visible = !leader;
    MainButtons[3]->Visible = leader;
    MainButtons[5]->Visible = leader && m->DissolveDate != 0;
    // The first matching office decides, so the leader's set wins if an id appears twice.
    break;
  }
}

void TQo_ArmyForm::SetRulesText(const std::string& big5) {
  // The text, not only its wrapped lines: the new rules replace the old.
  RulesMemo->Clear(false);
  RulesMemo->AddLine(big5);
}

void TQo_ArmyForm::MainButtonClick(int32_t Tag) {
  switch (Tag) {
    case 1:
      if (TQo_ArmyList* list = ArmyList()) list->Toggle();
      return;
    case 2:
      return AskAsPlayer("確定要離開組織嗎?", 6);
    case 3:
      if (TQo_ChangeDeclareForm* editor = ChangeDeclareForm()) {
        // Moved under this window's heading before it is shown, since this window may have been
        // dragged since the last time.
        editor->SetPos(X, Y + 76);
        if (editor->Visible) {
          editor->Hide();
        } else {
          editor->Show();
        }
      }
      return;
    case 4:
      if (TQo_AllyListForm* allies = AllyListForm()) allies->Toggle();
      return;
    case 5:
      return AskAsPlayer("確定要解散組織嗎?", 8);
    case 0:
      // The friends and mail window, wide and on its organisation tab.
      // A member is known by his organisation's leader id.
      if (const TNB_OrganManage* m = OrganManage(); m && m->LeaderId != 0) community::ToggleFriendOrganTab();
      return;
    default:
      return;
  }
}

void TQo_ArmyForm::DonateClick() {
  // Donating is refused while a mini game runs, before any window is touched.
  if (base::Service<seams::MiniGames>().MiniGameRunning())
    return widgets::NoticeBoxes().ShowText(base::Big5Text("目前禁止此功能"), 1200);
  TQo_DonateForm* donation = DonateForm();
  const TNB_OrganManage* m = OrganManage();
  if (!donation || !m) return;
  const uint32_t own = player::LocalPlayerId();
  // Member slots start at 1. The loop is bounded by the capacity as well as the count, so a count
  // that is too large cannot read past the table.
  for (std::size_t slot = 1; slot <= m->OrgMemberCount && slot <= TNB_OrganManage::kMaxMembers; ++slot) {
    if (m->OrgMembers[slot].Id != own) continue;
    donation->ContributionShown = static_cast<int32_t>(m->OrgMembers[slot].Contribution);
    break;
  }
  // Toggled after the look-up, so the donation window opens with the contribution already set. If
  // the player is not in the table, the earlier figure stays.
  donation->Toggle();
}

void TQo_ArmyForm::WeaponButtonClick(int32_t Tag) {
  // Tags 0..10 become weapon kinds 1..11, the same numbering as ArmyStock in Paint.
  if (TQo_ArmyWeaponInfo* info = ArmyWeaponInfo()) info->OpenKind(static_cast<uint8_t>(Tag + 1));
}

void TQo_ArmyForm::UploadClick() {
  // Held in a local because the string_view below only borrows its bytes for the call. The notice
  // follows the send directly and does not wait for an answer.
  const media::TEnsign packed = Editor.Packed();
  net::SendEmblem(std::string_view(reinterpret_cast<const char*>(packed.data()), packed.size()));
  widgets::NoticeBoxes().ShowText(base::Big5Text("組織徽上傳"), 3000);
}

void TQo_ArmyForm::Paint() {
  widgets::TQo_Form::Paint();
  const TNB_OrganManage* m = OrganManage();
  if (!m) return;
  const TPoint at = GetScreenPos();
  const uint8_t effect = Color == kWhite ? 2 : 0;
  const auto text = [effect](int32_t x, int32_t y, TColor colour, const std::string& big5) {
    media::TextWriter.TextOut(x, y, effect, colour, 0, 640, 16, big5, nullptr, 0, 0);
  };
  if (Page <= 1) {
    text(at.X + 20, at.Y + 70, kNameColour, m->OrgName);
    // Takes off the three deputy slots and adds back the deputies there are: a count of 10 with
    // two deputies shows 9. The cast to a signed type comes first, so a count below 3 does not
    // wrap round.
    const int64_t shown = static_cast<int64_t>(m->OrgMemberCount) - 3 + m->DeputyCount;
    text(at.X + 20, at.Y + 87, Color, base::Big5Text("組織人數:") + std::to_string(shown));
    text(at.X + 140, at.Y + 87, Color, base::Big5Text("上線人數:") + std::to_string(CountOnlineMembers()));
    text(at.X + 20, at.Y + 104, Color, base::Big5Text("成立時間:") + DateText(m->FoundDate));
    ArmyFormPicture("Icon_PreviewFrame", at.X + 237, at.Y + 63);
  }
  if (Page == 1) {
    for (int32_t r = 1; r <= 7; ++r) {
      const std::string icon = "icon_Resource" + std::to_string(r);
      // Centres the icon in its 32-pixel row: one 20 pixels high in row 1 goes to 102 + 32 + 6 =
      // 140.
      ArmyFormPicture(icon, at.X + 40, at.Y + 102 + 32 * r + (32 - PictureHeight(icon)) / 2);
      ArmyFormPicture("panel16", at.X + 100, at.Y + 105 + 32 * r);
      text(at.X + 102, at.Y + 108 + 32 * r, Color, std::to_string(m->Resources[static_cast<std::size_t>(r)]));
    }
  }
  if (Page == 2) {
    for (int32_t t = 0; t <= 10; ++t) {
      ArmyFormPicture("panel16", at.X + 130, at.Y + 72 + 30 * t);
      // Stock entries start at 1, so line t shows entry t + 1, level with weapon button t.
      text(at.X + 134, at.Y + 75 + 30 * t, Color, std::to_string(m->ArmyStock[static_cast<std::size_t>(t + 1)]));
    }
  }
  if (Page == 3) {
    ArmyFormPicture("icon_mixpaints_1", at.X + 140, at.Y + 372);
    ArmyFormPicture("Icon_PreviewFrame", at.X + 237, at.Y + 63);
  }
}

void TQo_ArmyForm::FramePass(widgets::TQo_HInputDevice& Device) {
  widgets::TQo_Form::FramePass(Device);
  // The emblem page is drawn here rather than in Paint because it needs the mouse position from
  // the device.
  if (Visible && Page == 3) DrawEmblemPage(Device.GetMousePos());
  if (!Visible || Page > 1) return;
  // The organisation's own emblem in the preview frame.
  const TNB_OrganManage* m = OrganManage();
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const player::TPlayer* me = player::LocalPlayer();
  // An emblem index of -1 means the player has none to show, and the frame from Paint stays empty.
  if (!m || !db || !me || me->EmblemIndex == -1) return;
  const RecOrgEmblem* record = m->Emblems.GetOrgData(me->EmblemIndex);
  const TPoint at = GetScreenPos();
  // Five pixels in from the corner of the preview frame, which Paint puts at 237, 63.
  if (record) media::DrawEnsign(db->DXDraw, record->Emblem, at.X + 242, at.Y + 68);
}

}  // namespace guild
