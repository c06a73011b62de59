/*
 * Draws and drives three home windows: a production scheduler over five job slots, a board of five
 * messages and a doorplate name editor. The scheduler copies the orders typed into its editors to
 * the player's schedule, then asks the server to make one job at a time. The board changes its
 * cells only when a server message arrives, so posting and deleting just send a request and end
 * the editing. Each window works on its House pointer or, when that is null, the installed house.
 * The first instance of each window registers itself for the accessors.
 */
#include "housing/utensils/home_windows.h"

#include <cmath>
#include <string>

#include "base/big5_text.h"
#include "base/date_text.h"
#include "base/fault.h"
#include "base/semantics.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "crafting/crafting_entry.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/table_files/table_format.h"
#include "housing/housing_owner.h"
#include "items/bag/carried_items.h"
#include "items/items.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/fills.h"
#include "media/text/text_writer.h"
#include "net/message_groups.h"
#include "net/messages/housing/house_feature_messages.h"
#include "net/messages/housing/utensil_messages.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "player/player.h"
#include "seams/hud.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/input_device.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_state.h"

namespace housing {
namespace {

// A wrap width no one-line text reaches: the text stays on its line.
constexpr int32_t kOneLine = 800;

namespace CompoundOff = gamedb::CompoundOffset;

constexpr int32_t kComputerW = 287, kComputerH = 338;
constexpr int32_t kBoardW = 418, kBoardH = 328;
constexpr int32_t kPlateW = 209, kPlateH = 87;
// Width of a full progress bar; Paint scales the elapsed share of a job to it.
constexpr int32_t kFillWidth = 47;
constexpr uint8_t kBookPlaces = 10;
// Where a tool was found, sent together with its slot; the bookcase and the book desk share one
// value.
constexpr uint8_t kToolBag = 1, kToolBank = 2, kToolBooks = 3;
// The maid's items: a home with one of them picks its maker first.
constexpr uint16_t kMaidItems[] = {39066, 39096, 39117, 39118, 39119};
constexpr uint32_t kOldColour = 0x0000FF, kFreshColour = 0x00FFFF;
constexpr double kOldDays = 5.0;

// Set by the first window constructed and cleared only by that same window, so a second instance
// neither replaces nor erases it.
VX_ComputerForm* g_computer = nullptr;
VX_BlackBoardForm* g_board = nullptr;
VX_doorplateInPutForm* g_plate = nullptr;

using widgets::Notice;

void Text(int32_t x, int32_t y, const std::string& big5, uint32_t colour) {
  media::TextWriter.TextOut(x, y, 0, colour, 0, kOneLine, 16, big5, nullptr, 0, 0);
}

widgets::TQo_Editor* MakeEditor(widgets::TQo_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h,
                                int32_t maxLength, uint32_t colour) {
  auto* e = widgets::PlainEditor(parent, x, y, w, h, colour);
  e->SetMaxLength(maxLength);
  e->Relayout();
  return e;
}

widgets::TQo_FixedButton* TextButton(widgets::TQo_GrBasic* parent, const char* picture, int32_t x, int32_t y, int32_t w,
                                     int32_t h) {
  return widgets::PictureButton(parent, picture, x, y, w, h);
}

}  // namespace

VX_ComputerForm* ComputerForm() { return g_computer; }
VX_BlackBoardForm* BlackBoardForm() { return g_board; }
VX_doorplateInPutForm* DoorplateForm() { return g_plate; }

// The timed effect and the furniture bits do not add up: while the effect is on, the bits are
// ignored. 30 minutes at batch 2 are 60, and the effect makes them 6.
int32_t ScheduledMinutes(int32_t formulaMinutes, int32_t mode, bool effectOn, uint8_t bits) {
  int32_t d = formulaMinutes * mode;
  if (effectOn) {
    // Integer division would turn a short job into 0: 9 minutes give 90, under 100, so the result
    // is 1, while 25 give 250 / 100 = 2.
    d = d * 10 < 100 ? 1 : d * 10 / 100;
  } else if (bits != 0) {
    // The set bits are subtracted together: 1 and 4 leave 100 - 15 - 3 = 82 percent, so 60 minutes
    // become 4920 / 100 = 49.
    const int32_t p = 100 - ((bits & 1) ? 15 : 0) - ((bits & 2) ? 2 : 0) - ((bits & 8) ? 3 : 0) - ((bits & 4) ? 3 : 0);
    d = p * d < 100 ? 1 : p * d / 100;
  }
  // Covers a zero product with neither effect nor bits. Paint divides by this result and relies on
  // it being at least 1.
  return d < 1 ? 1 : d;
}

// ---------------------------------------------------------------- computer

VX_ComputerForm::VX_ComputerForm() {
  Name = "VX_ComputerForm";
  widgets::SetUpCentredForm(*this,
                            {.Picture = "Form_Computer_1", .W = kComputerW, .H = kComputerH, .WholeRectangle = true});
  // The step of 34 is the one Paint uses for the names and bars, so both must change together.
  // Orders[0] stays null because jobs count from 1.
  for (int32_t i = 1; i <= 5; ++i) {
    // 50 wide (not 56) to stay inside the window.
    widgets::TQo_Editor* e = MakeEditor(this, 234, 62 + 34 * i, 50, 20, 2, 0);
    e->SetInputKind(1);
    e->SetText("0");
    Orders[static_cast<size_t>(i)] = e;
  }
  TextButton(this, "Btn_OK_1", 44, 270, 56, 20)->OnClick = [this] { StartClick(); };
  TextButton(this, "Btn_STOP_1", 125, 270, 56, 20)->OnClick = [this] { StopClick(); };
  TextButton(this, "Btn_Close_1", 204, 270, 56, 20)->OnClick = [this] { Hide(); };
  widgets::PictureButton(this, "Btn_Close_S_1", 238, 24, 18, 18)->OnClick = [this] { Hide(); };
  if (!g_computer) g_computer = this;
}

VX_ComputerForm::~VX_ComputerForm() {
  if (g_computer == this) g_computer = nullptr;
}

THousing* VX_ComputerForm::Target() const { return House ? House : Housing(); }

// Also 0 when the house, its tables or the job's product is missing, so callers test the row
// before they read from it.
uint16_t VX_ComputerForm::FormulaRow(int32_t job) const {
  THousing* house = Target();
  const TMakingJobRecord* r = house ? house->Jobs.Job(job) : nullptr;
  const gamedb::TGameTables* tables = house ? house->Tables() : nullptr;
  return r && tables && r->Product != 0 ? tables->Compound2.FindRow(r->Product, 0) : 0;
}

// A slot waits while it has a product and no maker; once MakerId is set it drops out of the count
// in Paint.
bool VX_ComputerForm::Waiting(int32_t job) const {
  THousing* house = Target();
  const TMakingJobRecord* r = house ? house->Jobs.Job(job) : nullptr;
  return r && r->MakerId == 0 && r->Product != 0;
}

// Gives the number of the first matching record, counted from 1, or 0. Only records in the
// requested stored state match, so a caller that accepts both states asks twice.
int32_t VX_ComputerForm::HeldRecord(uint16_t item, bool stored) const {
  THousing* house = Target();
  TWY_FurnitureMng* grid = house ? house->Furniture() : nullptr;
  for (int32_t n = 1; grid && item != 0 && n <= kMaxFurniture; ++n) {
    const RecFurniture& r = grid->Records[static_cast<size_t>(n)];
    if (r.ItemId() == item && (r.Stored() != 0) == stored) return n;
  }
  return 0;
}

// Searches the bag, the bank, the bookcase and the book desk in that order, and the first hit
// wins. A formula without a tool (0) succeeds without writing kind or slot, so callers that read
// them set them beforehand. Both pointers may be null when only the yes or no matters.
bool VX_ComputerForm::ToolFound(uint16_t tool, uint8_t* kind, uint8_t* slot) const {
  if (tool == 0) return true;
  THousing* house = Target();
  player::TPlayer* me = house ? house->Player() : nullptr;
  items::TItems* items = items::CurrentItems();
  auto found = [&](uint8_t k, int32_t s) {
    if (kind) *kind = k;
    if (slot) *slot = static_cast<uint8_t>(s);
    return true;
  };
  if (items) {
    if (const int32_t s = items::NextItemSlot(*items, tool, 0); s != 0) return found(kToolBag, s);
    if (const uint8_t s = items->Bank.FindItemSlot(tool, false); s != 0) return found(kToolBank, s);
  }
  for (uint8_t i = 1; me && i <= kBookPlaces; ++i)
    if (me->BookcaseBooks[i] == tool) return found(kToolBooks, i);
  for (uint8_t i = 1; me && i <= kBookPlaces; ++i)
    if (me->BookDeskBooks[i] == tool) return found(kToolBooks, i);
  return false;
}

void VX_ComputerForm::ClearEditor(int32_t job) {
  if (job >= 1 && job <= 5) Orders[static_cast<size_t>(job)]->SetText("0");
}

void VX_ComputerForm::ClearEditors() {
  for (int32_t i = 1; i <= 5; ++i) ClearEditor(i);
}

void VX_ComputerForm::StartClick() {
  THousing* house = Target();
  player::TPlayer* me = house ? house->Player() : nullptr;
  if (!me) return;
  if (me->Bathing != 0) return Notice("洗澡中，取消動作", 1000);
  // Outside a free home zone the window just closes, and the schedule is left as it was.
  if (!gamedb::IsHomeScene(house->Scene()) || !gamedb::IsPlayerModeFree(house->HomeZone())) return Hide();
  me->ComputerMaking = 1;
  try {
    for (int32_t i = 1; i <= 5; ++i) {
      const int32_t order = base::StrToInt(Orders[static_cast<size_t>(i)]->Text);
      // One byte per slot: 0 leaves the job out, and the others are taken from the smallest order
      // up.
      me->ComputerSchedule[static_cast<size_t>(i)] = static_cast<uint8_t>(order & 0xFF);
    }
  } catch (const RangeFault&) {
    return;  // an editor without a number: the slots before it keep theirs
  }
  // A maid item counts in either stored state. With one present nothing is started here, because
  // the request to the server has to name the maker.
  for (uint16_t item : kMaidItems)
    if (HeldRecord(item, false) != 0 || HeldRecord(item, true) != 0) {
      crafting::ShowPartnerMaking();
      return;
    }
  Hide();
  StartNextJob(0, 0);
}

// Empties the schedule only. Nothing is sent and MakingJobNo is not touched, so a job already
// under way is not cancelled here.
void VX_ComputerForm::StopClick() {
  THousing* house = Target();
  player::TPlayer* me = house ? house->Player() : nullptr;
  if (!me || me->ComputerMaking == 0) return;
  ClearEditors();
  me->ComputerSchedule.fill(0);
  me->ComputerMaking = 0;
}

// Drops the jobs that are done with, picks the next one and sends it. One job is made at a time,
// so nothing happens while MakingJobNo is set. A return after the choice, for a missing tool or
// utensil, leaves the schedule intact, and a later call can try the same job again.
void VX_ComputerForm::StartNextJob(uint8_t makerValue, uint32_t makerId) {
  THousing* house = Target();
  player::TPlayer* me = house ? house->Player() : nullptr;
  const gamedb::TGameTables* tables = house ? house->Tables() : nullptr;
  if (!me || !tables || me->MakingJobNo != 0) return;
  const gamedb::TTableFile& rows = tables->Compound2.Rows();
  for (int32_t j = 1; j <= 5; ++j) {
    const uint16_t row = FormulaRow(j);
    // A stored record of the job's utensil takes the job off the schedule. This has to precede the
    // choice below, or such a job could be picked.
    if (row != 0 && HeldRecord(rows.U16(row, CompoundOff::Utensil), true) != 0) {
      me->ComputerSchedule[static_cast<size_t>(j)] = 0;
      ClearEditor(j);
    }
  }
  int32_t next = 0;
  for (int32_t j = 1; j <= 5; ++j) {
    const uint8_t order = me->ComputerSchedule[static_cast<size_t>(j)];
    // The strict comparison gives ties to the lower slot: orders 0, 2, 1, 1, 0 choose slot 3.
    if (order != 0 && (next == 0 || order < me->ComputerSchedule[static_cast<size_t>(next)])) next = j;
  }
  // The schedule is used up; with the flag down, Paint limits the typed orders again.
  if (next == 0) {
    me->ComputerMaking = 0;
    return;
  }
  const uint16_t row = FormulaRow(next);
  if (row == 0) return;
  uint8_t toolKind = 0, toolSlot = 0;
  if (!ToolFound(rows.U16(row, CompoundOff::Tool), &toolKind, &toolSlot)) return;
  crafting::SetMakingTool(toolKind, toolSlot);
  const int32_t record = HeldRecord(rows.U16(row, CompoundOff::Utensil), false);
  if (record == 0) return;
  TUtensilManage& utensils = house->Utensils;
  int32_t slot = utensils.IndexOfUtensil(record);
  // When the record has no utensil slot of its own, the slot of the record it is attached to is
  // tried; 0 remains if neither has one.
  if (slot == 0) slot = utensils.IndexOfUtensil(house->Furniture()->Records[static_cast<size_t>(record)].AttachedTo());
  utensils.SelectedSlot = static_cast<uint16_t>(slot);
  house->Jobs.PendingJob = static_cast<uint8_t>(next);
  if (!me->FurnitureBitsCached) crafting::HomeFurnitureBits();
  me->MakerRow = makerValue;
  me->MakerId = makerId;
  const TGdUtensil* u = utensils.Utensil(slot);
  // Without a utensil in the slot, the furniture record's number takes the place of the utensil
  // id.
  net::SendMakeAtTable({u ? u->UtensilId : static_cast<uint16_t>(record),
                        static_cast<uint8_t>(next),
                        {toolKind, toolSlot, makerValue, makerId}});
}

// Besides drawing, this corrects the editors, so a wrong order is replaced at the next paint and
// not while it is typed.
void VX_ComputerForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  THousing* house = Target();
  player::TPlayer* me = house ? house->Player() : nullptr;
  const gamedb::TGameTables* tables = house ? house->Tables() : nullptr;
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!me || !tables || !db) return;
  // The picture numbers are kept after the first successful lookup; a negative one is looked up
  // again at the next paint.
  if (timePicture_ < 0) timePicture_ = widgets::LoadedPicture("Panel_makeThingTimeForm_1");
  if (fillPicture_ < 0) fillPicture_ = widgets::LoadedPicture("Panel_makeThingTime_1");
  const TPoint at = GetScreenPos();
  const gamedb::TTableFile& rows = tables->Compound2.Rows();
  int32_t waiting = 0;
  // Counted in a pass of its own because the limit in each row is the total over all five.
  for (int32_t i = 1; i <= 5; ++i) waiting += Waiting(i) ? 1 : 0;
  const double now = platform::GetClock().Now();
  seams::Hud& hud = base::Service<seams::Hud>();
  for (int32_t i = 1; i <= 5; ++i) {
    const TMakingJobRecord& job = *house->Jobs.Job(i);
    const uint16_t row = FormulaRow(i);
    widgets::TQo_Editor& editor = *Orders[static_cast<size_t>(i)];
    const int32_t dy = 34 * (i - 1);
    if (Waiting(i)) {
      Text(at.X + 24, at.Y + 99 + dy, tables->Item.NameOf(job.Product), 0);
      if (timePicture_ >= 0) db->Draw(timePicture_, at.X + 150, at.Y + 102 + dy, 1, 0);
      const int32_t minutes = ScheduledMinutes(row ? rows.U16(row, CompoundOff::MakingMinutes) : 0, job.Mode,
                                               hud.IsEffectOn(i), me->FurnitureEffectBits);
      // MakingStart belongs to the job being made, so only the active job measures from it. For
      // the others the difference is 0 and just the accumulated Time counts.
      const double start = job.Active ? me->MakingStart : now;
      // The clock counts in days; 86400000 turns the difference into milliseconds, the unit of
      // job.Time. Rounding up happens before the division to whole seconds.
      const int64_t elapsed = static_cast<int64_t>(std::ceil((now - start) * 86400000.0)) + job.Time;
      const int64_t seconds = elapsed / 1000, whole = int64_t{minutes} * 60;
      // With 600 of 1800 seconds gone the width is 600 * 47 / 1800 = 15. An overdue job keeps the
      // full 47, and whole is at least 60, so the division is never by zero.
      const int32_t width = whole < seconds ? kFillWidth : static_cast<int32_t>(seconds * kFillWidth / whole);
      if (fillPicture_ >= 0 && width > 0)
        db->DrawClipped(fillPicture_, at.X + 151, at.Y + 103 + dy, {0, 0, width, 3}, 1, 0);
    }
    int32_t shown = 0;
    // An editor without a number counts as 0 here, so half-typed input does not interrupt the
    // painting.
    try {
      shown = base::StrToInt(editor.Text);
    } catch (const RangeFault&) {
      shown = 0;
    }
    // Before the start an order cannot exceed the number of waiting jobs: with 3 waiting, a typed
    // 5 becomes 3. While the schedule runs the limit is off, since the waiting count falls as jobs
    // get makers and later orders must keep their numbers.
    if (me->ComputerMaking == 0 && shown > waiting) editor.SetText(std::to_string(waiting));
    // A job can be ordered only with a formula, its tool at hand and its utensil held in either
    // stored state.
    const bool usable = row != 0 && ToolFound(rows.U16(row, CompoundOff::Tool), nullptr, nullptr) &&
                        (HeldRecord(rows.U16(row, CompoundOff::Utensil), false) != 0 ||
                         HeldRecord(rows.U16(row, CompoundOff::Utensil), true) != 0);
    if (!usable || !Waiting(i)) {
      // The comparison spares an editor that already shows 0 from being rewritten at every paint.
      if (editor.Text != "0") editor.SetText("0");
    }
  }
}

