#pragma once
// The chat's files, written for tests and the fuzz corpus: the "[Talk]"
// section of a player's settings file and the blocked list
// "user\Server<n>\BlkLst<k>.dat", each whole or with one of the faults a
// reader must survive (a file of another player, a key left out, a number
// that is not one, a line without "=").
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testkit {

enum class ChatFileFault : uint8_t { None, ForeignUser, MissingKey, BadNumber, NoEquals };

// ---- "[Talk]" in "user\save<id>.dat"
// The values of the nine keys, at the window's defaults.
struct TalkValues {
  int32_t FormMode = 1, FormPositionX = 0, FormPositionY = 475, FormSizeW = 520, FormSizeH = 100, BackGroundNo = 0,
          MsgChannel = 2, ReSizeX = 496, ReSizeY = 2;
};
// The keys in the order the window reads them, with their values in decimal.
std::vector<std::pair<std::string, std::string>> TalkKeys(const TalkValues& values);
// The file: "User=<id>", "[Talk]", then the keys, CR LF lines. The faults:
// another player's id as "User"; "ReSizeY" left out; "FormSizeW=5x0"; the
// "FormMode" line without its "=".
std::string TalkSettingsFile(uint32_t playerId, const TalkValues& values = {},
                             ChatFileFault fault = ChatFileFault::None);
// Any lines: the user line (none when empty), then "[Talk]" when asked, then
// the lines as given.
std::string TalkSettingsText(const std::string& user, bool section, const std::vector<std::string>& lines);

// ---- "user\Server<n>\BlkLst<k>.dat"
// The client's two fixed values, kept here apart from its code so a change of
// either shows: the byte every line is XORed with, and the one XORed into the
// player id of the file name.
inline constexpr uint8_t kBlockedLineKey = 0x17;
inline constexpr uint8_t kBlockedFileMask = 0x3C;
// The file of a player in a server folder ("user\Server<folder>").
std::string BlockedListPath(uint32_t folder, uint32_t playerId);
// "name=id".
std::string BlockedLine(const std::string& name, int64_t id);
// Each line XORed with the key and ended by CR LF.
std::vector<uint8_t> BlockedListFile(const std::vector<std::string>& lines);
// The entries' lines, a damaged line of the fault put between the first
// entry and the rest: "=<id>" for a missing name, "<name>=<id>x" for a bad
// number, "<name><id>" for a missing "=". ForeignUser leaves the lines whole
// (it is a matter of the file's name).
std::vector<std::string> BlockedLines(const std::vector<std::pair<std::string, int64_t>>& entries,
                                      ChatFileFault fault = ChatFileFault::None);

}  // namespace testkit
