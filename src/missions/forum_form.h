#pragma once
// THJ_ForumForm: the forum's twelve newest topics from the web service, a
// topic's page opened in the browser on a click (reported with 88/20), the
// flash of the forum button (88/25) and the experience a reading gains (88/28).
// The service answers on a later frame; the panel shows at once, empty.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net

namespace missions {

class THJ_ForumForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 564, kHeight = 384;
  static constexpr size_t kTopics = 12, kReadTitles = 20;
  // An answer longer than this is no topic list and is dropped whole.
  static constexpr size_t kMaxAnswer = 64 * 1024;

  THJ_ForumForm();
  ~THJ_ForumForm() override;

  void Paint() override;
  void Click() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  bool PassesWhileHidden() const override { return true; }
  void Show() override;

  void FetchTopics();
  // The service's answer to the ask numbered Ask; an older ask's is dropped.
  void ApplyTopics(uint64_t Ask, std::string_view Text);
  void OpenTopic(size_t Number);
  // The topic whose title area holds the screen point; 0 for none.
  size_t TopicAt(int32_t X, int32_t Y) const;

  void RevForumNews(const net::BodyReader& Body);   // 88/25
  void RevExperience(const net::BodyReader& Body);  // 88/28

  std::array<std::string, kTopics + 1> TopicLinks, TopicKinds, TopicHeads, TopicTitles;  // 1..12
  std::array<uint8_t, kTopics + 1> TopicRead{};
  uint8_t ClickedTopic = 0;
  struct TReadTitle {
    std::string Title;
    bool Read = false;
  };
  std::array<TReadTitle, kReadTitles> ReadTitles{};
  uint64_t LastAsk = 0;
  TPoint Pointer{-1, -1};  // the pointer on the screen, as the last frame saw it
  widgets::TQo_FixedButton *CloseButton = nullptr, *CloseSmallButton = nullptr;
};

// The program's one forum panel, while it exists.
THJ_ForumForm* ForumForm();

// 88/25 and 88/28.
void RegisterForumHandlers(net::TFConnect& connect);

}  // namespace missions
