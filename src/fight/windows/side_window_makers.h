#pragma once
// The makers of the fight's side windows, which the set-up's entries take.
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

}  // namespace fight
