// The "Screen Preview" sub-tab: the picture drawn by the core at 1:1, the preview fields
// with their arrows, the layout list and the legend.
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

#include "app/controls/app.h"
#include "app/controls/preview.h"
#include "app/program.h"
#include "gui/access.h"
#include "gui/form_builder.h"
#include "gui/page_context.h"
#include "gui/pages/pages.h"
#include "gui/qt_text.h"
#include "preview/preview.h"

namespace quarlen::gui {

namespace {

// Shows the core's canvas and hands every mouse move to the program.
class PreviewPicture : public QWidget {
  public:
    PreviewPicture(Program& p, QWidget* parent) : QWidget(parent), p_(p) {
        setObjectName(objectNameOf(ctl::PreviewPicture));
        setFixedSize(Canvas::Width, Canvas::Height);
        // Without tracking, Qt sends move events only while a mouse button is held, and the
        // program would not hear of plain hovering.
        setMouseTracking(true);
        setCursor(Qt::CrossCursor);
        listener_ = p_.values().addListener([this](ControlId name) {
            if (name == ctl::PreviewPicture) update();
        });
        // The sprite reader says so on its own thread when more pictures are read; the
        // picture is drawn again on the window's, once for however many came in meanwhile.
        ready_ = Preview(p_).sprites.addReadyListener([this] {
            // The first notice sets the flag and queues one call; notices that come while the flag
            // is up return here. The flag is atomic because the reader's thread sets it and the
            // window's thread clears it.
            if (asked_.exchange(true)) return;
            // With this widget as the context, the queued call runs on the widget's thread and is
            // dropped if the widget is destroyed first.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Cleared before the redraw is asked for, so a notice that arrives during the
                    // work below queues another call instead of being lost.
                    asked_ = false;
                    if (p_.values().text(ctl::PreviewPicturesPending) == "1")
                        p_.fire(ctl::PreviewPicture, Event::Timer);
                },
                Qt::QueuedConnection);
        });
    }
    // Both listeners hold this widget's pointer, so they must be taken off before it goes.
    ~PreviewPicture() override {
        Preview(p_).sprites.removeReadyListener(ready_);
        p_.values().removeListener(listener_);
    }

    // Shown k times as large (whole pixels, as the engine scales its screen); the mouse is
    // still told in the picture's own 320 x 240 pixels.
    void setZoom(int k) {
        // A factor below 1 counts as 1, which also keeps the divisor in mouseMoveEvent from being
        // zero.
        zoom_ = k < 1 ? 1 : k;
        setFixedSize(Canvas::Width * zoom_, Canvas::Height * zoom_);
        update();
    }
    int zoom() const { return zoom_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        const Canvas& c = Preview(p_).canvas;
        // The image wraps the canvas memory without copying it, at four bytes a pixel, so it may
        // be used only while the canvas stays in place; here it lives for this one paint. Drawing
        // it into rect() does the enlarging, and without a smoothing hint each pixel becomes a
        // plain block.
        QImage image(reinterpret_cast<const uchar*>(c.data()), Canvas::Width, Canvas::Height,
                     Canvas::Width * 4, QImage::Format_RGB32);
        QPainter(this).drawImage(rect(), image);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        EventArgs a;
        QPoint at = e->position().toPoint();
        // Whole-number division maps each block of screen pixels to one picture pixel: at zoom 3,
        // position 100 gives 33. During a drag Qt goes on sending moves from outside the widget,
        // so the result can be negative or past the picture's edge.
        a.x = at.x() / zoom_;
        a.y = at.y() / zoom_;
        // In a move event button() is always empty; buttons() tells which ones are being held.
        a.leftButton = (e->buttons() & Qt::LeftButton) != 0;
        p_.fire(ctl::PreviewPicture, Event::MouseMove, a);
    }

  private:
    Program& p_;
    int listener_ = 0, ready_ = 0;
    std::atomic<bool> asked_{false};
    int zoom_ = 1;
};

