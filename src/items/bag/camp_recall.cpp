/*
 * Answers a click on a camp item whose camp is pitched. CampPlace holds two pairs of numbers, the
 * second of each being the item's id. Once the pair matches, the recall is refused in the own
 * home, put as a question while a making job runs, or done at once; all three return true.
 */
#include "items/bag/camp_recall.h"

#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/rules/rule_predicates.h"
#include "player/player.h"
#include "seams/housing.h"
#include "seams/housing_leisure.h"
#include "seams/housing_utensils.h"
#include "widgets/boxes/notice_box.h"

namespace items {
namespace {

// The second tent keeps its place in the second pair of the camp places.
constexpr uint16_t kSecondTent = 36003;

}  // namespace

bool RecallPitchedCamp(player::TPlayer& p, uint16_t id, uint8_t slot, const std::string& itemName) {
  const size_t pair = id == kSecondTent ? 2 : 0;
  // Item 36003 is looked up in entries 2 and 3, every other id in entries 0 and 1.
  if (p.CampPlace[pair] == 0 || p.CampPlace[pair + 1] != id) return false;
  if (gamedb::IsHomeScene(p.SceneNo) && base::Service<seams::Housing>().HomeOwnedByLocalPlayer()) {
    widgets::NoticeBoxes().ShowText(base::Big5Text("目前不能收回") + itemName, 2000);
    return true;
  }
  if (p.MakingJob.Utensil != 0) {
    seams::HousingUtensils& utensils = base::Service<seams::HousingUtensils>();
    // With a utensil request pending, the click is used up without holding the job or asking.
    if (!utensils.UtensilRequestPending()) {
      utensils.HoldRunningMakingJob();
      base::Service<seams::HousingLeisure>().AskRecallTent();
    }
    return true;
  }
  base::Service<seams::HousingLeisure>().RecallCamp(slot);
  return true;
}

}  // namespace items
