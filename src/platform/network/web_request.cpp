/*
 * Performs one HTTP POST at a time per object with libcurl, whose functions are looked up at run
 * time and shared through one locked table. The constructor checks the address, sets up a Transfer
 * and queues it; each Poll then lets curl do what it can without waiting. Write collects the body
 * into the request's own answer_ while it fits the size limit. Poll finally turns curl's result
 * and the HTTP status into Done or Failed, and both outcomes release the handles.
 */
#include "platform/network/web_request.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <mutex>
#include <string>
#include <utility>

#include "platform/network/web_page.h"
#include "platform/system/log.h"

namespace platform {

namespace {

// The HTTP library is loaded at the first call, not at start-up: it brings
// dozens of libraries of its own that a run without a forum call never needs.
// clang-format off
#define GAME_CURL_FUNCTIONS(X)                                                                    \
  X(global_init) X(multi_init) X(multi_add_handle) X(multi_remove_handle) X(multi_perform)       \
  X(multi_info_read) X(multi_cleanup) X(easy_init) X(easy_setopt) X(easy_getinfo) X(easy_strerror) \
  X(easy_cleanup) X(slist_append) X(slist_free_all)
// clang-format on

struct CurlApi {
// The member types come from curl's own header. decltype does not evaluate its operand, so naming
// the functions here creates no link-time dependency on the library.
#define GAME_CURL_MEMBER(name) decltype(&::curl_##name) name = nullptr;
  GAME_CURL_FUNCTIONS(GAME_CURL_MEMBER)
#undef GAME_CURL_MEMBER
};

struct CurlLoad {
  std::mutex Lock;
  std::string Library = "libcurl.so.4";
  bool Tried = false;
  bool Loaded = false;
  CurlApi Api{};
};

CurlLoad& TheLoad() {
  static CurlLoad load;
  return load;
}

// The library's functions, or nullptr (logged once) when it cannot be loaded.
const CurlApi* Curl() {
  CurlLoad& load = TheLoad();
  std::lock_guard<std::mutex> hold(load.Lock);
  if (load.Tried) return load.Loaded ? &load.Api : nullptr;
  // Set before the attempt, so a failure is remembered too: later calls get nullptr at once,
  // without another load or log line, until SetWebLibrary clears the flag.
  load.Tried = true;
  void* library = ::dlopen(load.Library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = ::dlerror();
    LogError("web requests: cannot load " + load.Library + ": " + (why ? why : "not found"));
    return nullptr;
  }
  CurlApi& a = load.Api;
  const char* missing = nullptr;
// For multi_init this looks up "curl_multi_init". After the first missing name the remaining
// look-ups are skipped, so the log names that one.
#define GAME_CURL_RESOLVE(name)                                                                    \
  if (!missing && !(a.name = reinterpret_cast<decltype(a.name)>(::dlsym(library, "curl_" #name)))) \
    missing = "curl_" #name;
  GAME_CURL_FUNCTIONS(GAME_CURL_RESOLVE)
#undef GAME_CURL_RESOLVE
  if (missing) {
    LogError("web requests: " + load.Library + " has no " + missing);
    ::dlclose(library);
    return nullptr;
  }
  // Kept open for the rest of the run.
  a.global_init(CURL_GLOBAL_DEFAULT);
  load.Loaded = true;
  return &a;
}

}  // namespace

void SetWebLibrary(std::string Library) {
  CurlLoad& load = TheLoad();
  std::lock_guard<std::mutex> hold(load.Lock);
  load.Library = std::move(Library);
  load.Tried = false;
  load.Loaded = false;
}

struct WebRequest::Transfer {
  CURLM* Multi = nullptr;
  CURL* Easy = nullptr;
  curl_slist* Headers = nullptr;
  std::string Body;  // curl reads it in place while the call runs
  std::string* Answer = nullptr;
  size_t MaxAnswer = 0;
  // Lets Poll tell a refusal by Write from other write errors, which curl reports with the same
  // code.
  bool TooLarge = false;

  const CurlApi* Api = nullptr;

  // The constructor may give up halfway, so each handle is tested. The easy handle leaves the
  // multi handle before either is cleaned up, and the header list goes last because the easy
  // handle refers to it.
  ~Transfer() {
    if (Multi && Easy) Api->multi_remove_handle(Multi, Easy);
    if (Easy) Api->easy_cleanup(Easy);
    if (Multi) Api->multi_cleanup(Multi);
    if (Headers) Api->slist_free_all(Headers);
  }
};

namespace {

size_t Write(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<WebRequest::Transfer*>(user);
  const size_t n = size * count;
  // The block is refused whole: with a limit of 100 and 90 bytes held, 10 more fit exactly, while
  // 20 more end the call.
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
  const CurlApi* api = Curl();
  if (!api) {
    Fail("the web library could not be loaded");
    return;
  }
  transfer_ = std::make_unique<Transfer>();
  Transfer& t = *transfer_;
  t.Api = api;
  t.Body = Body;
  t.Multi = api->multi_init();
  t.Easy = api->easy_init();
  if (!t.Multi || !t.Easy) {
    Fail("no transfer could be made");
    return;
  }
  for (const std::string& line : Headers) t.Headers = api->slist_append(t.Headers, line.c_str());
  // This pointer into the request stays good because WebRequest can be neither copied nor moved.
  t.Answer = &answer_;
  t.MaxAnswer = maxAnswer_;
  CURL* e = t.Easy;
  api->easy_setopt(e, CURLOPT_URL, Url.c_str());
  api->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are not followed, so a 302 reaches Poll as an ordinary status and fails the call.
  api->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  api->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  api->easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  api->easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  api->easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(Limits.TimeoutMs));
  // Stops an answer whose announced length is already too large; Write catches those that announce
  // none.
  api->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxAnswer_));
  api->easy_setopt(e, CURLOPT_POST, 1L);
  api->easy_setopt(e, CURLOPT_POSTFIELDS, t.Body.c_str());
  // With the size given, curl does not measure the body as a C string, so it may contain zero
  // bytes.
  api->easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.Body.size()));
  api->easy_setopt(e, CURLOPT_HTTPHEADER, t.Headers);
  api->easy_setopt(e, CURLOPT_WRITEFUNCTION, Write);
  api->easy_setopt(e, CURLOPT_WRITEDATA, &t);
  if (api->multi_add_handle(t.Multi, e) != CURLM_OK) Fail("the transfer could not start");
}

WebRequest::~WebRequest() = default;

// Drops any partial answer and destroys the Transfer. In Poll the reference t is dead after this
// call, so only members may be used from there on.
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
  if (t.Api->multi_perform(t.Multi, &running) != CURLM_OK) {
    Fail("the transfer broke off");
    return state_;
  }
  if (running != 0) return state_;
  int left = 0;
  // Starts as a failure, so a transfer that ends without a completion message is not taken for a
  // success.
  CURLcode result = CURLE_FAILED_INIT;
  while (CURLMsg* msg = t.Api->multi_info_read(t.Multi, &left))
    if (msg->msg == CURLMSG_DONE) result = msg->data.result;
  long status = 0;
  t.Api->easy_getinfo(t.Easy, CURLINFO_RESPONSE_CODE, &status);
  // Tested before the general error, since a refusal by Write would otherwise show up only as
  // curl's write error.
  if (t.TooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    Fail("the answer is larger than " + std::to_string(maxAnswer_) + " bytes");
  } else if (result != CURLE_OK) {
    Fail(t.Api->easy_strerror(result));
  } else if (status < 200 || status > 299) {
    Fail("the server answered " + std::to_string(status));
  } else {
    state_ = State::Done;
    transfer_.reset();
  }
  return state_;
}

}  // namespace platform
