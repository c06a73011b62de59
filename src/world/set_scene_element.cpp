/*
 * Draws elements placed on a map with their changing state: damage stages, frame animation, gates
 * that open and close, roads, ground plates, construction stages and a durability bar. Assign
 * takes over a definition and resolves the pictures for it; the draw calls then choose one by
 * damage band, frame or gate state and pass it to DrawSliceOf or DrawBottomAligned. AnimFrame and
 * Timer are shared by the ordinary animation and the gates, and both advance inside the draw
 * calls, so drawing also changes state.
 */
#include "world/set_scene_element.h"

#include <cstdio>

#include "base/semantics.h"
#include "base/service.h"
#include "media/pictures/database/picture_database.h"
#include "media/sound/sound_system.h"
#include "seams/city_scene.h"
#include "seams/fight.h"

namespace world {

namespace {

constexpr uint8_t kHighlightLevel = 12;
constexpr int32_t kGateStepMs = 100;
constexpr int32_t kMaxFrames = 4;
constexpr int32_t kBarFillWidth = 40, kBarFillHeight = 4;
constexpr int32_t kDigitCell = 10, kDigitWidth = 8, kDigitHeight = 10, kSlashCell = 11;
constexpr const char* kDoorSound = "sound\\opendoor1.wav";

std::string TwoDigits(int32_t n) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

// Bands run 1 to 3 and index the picture arrays directly: 33 gives 1, 34 and 66 give 2, 67 gives
// 3.
int32_t BandOf(int32_t percent) { return percent < 34 ? 1 : percent <= 66 ? 2 : 3; }

bool SliceInRange(int32_t slice) { return slice >= 0 && slice <= kMaxElementCells; }

// A frame outside 1..4 (an owner's copy of a longer animation) draws nothing.
int32_t FrameAt(const std::array<int32_t, 5>& frames, int32_t frame) {
  return frame >= 0 && frame <= kMaxFrames ? frames[static_cast<size_t>(frame)] : -1;
}

TPoint DrawBottomAligned(media::TQo_CachePicDB* pictures, int32_t picture, int32_t x, int32_t y, int32_t height,
                         int32_t slice, const std::array<TElementSlice, 31>& slices) {
  if (!pictures || picture < 0 || !SliceInRange(slice)) return {};
  const int16_t left = slices[static_cast<size_t>(slice)].Left;
  // Puts the picture's foot on the element's foot: with y 100, an element 200 high and a plate 60
  // high, it starts at 240.
  const TPoint at{x + left, y + height - pictures->GetPicHeight(picture)};
  // x goes in without left, since DrawPictureSlice adds it. The returned point includes it, and is
  // (0, 0) when nothing was drawn.
  DrawPictureSlice(pictures, picture, x, at.Y, left, TSliceDraw::Keyed, 0);
  return at;
}

}  // namespace

TSetSceElement::TSetSceElement(media::TQo_CachePicDB* pictures) : TSceElement(pictures) {
  // Applies until Assign brings in the definition's own maximum.
  MaxValue = 3;
  LoadBarPictures();
  BrokenRoadPic = ResolvePicture(Pictures, "BrokenRoad");
}

TSetSceElement::~TSetSceElement() = default;

void TSetSceElement::Assign(const TSceElement& source) {
  TSceElement::Assign(source);
  // PicIndex must be settled first, because the stage and frame pictures fall back on it.
  LoadPicture();
  LoadStatePictures(Pictures);
  LoadBuildPictures();
  LoadBarPictures();
  LoadFramePictures();
}

// ---- pictures

void TSetSceElement::LoadFramePictures() {
  // Slot 0 is the base of the fallback chain: each missing frame repeats the slot before it, so
  // "M20460_01" being absent leaves the plain picture in slot 1.
  FramePics[0] = FramePics[1] = PicIndex;
  // These two pictures turn once a minute through four frames.
  if (PicName == "FM20460" || PicName == "FM20461") {
    AnimFrames = 4;
    AnimInterval = 60000;
  }
  // FramePics has slots 0 to 4. A longer animation gets no frames loaded here, as the loop would
  // run past the array.
  if (AnimFrames > kMaxFrames) return;
  const std::string stem = PictureStem();
  for (int32_t i = 1; i <= AnimFrames; ++i) {
    const int32_t index = ResolvePicture(Pictures, "M" + stem + "_" + TwoDigits(i));
    FramePics[static_cast<size_t>(i)] = index >= 0 ? index : FramePics[static_cast<size_t>(i - 1)];
  }
}

void TSetSceElement::LoadFramePicture(int32_t frame) {
  if (frame < 1 || frame > kMaxFrames) return;
  // Frame 1 starts a new round, so the later frames are forgotten and looked up again when they
  // are reached.
  if (frame == 1) FramePics[2] = FramePics[3] = FramePics[4] = -1;
  int32_t& slot = FramePics[static_cast<size_t>(frame)];
  // A slot already filled is kept, which avoids a name lookup on each draw.
  if (slot >= 0) return;
  const int32_t index = ResolvePicture(Pictures, "M" + PictureStem() + "_" + TwoDigits(frame));
  slot = index >= 0 ? index : FramePics[static_cast<size_t>(frame - 1)];
}

void TSetSceElement::LoadBuildPictures() {
  const std::string size = std::to_string(FootW) + "x" + std::to_string(FootH);
  for (int32_t stage = 1; stage <= 3; ++stage)
    BuildPics[static_cast<size_t>(stage)] = ResolvePicture(Pictures, "p_" + size + "-" + std::to_string(stage));
}

void TSetSceElement::LoadBarPictures() {
  // The bar pictures are only looked up, not loaded, so they must already be in the database.
  // Assign repeats the lookup for pictures that were absent at construction.
  BarFillPic = FindPicture(Pictures, "icon_HP2");
  BarRailPic = FindPicture(Pictures, "icon_rail2");
  BarRailWidth = Pictures && BarRailPic >= 0 ? Pictures->GetPicWidth(BarRailPic) : 0;
}

// ---- damage bands

int32_t TSetSceElement::DamagePercent() const {
  // A zero MaxValue must not reach the division below.
  if (ShownDamage == 0 || MaxValue == 0 || MaxValue < ShownDamage) return 0;
  // Damage 1 of 3 gives 33 and stays in band 1, while 2 of 3 gives 67 and falls in band 3.
  return static_cast<int32_t>(base::Round(static_cast<double>(Damage) / MaxValue * 100));
}

int32_t TSetSceElement::DamageBand() const { return BandOf(DamagePercent()); }

int32_t TSetSceElement::StagePicOf() const { return StagePics[static_cast<size_t>(DamageBand())]; }

int32_t TSetSceElement::BuildPicOf(int32_t percent) const { return BuildPics[static_cast<size_t>(BandOf(percent))]; }

// ---- slices

void TSetSceElement::DrawSliceOf(int32_t picture, int32_t x, int32_t y, int32_t slice, uint8_t level) {
  if (picture < 0 || !SliceInRange(slice)) return;
  const int16_t left = Slices[static_cast<size_t>(slice)].Left;
  // Level 0 means opaque, so a caller cannot ask for a blend at level 0.
  DrawPictureSlice(Pictures, picture, x, y, left, level ? TSliceDraw::Blended : TSliceDraw::Keyed, level);
  // The highlight is a second, additive pass over the same slice and must follow the normal one.
  if (Highlight) DrawPictureSlice(Pictures, picture, x, y, left, TSliceDraw::Additive, kHighlightLevel);
}

void TSetSceElement::DrawSlice(int32_t x, int32_t y, int32_t slice) {
  if (PicIndex < 0) return;
  // Only band 1 is animated; bands 2 and 3 show a still stage picture.
  if (DamageBand() == 1)
    DrawAnimated(x, y, slice);
  else
    DrawSliceOf(StagePicOf(), x, y, slice, 0);
}

void TSetSceElement::DrawTranslucent(int32_t x, int32_t y, int32_t slice, uint8_t level) {
  if (PicIndex < 0) return;
  if (DamageBand() == 1)
    DrawAnimatedTranslucent(x, y, slice, level);
  else
    DrawSliceOf(StagePicOf(), x, y, slice, level);
}

void TSetSceElement::AdvanceFrame() {
  // Goes back to 1 after the last frame: with AnimFrames 3 the order is 1, 2, 3, 1. The limit of 4
  // keeps the frame inside FramePics even for a longer animation.
  AnimFrame = AnimFrame < kMaxFrames && AnimFrame < AnimFrames ? static_cast<uint8_t>(AnimFrame + 1) : 1;
}

void TSetSceElement::DrawAnimated(int32_t x, int32_t y, int32_t slice) {
  if (PicIndex < 0) return;
  // With fewer than two frames the timer is left alone and AnimFrame is shown as it stands, so
  // just that one frame's picture is fetched.
  if (AnimFrames < 2)
    LoadFramePicture(AnimFrame);
  else if (Timer.Tick(AnimInterval))
    AdvanceFrame();
  DrawSliceOf(FrameAt(FramePics, AnimFrame), x, y, slice, 0);
}

void TSetSceElement::DrawAnimatedTranslucent(int32_t x, int32_t y, int32_t slice, uint8_t level) {
  if (PicIndex < 0) return;
  if (Timer.Tick(AnimInterval)) AdvanceFrame();
  DrawSliceOf(FrameAt(FramePics, AnimFrame), x, y, slice, level);
}

// ---- gates

void TSetSceElement::DrawGate(int32_t x, int32_t y, int32_t slice, uint8_t level) {
  // A gate's definition need not be animated, so four frames are set for the duration of the call;
  // both the loading and AdvanceFrame depend on this count.
  AnimFrames = kMaxFrames;
  LoadFramePictures();
  if (PicIndex < 0) return;
  const uint8_t shown = Translucent ? level : 0;
  // State 1 is closed, 2 opening, 3 open and 4 closing; other values draw nothing.
  switch (GateState) {
    case 2:
    case 4:
      DrawGateStep(x, y, slice, shown);
      break;
    case 1:
      DrawSliceOf(PicIndex, x, y, slice, shown);
      break;
    case 3:
      DrawSliceOf(FramePics[4], x, y, slice, shown);
      break;
    default:
      break;
  }
  // Back to one frame, so that code using the ordinary animation does not run the gate's frames.
  AnimFrames = 1;
  LoadFramePictures();
}

void TSetSceElement::DrawGateStep(int32_t x, int32_t y, int32_t slice, uint8_t level) {
  // A gate told to stay open gives up closing and returns to the open state, which the next call
  // draws.
  if (GateState == 4 && HoldOpen) {
    GateState = 3;
    return;
  }
  if (Timer.Tick(kGateStepMs)) AdvanceFrame();
  const int32_t frame = AnimFrame;
  if (GateState == 2) {
    if (frame == 2) media::PlaySoundEffect(kDoorSound);
    DrawSliceOf(FrameAt(FramePics, frame), x, y, slice, level);
    // The state changes after the drawing, so the last frame is shown before the gate counts as
    // open.
    if (frame == kMaxFrames) GateState = 3;
  } else {
    // Closing shows the opening frames backwards.
    DrawSliceOf(frame >= 1 ? FrameAt(FramePics, kMaxFrames + 1 - frame) : -1, x, y, slice, level);
    if (frame == kMaxFrames) GateState = 1;
  }
}

// ---- roads, plates and construction

void TSetSceElement::DrawRoad(int32_t x, int32_t y, int32_t slice) {
  if (PicIndex < 0) return;
  int32_t picture = RoadPic;
  if (Damage >= 2) {
    // A picture not found at construction is tried again when it is first needed.
    if (BrokenRoadPic < 0) BrokenRoadPic = ResolvePicture(Pictures, "BrokenRoad");
    picture = BrokenRoadPic;
  }
  // Without a road or broken-road picture the element's own picture stands in.
  DrawSliceOf(picture >= 0 ? picture : PicIndex, x, y, slice, 0);
}

TPoint TSetSceElement::DrawPlateSlice(int32_t x, int32_t y, int32_t slice) {
  return DrawBottomAligned(Pictures, PlatePic, x, y, Height, slice, Slices);
}

TPoint TSetSceElement::DrawBuildSlice(int32_t x, int32_t y, int32_t slice, int32_t percent) {
  return DrawBottomAligned(Pictures, BuildPicOf(percent), x, y, Height, slice, Slices);
}

// ---- durability bar

void TSetSceElement::DrawHpBar(int32_t x, int32_t y, int32_t record, bool useGiven, int32_t current, int32_t maximum) {
  // Centres the rail below the picture: an element 200 wide with a rail of 44 starts it 78 pixels
  // in.
  const TPoint bar{x + Width / 2 - BarRailWidth / 2, y + Height};
  if (Pictures && BarRailPic >= 0) Pictures->DrawTo(BarRailPic, bar.X, bar.Y, nullptr);
  const int32_t remaining = int32_t{MaxValue} - Damage;
  // The added 0.01 prevents a division by zero when MaxValue is 0 and hardly alters the result: 2
  // of 3 left gives 26.58, drawn as 27 of 40 pixels, and 3 of 3 still rounds to 40. Damage above
  // the maximum makes the fill negative, and it is skipped.
  const auto fill = static_cast<int32_t>(base::Round(kBarFillWidth * remaining / (MaxValue + 0.01)));
  if (Pictures && BarFillPic >= 0 && fill > 0)
    Pictures->DrawRectTo(BarFillPic, bar.X, bar.Y, {0, 0, fill, kBarFillHeight}, nullptr);
  // Record 0 gets the bar without numbers, even when the caller supplies values.
  if (record != 0) DrawHpNumbers(bar.X, bar.Y, record, useGiven, current, maximum);
}

void TSetSceElement::DrawHpNumbers(int32_t x, int32_t y, int32_t record, bool useGiven, int32_t current,
                                   int32_t maximum) {
  DigitPic = FindPicture(Pictures, "Num_MainInfo");
  std::string text;
  if (useGiven) {
    text = std::to_string(current) + "/" + std::to_string(maximum);
  } else {
    const auto durability = base::Service<seams::CityScene>().BuildingDurability(record);
    // No durability known for the record means no numbers at all.
    if (!durability) return;
    text = std::to_string(durability->first) + "/" + std::to_string(durability->second);
  }
  if (!Pictures || DigitPic < 0) return;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    int32_t cell;
    if (c >= '0' && c <= '9')
      cell = c - '0';
    else if (c == '/')
      cell = kSlashCell;
    else
      continue;  // a sign has no cell in the strip
    // Cells are 10 pixels apart but 8 are copied: '7' comes from columns 70 to 78 and the slash
    // from 110 to 118.
    const TRect src{cell * kDigitCell, 0, cell * kDigitCell + kDigitWidth, kDigitHeight};
    // The position follows the index in the text, so a skipped sign leaves an empty place 8 pixels
    // wide.
    Pictures->DrawRectTo(DigitPic, x + kDigitWidth * static_cast<int32_t>(i), y + 10, src, nullptr);
  }
}

}  // namespace world
