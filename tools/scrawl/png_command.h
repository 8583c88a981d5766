// png_command.h: scrawl png and svg: one program drawn as a pane and written as a picture.
#pragma once

#include "tools/scrawl/subcommands.h"

namespace quillora {

// Draws the program once into an image the size of the pane (--size, default 400x400) under the
// pane's mapping (--scale, default 400; warped to the window unless --no-warp), through the
// painter surface, and writes it to the -o file. A screen file (".scn", or a delivered screen
// taken by --screen NAME) is laid out as the garden lays out its grid, in an image of --size
// (default 1280x960).
int DrawPng(Session& session, Programs& programs);

// As DrawPng for one program, written as an SVG drawing whose lines, rectangles, ellipses and
// arcs stay vectors.
int DrawSvg(Session& session, Programs& programs);

}  // namespace quillora
