// saver_installation_commands.h: the garden's Create Screen Saver, Set Desktop and Unset Desktop commands.
#pragma once

class QWidget;

namespace quillora {

class TQLWindow;

// Command 147: without a parent in the garden's screen, "Screen must have at least one parent
// with buttons" titled "Not a Valid ScreenSaver" and no dialog; else MakeScreenSaverDlg, which
// writes the screen into the settings directory. The working directory is never changed.
void CreateScreenSaver(TQLWindow& garden);

// Command 148: makes scrlsave the user's saver in the host that runs and opens its settings
// program; what the user must know (no host, a failure, or success without a settings program
// to show it) comes in a message box titled "Set Desktop".
void SetDesktop(QWidget* owner);

// The way back: the host's saver as it was before Set Desktop; the outcome, a refusal too, comes
// in a message box titled "Unset Desktop".
void UnsetDesktop(QWidget* owner);

}  // namespace quillora
