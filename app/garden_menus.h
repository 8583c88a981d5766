// garden_menus.h: the garden window's command numbers and its menus "MENU_1" and "STOPANIMATE".
#pragma once

#include <QList>
#include <functional>
#include <string_view>

class QAction;
class QMenuBar;

namespace quillora {

// Menu command numbers.
enum GardenCommand : int {
  kExitCommand = 101,
  kAnimateCommand = 102,
  kGrid2Command = 110,  // "&4 Scrawlets": 2 x 2
  kGrid3Command = 111,
  kGrid4Command = 112,
  kGrid5Command = 113,
  kZoomOutCommand = 116,
  kZoomInCommand = 117,
  kCreateScreenSaverCommand = 147,
  kSetDesktopCommand = 148,
  kAutographViewCommand = 149,
  kUnsetDesktopCommand = 150,  // beside Set Desktop: its way back
};

inline constexpr std::string_view kMainMenu = "MENU_1";
inline constexpr std::string_view kStopAnimateMenu = "STOPANIMATE";

// Both menus live in one menu bar; assigning one shows its items and hides the other's, so no
// item is ever destroyed while it is being chosen. Each item calls command with its number.
class GardenMenus {
 public:
  GardenMenus(QMenuBar& bar, std::function<void(int command)> command);

  void Assign(std::string_view menuName);
  std::string_view Current() const { return current_; }
  // The visible item with this command number, or null.
  QAction* Find(int command) const;

 private:
  QAction* Add(QList<QAction*>& items, QMenuBar& bar, const char* text, int number);

  std::function<void(int)> command_;
  QList<QAction*> mainItems_;  // the menu bar's items of "MENU_1"
  QList<QAction*> stopItems_;  // and of "STOPANIMATE"
  QList<QAction*> commands_;   // every item that carries a command
  std::string_view current_;
};

}  // namespace quillora
