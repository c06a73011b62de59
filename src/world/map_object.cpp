/*
 * Holds the state of the current map and moves the view across it. Clear empties that state, the
 * loader refills it through AddBackground and AddGroundObject, and the lookups answer from the
 * grid and the sound points. ViewX and ViewY are shared by three movers: CenterView jumps to a
 * point, FollowPlayer moves with the player's steps, and ScrollTick applies the direction that the
 * key and edge handlers stored. ChangeMap ties it together and needs its order: old pictures out,
 * new map in, then centring, which uses the new size and background pictures. Lists filled from
 * the map count from 1, so 0 can mean none.
 */
#include "world/map_object.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "base/service.h"
#include "gamedb/scenes/scene_table.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/sound/music.h"
#include "platform/devices/input.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "seams/actors_people.h"
#include "seams/events.h"
#include "seams/hud.h"
#include "seams/hud_hotkeys.h"
#include "seams/player_scene.h"
#include "seams/player_values.h"
#include "widgets/input_device.h"

namespace world {

namespace {

// Half of 800 x 600. CenterView and FollowPlayer use these as the middle of the screen whatever
// size the surface has.
constexpr int32_t kHalfWidth = 400, kHalfHeight = 300;
constexpr int32_t kKeyScrollStep = 40, kEdgeScrollStep = 30;
// The scenes where the view never follows the player.
constexpr int32_t kFixedViewFirst = 12056, kFixedViewLast = 12061;

// One axis of CenterView: the origin that puts p in the middle, kept on the map.
int32_t CentreAxis(int32_t p, int32_t half, int32_t mapSize, int32_t screenSize, int32_t allowance) {
  // With half 400, map 2000, screen 800 and allowance 20, p = 300 gives 0 and p = 1000 gives 600.
  if (p - half <= 0) return 0;
  if (p + half <= mapSize) return p - half;
  // The far edge: with the same numbers p = 1700 gives 2000 - 800 - 20 = 1180. A map no larger
  // than the screen stays at 0.
  return screenSize < mapSize ? mapSize - screenSize - allowance : 0;
}

}  // namespace

TMap::TMap(const platform::Surface& surface, std::string basePath, const TMapResources& resources)
    : TMap(surface, std::move(basePath), resources, TNoGridYet{}) {
  // The rest is already clear: the grid is written once, as Clear leaves it.
  std::array<uint8_t, kGridCells + 1> obstacles;
  obstacles.fill(kObstacle);
  // The delegated constructor ran Clear while there were no columns to fill, so this is what makes
  // every cell an obstacle.
  Grid.assign(kGridCells + 1, obstacles);
}

TMap::TMap(const platform::Surface& surface, std::string basePath, const TMapResources& resources, TNoGridYet)
    : surface_(surface), basePath_(std::move(basePath)), resources_(resources) {
  // All 301 objects are made once and then reused through Reset. Each is built with this map, so
  // the map must stay where it is; its copying is deleted.
  for (int32_t i = 0; i <= kMaxGroundObjects; ++i) objects_.push_back(std::make_unique<TGroundObj>(*this, 1600 + i));
  Clear();
  SpareValue1 = 300;
  SpareValue2 = 300;
}

TMap::~TMap() {
  // A flag is used because this destructor also runs for a fight ground, after the derived one.
  // When it is false the objects still go with their owning pointers, but the shared pictures are
  // not freed.
  if (!clearOnDestroy_) return;
  Clear();
  FreeObjectPictures(true);
}

// Starts without a walk grid: GridAt answers obstacle for an empty one, and LoadMember creates it
// when a map is loaded.
TFightGround::TFightGround(const platform::Surface& surface, std::string basePath, const TMapResources& resources)
    : TMap(surface, std::move(basePath), resources, TNoGridYet{}) {
  clearOnDestroy_ = false;
}

TFightGround::~TFightGround() = default;

int32_t TMap::ScreenWidth() const { return surface_.Width(); }
int32_t TMap::ScreenHeight() const { return surface_.Height(); }
// Red 16, green 32 and blue 48 give 0x102030.
int32_t TMap::TintColour() const { return (int32_t{TintRed} << 16) | (int32_t{TintGreen} << 8) | TintBlue; }

uint8_t TMap::SceneKind() const {
  const gamedb::TFSceneData* scenes = resources_.Scenes;
  // Kind 0 without a scene table, which means no parallax and no preloading of object pictures.
  if (!scenes) return 0;
  return scenes->FlagByte23Of(base::Service<seams::PlayerValues>().Scene());
}

bool TMap::ParallaxScene() const {
  const uint8_t kind = SceneKind();
  return kind == 9 || kind == 11;
}

// For backgrounds, sound points and exits only the count is zeroed; old entries stay in the
// arrays, so readers must go by the counts. The view origin, the tint and the name lists are not
// touched.
void TMap::Clear() {
  BackgroundCount = 0;
  for (auto& column : Grid) column.fill(kObstacle);
  SoundPointCount = 0;
  // Needs the old ObjectCount, so it has to run before the count is zeroed.
  for (int32_t i = 1; i <= ObjectCount; ++i) objects_[static_cast<size_t>(i)]->Reset();
  ObjectCount = 0;
  Width = Height = 0;
  Columns = CellsPerColumn = 0;
  ExitCount = 0;
  OffsetX = OffsetY = 0;
  SpareByte1 = 100;
  SpareByte2 = 0;
  MapName.clear();
  for (auto& row : Tiles) {
    for (TTileCell& cell : row) cell = TTileCell{};
  }
  TileMode = 0;
  TileRows = TileColumns = 0;
  StructureCount = 0;
  // Entry 0 is a filler, so that structures count from 1.
  Structures.assign(1, TStructureEntry{});
  KeyScroll = 0;
}

void TMap::AddBackground(int32_t x, int32_t y, int32_t picture) {
  // Backgrounds past the twentieth are dropped without a fault.
  if (BackgroundCount >= kMaxBackgrounds) return;
  ++BackgroundCount;
  // The first background always starts at the map's corner, except for the four pictures on the
  // next line. That line comes second so that it wins: 10191 as the first background lies at -173,
  // -139.
  if (BackgroundCount == 1) x = 0, y = 0;
  if (picture == 10003 || picture == 10191 || picture == 10193 || picture == 10196) x = -173, y = -139;
  Backgrounds[static_cast<size_t>(BackgroundCount)] = {x, y, picture};
}

void TMap::AddGroundObject(int32_t x, int32_t y, const std::string& number) {
  if (ObjectCount >= kMaxGroundObjects) return;
  // The slot is taken before the object is loaded and is kept whatever the load does, so later
  // objects don't slip out of step with objectTable_.
  ++ObjectCount;
  TGroundObj& object = Object(ObjectCount);
  object.MapX = static_cast<int16_t>(x);
  object.MapY = static_cast<int16_t>(y);
  object.LoadFromPack(number + ".wem", true);
}

void TMap::ClearGroundObjects() {
  for (int32_t i = 1; i <= ObjectCount; ++i) Object(i).Reset();
  ObjectCount = 0;
}

void TMap::PreloadObjectPictures(int32_t tint) {
  if (resources_.Pictures) media::LoadPictureNames(*resources_.Pictures, ObjectNames, 0, tint, 1);
}

void TMap::FreeObjectPictures(bool remove) {
  // Runs backwards so that erasing an entry does not shift the names still to be visited. Without
  // remove the list survives and can be loaded again.
  for (size_t i = ObjectNames.size(); i-- > 0;) {
    if (resources_.Pictures) {
      const int32_t index = resources_.Pictures->FindPicName(ObjectNames[i]);
      if (index >= 0) resources_.Pictures->FreePicture(index);
    }
    if (remove) ObjectNames.erase(ObjectNames.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

uint8_t TMap::GridAt(int32_t x, int32_t y) const {
  // Cells count from 1 and own their last pixel: with offset 0, pixels 1 to 20 are cell 1 and
  // pixel 21 is cell 2. The division is done in double because integer division would already have
  // dropped the fraction that ceil needs.
  const double cx = std::ceil((static_cast<double>(x) - OffsetX) / kCellPixels);
  const double cy = std::ceil((static_cast<double>(y) - OffsetY) / kCellPixels);
  // Outside the 900 x 900 grid the answer is 0, open ground; inside it, cells the map did not
  // supply read as obstacles.
  if (cx < 1 || cx > kGridCells || cy < 1 || cy > kGridCells) return 0;
  if (Grid.empty()) return kObstacle;
  return Grid[static_cast<size_t>(cx)][static_cast<size_t>(cy)];
}

int32_t TMap::SoundPointAt(int32_t cellX, int32_t cellY) const {
  // Sound points are stored in map cells, so the centring offset is taken off in whole cells
  // first.
  const int32_t cx = cellX - OffsetX / kCellPixels, cy = cellY - OffsetY / kCellPixels;
  for (int32_t i = 1; i <= SoundPointCount; ++i) {
    const TSoundPoint& p = SoundPoints[static_cast<size_t>(i)];
    const int32_t r = p.Radius;
    // The area is a square with its border included: a point at cell 10 with radius 3 covers 7 to
    // 13. Where areas overlap, the lowest slot wins.
    if (p.X - r <= cx && cx <= p.X + r && p.Y - r <= cy && cy <= p.Y + r) return i;
  }
  return 0;
}

// The table of sound names is never filled.
std::string TMap::SoundName(uint8_t /*sound*/) const { return {}; }

void TMap::CenterView(int32_t x, int32_t y) {
  ViewX = CentreAxis(x, kHalfWidth, Width, ScreenWidth(), 20);
  // The vertical rule keeps the surface test and drops the 20-pixel allowance.
  ViewY = CentreAxis(y, kHalfHeight, Height, ScreenHeight(), 0);
  if (!ParallaxScene()) {
    // Zeroed so that no shift from an earlier parallax scene remains.
    ParallaxX = ParallaxY = ParallaxPicX = ParallaxPicY = 0;
    return;
  }
  ParallaxX = ViewX;
  ParallaxY = ViewY;
  int32_t w = 0, h = 0;
  // Uses the first background's picture, so the map's backgrounds must be loaded before the view
  // is centred. Without a picture the size counts as 0.
  if (resources_.Pictures && BackgroundPics[1] >= 0) {
    w = media::GetJpgGridWidth(*resources_.Pictures, BackgroundPics[1]);
    h = media::GetJpgGridHeight(*resources_.Pictures, BackgroundPics[1]);
  }
  // Centres the picture on the point but never starts it left of the map: x = 1000 with a picture
  // 1600 wide gives 200.
  ParallaxPicX = std::max(0, x - w / 2);
  ParallaxPicY = std::max(0, y - h / 2);
  // Replaces the place AddBackground gave the first background.
  Backgrounds[1].X = ParallaxPicX;
  Backgrounds[1].Y = ParallaxPicY;
}

int32_t TMap::FollowPlayer() {
  seams::PlayerValues& values = base::Service<seams::PlayerValues>();
  seams::PlayerScene& playerScene = base::Service<seams::PlayerScene>();
  const int32_t scene = values.Scene();
  // Nothing scrolls here, but what stands near the player is still loaded
  // before it is drawn.
  if (scene >= kFixedViewFirst && scene <= kFixedViewLast) {
    LoadNearObjectPictures(playerScene.MapPosition());
    return 0;
  }
  TPoint step = playerScene.LastStep();
  // With team role 2 and a leader whose ride state is 2, the leader's step drives the view, and it
  // is stored as the player's own last step.
  if (values.TeamRole() == 2) {
    seams::People& people = base::Service<seams::People>();
    const uint32_t leader = values.TeamLeaderId();
    if (people.RideStateOf(leader) == 2) {
      step = people.StepOf(leader);
      playerScene.SetLastStep(step);
    }
  }
  const TPoint screen = playerScene.ScreenPoint();
  const bool parallax = ParallaxScene();
  const int32_t oldX = ViewX, oldY = ViewY;
  auto axis = [&](int32_t d, int32_t s, int32_t half, int32_t screenSize, int32_t mapSize, int32_t& origin,
                  int32_t& parallaxOrigin) {
    // The view moves only once the player has reached the middle of the screen in the direction of
    // the step; until then the player moves across a still view.
    if (d < 0 && s <= half) {
      if (origin + d < 0) {
        origin = 0;
      } else {
        // The parallax origin goes half as far as the view and stays within the map. A step of 8
        // moves the view 8 and the parallax 4.
        if (parallax) parallaxOrigin = std::max(0, parallaxOrigin + d / 2);
        origin += d;
      }
    } else if (d > 0 && s >= half) {
      // With map 2000 and screen 800, a step of 8 from origin 1195 would show up to 2003, so the
      // origin stops at 1200. On a map no larger than the screen it does not move.
      if (origin + d + screenSize <= mapSize) {
        if (parallax) parallaxOrigin = std::min(mapSize - screenSize, parallaxOrigin + d / 2);
        origin += d;
      } else if (mapSize - screenSize > 0) {
        origin = mapSize - screenSize;
      }
    }
  };
  axis(step.X, screen.X, kHalfWidth, ScreenWidth(), Width, ViewX, ParallaxX);
  axis(step.Y, screen.Y, kHalfHeight, ScreenHeight(), Height, ViewY, ParallaxY);
  LoadNearObjectPictures(playerScene.MapPosition());
  // Compared with the origin before the step, so a view already at the edge reports 0 and a
  // diagonal move reports 3.
  return (ViewX != oldX ? 1 : 0) + (ViewY != oldY ? 2 : 0);
}

void TMap::LoadNearObjectPictures(TPoint player) {
  const int32_t halfW = ScreenWidth() / 2, halfH = ScreenHeight() / 2;
  for (int32_t i = 1; i <= ObjectCount; ++i) {
    TGroundObj& object = Object(i);
    // Skips loaded objects, slots beyond the table, which were added after the load and have no
    // record, and records numbered 0.
    if (object.PictureLoaded() || i > static_cast<int32_t>(objectTable_.size()) ||
        objectTable_[static_cast<size_t>(i - 1)].Number == 0) {
      continue;
    }
    const int32_t left = object.MapX, top = object.MapY;
    const int32_t right = left + object.W, bottom = top + object.H;
    // Tests the object's box against a screen-sized box around the player, not around the view.
    // With the player at 1000 on an 800 screen it spans 600 to 1400, and touching its border is
    // enough.
    if (right >= player.X - halfW && left <= player.X + halfW && bottom >= player.Y - halfH &&
        top <= player.Y + halfH) {
      LoadGroundObjectPicture(i);
    }
  }
}

// Directions are 1 up, 2 right, 3 down, 4 left, 5 up-right, 6 down-right, 7 down-left and 8
// up-left. A second arrow at right angles makes the diagonal, as up then left gives 8; an opposite
// arrow changes nothing.
void TMap::ScrollKeyDown(uint16_t key) {
  uint8_t& d = KeyScroll;
  switch (key) {
    case platform::VK_LEFT:
      d = d == 1 ? 8 : d == 3 ? 7 : d == 0 ? 4 : d;
      break;
    case platform::VK_UP:
      d = d == 4 ? 8 : d == 2 ? 5 : d == 0 ? 1 : d;
      break;
    case platform::VK_RIGHT:
      d = d == 1 ? 5 : d == 3 ? 6 : d == 0 ? 2 : d;
      break;
    case platform::VK_DOWN:
      d = d == 4 ? 7 : d == 2 ? 6 : d == 0 ? 3 : d;
      break;
    default:
      break;
  }
  // Set for any key passed in; while it is set, SetEdgeScroll is ignored.
  ScrollKeyHeld = 1;
}

void TMap::ScrollKeyUp(uint16_t key) {
  uint8_t& d = KeyScroll;
  switch (key) {
    case platform::VK_LEFT:
      // Releasing one arrow of a diagonal leaves the other: 8 without left becomes 1. Any other
      // direction ends at 0.
      d = d == 8 ? 1 : d == 7 ? 3 : 0;
      break;
    case platform::VK_UP:
      d = d == 8 ? 4 : d == 5 ? 2 : 0;
      break;
    case platform::VK_RIGHT:
      d = d == 5 ? 1 : d == 6 ? 3 : 0;
      break;
    case platform::VK_DOWN:
      d = d == 7 ? 4 : d == 6 ? 2 : 0;
      break;
    default:
      break;
  }
  ScrollKeyHeld = 0;
}

void TMap::SetEdgeScroll(uint8_t direction) {
  if (ScrollKeyHeld) return;
  // The argument runs clockwise from up, while the stored codes list the straight directions
  // first: 2, up-right, becomes 5, and 3, right, becomes 2.
  static constexpr uint8_t kStored[] = {0, 1, 5, 2, 6, 3, 7, 4, 8};
  EdgeScroll = direction <= 8 ? kStored[direction] : 0;
}

bool TMap::FocusInEditor() const {
  const widgets::TQo_HInputDevice* input = resources_.Input ? resources_.Input() : nullptr;
  if (!input) return false;
  const widgets::TQo_GrBasic* focus = input->FFocusedObject;
  return focus && (focus->IsEditor() || focus->IsMemo());
}

void TMap::ScrollTick() {
  // Ends the whole tick, so the shake and the anchored icons wait too.
  if (FocusInEditor()) return;
  // A key direction takes precedence over the edge direction and scrolls faster, 40 pixels against
  // 30.
  const uint8_t d = KeyScroll ? KeyScroll : EdgeScroll;
  const int32_t amount = KeyScroll ? kKeyScrollStep : kEdgeScrollStep;
  int32_t dx = 0, dy = 0;
  if (d == 1 || d == 5 || d == 8) dy = -amount;
  if (d == 3 || d == 6 || d == 7) dy = amount;
  if (d == 4 || d == 7 || d == 8) dx = -amount;
  if (d == 2 || d == 5 || d == 6) dx = amount;
  const bool parallax = ParallaxScene();
  seams::PlayerScene& playerScene = base::Service<seams::PlayerScene>();
  auto axis = [&](int32_t step, int32_t& origin, int32_t& parallaxOrigin, int32_t mapSize, int32_t screenSize,
                  bool horizontal) {
    if (step == 0) return;
    if (step < 0 && origin + step < 0) {
      origin = 0;
    } else if (step > 0 && origin + step + screenSize > mapSize) {
      origin = mapSize - screenSize;
    } else {
      // The inner max keeps the upper bound from falling below 0 on a map smaller than the screen;
      // clamp is undefined when its bounds are reversed.
      if (parallax) parallaxOrigin = std::clamp(parallaxOrigin + step / 2, 0, std::max(0, mapSize - screenSize));
      base::Service<seams::HudHotKeys>().HideStructureHotKey();
      origin += step;
      // The player keeps the same map position, so the screen point moves against the view: 40 to
      // the right for the view is 40 to the left for the player.
      if (horizontal)
        playerScene.ShiftScreenPoint(-step, 0);
      else
        playerScene.ShiftScreenPoint(0, -step);
    }
  };
  axis(dx, ViewX, ParallaxX, Width, ScreenWidth(), true);
  axis(dy, ViewY, ParallaxY, Height, ScreenHeight(), false);
  if (playerScene.Shaking()) {
    uint8_t counter = playerScene.ShakeCounter();
    ViewX += counter <= 20 ? 10 : -10;
    // The counter runs 0, 5, up to 35 and then returns to 0, so a round lasts eight ticks.
    counter = static_cast<uint8_t>(counter + 5);
    if (counter >= 40) counter = 0;
    playerScene.SetShakeCounter(counter);
  }
  // Comes last because the icon places are worked out from the view after both scroll and shake.
  PlaceAnchoredIcons();
}

void TMap::PlaceAnchoredIcons() {
  const TPoint icon21{551 - ViewX, -61 - ViewY};
  // Hidden only when both hold, that is with ViewX above 386 and ViewY above 344.
  const bool hide21 = icon21.X < 165 && icon21.Y < -405;
  // Stays empty unless the byte is 1, 2 or 3, the same byte that picks the background of scene
  // 10500. Each anchor is a fixed map point less the view origin.
  std::optional<TPoint> icon22;
  switch (base::Service<seams::Events>().Scene10500PictureByte()) {
    case 1:
      icon22 = TPoint{1660 - ViewX, 580 - ViewY};
      break;
    case 2:
      icon22 = TPoint{1965 - ViewX, 735 - ViewY};
      break;
    case 3:
      icon22 = TPoint{2375 - ViewX, 930 - ViewY};
      break;
    default:
      break;  // no anchor is defined for other values
  }
  base::Service<seams::Hud>().PlaceMapAnchoredIcons(icon21, hide21, icon22);
}

void TMap::ChangeMap(int32_t scene, int32_t x, int32_t y) {
  base::Service<seams::Hud>().HideAllFloating();
  platform::GetClock().Sleep(100);
  media::StopMusic();
  platform::GetClock().Sleep(100);
  // Has to run before LoadMap: it finds the old pictures by ObjectNames, and the load appends the
  // new map's names to that list.
  FreeObjectPictures(true);
  FreeTilePictures();
  // Only the file name of this path selects the member; the folders before it are cut off.
  LoadMap(basePath_ + "\\DATA\\" + std::to_string(scene) + ".Map", false);
  CenterView(x, y);
}

}  // namespace world
