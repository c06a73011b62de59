#pragma once
// The stretches of a frame step that draw, told to a frame measure that times
// a step's logic apart from its drawing (the shell's --frame-stats), for the
// steps that do both in one call. Nothing is told while no measure listens,
// and a stretch costs one load and one branch for it.
namespace media {

class TDrawingPartWatch {
 public:
  virtual ~TDrawingPartWatch() = default;
  virtual void DrawingBegins() = 0;
  virtual void DrawingEnds() = 0;
};

// The measure told; null: none.
extern TDrawingPartWatch* DrawingPartWatch;

// One stretch of drawing; stretches inside it belong to it.
class TDrawingPart {
 public:
  TDrawingPart() : watch_(DrawingPartWatch) {
    if (watch_) [[unlikely]]
      watch_->DrawingBegins();
  }
  ~TDrawingPart() {
    if (watch_) [[unlikely]]
      watch_->DrawingEnds();
  }
  TDrawingPart(const TDrawingPart&) = delete;
  TDrawingPart& operator=(const TDrawingPart&) = delete;

 private:
  TDrawingPartWatch* watch_;
};

}  // namespace media
