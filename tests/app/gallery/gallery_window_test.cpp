// gallery_window_test.cpp: the gallery: a thousand files listed at once and drawn only in sight, its two orders,
// autograph names, the thumbnail cache, damaged files, and loading, expanding, exporting and signing a file.
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/ancestry.h"
#include "app/gallery/gallery_files.h"
#include "app/gallery/gallery_view.h"
#include "app/gallery/gallery_window.h"
#include "app/garden/gallery_command.h"
#include "app/garden/garden_menus.h"
#include "app/views/export_picture_dlg.h"
#include "app/views/max_ql_window.h"
#include "engine/scrawlet.h"
#include "platform/carried_program.h"
#include "platform/picture_export.h"
#include "platform/profile_file.h"
#include "platform/settings_directory.h"
#include "settings/records/autograph.h"
#include "tests/app/support/garden_test_support.h"

namespace quillora::testing {
namespace {

class GalleryTest : public GardenTest {
 protected:
  void SetUp() override {
    GardenTest::SetUp();
    folder_ = PathOf("programs");
    std::filesystem::create_directory(folder_);
  }

  // A file of the folder, modified this many seconds after a fixed moment.
  void WriteProgram(const std::string& name, const std::string& text, int second = 0) {
    const std::string path = folder_ + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    const auto moment = std::filesystem::file_time_type(std::chrono::seconds(1'700'000'000 + second));
    std::filesystem::last_write_time(path, moment);
  }
  // The garden, with the file dialogs' program folder set to the gallery's folder, and its gallery.
  GalleryWindow& OpenGalleryOnFolder() {
    Open();
    EXPECT_TRUE(WritePrivateProfileString("FileDialogs", "Programs", folder_, kSettingsFile));
    GalleryWindow* gallery = OpenGallery(Window());
    EXPECT_NE(gallery, nullptr);
    return *gallery;
  }
  // Event-loop passes until every thumbnail in sight is drawn; fails when that never happens.
  static void FillIn(GalleryWindow& gallery) {
    for (int pass = 0; pass < 20000 && !gallery.SightDrawn(); ++pass) QCoreApplication::processEvents();
    ASSERT_TRUE(gallery.SightDrawn());
    // And then whatever the loop still has due (the page after the one in sight).
    for (int pass = 0; pass < 20000 && gallery.DrawNextThumbnail(); ++pass) QCoreApplication::processEvents();
  }
  static std::vector<std::string> Names(const GalleryWindow& gallery) {
    std::vector<std::string> names;
    for (int row = 0; row < gallery.Model().rowCount(); ++row)
      names.push_back(gallery.Model().index(row).data(Qt::DisplayRole).toString().toStdString());
    return names;
  }
  static int RowNamed(const GalleryWindow& gallery, const std::string& name) {
    const std::vector<std::string> names = Names(gallery);
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
  }

  std::string folder_;
};

TEST_F(GalleryTest, AThousandFilesAreListedAtOnceAndOnlyThoseInSightDrawn) {
  for (int k = 0; k < 1000; ++k)
    WriteProgram("p" + std::to_string(k) + ".src", "Circle " + std::to_string(k % 90 + 5), k);
  GalleryWindow& gallery = OpenGalleryOnFolder();
  gallery.resize(800, 600);

  // Shown and listed whole before a single program ran.
  EXPECT_TRUE(gallery.isVisible());
  EXPECT_EQ(gallery.Model().rowCount(), 1000);
  EXPECT_EQ(gallery.ThumbnailsDrawn(), 0);
  EXPECT_FALSE(gallery.SightDrawn());

  FillIn(gallery);
  const VisibleRows sight = gallery.View().RowsInSight();
  ASSERT_GT(sight.Count(), 4);
  for (int row = sight.first; row <= sight.last; ++row)
    EXPECT_EQ(gallery.Model().StateOf(row), GalleryModel::kDrawn) << row;
  // The page in sight and the one after it, and nothing further.
  EXPECT_LE(gallery.ThumbnailsDrawn(), 2 * sight.Count());
  EXPECT_EQ(gallery.Model().StateOf(999), GalleryModel::kPending);
  const int drawn = gallery.ThumbnailsDrawn();
  for (int pass = 0; pass < 50; ++pass) QCoreApplication::processEvents();
  EXPECT_EQ(gallery.ThumbnailsDrawn(), drawn);

  // Scrolled to the end, the last files are drawn, the middle ones still not.
  gallery.View().scrollToBottom();
  FillIn(gallery);
  EXPECT_EQ(gallery.Model().StateOf(999), GalleryModel::kDrawn);
  EXPECT_EQ(gallery.Model().StateOf(500), GalleryModel::kPending);
  EXPECT_LT(gallery.ThumbnailsDrawn(), 1000);
}

TEST_F(GalleryTest, AThumbnailIsThePanesDrawingOfTheProgram) {
  WriteProgram("box.src", "Square 60");
  GalleryWindow& gallery = OpenGalleryOnFolder();
  FillIn(gallery);
  ASSERT_EQ(gallery.Model().StateOf(0), GalleryModel::kDrawn);
  const QImage picture = gallery.Model().index(0).data(GalleryModel::kPictureRole).value<QImage>();
  ASSERT_FALSE(picture.isNull());
  // Drawn: some ink on the white background.
  int ink = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) ink += picture.pixel(x, y) != qRgb(255, 255, 255);
  EXPECT_GT(ink, 0);
}

TEST_F(GalleryTest, SortsNewestFirstOrByNameIgnoringCase) {
  WriteProgram("beta.src", "Circle 10", 30);
  WriteProgram("Alpha.src", "Circle 20", 10);
  WriteProgram("gamma.src", "Circle 30", 20);
  WriteProgram("signed.src", "Circle 40 |delta|||||||", 5);
  WriteProgram("notes.txt", "Circle 40", 40);  // not a program file
  GalleryWindow& gallery = OpenGalleryOnFolder();

  EXPECT_EQ(Names(gallery), (std::vector<std::string>{"beta.src", "gamma.src", "Alpha.src", "delta"}));
  gallery.SortBox()->setCurrentIndex(1);
  EXPECT_EQ(gallery.Model().CurrentOrder(), GalleryModel::Order::kByName);
  EXPECT_EQ(Names(gallery), (std::vector<std::string>{"Alpha.src", "beta.src", "delta", "gamma.src"}));
  // The file chosen stays chosen through a change of order.
  gallery.Choose(RowNamed(gallery, "gamma.src"));
  gallery.SetOrder(GalleryModel::Order::kByDate);
  EXPECT_EQ(gallery.SortBox()->currentIndex(), 0);
  EXPECT_EQ(gallery.ChosenRow(), 1);
}

TEST_F(GalleryTest, AFileIsNamedByItsAutographElseByItsFileName) {
  struct Case {
    const char* file;
    const char* text;
    const char* shown;
  };
  const Case cases[] = {
      {"signed.src", "Circle 20 | Ann Lee |1 Elm St||Leeds|WY|LS1||1 May|a note|", "Ann Lee"},
      {"utf8.src", "Circle 20 |\xc3\x89lise|||||||", "\xc3\x89lise"},
      {"unsigned.src", "Circle 20", "unsigned.src"},
      {"blank.src", "Circle 20 |  |x||||||", "blank.src"},
      {"UPPER.SRC", "Circle 20", "UPPER.SRC"},
  };
  for (const Case& c : cases) WriteProgram(c.file, c.text);
  GalleryWindow& gallery = OpenGalleryOnFolder();
  ASSERT_EQ(gallery.Model().rowCount(), static_cast<int>(std::size(cases)));
  for (const Case& c : cases) EXPECT_GE(RowNamed(gallery, c.shown), 0) << c.file;
}

TEST_F(GalleryTest, ADamagedFileShowsAsDamagedAndLoadsNowhere) {
  WriteProgram("good.src", "Circle 20", 3);
  WriteProgram("unknown.src", "NoSuchPrimitive 3", 2);
  WriteProgram("short.src", "Circle", 1);
  WriteProgram("garbage.src", std::string("\x01\xff\x00\x7f((", 6), 0);
  GalleryWindow& gallery = OpenGalleryOnFolder();
  FillIn(gallery);
  EXPECT_EQ(gallery.Model().StateOf(RowNamed(gallery, "good.src")), GalleryModel::kDrawn);
  for (const char* name : {"unknown.src", "short.src", "garbage.src"}) {
    const int row = RowNamed(gallery, name);
    EXPECT_EQ(gallery.Model().StateOf(row), GalleryModel::kDamaged) << name;
    EXPECT_TRUE(gallery.Model().index(row).data(Qt::ToolTipRole).toString().contains(u'\n')) << name;
  }

  const std::string before = Text(Cell(0));
  gallery.Choose(RowNamed(gallery, "unknown.src"));
  gallery.PaneBox()->setCurrentIndex(0);
  gallery.LoadIntoPane();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].title, "Load Error");
  EXPECT_EQ(Text(Cell(0)), before);
  EXPECT_FALSE(Window().Breeder().History().CanUndo());
}

TEST_F(GalleryTest, PicturesThatCarryAProgramShowBesideTheSourceFiles) {
  WriteProgram("source.src", "Circle 20", 4);
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(Qt::white);
  ASSERT_TRUE(WritePng(image, QString::fromStdString(folder_ + "/signed.png"), {" Square 44", "Bo Diddley|||||||"}));
  ASSERT_TRUE(WritePng(image, QString::fromStdString(folder_ + "/unsigned.PNG"), {" Square 55", ""}));
  ASSERT_TRUE(WritePng(image, QString::fromStdString(folder_ + "/plain.png")));  // carries nothing: not listed
  ASSERT_TRUE(WritePng(image, QString::fromStdString(folder_ + "/broken.png"), {"NoSuchPrimitive 3", ""}));
  WriteProgram("bare.svg", "<svg/>", 1);  // carries nothing either
  GalleryWindow& gallery = OpenGalleryOnFolder();
  gallery.SetOrder(GalleryModel::Order::kByName);
  EXPECT_EQ(Names(gallery), (std::vector<std::string>{"Bo Diddley", "broken.png", "source.src", "unsigned.PNG"}));
  FillIn(gallery);
  EXPECT_EQ(gallery.Model().StateOf(RowNamed(gallery, "Bo Diddley")), GalleryModel::kDrawn);
  EXPECT_EQ(gallery.Model().StateOf(RowNamed(gallery, "unsigned.PNG")), GalleryModel::kDrawn);
  EXPECT_EQ(gallery.Model().StateOf(RowNamed(gallery, "broken.png")), GalleryModel::kDamaged);

  // Loaded through the program it carries; its card shows the autograph it carries.
  gallery.Choose(RowNamed(gallery, "Bo Diddley"));
  gallery.PaneBox()->setCurrentIndex(0);
  gallery.LoadIntoPane();
  EXPECT_EQ(Text(Cell(0)), " Square 44");
  gallery.AutographChosen();
  ASSERT_EQ(cards_.size(), 1u);
  EXPECT_EQ(cards_[0].path, folder_ + "/signed.png");
}

TEST_F(GalleryTest, LoadIntoPanePutsTheProgramInThePaneChosenAsOneUndoStep) {
  WriteProgram("box.src", " Square 33");
  Open();
  EXPECT_TRUE(WritePrivateProfileString("FileDialogs", "Programs", folder_, kSettingsFile));
  // The pane last clicked is offered first: cell 1 is row 2, column 1, third in reading order.
  Click(Pane(1));
  GalleryWindow& gallery = *OpenGallery(Window());
  ASSERT_EQ(gallery.PaneBox()->count(), 4);
  EXPECT_EQ(gallery.PaneBox()->currentIndex(), 2);
  EXPECT_EQ(gallery.PaneBox()->currentText(), CellName(1, 0, true));

  const std::string before = Text(Cell(1));
  const std::string others = Text(Cell(0)) + Text(Cell(2)) + Text(Cell(3));
  gallery.Choose(0);
  QTest::mouseClick(gallery.LoadButton(), Qt::LeftButton);
  EXPECT_EQ(Text(Cell(1)), " Square 33");
  EXPECT_EQ(Text(Cell(0)) + Text(Cell(2)) + Text(Cell(3)), others);
  EXPECT_TRUE(messages_.empty());
  // Its lineage says where it came from.
  const std::vector<AncestryStep> ancestry = Window().Breeder().Ancestry(Cell(1));
  ASSERT_FALSE(ancestry.empty());
  EXPECT_EQ(DescribeOrigin(ancestry.back().ancestor.origin), "Loaded from box.src");

  Window().Command(kUndoCommand);
  EXPECT_EQ(Text(Cell(1)), before);
  EXPECT_FALSE(Window().Breeder().History().CanUndo());
  Window().Command(kRedoCommand);
  EXPECT_EQ(Text(Cell(1)), " Square 33");

  // Another pane chosen in the box.
  gallery.PaneBox()->setCurrentIndex(3);
  gallery.LoadIntoPane();
  EXPECT_EQ(Text(Cell(3)), " Square 33");
}

TEST_F(GalleryTest, ThumbnailsOfUnchangedFilesAreNotDrawnAgain) {
  WriteProgram("a.src", "Circle 20", 1);
  WriteProgram("b.src", "Circle 30", 2);
  GalleryWindow& gallery = OpenGalleryOnFolder();
  FillIn(gallery);
  ASSERT_EQ(gallery.ThumbnailsDrawn(), 2);

  // Listed again, and the gallery opened again from the menu: nothing to draw.
  gallery.Reload();
  FillIn(gallery);
  EXPECT_EQ(gallery.ThumbnailsDrawn(), 2);
  gallery.close();
  Window().Command(kGalleryCommand);
  EXPECT_EQ(Window().findChildren<GalleryWindow*>().size(), 1);
  EXPECT_TRUE(gallery.isVisible());
  FillIn(gallery);
  EXPECT_EQ(gallery.ThumbnailsDrawn(), 2);

  // A file rewritten (another size) is drawn again; so is every file for another zoom.
  WriteProgram("b.src", "Circle 100", 2);
  gallery.Reload();
  EXPECT_EQ(gallery.Model().StateOf(RowNamed(gallery, "b.src")), GalleryModel::kPending);
  FillIn(gallery);
  EXPECT_EQ(gallery.ThumbnailsDrawn(), 3);
  Window().Command(kZoomInCommand);
  gallery.close();
  Window().Command(kGalleryCommand);
  FillIn(gallery);
  EXPECT_EQ(gallery.ThumbnailsDrawn(), 5);
}

TEST_F(GalleryTest, ThumbnailsComeFromTheDrawerOneAPassInTheEventLoop) {
  for (int k = 0; k < 40; ++k) WriteProgram("p" + std::to_string(k) + ".src", "Circle 20", k);
  GalleryWindow& gallery = OpenGalleryOnFolder();
  std::vector<std::string> asked;
  gallery.SetThumbnailDrawer([&asked](const GalleryEntry& entry) {
    asked.push_back(entry.path);
    Thumbnail made;
    made.picture = QImage(2, 2, QImage::Format_RGB32);
    return made;
  });
  QCoreApplication::processEvents();
  EXPECT_LE(asked.size(), 2u);  // the first pass or two: never the whole list in one
  FillIn(gallery);
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(std::adjacent_find(asked.begin(), asked.end()), asked.end());  // each file drawn once
  EXPECT_EQ(static_cast<int>(asked.size()), gallery.ThumbnailsDrawn());
}

TEST_F(GalleryTest, ExpandShowsTheFilesProgramInAnExpandedView) {
  WriteProgram("box.src", " Square 33");
  GalleryWindow& gallery = OpenGalleryOnFolder();
  const std::string before = Text(Cell(0));
  MaxQLWindow* view = gallery.ExpandChosen();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->isVisible());
  EXPECT_EQ(Text(view->Shown()), " Square 33");
  view->close();
  QCoreApplication::processEvents();
  EXPECT_EQ(Text(Cell(0)), before);
  EXPECT_FALSE(Window().Breeder().History().CanUndo());
}

