#pragma once
// The latest topics of the operator's forum (TGetUrl): a SOAP call of the
// web service's forum-topics operation, polled from the frame; its answer
// parsed by libxml2 and cut into four lines per topic for the forum
// window.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class WebRequest;
}

namespace shell {

// The strings of the operation's ArrayOfString answer (UTF-8), in order;
// nullopt for a SOAP fault or an answer that is not well formed.
std::optional<std::vector<std::string>> ReadForumAnswer(std::string_view Xml);
// Per topic four lines, each ended by a carriage return: the link from
// "http:" up to "'>", the text in square brackets, the word two characters
// after the "]", the text after it up to the next "<". Big5. nullopt when a
// topic lacks one of them or holds a character Big5 has no form for.
std::optional<std::string> CutForumTopics(const std::vector<std::string>& Topics);
// What GetForumUrl hands on for an answer: the cut topics, empty on any fault.
std::string ForumTextOf(std::string_view Xml);

// The web service's address, a setting of ours (http or https only); empty:
// no service, the forum stays empty. False (nothing changed) for another address.
bool SetForumService(std::string_view Address);
const std::string& ForumService();

class TGetUrl {
 public:
  TGetUrl();
  ~TGetUrl();
  // The topics text for Done, handed over by a later Poll once the call
  // ended (at once, empty, without a service). Asks made while a call runs
  // share its answer.
  void GetForumUrl(std::function<void(const std::string&)> Done);
  // The frame's step: moves the call on without waiting.
  void Poll();

 private:
  std::unique_ptr<platform::WebRequest> request_;
  std::vector<std::function<void(const std::string&)>> waiting_;
};

}  // namespace shell
