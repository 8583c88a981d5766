// png_encoder.h: an image encoded as PNG bytes, quickly: indexed when it has few colours, its
// rows compressed in strips in parallel.
#pragma once

#include <QByteArray>

class QImage;

namespace quillora {

// The image as a PNG file's bytes, pixels kept exactly: a palette image (1, 2, 4 or 8 bits a
// pixel) when it has at most 256 colours, otherwise 8-bit truecolour, with alpha when the image
// has an alpha channel. Empty for a null image or when memory runs out.
QByteArray EncodePng(const QImage& image);

}  // namespace quillora
