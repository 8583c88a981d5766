// autograph_dlg.cpp: the card's band and drawing, its fields with their "|" refusal, and OK, Cancel and "Set De&fault".
#include "app/views/autograph_dlg.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QValidator>
#include <QVBoxLayout>

#include "app/views/bitmap_button.h"
#include "app/views/max_ql_window.h"
#include "app/views/pane_widget.h"
#include "engine/load_result.h"
#include "engine/scrawlet.h"
#include "platform/scrawlet_file.h"
#include "platform/carried_program.h"
#include "platform/show_message.h"
#include "settings/records/autograph_defaults.h"

namespace quillora {

namespace {

// The band across the top of the card, and the drawing and expand button on it, in pixels.
constexpr int kBandHeight = 115;
constexpr int kCardWidth = 400;
const QRect kPanePlace(230, 5, 135, 100);
const QRect kExpandPlace(366, 85, 20, 20);
// The stem and the author's name are centred in the band left of the drawing.
const QRect kStemPlace(6, 10, 218, 48);
const QRect kNamePlace(6, 60, 218, 34);
const QColor kBandColor(66, 66, 66);
const QColor kStemColor(255, 0, 255);
const QColor kNameColor(67, 233, 224);
constexpr int kShownNameCharacters = 63;

constexpr const char* kUnableToAccess = "Unable to access file";
constexpr const char* kUnseenRefusal =
    "The autograph was not saved: a field you changed holds more in the file than the card could show, and "
    "saving would lose the rest. The file is left as it was.";
const QString kBarRefusal = QStringLiteral("\u201C|\u201D separates the fields and cannot be typed.");

// The control id of each field of the record; 0 for the reserved field, which has none.
constexpr std::array<int, kAutographFieldCount> kFieldIds = {AutographDlg::kNameId,
                                                             AutographDlg::kAddress1Id,
                                                             AutographDlg::kAddress2Id,
                                                             AutographDlg::kCityId,
                                                             AutographDlg::kStateId,
                                                             AutographDlg::kZipId,
                                                             0,
                                                             AutographDlg::kDateId,
                                                             AutographDlg::kNoteId};

AutographDlgHook& Hook() {
  static AutographDlgHook hook;
  return hook;
}

// Takes every "|" out of what is typed or pasted into a line field, and says so.
class NoBarValidator : public QValidator {
 public:
  NoBarValidator(QObject* parent, std::function<void()> refused) : QValidator(parent), refused_(std::move(refused)) {}
  State validate(QString& input, int& position) const override {
    if (!input.contains(QLatin1Char('|'))) return Acceptable;
    const int before = static_cast<int>(input.left(position).count(QLatin1Char('|')));
    input.remove(QLatin1Char('|'));
    position -= before;
    refused_();
    return Acceptable;
  }

 private:
  std::function<void()> refused_;
};

// The multi-line note: keys and pastes that would put a "|" into it are refused, and it holds
// no more than a field may.
class NoteEdit : public QPlainTextEdit {
 public:
  NoteEdit(QWidget* parent, std::function<void()> refused) : QPlainTextEdit(parent), refused_(std::move(refused)) {
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
      if (toPlainText().size() <= AutographDlg::kMaxFieldCharacters) return;
      setPlainText(toPlainText().left(AutographDlg::kMaxFieldCharacters));
      moveCursor(QTextCursor::End);
    });
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->text().contains(QLatin1Char('|'))) {
      refused_();
      return;
    }
    QPlainTextEdit::keyPressEvent(event);
  }
  void insertFromMimeData(const QMimeData* source) override {
    QString text = source->text();
    if (text.contains(QLatin1Char('|'))) {
      text.remove(QLatin1Char('|'));
      refused_();
    }
    insertPlainText(text);
  }

 private:
  std::function<void()> refused_;
};

}  // namespace

// The card's drawing: a pane that is never a parent, so it carries no buttons and clicks do not
// mark it; a double click, like the card's expand button, opens the expanded view.
class CardPane : public PaneWidget {
 public:
  CardPane(AutographDlg& card, QWidget* parent, Scrawlet& scrawlet, float scale)
      : PaneWidget(card, parent, scrawlet, scale), card_(card) {}

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) card_.ExpandView();
  }

 private:
  AutographDlg& card_;
};

