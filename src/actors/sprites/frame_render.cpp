/*
 * Out-of-line entry points that forward to the inline drawing code in frame_draw, for callers that
 * do not inline it themselves.
 */
#include "actors/sprites/frame_render.h"

#include "actors/sprites/frame_draw.h"

namespace actors {

TSpriteScale SpriteScaleFor(TSpritePerson& person, uint8_t sceneFlag) {
  return frame_draw::ScaleFor(frame_draw::TView{}, person, sceneFlag);
}

uint8_t RenderFrame(Trole_show& set, int32_t shapeId, TSpritePerson* person, uint8_t sceneFlag, uint8_t mode,
                    uint8_t alpha, uint32_t overlayColour, uint8_t blueBand, int32_t dx, int32_t dy,
                    const THashedColourKey* early) {
  // Draw calls the <true> form directly for PlainLooks persons; others come through here, with
  // PlateLift already subtracted from dy.
  return frame_draw::RenderFrameInline(set, shapeId, person, sceneFlag, mode, alpha, overlayColour, blueBand, dx, dy,
                                       early);
}

}  // namespace actors
