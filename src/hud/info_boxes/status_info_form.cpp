/*
 * Drives two windows: a status page for the local player or one of his partners, and a small camp
 * chart opened from it. ShownNumber holds the choice of character; Shown resolves it to a live
 * character, while SetPartner changes it and copies that character into the preview figure. Paint
 * runs Refresh to load the live values into Values, then draws text, bars and stars from that
 * array, so between paints the array is as old as the last paint. Clicks step through the
 * characters, toggle other windows, send an ability point to the server or apply a waiting action
 * to the figure.
 */
#include "hud/info_boxes/status_info_form.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "actors/figures/window_figures.h"
#include "actors/persons/follow_npc.h"
#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/semantics.h"
#include "base/text_cut.h"
#include "fight/fight_calls.h"
#include "gamedb/characters/formula_table.h"
#include "gamedb/game_tables.h"
#include "hud/hot_keys/hot_keys.h"
#include "items/role_window/role_window.h"
#include "media/effects/effect_objects.h"
#include "media/effects/number_sprites.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/fills.h"
#include "media/text/text_writer.h"
#include "net/messages/player/player_state_messages.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/buttons/button.h"
#include "widgets/input_device.h"
#include "widgets/widget_state.h"

namespace hud {
namespace {

constexpr TColor kNotStorableColour = 0x1594FF;

// Set by the first instance constructed and cleared by that same instance's destructor; a second
// instance neither replaces it nor clears it. Callers must expect null.
TQo_StatusInfoForm* theStatus = nullptr;
TQo_MoralForm* theMoral = nullptr;

// Compared with the player's SceneNo: in this scene RaiseAttribute shows a notice and sends
// nothing.
constexpr uint16_t kNoFeaturePlace = 10701;
constexpr int32_t kBarWidth = 80, kBarHeight = 8;
// Offsets from the window's top left corner, indexed like Values 0 to 13. Entry 4 is the first of
// up to several experience rows, 10 pixels apart. Values 14 to 19 have no entry: stars, element
// and bonuses are drawn by other means, so a new value in this range needs a place here.
constexpr TPoint kValuePlaces[14] = {{40, 65},  {42, 182}, {135, 200}, {135, 218}, {135, 233}, {133, 262}, {85, 283},
                                     {85, 296}, {85, 309}, {85, 322},  {85, 335},  {85, 348},  {85, 361},  {64, 399}};

media::TQo_CachePicDB* StatusInfoFormDb() { return widgets::PictureDatabase(); }
seams::MainForm& StatusInfoFormShell() { return base::Service<seams::MainForm>(); }
// Gives -1 while there is no picture database; the draw code takes a negative index as nothing to
// draw.
int32_t StatusInfoFormPic(const char* name) { return StatusInfoFormDb() ? StatusInfoFormDb()->GetPicIndex(name) : -1; }

void Text(int32_t x, int32_t y, const std::string& text, TColor colour, int32_t wrap = 100) {
  media::TextWriter.TextOut(x, y, 0, colour, 0, wrap, 20, text, nullptr, 0, 0);
}

void StatusInfoFormToggleWindow(std::string_view window) {
  if (StatusInfoFormShell().WindowShown(window))
    StatusInfoFormShell().HideWindow(window);
  else
    StatusInfoFormShell().ShowWindow(window);
}

// Both windows' close buttons click as they are released and are never the
// window's default.
void StatusInfoFormCloser(widgets::TQo_FixedButton* close) {
  close->SoundOnRelease = 1;
  close->CanBeDefault = 0;
}

// The maxima as the growth formulas give them for the shown character's
// total level, attribute 29 (HP) or 33 (SP), its bonus word and its base:
// the stored record may still hold the value from before its last level.
// Without the tables the record's value; an overflow gives 0.
int32_t StatusMaxHp(const actors::THuman& who) {
  const gamedb::TGameTables* t = actors::SpriteWorld().Tables();
  if (!t) return who.MaxHp;
  try {
    return t->Calculator.FormulaValueA(who.GetAttr(40), who.Stat29, base::CheckedAdd(who.HpBase, int32_t{who.Bonus48}),
                                       0);
  } catch (const std::exception&) {
    // CheckedAdd throws when base plus bonus leaves the 32-bit range. The 0 returned then is a
    // value Paint has to expect, as it divides by the maximum for the bars.
    return 0;
  }
}

int32_t StatusMaxSp(const actors::THuman& who) {
  const gamedb::TGameTables* t = actors::SpriteWorld().Tables();
  if (!t) return who.MaxSp;
  try {
    return t->Calculator.FormulaValueB(who.GetAttr(40), who.Stat33, base::CheckedAdd(who.SpBase, int32_t{who.Bonus49}),
                                       0);
  } catch (const std::exception&) {
    return 0;
  }
}

// The camp chart: the pentagon filled in aqua (even-odd, as the canvas fills
// a polygon) and outlined with a blue pen 2 pixels wide. Nothing sets the
// points, so in play it shrinks to the pen's dot on its centre.
constexpr TColor kCampPen = 0xFF0000, kCampBrush = 0xFFFF00;

// Scanline fill: for each row the x positions where edges cross it are gathered, sorted and filled
// in pairs, which gives the even-odd rule. The outline is drawn afterwards so that the fill can't
// cover it.
void DrawCampPentagon(int32_t w, int32_t h, uint16_t* pixels, const std::array<TPoint, 5>& p) {
  const auto [low, high] = std::minmax_element(p.begin(), p.end(), [](TPoint a, TPoint b) { return a.Y < b.Y; });
  for (int32_t y = std::max(0, low->Y); y <= std::min(h - 1, high->Y); ++y) {
    std::vector<int32_t> crossings;
    for (size_t k = 0; k < p.size(); ++k) {
      const TPoint a = p[k], b = p[(k + 1) % p.size()];
      // An edge owns its upper end but not its lower one. Where one edge runs from Y 10 to 20 and
      // the next from 20 to 30, row 20 counts for the second alone, so the crossings stay paired.
      // Skipping level edges also keeps the division below from dividing by zero.
      if (a.Y == b.Y || y < std::min(a.Y, b.Y) || y >= std::max(a.Y, b.Y)) continue;
      // Linear interpolation in 64 bits, multiplied before dividing: from (0,0) to (10,4), row 1
      // crosses at 1 * 10 / 4 = 2.
      crossings.push_back(a.X + static_cast<int32_t>(int64_t{y - a.Y} * (b.X - a.X) / (b.Y - a.Y)));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t k = 0; k + 1 < crossings.size(); k += 2)
      if (crossings[k + 1] > crossings[k])
        media::DrawHLine16(w, h, pixels, crossings[k], y, crossings[k + 1] - crossings[k], kCampBrush);
  }
  // Stays true only if all five edges have no length, that is, if the five points coincide.
  bool dot = true;
  for (size_t k = 0; k < p.size(); ++k) {
    const TPoint a = p[k], b = p[(k + 1) % p.size()];
    dot = dot && a.X == b.X && a.Y == b.Y;
    media::DrawPenLine16(w, h, pixels, a.X, a.Y, b.X, b.Y, kCampPen, 2);
  }
  if (dot) {
    TRect square{p[0].X, p[0].Y, p[0].X + 1, p[0].Y + 1};
    media::DrawFrameRect16(w, h, pixels, square, kCampPen, 2);
  }
}

// Without a local player the answer is no. Paint uses it to show the spouse button and the
// button's click asks again, since the marriage may have ended after the last paint.
bool HasSpouse() {
  const player::TPlayer* p = player::LocalPlayer();
  return p && p->MarriageInfo.SpouseId != 0;
}

}  // namespace

std::string ExperienceText(int64_t progress, int64_t need) {
  std::string head = std::to_string(progress);
  const std::string tail = "/" + std::to_string(need);
  // The padding works together with Paint, which cuts the text every ten characters. 12345 of
  // 678900 would take 12 characters, so the progress is padded to ten and "/678900" starts the
  // second row; "50/100" fits and stays as it is.
  if (head.size() + tail.size() > 10 && head.size() < 10) head.append(10 - head.size(), ' ');
  return head + tail;
}

std::string WithBonus(int32_t value, int32_t bonus) {
  std::string s = std::to_string(value);
  if (bonus > 0) s += "+" + std::to_string(bonus);
  // std::to_string already writes the minus sign, so none is added: 15 with -2 gives "15-2".
  if (bonus < 0) s += std::to_string(bonus);
  return s;
}

std::vector<int> StarPictures(int32_t stars) {
  // Seven units make a full star. 17 gives two full stars and a rest of 3, so {0, 0, 2}; 13 gives
  // one full star and a rest of 6, which counts as full, so {0, 0}. Zero and negative counts give
  // an empty list.
  std::vector<int> pictures(static_cast<size_t>(std::max(0, stars / 7)), 0);
  const int32_t rest = std::max(0, stars % 7);
  if (rest == 1 || rest == 2) pictures.push_back(1);
  if (rest >= 3 && rest <= 5) pictures.push_back(2);
  if (rest == 6) pictures.push_back(0);
  return pictures;
}

TQo_StatusInfoForm* StatusInfoForm() { return theStatus; }
TQo_MoralForm* MoralForm() { return theMoral; }

// ---- the camp window

TQo_MoralForm::TQo_MoralForm() {
  Name = "TQo_MoralForm";
  widgets::SetUpForm(*this, {.Picture = "form_Moral", .W = 227, .H = 360, .WholeRectangle = true}, {573, 0});
  SetHint(base::Big5Text("陣營"));
  Color = 0xFFFFFF;
  Emblem = StatusInfoFormPic("icon_08");
  widgets::TQo_FixedButton* small = widgets::PictureButton(this, "Btn_Close_s_1", W - 22, 5, 17, 17);
  // With W 227 and H 360 this is (79, 316). W and H are read here, so the form must be set up
  // before its buttons are placed.
  widgets::TQo_FixedButton* close = widgets::PictureButton(this, "Btn_Close_1", (W - 70) / 2 + 1, H - 44, 70, 25);
  close->SetHint("[ESC]");
  for (widgets::TQo_FixedButton* b : {small, close}) {
    b->OnClick = [this] { Hide(); };
    StatusInfoFormCloser(b);
  }
  if (!theMoral) theMoral = this;
}

TQo_MoralForm::~TQo_MoralForm() {
  if (theMoral == this) theMoral = nullptr;
}

void TQo_MoralForm::Paint() {
  TQo_FixedForm::Paint();
  const TPoint at = GetScreenPos();
  std::array<TPoint, 5> corners{};
  // Points are offsets from the chart's centre, 109 right and 145 down from the window's corner,
  // so moving the window moves the chart with it.
  for (size_t k = 0; k < corners.size(); ++k) corners[k] = {at.X + 109 + Points[k].X, at.Y + 145 + Points[k].Y};
  const media::TDrawTarget t = StatusInfoFormShell().MainSurface();
  // The raster calls get a width but no pitch, so rows must follow each other without padding: two
  // bytes a pixel, pitch exactly twice the width. On another surface the chart is left out, while
  // the emblem and numbers are still drawn.
  if (t.Pixels && t.Pitch == t.Width * 2) DrawCampPentagon(t.Width, t.Height, t.Pixels, corners);
  if (StatusInfoFormDb() && Emblem >= 0) StatusInfoFormDb()->Draw(Emblem, at.X + (W - 151) / 2 - 5, at.Y + 65, 1, 0);
  for (int32_t k = 0; k < 5; ++k)
    Text(at.X + 88, at.Y + 238 + 13 * k, std::to_string(Values[static_cast<size_t>(k)]), Color);
}

// ---- the status window

TQo_StatusInfoForm::TQo_StatusInfoForm()
    : Figure(std::make_unique<actors::THuman>(-1)), BodyFigure(std::make_unique<actors::THuman>(-1)) {
  Name = "TQo_StatusInfoForm";
  widgets::SetUpForm(*this, {.Picture = "form_status", .W = kFormW, .H = kFormH, .WholeRectangle = true}, {50, 80});
  SetHint(base::Big5Text("狀態[Ctrl+A]"));
  static constexpr const char* kPictures[6] = {"icon_HP1",  "icon_SP1",  "icon_exp1",
                                               "icon_HOR1", "icon_HOR2", "icon_HOR3"};
  // Paint relies on this order: 0 to 2 are the bars, 5 is the full star, 3 and 4 are the partial
  // ones.
  for (size_t i = 0; i < Pictures.size(); ++i) Pictures[i] = StatusInfoFormPic(kPictures[i]);
  SmallClose = widgets::PictureButton(this, "Btn_Close_s_1", W - 23, 5, 17, 17);
  Skill = widgets::PictureButton(this, "btn_skill", 159, 38, 44, 25);
  Moral = widgets::PictureButton(this, "btn_Moral", 159, 64, 44, 25);
  Moral->OnClick = [] {
    // The camp window is looked up at the click instead of being captured here, so it may be
    // created later or destroyed earlier than this window.
    if (TQo_MoralForm* camp = MoralForm()) camp->Toggle();
  };
  Job = widgets::PictureButton(this, "btn_Job", 159, 90, 44, 25);
  Job->OnClick = [] { StatusInfoFormToggleWindow("TQo_ArmyDuty"); };
  PrevArrow = widgets::PictureButton(this, "Arrow_L2", 42, 144, 27, 19);
  PrevArrow->OnClick = [this] { PrevCharacter(); };
  NextArrow = widgets::PictureButton(this, "Arrow_R2", 155, 144, 27, 19);
  NextArrow->OnClick = [this] { NextCharacter(); };
  Close = widgets::PictureButton(this, "Btn_Close_1", (W - 70) / 2, H - 44, 70, 25);
  Close->SetHint("[ESC]");
  for (widgets::TQo_FixedButton* b : {SmallClose, Close}) {
    b->OnClick = [this] { Hide(); };
    StatusInfoFormCloser(b);
  }
  for (int32_t i = 1; i <= 6; ++i) {
    // Row i stands beside value i + 5: row 1 at y 284 goes with value 6 at y 283. The x is a
    // starting value, as Paint moves the button to the end of its text. Slot 0 of AbilityButtons
    // stays null, so loops over it start at 1.
    widgets::TQo_FixedButton* b = widgets::PictureButton(this, "arrow_upBig1", 158, 13 * i + 271, 17, 12);
    b->Tag = i;
    b->OnClick = [this, i] { RaiseAttribute(i); };
    AbilityButtons[static_cast<size_t>(i)] = b;
  }
  Spouse = widgets::PictureButton(this, "Btn_partner", 159, 175, 44, 25);
  Spouse->Color = 0xFFFFFF;
  Spouse->OnClick = [] {
    if (HasSpouse()) StatusInfoFormToggleWindow("TGX_partnerInfoForm");
  };
  if (!theStatus) theStatus = this;
}

TQo_StatusInfoForm::~TQo_StatusInfoForm() {
  if (theStatus == this) theStatus = nullptr;
}

actors::THuman* TQo_StatusInfoForm::Shown() const {
  player::TPlayer* p = player::LocalPlayer();
  if (!p) return nullptr;
  // Row 0 means that no partner bears this number, and the player is shown instead. A row that is
  // found may still have no follower, so callers have to check the result for null.
  const uint8_t row = ShownNumber != 0 ? p->FindPartnerByNo(ShownNumber) : 0;
  if (row == 0) return p;
  return p->PartnerFollower(row);
}

// The one place where the shown number and the preview figure change together. A number without a
// partner or follower falls back to the player and resets ShownNumber to 0, so callers may pass a
// number that is out of date. Without a local player the number is kept and the figure stays as it
// was.
void TQo_StatusInfoForm::SetPartner(uint8_t n) {
  player::TPlayer* p = player::LocalPlayer();
  ShownNumber = n;
  if (!p) return;
  actors::THuman* who = n != 0 && p->FindPartnerByNo(n) != 0 ? p->PartnerFollower(p->FindPartnerByNo(n)) : nullptr;
  if (!who) {
    ShownNumber = 0;
    who = p;
  }
  Figure->Assign(*who);
  Figure->SetAction(17);
}

void TQo_StatusInfoForm::CopyFigure(int32_t pickCode, int32_t personId) {
  player::TPlayer* p = player::LocalPlayer();
  if (!p) return;
  // Slot code and id must both match, and empty partner rows are rejected here, so the loop needs
  // no null test of its own. If nobody matches, the preview keeps its last figure; ShownNumber
  // isn't touched in either case.
  const auto matches = [&](const actors::THuman* h) { return h && h->SlotCode == pickCode && h->Id == personId; };
  const actors::THuman* who = matches(p) ? p : nullptr;
  for (int32_t row = 1; !who && row <= player::kPartnerRows; ++row)
    if (const actors::TFollowNpc* f = p->PartnerFollower(row); matches(f)) who = f;
  if (!who) return;
  Figure->Assign(*who);
  Figure->SetAction(17);
}

void TQo_StatusInfoForm::NextCharacter() {
  const player::TPlayer* p = player::LocalPlayer();
  // Steps through the player as 0 and then the numbers up to PartnerCount: with two partners 0, 1,
  // 2, 0. The sum is taken in 32 bits so that 255 + 1 can't wrap to 0 before it is compared.
  const int32_t next = ShownNumber + 1;
  SetPartner(p && next <= p->PartnerCount ? static_cast<uint8_t>(next) : 0);
}

void TQo_StatusInfoForm::PrevCharacter() {
  const player::TPlayer* p = player::LocalPlayer();
  const uint8_t count = p ? p->PartnerCount : 0;
  // Stepping back from the player goes to the last number; with no partners that is 0, so the
  // player stays.
  SetPartner(ShownNumber == 0 ? count : static_cast<uint8_t>(ShownNumber - 1));
}

void TQo_StatusInfoForm::Show() {
  TQo_FixedForm::Show();
  player::TPlayer* p = player::LocalPlayer();
  if (!p) return;
  const uint8_t role = p->FightState;
  // These three states take the path outside a fight: the window opens on the character the role
  // window is showing, or on the player when that window is closed.
  if (role == 0 || role == 4 || role == 12) {
    const items::TQo_EquipForm2* roleWindow = items::CurrentRoleWindow();
    SetPartner(roleWindow && roleWindow->Visible ? roleWindow->PersonIndex : 0);
    return;
  }
  // In a fight the fighter being ordered: the player, or one of his
  // partners; with nobody ordered the shown character stays.
  const std::optional<fight::FighterValues> current = fight::CurrentFighter();
  if (!current) return;
  const uint8_t row = p->FindPartnerById(static_cast<uint32_t>(current->Id));
  const actors::TFollowNpc* partner = row != 0 ? p->PartnerFollower(row) : nullptr;
  // The lookup by id yields a row, but SetPartner expects a partner number, so the number is read
  // from the follower.
  SetPartner(partner ? partner->PartnerNo : 0);
}

void TQo_StatusInfoForm::Hide() {
  TQo_FixedForm::Hide();
  if (TQo_MoralForm* camp = MoralForm()) camp->Hide();
  StatusInfoFormShell().HideWindow("TGX_partnerInfoForm");
}

void TQo_StatusInfoForm::RaiseAttribute(int32_t row) {
  // Slot 0 of kRowAttributes is a filler, so row 0 has to be refused as well as rows past 6.
  if (row < 1 || row > 6) return;
  const player::TPlayer* p = player::LocalPlayer();
  if (p && p->SceneNo == kNoFeaturePlace) {
    widgets::NoticeBoxes().ShowText(base::Big5Text("在此地本功能暫時無法使用"), 1200);
    return;
  }
  // The body names the player as the role window does; the server applies
  // the point to the shown character's owner.
  net::AbilityPoints points;
  // One click spends one point: row 5 sends attribute 33 with a count of 1. Values isn't changed
  // here; the new figures appear when a later paint reads them from the character.
  points.Records.push_back({kRowAttributes[static_cast<size_t>(row)], 1});
  net::SendAbilityPoints(points);
}

void TQo_StatusInfoForm::Click() {
  TQo_FixedForm::Click();
  const TPoint mouse = Mouse;
  const TPoint at = GetScreenPos();
  // A box of 60 by 85 pixels, its right and lower edges excluded. With the window at (50, 80) it
  // covers x 127 to 186 and y 170 to 254.
  const bool overFigure = mouse.X >= at.X + 77 && mouse.X < at.X + 137 && mouse.Y >= at.Y + 90 && mouse.Y < at.Y + 175;
  if (!overFigure || StatusInfoFormShell().PointerMode() != 15) return;
  player::TPlayer* p = player::LocalPlayer();
  if (!p) return;
  if (ShownNumber == 0) {
    ApplyPendingToSelf();
  } else if (const actors::THuman* who = Shown(); who && who != p) {
    ApplyPendingToPartner(p->FindPartnerById(static_cast<uint32_t>(who->Id)));
  }
}

void TQo_StatusInfoForm::FramePass(widgets::TQo_HInputDevice& device) {
  // Stored before the base pass, so that a Click raised during that pass tests this frame's
  // position.
  Mouse = device.GetMousePos();
  TQo_FixedForm::FramePass(device);
}

void TQo_StatusInfoForm::SetElement(int32_t element) {
  // Elements 1 to 4 map to "icon_01" to "icon_04", 5 to "icon_09"; any other value gives -1 and no
  // picture. Refresh calls this, so the lookup by name is repeated with each paint.
  Values[15] = element;
  if (element >= 1 && element <= 4)
    ElementPicture = StatusInfoFormPic(("icon_0" + std::to_string(element)).c_str());
  else
    ElementPicture = element == 5 ? StatusInfoFormPic("icon_09") : -1;
}

void TQo_StatusInfoForm::Refresh(const actors::THuman& who, bool player) {
  const player::TPlayer* p = player::LocalPlayer();
  Values[0] = who.Level;
  Values[1] = player && p ? p->Gold : 0;
  Values[2] = who.Hp;
  Values[3] = who.Sp;
  // The raw experience total; Paint subtracts what the current level took to get the progress
  // within it.
  Values[4] = who.Attr36;
  Values[5] = who.GetAttr(38);
  Values[6] = who.GetAttr(27);
  Values[7] = who.GetAttr(28);
  Values[8] = who.GetAttr(29);
  Values[9] = who.GetAttr(29);
  Values[10] = who.GetAttr(33);
  Values[11] = who.GetAttr(30);
  // Only the first four partners show their own loyalty.
  const auto* partner = dynamic_cast<const actors::TFollowNpc*>(&who);
  // The cast gives null for the player, so he shows 100, as do partners past the fourth.
  Values[12] = partner && ShownNumber >= 1 && ShownNumber <= 4 ? partner->Friendliness : 100;
  Values[13] = who.Attr36;
  Values[14] = who.StarLevel2;
  SetElement(who.Attr24);
  // The bonuses are the equipment values the derived attributes add to
  // them: 28 with 210, 29 with 211, 27 with 215 and 30 with 214.
  Values[16] = who.Equip210;
  Values[17] = who.Equip211;
  Values[18] = who.Equip215;
  Values[19] = who.Equip214;
}

void TQo_StatusInfoForm::Paint() {
  TQo_FixedForm::Paint();
  actors::THuman* who = Shown();
  player::TPlayer* p = player::LocalPlayer();
  if (!who || !p) return;
  const bool player = who == p;
  // The live character behind the number can change without SetPartner being called, for example
  // when the partner rows change. A differing id shows this, and the preview is copied anew.
  if (!player && Figure->Id != who->Id) SetPartner(ShownNumber);
  Refresh(*who, player);
  const TPoint at = GetScreenPos();
  media::TQo_CachePicDB* db = StatusInfoFormDb();
  if (player) {
    Job->Visible = 1;
    // Repeats an 8 by 13 patch of the form's own background beside the button. The spouse button
    // below gets the same patch, and only while it is visible.
    if (db && PicIndex >= 0) db->DrawClipped(PicIndex, at.X + 205, at.Y + 96, TRect{205, 44, 213, 57}, 1, 0);
    Spouse->Visible = HasSpouse();
    if (Spouse->Visible) {
      if (db && PicIndex >= 0) db->DrawClipped(PicIndex, at.X + 205, at.Y + 182, TRect{205, 44, 213, 57}, 1, 0);
    } else {
      // Checked at each paint of the player's page, so the spouse window closes once the marriage
      // is gone.
      StatusInfoFormShell().HideWindow("TGX_partnerInfoForm");
    }
  } else {
    Values[1] = 0;
    Job->Visible = Spouse->Visible = 0;
  }
  // At most 16 bytes of the name: eight Big5 characters.
  const std::string name = base::CutForDisplay(who->Name, 16);
  Text(at.X + 20, at.Y + 40, name, Color, 138);
  // A task partner (kind 0) may not be left at an inn: its name again in its own colour.
  if (const auto* partner = dynamic_cast<const actors::TFollowNpc*>(who); partner && partner->PartnerKind == 0)
    Text(at.X + 20, at.Y + 40, name, kNotStorableColour, 138);
  // Only the look fields are copied, and at each paint, so a change of look shows at once; the
  // preview figure is renewed by a full copy instead.
  BodyFigure->LookPattern = who->LookPattern;
  BodyFigure->BodyKind = who->BodyKind;
  BodyFigure->LookNo = who->LookNo;
  BodyFigure->ScreenX = at.X + 50;
  BodyFigure->ScreenY = at.Y + 110;
  actors::DrawListFigure(*BodyFigure);
  // Values 0 and 1 in sprite digits; the rest as text.
  if (media::TDrawNumber* numbers = media::EffectObjects().Numbers)
    for (int32_t v = 0; v <= 1; ++v)
      numbers->DrawNumber(at.X + kValuePlaces[v].X, at.Y + kValuePlaces[v].Y, Values[static_cast<size_t>(v)], 6, 9,
                          false, false);
  const auto place = [&](int32_t v) { return TPoint{at.X + kValuePlaces[v].X, at.Y + kValuePlaces[v].Y}; };
  const int32_t maxHp = StatusMaxHp(*who), maxSp = StatusMaxSp(*who);
  Text(place(2).X, place(2).Y, std::to_string(Values[2]) + "/" + std::to_string(maxHp), Color);
  Text(place(3).X, place(3).Y, std::to_string(Values[3]) + "/" + std::to_string(maxSp), Color);
  const gamedb::TGameTables* t = actors::SpriteWorld().Tables();
  // Without the tables both stay 0: the line reads "0/0" and the bars below are skipped.
  int64_t progress = 0, need = 0;
  if (t) {
    // With 1500 points in all and 1200 needed to reach the current level, the progress is 300.
    progress = int64_t{Values[4]} - t->Calculator.TotalExpToLevel(static_cast<uint8_t>(Values[0]), who->Rebirths);
    need = t->Calculator.ExpForLevel(static_cast<uint8_t>(Values[0] + 1), who->Rebirths);
  }
  const std::string exp = ExperienceText(progress, need);
  // Writes the text in rows of ten characters, 10 pixels apart, the width ExperienceText pads for.
  for (size_t k = 0; k * 10 < exp.size() + 1 && k * 10 < exp.size(); ++k)
    Text(place(4).X, place(4).Y + static_cast<int32_t>(k) * 10, exp.substr(k * 10, 10), Color);
  Text(place(5).X, place(5).Y, std::to_string(Values[5]), Color);
  // The flag limits the work to the moment attribute 38 reaches 0 or rises above it again. It must
  // match the buttons' real state: code that shows or hides them elsewhere has to set it too.
  if (Values[5] == 0 && !AbilityButtonsHidden) {
    for (int32_t i = 1; i <= 6; ++i) AbilityButtons[static_cast<size_t>(i)]->Visible = 0;
    AbilityButtonsHidden = 1;
  } else if (Values[5] > 0 && AbilityButtonsHidden) {
    for (int32_t i = 1; i <= 6; ++i) AbilityButtons[static_cast<size_t>(i)]->Visible = 1;
    AbilityButtonsHidden = 0;
  }
  // Indexed by value, each entry naming the slot of its bonus: value 6 takes slot 18, 7 takes 16,
  // 8 takes 17 and 11 takes 19. 0 can stand for no bonus because slot 0 holds the level. The table
  // ends at 11, hence the std::min for values 12 and 13 below.
  static constexpr int32_t kBonusOf[12] = {0, 0, 0, 0, 0, 0, 18, 16, 17, 0, 0, 19};
  for (int32_t v = 6; v <= 13; ++v) {
    const std::string text = kBonusOf[std::min(v, 11)] != 0 && v <= 11
                                 ? WithBonus(Values[static_cast<size_t>(v)], Values[static_cast<size_t>(kBonusOf[v])])
                                 : std::to_string(Values[static_cast<size_t>(v)]);
    Text(place(v).X, place(v).Y, text, Color);
    if (v <= 11) {
      widgets::TQo_FixedButton& b = *AbilityButtons[static_cast<size_t>(v - 5)];
      // Counts 8 pixels a character: "15+3" at x 85 puts the button at 8 * 4 + 85 + 1 = 118.
      b.X = 8 * static_cast<int32_t>(text.size()) + kValuePlaces[v].X + 1;
    }
  }
  // The bars, each no wider than its picture.
  if (db && maxHp != 0 && maxSp != 0 && need != 0) {
    // One zero among the three divisors hides all the bars. The clamp turns a negative width into
    // 0, which draws nothing.
    const auto bar = [&](int32_t picture, int64_t width, int32_t dy) {
      if (picture < 0) return;
      const int32_t w = static_cast<int32_t>(std::clamp<int64_t>(width, 0, db->GetPicWidth(picture)));
      if (w > 0) db->DrawClipped(picture, at.X + 49, at.Y + 205 + dy, TRect{0, 0, w, kBarHeight}, 1, 0);
    };
    // Multiplied in 64 bits before dividing: 150 of 200 HP gives 150 * 80 / 200 = 60 pixels.
    bar(Pictures[0], int64_t{Values[2]} * kBarWidth / maxHp, 0);
    bar(Pictures[1], int64_t{Values[3]} * kBarWidth / maxSp, 16);
    // Rounded to the nearest pixel, where the other two bars cut off: 1 of 3 gives 26.67 and so
    // 27.
    bar(Pictures[2], static_cast<int64_t>(std::nearbyint(static_cast<double>(progress) / need * kBarWidth)), 32);
  }
  if (db) {
    int32_t k = 0;
    for (int star : StarPictures(Values[14])) {
      const int32_t picture = Pictures[static_cast<size_t>(star == 0 ? 5 : star == 1 ? 3 : 4)];
      if (picture >= 0) db->Draw(picture, at.X + 64 + 14 * k, at.Y + 413, 1, 0);
      // Advances even when a picture is missing, so the later stars keep their places.
      ++k;
    }
    if (ElementPicture >= 0) db->Draw(ElementPicture, at.X + 120, at.Y + 64, 1, 0);
  }
  if (Figure->Id != 0) {
    // Drawn last, over the background and the text; a figure with Id 0 is left out.
    Figure->ScreenX = at.X + 107;
    Figure->ScreenY = at.Y + 170;
    Figure->DrawFigure(actors::TDrawArgs{});
  }
}

}  // namespace hud