// The grey band: the file's stem in large magenta letters and the author's name in bold italic
// cyan below it; the drawing sits on its right.
class CardBand : public QWidget {
 public:
  CardBand(QWidget* parent, QString stem, std::function<QString()> name)
      : QWidget(parent), stem_(std::move(stem)), name_(std::move(name)) {
    setFixedHeight(kBandHeight);
    setFixedWidth(kCardWidth);
  }
  bool showsDrawing = true;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), kBandColor);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // No face name: the desktop's sans-serif and serif faces.
    QFont stemFont(QStringLiteral("sans-serif"));
    stemFont.setStyleHint(QFont::SansSerif, QFont::PreferQuality);
    stemFont.setPixelSize(40);
    painter.setFont(stemFont);
    painter.setPen(kStemColor);
    painter.drawText(kStemPlace, Qt::AlignHCenter | Qt::AlignTop,
                     painter.fontMetrics().elidedText(stem_, Qt::ElideRight, kStemPlace.width()));

    QFont nameFont(QStringLiteral("serif"));
    nameFont.setStyleHint(QFont::Serif, QFont::PreferQuality);
    nameFont.setPixelSize(25);
    nameFont.setBold(true);
    nameFont.setItalic(true);
    painter.setFont(nameFont);
    painter.setPen(kNameColor);
    painter.drawText(
        kNamePlace, Qt::AlignHCenter | Qt::AlignTop,
        painter.fontMetrics().elidedText(name_().left(kShownNameCharacters), Qt::ElideRight, kNamePlace.width()));

    if (!showsDrawing) {
      // The file's program did not load: an empty frame where the drawing would be.
      painter.fillRect(kPanePlace, QColor(88, 88, 88));
      painter.setPen(QColor(150, 150, 150));
      painter.drawRect(kPanePlace.adjusted(0, 0, -1, -1));
      QFont small = font();
      painter.setFont(small);
      painter.drawText(kPanePlace, Qt::AlignCenter, QStringLiteral("no drawing"));
    }
  }

 private:
  QString stem_;
  std::function<QString()> name_;
};

QString CardStem(const QString& path) {
  QString name = QFileInfo(path).fileName();
  // The extension goes from the last dot; a name that is all extension keeps it.
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot > 0) name.truncate(dot);
  if (name.isEmpty()) return name;
  return name.left(1).toUpper() + name.mid(1).toLower();
}

AutographDlg::AutographDlg(QWidget* parent, PaneHolder& owner, std::unique_ptr<Scrawlet> view, float scale,
                           std::string path, bool newAutograph)
    : QDialog(parent),
      owner_(owner),
      path_(std::move(path)),
      newAutograph_(newAutograph),
      picture_(!newAutograph && IsPicturePath(path_)) {
  setObjectName(QStringLiteral("AutographDlg"));
  setWindowTitle(QString::fromUtf8(kAutographTitle));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 12);
  layout->setSpacing(12);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  band_ = new CardBand(this, CardStem(QString::fromStdString(path_)), [this] { return FieldText(kAutographName); });
  layout->addWidget(band_);

  auto* form = new QWidget(this);
  // The status line under the note, for the "|" refusal: one line, its room always kept.
  hint_ = new QLabel(form);
  hint_->setObjectName(QStringLiteral("hint"));
  QFont hintFont = hint_->font();
  hintFont.setPointSizeF(hintFont.pointSizeF() * 0.9);
  hint_->setFont(hintFont);
  hint_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  hint_->setFixedHeight(hint_->fontMetrics().lineSpacing() + 2);
  BuildFields(form);
  layout->addWidget(form);

  auto* bottom = new QHBoxLayout;
  bottom->setContentsMargins(12, 0, 12, 0);
  auto* buttons = new QDialogButtonBox(this);
  auto* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
  auto* cancel = buttons->addButton(QStringLiteral("Cance&l"), QDialogButtonBox::RejectRole);
  setDefault_ = buttons->addButton(QStringLiteral("Set De&fault"), QDialogButtonBox::ActionRole);
  ok->setObjectName(QStringLiteral("1"));
  cancel->setObjectName(QStringLiteral("2"));
  setDefault_->setObjectName(QStringLiteral("1300"));
  ok->setDefault(true);
  connect(ok, &QAbstractButton::clicked, this, &AutographDlg::accept);
  connect(cancel, &QAbstractButton::clicked, this, &AutographDlg::reject);
  connect(setDefault_, &QAbstractButton::clicked, this, &AutographDlg::SetDefault);
  bottom->addWidget(buttons);
  layout->addLayout(bottom);

  LoadView(std::move(view), scale);
  if (newAutograph_)
    Prefill();
  else
    LoadRecord();
  for (QLineEdit* line : lines_)
    if (line) connect(line, &QLineEdit::textChanged, band_, qOverload<>(&QWidget::update));
}

