#pragma once
// The map background while the local player swims: the grid picture is drawn
// into the scene buffer around the view, passed through the row-resampling
// masks into the ripple buffer, and the ripple is copied to the screen; a sky
// strip scrolls across the top against the player's movement. The scene and
// the ripple are rendered again only when the screen width or the player's
// position changed since the last call.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/types.h"
#include "media/pictures/database/jpeg_grid.h"
#include "media/pictures/views/pixel_masks.h"

namespace media {

// The picture database's part in the sky strip.
class TSkyPictures {
 public:
  virtual ~TSkyPictures() = default;
  // -1 when the name is not registered.
  virtual int32_t GetPicIndex(std::string_view Name) = 0;
  // Registers the picture from the archives: kind 0, tint 0, resident.
  virtual void LoadPicture(std::string_view Name) = 0;
  // Source excludes Right and Bottom.
  virtual void DrawRectAlpha(int32_t Index, int32_t X, int32_t Y, uint8_t Level, const TRect& Source) = 0;
};

class TQo_CachePicDB;

// The sky pictures of the picture database.
class TDatabaseSky : public TSkyPictures {
 public:
  explicit TDatabaseSky(TQo_CachePicDB& Database) : database_(Database) {}
  int32_t GetPicIndex(std::string_view Name) override;
  void LoadPicture(std::string_view Name) override;
  void DrawRectAlpha(int32_t Index, int32_t X, int32_t Y, uint8_t Level, const TRect& Source) override;

 private:
  TQo_CachePicDB& database_;
};

// The scene buffer's layout.
constexpr int32_t kSceneWidth = 1792;
constexpr int32_t kSceneHeight = 1536;

class TUnderwaterView {
 public:
  // The main form's scene buffer (at least kSceneWidth x kSceneHeight pixels)
  // and ripple buffer (rows of the screen width), and the masks loaded at
  // start-up. Until they are set, or when too small, nothing is rendered.
  void SetBuffers(std::span<uint16_t> SceneBuffer, std::span<uint16_t> RippleBuffer);
  // Or buffers of the view's own, a scene buffer and a ripple buffer of
  // RipplePixels, made zeroed at the first draw: they are large, and a
  // program whose player never swims never needs them.
  void MakeBuffersAtFirstDraw(size_t RipplePixels);
  // The bytes of the buffers the view made itself.
  size_t OwnBufferBytes() const { return (ownScene_.size() + ownRipple_.size()) * sizeof(uint16_t); }
  void SetPixelMasks(const TPixelMasks* Masks) { masks_ = Masks; }

  // Draws into the store's target, whose width is the screen width.
  void DrawJpgGridUnderwater(TJpgGridStore& Store, TSkyPictures& Sky, int32_t Grid, int32_t X, int32_t Y, int32_t Tint);
  // The database's grids and sky pictures.
  void DrawJpgGridUnderwater(TQo_CachePicDB& Database, int32_t Grid, int32_t X, int32_t Y, int32_t Tint);

  // True when the screen width and the player's position are those of the
  // last render.
  bool IsUnderwaterViewUnchanged(int32_t ScreenWidth) const;

  int32_t UnderwaterScreenWidth = 0;
  int32_t UnderwaterPlayerX = 0;
  int32_t UnderwaterPlayerY = 0;
  int32_t SkyOffset = 0;
  double SkyTick = 0;  // tick count of the last sky step
  int32_t SkyPlayerX = 0;

 private:
  void RenderScene(TJpgGridStore& Store, int32_t Grid, int32_t X, int32_t Y, int32_t Tint, int32_t ScreenWidth);
  void CopyRipple(const TDrawTarget& Target) const;
  void DrawSky(TSkyPictures& Sky, int32_t ScreenWidth);

  void MakeOwnBuffers();

  std::span<uint16_t> scene_;
  std::span<uint16_t> ripple_;
  std::vector<uint16_t> ownScene_, ownRipple_;
  size_t ownRipplePixels_ = 0;
  const TPixelMasks* masks_ = nullptr;
};

}  // namespace media
