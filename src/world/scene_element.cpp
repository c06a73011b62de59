#include "world/scene_element.h"

#include <cctype>
#include <cstdio>

#include "base/byte_reader.h"
#include "base/fault.h"
#include "media/pictures/picture_database.h"
#include "media/pictures/picture_loading.h"

namespace world {

namespace {

constexpr uint8_t kFormatVersion = 2;

}  // namespace

int32_t ResolvePicture(media::TQo_CachePicDB* pictures, const std::string& name) {
  if (!pictures) return -1;
  int32_t index = pictures->GetPicIndex(name);
  if (index < 0) {
    media::LoadPicture(*pictures, name, 0, 0, 1);
    index = pictures->GetPicIndex(name);
  }
  return index;
}

bool TSceElement::LoadFromMember(std::span<const uint8_t> member, std::string_view stem,
                                 media::TQo_CachePicDB* pictures) {
  FileName = std::string(stem);
  base::ByteReader in(member);
  // A field with a default takes it where the member ends.
  auto u8Or = [&](uint8_t fallback) { return in.Remaining() >= 1 ? in.ReadU8() : fallback; };
  auto u16Or = [&](uint16_t fallback) { return in.Remaining() >= 2 ? in.ReadU16() : fallback; };
  try {
    if (in.ReadU8() != kFormatVersion) return false;
    const int32_t picture = in.ReadI32();
    // The counts are checked before anything changes, so a rejected member
    // leaves the element as it was.
    constexpr size_t kCellCountAt = 23;
    if (member.size() < kCellCountAt + 2) return false;
    base::ByteReader peek(member.subspan(kCellCountAt));
    const uint16_t cells = peek.ReadU16();
    if (cells > kMaxElementCells) return false;
    peek.Skip(4u * cells);
    const uint8_t slices = peek.Remaining() >= 1 ? peek.ReadU8() : 0;
    if (slices > kMaxElementCells) return false;
    peek.Skip(4u * slices);

    PicName = "FM" + std::to_string(picture);
    PicIndex = ResolvePicture(pictures, PicName);
    if (PicIndex >= 0) {
      Width = pictures->GetPicWidth(PicIndex);
      Height = pictures->GetPicHeight(PicIndex);
    }
    OffsetX = in.ReadI32();
    OffsetY = in.ReadI32();
    AnimFrame = 1;
    AnimFrames = in.ReadU8();
    AnimInterval = in.ReadU16();
    in.Skip(4);
    Attr1 = in.ReadU8();
    Attr2 = in.ReadU8();
    Attr5 = u8Or(0);
    Cells.fill({});
    CellCount = in.ReadU16();
    for (int32_t i = 1; i <= CellCount; ++i) Cells[static_cast<size_t>(i)] = {in.ReadI16(), in.ReadI16()};
    // Slices above the new count keep what they held.
    SliceCount = u8Or(0);
    for (int32_t i = 1; i <= SliceCount; ++i) Slices[static_cast<size_t>(i)] = {in.ReadI16(), in.ReadI16()};
    MaxValue = u16Or(5);
    FootW = u8Or(1);
    FootH = u8Or(1);
    Attr7 = u8Or(1);
    PlateKind = u8Or(0);
  } catch (const RangeFault&) {
    return false;
  }
  LoadStatePictures(pictures);
  return true;
}

std::string TSceElement::PlatePrefix() const {
  switch (PlateKind) {
    case 1: return "b_";
    case 2: return "c_";
    case 3: return "d_";
    default: return "a_";
  }
}

std::string TSceElement::PictureStem() const {
  std::string upper = PicName;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const size_t at = upper.find("FM");
  if (at != std::string::npos) upper.erase(at, 2);
  return upper;
}

void TSceElement::LoadStatePictures(media::TQo_CachePicDB* pictures) {
  PlatePic = ResolvePicture(pictures, PlatePrefix() + std::to_string(FootW) + "x" + std::to_string(FootH));
  StagePics[0] = StagePics[1] = PicIndex;
  for (int32_t stage = 2; stage <= 3; ++stage) {
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "_%02d", stage - 1);
    const int32_t index = ResolvePicture(pictures, "B" + PictureStem() + suffix);
    StagePics[static_cast<size_t>(stage)] = index >= 0 ? index : StagePics[static_cast<size_t>(stage - 1)];
  }
}

}  // namespace world
