// Tab in reading order over a window with a panel lying on it: the controls of
// a hidden panel, or of a panel inside a hidden one, are no tab stops, though
// none of them was hidden itself.
#include "ui/ReadingOrder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

QStringList names(const QList<QWidget*>& controls)
{
    QStringList out;
    for (const QWidget* w : controls)
        out << w->objectName();
    return out;
}

template <class W>
W* placed(W* w, const char* name, int x, int y)
{
    w->setObjectName(QLatin1String(name));
    w->setGeometry(x, y, 80, 24);
    return w;
}

TEST(ReadingOrder, AHiddenPanelAndWhatLiesInItAreNoTabStops)
{
    QWidget window;
    window.resize(400, 300);
    placed(new QPushButton(&window), "before", 0, 0);
    auto* panel = new QWidget(&window);
    panel->setObjectName(QStringLiteral("panel"));
    panel->setGeometry(0, 40, 300, 200);
    placed(new QLineEdit(panel), "name", 0, 0);
    placed(new QPushButton(panel), "go", 0, 40);
    auto* inner = new QWidget(panel);
    inner->setGeometry(0, 80, 200, 100);
    placed(new QPushButton(inner), "deep", 0, 0);

    struct Case {
        const char* name;
        std::function<void()> arrange;
        QStringList window, panel, inner;
    };
    const Case cases[] = {
        {"AllShown", [] {}, {"before", "name", "go", "deep"}, {"name", "go", "deep"}, {"deep"}},
        {"PanelHidden", [&] { panel->hide(); }, {"before"}, {}, {}},
        {"InnerHidden", [&] { inner->hide(); }, {"before", "name", "go"}, {"name", "go"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel->show();
        inner->show();
        c.arrange();
        EXPECT_EQ(names(readingOrder(window)), c.window);
        EXPECT_EQ(names(readingOrder(*panel)), c.panel);
        EXPECT_EQ(names(readingOrder(*inner)), c.inner);
        // A hidden panel has nowhere to move the focus to.
        EXPECT_EQ(focusNextInReadingOrder(*panel, true), !c.panel.isEmpty());
    }
}

} // namespace
