/*
 * Puts character portraits beside the roster grid: a card for the selected row and a small icon in
 * the grid's first column. Both ask the shared sprite cache while drawing and accept a pending
 * answer; a relay then brings the reader's later news to the window's thread, where the card or
 * the grid draws again and asks anew. Changes of controls reach them through listeners on the
 * program's values, which are removed when the card or the model goes. The grid's part waits for
 * the event loop, as it hooks into a model that is bound later.
 */
#include "gui/pages/roster_card.h"

#include <QCache>
#include <QFormLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMetaObject>
#include <QPixmap>
#include <QScrollArea>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <memory>

#include "app/captions.h"
#include "app/controls/app.h"
#include "app/controls/roster.h"
#include "app/program.h"
#include "gui/grid_model.h"
#include "gui/qt_text.h"
#include "platform/files.h"
#include "platform/places.h"
#include "preview/character_card.h"
#include "preview/preview.h"
#include "roster/roster_insert.h"
#include "roster/select_page.h"

namespace quarlen::gui {

namespace {

// A decoded sprite as an image: its palette, colour 0 see-through.
QImage ImageOf(const sprites::Picture& pic) {
    if (pic.width <= 0 || pic.height <= 0) return {};
    // Each scan line of a QImage is padded to a multiple of four bytes, so a picture 5 wide takes
    // 8 bytes a line. The tightly packed pixels are therefore copied row by row, not as one block.
    QImage image(pic.width, pic.height, QImage::Format_Indexed8);
    QList<QRgb> colours(256);
    for (int i = 0; i < 256; ++i) {
        const Rgb c = pic.palette[static_cast<size_t>(i)];
        colours[i] = qRgba(c.r, c.g, c.b, i == 0 ? 0 : 255);
    }
    image.setColorTable(colours);
    for (int y = 0; y < pic.height; ++y)
        std::copy_n(pic.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(pic.width),
                    pic.width, image.scanLine(y));
    return image;
}

// Calls `more` on the window's thread, once for however many answers came in meanwhile,
// whenever the sprite reader has read something.
class ReadyRelay : public QObject {
  public:
    ReadyRelay(Program& p, QObject* parent, std::function<void()> more)
        : QObject(parent), p_(p), more_(std::move(more)) {
        id_ = Preview(p_).sprites.addReadyListener([this] {
            // Only the answer that turns the flag from false to true posts a call. Five answers
            // before the window's thread gets round to it give one call, not five.
            if (asked_.exchange(true)) return;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Cleared before the work, so an answer that arrives while it runs posts
                    // another call instead of being lost.
                    asked_ = false;
                    more_();
                },
                Qt::QueuedConnection);
        });
    }
    ~ReadyRelay() override { Preview(p_).sprites.removeReadyListener(id_); }

  private:
    Program& p_;
    std::function<void()> more_;
    int id_ = 0;
    // Atomic because the ready listener and the queued call can run on different threads.
    std::atomic<bool> asked_{false};
};

