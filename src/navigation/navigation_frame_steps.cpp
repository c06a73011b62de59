/*
 * Binds navigation's frame work to the media frame: steps under a TFrameCall, yes-or-no answers
 * under a TFrameQuery. The lambdas capture nothing and look the owner up at each call, so steps
 * added before an owner exists, or left after it, simply do nothing.
 */
#include "navigation/navigation_seams.h"

#include "media/frame/frame_steps.h"

namespace navigation {

void AddNavigationFrameSteps(media::TFrameSteps& steps) {
  using C = media::TFrameCall;
  steps.Add(C::RefreshSmallMaps, [] { RefreshSmallMaps(); });
  steps.Add(C::RefreshMapFrames, [] { RefreshMapFrames(); });
  steps.Add(C::HideWorldMapFrame, [] { HideWorldMapFrame(); });
  steps.Add(C::HideMiniMaps, [] { HideMiniMaps(); });
  steps.Add(C::FightMiniMaps, [] {
    if (TNavigation* n = Navigation()) n->HideGameMiniMaps();
  });
  steps.Add(C::MiniMapRules, [] {
    if (TNavigation* n = Navigation()) n->MiniMapRules();
  });
  steps.Add(C::WaymarkPaint, [] { PaintWaymark(); });
  steps.AddAnswer(media::TFrameQuery::WorldMapFrameVisible, [] { return WorldMapFrameVisible(); });
  steps.AddAnswer(media::TFrameQuery::BattleMapFrameVisible, [] { return BattleMapFrameVisible(); });
}

}  // namespace navigation
