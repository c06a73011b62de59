/*
 * Answers screen-wide questions by asking the installed services afresh on each call; nothing is
 * stored here but two lists of window names. The names are the keys the main form finds its
 * windows by, so a misspelt or renamed entry does not match its window. One list stops clicks on
 * the world, the other is hidden as a group.
 */
#include "gamedb/screen/window_state.h"

#include <string_view>

#include "base/service.h"
#include "seams/community_mail.h"
#include "seams/items.h"
#include "seams/player_scene.h"
#include "seams/player_values.h"
#include "seams/shell.h"

namespace gamedb {
namespace {

constexpr std::string_view kBlockingWindows[] = {
    "TCareerForm", "TBeforeCareerForm", "TBattleOrganForm", "TQK_RobotStyle",   "TEightTwelveForm",   "TSightSeeForm",
    "TParkForm",   "TNoticeBoardForm",  "TATMDepositForm",  "TATMTransferForm", "TSkillNpcStudyForm", "TSkillStudyForm",
};

constexpr std::string_view kFeatureWindows[] = {
    "TMoneyAccountForm",   "TThingSaleForm", "TINNAnsForm",           "TINNFNpcForm",    "TVH_AnnounceForm",
    "TVH_LeaveWordForm",   "TNB_SaleMenu",   "TWy_MiniThingGridForm", "TWy_InnForm",     "TZK_ShoppingForm",
    "TZK_ShoppingCarForm", "TQo_EquipForm2", "TWy_CompoundForm",      "TWy_SkillForm",   "TKV_RepairForm",
    "TBQ_plierForm",       "THJ_TeamForm",   "TNB_MoneyMenu",         "TQo_EmotiomForm", "TQo_SystemForm",
};

}  // namespace

bool IsAnyBlockingWindowOpen() {
  seams::MainForm& form = base::Service<seams::MainForm>();
  for (std::string_view name : kBlockingWindows) {
    if (form.WindowShown(name)) return true;
  }
  seams::CommunityMail& mail = base::Service<seams::CommunityMail>();
  // A mailbox window counts only while its own flag is set too; shown without the flag, it does
  // not block. That is why both stay out of the name list.
  if (form.WindowShown("TFurMailBoxForm") && mail.FurMailBoxFlag()) return true;
  if (form.WindowShown("TReadFurMailBoxForm") && mail.ReadFurMailBoxFlag()) return true;
  return base::Service<seams::PlayerValues>().Busy();
}

void CloseFeatureWindows() {
  base::Service<seams::Items>().CancelDrag();
  seams::MainForm& form = base::Service<seams::MainForm>();
  for (std::string_view name : kFeatureWindows) form.HideWindow(name);
}

// Both parts must match: a change of screen width alone, or a step on the map alone, makes the
// remembered view stale.
bool IsViewCacheCurrent(int32_t RememberedWidth, TPoint RememberedPosition) {
  const TPoint at = base::Service<seams::PlayerScene>().MapPosition();
  return RememberedWidth == base::Service<seams::MainForm>().ScreenWidth() && RememberedPosition == at;
}

bool IsPlayerAtRest() {
  seams::PlayerScene& playerScene = base::Service<seams::PlayerScene>();
  return playerScene.AtLastWaypoint() && playerScene.Standing();
}

}  // namespace gamedb
