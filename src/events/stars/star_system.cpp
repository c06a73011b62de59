/*
 * Keeps the stars a player owns or has chosen and draws two views of them: a drifting sky that can
 * be clicked, and the flight of one newly given star. Server messages fill the star tables or
 * start a flight, and Step, called for every frame, draws whichever view ViewMode names, 3 for the
 * flight and 4 for the sky. Both views end through the same fade: FadeState 1 darkens the view, 2
 * uncovers the world again, and then the view, music and waiting events are released. FightStart
 * and Logout cut this short, so they must reset the same state themselves.
 */
#include "events/stars/star_system.h"

#include "actors/persons/human.h"
#include "base/service.h"
#include "events/books/notebook.h"
#include "events/stars/role_intro.h"
#include "media/effects/light.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "net/field_codec.h"
#include "net/messages/partners/partner_messages.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "seams/hud.h"

namespace events {
namespace {

constexpr int32_t kStarSystemScreenW = 800, kStarSystemScreenH = 600;
constexpr uint32_t kSkyStepMs = 20;
constexpr uint8_t kStarLevel = 30;
// The darkest fill uses step 20, giving an alpha of 20 * 12 = 240. Larger steps or more of them
// could pass 255 and wrap in the byte.
constexpr uint8_t kFadeAlphaStep = 12;
constexpr uint8_t kFadeSteps = 19;
constexpr const char* kSkyName = "Star_Sky";
constexpr const char* kSkyMusic = "Sound\\BGM0017.wav";
constexpr const char* kShowSound = "Sound\\WAV0149.wav";
constexpr const char* kShowLight = "S10231";
constexpr TPoint kShowTo{416, 300};
constexpr uint32_t kSettleMs = 50;

struct TStarPlace {
  int Star;
  TPoint At;
};
// Top-left corners before any drift. A negative X starts a star partly or wholly beyond the left
// edge. Stars without an entry are not drawn.
constexpr TStarPlace kPlaces[] = {{1, {180, 350}}, {3, {600, 170}},  {4, {470, 70}},
                                  {5, {220, 50}},  {6, {-40, 350}},  {8, {480, 300}},
                                  {9, {60, 160}},  {20, {-140, 55}}, {KP_StarSystem::kChosen, {300, 200}}};

// The stars whose click opens an introduction page of their own.
struct TStarPage {
  uint8_t Star;
  const char* Page;
};
constexpr TStarPage kPages[] = {
    {8, "JRole_5_1"}, {1, "JRole_5_2"}, {5, "JRole_5_8"}, {20, "JRole_5_10"}, {6, "JRole_5_4"}};

uint32_t StarSystemNow() { return platform::GetClock().TickCount(); }
void Settle() { platform::GetClock().Sleep(kSettleMs); }

}  // namespace

std::string StarName(int star) {
  // Numbers without a picture give an empty name, which StarPicture turns into -1.
  return star >= 1 && star <= KP_StarSystem::kPictureStars ? "Star_" + std::to_string(star) : std::string();
}

KP_StarSystem::KP_StarSystem(TStarContext context) : context_(std::move(context)) {}
KP_StarSystem::~KP_StarSystem() = default;

TPoint KP_StarSystem::StarPosition(int star) {
  for (const TStarPlace& place : kPlaces)
    if (place.Star == star) return place.At;
  // Stands for no place. Callers must compare both parts, since a real place can have a negative
  // X, such as star 6 at -40.
  return {-1, -1};
}

// Ownership is enough for any star in range, while ShowAll adds just the stars that have pictures.
bool KP_StarSystem::Shown(int star) const {
  if (star < 1 || star >= kStars) return false;
  if (OwnedStars[static_cast<size_t>(star)] == 1) return true;
  return star <= kPictureStars && ShowAll;
}

// Records and sends the wish but leaves ChosenStar alone; that changes when a star list arrives or
// a star is shown. A choice of 0 is recorded without being sent.
void KP_StarSystem::ChooseStar(uint8_t star) {
  if (star == ChosenStar) return;
  StarChoice = star;
  if (StarChoice == 0) return;
  StarChoiceArg = 0;
  net::SendStarPick(StarChoice, StarChoiceArg);
}

// By name from the database, else the archives, else "pic\"; -1 when none.
int32_t KP_StarSystem::StarPicture(uint8_t star) {
  const std::string name = StarName(star);
  media::TQo_CachePicDB* pictures = context_.Pictures ? context_.Pictures() : nullptr;
  if (name.empty() || !pictures) return -1;
  // The index is looked up again after each load, and the next source is tried only while it is
  // still negative.
  int32_t index = pictures->GetPicIndex(name);
  if (index < 0) {
    media::LoadPicture(*pictures, name, 0, 0, 1);
    index = pictures->GetPicIndex(name);
  }
  if (index < 0) {
    media::LoadPictureFile(*pictures, "pic\\", name, 0, 1);
    index = pictures->GetPicIndex(name);
  }
  return index;
}

int32_t KP_StarSystem::LoadJpeg(const std::string& name) {
  media::TQo_CachePicDB* pictures = context_.Pictures ? context_.Pictures() : nullptr;
  if (!pictures) return -1;
  int32_t grid = pictures->IndexOfJpg(name);
  if (grid < 0) {
    media::LoadPicture(*pictures, name, 1, 0, 1);
    grid = pictures->IndexOfJpg(name);
  }
  return grid;
}

// Each byte is either an owned star, up to kStars - 1, or a chosen star moved up by kStars - 1. So
// kStars means chosen star 1 and kStars + 2 means chosen star 3. The list only adds to the owned
// stars; it does not clear those already set.
void KP_StarSystem::RevStarList(const net::BodyReader& body) {
  const uint8_t count = body.U8(2);
  for (size_t k = 0; k < count; ++k) {
    const uint8_t s = body.U8(3 + k);
    if (s > kStars - 1) {
      const uint8_t chosen = static_cast<uint8_t>(s - (kStars - 1));
      if (chosen > kPictureStars) {
        platform::LogWarning("KP_StarSystem.RevStarList: no star " + std::to_string(s));
        // Skips just this entry; the rest of the list is still read.
        continue;
      }
      ChosenStar = chosen;
      ChosenPic = StarPicture(chosen);
    } else if (s != 0) {
      OwnedStars[s] = 1;
      if (s <= kPictureStars) StarPics[s] = StarPicture(s);
    }
  }
}

// Slot 0 means the player and 1 to 100 an NPC of the map. During a fight the star is noted in
// CurrentStar but its flight does not start.
void KP_StarSystem::RevShowStar(const net::BodyReader& body) {
  const uint8_t star = body.U8(2), slot = body.U8(3);
  if (star < 1 || star > kPictureStars || slot > 100) {
    platform::LogWarning("KP_StarSystem.RevShowStar: star " + std::to_string(star) + " slot " + std::to_string(slot));
    return;
  }
  CurrentStar = star;
  if (!(context_.PlayerInFight && context_.PlayerInFight())) ShowStar(star, slot);
}

// Sets up the flight that Step then plays. A star from the player (slot 0) will become the chosen
// star, one from an NPC an owned star; FromPlayer carries that difference to DrawShow and Collect.
// The star itself is entered by Collect, at the end of the flight or when a fight interrupts it.
void KP_StarSystem::ShowStar(uint8_t star, uint8_t slot) {
  if (star < 1 || star > kPictureStars || slot > 100) return;
  CurrentStar = star;
  actors::THuman* from = nullptr;
  int32_t pic = -1;
  if (slot == 0) {
    ChosenStar = 0;
    pic = ChosenPic = StarPicture(star);
    FromPlayer = 1;
    from = context_.Player ? context_.Player() : nullptr;
  } else {
    pic = StarPics[star] = StarPicture(star);
    FromPlayer = 0;
    // The context hands out a reference, so this sets the flag itself. UpdateFade, FightStart or
    // Logout puts it back to 0.
    if (context_.StarSystemOpen) context_.StarSystemOpen() = 1;
    from = context_.MapNpc ? context_.MapNpc(slot) : nullptr;
  }
  media::TQo_CachePicDB* pictures = context_.Pictures ? context_.Pictures() : nullptr;
  const int32_t w = pictures ? pictures->GetPicWidth(pic) : 0;
  // The picture holds two images, one above the other, so one star is half its height. The upper
  // half is the normal look and the lower half the one under the mouse.
  const int32_t h = pictures ? pictures->GetPicHeight(pic) / 2 : 0;
  // No one standing at the slot: the star shows at its end point.
  const TPoint start = from ? TPoint{from->ScreenX, from->ScreenY} : kShowTo;
  // The points are centres, while drawing needs the top-left corner. A star 200 wide and 200 high
  // ends at 416 - 100 = 316 and 300 - 100 = 200.
  ShowX = ShowFromX = start.X - w / 2;
  ShowY = ShowFromY = start.Y - h / 2;
  ShowToX = kShowTo.X - w / 2;
  ShowToY = kShowTo.Y - h / 2;
  ShowShift = 0;
  StarRect = {0, 0, w, h};
  if (pictures) {
    int32_t light = pictures->GetPicIndex(kShowLight);
    if (light < 0) {
      media::LoadPicture(*pictures, kShowLight, 0, 0, 1);
      light = pictures->GetPicIndex(kShowLight);
    }
    StarLight = std::make_unique<media::TLight>(*pictures);
    StarLight->StartByIndex(
        light, {70, 1, 16, 16, 2, ShowFromX + 100, ShowFromY + 250, kStarLevel, 0, 0, ShowFromX, ShowFromY, 0.36});
  }
  base::Service<seams::Hud>().ShowMainHud(2);
  media::PlaySoundEffect(kShowSound);
  SaveMusicAndPlaySky();
  ShowStamp = StarSystemNow();
  // The view: the star travels over the sky to its end point, is collected
  // and the sky fades out (see Step).
  ShowFrame = 0;
  FadeState = FadeStep = 0;
  Hovered = 0;
  ViewMode = 3;
}

// With no music before the sky, the sky's own stops instead of playing on.
void KP_StarSystem::RestoreMusic() {
  if (!SavedMusic.empty()) return media::PlayMusic(SavedMusic, false);
  media::StopMusic();
  // With the name empty, the next SaveMusicAndPlaySky records that there is no music to return to.
  media::CurrentMusicName.clear();
}

void KP_StarSystem::SaveMusicAndPlaySky() {
  // The name is taken before the sky's music starts, and also when sound is unavailable, so
  // RestoreMusic does not use a name from an earlier view.
  SavedMusic = media::CurrentMusicName;
  if (media::SoundAvailable == 0) return;
  Settle();
  media::StopMusic();
  media::PlayMusic(kSkyMusic, false);
}

// Prepares the pictures, music and exit window but leaves ViewMode as it is; Step draws the sky
// only once that is 4.
void KP_StarSystem::Open() {
  StarScroll.fill({0, 0});
  SkyPic = LoadJpeg(kSkyName);
  if (SkyPic < 0)
    if (media::TQo_CachePicDB* pictures = context_.Pictures ? context_.Pictures() : nullptr) {
      pictures->LoadJpgGrid("pic\\", kSkyName);
      SkyPic = pictures->IndexOfJpg(kSkyName);
    }
  // Only owned stars are loaded here. Those shown through ShowAll get their pictures in DrawStar,
  // when the stored index does not match their name.
  for (uint8_t s = 1; s <= kPictureStars; ++s)
    if (OwnedStars[s] == 1) StarPics[s] = StarPicture(s);
  ChosenScroll = {0, 0};
  if (ChosenStar != 0) ChosenPic = StarPicture(ChosenStar);
  ShowAll = context_.ShowAllStars && context_.ShowAllStars();
  SaveMusicAndPlaySky();
  Hovered = 0;
  if (KP_StarSysExit* exit = StarSysExit()) exit->Show();
  SkyStamp = StarSystemNow();
}

// Plays one frame. The flight advances until ShowFrame reaches kShowFrames, then the star is
// collected and the fade starts, which also stops the counter. The fade is drawn last so that it
// covers the sky and the star.
void KP_StarSystem::Step(TPoint mouse) {
  if (ViewMode == 4) return DrawSky(mouse);
  if (ViewMode != 3) return;
  media::TQo_CachePicDB* pictures = context_.Pictures ? context_.Pictures() : nullptr;
  if (FadeState == 0 && ShowFrame < kShowFrames) ++ShowFrame;
  // Once the screen is dark the sky is no longer drawn and the main windows return, so the second
  // half of the fade uncovers the world.
  if (FadeState == 2) {
    base::Service<seams::Hud>().ShowMainHud(1);
  } else if (pictures) {
    ScrollSky();
    DrawSkyPicture(*pictures);
    DrawShow(*pictures);
  }
  if (FadeState == 0 && ShowFrame >= kShowFrames) {
    Collect();
    FadeState = 1;
    FadeStep = 0;
  }
  UpdateFade();
}

void KP_StarSystem::DrawShow(media::TQo_CachePicDB& pictures) {
  const int32_t f = std::min(ShowFrame, kShowFrames);
  // Multiplying before dividing keeps the integer steps even: halfway from 100 to 316 gives 100 +
  // 216 / 2 = 208. The last frame lands exactly on the end point.
  ShowX = ShowFromX + (ShowToX - ShowFromX) * f / kShowFrames;
  ShowY = ShowFromY + (ShowToY - ShowFromY) * f / kShowFrames;
  if (StarLight) StarLight->Draw(true);
  const int32_t pic = FromPlayer == 1 ? ChosenPic : StarPics[CurrentStar];
  pictures.DrawRectAdditive2(pic, ShowX - ShowShift, ShowY, StarRect, kStarLevel);
}

void KP_StarSystem::Collect() {
  // Star 0 means that none is being shown, and the upper bound protects the table index.
  if (CurrentStar == 0 || CurrentStar >= kStars) return;
  if (FromPlayer == 1)
    ChosenStar = CurrentStar;
  else
    OwnedStars[CurrentStar] = 1;
}

void KP_StarSystem::DrawSkyPicture(media::TQo_CachePicDB& pictures) {
  pictures.DrawJpgGrid(SkyPic, SkyX, SkyY, 0);
  // The second copy fills the gap on the left as the sky moves right. At SkyX 50 it covers the 50
  // columns before the first copy.
  pictures.DrawJpgGrid(SkyPic, SkyX - kSkyWidth, SkyY, 0);
}

void KP_StarSystem::DrawSky(TPoint mouse) {
  media::TQo_CachePicDB* pictures = context_.Pictures ? context_.Pictures() : nullptr;
  if (FadeState == 2) {
    base::Service<seams::Hud>().ShowMainHud(1);
  } else {
    // The stars drift 2 px per call, unlike the sky picture, whose movement is timed. Stars that
    // are not shown move too.
    for (int s = 1; s < kStars; ++s) StarScroll[static_cast<size_t>(s)].X += 2;
    ChosenScroll.X += 2;
    // Done after the drift and before drawing, so the highlighted half matches where the stars are
    // in this frame.
    UpdateHover(mouse);
    ScrollSky();
    if (pictures) {
      DrawSkyPicture(*pictures);
      for (int s = 1; s < kStars; ++s)
        if (Shown(s)) DrawStar(*pictures, s, StarPics[static_cast<size_t>(s)], StarScroll[static_cast<size_t>(s)]);
      if (ChosenStar != 0) DrawStar(*pictures, kChosen, ChosenPic, ChosenScroll);
    }
  }
  UpdateFade();
}

// Both pic and scroll are references to the stored values: a stale picture index is replaced and a
// star that leaves the screen is sent back.
void KP_StarSystem::DrawStar(media::TQo_CachePicDB& pictures, int star, int32_t& pic, TPoint& scroll) {
  const std::string name = StarName(star == kChosen ? ChosenStar : star);
  // The index may by now belong to another picture, so its name is compared before it is used.
  if (!name.empty() && media::GetPicName(pictures, pic) != name)
    pic = StarPicture(static_cast<uint8_t>(star == kChosen ? ChosenStar : star));
  const TPoint place = StarPosition(star);
  if (place.X == -1 && place.Y == -1) return;
  const int32_t w = pictures.GetPicWidth(pic), h = pictures.GetPicHeight(pic) / 2;
  const TRect source = Hovered == star ? TRect{0, h, w, 2 * h} : TRect{0, 0, w, h};
  const int32_t x = place.X + scroll.X;
  if (x + w > 0 && x < kStarSystemScreenW)
    pictures.DrawRectAdditive2(pic, x, place.Y, source, kStarLevel);
  else if (x >= kStarSystemScreenW)
    scroll.X = -600 - place.X;
}

void KP_StarSystem::UpdateHover(TPoint mouse) {
  Hovered = 0;
  media::TQo_CachePicDB* pictures = context_.Pictures ? context_.Pictures() : nullptr;
  const auto hit = [&](int star, int32_t pic, int32_t drift) {
    const TPoint p = StarPosition(star);
    const int32_t w = pictures ? pictures->GetPicWidth(pic) : 0;
    const int32_t h = pictures ? pictures->GetPicHeight(pic) / 2 : 0;
    // Tests the star's whole rectangle, edges included, and not its visible shape.
    return p.X + drift <= mouse.X && mouse.X <= p.X + drift + w && p.Y <= mouse.Y && mouse.Y <= p.Y + h;
  };
  for (int s = 1; s < kStars; ++s) {
    if (!Shown(s) || !hit(s, StarPics[static_cast<size_t>(s)], StarScroll[static_cast<size_t>(s)].X)) continue;
    Hovered = static_cast<uint8_t>(s);
    // The lowest star number wins where stars overlap, and the chosen star is tested only when no
    // other is hit.
    return;
  }
  if (ChosenStar != 0 && hit(kChosen, ChosenPic, ChosenScroll.X)) Hovered = kChosen;
}

void KP_StarSystem::ScrollSky() {
  const uint32_t now = StarSystemNow();
  // The unsigned difference stays right when the tick counter wraps: from FFFFFFF6 to 0000000A is
  // 20 ms. A late call still moves the sky by one pixel, because the stamp is set to the present
  // time.
  if (now - SkyStamp < kSkyStepMs) return;
  if (++SkyX >= kSkyWidth) SkyX = 0;
  SkyStamp = now;
}

// Fills the screen with black at the present step, then moves the step on. Darkening draws steps 0
// to 19 and switches state at 20; uncovering draws 20 down to 1. When the step reaches 0 the view
// is closed and everything it took over is given back.
void KP_StarSystem::UpdateFade() {
  if (FadeState == 0) return;
  if (media::TQo_CachePicDB* pictures = context_.Pictures ? context_.Pictures() : nullptr) {
    const media::TDrawTarget& back = pictures->DXDraw;
    if (back.Usable())
      media::FillRectAlpha16(back.Width, back.Height, back.Pixels, back.Pitch, 0, 0, kStarSystemScreenW,
                             kStarSystemScreenH,
                             media::MakeARGB(static_cast<uint8_t>(FadeStep * kFadeAlphaStep), 0, 0, 0), false);
  }
  if (FadeState == 1) {
    if (++FadeStep > kFadeSteps) FadeState = 2;
    return;
  }
  if (FadeStep > 0) --FadeStep;
  if (FadeStep >= 1) return;
  FadeState = FadeStep = 0;
  CurrentStar = 0;
  ViewMode = 0;
  if (KP_StarSysExit* exit = StarSysExit()) exit->Hide();
  Settle();
  RestoreMusic();
  base::Service<seams::Hud>().RestoreMessageDialog();
  if (context_.StarSystemOpen && context_.StarSystemOpen() == 1) context_.StarSystemOpen() = 0;
}

void KP_StarSystem::ShowIntro(const char* page) {
  if (KP_StarSysExit* exit = StarSysExit()) exit->Hide();
  TVX_SHowHumInfoForm* intro = HumInfoForm();
  // Must come before the page is replaced below, since Show loads the player's own page. A null
  // page keeps that one.
  if (intro) intro->Show();
  IntroOpen = 1;
  if (intro && page) {
    intro->PagePicture = LoadJpeg(page);
    intro->OverlayPicture = -1;
  }
}

void KP_StarSystem::Click() {
  if (IntroOpen == 1) return;
  if (Hovered == kChosen) return ShowIntro(nullptr);
  // Hovered is 0 when the mouse is over no star, and no entry has that number, so such a click
  // does nothing.
  for (const TStarPage& page : kPages)
    if (page.Star == Hovered) return ShowIntro(page.Page);
}

// Only starts the fade; later Step calls bring the main windows back and close the view.
void KP_StarSystem::StartLeaving() {
  HideScene = 0;
  FadeState = 1;
  FadeStep = 0;
}

// A right click closes an open page first, and another one is needed to leave the sky. While a
// fade runs, left clicks do nothing and leaving cannot be started twice.
void KP_StarSystem::Release(bool right) {
  if (ViewMode != 4) return;
  if (right) {
    if (IntroOpen == 1) {
      if (TVX_SHowHumInfoForm* intro = HumInfoForm()) intro->Hide();
      IntroOpen = 0;
    } else if (FadeState == 0) {
      StartLeaving();
    }
  } else if (FadeState == 0) {
    Click();
  }
}

void KP_StarSystem::FightStart() {
  if (ViewMode == 0) return;
  ViewMode = 0;
  // Comes before CurrentStar is cleared, so a star whose flight is interrupted by the fight still
  // counts as received.
  Collect();
  base::Service<seams::Hud>().ShowMainHud(1);
  // Nothing would end the view later: the exit window, the fade, the hidden
  // scene, the event manager's wait and the sky's music all go back now.
  CloseIntroAndExit();
  FadeState = FadeStep = 0;
  HideScene = 0;
  CurrentStar = 0;
  if (context_.StarSystemOpen) context_.StarSystemOpen() = 0;
  RestoreMusic();
}

void KP_StarSystem::Logout() {
  // The stars belong to the role that leaves. StarPics keeps its indices, which DrawStar checks by
  // name before using them.
  OwnedStars.fill(0);
  ChosenStar = 0;
  ChosenPic = 0;
  ChosenScroll.X = 0;
  // A sky or star show open at a disconnection would cover the next role's
  // world: the view closes with its exit window, fade and hidden scene.
  ViewMode = 0;
  CurrentStar = 0;
  FadeState = FadeStep = 0;
  HideScene = 0;
  // The fade that would have let the events go on is gone with the view.
  if (context_.StarSystemOpen) context_.StarSystemOpen() = 0;
  CloseIntroAndExit();
}

// The page first: its hiding shows the exit window again.
void KP_StarSystem::CloseIntroAndExit() {
  if (TVX_SHowHumInfoForm* intro = HumInfoForm(); intro && intro->Visible) intro->Hide();
  IntroOpen = 0;
  if (KP_StarSysExit* exit = StarSysExit()) exit->Hide();
}

}  // namespace events
