#pragma once
// What the login screens need of the main form and of each other: the account
// windows', the server selection's, the role selection's and the character
// creation's hosts. The login wiring installs them (base::Service) for the
// life of the main form; tests install their own.
#include <cstdint>
#include <functional>
#include <string>

#include "net/messages/road/road_records.h"

namespace shell {

class TWy_InputPwAndDarkPw;

// What the account windows (login, test account, phone lock) need of their
// neighbours: the control block's login setting, the server selection, the
// game socket, the main form's record of the connect answer, the settings
// window's reconnection, the utensil manager and the role selection.
class TLoginHost {
 public:
  virtual ~TLoginHost() = default;

  // TFCtrl.LoginSetFlag: free-form accounts when set.
  virtual uint8_t LoginSetFlag() { return 0; }
  virtual void SetLoginSetFlag(uint8_t /*flag*/) {}

  // The server selection.
  virtual void ShowServerSelection() {}
  virtual void HideServerSelection() {}
  // The chosen group index and row, for the reconnection file.
  virtual uint8_t ChosenGroup() { return 0; }
  virtual uint8_t ChosenRow() { return 0; }
  // The player id the automatic reconnection remembered (names the file).
  virtual int32_t ReconnectPlayerId() { return 0; }

  virtual void CloseGameSocket() {}

  // The main form keeps the server kind, whether the flag byte is 1 and the
  // server text of the connect answer; the local player's welcome mark; the
  // login background's counter.
  virtual void KeepLoginGate(const net::LoginGate& /*gate*/) {}
  virtual net::LoginGate KeptLoginGate() { return {}; }
  // The scene entry greets once with the kept server text while the mark is set.
  virtual void SetWelcomeMark() {}
  virtual bool WelcomeMarkSet() { return false; }
  virtual void ClearWelcomeMark() {}
  virtual void RaiseGroundCounter() {}

  // The settings window.
  virtual bool AutoReconnectOn() { return false; }
  virtual void SetReconnectPlace(uint8_t /*group*/, uint8_t /*row*/) {}

  // The utensil manager's slot tables.
  virtual void ClearUtensilSlots() {}

  // The role selection's chosen slot.
  virtual void SetChosenSlot(uint8_t /*slot*/) {}
};

// What the server-selection screen needs of the main form and of windows not
// built yet.
class TServerSelectHost {
 public:
  virtual ~TServerSelectHost() = default;
  // Opens the game socket to the address (port 6414), empties the send queue
  // and sends MsgControl with the body 0.
  virtual void ConnectGame(const std::string& /*address*/) {}
  // Closes the main form, which ends the program.
  virtual void CloseMainForm() {}
  // The local player's running index of the chosen server.
  virtual int32_t RunningIndex() { return 0; }
  virtual void SetRunningIndex(int32_t /*index*/) {}
  // The settings window's automatic-reconnection option, and the login
  // window's request to reconnect.
  virtual bool AutoReconnectOn() { return false; }
  virtual bool ReconnectRequested() { return false; }
  // The login window's request is done with: the role is back in the world
  // with automatic play resumed, or the reconnection could not go on.
  virtual void EndReconnection() {}
  // Stops the login music, clears MusicStarted and opens the video file.
  virtual void PlayVideo(const std::string& /*path*/) {}
};

// What the role selection needs of its neighbours.
class TRoleSelectServices {
 public:
  virtual ~TRoleSelectServices() = default;
  // Voice clips (by name without ".ogg" for playing).
  virtual bool VoiceClipExists(const std::string& /*clipFile*/) { return false; }
  virtual void PlayVoice(const std::string& /*clip*/) {}
  virtual void StopVoices() {}
  // The main form: DelayedAction := Action, DelayedActionTime := FrameNow.
  virtual void ScheduleDelayedAction(uint8_t /*action*/) {}
  virtual uint8_t ContentLevel() { return 0; }
  // The login window: the last typed account and password (held in memory),
  // its history, its reconnection request and its send time.
  virtual std::string LastAccount() { return {}; }
  virtual std::string LastPassword() { return {}; }
  virtual void AddAccountToHistory(const std::string& /*account*/) {}
  virtual bool ReconnectRequested() { return false; }
  virtual void ClearLoginSendTime() {}
  // The settings window keeps the account and password in memory.
  virtual void GiveSettingsLogin(const std::string& /*password*/, const std::string& /*account*/) {}
  // The role-password window in its deletion mode.
  virtual void OpenRolePasswordForDeletion(std::function<void()> /*confirmed*/, std::function<void()> /*cancelled*/) {}
  // Runs its check, showing the failure; true when the texts pass.
  virtual bool RolePasswordAccepted() { return false; }
  virtual void HideRolePassword() {}
  // What entering resets.
  virtual void ResetPetStalls() {}
  virtual void ResetCommunity() {}
  virtual void SetInputBarMode(uint8_t /*mode*/) {}
  // The status panel's drawing, at screen points.
  virtual void DrawRoleName(int32_t /*x*/, int32_t /*y*/, const std::string& /*big5*/) {}
  virtual void DrawLevel(int32_t /*x*/, int32_t /*y*/, uint8_t /*level*/) {}
  virtual void DrawRank(int32_t /*x*/, int32_t /*y*/, uint8_t /*rank*/, int32_t /*merit*/) {}
  virtual void DrawHpGauge(int32_t /*x*/, int32_t /*y*/, int32_t /*hp*/, int32_t /*maxHp*/) {}
  virtual void DrawSpGauge(int32_t /*x*/, int32_t /*y*/, int32_t /*sp*/, int32_t /*maxSp*/) {}
  virtual void DrawExpGauge(int32_t /*x*/, int32_t /*y*/, uint8_t /*level*/, int32_t /*exp*/, uint8_t /*gauge*/) {}
  virtual void DrawNumber(int32_t /*x*/, int32_t /*y*/, int32_t /*value*/) {}
};

// What the character creation needs of its neighbours.
class TCreateRoleHost {
 public:
  virtual ~TCreateRoleHost() = default;
  // The word filter's name check: true when the name is acceptable.
  virtual bool NameAcceptable(const std::string& /*big5*/) { return false; }
  // Shows the role selection and starts its doors.
  virtual void ShowRoleSelection() {}
  virtual void StopSoundEffects() {}
  // TContentState's level: 0 while no later animation data is installed.
  virtual uint8_t ContentLevel() { return 0; }
  // The window of the character's password and second password.
  virtual shell::TWy_InputPwAndDarkPw* PasswordWindow() { return nullptr; }
  // The account password window in its second-password mode, OK and Cancel
  // bound to the handlers given; its check and its hiding.
  virtual void ShowSecondPassword(std::function<void()> /*onOk*/, std::function<void()> /*onCancel*/) {}
  virtual bool CheckSecond() { return false; }
  virtual void HideSecondPassword() {}
  // The second password typed there.
  virtual std::string SecondPasswordText() { return {}; }
};

}  // namespace shell
