/*
 * Shows town messages one at a time and pages between unread ones and the log. LogIndex is the
 * 1-based log record on screen, or 0 when none is; an unread message taken from the store sits in
 * Pending until the player moves on or closes the window. Deleting sets KeepShown to 0, and the
 * following step in either direction carries it out, on the log record or by dropping Pending.
 * Show opens the log and Hide files Pending before closing it.
 */
#include "city/town_record/town_record_form.h"

#include <algorithm>

#include "base/big5_text.h"
#include "base/date_text.h"
#include "base/text_cut.h"
#include "city/city_manage.h"
#include "city/city_seams.h"
#include "city/structures/struct_manage.h"
#include "media/text/text_writer.h"
#include "seams/hud.h"
#include "widgets/boxes/notice_box.h"

namespace city {

namespace {

TTownRecordForm* theForm = nullptr;
constexpr size_t kLineBytes = 30;
// The previous button pages through this many log records at most.
constexpr int32_t kMostPaged = 255;

}  // namespace

TTownRecordForm* TownRecordForm() { return theForm; }

TTownRecordForm::TTownRecordForm() {
  Name = "TTownRecordForm";
  widgets::SetUpCentredForm(*this, {.Picture = "form_TownMsg", .W = kWidth, .H = kHeight, .SrcW = 320, .SrcH = 240});
  SetBorders(75, 90, 53, 80);
  Store = [] { return TownRecord(); };
  widgets::PictureButton(this, "Btn_Close_s_1", kWidth - 23, 23, 17, 17)->OnClick = [this] { Hide(); };
  widgets::PictureButton(this, "Btn_Close_2", 130, 210, 67, 25)->OnClick = [this] { Hide(); };
  EnterButton = widgets::PictureButton(this, "Btn_Enter", 127, 125, 67, 25);
  EnterButton->OnClick = [this] { EnterClick(); };
  // These gray pictures lie at the same places as the previous and next buttons made below, x 27
  // and 97, and stay there when those are hidden.
  for (const auto& [picture, x] : {std::pair{"btn_NextMail_Gray_1", 97}, std::pair{"btn_PrevMail_Gray_1", 27}}) {
    auto* gray = new widgets::TQo_panel(this);
    gray->SetPicture(picture, x, 180, 67, 25, 1, 0, 0, 67, 25);
  }
  ReplyButton = widgets::PictureButton(this, "btn_reply_1", 27, 180, 67, 25);
  ReplyButton->Visible = 0;
  PrevButton = widgets::PictureButton(this, "btn_PrevMail_1", 27, 180, 67, 25);
  PrevButton->OnClick = [this] { PrevClick(); };
  NextButton = widgets::PictureButton(this, "btn_NextMail_1", 97, 180, 67, 25);
  NextButton->OnClick = [this] { NextClick(); };
  NewestButton = widgets::PictureButton(this, "form_Town_ReNew", 167, 180, 67, 25);
  NewestButton->OnClick = [this] { NewestClick(); };
  DeleteButton = widgets::PictureButton(this, "btn_deleteMail_1", 237, 180, 67, 25);
  DeleteButton->OnClick = [this] { DeleteClick(); };
  // The first form made is the one TownRecordForm() returns; later ones leave it in place.
  if (!theForm) theForm = this;
}

TTownRecordForm::~TTownRecordForm() {
  if (theForm == this) theForm = nullptr;
}

// Counts 0 for a closed log instead of opening it, unlike the store's own LogCount.
int32_t TTownRecordForm::LogCount() const {
  TTownRecord* town = Town();
  return town && town->LogOpen() ? std::min(town->LogCount(), kMostPaged) : 0;
}

void TTownRecordForm::ShowRecord(const RecTownMessage& record) {
  TextHolder = record.Text;
  MessageText = record.Text;
  DateText = base::DateAndTimeText(record.Time);
}

// A message the player has moved on from goes to the log, unless deleted.
void TTownRecordForm::FilePending() {
  TTownRecord* town = Town();
  if (!Pending.Empty() && KeepShown != 0 && town) town->AppendToLog(Pending);
  // Cleared whether filed or dropped, so a second call, such as the one from Hide, does not append
  // the message again.
  Pending = {};
}

// Overwrites Pending, so FilePending has to run before it.
bool TTownRecordForm::TakeUnread() {
  TTownRecord* town = Town();
  Pending = {};
  PrevButton->Visible = 0;
  bool took = false;
  if (town) {
    if (const std::optional<RecTownMessage> m = town->TakeUnread()) {
      ShowRecord(*m);
      Pending = *m;
      took = true;
    }
  }
  if (town && town->LogCount() >= 1) PrevButton->Visible = 1;
  return took;
}

bool TTownRecordForm::StepLog() {
  TTownRecord* town = Town();
  PrevButton->Visible = 0;
  if (!town || !town->LogOpen() || LogIndex == 0) return false;
  // Stepping back after the deletion lets the increment below land on the record that moved up.
  // Deleting 3 of 5 gives index 2 and count 4, then index 3, which was record 4. Deleting 5 of 5
  // leaves index 4 and count 4, so nothing moves and NextClick goes on to the unread list.
  if (KeepShown == 0) {
    town->DeleteLogRecord(LogIndex);
    --LogIndex;
  }
  const int32_t m = LogCount();
  bool moved = false;
  if (LogIndex < m) {
    ++LogIndex;
    if (const std::optional<RecTownMessage> r = town->LogRecord(LogIndex)) ShowRecord(*r);
    moved = true;
  }
  if (LogIndex > 1) PrevButton->Visible = 1;
  if (LogIndex == m && town->Unread.empty()) NextButton->Visible = 0;
  KeepShown = 1;
  return moved;
}

// Newer log records come first, then the oldest unread message. With LogIndex 0 StepLog returns
// early and leaves KeepShown alone, so FilePending still sees a deletion.
void TTownRecordForm::NextClick() {
  if (StepLog()) return;
  FilePending();
  TTownRecord* town = Town();
  if (TakeUnread()) {
    LogIndex = 0;
    KeepShown = 1;
  }
  if (!town || town->Unread.empty()) NextButton->Visible = 0;
}

void TTownRecordForm::PrevClick() {
  TTownRecord* town = Town();
  if (!town) return Hide();
  // Counted before FilePending appends. With 5 records and an unread message on screen, record 5
  // is shown, the message is then filed as record 6, and the next button leads back to it.
  int32_t m = LogCount();
  if (LogIndex == 0) {
    if (!town->LogOpen() || m == 0) return Hide();
    LogIndex = static_cast<uint8_t>(m);
    if (const std::optional<RecTownMessage> r = town->LogRecord(LogIndex)) ShowRecord(*r);
  } else if (LogIndex == 1) {
    if (KeepShown == 0) {
      town->DeleteLogRecord(1);
      if (LogCount() == 0) return Hide();
      // The record that moved into the first place is shown, not the deleted one.
      if (const std::optional<RecTownMessage> r = town->LogRecord(1)) ShowRecord(*r);
    }
  } else {
    // Records before the deleted one keep their numbers, so the step down is the same with or
    // without a deletion.
    if (KeepShown == 0) town->DeleteLogRecord(LogIndex);
    --LogIndex;
    if (LogIndex == 1) PrevButton->Visible = 0;
    if (const std::optional<RecTownMessage> r = town->LogRecord(LogIndex)) ShowRecord(*r);
  }
  FilePending();
  m = LogCount();
  NextButton->Visible = !town->Unread.empty() || LogIndex < m ? 1 : 0;
  PrevButton->Visible = LogIndex > 1 ? 1 : 0;
  KeepShown = 1;
}

void TTownRecordForm::DeleteClick() {
  // Just a mark: StepLog, PrevClick or FilePending acts on it. The step goes forward while a later
  // record or an unread message exists, otherwise back.
  KeepShown = 0;
  TTownRecord* town = Town();
  const int32_t m = LogCount();
  if (LogIndex > 0 && LogIndex < m)
    NextClick();
  else if (town && !town->Unread.empty())
    NextClick();
  else
    PrevClick();
  // PrevClick hides the form when nothing is left to show, which is how the end of the messages is
  // noticed here.
  if (!Visible) widgets::NoticeBoxes().ShowText(base::Big5Text("訊息已全部刪除"), 5000);
}

void TTownRecordForm::NewestClick() {
  TTownRecord* town = Town();
  const int32_t m = LogCount();
  if (!town || m == 0) return Hide();
  LogIndex = static_cast<uint8_t>(m);
  if (const std::optional<RecTownMessage> r = town->LogRecord(LogIndex)) ShowRecord(*r);
}

void TTownRecordForm::EnterClick() { AskEnterCitySystem(true); }

void TTownRecordForm::SetEnterButton(bool shown) { EnterButton->Visible = shown ? 1 : 0; }

void TTownRecordForm::OpenFromMainBar() {
  SetEnterButton(!TStructManage::InCityScene());
  Show();
}

void TTownRecordForm::OpenFromBuilding() {
  SetEnterButton(false);
  Show();
}

// An open window steps on by itself: to the next log record if there is one, otherwise to the
// unread message.
void TTownRecordForm::MessageAdded() {
  if (Visible) NextClick();
}

void TTownRecordForm::Show() {
  TTownRecord* town = Town();
  LogIndex = 0;
  KeepShown = 1;
  if (town) town->ResetCounters();
  base::Service<seams::Hud>().SetCityButtonFlash(false);
  // With LogIndex just set to 0, this skips the log and takes the next unread message.
  if (Visible) return NextClick();
  widgets::TQo_Form::Show();
  PrevButton->Visible = 0;
  if (town) town->CompactLog();
  if (town && town->LogOpen()) PrevButton->Visible = 1;
  NextButton->Visible = town && !town->Unread.empty() ? 1 : 0;
  // Hide empties TextHolder, so a reopened window fetches an unread message here; if none waits,
  // the text stays empty and DrawMessage says so.
  if (TextHolder.empty()) NextClick();
}

void TTownRecordForm::Hide() {
  widgets::TQo_Form::Hide();
  TTownRecord* town = Town();
  if (town) town->ResetCounters();
  // Has to come before CloseLog, since appending would open the log again.
  FilePending();
  TextHolder.clear();
  MessageText.clear();
  DateText.clear();
  if (town) town->CloseLog();
}

std::vector<std::string> TTownRecordForm::WrappedLines(const std::string& text) {
  std::vector<std::string> lines;
  // A line ends a byte early rather than split a double-byte character.
  for (size_t at = 0; at < text.size();) {
    std::string line = base::CutForDisplay(text.substr(at), static_cast<int>(kLineBytes));
    // Takes one byte when the cut yields nothing, as a lone lead byte may, so the loop always
    // advances.
    if (line.empty()) line = text.substr(at, 1);
    at += line.size();
    lines.push_back(std::move(line));
  }
  return lines;
}

void TTownRecordForm::DrawWrapped(const std::string& text, int32_t x, int32_t y) {
  const std::vector<std::string> lines = WrappedLines(text);
  for (size_t i = 0; i < lines.size(); ++i)
    media::TextWriter.TextOut(x, y + 15 * static_cast<int32_t>(i), 0, kWhite, 0, static_cast<int32_t>(kLineBytes * 8),
                              15, lines[i], nullptr, 0, 0);
}

void TTownRecordForm::DrawMessage() {
  const TPoint at = GetScreenPos();
  if (TextHolder.empty()) {
    const std::string none = base::Big5Text("沒有任何資訊");
    media::TextWriter.TextOut(at.X + W / 2 - 48, at.Y + 102, 0, kWhite, 0, media::LineWidth16(none), 0, none, nullptr,
                              0, 0);
    return;
  }
  DrawWrapped(DateText, at.X + 40, at.Y + 60);
  DrawWrapped(MessageText, at.X + 40, at.Y + 80);
}

void TTownRecordForm::FramePass(widgets::TQo_HInputDevice& Device) {
  // The base pass runs first, so the text is drawn after the form's own picture and controls.
  widgets::TQo_Form::FramePass(Device);
  if (Visible) DrawMessage();
}

}  // namespace city