// Where the page has room for it, the picture is shown larger and the fields beside it
// move along to its right.
class PreviewZoom : public QObject {
  public:
    // Must be made after every control has its place, since it records the positions to start from
    // at zoom 1. Only direct children of the page that begin at or right of the picture's width
    // are recorded; the picture's own column is resized instead of moved.
    PreviewZoom(QWidget* page, PreviewPicture* picture, QWidget* column)
        : QObject(page), picture_(picture), column_(column), columnHeight_(column->height()) {
        for (QWidget* w : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w != column && w->x() >= Canvas::Width) placed_.push_back({w, w->pos()});
        // The room needed to the right of the picture, whatever the zoom. With a picture 320 wide,
        // the groups ending at 776 reach furthest and give 456.
        for (const auto& [w, at] : placed_)
            rightEdge_ = std::max(rightEdge_, at.x() + w->width() - Canvas::Width);
        // The filter sits on the page itself, so it goes on measuring the visible room when
        // ScrollPage moves the controls into a scroll area's content.
        page->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Resize) fit(static_cast<QWidget*>(watched)->size());
        return false;
    }

  private:
    // Takes the largest zoom from 1 to 4 that fits both ways, with 8 pixels to spare. With a 320 x
    // 240 picture, a column 306 high and a right edge of 456, zoom 2 needs 320 * 2 + 456 + 8 =
    // 1104 across and 306 + 240 + 8 = 554 down. If either is short, the zoom stays at 1.
    void fit(QSize room) {
        int k = 1;
        while (k < 4 && Canvas::Width * (k + 1) + rightEdge_ + 8 <= room.width() &&
               columnHeight_ + Canvas::Height * k + 8 <= room.height())
            ++k;
        if (k == picture_->zoom()) return;
        picture_->setZoom(k);
        const int extra = Canvas::Width * (k - 1);
        column_->resize(Canvas::Width * k, columnHeight_ + Canvas::Height * (k - 1));
        // Moves start from the recorded positions, not the present ones, so repeated resizing does
        // not add up and zoom 1 brings back the first arrangement. At zoom 2 a button at 524 goes
        // to 844.
        for (const auto& [w, at] : placed_) w->move(at.x() + extra, at.y());
    }

    PreviewPicture* picture_;
    QWidget* column_;
    int columnHeight_;
    int rightEdge_ = 0;
    std::vector<std::pair<QWidget*, QPoint>> placed_;
};

// Every reason, not only the first few, in the notes' tool tip.
class NotesTip : public QObject {
  public:
    NotesTip(Program& p, QLabel* notes) : QObject(notes), p_(p) {
        // The tip is rebuilt when the notes' value is announced, from the whole problem list; a
        // reason given for several pictures appears once, at its first place.
        listener_ = p_.values().addListener([this, notes](ControlId name) {
            if (name != ctl::PreviewPictureNotes) return;
            QStringList all;
            for (const std::string& text : Preview(p_).problems) all << toQ(text);
            all.removeDuplicates();
            notes->setToolTip(all.join('\n'));
        });
    }
    ~NotesTip() override { p_.values().removeListener(listener_); }

  private:
    Program& p_;
    int listener_ = 0;
};

// An edit whose arrow keys work its up-down, as the arrows beside it do.
class StepEdit : public QLineEdit {
  public:
    StepEdit(Program& p, const std::string& upDown, QWidget* parent)
        : QLineEdit(parent), p_(p), upDown_(upDown) {}

  protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
            // The arrow keys end here and do not reach QLineEdit; other keys keep their usual
            // editing effect.
            step(p_, upDown_, e->key() == Qt::Key_Up ? 1 : -1);
            return;
        }
        QLineEdit::keyPressEvent(e);
    }

  public:
    // The one path for keys and arrow buttons alike: the step, 1 or -1, travels in the click's x,
    // and the field's new value is left to whatever handles the up-down's click.
    static void step(Program& p, const std::string& upDown, int by) {
        EventArgs a;
        a.x = by;
        p.fire(ControlId(upDown), Event::Click, a);
    }

  private:
    Program& p_;
    std::string upDown_;
};

// A preview field: its edit and, beside it, the up-down named after the field's arrows.
QWidget* makeField(Program& p, QWidget* parent, const PreviewField& f) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* edit = new StepEdit(p, f.upDown, box);
    edit->setObjectName(f.name);
    edit->setFixedWidth(42);
    row->addWidget(edit);

    auto* arrows = new QWidget(box);
    // The up-down is a bare container that carries the control's name; the two buttons inside have
    // none and report under that name.
    arrows->setObjectName(f.upDown);
    auto* col = new QVBoxLayout(arrows);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    for (int by : {1, -1}) {
        auto* b = new QToolButton(arrows);
        b->setArrowType(by > 0 ? Qt::UpArrow : Qt::DownArrow);
        b->setFixedSize(15, 11);
        // Holding a button down repeats its clicked signal, so the value keeps stepping.
        b->setAutoRepeat(true);
        // A click on an arrow leaves the keyboard focus where it was, so typing in the edit can go
        // on.
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QToolButton::clicked, arrows,
                         [&p, name = std::string(f.upDown), by] { StepEdit::step(p, name, by); });
        col->addWidget(b);
    }
    row->addWidget(arrows);
    return box;
}

// An unknown name yields the table's first field, so a name must match its entry exactly, and the
// table must not be empty.
const PreviewField& fieldNamed(const char* name) {
    for (const PreviewField& f : PreviewFieldTable())
        if (std::string(f.name) == name) return f;
    return PreviewFieldTable().front();
}

