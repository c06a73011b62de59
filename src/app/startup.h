#pragma once
// What the main form sets up at start-up, in its order, for the services that
// exist so far: the program folders, the protocol object with the control
// block and the game connection, the cursor table, the picture database and
// the text renderer, the window managers and the pointer. Later services join
// here in the same order.
#include <memory>
#include <optional>

#include "base/text/draw_font.h"
#include "gamedb/game_tables.h"
#include "gamedb/memory_budget.h"
#include "media/pictures/pack_directory.h"
#include "media/pictures/picture_database.h"
#include "media/pictures/pixel_masks.h"
#include "net/protocol.h"
#include "platform/files.h"
#include "shell/control_block.h"
#include "shell/game_connection.h"
#include "widgets/input_device.h"
#include "widgets/pointer.h"
#include "widgets/services.h"
#include "widgets/ui_handler.h"

namespace app {

class FrameLoop;

// What the widgets ask of the shell: the surfaces and the screen size.
class ShellState final : public widgets::TShellState {
 public:
  explicit ShellState(FrameLoop& loop) : loop_(loop) {}
  int32_t ScreenWidth() override;
  int32_t ScreenHeight() override;
  media::TDrawTarget MainSurface() override;

 private:
  FrameLoop& loop_;
};

class Program {
 public:
  // Runs the start-up steps against the loop's back buffer. With a server
  // given, every game connection goes there, the exchange is logged, and the
  // connection opens at once, as if that server had been picked.
  Program(platform::FileSystem& files, FrameLoop& loop, std::optional<shell::Endpoint> server = std::nullopt);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The screen-size switch: back buffer, display and text target together.
  bool SetScreenSize(int32_t width, int32_t height);

  media::TQo_CachePicDB& Pictures() { return *pictures_; }
  gamedb::TGameTables& Tables() { return tables_; }
  widgets::TQo_UIHandler& UIHandler() { return uiHandler_; }
  widgets::TQo_HInputDevice& InputDevice() { return inputDevice_; }

  // The frame's widget pass: hover cleared, windows ticked and drawn, pointer updated.
  void DrawFrame();
  // Mouse and keyboard on the drawing surface, handed to the window manager.
  void RouteInput(const platform::InputEvent& input);

 private:
  // Installs the protocol object and the control block, registers the
  // messages and puts the connection's queues into the frame.
  void StartProtocol();
  // What picking a server does: open the game connection and greet.
  void ConnectGame(const shell::Endpoint& server);
  void StartPictures();
  void OpenPacks();
  // Points the picture database and the text renderer at the back buffer.
  void TargetBackBuffer();
  void StartWidgets();

  platform::FileSystem& files_;
  FrameLoop& loop_;
  shell::TFCtrl ctrl_;
  net::TFConnect protocol_;
  shell::GameConnection connection_ {ctrl_, protocol_};
  // The memory-in-use figure the pictures report to; installed before them.
  gamedb::TMemoryBudget memoryBudget_;
  std::unique_ptr<media::TQo_CachePicDB> pictures_;
  std::unique_ptr<base::TDrawFont> drawFont_;
  // The pack directories, each kept for the life of the program.
  std::unique_ptr<media::TNB_WmgData> groundPack_, sceneElementPack_, groundObjectPack_;
  std::unique_ptr<media::TNB_WmgData> oddVoices_, oddVoicesA01_, oddVoicesA02_;
  std::unique_ptr<media::TNB_WmgData> voices_, voicesA01_, voicesA02_;
  media::TPixelMasks pixelMasks_;
  gamedb::TGameTables tables_;
  ShellState shellState_;
  widgets::TQo_HInputDevice inputDevice_;
  widgets::TQo_UIHandler uiHandler_{&inputDevice_};
  // The side window (the detached chat) has its own device and manager.
  widgets::TQo_HInputDevice chatInputDevice_;
  widgets::TQo_UIHandler chatUIHandler_{&chatInputDevice_, true};
  widgets::TMouseInfo mouseInfo_;
  std::unique_ptr<widgets::Txw_Cursor> cursor_;
};

}  // namespace app
