/*
 * Moves one switch, automatic reconnection, between the shell's live state and the local player's
 * settings file. Reading hands a stored value to the shell and, when it is on, has the reconnect
 * file written; saving takes the shell's current value back to the settings. Neither direction
 * does anything without a file system or with player id 0.
 */
#include "hud/system_settings.h"

#include "base/semantics.h"
#include "base/service.h"
#include "base/user_settings.h"
#include "platform/log.h"
#include "player/local_player_seam.h"
#include "seams/shell.h"
#include "seams/shell_files.h"

namespace hud {

namespace {

constexpr const char* kSection = "System";
constexpr const char* kKey = "AutoReConnect";

}  // namespace

bool SaveAutoReconnect(platform::FileSystem& files, uint32_t playerId, bool on) {
  if (playerId == 0) return false;
  base::TUserSettings settings;
  // Loading before the change is what keeps the file's other lines in the save.
  settings.Load(files, playerId);
  settings.SetValue(kSection, kKey, on ? "1" : "0");
  return settings.Save(files, playerId);
}

std::optional<bool> ReadAutoReconnect(const platform::FileSystem& files, uint32_t playerId) {
  base::TUserSettings settings;
  if (playerId == 0 || !settings.Load(files, playerId)) return std::nullopt;
  const std::optional<std::string> value = settings.Value(kSection, kKey);
  if (!value || value->empty()) return std::nullopt;
  // Text that is no number counts as 0, so it reads as off; an empty value was already treated as
  // missing.
  return base::StrToIntDef(*value, 0) > 0;
}

void ReloadSystemSettings(int32_t /*slot*/) {
  platform::FileSystem* files = base::Service<seams::RoadShell>().Files();
  if (!files) return;
  const std::optional<bool> on = ReadAutoReconnect(*files, player::LocalPlayerId());
  if (!on) return;
  seams::ShellFiles& shell = base::Service<seams::ShellFiles>();
  shell.SetAutoReconnect(*on);
  if (*on) shell.SaveReconnectFile();
}

void SaveSystemSettings() {
  platform::FileSystem* files = base::Service<seams::RoadShell>().Files();
  const uint32_t id = player::LocalPlayerId();
  // Id 0 is tested here because SaveAutoReconnect returns false for it, which would log a failure
  // when there was simply no player to save for.
  if (files && id != 0 && !SaveAutoReconnect(*files, id, base::Service<seams::ShellFiles>().AutoReconnectOn()))
    platform::LogWarning("system settings: not saved");
}

}  // namespace hud
