// Scene event members from untrusted bytes: every record sits at its own
// index, every list stays within its bound, a read that fails says so, and
// one that succeeds shows nothing.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "base/big5_text.h"
#include "eve_messages.h"
#include "events/package/eve_file.h"

namespace {

// Aborts instead of using assert, so the checks still run in builds that define NDEBUG.
void Check(bool holds) {
  if (!holds) std::abort();
}

void Head(const events::TEveVender& r) {
  Check(r.EventCount <= events::kEveMaxHeadList && r.AuxCount <= events::kEveMaxHeadList);
}

// Lists hold one element more than their count: a CdnCount of 3 goes with 4 Cdns after a full
// read. A failed read may stop partway, so then only the upper bound is required.
void Event(const events::TEveData& r, bool whole) {
  Check(r.CdnCount <= events::kEveMaxConditions && r.Cdns.size() <= r.CdnCount + 1u);
  if (whole) Check(r.Cdns.size() == r.CdnCount + 1u);
  for (const events::TCdnData& c : r.Cdns) {
    Check(c.ResultCount <= events::kEveMaxResults && c.Results.size() <= c.ResultCount + 1u);
    if (whole) Check(c.Results.size() == c.ResultCount + 1u);
  }
}

// Each record at its own index; `check` sees the record and whether the read
// succeeded (a failed read may leave its last record half filled).
template <typename Table, typename CheckRecord>
void Records(const Table& table, bool ok, CheckRecord check) {
  // Slot 0 must be filled even when the read failed; its Index is exempt from the match below.
  Check(table.Slots[0] != nullptr);
  if (ok) Check(table.Count <= events::kEveMaxRecords);
  for (size_t i = 0; i < table.Slots.size(); ++i) {
    if (!table.Slots[i]) continue;
    Check(i == 0 || table.Slots[i]->Index == i);
    check(*table.Slots[i], ok);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CountedBoxes& boxes = fuzz::EventBoxes();
  // The boxes object is static and outlives each input, so a count left from an earlier one would
  // break the checks below.
  boxes.Count = 0;
  auto scene = std::make_unique<events::TWY_Scene>();
  const bool ok = events::ReadEveFile(std::span<const uint8_t>(data, size), *scene);
  if (ok) {
    Check(boxes.Count == 0 && scene->Version == events::kEveFileVersion);
  } else {
    // Last keeps only the newest text, so this message must be the final box, after at most two
    // others.
    static const std::string final = base::Big5Text("讀檔失敗!!!");
    Check(boxes.Count >= 1 && boxes.Count <= 3 && boxes.Last.starts_with(final));
  }
  // The flag is ignored here, so these bounds must hold even for a half-filled record.
  Records(scene->Npcs, ok, [](const events::TWy_Npc& r, bool) {
    Head(r);
    Check(r.PointCount <= events::kEveMaxPoints && r.Speed >= 1 && r.Speed <= 10);
    // A route starts with its own slot number or 0: Routes[3][0] may be 3 or 0.
    for (size_t slot = 0; slot < r.Routes.size(); ++slot) Check(r.Routes[slot][0] == slot || r.Routes[slot][0] == 0);
  });
  Records(scene->Doors, ok, [](const auto& r, bool) { Head(r); });
  Records(scene->Mines, ok, [](const auto& r, bool) { Head(r); });
  Records(scene->Goods, ok, [](const auto& r, bool) { Head(r); });
  Records(scene->Battles, ok, [](const auto& r, bool) { Head(r); });
  Records(scene->Events, ok, [](const events::TEveData& r, bool whole) { Event(r, whole); });
  Records(scene->LeadEvents, ok, [](const events::TEveData& r, bool whole) { Event(r, whole); });
  const auto group = [](const events::TGroup& r, bool whole) {
    Check(r.ItemCount <= events::kEveMaxGroupItems && r.Items.size() <= r.ItemCount + 1u);
    if (whole) Check(r.Items.size() == r.ItemCount + 1u);
  };
  Records(scene->Groups, ok, group);
  Records(scene->LeadGroups, ok, group);
  Records(scene->Interacts, ok, [](const events::TInteract& r, bool) { Check(r.LineCount <= events::kEveMaxLines); });
  // No field is checked; Records still tests the count, slot 0 and each Index.
  Records(scene->Conveys, ok, [](const events::TConvey&, bool) {});
  return 0;
}
