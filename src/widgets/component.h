#pragma once
// A widget that knows its window manager: it can be enabled, be its window's
// default keyboard child, plays the click sounds, brings its window to the
// front when pressed, and respects the modal panel.
#include <cstdint>
#include <string>
#include <string_view>

#include "widgets/widget_base.h"

namespace widgets {

// The click sounds, relative to the program directory.
inline constexpr std::string_view kPressSound = "sound\\wav0151.wav";
inline constexpr std::string_view kReleaseSound = "sound\\wav0154.wav";

class TQo_Component : public TQo_GrBasic {
 public:
  explicit TQo_Component(TQo_GrBasic* AParent = nullptr);

  // The base pass, except that MouseOver is left alone, Focused is kept while
  // blocked by the modal panel, and a fault in a child's pass is swallowed.
  void FramePass(TQo_HInputDevice& Device) override;
  // No hint for the utensil stall window's special item image.
  void DrawHint() override;
  void MouseUp(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseDown(uint8_t Shift, int32_t AX, int32_t AY) override;
  void RightMouseUp(uint8_t Shift, int32_t AX, int32_t AY) override;
  void RightMouseDown(uint8_t Shift, int32_t AX, int32_t AY) override;
  // Empty here; windows route it to their manager.
  void SetActive(bool /*Active*/) override {}
  // Sets Handler on itself and on everything below it.
  void SetHandler(TQo_UIHandler* AHandler) override;
  // The default keyboard child: the remembered one while it may be chosen,
  // else the first visible child that may be (remembered from then on), else
  // the window itself.
  TQo_GrBasic* FocusChild() override;
  // Buttons centre the caption as well.
  virtual void SetCaption(const std::string& Text) { Caption = Text; }

  bool IsComponent() const final { return true; }
  bool IsMessageWindow() const override { return MessageWindow != 0; }
  bool IsEscClosable() const override { return EscClosable != 0; }
  int8_t GetCursorKind() const override { return CursorKind; }

  // True while the manager has a modal panel that is not this widget's window.
  bool IsBlockedByModal() const;

  // ---- fields, in declaration order
  uint8_t CanBeDefault = 1;
  uint8_t Enabled = 1;
  uint8_t MessageWindow = 0;
  TQo_UIHandler* Handler = nullptr;
  int32_t DefaultChild = 0;
  uint8_t EscClosable = 1;
  int8_t CursorKind = 2;
  uint8_t PressSound = 0;  // 255: no press sound
  uint8_t RightReleaseSound = 0;
  uint8_t RightPressSound = 0;
  uint8_t SoundOnRelease = 0;
  uint8_t RightSoundOnRelease = 0;

 protected:
  // The component pass without the Visible check: hover and focus, Paint, the
  // children.
  void ComponentPass(TQo_HInputDevice& Device);
  // Each child's pass, last to first. A fault in one is logged and reported to
  // the manager's fault channel, and the others are still drawn.
  void GuardedChildPasses(TQo_HInputDevice& Device);
};

// Plays one of the click sounds with the program directory in front.
void PlayClickSound(std::string_view RelativePath);

}  // namespace widgets
