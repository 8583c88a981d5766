// generation_meter.h: what the saver's -fps overlay tells: the generations bred and how long the last one took.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace quillora {

// Counts the generations bred and times each from its start to its last offspring drawn, on a
// steady clock that tests replace.
class GenerationMeter {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  explicit GenerationMeter(Clock clock = &std::chrono::steady_clock::now) : clock_(std::move(clock)) {}

  void SetClock(Clock clock) { clock_ = std::move(clock); }

  // A generation has started (one still timed is dropped uncounted: it was cut short).
  void Started();
  // The generation being timed has made and drawn its last offspring; nothing when none is timed.
  void Bred();

  bool Timing() const { return started_.has_value(); }
  int GenerationsBred() const { return bred_; }
  // How long the last generation bred took, from its start to its last drawing.
  std::optional<std::chrono::microseconds> LastTime() const { return last_; }

  // The overlay's text: "Generations bred: N", then "Last generation: T" once one is bred, T in
  // whole milliseconds below a second ("840 ms"), else in seconds to a tenth ("2.4 s").
  std::string Text() const;

 private:
  Clock clock_;
  std::optional<std::chrono::steady_clock::time_point> started_;
  int bred_ = 0;
  std::optional<std::chrono::microseconds> last_;
};

}  // namespace quillora
