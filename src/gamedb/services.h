#pragma once
// What the game database needs from subsystems above it. The shell installs
// the real services at start-up; until then inert defaults stand in, and tests
// install recording fakes.
#include <cstdint>
#include <string_view>

#include "base/service.h"

namespace gamedb {

// Shows a message box with a Big5 text. Modal in an interactive run (returns
// when the player closes it); in a headless run it logs the text. The default
// logs.
class TMessageBoxService {
 public:
  virtual ~TMessageBoxService() = default;
  virtual void ShowMessage(std::string_view Text) = 0;
};

TMessageBoxService& MessageBox();
// nullptr puts the inert default back.
void SetMessageBox(TMessageBoxService* Service);

// ---- Neighbours of the rule helpers, the scene table and the sprite-set
// choice. Each is a class whose virtual members answer the inert "none" until
// the subsystem that owns the state installs its own through TSeam.

// The installed service of one kind, or the class's own inert instance.
template <class Service>
class TSeam {
 public:
  static Service& Get() { return base::Service<Service>(); }
  // nullptr puts the inert default back.
  static void Install(Service* Current) { base::SetService(Current); }
};

// Main-form and control-block state of the shell.
class TShellState {
 public:
  virtual ~TShellState() = default;
  virtual int32_t ScreenWidth() { return 800; }
  virtual int32_t ScreenHeight() { return 600; }
  virtual uint8_t MemoryMode() { return 0; }
  virtual bool RoleEntered() { return false; }  // TFCtrl.RoleEntered
};

// The local player (THuman of the local character) and its current partner.
class TLocalPlayerState {
 public:
  virtual ~TLocalPlayerState() = default;
  virtual int32_t Id() { return 0; }          // the login id
  virtual uint8_t BodyKind() { return 0; }
  virtual uint8_t FightState() { return 0; }  // non-zero while in a fight
  virtual bool InRobotForm() { return false; }
  virtual bool IsSwimming() { return false; }
  // 205 maximum HP, 206 maximum SP (THuman.GetAttr)
  virtual int32_t GetAttr(int32_t /*Attribute*/) { return 0; }
  virtual bool HasPartner() { return false; }
  virtual int32_t PartnerAttr(int32_t /*Attribute*/) { return 0; }
};

// The mini-game manager.
class TMiniGameState {
 public:
  virtual ~TMiniGameState() = default;
  virtual bool MiniGameRunning() { return false; }
};

// The fight control.
class TFightFieldState {
 public:
  virtual ~TFightFieldState() = default;
  virtual bool FightFieldExists() { return false; }
};

// The dungeon manager's kinds (TDupMisManage): at most 19, numbered from 1.
class TDungeonRegistry {
 public:
  virtual ~TDungeonRegistry() = default;
  // Registers the next kind when fewer than 19 are registered.
  virtual void AddDungeon(uint16_t /*SceneId*/, int32_t /*RecordIndex*/) {}
  virtual uint16_t DungeonCount() { return 0; }
  // The record index given when kind Kind (1..DungeonCount) was registered.
  virtual int32_t DungeonRecordIndex(uint16_t /*Kind*/) { return 0; }
};

}  // namespace gamedb
