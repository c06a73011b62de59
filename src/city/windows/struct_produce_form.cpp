/*
 * Lists what a building can produce, shows it four entries to a page and turns a click into a
 * placing mode of the city manager. Build refills the list from the building table, sorts it and
 * shows the window, or hides it when nothing is left to offer. Painting and hit testing share one
 * cell table, so a picture and its clickable area stay on the same entry number. Entries and pages
 * both count from 1, and 0 stands for no entry. A click runs from MouseUp through EntryAt to
 * ChooseEntry, which fills the manager's PlaceRecord and PlacingMode or opens the map.
 */
#include "city/windows/struct_produce_form.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/big5_text.h"
#include "base/text_cut.h"
#include "city/strategic_map/strategic_map.h"
#include "city/structures/struct_manage.h"
#include "city/windows/city_windows.h"
#include "city/windows/selected_struct_form.h"
#include "city/windows/struct_bottom_form.h"
#include "city/windows/struct_window_common.h"
#include "city/windows/window_claim.h"
#include "gamedb/game_tables.h"
#include "gamedb/screen/draw_helpers.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/input_device.h"

namespace city {

namespace {

// Null while no window exists, so users of StructProduceForm() have to test the result.
TStructProduceForm* theProduce = nullptr;

using widgets::Notice;

}  // namespace

TStructProduceForm* StructProduceForm() { return theProduce; }

TStructProduceForm::TStructProduceForm() {
  Name = "TStructProduceForm";
  // The left edge is the screen width less the window's own, which puts the window flush with the
  // right border; an 800 wide screen gives x 660. It is worked out once, at construction.
  widgets::SetUpForm(*this, {.Picture = "Form_StructProduce", .W = kWidth, .H = kHeight, .WholeRectangle = true},
                     {StructWindowsShell().ScreenWidth() - kWidth, 190});
  Draggable = 0;
  EscClosable = 0;
  widgets::PictureButton(this, "Btn_ArrowL_1", 35, 158, 17, 27)->OnClick = [this] { PrevPage(); };
  widgets::PictureButton(this, "Btn_ArrowR_1", 93, 158, 17, 27)->OnClick = [this] { NextPage(); };
  Clear();
  Claim(theProduce, this);
}

TStructProduceForm::~TStructProduceForm() { Release(theProduce, this); }

// Also clears the bottom window, which may still show an entry of the old list.
void TStructProduceForm::Clear() {
  Entries.fill(TProduceEntry{});
  EntryCount = 0;
  Page = PageCount = 1;
  ChosenEntry = 0;
  if (TStructBottomForm* bottom = StructBottomForm()) bottom->Clear();
}

// Appends at the next free number, starting with 1, so slot 0 stays a default entry. Once 20 are
// stored, further calls are ignored. Only type 0 keeps its kind; the others leave it 0 and are
// told apart by type.
void TStructProduceForm::AddEntry(uint16_t kind, uint8_t order, uint8_t type) {
  if (EntryCount >= kMaxEntries) return;
  TProduceEntry& e = Entries[static_cast<size_t>(++EntryCount)];
  e = {};
  e.Type = type;
  e.Order = order;
  if (type == 0) e.Kind = kind;
  // Kinds 114 and 131 borrow each other's icon. Only the picture is swapped: the entry keeps its
  // real kind for the caption and the placing.
  const uint16_t shown = kind == 114 ? 131 : kind == 131 ? 114 : kind;
  const int32_t box = kind == 141 ? 50 : kind == kRaisedUnit ? 75 : 60;
  if (TStructManage* m = StructWindowsCity()) {
    const TStructManage::TIcon icon = m->BuildingIcon(shown, 0, StructWindowsFirstDirection(shown), box, box);
    e.Picture = icon.Picture;
    e.Source = icon.Source;
    e.Target = icon.Target;
  }
  if (type == 1) e.Picture = StructWindowsPic("Icon_DelRoad");
  if (type == 3) e.Picture = StructWindowsPic("Btn_1");
  if (type == 4) e.Picture = StructWindowsPic("Btn_MoveSoldier");
}

// Works in two passes over the table: the first finds out whether any row is produced by one of
// the kinds, the second adds the rows whose prerequisites are met. Rows that fail them go to the
// selected building's missing list, which is emptied first so that it reflects this call alone.
void TStructProduceForm::Build(const std::vector<uint16_t>& kinds, int32_t recordNo) {
  Clear();
  TSelectedStructForm* selected = SelectedStructForm();
  if (selected) selected->ClearMissing();
  const gamedb::TFBuilding* t = StructWindowsTable();
  TStructManage* m = StructWindowsCity();
  // The empty test also protects kinds.back() below.
  if (!t || !m || kinds.empty()) return Hide();
  namespace BuildingOff = gamedb::BuildingOffset;
  const auto producerOf = [&](uint16_t row) { return t->Rows().U16(row, BuildingOff::SearchKey); };
  bool produces = false;
  for (uint16_t row = 1; row <= t->Count() && !produces; ++row)
    produces = std::find(kinds.begin(), kinds.end(), producerOf(row)) != kinds.end();
  if (!produces) {
    if (!t->HasFlag333(kinds.back())) return Hide();
    AddEntry(kRoad, 0, 3);
    AddEntry(kRoad, 0, 4);
  }
  std::vector<uint16_t> seen;
  for (uint16_t c : kinds) {
    // A kind given twice would otherwise list its products twice.
    if (std::find(seen.begin(), seen.end(), c) != seen.end()) continue;
    seen.push_back(c);
    if (!StructWindowsKnown(c)) return;
    int32_t listed = 0;
    for (uint16_t row = 1; row <= t->Count(); ++row) {
      if (producerOf(row) != c) continue;
      const uint16_t k = t->Rows().U16(row, BuildingOff::Id);
      if (t->Rows().U8(row, BuildingOff::Byte332) == 1) continue;
      if (!m->CheckPrerequisites(k, false, recordNo)) {
        if (selected) selected->AddMissing(k);
        continue;
      }
      if (++listed >= kMaxEntries) break;
      AddEntry(k, t->Byte334Of(k), 0);
      // Demolition takes the road's own order and is added right after it, so the stable sort
      // keeps the two side by side.
      if (k == kRoad) AddEntry(kRoad, t->Byte334Of(kRoad), 1);
    }
  }
  // Equal orders keep the order they were listed in.
  std::stable_sort(Entries.begin() + 1, Entries.begin() + 1 + EntryCount,
                   [](const TProduceEntry& a, const TProduceEntry& b) { return a.Order < b.Order; });
  if (EntryCount == 0) return Hide();
  // Rounds up to whole pages: 4 entries give 1 page, 5 give 2 and 20 give 5.
  PageCount = std::max(1, (EntryCount + 3) / 4);
  Show();
}

void TStructProduceForm::NextPage() {
  if (Page + 1 <= PageCount) ++Page;
}
void TStructProduceForm::PrevPage() {
  if (Page - 1 >= 1) --Page;
}

namespace {

struct TProduceCell {
  TPoint Origin;
  TRect Hit;
};
constexpr TProduceCell kProduceCells[4] = {{{10, 10}, {10, 10, 80, 80}},
                                           {{70, 10}, {70, 10, 200, 80}},
                                           {{10, 80}, {10, 80, 80, 150}},
                                           {{70, 80}, {70, 80, 200, 150}}};

}  // namespace

// The hit areas of the two columns overlap from x 70 to 79, and the left cell wins because it is
// tested first. On page 2 the point (75, 20) lies in cell 0 and gives (2 - 1) * 4 + 0 + 1 = 5. The
// number may exceed EntryCount on a partly filled page, so callers check it.
int32_t TStructProduceForm::EntryAt(int32_t x, int32_t y) const {
  for (int32_t c = 0; c < 4; ++c) {
    const TRect& r = kProduceCells[c].Hit;
    if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return (Page - 1) * 4 + c + 1;
  }
  return 0;
}

// Gives 0 for demolition, attack and move as well as for empty cells, since those entries carry no
// kind.
uint16_t TStructProduceForm::KindUnderMouse() const {
  const widgets::TQo_HInputDevice* device = StructWindowsCity() ? StructWindowsCity()->Device() : nullptr;
  if (!device) return 0;
  const TPoint at = GetScreenPos();
  const TPoint mouse = device->GetMousePos();
  const int32_t n = EntryAt(mouse.X - at.X, mouse.Y - at.Y);
  if (n < 1 || n > EntryCount) return 0;
  const TProduceEntry& e = Entries[static_cast<size_t>(n)];
  return e.Type == 0 ? e.Kind : 0;
}

void TStructProduceForm::Show() {
  // The exchange zeroes the stored ticket before the box is closed, so the manager no longer
  // refers to that question while it closes.
  if (TStructManage* m = StructWindowsCity()) widgets::TalkBoxes().CloseAsked(std::exchange(m->RepairQuestion, 0));
  widgets::TQo_FixedForm::Show();
  StructWindowsKeepMapActive();
}

void TStructProduceForm::FramePass(widgets::TQo_HInputDevice& Device) {
  // Checked on each pass, so the window goes away by itself once the city can no longer be played;
  // the base pass is then skipped.
  if (Visible && !InPlayableCity()) return Hide();
  widgets::TQo_FixedForm::FramePass(Device);
}

void TStructProduceForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  const TPoint at = GetScreenPos();
  media::TQo_CachePicDB* db = StructWindowsPictures();
  // Page 2 covers entries 5 to 8, and (n - 1) % 4 maps them back to cells 0 to 3.
  for (int32_t n = Page * 4 - 3; n <= Page * 4 && n <= EntryCount; ++n) {
    const TProduceEntry& e = Entries[static_cast<size_t>(n)];
    const TPoint o{at.X + kProduceCells[(n - 1) % 4].Origin.X, at.Y + kProduceCells[(n - 1) % 4].Origin.Y};
    if (e.Type == 3 || e.Type == 4) {
      if (db && e.Picture >= 0) db->DrawClipped(e.Picture, o.X + 11, o.Y + 18, TRect{0, 0, 41, 35}, 1, 0);
    } else if (e.Picture >= 0) {
      // Demolition has its own picture but still holds the road icon's source rectangle, so an
      // empty one is passed instead.
      DrawCityIcon(e.Picture, o.X, o.Y, e.Target, e.Type == 1 ? TRect{} : e.Source, 2);
    }
    const std::string caption = e.Type == 1   ? base::Big5Text("拆除馬路")
                                : e.Type == 3 ? base::Big5Text("進攻")
                                : e.Type == 4 ? base::Big5Text("移動")
                                              : KindName(e.Kind);
    // Centres the caption on x 30 of the cell at 6 pixels a byte: 8 bytes take 48 pixels and start
    // at x 6.
    StructWindowsSmall(o.X + 30 - static_cast<int32_t>(caption.size()) * 6 / 2, o.Y + 60, caption);
  }
  if (db) gamedb::TDrawHelpers(*db).DrawMainInfoNumber(at.X + 59, at.Y + 164, Page, PageCount);
}

