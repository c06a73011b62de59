// effectshot DATA_DIR OUT.png: draws the sample effect pictures through the
// program's effects (rain over a green field, snow, a thrown object's burst,
// the damage number "-305" and the big words "You Win") and saves a PNG.
#include <cstdio>
#include <exception>
#include <vector>

#include "media/effects/effect_manage.h"
#include "media/effects/number_sprites.h"
#include "media/effects/weather.h"
#include "media/pictures/archives/archive_list.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/pictures/formats/png_writer.h"
#include "platform/files/files.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"

namespace {

constexpr int32_t kWidth = 800, kHeight = 600;

// A few seconds of rain and snow, stepped by a test clock so the picture is
// the same on every run.
void Weather(media::TWV_EffectManage& weather, platform::TestClock& clock) {
  weather.RainClock -= 30;
  weather.SnowClock -= 500;
  for (int i = 0; i < 60; ++i) {
    clock.Advance(30);
    weather.RunEffects(3);
    weather.DrawEffects(2);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s DATA_DIR OUT.png\n", argv[0]);
    return 2;
  }
  try {
    const platform::FileSystem files(argv[1], argv[1]);
    platform::TestClock clock(100000);
    platform::ScopedClock useClock(clock);
    platform::Randomize(7);
    media::TQo_CachePicDB pictures(files);
    media::RegisterArchive(pictures.Archives, files, "pic\\images.Bmg");
    media::LoadPictureList(pictures, "pic\\1.bls", 0, 1);

    std::vector<uint16_t> pixels(size_t(kWidth) * kHeight, 0x3C66);  // a green field
    pictures.SetBackBuffer(pixels.data());
    pictures.SetDXDraw({pixels.data(), kWidth, kHeight, kWidth * 2, {}});

    media::TWV_EffectManage weather(pictures);
    Weather(weather, clock);

    // A rock thrown to (400, 300) bursts there; the picture shows the burst.
    media::TZK_EffectManage timed(pictures);
    media::TLightSettings rock;
    rock.Interval = 50;
    rock.FirstFrame = rock.LastFrame = rock.FrameRows = 1;
    rock.Mode = 3;
    rock.X = 300;
    rock.Y = 300;
    rock.TargetX = 400;
    rock.TargetY = 300;
    rock.Speed = 1;
    timed.Trigger("Shadow", rock, 1, 1);
    for (int i = 0; i < 16; ++i) {
      clock.Advance(20);
      timed.Update();
    }

    media::TDrawNumber numbers(pictures);
    numbers.LoadNumberSprites();
    numbers.LoadWordSprites();
    numbers.DrawNumber(560, 120, -305, 6, 4, false, true);
    numbers.DrawBigWord(400, 480, "You Win", 1, 2.0f, 36, 0, true, true);

    if (!media::WritePng565(argv[2], pixels.data(), kWidth, kHeight, kWidth * 2)) {
      std::fprintf(stderr, "effectshot: cannot write %s\n", argv[2]);
      return 1;
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "effectshot: %s\n", e.what());
    return 1;
  }
}
