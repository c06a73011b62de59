/*
 * Writes the loaders' warnings, either at once or gathered into one summary. Between hold and
 * release, missing files and absent names go into one shared list; unknown extensions are still
 * logged at once.
 */
#include "media/pictures/picture_log.h"

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "platform/log.h"

namespace media {

namespace {

// Names the summary line shows before it only counts.
constexpr size_t kNamesShown = 8;

struct HeldLines {
  bool Held = false;
  std::vector<std::string> Names;
};

HeldLines& Held() {
  static HeldLines held;
  return held;
}

// False means nothing was kept and the caller must log the line itself.
bool Keep(std::string_view name) {
  HeldLines& held = Held();
  if (!held.Held) return false;
  held.Names.emplace_back(name);
  return true;
}

}  // namespace

void LogFileNotFound(std::string_view path) {
  if (Keep(path)) return;
  platform::LogWarning(base::Big5Text("找不到檔案:") + std::string(path));
}

void LogUnknownExtension(std::string_view path) {
  platform::LogWarning(std::string(path) + base::Big5Text("之副檔名不是可判別檔案用途的"));
}

void LogAbsent(std::string_view name) {
  if (Keep(name)) return;
  platform::LogWarning(std::string(name) + base::Big5Text(" 不存在"));
}

void HoldMissingPictureLines() {
  Held().Held = true;
  // Holding again discards names not yet released.
  Held().Names.clear();
}

void ReleaseMissingPictureLines() {
  HeldLines& held = Held();
  const bool wasHeld = held.Held;
  // Cleared before the early return, so later misses are logged singly even when there is nothing
  // to sum up.
  held.Held = false;
  if (!wasHeld || held.Names.empty()) return;
  std::string line = std::to_string(held.Names.size()) + " picture file" + (held.Names.size() == 1 ? "" : "s") +
                     " not found, their pictures are not drawn:";
  for (size_t i = 0; i < held.Names.size() && i < kNamesShown; ++i) line += " " + held.Names[i];
  // With 10 names kept, 8 are listed, followed by "and 2 more".
  if (held.Names.size() > kNamesShown) line += " and " + std::to_string(held.Names.size() - kNamesShown) + " more";
  held.Names.clear();
  platform::LogWarning(line);
}

}  // namespace media
