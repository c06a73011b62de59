/*
 * Passes notices and system chat lines on to the interface services. Notice texts are held as
 * UTF-8 and converted to Big5 here, whereas a chat line has to be Big5 already.
 */
#include "net/messages/notice_lines.h"

#include "base/big5_text.h"
#include "base/service.h"
#include "seams/chat.h"
#include "seams/widgets.h"

namespace net {

void ShowNotice(const std::optional<TimedNotice>& notice) {
  if (notice) base::Service<seams::Notices>().ShowText(base::Big5Text(notice->Utf8), static_cast<int32_t>(notice->Ms));
}

void ShowModalNotice(const std::optional<TimedNotice>& notice) {
  if (notice)
    base::Service<seams::Notices>().ShowModalText(base::Big5Text(notice->Utf8), static_cast<int32_t>(notice->Ms));
}

void SystemChatLine(const std::string& big5) { base::Service<seams::Chat>().AddTalkLine(0, big5, 0, 255); }

}  // namespace net
