// pdf_command_test.cpp: scrawl pdf: the printed page, rasterised by pdftoppm, against scrawl png of the same program.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <QtGlobal>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tools/scrawl/pdf_creation_date.h"
#include "tools/scrawl/scrawl.h"

namespace quillora {
namespace {

// Thick filled shapes and lines, all within the view, some off its centre.
constexpr const char* kProgram =
    "PROG4 (SetPenSize 20) (RectangleBig 100 60) (PROG4 (MoveTo 60 40) (CircleBig 30) (SetColorRGB 127 -128 -128) "
    "(Forward 100)) (PROG4 (MoveTo -70 -50) (EllipseBig 40 20) (Turn 15) (Forward 60))";

constexpr int kDotsPerInch = 96;  // the raster pdftoppm makes of the page

class ScrawlPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ = std::filesystem::temp_directory_path() /
                 ("scrawl_pdf_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(directory_);
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  int Scrawl(std::vector<std::string> args) {
    std::istringstream in;
    std::ostringstream out, err;
    const int status = RunScrawl(args, in, out, err);
    err_ = err.str();
    return status;
  }
  std::string Path(const std::string& name) const { return (directory_ / name).string(); }

  // The first page of the PDF as pdftoppm draws it, without antialiasing.
  QImage Rasterise(const std::string& pdf) {
    const std::string prefix = Path("page");
    const std::string command = "pdftoppm -r " + std::to_string(kDotsPerInch) +
                                " -aa no -aaVector no -png -singlefile '" + pdf + "' '" + prefix + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return QImage(QString::fromStdString(prefix + ".png")).convertToFormat(QImage::Format_RGB32);
  }
  std::string Info(const std::string& pdf) {
    const std::string text = Path("info.txt");
    const std::string command = "pdfinfo '" + pdf + "' > '" + text + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(text);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path directory_;
  std::string err_;
};

bool Ink(QRgb pixel) { return qRed(pixel) < 224 || qGreen(pixel) < 224 || qBlue(pixel) < 224; }

// Ink in image at (x, y) or one pixel around it.
bool InkNear(const QImage& image, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int px = x + dx, py = y + dy;
      if (image.valid(px, py) && Ink(image.pixel(px, py))) return true;
    }
  return false;
}

struct Comparison {
  int ink = 0;        // ink pixels of both images
  int unmatched = 0;  // of them, those with no ink near them in the other image
  int outside = 0;    // ink of the page outside the placed picture
};

// The page against the picture placed with its top left at (left, top) of the page.
Comparison Compare(const QImage& page, const QImage& picture, int left, int top) {
  Comparison result;
  const QRect placed(left, top, picture.width(), picture.height());
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      if (!Ink(page.pixel(x, y))) continue;
      if (!placed.adjusted(-1, -1, 1, 1).contains(x, y)) {
        ++result.outside;
        continue;
      }
      ++result.ink;
      if (!InkNear(picture, x - left, y - top)) ++result.unmatched;
    }
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      if (!Ink(picture.pixel(x, y))) continue;
      ++result.ink;
      if (!InkNear(page, x + left, y + top)) ++result.unmatched;
    }
  return result;
}

struct PageCase {
  std::string name;
  std::vector<std::string> options;
  QSize client;
  bool widthFilled;  // the view is wider than the paper
};

TEST_F(ScrawlPdf, PrintsTheSameDrawingAsPngFittedAndCentredOnThePage) {
  const std::vector<PageCase> cases = {
      {"default: 1920x1080 on portrait A4, warped", {}, {1920, 1080}, true},
      {"unwarped", {"--no-warp"}, {1920, 1080}, true},
      {"tall view on landscape Letter",
       {"--client", "600x800", "--page", "Letter", "--landscape", "--no-warp"},
       {600, 800},
       false},
      {"zoomed in", {"--client", "800x600", "--scale", "250", "--no-warp"}, {800, 600}, true},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string pdf = Path("out.pdf"), png = Path("out.png");
    std::vector<std::string> args = {"pdf", "-e", kProgram, "-o", pdf};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ASSERT_EQ(Scrawl(args), 0) << err_;
    const QImage page = Rasterise(pdf);
    ASSERT_FALSE(page.isNull());

    // The picture fills the page's width or height, keeping the view's proportions.
    const int w = c.client.width(), h = c.client.height();
    const QSize picture =
        c.widthFilled ? QSize(page.width(), page.width() * h / w) : QSize(page.height() * w / h, page.height());
    std::vector<std::string> pngArgs = {"png",
                                        "-e",
                                        kProgram,
                                        "-o",
                                        png,
                                        "--size",
                                        std::to_string(picture.width()) + "x" + std::to_string(picture.height())};
    for (size_t i = 0; i < c.options.size(); ++i) {
      if (c.options[i] == "--scale") pngArgs.insert(pngArgs.end(), {"--scale", c.options[i + 1]});
      if (c.options[i] == "--no-warp") pngArgs.push_back("--no-warp");
    }
    ASSERT_EQ(Scrawl(pngArgs), 0) << err_;
    const QImage expected = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);

    // Centred on the page.
    const int left = (page.width() - picture.width()) / 2, top = (page.height() - picture.height()) / 2;
    const Comparison compared = Compare(page, expected, left, top);
    EXPECT_GT(compared.ink, 2000);
    EXPECT_EQ(compared.outside, 0);
    EXPECT_LT(compared.unmatched, compared.ink / 100) << compared.unmatched << " of " << compared.ink;
  }
}

