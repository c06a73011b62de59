#pragma once
// The two windows the server opens with message group 36: the announcement
// (TVH_AnnounceForm), a read-only text, and a place's leave-word board
// (TVH_LeaveWordForm): up to 500 short messages with their writers' names,
// times and figures, of which a player keeps at most 3. Closing either with
// its close buttons lets a waiting event script go on.
#include <cstdint>
#include <string>

#include "chat/chat_calls.h"
#include "widgets/buttons/button.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/lists/img_list_box.h"
#include "widgets/text/editor.h"
#include "widgets/text/memo.h"
#include "widgets/windows/form.h"
#include "widgets/windows/panel.h"

namespace net {
class BodyReader;
}

namespace chat {

class TVH_AnnounceForm : public widgets::TQo_Form {
 public:
  TVH_AnnounceForm();
  ~TVH_AnnounceForm() override;
  void Show() override;
  // The memo emptied and given the text. Also known as RefreshText.
  void ShowText();
  void CloseClick();
  void CloseByEsc() override { CloseClick(); }

  std::string Text;
  widgets::TQo_panel* Panel = nullptr;
  widgets::TQo_Memo* Memo = nullptr;
  widgets::TQo_ScrollButton* ScrollBar = nullptr;
  widgets::TQo_FixedButton *CloseSmall = nullptr, *CloseButton = nullptr;
};

class TVH_LeaveWordForm : public widgets::TQo_Form {
 public:
  static constexpr int32_t kPageRows = 5;
  static constexpr int32_t kMaxEntries = 500;
  static constexpr size_t kTextBytes = 60;
  static constexpr int32_t kOwnLimit = 3;
  enum : uint8_t { kNone = 0, kRemoving = 1, kPosting = 2 };

  TVH_LeaveWordForm();
  ~TVH_LeaveWordForm() override;
  void Show() override;
  void Paint() override;
  void SetColor(TColor AColor) override;
  // Nothing while a request is pending.
  void CloseClick();
  void CloseByEsc() override { CloseClick(); }

  void LeaveWord();
  void ClearOwnWord();
  void DoForwardFind();
  void PickWord(int32_t index);
  void WhisperToWriter(int32_t index);
  void SetOwnLook1(uint32_t playerId, uint32_t value);
  void SetOwnLook2(uint32_t playerId, uint32_t value);
  void PrevPage();
  void NextPage();
  void ScrollToEnd();
  void UpdatePages();

  // 36/4, 36/5, 36/6, 36/7 with the whole body; a fault is logged.
  void RevAllLeaveWord(const net::BodyReader& body);
  void RevLeaveWord(const net::BodyReader& body);
  void RevClearLeaveWord(const net::BodyReader& body);
  void RevDone(const net::BodyReader& body);

  int32_t Count() const { return List->Count(); }
  int32_t Marked() const { return List->ChosenIndex; }
  const std::string& WriterOf(int32_t index) const;

  uint8_t PendingRequest = kNone;
  uint8_t PageCount = 0, CurrentPage = 0;
  widgets::TVH_RoleImgList* List = nullptr;
  widgets::TQo_Editor *MessageEditor = nullptr, *SearchEditor = nullptr;
  widgets::TQo_FixedButton *SeekButton = nullptr, *OkButton = nullptr, *ClearButton = nullptr;
  widgets::TQo_FixedButton *CloseSmall = nullptr, *CloseButton = nullptr;
  widgets::TQo_FixedButton *PrevButton = nullptr, *NextButton = nullptr;

 private:
  void AddEntry(const std::string& text, const std::string& name, const std::string& time,
                const widgets::TLookRecord& look);
  void ShowLast();
  bool IsMine(int32_t index) const;
};

TVH_AnnounceForm* AnnounceForm();
TVH_LeaveWordForm* LeaveWordForm();

// The writer's name and look record as a new message shows them: the
// player's own, a known player's, or "佚名" with look numbers 444444444.
struct TWriterLook {
  std::string Name;
  widgets::TLookRecord Look{};
};
TWriterLook WriterLookOf(uint32_t writerId);
// Nine look digits as one decimal number (each digit taken modulo 10).
uint32_t LookNumber(const uint8_t* digits);

}  // namespace chat
