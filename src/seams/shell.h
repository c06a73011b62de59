#pragma once
// The main form and its control block, as the subsystems below the shell see
// them; and the program's message box.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/service.h"
#include "base/types.h"
#include "media/pictures/database/surface_cache.h"
#include "net/messages/road/road_records.h"
#include "platform/system/log.h"

namespace net {
struct ControlFields;
}
namespace platform {
class FileSystem;
}

namespace seams {

class MainForm {
 public:
  static constexpr std::string_view kOwner = "shell";
  virtual ~MainForm() = default;

  // ---- the control block (TFCtrl)
  // The fields the messages read and write; nullptr while there is no block.
  virtual net::ControlFields* Control() { return nullptr; }
  // One byte of the control block: set by 1/3 and the own first group-3
  // record, cleared when the game socket closes.
  virtual bool RoleEntered() { return false; }  // also known as LoggedIn
  virtual bool InWorld() { return false; }      // the in-game byte
  // The state byte: 0 or 2 in the world, 1, 3 or 4 while a scene runs.
  virtual uint8_t ControlState() { return 0; }  // also known as SceneState

  // ---- screen and surfaces
  virtual int32_t ScreenWidth() { return 800; }
  virtual int32_t ScreenHeight() { return 600; }
  // 0 "FullMemory", 1 "HalfMemory", 2 "ShortMemory"
  virtual uint8_t MemoryMode() { return 0; }
  // 1 full screen, 2 window
  virtual uint8_t DisplayMode() { return 1; }
  // Shared translucency level of interface fills.
  virtual uint8_t TranslucencyLevel() { return 200; }
  // RecoveryPending: set when an automatic recovery item is used, cleared when
  // the HP or SP of the player or one of its partners arrives.
  virtual void ClearRecoveryPending() {}
  // The volume mode (1 the login screens, 2 the game, 3 full), written only
  // when it changes.
  virtual void SetSystemVolume(uint8_t /*mode*/) {}
  // Program directory, ending with a backslash; sounds are played by it.
  virtual std::string ProgramDir() { return ""; }
  // The main back buffer and the side window's; an unusable target draws nothing.
  virtual media::TDrawTarget MainSurface() { return {}; }
  virtual media::TDrawTarget SideSurface() { return {}; }
  // Source of a Width x Height 16-bit buffer whose rows lie PitchBytes apart,
  // copied with the colour key onto the screen-sized still buffer at (X, Y)
  // (TForm1.BlitToStillBuf).
  virtual void BlitToStillBuf(const uint16_t* /*Buffer*/, int32_t /*PitchBytes*/, int32_t /*Width*/, int32_t /*Height*/,
                              const TRect& /*Source*/, int32_t /*X*/, int32_t /*Y*/) {}
  // The side form (TForm6) hosting the second chat windows.
  virtual bool SideFormVisible() { return false; }
  // Height of the side form (keep-on-screen rule of its chat output window).
  virtual int32_t SideFormHeight() { return 0; }
  // The actor manager's scene-ready flag: the pointer keeps its shape while
  // the role is entered and the scene is not ready.
  virtual bool SceneReady() { return true; }
  // The frame's hold-to-walk flag (HoldWalkFlag).
  virtual bool HoldWalk() { return false; }
  // The click arrow starts again from its first frame at the map point under
  // the pointer.
  virtual void RestartClickArrow() {}
  // The date-time of the last walking press, and whether the hold-to-walk
  // pointer has been switched on since (the press clears it).
  virtual double WalkPressTime() { return 0; }
  virtual bool HoldCursorShown() { return false; }
  virtual void SetHoldCursorShown() {}
  // The last-activity tick (the idle check's) becomes now.
  virtual void MarkActivity() {}
  // The main form's skill-show flag.
  virtual bool SkillShow() { return false; }
  // The pause flag: the main form holds the receive queue.
  virtual bool ReceiveHeld() { return false; }
  // ---- the pointer mode an action waiting for a map click arms (0 the
  // normal pointer; SetupMouse)
  virtual uint8_t PointerMode() { return 0; }
  virtual void SetupMouse(uint8_t /*mode*/) {}
  // ---- the set-up's windows by class name (every entry of that class)
  virtual bool WindowShown(std::string_view /*className*/) { return false; }
  // Any dialogue or question box shown: the talk box, the feature groups'
  // question boxes, the cut-scene box, the maid's box and the game choice box.
  virtual bool DialogueBoxShown() { return false; }
  // Each visible one hides through its own Hide.
  virtual void HideWindow(std::string_view /*className*/) {}
  // Each one shows through its own Show (made visible, activated, on top).
  virtual void ShowWindow(std::string_view /*className*/) {}
  // Each one made visible or invisible without activation.
  virtual void SetWindowVisible(std::string_view /*className*/, bool /*visible*/) {}
  // Every window of the main window manager made invisible without deactivation.
  virtual void HideAllWindows() {}
  // The nineteen windows that cannot stay open beside the career windows
  // and the prayer revival (money account, sale, inn, announcement and
  // leave-word boards, sale and money menus, small item grid, shopping and
  // cart, role, compound, skill, repair and pliers, emotion and system
  // windows): each one shown hides through its own Hide.
  virtual void HideForCharacterWindows() {}
  // TFCtrl.PassesWordList: false when the text holds an entry of the word
  // list; true otherwise and for an empty text.
  virtual bool PassesWordList(std::string_view /*big5*/) { return true; }
  // TFCtrl.MaskWords: the chat line trimmed, with the word list's entries
  // masked byte for byte.
  virtual std::string MaskWords(std::string_view big5) { return std::string(big5); }
  // The drawing clip back to the whole screen, its clip flag off.
  virtual void ResetDrawClip() {}
  // A film's zoom of the magnifier rectangle: 4 one step in, 5 one step
  // out, 6 all the way in at once.
  virtual void FilmZoom(uint8_t /*track*/) {}
  // The word filter's name check (NameHasBannedWord): true when the name is
  // acceptable.
  virtual bool NameAcceptable(const std::string& /*big5*/) { return false; }
  // The army rank icon (1..9) at the screen point, with the rank's name and the
  // merit beside it while the pointer is over the icon.
  virtual void DrawRank(int32_t /*x*/, int32_t /*y*/, uint8_t /*rank*/, int32_t /*merit*/) {}
  // The forum web service's topics text (TGetUrl.GetForumUrl), handed to Done
  // by a later frame on the main thread; never without the service object.
  virtual void GetForumUrl(std::function<void(const std::string&)> /*Done*/) {}
};

// The main form's part in the road into the world as the folders below ask
// it: the program's files, the screen transitions, the kept connect answer
// and the reconnection.
class RoadShell {
 public:
  static constexpr std::string_view kOwner = "shell";
  virtual ~RoadShell() = default;

