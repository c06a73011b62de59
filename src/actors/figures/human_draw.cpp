// THuman.Draw: which figure a person shows in its state (the composed
// figure, a vehicle with riders, a rider on its partner, a swimmer, a fight
// marker, special figures, an NPC sprite).
#include <algorithm>
#include <array>
#include <cstring>
#include <span>

#include "actors/figures/screen_shift.h"
#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "actors/sprites/figure_cache.h"
#include "actors/sprites/steady_world.h"
#include "base/service.h"
#include "seams/housing_utensils.h"
#include "seams/player_mounts.h"
#include "seams/shell.h"

namespace actors {
namespace {

bool HumanDrawIsPlayer(const TSpritePerson& p) { return p.Kind == 1 || p.Kind == 2; }
bool HumanDrawBetween(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
uint16_t HumanDrawRecWord(std::span<const uint8_t> r, std::size_t at) {
  return at + 2 <= r.size() ? static_cast<uint16_t>(r[at] | r[at + 1] << 8) : 0;
}
uint8_t HumanDrawRecByte(std::span<const uint8_t> r, std::size_t at) { return at < r.size() ? r[at] : 0; }

constexpr int32_t kSpecialNpc = 19314;
constexpr int32_t kFightMarker = 9000;
constexpr uint8_t kFishRowFirst = 45, kFishRowLast = 53;
// A player at work on this utensil sits higher, on the side its picture's
// number gives.
constexpr uint16_t kRaisedSeatUtensil = 39060;
constexpr int32_t kRaisedSeatLift = 13, kRaisedSeatSide = 4;

// The fishing figure's shift by row 45..53, for vehicle kinds 10 and 12.
constexpr int32_t kFishShift10[2][9] = {{0, 0, -52, -80, -68, 0, 68, 94, 75}, {0, -40, -8, -2, 8, 42, 29, 2, -30}};
constexpr int32_t kFishShift12[2][9] = {{0, 0, -52, -80, -68, 0, 68, 94, 51}, {0, -40, -18, 2, 33, 47, 33, 2, -28}};

uint8_t VehicleKindOf(const TSpritePerson& p) { return p.Vehicle ? p.Vehicle->VehicleKind : 0; }

bool offViewShortcut = true;

}  // namespace

void SetOffViewShortcut(bool on) { offViewShortcut = on; }
bool OffViewShortcut() { return offViewShortcut; }

void THuman::Draw(uint8_t scene, uint8_t mode, int32_t extra, int32_t alpha) {
  TSpriteWorld& w = SpriteWorld();
  TDrawArgs a;
  a.SceneFlag = scene;
  a.Mode = mode;
  a.Alpha = static_cast<uint8_t>(std::clamp(alpha, 0, 255));
  a.Overlay = static_cast<uint32_t>(extra);
  const auto sprite = [&](Trole_show* set, int32_t shape, uint8_t row) {
    TDrawArgs s = a;
    s.FrameOverride = PosePhase;
    DrawSprite(set, shape, row, s);
  };

  if (Id == kSpecialNpc && Kind == 3) return sprite(w.SetNamed("009"), MannequinShape(), 0);
  if (w.PersonInfoShown()) return;
  DeepWater = 0;
  // Out of view first: the tests after it only return as well, and cost more.
  if (FigureOutOfView()) return;
  // Its own fields before the world's question.
  if (MapX == 0 && MapY == 0 && !steady::LocalFights()) return;
  if (ScreenX == 0 && ScreenY == 0) return;
  if (w.FightFieldShown() && scene == 1 && !(Kind == 3 && w.ListedScene(true, true))) return;
  if (w.HidesPerson(Id)) return;
  if (Terrain == 8) DeepWater = 1;

  if (Terrain != 8 || VehicleState != 0) {
    if (steady::LocalFights()) return DrawInFight(a);
    if (Kind == 3 || FightState == 0 || FightState == 4) return DrawAtPeace(a);
    if (Kind != 6 && (FightState == 13 || TeamState != 2)) sprite(w.SetNamed("009"), kFightMarker, 0);
    return;
  }
  DrawOnDeepWater(a);
}

bool THuman::FigureOutOfView() const {
  seams::MainForm& form = base::Service<seams::MainForm>();
  return FigureOutOfView(form.ScreenWidth(), form.ScreenHeight());
}

void THuman::DrawInFight(const TDrawArgs& a) {
  TSpriteWorld& w = SpriteWorld();
  if (Riding && Action == 18) DrawMount();
  DrawAura();
  TDrawArgs figure = a;
  figure.FrameOverride = PosePhase;
  {
    // Its layers are copied as the picture kept of them; a layer lit,
    // blended, marked or turned over is drawn as it comes.
    TFigureDraw kept(this, &FigureHint);
    DrawKeptFigure(kept, figure);
  }
  const uint8_t frameBefore = FrameNo;
  if (OverlayOn && Action != 8 && DrawsOwnFigure(0) && Kind != 2 && Kind != 4 && Kind != 24 && NpcWord2 > 4000 &&
      !Digging) {
    const int32_t shape = NpcWord2 - 1;
    Trole_show* set = w.SelectRoleShowOf(shape, NpcWord2 > 5000 ? "005w" : "004w");
    TDrawArgs s = a;
    s.FrameOverride = PosePhase;
    DrawSprite(set, shape, ActionRow, s);
  }
  if (!ShowsRobotForm()) DrawActionLight();
  FrameNo = frameBefore;
  DrawStarMark();
  DrawStarMark2();
}

void THuman::DrawAtPeace(const TDrawArgs& a) {
  TSpriteWorld& w = SpriteWorld();
  TDrawArgs s = a;
  s.FrameOverride = PosePhase;
  TDrawArgs figure = a;
  figure.FrameOverride = 255;

  if (Kind == 3) {
    const std::span<const uint8_t> rec = w.NpcRecord(Id);
    const uint8_t kind = HumanDrawRecByte(rec, 11);
    if (!rec.empty() && (kind == 6 || kind == 9 || kind == 10)) {
      const uint16_t word = HumanDrawRecWord(rec, 14);
      return DrawSprite(w.SelectRoleShow(word), word, ActionRow, s);
    }
  }
  if (VehicleState == 2 && SlotCode != -2) return DrawOnVehicle(a);
  if (RidePartner == 1 && Swimming == 0 && !(IsOnWater() && w.ListedScene(true, true)) && DrawOnPartner(a)) return;
  if (FigureLayer || PoseKeep) {
    TDrawArgs held = a;
    held.FrameOverride = PosePhase;
    const TFigureDraw kept(this, &FigureHint);
    return DrawFigure(held);
  }
  int32_t lift = 0, side = 0;
  if (HumanDrawIsPlayer(*this) && WorkUtensilNo != 0) {
    seams::HousingUtensils& utensils = base::Service<seams::HousingUtensils>();
    const auto u = utensils.Utensil(utensils.UtensilSlotOf(WorkUtensilNo));
    if (u && u->ItemId == kRaisedSeatUtensil) {
      lift = -kRaisedSeatLift;
      side = u->PictureNumber % 2 != 0 ? kRaisedSeatSide : -kRaisedSeatSide;
    }
  }
  {
    TShift y(ScreenY, lift), x(ScreenX, side);
    DrawAura();
    TFigureDraw kept(this, &FigureHint);
    DrawKeptFigure(kept, figure);
  }
  DrawFloatWord();
  DrawStarMark();
  DrawStarMark2();
}

bool THuman::FigureWalkReplayable() {
  TSpriteWorld& w = SpriteWorld();
  const bool player = HumanDrawIsPlayer(*this);
  if (RidePartner == 1) {
    // The rider is lifted by its own partner's frame, found as the draw finds
    // it; a ridden partner's draw finds no rider of its id, and reads nobody.
    const TSpritePerson* local = w.LocalPlayer();
    const TSpritePerson* owner = local && local->Id == Id ? local : w.PlayerById(Id);
    if (player ? owner != this || Partner == nullptr : owner != nullptr) return false;
  }
  // A partner's walk turns it as the player it follows turns, and the
  // working partner's as the local player works: neither is replayed.
  if (!player && (Class() != TPersonClass::Follower || w.PartnerOwner(*this) != nullptr ||
                  (Id != 0 && w.WorkingPartnerId() == Id))) {
    return false;
  }
  // A fighter is walked again outside the player's own fight, and anyone
  // else inside it.
  if (IsFighter() != steady::LocalFights() || VehicleState == 2 || RidePartner > 1 || Hopping != 0 ||
      AfterImageMode != 0 || AfterImagePass != 0 || Digging != 0 || SpecialFigure2 != 0 || ExtraEquip[12].ItemId != 0 ||
      SlotCode == -2 || NpcKind == 23 || SideWindow != 0) {
    return false;
  }
  return true;
}

namespace {

// A person's drawn fields, read together; the place is added apart, as a
// move, and the pointer flag is what the draw sets.
void AddDrawnFields(TFigureInputs& in, const TSpritePerson& p) {
  const auto* from = reinterpret_cast<const uint8_t*>(&p.Id);
  const auto* end = reinterpret_cast<const uint8_t*>(&p.LookPattern) + sizeof p.LookPattern;
  const auto at = [from](const void* field) {
    return static_cast<std::size_t>(reinterpret_cast<const uint8_t*>(field) - from);
  };
  const std::size_t start = in.Size();
  in.AddBytes(from, static_cast<std::size_t>(end - from));
  if (!in.Complete()) return;
  uint8_t* copy = in.MutableData() + start;
  std::memset(copy + at(&p.ScreenX), 0, sizeof p.ScreenX);
  std::memset(copy + at(&p.ScreenY), 0, sizeof p.ScreenY);
  copy[at(&p.UnderPointer)] = 0;
}

// What lifts a rider: the fields of its partner that place it (the frame
// only where the mount's figure moves with it) and the mount tables' answers.
void AddRiderFields(TFigureInputs& in, const TSpritePerson& rider, const TSpritePerson& partner) {
  seams::PlayerMounts& mounts = base::Service<seams::PlayerMounts>();
  const int32_t figure = mounts.FigureOf(partner.Id);
  const bool frameZero = mounts.IsFrameZeroType(figure);
  // Zeroed whole, so that the padding between the fields compares equal too.
  struct {
    int32_t Id, LookNo, Figure;
    uint8_t FrameNo, ActionRow, RidePartner, FrameZero;
    TPoint Ride, Move, RideOwn;
  } answers;
  std::memset(static_cast<void*>(&answers), 0, sizeof answers);
  answers.Id = partner.Id, answers.LookNo = partner.LookNo, answers.Figure = figure;
  answers.FrameNo = frameZero ? uint8_t{0} : partner.FrameNo;
  answers.ActionRow = partner.ActionRow, answers.RidePartner = partner.RidePartner, answers.FrameZero = frameZero;
  answers.Ride = mounts.RiderOffset(rider.BodyKind, rider.ActionRow, figure);
  answers.Move = mounts.MoveOffset(rider.BodyKind, rider.ActionRow, figure);
  answers.RideOwn = mounts.RiderOffset(rider.BodyKind, rider.ActionRow, partner.LookNo);
  in.Add(answers);
}

}  // namespace

void THuman::FigureInputs(TFigureInputs& in, const TDrawArgs& a) const {
  AddDrawnFields(in, *this);
  if (RidePartner == 1 && Partner) AddRiderFields(in, *this, *Partner);
  in.Add(Vehicle);
  in.Add(Partner);
  in.Add(MainEquip);
  in.Add(ExtraEquip);
  // The frame's stamp is no input: the walk asks of it only whether a frame
  // is due (TFigureDraw::FrameAsked). Nor is the tick count, which only a
  // step of the frame reads, to count it.
  struct TOwn {
    uint32_t OwnerId;
    int32_t NpcRecordNo, ExtraLookNo, NpcWord2, EquipGlow, TintSkillId, WorkUtensilNo, UtensilNo, VehicleItemId;
    uint8_t Standing, DigFrame, PosePhase, PoseOn, PoseKeep, FigureLayer, FishSpot, FishState, SpecialFigure1,
        SpecialFigure2, MorphFigure, AutoGathering, SecondLookNo, UsingUtensil, Seated, Attr31, RobotCopy, Riding,
        RiddenRow, OverlayOn, HopSkip, HopHold, ShapeBodyKind, ShapeLookNo, Bathing, LookLoaded, DeepWater;
    TLookPattern ShapePattern;
    std::array<int32_t, 3> EditDye;
  } own;
  std::memset(&own, 0, sizeof own);  // the padding too
  own.OwnerId = OwnerId;
  own.NpcRecordNo = NpcRecordNo, own.ExtraLookNo = ExtraLookNo, own.NpcWord2 = NpcWord2, own.EquipGlow = EquipGlow;
  own.TintSkillId = TintSkillId, own.WorkUtensilNo = WorkUtensilNo, own.UtensilNo = UtensilNo;
  own.VehicleItemId = VehicleItemId;
  own.Standing = Standing, own.DigFrame = DigFrame, own.PosePhase = PosePhase;
  own.PoseOn = PoseOn, own.PoseKeep = PoseKeep, own.FigureLayer = FigureLayer, own.FishSpot = FishSpot;
  own.FishState = FishState, own.SpecialFigure1 = SpecialFigure1, own.SpecialFigure2 = SpecialFigure2;
  own.MorphFigure = MorphFigure, own.AutoGathering = AutoGathering, own.SecondLookNo = SecondLookNo;
  own.UsingUtensil = UsingUtensil, own.Seated = Seated, own.Attr31 = Attr31, own.RobotCopy = RobotCopy;
  own.Riding = Riding, own.RiddenRow = RiddenRow, own.OverlayOn = OverlayOn, own.HopSkip = HopSkip;
  own.HopHold = HopHold, own.ShapeBodyKind = ShapeBodyKind, own.ShapeLookNo = ShapeLookNo, own.Bathing = Bathing;
  own.LookLoaded = LookLoaded ? 1 : 0, own.DeepWater = DeepWater;
  own.ShapePattern = ShapePattern;
  own.EditDye = EditDye;
  in.Add(own);
  in.Add(a);
  if (IsFighter()) {
    // What the fight answers of a fighter's layers: his marks and robot form,
    // the role window's mark, and the light of one pointed at while a
    // command is awaited.
    TSpriteWorld& w = SpriteWorld();
    const uint16_t robot = FighterRobotId();
    const std::array<uint8_t, 7> fight{SilhouetteByte(),
                                       GuardByte1(),
                                       GuardByte2(),
                                       static_cast<uint8_t>(robot),
                                       static_cast<uint8_t>(robot >> 8),
                                       uint8_t{FighterRobotFlag()},
                                       static_cast<uint8_t>(w.RoleWindowShown() | w.FightAwaitsCommand() << 1)};
    in.Add(fight);
  }
  AddFigureWorld(in);
}

void THuman::DrawKeptFigure(TFigureDraw& kept, const TDrawArgs& a) {
  if (!kept.Open() || !FigureWalkReplayable()) return DrawFigure(a);
  const TFigureInputs& before = kept.Inputs();
  FigureInputs(kept.Inputs(), a);
  if (RidePartner == 1 && Partner) kept.PartnerFramed();
  const int64_t age = FrameAge();
  if (kept.Replay(ScreenX, ScreenY, age, FramePeriod() < age)) {
    UnderPointer = 0;
    FrameCount = kept.ReplayedFrameCount();
    if (kept.ReplayedStep()) StepFrameAsWalked(kept.ReplayedFrameNo());
    kept.WriteKeptFrames(KeptFrames);
    return;
  }
  const std::array<TKeptEntry, kKeptFrames> frames = KeptFrames;
  const double stamped = FrameTime;
  const uint8_t count = FrameCount, frame = FrameNo, ticks = TickCount;
  DrawFigure(a);
  // The walk sets the row's frame count over whatever was there (a ridden
  // partner's is its rider's until then): from the same inputs, the same.
  // A walk that steps the frame moves it on, stamps it and counts it once.
  const uint8_t counted = FrameCount, stepped = FrameNo;
  FrameCount = count, FrameNo = frame;
  TFigureInputs after;
  FigureInputs(after, a);
  FrameCount = counted, FrameNo = stepped;
  const bool timed = kept.SteppedOnce() ? FrameTime != stamped && TickCount == SteppedTickCount(ticks)
                                        : FrameTime == stamped && FrameNo == frame && TickCount == ticks;
  kept.Walked(before == after && timed, counted, stepped);
  // The frames its look-ups found, kept for a failed look-up to bring back:
  // a replay of the walk keeps them as well.
  for (std::size_t k = 0; k < kKeptFrames; ++k) {
    if (std::memcmp(&KeptFrames[k], &frames[k], sizeof frames[k]) != 0) kept.KeptFrameWritten(k, KeptFrames[k].Frame);
  }
}

void THuman::DrawOnVehicle(const TDrawArgs& a) {
  TSpriteWorld& w = SpriteWorld();
  const uint8_t kind = VehicleKindOf(*this);
  const auto fishing = [&](const int32_t(&shift)[2][9]) {
    // Rows outside 45..53 have no entry: no shift.
    const bool listed = HumanDrawBetween(ActionRow, kFishRowFirst, kFishRowLast);
    const int32_t i = ActionRow - kFishRowFirst;
    TShift x(ScreenX, listed ? shift[0][i] : 0);
    TShift y(ScreenY, listed ? shift[1][i] : 0);
    if (!Fishing) return;
    TDrawArgs s = a;
    s.FrameOverride = PosePhase;
    DrawSprite(w.SetNamed("009"), BodyKind + 9001 + 4 * ((FishSpot - 1) / 2), ActionRow, s);
  };
  if (TeamState != 2 && ActionRow == 46 && kind == 12) fishing(kFishShift12);
  THuman* vehicle = AsHuman(Vehicle);
  if (vehicle) vehicle->DrawVehicleBody(a);
  DrawVehicleRiders(a.Mode, a.Alpha);
  if (TeamState != 2 && vehicle && vehicle->HasFrontLayer()) vehicle->DrawVehicleFront(a);
  if (kind == 10) fishing(kFishShift10);
  if (ActionRow != 46 && kind == 12) fishing(kFishShift12);
}

bool THuman::DrawOnPartner(const TDrawArgs& a) {
  TSpriteWorld& w = SpriteWorld();
  TSpritePerson* local = w.LocalPlayer();
  TSpritePerson* owner = local && local->Id == Id ? local : w.PlayerById(Id);
  TSpritePerson* partner = owner ? w.MountedPartner(*owner) : nullptr;
  if (partner == nullptr || !(RiddenRow || partner->RidePartner == 2)) return false;
  if (THuman* shown = AsHuman(partner)) shown->Shown = 1;
  partner->ShadowOn = 1;
  partner->FrameCount = FrameCount;
  const int32_t ridingRow = w.RidingAction(*partner);
  if (ridingRow >= 0) partner->ActionRow = static_cast<uint8_t>(ridingRow);
  partner->ScreenX = ScreenX;
  partner->ScreenY = ScreenY;
  w.DrawFollowNpc(*partner);
  if (Standing && ActionRow < 18) ActionRow = static_cast<uint8_t>(ActionRow + 10);
  const std::span<const uint8_t> rec = w.NpcRecord(partner->Id);
  const uint16_t classWord = HumanDrawRecWord(rec, 81);
  const int32_t word = classWord / 1000 == 4 ? 4000 : classWord / 1000 == 5 ? 5000 : HumanDrawRecWord(rec, 14);
  SetAction(RidePoseAction(word));
  ShadowOn = 0;
  TDrawArgs figure = a;
  figure.FrameOverride = 255;
  TFigureDraw kept(this, &FigureHint);
  DrawKeptFigure(kept, figure);
  return true;
}

uint8_t THuman::RidePoseAction(int32_t pictureWord) {
  return base::Service<seams::PlayerMounts>().IsTallMount(pictureWord) ? 46 : 18;
}

void THuman::DrawOnDeepWater(const TDrawArgs& a) {
  TSpriteWorld& w = SpriteWorld();
  if (TeamState == 4) return;
  TDrawArgs s = a;
  s.FrameOverride = PosePhase;
  const uint8_t d = ActionDirection(ActionRow);
  if (FightState != 0 && FightState != 4) {
    Standing = 0;
    if (Kind == 3) return DrawSprite(w.SetNamed("001"), 1016, FacedAction(IdleAction()), s);
    return DrawSprite(w.SetNamed("009"), kFightMarker, 0, s);
  }
  if (SpecialFigure1) {
    SetAction(8);
    return DrawSprite(w.SetNamed(w.DataLevel() >= 2 ? "009" : "009_01"), 9017, ActionRow, s);
  }
  if (SpecialFigure2 && !w.CastleCanAttack(Id)) {
    ActionRow = 0;
    FrameNo = 0;
    TShift lift(ScreenY, -60);
    const bool old = w.DataLevel() < 2;
    if (BodyKind == 3) DrawSprite(w.SetNamed(old ? "004f_01" : "004f"), SecondLookNo + 4641, 0, s);
    if (BodyKind == 4) DrawSprite(w.SetNamed(old ? "005f_01" : "005f"), SecondLookNo + 5641, 0, s);
    return;
  }
  const bool three = BodyKind == 3;
  if (HumanDrawIsPlayer(*this)) {
    if (BodyKind != 3 && BodyKind != 4) return;
    DrawSprite(w.SetNamed(three ? "004" : "005"), LookNo + (three ? 4000 : 5000), static_cast<uint8_t>(d + 66), s);
    DrawSprite(w.SetNamed(three ? "004h" : "005h"), SecondLookNo + (three ? 4100 : 5100), d, s);
    return;
  }
  if (Kind == 4 || Kind == 14 || Kind == 24) {
    const std::span<const uint8_t> rec = w.NpcRecord(Id);
    const uint16_t classWord = HumanDrawRecWord(rec, 81);
    if (classWord / 1000 == 4 || classWord / 1000 == 5) {
      const bool four = classWord / 1000 == 4;
      DrawSprite(w.SetNamed(four ? "004" : "005"), four ? 4000 : 5000, static_cast<uint8_t>(d + 66), s);
      DrawSprite(w.SetNamed(four ? "004h" : "005h"), classWord, d, s);
      return;
    }
    const uint16_t word = HumanDrawRecWord(rec, 14);
    return DrawSprite(w.SelectRoleShow(word), word, d, s);
  }
  if (Kind == 16) DrawSprite(w.SetNamed("001"), 1043, FacedAction(IdleAction()), s);
}

}  // namespace actors
