/*
 * Runs the two windows in which a player picks a series and then a career, and the player's and
 * server's ways into them. OpenCareerChoice skips the series window when strength and intelligence
 * differ; otherwise its OK button opens the career window with the same mode. ChangeMode tells a
 * first choice, asked for by a server message, from a change made with an item, which also needs a
 * cape and a mirror in the bags. Slots, series and careers count from 1, and 0 means none
 * throughout. The final choice is sent only after the player confirms a question.
 */
#include "player/careers/career_forms.h"

#include <string>

#include "actors/dress/look_pattern.h"
#include "actors/hum_manage.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/raster/fills.h"
#include "media/text/text_writer.h"
#include "net/message_groups.h"
#include "net/messages/player/progress_messages.h"
#include "net/messages/simple_records.h"
#include "net/protocol.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/actors_people.h"
#include "seams/events_item_windows.h"
#include "seams/items.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/input_device.h"
#include "widgets/widget_state.h"

namespace player {
namespace {

// The windows now alive, not owned here: each constructor enters its window and the destructor
// takes it out again.
TBeforeCareerForm* g_series = nullptr;
TCareerForm* g_career = nullptr;

constexpr int32_t kCareerFormsFormH = 539, kSlotW = 120, kSlotH = 115, kSlotTop = 193;
// Attribute numbers for GetAttr. The current career is attribute 31, which the code below reads by
// its plain number.
constexpr uint8_t kIntelligence = 27, kStrength = 28, kFreePoints = 38, kChangeAllowed = 39;
constexpr uint8_t kWarriorCareer = 1, kMageCareer = 4, kPriestCareer = 5;
constexpr uint16_t kToolBagFirst = 51;
constexpr int32_t kBagEntries = 25;
constexpr int32_t kNoticeMs = 3000, kOwnCareerMs = 1000, kItemUseMs = 1500;
constexpr uint8_t kResultNoRoom = 1;
// The highlight: orange at alpha 80.
constexpr uint32_t kHighlight = 80u << 24 | 255u << 16 | 108u << 8 | 1u;
constexpr int32_t kTextLineHeight = 18;

// Null while there is no person manager, so every caller checks the answer before using it.
TPlayer* CareerFormsLocal() {
  actors::THumManage* m = actors::HumManage();
  return m ? &LocalPlayerOf(*m) : nullptr;
}

using widgets::Notice;

// The right and bottom edges lie outside: a slot from 28 with width 120 takes 28 to 147.
bool InRect(const TRect& r, TPoint p) { return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom; }

// Figures are drawn at screen positions, so both Paint methods place them again each frame to
// follow the window.
void Place(actors::THuman& figure, TPoint at, int32_t x, int32_t y) {
  figure.ScreenX = at.X + x;
  figure.ScreenY = at.Y + y;
}

void DrawWrapped(int32_t x, int32_t y, int32_t wrap, const std::string& text, TColor colour) {
  media::TextWriter.TextOut(x, y, 0, colour, 0, wrap, kTextLineHeight, text, nullptr, 0, 0);
}

// The script that asked for the choice goes on and the player may walk again.
void ReleaseScript() {
  seams::EventsItemWindows& events = base::Service<seams::EventsItemWindows>();
  // The waiting mark and the walk lock are cleared before the script goes on, so a script step
  // that sets either again is not undone here.
  events.ClearWaitingWindow();
  if (TPlayer* p = CareerFormsLocal()) p->WalkLocked = 0;
  events.ContinueScript();
}

seams::TTalkPerson Speaker(const TPlayer& p) {
  seams::TTalkPerson me;
  me.Id = static_cast<uint32_t>(p.Id);
  me.PersonKind = 1;
  me.BodyKind = p.BodyKind;
  me.Name = p.Name;
  me.ScreenX = p.ScreenX, me.ScreenY = p.ScreenY;
  return me;
}

}  // namespace

// ---- both windows

template <int32_t kSlots>
TCareerChoiceForm<kSlots>::TCareerChoiceForm(int32_t width, const char* skin, int32_t okX, int32_t cancelX,
                                             int32_t closeX) {
  widgets::SetUpCentredForm(*this, {.Picture = skin, .W = width, .H = kCareerFormsFormH, .WholeRectangle = true});
  TuckAllowed = 0;
  const auto button = [this](const char* picture, int32_t x, int32_t y, int32_t w, int32_t h, bool releaseSound) {
    auto* b = widgets::PictureButton(this, picture, x, y, w, h);
    if (releaseSound) b->SoundOnRelease = 1;
    return b;
  };
  OkButton = button("Btn_OK_1", okX, 503, 56, 20, false);
  CancelButton = button("Btn_Cancel_1", cancelX, 503, 56, 20, true);
  CloseButton = button("Btn_Close_S_1", closeX, 24, 18, 18, true);
  // The figure is only a preview owned by the window; it looks like the player once CopyPlayer has
  // run.
  PlayerFigure = std::make_unique<actors::THuman>(-2);
  PlayerFigure->SetAction(kIdlePose);
  PlayerFigure->MapX = PlayerFigure->MapY = -1;
  // Entry 0 stays empty, so slot numbers index the array directly and 0 is free to mean no slot.
  for (int32_t s = 1; s <= kSlots; ++s) Models[static_cast<size_t>(s)] = std::make_unique<TShowModel>();
}

// Finds the slot under pointer_, which holds screen coordinates while SlotRects are relative to
// the window. With the window at x 100, a pointer at x 130 becomes 30 and falls in the columns of
// the series window's first slot. Callers that handle a mouse event must store its position in
// pointer_ first.
template <int32_t kSlots>
uint8_t TCareerChoiceForm<kSlots>::SlotAt() const {
  const TPoint at = const_cast<TCareerChoiceForm*>(this)->GetScreenPos();
  const TPoint p{pointer_.X - at.X, pointer_.Y - at.Y};
  for (int32_t s = 1; s <= kSlots; ++s)
    if (InRect(SlotRects[static_cast<size_t>(s)], p)) return static_cast<uint8_t>(s);
  return 0;
}

// The position is read every frame, so the hovered slot is right even when the window appears or
// moves under a resting mouse.
template <int32_t kSlots>
void TCareerChoiceForm<kSlots>::FramePass(widgets::TQo_HInputDevice& Device) {
  pointer_ = {Device.MouseX, Device.MouseY};
  widgets::TQo_Form::FramePass(Device);
}

template <int32_t kSlots>
void TCareerChoiceForm<kSlots>::MouseMove(uint8_t Shift, int32_t AX, int32_t AY) {
  pointer_ = {AX, AY};
  HoverSlot = SlotAt();
  widgets::TQo_Form::MouseMove(Shift, AX, AY);
}

// A right click on the chosen slot drops the choice; anywhere else it leaves the choice alone.
template <int32_t kSlots>
void TCareerChoiceForm<kSlots>::RightMouseDown(uint8_t Shift, int32_t AX, int32_t AY) {
  pointer_ = {AX, AY};
  if (ClickedSlot != 0 && SlotAt() == ClickedSlot) ClickedSlot = 0;
  widgets::TQo_Form::RightMouseDown(Shift, AX, AY);
}

// Has to run before the models are dressed, because Assign copies the player over whatever a model
// showed before. Career 0 marks a model that has no career to show yet.
template <int32_t kSlots>
void TCareerChoiceForm<kSlots>::CopyPlayer(const TPlayer& player) {
  PlayerFigure->Assign(player);
  for (int32_t s = 1; s <= kSlots; ++s) {
    TShowModel& model = *Models[static_cast<size_t>(s)];
    model.Assign(player);
    model.Career = 0;
  }
}

// Tells Paint whether to go on. A visible window is hidden as soon as the player is in a fight,
// and false then means that nothing may be drawn this frame.
template <int32_t kSlots>
bool TCareerChoiceForm<kSlots>::PaintGuard() {
  const TPlayer* p = CareerFormsLocal();
  if (p && p->FightState != 0 && Visible) {
    Hide();
    return false;
  }
  base::Service<seams::MainForm>().HideForCharacterWindows();
  return true;
}

// Takes a rectangle in screen coordinates, so callers add the window's position first. Without a
// surface to draw on it does nothing.
template <int32_t kSlots>
void TCareerChoiceForm<kSlots>::DrawHighlight(const TRect& r) {
  const media::TDrawTarget t = base::Service<seams::MainForm>().MainSurface();
  if (!t.Pixels) return;
  media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top,
                         kHighlight, false);
}

