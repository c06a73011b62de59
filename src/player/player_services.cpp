/*
 * Hides a fixed list of windows on request, finding them by class name through a lookup handed in
 * at set-up, and passes the message registration of the partner windows on to their own units.
 */
#include "player/player_services.h"

#include <memory>

#include "player/npc_upgrade_form.h"
#include "player/pet_cls_menu.h"
#include "player/reborn_form.h"
#include "seams/player_services.h"
#include "widgets/widget_base.h"

namespace player {
namespace {

// In the order they are hidden.
constexpr std::string_view kCoveredWindows[] = {
    "TMoneyAccountForm", "TThingSaleForm",  "TINNAnsForm",    "TINNFNpcForm",          "TVH_AnnounceForm",
    "TVH_LeaveWordForm", "TNB_SaleMenu",    "TWy_MiniThingGridForm", "TWy_InnForm", "TZK_ShoppingForm",
    "TZK_ShoppingCarForm", "TQo_EquipForm2", "TWy_CompoundForm", "TWy_SkillForm",       "TKV_RepairForm",
    "TBQ_plierForm",     "TNB_MoneyMenu",   "TQo_EmotiomForm", "TQo_SystemForm",
};

class TPlayerServices final : public seams::PlayerServices {
 public:
  explicit TPlayerServices(TWindowByClass windows) : windows_(std::move(windows)) {}
  void HideCoveredWindows() override {
    // Calling an empty std::function throws, so a service installed without a lookup hides
    // nothing.
    if (!windows_) return;
    // A class with no window gives null and is skipped, as is a window already hidden, so Hide
    // runs only on visible ones.
    for (std::string_view name : kCoveredWindows)
      if (widgets::TQo_GrBasic* w = windows_(name); w && w->Visible) w->Hide();
  }

 private:
  TWindowByClass windows_;
};

}  // namespace

void InstallPlayerServiceSeams(base::ServiceSet& seams, TWindowByClass windows) {
  seams.Own<seams::PlayerServices>(std::make_unique<TPlayerServices>(std::move(windows)));
}

void RegisterPartnerServiceMessages(net::TFConnect& connect) {
  RegisterCourseMessages(connect);
  RegisterRevivalMessages(connect);
  RegisterRebirthMessages(connect);
}

}  // namespace player
