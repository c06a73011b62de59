/*
 * Builds the two tables and publishes them through plain global pointers, which the destructor of
 * their owner takes back.
 */
#include "fight/presentation/presentation_tables.h"

#include <stdexcept>

#include "base/big5_text.h"
#include "base/service.h"
#include "platform/files/files.h"
#include "seams/shell.h"

namespace fight {

namespace {

TSkillSoundNames* g_soundNames = nullptr;

}  // namespace

TSkillSoundNames* SkillSoundNames() { return g_soundNames; }

TPresentationTables::TPresentationTables(const platform::FileSystem& files, const std::string& programDir)
    : SoundNames(files, programDir) {
  SetMotionSkill(&Motions);
  g_soundNames = &SoundNames;
}

TPresentationTables::~TPresentationTables() {
  // Only this object's own registration is cleared, so tables registered later by another instance
  // stay reachable.
  if (MotionSkill() == &Motions) SetMotionSkill(nullptr);
  if (g_soundNames == &SoundNames) g_soundNames = nullptr;
}

std::unique_ptr<TPresentationTables> LoadPresentationTables(const platform::FileSystem& files,
                                                            const std::string& programDir) {
  if (!files.Exists(kMotionPackPath)) {
    base::Service<seams::MessageBox>().ShowMessage(base::Big5Text("SkillData.MBTM檔不存在"));
    throw std::runtime_error("Data\\SkillData.MBTM is missing");
  }
  auto tables = std::make_unique<TPresentationTables>(files, programDir);
  // A pack that fails to open does not stop the start: Motions then keeps just its empty slot 0,
  // and each id lookup ends there.
  if (tables->Motions.OpenFile(files, kMotionPackPath)) tables->Motions.LoadMotions();
  return tables;
}

}  // namespace fight
