// picture_export.cpp: a scrawlet painted into an image or an SVG generator, then written whole.
#include "platform/picture_export.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include "platform/atomic_file.h"
#include "platform/carried_program.h"
#include "engine/scrawlet.h"
#include "platform/png_encoder.h"

namespace quillora {

namespace {

// Always returns false, so a caller can record the reason and give up in one statement. A null
// error drops the reason.
bool Fail(QString* error, const QString& why) {
  if (error) *error = why;
  return false;
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  return WriteFileAtomically(path.toStdString(), std::string_view(bytes.constData(), bytes.size()));
}

// The picture's bytes in the format; empty when it could not be made.
QByteArray PngBytes(Scrawlet& scrawlet, QSize size, const PanePaint& paint) {
  // The image is null when it cannot be allocated. Its pixels start uninitialised, so the
  // background comes from the fill PaintPane does when paint.clean is set.
  QImage image(size, QImage::Format_RGB32);
  if (image.isNull()) return {};
  {
    // The scope ends the painter before the image is encoded.
    QPainter painter(&image);
    PaintPane(painter, image.rect(), scrawlet, paint);
  }
  return EncodePng(image);
}

QByteArray SvgBytes(Scrawlet& scrawlet, QSize size, const PanePaint& paint) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(size);
  // The generator gives the drawing's size in millimetres; at the usual 96 pixels per inch
  // it opens at the pixel size asked for.
  generator.setResolution(96);
  // A view box equal to the size makes one drawing unit one pixel: a width of 960 is written as
  // 254 mm, 960 units across.
  generator.setViewBox(QRect(QPoint(0, 0), size));
  generator.setTitle(QStringLiteral("Quillora"));
  generator.setDescription(QStringLiteral("A scrawlet drawn by Quillora"));
  {
    QPainter painter;
    if (!painter.begin(&generator)) return {};
    PaintPane(painter, QRect(QPoint(0, 0), size), scrawlet, paint);
    // Ending the painter makes the generator write the document into the buffer, so it must come
    // before bytes is returned.
    painter.end();
  }
  return bytes;
}

}  // namespace

bool WritePng(const QImage& image, const QString& path) {
  const QByteArray bytes = EncodePng(image);
  return !bytes.isEmpty() && WriteBytes(path, bytes);
}

bool WritePng(const QImage& image, const QString& path, const CarriedProgram& carried) {
  const QByteArray bytes = EncodePng(image);
  const auto carrying = PngCarrying(std::string_view(bytes.constData(), bytes.size()), carried);
  return carrying && WriteFileAtomically(path.toStdString(), *carrying);
}

bool WriteScreenPng(const QImage& image, const QString& path, std::string_view screen) {
  const QByteArray bytes = EncodePng(image);
  const auto carrying = PngCarryingScreen(std::string_view(bytes.constData(), bytes.size()), screen);
  return carrying && WriteFileAtomically(path.toStdString(), *carrying);
}

// Only the end of the path counts: "a.png.svg" is SVG, and a path with neither ending gives
// nothing.
std::optional<PictureFormat> PictureFormatOf(const QString& path) {
  if (path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) return PictureFormat::kPng;
  if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) return PictureFormat::kSvg;
  return std::nullopt;
}

bool IsPictureSize(QSize size) {
  return size.width() >= 1 && size.height() >= 1 && size.width() <= kMaxPictureSide && size.height() <= kMaxPictureSide;
}

bool ExportPicture(Scrawlet& scrawlet, const QString& path, PictureFormat format, QSize size, const PanePaint& paint,
                   QString* error) {
  return ExportPicture(scrawlet, path, format, size, paint, std::string(), error);
}

bool ExportPicture(Scrawlet& scrawlet, const QString& path, PictureFormat format, QSize size, const PanePaint& paint,
                   const std::string& autograph, QString* error) {
  if (size.width() < 1 || size.height() < 1) return Fail(error, QStringLiteral("a picture needs at least one pixel"));
  const QByteArray bytes =
      format == PictureFormat::kPng ? PngBytes(scrawlet, size, paint) : SvgBytes(scrawlet, size, paint);
  if (bytes.isEmpty())
    return Fail(error, QStringLiteral("no memory for a %1x%2 image").arg(size.width()).arg(size.height()));
  // The program is added to the encoded picture, so the encoders know nothing of it.
  const auto carrying = PictureCarrying(std::string_view(bytes.constData(), bytes.size()),
                                        format == PictureFormat::kPng ? PictureKind::kPng : PictureKind::kSvg,
                                        CarriedProgramOf(scrawlet, autograph));
  if (!carrying) return Fail(error, QStringLiteral("the picture could not carry its program"));
  if (!WriteFileAtomically(path.toStdString(), *carrying))
    return Fail(error, QStringLiteral("cannot write %1").arg(path));
  return true;
}

}  // namespace quillora
