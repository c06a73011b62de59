/*
 * Combines two or three items into one: their kinds form a key into a recipe table, their counts
 * and levels narrow the outcome, and random draws settle what is left. A click on the panel's
 * button parses the editors, runs MixCheck, lists the recipes and then calls MixResult. MixCheck
 * has to come first, because MixResult reads ids without a record as row 0 instead of refusing
 * them. The item table and the recipes are fetched through two replaceable functions of the panel,
 * and either may give null, which ends the click early.
 */
#include "crafting/compound/item_mixing.h"

#include <algorithm>
#include <charconv>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/semantics.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/items/item_table.h"
#include "gamedb/table_files/table_format.h"
#include "platform/files/files.h"
#include "platform/system/random.h"
#include "seams/shell.h"

namespace crafting {

namespace {

constexpr int32_t kLowestId = 10001, kHighestId = 50000;
constexpr uint8_t kMostLevel = 10;
// Caps both the recipe classes and the item ids gathered for a draw. With at most 10 choices, the
// step in Choose is never below 10.
constexpr size_t kMostCandidates = 10;
// Larger proportions count as 5, so 60 of one item against 2 of another is 5, not 30.
constexpr uint8_t kMostRatio = 5;

// The first panel built, until it is destroyed; later ones don't replace it while it lives.
Txw_MixItem* g_panel = nullptr;

bool ForbiddenClass(uint16_t c) { return c >= 20 && c <= 22; }

uint8_t ClassAt(const gamedb::TFItem& items, uint16_t index) {
  return items.Rows().U8(index, gamedb::ItemOffset::Class);
}

// A slot's record, 0 when the id has none.
uint16_t RecordOf(const gamedb::TFItem& items, int32_t id) {
  // The range is tested before the cast, since a larger id would wrap in 16 bits and could find
  // another item's record.
  if (id < kLowestId || id > kHighestId) return 0;
  const uint16_t index = items.IndexOf(static_cast<uint16_t>(id));
  return index > items.Count() ? 0 : index;
}

// One of n at random, in equal steps of 100 / n (rounded half to even).
size_t Choose(size_t n) {
  const int32_t r = platform::Random(100);
  const int32_t step = static_cast<int32_t>(base::Round(100.0 / static_cast<double>(n)));
  const size_t index = step > 0 ? static_cast<size_t>(r / step) : 0;
  return std::min(index, n - 1);
}

// The whole text must be a number: "12a", " 12" and an empty text give nullopt. A minus sign is
// accepted, so callers check the range themselves.
std::optional<int32_t> ItemMixingDecimal(const std::string& text) {
  int32_t v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

}  // namespace

// Reads a little-endian 16-bit count, then fixed-size entries. A count larger than the data holds
// stops at the last whole entry, and fewer than two bytes give an empty table. File order is kept,
// and MixResult needs it ascending by key.
TMixTable TMixTable::Parse(std::span<const uint8_t> bytes) {
  TMixTable t;
  if (bytes.size() < 2) return t;
  const size_t count = std::min<size_t>(bytes[0] | (bytes[1] << 8), kMostEntries);
  for (size_t i = 0; i < count && 2 + (i + 1) * kEntryBytes <= bytes.size(); ++i) {
    const uint8_t* e = bytes.data() + 2 + i * kEntryBytes;
    TMixEntry entry;
    entry.ResultClass = static_cast<uint16_t>(e[0] | (e[1] << 8));
    entry.Key = static_cast<uint32_t>(e[2]) | static_cast<uint32_t>(e[3]) << 8 | static_cast<uint32_t>(e[4]) << 16 |
                static_cast<uint32_t>(e[5]) << 24;
    entry.Ratios = {e[6], e[7], e[8]};
    t.Entries.push_back(entry);
  }
  return t;
}

// The kinds are joined as decimal text, so 0, 3, 12 becomes "0312" and the key 312. Leading zeros
// from empty slots vanish. Even 255, 255, 255 fits in 32 bits.
uint32_t MixKey(const std::array<uint8_t, 3>& sortedKinds) {
  std::string digits;
  for (uint8_t k : sortedKinds) digits += std::to_string(k);
  uint32_t key = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), key);
  return key;
}