// The member functions are defined in this source file, so each slot count in use needs its
// instance here; a window with another count would not link without one.
template class TCareerChoiceForm<2>;
template class TCareerChoiceForm<3>;

// ---- the series window

TBeforeCareerForm::TBeforeCareerForm() : TCareerChoiceForm<2>(323, "Form_BeforeCareer", 83, 179, 273) {
  Name = "TBeforeCareerForm";
  SlotRects[1] = {28, kSlotTop, 28 + kSlotW, kSlotTop + kSlotH};
  SlotRects[2] = {170, kSlotTop, 170 + kSlotW, kSlotTop + kSlotH};
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton->OnClick = CloseButton->OnClick = [this] { CloseClick(); };
  g_series = this;
}

// The pointer is cleared only if it still names this window, so destroying an old one does not
// unregister its successor.
TBeforeCareerForm::~TBeforeCareerForm() {
  if (g_series == this) g_series = nullptr;
}

void TBeforeCareerForm::SetupModels() {
  const TPlayer* p = CareerFormsLocal();
  if (!p) return;
  CopyPlayer(*p);
  // Slot 1 has to stay the warrior side and slot 2 the mage side, because OkClick passes the slot
  // number on as the series number.
  Models[1]->DressAs(kWarriorCareer);
  Models[1]->Name = base::Big5Text("戰士");
  Models[2]->DressAs(kMageCareer);
  Models[2]->Name = base::Big5Text("法師");
}

