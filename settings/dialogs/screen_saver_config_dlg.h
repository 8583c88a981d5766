// screen_saver_config_dlg.h: "Quillora Screen Saver Configuration", the dialog that edits one AnParams record.
#pragma once

#include <QDialog>

#include "settings/passwords/passwords.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace quillora {

class AnParams;

// Edits the record only on OK; Cancel leaves it as it was, and the record's owner stores it.
// For the saver's record ("ScreenSaver") it also offers the base screens (the settings
// directory's *.scn files), password protection and the idle watcher's delay; for the garden's ("AnParams") that group
// is not shown, its list stays empty and "Screen" and "PasswordProtected" are left alone. Works as a top-level window
// (configuration mode, no parent) and run modally over a parent. A stored password that counts as
// none (an unusable value, or a file others can change) is named in a line under the password
// controls, with Set Password offered to replace it.
class ScreenSaverConfigDlg : public QDialog {
 public:
  ScreenSaverConfigDlg(AnParams* params, QWidget* parent = nullptr);

  QLineEdit* DelayEdit() const { return delay_; }                                       // 103
  QCheckBox* ReverseVideoBox() const { return reverseVideo_; }                          // 102
  QCheckBox* RandomOrderBox() const { return randomOrder_; }                            // 125
  QCheckBox* HideParentsBox() const { return hideParents_; }                            // 101
  QGroupBox* DisplayGroup() const { return displayGroup_; }                             // 118
  QRadioButton* DisplayButton(int display) const { return display_[display]; }          // 114 + display
  QRadioButton* CrossoverButton(int crossover) const { return crossover_[crossover]; }  // 106 + crossover
  QListWidget* ScreenList() const { return screens_; }                                  // 110
  QCheckBox* PasswordProtectedBox() const { return passwordProtected_; }                // 130
  QPushButton* SetPasswordButton() const { return setPassword_; }                       // 131
  QPushButton* OkButton() const { return okButton_; }                                   // 1
  QPushButton* CancelButton() const { return cancelButton_; }                           // 2
  QPushButton* AboutButton() const { return about_; }                                   // 104
  QLabel* PasswordWarning() const { return passwordWarning_; }  // why the stored password counts as none
  // The idle watcher's delay, for desktops with no saver host (saver's record only).
  QSpinBox* IdleMinutesBox() const { return idleMinutes_; }
  // The base screens and the password, shown for the saver's record only.
  QGroupBox* ScreenSaverGroup() const { return saverGroup_; }

  // OK: copies the controls into the record and closes the dialog with OK.
  void Ok();

 private:
  void SetupWindow();
  void FillScreenList();
  void HideParentsClicked();
  void PasswordProtectedClicked();
  void SetPasswordClicked();
  void AboutClicked();
  void ShowPasswordFault(StoredPasswordFault fault);

  AnParams* params_;
  QLineEdit* delay_;
  QCheckBox* reverseVideo_;
  QCheckBox* randomOrder_;
  QCheckBox* hideParents_;
  QGroupBox* displayGroup_;
  QRadioButton* display_[4];
  QRadioButton* crossover_[4];
  QListWidget* screens_ = nullptr;
  QCheckBox* passwordProtected_ = nullptr;
  QPushButton* setPassword_ = nullptr;
  QLabel* passwordWarning_ = nullptr;
  QSpinBox* idleMinutes_ = nullptr;
  QGroupBox* saverGroup_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QPushButton* about_ = nullptr;
};

}  // namespace quillora
