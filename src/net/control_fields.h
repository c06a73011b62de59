#pragma once
// The control block's fields that messages read and write (TFCtrl). The
// shell's control block holds them; the messages reach them through the main
// form's seam.
#include <cstdint>
#include <string>

namespace net {

struct ControlFields {
  // While not 0 the per-frame receive pass dispatches nothing.
  uint8_t RecvHold = 0;  // also known as the receive-hold byte, ReceiveHold
  // Set by 1/3 and the own first group-3 record; cleared when the game socket
  // closes. 1/5..1/7 act only while it is 0.
  uint8_t RoleEntered = 0;  // also known as the connected and the logged-in byte, Connected, LoggedIn
  // 0 free; 1, 3 and 4 busy (a cut-scene plays); 2 a cut-scene has ended.
  uint8_t SceneState = 0;  // also known as the state byte, State
  uint8_t InWorld = 0;     // also known as the in-game byte, InGame
  // Set while a fight takes the screen: the own player or a watcher entering
  // the field. The map's people are not drawn and a watcher's camera follows
  // only while it is set; the frame clears it once the fight's picture has
  // covered the screen, and the fight's end clears it.
  uint8_t FightScreen = 0;  // also known as the entry-camera flag, EntryCamera
  // The main form's event-busy byte, kept here with the state byte it goes with.
  uint8_t EventBusy = 0;
  // When the last scene change placed the player (tick, ms).
  uint32_t SceneChangeTick = 0;
  // The disconnect line the socket-close handling shows.
  std::string ExitReason;  // also known as DisconnectText
  // Dotted decimal addresses recorded when the game connection opened; empty
  // when they could not be read.
  std::string PeerAddress;  // also known as the server's address, ServerAddress
  std::string LocalAddress;
  // The chosen server's name as the server list writes it (colour mark kept).
  std::string ServerName;
};

// The control block's fields; a RangeFault, which the message guard logs,
// while there is no control block.
ControlFields& Control();

}  // namespace net
