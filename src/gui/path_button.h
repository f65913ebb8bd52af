#pragma once
// A button whose caption carries a path: shown as it is (an "&" is no keyboard mnemonic),
// a long path cut at its start so its end stays in sight, the whole path as tool tip.
#include <QPushButton>

namespace quarlen::gui {

class PathButton : public QPushButton {
    Q_OBJECT

  public:
    explicit PathButton(QWidget* parent = nullptr);

    // The whole caption. A leading label ending in ": " ("Local: ") stays in front of the
    // cut path.
    void setCaption(const QString& caption);
    const QString& caption() const { return caption_; }
    // What the button shows now, as the player reads it.
    QString shownText() const;

    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    void fit();

    QString caption_;
};

}  // namespace quarlen::gui
