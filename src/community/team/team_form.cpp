/*
 * Runs the team window: partners with their duties above, five to a page, and the party's members
 * below. Paint calls RefreshRows and ShowPartnerPanels before drawing, so the buttons, DutyState
 * and MemberIds are rebuilt from the local player at each paint, and the click handlers work on
 * the result. ClickDutyButton opens the duty popup for a line; ClickPartnerSlot carries a duty
 * out, checking it, sending it and moving a running fight on. A rename lives across paints in the
 * Rename fields until CommitRename or RefreshRows ends it. Dismissals ask first and send from the
 * answer.
 */
#include "community/team/team_form.h"

#include <optional>
#include <tuple>

#include "actors/figures/talk_person.h"
#include "actors/figures/window_figures.h"
#include "actors/hum_manage.h"
#include "actors/messages/player_cache.h"
#include "actors/persons/follow_npc.h"
#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/screen/draw_helpers.h"
#include "items/bag/forage_partner.h"
#include "items/windows/express_form.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "net/message_groups.h"
#include "net/messages/community/team_messages.h"
#include "net/messages/partners/partner_messages.h"
#include "net/protocol.h"
#include "player/local_player_seam.h"
#include "player/partner_windows/mini_pet_info.h"
#include "player/partners/pet_status_form.h"
#include "player/player.h"
#include "seams/crafting_tools.h"
#include "seams/fight.h"
#include "seams/housing_utensils.h"
#include "seams/hud.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/drawing/element_icon.h"
#include "widgets/drawing/value_bars.h"
#include "widgets/input_device.h"
#include "widgets/text/message_markup.h"
#include "widgets/widget_state.h"

namespace community {
namespace {

THJ_TeamForm* theTeamForm = nullptr;

constexpr int32_t kLinePitch = 37, kMemberPitch = 75;
constexpr uint8_t kNoTeam = 0, kTeamFormLeader = 1;
// Indexed by the duty state, so the order must follow its values; SetDutyPicture uses btn_Dead for
// a state above 4.
constexpr const char* kDutyPictures[5] = {"Btn_Await", "btn_MainPet", "Btn_AssignRide_1", "Btn_Make_1",
                                          "btn_AssignFight_1"};

using widgets::Notice;

player::TPlayer* TeamFormLocal() {
  actors::THumManage* people = actors::HumManage();
  return people ? &player::LocalPlayerOf(*people) : nullptr;
}

// In a fight means fighting, not watching (state 4).
bool InFight(const player::TPlayer& me) { return me.FightState != 0 && me.FightState != 4; }

// A fighter waits for its command: the player's side is the one to act.
bool PlayersTurn() { return base::Service<seams::Fight>().CurrentFighterKind().has_value(); }

// Null for a row outside 1..kPartnerRows, an empty place or a partner not present, so callers can
// pass the 0 of a failed lookup straight in.
actors::TFollowNpc* Partner(player::TPlayer& me, uint8_t row) {
  if (row < 1 || row > player::kPartnerRows) return nullptr;
  actors::TFollowNpc* f = me.Followers[row].get();
  return f && f->Present ? f : nullptr;
}

const actors::THuman* TeamFormPlayerInView(uint32_t id) {
  actors::THumManage* people = actors::HumManage();
  const int32_t slot = people && id != 0 ? people->FindPlayerSlot(static_cast<int32_t>(id)) : 0;
  return slot > 0 ? people->Player(slot) : nullptr;
}

void TeamFormSendRecall() { net::FConnect().SendMsg(net::MsgPartnerDeploy, 2, 0); }

// The right button on a duty button takes the duty popup away.
void HidePartnerPopup() {
  if (player::KP_PetStatusForm* popup = player::PetStatusForm(); popup && popup->Visible) popup->Hide();
}

void Pic(const char* name, int32_t x, int32_t y) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  if (const int32_t index = db->GetPicIndex(name); index >= 0) db->Draw(index, x, y, 1, 0);
}

}  // namespace

THJ_TeamForm* TeamForm() { return theTeamForm; }

