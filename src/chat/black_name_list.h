#pragma once
// The black list (TZK_BlackNameListForm): at most 20 players the server
// keeps for this player, whose chat lines the client drops. The server owns
// the list: the window asks it to add or remove one player at a time, keeps
// that request pending until any 14/13 answer, and shows the copy it is sent.
#include <array>
#include <cstdint>
#include <string>

#include "widgets/buttons/button.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/lists/select_text.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace net {
class BodyReader;
}

namespace chat {

// Ids 1..30, 91..93 and 100..500 (a second character's id reduced first):
// staff kinds 2, 3, 4 and 105..107, which can never be listed.
bool IsBlackListGameMaster(int32_t id);

class TZK_BlackNameListForm : public widgets::TQo_Form {
 public:
  static constexpr int32_t kMaxEntries = 20;
  static constexpr size_t kNameBytes = 14;

  struct TEntry {
    int32_t Id = 0;
    std::string Name;
    bool operator==(const TEntry&) const = default;
  };

  TZK_BlackNameListForm();
  ~TZK_BlackNameListForm() override;

  void AddClick();
  void DeleteClick();
  // 14/13 and 14/14, the whole body.
  void RevBlackList(const net::BodyReader& body);
  void RevRefusedNotice(const net::BodyReader& body);  // also known as RevBlocked
  // Records 1..20 hold the id with exactly that name. Also known as IsBlocked.
  bool IsListed(int32_t id, const std::string& name) const;
  // Table, count and pending request emptied, the shown rows too (the
  // creation and the logout).
  void ClearAll();
  bool Pending() const { return PendingId != 0 || !PendingName.empty(); }
  // The whisper target's name, ready to be listed.
  void SetEditorName(const std::string& name);
  void RefillList();

  std::array<TEntry, kMaxEntries + 1> Entries{};  // record 0 stays empty
  int32_t Count = 0;
  int32_t PendingId = 0;
  std::string PendingName;
  int32_t PendingIndex = -1;

  widgets::TQo_Editor* NameEditor = nullptr;
  widgets::TQo_FixedButton *AddButton = nullptr, *DeleteButton = nullptr;
  widgets::TQo_FixedButton *CloseSmall = nullptr, *CloseButton = nullptr;
  widgets::TQo_SelectText* List = nullptr;
  widgets::TQo_ScrollButton* ScrollBar = nullptr;
  widgets::TQo_FixedButton *UpButton = nullptr, *DownButton = nullptr;

 private:
  void ReadList(const net::BodyReader& body);
  void AddConfirmed();
  void RemoveConfirmed();
  void ClearTable();
  void ClearPending();
};

// The program's one window; nullptr before the windows are made.
TZK_BlackNameListForm* BlackNameListForm();
// Whether a received chat line is dropped: kinds 1, 2, 3, 5, 6, 7 and 10 of a
// listed speaker, never without the window.
bool IsBlackListedLine(int kind, int32_t speakerId, const std::string& speakerName);

}  // namespace chat
