// delivered_screens.h: the base screens that come with the program, compiled in as resources.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quillora {

// The stems of the delivered screens ("STARS", ...), in alphabetical order.
std::vector<std::string> DeliveredScreenNames();
// The text of the delivered screen with this stem (any case), if there is one.
std::optional<std::string> DeliveredScreen(const std::string& stem);
// Copies every delivered screen that the directory lacks into it as STEM.scn, never over a file
// already there. Returns how many were copied.
int InstallDeliveredScreens(const std::string& directory);

}  // namespace quillora
