// random.cpp: seeding the process-wide generator from the time of day.
#include "engine/random.h"

#include <chrono>

namespace quillora {

void SeedRandomFromTime() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  SeedRandom(static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
}

}  // namespace quillora
