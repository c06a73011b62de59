#pragma once
// The star sky, the notebook, the task view, the role introduction and the
// guide book: their skin pictures, the star and map pictures, the JPEG pages,
// the guide-name file and the task marks of the mark table.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "testkit/table_writer.h"

namespace mkdata {

// The notebook item (type 100), which the demo bag carries.
inline constexpr uint16_t kDemoNotebookId = 34101;
// The tasks: the beginner task (mark 13001, completion number 3, done in the
// demo), the guard's letter (20001, number 4) and the trader's errand (20003,
// number 5), both in progress.
inline constexpr uint16_t kBeginnerTaskNumber = 3;
inline constexpr uint16_t kBeginnerProgressMark = 13000, kLetterProgressMark = 20000, kErrandProgressMark = 20002;

// Each task's mission place in the first scene, by the progress mark the
// stage windows name when they ask to be guided or teleported there.
struct SampleMissionPlace {
  uint16_t Mark = 0;
  uint16_t X = 0, Y = 0;
};
inline constexpr SampleMissionPlace kSampleMissionPlaces[] = {
    {kBeginnerProgressMark, 1000, 700}, {kLetterProgressMark, 1240, 860}, {kErrandProgressMark, 1400, 620}};

std::vector<testkit::TableRow> TaskMarkRows();
int WriteStarBookPictures(const std::filesystem::path& dataDir);

}  // namespace mkdata
