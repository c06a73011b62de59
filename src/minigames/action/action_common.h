#pragma once
// What several of the action games share: the screen shake's seven-step
// cycle, the walk of a figure towards its target, the white digit strip, the
// hit-point bar, the player's hurt sound, a figure drawn at a shifted place,
// the short frame effects and the tiled pictures of the program's "pic\"
// folder.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "actors/persons/human.h"
#include "base/types.h"

namespace media {
class TMLight;
}

namespace minigames::action {

// The offsets of the step being left, steps 0..6.
using TShakeTable = std::array<TPoint, 7>;
// The shooting galleries' cycle; the bomb game's differs in step 4.
inline constexpr TShakeTable kGalleryShake{{{15, -15}, {-15, 15}, {15, 6}, {-15, -15}, {0, 0}, {15, 15}, {0, -6}}};

struct TShake {
  int32_t X = 0, Y = 0;
  uint8_t Step = 0;
  // The offsets of the current step, then the next step (6 goes back to 0).
  void Next(const TShakeTable& table);
};

// One walk step from At towards Target of Step pixels along the longer axis,
// the shorter axis in proportion; both rounded, neither past the target.
TPoint StepTowards(TPoint at, TPoint target, int32_t step);

// The value (below 0 as 0) in the white digit strip "Num_White5_1", digit n
// at x + (n - 1) * the strip's width.
void DrawWhiteDigits(int32_t x, int32_t y, int32_t value);

// "Color_R" cut to hp * (its width - 80) / maxHp by 5 rows, centred on
// centreX with its top at top.
void DrawHitPointBar(int32_t hp, int32_t maxHp, int32_t centreX, int32_t top);

// The hurt cry of the local player's body kind (none without a player).
void PlayHurtSound();
uint8_t LocalBodyKind();

// THuman.Draw(1, 1, 0, 255) with the figure's screen place moved by (dx, dy)
// for this draw only.
void DrawFigureShifted(actors::THuman& figure, int32_t dx, int32_t dy);

// A named frame effect (TMLight) that starts and draws only while a
// picture database exists; without one it counts as finished.
class TGameLight {
 public:
  TGameLight();
  ~TGameLight();
  TGameLight(TGameLight&&) noexcept;
  TGameLight& operator=(TGameLight&&) noexcept;

  void Start(const std::string& prefix, uint8_t frames, uint16_t intervalMs, uint8_t startFrame);
  // Bottom centre at (x, y).
  void Draw(int32_t x, int32_t y);
  // The last frame is reached (or it never started).
  bool Finished() const;
  void SetFrame(uint8_t frame);
  uint8_t Frame() const;
  const std::string& Prefix() const;

 private:
  std::unique_ptr<media::TMLight> light_;
};

// A tiled picture by name: loaded, when the database lacks it, from
// ProgramDir + "pic\" + name + ".jpg" and then from the archives; -1 when it
// is nowhere.
int32_t GridFromPicFolder(std::string_view name);
// A picture by name: from ProgramDir + "pic\" + name + ".bmp" when the
// database lacks it, then from the archives; -1 when it is nowhere.
int32_t PictureFromPicFolder(std::string_view name);
// A whole picture blended at the level (0..100).
void DrawPictureAlpha(int32_t picture, int32_t x, int32_t y, uint8_t level);
// A rectangle of it blended at the level.
void DrawPictureRectAlpha(int32_t picture, int32_t x, int32_t y, const TRect& source, uint8_t level);

}  // namespace minigames::action
