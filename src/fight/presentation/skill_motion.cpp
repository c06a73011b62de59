/*
 * Turns a motion pack, from a file or from memory, into a table of records found by slot or by
 * motion id. Opening reads just the directory at the pack's end; LoadMotions then walks it,
 * fetches each blob, decodes it in stored order, and lets go of the directory and the source. A
 * damaged entry costs only its own motion, since its fault is caught and logged. The global table
 * pointer is set from outside and not owned here.
 */
#include "fight/presentation/skill_motion.h"

#include <algorithm>
#include <bit>
#include <exception>

#include "base/byte_reader.h"
#include "base/fault.h"
#include "platform/files/files.h"
#include "platform/files/read_only_file.h"
#include "platform/system/log.h"

namespace fight {

namespace {

// An entry is 2 bytes of id, 4 of offset and 4 of size; the p + 2 and p + 6 in ReadDirectory
// depend on that split.
constexpr size_t kEntrySize = 10;
constexpr size_t kTrailerSize = 2;
constexpr size_t kPointSize = 8;
// The bytes of a light without its path points: 4 for the picture, 1 for the path length and 29
// after the paths.
constexpr size_t kLightFixedSize = 34;
// Each size is the sum of the reads in its loop, such as 1 + 1 + 8 + 4 = 14 for a step. A field
// added to a loop must be added here too, or Counted accepts a block that is too short.
constexpr size_t kHitSize = 5, kStepSize = 14, kSoundSize = 7, kCameraSize = 21, kEventSize = 9;

KP_TMotionSkill* g_table = nullptr;

// The blob's reader with the record's field types.
class BlobReader {
 public:
  explicit BlobReader(std::span<const uint8_t> blob) : r_(blob) {}
  uint8_t U8() { return r_.ReadU8(); }
  uint16_t U16() { return r_.ReadU16(); }
  int32_t I32() { return r_.ReadI32(); }
  float Single() { return std::bit_cast<float>(r_.ReadU32()); }
  double Double() {
    // The low word is stored first. Separate statements fix the order of the two reads, which the
    // operands of a single expression would not.
    const uint64_t low = r_.ReadU32();
    const uint64_t high = r_.ReadU32();
    return std::bit_cast<double>(low | high << 32);
  }
  TPoint Point() {
    const int32_t x = I32();
    return {x, I32()};
  }
  void Skip(size_t n) { r_.Skip(n); }
  // A count whose block fits in what is left; the record takes the count
  // only then, so its lists always match their counts.
  uint8_t Counted(size_t elementSize, const char* what) {
    // With 60 bytes left, a count of 20 hits needs 100, so Need throws before the caller's
    // assignment and the record keeps its old count.
    const uint8_t count = U8();
    Need(count, elementSize, what);
    return count;
  }
  // A block must fit in what is left before its lists are sized.
  void Need(size_t count, size_t elementSize, const char* what) {
    if (count * elementSize > r_.Remaining()) throw RangeFault(std::string("motion blob ends inside its ") + what);
  }

