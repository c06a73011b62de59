#pragma once
// The photo book (TPotoBookForm): the photos the player collected, twenty a
// page; a click plays the photo's film and the book comes back after it.
// Pages follow the highest collected photo.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"
#include "widgets/windows/panel.h"

namespace events {

inline constexpr int32_t kPhotosPerPage = 20;

// Whether photo n (1..photoCount) is collected.
using TPhotoHeld = std::function<bool(int32_t)>;

// The page of the highest collected photo; 1 when none is.
int32_t CountPhotoPages(int32_t photoCount, const TPhotoHeld& held);
// Slots 1..20 of page p: the photo number each shows, 0 for a hidden slot.
std::array<int32_t, kPhotosPerPage + 1> PhotoPageSlots(int32_t page, int32_t photoCount, const TPhotoHeld& held);
// "page/pages" and the x its first digit cell starts at (cells 8 wide,
// centred on 418).
std::string PhotoPageText(int32_t page, int32_t pages);
int32_t PhotoPageTextX(const std::string& text);
// The film of photo n: "M1" + four digits for body kind 3, else "W1"; its
// alternative film "AM1" / "AW1".
std::string PhotoFilmName(int32_t photo, uint8_t bodyKind, bool alternative);
// The photo with an alternative film and the mark that unlocks it.
inline constexpr int32_t kAlternativePhoto = 2;
inline constexpr uint16_t kAlternativeMark = 50337;
// The music file the book's closing plays: "BGM0031.wav" in scene 60016 out
// of the water, else the scene's own; empty when the scene has none.
std::string PhotoBookClosingMusic(uint16_t scene, bool swimming, const std::string& sceneMusic);

// What the book reads of the player and the mark table; the program's own
// by default.
struct TPhotoSource {
  int32_t PhotoCount = 0;
  TPhotoHeld Held;
  std::function<bool(uint16_t)> HoldsMark;  // by mark id
  uint8_t BodyKind = 3;
};

class TPotoBookForm : public widgets::TQo_FixedForm {
 public:
  TPotoBookForm();
  ~TPotoBookForm() override;

  void Open();
  void CountPages();
  void Hide() override;
  void PrevPage();
  void NextPage();
  void PhotoClick(int32_t tag);
  void Paint() override;
  void ClearSlots();
  void FillPage(int32_t page);
  // The slot's top-left on the screen (1..20).
  static TPoint SlotAt(int32_t slot);

  std::function<TPhotoSource()> Source;

  int32_t Background = -1;
  widgets::TQo_FixedButton *ExitButton = nullptr, *PrevButton = nullptr, *NextButton = nullptr;
  std::array<widgets::TQo_panel*, kPhotosPerPage + 1> PhotoSlots{};  // 1..20
  int32_t DigitStrip = -1;
  uint8_t Page = 1;
  int32_t PageCount = 1;
  uint8_t SkipNextClick = 0;
  std::string PendingFilm;
  uint8_t MusicOn = 0;

 private:
  int32_t CountedPages(const TPhotoSource& source) const;
};

TPotoBookForm* PhotoBookForm();
// The book opened by using its item: the first photo click after it is
// swallowed and the pages are counted afresh.
void UsePhotoBook();
// The frame's finish of a film chosen in the book: the second film, or the
// book again.
void PhotoBookReplay();
bool PhotoBookReplaySet();

}  // namespace events
