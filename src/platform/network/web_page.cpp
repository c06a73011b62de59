#include "platform/network/web_page.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

#include "platform/system/log.h"

namespace platform {

namespace {

constexpr const char* kOpener = "xdg-open";

bool StartsWithNoCase(std::string_view text, std::string_view head) {
  if (text.size() < head.size()) return false;
  for (std::size_t i = 0; i < head.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != head[i]) return false;
  return true;
}

// The opener may wait for the browser, so it runs in a grandchild that the
// system adopts; only the short-lived child is waited for. Everything the
// children need is prepared before forking.
bool SpawnDetached(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      execvp(args[0], args.data());
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

ProgramStarter& Starter() {
  static ProgramStarter starter;
  return starter;
}

}  // namespace

bool IsWebAddress(std::string_view url) {
  std::size_t head = 0;
  if (StartsWithNoCase(url, "https://"))
    head = 8;
  else if (StartsWithNoCase(url, "http://"))
    head = 7;
  else
    return false;
  // A host must follow the scheme, and an address no browser takes is refused
  // before it reaches the opener's argument vector.
  if (url.size() > kMaxWebAddress || url.size() == head) return false;
  if (const char c = url[head]; c == '/' || c == '?' || c == '#' || c == '@' || c == ':') return false;
  for (char c : url) {
    const auto b = static_cast<unsigned char>(c);
    if (b <= 0x20 || b == 0x7F) return false;
  }
  return true;
}

bool OpenWebPage(std::string_view url) {
  if (!IsWebAddress(url)) {
    LogWarning("web page refused: not an http or https address");
    return false;
  }
  const std::vector<std::string> argv{kOpener, std::string(url)};
  const bool started = Starter() ? Starter()(argv) : SpawnDetached(argv);
  if (!started) LogWarning("web page could not be opened");
  return started;
}

bool OpenLocalFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (!file.is_absolute() || !std::filesystem::is_regular_file(file, ec)) {
    LogWarning("local file refused: " + file.string());
    return false;
  }
  const std::vector<std::string> argv{kOpener, file.string()};
  const bool started = Starter() ? Starter()(argv) : SpawnDetached(argv);
  if (!started) LogWarning("local file could not be opened");
  return started;
}

void SetProgramStarter(ProgramStarter starter) { Starter() = std::move(starter); }

}  // namespace platform
