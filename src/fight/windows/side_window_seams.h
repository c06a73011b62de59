#pragma once
// The fight's side windows as the program makes and reaches them: their
// window makers (the set-up's entries take them), the seam the partner team
// window reads, and the receivers of their messages.
namespace base {
class ServiceSet;
}
namespace net {
class TFConnect;
}
namespace widgets {
class TQo_GrBasic;
}

namespace fight {

// The line-up window first; its two duty pop-ups join the one that exists.
widgets::TQo_GrBasic* MakeBattleOrganForm();
widgets::TQo_GrBasic* MakeBattlePetStatusForm();
widgets::TQo_GrBasic* MakeBattleHelpStatusForm();
// Over the mark table of the program's tables.
widgets::TQo_GrBasic* MakeStrategyForm();
widgets::TQo_GrBasic* MakeGalaxyRankForm();

void InstallSideWindowSeams(base::ServiceSet& seams, net::TFConnect& connect);

}  // namespace fight
