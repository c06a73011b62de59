#pragma once
// One picture standing on the map (a tree, a lamp, a fountain), read from its
// .wem member, optionally animated by frames stacked in the picture.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "widgets/widget_base.h"

namespace world {

class TMap;

// The .wem member: 21 bytes, a 22nd for the start frame.
struct TWemRecord {
  int32_t Picture = 0;
  int32_t Spare = 0;
  int32_t DepthIndex = 0;
  uint8_t FrameCount = 0;
  uint16_t FrameInterval = 0;
  uint16_t Width = 0;
  uint16_t Height = 0;
  uint8_t DrawLevel = 0;
  uint8_t Layer = 0;
  uint8_t StartFrame = 0;
};
// Reads the fields the bytes hold, in order; false when they end before the
// 21 mandatory bytes (the fields read so far are kept).
bool ReadWemRecord(std::span<const uint8_t> member, TWemRecord& record);

class TGroundObj : public widgets::TQo_GrBasic {
 public:
  TGroundObj(TMap& map, int32_t tag);

  // Reads the member named by the path's file name out of the ground-object
  // pack. A member the pack does not hold leaves the object reset.
  void LoadFromPack(std::string_view memberPath, bool deferAllowed);
  // The same from the member's bytes.
  void LoadFromMember(std::span<const uint8_t> member, bool deferAllowed);
  void Reset();
  void SetDrawOrigin(int32_t x, int32_t y) { OriginX = x, OriginY = y; }
  // The scene's per-frame draw: against the drawing origin and the map's
  // centring offset, then the animation step.
  void Paint() override;
  // The fight field's draw, with (x, y) as offset and never tilted.
  void DrawAt(int32_t x, int32_t y);
  // The cut-scene draw: positioned against the camera as well.
  void DrawForMovie(TPoint camera);
  void NextFrame();
  void DrawFrame(int32_t offsetX, int32_t offsetY, bool fightDraw);
  // Looks the picture up, loading it with the map tint when absent, and sets
  // the translucent flag from its pixel (0, 0).
  void EnsurePicture();
  // The look-up of the draw: the index names the picture, loaded when absent.
  void EnsureNamed();
  bool PictureLoaded() const { return PicIndex >= 0; }
  // The frame's source rectangle and where the object stands on the map.
  TRect FrameRect() const;

  std::string PictureName;
  int32_t OriginX = 0, OriginY = 0;
  uint8_t FrameCount = 0;
  uint8_t CurrentFrame = 0;
  uint32_t LastFrameTime = 0;
  int32_t FrameInterval = 0;
  uint8_t DrawLevel = 255;
  uint8_t StartFrame = 0;
  uint8_t Layer = 0;
  int32_t Spare = 0;
  int32_t DepthOffset = 0;
  uint8_t Translucent = 0;
  int16_t MapX = 0, MapY = 0;

 private:
  bool NearPlayer() const;
  TMap& map_;
};

// The tilted water view of a frame centred at (cx, cy) on a W x H screen.
struct TTiltedPlace {
  int32_t Scale = 100;
  int32_t X = 0, Y = 0;  // the centre's new place
};
TTiltedPlace TiltedPlace(int32_t cx, int32_t cy, int32_t screenWidth, int32_t screenHeight);

}  // namespace world
