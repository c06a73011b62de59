#include "shell/startup/picture_packs.h"

#include <gtest/gtest.h>

#include "media/pictures/database/picture_loading.h"
#include "testkit/bmp_writer.h"
#include "testkit/picture_archive_writer.h"
#include "testkit/test_roots.h"

namespace shell {
namespace {

std::vector<uint8_t> Archive(const std::string& member, testkit::BmpColor colour) {
  return testkit::WritePictureArchive(
      {testkit::ArchiveMember(member, testkit::WriteBmp(testkit::SolidBmp(2, 2, colour)))});
}

constexpr testkit::BmpColor kRed{200, 0, 0}, kBlue{0, 0, 200}, kGreen{0, 200, 0};

class PicturePacks : public ::testing::Test {
 protected:
  PicturePacks() {
    roots.Write("pic\\images.Bmg", Archive("Btn_X.bmp", kRed));
    roots.Write("pic\\images_b01.Bmg", Archive("Btn_X.bmp", kBlue));
    roots.Write("pic\\images1.Bmg", Archive("Mask_Y.bmp", kGreen));
  }

  // The first pixel of a picture loaded from the archives, or nullopt.
  std::optional<uint16_t> FirstPixel(media::TQo_CachePicDB& db, const std::string& name) {
    media::LoadPicture(db, name, 0, 0, 1);
    const int32_t index = db.GetPicIndex(name);
    if (index < 0) return std::nullopt;
    return media::GetPicPixels(db, index)[0];
  }

  testkit::TempRoots roots;
};

TEST_F(PicturePacks, LaterArchivesWinAndShortMemoryLeavesGroupsOut) {
  struct Case {
    uint8_t mode;
    bool masksRegistered;
    int progressDrawings;
  };
  // 84 archives less the four that draw nothing of their own, four groups that
  // draw once more, one skin folder, one TGA folder and two name lists; the
  // short memory mode leaves out the 26 archives of those four groups.
  const Case cases[] = {{0, true, 88}, {1, true, 88}, {2, false, 62}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    media::TQo_CachePicDB db(roots.Files(), c.mode);
    int drawings = 0;
    RegisterPicturePacks(db, c.mode, [&] { ++drawings; });
    EXPECT_EQ(drawings, c.progressDrawings);
    EXPECT_EQ(FirstPixel(db, "Btn_X"), uint16_t{(0 << 11) | (0 << 5) | (200 >> 3)});
    EXPECT_EQ(FirstPixel(db, "Mask_Y").has_value(), c.masksRegistered);
  }
}

}  // namespace
}  // namespace shell
