/*
 * Serialises picture-story scenes, the package that holds them and the help hot-spot text. A scene
 * goes through one MemberWriter, which fills an EveWritten with bytes and section marks;
 * WriteCgMember keeps just the bytes. Those bytes become the Member of a package entry, and
 * WriteCgPackage lays the members end to end behind a directory. Counts, offsets and lengths come
 * from the real data unless an optional field replaces them.
 */
#include "testkit/cg_writer.h"

#include "testkit/eve_record_writer.h"
#include "testkit/little_endian.h"

namespace testkit {

namespace {

void Vender(MemberWriter& w, const CgVender& v) {
  w.Name(v.Name);
  w.I32(v.X);
  w.I32(v.Y);
  w.U8(static_cast<uint8_t>(v.Events.size()));
  for (uint8_t e : v.Events) w.U8(e);
}

}  // namespace

EveWritten WriteCgMemberMarked(const CgMember& m) {
  EveWritten out;
  MemberWriter w(out);
  w.U8(static_cast<uint8_t>(m.SceneName.size()));
  // Ten name bytes go out whatever the length byte says, so the fields after them keep their
  // place: a 12-character name gives length 12 and its first ten characters.
  for (size_t i = 0; i < 10; ++i) w.U8(i < m.SceneName.size() ? static_cast<uint8_t>(m.SceneName[i]) : 0);
  w.U16(m.Version);
  w.Records("Lump", std::nullopt, m.Lumps, [&](const CgLump& r, const std::string&) {
    Vender(w, r.Head);
    w.I32(r.X2);
    w.I32(r.Y2);
  });
  w.Mark("HeadContain");
  w.U16(m.HeadWord);
  Vender(w, m.Head);
  w.Records("Eve", std::nullopt, m.Events, [&](const EveEvent& r, const std::string& mark) { w.Event(r, mark); });
  w.Records("Interact", std::nullopt, m.Interacts,
            [&](const EveInteract& r, const std::string& mark) { w.Interact(r, mark); });
  return out;
}

std::vector<uint8_t> WriteCgMember(const CgMember& member) { return WriteCgMemberMarked(member).Bytes; }

std::vector<uint8_t> WriteCgPackage(const CmgPackage& p) {
  std::vector<uint8_t> out(8, 0);
  PutLe32(out, p.EntryCountField.value_or(static_cast<uint32_t>(p.Entries.size())));
  // Offsets count from the start of the file: 12 header bytes plus 12 per entry. Two members of 5
  // and 7 bytes start at 36 and 41.
  uint32_t at = static_cast<uint32_t>(12 + 12 * p.Entries.size());
  for (const CmgEntry& e : p.Entries) {
    PutLe32(out, static_cast<uint32_t>(e.Key));
    PutLe32(out, e.OffsetField.value_or(at));
    PutLe32(out, e.LengthField.value_or(static_cast<uint32_t>(e.Member.size())));
    // Moves on by the real size even when this entry's fields are replaced, so the offsets
    // computed for later entries stay true.
    at += static_cast<uint32_t>(e.Member.size());
  }
  for (const CmgEntry& e : p.Entries) out.insert(out.end(), e.Member.begin(), e.Member.end());
  return out;
}

std::string WriteHelpSpots(const std::vector<HelpSpotRecord>& records) {
  std::string text;
  const auto line = [&text](int64_t v) { text += std::to_string(v) + "\r\n"; };
  for (const HelpSpotRecord& r : records) {
    line(r.Key);
    line(r.Page);
    line(r.MarkerX);
    line(r.MarkerY);
    line(r.LinkKind);
    line(r.LinkIndex);
    line(r.CountField.value_or(static_cast<int64_t>(r.Spots.size())));
    for (const HelpSpot& s : r.Spots) {
      line(s.X);
      line(s.Y);
      line(s.Width);
      line(s.Height);
      line(s.Code);
    }
  }
  return text;
}

}  // namespace testkit
