#pragma once
// Dodging missiles (game 27, TSport_DodgeMissile): the player's figure at
// the bottom of the screen follows the pointer while twenty missiles fall;
// each one that touches it costs one of five lives. Thirty seconds survived
// win, the fifth hit loses. The game keeps its own clock; the server may
// place missiles, set the lives and the time with 57/12.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "actors/persons/human.h"
#include "media/effects/frame_lights.h"
#include "minigames/sport_manage.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace minigames::dodge {

inline constexpr uint8_t kGameId = 27;
inline constexpr int kMissiles = 20;
inline constexpr int32_t kMissileSize = 52;
inline constexpr int32_t kSeconds = 30;
inline constexpr int32_t kLives = 5;

struct TMissile {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  uint8_t Hit = 0, Exploding = 0;
  int32_t ExplodeX = 0, ExplodeY = 0;
  int32_t Speed = 0;
  std::unique_ptr<media::TMLight> Explosion;
  void PlaceAt(int32_t left, int32_t top);
};

class TSport_DodgeMissile_roleplayer : public actors::THuman {
 public:
  TSport_DodgeMissile_roleplayer() : actors::THuman(-1) {}
  uint8_t Dead = 0;
  int32_t MaxLives = kLives, Lives = kLives;
  std::unique_ptr<media::TMLight> DeathEffect;
};

class TSport_DodgeMissile : public TSportGame {
 public:
  TSport_DodgeMissile();
  ~TSport_DodgeMissile() override;

  // The whole game runs in the drawing pass.
  void Draw() override;
  void MouseMove(uint8_t shift, int32_t x, int32_t y) override { PointerMoved(shift, x, y); }
  void StartPlay() override;
  void Leave() override { Lose(); }
  void RevMove(const net::BodyReader& body) override { RevDodgeMissile(body); }

  void PointerMoved(uint8_t shift, int32_t x, int32_t y);
  void Lose() { Finish(false); }
  void Win() { Finish(true); }
  // 57/12 (the body from the group byte on).
  void RevDodgeMissile(const net::BodyReader& body);
  void MissileStep();
  void MoveFigure();

  std::unique_ptr<TSport_DodgeMissile_roleplayer> Figure;
  std::array<TMissile, kMissiles + 1> Missiles;  // 1..20; 0 is never moved
  int32_t Background = -1, MissilePicture = -1, HeartPicture = -1, TimeLabel = -1, Digits = -1;
  std::array<int32_t, 11> CountdownPictures{};  // values 1..10
  uint32_t StepStamp = 0, StunStamp = 0, EndStamp = 0, CountdownStamp = 0, ClockStart = 0;
  // The pointer's last place; it starts at the figure's own, so the figure
  // stands until the pointer first moves instead of walking to the left edge.
  int32_t TargetX = 0, TargetY = 0;
  uint8_t Running = 0, Finished = 0, Active = 0;
  int32_t Countdown = 10;
  int32_t TimeLeft = kSeconds;

 private:
  void Finish(bool won);
  void Hit(TMissile& missile, int32_t lives);
  void DrawMissiles();
  void DrawRunning();
  void CountdownStep();
};

// The list window the server's 57/12 kinds 0, 6 and 7 keep; the game never
// shows it.
class TSport_DodgeMissile_Form : public widgets::TQo_Form {
 public:
  TSport_DodgeMissile_Form();
  ~TSport_DodgeMissile_Form() override;
  void ResetCaptions();

  std::array<widgets::TQo_Button*, kMissiles + 1> Buttons{};  // 1..20
  int32_t Count = 0;
};

TSport_DodgeMissile* Game();
TSport_DodgeMissile_Form* ListForm();

void Register(TSportManage& manager);

}  // namespace minigames::dodge
