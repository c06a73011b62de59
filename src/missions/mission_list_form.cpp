/*
 * Shows the mission flow chart as a grid of reusable buttons on two tabs with pages. The
 * constructor makes one hidden button a cell, loads the story table and both lists, and opens the
 * story tab. Tab and page changes set ActiveTab and Page and hide the whole grid; Paint then works
 * out each mission's state from the player's mark digits and either shows the cell's button or
 * draws a locked picture. A button carries its mark id in Tag, which a click takes to MissionClick
 * and on to the detail panel.
 */
#include "missions/mission_list_form.h"

#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "missions/dungeons.h"
#include "missions/mission_sub_info.h"
#include "platform/files/files.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/widget_state.h"

namespace missions {
namespace {

THJ_MissionList* g_missionListForm = nullptr;

constexpr int32_t kButtonW = 134, kButtonH = 25;
constexpr int32_t kNameWidth = 110, kMissionListFormGlyphWidth = 8;
const char* const kOpen = "Btn_MissonList";
const char* const kDone = "Btn_MissonList_2";

struct TArrow {
  int32_t Number, X, Y;
};

const gamedb::TGameTables* Tables() {
  const TDungeons* owner = Dungeons();
  return owner ? owner->Tables() : nullptr;
}

void Text16(int32_t x, int32_t y, const std::string& text) {
  media::TextWriter.TextOut(x, y, 0, kWhite, 0, THJ_MissionList::kWidth, 18, text, nullptr, 0, 0);
}
void Text12(int32_t x, int32_t y, const std::string& text) {
  media::TextWriter.TextOutSmall(x, y, 0, kWhite, 0, 0, 0, text, nullptr, 0);
}

int32_t CentredName(int32_t left, const std::string& name) {
  // Assumes 8 pixels a byte: a 10-byte name is 80 wide and starts (110 - 80) / 2 = 15 right of the
  // edge. A name wider than 110 starts left of it.
  return left + (kNameWidth - kMissionListFormGlyphWidth * static_cast<int32_t>(name.size())) / 2;
}

TMissionList ReadList(const char* path, uint32_t maxEntries) {
  const platform::FileSystem* files = base::Service<seams::RoadShell>().Files();
  const std::optional<std::vector<uint8_t>> bytes = files ? files->ReadAll(path) : std::nullopt;
  // A file that cannot be read gives an empty list, not an error.
  return bytes ? ReadMissionList(*bytes, maxEntries) : TMissionList{};
}

}  // namespace

THJ_MissionList* MissionListForm() { return g_missionListForm; }

THJ_MissionList::THJ_MissionList() {
  Name = "THJ_MissionList";
  widgets::SetUpCentredForm(*this, {.Picture = "From_MissionList", .W = kWidth, .H = kHeight});
  for (int32_t c = 1; c <= kColumns; ++c)
    for (int32_t r = 1; r <= kRows; ++r) {
      const TPoint at = CellPosition(c, r);
      auto* b = widgets::PictureButton(this, kOpen, at.X, at.Y, kButtonW, kButtonH);
      b->Visible = 0;
      b->OnClickTag = [this](int32_t tag) { MissionClick(tag); };
      // Cells are stored column by column; LockedNames uses the same index.
      MissionButtons[static_cast<size_t>((c - 1) * kRows + (r - 1))] = b;
    }
  StoryTab = widgets::PictureButton(this, "Btn_Story_Tab", 141, 13, 86, 31);
  // Two buttons share one place: this one is the held-down look and has no click handler, the
  // other takes the click. TabClick shows one of them at a time.
  MissionTabOn = widgets::PictureButton(this, "Btn_Mission_Tab", 206, 13, 86, 31);
  MissionTabOff = widgets::PictureButton(this, "Btn_Mission_Tab", 206, 13, 86, 31);
  StoryTab->OnClick = [this] { TabClick(kStoryTab); };
  MissionTabOff->OnClick = [this] { TabClick(kMissionTab); };
  PageUp = widgets::PictureButton(this, "Btn_ArrowUp_4", 582, 254, 21, 21);
  PageUp->SetHint(base::Big5Text("上一頁"));
  PageDown = widgets::PictureButton(this, "Btn_ArrowDn_4", 582, 341, 21, 21);
  PageDown->SetHint(base::Big5Text("下一頁"));
  PageUp->OnClick = [this] { PageUpClick(); };
  PageDown->OnClick = [this] { PageDownClick(); };
  for (auto* close : {widgets::PictureButton(this, "Btn_Close_1", 267, 571, 88, 25),
                      widgets::PictureButton(this, "Btn_Close_s_1", 595, 23, 17, 17)})
    close->OnClick = [this] { Hide(); };
  if (const gamedb::TFMark* marks = Marks()) StoryTable = BuildStoryTable(*marks);
  LoadMissionLists();
  // Comes after the loading, because it calls ResetPage, which counts pages from the story table
  // and the lists.
  TabClick(kStoryTab);
  g_missionListForm = this;
}

THJ_MissionList::~THJ_MissionList() {
  if (g_missionListForm == this) g_missionListForm = nullptr;
}

void THJ_MissionList::LoadMissionLists() {
  StoryEntries = ReadList(kStoryListPath, kStoryListEntries);
  MissionEntries = ReadList(kMissionListPath, kMissionListEntries);
}

const gamedb::TFMark* THJ_MissionList::Marks() const {
  const gamedb::TGameTables* tables = Tables();
  return tables ? &tables->Mark : nullptr;
}

// A mission counts as finished when the digit of the mark in the record after its own is 1. The
// last record has no successor and so never counts as finished.
bool THJ_MissionList::Finished(uint16_t record) const {
  const gamedb::TFMark* marks = Marks();
  const player::TPlayer* me = player::LocalPlayer();
  if (!marks || !me || record + 1u > marks->Count()) return false;
  return me->GetMarkDigit(marks->Rows().U16(record + 1u, gamedb::MarkOffset::Key)) == 1;
}

// Looks at the record after the mark's own, like Finished, but accepts any digit other than 0.
bool THJ_MissionList::PrerequisiteMet(uint16_t markId) const {
  const gamedb::TFMark* marks = Marks();
  const player::TPlayer* me = player::LocalPlayer();
  if (!marks || !me) return false;
  const uint32_t next = marks->IndexOf(markId) + 1u;
  return next <= marks->Count() && me->GetMarkDigit(marks->Rows().U16(next, gamedb::MarkOffset::Key)) != 0;
}

void THJ_MissionList::Show() {
  widgets::TQo_FixedForm::Show();
  ResetPage();
}

// Needed whenever the page or tab changes: painting only makes buttons visible, so those of the
// previous page would otherwise stay on the grid and remain clickable.
void THJ_MissionList::HideButtons() {
  for (widgets::TQo_FixedButton* b : MissionButtons) {
    b->Visible = 0;
    b->SetHint("");
  }
}

void THJ_MissionList::ResetPage() {
  Page = 1;
  if (ActiveTab == kStoryTab) {
    // Rounded up: one mission beyond a full page adds a page, and an empty table gives 0 pages.
    Pages = static_cast<uint8_t>((StoryTable.Count + RowsPerPage - 1) / RowsPerPage);
  } else {
    uint32_t pages = (MissionEntries.Count + CellsPerPage - 1) / CellsPerPage;
    for (uint32_t n = 1; n <= MissionEntries.Count; ++n)
      if (MissionEntries.Entries[n].MarkId != 0) pages = std::max<uint32_t>(pages, MissionEntries.Entries[n].EntryPage);
    // Capped because Pages is a byte; 256 would turn into 0.
    Pages = static_cast<uint8_t>(std::min<uint32_t>(pages, 255));
  }
  HideButtons();
}

void THJ_MissionList::TabClick(uint8_t tag) {
  // An unknown tag changes nothing, so ActiveTab always names one of the two tabs.
  if (tag != kStoryTab && tag != kMissionTab) return;
  ActiveTab = tag;
  ResetPage();
  const bool story = tag == kStoryTab;
  StoryTab->HeldDown = story;
  StoryTab->ButtonState = story ? 2 : 0;
  MissionTabOn->Visible = !story;
  MissionTabOn->HeldDown = 1;
  MissionTabOn->ButtonState = 2;
  MissionTabOff->Visible = story;
}

void THJ_MissionList::PageUpClick() {
  if (Page > 1) --Page;
  HideButtons();
}

void THJ_MissionList::PageDownClick() {
  if (Page < Pages) ++Page;
  if (Page > Pages) Page = Pages;
  HideButtons();
}

void THJ_MissionList::MissionClick(int32_t markId) {
  const gamedb::TFMark* marks = Marks();
  // The range is checked before the cast, which would otherwise fold a large tag onto another
  // mark's id.
  if (markId <= 0 || markId > 65535 || !marks || marks->IndexOf(static_cast<uint16_t>(markId)) == 0) return;
  THJ_MissonSubInfo* panel = MissonSubInfo();
  if (!panel) return;
  // The mission is shown even if no list entry has it, as can happen with one from the story
  // table; it then gets no link from here.
  panel->ShowMission(static_cast<uint16_t>(markId));
  const TMissionList& list = ActiveTab == kStoryTab ? StoryEntries : MissionEntries;
  for (uint32_t n = 1; n <= list.Count; ++n) {
    if (list.Entries[n].MarkId != markId) continue;
    if (list.Entries[n].Link != 0) panel->SetLink(list.Entries[n].Link);
    // The first entry with this mark decides, even when its link is 0.
    return;
  }
}

void THJ_MissionList::ShowButton(int32_t column, int32_t row, const TMission& m, bool finished) {
  // The button is refitted at each paint, so a mission finished while the window is open changes
  // its picture and hint. Its position is passed back unchanged.
  widgets::TQo_FixedButton& b = Cell(column, row);
  b.SetPicture(finished ? kDone : kOpen, b.X, b.Y, kButtonW, kButtonH, 1, 0, 0, kButtonW, kButtonH);
  b.SetHint(finished ? base::Big5Text("(任務已終結)") : std::string());
  b.SetCaption(m.Name);
  b.Tag = m.Id;
  b.Visible = 1;
}

void THJ_MissionList::DrawLocked(int32_t x, int32_t y, int32_t nameX, const TMission& m, int32_t column, int32_t row) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const int32_t locked = widgets::PictureOf("Icon_MissonList_2");
  // Without the picture the name is still drawn and recorded.
  if (db && db->ValidIndex(locked)) db->Draw(locked, x, y, 1, 0);
  Text16(nameX, y + 4, m.Name);
  LockedNames[static_cast<size_t>((column - 1) * kRows + (row - 1))] = m.Name;
}

