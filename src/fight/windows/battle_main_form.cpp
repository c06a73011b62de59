/*
 * Runs the command bar of a fight: numbered buttons that fan out around a fighter or sit in a
 * bottom row, and turn clicks into fight commands. FramePass decides whether they may be seen;
 * SelectFighter starts a flight, AnimateButtons advances its clock during Paint, and PlaceButtons
 * turns that clock into positions. A click passes CommandClick, which filters it by side, and
 * reaches RunCommand, which acts on the field's current fighter. These steps share BarFighter,
 * Layout, FlightState and the button homes and control points. Layout and homes are kept in a file
 * per player.
 */
#include "fight/windows/battle_main_form.h"

#include <cmath>
#include <exception>
#include <fstream>

#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "items/role_window/role_window.h"
#include "media/pictures/database/picture_database.h"
#include "platform/files/files.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/partner_windows/mini_pet_info.h"
#include "player/player.h"
#include "seams/hud.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/buttons/button.h"
#include "widgets/input_device.h"
#include "widgets/pointer/pointer.h"
#include "widgets/widget_state.h"

namespace fight {

namespace {

TWY_BattleMainForm* theBar = nullptr;

constexpr uint16_t kWaitSkill = 60021;
constexpr uint16_t kWaterPower = 12201, kFirePower = 13201;
constexpr int32_t kSafeZoneMs = 2000;
constexpr int32_t kBattleMainFormCursorNormal = 0, kCursorMove = 7;
constexpr uint32_t kNoPowerFormScene = 40000;
constexpr int32_t kBottomRowY = 510;
constexpr TPoint kBottomControl{663, 510};

// In these layouts the button homes are offsets from the fighter; PlaceButtons adds the fighter's
// screen place. Otherwise homes are used as they are, apart from buttons 8 and 9.
bool Ring(uint8_t layout) { return layout == 0 || layout == 1; }
// The buttons that travel along a curve in the ring layouts. SetCommandButtons also uses this set:
// a button outside it is hidden even when the bar is shown.
bool Flies(int32_t i) { return i == 1 || i == 4 || i == 5 || i == 6 || i == 7 || i == 12 || i == 13; }
// 38 pixels wide; all but 13 (28 high) are 26 high.
bool Small(int32_t i) { return i == 1 || i == 4 || i == 5 || i == 6 || i == 7 || i == 12 || i == 13; }

// Ring positions relative to the fighter; 0 for buttons the ring leaves alone.
int32_t RingX(int32_t i) {
  // The places are 38 apart, the width of a small button, so they touch without overlapping: -150,
  // -112, -74, -36, 2, 40, 78. Buttons 1 and 10 share 78, where the flight starts.
  switch (i) {
    case 1:
      return 78;
    case 4:
      return 2;
    case 5:
      return 40;
    case 6:
      return -74;
    case 7:
      return -36;
    case 10:
      return 78;
    case 12:
      return -112;
    case 13:
      return -150;
    default:
      return 0;
  }
}

// Bottom-row positions; 0 for buttons the row leaves alone.
int32_t RowX(int32_t i) {
  // The same step of 38 runs from 359 to 625. Buttons 2 and 5 share 587.
  switch (i) {
    case 1:
      return 549;
    case 2:
      return 587;
    case 3:
      return 625;
    case 4:
      return 511;
    case 5:
      return 587;
    case 6:
      return 435;
    case 7:
      return 473;
    case 12:
      return 397;
    case 13:
      return 359;
    default:
      return 0;
  }
}

TFightField* BattleMainFormField() {
  TFightManage* manager = FightManage();
  return manager ? manager->Field() : nullptr;
}

// Gives nullptr without a fight manager, and also when the local player object is not a TPlayer,
// so callers have to test the result.
player::TPlayer* BattleMainFormLocalTPlayer() {
  TFightManage* manager = FightManage();
  return manager ? dynamic_cast<player::TPlayer*>(manager->LocalPlayer()) : nullptr;
}

int32_t PointerKind() {
  auto* mouse = widgets::MouseInfo();
  return mouse ? mouse->PrimaryKind : kBattleMainFormCursorNormal;
}

// The player's learned table holds the skill's family.
bool LearnedByPlayer(uint16_t skill) {
  const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
  // Record 0 stands for a skill that was not found, or for tables that are not loaded yet.
  const uint16_t record = tables ? tables->Skill.IndexOf(skill) : 0;
  if (record == 0) return false;
  const uint16_t family = tables->Skill.Rows().U16(record, gamedb::SkillOffset::Key);
  const player::TPlayer* me = player::LocalPlayer();
  return family != 0 && me && me->LearnedSkillLevel(family) > 0;
}

using widgets::Notice;

}  // namespace

TWY_BattleMainForm* BattleMainForm() { return theBar; }

// ---- the MethodBtn file

std::string MethodBtnPath(uint32_t playerId) { return "user\\" + std::to_string(playerId) + "MethodBtn"; }

// Reads the layout byte, then little-endian X and Y pairs of 8 bytes. An incomplete pair at the
// end is dropped: 20 bytes give a layout and two homes, because a third would need 25. Empty input
// gives the default file, so callers must check for it themselves.
TMethodBtnFile TMethodBtnFile::Decode(std::span<const uint8_t> bytes) {
  TMethodBtnFile file;
  if (bytes.empty()) return file;
  file.Layout = bytes[0];
  auto i32 = [&](size_t at) {
    return static_cast<int32_t>(uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
                                uint32_t{bytes[at + 3]} << 24);
  };
  for (size_t at = 1; at + 8 <= bytes.size() && file.Homes.size() < kBarButtons; at += 8)
    file.Homes.push_back({i32(at), i32(at + 4)});
  return file;
}

// The size is fixed and unused places stay zero. Homes[0] belongs to button 1 and starts at byte
// 1, so Homes[2], button 3, starts at byte 17. Shifting the unsigned value keeps the bits of
// negative ring offsets such as -150, which Decode turns back.
std::vector<uint8_t> TMethodBtnFile::Encode() const {
  std::vector<uint8_t> out(kMethodBtnSize, 0);
  out[0] = Layout;
  for (size_t i = 0; i < Homes.size() && i < kBarButtons; ++i) {
    const auto put = [&](size_t at, int32_t v) {
      for (int b = 0; b < 4; ++b)
        out[at + static_cast<size_t>(b)] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * b));
    };
    put(1 + 8 * i, Homes[i].X);
    put(5 + 8 * i, Homes[i].Y);
  }
  return out;
}

