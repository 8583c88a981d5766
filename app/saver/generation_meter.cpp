// generation_meter.cpp: timing the saver's generations, and the overlay's text.
#include "app/saver/generation_meter.h"

#include <cstdio>

namespace quillora {

void GenerationMeter::Started() { started_ = clock_(); }

void GenerationMeter::Bred() {
  if (!started_) return;
  last_ = std::chrono::duration_cast<std::chrono::microseconds>(clock_() - *started_);
  started_.reset();
  ++bred_;
}

std::string GenerationMeter::Text() const {
  std::string text = "Generations bred: " + std::to_string(bred_);
  if (!last_) return text;
  const long long milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(*last_).count();
  char time[32];
  if (milliseconds < 1000)
    std::snprintf(time, sizeof time, "%lld ms", milliseconds);
  else
    std::snprintf(time, sizeof time, "%lld.%lld s", milliseconds / 1000, milliseconds % 1000 / 100);
  return text + "\nLast generation: " + time;
}

}  // namespace quillora
