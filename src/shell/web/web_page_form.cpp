#include "shell/web/web_page_form.h"

#include <algorithm>

#include "platform/network/web_page.h"
#include "platform/system/log.h"

namespace shell {

namespace {

TForm2* gWebPageForm = nullptr;

}  // namespace

TForm2::TForm2() { FormResize(FormWidth, FormHeight); }

void TForm2::FormResize(int32_t width, int32_t height) {
  FormWidth = width;
  FormHeight = height;
  // A form too small for its margins gets an empty browser, never a negative one.
  WebBrowser1 = {5, 5, 5 + std::max(0, width - 20), 5 + std::max(0, height - 40)};
}

bool TForm2::Navigate(std::string_view address) {
  if (!platform::IsWebAddress(address)) {
    platform::LogWarning("web page form: not an http or https address");
    return false;
  }
  Page = address;
  return true;
}

bool TForm2::Show() {
  if (Page.empty()) return false;
  return platform::OpenWebPage(Page);
}

TForm2* WebPageForm() { return gWebPageForm; }
void SetWebPageForm(TForm2* form) { gWebPageForm = form; }

}  // namespace shell
