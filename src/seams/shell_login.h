#pragma once
// The login road as its windows and messages reach each other through the
// main form: the login screens (account login, role selection, character
// creation and its password window, the test-account window, the phone lock),
// the change-password window, the account windows' and the screens' hosts,
// and the window set-up. The main form installs them once its windows exist.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/service.h"
#include "net/messages/road_records.h"

namespace widgets {
class TQo_GrBasic;
}
namespace shell {
class TWy_InputPwAndDarkPw;
}

namespace seams {

// The login screens.
class LoginWindows {
 public:
  static constexpr std::string_view kOwner = "shell";
  virtual ~LoginWindows() = default;
  // Account login window.
  virtual std::string AccountText() { return {}; }
  virtual std::string PasswordText() { return {}; }
  virtual void ClearPasswordBox() {}
  // The password the login window keeps for a creation without passwords.
  virtual std::string KeptLoginPassword() { return {}; }
  virtual void ShowLogin() {}
  virtual void ClearLoginEditors() {}
  // Role selection window.
  virtual void HideRoleSelection() {}
  virtual uint8_t CurrentRoleIndex() { return 0; }
  virtual void ClearRoleSlots() {}
  virtual void SetRoleSlot(const net::RoleRecord& /*role*/) {}
  virtual void ShowRoleList() {}
  // The slot whose deletion the role selection asked for, 0 none; the slot
  // dropped once the server has deleted it.
  virtual uint8_t PendingDeletionSlot() { return 0; }
  virtual void RemoveRole(uint8_t /*slot*/) {}
  // Character creation.
  virtual net::CreationValues Creation() { return {}; }
  virtual bool NoPasswordFlag() { return false; }
  virtual void SetNoPassword(bool /*flag*/, std::optional<uint8_t> /*secondValue*/) {}
  virtual std::string CreationName() { return {}; }
  virtual std::string CreationPassword() { return {}; }
  virtual std::string CreationSecondPassword() { return {}; }
  virtual void SetWaitingForAnswer(bool /*waiting*/) {}
  virtual void SetNameAccepted(bool /*accepted*/) {}
  virtual void GoToStep(int /*step*/) {}
  virtual void ShowCreation() {}
  virtual void StartOpening() {}
  // Test-account window.
  virtual bool TestAccountShown() { return false; }
  virtual void HideTestAccount() {}
  virtual std::string TestAccountPassword() { return {}; }
  virtual void RevAccountName(const std::string& /*accountId*/) {}
  virtual void RevAccountCreated(int32_t /*accountNo*/) {}
  virtual void RevCancelled() {}
  virtual void RevIpLimit() {}
  virtual void RevServerBusy() {}
  // Phone lock.
  virtual bool PhoneLockShown() { return false; }
  virtual void SetPhoneLockShown(bool /*shown*/) {}
};

// The windows the account bodies are read from: the change-password window
// and the password window of the role selection.
class AccountWindows {
 public:
  static constexpr std::string_view kOwner = "shell";
  virtual ~AccountWindows() = default;
  virtual std::string OldPassword() { return {}; }
  virtual std::string NewPassword() { return {}; }
  virtual std::string OldSecondPassword() { return {}; }
  virtual std::string NewSecondPassword() { return {}; }
  virtual std::string DeletionPassword() { return {}; }
  virtual std::string DeletionSecondPassword() { return {}; }
};

// What the account windows (login, test account, phone lock) need of their
// neighbours: the control block's login setting, the server selection, the
// game socket, the main form's record of the connect answer, the settings
// window's reconnection, the utensil manager and the role selection.
class TLoginHost {
 public:
  static constexpr std::string_view kOwner = "shell";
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
  static constexpr std::string_view kOwner = "shell";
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
  static constexpr std::string_view kOwner = "shell";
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
  static constexpr std::string_view kOwner = "shell";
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

// What the change-password window needs around its question.
class TChangePasswordLinks {
 public:
  static constexpr std::string_view kOwner = "shell";
  virtual ~TChangePasswordLinks() = default;
  virtual bool PlayerInFight() { return false; }
  virtual void StartTransition(uint8_t /*kind*/) {}
  // The question box with the local player as its speaker.
  virtual void AskAsPlayer(const std::string& /*big5*/, std::function<void()> /*onOk*/,
                           std::function<void()> /*onCancel*/) {}
};

// What the window set-up asks of subsystems not built yet and of the main form.
class TWindowSetupServices {
 public:
  static constexpr std::string_view kOwner = "shell";
  virtual ~TWindowSetupServices() = default;
  // The server-selection window's own show operation.
  virtual void ShowServerSelection(widgets::TQo_GrBasic& /*Window*/) {}
  // THumManage with no marked human, then TWHumManage.
  virtual void CreatePeopleManagers() {}
  virtual void CreateEquipManager() {}
  // (The number and word styles, also known as PrepareNumberStyles and
  // PrepareBigWords, are loaded by the set-up itself.)
  virtual void CreateCursor() {}
  // ShowHuman, PetShowHuman, ChatShowHuman, NpcShowHuman, each only when not
  // made yet; NpcShowHuman is a map NPC with no name.
  virtual void CreateSparePersons() {}
  // 50 by 50 over the item table.
  virtual void CreateSpareItemGrid() {}
  // The Close command of the main form's window menu.
  virtual void EnableCloseCommand() {}
};

using ShellLoginSeams =
    base::ServiceList<LoginWindows, AccountWindows, TLoginHost, TServerSelectHost, TRoleSelectServices, TCreateRoleHost,
                      TChangePasswordLinks, TWindowSetupServices>;

}  // namespace seams
