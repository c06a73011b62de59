/*
 * Holds a player's settings file as its lines in order and edits them in place, so that lines
 * without a "=" survive a Load and Save. Section markers are lines of their own which lookups
 * ignore: a name has one value across the whole file, and the section given to SetValue only
 * ensures that its marker exists. Changes reach the disk only through Save.
 */
#include "base/user_settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "base/text_lines.h"
#include "platform/files/files.h"
#include "platform/system/log.h"

namespace base {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  // Equal sizes come first because std::equal takes no end for b. The casts matter too: tolower is
  // undefined for a negative char.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string Marker(std::string_view section) { return "[" + std::string(section) + "]"; }

// The name part of a line: the text before its first "="; none without one.
std::optional<std::string_view> NameOf(std::string_view line) {
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return line.substr(0, eq);
}

}  // namespace

std::string TUserSettings::PathOf(uint32_t playerId) {
  // XOR with a fixed mask is reversible, so two players never share a file name.
  return "user\\save" + std::to_string(playerId ^ kSettingsFileMask) + ".dat";
}

bool TUserSettings::Load(const platform::FileSystem& files, uint32_t playerId) {
  // Cleared before the read, so a failed load leaves no lines of an earlier player.
  lines_.clear();
  const std::optional<std::vector<uint8_t>> bytes = files.ReadAll(PathOf(playerId));
  if (!bytes) return false;
  const std::string text(bytes->begin(), bytes->end());
  for (std::string_view line : ReadLnLines(text)) lines_.emplace_back(line);
  return true;
}

bool TUserSettings::Save(platform::FileSystem& files, uint32_t playerId) const {
  std::string text;
  for (const std::string& line : lines_) text += line + "\r\n";
  const bool saved =
      files.WriteAll(PathOf(playerId), std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  if (!saved) platform::LogWarning("settings file " + PathOf(playerId) + ": not written");
  return saved;
}

std::optional<std::string> TUserSettings::Value(std::string_view name) const {
  for (const std::string& line : lines_) {
    const std::optional<std::string_view> key = NameOf(line);
    // Only the first "=" splits the line: "a=b=c" gives "b=c", and "a=" gives an empty text rather
    // than nullopt.
    if (key && SameName(*key, name)) return line.substr(key->size() + 1);
  }
  return std::nullopt;
}

std::optional<std::string> TUserSettings::Value(std::string_view /*section*/, std::string_view name) const {
  return Value(name);
}

bool TUserSettings::Flag(std::string_view section, std::string_view name) const {
  const std::optional<std::string> value = Value(section, name);
  if (!value) return false;
  int64_t number = 0;
  const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), number);
  // The whole value must be a number other than 0: "1" and "-1" are true, while "0", "1x", "+1"
  // and an empty value are false.
  return error == std::errc() && end == value->data() + value->size() && number != 0;
}

void TUserSettings::SetValue(std::string_view name, std::string_view value) {
  const std::string line = std::string(name) + "=" + std::string(value);
  for (std::string& held : lines_) {
    const std::optional<std::string_view> key = NameOf(held);
    if (key && SameName(*key, name)) {
      // key is a view into held, so it must not be used after this assignment.
      held = line;
      return;
    }
  }
  // A new name goes to the end, whichever marker stands last there.
  lines_.push_back(line);
}

void TUserSettings::SetValue(std::string_view section, std::string_view name, std::string_view value) {
  EnsureMarker(section);
  SetValue(name, value);
}

bool TUserSettings::HasMarker(std::string_view section) const {
  const std::string marker = Marker(section);
  return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& line) { return SameName(line, marker); });
}

void TUserSettings::EnsureMarker(std::string_view section) {
  if (!HasMarker(section)) lines_.push_back(Marker(section));
}

bool DeveloperMode(const platform::FileSystem& files, uint32_t playerId) {
  TUserSettings settings;
  return settings.Load(files, playerId) && settings.Flag("Developer", "DeveloperMode");
}

}  // namespace base
