#pragma once
// The pictures of the two skill-tree planners in the general archive: the
// five tree pages (their branches drawn from the planner's node table), the
// partner planner's window, the element tabs, the node frames, the level-up
// arrow, the help and cancel buttons, the stand-in and water-tree icons.
#include <vector>

#include "testkit/picture_archive_writer.h"

namespace mkdata {

std::vector<testkit::ArchiveMember> SkillPlannerPictures();

}  // namespace mkdata
