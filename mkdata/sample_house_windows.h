#pragma once
// The pictures of the house's and the inn's windows: the lodging window and
// the small lodging window, the rest question's buttons and icon, the home
// computer with its time bar, the blackboard, the doorplate, the bed, the
// cupboard and materials cupboard, the bookcase and book desk, the training
// machine's bar and weights, and the empty cell's picture. They are loose
// pictures of both skins' folders (the empty cell's of the picture folder,
// which the cupboard reads it from); the placement overlay's Pic\Grid.bmp
// beside it.
#include <filesystem>

namespace mkdata {

int WriteHouseWindowPictures(const std::filesystem::path& dataDir);

}  // namespace mkdata
