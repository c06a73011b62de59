#pragma once
// A player's settings file as lines, joined with the line ending a test
// chooses (CR LF as the program writes, LF or CR alone as hand edits leave).
#include <string>
#include <string_view>
#include <vector>

namespace testkit {

std::string SettingsFileText(const std::vector<std::string>& lines, std::string_view ending = "\r\n");

// The whole [System] share for the character: "User", the marker and every
// key, with the values the program writes for its defaults.
std::vector<std::string> SystemSettingsLines(unsigned playerId);

}  // namespace testkit
