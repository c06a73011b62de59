// Cut-scene scripts from untrusted bytes: every list stays within its table
// and matches the header as far as it was read, and a complete read left
// nothing promised unread.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "events/films/movie_script.h"

namespace {

// Aborts in every build, where assert would vanish under NDEBUG.
void Check(bool holds) {
  if (!holds) std::abort();
}

// The last index is not a count: 4 means five steps, and a negative value means an empty list.
template <typename StepList>
void Steps(const StepList& steps, int32_t lastIndex) {
  Check(lastIndex <= events::kMovieMaxIndex && steps.size() == static_cast<size_t>(lastIndex < 0 ? 0 : lastIndex + 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const events::TStyScript s = events::ReadStyScript(std::span<const uint8_t>(data, size));
  Check(s.ExtraRoles.size() <= events::kMovieExtraRoles && s.Pictures.size() <= events::kMoviePictures);
  Check(s.Talks.size() <= events::kMovieTalkLines + 1u);
  if (s.MainRole) Steps(s.MainRole->Steps, s.MainRole->LastIndex);
  for (const events::TStyRole& r : s.ExtraRoles) Steps(r.Steps, r.LastIndex);
  for (const events::TStyPicture& p : s.Pictures) {
    Steps(p.Steps, p.LastIndex);
    Check(p.PicName.size() <= 17);
  }
  if (s.Ground) {
    Steps(s.Ground->Steps, s.Ground->LastIndex);
    Check(s.Ground->GroundName.size() <= 13);
  }
  Check(s.StepMs.size() == s.Effects.size());
  // A LastStep of -1 wraps to 0 here, which fits an empty timeline.
  if (s.TimelineRead) Check(s.StepMs.size() == static_cast<size_t>(s.LastStep) + 1);
  // Only a complete read must match the header's counts; a cut one is held just to the table
  // limits above. Negative counts stand for none.
  if (s.Complete) {
    Check(s.HeaderRead && s.CutAt.empty());
    Check(s.ExtraRoles.size() == static_cast<size_t>(s.ExtraRoleCount < 0 ? 0 : s.ExtraRoleCount));
    Check(s.Pictures.size() == static_cast<size_t>(s.PictureCount < 0 ? 0 : s.PictureCount));
    // TalkLast is a last index too, but 0 means no lines: 3 gives four lines, 0 gives none, never
    // one.
    Check(s.Talks.size() == (s.TalkLast > 0 ? static_cast<size_t>(s.TalkLast) + 1 : 0u));
  }
  return 0;
}
