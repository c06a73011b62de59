#pragma once
// The house mailbox: letters to and from any player by name, through the
// mailbox utensil of the house. The reader and the writer share one place on
// the screen: showing one takes the other's position and hides it.
#include <cstdint>
#include <string>

#include "community/community_calls.h"
#include "community/letters/letter_reader.h"
#include "community/letters/letters.h"
#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/text/memo.h"
#include "widgets/windows/form.h"

namespace net {
class BodyReader;
}

namespace community {

// 0: a letter written at the mailbox goes out as 14/6; 1: a reply (or a
// letter from the strategic map) as 14/7. Only the strategic map and the
// reply change it.
extern uint8_t MailboxReplyMode;

class TReadFurMailBoxForm : public TLetterReader<RecMailboxLetter> {
 public:
  TReadFurMailBoxForm();
  ~TReadFurMailBoxForm() override;

  void AddLetter(uint32_t senderId, const std::string& senderName, double time, const std::string& text);
  int32_t UnreadCount() const { return HeldCount(); }
  void ReplyClick();
  void Clear();
  void SaveUnread();
  void LoadUnread();
  void DeleteAllLogs(uint32_t roleId);
  void Show() override;
  void Hide() override;
  void Paint() override;

  bool HasUnread() const override { return HeldCount() > 0; }
  int32_t NextUnreadIndex() const override { return Held.empty() ? -1 : 0; }
  std::string LogPath() const override;
  const char* AllDeletedText() const override { return "郵筒中的信件已全部刪除"; }

  int32_t LogNumber = 0;
  uint8_t AtMailbox = 0;
  int32_t MailboxIcon = -1;  // the mailbox utensil's item icon, looked up at Show
};

class TFurMailBoxForm : public widgets::TQo_Form {
 public:
  TFurMailBoxForm();
  ~TFurMailBoxForm() override;

  // The mailbox opened: by its utensil (0) or by the server (1).
  void Open(uint8_t atMailbox);
  void Reset();
  // True when the letter went out. A refused check keeps the window and the
  // text; past the checks the window closes and the text moves to SavedText
  // even when muted or out of the world.
  bool SendClick();
  void PastMailClick();
  // 14/16: kind 1 the answer to a letter, 2 a letter, 3 opened by the server.
  void RevMailbox(const net::BodyReader& body);
  void Show() override;
  void Hide() override;
  void Paint() override;

  widgets::TQo_Memo* TextBox = nullptr;
  widgets::TQo_Editor* Recipient = nullptr;
  std::string SavedText;
  uint8_t AtMailbox = 0;
  bool SendAllowed = false;
  int32_t MailboxIcon = -1;
};

TReadFurMailBoxForm* ReadFurMailBoxForm();
TFurMailBoxForm* FurMailBoxForm();
int32_t MailboxHeldCount();

}  // namespace community
