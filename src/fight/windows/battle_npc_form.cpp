/*
 * Draws a small panel for one fighter or partner and, in a fight, turns a click on it into a
 * change of the fighter that takes commands. FramePass stores the mouse position, updates the
 * button hint, runs the base pass and calls Paint. Paint takes one snapshot through ValuesOf,
 * draws from it and stores the gauge rectangles that DrawGaugeTip tests against the stored mouse
 * position. Slot has two meanings: a fighter slot while the local player's FightState is nonzero,
 * a partner row otherwise. The callbacks in Links may be empty, so they are tested before they are
 * called.
 */
#include "fight/windows/battle_npc_form.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <string>

#include "actors/dress/equip_layers.h"
#include "actors/messages/player_cache.h"
#include "actors/persons/follow_npc.h"
#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "actors/sprites/sprite_set.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/fighters/fight_hum.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "media/pictures/database/picture_database.h"
#include "player/player.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/buttons/button.h"
#include "widgets/drawing/text_tips.h"
#include "widgets/input_device.h"
#include "widgets/widget_state.h"

namespace fight {

namespace {

// The FightState at which Paint draws nothing and DrawLastingSkills adds no icons. InFight still
// counts it as a fight, because it tests for nonzero.
constexpr uint8_t kWatching = 4;
// Values of TFightHum::Kind that the panel handles; a fighter of another kind gets an empty
// snapshot from ValuesOf.
constexpr uint8_t kBattleNpcFormPlayerKind = 1, kMainPartnerKind = 4, kLineupKind = 24;
// Glyphs lie 6 pixels apart in the digit strip, while drawn digits advance 5, so the third digit
// of a number stands 10 pixels right of the first.
constexpr int32_t kGaugeX = 34, kDigitStep = 5, kDigitHeight = 6;
constexpr int32_t kBattleNpcFormIconSize = 15, kIconSource = 26, kIconSpread = 15;
constexpr int32_t kTipReach = 92;
constexpr TColor kBattleNpcFormTipFrame = 0xFF0000, kBattleNpcFormTipFill = 0xF98B3D, kTipText = 0xFFFFFF;
constexpr int32_t kBattleNpcFormNoticeMs = 1500;
// The npc record's figure shape.
constexpr size_t kBattleNpcFormNpcShapeOffset = 14;
// Where the figure stands, from the panel's place. The head picture starts
// at that place, so a figure standing 4 above it would show above its box;
// it stands 32 lower instead, as far as a canvas reaches below its point,
// which puts a small creature inside the box.
constexpr TPoint kFigureAt{16, -4 + 32};

std::string Big5(const char* utf8) { return base::Big5Text(utf8); }

void BattleNpcFormNotice(const char* utf8) { widgets::NoticeBoxes().ShowText(Big5(utf8), kBattleNpcFormNoticeMs); }

media::TQo_CachePicDB* BattleNpcFormDb() { return widgets::PictureDatabase(); }

// The line-up row 1..10 whose partner has the id (TPlayer.LineupRowOf); 0 none.
int32_t LineupRowOf(const player::TPlayer& p, int32_t npcId) {
  for (size_t place = 1; place < p.Lineup.size(); ++place) {
    const size_t row = p.Lineup[place];
    // A row of 0 or one past the partner rows is passed over before it can be used as an index
    // into Followers.
    if (row >= 1 && row <= static_cast<size_t>(player::kPartnerRows) && p.Followers[row] &&
        p.Followers[row]->Id == npcId)
      return static_cast<int32_t>(row);
  }
  return 0;
}

const actors::THuman* PartnerInRow(const player::TPlayer& p, int32_t row) {
  // The range test comes before the index, so a 0 from LineupRowOf can be handed in and gives
  // null.
  if (row < 1 || row > player::kPartnerRows) return nullptr;
  const actors::TFollowNpc* f = p.Followers[static_cast<size_t>(row)].get();
  return f && f->Present ? f : nullptr;
}

// Width of the part of a W-wide gauge shown for value of max: none for a
// maximum of 0 or less, never more than the picture.
int32_t GaugeWidth(int32_t w, int64_t value, int64_t max) {
  // Ruling out a maximum of 0 here protects both divisions below, and a width of 0 protects the
  // division by w in the overflow test. With w 60, value 50 and max 200 the result is 60 * 50 /
  // 200 = 15.
  if (max <= 0 || value <= 0 || w <= 0) return 0;
  // From here on value is below max, so testing max alone against INT64_MAX / w is enough to bound
  // the product.
  if (value >= max) return w;
  // Whole numbers where the product fits: the exact truncation, and no
  // floating-point call for every gauge of every frame.
  if (max <= INT64_MAX / w) return static_cast<int32_t>(int64_t{w} * value / max);
  // Reached when w * max would not fit in 64 bits; doubles give up exactness for range.
  return static_cast<int32_t>(
      std::trunc(static_cast<double>(w) * static_cast<double>(value) / static_cast<double>(max)));
}

}  // namespace

// Picture indexes are looked up by name once here, so that painting works with numbers. AutoButton
// is a raw pointer to a child made with this panel as its parent; this class does not delete it.
// Slot stays 0 until the owner sets it, and Paint and Click do nothing while it is 0.
THJ_BattleNpcForm::THJ_BattleNpcForm(widgets::TQo_GrBasic* AParent, TFightManage& manager)
    : widgets::TQo_panel(AParent), manager_(manager) {
  Name = "THJ_BattleNpcForm";
  // One look only: the hover row would fall below the picture.
  HoverHighlight = 0;
  SetPicture("Icon_BattleNpcHead", 0, 0, kWidth, kHeight, 0, 0, 0, 0, 0);
  HeadPic = widgets::PictureOf("Icon_BattleNpcHead");
  HpPic = widgets::PictureOf("Icon_HP2");
  SpPic = widgets::PictureOf("Icon_SP2");
  PowPic = widgets::PictureOf("Icon_Pow2");
  Pow2Pic = widgets::PictureOf("Icon_Pow3");
  RailPic = widgets::PictureOf("icon_rail2");
  LevelPic = widgets::PictureOf("Word_Lv_1");
  WhiteDigitsPic = widgets::PictureOf("Pet_Num_Lv_White_1");
  BlackDigitsPic = widgets::PictureOf("Pet_Num_Lv_Black_1");
  ExpFramePic = widgets::PictureOf("Pet_Frame_Exp");
  ExpBarPic = widgets::PictureOf("Pet_Bmp_Exp");
  PercentPic = widgets::PictureOf("Pet_Percent_Exp");
  BlackPercentPic = widgets::PictureOf("Pet_Percent_Exp_2");
  Puppet = std::make_unique<actors::TFollowNpc>(-2, -2);
  AutoButton = widgets::PictureButton(this, "btn_auto_s", 33, 20, 42, 16);
  AutoButton->OnClick = [this] { AutoButtonClick(); };
  PartnerRow = 0;
}

// Defined here rather than in the header because Puppet's unique_ptr needs the complete TFollowNpc
// to delete it, and the header has just a forward declaration.
THJ_BattleNpcForm::~THJ_BattleNpcForm() = default;

void THJ_BattleNpcForm::SetPartnerRow(uint16_t row) {
  if (row != 0) PartnerRow = static_cast<uint8_t>(row);
}

bool THJ_BattleNpcForm::InFight() const {
  const actors::THuman* local = manager_.LocalPlayer();
  return local && local->FightState != 0;
}

// Gives null when there is no field or Slot lies outside 1..kFighterSlots - 1; callers must test
// the result.
TFightHum* THJ_BattleNpcForm::ShownFighter() const {
  TFightField* field = manager_.Field();
  return field && Slot >= 1 && Slot < kFighterSlots ? field->Fighter(Slot) : nullptr;
}

const player::TPlayer* THJ_BattleNpcForm::LocalTPlayer() const {
  // The pointer form of dynamic_cast yields null both for a missing local player and for one of
  // another class, so a single null test covers both.
  return dynamic_cast<const player::TPlayer*>(manager_.LocalPlayer());
}

THJ_BattleNpcForm::TValues THJ_BattleNpcForm::Values() const { return ValuesOf(LocalTPlayer()); }

// In a fight the current HP, SP, power and level come from the fighter, while experience comes
// from its owner record: the player himself, or the partner found through the main row or the
// line-up. Outside a fight one partner record supplies both. Shown stays false when nobody is
// found; when only the owner or the tables are missing, Have and Need stay 0.
THJ_BattleNpcForm::TValues THJ_BattleNpcForm::ValuesOf(const player::TPlayer* p) const {
  TValues v;
  if (!p) return v;
  const actors::THuman* shown = nullptr;
  const actors::THuman* owner = nullptr;  // the one whose experience is shown
  if (p->FightState != 0) {
    const TFightHum* f = ShownFighter();
    if (!f) return v;
    shown = f;
    if (f->Kind == kBattleNpcFormPlayerKind)
      owner = p;
    else if (f->Kind == kMainPartnerKind)
      owner = PartnerInRow(*p, std::min<int32_t>(p->MainPartnerRow, player::kPartnerRows));
    else if (f->Kind == kLineupKind)
      owner = PartnerInRow(*p, LineupRowOf(*p, f->Id));
    else
      return v;
  } else {
    if (Slot > player::kPartnerRows) return v;
    shown = owner = PartnerInRow(*p, Slot);
  }
  if (!shown || shown->Id == 0) return v;
  v.Shown = true;
  v.Id = shown->Id;
  v.Hp = shown->Hp, v.MaxHp = shown->MaxHp;
  v.Sp = shown->Sp, v.MaxSp = shown->MaxSp;
  v.Power = shown->Attr66;
  v.Level = shown->Level;
  const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
  if (owner && tables) {
    // Experience gained inside the present level. With Attr36 at 1500, 1200 of it used up to this
    // level and a need of 1000, Have is 300 and Paint shows 30 %. The value is widened first, so a
    // total below the level's start becomes negative and Paint can clamp it.
    v.Have = int64_t{owner->Attr36} - tables->Calculator.TotalExpToLevel(owner->Level, owner->Rebirths);
    v.Need = tables->Calculator.ExpForLevel(static_cast<uint8_t>(owner->Level + 1), owner->Rebirths);
  }
  return v;
}

void THJ_BattleNpcForm::FramePass(widgets::TQo_HInputDevice& Device) {
  if (!Visible) return;
  // Stored before Paint runs, because the gauge tip drawn there reads it.
  mouse_ = Device.GetMousePos();
  UpdateAutoHint();
  widgets::TQo_panel::FramePass(Device);
  Paint();
}

void THJ_BattleNpcForm::UpdateAutoHint() {
  // Every frame, so the texts are converted once.
  static const std::string kFollow = Big5("跟隨隊長"), kAuto = Big5("一般自動"), kStay = Big5("原地不動"),
                           kLock = Big5("鎖定目標"), kAdvanced = Big5("進階設定");
  const uint8_t preset = Links.FighterPresetFlag ? Links.FighterPresetFlag(Slot) : 0;
  // With no field the switch is skipped and the button keeps its earlier hint, unless the
  // automatic fight below replaces it.
  if (manager_.Field()) {
    const TFightHum* f = ShownFighter();
    switch (f ? f->MoveWay : 0) {
      case 1:
        AutoButton->SetHint(kFollow);
        break;
      case 2:
        AutoButton->SetHint(kAuto);
        break;
      case 3:
        AutoButton->SetHint(kStay);
        break;
      case 4:
        AutoButton->SetHint(kLock);
        break;
      default:
        // An empty text removes a hint left from an earlier frame once the preset is off.
        AutoButton->SetHint(preset != 0 ? kAuto : std::string());
        break;
    }
  }
  const player::TPlayer* p = LocalTPlayer();
  // Comes last so that a running automatic fight overrides whichever hint the switch chose.
  if (p && p->IsAutoFightOn()) AutoButton->SetHint(kAdvanced);
}

void THJ_BattleNpcForm::AutoButtonClick() {
  if (Links.ClearFighterRow) Links.ClearFighterRow(Slot);
}

void THJ_BattleNpcForm::DrawGauge(int32_t pic, int32_t picW, int32_t picH, int32_t x, int32_t y, int64_t value,
                                  int64_t max) {
  media::TQo_CachePicDB* db = BattleNpcFormDb();
  // The rail goes down first at full size and the filled part is laid over it, so a value of 0
  // leaves an empty rail.
  db->Draw(RailPic, x, y, 1, 0);
  const int32_t w = GaugeWidth(picW, value, max);
  if (w > 0) db->DrawClipped(pic, x, y, {0, 0, w, picH}, 1, 0);
}

// The digit pictures are vertical strips of ten glyphs. Value must not be negative, since a minus
// sign would give a row above the strip; the callers pass a level and a percentage already clamped
// to 0 or more.
void THJ_BattleNpcForm::DrawDigits(int64_t value, int32_t x, int32_t y) {
  media::TQo_CachePicDB* db = BattleNpcFormDb();
  const std::string text = std::to_string(value);
  const int32_t w = db->GetPicWidth(WhiteDigitsPic), h = db->GetPicHeight(WhiteDigitsPic) / 10;
  int32_t at = 0;
  for (const char c : text) {
    const int32_t d = c - '0';
    // Digit 3 is cut from row 18 downwards, for one tenth of the strip's height.
    const TRect src{0, kDigitHeight * d, w, kDigitHeight * d + h};
    // The black copy sits one pixel right and down and is drawn first, so it shows as a shadow
    // behind the white one.
    db->DrawClipped(BlackDigitsPic, x + 1 + at, y + 1, src, 1, 0);
    db->DrawClipped(WhiteDigitsPic, x + at, y, src, 1, 0);
    at += kDigitStep;
  }
}

// Reuses the single Puppet for whatever the panel shows. The player's own fighter is drawn from
// the set for his BodyKind, and a kind other than 3 or 4 draws nothing. Others take their shape
// from the npc record. Exceptions raised on the way are caught in Paint.
void THJ_BattleNpcForm::DrawFigure(TPoint at, const player::TPlayer* p, const TValues& v) {
  actors::TFollowNpc& puppet = *Puppet;
  actors::TSpriteWorld& w = actors::SpriteWorld();
  const TFightHum* f = InFight() ? ShownFighter() : nullptr;
  puppet.ScreenX = at.X;
  puppet.ScreenY = at.Y;
  const actors::TDrawArgs args;
  if (f && f->Kind == kBattleNpcFormPlayerKind && p) {
    puppet.LookPattern = p->LookPattern;
    const bool old = w.DataLevel() < 2;
    if (p->BodyKind == 3)
      puppet.DrawSprite(w.SetNamed(old ? "004f_01" : "004f"), 4641 + p->SecondLookNo, puppet.FacedAction(0), args);
    else if (p->BodyKind == 4)
      puppet.DrawSprite(w.SetNamed(old ? "005f_01" : "005f"), 5641 + p->SecondLookNo, puppet.FacedAction(0), args);
    return;
  }
  if (const uint8_t pet = gamedb::PartnerIndexOf(static_cast<uint16_t>(v.Id)); pet != 0 && p)
    actors::SeparatePetPatt(puppet.LookPattern, static_cast<int32_t>(p->PetLookNo(pet)), 255, 1);
  const std::span<const uint8_t> rec = w.NpcRecord(v.Id);
  // Both shape bytes must be present before they are read; an npc without a long enough record has
  // no figure.
  if (rec.size() < kBattleNpcFormNpcShapeOffset + 2) return;
  // Low byte first: 0x34 followed by 0x12 gives 0x1234, that is 4660.
  const int32_t shape = rec[kBattleNpcFormNpcShapeOffset] | rec[kBattleNpcFormNpcShapeOffset + 1] << 8;
  if (actors::Trole_show* set = w.SelectRoleShow(shape)) puppet.DrawSprite(set, shape, puppet.FacedAction(0), args);
}

void THJ_BattleNpcForm::Paint() {
  if (!Visible || !Puppet || Slot == 0 || !BattleNpcFormDb()) return;
  const actors::THuman* local = manager_.LocalPlayer();
  if (local && local->FightState == kWatching) return;
  // Set before the base paint, so the button appears just while the slot has a preset to cancel.
  AutoButton->SetVisible(Links.FighterPresetFlag && Links.FighterPresetFlag(Slot) != 0 ? 1 : 0);
  widgets::TQo_panel::Paint();
  const player::TPlayer* p = LocalTPlayer();
  const TValues v = ValuesOf(p);
  if (!v.Shown) return;
  media::TQo_CachePicDB* db = BattleNpcFormDb();
  const TPoint s = GetScreenPos();
  const int32_t gw = db->GetPicWidth(HpPic), gh = db->GetPicHeight(HpPic);
  DrawGauge(HpPic, gw, gh, s.X + kGaugeX, s.Y + 2, v.Hp, v.MaxHp);
  // The rectangle spans the full gauge, not the filled part, so the tip also answers over the
  // empty end.
  GaugeRects[1] = {s.X + kGaugeX, s.Y + 2, s.X + kGaugeX + gw, s.Y + 2 + gh};
  const int32_t sw = db->GetPicWidth(SpPic), sh = db->GetPicHeight(SpPic);
  DrawGauge(SpPic, sw, sh, s.X + kGaugeX, s.Y + 8, v.Sp, v.MaxSp);
  GaugeRects[2] = {s.X + kGaugeX, s.Y + 8, s.X + kGaugeX + sw, s.Y + 8 + sh};
  const int32_t pw = db->GetPicWidth(PowPic), ph = db->GetPicHeight(PowPic);
  // Power above 100 takes two layers: a full first gauge, then the excess in the second picture. A
  // power of 150 shows the second layer at half width, and GaugeWidth caps it from 200 upwards.
  if (v.Power <= 100) {
    DrawGauge(PowPic, pw, ph, s.X + kGaugeX, s.Y + 14, v.Power, 100);
  } else {
    DrawGauge(PowPic, pw, ph, s.X + kGaugeX, s.Y + 14, 100, 100);
    const int32_t w = GaugeWidth(pw, v.Power - 100, 100);
    if (w > 0) db->DrawClipped(Pow2Pic, s.X + kGaugeX, s.Y + 14, {0, 0, w, ph}, 1, 0);
  }
  GaugeRects[3] = {s.X + kGaugeX, s.Y + 14, s.X + kGaugeX + pw, s.Y + 14 + ph};
  // Drawn after the gauges and before the figure, which therefore lies on top of the head frame.
  db->Draw(HeadPic, s.X, s.Y, 1, 0);
  try {
    DrawFigure({s.X + kFigureAt.X, s.Y + kFigureAt.Y}, p, v);
  } catch (const std::exception&) {
    // A figure that cannot be drawn leaves the frame empty.
  }
  db->Draw(LevelPic, s.X + 3, s.Y - 6, 1, 0);
  DrawDigits(v.Level, s.X + 18, s.Y - 6);
  db->Draw(ExpFramePic, s.X + 1, s.Y + 31, 1, 0);
  // Stops before the division below; the gauge tip and the skill icons further down are not
  // reached either.
  if (v.Need == 0) return;
  // Experience below the level's start shows as 0 %.
  const double ratio = std::max(0.0, static_cast<double>(v.Have) / static_cast<double>(v.Need));
  // The bar rounds up while the printed number rounds down: 301 of 1000 fills 31 hundredths of the
  // bar and prints 30. The bar is capped at 100, the number is not.
  const int64_t bar = std::min<int64_t>(100, static_cast<int64_t>(std::ceil(ratio * 100)));
  const int32_t bw = db->GetPicWidth(ExpBarPic), bh = db->GetPicHeight(ExpBarPic);
  const int32_t shownW = static_cast<int32_t>(std::trunc(static_cast<double>(bw) * bar / 100));
  if (shownW > 0) db->DrawClipped(ExpBarPic, s.X + 2, s.Y + 32, {0, 0, shownW, bh}, 1, 0);
  GaugeRects[4] = {s.X + 1, s.Y + 31, s.X + 1 + bw, s.Y + 31 + bh};
  const int64_t percent = static_cast<int64_t>(std::trunc(ratio * 100));
  DrawDigits(percent, s.X + 21, s.Y + 31);
  // The percent sign follows the digits: 5 pixels further for "7", 10 for "42".
  const int32_t after = kDigitStep * static_cast<int32_t>(std::to_string(percent).size());
  db->Draw(BlackPercentPic, s.X + 22 + after, s.Y + 32, 1, 0);
  db->Draw(PercentPic, s.X + 21 + after, s.Y + 31, 1, 0);
  DrawGaugeTip(v);
  DrawLastingSkills();
}

void THJ_BattleNpcForm::DrawGaugeTip() { DrawGaugeTip(Values()); }

void THJ_BattleNpcForm::DrawGaugeTip(const TValues& v) {
  if (!v.Shown) return;
  int32_t hit = 0;
  for (int32_t i = 1; i <= 4; ++i) {
    const TRect& r = GaugeRects[static_cast<size_t>(i)];
    // Right and bottom edges are exclusive, so the initial all-zero rectangles match no point. If
    // two rectangles overlap, the later gauge wins.
    if (mouse_.X >= r.Left && mouse_.X < r.Right && mouse_.Y >= r.Top && mouse_.Y < r.Bottom) hit = i;
  }
  std::string line;
  switch (hit) {
    case 1:
      line = "HP:" + std::to_string(v.Hp) + "/" + std::to_string(v.MaxHp);
      break;
    case 2:
      line = "SP:" + std::to_string(v.Sp) + "/" + std::to_string(v.MaxSp);
      break;
    case 3:
      line = "Pow:" + std::to_string(v.Power) + "/100";
      break;
    case 4:
      line = "Exp:" + std::to_string(v.Have) + "/" + std::to_string(v.Need);
      break;
    default:
      return;
  }
  const TFightHum* f = InFight() ? ShownFighter() : nullptr;
  // Level with the automatic button for the player's own panel; the
  // button's place on the screen, wherever the bar stands.
  const int32_t y = f && f->Kind == kBattleNpcFormPlayerKind ? AutoButton->GetScreenPos().Y : mouse_.Y;
  widgets::DrawTextTip(GaugeRects[static_cast<size_t>(hit)].Left + kTipReach, y, line, kTipText, kBattleNpcFormTipFill,
                       kBattleNpcFormTipFrame);
}

void THJ_BattleNpcForm::DrawLastingSkills() {
  const actors::THuman* local = manager_.LocalPlayer();
  if (!local || local->FightState == 0 || local->FightState == kWatching) return;
  TFightField* field = manager_.Field();
  const TFightHum* f = ShownFighter();
  const TFightHum* first = field ? field->Fighter(1) : nullptr;
  // Icons appear only for fighters on the same side as the fighter in slot 1.
  if (!f || f->Slot == 0 || !first || f->Side != first->Side) return;
  const TFightHum::TBuffs& b = f->Buffs;
  const int32_t specials = (b.Specials[1] != 0) + (b.Specials[2] != 0);
  // Entries are read from index 1, so the usable number is one less than the array's size.
  const int32_t count = std::min<int32_t>(b.Count, static_cast<int32_t>(b.Entries.size()) - 1);
  const int32_t total = specials + count;
  // Up to two icons stand a full 15 pixels apart; more are pushed together with whole-number
  // division. Three icons give 2 * 5 - 1 = 9, four give 2 * 3 - 1 = 5.
  const int32_t step = total > 2 ? 2 * (kIconSpread / total) - 1 : kIconSpread;
  // Beside the panel's right edge, wherever its window stands.
  const TPoint s = GetScreenPos();
  media::TQo_CachePicDB* db = BattleNpcFormDb();
  int32_t q = 0;
  const auto draw = [&](uint16_t skill) {
    // The place is taken before the picture is looked up, so a skill without an icon leaves a gap
    // instead of shifting the rest.
    const int32_t x = s.X + kWidth + q++ * step;
    try {
      const int32_t index = f->BuffIconPicture(*db, skill);
      if (index < 0) return;
      db->DrawViaSurface(index, {x, s.Y + 2, x + kBattleNpcFormIconSize, s.Y + 2 + kBattleNpcFormIconSize},
                         {0, 0, kIconSource, kIconSource}, 1, 0);
    } catch (const std::exception&) {
      // A broken icon loses only itself.
    }
  };
  for (size_t k = 1; k <= 2; ++k)
    if (b.Specials[k] != 0) draw(b.Specials[k]);
  for (int32_t i = 1; i <= count; ++i) draw(b.Entries[static_cast<size_t>(i)]);
}

// Selecting the slot in the bar happens first and stands even if the command is refused below.
// Command input then moves only to another fighter on the current fighter's side that belongs to
// the local player. Clicks on the current fighter, the other side or somebody else's fighter end
// silently; the remaining refusals show a notice.
void THJ_BattleNpcForm::Click() {
  if (!Visible || !Puppet || Slot == 0 || !InFight()) return;
  if (Links.SelectFighter) Links.SelectFighter(Slot);
  TFightField* field = manager_.Field();
  TFightHum* f = ShownFighter();
  if (!field || !f || field->CurrentSlot == Slot) return;
  const TFightHum* current = field->CurrentFighter();
  if (!current || current->Side != f->Side) return;
  const actors::THuman* local = manager_.LocalPlayer();
  const bool own =
      local &&
      ((f->Kind == kBattleNpcFormPlayerKind && f->Id == local->Id) ||
       ((f->Kind == kMainPartnerKind || f->Kind == kLineupKind) && f->OwnerId == static_cast<uint32_t>(local->Id)));
  if (!own) return;
  // The current fighter must not have moved yet, or control cannot be passed on.
  if (current->HasMoved) return BattleNpcFormNotice("角色尚未行動完無法切換操縱");
  if (!Links.CanCommandFighter || !Links.CanCommandFighter(Slot)) return BattleNpcFormNotice("該角色無法操縱");
  if (Links.FighterPresetFlag && Links.FighterPresetFlag(Slot) != 0)
    return BattleNpcFormNotice("該角色目前設定為自動控制");
  if (f->Slot >= 1 && !f->HasMoved && Links.CommandFighter) Links.CommandFighter(f->Slot);
}

}  // namespace fight