int32_t MixCheck(const gamedb::TFItem& items, const TMixInput& input) {
  // An item counted 0 doesn't help reach the minimum of two, yet its id must still pass the checks
  // below.
  const auto present =
      std::count_if(input.begin(), input.end(), [](const TMixSlot& s) { return s.ItemId > 0 && s.Count != 0; });
  if (present < 2) return kMixTooFew;
  for (const TMixSlot& s : input)
    if (s.ItemId > 0 && (s.ItemId < kLowestId || s.ItemId > kHighestId)) return kMixBadItem;
  for (const TMixSlot& s : input)
    if (s.ItemId > 0 && RecordOf(items, s.ItemId) == 0) return kMixBadItem;
  for (const TMixSlot& s : input)
    if (s.ItemId > 0 && ForbiddenClass(ClassAt(items, RecordOf(items, s.ItemId)))) return kMixBadClass;
  return kMixOk;
}

// The input is a copy, so clearing counts here leaves the caller's untouched. The output is
// meaningful only when kMixMade is returned, as its count is written before later steps can fail.
int32_t MixResult(const gamedb::TFItem& items, const TMixTable& table, TMixInput input, TMixOutput& output) {
  struct Pair {
    uint8_t Kind = 0, Count = 0;
  };
  std::array<Pair, 3> pairs{};
  std::vector<uint16_t> presentRecords;
  int32_t levels = 0;
  for (size_t i = 0; i < input.size(); ++i) {
    TMixSlot& s = input[i];
    if (s.ItemId == 0) {
      s.Count = 0;
      continue;
    }
    // An id with no record reads the header row's fields, as a lookup of 0 does.
    const uint16_t record = RecordOf(items, s.ItemId);
    // An item counted 0 still joins the level average and the fallback draw.
    presentRecords.push_back(record);
    pairs[i] = {items.Rows().U8(record, gamedb::ItemOffset::Byte44), s.Count};
    levels += items.Rows().U8(record, gamedb::ItemOffset::Level);
  }
  // Nothing to mix: no item can come of it.
  if (presentRecords.empty()) return kMixNoResultItem;

  int32_t level = static_cast<int32_t>(base::Round(static_cast<double>(levels) / presentRecords.size()));
  if (level == 0) level = 1;
  // The draw runs from 1 to one above the average: an average of 4 gives 1 to 5. An average of 10
  // can give 11, which the next line brings back to 10.
  level = platform::Random(level + 1) + 1;
  if (level == kMostLevel + 1) level = kMostLevel;

  // A pair moves only past a strictly larger kind: equal kinds keep their order.
  std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.Kind < b.Kind; });
  const uint32_t key = MixKey({pairs[0].Kind, pairs[1].Kind, pairs[2].Kind});

  // The smallest nonzero count is the unit for the proportions. Counts 0, 4 and 9 give least 4 and
  // ratios 0, 1 and 2.
  uint8_t least = 0;
  for (const Pair& p : pairs)
    if (p.Count != 0 && (least == 0 || p.Count < least)) least = p.Count;
  std::array<uint8_t, 3> ratios{};
  for (size_t p = 0; p < 3; ++p)
    ratios[p] = least == 0 ? 0 : static_cast<uint8_t>(std::min<int32_t>(pairs[p].Count / least, kMostRatio));
  output.Count = least;

  std::vector<uint16_t> classes;
  for (const TMixEntry& e : table.Entries) {
    // Stopping here relies on entries in ascending key order; a matching entry after a larger key
    // would never be found.
    if (e.Key > key) break;
    // A ratio of 0 in the middle (an item counted 0) leaves that position free.
    if (e.Key != key || ratios[2] == 0) continue;
    bool fits = true;
    for (size_t p = 0; p < 3; ++p)
      if (ratios[p] >= 1 && (e.Ratios[p] < 1 || e.Ratios[p] > ratios[p])) fits = false;
    if (!fits) continue;
    if (classes.size() == kMostCandidates) break;
    classes.push_back(e.ResultClass);
  }
  // Without a fitting recipe the mix still yields something: the class of one of the materials,
  // drawn at random, at level 1.
  if (classes.empty()) {
    const uint16_t record =
        presentRecords[static_cast<size_t>(platform::Random(static_cast<int32_t>(presentRecords.size())))];
    classes.push_back(ClassAt(items, record));
    level = 1;
  }
  const uint16_t chosen = classes[Choose(classes.size())];
  if (ForbiddenClass(chosen)) return kMixForbiddenResult;
  // These classes come out as a single item; others keep the smallest material count set above.
  if (chosen >= 1 && chosen <= 14) output.Count = 1;

  // Records of one class follow each other in ascending class order.
  const gamedb::TTableFile& rows = items.Rows();
  uint16_t first = 0;
  for (uint16_t i = 1; i <= items.Count(); ++i)
    if (ClassAt(items, i) == chosen) {
      first = i;
      break;
    }
  std::vector<uint16_t> ids;
  // Starts at the drawn level and steps down until some level has items of the class. If level 5
  // has none but 4 has, the result is drawn from level 4; higher levels are never tried.
  for (int32_t l = level; first != 0 && l >= 1 && ids.empty(); --l)
    for (uint16_t i = first; i <= items.Count() && ClassAt(items, i) <= chosen && ids.size() < kMostCandidates; ++i)
      if (ClassAt(items, i) == chosen && rows.U8(i, gamedb::ItemOffset::Level) == l) ids.push_back(rows.IdOf(i));
  if (ids.empty()) return kMixNoResultItem;
  output.ItemId = ids[Choose(ids.size())];
  return kMixMade;
}