// A second click on the chosen slot takes the choice back. A click outside the slots changes
// nothing, so pressing the OK button keeps it.
void TBeforeCareerForm::MouseDown(uint8_t Shift, int32_t AX, int32_t AY) {
  widgets::TQo_Form::MouseDown(Shift, AX, AY);
  pointer_ = {AX, AY};
  const uint8_t s = SlotAt();
  if (s == 0) return;
  ClickedSlot = s == ClickedSlot ? 0 : s;
}

// A chosen slot decides the pose and the description, and hovering counts for them only while
// nothing is chosen. The name label follows the mouse in either case. The figures are drawn last
// so that they stand over the highlight.
void TBeforeCareerForm::Paint() {
  if (!PaintGuard()) return;
  widgets::TQo_Form::Paint();
  const TPoint at = GetScreenPos();
  Place(*PlayerFigure, at, 160, 150);
  Place(*Models[1], at, 90, 285);
  Place(*Models[2], at, 230, 285);
  uint8_t poses[3] = {0, kIdlePose, kIdlePose};
  const uint8_t hovered = SlotAt();
  uint8_t described = 0;
  if (ClickedSlot == 1 || ClickedSlot == 2) {
    const TShowModel& m = *Models[ClickedSlot];
    // A career without a table row has no pose of its own and stays idle.
    poses[ClickedSlot] = CareerRow(m.Career) ? CareerRow(m.Career)->ChosenPose : kIdlePose;
    // These rectangles are drawn and SlotRects are clicked; they differ by a few pixels, so moving
    // a slot means changing both.
    static constexpr TRect kHighlights[3] = {{}, {28, 193, 150, 308}, {170, 193, 291, 308}};
    const TRect& r = kHighlights[ClickedSlot];
    DrawHighlight({at.X + r.Left, at.Y + r.Top, at.X + r.Right, at.Y + r.Bottom});
    described = ClickedSlot;
  } else if (hovered != 0) {
    poses[hovered] = kHoverPose;
    described = hovered;
  }
  for (int32_t s = 1; s <= 2; ++s) Models[static_cast<size_t>(s)]->SetAction(poses[s]);
  if (described != 0) {
    const uint8_t career = Models[described]->Career;
    DrawWrapped(at.X + 48, at.Y + 333, 224, SeriesDescription(CareerRow(career) ? CareerRow(career)->Series : 0),
                kBlue);
  }
  if (hovered != 0) Models[hovered]->DrawNameLabel();
  PlayerFigure->Draw(0, 1, 0, 255);
  for (int32_t s = 1; s <= 2; ++s) Models[static_cast<size_t>(s)]->Draw(0, 1, 0, 255);
}

