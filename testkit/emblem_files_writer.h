#pragma once
// Emblem fixtures: an emblem drawn as a grid of colour indexes and its
// ".ens" file (the cache file's writer is EmblemCache, client_files_writer.h).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "media/pictures/emblems/ensign.h"

namespace testkit {

// 24 rows of 24 characters, one colour index each: '0'..'9', 'A'..'F' (a
// '.' is 'F', transparent). Row y, column x is pixel x * 24 + y.
media::TEnsign EnsignFromGrid(const std::array<std::string_view, 24>& rows);
// One index everywhere.
media::TEnsign EnsignFilled(uint8_t index);

// The ".ens" bytes of an emblem; `keep` below 288 cuts the file short.
std::vector<uint8_t> EnsFile(const media::TEnsign& emblem, std::size_t keep = media::kEnsignBytes);

}  // namespace testkit
