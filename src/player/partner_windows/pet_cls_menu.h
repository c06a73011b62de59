#pragma once
// The partner course window (TQK_PetClsMenu): the player arranges three of
// six courses for a partner on a timetable, confirms (23/138), and plays the
// server's three results (23/243) back as a twelve-second show on the frame
// clock while the window's copies of the partner's class values grow.
#include <array>
#include <cstdint>
#include <memory>

#include "actors/persons/human.h"
#include "net/messages/player/feature_messages.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"
#include "widgets/windows/panel.h"

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net

namespace player {

inline constexpr int32_t kCourseCount = 6;
inline constexpr int32_t kCourseSteps = 3;
inline constexpr int32_t kCourseCells = 30;  // ten per step
// A course value or the fatigue at this stops further training.
inline constexpr uint8_t kCourseValueLimit = 100;
// The show's steps start at 0, 4000 and 8000 ms; each shows its result 2000
// ms after its start; the window closes after 12,000 ms.
inline constexpr uint32_t kCourseStepMs = 4000, kCourseResultAfterMs = 2000, kCourseShowMs = 12000;

// The partner class value a course raises (7..12), and the values the window
// copies: 5 fatigue, 6 dislike.
inline constexpr uint8_t kFatigueValue = 5, kDislikeValue = 6;
constexpr uint8_t CourseValue(int32_t course) { return static_cast<uint8_t>(course + 6); }
// Fatigue after one course with this result (0..2; anything else counts as 0).
constexpr int32_t FatigueGain(uint8_t result) { return 30 - 5 * (result <= 2 ? result : 0); }

// A timetable cell (TQK_EquipImage): it only shows a course icon, or nothing
// for picture index -1; presses, releases and double clicks do nothing.
class TQK_EquipImage : public widgets::TQo_GrBasic {
 public:
  explicit TQK_EquipImage(widgets::TQo_GrBasic* parent);
  void MouseDown(uint8_t, int32_t, int32_t) override {}
  void MouseUp(uint8_t, int32_t, int32_t) override {}
  void DblClick() override {}
};

class TQK_PetClsMenu : public widgets::TQo_Form {
 public:
  TQK_PetClsMenu();
  ~TQK_PetClsMenu() override;

  // The window's copies are taken from the partner of PartnerRow, which the
  // chooser sets first.
  void Show() override;
  void Hide() override;
  void Paint() override;
  // The whole screen.
  bool HitTest(int32_t px, int32_t py) override;

  // A course button (1..6): the next free step takes the course.
  void CourseClick(int32_t course);
  void ConfirmOk();
  void ConfirmCancel();
  // 23/243: the three results; the show starts on the frame clock.
  void RevCourseResult(const net::BodyReader& body);
  // Not animating, an empty timetable, the figure hidden.
  void Reset();
  // The request 23/138 carries: the partner's NPC id and the three courses.
  net::PartnerClassRequest Request() const;

  uint8_t PartnerRow = 0;                                 // 1..10
  std::array<TQK_EquipImage*, kCourseCells + 1> Cells{};  // 1..30
  std::array<uint8_t, kCourseSteps + 1> StepCourses{};    // 1..3
  std::array<uint8_t, kCourseSteps + 1> StepResults{};    // 1..3
  bool Animating = false, StepApplied = false;
  uint32_t AnimationStart = 0;  // frame clock
  // Class values 5..12 by their number.
  std::array<uint8_t, 13> Values{};
  int32_t StepCount = 0;
  widgets::TQo_panel* ConfirmPanel = nullptr;
  widgets::TQo_panel* Timetable = nullptr;
  std::array<widgets::TQo_FixedButton*, kCourseCount + 1> CourseButtons{};
  widgets::TQo_FixedButton *ExitButton = nullptr, *OkButton = nullptr, *CancelButton = nullptr;
  widgets::TQo_FixedButton *CloseSmall = nullptr, *CloseButton = nullptr;
  // The partner's figure in the course's pose (the shared display figure).
  std::unique_ptr<actors::THuman> Figure;

 private:
  actors::TFollowNpc* Partner() const;
  void SetCourseButtons();
  void DrawStep(int32_t step, uint32_t elapsed);
  void ShowCoursePose(int32_t course);
  void ShowStepResult(int32_t step);
  void DrawStatPanel();
  void DrawPortrait(const actors::TFollowNpc& partner);
};

// The program's one course window; none before the windows are made.
TQK_PetClsMenu* PetClsMenu();

// The full-screen background of the course windows, "bgp10050" at (0, 0).
void DrawCourseBackground();

// 23/243 to the course window, 23/248 to the chooser.
void RegisterCourseMessages(net::TFConnect& connect);

}  // namespace player
