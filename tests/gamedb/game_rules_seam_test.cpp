#include "gamedb/game_rules_seam.h"

#include <gtest/gtest.h>

#include "gamedb/game_tables.h"
#include "gamedb/screen/draw_helpers.h"
#include "widgets/buttons/scroll_button.h"

namespace gamedb {
namespace {

// The percentage slider's hint is the rules' own text, not a second format.
TEST(GameRulesSeam, PercentSliderHintsTheRateText) {
  base::ServiceSet seams;
  const TGameTables tables;
  InstallGameDbSeams(seams, tables);
  widgets::TPerScrollBar bar;
  bar.HintMode = 2;
  for (int32_t percent : {0, 7, 100}) {
    SCOPED_TRACE(percent);
    bar.Tag = 1;
    bar.Position = percent;
    bar.UpdateHint();
    EXPECT_EQ(bar.Hint, FormatRateText(1, percent));
    EXPECT_FALSE(bar.Hint.empty());
  }
}

}  // namespace
}  // namespace gamedb
