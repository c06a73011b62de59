#pragma once
// The system window's automatic-reconnection switch in the player's settings
// file ("[System]", "AutoReConnect"). The main form holds the switch until the
// system window is built; only this key of the window's section is read and
// written.
#include <cstdint>
#include <optional>

namespace platform {
class FileSystem;
}

namespace hud {

// The other lines of the file are kept. False when nothing was written.
bool SaveAutoReconnect(platform::FileSystem& files, uint32_t playerId, bool on);
// On when the stored number is greater than 0; nullopt when the file or the
// key is missing, which leaves the switch as it is.
std::optional<bool> ReadAutoReconnect(const platform::FileSystem& files, uint32_t playerId);

}  // namespace hud
