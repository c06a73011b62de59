/*
 * Builds, lays out and paints the two button bars, and turns a click's tag into a window toggle, a
 * request or a pointer pick mode. A bar's Mode drives its layout: ArrangeButtons stores it and
 * sets the positions from the current screen size, and Paint picks the pictures from it and shows
 * the extra button of mode 1, which ArrangeButtons hides. Clicks pass the refusals for staff,
 * party members and certain scenes before anything opens. Both bars publish themselves through a
 * file-level pointer from construction to destruction, so callers must expect null outside that
 * time.
 */
#include "hud/main_screen/button_bars.h"

#include <cmath>
#include <string>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "chat/chat_calls.h"
#include "city/city_manage.h"
#include "community/community_calls.h"
#include "events/event_entry.h"
#include "fight/fight_calls.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/rules/staff_rights.h"
#include "items/role_window/role_window.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "minigames/minigame_seams.h"
#include "missions/mission_calls.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "shops/shop_calls.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/buttons/button.h"
#include "widgets/pointer/pointer.h"
#include "widgets/widget_state.h"

namespace hud {

namespace {

// These pointers do not own the bars. A constructor overwrites its pointer, and a destructor
// clears it only if it still names that bar, so deleting an older bar cannot lose a newer one.
TWY_MainBtnForm* theMainBar = nullptr;
TWY_FuncBtnForm* theFuncBar = nullptr;

constexpr uint8_t kEffectOutline = 2;
constexpr int32_t kMasteryFull = 10000;
constexpr uint16_t kNoTeamScene = 10701, kNoFriendScene = 10072;
constexpr uint8_t kSceneNoTeamFlag = 16;
constexpr int32_t kFriendLimit = 50;

seams::MainForm& Shell() { return base::Service<seams::MainForm>(); }
int32_t ScreenW() { return Shell().ScreenWidth(); }
int32_t ScreenH() { return Shell().ScreenHeight(); }
media::TQo_CachePicDB* Db() { return widgets::PictureDatabase(); }
// Gives -1 while there is no picture database, so a result has to be tested for 0 or more before
// it is drawn or measured.
int32_t Pic(const char* name) { return Db() ? Db()->GetPicIndex(name) : -1; }
using widgets::Notice;

void ToggleWindow(std::string_view window) {
  if (Shell().WindowShown(window))
    Shell().HideWindow(window);
  else
    Shell().ShowWindow(window);
}

// A game master's id (kinds 105..107) may not use the bars' player actions.
bool StaffBarred(const player::TPlayer& me) {
  const uint8_t kind = gamedb::StaffKindOf(static_cast<int32_t>(me.Id));
  return kind >= gamedb::kStaffGmFirst && kind <= gamedb::kStaffGmLast;
}

// A member of a party who does not lead it.
bool PartyMember(const player::TPlayer& me) { return me.TeamState >= 2; }

void SetButtonHint(widgets::TQo_FixedButton* button, const char* hint) { button->SetHint(base::Big5Text(hint)); }

// Both hint lists are indexed by button tag. Tags run from 1 to 8, so entry 0 only keeps tag and
// index equal.
constexpr const char* kMainHints[9] = {"", "狀態物品", "特技", "隊伍", "社群", "劇本", "購物商城", "系統選項", "城市"};
constexpr const char* kFuncHints[9] = {"", "PK", "參戰", "觀戰", "邀請入隊", "結交好友", "商業", "邀入組織", "挖掘"};

}  // namespace

TWY_MainBtnForm* MainButtonBar() { return theMainBar; }
TWY_FuncBtnForm* FunctionButtonBar() { return theFuncBar; }

// ---------------------------------------------------------------- main bar

TWY_MainBtnForm::TWY_MainBtnForm() {
  Name = "TWY_MainBtnForm";
  Draggable = 0;
  Visible = 0;
  SetPos(0, 0);
  SetSize(0, 0);
  // A hidden button fills index 0, which lets the rest of the class use the tag as the index
  // without holding a null there.
  Buttons[0] = new widgets::TQo_FixedButton(this);
  Buttons[0]->Visible = 0;
  for (int32_t tag = 1; tag <= 8; ++tag) {
    const TPoint at = Place(tag);
    // Mode is still 0 here. On a screen 1024 wide, tag 1 starts at 1024 - 301 = 723, and tag 8
    // would start at 723 + 7 * 43 = 1024, just off the screen, so it is drawn back by 40 to 984.
    auto* button =
        widgets::PictureButton(this, "Btn_1" + std::to_string(tag), tag == 8 ? at.X - 40 : at.X, at.Y, 42, kSpacing);
    button->Tag = tag;
    SetButtonHint(button, kMainHints[tag]);
    button->OnClickTag = [this](int32_t t) { ButtonClick(t); };
    Buttons[static_cast<size_t>(tag)] = button;
  }
  Buttons[8]->Visible = 0;
  FurnitureButton = widgets::PictureButton(this, "Btn_BringUpFur_1", ScreenW() - 37, ScreenH() - 93, 28, 28);
  SetButtonHint(FurnitureButton, "提領傢俱");
  FurnitureButton->OnClick = [this] { FurnitureClick(); };
  Background = Pic("Btn_BackGround_2");
  theMainBar = this;
}

TWY_MainBtnForm::~TWY_MainBtnForm() {
  if (theMainBar == this) theMainBar = nullptr;
}

TPoint TWY_MainBtnForm::Place(int32_t P) const {
  // Mode 1 moves the row one spacing to the left to make room for the eighth button, so the last
  // one keeps its spot: at width 1024, place 7 in mode 0 and place 8 in mode 1 both start at 981.
  return {ScreenW() - 301 - Mode * kSpacing + (P - 1) * kSpacing, ScreenH() - 58};
}

void TWY_MainBtnForm::ArrangeButtons(uint8_t AMode) {
  // Mode has to be stored before the loop, because Place reads it.
  Mode = AMode == 0 ? 0 : 1;
  widgets::TQo_FixedButton* city = Buttons[8];
  // The city button is hidden in both modes; in mode 1 the next Paint shows it again.
  city->Visible = 0;
  if (Mode == 0) city->StopAnimation();
  for (int32_t tag = 1; tag <= 8; ++tag) {
    if (Mode == 0 && tag == 8) continue;
    // In mode 1 the city button is put in the middle of the row: tags 1 to 3 keep their places,
    // tag 8 takes place 4, and tags 4 to 7 move up to places 5 to 8.
    const int32_t place = Mode == 0 || tag <= 3 ? tag : tag == 8 ? 4 : tag + 1;
    const TPoint at = Place(place);
    Buttons[static_cast<size_t>(tag)]->SetPos(at.X, at.Y);
    SetButtonHint(Buttons[static_cast<size_t>(tag)], kMainHints[tag]);
  }
  chat::RestoreInputBarMode();
}

void TWY_MainBtnForm::SetCityButtonFlash(bool On) {
  widgets::TQo_FixedButton* city = Buttons[8];
  if (!On) {
    city->StopAnimation();
    return;
  }
  // A flash that is already running is left alone, so repeated calls do not set it up again.
  if (city->Animating) return;
  // The flash strip's frames are 40 high, not the button's 43.
  city->SetAnimation("Icon_MainBtnFlash", 0, 0, 42, 40, 100, 0, 255);
  city->StartAnimation();
}

void TWY_MainBtnForm::SetStatusButtonFlash(bool Stop) {
  widgets::TQo_FixedButton* status = Buttons[1];
  if (Stop) {
    status->StopAnimation();
    return;
  }
  // Unlike the city button's flash, a running one is stopped and set up anew. The parameter also
  // has the opposite sense to SetCityButtonFlash: true ends the flash.
  if (status->Animating) status->StopAnimation();
  status->SetAnimation("Btn_11_1", 0, 0, 42, kSpacing, 100, 0, 255);
  status->StartAnimation();
}

int32_t TWY_MainBtnForm::Top() const { return ScreenH() - 59; }

void TWY_MainBtnForm::Paint() {
  int32_t x0 = ScreenW() - 307;
  const int32_t y0 = Top();
  // The pictures are looked up on each paint, so a change of Mode needs no other step to take
  // effect. The mode 1 background starts 350 from the right instead of 307, which is one button
  // spacing more.
  if (Mode == 0) {
    Background = Pic("Btn_BackGround_2");
    MasteryPics = {Pic("MasteryBar_s"), Pic("MasteryBar_Back_s"), Pic("MasteryBar_empty_s")};
  } else {
    x0 = ScreenW() - 350;
    Background = Pic("Btn_BackGround_2_c");
    Buttons[8]->Visible = 1;
    MasteryPics = {Pic("MasteryBar"), Pic("MasteryBar_Back"), Pic("MasteryBar_Empty")};
  }
  if (media::TQo_CachePicDB* db = Db()) {
    auto draw = [db](int32_t pic, int32_t x, int32_t y) {
      if (pic >= 0) db->Draw(pic, x, y, 1, 0);
    };
    // Painted from back to front: background, bar back, empty bar, then the filled part over the
    // empty bar at the same point.
    draw(Background, x0, y0);
    draw(MasteryPics[1], x0 + 7, y0 + 46);
    draw(MasteryPics[2], x0 + 47, y0 + 48);
    const player::TPlayer* me = player::LocalPlayer();
    // Without a local player the bar stays empty and the text reads 0/10000.
    const int32_t mastery = me ? me->Mastery : 0;
    const int32_t bar = MasteryPics[0];
    const int32_t barW = bar >= 0 ? db->GetPicWidth(bar) : 0;
    // The share is rounded up, so even a small mastery shows a pixel: a bar 200 wide at 2501 gives
    // 50.02 and is cut at 51. At 12000 the share would be 240 and is held to 200; at 0 nothing is
    // drawn.
    if (bar >= 0) {
      // A value above 10000 fills no more than the picture.
      const int32_t cut =
          std::min(barW, static_cast<int32_t>(std::ceil(static_cast<double>(barW) * mastery / kMasteryFull)));
      if (cut > 0) db->DrawClipped(bar, x0 + 47, y0 + 48, {0, 0, cut, db->GetPicHeight(bar)}, 1, 0);
    }
    const std::string text = std::to_string(mastery) + "/" + std::to_string(kMasteryFull);
    const int32_t length = static_cast<int32_t>(text.size());
    // The text is centred by counting 12 pixels a character, then moved 25 to the right. With a
    // bar 200 wide and "2501/10000", 10 characters, it starts at x0 + 47 + 100 - 60 + 25 = x0 +
    // 112.
    media::TextWriter.TextOutSmallKept(x0 + 47 + barW / 2 - 12 * length / 2 + 25, y0 + 46, kEffectOutline, 0xFFFFFF, 0,
                                       0, 0, text);
  }
  widgets::TQo_FixedForm::Paint();
}

void TWY_MainBtnForm::ButtonClick(int32_t Tag) {
  player::TPlayer* me = player::LocalPlayer();
  // Staff are refused tags 2 to 5 only; the role window, mall, system and city buttons still work
  // for them. With no local player this test is passed over, so the cases below must cope with
  // null themselves.
  if (Tag >= 2 && Tag <= 5 && me && StaffBarred(*me)) return Notice("禁止使用該功能", 1200);
  switch (Tag) {
    case 1:
      if (items::TQo_EquipForm2* role = items::CurrentRoleWindow()) {
        // The enhance button's picture is set on each click, whether the toggle then opens or
        // closes the window.
        if (widgets::TQo_FixedButton* enhance = role->EnhanceEquipButton)
          enhance->SetPicture("btn_EnhanceEquip", 135, 76, 56, 21, 1, 0, 0, 56, 21);
        role->Toggle();
      }
      return;
    case 2:
      fight::ToggleSkillWindow();
      return;
    case 3:
      community::ToggleTeamWindow();
      return;
    case 4:
      return ToggleWindow("TQo_EmotiomForm");
    case 5: {
      // A missing player gets the same refusal as one whose mark is not set.
      if (!me || !me->Mark13001Set()) {
        widgets::NoticeBoxes().ShowSecondText(base::Big5Text("初心者任務尚未完成無法使用"), 1500);
        return;
      }
      return missions::StageButtonClick();
    }
    case 6:
      return OpenMall();
    case 7:
      return ToggleWindow("TQo_SystemForm");
    case 8:
      return CityClick();
    default:
      return;
  }
}

void TWY_MainBtnForm::OpenMall() {
  minigames::TMiniGameServices* games = minigames::MiniGameServices();
  // During a mini-game or the star display the click is dropped without a notice.
  if ((games && games->MiniGameRunning()) || events::StarDisplayActive()) return;
  // The list request has no body to send, so the player is only told.
  if (!shops::MallGoodsListed()) return Notice("未取得商品清單", 1000);
  ToggleWindow("TZK_ShoppingForm");
  // The toggle may just have closed the mall. The try-on reset and the points message belong to
  // opening it, so they are skipped then.
  if (!Shell().WindowShown("TZK_ShoppingForm")) return;
  shops::ResetMallTryOn();
  // No pause after the toggle: holding the frame loop would only freeze the screen.
  net::FConnect().SendMsg(net::MsgPoints, 1, 0);
}

void TWY_MainBtnForm::CityClick() {
  const player::TPlayer* me = player::LocalPlayer();
  // The order sets the priority: a city under attack comes first, then a flashing button, whose
  // Animating state alone sends the click to the town record, and otherwise the question about
  // entering the city.
  if (me && me->CityUnderAttack) return city::AskDefendOrEnterCity();
  if (Buttons[8]->Animating) return city::OpenTownRecordFromMainBar();
  city::AskEnterCitySystem(true);
}

void TWY_MainBtnForm::FurnitureClick() {
  constexpr std::string_view kRetain = "TWy_RetainFurForm";
  // An open window is closed before the player or the room is looked at, so it can be closed
  // anywhere.
  if (Shell().WindowShown(kRetain)) return Shell().HideWindow(kRetain);
  const player::TPlayer* me = player::LocalPlayer();
  if (!me) return;
  // A free room opens the window and a special scene gives a notice; in any other place the click
  // has no effect.
  if (gamedb::IsPlayerModeFree(me->RoomByte)) return Shell().ShowWindow(kRetain);
  if (gamedb::SpecialSceneOfType(me->RoomByte) != 0) Notice("無法在此處提領傢俱", 1200);
}

// ------------------------------------------------------------ function bar

TWY_FuncBtnForm::TWY_FuncBtnForm() {
  Name = "TWY_FuncBtnForm";
  Draggable = 0;
  Visible = 0;
  SetPos(0, 0);
  SetSize(0, 0);
  Buttons[0] = new widgets::TQo_FixedButton(this);
  Buttons[0]->Visible = 0;
  for (int32_t tag = 1; tag <= 8; ++tag) {
    // These positions hold until ArrangeButtons sets them from the screen width. Tag 8 stands
    // before tag 7 here too, at 512 + 6 * 41 = 758.
    const int32_t x = tag <= 6 ? 512 + (tag - 1) * kSpacing : tag == 7 ? 512 + 7 * kSpacing - 40 : 512 + 6 * kSpacing;
    auto* button = widgets::PictureButton(this, "Btn_" + std::to_string(tag), x, 0, kSpacing, 35);
    button->Tag = tag;
    SetButtonHint(button, kFuncHints[tag]);
    button->OnClickTag = [this](int32_t t) { ButtonClick(t); };
    Buttons[static_cast<size_t>(tag)] = button;
  }
  Buttons[7]->Visible = 0;
  MinimiseButton = widgets::PictureButton(this, "Btn_Minimize_1", 493, 7, 17, 17);
  SetButtonHint(MinimiseButton, "介面縮放");
  MinimiseButton->OnClick = [this] { ToggleMinimised(); };
  Background = Pic("Btn_BackGround_1");
  theFuncBar = this;
}

TWY_FuncBtnForm::~TWY_FuncBtnForm() {
  if (theFuncBar == this) theFuncBar = nullptr;
}

void TWY_FuncBtnForm::Show() {
  const player::TPlayer* me = player::LocalPlayer();
  // Fight states 0 and 4 let the bar show, and so does having no local player. Callers cannot take
  // it as shown after this call.
  if (me && me->FightState != 0 && me->FightState != 4) return;
  widgets::TQo_FixedForm::Show();
}

void TWY_FuncBtnForm::ArrangeButtons(uint8_t AMode) {
  Mode = AMode == 0 ? 0 : 1;
  Buttons[7]->Visible = 0;
  const int32_t n = Mode == 0 ? 7 : 8;
  // The row ends at the right edge of the screen. At width 1024, seven buttons start at 1024 - 7 *
  // 41 = 737 and eight at 696.
  const int32_t first = ScreenW() - (n - 1) * kSpacing - kSpacing;
  for (int32_t tag = 1; tag <= 6; ++tag) {
    Buttons[static_cast<size_t>(tag)]->SetPos(first + (tag - 1) * kSpacing, 1);
    SetButtonHint(Buttons[static_cast<size_t>(tag)], kFuncHints[tag]);
  }
  // Tag 8 takes the seventh place in both modes, and tag 7 stands after it in mode 1 only, so tag
  // order and screen order differ at the end of the row.
  Buttons[8]->SetPos(first + 6 * kSpacing, 1);
  SetButtonHint(Buttons[8], "挖礦");
  if (Mode == 1) {
    Buttons[7]->SetPos(first + 7 * kSpacing, 1);
    SetButtonHint(Buttons[7], kFuncHints[7]);
  }
  // The minimise button's place depends on both the screen width and Mode, so its picture is set
  // again here for whichever state the bar is in.
  if (Minimised)
    MinimiseButton->SetPicture("Btn_Window_1", ScreenW() - 20, 8, 17, 17, 1, 0, 0, 17, 17);
  else
    MinimiseButton->SetPicture("Btn_Minimize_1", ScreenW() - 307 - Mode * 40, 7, 17, 17, 1, 0, 0, 17, 17);
}

void TWY_FuncBtnForm::SetTargetKind(uint8_t Kind) {
  // ButtonClick reads this for tag 4: kind 2 starts a team invitation, any other kind a request to
  // join.
  TargetKind = Kind;
  if (Kind == 1 || Kind == 2) SetButtonHint(Buttons[4], kFuncHints[4]);
}

void TWY_FuncBtnForm::ToggleMinimised() {
  if (!Minimised) {
    Minimised = 1;
    MinimiseButton->SetPicture("Btn_Window_1", ScreenW() - 20, 8, 17, 17, 1, 0, 0, 17, 17);
    // MinimiseButton is not in the array, so it stays visible and can bring the bar back.
    for (int32_t tag = 1; tag <= 8; ++tag) Buttons[static_cast<size_t>(tag)]->Visible = 0;
    return;
  }
  Minimised = 0;
  MinimiseButton->SetPicture("Btn_Minimize_1", ScreenW() - 307 - Mode * 40, 7, 17, 17, 1, 0, 0, 17, 17);
  for (int32_t tag = 1; tag <= 8; ++tag)
    if (tag != 7 || Mode == 1) Buttons[static_cast<size_t>(tag)]->Visible = 1;
}

void TWY_FuncBtnForm::FramePass(widgets::TQo_HInputDevice& Device) {
  if (!Visible) return;
  const player::TPlayer* me = player::LocalPlayer();
  if (me && gamedb::IsScene61001Group(me->SceneNo)) {
    // AutoMinimised records that the scene, not the player, folded the bar. It lets the fold
    // happen once per stay, so a player who opens the bar again keeps it open, and a bar already
    // folded by hand on arrival stays folded after leaving.
    if (!Minimised && !AutoMinimised) {
      AutoMinimised = 1;
      ToggleMinimised();
    }
  } else if (AutoMinimised) {
    // If the player has already opened the bar, toggling would fold it, so only the mark is
    // cleared.
    if (Minimised) ToggleMinimised();
    AutoMinimised = 0;
  }
  widgets::TQo_FixedForm::FramePass(Device);
}

void TWY_FuncBtnForm::Paint() {
  const int32_t x = Mode == 0 ? ScreenW() - 316 : ScreenW() - 357;
  Background = Pic(Mode == 0 ? "Btn_BackGround_1_1" : "Btn_BackGround_1");
  // ArrangeButtons hides tag 7 in both modes; this shows it again, but not while the bar is
  // minimised.
  if (Mode == 1 && !Minimised) Buttons[7]->Visible = 1;
  if (media::TQo_CachePicDB* db = Db(); db && Background >= 0)
    db->Draw(Background, Minimised ? ScreenW() - 30 : x, 0, 1, 0);
  const player::TPlayer* me = player::LocalPlayer();
  // Set on every paint so that the hint follows the player's gold; it replaces the plain hint from
  // ArrangeButtons.
  Buttons[6]->SetHint(base::Big5Text("商業 金錢 ") + std::to_string(me ? me->Gold : 0));
  widgets::TQo_FixedForm::Paint();
}

void TWY_FuncBtnForm::Pick(uint8_t PointerMode, int32_t Cursor) {
  // The pick mode is entered even if there is no pointer object; only the cursor change is left
  // out then.
  Shell().SetupMouse(PointerMode);
  if (widgets::TMouseInfo* pointer = widgets::MouseInfo()) pointer->SetCursor(Cursor);
}

void StartInviteCursor() {
  // Takes the same two steps as Pick, but needs no bar, so other windows can call it.
  base::Service<seams::MainForm>().SetupMouse(kPickOrganInvite);
  if (widgets::TMouseInfo* pointer = widgets::MouseInfo()) pointer->SetCursor(2);
}

void TWY_FuncBtnForm::ButtonClick(int32_t Tag) {
  player::TPlayer* me = player::LocalPlayer();
  if (!me || Tag < 1 || Tag > 8) return;
  // The scene is tested before the player's rights, so in this scene staff also get the scene's
  // notice for tags 4 and 5.
  if ((Tag == 4 || Tag == 5) && me->SceneNo == kNoTeamScene) return Notice("在此地本功能暫時無法使用", 1200);
  if (Tag != 3 && StaffBarred(*me)) return Notice("禁止使用該功能", 1200);
  // Only the low byte blocks: 0x0100 passes and 0x0101 is refused. Tag 3, watching a fight, is
  // exempt from this test and from the staff test above.
  if (Tag != 3 && (me->ActionBlock & 0xFF) != 0) return Notice("禁止使用該功能", 1200);
  switch (Tag) {
    case 1:
      if (PartyMember(*me)) return Notice("隊員不可以pk,只有隊長才可以PK", 2000);
      return Pick(kPickPk, 1);
    case 2:
      if (PartyMember(*me)) return Notice("隊員不可以參戰", 1000);
      return Pick(kPickJoinFight, 4);
    case 3:
      if (PartyMember(*me)) return Notice("隊員不可以觀戰", 1000);
      return Pick(kPickSpectate, 3);
    case 4: {
      const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
      // Without game tables the scene counts as open to teams. The flag is one bit among others:
      // flags of 20 (16 + 4) refuse, flags of 4 do not.
      if (tables && (tables->SceneData.FlagsOf(me->SceneNo) & kSceneNoTeamFlag) != 0)
        return Notice("此場景無法組隊", 1200);
      // Tested before the party check, so a member who does not lead can still invite; only asking
      // to join needs the player to leave the party first.
      if (TargetKind == 2) return Pick(kPickTeamInvite, 2);
      if (PartyMember(*me)) return Notice("請先離隊,才能加入其他人的隊伍", 1000);
      return Pick(kPickTeamJoin, 2);
    }
    default:
      break;
  }
  // Tags 1 to 4 have returned by now. Tag 8 is left out of this scene's ban and goes on to its
  // request.
  if (Tag >= 5 && Tag <= 7 && me->SceneNo == kNoFriendScene) return Notice("本場景無法使用此功能", 1000);
  switch (Tag) {
    case 5:
      // With 50 friends or more the click does nothing and gives no notice.
      if (community::FriendCount() < kFriendLimit) Pick(kPickFriend, 5);
      return;
    case 6:
      return shops::ToggleMoneyMenu();
    case 7:
      return StartInviteCursor();
    case 8:
      return me->RequestService();
    default:
      return;
  }
}

}  // namespace hud
