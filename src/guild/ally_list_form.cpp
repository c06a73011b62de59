/*
 * Shows the manager's alliance records as list rows and sends the player's choices back through
 * the manager. Show asks for a new list when the local player leads, then FillList builds the rows
 * from the records held at that moment. UpdateButtons derives presence, emblem marks and the
 * leader or member layout from those rows, and FramePass draws the marks beside the visible ones.
 * RowOrgs, RowOnline and RowEmblem share the list's row numbers, so FillList has to come before
 * UpdateButtons.
 */
#include "guild/ally_list_form.h"

#include <cstdio>
#include <string>

#include "actors/messages/player_cache.h"
#include "base/big5_text.h"
#include "guild/organ_manage.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/emblems/ensign.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/widget_state.h"

namespace guild {
namespace {

TQo_AllyListForm* g_form = nullptr;

constexpr int32_t kLeaderPanelHeight = 190, kMemberPanelHeight = 46;
constexpr int32_t kLeaderListHeight = 180;

// Draws nothing when there is no picture database or the name is not in it.
void Picture(const char* name, int32_t x, int32_t y) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  const int32_t index = db->FindPicName(name);
  if (index >= 0) db->Draw(index, x, y, 1, 0);
}

// Presence means that the player table has a slot for the id. Slot 0 stands for not found, and id
// 0 is never online.
bool Online(uint32_t id) {
  const actors::TWHumManage* table = actors::WHumManage();
  return table && id != 0 && table->FindSlot(static_cast<int32_t>(id)) != 0;
}

std::string RowText(const TQo_OrgData& org, int32_t ownAlly) {
  // Zero is tested first: when the own organisation has no alliance either, both ids are 0 and the
  // row would otherwise read as the own alliance.
  const char* ally = org.AllyId == 0 ? "無同盟" : org.AllyId == ownAlly ? "我方同盟" : "他方同盟";
  // Room for the longest names a record carries (255 bytes each).
  char line[640];
  std::snprintf(line, sizeof line, "%-14s %-10s %3s %-14s", org.Name.c_str(), base::Big5Text(ally).c_str(),
                std::to_string(org.Members).c_str(), org.LeaderName.c_str());
  return line;
}

}  // namespace

TQo_AllyListForm::TQo_AllyListForm() {
  Name = "TQo_AllyListForm";
  widgets::SetUpForm(*this, {.Picture = "form_module", .W = kWidth, .H = kLeaderHeight, .SrcW = 200, .SrcH = 180},
                     {kLeft, kTop});
  SetBorders(64, 38, 14, 44);
  TitleIcon = widgets::LoadedPicture("icon_allies");
  Visible = 0;
  ListPanel = new widgets::TQo_panel(this);
  ListPanel->SetPicture("panel10", kPanelX, kPanelY, 462, kLeaderPanelHeight, 1, 0, 0, 50, 50);
  ListPanel->SetBorders(8, 8, 8, 8);
  ListPanel->HoverHighlight = 0;
  List = new widgets::TQo_SelectText(ListPanel);
  List->SetBounds(kListX, kListY, 416, kLeaderListHeight);
  List->SetRowHeight(kRowHeight);
  List->Color = kWhite;
  List->OnDblClickItem = [this](int32_t row) { RowDblClick(row); };
  ScrollBar = new widgets::TQo_ScrollButton(this);
  ScrollBar->SetPicture("rail_H3", kPanelX + 444, kPanelY + 5, 16, kLeaderListHeight, 1, 0, 0, 15, 201);
  ScrollBar->SetThumbPicture("bar_H3", 0, 0, 12, 130);
  ScrollBar->SetCapSizes(16, 20);
  ScrollBar->SetVertical(1);
  List->SetScrollBar(ScrollBar);
  // Comes to 62 + 190 + 4 = 256, so the 25-pixel buttons end at 281, above the close button at
  // 288.
  const int32_t buttonsY = kPanelY + kLeaderPanelHeight + 4;
  SwitchButton = widgets::PictureButton(this, "Btn_DisableAllyFunc", 20, buttonsY, 110, 25);
  RefreshButton = widgets::PictureButton(this, "Btn_UpdateAllyInfo", 140, buttonsY, 80, 25);
  LeaveButton = widgets::PictureButton(this, "btn_LeaveAlly", 375, buttonsY, 80, 25);
  // Tags follow the order of the braced list, and ButtonClick switches on the same numbers. The
  // lambda copies the tag, so the increment after it does not change what an earlier button sends.
  int32_t tag = 0;
  for (widgets::TQo_FixedButton* b : {SwitchButton, RefreshButton, LeaveButton}) {
    b->Tag = tag;
    b->OnClick = [this, tag] { ButtonClick(tag); };
    ++tag;
  }
  SmallClose = widgets::PictureButton(this, "Btn_Close_s_1", kWidth - 23, 5, 17, 17);
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", (kWidth - 70) / 2, kLeaderHeight - 44, 70, 25);
  CloseButton->SetHint("[ESC]");
  for (widgets::TQo_FixedButton* b : {SmallClose, CloseButton}) b->OnClick = [this] { Hide(); };
  g_form = this;
}

// Clears the shared pointer only if it still names this window, so destroying an older one does
// not unregister a newer one.
TQo_AllyListForm::~TQo_AllyListForm() {
  if (g_form == this) g_form = nullptr;
}

TQo_AllyListForm* AllyListForm() { return g_form; }

void TQo_AllyListForm::Show() {
  // The base call comes first because FillList skips UpdateButtons while the window is not
  // visible.
  widgets::TQo_Form::Show();
  TNB_OrganManage* m = OrganManage();
  if (m && m->LocalPlayerLeads()) m->RequestAllyList();
  FillList();
}

