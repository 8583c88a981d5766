// garden_menus.h: the garden window's command numbers, its menus "MENU_1" and "STOPANIMATE" and its accelerators
// "MAINACCEL".
#pragma once

#include <QList>
#include <functional>
#include <string_view>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace quillora {

// Menu command numbers.
enum GardenCommand : int {
  kExitCommand = 101,
  kAnimateCommand = 102,
  kBreedingParametersCommand = 103,
  kFunctionsCommand = 104,
  kAboutCommand = 105,
  kHelpButtonBarCommand = 106,
  kHelpIntroductionCommand = 107,
  kHelpBreedingParametersCommand = 108,
  kHelpFunctionsCommand = 109,
  kGrid2Command = 110,  // "&4 Scrawlets": 2 x 2
  kGrid3Command = 111,
  kGrid4Command = 112,
  kGrid5Command = 113,
  kHelpIndexCommand = 114,
  kDisplayParametersCommand = 115,
  kZoomOutCommand = 116,
  kZoomInCommand = 117,
  kHelpDisplayCommand = 141,
  kHelpAnimateCommand = 142,
  kHelpViewCommand = 143,
  kLoadScreenCommand = 144,
  kSaveScreenCommand = 145,
  kAnimateParametersCommand = 146,
  kCreateScreenSaverCommand = 147,
  kSetDesktopCommand = 148,
  kAutographViewCommand = 149,
  kUnsetDesktopCommand = 150,  // beside Set Desktop: its way back
  kUndoCommand = 151,          // the screen's history, a whole change at a time
  kRedoCommand = 152,
  kExportPictureCommand = 153,  // the pane under the last click as a PNG or SVG file
  kGalleryCommand = 154,        // the program files of a folder as thumbnails
};

inline constexpr std::string_view kMainMenu = "MENU_1";
inline constexpr std::string_view kStopAnimateMenu = "STOPANIMATE";

// One item of a menu: its text (after a tab, the keys shown beside it) and its command number.
// A null text is a separator.
struct MenuItem {
  const char* text;
  int command;
};

// One popup of the menu bar, or with no items a command of the bar itself.
struct MenuPopup {
  const char* title;
  int command;  // a command of the bar itself; 0 for a popup
  std::vector<MenuItem> items;
};

// One accelerator of "MAINACCEL": the keys (as QKeySequence reads them) and the command.
struct Accelerator {
  const char* keys;
  int command;
};

// The popups of "MENU_1" in the menu bar's order, and the accelerators.
const std::vector<MenuPopup>& MainMenuLayout();
const std::vector<Accelerator>& MainAccelerators();

// Both menus live in one menu bar; assigning one shows its items and hides the other's, so no
// item is ever destroyed while it is being chosen. Each item calls command with its number. An
// item whose command is not available is shown disabled (UpdateEnabled asks again).
class GardenMenus {
 public:
  GardenMenus(QMenuBar& bar, std::function<void(int command)> command, std::function<bool(int command)> available);

  void Assign(std::string_view menuName);
  std::string_view Current() const { return current_; }
  // The visible item with this command number, or null.
  QAction* Find(int command) const;
  // The popup with this title ("&File"), or null.
  QMenu* Popup(std::string_view title) const;
  // Enables exactly the items whose command is available now.
  void UpdateEnabled();

  // The accelerators, working from anywhere in the window (whatever child has the focus, and
  // whichever menu is shown). An accelerator of a command that is not available does nothing.
  void InstallAccelerators(QWidget& window);
  const QList<QAction*>& AcceleratorActions() const { return accelerators_; }

 private:
  QAction* AddBarItem(QList<QAction*>& items, QMenuBar& bar, const char* text, int number);
  QAction* MakeItem(QAction* action, int number);

  std::function<void(int)> command_;
  std::function<bool(int)> available_;
  QList<QAction*> mainItems_;  // the menu bar's items of "MENU_1"
  QList<QAction*> stopItems_;  // and of "STOPANIMATE"
  QList<QAction*> commands_;   // every item that carries a command
  QList<QAction*> accelerators_;
  std::string_view current_;
};

}  // namespace quillora
