#pragma once
// The program's log: every internal fault is one line here. Lines are escaped
// (non-printable bytes become \xNN) and the log file is bounded in size.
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

}  // namespace platform
