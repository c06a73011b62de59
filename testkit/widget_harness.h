#pragma once
// Drives widgets the way the main form does, on small in-memory surfaces: named
// synthetic pictures in a picture database, a recording text writer beside the
// real one, the program's pointer noting its kinds, a recording fake of the
// shell's seam, a frame driver in the frame's order and scripted mouse and
// keyboard. A test that listens to the widgets' sounds brings the sound system
// (heard_sounds.h).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "net/control_fields.h"
#include "platform/devices/input.h"
#include "platform/files/files.h"
#include "seams/shell.h"
#include "seams/widgets.h"
#include "widgets/input_device.h"
#include "widgets/pointer/pointer.h"
#include "widgets/ui_handler.h"

namespace testkit {

// RGB565 from 5-, 6- and 5-bit parts.
constexpr uint16_t Rgb565(uint16_t r5, uint16_t g6, uint16_t b5) {
  return static_cast<uint16_t>((r5 & 31) << 11 | (g6 & 63) << 5 | (b5 & 31));
}

// The nine pieces of a skin look.
enum class SkinPiece : uint8_t { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };

// Pixel (LX, LY) of a piece of look Row, counted from the piece's own corner:
// red tells the piece, green the look and the column, blue the row, so a
// misplaced piece, look or tile offset shows. Never the colour key.
constexpr uint16_t SkinPixel(int32_t Row, SkinPiece Piece, int32_t LX, int32_t LY) {
  return Rgb565(static_cast<uint16_t>(static_cast<int32_t>(Piece) + 1), static_cast<uint16_t>(Row * 16 + (LX & 15)),
                static_cast<uint16_t>(LY & 31));
}

// A w x h picture of the given pixels, top row first.
struct SyntheticPicture {
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<uint16_t> Pixels;
  uint16_t At(int32_t x, int32_t y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
};

// Rows looks of SrcW x SrcH stacked vertically, with L, T, R, B borders.
SyntheticPicture MakeSkin(int32_t SrcW, int32_t SrcH, int32_t Rows, int32_t L, int32_t T, int32_t R, int32_t B);
// Which piece a skin pixel belongs to, and its place inside the piece.
SkinPiece SkinPieceAt(int32_t SrcW, int32_t SrcH, int32_t L, int32_t T, int32_t R, int32_t B, int32_t SX, int32_t SY,
                      int32_t& LX, int32_t& LY);

class FakeShell : public seams::MainForm {
 public:
  int32_t Width = 800, Height = 600;
  uint8_t Memory = 0;
  uint8_t Translucency = 200;
  std::string Dir;  // the program's paths are relative to its directory
  media::TDrawTarget Main, Side;
  int32_t SideHeight = 0;
  bool IsLoggedIn = false, IsSceneReady = true, IsHoldWalk = false, SideVisible = false;

  int32_t ScreenWidth() override { return Width; }
  int32_t ScreenHeight() override { return Height; }
  uint8_t MemoryMode() override { return Memory; }
  uint8_t TranslucencyLevel() override { return Translucency; }
  std::string ProgramDir() override { return Dir; }
  media::TDrawTarget MainSurface() override { return Main; }
  media::TDrawTarget SideSurface() override { return Side; }
  int32_t SideFormHeight() override { return SideHeight; }
  // The control block's fields, when a test gives the harness one.
  net::ControlFields* ControlBlock = nullptr;
  net::ControlFields* Control() override { return ControlBlock; }
  bool RoleEntered() override { return ControlBlock ? ControlBlock->RoleEntered != 0 : IsLoggedIn; }
  bool InWorld() override { return ControlBlock && ControlBlock->InWorld != 0; }
  bool SideFormVisible() override { return SideVisible; }
  bool SceneReady() override { return IsSceneReady; }
  bool HoldWalk() override { return IsHoldWalk; }
  int ActivityMarks = 0;
  void MarkActivity() override { ++ActivityMarks; }
  // The word list: a text holding one of these fails it.
  std::vector<std::string> RejectedWords;
  bool PassesWordList(std::string_view big5) override {
    for (const std::string& word : RejectedWords)
      if (big5.find(word) != std::string_view::npos) return false;
    return true;
  }
};

// Installs a pointer as the program's (widgets::MouseInfo and the pointer
// seam) for a scope.
class UsePointer {
 public:
  explicit UsePointer(widgets::TMouseInfo& mouse) : previous_(widgets::SetMouseInfo(&mouse)), seam_(mouse) {}
  ~UsePointer() { widgets::SetMouseInfo(previous_); }
  UsePointer(const UsePointer&) = delete;
  UsePointer& operator=(const UsePointer&) = delete;