// Each failed condition shows its own notice and leaves the window open. In change mode the cape
// is looked for first; the choice and the unspent ability points are checked in both modes.
void TBeforeCareerForm::OkClick() {
  TPlayer* p = CareerFormsLocal();
  if (!p) return;
  if (ChangeMode && FindCareerCape(*p) == 0) return Notice("職業披風需在物品欄在可以進行轉換職業", kNoticeMs);
  if (ClickedSlot == 0)
    return Notice(ChangeMode ? "尚未選擇想要轉換的職業系別" : "尚未選擇想要加入的職業系別", kNoticeMs);
  if (ClickedSlot != 1 && ClickedSlot != 2) return;
  if (p->GetAttr(kFreePoints) != 0)
    return Notice(ChangeMode ? "能力點數需分配完畢才可轉換職業" : "能力點數需分配完畢才可加入職業", kNoticeMs);
  if (TCareerForm* career = CareerForm()) {
    // The career window is made ready while the old choice is cleared, and shown last, so it never
    // opens with an earlier player's look or selection.
    career->ClearSelection();
    career->SetupModels(ClickedSlot);
    career->SetChangeMode(ChangeMode);
    career->Show();
  }
  Hide();
}

void TBeforeCareerForm::CloseClick() {
  ReleaseScript();
  Hide();
}

// ---- the career window

TCareerForm::TCareerForm() : TCareerChoiceForm<3>(420, "Form_Career", 134, 230, 370) {
  Name = "TCareerForm";
  SlotRects[1] = {20, kSlotTop, 20 + kSlotW, kSlotTop + kSlotH};
  SlotRects[2] = {147, kSlotTop, 147 + kSlotW, kSlotTop + kSlotH};
  SlotRects[3] = {267, kSlotTop, 267 + kSlotW, kSlotTop + kSlotH};
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton->OnClick = CloseButton->OnClick = [this] { CloseClick(); };
  TotemPictures[1] = widgets::LoadedPicture("Icon_WarTotem");
  TotemPictures[2] = widgets::LoadedPicture("Icon_MagicTotem");
  g_career = this;
}

TCareerForm::~TCareerForm() {
  if (g_career == this) g_career = nullptr;
}

// The careers of a series follow each other: series 1 fills the slots with careers 1, 2 and 3, and
// series 2 with 4, 5 and 6. Any other series leaves the models as plain copies of the player.
void TCareerForm::SetupModels(int32_t series) {
  const TPlayer* p = CareerFormsLocal();
  if (!p) return;
  CopyPlayer(*p);
  Series = series;
  if (series != 1 && series != 2) return;
  const uint8_t first = series == 1 ? kWarriorCareer : kMageCareer;
  for (uint8_t s = 1; s <= 3; ++s) {
    TShowModel& model = *Models[s];
    model.DressAs(static_cast<uint8_t>(first + s - 1));
    // Only career 5, the second slot of series 2, gets its own colours, and they must be set after
    // DressAs has chosen the clothes.
    if (model.Career != kPriestCareer) continue;
    // The priest's robe and hood colours by body kind.
    const auto dye = [&model](int32_t part2, int32_t part3) {
      actors::SeparatePatt(model.LookPattern, part2, 2, 255);
      actors::SeparatePatt(model.LookPattern, part3, 3, 255);
    };
    if (model.BodyKind == 1 || model.BodyKind == 3) dye(444975200, 655444777);
    if (model.BodyKind == 2 || model.BodyKind == 4) dye(444965424, 444444589);
  }
}

void TCareerForm::SetChangeMode(bool change) { TCareerChoiceForm<3>::SetChangeMode(change); }

