// The command bar's portrait panel at the top left: the shown fighter's frame,
// gauges, name and level, the partner-control panels below it, the slide in
// and out, and the teammates' heads with their hit areas.
#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <string>

#include "actors/dress/equip_layers.h"
#include "actors/persons/follow_npc.h"
#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "actors/sprites/sprite_set.h"
#include "base/service.h"
#include "chat/chat_calls.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/windows/battle_main_form.h"
#include "fight/windows/battle_npc_form.h"
#include "gamedb/game_tables.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/fills.h"
#include "media/text/text_writer.h"
#include "platform/system/clock.h"
#include "player/partner_windows/mini_pet_info.h"
#include "player/player.h"
#include "seams/hud.h"
#include "seams/shell.h"
#include "widgets/buttons/button.h"
#include "widgets/drawing/text_tips.h"
#include "widgets/widget_state.h"

namespace fight {

namespace {

// The clock gives date-time stamps counted in days, so a difference of two stamps times this
// factor is a time in milliseconds.
constexpr double kMsPerDay = 86400000.0;
constexpr int32_t kSlideMs = 500;
// These colours hold blue in the high byte and red in the low one: 0xF98B3D is blue F9, green 8B,
// red 3D. kExpTipFill spells the same fill the other way round, so a change to one needs the bytes
// swapped in the other.
constexpr TColor kTipFrame = 0xFF0000, kTipFill = 0xF98B3D, kNavy = 0x800000;
// kTipFill as red, green, blue under an alpha of 200.
constexpr uint32_t kExpTipFill = 200u << 24 | 0x3D8BF9;

// Null outside a fight manager's life, so callers test the result before using it.
TFightField* BattleMainPortraitField() {
  TFightManage* manager = FightManage();
  return manager ? manager->Field() : nullptr;
}

const actors::THuman* LocalPerson() {
  TFightManage* manager = FightManage();
  return manager ? manager->LocalPlayer() : nullptr;
}

// The right and bottom edges lie outside: a box from 10 to 34 takes 10 to 33, 24 pixels. A
// rectangle of zero size therefore takes no point, which keeps bars without a width or height from
// being hit.
bool Inside(const TRect& r, int32_t x, int32_t y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

void Text(int32_t x, int32_t y, const std::string& text) {
  media::TextWriter.TextOut(x, y, 0, kWhite, 0, 800, 18, text, nullptr, 0, 0);
}

// The slot of a player's partner on the field: the local player's main
// partner, or the partner another player brought.
int32_t PartnerOfPlayer(const TFightField& field, const TFightHum& owner) {
  // The local player's partner is found through his own record's MainPartnerId; for another player
  // there is no such record here, so the field is searched by owner.
  const actors::THuman* local = LocalPerson();
  if (local && owner.Id == local->Id) {
    const auto* p = dynamic_cast<const player::TPlayer*>(local);
    if (!p || p->MainPartnerId == 0) return 0;
    return field.FindFighterSlot(static_cast<int32_t>(p->MainPartnerId), 4);
  }
  // Slot numbers start at 1, which leaves 0 free to mean that no partner was found. The first
  // matching slot wins.
  for (int32_t slot = 1; slot < kFighterSlots; ++slot) {
    const TFightHum* f = field.Fighter(slot);
    if (f && f->Used && f->Kind == 4 && f->OwnerId == static_cast<uint32_t>(owner.Id)) return slot;
  }
  return 0;
}

// The shape word of an NPC record (TFNpc), its figure on the field.
constexpr size_t kNpcShapeOffset = 14;
constexpr uint8_t kMeritAttr = 69, kPowerAttr = 66;
constexpr int32_t kExtraGauges = 5, kExtraGaugeStep = 13;

// The partner record of the local player behind a fighter (a partner or a
// mercenary of his), by NPC id.
const actors::TFollowNpc* PartnerRecordOf(const TFightHum& f) {
  // The cast of a null person gives null, so this one test covers both no local player and a
  // person of another class.
  const auto* p = dynamic_cast<const player::TPlayer*>(LocalPerson());
  // An empty fighter has id 0 and must not match a partner record whose id is also 0.
  if (!p || f.Id == 0) return nullptr;
  for (uint8_t row = 1; row <= 10; ++row) {
    const actors::TFollowNpc* partner = p->Followers[row].get();
    if (partner && partner->Id == f.Id) return partner;
  }
  return nullptr;
}

// Progress through the level in percent; 0 where the tables give no step.
int32_t ExpPercent(const actors::THuman& h) {
  const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
  if (!tables) return 0;
  // The total experience less what the level itself cost leaves the part gained since. With a
  // total of 1250, 1000 to reach the level and 500 for the next, that is 250 of 500, or 50
  // percent.
  const int64_t have = int64_t{h.GetAttr(36)} - tables->Calculator.TotalExpToLevel(h.Level, h.Rebirths);
  const int64_t need = tables->Calculator.ExpForLevel(static_cast<uint8_t>(h.Level + 1), h.Rebirths);
  if (need <= 0) return 0;
  // The product is taken in 64 bits because have * 100 leaves the 32-bit range from about 21.5
  // million. The clamp guards just the narrowing: the result can still lie below 0 or above 100.
  return static_cast<int32_t>(std::clamp<int64_t>(have * 100 / need, INT32_MIN, INT32_MAX));
}

}  // namespace

// The drawing and the hit areas both start from this point, so a slide that changes PanelOffsetY
// moves them together.
TPoint TWY_BattleMainForm::PanelOrigin() const {
  const TPoint s = GetScreenPos();
  return {s.X + PanelOffsetX, s.Y + PanelOffsetY + 5};
}

// ---- the heads

void TWY_BattleMainForm::AddTeammateHead(int32_t Slot) {
  // The count rises before the write, so heads fill rows 1 to 4 and row 0 stays unused.
  if (HeadCount < 4) ++HeadCount;
  // A fifth head takes the fourth one's place.
  TeammateHeads[HeadCount] = {};
  TeammateHeads[HeadCount].Slot = static_cast<uint8_t>(Slot);
}

// Closes the gap by moving later heads down one row: slots 1, 3, 5 without 3 become 1, 5. Rows 1
// to HeadCount thus stay filled in order, as the drawing loop expects.
void TWY_BattleMainForm::RemoveTeammateHead(int32_t Slot) {
  uint8_t at = 0;
  for (uint8_t k = 1; k <= HeadCount && at == 0; ++k)
    if (TeammateHeads[k].Slot == Slot) at = k;
  // An unknown slot changes nothing. Getting past this line also proves that HeadCount is at least
  // 1, so the decrement below cannot wrap the byte.
  if (at == 0) return;
  for (uint8_t k = at; k < HeadCount; ++k) TeammateHeads[k] = TeammateHeads[k + 1u];
  // The hit tests look at the slot of a row and not at HeadCount, so a slot left behind here would
  // keep a vanished head clickable.
  TeammateHeads[HeadCount] = {};
  // After the move it is the last row that became free, not the row of the removed head, so its
  // flags are the ones cleared.
  ElementPanelShown[HeadCount] = 0;
  MiniPetShown[HeadCount] = 0;
  if (MiniPets[HeadCount]) MiniPets[HeadCount]->Visible = 0;
  --HeadCount;
}

// Head k owns bar areas 4k-3 to 4k and head areas 2k-1 and 2k; head 2 has bars 5 to 8 and heads 3
// and 4. This method sets the first two bars, HP and SP, and both head areas. They are screen
// coordinates, so they must be computed again whenever the panel moves.
void TWY_BattleMainForm::ComputeHitRects() {
  const TPoint o = PanelOrigin();
  for (int32_t k = 1; k <= 4; ++k) {
    const TPoint h = HeadPos[static_cast<size_t>(k)];
    // With the default offset (31, 36), a head at (25, 21) gets its HP bar at the origin plus
    // (118, 35), exactly where the big portrait draws that gauge. The numbers here and there must
    // change together.
    const int32_t hx = o.X + HpBarOffset.X + h.X + 62, hy = o.Y + HpBarOffset.Y + h.Y - 22;
    BarRects[static_cast<size_t>(4 * k - 3)] = {hx, hy, hx + HpW, hy + HpH};
    const int32_t sx = o.X + SpBarOffset.X + h.X + 69, sy = o.Y + SpBarOffset.Y + h.Y - 13;
    BarRects[static_cast<size_t>(4 * k - 2)] = {sx, sy, sx + SpW, sy + SpH};
    const int32_t px = o.X + h.X + 48, py = o.Y + h.Y - 3;
    HeadRects[static_cast<size_t>(2 * k - 1)] = {px, py, px + 64, py + 64};
    // HeadBarOffset.X is subtracted while Y is added: the default (-10, 180) puts the small box 5
    // pixels right of the head and 179 below it.
    const int32_t bx = o.X + h.X - HeadBarOffset.X - 5, by = o.Y + h.Y + HeadBarOffset.Y - 1;
    HeadRects[static_cast<size_t>(2 * k)] = {bx, by, bx + 24, by + 24};
  }
}

int32_t TWY_BattleMainForm::HitBarRect(int32_t X, int32_t Y) const {
  for (int32_t i = 1; i <= 16; ++i) {
    // Undoes the numbering of ComputeHitRects: areas 1 to 4 give head 1, area 5 gives (5 - 1) / 4
    // + 1 = 2.
    const int32_t head = (i - 1) / 4 + 1;
    // The area of a head without a fighter is passed over, since its rectangle stays set after the
    // head has gone. Where areas overlap, the lowest number wins.
    if (Inside(BarRects[static_cast<size_t>(i)], X, Y) && TeammateHeads[static_cast<size_t>(head)].Slot != 0) return i;
  }
  return 0;
}

int32_t TWY_BattleMainForm::HitHeadRect(int32_t X, int32_t Y) const {
  for (int32_t i = 1; i <= 8; ++i) {
    const int32_t head = (i - 1) / 2 + 1;
    if (!Inside(HeadRects[static_cast<size_t>(i)], X, Y) || TeammateHeads[static_cast<size_t>(head)].Slot == 0)
      continue;
    // Odd areas are the players' heads; even ones are their partners' small boxes, which count
    // only while MiniPetShown says the box was drawn.
    if (i % 2 == 1) return i;
    if (MiniPetShown[static_cast<size_t>(head)]) return i;
  }
  return 0;
}

// Returns true when the click was used up as a target, and false when the caller may treat it as
// something else.
bool TWY_BattleMainForm::TargetTeammateHead() {
  TFightField* field = BattleMainPortraitField();
  if (!field || HoverHead < 1 || HoverHead > 8) return false;
  const uint8_t headSlot = TeammateHeads[static_cast<size_t>((HoverHead - 1) / 2 + 1)].Slot;
  const TFightHum* head = headSlot ? field->Fighter(headSlot) : nullptr;
  const TFightHum* current = field->CurrentFighter();
  // A head serves as a target only once the current fighter has a skill or an item chosen.
  if (!head || !current || (current->ChosenSkill == 0 && current->ChosenItem == 0)) return false;
  // HoverHead 3 means the player of head 2, and 4 the partner he brought. A player without a
  // partner gives 0, which the next line turns away.
  const int32_t target = HoverHead % 2 == 1 ? headSlot : PartnerOfPlayer(*field, *head);
  if (target < 1) return false;
  Links.ClickAsTarget(target);
  return true;
}

void TWY_BattleMainForm::WhisperTeammateHead() {
  TFightField* field = BattleMainPortraitField();
  // The limit is 7, not 8, because 8 is an even area and partners cannot be whispered to.
  if (!field || HoverHead < 1 || HoverHead > 7 || HoverHead % 2 == 0) return;
  const uint8_t headSlot = TeammateHeads[static_cast<size_t>((HoverHead - 1) / 2 + 1)].Slot;
  const TFightHum* head = headSlot ? field->Fighter(headSlot) : nullptr;
  const actors::THuman* local = LocalPerson();
  // The local player's own head is refused, as is a fighter without an id.
  if (!head || head->Id == 0 || (local && head->Id == local->Id)) return;
  chat::SetWhisperTarget(static_cast<uint32_t>(head->Id));
}

// ---- the slide

void TWY_BattleMainForm::SetPanelSlide(uint8_t State) {
  // A PanelSlide of 4 or more is kept: no call of this method gets out of it.
  if (PanelSlide >= 4) return;
  PanelSlide = State;
  // A start of 0 marks that no slide is running, and SlidePanel returns at once on it.
  PanelSlideStart = State == 0 ? 0 : platform::GetClock().Now();
}

void TWY_BattleMainForm::SlidePanel() {
  if (PanelSlideStart == 0 || (PanelSlide != 1 && PanelSlide != 2)) return;
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  PanelOffsetX = 0;
  // The way to travel is the frame's height plus 21 pixels, enough to carry the frame off the top
  // of its place. Without a picture database it is just the 21.
  const int32_t d = (db ? db->GetPicHeight(FramePicture) : 0) + 21;
  const double elapsed = (platform::GetClock().Now() - PanelSlideStart) * kMsPerDay;
  // Date-time stamps carry sub-microsecond noise; whole microseconds count.
  const double ms = std::round(elapsed * 1000.0) / 1000.0;
  // Pixels covered so far, rounded up. For d = 200 and 250 ms this is 250 * 200 / 500 = 100, so
  // the offset is -100 in either direction. Without the rounding above, a stamp a hair over 250 ms
  // would already give 101.
  const int32_t e = static_cast<int32_t>(std::ceil(ms * d / kSlideMs));
  if (PanelSlide == 1) {
    if (e < d) {
      PanelOffsetY = e - d;
      return;
    }
    PanelOffsetY = 0;
    // State 3 stops the slide, since this method acts on 1 and 2 alone, and it lets the portrait
    // draw the buff icons.
    PanelSlide = 3;
    return;
  }
  if (e < d) {
    PanelOffsetY = -e;
    return;
  }
  // The status bar back in its fight mode before the panel left (a fight
  // again): the panel comes in again.
  if (BattleMainPortraitField() && base::Service<seams::Hud>().StatusFightMode() == 1) {
    SetPanelSlide(1);
    return;
  }
  // The status panel comes back as this one leaves. PanelSlide is set after Hide, so 3 stands
  // whatever Hide does to it.
  base::Service<seams::Hud>().SlideStatusPanelIn();
  Hide();
  PanelSlide = 3;
}

// ---- the portrait

int32_t TWY_BattleMainForm::PortraitFighter() {
  TFightField* field = BattleMainPortraitField();
  if (!field) return 1;
  if (field->CurrentSlot >= 1) {
    PortraitSlots[1] = static_cast<uint8_t>(field->CurrentSlot);
    return field->CurrentSlot;
  }
  // The loop does not stop at a match, so the highest slot wins: with slots 1 and 6 both acting
  // and owned, 6 is shown.
  int32_t shown = 1;
  for (int32_t slot = 1; slot < kFighterSlots; ++slot) {
    const TFightHum* f = field->Fighter(slot);
    const TFightHum* first = field->Fighter(1);
    // Slot 1 is the yardstick for the own side; without a fighter there, no slot passes.
    if (!f || !f->Acting || !first || f->Side != first->Side || !field->OwnsFighter(*f)) continue;
    PortraitSlots[1] = static_cast<uint8_t>(slot);
    shown = slot;
  }
  return shown;
}

// Runs at the start of each DrawPortrait, which then shows the panels it still needs. A panel
// whose partner has left the field thus disappears without further steps.
void TWY_BattleMainForm::HidePartnerPanels() {
  PartnerPanelSlots.fill(0);
  for (THJ_BattleNpcForm* panel : PartnerPanels)
    if (panel) panel->Visible = 0;
}

void TWY_BattleMainForm::ShowPartnerPanel(int32_t Index, int32_t Slot, TPoint At) {
  if (Index < 1 || Index > 11) return;
  // Slot and place are noted before the panel is looked at, so they are set even when no fight
  // manager exists to make one.
  PartnerPanelSlots[static_cast<size_t>(Index)] = Slot;
  PartnerPanelPos[static_cast<size_t>(Index)] = At;
  // A reference to the array entry, so the panel made below is stored there and used again on
  // later frames.
  THJ_BattleNpcForm*& panel = PartnerPanels[static_cast<size_t>(Index)];
  if (!panel) {
    TFightManage* manager = FightManage();
    if (!manager) return;
    panel = new THJ_BattleNpcForm(this, *manager);
    TBattleNpcLinks& links = panel->Links;
    // These calls hold this form's pointer, so the panel must not use them once the form is gone.
    links.SelectFighter = [this](int32_t slot) { SelectFighter(slot); };
    links.FighterPresetFlag = [this](int32_t slot) { return FighterPresetFlag(slot); };
    links.ClearFighterRow = [this](int32_t slot) { ClearFighterRow(slot); };
    links.CanCommandFighter = [](int32_t slot) {
      // The field is looked up at the moment of the call, not kept, because the panel stays from
      // one fight to the next and a stored field could be stale.
      TFightField* field = BattleMainPortraitField();
      return field && field->CanCommandFighter(slot);
    };
    links.CommandFighter = [](int32_t slot) {
      if (TFightField* field = BattleMainPortraitField()) {
        // The current fighter is set one slot back and then advanced, so for slot 5 the step to
        // the next fighter starts from 4.
        field->SetCurrentFighter(slot - 1);
        field->AdvanceToNextFighter(true);
      }
    };
  }
  const TPoint s = GetScreenPos();
  // At is a screen position, while the panel is placed relative to this form: 140 on the screen
  // with the form at 100 gives 40.
  panel->SetPos(At.X - s.X, At.Y - s.Y);
  panel->Slot = Slot;
  panel->Visible = 1;
}

namespace {

// The army rank icon of the merit, with its tip, as the status bar draws it.
void DrawMerit(int32_t merit, int32_t level, TPoint o) {
  const int32_t rank = gamedb::TCalculator::RankOf(merit, level);
  // Rank 0 means no icon, and the upper limit keeps the cast to a byte below from cutting the
  // number.
  if (rank < 1 || rank > 255) return;
  base::Service<seams::MainForm>().DrawRank(o.X + 95, o.Y - 2, static_cast<uint8_t>(rank), merit);
}

// The player's five gauges under the portrait: HP, SP, power of 100, lives
// of 100 and the progress through the level in percent (from the person's
// own record: the player's or his partner's).
// The pictures are the bar's own (-1: looked up by name, as the gauge does).
void DrawExtraGauges(const actors::THuman& shown, const actors::THuman& record, TPoint o, int32_t barPic,
                     int32_t emptyPic) {
  const std::array<std::pair<int32_t, int32_t>, kExtraGauges> values{{
      {shown.Hp, shown.MaxHp},
      {shown.Sp, shown.MaxSp},
      {shown.GetAttr(kPowerAttr), 100},
      {shown.Lives, 100},
      {ExpPercent(record), 100},
  }};
  for (int32_t i = 0; i < kExtraGauges; ++i) {
    // The rows stand 13 pixels apart, at 114, 127, 140, 153 and 166 below the origin. The filling
    // lies one pixel inside the empty bar.
    const TPoint at{o.X + 7, o.Y + 114 + kExtraGaugeStep * i};
    const auto& [value, max] = values[static_cast<size_t>(i)];
    widgets::DrawHpGauge(value, max, at, {at.X + 1, at.Y + 1}, barPic, emptyPic);
  }
}

}  // namespace

// Tries the player's figure, then the NPC's own sprite set, then the local player's look for a
// partner. False means nothing was drawn, and the caller falls back to the own portrait.
bool TWY_BattleMainForm::DrawPortraitFigure(const TFightHum& f, TPoint o) {
  // Comes to the origin plus (55, 65). It is set here for the sprite path, which copies no fighter
  // into PortraitHuman.
  PortraitHuman->ScreenX = o.X + 25 + 80 - 50;
  PortraitHuman->ScreenY = o.Y + 21 + 51 - 7;
  actors::TDrawArgs args;
  args.Alpha = 255;
  if (f.Kind == 1 || f.Kind == 2) {
    // A player's figure, a copy of the fighter standing in the frame's well.
    PortraitHuman->Assign(f);
    // Set again after Assign, so that a position brought in by the copy cannot pull the figure out
    // of the frame.
    PortraitHuman->ScreenX = o.X + 25 + 80 - 50;
    PortraitHuman->ScreenY = o.Y + 21 + 51 - 7;
    PortraitHuman->SetAction(12);
    PortraitHuman->DrawFigure(args);
    return true;
  }
  // Another kind: the NPC's own shape through its sprite set.
  actors::TSpriteWorld& world = actors::SpriteWorld();
  const std::span<const uint8_t> rec = world.NpcRecord(f.Id);
  // The shape takes the two bytes at 14 and 15, so a record shorter than 16 bytes, or an empty
  // one, is passed over.
  if (rec.size() >= kNpcShapeOffset + 2) {
    // The low byte comes first: 0x2C, 0x01 reads as 0x012C, shape 300.
    const int32_t shape = rec[kNpcShapeOffset] | rec[kNpcShapeOffset + 1] << 8;
    if (actors::Trole_show* set = world.SelectRoleShow(shape)) {
      PortraitHuman->DrawSprite(set, shape, PortraitHuman->FacedAction(0), args);
      return true;
    }
  }
  // A partner without a set of its own wears the player's look.
  const actors::THuman* local = LocalPerson();
  if ((f.Kind == 4 || f.Kind == 24) && local) {
    PortraitHuman->Assign(*local);
    PortraitHuman->ScreenX = o.X + 25 + 80 - 50;
    PortraitHuman->ScreenY = o.Y + 21 + 51 - 7;
    PortraitHuman->SetAction(12);
    PortraitHuman->DrawFigure(args);
    return true;
  }
  return false;
}

int32_t TWY_BattleMainForm::ElementIconPic(media::TQo_CachePicDB& db, int32_t element) {
  if (element < 0 || element > 8) return -1;
  // Picture numbers belong to one generation of the database; when it changes, the kept ones are
  // dropped and looked up anew.
  if (elementIconsOf_ != db.Generation()) {
    elementIcons_.fill(-1);
    elementIconsOf_ = db.Generation();
  }
  int32_t& pic = elementIcons_[static_cast<size_t>(element)];
  if (pic < 0) pic = db.GetPicIndex("Icon_Element_" + std::to_string(element) + "_1");
  return pic;
}

// The element icon of the panel (its element-icon panel 1), 25 x 25.
void TWY_BattleMainForm::DrawElementIcon(media::TQo_CachePicDB& db, int32_t element, TPoint o) {
  const int32_t pic = ElementIconPic(db, element);
  // The sums come to (1, 5) from the given point. The 25 and 21 in them are the place of the big
  // portrait, which a caller drawing elsewhere has to take off first.
  if (pic >= 0) db.DrawClipped(pic, o.X + 25 + 113 - 137, o.Y + 21 + 6 - 22, {0, 0, 25, 25}, 1, 0);
}

// Starts by clearing what the last frame showed, then returns the slot that really is on the
// screen, so that a tip made from it fits the picture. It must run before DrawTeammateHeads, whose
// flags it resets.
int32_t TWY_BattleMainForm::DrawPortrait() {
  ElementPanelShown.fill(0);
  MiniPetShown.fill(0);
  HideMiniPets();
  HidePartnerPanels();
  TFightField* field = BattleMainPortraitField();
  const TFightHum* first = field ? field->Fighter(1) : nullptr;
  if (!first || first->Id == 0) {
    DrawOwnPortrait();
    return 1;
  }
  int32_t shown = 1;
  try {
    shown = PortraitFighter();
  } catch (const std::exception&) {
    DrawOwnPortrait();
    return 1;
  }
  TFightHum* f = field->Fighter(shown);
  if (!f || f->Id == 0) {
    // Slot 1 was checked above, so f is valid from here on.
    shown = 1;
    f = field->Fighter(1);
  }
  const TPoint o = PanelOrigin();
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (db && FramePicture != -1) db->Draw(FramePicture, o.X, o.Y, 1, 0);
  ElementPanelShown[1] = 1;
  if (db) DrawElementIcon(*db, f->Element, o);
  const actors::THuman* local = LocalPerson();
  const actors::TFollowNpc* record = PartnerRecordOf(*f);
  widgets::DrawHpGauge(f->Hp, f->MaxHp, {o.X + 25 + 31 + 62, o.Y + 21 + 36 - 22},
                       {o.X + 25 + 31 + 62, o.Y + 21 + 36 - 22}, HpPic, EmptyPic);
  widgets::DrawSpGauge(f->Sp, f->MaxSp, {o.X + 25 + 20 + 69, o.Y + 21 + 37 - 13},
                       {o.X + 25 + 20 + 69, o.Y + 21 + 37 - 13}, SpPic, EmptyPic);
  Text(o.X + 118, o.Y + 3, f->Name);
  Text(o.X + 108, o.Y + 72, std::to_string(f->Level));
  // The id alone is not enough: the kind test keeps an NPC with the same number from passing as
  // the local player.
  const bool isLocal = local && f->Id == local->Id && (f->Kind == 1 || f->Kind == 2);
  // The merit comes from the fullest record at hand: the local player himself, his partner's
  // record, or else the fighter on the field.
  const actors::THuman& meritOf = isLocal ? *local : record ? static_cast<const actors::THuman&>(*record) : *f;
  DrawMerit(meritOf.GetAttr(kMeritAttr), meritOf.Level, o);
  Text(o.X + 1, o.Y + 30, std::to_string(f->Element));
  // The own portrait is drawn over what is there already, and 1 is returned to match it. The
  // partner panels and the automatic label are then not updated this frame.
  if (!DrawPortraitFigure(*f, o)) {
    DrawOwnPortrait();
    return 1;
  }
  // The icons wait until the panel has settled, so they are not drawn while it slides.
  if (PanelSlide == 3 && db) f->DrawBuffIcons(*db, PanelOffsetX, local ? local->FightState : 0);
  // The extra gauges belong to the local player's fight, so they need him in slot 1, even when his
  // partner is the one shown.
  if (local && first->Id == local->Id)
    DrawExtraGauges(*f,
                    isLocal  ? *local
                    : record ? static_cast<const actors::THuman&>(*record)
                             : *f,
                    o, HpPic, EmptyPic);
  if (isLocal && f->Kind == 1) {
    const auto* p = dynamic_cast<const player::TPlayer*>(local);
    int32_t j = 0;
    for (uint8_t row = 1; p && row <= 10; ++row) {
      const actors::TFollowNpc* partner = p->Followers[row].get();
      if (!partner) continue;
      // The own partner, not a monster of its kind.
      const int32_t slot = field->FindPartnerSlot(static_cast<uint32_t>(partner->Id), static_cast<uint32_t>(local->Id));
      if (slot < 1) continue;
      // The panel is chosen by the partner's row but placed by j, so absent partners leave no gap:
      // the first stands 228 below the origin, the next 274, then 320.
      ShowPartnerPanel(row, slot, {o.X + 25 - 10, o.Y + 21 + 180 + j * 46 + 27});
      ++j;
    }
  }
  UpdateAutoLabel(shown);
  if (f->Kind != 1) {
    // With a partner in the portrait, panel 11 stands for slot 1, the way back to the player. The
    // label is hidden after UpdateAutoLabel, which would otherwise have the last word.
    ShowPartnerPanel(11, 1, {o.X + 15, o.Y + 185});
    AutoLabel->Visible = 0;
  }
  return shown;
}

// Draws from the local person's record, not from a fighter, so it also works without a fight. Its
// places are the sums of DrawPortrait worked out, such as 118 for 25 + 31 + 62, and must be kept
// equal to them.
void TWY_BattleMainForm::DrawOwnPortrait() {
  const actors::THuman* local = LocalPerson();
  if (!local) return;
  const TPoint o = PanelOrigin();
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (db && FramePicture != -1) db->Draw(FramePicture, o.X, o.Y, 1, 0);
  if (db) DrawElementIcon(*db, local->Element, o);
  widgets::DrawHpGauge(local->Hp, local->MaxHp, {o.X + 118, o.Y + 35}, {o.X + 118, o.Y + 35}, HpPic, EmptyPic);
  widgets::DrawSpGauge(local->Sp, local->MaxSp, {o.X + 114, o.Y + 45}, {o.X + 114, o.Y + 45}, SpPic, EmptyPic);
  Text(o.X + 118, o.Y + 3, local->Name);
  Text(o.X + 108, o.Y + 72, std::to_string(local->Level));
  DrawMerit(local->GetAttr(kMeritAttr), local->Level, o);
  Text(o.X + 1, o.Y + 30, std::to_string(local->Element));
  PortraitHuman->Assign(*local);
  PortraitHuman->ScreenX = o.X + 25 + 80 - 50;
  PortraitHuman->ScreenY = o.Y + 21 + 51 - 7;
  PortraitHuman->SetAction(12);
  actors::TDrawArgs args;
  args.Alpha = 255;
  PortraitHuman->DrawFigure(args);
  DrawExtraGauges(*local, *local, o, HpPic, EmptyPic);
  TFightField* field = BattleMainPortraitField();
  if (TFightHum* own = field ? field->Fighter(1) : nullptr; own && PanelSlide == 3 && db)
    own->DrawBuffIcons(*db, PanelOffsetX, local->FightState);
}

void TWY_BattleMainForm::DrawTeammateHeads() {
  TFightField* field = BattleMainPortraitField();
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!field || !db) return;
  const TPoint o = PanelOrigin();
  // Head 1 is the big portrait, so the loop starts at 2.
  for (uint8_t k = 2; k <= std::min<uint8_t>(HeadCount, 4); ++k) {
    const uint8_t slot = TeammateHeads[k].Slot;
    const TFightHum* f = slot ? field->Fighter(slot) : nullptr;
    if (!f || !f->Used || f->Id == 0) continue;
    const TPoint h = HeadPos[k];
    const TPoint head{o.X + h.X, o.Y + h.Y};
    ElementPanelShown[k] = 1;
    // Takes off the 25 and 21 that DrawElementIcon adds, leaving the icon 24 pixels left of the
    // head and 16 above it.
    DrawElementIcon(*db, f->Element, {head.X - 25, head.Y - 21});
    // The gauges are drawn at the hit areas themselves, so ComputeHitRects must have run for the
    // panel's present place, or they lag behind it.
    const TRect hp = BarRects[4u * k - 3], sp = BarRects[4u * k - 2];
    widgets::DrawHpGauge(f->Hp, f->MaxHp, {hp.Left, hp.Top}, {hp.Left, hp.Top}, HpPic, EmptyPic);
    widgets::DrawSpGauge(f->Sp, f->MaxSp, {sp.Left, sp.Top}, {sp.Left, sp.Top}, SpPic, EmptyPic);
    const int32_t partnerSlot = PartnerOfPlayer(*field, *f);
    const TFightHum* partner = partnerSlot >= 1 ? field->Fighter(partnerSlot) : nullptr;
    // MiniPetShown stays 0 here, so HitHeadRect ignores the small box of a player without a
    // partner.
    if (!partner || !partner->Used) continue;
    // The small head: the partner's element and its two short gauges.
    MiniPetShown[k] = 1;
    const TRect small = HeadRects[2u * k];
    if (const int32_t pic = ElementIconPic(*db, partner->Element); pic >= 0)
      db->DrawClipped(pic, small.Left, small.Top, {0, 0, 24, 24}, 1, 0);
    // Draws the left part of the bar picture in proportion to value and max; a missing picture or
    // an empty bar draws nothing.
    const auto bar = [&](int32_t pic, int32_t value, int32_t max, int32_t y) {
      const int32_t width = pic >= 0 ? widgets::GaugeBarWidth(db->GetPicWidth(pic), value, max) : 0;
      if (width > 0) db->DrawClipped(pic, small.Right + 2, y, {0, 0, width, db->GetPicHeight(pic)}, 1, 0);
    };
    bar(PetHpPic, partner->Hp, partner->MaxHp, small.Top + 6);
    bar(PetSpPic, partner->Sp, partner->MaxSp, small.Top + 14);
  }
}

void TWY_BattleMainForm::DrawBarTip(int32_t ShownSlot) {
  TFightField* field = BattleMainPortraitField();
  if (!field || HoverBar < 1 || HoverBar > 16) return;
  // Heads 2 to 4 draw their own fighter's gauges on their bars: a tip there
  // speaks of him, not of the fighter in the big portrait.
  const size_t head = static_cast<size_t>((HoverBar - 1) / 4 + 1);
  // HoverBar 6 is head 2 and kind 1, so the tip gives the SP of the fighter on that head.
  const TFightHum* s = field->Fighter(head >= 2 ? TeammateHeads[head].Slot : ShownSlot);
  if (!s) return;
  const int32_t kind = (HoverBar - 1) % 4;
  const TFightHum* who = s;
  // Kinds 2 and 3 are the HP and SP of the partner; without one there is no tip.
  if (kind >= 2) {
    const int32_t partner = PartnerOfPlayer(*field, *s);
    who = partner >= 1 ? field->Fighter(partner) : nullptr;
  }
  if (!who) return;
  const bool hp = kind % 2 == 0;
  const std::string text = hp ? "Hp:" + std::to_string(who->Hp) + "/" + std::to_string(who->MaxHp)
                              : "Sp:" + std::to_string(who->Sp) + "/" + std::to_string(who->MaxSp);
  const TRect r = BarRects[static_cast<size_t>(HoverBar)];
  widgets::DrawTextTip(r.Left, r.Bottom, text, kWhite, kTipFill, kTipFrame);
}

void TWY_BattleMainForm::DrawExpTip(int32_t Have, int32_t Need) {
  const actors::THuman* local = LocalPerson();
  if (!local || local->FightState == 0 || local->FightState == 4) return;
  const int32_t mx = MouseAt.X, my = MouseAt.Y;
  // The spot is fixed on the screen, x 41 to 87 and y 174 to 181, and does not follow the panel's
  // slide.
  if (mx < 41 || mx >= 41 + 47 || my < 174 || my >= 174 + 8) return;
  const std::string text = "Exp: " + std::to_string(Have) + "/" + std::to_string(Need);
  const media::TDrawTarget t = base::Service<seams::MainForm>().MainSurface();
  if (!t.Pixels) return;
  // Eight pixels a character plus 7 for the margin: "Exp: 250/500" has 12 characters and gets a
  // box 103 wide.
  const int32_t x = mx - 1, y = my - 23, w = 8 * static_cast<int32_t>(text.size()) + 7, h = 17;
  media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, x, y, w, h, kExpTipFill, false);
  TRect frame{x, y, x + w - 1, y + h - 1};
  // The frame call is not given the pitch, so it is used only where the 16-bit rows follow each
  // other without padding. On another surface the tip has no frame.
  if (t.Pitch == t.Width * 2) media::DrawFrameRect16(t.Width, t.Height, t.Pixels, frame, kNavy, 1);
  Text(mx + 2, my - 23, text);
}

void TWY_BattleMainForm::DrawPlayerExpTip() {
  const actors::THuman* local = LocalPerson();
  const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
  if (!local || !tables) return;
  // The part gained within the level, as in ExpPercent: a total of 1250 with 1000 for the level
  // shows as 250. It is held in 64 bits and clamped before it is narrowed.
  const int64_t have = int64_t{local->Attr36} - tables->Calculator.TotalExpToLevel(local->Level, local->Rebirths);
  const int64_t need = tables->Calculator.ExpForLevel(static_cast<uint8_t>(local->Level + 1), local->Rebirths);
  DrawExpTip(static_cast<int32_t>(std::clamp<int64_t>(have, INT32_MIN, INT32_MAX)), need);
}

}  // namespace fight