// The card itself: a portrait above captioned, selectable text fields. Every change goes through
// show(), which rewrites all captions and values from the selected row, so no field keeps text of
// the row before.
class CharacterCardView : public QGroupBox {
  public:
    CharacterCardView(QWidget* parent, Program& p) : QGroupBox(parent), p_(p) {
        setObjectName("CharacterCard");
        auto* col = new QVBoxLayout(this);
        portrait_ = new QLabel(this);
        portrait_->setObjectName("CharacterCardPortrait");
        portrait_->setAlignment(Qt::AlignCenter);
        portrait_->setMinimumHeight(80);
        col->addWidget(portrait_);
        auto* form = new QFormLayout();
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        form->setRowWrapPolicy(QFormLayout::WrapAllRows);
        for (size_t i = 0; i < kFields; ++i) {
            captions_[i] = new QLabel(this);
            values_[i] = new QLabel(this);
            values_[i]->setObjectName(QString("CharacterCard_") + kFieldIds[i]);
            values_[i]->setWordWrap(true);
            // The values come from the characters' own files; as plain text, anything in them that
            // looks like markup is shown as written.
            values_[i]->setTextFormat(Qt::PlainText);
            values_[i]->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                                Qt::TextSelectableByKeyboard);
            values_[i]->setFocusPolicy(Qt::TabFocus);
            captions_[i]->setBuddy(values_[i]);
            form->addRow(captions_[i], values_[i]);
        }
        col->addLayout(form);
        col->addStretch(1);
        // The language is among these because show() also fetches the title and captions again.
        listener_ = p_.values().addListener([this](ControlId c) {
            if (c == ctl::RosterGrid || c == ctl::LanguageChoice || c == ctl::RosterCheckButton)
                schedule();
        });
        new ReadyRelay(p_, this, [this] { schedule(); });
        // The first fill is direct, and comes last because it writes into the labels made above.
        show(p_.values().grid(ctl::RosterGrid).selected);
    }
    ~CharacterCardView() override { p_.values().removeListener(listener_); }

  private:
    static constexpr size_t kFields = 9;
    // One id serves a field twice: "author" names the label "CharacterCard_author" and its caption
    // text "card.author". The order must match the texts array in show(), which is paired with
    // these by index.
    static constexpr const char* kFieldIds[kFields] = {"name",        "displayname", "author",
                                                       "versiondate", "release",     "folder",
                                                       "def",         "files",       "findings"};

    // One redraw for a burst of changes (typing a filter, a long selection).
    void schedule() {
        if (scheduled_) return;
        scheduled_ = true;
        // The row is read when the timer fires, not when it is set, so after several quick
        // selections only the last is drawn. With the card as context, the timer's call is dropped
        // if the card is destroyed first.
        QTimer::singleShot(0, this, [this] {
            scheduled_ = false;
            show(p_.values().grid(ctl::RosterGrid).selected);
        });
    }

    QString tr(const char* id, std::initializer_list<std::string_view> args = {}) const {
        return toQ(Tr(p_.values(), id, args));
    }

    void show(int row) {
        const CharacterCard card = CardOfRow(p_, row);
        setTitle(tr("card.title"));
        setAccessibleName(tr("card.title"));
        for (size_t i = 0; i < kFields; ++i)
            captions_[i]->setText(tr((std::string("card.") + kFieldIds[i]).c_str()));
        auto or_ = [this](const std::string& s) { return s.empty() ? tr("card.none") : toQ(s); };
        // Paths below the engine folder as on disk, each folder listed once.
        ResolutionScope folders;
        const std::string& dir = p_.state().MugenDir;
        auto shown = [](const std::string& folder, const std::string& path) {
            return toQ(DisplayPathBelow(folder, folder + path));
        };
        QString files;
        for (const CharacterCard::NamedFile& f : card.files)
            files += shown(dir + card.folder, f.file) + "  (" +
                     tr(f.present ? "card.present" : "card.missing") + ")\n";
        QString findings;
        for (const std::string& line : card.findings) findings += toQ(line) + "\n";
        const QString pending = tr("card.pending");
        const QString none = tr("card.none");
        // In the order of kFieldIds. The folder shows even while the rest is pending. The def
        // file's path shows once reading is over, with the missing note after it if the file is
        // not there.
        QString texts[kFields] = {card.pending ? pending : or_(card.name),
                                  card.pending ? pending : or_(card.displayName),
                                  card.pending ? pending : or_(card.author),
                                  card.pending ? pending : or_(card.versionDate),
                                  card.pending ? pending : or_(card.engineRelease),
                                  card.character ? shown(dir, card.folder) : none,
                                  !card.character ? none
                                  : card.pending  ? pending
                                  : card.defPresent
                                      ? shown(dir, card.defFile)
                                      : shown(dir, card.defFile) + "  (" + tr("card.missing") + ")",
                                  files.isEmpty() ? none : files.trimmed(),
                                  findings.isEmpty() ? none : findings.trimmed()};
        for (size_t i = 0; i < kFields; ++i) {
            values_[i]->setText(texts[i]);
            values_[i]->setAccessibleName(captions_[i]->text() + " " + texts[i]);
        }
        showPortrait(card);
    }

    void showPortrait(const CharacterCard& card) {
        if (!card.character) {
            portrait_->clear();
            return;
        }
        SpriteCache::Sprite big = CharacterPortrait(p_, card.entry, 1);
        // Pending is told apart from having no portrait; the relay's redraw replaces the pending
        // text once the sprite is read.
        if (big.outcome != SpriteCache::Outcome::Found || !big.picture) {
            portrait_->setPixmap({});
            portrait_->setText(big.outcome == SpriteCache::Outcome::Pending
                                   ? tr("card.pending")
                                   : tr("card.no.portrait"));
            return;
        }
        QPixmap pic = QPixmap::fromImage(ImageOf(*big.picture));
        // At least 64, so a label that is still very narrow does not shrink the picture to almost
        // nothing.
        const int room = std::max(64, portrait_->width());
        // Only shrinks: a 320 by 240 picture in a label 300 wide becomes 213 by 160, while one
        // within both limits keeps its size.
        if (pic.width() > room || pic.height() > 160)
            pic = pic.scaled(room, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        portrait_->setPixmap(pic);
    }

    Program& p_;
    QLabel* portrait_ = nullptr;
    QLabel* captions_[kFields] = {};
    QLabel* values_[kFields] = {};
    int listener_ = 0;
    bool scheduled_ = false;
};

}  // namespace