// Makes the widgets for five partner lines and three member rows once; afterwards the refresh
// methods just switch their visibility, picture and text. The widget arrays are indexed by line or
// row from 1, and the Tag of a clickable row widget carries that index to its handler.
THJ_TeamForm::THJ_TeamForm() {
  Name = "THJ_TeamForm";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_Team_2", .W = 334, .H = 551, .WholeRectangle = true});
  for (auto [picture, x, y, w, h] :
       {std::tuple{"Btn_Close_1", 127, 522, 88, 25}, std::tuple{"Btn_Close_s_1", 312, 23, 17, 17}}) {
    widgets::TQo_FixedButton* close = widgets::PictureButton(this, picture, x, y, w, h);
    close->OnClick = [this] { Close(); };
  }
  LeaveButton = widgets::PictureButton(this, "btn_LeaveTeam_1", 100, 265, 88, 25);
  LeaveButton->OnClick = [this] { ClickLeaveTeam(); };
  Back = widgets::PictureButton(this, "Btn_ArrowL_1", 113, 240, 17, 27);
  Back->OnClick = [this] { PageBack(); };
  Forward = widgets::PictureButton(this, "Btn_ArrowR_1", 210, 240, 17, 27);
  Forward->OnClick = [this] { PageForward(); };
  OrganButton = widgets::PictureButton(this, "btn_battleorgan", 236, 240, 88, 25);
  OrganButton->OnClick = [this] { OpenBattleOrgan(); };
  OrganButtonGrey = widgets::PictureButton(this, "btn_battleorgan_gray", 236, 240, 88, 25);
  OrganButton->Visible = OrganButtonGrey->Visible = 0;
  for (int32_t k = 1; k <= 5; ++k) {
    const int32_t y = 58 + kLinePitch * (k - 1);
    auto* panel = new player::TWy_MiniPetInfo(this);
    panel->SetPos(24, y);
    // The figure before the name, the level and gauges after it.
    panel->InfoOffset = {115, 0};
    panel->Visible = 0;
    PartnerPanels[static_cast<size_t>(k)] = panel;
    auto* element = new widgets::TWy_ElementIconPanel(this);
    element->SetElement(0, 182, y + 1, 25, 25, {}, -1, 0);
    element->Visible = 0;
    PartnerElements[static_cast<size_t>(k)] = element;
    auto* name = new widgets::TQo_Editor(this);
    name->SetPicture("", 53, y + 1, 86, 22, 0, 0, 0, 0, 0);
    name->Color = kWhite;
    name->ReadOnly = 1;
    name->SetMaxLength(14);
    name->SetInputKind(3);
    name->Tag = k;
    name->OnClickTag = [this](int32_t line) { BeginRename(line); };
    Names[static_cast<size_t>(k)] = name;
    widgets::TQo_FixedButton* duty = widgets::PictureButton(this, kDutyPictures[0], 208, y, 56, 25);
    duty->Tag = k;
    duty->OnClickTag = [this](int32_t line) { ClickDutyButton(line); };
    duty->OnRightMouseDown = [] { HidePartnerPopup(); };
    DutyButtons[static_cast<size_t>(k)] = duty;
    // Lies exactly on the duty button, so RefreshRows hides that one whenever it shows this.
    widgets::TQo_FixedButton* dead = widgets::PictureButton(this, "Icon_FNpcDead", 208, y, 56, 25);
    dead->Tag = k;
    dead->OnClickTag = [this](int32_t line) { ClickDeadIcon(line); };
    DeadIcons[static_cast<size_t>(k)] = dead;
    widgets::TQo_FixedButton* expel = widgets::PictureButton(this, "Btn_AssignLeave_1", 264, y, 56, 25);
    expel->Tag = k;
    expel->OnClickTag = [this](int32_t line) { ClickExpelPartner(line); };
    ExpelButtons[static_cast<size_t>(k)] = expel;
  }
  for (int32_t i = 1; i <= 3; ++i) {
    const int32_t y = 323 + kMemberPitch * (i - 1);
    widgets::TQo_FixedButton* expel = widgets::PictureButton(this, "Btn_AssignLeave_1", 255, y, 56, 25);
    expel->Tag = i;
    expel->OnClickTag = [this](int32_t row) { ClickMemberExpel(row); };
    MemberExpel[static_cast<size_t>(i)] = expel;
    // No click handler: a member who does not lead sees this one in place of the working button.
    MemberExpelGrey[static_cast<size_t>(i)] = widgets::PictureButton(this, "Btn_AssignLeave_2", 255, y, 56, 25);
    // A figure for drawing alone; DrawMember copies a member's looks into it at each paint.
    portraits_[static_cast<size_t>(i)] = std::make_unique<actors::THuman>(-2);
    auto* element = new widgets::TWy_ElementIconPanel(this);
    element->SetElement(0, 218, y + 1, 25, 25, {}, -1, 0);
    element->Visible = 0;
    MemberElements[static_cast<size_t>(i)] = element;
  }
  if (!theTeamForm) theTeamForm = this;
}

THJ_TeamForm::~THJ_TeamForm() {
  if (theTeamForm == this) theTeamForm = nullptr;
}

void THJ_TeamForm::Toggle() {
  Page = 1;
  if (Visible) return Hide();
  Show();
}

void THJ_TeamForm::PageBack() {
  if (Page > 1) --Page;
}

void THJ_TeamForm::PageForward() {
  const player::TPlayer* me = TeamFormLocal();
  // Rounds up, five to a page: 5 partners give 1 page, 6 give 2, and none still gives 1.
  const int32_t pages = me && me->PartnerCount > 0 ? (me->PartnerCount - 1) / 5 + 1 : 1;
  if (Page < pages) ++Page;
}

void THJ_TeamForm::SetDutyPicture(int32_t line, uint8_t state) {
  widgets::TQo_FixedButton* duty = DutyButtons[static_cast<size_t>(line)];
  duty->SetPicture(state <= 4 ? kDutyPictures[state] : "btn_Dead", duty->X, duty->Y, 56, 25, 0, 0, 0, 56, 25);
}

