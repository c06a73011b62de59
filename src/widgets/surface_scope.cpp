/*
 * Redirects picture and text drawing to another target for the life of an object. The constructor
 * saves the database's target and back buffer before replacing them and the destructor puts them
 * back, so nested scopes must end in reverse order.
 */
#include "widgets/surface_scope.h"

#include "media/pictures/database/picture_database.h"
#include "media/text/draw_font.h"
#include "seams/shell.h"
#include "widgets/widget_state.h"

namespace widgets {
namespace {

// The renderer takes packed targets only; another pitch leaves it where it is.
void PointTextAt(const media::TDrawTarget& Target) {
  // Pitch is in bytes, two per pixel: a target 800 wide is packed at 1600.
  if (media::DrawFont && Target.Usable() && Target.Pitch == Target.Width * 2) {
    media::DrawFont->SetTarget(Target.Width, Target.Height, Target.Pixels);
  }
}

}  // namespace

TSurfaceScope::TSurfaceScope(const media::TDrawTarget& Target) {
  media::TQo_CachePicDB* db = PictureDatabase();
  if (!Target.Usable()) return;
  active_ = true;
  if (db) {
    savedTarget_ = db->DXDraw;
    savedBackBuffer_ = db->BackBuffer;
    db->SetDXDraw(Target);
    db->SetBackBuffer(Target.Pixels);
  } else {
    // With no database to ask, text returns to the main surface.
    savedTarget_ = base::Service<seams::MainForm>().MainSurface();
  }
  PointTextAt(Target);
}

TSurfaceScope::~TSurfaceScope() {
  if (!active_) return;
  if (media::TQo_CachePicDB* db = PictureDatabase()) {
    db->SetDXDraw(savedTarget_);
    db->SetBackBuffer(savedBackBuffer_);
  }
  PointTextAt(savedTarget_);
}

}  // namespace widgets
