/*
 * Runs the character selection: role records arrive one by one through SetRoleSlot, which fills
 * Slots and has BuildFigure derive the drawn persons and the element icon from them. ShowRoleList
 * then either enters a role at once for a reconnection or calls Show and StartDoor. While the door
 * closes, FramePass keeps the buttons hidden; once DoorDone is set, buttons and panels appear and
 * follow Slots from frame to frame. Clicks reach ButtonClick, TurnFigure or Back, and choosing a
 * role goes to the server through net::SendChooseRole. Slot numbers start at 1, and slot 3 has
 * data but no widgets or figures, so code touching those must stop at slot 2.
 */
#include "shell/roles/role_select_form.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <span>

#include "actors/dress/look_pattern.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/rules/staff_rights.h"
#include "hud/system/connect_file.h"
#include "media/pictures/database/picture_database.h"
#include "media/sound/sound_system.h"
#include "net/message_groups.h"
#include "net/messages/account/account_messages.h"
#include "net/messages/road/login_messages.h"
#include "net/messages/road/road_records.h"
#include "net/protocol.h"
#include "platform/files/files.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "platform/system/random.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "shell/login/login_hosts.h"
#include "shell/road/login_windows.h"
#include "shell/startup/window_setup.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/widget_state.h"

namespace shell {

namespace {

constexpr int32_t kPanelY = 80;
// Indexed by slot number; entry 0 is a placeholder so that slots 1 and 2 need no subtraction.
constexpr std::array<int32_t, 3> kPanelX{0, 59, 425};
constexpr int32_t kDoorEnd = 139;
// The door offset is added to the left picture's start and taken from the right one's. At offset 0
// they stand at x -70 and 554, at offset 138 at 68 and 416.
constexpr int32_t kDoorLeftShift = 70, kDoorRightFrom = 554;
constexpr TPoint kIconAt{271, 40};
// Relative to the slot's panel corner.
// The element icon has no place of its own: it stands just left of the name,
// its right edge kElementGap short of it, whatever its picture's width.
constexpr TPoint kFigureAt{90, 185}, kPortraitAt{230, 95};
constexpr int32_t kElementY = 108, kElementGap = 2;
constexpr TPoint kNameAt{167, 110}, kLevelAt{190, 133}, kRankAt{235, 205}, kHpAt{75, 195}, kSpAt{75, 212},
    kExpAt{200, 155}, kNumberAt{87, 229};
constexpr TPoint kEnterAt{100, 258}, kCreateAt{100, 150}, kDeleteAt{200, 258}, kArrowLeftAt{40, 170},
    kArrowRightAt{140, 170};
constexpr TPoint kBackAt{350, 530};
constexpr uint8_t kPortraitFacing = 2;
constexpr uint8_t kStaffBody = 0, kRoleSelectFormStaffLookA = 84, kRoleSelectFormStaffLookC = 206;
// Byte index in an item record of the kind that EquipPosition reads as the equipment position.
constexpr std::size_t kItemKindOffset = 46;
constexpr uint32_t kEnterPauseMs = 50;
constexpr const char* kSecondRoleRefused = "GM不可登入第二隻角色";

TQo_SelectCharacter* gSelectCharacter = nullptr;

// Looks the picture up by name at each call and draws nothing while there is no picture database.
void DrawPicture(const std::string& name, int32_t x, int32_t y) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (db) db->Draw(db->GetPicIndex(name), x, y, 1, 0);
}

// A picture button whose looks are the three rows of its picture.
widgets::TQo_FixedButton* RoleSelectFormMakeButton(widgets::TQo_GrBasic* parent, const std::string& picture, TPoint at,
                                                   std::function<void()> click) {
  // The size comes from the picture: a picture 90 pixels high gives a button 30 high, one row per
  // look. Without a database the button still exists, with size 0, so the pointers kept by the
  // form stay usable.
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const int32_t index = db ? db->GetPicIndex(picture) : -1;
  const int32_t w = db ? db->GetPicWidth(index) : 0, h = db ? db->GetPicHeight(index) / 3 : 0;
  auto* button = widgets::PictureButton(parent, picture, at.X, at.Y, w, h);
  button->OnClick = std::move(click);
  // Buttons start hidden; ShowSlotControls reveals them after the door has finished.
  button->SetVisible(0);
  return button;
}

void SetShown(widgets::TQo_GrBasic* widget, bool shown) {
  if (widget) widget->SetVisible(shown ? 1 : 0);
}

// The item's equipment position 1..6; 0 for an id the item table does not
// hold or an item worn nowhere on the figure.
uint8_t EquipPosition(uint16_t itemId) {
  // The result is used as an index into the seven entries of CharacterInfo::Equip, so it must stay
  // within 0..6. The size test comes before the read because a missing or short record has no byte
  // 46.
  if (itemId == 0) return 0;
  const std::span<const uint8_t> rec = actors::SpriteWorld().ItemRecord(itemId);
  if (rec.size() <= kItemKindOffset) return 0;
  const uint8_t kind = rec[kItemKindOffset];
  return kind >= 1 && kind <= 6 ? kind : 0;
}

// The figure's body kind: the male or the female body of the role's body type.
uint8_t FigureKind(uint8_t bodyType) {
  // Takes the body type 1..10 of a role record and gives the body kind of a drawn person, 3 or 4.
  // Both are stored in fields called BodyKind, so they are easily mixed up. A type out of range
  // gives 0, for which no body sets exist.
  if (bodyType < 1 || bodyType > 10) return 0;
  return gamedb::SexOfBody(bodyType) == 1 ? 3 : 4;
}

}  // namespace

