#pragma once
// The player's five production jobs as the server runs them (group 64):
// their records, the questions that pause, give up or finish them, the work
// animation of the utensil a job runs at and the progress above it.
#include <array>
#include <cstdint>
#include <string>

namespace net {
class BodyReader;
}
namespace player {
class TPlayer;
}

namespace housing {

class THousing;
class TGdUtensil;

inline constexpr int32_t kMakingJobs = 5;
inline constexpr uint16_t kWorkbenchItem = 39075;

// One job record, 14 bytes on the wire's side; record 0 is spare.
struct TMakingJobRecord {
  uint8_t Active = 0;
  uint32_t MakerId = 0;  // compared by FindMakingJob; the client never sets it
  uint16_t Product = 0;
  uint16_t Workbench = 0;
  int32_t Time = 0;  // milliseconds done as reported; the recipe's full time after a failure
  uint8_t Mode = 0;  // 1 one product, otherwise products per batch
};

class TMakingJobs {
 public:
  explicit TMakingJobs(THousing& owner) : owner_(owner) {}

  void RevMakingReply(const net::BodyReader& body);
  // The first running job with a product and this maker; 0 none.
  int32_t FindMakingJob(uint32_t makerId) const;
  int32_t FreeJobIndex() const;  // also known as FreeJobSlot
  void ClearJobs();
  const TMakingJobRecord* Job(int32_t index) const;

  // ---- the questions and their answers
  // The four-button question while a job runs; PendingJob first takes the
  // running job.
  void AskPauseMaking();
  // The same question on a walk, and on taking back a tent, while a job runs.
  void AskWalkPausesMaking();
  void AskTentPausesMaking();
  void PauseMaking();
  void AskGiveUpMaking();  // also known as AskAbandonMaking
  void GiveUpMaking();
  void AskFinishNow();  // also known as AskQuickFinish
  void FinishNow();
  void OpenMakingWindow();  // also known as ContinueMaking
  void UseHourglass();
  // Points the quick finish costs for the seconds left.
  static int32_t FinishNowPoints(int32_t secondsLeft);

  // ---- the utensil a job works at
  void LoadWorkFrames(int32_t slot, int32_t kind);
  // The picture to draw for a working utensil this frame, the frame
  // advanced on the tick count; the plain picture when not working.
  int32_t WorkPicture(TGdUtensil& u);
  void DrawProgressIcons(const TGdUtensil& u, int32_t x, int32_t y);
  // The current job's recipe names this utensil item as its workbench.
  bool CurrentJobAt(uint16_t utensilItem) const;
  // The progress icons' count for a percentage (0..3).
  static int32_t ProgressIcons(int32_t percent);

  std::array<TMakingJobRecord, kMakingJobs + 1> Jobs{};
  int32_t GiveUpCount = 0;
  uint8_t PendingJob = 0;  // also known as PendingId2 of the making questions

 private:
  void AskPause(const char* question);
  void Start(int32_t job);
  void Pause(int32_t job);
  void Finished(int32_t job);
  void GivenUp(int32_t job);
  void CannotFinish(int32_t job, uint8_t reason);
  void PartnerStops(bool clear);
  void PartnerStarts(uint8_t slot, uint32_t id);
  void StopWorkingAt(uint16_t item, bool clearKind);
  void StandFromMaking(player::TPlayer& me) const;
  void ClearCurrent(player::TPlayer& me) const;
  void ScheduleDone(player::TPlayer& me, int32_t job);
  void ClearMakingPartner(player::TPlayer& me);
  std::string ProductName(uint16_t product, int32_t cut) const;
  uint16_t RecipeRow(uint16_t product) const;
  int32_t CheckedJob(int32_t job) const;

  THousing& owner_;
};

}  // namespace housing
