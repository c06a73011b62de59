// The framed portrait over the fighter under the pointer with its HP and SP
// bars, the small SP bar at a fighter, the portrait number a monster gets
// when it joins, and the screen dimming of some skills.
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "actors/dress/look_pattern.h"
#include "actors/messages/message_persons.h"
#include "actors/messages/player_cache.h"
#include "base/service.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/field/table_bytes.h"
#include "fight/fighters/fight_hum.h"
#include "fight/windows/battle_head_form.h"
#include "fight/windows/battle_skill_form.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "media/text/text_writer.h"
#include "platform/system/log.h"
#include "platform/system/random.h"
#include "player/local_player_seam.h"
#include "seams/navigation.h"
#include "world/set_scene_element.h"

namespace fight {

namespace {

namespace NpcOff = gamedb::NpcOffset;

constexpr uint8_t kHoverPortraitWatching = 4;
constexpr uint8_t kHoverPortraitHiddenInfoNpcKind = 23;
// Pixels from the fighter's screen point to the frame's corner. A marked fighter's frame sits 292
// - 257 = 35 pixels higher.
constexpr int32_t kFrameLeft = 50, kFrameUpMarked = 292, kFrameUp = 257;
constexpr int32_t kPlayerBody3Head = 4601, kPlayerBody4Head = 5601;
constexpr int32_t kBarX = 62, kHpBarY = 109, kSpBarY = 114;
constexpr int32_t kSpRailLeft = 18, kSpRailDown = 4, kSpBarWidth = 40, kSpBarHeight = 4;
constexpr int32_t kRaisedBar = 40;
constexpr int32_t kDefaultLookPortrait = 8053, kScriptedPortrait = 8065, kScriptedPortraits = 20;
constexpr uint16_t kLookCodes[] = {NpcOff::Int18, NpcOff::Int22, NpcOff::Int26, NpcOff::Int30};

bool HoverPortraitIsPlayerKind(uint8_t kind) { return kind == 1 || kind == 2; }
bool HoverPortraitIsFollowerKind(uint8_t kind) { return kind == 4 || kind == 24; }

// Row 0 means the id has no table row; the answer is then 0, which callers treat as no value.
uint16_t NpcWord(int32_t id, uint16_t offset) {
  const uint16_t row = NpcRow(id);
  return row ? Tables()->Npc.Rows().U16(row, offset) : 0;
}

media::TQo_CachePicDB* Pictures() {
  const TFightField* field = TFightHum::Field();
  return field ? field->Context().Pictures : nullptr;
}

}  // namespace

uint16_t NpcPortraitNumber(int32_t npcId) { return NpcWord(npcId, NpcOff::Word94); }

// An id without a row gives class 0. ChoosePortrait then looks up its number, gets 0 as well and
// leaves the monster without a portrait.
uint8_t NpcPortraitClass(int32_t npcId) { return NpcRow(npcId) ? NpcByte(npcId, NpcOff::Byte104) : 0; }

const std::array<uint16_t, 6>& PortraitPreset(int32_t preset) {
  // Six item ids by preset 1..17 (0: none); row 0 dresses nothing.
  static constexpr std::array<std::array<uint16_t, 6>, 18> kPresets{{
      {},
      {21000, 24000, 23003, 0, 0, 0},
      {21080, 23070, 24074, 0, 0, 0},
      {21081, 23070, 24074, 0, 0, 0},
      {21082, 23071, 24075, 0, 0, 0},
      {21083, 23071, 24075, 0, 0, 0},
      {21080, 23070, 24074, 0, 0, 25010},
      {21081, 23070, 24074, 0, 0, 25010},
      {21082, 23071, 24075, 0, 0, 25010},
      {21083, 23071, 24075, 0, 0, 25010},
      {21089, 23073, 24082, 0, 0, 25010},
      {21091, 23074, 24083, 0, 0, 0},
      {21092, 0, 24075, 0, 0, 0},
      {21093, 0, 24074, 0, 0, 0},
      {21095, 0, 24075, 0, 0, 0},
      {21094, 0, 24074, 0, 0, 0},
      {21096, 0, 24074, 0, 0, 25015},
      {21016, 24016, 23004, 0, 0, 0},
  }};
  // Numbers outside 1..17 are sent to the empty row, so the index cannot leave the table: 18 and
  // -1 both dress nothing.
  return kPresets[preset >= 1 && preset <= 17 ? static_cast<size_t>(preset) : 0];
}

// Kinds 1, 2, 4 and 24 are ruled out first, so the NPC table is asked only for the remaining
// kinds.
bool TFightHum::IsKind23Monster() const {
  return !HoverPortraitIsPlayerKind(Kind) && !HoverPortraitIsFollowerKind(Kind) &&
         NpcByte(Id, NpcOff::Kind) == kHoverPortraitHiddenInfoNpcKind;
}

// The slot comes from the item's kind, not from its place in the preset row. Slots that no item
// names keep what they held, and without tables the kind is 0 and nothing is dressed.
void TFightHum::DressFromPreset(int32_t preset) {
  const gamedb::TGameTables* tables = Tables();
  for (uint16_t item : PortraitPreset(preset)) {
    if (item == 0) continue;
    const uint8_t kind = tables ? tables->Item.KindOf(item) : 0;
    // The item's kind names the main slot; kind 0 has no slot of its own.
    if (kind >= 1 && kind <= 6) MainEquip[kind].ItemId = item;
  }
}

// PortraitNumber is cleared first, so each early return leaves 0, which DrawHoverHead takes as
// nothing to draw. PortraitKind is not reset and keeps its old value on those paths.
void TFightHum::ChoosePortrait() {
  PortraitNumber = 0;
  if (HoverPortraitIsPlayerKind(Kind) || HoverPortraitIsFollowerKind(Kind) ||
      NpcByte(Id, NpcOff::Kind) == kHoverPortraitHiddenInfoNpcKind)
    return;
  const uint8_t cls = NpcPortraitClass(Id);
  // Without a look NPC or without tables the preset is 0, and DressFromPreset then changes
  // nothing.
  const int32_t lookPreset = LookNpcId != 0 ? Tables() ? Tables()->Npc.Int136Of(LookNpcId) : 0 : 0;
  switch (cls) {
    case 0: {
      const uint16_t number = NpcPortraitNumber(Id);
      if (number == 0) return;
      PortraitNumber = number;
      const TFightField* field = Field();
      const TFightHum* first = field ? field->Fighter(1) : nullptr;
      const bool ownSide = first && first->Side == Side;
      // Slot 1's side is the reference: a monster on that side, or one whose NPC kind is 2, gets
      // portrait kind 1, the others 2.
      PortraitKind = ownSide || NpcByte(Id, NpcOff::Kind) == 2 ? 1 : 2;
      return;
    }
    case 2:
      PortraitNumber = NpcPortraitNumber(Id);
      PortraitKind = 2;
      return;
    case 4:
      PortraitNumber = LookNpcId != 0 ? NpcPortraitNumber(LookNpcId) : kDefaultLookPortrait;
      DressFromPreset(lookPreset);
      PortraitKind = 2;
      return;
    case 1:
    case 3:
      // Without a look NPC the number is drawn at random, so calling this again for the same
      // monster may change its face.
      PortraitNumber =
          LookNpcId != 0 ? NpcPortraitNumber(LookNpcId) : kScriptedPortrait + platform::Random(kScriptedPortraits);
      DressFromPreset(lookPreset);
      PortraitKind = 2;
      return;
    default:
      return;
  }
}

// The arguments are the frame's corner, not the fighter's position. With a bar picture 60 pixels
// wide, 50 of 200 HP shows 60 * 0.25 = 15 pixels; 300 of 200 would give 90 and is held to 60. The
// rail is drawn first so the bar lies on top of it.
void TFightHum::DrawHoverHeadBars(int32_t x, int32_t y) {
  media::TQo_CachePicDB* db = Pictures();
  if (!db) return;
  auto bar = [&](int32_t rail, int32_t picture, uint16_t value, uint16_t max, int32_t at) {
    db->Draw(rail, x + kBarX, y + at, 1, 0);
    // A maximum of 0 shows no bar rather than dividing by it.
    const double fraction = max == 0 ? 0.0 : static_cast<double>(value) / max;
    const int32_t full = db->GetPicWidth(picture);
    const int32_t width = std::min(full, static_cast<int32_t>(full * fraction));
    if (width > 0) db->DrawClipped(picture, x + kBarX, y + at, TRect{0, 0, width, db->GetPicHeight(picture)}, 1, 0);
  };
  bar(HpRailPic, HpBarPic, Hp, MaxHp, kHpBarY);
  bar(SpRailPic, SpBarPic, Sp, MaxSp, kSpBarY);
}

void TFightHum::DrawSpBar(int32_t dx, int32_t dy) {
  if (AfterImageMode == 9) return;
  media::TQo_CachePicDB* db = Pictures();
  if (!db) return;
  int32_t x = ScreenX;
  int32_t y = ScreenY - PlateLift;
  // The bar follows whatever moves the fighter: a raised plate lifts it by FightPlate, otherwise a
  // hop replaces ScreenY by HopY. With ScreenY 300, PlateLift 10 and FightPlate 20, y is 270 here,
  // before PlateOffset. The plate wins when both are set.
  if (FightPlateOn) {
    y = ScreenY - FightPlate - PlateLift;
  } else if (Hopping) {
    y = HopY - PlateLift;
  }
  y -= PlateOffset;
  x += dx;
  y += dy + (DrawMode == 2 ? kRaisedBar : 0);
  db->Draw(SpRailPic, x - kSpRailLeft, y + kSpRailDown, 1, 0);
  const double shown = std::min<double>(Sp, MaxSp);
  // The added 0.01 keeps a MaxSp of 0 from dividing by zero: 0 * 40 / 0.01 is 0 and no bar is
  // drawn. Rounding makes up for the small error it brings, so a full 100 of 100 gives 39.996 and
  // shows as 40 pixels.
  const int32_t w = static_cast<int32_t>(std::nearbyint(shown * kSpBarWidth / (MaxSp + 0.01)));
  if (w > 0) db->DrawClipped(SpBarPic, x - kSpRailLeft, y + kSpRailDown, TRect{0, 0, w, kSpBarHeight}, 1, 0);
}

void TFightHum::DrawHoverHead() {
  TFightField* field = Field();
  THJ_BattleHeadForm* head = BattleHeadForm();
  if (!field || !head) return;
  const KP_TBattleGround* ground = field->Ground();
  if (!ground || !ground->HoverHeads || !base::Service<seams::Navigation>().BattleMapFrameShown()) return;
  try {
    THJ_BattleHeadForm::TLooks looks;
    looks.fill(4);
    const TPoint cell = CellScreenPoint();
    const int32_t x = cell.X + ScreenOffsetX();
    const int32_t y = cell.Y + ScreenOffsetY();
    head->X = x - kFrameLeft;
    // The choice covers the whole condition: the fighter whose turn it is and any fighter with an
    // automatic mark both get the higher frame.
    head->Y = field->CurrentSlot == Slot || AutoMarkKind != 0 ? y - kFrameUpMarked : y - kFrameUp;
    const actors::THuman* local = field->Manager().LocalPlayer();
    const TFightHum* first = field->Fighter(1);
    // Frame kind 1 goes to every fighter when the local player is watching, otherwise to those on
    // slot 1's side. With no fighter in slot 1 a player who is not watching sees kind 2.
    const int32_t frameKind =
        (local && local->FightState == kHoverPortraitWatching) || (first && first->Side == Side) ? 1 : 2;
    bool drawn = false;
    // The id is checked against 65535 before the cast below, since 70000 would wrap to 4464 and
    // could pass for another partner.
    if (HoverPortraitIsFollowerKind(Kind)) {
      // The nine special partners wear their owner's pet pattern.
      const uint8_t pet = Id > 0 && Id <= 0xFFFF ? gamedb::PartnerIndexOf(static_cast<uint16_t>(Id)) : 0;
      // The local player's own follower is built from the four look codes in its NPC row, with the
      // pet look applied after them. Someone else's follower takes its pattern from the cached
      // owner instead: kind 4 from the single PetPattern, kind 24 from the entry for this partner.
      // If the owner is not cached, the looks keep their starting value.
      if (OwnerId != 0 && OwnerId == player::LocalPlayerId()) {
        for (uint8_t part = 1; part <= 4; ++part) {
          const uint16_t row = NpcRow(Id);
          const int32_t code = row ? Tables()->Npc.Rows().I32(row, kLookCodes[part - 1]) : 0;
          actors::SeparatePatt(looks, code, part, 255);
        }
        if (pet != 0 && local) actors::SeparatePetPatt(looks, static_cast<int32_t>(local->PetLookNo(pet)), 255, 1);
      } else if (pet != 0) {
        if (const actors::TWorldPlayer* owner = actors::CachedPlayer(OwnerId)) {
          const uint32_t pattern = Kind == 4 ? owner->PetPattern : owner->PetPatterns[pet];
          actors::SeparatePetPatt(looks, static_cast<int32_t>(pattern), 255, 1);
        }
      }
      head->SetHead(NpcPortraitNumber(Id), frameKind, Name, looks, false);
      drawn = true;
    } else if (HoverPortraitIsPlayerKind(Kind)) {
      if (BodyKind == 3 || BodyKind == 4)
        head->SetHead((BodyKind == 3 ? kPlayerBody3Head : kPlayerBody4Head) + SecondLookNo, frameKind, Name,
                      LookPattern, true);
      drawn = true;
    } else if (PortraitNumber != 0) {
      // Here SetHead's own answer decides whether the frame and bars appear; a monster with number
      // 0 does not reach it and shows neither.
      drawn = head->SetHead(PortraitNumber, frameKind, Name, looks, false);
    }
    if (!drawn) return;
    head->DrawHead(false);
    // The bars use the position just stored in the head form and are drawn after it, so that the
    // frame does not cover them.
    DrawHoverHeadBars(head->X, head->Y);
  } catch (const std::exception& fault) {
    platform::LogWarning(std::string("hover portrait: ") + fault.what());
  }
}

// FlashLevel works in reverse: 255 leaves the screen as it is, 80 lays black over it at alpha 175,
// and 0 blacks it out.
void TFightField::DrawDimming() {
  // Also known as FadeActive and FadeAlpha.
  if (!FlashOn) return;
  media::TQo_CachePicDB* pictures = context_.Pictures;
  if (!pictures) return;
  const media::TDrawTarget& back = pictures->DXDraw;
  if (!back.Usable()) return;
  media::FillRectAlpha16(back.Width, back.Height, back.Pixels, back.Pitch, 0, 0, context_.ScreenWidth,
                         context_.ScreenHeight, media::MakeARGB(static_cast<uint8_t>(255 - FlashLevel), 0, 0, 0),
                         false);
}

}  // namespace fight