// ---------------------------------------------------------------- blackboard

VX_BlackBoardForm::VX_BlackBoardForm() {
  Name = "VX_BlackBoardForm";
  widgets::SetUpCentredForm(*this,
                            {.Picture = "Form_BlackBoard_1", .W = kBoardW, .H = kBoardH, .WholeRectangle = true});
  // One editor serves all five cells. Its zero size keeps it out of sight until CellClicked places
  // it over a cell.
  Editor = MakeEditor(this, 195, 77, 0, 0, 20, 0xFFFF);
  OkButton = TextButton(this, "Btn_OK_2", 93, 293, 43, 20);
  OkButton->OnClick = [this] { PostClick(); };
  CancelButton = TextButton(this, "Btn_Cancel_3", 141, 293, 43, 20);
  CancelButton->OnClick = [this] { CancelClick(); };
  DeleteButton = TextButton(this, "Btn_Delete_1", 289, 293, 43, 20);
  DeleteButton->OnClick = [this] { DeleteClick(); };
  TextButton(this, "Btn_Close_2", 187, 293, 43, 20)->OnClick = [this] { Hide(); };
  widgets::PictureButton(this, "Btn_Close_S_1", 368, 24, 18, 18)->OnClick = [this] { Hide(); };
  HideChoices();
  if (!g_board) g_board = this;
}

