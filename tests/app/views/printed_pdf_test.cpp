// printed_pdf_test.cpp: a drawing printed to a PDF file from the expanded view carries its program.
#include <QApplication>
#include <QPagedPaintDevice>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "app/views/max_ql_window.h"
#include "app/views/printer_choice.h"
#include "engine/scrawlet.h"
#include "platform/carried_program.h"
#include "platform/print_scrawlet.h"
#include "tests/app/support/garden_test_support.h"

namespace quillora::testing {
namespace {

class PrintedPdfTest : public GardenTest {
 protected:
  void TearDown() override {
    SetPrinterChoiceHook({});
    std::vector<QPointer<QWidget>> views;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (dynamic_cast<MaxQLWindow*>(widget) != nullptr) views.emplace_back(widget);
    for (const QPointer<QWidget>& view : views) delete view.data();
    GardenTest::TearDown();
  }
};

TEST_F(PrintedPdfTest, APdfPrintedFromTheExpandedViewCarriesTheProgram) {
  Open();
  SetProgram(Cell(0), "PROG4 (CircleBig 60) (Forward 80) (Turn 10) (Square 30)");
  MaxQLWindow* view = OpenExpandedView(Window(), Pane(0));
  ASSERT_NE(view, nullptr);
  const std::string pdf = PathOf("printed.pdf");
  SetPrinterChoiceHook([&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    return true;
  });
  Click(*view->ViewButton(MaxQLWindow::kPrint));
  const CarriedRead read = ReadCarriedProgram(pdf);
  ASSERT_TRUE(read.Ok()) << read.problem;
  EXPECT_EQ(read.carried.program, Text(Cell(0)));
  EXPECT_EQ(ReadFile("printed.pdf").rfind("%PDF-", 0), 0u);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(PrintedPdfTest, APdfFileThatIsNotThereOrIsNoDocumentIsLeftAsItIs) {
  Open();
  SetProgram(Cell(1), "Circle 30");
  // A PDF file that is not there, or is no PDF, is left as it is.
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(PathOf("absent.pdf")));
  CarryProgramInPrintedPdf(printer, Cell(1));
  EXPECT_FALSE(std::filesystem::exists(PathOf("absent.pdf")));
  WriteFile("text.pdf", "not a document");
  printer.setOutputFileName(QString::fromStdString(PathOf("text.pdf")));
  CarryProgramInPrintedPdf(printer, Cell(1));
  EXPECT_EQ(ReadFile("text.pdf"), "not a document");
}

}  // namespace
}  // namespace quillora::testing
