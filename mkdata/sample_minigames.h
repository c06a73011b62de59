#pragma once
// The mini-games' pictures: the start windows, the exit buttons, the
// score and time labels and digits, and each game's board and strips,
// written into both skins.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "sample_canvas.h"
#include "testkit/table_writer.h"

namespace mkdata {

// The games' shared looks: a button's three states stacked, a start window
// with its title and rules, a label plate, ten digits one below the other.
Canvas Button(int32_t w, int32_t h, const char* caption, Rgb colour);
Canvas Explanation(int32_t w, int32_t h, const char* title, const std::vector<const char*>& lines);
Canvas Label(const char* caption, Rgb colour);
Canvas SampleMinigamesDigits(int32_t w, int32_t h, int32_t size, Rgb ink);
int WriteMiniGamePictures(const std::filesystem::path& dataDir);
// A tone of `ms` milliseconds that fades out, as a 22,050 Hz wave file.
std::vector<uint8_t> Tone(double hertz, uint32_t ms);

// The games' figures: the throwing game's team, the lucky dropper, the
// ghosts and the dreaming child.
std::vector<testkit::TableRow> MiniGameNpcRows();
// The throwing game's stage: its scene names the three layers and their heights.
std::vector<testkit::TableRow> MiniGameSceneRows();

}  // namespace mkdata