VX_BlackBoardForm::~VX_BlackBoardForm() {
  if (g_board == this) g_board = nullptr;
}

THousing* VX_BlackBoardForm::Target() const { return House ? House : Housing(); }

bool VX_BlackBoardForm::IsOwner() const {
  THousing* house = Target();
  return house && house->Utensils.IsOwner();
}

// Authorship is decided by comparing names. The cell must lie within 0..5, the range of Cells.
bool VX_BlackBoardForm::OwnCell(int32_t cell) const {
  THousing* house = Target();
  const player::TPlayer* me = house ? house->Player() : nullptr;
  return me && Cells[static_cast<size_t>(cell)].Author == me->Name;
}

void VX_BlackBoardForm::HideChoices() { OkButton->Visible = CancelButton->Visible = DeleteButton->Visible = 0; }

void VX_BlackBoardForm::Show() {
  widgets::TQo_FixedForm::Show();
  HideChoices();
}

// Editing ends first, so a reopened board carries no draft or selection over.
void VX_BlackBoardForm::Hide() {
  EndEditing();
  widgets::TQo_FixedForm::Hide();
}

// Posting, cancelling, deleting and hiding all end here. EditingCell has to return to 0, or
// CellClicked would refuse each further click.
void VX_BlackBoardForm::EndEditing() {
  EditingCell = SelectedCell = 0;
  Editor->SetSize(0, 0);
  Editor->Clear();
  HideChoices();
}

