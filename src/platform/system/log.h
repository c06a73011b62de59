#pragma once
// The program's log: every internal fault is one line here. Lines are escaped
// (non-printable bytes become \xNN) and the log file is bounded in size.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

void Log(LogLevel level, std::string_view message);
inline void LogInfo(std::string_view m) { Log(LogLevel::Info, m); }
inline void LogWarning(std::string_view m) { Log(LogLevel::Warning, m); }
inline void LogError(std::string_view m) { Log(LogLevel::Error, m); }

// Where log lines go besides stderr (debug builds) and the log file. Tests install
// a sink to read what was logged; passing an empty function removes it.
using LogSink = std::function<void(LogLevel, const std::string& escapedLine)>;
void SetLogSink(LogSink sink);

// Starts mirroring the log to `file` (created owner-only). When a line would take
// it past `maxBytes`, the file is moved to "<file>.1" (replacing the previous one)
// and a fresh file is begun, so the log never takes more than twice `maxBytes`.
// An empty path stops the file. A file that cannot be opened, or whose
// writing fails (a full disk), is said once on stderr, and the lines go to
// stderr from then on; false when it cannot be opened.
constexpr uint64_t kLogFileLimit = 4u << 20;
bool SetLogFile(const std::filesystem::path& file, uint64_t maxBytes = kLogFileLimit);
// The log's lines reach its file.
bool LogFileWritten();

// The message as it is logged: bytes that are not printable become \xNN; Big5
// characters are written as UTF-8 so the file and the terminal can show them.
std::string EscapeLogText(std::string_view message);

}  // namespace platform
