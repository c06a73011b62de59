#pragma once
// THJ_ActivityForm: the server's timed activities (88/18 records, 88/19
// list), the description of the chosen row, the go-to request (88/14), the
// walk to the activity's NPC once the player arrives (88/20), and the flash
// of the mini-map frame's activity button for a running activity.
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "missions/mission_calls.h"
#include "widgets/buttons/button.h"
#include "widgets/lists/select_text.h"
#include "widgets/windows/form.h"

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net

namespace missions {

struct TActivityRecord {
  static constexpr size_t kSize = 187;
  static constexpr size_t kNameMax = 17, kDescriptionMax = 150;
  uint8_t Weekday = 0;  // 1..7 for a weekly activity, 0 for one on a date
  std::string Name;     // Big5
  uint16_t Start = 0;   // HHMM
  uint16_t Duration = 0;
  uint16_t Scene = 0;
  uint16_t Npc = 0;
  uint32_t Date = 0;  // YYYYMMDD
  std::string Description;
  uint8_t Status = 0;  // 0 not open, 1 running, 2 ended, 255 closed for now

  // The record at the start of Bytes (missing bytes read 0); the texts'
  // lengths clamped, cut on whole characters, without control bytes.
  static TActivityRecord Decode(std::string_view Bytes);
};

// The list row of a record with the status it has in the list.
std::string ActivityRowText(const TActivityRecord& Activity);

class THJ_ActivityForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 393, kHeight = 460;
  static constexpr size_t kMaxActivities = 100;
  static constexpr int32_t kRowsShown = 4;

  THJ_ActivityForm();
  ~THJ_ActivityForm() override;

  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  bool PassesWhileHidden() const override { return true; }
  void Show() override;

  void RevActivities(const net::BodyReader& Body);    // 88/18
  void RevActivityList(const net::BodyReader& Body);  // 88/19
  void RevGoTo(const net::BodyReader& Body);          // 88/20
  void GoToClick();
  void GoToConfirmed();
  void PageDown();
  void PageUp();
  void ClearFlashed() { Flashed.reset(); }
  // Activity 1..100; nullptr for another number.
  const TActivityRecord* Activity(size_t Number) const;
  // The one byte of 88/14 sent.
  void SendGoTo(uint8_t Number);

  std::array<TActivityRecord, kMaxActivities + 1> Activities{};  // 1..100
  widgets::TQo_SelectText* ActivityList = nullptr;
  std::array<uint8_t, kMaxActivities + 1> RowActivity{};  // rows 1..100
  uint8_t SelectedRow = 0;
  uint8_t CalendarPage = 1, CalendarPageCount = 1;
  uint8_t Weekday = 0;
  uint8_t CurrentActivity = 0;
  std::bitset<kMaxActivities + 1> Flashed;
  bool GoToPending = false;
  uint8_t GoToActivity = 0;
  std::string RequestField;
  // The current time of day as HHMM; the clock's by default.
  std::function<uint16_t()> TimeOfDay;
  widgets::TQo_FixedButton *GoToButton = nullptr, *CloseButton = nullptr, *CloseSmallButton = nullptr;
  widgets::TQo_FixedButton *LeftButton = nullptr, *RightButton = nullptr;

 private:
  // The status notice of a row's activity; false when it may be gone to.
  bool RefusedByStatus() const;
};

// The program's one calendar, while it exists.
THJ_ActivityForm* ActivityForm();

// The group-88 handlers of the calendar and the forum panel.
void RegisterActivityHandlers(net::TFConnect& connect);

}  // namespace missions
