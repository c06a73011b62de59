// The angle marks: a small animated strip over a fighter, blue over the one
// that waits for the player's command.
#include "fight/fighters/angle_marker.h"

#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/fighters/fight_hum.h"
#include "media/pictures/database/picture_database.h"

namespace fight {

namespace {

// The strip picture stacks its frames from top to bottom, so the picture's height divided by this
// count is the height of one frame.
constexpr int32_t kAngleFrames = 4;
constexpr int32_t kAngleLift = 55;
constexpr uint8_t kWatching = 4;
constexpr uint8_t kNoCountdown = 255;

}  // namespace

// The flag is set only once a picture store exists, so a call made before that leaves the search
// to a later call. After it, a picture that was not found keeps its negative index and is not
// looked for again.
void TFightField::LookUpAnglePictures() {
  if (!context_.Pictures || AnglePicsLooked) return;
  AnglePicsLooked = 1;
  media::TQo_CachePicDB& db = *context_.Pictures;
  AngleBPic = db.GetPicIndex("Icon_Angle_B");
  AngleRPic = db.GetPicIndex("Icon_Angle_R");
  AngleGPic = db.GetPicIndex("Icon_Angle_G");
  AngleYPic = db.GetPicIndex("Icon_Angle_Y");
  // One picture gives the width and frame height for all four colours, so they must share its
  // size: a height of 120 makes frames of 30.
  if (AngleBPic >= 0) {
    AngleWidth = db.GetPicWidth(AngleBPic);
    AngleFrameHeight = db.GetPicHeight(AngleBPic) / kAngleFrames;
  }
  const int32_t e119 = db.GetPicIndex("E119");
  E119Width = e119 >= 0 ? db.GetPicWidth(e119) : 0;
}

void TFightField::DrawAngleMarker(int32_t slot, int32_t colour) {
  const actors::THuman* local = manager_.LocalPlayer();
  if (!local || local->FightState == 0 || slot < 1 || slot >= kFighterSlots || colour < 1 || colour > 4) return;
  LookUpAnglePictures();
  const int32_t pics[4] = {AngleBPic, AngleRPic, AngleGPic, AngleYPic};
  const int32_t pic = pics[colour - 1];
  if (!context_.Pictures || pic < 0 || AngleFrameHeight <= 0) return;
  TFightHum& f = *Fighters[static_cast<size_t>(slot)];
  const int32_t frame = AngleFrame % kAngleFrames;
  const int32_t x = f.FightScreenX() - E119Width / 2;
  const int32_t y = f.FightScreenY() - f.FigureHeightOrDefault() - kAngleLift;
  // Frame 2 of a strip with frames 30 high cuts rows 60 to 90 out of the picture.
  context_.Pictures->DrawClipped(pic, x, y, {0, frame * AngleFrameHeight, AngleWidth, (frame + 1) * AngleFrameHeight},
                                 1, 0);
}

void TFightField::DrawCurrentAngleMark() {
  const actors::THuman* local = manager_.LocalPlayer();
  if (!local || local->FightState == kWatching || CommandTimeLeft == kNoCountdown) return;
  const TFightHum* current = CurrentFighter();
  if (!current || current->Commanded) return;
  // Outside the fight that IsSiegeFightNo13 singles out, only a fighter of the side whose turn it
  // is gets the mark.
  if (!IsSiegeFightNo13() && current->Side != TurnSide) return;
  DrawAngleMarker(current->Slot, 1);
}

}  // namespace fight
