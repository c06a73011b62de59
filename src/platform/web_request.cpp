/*
 * Sends one HTTP POST through curl's multi interface, so that the caller never waits for the
 * network. The constructor fills a Transfer and adds it to the multi handle; after that the bytes
 * move only inside Poll, which must be called until the state leaves Running. Write gathers the
 * answer during those calls, and success or failure releases the Transfer.
 */
#include "platform/web_request.h"

#include <curl/curl.h>

#include <mutex>
#include <string>
#include <utility>

#include "platform/web_page.h"

namespace platform {

namespace {

// curl_global_init has to run before any handle is made, and call_once lets several threads make
// their first request together.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct WebRequest::Transfer {
  CURLM* Multi = nullptr;
  CURL* Easy = nullptr;
  curl_slist* Headers = nullptr;
  std::string Body;  // curl reads it in place while the call runs
  std::string* Answer = nullptr;
  size_t MaxAnswer = 0;
  bool TooLarge = false;

  // The easy handle leaves the multi handle before either is cleaned up, and the header list goes
  // last because curl only refers to it. The checks cover a constructor that stopped halfway.
  ~Transfer() {
    if (Multi && Easy) curl_multi_remove_handle(Multi, Easy);
    if (Easy) curl_easy_cleanup(Easy);
    if (Multi) curl_multi_cleanup(Multi);
    curl_slist_free_all(Headers);
  }
};

namespace {

size_t Write(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<WebRequest::Transfer*>(user);
  const size_t n = size * count;
  // A piece is refused whole: with a limit of 100 and 90 bytes held, 10 more are kept and 11 are
  // not.
  if (t.Answer->size() + n > t.MaxAnswer) {
    t.TooLarge = true;
    return 0;  // curl ends the call with a write error
  }
  t.Answer->append(data, n);
  return n;
}

}  // namespace

WebRequest::WebRequest(const std::string& Url, const std::string& Body, const std::vector<std::string>& Headers,
                       WebRequestLimits Limits)
    : maxAnswer_(Limits.MaxAnswerBytes) {
  if (!IsWebAddress(Url)) {
    Fail("not an http or https address");
    return;
  }
  GlobalInit();
  transfer_ = std::make_unique<Transfer>();
  Transfer& t = *transfer_;
  t.Body = Body;
  t.Multi = curl_multi_init();
  t.Easy = curl_easy_init();
  if (!t.Multi || !t.Easy) {
    Fail("no transfer could be made");
    return;
  }
  for (const std::string& line : Headers) t.Headers = curl_slist_append(t.Headers, line.c_str());
  t.Answer = &answer_;
  t.MaxAnswer = maxAnswer_;
  CURL* e = t.Easy;
  curl_easy_setopt(e, CURLOPT_URL, Url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are not followed, so a 3xx answer ends as a failure in Poll.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(Limits.TimeoutMs));
  // This stops an answer whose announced length is too large; Write catches one that announces
  // none.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxAnswer_));
  curl_easy_setopt(e, CURLOPT_POST, 1L);
  curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.Body.c_str());
  curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.Body.size()));
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.Headers);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Write);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  if (curl_multi_add_handle(t.Multi, e) != CURLM_OK) Fail("the transfer could not start");
}

WebRequest::~WebRequest() = default;

// Destroys the Transfer, so a reference to it must not be used after this call.
void WebRequest::Fail(std::string why) {
  state_ = State::Failed;
  fault_ = std::move(why);
  answer_.clear();
  transfer_.reset();
}

WebRequest::State WebRequest::Poll() {
  if (state_ != State::Running) return state_;
  Transfer& t = *transfer_;
  int running = 0;
  if (curl_multi_perform(t.Multi, &running) != CURLM_OK) {
    Fail("the transfer broke off");
    return state_;
  }
  if (running != 0) return state_;
  int left = 0;
  // Starts as an error, so a transfer that ends without a DONE message counts as failed.
  CURLcode result = CURLE_FAILED_INIT;
  while (CURLMsg* msg = curl_multi_info_read(t.Multi, &left))
    if (msg->msg == CURLMSG_DONE) result = msg->data.result;
  long status = 0;
  curl_easy_getinfo(t.Easy, CURLINFO_RESPONSE_CODE, &status);
  // Tested first, because a piece refused by Write reaches curl as a plain write error.
  if (t.TooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    Fail("the answer is larger than " + std::to_string(maxAnswer_) + " bytes");
  } else if (result != CURLE_OK) {
    Fail(curl_easy_strerror(result));
  } else if (status < 200 || status > 299) {
    Fail("the server answered " + std::to_string(status));
  } else {
    state_ = State::Done;
    transfer_.reset();
  }
  return state_;
}

}  // namespace platform