void TCareerForm::MouseDown(uint8_t Shift, int32_t AX, int32_t AY) {
  widgets::TQo_Form::MouseDown(Shift, AX, AY);
  pointer_ = {AX, AY};
  const uint8_t s = SlotAt();
  if (s == 0) return;
  if (s == ClickedSlot) {
    ClickedSlot = 0;
    return;
  }
  const TPlayer* p = CareerFormsLocal();
  // In change mode the career the player already has cannot be picked. The notice is shown and an
  // earlier choice stays.
  if (ChangeMode && p && Models[s]->Career == p->GetAttr(31)) {
    const std::string notice =
        base::Big5Text("你已經是") + CareerName(static_cast<uint8_t>(p->GetAttr(31))) + base::Big5Text("囉");
    widgets::NoticeBoxes().ShowText(notice, kOwnCareerMs);
    return;
  }
  ClickedSlot = s;
}

void TCareerForm::RightMouseDown(uint8_t Shift, int32_t AX, int32_t AY) {
  pointer_ = {AX, AY};
  // Done before the base method, which sets ClickedSlot to 0 and would make this test fail.
  if (ClickedSlot != 0 && SlotAt() == ClickedSlot) SelectedCareer = 0;
  TCareerChoiceForm<3>::RightMouseDown(Shift, AX, AY);
}

// Besides drawing, this keeps SelectedCareer in step with ClickedSlot. MouseDown changes only the
// slot, so OkClick sees a new choice once a frame has been painted.
void TCareerForm::Paint() {
  if (!PaintGuard()) return;
  widgets::TQo_Form::Paint();
  const TPoint at = GetScreenPos();
  Place(*PlayerFigure, at, 210, 140);
  Place(*Models[1], at, 80, 285);
  Place(*Models[2], at, 210, 285);
  Place(*Models[3], at, 335, 285);
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  // The totem's index is the series number, and a negative picture number is skipped.
  if (db && Series == 1 && TotemPictures[1] >= 0) db->Draw(TotemPictures[1], at.X + 21, at.Y + 193, 1, 0);
  if (db && Series == 2 && TotemPictures[2] >= 0) db->Draw(TotemPictures[2], at.X + 20, at.Y + 193, 1, 0);
  // Each preview is told its pose once a frame: idle unless chosen or hovered.
  uint8_t poses[4] = {0, kIdlePose, kIdlePose, kIdlePose};
  static constexpr TRect kHighlights[4] = {{}, {21, 193, 142, 308}, {146, 193, 268, 308}, {273, 193, 394, 308}};
  const uint8_t hovered = SlotAt();
  uint8_t described = 0;
  if (ClickedSlot >= 1 && ClickedSlot <= 3) {
    const TShowModel& m = *Models[ClickedSlot];
    poses[ClickedSlot] = CareerRow(m.Career) ? CareerRow(m.Career)->ChosenPose : kIdlePose;
    SelectedCareer = m.Career;
    const TRect& r = kHighlights[ClickedSlot];
    DrawHighlight({at.X + r.Left, at.Y + r.Top, at.X + r.Right, at.Y + r.Bottom});
    described = ClickedSlot;
  } else {
    if (hovered != 0) {
      poses[hovered] = kHoverPose;
      described = hovered;
    }
    SelectedCareer = 0;
  }
  for (int32_t s = 1; s <= 3; ++s) Models[static_cast<size_t>(s)]->SetAction(poses[s]);
  if (described != 0) {
    const TShowModel& m = *Models[described];
    DrawWrapped(at.X + 31, at.Y + 330, 352, m.GetDescription(), kBlue);
    DrawWrapped(at.X + 31, at.Y + 425, 352, m.GetBonusText(), kRed);
  }
  if (hovered != 0) Models[hovered]->DrawNameLabel();
  PlayerFigure->Draw(0, 1, 0, 255);
  for (int32_t s = 1; s <= 3; ++s) Models[static_cast<size_t>(s)]->Draw(0, 1, 0, 255);
}

