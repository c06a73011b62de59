#include "city/strategic_map/march_figure.h"

#include "actors/persons/human.h"

namespace city {

namespace {

// A person made with no look draws no body, so the march's figure wears
// the plain body of a player; the march's item goes into the hand slot.
constexpr uint8_t kMarchFigureKind = 2, kMarchFigureBody = 3;
constexpr size_t kMarchDressSlot = 12;
constexpr uint8_t kMarchFacingMask = 7;
// The pointer rests on the figure inside a person's box standing on its point.
constexpr int32_t kMarchFigureW = 40, kMarchFigureH = 64;

actors::THuman& MarchBody(TWaveFigure& figure, uint16_t dressItem) {
  if (!figure.Body) {
    auto body = std::make_shared<actors::THuman>(-1);
    body->Kind = kMarchFigureKind;
    body->BodyKind = kMarchFigureBody;
    body->LookNo = 0;
    body->LookPattern.fill(4);
    figure.Body = body;
  }
  figure.Body->ExtraEquip[kMarchDressSlot].ItemId = dressItem;
  return *figure.Body;
}

}  // namespace

bool DrawMarchFigure(TWaveFigure& figure, uint16_t dressItem, TPoint at, TPoint pointer) {
  figure.ScreenX = at.X, figure.ScreenY = at.Y;
  actors::THuman& body = MarchBody(figure, dressItem);
  const bool walking = figure.Arrived == 0;
  if (walking && (figure.MapX != figure.TargetX || figure.MapY != figure.TargetY))
    figure.Facing = body.FacingTo(figure.MapX, figure.MapY, figure.TargetX, figure.TargetY);
  body.MapX = figure.MapX, body.MapY = figure.MapY;
  body.TargetX = figure.TargetX, body.TargetY = figure.TargetY;
  body.ScreenX = figure.ScreenX, body.ScreenY = figure.ScreenY;
  const uint8_t row =
      walking ? figure.Facing : static_cast<uint8_t>((figure.Action & ~kMarchFacingMask) + figure.Facing);
  if (body.ActionRow != row) body.FrameNo = 0;
  body.ActionRow = row;
  body.DrawFigure(actors::TDrawArgs{});
  return pointer.X >= figure.ScreenX - kMarchFigureW / 2 && pointer.X < figure.ScreenX + kMarchFigureW / 2 &&
         pointer.Y >= figure.ScreenY - kMarchFigureH && pointer.Y < figure.ScreenY;
}

}  // namespace city
