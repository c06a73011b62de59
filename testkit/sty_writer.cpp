/*
 * Serialises a script in one forward pass: the counts, then roles, pictures, ground, timeline,
 * talks, two zero words, ground names and equipment. Nothing is patched afterwards, so the order
 * of the writes is the file's layout. An overridden count changes only the number written while
 * the sections still follow the lists, which is how a header comes to disagree with its tables.
 */
#include "testkit/sty_writer.h"

#include <algorithm>

#include "testkit/little_endian.h"

namespace testkit {
namespace {

// A length byte and width - 1 bytes of text, zero-filled: width 14 holds 13 characters and longer
// text is cut.
void ShortString(std::vector<uint8_t>& out, const std::string& text, std::size_t width) {
  const std::size_t length = std::min(text.size(), width - 1);
  out.push_back(static_cast<uint8_t>(length));
  for (std::size_t i = 0; i < width - 1; ++i) out.push_back(i < length ? static_cast<uint8_t>(text[i]) : 0);
}

void I32(std::vector<uint8_t>& out, int32_t v) { PutLe32(out, static_cast<uint32_t>(v)); }

void Role(std::vector<uint8_t>& out, const StyRole& r, bool extra) {
  I32(out, r.RoleId);
  I32(out, r.StartStep);
  // An index and not a count: three steps write 2, an empty list writes -1.
  I32(out, r.LastIndexField.value_or(static_cast<int32_t>(r.Steps.size()) - 1));
  I32(out, r.Facing);
  // Each step takes 45 bytes, the zero fillers included; dropping one would shift everything
  // behind it.
  for (const StyRoleStep& s : r.Steps) {
    I32(out, s.FaceMode);
    I32(out, s.X);
    I32(out, s.Y);
    out.push_back(0);
    I32(out, s.Speed);
    I32(out, s.Action);
    I32(out, 0);
    I32(out, s.Frame);
    I32(out, s.Effect);
    I32(out, s.Sound);
    out.push_back(s.SoundLoop);
    I32(out, s.SoundChannel);
    out.insert(out.end(), 3, 0);
  }
  if (extra) I32(out, r.DepthBias);
}

}  // namespace

StyWritten WriteSty(const StyScript& s) {
  StyWritten w;
  std::vector<uint8_t>& out = w.Bytes;
  // Clamped at 0, so no steps and one step both write 0; in both cases the timeline section is
  // left out.
  const int32_t lastStep = s.LastStepField.value_or(std::max<int32_t>(0, static_cast<int32_t>(s.StepMs.size()) - 1));
  const int32_t talkLast = s.TalkLastField.value_or(std::max<int32_t>(0, static_cast<int32_t>(s.Talks.size()) - 1));
  out.push_back(s.ScriptKind);
  I32(out, s.MainRole ? 1 : 0);
  I32(out, s.ExtraRoleCountField.value_or(static_cast<int32_t>(s.ExtraRoles.size())));
  I32(out, s.PictureCountField.value_or(static_cast<int32_t>(s.Pictures.size())));
  I32(out, s.Ground ? 1 : 0);
  I32(out, talkLast);
  I32(out, lastStep);
  if (s.MainRole) Role(out, *s.MainRole, false);
  for (const StyRole& r : s.ExtraRoles) {
    // Noted before the role is written, so it points at the first byte of its RoleId.
    w.ExtraRoleStarts.push_back(out.size());
    Role(out, r, true);
  }
  for (const StyPicture& p : s.Pictures) {
    ShortString(out, p.Name, 18);
    I32(out, p.StartStep);
    I32(out, static_cast<int32_t>(p.Steps.size()) - 1);
    // The order within the braces is the order in the file.
    for (int32_t v : {p.ColourKey, p.Alpha, p.FirstFrame, p.LastFrame, p.FrameMs, p.Repeat}) I32(out, v);
    for (const StyPictureStep& st : p.Steps) {
      I32(out, st.X);
      I32(out, st.Y);
      out.push_back(0);
      I32(out, st.Speed);
      I32(out, st.Frame);
      I32(out, st.Sound);
      out.push_back(st.SoundLoop);
      I32(out, 0);
      PutLe16(out, st.ScalePct);
      out.push_back(st.Mirror);
      out.insert(out.end(), 4, 0);
    }
    I32(out, p.DepthBias);
  }
  if (s.Ground) {
    ShortString(out, s.Ground->Name, 14);
    I32(out, s.Ground->StartStep);
    I32(out, static_cast<int32_t>(s.Ground->Steps.size()) - 1);
    for (const StyGroundStep& st : s.Ground->Steps) {
      I32(out, st.X);
      I32(out, st.Y);
      out.push_back(0);
      I32(out, st.Speed);
      // These zeros bring a ground step to 33 bytes, the length of a picture step.
      out.insert(out.end(), 20, 0);
    }
  }
  // The list decides, not LastStepField: an override of 5 with a single step promises a timeline
  // that is not written.
  if (s.StepMs.size() > 1) {
    for (int32_t ms : s.StepMs) I32(out, ms);
    for (std::size_t i = 0; i < s.StepMs.size(); ++i) {
      // Steps without an effect of their own get the default one, so there are as many effect
      // records as times; surplus effects are dropped.
      const StyEffect e = i < s.Effects.size() ? s.Effects[i] : StyEffect{};
      out.push_back(e.ScreenMode);
      out.push_back(e.ShakeA);
      out.push_back(e.ShakeB);
      I32(out, e.Music);
      for (uint8_t b : {e.TintAlpha, e.TintRed, e.TintGreen, e.TintBlue}) out.push_back(b);
    }
  }
  if (s.Talks.size() > 1) {
    for (const StyTalk& t : s.Talks) {
      for (int32_t v : {t.SpeakerNpcId, t.TalkId, t.TalkStep, t.HoldMs}) I32(out, v);
    }
  }
  I32(out, 0);
  I32(out, 0);
  // Cutting the bytes here removes just the ground names and equipment.
  w.AfterReserved = out.size();
  for (const std::string& name : s.StepGroundNames) ShortString(out, name, 14);
  for (const auto& words : s.Equip) {
    for (uint16_t word : words) PutLe16(out, word);
  }
  return w;
}

}  // namespace testkit
