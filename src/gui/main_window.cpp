#include "gui/main_window.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/main_window.h"
#include "app/program.h"
#include "gui/binder.h"
#include "gui/check_runner.h"
#include "gui/dialogs/check_dialog.h"
#include "gui/form_builder.h"
#include "gui/pages/pages.h"
#include "gui/qt_platform.h"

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

QLabel* headerLabel(QWidget* parent, const char* name, QColor color, int size, QRect at) {
    auto* l = makeLabel(parent, name);
    QFont f = l->font();
    f.setPointSize(size);
    f.setBold(true);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    l->setGeometry(at);
    return l;
}

}  // namespace

MainWindow::MainWindow(Program& program, QtPlatform& platform)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      program_(program),
      platform_(platform),
      binder_(new Binder(program, this)),
      ctx_(std::make_unique<PageContext>(PageContext{program, this, {}, {}})) {
    setObjectName("TfMain");
    setFixedSize(794, 549);
    setWindowIcon(QIcon(logo(64, 64)));
    platform_.setWindow(this);
    platform_.setProgram(&program_);
    buildHeader();
    buildPages();
    binder_->bindTree(this);
    for (const auto& [name, dialog] : ctx_->dialogs) {
        platform_.addDialog(name, dialog);
        binder_->bindTree(dialog, name + ".");
    }
    // The roster check runs off this thread and marks the grids bound above.
    new CheckRunner(program_, this, checkDialog_);
    move(1, 1);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildHeader() {
    auto* panel = new QFrame(this);
    panel->setObjectName("Panel1");
    panel->setGeometry(0, 0, 794, 129);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::black);
    panel->setPalette(pal);

    headerLabel(panel, "Label98", QColor(128, 128, 128), 22, QRect(13, 13, 520, 40));
    headerLabel(panel, "Label91", QColor(128, 0, 0), 22, QRect(12, 12, 520, 40));
    headerLabel(panel, "LabelCompat2", QColor(128, 128, 128), 10, QRect(15, 55, 300, 20));
    headerLabel(panel, "LabelCompat1", QColor(200, 200, 200), 10, QRect(14, 54, 300, 20));

    auto* image = makeLabel(panel, "Image1");
    image->setPixmap(logo(110, 80));
    image->setGeometry(672, 4, 110, 80);

    headerLabel(panel, "Label19", QColor(200, 200, 200), 9, QRect(14, 100, 60, 20));
    headerLabel(panel, "LabelSystem", QColor(255, 255, 255), 9, QRect(74, 100, 330, 20));

    auto* lingua = makeCombo(panel, "ComboLingua");
    lingua->setGeometry(420, 97, 110, 24);
    auto* play = makeButton(panel, "btPlay");
    play->setGeometry(545, 92, 110, 32);
    auto* save = makeButton(panel, "btSave");
    save->setGeometry(665, 92, 110, 32);
    QFont big = play->font();
    big.setBold(true);
    big.setPointSize(11);
    play->setFont(big);
    save->setFont(big);

    auto* dirButton = makeButton(this, "btMugenDir");
    dirButton->setGeometry(394, 131, 398, 22);
    dirButton->setStyleSheet("text-align: right; padding-right: 6px;");
}

void MainWindow::buildPages() {
    auto* pages = new QTabWidget(this);
    pages->setObjectName("PageControl1");
    pages->setGeometry(0, 155, 794, 394);
    for (const auto& [name, caption] : MainTabs()) {
        auto* page = new QWidget(pages);
        page->setObjectName(QString::fromStdString(name));
        pages->addTab(page, QString::fromStdString(caption));
        ctx_->tabs[name] = page;
    }

    // "Autres": the backup group (its own builder) and the page switches.
    QWidget* options = ctx_->tabs["Opcoes"];
    auto* row = new QHBoxLayout(options);
    auto* switches = new QGroupBox(options);
    switches->setObjectName("GroupBox9");
    auto* col = new QVBoxLayout(switches);
    for (const char* name :
         {"CheckSelect", "CheckSetup", "CheckSystem", "CheckFight", "CheckAddons"})
        col->addWidget(makeCheck(switches, name));
    col->addStretch(1);
    row->addStretch(1);
    row->addWidget(switches);
    row->setAlignment(switches, Qt::AlignTop);

    BuildSetupPage(*ctx_);
    BuildSelectPage(*ctx_);
    BuildSystemPage(*ctx_);
    BuildPreviewPage(*ctx_);
    BuildFightPage(*ctx_);
    BuildAddonsPage(*ctx_);
    BuildBackupGroup(*ctx_);
    // The dialogs in the program's order: the roster's six, then the joystick capture.
    BuildRosterDialogs(*ctx_);
    BuildJoystickDialog(*ctx_);
    checkDialog_ = BuildCheckDialog(*ctx_);
}

void MainWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!started_) QTimer::singleShot(0, this, [this] { start(); });
}

void MainWindow::start() {
    if (started_) return;
    started_ = true;
    program_.fire("TfMain", Event::Show);
}

}  // namespace quarlen::gui
