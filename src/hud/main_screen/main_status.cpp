/*
 * Draws the local player's status panel and moves it off to the left and back around a fight.
 * FramePass takes the panel back after a fight, steps the portrait's blink, stores the mouse
 * point, then draws from fresh player values; Paint advances the slide. Both meet in Offset, which
 * Origin turns into the corner that the panel's parts are placed from. The mouse point must be
 * stored before drawing, since the tips of the experience bar, the fan and the rank icon are
 * decided while those are drawn. The loose functions near the top hold the arithmetic for
 * progress, bar widths and fan layers.
 */
#include "hud/main_screen/main_status.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <random>
#include <string>

#include "actors/figures/window_figures.h"
#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "base/time_utils.h"
#include "fight/fight_windows.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/staff_rights.h"
#include "hud/main_screen/main_panels.h"
#include "media/effects/frame_lights.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/views/gauge_sweep.h"
#include "media/raster/fills.h"
#include "media/text/text_writer.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "player/values/army_ranks.h"
#include "seams/shell.h"
#include "widgets/drawing/element_icon.h"
#include "widgets/drawing/text_tips.h"
#include "widgets/input_device.h"
#include "widgets/widget_state.h"

namespace hud {

namespace {

TQo_MainStatus* thePanel = nullptr;

// Clock readings count in days, so a difference of two readings times this gives milliseconds.
constexpr double kMsPerDay = 86400000.0;
constexpr uint32_t kBlinkSeed = 16101;
constexpr TColor kTipFill = 0xF98B3D, kTipFrame = 0xFF0000;
// The same colour as kTipFill with its bytes reversed and an alpha of 200 in the top byte; change
// the two together.
constexpr uint32_t kBoxFill = 200u << 24 | 0x3D8BF9;  // ColorToARGB(200, 0xF98B3D)

// May be null. The helpers below then measure 0 and draw nothing, as they do for a picture index
// of -1, so callers need no check of their own before using them.
media::TQo_CachePicDB* MainStatusDb() { return widgets::PictureDatabase(); }
int32_t Width(int32_t pic) { return MainStatusDb() && pic >= 0 ? MainStatusDb()->GetPicWidth(pic) : 0; }
int32_t Height(int32_t pic) { return MainStatusDb() && pic >= 0 ? MainStatusDb()->GetPicHeight(pic) : 0; }
void Draw(int32_t pic, int32_t x, int32_t y) {
  if (MainStatusDb() && pic >= 0) MainStatusDb()->Draw(pic, x, y, 1, 0);
}
// Shows the leftmost w columns at full height, which is how the bars are shortened; a cut of 0
// draws nothing.
void DrawCut(int32_t pic, int32_t x, int32_t y, int32_t w) {
  if (MainStatusDb() && pic >= 0 && w > 0) MainStatusDb()->DrawClipped(pic, x, y, {0, 0, w, Height(pic)}, 1, 0);
}
// The right and bottom edges are outside, so an empty rectangle contains no point.
bool Inside(const TRect& r, TPoint p) { return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom; }
void Text(int32_t x, int32_t y, const std::string& text, int32_t effect) {
  media::TextWriter.TextOut(x, y, effect, kWhite, 0, 100, 16, text, nullptr, 0, 0);
}
// The later blink intervals come from a stream of their own: drawn at frame
// times, from the program's one source they would shift the answers every
// message handler after them gets by how many frames the messages took.
int32_t BlinkRandom(int32_t n) {
  static std::minstd_rand stream(kBlinkSeed);
  return static_cast<int32_t>(stream() % static_cast<uint32_t>(n));
}
// Milliseconds since a clock reading, rounded to a thousandth. A difference of day fractions
// carries tiny errors, and SlideStep rounds its result up, so 250.0000001 ms would otherwise cost
// an extra pixel.
double Elapsed(double since) { return std::round((platform::GetClock().Now() - since) * kMsPerDay * 1000.0) / 1000.0; }

// Sprites A..D: prefix.
constexpr std::array<const char*, 4> kGlowNames{"S10662", "S10666", "S10665", "S10666"};
// Indices into both kGlowNames and the Glow array; the order of all three must agree.
enum { kGlowA, kGlowB, kGlowC, kGlowD };

// The fan's tip areas relative to its point.
constexpr std::array<TRect, 8> kFanAreas{{{1, -1, 12, 54},
                                          {32, 59, 72, 70},
                                          {80, 39, 99, 50},
                                          {68, 50, 87, 61},
                                          {60, 61, 79, 72},
                                          {11, 46, 23, 54},
                                          {19, 53, 31, 61},
                                          {27, 61, 39, 69}}};

}  // namespace

const std::array<const char*, 10> ArmyRankNames{"",     "新兵", "一等兵", "上等兵", "下士",
                                                "中士", "上士", "少尉",   "中尉",   "上尉"};

// A level with no need counts as complete, which also avoids dividing by 0. There is no lower
// limit here; ExpProgress already keeps Have from going negative.
double TExpProgress::Fraction() const {
  if (Need <= 0) return 1;
  return std::min(1.0, static_cast<double>(Have) / static_cast<double>(Need));
}

TExpProgress ExpProgress(uint8_t Level, uint8_t Rebirths, uint32_t Exp) {
  TExpProgress p;
  const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
  // Exp is the running total, so the sum needed to reach the current level is taken off. With 1000
  // needed for the level, Exp 1300 gives Have 300, and Exp 900 is first raised to 1000 and gives
  // 0. Without tables both lookups are 0 and the bar shows full.
  const int64_t total = tables ? tables->Calculator.TotalExpToLevel(Level, Rebirths) : 0;
  // Capped at 255 because level 255 plus one would wrap to 0 in the uint8_t argument.
  p.Need = tables ? tables->Calculator.ExpForLevel(static_cast<uint8_t>(std::min(255, Level + 1)), Rebirths) : 0;
  p.Have = std::max<int64_t>(Exp, total) - total;
  return p;
}

int32_t BarCut(int32_t Width, double Fraction) {
  // Written as a negation so that NaN also ends here instead of reaching the integer cast.
  if (!(Fraction > 0)) return 0;
  // Halves go to the even neighbour: width 5 at 0.5 is 2.5 and gives 2, width 7 at 0.5 is 3.5 and
  // gives 4.
  const double cut = std::nearbyint(Width * std::min(1.0, Fraction));  // the default rounding: halves to even
  return std::clamp(static_cast<int32_t>(cut), 0, std::max(0, Width));
}

TFanLayers FanLayers(uint16_t Power, uint8_t Element, int32_t En100, int32_t En200, int32_t En300) {
  // Each hundred of power fills one layer over the finished one below. Power 150 draws En100 whole
  // and sweeps the next layer to 50; element 2 uses En300 for that second layer. Power 250 draws
  // En200 whole and sweeps En300 to 50, and from 300 on the sweep stays at 100. Exactly 100 or 200
  // still belongs to the lower layer, swept to 100.
  if (Power <= 100) return {Power, -1, En100};
  if (Power <= 200) return {Power - 100, En100, Element == 2 ? En300 : En200};
  return {std::min(100, Power - 200), En200, En300};
}

TQo_MainStatus* MainStatus() { return thePanel; }

TStatusValues LocalStatusValues() {
  TStatusValues v;
  const player::TPlayer* p = player::LocalPlayer();
  if (!p) return v;
  v.Hp = p->Hp, v.Sp = p->Sp, v.MaxHp = p->MaxHp, v.MaxSp = p->MaxSp;
  v.Level = p->Level, v.Rebirths = p->Rebirths;
  v.Exp = static_cast<uint32_t>(p->Attr36);
  v.Element = p->Attr24;
  v.Power = p->Power;
  v.ArmyRank = p->Attr67;
  v.Merit = p->Attr69;
  v.Gold = p->Gold;
  v.Name = p->Name;
  v.CompanionSlot = p->MainPartnerRow;
  v.CompanionId = p->MainPartnerId;
  return v;
}

// Without a picture database the indices keep their defaults and the glows stay null, and the
// drawing code skips them. The panel becomes reachable through MainStatus only on the last line,
// once it is fully set up.
TQo_MainStatus::TQo_MainStatus() {
  Name = "TQo_MainStatus";
  Draggable = 0;
  // Drawn in the dialog-only mode too, and never closed by Esc: nothing on
  // the screen would bring it back.
  MessageWindow = 1;
  EscClosable = 0;
  // Visible and PanelShown are separate: FramePass does nothing until Visible is set from outside,
  // while PanelShown only says whether the panel is out on screen or slid away.
  Visible = 0;
  SetPos(0, 0);
  SetSize(0, 0);
  if (media::TQo_CachePicDB* db = MainStatusDb()) {
    PanelPic = db->GetPicIndex("Main_Status_1");
    HpPic = db->GetPicIndex("Main_Hp"), SpPic = db->GetPicIndex("Main_Sp");
    WordLv = db->GetPicIndex("Main_Word_Lv"), WordHp = db->GetPicIndex("Main_Word_Hp");
    WordSp = db->GetPicIndex("Main_Word_Sp"), WordExp = db->GetPicIndex("Main_Word_Exp");
    WordGold = db->GetPicIndex("Main_Word_Gold"), WordPow = db->GetPicIndex("Main_Word_Pow");
    ExpPic = db->GetPicIndex("Main_Exp"), EmptyPic = db->GetPicIndex("Main_Empty");
    HpFramePic = SpFramePic = EmptyPic;
    DigitsPic = db->GetPicIndex("Num_MainInfo"), LevelDigitsPic = db->GetPicIndex("Num_White3_1");
    En100 = db->GetPicIndex("Main_En_100"), En200 = db->GetPicIndex("Main_En_200");
    En300 = db->GetPicIndex("Main_En_300");
    // Rank 0 has no icon. The loop is bounded by kArmyRankIcons, which must therefore not grow
    // beyond the ten entries of RankPics.
    RankPics[0] = -1;
    for (size_t r = 1; r < player::kArmyRankIcons.size(); ++r) RankPics[r] = db->GetPicIndex(player::kArmyRankIcons[r]);
    for (size_t g = 0; g < Glow.size(); ++g) {
      Glow[g] = std::make_unique<media::TMLight>(*db);
      Glow[g]->Start(kGlowNames[g], 15, 1, 100);
    }
  }
  Portrait = std::make_unique<actors::THuman>(0, MainStatusDb());
  ElementIcon = new widgets::TWy_ElementIconPanel(this);
  ElementIcon->SetPos(113, 7);
  ElementIcon->SetSize(25, 25);
  BlinkInterval = 6000 + platform::Random(2000);
  BlinkStamp = platform::GetClock().Now();
  // Must follow the creation of ElementIcon, whose visibility it sets.
  SetShown(true);
  thePanel = this;
}

// Defined here, where THuman and TMLight are complete types, because the unique_ptr members need
// that to delete them. The global is cleared only if it still points at this panel, so a newer one
// stays registered.
TQo_MainStatus::~TQo_MainStatus() {
  if (thePanel == this) thePanel = nullptr;
}

// At rest, with the form at 0,0 and Offset at 2,10, this gives 0,5.
TPoint TQo_MainStatus::Origin() const { return {X + Offset.X - 2, Y + Offset.Y - 5}; }

// ---- fight mode and slides

void TQo_MainStatus::SetFightMode(uint8_t Mode) {
  // A repeated mode must not restart the slide. Mode 1 only starts the panel moving; the battle
  // bar is brought in by SlideStep when the panel has left. Mode 0 sends the bar away, and
  // SnapBack returns the panel once the bar is no longer shown. Other values are stored without
  // further effect.
  if (Mode == FightMode) return;
  FightMode = Mode;
  if (Mode == 0) {
    fight::SlideBattleBarOut();
    ShowFunctionButtons();
  } else if (Mode == 1) {
    SetSlideMode(2);
    HideFunctionButtons();
  }
}

void TQo_MainStatus::RetireBattleBar() { fight::SlideBattleBarOut(); }

void TQo_MainStatus::SetSlideMode(uint8_t Mode) {
  if (Mode > 3) return;
  SlideMode = Mode;
  // Stops a running slide where it is; Offset is left unchanged.
  if (Mode == 0) {
    SlideStart = 0;
    return;
  }
  if (Mode == 1) {
    // SlideStep ignores a hidden panel, so it has to be shown before it can slide in.
    SetShown(true);
    if (CompanionPanel && LocalStatusValues().CompanionSlot == 0) CompanionPanel->Visible = 0;
  }
  SlideStart = platform::GetClock().Now();
}

void TQo_MainStatus::SetShown(bool Shown) {
  PanelShown = Shown ? 1 : 0;
  if (ElementIcon) ElementIcon->Visible = PanelShown;
  // Without a companion id the child's visibility is left as it was; PlaceCompanionPanel settles
  // it from the slot when the panel is next drawn.
  if (CompanionPanel && LocalStatusValues().CompanionId != 0) CompanionPanel->Visible = PanelShown;
}

void TQo_MainStatus::SlideStep() {
  // A SlideStart of 0 means that no slide is running.
  if (!PanelShown || SlideStart == 0) return;
  const int32_t travel = Width(PanelPic) + Rest.X;
  if (travel <= 0) return;
  // Position follows elapsed time, not the number of frames. With a picture 198 wide and Rest.X 2,
  // travel is 200; after 250 of the 500 ms d is 100, so Offset.X is -100 in either direction.
  int32_t d = static_cast<int32_t>(std::ceil(Elapsed(SlideStart) * travel / kSlideMs));
  if (SlideMode == 1) {
    if (d >= travel) {
      // Makes the subtraction below land exactly on Rest.X, however late the last frame came.
      d = travel + Rest.X;
      SlideStart = 0;
    }
    SetShown(true);
    Offset.X = d - travel;
  } else if (SlideMode == 2) {
    if (d >= travel) {
      SlideStart = 0;
      SetShown(false);
      // A bar the fight start already brought in is not slid in twice.
      fight::BringInBattleBar();
      SlideMode = 3;
      d = travel;
    }
    Offset.X = -d;
  }
}

void TQo_MainStatus::SnapBack() {
  // Puts the panel back at once, without a slide, when it is hidden and no battle bar stands in
  // its place. A slide in is left to SlideStep.
  if (PanelShown || fight::BattleBarShown() || SlideMode == 1) return;
  if (Width(PanelPic) + Rest.X == Offset.X) return;
  Offset.X = Rest.X;
  SetShown(true);
}

void TQo_MainStatus::BlinkStep() {
  // One stamp serves both waits: it is set as the eyes close, the closed frame ends 50 ms later,
  // and the next blink is timed from that same moment, 6000 to 7999 ms on.
  if (base::MsElapsedSince(static_cast<uint32_t>(BlinkInterval), BlinkStamp)) {
    BlinkInterval = 6000 + BlinkRandom(2000);
    BlinkStamp = platform::GetClock().Now();
    Blink = 1;
  } else if (Blink && base::MsElapsedSince(50, BlinkStamp)) {
    Blink = 0;
  }
}

void TQo_MainStatus::Paint() {
  SlideStep();
  TQo_FixedForm::Paint();
}

void TQo_MainStatus::FramePass(widgets::TQo_HInputDevice& Device) {
  if (!Visible) return;
  try {
    SnapBack();
    BlinkStep();
    TQo_FixedForm::FramePass(Device);
    Mouse = {Device.MouseX, Device.MouseY};
    if (PanelShown) DrawPanel(LocalStatusValues());
    // Worked out again each frame because the bars move with the slide. The two tips follow the
    // panel so that they lie on top of it.
    UpdateGaugeRects();
    const TStatusValues v = LocalStatusValues();
    const int32_t at = GaugeAt(Mouse.X, Mouse.Y);
    if (at == 3 || at == 4) {
      const TRect& r = HoverRects[static_cast<size_t>(at)];
      const std::string text = at == 3 ? "Hp:" + std::to_string(v.Hp) + "/" + std::to_string(v.MaxHp)
                                       : "Sp:" + std::to_string(v.Sp) + "/" + std::to_string(v.MaxSp);
      widgets::DrawTextTip(r.Left, r.Bottom, text, kWhite, kTipFill, kTipFrame);
    }
  } catch (const std::exception&) {
    // One frame's panel is lost; the next frame draws again.
  }
}

void TQo_MainStatus::UpdateGaugeRects() {
  // Entries 0 to 2 stay empty and can't be hit, so GaugeAt answers only 3, 4 or 0.
  HoverRects.fill({});
  const TPoint o = Origin();
  HoverRects[3] = {o.X + 128, o.Y + 35, o.X + 128 + Width(HpPic), o.Y + 35 + Height(HpPic)};
  HoverRects[4] = {o.X + 124, o.Y + 45, o.X + 124 + Width(SpPic), o.Y + 45 + Height(SpPic)};
}

int32_t TQo_MainStatus::GaugeAt(int32_t AX, int32_t AY) const {
  for (int32_t i = 1; i <= 4; ++i)
    if (Inside(HoverRects[static_cast<size_t>(i)], {AX, AY})) return i;
  return 0;
}

// ---- drawing

void TQo_MainStatus::DrawPanel(const TStatusValues& V) {
  const TPoint o = Origin();
  const auto at = [&](int32_t dx, int32_t dy) { return TPoint{o.X + dx, o.Y + dy}; };
  // The panel picture goes first, since everything after it is drawn over it.
  Draw(PanelPic, o.X, o.Y);
  if (ElementIcon) {
    // The icon is a child of the form, so the form's X and Y are taken off the screen point.
    ElementIcon->SetElement(V.Element, o.X + 1 - X, o.Y + 5 - Y, -1, -1, {}, -1, 0);
    ElementIcon->Paint();
  }
  DrawGauge(V.MaxHp, V.Hp, at(118, 35));
  DrawSpGauge(V.MaxSp, V.Sp, at(114, 45));
  Text(o.X + 118, o.Y + 3, V.Name, 1);
  DrawPortrait(at(55, 65));
  DrawLevel(V.Level, at(107, 72), true);
  DrawMeritIcon(V.ArmyRank, at(95, 0), 0, 0, V.Merit);
  DrawHpNumbers(V.Hp, V.MaxHp, at(7, 127), true);
  DrawSpNumbers(V.Sp, V.MaxSp, at(7, 140), true);
  DrawPowNumbers(V.Power, at(7, 153), true);
  DrawExpBar(V.Level, V.Rebirths, V.Exp, at(7, 166), true);
  DrawNumber(V.Gold, at(7, 114), true);
  DrawPowFan(V.Power, V.Element, at(1, 30));
  PlaceCompanionPanel(V, at(12, 190));
}

void TQo_MainStatus::PlaceCompanionPanel(const TStatusValues& V, TPoint At) {
  // Follows the partner every frame: no slot hides the child, and a changed slot is passed on
  // below. If the child can't be made yet, the next frame tries again.
  if (V.CompanionSlot == 0) {
    if (CompanionPanel) CompanionPanel->Visible = 0;
    return;
  }
  if (!CompanionPanel) CompanionPanel = fight::MakeCompanionPanel(this);
  if (!CompanionPanel) return;
  CompanionPanel->SetPos(At.X - X, At.Y - Y);
  CompanionPanel->Visible = 1;
  fight::SetCompanionPanelSlot(CompanionPanel, V.CompanionSlot);
}

void TQo_MainStatus::DrawPortrait(TPoint P) {
  const player::TPlayer* p = player::LocalPlayer();
  if (!p || !Portrait) return;
  // One figure is reused for every frame, so each field that depends on the player is written
  // again, including Id, which the staff case below changes.
  actors::THuman& face = *Portrait;
  face.FrameNo = Blink ? 1 : 0;
  face.ScreenX = P.X;
  face.ScreenY = P.Y;
  face.LookNo = p->LookNo;
  face.SecondLookNo = p->SecondLookNo;
  const bool transformed = p->ShapeId != 0;
  face.LookPattern = transformed ? p->ShapePattern : p->LookPattern;
  face.BodyKind = transformed ? p->ShapeBodyKind : p->BodyKind;
  face.SlotCode = -2;
  face.Id = 0;
  // A game master shows his staff figure.
  const uint8_t staff = gamedb::StaffKindOf(p->AccountNo);
  if (staff >= gamedb::kStaffGmFirst && staff <= gamedb::kStaffGmLast) {
    face.Id = p->Id;
    face.LookNo = 99;
  }
  actors::DrawHumanFigure(face, 0, false);
}

void TQo_MainStatus::DrawGaugeWith(int32_t Frame, int32_t Bar, int32_t Max, int32_t Value, TPoint P) {
  try {
    // A maximum of 0 shows a full bar, and a value above the maximum is held at full. 50 of 200 on
    // a bar 100 wide cuts it to 25. The bar sits one pixel inside its frame.
    const double ratio = Max == 0 ? 1.0 : std::min(1.0, static_cast<double>(Value) / Max);
    Draw(Frame, P.X, P.Y);
    DrawCut(Bar, P.X + 1, P.Y + 1, BarCut(Width(Bar), ratio));
  } catch (const std::exception&) {
  }
}

void TQo_MainStatus::DrawGauge(int32_t Max, int32_t Value, TPoint P) {
  DrawGaugeWith(HpFramePic, HpPic, Max, Value, P);
}
void TQo_MainStatus::DrawSpGauge(int32_t Max, int32_t Value, TPoint P) {
  DrawGaugeWith(SpFramePic, SpPic, Max, Value, P);
}

void TQo_MainStatus::DrawCell(int32_t Cell, int32_t AX, int32_t AY) {
  // Cells are stacked downwards, each an eleventh of the strip's height: in a strip 110 high,
  // digit 3 takes the rows 30 to 39.
  const int32_t h = Height(DigitsPic) / 11;
  if (MainStatusDb() && DigitsPic >= 0 && h > 0)
    MainStatusDb()->DrawClipped(DigitsPic, AX, AY, {0, Cell * h, Width(DigitsPic), (Cell + 1) * h}, 1, 0);
}

int32_t TQo_MainStatus::DrawDigits(int64_t Value, int32_t AX, int32_t AY) {
  // Neighbouring cells overlap by 3 pixels. A minus sign draws nothing but still takes up a step,
  // so -5 appears as a gap and a 5.
  const int32_t step = Width(DigitsPic) - 3;
  for (char c : std::to_string(Value)) {
    if (c >= '0' && c <= '9') DrawCell(c - '0', AX, AY);
    AX += step;
  }
  return AX;
}

void TQo_MainStatus::DrawPair(int32_t Word, int64_t Value, int64_t Max, TPoint P, bool Label) {
  if (Label) {
    Draw(Word, P.X, P.Y);
    // The numbers start 35 pixels right of the word and one lower. With digits 11 wide the step is
    // 8: 120 from x 42 ends at 66, and the second number starts one step further on, at 74.
    P = {P.X + 35, P.Y + 1};
  }
  int32_t x = DrawDigits(Value, P.X, P.Y);
  DrawCell(11, x, P.Y);
  DrawDigits(Max, x + Width(DigitsPic) - 3, P.Y);
}

void TQo_MainStatus::DrawHpNumbers(uint16_t Hp, uint16_t MaxHp, TPoint P, bool Label) {
  DrawPair(WordHp, Hp, MaxHp, P, Label);
}
void TQo_MainStatus::DrawSpNumbers(uint16_t Sp, uint16_t MaxSp, TPoint P, bool Label) {
  DrawPair(WordSp, Sp, MaxSp, P, Label);
}
// The second number is fixed at 100 although power can go higher, so 150 is shown against 100.
void TQo_MainStatus::DrawPowNumbers(uint16_t Power, TPoint P, bool Label) { DrawPair(WordPow, Power, 100, P, Label); }

void TQo_MainStatus::DrawNumber(int32_t Value, TPoint P, bool Label) {
  if (Label) {
    Draw(WordGold, P.X, P.Y);
    P = {P.X + 35, P.Y + 1};
  }
  DrawDigits(Value, P.X, P.Y);
}

void TQo_MainStatus::DrawLevel(uint8_t Level, TPoint P, bool Label) {
  if (Label) {
    Draw(WordLv, P.X, P.Y);
    P.X += 25;
  }
  // This strip has ten cells, the digits only, and its digits overlap by one pixel. A missing
  // picture gives a height of 0 and ends the method on the next line.
  const int32_t h = Height(LevelDigitsPic) / 10, step = Width(LevelDigitsPic) - 1;
  if (!MainStatusDb() || LevelDigitsPic < 0 || h <= 0) return;
  for (char c : std::to_string(Level)) {
    const int32_t d = c - '0';
    MainStatusDb()->DrawClipped(LevelDigitsPic, P.X, P.Y, {0, d * h, Width(LevelDigitsPic), (d + 1) * h}, 1, 0);
    P.X += step;
  }
}

void TQo_MainStatus::DrawExpBar(uint8_t Level, uint8_t Rebirths, uint32_t Exp, TPoint P, bool Label) {
  int32_t s = 0;
  if (Label) {
    Draw(WordExp, P.X, P.Y);
    P = {P.X + 35, P.Y + 1};
    s = 1;
  }
  const TExpProgress e = ExpProgress(Level, Rebirths, Exp);
  // P is where the numbers go; the bar lies far above them. DrawPanel passes 7,166 with a label,
  // which puts the numbers at 42,167 and the bar's frame at 110,55 from the panel's corner.
  Draw(EmptyPic, P.X + 68, P.Y + s - 113);
  DrawCut(ExpPic, P.X + 69, P.Y + s - 112, BarCut(Width(ExpPic), e.Fraction()));
  // The word was already drawn above and P already moved, hence no word and no label.
  DrawPair(-1, e.Have, e.Need, P, false);
  const TRect tip{P.X + 79, P.Y + s - 112, P.X + 79 + Width(ExpPic), P.Y + s - 112 + Height(ExpPic)};
  if (Inside(tip, Mouse))
    widgets::DrawTextTip(tip.Left, tip.Top, "Exp:" + std::to_string(e.Have) + "/" + std::to_string(e.Need), kWhite,
                         kTipFill, kTipFrame);
}

void TQo_MainStatus::DrawGlow(int32_t Sprite, int32_t AX, int32_t AY) {
  media::TMLight* light = Glow[static_cast<size_t>(Sprite)].get();
  if (!light) return;
  // Returned to frame 1 when it has reached its frame count, so that the glow can repeat.
  if (light->CurrentFrame >= light->FrameCount) light->CurrentFrame = 1;
  light->Draw(AX, AY);
}

void TQo_MainStatus::DrawPowFan(uint16_t Power, uint8_t Element, TPoint P) {
  try {
    const TFanLayers f = FanLayers(Power, Element, En100, En200, En300);
    if (media::TQo_CachePicDB* db = MainStatusDb()) {
      // The finished layer must come before the swept one, which covers part of it.
      if (f.Whole >= 0) media::DrawGaugeSweep(*db, 100, f.Whole, P.X + 1, P.Y - 1);
      if (f.Swept >= 0) media::DrawGaugeSweep(*db, f.Percent, f.Swept, P.X + 1, P.Y - 1);
    }
    // The glow appears only above 100 and up to 200, with a different sprite and position at
    // exactly 200; higher power has none.
    if (Power > 100 && Power < 200)
      DrawGlow(Element == 2 ? kGlowD : kGlowB, P.X + 48, P.Y + 73);
    else if (Power == 200)
      Element == 2 ? DrawGlow(kGlowC, P.X + 53, P.Y + 80) : DrawGlow(kGlowA, P.X + 50, P.Y + 73);
    for (const TRect& r : kFanAreas) {
      if (!Inside({P.X + r.Left, P.Y + r.Top, P.X + r.Right, P.Y + r.Bottom}, Mouse)) continue;
      widgets::DrawTextTip(Mouse.X, Mouse.Y, "Pow:" + std::to_string(Power) + "/100", kWhite, kTipFill, kTipFrame);
      // Some of the areas overlap, so stopping at the first hit keeps the tip from being drawn
      // twice.
      break;
    }
  } catch (const std::exception&) {
  }
}

void TQo_MainStatus::DrawMeritIcon(int32_t Rank, TPoint P, uint8_t Flag, uint8_t Placement, int32_t Merit) {
  // Protects the lookups in RankPics and ArmyRankNames, both of which have ten entries with 0
  // unused.
  if (Rank < 1 || Rank > 9) return;
  Draw(RankPics[static_cast<size_t>(Rank)], P.X, P.Y);
  const int32_t side = Flag == 0 ? 16 : 18;
  if (!Inside({P.X, P.Y, P.X + side, P.Y + side}, Mouse)) return;
  const std::string name = base::Big5Text(ArmyRankNames[static_cast<size_t>(Rank)]);
  const std::string merit = base::Big5Text("功勳:") + std::to_string(Merit);
  // Placement 1 and 2 put the box 20 or 40 pixels above the icon; any other value puts it to the
  // right.
  TPoint box = Placement == 1 ? TPoint{P.X, P.Y - 20} : Placement == 2 ? TPoint{P.X, P.Y - 40} : TPoint{P.X + 24, P.Y};
  const bool negative = Merit < 0;
  // Eight pixels per byte, and a Chinese character takes two bytes in Big5: the merit line for 120
  // has 8 bytes, giving 71. That line has at least 6 bytes, as many as the longest title, so it
  // sets the width for both. Negative merit is not shown, leaving one line and half the height.
  const int32_t w = 8 * static_cast<int32_t>((negative ? name : merit).size()) + 7, h = negative ? 22 : 44;
  const media::TDrawTarget t = base::Service<seams::MainForm>().MainSurface();
  if (t.Pixels) {
    media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, box.X, box.Y, w, h, kBoxFill, false);
    TRect frame{box.X, box.Y, box.X + w - 1, box.Y + h - 1};
    // DrawFrameRect16 is given no pitch, so the frame is drawn only when the rows of 16-bit pixels
    // follow each other without padding.
    if (t.Pitch == t.Width * 2) media::DrawFrameRect16(t.Width, t.Height, t.Pixels, frame, kTipFrame, 1);
  }
  Text(box.X + 4, box.Y + 3, name, 2);
  if (!negative) Text(box.X + 4, box.Y + 25, merit, 2);
}

}  // namespace hud
