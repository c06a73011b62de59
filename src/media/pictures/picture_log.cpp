#include "media/pictures/picture_log.h"

#include <string>

#include "base/big5_text.h"
#include "platform/log.h"

namespace media {

void LogFileNotFound(std::string_view path) {
  platform::LogWarning(base::Big5Text("找不到檔案:") + std::string(path));
}

void LogUnknownExtension(std::string_view path) {
  platform::LogWarning(std::string(path) + base::Big5Text("之副檔名不是可判別檔案用途的"));
}

void LogAbsent(std::string_view name) {
  platform::LogWarning(std::string(name) + base::Big5Text(" 不存在"));
}

}  // namespace media