// Checks the choice and asks the player to confirm it; nothing is sent from here. In change mode
// both items must be in the bags before the choice itself is looked at.
void TCareerForm::OkClick() {
  TPlayer* p = CareerFormsLocal();
  if (!p) return;
  if (ChangeMode) {
    CapeSlot = FindCareerCape(*p);
    MirrorSlot = FindCareerMirror(*p);
    if (CapeSlot == 0) return Notice("職業披風需在物品欄在可以進行轉換職業", kNoticeMs);
    if (MirrorSlot == 0) return Notice("沒有轉職魔鏡在物品欄", kNoticeMs);
  }
  if (SelectedCareer == 0)
    return Notice(ChangeMode ? "尚未選擇想要轉換的職業系別" : "尚未選擇想要加入的職業", kNoticeMs);
  if (!CareerRow(SelectedCareer)) return;
  if (p->GetAttr(kFreePoints) != 0)
    return Notice(ChangeMode ? "能力點數需分配完畢才可轉換職業" : "能力點數需分配完畢才可加入職業", kNoticeMs);
  const std::string name = CareerName(SelectedCareer);
  std::string question;
  if (!ChangeMode) {
    // The level named in the question is the remainder by 100 plus 1: level 130 gives 31, and
    // level 100 gives 1.
    question = base::Big5Text("成為") + name + base::Big5Text("後等級將降為") + std::to_string(p->Level % 100 + 1) +
               "\r" + base::Big5Text("且職業不得變更") + "\r" + base::Big5Text("確定要選擇職業為") + name;
  } else {
    question = base::Big5Text("目前的職業為") + CareerName(static_cast<uint8_t>(p->GetAttr(31))) + "\r" +
               base::Big5Text("確定要轉換職業為") + name;
  }
  question += base::Big5Text("嗎?");
  // The mode is copied, so the answer follows the question that was asked even if the window's
  // mode changes meanwhile. The window itself is captured by pointer and has to outlive the
  // question.
  const bool change = ChangeMode;
  widgets::TalkBoxes().AskWithSpeaker(
      Speaker(*p), question, [this, change] { change ? ConfirmChange() : ConfirmJoin(); }, [] {});
}

void TCareerForm::CloseClick() {
  // A change starts from an item and not from a script, so only a first choice has a waiting
  // script to continue.
  if (!ChangeMode) ReleaseScript();
  Hide();
}

// The window closes without waiting for the server; a lack of room is reported later through
// RevCareerResult.
void TCareerForm::ConfirmJoin() {
  net::SendProgressByte({net::MsgCareer, 1, SelectedCareer});
  Hide();
}

void TCareerForm::ConfirmChange() {
  TPlayer* p = CareerFormsLocal();
  if (!p) return;
  // The slots are looked up again because the bags may have changed while the question was open,
  // and the message names the items by slot.
  CapeSlot = FindCareerCape(*p);
  MirrorSlot = FindCareerMirror(*p);
  if (CapeSlot != 0 && MirrorSlot != 0) {
    net::SendCareerChange({SelectedCareer, MirrorSlot, CapeSlot});
    Hide();
    return;
  }
  // The window stays open here. When both items are gone, the notice names the mirror.
  Notice(MirrorSlot != 0 ? "職業披風需在物品欄在可以進行轉換職業" : "沒有轉職魔鏡在物品欄", kNoticeMs);
}

void TCareerForm::RevCareerResult(uint8_t result) {
  // Any other result is passed over without a notice.
  if (result == kResultNoRoom) Notice("物品欄不足無法完成加入職業 ", kNoticeMs);
}

TBeforeCareerForm* BeforeCareerForm() { return g_series; }
TCareerForm* CareerForm() { return g_career; }

// ---- the player's entry points

