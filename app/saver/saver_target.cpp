// saver_target.cpp: reading the host's window from the arguments and the environment.
#include "app/saver/saver_target.h"

#include <cstdlib>

namespace quillora {

std::optional<uint32_t> ParseWindowId(std::string_view text) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  if (text.empty() || text.size() > 10) return std::nullopt;
  uint64_t value = 0;
  for (const char c : text) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return std::nullopt;
    value = value * base + digit;
  }
  if (value == 0 || value > 0xFFFFFFFFu) return std::nullopt;
  return static_cast<uint32_t>(value);
}

namespace {

std::optional<int16_t> ParseDelay(std::string_view text) {
  if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  int value = 0;
  for (const char c : text) value = value * 10 + (c - '0');
  return static_cast<int16_t>(value);
}

}  // namespace

SaverTarget SaverTargetOf(const std::vector<std::string>& arguments, const char* environmentWindow) {
  SaverTarget target;
  bool root = false;
  std::optional<std::string> given;
  std::string delayProblem;
  const auto takeDelay = [&](std::string_view text) {
    target.delay = ParseDelay(text);
    delayProblem = target.delay ? "" : "not a delay of 0 to 999 seconds: \"" + std::string(text) + "\"";
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "-root" || argument == "--root") {
      root = true;
    } else if (argument == "-window-id" || argument == "--window-id") {
      if (i + 1 < arguments.size())
        given = arguments[++i];
      else
        given = std::string();
    } else if (argument.rfind("--window-id=", 0) == 0 || argument.rfind("-window-id=", 0) == 0) {
      given = argument.substr(argument.find('=') + 1);
    } else if (argument == "-delay" || argument == "--delay") {
      takeDelay(i + 1 < arguments.size() ? std::string_view(arguments[++i]) : std::string_view());
    } else if (argument.rfind("--delay=", 0) == 0 || argument.rfind("-delay=", 0) == 0) {
      takeDelay(std::string_view(argument).substr(argument.find('=') + 1));
    }
  }
  if (!given && environmentWindow != nullptr && environmentWindow[0] != '\0') given = environmentWindow;
  if (given) {
    if (const std::optional<uint32_t> window = ParseWindowId(*given)) {
      target.hosted = true;
      target.window = *window;
      target.error = delayProblem;
      return target;
    }
    target.error = "not a window id: \"" + *given + "\"";
  }
  target.hosted = root;
  if (!delayProblem.empty()) target.error += (target.error.empty() ? "" : "; ") + delayProblem;
  return target;
}

}  // namespace quillora
