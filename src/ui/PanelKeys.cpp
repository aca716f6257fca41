#include "ui/PanelKeys.h"

#include "ui/ReadingOrder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace {

// Sees the keys its panel's controls leave to the panel.
class EscapeCancels final : public QObject {
public:
    EscapeCancels(QWidget& panel, QAbstractButton& cancel) : QObject(&panel), panel_(panel), cancel_(cancel)
    {
        panel.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &panel_ || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier || !panel_.isVisible() ||
            !cancel_.isVisible() || !cancel_.isEnabled())
            return false;
        cancel_.click();
        return true;
    }

private:
    QWidget& panel_;
    QAbstractButton& cancel_;
};

// Qt would move a focus left in a hidden panel to the panel's next control,
// which is hidden as well; the window decides where it goes instead. A panel
// that gives the focus back keeps where the user was as it opened and goes
// back there, handing on only when that control can take it no more.
class FocusOnHiding final : public QObject {
public:
    enum class Back { Never, WhereTheUserWas };

    FocusOnHiding(QWidget& panel, std::function<void()> handOn, Back back, const char* caller)
        : QObject(&panel), panel_(panel), handOn_(std::move(handOn)), back_(back)
    {
        if (!handOn_)
            qFatal("%s: the window must say where the focus goes", caller);
        panel.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &panel_)
            return false;
        // Before the panel's own show takes the focus in: the window's focus,
        // which a menu or a box leaves where it was. A window shown again with
        // the panel open finds the focus in the panel and changes nothing.
        if (event->type() == QEvent::Show && !event->spontaneous() && back_ == Back::WhereTheUserWas) {
            QWidget* focus = panel_.window()->focusWidget();
            if (!holdsFocus(focus))
                before_ = focus;
        } else if (event->type() == QEvent::Hide && panel_.isHidden() &&
                   (holdsFocus(QApplication::focusWidget()) || holdsFocus(panel_.window()->focusWidget()))) {
            // Hidden itself, not with its window: the window's own hiding moves no focus.
            if (before_ && before_->window() == panel_.window() && before_->isVisible() && before_->isEnabled() &&
                !holdsFocus(before_))
                before_->setFocus(Qt::TabFocusReason);
            else
                handOn_();
        }
        return false;
    }

private:
    // While a box is up the application's focus is the box's; the window keeps
    // its own and gives it back once the box is gone.
    bool holdsFocus(const QWidget* focus) const { return focus && (focus == &panel_ || panel_.isAncestorOf(focus)); }

    QWidget& panel_;
    std::function<void()> handOn_;
    Back back_;
    QPointer<QWidget> before_;
};

// Shown explicitly, on a window already on screen: a panel that opens.
class FocusTakenOnOpening final : public QObject {
public:
    FocusTakenOnOpening(QWidget& panel, std::function<QWidget*()> first)
        : QObject(&panel), panel_(panel), first_(std::move(first))
    {
        panel.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // ShowToParent comes with the panel's own show, never with its window's.
        if (watched != &panel_ || event->type() != QEvent::ShowToParent || !panel_.isVisible())
            return false;
        QWidget* first = first_ ? first_() : nullptr;
        if (first && first->isVisible() && first->isEnabled())
            first->setFocus(Qt::TabFocusReason);
        else
            focusFirstInReadingOrder(panel_);
        return false;
    }

private:
    QWidget& panel_;
    std::function<QWidget*()> first_;
};

} // namespace

void cancelOnEscape(QWidget& panel, QAbstractButton& cancel) { new EscapeCancels(panel, cancel); }

void handFocusOnWhenHidden(QWidget& panel, std::function<void()> handOn)
{
    new FocusOnHiding(panel, std::move(handOn), FocusOnHiding::Back::Never, "handFocusOnWhenHidden");
}

void giveFocusBackWhenHidden(QWidget& panel, std::function<void()> handOn)
{
    new FocusOnHiding(panel, std::move(handOn), FocusOnHiding::Back::WhereTheUserWas, "giveFocusBackWhenHidden");
}

void takeFocusWhenOpened(QWidget& panel, std::function<QWidget*()> first)
{
    new FocusTakenOnOpening(panel, std::move(first));
}