// Hides the row buttons and names first and then shows what the player's present state allows, so
// a partner or member who left needs no handling of his own. Without a player it stops after the
// hiding.
void THJ_TeamForm::RefreshRows() {
  player::TPlayer* me = TeamFormLocal();
  for (size_t i = 1; i <= 3; ++i) MemberExpel[i]->Visible = MemberExpelGrey[i]->Visible = 0;
  const int32_t count = me ? me->PartnerCount : 0;
  Back->Visible = Forward->Visible = count > 5 ? 1 : 0;
  if (count <= 5) Page = 1;
  for (int32_t k = 1; k <= 5; ++k) {
    Names[static_cast<size_t>(k)]->Visible = 0;
    Names[static_cast<size_t>(k)]->SetHint("");
    DutyButtons[static_cast<size_t>(k)]->Visible = DeadIcons[static_cast<size_t>(k)]->Visible = 0;
    ExpelButtons[static_cast<size_t>(k)]->Visible = 0;
  }
  DutyState.fill(Standby);
  if (!me) return;
  // A rename whose number now names another partner is dropped.
  if (RenameNumber != 0 && me->PartnerId(me->FindPartnerByNo(RenameNumber)) != RenameNpcId) {
    // The number gives the line on its page: number 7 is line (7 - 1) % 5 + 1 = 2. The old name
    // goes back and nothing is sent.
    widgets::TQo_Editor* editor = Names[static_cast<size_t>((RenameNumber - 1) % 5 + 1)];
    editor->SetPicture("", editor->X, editor->Y, editor->W, editor->H, 0, 0, 0, 0, 0);
    editor->ReadOnly = 1;
    editor->SetText(RenameText);
    RenameNumber = RenameRow = 0;
    RenameNpcId = 0;
  }
  // A refresh sets this back to the main partner, so an id stored by a click lasts until the next
  // paint. PartnerRow is left alone, and ExpelPartnerConfirmed relies on that.
  PartnerNpcId = me->MainPartnerId;
  // While a battle partner is set every listed partner has its duty button.
  const bool battlePartner = me->MainPartnerId != 0;
  for (int32_t k = 1; k <= 5; ++k) {
    const uint8_t number = NumberOnLine(k);
    // A number past the count gives row 0, for which Partner returns null and the line stays
    // hidden.
    const uint8_t row = number <= count ? me->FindPartnerByNo(number) : 0;
    actors::TFollowNpc* partner = Partner(*me, row);
    if (!partner) continue;
    const size_t line = static_cast<size_t>(k);
    ExpelButtons[line]->Visible = 1;
    if (partner->PartnerKind == 1 || partner->PartnerKind == 2 || battlePartner) DutyButtons[line]->Visible = 1;
    if (partner->PartnerKind == 1) Names[line]->SetHint(base::Big5Text("可改名字"));
    Names[line]->Visible = 1;
    // The line being renamed keeps its text; otherwise each paint would wipe what is typed.
    if (RenameNumber != number) Names[line]->SetText(partner->Name);
    uint8_t state = Standby;
    // The tests run from weak to strong and the last match wins: a ridden partner who is also in
    // the line-up ends as Lineup, and PartnerCannotFight beats them all.
    if (battlePartner && me->PartnerId(row) == me->MainPartnerId) state = MainPartner;
    // A partner fallen in the castle war shows as dead until a later duty
    // (ridden, line-up, making) names it.
    bool fallen = partner->CastleWarDead != 0;
    if (partner->Mounted) state = Ridden, fallen = false;
    if (me->LineupPos(row) != 0) state = Lineup, fallen = false;
    if (me->WorkingPartnerRow != 0 && me->WorkingPartnerRow == row) state = Making, fallen = false;
    if (me->PartnerCannotFight(row, false)) {
      state = CannotFight;
      DutyButtons[line]->Visible = 0;
      DeadIcons[line]->Visible = 1;
      // Out of lives, or else disliking its owner.
      const bool dislike = partner->Lives != 0;
      DeadIcons[line]->SetPicture(dislike ? "Icon_ForbitFight" : "Icon_FNpcDead", 208, DeadIcons[line]->Y, 56, 25, 0, 0,
                                  0, 56, 25);
    }
    // DutyState keeps the real duty, while fallen changes the picture alone: a fallen partner on
    // standby shows the CannotFight picture but stays Standby here.
    DutyState[number] = state;
    if (DutyButtons[line]->Visible) SetDutyPicture(k, fallen ? CannotFight : state);
  }
  // The party team: the leader sees his members, a member the leader first.
  MemberIds.fill(0);
  LeaveButton->Visible = me->TeamState != kNoTeam ? 1 : 0;
  if (me->TeamState == kTeamFormLeader) {
    LeaveButton->SetPicture("btn_DismissTeam_1", 100, 265, 88, 25, 0, 0, 0, 88, 25);
    // MemberIds keeps the index of TeamMembers here and leaves place 0 empty; ClickMemberExpel
    // needs that, as it reads TeamMembers with the clicked row.
    for (uint8_t m = 1; m <= me->TeamMemberCount && m <= 3; ++m) {
      MemberIds[m] = me->TeamMembers[m].Id;
      MemberExpel[m]->Visible = 1;
    }
  } else if (me->TeamState != kNoTeam) {
    LeaveButton->SetPicture("btn_LeaveTeam_1", 100, 265, 88, 25, 0, 0, 0, 88, 25);
    MemberIds[0] = static_cast<uint32_t>(me->LeaderId);
    // With leader 10 and members 20, 30 (the player) and 40, MemberIds becomes 10, 20, 40: the
    // player's own entry is left out and the gap closed.
    size_t next = 1;
    for (uint8_t m = 1; m <= me->TeamMemberCount && m <= 3; ++m) {
      if (me->TeamMembers[m].Id == static_cast<uint32_t>(me->Id)) continue;
      MemberIds[next] = me->TeamMembers[m].Id;
      MemberExpelGrey[next++]->Visible = 1;
    }
  }
  // The member rows' element icons, in the order the rows are drawn.
  size_t shown = 0;
  for (size_t i = 1; i <= 3; ++i) MemberElements[i]->Visible = 0;
  for (uint32_t id : MemberIds) {
    if (id == 0 || id == static_cast<uint32_t>(me->Id) || shown == 3) continue;
    const actors::TWorldPlayer* p =
        actors::WHumManage() ? actors::WHumManage()->FindPlayer(static_cast<int32_t>(id)) : nullptr;
    // The row is used up even when the cache lacks this member, just as Paint counts it, so the
    // icons stay beside the right figures.
    widgets::TWy_ElementIconPanel* element = MemberElements[++shown];
    if (!p) continue;
    element->SetElement(p->Attr24, -1, -1, -1, -1, {}, -1, 0);
    element->Visible = 1;
  }
  OrganButton->Visible = OrganButtonGrey->Visible = 0;
  seams::Fight& fight = base::Service<seams::Fight>();
  if (InFight(*me) && fight.BattleOrganOffered()) {
    // The button works on the player's own turn; otherwise the grey one takes its place.
    const bool current = fight.IsCurrentFighter(static_cast<uint32_t>(me->Id));
    OrganButton->Visible = current ? 1 : 0;
    OrganButtonGrey->Visible = current ? 0 : 1;
  }
}

