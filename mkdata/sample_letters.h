#pragma once
#include <filesystem>
#include <vector>

#include "testkit/table_writer.h"

namespace mkdata {

// The letter reader and writer, the house mailbox, the invitation card and
// list, the couple list, the cash gift and the partner window: frames,
// buttons and icons, in both skins.
int WriteLetterPictures(const std::filesystem::path& dataDir);
// The mailbox utensil's item (39084) and the letter paper (39109), whose
// icons the mailbox windows and the notice author's letter draw.
std::vector<testkit::TableRow> LetterItemRows();

}  // namespace mkdata