 private:
  widgets::TMouseInfo* previous_;
  base::ScopedService<seams::Pointer> seam_;
};

// The real pointer, noting its primary kinds as "cursor K".
class RecordingPointer : public widgets::TMouseInfo {
 public:
  std::vector<std::string> Calls;
  void SetCursor(int32_t kind) override {
    Calls.push_back("cursor " + std::to_string(kind));
    widgets::TMouseInfo::SetCursor(kind);
  }
};

// A packed RGB565 surface.
class Canvas16 {
 public:
  Canvas16(int32_t w, int32_t h) : w_(w), h_(h), pixels_(static_cast<size_t>(w) * h) {}
  media::TDrawTarget Target() { return {pixels_.data(), w_, h_, w_ * 2, {}}; }
  uint16_t At(int32_t x, int32_t y) const { return pixels_.at(static_cast<size_t>(y) * w_ + x); }
  void Fill(uint16_t v) { std::fill(pixels_.begin(), pixels_.end(), v); }
  int32_t Width() const { return w_; }
  int32_t Height() const { return h_; }

 private:
  int32_t w_, h_;
  std::vector<uint16_t> pixels_;
};

class WidgetHarness {
 public:
  // Main and side surfaces of the given sizes; the shell reports the main
  // size as the screen size.
  explicit WidgetHarness(int32_t Width = 200, int32_t Height = 150, int32_t SideWidth = 120, int32_t SideHeight = 90);
  ~WidgetHarness();
  WidgetHarness(const WidgetHarness&) = delete;
  WidgetHarness& operator=(const WidgetHarness&) = delete;

  // ---- pictures, registered under their names; the index is returned
  int32_t AddPicture(const std::string& Name, const SyntheticPicture& Picture);
  int32_t AddSolid(const std::string& Name, int32_t W, int32_t H, uint16_t Colour);
  media::TQo_CachePicDB& Pictures() { return *pictures_; }

  // ---- the frame in the main form's order: clear the hover, the scene (the
  // background colour), tick all, draw all, update the pointer.
  void Frame();
  // The side window's refresh: the plain draw of its own manager.
  void SideFrame();
  uint16_t Background = 0;
  // Plugged in by the pointer's tests (Txw_Cursor.Update).
  std::function<void()> UpdateCursor;

  // ---- scripted input, as the forms forward it
  void Move(int32_t X, int32_t Y, uint8_t Shift = 0);
  bool Press(int32_t X, int32_t Y, platform::MouseButton Button = platform::MouseButton::Left, uint8_t Shift = 0);
  void Release(int32_t X, int32_t Y, platform::MouseButton Button = platform::MouseButton::Left, uint8_t Shift = 0);
  // Move, frame, press, frame, release, frame.
  void ClickAt(int32_t X, int32_t Y, platform::MouseButton Button = platform::MouseButton::Left);
  void KeyDown(uint16_t Key, uint8_t Shift = 0);
  void KeyUp(uint16_t Key, uint8_t Shift = 0);
  void Char(uint16_t Code);
  void Wheel(bool Up);
  // The same on the side surface.
  void SideMove(int32_t X, int32_t Y);
  bool SidePress(int32_t X, int32_t Y, platform::MouseButton Button = platform::MouseButton::Left);
  void SideRelease(int32_t X, int32_t Y, platform::MouseButton Button = platform::MouseButton::Left);

  // ---- the surfaces, the managers and the devices
  Canvas16 Main, Side;
  widgets::TQo_HInputDevice Device, SideDevice;
  widgets::TQo_UIHandler UI, SideUI;

  // ---- recordings
  std::vector<media::TTextOutCall> Texts;  // every text output
  std::vector<std::string> Faults;         // faults the guarded passes swallowed
  FakeShell Shell;
  RecordingPointer Pointer;

 private:
  std::unique_ptr<platform::FileSystem> files_;
  std::unique_ptr<media::TQo_CachePicDB> pictures_;
  base::ScopedService<seams::MainForm> shellScope_;
  UsePointer pointerScope_;
};

// A test over a fresh harness that fails when a guarded pass swallowed a fault
// the test did not expect.
class WidgetFixture : public ::testing::Test {
 protected:
  void TearDown() override {
    std::string all;
    for (const std::string& f : h.Faults) all += f + "\n";
    EXPECT_EQ(h.Faults.size(), ExpectedFaults) << all;
  }
  // Calls test widgets note down; declared first so that it outlives them.
  std::vector<std::string> Calls;
  WidgetHarness h;
  size_t ExpectedFaults = 0;
};

}  // namespace testkit
