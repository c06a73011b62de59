// The photo book's paging, page text, films and closing music.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "events/photo_book.h"

namespace {

using namespace events;

// The set is captured by value, so the returned predicate stays valid after the argument is gone.
TPhotoHeld Holding(std::set<int32_t> photos) {
  return [photos](int32_t n) { return photos.count(n) != 0; };
}

// A page holds 20 photos, so the highest one held decides: 61 gives (61 - 1) / 20 + 1 = 4. With
// none held there is still one page.
TEST(PhotoBook, PagesFollowTheHighestCollectedPhoto) {
  struct Case {
    const char* name;
    std::set<int32_t> held;
    int32_t pages;
  };
  const std::vector<Case> cases = {
      {"none collected", {}, 1},
      {"photo 20 fills page 1", {20}, 1},
      {"photo 21 opens page 2", {1, 21}, 2},
      {"sparse slots still count", {5, 61}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CountPhotoPages(200, Holding(c.held)), c.pages);
  }
  EXPECT_EQ(CountPhotoPages(10, Holding({21})), 1) << "only numbers up to the photo count";
}

TEST(PhotoBook, SlotsOfAPage) {
  const TPhotoHeld held = Holding({3, 20, 21});
  const auto page1 = PhotoPageSlots(1, 200, held);
  EXPECT_EQ(page1[3], 3);
  EXPECT_EQ(page1[20], 20);
  EXPECT_EQ(page1[1], 0) << "not collected: hidden";
  const auto page2 = PhotoPageSlots(2, 200, held);
  // Slots count from 1 on each page, so slot 1 of page 2 is photo 20 + 1.
  EXPECT_EQ(page2[1], 21);
  EXPECT_EQ(PhotoPageSlots(2, 20, held)[1], 0) << "past the photo count";
}

TEST(PhotoBook, PageTextAndFilms) {
  EXPECT_EQ(PhotoPageText(1, 1), "1/1");
  // Each further character moves the text 4 pixels left, which keeps it centred: 418 - 3 * 4 = 406
  // and 418 - 5 * 4 = 398.
  EXPECT_EQ(PhotoPageTextX("1/2"), 406);
  EXPECT_EQ(PhotoPageTextX("10/12"), 398);
  EXPECT_EQ(PhotoFilmName(7, 3, false), "M10007");
  EXPECT_EQ(PhotoFilmName(2, 4, true), "AW10002");
  EXPECT_EQ(PhotoFilmName(2, 3, true), "AM10002");
  // Only the first case replaces the given track; the others keep it and gain the extension.
  EXPECT_EQ(PhotoBookClosingMusic(60016, false, "BGM0002"), "BGM0031.wav");
  EXPECT_EQ(PhotoBookClosingMusic(60016, true, "BGM0002"), "BGM0002.wav");
  EXPECT_EQ(PhotoBookClosingMusic(11034, false, "BGM0003"), "BGM0003.wav");
}

}  // namespace
