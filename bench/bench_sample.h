#pragma once
// A whole-program bench's temporary folder, removed when the bench ends, and
// the sample data it runs on: the shared copy named by GAME_SAMPLE_DATA (only
// read), or else one written into the folder.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "sample_data.h"

namespace bench {

class BenchSample {
 public:
  // name: the folder's prefix under /tmp.
  explicit BenchSample(const std::string& name) {
    std::string tmpl = "/tmp/" + name + "-XXXXXX";
    if (!::mkdtemp(tmpl.data())) {
      std::perror(("bench: the temporary folder " + tmpl).c_str());
      std::exit(1);
    }
    root_ = tmpl;
    if (const char* shared = std::getenv("GAME_SAMPLE_DATA"); shared && *shared) {
      data_ = shared;
    } else {
      data_ = root_ / "data";
      mkdata::WriteSampleData(data_);
    }
  }
  ~BenchSample() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  BenchSample(const BenchSample&) = delete;
  BenchSample& operator=(const BenchSample&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  const std::filesystem::path& Data() const { return data_; }

 private:
  std::filesystem::path root_, data_;
};

}  // namespace bench
