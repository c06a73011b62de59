#pragma once
// What the account windows (login, test account, phone lock) need of their
// neighbours: the control block's login setting, the server selection, the
// game socket, the main form's record of the connect answer, the settings
// window's reconnection, the utensil manager and the role selection. Inert
// defaults; the main form installs the real one with net::SetService.
#include <cstdint>

#include "net/messages/road_services.h"
#include "net/services.h"

namespace shell {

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
  virtual void SetWelcomeMark() {}
  virtual void RaiseGroundCounter() {}

  // The settings window.
  virtual bool AutoReconnectOn() { return false; }
  virtual void SetReconnectPlace(uint8_t /*group*/, uint8_t /*row*/) {}

  // The utensil manager's slot tables.
  virtual void ClearUtensilSlots() {}

  // The role selection's chosen slot.
  virtual void SetChosenSlot(uint8_t /*slot*/) {}
};

inline TLoginHost& LoginHost() { return net::Service<TLoginHost>(); }

}  // namespace shell
