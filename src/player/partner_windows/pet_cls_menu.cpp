/*
 * Runs the course window for one partner: three courses are picked, confirmed, sent to the server
 * and then played back with its results. PartnerRow must be set before Show, which copies the
 * partner's class values into Values. CourseClick fills StepCourses, ConfirmOk sends them, and
 * RevCourseResult stores the results and starts the clock by which Paint picks the step to draw.
 * During the playback ShowStepResult raises the copy in Values, which the gauges and the forbidden
 * signs follow. Hide forgets the partner and the plan, so each opening needs a new choice.
 */
#include "player/partner_windows/pet_cls_menu.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "actors/dress/equip_layers.h"
#include "actors/dress/look_pattern.h"
#include "actors/persons/follow_npc.h"
#include "gamedb/rules/rule_predicates.h"
#include "media/pictures/archives/picture_archive.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/player/feature_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/partner_windows/partner_windows_common.h"
#include "player/partner_windows/pet_chose_form.h"
#include "seams/fight_portrait.h"
#include "seams/hud.h"
#include "seams/navigation.h"
#include "seams/shell.h"
#include "widgets/widget_state.h"

namespace player {
namespace {

using partner_windows::DrawPicture;
using partner_windows::Local;
using partner_windows::Notice;
using partner_windows::SafeName;
using partner_windows::Tables;
using partner_windows::Text16;

// Set by the constructor and cleared by the destructor; the message handlers reach the window
// through it.
TQK_PetClsMenu* g_menu = nullptr;
constexpr int32_t kBottomStrip = 25;
constexpr int32_t kPortraitFrameKind = 3;
constexpr TPoint kPortraitAt{578, 125};

struct TCourse {
  const char* Name;
  uint8_t Pose;       // action code
  TPoint Place;       // where the figure stands, on the screen
  uint16_t HeldItem;  // in main equipment slot 3; 0 none
};
// Entry 0 is a blank, so that a course number from 1 up is the index and 0 can stand for no
// course.
constexpr TCourse kCourses[kCourseCount + 1] = {
    {"", 0, {}, 0},
    {"軍訓", 20, {430, 443}, 0},
    {"射擊", 63, {235, 435}, 20036},
    {"格鬥", 32, {400, 441}, 0},
    {"劍術", 34, {409, 429}, 10035},
    {"神學", 20, {373, 436}, 0},
    {"魔法", 43, {355, 433}, 0},
};
// Indexed by the result of a step, 0 to 2; ShowStepResult brings larger results down to 0 before
// it looks here.
constexpr const char* kResultNames[] = {"但是沒什麼進展", "稍有成果", "大有展獲"};
// The stat numbers Show copies from the player; they are also the indexes into Values.
constexpr uint8_t kClassValues[] = {7, 8, 9, 10, 11, 12, kFatigueValue, kDislikeValue};

std::string CourseName(int32_t course) { return base::Big5Text(kCourses[course].Name); }
std::string CoursePicture(int32_t course) { return "bg_cls_" + std::to_string(course); }
std::string CourseIcon(int32_t course) { return "icon_cls_" + std::to_string(course); }

// The course pictures are looked for among the picture files of "pic\" first.
int32_t CourseArt(const std::string& name) {
  // Loads the file only while the database does not know the name, so calling this in every Paint
  // is cheap after a successful load. Without a database the result is -1, which DrawPicture
  // skips.
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return -1;
  if (db->GetPicIndex(name) < 0) media::LoadPictureFile(*db, "pic\\", name, 0, 1);
  return widgets::LoadedPicture(name);
}

void DrawBackground() {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  static constexpr std::string_view kBackground = "bgp10050";
  if (db->IndexOfJpg(kBackground) < 0) media::LoadPicture(*db, std::string(kBackground), media::PictureKindJpg, 0, 1);
  // Looked up again after the load, since a failed load leaves the index negative and nothing must
  // be drawn then.
  const int32_t grid = db->IndexOfJpg(kBackground);
  if (grid >= 0) db->DrawJpgGrid(grid, 0, 0, 0);
}

}  // namespace

void DrawCourseBackground() { DrawBackground(); }

TQK_EquipImage::TQK_EquipImage(widgets::TQo_GrBasic* parent) : widgets::TQo_GrBasic(parent) {}

TQK_PetClsMenu::TQK_PetClsMenu() {
  Name = "TQK_PetClsMenu";
  seams::MainForm& shell = base::Service<seams::MainForm>();
  // The windows keep a 25-pixel strip free at the bottom of the screen; a
  // window that high stays at (0, 0), and its hit test covers the strip too.
  widgets::SetUpForm(
      *this,
      {.Picture = {}, .W = shell.ScreenWidth(), .H = shell.ScreenHeight() - kBottomStrip, .WholeRectangle = true},
      {0, 0});
  Draggable = 0;
  EscClosable = 0;
  ConfirmPanel = new widgets::TQo_panel(this);
  ConfirmPanel->SetPicture("Form_class_chk", 365, 200, 209, 115, 0, 0, 0, 209, 115);
  ConfirmPanel->Visible = 0;
  OkButton = widgets::PictureButton(ConfirmPanel, "btn_ok_2", 34, 86, 67, 25);
  CancelButton = widgets::PictureButton(ConfirmPanel, "btn_cancel_s", 108, 86, 67, 25);
  OkButton->OnClick = [this] { ConfirmOk(); };
  CancelButton->OnClick = [this] { ConfirmCancel(); };
  // The exit picture lies only in the archives, which the windows made at
  // start-up have not brought in yet.
  widgets::LoadedPicture("Hunting_Exit_Btn");
  ExitButton = widgets::PictureButton(this, "Hunting_Exit_Btn", 700, 570, 57, 26);
  ExitButton->SetHint(base::Big5Text("離開"));
  ExitButton->OnMouseDown = [this] { Hide(); };
  CloseSmall = widgets::PictureButton(this, "Btn_Close_S_1", 681, 98, 17, 17);
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", 361, 541, 88, 25);
  for (widgets::TQo_FixedButton* close : {CloseSmall, CloseButton}) close->OnClick = [this] { Hide(); };
  Timetable = new widgets::TQo_panel(this);
  Timetable->SetPicture("", 122, 102, 254, 236, 0, 0, 0, 0, 0);
  Timetable->PixelHitTest = 0;
  for (int32_t i = 1; i <= kCourseCells; ++i) {
    auto* cell = new TQK_EquipImage(Timetable);
    // Seven cells to a row, 34 pixels apart: cell 11 has column 3 and row 1, so it sits at x 109,
    // y 88 within the timetable.
    cell->SetPicture("", (i - 1) % 7 * 34 + 7, (i - 1) / 7 * 34 + 54, 32, 32, 0, 0, 0, 0, 0);
    cell->PicIndex = -1;
    Cells[static_cast<size_t>(i)] = cell;
  }
  for (int32_t n = 1; n <= kCourseCount; ++n) {
    auto* b = new widgets::TQo_FixedButton(Timetable);
    b->Tag = n;
    b->SetHint(base::Big5Text("安排本課程"));
    // The six buttons share one handler and the tag carries the course number, which CourseClick
    // checks against its range again.
    b->OnClickTag = [this](int32_t tag) { CourseClick(tag); };
    CourseButtons[static_cast<size_t>(n)] = b;
  }
  SetCourseButtons();
  Figure = std::make_unique<actors::THuman>(-2, widgets::PictureDatabase());
  g_menu = this;
}

// Adds the strip to the height: on a screen 600 pixels high H is 575, yet rows up to 599 count as
// inside. The exit button, from y 570 to 595, reaches into that strip.
bool TQK_PetClsMenu::HitTest(int32_t px, int32_t py) {
  return px >= X && px < X + W && py >= Y && py < Y + H + kBottomStrip;
}

TQK_PetClsMenu::~TQK_PetClsMenu() {
  if (g_menu == this) g_menu = nullptr;
}

TQK_PetClsMenu* PetClsMenu() { return g_menu; }

// Looked up anew on each call, so no pointer outlives the follower. Null stands for no local
// player, a row outside 1 to kPartnerRows (Hide leaves 0), an empty row or an id of 0; callers
// must test for it.
actors::TFollowNpc* TQK_PetClsMenu::Partner() const {
  TPlayer* p = Local();
  if (!p || PartnerRow < 1 || PartnerRow > kPartnerRows) return nullptr;
  actors::TFollowNpc* f = p->PartnerFollower(PartnerRow);
  return f && f->Id != 0 ? f : nullptr;
}

// A tired partner's buttons lose their pictures; they still refuse with the notice.
void TQK_PetClsMenu::SetCourseButtons() {
  const bool tired = Values[kFatigueValue] >= kCourseValueLimit;
  for (int32_t n = 1; n <= kCourseCount; ++n) {
    widgets::TQo_FixedButton* b = CourseButtons[static_cast<size_t>(n)];
    const std::string picture = tired ? std::string() : "btn_cls_" + std::to_string(n);
    // Odd courses go in the left column and even ones in the right, two to a row: course 5 lands
    // at x 263, y 138.
    b->SetPicture(picture, n % 2 == 1 ? 263 : 363, 32 + 53 * ((n - 1) / 2), 32, 32, 0, 0, 0, 32, 32);
  }
}

// Drops the plan and the playback together. Values and PartnerRow stay, so after a cancel the same
// partner can be planned for again.
void TQK_PetClsMenu::Reset() {
  Animating = false;
  StepCourses.fill(0);
  StepResults.fill(0);
  for (size_t i = 1; i <= kCourseCells; ++i) Cells[i]->PicIndex = -1;
  StepCount = 0;
  Figure->Shown = 0;
  StepApplied = false;
}

void TQK_PetClsMenu::Show() {
  StepCourses.fill(0);
  ConfirmPanel->Visible = 0;
  TPlayer* p = Local();
  actors::TFollowNpc* f = Partner();
  // Cleared first, so that without a partner the window shows zeros instead of the values of the
  // one before.
  Values.fill(0);
  if (p && f)
    for (uint8_t k : kClassValues) Values[k] = p->PartnerClassStat(static_cast<uint32_t>(f->Id), k);
  // The chooser gave the panels back as it closed; they stay hidden here too.
  base::Service<seams::Hud>().HideMainScreenOnly();
  widgets::TQo_Form::Show();
  if (f) Figure->AssignBasic(*f);
  Figure->MapX = Figure->MapY = 1;
  Figure->Shown = 0;
  // Has to follow the reading of Values, because the fatigue value decides whether the buttons get
  // pictures.
  SetCourseButtons();
}

void TQK_PetClsMenu::Hide() {
  widgets::TQo_Form::Hide();
  // With the row at 0 Partner returns null, so clicks and the stat panel do nothing until a new
  // row is set.
  PartnerRow = 0;
  Reset();
  base::Service<seams::Hud>().ShowMainHud(1);
}

void TQK_PetClsMenu::CourseClick(int32_t course) {
  if (course < 1 || course > kCourseCount) return;
  TPlayer* p = Local();
  actors::TFollowNpc* f = Partner();
  if (!p || !f) return;
  const uint32_t id = static_cast<uint32_t>(f->Id);
  // Both limits are tested against the player's own stats, not the copy in Values. Fatigue comes
  // first because it rules out all courses, while the second test concerns only the one clicked.
  if (p->PartnerClassStat(id, kFatigueValue) >= kCourseValueLimit) {
    Notice(SafeName(f->Name) + base::Big5Text("過度疲勞無法進行訓練"), 2000);
    return;
  }
  if (p->PartnerClassStat(id, CourseValue(course)) >= kCourseValueLimit) {
    Notice(CourseName(course) + base::Big5Text("值已達上限"), 2000);
    return;
  }
  if (StepCount >= kCourseSteps) return;
  const int32_t icon = widgets::LoadedPicture(CourseIcon(course));
  // Each step takes ten cells: with one step already planned, StepCount is 1 and cells 11 to 20
  // get the icon.
  for (int32_t i = StepCount * 10 + 1; i <= StepCount * 10 + 10; ++i) Cells[static_cast<size_t>(i)]->PicIndex = icon;
  ++StepCount;
  // The count is raised first, so steps are stored from index 1 and entry 0 stays unused, as
  // Request and the playback expect.
  StepCourses[static_cast<size_t>(StepCount)] = static_cast<uint8_t>(course);
  if (StepCount == kCourseSteps) ConfirmPanel->Visible = 1;
}

void TQK_PetClsMenu::ConfirmOk() {
  // Only the panel closes here. The planned steps must stay, since the playback reads StepCourses
  // when the server answers.
  ConfirmPanel->Visible = 0;
  try {
    net::SendPartnerClassRequest(Request());
  } catch (const std::logic_error& e) {
    // A logic error raised by the request is logged, so it does not escape from the click handler.
    platform::LogWarning(std::string("course request not sent: ") + e.what());
  }
}

void TQK_PetClsMenu::ConfirmCancel() {
  ConfirmPanel->Visible = 0;
  Reset();
}

net::PartnerClassRequest TQK_PetClsMenu::Request() const {
  const actors::TFollowNpc* f = Partner();
  // The id is 0 when the partner is gone by the time of the confirmation.
  return {static_cast<uint16_t>(f ? f->Id : 0), {StepCourses[1], StepCourses[2], StepCourses[3]}};
}

void TQK_PetClsMenu::RevCourseResult(const net::BodyReader& body) {
  const std::array<uint8_t, 3> results{body.U8(2), body.U8(3), body.U8(4)};
  // The show belongs to the open window; a late answer would start it at the
  // next opening.
  if (Visible == 0) return;
  // The three results arrive counted from 0 while steps count from 1, so the byte at offset 2
  // belongs to step 1.
  for (size_t s = 1; s <= kCourseSteps; ++s) StepResults[s] = results[s - 1];
  Animating = true;
  Figure->Shown = 1;
  AnimationStart = widgets::FrameTime();
}

void TQK_PetClsMenu::Paint() {
  base::Service<seams::Navigation>().HideMapFrame();
  widgets::TQo_Form::Paint();
  DrawBackground();
  DrawPicture(widgets::LoadedPicture("Form_Train"), 100, 50);
  DrawPicture(widgets::LoadedPicture("bg_cls_brd"), 122, 102);
  DrawPicture(widgets::LoadedPicture("bg_cls_act"), 122, 317);
  DrawPicture(widgets::LoadedPicture("bg_cls_msg"), 122, 467);
  const int32_t frame = widgets::LoadedPicture("bg_cls_set");
  const int32_t forbid = widgets::LoadedPicture("Icon_Forbid_1");
  const bool tired = Values[kFatigueValue] >= kCourseValueLimit;
  // Eight frames are drawn in two columns of four, and those past the last course stay empty.
  // Frame 3, for example, is at x 380, y 157.
  for (int32_t i = 1; i <= 8; ++i) {
    const int32_t x = 380 + (i % 2 == 0 ? 100 : 0), y = 104 + 53 * ((i - 1) / 2);
    DrawPicture(frame, x, y);
    if (i > kCourseCount) continue;
    DrawPicture(CourseArt(CourseIcon(i)), x + 5, y + 5);
    // Reads Values, so the sign can appear during the playback as soon as a step lifts a value to
    // the limit.
    if (tired || Values[CourseValue(i)] >= kCourseValueLimit) DrawPicture(forbid, x + 5, y + 5);
    Text16(425 + (i % 2 == 0 ? 100 : 0), 118 + 53 * ((i - 1) / 2), CourseName(i), kWhite, 200, 16);
  }
  if (Animating) {
    const uint32_t elapsed = widgets::FrameTime() - AnimationStart;
    // Past the end the window closes itself and painting stops at once. A frame at exactly
    // kCourseShowMs draws no step, and the next later one closes the window.
    if (elapsed > kCourseShowMs) {
      Reset();
      Hide();
      return;
    }
    // The division counts from 0 and steps from 1: an elapsed time just under kCourseStepMs is
    // step 1, and kCourseStepMs itself is step 2.
    if (elapsed < kCourseShowMs) DrawStep(static_cast<int32_t>(elapsed / kCourseStepMs) + 1, elapsed);
  }
  DrawStatPanel();
}

void TQK_PetClsMenu::DrawStep(int32_t step, uint32_t elapsed) {
  const int32_t course = StepCourses[static_cast<size_t>(step)];
  // A step without a planned course draws nothing, which also keeps index 0 and numbers out of
  // range away from kCourses.
  if (course < 1 || course > kCourseCount) return;
  DrawPicture(CourseArt(CoursePicture(course)), 130, 325);
  ShowCoursePose(course);
  // The result waits until kCourseResultAfterMs into its own step: for step 2 that is after
  // kCourseStepMs + kCourseResultAfterMs.
  if (elapsed > static_cast<uint32_t>(step - 1) * kCourseStepMs + kCourseResultAfterMs) {
    ShowStepResult(step);
  } else {
    // Frames before the result clear the flag, which lets ShowStepResult count the coming result
    // once; without this only the first step would change Values.
    StepApplied = false;
  }
}

void TQK_PetClsMenu::ShowCoursePose(int32_t course) {
  const TCourse& c = kCourses[course];
  // The slot is emptied first so that nothing of the item from the step before remains; a course
  // without an item leaves id 0 in it.
  Figure->MainEquip[3] = {};
  Figure->MainEquip[3].ItemId = c.HeldItem;
  Figure->SetAction(c.Pose);
  Figure->ScreenX = c.Place.X;
  Figure->ScreenY = c.Place.Y;
  actors::TDrawArgs args;
  args.Alpha = 255;
  Figure->DrawFigure(args);
}

void TQK_PetClsMenu::ShowStepResult(int32_t step) {
  const int32_t course = StepCourses[static_cast<size_t>(step)];
  // A result the client does not know counts as no progress.
  const uint8_t result = StepResults[static_cast<size_t>(step)] <= 2 ? StepResults[static_cast<size_t>(step)] : 0;
  const std::string line = SafeName(Figure->Name) + base::Big5Text("學習了") + CourseName(course) +
                           base::Big5Text("課程") + " " + base::Big5Text(kResultNames[result]);
  Text16(130, 480, line, kWhite, 320, 16);
  // The line of text is drawn in every frame, but the values below may rise only once per step.
  if (StepApplied) return;
  // The sum is formed as an int and capped before it is narrowed to a byte: one below the limit
  // plus a result of 2 gives the limit itself.
  const auto capped = [](int32_t v) { return static_cast<uint8_t>(std::min<int32_t>(v, kCourseValueLimit)); };
  const uint8_t value = CourseValue(course);
  Values[value] = capped(Values[value] + result);
  Values[kFatigueValue] = capped(Values[kFatigueValue] + FatigueGain(result));
  StepApplied = true;
}

void TQK_PetClsMenu::DrawStatPanel() {
  const actors::TFollowNpc* f = Partner();
  // A partner without a partner index gets neither gauges nor portrait.
  if (!f || gamedb::PartnerIndexOf(static_cast<uint16_t>(f->Id)) == 0) return;
  DrawPicture(widgets::LoadedPicture("Form_LoveDetail_3"), 478, 350);
  DrawPicture(widgets::LoadedPicture("Form_LoveDetail_2"), 478, 483);
  seams::Hud& hud = base::Service<seams::Hud>();
  // The lift moves text and gauge down together, with the gauge two pixels lower: the first row, y
  // 350 and lift 5, has its number at 355 and its gauge at 357.
  const auto row = [&hud](int32_t y, uint8_t value, int32_t lift) {
    hud.DrawGauge(kCourseValueLimit, value, 545, y + lift + 2);
    media::TextWriter.TextOutSmall(645, y + lift, 2, kWhite, 0, 176, 18, std::to_string(value), nullptr, 0);
  };
  int32_t y = 350;
  // Values 7 to 12 take six rows 18 pixels apart, the last at y 440; fatigue and dislike follow at
  // 458 and 476 with a larger lift, which sets them in the lower picture.
  for (uint8_t k = 7; k <= 12; ++k, y += 18) row(y, Values[k], 5);
  row(458, Values[kFatigueValue], 35);
  row(476, Values[kDislikeValue], 35);
  DrawPortrait(*f);
}

// The partner's framed portrait, dressed by the three look codes of its NPC
// record (the fight's portrait frame draws it).
void TQK_PetClsMenu::DrawPortrait(const actors::TFollowNpc& partner) {
  const gamedb::TGameTables* tables = Tables();
  const uint16_t record = tables ? tables->Npc.IndexOf(partner.Id) : 0;
  // Record 0 means the table lacks this NPC or there are no tables, so no look codes can be read.
  if (record == 0) return;
  const gamedb::TTableFile& rows = tables->Npc.Rows();
  std::array<uint8_t, actors::kLookPatternSize> looks;
  looks.fill(4);
  constexpr uint16_t kLookCodes[] = {gamedb::NpcOffset::Int18, gamedb::NpcOffset::Int22, gamedb::NpcOffset::Int26};
  // The three codes go into the same pattern array, one part each, so all must be worked in before
  // SetHead gets it.
  for (uint8_t part = 1; part <= 3; ++part)
    actors::SeparatePatt(looks, rows.I32(record, kLookCodes[part - 1]), part, 255);
  seams::PortraitFrame& frame = base::Service<seams::PortraitFrame>();
  // When the frame refuses the head, placing and drawing are skipped, so it does not draw some
  // other head here.
  if (!frame.SetHead(rows.U16(record, gamedb::NpcOffset::Word94), kPortraitFrameKind, partner.Name, looks, false))
    return;
  frame.SetPos(kPortraitAt);
  frame.DrawHead(false);
}

// Each handler looks its window up when the message arrives, not at registration, so this may run
// before the windows are made; a message that finds no window is dropped.
void RegisterCourseMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgItem, 243, [](const net::BodyReader& body) {
    if (TQK_PetClsMenu* menu = PetClsMenu()) menu->RevCourseResult(body);
  });
  connect.RegisterReceiver(net::MsgItem, 248, [](const net::BodyReader&) {
    if (TQK_PetChoseForm* chooser = PetChoseForm()) chooser->Show();
  });
}

}  // namespace player
