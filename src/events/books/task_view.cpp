/*
 * Lists the player's finished and current tasks and shows the step text of the selected one.
 * RefreshList fills TaskList with names and CodeList, row for row, with the task id followed by a
 * status digit, 4 for done and 3 for in progress. SelectTask and UpdatePage read those codes back,
 * so the two lists must grow and be cleared together. Paging moves the hidden TaskBar, and the
 * list takes its top row from it.
 */
#include "events/books/task_view.h"

#include <algorithm>

#include "base/big5_text.h"
#include "base/user_settings.h"
#include "events/event_manage.h"
#include "gamedb/characters/mark_table.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/text/text_writer.h"
#include "net/messages/player/mark_messages.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "widgets/widget_state.h"

namespace events {
namespace {

Txw_TaskView* g_view = nullptr;

constexpr TColor kDoneColour = 0x808080, kOpenColour = 0xFF0000;
constexpr uint16_t kCompletionNumbers = 800;
constexpr int32_t kMaxProgress = 100;
// The section of a step text that is shown once the task is no longer held.
constexpr int kEndedSection = 99;
constexpr int32_t kPageMemoCentre = 115, kPageMemoY = 300;
constexpr const char* kStartIcon = "icon_start_1";
constexpr uint8_t kDropTask = 2, kEndedTask = 3, kCompleteTask = 6;

}  // namespace

void TMarkKeyIndex::Use(const gamedb::TFMark& marks) {
  // The table is known by its address and record count, which makes repeated calls cheap enough
  // for AddCurrentTask to make one per held mark.
  if (table_ == &marks && count_ == marks.Count()) return;
  table_ = &marks;
  count_ = marks.Count();
  const gamedb::TTableFile& rows = marks.Rows();
  // One slot for every 16-bit key, so a look-up needs no range check; 0 means no record, as record
  // 0 is the header.
  byKey_.assign(65536, 0);
  // The extra last slot is the end mark that the backward loop reads from. With keys 0, 0, 7, 0 in
  // records 1 to 4, records 1 to 3 lead to 3 and record 4 leads to 5, the count plus 1.
  nextTask_.assign(count_ + 2, count_ + 1);
  // Backwards, so the first record of each key is the one kept; the header
  // (record 0) carries the version, no key.
  for (uint32_t i = count_ + 1; i-- > 1;) {
    const uint16_t key = rows.U16(i, gamedb::MarkOffset::Key);
    if (key != 0) byKey_[key] = static_cast<uint16_t>(i);
    nextTask_[i] = key != 0 ? i : nextTask_[i + 1];
  }
}

// The table is empty until the first Use, and then no key is found.
uint16_t TMarkKeyIndex::IndexOfKey(uint16_t key) const { return byKey_.empty() ? 0 : byKey_[key]; }

uint32_t TMarkKeyIndex::TaskRecordFrom(uint32_t a) const { return a < nextTask_.size() ? nextTask_[a] : count_ + 1; }

void Txw_SelectText::MouseWheelDown(uint8_t /*Shift*/, TPoint /*MousePos*/, bool& /*Handled*/) {
  if (!NoWheel) ScrollDown();
}
void Txw_SelectText::MouseWheelUp(uint8_t /*Shift*/, TPoint /*MousePos*/, bool& /*Handled*/) {
  if (!NoWheel) ScrollUp();
}

bool StepSection(const std::string& raw, int section, std::string& out) {
  // Plain text becomes section 01, so "abc" is read as "#01abc" and the loop below meets a section
  // number before any text.
  const std::string text = !raw.empty() && raw[0] == '#' ? raw : "#01" + raw;
  std::array<std::string, 100> sections;
  int current = -1;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '#') {
      // A section number that occurs twice gathers both texts, in their order.
      if (current >= 0) sections[static_cast<size_t>(current)] += text[i];
      continue;
    }
    const auto digit = [&](size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    // On this failure the caller's out is left untouched.
    if (!digit(i + 1) || !digit(i + 2)) return false;
    current = (text[i + 1] - '0') * 10 + (text[i + 2] - '0');
    // Steps over the two digits: "#01go#02back" yields "go" for section 1 and "back" for section
    // 2.
    i += 2;
  }
  // A section that is absent or outside 0 to 99 gives an empty text and still counts as success.
  out = section >= 0 && section < 100 ? sections[static_cast<size_t>(section)] : std::string();
  return true;
}

Txw_TaskView* TaskView() { return g_view; }

bool DeveloperOn() {
  const TEventManage* events = EventManage();
  // The Files function may be unset or may return null; either way the mode is off.
  const platform::FileSystem* files = events && events->Context().Files ? events->Context().Files() : nullptr;
  return files && base::DeveloperMode(*files, static_cast<uint32_t>(player::LocalPlayerId()));
}

