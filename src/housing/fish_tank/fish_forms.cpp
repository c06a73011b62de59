/*
 * Runs the fish tank's windows on top of the simulation held in a TFishTank. While the tank is
 * visible, FramePass advances the simulation by one step, and Paint draws fish, food and bubbles
 * and moves their animation on as it draws. Clicks and simulation events go to the server as small
 * action messages; Reply applies the server's answers and then shows a window, plays a sound or
 * puts up a notice. The buy and remove window reads and edits the fish list of the tank window, so
 * it does nothing useful without one.
 */
#include "housing/fish_tank/fish_forms.h"

#include <span>
#include <string>
#include <utility>

#include "base/big5_text.h"
#include "base/fault.h"
#include "housing/housing_owner.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/sound/sound_system.h"
#include "media/text/text_writer.h"
#include "net/messages/housing/furniture_messages.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/buttons/button.h"
#include "widgets/widget_state.h"

namespace housing {
namespace {

// The tank's size when its picture is missing.
constexpr int32_t kTankW = 580, kTankH = 370;
// Four milliseconds is shorter than a usual screen frame, so a bubble changes its picture on
// nearly each paint, while food holds a frame for half a second.
constexpr uint32_t kFrameMs = 500, kBubbleFrameMs = 4;
constexpr TRect kIconRect{0, 0, 30, 30};
// The first argument of SendFishTankAction: 97 asks for food after a press, 98 carries the actions
// sent by Report.
constexpr uint8_t kFeedSub = 97, kEventSub = 98;

// These pointers do not own the windows. The first instance of each class registers itself, a
// later one leaves it in place, and a destructor clears the pointer only if it points to the
// window being destroyed.
TFishBoxForm* g_box = nullptr;
TFishBuyForm* g_fishFormsBuy = nullptr;
TFishAnnotate* g_annotate = nullptr;

// A picture that lives in the program folder's default\ rather than the archives.
int32_t DefaultFolderPicture(const char* name) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return -1;
  int32_t index = db->GetPicIndex(name);
  // A name not found is loaded from the folder and looked up again. If the second lookup fails
  // too, the index stays negative, which the drawing helpers take as no picture.
  if (index < 0) {
    media::LoadPictureFile(*db, "default\\", name, 0, 1);
    index = db->GetPicIndex(name);
  }
  return index;
}

// Gives a zero size without a database or for a negative index, so callers can divide the result
// or test it for zero.
TPoint PictureSize(int32_t picture) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db || picture < 0) return {};
  return {db->GetPicWidth(picture), db->GetPicHeight(picture)};
}

// The kinds' pictures "fish_01".."fish_07" and their sizes; kind 0 has none.
struct TFishKinds {
  std::array<int32_t, 8> Pictures{};
  std::array<TFishPictureSize, 8> Sizes{};
};

// Entry 0 keeps picture 0, the value that TFish::SetKind turns into a fish without a picture.
TFishKinds LoadFishKinds() {
  TFishKinds kinds;
  for (int32_t kind = 1; kind <= 7; ++kind) {
    const int32_t picture = widgets::LoadedPicture("fish_0" + std::to_string(kind));
    const TPoint size = PictureSize(picture);
    kinds.Pictures[static_cast<size_t>(kind)] = picture;
    kinds.Sizes[static_cast<size_t>(kind)] = {size.X, size.Y};
  }
  return kinds;
}

void DrawIcon(int32_t picture, int32_t x, int32_t y) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (db && picture >= 0) db->DrawClipped(picture, x, y, kIconRect, 1, 0);
}

void DrawNumber(int32_t x, int32_t y, int32_t value, TColor colour) {
  media::TextWriter.TextOut(x, y, 0, colour, 0, 800, 16, std::to_string(value), nullptr, 0, 0);
}

// Frame `frame` of a picture of four frames stacked, each w x h; the frame
// moves on once `every` ms have passed.
void DrawStackedFrame(int32_t picture, int32_t x, int32_t y, int32_t w, int32_t h, int32_t& frame, uint32_t& time,
                      uint32_t now, uint32_t every) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (db && picture >= 0) db->DrawClipped(picture, x, y, {0, frame * h, w, (frame + 1) * h}, 1, 0);
  // The unsigned difference stays right when the millisecond clock wraps round. The time is set to
  // now rather than moved on by the interval, so a late paint advances one frame and does not
  // catch up.
  if (now - time < every) return;
  time = now;
  frame = (frame + 1) % 4;
}

