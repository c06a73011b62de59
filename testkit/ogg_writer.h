#pragma once
// Ogg Vorbis clips for the voice packs, encoded with libvorbisenc. Wrap them
// in a pack with WritePack (pack_writer.h).
#include <cstdint>
#include <vector>

namespace testkit {

// Interleaved 16-bit samples as an Ogg Vorbis stream; the decoded clip has
// exactly as many sample frames.
std::vector<uint8_t> EncodeOggClip(const std::vector<int16_t>& interleaved, int channels, int rate);

}  // namespace testkit
