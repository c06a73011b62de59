// The photo book's paging, page text, films and closing music.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "events/films/photo_book.h"

namespace {

using events::CountPhotoPages;
using events::kAlternativeMark;
using events::kPhotosPerPage;
using events::PhotoBookClosingMusic;
using events::PhotoFilmName;
using events::PhotoPageSlots;
using events::PhotoPageText;
using events::PhotoPageTextX;
using events::TPhotoHeld;
using events::TPhotoSource;
using events::TPotoBookForm;

TPhotoHeld Holding(std::set<int32_t> photos) {
  return [photos](int32_t n) { return photos.count(n) != 0; };
}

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
  EXPECT_EQ(page2[1], 21);
  EXPECT_EQ(PhotoPageSlots(2, 20, held)[1], 0) << "past the photo count";
}

TEST(PhotoBook, PageTextAndFilms) {
  EXPECT_EQ(PhotoPageText(1, 1), "1/1");
  EXPECT_EQ(PhotoPageTextX("1/2"), 406);
  EXPECT_EQ(PhotoPageTextX("10/12"), 398);
  EXPECT_EQ(PhotoFilmName(7, 3, false), "M10007");
  EXPECT_EQ(PhotoFilmName(2, 4, true), "AW10002");
  EXPECT_EQ(PhotoFilmName(2, 3, true), "AM10002");
  EXPECT_EQ(PhotoBookClosingMusic(60016, false, "BGM0002"), "BGM0031.wav");
  EXPECT_EQ(PhotoBookClosingMusic(60016, true, "BGM0002"), "BGM0002.wav");
  EXPECT_EQ(PhotoBookClosingMusic(11034, false, "BGM0003"), "BGM0003.wav");
}

// The window over a source of its own: the highest photo 21 makes two
// pages, the arrows stop at the ends, slots show only collected photos, the
// click after the item's use is swallowed, and photo 2 with its mark held
// queues the alternative film of the body kind; the chosen film hides the
// book without closing it.
TEST(PhotoBook, TheWindowPagesAndChoosesFilms) {
  TPotoBookForm book;
  book.Source = [] {
    TPhotoSource source;
    source.PhotoCount = 25;
    source.Held = Holding({2, 21});
    source.HoldsMark = [](uint16_t id) { return id == kAlternativeMark; };
    source.BodyKind = 4;
    return source;
  };
  const auto shown = [&book] {
    std::vector<int32_t> slots;
    for (int32_t k = 1; k <= kPhotosPerPage; ++k)
      if (book.PhotoSlots[static_cast<size_t>(k)]->Visible) slots.push_back(k);
    return slots;
  };
  book.CountPages();
  EXPECT_EQ(book.PageCount, 2);
  book.ClearSlots();
  book.FillPage(book.Page);
  EXPECT_EQ(shown(), std::vector<int32_t>{2});
  book.PrevPage();
  EXPECT_EQ(book.Page, 1);
  book.NextPage();
  EXPECT_EQ(book.Page, 2);
  EXPECT_EQ(shown(), std::vector<int32_t>{1}) << "photo 21";
  book.NextPage();
  EXPECT_EQ(book.Page, 2);
  EXPECT_EQ(TPotoBookForm::SlotAt(20), (TPoint{612, 409}));

  book.Visible = 1;
  book.SkipNextClick = 1;
  book.PhotoClick(1);
  EXPECT_EQ(book.SkipNextClick, 0);
  EXPECT_EQ(book.Visible, 1) << "swallowed";
  book.PrevPage();
  book.PhotoClick(2);
  EXPECT_EQ(book.PendingFilm, "AW10002");
  EXPECT_EQ(book.Visible, 0);
}

}  // namespace
