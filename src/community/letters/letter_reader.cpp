/*
 * Runs the letter-reading window shared by the two record types, with the picture, folder and
 * notice helpers it uses. An arriving letter waits in Held, moves to Current when shown, and is
 * then appended to the log or dropped, as KeepShown says. LogPos tells whether a log record is on
 * view, and the moves behave differently for 0. The subclass must know its correspondent before
 * Show, because opening the log asks it for the path.
 */
#include "community/letters/letter_reader.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "chat/chat_calls.h"
#include "community/letters/letters.h"
#include "gamedb/game_tables.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "net/messages/road/road_records.h"
#include "platform/files/files.h"
#include "player/local_player_seam.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/widget_state.h"

namespace community {

void DrawPicture(const std::string& name, int32_t x, int32_t y) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  if (const int32_t index = db->GetPicIndex(name); index >= 0) db->Draw(index, x, y, 1, 0);
}

int32_t ItemIcon(uint16_t itemId) {
  const gamedb::TGameTables* tables = actors::Tables();
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  return tables && db ? tables->Item.IconOf(itemId, *db) : -1;
}

void DrawPictureIndex(int32_t index, int32_t x, int32_t y) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (db && index >= 0) db->Draw(index, x, y, 1, 0);
}

platform::FileSystem* LetterFiles() { return base::Service<seams::RoadShell>().Files(); }

std::string LocalLetterFolder(const char* folder) {
  const net::LoginGate gate = base::Service<seams::RoadShell>().KeptLoginGate();
  return LetterFolder(gate.Value, gate.Flag == 1, folder, player::LocalPlayerId());
}

void DeleteLetterFolder(const char* name, uint32_t roleId) {
  platform::FileSystem* files = LetterFiles();
  if (!files) return;
  const net::LoginGate gate = base::Service<seams::RoadShell>().KeptLoginGate();
  const std::string folder = LetterFolder(gate.Value, gate.Flag == 1, name, roleId);
  if (!files->DirExists(folder)) return;
  for (const std::string& file : files->List(folder)) {
    std::string lower = file;
    // Lower-cased for the test only, so "LOG1.DAT" matches too; the delete uses the name as
    // listed. std::tolower needs a non-negative value, hence the unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.ends_with(".dat")) files->Delete(folder + "\\" + file);
  }
  files->RemoveDir(folder);
}

void LetterNotice(const char* utf8, int32_t ms) { widgets::NoticeBoxes().ShowText(base::Big5Text(utf8), ms); }

void StartMailBlinkInUse() { chat::StartMailBlink(); }

template <class Rec>
TLetterReader<Rec>::TLetterReader() : Unread(Rec::kSize, [](std::span<const uint8_t> b) { return Rec::Key(b); }) {
  widgets::SetUpForm(*this, {.Picture = "form_MailReceive_1", .W = 250, .H = 376, .WholeRectangle = true}, {10, 50});
  widgets::PictureButton(this, "Btn_Close_s_1", 228, 23, 17, 17)->OnClick = [this] { Hide(); };
  TextView = new widgets::TQo_Memo(this);
  TextView->SetBounds(29, 84, 188, 198);
  TextView->ReadOnly = 1;
  TextView->MaxLength = kLetterTextBytes;
  TextView->Color = kWhite;
  ReplyButton = widgets::PictureButton(this, "btn_reply_1", 97, 285, 67, 25);
  DeleteButton = widgets::PictureButton(this, "btn_deleteMail_1", 167, 285, 67, 25);
  DeleteButton->OnClick = [this] { DeleteClick(); };
  PrevButton = widgets::PictureButton(this, "btn_PrevMail_1", 27, 285, 67, 25);
  PrevButton->OnClick = [this] { PrevLetter(); };
  NextButton = widgets::PictureButton(this, "btn_NextMail_1", 27, 310, 67, 25);
  NextButton->OnClick = [this] { NextLetter(); };
  widgets::TQo_FixedButton* close = widgets::PictureButton(this, "Btn_Close_1", 84, 347, 88, 25);
  close->SetHint("[ESC]");
  close->OnClick = [this] { Hide(); };
}

// With 1000 held the next one is refused. Id 101 is stored as 100, so an id compared with a held
// sender must go through HeldSenderId first.
template <class Rec>
bool TLetterReader<Rec>::HoldLetter(Rec letter) {
  if (HeldCount() >= kMaxHeld) {
    LetterNotice("訊息到達上限", 2000);
    return false;
  }
  letter.SenderId = HeldSenderId(letter.SenderId);
  Held.push_back(letter);
  return true;
}

// An invitation loses its 11-byte marker on view: "^inviation^Hello" is shown as "Hello". Shown
// keeps the full text, and Invitation later makes PaintButtonsAndCard draw the card.
template <class Rec>
void TLetterReader<Rec>::ShowLetter(const Rec& letter) {
  TextView->Clear(false);
  const std::string text = letter.Text.Get();
  Invitation = IsInvitation(text);
  TextView->AddLine(Invitation ? text.substr(kInvitationMarker.size()) : text);
  TextView->Color = kWhite;
  DateText = LetterDateText(letter.Time);
  Shown = letter;
}

