/*
 * Loads and saves one player's system settings as text keys in a per-player file, and keeps the
 * shared values that the system windows show and edit. A read checks that the file belongs to the
 * player and that its core keys are complete, otherwise it falls back to defaults; a write updates
 * the keys in the loaded file. Auto-reconnect and chat saving also live outside the shared values,
 * in the shell and the player object, so loading and saving copy them across around the file
 * access. A load ends by refreshing whichever settings windows exist.
 */
#include "hud/system/system_settings.h"

#include "hud/main_screen/main_panels.h"
#include "hud/system/connect_file.h"
#include "hud/system/system_form.h"

#include <charconv>
#include <optional>
#include <string>

#include "base/service.h"
#include "base/user_settings.h"
#include "platform/files/files.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "seams/shell_files.h"

namespace hud {

namespace {

constexpr const char* kSection = "System";
constexpr uint32_t kKind2Offset = 4'500'000;

// A decimal number within the range; an empty, foreign or out-of-range value
// counts as a missing key.
std::optional<int32_t> Number(const base::TUserSettings& file, const char* name, int32_t low, int32_t high) {
  const std::optional<std::string> text = file.Value(name);
  if (!text || text->empty()) return std::nullopt;
  int32_t n = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), n);
  // The end check rejects trailing characters: "7x" parses as 7 but stops before the x, so it
  // counts as missing.
  if (error != std::errc() || end != text->data() + text->size() || n < low || n > high) return std::nullopt;
  return n;
}

// The keys that must all be there, in the order they are read.
bool ReadCoreKeys(const base::TUserSettings& file, TSystemValues& v) {
  // Stored as 1 or 2, not 0 or 1, so a 0 here fails the whole read. They land in Switches 7 to 9.
  static constexpr const char* kSwitchKeys[] = {"musicOn", "soundOn", "phonicoOn"};
  for (int i = 0; i < 3; ++i) {
    const std::optional<int32_t> n = Number(file, kSwitchKeys[i], 1, 2);
    if (!n) return false;
    v.Switches[static_cast<size_t>(7 + i)] = static_cast<uint8_t>(*n);
  }
  static constexpr const char* kVolumeKeys[] = {"musicVolume", "soundVolume"};
  for (int i = 0; i < 2; ++i) {
    const std::optional<int32_t> n = Number(file, kVolumeKeys[i], 0, 10);
    if (!n) return false;
    v.Sliders[static_cast<size_t>(1 + i)] = static_cast<uint8_t>(*n);
  }
  for (size_t i = 1; i <= 11; ++i) {
    const std::optional<int32_t> n = Number(file, ("HumInfo" + std::to_string(i)).c_str(), 0, 255);
    if (!n) return false;
    // Any value from 1 to 255 is folded to 1, and the save writes only 0 or 1.
    v.HumInfo[i] = *n > 0 ? 1 : 0;
  }
  for (size_t i = 1; i <= 5; ++i) {
    const std::optional<int32_t> n = Number(file, ("ChannelColor" + std::to_string(i)).c_str(), 1, 10);
    if (!n) return false;
    // The colours share the array with the volumes: volumes take Sliders 1 and 2, channel 1 takes
    // Sliders[3] and channel 5 takes Sliders[7].
    v.Sliders[2 + i] = static_cast<uint8_t>(*n);
  }
  return true;
}

bool IsOwnFile(const base::TUserSettings& file, uint32_t playerId) {
  // A missing key is an empty optional, which never equals the id text, so a file without an owner
  // is treated as foreign.
  return file.Value("User") == std::to_string(playerId);
}

}  // namespace

void TSystemValues::ApplyDefaults() {
  Switches[7] = Switches[8] = Switches[9] = 1;
  Sliders[1] = Sliders[2] = 5;
  // Display switch 9 is left out and keeps whatever it held, as do the battle switch and both
  // compound choices.
  for (size_t i = 1; i <= 11; ++i)
    if (i != 9) HumInfo[i] = 1;
  constexpr uint8_t kColours[] = {9, 10, 6, 4, 1};
  for (size_t i = 0; i < 5; ++i) Sliders[3 + i] = kColours[i];
  AutoReconnect = false;
  SaveChatMessage = false;
}

TSystemValues& SystemValues() {
  static TSystemValues values;
  return values;
}

bool ReadSystemSettings(const platform::FileSystem& files, uint32_t playerId, TSystemValues& values, bool windowShown) {
  // The core keys go straight into values as they are parsed, so a failure halfway leaves a
  // mixture; each failing path therefore applies the defaults before returning false.
  base::TUserSettings file;
  if (!file.Load(files, playerId) || !IsOwnFile(file, playerId) || !file.HasMarker(kSection) ||
      !ReadCoreKeys(file, values)) {
    values.ApplyDefaults();
    return false;
  }
  // A battle switch that is neither 0 nor 1 stops the reading like a bad
  // core key; only a missing one reads as off.
  if (!file.Value("BattleSwitch") || file.Value("BattleSwitch")->empty()) {
    values.BattleSwitch = 1;
  } else if (const std::optional<int32_t> n = Number(file, "BattleSwitch", 0, 1)) {
    values.BattleSwitch = static_cast<uint8_t>(*n);
  } else {
    values.ApplyDefaults();
    return false;
  }
  // From here on the keys are optional: a missing or malformed one leaves the caller's value
  // standing and does not fail the read.
  if (const std::optional<int32_t> n = Number(file, "AutoReConnect", 0, INT32_MAX)) values.AutoReconnect = *n > 0;
  if (!windowShown)
    if (const std::optional<int32_t> n = Number(file, "SaveChatMessage", 0, INT32_MAX)) values.SaveChatMessage = *n > 0;
  if (const std::optional<int32_t> n = Number(file, "MiddleCompoundUse", 0, 1))
    values.MiddleCompoundUse = static_cast<uint8_t>(*n);
  if (const std::optional<int32_t> n = Number(file, "HighCompoundUse", 0, INT32_MAX)) values.HighCompoundUse = *n;
  return true;
}

