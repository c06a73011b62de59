#pragma once
// A fight drawn on a surface of its own: the field draws with the fixture's
// pictures, the ground is an empty loaded one, and a test loads the pictures
// it draws from one archive.
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fight/presentation/battle_ground.h"
#include "fight_fixture.h"
#include "media/pictures/archives/archive_list.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "platform/devices/surface.h"
#include "testkit/picture_archive_writer.h"
#include "testkit/test_roots.h"

namespace fight_tests {

class DrawnFightFixture : public FightFixture {
 protected:
  explicit DrawnFightFixture(int32_t width = 800, int32_t height = 600) : surface(width, height) {}

  void TFightContextOverride(fight::TFightContext& c) override {
    FightFixture::TFightContextOverride(c);
    c.FieldContext = [this] { return FieldContext(); };
    c.MakeGround = [this] {
      auto ground = std::make_unique<fight::KP_TBattleGround>(surface, "", GroundResources());
      ground->Loaded = 1;
      return ground;
    };
  }
  // What the field draws with; a test adds what else it draws.
  virtual fight::TFieldContext FieldContext() {
    fight::TFieldContext field;
    field.Pictures = &pictures;
    field.ScreenWidth = surface.Width();
    field.ScreenHeight = surface.Height();
    return field;
  }
  virtual world::TMapResources GroundResources() { return {}; }

  // The archive `path` of `members`, registered; the pictures draw on the
  // surface and `names` are loaded from it.
  void LoadPictures(const std::string& path, const std::vector<testkit::ArchiveMember>& members,
                    std::initializer_list<const char*> names) {
    roots.Write(path, testkit::WritePictureArchive(members));
    media::RegisterArchive(pictures.Archives, pictures.Files, path);
    pictures.SetBackBuffer(surface.Pixels());
    pictures.SetDXDraw({surface.Pixels(), surface.Width(), surface.Height(), surface.Pitch(), std::nullopt});
    for (const char* name : names) media::LoadPicture(pictures, name, 0, 0, 1);
  }

  testkit::TempRoots roots;
  platform::Surface surface;
  media::TQo_CachePicDB pictures{roots.Files()};
};

}  // namespace fight_tests
