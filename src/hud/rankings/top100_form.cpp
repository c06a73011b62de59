/*
 * Caches ranking lists received from the server, shows them a page at a time and opens a second
 * window with a ranked player's equipment. Tabs and arrows choose a list and page and request rows
 * the cache lacks; RevRanking stores the replies, and painting reads straight from the cache, so
 * rows appear once they have arrived. Changing list or page hides the row widgets, and PaintRows
 * turns back on those it has data for. Counts must arrive before rows, because RowsFor uses them
 * to limit what a reply may store. Lists and row widgets are indexed from 1, with element 0
 * unused.
 */
#include "hud/rankings/top100_form.h"

#include <algorithm>
#include <exception>
#include <tuple>

#include "actors/dress/look_pattern.h"
#include "actors/dress/worn_equip.h"
#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/text_cut.h"
#include "gamedb/game_tables.h"
#include "gamedb/screen/draw_helpers.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "net/control_fields.h"
#include "net/message_groups.h"
#include "net/messages/community/gps_board_messages.h"
#include "net/messages/community/ranking_messages.h"
#include "net/protocol.h"
#include "seams/shell.h"
#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/widget_state.h"
#include "widgets/windows/panel.h"

namespace hud {
namespace {

TQK_Top100Form* theTop100Form = nullptr;
TQK_Top100Form_IV* theEquipForm = nullptr;

constexpr int32_t kFormIvW = 219, kFormIvH = 244;
constexpr size_t kStoredName = 14;

media::TQo_CachePicDB* Top100FormDb() { return widgets::PictureDatabase(); }

void Top100FormText(int32_t x, int32_t y, const std::string& text, int32_t wrap = 400) {
  media::TextWriter.TextOut(x, y, 0, kWhite, 0, wrap, 20, text, nullptr, 0, 0);
}

// The number padded with blanks on the left and cut to its last `width` characters.
std::string RightAligned(uint32_t n, size_t width) {
  // With a width of 3, 7 becomes two blanks and "7", while 1234 loses its front and becomes "234".
  std::string s = std::to_string(n);
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s.substr(s.size() - width);
}

// The chosen server's name, which the cache is kept for.
std::string ServerOfCache() {
  try {
    return net::Control().ServerName;
  } catch (const std::exception&) {
    // An unreadable control block counts as an empty server name, so Show can still make its
    // comparison.
    return {};
  }
}

// A read-only text field that starts hidden; whoever has text to show must also set Visible.
widgets::TQo_Editor* Label(widgets::TQo_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h) {
  auto* label = new widgets::TQo_Editor(parent);
  label->SetPicture("", x, y, w, h, 0, 0, 0, 0, 0);
  label->Color = kWhite;
  label->ReadOnly = 1;
  label->Visible = 0;
  return label;
}

}  // namespace

std::string RankLabel(int32_t n) {
  // Negative numbers are raised to 0 before the cast; otherwise -1 would wrap to 4294967295 and
  // show as "295".
  return base::Big5Text("第") + RightAligned(static_cast<uint32_t>(std::max(0, n)), 3) + base::Big5Text("名");
}

TQK_Top100Form* Top100Form() { return theTop100Form; }
TQK_Top100Form_IV* Top100EquipForm() { return theEquipForm; }

// ---- the equipment window

TQK_Top100Form_IV::TQK_Top100Form_IV() : Preview(std::make_unique<actors::THuman>(-1)) {
  Name = "TQK_Top100Form_IV";
  widgets::SetUpForm(*this, {.Picture = "Form_Top100IV", .W = kFormIvW, .H = kFormIvH}, {0, 0});
  // Both close buttons share one handler; the width tells them apart, 88 pixels wide being 25 high
  // and the small one 17.
  for (auto [picture, x, y, w] : {std::tuple{"Btn_Close_1", 68, 215, 88}, std::tuple{"Btn_Close_s_1", 197, 22, 17}}) {
    widgets::TQo_FixedButton* close = widgets::PictureButton(this, picture, x, y, w, w == 88 ? 25 : 17);
    close->OnClick = [this] { Hide(); };
  }
  // Indexed by slot number. Slot 0 is created only to keep that numbering and stays hidden.
  static constexpr TPoint kSlotPlaces[7] = {{0, 0}, {17, 46}, {174, 162}, {17, 104}, {174, 104}, {17, 162}, {174, 46}};
  for (int32_t i = 0; i <= 6; ++i) {
    auto* slot = new TQK_EquipImage(this);
    slot->Tag = i;
    slot->ItemId = 0;
    slot->SetSlotKind(2, 0);
    slot->X = kSlotPlaces[i].X;
    slot->Y = kSlotPlaces[i].Y;
    slot->SetSize(32, 32);
    slot->Visible = i != 0;
    Slots[static_cast<size_t>(i)] = slot;
  }
  // The first window built stays the registered one, and the destructor unregisters only that one.
  if (!theEquipForm) theEquipForm = this;
}

TQK_Top100Form_IV::~TQK_Top100Form_IV() {
  if (theEquipForm == this) theEquipForm = nullptr;
}

// Each slot dresses the preview as slot i: an empty slot empties it, so a
// second player looked up never wears the first one's items. A body kind
// outside 1..4 shows the items' own pictures and puts on no looks.
void TQK_Top100Form_IV::Show() {
  Preview->SetAction(13);
  const gamedb::TGameTables* t = actors::SpriteWorld().Tables();
  media::TQo_CachePicDB* db = Top100FormDb();
  // The fallback to 1 only serves the picture number; PutLookCodes below still receives the real
  // BodyKind.
  const uint8_t body = Preview->BodyKind >= 1 && Preview->BodyKind <= 4 ? Preview->BodyKind : 1;
  for (int32_t i = 1; i <= 6; ++i) {
    TQK_EquipImage& slot = *Slots[static_cast<size_t>(i)];
    const auto id = static_cast<uint16_t>(slot.ItemId);
    // Written before the item lookup, so id 0 also reaches the figure and takes off what the
    // previous player wore there.
    Preview->MainEquip[static_cast<size_t>(i)].ItemId = id;
    // Index 0 stands for no item, whether the slot is empty or the tables are not there. The slot
    // then gets picture -1 and adds no look.
    const uint16_t index = t && id != 0 ? t->Item.IndexOf(id) : 0;
    slot.PicIndex = db && index != 0 ? db->GetPicIndex(std::to_string(gamedb::ItemPicNo(t->Item, index, body))) : -1;
    if (index != 0) actors::PutLookCodes(Preview->LookPattern, id, Preview->BodyKind, t->Item.KindOf(id));
  }
  TQo_FixedForm::Show();
}

void TQK_Top100Form_IV::Paint() {
  // Docks to the ranking window again at every paint, so it follows when that one moves. On an
  // 800-pixel screen, a ranking window 356 wide at x 200 ends at 556, and 556 + 219 = 775 fits on
  // the right; at x 300 the sum is 875, so this window goes left, to x 81. The place must be set
  // before the base paint and GetScreenPos use it.
  if (const TQK_Top100Form* ranking = Top100Form()) {
    const int32_t right = ranking->X + ranking->W;
    X = right + kFormIvW < base::Service<seams::MainForm>().ScreenWidth() ? right : ranking->X - kFormIvW;
    Y = ranking->Y + 100;
  }
  TQo_FixedForm::Paint();
  const TPoint at = GetScreenPos();
  Preview->ScreenX = at.X + 109;
  Preview->ScreenY = at.Y + 169;
  Preview->SetAction(13);
  Preview->DrawBody(actors::TDrawArgs{});
  // Centres the name at 8 pixels a byte: 14 bytes take 112 pixels, so the text starts (219 - 112)
  // / 2 = 53 pixels in.
  Top100FormText(at.X + (kFormIvW - 8 * static_cast<int32_t>(Preview->Name.size())) / 2, at.Y + 52, Preview->Name);
}

// ---- the ranking window

TQK_Top100Form::TQK_Top100Form() {
  Name = "TQK_Top100Form";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_Top100_1", .W = kFormW, .H = kFormH});
  PixelHitTest = 1;
  static constexpr const char* kTabs[5] = {"Btn_TopLV_1", "Btn_TopGold_1", "Btn_TopPalmy_1", "Btn_TopPK_1",
                                           "Btn_TopIV_1"};
  // Follows the order of the buttons, not of the type values. ShowList has the same array to light
  // the pressed tab, so a change of order must be made in both.
  static constexpr uint8_t kTabTypes[5] = {kLevel, kMoney, kProsperity, kPk, kEquip};
  for (size_t i = 0; i < Tabs.size(); ++i) {
    Tabs[i] = widgets::PictureButton(this, kTabs[i], 16 + 66 * static_cast<int32_t>(i), 79, 66, 22);
    Tabs[i]->OnClick = [this, type = kTabTypes[i]] { ShowList(type); };
  }
  Tabs[0]->HeldDown = 1;
  Close = widgets::PictureButton(this, "Btn_Close_1", 136, 509, 88, 25);
  SmallClose = widgets::PictureButton(this, "Btn_Close_s_1", 334, 23, 17, 17);
  // Either close button takes the equipment window along, since that one is only placed beside
  // this window.
  for (widgets::TQo_FixedButton* close : {Close, SmallClose})
    close->OnClick = [this] {
      HideEquipWindow();
      Hide();
    };
  Prev = widgets::PictureButton(this, "Btn_ArrowL_11", 127, 452, 17, 17);
  Next = widgets::PictureButton(this, "Btn_ArrowR_11", 216, 452, 17, 17);
  Prev->Visible = Next->Visible = 0;
  Prev->OnClick = [this] { PrevPage(); };
  Next->OnClick = [this] { NextPage(); };
  Caption = Label(this, 98, 54, 100, 16);
  for (int32_t n = 1; n <= kRows; ++n) {
    RankLabels[static_cast<size_t>(n)] = Label(this, 27, 83 + 22 * n, 130, 20);
    auto* marker = new widgets::TQo_panel(this);
    marker->SetPicture("", 105, 72 + 22 * n, 16, 16, 0, 0, 0, 0, 0);
    marker->Visible = 0;
    CareerMarkers[static_cast<size_t>(n)] = marker;
    // Rows step by 21 pixels here, against 22 for the labels, to match the equipment rows in
    // PaintRows.
    widgets::TQo_FixedButton* look = widgets::PictureButton(this, "Btn_LookUp", 295, 108 + 21 * n, 20, 21);
    look->Tag = n;
    look->SetHint(base::Big5Text("裝備觀摩"));
    look->Visible = 0;
    // Captures the row on the page, 1 to 15; LookUp turns it into a rank with the page shown at
    // the time of the click.
    look->OnClick = [this, n] { LookUp(n); };
    LookUpButtons[static_cast<size_t>(n)] = look;
  }
  SetLabelTexts(0);
  // Without a picture database the indexes stay at -1, which the drawing of the level word, digits
  // and money picture checks for.
  if (media::TQo_CachePicDB* db = Top100FormDb()) {
    LvWord = db->GetPicIndex("Main_Word_Lv");
    WhiteDigits = db->GetPicIndex("Num_White3_1");
    MoneyPic = db->GetPicIndex("GdMoney2");
    InfoDigits = db->GetPicIndex("Num_MainInfo");
    CareerIcons = db->GetPicIndex("Icon_Career");
  }
  if (!theTop100Form) theTop100Form = this;
}

TQK_Top100Form::~TQK_Top100Form() {
  if (theTop100Form == this) theTop100Form = nullptr;
}

void TQK_Top100Form::ClearPages() {
  // Only the view is reset; the cached rows and counts stay. With kNone chosen, Paint draws no
  // rows.
  ListType = kNone;
  Page = 1;
}

void TQK_Top100Form::ClearData() {
  // One loop can cover these three because their arrays have the same length and so the same type;
  // Equip is shorter and needs its own call.
  for (auto* list : {&Level, &Money, &Prosperity}) list->fill({});
  Equip.fill({});
  for (TEntry& e : Pk) e = {};
  OwnRanks.fill(0);
  LevelCount = MoneyCount = EquipCount = ProsperityCount = 0;
  PkCount = 0;
}

// The prosperity rank in element 3 is kept. A zero makes ShowList ask for page 1 again even when
// its rows are cached.
void TQK_Top100Form::ClearOwnRanks() { OwnRanks[0] = OwnRanks[1] = OwnRanks[2] = 0; }

uint32_t TQK_Top100Form::CountOf(uint8_t type) const {
  switch (type) {
    case kLevel:
      return LevelCount;
    case kMoney:
      return MoneyCount;
    case kPk:
      return PkCount;
    case kEquip:
      return EquipCount;
    case kProsperity:
      return ProsperityCount;
    default:
      return 0;
  }
}

// Gives null for index 0 or below, beyond the list, or for an unknown type. Equip has 101
// elements, so index 100 is its last valid one. Being in range does not mean the row has arrived;
// Named checks that.
const TQK_Top100Form::TEntry* TQK_Top100Form::EntryOf(uint8_t type, int32_t index) const {
  if (index < 1) return nullptr;
  const auto i = static_cast<size_t>(index);
  switch (type) {
    case kLevel:
      return i < Level.size() ? &Level[i] : nullptr;
    case kMoney:
      return i < Money.size() ? &Money[i] : nullptr;
    case kProsperity:
      return i < Prosperity.size() ? &Prosperity[i] : nullptr;
    case kEquip:
      return i < Equip.size() ? &Equip[i] : nullptr;
    case kPk:
      return i < Pk.size() ? &Pk[i] : nullptr;
    default:
      return nullptr;
  }
}

bool TQK_Top100Form::Named(uint8_t type, int32_t index) const {
  const TEntry* e = EntryOf(type, index);
  // A non-empty name is the mark of a row that has been received.
  return e && !e->Name.empty();
}

void TQK_Top100Form::Request(uint8_t type, uint8_t page) const { net::SendRankingPage({type, page}); }

void TQK_Top100Form::HideEquipWindow() {
  if (TQK_Top100Form_IV* w = Top100EquipForm()) w->Hide();
}

// Takes the rank before the first row: 30 labels the rows 31 to 45, which is page 3.
void TQK_Top100Form::SetLabelTexts(int32_t first) {
  for (int32_t n = 1; n <= kRows; ++n) RankLabels[static_cast<size_t>(n)]->SetText(RankLabel(first + n));
}

void TQK_Top100Form::Show() {
  TQo_FixedForm::Show();
  const std::string server = ServerOfCache();
  // The flag tells a cache that was never filled from one kept for an empty server name. A
  // different server drops the rows, counts and own ranks together.
  if (!CacheServerSet || server != CacheServer) {
    ClearData();
    CacheServer = server;
    CacheServerSet = true;
  }
  // A single count of zero is enough to ask again. Until the answer comes the list is kNone and no
  // rows are painted; the count record in RevRanking then opens the level list.
  if (LevelCount && MoneyCount && PkCount && EquipCount && ProsperityCount) {
    ShowLevelList();
  } else {
    ListType = kNone;
    Request(ListType, Page);
  }
}

void TQK_Top100Form::ShowList(uint8_t type) {
  SetPicture(type == kEquip ? "Form_Top100_2" : "Form_Top100_1", X, Y, kFormW, kFormH, 0, 0, 0, kFormW, kFormH);
  static constexpr uint8_t kTabTypes[5] = {kLevel, kMoney, kProsperity, kPk, kEquip};
  for (size_t i = 0; i < Tabs.size(); ++i) Tabs[i]->HeldDown = kTabTypes[i] == type;
  // Paint turns the arrows back on if the new list calls for them.
  Prev->Visible = Next->Visible = 0;
  HideEquipWindow();
  if (type != kEquip)
    for (int32_t n = 1; n <= kRows; ++n) LookUpButtons[static_cast<size_t>(n)]->Visible = 0;
  ListType = type;
  Page = 1;
  for (int32_t n = 1; n <= kRows; ++n) {
    RankLabels[static_cast<size_t>(n)]->Visible = 0;
    CareerMarkers[static_cast<size_t>(n)]->Visible = 0;
  }
  // Fight-kill ranks come with the rows, so PaintRows writes those labels itself.
  if (type != kPk) SetLabelTexts(0);
  // The other lists are checked for 15 names whatever their count, but fight kills only for as
  // many as exist: with a PkCount of 4, four rows are checked, and with 0 nothing is missing and
  // nothing is requested.
  const int32_t checked = type == kPk ? std::min<int32_t>(kRows, PkCount) : kRows;
  bool gap = false;
  for (int32_t n = 1; n <= checked; ++n) gap |= !Named(type, n);
  if (gap) {
    Request(type, 1);
    // One request is enough, as a reply can bring the own rank along with the rows.
    return;
  }
  // Zero means the rank has not been received. The -1 for fight kills and prosperity keeps those
  // lists from asking on that account.
  const int32_t own = type == kLevel ? OwnRanks[0] : type == kMoney ? OwnRanks[1] : type == kEquip ? OwnRanks[2] : -1;
  if (own == 0) Request(type, 1);
}

// Sends no request; the earlier page is painted from what the cache holds.
void TQK_Top100Form::PrevPage() {
  if (Page <= 1) return;
  --Page;
  HideEquipWindow();
  for (int32_t n = 1; n <= kRows; ++n) {
    RankLabels[static_cast<size_t>(n)]->Visible = 0;
    LookUpButtons[static_cast<size_t>(n)]->Visible = 0;
  }
  SetLabelTexts((Page - 1) * kRows);
}

void TQK_Top100Form::NextPage() {
  const auto count = static_cast<int64_t>(CountOf(ListType));
  // Stops at the last page: with 100 entries, page 6 covers 90 and may advance, page 7 covers 105
  // and may not. Counts stay within 300, so Page gets no higher than 20 and fits its byte.
  if (int64_t{Page} * kRows >= count) return;
  HideEquipWindow();
  for (int32_t n = 1; n <= kRows; ++n) {
    RankLabels[static_cast<size_t>(n)]->Visible = 0;
    CareerMarkers[static_cast<size_t>(n)]->Visible = 0;
    LookUpButtons[static_cast<size_t>(n)]->Visible = 0;
  }
  const int32_t first = (Page - 1) * kRows + 1;
  // Waits on the current page until its first row has arrived, so quick clicks cannot run ahead of
  // the replies. The widgets hidden above come back with the next paint.
  if (first > count || !Named(ListType, first)) return;
  ++Page;
  // Fight kills arrive as one whole list, not page by page.
  if (ListType == kPk) return;
  bool gap = false;
  // Bounded by the count as well, so a short last page is not taken for a gap: page 7 of 100
  // entries checks 91 to 100 only.
  for (int32_t i = (Page - 1) * kRows + 1; i <= Page * kRows && i <= count; ++i) gap |= !Named(ListType, i);
  if (gap) Request(ListType, Page);
}

void TQK_Top100Form::LookUp(int32_t row) {
  const int32_t index = (Page - 1) * kRows + row;
  // A second click on the same row closes the equipment window. Ranks start at 1, so the cleared
  // value 0 matches no row.
  if (index == LastLookedUp) {
    HideEquipWindow();
    LastLookedUp = 0;
    return;
  }
  TQK_Top100Form_IV* w = Top100EquipForm();
  const TEntry* e = EntryOf(kEquip, index);
  const std::string name = e ? e->Name : std::string();
  // The name is set here because RevRanking takes only the body, looks and items from the reply.
  if (w) w->Preview->Name = name;
  if (name.empty()) return;
  // Fits in a byte: a rank above 100 has no equipment entry, so its name is empty and the function
  // has already returned.
  LastLookedUp = static_cast<uint8_t>(index);
  net::FConnect().QueueDirect(net::RankingEntryBody(Page, row));
}

int32_t TQK_Top100Form::RowsFor(uint8_t kind, uint8_t page) const {
  // Page 0 would make the subtraction below add 15 rows instead of taking them off.
  if (page == 0) return 0;
  uint32_t count = 0;
  switch (kind) {
    case net::RankingData::kLevel:
      count = LevelCount;
      break;
    case net::RankingData::kMoney:
      count = MoneyCount;
      break;
    case net::RankingData::kEquip:
      count = EquipCount;
      break;
    case net::RankingData::kProsperity:
      count = ProsperityCount;
      break;
    default:
      return 0;  // kind 3 reads against a count that is always 0
  }
  // With 100 entries, page 7 leaves 100 - 90 = 10 rows and page 8 leaves -5, which is clamped to
  // 0.
  const int64_t left = int64_t{count} - int64_t{page - 1} * kRows;
  return static_cast<int32_t>(std::clamp<int64_t>(left, 0, kRows));
}

// Copies one decoded record into the cache, the case being chosen by its kind. Row lists go
// through rowsInto, which places them by page; the count record opens the level list, and a
// look-up record fills and shows the equipment window.
void TQK_Top100Form::RevRanking(const net::RankingData& d) {
  const auto stored = [](const std::string& name) { return base::CutForDisplay(name, kStoredName); };
  const auto rowsInto = [&](auto& list, auto value) {
    for (size_t n = 0; n < d.Rows.size(); ++n) {
      // The first row of page 3 lands at 2 * 15 + 0 + 1 = 31. Page 0 gives an index below 1 and
      // stores nothing, and rows past the end of the list are dropped.
      const int64_t index = int64_t{d.Page - 1} * kRows + static_cast<int64_t>(n) + 1;
      if (index < 1 || index >= static_cast<int64_t>(list.size())) break;
      TEntry& e = list[static_cast<size_t>(index)];
      e.Career = d.Rows[n].Career;
      e.Value = value(d.Rows[n].Value);
      e.Name = stored(d.Rows[n].Name);
    }
  };
  const auto whole = [](uint32_t v) { return v; };
  // Keeps the low 16 bits, so 65537 would be stored as 1.
  const auto word = [](uint32_t v) { return v & 0xFFFFu; };
  const auto own = [&](size_t which) {
    // A record without an own rank leaves the earlier one standing.
    if (d.OwnRank) OwnRanks[which] = static_cast<int32_t>(*d.OwnRank);
  };
  switch (d.Kind) {
    case net::RankingData::kCounts:
      // A cut count record changes nothing; the counts are stored no larger
      // than the lists that keep them.
      if (d.Cut) break;
      LevelCount = std::min<uint32_t>(d.LevelCount, kLevelEntries);
      MoneyCount = std::min<uint32_t>(d.MoneyCount, kMoneyEntries);
      EquipCount = std::min<uint32_t>(d.EquipCount, kEquipEntries);
      ProsperityCount = std::min<uint32_t>(d.ProsperityCount, kProsperityEntries);
      PkCount = d.PkCount;
      ListType = kNone;
      // Must come after the counts are stored: it requests the missing first page, and RowsFor
      // needs the level count to let those rows in.
      ShowLevelList();
      break;
    case net::RankingData::kLevel:
      rowsInto(Level, [](uint32_t v) { return v & 0xFFu; });
      own(0);
      if (d.Caption) {
        Caption->SetText(*d.Caption);
        Caption->Visible = 1;
      }
      break;
    case net::RankingData::kMoney:
      rowsInto(Money, whole);
      own(1);
      break;
    case net::RankingData::kPk: {
      if (d.Cut && d.PkCount == 0) break;  // no count byte: the list stays as it was
      PkCount = d.PkCount;
      // The old rows stay in Pk, but CountOf now gives 0, so they are not painted.
      if (PkCount == 0) break;
      // Replaces the whole list, with one extra element because ranks start at 1. Pointers from
      // EntryOf into Pk must not be held across this. Rows the record did not bring stay unnamed,
      // which ShowList sees as a gap.
      Pk.assign(static_cast<size_t>(PkCount) + 1, TEntry{});
      for (size_t n = 0; n < d.Rows.size() && n + 1 < Pk.size(); ++n)
        Pk[n + 1] = {d.Rows[n].Career, 0, stored(d.Rows[n].Name)};
      break;
    }
    case net::RankingData::kEquip:
      rowsInto(Equip, word);
      own(2);
      break;
    case net::RankingData::kLookUp: {
      TQK_Top100Form_IV* w = Top100EquipForm();
      if (!w) break;
      actors::THuman& preview = *w->Preview;
      preview.BodyKind = d.BodyKind;
      preview.LookNo = d.Style;
      // The player's own looks go in first; Show then puts those of the worn items over them,
      // which is why it is called last.
      for (size_t i = 0; i < d.Looks.size(); ++i)
        actors::SeparatePatt(preview.LookPattern, static_cast<int32_t>(d.Looks[i]), static_cast<uint8_t>(i + 1), 255);
      for (size_t i = 0; i < d.Slots.size() && i < 6; ++i) {
        TQK_EquipImage& slot = *w->Slots[i + 1];
        slot.ItemId = d.Slots[i].ItemId;
        slot.ExtWordB = d.Slots[i].Word;
        slot.Wear = d.Slots[i].A;
        slot.ExtByteB = d.Slots[i].B;
        slot.PlusLevel = d.Slots[i].C;
      }
      // A cut record has already changed the figure and slots but does not bring the window up.
      if (!d.Cut) w->Show();
      break;
    }
    case net::RankingData::kProsperity:
      rowsInto(Prosperity, word);
      own(3);
      break;
    default:
      break;
  }
}

// ---- paint

void TQK_Top100Form::Paint() {
  TQo_FixedForm::Paint();
  const TPoint at = GetScreenPos();
  const uint32_t count = CountOf(ListType);
  // Level and equipment show the arrows whatever their count, the other lists only with more than
  // 15 entries.
  const bool indicator = ListType == kLevel || ListType == kEquip || (ListType != kNone && count > kRows);
  if (indicator) {
    Prev->Visible = Next->Visible = 1;
    PaintPageIndicator(at.X, at.Y);
  }
  PaintRows(at.X, at.Y);
  PaintOwnRank(at.X, at.Y);
}

void TQK_Top100Form::PaintPageIndicator(int32_t x, int32_t y) const {
  media::TQo_CachePicDB* db = Top100FormDb();
  if (!db || InfoDigits < 0) return;
  const int32_t w = db->GetPicWidth(InfoDigits), cell = db->GetPicHeight(InfoDigits) / 11;
  const auto digit = [&](int32_t d, int32_t at) {
    db->DrawClipped(InfoDigits, at, y + 456, TRect{0, cell * d, w, cell * (d + 1)}, 1, 0);
  };
  const std::string page = std::to_string(Page);
  // Rounds up: 100 entries give (100 + 14) / 15 = 6 full pages and a part, so 7.
  const std::string pages = std::to_string((CountOf(ListType) + kRows - 1) / kRows);
  // The current page ends just before x + 176 and the total starts one cell after it, so either
  // number can gain digits without moving the middle.
  int32_t left = x + 176 - static_cast<int32_t>(page.size()) * w - 1;
  for (char c : page) digit(c - '0', left), left += w;
  digit(11, x + 176);
  left = x + 176 + w;
  for (char c : pages) digit(c - '0', left), left += w;
}

void TQK_Top100Form::PaintRows(int32_t x, int32_t y) {
  media::TQo_CachePicDB* db = Top100FormDb();
  const int64_t count = CountOf(ListType);
  const int32_t first = (Page - 1) * kRows + 1;
  const auto rowY = [y](int32_t r) { return y + 108 + 22 * (r - 1); };
  for (int32_t n = 1; n <= kRows; ++n) {
    const int32_t index = first + n - 1;
    // Ends a short last page: with 100 entries, page 7 stops after its tenth row.
    if (index > count) break;
    const TEntry* e = EntryOf(ListType, index);
    const auto r = static_cast<size_t>(n);
    widgets::TQo_Editor& label = *RankLabels[r];
    switch (ListType) {
      case kLevel: {
        // Level 0 marks a row not yet received. Leaving the function, not just the row, also keeps
        // the later rows blank until a later paint finds data.
        if (!e || e->Value == 0) return;
        label.SetText(RankLabel(index));
        label.Visible = 1;
        if (db && LvWord >= 0) db->Draw(LvWord, x + 116, rowY(n), 1, 0);
        if (db && WhiteDigits >= 0) {
          // The ten digits are stacked in one picture, so digit d is cut out at d times the cell
          // height.
          const int32_t w = db->GetPicWidth(WhiteDigits), cell = db->GetPicHeight(WhiteDigits) / 10;
          const std::string digits = std::to_string(e->Value);
          for (size_t k = 1; k <= digits.size(); ++k) {
            const int32_t d = digits[k - 1] - '0';
            // Digits advance by one pixel less than their width. At a width of 8 the first starts
            // at x + 139 and the second at x + 146.
            db->DrawClipped(WhiteDigits, x + 125 + static_cast<int32_t>(k + 1) * (w - 1), rowY(n) + 1,
                            TRect{0, cell * d, w, cell * (d + 1)}, 1, 0);
          }
        }
        widgets::TQo_panel& marker = *CareerMarkers[r];
        marker.Visible = e->Career >= 1 && e->Career <= 6;
        if (marker.Visible) {
          marker.PicIndex = CareerIcons;
          marker.UseSrc = 1;
          // The icons lie side by side, 16 pixels each: career 3 is cut from x 32. Careers outside
          // 1 to 6 hide the marker.
          marker.SrcX = 16 * (e->Career - 1);
          marker.SrcY = 0;
          marker.SrcW = marker.SrcH = 16;
        }
        Top100FormText(x + 203, rowY(n), e->Name, 150);
        break;
      }
      case kMoney:
      case kProsperity: {
        if (!e || e->Name.empty()) return;
        std::string text = RankLabel(index);
        if (ListType == kProsperity) text += " " + base::Big5Text("繁榮度");
        label.SetText(text);
        label.Visible = 1;
        if (ListType == kMoney && db && MoneyPic >= 0) db->Draw(MoneyPic, x + 83, rowY(n) - 10, 1, 0);
        Top100FormText(x + 116, rowY(n), RightAligned(e->Value, 9));
        Top100FormText(x + 203, rowY(n), e->Name);
        break;
      }
      case kPk: {
        // Career holds the rank here, so players may share one, and the label shows it instead of
        // the row's position. A rank outside 1 to 10 ends the painting.
        if (!e || e->Career < 1 || e->Career > 10) return;
        label.SetText(RankLabel(e->Career));
        label.Visible = 1;
        Top100FormText(x + 203, rowY(n), e->Name);
        break;
      }
      case kEquip: {
        if (!e) return;
        const int32_t ey = y + 131 + 21 * (n - 1);
        // This list draws its rank as text and leaves the label hidden, as its columns and row
        // step differ from the others.
        Top100FormText(x + 32, ey, RightAligned(static_cast<uint32_t>(index), 3));
        Top100FormText(x + 92, ey, e->Name);
        Top100FormText(x + 186, ey, RightAligned(e->Value, 9));
        // Turned on row by row, so lines without an entry offer nothing to look up.
        LookUpButtons[r]->Visible = 1;
        break;
      }
      default:
        return;
    }
  }
}

void TQK_Top100Form::PaintOwnRank(int32_t x, int32_t y) const {
  size_t which = 0;
  const char* lead = nullptr;
  switch (ListType) {
    case kLevel:
      which = 0, lead = "您的等級排行為第";
      break;
    case kMoney:
      which = 1, lead = "您的金錢排行為第";
      break;
    case kEquip:
      which = 2, lead = "您的裝備排行為第";
      break;
    case kProsperity:
      which = 3, lead = "您的繁榮度排行為第";
      break;
    default:
      return;
  }
  const int32_t rank = OwnRanks[which];
  // Zero means no rank has been received, so nothing is claimed; kNotRanked is the server's word
  // that the player is not on the list.
  if (rank == 0) return;
  if (rank == kNotRanked) {
    Top100FormText(x + 122, y + 481, base::Big5Text("您尚未列入排名"), 200);
    return;
  }
  const std::string text = base::Big5Text(lead) + std::to_string(rank) + base::Big5Text("名");
  // Centred by bytes, 8 pixels each, a Chinese character in Big5 taking two. The level text with
  // rank 12 has 16 + 2 + 2 = 20 bytes, or 160 pixels, and starts at (356 - 160) / 2 = 98.
  Top100FormText(x + (kFormW - 8 * static_cast<int32_t>(text.size())) / 2, y + 481, text, 200);
}

// ---- opening and the messages

void ToggleTop100() {
  TQK_Top100Form* form = Top100Form();
  if (!form) return;
  if (form->Visible)
    form->Hide();
  else
    form->Show();
}

void ClearRankingOwnRanks() {
  if (TQK_Top100Form* form = Top100Form()) form->ClearOwnRanks();
}

void RegisterRankingMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgTop100, 1, [](const net::BodyReader&) {
    if (TQK_Top100Form* form = Top100Form()) form->Show();
  });
  connect.RegisterReceiver(net::MsgTop100, 2, [](const net::BodyReader& body) {
    TQK_Top100Form* form = Top100Form();
    if (!form) return;
    // Kind and page are read from bytes 2 and 3 below, so a body shorter than 4 bytes is refused
    // first.
    if (body.Size() < 4) throw RangeFault("ranking record cut short");
    // The row limit comes from the counts stored so far, so it must be asked of the window before
    // decoding.
    const net::RankingData data = net::RankingData::Decode(body, form->RowsFor(body.U8(2), body.U8(3)));
    form->RevRanking(data);
    // Thrown only after storing, so rows that did arrive are kept while the caller still learns of
    // the cut.
    if (data.Cut) throw RangeFault("ranking record cut short");
  });
}

}  // namespace hud
