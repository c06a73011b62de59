#pragma once
// The sample "sound" folder: the login music (a short looping tune) and the
// music table that names it.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace mkdata {

inline constexpr uint32_t kLoginMusicRate = 22050;

// The tune as 16-bit mono samples at kLoginMusicRate.
std::vector<int16_t> LoginMusicSamples();
// Writes DIR\sound\BGM0013.wav and DIR\sound\soundtabel.txt; returns the
// number of files written.
int WriteSampleSounds(const std::filesystem::path& dataDir);

}  // namespace mkdata
