#pragma once
// The program block: the agreement, then the announcement, then the main form
// and its message loop. The start-up forms and the main form each work out the
// display and language values from the command line or "Sinfo.txt" in their
// own way; the three readings below are kept apart on purpose.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/connection/game_connection.h"

namespace platform {
class FileSystem;
}
namespace media {
class FrameLoop;
}

namespace shell {

class TModalHost;
class TForm1;

// The program's own parameters (the positional words of the command line).
using TParams = std::vector<std::string>;

// "Sinfo.txt" of the program directory as whole lines; a missing line reads
// as empty text.
struct TSinfo {
  std::vector<std::string> Lines;
  std::string Line(size_t index) const { return index < Lines.size() ? Lines[index] : std::string(); }
};
// nullopt when the file is missing.
std::optional<TSinfo> ReadSinfo(const platform::FileSystem& files);
// Lines end at CR LF, LF or a lone CR.
TSinfo ParseSinfo(std::string_view text);

// A whole decimal integer with an optional sign; nullopt for anything else.
std::optional<int64_t> ParseInteger(std::string_view text);

// The agreement form's reading. Language 1 simplified, 2 traditional; display
// 1 full screen, 2 window. FileBase is empty when no agreement file is read.
struct TAgreementValues {
  int32_t Display = 1;
  int32_t Language = 2;
  std::string FileBase = "txt\\Agree";
};
TAgreementValues AgreementValues(const TParams& params, const std::optional<TSinfo>& sinfo);

// The announcement form's reading (same meanings, no range check).
struct TAnnouncementValues {
  int32_t Display = 1;
  int32_t Language = 2;
};
TAnnouncementValues AnnouncementValues(const TParams& params, const std::optional<TSinfo>& sinfo);

// The main form's reading: DisplayMode 1 full screen, 2 window; LanguageMode
// 0 simplified, 1 traditional; MemoryMode 0 full, 1 half, 2 short.
struct TMainFormModes {
  uint8_t DisplayMode = 1;
  uint16_t LanguageMode = 1;
  uint8_t MemoryMode = 0;
  friend bool operator==(const TMainFormModes&, const TMainFormModes&) = default;
};
TMainFormModes MainFormModes(const TParams& params, const std::optional<TSinfo>& sinfo);

// What the program block runs on.
struct TProgramEnvironment {
  platform::FileSystem& Files;
  media::FrameLoop& Loop;
  TModalHost& Host;
  TParams Parameters;
  std::optional<Endpoint> Server;
  // The message loop; it returns when the program is to end.
  std::function<void(TForm1&)> RunMessageLoop;
  // Seen once the main form exists (tests plug in their fakes here).
  std::function<void(TForm1&)> BeforeCreate;
};

enum class TProgramEnd : uint8_t {
  AgreementRefused,  // ended before anything else was created
  CreationFailed,    // the main form showed its fault and never ran a frame
  Finished,          // the message loop returned
};

TProgramEnd RunProgramBlock(TProgramEnvironment& env);

}  // namespace shell