// ---- creation

TWY_BattleMainForm::TWY_BattleMainForm() {
  Name = "TWY_BattleMainForm";
  Visible = 0;
  Draggable = 0;
  KeepOnScreen = 0;
  // The bar has no area of its own: its buttons and the portrait are what
  // the pointer meets.
  W = H = 0;
  EnPicture = widgets::PictureOf("Main_En");
  FramePicture = widgets::PictureOf("main_Status_1");
  // Heads 1 to 4 start at X = 25, 231, 437 and 643; entry 0 is not set here, since heads count
  // from 1.
  for (int32_t k = 1; k <= 4; ++k) HeadPos[static_cast<size_t>(k)] = {(k - 1) * 206 + 25, 21};
  CreateCommandButtons();
  CreateMiniPets();
  const int32_t screenW = base::Service<seams::MainForm>().ScreenWidth();
  static const char* const kCancelCaptions[] = {"", "取消", "寵取消", ""};
  for (int32_t i = 1; i <= 3; ++i) {
    auto* b = widgets::PictureButton(this, "Btn_Battle_5_1", screenW - 51, 350 + 48 * (i - 1), 62, 48);
    // The third caption is empty, so that button keeps its bare picture.
    if (*kCancelCaptions[i]) b->SetCaption(base::Big5Text(kCancelCaptions[i]));
    b->Tag = i;
    b->OnClickTag = [this](int32_t tag) { CancelClick(tag); };
    b->Visible = 0;
    CancelButtons[static_cast<size_t>(i)] = b;
  }
  AutoLabel = widgets::PictureButton(this, "Btn_auto_s", 108, 103, 42, 16);
  // Shares tag 1 with the first cancel button, so both lead to the same CancelClick branch.
  AutoLabel->Tag = 1;
  AutoLabel->OnClickTag = [this](int32_t tag) { CancelClick(tag); };
  AutoLabel->Visible = 0;
  PortraitHuman = std::make_unique<actors::THuman>(-2, widgets::PictureDatabase());
  BarFighter = -1;
  SetButtonFlight(0);
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  // Looks up a picture together with its size. Without a picture database the index is -1 and both
  // sizes are 0.
  auto sized = [db](const char* name, int32_t& pic, int32_t& w, int32_t& h) {
    pic = db ? db->GetPicIndex(name) : -1;
    w = db ? db->GetPicWidth(pic) : 0;
    h = db ? db->GetPicHeight(pic) : 0;
  };
  sized("Main_Hp", HpPic, HpW, HpH);
  sized("Main_Sp", SpPic, SpW, SpH);
  sized("Pet_Frame_Hp", PetHpPic, PetHpW, PetHpH);
  sized("Pet_Frame_Sp", PetSpPic, PetSpW, PetSpH);
  ClearFighterTable();
  ComputeHitRects();
  NpcHeadPic = widgets::PictureOf("Icon_BattleNpcHead");
  Hp2Pic = widgets::PictureOf("Icon_HP2");
  Sp2Pic = widgets::PictureOf("Icon_SP2");
  RailPic = widgets::PictureOf("icon_rail2");
  EmptyPic = widgets::PictureOf("Main_Empty");
  Pow2Pic = widgets::PictureOf("Icon_Pow2");
  Pow3Pic = widgets::PictureOf("Icon_Pow3");
  // Published last, once the buttons, panels and pictures are in place, so BattleMainForm does not
  // hand out a half-built bar.
  theBar = this;
}

