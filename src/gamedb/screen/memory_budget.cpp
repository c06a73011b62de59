/*
 * Keeps a running byte total from reported additions and subtractions, and compares it in whole
 * units with a budget that depends on the memory mode. Once over budget and out of a fight, it
 * works off the caller's release list, without checking the total again between entries.
 */
#include "gamedb/screen/memory_budget.h"

#include <exception>
#include <limits>

#include "media/pictures/database/picture_database.h"
#include "platform/system/log.h"
#include "seams/fight.h"
#include "seams/player_values.h"
#include "seams/shell.h"

namespace gamedb {

void TMemoryBudget::TrackMemoryUse(int32_t Operation, uint32_t Bytes) {
  if (Operation == media::kMemoryAdd)
    count_ =
        Bytes > std::numeric_limits<uint32_t>::max() - count_ ? std::numeric_limits<uint32_t>::max() : count_ + Bytes;
  else if (Operation == media::kMemorySubtract)
    count_ = Bytes > count_ ? 0 : count_ - Bytes;
}

uint32_t TMemoryBudget::BudgetUnits(uint8_t MemoryMode) { return MemoryMode == 0 ? 130 : MemoryMode == 1 ? 100 : 70; }

void TMemoryBudget::ReleasePicturesOverBudget(media::TQo_CachePicDB& Pictures, std::vector<std::string>& ReleaseList) {
  const uint32_t budget = BudgetUnits(base::Service<seams::MainForm>().MemoryMode());
  if (base::Service<seams::PlayerValues>().FightState() != 0 || base::Service<seams::Fight>().FightFieldExists())
    return;
  // The division drops the remainder: in mode 0 the release starts at 131 x 1,024,000 =
  // 134,144,000 bytes, not just above 130 units.
  if (budget >= count_ / kUnit) return;
  try {
    while (!ReleaseList.empty()) {
      // Looked up without loading: a name not in memory has nothing to give back.
      const int32_t index = Pictures.FindPicName(ReleaseList.back());
      if (index >= 0) Pictures.FreePicture(index);
      // Popped after the free, so a name whose free throws stays in the list.
      ReleaseList.pop_back();
    }
  } catch (const std::exception& fault) {
    platform::LogError(fault.what());
  }
}

}  // namespace gamedb
