#pragma once
#include <filesystem>

namespace mkdata {

// The letter reader and writer, the house mailbox, the invitation card and
// list, the couple list, the cash gift and the partner window: frames,
// buttons and icons, in both skins.
int WriteLetterPictures(const std::filesystem::path& dataDir);

}  // namespace mkdata
