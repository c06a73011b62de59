// The drawing extras of a person: the item held in the hand, the riders of a
// vehicle in seat order, the two star marks, the light of fight actions
// 40..43, the fight shadow of some NPCs and the small look tests.
#include <algorithm>
#include <initializer_list>
#include <span>
#include <string>

#include "actors/dress/equip_layers.h"
#include "actors/figures/screen_shift.h"
#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "actors/persons/pass_clock.h"
#include "actors/sprite_world.h"
#include "actors/sprites/steady_world.h"
#include "base/vehicles.h"
#include "gamedb/table_files/table_format.h"
#include "media/effects/frame_lights.h"
#include "media/pictures/database/picture_database.h"

namespace actors {
namespace {

bool Between(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
bool In(int32_t v, std::initializer_list<int32_t> list) { return std::find(list.begin(), list.end(), v) != list.end(); }
// Reads 0 past the end, so an empty record acts like one filled with zeros.
uint8_t RecByte(std::span<const uint8_t> r, std::size_t at) { return at < r.size() ? r[at] : 0; }

constexpr std::string_view kHandSet = "009";
constexpr int32_t kHandShape = 9071, kCarriedShape = 9072, kGlowShape = 9073;
constexpr uint8_t kGlowRow = 12;
constexpr uint8_t kHandAlpha = 180, kCarriedAlpha = 200, kGlowAlpha = 200;
constexpr int32_t kItemLift = 64, kGlowLift = 110;
constexpr uint16_t kNoHandOutfit = 25002;
constexpr uint8_t kHoldingRows = 72, kFieldHoldingRows = 64;
constexpr uint8_t kMaxStarLevel = 10;
constexpr std::size_t kFightShadowByte = 109;

// This table and the five after it hold pixel offsets indexed by the action's low three bits.
constexpr int32_t kHand1X[8] = {-3, -17, -11, -15, 0, 15, 11, 17};
constexpr int32_t kHand1Y[8] = {5, 12, 15, 14, 0, 14, 15, 12};
constexpr int32_t kCarryAdjustX[8] = {0, -11, -11, -11, -15, 11, 11, 11};
constexpr int32_t kCarryAdjustY[8] = {0, -7, 4, 0, 10, 0, 4, -7};
constexpr int32_t kEmptyHandX[8] = {-2, -14, -21, -17, -15, 21, 27, 21};
constexpr int32_t kEmptyHandY[8] = {13, 16, 18, 20, 18, 23, 20, 13};
constexpr int32_t kActionLightX[4] = {-21, -25, 27, 26};
constexpr int32_t kActionLightY = -42;

// TFItem.EquipByte418Of: the layer style of a kind-11..18 item; 255 otherwise.
uint8_t HandKindOf(uint16_t itemId) {
  const std::span<const uint8_t> rec = SpriteWorld().ItemRecord(itemId);
  if (rec.empty()) return 255;
  const uint8_t kind = RecByte(rec, gamedb::ItemOffset::Kind);
  return Between(kind, 11, 18) ? RecByte(rec, gamedb::ItemOffset::EquipStyle) : 255;
}

// The local player is tried before the person table; the result is null when the owner is neither.
const TSpritePerson* OwnerOf(const THuman& follower) {
  TSpriteWorld& w = SpriteWorld();
  const TSpritePerson* local = w.LocalPlayer();
  if (local && static_cast<uint32_t>(local->Id) == follower.OwnerId) return local;
  return w.PlayerById(static_cast<int32_t>(follower.OwnerId));
}

// The outfit of hand slot 6: a follower wears its owner's.
uint16_t OutfitOf(const THuman& p) {
  // A follower whose owner cannot be found counts as wearing no outfit, which lets DrawHandItem
  // show its item.
  if (p.Kind != 4) return p.MainEquip[6].ItemId;
  const TSpritePerson* owner = OwnerOf(p);
  return owner ? owner->MainEquip[6].ItemId : 0;
}

// The look block filled with 4 for the duration of one extra draw.
class TPlainLook {
 public:
  // The pattern is copied in the initialiser list, before the body overwrites it. The destructor
  // puts it back on every way out, so the object must outlive the draw.
  explicit TPlainLook(THuman& p) : p_(p), kept_(p.LookPattern) { p.LookPattern.fill(4); }
  ~TPlainLook() { p_.LookPattern = kept_; }
  TPlainLook(const TPlainLook&) = delete;
  TPlainLook& operator=(const TPlainLook&) = delete;

 private:
  THuman& p_;
  TLookPattern kept_;
};

// The world's answers both marks ask for every person, read once a pass
// (each switch at its first question); asked afresh outside a pass.
struct TStarWorld {
  uint64_t Pass = 0;
  bool Busy = false;
  const TSpritePerson* Local = nullptr;
  int8_t Own = -1, Other = -1;  // -1: not asked yet
};
// One cache per thread, so no lock is needed.
thread_local TStarWorld t_starWorld;

// Kinds 1, 2, 4 and 24 can carry marks, and none does while the client is busy. Kind 24 then needs
// no switch; kind 1 and the local player's followers obey the own-stars switch, the rest the
// other-stars switch.
bool StarMarksShown(const THuman& p) {
  if (!In(p.Kind, {1, 2, 4, 24})) return false;
  TStarWorld& stars = t_starWorld;
  const uint64_t pass = PeoplePassNumber();
  // A new pass, or pass number 0 outside one, discards the earlier answers. Busy is read at once;
  // the local player and the two switches wait until a person needs them.
  if (pass == 0 || stars.Pass != pass) stars = {pass, SpriteWorld().ClientBusy(), nullptr, -1, -1};
  if (stars.Busy) return false;
  if (p.Kind == 24) return true;
  bool own = p.Kind == 1;
  if (p.Kind == 4) {
    if (pass == 0 || stars.Local == nullptr) stars.Local = SpriteWorld().LocalPlayer();
    own = stars.Local && static_cast<uint32_t>(stars.Local->Id) == p.OwnerId;
  }
  // The reference lets the answer land in the cache itself: -1 becomes 0 or 1, and the next person
  // of the pass reuses it.
  int8_t& shown = own ? stars.Own : stars.Other;
  if (shown < 0)
    shown = SpriteWorld().ShowsInfo(own ? TSpriteWorld::TInfoBox::OwnStars : TSpriteWorld::TInfoBox::OtherStars);
  return shown != 0;
}

// Runs the mark's picture, restarting it when it ended or changed.
void RunMark(media::TMLight& light, const std::string& prefix, uint8_t frames, int32_t x, int32_t y) {
  // Start is called only on a change or at the end, so the light runs on from frame to frame and
  // then loops.
  if (light.Prefix != prefix || light.IsFinished()) light.Start(prefix, frames, 1, 100);
  light.Draw(x, y);
}

}  // namespace

// Tells DrawVehicleRiders whom to paint at a seat: 0 is the person being drawn, other values are
// team member numbers. Seats are painted in rising order, so a later seat covers an earlier one.
// For kind 1 in row 22 member 1 comes first and the person itself second; in row 30 it is the
// other way round.
uint8_t RiderSeatMember(uint8_t kind, uint8_t row, uint8_t seat) {
  switch (kind) {
    case 1:
    case 18:
      if (Between(row, 21, 23)) return seat == 1 ? 1 : 0;
      return seat == 2 ? 1 : 0;
    case 3:
      if (Between(row, 46, 50)) return seat == 1 ? 1 : 0;
      return seat == 2 ? 1 : 0;
    case 4:
    case 7:
    case 8:
    case 9:
      if (Between(row, 49, 51)) return seat == 1 ? 1 : 0;
      return seat == 2 ? 1 : 0;
    case 11: {
      // [pose - 46][seat - 1]
      static constexpr uint8_t kCoach[8][4] = {{0, 1, 2, 3}, {1, 3, 0, 2}, {1, 3, 0, 2}, {3, 1, 2, 0},
                                               {3, 2, 1, 0}, {2, 3, 0, 1}, {2, 0, 3, 1}, {0, 2, 1, 3}};
      // Must precede the table access. Row 49 picks {3, 1, 2, 0}, so the person itself is painted
      // last there; rows or seats outside the table give 0.
      if (!Between(row, 46, 53) || !Between(seat, 1, 4)) return 0;
      return kCoach[row - 46][seat - 1];
    }
    default:
      return 0;
  }
}

// With itemShown false only the empty-hand tables count and the other arguments are ignored.
// Otherwise the adjustments add up: action 12 with hand kind 1 and no slot-4 item starts at (0,
// 0), moves 13 left, then by (-15, 10), giving (-28, 10).
TPoint HandItemOffset(uint8_t action, uint8_t handKind, bool noSlot4Item, bool itemShown) {
  const uint8_t f = action & 7;
  if (!itemShown) return {kEmptyHandX[f], kEmptyHandY[f]};
  TPoint at = handKind == 1 ? TPoint{kHand1X[f], kHand1Y[f]} : TPoint{0, 0};
  if (noSlot4Item) {
    if (f == 4) at.X -= 13;
    if (Between(action, 8, 15)) at.X += kCarryAdjustX[f], at.Y += kCarryAdjustY[f];
  }
  return at;
}

// Either one of two items in main slot 6 or a vehicle of class 3 is enough.
bool THuman::IsOnWater() const {
  if (MainEquip[6].ItemId == 25002 || MainEquip[6].ItemId == 25019) return true;
  return base::VehicleKindClass(base::ItemToVehicleKind(VehicleItemId)) == 3;
}

bool THuman::IsSwimming() const { return Swimming != 0 || IsOnWater(); }

bool THuman::CanWearPose(int32_t lookId, uint8_t slot) const { return actors::CanWearPose(BodyKind, lookId, slot); }

bool THuman::ShowsLevel() const { return !Between(Id, 38001, 38006); }

// Only the low byte of LookNo counts. Body kind 3 maps figures 1..4 to 9062..9065 and body kind 4
// maps 0..4 to 9066..9070; anything else gets 9061. LookNo 0x0102 with body kind 3 gives 9063.
int32_t THuman::MannequinShape() const {
  const int32_t figure = LookNo & 0xFF;
  if (BodyKind == 3 && Between(figure, 1, 4)) return 9061 + figure;
  if (BodyKind == 4 && Between(figure, 0, 4)) return 9066 + figure;
  return 9061;
}

// True only when the shadow was really drawn. No local fight, a missing record, no manager or a
// missing picture all give false.
bool THuman::FightShadow() {
  if (!steady::LocalFights() || RecByte(SpriteWorld().NpcRecord(Id), kFightShadowByte) != 3) return false;
  THumManage* m = HumManage();
  media::TQo_CachePicDB* pictures = m ? m->Pictures() : nullptr;
  const int32_t shadow = pictures ? pictures->GetPicIndex("shadow3_b") : -1;
  if (shadow < 0) return false;
  pictures->DrawAlpha(shadow, ScreenX - pictures->GetPicWidth(shadow) / 2, ScreenY - pictures->GetPicHeight(shadow) / 2,
                      100);
  return true;
}

void THuman::DrawStarMark() {
  if (!Light3 || !StarMarksShown(*this)) return;
  int32_t sum = 0;
  for (int32_t s = 1; s <= 6; ++s) sum += MainEquip[static_cast<std::size_t>(s)].ExtByteB;
  // A sum of 0 leaves StarLevel as it was set elsewhere. Otherwise the level is the average over
  // six slots, rounded down: a sum of 40 gives 6, while 1..5 give 0 and so no mark.
  if (sum != 0) StarLevel = static_cast<uint8_t>(std::min(sum / 6, 255));
  // Levels past the mark table have no picture of their own.
  if (StarLevel == 0 || StarLevel > kMaxStarLevel) return;
  // Level 3 gives S10669 for element 2 and S10695 for the others.
  const std::string prefix = "S" + std::to_string((Element == 2 ? 10666 : 10692) + StarLevel);
  RunMark(*Light3, prefix, 20, ScreenX + 6, ScreenY + 9 - PlateLift);
}

void THuman::DrawStarMark2() {
  if (!Light4 || !StarMarksShown(*this) || StarLevel2 == 0 || StarLevel2 > kMaxStarLevel) return;
  const std::string prefix = "S" + std::to_string((Element == 2 ? 10650 : 10682) + StarLevel2);
  // The mark sits 2 pixels lower per level, from 14 below ScreenY at level 1 to 32 at level 10.
  RunMark(*Light4, prefix, 30, ScreenX, ScreenY + 14 + 2 * (StarLevel2 - 1));
}

void THuman::DrawActionLight() {
  if (!Light5 || !steady::LocalFights()) return;
  // Kinds 1 and 2 pass at once; other persons need an NPC body class.
  if (Kind != 1 && Kind != 2 && NpcBodyClass(Id) == 0) return;
  if (Between(ActionRow, 40, 43)) {
    Light5->Draw(ScreenX + kActionLightX[ActionRow - 40], ScreenY + kActionLightY - PlateLift);
  } else {
    // Rewinds the light while no such action runs, so the next one begins at the first frame.
    Light5->CurrentFrame = 1;
  }
}

// Paints the figure together with its hand item and glow, choosing the order by facing. The row is
// first reduced to 0..7 (hand shape, no glow) or 8..15 (carried shape and glow); anything higher
// draws the bare figure.
void THuman::DrawHandItem() {
  TSpriteWorld& w = SpriteWorld();
  const TDrawArgs plain{1, 1, 255, 255, 0};
  const uint16_t hand = ExtraEquip[12].ItemId;
  // False does not suppress the item shape: it is still drawn, at the empty-hand offsets, and the
  // figure keeps its ordinary rows.
  const bool shown = hand != 0 && OutfitOf(*this) != kNoHandOutfit;
  // Rows 18..25 become 8..15 when Standing is set and 0..7 otherwise; rows 46..53 become 8..15.
  // Row 20 thus gives 10 or 2, and row 48 gives 10.
  uint8_t a = ActionRow;
  if (Between(a, 18, 25))
    a = static_cast<uint8_t>(Standing ? a - 10 : a - 18);
  else if (Between(a, 46, 53))
    a = static_cast<uint8_t>(a - 38);
  const uint8_t f = a & 7;
  const TPoint at = HandItemOffset(a, HandKindOf(hand), ExtraEquip[4].ItemId == 0, shown);
  Trole_show* set = w.SetNamed(kHandSet);

  // The look and place changes last for this one call, so the figure drawn before or after it is
  // unaffected.
  const auto extra = [&](int32_t shape, uint8_t row, uint8_t alpha, TPoint by, uint8_t frame) {
    TPlainLook look(*this);
    TShift x(ScreenX, by.X), y(ScreenY, by.Y);
    DrawSprite(set, shape, row, TDrawArgs{1, 1, alpha, frame, 0});
  };
  const auto item = [&](int32_t shape, uint8_t alpha) { extra(shape, f, alpha, {at.X, at.Y + kItemLift}, 255); };
  const auto glow = [&] {
    if (HandGlowOn) extra(kGlowShape, kGlowRow, kGlowAlpha, {0, kGlowLift - HandGlowLift}, HandGlowFrame);
  };
  // DrawFigure takes no row argument, so ActionRow is swapped around the call.
  const auto figureIn = [&](uint8_t row) {
    const uint8_t kept = ActionRow;
    ActionRow = row;
    DrawFigure(plain);
    ActionRow = kept;
  };

  if (a <= 7) {
    const auto figure = [&] { shown ? figureIn(static_cast<uint8_t>(a + kHoldingRows)) : DrawFigure(plain); };
    // For these three values the item is painted first and the figure covers it; for the others it
    // lies on top.
    if (f >= 3 && f <= 5) {
      item(kHandShape, kHandAlpha);
      figure();
    } else {
      figure();
      item(kHandShape, kHandAlpha);
    }
    return;
  }
  if (a > 15) return DrawFigure(plain);
  // Glow and item are ordered independently: at 8, 9 and 15 the glow lies under the figure, at
  // 11..13 the item does, and at 10 and 14 both lie over it.
  const bool glowFirst = a == 8 || a == 9 || a == 15;
  const bool itemFirst = f >= 3 && f <= 5;
  if (glowFirst) glow();
  if (itemFirst) item(kCarriedShape, kCarriedAlpha);
  if (shown) {
    const bool fieldRows = w.FightFieldExists() && FightState == 0;
    // For f = 2 this is row 66 when a fight field exists and FightState is 0, and row 74
    // otherwise.
    figureIn(static_cast<uint8_t>(f + (fieldRows ? kFieldHoldingRows : kHoldingRows)));
    // Unlike the swap in figureIn, this value stays after the method returns: row 48 ends as 10.
    ActionRow = static_cast<uint8_t>(f + 8);
  } else {
    figureIn(a);
  }
  if (!itemFirst) item(kCarriedShape, kCarriedAlpha);
  if (!glowFirst) glow();
}

// Acts only in vehicle state 2. With team state 0 or 2 a person draws just itself; with 1 it
// paints the whole crew seat by seat.
void THuman::DrawVehicleRiders(uint8_t mode, uint8_t alpha) {
  if (VehicleState != 2) return;
  const TDrawArgs args{1, mode, alpha, 255, 0};
  // These vehicles show their riders in their own figure.
  const bool ownFigures = In(VehicleItemId, {48006, 48012, 48017, 48018});
  if (TeamState == 0) {
    if (!ownFigures) DrawFigure(args);
    return;
  }
  if (TeamState == 2) return DrawFigure(args);
  if (TeamState != 1 || ownFigures) return;

  TSpriteWorld& w = SpriteWorld();
  THumManage* m = HumManage();
  const uint8_t kind = Vehicle ? Vehicle->VehicleKind : 0;
  const uint8_t seats = base::VehicleKindCapacity(kind);
  for (uint8_t seat = 1; seat <= seats; ++seat) {
    const uint8_t member = RiderSeatMember(kind, ActionRow, seat);
    if (member == 0) {
      DrawFigure(args);
      continue;
    }
    const uint32_t id = TeamMemberId(member);
    TSpritePerson* local = w.LocalPlayer();
    // Member id 0 means nobody. The local player is compared first, before the search by id.
    TSpritePerson* found = id == 0                                           ? nullptr
                           : local && static_cast<uint32_t>(local->Id) == id ? local
                                                                             : w.PlayerById(static_cast<int32_t>(id));
    const THuman* rider = AsHuman(found);
    // A seat whose rider is missing, not a THuman or not in vehicle state 2..4 is left out; the
    // remaining seats are still painted.
    if (!m || !rider || !Between(rider->VehicleState, 2, 4)) continue;
    // The figure is borrowed from the manager and refilled for each seat, so it has to be drawn
    // before the loop goes on.
    THuman& figure = m->SeatFigure();
    figure.Assign(*rider);
    // The leader's riding pose and place (THuman.CopyRidePose).
    figure.SetAction(18);
    // Written after SetAction so that the action and row of the person being drawn win over what
    // SetAction chose. The place is copied as well, since the rider's own may differ.
    figure.Action = Action, figure.ActionRow = ActionRow;
    figure.ScreenX = ScreenX, figure.ScreenY = ScreenY, figure.MapX = MapX, figure.MapY = MapY;
    figure.VehicleState = rider->VehicleState;
    figure.TeamState = rider->TeamState;
    figure.Riding = rider->Riding;
    figure.Vehicle = Vehicle;
    figure.DrawFigure(args);
  }
}

}  // namespace actors
