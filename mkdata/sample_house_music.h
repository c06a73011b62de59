#pragma once
// The house's music: the piano's keyboard and its seven pressed keys, the
// music centre's window and media buttons (loose pictures of both skins'
// folders), the seven note sounds and three tracks of the sound folder.
#include <filesystem>

namespace mkdata {

// The piano (one row, two columns) and the music centre, furniture of the
// demo house.
inline constexpr uint16_t kHousePiano = 39110, kHouseMusicCentre = 39115;
inline constexpr uint16_t kHousePianoPicture = 30133, kHouseMusicCentrePicture = 30134;
// The tracks the sound folder adds, without ".wav"; the last is longer than
// the list shows.
inline constexpr const char* kHouseTracks[] = {"BGM0101", "Piano_Waltz", "Evening_Garden_Serenade"};

int WriteHouseMusic(const std::filesystem::path& dataDir);

}  // namespace mkdata
