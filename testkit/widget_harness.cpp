/*
 * Stands up a small widget world in memory: surfaces, input devices, handlers, a picture database,
 * a shell and a pointer. The constructor connects them and installs the process-wide hooks, and
 * the destructor takes these out again. A test adds pictures, sends input through the devices and
 * calls Frame to tick and draw. Texts and faults pile up in the harness across frames until the
 * test empties them.
 */
#include "testkit/widget_harness.h"

#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <utility>

#include "media/pictures/database/picture_database.h"
#include "testkit/bmp_writer.h"
#include "widgets/widget_base.h"
#include "widgets/widget_state.h"

namespace testkit {

SkinPiece SkinPieceAt(int32_t SrcW, int32_t SrcH, int32_t L, int32_t T, int32_t R, int32_t B, int32_t SX, int32_t SY,
                      int32_t& LX, int32_t& LY) {
  // With SrcW 10 and borders of 3, SX 8 is in the right column at LX 1 and SX 5 in the middle one
  // at LX 2. Should the borders overlap, left and top win.
  const int col = SX < L ? 0 : SX >= SrcW - R ? 2 : 1;
  const int row = SY < T ? 0 : SY >= SrcH - B ? 2 : 1;
  LX = col == 0 ? SX : col == 1 ? SX - L : SX - (SrcW - R);
  LY = row == 0 ? SY : row == 1 ? SY - T : SY - (SrcH - B);
  // Relies on SkinPiece being declared row by row: row 1, column 2 gives 5, Right.
  return static_cast<SkinPiece>(row * 3 + col);
}

SyntheticPicture MakeSkin(int32_t SrcW, int32_t SrcH, int32_t Rows, int32_t L, int32_t T, int32_t R, int32_t B) {
  SyntheticPicture p{SrcW, SrcH * Rows, std::vector<uint16_t>(static_cast<size_t>(SrcW) * SrcH * Rows)};
  for (int32_t y = 0; y < p.Height; ++y) {
    for (int32_t x = 0; x < SrcW; ++x) {
      int32_t lx = 0, ly = 0;
      // With looks 12 high, y 30 falls in look 2 at its row 6.
      const SkinPiece piece = SkinPieceAt(SrcW, SrcH, L, T, R, B, x, y % SrcH, lx, ly);
      p.Pixels[static_cast<size_t>(y) * SrcW + x] = SkinPixel(y / SrcH, piece, lx, ly);
    }
  }
  return p;
}

// Members are built in the order of their declaration, not of this list: the devices before the
// handlers that take their addresses, Shell and Pointer before the scopes that install them.
// Destruction runs the other way, so keep that order in the class.
WidgetHarness::WidgetHarness(int32_t Width, int32_t Height, int32_t SideWidth, int32_t SideHeight)
    : Main(Width, Height),
      Side(SideWidth, SideHeight),
      UI(&Device),
      SideUI(&SideDevice, true),
      files_(std::make_unique<platform::FileSystem>(std::filesystem::temp_directory_path() / "widget_harness_data",
                                                    std::filesystem::temp_directory_path() / "widget_harness_user")),
      pictures_(std::make_unique<media::TQo_CachePicDB>(*files_)),
      shellScope_(Shell),
      pointerScope_(Pointer) {
  Shell.Width = Width;
  Shell.Height = Height;
  Shell.Main = Main.Target();
  Shell.Side = Side.Target();
  Shell.SideHeight = SideHeight;
  pictures_->SetDXDraw(Main.Target());
  pictures_->SetBackBuffer(Main.Target().Pixels);
  // The database and the text hook are global, and the destructor sets them to null rather than to
  // what was there before, so the lifetimes of two harnesses must not overlap.
  widgets::SetPictureDatabase(pictures_.get());
  media::SetTextOutHook([this](const media::TTextOutCall& call) { Texts.push_back(call); });
  const auto record = [this](const widgets::TQo_GrBasic& window, const std::string& what) {
    Faults.push_back(window.Name + ": " + what);
  };
  UI.OnFault = record;
  SideUI.OnFault = record;
}

WidgetHarness::~WidgetHarness() {
  // The hook captures this harness and the database belongs to it, so both are taken out before
  // the members go.
  media::SetTextOutHook(nullptr);
  widgets::SetPictureDatabase(nullptr);
}

namespace {

// The stand-in file of a size, written once per process: the tests add the
// same few sizes case after case, and under the sanitizers writing a large
// one cost more than the rest of a case. The files are never changed.
const std::vector<uint8_t>& StandInBmp(int32_t Width, int32_t Height) {
  static std::mutex lock;
  static std::map<std::pair<int32_t, int32_t>, std::vector<uint8_t>> files;
  // Held while the file is built, so two threads cannot fill the same entry. The returned
  // reference outlives the lock, because later insertions do not move a map's elements.
  const std::lock_guard<std::mutex> held(lock);
  auto [at, added] = files.try_emplace({Width, Height});
  if (added) at->second = WriteBmp(SolidBmp(Width, Height, {8, 8, 8}));
  return at->second;
}

}  // namespace

int32_t WidgetHarness::AddPicture(const std::string& Name, const SyntheticPicture& Picture) {
  // Registered from a BMP file, then given the exact pixels.
  if (!pictures_->AddFromStream(StandInBmp(Picture.Width, Picture.Height), Name, "", 0, 1)) return -1;
  const int32_t index = pictures_->GetPicIndex(Name);
  uint16_t* pixels = media::GetPicPixels(*pictures_, index);
  // memcpy: the sanitizers' memmove, which std::copy calls, goes byte by byte.
  if (pixels && !Picture.Pixels.empty())
    std::memcpy(pixels, Picture.Pixels.data(), Picture.Pixels.size() * sizeof(uint16_t));
  return index;
}

int32_t WidgetHarness::AddSolid(const std::string& Name, int32_t W, int32_t H, uint16_t Colour) {
  return AddPicture(Name, {W, H, std::vector<uint16_t>(static_cast<size_t>(W) * H, Colour)});
}

void WidgetHarness::Frame() {
  // Hover goes first so that this frame's passes find it afresh, and the fill removes the last
  // frame's pixels.
  Device.ClearHover();
  Main.Fill(Background);
  UI.TickAll();
  UI.DrawAll();
  if (UpdateCursor) UpdateCursor();
}

// Neither ticks nor fills, so what was on the side surface stays under the new drawing.
void WidgetHarness::SideFrame() { SideUI.DrawAllPlain(); }

void WidgetHarness::Move(int32_t X, int32_t Y, uint8_t Shift) { Device.MouseMove(Shift, X, Y); }

bool WidgetHarness::Press(int32_t X, int32_t Y, platform::MouseButton Button, uint8_t Shift) {
  return Device.MouseDown(Button, Shift, X, Y);
}

void WidgetHarness::Release(int32_t X, int32_t Y, platform::MouseButton Button, uint8_t Shift) {
  Device.MouseUp(Button, Shift, X, Y);
}

void WidgetHarness::ClickAt(int32_t X, int32_t Y, platform::MouseButton Button) {
  // The frames between the steps let the widgets tick and draw in each state: pointed at, pressed
  // and released. The answer of Press is dropped.
  Move(X, Y);
  Frame();
  Press(X, Y, Button);
  Frame();
  Release(X, Y, Button);
  Frame();
}

void WidgetHarness::KeyDown(uint16_t Key, uint8_t Shift) { Device.KeyDown(Key, Shift); }
void WidgetHarness::KeyUp(uint16_t Key, uint8_t Shift) { Device.KeyUp(Key, Shift); }
void WidgetHarness::Char(uint16_t Code) { Device.CharInput(Code); }

void WidgetHarness::Wheel(bool Up) {
  bool handled = false;
  // The wheel turns where the device last had the mouse, so call Move first to aim it.
  const TPoint at = Device.GetMousePos();
  if (Up)
    Device.MouseWheelUp(0, at, handled);
  else
    Device.MouseWheelDown(0, at, handled);
}

// Side input goes to its own device with a shift state of 0, and leaves the main device's mouse
// position alone.
void WidgetHarness::SideMove(int32_t X, int32_t Y) { SideDevice.MouseMove(0, X, Y); }

bool WidgetHarness::SidePress(int32_t X, int32_t Y, platform::MouseButton Button) {
  return SideDevice.MouseDown(Button, 0, X, Y);
}

void WidgetHarness::SideRelease(int32_t X, int32_t Y, platform::MouseButton Button) {
  SideDevice.MouseUp(Button, 0, X, Y);
}

}  // namespace testkit
