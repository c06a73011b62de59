#pragma once
// The skin list "menu\skins\Skins.Flst": three lines a skin (name, text colour
// in decimal, folder ending with a backslash).
#include <cstdint>
#include <string>
#include <vector>

namespace testkit {

struct SkinListEntry {
  std::string Name;    // Big5
  int64_t Colour = 0;  // written as given, so values past 16 bits can be tried
  std::string Folder;
};

std::string WriteSkinList(const std::vector<SkinListEntry>& Entries);

}  // namespace testkit