void TQo_AllyListForm::ButtonClick(int32_t Tag) {
  TNB_OrganManage* m = OrganManage();
  if (!m) return;
  switch (Tag) {
    case 0:
      return m->ToggleAllySwitch();
    case 1:
      return m->RequestAllyList();
    case 2:
      return m->AskLeaveAlliance();
    default:
      return;
  }
}

// Rebuilds the rows from the manager's records. A player who does not lead has the records pruned
// first; if none remain, he gets a notice and the window closes again. Without a manager the list
// stays empty.
void TQo_AllyListForm::FillList() {
  List->Clear();
  RowOrgs.clear();
  TNB_OrganManage* m = OrganManage();
  if (!m) return;
  if (!m->LocalPlayerLeads() && m->PruneAllyOrgs() == 0) {
    widgets::NoticeBoxes().ShowText(base::Big5Text("本組織並無同盟"), 5000);
    Hide();
    return;
  }
  for (const TQo_OrgData& org : m->AllyOrgs) {
    List->AddLine(RowText(org, m->OwnOrg.AllyId));
    // Pushed in step with AddLine, so a list row number is also an index into RowOrgs.
    RowOrgs.push_back(org.OrgId);
  }
  // A hidden window gets new rows but no new marks, so RowOnline and RowEmblem can be shorter or
  // older than RowOrgs until UpdateButtons next runs.
  if (!Visible) return;
  UpdateButtons();
  List->ScrollToTop();
}

// Takes a snapshot of presence and emblems for the rows, then fits the window to the player's
// role. The marks change only when this runs again, not with each frame.
void TQo_AllyListForm::UpdateButtons() {
  const TNB_OrganManage* m = OrganManage();
  if (!m) return;
  RowOnline.assign(RowOrgs.size(), 0);
  RowEmblem.assign(RowOrgs.size(), 0);
  for (std::size_t r = 0; r < RowOrgs.size(); ++r) {
    const TQo_OrgData* org = m->FindAllyOrg(RowOrgs[r]);
    RowOnline[r] = org && Online(org->LeaderId) ? 1 : 0;
    RowEmblem[r] = org && m->FindEmblem(org->OrgId) ? 1 : 0;
  }
  // The picture names the action a click would take: while the switch is off, the button offers to
  // enable.
  SwitchButton->SetPicture(m->AllySwitchOff != 0 ? "Btn_EnableAllyFunc" : "Btn_DisableAllyFunc", SwitchButton->X,
                           SwitchButton->Y, SwitchButton->W, SwitchButton->H, 0, 0, 0, 0, 0);
  // Kept in a field because RowDblClick tests it later, so an invitation follows the layout on
  // screen.
  LeaderLayout = m->LocalPlayerLeads();
  const int32_t height = LeaderLayout ? kLeaderHeight : kMemberHeight;
  SetSize(kWidth, height);
  ListPanel->SetSize(ListPanel->W, LeaderLayout ? kLeaderPanelHeight : kMemberPanelHeight);
  List->SetHeight(LeaderLayout ? kLeaderListHeight : kRowHeight);
  ScrollBar->Visible = LeaderLayout;
  // The close button keeps 44 pixels from the bottom edge: 332 - 44 = 288 for the leader, 163 - 44
  // = 119 for a member.
  CloseButton->SetPos(CloseButton->X, height - 44);
  SwitchButton->Visible = RefreshButton->Visible = LeaderLayout;
  LeaveButton->Visible = LeaderLayout && m->OwnOrg.AllyId != 0;
}

// Sends an invitation only from the leader layout, to an organisation whose leader is online, and
// only when neither side has an alliance. In any other case the double click does nothing.
void TQo_AllyListForm::RowDblClick(int32_t Row) {
  TNB_OrganManage* m = OrganManage();
  if (!m || !LeaderLayout || Row < 0 || static_cast<std::size_t>(Row) >= RowOrgs.size()) return;
  const TQo_OrgData* org = m->FindAllyOrg(RowOrgs[static_cast<std::size_t>(Row)]);
  if (!org || !Online(org->LeaderId) || org->AllyId != 0 || m->OwnOrg.AllyId != 0) return;
  m->AskAllyInvite(org->OrgId);
}

void TQo_AllyListForm::Paint() {
  widgets::TQo_Form::Paint();
  const TPoint at = GetScreenPos();
  Picture("icon_AllyInfo", at.X + 56, at.Y + 40);
}

void TQo_AllyListForm::FramePass(widgets::TQo_HInputDevice& Device) {
  widgets::TQo_Form::FramePass(Device);
  const TNB_OrganManage* m = OrganManage();
  if (!Visible || !m) return;
  const TPoint at = GetScreenPos();
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  // The emblems are drawn from the store each frame rather than kept as row
  // pictures, so nothing is left to re-create when the surfaces are.
  for (int32_t v = 0; v < List->VisibleRows; ++v) {
    // A negative sum becomes a very large index here, so the range test below stops on it as well
    // as on rows past the end.
    const std::size_t r = static_cast<std::size_t>(List->TopIndex + v);
    if (r >= RowOrgs.size() || r >= RowOnline.size()) break;
    // The icon's height follows the position on screen, not the row number: the third visible row
    // (v = 2) puts it at 62 + 72 + 8 = 142 below the window's top.
    Picture(RowOnline[r] ? "icon_online" : "icon_offline", at.X + 416, at.Y + kPanelY + v * kRowHeight + 8);
    if (!RowEmblem[r] || !db) continue;
    if (const RecOrgEmblem* record = m->FindEmblem(RowOrgs[r]))
      media::DrawEnsign(db->DXDraw, record->Emblem, at.X + kPanelX + kListX - 34,
                        at.Y + kPanelY + kListY + v * kRowHeight + 2);
  }
}

}  // namespace guild