void VX_BlackBoardForm::RevBlackboard(const net::BodyReader& body) {
  if (body.Sub() == 2) {
    if (body.U8(2) == 1) Notice("此格已有留言了", 1000);
    return;
  }
  if (body.Sub() != 1) return;
  // The message describes the whole board: a cell it does not list ends up empty.
  for (int32_t i = 1; i <= 5; ++i) Cells[static_cast<size_t>(i)] = {};
  const net::BlackboardRecords board = net::BlackboardRecords::Decode(body);
  for (const net::BlackboardRecords::Record& r : board.Records) {
    TCell& cell = Cells[r.Cell];
    // An empty field does not overwrite, which matters only when two records name the same cell.
    if (!r.Author.empty()) cell.Author = r.Author;
    cell.Posted = r.Posted;
    if (!r.Message.empty()) cell.Message = r.Message;
  }
  // Thrown last, so the records that could be decoded are already on the board.
  if (board.Bad) throw RangeFault("blackboard record past cell 5 or the body's end");
}

void VX_BlackBoardForm::MouseUp(uint8_t shift, int32_t x, int32_t y) {
  widgets::TQo_FixedForm::MouseUp(shift, x, y);
  const TPoint at = GetScreenPos();
  for (int32_t i = 1; i <= 5; ++i) {
    // Rows are 45 high and half open, so they neither overlap nor leave gaps: cell 3 covers 148 up
    // to but not including 193 below the window's top.
    const int32_t left = at.X + 15, top = at.Y + 58 + 45 * (i - 1);
    if (x >= left && x < left + 383 && y >= top && y < top + 45) return CellClicked(i);
  }
}

