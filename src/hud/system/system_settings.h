#pragma once
// The system window's keys in the player's settings file: the switches, the
// volumes, the display switches, the chat colours, the battle switch, the
// automatic reconnection and the chat log switch (TQo_SystemForm's share).
#include <array>
#include <cstdint>

#include "hud/main_screen/main_panels.h"

namespace platform {
class FileSystem;
}

namespace hud {

// The values the file keeps, held for the whole run.
struct TSystemValues {
  // Index 1..9: 1 PK, 2 join fight, 6 trade, 7 music, 8 sound, 9 voice
  // (1 on, 2 off); 4 and 5 the hidden multi-state switches (1..5).
  std::array<uint8_t, 10> Switches{0, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  // Index 1..8: 1 music volume, 2 effect volume (0..10); 3..7 the five
  // channels' chat colours, 8 a sixth colour nothing shows (1..10).
  std::array<uint8_t, 9> Sliders{0, 5, 5, 9, 10, 6, 5, 1, 3};
  // Index 1..11: the display switches the display-switches window applies.
  std::array<uint8_t, 12> HumInfo{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  uint8_t BattleSwitch = 1;  // 0 on, 1 off
  bool AutoReconnect = false;
  bool SaveChatMessage = false;
  // The compound window's two choices, read and written back with the rest
  // so that its keys keep their values.
  uint8_t MiddleCompoundUse = 0;
  int32_t HighCompoundUse = 0;

  void ApplyDefaults();  // HumInfo9 and the battle switch stay
};

TSystemValues& SystemValues();

// TQo_SystemForm.LoadSystemSettings on plain values: true when every key was
// read; otherwise the defaults. The chat log switch is read only while the
// window is hidden.
bool ReadSystemSettings(const platform::FileSystem& files, uint32_t playerId, TSystemValues& values, bool windowShown);
// TQo_SystemForm.SaveSystemSettings: "User", "[System]" and every key, the
// other owners' lines kept; a new file gets them all at once. Also known as
// SaveSystemFile.
bool WriteSystemSettings(platform::FileSystem& files, uint32_t playerId, const TSystemValues& values);

// TQo_SystemForm.LoadSystemSettings for the local player: the
// automatic-reconnection and chat log switches follow, and a successful read
// writes the reconnection file. True when every key was read.
bool LoadSystemSettings(bool windowShown);
// Written when the system window closes and when automatic play starts; the
// reconnection file follows.
void SaveSystemSettings();

}  // namespace hud