// A group of label + field (+ second field) rows.
QGroupBox* makeGroup(Program& p, QWidget* parent, const char* name,
                     std::initializer_list<std::array<const char*, 3>> rows) {
    // Each row holds a label, a first field and either a second field or null. Null leaves the
    // third column empty, as for the row of PrevIconCols.
    auto* group = new QGroupBox(parent);
    group->setObjectName(name);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    int r = 0;
    for (const auto& row : rows) {
        grid->addWidget(makeLabel(group, ControlId(row[0])), r, 0);
        const QString groupCaption = QStringLiteral("#") + name;
        const QString label = QStringLiteral("#") + row[0];
        QWidget* first = makeField(p, group, fieldNamed(row[1]));
        grid->addWidget(first, r, 1);
        if (row[2]) {
            QWidget* second = makeField(p, group, fieldNamed(row[2]));
            grid->addWidget(second, r, 2);
            // Two fields share one label here, so the axis is added to tell them apart in the
            // accessible name. makeField returns the surrounding box, hence the search for the
            // edit inside it.
            setAccessPhrase(first->findChild<QLineEdit*>(), "name.axis",
                            {groupCaption, label, "X"});
            setAccessPhrase(second->findChild<QLineEdit*>(), "name.axis",
                            {groupCaption, label, "Y"});
        } else {
            setAccessPhrase(first->findChild<QLineEdit*>(), "name.group.field",
                            {groupCaption, label});
        }
        ++r;
    }
    return group;
}

QWidget* legendEntry(QWidget* parent, Rgb color, const char* label) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* square = new QFrame(box);
    square->setFixedSize(12, 12);
    square->setFrameShape(QFrame::Box);
    // A child widget does not paint its Window colour by itself; without this the square would
    // show only its frame.
    square->setAutoFillBackground(true);
    QPalette pal = square->palette();
    pal.setColor(QPalette::Window, QColor(color.r, color.g, color.b));
    square->setPalette(pal);
    row->addWidget(square);
    row->addWidget(makeLabel(box, ControlId(label)));
    row->addStretch(1);
    return box;
}

// Hides the layout list when the "Modelos" button loses the focus to anything but the
// list, and when the list itself loses it.
class FocusWatch : public QObject {
  public:
    FocusWatch(Program& p, QWidget* button, QWidget* list)
        : QObject(button), p_(p), button_(button), list_(list) {
        button->installEventFilter(this);
        list->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusOut) {
            // Qt has already recorded the new focus widget when FocusOut arrives, so this tells a
            // move into the list from a move elsewhere. Without the check, the button would report
            // its exit just as the user enters the list.
            if (o == button_ && QApplication::focusWidget() != list_)
                p_.fire(ctl::PreviewTemplatesButton, Event::Exit);
            else if (o == list_)
                p_.fire(ctl::PreviewTemplates, Event::Exit);
        }
        // The event is only watched; the button and the list must still handle their own loss of
        // focus.
        return false;
    }

  private:
    Program& p_;
    QWidget* button_;
    QWidget* list_;
};

}  // namespace

