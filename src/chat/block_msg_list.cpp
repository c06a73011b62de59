/*
 * Keeps a player's own list of blocked speakers, held on this computer in one scrambled file per
 * server folder and player. The window's rows hold the names and a separate vector the ids; row i
 * and id i belong together, so adding and unblocking change both. LoadList reads the file and
 * remembers its path in HeldFile, edits change memory only, and SaveList writes them back to that
 * path. IsMsgBlocked looks at the ids alone and needs no window.
 */
#include "chat/block_msg_list.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <span>

#include "actors/messages/player_cache.h"
#include "base/big5_text.h"
#include "base/server_folder.h"
#include "base/service.h"
#include "base/text_lines.h"
#include "gamedb/rules/staff_rights.h"
#include "media/pictures/database/picture_database.h"
#include "net/messages/road/road_records.h"
#include "platform/files/files.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/widget_state.h"

namespace chat {
namespace {

TQo_BlockMsgList* g_list = nullptr;

// Created on first use and kept outside the window, so it can be asked before the window exists
// and after it is gone.
std::vector<int32_t>& Ids() {
  static std::vector<int32_t> ids;
  return ids;
}

constexpr int32_t kBlockMsgListFormW = 228, kBlockMsgListFormH = 350;
constexpr int32_t kPanelX = 16, kPanelY = 63, kPanelW = 181, kPanelH = 208;
constexpr int32_t kListX = 4, kListY = 6, kListW = 130, kListH = 200, kBlockMsgListRowH = 20;

void BlockMsgListNotice(const char* utf8) {
  widgets::NoticeBoxes().ShowText(base::Big5Text(utf8), TQo_BlockMsgList::kNoticeMs);
}

// Narrower than the black list's check: staff kinds 2 to 4 can be blocked here.
bool IsGameMaster(int32_t id) {
  const uint8_t kind = gamedb::StaffKindOf(id);
  return kind >= gamedb::kStaffGmFirst && kind <= gamedb::kStaffGmLast;
}

// The id after the first "=": a whole decimal number, or none.
std::optional<int32_t> IdOf(std::string_view text) {
  // from_chars takes no leading blank or plus sign and reports a number too large for int32. The
  // end check refuses trailing text, so "12x" gives none.
  int32_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return id;
}

}  // namespace

// Exclusive-or with one key undoes itself, so the same call scrambles for WriteFile and restores
// for ReadFile. Changing the key makes existing files unreadable.
std::string ScrambleBlockedLine(std::string_view line) {
  std::string out(line);
  for (char& c : out) c = static_cast<char>(static_cast<uint8_t>(c) ^ kBlockedLineKey);
  return out;
}

// The name depends on the server folder as well as the player, so the same player id in another
// folder has a separate list.
std::string BlockedListFile(uint16_t server, bool shared, uint32_t playerId) {
  return base::ServerFolder(server, shared) + "\\BlkLst" + std::to_string(playerId ^ kBlockedFileMask) + ".dat";
}

// Compares ids only, so a changed name does not lift the block.
bool IsMsgBlocked(int32_t playerId) { return std::find(Ids().begin(), Ids().end(), playerId) != Ids().end(); }
const std::vector<int32_t>& BlockedIds() { return Ids(); }
void ClearBlockedIds() { Ids().clear(); }

TQo_BlockMsgList* BlockMsgList() { return g_list; }

TQo_BlockMsgList::TQo_BlockMsgList() {
  Name = "TQo_BlockMsgList";
  widgets::SetUpForm(
      *this, {.Picture = "form_modulePlus", .W = kBlockMsgListFormW, .H = kBlockMsgListFormH, .SrcW = 200, .SrcH = 206},
      {510, 0});
  // The borders of every window of this skin.
  SetBorders(85, 65, 60, 20);
  TitleIcon = widgets::LoadedPicture("icon_block");
  BlockIcon = widgets::LoadedPicture("icon_BlockMsg");
  CloseSmall = widgets::PictureButton(this, "Btn_Close_s_1", kBlockMsgListFormW - 23, 5, 17, 17);
  CloseButton =
      widgets::PictureButton(this, "Btn_Close_1", (kBlockMsgListFormW - 70) / 2, kBlockMsgListFormH - 44, 70, 25);
  CloseButton->SetHint("[ESC]");
  for (widgets::TQo_FixedButton* b : {CloseSmall, CloseButton}) b->OnClick = [this] { Hide(); };

  ListPanel = new widgets::TQo_panel(this);
  ListPanel->SetPicture("panel10", kPanelX, kPanelY, kPanelW, kPanelH, 1, 0, 0, 50, 50);
  ListPanel->SetBorders(7, 7, 7, 7);
  ListPanel->HoverHighlight = 0;
  List = new widgets::TQo_SelectText(ListPanel);
  List->SetBounds(kListX, kListY, kListW, kListH);
  List->SetRowHeight(kBlockMsgListRowH);
  List->Color = kWhite;
  // A row sits level with its list row, two pixels higher.
  for (int32_t r = 0; r < kRows; ++r) {
    // Button r sits at x 4 + 130 and y 6 + 20 * r - 2, so row 2 has its button at (134, 44) in the
    // panel.
    widgets::TQo_FixedButton* b =
        widgets::PictureButton(ListPanel, "btn_unBlock", kListX + kListW, kListY + kBlockMsgListRowH * r - 2, 44, 20);
    // The tag is the visible row, not the list index; UnblockClick adds the scroll position when
    // clicked.
    b->Tag = r;
    b->OnClickTag = [this](int32_t row) { UnblockClick(row); };
    // Hidden until RefreshUnblockButtons finds a name in the row.
    b->Visible = 0;
    UnblockButtons[static_cast<size_t>(r)] = b;
  }
  ScrollBar = new widgets::TQo_ScrollButton(this);
  ScrollBar->SetPicture("rail_H3", kPanelX + kPanelW, kPanelY, 15, kPanelH, 1, 0, 0, 15, 201);
  ScrollBar->SetThumbPicture("bar_H3", 0, 0, 15, 30);
  ScrollBar->SetCapSizes(16, 20);
  ScrollBar->SetVertical(1);
  List->SetScrollBar(ScrollBar);
  // The buttons stay in place while the names scroll under them, so each way of moving the list
  // has to refresh them.
  List->OnScroll = [this] { RefreshUnblockButtons(); };
  List->OnSelect = [this](int32_t) { RefreshUnblockButtons(); };
  ScrollBar->OnChange = [this] { RefreshUnblockButtons(); };

  Editor = new widgets::TQo_Editor(this);
  Editor->SetPicture("editorBG", kPanelX, kPanelY + kPanelH + 10, 140, 22, 1, 0, 0, 50, 20);
  Editor->SetBorders(5, 5, 5, 5);
  Editor->Color = kWhite;
  Editor->OnEnter = [this] { AddClick(); };
  BlockButton = widgets::PictureButton(this, "btn_Block", kPanelX + 140 + 5, kPanelY + kPanelH + 10, 44, 25);
  BlockButton->OnClick = [this] { AddClick(); };
  g_list = this;
}

TQo_BlockMsgList::~TQo_BlockMsgList() {
  if (g_list == this) g_list = nullptr;
}

void TQo_BlockMsgList::Show() {
  widgets::TQo_Form::Show();
  RefreshUnblockButtons();
}

void TQo_BlockMsgList::Paint() {
  widgets::TQo_Form::Paint();
  // Drawn after the form so that it lies on top; a negative index means there is no picture to
  // draw.
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase(); db && BlockIcon >= 0)
    db->Draw(BlockIcon, X + 8, Y + 32, 1, 0);
}

