// carried_program_test.cpp: programs carried by PNG, SVG and PDF pictures, read back whole or refused.
#include "platform/carried_program.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <fstream>
#include <memory>
#include <sstream>

#include "drawing/scrawlet_function_set.h"
#include "drawing/tick_clock.h"
#include "engine/scrawlet.h"
#include "platform/picture_export.h"
#include "platform/scrawlet_file.h"

namespace quillora {
namespace {

constexpr const char* kFixture =
    "PROG4 (SetPenSize 5) (CircleBig 100) (PROG4 (Forward 90) (Rectangle 80 60) (SetColor 3) "
    "(Ellipse 40 70)) (PROG4 (ArcTo 120 60) (Turn 10) (Forward 90) (Curve 50 60 30))";

// A record as a source file holds it: markup characters, line ends of both kinds, UTF-8.
const CarriedProgram kSigned = {"PROG2 (Forward 50) (Turn 15)",
                                "Zoë & <Ann>|1 Main St||Ōsaka|||\r\n|2026-12-31|a note\r\non two lines\n|"};

std::string Bytes(const QByteArray& bytes) { return std::string(bytes.constData(), bytes.size()); }

std::string SmallPng() {
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return Bytes(bytes);
}

std::string SmallSvg() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
         "<svg width=\"4\" height=\"3\" xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\">\n"
         "<rect width=\"4\" height=\"3\" fill=\"red\"/>\n</svg>\n";
}

std::string SmallPdf() {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setTitle(QStringLiteral("Quillora"));
    QPainter painter(&writer);
    painter.drawLine(0, 0, 100, 100);
  }
  return Bytes(bytes);
}

std::string Picture(PictureKind kind) {
  switch (kind) {
    case PictureKind::kPng: return SmallPng();
    case PictureKind::kSvg: return SmallSvg();
    case PictureKind::kPdf: return SmallPdf();
  }
  return {};
}

constexpr PictureKind kKinds[] = {PictureKind::kPng, PictureKind::kSvg, PictureKind::kPdf};
const char* NameOf(PictureKind kind) {
  return kind == PictureKind::kPng ? "a.png" : kind == PictureKind::kSvg ? "a.svg" : "a.pdf";
}

TEST(CarriedProgramTest, EachKindGivesBackProgramAndAutographByteForByte) {
  const CarriedProgram unsigned_ = {kFixture, ""};
  for (const PictureKind kind : kKinds) {
    for (const CarriedProgram& carried : {kSigned, unsigned_}) {
      const auto picture = PictureCarrying(Picture(kind), kind, carried);
      ASSERT_TRUE(picture) << NameOf(kind);
      const CarriedRead read = CarriedProgramIn(*picture, NameOf(kind));
      ASSERT_TRUE(read.Ok()) << read.problem;
      EXPECT_EQ(read.carried.program, carried.program) << NameOf(kind);
      EXPECT_EQ(read.carried.autograph, carried.autograph) << NameOf(kind);
    }
  }
}

TEST(CarriedProgramTest, APictureCarryingAProgramIsStillAPictureOfItsKind) {
  const auto png = PngCarrying(SmallPng(), kSigned);
  QImage image;
  ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(png->data()), static_cast<int>(png->size()), "PNG"));
  EXPECT_EQ(image.size(), QSize(4, 3));
  EXPECT_EQ(image.pixel(2, 2), QColor(Qt::red).rgb());
  // Qt reads the chunks as the picture's text.
  EXPECT_EQ(image.text(QString::fromUtf8(kPngProgramKey.data(), kPngProgramKey.size())).toStdString(), kSigned.program);

  const auto svg = SvgCarrying(SmallSvg(), kSigned);
  QSvgRenderer renderer(QByteArray::fromStdString(*svg));
  EXPECT_TRUE(renderer.isValid());

  // The update keeps the document's own information and its whole first revision.
  const std::string original = SmallPdf();
  const auto pdf = PdfCarrying(original, kSigned);
  EXPECT_EQ(pdf->substr(0, original.size()), original);
  EXPECT_NE(pdf->find("/Title", original.size()), std::string::npos);
  EXPECT_EQ(pdf->substr(pdf->size() - 6), "%%EOF\n");
}

TEST(CarriedProgramTest, TextThatIsNotUtf8IsCarriedAsReplacementCharacters) {
  const CarriedProgram odd = {"Forward 1", std::string("caf\xE9|\x01|tab\there|", 16)};
  for (const PictureKind kind : kKinds) {
    const CarriedRead read = CarriedProgramIn(*PictureCarrying(Picture(kind), kind, odd), NameOf(kind));
    ASSERT_TRUE(read.Ok()) << read.problem;
    EXPECT_EQ(read.carried.autograph, "caf\xEF\xBF\xBD|\xEF\xBF\xBD|tab\there|") << NameOf(kind);
  }
}