int32_t DoorOffset(uint32_t Ms) {
  // Adding 399 before dividing by 400 rounds up. At 100 ms the steps are 14299 / 400 = 35 and the
  // offset is 52; at 264 ms it is 138 and at 265 ms it reaches 139. The product is taken in 64
  // bits because Ms x 139 would overflow 32 bits after roughly eight and a half hours.
  const uint64_t steps = (uint64_t{Ms} * 139 + 399) / 400;
  return steps * 3 / 2 >= kDoorEnd ? kDoorEnd : static_cast<int32_t>(steps * 3 / 2);
}

std::string RoleVoiceName(uint8_t BodyType) {
  char sex[8];
  // Pads to two digits: sex 1 becomes "01" and the whole name "1001_nm01".
  std::snprintf(sex, sizeof sex, "%.2d", gamedb::SexOfBody(BodyType));
  return std::string("10") + sex + "_nm01";
}

TQo_SelectCharacter::TQo_SelectCharacter() {
  Name = "TQo_SelectCharacter";
  SetPos(0, 0);
  SetSize(800, 575);  // forms keep clear of the bottom 25 pixels
  Draggable = 0;
  EscClosable = 0;
  TuckAllowed = 0;
  PixelHitTest = 0;  // the whole screen is the window's
  Visible = 0;
  for (uint8_t slot = 1; slot <= 2; ++slot) {
    auto at = [slot](TPoint d) { return TPoint{kPanelX[slot] + d.X, kPanelY + d.Y}; };
    // The click handlers capture this copy by value, since the loop variable is gone by the time a
    // button is clicked.
    const bool left = slot == 1;
    EnterButtons[slot] = RoleSelectFormMakeButton(this, "Btn_Login_L", at(kEnterAt),
                                                  [this, left] { ButtonClick(left ? kEnterLeft : kEnterRight); });
    // The create and the delete button share one handler: at most one of them is shown per slot,
    // and CreateOrDelete decides by whether the slot holds a role.
    const auto createOrDelete = [this, left] { ButtonClick(left ? kCreateOrDeleteLeft : kCreateOrDeleteRight); };
    CreateButtons[slot] = RoleSelectFormMakeButton(this, "Btn_CreateCharacter", at(kCreateAt), createOrDelete);
    DeleteButtons[slot] = RoleSelectFormMakeButton(this, "Btn_DeleteCharacter_1", at(kDeleteAt), createOrDelete);
    ArrowLeft[slot] = RoleSelectFormMakeButton(this, "Btn_ArrowL_1", at(kArrowLeftAt),
                                               [this, left] { TurnFigure(left ? kLeftSlotLeft : kRightSlotLeft); });
    ArrowRight[slot] = RoleSelectFormMakeButton(this, "Btn_ArrowR_1", at(kArrowRightAt),
                                                [this, left] { TurnFigure(left ? kLeftSlotRight : kRightSlotRight); });
    ElementIcons[slot] = new widgets::TQo_GrBasic(this);
    // A provisional place, since the picture and its width are unknown until BuildFigure runs.
    ElementIcons[slot]->SetPos(at(kNameAt).X - kElementGap, kPanelY + kElementY);
    ElementIcons[slot]->SetVisible(0);
  }
  BackButton = RoleSelectFormMakeButton(this, "Btn_Prev_L", kBackAt, [this] { Back(); });
  for (actors::THuman* person : {&Figures[1], &Figures[2], &Portraits[1], &Portraits[2]}) {
    person->SlotCode = -2;
    person->LookPattern.fill(4);
  }
}

