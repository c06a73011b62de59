// Throws at a map point (23/249) and the reaction of persons walking through
// the spots they leave (THumManage.RevThrow, THumManage.StepReaction).
#include <string>

#include "actors/hum_manage.h"
#include "base/service.h"
#include "gamedb/rules/rule_predicates.h"
#include "media/effects/effect_manage.h"
#include "media/effects/effect_objects.h"
#include "media/sound/sound_system.h"
#include "net/protocol.h"
#include "platform/files/files.h"
#include "seams/shell.h"
#include "world/map_object.h"

namespace actors {
namespace {

// Values of SpotState, telling StepReaction when to restore the saved pose: at its next call for a
// spot, at the end frame for a throw.
constexpr uint8_t kSpotRunning = 1, kThrowRunning = 2;
constexpr uint8_t kThrowAction = 34, kSpotAction = 30;
// Distances on the screen: beyond 150 sideways or 100 up or down a target counts as lying in that
// direction, nearer it counts as level.
constexpr int32_t kSideReach = 150, kUpReach = 100, kThrowLift = 50;
// One still frame thrown in an arc, on its map point, 10 px lower than drawn.
constexpr int32_t kThrowFrameMs = 10;
constexpr uint8_t kThrowArc = 4, kThrowYOffset = 10, kThrowAnchor = 1;
constexpr double kThrowSpeed = 0.36;

// The standing row of the facing a throw ends in, by horizontal part h and
// vertical part v (h * 10 + v); 11, a target close by, keeps the side's row.
uint8_t StandingRowTowards(int32_t hv, uint8_t sideRow) {
  // A target far right and far up has h 2 and v 0, so 20 selects row 15. Results run from 8 to 15.
  switch (hv) {
    case 0:
      return 9;
    case 1:
      return 10;
    case 2:
      return 11;
    case 10:
      return 8;
    case 12:
      return 12;
    case 20:
      return 15;
    case 21:
      return 14;
    case 22:
      return 13;
    default:
      return sideRow;
  }
}

// A person on his target point is standing; otherwise he is still walking.
bool OnTarget(const THuman& p) { return p.MapX == p.TargetX && p.MapY == p.TargetY; }

// A sound file under the program directory, played when it exists.
void PlayProgramSound(const std::string& name) {
  // Without a file system, or when the file is absent, the call stays silent.
  platform::FileSystem* files = base::Service<seams::RoadShell>().Files();
  const std::string path = "sound\\" + name;
  if (files && files->Exists(path)) media::PlaySoundEffect(path);
}

void StartThrowEffect(uint8_t kind, TPoint from, TPoint to) {
  media::TZK_EffectManage* effects = media::EffectObjects().TimedEffects;
  if (!effects || (kind != 1 && kind != 2)) return;
  media::TLightSettings s;
  s.Interval = kThrowFrameMs;
  // First and last frame are equal, so the thrown picture does not animate while it flies.
  s.FirstFrame = s.LastFrame = s.FrameRows = 1;
  s.Mode = kThrowArc;
  s.X = from.X, s.Y = from.Y;
  s.Level = 255;
  s.Loop = 1;
  s.YOffset = kThrowYOffset;
  s.TargetX = to.X, s.TargetY = to.Y;
  s.Speed = kThrowSpeed;
  effects->Trigger(kind == 1 ? "3794" : "3431", s, kThrowAnchor, kind);
}

}  // namespace

// Ignored while the local player fights or when the thrower is not found. The thrower's pose and
// the flying effect are decided separately, so a thrower who is walking still throws, without
// changing his pose.
void THumManage::RevThrow(uint8_t kind, int32_t throwerId, int32_t targetX, int32_t targetY) {
  THuman& local = LocalPlayer();
  if (local.FightState != 0) return;
  world::TMap* map = Map();
  // The target arrives in map coordinates and is moved into screen coordinates, because it is
  // compared with the thrower's screen position.
  const TPoint target{targetX - (map ? map->ViewX : 0), targetY - (map ? map->ViewY : 0)};
  THuman* thrower = throwerId == local.Id ? &local : Player(FindPlayerSlot(throwerId));
  if (!thrower) return;
  THuman& t = *thrower;
  const TPoint from{t.ScreenX, t.ScreenY};
  if (t.Action != 0 && t.Action != 18 && t.Action != 66 && OnTarget(t)) {
    // With the thrower at x 400, a target at 600 passes 550 and gives h 2, while one at 500 gives
    // h 1.
    const int32_t h = target.X > from.X + kSideReach ? 2 : target.X < from.X - kSideReach ? 0 : 1;
    const int32_t v = target.Y > from.Y + kUpReach ? 2 : target.Y < from.Y - kUpReach ? 0 : 1;
    const bool right = target.X > from.X;
    t.SetAction(kThrowAction);
    // Row and frames are assigned after SetAction, so these values are the ones that hold.
    t.ActionRow = right ? 35 : 34;
    t.FrameCount = right ? 6 : 2;
    t.WalkFacing = t.ActionRow;
    t.FrameNo = 0;
    t.EndFrame = 3;
    t.SpotState = kThrowRunning;
    // StepReaction restores the saved standing pose once FrameNo reaches EndFrame.
    t.SavedAction = 8;
    t.SavedRow = StandingRowTowards(h * 10 + v, right ? 14 : 10);
    t.SavedFacing = t.SavedRow;
  }
  if (kind != 1 && kind != 2) return;
  StartThrowEffect(kind, {from.X, from.Y - kThrowLift}, target);
  PlayProgramSound("wav1608.wav");
}

// Slot 0 is the local player. An earlier reaction is undone first, so a person still inside a spot
// has his real pose saved again rather than the reaction's.
void THumManage::StepReaction(int32_t slot) {
  THuman* person = slot == 0 ? &LocalPlayer() : Player(slot);
  if (!person) return;
  THuman& p = *person;
  if (p.SpotState == kSpotRunning || (p.SpotState == kThrowRunning && p.FrameNo == p.EndFrame)) {
    p.ActionRow = p.SavedRow;
    p.WalkFacing = p.SavedFacing;
    p.Action = p.SavedAction;
    // The saved action is put back before SetAction chooses anew: 8 for a person who has arrived,
    // 0 for one still under way.
    p.SetAction(OnTarget(p) ? 8 : 0);
    p.SpotState = p.SavedRow = p.SavedFacing = p.SavedAction = 0;
  }
  media::TZK_EffectManage* effects = media::EffectObjects().TimedEffects;
  // No effect manager means no spot; only results 1 and 2 cause a reaction.
  const uint8_t spot = effects ? effects->HitTest(p.MapX, p.MapY) : 0;
  if (spot != 1 && spot != 2) return;
  // Persons who are occupied, seated, fighting or riding, and staff, keep their pose and make no
  // sound.
  if (p.Fishing || p.AutoGathering || p.UsingUtensil || p.Seated || p.FightState != 0 || p.VehicleItemId != 0 ||
      p.RidePartner == 1 || IsStaffId(p.Id))
    return;
  // Must run before SetAction below, or the reaction's own pose would be saved. A standing person
  // saves nothing, so the restore above does not apply to him.
  if (!OnTarget(p)) {
    p.SavedRow = p.ActionRow;
    p.SavedFacing = p.WalkFacing;
    p.SavedAction = p.Action;
    p.SpotState = kSpotRunning;
  }
  p.SetAction(kSpotAction);
  if (slot != 0 && OnTarget(p)) p.WalkFacing = p.ActionRow;
  const uint8_t sex = gamedb::SexOfBody(p.BodyKind);
  // A body for which SexOfBody gives neither 1 nor 2 reacts silently.
  if (sex == 1) PlayProgramSound("SEB0173.wav");
  if (sex == 2) PlayProgramSound("SEB0221.wav");
}

}  // namespace actors
