/*
 * Serialises motion descriptions into record blobs and joins blobs into a pack. Build writes the
 * blocks in stored order and notes where each one starts; MotionBlob keeps just the bytes, while
 * CutMotionBlob uses the starts to truncate inside a chosen block. MotionPack appends the blobs,
 * then a directory and a count, and lets an entry state an offset or size that differs from the
 * real one.
 */
#include "testkit/motion_pack_writer.h"

#include <bit>

#include "testkit/little_endian.h"

namespace testkit {

namespace {

void Put8(std::vector<uint8_t>& out, uint8_t v) { out.push_back(v); }
void PutI32(std::vector<uint8_t>& out, int32_t v) { PutLe32(out, static_cast<uint32_t>(v)); }
void PutSingle(std::vector<uint8_t>& out, float v) { PutLe32(out, std::bit_cast<uint32_t>(v)); }
// Written as two 32-bit halves, low half first, which gives the eight bytes in little-endian
// order.
void MotionPackWriterPutDouble(std::vector<uint8_t>& out, double v) {
  const auto bits = std::bit_cast<uint64_t>(v);
  PutLe32(out, static_cast<uint32_t>(bits));
  PutLe32(out, static_cast<uint32_t>(bits >> 32));
}
void PutPoint(std::vector<uint8_t>& out, TPoint p) {
  PutI32(out, p.X);
  PutI32(out, p.Y);
}
// Counts take one byte, so a list must stay within 255 entries: 256 would be written as 0 with its
// entries still following.
uint8_t Count(size_t n) { return static_cast<uint8_t>(n); }

// Scale is not written here; it goes into the LightScales block at the end of the blob.
void PutLight(std::vector<uint8_t>& out, const MotionLightDesc& light) {
  PutI32(out, light.Picture);
  const size_t m = light.Paths[0].size();
  Put8(out, Count(m));
  // The first facing's length holds for all eight, since just one count is stored. With 3 points
  // there, a facing with 1 gets two (0, 0) points and one with 5 loses its last two.
  for (const auto& facing : light.Paths)
    for (size_t i = 0; i < m; ++i) PutPoint(out, i < facing.size() ? facing[i] : TPoint{});
  MotionPackWriterPutDouble(out, light.Speed);
  PutI32(out, light.FrameTime);
  Put8(out, light.CapFrame);
  Put8(out, light.FirstFrame);
  Put8(out, light.LastFrame);
  Put8(out, light.Level);
  PutI32(out, light.Trigger);
  Put8(out, light.AnimMode);
  Put8(out, light.Kind);
  Put8(out, light.Repeats);
  Put8(out, light.ArcSide);
  Put8(out, light.Variant);
  PutSingle(out, light.ArcScale);
}

// The blob and where each block starts.
std::vector<uint8_t> Build(const MotionDesc& m, std::array<size_t, MotionBlockCount + 1>& starts) {
  // Each mark must come right before its block's first byte, because the cut positions are
  // computed from these starts.
  std::vector<uint8_t> out;
  auto mark = [&](MotionBlock b) { starts[static_cast<size_t>(b)] = out.size(); };
  mark(MotionBlock::Header);
  PutLe16(out, m.Id);
  Put8(out, m.PoseRule);
  Put8(out, m.ApproachStyle);
  Put8(out, m.ReturnStyle);
  PutI32(out, m.ImpactTime);
  PutSingle(out, m.ApproachArc);
  PutSingle(out, m.ReturnArc);
  Put8(out, 0);
  PutLe16(out, m.FollowMotionId);
  PutI32(out, m.HitTrigger);
  Put8(out, m.HitMode);
  mark(MotionBlock::Hits);
  Put8(out, Count(m.Hits.size()));
  for (const auto& [trigger, flags] : m.Hits) {
    PutI32(out, trigger);
    Put8(out, flags);
  }
  mark(MotionBlock::Steps);
  Put8(out, Count(m.Steps.size()));
  for (const MotionStepDesc& s : m.Steps) {
    Put8(out, s.Pose);
    Put8(out, s.Frame);
    MotionPackWriterPutDouble(out, s.Speed);
    PutI32(out, s.Duration);
  }
  mark(MotionBlock::PathOffsets);
  // PathPointCount changes this byte alone. The points below still number one per step and facing,
  // so a given count can disagree with the data that follows.
  Put8(out, m.PathPointCount.value_or(Count(m.Steps.size())));
  for (const auto& facing : m.PathOffsets)
    for (size_t i = 0; i < m.Steps.size(); ++i) PutPoint(out, i < facing.size() ? facing[i] : TPoint{});
  mark(MotionBlock::Lights);
  Put8(out, Count(m.Lights.size()));
  for (const MotionLightDesc& light : m.Lights) PutLight(out, light);
  mark(MotionBlock::HitMarks);
  // No count is stored: the length is the number of lights plus one, so a motion without lights
  // still has one byte here. Surplus marks are dropped.
  for (size_t i = 0; i <= m.Lights.size(); ++i) Put8(out, i < m.HitMarks.size() ? m.HitMarks[i] : 0);
  mark(MotionBlock::Sounds);
  Put8(out, Count(m.Sounds.size()));
  for (const MotionSoundDesc& s : m.Sounds) {
    PutLe16(out, s.Code);
    PutI32(out, s.Trigger);
    Put8(out, 0);
  }
  mark(MotionBlock::Camera);
  Put8(out, m.CameraMode);
  Put8(out, Count(m.Cameras.size()));
  for (const MotionCameraDesc& c : m.Cameras) {
    PutPoint(out, c.Point);
    MotionPackWriterPutDouble(out, c.Speed);
    PutI32(out, c.Trigger);
    Put8(out, c.Flag);
  }
  mark(MotionBlock::Shadow);
  Put8(out, m.ShadowMode);
  Put8(out, Count(m.ShadowPoints.size()));
  for (TPoint p : m.ShadowPoints) PutPoint(out, p);
  Put8(out, Count(m.ShadowSegments.size()));
  for (const auto& [from, to] : m.ShadowSegments) {
    Put8(out, from);
    Put8(out, to);
  }
  mark(MotionBlock::TimedEvents);
  Put8(out, Count(m.Events.size()));
  for (const MotionEventDesc& e : m.Events) {
    Put8(out, e.Kind);
    PutI32(out, e.Trigger);
    PutI32(out, e.End);
  }
  mark(MotionBlock::Tail);
  // The tail has no counts and is always 203 bytes: 72 + 24 + 6 + 6 + 60 + 24 + 6 + 5.
  for (const auto& row : m.BodySounds)
    for (uint16_t code : row) PutLe16(out, code);
  for (int32_t t : m.BodySoundTriggers) PutI32(out, t);
  out.insert(out.end(), 6, 0);
  for (uint8_t c : m.WeaponClasses) Put8(out, c);
  for (const auto& row : m.PlayerVoices)
    for (uint16_t code : row) PutLe16(out, code);
  for (int32_t t : m.PlayerVoiceTriggers) PutI32(out, t);
  out.insert(out.end(), 6, 0);
  for (uint8_t b : {m.MirrorStepFirst, m.MirrorStepLast, m.MirrorLightFirst, m.MirrorLightLast, m.FighterMark})
    Put8(out, b);
  mark(MotionBlock::LightScales);
  for (const MotionLightDesc& light : m.Lights) PutLe16(out, light.Scale);
  // The extra entry closes the last block, so every block's end can be read as the next start.
  starts[MotionBlockCount] = out.size();
  return out;
}

}  // namespace

std::vector<uint8_t> MotionBlob(const MotionDesc& motion) {
  std::array<size_t, MotionBlockCount + 1> starts{};
  return Build(motion, starts);
}

std::vector<uint8_t> CutMotionBlob(const MotionDesc& motion, MotionBlock block) {
  std::array<size_t, MotionBlockCount + 1> starts{};
  std::vector<uint8_t> blob = Build(motion, starts);
  const size_t begin = starts[static_cast<size_t>(block)], end = starts[static_cast<size_t>(block) + 1];
  // Keeps the first half of the block, rounded down. Two hits make 1 + 2 * 5 = 11 bytes, of which
  // 5 stay: the count and the first trigger without its flags. LightScales is empty when there are
  // no lights, and the blob then stays whole.
  blob.resize(end - begin >= 2 ? begin + (end - begin) / 2 : begin);
  return blob;
}

std::vector<uint8_t> MotionPack(const std::vector<MotionPackEntry>& entries) {
  std::vector<uint8_t> out;
  // Collected separately because it follows the blobs. An entry takes 10 bytes, so blobs of 100
  // and 50 bytes get offsets 0 and 100 and a pack of 150 + 20 + 2 = 172 bytes.
  std::vector<uint8_t> directory;
  for (const MotionPackEntry& e : entries) {
    const auto offset = static_cast<int32_t>(out.size());
    out.insert(out.end(), e.Blob.begin(), e.Blob.end());
    PutLe16(directory, e.Id);
    // Overrides alter the directory only; the blob stays where it was appended, and later offsets
    // still count its real size.
    PutI32(directory, e.Offset.value_or(offset));
    PutLe32(directory, e.Size.value_or(static_cast<uint32_t>(e.Blob.size())));
  }
  out.insert(out.end(), directory.begin(), directory.end());
  PutLe16(out, static_cast<uint16_t>(entries.size()));
  return out;
}

std::vector<uint8_t> MotionPack(const std::vector<MotionDesc>& motions) {
  std::vector<MotionPackEntry> entries;
  for (const MotionDesc& m : motions) entries.push_back({m.Id, MotionBlob(m), {}, {}});
  return MotionPack(entries);
}

// Offsets are measured from the start, not from the previous step: 3 steps give frames 1, 2, 3 and
// x = 20, 40, 60. Zero steps leave the lists empty.
MotionDesc StraightMotion(uint16_t id, int32_t steps) {
  MotionDesc m;
  m.Id = id;
  for (int32_t i = 1; i <= steps; ++i) {
    m.Steps.push_back({0, static_cast<uint8_t>(i), 0.5, 60});
    for (auto& facing : m.PathOffsets) facing.push_back({20 * i, 0});
  }
  return m;
}

}  // namespace testkit
