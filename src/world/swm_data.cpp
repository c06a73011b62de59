/*
 * Walks the pack directory once and fills two parallel tables. Numbers and Elements share one
 * index, so what IndexOfNumber returns can be used directly on Elements.
 */
#include "world/swm_data.h"

#include "media/pictures/archives/byte_source.h"
#include "media/pictures/archives/pack_directory.h"
#include "world/pack_member.h"

namespace world {

namespace {

constexpr const char* kElementPack = "Data\\Swm.dat";

}  // namespace

TSwmData::TSwmData() {
  for (auto& element : Elements) element = std::make_unique<TSceElement>();
}

void TSwmData::LoadAll(const platform::FileSystem* files, const media::TNB_WmgData* pack,
                       media::TQo_CachePicDB* pictures) {
  // Restarts the list with "0" for the blank slot 0. Without a pack this one entry remains and
  // every lookup gives 0.
  Numbers.assign(1, "0");
  if (!pack) return;
  // One open of the pack for all its members.
  const std::unique_ptr<media::ByteSource> source =
      files && !pack->Entries().empty() ? media::OpenFileSource(*files, kElementPack) : nullptr;
  int32_t slot = 0;
  for (const media::TWmgEntry& entry : pack->Entries()) {
    if (++slot > kSlots) break;
    const size_t dot = entry.Name.find('.');
    // A name without a dot gives an empty stem, which is still listed so that later numbers stay
    // in step with their slots.
    const std::string stem = dot == std::string::npos ? std::string() : entry.Name.substr(0, dot);
    Numbers.push_back(stem);
    const auto member = files ? ReadPackMember(source.get(), kElementPack, pack, stem + ".swm")
                              : ReadPackMember(files, kElementPack, pack, stem + ".swm");
    if (member) Elements[static_cast<size_t>(slot)]->LoadFromMember(*member, stem, pictures);
  }
}

int32_t TSwmData::IndexOfNumber(int32_t number) const {
  const std::string text = std::to_string(number);
  for (size_t i = 0; i < Numbers.size(); ++i) {
    if (Numbers[i] == text) return static_cast<int32_t>(i);
  }
  // Slot 0 is the blank element, so the result is a valid index even for an unlisted number.
  return 0;
}

}  // namespace world
