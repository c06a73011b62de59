// The community window's emblem sub-page, one frame of its own drawing on
// the headless surface (the colour frame, the 24 x 24 canvas, the preview
// and the template strip over a full canvas), against the canvas's 576 blits
// of 9 x 9 palette pieces issued directly. Prints ours / direct after the
// runs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "community/window/emotion_form.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/emblems/ensign.h"
#include "ratio_report.h"
#include "testkit/widget_harness.h"

namespace {

struct Fixture {
  Fixture() {
    testkit::SyntheticPicture palette{120, 30, std::vector<uint16_t>(120 * 30, testkit::Rgb565(2, 2, 2))};
    for (int c = 0; c < 16; ++c)
      for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
          palette.Pixels[static_cast<size_t>((4 + 15 * (c / 8) + y) * 120 + 4 + 15 * (c % 8) + x)] =
              testkit::Rgb565(static_cast<uint16_t>(c * 2 + 1), static_cast<uint16_t>(63 - c * 4), 16);
    palettePic = h.AddPicture("icon_mixpaints_1", palette);
    form = new community::TQo_EmotiomForm;
    h.UI.Register(form);
    form->Show();
    form->OrgTabShown = 1;
    form->OrgSubPage = 3;
    for (size_t n = 0; n < form->Emblem.Canvas.size(); ++n) form->Emblem.Canvas[n] = static_cast<uint8_t>(n * 7 % 16);
    media::TEnsign sample{};
    for (int i = 0; i < 5; ++i) form->Emblem.AddThumbnail(sample, "s");
  }
  testkit::WidgetHarness h{800, 600};
  community::TQo_EmotiomForm* form = nullptr;
  int32_t palettePic = -1;
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_EmblemPageFrame(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    f.form->EmblemFrameWork();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EmblemPageFrame);

void BM_DirectCellBlits(benchmark::State& state) {
  Fixture& f = Shared();
  media::TQo_CachePicDB& db = f.h.Pictures();
  const TPoint at = f.form->GetScreenPos();
  for (auto _ : state) {
    for (int32_t x = 0; x < 24; ++x)
      for (int32_t y = 0; y < 24; ++y) {
        const uint8_t c = f.form->Emblem.Canvas[static_cast<size_t>(x * 24 + y)];
        const int32_t left = 4 + 15 * (c % 8), top = 4 + 15 * (c / 8);
        db.DrawClipped(f.palettePic, at.X + 48 + 10 * x, at.Y + 145 + 10 * y, TRect{left, top, left + 9, top + 9}, 1,
                       0);
      }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DirectCellBlits);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(
      argc, argv, {{"BM_EmblemPageFrame", "BM_DirectCellBlits", "emblem sub-page frame / direct blits", 1.3}});
}
