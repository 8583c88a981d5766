// command_table.h: GardenCommands, the garden window's command table: command numbers and their actions.
#pragma once

#include <functional>
#include <map>

namespace quillora {

// Command numbers and their actions. A number without an action is not available: its menu
// item is disabled and its accelerator does nothing.
class GardenCommands {
 public:
  using Action = std::function<void()>;

  void Bind(int command, Action action);
  bool IsBound(int command) const { return actions_.count(command) != 0; }
  // Runs the command's action; false when it has none.
  bool Run(int command) const;

 private:
  std::map<int, Action> actions_;
};

}  // namespace quillora
