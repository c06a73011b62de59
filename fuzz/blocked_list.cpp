// The blocked list's file from untrusted bytes, read by the window as the
// world entry reads it. The rows and the blocked ids stay in step whatever
// the lines hold; what the window writes reads back to the same rows and ids
// and is written again byte for byte; unblocking the rows the rest of the
// input picks keeps them in step, each remaining name with its own id.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "chat/block_msg_list.h"
#include "fuzz_input.h"
#include "scratch_files.h"

namespace {

const char* const kFile = "user\\Server20\\BlkLst4270.dat";

std::vector<std::pair<std::string, int32_t>> Rows(const chat::TQo_BlockMsgList& list) {
  if (static_cast<size_t>(list.List->Count()) != chat::BlockedIds().size()) std::abort();
  std::vector<std::pair<std::string, int32_t>> rows;
  for (size_t i = 0; i < chat::BlockedIds().size(); ++i) {
    const std::string& name = list.List->Items[i];
    if (name.empty() || name.find('=') != std::string::npos) std::abort();
    if (!chat::IsMsgBlocked(chat::BlockedIds()[i])) std::abort();
    rows.emplace_back(name, chat::BlockedIds()[i]);
  }
  return rows;
}

std::vector<uint8_t> Written(const chat::TQo_BlockMsgList& list) {
  platform::FileSystem& files = fuzz::Scratch().Files();
  if (!list.WriteFile(files, kFile)) std::abort();
  auto bytes = files.ReadAll(kFile);
  if (!bytes) std::abort();
  return *bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in{data, size};
  const std::vector<uint8_t> file = in.Bytes(in.Word());
  platform::FileSystem& files = fuzz::Scratch().Files();
  if (!files.WriteAll(kFile, std::span<const uint8_t>(file))) std::abort();
  chat::TQo_BlockMsgList list;
  list.ReadFile(files, kFile);
  const auto rows = Rows(list);

  const std::vector<uint8_t> written = Written(list);
  list.ReadFile(files, kFile);
  if (Rows(list) != rows || Written(list) != written) std::abort();

  auto expected = rows;
  for (uint8_t n = in.Byte() % 8; n > 0; --n) {
    list.List->SetTopIndex(in.Byte() % 16);
    const int32_t row = in.Byte() % 12;
    const int64_t index = int64_t{list.List->TopIndex} + row;
    list.UnblockClick(row);
    if (row < chat::TQo_BlockMsgList::kRows && index < static_cast<int64_t>(expected.size()))
      expected.erase(expected.begin() + index);
    if (Rows(list) != expected) std::abort();
  }
  chat::ClearBlockedIds();
  return 0;
}
