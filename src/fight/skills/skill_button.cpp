#include "fight/skills/skill_button.h"

#include "base/types.h"
#include "media/pictures/picture_database.h"
#include "widgets/widget_state.h"

namespace fight {

namespace {
constexpr uint8_t kDimmedLevel = 128;
}

Tqo_SkillButton::Tqo_SkillButton(widgets::TQo_GrBasic* parent) : widgets::TQo_Component(parent) {}

void Tqo_SkillButton::Paint() {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  const TPoint p = GetScreenPos();
  const int32_t picture = Skill != 0 && PicIndex != -1 ? PicIndex : BlankPic;
  if (picture == -1) return;
  const TRect src{SrcX, SrcY, SrcX + SrcW, SrcY + SrcH};
  if (Skill != 0 && Disabled)
    db->DrawRectAlpha(picture, p.X, p.Y, kDimmedLevel, src);
  else if (UseSrc)
    db->DrawClipped(picture, p.X, p.Y, src, 1, 0);
  else
    db->Draw(picture, p.X, p.Y, 1, 0);
}

}  // namespace fight
