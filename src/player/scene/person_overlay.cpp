// TBasePlayer.UpdateOverlay: the per-frame draw of a player-like person. The
// stall sign under or over the figure, the bobbing and depth shade of a
// swimmer in the water scenes, the party and leader signs, and the lights
// over the person (spark, the three firework places, the wait sign, the
// appear light and the rocket firework).
#include <memory>
#include <optional>
#include <string>

#include "actors/hum_manage.h"
#include "actors/persons/pass_clock.h"
#include "actors/sprite_world.h"
#include "base/service.h"
#include "base/vehicles.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/rules/staff_rights.h"
#include "media/effects/light.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/emblems/ensign.h"
#include "net/control_fields.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "player/base_player.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "player/scene/effect_sprites.h"
#include "player/scene/scene_rules.h"
#include "seams/events.h"
#include "seams/guild.h"
#include "seams/hud_settings.h"
#include "seams/shell.h"
#include "seams/widgets.h"
#include "world/map_object.h"

namespace player {
namespace {

constexpr uint16_t kBathScene = 11099;
constexpr uint8_t kHoverClass = 3;
constexpr int32_t kPlainShade = 100;
constexpr int32_t kShadedTo = 1000;
constexpr int32_t kDrawnBelow = 100;
constexpr uint8_t kSignedStall = 3;  // the sign kind drawn under the figure
constexpr uint8_t kWaterGround = 2;
constexpr uint8_t kLeader = 1, kMember = 2;
constexpr uint8_t kOtherPlayer = 2;  // the person's kind
constexpr uint32_t kLeaderSignMs = 200;
constexpr int32_t kLeaderSignFrames = 6;
constexpr double kWaitSignMs = 500;
constexpr int32_t kWaitSignFrames = 3;  // 32 x 32 each
constexpr int32_t kSparkLight = 10247, kFireworkLight = 10251, kFireworkBloom = 10252;
constexpr uint8_t kFireworkIdle = 5;
constexpr double kMsPerDay = 86400000.0;
// The party sign and the leader's six-frame strip: pictures of ours, as no
// name is given for them.
constexpr const char* kTeamSign = "Sign_Team";
constexpr const char* kLeaderSign = "Sign_Leader";
constexpr const char* kWaitSign = "Waiteven";

bool AtPeace(uint8_t fightState) { return fightState == 0 || fightState == 4; }

actors::THuman* LocalPerson() {
  actors::THumManage* m = actors::HumManage();
  return m ? &m->LocalPlayer() : nullptr;
}

TPoint ViewOrigin() {
  actors::THumManage* m = actors::HumManage();
  const world::TMap* map = m ? m->Map() : nullptr;
  return map ? TPoint{map->ViewX, map->ViewY} : TPoint{};
}

bool RidesHoverVehicle(const actors::THuman& p) {
  return base::VehicleKindClass(base::ItemToVehicleKind(p.VehicleItemId)) == kHoverClass;
}

// Frame f (0-based) of a strip whose frames stand one below the other.
void DrawStripFrame(media::TQo_CachePicDB& pictures, int32_t strip, int32_t f, int32_t frames, int32_t x, int32_t y) {
  const int32_t w = pictures.GetPicWidth(strip), h = pictures.GetPicHeight(strip) / frames;
  pictures.DrawClipped(strip, x, y, TRect{0, f * h, w, f * h + h}, 1, 0);
}

// Another person's shade in the tilted water scene: 35 at the top of the
// screen, one more every 5 px down.
int32_t OtherDepthShade(int32_t screenY) { return screenY / 5 + 35; }

media::TLightSettings NumberedOnce(int32_t interval, int32_t x, int32_t y) {
  media::TLightSettings s;
  s.Interval = interval;
  s.FirstFrame = 1;
  s.LastFrame = 14;
  s.FrameRows = 14;
  s.Mode = 2;
  s.X = x;
  s.Y = y;
  s.Level = 255;
  s.Loop = 1;
  s.Speed = 0.36;
  return s;
}

// The firework stage that follows a finished one, by the place's state.
struct TFireworkStage {
  int32_t Light;
  int32_t Interval;
  int32_t Spread;  // the last setting is Random(Spread) + 5
};
constexpr TFireworkStage kFireworkStages[] = {{kFireworkLight, 20, 7},
                                              {kFireworkLight, 20, 8},
                                              {kFireworkLight, 40, 9},
                                              {kFireworkLight, 60, 10},
                                              {kFireworkBloom, 4000, 0}};

// The emblem's offset for a rider: a vehicle seat's rider offset (the
// driver's for seats 2..4), or the lift over a ridden partner.
TPoint EmblemRideOffset(const actors::THuman& p) {
  if (p.VehicleState == 2 && p.Vehicle) {
    const uint8_t kind = p.Vehicle->VehicleKind;
    if (p.Seat == 1) return base::GetRideOffset(p.BodyKind, p.ActionRow, 1, kind, 0, 0);
    actors::THumManage* m = actors::HumManage();
    if (p.Seat < 2 || p.Seat > 4 || !m) return {};
    const int32_t owner = p.Vehicle->VehicleOwnerId;
    const actors::THuman* driver =
        m->LocalPlayer().Id == owner ? &m->LocalPlayer() : m->Player(m->FindPlayerSlot(owner));
    return driver ? base::GetRideOffset(driver->BodyKind, driver->ActionRow, 2, kind, 0, 0) : TPoint{};
  }
  if (p.RidePartner != 1 || (p.Terrain == 8 && p.VehicleState == 0)) return {};
  actors::TSpriteWorld& w = actors::SpriteWorld();
  const actors::TSpritePerson* partner = w.MountedPartner(p);
  if (!partner) return {};
  const std::span<const uint8_t> rec = w.NpcRecord(partner->Id);
  constexpr std::size_t kRideByte = 93;
  const int32_t lift = kRideByte < rec.size() && rec[kRideByte] == 1 ? 98 : 30;
  return {0, lift - p.MountLift};
}

// The answers every player's overlay and emblem ask of the local player, the
// windows and the settings, none of which a person's draw changes: read once
// a people pass, each at its first question, and afresh outside a pass.
class TOverlayWorld {
 public:
  static TOverlayWorld& Now() {
    thread_local TOverlayWorld kept;
    const uint64_t pass = actors::PeoplePassNumber();
    if (pass == 0 || kept.pass_ != pass) {
      kept = TOverlayWorld{};
      kept.pass_ = pass;
    }
    return kept;
  }
  uint16_t Scene() {
    if (scene_ < 0) scene_ = LocalPlayerScene();
    return static_cast<uint16_t>(scene_);
  }
  // The listed scene usable in any fight and form, and in those it allows.
  bool ListedPlain() {
    return Asked(listedPlain_, [&] { return gamedb::IsListedSceneUsable(Scene(), true, true); });
  }
  bool Listed() {
    return Asked(listed_, [&] { return gamedb::IsListedSceneUsable(Scene(), false, false); });
  }
  bool LocalSwims(const actors::THuman& local) {
    return Asked(localSwims_, [&] { return local.IsSwimming(); });
  }
  bool Hidden() {
    return Asked(hidden_, [] {
      if (base::Service<seams::Events>().PlayerInfoPanelShown()) return true;
      const TPlayer* me = LocalPlayer();
      return me && me->SceneHidden;
    });
  }
  bool QuestionShown() {
    return Asked(question_, [] { return base::Service<seams::MainForm>().WindowShown("TQo_TalkMsgFormPlus"); });
  }
  bool OrgansShown(bool own) {
    using Box = actors::TSpriteWorld::TInfoBox;
    return Asked(own ? ownOrgans_ : otherOrgans_,
                 [&] { return actors::SpriteWorld().ShowsInfo(own ? Box::OwnOrgan : Box::OtherOrgans); });
  }
  uint8_t NameMode() {
    if (nameMode_ < 0) nameMode_ = base::Service<seams::HudSettings>().PlayerNameMode();
    return static_cast<uint8_t>(nameMode_);
  }

