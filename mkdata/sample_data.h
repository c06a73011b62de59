#pragma once
// The whole sample data directory: fonts first (the pictures' captions are
// drawn with them), then tables, pictures, skins, the server list, sounds,
// pointers and sprite sets.
#include <filesystem>
#include <functional>
#include <string_view>

namespace mkdata {

// Writes every part into dataDir; report hears each part's name and the
// number of files it wrote. Throws on a file that cannot be written.
void WriteSampleData(const std::filesystem::path& dataDir,
                     const std::function<void(std::string_view part, int files)>& report = {});

}  // namespace mkdata
