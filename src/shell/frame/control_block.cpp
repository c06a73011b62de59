/*
 * Holds the connection's starting ticks, reads two line-based text files and applies the XOR used
 * on the stream. Both constructors stamp the ticks, but only the one given a file system keeps a
 * pointer to it, so that file system must outlive the object for LoadMusicTable to use it. The
 * scramble functions touch no member state.
 */
#include "shell/frame/control_block.h"

#include <vector>

#include "base/big5_text.h"
#include "base/semantics.h"
#include "base/text_lines.h"
#include "platform/files/files.h"
#include "platform/system/clock.h"
#include "seams/shell.h"

namespace shell {

namespace {

// XOR undoes itself, so one key serves both directions: 0x41 with 0x6E gives 0x2F, and 0x2F with
// 0x6E gives 0x41 again.
std::string Xor(std::string_view data, uint8_t key) {
  if (key == 0) key = kStreamKey;
  std::string out(data);
  for (char& c : out) c = static_cast<char>(static_cast<uint8_t>(c) ^ key);
  return out;
}

// The lines of a text file as its line reader takes them (the login music
// reads the music list the same way).
std::vector<std::string_view> TextLines(const std::vector<uint8_t>& bytes) {
  return base::ReadLnLines(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

constexpr std::string_view kLoginSetFile = "SylvaeLoginSet.txt";
constexpr std::string_view kMusicListFile = "\\sound\\soundtabel.txt";

}  // namespace

// StartTick copies LastSendTick, which is declared first and so initialised first; swapping the
// two declarations would copy an unset value.
TFCtrl::TFCtrl() : LastSendTick(platform::GetClock().TickCount()), StartTick(LastSendTick) {}

TFCtrl::TFCtrl(const platform::FileSystem& files) : TFCtrl() {
  files_ = &files;
  ReadLoginSet(files);
}

bool TFCtrl::IsStateBusy() const { return SceneState == 1 || SceneState == 3 || SceneState == 4; }

void TFCtrl::ReadLoginSet(const platform::FileSystem& files) {
  const auto bytes = files.ReadAll(kLoginSetFile);
  if (!bytes) return;
  const std::vector<std::string_view> lines = TextLines(*bytes);
  if (!lines.empty() && base::StrToIntDef(lines.front(), 0) != 0) LoginSetFlag = 1;
}

void TFCtrl::LoadMusicTable() {
  // Without a kept file system the table counts as missing.
  const auto bytes = files_ ? files_->ReadAll(kMusicListFile) : std::nullopt;
  if (!bytes) {
    base::Service<seams::MessageBox>().ShowMessage(base::Big5Text("音樂檔案表不存在"));
    return;
  }
  const std::vector<std::string_view> lines = TextLines(*bytes);
  // Line and entry share one index: three lines fill entries 1 and 2, and later entries keep their
  // old names.
  for (std::size_t i = 1; i < lines.size() && i <= kMusicTableSize; ++i) MusicTable[i] = std::string(lines[i]);
}

std::string TFCtrl::UnscrambleReceived(std::string_view data, uint8_t key) { return Xor(data, key); }

std::string TFCtrl::ScrambleForSend(std::string_view data, uint8_t key) { return Xor(data, key); }

}  // namespace shell
