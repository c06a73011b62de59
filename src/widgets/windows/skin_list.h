#pragma once
// The skin list file "menu\skins\Skins.Flst": three lines a skin, repeated to
// the end (display name, text colour in decimal, skin folder ending with a
// backslash). No header and no count.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace widgets {

struct TSkinRecord {
  std::string Name;     // Big5
  uint16_t Colour = 0;  // the low 16 bits of the written value
  std::string Folder;   // a program path
};

// Every whole record in file order. A record whose colour is not a number is
// dropped with a log line; a cut last record is dropped.
std::vector<TSkinRecord> ReadSkinList(std::string_view Text);

}  // namespace widgets