 private:
  base::ByteReader r_;
};

// One element more than the count lets the readers index 1..count, and a count of 0 still leaves
// element 0. Old contents are dropped.
template <class T>
void Size(std::vector<T>& list, size_t count) {
  list.assign(count + 1, T{});
}

void ReadHits(BlobReader& in, KP_TMotionInfo_RunTime& m) {
  m.HitCount = in.Counted(kHitSize, "hits");
  Size(m.HitTriggers, m.HitCount);
  Size(m.HitFlags, m.HitCount);
  for (size_t i = 1; i <= m.HitCount; ++i) {
    m.HitTriggers[i] = in.I32();
    m.HitFlags[i] = in.U8();
  }
}

void ReadSteps(BlobReader& in, KP_TMotionInfo_RunTime& m) {
  m.StepCount = in.Counted(kStepSize, "steps");
  Size(m.StepPoses, m.StepCount);
  Size(m.StepFrames, m.StepCount);
  Size(m.StepSpeeds, m.StepCount);
  Size(m.StepDurations, m.StepCount);
  for (size_t i = 1; i <= m.StepCount; ++i) {
    m.StepPoses[i] = in.U8();
    m.StepFrames[i] = in.U8();
    m.StepSpeeds[i] = in.Double();
    m.StepDurations[i] = in.I32();
  }
}

// N2 points per facing are stored; the lists hold max(N2, N3) and the points
// past N2 stay the standing point.
void ReadPathOffsets(BlobReader& in, KP_TMotionInfo_RunTime& m) {
  // The value waits in a local until Need has passed, so a short blob leaves PathPointCount
  // untouched. N2 alone decides how much is read: with N2 = 3 and N3 = 5 the blob holds 3 * 8 * 8
  // = 192 bytes of points, and each facing gets 6 elements, of which 4 and 5 keep their default.
  const uint8_t pathPoints = in.U8();
  in.Need(size_t{m.StepCount} * kFacings, kPointSize, "path offsets");
  m.PathPointCount = pathPoints;
  const size_t length = std::max(m.StepCount, m.PathPointCount);
  for (auto& facing : m.PathOffsets) {
    Size(facing, length);
    for (size_t i = 1; i <= m.StepCount; ++i) facing[i] = in.Point();
  }
}

void SizeLights(KP_TMotionInfo_RunTime& m) {
  const size_t n = m.LightCount;
  Size(m.LightPictures, n);
  // Each path starts with a lone element 0, so a light that is never reached because of a fault
  // still has a path that can be indexed there.
  for (auto& facing : m.LightPaths) facing.assign(n + 1, std::vector<TPoint>(1));
  Size(m.LightPathLengths, n);
  Size(m.LightSpeeds, n);
  Size(m.LightFrameTimes, n);
  Size(m.LightCapFrames, n);
  Size(m.LightFirstFrames, n);
  Size(m.LightLastFrames, n);
  Size(m.LightLevels, n);
  Size(m.LightTriggers, n);
  Size(m.LightAnimModes, n);
  Size(m.LightKinds, n);
  Size(m.LightRepeats, n);
  Size(m.LightArcSides, n);
  Size(m.LightVariants, n);
  Size(m.LightArcScales, n);
}

void ReadLight(BlobReader& in, KP_TMotionInfo_RunTime& m, size_t j) {
  m.LightPictures[j] = in.I32();
  const uint8_t length = m.LightPathLengths[j] = in.U8();
  // Picture and length, 5 bytes, are already read and come off the fixed part. A path of 2 points
  // needs 2 * 8 * 8 + 29 = 157 more bytes, passed as a count of one-byte elements.
  in.Need(size_t{length} * kFacings * kPointSize + kLightFixedSize - 5, 1, "light");
  for (auto& facing : m.LightPaths) {
    facing[j].assign(size_t{length} + 1, TPoint{});
    for (size_t p = 1; p <= length; ++p) facing[j][p] = in.Point();
  }
  m.LightSpeeds[j] = in.Double();
  m.LightFrameTimes[j] = in.I32();
  m.LightCapFrames[j] = in.U8();
  m.LightFirstFrames[j] = in.U8();
  m.LightLastFrames[j] = in.U8();
  m.LightLevels[j] = in.U8();
  m.LightTriggers[j] = in.I32();
  m.LightAnimModes[j] = in.U8();
  m.LightKinds[j] = in.U8();
  m.LightRepeats[j] = in.U8();
  m.LightArcSides[j] = in.U8();
  m.LightVariants[j] = in.U8();
  m.LightArcScales[j] = in.Single();
}

void ReadLights(BlobReader& in, KP_TMotionInfo_RunTime& m) {
  // This checks only the least a light can take, because the path lengths are not known yet;
  // ReadLight checks again once it has each length.
  m.LightCount = in.Counted(kLightFixedSize, "lights");
  SizeLights(m);
  for (size_t j = 1; j <= m.LightCount; ++j) ReadLight(in, m, j);
  // N4 + 1 marks, elements 1..N4 + 1: one even without lights.
  in.Need(size_t{m.LightCount} + 1, 1, "hit marks");
  m.HitMarks.assign(size_t{m.LightCount} + 2, 0);
  for (size_t i = 1; i <= size_t{m.LightCount} + 1; ++i) m.HitMarks[i] = in.U8();
}

void ReadSounds(BlobReader& in, KP_TMotionInfo_RunTime& m) {
  m.SoundCount = in.Counted(kSoundSize, "sounds");
  Size(m.SoundEntries, m.SoundCount);
  for (size_t i = 1; i <= m.SoundCount; ++i) {
    m.SoundEntries[i].Code = in.U16();
    m.SoundEntries[i].Trigger = in.I32();
    m.SoundEntries[i].Spare = in.U8();
  }
}

void ReadCamera(BlobReader& in, KP_TMotionInfo_RunTime& m) {
  // The mode precedes the count and is kept even when the points then turn out not to fit.
  m.CameraMode = in.U8();
  m.CameraPointCount = in.Counted(kCameraSize, "camera points");
  Size(m.CameraPoints, m.CameraPointCount);
  Size(m.CameraSpeeds, m.CameraPointCount);
  Size(m.CameraTriggers, m.CameraPointCount);
  Size(m.CameraFlags, m.CameraPointCount);
  for (size_t i = 1; i <= m.CameraPointCount; ++i) {
    m.CameraPoints[i] = in.Point();
    m.CameraSpeeds[i] = in.Double();
    m.CameraTriggers[i] = in.I32();
    m.CameraFlags[i] = in.U8();
  }
}

void ReadShadow(BlobReader& in, KP_TMotionInfo_RunTime& m) {
  m.ShadowMode = in.U8();
  m.ShadowPointCount = in.Counted(kPointSize, "shadow points");
  Size(m.ShadowPoints, m.ShadowPointCount);
  for (size_t i = 1; i <= m.ShadowPointCount; ++i) m.ShadowPoints[i] = in.Point();
  m.ShadowSegmentCount = in.Counted(2, "shadow segments");
  Size(m.ShadowSegmentFrom, m.ShadowSegmentCount);
  Size(m.ShadowSegmentTo, m.ShadowSegmentCount);
  for (size_t i = 1; i <= m.ShadowSegmentCount; ++i) {
    m.ShadowSegmentFrom[i] = in.U8();
    m.ShadowSegmentTo[i] = in.U8();
  }
}

// Kind, trigger and end of an event lie together in the blob but go into parallel lists, so one
// index names the same event in all three.
void ReadTimedEvents(BlobReader& in, KP_TMotionInfo_RunTime& m) {
  m.TimedEventCount = in.Counted(kEventSize, "timed events");
  Size(m.TimedEventKinds, m.TimedEventCount);
  Size(m.TimedEventTriggers, m.TimedEventCount);
  Size(m.TimedEventEnds, m.TimedEventCount);
  for (size_t i = 1; i <= m.TimedEventCount; ++i) {
    m.TimedEventKinds[i] = in.U8();
    m.TimedEventTriggers[i] = in.I32();
    m.TimedEventEnds[i] = in.I32();
  }
}

void ReadTail(BlobReader& in, KP_TMotionInfo_RunTime& m) {
  // Whole arrays are read, row, column and element 0 included. Those cells take up bytes in the
  // blob, 72 in all for BodySounds, and leaving them out would shift every later field.
  for (auto& row : m.BodySounds)
    for (uint16_t& code : row) code = in.U16();
  for (int32_t& t : m.BodySoundTriggers) t = in.I32();
  // Six stored bytes have no field in the record; skipping them keeps the weapon classes in
  // position.
  in.Skip(6);
  for (uint8_t& c : m.WeaponClasses) c = in.U8();
  for (auto& row : m.PlayerVoices)
    for (uint16_t& code : row) code = in.U16();
  for (int32_t& t : m.PlayerVoiceTriggers) t = in.I32();
  in.Skip(6);
  m.MirrorStepFirst = in.U8();
  m.MirrorStepLast = in.U8();
  m.MirrorLightFirst = in.U8();
  m.MirrorLightLast = in.U8();
  m.FighterMark = in.U8();
  // The scales are stored far from the other light fields, so their number comes from the
  // LightCount that ReadLights has set.
  in.Need(m.LightCount, 2, "light scales");
  Size(m.LightScales, m.LightCount);
  for (size_t j = 1; j <= m.LightCount; ++j) m.LightScales[j] = in.U16();
}

// Putting the value together byte by byte makes it independent of the machine's byte order and of
// alignment.
uint16_t LittleU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t LittleU32(const uint8_t* p) {
  // Each byte is widened to unsigned before its shift, since a promoted int moved 24 places could
  // reach the sign bit.
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

bool IsStepTrigger(int32_t trigger) { return trigger >= 1 && trigger <= 100; }

bool TriggerDue(int32_t trigger, int32_t step, int64_t elapsedMs) {
  // Trigger 3 is due at step 3 and stays due on later steps, as nothing here remembers what has
  // fired. Zero and negative triggers are due as soon as elapsedMs is 0.
  return IsStepTrigger(trigger) ? step >= trigger : trigger <= elapsedMs;
}

void ReadMotionBlob(std::span<const uint8_t> blob, KP_TMotionInfo_RunTime& m) {
  // The order of these calls is the layout of the blob. ReadPathOffsets needs StepCount from
  // ReadSteps, and ReadTail needs LightCount from ReadLights. Bytes left after the tail are
  // ignored.
  BlobReader in(blob);
  m.MotionId = in.U16();
  m.PoseRule = in.U8();
  m.ApproachStyle = in.U8();
  m.ReturnStyle = in.U8();
  m.ImpactTime = in.I32();
  m.ApproachArc = in.Single();
  m.ReturnArc = in.Single();
  m.Spare = in.U8();
  m.FollowMotionId = in.U16();
  m.HitTrigger = in.I32();
  m.HitMode = in.U8();
  ReadHits(in, m);
  ReadSteps(in, m);
  ReadPathOffsets(in, m);
  ReadLights(in, m);
  ReadSounds(in, m);
  ReadCamera(in, m);
  ReadShadow(in, m);
  ReadTimedEvents(in, m);
  ReadTail(in, m);
}

// Slot 0 exists from the start, so Motion() has a record to fall back on before any load.
KP_TMotionSkill::KP_TMotionSkill() : Motions(1) {}
KP_TMotionSkill::~KP_TMotionSkill() = default;

// The trailer must hold at least the two count bytes; both callers test this first.
bool KP_TMotionSkill::ReadDirectory(std::span<const uint8_t> trailer, uint64_t fileSize) {
  // trailer: the directory and the count, the last bytes of the file.
  const uint16_t n = LittleU16(trailer.data() + trailer.size() - kTrailerSize);
  // Three entries give 3 * 10 + 2 = 32 bytes. The size must fit the trailer as well as the file,
  // because p is counted back from the trailer's end.
  const uint64_t directorySize = uint64_t{n} * kEntrySize + kTrailerSize;
  if (directorySize > fileSize || directorySize > trailer.size()) return false;
  const uint8_t* p = trailer.data() + trailer.size() - directorySize;
  directory_.resize(n);
  for (TDirectoryEntry& e : directory_) {
    e.Id = LittleU16(p);
    // The offset is kept signed, so a stored value with its top bit set becomes negative and
    // ReadBlob refuses it.
    e.Offset = static_cast<int32_t>(LittleU32(p + 2));
    e.Size = LittleU32(p + 6);
    p += kEntrySize;
  }
  MotionCount = n;
  return true;
}

bool KP_TMotionSkill::OpenFile(const platform::FileSystem& files, std::string_view path) {
  directory_.clear();
  MotionCount = 0;
  // ReadBlob prefers bytes_ to the file, so a leftover span would hide the newly opened pack.
  bytes_ = {};
  const auto resolved = files.Resolve(path);
  if (!resolved) return false;
  file_ = std::make_unique<platform::ReadOnlyFile>(*resolved);
  fileSize_ = file_->Size();
  // The largest directory a 16-bit count can name, and the count.
  const uint64_t tail = std::min<uint64_t>(fileSize_, uint64_t{UINT16_MAX} * kEntrySize + kTrailerSize);
  std::vector<uint8_t> trailer(tail);
  // The tests run from left to right: ReadDirectory is reached only with a filled trailer of two
  // bytes or more.
  if (!file_->IsOpen() || fileSize_ < kTrailerSize || !file_->ReadAt(fileSize_ - tail, trailer) ||
      !ReadDirectory(trailer, fileSize_)) {
    platform::LogWarning(std::string(path) + ": unreadable directory");
    file_.reset();
    directory_.clear();
    MotionCount = 0;
    return false;
  }
  return true;
}

bool KP_TMotionSkill::ReadBlob(const TDirectoryEntry& entry, std::vector<uint8_t>& blob) const {
  // The entry must lie inside the file before its blob is sized.
  if (entry.Offset < 0 || uint64_t(entry.Offset) + entry.Size > fileSize_) return false;
  blob.resize(entry.Size);
  // A pack in memory is copied from directly; otherwise the blob comes from the open file, and
  // without one the entry fails.
  if (!bytes_.empty()) {
    std::copy_n(bytes_.begin() + entry.Offset, entry.Size, blob.begin());
    return true;
  }
  return file_ && file_->ReadAt(static_cast<uint64_t>(entry.Offset), blob);
}

void KP_TMotionSkill::LoadEntry(size_t i, std::vector<uint8_t>& blob) {
  const TDirectoryEntry& entry = directory_[i];
  if (!ReadBlob(entry, blob)) {
    platform::LogWarning("motion " + std::to_string(entry.Id) + ": its record lies outside the pack, skipped");
    return;
  }
  try {
    ReadMotionBlob(blob, Motions[i + 1]);
    // The id is entered only after the whole record has been decoded, so a faulty record cannot be
    // found through it. If two good entries share an id, the later one wins.
    IdIndex[entry.Id] = static_cast<uint16_t>(i + 1);
  } catch (const std::exception& fault) {
    // What was read stays; the id is not entered.
    platform::LogWarning("motion " + std::to_string(entry.Id) + ": " + fault.what());
  }
}

void KP_TMotionSkill::LoadMotions() {
  // Every slot is made empty beforehand, so a skipped entry keeps its place: entry i is always
  // slot i + 1, and MotionCount includes it.
  Motions.assign(size_t{MotionCount} + 1, KP_TMotionInfo_RunTime{});
  std::vector<uint8_t> blob;
  for (size_t i = 0; i < directory_.size(); ++i) LoadEntry(i, blob);
  // The directory is used up here, so loading again needs OpenFile or LoadFromBytes first.
  directory_.clear();
  directory_.shrink_to_fit();
  file_.reset();
  bytes_ = {};
}

bool KP_TMotionSkill::LoadFromBytes(std::span<const uint8_t> pack) {
  directory_.clear();
  MotionCount = 0;
  file_.reset();
  fileSize_ = pack.size();
  if (pack.size() < kTrailerSize || !ReadDirectory(pack, pack.size())) return false;
  // The span only borrows the caller's bytes. LoadMotions clears it before returning, so the pack
  // need not outlive this call.
  bytes_ = pack;
  LoadMotions();
  return true;
}

const KP_TMotionInfo_RunTime& KP_TMotionSkill::Motion(uint32_t slot) const {
  return slot < Motions.size() ? Motions[slot] : Motions[0];
}

KP_TMotionSkill* MotionSkill() { return g_table; }
void SetMotionSkill(KP_TMotionSkill* table) { g_table = table; }
uint16_t SkillMotionCount() { return g_table ? g_table->Count() : 0; }
uint16_t SkillMotionIndex(uint16_t motionId) { return g_table ? g_table->IndexOfMotion(motionId) : 0; }

}  // namespace fight
