// gallery_command.h: "&Gallery...": the garden's program files as live thumbnails, to load into its panes.
#pragma once

namespace quillora {

class GalleryWindow;
class TQLWindow;

// Opens the gallery on the folder programs were last chosen in, or shows it again, its folder
// read anew, when it is open already. The gallery draws as the garden's panes do and loads a
// program into one of them as one change the user can undo.
GalleryWindow* OpenGallery(TQLWindow& window);

}  // namespace quillora
