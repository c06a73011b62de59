#pragma once
// The town message window (TTownRecordForm): the player reads the unread
// town messages one by one, each going to the role's log as he moves on, and
// pages back through the log. A deleted message never reaches the log.
#include <cstdint>
#include <functional>
#include <string>

#include "city/town_record/town_record.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace city {

class TTownRecordForm : public widgets::TQo_Form {
 public:
  static constexpr int32_t kWidth = 320, kHeight = 240;
  TTownRecordForm();
  ~TTownRecordForm() override;

  // The store the window reads; the program's town log unless a test sets one.
  std::function<TTownRecord*()> Store;

  void Show() override;
  void Hide() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  void NextClick();
  void PrevClick();
  void DeleteClick();
  void NewestClick();
  void EnterClick();
  void OpenFromMainBar();
  void OpenFromBuilding();
  void SetEnterButton(bool shown);
  // A report arrived: shown at once while the window is open.
  void MessageAdded();

  // The lines DrawWrapped cuts a text into: 30 bytes each.
  static std::vector<std::string> WrappedLines(const std::string& text);

  uint8_t KeepShown = 1;
  uint8_t LogIndex = 0;
  RecTownMessage Pending;
  std::string TextHolder, MessageText, DateText;
  widgets::TQo_FixedButton* EnterButton = nullptr;
  widgets::TQo_FixedButton* PrevButton = nullptr;
  widgets::TQo_FixedButton* NextButton = nullptr;
  widgets::TQo_FixedButton* NewestButton = nullptr;
  widgets::TQo_FixedButton* DeleteButton = nullptr;
  widgets::TQo_FixedButton* ReplyButton = nullptr;

 private:
  TTownRecord* Town() const { return Store ? Store() : nullptr; }
  int32_t LogCount() const;
  void ShowRecord(const RecTownMessage& record);
  bool TakeUnread();
  bool StepLog();
  void FilePending();
  void DrawMessage();
  void DrawWrapped(const std::string& text, int32_t x, int32_t y);
};

TTownRecordForm* TownRecordForm();

}  // namespace city
