#pragma once
// Friend and organisation letters: the reader (two instances, kind 0 for
// friends and kind 1 for organisation members) and the writer.
#include <cstdint>
#include <string>

#include "community/letters/letter_figure.h"
#include "community/letters/letter_reader.h"
#include "community/letters/letters.h"
#include "widgets/buttons/button.h"
#include "widgets/text/memo.h"
#include "widgets/windows/form.h"

namespace community {

class TQo_ReadMailForm : public TLetterReader<RecLetter> {
 public:
  static constexpr const char* kFolders[2] = {"MsgFriendLog", "MsgArmyLog"};

  explicit TQo_ReadMailForm(uint8_t kind);
  ~TQo_ReadMailForm() override;

  // Also known as AddMail: a letter from the server or the unread file.
  void AddLetter(uint32_t senderId, const std::string& big5, double time);
  // Held letters from the correspondent.
  int32_t UnreadCount() const;
  // Whether a held letter is from the person.
  bool HeldFrom(uint32_t id) const;
  // Opens on the correspondent's oldest unread letter; false when the
  // reader holds none from anybody.
  bool OpenOldestSender();
  void OpenFor(uint32_t correspondentId);
  void ReplyClick();
  // The logout: the held letters to the unread file, then nothing held.
  void SaveUnread();
  // Once per login, after the friends list (14/5) or the member list (39/2)
  // (also known as LoadLogs).
  void LoadUnread();
  // The deleted role's files: its logs and its unread file.
  void DeleteAllLogs(uint32_t roleId);
  void Clear();

  bool HasUnread() const override { return UnreadCount() > 0; }
  int32_t NextUnreadIndex() const override;
  std::string LogPath() const override;
  void AllTaken() override;
  const char* AllDeletedText() const override { return "此人來信已全部刪除"; }
  void Paint() override;

  uint8_t Kind = 0;  // 0 friend letters, 1 organisation letters
  uint32_t CorrespondentId = 0;
  TLetterFigure Figure{true};  // the correspondent as last drawn

 private:
  void SetUnreadMark(uint32_t id, bool on);
};

class TQo_SendMailForm : public widgets::TQo_Form {
 public:
  static constexpr int32_t kWriterTextBytes = 159;

  TQo_SendMailForm();
  ~TQo_SendMailForm() override;

  // Kinds: 0 a friend, 1 a member, 2 ticked friends, 3 ticked members, 4 a
  // notice's author (named by AuthorName).
  void OpenFor(uint8_t kind, uint32_t addresseeId, const std::string& authorName);
  // Sends the text box; false when nothing went out. Any text closes the
  // writer; not connected, muted or without an addressee the text stays.
  bool SendClick();
  void PastMailClick();
  void CloseClick();
  void Show() override;
  void Paint() override;

  uint8_t Kind = 0;
  uint32_t AddresseeId = 0;
  std::string AuthorName;
  // Set = muted (16/3); also the may-talk byte of the chat bars.
  uint8_t MailMuted = 0;
  widgets::TQo_Memo* TextBox = nullptr;
  // A notice's author is written with the letter paper's icon beside.
  static constexpr uint16_t kReplyItemId = 39109;
  int32_t ReplyIcon = -1;
  TLetterFigure Figure{true};  // the addressee as last drawn
};

// The program's windows; nullptr before the set-up made them.
TQo_ReadMailForm* ReadMailForm(uint8_t kind);
TQo_SendMailForm* SendMailForm();

// The bars' mail icon and the friends list: opens the first reader with a
// waiting letter; false when none waits.
bool OpenUnreadMail(uint8_t kind);
// Letters held by both readers.
int32_t HeldMailCount();

}  // namespace community
