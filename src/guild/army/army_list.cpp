/*
 * Shows the organisation's members page by page, with the buttons an officer may use on each row,
 * and lets the player choose a presence. Row i of a page stands for slot kRows * Page + i of the
 * manager's member array, and drawing, buttons and actions all use that same sum. Refresh works
 * out the online flags, army types and visible buttons; Paint reads the first two, so they are as
 * old as the last Refresh. A row button leads to RowAction, which mostly asks a question and sends
 * the manager's request once it is answered.
 */
#include "guild/army/army_list.h"

#include <optional>
#include <string>

#include "actors/messages/player_cache.h"
#include "base/big5_text.h"
#include "community/community_calls.h"
#include "guild/army/army_command.h"
#include "guild/form_drawing.h"
#include "guild/organ_manage.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "net/messages/player/player_state_messages.h"
#include "player/local_player_seam.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/widget_state.h"

namespace guild {
namespace {

TQo_ArmyList* g_list = nullptr;

constexpr TColor kArmyListNameColour = 1414399;
constexpr int32_t kArmyListRowPitch = 58;
constexpr int32_t kNotOnlineMs = 6000;
// The background picture's rows 30..55 are left out.
constexpr int32_t kSkinTop = 30, kSkinResume = 56, kSkinHeight = 444;
// The presence captions, shared with the friends window; the state
// buttons' hints.
constexpr const char* kPresenceCaptions[] = {"在線", "在線", "離開", "忙碌"};

// Without a picture database, or with a name it does not find, nothing is drawn.
void ArmyListPicture(const char* name, int32_t x, int32_t y) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  const int32_t index = db->FindPicName(name);
  if (index >= 0) db->Draw(index, x, y, 1, 0);
}

// Online here means held in the client's player cache. Id 0 marks an empty member slot and
// FindSlot's 0 means not found, so neither counts.
bool Known(uint32_t id) {
  const actors::TWHumManage* cache = actors::WHumManage();
  return cache && id != 0 && cache->FindSlot(static_cast<int32_t>(id)) != 0;
}

// An id of 0 would match an office that holds 0, so Refresh rules it out before asking.
bool IsOfficer(const TNB_OrganManage& m, uint32_t id) {
  for (std::size_t office = 1; office <= 4; ++office)
    if (m.OfficerIds[office] == id) return true;
  return false;
}

}  // namespace

// The count starts at 1 and stays there without a manager; three cached members give 4. Empty
// slots are walked too, but Known turns them down.
int32_t CountOnlineMembers() {
  int32_t online = 1;
  if (const TNB_OrganManage* m = OrganManage())
    for (const net::OrganMember& member : m->OrgMembers) online += Known(member.Id) ? 1 : 0;
  return online;
}

TQo_ArmyList::TQo_ArmyList() {
  Name = "TQo_ArmyList";
  SetPos(kLeft, kTop);
  SetSize(kWidth, kHeight);
  SetColor(kWhite);
  Visible = 0;
  for (int32_t i = 0; i < kRows; ++i)
    for (int32_t j = 0; j < 4; ++j) {
      // The four buttons form a two by two block, filled column by column: button 3 of row 1 is at
      // x = 180 + 45 = 225 and y = 44 + 58 + 25 = 127.
      auto* b = widgets::PictureButton(this, "Btn_ArmyList" + std::to_string(j + 1), 180 + 45 * (j / 2),
                                       44 + kArmyListRowPitch * i + 25 * (j % 2), 45, 25);
      // RowAction takes the tag apart again: button 3 of row 2 has tag 23, so 23 / 10 is the row
      // and 23 % 10 the action.
      b->Tag = j + 10 * i;
      b->OnClick = [this, tag = b->Tag] { RowAction(tag); };
      b->Visible = 0;
      RowButtons[static_cast<std::size_t>(4 * i + j)] = b;
    }
  // Button 0, the closed list, shares its place with button 1, and the list opens upwards from
  // there. The two must therefore not be visible together.
  constexpr int32_t kStateY[] = {374, 374, 349, 324};
  for (int32_t t = 0; t < 4; ++t) {
    auto* b = widgets::PictureButton(this, "Btn_State" + std::to_string(t), 40, kStateY[t], 70, 25);
    b->Tag = t;
    b->OnClick = [this, t] { StateClick(t); };
    StateButtons[static_cast<std::size_t>(t)] = b;
  }
  LeftArrow = widgets::PictureButton(this, "Arrow_L2", 74, 342, 27, 19);
  LeftArrow->OnClick = [this] { PageLeft(); };
  RightArrow = widgets::PictureButton(this, "Arrow_R2", 189, 342, 27, 19);
  RightArrow->OnClick = [this] { PageRight(); };
  SmallClose = widgets::PictureButton(this, "Btn_Close_s_1", 267, 5, 17, 17);
  SmallClose->OnClick = [this] { Hide(); };
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", 170, 374, 70, 25);
  CloseButton->SetHint("[ESC]");
  CloseButton->OnClick = [this] { Hide(); };
  g_list = this;
}

