#include "navigation/mini_map_forms.h"

#include "base/big5_text.h"
#include "media/pictures/database/picture_database.h"
#include "navigation/navigation_seams.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "widgets/buttons/button.h"
#include "widgets/widget_state.h"

namespace navigation {

KP_TMiniMapForm::KP_TMiniMapForm(TNavigation& owner) : owner_(owner) {
  Name = "KP_TMiniMapForm";
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) {
    const int32_t pic = db->GetPicIndex("MiniMapForm");
    if (pic >= 0) FrameWidth = db->GetPicWidth(pic), FrameHeight = db->GetPicHeight(pic);
  }
  SetPicture("MiniMapForm", 574, 38, FrameWidth, FrameHeight, 1, 0, 0, FrameWidth, FrameHeight);
  MinimiseButton = widgets::PictureButton(this, "Btn_Minimize_1", 204, 3, 17, 17);
  MinimiseButton->SetHint(base::Big5Text("地圖最小化"));
  MinimiseButton->Visible = 0;
  Visible = 0;
  owner_.SetMiniMapForms(this, owner_.WorldMiniMapForm());
}

KP_TMiniMapForm::~KP_TMiniMapForm() {
  if (owner_.TileMiniMapForm() == this) owner_.SetMiniMapForms(nullptr, owner_.WorldMiniMapForm());
}

void KP_TMiniMapForm::Show() {
  const player::TPlayer* me = player::LocalPlayer();
  if (me && me->SceneNo == kHiddenScene) {
    Visible = 0;
    return;
  }
  widgets::TQo_Form::Show();
}

// The dungeon's time left is the player's own to draw outside fights, in
// every memory mode, so the window draws its frame alone.
void KP_TMiniMapForm::Paint() {
  if (!Minimised) W = FrameWidth, H = FrameHeight;
  widgets::TQo_Form::Paint();
}

KP_TMiniMapForm_World::KP_TMiniMapForm_World(TNavigation& owner) : owner_(owner) {
  Name = "KP_TMiniMapForm_World";
  SetPicture("", 0, 0, 0, 0, false, 0, 0, 0, 0);
  MessageWindow = 1;
  Visible = 0;
  owner_.SetMiniMapForms(owner_.TileMiniMapForm(), this);
}

KP_TMiniMapForm_World::~KP_TMiniMapForm_World() {
  if (owner_.WorldMiniMapForm() == this) owner_.SetMiniMapForms(owner_.TileMiniMapForm(), nullptr);
}

}  // namespace navigation
