/*
 * Keeps the mouse's press state and turns the pointer kind that is wanted into a picture on the
 * display. Handlers record presses and set kinds on the mouse object; once per frame Update shows
 * the current number, then picks the alternate or primary kind and passes it through SetKind. A
 * kind picked in one Update is therefore seen at the next one. Show has LoadPointer decode a
 * number's file at its first use.
 */
#include "widgets/pointer/pointer.h"

#include <utility>

#include <optional>
#include <vector>

#include "base/semantics.h"
#include "platform/devices/display.h"
#include "platform/files/files.h"
#include "platform/system/clock.h"
#include "seams/hud.h"
#include "seams/items.h"
#include "seams/shell.h"
#include "widgets/pointer/cursor_file.h"

namespace widgets {

// PressTime counts in days, so the difference times 86400000 gives milliseconds. With IntervalMs
// 200 and polls 190, 200 and 210 ms after the press, the first true comes at 210; PressTime then
// moves to that moment, so the next repeat is due after 410 and late polls are not made up.
bool TfMouse::RepeatDue(int32_t IntervalMs) {
  if (!ButtonHeld && !base::Service<seams::MainForm>().HoldWalk()) return false;
  const double now = platform::GetClock().Now();
  const int64_t elapsed = base::Round((now - PressTime) * 86400000.0);
  if (elapsed <= IntervalMs) return false;
  PressTime = now;
  return true;
}

void TfMouse::NotePress(int32_t AX, int32_t AY, uint8_t Shift) {
  X = AX;
  Y = AY;
  ButtonHeld = 1;
  PressTime = platform::GetClock().Now();
  ShiftState = Shift;
}

void TfMouse::NoteRelease(int32_t AX, int32_t AY, uint8_t Shift) {
  X = AX;
  Y = AY;
  ButtonHeld = 0;
  ShiftState = Shift;
}

namespace {

TMouseInfo* installedPointer = nullptr;
Txw_Cursor* madeCursor = nullptr;

}  // namespace

TMouseInfo* MouseInfo() { return installedPointer; }

TMouseInfo* SetMouseInfo(TMouseInfo* pointer) { return std::exchange(installedPointer, pointer); }

void TMouseInfo::SetCursor(int32_t Kind) {
  if (Kind != -1) PrimaryKind = Kind;
  UseAlt = 0;
}

void TMouseInfo::SetAltCursor(int32_t Kind) {
  if (Kind != -1) AltKind = Kind;
  UseAlt = 1;
}

namespace {

std::optional<platform::PointerShape> LoadPointer(const platform::FileSystem& files, std::string_view path) {
  const std::optional<std::vector<uint8_t>> bytes = files.ReadAll(path);
  if (!bytes) return std::nullopt;
  return DecodeCursorFile(*bytes);
}

bool IsOwnNumber(int32_t kind) {
  return (kind >= 1 && kind <= 8) || kind == 10 || kind == 11 || (kind >= 13 && kind <= 18) || kind == 99;
}

}  // namespace

Txw_Cursor::Txw_Cursor(platform::Display& Display, const platform::FileSystem& Files, TMouseInfo& Mouse)
    : display_(Display), files_(Files), mouse_(Mouse), previous_(std::exchange(madeCursor, this)) {
  Show(12);
  Kind = 0;
}

// Most pointers are never shown in a run, and each file is a few animated
// icons to decode: a file is read when its number is first wanted.
void Txw_Cursor::Show(int32_t number) {
  if (number >= 0 && static_cast<size_t>(number) < loaded_.size() && !loaded_[static_cast<size_t>(number)]) {
    // Marked before the load, so a file that fails is defined once as an empty shape and not read
    // again on every frame.
    loaded_.set(static_cast<size_t>(number));
    for (const TCursorFile& file : kCursorFiles) {
      if (file.Number == number)
        display_.DefinePointer(number, LoadPointer(files_, file.Path).value_or(platform::PointerShape{}));
    }
  }
  display_.ShowPointer(number);
}

Txw_Cursor::~Txw_Cursor() {
  display_.ShowPointer(0);
  if (madeCursor == this) madeCursor = previous_;
}

Txw_Cursor* AnimatedCursor() { return madeCursor; }

void Txw_Cursor::SetKind(int32_t AKind) {
  // After a request for 0, Kind holds 9 or 12, so a repeated 0 passes this test and the choice
  // keeps following the hold-to-walk flag.
  if (AKind == Kind) return;
  if (AKind == 0) {
    Kind = base::Service<seams::MainForm>().HoldWalk() ? 9 : 12;
  } else if (IsOwnNumber(AKind)) {
    Kind = AKind;
  }
}

void Txw_Cursor::Update() {
  Show(Kind);
  if (mouse_.ButtonHeld) return;  // the shape does not change during a press
  seams::MainForm& shell = base::Service<seams::MainForm>();
  if (shell.RoleEntered() && !shell.SceneReady()) return;
  int32_t kind = mouse_.UseAlt ? mouse_.AltKind : mouse_.PrimaryKind;
  // Fight picking keeps its shape over the role and partner windows.
  if (mouse_.UseAlt && mouse_.PrimaryKind == 7 &&
      (base::Service<seams::Items>().FigureShown() || base::Service<seams::Hud>().StatusFigureShown()))
    kind = 7;
  SetKind(kind);
}

}  // namespace widgets
