// The event package from untrusted bytes, opened from the data folder: the
// key list and the entries agree, a member is read whole or refused with a
// fault, a name lookup answers a row of the asked id and kind or none, and
// the first members go through the member reader.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "base/fault.h"
#include "eve_messages.h"
#include "events/package/eve_file.h"
#include "events/package/event_package.h"
#include "scratch_files.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CountedBoxes& boxes = fuzz::EventBoxes();
  fuzz::Scratch().Write("Data/Eve.Emg", data, size);
  events::TEventPackage package;
  const bool opened = package.OpenEventPackage(fuzz::Scratch().Files());
  Check(opened == (package.EntryCount() > 0));
  Check(package.KeyList().size() == static_cast<size_t>(package.EntryCount()));
  for (int i = 1; i <= package.EntryCount(); ++i) {
    const events::TEventPackageEntry& entry = package.Entries()[static_cast<size_t>(i)];
    Check(package.KeyList()[static_cast<size_t>(i - 1)] == entry.KeyText);
    Check(package.EntryOfKey(entry.KeyText) >= 1 && package.EntryOfKey(entry.KeyText) <= i);
    if (i > 8) continue;
    try {
      const std::vector<uint8_t> member = package.ReadMember(i);
      Check(entry.Offset >= 0 && member.size() == static_cast<size_t>(entry.Length));
      Check(static_cast<uint64_t>(entry.Offset) + member.size() <= size);
      boxes.Count = 0;
      auto scene = std::make_unique<events::TWY_Scene>();
      Check(events::ReadEveFile(member, *scene) == (boxes.Count == 0));
    } catch (const RangeFault&) {
      Check(entry.Offset < 0 || entry.Length < 0 || uint64_t(entry.Offset) + uint64_t(entry.Length) > size);
    }
  }
  const events::TSceneNameTable& names = package.SceneNames();
  for (int r = 1; r <= names.RowCount() && r <= 64; ++r) {
    const events::TSceneNameRow& row = names.Rows()[static_cast<size_t>(r)];
    Check(row.Name.size() <= events::kSceneNameBytes);
    const events::TSceneNameRow found = package.LookupSceneName(row.SceneId, row.Kind);
    Check(found.SceneId == 0 ? found.Kind == 0 && found.Name.empty()
                             : found.SceneId == row.SceneId && found.Kind == row.Kind);
    if (row.SceneId != 0) Check(names.IndexOf(row.SceneId) != 0);
  }
  return 0;
}