AutographDlg::~AutographDlg() {
  // Windows opened from the card (the expanded view of its drawing) go before the scrawlet they
  // show and point back to.
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child->isWindow()) delete child;
}

void AutographDlg::BuildFields(QWidget* form) {
  auto* fields = new QFormLayout(form);
  fields->setContentsMargins(12, 0, 12, 0);
  fields->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  fields->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  const auto refuse = [this](QWidget* field) { return [this, field] { RefuseBar(field); }; };
  const auto line = [&](int field, const char* label) {
    auto* edit = new QLineEdit(form);
    edit->setObjectName(QString::number(kFieldIds[field]));
    edit->setMaxLength(kMaxFieldCharacters);
    edit->setValidator(new NoBarValidator(edit, refuse(edit)));
    lines_[field] = edit;
    if (label)
      fields->addRow(QString::fromUtf8(label), edit);
    else
      fields->addRow(QString(), edit);
    return edit;
  };
  line(kAutographName, "&Name");
  line(kAutographAddress1, "&Address");
  line(kAutographAddress2, nullptr);
  line(kAutographCity, "&City");
  line(kAutographState, "&State");
  line(kAutographZip, "&Zip");
  line(kAutographDate, "&Date");
  note_ = new NoteEdit(form, [this] { RefuseBar(note_); });
  note_->setObjectName(QString::number(kNoteId));
  note_->setTabChangesFocus(true);
  note_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  note_->setFixedHeight(note_->fontMetrics().lineSpacing() * 4 + 12);
  fields->addRow(QStringLiteral("No&te"), note_);
  fields->addRow(QString(), hint_);
}

void AutographDlg::LoadView(std::unique_ptr<Scrawlet> view, float scale) {
  view_ = std::move(view);
  view_->parentFlag = 0;
  // A program that does not load is reported (a file that cannot be opened is reported by the
  // record's own read); the card then shows no drawing rather than the random one the
  // scrawlet was made with.
  const LoadResult result = LoadScrawletFile(*view_, path_);
  programLoaded_ = result.Ok();
  if (!result.Ok() && result.code != kCannotOpenFile) ShowMessage(result.message, std::string(kLoadErrorTitle));
  auto pane = std::make_unique<CardPane>(*this, band_, *view_, scale);
  pane_ = pane.get();
  pane_->setGeometry(kPanePlace);
  view_->AdoptPane(std::move(pane));
  pane_->setVisible(programLoaded_);
  band_->showsDrawing = programLoaded_;

  auto* expand = new BitmapButton(QStringLiteral("X"), owner_.ExpandPicture(), owner_.ExpandPressedPicture(), band_);
  expand->setObjectName(QString::number(kExpandId));
  expand->setGeometry(kExpandPlace);
  expand->setFocusPolicy(Qt::NoFocus);
  expand->setToolTip(QStringLiteral("Expand the drawing"));
  expand->setEnabled(programLoaded_);
  connect(expand, &QAbstractButton::clicked, this, &AutographDlg::ExpandView);
  expand_ = expand;
}

void AutographDlg::Prefill() {
  AutographDefaults defaults;
  for (int field = 0; field < AutographDefaults::kFieldCount; ++field)
    lines_[field]->setText(
        QString::fromStdString(defaults.Field(field)).remove(QLatin1Char('|')).left(kAutographDefaultCharacters));
  AutographFields bytes;
  for (int field = 0; field < kAutographFieldCount; ++field)
    if (field != kAutographReserved) bytes[field] = FieldText(field).toStdString();
  RecordLoaded(bytes);
}

void AutographDlg::LoadRecord() {
  if (picture_) {
    LoadPictureRecord();
    return;
  }
  const auto record = ReadAutograph(path_);
  if (!record) {
    ShowMessage(kUnableToAccess, "Quillora", MB_OK);
    return;
  }
  ShowRecord(*record);
}

void AutographDlg::LoadPictureRecord() {
  for (QLineEdit* line : lines_)
    if (line) line->setReadOnly(true);
  note_->setReadOnly(true);
  const CarriedRead read = ReadCarriedProgram(path_);
  if (!read.Ok()) {
    ShowMessage(read.problem, "Quillora", MB_OK);
    return;
  }
  hint_->setText(QStringLiteral("A picture keeps the autograph it was written with."));
  ShowRecord(AutographFieldsIn(SourceTextOf(read.carried)));
}

