/*
 * Accepts a name only if splitting it as a path gives back one part, unchanged.
 */
#include "media/effects/effect_names.h"

#include "platform/files/files.h"

namespace media {

bool IsPlainFileName(std::string_view name) {
  if (name.empty()) return false;
  const auto parts = platform::SplitProgramPath(name);
  return parts && parts->size() == 1 && (*parts)[0] == name;
}

}  // namespace media
