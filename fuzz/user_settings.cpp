// A player's settings file from untrusted bytes, and the program writing it
// back. The input is the file, then a key and value to set and a second key
// to ask. What is read, written and read again is the same lines; setting a
// value gives it back, before and after the file goes round, and leaves the
// other key's value as it was.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/user_settings.h"
#include "fuzz_input.h"
#include "scratch_files.h"

namespace {

constexpr uint32_t kPlayer = 77;

// A short text without line ends (nor '=' in a name), so it stays one
// "name=value" line; a name never opens with '[' so the line never reads as
// a section's head.
std::string Piece(fuzz::Input& in, bool name) {
  std::string text;
  for (uint8_t n = in.Byte() % 10; n > 0; --n) {
    const char c = static_cast<char>(in.Byte());
    if (c == '\r' || c == '\n' || (name && c == '=') || (name && text.empty() && c == '[')) continue;
    text += c;
  }
  return text;
}

std::vector<uint8_t> SavedBytes(const base::TUserSettings& settings) {
  platform::FileSystem& files = fuzz::Scratch().Files();
  if (!settings.Save(files, kPlayer)) std::abort();
  auto bytes = files.ReadAll(base::TUserSettings::PathOf(kPlayer));
  if (!bytes) std::abort();
  return *bytes;
}

base::TUserSettings Reloaded() {
  base::TUserSettings settings;
  if (!settings.Load(fuzz::Scratch().Files(), kPlayer)) std::abort();
  return settings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in{data, size};
  const std::vector<uint8_t> file = in.Bytes(in.Word());
  const std::string section = Piece(in, true), name = Piece(in, true), value = Piece(in, false);
  const std::string otherSection = Piece(in, true), otherName = Piece(in, true);
  platform::FileSystem& files = fuzz::Scratch().Files();
  if (!files.WriteAll(base::TUserSettings::PathOf(kPlayer), std::span<const uint8_t>(file))) std::abort();

  base::TUserSettings settings = Reloaded();
  const std::vector<uint8_t> saved = SavedBytes(settings);
  if (SavedBytes(Reloaded()) != saved) std::abort();

  const std::optional<std::string> other = settings.Value(otherSection, otherName);
  settings.SetValue(section, name, value);
  if (settings.Value(section, name) != value) std::abort();
  SavedBytes(settings);
  const base::TUserSettings again = Reloaded();
  if (again.Value(section, name) != value) std::abort();
  // Whether the two keys are one (names compare without regard to case).
  base::TUserSettings probe;
  probe.SetValue(section, name, "x");
  if (!probe.Value(otherSection, otherName) && again.Value(otherSection, otherName) != other) std::abort();
  return 0;
}