TEST(CarriedProgramTest, PicturesWithoutAProgramSaySoByName) {
  for (const PictureKind kind : kKinds) {
    const CarriedRead read = CarriedProgramIn(Picture(kind), "dir/plain.pic");
    EXPECT_EQ(read.outcome, CarriedRead::kNoProgram) << NameOf(kind);
    EXPECT_EQ(read.problem, "dir/plain.pic is a picture that carries no Quillora program");
  }
  EXPECT_EQ(CarriedProgramIn("just some text", "x.png").outcome, CarriedRead::kDamaged);
  EXPECT_EQ(CarriedProgramIn("", "x.png").outcome, CarriedRead::kDamaged);
}

TEST(CarriedProgramTest, ThePathsOfPicturesAreKnownByExtensionInAnyCase) {
  const struct {
    const char* path;
    bool picture;
  } cases[] = {{"a.png", true},     {"A.PNG", true}, {"b.Svg", true},     {"c.pdf", true}, {"dir.png/tree.src", false},
               {"tree.CHR", false}, {"png", false},  {"a.png.src", false}};
  for (const auto& c : cases) EXPECT_EQ(IsPicturePath(c.path), c.picture) << c.path;
}

// Replaces the bytes of one chunk's data in a PNG and recomputes nothing: the check must fail.
std::string WithByteFlipped(std::string bytes, std::size_t at) {
  bytes[at] = static_cast<char>(bytes[at] ^ 0x20);
  return bytes;
}

std::string Chunk(std::string_view type, const std::string& data) {
  std::string chunk;
  for (int shift = 24; shift >= 0; shift -= 8) chunk += static_cast<char>((data.size() >> shift) & 0xFF);
  std::string typeAndData = std::string(type) + data;
  chunk += typeAndData;
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(typeAndData.data()), static_cast<uInt>(typeAndData.size()));
  for (int shift = 24; shift >= 0; shift -= 8) chunk += static_cast<char>((crc >> shift) & 0xFF);
  return chunk;
}

// A PNG with one more chunk after IHDR.
std::string PngWith(const std::string& chunk) {
  std::string png = SmallPng();
  return png.insert(33, chunk);
}

