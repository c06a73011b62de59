/*
 * Sets up a running program in its constructor, undoes it in its destructor, and in between passes
 * the loop's frames and input events to the widgets. The start goes in dependency order: protocol
 * and optional connection, pictures, font, packs and tables, then the widgets with the loop's draw
 * and message callbacks. Much of it works by registering pointers to the program's own members
 * with global services and the loop, so the destructor has to withdraw them before those members
 * go. The picture database and the font draw straight into the loop's back buffer and must be
 * pointed at it again after a resize.
 */
#include "app/startup.h"

#include <exception>
#include <string>

#include "app/frame_loop.h"
#include "base/text/text_writer.h"
#include "base/time_utils.h"
#include "media/pictures/picture_loading.h"
#include "net/messages/road_messages.h"
#include "net/message_groups.h"
#include "net/services.h"
#include "platform/log.h"
#include "shell/picture_packs.h"

namespace app {

namespace {

// The folders the program writes into; a failure here is not fatal.
void MakeProgramFolders(platform::FileSystem& files) {
  for (const char* folder : {"\\Photo", "\\User", "\\Mp3s"}) {
    // The existence test comes first, so a folder left by an earlier run is neither made again nor
    // warned about.
    if (!base::DirExists(files, folder) && !files.MakeDir(folder))
      platform::LogWarning(std::string("could not make the folder ") + folder);
  }
}

// Budgets the main form gives the picture database.
constexpr int32_t kSurfaceBudgetMinimum = 1638400;
constexpr int32_t kPictureCacheBudget = 15728640;

// Pictures the start-up and loading screens show, registered resident.
constexpr const char* kStartupPictures[] = {"startup", "Anim_load0", "LoadingPic", "LoadingBarF", "LoadingBarB"};
constexpr const char* kMiniMapPictures[] = {"MiniMap_1", "MiniMap_2", "MiniMap_3", "MiniMap_4"};

}  // namespace

void Program::StartPictures() {
  pictures_ = std::make_unique<media::TQo_CachePicDB>(files_);
  TargetBackBuffer();
  // This passes on the database's DXDraw, so the back buffer is targeted first.
  pictures_->SetSurfaceBudget(pictures_->DXDraw, kSurfaceBudgetMinimum);
  pictures_->SetCacheBudget(kPictureCacheBudget);
  pictures_->FreeAll();
  pictures_->FreeTgas();
  pictures_->FreeJpgGrids();
  pictures_->SkinFolderDefault = "menu\\skins\\default\\";
  pictures_->SkinFolderWhite = "menu\\skins\\white\\";
  for (const char* name : kStartupPictures) media::LoadPictureFile(*pictures_, "pic\\", name, 0, 1);
  for (const char* name : kMiniMapPictures) media::LoadPictureFile(*pictures_, "pic\\", name, 0, 1);
}

void Program::OpenPacks() {
  auto open = [this](const char* path) { return std::make_unique<media::TNB_WmgData>(files_, path); };
  groundPack_ = open("Data\\Ground.MMG");
  sceneElementPack_ = open("Data\\Swm.dat");
  oddVoices_ = open("voice\\odd.dat");
  oddVoicesA01_ = open("voice\\odd_a01.dat");
  oddVoicesA02_ = open("voice\\odd_a02.dat");
  voices_ = open("voice\\Voice.dat");
  voicesA01_ = open("voice\\Voice_a01.dat");
  voicesA02_ = open("voice\\Voice_a02.dat");
  groundObjectPack_ = open("Data\\Wem.MMG");
  pixelMasks_ = media::LoadPixelMasks(files_);
  // The database receives the address of a member, so the masks must outlive it; the destructor
  // resets the pictures in its body, before members are destroyed.
  pictures_->UnderwaterView.SetPixelMasks(&pixelMasks_);
}

// Hands out the back buffer's raw pixel pointer and size, so it must run again whenever the buffer
// changes. Either receiver may be absent: the first call comes before the font exists, and a font
// that failed to load stays null.
void Program::TargetBackBuffer() {
  platform::Surface& back = loop_.BackBuffer();
  if (pictures_) {
    pictures_->SetBackBuffer(back.Pixels());
    pictures_->SetDXDraw(media::TDrawTarget{back.Pixels(), back.Width(), back.Height(), back.Pitch(), std::nullopt});
  }
  if (drawFont_) drawFont_->SetTarget(back.Width(), back.Height(), back.Pixels());
}

// Must run before ConnectGame, whose greeting leaves through the outgoing sink set here. The queue
// step then drives the connection from the loop.
void Program::StartProtocol() {
  net::SetFConnect(&protocol_);
  net::SetService<net::ControlFields>(&ctrl_);
  protocol_.SetOutgoingSink(&connection_);
  net::RegisterRoadMessages(protocol_);
  loop_.SetQueueStep([this] { connection_.FrameStep(); });
}

void Program::ConnectGame(const shell::Endpoint& server) {
  connection_.SetEndpointOverride(server);
  connection_.SetTraceLog(true);
  platform::LogInfo("game server " + server.Host + ":" + std::to_string(server.Port));
  net::ServerChosen = true;
  ctrl_.RoleEntered = 0;
  connection_.Open(server.Host, server.Port);
  protocol_.SendMsg(net::MsgControl, 0, 0);  // the greeting waits in the queue until the socket connects
}

// These getters ask the loop on each call, so they need no update after a resize.
int32_t ShellState::ScreenWidth() { return loop_.BackBuffer().Width(); }
int32_t ShellState::ScreenHeight() { return loop_.BackBuffer().Height(); }
media::TDrawTarget ShellState::MainSurface() {
  platform::Surface& back = loop_.BackBuffer();
  return {back.Pixels(), back.Width(), back.Height(), back.Pitch(), std::nullopt};
}

void Program::StartWidgets() {
  widgets::SetPictureDatabase(pictures_.get());
  widgets::SetService<widgets::TShellState>(&shellState_);
  widgets::SetService<widgets::TPointerService>(&mouseInfo_);
  // Made before the draw callback is set, since DrawFrame uses the cursor without a null check.
  cursor_ = std::make_unique<widgets::Txw_Cursor>(loop_.Display(), files_, mouseInfo_);
  loop_.SetDrawCallback([this](platform::Surface&) { DrawFrame(); });
  loop_.SetMessageHandler([this](const platform::Message& message) {
    if (message.Id == platform::kInputMessage) RouteInput(message.Input);
  });
}

void Program::DrawFrame() {
  inputDevice_.ClearHover();
  uiHandler_.TickAll();
  uiHandler_.DrawAll();
  // The cursor comes after the windows, which have ticked and drawn by then.
  cursor_->Update();
}

// For moves, presses and releases the shared pointer state is updated before the input device is
// told, so a handler that reads the pointer service sees this event's position.
void Program::RouteInput(const platform::InputEvent& input) {
  using platform::InputKind;
  switch (input.Kind) {
    case InputKind::MouseMove:
      mouseInfo_.X = input.X;
      mouseInfo_.Y = input.Y;
      inputDevice_.MouseMove(input.Shift, input.X, input.Y);
      break;
    case InputKind::MouseDown:
      mouseInfo_.NotePress(input.X, input.Y, input.Shift);
      inputDevice_.MouseDown(input.Button, input.Shift, input.X, input.Y);
      break;
    // The second press counts as an ordinary press first, then as a double click.
    case InputKind::MouseDoubleClick:
      mouseInfo_.NotePress(input.X, input.Y, input.Shift);
      inputDevice_.MouseDown(input.Button, input.Shift, input.X, input.Y);
      inputDevice_.DblClick();
      break;
    case InputKind::MouseUp:
      mouseInfo_.NoteRelease(input.X, input.Y, input.Shift);
      inputDevice_.MouseUp(input.Button, input.Shift, input.X, input.Y);
      if (input.Button == platform::MouseButton::Left) inputDevice_.Click();
      break;
    case InputKind::MouseWheel: {
      bool handled = false;
      const TPoint at{input.X, input.Y};
      // Only the sign of the delta counts: 120 and 240 both give one MouseWheelUp, and 0 gives
      // nothing.
      if (input.WheelDelta > 0) inputDevice_.MouseWheelUp(input.Shift, at, handled);
      if (input.WheelDelta < 0) inputDevice_.MouseWheelDown(input.Shift, at, handled);
      break;
    }
    case InputKind::KeyDown: {
      uint16_t key = input.Key;
      // Escape closes a window and still reaches the input device as a key press.
      if (key == platform::VK_ESCAPE) uiHandler_.CloseTopByEsc();
      inputDevice_.KeyDown(key, input.Shift);
      break;
    }
    case InputKind::KeyUp: {
      uint16_t key = input.Key;
      inputDevice_.KeyUp(key, input.Shift);
      break;
    }
    case InputKind::Text:
      // Text goes on byte by byte, so a multi-byte character takes several calls. The cast keeps
      // high bytes positive: 0xE9 arrives as 233, not -23.
      for (char byte : input.Text) inputDevice_.CharInput(static_cast<uint8_t>(byte));
      break;
  }
}

Program::Program(platform::FileSystem& files, FrameLoop& loop, std::optional<shell::Endpoint> server)
    : files_(files), loop_(loop), shellState_(loop) {
  MakeProgramFolders(files_);
  StartProtocol();
  if (server) ConnectGame(*server);
  base::InitCursorTable();
  base::InitTextOutput(nullptr);
  // Set before the first picture loads, so that the start-up pictures are counted too.
  media::SetMemoryUseTracker(&memoryBudget_);
  StartPictures();
  // Text is drawn without fonts rather than not starting at all.
  try {
    // If this throws, drawFont_ stays null and the global pointer below is not set.
    drawFont_ = std::make_unique<base::TDrawFont>(files_, "Font");
    TargetBackBuffer();
    base::DrawFont = drawFont_.get();
  } catch (const std::exception& e) {
    platform::LogError(std::string("text renderer: ") + e.what());
  }
  OpenPacks();
  tables_.LoadAll(files_);
  // The window set-up's picture step; the loading screen comes with the windows.
  shell::RegisterPicturePacks(*pictures_, pictures_->MemoryMode);
  StartWidgets();
}

Program::~Program() {
  // The loop outlives this object, so its callbacks go first; they would otherwise reach freed
  // windows. The windows are freed while their services and the picture database are still
  // registered.
  loop_.SetDrawCallback({});
  loop_.SetMessageHandler({});
  uiHandler_.FreeAll();
  chatUIHandler_.FreeAll();
  widgets::SetService<widgets::TPointerService>(nullptr);
  widgets::SetService<widgets::TShellState>(nullptr);
  widgets::SetPictureDatabase(nullptr);
  // Withdrawn only if the global still points to this program's font.
  if (base::DrawFont == drawFont_.get()) base::DrawFont = nullptr;
  // The pictures report their release to the budget, so they go first.
  pictures_.reset();
  media::SetMemoryUseTracker(nullptr);
  loop_.SetQueueStep({});
  connection_.Close();
  net::SetService<net::ControlFields>(nullptr);
  net::SetFConnect(nullptr);
}

// A refused size returns false and leaves the drawing targets as they were.
bool Program::SetScreenSize(int32_t width, int32_t height) {
  if (!loop_.SetScreenSize(width, height)) return false;
  TargetBackBuffer();
  return true;
}

}  // namespace app