// Runs after RefreshRows in Paint and fills the lines' figure panels and element icons by the same
// number-to-row lookup, so both agree on who stands on a line. Unlike the duty buttons, these do
// not depend on the partner's kind.
void THJ_TeamForm::ShowPartnerPanels() {
  player::TPlayer* me = TeamFormLocal();
  const int32_t count = me ? me->PartnerCount : 0;
  for (int32_t k = 1; k <= 5; ++k) {
    const size_t line = static_cast<size_t>(k);
    const uint8_t number = NumberOnLine(k);
    const uint8_t row = me && number <= count ? me->FindPartnerByNo(number) : 0;
    const actors::TFollowNpc* partner = me ? Partner(*me, row) : nullptr;
    PartnerPanels[line]->Visible = PartnerElements[line]->Visible = partner ? 1 : 0;
    if (!partner) continue;
    PartnerElements[line]->SetElement(partner->Element, -1, -1, -1, -1, {}, -1, 0);
    PartnerPanels[line]->SourceKind = 0;
    PartnerPanels[line]->PartnerRow = row;
    Names[line]->Visible = 1;
  }
}

void THJ_TeamForm::OpenBattleOrgan() {
  base::Service<seams::Fight>().OpenBattleOrgan();
  Hide();
}

// Just takes the party buttons away once the team is gone; RefreshRows is what brings them back.
void THJ_TeamForm::RefreshTeamButtons() {
  const player::TPlayer* me = TeamFormLocal();
  if (me && me->TeamState != kNoTeam) return;
  LeaveButton->Visible = 0;
  for (size_t i = 1; i <= 3; ++i) MemberExpel[i]->Visible = MemberExpelGrey[i]->Visible = 0;
}

void THJ_TeamForm::ClickDutyButton(int32_t line) {
  player::TPlayer* me = TeamFormLocal();
  player::KP_PetStatusForm* popup = player::PetStatusForm();
  if (!me || line < 1 || line > 5) return;
  // An open popup is closed before the fight is looked at, so a second click on a duty button
  // takes it away even between turns.
  if (popup && popup->Visible) return popup->Hide();
  if (InFight(*me) && !PlayersTurn()) return;
  const uint8_t number = NumberOnLine(line);
  // A partner at work is asked about pausing the job instead (the utensils
  // keep the job and skip the question while one is already asked).
  if (DutyState[number] == Making) return base::Service<seams::HousingUtensils>().AskPauseMaking();
  const uint8_t row = me->FindPartnerByNo(number);
  if (!popup || !Partner(*me, row)) return;
  // The row indexes Followers and the number DutyState, so the popup is given both.
  popup->PartnerRow = row;
  popup->TeamSlot = number;
  popup->Show();
}