TWY_BattleMainForm::~TWY_BattleMainForm() {
  if (theBar == this) theBar = nullptr;
}

// Each handler gets the button's tag, so one set of handlers serves the whole bar and the tag has
// to equal the button's index in Buttons.
widgets::TQo_FixedButton* TWY_BattleMainForm::MakeButton(int32_t tag) {
  auto* b = new widgets::TQo_FixedButton(this);
  b->Tag = tag;
  b->Visible = 0;
  b->OnClickTag = [this](int32_t t) { CommandClick(t); };
  b->OnMouseDownTag = [this](int32_t t) { ButtonMouseDown(t); };
  b->OnRightMouseDownTag = [this](int32_t t) { ButtonRightMouseDown(t); };
  b->OnRightClick = [this] { ButtonRightClick(); };
  return b;
}

void TWY_BattleMainForm::CreateCommandButtons() {
  // Slot 0 gets a button without a picture, which lets the button numbers 1 to kBarButtons index
  // the arrays directly.
  for (int32_t i = 0; i <= kBarButtons; ++i) {
    widgets::TQo_FixedButton* b = MakeButton(i);
    Buttons[static_cast<size_t>(i)] = b;
    if (i == 0) continue;
    // Buttons 8 and 9 wear the faces of 1 and 7.
    const int32_t face = i == 8 ? 1 : i == 9 ? 7 : i;
    const int32_t w = Small(i) ? 38 : 62, h = i == 13 ? 28 : Small(i) ? 26 : 48;
    b->SetPicture("Btn_Battle_" + std::to_string(face) + "_1", 0, 0, w, h, 0, 0, 0, w, h);
    // The normal face is remembered because PicIndex changes later: ApplyButtonPictures swaps in
    // the dim face, and RunCommand compares against this value.
    ButtonPics[static_cast<size_t>(i)] = b->PicIndex;
    DimPics[static_cast<size_t>(i)] = widgets::PictureOf("Btn_Battle_" + std::to_string(face) + "_2");
  }
  // Has to follow the loop, since arranging dereferences the buttons it has just made.
  ArrangeButtons(0, 0);
}

// ---- layout and flight

void TWY_BattleMainForm::SetLayout(uint8_t NewLayout, int32_t XShift) { ArrangeButtons(NewLayout, XShift); }

// Sets each button's home, the end of its flight, and its control point, which bends the path. A
// control point of 0, 0 marks a button that does not fly. XShift moves the ring layouts only: with
// a shift of 10, button 4 gets home X 12 and control X 88.
void TWY_BattleMainForm::ArrangeButtons(uint8_t NewLayout, int32_t XShift) {
  Layout = NewLayout;
  for (int32_t i = 1; i <= kBarButtons; ++i) {
    widgets::TQo_FixedButton& b = *Buttons[static_cast<size_t>(i)];
    // The drag hint is left out in layout 1, where ButtonRightMouseDown refuses to start a drag.
    b.SetHint(Layout == 1 ? std::string() : base::Big5Text("右鍵可拖曳"));
    TPoint& home = ButtonHome[static_cast<size_t>(i)];
    TPoint& control = ButtonControl[static_cast<size_t>(i)];
    if (Layout == 2) {
      if (RowX(i) != 0) {
        b.SetPos(RowX(i), kBottomRowY);
        control = kBottomControl;
      } else {
        control = {};
      }
    } else {
      if (RingX(i) != 0) b.SetPos(RingX(i) + XShift, 16);
      control = Flies(i) ? TPoint{78 + XShift, 16} : TPoint{};
    }
    // Taken from the button after the move, so a button that the layout leaves alone records the
    // place it already has.
    home = {b.X, b.Y};
  }
}

// State 1 flies out from time 0, state 2 flies back from kFlightMs, and state 3 is at rest. Going
// to 3 keeps FlightElapsed, which then tells at which end the buttons rest. State 0 resets the
// clock, and values from 4 up are ignored.
void TWY_BattleMainForm::SetButtonFlight(uint8_t State) {
  if (State >= 4) return;
  FlightState = State;
  if (State == 0) FlightElapsed = 0;
  if (State == 1 || State == 2) {
    FlightStart = platform::GetClock().TickCount();
    FlightElapsed = State == 1 ? 0 : kFlightMs;
  }
}

