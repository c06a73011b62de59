#pragma once
// The mini-games' pictures: the start windows, the exit buttons, the
// score and time labels and digits, and each game's board and strips,
// written into both skins.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "testkit/table_writer.h"

namespace mkdata {

int WriteMiniGamePictures(const std::filesystem::path& dataDir);
// A tone of `ms` milliseconds that fades out, as a 22,050 Hz wave file.
std::vector<uint8_t> Tone(double hertz, uint32_t ms);

// The games' figures: the throwing game's team, the lucky dropper, the
// ghosts and the dreaming child.
std::vector<testkit::TableRow> MiniGameNpcRows();
// The throwing game's stage: its scene names the three layers and their heights.
std::vector<testkit::TableRow> MiniGameSceneRows();

}  // namespace mkdata
