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

namespace hud {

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

// What the system window remembers for the file (TQo_SystemForm's
// reconnect data): the login gives the server place and the account with its
// password, the role choice the slot. Nothing of it is reset by a logout, as
// the file outlives it; the password lives only here.
struct TConnectMemory {
  uint8_t Group = 0;
  uint8_t Server = 0;
  std::string Account;
  std::string Password;
  uint8_t Slot = 0;
};

TConnectMemory& ConnectMemory();
void KeepConnectPlace(uint8_t group, uint8_t server);
void KeepConnectLogin(const std::string& account, const std::string& password);
// The role slot and the password it was entered or made with.
void RememberRole(uint8_t slot, const std::string& password);
// TQo_SystemForm.SaveConnectFile: written for the logged-in character only
// while an account, a password and a role slot are remembered. A fault is
// logged and swallowed; true when the file was written.
bool SaveConnectFile();
// TQo_SystemForm.UpdateConnectPassword: after a password change, an existing
// file gives back its server place and slot, the new password is remembered
// and the file is written again. The account stays the remembered one, as its
// line is kept empty; a file whose lines are not numbers is left as it is.
void UpdateConnectPassword(const std::string& password);

}  // namespace hud