void AutographDlg::ShowRecord(const AutographFields& record) {
  for (int field = 0; field < kAutographFieldCount; ++field) {
    const QString text = QString::fromUtf8(record[field].data(), static_cast<qsizetype>(record[field].size()));
    if (field == kAutographNote)
      note_->setPlainText(text);
    else if (lines_[field])
      lines_[field]->setText(text);
  }
  RecordLoaded(record);
}

void AutographDlg::RecordLoaded(const AutographFields& bytes) {
  loadedBytes_ = bytes;
  for (int field = 0; field < kAutographFieldCount; ++field) loadedShown_[field] = FieldText(field);
}

QString AutographDlg::FieldText(int field) const {
  if (field == kAutographNote) return note_ ? note_->toPlainText() : QString();
  return lines_[field] ? lines_[field]->text() : QString();
}

QLineEdit* AutographDlg::LineField(int id) const {
  for (int field = 0; field < kAutographFieldCount; ++field)
    if (kFieldIds[field] == id) return lines_[field];
  return nullptr;
}

QAbstractButton* AutographDlg::Button(int id) const {
  if (id == kExpandId) return expand_;
  return findChild<QAbstractButton*>(QString::number(id));
}

QWidget* AutographDlg::Pane() const { return pane_; }

QString AutographDlg::Hint() const { return hint_->text(); }

void AutographDlg::RefuseBar(QWidget* field) {
  hint_->setText(kBarRefusal);
  field->setToolTip(kBarRefusal);
  // The line goes again once the user has had time to read it.
  QTimer::singleShot(6000, hint_, [this] { hint_->clear(); });
}

AutographFields AutographDlg::CurrentFields() const {
  AutographFields fields;
  for (int field = 0; field < kAutographFieldCount; ++field) {
    if (field == kAutographReserved) {
      if (loadedBytes_) fields[field] = (*loadedBytes_)[field];
      continue;
    }
    const QString text = FieldText(field);
    // A field left as it was loaded is written back byte for byte, whatever bytes they were.
    if (loadedBytes_ && text == loadedShown_[field])
      fields[field] = (*loadedBytes_)[field];
    else
      fields[field] = text.toStdString();
  }
  return fields;
}

bool AutographDlg::Changed() const {
  if (newAutograph_ || !loadedBytes_) return true;
  for (int field = 0; field < kAutographFieldCount; ++field)
    if (field != kAutographReserved && FieldText(field) != loadedShown_[field]) return true;
  return false;
}

void AutographDlg::accept() {
  if (picture_ || !Changed()) {
    QDialog::accept();
    return;
  }
  if (ShowMessage("Save changes to autograph?", kAutographTitle, MB_ICONQUESTION | MB_YESNO) != IDYES) return;
  // A changed field whose loaded text was longer than its edit holds would lose the rest.
  bool unseen = false;
  for (int field = 0; field < kAutographFieldCount && loadedBytes_; ++field)
    unseen = unseen || (field != kAutographReserved && FieldText(field) != loadedShown_[field] &&
                        QString::fromUtf8((*loadedBytes_)[field]).size() > kMaxFieldCharacters);
  const AutographWrite written =
      unseen ? AutographWrite{AutographWrite::kUnseenField, {}} : WriteAutograph(path_, CurrentFields());
  if (written.outcome == AutographWrite::kUnseenField) {
    ShowMessage(kUnseenRefusal, kAutographTitle, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (!written) {
    ShowMessage(kUnableToAccess, "Quillora", MB_OK);
    return;
  }
  QDialog::accept();
}

void AutographDlg::SetDefault() {
  AutographDefaults defaults;
  for (int field = 0; field < AutographDefaults::kFieldCount; ++field)
    defaults.Field(field) = FieldText(field).left(kAutographDefaultCharacters).toStdString();
  StoreSettings(defaults);
}

void AutographDlg::ExpandView() {
  if (programLoaded_) OpenExpandedView(*this, *pane_);
}

void AutographDlg::Expand(PaneWidget& pane) { OpenExpandedView(*this, pane); }

void AutographDlg::ReplaceProgram(Scrawlet& target, const Scrawlet& program, const Arrival&) {
  target.Assign(program);
  if (pane_) pane_->Invalidate();
}

PaneModes AutographDlg::Modes() const {
  PaneModes modes = owner_.Modes();
  modes.view.arrangement = PaneArrangement::kNormal;
  modes.view.rows = modes.view.columns = 1;
  modes.hideParents = false;
  modes.holdPaint = false;
  return modes;
}

void SetAutographDlgHook(AutographDlgHook hook) { Hook() = std::move(hook); }

int RunAutographDlg(AutographDlg& card) {
  if (Hook()) return Hook()(card);
  return card.exec();
}

}  // namespace quillora
