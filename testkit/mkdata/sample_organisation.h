#pragma once
// The organisation windows' pictures of the sample data: the member list's
// background, its row and presence buttons and its presence icons.
#include <vector>

#include "testkit/picture_archive_writer.h"

namespace mkdata {

// Members of the general archive.
std::vector<testkit::ArchiveMember> OrganisationPictures();

}  // namespace mkdata