// Shows the first reason that applies and no other, so the order decides the message: a player who
// fishes and is in a fight reads about the fishing.
bool THJ_TeamForm::RideRefused(const player::TPlayer& me) const {
  const char* refusal = me.Fishing != 0 || me.FishState != 0 ? "正在釣魚中，取消動作"
                        : me.AutoGathering != 0              ? "自動採集中，取消動作"
                        : me.Digging != 0                    ? "挖掘中，取消動作"
                        : me.ShapeBodyKind != 0              ? "變身不可騎乘夥伴"
                        : InFight(me)                        ? "戰鬥中不可點選"
                        : me.VehicleItemId != 0              ? "交通工具使用中，不能騎乘夥伴"
                        : me.InHotSpring != 0                ? "洗澡中，無法騎乘夥伴"
                        : me.StallOpen() || me.StallFlag     ? "正在擺攤，不能騎乘夥伴"
                                                             : nullptr;
  if (refusal) Notice(refusal, 2000);
  return refusal != nullptr;
}

// Carries out a duty for a partner number. DutyState[number] is read as the wanted duty, so it
// must be written after the last RefreshRows, which puts the present duty there.
void THJ_TeamForm::ClickPartnerSlot(uint8_t number) {
  player::TPlayer* me = TeamFormLocal();
  if (!me || number < 1 || number > player::kPartnerRows) return;
  // True when this click would use up the waiting fighter's command; AfterCommand does nothing
  // without it.
  bool commanded = false;
  if (InFight(*me)) {
    if (!PlayersTurn()) return;
    commanded = true;
  }
  const uint8_t row = me->FindPartnerByNo(number);
  actors::TFollowNpc* partner = Partner(*me, row);
  if (!partner) return;
  if (partner->CastleWarDead) return Notice("城戰期間,陣亡夥伴不能再出戰", 1200);
  const uint32_t npcId = me->PartnerId(row);
  const bool active = row == me->MainPartnerRow;
  const bool inLineup = me->LineupPos(row) != 0;
  seams::Fight& organ = base::Service<seams::Fight>();
  // A refused duty is no command: the fighter may still give one.
  switch (DutyState[number]) {
    case Standby:
      // A partner the fight forces to take part can be neither recalled nor taken out of the
      // line-up.
      if ((active || inLineup) && organ.IsForcedFighter(npcId)) {
        Notice("該NPC為強制出戰", 1200);
        return CommitRename();
      }
      // The main partner is recalled and a line-up partner withdrawn by id; for any other one
      // nothing is given up, so the fight keeps waiting.
      if (active) {
        PartnerNpcId = npcId;
        TeamFormSendRecall();
      } else if (inLineup) {
        PartnerNpcId = npcId;
        net::SendPartnerLineupId(5, npcId);
      } else {
        commanded = false;
      }
      // In the fight a standby only moves the fight on: no fighter is marked.
      if (InFight(*me) && !partner->Mounted) {
        if (commanded) {
          base::Service<seams::Fight>().AdvanceToNextFighter();
          Hide();
        }
        return CommitRename();
      }
      // A 1 asks ToggleRide for a dismount, which sends nothing unless this row is the one ridden.
      RideFlag[row] = 1;
      ToggleRide(row);
      break;
    case MainPartner:
      if (active) return CommitRename();
      if (me->MainPartnerRow != 0 && organ.IsForcedFighter(me->PartnerId(me->MainPartnerRow))) {
        Notice("跟隨著為為強制出戰,無法出戰", 1200);
        return CommitRename();
      }
      if (organ.IsForbiddenFighter(npcId)) {
        Notice("該NPC禁止出戰", 1200);
        return CommitRename();
      }
      if (me->PartnerCannotFight(row, true) || (InFight(*me) && inLineup)) return CommitRename();
      PartnerNpcId = npcId;
      net::SendPartnerDeploy(npcId);
      // A partner sent out must not stay ridden, so the same step gets the player off it.
      RideFlag[row] = 1;
      ToggleRide(row);
      break;
    case Ridden:
      if (RideRefused(*me)) return CommitRename();
      // Riding ends any deployment first, also when the partner to ride is the one deployed.
      if (me->MainPartnerRow != 0) TeamFormSendRecall();
      RideFlag[row] = 0;
      ToggleRide(row);
      break;
    case Lineup:
      if (InFight(*me) && base::Service<seams::Fight>().FightFieldExists()) {
        Notice("戰鬥中副將只能設定參戰一次", 2000);
        return CommitRename();
      }
      if (active) {
        Notice("無法設定跟隨NPC為參戰", 2000);
        return CommitRename();
      }
      if (inLineup) return CommitRename();
      PartnerNpcId = npcId;
      net::SendPartnerLineupId(4, npcId);
      RideFlag[row] = 1;
      ToggleRide(row);
      break;
    default:
      break;
  }
  // A duty refused by the checks above has already returned and does not reach this point, so it
  // leaves the fighter's turn open.
  AfterCommand(commanded);
  CommitRename();
}

void THJ_TeamForm::AfterCommand(bool commanded) {
  if (!commanded) return;
  seams::Fight& fight = base::Service<seams::Fight>();
  // Only a player fighter counts as having given its command; a partner's
  // turn just moves on.
  const std::optional<uint8_t> kind = fight.CurrentFighterKind();
  if (kind == 1 || kind == 2) fight.MarkCurrentFighterActed();
  fight.AdvanceToNextFighter();
  Hide();
}

