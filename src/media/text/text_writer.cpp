/*
 * Turns a text request into one report to an optional hook and then, if there is something to draw
 * and a renderer exists, one call into DrawFont. The writer object has no fields; the state its
 * methods share is the process-wide hook and the DrawFont pointer. The report comes first and
 * carries the arguments as passed, so the hook also sees empty text, rejected effects and the
 * medium size. TextOut and NoteKept each apply the 16-pixel effect rules, and the two must stay in
 * step for kept and direct text to look alike.
 */
#include "media/text/text_writer.h"

#include <string>

#include "base/fault.h"
#include "media/text/draw_font.h"

namespace media {

Tyk_Chinese TextWriter;

namespace {

// The static is built at the first call, so a hook can be set or tested from another file's static
// initialisation without depending on the order of globals.
std::function<void(const TTextOutCall&)>& TextOutHook() {
  static std::function<void(const TTextOutCall&)> hook;
  return hook;
}

void Notify(int32_t Size, int32_t X, int32_t Y, int32_t Effect, TColor TextColor, TColor EffectColor, int32_t WrapWidth,
            int32_t LineHeight, const std::string& Text, const void* Surface) {
  // The call record holds its own copy of Text, so without a hook that copy is never made.
  if (TextOutHook()) {
    TextOutHook()({Size, X, Y, Effect, TextColor, EffectColor, WrapWidth, LineHeight, Text, Surface});
  }
}

}  // namespace

void SetTextOutHook(std::function<void(const TTextOutCall&)> Hook) { TextOutHook() = std::move(Hook); }

int32_t Tyk_Chinese::TextOut(int32_t X, int32_t Y, int32_t Effect, TColor TextColor, TColor EffectColor,
                             int32_t WrapWidth, int32_t LineHeight, const std::string& Text, const void* Surface,
                             int32_t, int32_t) {
  // Reported before the effect is changed: an outline request reaches the hook as 2 and the
  // renderer as 1.
  Notify(16, X, Y, Effect, TextColor, EffectColor, WrapWidth, LineHeight, Text, Surface);
  if (Text.empty()) return 0;
  // The renderer takes the effect as a byte; one outside it draws nothing.
  if (Effect < 0 || Effect > 255) return 0;
  // 16-pixel text never gets the outline; it is drawn with the shadow instead.
  if (Effect == 2) Effect = 1;
  if (DrawFont != nullptr) {
    DrawFont->DrawText16(X, Y, Text, WrapWidth, LineHeight, TextColor, EffectColor, uint8_t(Effect));
  }
  return 0;
}

int32_t Tyk_Chinese::NoteKept(int32_t X, int32_t Y, int32_t Effect, TColor TextColor, TColor EffectColor,
                              int32_t WrapWidth, int32_t LineHeight, const std::string& Text) {
  Notify(16, X, Y, Effect, TextColor, EffectColor, WrapWidth, LineHeight, Text, nullptr);
  if (Text.empty() || Effect < 0 || Effect > 255) return -1;
  // Effect 2 gives 1, 5 stays 5, and 256 has already returned -1 above.
  return Effect == 2 ? 1 : Effect;
}

int32_t Tyk_Chinese::TextOutKept(int32_t X, int32_t Y, int32_t Effect, TColor TextColor, TColor EffectColor,
                                 int32_t WrapWidth, int32_t LineHeight, const std::string& Text) {
  // NoteKept makes the report, so a Notify here would show the hook the same output twice.
  const int32_t effect = NoteKept(X, Y, Effect, TextColor, EffectColor, WrapWidth, LineHeight, Text);
  // Effect 0 is plain text and must draw, hence the test for >= 0 rather than non-zero.
  if (effect >= 0 && DrawFont != nullptr) {
    DrawFont->DrawKeptLine16(X, Y, Text, WrapWidth, LineHeight, TextColor, EffectColor, uint8_t(effect));
  }
  return 0;
}

int32_t Tyk_Chinese::TextOutSmall(int32_t X, int32_t Y, uint8_t Effect, TColor TextColor, TColor EffectColor,
                                  int32_t WrapWidth, int32_t LineHeight, const std::string& Text, const void* Surface,
                                  int32_t) {
  Notify(12, X, Y, Effect, TextColor, EffectColor, WrapWidth, LineHeight, Text, Surface);
  if (Text.empty()) return 0;
  // Effect goes through unchanged, so 2 stays an outline at this size.
  if (DrawFont != nullptr) DrawFont->DrawText12(X, Y, Text, TextColor, EffectColor, Effect);
  return 0;
}

int32_t Tyk_Chinese::TextOutSmallKept(int32_t X, int32_t Y, uint8_t Effect, TColor TextColor, TColor EffectColor,
                                      int32_t WrapWidth, int32_t LineHeight, const std::string& Text) {
  Notify(12, X, Y, Effect, TextColor, EffectColor, WrapWidth, LineHeight, Text, nullptr);
  if (Text.empty()) return 0;
  if (DrawFont != nullptr) DrawFont->DrawKeptLine12(X, Y, Text, TextColor, EffectColor, Effect);
  return 0;
}

int32_t Tyk_Chinese::TextOutMedium(int32_t X, int32_t Y, uint8_t Effect, TColor TextColor, TColor EffectColor,
                                   int32_t WrapWidth, int32_t LineHeight, const std::string& Text, const void* Surface,
                                   int32_t) {
  Notify(10, X, Y, Effect, TextColor, EffectColor, WrapWidth, LineHeight, Text, Surface);
  return 0;
}

int32_t Tyk_Chinese::TextOutLarge(int32_t X, int32_t Y, uint8_t Effect, TColor TextColor, TColor EffectColor,
                                  int32_t WrapWidth, int32_t LineHeight, const std::string& Text, const void* Surface,
                                  int32_t) {
  Notify(24, X, Y, Effect, TextColor, EffectColor, WrapWidth, LineHeight, Text, Surface);
  if (Text.empty()) return 0;
  if (DrawFont != nullptr) {
    DrawFont->DrawText24(X, Y, Text, WrapWidth, LineHeight, TextColor, EffectColor, Effect);
  }
  return 0;
}

void InitTextOutput(const void*) {}

void NopProc() {}

}  // namespace media