TEST_F(ScrawlPdf, WritesOnePageDocumentNamedQuillora) {
  const std::string pdf = Path("named.pdf");
  ASSERT_EQ(Scrawl({"pdf", "-e", "Circle 50", "--page", "Letter", "--landscape", "-o", pdf}), 0) << err_;
  const std::string info = Info(pdf);
  EXPECT_NE(info.find("Title:           Quillora"), std::string::npos) << info;
  EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
  EXPECT_NE(info.find("792 x 612 pts (letter)"), std::string::npos) << info;

  ASSERT_EQ(Scrawl({"pdf", "-e", "Circle 50", "-o", pdf}), 0) << err_;
  EXPECT_NE(Info(pdf).find("595 x 842 pts (A4)"), std::string::npos);
}

TEST_F(ScrawlPdf, RefusesWhatItCannotPrint) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  const std::string pdf = Path("refused.pdf");
  const std::vector<Case> cases = {
      {{"pdf", "-e", "Circle 50"}, 64, "pdf writes to -o OUT.pdf"},
      {{"pdf", "-e", "Circle 50", "--client", "0x10", "-o", pdf}, 64, "--client takes WIDTHxHEIGHT"},
      {{"pdf", "-e", "Circle 50", "--page", "A3", "-o", pdf}, 64, "invalid value for --page: A3"},
      {{"pdf", "-e", "Circle 50", "--warp", "--no-warp", "-o", pdf}, 64, "exclude each other"},
      {{"pdf", "-e", "Circle 50", "--scale", "0", "-o", pdf}, 64, "--scale takes"},
      {{"pdf", "-e", "(Circle 50", "-o", pdf}, 4, "Un-closed Parenthesis"},
      {{"pdf", "-e", "Circle 50", "-o", Path("missing/refused.pdf")}, 1, "cannot write"},
      {{"pdf", "-e", "Circle 50", "-o", directory_.string()}, 1, "cannot write"},
      // A device that takes no bytes: the document never reaches it.
      {{"pdf", "-e", "Circle 50", "-o", "/dev/full"}, 1, "cannot write /dev/full"},
  };
  // Whatever fails is told in scrawl's own words, with nothing from the toolkit beside them.
  static std::vector<std::string> toolkitMessages;
  toolkitMessages.clear();
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& text) { toolkitMessages.push_back(text.toStdString()); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    EXPECT_EQ(Scrawl(c.args), c.status);
    EXPECT_NE(err_.find(c.message), std::string::npos) << err_;
    EXPECT_FALSE(std::filesystem::exists(pdf));
  }
  qInstallMessageHandler(previous);
  EXPECT_EQ(toolkitMessages, std::vector<std::string>{});
}

// An environment variable set, or unset, for the test's time and then put back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedVariable() { Set(old_); }

 private:
  void Set(const std::optional<std::string>& value) {
    if (value)
      setenv(name_, value->c_str(), 1);
    else
      unsetenv(name_);
    tzset();
  }
  const char* name_;
  std::optional<std::string> old_;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The in-use entries of the document's cross-reference table that do not point at their object.
int MisplacedObjects(const std::string& pdf) {
  const size_t startxref = pdf.rfind("startxref");
  if (startxref == std::string::npos) return -1;
  const size_t xref = std::stoul(pdf.substr(startxref + 9));
  if (pdf.compare(xref, 4, "xref") != 0) return -1;
  std::istringstream table(pdf.substr(xref + 4));
  int first = 0, count = 0, misplaced = 0;
  table >> first >> count;
  for (int i = 0; i < count; ++i) {
    std::string offset, generation, use;
    table >> offset >> generation >> use;
    const std::string object = std::to_string(first + i) + " 0 obj";
    if (use == "n" && pdf.compare(std::stoul(offset), object.size(), object) != 0) ++misplaced;
  }
  return misplaced;
}

