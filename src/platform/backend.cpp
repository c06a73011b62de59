/*
 * Builds the headless backend here, so callers need only the abstract Backend type.
 */
#include "platform/backend.h"

#include "platform/headless/headless_backend.h"

namespace platform {

std::unique_ptr<Backend> CreateHeadlessBackend(int32_t width, int32_t height) {
  return std::make_unique<HeadlessBackend>(width, height);
}

}  // namespace platform