// An empty cell or the player's own opens for editing. Another author's message can be selected by
// the house owner alone, and then only to delete it. Clicks are refused while a draft is open, so
// it cannot move to another cell.
void VX_BlackBoardForm::CellClicked(int32_t cell) {
  if (cell < 1 || cell > 5) return;
  if (EditingCell != 0) return Notice("目前尚有留言在編輯中", 1000);
  const TCell& c = Cells[static_cast<size_t>(cell)];
  if (!c.Author.empty() && !OwnCell(cell) && !IsOwner()) return Notice("你並不是原留言者", 1000);
  HideChoices();
  if (!c.Message.empty()) DeleteButton->Visible = 1;
  SelectedCell = cell;
  // The owner stops here on someone else's message, with the cell selected but no editor.
  if (!c.Author.empty() && !OwnCell(cell)) return;
  OkButton->Visible = CancelButton->Visible = 1;
  EditingCell = cell;
  // The step is 46, as for the text lines in Paint, whereas the clickable rows step by 45.
  Editor->SetPos(195, 77 + 46 * (cell - 1));
  Editor->SetSize(180, 23);
  Editor->Relayout();
  if (widgets::TQo_HInputDevice* device = Handler ? Handler->Device : nullptr) device->SetFocus(Editor);
}

void VX_BlackBoardForm::PostClick() {
  if (EditingCell == 0) return;
  THousing* house = Target();
  if (Editor->Text.empty()) return Notice("請輸入留言內容", 1000);
  if (!base::Service<seams::MainForm>().NameAcceptable(Editor->Text)) return Notice("請勿使用不合法的字眼", 2000);
  // Sub-code 2 writes and 3 deletes. The cell is not filled here; the text appears once the server
  // sends the board. The cut keeps the message within the field's byte limit.
  net::SendBlackboardWrite({2, house ? house->Utensils.HouseOwnerId : 0, static_cast<uint8_t>(EditingCell),
                            base::CutForWire(Editor->Text, net::BlackboardRecords::kMessageBytes)});
  EndEditing();
}