namespace {

widgets::TQo_ScrollButton* HiddenBar(widgets::TQo_GrBasic* parent, int32_t x, int32_t y, int32_t h) {
  auto* bar = new widgets::TQo_ScrollButton(parent);
  bar->SetPicture("rail_H4", x, y, 9, h, 0, 0, 0, 0, 0);
  bar->SetThumbPicture("bar_H4", 0, 0, 9, 30);
  bar->SetCapSizes(9, 9);
  bar->SetVertical(1);
  bar->Visible = 0;
  return bar;
}

}  // namespace

Txw_TaskView::Txw_TaskView() {
  Name = "Txw_TaskView";
  SetPicture("form_taskview_1", 80, 60, 432, 367, 0, 0, 0, 0, 0);
  Visible = 0;
  // The icons must start at -1, since Paint draws any index from 0 up.
  RowIcons.fill(-1);
  // Both sources are asked at each use, so a table or player that appears after the window was
  // built is still found.
  Marks = []() -> const gamedb::TFMark* {
    const TEventManage* events = EventManage();
    return events && events->Context().Marks ? events->Context().Marks() : nullptr;
  };
  Player = [] { return player::LocalPlayer(); };
  TaskList = new Txw_SelectText(this);
  TaskList->SetBounds(40, 57, 170, 240);
  TaskList->SetRowHeight(24);
  TaskList->NoWheel = 1;
  TaskList->SetColor(0x1594FF);
  TaskList->OnSelect = [this](int32_t row) { SelectTask(row); };
  // Serves as storage, not display: its lines are the codes of the rows in TaskList.
  CodeList = new widgets::TQo_SelectText(this);
  CodeList->SetBounds(250, 50, 300, 100);
  CodeList->Visible = 0;
  TitleMemo = new widgets::TQo_Memo(this);
  TitleMemo->SetBounds(235, 54, 180, 20);
  TitleMemo->SetColor(0xFF0000);
  StepList = new widgets::TQo_SelectTextPlus(this);
  StepList->SetBounds(219, 85, 238, 190);
  StepList->SetColor(0);
  PageUpButton = widgets::PictureButton(this, "Arrow_L3", 74, 298, 21, 21);
  PageDownButton = widgets::PictureButton(this, "Arrow_R3", 137, 298, 21, 21);
  PageUpButton->OnClick = [this] { PageStep(-1); };
  PageDownButton->OnClick = [this] { PageStep(1); };
  SmallCloseButton = widgets::PictureButton(this, "Btn_Close_s_1", 382, 24, 18, 18);
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", 187, 332, 56, 20);
  for (widgets::TQo_FixedButton* b : {CloseButton, SmallCloseButton}) b->OnClick = [this] { Hide(); };
  TaskBar = HiddenBar(this, 255, 55, 230);
  TaskList->SetScrollBar(TaskBar);
  StepBar = HiddenBar(this, 565, 82, 200);
  StepList->SetScrollBar(StepBar);
  GiveUpButton = widgets::PictureButton(this, "Btn_Delete_1", 290, 332, 56, 20);
  GiveUpButton->OnClick = [this] { GiveUpClick(); };
  CompleteButton = widgets::PictureButton(this, "btn_Model_1", 330, 332, 56, 20);
  CompleteButton->SetCaption(base::Big5Text("完成"));
  CompleteButton->OnClick = [this] { CompleteClick(); };
  HeaderMemo = new widgets::TQo_Memo(this);
  HeaderMemo->SetBounds(250, 25, 100, 20);
  HeaderMemo->AddLine(base::Big5Text("編號   完成度"));
  for (widgets::TQo_GrBasic* w : std::initializer_list<widgets::TQo_GrBasic*>{GiveUpButton, CompleteButton, HeaderMemo})
    w->Visible = 0;
  // Loaded only when the database does not hold the icon yet.
  if (media::TQo_CachePicDB* pictures = widgets::PictureDatabase(); pictures && pictures->GetPicIndex(kStartIcon) < 0)
    media::LoadPictureFile(*pictures, "menu\\skins\\default\\", kStartIcon, 0, 1);
  g_view = this;
}

Txw_TaskView::~Txw_TaskView() {
  if (g_view == this) g_view = nullptr;
}