// A quadratic curve from a shared start, button 3 in the bottom row and button 10 otherwise, to
// the button's own home. In the unshifted ring, button 4 runs from 78 to 2 with control 78;
// halfway it is at 19.5 + 0.5 + 39 = 59, not at the straight line's 40, so it starts slowly and
// speeds up.
TPoint TWY_BattleMainForm::CurvePoint(int32_t i, int32_t t) const {
  const TPoint p0 = ButtonHome[Layout == 2 ? 3u : 10u];
  const TPoint p1 = ButtonHome[static_cast<size_t>(i)];
  const TPoint c = ButtonControl[static_cast<size_t>(i)];
  // Both ends return the stored points exactly, free of rounding, and do not use the control
  // point. That is why a button with a cleared control point still reaches its home once the
  // flight is over.
  if (t <= 0) return p0;
  if (t >= kFlightMs) return p1;
  const double s = t / static_cast<double>(kFlightMs);
  auto axis = [s](int32_t a, int32_t b, int32_t ctl) {
    return static_cast<int32_t>(std::trunc((1 - s) * (1 - s) * a + s * s * b + 2.0 * ctl * s * (1 - s)));
  };
  return {axis(p0.X, p1.X, c.X), axis(p0.Y, p1.Y, c.Y)};
}

// Moves buttons 1 to 13 to where the flight clock puts them, relative to the bar's fighter. It
// does nothing until a real fighter is selected. With clockRan false during a flight, they snap to
// the end of that flight.
void TWY_BattleMainForm::PlaceButtons(bool clockRan) {
  if (BarFighter < 1) return;
  TFightField* field = BattleMainFormField();
  const TFightHum* f = field ? field->Fighter(BarFighter) : nullptr;
  if (!f) return;
  // Uses the fighter's target position and height offset, read again on each call, so the ring
  // follows a fighter that moves or a camera that scrolls.
  const TPoint at = field->ScreenOf(f->TargetX, f->TargetY);
  auto onFighter = [&](TPoint p) { return TPoint{at.X + p.X, at.Y + p.Y + f->HeightOffsetPx}; };
  const int32_t t = static_cast<int32_t>(std::ceil(FlightElapsed));
  for (int32_t i = 1; i <= 13; ++i) {
    widgets::TQo_FixedButton& b = *Buttons[static_cast<size_t>(i)];
    TPoint p;
    if (FlightState == 3) {
      p = CurvePoint(i, t);
    } else {
      // During a flight, buttons without a control point stay where they are; state 3 puts them in
      // place afterwards.
      if (ButtonControl[static_cast<size_t>(i)].X == 0 && ButtonControl[static_cast<size_t>(i)].Y == 0) continue;
      p = clockRan ? CurvePoint(i, t) : CurvePoint(i, FlightState == 1 ? kFlightMs : 0);
    }
    if (Ring(Layout)) {
      p = onFighter(p);
    } else if (i == 8 || i == 9) {
      // Even in the bottom row layout these two stay with the fighter.
      p = onFighter(ButtonHome[static_cast<size_t>(i)]);
    }
    b.SetPos(p.X, p.Y);
  }
}

void TWY_BattleMainForm::AnimateButtons() {
  // Both are hidden on each frame and shown again by ApplyPowerConditions alone, which runs in
  // state 3. They are therefore absent during a flight and vanish as soon as a condition fails.
  Buttons[12]->Visible = 0;
  Buttons[13]->Visible = 0;
  if (FlightState == 1 || FlightState == 2) {
    const uint32_t now = platform::GetClock().TickCount();
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    const double since = static_cast<double>(now - static_cast<uint32_t>(FlightStart));
    bool ran = false;
    if (FlightState == 1 && FlightElapsed < kFlightMs) {
      FlightElapsed = since;
      ran = true;
    } else if (FlightState == 2 && FlightElapsed > 0) {
      FlightElapsed = kFlightMs - since;
      ran = true;
    }
    // The last frame lands on the end point and settles.
    if (ran && (FlightState == 1 ? FlightElapsed >= kFlightMs : FlightElapsed <= 0)) ran = false;
    // Pins the clock to the exact end, since a late frame can overshoot: 30 ms past kFlightMs
    // would otherwise stay in FlightElapsed.
    if (!ran) FlightElapsed = FlightState == 1 ? kFlightMs : 0;
    PlaceButtons(ran);
    // The state may change only after PlaceButtons, which reads it to choose between the home and
    // the starting point.
    if (!ran) FlightState = 3;
    return;
  }
  if (FlightState == 3) {
    PlaceButtons(true);
    ApplyPowerConditions();
  }
}

