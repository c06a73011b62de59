#pragma once
// What lies behind the fighters (KP_TBattleGround): up to three background
// layers (two pictures with parallax and shake, one large JPEG grid picture)
// or, in map mode, a member of Data\Ground.MMG drawn through a TMap; the fight
// view's scroll while skills travel the camera along their waypoints; and the
// per-axis view steps the lights and motions use to follow a moving object.
// One instance per fight, held by the fight manager.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/types.h"
#include "media/pictures/database/kept_screen.h"
#include "world/map_object.h"

namespace gamedb {
struct rFightSceInfo;
}
namespace platform {
class Surface;
}
namespace world {
class TWorld;
}

namespace fight {

// What the battle ground reads of the fight field; the field implements it.
class TGroundField {
 public:
  virtual ~TGroundField() = default;
  virtual TPoint Camera() const = 0;  // CameraX, CameraY
  virtual bool Shaking() const = 0;
  virtual TPoint Shake() const = 0;  // ShakeOffset
  virtual bool FixedLayoutOn() const = 0;
  virtual bool WideFieldOn() const = 0;
  virtual const std::string& Music() const = 0;  // MusicFile
  virtual bool IsActive() const { return true; }
  virtual void KeyScroll() = 0;
  // TShowChip.DrawNone at a grid pixel.
  virtual void DrawNoneChip(int32_t x, int32_t y) = 0;
  // The picture DrawNoneChip draws; -1: none.
  virtual int32_t NoneChipPicture() const { return -1; }
};

inline constexpr int32_t kGroundOriginX = 1664, kGroundOriginY = 832;

// The ground pictures a fight loaded, kept past the battle ground for the
// fight's end to release: the layer names in load order ("0" = none) and the
// JPEG grid count before the fight's grid was added.
struct TGroundNames {
  std::vector<std::string> Names;
  int32_t GridBase = 0;
  // A ground map's backgrounds, loaded beside the world's (whose indexes its
  // map keeps) and released with the fight.
  std::vector<std::string> MapGrids;
};
// From the last name to the first; the layer-3 grid (entry 2) only when the
// fight added it, the pictures by name. The list is emptied.
void ReleaseGroundPictures(media::TQo_CachePicDB& pictures, TGroundNames& list);
inline constexpr int32_t kCameraPoints = 20;

enum TGroundMode : int32_t { kGroundLayers = 0, kGroundMap = 1, kGroundTwoLayers = 2, kGroundOneLayer = 3 };

class KP_TBattleGround {
 public:
  // KP_TBattleGround.Create: the screen constants from the surface; the
  // ground map on the same surface and resources as the world's map.
  // keyColour: the current map's key colour, for the layer loads.
  KP_TBattleGround(const platform::Surface& surface, std::string basePath, const world::TMapResources& resources,
                   int32_t keyColour = 0);
  ~KP_TBattleGround();
  KP_TBattleGround(const KP_TBattleGround&) = delete;
  KP_TBattleGround& operator=(const KP_TBattleGround&) = delete;

  // The field the ground reads; nullptr while there is none.
  void AttachField(TGroundField* field) {
    field_ = field;
    keptGround_.Forget();
  }
  TGroundField* Field() const { return field_; }

  void ResetForFight();
  void ResetView();
  // Layer 1 or 2: a picture; layer 3: a JPEG grid picture.
  void LoadLayer(const std::string& name, int32_t layer);
  // The fight scene's ground: its mode, pictures or map and its two offsets.
  // The names loaded are added to names (the list the fight end releases).
  void LoadScene(const gamedb::rFightSceInfo& scene, TGroundNames& names);

  // ---- camera path of a skill
  void ResetCamera();
  // The camera's next step is timed from now.
  void RestartStepTimers();
  void SetScroll(int32_t x, int32_t y);
  void SetHome(int32_t x, int32_t y);
  void SetMove(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);
  bool AtTarget() const;
  void StepCamera(double speed);
  bool TriggerReached(int32_t step) const;
  void FollowCameraPath(int32_t step);

  // How far the fight view may scroll over this ground (TFightField.ScrollLimits):
  // by the ground's extent in its mode, then the scene offsets added to the
  // maxima.
  struct TViewLimits {
    int32_t MaxX = 0, MaxY = 0, MinX = 0, MinY = 0;
    friend bool operator==(const TViewLimits&, const TViewLimits&) = default;
  };
  TViewLimits ViewLimits(bool fixedLayout) const;