void Txw_TaskView::RefreshList() {
  player::TPlayer* me = Player ? Player() : nullptr;
  const gamedb::TFMark* marks = Marks ? Marks() : nullptr;
  // The player's change flags gate the work, so calling this often costs little while nothing has
  // changed.
  if (!me || !(me->MarksChanged || me->MarkFlagsChanged)) return;
  TaskList->Clear();
  TaskBar->Reset();
  CodeList->Clear();
  inProgress_.reset();
  if (marks) {
    index_.Use(*marks);
    const gamedb::TTableFile& rows = marks->Rows();
    // Finished tasks come first and current ones after them, which is why Show goes to the last
    // page. Completion numbers are matched with the Key of a record, not its Id.
    for (uint16_t n = 1; n <= kCompletionNumbers; ++n) {
      if (me->GetMarkDigit(n) == 0) continue;
      // A number that no record carries is skipped.
      const uint16_t r = index_.IndexOfKey(n);
      if (r == 0 || rows.U8(r, gamedb::MarkOffset::Hidden) != 0) continue;
      // The list takes no empty line: a record without a name gets no code
      // either, so the rows keep their codes.
      const std::string name = rows.Text(r, gamedb::MarkOffset::Name);
      if (name.empty()) continue;
      TaskList->SetColor(kDoneColour);
      TaskList->AddLine(name);
      // The task with id 10002 is stored as "100024".
      CodeList->AddLine(std::to_string(rows.U16(r, gamedb::MarkOffset::Id)) + "4");
    }
    for (uint16_t e = 1; e <= player::kMarkEntries; ++e) {
      const uint16_t id = me->MarkTable[e].MarkId;
      if (id == 0) continue;
      const uint16_t a = marks->IndexOf(id);
      if (a != 0) AddCurrentTask(a);
    }
  }
  // Lowered once the lists are rebuilt; until the player raises one again, further calls return at
  // the top.
  me->MarksChanged = me->MarkFlagsChanged = false;
}

void Txw_TaskView::AddCurrentTask(uint32_t a) {
  const gamedb::TFMark* marks = Marks ? Marks() : nullptr;
  if (!marks || a == 0 || a > marks->Count()) return;
  index_.Use(*marks);
  const gamedb::TTableFile& rows = marks->Rows();
  // A task's step records stand before the record that carries its key, so several held marks can
  // lead to the same task.
  const uint32_t t = index_.TaskRecordFrom(a);
  // A held mark after the last task record names no task.
  if (t > marks->Count()) return;
  const uint16_t taskId = rows.U16(t, gamedb::MarkOffset::Id);
  // The rows in progress by task id, kept beside CodeList: one look-up, not
  // a scan of the codes per held mark.
  if (inProgress_[taskId]) return;
  // Hidden is tested on the held mark's own record, not on the task's. The bit is set only further
  // down, so a hidden mark does not keep a later visible one from listing the task.
  if (rows.U8(a, gamedb::MarkOffset::Hidden) != 0) return;
  const std::string name = rows.Text(t, gamedb::MarkOffset::Name);
  if (name.empty()) return;  // as in the list of the done ones
  inProgress_[taskId] = true;
  const std::string id = std::to_string(taskId);
  TaskList->SetColor(kOpenColour);
  TaskList->AddLine(name);
  CodeList->AddLine(id + "3");
}

void Txw_TaskView::SelectTask(int32_t row) {
  if (row < 0 || row >= CodeList->Count() || row >= TaskList->Count()) return;
  const std::string& code = CodeList->Items[static_cast<size_t>(row)];
  // Six characters mean a five-digit id and the status; rows with a shorter id cannot be selected.
  if (code.size() != 6 || code[5] == '0') return;
  // The code was made from a 16-bit id, so these five characters are digits and stoi cannot throw.
  const int32_t n = std::stoi(code.substr(0, 5));
  // Progress is held under the id just before the task's own: code "100023" gives n 10002, and
  // mark 10001 is looked up.
  SelectedTask = n - 1;
  player::TPlayer* me = Player ? Player() : nullptr;
  const uint16_t progressId = static_cast<uint16_t>(n - 1);
  ProgressCount = me ? me->MarkCount(progressId) : 0;
  TaskList->GetItem(row, Title);
  TitleMemo->ClearLines();
  TitleMemo->AddLine(Title);
  StepList->ClearAll();
  StepBar->Reset();
  StepText.clear();
  const gamedb::TFMark* marks = Marks ? Marks() : nullptr;
  const uint16_t r = marks ? marks->IndexOf(progressId) : 0;
  const std::string steps = r ? marks->Rows().Text(r, gamedb::MarkOffset::SecondText) : std::string();
  // Being held decides between running and ended, not the status digit of the row.
  const bool held = me && me->FindMark(progressId) != 0;
  std::string shown;
  if (held) {
    TaskEnded = 0;
    // TaskEnded is set before this return, so the buttons still know the state when only the title
    // could be shown. A count of 100 passes and shows an empty text, since the sections end at 99.
    if (ProgressCount > kMaxProgress || !StepSection(steps, ProgressCount, shown)) return;
  } else {
    TaskEnded = 1;
    if (!StepSection(steps, kEndedSection, shown)) return;
    if (shown.empty()) shown = base::Big5Text("任務已終結");
  }
  StepText = shown;
  StepList->AddMessage(shown, 0, 0, false);
}

