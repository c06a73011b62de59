#include "platform/system/text_codec.h"

#include <iconv.h>

#include "platform/system/locale.h"

#include <cerrno>

namespace platform {

namespace {

// One descriptor per call: iconv state is not shareable between threads.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  void Reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

  // Converts as much of in as it can, appending to out; answers false at the
  // first byte sequence it cannot convert, with in left pointing at it.
  bool Run(std::string_view& in, std::string& out) {
    char buffer[256];
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    bool good = true;
    while (srcLeft > 0) {
      char* dst = buffer;
      size_t dstLeft = sizeof buffer;
      const size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buffer, dst);
      if (r == static_cast<size_t>(-1) && errno != E2BIG) {
        good = false;
        break;
      }
    }
    if (good) {
      char* dst = buffer;
      size_t dstLeft = sizeof buffer;
      iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
      out.append(buffer, dst);
    }
    in = std::string_view(src, srcLeft);
    return good;
  }

 private:
  iconv_t cd_;
};

std::optional<std::string> Strict(const char* to, const char* from, std::string_view in) {
  Iconv cd(to, from);
  std::string out;
  if (!cd.ok() || !cd.Run(in, out)) return std::nullopt;
  return out;
}

// Bytes that do not decode become U+FFFD, one per byte, and decoding resumes
// at the next byte.
std::string Lenient(const char* from, std::string_view in) {
  Iconv cd("UTF-8", from);
  std::string out;
  if (!cd.ok()) return out;
  while (!cd.Run(in, out)) {
    out += "\xEF\xBF\xBD";
    in.remove_prefix(1);
    cd.Reset();
  }
  return out;
}

}  // namespace

std::optional<std::string> Utf8ToBig5(std::string_view utf8) { return Strict("CP950", "UTF-8", utf8); }

std::optional<std::string> Utf8ToGb2312(std::string_view utf8) { return Strict("GB2312", "UTF-8", utf8); }

std::string Big5ToUtf8(std::string_view big5) { return Lenient("CP950", big5); }

std::string Gb2312ToUtf8(std::string_view gb) { return Lenient("GB2312", gb); }

}  // namespace platform

namespace platform {

std::optional<std::string> TypedTextFromUtf8(std::string_view utf8) {
  const uint16_t id = SystemLanguageId();
  const bool simplified = (id & 0x3FF) == 0x04 && (id >> 10) == 0x02;
  return simplified ? Utf8ToGb2312(utf8) : Utf8ToBig5(utf8);
}

}  // namespace platform
