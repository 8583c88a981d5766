// caption_fit.h: dialogs wide enough for their captions, so that no window manager cuts them short.
#pragma once

class QApplication;
class QString;
class QWidget;

namespace quillora {

// The width a window needs for its whole caption beside the title bar's icon and buttons.
int CaptionWidth(const QString& caption);

// Widens the window, when it is narrower, to the width its caption needs. A message box sizes
// itself as it is shown, so it is given a spacer of that width instead.
void FitWidthToCaption(QWidget& window);

// From now on every dialog of the application (message boxes and file dialogs too) is fitted
// to its caption just before it is shown.
void FitDialogsToCaptions(QApplication& application);

}  // namespace quillora
