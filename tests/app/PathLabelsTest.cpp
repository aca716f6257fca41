// A path or a name in a label of fixed width keeps what names the thing: the
// run folder's end (the run's name) on the image-sequence page, both ends of a
// blank's name on the main window; the whole text is in the tool tip and is
// what a screen reader reads.
#include "ProgramRig.h"

#include "core/Globals.h"
#include "ui/ElidedLabel.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

constexpr QChar kEllipsis{0x2026};

class PathLabels : public ProgramRig {
protected:
    // A plain label cuts its text at its end; none means that.
    ElidedLabel* elided(QWidget& window, const char* name)
    {
        return qobject_cast<ElidedLabel*>(&control<QLabel>(window, name));
    }
};

TEST_F(PathLabels, TheImageSequencePageShowsTheEndOfALongRunFolderAndAllOfItInTheToolTip)
{
    program->start();
    const QString run = QStringLiteral("20261203_093000_lauf_eins_u");
    const QString longFolder =
        folder.path() + QStringLiteral("/reports/Arbeitsgruppe_Verhaltensbiologie_2026/") + run;
    program->sequencePage().showMapPlot(QStringLiteral("w6"), longFolder);
    QWidget* page = program->sequencePage().page();
    ASSERT_NE(page, nullptr);
    ElidedLabel* label = elided(*page, "lbl_name");
    ASSERT_NE(label, nullptr) << "the run folder is cut at its end";
    ElidedLabel& name = *label;
    EXPECT_EQ(name.text().toStdString(), longFolder.toStdString()); // as the page loaded it

    // The folder the page loaded in, then a short one that fits.
    struct Case {
        QString runFolder;
        bool cut;
    };
    for (const Case& c : {Case{longFolder, true}, Case{QStringLiteral("C:/r/") + run, false}}) {
        name.setText(c.runFolder);
        QCoreApplication::processEvents();
        ASSERT_EQ(QFontMetrics(name.font()).horizontalAdvance(c.runFolder) > name.contentsRect().width(), c.cut)
            << "the case's path is " << (c.cut ? "not longer" : "longer") << " than the label";
        const QString shown = name.shownText();
        EXPECT_TRUE(shown.endsWith(run)) << shown.toStdString();
        EXPECT_EQ(shown.startsWith(kEllipsis), c.cut) << shown.toStdString();
        EXPECT_EQ(shown == c.runFolder, !c.cut) << shown.toStdString();
        EXPECT_LE(QFontMetrics(name.font()).horizontalAdvance(shown), name.contentsRect().width());
        EXPECT_EQ(name.tipText().toStdString(), c.runFolder.toStdString());
        EXPECT_EQ(QAccessible::queryAccessibleInterface(&name)->text(QAccessible::Name).toStdString(),
                  c.runFolder.toStdString());
    }
    page->close();
}

TEST_F(PathLabels, TheMainWindowShowsBothEndsOfALongBlankNameAndKeepsItsHint)
{
    program->start();
    ElidedLabel* label = elided(window(), "lbl_blankname");
    ASSERT_NE(label, nullptr) << "the blank's name is cut at its end";
    ElidedLabel& blank = *label;
    const QString name = QStringLiteral(" blank Kontrollplatte_ohne_Tiere_Dezember_2026_zweiter_Versuch");
    blank.setText(name);
    QCoreApplication::processEvents();
    const QString shown = blank.shownText();
    EXPECT_TRUE(shown.contains(kEllipsis)) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(QStringLiteral(" bla"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("uch"))) << shown.toStdString();
    EXPECT_EQ(blank.tipText().toStdString(), (name + QStringLiteral("\nDoubleClick to change")).toStdString());
    EXPECT_EQ(blank.toolTip().toStdString(), "DoubleClick to change");
}

} // namespace
