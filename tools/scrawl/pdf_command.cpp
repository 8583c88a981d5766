// pdf_command.cpp: scrawl pdf: one program printed into a PDF file through the view's print code.
#include "tools/scrawl/pdf_command.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QString>
#include <cstdlib>
#include <ostream>

#include "engine/random.h"
#include "engine/scrawlet.h"
#include "platform/atomic_file.h"
#include "platform/carried_program.h"
#include "platform/print_scrawlet.h"
#include "tools/scrawl/pdf_creation_date.h"
#include "tools/scrawl/carried_autograph.h"
#include "tools/scrawl/screen_arguments.h"
#include "tools/scrawl/write_failure.h"

namespace quillora {

int PrintPdf(Session& session, Programs& programs) {
  const std::set<std::string>& flags = session.line.flags;
  if (flags.count("--warp") && flags.count("--no-warp"))
    return Usage(session.err, "--warp and --no-warp exclude each other");
  const std::string out = Option(session, "-o", "");
  if (out.empty()) return Usage(session.err, "pdf writes to -o OUT.pdf");
  ImageSize client;
  if (!ParseImageSize(Option(session, "--client", "1920x1080"), client))
    return Usage(session.err, "--client takes WIDTHxHEIGHT, each 1 to 16384");
  const auto scale = ParseScaleOption(session, 400.0f);
  if (!scale) return Usage(session.err, "--scale takes a number above 0, at most 32767");
  const QPageSize page(Option(session, "--page", "A4") == "Letter" ? QPageSize::Letter : QPageSize::A4);
  // A document made for a reproducible build says the build's time, not the clock's.
  const SourceDateEpoch epoch = ReadSourceDateEpoch(std::getenv("SOURCE_DATE_EPOCH"));
  if (!epoch.error.empty()) {
    session.err << "scrawl: " << epoch.error << "\n";
    return 1;
  }

  // A new scrawlet is made with a random program; keep the generator where the seed left it,
  // so that RAND in the program draws the first numbers after the seed.
  const uint32_t generator = Random().State();
  Scrawlet scrawlet(session.params, session.functions);
  Random().Seed(generator);
  scrawlet.Assign(*programs[0]);

  // The document is made in memory and written whole, so that a failed write leaves the old
  // file as it was and is reported.
  QByteArray document;
  QBuffer buffer(&document);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setTitle(QString::fromUtf8(kPrintDocumentName));
  writer.setCreator(QString::fromUtf8(kPrintDocumentName));
  writer.setPageLayout(QPageLayout(page, flags.count("--landscape") ? QPageLayout::Landscape : QPageLayout::Portrait,
                                   QMarginsF(0, 0, 0, 0)));

  PrintRequest request;
  request.view.clientWidth = client.width;
  request.view.clientHeight = client.height;
  request.view.scale = *scale;
  request.view.warpToWindow = !flags.count("--no-warp");
  request.params = &session.params;
  // Timed by the real clock under Full Screen Timeout, as the view prints.
  if (PrintScrawlet(writer, scrawlet, request) != PrintResult::kPrinted) {
    session.err << "scrawl: cannot write " << out << ": the document could not be made\n";
    return 1;
  }
  if (epoch.seconds && !SetPdfCreationDate(document, *epoch.seconds)) {
    session.err << "scrawl: cannot write " << out << ": the document's creation date could not be set\n";
    return 1;
  }
  // The document information carries the program, and the autograph of the file it came from.
  const auto carrying = PdfCarrying(std::string_view(document.constData(), document.size()),
                                    CarriedProgramOf(scrawlet, AutographOf(session.line.programs[0])));
  if (!carrying) {
    session.err << "scrawl: cannot write " << out << ": the document could not carry its program\n";
    return 1;
  }
  if (!WriteFileAtomically(out, *carrying)) {
    session.err << "scrawl: " << CannotWrite(out) << "\n";
    return 1;
  }
  return 0;
}

}  // namespace quillora
