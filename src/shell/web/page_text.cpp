#include "shell/web/page_text.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/system/text_codec.h"

namespace shell {

namespace {

// What an element does to the lines around it.
enum class TRole : uint8_t {
  Inline,     // its text runs on
  Skipped,    // neither it nor anything in it is shown
  Line,       // starts and ends a line
  Paragraph,  // stands apart by a blank line
  Break,      // <br>
  Cell,       // a table cell: a space from the one before
  Pre,        // a paragraph whose spaces and line ends count
};

TRole RoleOf(std::string_view name) {
  static constexpr std::pair<std::string_view, TRole> kRoles[] = {
      {"head", TRole::Skipped},     {"script", TRole::Skipped},
      {"style", TRole::Skipped},    {"title", TRole::Skipped},
      {"noscript", TRole::Skipped}, {"template", TRole::Skipped},
      {"br", TRole::Break},         {"td", TRole::Cell},
      {"th", TRole::Cell},          {"pre", TRole::Pre},
      {"listing", TRole::Pre},      {"xmp", TRole::Pre},
      {"p", TRole::Paragraph},      {"h1", TRole::Paragraph},
      {"h2", TRole::Paragraph},     {"h3", TRole::Paragraph},
      {"h4", TRole::Paragraph},     {"h5", TRole::Paragraph},
      {"h6", TRole::Paragraph},     {"ul", TRole::Paragraph},
      {"ol", TRole::Paragraph},     {"dl", TRole::Paragraph},
      {"menu", TRole::Paragraph},   {"dir", TRole::Paragraph},
      {"table", TRole::Paragraph},  {"blockquote", TRole::Paragraph},
      {"hr", TRole::Paragraph},     {"div", TRole::Line},
      {"li", TRole::Line},          {"tr", TRole::Line},
      {"dt", TRole::Line},          {"dd", TRole::Line},
      {"center", TRole::Line},      {"form", TRole::Line},
      {"address", TRole::Line},     {"caption", TRole::Line},
      {"fieldset", TRole::Line},    {"legend", TRole::Line},
      {"section", TRole::Line},     {"article", TRole::Line},
      {"header", TRole::Line},      {"footer", TRole::Line},
      {"nav", TRole::Line},         {"aside", TRole::Line},
      {"main", TRole::Line},        {"figure", TRole::Line},
      {"figcaption", TRole::Line},  {"body", TRole::Line},
  };
  for (const auto& [element, role] : kRoles)
    if (element == name) return role;
  return TRole::Inline;
}

// A space that white space next to it does not swallow (&nbsp; and the
// spaces of <pre>); shown as a plain space.
constexpr std::string_view kHardSpace = "\xC2\xA0";

// The lines as they are laid out. The line being filled is UTF-8; finished
// lines are in the page's code.
class TLines {
 public:
  explicit TLines(TPageCode code) : code_(code) {}

  void Text(std::string_view utf8, bool pre) {
    for (size_t i = 0; i < utf8.size(); ++i) {
      const auto c = static_cast<uint8_t>(utf8[i]);
      if (pre && c == '\n') {
        Break();
      } else if (pre && (c == ' ' || c == '\t')) {
        line_ += kHardSpace;
      } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
        Space();
      } else if (c >= 0x20 && c != 0x7F) {
        line_ += static_cast<char>(c);
      }
    }
  }
  // One soft space, none at the start of a line or after another.
  void Space() {
    if (!line_.empty() && line_.back() != ' ') line_ += ' ';
  }
  void EndLine() { Flush(); }
  void Gap() {
    Flush();
    gap_ = !lines_.empty();
  }
  // A line that ends even when empty, as a blank line.
  void Break() {
    if (!Flush() && !lines_.empty() && !lines_.back().empty()) lines_.emplace_back();
  }
  std::vector<std::string> Take() {
    Flush();
    while (!lines_.empty() && lines_.back().empty()) lines_.pop_back();
    return std::move(lines_);
  }

