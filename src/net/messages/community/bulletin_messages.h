#pragma once
// Group 36: the announcement window, the leave-word board and the two ranking
// windows. The chat and board windows take the bodies; the records here read
// them, stopping at a record the body does not hold whole.
#include <cstdint>
#include <string>
#include <vector>

#include "net/field_codec.h"

namespace net {

// 36/1 sent: the message typed for the board, to the end of the body.
struct LeaveWordPost {
  std::string Text;
  static LeaveWordPost Decode(const BodyReader& body);
  std::string Encode() const;
};

// 36/2 sent and 36/6 received: a row of the board, first row 1.
struct LeaveWordRow {
  uint8_t Sub = 2;
  uint16_t Row = 0;
  static LeaveWordRow Decode(const BodyReader& body);
  std::string Encode() const;
};

// 36/4 received: the board's messages, 24 + name + text bytes each.
struct LeaveWords {
  struct Record {
    uint32_t WriterId = 0;
    std::string Name;
    uint8_t A = 0, B = 0;
    uint32_t C = 0, D = 0;
    double Written = 0;
    std::string Text;
    bool operator==(const Record&) const = default;
  };
  std::vector<Record> Records;
  bool Cut = false;  // a record the body does not hold whole ended the list
  bool operator==(const LeaveWords&) const = default;
  static LeaveWords Decode(const BodyReader& body);
  std::string Encode() const;
};

// 36/5 received: one message added to the board.
struct LeaveWordAdded {
  uint32_t WriterId = 0;
  double Written = 0;
  std::string Text;
  static LeaveWordAdded Decode(const BodyReader& body);
  std::string Encode() const;
};

// 36/7 received: the board's request ended; 1 and 7 mean the player may not post.
struct LeaveWordDone {
  uint8_t A = 0, B = 0;
  static LeaveWordDone Decode(const BodyReader& body);
  std::string Encode() const;
  bool Banned() const { return A == 1 && B == 7; }
};

// 36/8 received: ranking rows, 16 + name bytes each.
struct ChartRows {
  struct Row {
    uint32_t PlayerId = 0;
    std::string Name;
    uint8_t Level = 0, A = 0, B = 0;
    uint32_t C = 0, D = 0;
    bool operator==(const Row&) const = default;
  };
  std::vector<Row> Rows;
  bool Cut = false;
  static ChartRows Decode(const BodyReader& body);
  std::string Encode() const;
};

// 36/9 received: one table of the galaxy ranking, k rows of 72 bytes; a count
// above the rows the body holds keeps the whole rows and marks the list cut.
struct GalaxyRanking {
  static constexpr std::size_t kRowBytes = 72;
  uint8_t A = 0;
  uint8_t Table = 0;
  std::vector<std::string> Rows;
  bool Cut = false;
  static GalaxyRanking Decode(const BodyReader& body);
  std::string Encode() const;
};

void SendLeaveWordPost(const LeaveWordPost& post);
// 36/2: the row of the board asked for.
void SendLeaveWordRow(uint16_t row);

}  // namespace net
