// pdf_command.h: scrawl pdf: one program printed, as the expanded view prints it, into a PDF file.
#pragma once

#include "tools/scrawl/subcommands.h"

namespace quillora {

// Prints the program through the view's print code onto one page of a PDF document named
// "Quillora": a view of --client WxH (default 1920x1080) at --scale (default 400), warped to the
// window unless --no-warp, fitted and centred on an A4 (or --page Letter) page, portrait unless
// --landscape, with no margins, at 1200 dots per inch as a printer to PDF prints. Its creation
// date is the clock's, or SOURCE_DATE_EPOCH's when that is set (a value that is not a number of
// seconds is refused, status 1), so that the same program gives the same bytes.
int PrintPdf(Session& session, Programs& programs);

}  // namespace quillora