void THJ_MissionList::DrawLevel(int32_t column, int32_t row, uint8_t level) {
  if (level == 0) return;
  const TPoint at = GetScreenPos();
  const TPoint cell = CellPosition(column, row);
  Text12(at.X + cell.X + 90, at.Y + cell.Y - 13, "LV" + std::to_string(level));
}

void THJ_MissionList::DrawArrow(int32_t number, int32_t x, int32_t y) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const int32_t arrow = widgets::PictureOf("Icon_Arrow_" + std::to_string(number));
  if (db && db->ValidIndex(arrow)) db->Draw(arrow, x, y, 1, 0);
}

void THJ_MissionList::PaintStoryColumn() {
  const gamedb::TFMark* marks = Marks();
  if (!marks) return;
  const TPoint at = GetScreenPos();
  // Three pieces stacked upwards from the row's top. Rows are 54 apart and buttons 25 high, so the
  // 30 pixels cover the gap of 29.
  const auto connector = [&](int32_t y) {
    DrawArrow(2, at.X + 120, y - 10);
    DrawArrow(9, at.X + 120, y - 20);
    DrawArrow(9, at.X + 120, y - 30);
  };
  for (int32_t i = 1; i <= kRows; ++i) {
    // Counts through the table across pages: row 1 of page 2 is kRows + 1. ResetPage divides by
    // RowsPerPage, which must agree with kRows for the last page to be right.
    const int32_t k = (Page - 1) * kRows + i;
    if (k > StoryTable.Count) break;
    const TMission m = MissionAt(*marks, StoryTable.At(k));
    const int32_t y = at.Y + 90 + 54 * (i - 1);
    DrawLevel(1, i, m.Level);
    const bool finished = Finished(m.Record);
    // The story is a chain: a mission opens once the one before it is finished. Testing k == 1
    // first keeps At(k - 1) from being asked for entry 0.
    if (k == 1 || finished || Finished(StoryTable.At(k - 1)))
      ShowButton(1, i, m, finished);
    else
      DrawLocked(at.X + 58, y, CentredName(at.X + 70, m.Name), m, 1, i);
    // The first mission of all has nothing before it to connect to.
    if (!(Page == 1 && i == 1)) connector(y);
  }
  // The third page also gets a connector into row 4, whether or not the table has a mission there.
  if (Page == 3) connector(at.Y + 90 + 54 * 3);
}

