#pragma once
// The arcade machines' sample data: their start windows, strips, buttons and
// tiled backgrounds in the sizes the machines cut them by, the items of the
// prize tables and the two tokens with their icons, and the claw machine's
// seven dolls.
#include <filesystem>
#include <vector>

#include "testkit/table_writer.h"

namespace mkdata {

int WriteArcadePictures(const std::filesystem::path& dataDir);
std::vector<testkit::TableRow> ArcadeItemRows();
std::vector<testkit::TableRow> ArcadeNpcRows();

}  // namespace mkdata
