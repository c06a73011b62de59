#pragma once
// The mouse state of the main form and the pointer shape. TfMouse keeps the
// last position and press; TMouseInfo adds the kind the game wants (primary,
// set by features) and the kind of the hovered widget (alternate, set every
// frame by the window manager); Txw_Cursor holds the pointer table of the
// display and shows the number the kinds map to.
#include <bitset>
#include <cstdint>
#include <string_view>

#include "seams/widgets.h"

namespace platform {
class Display;
class FileSystem;
}  // namespace platform

namespace widgets {

class TfMouse {
 public:
  virtual ~TfMouse() = default;

  // True at most once per IntervalMs while the button (or the hold-to-walk
  // flag) is held, the first time more than IntervalMs after the press.
  bool RepeatDue(int32_t IntervalMs);
  // The main form's handlers: a press notes the time, a release ends the hold.
  void NotePress(int32_t AX, int32_t AY, uint8_t Shift);
  void NoteRelease(int32_t AX, int32_t AY, uint8_t Shift);

  int32_t X = 0, Y = 0;
  uint8_t ButtonHeld = 0;
  double PressTime = 0;  // date-time of the press and of the last repeat
  uint8_t ShiftState = 0;
};

// The pointer of the main form; the message handlers below the widgets set
// its kind through the pointer seam.
class TMouseInfo : public TfMouse, public seams::Pointer {
 public:
  // Unless Kind is -1 it becomes the primary kind; the alternate kind ends.
  void SetCursor(int32_t Kind) override;
  // Unless Kind is -1 it becomes the alternate kind, which is then in force.
  void SetAltCursor(int32_t Kind);
  // A click on a person ends the hold-to-walk.
  void ReleaseHoldToWalk() { Walk.ButtonHeld = 0; }
  // Set while a fight field exists: a press then keeps the fight's pointer.
  void SetInFight(uint8_t On) { InFight = On; }

  // The plain record of the hold-to-walk repeat: held only by a press that
  // reached the world, so that a press on a window never walks the player.
  TfMouse Walk;
  uint8_t InFight = 0;
  int32_t PrimaryKind = 0;
  int32_t AltKind = 0;
  uint8_t UseAlt = 0;
};

// The program's pointer: the main form's while the widgets' seams are
// installed; nullptr before.
TMouseInfo* MouseInfo();
// Installs the pointer (nullptr: none); the one installed before.
TMouseInfo* SetMouseInfo(TMouseInfo* pointer);

// Pointer numbers and the files registered under them, in registration order
// (12 first; the screen pointer is set to 12 after number 11).
struct TCursorFile {
  int32_t Number;
  std::string_view Path;
};
inline constexpr TCursorFile kCursorFiles[] = {
    {12, "cursor\\cursor1.ani"},  {1, "cursor\\cursor3.ani"},   {2, "cursor\\cursor4.ani"},
    {3, "cursor\\cursor5.ani"},   {4, "cursor\\cursor11.ani"},  {5, "cursor\\cursor4.ani"},
    {6, "cursor\\cursor3.ani"},   {7, "cursor\\cursor6.ani"},   {8, "cursor\\cursor8.ani"},
    {9, "cursor\\cursor2.ani"},   {10, "cursor\\cursor9.ani"},  {11, "cursor\\cursor10.ani"},
    {13, "cursor\\cursor12.ani"}, {14, "cursor\\cursor13.ani"}, {15, "cursor\\cursor14.ani"},
    {16, "cursor\\cursor15.ani"}, {17, "cursor\\cursor17.ani"}, {18, "cursor\\cursor18.ani"},
    {99, "cursor\\cursor99.ani"},
};

class Txw_Cursor {
 public:
  // Shows number 12. Each number's file is loaded into the display's pointer
  // table just before the number is first shown; a file that cannot be read
  // or decoded leaves its number without a picture (the default pointer
  // shows for it). Display, Files and Mouse must outlive it.
  Txw_Cursor(platform::Display& Display, const platform::FileSystem& Files, TMouseInfo& Mouse);
  // The display's default pointer again.
  ~Txw_Cursor();
  Txw_Cursor(const Txw_Cursor&) = delete;
  Txw_Cursor& operator=(const Txw_Cursor&) = delete;

  // Kind 0 maps to 9 while the hold-to-walk flag is set, else 12; kinds 1..8,
  // 10, 11, 13..18 and 99 are their own numbers; others change nothing.
  void SetKind(int32_t AKind);
  // Once per frame after the windows are drawn: shows Kind, then follows the
  // kind wanted unless a button is held or the scene is being entered.
  void Update();

  int32_t Kind = 0;  // the pointer number in force

 private:
  // Shows the number, its file loaded first if it has one not loaded yet.
  void Show(int32_t number);

  platform::Display& display_;
  const platform::FileSystem& files_;
  TMouseInfo& mouse_;
  Txw_Cursor* previous_;
  std::bitset<100> loaded_;  // by pointer number
};

// The animated pointer made last and still alive (the main form makes one);
// nullptr while there is none.
Txw_Cursor* AnimatedCursor();

}  // namespace widgets
