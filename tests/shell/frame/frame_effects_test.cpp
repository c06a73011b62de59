// The scene's weather in the program's own frame: a role placed by its own
// record in a scene whose weather byte is 4 sees the ground darkened and rain
// falling; a scene without weather ends it. The effects' seams that the built
// owners fill are installed by start-up.
#include <gtest/gtest.h>

#include "actors/hum_manage.h"
#include "actors/sprite_world.h"
#include "gamedb/table_files/table_format.h"
#include "main_form_fixture.h"
#include "media/effects/clouds.h"
#include "media/effects/effect_manage.h"
#include "media/effects/effect_objects.h"
#include "media/effects/weather.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "net/messages/scene/scene_presence_messages.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/gamedb_tables.h"
#include "seams/shell.h"
#include "testkit/effect_pictures.h"
#include "testkit/picture_archive_writer.h"
#include "testkit/table_writer.h"

namespace shelltest {
namespace {

constexpr uint32_t kPlayerId = 7000;
constexpr uint16_t kRainScene = 10101, kDryScene = 10102;

class FrameEffectsTest : public MainFormTest {
 protected:
  void SetUp() override {
    WriteFightTables();
    auto scene = [](uint16_t id, uint8_t weather) {
      return testkit::TableRow(gamedb::kSceneFormat,
                               {{gamedb::SceneOffset::Id, id}, {gamedb::SceneOffset::Byte35, weather}});
    };
    roots_.Write(
        "Data\\SceneData.Dat",
        testkit::TableFile(gamedb::kSceneFormat, {scene(kRainScene, 4), scene(kDryScene, 0), scene(10000, 0)}));
    // The rain strip: four 2 x 3 frames, each its own colour.
    roots_.Write("pic\\images.Bmg", testkit::WritePictureArchive(
                                        {testkit::ArchiveMember("icon_Rains.bmp", testkit::StripBmp(0, 2, 3, 4))}));
    roots_.Write("pic\\1.bls", testkit::WriteNameList({"icon_Rains"}));
    ASSERT_TRUE(Create());
    form_->Ctrl().InWorld = 1;
    // as the login sets it
    player::LocalPlayerOf(*actors::HumManage()).AccountNo = static_cast<int32_t>(kPlayerId);
  }
  void Enter(uint16_t scene) {
    net::OwnSceneRecord own;
    own.Id = kPlayerId;
    own.Scene = scene;
    own.X = 640;
    own.Y = 480;
    ASSERT_TRUE(form_->Protocol().DispatchMsg(own.Encode()));
  }
  // Frames 30 ms apart; the number of pixels of the last one that have the
  // value.
  int32_t Frames(int n, uint16_t value) {
    for (int i = 0; i < n; ++i) {
      clock_.Advance(30);
      Frame();
    }
    const platform::Surface& buffer = loop_.BackBuffer();
    int32_t count = 0;
    for (int32_t i = 0; i < buffer.Width() * buffer.Height(); ++i) count += buffer.Pixels()[i] == value;
    return count;
  }
  // The cleared buffer after the rain's darkening (200, 40, 40, 40).
  static uint16_t Darkened() {
    uint16_t pixel = 0;
    media::FillRectAlpha16(1, 1, &pixel, 2, 0, 0, 1, 1, media::MakeARGB(200, 40, 40, 40), false);
    return pixel;
  }
};

TEST_F(FrameEffectsTest, RainDarkensTheGroundAndFallsUntilADryScene) {
  ASSERT_NE(Darkened(), 0);
  EXPECT_EQ(Frames(2, Darkened()), 0);  // not in a scene yet
  Enter(kRainScene);
  EXPECT_EQ(player::LocalPlayerScene(), kRainScene);
  // Once the entry's screen transition is over (two seconds of frames).
  const int32_t screen = 800 * 600;
  EXPECT_GT(Frames(60, Darkened()), screen / 2);
  EXPECT_GT(Frames(1, testkit::CellPixel(0, 0)), 0);  // falling drops, frame 0
  Enter(kDryScene);
  EXPECT_EQ(Frames(60, Darkened()), 0);
  EXPECT_EQ(Frames(1, testkit::CellPixel(0, 0)), 0);
}

TEST_F(FrameEffectsTest, StartUpPublishesTheEffectsAndInstallsTheirSeams) {
  const media::TEffectObjects& effects = media::EffectObjects();
  EXPECT_NE(effects.Weather, nullptr);
  EXPECT_NE(effects.TimedEffects, nullptr);
  EXPECT_NE(effects.SceneTitle, nullptr);
  EXPECT_NE(effects.Clouds, nullptr);
  EXPECT_NE(effects.Numbers, nullptr);
  EXPECT_NE(base::ServiceSlot<seams::TableLookups>(), nullptr) << "gamedb's table lookups";
  EXPECT_NE(base::ServiceSlot<seams::MainForm>(), nullptr) << "the shell's main form";
  EXPECT_EQ(base::Service<seams::TableLookups>().SceneWeather(kRainScene), 4);
  form_.reset();
  EXPECT_EQ(media::EffectObjects().Weather, nullptr);
  EXPECT_EQ(base::ServiceSlot<seams::TableLookups>(), nullptr);
}

// The figures ask the sprite world for the scene's weather, which keeps the
// answers of the last scene asked: from the very next frame after an entry
// they are the new scene's, by the weather's own rule, kind by kind.
TEST_F(FrameEffectsTest, TheFiguresSeeTheWeatherOfTheSceneJustEntered) {
  actors::TSpriteWorld& world = actors::SpriteWorld();
  const media::TWV_EffectManage* weather = media::EffectObjects().Weather;
  ASSERT_NE(weather, nullptr);
  for (const uint16_t scene : {kRainScene, kDryScene, kRainScene, uint16_t{10000}}) {
    Enter(scene);
    Frames(1, 0);
    ASSERT_EQ(world.LocalScene(), scene);
    for (uint8_t kind = 0; kind <= 20; ++kind) {
      EXPECT_EQ(world.SceneHasEffect(kind, scene), weather->SceneHasEffect(kind, scene))
          << "scene " << scene << " kind " << int(kind);
    }
  }
  EXPECT_TRUE(world.SceneHasEffect(3, kRainScene)) << "the rain scene again";
  EXPECT_FALSE(world.SceneHasEffect(3, kDryScene));
}

// The system window that switches them off is not built: the clouds drift.
TEST_F(FrameEffectsTest, CloudsDriftWhileThePlayerHasThemOn) {
  Enter(kRainScene);
  media::TQo_CloudManage* clouds = media::EffectObjects().Clouds;
  ASSERT_NE(clouds, nullptr);
  clouds->Clouds = {{-1, 100, 100, 0, 0, 3}};
  clouds->MapWidth = clouds->MapHeight = 1000;
  clouds->SetDirection(64);
  Frames(1, 0);
  EXPECT_EQ(clouds->Clouds[0].X, 103);
}

}  // namespace
}  // namespace shelltest