void TStructProduceForm::MouseUp(uint8_t Shift, int32_t AX, int32_t AY) {
  widgets::TQo_FixedForm::MouseUp(Shift, AX, AY);
  const TPoint at = GetScreenPos();
  ChooseEntry(EntryAt(AX - at.X, AY - at.Y));
}

// Demolition, attack and move first drop any placing in progress; a building to place goes through
// the checks at the end. Numbers outside the list, including the 0 of a click beside the cells, do
// nothing.
void TStructProduceForm::ChooseEntry(int32_t number) {
  TStructManage* m = StructWindowsCity();
  if (!m || number < 1 || number > kMaxEntries || number > EntryCount || !TStructManage::InCityScene()) return;
  const TProduceEntry& e = Entries[static_cast<size_t>(number)];
  TStructBottomForm* bottom = StructBottomForm();
  if (e.Type == 1 || e.Type == 3 || e.Type == 4) {
    if (bottom) bottom->Clear();
    m->CancelPlacing();
    PlayCityPickSound();
    TSelectedStructForm* selected = SelectedStructForm();
    const uint16_t kind = selected ? selected->SelectedKind() : 0;
    if (e.Type == 1) {
      m->PlacingMode = 2;
    } else if (e.Type == 3) {
      if (m->CountReadyUnits(kind) == 0)
        return Notice(base::CutForDisplay(KindName(kind) + base::Big5Text("沒有可出擊的數量"), 30), 1500);
      // Sent from the building, the map's orders offer its soldier kind only.
      if (TVillageStrategicMap* map = StrategicMap()) map->SendFromBuilding = 1;
      StructWindowsShell().ShowWindow(kStructWindowsMap);
    } else {
      // A move needs the building's existing record: its kind, orientation and level are copied to
      // the record being placed, and ModeRecord remembers which one is moving.
      const int32_t recordNo = selected ? CityStructRecordIndex(selected->Slot()) : 0;
      const housing::RecBuilding* rec = recordNo ? m->Record(recordNo) : nullptr;
      if (!rec || !StructWindowsKnown(kind) || !StructWindowsHasLevelZeroElement(kind, rec->Orientation())) return;
      m->PlaceRecord = {};
      m->PlaceRecord.SetKind(kind);
      m->PlaceRecord.SetOrientation(rec->Orientation());
      m->PlaceRecord.SetLevel(rec->Level());
      m->ModeRecord = static_cast<uint8_t>(recordNo);
      m->PlacingMode = 3;
    }
    return;
  }
  // Prerequisites are tested again because the city may have changed since the list was built.
  if (!StructWindowsKnown(e.Kind) || !m->CheckPrerequisites(e.Kind, true, 0)) return;
  const uint8_t direction = StructWindowsFirstDirection(e.Kind);
  m->PlaceRecord = {};
  m->PlaceRecord.SetKind(e.Kind);
  m->PlaceRecord.SetOrientation(direction);
  if (!StructWindowsHasLevelZeroElement(e.Kind, direction)) return;
  PlayCityPickSound();
  ChosenEntry = number;
  if (bottom) {
    bottom->Entry = e;
    bottom->Direction = direction;
    bottom->Show();
  }
  // Set last, so the early returns above leave the placing mode as it was.
  m->PlacingMode = 1;
}

}  // namespace city
