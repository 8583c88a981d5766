// gallery_host.h: GalleryHost, what the gallery asks of the window that opened it (the garden).
#pragma once

#include <QSize>
#include <QString>
#include <memory>
#include <string>
#include <vector>

namespace quillora {

class PaneHolder;
class Scrawlet;

// The gallery draws its thumbnails as the host draws its panes, and puts a program into one of
// the host's panes only through the host, which keeps its screen for undo first.
class GalleryHost {
 public:
  virtual ~GalleryHost() = default;

  // The holder whose limits, clock, scale, warp and colours the thumbnails are drawn with.
  virtual PaneHolder& Holder() = 0;
  // A scrawlet made like the host's (its parameters and function set), to read a file into.
  virtual std::unique_ptr<Scrawlet> NewScrawlet() = 0;
  // The panes a program may be loaded into, named in reading order, and the one to offer first
  // (the pane last clicked, else the first parent, else the first).
  virtual std::vector<QString> PaneNames() = 0;
  virtual int PreferredPane() = 0;
  // Puts the program read from the file into that pane as one change the user can undo; false
  // when there is no such pane any more.
  virtual bool LoadInto(int pane, const Scrawlet& program, const std::string& path) = 0;
  // The size the host's panes are shown at, which an export starts from.
  virtual QSize PaneSize() = 0;
  // Ends an animation, before a command that would be refused or overtaken by one.
  virtual void StopAnimation() = 0;
};

}  // namespace quillora