widgets::TQo_Button* SkinButton(widgets::TQo_GrBasic* parent, const char* skin, int32_t x, int32_t y, int32_t w,
                                int32_t h, const char* hint) {
  auto* button = new widgets::TQo_Button(parent);
  button->SetPicture(skin, x, y, w, h, 1, 0, 0, w, h);
  button->SetHint(base::Big5Text(hint));
  return button;
}

}  // namespace

TFishBoxForm* FishBoxForm() { return g_box; }
TFishBuyForm* FishBuyForm() { return g_fishFormsBuy; }
TFishAnnotate* FishAnnotate() { return g_annotate; }

// The shift changes only where the fish is drawn, not its X. With clipWidth 580, a fish at X 540
// and 60 wide overshoots by 20, so it is drawn at 520 and ends exactly at the edge, using row 1.
// Drawing also advances the animation, so a fish that is not painted keeps its frame.
void DrawFish(TFish& fish, int32_t x, int32_t y, int32_t clipWidth, uint32_t now) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (fish.HasPicture == 0 || !db || fish.Picture < 0) return;
  int32_t shift = 0, row = fish.Facing;
  const int32_t overshoot = fish.X + fish.FrameWidth - clipWidth;
  if (overshoot > 0) {
    shift = overshoot;
    row = 1;
  }
  const int32_t left = fish.Frame * fish.FrameWidth, top = row * fish.FrameHeight;
  db->DrawClipped(fish.Picture, x + fish.X - shift, y + fish.Y,
                  {left, top, left + fish.FrameWidth, top + fish.FrameHeight}, 1, 0);
  fish.AdvanceFrame(now);
}

// ---------------------------------------------------------------- the tank

TFishBoxForm::TFishBoxForm() {
  Name = "TFishBoxForm";
  const int32_t picture = widgets::LoadedPicture("fishbow");
  TPoint size = PictureSize(picture);
  // Without a usable picture the window would have no area, and the button placed from W would
  // land outside it.
  if (size.X <= 0 || size.Y <= 0) size = {kTankW, kTankH};
  widgets::SetUpCentredForm(*this, {.Picture = "fishbow", .W = size.X, .H = size.Y, .WholeRectangle = true});
  KeepOnScreen = 0;  // the tank keeps its own margins
  // One pixel further in than W - 17, so that all of the button is on the window.
  MinimizeButton = widgets::PictureButton(this, "Btn_Minimize_1", W - 18, 5, 18, 18);
  MinimizeButton->SetHint(base::Big5Text("離開"));
  MinimizeButton->OnClick = [this] { Hide(); };
  BuyButton = SkinButton(this, "Btn_AddFish", 405, 330, 30, 16, "購魚");
  BuyButton->OnClick = [this] { BuyClick(); };
  RemoveButton = SkinButton(this, "Btn_DelFish", 360, 323, 30, 28, "丟棄");
  RemoveButton->OnClick = [this] { RemoveClick(); };
  HelpButton = SkinButton(this, "query", 315, 323, 27, 27, "說明");
  // The page is looked up at the click, so it may be made after this window or be absent.
  HelpButton->OnClick = [] {
    if (TFishAnnotate* page = FishAnnotate()) page->Show();
  };
  foodPicture_ = widgets::LoadedPicture("FishFood");
  const TPoint food = PictureSize(foodPicture_);
  foodWidth_ = food.X;
  // The food and bubble pictures hold four frames stacked, so one frame is a quarter of the
  // height.
  foodHeight_ = food.Y / 4;
  bubblePicture_ = DefaultFolderPicture("Icon_Bubble_2");
  bubbleHeight_ = PictureSize(bubblePicture_).Y / 4;
  foodIcon_ = widgets::LoadedPicture("2821");
  moneyIcon_ = DefaultFolderPicture("GdMoney2");
  if (!g_box) g_box = this;
}

TFishBoxForm::~TFishBoxForm() {
  if (g_box == this) g_box = nullptr;
}

