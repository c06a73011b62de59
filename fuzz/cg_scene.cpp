// Picture-story scenes from untrusted bytes: every record sits at its own
// index, every list stays within its bound, a read that fails says so with
// its closing box, and one that succeeds shows nothing; the lump look-up
// answers a filled slot or none.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "base/big5_text.h"
#include "eve_messages.h"
#include "events/stories/cg_scene_file.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

template <typename Table, typename CheckRecord>
void Records(const Table& table, CheckRecord check) {
  Check(table.Slots[0] != nullptr);
  for (size_t i = 1; i < table.Slots.size(); ++i)
    if (table.Slots[i]) {
      Check(table.Slots[i]->Index == i);
      check(*table.Slots[i]);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CountedBoxes& boxes = fuzz::EventBoxes();
  boxes.Count = 0;
  auto scene = std::make_unique<events::TCGScene>();
  const bool ok = events::ReadCGScene(std::span<const uint8_t>(data, size), *scene);
  if (ok) {
    Check(boxes.Count == 0 && scene->Version == events::kCGFileVersion);
  } else {
    static const std::string final = base::Big5Text("讀檔失敗!!!");
    Check(boxes.Count >= 1 && boxes.Count <= 3 && boxes.Last.starts_with(final));
  }
  Check(scene->SceneName.size() <= events::kCGNameChars);
  Check(scene->Head.EventCount <= events::kCGMaxEventList);
  Records(scene->Lumps, [](const events::TLump& r) { Check(r.EventCount <= events::kCGMaxEventList); });
  Records(scene->Eves, [](const events::TEveData& r) {
    Check(r.CdnCount <= events::kEveMaxConditions && r.Cdns.size() <= r.CdnCount + 1u);
    for (const events::TCdnData& c : r.Cdns) Check(c.ResultCount <= events::kEveMaxResults);
  });
  Records(scene->Interacts, [](const events::TInteract& r) { Check(r.LineCount <= events::kEveMaxLines); });
  for (int32_t x : {0, 101, 150, 400, 799})
    for (int32_t y : {0, 120, 300, 599}) {
      const int lump = scene->LumpAt(x, y);
      Check(lump == 0 || (lump >= 1 && lump <= events::kCGSlots && scene->Lumps.At(lump) != nullptr));
    }
  return 0;
}
