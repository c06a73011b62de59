#pragma once
// What the widget framework needs from the subsystems above it. Each seam is a
// small interface with inert defaults; the subsystem that owns the state
// derives from it and the shell installs it at start-up (SetService), tests
// install recording fakes (ScopedService). Class-identity questions about
// later widgets are not asked here: they are traits on TQo_GrBasic.
#include <cstdint>
#include <string>

#include "base/service.h"
#include "media/pictures/surface_cache.h"

namespace media {
class TQo_CachePicDB;
}

namespace widgets {

class TQo_GrBasic;
class TQo_HInputDevice;

using base::ScopedService;
using base::Service;
using base::ServiceSlot;
using base::SetService;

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

namespace widgets {

// ---- the frame clock (FrameTime): the main form stores the tick count here
// once per frame, before the widgets' pass; carets, repeat timers and the boxes'
// animations read it. 32-bit milliseconds that wrap: compare by subtraction.
inline uint32_t& FrameTimeSlot() {
  static uint32_t ms = 0;
  return ms;
}
inline uint32_t FrameTime() { return FrameTimeSlot(); }
inline void SetFrameTime(uint32_t Ms) { FrameTimeSlot() = Ms; }

}  // namespace widgets

namespace widgets {

// A person as the dialogue box reads it (THuman): the box keeps copies, the
// actors subsystem resolves them to figures when it draws.
struct TTalkPerson {
  uint32_t Id = 0;  // 0: nobody
  uint8_t PersonKind = 0;  // 1 the local player, 2 another player, 3 a map NPC
  uint8_t BodyKind = 0;    // 0 NPC, 3 and 4 players, 250 wears an item's shape
  uint8_t SubKind = 0;
  uint16_t NpcId = 0, DisguiseId = 0;
  std::string Name;  // Big5
  int32_t ScreenX = 0, ScreenY = 0;
  uint8_t Direction = 0;
};

// The NPC record values the dialogue box places its speaker by.
struct TNpcTalkLook {
  bool HasLargePortrait = false;  // 16-bit value at 94 not 0
  uint8_t Byte92 = 0, Byte93 = 0;
  uint16_t Value14 = 0;
};

// ---- what the message and dialogue boxes need of the player, the city, the
// cut-scenes, the ground items, the persons and the voices
class TTalkService {
 public:
  virtual ~TTalkService() = default;
  // TFCtrl's state byte: 0 or 2 in the world, 1, 3 or 4 while a scene runs.
  virtual uint8_t ControlState() { return 0; }
  virtual std::string PlayerName() { return ""; }  // Big5
  virtual bool PlayerInFight() { return false; }
  // Transformation byte 0 and standing on a cell of kind 2.
  virtual bool PlayerCanTalkToSelf() { return false; }
  // The organisation holding the city (Big5); "" when none holds it.
  virtual std::string CastleHolder() { return ""; }
  virtual bool CutSceneTalk() { return false; }
  virtual void ClearCutSceneTalk() {}
  // The running cut-scene casts a party placeholder (role 99901..99904).
  virtual bool CutSceneCastsParty() { return false; }
  // TGdThing: an item lying on the ground is never remembered as the focus.
  virtual bool IsGroundItem(const TQo_GrBasic& /*widget*/) { return false; }
  // The person wears its role kind's starting garment in its first slot.
  virtual bool WearsStartGarment(const TTalkPerson& /*person*/) { return false; }
  virtual TNpcTalkLook NpcTalkLook(uint16_t /*npcId*/) { return {}; }
  // Size of the person's current frame.
  virtual int32_t FigureWidth(const TTalkPerson& /*person*/) { return 0; }
  virtual int32_t FigureHeight(const TTalkPerson& /*person*/) { return 0; }
  // The small figure, foot point at (X, Y) (THuman.Draw).
  virtual void DrawFigure(const TTalkPerson& /*person*/, int32_t /*x*/, int32_t /*y*/) {}
  // The large portrait at (X, Y): Face 0 plain (BlinkFrame 1 while the eyes
  // close), 1..16 the expression (FacePose, FacePose2 for the second person).
  virtual void DrawPortrait(const TTalkPerson& /*person*/, int32_t /*x*/, int32_t /*y*/, uint8_t /*face*/,
                            uint8_t /*blinkFrame*/, bool /*second*/) {}
  // The local player's own portrait shape (DrawHumanPortrait).
  virtual void DrawSelfPortrait(const TTalkPerson& /*person*/, int32_t /*x*/, int32_t /*y*/) {}
  virtual void StopVoices() {}
  virtual bool VoiceClipExists(const std::string& /*name*/) { return false; }
  virtual void PlayVoice(const std::string& /*name*/) {}
};

}  // namespace widgets

namespace widgets {

// ---- game rules: the hint text of a percentage slider ("value (N%)")
class TRulesService {
 public:
  virtual ~TRulesService() = default;
  virtual std::string FormatRateText(int32_t /*kind*/, int32_t /*value*/) { return {}; }
};

// ---- the shared drag item of the item windows (TQo_DragItem): a list hands
// it an item picture; it takes SourceList as its source, places itself at
// (X, Y) as a 24 x 24 picture grabbed at (12, 12), starts dragging and shows.
class TDragItemService {
 public:
  virtual ~TDragItemService() = default;
  virtual void StartListDrag(TQo_GrBasic& /*sourceList*/, int32_t /*picture*/, int32_t /*dataValue*/,
                             int32_t /*x*/, int32_t /*y*/) {}
};

// ---- the side form (TForm6) that hosts the second chat windows
class TSideFormState {
 public:
  virtual ~TSideFormState() = default;
  virtual bool Visible() { return false; }
};

}  // namespace widgets
