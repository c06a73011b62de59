#include "sample_structures.h"

#include <string>

#include "sample_canvas.h"
#include "sample_city.h"
#include "sample_output.h"
#include "testkit/fight_tables.h"
#include "testkit/map_writer.h"
#include "testkit/picture_archive_writer.h"

namespace mkdata {

namespace {

enum class StructureLook { Wall, Gate, Tower, Tread };

StructureLook LookOf(int32_t element) {
  if (element == testkit::kTreadElement) return StructureLook::Tread;
  if (element >= 20180 && element <= 20191) return StructureLook::Tower;
  if (element >= 20200 && element <= 20210) return StructureLook::Gate;
  return StructureLook::Wall;
}

// A block standing on one cell: a face and a lighter top, its height by kind;
// the wall variants carry their number's last two digits as a notch pattern.
Canvas StructurePicture(int32_t element) {
  const StructureLook look = LookOf(element);
  const int32_t height = look == StructureLook::Tower  ? 120
                         : look == StructureLook::Gate ? 90
                         : look == StructureLook::Wall ? 70
                                                       : 50;
  Canvas c(100, height);
  if (look == StructureLook::Tread) {
    for (int32_t y = 0; y < 50; ++y) {
      const int32_t half = (y < 25 ? y + 1 : 50 - y) * 2 - 6;
      if (half > 0) c.Fill(50 - half, y, 2 * half, 1, y < 25 ? Rgb{180, 170, 150} : Rgb{150, 140, 120});
    }
    c.Fill(44, 22, 12, 6, {110, 100, 90});
    return c;
  }
  const Rgb face = look == StructureLook::Wall ? Rgb{150, 146, 136} : Rgb{140, 100, 64};
  const Rgb top = Mix(face, {240, 236, 220}, 1, 2);
  c.Gradient(20, 20, 60, height - 20, face, Mix(face, {40, 40, 40}, 1, 3));
  c.Fill(20, 10, 60, 12, top);
  c.Bevel(20, 10, 60, height - 10, top, Mix(face, {20, 20, 20}, 1, 2));
  if (look == StructureLook::Gate) c.Fill(40, height - 40, 20, 40, {70, 50, 30});
  const int32_t marks = element % 100 / 10 + 1;
  for (int32_t k = 0; k < marks; ++k) c.Fill(26 + 10 * k, 30, 4, 4, {90, 86, 80});
  return c;
}

// A road piece of one cell, broken: a diamond of packed earth split by
// cracks, with a hole in the middle.
Canvas BrokenRoad() {
  Canvas c(100, 50);
  for (int32_t y = 0; y < 50; ++y) {
    const int32_t half = (y < 25 ? y + 1 : 50 - y) * 2;
    c.Fill(50 - half, y, 2 * half, 1, y < 25 ? Rgb{170, 140, 100} : Rgb{140, 112, 78});
  }
  for (int32_t k = 0; k < 30; ++k) {
    c.Fill(20 + k, 25 + (k % 7) - 3, 2, 1, {70, 56, 40});
    c.Fill(50 + k / 2, 10 + k, 1, 1, {70, 56, 40});
  }
  c.Disc(50, 25, 6, {50, 40, 30});
  return c;
}

}  // namespace

std::vector<testkit::PackMember> SampleStructureElements() {
  std::vector<testkit::PackMember> members;
  for (int32_t element : testkit::StructureElements()) {
    // The city's wall pieces stand on their own cell.
    if (IsCityWallPiece(element)) {
      members.emplace_back(std::to_string(element) + ".swm", testkit::WriteSwm(CityWallElement(element)));
      continue;
    }
    testkit::SwmDescription swm;
    swm.Picture = element;
    const Canvas picture = StructurePicture(element);
    // Drawn from the cell's top-left corner, its foot on the cell.
    swm.OffsetY = picture.Height() - 50;
    swm.Cells = {{1, 1}};
    swm.Slices = {{0, 25}, {50, 25}};
    swm.MaxValue = 100;
    swm.FootW = 1;
    swm.FootH = 1;
    members.emplace_back(std::to_string(element) + ".swm", testkit::WriteSwm(swm));
  }
  return members;
}

int WriteSampleStructurePictures(const std::filesystem::path& dataDir) {
  std::vector<testkit::ArchiveMember> members;
  for (int32_t element : testkit::StructureElements())
    members.emplace_back(
        "FM" + std::to_string(element) + ".bmp",
        testkit::WriteBmp((IsCityWallPiece(element) ? CityWallPicture(element) : StructurePicture(element)).Bmp()));
  // Every scene element looks it up when it is made; a damaged road shows it.
  members.emplace_back("BrokenRoad.bmp", testkit::WriteBmp(BrokenRoad().Bmp()));
  SaveFile(dataDir / "pic" / "images2_1.Bmg", testkit::WritePictureArchive(members));
  return 1;
}

}  // namespace mkdata