void VX_BlackBoardForm::CancelClick() { EndEditing(); }

void VX_BlackBoardForm::DeleteClick() {
  if (EditingCell != 0 && EditingCell != SelectedCell) return Notice("目前尚有留言在編輯中", 1000);
  if (SelectedCell == 0) return Notice("請先選擇一筆留言", 1000);
  if (!OwnCell(SelectedCell) && !IsOwner()) return Notice("你並不是原留言者", 1000);
  THousing* house = Target();
  net::SendBlackboardWrite({3, house ? house->Utensils.HouseOwnerId : 0, static_cast<uint8_t>(SelectedCell), {}});
  EndEditing();
}

void VX_BlackBoardForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  const TPoint at = GetScreenPos();
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  widgets::TQo_HInputDevice* device = Handler ? Handler->Device : nullptr;
  if (db && device && db->DXDraw.Usable()) {
    const TPoint m = device->GetMousePos();
    for (int32_t i = 1; i <= 5; ++i) {
      const int32_t left = at.X + 15, top = at.Y + 58 + 45 * (i - 1);
      if (m.X < left || m.X >= left + 383 || m.Y < top || m.Y >= top + 45) continue;
      const media::TDrawTarget& t = db->DXDraw;
      media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, left, top, 383, 45, 80u << 24 | 0x9EFAFE, false);
    }
  }
  const double now = platform::GetClock().Now();
  THousing* house = Target();
  const player::TPlayer* me = house ? house->Player() : nullptr;
  for (int32_t i = 1; i <= 5; ++i) {
    const TCell& c = Cells[static_cast<size_t>(i)];
    const int32_t y = at.Y + 65 + 46 * (i - 1);
    if (!c.Author.empty()) {
      // The absolute difference makes a date five days ahead of the local clock look as old as one
      // five days behind.
      const uint32_t colour = std::fabs(now - c.Posted) >= kOldDays ? kOldColour : kFreshColour;
      Text(at.X + 21, y, base::ShortDateTimeText(c.Posted), colour);
      Text(at.X + 210, y, base::Big5Text("留言者：") + c.Author, colour);
      // While the cell is edited its old message is left out, because the editor lies over that
      // place.
      Text(at.X + 154, y + 17, base::Big5Text("內容：") + (EditingCell == i ? std::string() : c.Message), colour);
    } else if (EditingCell == i && me) {
      Text(at.X + 21, y, base::ShortDateTimeText(now), kFreshColour);
      Text(at.X + 210, y, base::Big5Text("留言者：") + me->Name, kFreshColour);
      Text(at.X + 154, y + 17, base::Big5Text("內容："), kFreshColour);
    }
  }
}

