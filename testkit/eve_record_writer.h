/*
 * Appends scene event records to a member's buffer and notes by name the offset where each count,
 * record and sub-record starts. Section looks up an optional count and hands over to Records,
 * which writes the count and then, for each record, its mark, its Index and whatever the caller's
 * write function adds. The order of the calls in each method is the layout of the bytes, so moving
 * a line changes the format.
 */
#pragma once
// The record builders of scene event members, shared by the writers of the
// formats that hold the same records (the picture-story scenes).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "testkit/eve_writer.h"
#include "testkit/little_endian.h"

namespace testkit {

// Holds references to the EveWritten it is given and to its Bytes, so that object must outlive the
// writer.
class MemberWriter {
 public:
  explicit MemberWriter(EveWritten& out) : out_(out), b_(out.Bytes) {}

  // Names the offset of the next byte, so it has to be called before the bytes it stands for are
  // written.
  void Mark(const std::string& name) { out_.Marks.emplace(name, b_.size()); }
  void U8(uint8_t v) { b_.push_back(v); }
  void U16(uint16_t v) { PutLe16(b_, v); }
  void U32(uint32_t v) { PutLe32(b_, v); }
  void I32(int32_t v) { PutLe32(b_, static_cast<uint32_t>(v)); }
  // Always 20 bytes: a shorter name is filled up with zeros, a longer one is cut and has no ending
  // zero.
  void Name(const std::string& name) {
    for (size_t i = 0; i < 20; ++i) b_.push_back(i < name.size() ? static_cast<uint8_t>(name[i]) : 0);
  }

  void Head(const EveHead& h) {
    Name(h.Name);
    U8(h.Flags);
    I32(h.X);
    I32(h.Y);
    // The count is one byte while the loop writes every entry, so the two agree only up to 255
    // entries. The other one-byte counts in this class follow the same rule.
    U8(static_cast<uint8_t>(h.Events.size()));
    for (uint8_t e : h.Events) U8(e);
    U8(static_cast<uint8_t>(h.Aux.size()));
    for (uint8_t a : h.Aux) U8(a);
    U8(h.Extra);
  }

  // Always 22 bytes; a condition and each of its results use the same layout.
  void Fields(const EveCdnFields& f) {
    U8(f.Id);
    U8(f.Category);
    U16(f.Kind);
    U16(f.SubKind);
    U16(f.Value1);
    U8(f.Compare);
    I32(f.Value2);
    U8(f.Link);
    I32(f.Value3);
    U32(f.Value4);
  }

  // The count, then each record under its mark.
  template <typename Record, typename WriteRecord>
  void Section(const EveMember& m, EveSection section, const char* name, const std::vector<Record>& records,
               WriteRecord write) {
    // An entry in CountFields changes only the number written. The records all follow as they are,
    // so a member can claim 5 records and hold 2.
    const auto field = m.CountFields.find(section);
    Records(name, field != m.CountFields.end() ? std::optional<uint16_t>(field->second) : std::nullopt, records, write);
  }

  void Npc(const EveNpc& r, const std::string& mark) {
    Head(r.Head);
    I32(r.NpcId);
    U8(r.Facing);
    U8(r.ItemShown);
    U16(r.ItemId);
    U8(r.MoveKind);
    U8(r.Mode);
    U8(static_cast<uint8_t>(r.Points.size()));
    for (size_t k = 0; k < r.Points.size(); ++k) {
      // Marks nest and count from 1: the second point of the first NPC is "Npc#1.Point#2".
      Mark(mark + ".Point#" + std::to_string(k + 1));
      I32(r.Points[k].X);
      I32(r.Points[k].Y);
      I32(r.Points[k].Value);
    }
    U8(r.Speed);
    U8(r.Reserved1);
    I32(r.ParamA);
    I32(r.ParamB);
    U16(r.Reserved2);
    U8(r.ListFlags);
    U8(static_cast<uint8_t>(r.Routes.size()));
    for (size_t k = 0; k < r.Routes.size(); ++k) {
      Mark(mark + ".Route#" + std::to_string(k + 1));
      Route(r.Routes[k]);
    }
    U16(r.Value1);
    U16(r.Value2);
    I32(r.Value3);
  }

