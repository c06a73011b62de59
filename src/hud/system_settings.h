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

// The local player's switch: read at every scene entry (the chosen slot is
// not read), written when automatic play starts. A switch read on writes the
// connection file again.
void ReloadSystemSettings(int32_t slot);
// TQo_SystemForm.SaveSystemSettings: its keys written to the player's
// settings file (the automatic-play window's Start asks for it).
void SaveSystemSettings();

}  // namespace hud
