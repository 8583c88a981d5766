// autograph_dlg.h: AutographDlg, the author's card on a scrawlet file: its name, a live drawing and the autograph
// fields.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/views/pane_holder.h"
#include "settings/records/autograph.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace quillora {

class CardBand;
class CardPane;
class Scrawlet;

// The caption of the card and the title of its question.
inline constexpr const char* kAutographTitle = "Autograph Scrawlet";

// The large name on the card: the file name without its directory and extension, its first
// letter upper case and the rest lower case ("TREE.SRC" and "tree.src" both give "Tree").
QString CardStem(const QString& path);

// The card shows the file's stem in large letters and the author's name on a grey band, with a
// small live drawing of the file's program and its expand button; below are the autograph's
// fields. OK writes changed fields into the file behind the program text (after asking), Cancel
// writes nothing (the card of a picture shows the autograph the picture carries, read only), and "Set De&fault" keeps
// the first six fields as the default for new autographs. The fields refuse "|", which would split a field when the
// file is read again. The drawing's pane is held through the card itself, which answers for it from its owner.
class AutographDlg : public QDialog, public ShowingPaneHolder {
 public:
  // Control ids of the fields, as the dialog template numbers them.
  enum ControlId : int {
    kNameId = 101,
    kAddress1Id = 102,
    kAddress2Id = 103,
    kCityId = 104,
    kStateId = 105,
    kZipId = 106,
    kDateId = 108,
    kNoteId = 109,
    kSetDefaultId = 1300,
    kExpandId = 6,
  };
  // No field holds more characters than this.
  static constexpr int kMaxFieldCharacters = 2047;

  // view: a scrawlet made like the screen's (the owner's function set and parameters), whose
  // program the card loads from the file and draws at this scale. newAutograph: the file was
  // just saved and gets a new autograph, prefilled from the default; otherwise the card shows
  // the autograph the file holds.
  AutographDlg(QWidget* parent, PaneHolder& owner, std::unique_ptr<Scrawlet> view, float scale, std::string path,
               bool newAutograph);
  ~AutographDlg() override;

  // OK: closes at once when nothing changed; otherwise asks, writes on Yes and closes, stays
  // open on No or when the file cannot be written.
  void accept() override;
  // "Set De&fault": the first six fields become the default autograph. The card stays open.
  void SetDefault();
  // The expand button: the expanded view of the drawing.
  void ExpandView();

  // The field edit of a control id (the note is a QPlainTextEdit), or null.
  QLineEdit* LineField(int id) const;
  QPlainTextEdit* NoteField() const { return note_; }
  QAbstractButton* Button(int id) const;
  // What the card's status line says (the "|" refusal), empty when nothing.
  QString Hint() const;
  // The texts the fields and the record hold now, as they would be written.
  AutographFields CurrentFields() const;
  bool Changed() const;
  const std::string& Path() const { return path_; }
  bool IsNewAutograph() const { return newAutograph_; }
  // The card of a picture (PNG, SVG, PDF): its fields are read only.
  bool IsPictureCard() const { return picture_; }
  // The program drawn on the card: loaded from the file, or nothing when it did not load.
  bool ShowsProgram() const { return programLoaded_; }
  // The pane of the drawing.
  QWidget* Pane() const;

  // PaneHolder: the card's pane is drawn as a grid pane of its owner, alone and never a parent.
  PaneModes Modes() const override;
  void Expand(PaneWidget& pane) override;
  // A program put in the card's pane replaces the one drawn.
  void ReplaceProgram(Scrawlet& target, const Scrawlet& program, const Arrival& arrival) override;
  using PaneHolder::ReplaceProgram;
  QWidget* DialogOwner() override { return this; }

 protected:
  PaneHolder& DrawingOwner() const override { return owner_; }

 private:
  void BuildFields(QWidget* form);
  void LoadView(std::unique_ptr<Scrawlet> view, float scale);
  void Prefill();
  void LoadRecord();
  void LoadPictureRecord();
  void ShowRecord(const AutographFields& record);
  // Remembers what the fields show now as what was loaded, with the bytes behind them.
  void RecordLoaded(const AutographFields& bytes);
  QString FieldText(int field) const;
  void RefuseBar(QWidget* field);

  PaneHolder& owner_;
  const std::string path_;
  const bool newAutograph_;
  // A picture carries the autograph it was written with: the card shows it and writes nothing.
  const bool picture_;
  std::unique_ptr<Scrawlet> view_;
  CardPane* pane_ = nullptr;
  bool programLoaded_ = false;
  CardBand* band_ = nullptr;
  QAbstractButton* expand_ = nullptr;
  // The edits of the record's fields, the reserved field excepted.
  std::array<QLineEdit*, kAutographFieldCount> lines_ = {};
  QPlainTextEdit* note_ = nullptr;
  QAbstractButton* setDefault_ = nullptr;
  QLabel* hint_ = nullptr;
  // The fields as loaded: the bytes of the file and the text the edits showed for them. None
  // when the file could not be read, which counts as changed.
  std::optional<AutographFields> loadedBytes_;
  std::array<QString, kAutographFieldCount> loadedShown_;
};

// Runs the card modally and returns its result (QDialog::Accepted or Rejected). While a hook is
// set (headless tests) the hook is given the card in place of the user and its answer returned.
using AutographDlgHook = std::function<int(AutographDlg& card)>;
void SetAutographDlgHook(AutographDlgHook hook);
int RunAutographDlg(AutographDlg& card);

}  // namespace quillora
