#include "widgets/window_layer.h"

#include <algorithm>
#include <cstring>

#include "widgets/widget_base.h"

namespace widgets {

bool DrawsOnlyPlainly(const TQo_GrBasic& Window) {
  if (!Window.DrawsOnlyPlainly()) return false;
  for (const TQo_GrBasic* child : Window.Children)
    if (child && !DrawsOnlyPlainly(*child)) return false;
  return true;
}

void EndWindowLayerRun() {
  if (TWindowLayer* layer = TWindowLayer::open_; layer && !layer->own_) layer->EndRun();
}

TWindowLayer::~TWindowLayer() { Uninstall(); }

void TWindowLayer::Begin(const media::TDrawTarget& Screen) {
  if (active_) return;
  active_ = true;
  copiedThisPass_ = false;
  screen_ = Screen;
  taken_.clear();
  now_.clear();
  outerTrace_ = media::RasterTrace;
  outerWatch_ = media::RasterBreakWatch;
  media::RasterTrace = this;
  media::RasterBreakWatch = this;
  open_ = this;
}

void TWindowLayer::Uninstall() {
  if (!active_) return;
  active_ = false;
  open_ = nullptr;
  media::RasterTrace = outerTrace_;
  media::RasterBreakWatch = outerWatch_;
}

bool TWindowLayer::Resting() {
  if (rest_ <= 0) return false;
  --rest_;
  return true;
}

bool TWindowLayer::Kept() const {
  return std::any_of(last_.begin(), last_.end(), [](const TRun& r) { return r.Kept; });
}

void TWindowLayer::Note(const media::TRasterCall& Call) {
  if (!own_) {
    const bool onScreen = Call.Dst == screen_.Pixels && Call.DstW == screen_.Width && Call.DstH == screen_.Height &&
                          Call.DstPitch == screen_.Pitch;
    const bool plain = Call.Op == media::TRasterOp::BlitKeyed || Call.Op == media::TRasterOp::BlitCopy;
    if (onScreen && plain && media::RasterSource.Owner && media::RasterSource.Pixels == Call.Src) {
      taken_.push_back({Call, media::RasterSource});
      media::RasterCallTaken = true;
      return;
    }
    // Whatever the call reads or writes, the run before it stands on the screen first.
    EndRun();
    ++live_;
  }
  if (outerTrace_) outerTrace_->Note(Call);
}

void TWindowLayer::RasterBreak(const void* Pixels) {
  if (active_ && !own_ && (!Pixels || std::any_of(taken_.begin(), taken_.end(), [Pixels](const TTaken& t) {
        return t.Call.Src == Pixels;
      })))
    EndRun();
  if (outerWatch_) outerWatch_->RasterBreak(Pixels);
}

void TWindowLayer::Make(const std::vector<TTaken>& calls, uint16_t* Dst) {
  for (const TTaken& t : calls)
    media::ReissueRasterCall(t.Call, Dst, static_cast<const uint16_t*>(t.Call.Src), nullptr, nullptr, nullptr);
}

bool TWindowLayer::Same(const TTaken& a, const TTaken& b) {
  const media::TRasterCall &x = a.Call, &y = b.Call;
  return a.Source == b.Source && x.Op == y.Op && x.Key == y.Key && x.Dst == y.Dst && x.Src == y.Src &&
         x.DstW == y.DstW && x.DstH == y.DstH && x.DstPitch == y.DstPitch && x.SrcPitch == y.SrcPitch && x.X == y.X &&
         x.Y == y.Y && x.SrcRect == y.SrcRect;
}

bool TWindowLayer::Same(const std::vector<TTaken>& a, const std::vector<TTaken>& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](const TTaken& x, const TTaken& y) { return Same(x, y); });
}

// Runs are matched by their order among the pass's runs: a run at another
// place is made again, never copied wrongly. A run is kept from its second
// pass running.
void TWindowLayer::EndRun() {
  if (taken_.empty()) return;
  const size_t at = now_.size();
  TRun run;
  const bool same = at < last_.size() && Same(taken_, last_[at].Calls);
  if (same) run = std::move(last_[at]);
  if (same && !run.Kept) Build(run);
  if (same && run.Kept) {
    Copy(run);
    ++copied_;
    copiedThisPass_ = true;
  } else {
    own_ = true;
    Make(taken_, screen_.Pixels);
    own_ = false;
    if (!same) run.Calls = std::move(taken_);
    ++made_;
  }
  now_.push_back(std::move(run));
  taken_.clear();
}