// Gives the skill behind button 12, or 0 if the fighter has none. A fighter of kind 1 gets one by
// element, 2 or 3, provided that the local player has learned it.
uint16_t TWY_BattleMainForm::PowerSkillOf(const TFightHum& f) const {
  if (f.Kind == 1) {
    const uint16_t skill = f.Element == 2 ? kWaterPower : f.Element == 3 ? kFirePower : 0;
    return skill != 0 && LearnedByPlayer(skill) ? skill : 0;
  }
  if (f.Kind != 4 && f.Kind != 24) return 0;
  // A partner's: the first of its NPC record's six skills that needs energy
  // and that the player switched on for it.
  const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
  const player::TPlayer* me = player::LocalPlayer();
  // A partner counts only if the local player owns it, and its id must fit 16 bits before it is
  // used as an NPC number.
  if (!tables || !me || f.Id <= 0 || f.Id > 0xFFFF || f.OwnerId != static_cast<uint32_t>(me->Id)) return 0;
  const uint16_t npc = tables->Npc.IndexOf(f.Id);
  const uint8_t row = me->FindPartnerById(static_cast<uint32_t>(f.Id));
  if (npc == 0 || row == 0) return 0;
  for (size_t k = 1; k <= 6; ++k) {
    const uint16_t skill = tables->Npc.Rows().U16(npc, static_cast<uint16_t>(gamedb::NpcOffset::Skills + 2 * (k - 1)));
    const uint16_t record = skill != 0 ? tables->Skill.IndexOf(skill) : 0;
    if (record != 0 && tables->Skill.Rows().U16(record, gamedb::SkillOffset::Word122) != 0 &&
        me->PartnerSkillSwitches[row][k] != 0)
      return skill;
  }
  return 0;
}

void TWY_BattleMainForm::ApplyPowerConditions() {
  TFightField* field = BattleMainFormField();
  const TFightHum* f = field && BarFighter >= 1 ? field->Fighter(BarFighter) : nullptr;
  // The energy value must have reached 100: at 99 neither button appears. Button 7 serves as the
  // sign that the bar is showing.
  if (!f || !f->Used || f->Attr66 < 100 || !Buttons[7]->Visible) return;
  if (PowerSkillOf(*f) != 0) Buttons[12]->Visible = 1;
  // Button 13 builds on button 12 and is also withheld after a move and in the one scene that does
  // not allow it.
  if (!Buttons[12]->Visible || field->EntryId == kNoPowerFormScene || f->HasMoved) return;
  widgets::TQo_FixedButton& form = *Buttons[13];
  if (f->RobotForm) {
    form.SetPicture("Btn_Battle_13_3", form.X, form.Y, form.W, form.H, 0, 0, 0, form.W, form.H);
    form.Visible = 1;
  }
  // The robot's own form ("Btn_Battle_13_1") needs the fighter's robot
  // number, which the fighter record does not carry yet.
}

// ---- selection and the buttons

void TWY_BattleMainForm::SelectFighter(int32_t Slot) {
  TFightField* field = BattleMainFormField();
  if (!field) return;
  if (Slot < 1) {
    // 0 and -1 are kept as given and lower values become -1, so -5 is stored as -1. BarFighter is
    // a signed byte, which the clamp also respects.
    BarFighter = static_cast<int8_t>(Slot < -1 ? -1 : Slot);
    SetCommandButtons(false);
    return;
  }
  SetCommandButtons(true);
  const int32_t current = field->CurrentSlot;
  // The buttons are already visible here, but BarFighter changes only if the slot is the field's
  // current one and has a row class.
  if (current < 1 || Links.FighterRowClass(current) == 0 || Slot != current) return;
  if (Slot == BarFighter) {
    ApplyButtonPictures(Slot);
  } else {
    // The camera is moved only if the fighter is out of view, and not at all on a fixed layout.
    if (!field->FixedLayout && !field->FighterInView(Slot)) field->CenterCameraOn(1, static_cast<uint32_t>(Slot));
    SetButtonFlight(1);
    widgets::TQo_FixedButton& repeat = *Buttons[10];
    repeat.PicIndex = -1;
    RepeatKind = 0;
    repeat.Visible = 0;
    // ApplyButtonPictures sets few faces for a fighter that has moved, so without this reset
    // buttons 2 and 4 could keep a face from the previous fighter.
    for (int32_t i = 1; i <= 7; ++i) Buttons[static_cast<size_t>(i)]->PicIndex = ButtonPics[static_cast<size_t>(i)];
    ApplyButtonPictures(Slot);
  }
  // Stored last, because the comparison above needs the old value to tell a new selection, which
  // flies, from a repeated one, which just refreshes its faces.
  BarFighter = static_cast<int8_t>(Slot);
}