void THJ_MissionList::PaintEntries(const TMissionList& list, bool storyTab) {
  const gamedb::TFMark* marks = Marks();
  const player::TPlayer* me = player::LocalPlayer();
  if (!marks) return;
  const TPoint at = GetScreenPos();
  for (uint32_t n = 1; n <= list.Count; ++n) {
    const TMissionEntry& e = list.Entries[n];
    // Mark 0 also skips the entries that were counted but not read.
    if (e.MarkId == 0 || e.EntryPage != Page) continue;
    // Must precede any use of the cell: column and row come from the file and index the button
    // array.
    if (e.Column < 1 || e.Column > kColumns || e.Row < 1 || e.Row > kRows) continue;
    const TMission m = MissionAt(*marks, marks->IndexOf(e.MarkId));
    const TPoint cell = CellPosition(e.Column, e.Row);
    DrawLevel(e.Column, e.Row, e.Level);
    const bool finished = Finished(m.Record);
    bool locked = false;
    // A finished mission is never locked, nor is a story entry with level 0, whatever its
    // prerequisites. Otherwise each prerequisite other than 0 must be met and the player's level
    // reached; without a player, a level requirement locks.
    if (!finished && (!storyTab || e.Level != 0)) {
      for (uint16_t p : e.Prerequisites) locked = locked || (p != 0 && !PrerequisiteMet(p));
      locked = locked || (e.Level != 0 && (!me || me->Level < e.Level));
    }
    if (locked) {
      DrawLocked(at.X + cell.X, at.Y + cell.Y, CentredName(at.X + cell.X + 12, m.Name), m, e.Column, e.Row);
      continue;
    }
    ShowButton(e.Column, e.Row, m, finished);
    // Replaces the tag ShowButton took from the mission record with the entry's own mark id, the
    // value MissionClick searches the list for.
    Cell(e.Column, e.Row).Tag = e.MarkId;
  }
}

