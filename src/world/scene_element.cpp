/*
 * Loads scene element definitions from their binary members, finds the pictures they name and
 * draws them whole or in 50-pixel slices. LoadFromMember checks the counts, fills the fields and
 * then has LoadStatePictures derive the plate and damage-stage pictures from them. Picture names
 * go through ResolvePicture, which loads what the database lacks; a negative index means no
 * picture, and the drawing methods skip it. Cells and slices are counted from 1, with entry 0
 * outside the counts. Assign and SaveToRecord pass the definition on to another element or a
 * placement record.
 */
#include "world/scene_element.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "base/byte_reader.h"
#include "base/fault.h"
#include "base/semantics.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"

namespace world {

namespace {

constexpr uint8_t kFormatVersion = 2;
constexpr int32_t kSliceWidth = 50;

}  // namespace

int32_t FindPicture(media::TQo_CachePicDB* pictures, const std::string& name) {
  return pictures ? pictures->GetPicIndex(name) : -1;
}

void DrawPictureSlice(media::TQo_CachePicDB* pictures, int32_t picture, int32_t x, int32_t y, int16_t left,
                      TSliceDraw how, uint8_t level) {
  if (!pictures || picture < 0) return;
  // The source is cut at the picture's right edge: left 120 in a picture 150 wide gives 30 pixels,
  // and a left at or past the edge gives an empty slice that is not drawn.
  const TRect src{left, 0, std::min(left + kSliceWidth, pictures->GetPicWidth(picture)),
                  pictures->GetPicHeight(picture)};
  if (src.Right <= src.Left || src.Bottom <= 0) return;
  // The level matters to the blended and additive ways; Keyed ignores it.
  switch (how) {
    case TSliceDraw::Keyed:
      pictures->DrawRectTo(picture, x + left, y, src, nullptr);
      break;
    case TSliceDraw::Blended:
      pictures->DrawRectAlpha(picture, x + left, y, level, src);
      break;
    case TSliceDraw::Additive:
      pictures->DrawRectAdditive(picture, x + left, y, level, src);
      break;
  }
}

int32_t ResolvePicture(media::TQo_CachePicDB* pictures, const std::string& name) {
  if (!pictures) return -1;
  int32_t index = pictures->GetPicIndex(name);
  if (index < 0) {
    media::LoadPicture(*pictures, name, 0, 0, 1);
    // The name is looked up again because loading does not hand back an index here. If it is still
    // absent the result stays negative, and the next call for that name tries the load again.
    index = pictures->GetPicIndex(name);
  }
  return index;
}

bool TSceElement::LoadFromMember(std::span<const uint8_t> member, std::string_view stem,
                                 media::TQo_CachePicDB* pictures) {
  FileName = std::string(stem);
  Pictures = pictures;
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
    // A cell is two 16-bit values, so with 3 cells the slice count lies at byte 23 + 2 + 12 = 37.
    peek.Skip(4u * cells);
    const uint8_t slices = peek.Remaining() >= 1 ? peek.ReadU8() : 0;
    if (slices > kMaxElementCells) return false;
    peek.Skip(4u * slices);

    // The member stores a bare number: 20460 becomes the name "FM20460".
    PicName = "FM" + std::to_string(picture);
    PicIndex = ResolvePicture(pictures, PicName);
    // If the picture is not found, Width and Height keep their earlier values.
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
    // Clears cells left from an earlier load, and entry 0 with them, before the new ones go in
    // from index 1.
    Cells.fill({});
    CellCount = in.ReadU16();
    // Braces evaluate left to right, so the first value read is the column and the second the row.
    // The count is at most 30, which fits the 31 entries.
    for (int32_t i = 1; i <= CellCount; ++i) Cells[static_cast<size_t>(i)] = {in.ReadI16(), in.ReadI16()};
    // Slices above the new count keep what they held.
    SliceCount = u8Or(0);
    for (int32_t i = 1; i <= SliceCount; ++i) Slices[static_cast<size_t>(i)] = {in.ReadI16(), in.ReadI16()};
    // From here on the fields are optional, so a shorter member ends up with MaxValue 5, a 1x1
    // footprint and plate kind 0.
    MaxValue = u16Or(5);
    FootW = u8Or(1);
    FootH = u8Or(1);
    Attr7 = u8Or(1);
    PlateKind = u8Or(0);
  } catch (const RangeFault&) {
    return false;
  }
  // Comes last because the plate's name is built from PlateKind, FootW and FootH, and the stages
  // fall back on PicIndex.
  LoadStatePictures(pictures);
  return true;
}

std::string TSceElement::PlatePrefix() const {
  switch (PlateKind) {
    case 1:
      return "b_";
    case 2:
      return "c_";
    case 3:
      return "d_";
    // Kind 0 and kinds above 3 share this prefix.
    default:
      return "a_";
  }
}