template <class Rec>
void TLetterReader<Rec>::ShowLogRecord() {
  if (!Log) return;
  if (const std::optional<base::TRecordBytes> record = Log->Read(LogPos)) ShowLetter(Rec::FromBytes(*record));
}

template <class Rec>
void TLetterReader<Rec>::OpenLog() {
  PrevButton->Visible = 0;
  Log.reset();
  platform::FileSystem* files = LetterFiles();
  const std::string path = LogPath();
  if (!files || path.empty()) return;
  Log = std::make_unique<base::TRecordLog>(*files, Rec::kSize, [](std::span<const uint8_t> b) { return Rec::Key(b); });
  // An empty log (one a fault left behind) has nothing to step back to.
  if (Log->Open(path) && Log->Count() >= 1) PrevButton->Visible = 1;
}

template <class Rec>
void TLetterReader<Rec>::AppendToLog(const Rec& letter) {
  if (!KeepShown) return;
  if (!Log) OpenLog();
  if (!Log || !Log->Append(letter.ToBytes())) LetterNotice("無法儲存檔案", 1000);
}

// Current is emptied whether or not it was logged, so the calls from NextLetter, PrevLetter and
// Hide cannot file one letter twice.
template <class Rec>
void TLetterReader<Rec>::FileCurrent() {
  if (Current.Empty()) return;
  AppendToLog(Current);
  Current = Rec{};
}

// Call FileCurrent first: Current is emptied here at once, and a letter not yet filed would be
// lost.
template <class Rec>
bool TLetterReader<Rec>::TakeNextUnread() {
  Current = Rec{};
  PrevButton->Visible = 0;
  const int32_t index = NextUnreadIndex();
  if (index < 0 || index >= HeldCount()) return false;
  ShowLetter(Held[static_cast<size_t>(index)]);
  Current = Held[static_cast<size_t>(index)];
  Held.erase(Held.begin() + index);
  if (LogCount() >= 1) PrevButton->Visible = 1;
  return true;
}

// Returns true when a later log record was shown; false sends NextLetter on to the unread letters.
// At LogPos 0 it leaves before KeepShown is reset, so FileCurrent still sees a delete.
template <class Rec>
bool TLetterReader<Rec>::StepForwardInLog() {
  PrevButton->Visible = 0;
  if (!Log || !Log->IsOpen() || LogPos == 0) return false;
  if (!KeepShown) {
    Log->DeleteRecord(LogPos);
    // The records after the deleted one move down. With five records and record 3 deleted, LogPos
    // goes to 2, n is 4, and the step below shows record 3, formerly record 4.
    --LogPos;
  }
  const int32_t n = LogCount();
  bool moved = false;
  if (LogPos < n) {
    ++LogPos;
    ShowLogRecord();
    moved = true;
  }
  PrevButton->Visible = LogPos >= 2 ? 1 : 0;
  if (LogPos == n && !HasUnread()) NextButton->Visible = 0;
  KeepShown = 1;
  return moved;
}

// Later log records come first, then unread letters. Once no unread letter is left, Next is
// hidden, the subclass is told and the blink may stop.
template <class Rec>
void TLetterReader<Rec>::NextLetter() {
  if (StepForwardInLog()) return;
  FileCurrent();
  if (TakeNextUnread()) {
    LogPos = 0;
    KeepShown = 1;
  }
  if (HasUnread()) return;
  NextButton->Visible = 0;
  AllTaken();
  StopMailBlinkWhenAllRead();
}

template <class Rec>
void TLetterReader<Rec>::PrevLetter() {
  if (LogPos == 0) {
    // Nothing earlier to show: Hide also files the current letter, unless it was deleted.
    if (LogCount() == 0) return Hide();
    // The position is taken before FileCurrent below appends the unread letter. With four records,
    // LogPos becomes 4 and the letter is filed as record 5, so Next stays on and leads back to it;
    // filed first, it would come up again as the previous one.
    LogPos = static_cast<uint8_t>(LogCount());
    ShowLogRecord();
  } else if (LogPos == 1) {
    if (!KeepShown) {
      Log->DeleteRecord(1);
      if (LogCount() == 0) return Hide();
      // The record now first is shown: the deleted one must not stay on view.
      ShowLogRecord();
    }
  } else {
    // Records below the deleted one keep their numbers, so one step down is right either way.
    if (!KeepShown) Log->DeleteRecord(LogPos);
    --LogPos;
    ShowLogRecord();
  }
  FileCurrent();
  NextButton->Visible = HasUnread() || LogPos < LogCount() ? 1 : 0;
  PrevButton->Visible = LogPos > 1 ? 1 : 0;
  KeepShown = 1;
}

