// garden_commands.cpp: the one place where each command of the garden's menu is bound to what it does.
#include "app/garden/command_table.h"
#include "app/garden/gallery_command.h"
#include "app/garden/garden_dialog_commands.h"
#include "app/garden/garden_menus.h"
#include "app/garden/saver_installation_commands.h"
#include "app/garden/screen_commands.h"
#include "app/garden/tql_window.h"
#include "platform/help_window.h"
#include "settings/dialogs/about_dlg.h"

namespace quillora {

void TQLWindow::BindCommands(GardenCommands& commands) {
  TQLWindow* w = this;
  commands.Bind(kExitCommand, [w] {
    w->Breeder().AbortGeneration();
    w->close();
  });
  commands.Bind(kAnimateCommand, [w] { w->Breeder().Animate(); });
  for (int n = 2; n <= 5; ++n) commands.Bind(kGrid2Command + n - 2, [w, n] { w->Breeder().SetGrid(n, n); });
  commands.Bind(kZoomOutCommand, [w] { w->Zoom(false); });
  commands.Bind(kZoomInCommand, [w] { w->Zoom(true); });

  commands.Bind(kLoadScreenCommand, [w] { LoadScreenCommand(*w); });
  commands.Bind(kSaveScreenCommand, [w] { SaveScreenCommand(*w); });
  commands.Bind(kExportPictureCommand, [w] { w->ExportPicture(); });
  commands.Bind(kUndoCommand, [w] { w->Breeder().Undo(); });
  commands.Bind(kRedoCommand, [w] { w->Breeder().Redo(); });
  commands.Bind(kCreateScreenSaverCommand, [w] { CreateScreenSaver(*w); });
  commands.Bind(kSetDesktopCommand, [w] { SetDesktop(w); });
  commands.Bind(kUnsetDesktopCommand, [w] { UnsetDesktop(w); });

  commands.Bind(kBreedingParametersCommand, [w] { BreedingParametersCommand(*w); });
  commands.Bind(kFunctionsCommand, [w] { FunctionsCommand(*w); });
  commands.Bind(kDisplayParametersCommand, [w] { DisplayParametersCommand(*w); });
  commands.Bind(kAnimateParametersCommand, [w] { AnimateParametersCommand(*w); });
  commands.Bind(kAboutCommand, [w] { AboutDlg(w).exec(); });
  commands.Bind(kAutographViewCommand, [w] { w->AutographView(); });
  commands.Bind(kGalleryCommand, [w] { OpenGallery(*w); });

  // Help: each topic at its context number, the index for 114.
  struct HelpItem {
    int command;
    int context;
  };
  for (const HelpItem& item :
       {HelpItem{kHelpIntroductionCommand, kHelpIntroduction}, HelpItem{kHelpButtonBarCommand, kHelpButtonBar},
        HelpItem{kHelpBreedingParametersCommand, kHelpBreedingParameters}, HelpItem{kHelpDisplayCommand, kHelpDisplay},
        HelpItem{kHelpFunctionsCommand, kHelpFunctions}, HelpItem{kHelpAnimateCommand, kHelpAnimate},
        HelpItem{kHelpViewCommand, kHelpView}}) {
    const int context = item.context;
    commands.Bind(item.command, [w, context] { ShowHelpContext(context, w); });
  }
  commands.Bind(kHelpIndexCommand, [w] { ShowHelpIndex(w); });
}

}  // namespace quillora