std::string CompressedTextChunk(const std::string& text) {
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::string compressed(size, '\0');
  compress(reinterpret_cast<Bytef*>(compressed.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
           static_cast<uLong>(text.size()));
  compressed.resize(size);
  return Chunk("iTXt", std::string(kPngProgramKey) + std::string("\0\1\0\0\0", 5) + compressed);
}

TEST(CarriedProgramTest, DamagedOrOversizedPngTextIsRefused) {
  const std::string carrying = *PngCarrying(SmallPng(), kSigned);
  const std::string oversized(kMaxCarriedTextBytes + 1, 'x');
  const struct {
    const char* name;
    std::string png;
    CarriedRead::Outcome outcome;
  } cases[] = {
      {"a byte of the program changed", WithByteFlipped(carrying, 33 + 8 + kPngProgramKey.size() + 6),
       CarriedRead::kDamaged},
      {"no end to the fields", PngWith(Chunk("iTXt", std::string(kPngProgramKey) + std::string("\0\0\0", 3))),
       CarriedRead::kDamaged},
      {"an unknown compression", PngWith(Chunk("iTXt", std::string(kPngProgramKey) + std::string("\0\2\0\0\0x", 6))),
       CarriedRead::kDamaged},
      {"a broken compressed stream",
       PngWith(Chunk("iTXt", std::string(kPngProgramKey) + std::string("\0\1\0\0\0zz", 7))), CarriedRead::kDamaged},
      {"text that is not UTF-8", PngWith(Chunk("iTXt", std::string(kPngProgramKey) + std::string("\0\0\0\0\0\xFF", 6))),
       CarriedRead::kDamaged},
      {"a text too long",
       PngWith(Chunk("iTXt", std::string(kPngProgramKey) + std::string("\0\0\0\0\0", 5) + oversized)),
       CarriedRead::kTooLarge},
      {"a compressed text that grows too long",
       PngWith(CompressedTextChunk(std::string(8 * kMaxCarriedTextBytes, 'a'))), CarriedRead::kTooLarge},
      {"a compressed program", PngWith(CompressedTextChunk("Forward 9")), CarriedRead::kCarried},
      {"another keyword", PngWith(Chunk("iTXt", std::string("Quillora Programs") + std::string("\0\0\0\0\0x", 6))),
       CarriedRead::kNoProgram},
      {"a chunk longer than the file", carrying.substr(0, 33) + std::string("\x7F\0\0\0iTXt", 8),
       CarriedRead::kDamaged},
      {"cut short after the program", carrying.substr(0, carrying.find("IDAT")), CarriedRead::kCarried},
  };
  for (const auto& c : cases) {
    const CarriedRead read = CarriedProgramIn(c.png, "p.png");
    EXPECT_EQ(read.outcome, c.outcome) << c.name << ": " << read.problem;
    EXPECT_EQ(read.problem.empty(), c.outcome == CarriedRead::kCarried) << c.name;
    if (c.outcome != CarriedRead::kCarried) {
      EXPECT_EQ(read.problem.rfind("p.png ", 0), 0u) << read.problem;
    }
  }
  EXPECT_EQ(CarriedProgramIn(PngWith(CompressedTextChunk("Forward 9")), "p.png").carried.program, "Forward 9");
}

TEST(CarriedProgramTest, EveryCutOfACarryingPictureIsReadWithoutACrash) {
  for (const PictureKind kind : kKinds) {
    const std::string picture = *PictureCarrying(Picture(kind), kind, kSigned);
    for (std::size_t length = 0; length < picture.size(); ++length) {
      const CarriedRead read = CarriedProgramIn(std::string_view(picture).substr(0, length), NameOf(kind));
      // Whatever is read is the program itself, never a part of it taken for it.
      if (read.Ok()) {
        EXPECT_EQ(read.carried.program, kSigned.program) << NameOf(kind) << " cut at " << length;
      }
    }
  }
}

TEST(CarriedProgramTest, DamagedSvgAndPdfRecordsAreRefused) {
  const std::string svg = *SvgCarrying(SmallSvg(), kSigned);
  const std::string pdf = *PdfCarrying(SmallPdf(), kSigned);
  std::string pdfBadHex = pdf;
  pdfBadHex.replace(pdfBadHex.find("<FEFF") + 5, 1, "Z");
  std::string pdfBadXref = pdf;
  pdfBadXref.replace(pdfBadXref.rfind("startxref") + 10, 1, "9");
  // The newest cross-reference section named as the one before it.
  std::string pdfLoop = pdf;
  const std::size_t previous = pdfLoop.find("/Prev ") + 6;
  const std::string newest = pdf.substr(pdf.rfind("startxref") + 10);
  pdfLoop.replace(previous, pdfLoop.find('\n', previous) - previous, newest.substr(0, newest.find('\n')));
  const std::string oversizedSvg =
      SmallSvg().insert(SmallSvg().find("<rect"),
                        "<quillora:program>" + std::string(kMaxCarriedTextBytes + 1, 'x') + "</quillora:program>");
  const struct {
    const char* name;
    std::string picture;
    CarriedRead::Outcome outcome;
  } cases[] = {
      {"svg without its closing tag", svg.substr(0, svg.find("</quillora:program>")), CarriedRead::kDamaged},
      {"svg with an unknown entity", std::string(svg).insert(svg.find("</quillora:program>"), "&nbsp;"),
       CarriedRead::kDamaged},
      {"svg with markup in the text", std::string(svg).insert(svg.find("</quillora:program>"), "<b/>"),
       CarriedRead::kDamaged},
      {"svg too long", oversizedSvg, CarriedRead::kTooLarge},
      {"pdf with a broken string", pdfBadHex, CarriedRead::kDamaged},
      {"pdf with a wrong cross-reference", pdfBadXref, CarriedRead::kDamaged},
      {"pdf whose update is its own previous one", pdfLoop, CarriedRead::kDamaged},
  };
  for (const auto& c : cases) {
    const CarriedRead read = CarriedProgramIn(c.picture, c.name);
    EXPECT_EQ(read.outcome, c.outcome) << c.name << ": " << read.problem;
  }
}

TEST(CarriedProgramTest, ASourceFileSplitsAtItsFirstBar) {
  const CarriedProgram split = CarriedProgramInSource("Forward 5 |Ann|||||||2026|note|");
  EXPECT_EQ(split.program, "Forward 5 ");
  EXPECT_EQ(split.autograph, "Ann|||||||2026|note|");
  EXPECT_EQ(SourceTextOf(split), "Forward 5 |Ann|||||||2026|note|");
  EXPECT_EQ(CarriedProgramInSource("Forward 5").autograph, "");
  EXPECT_EQ(SourceTextOf({"Forward 5", ""}), "Forward 5");
}

class CarriedFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    params.LoadPreset(BreedPreset::kCreate);
    params.primitiveCount = static_cast<int16_t>(functions.Count());
    scrawlet_ = std::make_unique<Scrawlet>(params, functions);
    std::istringstream text(kFixture);
    ASSERT_EQ(scrawlet_->Read(text, true).code, 0);
    paint.params = &params;
    paint.clock = &clock;
    ASSERT_TRUE(directory.isValid());
  }
  std::string PathOf(const char* name) const { return directory.filePath(QString::fromLatin1(name)).toStdString(); }
  void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
  std::string Text(const Chrome& program) const {
    std::ostringstream out;
    program.WriteText(out, kLayoutFlat);
    return out.str();
  }

  ScrawletFunctionSet functions;
  BreedParams params;
  std::unique_ptr<Scrawlet> scrawlet_;
  ManualTickClock clock;
  PanePaint paint;
  QTemporaryDir directory;
};

