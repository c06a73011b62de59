#pragma once
// The program's world-player cache for a test: installed while the fixture
// lives, filled with players known only by id and name.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "actors/messages/player_cache.h"
#include "net/field_codec.h"

namespace testkit {

// A group-3 person record with only an id and a name.
inline std::string PersonRecord(uint32_t id, const std::string& name) {
  net::BodyWriter b;
  b.U32(id).U8(1).U8(0).U8(1).U16(1001).U16(0).U16(0).U8(0).U8(0).U8(0).U32(0).U32(0);
  b.U8(0).U8(0);
  b.U16(0).U8(0).U8(0).U8(0).U8(0).U8(0);
  b.U8(static_cast<uint32_t>(name.size())).Bytes(name).U8(0);
  b.U32(0).U32(0).U8(0);
  return b.Take();
}

class CachedPlayers {
 public:
  CachedPlayers() { actors::SetWHumManage(&cache_); }
  ~CachedPlayers() {
    if (actors::WHumManage() == &cache_) actors::SetWHumManage(nullptr);
  }
  CachedPlayers(const CachedPlayers&) = delete;
  CachedPlayers& operator=(const CachedPlayers&) = delete;
  void Add(uint32_t id, const std::string& name) { cache_.AddFromRecord(PersonRecord(id, name)); }
  // Only these players cached.
  void Set(std::initializer_list<std::pair<uint32_t, std::string>> players) {
    cache_.ClearAll();
    for (const auto& [id, name] : players) Add(id, name);
  }
  actors::TWHumManage& Cache() { return cache_; }

 private:
  actors::TWHumManage cache_;
};

}  // namespace testkit