void TWY_BattleMainForm::ApplyButtonPictures(int32_t Slot) {
  TFightField* field = BattleMainFormField();
  const TFightHum* f = field ? field->Fighter(Slot) : nullptr;
  if (!f) return;
  auto face = [this](int32_t i, bool dim) {
    Buttons[static_cast<size_t>(i)]->PicIndex =
        dim ? DimPics[static_cast<size_t>(i)] : ButtonPics[static_cast<size_t>(i)];
  };
  if (f->HasMoved) {
    for (int32_t i : {3, 5, 6}) face(i, true);
  } else {
    for (int32_t i : {2, 3, 4, 5, 6}) face(i, false);
  }
  base::Service<seams::Hud>().SetEscapeDimmed(f->HasMoved != 0);
  // Has to come after the loops, as the one for an unmoved fighter gives button 6 its normal face.
  if (field->FixedLayout) face(6, true);
}

// After both passes a shown bar has exactly buttons 1, 4, 5, 6, 7, 12 and 13 visible;
// AnimateButtons then decides about 12 and 13. Hiding the bar also closes the move menus.
void TWY_BattleMainForm::SetCommandButtons(bool Show) {
  TFightField* field = BattleMainFormField();
  const TFightHum* current = field ? field->CurrentFighter() : nullptr;
  const bool keep89 = Show && field && current && !current->HasMoved;
  for (int32_t i = 1; i <= kBarButtons; ++i) {
    if (i == 10 || ((i == 8 || i == 9) && keep89)) continue;
    Buttons[static_cast<size_t>(i)]->Visible = Show ? 1 : 0;
  }
  for (int32_t i = 1; i <= kBarButtons; ++i)
    if (i == 8 || i == 9 || !Flies(i)) Buttons[static_cast<size_t>(i)]->Visible = 0;
  if (!Show) CloseAutoMenus();
}

void TWY_BattleMainForm::CloseAutoMenus() {
  if (TFieldPlayerMoveWay* menu = PlayerMoveWayMenu(); menu && menu->Visible) menu->Hide();
  if (TFieldPetMoveWay* menu = PetMoveWayMenu(); menu && menu->Visible) menu->Hide();
}

void TWY_BattleMainForm::CommandClick(int32_t Button) {
  TFightField* field = BattleMainFormField();
  if (!field || Button < 1 || Button > kBarButtons) return;
  const int32_t current = field->CurrentSlot;
  const TFightHum* bar = BarFighter >= 1 ? field->Fighter(BarFighter) : nullptr;
  if (!bar) return;
  // The bar may stand at a fighter whose turn it is not. On side 1 that blocks buttons 1 to 6 and
  // 8, on side 2 buttons 1, 3, 5 and 8; button 7 passes on both.
  if (current != BarFighter) {
    if (bar->Side == 1 && ((Button >= 1 && Button <= 6) || Button == 8)) return;
    if (bar->Side == 2 && (Button == 1 || Button == 3 || Button == 5 || Button == 8)) return;
  }
  // Must precede the command: button 5 opens one of these menus, which would otherwise be closed
  // again at once.
  CloseAutoMenus();
  RunCommand(Button, current);
}

// Relies on CommandClick having checked the field, which is dereferenced here without a test. The
// commands act on the current slot, not on BarFighter, and f is nullptr when there is no current
// fighter.
void TWY_BattleMainForm::RunCommand(int32_t Button, int32_t current) {
  TFightField& field = *BattleMainFormField();
  TFightHum* f = current >= 1 ? field.Fighter(current) : nullptr;
  auto onSafeZone = [&] {
    if (!f || !field.SafeZoneCell(f->CellX, f->CellY)) return false;
    Notice("無法在安全區攻擊", kSafeZoneMs);
    return true;
  };
  switch (Button) {
    case 1:
      // Waiting is a skill the fighter uses on itself, so the target click follows only if the
      // choice was accepted.
      if (BarFighter == current && Links.ChooseSkill(kWaitSkill)) Links.ClickAsTarget(current);
      break;
    case 4:
      // Works only while the button wears its normal face.
      if (Buttons[4]->PicIndex == ButtonPics[4])
        if (items::TQo_EquipForm2* role = items::CurrentRoleWindow()) role->Toggle();
      break;
    case 5: {
      if (!f || Links.FighterRowClass(current) == 0 || f->HasMoved) break;
      player::TPlayer* p = BattleMainFormLocalTPlayer();
      // With remote play on, the click refreshes the battle heads and no menu opens.
      if (p && p->RemotePlay.Bytes[0] != 0) {
        p->RefreshBattleHeads();
        break;
      }
      TFieldMoveWayMenu* menu = nullptr;
      if (f->Kind == 1)
        menu = PlayerMoveWayMenu();
      else
        menu = PetMoveWayMenu();
      if (!menu) break;
      // Set before Show, so the menu knows its fighter when it opens.
      menu->Fighter = current;
      menu->Show();
      break;
    }
    case 6: {
      if (!f || field.FixedLayout || f->HasMoved) break;
      // The move mode armed: the next click on the field moves the fighter
      // to the cell under the pointer.
      f->MoveArmed = 1;
      f->BuildMoveRange(0, 0, 1, 0);
      if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) mouse->SetCursor(kCursorMove);
      // With the bar out of the way the click can reach the field. FramePass shows the buttons
      // again only when the pointer kind is back to normal.
      SetCommandButtons(false);
      break;
    }
    case 7:
      if (onSafeZone()) break;
      Links.ToggleBattleSkillWindow();
      break;
    case 12: {
      if (onSafeZone() || !f) break;
      // The remembered skill goes first; PowerSkillOf is the fallback when nothing is remembered.
      uint16_t skill = Links.RememberedSkill(current);
      if (skill == 0) skill = PowerSkillOf(*f);
      if (skill != 0) Links.ChooseSkill(skill);
      break;
    }
    case 13:
      if (f) Links.SendPowerForm();
      break;
    default:
      break;
  }
}

