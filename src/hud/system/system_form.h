#pragma once
// TQo_SystemForm: the system menu of the game screen. On/off switches for PK,
// joining fights, trading, music, sound effects and voices; the two volumes;
// the five chat channels' colours; the battle switch; buttons that open the
// channel, display-switches and black-list windows, query the points, return
// to a respawn point, log out and quit. Its values are SystemValues(), read
// when it shows and written when it hides. TVX_HuminfoForm holds the eleven
// display switches, applied only by its OK button.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/service.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace net {
class TFConnect;
}

namespace hud {

// Why a respawn is refused now, tested in this order; none when it is not.
struct TRespawnState {
  bool HomeScene = false;
  uint16_t Scene = 0;
  bool EventRunning = false, Stall = false, Vehicle = false, Fishing = false, Gathering = false, Digging = false,
       Trading = false, SceneForbids = false;
};
// The refusal's text (UTF-8) and milliseconds; nullptr when allowed.
struct TRefusal {
  const char* Text = nullptr;
  int32_t Ms = 0;
};
TRefusal RespawnRefusal(const TRespawnState& state);

// TQo_SystemForm.ChooseVoice's pick among the candidates (0 none): the first
// twice as likely as each other one. Answers -1 for the player's own voice.
int32_t PickVoiceCandidate(int32_t candidates);
// The player's voice prefix: "10" and SexOfBody of the body in two digits,
// "1000" above body type 10.
std::string PlayerVoicePrefix(int32_t bodyKind);

class TQo_SystemForm : public widgets::TQo_Form {
 public:
  enum : int32_t { kLogOut = 8, kQuit = 9 };
  TQo_SystemForm();
  ~TQo_SystemForm() override;

  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  // Base Show, then the settings read (which refreshes the switches). Hide:
  // base Hide, then written.
  void Show() override;
  void Hide() override;
  void ToggleVisible();

  void SwitchClick(int32_t Tag);
  void SetSwitch(int32_t Number, uint8_t State);
  void SliderClick(int32_t Tag);
  void SetSlider(int32_t Slider, uint8_t Value);
  void ButtonClick(int32_t Tag);
  void ApplyVolumes();
  void RefreshSwitchPictures();
  void ChooseVoice();
  void RespawnChosen(int32_t Index);
  void SendRespawn();
  // 13/4 while in a team, then 5/8 (also known as LeaveForAutoStop); it
  // needs no window, so the automatic play's stop sends it without one.
  static void SendReturnRequest();
  // The farewell's end (also known as LogOut and QuitGame).
  void LogoutNow();
  void ExitNow();

  // ---- received
  void RevSwitches(uint8_t Pk, uint8_t JoinFight, uint8_t Trade, uint8_t Channels);  // 33/2

  uint8_t RespawnChoice = 1;  // 1 home, 2 record point
  bool FightVoice = true;
  std::string VoicePrefix;
  std::array<widgets::TQo_FixedButton*, 10> SwitchButtons{};  // 1..9
  widgets::TQo_FixedButton* BattleButton = nullptr;
  std::array<widgets::TQo_FixedButton*, 12> FunctionButtons{};  // by function number
  std::array<widgets::TQo_FixedButton*, 17> ArrowButtons{};     // Tags 1..14

 private:
  void Leave(int32_t Function);
  void LeaveConfirmed(int32_t Function);
  int32_t bar_ = -1, fill_ = -1;
};

class TVX_HuminfoForm : public widgets::TQo_Form {
 public:
  TVX_HuminfoForm();
  ~TVX_HuminfoForm() override;
  void Paint() override;
  void Show() override;  // base Show, then RefreshChecks
  void ToggleVisible();
  void CheckClick(int32_t Index);
  void Accept();
  void RefreshChecks();

  std::array<uint8_t, 12> Pending{};  // 1..11
  std::array<widgets::TQo_FixedButton*, 12> Checks{};
};

// The operator's official web site, which the site button opens in the
// browser: a setting of ours (http or https only), empty by default. False,
// nothing changed, for another address.
bool SetOfficialSite(std::string_view Address);
const std::string& OfficialSite();

TQo_SystemForm* SystemForm();
TVX_HuminfoForm* HuminfoForm();
bool SystemWindowShown();
// 33/2 (33/1, the refusal, stays the protocol's: it only notices and resets the pointer).
void RegisterSystemFormMessages(net::TFConnect& connect);
// seams::HudSettings.
void InstallSystemFormSeams(base::ServiceSet& seams);

}  // namespace hud
