// Static tables through the test kit's writer: the input picks a table form,
// a few rows, every byte of each row, each field's value within what the form
// can store and each text up to its capacity; the scrambled file, loaded
// through the program's file system, must give back every record as it was
// written, with no message shown.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/service.h"
#include "fuzz_input.h"
#include "gamedb/table_files/table_file.h"
#include "gamedb/table_files/table_format.h"
#include "scratch_files.h"
#include "seams/shell.h"
#include "testkit/table_writer.h"

namespace {

using fuzz::Input;

class TNoMessage final : public seams::MessageBox {
 public:
  void ShowMessage(std::string_view) override { std::abort(); }
};

const gamedb::TTableFormat* const kFormats[] = {
    &gamedb::kItemFormat,  &gamedb::kBuildingFormat, &gamedb::kNpcFormat,
    &gamedb::kSkillFormat, &gamedb::kSceneFormat,    &gamedb::kMarkFormat,
    &gamedb::kTalkFormat,  &gamedb::kRobotFormat,    &gamedb::kCompound2Format};

// A value the writer can store: scrambling adds the form's subtrahend.
int64_t StorableValue(const gamedb::TTableFormat& format, uint8_t width, Input& in) {
  uint32_t raw = 0;
  for (uint8_t i = 0; i < width; ++i) raw = raw << 8 | in.Byte();
  const uint32_t c = format.Scrambled ? format.Keys.Subtrahend : 0;
  if (width == 4) {
    const int64_t v = int32_t(raw);
    return v > INT32_MAX - int64_t(c) ? v - c : v;
  }
  return int64_t(raw % ((uint32_t{1} << (8 * width)) - c));
}

testkit::TableRow Row(const gamedb::TTableFormat& format, Input& in) {
  testkit::TableRow row(format);
  row.Plain(0, in.Bytes(format.RecordSize));
  for (const gamedb::TFieldRun& run : format.Fields)
    for (uint16_t i = 0; i < run.Count; ++i)
      row.Set(uint16_t(run.Offset + i * run.Width), StorableValue(format, run.Width, in));
  for (const gamedb::TTextField& text : format.Texts) {
    const std::vector<uint8_t> chars = in.Bytes(in.Byte() % (text.Capacity + 1));
    row.Text(text.Offset, std::string_view(reinterpret_cast<const char*>(chars.data()), chars.size()));
  }
  return row;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TNoMessage noMessage;
  base::ScopedService<seams::MessageBox> quiet(noMessage);
  Input in{data, size};
  const gamedb::TTableFormat& format = *kFormats[in.Byte() % std::size(kFormats)];
  std::vector<testkit::TableRow> rows;
  for (uint8_t n = in.Byte() % 6; n > 0; --n) rows.push_back(Row(format, in));
  const std::vector<uint8_t> file = testkit::TableFile(format, rows);
  std::string path(format.Path);
  std::replace(path.begin(), path.end(), '\\', '/');
  fuzz::ScratchFiles& scratch = fuzz::Scratch();
  scratch.Write(path, file.data(), file.size());
  gamedb::TTableFile table(format);
  if (table.Load(scratch.Files()) != gamedb::TTableFile::TLoadResult::Loaded) std::abort();
  if (table.Count() != rows.size()) std::abort();
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::span<const uint8_t> loaded = table.Record(uint32_t(i + 1));
    if (!std::equal(loaded.begin(), loaded.end(), rows[i].Bytes().begin(), rows[i].Bytes().end())) std::abort();
  }
  scratch.Remove(path);
  return 0;
}
