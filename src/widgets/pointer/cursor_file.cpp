#include "widgets/pointer/cursor_file.h"

#include <string_view>
#include <vector>

#include "base/byte_reader.h"
#include "base/fault.h"

namespace widgets {
namespace {

using platform::PointerFrame;
using platform::PointerShape;
using platform::PointerStep;

// A refusal inside the decoders; the entry points turn it into nullopt.
struct Refused {};

void Require(bool condition) {
  if (!condition) throw Refused{};
}

bool IsTag(std::span<const uint8_t> bytes, std::string_view tag) {
  return bytes.size() == 4 && std::string_view(reinterpret_cast<const char*>(bytes.data()), 4) == tag;
}

// A sub-range of bytes; refused when it does not lie inside them.
std::span<const uint8_t> Slice(std::span<const uint8_t> bytes, uint64_t offset, uint64_t length) {
  Require(offset <= bytes.size() && length <= bytes.size() - offset);
  return bytes.subspan(static_cast<size_t>(offset), static_cast<size_t>(length));
}

struct Chunk {
  std::span<const uint8_t> Id;
  std::span<const uint8_t> Body;
};

// The chunks of a RIFF body, in order. Bodies are padded to even lengths; a
// missing pad byte after the last chunk is accepted.
std::vector<Chunk> ReadChunks(std::span<const uint8_t> bytes) {
  std::vector<Chunk> chunks;
  base::ByteReader in(bytes);
  while (in.Remaining() >= 8) {
    Chunk chunk;
    chunk.Id = in.ReadBytes(4);
    const uint32_t size = in.ReadU32();
    chunk.Body = in.ReadBytes(size);
    if (size % 2 && in.Remaining() > 0) in.Skip(1);
    chunks.push_back(chunk);
  }
  Require(in.Remaining() == 0);
  return chunks;
}

// The "anih" header fields this reader uses.
struct AniHeader {
  uint32_t Frames = 0;
  uint32_t Steps = 0;
  uint32_t Jiffies = 0;
  bool IconFrames = false;
  bool HasSequence = false;
};

AniHeader ReadAniHeader(std::span<const uint8_t> body) {
  base::ByteReader in(body);
  Require(in.ReadU32() >= 36);  // the header's own size field
  AniHeader h;
  h.Frames = in.ReadU32();
  h.Steps = in.ReadU32();
  in.Skip(16);  // width, height, bit count, planes: the icons carry their own
  h.Jiffies = in.ReadU32();
  const uint32_t flags = in.ReadU32();
  h.IconFrames = flags & 1;
  h.HasSequence = flags & 2;
  return h;
}

// Count 32-bit values of a "rate" or "seq " table.
std::vector<uint32_t> ReadTable(std::span<const uint8_t> body, uint32_t count) {
  Require(count <= body.size() / 4);
  base::ByteReader in(body);
  std::vector<uint32_t> values(count);
  for (uint32_t& v : values) v = in.ReadU32();
  return values;
}

uint32_t JiffiesToMs(uint32_t jiffies) { return static_cast<uint32_t>(uint64_t{jiffies} * 1000 / 60); }

// ---- icon images

struct ImageHeader {
  int32_t Width = 0;
  int32_t Height = 0;  // of the picture, without the mask half
  uint16_t Bits = 0;
  uint32_t PaletteSize = 0;
  uint32_t HeaderSize = 0;
};

ImageHeader ReadImageHeader(std::span<const uint8_t> image) {
  base::ByteReader in(image);
  ImageHeader h;
  h.HeaderSize = in.ReadU32();
  Require(h.HeaderSize >= 40 && h.HeaderSize <= image.size());
  h.Width = in.ReadI32();
  const int32_t doubled = in.ReadI32();  // the picture and its mask, bottom row first
  Require(in.ReadU16() == 1);            // planes
  h.Bits = in.ReadU16();
  Require(in.ReadU32() == 0);  // uncompressed only
  in.Skip(12);                 // image size, resolution
  const uint32_t used = in.ReadU32();
  Require(h.Width > 0 && h.Width <= kMaxPointerSide);
  Require(doubled > 0 && doubled % 2 == 0 && doubled / 2 <= kMaxPointerSide);
  h.Height = doubled / 2;
  Require(h.Bits == 1 || h.Bits == 4 || h.Bits == 8 || h.Bits == 24 || h.Bits == 32);
  if (h.Bits <= 8) {
    const uint32_t full = 1u << h.Bits;
    h.PaletteSize = used == 0 ? full : used;
    Require(h.PaletteSize <= full);
  }
  return h;
}

size_t RowBytes(int32_t width, int32_t bits) { return (static_cast<size_t>(width) * bits + 31) / 32 * 4; }

uint32_t Bgr(const uint8_t* p) { return uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0]; }

// The colours (0xRRGGBB) and alphas of one picture row, a loop per depth.
void ReadRow(const uint8_t* row, int32_t width, uint16_t bits, std::span<const uint8_t> palette, uint32_t* colour,
             uint8_t* alpha) {
  if (bits == 32) {
    for (int32_t x = 0; x < width; ++x, row += 4) {
      colour[x] = Bgr(row);
      alpha[x] = row[3];
    }
  } else if (bits == 24) {
    for (int32_t x = 0; x < width; ++x, row += 3) colour[x] = Bgr(row);
  } else {
    for (int32_t x = 0; x < width; ++x) {
      const size_t bit = static_cast<size_t>(x) * bits;
      const uint32_t index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
      colour[x] = index * 4 + 3 < palette.size() ? Bgr(palette.data() + index * 4) : 0;  // past a short palette: black
    }
  }
}

PointerFrame DecodeImage(std::span<const uint8_t> image, int32_t hotX, int32_t hotY) {
  const ImageHeader h = ReadImageHeader(image);
  const std::span<const uint8_t> palette = Slice(image, h.HeaderSize, uint64_t{h.PaletteSize} * 4);
  const size_t colourRow = RowBytes(h.Width, h.Bits), maskRow = RowBytes(h.Width, 1);
  const uint64_t colourAt = uint64_t{h.HeaderSize} + palette.size();
  const std::span<const uint8_t> colours = Slice(image, colourAt, uint64_t{colourRow} * h.Height);
  const std::span<const uint8_t> mask = Slice(image, colourAt + colours.size(), uint64_t{maskRow} * h.Height);

  PointerFrame frame;
  frame.Width = h.Width;
  frame.Height = h.Height;
  frame.HotX = hotX;
  frame.HotY = hotY;
  frame.Pixels.resize(static_cast<size_t>(h.Width) * static_cast<size_t>(h.Height));
  bool anyAlpha = false;
  std::vector<uint8_t> alphas(frame.Pixels.size());
  for (int32_t y = 0; y < h.Height; ++y) {
    const size_t fileRow = static_cast<size_t>(h.Height - 1 - y);
    const size_t at = static_cast<size_t>(y) * static_cast<size_t>(h.Width);
    uint32_t* out = frame.Pixels.data() + at;
    uint8_t* alpha = alphas.data() + at;
    ReadRow(colours.data() + fileRow * colourRow, h.Width, h.Bits, palette, out, alpha);
    const uint8_t* maskBits = mask.data() + fileRow * maskRow;
    for (int32_t x = 0; x < h.Width; ++x) {
      anyAlpha = anyAlpha || alpha[x] != 0;
      // The mask's set bits are the transparent ones; inverting pixels has no
      // counterpart, so they are transparent too.
      const bool clear = (maskBits[x / 8] >> (7 - x % 8)) & 1;
      if (!clear) out[x] |= 0xFF000000u;
    }
  }
  // A 32-bit picture with an alpha channel is drawn by it, not by the mask.
  if (anyAlpha)
    for (size_t i = 0; i < frame.Pixels.size(); ++i)
      frame.Pixels[i] = (frame.Pixels[i] & 0xFFFFFFu) | uint32_t{alphas[i]} << 24;
  for (uint32_t& p : frame.Pixels)
    if ((p >> 24) == 0) p = 0;  // one value for "nothing here"
  return frame;
}

PointerFrame DecodeIcon(std::span<const uint8_t> file) {
  base::ByteReader in(file);
  Require(in.ReadU16() == 0);
  const uint16_t type = in.ReadU16();  // 1 icon, 2 cursor
  Require(type == 1 || type == 2);
  Require(in.ReadU16() >= 1);
  in.Skip(4);  // width, height, colour count, reserved: the image header has them
  const uint16_t hotX = in.ReadU16();
  const uint16_t hotY = in.ReadU16();
  const uint32_t length = in.ReadU32();
  const uint32_t offset = in.ReadU32();
  const std::span<const uint8_t> image = Slice(file, offset, length);
  PointerFrame frame = DecodeImage(image, hotX, hotY);
  if (type == 1) {  // an icon points with its centre
    frame.HotX = frame.Width / 2;
    frame.HotY = frame.Height / 2;
  }
  Require(frame.HotX < frame.Width && frame.HotY < frame.Height);
  return frame;
}

PointerShape DecodeAcon(std::span<const uint8_t> file) {
  base::ByteReader in(file);
  Require(IsTag(in.ReadBytes(4), "RIFF"));
  const uint32_t formSize = in.ReadU32();
  const std::span<const uint8_t> form = Slice(file, 8, formSize);  // bytes after the form are ignored
  Require(form.size() >= 4 && IsTag(form.first(4), "ACON"));

  std::optional<AniHeader> header;
  std::vector<uint32_t> rates, sequence;
  std::span<const uint8_t> rateBody, seqBody;
  bool hasRate = false, hasSeq = false;
  PointerShape shape;
  for (const Chunk& chunk : ReadChunks(form.subspan(4))) {
    if (IsTag(chunk.Id, "anih")) {
      header = ReadAniHeader(chunk.Body);
    } else if (IsTag(chunk.Id, "rate")) {
      rateBody = chunk.Body;
      hasRate = true;
    } else if (IsTag(chunk.Id, "seq ")) {
      seqBody = chunk.Body;
      hasSeq = true;
    } else if (IsTag(chunk.Id, "LIST") && chunk.Body.size() >= 4 && IsTag(chunk.Body.first(4), "fram")) {
      for (const Chunk& icon : ReadChunks(chunk.Body.subspan(4)))
        if (IsTag(icon.Id, "icon")) shape.Frames.push_back(DecodeIcon(icon.Body));
    }
  }
  Require(header && header->IconFrames);
  Require(header->Frames == shape.Frames.size() && !shape.Frames.empty());
  const bool ordered = header->HasSequence && hasSeq;
  const uint32_t steps = ordered || hasRate ? header->Steps : header->Frames;
  Require(steps >= 1);
  if (hasRate) rates = ReadTable(rateBody, steps);
  if (ordered) sequence = ReadTable(seqBody, steps);
  for (uint32_t i = 0; i < steps; ++i) {
    const uint32_t frame = ordered ? sequence[i] : i % header->Frames;
    Require(frame < header->Frames);
    shape.Steps.push_back({static_cast<int32_t>(frame), JiffiesToMs(hasRate ? rates[i] : header->Jiffies)});
  }
  return shape;
}

template <class Fn>
auto Guarded(Fn decode) -> std::optional<decltype(decode())> {
  try {
    return decode();
  } catch (const Refused&) {
  } catch (const RangeFault&) {  // a read past the end
  }
  return std::nullopt;
}

}  // namespace

std::optional<platform::PointerShape> DecodeCursorFile(std::span<const uint8_t> file) {
  return Guarded([&] { return DecodeAcon(file); });
}

std::optional<platform::PointerFrame> DecodeIconImage(std::span<const uint8_t> file) {
  return Guarded([&] { return DecodeIcon(file); });
}

}  // namespace widgets
