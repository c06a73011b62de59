// Organisation emblems: 150 emblems drawn by the emblem drawing against
// SDL2's colour-key blit of the same 24 x 24 pictures onto an 800 x 600
// RGB565 surface; and the emblem list (39/31) and data (39/32) of 800
// organisations with 1500 players in view, whose emblem indexes are
// refreshed, against one frame of 1/60 s. Prints ours / peer after the runs.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "actors/hum_manage.h"
#include "base/service.h"
#include "guild/organ_emblems.h"
#include "media/pictures/emblems/ensign.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "platform/files/files.h"
#include "ratio_report.h"
#include "seams/shell.h"

namespace {

// Times two pairs. The first draws 150 emblems straight from their bytes against SDL blits of
// pictures rendered beforehand; Emblem and At give both sides the same pictures at the same
// places. The second feeds a version list and then the emblem data to one store, with 1500 players
// registered, against a sleep as long as one frame. That run installs a shell and the people as
// global services and must clear them before these locals end.
constexpr int32_t kW = 800, kH = 600, kEmblems = 150;
constexpr int32_t kOrganisations = 800, kPlayers = 1500;

// Byte i is (i * 7 + seed) % 256, so Emblem(1) starts 1, 8, 15. Seeds 256 apart give the same
// picture: 800 organisations share 256 different ones.
media::TEnsign Emblem(int32_t seed) {
  media::TEnsign e;
  for (std::size_t i = 0; i < e.size(); ++i)
    e[i] = static_cast<uint8_t>((i * 7 + static_cast<std::size_t>(seed)) % 256);
  return e;
}

// Scatters positions without random numbers: At(1, 776) is 53 and At(15, 776) is 795 % 776 = 19.
// The result is below span, so passing the screen size less 24 keeps the whole emblem on the
// screen.
int32_t At(int32_t i, int32_t span) { return (i * 53) % span; }

void BM_Ours_DrawEmblems(benchmark::State& state) {
  std::vector<uint16_t> screen(static_cast<std::size_t>(kW * kH));
  std::vector<media::TEnsign> emblems;
  // Built ahead of the timed loop, so only the drawing is measured.
  for (int32_t i = 0; i < kEmblems; ++i) emblems.push_back(Emblem(i));
  for (auto _ : state) {
    for (int32_t i = 0; i < kEmblems; ++i)
      media::DrawEnsignAt(kW, kH, emblems[static_cast<std::size_t>(i)], screen.data(), kW * 2, At(i, kW - 24),
                          At(i * 3, kH - 24));
    benchmark::DoNotOptimize(screen.data());
  }
}
BENCHMARK(BM_Ours_DrawEmblems);

// The same pictures rendered once into colour-keyed SDL surfaces.
void BM_Peer_SdlColourKey(benchmark::State& state) {
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 16, SDL_PIXELFORMAT_RGB565);
  std::vector<SDL_Surface*> pictures;
  for (int32_t i = 0; i < kEmblems; ++i) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 24, 24, 16, SDL_PIXELFORMAT_RGB565);
    // Pixels the emblem leaves undrawn keep this 0, which becomes the transparent colour below;
    // the fill must come before the drawing.
    SDL_FillRect(s, nullptr, 0);
    // Takes the pitch from the surface, because SDL chooses the row length itself.
    media::DrawEnsignAt(24, 24, Emblem(i), static_cast<uint16_t*>(s->pixels), s->pitch, 0, 0);
    SDL_SetColorKey(s, SDL_TRUE, 0);
    pictures.push_back(s);
  }
  for (auto _ : state) {
    for (int32_t i = 0; i < kEmblems; ++i) {
      // Made anew for each blit, because SDL writes the clipped rectangle back into it.
      SDL_Rect to{At(i, kW - 24), At(i * 3, kH - 24), 24, 24};
      SDL_BlitSurface(pictures[static_cast<std::size_t>(i)], nullptr, screen, &to);
    }
    benchmark::DoNotOptimize(screen->pixels);
  }
  for (SDL_Surface* s : pictures) SDL_FreeSurface(s);
  SDL_FreeSurface(screen);
}
BENCHMARK(BM_Peer_SdlColourKey);

std::string VersionList() {
  net::BodyWriter body(net::MsgOrganization, 31);
  for (int32_t id = 1; id <= kOrganisations; ++id) body.U32(static_cast<uint32_t>(id)).U8(1);
  return body.Take();
}

// Uses the same ids, 1 to 800, and the same 1 after each id as VersionList, so the two messages
// agree.
std::string EmblemData() {
  net::BodyWriter body(net::MsgOrganization, 32);
  for (int32_t id = 1; id <= kOrganisations; ++id) {
    const media::TEnsign e = Emblem(id);
    body.U32(static_cast<uint32_t>(id)).U8(1).Bytes(std::string(e.begin(), e.end()));
  }
  return body.Take();
}

// 39/31 then 39/32: the store rebuilt, the cache file read and written, and
// every player's emblem index refreshed.
void BM_Ours_EmblemLists(benchmark::State& state) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "emblem_bench";
  // Creates both directories at once, as the user root lies inside the data root.
  std::filesystem::create_directories(root / "user");
  platform::FileSystem files(root, root / "user");
  seams::RoadShell shell;
  base::SetService<seams::RoadShell>(&shell);
  actors::THumManage people;
  actors::SetHumManage(&people);
  for (int32_t slot = 1; slot <= kPlayers; ++slot) {
    // The slot must exist before Player(slot) is dereferenced below without a null check.
    people.EnsurePlayer(slot);
    people.SetPlayerId(slot, 10000 + slot);
    // Wraps into the ids 1 to 800 of the messages: slot 799 gives 800, slot 800 gives 1, slot 801
    // gives 2. Each organisation has at least one player, and 2 to 701 have two.
    people.Player(slot)->OrganId = static_cast<uint32_t>(slot % kOrganisations + 1);
  }
  people.UpdateCount();
  guild::TOrgEmblems store(&files);
  const std::string list = VersionList(), data = EmblemData();
  const net::BodyReader listBody(list), dataBody(data);
  for (auto _ : state) {
    // The versions go in before the data, as the messages are numbered. The store outlives the
    // loop, so passes after the first start from a filled one.
    store.RevEmblemVersions(listBody);
    store.RevEmblems(dataBody);
    benchmark::DoNotOptimize(store.Emblems.data());
  }
  // The globals point at locals of this function and must be cleared before those are destroyed.
  actors::SetHumManage(nullptr);
  base::SetService<seams::RoadShell>(nullptr);
  // With an error code, remove_all reports a failure there instead of throwing.
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}
BENCHMARK(BM_Ours_EmblemLists)->Unit(benchmark::kMillisecond);

// One frame of the program's 60 a second.
void BM_Peer_OneFrame(benchmark::State& state) {
  // A sleep takes wall time but hardly any processor time, so this peer is meaningful only when
  // real time is compared.
  for (auto _ : state) std::this_thread::sleep_for(std::chrono::microseconds(16667));
}
BENCHMARK(BM_Peer_OneFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(
      argc, argv,
      {{"BM_Ours_DrawEmblems", "BM_Peer_SdlColourKey", "150 emblems / colour-key blit"},
       {"BM_Ours_EmblemLists", "BM_Peer_OneFrame", "800 emblems, 1500 players / frame", 1.0, true}});
}
