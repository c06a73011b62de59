#pragma once
// The program's memory-in-use figure: the bytes that loaded pictures take,
// reported by the picture side, and the once-per-frame check that gives back
// the releasable pictures when the figure passes the budget of the memory
// mode.
#include <cstdint>
#include <string>
#include <vector>

#include "media/pictures/database/picture_record.h"

namespace media {
class TQo_CachePicDB;
}

namespace gamedb {

class TMemoryBudget final : public media::MemoryUseTracker {
 public:
  static constexpr uint32_t kUnit = 1024000;

  // Operation 0 adds the bytes, 1 subtracts them, others do nothing. The
  // figure stays within 0..4,294,967,295: pixel blocks report from their
  // constructors and destructors, where a fault would leak or end the
  // program, so the figure saturates instead of faulting.
  void TrackMemoryUse(int32_t Operation, uint32_t Bytes) override;
  uint32_t Count() const { return count_; }

  // 130, 100 or 70 units for memory modes 0, 1 and others.
  static uint32_t BudgetUnits(uint8_t MemoryMode);

  // Outside fights, once the figure passes the budget, frees every picture of
  // ReleaseList (from its last entry to its first) and empties the list. A
  // fault stops the walk and leaves the entries not yet walked.
  void ReleasePicturesOverBudget(media::TQo_CachePicDB& Pictures, std::vector<std::string>& ReleaseList);

 private:
  uint32_t count_ = 0;
};

}  // namespace gamedb