// Reads RideFlag[row] as the state before the toggle: 0 mounts the partner, 1 dismounts it.
// Callers therefore set the flag to the opposite of what they want.
void THJ_TeamForm::ToggleRide(uint8_t row) {
  player::TPlayer* me = TeamFormLocal();
  if (!me || row < 1 || row > player::kPartnerRows) return;
  if (RideFlag[row] == 0 && (me->VehicleItemId != 0 || InFight(*me))) return;
  actors::TFollowNpc* partner = Partner(*me, row);
  if (!partner) return;
  if (partner->CastleWarDead) return Notice("無法騎乘", 1200);
  bool dismounted = false;
  if (RideFlag[row] == 0) {
    // Marks the change at once on this side, without waiting for an answer, and clears Mounted on
    // all others so that one partner at most is ridden.
    for (uint8_t r = 1; r <= player::kPartnerRows; ++r)
      if (actors::TFollowNpc* f = Partner(*me, r)) f->Mounted = r == row ? 1 : 0;
    me->RiddenRow = row;
    net::SendPartnerSlotId(11, row, me->PartnerId(row));
  } else if (me->Riding != 0 && me->RiddenRow == row) {
    net::SendPartnerSlotId(12, row, me->PartnerId(row));
    RideFlag.fill(0);
    dismounted = true;
  }
  // A dismount leaves RiddenRow at the old row, so running this loop then would set that row's
  // flag again right after fill(0) cleared it.
  if (!dismounted)
    for (uint8_t r = 1; r <= player::kPartnerRows; ++r) RideFlag[r] = r == me->RiddenRow ? 1 : 0;
}

void THJ_TeamForm::BeginRename(int32_t line) {
  player::TPlayer* me = TeamFormLocal();
  if (!me || line < 1 || line > 5) return;
  const uint8_t number = NumberOnLine(line);
  // A click into the editor already open must not go on, or the CommitRename below would send the
  // half-typed name.
  if (number == RenameNumber) return;
  if (RenameNumber != 0) CommitRename();
  const uint8_t row = me->FindPartnerByNo(number);
  actors::TFollowNpc* partner = Partner(*me, row);
  if (!partner || partner->PartnerKind != 1) return;
  widgets::TQo_Editor* editor = Names[static_cast<size_t>(line)];
  editor->ReadOnly = 0;
  editor->SetPicture("Panel26", editor->X, editor->Y, editor->W, editor->H, 0, 0, 0, 0, 0);
  RenameText = editor->Text;
  RenameNumber = number;
  RenameRow = row;
  // Numbers can shift when partners change; the id lets RefreshRows notice that this number now
  // names someone else.
  RenameNpcId = me->PartnerId(row);
}

// Does nothing without a running rename, so other commands can call it freely. The edit ends
// whether or not a name was sent, and the next RefreshRows writes the partner's current name back
// into the line.
void THJ_TeamForm::CommitRename() {
  if (RenameNumber == 0) return;
  widgets::TQo_Editor* editor = Names[static_cast<size_t>((RenameNumber - 1) % 5 + 1)];
  player::TPlayer* me = TeamFormLocal();
  const std::string text = editor->Text;
  const uint8_t row = me ? me->FindPartnerByNo(RenameNumber) : 0;
  // Empty or unchanged text, text the word list refuses, or a number without a partner sends
  // nothing.
  if (!text.empty() && text != RenameText && base::Service<seams::MainForm>().PassesWordList(text) && row != 0) {
    PartnerRow = row;
    PartnerNpcId = me->PartnerId(row);
    RenameText = text;
    net::SendPartnerRename(net::PartnerRename{PartnerRow, RenameText});
    RenameText.clear();
  }
  editor->SetPicture("", editor->X, editor->Y, editor->W, editor->H, 0, 0, 0, 0, 0);
  editor->ReadOnly = 1;
  RenameNumber = RenameRow = 0;
  RenameNpcId = 0;
}

// Without game tables no item can be recognised as default, so anything in slots 1 to 6 counts as
// worn; slots 7 to 11 count whatever they hold.
bool THJ_TeamForm::WearsEquipment(const actors::TFollowNpc& partner) {
  const gamedb::TGameTables* tables = actors::Tables();
  bool worn = false;
  // An item of the NPC's own default set does not count: the slot keeps no
  // flag of its own that would make it count.
  for (uint8_t slot = 1; slot <= 6; ++slot) {
    const uint16_t item = partner.MainEquip[slot].ItemId;
    worn = worn || (item != 0 && !(tables && gamedb::IsNpcListedEquip(tables->Npc, partner.Id, item)));
  }
  for (uint8_t slot = 7; slot <= 11; ++slot) worn = worn || partner.ExtraEquip[slot].ItemId != 0;
  return worn;
}

