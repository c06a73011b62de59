/*
 * Exercises the web page form: its layout on resizing, the addresses it accepts and the hand-over
 * of the page to the user's browser. The fixture replaces the program starter with one that
 * records its arguments, so no browser is opened. Navigate stores an accepted address in Page, and
 * Show or ShowModal then passes it on, so Navigate has to come first.
 */
#include "shell/web/web_page_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/network/web_page.h"

namespace {

class WebPageFormTest : public ::testing::Test {
 protected:
  WebPageFormTest() {
    // The starter captures this, so the destructor has to replace it before the fixture's members
    // are gone.
    platform::SetProgramStarter([this](const std::vector<std::string>& argv) {
      started_.push_back(argv);
      return startWorks_;
    });
  }
  ~WebPageFormTest() override { platform::SetProgramStarter({}); }

  std::vector<std::vector<std::string>> started_;
  bool startWorks_ = true;
};

TEST_F(WebPageFormTest, TheBrowserIsPlacedInsideTheFormAtEverySize) {
  struct Case {
    int32_t width, height;
    TRect browser;
  };
  // The right edge is the width less 15 and the bottom the height less 35: 1024 by 748 gives 1009
  // and 713. For 10 by 30 both would be -5 and are held at 5, the left and top.
  const Case cases[] = {
      {800, 600, {5, 5, 785, 565}},
      {1024, 748, {5, 5, 1009, 713}},
      {10, 30, {5, 5, 5, 5}},  // smaller than its margins: empty, never inverted
  };
  shell::TForm2 form;
  EXPECT_EQ(form.Left, 0);
  EXPECT_EQ(form.Top, 0);
  EXPECT_EQ(form.WebBrowser1, (TRect{5, 5, 785, 565}));
  for (const Case& c : cases) {
    form.FormResize(c.width, c.height);
    EXPECT_EQ(form.WebBrowser1, c.browser) << c.width << "x" << c.height;
  }
}

// Only operator addresses are loaded; a refused one leaves the page as it was.
TEST_F(WebPageFormTest, OnlyWebAddressesAreLoaded) {
  shell::TForm2 form;
  ASSERT_TRUE(form.Navigate("https://example.org/vote"));
  for (const char* refused : {"index1.html", "file:///etc/passwd", "javascript:alert(1)", "https://a b", ""}) {
    EXPECT_FALSE(form.Navigate(refused)) << refused;
    EXPECT_EQ(form.Page, "https://example.org/vote") << refused;
  }
  // The scheme is matched without regard to case, and the address is stored as it was written.
  EXPECT_TRUE(form.Navigate("HTTP://example.org/sale"));
  EXPECT_EQ(form.Page, "HTTP://example.org/sale");
}

// Showing hands the page to the user's browser as one argument, modal or not.
TEST_F(WebPageFormTest, ShowingOpensThePageInTheUsersBrowser) {
  shell::TForm2 form;
  EXPECT_FALSE(form.Show());  // nothing loaded yet
  EXPECT_TRUE(started_.empty());
  ASSERT_TRUE(form.Navigate("https://example.org/?a=1&b=2"));
  EXPECT_TRUE(form.Show());
  EXPECT_TRUE(form.ShowModal());
  ASSERT_EQ(started_.size(), 2u);
  for (const auto& argv : started_) {
    ASSERT_FALSE(argv.empty());
    EXPECT_EQ(argv.back(), "https://example.org/?a=1&b=2");
    EXPECT_EQ(argv.size(), 2u);
  }
  // With a page loaded, a starter that reports failure still makes Show return false.
  startWorks_ = false;
  EXPECT_FALSE(form.Show());
}

}  // namespace
