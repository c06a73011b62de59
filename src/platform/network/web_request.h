#pragma once
// One call to a web service over HTTP or HTTPS (the forum topics), driven
// from the frame: starting it and polling it never block the main thread.
// The peer's certificate and host name are checked, the whole call has a
// time limit and the answer a size limit; addresses other than http and
// https are refused.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The HTTP library loaded at the first call (the system's libcurl by
// default); a library that cannot be loaded fails every call, logged once.
// Named before a call, it is the one that call loads.
void SetWebLibrary(std::string Library);

struct WebRequestLimits {
  uint32_t TimeoutMs = 15000;
  size_t MaxAnswerBytes = 256 * 1024;
};

class WebRequest {
 public:
  enum class State : uint8_t { Running, Done, Failed };

  // A POST of Body with the extra header lines ("Name: value"). An address
  // that is not http or https fails at once, before anything is sent.
  WebRequest(const std::string& Url, const std::string& Body, const std::vector<std::string>& Headers,
             WebRequestLimits Limits = {});
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Moves the call on as far as it goes without waiting.
  State Poll();
  State GetState() const { return state_; }
  // The body of a 2xx answer, once Done.
  const std::string& Answer() const { return answer_; }
  // Why it failed, for the log.
  const std::string& Fault() const { return fault_; }

  // The running call's curl handles.
  struct Transfer;

 private:
  void Fail(std::string why);

  std::unique_ptr<Transfer> transfer_;
  State state_ = State::Running;
  std::string answer_, fault_;
  size_t maxAnswer_;
};

}  // namespace platform
