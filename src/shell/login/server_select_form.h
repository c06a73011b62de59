#pragma once
// The server-selection screen: the server groups of `SERVER.INI` on the left,
// the servers of the chosen group with their load icons on the right, the
// door animation that opens onto the list, and the login background drawn
// behind the login screens.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/login/server_list.h"
#include "shell/login/status_feed.h"
#include "widgets/buttons/button.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/lists/select_text.h"
#include "widgets/windows/form.h"

namespace shell {

struct TWindowEntry;

inline constexpr std::string_view kSaveFilePath = "user\\save.dat";
inline constexpr std::string_view kTopLineEntry = "TopLine";
inline constexpr std::string_view kServerSound = "sound\\wav0151.wav";
inline constexpr std::string_view kDoorSound = "sound\\closedoor2.wav";
inline constexpr std::string_view kIntroVideoBase = "Sty\\Opening";
inline constexpr int32_t kDoorTravel = 139;
inline constexpr uint32_t kDoorMilliseconds = 400;
inline constexpr int32_t kServerRows = 8;
inline constexpr int32_t kServerRowHeight = 34;
inline constexpr int32_t kSignalCell = 18;
inline constexpr int32_t kSignalX = 580, kSignalY = 153;

// The status name shown over a load icon; values above 4 read as 0.
std::string StatusName(uint8_t status);

class TQo_SelectServer : public widgets::TQo_Form {
 public:
  TQo_SelectServer();
  ~TQo_SelectServer() override;

  void Paint() override;
  void Tick() override;
  bool TicksEachFrame() const override { return true; }
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  void Show() override;
  void Hide() override;

  // Fills the server list with the servers of the group-list row.
  void ShowGroup(int32_t GroupIndex);
  void ConnectServer(int32_t Row);
  void ProbeServer(int32_t Row);
  // Row counted from 1.
  void SetRowStatus(int32_t Row, uint8_t Status);
  void AutoReconnect();
  void StartDoor(uint8_t State);
  void PlayIntro();
  void ButtonClick(const std::string& ButtonName);
  // Gives every shown row its entry of the status table.
  void RefreshStatus();

  // ---- fields
  widgets::TQo_SelectText* GroupList = nullptr;
  widgets::TQo_SelectText* ServerList = nullptr;
  widgets::TQo_ScrollButton* ScrollBar = nullptr;
  widgets::TQo_Button* BtnLeave = nullptr;    // Btn_Leave_2
  widgets::TQo_Button* BtnNext = nullptr;     // Btn_Next
  widgets::TQo_Button* BtnUp = nullptr;       // Btn_ArrowUp_1_1
  widgets::TQo_Button* BtnDown = nullptr;     // Btn_ArrowDn_1_1
  widgets::TQo_Button* BtnOpening = nullptr;  // Btn_Opening
  TServerList Servers;
  std::vector<int32_t> GroupOrder;  // group-list row -> group number
  std::vector<std::string> ShownAddresses;
  std::vector<std::string> ShownNames;  // as the list writes them, colour mark kept
  std::vector<uint8_t> RowStatus;
  int32_t ShownGroup = -1;
  int32_t FirstRunningIndex = 0;
  int32_t TopLine = 0;
  // The row connected to last and its group-list row; the login window names
  // the reconnection place with them.
  int32_t ChosenRow = -1;
  int32_t ChosenGroup = -1;
  int32_t ReconnectPlayerId = 0;
  uint8_t DoorState = 0;  // 0 idle, 1 closing, 3 finished
  uint32_t DoorStart = 0;
  int32_t DoorOffsetNow = 0;
  uint8_t PanelShown = 0;
  uint8_t DoorSoundPlayed = 0;
  uint32_t SecondsShown = 0;
  TStatusFeed StatusFeed;

 private:
  void ReadServerList();
  void SetControlsShown(bool Shown);
  void DrawDoors();
  void DrawLoadIcons(widgets::TQo_HInputDevice& Device);
  void ApplyTopLine();
  uint32_t secondStart_ = 0;
  widgets::TQo_GrBasic hint_;
};

// The screen, kept for the logout reset and the frame; set by its maker.
TQo_SelectServer*& SelectServerWindow();
widgets::TQo_GrBasic* MakeSelectServer(const TWindowEntry& Entry);

// Reads and writes "TopLine" of user\save.dat, keeping the other entries.
int32_t ReadTopLine(const platform::FileSystem& Files);
void WriteTopLine(platform::FileSystem& Files, int32_t Value);

// The login background.
class TGround {
 public:
  void Draw();
  // True when Draw's background covers a W x H target with opaque pixels (the
  // JPEG grid; a packed picture is keyed), so nothing below it shows.
  bool CoversTarget(int32_t W, int32_t H);
  // Raised by the connect answer and the logout reset, zeroed by the frame.
  uint32_t Counter = 0;

 private:
  int32_t logo_ = -1;
  bool jpegTried_ = false;
  uint64_t picturesOf_ = 0;  // the database generation the two above belong to
};
// Made at start-up and by the logout reset, freed by scene entry.
std::unique_ptr<TGround>& LoginGround();

}  // namespace shell