// Loads the kinds' pictures and builds the tank on the first call; later calls return the same
// object, so fish, food and counters survive hiding the window.
TFishTank& TFishBoxForm::Tank() {
  if (!tank_) {
    const TFishKinds kinds = LoadFishKinds();
    tank_.emplace(kinds.Pictures, kinds.Sizes);
  }
  return *tank_;
}

// A House set on the form goes before the installed one. With neither, the answer is false and the
// owner's controls stay hidden.
bool TFishBoxForm::OwnHouse() const {
  const THousing* house = House ? House : Housing();
  return house && house->Utensils.IsOwner();
}

void TFishBoxForm::FramePass(widgets::TQo_HInputDevice& device) {
  if (!Visible) return;
  // While dragged, the window snaps to an edge of the 800 by 560 area once it comes within 10
  // pixels. With W 580, X 215 puts the right edge at 795, past 790, so X becomes 220.
  if (Dragging) {
    if (X < 10) X = 0;
    if (X + W > 790) X = 800 - W;
    if (Y < 10) Y = 0;
    if (Y + H > 550) Y = 560 - H;
  }
  widgets::TQo_FixedForm::FramePass(device);
  // Tested again because the window may have been hidden during the base pass; a hidden tank must
  // not step or send reports.
  if (!Visible) return;
  // Events raised inside the step, such as food eaten or sunk, reach the server at once through
  // Report.
  StepFishTank(Tank().Fish, Tank().Food, Tank().Bubbles, widgets::FrameTime(),
               [this](uint8_t action, int32_t index) { Report(action, index); });
}

void TFishBoxForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  const TPoint at = GetScreenPos();
  const uint32_t now = widgets::FrameTime();
  // Slot 0 is not used; fish live from slot 1 on, and DrawFish skips the empty slots.
  for (int32_t s = 1; s < kFishSlots; ++s) DrawFish(Tank().Fish.Fish[static_cast<size_t>(s)], at.X, at.Y, W, now);
  DrawFood(now);
  DrawBubbles(now);
  const bool own = OwnHouse();
  // Ownership is read again at each paint, so the buttons follow a change of house without any
  // event.
  BuyButton->Visible = own ? 1 : 0;
  RemoveButton->Visible = own ? 1 : 0;
  if (own) DrawIcons();
}

void TFishBoxForm::DrawFood(uint32_t now) {
  const TPoint at = GetScreenPos();
  for (TFood& f : Tank().Food.Food) {
    if (f.Active == 0) continue;
    // What has left the water is gone.
    if (f.X > W || f.Y > H) {
      // Frees the slot without a report, unlike food that sinks past the bottom in
      // TFoodManage::FallAll.
      f.Active = 0;
      continue;
    }
    DrawStackedFrame(foodPicture_, at.X + f.X, at.Y + f.Y, foodWidth_, foodHeight_, f.Frame, f.FrameTime, now,
                     kFrameMs);
  }
}

// Only a rising bubble is drawn.
void TFishBoxForm::DrawBubbles(uint32_t now) {
  const TPoint at = GetScreenPos();
  const int32_t width = PictureSize(bubblePicture_).X;
  // Starts at 1 because the bubble manager gives a starting point to entries 1 and 2 and never
  // steps entry 0.
  for (size_t i = 1; i < Tank().Bubbles.Bubbles.size(); ++i) {
    TBubble& b = Tank().Bubbles.Bubbles[i];
    if (b.Active == 0) continue;
    DrawStackedFrame(bubblePicture_, at.X + b.X, at.Y + b.Y, width, bubbleHeight_, b.Frame, b.FrameTime, now,
                     kBubbleFrameMs);
  }
}

void TFishBoxForm::DrawIcons() {
  const TPoint at = GetScreenPos();
  // The food icon and its count disappear together at zero, while the money is drawn even when it
  // is zero.
  if (Tank().FoodCount > 0) {
    DrawIcon(foodIcon_, at.X + 494, at.Y + 321);
    DrawNumber(at.X + 515, at.Y + 340, Tank().FoodCount, kWhite);
  }
  DrawIcon(moneyIcon_, at.X + 452, at.Y + 320);
  DrawNumber(at.X + 480, at.Y + 340, Tank().MoneyShown, kWhite);
}

