/*
 * Routes a form's mouse and keyboard events to widgets through three references: hovered, dragged
 * and focused. Mouse buttons, moves and clicks go to the hovered widget, with the dragged one
 * served first on moves and left releases, while keys, characters and the wheel go to the focused
 * one. A press is what moves the focus to the hovered widget. Handlers may destroy widgets, so
 * each device is listed while it lives and its references can be cleared from outside.
 */
#include "widgets/input_device.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "platform/system/log.h"
#include "seams/housing.h"
#include "widgets/widget_base.h"

namespace widgets {
namespace {

// Every device alive, so that a destroyed widget leaves no reference behind.
std::vector<TQo_HInputDevice*>& LiveDevices() {
  // Being local to the function, the list is created on first use, so a device built during static
  // initialisation still finds it ready.
  static std::vector<TQo_HInputDevice*> devices;
  return devices;
}

bool IsGroundObject(const TQo_GrBasic& w) {
  switch (w.GroundKind()) {
    case TGroundKind::HousePillar:
    case TGroundKind::GroundUtensil:
    case TGroundKind::CityBuilding:
      return true;
    default:
      return false;
  }
}

}  // namespace

TQo_HInputDevice::TQo_HInputDevice() { LiveDevices().push_back(this); }

TQo_HInputDevice::~TQo_HInputDevice() {
  auto& live = LiveDevices();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void TQo_HInputDevice::ForgetSubtree(const TQo_GrBasic* Root) {
  if (!Root) return;
  for (TQo_GrBasic** ref : {&FStopObject, &DragObject, &FFocusedObject}) {
    if (Root->Contains(*ref)) *ref = nullptr;
  }
}

// Compares addresses only and never looks inside Widget, so it can be called while the widget is
// being destroyed. Unlike ForgetSubtree it leaves references to the children alone.
void TQo_HInputDevice::ForgetEverywhere(const TQo_GrBasic* Widget) {
  for (TQo_HInputDevice* d : LiveDevices()) {
    for (TQo_GrBasic** ref : {&d->FStopObject, &d->DragObject, &d->FFocusedObject}) {
      if (*ref == Widget) *ref = nullptr;
    }
  }
}

void TQo_HInputDevice::MouseMove(uint8_t Shift, int32_t X, int32_t Y) {
  SetMousePos(X, Y);
  // The fields are read again after each call: a handler may free a widget,
  // which clears its references here.
  try {
    if (DragObject && DragObject->IsDragItem() && DragObject->Dragging) DragObject->MouseMove(Shift, X, Y);
    if (FStopObject) FStopObject->MouseMove(Shift, X, Y);
  } catch (const std::exception& e) {
    platform::LogError(std::string("pointer move: ") + e.what());
  }
}

bool TQo_HInputDevice::MouseDown(platform::MouseButton Button, uint8_t Shift, int32_t X, int32_t Y) {
  // Set before the null test, so a press on empty ground clears the keyboard target.
  FFocusedObject = FStopObject;
  TQo_GrBasic* w = FStopObject;
  if (!w) return false;
  switch (Button) {
    case platform::MouseButton::Left:
      // Tested before IsComponent, so a stall item gets its press without the deactivation
      // request.
      if (w->GroundKind() == TGroundKind::StallItem) {
        w->MouseDown(Shift, X, Y);
      } else if (w->IsComponent()) {
        // The deactivation request comes first; the window's own press
        // activates it again.
        w->SetActive(false);
        // SetActive may have freed w or changed the hover; w is only compared here, and used again
        // only if it is still the hovered widget.
        if (FStopObject == w) w->MouseDown(Shift, X, Y);
      } else if (IsGroundObject(*w)) {
        w->MouseDown(Shift, X, Y);
      }
      return true;
    case platform::MouseButton::Right: {
      // Read before the call, because the handler may free w. MouseUp does the same.
      const bool pillar = w->GroundKind() == TGroundKind::HousePillar;
      w->RightMouseDown(Shift, X, Y);
      seams::Housing& homes = base::Service<seams::Housing>();
      if (pillar && homes.PillarMode() != 0) homes.PillarRightPress(Shift, X, Y);
      return true;
    }
    case platform::MouseButton::Middle:
      // The press is left to the form even over a widget, though the focus has already moved.
      return false;
  }
  return false;
}

void TQo_HInputDevice::MouseUp(platform::MouseButton Button, uint8_t Shift, int32_t X, int32_t Y) {
  if (Button == platform::MouseButton::Left && DragObject) DragObject->MouseUp(Shift, X, Y);
  // Read after the dragged object's release, so a widget freed by that handler is no longer found
  // here.
  TQo_GrBasic* w = FStopObject;
  if (!w) return;
  if (Button == platform::MouseButton::Left) {
    w->MouseUp(Shift, X, Y);
  } else if (Button == platform::MouseButton::Right) {
    const bool pillar = w->GroundKind() == TGroundKind::HousePillar;
    w->RightMouseUp(Shift, X, Y);
    seams::Housing& homes = base::Service<seams::Housing>();
    if (pillar && homes.PillarMode() == 2) {
      // In pillar mode 2 a right release also counts as a left press on the pillar. The
      // confirmation and the change to mode 3 follow even if the pillar is no longer hovered.
      if (FStopObject == w) w->MouseDown(Shift, X, Y);
      homes.PillarConfirm();
      homes.SetPillarMode(3);
    }
  }
}

void TQo_HInputDevice::Click() {
  if (FStopObject) FStopObject->Click();
}

void TQo_HInputDevice::DblClick() {
  if (FStopObject) FStopObject->DblClick();
}

void TQo_HInputDevice::KeyDown(uint16_t& Key, uint8_t Shift) {
  if (FFocusedObject) FFocusedObject->KeyDown(Key, Shift);
}

void TQo_HInputDevice::KeyUp(uint16_t& Key, uint8_t Shift) {
  if (FFocusedObject) FFocusedObject->KeyUp(Key, Shift);
}

void TQo_HInputDevice::CharInput(uint16_t Code) {
  if (FFocusedObject && FFocusedObject->IsEditor()) FFocusedObject->InputChar(Code);
  // The focus is tested again because InputChar may have cleared or changed it.
  if (FFocusedObject && FFocusedObject->IsMemo()) FFocusedObject->CharInput(Code);
}

void TQo_HInputDevice::MouseWheelDown(uint8_t Shift, TPoint MousePos, bool& Handled) {
  // A focused widget that is not a component gets no wheel events, and Handled stays as the caller
  // set it.
  if (FFocusedObject && FFocusedObject->IsComponent()) FFocusedObject->MouseWheelDown(Shift, MousePos, Handled);
}

void TQo_HInputDevice::MouseWheelUp(uint8_t Shift, TPoint MousePos, bool& Handled) {
  if (FFocusedObject && FFocusedObject->IsComponent()) FFocusedObject->MouseWheelUp(Shift, MousePos, Handled);
}

}  // namespace widgets