// ---- the panel

Txw_MixItem* MixItemPanel() { return g_panel; }

void ToggleMixPanel() {
  if (g_panel) g_panel->Toggle();
}

Txw_MixItem::Txw_MixItem() {
  Name = "Txw_MixItem";
  widgets::SetUpForm(*this,
                     {.Picture = "form_module", .W = 300, .H = 370, .SrcW = 200, .SrcH = 180, .WholeRectangle = true},
                     {221, 130});
  SetBorders(64, 38, 44, 14);
  SmallClose = widgets::PictureButton(this, "Btn_Close_s_1", 300 - 25, 5, 17, 17);
  SmallClose->OnClick = [this] { Hide(); };
  static constexpr const char* kIds[] = {"10001", "17001", "10001"};
  for (size_t i = 0; i < 3; ++i) {
    const int32_t x = 10 + 70 * static_cast<int32_t>(i);
    IdEditors[i] = new widgets::TQo_Editor(this);
    IdEditors[i]->SetPicture("editorBG", x, 35, 60, 20, 1, 0, 0, 50, 20);
    IdEditors[i]->SetText(kIds[i]);
    CountEditors[i] = new widgets::TQo_Editor(this);
    CountEditors[i]->SetPicture("editorBG", x, 55, 60, 20, 1, 0, 0, 50, 20);
    CountEditors[i]->SetInputKind(1);
    CountEditors[i]->SetText("1");
  }
  Messages = new widgets::TQo_SelectText(this);
  Messages->SetBounds(10, 85, 160, 280);
  Messages->Color = 0x15951F;
  ScrollBar = new widgets::TQo_ScrollButton(this);
  ScrollBar->SetPicture("rail_H4", 170, 80, 9, 285, 0, 0, 0, 0, 0);
  ScrollBar->SetThumbPicture("bar_H4", 0, 0, 9, 9);
  ScrollBar->SetVertical(1);
  Messages->SetScrollBar(ScrollBar);
  Results = new widgets::TQo_SelectText(this);
  Results->SetBounds(190, 85, 100, 100);
  Results->Color = 0x15951F;
  MixButton = widgets::CaptionButton(this, {"btn_module_1", 70, 25}, 215, 35, 50, 20, 0xFFFFFF, base::Big5Text("合成"));
  MixButton->OnClick = [this] { MixClick(); };
  Items = [] {
    const gamedb::TGameTables* t = actors::Tables();
    return t ? &t->Item : nullptr;
  };
  // The parsed table is kept for the rest of the run and shared by all panels. A failed read isn't
  // remembered, so the next click tries the file again.
  Table = [] {
    // No part of the system fills the table: ours comes from a file of our own.
    static std::optional<TMixTable> loaded;
    if (!loaded) {
      platform::FileSystem* files = base::Service<seams::RoadShell>().Files();
      std::optional<std::vector<uint8_t>> bytes = files ? files->ReadAll(TMixTable::kFile) : std::nullopt;
      if (!bytes) return static_cast<const TMixTable*>(nullptr);
      loaded = TMixTable::Parse(*bytes);
    }
    return static_cast<const TMixTable*>(&*loaded);
  };
  if (!g_panel) g_panel = this;
}

