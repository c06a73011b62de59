#pragma once
#include <filesystem>

namespace mkdata {

// The community window: its two tab frames, the tab and title buttons, the
// 24 emotion and 24 action strips of four frames, the phrase keys, the
// friend rows' state, mail and element icons and the fate heart.
int WriteCommunityWindowPictures(const std::filesystem::path& dataDir);

}  // namespace mkdata
