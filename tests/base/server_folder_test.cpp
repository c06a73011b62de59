/*
 * Checks that ServerFolder names a folder after the server number, and that a shared one drops the
 * last decimal digit to zero: 23 gives Server20, and 9 gives Server0.
 */
#include "base/server_folder.h"

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(ServerFolderTest, TheSharedFlagRoundsDownToTens) {
  struct Case {
    uint16_t Server;
    bool Shared;
    const char* Folder;
  };
  const Case cases[] = {{23, true, "user\\Server20"},     {23, false, "user\\Server23"},
                        {20, true, "user\\Server20"},     {9, true, "user\\Server0"},
                        {1100, true, "user\\Server1100"}, {65535, true, "user\\Server65530"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Server);
    EXPECT_EQ(ServerFolder(c.Server, c.Shared), c.Folder);
  }
}

}  // namespace
}  // namespace base