// The board is looked up when a message arrives, so registering does not depend on the window
// existing; without one the message is dropped.
void RegisterBlackboardMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgBlackboard, [](const net::BodyReader& body) {
    if (VX_BlackBoardForm* board = BlackBoardForm()) board->RevBlackboard(body);
  });
}

// ---------------------------------------------------------------- doorplate

VX_doorplateInPutForm::VX_doorplateInPutForm() {
  Name = "VX_doorplateInPutForm";
  widgets::SetUpCentredForm(*this,
                            {.Picture = "Form1_doorplate_1", .W = kPlateW, .H = kPlateH, .WholeRectangle = true});
  // The limit of 14 matches the cut in OkClick, so change both together.
  NameEditor = MakeEditor(this, 45, 34, 117, 18, 14, 0);
  TextButton(this, "Btn_OK_1", 34, 59, 56, 20)->OnClick = [this] { OkClick(); };
  TextButton(this, "Btn_Close_1", 119, 59, 56, 20)->OnClick = [this] { Hide(); };
  widgets::PictureButton(this, "Btn_Close_S_1", 173, 26, 18, 18)->Visible = 0;
  if (!g_plate) g_plate = this;
}

VX_doorplateInPutForm::~VX_doorplateInPutForm() {
  if (g_plate == this) g_plate = nullptr;
}

// Each opening reloads the local player's plate, which discards a name typed earlier but not sent.
void VX_doorplateInPutForm::Show() {
  widgets::TQo_FixedForm::Show();
  THousing* house = House ? House : Housing();
  NameEditor->SetText(house ? house->Utensils.DoorPlateOf(house->LocalId()) : std::string());
}

void VX_doorplateInPutForm::OkClick() {
  net::SendDoorPlate(base::CutForWire(NameEditor->Text, 14));
  Hide();
}

}  // namespace housing