TQo_SelectCharacter::~TQo_SelectCharacter() {
  // Clears the global only when it points at this window, so destroying another instance does not
  // unregister the current one.
  if (gSelectCharacter == this) gSelectCharacter = nullptr;
}

bool TQo_SelectCharacter::GameMaster() const {
  // Without a local player the account counts as 0. Back also sets AccountNo to 0, so the answer
  // can change while the window exists.
  const player::TPlayer* me = player::LocalPlayer();
  const uint8_t kind = gamedb::StaffKindOf(me ? me->AccountNo : 0);
  return kind >= gamedb::kStaffGmFirst && kind <= gamedb::kStaffGmLast;
}

void TQo_SelectCharacter::RefuseSecondRole() const {
  widgets::NoticeBoxes().ShowText(base::Big5Text(kSecondRoleRefused), 1200);
}

// ---- showing and the door

void TQo_SelectCharacter::Show() {
  widgets::TQo_Form::Show();
  const uint32_t now = platform::GetClock().TickCount();
  for (uint32_t& timer : IdleTimers) timer = now + kIdleBaseMs + static_cast<uint32_t>(platform::Random(kIdleSpreadMs));
  // Restarts the seconds count from now; otherwise the loop in FramePass would add all the time
  // spent hidden.
  lastSecond_ = now;
}

void TQo_SelectCharacter::Hide() {
  widgets::TQo_Form::Hide();
  // DoorState is left as it is. After a finished door it stays 3, so StepDoor does nothing and a
  // later Show without StartDoor would leave the panels unpainted.
  DoorDone = false;
  DoorSoundPlayed = false;
  HideSlotControls();
}

void TQo_SelectCharacter::StartDoor() {
  DoorState = 1;
  DoorStart = platform::GetClock().TickCount();
  DoorOffsetNow = 0;
  DoorDone = false;
  // Only Hide resets this flag, so the sound plays once per showing even if the door is started
  // again meanwhile.
  if (!DoorSoundPlayed) {
    DoorSoundPlayed = true;
    media::PlaySoundEffect(base::Service<seams::MainForm>().ProgramDir() + "sound\\closedoor2.wav");
  }
}

void TQo_SelectCharacter::StepDoor() {
  if (DoorState != 1) return;
  // The unsigned difference stays right when the tick counter wraps around between the start and
  // now.
  DoorOffsetNow = DoorOffset(platform::GetClock().TickCount() - DoorStart);
  if (DoorOffsetNow >= kDoorEnd) {
    DoorState = 3;
    DoorDone = true;
  }
}

std::array<widgets::TQo_GrBasic*, 5> TQo_SelectCharacter::RoleControls(uint8_t Slot) const {
  // The create button is left out because its visibility is the opposite of these. The order of
  // the entries does not matter, as the callers treat them alike.
  return {EnterButtons[Slot], DeleteButtons[Slot], ArrowLeft[Slot], ArrowRight[Slot], ElementIcons[Slot]};
}

