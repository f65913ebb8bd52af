#include "gui/qt_platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

#include "app/program.h"
#include "gui/application.h"
#include "gui/qt_text.h"
#include "platform/engine_start.h"
#include "platform/files.h"

namespace quarlen::gui {

namespace {
constexpr int kResultBase = 100;  // QDialog::done codes for our results; 0 is the close box
}

QtPlatform::QtPlatform() = default;

QDialog* QtPlatform::dialog(const std::string& name) {
    auto it = dialogs_.find(name);
    if (it == dialogs_.end() && dialogBuilder_) {
        std::function<void()> build = std::move(dialogBuilder_);
        dialogBuilder_ = nullptr;
        build();
        it = dialogs_.find(name);
    }
    return it == dialogs_.end() ? nullptr : it->second.data();
}

QString QtPlatform::qtFilter(const std::string& filter) {
    QStringList parts = toQ(filter).split(QChar('|'));
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // The engine's files come in any letter case: offer both spellings of each pattern.
        QStringList patterns;
        for (const QString& pat : parts[i + 1].split(QChar(';'), Qt::SkipEmptyParts)) {
            patterns << pat.trimmed();
            if (pat.toUpper() != pat) patterns << pat.trimmed().toUpper();
        }
        entries << parts[i] + " (" + patterns.join(' ') + ")";
    }
    if (entries.isEmpty()) entries << QStringLiteral("All files (*)");
    return entries.join(QStringLiteral(";;"));
}

QString QtPlatform::startFolder(const std::string& initialDir) const {
    if (!initialDir.empty() && FolderExists(initialDir))
        return QString::fromStdString(HostPath(initialDir));
    // No folder of its own: the engine folder, or the home folder before there is one.
    const std::string engine = program_ ? program_->state().MugenDir : std::string();
    if (!engine.empty() && FolderExists(engine)) return QString::fromStdString(HostPath(engine));
    return QDir::homePath();
}

std::optional<std::string> QtPlatform::openFile(const OpenDialogState& d) {
    // The desktop's own dialog where it has one (a portal or the desktop's theme), else
    // Qt's, in the language the window speaks either way.
    QFileDialog dlg(window_, captionToQ(d.title));
    dlg.setOption(QFileDialog::ReadOnly, true);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setNameFilter(qtFilter(d.filter));
    dlg.setDirectory(startFolder(d.initialDir));
    if (!d.fileName.empty()) {
        // A preset may be a bare name or a path in the program's form.
        bool isPath = d.fileName.find('\\') != std::string::npos;
        dlg.selectFile(isPath ? QString::fromStdString(HostPath(d.fileName)) : toQ(d.fileName));
    }
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return ProgramPath(dlg.selectedFiles().front().toStdString());
}

ModalResult QtPlatform::showModal(const std::string& name) {
    QDialog* d = dialog(name);
    if (!d) return ModalResult::Cancel;
    if (program_ && program_->handles(ControlId(name), Event::Show))
        program_->fire(ControlId(name), Event::Show);
    int code = d->exec();
    if (program_ && program_->handles(ControlId(name), Event::Close))
        program_->fire(ControlId(name), Event::Close);
    if (code >= kResultBase) return static_cast<ModalResult>(code - kResultBase);
    return code == QDialog::Accepted ? ModalResult::Ok : ModalResult::Close;
}

void QtPlatform::closeModal(const std::string& name, ModalResult result) {
    if (QDialog* d = dialog(name)) d->done(kResultBase + static_cast<int>(result));
}

void QtPlatform::showError(const std::string& message) {
    QMessageBox::critical(window_, QString::fromLatin1(kAppTitle), toQ(message));
}

int QtPlatform::ask(const Question& q) {
    QMessageBox box(QMessageBox::Question, QString::fromLatin1(kAppTitle), toQ(q.text),
                    QMessageBox::NoButton, window_);
    std::vector<QAbstractButton*> buttons;
    for (size_t i = 0; i < q.answers.size(); ++i) {
        bool last = i + 1 == q.answers.size();
        QMessageBox::ButtonRole role = i == 0 ? QMessageBox::AcceptRole
                                       : last ? QMessageBox::RejectRole
                                              : QMessageBox::DestructiveRole;
        buttons.push_back(box.addButton(captionToQ(q.answers[i]), role));
    }
    if (!buttons.empty()) {
        box.setDefaultButton(qobject_cast<QPushButton*>(buttons.front()));
        box.setEscapeButton(buttons.back());
    }
    box.exec();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i]) return static_cast<int>(i);
    return static_cast<int>(q.answers.size()) - 1;
}

void QtPlatform::runWithProgress(const std::string& title, const std::string& cancel,
                                 const std::function<void(const ProgressReport&)>& work) {
    QProgressDialog bar(toQ(title), captionToQ(cancel), 0, 1000, window_);
    bar.setWindowTitle(QString::fromLatin1(kAppTitle));
    bar.setWindowModality(Qt::WindowModal);
    bar.setAutoClose(false);
    bar.setAutoReset(false);
    bar.setMinimumDuration(400);  // a small archive is done before a bar would show
    bar.setValue(0);
    std::atomic<bool> stop{false}, finished{false};
    std::atomic<std::uint64_t> done{0}, total{0};
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work([&](std::uint64_t d, std::uint64_t t) {
                done = d;
                total = t;
                return !stop.load();
            });
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
    });
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (bar.wasCanceled()) stop = true;
        if (const std::uint64_t t = total.load())
            bar.setValue(static_cast<int>(std::min<std::uint64_t>(done.load(), t) * 1000 / t));
        if (finished) loop.quit();
    });
    tick.start(30);
    loop.exec();
    worker.join();
    bar.close();
    if (failure) std::rethrow_exception(failure);
}

void QtPlatform::startEngine(const std::string& folder, const std::vector<std::string>& args) {
    StartEngine(folder, args);
}

void QtPlatform::showPagesSoFar() {
    // What the file changed is painted at once and the rest of the window left as it was
    // painted, without running the event loop: only the window's own painting request is
    // delivered, so no click reaches a handler while the files are still being read.
    if (window_ && window_->isVisible())
        QCoreApplication::sendPostedEvents(window_, QEvent::UpdateRequest);
}

}  // namespace quarlen::gui