void TWindowLayer::End(bool Faulted) {
  if (!active_) return;
  EndRun();
  Uninstall();
  if (Faulted) {
    last_.clear();
    now_.clear();
    return;
  }
  last_.swap(now_);
  now_.clear();
  if (copiedThisPass_ || last_.empty()) {
    changedRunning_ = 0;
  } else if (++changedRunning_ >= kChangesBeforeRest) {
    changedRunning_ = 0;
    rest_ = kRestFrames;
    last_.clear();
  }
}

// The run's blits are made on two pictures of the part of the screen they
// can reach, one black and one white: a pixel they put there is the same on
// both, and one they left alone differs. Each call is moved onto the
// pictures with the part's corner; none of them reaches past the part, so it
// clips there as it clips on the screen.
void TWindowLayer::Build(TRun& run) const {
  run.Rows.clear();
  run.Pixels.clear();
  run.Kept = true;
  const int32_t w = screen_.Width, h = screen_.Height;
  if (w <= 0 || h <= 0 || screen_.Pitch < w * 2) return;
  int32_t left = w, top = h, right = 0, bottom = 0;
  for (const TTaken& t : run.Calls) {
    const media::TRasterCall& c = t.Call;
    const int64_t x0 = std::max<int64_t>(c.X, 0), y0 = std::max<int64_t>(c.Y, 0);
    const int64_t x1 = std::min<int64_t>(int64_t{c.X} + c.SrcRect.Right - c.SrcRect.Left, w);
    const int64_t y1 = std::min<int64_t>(int64_t{c.Y} + c.SrcRect.Bottom - c.SrcRect.Top, h);
    if (x0 >= x1 || y0 >= y1) continue;
    left = std::min<int32_t>(left, int32_t(x0));
    top = std::min<int32_t>(top, int32_t(y0));
    right = std::max<int32_t>(right, int32_t(x1));
    bottom = std::max<int32_t>(bottom, int32_t(y1));
  }
  if (left >= right || top >= bottom) return;
  const int32_t pw = right - left, ph = bottom - top;
  const size_t area = size_t(pw) * size_t(ph);
  std::vector<uint16_t> black(area, 0), white(area, 0xFFFF);
  // The pictures are no screen: nobody else is to see these calls.
  media::TRasterTrace* const trace = media::RasterTrace;
  media::RasterTrace = nullptr;
  for (uint16_t* onto : {black.data(), white.data()})
    for (const TTaken& t : run.Calls) {
      media::TRasterCall c = t.Call;
      c.X -= left, c.Y -= top;
      c.DstW = pw, c.DstH = ph, c.DstPitch = pw * 2;
      media::ReissueRasterCall(c, onto, static_cast<const uint16_t*>(c.Src), nullptr, nullptr, nullptr);
    }
  media::RasterTrace = trace;
  for (int32_t y = 0; y < ph; ++y) {
    const uint16_t* b = black.data() + size_t(y) * size_t(pw);
    const uint16_t* k = white.data() + size_t(y) * size_t(pw);
    for (int32_t x = 0; x < pw;) {
      if (b[x] != k[x]) {
        ++x;
        continue;
      }
      const int32_t start = x;
      while (x < pw && b[x] == k[x]) ++x;
      run.Rows.push_back({left + start, top + y, x - start, uint32_t(run.Pixels.size())});
      run.Pixels.insert(run.Pixels.end(), b + start, b + x);
    }
  }
}

void TWindowLayer::Copy(const TRun& run) const {
  auto* base = reinterpret_cast<uint8_t*>(screen_.Pixels);
  for (const TRow& r : run.Rows)
    std::memcpy(base + size_t(r.Y) * size_t(screen_.Pitch) + size_t(r.X) * 2, run.Pixels.data() + r.At,
                size_t(r.N) * 2);
}

}  // namespace widgets
