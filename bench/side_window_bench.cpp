// One frame of the chat side window at its largest (792 x 666, the output
// full of lines, the bar's editor full): its own buffer cleared, the side
// manager's windows drawn into it and the buffer converted into the window's
// frame, against the main surface's frame with the same two windows: the
// surface cleared, the windows drawn and the surface converted into the main
// display's frame, as the main frame presents it. Prints ours / main after
// the runs; the main drawing without its present is printed beside it.
#include <benchmark/benchmark.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "base/big5_text.h"
#include "chat/hj_input_bar.h"
#include "chat/hj_talk_msg_form.h"
#include "chat/side_window.h"
#include "chat/talk_msg_form.h"
#include "media/raster/display_convert.h"
#include "platform/headless/headless_backend.h"
#include "ratio_report.h"
#include "testkit/widget_harness.h"
#include "widgets/surface_scope.h"

namespace {

struct Fixture {
  Fixture() {
    h.AddSolid("Panel_TalkForm_2", 444, 471, testkit::Rgb565(2, 4, 10));
    h.AddSolid("main_input_3", 444, 55, testkit::Rgb565(6, 12, 8));
    h.AddSolid("Panel_Channel_1", 444, 28, testkit::Rgb565(6, 12, 8));
    for (int n = 1; n <= 30; ++n) h.AddSolid("icon_expre_" + std::to_string(n), 16, 32, testkit::Rgb565(31, 20, 0));
    output = std::make_unique<chat::ThjTalkMsgForm>();
    newer = std::make_unique<chat::THJ_InputBar>();
    side = std::make_unique<chat::TForm6>(&window);
    h.SideUI.Register(output.get());
    h.SideUI.Register(newer.get());
    side->Attach(&h.SideUI, &h.SideDevice);
    window.SetDesktopWidth(1920);
    window.SetMainWindowRect({0, 0, 800, 700});
    output->Show();
    newer->Show();
    side->Show();
    side->FormResize(800, 700);
    h.Shell.SideVisible = true;
    h.Shell.Side = side->Target();
    if (side->Target().Width != 792 || side->Target().Height != 666)
      throw std::runtime_error("the bench's side surface is not 792 x 666");
    const std::string chinese = base::Big5Text("大家好一起去冒險吧");
    for (int i = 0; i < 100; ++i)
      output->AddTalkLine(0, i % 2 ? "hello there :) " + std::to_string(i) : chinese + " :D " + std::to_string(i), 10,
                          static_cast<uint8_t>(1 + i % 7));
    newer->TextEditor->SetText(std::string(28, 'a') + chinese + ":)");
    media::SetTextOutHook(nullptr);
  }
  ~Fixture() {
    h.SideUI.Unregister(newer.get());
    h.SideUI.Unregister(output.get());
  }
  // The main surface as large as the side one, so both frames clear, draw and
  // present the same pixels.
  testkit::WidgetHarness h{792, 666, 8, 8};
  platform::HeadlessDisplay display{8, 8};
  platform::HeadlessDisplay mainDisplay{792, 666};
  platform::HeadlessSideWindow window{display};
  std::unique_ptr<chat::ThjTalkMsgForm> output;
  std::unique_ptr<chat::THJ_InputBar> newer;
  std::unique_ptr<chat::TForm6> side;
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_SideWindowFrame(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    f.side->Redraw();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SideWindowFrame);

void DrawOnTheMainSurface(Fixture& f) {
  f.h.Main.Fill(0);
  const widgets::TSurfaceScope scope(f.h.Main.Target());
  f.newer->FramePass(f.h.SideDevice);
  f.output->FramePass(f.h.SideDevice);
}

void BM_SameWindowsOnTheMainSurface(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    DrawOnTheMainSurface(f);
    const media::TDrawTarget back = f.h.Main.Target();
    if (const std::optional<platform::FrameLock> frame = f.mainDisplay.Lock()) {
      media::ConvertPixels16(frame->Width, frame->Height, frame->Pixels, back.Pixels, frame->Bits, frame->Pitch,
                             back.Pitch);
      f.mainDisplay.UnlockAndPresent();
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SameWindowsOnTheMainSurface);

void BM_MainSurfaceWithoutPresent(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    DrawOnTheMainSurface(f);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MainSurfaceWithoutPresent);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(
      argc, argv,
      {{"BM_SideWindowFrame", "BM_SameWindowsOnTheMainSurface", "side window frame / main frame", 1.3},
       {"BM_SideWindowFrame", "BM_MainSurfaceWithoutPresent", "side window frame / main drawing only", 0}});
}