void TWY_BattleMainForm::ResetBar() {
  Links.HideBattleSkillWindow();
  SelectFighter(0);
  // Not redundant: SelectFighter returns at once when there is no field, and the buttons would
  // then stay visible.
  SetCommandButtons(false);
}

void TWY_BattleMainForm::EndFight() {
  // The heads' slots go too: their hit areas answer by slot alone, and the
  // next fight's fighters would stand behind them unseen.
  HeadCount = 0;
  TeammateHeads.fill({});
  ResetBar();
}

// ---- dragging

void TWY_BattleMainForm::ButtonMouseDown(int32_t /*Tag*/) { DragButton = 0; }

// Arms a drag for one button. Layout 1 is fixed, and buttons 8 and 9 cannot be dragged.
void TWY_BattleMainForm::ButtonRightMouseDown(int32_t Tag) {
  if (Layout == 1 || Tag == 8 || Tag == 9 || Tag < 1 || Tag > kBarButtons) return;
  DragButton = static_cast<uint8_t>(Tag);
}

void TWY_BattleMainForm::ButtonRightClick() {
  if (Layout != 1) DragButton = 0;
}

void TWY_BattleMainForm::DragButtonTo(int32_t X, int32_t Y) {
  if (DragButton == 0) return;
  // Centres a small button of 38 by 26 on the given point: 400, 300 gives a home of 381, 287.
  ButtonHome[DragButton] = {X - 19, Y - 13};
  // The old curves no longer fit the changed homes. With the control points at zero the buttons
  // stop flying and are simply placed when the flight ends.
  ButtonControl.fill({});
}

// ---- the file

void TWY_BattleMainForm::LoadMethodButtons() {
  Layout = 1;
  // Sets the ring as the default first, so that a return below leaves a complete arrangement.
  SetLayout(1, 0);
  platform::FileSystem* files = base::Service<seams::RoadShell>().Files();
  if (!files) return;
  // Only the user's own copy counts, and only its first 113 bytes.
  const std::string path = MethodBtnPath(player::LocalPlayerId());
  const std::optional<std::filesystem::path> real = files->Resolve(path);
  const std::optional<std::filesystem::path> own = files->ResolveForWrite(path);
  if (!real || !own || *real != *own) return;
  std::ifstream in(*real, std::ios::binary);
  std::vector<uint8_t> bytes(kMethodBtnSize);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Cut to what was really read, so a short file yields only its complete homes and a file that
  // cannot be opened yields none.
  bytes.resize(static_cast<size_t>(in.gcount()));
  const TMethodBtnFile file = TMethodBtnFile::Decode(bytes);
  if (bytes.empty()) return;
  // Assigned directly and not through SetLayout, which would compute new homes and lose the
  // comparison with the saved ones.
  Layout = file.Layout;
  for (size_t i = 0; i < file.Homes.size(); ++i) {
    TPoint& home = ButtonHome[i + 1];
    // A home equal to the default keeps the flight curves. One that differs means the player moved
    // something, and that clears the control points of the whole bar.
    if (home.X == file.Homes[i].X && home.Y == file.Homes[i].Y) continue;
    home = file.Homes[i];
    ButtonControl.fill({});
  }
}