void TQo_SelectCharacter::HideSlotControls() {
  for (uint8_t slot = 1; slot <= 2; ++slot) {
    for (widgets::TQo_GrBasic* w : RoleControls(slot)) SetShown(w, false);
    SetShown(CreateButtons[slot], false);
  }
  SetShown(BackButton, false);
}

void TQo_SelectCharacter::ShowSlotControls() {
  // Runs on each frame after the door, so a slot filled or cleared meanwhile changes its buttons
  // without further calls.
  for (uint8_t slot = 1; slot <= 2; ++slot) {
    const bool held = Slots[slot].Held();
    for (widgets::TQo_GrBasic* w : RoleControls(slot)) SetShown(w, held);
    SetShown(CreateButtons[slot], !held);
  }
  SetShown(BackButton, true);
}

void TQo_SelectCharacter::FramePass(widgets::TQo_HInputDevice& Device) {
  if (!Visible) return;
  // The door steps before the branch below, so the frame in which it finishes already shows the
  // panels and controls.
  StepDoor();
  if (DoorDone) {
    ShowSlotControls();
    widgets::TQo_Form::FramePass(Device);
  } else {
    // Hides the controls before the form's own pass, since ClearSlot may have shown a create
    // button in the meantime. The door pictures are drawn after that pass and so lie over what it
    // draws.
    HideSlotControls();
    widgets::TQo_Form::FramePass(Device);
    DrawPicture("Form_SelectRole_Empty_L", DoorOffsetNow - kDoorLeftShift, kPanelY);
    DrawPicture("Form_SelectRole_Empty_R", kDoorRightFrom - DoorOffsetNow, kPanelY);
  }
  const uint32_t now = platform::GetClock().TickCount();
  while (now - lastSecond_ >= 1000) {
    // Advancing by whole seconds instead of setting the time to now keeps the remainder: a pause
    // of 2500 ms counts two seconds and carries 500 ms over.
    lastSecond_ += 1000;
    ++Seconds;
  }
}

void TQo_SelectCharacter::Paint() {
  if (!DoorDone) return;
  // Both panels and the icon are drawn before any role's contents, so that the contents lie on
  // top.
  for (uint8_t slot = 1; slot <= 2; ++slot) {
    const char* side = slot == 1 ? "_L" : "_R";
    const std::string panel = std::string(Slots[slot].Held() ? "Form_SelectRole_Info" : "Form_SelectRole_Empty") + side;
    DrawPicture(panel, kPanelX[slot], kPanelY);
  }
  if (base::Service<TRoleSelectServices>().ContentLevel() != 0) DrawPicture("Icon_SelectRole_1", kIconAt.X, kIconAt.Y);
  for (uint8_t slot = 1; slot <= 2; ++slot) {
    if (Slots[slot].Held()) PaintSlot(slot);
  }
}

void TQo_SelectCharacter::PaintSlot(uint8_t Slot) {
  const CharacterInfo& info = Slots[Slot];
  const net::RoleRecord& r = info.Record;
  const int32_t x = kPanelX[Slot], y = kPanelY;
  actors::THuman& figure = Figures[Slot];
  // The drawing functions take the place from the person itself, so it is set before each draw.
  // For slot 2 the figure stands at (425 + 90, 80 + 185) = (515, 265).
  figure.ScreenX = x + kFigureAt.X, figure.ScreenY = y + kFigureAt.Y;
  DrawDressedFigure(figure, info.Facing, *Drawer);
  actors::THuman& portrait = Portraits[Slot];
  portrait.ScreenX = x + kPortraitAt.X, portrait.ScreenY = y + kPortraitAt.Y;
  DrawPortraitFigure(portrait, *Drawer);
  TRoleSelectServices& host = base::Service<TRoleSelectServices>();
  host.DrawRoleName(x + kNameAt.X, y + kNameAt.Y, r.Name);
  host.DrawLevel(x + kLevelAt.X, y + kLevelAt.Y, r.Level);
  host.DrawRank(x + kRankAt.X, y + kRankAt.Y, r.Rank, r.Merit);
  host.DrawHpGauge(x + kHpAt.X, y + kHpAt.Y, r.Hp, r.MaxHp);
  host.DrawSpGauge(x + kSpAt.X, y + kSpAt.Y, r.Sp, r.MaxSp);
  host.DrawExpGauge(x + kExpAt.X, y + kExpAt.Y, r.Level, r.Experience, r.ExpClass);
  host.DrawNumber(x + kNumberAt.X, y + kNumberAt.Y, r.Money);
}