bool WriteSystemSettings(platform::FileSystem& files, uint32_t playerId, const TSystemValues& v) {
  if (playerId == 0) return false;
  base::TUserSettings file;
  file.Load(files, playerId);
  // Must be taken before the owner key is set below, since afterwards it would always be true. The
  // compound keys further down use it to tell this player's stored choices from another's
  // leftovers.
  const bool own = IsOwnFile(file, playerId);
  if (!own) file.SetValue("User", std::to_string(playerId));
  file.EnsureMarker(kSection);
  const auto set = [&](const std::string& name, int64_t value) { file.SetValue(name, std::to_string(value)); };
  set("musicOn", v.Switches[7]);
  set("soundOn", v.Switches[8]);
  set("phonicoOn", v.Switches[9]);
  set("musicVolume", v.Sliders[1]);
  set("soundVolume", v.Sliders[2]);
  for (size_t i = 1; i <= 11; ++i) set("HumInfo" + std::to_string(i), v.HumInfo[i] > 0 ? 1 : 0);
  for (size_t i = 1; i <= 5; ++i) set("ChannelColor" + std::to_string(i), v.Sliders[2 + i]);
  set("BattleSwitch", v.BattleSwitch);
  set("AutoReConnect", v.AutoReconnect ? 1 : 0);
  set("SaveChatMessage", v.SaveChatMessage ? 1 : 0);
  // The compound window writes its two choices itself, maybe since these
  // values were read: what the file holds is the newer.
  if (!own || !file.Value("MiddleCompoundUse")) set("MiddleCompoundUse", v.MiddleCompoundUse ? 1 : 0);
  if (!own || !file.Value("HighCompoundUse")) set("HighCompoundUse", v.HighCompoundUse);
  return file.Save(files, playerId);
}

// Slot 2 gets an id of its own by offset: base 1200 gives 4501200. Any other slot gives the base
// id unchanged.
uint32_t RoleIdOfSlot(uint32_t baseId, uint8_t slot) { return slot == 2 ? baseId + kKind2Offset : baseId; }

bool DeleteSettingsFile(platform::FileSystem& files, uint32_t id, uint8_t kind) {
  // Other kinds are refused because RoleIdOfSlot would map them to the base id, and the delete
  // would hit the first role's file.
  if (kind != 1 && kind != 2) return false;
  const uint32_t owner = RoleIdOfSlot(id, kind);
  if (owner == 0) return false;
  const std::string path = base::TUserSettings::PathOf(owner);
  return files.Exists(path) && files.Delete(path);
}

bool LoadSystemSettings(bool windowShown) {
  platform::FileSystem* files = base::Service<seams::RoadShell>().Files();
  if (!files) return false;
  TSystemValues& values = SystemValues();
  seams::ShellFiles& shell = base::Service<seams::ShellFiles>();
  // Seeded from the live state before the read, so that a key missing from the file hands the same
  // value back below instead of a stale one.
  values.AutoReconnect = shell.AutoReconnectOn();
  player::TPlayer* me = player::LocalPlayer();
  if (me) values.SaveChatMessage = me->SaveChatMessage;
  const bool read = ReadSystemSettings(*files, player::LocalPlayerId(), values, windowShown);
  // Also runs after a failed read, when the defaults have turned both options off.
  shell.SetAutoReconnect(values.AutoReconnect);
  if (me) me->SaveChatMessage = values.SaveChatMessage;
  if (read) SaveConnectFile();
  // Whatever the read gave, the open windows show it: the display switches'
  // checks (dropping unapplied ticks) and the system window's switches.
  if (TVX_HuminfoForm* form = HuminfoForm()) form->RefreshChecks();
  if (TQo_SystemForm* form = SystemForm()) form->RefreshSwitchPictures();
  return read;
}

// The scene entry's read: the window is hidden then.
void ReloadSystemSettings(int32_t slot) {
  // A slot outside 1 to 255 keeps the remembered one; the settings are read either way.
  if (slot > 0 && slot <= 255) ConnectMemory().Slot = static_cast<uint8_t>(slot);
  LoadSystemSettings(false);
}

uint8_t PlayerNameMode() { return SystemValues().Switches[4]; }
uint8_t SoundEffectsSwitch() { return SystemValues().Switches[8]; }

// A number outside 1 to 11 counts as on, and testing the range first keeps the index inside the
// array.
bool HumInfoOn(int32_t n) { return n < 1 || n > 11 || SystemValues().HumInfo[static_cast<size_t>(n)] != 0; }

void SaveSystemSettings() {
  platform::FileSystem* files = base::Service<seams::RoadShell>().Files();
  const uint32_t id = player::LocalPlayerId();
  if (!files || id == 0) return;
  TSystemValues& values = SystemValues();
  // The shell and the player hold the current state of these two, so they are copied in just
  // before writing.
  values.AutoReconnect = base::Service<seams::ShellFiles>().AutoReconnectOn();
  if (const player::TPlayer* me = player::LocalPlayer()) values.SaveChatMessage = me->SaveChatMessage;
  // A failed write is only logged; the reconnection file is still attempted.
  if (!WriteSystemSettings(*files, id, values)) platform::LogWarning("system settings: not saved");
  // The staff test roles keep no reconnection file.
  if (id != 100 && id != 101) SaveConnectFile();
}

}  // namespace hud