Txw_MixItem::~Txw_MixItem() {
  if (g_panel == this) g_panel = nullptr;
}

void Txw_MixItem::Toggle() {
  if (Visible)
    Hide();
  else
    Show();
}

void Txw_MixItem::MixClick() {
  TMixInput input;
  for (size_t i = 0; i < 3; ++i) {
    const std::optional<int32_t> id = ItemMixingDecimal(IdEditors[i]->Text);
    const std::optional<int32_t> count = ItemMixingDecimal(CountEditors[i]->Text);
    // A count that no byte holds is as bad as no number.
    if (!id || !count || *count < 0 || *count > 255) return;
    input[i] = {*id, static_cast<uint8_t>(*count)};
  }
  Messages->Clear();
  ScrollBar->SetPosition(0);
  const gamedb::TFItem* items = Items ? Items() : nullptr;
  if (!items) return;
  static constexpr const char* kChecks[] = {"", ": 物品數不足,最少二個", ": 物品資料庫索引錯誤,不存在的物品",
                                            ": 要合成的物品,類別錯誤"};
  const int32_t check = MixCheck(*items, input);
  if (check != kMixOk) {
    // The check's code is also the index of its text, so the order of kChecks must follow the
    // codes; kMixes below works the same way.
    Messages->AddLine(base::Big5Text("檢查訊息") + std::to_string(check) + base::Big5Text(kChecks[check]));
    return;
  }
  Messages->Clear();
  Messages->AddLine("Mate kind ratA ratB");
  const TMixTable* table = Table ? Table() : nullptr;
  if (!table) return;
  for (const TMixEntry& e : table->Entries)
    Messages->AddLine(std::to_string(e.Key) + "->" + std::to_string(e.ResultClass) + " | " +
                      std::to_string(e.Ratios[0]) + ":" + std::to_string(e.Ratios[1]) + ":" +
                      std::to_string(e.Ratios[2]));
  Messages->AddLine("-------------------");
  // Cleared only once the checks have passed and a table is there; after an earlier exit the last
  // result remains visible.
  Results->Clear();
  TMixOutput output;
  static constexpr const char* kMixes[] = {"", ": 合成資料庫無此合成法", ": 合成資料庫錯誤,合成出不允許的類別",
                                           ": 物品資料庫找不到合成後物品"};
  const int32_t result = MixResult(*items, *table, input, output);
  if (result != kMixMade) {
    Messages->AddLine(base::Big5Text("合成訊息") + std::to_string(result) + base::Big5Text(kMixes[result]));
    return;
  }
  Results->AddLine("Item:" + std::to_string(output.ItemId));
  Results->AddLine("Num:" + std::to_string(output.Count));
}

}  // namespace crafting
