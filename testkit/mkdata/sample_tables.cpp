/*
 * Builds a minimal set of table files with the test kit's writers and saves them under the Data
 * folder of the given directory. Tables with a format go through one lambda that names, saves and
 * counts the file; three others have their own builders and fixed names, so they are counted by
 * hand.
 */
#include "sample_tables.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "gamedb/table_format.h"
#include "testkit/table_writer.h"

namespace mkdata {

namespace {

void Save(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream in a failed state that the write does not clear, so this one
  // test catches both.
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

// The file name part of a program path such as "Data\\Item.Dat".
std::string FileNameOf(const gamedb::TTableFormat& format) {
  const std::string path(format.Path);
  // Without a backslash rfind gives npos, and npos + 1 wraps to 0, so the whole path is returned.
  return path.substr(path.rfind('\\') + 1);
}

}  // namespace

int WriteSampleTables(const std::filesystem::path& dataDir) {
  const std::filesystem::path data = dataDir / "Data";
  int written = 0;
  auto table = [&](const gamedb::TTableFormat& format, const std::vector<testkit::TableRow>& rows) {
    Save(data / FileNameOf(format), testkit::TableFile(format, rows));
    ++written;
  };
  table(gamedb::kItemFormat, {});
  table(gamedb::kBuildingFormat, {});
  table(gamedb::kNpcFormat, {});
  table(gamedb::kSkillFormat, {});
  table(gamedb::kMarkFormat, {});
  table(gamedb::kTalkFormat, {});
  table(gamedb::kRobotFormat, {});
  table(gamedb::kCompound2Format, {});

  // Scene 10000 is the template every home scene is copied from.
  testkit::TableRow home(gamedb::kSceneFormat, {{gamedb::SceneOffset::Id, 10000}});
  home.Text(gamedb::SceneOffset::Name, base::Big5Text("新手村"));
  table(gamedb::kSceneFormat, {home});

  Save(data / "Formula.Dat", testkit::FormulaFile({}));
  Save(data / "Enter.dat", testkit::EnterFile({}));
  Save(data / "Chip.dat", testkit::ChipFile({}));
  // Formula, Enter and Chip bypass the counting lambda: 9 + 3 = 12.
  return written + 3;
}

}  // namespace mkdata
