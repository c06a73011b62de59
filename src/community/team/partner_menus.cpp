/*
 * Builds small question menus from two shared helpers, Line and Choice, and turns their buttons
 * into partner requests to the server. The order menu is one window with two modes that differ in
 * which buttons show; the partner list leads into it, since choosing a line hides the list and
 * calls OrderPartner. The order, list and ride menus can be reached through file-wide pointers,
 * taken by the first instance made and cleared by its destructor.
 */
#include "community/team/partner_menus.h"

#include "actors/hum_manage.h"
#include "actors/persons/follow_npc.h"
#include "base/big5_text.h"
#include "community/window/emotion_form.h"
#include "net/message_groups.h"
#include "net/messages/community/team_messages.h"
#include "net/messages/partners/partner_messages.h"
#include "net/protocol.h"
#include "player/local_player_seam.h"
#include "player/player.h"

namespace community {
namespace {

TNB_FNpcTeamMenu* theTeamMenu = nullptr;
TNB_FNpcManageMenu* theManageMenu = nullptr;
TNB_RidingMenu* theRidingMenu = nullptr;

constexpr int32_t kMaxPartners = 10;

// Null while there is no people manager; each caller tests for it.
player::TPlayer* PartnerMenusLocal() {
  actors::THumManage* people = actors::HumManage();
  return people ? &player::LocalPlayerOf(*people) : nullptr;
}

// The recall names no partner, unlike the deploy request, which carries an id.
void SendRecall() { net::FConnect().SendMsg(net::MsgPartnerDeploy, 2, 0); }

TPoint Centred(int32_t w, int32_t h) { return widgets::CentredOnScreen(w, h); }

}  // namespace

TNB_FNpcTeamMenu* FNpcTeamMenu() { return theTeamMenu; }
TNB_FNpcManageMenu* FNpcManageMenu() { return theManageMenu; }
TNB_RidingMenu* RidingMenu() { return theRidingMenu; }

TPartnerMenuBase::TPartnerMenuBase(const char* name, int32_t w, int32_t h, TPoint at) {
  Name = name;
  SetPicture("form_module", at.X, at.Y, w, h, 1, 0, 0, 200, 180);
  Visible = 0;
}

// Takes text already in Big5, while Choice takes UTF-8 and converts it itself; mixing the two up
// garbles the words on screen.
widgets::TQo_Editor* TPartnerMenuBase::Line(int32_t x, int32_t y, const std::string& big5) {
  auto* line = new widgets::TQo_Editor(this);
  line->SetPicture("editorBG", x, y, 160, 20, 1, 0, 0, 50, 20);
  line->Color = kWhite;
  line->ReadOnly = 1;
  line->SetText(big5);
  return line;
}

widgets::TQo_Button* TPartnerMenuBase::Choice(const char* utf8, int32_t x, int32_t y, widgets::TNotifyEvent onClick) {
  auto* button = widgets::CaptionButton(this, {"btn_module_1", 70, 25}, x, y, 50, 20, kWhite, base::Big5Text(utf8));
  button->OnClick = std::move(onClick);
  return button;
}

// ---- the order menu

TNB_FNpcTeamMenu::TNB_FNpcTeamMenu() : TPartnerMenuBase("TNB_FNpcTeamMenu", 180, 110, Centred(180, 110)) {
  Question = Line(10, 40, "");
  // Join and Leave share one place, and so do Fight and Recall, so an opening method must show at
  // most one of each pair.
  Join = Choice("加入", 10, 70, [this] { JoinClick(); });
  // The orders name the partner the menu was opened for.
  Leave = Choice("離隊", 10, 70, [this] {
    Close();
    const player::TPlayer* me = PartnerMenusLocal();
    // The row is looked up from the id at the click; a partner who is gone by then gives row 0 and
    // nothing is sent.
    if (const uint8_t row = me ? me->FindPartnerById(OrderedNpcId) : 0) net::SendPartnerFormSlot(row);
  });
  Fight = Choice("出戰", 65, 70, [this] {
    Close();
    if (OrderedNpcId != 0) net::SendPartnerDeploy(OrderedNpcId);
  });
  Recall = Choice("消戰", 65, 70, [this] {
    Close();
    SendRecall();
  });
  No = Choice("否", 120, 70, [this] { Close(); });
  if (!theTeamMenu) theTeamMenu = this;
}

TNB_FNpcTeamMenu::~TNB_FNpcTeamMenu() {
  if (theTeamMenu == this) theTeamMenu = nullptr;
}

void TNB_FNpcTeamMenu::OpenJoinQuestion(int32_t target, const std::string& big5) {
  AskedSlot = target;
  Join->Visible = No->Visible = 1;
  Leave->Visible = Fight->Visible = Recall->Visible = 0;
  Question->SetText(big5);
  Show();
  IsOpen = 1;
}

void TNB_FNpcTeamMenu::OrderPartner(uint8_t row) {
  player::TPlayer* me = PartnerMenusLocal();
  // A refused row leaves the menu as it was, with the earlier OrderedNpcId.
  if (!me || row < 1 || row > player::kPartnerRows || !me->Followers[row] || !me->Followers[row]->Present) return;
  OrderedNpcId = me->PartnerId(row);
  Join->Visible = 0;
  Leave->Visible = No->Visible = 1;
  // The partner now in battle can be recalled, any other one sent out.
  const bool active = row == me->MainPartnerRow;
  Fight->Visible = active ? 0 : 1;
  Recall->Visible = active ? 1 : 0;
  Question->SetText(base::Big5Text("要對") + me->Followers[row]->Name + base::Big5Text("做什麼指示?"));
  Show();
  IsOpen = 1;
}

void TNB_FNpcTeamMenu::JoinClick() {
  Close();
  // The join request's sender builds no body, so nothing goes on the wire.
}

// The buttons close through here and not through Hide alone, which would leave IsOpen set and the
// map clicks waiting.
void TNB_FNpcTeamMenu::Close() {
  Hide();
  IsOpen = 0;
}

// ---- the partner list

TNB_FNpcManageMenu::TNB_FNpcManageMenu() : TPartnerMenuBase("TNB_FNpcManageMenu", 140, 160, {290, 60}) {
  List = new widgets::TQo_SelectText(this);
  List->SetBounds(5, 25, 100, 130);
  List->Color = 0x1594FF;
  List->OnSelect = [this](int32_t index) { LineChosen(index); };
  // Centred across the menu, as its layout asks (over the x it also names).
  Choice("關閉", 45, 130, [this] { Hide(); });
  if (!theManageMenu) theManageMenu = this;
}

TNB_FNpcManageMenu::~TNB_FNpcManageMenu() {
  if (theManageMenu == this) theManageMenu = nullptr;
}

void TNB_FNpcManageMenu::FillPartnerList() {
  List->Clear();
  const player::TPlayer* me = PartnerMenusLocal();
  if (!me) return;
  // Numbers give the order of the list, rows the place in Followers; FindPartnerByNo leads from
  // one to the other, and a row of 0 is taken as none.
  for (uint8_t number = 1; number <= me->PartnerCount && number <= kMaxPartners; ++number) {
    const uint8_t row = me->FindPartnerByNo(number);
    if (row == 0 || !me->Followers[row]) continue;
    std::string line = me->Followers[row]->Name;
    if (row == me->MainPartnerRow) line += base::Big5Text("(出戰)");
    List->AddLine(line);
  }
}

void TNB_FNpcManageMenu::LineChosen(int32_t index) {
  const player::TPlayer* me = PartnerMenusLocal();
  if (!me || index < 0 || index >= me->PartnerCount) return;
  Hide();
  if (TNB_FNpcTeamMenu* menu = FNpcTeamMenu()) menu->OrderPartner(me->FindPartnerByNo(static_cast<uint8_t>(index + 1)));
}

// ---- the ride question's row

TNB_RidingMenu::TNB_RidingMenu() : TPartnerMenuBase("TNB_RidingMenu", 180, 110, Centred(180, 110)) {
  Line(10, 40, base::Big5Text("是否要騎馬"));
  Choice("騎馬", 10, 70, [this] { RideConfirmed(); });
  Choice("取消", 75, 70, [this] { Hide(); });
  if (!theRidingMenu) theRidingMenu = this;
}

TNB_RidingMenu::~TNB_RidingMenu() {
  if (theRidingMenu == this) theRidingMenu = nullptr;
}

// Hides in either case, also when the stored row is 0 and nothing was sent.
void TNB_RidingMenu::RideConfirmed() {
  player::TPlayer* me = PartnerMenusLocal();
  if (me && PartnerRow >= 1 && PartnerRow <= player::kPartnerRows) net::SendRidingPartner(me->PartnerId(PartnerRow));
  Hide();
}

// ---- the dialogs nothing shows

TNB_GoFightNpcMenu::TNB_GoFightNpcMenu() : TPartnerMenuBase("TNB_GoFightNpcMenu", 180, 110, {0, 60}) {
  Line(10, 40, base::Big5Text("是否要收回該出戰的NPC"));
  Choice("收戰", 10, 70, [this] {
    SendRecall();
    Hide();
  });
  Choice("取消", 75, 70, [this] { Hide(); });
}

TNB_GarrisonMenu::TNB_GarrisonMenu() : TPartnerMenuBase("TNB_GarrisonMenu", 180, 110, {0, 60}) {
  Line(10, 40, base::Big5Text("是否要收回該駐守的NPC"));
  // The garrison request has no body either: nothing goes out.
  Choice("收駐", 10, 70, [this] { Hide(); });
  Choice("取消", 75, 70, [this] { Hide(); });
}

TNB_EditNameMenu::TNB_EditNameMenu() : TPartnerMenuBase("TNB_EditNameMenu", 180, 110, {320, 360}) {
  Line(10, 20, base::Big5Text("身處亂世之中，隱姓埋名行事才方便"));
  Input = Line(10, 45, "");
  // Line makes its editors read-only; this one takes typing.
  Input->ReadOnly = 0;
  Choice("Ok", 30, 70, [this] { OkClick(); });
}

void TNB_EditNameMenu::OkClick() {
  // An empty name or the one accepted last keeps the dialog open and sends nothing; KeptName
  // starts empty.
  if (Input->Text.empty() || Input->Text == KeptName) return;
  KeptName = Input->Text;
  // The body is the community window's held partner, not the typed name.
  const TQo_EmotiomForm* window = EmotiomForm();
  net::SendPartnerRename(
      net::PartnerRenameRequest{window ? window->RenamePartnerId : 0, window ? window->RenamePartnerName : ""});
  Hide();
}

}  // namespace community