// ---- the role list

void TQo_SelectCharacter::ClearSlot(uint8_t Slot) {
  if (Slot < 1 || Slot > kRoleSlots) return;
  Slots[Slot] = CharacterInfo{};
  // Slot 3 ends here: the widget arrays have entries for 0..2 only.
  if (Slot > 2) return;
  SetShown(CreateButtons[Slot], true);
  SetShown(ElementIcons[Slot], false);
}

void TQo_SelectCharacter::ClearSlots() {
  for (uint8_t slot = 1; slot <= kRoleSlots; ++slot) ClearSlot(slot);
}

void TQo_SelectCharacter::SetRoleSlot(const net::RoleRecord& Role) {
  if (Role.Slot < 1 || Role.Slot > kRoleSlots) {
    platform::LogWarning("role list: record for slot " + std::to_string(Role.Slot) + " refused");
    return;
  }
  CharacterInfo& info = Slots[Role.Slot];
  // Starts from an empty entry so that no equipment of the former role survives; this also turns
  // the figure back to facing 11.
  info = CharacterInfo{};
  info.Record = Role;
  for (uint16_t item : Role.Equipment) {
    // Items without a position are dropped, and of two items with the same position the later one
    // wins.
    if (const uint8_t position = EquipPosition(item)) info.Equip[position] = item;
  }
  // A game master's look is replaced in the stored copy only, not in the caller's record. This has
  // to happen before BuildFigure, which reads the stored copy.
  if (GameMaster()) {
    info.Record.BodyKind = kStaffBody;
    info.Record.LookBytes[0] = kRoleSelectFormStaffLookA;
    info.Record.LookBytes[2] = kRoleSelectFormStaffLookC;
  }
  BuildFigure(Role.Slot);
}

void TQo_SelectCharacter::BuildFigure(uint8_t Slot) {
  // Figures, portraits and icons exist for slots 1 and 2; a record for slot 3 is stored without
  // them.
  if (Slot < 1 || Slot > 2) return;
  const CharacterInfo& info = Slots[Slot];
  const net::RoleRecord& r = info.Record;
  if (widgets::TQo_GrBasic* icon = ElementIcons[Slot]) {
    icon->PicIndex = widgets::PictureOf(ElementIconName(r.Element));
    media::TQo_CachePicDB* db = widgets::PictureDatabase();
    const int32_t width = db ? db->GetPicWidth(icon->PicIndex) : 0;
    icon->SetSize(width, db ? db->GetPicHeight(icon->PicIndex) : 0);
    // Places the icon by its right edge: in slot 1 a picture 20 wide starts at 59 + 167 - 2 - 20 =
    // 204 and ends 2 pixels before the name.
    icon->SetPos(kPanelX[Slot] + kNameAt.X - kElementGap - width, kPanelY + kElementY);
  }
  SetShown(CreateButtons[Slot], false);

  actors::THuman& portrait = Portraits[Slot];
  portrait.BodyKind = FigureKind(r.BodyKind);
  portrait.SecondLookNo = r.LookBytes[1];
  portrait.ActionRow = kPortraitFacing;
  // Resets the pattern first, so entries not written by the two calls below hold the default
  // instead of values from the former role.
  portrait.LookPattern.fill(4);
  actors::SeparatePatt(portrait.LookPattern, static_cast<int32_t>(r.LookPattern1), 1, 255);
  actors::SeparatePatt(portrait.LookPattern, static_cast<int32_t>(r.LookPattern2), 5, 255);

  actors::THuman& figure = Figures[Slot];
  figure.BodyKind = portrait.BodyKind;
  figure.SecondLookNo = portrait.SecondLookNo;
  figure.ActionRow = info.Facing;
  std::copy_n(portrait.LookPattern.begin(), 44, figure.LookPattern.begin());
  // Clears all worn items before the game master's early return; otherwise the figure would keep
  // those of the role shown before.
  for (actors::TEquip& slot : figure.MainEquip) slot.ItemId = 0;
  if (GameMaster()) return;
  for (uint8_t position = 1; position <= 6; ++position) figure.MainEquip[position].ItemId = info.Equip[position];
}

