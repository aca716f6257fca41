#include "ui/ChoiceTrace.h"

#include "core/CoreLog.h"
#include "ui/ShownCaption.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QMouseEvent>
#include <QMenu>
#include <QStringList>
#include <QWidget>

namespace {

constexpr qsizetype kBoxTextStart = 40;

// What a box says first: its text's first line, cut short when long.
QString textStart(const QString& text)
{
    const QString first = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    return first.size() > kBoxTextStart ? first.left(kBoxTextStart) + QStringLiteral("...") : first;
}

// A box has no name of its own: it goes by its title, or by the start of its
// text when its title is the program's own (every box's unless given one).
QString boxName(const QWidget& box)
{
    const QString title = box.windowTitle();
    QString name = title;
    if (title.isEmpty() || title == QApplication::applicationName()) {
        if (const auto* message = qobject_cast<const QMessageBox*>(&box); message && !message->text().isEmpty())
            name = textStart(message->text());
        else if (const auto* input = qobject_cast<const QInputDialog*>(&box); input && !input->labelText().isEmpty())
            name = textStart(input->labelText());
    }
    return QString::fromLatin1(box.metaObject()->className()) + QStringLiteral(" \"") + name + QLatin1Char('"');
}

QString windowName(const QWidget* widget)
{
    const QWidget* window = widget ? widget->window() : nullptr;
    if (!window)
        return QStringLiteral("no window");
    if (!window->objectName().isEmpty())
        return window->objectName();
    if (qobject_cast<const QDialog*>(window))
        return boxName(*window);
    return QString::fromLatin1(window->metaObject()->className());
}

QMenu* menuOf(const QAction* action)
{
    for (QObject* holder : action->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(holder))
            return menu;
    }
    return nullptr;
}

// Where the item sits: its menus' titles from the top, and the window they belong to.
QString itemPath(const QAction* item, QString& window)
{
    QStringList path{withoutMnemonic(item->text())};
    QMenu* menu = menuOf(item);
    for (int depth = 0; menu && depth < 16; ++depth) {
        path.prepend(withoutMnemonic(menu->title()));
        QWidget* holder = menu->parentWidget();
        if (!qobject_cast<QMenu*>(holder)) {
            window = windowName(holder);
            break;
        }
        menu = qobject_cast<QMenu*>(holder);
    }
    return path.join(QStringLiteral(" > "));
}

QString buttonCaption(const QAbstractButton& button)
{
    const QString caption = withoutMnemonic(button.text());
    return caption.isEmpty() ? button.accessibleName() : caption;
}

QString tickText(bool checkable, bool checked)
{
    if (!checkable)
        return QString();
    return checked ? QStringLiteral(" ticked") : QStringLiteral(" unticked");
}

} // namespace

ChoiceTrace::ChoiceTrace() { qApp->installEventFilter(this); }

ChoiceTrace::~ChoiceTrace() { qApp->removeEventFilter(this); }

bool ChoiceTrace::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Polish:
        // Every widget is polished before it is first shown: a button is followed from then on.
        if (auto* button = qobject_cast<QAbstractButton*>(watched))
            connect(button, &QAbstractButton::released, this, &ChoiceTrace::buttonReleased, Qt::UniqueConnection);
        break;
    case QEvent::ActionAdded:
        if (QAction* item = static_cast<QActionEvent*>(event)->action(); item && !item->menu())
            connect(item, &QAction::triggered, this, &ChoiceTrace::itemTriggered, Qt::UniqueConnection);
        break;
    case QEvent::MouseMove:
        if (auto* button = qobject_cast<QAbstractButton*>(watched))
            dragged_ = (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton) ? button : nullptr;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        dragged_ = nullptr;
        break;
    case QEvent::Close:
        // A window, not a box or a menu: the window may still refuse to close.
        if (auto* window = qobject_cast<QWidget*>(watched); window && window->windowType() == Qt::Window)
            qCDebug(veldoCoreLog).noquote() << "window close asked:" << windowName(window);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void ChoiceTrace::buttonReleased()
{
    const auto* button = qobject_cast<const QAbstractButton*>(sender());
    // Released as the mouse moved off it with its button held: no click follows.
    if (!button || button == dragged_)
        return;
    // A box's buttons have no names: the box names where the answer was given.
    const QString name = button->objectName();
    qCDebug(veldoCoreLog).nospace().noquote()
        << "clicked \"" << buttonCaption(*button) << '"' << tickText(button->isCheckable(), button->isChecked())
        << " (" << (name.isEmpty() ? QString() : name + QStringLiteral(", ")) << windowName(button) << ')';
}

void ChoiceTrace::itemTriggered(bool checked)
{
    const auto* item = qobject_cast<const QAction*>(sender());
    if (!item)
        return;
    QString window = QStringLiteral("no window");
    const QString path = itemPath(item, window);
    qCDebug(veldoCoreLog).nospace().noquote() << "menu \"" << path << '"' << tickText(item->isCheckable(), checked)
                                              << " (" << item->objectName() << ", " << window << ')';
}
