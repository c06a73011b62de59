// The composed figure of a person: body, equipment layers, props and the
// replacing figures, the robot-form choice, the portrait and the look copy.
#include <algorithm>
#include <span>
#include <string_view>

#include "actors/dress/robot_form.h"
#include "actors/figures/screen_shift.h"
#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "actors/sprites/person_sprite.h"
#include "actors/sprites/sprite_set.h"
#include "actors/sprites/steady_world.h"
#include "gamedb/rules/staff_rights.h"

namespace actors {
namespace {

bool HumanFigureBetween(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
bool HumanFigureIsPlayer(const TSpritePerson& p) { return p.Kind == 1 || p.Kind == 2; }
bool HumanFigureIsFollower(const TSpritePerson& p) { return p.Kind == 4 || p.Kind == 14 || p.Kind == 24; }

// An index past the end reads as 0, so a short or empty record gives zeros instead of an
// out-of-range read.
uint8_t HumanFigureRecByte(std::span<const uint8_t> r, std::size_t at) { return at < r.size() ? r[at] : 0; }
uint16_t HumanFigureRecWord(std::span<const uint8_t> r, std::size_t at) {
  // Both bytes must lie inside the record. The low byte comes first: bytes 0xA0, 0x0F give 0x0FA0,
  // which is 4000.
  return at + 2 <= r.size() ? static_cast<uint16_t>(r[at] | r[at + 1] << 8) : 0;
}

// The Npc.Dat fields the figure reads, copied out at once.
struct TNpcFigure {
  bool Found = false;
  uint8_t Kind = 0;         // byte 11
  uint16_t Shape = 0;       // word 14
  uint8_t Scheme = 0;       // byte 35: layer scheme 3 or 4
  uint16_t ClassWord = 0;   // word 81
  uint8_t RowStyle = 0;     // byte 89
  uint16_t WeaponWord = 0;  // word 90
  uint8_t WeaponFlag = 0;   // byte 104
  uint16_t Word122 = 0;
  // Integer division keeps the thousands only: 4312 gives 4, 5000 gives 5, and a word outside
  // 4000..5999 gives 0, meaning the figure is drawn by its Shape instead.
  uint8_t BodyClass() const { return ClassWord / 1000 == 4 || ClassWord / 1000 == 5 ? ClassWord / 1000 : 0; }
  // Also true for a record that was not found, since RowStyle then stays 0. DrawFigure relies on
  // this answer before it tests Found.
  bool AlignsRows() const { return RowStyle == 0 || RowStyle == 2; }
};
TNpcFigure NpcFigureOf(int32_t id) {
  const std::span<const uint8_t> r = SpriteWorld().NpcRecord(id);
  // The empty result has Shape 0, which DrawSprite refuses, so a caller that skips the Found test
  // still draws nothing.
  if (r.empty()) return {};
  return {true,
          HumanFigureRecByte(r, 11),
          HumanFigureRecWord(r, 14),
          HumanFigureRecByte(r, 35),
          HumanFigureRecWord(r, 81),
          HumanFigureRecByte(r, 89),
          HumanFigureRecWord(r, 90),
          HumanFigureRecByte(r, 104),
          HumanFigureRecWord(r, 122)};
}

constexpr int32_t kSceneNpcStandIn = 12000;  // drawn for persons of the 105..107 scenes

// The record a plain NPC figure is drawn from.
int32_t FigureRecordId(const TSpritePerson& p) {
  // Only the record looked up changes; the person keeps its own Id. DrawBody and BodySet both go
  // through here, so the measured size belongs to the shape that is drawn.
  return HumanFigureBetween(gamedb::StaffKindOf(p.Id), 105, 107) ? kSceneNpcStandIn : p.Id;
}

constexpr TDrawArgs kDefaultArgs{};

}  // namespace

void THuman::DrawSprite(Trole_show* set, int32_t shape, uint8_t row, const TDrawArgs& a) {
  // Callers pass looked-up sets and computed shapes straight in; a null set or a shape of 0 or
  // less ends here without drawing.
  if (set == nullptr || shape <= 0) return;
  actors::Draw(*set, shape, row, FrameCount, FrameNo, *this, a.SceneFlag, a.FrameOverride, a.Mode, a.Alpha, a.Overlay,
               0, 0, 0);
}

TLayerLook THuman::LayerLook() const {
  TLayerLook look;
  // Slots count from 1 in both equipment arrays, so entry 0 of the look keeps its default.
  // CopyEquipment skips slot 0 as well.
  for (std::size_t s = 1; s < MainEquip.size(); ++s) look.Equip[s] = {MainEquip[s].ItemId, MainEquip[s].ExtWordC};
  for (std::size_t s = 1; s < ExtraEquip.size(); ++s) look.Extra[s] = {ExtraEquip[s].ItemId, ExtraEquip[s].ExtWordC};
  look.SecondLookNo = SecondLookNo;
  look.FigureLayer = FigureLayer;
  look.UsingUtensil = UsingUtensil;
  look.Seated = Seated;
  look.Attr31 = Attr31;
  return look;
}

// The tests run from the strongest down: the debug box wins over everything, then a fight (or
// manager mode 16), an item in extra slot 12 and a field past its first phase are all required.
// After that a fighter answers by his own flag, and anyone else needs both an after-image pass and
// RobotCopy. The argument is not read.
bool THuman::ShowsRobotForm(uint8_t) const {
  TSpriteWorld& w = SpriteWorld();
  if (w.DebugRobotBox()) return true;
  if (!steady::LocalFights() && w.FightManagerMode() != 16) return false;
  if (ExtraEquip[12].ItemId == 0) return false;
  if (w.FightFieldExists() && w.FightFirstPhase()) return false;
  if (IsFighter()) return FighterRobotFlag();
  return AfterImagePass != 0 && RobotCopy != 0;
}

// Outside the field's first phase the answer is simply "not a robot". A nonzero forFight widens
// what counts as one to NPCs of record kind 11 or shapes 2000..2999. In the first phase players
// and robots answer true, and the rest are judged by the name of their sprite set.
bool THuman::DrawsOwnFigure(uint8_t forFight) const {
  TSpriteWorld& w = SpriteWorld();
  const bool firstPhase = w.FightFieldExists() && w.FightFirstPhase();
  bool robot = ShowsRobotForm();
  if (!robot && forFight != 0 && !firstPhase && !HumanFigureIsPlayer(*this)) {
    const TNpcFigure npc = NpcFigureOf(Id);
    robot = npc.Kind == 11 || HumanFigureBetween(npc.Shape, 2000, 2999);
  }
  if (!firstPhase) return !robot;
  if (HumanFigureIsPlayer(*this) || robot) return true;
  const Trole_show* set = w.SelectRoleShow(NpcFigureOf(Id).Shape);
  // A missing set becomes an empty name, which matches neither comparison below.
  const std::string_view name = set ? std::string_view(set->Name()) : std::string_view();
  return (steady::LocalFights() && name == "001") || name == "009sr";
}

void THuman::DrawFigure(const TDrawArgs& a) {
  TSpriteWorld& w = SpriteWorld();
  const auto rod = [&] {
    // Spots pair up by integer division: 1 and 2 add 0, 3 and 4 add 4. Body kind 3 at spot 3 gives
    // 9001 + 3 + 4 = 9008.
    DrawSprite(w.SetNamed("009"), 9001 + BodyKind + 4 * ((FishSpot - 1) / 2), ActionRow, kDefaultArgs);
  };
  // Draw order decides what covers what: in rows 49..51 the rod goes on after the body and lies
  // over it, in other rows it is drawn first and lies under it.
  const bool rodAfterBody = ActionRow == 49 || ActionRow == 50 || ActionRow == 51;
  if (Fishing && !rodAfterBody) rod();

  if (HumanFigureBetween(ActionRow, 46, 53) && Digging) {
    // The tool is drawn undyed; the person's own pattern is kept in a local
    // copy (ShapePattern is the transformed look other code reads).
    const TLookPattern saved = LookPattern;
    LookPattern.fill(4);
    NextFrame(FrameNo, 255, 0);
    // Rows 46..49 put the tool to the left, 50..53 to the right; the sign of the shift and the
    // picture row below both follow from this.
    const bool left = ActionRow <= 49;
    const bool own = IsOwnRecord();
    const int32_t dx = own ? 56 : 36;
    const uint8_t row = own ? (left ? 13 : 11) : (left ? 1 : 0);
    {
      TShift shift(ScreenX, left ? -dx : dx);
      // The tool runs on its own counter, DigFrame, handed over in a local and stored back after
      // the draw, so FrameNo stays the body's.
      uint8_t counter = DigFrame;
      Trole_show* set = w.SetNamed(own ? "009" : "009_a01");
      if (set) {
        actors::Draw(*set, own ? 9056 : 9084, row, FrameCount, counter, *this, 1, 255, 1, 0, 0, 0, 0, 0);
      }
      DigFrame = counter;
    }
    LookPattern = saved;
  }

  const uint8_t base = ActionBase(ActionRow);
  // DisplayByte2 selects which action bases may morph: only 16 when it is set, only 0 and 8 when
  // it is clear. In other actions the person falls through to its usual figure.
  const bool morph = MorphFigure && ((DisplayByte2 && base == 16) || (!DisplayByte2 && (base == 0 || base == 8)));
  const auto drawMorph = [&] {
    if (DrawsOwnFigure(1)) {
      DrawSprite(w.SetNamed("009_a01"), 9082, ActionRow, kDefaultArgs);
    } else {
      DrawSprite(w.SetNamed("009"), 9058, ActionRow, kDefaultArgs);
    }
  };
  const auto drawRobot = [&] {
    DrawMode = 0;
    DrawRobotForm(*this, LayerLook(), a);
  };

  // The first match ends the player's draw: morph, special figure 1, special figure 2, robot form,
  // then the ordinary body. Moving a test changes which figure wins when several states are set at
  // once.
  if (HumanFigureIsPlayer(*this)) {
    if (morph) return drawMorph();
    if (SpecialFigure1) {
      // The action is set before the draw because the call below reads ActionRow as its argument.
      SetAction(8);
      return DrawSprite(w.SetNamed(w.DataLevel() <= 1 ? "009_01" : "009"), 9017, ActionRow, kDefaultArgs);
    }
    if (SpecialFigure2) {
      // With CastleCanAttack true, the player draws nothing here, not even the ordinary body.
      if (w.CastleCanAttack(Id)) return;
      // Row and frame stay at 0 in the person after the draw; only the 60 pixel lift is tied to
      // this block.
      ActionRow = 0;
      FrameNo = 0;
      TShift lift(ScreenY, -60);
      const bool old = w.DataLevel() < 2;
      if (BodyKind == 3) DrawSprite(w.SetNamed(old ? "004f_01" : "004f"), 4641 + SecondLookNo, 0, kDefaultArgs);
      if (BodyKind == 4) DrawSprite(w.SetNamed(old ? "005f_01" : "005f"), 5641 + SecondLookNo, 0, kDefaultArgs);
      return;
    }
    if (ShowsRobotForm()) return drawRobot();
    DrawBody(a);
    if (Fishing && rodAfterBody) rod();
    if ((ActionRow == 16 || ActionRow == 17) && AutoGathering) {
      DrawSprite(w.SetNamed("009"), 9011 + BodyKind, ActionRow, kDefaultArgs);
    }
    return;
  }

  const TNpcFigure npc = NpcFigureOf(Id);
  // Runs ahead of the morph, robot and body draws, since all of them read the ActionRow it may
  // change.
  if (!steady::LocalFights() && npc.AlignsRows()) AlignPartnerRow();
  // The Id test keeps a person with id 0 from matching a WorkingPartnerId of 0.
  if (w.WorkingPartnerId() == Id && Id != 0) {
    const TSpritePerson* local = w.LocalPlayer();
    if (local && static_cast<int32_t>(OwnerId) == local->Id && Action == 46) {
      static constexpr uint8_t kWorkRows[4] = {47, 49, 51, 53};
      // Rows 0..15 fold to eight facings, taken in pairs: row 10 gives 10 % 8 = 2, then 2 / 2 = 1,
      // so row 49. A row already above 15 is kept, which makes a repeated draw harmless to it.
      if (ActionRow <= 15) ActionRow = kWorkRows[(ActionRow % 8) / 2];
      FrameCount = 1;
      FrameNo = 0;
    }
  }
  if (morph) return drawMorph();
  if (ShowsRobotForm()) return drawRobot();
  // Tested only now because the morph and robot figures need no record.
  if (!npc.Found) return;

  const uint8_t bodyClass = npc.BodyClass();
  Trole_show* set = nullptr;
  if (RidePartner == 2 && NpcKind == 11) {
    // In this case the set serves only as a condition: a null one stops the draw below, while
    // DrawOwnerInPlace picks its own pictures.
    set = w.SelectRoleShowOf(LookNo, "001");
  } else if (bodyClass != 0) {
    set = w.SetNamed(bodyClass == 4 ? "004" : "005");
  } else {
    set = w.SelectRoleShow(npc.Shape);
  }
  if (w.DebugTintBox() && DrawMode == 0 && steady::LocalFights()) DrawMode = 7;
  if (set == nullptr) return;

  if (RidePartner == 2 && NpcKind == 11) {
    DrawOwnerInPlace(a);
  } else {
    // A body class draws the plain base shape, not the class word itself: word 4312 uses set 004
    // with shape 4000.
    DrawSprite(set, bodyClass == 4 ? 4000 : bodyClass == 5 ? 5000 : npc.Shape, ActionRow, a);
  }
  if (FigureFlag) return;

  const TLayerLook look = LayerLook();
  // These followers end here whether or not layers were drawn, so they never reach the weapon step
  // below. A scheme other than 3 or 4 leaves the bare body.
  if (HumanFigureIsFollower(*this) && (npc.AlignsRows() || bodyClass != 0)) {
    if (npc.Scheme == 3 || npc.Scheme == 4) {
      if (bodyClass != 0) {
        DrawLayers(*this, look, npc.Scheme, a);
      } else {
        DrawNpcLayers(*this, look, a);
      }
    }
    return;
  }
  if (bodyClass != 0) {
    if (npc.Scheme == 3 || npc.Scheme == 4) DrawLayers(*this, look, npc.Scheme, a);
    return;
  }
  if (npc.AlignsRows() && npc.WeaponFlag == 1 && !Digging) {
    const int32_t weapon = npc.WeaponWord;
    // The picture number is one below the weapon word, so 4001 draws shape 4000; the strict
    // comparison keeps the shape from falling under 4000.
    if (npc.Scheme == 3 && weapon > 4000) DrawSprite(w.SelectRoleShowOf(weapon - 1, "004w"), weapon - 1, ActionRow, a);
    if (npc.Scheme == 4 && weapon > 5000) DrawSprite(w.SelectRoleShowOf(weapon - 1, "005w"), weapon - 1, ActionRow, a);
  }
}

// Draws the owner's robot form where this partner stands, in this partner's row but with the
// owner's frame. The work is done on a temporary person, so the owner's own row and place are not
// touched.
void THuman::DrawOwnerInPlace(const TDrawArgs& a) {
  TSpriteWorld& w = SpriteWorld();
  TSpritePerson* local = w.LocalPlayer();
  TSpritePerson* owner =
      local && static_cast<int32_t>(OwnerId) == local->Id ? local : w.PlayerById(static_cast<int32_t>(OwnerId));
  const THuman* ownerHuman = AsHuman(owner);
  if (ownerHuman == nullptr) return;
  THuman stand(-2);
  stand.Assign(*ownerHuman);
  // Assign carries no frame, row or place, so these must be filled in after it.
  stand.FrameNo = ownerHuman->FrameNo;
  stand.ActionRow = ActionRow;
  stand.FrameCount = FrameCount;
  stand.ScreenX = ScreenX;
  stand.ScreenY = ScreenY;
  TDrawArgs held = a;
  held.FrameOverride = stand.FrameNo;
  DrawRobotForm(stand, stand.LayerLook(), held);
}

void THuman::AlignPartnerRow() {
  TSpritePerson* owner = SpriteWorld().PartnerOwner(*this);
  if (owner == nullptr) return;
  const TSpritePerson* local = SpriteWorld().LocalPlayer();
  // The local player's partner is aligned only while it stands in rows 0..15; partners of other
  // players pass on to the rules below.
  if (owner == local && !(ActionRow <= 15 && Standing == 1)) return;
  const THuman* ownerHuman = AsHuman(owner);
  const bool ownerStands = ownerHuman ? ownerHuman->Standing != 0 : false;
  const uint8_t o = owner->ActionRow;
  // Drops to the matching row of the lower group with the facing kept: row 11 becomes 3.
  if (ownerStands && o <= 7 && Standing != 0 && HumanFigureBetween(ActionRow, 8, 15)) ActionRow -= 8;
  // Rows 8..15 become one of the four working rows and then leave at the test below; rows 0..7
  // match no later case for such an owner and stay as they are.
  if (HumanFigureBetween(o, 46, 53)) {
    if (ActionRow == 8 || ActionRow == 9)
      ActionRow = 47;
    else if (ActionRow == 10 || ActionRow == 11)
      ActionRow = 49;
    else if (HumanFigureBetween(ActionRow, 12, 14))
      ActionRow = 51;
    else if (ActionRow == 15)
      ActionRow = 53;
  }
  if (ActionRow > 15) return;
  // The owner's row picks a pair of rows, and the partner's own facing picks one of the two:
  // facings 0..3 the first, 4..7 the second. With the owner at 37 the sum is g + 29 + 4, so 36 or
  // 37.
  const int32_t g = (ActionRow % 8) < 4 ? 3 : 4;
  int32_t row = -1;
  if (o == 16 || o == 17)
    row = g + 13;
  else if (o == 26 || o == 27)
    row = g + 23;
  else if (o == 28 || o == 29)
    row = g + 25;
  else if (o == 30 || o == 31)
    row = g + 27;
  else if (HumanFigureBetween(o, 32, 43) && !owner->Digging)
    row = g + 29 + 2 * ((o - 32) / 2);
  else if (o == 64 || o == 65)
    row = g + 61;
  // Still -1 when the owner's row has no pair, and the partner then keeps its row.
  if (row >= 0) ActionRow = static_cast<uint8_t>(row);
}

// Shared by the player's draw and the portrait. Body kinds 3 and 4 are composed from LookNo and
// layers, kind 0 is drawn from an NPC record, and other kinds draw nothing.
void THuman::DrawBody(const TDrawArgs& a) {
  TSpriteWorld& w = SpriteWorld();
  if (BodyKind == 3 || BodyKind == 4) {
    const bool three = BodyKind == 3;
    DrawSprite(w.SetNamed(three ? "004" : "005"), (three ? 4000 : 5000) + LookNo, ActionRow, a);
    DrawLayers(*this, LayerLook(), BodyKind, a);
    return;
  }
  if (BodyKind != 0) return;
  if (HumanFigureIsFollower(*this)) {
    const TNpcFigure npc = NpcFigureOf(Id);
    const uint8_t bodyClass = npc.BodyClass();
    if (bodyClass == 4)
      DrawSprite(w.SetNamed("004"), 4000, ActionRow, a);
    else if (bodyClass == 5)
      DrawSprite(w.SetNamed("005"), 5000, ActionRow, a);
    else
      DrawSprite(w.SelectRoleShow(npc.Shape), npc.Shape, ActionRow, a);
    if (npc.Scheme != 3 && npc.Scheme != 4) return;
    if (bodyClass != 0)
      DrawLayers(*this, LayerLook(), npc.Scheme, a);
    else
      DrawNpcLayers(*this, LayerLook(), a);
    return;
  }
  const TNpcFigure npc = NpcFigureOf(FigureRecordId(*this));
  if (npc.Found) DrawSprite(w.SelectRoleShow(npc.Shape), npc.Shape, ActionRow, a);
  ExtraLookNo = 99;
}

// Writes the portrait's pose, place and scale into the person itself and does not restore them, so
// the person should be one whose screen state may be lost.
void THuman::DrawPortrait(int32_t x, int32_t y, uint8_t weaponFlag) {
  TSpriteWorld& w = SpriteWorld();
  DrawScale = w.ListedScene(true, true) ? 100 : 10;
  ActionRow = 11;
  FightSavedRow = 11;
  FrameRange = static_cast<uint8_t>(FrameNo + 4);
  FightRowFlag = 1;
  ScreenX = x + 110;
  ScreenY = y + 205;
  ShadowOn = 0;
  if (weaponFlag) {
    ActionRow = 11;
    ScreenX = x + 115;
    const std::span<const uint8_t> item = w.ItemRecord(MainEquip[3].ItemId);
    // Row 13 needs a real item in main slot 3 whose record has 11 in byte 15; otherwise row 11
    // stands. FightSavedRow then follows the chosen row.
    if (MainEquip[3].ItemId != 0 && HumanFigureRecByte(item, 15) == 11) ActionRow = 13;
    FightSavedRow = ActionRow;
  }
  if (!HumanFigureIsPlayer(*this)) {
    const TNpcFigure npc = NpcFigureOf(Id);
    // Such NPCs have a portrait picture of their own, LookNo + 2000 in set 002 (LookNo 15 gives
    // 2015). The row and place set for a weapon above are overwritten.
    if ((npc.Kind == 11 || npc.Kind == 12) && npc.Word122 == 0) {
      ActionRow = 11;
      ScreenX = x + 103;
      ScreenY = y + 205;
      DrawSprite(w.SelectRoleShowOf(LookNo + 2000, "002"), LookNo + 2000, 11, kDefaultArgs);
      return;
    }
  }
  DrawBody(kDefaultArgs);
}

int32_t THuman::FigureWidth() {
  Trole_show* set = BodySet();
  // Without a set the width is 0 for body kind 0 and 1 for other kinds; FigureHeight answers the
  // same way.
  return set ? set->FrameWidth : BodyKind == 0 ? 0 : 1;
}

int32_t THuman::FigureHeight() {
  Trole_show* set = BodySet();
  return set ? set->FrameHeight : BodyKind == 0 ? 0 : 1;
}

Trole_show* THuman::BodySet() {
  TSpriteWorld& w = SpriteWorld();
  Trole_show* set = nullptr;
  int32_t shape = 0;
  if (BodyKind == 3 || BodyKind == 4) {
    set = w.SetNamed(BodyKind == 3 ? "004" : "005");
    shape = (BodyKind == 3 ? 4000 : 5000) + LookNo;
  } else if (BodyKind == 0) {
    shape = NpcFigureOf(FigureRecordId(*this)).Shape;
    set = shape > 0 ? w.SelectRoleShow(shape) : nullptr;
  }
  if (set == nullptr) return nullptr;
  // The width and height are read from the set right after this returns, so the frame info for
  // this shape and the current row has to be loaded first.
  set->LoadFrameInfo(shape, 0, ActionRow);
  return set;
}

// Copies identity, look and equipment, but not frame, row, screen place, or the FigureLayer,
// UsingUtensil and Seated states that LayerLook reads; those keep the target's values.
void THuman::Assign(const THuman& o) {
  CopyBasicIdentity(o);
  LookPattern = o.LookPattern;
  Attr24 = o.Attr24;
  Level = o.Level;
  Rebirths = o.Rebirths;
  AuraNo = o.AuraNo;
  OwnerId = o.OwnerId;
  PlateLift = o.PlateLift;
  MountLift = o.MountLift;
  PlateOffset = o.PlateOffset;
  EquipGlow = o.EquipGlow;
  ShapeId = o.ShapeId;
  ShapeBodyKind = o.ShapeBodyKind;
  ShapeLookNo = o.ShapeLookNo;
  ShapePattern = o.ShapePattern;
  CopyEquipment(o, true);
}

void THuman::CopyEquipment(const THuman& o, bool withState) {
  const auto copy = [withState](TEquip& to, const TEquip& from) {
    to.ItemId = from.ItemId;
    to.ExtWordC = from.ExtWordC;
    to.ExtByteA = from.ExtByteA;
    // Without withState the target keeps the Wear it already had; it is not cleared.
    if (withState) to.Wear = from.Wear;
    // A nonzero ExtWordC decides the icon, which is looked up afresh; only without one is the
    // source's index taken over.
    to.PicIndex = from.ExtWordC != 0 ? SpriteWorld().ItemIcon(from.ExtWordC) : from.PicIndex;
  };
  for (std::size_t s = 1; s < MainEquip.size(); ++s) copy(MainEquip[s], o.MainEquip[s]);
  for (std::size_t s = 1; s < ExtraEquip.size(); ++s) copy(ExtraEquip[s], o.ExtraEquip[s]);
}

void THuman::CopyBasicIdentity(const THuman& o) {
  Present = o.Present;
  Id = o.Id;
  // Longer names are cut to 17 characters; shorter ones are copied whole.
  Name = o.Name.substr(0, 17);
  BodyKind = o.BodyKind;
  NamePlateHeight = o.NamePlateHeight;
  Kind = o.Kind;
  NpcRecordNo = o.NpcRecordNo;
  Riding = o.Riding;
  NpcKind = o.NpcKind;
  NpcWord2 = o.NpcWord2;
  LookNo = o.LookNo;
  SecondLookNo = o.SecondLookNo;
  ExtraLookNo = o.ExtraLookNo;
  TitleNo = o.TitleNo;
  Attr31 = o.Attr31;
  HumanTag = o.HumanTag;
}

void THuman::AssignBasic(const THuman& o) {
  CopyBasicIdentity(o);
  Terrain = o.Terrain;
  VehicleState = o.VehicleState;
  ShapeId = o.ShapeId;
  ShapeBodyKind = o.ShapeBodyKind;
  ShapeLookNo = o.ShapeLookNo;
  ShapePattern = o.ShapePattern;
  // Only the body's own colours travel; everything else shows the plain look.
  LookPattern.fill(4);
  // The end positions are exclusive: entries 3..8 and 39..41 are copied, and all others stay at 4.
  std::copy(o.LookPattern.begin() + 3, o.LookPattern.begin() + 9, LookPattern.begin() + 3);
  std::copy(o.LookPattern.begin() + 39, o.LookPattern.begin() + 42, LookPattern.begin() + 39);
  CopyEquipment(o, false);
}

// Unlike AssignBasic this takes the whole colour pattern and the map place, but leaves the Shape
// fields alone. Without a manager the person is left unchanged.
void THuman::CopyLocalPlayerLook() {
  THumManage* m = HumManage();
  if (!m) return;
  const THuman& local = m->LocalPlayer();
  CopyBasicIdentity(local);
  LookPattern = local.LookPattern;
  MapX = local.MapX;
  MapY = local.MapY;
  CopyEquipment(local, false);
}

}  // namespace actors