void TFishBoxForm::MouseDown(uint8_t shift, int32_t ax, int32_t ay) {
  widgets::TQo_FixedForm::MouseDown(shift, ax, ay);
  if (Draggable == 0) return;
  // Press has just set Action to the feed request. No food is dropped here; that happens when the
  // server answers with action 2, using the x remembered by Press.
  if (Tank().Press(ax)) net::SendFishTankAction(kFeedSub, Tank().Action, 0);
}

// The action and index are kept in the tank, so a negative index sends the last one again: after
// Report(2, 5), Report(3, -1) sends action 3 with index 5. The index travels as one byte, hence
// the mask.
void TFishBoxForm::Report(uint8_t action, int32_t index) {
  Tank().Action = action;
  if (index >= 0) Tank().EventIndex = index;
  net::SendFishTankAction(kEventSub, Tank().Action, static_cast<uint8_t>(Tank().EventIndex & 0xFF));
}

// Neither click opens a window by itself. The buy or remove window opens from Reply, when the
// server answers with action 8 or 10.
void TFishBoxForm::BuyClick() { Report(3, -1); }
void TFishBoxForm::RemoveClick() { Report(4, -1); }

void TFishBoxForm::Reply(std::string_view body) {
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(body.data()), body.size());
  if (bytes.size() < 3) throw RangeFault("23/160 without an action");
  const uint8_t action = bytes[2];
  // The window's present x goes along because new food is stored relative to the tank, while the
  // press was remembered in screen coordinates.
  const std::optional<TFishTankReply> reply = Tank().Reply(bytes, GetScreenPos().X);
  if (!reply) {
    // An empty result stands both for a body cut short and for an unknown action. Actions 1 to 12
    // belong to the tank, so for them it means missing bytes and faults; other numbers are
    // ignored.
    if (action >= 1 && action <= 12) throw RangeFault("23/160 action " + std::to_string(action) + " cut short");
    return;
  }
  if (!reply->Notice.empty()) widgets::NoticeBoxes().ShowText(base::Big5Text(reply->Notice), 1000);
  using Then = TFishTankReply::Then;
  switch (reply->Next) {
    case Then::ShowTank:
      Show();
      break;
    case Then::OpenBuy:
    case Then::OpenRemove:
      if (TFishBuyForm* buy = FishBuyForm()) buy->Open(reply->Next == Then::OpenBuy ? 1 : 2);
      break;
    case Then::PlayDrop:
      media::PlaySoundEffect("sound\\9911.wav");
      break;
    case Then::None:
      break;
  }
}

// ---------------------------------------------------------------- buying and removing

TFishBuyForm::TFishBuyForm() {
  Name = "TFishBuyForm";
  widgets::SetUpCentredForm(*this, {.Picture = "FormBuyFish", .W = kW, .H = kH, .WholeRectangle = true});
  widgets::PictureButton(this, "Btn_Close_S_1", 191, 26, 18, 18)->OnClick = [this] { Hide(); };
  widgets::PictureButton(this, "Btn_Close_1", 130, 210, 56, 20)->OnClick = [this] { Hide(); };
  OkButton = widgets::PictureButton(this, "Btn_ok_1", 54, 210, 56, 20);
  OkButton->OnClick = [this] { Confirm(); };
  LeftArrow = widgets::PictureButton(this, "Arrow_L3", 28, 130, 21, 21);
  LeftArrow->OnClick = [this] { Previous(); };
  RightArrow = widgets::PictureButton(this, "Arrow_R3", 191, 130, 21, 21);
  RightArrow->OnClick = [this] { Next(); };
  moneyIcon_ = DefaultFolderPicture("GdMoney2");
  if (!g_fishFormsBuy) g_fishFormsBuy = this;
}

TFishBuyForm::~TFishBuyForm() {
  if (g_fishFormsBuy == this) g_fishFormsBuy = nullptr;
}

// The previews take the tank's pictures and stand still.
void TFishBuyForm::SetPreviews(const TFishManage& fish) {
  // The exchange sets the flag and returns its old value, so the previews are filled once and
  // later openings return here.
  if (std::exchange(previewsSet_, true)) return;
  for (int32_t kind = 0; kind <= 7; ++kind) {
    TFish& preview = Previews[static_cast<size_t>(kind)];
    // SetKind picks a random position, so X and Y must be set after it.
    preview.SetKind(fish.KindPicture(kind), fish.KindSize(kind));
    preview.X = 100;
    preview.Y = 150;
  }
}