TQo_ArmyList::~TQo_ArmyList() {
  // A newer window may have taken the pointer over, and its entry must stay.
  if (g_list == this) g_list = nullptr;
}

TQo_ArmyList* ArmyList() { return g_list; }

void TQo_ArmyList::Show() {
  widgets::TQo_FixedForm::Show();
  // The visible buttons and StateListOpen have to agree, because StateClick decides from the flag
  // whether to show or hide the choices.
  StateButtons[0]->Visible = 1;
  for (std::size_t t = 1; t < StateButtons.size(); ++t) StateButtons[t]->Visible = 0;
  StateListOpen = 0;
  Refresh();
}

void TQo_ArmyList::Refresh() {
  const TNB_OrganManage* m = OrganManage();
  if (!m) return;
  const std::size_t count = m->OrgMemberCount;
  // The organisation may have shrunk since the page was chosen. With 12 members and 5 rows, say,
  // the last page is 12 / 5 = 2.
  if (Page > count / kRows) Page = static_cast<uint8_t>(count / kRows);
  for (int32_t i = 0; i < kRows; ++i) {
    const std::size_t s = static_cast<std::size_t>(kRows * Page + i);
    // Slots count from 1, so the slot equal to count is still in use. Rows past it keep their old
    // flags, which Paint does not read because it makes the same test.
    if (s > count || s > TNB_OrganManage::kMaxMembers) continue;
    const net::OrganMember& member = m->OrgMembers[s];
    RowOnline[static_cast<std::size_t>(i)] = Known(member.Id) ? 1 : 0;
    RowArmyType[static_cast<std::size_t>(i)] = FirstArmyType(member);
  }
  // Hidden before the officer test, so that a player who has lost office does not keep the buttons
  // of an earlier Refresh.
  for (widgets::TQo_FixedButton* b : RowButtons) b->Visible = 0;
  const uint32_t own = player::LocalPlayerId();
  if (own == 0 || !IsOfficer(*m, own)) return;
  const uint32_t leader = m->LeaderId;
  const bool ownLead = own == leader;
  for (int32_t i = 0; i < kRows; ++i) {
    const std::size_t s = static_cast<std::size_t>(kRows * Page + i);
    widgets::TQo_FixedButton** b = &RowButtons[static_cast<std::size_t>(4 * i)];
    if (s > count || s > TNB_OrganManage::kMaxMembers || m->OrgMembers[s].Id == 0) {
      RowOnline[static_cast<std::size_t>(i)] = 1;
      continue;
    }
    const uint32_t id = m->OrgMembers[s].Id;
    // On the leader's row only button 3 can appear, and only for the leader.
    if (id == leader) {
      b[3]->Visible = id == own;
      continue;
    }
    b[0]->Visible = ownLead;
    // On later pages every officer gets buttons 2 and 3, while 0 and 1 are the leader's alone. On
    // page 0 a deputy gets only button 3 on the own row, and the leader gets the other three.
    if (Page >= 1) {
      b[2]->Visible = b[3]->Visible = 1;
      b[1]->Visible = ownLead;
      // Button 1 appoints on later pages and dismisses on page 0, as RowAction decides by Page;
      // the picture is swapped to match, at the same place and size.
      if (ownLead) b[1]->SetPicture("Btn_ArmyList2", b[1]->X, b[1]->Y, b[1]->W, b[1]->H, 0, 0, 0, 0, 0);
    } else {
      b[3]->Visible = id == own;
      b[1]->Visible = b[2]->Visible = ownLead;
      if (ownLead) b[1]->SetPicture("Btn_ArmyList2_", b[1]->X, b[1]->Y, b[1]->W, b[1]->H, 0, 0, 0, 0, 0);
    }
  }
}

void TQo_ArmyList::PageRight() {
  const TNB_OrganManage* m = OrganManage();
  // Goes on only while the next page is not past count / kRows, the same limit Refresh applies.
  // With 12 members and 5 rows, page 1 can advance and page 2 cannot.
  if (!m || m->OrgMemberCount / kRows < static_cast<std::size_t>(Page) + 1) return;
  ++Page;
  Refresh();
}

void TQo_ArmyList::PageLeft() {
  // Page is unsigned and would wrap round below 0.
  if (Page == 0) return;
  --Page;
  Refresh();
}

