/*
 * Keeps the emblem records and ties players to them by list index. A version list (39/31) rebuilds
 * the records, LoadEmblemCache fills those whose cached version still matches, and the rest stay
 * in EmblemQueue until RequestEmblems sends them out in batches. The answers (39/32) overwrite the
 * records and rewrite the cache file. Because players hold an index and not an id, a rebuilt list
 * has to be followed by RefreshEmblemIndexes.
 */
#include "guild/organ_emblems.h"

#include <algorithm>
#include <string>

#include "actors/hum_manage.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/server_folder.h"
#include "base/service.h"
#include "guild/army/army_form.h"
#include "guild/organ_manage.h"
#include "net/message_groups.h"
#include "net/messages/community/organisation_messages.h"
#include "net/protocol.h"
#include "platform/files/files.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"

namespace guild {
namespace {

constexpr int32_t kNoticeMs = 3000;
// The version byte follows the 4-byte id and the picture; SaveEmblemCache writes three zero bytes
// after it to fill the record.
constexpr std::size_t kVersionAt = 4 + media::kEnsignBytes;

void SetEmblemIndex(actors::THuman& person, const TOrgEmblems& store) {
  person.EmblemIndex = store.IndexOfOrg(static_cast<int32_t>(person.OrganId));
}

}  // namespace

int32_t TOrgEmblems::IndexOfOrg(int32_t orgId) const {
  if (orgId < 0) return -1;
  const auto it =
      std::find_if(Emblems.begin(), Emblems.end(), [orgId](const RecOrgEmblem& r) { return r.OrgId == orgId; });
  return it == Emblems.end() ? -1 : static_cast<int32_t>(it - Emblems.begin());
}

const RecOrgEmblem* TOrgEmblems::GetOrgData(int32_t index) const {
  return index >= 0 && static_cast<std::size_t>(index) < Emblems.size() ? &Emblems[static_cast<std::size_t>(index)]
                                                                        : nullptr;
}

// The local player is set apart from the slots, which start at 1. A player whose organisation has
// no record gets -1.
void TOrgEmblems::RefreshEmblemIndexes() const {
  actors::THumManage* people = actors::HumManage();
  if (!people) return;
  SetEmblemIndex(people->LocalPlayer(), *this);
  for (int32_t slot = 1; slot <= people->HighSlot(); ++slot)
    if (actors::THuman* p = people->Player(slot)) SetEmblemIndex(*p, *this);
}

std::vector<uint32_t> TOrgEmblems::TakeQueued(std::size_t max) {
  std::vector<uint32_t> ids;
  while (!EmblemQueue.empty() && ids.size() < max) {
    ids.push_back(EmblemQueue.front());
    EmblemQueue.pop_front();
  }
  return ids;
}

void TOrgEmblems::RequestEmblems() {
  if (EmblemQueue.empty()) return;
  const uint32_t now = platform::GetClock().TickCount();
  // The first call with a waiting queue only starts the clock: called at tick 5000 it sends
  // nothing, and a call at 6000 sends the first batch.
  if (LastEmblemRequest == 0) LastEmblemRequest = now;
  // Unsigned subtraction keeps the pause right when the tick count wraps to 0.
  if (now - LastEmblemRequest < kRequestPauseMs) return;
  LastEmblemRequest = now;
  // The ids leave the queue here, before an answer has come.
  net::SendEmblemRequest(19, TakeQueued(kIdsPerRequest));
}

std::string TOrgEmblems::CacheFile() {
  const net::LoginGate gate = base::Service<seams::RoadShell>().KeptLoginGate();
  return base::ServerFolder(gate.Value, gate.Flag == 1) + "\\AllOrgEnsign.dat";
}

void TOrgEmblems::LoadEmblemCache() {
  EmblemQueue.clear();
  // Every listed organisation is queued first; a usable cache record then takes its id off again.
  // Without a file the whole list is asked for.
  for (const RecOrgEmblem& r : Emblems) EmblemQueue.push_back(static_cast<uint32_t>(r.OrgId));
  const std::optional<std::vector<uint8_t>> file = files_ ? files_->ReadAll(CacheFile()) : std::nullopt;
  if (file) {
    std::size_t pos = 0;
    // Only whole records are read, so pos falls short of the size exactly when the file ends in a
    // cut one.
    for (; pos + RecOrgEmblem::kFileBytes <= file->size(); pos += RecOrgEmblem::kFileBytes) {
      const uint8_t* rec = file->data() + pos;
      // Little-endian id. The top byte is widened to unsigned before the shift, so a set high bit
      // does not overflow a signed int.
      const int32_t id = static_cast<int32_t>(rec[0] | rec[1] << 8 | rec[2] << 16 | uint32_t{rec[3]} << 24);
      const int32_t index = IndexOfOrg(id);
      // A record of an unlisted organisation or another version is passed over, and a listed id
      // then stays queued for a fresh picture.
      if (index < 0 || Emblems[static_cast<std::size_t>(index)].Version != rec[kVersionAt]) continue;
      std::copy_n(rec + 4, media::kEnsignBytes, Emblems[static_cast<std::size_t>(index)].Emblem.begin());
      std::erase(EmblemQueue, static_cast<uint32_t>(id));
    }
    if (pos != file->size()) platform::LogWarning(CacheFile() + ": a cut record ends the emblem cache");
  }
  RequestEmblems();
  if (file) RefreshEmblemIndexes();
}

void TOrgEmblems::SaveEmblemCache() {
  // An empty list leaves the file as it is instead of replacing it with an empty one.
  if (Emblems.empty() || !files_) return;
  std::vector<uint8_t> bytes;
  bytes.reserve(Emblems.size() * RecOrgEmblem::kFileBytes);
  for (const RecOrgEmblem& r : Emblems) {
    const uint32_t id = static_cast<uint32_t>(r.OrgId);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(id >> shift));
    bytes.insert(bytes.end(), r.Emblem.begin(), r.Emblem.end());
    bytes.push_back(r.Version);
    bytes.insert(bytes.end(), 3, 0);
  }
  if (!files_->WriteAll(CacheFile(), bytes)) platform::LogWarning(CacheFile() + " could not be written");
}

