/*
 * Builds the player-like person and looks after what hangs on him: the appear light, the seat and
 * ride figures, the stall sign, the bubble and the partner followers. Follower rows may be made
 * late, so what happened to all rows is remembered in placed_ and unmadeHidden_, and FollowerRow
 * applies it to a new row.
 */
#include "player/base_player.h"

#include "media/effects/light.h"
#include "platform/system/clock.h"
#include "player/partners/horse.h"
#include "seams/items_objects.h"

namespace player {
namespace {

constexpr int32_t kSeatFigureKey = -2;
constexpr uint16_t kNamePlateHeight = 90;
constexpr uint16_t kSecondPlateHeight = 80;
constexpr uint8_t kLookReset = 4;

}  // namespace

TBasePlayer::TBasePlayer(int32_t pickKey, media::TQo_CachePicDB* pictures, TKeptParts* kept)
    : actors::THuman(pickKey, pictures, kept ? &kept->Lights : nullptr), pictures_(pictures) {
  SetClass(actors::TPersonClass::OtherPlayer);
  AppearDone = false;
  if (kept && pictures) AppearLight = std::move(kept->AppearLight);
  StartAppearLight();
  CloverOn = false;
  ExpPotionKind = 0;
  LookPattern.fill(kLookReset);
  NamePlateHeight = kNamePlateHeight;
  PlateOffset = kSecondPlateHeight;  // the plate's height on the fight field
  StallSignPic = -1;
  EmblemIndex = -1;  // no organisation
  LeaderSignTick = platform::GetClock().TickCount();
  WaitSignOn = false;
  RoomByte = 0;  // HouseMode
  RocketBurstShown = false;
  AuraNo = 0;
  // A kept figure changes owner and is made anew in its old storage, which spares an allocation.
  if (kept && kept->SeatFigure) {
    SeatFigure = std::move(kept->SeatFigure);
    RemakeKeepingLights(*SeatFigure, kSeatFigureKey, pictures);
  } else {
    SeatFigure = std::make_unique<actors::THuman>(kSeatFigureKey, pictures);
  }
  ClearBubble();
  BubbleFrameCount = 0;
  BubbleIconFrame = 0;
}

// The other owned objects go with their members.
TBasePlayer::~TBasePlayer() { FreeFireworkLights(); }

void TBasePlayer::StartAppearLight() {
  if (!pictures_) return;
  if (!AppearLight) AppearLight = std::make_unique<media::TLight>(*pictures_);
  media::TLightSettings s;
  s.Interval = 200;
  s.FirstFrame = 1;
  s.LastFrame = 15;
  s.FrameRows = 15;
  s.Mode = 2;
  s.X = ScreenX;
  s.Y = ScreenY;
  s.Level = 8;
  s.Loop = 1;
  s.YOffset = 30;
  s.TargetX = 0;
  s.TargetY = 0;
  s.Speed = 0.36;
  AppearLight->Start("S10882", s);
}

// For a person already in view the light is left as it is; only the flag changes.
void TBasePlayer::ArmAppearLight(bool shownAlready) {
  AppearDone = shownAlready;
  if (!shownAlready) StartAppearLight();
}

void TBasePlayer::FreeFireworkLights() {
  for (int32_t place = 1; place <= kFireworkPlaces; ++place) {
    FireworkState[place] = 0;
    FireworkColour[place] = 0;
    FireworkLights[place].reset();
  }
}

// The callers clear their own open flag; this part is common to all of them.
void TBasePlayer::EmptyStallSign() {
  StallName.clear();
  StallSignKind = 0;
  StallSignPic = -1;
  base::Service<seams::ItemObjects>().CloseStallSign(Id);
}

void TBasePlayer::CloseUtensilStall() {
  UtensilStallOpen = false;
  EmptyStallSign();
}

void TBasePlayer::CloseItemStall() {
  ItemStallOpen = false;
  EmptyStallSign();
}

void TBasePlayer::ClearStallSign() {
  ItemStallOpen = false;
  EmptyStallSign();
}

void TBasePlayer::ClearBubble() {
  BubbleKind = 0;
  BubbleArg = 0;
  BubbleTime = 0;
  BubbleText.clear();
  BubbleColour = 0;
  BubbleValue = 0;
  BubbleY = 0;
}

// Null has two causes: MainPartnerRow is 0 or outside the rows, or that row has not been made yet.
actors::TFollowNpc* TBasePlayer::ActivePartner() const {
  return MainPartnerRow >= 1 && MainPartnerRow < kFollowerRows ? Followers[MainPartnerRow].get() : nullptr;
}

void TBasePlayer::ShowMainPartnerOnly() {
  for (int32_t row = 1; row < kFollowerRows; ++row)
    if (Followers[static_cast<size_t>(row)]) Followers[static_cast<size_t>(row)]->Shown = 0;
  // Rows not made yet cannot be hidden here, so FollowerRow hides them when it makes them.
  unmadeHidden_ = true;
  // The main partner was hidden by the loop too, so showing him has to come after it.
  actors::TFollowNpc* main = ActivePartner();
  if (main && (FightState == 0 || FightState == 4) && TeamState == 0) main->Shown = 1;
}

}  // namespace player

namespace player {

// An existing figure is returned as it is, and slotCode is then ignored. With make false this only
// looks.
actors::TFollowNpc* TBasePlayer::RideFollower(bool make, int32_t slotCode) {
  if (!RideFigure && make) RideFigure = std::make_unique<actors::TFollowNpc>(slotCode, SlotCode, pictures_);
  return RideFigure.get();
}

void TBasePlayer::FreeRideFollower() {
  // Partner may point at the ride figure, so it is cleared before the figure is destroyed.
  if (Partner == RideFigure.get()) Partner = nullptr;
  RideFigure.reset();
}

// Unlike FollowerRow, this never makes a row and answers null for row 0.
actors::TFollowNpc* TBasePlayer::PartnerFollower(int32_t row) {
  return row >= 1 && row < kFollowerRows ? Followers[static_cast<size_t>(row)].get() : nullptr;
}

actors::THuman* TBasePlayer::MainPartnerFollower() { return ActivePartner(); }

actors::TFollowNpc* TBasePlayer::FollowerRow(int32_t row) {
  if (row < 0 || row >= kFollowerRows) return nullptr;
  std::unique_ptr<actors::TFollowNpc>& f = Followers[static_cast<size_t>(row)];
  if (f) return f.get();
  f = NewFollower();
  if (!f) return nullptr;
  // The new follower stands for an empty row until a partner is put in it.
  f->Present = 0;
  if (placed_ && !IsWorkingPartner(row)) PlaceFollower(*f, static_cast<size_t>(row));
  // Row 0 is no partner row, so the hiding does not touch it.
  if (unmadeHidden_ && row >= 1) f->Shown = 0;
  return f.get();
}

}  // namespace player