TEST_F(CarriedFileTest, AnExportedPictureCarriesItsProgramAndAutograph) {
  for (const char* name : {"e.png", "e.svg"}) {
    const QString path = QString::fromStdString(PathOf(name));
    ASSERT_TRUE(ExportPicture(*scrawlet_, path, *PictureFormatOf(path), QSize(60, 40), paint, kSigned.autograph));
    const CarriedRead read = ReadCarriedProgram(path.toStdString());
    ASSERT_TRUE(read.Ok()) << read.problem;
    EXPECT_EQ(read.carried.program, Text(*scrawlet_)) << name;
    EXPECT_EQ(read.carried.autograph, kSigned.autograph) << name;
  }
}

TEST_F(CarriedFileTest, AProgramReadBackFromItsPictureDrawsTheSamePixels) {
  const QString first = QString::fromStdString(PathOf("first.png"));
  ASSERT_TRUE(ExportPicture(*scrawlet_, first, PictureFormat::kPng, QSize(120, 90), paint));
  Scrawlet readBack(params, functions);
  ASSERT_TRUE(LoadScrawletFile(readBack, first.toStdString()).Ok());
  const QString second = QString::fromStdString(PathOf("second.png"));
  ASSERT_TRUE(ExportPicture(readBack, second, PictureFormat::kPng, QSize(120, 90), paint));
  const QImage a(first), b(second);
  ASSERT_FALSE(a.isNull());
  ASSERT_EQ(a.size(), b.size());
  EXPECT_EQ(a.convertToFormat(QImage::Format_RGB32), b.convertToFormat(QImage::Format_RGB32));
  // A drawing, not a blank picture.
  int inked = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) inked += qGray(a.pixel(x, y)) < 200;
  EXPECT_GT(inked, 100);
}

TEST_F(CarriedFileTest, LoadScrawletFileReadsProgramsAndPicturesAndRefusesThoseWithout) {
  Write(PathOf("tree.src"), "Forward 7 |Ann|||||||2026|note|");
  Write(PathOf("tree.CHR"), "");  // written below from a program
  {
    Scrawlet numeric(params, functions);
    std::istringstream text("Turn 3");
    ASSERT_TRUE(numeric.Read(text, true).Ok());
    std::ostringstream nodes;
    for (int i = 0; i < numeric.Capacity(); ++i)
      nodes << static_cast<int>(numeric.NodeAt(i).function) << ' ' << static_cast<int>(numeric.NodeAt(i).constant)
            << '\n';
    Write(PathOf("tree.CHR"), nodes.str());
  }
  Write(PathOf("carrying.PNG"), *PngCarrying(SmallPng(), {"Forward 9", ""}));
  Write(PathOf("carrying.pdf"), *PdfCarrying(SmallPdf(), {"Turn 4", ""}));
  Write(PathOf("plain.png"), SmallPng());
  Write(PathOf("bad.svg"), *SvgCarrying(SmallSvg(), {"Nonsense 4", ""}));
  const struct {
    const char* name;
    int code;
    std::string text;  // the program read in the flat layout, or the message of a failure
  } cases[] = {
      {"tree.src", kLoadOk, " Forward 7"},
      {"tree.CHR", kLoadOk, " Turn 3"},
      {"carrying.PNG", kLoadOk, " Forward 9"},
      {"carrying.pdf", kLoadOk, " Turn 4"},
      {"plain.png", kCannotOpenFile, PathOf("plain.png") + " is a picture that carries no Quillora program"},
      {"missing.png", kCannotOpenFile, "cannot read " + PathOf("missing.png") + ": it is not there"},
      {"bad.svg", kInvalidFunctionName, LoadErrorMessage(kInvalidFunctionName, "Nonsense")},
  };
  for (const auto& c : cases) {
    Scrawlet target(*scrawlet_);
    const LoadResult result = LoadScrawletFile(target, PathOf(c.name));
    EXPECT_EQ(result.code, c.code) << c.name << ": " << result.message;
    if (c.code == kLoadOk) {
      EXPECT_EQ(Text(target), c.text) << c.name;
    } else {
      EXPECT_EQ(result.message, c.text) << c.name;
      EXPECT_EQ(Text(target), Text(*scrawlet_)) << c.name << ": a failed read changes nothing";
    }
  }
}

}  // namespace
}  // namespace quillora