std::string TSceElement::PictureStem() const {
  std::string upper = PicName;
  // The cast to unsigned char is needed because std::toupper is undefined for negative values,
  // which bytes of a non-ASCII name can be.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const size_t at = upper.find("FM");
  if (at != std::string::npos) upper.erase(at, 2);
  return upper;
}

void TSceElement::LoadStatePictures(media::TQo_CachePicDB* pictures) {
  // Kind 1 with a 2x3 footprint asks for "b_2x3".
  PlatePic = ResolvePicture(pictures, PlatePrefix() + std::to_string(FootW) + "x" + std::to_string(FootH));
  // Stage 1 is the undamaged picture. For "FM20460" stage 2 looks for "B20460_01" and stage 3 for
  // "B20460_02"; a missing one repeats the stage before it, so a damaged element still has
  // something to show.
  StagePics[0] = StagePics[1] = PicIndex;
  for (int32_t stage = 2; stage <= 3; ++stage) {
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "_%02d", stage - 1);
    const int32_t index = ResolvePicture(pictures, "B" + PictureStem() + suffix);
    StagePics[static_cast<size_t>(stage)] = index >= 0 ? index : StagePics[static_cast<size_t>(stage - 1)];
  }
}

}  // namespace world

namespace world {

void TSceElement::DrawSlice(int32_t x, int32_t y, int32_t slice) {
  if (PicIndex < 0 || slice < 0 || slice > kMaxElementCells) return;
  DrawPictureSlice(Pictures, PicIndex, x, y, Slices[static_cast<size_t>(slice)].Left, TSliceDraw::Keyed, 0);
}

void TSceElement::Assign(const TSceElement& source) {
  // A source without a database does not take away the one this element already has.
  if (source.Pictures) Pictures = source.Pictures;
  PicIndex = source.PicIndex;
  OffsetX = source.OffsetX;
  OffsetY = source.OffsetY;
  AuxX = source.AuxX;
  AuxY = source.AuxY;
  AuxFlag = source.AuxFlag;
  FileName = source.FileName;
  PicName = source.PicName;
  Attr1 = source.Attr1;
  Attr2 = source.Attr2;
  Attr3 = source.Attr3;
  Attr4 = source.Attr4;
  AnimFrame = source.AnimFrame;
  AnimFrames = source.AnimFrames;
  AnimInterval = source.AnimInterval;
  // The timer is copied along with the current frame, so the copy carries on from the same point
  // in the animation.
  Timer.Start = source.Timer.Start;
  Timer.LastTick = source.Timer.LastTick;
  Attr5 = source.Attr5;
  Attr6 = source.Attr6;
  CellCount = source.CellCount;
  Cells = source.Cells;
  SliceCount = source.SliceCount;
  Slices = source.Slices;
  MaxValue = source.MaxValue;
  FootW = source.FootW;
  FootH = source.FootH;
  Attr7 = source.Attr7;
  PlateKind = source.PlateKind;
  Width = source.Width;
  Height = source.Height;
}

void TSceElement::DrawWhole(int32_t x, int32_t y) {
  if (Pictures && PicIndex >= 0) Pictures->DrawTo(PicIndex, x, y, nullptr);
}

void TSceElement::DrawPlateAt(int32_t x, int32_t y) {
  // The plate is moved by the element's offsets here, whereas DrawWhole uses the point as given.
  if (Pictures && PlatePic >= 0) Pictures->DrawTo(PlatePic, x + OffsetX, y + OffsetY, nullptr);
}

void TSceElement::LoadPicture() {
  // A failed lookup sets PicIndex negative but leaves the old size in place.
  PicIndex = ResolvePicture(Pictures, PicName);
  if (PicIndex >= 0) {
    Width = Pictures->GetPicWidth(PicIndex);
    Height = Pictures->GetPicHeight(PicIndex);
  }
}

void TSceElement::SaveToRecord(rSceCheckInfo& record) {
  record = {};
  record.PicIndex = PicIndex;
  record.PicName = PicName;
  record.CellCount = CellCount;
  // The copy is limited to the array's 30 usable entries, although the record receives the count
  // as it stands. Both sides start at entry 1.
  const size_t cells = std::min<size_t>(CellCount, kMaxElementCells);
  std::copy_n(Cells.begin() + 1, cells, record.Cells.begin() + 1);
  record.MaxValue = MaxValue;
  record.FootW = FootW;
  record.FootH = FootH;
  record.Attr7 = Attr7;
  record.PlateKind = PlateKind;
  record.Width = Width;
  record.Height = Height;
  // The record's picture is looked up again.
  record.PicIndex = ResolvePicture(Pictures, record.PicName);
  // When the picture is missing, the element's own size copied above stays in the record.
  if (record.PicIndex >= 0) {
    record.Width = Pictures->GetPicWidth(record.PicIndex);
    record.Height = Pictures->GetPicHeight(record.PicIndex);
  }
}

int32_t TSceElement::Number() const { return base::StrToIntDef(FileName, 0); }

}  // namespace world