// Finds the record or appends a blank one at version 0. Appending may move the vector, so the
// reference holds only until the list next grows.
RecOrgEmblem& TOrgEmblems::RecordOf(int32_t orgId) {
  const int32_t index = IndexOfOrg(orgId);
  if (index >= 0) return Emblems[static_cast<std::size_t>(index)];
  Emblems.push_back({orgId, {}, 0});
  return Emblems.back();
}

void TOrgEmblems::RevHumanOrgs(const net::BodyReader& body, std::string& ownOrgName) {
  const net::HumanOrgs orgs = net::HumanOrgs::Decode(body);
  actors::THumManage* people = actors::HumManage();
  if (!people) return;
  // The own name is handed back through ownOrgName as well as stored on the figure. People not in
  // view are skipped.
  for (const net::HumanOrgs::Entry& e : orgs.Entries) {
    actors::THuman* person = nullptr;
    if (people->LocalPlayer().Id == static_cast<int32_t>(e.HumanId)) {
      person = &people->LocalPlayer();
      ownOrgName = PeerText(e.OrganName);
    } else {
      person = people->Player(people->FindPlayerSlot(static_cast<int32_t>(e.HumanId)));
    }
    if (!person) continue;
    person->OrganName = PeerText(e.OrganName);
    person->OrganId = e.OrganId;
  }
  // The whole entries before the cut have been applied by now.
  if (orgs.Cut) throw RangeFault("39/9: a record cut before its name");
  RefreshEmblemIndexes();
}

void TOrgEmblems::RevOwnEmblem(const net::BodyReader& body) {
  const net::EmblemBody own = net::EmblemBody::Decode(body);
  actors::THumManage* people = actors::HumManage();
  if (!people) return;
  const uint32_t orgId = people->LocalPlayer().OrganId;
  RecOrgEmblem& record = RecordOf(static_cast<int32_t>(orgId));
  record.Version = own.Lead;
  record.Emblem = own.Picture;
  // Looked up after RecordOf, which may just have appended the record. An append shifts no other
  // index, so only players of this organisation need the new one.
  const int32_t index = IndexOfOrg(static_cast<int32_t>(orgId));
  people->LocalPlayer().EmblemIndex = index;
  for (int32_t slot = 1; slot <= people->HighSlot(); ++slot) {
    actors::THuman* p = people->Player(slot);
    if (p && p->OrganId == orgId) p->EmblemIndex = index;
  }
  if (TQo_ArmyForm* form = ArmyForm()) {
    form->LoadEmblemList();
    form->RenderThumbnails();
  }
  widgets::NoticeBoxes().ShowText(base::Big5Text("本組織徽更新"), kNoticeMs);
}

void TOrgEmblems::RevEmblemVersions(const net::BodyReader& body) {
  const net::IdByteList list = net::IdByteList::Decode(body);
  ClearEmblems();
  for (const net::IdByteList::Entry& e : list.Entries) {
    RecOrgEmblem r{static_cast<int32_t>(e.Id), {}, e.Value};
    // A blank picture of 0xFF bytes stands in until the cache or 39/32 brings the real one.
    r.Emblem.fill(0xFF);
    Emblems.push_back(r);
  }
  LoadEmblemCache();
}

void TOrgEmblems::RevEmblems(const net::BodyReader& body) {
  const net::EmblemData data = net::EmblemData::Decode(body);
  for (const net::EmblemData::Entry& e : data.Entries) {
    RecOrgEmblem& record = RecordOf(static_cast<int32_t>(e.OrganId));
    record.Version = e.Value;
    record.Emblem = e.Picture;
  }
  RefreshEmblemIndexes();
  SaveEmblemCache();
}

void TOrgEmblems::RevForcedEmblem(const net::BodyReader& body) {
  const net::EmblemForced forced = net::EmblemForced::Decode(body);
  const int32_t index = IndexOfOrg(static_cast<int32_t>(forced.OrganId));
  // Only a listed organisation can be changed, and the picture is read through files_.
  if (index < 0 || !files_) return;
  const std::optional<net::Emblem> stock = forced.ReadStock(*files_);
  if (!stock) return;
  Emblems[static_cast<std::size_t>(index)].Emblem = *stock;
  widgets::NoticeBoxes().ShowText(base::Big5Text("組織徽已強制更改"), kNoticeMs);
}

}  // namespace guild