// Works through the reasons that hold a partner back, shows the first that applies, and asks for
// confirmation when none does. While a utensil is in use it does nothing at all.
void THJ_TeamForm::ClickExpelPartner(int32_t line) {
  player::TPlayer* me = TeamFormLocal();
  if (!me || line < 1 || line > 5 || me->UsingUtensil != 0) return;
  const uint8_t number = NumberOnLine(line);
  const uint8_t row = me->FindPartnerByNo(number);
  actors::TFollowNpc* partner = Partner(*me, row);
  if (!partner) return;
  const uint32_t npcId = me->PartnerId(row);
  const items::TVX_ExpressForm* express = items::CurrentExpressWindow();
  if (DutyState[number] == Making) return Notice("製作物品中，不可驅逐！", 2000);
  // The window keeps the partner it sends while the delivery runs, shown or not.
  if (express && npcId != 0 && express->PartnerId == npcId) return Notice("快遞中的夥伴，無法驅逐", 1200);
  if (npcId != 0 && items::ForagingPartnerId() == npcId) return Notice("找尋物品中的夥伴，不可驅逐", 1200);
  if (partner->ForSale != 0) return Notice("販售中的夥伴，無法驅逐", 1200);
  if (partner->CastleWarDead) return Notice("城戰期間,陣亡夥伴不能放逐", 1200);
  if (partner->Mounted) return Notice("騎乘時不可放逐!", 1500);
  // Tests FightState itself and not InFight, so watching a fight blocks a dismissal too.
  if (me->FightState != 0) return Notice("戰鬥中不可以放逐夥伴", 1200);
  if (WearsEquipment(*partner)) {
    widgets::NoticeBoxes().ShowText(base::Big5Text("請卸下") + partner->Name + base::Big5Text("的裝備, 再執行驅逐"),
                                    2000);
    return;
  }
  PartnerNpcId = npcId;
  // The row waits here for the answer; ExpelPartnerConfirmed takes no argument and sends this
  // field.
  PartnerRow = row;
  seams::TTalkPerson speaker;
  speaker.Id = PartnerNpcId;
  speaker.PersonKind = 3;
  speaker.NpcId = static_cast<uint16_t>(PartnerNpcId);  // the figure the box draws
  speaker.Name = partner->Name;
  const gamedb::TGameTables* tables = actors::Tables();
  const bool hired = tables && tables->Npc.Word116Of(static_cast<int32_t>(npcId)) != 0;
  // The question is read as markup, #R among it, so the name is escaped to show its own signs as
  // text. A hired partner gets the longer question.
  const std::string question = base::Big5Text(hired ? "確定要放逐#R你所雇用的傭兵角色/#R" : "確定要放逐") +
                               widgets::EscapeMarkup(partner->Name) + base::Big5Text("？");
  widgets::TalkBoxes().AskWithSpeaker(
      speaker, question, [this] { ExpelPartnerConfirmed(); }, [] {});
}

void THJ_TeamForm::ExpelPartnerConfirmed() {
  const player::TPlayer* me = TeamFormLocal();
  // A fight may have begun while the question stood open, so this is tested again.
  if (me && me->FightState != 0) return Notice("戰鬥中不可以放逐夥伴", 1200);
  net::SendPartnerFormSlot(PartnerRow);
  // The potential window may show the partner that is leaving.
  base::Service<seams::CraftingTools>().HidePotentialWindow();
}

void THJ_TeamForm::ClickDeadIcon(int32_t line) {
  if (line < 1 || line > 5) return;
  // Reads the reason back from the picture RefreshRows chose. A negative index means no picture,
  // so the test for 0 or more keeps two missing pictures from counting as equal.
  const bool dislike =
      DeadIcons[static_cast<size_t>(line)]->PicIndex >= 0 && widgets::PictureDatabase() &&
      DeadIcons[static_cast<size_t>(line)]->PicIndex == widgets::PictureDatabase()->GetPicIndex("Icon_ForbitFight");
  Notice(dislike ? "厭惡度大於80不可出戰" : "生命數為零無法出戰！", 2000);
}

void THJ_TeamForm::ClickLeaveTeam() {
  const player::TPlayer* me = TeamFormLocal();
  if (!me || me->TeamState == kNoTeam) return;
  const bool leader = me->TeamState == kTeamFormLeader;
  // Copied now, so the answer names the leader the question was about, even if the player's state
  // changes meanwhile.
  const uint32_t leaderId = static_cast<uint32_t>(me->LeaderId);
  widgets::TQo_TalkMsgFormPlus* box = widgets::TalkBoxes().Box(widgets::TTalkBoxService::Dialogue::Ask);
  if (!box) return;
  // The leader asks with his own portrait, a member with the leader's when
  // the leader is in view.
  const actors::THuman* asker = leader ? me : TeamFormPlayerInView(leaderId);
  seams::TTalkPerson speaker;
  if (asker) speaker = actors::TalkPersonOf(*asker, leader ? 1 : 2);
  box->SetDialogOnly(0);
  box->SetSpeaker(asker ? &speaker : nullptr, 0, 1);
  // Leaving and dismissing send the same request with the leader's id; the wording of the question
  // is what differs.
  box->Ask(
      base::Big5Text(leader ? "確定要解散此隊伍?" : "確定要離開此隊伍?"), 0,
      [leaderId] { net::SendTeamId(4, leaderId); }, [] {}, 0);
}

