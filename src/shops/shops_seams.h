#pragma once
// The shops owner's answers. Built here: the business menu (Ctrl+G and the
// main buttons' "商業") and its gold drop. The mall, the NPC and point
// stores and the money windows keep the seam's empty answers until their
// windows are built; the shell and the main screen, above this folder, ask
// the same object directly.
#include "base/service.h"
#include "seams/shops.h"

namespace net {
class TFConnect;
}

namespace shops {

class TShopsServices : public seams::Shops {
 public:
  void ToggleMoneyMenu() override;  // TNB_MoneyMenu.Toggle
};

// The shops' answers as installed (a test's recording one included); the
// shell and the main screen, above this folder, ask them here.
seams::Shops& Services();

TShopsServices& InstallShopsSeams(base::ServiceSet& seams, net::TFConnect& connect);

}  // namespace shops