// Worked out from the current Page and ActionRow at each call; 0 means no manager, a slot out of
// range or an empty slot.
uint32_t TQo_ArmyList::ActionMemberId() const {
  const TNB_OrganManage* m = OrganManage();
  const std::size_t s = static_cast<std::size_t>(kRows * Page + ActionRow);
  return m && s <= TNB_OrganManage::kMaxMembers ? m->OrgMembers[s].Id : 0;
}

void TQo_ArmyList::RowAction(int32_t Tag) {
  TNB_OrganManage* m = OrganManage();
  if (!m || Tag < 0 || Tag / 10 >= kRows) return;
  ActionRow = static_cast<uint8_t>(Tag / 10);
  const int32_t action = Tag % 10;
  const uint32_t id = ActionMemberId();
  // The name comes from the player cache, so a missing name is taken as not online. Handing over
  // and appointing need it; dismissing and expelling do not.
  const std::optional<std::string> name = actors::CachedName(id);
  // The slot is read again when the question is answered.
  const auto request = [this](void (TNB_OrganManage::*send)(uint32_t)) {
    // Builds the answer handler for any manager request that takes a member id. The manager is
    // fetched anew as well, so an answer given after it has gone sends nothing.
    return [this, send] {
      if (TNB_OrganManage* manager = OrganManage()) (manager->*send)(ActionMemberId());
    };
  };
  widgets::TTalkBoxService& box = widgets::TalkBoxes();
  switch (action) {
    case 0:
      if (!name) return widgets::NoticeBoxes().ShowText(base::Big5Text("此人不在線上"), kNotOnlineMs);
      return box.Ask(base::Big5Text("確定讓組織長位給 ") + *name + base::Big5Text(" 嗎?"),
                     request(&TNB_OrganManage::RequestHandOver), [] {});
    case 1:
      if (Page == 0)
        return box.Ask(base::Big5Text("確定免職副組織長職務?"), request(&TNB_OrganManage::RequestDismissDeputy), [] {});
      // The full count is tested before the name, so with no place free that notice comes first
      // even for an absent member.
      if (m->DeputyCount == kDeputiesFull)
        return widgets::NoticeBoxes().ShowText(base::Big5Text("副會長人數已滿"), kNotOnlineMs);
      if (!name) return widgets::NoticeBoxes().ShowText(base::Big5Text("此人不在線上"), kNotOnlineMs);
      return box.Ask(base::Big5Text("確定讓 ") + *name + base::Big5Text(" 擔任副組織長嗎?"),
                     request(&TNB_OrganManage::RequestAppointDeputy), [] {});
    case 2:
      return box.Ask(base::Big5Text("確定要刪除此組員?"), request(&TNB_OrganManage::ExpelMember), [] {});
    default:
      // The command window is given the slot, not the player's id.
      if (TQo_ArmyCommand* command = ArmyCommand()) command->OpenFor(kRows * Page + ActionRow);
      return;
  }
}

uint8_t TQo_ArmyList::OwnPresence() const {
  // The community's state wins; the window's own copy serves only while there is none.
  // SetOwnPresence writes both, so the fallback is the last choice made here.
  if (const std::optional<uint8_t> state = community::OwnPresence()) return *state;
  return presence_;
}

void TQo_ArmyList::SetOwnPresence(uint8_t state) {
  presence_ = state;
  community::SetOwnPresence(state);
}

// Button 0 opens the list and sends nothing; buttons 1 to 3 choose a state and close it. From
// closed, a click on 0 shows the three choices and hides 0; a click on 2 then hides them, stores
// and sends state 1, and brings 0 back.
void TQo_ArmyList::StateClick(int32_t Tag) {
  if (Tag < 0 || Tag > 3) return;
  // Reads the flag before it is toggled below, so a closed list opens and an open one closes.
  for (std::size_t t = 1; t < StateButtons.size(); ++t) StateButtons[t]->Visible = StateListOpen == 0;
  StateListOpen ^= 1;
  if (Tag == 0) {
    StateButtons[0]->Visible = 0;
  } else {
    SetOwnPresence(static_cast<uint8_t>(Tag - 1));
  }
  StateButtons[0]->SetHint(base::Big5Text(kPresenceCaptions[Tag]));
  if (Tag == 0) return;
  net::SendFriendStatus(static_cast<uint8_t>(Tag - 1));
  StateButtons[0]->Visible = 1;
}

