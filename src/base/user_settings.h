#pragma once
// A player's settings file "user\save<id>.dat": sections headed "[Name]", each
// of name=value lines and owned by one window. Lines this helper does not
// understand are kept as they are, so one owner's save never loses another's.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class FileSystem;
}

namespace base {

class TUserSettings {
 public:
  static std::string PathOf(uint32_t playerId);  // "user\save<id>.dat"

  // Replaces what is held by the player's file; false (and nothing held)
  // when there is none.
  bool Load(const platform::FileSystem& files, uint32_t playerId);
  bool Save(platform::FileSystem& files, uint32_t playerId) const;

  // The value of the first line "name=value" in the section; names and
  // sections compare without regard to ASCII case.
  std::optional<std::string> Value(std::string_view section, std::string_view name) const;
  // True when the value is a number other than 0; false when absent.
  bool Flag(std::string_view section, std::string_view name) const;
  // Replaces the line, or adds it at the end of its section (a new section
  // at the end of the file).
  void SetValue(std::string_view section, std::string_view name, std::string_view value);

 private:
  // Index of the section's header line; lines.size() when absent.
  size_t SectionAt(std::string_view section) const;
  std::vector<std::string> lines_;
};

// The developers' switch (section "[Developer]", "DeveloperMode=1"); off
// when the file or the line is missing.
bool DeveloperMode(const platform::FileSystem& files, uint32_t playerId);

}  // namespace base
