#include "base/user_settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "base/text_lines.h"
#include "platform/files.h"

namespace base {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool IsHeader(std::string_view line) { return line.size() >= 2 && line.front() == '[' && line.back() == ']'; }

// The name of a "name=value" line; none for other lines.
std::optional<std::string_view> NameOf(std::string_view line) {
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos || IsHeader(line)) return std::nullopt;
  return line.substr(0, eq);
}

}  // namespace

std::string TUserSettings::PathOf(uint32_t playerId) { return "user\\save" + std::to_string(playerId) + ".dat"; }

bool TUserSettings::Load(const platform::FileSystem& files, uint32_t playerId) {
  lines_.clear();
  const std::optional<std::vector<uint8_t>> bytes = files.ReadAll(PathOf(playerId));
  if (!bytes) return false;
  const std::string text(bytes->begin(), bytes->end());
  for (std::string_view line : TextLines(text)) lines_.emplace_back(line);
  return true;
}

bool TUserSettings::Save(platform::FileSystem& files, uint32_t playerId) const {
  std::string text;
  for (const std::string& line : lines_) text += line + "\r\n";
  return files.WriteAll(PathOf(playerId), std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

size_t TUserSettings::SectionAt(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    const std::string_view line = lines_[i];
    if (IsHeader(line) && SameName(line.substr(1, line.size() - 2), section)) return i;
  }
  return lines_.size();
}

std::optional<std::string> TUserSettings::Value(std::string_view section, std::string_view name) const {
  for (size_t i = SectionAt(section) + 1; i < lines_.size() && !IsHeader(lines_[i]); ++i) {
    const std::optional<std::string_view> key = NameOf(lines_[i]);
    if (key && SameName(*key, name)) return lines_[i].substr(key->size() + 1);
  }
  return std::nullopt;
}

bool TUserSettings::Flag(std::string_view section, std::string_view name) const {
  const std::optional<std::string> value = Value(section, name);
  if (!value) return false;
  int64_t number = 0;
  const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), number);
  return error == std::errc() && end == value->data() + value->size() && number != 0;
}

void TUserSettings::SetValue(std::string_view section, std::string_view name, std::string_view value) {
  const std::string line = std::string(name) + "=" + std::string(value);
  size_t i = SectionAt(section);
  if (i == lines_.size()) {
    lines_.push_back("[" + std::string(section) + "]");
    lines_.push_back(line);
    return;
  }
  for (++i; i < lines_.size() && !IsHeader(lines_[i]); ++i) {
    const std::optional<std::string_view> key = NameOf(lines_[i]);
    if (key && SameName(*key, name)) {
      lines_[i] = line;
      return;
    }
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(i), line);
}

bool DeveloperMode(const platform::FileSystem& files, uint32_t playerId) {
  TUserSettings settings;
  return settings.Load(files, playerId) && settings.Flag("Developer", "DeveloperMode");
}

}  // namespace base
