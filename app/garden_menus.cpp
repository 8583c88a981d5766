// garden_menus.cpp: the items of the garden's menus.
#include "app/garden_menus.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace quillora {

namespace {

struct MenuItem {
  const char* text;  // null: a separator
  int command;
};

}  // namespace

GardenMenus::GardenMenus(QMenuBar& bar, std::function<void(int)> command) : command_(std::move(command)) {
  const auto popup = [&](const char* title, std::initializer_list<MenuItem> items) {
    QMenu* menu = bar.addMenu(QString::fromUtf8(title));
    mainItems_.push_back(menu->menuAction());
    for (const MenuItem& item : items) {
      if (item.text == nullptr) {
        menu->addSeparator();
        continue;
      }
      QAction* action = menu->addAction(QString::fromUtf8(item.text));
      action->setData(item.command);
      const int number = item.command;
      QObject::connect(action, &QAction::triggered, menu, [this, number] { command_(number); });
      commands_.push_back(action);
    }
  };
  popup("&File", {{"&Create Screen Saver...", kCreateScreenSaverCommand},
                  {"Set &Desktop...", kSetDesktopCommand},
                  {"&Unset Desktop", kUnsetDesktopCommand},
                  {nullptr, 0},
                  {"&Autograph View...\tCtrl-A", kAutographViewCommand},
                  {nullptr, 0},
                  {"E&xit", kExitCommand}});
  popup("&Display", {{"&4 Scrawlets", kGrid2Command},
                     {"&9 Scrawlets", kGrid3Command},
                     {"&16 Scrawlets", kGrid4Command},
                     {"&25 Scrawlets", kGrid5Command},
                     {nullptr, 0},
                     {"Zoom &Out", kZoomOutCommand},
                     {"Zoom &In", kZoomInCommand}});
  for (QAction* action : commands_)
    if (action->data().toInt() == kAutographViewCommand) action->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
  Add(mainItems_, bar, "&Animate", kAnimateCommand);
  Add(stopItems_, bar, "Stop &Animate", kAnimateCommand);
  Assign(kMainMenu);
}

QAction* GardenMenus::Add(QList<QAction*>& items, QMenuBar& bar, const char* text, int number) {
  QAction* action = bar.addAction(QString::fromUtf8(text));
  action->setData(number);
  QObject::connect(action, &QAction::triggered, &bar, [this, number] { command_(number); });
  items.push_back(action);
  commands_.push_back(action);
  return action;
}

void GardenMenus::Assign(std::string_view menuName) {
  if (menuName == current_) return;
  // Stores one of the two constants, not the argument, whose characters may not outlive the call.
  // An unknown name selects the main menu.
  current_ = menuName == kStopAnimateMenu ? kStopAnimateMenu : kMainMenu;
  const bool stop = current_ == kStopAnimateMenu;
  for (QAction* item : mainItems_) item->setVisible(!stop);
  for (QAction* item : stopItems_) item->setVisible(stop);
}

QAction* GardenMenus::Find(int command) const {
  // Two actions carry 102. While "STOPANIMATE" is shown, "&Animate" is met first but is not among
  // stopItems_, so the search goes on to "Stop &Animate"; 101 then gives null.
  const QList<QAction*>& shown = current_ == kStopAnimateMenu ? stopItems_ : mainItems_;
  for (QAction* action : commands_) {
    if (action->data().toInt() != command) continue;
    // A top-level item counts when it is shown; an item of a popup when its popup is.
    for (QAction* top : shown)
      if (top == action || (top->menu() && top->menu()->actions().contains(action))) return action;
  }
  return nullptr;
}

}  // namespace quillora