void THJ_MissionList::PaintConnectors() {
  // Only the mission tab's first page has a pattern in this layout: the
  // second and third columns' chains and the bar along row 5.
  if (ActiveTab != kMissionTab || Page != 1) return;
  const TPoint at = GetScreenPos();
  // The origin is the left edge of the first column at row 5: 90 + 54 * 4 = 306.
  const int32_t x = at.X + 58, y = at.Y + 306;
  static constexpr TArrow kPattern[] = {{2, 62, -10},  {9, 62, -20},  {9, 62, -30},  {2, 234, -10}, {9, 234, -20},
                                        {9, 234, -30}, {9, 406, -30}, {7, 406, -25}, {11, 234, -25}};
  for (const TArrow& a : kPattern) DrawArrow(a.Number, x + a.X, y + a.Y);
  // Seventeen pieces 10 apart, from x + 242 to x + 402, close the bar between the arrow pieces at
  // 234 and 406.
  for (int32_t i = 1; i <= 17; ++i) DrawArrow(10, x + 242 + 10 * (i - 1), y - 25);
}

void THJ_MissionList::Paint() {
  widgets::TQo_FixedForm::Paint();
  // Emptied before the entries are painted, since DrawLocked fills it again; a mission that has
  // opened leaves no name behind.
  LockedNames.fill({});
  const TPoint at = GetScreenPos();
  Text12(at.X + 583, at.Y + 303, std::to_string(Page) + "/" + std::to_string(Pages));
  if (ActiveTab == kStoryTab) {
    PaintStoryColumn();
    // The story tab has two sources: the column from the story table, then the entries of its
    // file.
    PaintEntries(StoryEntries, true);
  } else {
    PaintEntries(MissionEntries, false);
  }
  PaintConnectors();
}

}  // namespace missions
