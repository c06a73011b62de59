/*
 * Turns the bytes of a cut-scene script into a TStyScript in a single forward pass. ReadStyScript
 * hands one reader and one result to ReadSections, which takes the header, roles, pictures,
 * ground, timeline, talks and trailing blocks in file order, with small record readers pulling
 * from the same reader. The header's counts decide which sections follow, so one misread field
 * shifts everything after it. A record is stored once it is whole, and a RangeFault ends the pass
 * with the earlier ones kept and CutAt naming the stop.
 */
#include "events/films/movie_script.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/fault.h"

namespace events {
namespace {

// A length byte, then the field's other bytes; a length beyond them is cut.
std::string ShortString(base::ByteReader& in, std::size_t width) {
  // The width counts the length byte, so an 18-byte field holds at most 17 characters: a length
  // byte of 200 gives min(200, 17) = 17. The full width is read whatever the length, which keeps
  // the next field in place.
  const std::string field = in.ReadString(width);
  const std::size_t length = static_cast<uint8_t>(field[0]);
  return field.substr(1, std::min(length, width - 1));
}

// Checks the upper end only; a negative index passes and the loop in Records then runs zero times.
void Bound(int64_t value, int64_t most, const char* what) {
  if (value > most) throw RangeFault(std::string(what) + " beyond its table");
}

TRoleStep RoleStep(base::ByteReader& in) {
  TRoleStep s;
  s.FaceMode = in.ReadI32();
  s.X = in.ReadI32();
  s.Y = in.ReadI32();
  s.Done = in.ReadU8();
  s.Speed = in.ReadI32();
  s.Action = in.ReadI32();
  s.Reserved1 = in.ReadI32();
  s.Frame = in.ReadI32();
  s.Effect = in.ReadI32();
  s.Sound = in.ReadI32();
  s.SoundLoop = in.ReadU8();
  s.SoundChannel = in.ReadI32();
  for (uint8_t& b : s.Reserved2) b = in.ReadU8();
  return s;
}

TPictureStep PictureStep(base::ByteReader& in) {
  TPictureStep s;
  s.X = in.ReadI32();
  s.Y = in.ReadI32();
  s.Done = in.ReadU8();
  s.Speed = in.ReadI32();
  s.Frame = in.ReadI32();
  s.Sound = in.ReadI32();
  s.SoundLoop = in.ReadU8();
  s.SoundChannel = in.ReadI32();
  s.ScalePct = in.ReadU16();
  s.Mirror = in.ReadU8();
  for (uint8_t& b : s.Reserved) b = in.ReadU8();
  return s;
}

TGroundStep GroundStep(base::ByteReader& in) {
  TGroundStep s;
  s.X = in.ReadI32();
  s.Y = in.ReadI32();
  s.Done = in.ReadU8();
  s.Speed = in.ReadI32();
  for (uint8_t& b : s.Reserved) b = in.ReadU8();
  return s;
}

// The records 0..LastIndex; a negative LastIndex reads none.
template <typename Step, typename ReadOne>
std::vector<Step> Records(base::ByteReader& in, int32_t lastIndex, ReadOne readOne) {
  // This is an index, not a count: 0 reads one record and 255, the highest allowed, reads 256.
  Bound(lastIndex, kMovieMaxIndex, "record index");
  std::vector<Step> steps;
  for (int32_t i = 0; i <= lastIndex; ++i) steps.push_back(readOne(in));
  return steps;
}

TStyRole Role(base::ByteReader& in, bool extra) {
  TStyRole r;
  r.RoleId = in.ReadI32();
  r.StartStep = in.ReadI32();
  r.LastIndex = in.ReadI32();
  r.Facing = in.ReadI32();
  r.Steps = Records<TRoleStep>(in, r.LastIndex, RoleStep);
  if (extra) r.DepthBias = in.ReadI32();
  return r;
}

TStyPicture Picture(base::ByteReader& in) {
  TStyPicture p;
  p.PicName = ShortString(in, 18);
  p.StartStep = in.ReadI32();
  p.LastIndex = in.ReadI32();
  p.ColourKey = in.ReadI32();
  p.Alpha = in.ReadI32();
  p.FirstFrame = in.ReadI32();
  p.LastFrame = in.ReadI32();
  p.FrameMs = in.ReadI32();
  p.Repeat = in.ReadI32();
  p.Steps = Records<TPictureStep>(in, p.LastIndex, PictureStep);
  p.DepthBias = in.ReadI32();
  return p;
}

void ReadSections(base::ByteReader& in, TStyScript& s) {
  s.CutAt = "header";
  s.ScriptKind = in.ReadU8();
  s.HasMainRole = in.ReadI32();
  s.ExtraRoleCount = in.ReadI32();
  s.PictureCount = in.ReadI32();
  s.HasGround = in.ReadI32();
  s.TalkLast = in.ReadI32();
  s.LastStep = in.ReadI32();
  s.HeaderRead = true;
  if (s.HasMainRole > 0) {
    s.CutAt = "main role";
    s.MainRole = Role(in, false);
  }
  for (int32_t i = 1; i <= s.ExtraRoleCount; ++i) {
    s.CutAt = "extra role " + std::to_string(i);
    // Checked inside the loop, so a count of 25 keeps the first 20 roles and stops at the 21st.
    Bound(i, kMovieExtraRoles, "extra role");
    s.ExtraRoles.push_back(Role(in, true));
  }
  for (int32_t i = 1; i <= s.PictureCount; ++i) {
    s.CutAt = "picture " + std::to_string(i);
    Bound(i, kMoviePictures, "picture");
    s.Pictures.push_back(Picture(in));
  }
  if (s.HasGround > 0) {
    s.CutAt = "ground";
    TStyGround g;
    g.GroundName = ShortString(in, 14);
    g.StartStep = in.ReadI32();
    g.LastIndex = in.ReadI32();
    g.Steps = Records<TGroundStep>(in, g.LastIndex, GroundStep);
    s.Ground = std::move(g);
  }
  if (s.LastStep > 0) {
    s.CutAt = "timeline";
    // One entry per step: a count no file of this size can hold is cut here
    // rather than sized first.
    if (static_cast<uint64_t>(s.LastStep) + 1 > in.Remaining() / 4) throw RangeFault("timeline beyond the file");
    // Both lists are stored together after the last effect, so StepMs and Effects match in length
    // or keep their defaults. A LastStep of 9 means ten durations, then ten effects.
    std::vector<int32_t> ms;
    for (int32_t i = 0; i <= s.LastStep; ++i) ms.push_back(in.ReadI32());
    std::vector<TStepEffect> effects;
    for (int32_t i = 0; i <= s.LastStep; ++i) {
      TStepEffect e;
      e.ScreenMode = in.ReadU8();
      e.ShakeA = in.ReadU8();
      e.ShakeB = in.ReadU8();
      e.Music = in.ReadI32();
      e.TintAlpha = in.ReadU8();
      e.TintRed = in.ReadU8();
      e.TintGreen = in.ReadU8();
      e.TintBlue = in.ReadU8();
      effects.push_back(e);
    }
    s.StepMs = std::move(ms);
    s.Effects = std::move(effects);
    s.TimelineRead = true;
  }
  if (s.TalkLast > 0) {
    // A TalkLast of 1 reads two lines, while 0 reads none because of the test above.
    for (int32_t k = 0; k <= s.TalkLast; ++k) {
      s.CutAt = "talk " + std::to_string(k);
      Bound(k, kMovieTalkLines, "talk line");
      TStyTalk t;
      t.SpeakerNpcId = in.ReadI32();
      t.TalkId = in.ReadI32();
      t.TalkStep = in.ReadI32();
      t.HoldMs = in.ReadI32();
      s.Talks.push_back(t);
    }
  }
  s.CutAt = "reserved";
  // The values are dropped, but these eight bytes must be passed for the blocks behind them to
  // line up.
  in.ReadI32();
  in.ReadI32();
  if (s.ScriptKind == 2 && s.Ground && s.Ground->LastIndex > 0) {
    s.CutAt = "ground names";
    for (int32_t i = 0; i <= s.Ground->LastIndex; ++i) s.StepGroundNames.push_back(ShortString(in, 14));
  }
  // The equipment words are optional: a file that ends here still counts as Complete.
  if (in.Remaining() > 0 && s.ExtraRoleCount > 0) {
    for (int32_t i = 1; i <= s.ExtraRoleCount && i <= kMovieExtraRoles; ++i) {
      s.CutAt = "equipment " + std::to_string(i);
      std::array<uint16_t, 12> words{};
      for (uint16_t& w : words) w = in.ReadU16();
      s.EquipOverrides.push_back(words);
    }
  }
  s.CutAt.clear();
  s.Complete = true;
}

}  // namespace

TStyScript ReadStyScript(std::span<const uint8_t> bytes) {
  TStyScript s;
  base::ByteReader in(bytes);
  // The result is filled by reference, so what was stored before the fault survives it, with
  // Complete still false.
  try {
    ReadSections(in, s);
  } catch (const RangeFault&) {
  }
  return s;
}

}  // namespace events
