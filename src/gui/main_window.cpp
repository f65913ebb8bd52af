#include "gui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/controls/app.h"
#include "app/editing.h"
#include "app/main_window.h"
#include "app/program.h"
#include "gui/about.h"
#include "gui/access.h"
#include "gui/application.h"
#include "gui/binder.h"
#include "gui/check_runner.h"
#include "gui/dialogs/check_dialog.h"
#include "gui/form_builder.h"
#include "gui/keyboard.h"
#include "gui/page_scroll.h"
#include "gui/pages/pages.h"
#include "gui/path_button.h"
#include "gui/qt_platform.h"
#include "gui/qt_translations.h"
#include "gui/window_place.h"
#include "install/install_flow.h"
#include "platform/files.h"

namespace quarlen::gui {

namespace {

QPixmap logo(int w, int h) {
    QPixmap pm(w, h);
    pm.fill(Qt::black);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPen ring(QColor(128, 0, 0), 7);
    p.setPen(ring);
    int d = h - 14;
    QRect circle((w - d) / 2, 6, d, d);
    p.drawEllipse(circle);
    p.setPen(QPen(QColor(170, 170, 170), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(circle.center() + QPoint(d / 8, d / 8), circle.bottomRight() + QPoint(2, 2));
    return pm;
}

// A text with a grey copy one pixel below and to the right of it, painted with the text:
// no effect renders the label into a picture of its own first.
class ShadowedLabel : public QLabel {
  public:
    using QLabel::QLabel;

  protected:
    void paintEvent(QPaintEvent* e) override {
        {
            QPainter painter(this);
            QPalette grey = palette();
            grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
            style()->drawItemText(&painter, contentsRect().translated(1, 1),
                                  QStyle::visualAlignment(layoutDirection(), alignment()), grey,
                                  isEnabled(), text(), QPalette::WindowText);
        }
        QLabel::paintEvent(e);
    }
};

QLabel* headerLabel(QWidget* parent, const char* name, QColor color, int size,
                    bool shadowed = false) {
    QLabel* l = shadowed ? new ShadowedLabel(parent) : new QLabel(parent);
    l->setObjectName(objectNameOf(ControlId(name)));
    QFont f = l->font();
    f.setPointSize(size);
    f.setBold(true);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    return l;
}

}  // namespace

MainWindow::MainWindow(Program& program, QtPlatform& platform)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      program_(program),
      platform_(platform),
      binder_(new Binder(program, this)),
      ctx_(std::make_unique<PageContext>(PageContext{program, this, {}, {}, {}})) {
    setObjectName("TfMain");
    setAcceptDrops(true);
    // The design size; it can be made larger, and smaller down to what a small or scaled
    // screen has room for, the content scrolling where it does not fit.
    resize(FittingSize(screen(), kOpeningSize, kSmallestSize));
    setMinimumSize(kSmallestSize);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("WindowScroll");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    body_ = new QWidget(scroll);
    column_ = new QVBoxLayout(body_);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(2);
    scroll->setWidget(body_);
    outer->addWidget(scroll);
    setWindowIcon(QIcon(logo(64, 64)));
    new QtTranslations(program_, this);
    platform_.setWindow(this);
    platform_.setProgram(&program_);
    buildHeader();
    buildPages();
    buildUndo();
    binder_->bindTree(this);
    access_ = new Accessibility(program_, this);
    keyboard_ = new Keyboard(program_, this);
    bindDialogs();
    // The dialogs the program asks for by name are made the first time one is asked for.
    platform_.setDialogBuilder([this] { buildDialogs(); });
    // The roster check runs off this thread and marks the grids bound above.
    checkRunner_ = new CheckRunner(program_, this, [this] {
        buildDialogs();
        return checkDialog_;
    });
    access_->refresh();
    move(1, 1);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildHeader() {
    auto* panel = new QFrame(body_);
    panel->setObjectName("Panel1");
    column_->addWidget(panel);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::black);
    panel->setPalette(pal);

    // Two rows that shrink with the window: the title and the logo above, the motif, the
    // language and the buttons below; Save, Play, undo, redo and "?" keep their room and
    // the texts beside them give way.
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(12, 4, 4, 6);
    rows->setSpacing(2);
    auto* top = new QHBoxLayout();
    rows->addLayout(top);
    auto* titles = new QVBoxLayout();
    titles->setSpacing(0);
    top->addLayout(titles, 1);

    // The grey copies of the title and the compatibility line only drew their shadows: the
    // shown labels paint the same, so the copies stay hidden and each text is read once.
    headerLabel(panel, "Label98", QColor(128, 128, 128), 22)->hide();
    QLabel* title = headerLabel(panel, "Label91", QColor(128, 0, 0), 22, true);
    headerLabel(panel, "LabelCompat2", QColor(128, 128, 128), 10)->hide();
    QLabel* compat = headerLabel(panel, "LabelCompat1", QColor(200, 200, 200), 10, true);
    for (QLabel* l : {title, compat}) {
        l->setMinimumWidth(1);
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        titles->addWidget(l);
    }
    titles->addStretch(1);

    auto* image = makeLabel(panel, ctl::HeaderPicture);
    image->setPixmap(logo(90, 66));
    image->setFixedSize(90, 66);
    top->addWidget(image, 0, Qt::AlignTop);
    auto* about = new QToolButton(panel);
    about->setObjectName("btAbout");
    about->setText(QStringLiteral("?"));
    setAccessPhrase(about, "about.title", {QString::fromLatin1(kAppTitle)});
    showNameAsToolTip(about);
    about->setFixedSize(24, 24);
    top->addWidget(about, 0, Qt::AlignTop);
    connect(about, &QToolButton::clicked, this, [this] { ShowAbout(this, program_.values()); });

    actions_ = new QHBoxLayout();
    actions_->setSpacing(6);
    rows->addLayout(actions_);
    actions_->addWidget(headerLabel(panel, "Label19", QColor(200, 200, 200), 9), 0,
                        Qt::AlignBottom);
    // The motif's path, as mugen.cfg names it.
    QLabel* motif = headerLabel(panel, "LabelSystem", QColor(255, 255, 255), 9);
    ShowLiterally(motif);
    motif->setMinimumWidth(1);
    motif->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    actions_->addWidget(motif, 1, Qt::AlignBottom);

    auto* language = new QVBoxLayout();
    language->setSpacing(1);
    auto* lingua = makeCombo(panel, ctl::LanguageChoice);
    lingua->setFixedWidth(110);
    QLabel* linguaLabel = headerLabel(panel, "LabelLingua", QColor(200, 200, 200), 8);
    linguaLabel->setBuddy(lingua);
    language->addWidget(linguaLabel);
    language->addWidget(lingua);
    actions_->addLayout(language);
    auto* play = makeButton(panel, ctl::PlayButton);
    auto* save = makeButton(panel, ctl::SaveButton);
    QFont big = play->font();
    big.setBold(true);
    big.setPointSize(11);
    for (QPushButton* b : {play, save}) {
        b->setFont(big);
        b->setMinimumSize(96, 32);
        actions_->addWidget(b, 0, Qt::AlignBottom);
    }

    // "Local: <engine folder>" over the right half, just above the pages.
    auto* dirButton = new PathButton(body_);
    dirButton->setObjectName("btMugenDir");
    dirButton->setAutoDefault(false);
    dirButton->setFixedHeight(22);
    dirButton->setStyleSheet("text-align: right; padding-right: 6px;");
    // On its left, the line that says what a save, a restore or a repair did; a long one
    // is cut short rather than squeezing the folder button.
    auto* status = makeLabel(body_, ctl::StatusLine);
    status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status->setMinimumWidth(1);
    status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout();
    row->setContentsMargins(6, 0, 2, 0);
    row->addWidget(status, 1);
    row->addWidget(dirButton, 1);
    column_->addLayout(row);
}

namespace {

bool IsUndoKey(const QKeyEvent* k) {
    return k->matches(QKeySequence::Undo) || k->matches(QKeySequence::Redo) ||
           k->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
           k->keyCombination() ==
               QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
}

}  // namespace

// Undo and redo of the whole program, beside the header's buttons and on the keys every
// editor uses. The fields' own undo would take back keys only and leave the program's
// history behind, so the fields let these keys through to the window.
void MainWindow::buildUndo() {
    auto* panel = findChild<QFrame*>("Panel1");
    // Between the motif's path and the language list.
    int at = 2;
    for (ControlId control : {ctl::UndoButton, ctl::RedoButton}) {
        auto* button = makeButton(panel, control);
        button->setMinimumHeight(26);
        pressedByKey(button, QKeySequence(control == ctl::UndoButton ? QKeySequence::Undo
                                                                     : QKeySequence::Redo));
        actions_->insertWidget(at++, button, 0, Qt::AlignBottom);
    }

    auto fire = [this](ControlId control) {
        return [this, control] { program_.fire(control, Event::Click); };
    };
    for (QKeySequence keys : {QKeySequence(QKeySequence::Undo)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, fire(ctl::UndoButton));
    for (QKeySequence keys :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, fire(ctl::RedoButton));
    // Pages are made when first shown, so their widgets are watched from the application.
    QApplication::instance()->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e) {
    // The first painting of anything in the window (the window itself is covered by its
    // page area) lets the start follow.
    if (e->type() == QEvent::Paint && !started_) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->window() == this) queueStart();
    }
    if (e->type() == QEvent::ShortcutOverride && IsUndoKey(static_cast<QKeyEvent*>(e))) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->window() == this) {
            e->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void MainWindow::closeEvent(QCloseEvent* e) {
    if (started_ && !MayClose(program_)) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

namespace {

// The local files a drag carries, in program form; empty when it carries anything else.
std::vector<std::string> droppedFiles(const QMimeData* data) {
    std::vector<std::string> files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) return {};
        files.push_back(ProgramPath(url.toLocalFile().toStdString()));
    }
    return files;
}

}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* e) {
    if (started_ && !droppedFiles(e->mimeData()).empty()) e->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* e) {
    if (started_ && !droppedFiles(e->mimeData()).empty()) e->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* e) {
    std::vector<std::string> files = droppedFiles(e->mimeData());
    if (!started_ || files.empty()) return;
    e->acceptProposedAction();
    // The file manager waits for the drop to end; the install asks and shows its progress
    // after that.
    QTimer::singleShot(0, this, [this, files] { install::InstallDropped(program_, files); });
}

void MainWindow::buildPages() {
    auto* pages = new QTabWidget(body_);
    pages->setObjectName("PageControl1");
    column_->addWidget(pages, 1);
    for (const auto& [name, caption] : MainTabs())
        ctx_->addTab(pages, name, QString::fromStdString(caption));

    // Each page's content is made when the page first shows, so the window opens after
    // building only the page it opens on. The preview is a page of the System page.
    pendingPages_ = {
        {"Setup", [this] { BuildSetupPage(*ctx_); }},
        {"Select", [this] { BuildSelectPage(*ctx_); }},
        {"System",
         [this] {
             BuildSystemPage(*ctx_);
             ctx_->buildWhenShown("Preview", [this] { BuildPreviewPage(*ctx_); });
         }},
        {"Fight", [this] { BuildFightPage(*ctx_); }},
        {"Addons", [this] { BuildAddonsPage(*ctx_); }},
        {"Opcoes", [this] { buildOptionsPage(); }},
    };
    for (const auto& [name, caption] : MainTabs()) watchPages(ctx_->tabs[name]);
}

void MainWindow::watchPages(QWidget* tab) {
    // A page control's own signal is quiet while the program sets its page; its stack of
    // pages tells every change.
    auto* stack = qobject_cast<QStackedWidget*>(tab ? tab->parentWidget() : nullptr);
    if (!stack || !watchedStacks_.insert(stack).second) return;
    connect(stack, &QStackedWidget::currentChanged, this, [this, stack](int index) {
        if (QWidget* page = stack->widget(index)) buildPage(page->objectName().toStdString());
    });
}

// "Autres": the backup group (its own builder) and the page switches.
void MainWindow::buildOptionsPage() {
    QWidget* options = ctx_->tabs["Opcoes"];
    auto* row = new QHBoxLayout(options);
    auto* switches = new QGroupBox(options);
    switches->setObjectName("GroupBox9");
    auto* col = new QVBoxLayout(switches);
    for (const char* name :
         {"CheckSelect", "CheckSetup", "CheckSystem", "CheckFight", "CheckAddons"})
        col->addWidget(makeCheck(switches, ControlId(name)));
    col->addStretch(1);
    row->addStretch(1);
    row->addWidget(switches);
    row->setAlignment(switches, Qt::AlignTop);
    BuildBackupGroup(*ctx_);
}

void MainWindow::buildPage(const std::string& name) {
    // A sub-page brought to the front while its page is being built is built right after.
    if (building_) return;
    auto it = pendingPages_.find(name);
    if (it == pendingPages_.end()) return;
    std::function<void()> build = std::move(it->second);
    pendingPages_.erase(it);
    QWidget* page = ctx_->tabs[name];
    building_ = true;
    build();
    // The sub-pages the builder left for later are built when their tabs first show.
    std::vector<std::string> later;
    for (auto& [sub, fill] : ctx_->laterPages) {
        later.push_back(sub);
        pendingPages_[sub] = std::move(fill);
        watchPages(ctx_->tabs[sub]);
    }
    ctx_->laterPages.clear();
    binder_->bindTree(page);
    ScrollPage(page);
    // The first page is built with the window, before these exist; they then take it in.
    if (keyboard_) keyboard_->watchGrids(page);
    if (access_) access_->refresh();
    if (checkRunner_) checkRunner_->markRows(page);
    building_ = false;
    // A sub-page in front of its page control shows with the page: it is never seen empty.
    for (const std::string& sub : later) {
        QWidget* tab = ctx_->tabs[sub];
        auto* stack = qobject_cast<QStackedWidget*>(tab->parentWidget());
        if (stack && stack->currentWidget() == tab) buildPage(sub);
    }
}

void MainWindow::buildDialogs() {
    if (dialogsBuilt_) return;
    dialogsBuilt_ = true;
    // In the program's order: the roster's six, then the joystick capture.
    BuildRosterDialogs(*ctx_);
    BuildJoystickDialog(*ctx_);
    checkDialog_ = BuildCheckDialog(*ctx_);
    bindDialogs();
}

void MainWindow::bindDialogs() {
    for (const auto& [name, dialog] : ctx_->dialogs) {
        if (!boundDialogs_.insert(name).second) continue;
        platform_.addDialog(name, dialog);
        binder_->bindTree(dialog, name + ".");
        if (access_) access_->addWindow(dialog);
        if (keyboard_) keyboard_->addWindow(dialog);
    }
    if (access_) access_->refresh();
}

void MainWindow::buildEverything() {
    for (const auto& [name, caption] : MainTabs()) buildPage(name);
    while (!pendingPages_.empty()) buildPage(pendingPages_.begin()->first);
    buildDialogs();
}

void MainWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The start waits for the first painting; a window that is not painted soon (hidden at
    // once, a slow display) starts anyway.
    if (!started_) QTimer::singleShot(250, this, [this] { queueStart(); });
}

void MainWindow::queueStart() {
    if (startQueued_ || started_) return;
    startQueued_ = true;
    QTimer::singleShot(0, this, [this] { start(); });
}

void MainWindow::start() {
    if (started_) return;
    started_ = true;
    program_.fire(ctl::MainWindow, Event::Show);
    if (whenStarted_) whenStarted_();
}

}  // namespace quarlen::gui