// The one place where a row is added, which keeps names and ids at matching positions.
void TQo_BlockMsgList::AppendRow(const std::string& name, int32_t id) {
  List->AddLine(name);
  Ids().push_back(id);
}

// Blocks a player by name, who must be in the client's player cache because the block works by id.
// The change stays in memory until SaveList.
void TQo_BlockMsgList::AddClick() {
  const std::string text = Editor->Text;
  if (text.empty()) return;
  // Checked before the look-up, so a listed player who is no longer in the cache still gets the
  // right notice.
  if (List->IndexOf(text) >= 0) {
    BlockMsgListNotice("此人已在名單裡");
    Editor->Clear();
    return;
  }
  const actors::TWHumManage* known = actors::WHumManage();
  const actors::TWorldPlayer* found = known ? known->FindPlayerByName(text) : nullptr;
  if (!found) {
    BlockMsgListNotice("查無此人或此人沒上線");
    Editor->Clear();
    return;
  }
  if (IsGameMaster(found->Id)) {
    BlockMsgListNotice("不可拒聽邱比特");
    Editor->Clear();
    return;
  }
  // The player's own name ends here without a notice.
  if (found->Id == static_cast<int32_t>(player::LocalPlayerId())) return;
  AppendRow(found->Name, found->Id);
  // Scrolling comes first, as the refresh reads the new top row.
  List->ScrollToEnd();
  RefreshUnblockButtons();
}

