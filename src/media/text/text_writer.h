#pragma once
// The one entry point through which windows, widgets, chat and labels write
// text: four sizes with one argument list, so a widget can switch sizes by its
// font-size setting. Every output forwards to the renderer DrawFont.
#include <cstdint>
#include <functional>
#include <string>

#include "base/types.h"

namespace media {

class Tyk_Chinese {
 public:
  // Surface, Flag and Flag2 are passed by callers and not used: text always
  // goes to the renderer's target. Every output returns 0.

  // 16-pixel text; effect 2 (outline) is drawn as 1 (shadow). An Effect
  // outside 0..255 draws nothing.
  int32_t TextOut(int32_t X, int32_t Y, int32_t Effect, TColor TextColor, TColor EffectColor, int32_t WrapWidth,
                  int32_t LineHeight, const std::string& Text, const void* Surface, int32_t Flag, int32_t Flag2);
  // TextOut for a label drawn every frame: the same pixels, from a picture
  // of the line kept while its text, colours and effect stay the same.
  int32_t TextOutKept(int32_t X, int32_t Y, int32_t Effect, TColor TextColor, TColor EffectColor, int32_t WrapWidth,
                      int32_t LineHeight, const std::string& Text);
  // 12-pixel text on one line; WrapWidth and LineHeight are not used.
  int32_t TextOutSmall(int32_t X, int32_t Y, uint8_t Effect, TColor TextColor, TColor EffectColor, int32_t WrapWidth,
                       int32_t LineHeight, const std::string& Text, const void* Surface, int32_t Flag);
  // What TextOutKept does before it draws, for a caller that puts the line's
  // pixels on the target itself: the hook sees the output, and the answer is
  // the effect the renderer takes, or -1 when the line draws nothing.
  int32_t NoteKept(int32_t X, int32_t Y, int32_t Effect, TColor TextColor, TColor EffectColor, int32_t WrapWidth,
                   int32_t LineHeight, const std::string& Text);
  // TextOutSmall for a label drawn every frame: the same pixels, from a
  // picture of the line kept while its text, colours and effect stay the same.
  int32_t TextOutSmallKept(int32_t X, int32_t Y, uint8_t Effect, TColor TextColor, TColor EffectColor,
                           int32_t WrapWidth, int32_t LineHeight, const std::string& Text);
  // The medium size (10 x 19 cells) draws nothing.
  int32_t TextOutMedium(int32_t X, int32_t Y, uint8_t Effect, TColor TextColor, TColor EffectColor, int32_t WrapWidth,
                        int32_t LineHeight, const std::string& Text, const void* Surface, int32_t Flag);
  // 24-pixel anti-aliased text with wrapping.
  int32_t TextOutLarge(int32_t X, int32_t Y, uint8_t Effect, TColor TextColor, TColor EffectColor, int32_t WrapWidth,
                       int32_t LineHeight, const std::string& Text, const void* Surface, int32_t Flag);
};

extern Tyk_Chinese TextWriter;

// The wrap width that keeps a one-line label of 16-pixel text on its line:
// 8 pixels a byte. A narrower width wraps before every character, and with
// no line height stacks them all on the first.
inline int32_t LineWidth16(const std::string& text) { return static_cast<int32_t>(text.size()) * 8; }

// One output as its caller asked for it; Size is the cell height (12, 16, 24)
// or 10 for the medium writer.
struct TTextOutCall {
  int32_t Size = 16;
  int32_t X = 0, Y = 0, Effect = 0;
  TColor TextColor = 0, EffectColor = 0;
  int32_t WrapWidth = 0, LineHeight = 0;
  std::string Text;
  const void* Surface = nullptr;
};
// Sees every output before it is drawn (the test kit records them); an empty
// hook removes it.
void SetTextOutHook(std::function<void(const TTextOutCall&)> Hook);

// Start-up and surface-restore hooks of the main form; text lives in ordinary
// memory, so there is nothing to prepare or restore.
void InitTextOutput(const void* Surface);
void NopProc();

}  // namespace media
