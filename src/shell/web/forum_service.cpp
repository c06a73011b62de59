/*
 * Fetches the forum topics with one SOAP request at a time and hands the finished text to everyone
 * waiting. GetForumUrl queues a callback and starts a request if none is running; Poll notices its
 * end, turns the answer into text and empties the queue. The answer passes from XML to a list of
 * UTF-8 strings, then to four Big5 lines per topic. A failure at any stage discards the whole
 * answer, so callers receive either complete text or an empty string.
 */
#include "shell/web/forum_service.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <cstdint>
#include <memory>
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

// One process-wide address, built on first use; the setter and the getter below share it.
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

// ---- the reader: libxml2 parses the answer; a well-formed document only

std::string_view LocalName(const xmlNode* node) {
  // Without a colon the whole name is returned; with an undeclared prefix, "soap:Fault" gives
  // "Fault".
  const std::string_view name = reinterpret_cast<const char*>(node->name);
  // An element whose prefix is not declared keeps its whole name.
  const size_t colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

struct TForumDocumentFree {
  void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

bool IsBlankText(const xmlNode* node) {
  if (node->type != XML_TEXT_NODE) return false;
  for (const xmlChar* c = node->content; c && *c; ++c) {
    if (*c != ' ' && *c != '\t' && *c != '\r' && *c != '\n') return false;
  }
  return true;
}

// The text of one string element: character data and CDATA only.
std::optional<std::string> ItemText(const xmlNode* item) {
  std::string text;
  for (const xmlNode* part = item->children; part; part = part->next) {
    if (part->type != XML_TEXT_NODE && part->type != XML_CDATA_SECTION_NODE) return std::nullopt;
    if (part->content) text += reinterpret_cast<const char*>(part->content);
  }
  return text;
}

// The string elements of the result element, blanks between them allowed.
std::optional<std::vector<std::string>> ResultItems(const xmlNode* result) {
  std::vector<std::string> items;
  for (const xmlNode* child = result->children; child; child = child->next) {
    // Indentation between elements arrives as text nodes, so blanks are passed over before the
    // strict check below.
    if (IsBlankText(child)) continue;
    if (child->type != XML_ELEMENT_NODE || LocalName(child) != "string") return std::nullopt;
    std::optional<std::string> text = ItemText(child);
    if (!text) return std::nullopt;
    items.push_back(std::move(*text));
  }
  return items;
}

// The first Fault or result element in document order, without recursion.
const xmlNode* FirstFaultOrResult(xmlDoc& document) {
  const xmlNode* node = xmlDocGetRootElement(&document);
  while (node) {
    if (node->type == XML_ELEMENT_NODE) {
      const std::string_view local = LocalName(node);
      // The length test demands something before the suffix: "GetForumTopicsResult" matches, a
      // bare "Result" does not.
      if (local == "Fault" || (local.size() > 6 && local.ends_with("Result"))) return node;
      if (node->children) {
        node = node->children;
        continue;
      }
    }
    // Up to the first ancestor element with a next sibling.
    while (node && !node->next) {
      node = node->parent;
      // The root's parent is the document node, which is not an element; stopping there ends the
      // walk.
      if (node && node->type != XML_ELEMENT_NODE) node = nullptr;
    }
    if (node) node = node->next;
  }
  return nullptr;
}

std::optional<std::vector<std::string>> ReadAnswerDocument(std::string_view xml) {
  // The static makes the parser's initialisation run once, before the first parse.
  static const bool initialised = (xmlInitParser(), true);
  (void)initialised;
  // The upper limit protects the cast below, since xmlReadMemory takes its length as an int.
  if (xml.empty() || xml.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
  // No network, no entity substitution beyond XML's own five and character
  // references; a document type of its own is refused below.
  constexpr int kOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  const std::unique_ptr<xmlDoc, TForumDocumentFree> document(
      xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr, kOptions));
  if (!document || document->intSubset) return std::nullopt;
  const xmlNode* found = FirstFaultOrResult(*document);
  if (!found || LocalName(found) == "Fault") return std::nullopt;
  // The strings are copied out here, before the document is freed on return.
  return ResultItems(found);
}

// One topic's four lines (UTF-8), cut on characters before any Big5 byte exists.
std::optional<std::vector<std::string>> CutTopic(std::string_view s) {
  // Big5 trail bytes can equal "[" or "]", so searching converted text could cut inside a
  // character. As an example, "http:a'>[x] 5/1 bob<" gives "http:a", "x", "5/1" and "bob".
  constexpr size_t npos = std::string_view::npos;
  std::vector<std::string> lines;
  const size_t link = s.find("http:"), linkEnd = s.find("'>");
  if (link == npos || linkEnd == npos || linkEnd < link) return std::nullopt;
  lines.emplace_back(s.substr(link, linkEnd - link));
  // Drops the quote but leaves the ">", which the search for the bracket passes over.
  s.remove_prefix(linkEnd + 1);
  const size_t open = s.find('['), close = s.find(']');
  // The last test keeps the removal of "]" and the character after it within the text.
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

std::optional<std::vector<std::string>> ReadForumAnswer(std::string_view Xml) { return ReadAnswerDocument(Xml); }

std::optional<std::string> CutForumTopics(const std::vector<std::string>& Topics) {
  std::string text;
  for (const std::string& topic : Topics) {
    const std::optional<std::vector<std::string>> lines = CutTopic(topic);
    // One topic that cannot be cut, or one line that cannot be converted, drops the topics already
    // gathered too.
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
  // An empty address is let through, as it switches the service off.
  if (!Address.empty() && !platform::IsWebAddress(Address)) return false;
  ForumServiceSetting() = Address;
  return true;
}

const std::string& ForumService() { return ForumServiceSetting(); }

// Defined here, where WebRequest is a complete type, because destroying the unique_ptr member
// needs it and the header only declares the class.
TGetUrl::TGetUrl() = default;
TGetUrl::~TGetUrl() = default;

void TGetUrl::GetForumUrl(std::function<void(const std::string&)> Done) {
  if (ForumService().empty()) {
    // Done runs inside this call, before it returns, so the caller must be ready for it.
    Done({});
    return;
  }
  waiting_.push_back(std::move(Done));
  // A running request will serve this callback as well, so no second one is started.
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
  // The request is released and the queue swapped out before any callback runs, so a callback may
  // call GetForumUrl again: that starts a new request and joins a new queue without disturbing
  // this loop.
  request_.reset();
  for (auto& done : std::exchange(waiting_, {})) done(text);
}

}  // namespace shell