  void Route(const EveRoute& route) {
    const size_t at = b_.size();
    // A route always takes 92 bytes: 12 at the front and ten points of 8. Zeros go in first, so
    // points that are not given stay 0.
    b_.resize(at + 92, 0);
    // Taken after the resize, which may move the buffer.
    uint8_t* p = b_.data() + at;
    p[0] = route.Slot;
    p[1] = route.InUse;
    p[2] = route.Byte2;
    // The count byte is the given field or the size of the list, while the loop below stores at
    // most ten points.
    p[3] = route.PointCountField.value_or(static_cast<uint8_t>(route.Points.size()));
    std::copy(route.Bytes4To11.begin(), route.Bytes4To11.end(), p + 4);
    for (size_t k = 0; k < route.Points.size() && k < 10; ++k) {
      for (int i = 0; i < 4; ++i) {
        // Low byte first. For k = 1 the first value takes bytes 20 to 23 of the route and the
        // second 24 to 27.
        p[12 + 8 * k + i] = static_cast<uint8_t>(static_cast<uint32_t>(route.Points[k].first) >> (8 * i));
        p[16 + 8 * k + i] = static_cast<uint8_t>(static_cast<uint32_t>(route.Points[k].second) >> (8 * i));
      }
    }
  }

  void Event(const EveEvent& r, const std::string& mark) {
    U8(r.EveFlags);
    Name(r.Name);
    U8(static_cast<uint8_t>(r.Conditions.size()));
    for (size_t c = 0; c < r.Conditions.size(); ++c) {
      const std::string cdn = mark + ".Cdn#" + std::to_string(c + 1);
      Mark(cdn);
      Fields(r.Conditions[c].Fields);
      // The results follow their own condition directly, before the next condition starts, under
      // marks such as "Eve#1.Cdn#2.Result#1".
      U8(static_cast<uint8_t>(r.Conditions[c].Results.size()));
      for (size_t k = 0; k < r.Conditions[c].Results.size(); ++k) {
        Mark(cdn + ".Result#" + std::to_string(k + 1));
        Fields(r.Conditions[c].Results[k]);
      }
    }
  }

  void Interact(const EveInteract& r, const std::string& mark) {
    Name(r.Name);
    U8(r.SurfaceKind);
    U16(r.SurfaceValue);
    U8(static_cast<uint8_t>(r.Lines.size()));
    for (size_t k = 0; k < r.Lines.size(); ++k) {
      Mark(mark + ".Line#" + std::to_string(k + 1));
      U8(r.Lines[k].Unread);
      U16(r.Lines[k].Id);
      U8(r.Lines[k].Source);
      U8(r.Lines[k].Kind);
    }
  }

  // A section's count and its records under their marks, each written by
  // `write`; `count` stands in place of the true count when given.
  template <typename Record, typename WriteRecord>
  void Records(const char* name, std::optional<uint16_t> count, const std::vector<Record>& records, WriteRecord write) {
    // This mark points at the count itself, and "Npc#1" two bytes later at the first record's
    // Index.
    Mark(name);
    U16(count.value_or(static_cast<uint16_t>(records.size())));
    for (size_t i = 0; i < records.size(); ++i) {
      const std::string mark = std::string(name) + "#" + std::to_string(i + 1);
      Mark(mark);
      // Index is written here for every kind of record, so the write functions must leave it out.
      U16(records[i].Index);
      write(records[i], mark);
    }
  }

  void Group(const EveGroup& r, const std::string& mark) {
    Name(r.Name);
    U8(r.Mode);
    U16(r.Value);
    U8(r.Kind);
    U8(r.Flag);
    // Two bytes here, unlike the one-byte counts of points, routes, conditions and lines.
    U16(static_cast<uint16_t>(r.Items.size()));
    for (size_t k = 0; k < r.Items.size(); ++k) {
      Mark(mark + ".Item#" + std::to_string(k + 1));
      U16(r.Items[k].first);
      U8(r.Items[k].second);
    }
  }

 private:
  EveWritten& out_;
  std::vector<uint8_t>& b_;
};

}  // namespace testkit