// The deletion happens inside the move, which sees KeepShown at 0: a log record is removed, an
// unread letter is simply not filed. The move goes forward while a later record or unread letter
// exists, otherwise back. PrevLetter hides the window when nothing is left, which is the sign for
// the notice.
template <class Rec>
void TLetterReader<Rec>::DeleteClick() {
  KeepShown = 0;
  const int32_t n = LogCount();
  if ((LogPos > 0 && LogPos < n) || HasUnread()) {
    NextLetter();
  } else {
    PrevLetter();
  }
  if (!Visible) LetterNotice(AllDeletedText(), 5000);
}

template <class Rec>
void TLetterReader<Rec>::Show() {
  LogPos = 0;
  KeepShown = 1;
  if (!Visible) {
    widgets::TQo_FixedForm::Show();
    OpenLog();
  }
  if (!HasUnread()) NextButton->Visible = 0;
}

template <class Rec>
void TLetterReader<Rec>::Hide() {
  widgets::TQo_FixedForm::Hide();
  // Filed while the log is still open; closing it first would make AppendToLog open it again.
  // OpenFor hides before it changes the correspondent, so the letter reaches the right log.
  FileCurrent();
  TextView->Clear(false);
  Invitation = false;
  if (Log) Log->Close();
  Log.reset();
}

// Unlike Hide, this drops the current letter without filing it.
template <class Rec>
void TLetterReader<Rec>::ClearLetters() {
  if (Log) Log->Close();
  Log.reset();
  Held.clear();
  Current = Rec{};
  Shown = Rec{};
  LogPos = 0;
  TextView->Clear(false);
  Invitation = false;
  KeepShown = 1;
  NextButton->Visible = 1;
  PrevButton->Visible = 1;
}

// Writes Held only; the letter on view is no longer in it and reaches the log through FileCurrent.
template <class Rec>
void TLetterReader<Rec>::SaveUnread(const std::string& path) {
  platform::FileSystem* files = LetterFiles();
  if (!files) return;
  std::vector<base::TRecordBytes> records;
  for (const Rec& letter : Held) records.push_back(letter.ToBytes());
  // A file that cannot be made and one that cannot be written fail alike
  // here: both say so.
  if (!base::TUnreadFile::Save(*files, path, records)) LetterNotice("無法儲存檔案", 1000);
}

// The keys of the held letters go along so that one already in memory is not returned. Nothing is
// put into Held here; the caller does that, as LoadUnread does through AddLetter.
template <class Rec>
std::vector<Rec> TLetterReader<Rec>::LoadUnreadRecords(const std::string& path,
                                                       const std::function<bool(const Rec&)>& shown) {
  platform::FileSystem* files = LetterFiles();
  if (!files) return {};
  std::unordered_set<std::string> held;
  for (const Rec& letter : Held) held.insert(letter.Key());
  std::function<bool(std::span<const uint8_t>)> taken;
  if (shown) taken = [&shown](std::span<const uint8_t> bytes) { return shown(Rec::FromBytes(bytes)); };
  std::vector<Rec> letters;
  for (const base::TRecordBytes& record : Unread.Load(*files, path, held, taken))
    letters.push_back(Rec::FromBytes(record));
  return letters;
}

// The effect ignores the top byte of AColor: white gets 2, other colours 0. An invitation's text
// keeps its colour.
template <class Rec>
void TLetterReader<Rec>::SetColor(TColor AColor) {
  widgets::TQo_FixedForm::SetColor(AColor);
  if (!Invitation) TextView->Color = AColor;
  TextEffect = (AColor & 0xFFFFFF) == kWhite ? 2 : 0;
}

template <class Rec>
void TLetterReader<Rec>::PaintButtonsAndCard(TPoint at) {
  if (Invitation) DrawPicture("form_invitation2", at.X + 19, at.Y + 56);
  // The grey pictures stand where the constructor put the hidden buttons, so the two sets of
  // offsets must change together.
  if (!NextButton->Visible) {
    DrawPicture("btn_NextMail_Gray_1", at.X + 27, at.Y + 310);
    DrawPicture("icon_NextMail_1", at.X + 27, at.Y + 310);
  }
  if (!PrevButton->Visible) {
    DrawPicture("btn_PrevMail_Gray_1", at.X + 27, at.Y + 285);
    DrawPicture("icon_PrevMail_1", at.X + 27, at.Y + 285);
  }
}

template <class Rec>
void TLetterReader<Rec>::DrawText(int32_t x, int32_t y, const std::string& big5) const {
  media::TextWriter.TextOut(x, y, TextEffect, kWhite, 0, 200, 16, big5, nullptr, 0, 0);
}

// The bodies live in this file, so a further record type needs its own line here to link.
template class TLetterReader<RecLetter>;
template class TLetterReader<RecMailboxLetter>;

}  // namespace community
