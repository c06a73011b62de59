#pragma once
// The reconnection file `user\<n>Connect.dat`: five lines, the server group
// index, the server row, the account, the password and the role slot. The
// account and password lines are always written empty: secrets never reach
// the disk, and a reconnection within a run uses what the program holds in
// memory. n is the player id of the last login XOR kConnectFileMask.
#include <cstdint>
#include <optional>
#include <string>

#include "seams/shell_files.h"

namespace platform {
class FileSystem;
}

namespace shell {

struct TConnectFile {
  int32_t Group = 0;
  int32_t Row = 0;
  int32_t Slot = 0;
  bool operator==(const TConnectFile&) const = default;
};

std::string ConnectFileName(int32_t playerId);

// False when the file could not be written.
bool WriteConnectFile(platform::FileSystem& files, int32_t playerId, const TConnectFile& file);
// nullopt when the file is missing; a line that is not a number reads 0.
// Whatever an old file holds on the account and password lines is ignored.
std::optional<TConnectFile> ReadConnectFile(const platform::FileSystem& files, int32_t playerId);

}  // namespace shell