TEST_F(GalleryTest, ExportOpensTheExportDialogOnTheFilesProgram) {
  WriteProgram("box.src", "Square 33 |Ann|||||||");
  GalleryWindow& gallery = OpenGalleryOnFolder();
  std::string shown, named;
  QTimer::singleShot(0, [&] {
    if (auto* dialog = qobject_cast<ExportPictureDlg*>(QApplication::activeModalWidget())) {
      std::ostringstream out;
      dialog->Picture().WriteText(out, kLayoutFlat);
      shown = out.str();
      named = dialog->SubjectLabel() ? dialog->SubjectLabel()->text().toStdString() : "";
      dialog->reject();
    }
  });
  gallery.ExportChosen();
  EXPECT_EQ(shown, " Square 33");
  EXPECT_NE(named.find("Ann"), std::string::npos) << named;
}

TEST_F(GalleryTest, AutographOpensTheCardAndShowsTheNameWrittenThere) {
  WriteProgram("box.src", " Square 33");
  WriteProgram("bee.src", " Circle 33");
  GalleryWindow& gallery = OpenGalleryOnFolder();
  gallery.SetOrder(GalleryModel::Order::kByName);
  ASSERT_EQ(Names(gallery), (std::vector<std::string>{"bee.src", "box.src"}));
  gallery.Choose(1);
  cardAnswer_ = [](AutographDlg& card) {
    AutographFields fields;
    fields[kAutographName] = "Al Young";
    EXPECT_TRUE(WriteAutograph(card.Path(), fields).Ok());
    return int{QDialog::Accepted};
  };
  gallery.AutographChosen();
  ASSERT_EQ(cards_.size(), 1u);
  EXPECT_EQ(cards_[0].path, folder_ + "/box.src");
  EXPECT_FALSE(cards_[0].newAutograph);
  // Renamed, and in its new place by name, still chosen.
  EXPECT_EQ(Names(gallery), (std::vector<std::string>{"Al Young", "bee.src"}));
  EXPECT_EQ(gallery.ChosenRow(), 0);
}

TEST_F(GalleryTest, OpensOnTheProgramsFolderElseWhereTheirDialogFirstLooks) {
  EXPECT_EQ(OpenGalleryOnFolder().Folder(), folder_);
  ASSERT_TRUE(WritePrivateProfileString("FileDialogs", "Programs", PathOf("gone"), kSettingsFile));
  EXPECT_EQ(DefaultGalleryFolder(), FirstFolder("Programs"));
}

TEST_F(GalleryTest, TheGardenGoesWithItsGalleryAndAViewOfItOpen) {
  WriteProgram("box.src", "Square 33");
  GalleryWindow& gallery = OpenGalleryOnFolder();
  QPointer<GalleryWindow> watched(&gallery);
  ASSERT_NE(gallery.ExpandChosen(), nullptr);
  gallery.activateWindow();
  QCoreApplication::processEvents();
  Close();
  EXPECT_TRUE(watched.isNull());
}

}  // namespace
}  // namespace quillora::testing
