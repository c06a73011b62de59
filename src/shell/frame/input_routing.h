#pragma once
// Who sees each mouse, wheel, key and character event of the main window, in
// the fixed order of the main form's handlers: the widgets first, then the
// blocking windows, the mini-game, the fight field, the city builder, the
// house editors and, last, the world (walking, turning, parking, the tent).
// The routing keeps no state beyond the main form's few input fields below
// and a left release's shift state waiting for its click.
#include <cstdint>
#include <string>

#include "platform/devices/input.h"
#include "widgets/input_dispatch.h"
#include "widgets/pointer/pointer.h"

namespace shell {

class TForm1;

// The main form's input fields, zero when the form is created.
struct TInputFields {
  // GetTickCount of the last press, wheel turn or key press (the idle pose).
  uint32_t LastInputTick = 0;
  // The last key-down's hot key consumed it: the next character is dropped.
  bool KeyConsumed = false;
  // The web-page form shows modally.
  bool BrowserModal = false;
  // The pointer kind last set by SetupMouse; 0 the normal pointer.
  uint8_t PointerMode = 0;
  // The click-walk target (world pixels) and its arrow.
  int32_t ClickTargetX = 0, ClickTargetY = 0;
  bool ClickArrowShown = false;
  uint8_t ArrowFrame = 1;
  // The last walking press and whether the hold-to-walk pointer showed; the
  // frame's hold-to-walk step reads and clears them.
  double WalkPressTime = 0;
  bool HoldCursorShown = false;
};

class TInputRouting final : private widgets::TFormInput {
 public:
  explicit TInputRouting(TForm1& form) : form_(form) {}

  // One event of the main window, to the handler the original form bound it to.
  void Route(const platform::InputEvent& input);

  void DXDraw1MouseDown(platform::MouseButton button, uint8_t shift, int32_t x, int32_t y);
  void DXDraw1MouseMove(uint8_t shift, int32_t x, int32_t y);
  void DXDraw1MouseUp(platform::MouseButton button, uint8_t shift, int32_t x, int32_t y);
  void DXDraw1Click();
  void DXDraw1DblClick();
  void FormMouseWheel(bool up, uint8_t shift, int32_t x, int32_t y);
  void FormKeyDown(uint16_t key, uint8_t shift);
  void FormKeyUp(uint16_t key, uint8_t shift);
  // The character message: one character (a double-byte one whole).
  void WMChar(const std::string& character);
  // The in-game hot keys; true when the key is consumed.
  bool HandleHotKey(uint16_t key, uint8_t shift);
  void CommunityKeys(uint8_t mods, uint16_t key);
  // The arrow-key walk, once per frame.
  void KeyboardWalk();
  // The web button of the login screens.
  static bool CheckBrowser(int32_t x, int32_t y) { return x >= 48 && x <= 236 && y >= 576 && y <= 589; }
  // The local player in a house shown in its free mode: its furniture, its
  // exit mark and the pillars take the pointer.
  bool HouseFurnitureScene() const;

 private:
  // The main window's events (widgets::DispatchInput binds them); the window's
  // own events are not the routing's.
  void OnMouseMove(uint8_t shift, int32_t x, int32_t y) override { DXDraw1MouseMove(shift, x, y); }
  void OnMouseDown(platform::MouseButton button, uint8_t shift, int32_t x, int32_t y) override {
    DXDraw1MouseDown(button, shift, x, y);
  }
  void OnMouseUp(platform::MouseButton button, uint8_t shift, int32_t x, int32_t y) override {
    DXDraw1MouseUp(button, shift, x, y);
  }
  void OnClick() override { DXDraw1Click(); }
  void OnDblClick() override { DXDraw1DblClick(); }
  void OnMouseWheel(bool up, uint8_t shift, int32_t x, int32_t y) override { FormMouseWheel(up, shift, x, y); }
  void OnKeyDown(uint16_t key, uint8_t shift) override { FormKeyDown(key, shift); }
  void OnKeyUp(uint16_t key, uint8_t shift) override { FormKeyUp(key, shift); }
  void OnChar(const std::string& character) override { WMChar(character); }
  bool Gated() const;
  bool InGame() const;
  bool Fighting() const;
  bool CityScene() const;
  bool InGameBlocked() const;  // star system active or the puzzle window shown
  bool WorldPress(platform::MouseButton button, uint8_t shift, int32_t x, int32_t y);
  bool StructurePress(platform::MouseButton button, uint8_t shift, int32_t x, int32_t y);
  // A right click that turns the player: it turned, or the event ends at once.
  enum class TTurn : uint8_t { None, Turned, Ended };
  TTurn TurnInsteadOfWalking(int32_t x, int32_t y);
  void WorldClick(platform::MouseButton button, uint8_t shift, int32_t x, int32_t y);
  // Walks to the pointer (the device's position); true when the event ends.
  // The walk of the player's own drops the far NPC he was walking to (the
  // pending target, ClickTarget), unless this very click chose that NPC.
  bool WalkClick(platform::MouseButton button, bool npcChosen);
  bool ClickWalkBlocked(bool rightButton) const;
  void CancelPendingSkill();
  void ResetPointer();
  void KeyToDevices(uint16_t key, uint8_t shift);
  void ArrowKeys(uint16_t key, bool down);
  void FocusTextField();
  // Both mouse records take the shift state of a release.
  void StoreReleaseShift(uint8_t shift);

  TForm1& form_;
  // A left release's shift, held until its click has run.
  bool clickPending_ = false;
  uint8_t releaseShift_ = 0;
};

}  // namespace shell