void TQo_SelectCharacter::ShowRoleList() {
  TRoleSelectServices& host = base::Service<TRoleSelectServices>();
  const std::string account = host.LastAccount();
  host.GiveSettingsLogin(host.LastPassword(), account);
  host.AddAccountToHistory(account);
  // The list answers the login either way: a reconnection entering at once
  // leaves no login waiting to time out at the next logout.
  host.ClearLoginSendTime();
  // A reconnection that finds no role to enter shows the list: the login's
  // time-out is off, nothing else would give the player a way on.
  if (base::Service<TLoginHost>().AutoReconnectOn() && host.ReconnectRequested() && AutoEnter()) return;
  Show();
  StartDoor();
}

// ---- buttons

void TQo_SelectCharacter::ButtonClick(int32_t Kind) {
  switch (Kind) {
    case kEnterLeft:
    case kEnterRight: {
      const uint8_t slot = Kind == kEnterLeft ? 1 : 2;
      // The refusal returns before Hide, so the selection stays open for another choice.
      if (slot == 2 && GameMaster()) return RefuseSecondRole();
      // EnterGame is called here only when no voice is played. Otherwise PlayRoleVoice has
      // scheduled delayed action 3 or 4, and the window is hidden in both cases.
      if (!PlayRoleVoice(slot)) EnterGame(slot);
      Hide();
      return;
    }
    case kCreateOrDeleteLeft:
      return CreateOrDelete(1);
    case kCreateOrDeleteRight:
      return CreateOrDelete(2);
    case kChooseSlot0:
    case kChooseSlot0 + 1:
    case kChooseSlot0 + 2: {
      const auto slot = static_cast<uint8_t>(Kind - kChooseSlot0);
      // A game master has no second role: choosing it sends nothing.
      if (slot != 2 || !GameMaster()) {
        net::SendChooseRole(slot);
        EntryAwaited = 1;
      }
      Hide();
      return;
    }
    default:
      return;
  }
}

void TQo_SelectCharacter::CreateOrDelete(uint8_t Slot) {
  if (Slots[Slot].Held()) {
    // Set before the password window opens, because DeleteConfirmed reads it to say which role to
    // delete.
    DeletingSlot = Slot;
    base::Service<TRoleSelectServices>().OpenRolePasswordForDeletion([this] { DeleteConfirmed(); },
                                                                     [this] { DeleteCancelled(); });
    Hide();
    return;
  }
  if (Slot == 2 && GameMaster()) return RefuseSecondRole();
  // An empty slot is chosen with the same message as entering with a role, but EntryAwaited stays
  // untouched and the window is not hidden here.
  net::SendChooseRole(Slot);
  ChosenSlot = Slot;
}

bool TQo_SelectCharacter::PlayRoleVoice(uint8_t Slot) {
  if (Slot < 1 || Slot > 2) return false;
  TRoleSelectServices& host = base::Service<TRoleSelectServices>();
  const std::string clip = RoleVoiceName(Slots[Slot].Record.BodyKind);
  // The existence check needs the file ending, while PlayVoice gets the bare clip name. False
  // tells ButtonClick to enter without waiting for a voice.
  if (!host.VoiceClipExists(clip + ".ogg")) return false;
  host.PlayVoice(clip);
  host.ScheduleDelayedAction(Slot == 1 ? 3 : 4);
  return true;
}

