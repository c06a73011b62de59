#pragma once
// Animated pointer files: a RIFF "ACON" form holding an "anih" header, an
// optional "rate" table (jiffies of 1/60 s per step), an optional "seq " table
// (frame of each step) and a "LIST" "fram" list of "icon" chunks, each a whole
// icon or cursor file whose first image is the frame.
//
// Every length is checked against the bytes that are there: a declared form,
// chunk or image that runs past the end of the file refuses the file.
#include <cstdint>
#include <optional>
#include <span>

#include "platform/devices/display.h"

namespace widgets {

// Frames larger than this on a side are refused (icons stop at 256).
inline constexpr int32_t kMaxPointerSide = 256;

// The decoded pointer; nullopt when the file is damaged or uses a form this
// reader does not take (raw frames without icon headers, PNG images, whose
// signature fails the image header's size check, compressed bitmaps).
std::optional<platform::PointerShape> DecodeCursorFile(std::span<const uint8_t> file);

// One icon or cursor file (the body of an "icon" chunk): its first image, with
// the hot spot of a cursor or the centre of an icon.
std::optional<platform::PointerFrame> DecodeIconImage(std::span<const uint8_t> file);

}  // namespace widgets
