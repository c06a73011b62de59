/*
 * Builds the item rows and the icons of two demo worn items. Both builders take the picture
 * numbers from the same constants, so a row's Picture matches its icon's file name, such as 3411
 * and 3411.bmp.
 */
#include "sample_worn_extras.h"

#include <string>
#include <string_view>

#include "sample_canvas.h"
#include "testkit/bmp_writer.h"
#include "testkit/item_rows.h"

namespace mkdata {
namespace {

constexpr uint16_t kAmuletPicture = 3411, kJadePicture = 3412;
constexpr uint8_t kPlayersOnly = 3;
constexpr Rgb kWornExtrasInk{250, 235, 200};

// The disc of radius 14 around (16, 16) spans 2 to 30, so the 34-pixel canvas keeps an undrawn
// margin on every side.
testkit::ArchiveMember WornExtraIcon(uint16_t picture, std::string_view letter, Rgb colour) {
  Canvas c(34, 34);
  c.Disc(16, 16, 14, colour);
  c.TextCentred(0, 8, 32, letter, 16, kWornExtrasInk, true);
  return {std::to_string(picture) + ".bmp", testkit::WriteBmp(c.Bmp())};
}

}  // namespace

std::vector<testkit::TableRow> WornExtraItemRows() {
  using testkit::ItemRow;
  return {
      ItemRow({.Id = kDemoAmuletId,
               .NameUtf8 = "護身符",
               .Picture = kAmuletPicture,
               .Kind = 17,
               .Restriction = kPlayersOnly}),
      ItemRow(
          {.Id = kDemoJadeId, .NameUtf8 = "龍紋玉", .Picture = kJadePicture, .Kind = 17, .LevelLimit = kDemoJadeLevel}),
  };
}

std::vector<testkit::ArchiveMember> WornExtraPictures() {
  return {WornExtraIcon(kAmuletPicture, "護", {180, 70, 60}), WornExtraIcon(kJadePicture, "玉", {50, 150, 110})};
}

}  // namespace mkdata