void TQo_ArmyList::Paint() {
  const TPoint at = GetScreenPos();
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) {
    const int32_t skin = db->FindPicName("form_Mailplus");
    if (skin >= 0) {
      db->DrawClipped(skin, at.X, at.Y, {0, 0, kWidth, kSkinTop}, 1, 0);
      db->DrawClipped(skin, at.X, at.Y + kSkinTop, {0, kSkinResume, kWidth, kSkinHeight}, 1, 0);
    }
  }
  // Runs after the skin so that the buttons lie on top of it.
  widgets::TQo_FixedForm::Paint();
  const TNB_OrganManage* m = OrganManage();
  if (!m) return;
  const std::size_t count = m->OrgMemberCount;
  const uint32_t own = player::LocalPlayerId();
  const uint8_t effect = Color == kWhite ? 2 : 0;
  const auto Text = [effect](int32_t x, int32_t y, TColor colour, const std::string& big5) {
    WindowText(x, y, effect, colour, big5);
  };
  if (Page == 0) {
    Text(at.X + 25, at.Y + 44, kArmyListNameColour, m->OrgName);
    // The count includes the three deputy slots, filled or not, so the vacant ones are taken off:
    // count 12 with one deputy shows 12 - 3 + 1 = 10. The signed type keeps a very small count
    // from wrapping to a huge number.
    const int64_t shown = static_cast<int64_t>(count) - 3 + m->DeputyCount;
    Text(at.X + 20, at.Y + 61, Color, base::Big5Text("組織人數:") + std::to_string(shown));
    Text(at.X + 150, at.Y + 61, Color, base::Big5Text("上線人數:") + std::to_string(CountOnlineMembers()));
    Text(at.X + 20, at.Y + 78, Color, base::Big5Text("成立時間:") + DateText(m->FoundDate));
    // Labels the vacant deputy slots, which the row loop below skips as empty. On page 0 the slot
    // equals the row, so the label falls where a deputy's name would.
    for (int32_t i = 2; i <= kLastShownDeputySlot; ++i) {
      if (m->OrgMembers[static_cast<std::size_t>(i)].Id != 0) continue;
      Text(at.X + 20, at.Y + 44 + kArmyListRowPitch * i, Color, base::Big5Text("副組織長:"));
      ArmyListPicture("Icon_LV", at.X + 20, at.Y + 80 + kArmyListRowPitch * i);
    }
  }
  for (int32_t i = 0; i < kRows; ++i) {
    const std::size_t s = static_cast<std::size_t>(kRows * Page + i);
    // Slot 0 is the first row of page 0, where the organisation's name and figures stand instead
    // of a member.
    if (s == 0 || s > count || s > TNB_OrganManage::kMaxMembers) continue;
    const net::OrganMember& member = m->OrgMembers[s];
    if (member.Id == 0) continue;
    const int32_t y = at.Y + kArmyListRowPitch * i;
    std::string first = member.Name;
    if (Page == 0) first = base::Big5Text(s == 1 ? "組織長:" : "副組織長:") + member.Name;
    Text(at.X + 20, y + 44, Color, first);
    Text(at.X + 20, y + 60, Color, base::Big5Text("貢獻度:") + std::to_string(member.Contribution));
    ArmyListPicture("Icon_LV", at.X + 20, y + 80);
    Text(at.X + 40, y + 80, Color, std::to_string(member.Values[0]));
    const char* presence = "online";
    if (member.Id == own) {
      // The own state is read directly, so a new choice shows at the next Paint without a Refresh.
      const uint8_t state = OwnPresence();
      presence = state == 1 ? "Away" : state == 2 ? "OnBusy" : "online";
    } else if (RowOnline[static_cast<std::size_t>(i)] == 0) {
      presence = "offline";
    } else if (const actors::TWorldPlayer* p =
                   actors::WHumManage() ? actors::WHumManage()->FindPlayer(static_cast<int32_t>(member.Id)) : nullptr) {
      // A member flagged online whom the cache no longer finds keeps the "online" picture set
      // above.
      presence = p->StateByte == 1 ? "Away" : p->StateByte == 2 ? "OnBusy" : "online";
    }
    ArmyListPicture(presence, at.X + 74, y + 79);
    if (member.TaskMaster != 0) ArmyListPicture("icon_TaskMaster", at.X + 122, y + 79);
    const uint8_t type = RowArmyType[static_cast<std::size_t>(i)];
    if (type != 0) ArmyListPicture(("Icon_ArmyType" + std::to_string(type)).c_str(), at.X + 150, y + 68);
  }
  // The page line, around the window's centre.
  const int32_t centre = at.X + W / 2;
  const std::string page = std::to_string(Page + 1);
  // Each digit moves the start 10 pixels left, so the number grows away from the slash: page 12
  // starts at centre - 27.
  Text(centre - 10 * static_cast<int32_t>(page.size()) - 7, at.Y + 345, Color, page);
  Text(centre - 5, at.Y + 345, Color, "/");
  // Pages are shown from 1, so the last page index count / kRows also gets 1 added.
  Text(centre + 5, at.Y + 345, Color, std::to_string(count / kRows + 1));
}

}  // namespace guild
