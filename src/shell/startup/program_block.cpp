/*
 * Runs the program from its start-up forms to the end of the message loop, and turns the command
 * line or Sinfo.txt into the settings those forms use. RunProgramBlock reads Sinfo.txt once, shows
 * the agreement and then the announcement, and creates the main form only when both are accepted.
 * The three functions that derive settings follow one rule: exactly three parameters take
 * precedence, otherwise the file is used, otherwise the defaults stay. Scope objects register the
 * fonts, message box and web-page form globally and withdraw them on every way out.
 */
#include "shell/startup/program_block.h"

#include <charconv>
#include <memory>

#include "media/frame/frame_loop.h"
#include "media/text/draw_font.h"
#include "platform/files/files.h"
#include "platform/system/log.h"
#include "seams/shell.h"
#include "shell/frame/main_form.h"
#include "shell/startup/startup_forms.h"
#include "shell/web/web_page_form.h"

namespace shell {

std::optional<int64_t> ParseInteger(std::string_view text) {
  // from_chars accepts a minus sign but no plus, so one leading plus is removed here; a second one
  // is refused below.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole text has to be the number: "12a" and " 12" both give no value.
  if (error != std::errc() || stop != end) return std::nullopt;
  // The command line's numbers are 32-bit.
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return value;
}

// CR, LF and CR LF each end one line. "a\r\nb" gives "a" and "b", "a\n" gives only "a", and
// "a\n\n" gives "a" and an empty line, so line positions are kept.
TSinfo ParseSinfo(std::string_view text) {
  TSinfo sinfo;
  std::string line;
  bool open = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      sinfo.Lines.push_back(std::move(line));
      line.clear();
      open = false;
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      continue;
    }
    line += c;
    open = true;
  }
  // Keeps a last line that has no line end, without adding an empty one after a final line end.
  if (open) sinfo.Lines.push_back(std::move(line));
  return sinfo;
}

