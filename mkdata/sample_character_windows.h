#pragma once
// The character windows of the sample data: the career series and career
// windows with their totems, the mech style window with its carousel pictures
// and the transform effect's frames, the hair and skin colour window; and the
// items the career previews wear.
#include <vector>

#include "testkit/picture_archive_writer.h"
#include "testkit/table_writer.h"

namespace mkdata {

// Members of the general archive. The style pictures are stored under the
// name the mech window looks up ("icon_Styleb<n>"); the window asks the
// archives for "icon_Style_b<n>" only when that look-up fails.
std::vector<testkit::ArchiveMember> CharacterWindowPictures();

// Item.Dat rows of the thirty items the six career previews wear: the
// garments (part 1) in the demo coat's figures, the rest plain.
std::vector<testkit::TableRow> CareerItemRows();

}  // namespace mkdata