void TQo_SelectCharacter::EnterGame(uint8_t Slot) {
  // Repeated here although ButtonClick checks it too, because AutoEnter calls this method
  // directly.
  if (Slot == 2 && GameMaster()) return RefuseSecondRole();
  TRoleSelectServices& host = base::Service<TRoleSelectServices>();
  ChosenSlot = Slot;
  net::SendChooseRole(Slot);
  EntryAwaited = 1;
  host.ResetPetStalls();
  host.ResetCommunity();
  host.StopVoices();
  // Blocks the calling thread for 50 ms after the choice has been sent.
  platform::GetClock().Sleep(kEnterPauseMs);
  host.SetInputBarMode(2);
}

void TQo_SelectCharacter::TurnFigure(int32_t Kind) {
  const uint8_t slot = Kind == kLeftSlotLeft || Kind == kLeftSlotRight ? 1 : 2;
  uint8_t& facing = Slots[slot].Facing;
  if (Kind == kLeftSlotLeft || Kind == kRightSlotLeft) {
    // Facings run in a ring from 8 to 15: turning left from 8 gives 15, turning right from 15
    // gives 8. Comparing with <= and >= also brings a value outside the range back into it.
    facing = facing <= kFirstFacing ? kLastFacing : static_cast<uint8_t>(facing - 1);
  } else {
    facing = facing >= kLastFacing ? kFirstFacing : static_cast<uint8_t>(facing + 1);
  }
  // Keeps the person's row equal to Facing, which PaintSlot passes to DrawDressedFigure.
  Figures[slot].ActionRow = facing;
}

void TQo_SelectCharacter::Back() {
  Hide();
  if (player::TPlayer* me = player::LocalPlayer()) me->Id = me->AccountNo = 0;
  net::FConnect().SendMsg(net::MsgLogin, 0, 0);
  shell::LoginWindows& login = base::Service<shell::LoginWindows>();
  login.ShowLogin();
  if (login.PhoneLockShown()) login.SetPhoneLockShown(false);
}

void TQo_SelectCharacter::DeleteConfirmed() {
  TRoleSelectServices& host = base::Service<TRoleSelectServices>();
  // A password not accepted leaves the password window open and sends nothing.
  if (!host.RolePasswordAccepted()) return;
  host.HideRolePassword();
  shell::AccountWindows& passwords = base::Service<shell::AccountWindows>();
  // The slot keeps its role here; it is emptied when TRoleSelectionBinding::RemoveRole is called.
  net::SendRoleDeletion({DeletingSlot, passwords.DeletionPassword(), passwords.DeletionSecondPassword()});
  // CreateOrDelete hid the window and so ended the door; it has to be both shown and started
  // again.
  Show();
  StartDoor();
}

void TQo_SelectCharacter::DeleteCancelled() {
  base::Service<TRoleSelectServices>().HideRolePassword();
  Show();
  StartDoor();
}

bool TQo_SelectCharacter::AutoEnter() {
  platform::FileSystem* files = base::Service<seams::RoadShell>().Files();
  if (!files) return false;
  const std::optional<hud::TConnectFile> file =
      hud::ReadConnectFile(*files, base::Service<TLoginHost>().ReconnectPlayerId());
  if (!file) {
    platform::LogWarning("reconnection: no reconnection file, the role list is shown");
    return false;
  }
  // The range is checked before the cast to uint8_t, which would otherwise turn 257 into slot 1.
  // Slot 3 passes, though the window does not show it.
  if (file->Slot < 1 || file->Slot > kRoleSlots) {
    platform::LogWarning("reconnection: slot " + std::to_string(file->Slot) + " refused");
    return false;
  }
  EnterGame(static_cast<uint8_t>(file->Slot));
  return true;
}

widgets::TQo_GrBasic* MakeSelectCharacter(const TWindowEntry& /*Entry*/) {
  // The pointer kept here does not own the window; it is also returned to the caller, and the
  // destructor clears it.
  gSelectCharacter = new TQo_SelectCharacter();
  return gSelectCharacter;
}

// Null until MakeSelectCharacter has run and again after that window is destroyed.
TQo_SelectCharacter* SelectCharacter() { return gSelectCharacter; }

}  // namespace shell