void OpenCareerChoice(TPlayer& player, uint8_t mode) {
  const int32_t strength = player.GetAttr(kStrength), intelligence = player.GetAttr(kIntelligence);
  // The higher attribute settles the series: strength 12 against intelligence 9 gives series 1,
  // the reverse gives 2. Only a tie lets the player choose it.
  if (strength != intelligence) {
    TCareerForm* career = CareerForm();
    if (!career) return;
    career->ClearSelection();
    career->SetupModels(strength > intelligence ? 1 : 2);
    career->SetChangeMode(mode != 0);
    career->Show();
    return;
  }
  TBeforeCareerForm* series = BeforeCareerForm();
  if (!series) return;
  series->ClearSelection();
  series->SetupModels();
  series->SetChangeMode(mode != 0);
  series->Show();
}

// Opens the choice in change mode if the player is outside a fight, is allowed to change and has a
// valid career. A missing permission gives the same notice as a missing career. The mirror is not
// checked until OK is pressed in the career window.
void UseCareerChangeItem(TPlayer& player) {
  if (player.FightState != 0) return Notice("戰鬥中無法使用", kItemUseMs);
  const int32_t career = player.GetAttr(31);
  if (player.GetAttr(kChangeAllowed) == 1 && career >= 1 && career <= kCareerCount) {
    if (FindCareerCape(player) != 0) return OpenCareerChoice(player, 1);
    return Notice("職業披風需在物品欄在可以進行轉換職業", kNoticeMs);
  }
  Notice("沒有職業無法使用該物品", kItemUseMs);
}

// Returns the first usable bag slot whose item has the cape type, whatever its id, or 0 for none.
// Types come from the game tables, so without them no cape is found.
uint8_t FindCareerCape(const TPlayer& player) {
  const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
  if (!tables) return 0;
  for (int32_t slot = 1; slot <= kBagSlots; ++slot) {
    const actors::TThing& t = player.Bag[static_cast<size_t>(slot)];
    if (t.Count != 0 && t.ItemId != 0 && tables->Item.TypeOf(t.ItemId) == kCareerCapeType &&
        base::Service<seams::Items>().ItemSlotUsable(slot))
      return static_cast<uint8_t>(slot);
  }
  return 0;
}

// Looks for one exact item id, first in the main bag and then in the three extra bags, so a mirror
// in the main bag is used first.
uint8_t FindCareerMirror(const TPlayer& player) {
  for (int32_t slot = 1; slot <= kBagSlots; ++slot) {
    const actors::TThing& t = player.Bag[static_cast<size_t>(slot)];
    if (t.Count != 0 && t.ItemId == kCareerMirror && base::Service<seams::Items>().ItemSlotUsable(slot))
      return static_cast<uint8_t>(slot);
  }
  // Entry e of extra bag k (1 tool, 2 material, 3 pledge) is slot e + 25k + 25.
  for (int32_t k = 1; k <= 3; ++k) {
    const auto& bag = player.ExtraBags[static_cast<size_t>(k - 1)];
    for (int32_t e = 1; e <= kBagEntries; ++e) {
      // An entry takes three bytes: the id, low byte first, then a byte that must not be zero.
      // Entry 1 starts at byte 3 and entry 25 ends at byte 77, so a bag needs at least 78 bytes.
      const size_t at = 3u * static_cast<size_t>(e);
      const uint16_t id = static_cast<uint16_t>(bag[at] | bag[at + 1] << 8);
      // Entry 1 of the second bag gives 51 - 1 + 1 + 25 = 76. The highest slot, entry 25 of the
      // third bag, is 125 and still fits the returned byte.
      const int32_t slot = kToolBagFirst - 1 + e + 25 * (k - 1);
      if (id == kCareerMirror && bag[at + 2] != 0 && base::Service<seams::Items>().ItemSlotUsable(slot))
        return static_cast<uint8_t>(slot);
    }
  }
  return 0;
}

// Message 1 opens a first choice and message 2 brings the result of one. The player is looked up
// when a message arrives, so registering needs no player yet.
void RegisterCareerMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgCareer, 1, [](const net::BodyReader&) {
    if (TPlayer* p = CareerFormsLocal()) OpenCareerChoice(*p, 0);
  });
  connect.RegisterReceiver(net::MsgCareer, 2, [](const net::BodyReader& body) {
    TCareerForm::RevCareerResult(net::ByteBody::Decode(body).Value);
  });
}

}  // namespace player
