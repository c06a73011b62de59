/*
 * Runs the server-selection screen from the list file to the game connection. Show loads the
 * groups, ShowGroup fills the rows of one group and opens the status feed to a random server of
 * it, and ConnectServer hands the chosen address to the host and hides the form. Statuses go from
 * the feed into the process-wide table, and RefreshStatus copies them to RowStatus for
 * DrawLoadIcons. StartDoor, Paint and FramePass share DoorState and PanelShown: the controls stay
 * hidden until the door has finished. ShowGroup has to come before ConnectServer, which uses the
 * rows and the running index it leaves.
 */
#include "shell/login/server_select_form.h"

#include <algorithm>
#include <charconv>

#include "base/big5_gb.h"
#include "base/big5_text.h"
#include "base/text_lines.h"
#include "hud/system/connect_file.h"
#include "media/pictures/database/picture_database.h"
#include "net/control_fields.h"
#include "net/protocol.h"
#include "platform/files/files.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "platform/system/random.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "shell/login/login_hosts.h"
#include "shell/road/login_windows.h"
#include "shell/roles/role_select_form.h"
#include "widgets/input_device.h"
#include "widgets/widget_state.h"

namespace shell {
namespace {

uint32_t Ticks() { return platform::GetClock().TickCount(); }

void ServerSelectFormDrawPicture(std::string_view name, int32_t x, int32_t y) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  const int32_t index = db->GetPicIndex(name);
  if (index >= 0) db->Draw(index, x, y, 1, 0);
}

// Trims spaces only, then wants the whole rest to be a decimal number: " 12 " gives 12, while
// "12a", an empty text, a leading plus or a value too large for int32_t gives nullopt.
std::optional<int32_t> ParseInt(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  int32_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::string ReadText(const platform::FileSystem& files, std::string_view path) {
  const auto bytes = files.ReadAll(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

widgets::TQo_Button* ServerSelectFormMakeButton(widgets::TQo_GrBasic* parent, const char* name,
                                                std::string_view caption, int32_t x, int32_t y, int32_t w, int32_t h) {
  auto* b = new widgets::TQo_Button(parent);
  b->Name = name;
  b->SetPos(x, y);
  b->SetSize(w, h);
  b->PixelHitTest = 0;  // the whole rectangle, whatever the skin
  if (!caption.empty()) b->SetCaption(base::Big5Text(caption));
  return b;
}

}  // namespace

std::string StatusName(uint8_t status) {
  static constexpr std::string_view kNames[] = {"未連線", "良好", "熱鬧", "擁擠", "擁擠"};
  return base::Big5Text(kNames[status > 4 ? 0 : status]);
}

// The first matching line decides, and the part before '=' has to match exactly, case and spaces
// included. A value that is no number, a missing entry and an unreadable file all give 0.
int32_t ReadTopLine(const platform::FileSystem& Files) {
  const std::string text = ReadText(Files, kSaveFilePath);
  for (std::string_view line : base::TextLines(text)) {
    const size_t eq = line.find('=');
    if (eq != std::string_view::npos && line.substr(0, eq) == kTopLineEntry)
      return ParseInt(line.substr(eq + 1)).value_or(0);
  }
  return 0;
}

// Rebuilds the whole text in memory, replacing the entry where it stands or adding it at the end
// if no line has it. Every line is written with CRLF.
void WriteTopLine(platform::FileSystem& Files, int32_t Value) {
  const std::string entry = std::string(kTopLineEntry) + "=" + std::to_string(Value);
  std::string out;
  bool written = false;
  const std::string text = ReadText(Files, kSaveFilePath);
  for (std::string_view line : base::TextLines(text)) {
    const size_t eq = line.find('=');
    const bool ours = eq != std::string_view::npos && line.substr(0, eq) == kTopLineEntry;
    out += ours ? entry : std::string(line);
    out += "\r\n";
    written = written || ours;
  }
  if (!written) out += entry + "\r\n";
  if (!Files.WriteAll(kSaveFilePath, std::span(reinterpret_cast<const uint8_t*>(out.data()), out.size())))
    platform::LogWarning("save.dat could not be written");
}

TQo_SelectServer*& SelectServerWindow() {
  static TQo_SelectServer* window = nullptr;
  return window;
}

widgets::TQo_GrBasic* MakeSelectServer(const TWindowEntry&) {
  auto* w = new TQo_SelectServer();
  SelectServerWindow() = w;
  return w;
}

std::unique_ptr<TGround>& LoginGround() {
  static std::unique_ptr<TGround> ground;
  return ground;
}

void TGround::Draw() {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  // Picture indexes and the mark of a tried load hold for one generation of the database only.
  // After a change the logo is looked up again and the JPEG gets one new try.
  if (picturesOf_ != db->Generation()) {
    picturesOf_ = db->Generation();
    logo_ = -1;
    jpegTried_ = false;
  }
  const int32_t back = db->GetPicIndex("LogPic1");
  if (back >= 0) {
    db->Draw(back, 0, 0, 1, 0);
  } else {
    // Not in the packs: the JPEG file of the picture folder, read once.
    int32_t grid = db->IndexOfJpg("LogPic1");
    if (grid < 0 && !jpegTried_) {
      jpegTried_ = true;
      db->LoadJpgGrid("pic\\", "LogPic1");
      grid = db->IndexOfJpg("LogPic1");
    }
    if (grid >= 0) db->DrawJpgGrid(grid, 0, 0, 0);
  }
  if (logo_ < 0) logo_ = db->GetPicIndex("Icon_LoginLogo_1");
  if (logo_ >= 0) db->Draw(logo_, base::Service<seams::MainForm>().ScreenWidth() - db->GetPicWidth(logo_), 0, 1, 0);
}

bool TGround::CoversTarget(int32_t W, int32_t H) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db || db->GetPicIndex("LogPic1") >= 0) return false;
  const int32_t grid = db->IndexOfJpg("LogPic1");
  return grid >= 0 && media::GetJpgGridWidth(*db, grid) >= W && media::GetJpgGridHeight(*db, grid) >= H;
}

TQo_SelectServer::TQo_SelectServer() {
  Name = "TQo_SelectServer";
  SetPos(0, 0);
  SetSize(800, 575);  // forms keep clear of the bottom 25 pixels, or the frame pulls them up
  Draggable = 0;
  TuckAllowed = 0;
  EscClosable = 0;
  Visible = 0;

  GroupList = new widgets::TQo_SelectText(this);
  GroupList->Name = "GroupList";
  GroupList->SetBounds(170, kSignalY, 180, kServerRows * kServerRowHeight);
  GroupList->OnSelect = [this](int32_t index) { ShowGroup(index); };

  ServerList = new widgets::TQo_SelectText(this);
  ServerList->Name = "ServerList";
  ServerList->SetRowHeight(kServerRowHeight);
  // The rows start above the load icons so a highlighted row frames its icon;
  // the names move down by as much to stand level with them.
  constexpr int32_t kRowAboveIcon = 8;
  ServerList->TextOffsetY = kRowAboveIcon;
  ServerList->SetBounds(380, kSignalY - kRowAboveIcon, 190, kServerRows * kServerRowHeight);
  ServerList->OnDblClickItem = [this](int32_t index) { ConnectServer(index); };

  ScrollBar = new widgets::TQo_ScrollButton(this);
  ScrollBar->Name = "bar_H4_1";
  // The window picture draws the rail; a rail of the bar's own size keeps the
  // thumb centred on it.
  ScrollBar->SetPicture("", 606, kSignalY + 18, 14, kServerRows * kServerRowHeight - 36, 0, 0, 0, 0, 0);
  ScrollBar->SetThumbPicture("bar_H4_1", 0, 0, 14, 14);
  ServerList->SetScrollBar(ScrollBar);

  // The arrows sit at the two ends of the 272-pixel column (8 rows of 34): up at y 153, down at
  // 153 + 272 - 18 = 407. The rail of 236 pixels lies between them.
  BtnUp = ServerSelectFormMakeButton(this, "Btn_ArrowUp_1_1", "", 606, kSignalY, 14, 18);
  BtnDown = ServerSelectFormMakeButton(this, "Btn_ArrowDn_1_1", "", 606, kSignalY + kServerRows * kServerRowHeight - 18,
                                       14, 18);
  BtnOpening = ServerSelectFormMakeButton(this, "Btn_Opening", "片頭", 170, 440, 80, 26);
  BtnNext = ServerSelectFormMakeButton(this, "Btn_Next", "確定", 440, 440, 80, 26);
  BtnLeave = ServerSelectFormMakeButton(this, "Btn_Leave_2", "離開", 540, 440, 80, 26);
  // ButtonClick tells the buttons apart by Name, so the names given above have to match its
  // strings. The pointer is captured by value because the loop variable is gone when a click
  // comes.
  for (widgets::TQo_Button* b : {BtnUp, BtnDown, BtnOpening, BtnNext, BtnLeave})
    b->OnClick = [this, b] { ButtonClick(b->Name); };

  StatusFeed.OnRead = [this] { RefreshStatus(); };
}

TQo_SelectServer::~TQo_SelectServer() {
  // Only the registered window empties the slot; if a newer one has taken it, that pointer must
  // stay.
  if (SelectServerWindow() == this) SelectServerWindow() = nullptr;
}

void TQo_SelectServer::Show() {
  TQo_Form::Show();
  // ProbeServer and ConnectServer refuse to act while this is set, so it is cleared before a group
  // can be shown.
  net::Control().RoleEntered = 0;
  DoorSoundPlayed = 0;
  secondStart_ = Ticks();
  ShownAddresses.clear();
  ShownNames.clear();
  GroupList->Clear();
  ServerList->Clear();
  ReadServerList();
  platform::FileSystem* files = base::Service<seams::RoadShell>().Files();
  TopLine = files ? ReadTopLine(*files) : 0;
  // The server list is still empty here, so this sets the top to 0. The value read into TopLine
  // takes effect when ShowGroup calls ApplyTopLine again with the rows in place.
  ApplyTopLine();
}

void TQo_SelectServer::ReadServerList() {
  GroupOrder.clear();
  platform::FileSystem* files = base::Service<seams::RoadShell>().Files();
  const std::string text = files ? ReadText(*files, kServerListPath) : std::string();
  if (text.empty()) platform::LogWarning("SERVER.INI is missing or empty");
  // The call also refills the shared name table, on which the FindNumber lookups in ShowGroup
  // depend.
  Servers = ParseServerList(text, base::IsSimplifiedLocale(), ServerTables().Names);
  for (int32_t g : Servers.Order()) {
    const TServerGroup& group = Servers.Groups[g];
    GroupList->AddLine(group.Name);
    if (group.Colour) GroupList->Colours.back() = ColourOfMark(group.Colour);
    // Pushed together with the line, so that a row of GroupList and its entry here share an index.
    // Group numbers may have gaps: with groups 1, 2 and 5 present, row 2 stands for number 5.
    GroupOrder.push_back(g);
  }
}

// Limits the position so that the last page stays full: 20 lines with 8 visible allow at most 12,
// so a TopLine of 15 scrolls to 12. TopLine itself keeps its value, and a longer group can still
// use it.
void TQo_SelectServer::ApplyTopLine() {
  const int32_t last = std::max(0, ServerList->Count() - ServerList->VisibleRows);
  ServerList->SetTopIndex(std::clamp(TopLine, 0, last));
}

// Resetting DoorState and PanelShown lets StartDoor play the door again at the next showing.
// Clearing Chosen keeps the Btn_Next button from connecting to a row picked earlier.
void TQo_SelectServer::Hide() {
  if (platform::FileSystem* files = base::Service<seams::RoadShell>().Files())
    WriteTopLine(*files, ServerList->TopIndex);
  RowStatus.clear();
  GroupList->Chosen = -1;
  ServerList->Chosen = -1;
  DoorState = 0;
  PanelShown = 0;
  ScrollBar->Hide();
  BtnUp->Hide();
  BtnDown->Hide();
  TQo_Form::Hide();
}

void TQo_SelectServer::ShowGroup(int32_t GroupIndex) {
  if (GroupIndex < 0 || GroupIndex >= static_cast<int32_t>(GroupOrder.size())) return;
  const int32_t number = GroupOrder[GroupIndex];
  const TServerGroup& group = Servers.Groups[number];
  ServerList->Clear();
  ShownAddresses.clear();
  ShownNames = group.Names;
  for (size_t i = 0; i < group.Names.size(); ++i) {
    const TColouredName shown = SplitColourMark(group.Names[i]);
    ServerList->AddLine(shown.Text);
    if (shown.Colour) ServerList->Colours.back() = ColourOfMark(shown.Colour);
    ShownAddresses.push_back(group.Addresses[i]);
  }
  RowStatus.assign(group.Names.size(), 0);
  FirstRunningIndex = 0;
  int32_t total = 0;
  // Running indexes count the servers of all present groups in order of group number. With 3, 5
  // and 2 servers in groups 1, 2 and 4, showing group 4 gives FirstRunningIndex 8 and a total of
  // 10.
  for (int32_t g : GroupOrder) {
    if (g < number) FirstRunningIndex += Servers.ServerCount(g);
    total += Servers.ServerCount(g);
  }
  base::Service<TServerSelectHost>().SetRunningIndex(FirstRunningIndex);
  std::vector<uint16_t>& running = ServerTables().RunningToNumber;
  running.assign(static_cast<size_t>(total), 0);
  // Only the shown group's part is filled; the other entries stay 0. FindNumber looks for the
  // exact name, so the colour mark is cut off first.
  for (size_t i = 0; i < group.Names.size(); ++i)
    running[FirstRunningIndex + i] =
        static_cast<uint16_t>(ServerTables().Names.FindNumber(SplitColourMark(group.Names[i]).Text));
  ShownGroup = number;
  ChosenGroup = GroupIndex;
  ApplyTopLine();
  // Each record names its own server number, so one connection can supply several rows. The check
  // keeps an empty group, which has no row to pick, away from Random.
  if (!group.Names.empty()) ProbeServer(platform::Random(static_cast<int32_t>(group.Names.size())));
  RefreshStatus();
}

void TQo_SelectServer::RefreshStatus() {
  const std::vector<uint16_t>& running = ServerTables().RunningToNumber;
  for (size_t i = 0; i < RowStatus.size(); ++i) {
    const size_t at = FirstRunningIndex + i;
    const uint16_t number = at < running.size() ? running[at] : 0;
    SetRowStatus(static_cast<int32_t>(i) + 1, ServerTables().Status[number]);
  }
}

void TQo_SelectServer::SetRowStatus(int32_t Row, uint8_t Status) {
  if (Row < 1 || Row > static_cast<int32_t>(RowStatus.size())) return;
  // Values 0 to 4 are the cells of the icon strip, and DrawLoadIcons uses the stored value without
  // a check of its own.
  RowStatus[Row - 1] = Status > 4 ? 0 : Status;
}

void TQo_SelectServer::ProbeServer(int32_t Row) {
  if (StatusFeed.IsOpen()) {
    StatusFeed.Close();
    platform::GetClock().Sleep(50);
  }
  if (net::Control().RoleEntered || Row < 0 || Row >= static_cast<int32_t>(ShownAddresses.size())) return;
  widgets::PlayClickSound(kServerSound);
  StatusFeed.Open(ShownAddresses[Row]);
  net::ServerChosen = true;
}

void TQo_SelectServer::ConnectServer(int32_t Row) {
  // Right after ShowGroup has stored 8 as the index of the group's first server, row 2 makes this
  // 10.
  base::Service<TServerSelectHost>().SetRunningIndex(base::Service<TServerSelectHost>().RunningIndex() + Row);
  if (net::Control().RoleEntered || Row < 0 || Row >= static_cast<int32_t>(ShownAddresses.size())) return;
  widgets::PlayClickSound(kServerSound);
  TopLine = ServerList->TopIndex;
  net::ServerChosen = true;
  if (Row < static_cast<int32_t>(ShownNames.size())) net::Control().ServerName = ShownNames[Row];
  base::Service<TServerSelectHost>().ConnectGame(ShownAddresses[Row]);
  ChosenRow = Row;
  // AutoReconnect takes a form that is still visible after ConnectServer as a refused connection.
  Hide();
}

// A reconnection that cannot go on is given up, so the list takes clicks
// again instead of trying every frame.
void TQo_SelectServer::AutoReconnect() {
  ReconnectPlayerId = 0;
  TServerSelectHost& host = base::Service<TServerSelectHost>();
  platform::FileSystem* files = base::Service<seams::RoadShell>().Files();
  const player::TPlayer* me = player::LocalPlayer();
  const int32_t id = me ? me->AccountNo : 0;
  const std::optional<hud::TConnectFile> file = files && !base::Service<shell::LoginWindows>().AccountText().empty()
                                                    ? hud::ReadConnectFile(*files, id)
                                                    : std::nullopt;
  if (!file) return host.EndReconnection();
  ReconnectPlayerId = id;
  ShowGroup(file->Group);
  ConnectServer(file->Row);
  // A place the list does not hold leaves the list on show.
  if (Visible) host.EndReconnection();
}

void TQo_SelectServer::StartDoor(uint8_t State) {
  // Only an idle door of a shown list starts, so the frame may ask every frame.
  if (State != 1 || DoorState != 0 || !Visible) return;
  DoorState = 1;
  DoorStart = Ticks();
  DoorOffsetNow = 0;
  PanelShown = 0;
  if (!DoorSoundPlayed) {
    DoorSoundPlayed = 1;
    widgets::PlayClickSound(kDoorSound);
  }
}

void TQo_SelectServer::PlayIntro() {
  platform::FileSystem* files = base::Service<seams::RoadShell>().Files();
  if (!files) return;
  for (std::string_view ext : {".avi", ".wmv"}) {
    const std::string path = std::string(kIntroVideoBase) + std::string(ext);
    if (auto real = files->Resolve(path); real && files->Exists(path)) {
      base::Service<TServerSelectHost>().PlayVideo(real->string());
      return;
    }
  }
}

void TQo_SelectServer::ButtonClick(const std::string& ButtonName) {
  if (ButtonName == "Btn_Leave_2") {
    base::Service<TServerSelectHost>().CloseMainForm();
  } else if (ButtonName == "Btn_Next") {
    if (ServerList->Chosen >= 0) ConnectServer(ServerList->Chosen);
  } else if (ButtonName == "Btn_ArrowUp_1_1") {
    ServerList->ScrollUp();
  } else if (ButtonName == "Btn_ArrowDn_1_1") {
    ServerList->ScrollDown();
  } else if (ButtonName == "Btn_Opening") {
    PlayIntro();
  }
}

void TQo_SelectServer::Tick() { StatusFeed.Poll(); }

void TQo_SelectServer::Paint() {
  if (DoorState == 1) {
    DoorOffsetNow = DoorOffset(Ticks() - DoorStart);
    // State 3 ends the animation and also keeps StartDoor from starting it again, until Hide sets
    // the state back to 0.
    if (DoorOffsetNow >= kDoorTravel) {
      DoorState = 3;
      PanelShown = 1;
    }
  }
  if (PanelShown) ServerSelectFormDrawPicture("Form_ServerList", 139, 83);
}

void TQo_SelectServer::SetControlsShown(bool Shown) {
  for (widgets::TQo_GrBasic* c : Children) c->SetVisible(Shown ? 1 : 0);
}

void TQo_SelectServer::FramePass(widgets::TQo_HInputDevice& Device) {
  if (!Visible) return;
  // A reconnection takes the whole frame: AutoReconnect may hide the form, so nothing of it is
  // drawn afterwards.
  if (base::Service<TServerSelectHost>().AutoReconnectOn() && base::Service<TServerSelectHost>().ReconnectRequested()) {
    AutoReconnect();
    return;
  }
  if (Ticks() - secondStart_ >= 1000) {
    ++SecondsShown;
    // Adding 1000 instead of taking the present time keeps the remainder: after 1250 ms, 250 ms
    // count towards the next second. One frame adds at most one second, so a long stall is made up
    // over the following frames.
    secondStart_ += 1000;
  }
  SetControlsShown(PanelShown != 0);
  TQo_Form::FramePass(Device);
  if (!PanelShown)
    DrawDoors();
  else
    DrawLoadIcons(Device);
}

// The halves slide towards each other: as the offset goes from 0 to 139, the left one moves from x
// 0 to 139 and the right one from 541 to 402. Paint then puts the panel picture at x 139, where
// the left half stopped.
void TQo_SelectServer::DrawDoors() {
  ServerSelectFormDrawPicture("LoginLeft", DoorOffsetNow, 83);
  ServerSelectFormDrawPicture("LoginRight", 541 - DoorOffsetNow, 121);
}

void TQo_SelectServer::DrawLoadIcons(widgets::TQo_HInputDevice& Device) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const int32_t icon = db ? db->GetPicIndex("icon_ServerSignal") : -1;
  const TPoint mouse = Device.GetMousePos();
  for (int32_t i = 0; i < ServerList->VisibleRows; ++i) {
    const int32_t row = ServerList->TopIndex + i;
    if (row < 0 || row >= static_cast<int32_t>(RowStatus.size())) break;
    const uint8_t status = RowStatus[row];
    // The icon follows the visible row, not the list row: the third visible one is at y 153 + 2 *
    // 34 = 221. A status of 2 cuts x 36 to 54 out of the strip.
    const int32_t x = kSignalX, y = kSignalY + kServerRowHeight * i;
    if (icon >= 0)
      db->DrawClipped(icon, x, y, {status * kSignalCell, 0, (status + 1) * kSignalCell, kSignalCell}, 1, 0);
    if (mouse.X >= x && mouse.X < x + kSignalCell && mouse.Y >= y && mouse.Y < y + kSignalCell) {
      // The standard hint box: blue frame, (61, 139, 249) fill, white text.
      hint_.SetPos(x + 40, y);
      hint_.HasHint = 1;
      hint_.Hint = StatusName(status);
      hint_.DrawHint();
    }
  }
}

}  // namespace shell
