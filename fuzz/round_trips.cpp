// Round trips through the test kit's writers: the input's bytes choose the
// members (names, contents, bytes before them) of a pack or a picture
// archive, or a small BMP picture and its layout; the writer writes it, and
// the reader must give back each member as it was written, and nothing past
// the file, or each pixel where it was drawn.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "media/pictures/archives/byte_source.h"
#include "media/pictures/archives/pack_directory.h"
#include "media/pictures/archives/picture_archive.h"
#include "media/pictures/formats/bmp_decoder.h"
#include "testkit/bmp_writer.h"
#include "testkit/pack_writer.h"
#include "testkit/picture_archive_writer.h"

namespace {

using fuzz::Input;

struct Member {
  std::string Name;  // unique whatever the letter case, no extension
  std::vector<uint8_t> Data;
};

// Up to 12 members; a name is its number and up to 10 letters, digits or
// Big5 pairs, so it fits both formats' name fields.
std::vector<Member> Members(Input& in) {
  std::vector<Member> members(in.Byte() % 13);
  for (size_t i = 0; i < members.size(); ++i) {
    std::string name = std::to_string(i) + "_";
    for (uint8_t n = in.Byte() % 6; n > 0; --n) {
      const uint8_t c = in.Byte();
      if (c >= 0xA4) {
        name += char(c);
        name += char(0x40 + in.Byte() % 0x3F);
      } else {
        name += char('a' + c % 26);
      }
    }
    members[i].Name = name;
    members[i].Data = in.Bytes(in.Byte() * 4u);
  }
  return members;
}

void Pack(Input in) {
  const std::vector<uint8_t> lead = in.Bytes(in.Byte() % 8);
  const std::vector<Member> members = Members(in);
  std::vector<testkit::PackMember> written;
  for (const Member& m : members) written.emplace_back(m.Name + ".map", m.Data);
  const std::vector<uint8_t> file = testkit::WritePack(written, std::nullopt, lead);
  const media::TNB_WmgData pack(file);
  if (pack.Entries().size() != members.size()) std::abort();
  for (const Member& m : members) {
    const std::string name = m.Name + ".map";
    if (!pack.Exists(name) || pack.GetSize(name) != int32_t(m.Data.size())) std::abort();
    const int64_t at = pack.GetOffset(name);
    if (at < 0 || uint64_t(at) + m.Data.size() > file.size()) std::abort();
    if (!std::equal(m.Data.begin(), m.Data.end(), file.begin() + at)) std::abort();
  }
}

void Archive(Input in) {
  const std::vector<Member> members = Members(in);
  std::vector<testkit::ArchiveMember> written;
  for (const Member& m : members) written.emplace_back(m.Name + ".bmp", m.Data);
  media::TQo_MrgData archive(media::MemorySource(testkit::WritePictureArchive(written)), media::PictureKindBmp, "fuzz");
  if (archive.Entries().size() != members.size()) std::abort();
  for (const Member& m : members) {
    std::vector<uint8_t> stream;
    if (!archive.ReadMember(m.Name, stream) || stream != m.Data) std::abort();
  }
}

void Bmp(Input in) {
  using testkit::BmpLayout;
  const BmpLayout layouts[] = {BmpLayout::Rgb24, BmpLayout::Rgb32, BmpLayout::Indexed8, BmpLayout::Rle8};
  testkit::BmpOptions options;
  const uint8_t shape = in.Byte();
  options.Layout = layouts[shape % 4];
  options.TopDown = options.Layout != BmpLayout::Rle8 && (shape & 4);
  testkit::BmpImage image;
  image.Width = 1 + in.Byte() % 16;
  image.Height = 1 + in.Byte() % 16;
  for (int32_t i = 0; i < image.Width * image.Height; ++i) image.Pixels.push_back({in.Byte(), in.Byte(), in.Byte()});
  const std::vector<uint8_t> file = testkit::WriteBmp(image, options);
  const std::optional<media::BmpHeader> header = media::ReadBmpHeader(file);
  if (!header || header->Width != image.Width || header->Height != image.Height) std::abort();
  std::vector<uint16_t> out(image.Pixels.size());
  if (!media::DecodeBmpPixels(file, *header, 0, out)) std::abort();
  for (std::size_t i = 0; i < out.size(); ++i) {
    const testkit::BmpColor c = image.Pixels[i];
    if (out[i] != media::BmpColorTo565(c.R, c.G, c.B, 0)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const Input in{data + 1, size - 1};
  switch (data[0] % 3) {
    case 0:
      Pack(in);
      break;
    case 1:
      Archive(in);
      break;
    default:
      Bmp(in);
      break;
  }
  return 0;
}
