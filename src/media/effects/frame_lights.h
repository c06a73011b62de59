#pragma once
// Effects whose frames are separate pictures named by a prefix and a two-digit
// frame number (TMLight and its three city and fight kinds), timed by the
// frame clock; and the picture that fades in, holds and fades out once
// (TEffectLight), timed by the tick count.
#include <cstdint>
#include <string>

namespace media {

class TQo_CachePicDB;

class TMLight {
 public:
  explicit TMLight(TQo_CachePicDB& Pictures);
  virtual ~TMLight() = default;

  void Reset();
  void Start(const std::string& Prefix, uint8_t FrameCount, uint8_t StartFrame, uint16_t Interval);
  // Names come from data: one that would leave the sound folder is not kept.
  void SetSound(uint8_t SoundFrame, const std::string& FileName);
  bool IsFinished() const;
  // X: horizontal centre, Y: bottom of the effect on the screen.
  virtual void Draw(int32_t X, int32_t Y);

  std::string Prefix;
  uint8_t FrameCount = 0;
  uint8_t Additive = 1;
  int32_t PicIndex = -1;
  uint8_t CurrentFrame = 0;
  double LastAdvance = 0;
  int32_t Interval = 200;
  std::string SoundName;
  uint8_t SoundFrame = 0;
  int32_t RefWidth = 0, RefHeight = 0;
  int16_t Scale = 100;

 protected:
  // The settings of a kind's constructor.
  void Preset(const char* Prefix, uint8_t FrameCount);
  // Steps 4..6: the current frame's picture, the reference size and the
  // offsets that centre a smaller frame on the first.
  void FindFrame(int32_t& Dx, int32_t& Dy);
  bool AdvanceDue() const;
  int64_t SinceLastAdvance() const;
  // Steps the frame; plays the sound when stepping from frame 2.
  void AdvanceFrame(const char* SoundFromFrame2);
  TQo_CachePicDB& Pictures() { return pictures_; }

 private:
  TQo_CachePicDB& pictures_;
};

class TExplodeLight : public TMLight {
 public:
  explicit TExplodeLight(TQo_CachePicDB& Pictures);
  void Restart();
  void Rewind();
  // The explosion of a fight-field scene element 1..200.
  void DrawOnFightField(int32_t X, int32_t Y, int32_t Element);
};

class TcalamityLight : public TMLight {
 public:
  explicit TcalamityLight(TQo_CachePicDB& Pictures);
  void Restart();
  void DrawOnMap();
  int32_t MapX = 0, MapY = 0;
};

class TtyphoonLight : public TMLight {
 public:
  explicit TtyphoonLight(TQo_CachePicDB& Pictures);
  // City grid cells.
  void SetPath(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
  void Move();
  void DrawOnMap();
  int32_t X = 0, Y = 0, EndX = 0, EndY = 0, StepX = 0, StepY = 0;
  uint8_t Active = 0;
  uint8_t Direction = 0;  // 1 or 2
  int32_t Moves = 0;      // since SetPath
};

class TEffectLight {
 public:
  explicit TEffectLight(TQo_CachePicDB& Pictures);
  void Reset();
  void Show(const std::string& PicName, int32_t X, int32_t Y);
  void Draw();

  std::string PicName;
  uint8_t Level = 0;
  int32_t PicIndex = -1;
  double LastStepTime = 0;
  int32_t X = 0, Y = 0;
  int32_t Width = 0, Height = 0;
  uint8_t Holding = 0;
  uint8_t FadingOut = 0;
  int32_t PulsesLeft = 0;

 private:
  void PulseStep();
  TQo_CachePicDB& pictures_;
};

}  // namespace media
