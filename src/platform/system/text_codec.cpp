#include "platform/system/text_codec.h"

#include <iconv.h>

#include "platform/system/locale.h"

#include <cerrno>

namespace platform {

namespace {

// iconv state is not shareable between threads: each thread keeps its own
// descriptor for each direction, since opening one costs more than
// converting a short text.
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

bool IsAscii(std::string_view in) {
  for (const char c : in)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Both Chinese encodings keep ASCII as it is, in either direction.
std::optional<std::string> Strict(Iconv& cd, std::string_view in) {
  if (IsAscii(in)) return std::string(in);
  std::string out;
  if (!cd.ok()) return std::nullopt;
  cd.Reset();
  if (!cd.Run(in, out)) return std::nullopt;
  return out;
}

// Bytes that do not decode become U+FFFD, one per byte, and decoding resumes
// at the next byte.
std::string Lenient(Iconv& cd, std::string_view in) {
  if (IsAscii(in)) return std::string(in);
  std::string out;
  if (!cd.ok()) return out;
  cd.Reset();
  while (!cd.Run(in, out)) {
    out += "\xEF\xBF\xBD";
    in.remove_prefix(1);
    cd.Reset();
  }
  return out;
}

}  // namespace

std::optional<std::string> Utf8ToBig5(std::string_view utf8) {
  thread_local Iconv cd("CP950", "UTF-8");
  return Strict(cd, utf8);
}

std::optional<std::string> Utf8ToGb2312(std::string_view utf8) {
  thread_local Iconv cd("GB2312", "UTF-8");
  return Strict(cd, utf8);
}

std::string Big5ToUtf8(std::string_view big5) {
  thread_local Iconv cd("UTF-8", "CP950");
  return Lenient(cd, big5);
}

std::string Gb2312ToUtf8(std::string_view gb) {
  thread_local Iconv cd("UTF-8", "GB2312");
  return Lenient(cd, gb);
}

}  // namespace platform

namespace platform {

std::optional<std::string> TypedTextFromUtf8(std::string_view utf8) {
  const uint16_t id = SystemLanguageId();
  const bool simplified = (id & 0x3FF) == 0x04 && (id >> 10) == 0x02;
  return simplified ? Utf8ToGb2312(utf8) : Utf8ToBig5(utf8);
}

}  // namespace platform
