#pragma once
// A window's drawn layer, kept from one frame to the next.
//
// While a window's pass runs, its plain blits onto the screen (BlitCopy16,
// BlitKeyed16) from a picture, a kept text line or a glyph cell are taken
// instead of being made. Any other call the pass makes (a blend or a fill over
// the scene, a stretch, a glyph plotted, a blit from another source, a call
// onto another target) ends a run of taken blits, and so do pixels written
// outside the raster calls and a change to a source a taken blit reads; the
// call itself is made as it comes. When a run is the same blits
// as the run at its place in the last pass (the same sources, unchanged
// since, at the same places, with the same key), the pixels it leaves are
// copied from the run's kept layer; otherwise its blits are made as noted,
// and the layer is kept once the same run comes again. The blits of a run
// put source pixels on the screen and never read it, so its layer is the
// same whatever lies under the window, and copying it in its turn leaves
// what making the blits would.
//
// Only a window whose widgets all say that they draw through raster calls
// alone (TQo_GrBasic::DrawsOnlyPlainly) is taken so; the others are drawn
// as before.
#include <cstdint>
#include <vector>

#include "media/pictures/database/surface_cache.h"
#include "media/raster/raster_trace.h"

namespace widgets {

class TQo_GrBasic;

// Every widget of the window says it draws plainly.
bool DrawsOnlyPlainly(const TQo_GrBasic& Window);

// What the window draws next changes on a clock of its own (a ticker): it
// starts a run of the window's layer of its own, so that its changes do not
// make the rest of the layer again. Nothing outside a layered pass.
void EndWindowLayerRun();

class TWindowLayer final : public media::TRasterTrace, public media::TRasterBreakWatch {
 public:
  // A window none of whose runs was copied this many passes running is drawn
  // as it comes for the next kRestFrames passes.
  static constexpr int32_t kChangesBeforeRest = 4;
  static constexpr int32_t kRestFrames = 30;

  TWindowLayer() = default;
  ~TWindowLayer() override;
  TWindowLayer(const TWindowLayer&) = delete;
  TWindowLayer& operator=(const TWindowLayer&) = delete;

  // Around one pass of the window onto Screen. A pass that faulted keeps
  // nothing.
  void Begin(const media::TDrawTarget& Screen);
  void End(bool Faulted);
  // While resting the window is drawn as it comes, without Begin and End;
  // one call a pass.
  bool Resting();

  void Note(const media::TRasterCall& Call) override;
  void RasterBreak(const void* Pixels) override;

  // Some run of the last pass has a kept layer.
  bool Kept() const;
  // Runs copied from their layer, runs whose blits were made, and calls made
  // as they came, since the start.
  uint64_t Copied() const { return copied_; }
  uint64_t Made() const { return made_; }
  uint64_t Live() const { return live_; }

 private:
  struct TTaken {
    media::TRasterCall Call;
    media::TRasterSource Source;
  };
  // A run's layer: the stretches of a row its blits put pixels on.
  struct TRow {
    int32_t X = 0, Y = 0, N = 0;
    uint32_t At = 0;  // into Pixels
  };
  struct TRun {
    std::vector<TTaken> Calls;
    bool Kept = false;
    std::vector<TRow> Rows;
    std::vector<uint16_t> Pixels;
  };
  static bool Same(const TTaken& a, const TTaken& b);
  static bool Same(const std::vector<TTaken>& a, const std::vector<TTaken>& b);
  void Make(const std::vector<TTaken>& calls, uint16_t* Dst);
  // The run taken so far onto the screen: copied or made.
  void EndRun();
  void Build(TRun& run) const;
  void Copy(const TRun& run) const;
  void Uninstall();
  friend void EndWindowLayerRun();
  static inline TWindowLayer* open_ = nullptr;  // the layer of the pass under way

  bool active_ = false, own_ = false;
  media::TDrawTarget screen_;
  media::TRasterTrace* outerTrace_ = nullptr;
  media::TRasterBreakWatch* outerWatch_ = nullptr;
  std::vector<TTaken> taken_;
  std::vector<TRun> last_, now_;
  bool copiedThisPass_ = false;
  int32_t changedRunning_ = 0, rest_ = 0;
  uint64_t copied_ = 0, made_ = 0, live_ = 0;
};

}  // namespace widgets
