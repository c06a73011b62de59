#pragma once
// The frame's own measure (--frame-stats): the main thread's CPU time of each
// frame and of its step groups, each group's logic apart from its drawing,
// and the peak resident memory, reported at the end of the run. A form
// without one pays a null check per step.
//
// A frame is the frame handler's run plus the input handled since the last
// one; what runs between frames outside the program (a demo server stepped
// in the same thread, a bench's own work) counts nowhere.
//
// A step counts in its row; the stretches inside a logic step that say they
// draw (media::TDrawingPart, for a step that works out and draws in one
// call) count in its group's drawing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "media/frame/drawing_part.h"

namespace media {
enum class TFrameCall : uint8_t;
}

namespace shell {

using media::TFrameCall;

enum class TFrameGroup : uint8_t { Input, Receive, World, Actors, Fight, Windows, Present, Other };
inline constexpr size_t kFrameGroups = 8;
// What a step does for its group: works out the frame, or draws it.
enum class TFramePart : uint8_t { Logic, Drawing };
inline constexpr size_t kFrameParts = 2;
const char* FrameGroupName(TFrameGroup group);

struct TFrameRow {
  TFrameGroup Group = TFrameGroup::Other;
  TFramePart Part = TFramePart::Logic;
  bool operator==(const TFrameRow&) const = default;
};
// Where a frame step's time counts.
TFrameRow FrameRowOf(TFrameCall call);
inline TFrameGroup FrameGroupOf(TFrameCall call) { return FrameRowOf(call).Group; }

class TFrameStats final : public media::TDrawingPartWatch {
 public:
  // Nanoseconds by group and part.
  using Groups = std::array<uint64_t, kFrameGroups * kFrameParts>;
  static size_t Index(TFrameGroup group, TFramePart part) {
    return static_cast<size_t>(group) * kFrameParts + static_cast<size_t>(part);
  }

  // Times one span into its row; a span inside another counts in the outer's.
  class Span {
   public:
    Span(TFrameStats* stats, TFrameRow row) : stats_(stats), row_(row) {
      if (stats_) Open();
    }
    Span(TFrameStats* stats, TFrameGroup group, TFramePart part = TFramePart::Logic)
        : Span(stats, TFrameRow{group, part}) {}
    ~Span() {
      if (stats_) Close();
    }
    Span(const Span&) = delete;
    Span& operator=(const Span&) = delete;

   private:
    void Open();
    void Close();
    TFrameStats* stats_;
    TFrameRow row_;
  };

  void DrawingBegins() override;
  void DrawingEnds() override;

  // Opens the frame handler's run; EndFrame closes it.
  void StartFrame();
  // Closes the frame: the handler's CPU time since StartFrame and the spans
  // timed since the last close. The first close only starts the count.
  void EndFrame();
  // A frame of known times, in nanoseconds: what EndFrame records.
  void AddFrame(uint64_t frameNs, const Groups& groupNs);

  size_t Frames() const { return frames_.size(); }
  // "frame stats: ..." lines: frames run, median, p95 and maximum of a frame
  // and of each group in milliseconds (the groups that draw with a logic
  // and a drawing line), and the peak resident memory.
  std::string Report(uint64_t peakResidentBytes) const;

 private:
  void Add(TFrameRow row, uint64_t ns);

  uint64_t lastEnd_ = 0;
  uint64_t handlerStart_ = 0;
  bool inFrame_ = false;
  bool started_ = false;
  int depth_ = 0;
  // The outermost open span's row and where its time was last counted up to;
  // the drawing stretches open inside it, and whether they moved it to drawing.
  TFrameRow openRow_;
  uint64_t mark_ = 0;
  int drawDepth_ = 0;
  bool drawingMoved_ = false;
  media::TDrawingPartWatch* outerWatch_ = nullptr;
  uint64_t outside_ = 0;  // spans timed outside the frame handler (input)
  Groups open_{};
  std::vector<uint64_t> frames_;
  std::array<std::vector<uint64_t>, kFrameGroups * kFrameParts> groups_;
};

}  // namespace shell
