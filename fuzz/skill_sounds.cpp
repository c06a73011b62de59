// The skills' sound list "Data\FixSkillSound.txt" from untrusted bytes, read
// with the skill table over a one-row Skill.Dat and a few wave files. The
// first byte picks the raw file, or a round trip: the input's bytes make
// lines the test kit writes by their columns, and the table must hold what a
// reader of those columns expects, entry by entry.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/service.h"
#include "fuzz_input.h"
#include "gamedb/skills/skill_table.h"
#include "gamedb/table_files/table_format.h"
#include "scratch_files.h"
#include "seams/shell.h"
#include "testkit/client_files_writer.h"
#include "testkit/table_writer.h"

namespace {

class TSilentMessageBox final : public seams::MessageBox {
 public:
  void ShowMessage(std::string_view) override {}
};

// Waves that exist (sound numbers 151, 152 and 0) and one that does not.
constexpr const char* kWaves[] = {"w0151ab", "w0152ab", "w0000ab", "wMISSIN"};

void Prepare() {
  static const bool made = [] {
    fuzz::ScratchFiles& scratch = fuzz::Scratch();
    const std::vector<uint8_t> skills =
        testkit::TableFile(gamedb::kSkillFormat, {testkit::TableRow(gamedb::kSkillFormat).Set(22, 1)});
    scratch.Write("Data/Skill.Dat", skills.data(), skills.size());
    for (int i = 0; i < 3; ++i)
      scratch.Write(std::string("Sound/") + kWaves[i] + ".WAV", reinterpret_cast<const uint8_t*>("RIFF"), 4);
    return true;
  }();
  (void)made;
}

gamedb::TFSkill Load(const std::string& text) {
  fuzz::Scratch().Write("Data/FixSkillSound.txt", reinterpret_cast<const uint8_t*>(text.data()), text.size());
  gamedb::TFSkill skills;
  skills.LoadFromFile(fuzz::Scratch().Files());
  return skills;
}

void Raw(std::string_view text) {
  const gamedb::TFSkill skills = Load(std::string(text));
  for (uint16_t n = 1; n <= skills.SoundEntryCount(); ++n)
    if (skills.SoundEntry(n).SoundNumber == 0) std::abort();
}

void RoundTrip(fuzz::Input in) {
  struct Row {
    uint16_t Skill;
    uint8_t Wave;
    int32_t Value;
    uint8_t Byte;
  };
  std::vector<Row> rows(in.Byte() % 16);
  std::vector<std::string> lines{"heading"};
  for (Row& r : rows) {
    r.Skill = static_cast<uint16_t>(1 + in.Word() % 8);
    r.Wave = in.Byte() % 4;
    r.Value = static_cast<int32_t>(in.Word() % 20000) - 9999;
    r.Byte = in.Byte();
    lines.push_back(testkit::SkillSoundLine(std::to_string(r.Skill), kWaves[r.Wave], std::to_string(r.Value),
                                            std::to_string(r.Byte)));
  }
  const gamedb::TFSkill skills = Load(testkit::CrLfLines(lines));
  // What the columns say: the first line of a skill with an existing wave
  // and a sound number other than 0 gives it the next entry.
  uint16_t entries = 0;
  std::vector<uint16_t> entryOf(9, 0);
  for (const Row& r : rows) {
    if (r.Wave >= 2 || entryOf[r.Skill] != 0) continue;
    entryOf[r.Skill] = ++entries;
    const gamedb::TSkillSound& sound = skills.SoundEntry(entries);
    if (sound.SoundNumber != (r.Wave == 0 ? 151 : 152) || sound.Value != r.Value || sound.Byte != r.Byte) std::abort();
  }
  if (skills.SoundEntryCount() != entries) std::abort();
  for (uint16_t skill = 1; skill <= 8; ++skill)
    if (skills.SoundEntryOf(skill) != entryOf[skill]) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static TSilentMessageBox silent;
  base::SetService<seams::MessageBox>(&silent);
  Prepare();
  if (data[0] % 2 == 0)
    Raw(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  else
    RoundTrip({data + 1, size - 1});
  return 0;
}
