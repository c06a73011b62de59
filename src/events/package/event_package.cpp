/*
 * Opens the event package Eve.Emg, keeps its index and scene names in memory, and reads a member's
 * bytes from the file on demand. EntryOfKey turns a key text into the entry number that ReadMember
 * takes, counted from 1. Opening reports failure with a message box and false, whereas ReadMember
 * throws RangeFault.
 */
#include "events/package/event_package.h"

#include <algorithm>

#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "platform/files/files.h"
#include "platform/files/read_only_file.h"
#include "platform/system/log.h"
#include "seams/shell.h"

namespace events {

namespace {

// Little-endian: bytes 01 02 00 00 give 513. Widening before the shift keeps a high top byte out
// of a signed int's sign bit.
uint32_t EventPackageLe32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

constexpr uint64_t kEventPackageMaxEntries = 65535;
constexpr uint64_t kMaxNameTableBytes = 2 + 65535ull * kSceneNameRowBytes;

}  // namespace

std::string MissingPackageMessage() { return base::Big5Text("沒有Eve.Emg...請下載更新"); }

std::string EmptyPackageMessage() { return base::Big5Text("Eve.Emg沒有足夠的資訊...請下載更新"); }

TEventPackage::TEventPackage() = default;
TEventPackage::~TEventPackage() = default;

void TEventPackage::Close() {
  file_.reset();
  keys_.clear();
  entries_.clear();
  names_.Clear();
}

bool TEventPackage::IsOpen() const { return file_ && file_->IsOpen(); }

// Closing first keeps an earlier package's keys and names from surviving a failed open. When the
// index is the reason for false, the file stays open but has no entries.
bool TEventPackage::OpenEventPackage(const platform::FileSystem& files) {
  Close();
  const auto path = files.Resolve(kEventPackagePath);
  if (path) file_ = std::make_unique<platform::ReadOnlyFile>(*path);
  if (!IsOpen()) {
    file_.reset();
    base::Service<seams::MessageBox>().ShowMessage(MissingPackageMessage());
    return false;
  }
  const uint64_t size = file_->Size();
  // A header or index the file cannot hold, or a count the 16-bit index
  // cannot, leaves the key list empty as an empty index does.
  uint8_t header[kEventPackageHeaderBytes] = {};
  const uint64_t count = file_->ReadAt(0, header) ? EventPackageLe32(header + 8) : 0;
  // The count is tested first: a non-zero one means the header was read, so the subtraction cannot
  // wrap.
  if (count == 0 || count > kEventPackageMaxEntries ||
      size - kEventPackageHeaderBytes < count * kEventPackageEntryBytes) {
    if (count != 0) platform::LogWarning("Eve.Emg: the index does not fit the file");
    base::Service<seams::MessageBox>().ShowMessage(EmptyPackageMessage());
    return false;
  }
  std::vector<uint8_t> index(count * kEventPackageEntryBytes);
  if (!file_->ReadAt(kEventPackageHeaderBytes, index)) {
    base::Service<seams::MessageBox>().ShowMessage(EmptyPackageMessage());
    return false;
  }
  // Slot 0 stays unused, so entries_ counts from 1 while keys_ counts from 0.
  entries_.resize(count + 1);
  keys_.reserve(count);
  for (uint64_t i = 1; i <= count; ++i) {
    const uint8_t* p = index.data() + (i - 1) * kEventPackageEntryBytes;
    TEventPackageEntry& entry = entries_[i];
    // Bytes 39 30 (hex) form 12345, kept as decimal text without leading zeros.
    entry.KeyText = std::to_string(p[0] | p[1] << 8);
    // A value of 2^31 or more turns negative here, and ReadMember refuses it.
    entry.Offset = static_cast<int32_t>(EventPackageLe32(p + 4));
    entry.Length = static_cast<int32_t>(EventPackageLe32(p + 8));
    keys_.push_back(entry.KeyText);
  }
  // The name table lies behind the last entry's member, wherever that is.
  const uint8_t* last = index.data() + (count - 1) * kEventPackageEntryBytes;
  // Added in 64 bits, so two large 32-bit values cannot wrap to a position inside the file.
  const uint64_t at = uint64_t{EventPackageLe32(last + 4)} + EventPackageLe32(last + 8);
  std::vector<uint8_t> table(at < size ? std::min(size - at, kMaxNameTableBytes) : 0);
  // A bad name table is only logged; members stay readable and the open succeeds.
  if (table.empty() || !file_->ReadAt(at, table) || !names_.ReadSceneNameTable(table)) {
    platform::LogWarning("Eve.Emg: the scene-name table at " + std::to_string(at) + " does not fit the file");
  }
  return true;
}

int TEventPackage::EntryOfKey(std::string_view keyText) const {
  // With duplicate keys the first entry wins; 0 means not found.
  const auto found = std::find(keys_.begin(), keys_.end(), keyText);
  return found == keys_.end() ? 0 : static_cast<int>(found - keys_.begin()) + 1;
}

std::vector<uint8_t> TEventPackage::ReadMember(int entry) const {
  if (!IsOpen()) throw RangeFault("Eve.Emg is not open");
  if (entry < 1 || entry > EntryCount()) throw RangeFault("Eve.Emg: no entry " + std::to_string(entry));
  const TEventPackageEntry& e = entries_[static_cast<size_t>(entry)];
  const uint64_t size = file_->Size();
  // Length is compared with the room left, avoiding a sum: size 100 and offset 90 leave 10, so
  // length 20 throws.
  if (e.Offset < 0 || e.Length < 0 || uint64_t(e.Offset) > size || uint64_t(e.Length) > size - uint64_t(e.Offset))
    throw RangeFault("Eve.Emg: member " + e.KeyText + " lies outside the file");
  std::vector<uint8_t> member(static_cast<size_t>(e.Length));
  if (!file_->ReadAt(static_cast<uint64_t>(e.Offset), member))
    throw RangeFault("Eve.Emg: member " + e.KeyText + " cannot be read");
  return member;
}

}  // namespace events
