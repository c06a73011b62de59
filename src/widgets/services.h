#pragma once
// What the widget framework needs from the subsystems above it. Each seam is a
// small interface with inert defaults; the subsystem that owns the state
// derives from it and the shell installs it at start-up (SetService), tests
// install recording fakes (ScopedService). Class-identity questions about
// later widgets are not asked here: they are traits on TQo_GrBasic.
#include <cstdint>
#include <string>

#include "media/pictures/surface_cache.h"

namespace media {
class TQo_CachePicDB;
}

namespace widgets {

class TQo_GrBasic;
class TQo_HInputDevice;

// The installed implementation of a seam, or its inert default.
template <class S>
S*& ServiceSlot() {
  static S* slot = nullptr;
  return slot;
}

template <class S>
S& Service() {
  static S inert;
  S* installed = ServiceSlot<S>();
  return installed ? *installed : inert;
}

// nullptr restores the inert default. The caller keeps ownership.
template <class S>
void SetService(S* implementation) {
  ServiceSlot<S>() = implementation;
}

// Installs a seam for the life of a scope (tests, start-up).
template <class S>
class ScopedService {
 public:
  explicit ScopedService(S& implementation) : previous_(ServiceSlot<S>()) { SetService(&implementation); }
  ~ScopedService() { SetService(previous_); }
  ScopedService(const ScopedService&) = delete;
  ScopedService& operator=(const ScopedService&) = delete;

 private:
  S* previous_;
};

// The picture database every widget draws and hit-tests with; none until the
// shell sets it (widgets then draw nothing and find no picture).
media::TQo_CachePicDB* PictureDatabase();
void SetPictureDatabase(media::TQo_CachePicDB* Database);

// ---- the main form (shell)
class TShellState {
 public:
  virtual ~TShellState() = default;
  virtual int32_t ScreenWidth() { return 800; }
  virtual int32_t ScreenHeight() { return 600; }
  // 0 "FullMemory", 1 "HalfMemory", 2 "ShortMemory"
  virtual uint8_t MemoryMode() { return 0; }
  // Shared translucency level of interface fills.
  virtual uint8_t TranslucencyLevel() { return 200; }
  // Program directory, ending with a backslash; sounds are played by it.
  virtual std::string ProgramDir() { return ""; }
  // The main back buffer and the side window's; an unusable target draws nothing.
  virtual media::TDrawTarget MainSurface() { return {}; }
  virtual media::TDrawTarget SideSurface() { return {}; }
  // Height of the side form (keep-on-screen rule of its chat output window).
  virtual int32_t SideFormHeight() { return 0; }
  // TFCtrl's logged-in state and the actor manager's scene-ready flag: the
  // pointer keeps its shape while logged in and the scene is not ready.
  virtual bool LoggedIn() { return false; }
  virtual bool SceneReady() { return true; }
  // The frame's hold-to-walk flag (HoldWalkFlag).
  virtual bool HoldWalk() { return false; }
};

// ---- sound effects: plays a sound file once (PlaySoundEffect)
class TSoundService {
 public:
  virtual ~TSoundService() = default;
  virtual void PlaySoundEffect(const std::string& /*path*/) {}
};

// ---- the floating notice box (NoticeBox.ShowText)
class TNoticeService {
 public:
  virtual ~TNoticeService() = default;
  virtual void ShowText(const std::string& /*big5*/, int32_t /*milliseconds*/) {}
};

// ---- the local player (TPlayer)
class TLocalPlayerService {
 public:
  virtual ~TLocalPlayerService() = default;
  virtual uint32_t Id() { return 0; }
  // Current place number; 10701 blocks window toggling.
  virtual uint16_t PlaceNumber() { return 0; }
  // Id of the utensil the player uses (UtensilInUse), 0 for none.
  virtual uint16_t UtensilInUse() { return 0; }
};

// ---- items and equipment: the role window (TQo_EquipForm2) and the partner
// status window as the pop-up and pointer choices read them.
class TItemsService {
 public:
  virtual ~TItemsService() = default;
  // The item image of the role window's chosen slot while the window is
  // visible, shows its figure, is not in its alternate mode and has a chosen
  // slot; nullptr otherwise.
  virtual TQo_GrBasic* RoleWindowChosenItem() { return nullptr; }
  // The role window is visible and has a chosen slot.
  virtual bool RoleWindowHasChosenSlot() { return false; }
  // A figure is shown in the role window or the partner status window.
  virtual bool FigureShown() { return false; }
};

// ---- fight field and fight control
class TFightService {
 public:
  virtual ~TFightService() = default;
  // The fight manager's "pointer over a widget" byte; nothing while no fight
  // manager exists.
  virtual void SetPointerOverWidget(bool /*over*/) {}
};

// ---- main screen panels: the information pop-ups of the hovered widget
// (TQo_PopInfoForm, Tqo_SkillInfoForm).
class TPanelsService {
 public:
  virtual ~TPanelsService() = default;
  virtual void ShowItemInfo(TQo_GrBasic& /*itemImage*/) {}
  virtual void ShowSkillTreeButton(TQo_GrBasic& /*button*/) {}
  virtual void ShowSkillTreeView(TQo_GrBasic& /*view*/) {}
  virtual void ShowSkillStudy(TQo_GrBasic& /*panel*/) {}
  virtual void ShowNpcSkillStudy(TQo_GrBasic& /*widget*/) {}
  virtual void ShowTreeNode(TQo_GrBasic& /*treeList*/) {}
  virtual void ShowBuilding(TQo_GrBasic& /*cityWindow*/, TQo_HInputDevice& /*device*/) {}
  // Nothing matched: the item pop-up hides when visible (the caller decides
  // whether the role window keeps it), the skill window hides when visible.
  virtual void HideItemInfo() {}
  virtual void HideSkillInfo() {}
};

// ---- trade and stalls
class TTradeService {
 public:
  virtual ~TTradeService() = default;
  // The item image the utensil stall set-up window names as its special slot.
  virtual bool IsStallSpecialItem(const TQo_GrBasic& /*widget*/) { return false; }
};

// ---- homes, furniture and inns
class THomesService {
 public:
  virtual ~THomesService() = default;
  // The pillar manager's mode byte (0 no edit, 2 confirm on right release).
  virtual uint8_t PillarMode() { return 0; }
  virtual void SetPillarMode(uint8_t /*mode*/) {}
  virtual void PillarRightPress(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {}
  virtual void PillarConfirm() {}
  // The utensil manager names a player other than the local one and that
  // player's entry in the table of other players uses this utensil.
  virtual bool NamedPlayerUsesUtensil(uint16_t /*utensilId*/) { return false; }
};

// ---- missions and dungeons
class TDungeonService {
 public:
  virtual ~TDungeonService() = default;
  // Clears the dungeon window's hover byte.
  virtual void ClearOrderHover() {}
};

// ---- the pointer (TMouseInfo): the window manager chooses the kind
class TPointerService {
 public:
  virtual ~TPointerService() = default;
  // -1 keeps the primary kind and ends the alternate one.
  virtual void SetCursor(int32_t /*kind*/) {}
  virtual void SetAltCursor(int32_t /*kind*/) {}
};

}  // namespace widgets
