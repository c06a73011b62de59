/*
 * Turns a packed record into one picture on the map and draws its frames. LoadFromPack finds the
 * member; LoadFromMember copies its fields and either fetches the picture at once or leaves
 * PicIndex at -1. Paint, DrawAt and DrawForMovie go through DrawFrame and then NextFrame, and an
 * exception there sets PicIndex back to -1. Paint and DrawForMovie skip a negative index, so a
 * deferred object stays undrawn by them until EnsurePicture or DrawAt has found its picture. The
 * map position has to be set before loading, because the choice to defer measures from it.
 */
#include "world/ground_object.h"

#include <exception>

#include "base/byte_reader.h"
#include "base/fault.h"
#include "base/semantics.h"
#include "base/service.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "seams/player_scene.h"
#include "seams/player_values.h"
#include "world/map_object.h"
#include "world/pack_member.h"

namespace world {

namespace {

constexpr const char* kGroundObjectPack = "Data\\Wem.MMG";
constexpr uint8_t kOpaque = 255;
constexpr uint8_t kTranslucentLevel = 30;
constexpr int32_t kMaxDepthIndex = kGridCells * kCellPixels;

// Pictures always drawn opaque among the people, whatever their member says.
bool ForcedAmongPeople(const std::string& name) {
  for (const char* prefix : {"11011", "11012", "11013", "11014", "11015", "11031"}) {
    if (name.starts_with(prefix)) return true;
  }
  return false;
}

bool TiltedScene(uint16_t scene) { return scene == 58002 || scene == 60016; }

// atoll reads the leading digits and gives 0 for a name without them, so such a name is not
// hidden. Both ends of each range count.
bool HiddenWhenTilted(const std::string& name) {
  const int64_t n = std::atoll(name.c_str());
  return (n >= 60016005 && n <= 60016040) || (n >= 58002001 && n <= 58002002);
}

}  // namespace

// A depth index out of range also gives false, and the record then still holds it, so DepthIndex
// must not be used after a false result.
bool ReadWemRecord(std::span<const uint8_t> member, TWemRecord& r) {
  base::ByteReader in(member);
  try {
    r.Picture = in.ReadI32();
    r.Spare = in.ReadI32();
    r.DepthIndex = in.ReadI32();
    // Counted in cells of 20 pixels; no depth lies past the map's own 18000
    // pixels, and an unbounded one would overflow the offset.
    if (r.DepthIndex < -kMaxDepthIndex || r.DepthIndex > kMaxDepthIndex)
      throw RangeFault("ground object: a depth index outside -18000..18000");
    r.FrameCount = in.ReadU8();
    r.FrameInterval = in.ReadU16();
    r.Width = in.ReadU16();
    r.Height = in.ReadU16();
    r.DrawLevel = in.ReadU8();
    r.Layer = in.ReadU8();
  } catch (const RangeFault&) {
    return false;
  }
  r.StartFrame = in.Remaining() > 0 ? in.ReadU8() : 0;
  return true;
}

// Example: cy 281 gives t 580, which is band 20 exactly; the scale is 69 + 20 = 89 and Y is 104 +
// (1 + 2 + ... + 21) = 335.
TTiltedPlace TiltedPlace(int32_t cx, int32_t cy, int32_t screenWidth, int32_t screenHeight) {
  const int32_t t = cy + 299;
  TTiltedPlace place;
  place.Scale = static_cast<int32_t>(base::Round(t / 29.0 * 100 / 29)) + 20;
  // The part of the current 29-pixel band already covered: t 594 lies 14 into band 20 and adds 14
  // * 20 / 29, rounded to 10.
  int32_t y = static_cast<int32_t>(base::Round(double(t % 29) * (t / 29) / 29)) + 104;
  for (int32_t k = 1; k <= t / 29 + 1; ++k) y += k <= 24 ? k : k + 2;
  place.Y = y;
  const double w = screenWidth, h = screenHeight;
  // d is the width of the strip that is stretched over the whole screen at this height. At 800 x
  // 600 it runs from 925 at cy 0 down to 450 at cy 600; the middle column stays where it is.
  const double d = static_cast<double>(base::Round(h * 0.75)) + (h - cy) * 19 / 24;
  place.X = static_cast<int32_t>(base::Round(w / d * (cx - (w - d) / 2)));
  return place;
}

TGroundObj::TGroundObj(TMap& map, int32_t tag) : map_(map) {
  Tag = tag;
  Name = "TGroundObj";
}

void TGroundObj::Reset() {
  FrameCount = 0;
  CurrentFrame = 0;
  LastFrameTime = 0;
  FrameInterval = 0;
  OriginX = OriginY = 0;
  Spare = 0;
  DepthOffset = 0;
  // A reused slot never draws the picture of the last map's object.
  PicIndex = -1;
  PictureName.clear();
}

// True when the object's rectangle touches the area one screen to each side of the player. It
// needs W and H, so LoadFromMember sets them first.
bool TGroundObj::NearPlayer() const {
  const TPoint p = base::Service<seams::PlayerScene>().MapPosition();
  const int32_t w = map_.ScreenWidth(), h = map_.ScreenHeight();
  return MapX + W >= p.X - w && MapX <= p.X + w && MapY + H >= p.Y - h && MapY <= p.Y + h;
}

void TGroundObj::LoadFromPack(std::string_view memberPath, bool deferAllowed) {
  const TMapResources& res = map_.Resources();
  const auto member = ReadPackMember(res.Files, kGroundObjectPack, res.GroundObjectPack, FileNameOf(memberPath));
  if (!member) {
    Reset();
    return;
  }
  LoadFromMember(*member, deferAllowed);
}

void TGroundObj::LoadFromMember(std::span<const uint8_t> member, bool deferAllowed) {
  TWemRecord r;
  const bool whole = ReadWemRecord(member, r);
  PictureName = std::to_string(r.Picture);
  Spare = r.Spare;
  FrameCount = r.FrameCount;
  FrameInterval = r.FrameInterval;
  DrawLevel = r.DrawLevel;
  Layer = r.Layer;
  StartFrame = r.StartFrame;
  CurrentFrame = 1;
  if (!whole) return;
  // Layer 3 keeps these out of both DrawObjectsBelow and DrawObjectsAbove, which take the layers
  // under and over 3.
  if (ForcedAmongPeople(PictureName)) {
    DrawLevel = kOpaque;
    Layer = 3;
  }
  W = r.Width;
  H = r.Height;
  // A frame count of 0 counts as one frame.
  SrcH = r.Height / std::max<int32_t>(FrameCount, 1);
  SrcW = r.Width;
  DepthOffset = r.DepthIndex * 20;
  if (FrameCount > 1) {
    if (StartFrame != 0)
      CurrentFrame = StartFrame;
    else
      CurrentFrame = static_cast<uint8_t>(1 + platform::Random(FrameCount == 2 ? 2 : 3));
  }
  const uint8_t kind = map_.SceneKind();
  PicIndex = -1;
  // When none of these holds, the index stays -1 and the picture is left for a later
  // EnsurePicture.
  if (kind == 4 || kind == 6 || StartFrame != 0 || !deferAllowed || NearPlayer()) EnsurePicture();
}

void TGroundObj::EnsureNamed() {
  media::TQo_CachePicDB* pictures = map_.Resources().Pictures;
  if (!pictures || PictureName.empty()) return;
  // The index alone proves nothing, since its slot may by now hold another picture; the name has
  // to match too.
  if (PicIndex >= 0 && media::GetPicName(*pictures, PicIndex) == PictureName) return;
  PicIndex = pictures->GetPicIndex(PictureName);
  if (PicIndex < 0) {
    media::LoadPicture(*pictures, PictureName, 0, map_.TintColour(), 1);
    PicIndex = pictures->GetPicIndex(PictureName);
  }
}

void TGroundObj::EnsurePicture() {
  EnsureNamed();
  media::TQo_CachePicDB* pictures = map_.Resources().Pictures;
  Translucent = pictures && PicIndex >= 0 && pictures->GetPixel(PicIndex, 0, 0) == 1 ? 1 : 0;
}

void TGroundObj::NextFrame() {
  if (FrameCount <= 1) return;
  const uint32_t now = platform::GetClock().TickCount();
  // The unsigned difference stays right when the tick counter wraps. A call advances one frame at
  // most, however late it comes.
  if (now - LastFrameTime < static_cast<uint32_t>(FrameInterval)) return;
  CurrentFrame = CurrentFrame == 255 ? 0 : static_cast<uint8_t>(CurrentFrame + 1);
  LastFrameTime = now;
  if (CurrentFrame > FrameCount - 1) CurrentFrame = 0;
}

TRect TGroundObj::FrameRect() const {
  if (FrameCount <= 1) return {0, 0, SrcW, SrcH};
  return {0, CurrentFrame * SrcH, SrcW, (CurrentFrame + 1) * SrcH};
}

void TGroundObj::DrawFrame(int32_t offsetX, int32_t offsetY, bool fightDraw) {
  seams::PlayerValues& values = base::Service<seams::PlayerValues>();
  const bool tilted = !fightDraw && TiltedScene(values.Scene());
  if (tilted && HiddenWhenTilted(PictureName)) return;
  EnsureNamed();
  media::TQo_CachePicDB* pictures = map_.Resources().Pictures;
  if (!pictures || PicIndex < 0) return;
  TRect src = FrameRect();
  // The record's sizes may exceed the real picture, so the source is cut to it; a frame wholly
  // outside is not drawn.
  src.Bottom = std::min(src.Bottom, pictures->GetPicHeight(PicIndex));
  src.Right = std::min(src.Right, pictures->GetPicWidth(PicIndex));
  if (src.Bottom <= src.Top || src.Right <= src.Left) return;
  int32_t x = MapX - OriginX + offsetX, y = MapY - OriginY + offsetY;
  int32_t scale = 100;
  // The tilt maps the frame's centre, so half the unscaled size is added before and taken off
  // after.
  if (tilted && values.IsSwimming()) {
    const TTiltedPlace place = TiltedPlace(x + SrcW / 2, y + SrcH / 2, map_.ScreenWidth(), map_.ScreenHeight());
    x = place.X - SrcW / 2;
    y = place.Y - SrcH / 2;
    scale = place.Scale;
  }
  // The translucent flag wins over DrawLevel, and only the opaque branch applies the scale.
  if (Translucent) {
    pictures->DrawRectAdditive(PicIndex, x, y, kTranslucentLevel, src);
  } else if (DrawLevel == kOpaque) {
    if (scale != 100)
      pictures->DrawScaled(PicIndex, x, y, src, static_cast<uint16_t>(scale));
    else
      pictures->DrawRectTo(PicIndex, x, y, src, nullptr);
  } else {
    // The level is passed inverted: a DrawLevel of 200 becomes 55.
    pictures->DrawRectAdditive(PicIndex, x, y, static_cast<uint8_t>(255 - DrawLevel), src);
  }
}

void TGroundObj::Paint() {
  if (PicIndex < 0) return;
  try {
    const int32_t x = MapX - OriginX, y = MapY - OriginY;
    // The margin is the object's own size plus one pixel. Off screen only the drawing is skipped;
    // the animation runs on.
    const bool onScreen =
        x >= -(W + 1) && x <= map_.ScreenWidth() + W + 1 && y >= -(H + 1) && y <= map_.ScreenHeight() + H + 1;
    if (onScreen) DrawFrame(map_.OffsetX, map_.OffsetY, false);
    NextFrame();
  } catch (const std::exception&) {
    PicIndex = -1;
  }
}

void TGroundObj::DrawAt(int32_t x, int32_t y) {
  try {
    // This only looks the name up; the loading of an absent picture happens in DrawFrame through
    // EnsureNamed.
    if (PicIndex < 0 && map_.Resources().Pictures) PicIndex = map_.Resources().Pictures->GetPicIndex(PictureName);
    DrawFrame(x, y, true);
    NextFrame();
  } catch (const std::exception&) {
    PicIndex = -1;
  }
}

void TGroundObj::DrawForMovie(TPoint camera) {
  if (PicIndex < 0) return;
  try {
    DrawFrame(map_.OffsetX - camera.X, map_.OffsetY - camera.Y, true);
    NextFrame();
  } catch (const std::exception&) {
    PicIndex = -1;
  }
}

}  // namespace world
