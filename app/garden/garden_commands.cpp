// garden_commands.cpp: what each command of the garden's menu does.
#include "app/garden/garden_commands.h"

#include "app/garden/garden_dialog_commands.h"
#include "app/garden/garden_menus.h"
#include "app/garden/saver_installation_commands.h"
#include "app/garden/screen_commands.h"
#include "app/garden/tql_window.h"
#include "platform/help_window.h"
#include "settings/dialogs/about_dlg.h"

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

void BindGardenCommands(TQLWindow& window, GardenCommands& commands) {
  TQLWindow* w = &window;
  commands.Bind(kExitCommand, [w] {
    w->AbortGeneration();
    w->close();
  });
  commands.Bind(kAnimateCommand, [w] { w->Animate(); });
  for (int n = 2; n <= 5; ++n) commands.Bind(kGrid2Command + n - 2, [w, n] { w->SetGrid(n, n, {}); });
  commands.Bind(kZoomOutCommand, [w] { w->Zoom(false); });
  commands.Bind(kZoomInCommand, [w] { w->Zoom(true); });

  commands.Bind(kLoadScreenCommand, [w] { LoadScreenCommand(*w); });
  commands.Bind(kSaveScreenCommand, [w] { SaveScreenCommand(*w); });
  commands.Bind(kExportPictureCommand, [w] { w->ExportPicture(); });
  commands.Bind(kUndoCommand, [w] { w->UndoScreen(); });
  commands.Bind(kRedoCommand, [w] { w->RedoScreen(); });
  commands.Bind(kCreateScreenSaverCommand, [w] { CreateScreenSaver(*w); });
  commands.Bind(kSetDesktopCommand, [w] { SetDesktop(w); });
  commands.Bind(kUnsetDesktopCommand, [w] { UnsetDesktop(w); });

  commands.Bind(kBreedingParametersCommand, [w] { BreedingParametersCommand(*w); });
  commands.Bind(kFunctionsCommand, [w] { FunctionsCommand(*w); });
  commands.Bind(kDisplayParametersCommand, [w] { DisplayParametersCommand(*w); });
  commands.Bind(kAnimateParametersCommand, [w] { AnimateParametersCommand(*w); });
  commands.Bind(kAboutCommand, [w] { AboutDlg(w).exec(); });
  commands.Bind(kAutographViewCommand, [w] { w->AutographView(); });

  // Help: each topic at its context number, the index for 114.
  struct HelpItem {
    int command;
    int context;
  };
  for (const HelpItem& item : {HelpItem{kHelpIntroductionCommand, kHelpIntroduction},
                               HelpItem{kHelpButtonBarCommand, kHelpButtonBar},
                               HelpItem{kHelpBreedingParametersCommand, kHelpBreedingParameters},
                               HelpItem{kHelpDisplayCommand, kHelpDisplay}, HelpItem{kHelpFunctionsCommand, kHelpFunctions},
                               HelpItem{kHelpAnimateCommand, kHelpAnimate}, HelpItem{kHelpViewCommand, kHelpView}}) {
    const int context = item.context;
    commands.Bind(item.command, [w, context] { ShowHelpContext(context, w); });
  }
  commands.Bind(kHelpIndexCommand, [w] { ShowHelpIndex(w); });
}

}  // namespace quillora