void THJ_TeamForm::ClickMemberExpel(int32_t row) {
  const player::TPlayer* me = TeamFormLocal();
  if (!me || row < 1 || row > 3 || MemberIds[static_cast<size_t>(row)] == 0) return;
  ChosenMember = row;
  const std::string name = actors::WHumManage() ? [&] {
    const actors::TWorldPlayer* p = actors::WHumManage()->FindPlayer(static_cast<int32_t>(MemberIds[row]));
    return p ? p->Name : std::string();
  }()
                                                : std::string();
  seams::TTalkPerson speaker;
  speaker.Id = MemberIds[static_cast<size_t>(row)];
  speaker.PersonKind = 2;
  speaker.Name = name;
  widgets::TalkBoxes().AskTimedBy(
      &speaker, base::Big5Text("你確定要請") + widgets::EscapeMarkup(name) + base::Big5Text("離開這個隊伍嗎？"), 5000,
      [this] {
        // The player may have stopped leading while the box stood open, so this is tested again
        // before sending.
        const player::TPlayer* leader = TeamFormLocal();
        if (!leader || leader->TeamState != kTeamFormLeader) return;
        ExpelMemberId = leader->TeamMembers[static_cast<size_t>(ChosenMember)].Id;
        net::SendTeamId(9, ExpelMemberId);
      },
      [] {}, [] {});
}

// Draws row i, 75 pixels below the one before: row 2 starts 290 + 75 = 365 below the window's top.
// A member the cache lacks leaves the row blank.
void THJ_TeamForm::DrawMember(int32_t i, uint32_t id, TPoint at) {
  const int32_t x0 = at.X + 30, y0 = at.Y + 290 + kMemberPitch * (i - 1);
  const actors::TWorldPlayer* p =
      actors::WHumManage() ? actors::WHumManage()->FindPlayer(static_cast<int32_t>(id)) : nullptr;
  if (!p) return;
  actors::THuman& figure = *portraits_[static_cast<size_t>(i)];
  figure.BodyKind = p->BodyKind;
  figure.LookNo = p->LookNo;
  figure.LookPattern = p->LookPattern;
  figure.ScreenX = x0 + 25;
  figure.ScreenY = y0 + 36;
  figure.ActionRow = 1;
  figure.FrameNo = 0;
  actors::DrawHumanFigure(figure, 0, true);
  media::TextWriter.TextOut(x0 + 75, y0 + 10, 0, kWhite, 0, 120, 16, p->Name, nullptr, 0, 0);
  base::Service<seams::Hud>().DrawLevel(p->Level, x0 + 185, y0 + 10);
  // The maxima are not read from the cached entry; they come from the formulas by total level, and
  // stay 0 without game tables.
  int32_t maxHp = 0, maxSp = 0;
  if (const gamedb::TGameTables* tables = actors::Tables()) {
    const int32_t level = gamedb::TotalLevel(p->Level, p->Rebirths);
    maxHp = tables->Calculator.FormulaValueA(level, p->Attr29, 0, 0);
    maxSp = tables->Calculator.FormulaValueB(level, p->Attr33, 0, 0);
  }
  Pic("Word_Hp_2", x0 + 77, y0 + 30);
  widgets::DrawHpBar(p->Hp, maxHp, {x0 + 100, y0 + 32}, -1, -1, {x0 + 101, y0 + 33});
  Pic("Word_Sp_2", x0 + 77, y0 + 44);
  widgets::DrawSpBar(p->Sp, maxSp, {x0 + 100, y0 + 46}, -1, -1, {x0 + 101, y0 + 47});
}

// The order matters: the refresh decides which widgets show before the base class paints them, and
// the figures and page number are drawn over the result.
void THJ_TeamForm::Paint() {
  RefreshRows();
  ShowPartnerPanels();
  widgets::TQo_FixedForm::Paint();
  const TPoint at = GetScreenPos();
  int32_t i = 0;
  const player::TPlayer* me = TeamFormLocal();
  // Skips 0 and the player's own id and stops at three, as the icon loop in RefreshRows does, so
  // the row numbers match.
  for (uint32_t id : MemberIds)
    if (id != 0 && !(me && id == static_cast<uint32_t>(me->Id)) && i < 3) DrawMember(++i, id, at);
  const int32_t count = me ? me->PartnerCount : 0;
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase())
    gamedb::TDrawHelpers(*db).DrawMainInfoNumber(at.X + 158, at.Y + 249, Page, count > 0 ? (count - 1) / 5 + 1 : 1);
}

void THJ_TeamForm::FramePass(widgets::TQo_HInputDevice& Device) {
  widgets::TQo_FixedForm::FramePass(Device);
  // A rename ends when its editor loses the keyboard.
  if (RenameNumber != 0 && Device.FFocusedObject != Names[static_cast<size_t>((RenameNumber - 1) % 5 + 1)])
    CommitRename();
}

}  // namespace community
