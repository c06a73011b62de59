// The chat window's "[Talk]" keys in a player's settings file from untrusted
// bytes, through the settings helper as the window reads and saves them. The
// nine keys set to the input's numbers read back as set, before and after
// the file goes round; every other line is kept in its order, and at most the
// owner's marker is added after them.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_lines.h"
#include "base/user_settings.h"
#include "fuzz_input.h"
#include "scratch_files.h"

namespace {

constexpr uint32_t kPlayer = 4242;
constexpr const char* kKeys[] = {"FormMode",     "FormPositionX", "FormPositionY", "FormSizeW", "FormSizeH",
                                 "BackGroundNo", "MsgChannel",    "ReSizeX",       "ReSizeY"};

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The lines that are none of the nine keys.
std::vector<std::string> Others(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> lines;
  const std::string text(bytes.begin(), bytes.end());
  for (std::string_view line : base::ReadLnLines(text)) {
    const size_t eq = line.find('=');
    bool key = false;
    for (const char* k : kKeys) key = key || (eq != std::string_view::npos && SameName(line.substr(0, eq), k));
    if (!key) lines.emplace_back(line);
  }
  return lines;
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
  std::vector<std::string> values;
  for (const char* key : kKeys) {
    (void)key;
    const int32_t n = static_cast<int32_t>(in.Word() | uint32_t{in.Word()} << 16);
    values.push_back(std::to_string(n));
  }
  platform::FileSystem& files = fuzz::Scratch().Files();
  const std::string path = base::TUserSettings::PathOf(kPlayer);
  if (!files.WriteAll(path, std::span<const uint8_t>(file))) std::abort();

  base::TUserSettings settings = Reloaded();
  // What the reading sees of another section, which the save must keep.
  const std::optional<std::string> other = settings.Value("System", "soundOn");
  for (size_t i = 0; i < values.size(); ++i) settings.SetValue("Talk", kKeys[i], values[i]);
  for (size_t i = 0; i < values.size(); ++i)
    if (settings.Value("Talk", kKeys[i]) != values[i]) std::abort();
  if (!settings.Save(files, kPlayer)) std::abort();

  const base::TUserSettings again = Reloaded();
  for (size_t i = 0; i < values.size(); ++i)
    if (again.Value("Talk", kKeys[i]) != values[i]) std::abort();
  if (again.Value("System", "soundOn") != other) std::abort();
  const std::optional<std::vector<uint8_t>> saved = files.ReadAll(path);
  if (!saved) std::abort();
  std::vector<std::string> kept = Others(*saved);
  const std::vector<std::string> before = Others(file);
  if (kept.size() == before.size() + 1 && SameName(kept.back(), "[Talk]")) kept.pop_back();
  if (kept != before) std::abort();
  return 0;
}