std::optional<TSinfo> ReadSinfo(const platform::FileSystem& files) {
  const auto bytes = files.ReadAll("Sinfo.txt");
  // A missing file gives no value, which leaves the defaults in force; an empty file gives a
  // TSinfo without lines.
  if (!bytes) return std::nullopt;
  return ParseSinfo(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

TAgreementValues AgreementValues(const TParams& params, const std::optional<TSinfo>& sinfo) {
  TAgreementValues values;
  // Three parameters settle the matter even when they are unusable; the file is not consulted as a
  // second choice.
  if (params.size() == 3) {
    const auto display = ParseInteger(params[0]);
    const auto language = ParseInteger(params[1]);
    auto inByte = [](const std::optional<int64_t>& v) { return v && *v >= 0 && *v <= 255; };
    if (!inByte(display) || !inByte(language)) {
      values.FileBase.clear();
      return values;
    }
    values.Display = static_cast<int32_t>(*display);
    values.Language = static_cast<int32_t>(*language);
    // A language other than 1 or 2 is stored as given but leaves the file base empty.
    values.FileBase = values.Language == 1 ? "txt\\Agrees" : values.Language == 2 ? "txt\\Agree" : "";
    return values;
  }
  if (sinfo) {
    values.Display = sinfo->Line(0) == "WindowScreen" ? 2 : 1;
    const bool simplified = sinfo->Line(1) == "Simplified";
    values.Language = simplified ? 1 : 2;
    values.FileBase = simplified ? "txt\\Agrees" : "txt\\Agree";
  }
  return values;
}

TAnnouncementValues AnnouncementValues(const TParams& params, const std::optional<TSinfo>& sinfo) {
  TAnnouncementValues values;
  if (params.size() == 3) {
    const auto display = ParseInteger(params[0]);
    const auto language = ParseInteger(params[1]);
    // Both numbers must parse, or both defaults stay. Unlike the agreement, this does not limit
    // them to 0..255.
    if (display && language) {
      values.Display = static_cast<int32_t>(*display);
      values.Language = static_cast<int32_t>(*language);
    }
    return values;
  }
  if (sinfo) {
    values.Display = sinfo->Line(0) == "WindowScreen" ? 2 : 1;
    values.Language = sinfo->Line(1) == "Simplified" ? 1 : 2;
  }
  return values;
}

TMainFormModes MainFormModes(const TParams& params, const std::optional<TSinfo>& sinfo) {
  TMainFormModes modes;
  if (params.size() == 3) {
    const auto display = ParseInteger(params[0]);
    const auto language = ParseInteger(params[1]);
    const auto memory = ParseInteger(params[2]);
    modes.DisplayMode = !display ? 2 : *display == 2 ? 2 : 1;
    // The main form counts languages from 0: parameter 1 becomes 0, and anything else, unreadable
    // text included, becomes 1.
    modes.LanguageMode = language && *language == 1 ? 0 : 1;
    // Unreadable text gives 1, while a number other than 0 or 1 gives 2, so "7" and "-1" both
    // select mode 2.
    modes.MemoryMode = !memory ? 1 : *memory == 0 ? 0 : *memory == 1 ? 1 : 2;
    return modes;
  }
  if (sinfo) {
    modes.DisplayMode = sinfo->Line(0) == "WindowScreen" ? 2 : 1;
    modes.LanguageMode = sinfo->Line(1) == "Simplified" ? 0 : 1;
    const std::string memory = sinfo->Line(2);
    // Any other text gives 0 here, whereas an unreadable parameter above gives 1.
    modes.MemoryMode = memory == "HalfMemory" ? 1 : memory == "ShortMemory" ? 2 : 0;
  }
  return modes;
}

namespace {

// The start-up forms write with the fonts before the main form has its own.
class TStartupFonts {
 public:
  explicit TStartupFonts(const platform::FileSystem& files, platform::Surface& surface) {
    try {
      font_ = std::make_unique<media::TDrawFont>(files, "Font");
      font_->SetTarget(surface.Width(), surface.Height(), surface.Pixels());
      // The global is replaced only after the font has loaded and has its target; a failure before
      // this is logged and start-up goes on.
      previous_ = media::DrawFont;
      media::DrawFont = font_.get();
    } catch (const std::exception& e) {
      platform::LogError(std::string("start-up fonts: ") + e.what());
    }
  }
  // Restores the earlier fonts only while the global still points to this object's own, or is null
  // after a hand-over; fonts set by someone else stay. This runs before font_ is destroyed, so the
  // global is not left pointing at it.
  ~TStartupFonts() {
    // Handed over, the fonts went with the main form, which let go of them.
    if (font_ ? media::DrawFont == font_.get() : media::DrawFont == nullptr) media::DrawFont = previous_;
  }
  // The main form takes the fonts over, so the font files are read once.
  std::unique_ptr<media::TDrawFont> HandOver() { return std::move(font_); }
  TStartupFonts(const TStartupFonts&) = delete;
  TStartupFonts& operator=(const TStartupFonts&) = delete;

 private:
  std::unique_ptr<media::TDrawFont> font_;
  media::TDrawFont* previous_ = nullptr;
};

// The message boxes of the program go through the host while it runs.
class TMessageBoxScope {
 public:
  // Only the address is registered, so the box must outlive this scope. The end of the scope sets
  // null rather than an earlier box, so scopes must not be nested.
  explicit TMessageBoxScope(seams::MessageBox& box) { base::SetService<seams::MessageBox>(&box); }
  ~TMessageBoxScope() { base::SetService<seams::MessageBox>(nullptr); }
  TMessageBoxScope(const TMessageBoxScope&) = delete;
  TMessageBoxScope& operator=(const TMessageBoxScope&) = delete;
};

// The web-page form lives as long as the message loop runs.
class TWebPageFormScope {
 public:
  explicit TWebPageFormScope(TForm2& form) { SetWebPageForm(&form); }
  ~TWebPageFormScope() { SetWebPageForm(nullptr); }
  TWebPageFormScope(const TWebPageFormScope&) = delete;
  TWebPageFormScope& operator=(const TWebPageFormScope&) = delete;
};

}  // namespace

TProgramEnd RunProgramBlock(TProgramEnvironment& env) {
  platform::Surface& screen = env.Loop.BackBuffer();
  // Declared before its scope object, so it is destroyed after it has been unregistered.
  TModalMessageBox messageBox(env.Host, screen.Width(), screen.Height());
  TMessageBoxScope boxScope(messageBox);
  const std::optional<TSinfo> sinfo = ReadSinfo(env.Files);
  // Handed to the main form, which writes with them from its first stages on.
  TStartupFonts fonts(env.Files, screen);
  {
    // The inner block destroys both start-up forms before the main form is built.
    TForm3 agreement(env.Files, env.Parameters, sinfo, screen.Width(), screen.Height());
    if (env.Host.ShowModal(agreement) != TModalResult::OK) {
      platform::LogInfo("the agreement was not accepted; ending");
      return TProgramEnd::AgreementRefused;
    }
    TForm4 announcement(env.Files, env.Parameters, sinfo, screen.Width(), screen.Height());
    if (env.Host.ShowModal(announcement) != TModalResult::OK) return TProgramEnd::AgreementRefused;
  }
  TForm1 form(env.Files, env.Loop, env.Parameters, env.Server);
  // The hand-over comes before FormCreate, which needs the fonts; the pointer is null when they
  // could not be loaded.
  form.AdoptDrawFont(fonts.HandOver());
  if (env.BeforeCreate) env.BeforeCreate(form);
  if (!form.FormCreate()) return TProgramEnd::CreationFailed;
  // Made only after creation succeeded, and destroyed before the main form because it is declared
  // later.
  TForm2 webPage;
  TWebPageFormScope webPageScope(webPage);
  if (env.RunMessageLoop) env.RunMessageLoop(form);
  return TProgramEnd::Finished;
}

}  // namespace shell
