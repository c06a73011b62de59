#include "shell/web/forum_service.h"

#include <cstdint>
#include <string>
#include <utility>

#include "platform/network/web_page.h"
#include "platform/network/web_request.h"
#include "platform/system/log.h"
#include "platform/system/text_codec.h"

namespace shell {

namespace {

// The service's namespace and its forum-topics operation; the SOAP action
// is the two joined.
constexpr std::string_view kNamespace = "http://tempuri.org/";
constexpr std::string_view kOperation = "GetForumTopics";

std::string& ForumServiceSetting() {
  static std::string address;
  return address;
}

std::string RequestBody() {
  return std::string(
             "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
             "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><") +
         std::string(kOperation) + " xmlns=\"" + std::string(kNamespace) + "\"/></soap:Body></soap:Envelope>";
}

// ---- the reader: just enough XML for a SOAP answer of strings

std::string_view LocalName(std::string_view name) {
  const size_t colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

void AppendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | c >> 6), out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | c >> 12), out += char(0x80 | (c >> 6 & 0x3F)), out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | c >> 18), out += char(0x80 | (c >> 12 & 0x3F)), out += char(0x80 | (c >> 6 & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

// One entity after its "&" up to its ";"; false when unknown or malformed.
bool DecodeEntity(std::string_view entity, std::string& out) {
  constexpr std::pair<std::string_view, char> kNamed[] = {
      {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
  for (const auto& [name, c] : kNamed) {
    if (entity != name) continue;
    out += c;
    return true;
  }
  if (entity.size() < 2 || entity[0] != '#') return false;
  const bool hex = entity[1] == 'x';
  std::string_view digits = entity.substr(hex ? 2 : 1);
  if (digits.empty() || digits.size() > 8) return false;
  uint32_t c = 0;
  for (char d : digits) {
    int v = d >= '0' && d <= '9'          ? d - '0'
            : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10
            : hex && d >= 'A' && d <= 'F' ? d - 'A' + 10
                                          : -1;
    if (v < 0) return false;
    c = c * (hex ? 16 : 10) + uint32_t(v);
  }
  if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
  AppendUtf8(out, c);
  return true;
}

class TReader {
 public:
  explicit TReader(std::string_view xml) : s_(xml) {}

  std::optional<std::vector<std::string>> Strings() {
    // The result element of the operation; a fault anywhere is the end.
    for (size_t at = s_.find('<'); at != std::string_view::npos; at = s_.find('<', pos_)) {
      pos_ = at;
      const std::optional<TTag> tag = Tag();
      if (!tag) return std::nullopt;
      if (tag->End || tag->Special) continue;
      const std::string_view local = LocalName(tag->Name);
      if (local == "Fault") return std::nullopt;
      if (local.size() <= 6 || !local.ends_with("Result")) continue;
      if (tag->Empty) return std::vector<std::string>{};
      return Items(tag->Name);
    }
    return std::nullopt;
  }

 private:
  struct TTag {
    std::string_view Name;
    bool End = false, Empty = false, Special = false;  // </x>, <x/>, <?..?> or <!..>
  };

  // The tag at pos_, pos_ left after its ">".
  std::optional<TTag> Tag() {
    TTag tag;
    if (s_.compare(pos_, 2, "<?") == 0 || s_.compare(pos_, 2, "<!") == 0) {
      const size_t end = s_.find('>', pos_);
      if (end == std::string_view::npos) return std::nullopt;
      pos_ = end + 1;
      tag.Special = true;
      return tag;
    }
    ++pos_;
    if (pos_ < s_.size() && s_[pos_] == '/') tag.End = true, ++pos_;
    const size_t start = pos_;
    while (pos_ < s_.size() && s_[pos_] != '>' && s_[pos_] != '/' && !IsBlank(s_[pos_])) ++pos_;
    tag.Name = s_.substr(start, pos_ - start);
    if (tag.Name.empty()) return std::nullopt;
    char quote = 0;
    for (; pos_ < s_.size(); ++pos_) {
      const char c = s_[pos_];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        tag.Empty = pos_ > start && s_[pos_ - 1] == '/';
        ++pos_;
        return tag;
      }
    }
    return std::nullopt;
  }

  static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

  // The string elements up to the end tag of the result element.
  std::optional<std::vector<std::string>> Items(std::string_view resultName) {
    std::vector<std::string> items;
    for (;;) {
      while (pos_ < s_.size() && IsBlank(s_[pos_])) ++pos_;
      if (pos_ >= s_.size() || s_[pos_] != '<') return std::nullopt;
      const std::optional<TTag> tag = Tag();
      if (!tag || tag->Special) return std::nullopt;
      if (tag->End) {
        if (tag->Name != resultName) return std::nullopt;
        return items;
      }
      if (LocalName(tag->Name) != "string") return std::nullopt;
      std::string text;
      if (!tag->Empty && !Text(tag->Name, text)) return std::nullopt;
      items.push_back(std::move(text));
    }
  }

  // Character data, entities and CDATA sections up to the element's end tag.
  bool Text(std::string_view name, std::string& out) {
    while (pos_ < s_.size()) {
      const char c = s_[pos_];
      if (c == '&') {
        const size_t end = s_.find(';', pos_);
        if (end == std::string_view::npos || !DecodeEntity(s_.substr(pos_ + 1, end - pos_ - 1), out)) return false;
        pos_ = end + 1;
      } else if (s_.compare(pos_, 9, "<![CDATA[") == 0) {
        const size_t end = s_.find("]]>", pos_ + 9);
        if (end == std::string_view::npos) return false;
        out.append(s_.substr(pos_ + 9, end - pos_ - 9));
        pos_ = end + 3;
      } else if (c == '<') {
        const std::optional<TTag> tag = Tag();
        return tag && tag->End && tag->Name == name;
      } else {
        out += c;
        ++pos_;
      }
    }
    return false;
  }

  std::string_view s_;
  size_t pos_ = 0;
};

// One topic's four lines (UTF-8), cut on characters before any Big5 byte exists.
std::optional<std::vector<std::string>> CutTopic(std::string_view s) {
  constexpr size_t npos = std::string_view::npos;
  std::vector<std::string> lines;
  const size_t link = s.find("http:"), linkEnd = s.find("'>");
  if (link == npos || linkEnd == npos || linkEnd < link) return std::nullopt;
  lines.emplace_back(s.substr(link, linkEnd - link));
  s.remove_prefix(linkEnd + 1);
  const size_t open = s.find('['), close = s.find(']');
  if (open == npos || close == npos || close < open || close + 2 > s.size()) return std::nullopt;
  lines.emplace_back(s.substr(open + 1, close - open - 1));
  s.remove_prefix(close + 2);
  const size_t blank = s.find(' ');
  if (blank == npos) return std::nullopt;
  lines.emplace_back(s.substr(0, blank));
  s.remove_prefix(blank + 1);
  const size_t tag = s.find('<');
  if (tag == npos) return std::nullopt;
  lines.emplace_back(s.substr(0, tag));
  return lines;
}

}  // namespace

std::optional<std::vector<std::string>> ReadForumAnswer(std::string_view Xml) { return TReader(Xml).Strings(); }

std::optional<std::string> CutForumTopics(const std::vector<std::string>& Topics) {
  std::string text;
  for (const std::string& topic : Topics) {
    const std::optional<std::vector<std::string>> lines = CutTopic(topic);
    if (!lines) return std::nullopt;
    for (const std::string& line : *lines) {
      const std::optional<std::string> big5 = platform::Utf8ToBig5(line);
      if (!big5) return std::nullopt;
      text += *big5;
      text += '\r';
    }
  }
  return text;
}

std::string ForumTextOf(std::string_view Xml) {
  const std::optional<std::vector<std::string>> topics = ReadForumAnswer(Xml);
  if (!topics) return {};
  return CutForumTopics(*topics).value_or(std::string());
}

bool SetForumService(std::string_view Address) {
  if (!Address.empty() && !platform::IsWebAddress(Address)) return false;
  ForumServiceSetting() = Address;
  return true;
}

const std::string& ForumService() { return ForumServiceSetting(); }

TGetUrl::TGetUrl() = default;
TGetUrl::~TGetUrl() = default;

void TGetUrl::GetForumUrl(std::function<void(const std::string&)> Done) {
  if (ForumService().empty()) {
    Done({});
    return;
  }
  waiting_.push_back(std::move(Done));
  if (request_) return;
  const std::string action = "SOAPAction: \"" + std::string(kNamespace) + std::string(kOperation) + "\"";
  request_ = std::make_unique<platform::WebRequest>(ForumService(), RequestBody(),
                                                    std::vector<std::string>{"Content-Type: text/xml", action});
}

void TGetUrl::Poll() {
  if (!request_ || request_->Poll() == platform::WebRequest::State::Running) return;
  std::string text;
  if (request_->GetState() == platform::WebRequest::State::Done) {
    text = ForumTextOf(request_->Answer());
    if (text.empty()) platform::LogInfo("forum topics: the answer held no topics or was not understood");
  } else {
    platform::LogInfo("forum topics: " + request_->Fault());
  }
  request_.reset();
  for (auto& done : std::exchange(waiting_, {})) done(text);
}

}  // namespace shell
