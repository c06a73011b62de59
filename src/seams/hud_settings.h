#pragma once
// The system window's switches, the help window and the prize claim.
#include <cstdint>
#include <string_view>

#include "base/service.h"

namespace seams {

class HudSettings {
 public:
  static constexpr std::string_view kOwner = "hud";
  virtual ~HudSettings() = default;

  // ---- the system window (TQo_SystemForm): "soundOn", "phonicoOn", "musicOn"
  virtual bool SoundOn() { return true; }
  virtual bool VoiceOn() { return true; }
  virtual bool MusicOn() { return true; }
  // The system window's PK switch: 2 is off.
  virtual uint8_t PkSwitch() { return 1; }
  // The options window's trade switch (option 6): 1 on, 2 off.
  virtual uint8_t TradeSwitch() { return 1; }
  // TQo_SystemForm.ApplySoundSettings: the two volumes from the window's
  // levels and switches (the music mode 2 it also sets is the sound system's
  // own, set by PlayMusic before asking).
  virtual void ApplySoundSettings() {}
  // The system options window's player-name and partner-name modes (1..5); 0
  // while there is no window.
  virtual uint8_t PlayerNameMode() { return 0; }
  virtual uint8_t PartnerNameMode() { return 0; }
  // The system options' "HumInfo9" switch: 0 shows others' cabins as the
  // general figure.
  virtual uint8_t HumInfo9() { return 1; }
  // "HumInfo3": 0 shows of another player's partners only the one he rides.
  virtual uint8_t HumInfo3() { return 1; }
  // "HumInfo1" the own partners' name plates, "HumInfo2" other players'
  // names (their partners' plates need it too).
  virtual uint8_t HumInfo1() { return 1; }
  virtual uint8_t HumInfo2() { return 1; }
  // The system window's "BattleSwitch" byte (0 on, 1 off); the player's scene
  // reset sets it back to 1.
  virtual void SetBattleSwitch(uint8_t /*value*/) {}
  // That byte as the fighters' motion sounds read it: they play only while it
  // is 0. Without the system window they play.
  virtual uint8_t BattleSwitch() { return 0; }
  // The chat colour (an index of the chat palette, 1..10) the system window
  // holds for its channel n: 1 light, 2 whisper, 3 team, 4 organisation, 5
  // all-area ("ChannelColor1" .. "ChannelColor5"); 0 for none.
  virtual uint8_t ChannelColour(int32_t /*n*/) { return 0; }

  // ---- the method window's (TQK_MethodBtn) check box, as a fight walks by
  // it: its committed check gives quick (15-pixel) steps. A forced move keeps
  // that check in the window's edited check and sets it; the end of the walk
  // takes the kept value back.
  virtual uint8_t QuickWalk() { return 0; }
  virtual void ForceQuickWalk(bool /*force*/) {}
  virtual void RestoreQuickWalk() {}

  // The prize-claim window's result, 20/55/7 (TWy_IdAndPwForm.ClaimAnswer).
  virtual void RevClaimResult(uint8_t /*result*/) {}

  // ---- the help window (Txw_OnLineTip)
  virtual bool HelpShown() { return false; }
  virtual void HideHelp() {}
  // Topic n (0-based) of its list in the explanation view, and shown; past
  // the list the window shows in the view it was left in.
  virtual void OpenHelpTopic(int32_t /*index*/) {}
  // TQo_SystemForm.RespawnChosen: 0 the house, 1 the recorded point.
  virtual void RespawnChosen(int32_t /*index*/) {}
};

using HudSettingSeams = base::ServiceList<HudSettings>;

}  // namespace seams
