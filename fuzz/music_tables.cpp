// The login setting and the music list from untrusted bytes. The first byte
// picks: "SylvaeLoginSet.txt" read by the control block; "soundtabel.txt"
// read by both of its readers (the control block's and the login music's),
// which must give the same table; or a round trip where the input's bytes
// make the names the test kit writes and both readers must give them back.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "scratch_files.h"
#include "shell/frame/control_block.h"
#include "shell/sound/login_music.h"
#include "testkit/client_files_writer.h"

namespace {

constexpr char kMusicList[] = "sound/soundtabel.txt";

void LoginSet(const uint8_t* data, size_t size) {
  fuzz::ScratchFiles& scratch = fuzz::Scratch();
  scratch.Write("SylvaeLoginSet.txt", data, size);
  const shell::TFCtrl ctrl(scratch.Files());
  if (ctrl.LoginSetFlag > 1) std::abort();
}

// Both readers over what the scratch folder holds; false when they differ.
bool ReadersAgree(std::vector<std::string>* names) {
  shell::TFCtrl ctrl(fuzz::Scratch().Files());
  ctrl.LoadMusicTable();
  shell::TMusicTable table;
  shell::LoadMusicTable(fuzz::Scratch().Files(), table, nullptr);
  for (int32_t entry = 1; entry <= shell::TMusicTable::kMaxNames; ++entry) {
    if (table.Name(entry) != ctrl.MusicTable[static_cast<size_t>(entry)]) return false;
    if (names && static_cast<size_t>(entry) <= names->size() && table.Name(entry) != (*names)[entry - 1]) return false;
  }
  return true;
}

void MusicList(const uint8_t* data, size_t size) {
  fuzz::Scratch().Write(kMusicList, data, size);
  if (!ReadersAgree(nullptr)) std::abort();
}

// Names without line ends, up to a little past the table's end.
void RoundTrip(fuzz::Input in) {
  std::vector<std::string> names(in.Word() % 1010);
  for (std::string& name : names) {
    for (uint8_t n = in.Byte() % 12; n > 0; --n) {
      const char c = static_cast<char>(in.Byte());
      if (c != '\r' && c != '\n') name += c;
    }
  }
  std::vector<std::string> lines{"soundtabel"};
  lines.insert(lines.end(), names.begin(), names.end());
  const std::string text = testkit::CrLfLines(lines);
  fuzz::Scratch().Write(kMusicList, reinterpret_cast<const uint8_t*>(text.data()), text.size());
  if (!ReadersAgree(&names)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t which = data[0] % 3;
  ++data, --size;
  if (which == 0) LoginSet(data, size);
  if (which == 1) MusicList(data, size);
  if (which == 2) RoundTrip({data, size});
  return 0;
}