// With TopIndex 3, the button of row 2 removes entry 5. The index is checked against both names
// and ids before either is touched, so one cannot be deleted without the other.
void TQo_BlockMsgList::UnblockClick(int32_t row) {
  const int64_t index = int64_t{List->TopIndex} + row;
  if (row < 0 || row >= kRows || index >= List->Count() || index >= static_cast<int64_t>(Ids().size())) return;
  List->DeleteLine(static_cast<int32_t>(index));
  Ids().erase(Ids().begin() + index);
  RefreshUnblockButtons();
}

void TQo_BlockMsgList::RefreshUnblockButtons() {
  for (int32_t r = 0; r < kRows; ++r) {
    const int64_t index = int64_t{List->TopIndex} + r;
    // The bounds test must come first, as it guards the access to Items.
    const bool shown = index < List->Count() && !List->Items[static_cast<size_t>(index)].empty();
    UnblockButtons[static_cast<size_t>(r)]->Visible = shown ? 1 : 0;
  }
}

// Needs the kept login gate and the local player id, which together choose the file.
void TQo_BlockMsgList::LoadList() {
  seams::RoadShell& shell = base::Service<seams::RoadShell>();
  const net::LoginGate gate = shell.KeptLoginGate();
  const std::string file = BlockedListFile(gate.Value, gate.Flag == 1, player::LocalPlayerId());
  const platform::FileSystem* files = shell.Files();
  // The file already held is not read again, which would throw away unsaved changes. A different
  // file replaces the list without writing the old one, so SaveList has to run before the player
  // or server changes.
  if (!files || file == HeldFile) return;
  ReadFile(*files, file);
  // Set even when the file did not exist, so that the first save can create it.
  HeldFile = file;
}

// Replaces the whole list; a missing file leaves it empty. A restored line "Ann=1234" becomes the
// row "Ann" with id 1234.
void TQo_BlockMsgList::ReadFile(const platform::FileSystem& files, const std::string& file) {
  List->Clear();
  Ids().clear();
  const std::optional<std::vector<uint8_t>> bytes = files.ReadAll(file);
  if (bytes) {
    const std::string text(bytes->begin(), bytes->end());
    size_t lineNo = 0;
    for (std::string_view scrambled : base::ReadLnLines(text)) {
      // Counted before blank lines are skipped, so the warning gives the line's real place in the
      // file.
      ++lineNo;
      if (scrambled.empty()) continue;
      const std::string line = ScrambleBlockedLine(scrambled);
      const size_t eq = line.find('=');
      const std::optional<int32_t> id =
          eq == std::string::npos ? std::nullopt : IdOf(std::string_view(line).substr(eq + 1));
      // A line without a name or a whole number is skipped and the rest still load. It is gone
      // after the next save, which writes only the rows held.
      if (eq == 0 || !id) {
        platform::LogWarning(file + ": line " + std::to_string(lineNo) + " is damaged; skipped");
        continue;
      }
      AppendRow(line.substr(0, eq), *id);
    }
  }
  RefreshUnblockButtons();
}

bool TQo_BlockMsgList::WriteFile(platform::FileSystem& files, const std::string& file) const {
  std::string text;
  // The shorter of the two lengths, so neither is read past its end.
  const size_t rows = std::min(static_cast<size_t>(List->Count()), Ids().size());
  for (size_t i = 0; i < rows; ++i)
    text += ScrambleBlockedLine(List->Items[i] + "=" + std::to_string(Ids()[i])) + "\r\n";
  return files.WriteAll(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void TQo_BlockMsgList::SaveList() {
  platform::FileSystem* files = base::Service<seams::RoadShell>().Files();
  // An empty HeldFile means no list was loaded, so nothing is written and a stored file is not
  // replaced by an empty one.
  if (HeldFile.empty() || !files) return;
  if (!WriteFile(*files, HeldFile)) platform::LogWarning(HeldFile + " could not be written");
}

void TQo_BlockMsgList::ClearList() {
  List->Clear();
  Editor->Clear();
  // Forgetting the path stops SaveList from writing the emptied rows over the file, and makes the
  // next LoadList read it again even for the same player. Any save must therefore come before this
  // call.
  HeldFile.clear();
  RefreshUnblockButtons();
}

}  // namespace chat
