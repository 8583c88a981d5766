// picture_export.h: one scrawlet drawn at any size and written as a PNG image or an SVG drawing.
#pragma once

#include <QSize>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pane_painter.h"

namespace quillora {

class Scrawlet;
struct CarriedProgram;
}  // namespace quillora

class QImage;

namespace quillora {

enum class PictureFormat { kPng, kSvg };

// The largest width or height the garden exports.
inline constexpr int kMaxPictureSide = 8192;

// The format a file name asks for by its extension (".png" or ".svg", in any case).
std::optional<PictureFormat> PictureFormatOf(const QString& path);

// Whether both sides lie within 1..kMaxPictureSide.
bool IsPictureSize(QSize size);

// Writes the image as a PNG file, replacing the file atomically. Returns whether it was written.
bool WritePng(const QImage& image, const QString& path);
// The same, the PNG carrying the program.
bool WritePng(const QImage& image, const QString& path, const CarriedProgram& carried);
// The same for a picture of a whole screen, carrying the screen file's text.
bool WriteScreenPng(const QImage& image, const QString& path, std::string_view screen);

// Draws the scrawlet once into a picture of this size, painted as a pane whose client area is
// the whole picture (PaintPane with these settings), and writes it to the path: PNG through an
// image, SVG through Qt's SVG generator on the same painter surface, so lines, rectangles,
// ellipses and arcs stay vectors. The file is replaced atomically. Returns whether it was
// written; error, when given, then says why not (a phrase, such as "cannot write PATH").
// The picture carries the scrawlet's program, and the autograph record when one is given.
bool ExportPicture(Scrawlet& scrawlet, const QString& path, PictureFormat format, QSize size, const PanePaint& paint,
                   QString* error = nullptr);
bool ExportPicture(Scrawlet& scrawlet, const QString& path, PictureFormat format, QSize size, const PanePaint& paint,
                   const std::string& autograph, QString* error = nullptr);

}  // namespace quillora
