/*
 * Runs the counter of the ice-cream game: presses on station boxes build one ice cream, which is
 * drawn on the counter or under the mouse and can be thrown away. The ice cream in hand and a
 * customer's order share the TIceCream layout, so TQuery::Matches compares them as whole arrays.
 * TMaterialMgr::Click writes into game.Model and adds to its Total. Dragging separates two modes:
 * stations take presses while it is 0, the trash can works while it is not.
 */
#include "minigames/action/ice_cream/ice_cream_parts.h"

#include <string>

#include "media/sound/sound_system.h"
#include "minigames/action/ice_cream/ice_cream_game.h"
#include "minigames/framework/game_drawing.h"
#include "minigames/framework/sport_clock.h"
#include "platform/system/random.h"
#include "widgets/pointer/pointer.h"

namespace minigames::icecream {

namespace {

struct TStationRow {
  int32_t Kind;
  TBox Box;
  int32_t Value;
  const char* Stem;  // fill states 1..5 are Stem + n; state 6 is "MEmpty" unless SixthOwn
  bool SixthOwn;
};
constexpr TStationRow kStations[] = {
    {kConeStation, {470, 405, 152, 73}, 12, "MCone_", false},
    {kRed, {365, 315, 152, 73}, 15, "MRed_", false},
    {kYellow, {170, 315, 152, 73}, 18, "MYellow_", false},
    {kBrown, {560, 315, 152, 73}, 21, "MBrown_", false},
    {kJam, {20, 207, 71, 167}, 24, "MJam_", true},
    {kCandy, {270, 405, 152, 73}, 27, "MCandy_", true},
};

constexpr int32_t kLayers = 3;
constexpr int32_t kGlyphStep = 18;

int32_t R3() { return platform::Random(3) + 1; }
bool Below(int32_t range, int32_t n) { return platform::Random(range) < n; }

}  // namespace

TPoint MousePosition() {
  const widgets::TMouseInfo* mouse = widgets::MouseInfo();
  // Without a mouse the point is (-1, -1), which lies outside the station boxes, the pick-up box
  // and the can, as they start at positive coordinates.
  return mouse ? TPoint{mouse->X, mouse->Y} : TPoint{-1, -1};
}

// From a stock of 10 the uses leave 9, 8, 7 and so on; State becomes 2 at 8, 3 at 6, and 6 at 0,
// the empty picture. A call at stock 0 would still raise State, past the pictures, so Click
// refills an empty station before it gets here.
void TMaterial::Consume() {
  if (Stock > 0) --Stock;
  if (Stock % 2 == 0) ++State;
}

void TMaterial::Refill(TIceCreamGame& game) {
  Stock = kFullStock;
  State = 1;
  game.Score -= 10 * Value;
  // Show sets value, place and time but leaves Visible alone, hence the line after it. An empty
  // cone station, value 12, costs 120 points.
  game.Popup.Show(-10 * Value, Box.X, Box.Y);
  game.Popup.Visible = -1;
}

TMaterialMgr::TMaterialMgr() {
  for (const TStationRow& row : kStations) {
    TMaterial& m = Stations[static_cast<size_t>(row.Kind)];
    m.Kind = row.Kind;
    m.Box = row.Box;
    m.Value = row.Value;
    for (int32_t s = 1; s <= 6; ++s)
      m.Pictures[static_cast<size_t>(s)] =
          GamePicture(s == 6 && !row.SixthOwn ? std::string("MEmpty") : row.Stem + std::to_string(s));
  }
}

void TMaterialMgr::Draw() const {
  for (size_t k = 1; k < Stations.size(); ++k) {
    const TMaterial& m = Stations[k];
    if (m.State >= 1 && m.State <= 6) DrawPicture(m.Pictures[static_cast<size_t>(m.State)], m.Box.X, m.Box.Y);
  }
}

void TMaterialMgr::Click(TIceCreamGame& game) {
  TModel& model = game.Model;
  if (model.Dragging != 0) return;
  const TPoint at = MousePosition();
  for (size_t k = 1; k < Stations.size(); ++k) {
    TMaterial& m = Stations[k];
    if (!m.Box.Holds(at)) continue;
    // An empty station spends the press on its refill, whether or not the material would fit;
    // adding it takes another press.
    if (m.Stock <= 0) return m.Refill(game);
    TIceCream& v = model.Values;
    size_t put = v.size();
    switch (m.Kind) {
      case kConeStation:
        if (v[kCone] == 0) put = kCone;
        break;
      case kRed:
      case kYellow:
      case kBrown:
        if (v[kCone] == 0) break;
        for (int32_t layer = 1; layer <= kLayers && put == v.size(); ++layer)
          if (v[Scoop(layer)] == 0) put = Scoop(layer);
        break;
      case kJam:
        // Jam goes on the topmost scoop, once, and not over candy. With scoops in layers 1 and 2
        // the first test fails on Scoop(2) and the second picks Jam(2).
        if (v[Jam(1)] == 0 && v[Candy(1)] != 1 && v[Scoop(1)] != 0 && v[Scoop(2)] == 0)
          put = Jam(1);
        else if (v[Scoop(3)] == 0 && v[Jam(2)] == 0 && v[Candy(2)] != 1 && v[Scoop(2)] != 0)
          put = Jam(2);
        else if (v[Jam(3)] == 0 && v[Candy(3)] != 1 && v[Scoop(3)] != 0)
          put = Jam(3);
        break;
      case kCandy:
        // Candy needs the topmost scoop too but does not ask about jam, so it can lie over it.
        // Generate never puts both on one layer, so such an ice cream matches no order.
        if (v[Candy(1)] == 0 && v[Scoop(1)] != 0 && v[Scoop(2)] == 0)
          put = Candy(1);
        else if (v[Candy(2)] == 0 && v[Scoop(2)] != 0 && v[Scoop(3)] == 0)
          put = Candy(2);
        else if (v[Candy(3)] == 0 && v[Scoop(3)] != 0)
          put = Candy(3);
        break;
      default:
        break;
    }
    if (put == v.size()) return;
    const bool scoop = m.Kind >= kRed && m.Kind <= kBrown;
    // Station kinds 2, 3 and 4 become flavours 1, 2 and 3; a cone or topping is stored as 1.
    v[put] = scoop ? m.Kind - 1 : 1;
    model.Total += m.Value;
    m.Consume();
    media::PlaySoundEffect("sound\\wav0154.wav");
    return;
  }
}

TModel::TModel()
    : cone_(GamePicture("Model_Cone")),
      jam_(GamePicture("Model_Jam")),
      candy_(GamePicture("Model_Candy")),
      flavours_{-1, GamePicture("Model_Red"), GamePicture("Model_Yellow"), GamePicture("Model_Brown")} {}

void TModel::Draw() const {
  if (Values[kCone] != 1) return;
  const TPoint mouse = MousePosition();
  const TPoint base = Dragging != 0 ? TPoint{mouse.X - 30, mouse.Y} : TPoint{370, 500};
  DrawPicture(cone_, base.X, base.Y);
  for (int32_t layer = 1; layer <= kLayers; ++layer) {
    const int32_t scoop = Values[Scoop(layer)];
    if (scoop < 1 || scoop > 3) return;
    const int32_t o = 25 * (layer - 1);
    DrawPicture(flavours_[static_cast<size_t>(scoop)], base.X - 3, base.Y - 25 - o);
    if (Values[Jam(layer)]) DrawPicture(jam_, base.X + 2, base.Y - 25 - o);
    if (Values[Candy(layer)]) DrawPicture(candy_, base.X + 25, base.Y - 43 - o);
  }
}

TIceCreamPattern::TIceCreamPattern()
    : cone_(GamePicture("pattern_cone")),
      jam_(GamePicture("pattern_jam")),
      candy_(GamePicture("pattern_candy")),
      flavours_{-1, GamePicture("pattern_red"), GamePicture("pattern_yellow"), GamePicture("pattern_brown")} {}

// Starts from an empty array so that nothing of the last order stays. A layer gets jam, candy or
// neither, and candy ends the order at its layer.
void TIceCreamPattern::Generate(int32_t handedOut, int32_t secondsLeft) {
  TIceCream& v = Values;
  v = {};
  v[kCone] = 1;
  v[Scoop(1)] = R3();
  if (handedOut < 5) {
    if (Below(10, 2)) v[Scoop(2)] = R3();
    return;
  }
  // With 15 seconds or less, about 31 in 100 orders reach a third scoop: 0.755 without candy on
  // layer 1, times 0.9 for the second scoop, 0.75 without candy on that, and 0.6.
  if (secondsLeft <= 15) {
    if (Below(10, 7)) {
      if (Below(100, 65)) {
        v[Jam(1)] = 1;
      } else {
        v[Candy(1)] = 1;
        return;
      }
    }
    if (!Below(10, 9)) return;
    v[Scoop(2)] = R3();
    if (Below(10, 5)) {
      if (Below(10, 5)) {
        v[Jam(2)] = 1;
      } else {
        v[Candy(2)] = 1;
        return;
      }
    }
    if (Below(10, 6)) {
      v[Scoop(3)] = R3();
      if (Below(10, 3)) v[Below(10, 5) ? Jam(3) : Candy(3)] = 1;
    }
    return;
  }
  // With more time, six in ten orders end here as one scoop with candy. A third scoop needs jam on
  // both lower layers: 0.4 x 0.6 x 0.3 x 0.3, about 2 in 100.
  if (!Below(10, 4)) {
    v[Candy(1)] = 1;
    return;
  }
  v[Jam(1)] = 1;
  if (!Below(10, 6)) return;
  v[Scoop(2)] = R3();
  if (!Below(10, 3)) {
    v[Candy(2)] = 1;
    return;
  }
  v[Jam(2)] = 1;
  if (Below(10, 3)) {
    v[Scoop(3)] = R3();
    v[Below(10, 2) ? Jam(3) : Candy(3)] = 1;
  }
}

void TIceCreamPattern::Draw(int32_t x, int32_t y) const {
  if (Values[kCone] != 1) return;
  DrawPicture(cone_, x + 123, y + 44);
  for (int32_t layer = 1; layer <= kLayers; ++layer) {
    const int32_t scoop = Values[Scoop(layer)];
    if (scoop < 1 || scoop > 3) return;
    const int32_t dy = 15 * (layer - 1);
    DrawPicture(flavours_[static_cast<size_t>(scoop)], x + 121, y + 30 - dy);
    if (Values[Jam(layer)]) DrawPicture(jam_, x + 124, y + 29 - dy);
    if (Values[Candy(layer)]) DrawPicture(candy_, x + 138, y + 18 - dy);
  }
}

TQuery::TQuery() : bubble_(GamePicture("NpcQuery")) {}

void TQuery::Draw(int32_t x, int32_t y) const {
  if (Visible == 0) return;
  DrawPicture(bubble_, x + 90, y);
  Pattern.Draw(x, y);
}

TTrashCan::TTrashCan() : using_(GamePicture("TrashCan_Using")), idle_(GamePicture("TrashCan_Idle")) {
  Name = "TTrashCan";
  SetPos(Area.X, Area.Y);
  W = Area.W;
  H = Area.H;
}

void TTrashCan::Draw() const { DrawPicture(InUse != 0 ? using_ : idle_, Area.X, Area.Y); }

// Clearing Values and Total together keeps the sum in step with what is in hand; stock and score
// stay as they are. InUse switches the can's picture, and InUseStamp keeps the moment.
void TTrashCan::Drop(TIceCreamGame& game) {
  TModel& model = game.Model;
  const TPoint at = MousePosition();
  if (model.Dragging == 0 || !HitTest(at.X, at.Y)) return;
  model.Dragging = 0;
  model.Clear();
  game.Cross = 0;
  model.Total = 0;
  InUse = -1;
  InUseStamp = Stamp();
  media::PlaySoundEffect("sound\\SEB0036.wav");
}

TScoreImage::TScoreImage() : plus_(GamePicture("number_plus")), minus_(GamePicture("number_minus")) {
  for (int32_t d = 0; d < 10; ++d) digits_[static_cast<size_t>(d)] = GamePicture("number_" + std::to_string(d));
}

void TScoreImage::Show(int32_t value, int32_t x, int32_t y) {
  Value = value;
  X = x;
  Y = y;
  ShownAt = Stamp();
}

// The sign comes from the value in every frame; the value keeps it, so a
// loss shows its minus for as long as it rises.
std::vector<int32_t> TScoreImage::Glyphs() const {
  std::vector<int32_t> glyphs{Value < 0 ? kMinus : kPlus};
  // Widened to 64 bits because the lowest int32_t has no positive counterpart. -120 gives minus,
  // 1, 2, 0; 5 gives plus, 0, 5; 1005 loses its thousands and gives the same as 5.
  const auto v = static_cast<int32_t>((Value < 0 ? -int64_t{Value} : int64_t{Value}) % 1000);
  if (v >= 100) glyphs.push_back(v / 100);
  glyphs.push_back(v / 10 % 10);
  glyphs.push_back(v % 10);
  return glyphs;
}

void TScoreImage::Draw() {
  if (Visible == 0) return;
  const std::vector<int32_t> glyphs = Glyphs();
  for (size_t k = 0; k < glyphs.size(); ++k) {
    const int32_t g = glyphs[k];
    const int32_t picture = g == kMinus ? minus_ : g == kPlus ? plus_ : digits_[static_cast<size_t>(g)];
    DrawPicture(picture, X + kGlyphStep * static_cast<int32_t>(k + 1), Y);
  }
  // The rise is per drawn frame, so a hidden pop-up stays where it is.
  Y -= 2;
}

}  // namespace minigames::icecream
