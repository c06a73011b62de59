/*
 * Joins each entry's three lines with CRLF, the last included; no entries give an empty text.
 */
#include "testkit/skin_list_writer.h"

namespace testkit {

std::string WriteSkinList(const std::vector<SkinListEntry>& Entries) {
  std::string text;
  for (const SkinListEntry& e : Entries)
    text += e.Name + "\r\n" + std::to_string(e.Colour) + "\r\n" + e.Folder + "\r\n";
  return text;
}

}  // namespace testkit