  // nullptr while there are none (nothing is deleted).
  virtual platform::FileSystem* Files() { return nullptr; }
  virtual void StartTransition(uint8_t /*kind*/) {}
  // The running transition's completion handler (TransitionDone): run once
  // when it completes, or first thing when another transition starts.
  virtual void SetTransitionDone(std::function<void()> /*done*/) {}
  virtual void ClearTransitionDone() {}
  virtual uint8_t TransitionKind() { return 0; }
  // What the main form kept of the connect answer.
  virtual net::LoginGate KeptLoginGate() { return {}; }
  // The login window's request to reconnect, and its end once the role is
  // back in the world with automatic play resumed.
  virtual bool ReconnectRequested() { return false; }
  virtual void EndReconnection() {}
  // ---- the system window's leaving: the pending farewell action (1 log
  // out, 2 quit) from the frame's time on, which the frame ends 3200 ms
  // later; back to the server list; the main form closed (the program ends).
  virtual void StartFarewell(uint8_t /*action*/) {}
  virtual void ResetSession() {}
  virtual void CloseMainForm() {}
};

// Shows a message box with a Big5 text. Before the main form's windows exist
// it is the start-up host's modal form; from then on a box of the world's own
// UI that takes every input while it is shown, so a caller inside a frame or a
// received body never waits: the box answers through a callback. The default
// logs.
class MessageBox {
 public:
  static constexpr std::string_view kOwner = "shell";
  virtual ~MessageBox() = default;
  virtual void ShowMessage(std::string_view text) { platform::LogWarning(text); }
  // A Yes/No question; `answer` runs once with the player's choice (true for
  // yes). The default logs it and answers yes at once.
  virtual void AskYesNo(std::string_view text, std::function<void(bool yes)> answer) {
    platform::LogInfo(std::string("question answered yes: ") + std::string(text));
    if (answer) answer(true);
  }
};

using ShellSeams = base::ServiceList<MainForm, RoadShell, MessageBox>;

}  // namespace seams