namespace fight {

namespace {

constexpr int32_t kFlatBuilding = 122;
constexpr TColor kPanelText = 0xFFFFFF;
constexpr int32_t kPanelTextLeft = 25, kLevelUp = 20, kHpUp = 10;

// A siege device's level shows as its grade: 5, 10 and 15 are 1, 2 and 3.
std::string SiegeGrade(uint8_t level) {
  // Other levels give an empty string, and the panel then leaves out the level line instead of
  // printing a bare "LV:".
  if (level == 5) return "1";
  if (level == 10) return "2";
  if (level == 15) return "3";
  return {};
}

}  // namespace

// Nothing at all is shown while the skill window is open. Otherwise the SP bar and portrait come
// first and the text last.
void TFightHum::DrawHoverPanel() {
  TFightField* field = Field();
  if (!field) return;
  if (const TWy_BattleSkillForm* skills = BattleSkillWindow(); skills && skills->Visible) return;
  LoadPortraitPictures();
  DrawSpBar(0, 0);
  DrawHoverHead();
  const TPoint cell = CellScreenPoint();
  const int32_t px = cell.X + ScreenOffsetX(), py = cell.Y + ScreenOffsetY();
  const TPoint pointer = field->PointerCell();
  // The structure is looked up under the pointer, while the text is placed by the fighter's own
  // cell. A structure found here replaces the fighter's level and HP with its own value, except
  // building 122, which counts as none.
  const world::TSetSceElement* obstacle =
      field->StructureSlots.Structure(field->StructureAtCell(pointer.X, pointer.Y, false));
  if (obstacle && obstacle->BuildingId == kFlatBuilding) obstacle = nullptr;
  const auto line = [&](int32_t up, const std::string& text) {
    // Text ends 25 pixels left of the fighter's point, counting 8 pixels a character: "LV:12" has
    // five, so it starts at px - 65.
    const int32_t x = px - 8 * static_cast<int32_t>(text.size()) - kPanelTextLeft;
    media::TextWriter.TextOutSmall(x, py - up, 0, kPanelText, 0, 0, 0, text, nullptr, 0);
  };
  if (!obstacle) {
    if (!field->IsSiegeDevice(Slot)) {
      line(kLevelUp, "LV:" + std::to_string(Level));
    } else if (const std::string grade = SiegeGrade(Level); !grade.empty()) {
      line(kLevelUp, "LV:" + grade);
    }
    line(kHpUp, "HP:" + std::to_string(Hp) + "/" + std::to_string(MaxHp));
  } else {
    line(kHpUp, "Hp:" + std::to_string(obstacle->Value) + "/" + std::to_string(obstacle->MaxValue));
  }
}

void TFightManage::ShowHoveredFighter() {
  if (!field_) return;
  TFightField& f = *field_;
  int32_t slot = 0;
  // A free layout takes the fighter from the pointer's cell. A fixed layout uses the pending slot,
  // which a player who is not watching does not get while the command phase is 0 and the time left
  // is 255.
  if (!f.FixedLayout) {
    const TPoint cell = f.PointerCell();
    slot = f.FighterAtCell(cell.X, cell.Y);
  } else if (PendingUsed) {
    const actors::THuman* local = LocalPlayer();
    const bool watching = local && local->FightState == kHoverPortraitWatching;
    if (watching || !(f.CommandPhase == 0 && f.CommandTimeLeft == 255)) slot = PendingSlot;
  }
  // This also drops slot 0, the value left when no fighter was found.
  if (slot < 1 || slot > 100) return;
  TFightHum* fighter = f.Fighter(slot);
  if (fighter && fighter->Used && !fighter->Hidden) fighter->DrawHoverPanel();
}

}  // namespace fight
