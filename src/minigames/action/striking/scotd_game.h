#pragma once
// Hearts brawl (game 2, TSport_scotd): the player's own figure walks, jumps,
// ducks and strikes on the map view, by the arrow keys and space or by mouse
// clicks, against up to twenty figures of one NPC kind that drop in, wander
// and jump. Twenty knock-downs win; a touch costs a heart. The outcome is
// reported and play goes on with fresh hearts until the server ends it.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "actors/persons/human.h"
#include "minigames/sport_manage.h"

namespace minigames::scotd {

inline constexpr uint8_t kGameId = 2;
inline constexpr int32_t kEnemies = 20;
inline constexpr int32_t kKnockDownsToWin = 20;
inline constexpr uint16_t kFigureItem = 18032;

// Action rows: L faces left, R right.
inline constexpr uint8_t kDuckLeft = 26, kDuckRight = 27;

class TScotd_role : public actors::THuman {
 public:
  // Pick code -1: a figure of the game is never taken for a person of the
  // scene under the pointer.
  TScotd_role() : THuman(-1) {}
  // Rows of L (and extraL) become a; then rows of R (and extraR) become b.
  void MapRows(std::initializer_list<uint8_t> extraL, uint8_t a, std::initializer_list<uint8_t> extraR, uint8_t b);
  // The row with its held frame (255 animates).
  void Hold(uint8_t frame);
  // Screen place from the map place and the view.
  void MoveStep();
  // One step of a jump: up 5 pixels a step for the first 25, then down.
  void JumpStep();
  // Rows 26 and 27 are the one ducking pose facing left or right: a touch
  // hurts neither.
  bool Ducking() const { return ActionRow == kDuckLeft || ActionRow == kDuckRight; }

  uint8_t Knocked = 0, Jumping = 0, Attacking = 0, Hurt = 0, Blinking = 0, Walking = 0;
  int32_t Direction = 1;  // enemies: 1 left, 2 right
  int32_t JumpCounter = 0, AttackCounter = 0, RemovalCounter = 3, HurtCounter = 100, BlinkCounter = 50,
          WalkCounter = 10;
};

class TSport_scotd : public TSportGame {
 public:
  TSport_scotd(uint16_t enemyNpc, int32_t hearts, uint16_t item, std::string text);
  ~TSport_scotd() override;

  void Update() override;
  void Draw() override;
  void MouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y) override;
  void KeyDown(uint16_t key) override;
  void StartPlay() override;
  void Leave() override;

  void StartMusic();
  void Jump(TScotd_role& figure);
  void Strike(const char* sound);

  uint16_t EnemyNpc;
  int32_t HeartsAtStart, Hearts;
  int32_t KnockDowns = 0, EnemyCount = 0, FrameCounter = 0, EndCounter = 0;
  uint8_t Started = 0;
  uint8_t Pending = 0, Button = 0;
  int32_t ClickX = 0, ClickY = 0;
  int32_t HitX = 0, HitY = 0;
  uint8_t HitRunning = 0;
  int32_t HitFrame = 0;
  std::unique_ptr<TScotd_role> Player;
  std::array<std::unique_ptr<TScotd_role>, kEnemies + 1> Enemies;  // 1..20; 0 the spare
  // Set by the leave: the game stands still and reports nothing more.
  bool Left = false;

 protected:
  // The figure's width and height as the sprite drawing measures them.
  virtual TPoint FigureSize(TScotd_role& figure) { return {figure.FigureWidth(), figure.FigureHeight()}; }

 private:
  TPoint View() const;
  int32_t ScreenW() const;
  int32_t ScreenH() const;
  void ClickStep();
  void PlayerStep();
  void EnemyStep();
  void StrikeTest();
  void ContactTest(TScotd_role& enemy);
  void WalkStep();
  void StrikeStep();
  void DrawShadow(const TScotd_role& figure);

  std::string text_;
  struct TPictures {
    int32_t Grid = -1, Sky = -1, Ground = -1, Heart = -1, Hit = -1, Shadow = -1;
  } pics_;
};

void Register(TSportManage& manager);

}  // namespace minigames::scotd