void TWY_BattleMainForm::SaveMethodButtons() {
  platform::FileSystem* files = base::Service<seams::RoadShell>().Files();
  if (!files) return;
  TMethodBtnFile file;
  file.Layout = Layout;
  // Button 0 is left out, so entry 0 of the file is button 1, matching the i + 1 in
  // LoadMethodButtons.
  for (int32_t i = 1; i <= kBarButtons; ++i) file.Homes.push_back(ButtonHome[static_cast<size_t>(i)]);
  const std::vector<uint8_t> bytes = file.Encode();
  if (!files->WriteAll(MethodBtnPath(player::LocalPlayerId()), bytes)) platform::LogError("MethodBtn: not written");
}

// ---- the window

void TWY_BattleMainForm::CreateMiniPets() {
  for (size_t k = 0; k < MiniPets.size(); ++k) {
    auto* panel = new player::TWy_MiniPetInfo(this);
    panel->FigureOffset = {5, 0};
    panel->InfoOffset = k == 0 ? TPoint{25, 0} : TPoint{19, 0};
    panel->PartnerRow = static_cast<uint8_t>(k);
    panel->Visible = 0;
    MiniPets[k] = panel;
  }
}

// The heads' panels 1..4; panel 0 is left as it is.
void TWY_BattleMainForm::HideMiniPets() {
  for (size_t k = 1; k < MiniPets.size(); ++k)
    if (MiniPets[k]) MiniPets[k]->Visible = 0;
}

void TWY_BattleMainForm::Show() {
  // The shown flags and the panels are cleared together before the window appears, so nothing
  // carries over from the last time it was open.
  ElementPanelShown.fill(0);
  MiniPetShown.fill(0);
  HideMiniPets();
  widgets::TQo_FixedForm::Show();
}

void TWY_BattleMainForm::Hide() {
  widgets::TQo_FixedForm::Hide();
  CloseAutoMenus();
}

void TWY_BattleMainForm::Paint() {
  try {
    // The panel and the buttons move before the base class paints, so the frame shows their new
    // places. PortraitShown is kept for the bar tip in FramePass.
    SlidePanel();
    AnimateButtons();
    widgets::TQo_FixedForm::Paint();
    PortraitShown = DrawPortrait();
    DrawTeammateHeads();
  } catch (const std::exception& e) {
    platform::LogError(std::string("battle bar paint: ") + e.what());
  }
}

void TWY_BattleMainForm::FramePass(widgets::TQo_HInputDevice& Device) {
  if (!Visible) return;
  TFightField* field = BattleMainFormField();
  if (!field) {
    base::Service<seams::Hud>().SlideStatusPanelIn();
    // Without a fight the bar takes itself down here, after asking for the status panel to slide
    // back in.
    Hide();
    PanelSlide = 3;
    return;
  }
  const TFightHum* current = field->CurrentFighter();
  bool hide = false;
  if (field->ThinkTimeLeft == 255) {
    // The second counter stopped: the round's input is over.
    Links.SetCurrentFighter(0);
    hide = true;
  } else if (!current || current->Hidden || current->ChosenSkill != 0) {
    // Button 1 stands for the whole set. Testing it avoids hiding a bar that is already hidden,
    // which would close the move menus on each frame.
    hide = Buttons[1]->Visible != 0;
  } else if (const std::optional<uint8_t> watched = Links.WatchedSide();
             watched && current->Side != *watched && !field->IsSiegeFightNo13()) {
    // The current fighter is not on the watched side, so command input ends, except in the siege
    // fight tested above.
    Links.FinishCommandInput();
    hide = true;
  } else if (PointerKind() == kBattleMainFormCursorNormal) {
    // Not before a fighter is selected: the buttons have no place yet.
    if (!Buttons[1]->Visible && BarFighter >= 1) SetCommandButtons(true);
    player::TPlayer* p = BattleMainFormLocalTPlayer();
    // Automatic fighting presses button 5 in the player's place, so the usual checks in
    // CommandClick and RunCommand still apply.
    if (p && p->IsAutoFightOn() && !Links.EntryFlag()) CommandClick(5);
  }
  if (hide) SetCommandButtons(false);
  // The rectangles are brought up to date before the two hit tests, which look for the pointer in
  // them.
  ComputeHitRects();
  MouseAt = {Device.MouseX, Device.MouseY};
  HoverBar = HitBarRect(Device.MouseX, Device.MouseY);
  HoverHead = HitHeadRect(Device.MouseX, Device.MouseY);
  widgets::TQo_FixedForm::FramePass(Device);
  // The tips go over the window and its buttons; a fault only loses them.
  try {
    if (HoverBar != 0) DrawBarTip(PortraitShown);
    DrawPlayerExpTip();
  } catch (const std::exception& e) {
    platform::LogError(std::string("battle bar tips: ") + e.what());
  }
}

}  // namespace fight
