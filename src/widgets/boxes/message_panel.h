#pragma once
// The skinned panel every message, question, notice and dialogue box is made
// of: the text is wrapped into lines of a fixed number of byte columns (never
// splitting a double-byte character), the panel grows open in a few frames,
// shows the lines centred with their markup and emoticons, may close itself
// after a time-out, may be modal, and shrinks closed.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/text/message_markup.h"
#include "widgets/widget_base.h"
#include "widgets/windows/panel.h"

namespace widgets {

// Bytes of Text that make its first line of at most Width byte columns.
int32_t BreakPos(std::string_view Text, int32_t Width);

class TQo_ShortMsgPanel : public TQo_panel {
 public:
  // Created hidden, like every window.
  explicit TQo_ShortMsgPanel(TQo_GrBasic* AParent = nullptr);

  // ---- virtual operations added by the class
  virtual void FitToText();
  virtual void ShowLines(uint8_t Shown);
  // TimeMs 0 or less: no time-out. Indent 1 indents wrapped continuation
  // lines by four blanks.
  virtual void ShowText(const std::string& Text, int32_t TimeMs, uint8_t AModal, uint8_t Indent);
  virtual void ShowTextThen(const std::string& Text, int32_t TimeMs, TNotifyEvent AOnClosed, uint8_t AModal,
                            uint8_t Indent);

  // ---- overridden base operations
  // The size when fully open, not the current size.
  void SetSize(int32_t AW, int32_t AH) override;
  // The skin, centred horizontally: X is ignored and Y is the home row.
  void SetPicture(const std::string& PicName, int32_t AX, int32_t AY, int32_t AW, int32_t AH, uint8_t AUseSrc,
                  int32_t ASrcX, int32_t ASrcY, int32_t ASrcW, int32_t ASrcH) override;
  // The skin borders and the text margins alike.
  void SetBorders(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) override;
  // The open and close animation, while shown.
  void Tick() override;
  bool TicksEachFrame() const override { return true; }
  void FramePass(TQo_HInputDevice& Device) override;
  void Paint() override;
  void Show() override;
  void Hide() override;
  // A click closes the text.
  void MouseUp(uint8_t Shift, int32_t AX, int32_t AY) override;

  // ---- other operations
  void SetHomePos(int32_t AX, int32_t AY, uint8_t Fixed);
  void SetMargins(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom);
  void SetEffectMode(uint8_t Mode) { EffectMode = Mode; }
  // Ends the text at once, without the shrink.
  void CloseText();
  void ShowModal();
  void HideModal();
  // Wraps Text into Lines (an empty text changes nothing), then FitToText.
  void LayoutText(const std::string& Text, uint8_t Indent);
  // PrevFocus when it still lies in a window registered with the manager.
  TQo_GrBasic* LiveFocus() const;

  // ---- fields, in declaration order. Times are FrameTime milliseconds,
  // held in 32 bits like the clock and compared by modular subtraction.
  int32_t DefaultX = 400, DefaultY = 100;
  uint32_t ShownAt = 0;
  uint32_t TimeOut = 0;
  uint32_t EffectStart = 0;
  uint32_t LastStep = 0;
  double StepTime = 1.0;
  std::vector<std::string> Lines;
  TNotifyEvent OnClosed;
  int32_t StepW = 0, StepH = 0;
  int32_t WidthSteps = 4, HeightSteps = 4;
  uint8_t HasTimeOut = 0;
  uint8_t FixedPos = 0;
  uint8_t TextShown = 0;
  int32_t FullHeight = 0, FullWidth = 0;
  int32_t HomeY = 0, HomeX = 0;
  int32_t HeightStep = 0, WidthStep = 0;
  uint8_t Opening = 0;
  uint8_t Modal = 0;
  uint8_t EffectMode = 1;
  int32_t LongestLine = 0;
  int32_t MarginLeft = 0, MarginTop = 0, MarginRight = 0, MarginBottom = 0;
  TMarkupTable Markup;
  uint8_t SoundPlayed = 0;
  int32_t CharsPerLine = 40;
  int32_t LineHeight = 15;
  TQo_GrBasic* PrevFocus = nullptr;
  int32_t LineGap = 3;
  uint8_t WideFrame = 0;
  int32_t PaintCount = 0, AnimFrame = 0;
  uint8_t Face = 0;

  // Where each laid-out line comes from in the text after markup: the blanks
  // an indent put in front, and the 1-based position of the first byte after
  // them. Markup ranges are found through it even after line breaks.
  struct TLineSource {
    int32_t Indent = 0;
    int32_t Pos = 1;
  };
  std::vector<TLineSource> LineSources;

  // Where and how line Index is written, from its centred place (X0, Y0).
  struct TLineStyle {
    int32_t X = 0, Y = 0;
    int32_t Effect = 2;
    TColor Colour = 0xFFFF;
    // The scripted boxes' 24-pixel print: 12 px a byte, every segment in the
    // line's colour, emoticon codes left as written.
    uint8_t Large = 0;
  };

 protected:
  // The dialogue boxes prepare their frame after the markup (ShowText step 3).
  virtual void PrepareDialogue() {}
  virtual TLineStyle LineStyle(int32_t X0, int32_t Y0);
  // The cut-scene and story boxes draw no shade.
  virtual bool DrawsShade() const { return true; }
  // The story boxes write their lines in large print.
  virtual void DrawLines();
  // Line Index, centred at (X0, Y0), split at its markup ranges, each
  // segment at its own column.
  void DrawLine(size_t Index, int32_t X0, int32_t Y0, const TLineStyle& Style);
  // After the lines, whoever draws them: the first face tag sets the face,
  // the first sound tag plays once.
  void ApplyMarkupTags();

 private:
  void OpenStep();
  void CloseStep();
  void DrawEmoticon(int32_t Code, int32_t X, int32_t Y);
  void StartMarkupSound();
};

// Elapsed FrameTime milliseconds since Stamp, across the counter's wrap.
uint32_t FrameElapsed(uint32_t Stamp);

}  // namespace widgets
