#pragma once
// The web-page form. Every page the program shows in it is the operator's
// (the official site, the vote page, the sale site), so it hands the page to
// the user's own browser instead of embedding one; the local announcement
// page is the announcement form's, shown there as text. It lives for the
// whole program and is shown on demand.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/types.h"

namespace shell {

class TForm2 {
 public:
  // FormCreate: the form at (0, 0), 800x600, and its browser placed in it.
  TForm2();

  // The browser's placement again, for the form's new size.
  void FormResize(int32_t width, int32_t height);
  // Loads a page into WebBrowser1: only an http or https address is taken;
  // anything else is refused (logged) and the form keeps its page.
  bool Navigate(std::string_view address);
  // Shows the page in the user's browser. The browser is a program of its
  // own, so the modal showing of full-screen mode blocks nothing either:
  // both come to this. False without a page or when no browser starts.
  bool Show();
  bool ShowModal() { return Show(); }

  std::string Caption;
  int32_t Left = 0, Top = 0, FormWidth = 800, FormHeight = 600;
  TRect WebBrowser1;  // left, top, right, bottom (exclusive)
  std::string Page;   // the address loaded last
};

// The program's one web-page form; nullptr while there is none.
TForm2* WebPageForm();
void SetWebPageForm(TForm2* form);

}  // namespace shell
