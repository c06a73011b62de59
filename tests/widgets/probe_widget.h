/*
 * Lets a test shape one widget into a window, component, editor or other class through public
 * fields, from which the trait queries answer. Probes that share a log also record the order of
 * events between them. Some slots pass the event on to the base class after logging and others
 * stop at the log entry, and three can throw on demand to exercise fault handling. Show and Hide
 * report to the handler that SetHandler stored.
 */
#pragma once
// A widget whose class traits are set by the test and whose slots write what
// reached them into a shared log ("name:Slot"), for the manager and device tests.
#include <stdexcept>
#include <string>
#include <vector>

#include "widgets/ui_handler.h"
#include "widgets/widget_base.h"

namespace widgets_test {

using widgets::TGroundKind;
using widgets::THoverInfo;
using widgets::TWindowRole;

class Probe : public widgets::TQo_GrBasic {
 public:
  // The log is held by reference and must outlive the probe, since even the destructor writes to
  // it.
  Probe(std::vector<std::string>& log, std::string name, widgets::TQo_GrBasic* parent = nullptr)
      : TQo_GrBasic(parent), log_(log) {
    Name = std::move(name);
  }
  ~Probe() override { Note("destroyed"); }

  // ---- traits
  bool Component = false, WindowForm = false, MessageWindow = false, EscClosable = false;
  bool DragItem = false, Editor = false, Memo = false, OrderList = false;
  int8_t Cursor = 2;
  TGroundKind Ground = TGroundKind::None;
  uint16_t Utensil = 0;
  THoverInfo Info = THoverInfo::None;
  TWindowRole Role = TWindowRole::Plain;
  widgets::TQo_GrBasic* Focus = nullptr;  // FocusChild, itself when none
  // ---- faults on demand
  bool ThrowOnPaint = false, ThrowOnTick = false, ThrowOnMove = false;
  // While this is null, Show and Hide change only the probe's own state.
  widgets::TQo_UIHandler* Handler = nullptr;

  bool IsComponent() const override { return Component; }
  bool IsWindowForm() const override { return WindowForm; }
  bool IsMessageWindow() const override { return MessageWindow; }
  bool IsEscClosable() const override { return EscClosable; }
  int8_t GetCursorKind() const override { return Cursor; }
  bool IsEditor() const override { return Editor; }
  bool IsMemo() const override { return Memo; }
  bool IsDragItem() const override { return DragItem; }
  TGroundKind GroundKind() const override { return Ground; }
  uint16_t GroundUtensilId() const override { return Utensil; }
  THoverInfo HoverInfo() const override { return Info; }
  bool IsDungeonOrderList() const override { return OrderList; }
  TWindowRole WindowRole() const override { return Role; }
  widgets::TQo_GrBasic* FocusChild() override { return Focus ? Focus : this; }

  // Windows show and hide through their manager, as the forms do.
  void Show() override {
    // Set before Activate, so the handler already sees the new visibility.
    Visible = 1;
    if (Handler) Handler->Activate(this, true);
  }
  void Hide() override {
    // Logged first, so this entry precedes whatever Activate causes. Show leaves no entry.
    Note("Hide");
    Visible = 0;
    if (Handler) Handler->Activate(this, false);
  }
  // Keeps its own copy for Show and Hide and still passes the handler to the base.
  void SetHandler(widgets::TQo_UIHandler* h) override {
    Handler = h;
    TQo_GrBasic::SetHandler(h);
  }
  void SetActive(bool active) override { Note(active ? "SetActive(1)" : "SetActive(0)"); }
  bool TicksEachFrame() const override { return true; }
  void Tick() override {
    // Logged before the throw, so a faulting tick still shows that it was reached.
    Note("Tick");
    if (ThrowOnTick) throw std::runtime_error("tick fault");
  }
  void Paint() override {
    // Throws before the base paints anything, and unlike the other faults leaves no log entry.
    if (ThrowOnPaint) throw std::runtime_error("paint fault");
    TQo_GrBasic::Paint();
  }
  // The four button slots log first and then run the base, so anything the base calls in turn is
  // logged after them.
  void MouseDown(uint8_t s, int32_t x, int32_t y) override {
    Note("MouseDown");
    TQo_GrBasic::MouseDown(s, x, y);
  }
  void MouseUp(uint8_t s, int32_t x, int32_t y) override {
    Note("MouseUp");
    TQo_GrBasic::MouseUp(s, x, y);
  }
  void RightMouseDown(uint8_t s, int32_t x, int32_t y) override {
    Note("RightMouseDown");
    TQo_GrBasic::RightMouseDown(s, x, y);
  }
  void RightMouseUp(uint8_t s, int32_t x, int32_t y) override {
    Note("RightMouseUp");
    TQo_GrBasic::RightMouseUp(s, x, y);
  }
  // The coordinates are logged as received, for example "a:MouseMove(5,6)" for a probe named a.
  // The base is not called.
  void MouseMove(uint8_t, int32_t x, int32_t y) override {
    Note("MouseMove(" + std::to_string(x) + "," + std::to_string(y) + ")");
    if (ThrowOnMove) throw std::runtime_error("move fault");
  }
  void Click() override { Note("Click"); }
  void DblClick() override { Note("DblClick"); }
  // The key arrives by reference but is left unchanged, so the caller gets it back as sent.
  void KeyDown(uint16_t& key, uint8_t) override { Note("KeyDown(" + std::to_string(key) + ")"); }
  void KeyUp(uint16_t& key, uint8_t) override { Note("KeyUp(" + std::to_string(key) + ")"); }
  void InputChar(uint16_t code) override { Note("InputChar(" + std::to_string(code) + ")"); }
  void CharInput(uint16_t code) override { Note("CharInput(" + std::to_string(code) + ")"); }
  // The flag passed by reference keeps the caller's value in both wheel slots.
  void MouseWheelDown(uint8_t, TPoint, bool&) override { Note("WheelDown"); }
  void MouseWheelUp(uint8_t, TPoint, bool&) override { Note("WheelUp"); }

  // Public, so a test can put its own marks between the logged events.
  void Note(const std::string& what) { log_.push_back(Name + ":" + what); }

 private:
  std::vector<std::string>& log_;
};

}  // namespace widgets_test
