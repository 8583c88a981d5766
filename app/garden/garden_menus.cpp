// garden_menus.cpp: the items of the garden's menus and its accelerators.
#include "app/garden/garden_menus.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace quillora {

const std::vector<MenuPopup>& MainMenuLayout() {
  static const std::vector<MenuPopup> layout = {
      {"&File",
       0,
       {{"&Load Screen...\tCtrl-L", kLoadScreenCommand},
        {"&Save Screen...\tCtrl-S", kSaveScreenCommand},
        {"&Export Picture...", kExportPictureCommand},
        {nullptr, 0},
        {"&Create Screen Saver...\tCtrl-C", kCreateScreenSaverCommand},
        {"Set &Desktop...\tCtrl-D", kSetDesktopCommand},
        {"&Unset Desktop", kUnsetDesktopCommand},
        {nullptr, 0},
        {"&Autograph View...\tCtrl-A", kAutographViewCommand},
        {"&Gallery...\tCtrl-G", kGalleryCommand},
        {nullptr, 0},
        {"E&xit", kExitCommand}}},
      {"&Edit", 0, {{"&Undo\tCtrl+Z", kUndoCommand}, {"&Redo\tCtrl+Shift+Z", kRedoCommand}}},
      {"&Display",
       0,
       {{"&4 Scrawlets", kGrid2Command},
        {"&9 Scrawlets", kGrid3Command},
        {"&16 Scrawlets", kGrid4Command},
        {"&25 Scrawlets", kGrid5Command},
        {nullptr, 0},
        {"Zoom &Out", kZoomOutCommand},
        {"Zoom &In", kZoomInCommand},
        {nullptr, 0},
        {"&Display Parameters...", kDisplayParametersCommand}}},
      {"&Breed",
       0,
       {{"&Breeding Parameters...", kBreedingParametersCommand},
        {"&Functions...", kFunctionsCommand},
        {"&Animate Parameters...", kAnimateParametersCommand}}},
      {"&Animate", kAnimateCommand, {}},
      {"&Help",
       0,
       {{"&Index\tF1", kHelpIndexCommand},
        {nullptr, 0},
        {"I&ntroduction", kHelpIntroductionCommand},
        {"&Button Bar", kHelpButtonBarCommand},
        {"Breeding &Parameters", kHelpBreedingParametersCommand},
        {"&Display", kHelpDisplayCommand},
        {"&Functions", kHelpFunctionsCommand},
        {"A&nimate", kHelpAnimateCommand},
        {"&View", kHelpViewCommand},
        {nullptr, 0},
        {"&About Quillora...", kAboutCommand}}},
  };
  return layout;
}

const std::vector<Accelerator>& MainAccelerators() {
  static const std::vector<Accelerator> accelerators = {
      {"Ctrl+L", kLoadScreenCommand},    {"Ctrl+S", kSaveScreenCommand},
      {"Ctrl+A", kAutographViewCommand}, {"Ctrl+C", kCreateScreenSaverCommand},
      {"Ctrl+D", kSetDesktopCommand},    {"F1", kHelpIndexCommand},
      {"Ctrl+Z", kUndoCommand},          {"Ctrl+Shift+Z", kRedoCommand},
      {"Ctrl+G", kGalleryCommand},
  };
  return accelerators;
}

GardenMenus::GardenMenus(QMenuBar& bar, std::function<void(int)> command, std::function<bool(int)> available)
    : command_(std::move(command)), available_(std::move(available)) {
  for (const MenuPopup& popup : MainMenuLayout()) {
    if (popup.command != 0) {
      AddBarItem(mainItems_, bar, popup.title, popup.command);
      continue;
    }
    QMenu* menu = bar.addMenu(QString::fromUtf8(popup.title));
    mainItems_.push_back(menu->menuAction());
    for (const MenuItem& item : popup.items) {
      if (item.text == nullptr)
        menu->addSeparator();
      else
        MakeItem(menu->addAction(QString::fromUtf8(item.text)), item.command);
    }
  }
  AddBarItem(stopItems_, bar, "Stop &Animate", kAnimateCommand);
  Assign(kMainMenu);
  UpdateEnabled();
}

QAction* GardenMenus::MakeItem(QAction* action, int number) {
  action->setData(number);
  QObject::connect(action, &QAction::triggered, action, [this, number] { command_(number); });
  commands_.push_back(action);
  return action;
}

QAction* GardenMenus::AddBarItem(QList<QAction*>& items, QMenuBar& bar, const char* text, int number) {
  QAction* action = MakeItem(bar.addAction(QString::fromUtf8(text)), number);
  items.push_back(action);
  return action;
}

void GardenMenus::Assign(std::string_view menuName) {
  if (menuName == current_) return;
  current_ = menuName == kStopAnimateMenu ? kStopAnimateMenu : kMainMenu;
  const bool stop = current_ == kStopAnimateMenu;
  for (QAction* item : mainItems_) item->setVisible(!stop);
  for (QAction* item : stopItems_) item->setVisible(stop);
}

void GardenMenus::UpdateEnabled() {
  for (QAction* action : commands_) action->setEnabled(!available_ || available_(action->data().toInt()));
}

void GardenMenus::InstallAccelerators(QWidget& window) {
  for (const Accelerator& accelerator : MainAccelerators()) {
    auto* action = new QAction(&window);
    action->setShortcut(QKeySequence(QString::fromLatin1(accelerator.keys)));
    action->setShortcutContext(Qt::WindowShortcut);
    action->setData(accelerator.command);
    const int number = accelerator.command;
    QObject::connect(action, &QAction::triggered, action, [this, number] {
      if (!available_ || available_(number)) command_(number);
    });
    window.addAction(action);
    accelerators_.push_back(action);
  }
}

QAction* GardenMenus::Find(int command) const {
  const QList<QAction*>& shown = current_ == kStopAnimateMenu ? stopItems_ : mainItems_;
  for (QAction* action : commands_) {
    if (action->data().toInt() != command) continue;
    // A top-level item counts when it is shown; an item of a popup when its popup is.
    for (QAction* top : shown)
      if (top == action || (top->menu() && top->menu()->actions().contains(action))) return action;
  }
  return nullptr;
}

QMenu* GardenMenus::Popup(std::string_view title) const {
  for (QAction* top : mainItems_)
    if (top->menu() && top->text() == QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())))
      return top->menu();
  return nullptr;
}

}  // namespace quillora
