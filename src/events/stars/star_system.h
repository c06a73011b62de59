#pragma once
// KP_StarSystem: the player's stars (owned ones and his own chosen star) and
// the full-screen star sky they drift over, with the star show that brings a
// new star in. One instance, owned by the event manager.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/types.h"
#include "events/event_entry.h"

namespace actors {
class THuman;
}
namespace media {
class TLight;
class TQo_CachePicDB;
}  // namespace media
namespace net {
class BodyReader;
}

namespace events {

// What the star system reads of its neighbours; each may answer null.
struct TStarContext {
  std::function<media::TQo_CachePicDB*()> Pictures;
  std::function<actors::THuman*()> Player;
  // The map NPC of a role slot 1..100.
  std::function<actors::THuman*(int slot)> MapNpc;
  std::function<bool()> PlayerInFight;
  // The event manager's StarSystemOpen byte.
  std::function<uint8_t&()> StarSystemOpen;
  // The local player's ShowAllStars byte, read only under DeveloperMode.
  std::function<bool()> ShowAllStars;
};

class KP_StarSystem {
 public:
  static constexpr int kStars = 89;             // 0..88
  static constexpr uint8_t kPictureStars = 28;  // 1..28 have pictures
  static constexpr uint8_t kChosen = 89;        // Hovered: the chosen star
  static constexpr int32_t kSkyWidth = 832;
  // The star show's travel to (416, 300), in frames.
  static constexpr int32_t kShowFrames = 30;

  explicit KP_StarSystem(TStarContext context);
  ~KP_StarSystem();

  // 15/19 (also known as RevStars) and 15/20 (also known as RevStarPick).
  void RevStarList(const net::BodyReader& body);
  void RevShowStar(const net::BodyReader& body);
  void ShowStar(uint8_t star, uint8_t slot);
  // Prepares the sky; the caller sets ViewMode 4.
  void Open();
  // One frame while ViewMode is not 0, the mouse where the pointer is.
  void Step(TPoint mouse);
  void DrawSky(TPoint mouse);
  void UpdateHover(TPoint mouse);
  void ScrollSky();
  void UpdateFade();
  void Click();
  // A mouse release while ViewMode is 4.
  void Release(bool right);
  // The exit button and a right click: the sky fades out.
  void StartLeaving();
  // (-1, -1) for a star without a place; star 89 is the chosen star.
  static TPoint StarPosition(int star);
  // Fight start: the view closes at once, the shown star collected.
  void FightStart();
  // The stars of the role are forgotten and an open view closes.
  void Logout();
  // Shown on the sky: owned, or 1..28 under ShowAllStars.
  bool Shown(int star) const;
  // The community or team window closes with a star number (StarChoice):
  // another star than the chosen one is asked for with 15/15.
  void ChooseStar(uint8_t star);

  uint8_t CurrentStar = 0;
  uint8_t ViewMode = 0;  // 0 none, 3 the star show over the sky, 4 the sky
  std::array<uint8_t, kStars> OwnedStars{};
  std::array<int32_t, kStars> StarPics{};
  int32_t ShowFromX = 0, ShowFromY = 0, ShowToX = 0, ShowToY = 0, ShowX = 0, ShowY = 0;
  double ShowStamp = 0;
  TRect StarRect{};
  int32_t SkyPic = -1;
  uint8_t HideScene = 0;
  uint8_t Hovered = 0;
  int32_t SkyX = 0, SkyY = 0;
  uint32_t SkyStamp = 0;
  std::unique_ptr<media::TLight> StarLight;
  int32_t ShowShift = 0;
  std::array<TPoint, kStars> StarScroll{};
  uint8_t FadeState = 0, FadeStep = 0;
  uint8_t StarChoice = 0, StarChoiceArg = 0;
  uint8_t ChosenStar = 0;
  int32_t ChosenPic = -1;
  TPoint ChosenScroll{};
  uint8_t FromPlayer = 0;
  std::string SavedMusic;
  uint8_t IntroOpen = 0;
  // Frames the star show has travelled.
  int32_t ShowFrame = 0;
  // ShowAllStars as the sky read it when it opened.
  bool ShowAll = false;

 private:
  int32_t StarPicture(uint8_t star);
  int32_t LoadJpeg(const std::string& name);
  void SaveMusicAndPlaySky();
  void RestoreMusic();
  void DrawStar(media::TQo_CachePicDB& pictures, int star, int32_t& pic, TPoint& scroll);
  void DrawShow(media::TQo_CachePicDB& pictures);
  void DrawSkyPicture(media::TQo_CachePicDB& pictures);
  void Collect();
  void ShowIntro(const char* page);
  void CloseIntroAndExit();

  TStarContext context_;
};

// The star picture's name ("Star_1".."Star_28"); empty for other numbers.
std::string StarName(int star);

}  // namespace events
