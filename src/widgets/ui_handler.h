#pragma once
// The window manager of one drawing surface: owns the top-level windows
// registered with it, keeps their z-order, the active window and the modal
// panel, runs the per-frame tick and draw of all windows, the hovered widget's
// hint, info pop-up and pointer kind, and closes the top window on Esc.
//
// Each window's tick and draw is guarded on its own: a fault in one window is
// logged, counted and reported to OnFault, and the windows above it still draw.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/types.h"

namespace widgets {

class TQo_GrBasic;
class TQo_HInputDevice;

class TQo_UIHandler {
 public:
  // Device is the input device of the surface (not owned). A manager on the
  // side surface draws onto the shell's side surface.
  explicit TQo_UIHandler(TQo_HInputDevice* ADevice, bool AOnSideSurface = false);
  // FreeAll.
  ~TQo_UIHandler();
  TQo_UIHandler(const TQo_UIHandler&) = delete;
  TQo_UIHandler& operator=(const TQo_UIHandler&) = delete;

  // Takes ownership; the window becomes the top.
  void Register(TQo_GrBasic* Window);
  // Gives ownership back to the caller; the device forgets the window and all
  // its descendants. Nothing for a window that is not registered.
  void Unregister(TQo_GrBasic* Window);
  void Activate(TQo_GrBasic* Window, bool Active);
  void SetModal(bool Modal, TQo_GrBasic* Panel);
  void SetDialogOnly(uint8_t Value) { DialogOnly = Value; }
  void SetKeyFocusMode(bool Value);
  // Index 0 is the bottom; an index past the top puts the window on top.
  void SetZIndex(TQo_GrBasic* Window, int32_t Index);
  void SetColorAll(TColor AColor);
  void HideAll();
  void TickAll();
  // The main surface's pass: windows, hint, fight flag, pop-ups, pointer kind.
  void DrawAll();
  // The side surface's pass: windows and hint only.
  void DrawAllPlain();
  void CloseTopByEsc();
  void FreeAll();

  // Counts, logs and reports a swallowed fault (also used by the components
  // for a fault in one child's pass).
  void ReportFault(const TQo_GrBasic& Window, const std::string& What);

  bool IsRegistered(const TQo_GrBasic* Window) const;
  int32_t IndexOf(const TQo_GrBasic* Window) const;  // in ZOrder, -1 when absent
  TQo_GrBasic* Top() const { return ZOrder.empty() ? nullptr : ZOrder.back(); }

  // ---- fields
  std::vector<TQo_GrBasic*> ZOrder;      // index 0 bottom, last top
  std::vector<TQo_GrBasic*> Registered;  // registration order
  int32_t Count = 0;
  TQo_GrBasic* ModalPanel = nullptr;
  TQo_GrBasic* ActiveWindow = nullptr;
  uint8_t DialogOnly = 0;
  TQo_HInputDevice* Device;
  uint8_t KeyFocusMode = 0;
  TColor Color = 0;

  const bool OnSideSurface;
  // Faults swallowed by the guarded passes, in the order they happened.
  uint32_t FaultCount = 0;
  std::function<void(const TQo_GrBasic& Window, const std::string& What)> OnFault;

 private:
  template <class Fn>
  void Guarded(TQo_GrBasic& Window, Fn&& Pass);
  void PassWindows(bool Filtered);
  // Bumped by every change of ZOrder and by each pass over it.
  uint32_t OrderEpoch = 0;
  std::vector<size_t> OnTopLater;  // ZOrder indices, valid while OrderEpoch holds

  // What the walks need of each window, beside ZOrder and in its order, so
  // that the hundreds of hidden windows are not read each frame: the traits
  // are kept from registration, the shown and stay-on-top flags are read
  // again once a watched flag has changed.
  enum : uint8_t { kTicks = 1, kPassesHidden = 2, kShown = 4, kOnTop = 8 };
  std::vector<uint8_t> Marks;
  uint32_t FlagsSeen = 0;
  static uint8_t MarkOf(const TQo_GrBasic& Window);
  void InsertMark(size_t At, const TQo_GrBasic& Window);
  // The marks of the window at I, its flags read again first when they may
  // have changed.
  uint8_t Mark(size_t I);
  void ReadFlags();
  // Starts or ends the watch of the window's shown and stay-on-top flags.
  static void Watch(const TQo_GrBasic& Window, bool On);
  void DrawHoverHint();
  void ChooseInfoPopup();
  void ChoosePointer();
  void BringToTop(TQo_GrBasic* Window);
  // Takes the window out of ZOrder and its marks.
  void EraseWindow(TQo_GrBasic* Window);
};

}  // namespace widgets
