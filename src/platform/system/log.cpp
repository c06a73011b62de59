#include "platform/system/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>

#include "platform/system/text_codec.h"

namespace platform {

namespace {

struct LogState {
  std::mutex mutex;
  LogSink sink;
  std::filesystem::path file;
  int fd = -1;
  uint64_t size = 0;
  uint64_t maxBytes = kLogFileLimit;
  // The file could not be written: its lines go to stderr, said once.
  bool toStderr = false;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    // Single letters, so that a message that starts with its own "error: "
    // does not read twice.
    case LogLevel::Debug:
      return "D";
    case LogLevel::Info:
      return "I";
    case LogLevel::Warning:
      return "W";
    case LogLevel::Error:
      return "E";
  }
  return "?";
}

bool LogIsBig5Trail(uint8_t c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0xA1 && c <= 0xFE); }

void AppendHex(std::string& out, uint8_t c) {
  static const char kDigits[] = "0123456789ABCDEF";
  out += "\\x";
  out += kDigits[c >> 4];
  out += kDigits[c & 15];
}

// The log file failed: one line on stderr says so and where the lines go;
// the caller holds the mutex.
void FallBackToStderr(LogState& s, const char* what, int error) {
  if (s.fd >= 0) ::close(s.fd);
  s.fd = -1;
  if (s.toStderr) return;
  s.toStderr = true;
  std::fprintf(stderr, "game-client: the log %s %s (%s); its lines go to stderr\n", what, s.file.c_str(),
               std::strerror(error));
}

// Opens (or reopens) the file; the caller holds the mutex.
bool OpenFile(LogState& s) {
  if (s.fd >= 0) ::close(s.fd);
  s.fd = ::open(s.file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (s.fd < 0) {
    FallBackToStderr(s, "cannot be written to", errno);
    return false;
  }
  struct stat st {};
  s.size = ::fstat(s.fd, &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
  return true;
}

void WriteToFile(LogState& s, const std::string& line) {
  if (s.toStderr) {
#ifdef NDEBUG  // a debug build writes every line to stderr anyway
    std::fwrite(line.data(), 1, line.size(), stderr);
#endif
    return;
  }
  if (s.fd < 0) return;
  if (s.size > 0 && s.size + line.size() > s.maxBytes) {
    std::filesystem::path old = s.file;
    old += ".1";
    ::rename(s.file.c_str(), old.c_str());
    if (!OpenFile(s)) return WriteToFile(s, line);
  }
  // A single line longer than the whole limit is cut so the bound holds.
  size_t len = std::min<uint64_t>(line.size(), s.maxBytes);
  ssize_t n = ::write(s.fd, line.data(), len);
  if (n > 0) s.size += static_cast<uint64_t>(n);
  // A full disk or a lost file: the lines go on, on stderr.
  if (n != static_cast<ssize_t>(len)) {
    FallBackToStderr(s, "stopped being written to", n < 0 ? errno : ENOSPC);
    WriteToFile(s, line);
  }
}

std::string Stamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

}  // namespace

std::string EscapeLogText(std::string_view message) {
  std::string out;
  out.reserve(message.size());
  for (size_t i = 0; i < message.size(); ++i) {
    uint8_t c = static_cast<uint8_t>(message[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
      continue;
    }
    if (c >= 0x81 && c <= 0xFE && i + 1 < message.size() && LogIsBig5Trail(static_cast<uint8_t>(message[i + 1]))) {
      std::string utf8 = Big5ToUtf8(message.substr(i, 2));
      if (utf8 != "\xEF\xBF\xBD") {  // U+FFFD: not a Big5 character
        out += utf8;
        ++i;
        continue;
      }
    }
    AppendHex(out, c);
  }
  return out;
}

void SetLogSink(LogSink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.sink = std::move(sink);
}

bool SetLogFile(const std::filesystem::path& file, uint64_t maxBytes) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.fd >= 0) ::close(s.fd);
  s.fd = -1;
  s.toStderr = false;
  s.file = file;
  s.maxBytes = maxBytes == 0 ? 1 : maxBytes;
  if (file.empty()) return true;
  return OpenFile(s);
}

void Log(LogLevel level, std::string_view message) {
  std::string escaped = EscapeLogText(message);
  std::string line = Stamp() + " " + LevelName(level) + " " + escaped + "\n";
  LogSink sink;
  {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    WriteToFile(s, line);
#ifndef NDEBUG
    std::fwrite(line.data(), 1, line.size(), stderr);
#endif
    sink = s.sink;
  }
  // Outside the lock, so a sink may log in turn.
  if (sink) sink(level, escaped);
}

}  // namespace platform

namespace platform {

bool LogFileWritten() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return s.fd >= 0 && !s.toStderr;
}

}  // namespace platform