  // The field's shake offset divided by divisor; divisor 0 leaves point as it is.
  void ScaledScroll(int32_t divisor, TPoint& point) const;

  // ---- following a moving object. The tests answer true (and set mode)
  // when the object crosses the screen while the view holds.
  bool FollowTestX(int32_t x, int32_t targetX, int32_t screenX, uint8_t& mode) const;
  bool FollowTestY(int32_t y, int32_t targetY, int32_t screenY, uint8_t& mode) const;
  // The object's new coordinate for this frame; the caller scrolls the view
  // to it less half the screen. carried: time carried over from the last step.
  int32_t CameraStepX(int32_t current, int32_t target, uint8_t style, uint8_t mode, int32_t carried, uint32_t lastStep);
  int32_t CameraStepY(int32_t current, int32_t target, uint8_t style, uint8_t mode, int32_t carried, uint32_t lastStep);

  // ---- per frame
  void DrawFrame();
  // True when DrawFrame writes every pixel of the screen with the opaque
  // layer-3 grid at the screen's corner, so a clear before it changes nothing.
  // The one-layer mode is left out: its grid follows the camera, which the
  // frame's key scroll may still move.
  bool CoversScreen() const;
  void DrawLayers();
  void DrawCellOverlays();
  // False: DrawFrame draws the layers and overlays afresh every frame.
  bool KeepsGround = true;

  // ---- fields
  int32_t ScreenWidth = 800, ScreenHeight = 600, HalfWidth = 400, HalfHeight = 300;
  TRect Layer1Rect, Layer2Rect;
  TRect ViewRect;
  int32_t Layer1Width = 0, Layer1Height = 0;
  int32_t Layer2Width = 0, Layer2Height = 0;
  int32_t Layer3Width = 0, Layer3Height = 0;
  uint8_t Loaded = 0;
  double FollowSpeed = 0;
  int32_t ScrollX = 0, ScrollY = 0;
  int32_t MoveDX = 0, MoveDY = 0;
  uint8_t Layer1On = 0, Layer2On = 0, Layer3On = 0;
  int32_t Layer1Pic = -1, Layer2Pic = -1, Layer3Pic = -1;
  int32_t HomeX = 0, HomeY = 0;
  int32_t Parallax2X = 0;
  uint8_t CameraReady = 0, CameraFlag = 0;
  std::array<TPoint, kCameraPoints + 1> CameraPoints{};  // 1..20
  std::array<double, kCameraPoints + 1> CameraSpeeds{};
  std::array<int32_t, kCameraPoints + 1> CameraTriggers{};
  std::array<uint8_t, kCameraPoints + 1> CameraFlags{};
  uint8_t CameraIndex = 1;
  uint8_t CameraLast = 0;
  uint8_t CameraMoving = 1;
  // Tick counts; compared by modular subtraction.
  uint32_t ArrivedAt = 0, LastStepX = 0, LastStepY = 0;
  uint8_t TargetSet = 0;
  int32_t MoveFromX = 0, MoveFromY = 0, MoveToX = 0, MoveToY = 0;
  int32_t MoveLength = 0;
  uint8_t Arrived = 0;
  int32_t PrevScrollX = 0, PrevScrollY = 0;
  int32_t DrawMode = kGroundLayers;
  uint8_t MusicStarted = 0;
  int32_t SceneOffsetX = 0, SceneOffsetY = 0;
  std::unique_ptr<world::TFightGround> GroundMap;
  uint8_t ReturnHome = 0;
  // Nonzero: the fighter under the pointer shows its framed portrait.
  uint8_t HoverHeads = 1;

 private:
  media::TQo_CachePicDB* Pictures() const { return resources_.Pictures; }
  TPoint Shift() const;
  bool LayerThreeHidden() const;
  void DrawLayerThree(int32_t x, int32_t y);
  // The layers and the cell overlays, or the picture kept of them.
  void DrawGroundPicture();
  // What a kept ground was drawn from, as a list of values.
  void NoteGroundInputs(std::vector<int64_t>& into) const;
  int32_t FollowStep(int32_t current, int32_t target, int32_t s, int32_t p, bool major, double ratio, bool parallax);

  world::TMapResources resources_;
  int32_t keyColour_ = 0;
  TGroundField* field_ = nullptr;
  media::TKeptScreen keptGround_;
};

// The program's battle ground: on the back buffer, with the files, pictures
// and packs of the world's map and its key colour.
std::unique_ptr<KP_TBattleGround> MakeBattleGround(const platform::Surface& surface, world::TWorld& world);

}  // namespace fight
