// Untrusted command lines: the input's bytes split at each zero byte make the
// arguments after the program's name. Whatever they hold, the reading ends
// with options or with a refusal, and a number of frames it takes is one the
// argument (or the value of --frames=) wrote in digits.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

bool AllDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    std::cerr.rdbuf(nullptr);
    std::cout.rdbuf(nullptr);
    return true;
  }();
  (void)quiet;
  std::vector<std::string> args{"game-client"};
  std::string arg;
  for (size_t i = 0; i < size && args.size() < 24; ++i) {
    if (data[i] == 0) {
      args.push_back(arg);
      arg.clear();
    } else {
      arg += static_cast<char>(data[i]);
    }
  }
  if (!arg.empty()) args.push_back(arg);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::optional<app::Options> options = app::ParseCommandLine(static_cast<int>(args.size()), argv.data());
  if (!options) return 0;
  // A number of frames read is the value of an argument of digits alone:
  // " -1" or "1e3" is refused, never taken as some other number.
  if (options->frames == 0) return 0;
  // Leading zeros are digits too: "0007" is 7; "--frames=7" gives its digits.
  for (const std::string& arg : args) {
    const std::string a = arg.rfind("--frames=", 0) == 0 ? arg.substr(9) : arg;
    if (!AllDigits(a)) continue;
    const std::string value = a.substr(std::min(a.find_first_not_of('0'), a.size()));
    if (value.size() <= 20 && std::strtoull(value.c_str(), nullptr, 10) == options->frames) return 0;
  }
  std::abort();
  return 0;
}
