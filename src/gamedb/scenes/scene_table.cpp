/*
 * Loads the scenes from the file and then appends generated ones, so that look-ups treat both
 * alike. While the rows load, a callback notes the rows of the two template scenes and registers
 * marked scenes as dungeons with the Missions service. Generate then copies template fields into
 * new rows behind the file's rows: cities first, then dungeon instances, then homes. BuildIndex
 * runs last because it must see the generated ids too. The getters go from id to row through that
 * index and give a neutral answer when there is none.
 */
#include "gamedb/scenes/scene_table.h"

#include <algorithm>
#include <string>

#include "base/big5_text.h"
#include "base/fault.h"
#include "gamedb/table_files/table_format.h"
#include "platform/files/files.h"
#include "seams/missions.h"
#include "seams/shell.h"

namespace gamedb {
namespace {

// A run of bytes that sits at the same offset in the template and in the copy.
struct TCopiedField {
  uint16_t Offset, Size;
};

// Name, class byte and short text.
constexpr TCopiedField kCopiedAlways[] = {{SceneOffset::Name, 22}, {SceneOffset::ShortText, 8}};
constexpr TCopiedField kFlagsField = {SceneOffset::Flags, 1};
constexpr TCopiedField kDungeonFields[] = {{SceneOffset::DungeonMark, 1}, {SceneOffset::Word101, 10}};

void CopyField(std::span<const uint8_t> from, std::span<uint8_t> to, TCopiedField field) {
  std::copy_n(from.begin() + field.Offset, field.Size, to.begin() + field.Offset);
}

}  // namespace

// The rows (0.5 MB) on small pages: on one large page the table would hold
// 2 MB however few rows it fills.
TFSceneData::TFSceneData() : rows_(kSceneFormat), index_(kIdIndexSize) {}

void TFSceneData::Clear() {
  rows_.Clear();
  index_.Clear();
  count_ = 0;
}

uint8_t TFSceneData::FlagByte23Of(uint16_t Id) const {
  const uint16_t i = IndexOf(Id);
  return i == 0 || i > count_ ? 0 : rows_.U8(i, SceneOffset::Class);
}

std::string TFSceneData::NameOf(uint16_t Id) const {
  const uint16_t i = IndexOf(Id);
  return i == 0 || i > count_ ? std::string() : rows_.Text(i, SceneOffset::Name);
}

uint8_t TFSceneData::FlagsOf(uint16_t Id) const {
  const uint16_t i = IndexOf(Id);
  return i == 0 || i > count_ ? 0 : rows_.U8(i, SceneOffset::Flags);
}

uint8_t TFSceneData::WeatherOf(uint16_t Id) const {
  const uint16_t i = IndexOf(Id);
  return i == 0 || i > count_ ? 0 : rows_.U8(i, SceneOffset::Byte35);
}

std::optional<uint16_t> TFSceneData::VillageOf(uint16_t Id) const {
  const uint16_t i = IndexOf(Id);
  if (i == 0 || i > count_) return std::nullopt;
  return rows_.U16(i, SceneOffset::Village);
}

std::optional<TFSceneData::TArrivalTitles> TFSceneData::ArrivalTitlesOf(uint16_t Id) const {
  const uint16_t i = IndexOf(Id);
  if (i == 0 || i > count_) return std::nullopt;
  return TArrivalTitles{rows_.U16(i, SceneOffset::Village), rows_.U16(i, SceneOffset::PlaceTitle),
                        rows_.U8(i, SceneOffset::RegionKind)};
}

// Appends Copies rows after count_, copied from record Template, with ids
// from FirstId on. More rows than the table holds is a range fault.
void TFSceneData::Generate(uint16_t Template, uint16_t FirstId, uint16_t Copies, bool Dungeon) {
  // Checked before the first row is written, so a run of copies is added whole or not at all. The
  // sum is formed as an int and cannot wrap at 65535.
  if (count_ + Copies > kSceneFormat.HighestIndex)
    throw RangeFault("more than " + std::to_string(kSceneFormat.HighestIndex) + " scenes");
  const auto from = rows_.Record(Template);
  for (uint16_t k = 0; k < Copies; ++k) {
    const auto to = rows_.MutableRecord(++count_);
    // The row is zeroed first, so every field that is not copied below reads as 0.
    std::fill(to.begin(), to.end(), 0);
    for (const TCopiedField& f : kCopiedAlways) CopyField(from, to, f);
    const uint16_t id = static_cast<uint16_t>(FirstId + k);
    // The id is stored low byte first: 61001 is 0xEE49, written as 0x49, 0xEE.
    to[SceneOffset::Id] = static_cast<uint8_t>(id);
    to[SceneOffset::Id + 1] = static_cast<uint8_t>(id >> 8);
    // Homes and dungeon instances inherit the flag byte; city copies keep 0, whatever their
    // template has.
    if (FirstId == kFirstHomeId || Dungeon) CopyField(from, to, kFlagsField);
    if (Dungeon)
      for (const TCopiedField& f : kDungeonFields) CopyField(from, to, f);
  }
}

bool TFSceneData::BuildIndex() {
  index_.Clear();
  for (uint32_t i = 1; i <= count_; ++i) {
    const uint16_t id = rows_.IdOf(i);
    if (id == 0) continue;
    // The first row with an id keeps it. A generated row can also clash with one from the file,
    // since both are indexed here.
    if (index_.Get(id) != 0) {
      base::Service<seams::MessageBox>().ShowMessage(DuplicateMessage(kSceneFormat, "Id", i));
      return false;
    }
    index_.Set(id, static_cast<uint16_t>(i));
  }
  return true;
}

bool TFSceneData::LoadFromFile(const platform::FileSystem& Files, std::string_view Path) {
  Clear();
  // The program's data directory stands for the current directory here.
  const std::string_view path = Path.empty() ? kSceneFormat.Path : Path;
  if (!Files.Exists(path)) {
    base::Service<seams::MessageBox>().ShowMessage(base::Big5Text("失敗!! 檔案不存在"));
    return false;
  }
  uint16_t homeTemplate = 0, cityTemplate = 0;
  seams::Missions& dungeons = base::Service<seams::Missions>();
  // When a template id occurs twice, the later row is the one remembered.
  const auto decode = [&](uint16_t Index, std::span<uint8_t>) {
    const uint16_t id = rows_.IdOf(Index);
    if (id == kHomeTemplateId) homeTemplate = Index;
    if (id == kCityTemplateId) cityTemplate = Index;
    if (rows_.U8(Index, SceneOffset::DungeonMark) != 0) dungeons.AddDungeon(id, Index);
  };
  if (rows_.Load(Files, path, decode) != TTableFile::TLoadResult::Loaded) return false;
  try {
    // Thrown so that a missing home template takes the same clean-up path as the other faults
    // below.
    if (homeTemplate == 0) throw RangeFault(base::Big5Text("沒有10000這個住宅代表場景, 請立刻修正"));
    // Generate appends behind count_, so it must hold the file's row count before the first call.
    count_ = rows_.Count();
    rows_.PrepareRecords(count_ + kCityCopies + kScenesPerDungeon * uint32_t{dungeons.DungeonCount()} + kHomeCopies);
    Generate(cityTemplate, kFirstCityId, kCityCopies, false);
    for (uint16_t kind = 1; kind <= dungeons.DungeonCount(); ++kind) {
      const int32_t record = dungeons.DungeonRecordIndex(kind);
      if (record < 0 || record > rows_.Count()) throw RangeFault("dungeon record outside the scenes");
      // Each kind takes ten ids: kind 1 has 63001..63010 and kind 50 has 63491..63500. Kind 51
      // would start at 63501, the first home id.
      Generate(static_cast<uint16_t>(record), static_cast<uint16_t>(kFirstDungeonId + 10 * (kind - 1)),
               kScenesPerDungeon, true);
    }
    Generate(homeTemplate, kFirstHomeId, kHomeCopies, false);
  } catch (const RangeFault&) {
    Clear();
    base::Service<seams::MessageBox>().ShowMessage(LoadFaultMessage(kSceneFormat, {}));
    return false;
  }
  // A duplicate id makes this false, but the rows and the count stay in place.
  return BuildIndex();
}

}  // namespace gamedb
