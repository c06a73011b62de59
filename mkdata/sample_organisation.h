#pragma once
// The organisation windows' pictures of the sample data: the member list's
// row buttons, the donation window and the weapon bank, the livelihood,
// command, weapon-information and recruit windows, and the organisation
// window's tabs, buttons, resource icons and emblem page (its palette in the
// emblems' own colours).
#include <vector>

#include "testkit/picture_archive_writer.h"
#include "testkit/table_writer.h"

namespace mkdata {

// Members of the general archive.
std::vector<testkit::ArchiveMember> OrganisationPictures();
// The NPC rows of the weapon information's eleven army kinds (NPCs 14048..14058).
std::vector<testkit::TableRow> WeaponNpcRows();

}  // namespace mkdata
