#include "media/pictures/database/picture_log.h"

#include <set>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "platform/system/log.h"

namespace media {

namespace {

// Names the summary line shows before it only counts.
constexpr size_t kNamesShown = 8;

struct PictureLines {
  bool Held = false;
  std::vector<std::string> HeldNames;
  // Every name a line has been written or held for: a picture that is drawn
  // each frame would otherwise fill the log with the same miss.
  std::set<std::string, std::less<>> Said;
};

PictureLines& Lines() {
  static PictureLines lines;
  return lines;
}

// True when the line for this name is still to be written now.
bool FirstTime(std::string_view name) { return Lines().Said.emplace(name).second; }

// The missing-file lines: said once per name, and while held only kept.
void SayMissing(std::string_view name, const std::string& line) {
  if (!FirstTime(name)) return;
  PictureLines& lines = Lines();
  if (lines.Held) {
    lines.HeldNames.emplace_back(name);
    return;
  }
  platform::LogWarning(line);
}

}  // namespace

void LogFileNotFound(std::string_view path) { SayMissing(path, base::Big5Text("找不到檔案:") + std::string(path)); }

void LogUnknownExtension(std::string_view path) {
  if (!FirstTime(path)) return;
  platform::LogWarning(std::string(path) + base::Big5Text("之副檔名不是可判別檔案用途的"));
}

void LogAbsent(std::string_view name) { SayMissing(name, std::string(name) + base::Big5Text(" 不存在")); }

void LogFolderFileAbsent(std::string_view folder, std::string_view path) {
  SayMissing(path, std::string(folder) + base::Big5Text("檔案 不存在"));
}

void HoldMissingPictureLines() {
  PictureLines& lines = Lines();
  lines.Held = true;
  lines.HeldNames.clear();
  ForgetSaidPictureNames();
}

void ForgetSaidPictureNames() { Lines().Said.clear(); }

void ReleaseMissingPictureLines() {
  PictureLines& lines = Lines();
  const bool wasHeld = lines.Held;
  lines.Held = false;
  if (!wasHeld || lines.HeldNames.empty()) return;
  const std::vector<std::string>& names = lines.HeldNames;
  std::string line = std::to_string(names.size()) + " picture file" + (names.size() == 1 ? "" : "s") +
                     " not found, their pictures are not drawn:";
  for (size_t i = 0; i < names.size() && i < kNamesShown; ++i) line += " " + names[i];
  if (names.size() > kNamesShown) line += " and " + std::to_string(names.size() - kNamesShown) + " more";
  lines.HeldNames.clear();
  platform::LogWarning(line);
}

}  // namespace media