void Txw_TaskView::Show() {
  widgets::TQo_Form::Show();
  UpdatePage();
  // PageCount must be fresh for this loop. One step more than there are pages reaches the last
  // page from any position, and the surplus steps do nothing.
  for (int32_t k = 0; k <= PageCount; ++k) PageStep(1);
  UpdatePage();
}

// A page on the task bar, which the list follows: the top row moves by
// whole pages, and stays when the next page would start past the last row.
void Txw_TaskView::PageStep(int32_t pages) {
  if (pages < 0)
    TaskBar->PageUp();
  else
    TaskBar->PageDown();
  TaskList->TopIndex = TaskBar->Position;
}

// An ended task is sent by its own id, a running one by its progress mark: for task 10002 that is
// 10002 with count 0, or 10001 with the current count. The row itself stays until RefreshList
// rebuilds the list.
void Txw_TaskView::GiveUpClick() {
  if (TaskEnded)
    net::SendMarkChange({kEndedTask, static_cast<uint16_t>(SelectedTask + 1), 0});
  else
    net::SendMarkChange({kDropTask, static_cast<uint16_t>(SelectedTask), static_cast<uint8_t>(ProgressCount)});
  TitleMemo->ClearLines();
  StepList->ClearAll();
  Title.clear();
  StepText.clear();
}

void Txw_TaskView::CompleteClick() {
  // For an ended task nothing is sent, but the shown text is cleared all the same.
  if (!TaskEnded)
    net::SendMarkChange({kCompleteTask, static_cast<uint16_t>(SelectedTask), static_cast<uint8_t>(ProgressCount)});
  TitleMemo->ClearLines();
  StepList->ClearAll();
  Title.clear();
  StepText.clear();
}

void Txw_TaskView::UpdatePage() {
  // The fallback also keeps the divisions below from dividing by zero.
  const int32_t rows = TaskList->VisibleRows > 0 ? TaskList->VisibleRows : kRows;
  RowIcons.fill(-1);
  for (int32_t i = 0; i < std::min(rows, kRows); ++i) {
    const int32_t item = TaskList->TopIndex + i;
    if (item >= CodeList->Count()) break;
    const std::string& code = CodeList->Items[static_cast<size_t>(item)];
    // A code that is not six characters long counts as status 0 and gets no icon.
    const char status = code.size() == 6 ? code[5] : '0';
    RowIcons[static_cast<size_t>(i % kRows)] = status == '3'   ? widgets::PictureOf("icon_nopass_1")
                                               : status == '4' ? widgets::PictureOf("icon_pass_1")
                                                               : -1;
  }
  // Rounded up: 23 tasks at 10 rows make 3 pages, and a top row of 20 is page 3.
  PageCount = (TaskList->Count() + rows - 1) / rows;
  CurrentPage = TaskList->TopIndex / rows + 1;
  PageText = std::to_string(CurrentPage) + "/" + std::to_string(PageCount);
}

void Txw_TaskView::Paint() {
  widgets::TQo_Form::Paint();
  media::TQo_CachePicDB* pictures = widgets::PictureDatabase();
  const TPoint at = GetScreenPos();
  // Recomputed at every paint, so the icons and page text follow the latest paging and refresh.
  UpdatePage();
  if (pictures) {
    pictures->Draw(widgets::LoadedPicture("Icon_FormBase_1"), at.X + 222, at.Y + 294, 1, 0);
    for (int32_t k = 0; k < kRows; ++k)
      if (RowIcons[static_cast<size_t>(k)] >= 0)
        pictures->Draw(RowIcons[static_cast<size_t>(k)], at.X + 22, at.Y + 57 + 24 * k, 1, 0);
  }
  // Centres the text by counting 8 pixels a character: "2/3" is 24 wide and starts at 115 - 12 =
  // 103.
  const int32_t width = 8 * static_cast<int32_t>(PageText.size());
  media::TextWriter.TextOut(at.X + kPageMemoCentre - width / 2, at.Y + kPageMemoY, 0, 0xFF0000, 0, 256, 18, PageText,
                            nullptr, 0, 0);
}

}  // namespace events
