// The static table loaders on untrusted files. The first byte picks the
// table, the rest is its file; every row the load indexed is then asked
// through the look-ups. Loads and look-ups may fault (RangeFault, the start-up
// faults of a Key above its limit) but never read outside a record.
#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "base/fault.h"
#include "gamedb/characters/formula_table.h"
#include "gamedb/characters/mark_table.h"
#include "gamedb/characters/robot_table.h"
#include "gamedb/items/compound_table.h"
#include "gamedb/items/item_table.h"
#include "gamedb/scenes/building_table.h"
#include "gamedb/scenes/fight_entry_table.h"
#include "gamedb/scenes/npc_table.h"
#include "gamedb/scenes/scene_table.h"
#include "gamedb/skills/skill_table.h"
#include "gamedb/table_files/table_format.h"
#include "gamedb/texts/talk_table.h"
#include "platform/files/files.h"
#include "seams/shell.h"

namespace {

// Swallows the messages shown through the service, so a bad table neither stops the run nor waits
// for an answer.
class TSilentMessageBox final : public seams::MessageBox {
 public:
  void ShowMessage(std::string_view) override {}
};

struct TFuzzedTable {
  const char* File;  // under Data/
  // Gets a file system whose Data folder already holds the input under the name in File.
  std::function<void(const platform::FileSystem&)> LoadAndAsk;
};

void AskItems(const platform::FileSystem& files) {
  gamedb::TFItem items;
  items.LoadFromFile(files);
  // Rows are numbered from 1, so the loop includes Count() and an empty table asks nothing here.
  for (uint16_t i = 1; i <= items.Count(); ++i) {
    const uint16_t id = items.Rows().IdOf(i);
    // Index 0 means the id is not indexed, so such a row is passed over.
    if (items.IndexOf(id) == 0) continue;
    (void)items.NameOf(id);
    (void)items.CanBePlaced(id);
    (void)items.MakeCode(id);
    (void)items.CompoundCode(id);
    (void)items.ReverseGradeOf(id);
    (void)items.NpcSaleCode(id);
    gamedb::TItemEffect effect;
    // The try sits inside the loop, so a fault costs only the rest of this row's guarded calls and
    // the next row is still asked. If EffectOf faults, BottleValueOf is skipped for that row.
    try {
      items.EffectOf(i, 1, effect);
      (void)items.BottleValueOf(id);
    } catch (const RangeFault&) {
    }
  }
  (void)items.ItemOfSkill(1);
}

void AskBuildings(const platform::FileSystem& files) {
  gamedb::TFBuilding buildings;
  buildings.LoadFromFile(files);
  for (uint16_t i = 1; i <= buildings.Count(); ++i) {
    const uint16_t id = buildings.Rows().IdOf(i);
    (void)buildings.NameOf(id);
    try {
      (void)buildings.ValueAtLevel(id, 3);
      // A fault at kind 2 leaves kinds 3 to 5 of this building unasked; the loop then goes on with
      // the next building.
      for (int kind = 1; kind <= 5; ++kind) (void)buildings.ValueOfKind(kind, id, 3, 2);
    } catch (const RangeFault&) {
    }
  }
  (void)buildings.FindRowByWord35(1, 0);
}

void AskNpcs(const platform::FileSystem& files) {
  gamedb::TFNpc npcs;
  // A RangeFault in the load does not end the case: the look-ups below run on whatever rows the
  // object holds by then, so a half-loaded table must stand them too.
  try {
    npcs.LoadFromFile(files);
  } catch (const RangeFault&) {
  }
  for (uint16_t i = 1; i <= npcs.Count(); ++i) {
    const uint16_t id = npcs.Rows().IdOf(i);
    (void)npcs.NameOf(id);
    (void)npcs.SkillSlotOf(id, 10001);
    (void)npcs.IsKind11OrFigure2000To2999(id);
    try {
      (void)npcs.Int132Of(id);
    } catch (const RangeFault&) {
    }
  }
  // These keys do not come from the rows, so they are asked even when the table is empty and may
  // well have no match.
  for (uint8_t growKey = 0; growKey <= 51; ++growKey) (void)npcs.IdOfGrowKey(growKey);
}

void AskSkills(const platform::FileSystem& files) {
  gamedb::TFSkill skills;
  // As with the NPCs, the look-ups follow even when the load faults part way.
  try {
    skills.LoadFromFile(files);
  } catch (const RangeFault&) {
  }
  for (uint16_t i = 1; i <= skills.Count(); ++i) {
    const uint16_t id = skills.Rows().IdOf(i);
    (void)skills.NameOf(id);
    (void)skills.CostOf(id, 1000);
    try {
      (void)skills.ScaledValueOf(id, 255);
    } catch (const RangeFault&) {
    }
  }
  for (uint16_t key = 0; key <= 501; ++key) (void)skills.MappedIndexOf(key);
}

void AskScenes(const platform::FileSystem& files) {
  gamedb::TFSceneData scenes;
  (void)scenes.LoadFromFile(files);
  // Ids are sampled across the 16-bit range instead of taken from rows: 0, 97, 194 and so on to
  // 65475, 676 in all. The counter is 32 bits wide because a 16-bit one could never pass 65535 and
  // the loop would not end.
  for (uint32_t id = 0; id <= 65535; id += 97) {
    (void)scenes.FlagsOf(static_cast<uint16_t>(id));
    (void)scenes.FlagByte23Of(static_cast<uint16_t>(id));
  }
}

void AskMarks(const platform::FileSystem& files) {
  gamedb::TFMark marks;
  marks.LoadFromFile(files);
  for (uint16_t i = 1; i <= marks.Count(); ++i) {
    (void)marks.NameOf(marks.Rows().IdOf(i));
    (void)marks.IndexOfKey(marks.Rows().U16(i, gamedb::MarkOffset::Key));
  }
}

void AskTalks(const platform::FileSystem& files) {
  gamedb::TFTalk talks;
  talks.LoadFromFile(files);
  for (uint16_t i = 1; i <= talks.Count(); ++i) (void)talks.Rows().Text(i, gamedb::TalkOffset::Text);
}

void AskRobots(const platform::FileSystem& files) {
  gamedb::TFRobot robots;
  robots.LoadFromFile(files);
  for (uint16_t i = 1; i <= robots.Count(); ++i) {
    const uint16_t id = robots.Rows().IdOf(i);
    (void)robots.IndexOfFigure(robots.Rows().U16(i, gamedb::RobotOffset::Figure));
    (void)robots.Word37Of(id);
    (void)robots.Byte43Of(id);
    (void)robots.HasWord48Or50(id);
  }
}

void AskCompounds(const platform::FileSystem& files) {
  gamedb::TFCompound2 compounds;
  compounds.LoadFromFile(files);
  for (uint16_t i = 1; i <= compounds.Count(); ++i) {
    // The keys below are read from the row itself, so the searches are given values the file
    // really holds, and NextRowOfVariant starts from the row that supplied its item.
    const auto& rows = compounds.Rows();
    (void)compounds.FindRow(rows.U16(i, gamedb::CompoundOffset::FormulaId),
                            rows.U16(i, gamedb::CompoundOffset::VariantItem));
    (void)compounds.FormulaOfKeyItem(rows.U16(i, gamedb::CompoundOffset::KeyItem));
    (void)compounds.NextRowOfVariant(rows.U16(i, gamedb::CompoundOffset::VariantItem), i);
  }
}

void AskFormula(const platform::FileSystem& files) {
  gamedb::TFormula formula;
  formula.LoadFromFile(files);
  // The calculator is built on formula, which is declared first and so outlives it.
  const gamedb::TCalculator calculator(formula);
  // The arguments are fixed, so only the table's contents vary. The three calls share one try: a
  // fault in the first skips the other two.
  try {
    (void)calculator.LevelFromExp(1000000, 0, 1);
    (void)calculator.FormulaValueA(50, 300, 0, 0);
    (void)calculator.FormulaValueB(50, 300, 0, 0);
  } catch (const RangeFault&) {
  }
}

void AskFightEntries(const platform::FileSystem& files) {
  gamedb::TFightEnterInfo entries;
  entries.LoadFromFile(files);
  for (uint16_t i = 1; i <= entries.Count(); ++i) (void)entries.IndexOf(entries.Row(i).EntryId);
}

void AskFightChips(const platform::FileSystem& files) {
  gamedb::TFightSceInfo chips;
  chips.LoadFromFile(files);
  for (uint16_t i = 1; i <= chips.Count(); ++i) (void)chips.FindByScene(chips.Row(i).SceneId);
}

// The first input byte modulo the 12 entries picks the row: 14 gives index 2, Npc.Dat. Adding or
// reordering entries changes which table a saved input reaches.
const TFuzzedTable kTables[] = {
    {"Item.Dat", AskItems},      {"Building.Dat", AskBuildings}, {"Npc.Dat", AskNpcs},
    {"Skill.Dat", AskSkills},    {"SceneData.Dat", AskScenes},   {"Mark.Dat", AskMarks},
    {"Talk.Dat", AskTalks},      {"Robot.Dat", AskRobots},       {"Compound2.Dat", AskCompounds},
    {"Formula.Dat", AskFormula}, {"Enter.dat", AskFightEntries}, {"Chip.dat", AskFightChips},
};

// The program roots the loaders read from, removed when the process ends.
struct TFuzzRoot {
  // The process id keeps fuzzers running side by side from writing over each other's files.
  std::filesystem::path Path = std::filesystem::temp_directory_path() / ("table_loaders_" + std::to_string(getpid()));
  TFuzzRoot() {
    std::filesystem::create_directories(Path / "data" / "Data");
    std::filesystem::create_directories(Path / "user");
  }
  ~TFuzzRoot() {
    // With an error code, a failed removal is ignored; without one it would throw out of a
    // destructor and end the process.
    std::error_code ec;
    std::filesystem::remove_all(Path, ec);
  }
};

const std::filesystem::path& Root() {
  // Made on the first call and reused by later inputs; its destructor runs at normal process exit.
  static const TFuzzRoot root;
  return root.Path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // Static because the service keeps being registered by address after this call returns.
  static TSilentMessageBox silent;
  base::SetService<seams::MessageBox>(&silent);
  const TFuzzedTable& table = kTables[data[0] % std::size(kTables)];
  const auto path = Root() / "data" / "Data" / table.File;
  {
    // The enclosing block closes the stream, so the bytes are written out before the loader opens
    // the file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // An input of one byte writes an empty file, which the loader must also stand.
    out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  const platform::FileSystem files(Root() / "data", Root() / "user");
  // A fault that the chosen function does not catch leaves through here and ends the run as a
  // failure.
  table.LoadAndAsk(files);
  // The next input may pick another table, so none is left behind for it to find.
  std::filesystem::remove(path);
  return 0;
}
