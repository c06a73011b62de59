#pragma once
// The frame's own measure (--frame-stats): the main thread's CPU time of each
// frame and of its step groups, and the peak resident memory, reported at
// the end of the run. A form without one pays a null check per step.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace media {
enum class TFrameCall : uint8_t;
}

namespace shell {

using media::TFrameCall;

enum class TFrameGroup : uint8_t { Input, Receive, World, Actors, Fight, Windows, Present, Other };
inline constexpr size_t kFrameGroups = 8;
const char* FrameGroupName(TFrameGroup group);
// The group a frame step's time counts in.
TFrameGroup FrameGroupOf(TFrameCall call);

class TFrameStats {
 public:
  using Groups = std::array<uint64_t, kFrameGroups>;

  // Times one span into `group`; a span inside another counts in the outer's.
  class Span {
   public:
    Span(TFrameStats* stats, TFrameGroup group) : stats_(stats), group_(group) {
      if (stats_) Open();
    }
    ~Span() {
      if (stats_) Close();
    }
    Span(const Span&) = delete;
    Span& operator=(const Span&) = delete;

   private:
    void Open();
    void Close();
    TFrameStats* stats_;
    TFrameGroup group_;
    uint64_t start_ = 0;
  };

  // Closes the frame: the CPU time since the last close (or since the stats
  // were made), with the spans timed in between.
  void EndFrame();
  // A frame of known times, in nanoseconds: what EndFrame records.
  void AddFrame(uint64_t frameNs, const Groups& groupNs);

  size_t Frames() const { return frames_.size(); }
  // "frame stats: ..." lines: frames run, median, p95 and maximum of a frame
  // and of each group in milliseconds, and the peak resident memory.
  std::string Report(uint64_t peakResidentBytes) const;

 private:
  void Add(TFrameGroup group, uint64_t ns);

  uint64_t lastEnd_ = 0;
  bool started_ = false;
  int depth_ = 0;
  Groups open_{};
  std::vector<uint64_t> frames_;
  std::array<std::vector<uint64_t>, kFrameGroups> groups_;
};

}  // namespace shell
