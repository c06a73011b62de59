#pragma once
// Tree chopping (game 29, TKtree): the player's figure beside a tree; holding
// the left button charges the strength bar, the release swings. A small tree
// falls to any swing for 1 point, a big one only to a full charge for 2; a
// new tree of random size grows after a short pause. 30 seconds; 15 points
// win.
#include <cstdint>
#include <memory>

#include "actors/persons/human.h"
#include "minigames/framework/countdown_sequence.h"

namespace minigames::tree {

inline constexpr uint8_t kGameId = 29;
inline constexpr int32_t kWinScore = 15;
inline constexpr int32_t kFullCharge = 15;

enum TTreeType : int32_t { kNoTree = 0, kSmallTree = 1, kBigTree = 2 };

class TKtree : public TCountdownGame {
 public:
  TKtree();
  ~TKtree() override;

  void Update() override;
  void Draw() override;
  void MouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y) override;
  void MouseUp(uint8_t button, uint8_t shift, int32_t x, int32_t y) override;

  int32_t TreeType = kNoTree;
  bool Swinging = false, Charging = false, Released = false, SwingBack = false;
  bool SmallFelled = false, BigFelled = false, FullCharge = false;
  int32_t Charge = 0;
  uint32_t PressStamp = 0, HitStamp = 0;
  TPoint PressedAt{};
  int32_t Regrowth = 0;
  std::unique_ptr<actors::THuman> Figure;
  TTobj Place;

 private:
  void StepCharge();
  void StepRelease();
  void StepSwingBack();
  void StepRegrowth();

  struct TPictures {
    int32_t Grid = -1, Back = -1, Front = -1, Ground = -1, Root = -1, Small = -1, Big = -1, SmallDown = -1,
            BigDown = -1, Bar = -1;
  } pics_;
};

// The game's window: the exit button in a window without a picture.
class TKtreeForm : public TCountdownForm {
 public:
  TKtreeForm() : TCountdownForm("TKtreeForm", kGameId, 57, 26) {}
};

void Register(TSportManage& manager);

}  // namespace minigames::tree
