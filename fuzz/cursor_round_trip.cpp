// Animated pointers through the test kit's writer: the input chooses frames
// (size, hot spot, bit depth, colours, transparent pixels; cursor or icon
// images) and the header's rate, own rates and step sequence; the decoder
// must give back every pixel, hot spot and step as written.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz_input.h"
#include "testkit/cursor_writer.h"
#include "widgets/pointer/cursor_file.h"

namespace {

using fuzz::Input;

testkit::CursorImage Image(Input& in) {
  static const uint16_t kBits[] = {1, 4, 8, 24, 32};
  testkit::CursorImage image;
  image.Bits = kBits[in.Byte() % 5];
  image.IsCursor = in.Byte() % 4 != 0;
  image.Width = 1 + in.Byte() % 40, image.Height = 1 + in.Byte() % 40;
  image.HotX = in.Byte() % image.Width, image.HotY = in.Byte() % image.Height;
  // Depths below 24 bits hold a palette of at most 2^Bits opaque colours.
  const size_t colours = image.Bits < 24 ? 1 + in.Byte() % (1u << std::min<uint16_t>(image.Bits, 4)) : 0;
  std::vector<uint32_t> palette;
  for (size_t i = 0; i < colours; ++i) palette.push_back(0xFF000000u | uint32_t(in.Byte()) << 16 | in.Word());
  for (int32_t i = 0; i < image.Width * image.Height; ++i) {
    const uint8_t pick = in.Byte();
    uint32_t pixel = 0;  // transparent
    if (pick % 5 != 0) {
      if (image.Bits < 24) {
        pixel = palette[pick % palette.size()];
      } else {
        pixel = uint32_t(in.Byte()) << 16 | in.Word();
        pixel |= image.Bits == 32 ? uint32_t(1 + pick % 255) << 24 : 0xFF000000u;
      }
    }
    image.Pixels.push_back(pixel);
  }
  return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in{data, size};
  std::vector<testkit::CursorImage> frames(1 + in.Byte() % 4);
  for (testkit::CursorImage& f : frames) f = Image(in);
  testkit::AniOptions options;
  options.Jiffies = 1 + in.Byte();
  options.InfoList = in.Byte() % 2;
  const size_t steps = 1 + in.Byte() % 6;
  const bool rates = in.Byte() % 2, sequence = in.Byte() % 2;
  if (rates || sequence) options.Steps = uint32_t(steps);
  for (size_t i = 0; rates && i < steps; ++i) options.Rates.push_back(1 + in.Word() % 600);
  for (size_t i = 0; sequence && i < steps; ++i) options.Sequence.push_back(in.Byte() % frames.size());

  const std::optional<platform::PointerShape> shape =
      widgets::DecodeCursorFile(testkit::WriteCursorFile(frames, options));
  if (!shape || shape->Frames.size() != frames.size()) std::abort();
  for (size_t i = 0; i < frames.size(); ++i) {
    const testkit::CursorImage& want = frames[i];
    const platform::PointerFrame& got = shape->Frames[i];
    const int32_t hotX = want.IsCursor ? want.HotX : want.Width / 2, hotY = want.IsCursor ? want.HotY : want.Height / 2;
    if (got.Width != want.Width || got.Height != want.Height || got.HotX != hotX || got.HotY != hotY ||
        got.Pixels != want.Pixels)
      std::abort();
  }
  // Without own rates or a sequence the frames are shown in order.
  const size_t count = options.Rates.empty() && options.Sequence.empty() ? frames.size() : steps;
  if (shape->Steps.size() != count) std::abort();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t frame = options.Sequence.empty() ? uint32_t(i % frames.size()) : options.Sequence[i];
    const uint32_t jiffies = options.Rates.empty() ? options.Jiffies : options.Rates[i];
    if (shape->Steps[i].Frame != int32_t(frame) || shape->Steps[i].DurationMs != jiffies * 1000 / 60) std::abort();
  }
  return 0;
}
