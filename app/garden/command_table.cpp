// command_table.cpp: binding and running the commands of the garden's menu.
#include "app/garden/command_table.h"

namespace quillora {

void GardenCommands::Bind(int command, Action action) { actions_[command] = std::move(action); }

bool GardenCommands::Run(int command) const {
  const auto found = actions_.find(command);
  if (found == actions_.end() || !found->second) return false;
  // A copy: the action may rebind commands while it runs.
  const Action action = found->second;
  action();
  return true;
}

}  // namespace quillora