QWidget* MakeCharacterCard(QWidget* parent, Program& p) {
    // A character naming many files makes a long card: it scrolls.
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName("CharacterCardScroll");
    // The card follows the width of the scroll area, so long values wrap and it scrolls only
    // downwards.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumWidth(150);
    scroll->setMaximumWidth(340);
    scroll->setWidget(new CharacterCardView(scroll, p));
    return scroll;
}

void ShowRosterPortraits(QTableView* roster, Program& p) {
    // The model is bound after the page is built.
    QTimer::singleShot(0, roster, [roster, &p] {
        // Without a model of this type no portraits are added.
        auto* model = dynamic_cast<GridModel*>(roster->model());
        if (!model) return;
        // Small pictures made once per decoded sprite, within a budget of their own. The
        // cache is asked every time (it notices a changed file); its answer is what is cheap.
        struct Icon {
            // Holding the sprite keeps its address from being reused, so comparing pointers tells
            // reliably whether the icon was made from the sprite the cache gives now.
            std::shared_ptr<const sprites::Picture> from;
            QPixmap pixmap;
        };
        // The budget is 4,194,304 bytes as counted by the costs given on insertion; beyond it the
        // least recently used icons are dropped.
        auto icons = std::make_shared<QCache<QString, Icon>>(4 << 20);
        model->addRowLook([icons, &p](int row, int column, int role) -> QVariant {
            // Asked for many cells and roles while painting, so the cheap tests come before the
            // sprite lookup.
            if (column != 0 || role != Qt::DecorationRole) return {};
            if (!p.values().checked(ctl::CheckRosterPortraits)) return {};
            const std::string& entry = p.values().cell(ctl::RosterGrid, roster::ColPath, row);
            SpriteCache::Sprite small = CharacterPortrait(p, entry, 0);
            if (small.outcome != SpriteCache::Outcome::Found || !small.picture) return {};
            const QString key = toQ(entry);
            // A changed file brings another decoded sprite; the test then fails and the insertion
            // below replaces the old icon under the same key.
            if (Icon* known = icons->object(key); known && known->from == small.picture)
                return known->pixmap;
            QPixmap pic = QPixmap::fromImage(ImageOf(*small.picture))
                              .scaled(roster::kGridRowHeight, roster::kGridRowHeight,
                                      Qt::KeepAspectRatio, Qt::SmoothTransformation);
            // The decoded sprite it came from is kept too, and counted.
            const auto cost =
                static_cast<qsizetype>(pic.width()) * pic.height() * 4 +
                static_cast<qsizetype>(small.picture->pixels.size() + sizeof(sprites::Picture));
            // The cache owns the icon and may delete it at once if its cost exceeds the whole
            // budget, so the local pixmap is returned, not the cached one.
            icons->insert(key, new Icon{small.picture, pic}, cost);
            return pic;
        });
        new ReadyRelay(p, model, [model] { model->refreshLooks(); });
        int listener = p.values().addListener([model](ControlId c) {
            if (c == ctl::CheckRosterPortraits) model->refreshLooks();
        });
        // The listener holds a bare pointer to the model and must not outlive it.
        QObject::connect(model, &QObject::destroyed,
                         [&p, listener] { p.values().removeListener(listener); });
        // Rows may have been painted before the look was added.
        model->refreshLooks();
    });
}

}  // namespace quarlen::gui
