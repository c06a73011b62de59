/*
 * Keeps a panel of forum topics filled from a web answer and turns pointer positions into clicks
 * on them. Show clears the topic arrays and asks the service; the answer finds the panel again
 * through ForumForm and goes to ApplyTopics, which cuts it into four fields a topic. FramePass
 * stores the pointer, and both Click and Paint hand it to TopicAt, so the highlighted title is the
 * one a click opens. OpenTopic marks a topic read, and ReadTitles carries that mark, keyed by
 * title, over to later fetches.
 */
#include "missions/forum_form.h"

#include <string>

#include "base/big5_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "media/text/text_writer.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/missions/activity_messages.h"
#include "net/protocol.h"
#include "platform/network/web_page.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/navigation.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/input_device.h"

namespace missions {
namespace {

THJ_ForumForm* g_forumForm = nullptr;

constexpr TColor kOrange = 0x1594FF, kGreen = 0x008000, kPurple = 0x800080;
constexpr int32_t kTitleDx = 104, kGlyphWidth = 6, kGlyphHeight = 12;

// The codes "1" to "4" become Big5 names; any other text is shown as it came.
std::string KindName(const std::string& kind) {
  static const char* const kNames[] = {"心得", "閒聊", "情報", "問題"};
  if (kind.size() == 1 && kind[0] >= '1' && kind[0] <= '4') return base::Big5Text(kNames[kind[0] - '1']);
  return kind;
}

// The top left of topic n's line, relative to the panel.
TPoint TopicOrigin(size_t n) {
  // Topics fill blocks of three: 1-3 and 4-6 on the left, 7-9 and 10-12 on the right. Topic 8
  // gives block 2, row 1, hence (306, 165).
  const size_t block = (n - 1) / 3, row = (n - 1) % 3;
  return {block < 2 ? 33 : 306, (block % 2 == 0 ? 145 : 246) + static_cast<int32_t>(row) * 20};
}

}  // namespace

THJ_ForumForm* ForumForm() { return g_forumForm; }

THJ_ForumForm::THJ_ForumForm() {
  Name = "THJ_ForumForm";
  SetPicture("Form_forum_1", (800 - kWidth) / 2, (600 - kHeight) / 2, kWidth, kHeight, 0, 0, 0, 0, 0);
  Visible = 0;
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", 238, 317, 88, 25);
  CloseSmallButton = widgets::PictureButton(this, "Btn_Close_s_1", 540, 23, 17, 17);
  for (auto* b : {CloseButton, CloseSmallButton}) b->OnClick = [this] { Hide(); };
  g_forumForm = this;
}

THJ_ForumForm::~THJ_ForumForm() {
  // Cleared only if it still points here, so destroying an older panel does not unregister a newer
  // one.
  if (g_forumForm == this) g_forumForm = nullptr;
}

void THJ_ForumForm::Show() {
  FetchTopics();
  widgets::TQo_FixedForm::Show();
}

void THJ_ForumForm::FetchTopics() {
  for (auto* list : {&TopicLinks, &TopicKinds, &TopicHeads, &TopicTitles}) list->fill("");
  TopicRead.fill(0);
  // The callback keeps its own copy of the number. A second fetch raises LastAsk, after which the
  // first answer no longer matches and cannot overwrite the newer list.
  const uint64_t ask = ++LastAsk;
  // The panel may be gone when the answer comes: it is found again then.
  base::Service<seams::MainForm>().GetForumUrl([ask](const std::string& text) {
    if (THJ_ForumForm* form = ForumForm()) form->ApplyTopics(ask, text);
  });
}

void THJ_ForumForm::ApplyTopics(uint64_t ask, std::string_view text) {
  if (ask != LastAsk) return;
  if (text.size() > kMaxAnswer) {
    platform::LogWarning("forum answer of " + std::to_string(text.size()) + " bytes dropped");
    return;
  }
  size_t at = 0;
  // Takes the text up to the next carriage return and steps past it; at the end of the answer it
  // yields "", so a last topic cut short gets empty fields.
  const auto field = [&]() -> std::string {
    if (at >= text.size()) return "";
    const size_t end = text.find('\r', at);
    const std::string_view f = text.substr(at, end == std::string_view::npos ? text.size() - at : end - at);
    at = end == std::string_view::npos ? text.size() : end + 1;
    std::string out(f);
    // The cast matters: Big5 bytes from 0x80 up would be negative in a signed char and be erased
    // as control characters. A line feed after the carriage return is dropped here too.
    std::erase_if(out, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    return out;
  };
  for (size_t n = 1; n <= kTopics && at < text.size(); ++n) {
    // Each call moves on by one field, so these four reads must keep the order link, kind, head,
    // title.
    TopicLinks[n] = field();
    TopicKinds[n] = KindName(field());
    TopicHeads[n] = field();
    std::string title = field();
    if (title.size() > 22) title = base::CutForDisplay(title, 20) + "...";
    TopicTitles[n] = title;
    TopicRead[n] = 0;
    bool known = false;
    // Titles are compared in their shortened form, the same form OpenTopic looks for.
    for (const TReadTitle& entry : ReadTitles) {
      if (entry.Title.empty() || entry.Title != title) continue;
      known = true;
      TopicRead[n] = entry.Read ? 1 : 0;
    }
    if (known || title.empty()) continue;
    // A new title takes the first free slot. With all 20 taken it is still listed, but its read
    // mark is lost at the next fetch.
    for (TReadTitle& entry : ReadTitles) {
      if (!entry.Title.empty()) continue;
      entry.Title = title;
      break;
    }
  }
}

void THJ_ForumForm::OpenTopic(size_t n) {
  if (n < 1 || n > kTopics) return;
  if (!platform::IsWebAddress(TopicLinks[n])) {
    platform::LogWarning("forum topic " + std::to_string(n) + " not opened: not a web address");
    return;
  }
  // A browser that does not start is only logged: the topic still counts as read and is reported,
  // unlike a refused address above.
  if (!platform::OpenWebPage(TopicLinks[n])) platform::LogWarning("forum topic not opened: no browser started");
  TopicRead[n] = 1;
  ClickedTopic = static_cast<uint8_t>(n);
  net::SendActivityWord(20, ClickedTopic);
  for (TReadTitle& entry : ReadTitles)
    if (!entry.Title.empty() && entry.Title == TopicTitles[n]) entry.Read = true;
}

size_t THJ_ForumForm::TopicAt(int32_t x, int32_t y) const {
  const TPoint at = GetScreenPos();
  for (size_t n = 1; n <= kTopics; ++n) {
    const TPoint o = TopicOrigin(n);
    const int32_t left = at.X + o.X + kTitleDx, top = at.Y + o.Y;
    // Six pixels a byte: a 20-byte title is 120 wide. An empty title has width 0 and cannot be
    // hit.
    const int32_t width = kGlyphWidth * static_cast<int32_t>(TopicTitles[n].size());
    if (x >= left && x < left + width && y >= top && y < top + kGlyphHeight) return n;
  }
  return 0;
}

void THJ_ForumForm::Click() {
  widgets::TQo_FixedForm::Click();
  if (const size_t n = TopicAt(Pointer.X, Pointer.Y)) OpenTopic(n);
}

void THJ_ForumForm::FramePass(widgets::TQo_HInputDevice& Device) {
  // Stored before the base pass, so whatever that pass triggers already sees this frame's
  // position.
  Pointer = Device.GetMousePos();
  widgets::TQo_FixedForm::FramePass(Device);
}

void THJ_ForumForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  if (!Visible) return;
  const TPoint at = GetScreenPos();
  const size_t hovered = TopicAt(Pointer.X, Pointer.Y);
  const auto text = [](int32_t x, int32_t y, uint8_t effect, TColor colour, TColor edge, const std::string& t) {
    media::TextWriter.TextOutSmall(x, y, effect, colour, edge, 0, 12, t, nullptr, 0);
  };
  for (size_t n = 1; n <= kTopics; ++n) {
    const TPoint o = TopicOrigin(n);
    const int32_t x = at.X + o.X, y = at.Y + o.Y;
    text(x, y, 0, kOrange, 0, TopicHeads[n]);
    text(x + 64, y, 0, kGreen, 0, "<" + TopicKinds[n] + ">");
    // A hovered title turns white and keeps its read or unread colour as the edge.
    const TColor colour = TopicRead[n] ? kPurple : kBlue;
    if (n == hovered)
      text(x + kTitleDx, y, 2, kWhite, colour, TopicTitles[n]);
    else
      text(x + kTitleDx, y, 0, colour, 0, TopicTitles[n]);
  }
}

void THJ_ForumForm::RevForumNews(const net::BodyReader& body) {
  if (body.U8(2) != 1) base::Service<seams::Navigation>().FlashForumButton();
}

void THJ_ForumForm::RevExperience(const net::BodyReader& body) {
  const uint32_t amount = body.U32(2);
  if (amount == 0) return;
  const player::TPlayer* me = player::LocalPlayer();
  // Name and wording are cut together; the amount is added afterwards so that a long name cannot
  // shorten it.
  const std::string line = base::CutForDisplay((me ? me->Name : std::string()) + base::Big5Text(" 得到經驗值:"), 29);
  widgets::NoticeBoxes().ShowText(line + std::to_string(amount), 2000);
}

void RegisterForumHandlers(net::TFConnect& connect) {
  // The panel is looked up at each message, not at registration, so the receivers may be
  // registered before it is made and outlive it.
  const auto to = [](void (THJ_ForumForm::*handler)(const net::BodyReader&), int sub) {
    return [handler, sub](const net::BodyReader& body) {
      if (THJ_ForumForm* form = ForumForm()) return (form->*handler)(body);
      platform::LogWarning("88/" + std::to_string(sub) + " dropped: the forum panel is not made");
    };
  };
  connect.RegisterReceiver(net::MsgActivity, 25, to(&THJ_ForumForm::RevForumNews, 25));
  connect.RegisterReceiver(net::MsgActivity, 28, to(&THJ_ForumForm::RevExperience, 28));
}

}  // namespace missions
