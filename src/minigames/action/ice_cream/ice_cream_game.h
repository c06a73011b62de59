#pragma once
// The ice-cream shop (game 22, TIceCreamGame): customers walk in to three
// places at the counter and show an order; the player builds it at the
// stations and hands it over by releasing the mouse over the customer. The
// shop is open for 60 seconds; a customer kept waiting too long costs one of
// three hearts. A heart left at closing time wins.
#include <array>
#include <cstdint>
#include <memory>

#include "minigames/action/ice_cream/ice_cream_parts.h"
#include "minigames/sport_manage.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace minigames::icecream {

inline constexpr uint8_t kGameId = 22;
inline constexpr int32_t kCustomers = 5;
inline constexpr int32_t kPlaces = 3;
inline constexpr int32_t kShopSeconds = 60;
inline constexpr int32_t kPatience = 28;

// The count-down before opening and the result word (TMessageImage).
class TMessageImage {
 public:
  TMessageImage();
  // Milliseconds of step 1..10.
  static int32_t Duration(int32_t step);
  int32_t Result = 1;  // 2 lost, 3 won
  int32_t Step = 10;
  uint32_t StepStamp = 0;
  std::array<int32_t, 11> Pictures{};  // steps 1..10: "Start1".."Start5", "Ready1".."Ready5"
};

enum TCustomerState : int32_t {
  kOffStage = 0,
  kWalkingLeft = 1,
  kWalkingRight = 2,
  kWaiting = 3,
  kAngry = 5,
  kHappy = 6,
  kGone = 7,
};

// A customer (TNPC).
class TNPC {
 public:
  explicit TNPC(int32_t look);
  // One step along the floor: at the counter it waits; at the exit it is gone.
  void Walk();
  void Draw() const;
  bool Holds(TPoint at) const { return TBox{X, Y, W, H}.Holds(at); }

  int32_t Look = 1;
  int32_t Servable = 0;  // -1 may be served
  int32_t X = 0, Y = 0, W = 0, H = 0;
  int32_t Number = 0;
  int32_t Speed = 0;
  int32_t State = kOffStage;
  int32_t AnimTick = 0;
  int32_t TargetX = 0;
  int32_t Place = 0;
  int32_t Patience = kPatience;
  int32_t HappyTime = 2;
  int32_t Frame = 1;
  TQuery Order;

 private:
  int32_t angry_ = -1, happy_ = -1, left_ = -1, right_ = -1, stand_ = -1;
};

// The customers and the counter's three places (TNPCMgr).
class TNPCMgr {
 public:
  static constexpr std::array<int32_t, kPlaces + 1> kPlaceX{0, 119, 346, 573};
  TNPCMgr();
  // The frame step: a customer is sent while fewer than three are on
  // stage; the walkers walk, the gone are made ready again, all animate.
  void Step(TIceCreamGame& game);
  // Once a second while open: patience and the happy time run down.
  void SecondTick(TIceCreamGame& game);
  void SendCustomer(TIceCreamGame& game);
  void FreeGone();
  void Draw() const;
  // The release over a customer who may be served.
  void Serve(TIceCreamGame& game);

  std::array<std::unique_ptr<TNPC>, kCustomers + 1> Customers;  // 1..5
  std::array<int32_t, kPlaces + 1> PlaceFree{0, -1, -1, -1};    // -1 free
  int32_t OnStage = 0;
  int32_t HandedOut = 0;
};

enum TShopState : int32_t { kClosed = 1, kReady = 2, kOpen = 3 };

class TIceCreamGame : public TSportGame {
  // The random source is seeded from the clock before any customer is made.
  struct TReseed {
    TReseed();
  } reseed_;

 public:
  TIceCreamGame();
  ~TIceCreamGame() override;

  void Update() override;
  void Draw() override;
  void StartPlay() override;
  void Leave() override { Finish(); }

  // Reports the win flag and hides the game's window.
  void Finish();
  // A heart lost to a customer who waited too long.
  void LoseHeart() { --Hearts; }

  TModel Model;
  TMaterialMgr Stations;
  TNPCMgr CustomersMgr;
  TScoreImage Popup;
  TTrashCan Trash;
  TMessageImage Message;
  int32_t State = kReady;
  uint32_t SecondStamp = 0;
  int32_t TimeLeft = kShopSeconds;
  int32_t Score = 0;
  int32_t Hearts = 3;
  int32_t Cross = 0;  // -1 shown
  uint32_t CrossStamp = 0;
  int32_t MusicFlag = 0;  // -1 once the music runs
  uint32_t EndStamp = 0;
  uint8_t WinFlag = 0;

 private:
  bool WindowShown() const;
  void StepOpen();
  void StepClosed();
  void StepReady();

  struct TPictures {
    int32_t ScoreLabel = -1, Minus = -1, Frame = -1, Heart = -1, Cross = -1;
  } pics_;
};

// TIceCreamGameForm: the whole screen takes the presses and releases that
// work the counter; it draws nothing itself, the game draws the shop.
class TIceCreamGameForm : public widgets::TQo_Form {
 public:
  TIceCreamGameForm();
  ~TIceCreamGameForm() override;
  void Paint() override {}
  void MouseDown(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseUp(uint8_t Shift, int32_t AX, int32_t AY) override;
  // Reports the win flag, then Finish reports it again.
  void ExitClicked();
  widgets::TQo_FixedButton* ExitButton = nullptr;
};

TIceCreamGameForm* IceCreamGameForm();

void Register(TSportManage& manager);

}  // namespace minigames::icecream