 private:
  // Ends the line when it holds something; false when it was blank.
  bool Flush() {
    std::string_view text = line_;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) {
      line_.clear();
      return false;
    }
    if (gap_ && !lines_.empty() && !lines_.back().empty()) lines_.emplace_back();
    gap_ = false;
    lines_.push_back(Encode(text));
    line_.clear();
    return true;
  }

  std::optional<std::string> Convert(std::string_view utf8) const {
    return code_ == TPageCode::Gb2312 ? platform::Utf8ToGb2312(utf8) : platform::Utf8ToBig5(utf8);
  }

  // Hard spaces become plain ones; a character without a form in the code
  // becomes '?'.
  std::string Encode(std::string_view utf8) const {
    std::string plain;
    for (size_t i = 0; i < utf8.size(); ++i) {
      if (utf8.substr(i).starts_with(kHardSpace)) {
        plain += ' ';
        ++i;
      } else {
        plain += utf8[i];
      }
    }
    if (auto whole = Convert(plain)) return std::move(*whole);
    std::string out;
    for (size_t i = 0; i < plain.size();) {
      const auto lead = static_cast<uint8_t>(plain[i]);
      const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      const std::optional<std::string> one = Convert(plain.substr(i, length));
      out += one ? *one : "?";
      i += length;
    }
    return out;
  }

  TPageCode code_;
  std::vector<std::string> lines_;
  std::string line_;
  bool gap_ = false;  // a paragraph ended: a blank line before the next text
};

void Open(TRole role, TLines& lines) {
  switch (role) {
    case TRole::Line:
      lines.EndLine();
      break;
    case TRole::Paragraph:
    case TRole::Pre:
      lines.Gap();
      break;
    case TRole::Break:
      lines.Break();
      break;
    case TRole::Cell:
      lines.Space();
      break;
    case TRole::Inline:
    case TRole::Skipped:
      break;
  }
}

void Close(TRole role, TLines& lines) {
  if (role == TRole::Line) lines.EndLine();
  if (role == TRole::Paragraph || role == TRole::Pre) lines.Gap();
}

std::string_view NameOf(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

// Depth first without recursion: a page may nest as deep as it likes.
void Walk(const xmlDoc& document, TLines& lines) {
  int pre = 0;
  const xmlNode* node = document.children;
  while (node) {
    bool descend = false;
    if (node->type == XML_ELEMENT_NODE) {
      const TRole role = RoleOf(NameOf(node));
      if (role != TRole::Skipped) {
        Open(role, lines);
        if (node->children) {
          descend = true;
          pre += role == TRole::Pre;
        } else {
          Close(role, lines);
        }
      }
    } else if ((node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) && node->content) {
      lines.Text(reinterpret_cast<const char*>(node->content), pre > 0);
    }
    if (descend) {
      node = node->children;
      continue;
    }
    // Up to the first ancestor with a next sibling, closing each on the way.
    while (node && !node->next) {
      node = node->parent;
      if (!node || node->type != XML_ELEMENT_NODE) return;
      const TRole role = RoleOf(NameOf(node));
      pre -= role == TRole::Pre;
      Close(role, lines);
    }
    if (node) node = node->next;
  }
}

struct TFreeDocument {
  void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

}  // namespace

std::vector<std::string> PageText(std::string_view page, TPageCode code) {
  static const bool initialised = (xmlInitParser(), true);
  (void)initialised;
  const std::string utf8 = code == TPageCode::Gb2312 ? platform::Gb2312ToUtf8(page) : platform::Big5ToUtf8(page);
  if (utf8.empty() || utf8.size() > static_cast<size_t>(INT_MAX)) return {};
  // The page's own charset hint is ignored: it was decoded above.
  constexpr int kOptions =
      HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_IGNORE_ENC | HTML_PARSE_COMPACT;
  const std::unique_ptr<xmlDoc, TFreeDocument> document(
      htmlReadMemory(utf8.data(), static_cast<int>(utf8.size()), nullptr, "UTF-8", kOptions));
  if (!document) return {};
  TLines lines(code);
  Walk(*document, lines);
  return lines.Take();
}

}  // namespace shell
