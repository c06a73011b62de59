// Sprite animation files from untrusted bytes: the input is a 16-bit length,
// that many ".jxa" bytes, then the ".jma" bytes. Every index row, block, frame
// header, palette and pixel run is read through the checked readers, and the
// pair is opened as a set in both modes and every frame rendered, without
// leaving the input.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include <unistd.h>

#include "actors/sprite_world.h"
#include "actors/sprites/frame_render.h"
#include "actors/sprites/sprite_file.h"
#include "actors/sprites/sprite_set.h"
#include "platform/files/files.h"

namespace {

constexpr int64_t kMaxRows = 64, kMaxFrames = 64;

void WalkReaders(std::span<const uint8_t> jma, std::span<const uint8_t> jxa) {
  uint32_t count = 0;
  if (!actors::ReadShapeCount(jma, count)) return;
  for (int64_t r = 0; r < std::min<int64_t>(count, kMaxRows); ++r) {
    actors::TJxaActionRow counts;
    actors::ReadJxaActionRow(jxa, r, counts);
    actors::JmaIndexRow row;
    if (!actors::ReadIndexRow(jma, r, row)) break;
    const std::span<const uint8_t> block = actors::BlockOf(jma, row);
    actors::PaletteOf(block);
    for (int64_t f = 0; f < kMaxFrames; ++f) {
      actors::JmaFrameHeader header;
      if (!actors::ReadFrameHeader(block, f, header)) break;
      const std::span<const uint8_t> pixels = actors::FramePixels(block, header);
      volatile uint8_t sink = 0;
      for (uint8_t b : pixels) sink = sink ^ b;
    }
  }
}

class FuzzWorld : public actors::TSpriteWorld {
 public:
  actors::TSpriteTarget MainSurface() override { return {pixels, 64, 64, 128}; }
  TPoint MainPointer() override { return {32, 40}; }
  uint16_t pixels[64 * 64] = {};
};

void RenderAll(actors::Trole_show& set) {
  actors::TSpritePerson person;
  person.Kind = 3, person.ScreenX = 32, person.ScreenY = 40;
  for (int32_t row = 0; row < std::min<int64_t>(set.ShapeCount(), kMaxRows); ++row) {
    for (int32_t frame = 0; frame < 4; ++frame) {
      set.LoadFrameInfo(1000 + row, frame, 0);
      person.MirrorHorizontal = frame & 1, person.FlipVertical = (frame >> 1) & 1;
      try {
        actors::RenderFrame(set, 1000 + row, &person, 1, 1, 255, 0, 1, 0, 0);
      } catch (const std::exception&) {
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t jxaSize = std::min<size_t>(size - 2, data[0] | data[1] << 8);
  const std::span<const uint8_t> jxa(data + 2, jxaSize), jma(data + 2 + jxaSize, size - 2 - jxaSize);
  WalkReaders(jma, jxa);

  // One folder per process, removed at exit.
  static const struct TempRoot {
    std::filesystem::path Path = std::filesystem::temp_directory_path() / ("sprite_fuzz_" + std::to_string(getpid()));
    ~TempRoot() {
      std::error_code ec;
      std::filesystem::remove_all(Path, ec);
    }
  } temp;
  const std::filesystem::path& root = temp.Path;
  std::filesystem::create_directories(root / "jma");
  std::ofstream(root / "jma" / "004.jma", std::ios::binary)
      .write(reinterpret_cast<const char*>(jma.data()), jma.size());
  std::ofstream(root / "jma" / "004.jxa", std::ios::binary)
      .write(reinterpret_cast<const char*>(jxa.data()), jxa.size());
  const platform::FileSystem files(root, root / "user");
  FuzzWorld world;
  actors::SetSpriteWorld(&world);
  for (uint8_t mode : {uint8_t{0}, uint8_t{1}}) {
    actors::Trole_show set(files, "004", mode);
    RenderAll(set);
  }
  actors::SetSpriteWorld(nullptr);
  return 0;
}