void TFishBuyForm::Open(uint8_t mode) {
  TFishBoxForm* box = FishBoxForm();
  // Choice.Open must succeed before anything is moved or shown; it refuses a removal when the list
  // of kinds is empty.
  if (!box || !Choice.Open(mode, box->Tank().Fish.KindList)) return;
  SetPreviews(box->Tank().Fish);
  // Goes to the left of the tank if there is room, otherwise to the right. With W 243, a tank at
  // 300 puts this window at 57.
  X = box->X >= W ? box->X - W : box->X + box->W;
  if (X + W > 799) {
    // Both windows move left by the same amount and so stay side by side. A right edge at 823
    // gives 43, which brings it to 780.
    const int32_t back = X + W - 780;
    X -= back;
    box->X -= back;
  }
  Y = box->Y;
  // The background depends on the mode and is placed with X and Y, so this comes after the
  // position is final.
  SetPicture(Choice.Mode == 1 ? "FormBuyFish" : "FormDelFish", X, Y, kW, kH, 0, 0, 0, kW, kH);
  Show();
}

void TFishBuyForm::Previous() {
  if (TFishBoxForm* box = FishBoxForm()) Choice.Previous(box->Tank().Fish.KindList);
}

void TFishBuyForm::Next() {
  if (TFishBoxForm* box = FishBoxForm()) Choice.Next(box->Tank().Fish.KindList);
}

void TFishBuyForm::Confirm() {
  TFishBoxForm* box = FishBoxForm();
  if (!box) return;
  // Buying leaves the window open, so several fish can be bought in a row; removing closes it
  // below.
  if (Choice.Mode == 1) return box->Report(2, Choice.ShownKind);
  std::vector<std::string>& kinds = box->Tank().Fish.KindList;
  // A new fish list from the server can shorten KindList while the window is open, so the position
  // is checked before erasing. The kind sent afterwards comes from ShownKind, which the erase does
  // not touch.
  if (Choice.ListPos >= 0 && static_cast<size_t>(Choice.ListPos) < kinds.size())
    kinds.erase(kinds.begin() + Choice.ListPos);
  box->Report(5, Choice.ShownKind);
  Hide();
}

void TFishBuyForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  const TPoint at = GetScreenPos();
  // Guards both arrays indexed below, Previews and kFishPrices, which have eight entries each.
  if (Choice.ShownKind < 0 || Choice.ShownKind > 7) return;
  TFish& fish = Previews[static_cast<size_t>(Choice.ShownKind)];
  // Moves narrow fish 15 pixels to the right. A frame 38 wide gives 19 and is moved; one 40 wide
  // gives 20 and is not.
  const int32_t o = fish.FrameWidth / 2 < 20 ? 15 : 0;
  DrawFish(fish, at.X - 5 + o, at.Y - 30, W, widgets::FrameTime());
  // The price belongs to buying; in remove mode the window shows the fish alone.
  if (Choice.Mode != 1) return;
  DrawIcon(moneyIcon_, at.X + 90, at.Y + 160);
  DrawNumber(at.X + 120, at.Y + 170, kFishPrices[static_cast<size_t>(Choice.ShownKind)], Color);
}

// ---------------------------------------------------------------- the explanation

TFishAnnotate::TFishAnnotate() {
  // A fixed picture with two close buttons and no state of its own; the tank's help button shows
  // it.
  Name = "TFishAnnotate";
  widgets::SetUpCentredForm(*this, {.Picture = "Fishbowl_Explan_Form", .W = 349, .H = 509, .WholeRectangle = true});
  widgets::PictureButton(this, "Btn_Close_S_1", 299, 26, 18, 18)->OnClick = [this] { Hide(); };
  widgets::PictureButton(this, "Btn_Close_1", 145, 456, 56, 20)->OnClick = [this] { Hide(); };
  if (!g_annotate) g_annotate = this;
}

TFishAnnotate::~TFishAnnotate() {
  if (g_annotate == this) g_annotate = nullptr;
}

}  // namespace housing
