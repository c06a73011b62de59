#pragma once
// The reading window both letter readers share: the friend and organisation
// reader (TQo_ReadMailForm) and the house mailbox reader
// (TReadFurMailBoxForm). Unread letters are held in memory; the one shown is
// the current letter, filed into the correspondent's log when the reader
// moves on or hides, unless the delete button dropped it. Next and Previous
// step through the log; the keep flag, cleared by Delete, defers the
// deletion of a log record to the next move.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/record_log.h"
#include "community/letters/letters.h"
#include "widgets/buttons/button.h"
#include "widgets/text/memo.h"
#include "widgets/windows/form.h"

namespace platform {
class FileSystem;
}

namespace community {

// The program's files; nullptr while there are none.
platform::FileSystem* LetterFiles();
// The folder of a reader's files for the local player on the chosen server.
std::string LocalLetterFolder(const char* folder);
void LetterNotice(const char* utf8, int32_t ms);
// The picture of that name at the screen point, colour-keyed; nothing when absent.
void DrawPicture(const std::string& name, int32_t x, int32_t y);
// The same for a picture index (-1: nothing).
void DrawPictureIndex(int32_t index, int32_t x, int32_t y);
// The item's icon (TFItem.IconOf); -1 before the tables and pictures exist.
int32_t ItemIcon(uint16_t itemId);
// A deleted role's letter folder on the chosen server: its ".dat" files, then the folder.
void DeleteLetterFolder(const char* folder, uint32_t roleId);
// The blink of the input bar in use stops once no reader holds a letter.
void StopMailBlinkWhenAllRead();
void StartMailBlinkInUse();

template <class Rec>
class TLetterReader : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kMaxHeld = 1000;

  TLetterReader();

  // ---- what the subclass decides
  // True while the shown person (or the mailbox) still holds unread letters.
  virtual bool HasUnread() const = 0;
  // The held letter to take next; -1 when none.
  virtual int32_t NextUnreadIndex() const = 0;
  // The log of the shown person; "" when none can be named.
  virtual std::string LogPath() const = 0;
  // Nothing unread is left for the shown person.
  virtual void AllTaken() {}
  virtual const char* AllDeletedText() const = 0;

  // ---- the buttons
  void NextLetter();
  void PrevLetter();
  void DeleteClick();

  // Stores an arriving letter; false (with "訊息到達上限") when 1000 are held.
  bool HoldLetter(Rec letter);
  int32_t HeldCount() const { return static_cast<int32_t>(Held.size()); }
  void Show() override;
  void Hide() override;
  // Drops everything: no log, no letters, buttons back.
  void ClearLetters();
  // The unread-letter file: written at the logout, read once per login.
  void SaveUnread(const std::string& path);
  // The file's letters not held yet; those `shown` takes are held at once
  // (a copy of one later in the file goes), the others only stay in the file.
  std::vector<Rec> LoadUnreadRecords(const std::string& path, const std::function<bool(const Rec&)>& shown = {});
  void ResetSession() { Unread.ResetSession(); }

  // ---- fields
  std::vector<Rec> Held;  // oldest first
  Rec Current{};          // the unread letter shown
  Rec Shown{};            // the letter on view, unread or from the log
  uint8_t LogPos = 0;     // 0 no log letter shown, else its record number
  uint8_t KeepShown = 1;
  bool Invitation = false;
  std::string DateText;
  uint8_t TextEffect = 0;

  widgets::TQo_Memo* TextView = nullptr;
  widgets::TQo_FixedButton* ReplyButton = nullptr;
  widgets::TQo_FixedButton* DeleteButton = nullptr;
  widgets::TQo_FixedButton* PrevButton = nullptr;
  widgets::TQo_FixedButton* NextButton = nullptr;

 protected:
  void OpenLog();
  void AppendToLog(const Rec& letter);
  void ShowLetter(const Rec& letter);
  void PaintButtonsAndCard(TPoint at);
  void DrawText(int32_t x, int32_t y, const std::string& big5) const;
  void SetColor(TColor AColor) override;
  std::unique_ptr<base::TRecordLog> Log;

 private:
  bool TakeNextUnread();
  bool StepForwardInLog();
  void ShowLogRecord();
  int32_t LogCount() const { return Log && Log->IsOpen() ? Log->Count() : 0; }
  void FileCurrent();
  base::TUnreadFile Unread;
};

}  // namespace community
