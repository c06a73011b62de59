#pragma once
// The pictures and figures of the shooting, hunting, bomb, brawl, sheep,
// pipe, ice-cream and telescope games: their start windows and boards, the
// frame effects they play, the big pictures of the program's "pic\" folder
// (the telescope's cover among them) and the NPC records of their robots and
// animals.
#include <filesystem>
#include <vector>

#include "testkit/table_writer.h"

namespace mkdata {

int WriteActionGamePictures(const std::filesystem::path& dataDir);

// The robots 17002 .. 17013 and the animals 17036 .. 17199.
std::vector<testkit::TableRow> ActionGameNpcRows();

}  // namespace mkdata