 private:
  static bool Asked(int8_t& kept, auto ask) {
    if (kept < 0) kept = ask() ? 1 : 0;
    return kept != 0;
  }
  uint64_t pass_ = 0;
  int32_t scene_ = -1;
  int16_t nameMode_ = -1;
  int8_t listedPlain_ = -1, listed_ = -1, localSwims_ = -1, hidden_ = -1, question_ = -1, ownOrgans_ = -1,
         otherOrgans_ = -1;
};

// The settings window's name mode decides whose emblems show (1 all).
bool EmblemShownByMode(const actors::THuman& p, const actors::THuman& local) {
  const uint8_t mode = TOverlayWorld::Now().NameMode();
  if (mode <= 1 || mode > 5 || p.Kind == 1 || p.UnderPointer) return true;
  if (mode == 4) return local.LeaderId != 0 && p.LeaderId == local.LeaderId;
  return mode == 5 && p.Id != 0 && p.LeaderId == p.Id;
}

}  // namespace

void TBasePlayer::DrawEmblem() {
  // Most players have no organisation: their emblem reads one field.
  if (EmblemIndex == -1 || !pictures_) return;
  const actors::THuman* local = LocalPerson();
  if (!local) return;
  TOverlayWorld& world = TOverlayWorld::Now();
  const bool own = Kind == 1;
  if (!world.OrgansShown(own)) return;
  if (!own) {
    if (actors::SpriteWorld().MarkedAttackable(Id)) return;
    if (world.ListedPlain() && IsSwimming() != world.LocalSwims(*local)) return;
  }
  if (world.QuestionShown() || Shown == 0) return;
  if (TeamState == kMember && (Standing == 0 || !AtPeace(FightState))) return;
  if (!EmblemShownByMode(*this, *local)) return;
  const media::TEnsign* emblem = base::Service<seams::Guild>().OrgEmblem(EmblemIndex);
  if (!emblem) return;
  const TPoint d = EmblemRideOffset(*this);
  const int32_t x = ScreenX + d.X - static_cast<int32_t>(Name.size()) * 4 - 25;
  const int32_t y = ScreenY - NamePlateHeight + d.Y - (local->MoveOn != 0 ? 55 : 17);
  media::DrawEnsign(pictures_->DXDraw, *emblem, x, y);
}

void TBasePlayer::DrawInfo(int32_t dx, int32_t dy, uint8_t side) {
  // An unseen staff member's plate would tell where he stands.
  if (OverlayHidden()) return;
  THuman::DrawInfo(dx, dy, side);
}

bool TBasePlayer::OverlayHidden() const {
  if (Shown == 0 || (!AtPeace(FightState) && TeamState == kMember) || TOverlayWorld::Now().Hidden()) return true;
  const uint8_t idKind = gamedb::StaffKindOf(Id);
  return Kind == 2 && (idKind == 105 || idKind == 106);
}

bool TBasePlayer::OverlayStill() const {
  if (Kind != kOtherPlayer || StallOpen() || TeamSignOn || TeamState == kLeader || !FloatWord.empty() || SparkLight ||
      WaitSignOn || RocketOn || (!AppearDone && AppearLight))
    return false;
  for (int32_t place = 1; place <= kFireworkPlaces; ++place)
    if (FireworkLights[static_cast<std::size_t>(place)]) return false;
  return true;
}

bool TBasePlayer::OverlayOffView() const { return actors::OffViewShortcut() && OverlayStill() && FigureOutOfView(); }

bool TBasePlayer::QuietOffView(const actors::TQuietView& view) const {
  // Those in view first: most of the people the list asks are.
  if (!view.Possible || !FigureOutOfView(view.Width, view.Height) || EmotionNo != 0 || !BubbleText.empty() ||
      EmblemIndex != -1 || !OverlayStill() || !InfoOffView())
    return false;
  if (view.SceneQuiet < 0) {
    TOverlayWorld& world = TOverlayWorld::Now();
    view.SceneQuiet = !world.ListedPlain() && world.Scene() != kBathScene && !world.Listed() ? 1 : 0;
  }
  return view.SceneQuiet != 0;
}

void TBasePlayer::KeepQuietOverhead(bool nameShown) {
  if (nameShown) BubbleY = OffViewBubbleY();
  BubbleTime = 0;  // as an empty bubble's draw leaves it
}

void TBasePlayer::UpdateOverlay() {
  const bool offView = OverlayOffView();
  TOverlayWorld& world = TOverlayWorld::Now();
  // Off view in a plain scene with the depth already 0, hidden or not, the
  // overlay leaves it all as it is: its other questions need not be asked.
  if (offView && DeepWater == 0) {
    if (!world.ListedPlain() && world.Scene() != kBathScene && !world.Listed()) return;
  }
  if (OverlayHidden()) return;
  const uint16_t scene = world.Scene();
  const bool listedPlain = world.ListedPlain();
  // The water scenes move and shade the figure before its test.
  if (offView && !listedPlain && scene != kBathScene && !world.Listed()) {
    DeepWater = 0;  // as the figure's draw leaves it (the info panel is shut: OverlayHidden)
    return;
  }
  DrawStallSign(true);
  if (listedPlain || scene == kBathScene) DrawInWaterScene(scene != kBathScene);
  if (scene != kBathScene) {
    const actors::THuman* local = LocalPerson();
    // Poses are drawn by the figure draw itself in the plain scenes.
    if (!world.Listed() || (!IsSwimming() && !(local && world.LocalSwims(*local)))) Draw(1, 1, 0, 255);
  }
  DrawSigns();
  DrawFloatWord();
  DrawStallSign(false);
  DrawLights();
  DrawRocketFirework();
}

void TBasePlayer::DrawStallSign(bool beforeFigure) {
  if (StallSignPic == -1 || !pictures_) return;
  const actors::THuman* local = LocalPerson();
  if (local && !AtPeace(local->FightState)) return;
  const bool itemOrUtensil = ItemStallOpen || UtensilStallOpen;
  const bool drawn = beforeFigure ? (itemOrUtensil && StallSignKind == kSignedStall) || PartnerStallOpen
                                  : itemOrUtensil && StallSignKind != kSignedStall;
  if (!drawn) return;
  const int32_t w = pictures_->GetPicWidth(StallSignPic), h = pictures_->GetPicHeight(StallSignPic);
  pictures_->Draw(StallSignPic, ScreenX - w / 2, ScreenY - h / 2, 1, 0);
}

void TBasePlayer::DrawInWaterScene(bool listed) {
  const actors::THuman* local = LocalPerson();
  const net::ControlFields* control = base::Service<seams::MainForm>().Control();
  if (!IsSwimming() || !(local && local->IsSwimming()) || (control && control->RecvHold == 1)) {
    DrawScale = kPlainShade;
    return;
  }
  const bool hovers = RidesHoverVehicle(*this);
  if (!hovers) StepFloatOffset(*this, platform::GetClock().TickCount());
  const TPoint kept{ScreenX, ScreenY};
  if (listed && Kind != 1) {
    const TPoint tilted = gamedb::PerspectivePoint(kept);
    ScreenX = tilted.X;
    ScreenY = tilted.Y;
  }
  if (listed && ScreenY >= 0 && ScreenY <= kShadedTo) DrawScale = OtherDepthShade(ScreenY);
  const bool drawn = !listed || ScreenY > kDrawnBelow;
  if (!AtPeace(FightState) || hovers) {
    FloatOffset = 0;
    if (drawn) Draw(1, 1, 0, 255);
  } else if (drawn) {
    ScreenY += FloatOffset;
    DrawHandItem();
  }
  ScreenX = kept.X;
  ScreenY = kept.Y;
}

void TBasePlayer::DrawSigns() {
  if (!pictures_ || (!TeamSignOn && TeamState != kLeader)) return;
  const actors::THuman* local = LocalPerson();
  // The local player's moving flag, not whether he walks now.
  const bool moving = local && local->MoveOn != 0;
  const int32_t a = RidePartner != 0 && moving && AtPeace(local->FightState) ? 10 : 0;
  const int32_t h = NamePlateHeight;
  const int32_t y = moving ? ScreenY - a - h - 17 : ScreenY - a - h / 2 - 20;
  if (TeamSignOn && !(Terrain == kWaterGround && TeamState == kMember)) {
    const int32_t sign = pictures_->GetPicIndex(kTeamSign);
    if (sign >= 0) pictures_->Draw(sign, ScreenX - 10, y, 1, 0);
  }
  if (TeamState != kLeader) return;
  const uint32_t now = platform::GetClock().TickCount();
  if (now - LeaderSignTick >= kLeaderSignMs) {
    LeaderSignTick = now;
    LeaderSignFrame = static_cast<uint8_t>((LeaderSignFrame + 1) % kLeaderSignFrames);
  }
  const int32_t strip = pictures_->GetPicIndex(kLeaderSign);
  if (strip >= 0)
    DrawStripFrame(*pictures_, strip, LeaderSignFrame, kLeaderSignFrames, moving ? ScreenX - 10 : ScreenX - 7, y);
}

void TBasePlayer::DrawLights() {
  if (SparkLight && Runs(SparkLight)) DrawSpriteAt(*SparkLight, ScreenX + 9, ScreenY);
  if (SparkLight && !Runs(SparkLight)) SparkLight.reset();
  DrawFireworkLights();
  if (WaitSignOn && AtPeace(FightState) && pictures_) {
    const double now = platform::GetClock().Now();
    if ((now - WaitSignTime) * kMsPerDay >= kWaitSignMs) {
      WaitSignTime = now;
      WaitSignFrame = static_cast<uint8_t>(WaitSignFrame % 3 + 1);
    }
    if (WaitSignPic < 0) WaitSignPic = pictures_->GetPicIndex(kWaitSign);
    const int32_t f = WaitSignFrame >= 1 ? WaitSignFrame - 1 : 0;
    if (WaitSignPic >= 0) DrawStripFrame(*pictures_, WaitSignPic, f, kWaitSignFrames, ScreenX + 15, ScreenY - 100);
  }
  if (!AppearDone && AppearLight) {
    if (Runs(AppearLight))
      DrawSpriteAt(*AppearLight, ScreenX, ScreenY - 15);
    else
      AppearDone = true;
  }
}

void TBasePlayer::DrawFireworkLights() {
  std::optional<TPoint> seen;  // the view, asked only for a light
  for (int32_t place = 1; place <= kFireworkPlaces; ++place) {
    std::unique_ptr<media::TLight>& light = FireworkLights[static_cast<std::size_t>(place)];
    if (!light) continue;
    if (!seen) seen = ViewOrigin();
    const TPoint view = *seen;
    uint8_t& state = FireworkState[static_cast<std::size_t>(place)];
    if (Runs(light)) {
      DrawSpriteAt(*light, light->GroundX - view.X, light->GroundY - view.Y);
      continue;
    }
    if (state >= kFireworkIdle) continue;
    const TFireworkStage& next = kFireworkStages[state];
    media::TLightSettings s = NumberedOnce(next.Interval, light->GroundX - view.X, light->GroundY - view.Y);
    if (next.Light == kFireworkBloom) {
      s.TargetX = s.TargetY = FireworkColour[static_cast<std::size_t>(place)];
    } else {
      s.Speed = platform::Random(next.Spread) + 5;
    }
    const int32_t gx = light->GroundX, gy = light->GroundY;
    light->StartByNumber(next.Light, s);
    light->GroundX = gx, light->GroundY = gy;
    ++state;
  }
}

void TBasePlayer::StartSparkLight() {
  if (!pictures_) return;
  if (!SparkLight) SparkLight = std::make_unique<media::TLight>(*pictures_);
  SparkLight->StartByNumber(kSparkLight, NumberedOnce(80, ScreenX + 9, ScreenY));
}

void TBasePlayer::StartFirework(uint8_t place, uint8_t colour) {
  if (place < 1 || place > kFireworkPlaces) return;
  uint8_t& state = FireworkState[place];
  if (state != 0 && state != kFireworkIdle) return;
  FireworkColour[place] = colour;
  state = 0;
  if (!pictures_) return;
  std::unique_ptr<media::TLight>& light = FireworkLights[place];
  if (!light) light = std::make_unique<media::TLight>(*pictures_);
  const int32_t x = MapX + 50 * place - 100 + platform::Random(50);
  const int32_t y = MapY + 20 + platform::Random(40);
  const TPoint view = ViewOrigin();
  media::TLightSettings s = NumberedOnce(40, x - view.X, y - view.Y);
  s.Speed = platform::Random(30) + 30;
  light->StartByNumber(kFireworkLight, s);
  light->GroundX = x, light->GroundY = y;
}

void TBasePlayer::ShowWaitSign() {
  WaitSignOn = true;
  WaitSignFrame = 1;
  WaitSignTime = platform::GetClock().Now();
}

}  // namespace player