// Controls are placed by fixed coordinates, not by a page layout, so that PreviewZoom can move
// them. The helper objects are owned by the widgets they serve and go with them.
void BuildPreviewPage(PageContext& ctx) {
    QWidget* page = ctx.tab("Preview");
    if (!page) return;
    Program& p = ctx.program;
    const FormValues& v = p.values();

    // The picture with the picture notes, the hint and the error line below it.
    auto* left = new QWidget(page);
    // The picture and three lines of notes below it.
    left->setGeometry(4, 4, Canvas::Width, Canvas::Height + 66);
    auto* leftCol = new QVBoxLayout(left);
    leftCol->setContentsMargins(0, 0, 0, 0);
    leftCol->setSpacing(1);
    auto* picture = new PreviewPicture(p, left);
    leftCol->addWidget(picture);
    // What is shown as a box, and why, right under the picture where it is seen.
    auto* notes = makeLabel(left, ctl::PreviewPictureNotes);
    notes->setWordWrap(true);
    notes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    new NotesTip(p, notes);
    notes->setStyleSheet("color: #805000;");
    leftCol->addWidget(notes);
    QLabel* hint = makeLabel(left, ctl::PreviewHint);
    hint->setWordWrap(true);
    leftCol->addWidget(hint);
    auto* error = makeLabel(left, ctl::PreviewError);
    error->setStyleSheet("color: #b00000;");
    leftCol->addWidget(error);
    leftCol->addStretch(1);
    // These two labels exist under their names without being seen. The explicit hide() holds when
    // the page is shown; otherwise they would lie at the page's top left corner, over the picture.
    makeLabel(page, ctl::PreviewActivation)->hide();
    makeLabel(page, ctl::PreviewPicturesPending)->hide();

    const int x = Canvas::Width + 12;
    int bx = x;
    QPushButton* models = nullptr;
    for (const char* name : {"btGetPrev", "Button29", "btPrevModels"}) {
        QPushButton* b = makeButton(page, ControlId(name));
        b->setGeometry(bx, 4, 90, 24);
        bx += 96;
        // Ends up as the last button of the list, so btPrevModels must stay last: the layout list
        // and its focus watch are tied to it. With x at 332 the buttons stand at 332, 428 and 524.
        models = b;
    }

    QGroupBox* icons = makeGroup(p, page, "GroupBox5",
                                 {{"Label35", "PrevIconPosX", "PrevIconPosY"},
                                  {"Label39", "PrevIconSizeX", "PrevIconSizeY"},
                                  {"Label42", "PrevIconScaleX", "PrevIconScaleY"},
                                  {"Label36", "PrevIconCols", nullptr},
                                  {"Label37", "PrevIconRows", nullptr},
                                  {"Label38", "PrevIconEsp", nullptr}});
    auto* iconGrid = static_cast<QGridLayout*>(icons->layout());
    // Six rows fill 0 to 5, so rowCount() gives 6, the first free row; the check box spans all
    // three columns there.
    iconGrid->addWidget(makeCheck(icons, ctl::AutoScale), iconGrid->rowCount(), 0, 1, 3);
    icons->setGeometry(x, 34, 218, 190);

    // The first group is 218 wide, which leaves a gap of 8 before the second column of groups.
    const int x2 = x + 226;
    QGroupBox* p1 = makeGroup(
        p, page, "GroupBox6",
        {{"Label16", "PrevP1PosX", "PrevP1PosY"}, {"Label41", "PrevP1ScaleX", "PrevP1ScaleY"}});
    p1->setGeometry(x2, 34, 218, 70);
    QGroupBox* p2 = makeGroup(
        p, page, "GroupBox7",
        {{"Label17", "PrevP2PosX", "PrevP2PosY"}, {"Label18", "PrevP2ScaleX", "PrevP2ScaleY"}});
    p2->setGeometry(x2, 108, 218, 70);

    auto* legend = new QWidget(page);
    auto* legendCol = new QVBoxLayout(legend);
    legendCol->setContentsMargins(0, 0, 0, 0);
    legendCol->setSpacing(2);
    legendCol->addWidget(legendEntry(legend, colors::Gray, "Label43"));
    legendCol->addWidget(legendEntry(legend, colors::Blue, "Label44"));
    legendCol->addWidget(legendEntry(legend, colors::Red, "Label45"));
    legend->setGeometry(x2 + 4, 184, 200, 60);
    makeCheck(page, ctl::PreviewRealPictures)->setGeometry(x2 + 4, 248, 200, 22);

    // The layout list opens just below its button, over the fields.
    auto* list = new QListWidget(page);
    list->setObjectName("ListModels");
    for (const std::string& item : v.get(ctl::PreviewTemplates).items) list->addItem(toQ(item));
    list->setGeometry(models->x(), 32, 200, 6 * 18 + 6);
    list->hide();
    // The open list overlaps the groups on both sides of the gap, so it has to be above them to be
    // seen and clicked.
    list->raise();
    // The template names follow the caption set.
    int words = p.values().addListener([&p, list](ControlId name) {
        if (name != ctl::PreviewTemplates) return;
        const auto& items = p.values().get(ctl::PreviewTemplates).items;
        // Only the texts of existing rows change, up to the shorter of the two lists: 3 rows and 5
        // items rewrite 3 rows. Rows are neither added nor removed, so row numbers keep their
        // meaning for choose.
        for (int i = 0; i < list->count() && i < static_cast<int>(items.size()); ++i)
            list->item(i)->setText(toQ(items[static_cast<size_t>(i)]));
    });
    // The listener holds the bare list pointer, so it is removed when the list is destroyed; a
    // later caption change would otherwise write to a dead widget.
    QObject::connect(list, &QObject::destroyed, [&p, words] { p.values().removeListener(words); });
    auto choose = [&p](QListWidgetItem* item) {
        if (!item) return;
        // The index is stored before the click is fired, so whatever answers the click finds the
        // new choice in place.
        p.values().setIndex(ctl::PreviewTemplates, item->listWidget()->row(item), Origin::User);
        p.fire(ctl::PreviewTemplates, Event::Click);
    };
    QObject::connect(list, &QListWidget::itemClicked, list, choose);
    // Activation lets the keyboard choose a template too, through the same steps as the mouse.
    QObject::connect(list, &QListWidget::itemActivated, list, choose);
    new FocusWatch(p, models, list);
    // Comes last because it takes the present positions of the page's controls as its starting
    // point; one added or moved later would stay behind when the picture grows.
    new PreviewZoom(page, picture, left);
}

}  // namespace quarlen::gui