TEST_F(ScrawlPdf, UnderSourceDateEpochEveryRunGivesTheSameBytesInAnyTimeZone) {
  const ScopedVariable epoch("SOURCE_DATE_EPOCH", "1700000000");
  std::vector<std::string> documents;
  // UTC writes its dates shortest and India's zone longest ("+05'30'"): the date rewritten to UTC
  // moves the objects after it, and the table that finds them moves with them.
  for (const char* zone : {"UTC", "Asia/Kolkata", "America/New_York"}) {
    const ScopedVariable timeZone("TZ", zone);
    const std::string pdf = Path(std::string("run-") + std::to_string(documents.size()) + ".pdf");
    ASSERT_EQ(Scrawl({"pdf", "-e", kProgram, "-o", pdf}), 0) << err_;
    documents.push_back(ReadAll(pdf));
    EXPECT_EQ(MisplacedObjects(documents.back()), 0) << zone;
    EXPECT_NE(documents.back().find("/CreationDate (D:20231114221320Z)"), std::string::npos) << zone;
  }
  EXPECT_EQ(documents[1], documents[0]);
  EXPECT_EQ(documents[2], documents[0]);
  const ScopedVariable timeZone("TZ", "UTC");
  EXPECT_NE(Info(Path("run-1.pdf")).find("Tue Nov 14 22:13:20 2023 UTC"), std::string::npos) << Info(Path("run-1.pdf"));
}

TEST_F(ScrawlPdf, ASourceDateEpochThatIsNotANumberOfSecondsIsRefused) {
  const std::string pdf = Path("refused.pdf");
  for (const char* value :
       {"12x", "-5", "+5", "1e9", " 5", "5 ", "0x10", "1.5", "253402300800", "99999999999999999999"}) {
    SCOPED_TRACE(value);
    const ScopedVariable epoch("SOURCE_DATE_EPOCH", value);
    EXPECT_EQ(Scrawl({"pdf", "-e", "Circle 50", "-o", pdf}), 1);
    EXPECT_EQ(err_, std::string("scrawl: SOURCE_DATE_EPOCH takes a whole number of seconds since 1970-01-01 00:00 "
                                "UTC, at most 253402300799, not \"") +
                        value + "\"\n");
    EXPECT_FALSE(std::filesystem::exists(pdf));
  }
  // Set but empty is as if unset: the clock's date.
  const ScopedVariable epoch("SOURCE_DATE_EPOCH", "");
  ASSERT_EQ(Scrawl({"pdf", "-e", "Circle 50", "-o", pdf}), 0) << err_;
  EXPECT_EQ(MisplacedObjects(ReadAll(pdf)), 0);
  EXPECT_EQ(ReadAll(pdf).find("/CreationDate (D:20231114"), std::string::npos);
}

TEST(PdfDate, SaysTheSecondsInUtc) {
  EXPECT_EQ(PdfDate(0), "D:19700101000000Z");
  EXPECT_EQ(PdfDate(951782400), "D:20000229000000Z");
  EXPECT_EQ(PdfDate(kLatestPdfDate), "D:99991231235959Z");
  EXPECT_EQ(ReadSourceDateEpoch(nullptr).seconds, std::nullopt);
  EXPECT_EQ(ReadSourceDateEpoch("0").seconds, 0);
  EXPECT_EQ(ReadSourceDateEpoch("253402300799").seconds, kLatestPdfDate);
}

TEST(PdfCreationDate, ADocumentWithoutOneOrWithoutItsTableIsLeftAlone) {
  for (const char* text : {"%PDF-1.4\n1 0 obj << >> endobj\ntrailer << >>\n%%EOF\n",
                           "%PDF-1.4\n1 0 obj << /CreationDate (D:20261231200523+01'00') >> endobj\n%%EOF\n",
                           "%PDF-1.4\n1 0 obj << /CreationDate (D:1) /CreationDate (D:2) >> endobj\n%%EOF\n"}) {
    QByteArray document(text);
    EXPECT_FALSE(SetPdfCreationDate(document, 0)) << text;
    EXPECT_EQ(document, QByteArray(text));
  }
}

}  // namespace
}  // namespace quillora
