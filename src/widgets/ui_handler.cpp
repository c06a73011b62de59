/*
 * Keeps registered windows in one list ordered from bottom to top and drives ticks, frame passes,
 * activation and Esc closing from that order. A parallel list holds one byte of flags per window,
 * so the frame loops need not ask hidden or tickless windows anything; it is refreshed when a
 * global change counter or the list size moves. The frame passes come first in a draw, since the
 * hint, info popup and pointer are then chosen from the widget the device holds as hovered.
 * Changes of the order raise an epoch, by which a running pass notices that its stored indexes are
 * stale.
 */
#include "widgets/ui_handler.h"

#include <algorithm>
#include <exception>

#include "media/sound/sound_system.h"
#include "platform/system/log.h"
#include "seams/fight.h"
#include "seams/housing_utensils.h"
#include "seams/hud.h"
#include "seams/hud_hotkeys.h"
#include "seams/items.h"
#include "seams/missions.h"
#include "seams/player_values.h"
#include "seams/shell.h"
#include "seams/widgets.h"
#include "widgets/input_device.h"
#include "widgets/pointer/pointer.h"
#include "widgets/surface_scope.h"
#include "widgets/widget_base.h"

namespace widgets {
namespace {

constexpr uint8_t kShortMemory = 2;

// Windows Esc never closes.
bool EscExempt(TWindowRole role) {
  switch (role) {
    case TWindowRole::MainButtonBar:
    case TWindowRole::FuncButtonBar:
    case TWindowRole::HotKeyBar:
    case TWindowRole::ChatOutput:
    case TWindowRole::Waymark:
      return true;
    default:
      return false;
  }
}

}  // namespace

TQo_UIHandler::TQo_UIHandler(TQo_HInputDevice* ADevice, bool AOnSideSurface)
    : Device(ADevice), OnSideSurface(AOnSideSurface) {}

// Windows still registered are deleted here, so one that must outlive the handler has to be
// unregistered first. The device, if there is one, must still exist at this point.
TQo_UIHandler::~TQo_UIHandler() { FreeAll(); }

bool TQo_UIHandler::IsRegistered(const TQo_GrBasic* Window) const { return IndexOf(Window) >= 0; }

int32_t TQo_UIHandler::IndexOf(const TQo_GrBasic* Window) const {
  auto it = std::find(ZOrder.begin(), ZOrder.end(), Window);
  return it == ZOrder.end() ? -1 : static_cast<int32_t>(it - ZOrder.begin());
}

// The tick and hidden-pass answers are asked only here, when a window enters the list or all marks
// are rebuilt. They must therefore stay constant while it is registered.
uint8_t TQo_UIHandler::MarkOf(const TQo_GrBasic& Window) {
  return static_cast<uint8_t>((Window.TicksEachFrame() ? kTicks : 0) |
                              (Window.PassesWhileHidden() ? kPassesHidden : 0) | (Window.Visible ? kShown : 0) |
                              (Window.IsStayOnTop() ? kOnTop : 0));
}

// Call after ZOrder has grown: with a fifth window just inserted, four marks are expected and one
// is added at the same index. Any other difference rebuilds all marks.
void TQo_UIHandler::InsertMark(size_t At, const TQo_GrBasic& Window) {
  if (Marks.size() + 1 != ZOrder.size()) return ReadFlags();
  Marks.insert(Marks.begin() + static_cast<std::ptrdiff_t>(At), MarkOf(Window));
}

void TQo_UIHandler::ReadFlags() {
  // Taken before the flags are read, so a change counted during the loop leaves FlagsSeen behind
  // and the next Mark call reads again.
  FlagsSeen = CountedFlagChanges.load(std::memory_order_relaxed);
  // ZOrder is open to callers: marks out of step with it are made again.
  if (Marks.size() != ZOrder.size()) {
    Marks.clear();
    for (const TQo_GrBasic* w : ZOrder) Marks.push_back(MarkOf(*w));
    return;
  }
  for (size_t i = 0; i < ZOrder.size(); ++i) {
    const TQo_GrBasic& w = *ZOrder[i];
    // Only the shown and on-top bits are renewed; the other two carry over from MarkOf.
    Marks[i] = static_cast<uint8_t>((Marks[i] & (kTicks | kPassesHidden)) | (w.Visible ? kShown : 0) |
                                    (w.IsStayOnTop() ? kOnTop : 0));
  }
}

uint8_t TQo_UIHandler::Mark(size_t I) {
  if (FlagsSeen != CountedFlagChanges.load(std::memory_order_relaxed) || Marks.size() != ZOrder.size()) ReadFlags();
  return Marks[I];
}

// Switch on and off in pairs, while the window is alive, because its own fields are handed over.
void TQo_UIHandler::Watch(const TQo_GrBasic& Window, bool On) {
  WatchCountedFlag(Window.Visible, On);
  WatchCountedFlag(Window.StayOnTop, On);
}

void TQo_UIHandler::Register(TQo_GrBasic* Window) {
  if (!Window || IsRegistered(Window)) return;
  // Watching starts before the mark is made, so no later flag change goes uncounted.
  Watch(*Window, true);
  ZOrder.push_back(Window);
  InsertMark(ZOrder.size() - 1, *Window);
  ++OrderEpoch;
  // Registered keeps the order of registration; raising a window reorders ZOrder alone.
  Registered.push_back(Window);
  Window->SetHandler(this);
  Window->SetColor(Color);
  Count = static_cast<int32_t>(ZOrder.size());
}

// Takes the window out without deleting it; from here on it belongs to the caller again.
void TQo_UIHandler::Unregister(TQo_GrBasic* Window) {
  if (!Window || !IsRegistered(Window)) return;
  // Everything below the window goes too: the caller may free it next.
  if (Device) Device->ForgetSubtree(Window);
  if (Window->Contains(ModalPanel)) ModalPanel = nullptr;
  if (Window->Contains(ActiveWindow)) ActiveWindow = nullptr;
  Window->SetHandler(nullptr);
  Watch(*Window, false);
  EraseWindow(Window);
  ++OrderEpoch;
  std::erase(Registered, Window);
  Count = static_cast<int32_t>(ZOrder.size());
}

// Leaves OrderEpoch alone, so each caller raises it once its own change to the order is complete.
void TQo_UIHandler::EraseWindow(TQo_GrBasic* Window) {
  const int32_t at = IndexOf(Window);
  if (at < 0) return;
  ZOrder.erase(ZOrder.begin() + at);
  if (Marks.size() == ZOrder.size() + 1) {
    Marks.erase(Marks.begin() + at);
  } else {
    ReadFlags();
  }
}

// The window must already be registered: it is appended even if the erase found nothing, and
// neither a handler nor watching is set up here.
void TQo_UIHandler::BringToTop(TQo_GrBasic* Window) {
  EraseWindow(Window);
  ZOrder.push_back(Window);
  InsertMark(ZOrder.size() - 1, *Window);
  ++OrderEpoch;
}

// Activating an unregistered window only records it as ActiveWindow. Deactivating works only for
// the top window and hides nothing: it raises the nearest visible window below, and if there is
// none, ActiveWindow stays as it was.
void TQo_UIHandler::Activate(TQo_GrBasic* Window, bool Active) {
  if (Active) {
    ActiveWindow = Window;
    if (!IsRegistered(Window)) return;
    BringToTop(Window);
    // Only overriding subclasses see this: a form below the top ignores it.
    for (size_t i = 0; i + 1 < ZOrder.size(); ++i) {
      if (ZOrder[i]->IsWindowForm()) ZOrder[i]->SetActive(false);
    }
    return;
  }
  if (Count <= 0 || Window != Top()) return;
  // The decrement in the test skips the top itself. With A, B, C from the bottom and B hidden,
  // deactivating C tries index 1, then 0, and raises A, giving B, C, A.
  for (size_t i = ZOrder.size() - 1; i-- > 0;) {
    if (ZOrder[i]->Visible) {
      Activate(ZOrder[i], true);
      return;
    }
  }
}

// Ending the modal state ignores Panel and leaves the order and ActiveWindow as they are.
void TQo_UIHandler::SetModal(bool Modal, TQo_GrBasic* Panel) {
  if (Modal) {
    Activate(Panel, true);
    ModalPanel = Panel;
  } else {
    ModalPanel = nullptr;
  }
}

void TQo_UIHandler::SetKeyFocusMode(bool Value) {
  KeyFocusMode = Value ? 1 : 0;
  if (Value && ActiveWindow && Device) Device->SetFocus(ActiveWindow->FocusChild());
}

// Index counts positions after the window has been taken out. With A, B, C, moving A to 5 clamps
// to 2 and gives B, C, A; a negative index means the bottom.
void TQo_UIHandler::SetZIndex(TQo_GrBasic* Window, int32_t Index) {
  if (!IsRegistered(Window)) return;
  EraseWindow(Window);
  const auto at = std::clamp<int64_t>(Index, 0, static_cast<int64_t>(ZOrder.size()));
  ZOrder.insert(ZOrder.begin() + at, Window);
  InsertMark(static_cast<size_t>(at), *Window);
  ++OrderEpoch;
}

void TQo_UIHandler::SetColorAll(TColor AColor) {
  // Stored as well, because Register gives it to windows that arrive later.
  Color = AColor;
  for (TQo_GrBasic* w : ZOrder) w->SetColor(AColor);
}

void TQo_UIHandler::HideAll() {
  for (TQo_GrBasic* w : ZOrder) w->SetVisible(0);
}

// A throwing window costs only its own call; the loops carry on with the next one.
template <class Fn>
void TQo_UIHandler::Guarded(TQo_GrBasic& Window, Fn&& Pass) {
  // Nothing is built before the call: it runs for every window every frame.
  try {
    Pass();
  } catch (const std::exception& e) {
    ReportFault(Window, e.what());
  } catch (...) {
    ReportFault(Window, "unknown fault");
  }
}

// Runs inside a catch handler, so an exception from OnFault is not caught by Guarded and would end
// the whole pass.
void TQo_UIHandler::ReportFault(const TQo_GrBasic& Window, const std::string& What) {
  ++FaultCount;
  platform::LogError("window " + Window.Name + ": " + What);
  if (OnFault) OnFault(Window, What);
}

void TQo_UIHandler::TickAll() {
  // By index: a window's tick may register or unregister windows. The others'
  // Tick is the empty one.
  for (size_t i = 0; i < ZOrder.size(); ++i) {
    // Only the size is compared, not the change counter: the tick bit does not depend on the
    // counted flags.
    if (Marks.size() != ZOrder.size()) ReadFlags();
    if (!(Marks[i] & kTicks)) continue;
    TQo_GrBasic* w = ZOrder[i];
    Guarded(*w, [w] { w->Tick(); });
  }
}

// Filtered draws ordinary windows first and stay-on-top ones last; otherwise all go in plain list
// order and DialogOnly has no effect.
void TQo_UIHandler::PassWindows(bool Filtered) {
  if (!Device) return;
  // The stay-on-top windows found on the way up are drawn after the others
  // without walking every window again; any change of the order (or a pass
  // run from inside a pass) drops back to walking the current list.
  // A hidden window's pass is left out where it would return at once; its
  // flags are read as they stand when its turn comes.
  const uint32_t epoch = ++OrderEpoch;
  OnTopLater.clear();
  for (size_t i = 0; i < ZOrder.size(); ++i) {
    const uint8_t m = Mark(i);
    if (Filtered && (m & kOnTop)) {
      OnTopLater.push_back(i);
      continue;
    }
    if (!(m & (kShown | kPassesHidden))) continue;
    TQo_GrBasic* w = ZOrder[i];
    // Tested after the on-top branch, so stay-on-top windows are still drawn while DialogOnly is
    // set.
    if (Filtered && DialogOnly && !w->IsMessageWindow()) continue;
    Guarded(*w, [this, w] { w->FramePass(*Device); });
  }
  if (!Filtered) return;
  size_t from = 0;
  if (epoch == OrderEpoch) {
    for (size_t k = 0; k < OnTopLater.size(); ++k) {
      const size_t i = OnTopLater[k];
      // Marks where the fallback walk resumes. If on-top windows sit at 2 and 5 and the pass of 2
      // changes the order, the walk goes on from 3 in the new list; a change during the first loop
      // leaves it at 0.
      from = i + 1;
      if (!(Mark(i) & (kShown | kPassesHidden))) continue;
      TQo_GrBasic* w = ZOrder[i];
      Guarded(*w, [this, w] { w->FramePass(*Device); });
      if (epoch != OrderEpoch) break;
    }
    if (epoch == OrderEpoch) return;
  }
  for (size_t i = from; i < ZOrder.size(); ++i) {
    const uint8_t m = Mark(i);
    if ((m & kOnTop) && (m & (kShown | kPassesHidden))) {
      TQo_GrBasic* w = ZOrder[i];
      Guarded(*w, [this, w] { w->FramePass(*Device); });
    }
  }
}

void TQo_UIHandler::DrawHoverHint() {
  TQo_GrBasic* hovered = Device ? Device->FStopObject : nullptr;
  // A fault in the hint is reported against the widget's top form.
  if (hovered) Guarded(*hovered->TopForm(), [hovered] { hovered->DrawHint(); });
}

void TQo_UIHandler::DrawAll() {
  PassWindows(true);
  DrawHoverHint();
  TQo_GrBasic* hovered = Device ? Device->FStopObject : nullptr;
  base::Service<seams::Fight>().SetPointerOverWidget(hovered != nullptr);
  ChooseInfoPopup();
  // Read again, since the calls in between may have changed what is hovered.
  hovered = Device ? Device->FStopObject : nullptr;
  if (!hovered || !hovered->IsDungeonOrderList()) base::Service<seams::Missions>().ClearOrderHover();
  ChoosePointer();
}

void TQo_UIHandler::DrawAllPlain() {
  if (!Device) return;
  // Hover is rebuilt from nothing here too, so a widget no longer drawn
  // cannot stay hovered on the side surface.
  Device->ClearHover();
  const media::TDrawTarget side = OnSideSurface ? base::Service<seams::MainForm>().SideSurface() : media::TDrawTarget{};
  // Without its own surface the side window draws nothing rather than into
  // the main back buffer.
  if (OnSideSurface && !side.Usable()) return;
  // Lives until the function returns, so the windows and the hint go to the same target.
  TSurfaceScope scope(side);
  PassWindows(false);
  DrawHoverHint();
}

// A case that returns leaves the panels as its call set them; one that breaks goes on to the
// hiding at the end.
void TQo_UIHandler::ChooseInfoPopup() {
  TQo_GrBasic* h = Device ? Device->FStopObject : nullptr;
  seams::HudHotKeys& panels = base::Service<seams::HudHotKeys>();
  seams::Hud& hud = base::Service<seams::Hud>();
  seams::Items& items = base::Service<seams::Items>();
  switch (h ? h->HoverInfo() : THoverInfo::None) {
    case THoverInfo::ItemSlot:
      panels.ShowItemInfo(*h);
      return;
    case THoverInfo::SkillTreeButton:
      hud.ShowSkillTreeButton(*h);
      return;
    case THoverInfo::SkillTreeView:
      hud.ShowSkillTreeView(*h);
      return;
    case THoverInfo::SkillStudy:
      panels.ShowSkillStudy(*h);
      return;
    case THoverInfo::NpcSkillStudy:
      panels.ShowNpcSkillStudy(*h);
      return;
    case THoverInfo::RoleWindow:
      if (TQo_GrBasic* item = items.RoleWindowChosenItem()) {
        panels.ShowItemInfo(*item);
        return;
      }
      break;
    // Neither shows nor hides anything: panels already open stay.
    case THoverInfo::StructTreeList:
      return;
    case THoverInfo::TreeList:
      panels.ShowTreeNode(*h);
      return;
    case THoverInfo::CityWindow:
      // Device is not null here, because h could only come from it.
      panels.ShowBuilding(*h, *Device);
      return;
    case THoverInfo::None:
      break;
  }
  // Item info survives losing the hover while the role window has a chosen slot; skill info does
  // not.
  if (!items.RoleWindowHasChosenSlot()) panels.HideItemInfo();
  panels.HideSkillInfo();
}

void TQo_UIHandler::ChoosePointer() {
  TQo_GrBasic* h = Device ? Device->FStopObject : nullptr;
  TMouseInfo* pointer = MouseInfo();
  if (!pointer) return;
  const bool utensil = h && h->GroundKind() == TGroundKind::GroundUtensil;
  // Over the utensil the player is using, the pointer keeps whatever cursor it has.
  if (utensil && h->GroundUtensilId() == base::Service<seams::PlayerValues>().UtensilInUse()) return;
  if (!h || (utensil && base::Service<seams::HousingUtensils>().NamedPlayerUsesUtensil(h->GroundUtensilId()))) {
    pointer->SetCursor(-1);
    return;
  }
  pointer->SetAltCursor(h->GetCursorKind());
}

void TQo_UIHandler::CloseTopByEsc() {
  seams::MainForm& shell = base::Service<seams::MainForm>();
  for (size_t i = ZOrder.size(); i-- > 0;) {
    TQo_GrBasic* w = ZOrder[i];
    // Windows that fail this test are passed over and the search goes on below them.
    if (!w->Visible || !w->IsEscClosable() || EscExempt(w->WindowRole())) continue;
    // The mini-map on top ends the search: Esc then closes nothing, unless
    // short memory, where the mini-map goes like any other window.
    if (w->WindowRole() == TWindowRole::MiniMap && shell.MemoryMode() != kShortMemory) return;
    w->CloseByEsc();
    media::PlaySoundEffect(shell.ProgramDir() + "sound\\wav0154.wav");
    // One window per key press; returning also avoids using an index after CloseByEsc may have
    // changed the list.
    return;
  }
}

void TQo_UIHandler::FreeAll() {
  // The lists are emptied first: a window's destruction may unregister it.
  std::vector<TQo_GrBasic*> windows = std::move(ZOrder);
  ZOrder.clear();
  Marks.clear();
  ++OrderEpoch;
  Registered.clear();
  Count = 0;
  ModalPanel = nullptr;
  ActiveWindow = nullptr;
  // Watching ends for all windows before the first delete, while every one is still alive. An
  // Unregister call from a destructor then finds nothing registered and returns at once.
  for (TQo_GrBasic* w : windows) Watch(*w, false);
  for (TQo_GrBasic* w : windows) {
    if (Device) Device->ForgetSubtree(w);
    delete w;
  }
}

}  // namespace widgets
