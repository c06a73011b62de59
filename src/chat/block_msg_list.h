#pragma once
// The blocked-message list (TQo_BlockMsgList): the players whose chat lines
// the player does not want to see. It lives only on this client, in
// "user\Server<n>\BlkLst<k>.dat", one scrambled "name=id" line a player; it
// is loaded on entering the world and saved and emptied at logout. The
// window edits it: a name typed and blocked, a row's button unblocks.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/buttons/button.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/lists/select_text.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"
#include "widgets/windows/panel.h"

namespace platform {
class FileSystem;
}

namespace chat {

// Both fixed values of the file are our own: every byte of a line is XORed
// with the key (control bytes stay control bytes, so a scrambled line never
// holds a line end), and the player id is XORed with the mask for k.
inline constexpr uint8_t kBlockedLineKey = 0x17;
inline constexpr uint8_t kBlockedFileMask = 0x3C;

// The same routine scrambles and unscrambles.
std::string ScrambleBlockedLine(std::string_view line);
// "user\Server<n>\BlkLst<k>.dat" of a player on a server.
std::string BlockedListFile(uint16_t server, bool shared, uint32_t playerId);

// True when the id is blocked: the chat windows drop the speaker's lines.
bool IsMsgBlocked(int32_t playerId);
// The blocked ids, entry i the id of row i of the window.
const std::vector<int32_t>& BlockedIds();
// Drops the blocked ids (the logout, right after ClearList).
void ClearBlockedIds();

class TQo_BlockMsgList : public widgets::TQo_Form {
 public:
  static constexpr int32_t kRows = 10;
  static constexpr int32_t kNoticeMs = 2000;

  TQo_BlockMsgList();
  ~TQo_BlockMsgList() override;

  // Shown, then the unblock buttons refreshed.
  void Show() override;
  void Paint() override;

  // The editor's text blocked (the add button, Enter in the editor).
  void AddClick();
  // The unblock button of visible row r.
  void UnblockClick(int32_t row);
  void RefreshUnblockButtons();

  // The file of the local player on the login's server. The list becomes
  // the file's (a missing file: empty); a second load of the file already
  // held keeps the rows, which are that file and the edits since. Appending
  // the file at every scene entry instead would save each name twice and
  // double the file each session.
  void LoadList();
  // The rows with their ids into the file they were loaded from; nothing
  // before a load.
  void SaveList();
  // Empties the rows and the editor (the logout), and forgets the file held,
  // so that the next login loads again.
  void ClearList();
  // The rows of a file; damaged lines (no "=", no decimal id) are skipped
  // with a log line, so names and ids stay in step.
  void ReadFile(const platform::FileSystem& files, const std::string& file);
  bool WriteFile(platform::FileSystem& files, const std::string& file) const;

  widgets::TQo_FixedButton *CloseSmall = nullptr, *CloseButton = nullptr;
  widgets::TQo_panel* ListPanel = nullptr;
  widgets::TQo_SelectText* List = nullptr;
  std::array<widgets::TQo_FixedButton*, kRows> UnblockButtons{};
  widgets::TQo_ScrollButton* ScrollBar = nullptr;
  widgets::TQo_Editor* Editor = nullptr;
  widgets::TQo_FixedButton* BlockButton = nullptr;
  int32_t BlockIcon = -1;
  // The file the rows belong to; empty before the first load and after the
  // logout.
  std::string HeldFile;

 private:
  void AppendRow(const std::string& name, int32_t id);
};

// The program's one window; nullptr before the windows are made.
TQo_BlockMsgList* BlockMsgList();

}  // namespace chat
