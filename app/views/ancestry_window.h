// ancestry_window.h: "Ancestry": the ancestors of the scrawlet an expanded view shows, oldest first, as small live
// pictures that can be taken back into its pane.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "engine/ancestry.h"

class QGridLayout;
class QLabel;
class QPushButton;

namespace quillora {

class AncestorView;
class PaneHolder;
class PaneWidget;
class Scrawlet;

// A window of the expanded view's own: the chain of the grid scrawlet's ancestors that the
// holder's history still holds (the first parent's line; a cross shows its second parent beside
// it), each a small pane drawn from its program like the grid's, with how it came to be. "Take
// Back" puts an ancestor's program into the grid scrawlet through the holder, as one change Undo
// gives back. The pictures are copies made when the list was made, so the screen may change
// meanwhile; the list is made again after each take-back.
class AncestryWindow : public QWidget {
  Q_OBJECT

 public:
  // takenBack: called after a program was taken back into the grid scrawlet.
  AncestryWindow(PaneHolder& holder, QWidget* owner, Scrawlet& gridScrawlet, PaneWidget* gridPane,
                 std::function<void()> takenBack);
  ~AncestryWindow() override;

  // Makes the list again from the holder's history.
  void Refresh();

  // The entries in the order shown: each ancestor of the line, oldest first, followed by the
  // second parent of a cross; the last of the line is the scrawlet itself.
  int EntryCount() const { return static_cast<int>(entries_.size()); }
  QString EntryText(int entry) const;
  bool IsSecondParent(int entry) const { return entries_[entry].secondParent; }
  LineageId EntryRecord(int entry) const { return entries_[entry].ancestor.id; }
  // The program the entry's picture draws; null when it has none (no longer held, or too long
  // for the pane).
  const Scrawlet* EntryProgram(int entry) const;
  PaneWidget* EntryPicture(int entry) const;
  QPushButton* TakeBackButton(int entry) const;
  // Puts the entry's program into the grid scrawlet; false when it cannot (gone, or no program).
  bool TakeBack(int entry);

 private:
  struct Entry {
    Ancestor ancestor;
    bool secondParent = false;
    AncestorView* view = nullptr;  // owned by the list; it owns the picture's program
  };
  void AddEntry(const Ancestor& ancestor, bool secondParent, bool current, int row);
  void Clear();

  PaneHolder& holder_;
  Scrawlet* gridScrawlet_;
  QPointer<PaneWidget> gridPane_;  // the grid scrawlet lives exactly as long as its pane
  std::function<void()> takenBack_;
  QLabel* heading_ = nullptr;
  QWidget* list_ = nullptr;
  QGridLayout* grid_ = nullptr;
  std::vector<Entry> entries_;
};

}  // namespace quillora
