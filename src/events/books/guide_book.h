#pragma once
// TfirstBookForm: the guide book of thirteen double pages, two maps each,
// with their pictures, items and the teleport and request buttons.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace platform {
class FileSystem;
}

namespace events {

// What the teleport checks of the player, in the order it refuses.
struct TGuideState {
  bool NoTeleportScene = false;
  bool MiniGameOrPending = false;
  bool Stall = false;
  bool Vehicle = false;
  bool Gathering = false;
  bool Fight = false;
  bool AutoAttack = false;
  bool Team = false;
  bool BeginnerDone = false;
  uint16_t ItemInSlot = 0;  // the item of ItemSlot
  bool SlotUsable = false;
};

// The refusal of a teleport, in the book's order: its text (Big5; empty:
// nothing said) and time; none when the teleport may go on.
struct TGuideRefusal {
  std::string Text;
  int32_t Ms = 0;
};
bool TeleportRefused(const TGuideState& state, const std::string& beginnerName, TGuideRefusal& refusal);

struct TGuideName {
  int32_t Number = 0;
  std::string Name;
};
// Reads "txt\GuideName.txt": the first line skipped, then "number,name".
// A bad line or more than 26 lines stops the reading; `badLine` gets the
// line number (0 when none).
std::array<TGuideName, 27> ReadGuideNames(std::string_view text, int32_t& badLine);

class TfirstBookForm : public widgets::TQo_FixedForm {
 public:
  static constexpr uint8_t kPages = 13;
  static constexpr size_t kItemsPerMap = 10;

  TfirstBookForm();
  ~TfirstBookForm() override;

  void Open();
  void Hide() override;
  void PageUp();
  void PageDown();
  void Paint() override;
  void DrawContent();
  void MouseMove(uint8_t Shift, int32_t AX, int32_t AY) override;
  void TeleportClick(bool right);
  void RequestClick(bool right);
  void Teleport();
  void LoadNames(const platform::FileSystem& files);
  // The maps of the double page: 2p - 1 and 2p.
  uint8_t LeftMap() const { return static_cast<uint8_t>(2 * Page - 1); }
  uint8_t RightMap() const { return static_cast<uint8_t>(2 * Page); }
  static const std::array<uint16_t, 11>& MapItems(int map);

  // What the teleport reads; the program's own by default.
  std::function<TGuideState()> State;

  uint8_t Page = 1;
  int32_t BackgroundPicture = -1;
  std::array<int32_t, 4> PagePictures{-1, -1, -1, -1};  // left, right, left title, right title
  std::array<int32_t, 2 * kItemsPerMap> ItemIcons{};
  int32_t ItemFramePicture = -1;
  uint8_t TargetMap = 0;  // also known as GuideTarget
  uint8_t ItemSlot = 0;   // also known as GuideSlot
  std::string RequestText;
  std::array<TGuideName, 27> GuideNames{};
  std::array<std::string, 3> PageNames;
  widgets::TQo_FixedButton *CloseButton = nullptr, *UpButton = nullptr, *DownButton = nullptr,
                           *LowerCloseButton = nullptr;
  std::array<widgets::TQo_FixedButton*, 2> JumpButtons{}, LeaveButtons{};

 private:
  uint8_t bookOpen_ = 0;  // the player's book-open flag as the book set it
  void LoadPage();
  void SetPageNames();
};

TfirstBookForm* FirstBookForm();
// The program's guide book opened, by the server or by a teleport item in
// a bag slot (0 none).
void OpenGuideBook(uint8_t itemSlot);

}  // namespace events
