// The per-user command-button file from untrusted bytes, through the command
// bar's own load: at most 14 home points are taken, and what it saves again
// is the 113-byte layout of the first 113 bytes read.
#include <cstdint>
#include <vector>

#include "base/service.h"
#include "fight/windows/battle_main_form.h"
#include "fuzz/scratch_files.h"
#include "seams/shell.h"
#include "testkit/local_player_maker.h"

namespace {

struct Road final : seams::RoadShell {
  explicit Road(platform::FileSystem& f) : files(f) {}
  platform::FileSystem* Files() override { return &files; }
  platform::FileSystem& files;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::ScratchFiles scratch;
  static Road road(scratch.Files());
  static testkit::LocalPlayerMaker player;
  player.Player().Id = 42;
  base::ScopedService<seams::RoadShell> roadScope(road);
  scratch.Files().WriteAll(fight::MethodBtnPath(42), std::vector<uint8_t>(data, data + size));
  fight::TWY_BattleMainForm bar;
  bar.LoadMethodButtons();
  bar.SaveMethodButtons();
  const auto saved = scratch.Files().ReadAll(fight::MethodBtnPath(42));
  if (!saved || saved->size() != fight::kMethodBtnSize) __builtin_trap();
  // A whole record set comes back byte for byte.
  if (size >= fight::kMethodBtnSize && !std::equal(saved->begin(), saved->end(), data)) __builtin_trap();
  return 0;
}
