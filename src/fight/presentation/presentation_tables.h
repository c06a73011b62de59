#pragma once
// The tables the battle presentation reads for the whole run: the skill
// motion table and the index of the sound files, made once while the main
// form is created and reachable through MotionSkill() and SkillSoundNames()
// while they live.
#include <memory>
#include <string>

#include "fight/presentation/skill_motion.h"
#include "fight/presentation/skill_sounds.h"

namespace platform {
class FileSystem;
}

namespace fight {

class TPresentationTables {
 public:
  TPresentationTables(const platform::FileSystem& files, const std::string& programDir);
  ~TPresentationTables();
  TPresentationTables(const TPresentationTables&) = delete;
  TPresentationTables& operator=(const TPresentationTables&) = delete;

  KP_TMotionSkill Motions;
  TSkillSoundNames SoundNames;
};

// Without Data\SkillData.MBTM the message "SkillData.MBTM檔不存在" is shown and
// the start stops with an error. An unreadable pack loads no motion.
std::unique_ptr<TPresentationTables> LoadPresentationTables(const platform::FileSystem& files,
                                                            const std::string& programDir);

}  // namespace fight
