// idle_service_choice.cpp: the desktops' idle services, asked in order.
#include "app/idle/idle_service_choice.h"

#include <cstdlib>

#include "app/idle/mutter_idle_service.h"
#include "app/idle/wayland_idle_service.h"
#include "app/idle/x11_idle_service.h"

namespace quillora {

namespace {

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

}  // namespace

std::unique_ptr<IdleService> ChooseIdleService(std::vector<std::string>& problems) {
  std::vector<std::unique_ptr<IdleService>> candidates;
  candidates.push_back(std::make_unique<MutterIdleService>());
  if (Set("WAYLAND_DISPLAY")) candidates.push_back(std::make_unique<WaylandIdleService>());
  if (Set("DISPLAY")) candidates.push_back(std::make_unique<X11IdleService>());
  for (std::unique_ptr<IdleService>& service : candidates) {
    if (service->Available()) return std::move(service);
    problems.push_back(service->Name() + ": " + service->Problem());
  }
  if (!Set("WAYLAND_DISPLAY") && !Set("DISPLAY")) problems.emplace_back("neither WAYLAND_DISPLAY nor DISPLAY is set");
  return nullptr;
}

}  // namespace quillora
