/*
 * Reads the little-endian shape count, leaving count untouched when the 14-byte header is
 * incomplete.
 */
#include "actors/sprites/sprite_file.h"

namespace actors {

bool ReadShapeCount(std::span<const uint8_t> jma, uint32_t& count) {
  if (!sprite_bytes::Fits(jma, 0, kJmaHeaderSize)) return false;
  count = sprite_bytes::Le32(jma.data() + 10);
  return true;
}

}  // namespace actors
