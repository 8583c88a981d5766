// garden_commands.h: the garden window's command table, and the one place where each menu command is bound to what it does.
#pragma once

#include <functional>
#include <map>

namespace quillora {

class TQLWindow;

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

// Binds every command of "MENU_1" that works to its action on this window. A command that
// comes to work later gets its line here.
void BindGardenCommands(TQLWindow& window, GardenCommands& commands);

}  // namespace quillora
