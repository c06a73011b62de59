#pragma once
// A player's settings file "user\save<n>.dat": name=value lines shared by the
// windows of several subsystems. Marker lines such as "[System]" only record
// that an owner has written its keys: every name shares one name space, the
// first line of a name (case ignored) holds its value, and each owner touches
// only its own names, so one owner's save never loses another's lines.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class FileSystem;
}

namespace base {

// Combined with the character id by exclusive-or in the file's number.
inline constexpr uint8_t kSettingsFileMask = 0x3C;

class TUserSettings {
 public:
  static std::string PathOf(uint32_t playerId);  // "user\save<id xor mask>.dat"

  // Replaces what is held by the player's file (CR LF, CR or LF endings);
  // false (and nothing held) when there is none.
  bool Load(const platform::FileSystem& files, uint32_t playerId);
  // Through a temporary file and a rename; false (logged) when it failed.
  bool Save(platform::FileSystem& files, uint32_t playerId) const;

  // The value of the first line of the name anywhere in the file. The
  // section only names the owner; it scopes nothing.
  std::optional<std::string> Value(std::string_view section, std::string_view name) const;
  std::optional<std::string> Value(std::string_view name) const;
  // True when the value is a number other than 0; false when absent.
  bool Flag(std::string_view section, std::string_view name) const;
  // Appends the owner's marker when missing, then sets the name.
  void SetValue(std::string_view section, std::string_view name, std::string_view value);
  // Replaces the first line of the name in place, or appends one at the end.
  void SetValue(std::string_view name, std::string_view value);
  // A whole line "[section]", case ignored.
  bool HasMarker(std::string_view section) const;
  void EnsureMarker(std::string_view section);
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

// The developers' switch ("DeveloperMode=1" under "[Developer]"); off when
// the file or the line is missing.
bool DeveloperMode(const platform::FileSystem& files, uint32_t playerId);

}  // namespace base
