// What the program writes of typed text into a project's pjsetup.dat and the
// last-project file pj_sn<n>.dat, its own reader gives back the same, to the
// longest value and with each character the writer takes; a value an editor
// left with blanks, tabs or another case is read as the box would hold it.
#include "plate/geometry/PlateFormat.h"
#include "projects/LastProject.h"
#include "projects/ProjectSetup.h"

#include "support/FixtureFiles.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

struct SetupBoxes {
    QString lapse;
    QString format;
    QString setPoint;
};

// Writes the boxes into a fresh project and reads them into boxes that held
// other texts: the file's bytes and what the boxes show.
struct SetupRoundTrip {
    QByteArray file;
    SetupBoxes read;
    QStringList told;
};

SetupRoundTrip writeAndRead(const SetupBoxes& typed)
{
    TempProgramFolder tmp;
    QDir().mkpath(tmp.path(QStringLiteral("reports/p1")));
    ScriptedPrompts prompts;
    SetupBoxes boxes = typed;
    SetupRoundTrip r;
    if (!WriteProjectSetup(tmp.folder(), prompts, QStringLiteral("p1"),
                           ProjectSetupBoxes{boxes.lapse, boxes.format, boxes.setPoint}))
        ADD_FAILURE() << "not written";
    r.file = fileBytes(tmp.path(QStringLiteral("reports/p1/pjsetup.dat")));
    r.read = SetupBoxes{QStringLiteral("99"), QStringLiteral("p35"), QStringLiteral("33")};
    ReadProjectSetup(tmp.folder(), prompts, QStringLiteral("p1"),
                     ProjectSetupBoxes{r.read.lapse, r.read.format, r.read.setPoint}, false);
    r.told = prompts.messages.list();
    prompts.messages.clear();
    return r;
}

TEST(ProjectSetupReadBack, WhatTheSetUpWritesItReadsBackAsWritten)
{
    // The longest number a line holds after "acq_time=" (a line holds 200).
    const QString longestLapse = QStringLiteral("30.") + QString(200 - 9 - 3 - 4, QLatin1Char('0'));
    const struct {
        const char* what;
        SetupBoxes typed;
        SetupBoxes written; // each value as the file holds it, worked out by hand
    } cases[] = {
        {"as typed", {"45", "w24", "31"}, {"45", "w24", "31"}},
        {"the limits", {"5", "w6", "20"}, {"5", "w6", "20"}},
        {"the other limits", {"32000", "p35", "37"}, {"32000", "p35", "37"}},
        {"fractions", {"7.5", "w12", "36.5"}, {"7.5", "w12", "36.5"}},
        {"a decimal comma", {"7,5", "w48", "25"}, {"7.5", "w48", "25"}},
        {"blanks and tabs around them", {" 30\t", "w96f", "\t25 "}, {"30", "w96f", "25"}},
        {"the longest number a line holds", {longestLapse, "w96u", "20"}, {longestLapse, "w96u", "20"}},
        {"text after a number", {"120min", "w24", "37 kbb"}, {"120", "w24", "37"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SetupRoundTrip r = writeAndRead(c.typed);
        EXPECT_EQ(r.file, "acq_time=" + c.written.lapse.toLatin1() + "\r\nplate_format=" + c.written.format.toLatin1() +
                              "\r\ntemperature=" + c.written.setPoint.toLatin1() + "\r\n");
        EXPECT_EQ(r.read.lapse, c.written.lapse);
        EXPECT_EQ(r.read.format, c.written.format);
        EXPECT_EQ(r.read.setPoint, c.written.setPoint);
        EXPECT_TRUE(r.told.isEmpty()) << r.told.join('|').toStdString();
    }
    // Every format the box offers.
    for (const QString& code : plateFormatCodes()) {
        SCOPED_TRACE(code.toStdString());
        const SetupRoundTrip r = writeAndRead({"30", code, "20"});
        EXPECT_EQ(r.read.format, code);
        EXPECT_TRUE(r.told.isEmpty()) << r.told.join('|').toStdString();
    }
}

// A set-up an editor left: its keys were read in any case and its format
// was not ("W24" refused); blanks and tabs around a value showed in the
// boxes and went back into the file.
TEST(ProjectSetupReadBack, AValueIsReadAsTheBoxHoldsItWhateverItsCaseAndTheBlanksAroundIt)
{
    const struct {
        const char* what;
        QByteArray file;
        SetupBoxes shown;
    } cases[] = {
        {"a format in capitals", "acq_time=30\r\nplate_format=W24\r\ntemperature=25\r\n", {"30", "w24", "25"}},
        {"keys and format in capitals", "ACQ_TIME=30\r\nPLATE_FORMAT=W96F\r\nTEMPERATURE=25\r\n", {"30", "w96f", "25"}},
        {"a format of mixed case", "acq_time=30\r\nplate_format=P35\r\ntemperature=25\r\n", {"30", "p35", "25"}},
        {"blanks and tabs around each value", "acq_time= 30\t\r\nplate_format=\tW6 \r\ntemperature=  25 \t\r\n",
         {"30", "w6", "25"}},
        {"a decimal comma among blanks", "acq_time= 7,5 \r\nplate_format=w12\r\ntemperature=36.5\t\r\n",
         {"7.5", "w12", "36.5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder tmp;
        ASSERT_TRUE(writeBytes(tmp.path(QStringLiteral("reports/p1/pjsetup.dat")), c.file));
        ScriptedPrompts prompts;
        SetupBoxes boxes{QStringLiteral("99"), QStringLiteral("p35"), QStringLiteral("33")};
        ReadProjectSetup(tmp.folder(), prompts, QStringLiteral("p1"),
                         ProjectSetupBoxes{boxes.lapse, boxes.format, boxes.setPoint}, false);
        EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
        EXPECT_EQ(boxes.lapse, c.shown.lapse);
        EXPECT_EQ(boxes.format, c.shown.format);
        EXPECT_EQ(boxes.setPoint, c.shown.setPoint);
        // Written back as shown.
        ASSERT_TRUE(WriteProjectSetup(tmp.folder(), prompts, QStringLiteral("p1"),
                                      ProjectSetupBoxes{boxes.lapse, boxes.format, boxes.setPoint}));
        EXPECT_EQ(fileBytes(tmp.path(QStringLiteral("reports/p1/pjsetup.dat"))),
                  "acq_time=" + c.shown.lapse.toLatin1() + "\r\nplate_format=" + c.shown.format.toLatin1() +
                      "\r\ntemperature=" + c.shown.setPoint.toLatin1() + "\r\n");
    }
}

// The last project's name: every folder name the program can select, to the
// longest one, comes back as it went; one the file would not give back is
// not written, the file before stays and the failure says why.
TEST(LastProjectReadBack, AProjectNameComesBackAsWrittenOrIsNotWrittenSayingWhy)
{
    const QString longest = QStringLiteral("p20240115_") + QString(245, QLatin1Char('m'));
    ASSERT_EQ(longest.size(), 255);
    const struct {
        const char* what;
        QString name;
        QString cause; // empty: written and read back
    } cases[] = {
        {"the default project", "default_project", QString()},
        {"a name New made of 100 characters", QStringLiteral("p20240115_") + QString(100, QLatin1Char('a')), QString()},
        {"the longest folder name", longest, QString()},
        {"a folder made by hand with blanks and Windows-1252 letters",
         QStringLiteral(u" M\u00e4use Versuch \u2013 1\u20ac"), QString()},
        {"a blank at its end", "p20240115_ab ",
         "the project's name is empty or ends with a blank, which it does not keep"},
        {"a tab", "p2024\tab", "the project's name holds a control character"},
        {"a line feed", "p2024\nab", "the project's name holds a control character"},
        {"Greek", QStringLiteral(u"p\u03a9mega"),
         QStringLiteral(u"it stores only Western European (Windows-1252) characters, and the project's name holds "
                        u"\u03a9 (U+03A9)")},
        {"256 characters", longest + QLatin1Char('m'), "the project's name is longer than 255 characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder tmp;
        QDir().mkpath(tmp.path(QStringLiteral("reports")));
        const QString path = tmp.path(QStringLiteral("reports/pj_sn12.dat"));
        ASSERT_TRUE(writeBytes(path, "p20240101_before\r\n"));
        const FileWriteResult written = WriteLastProject(tmp.folder(), 12, c.name);
        ScriptedPrompts prompts;
        if (c.cause.isEmpty()) {
            ASSERT_TRUE(written) << written.failureText().toStdString();
            EXPECT_EQ(ReadLastProject(tmp.folder(), 12, prompts), c.name);
        } else {
            EXPECT_FALSE(written);
            EXPECT_EQ(written.cause(), c.cause);
            EXPECT_EQ(fileBytes(path), "p20240101_before\r\n");
        }
    }
}

// The name as an editor's line: blanks and a tab after it are no part of a
// folder's name. Not found, the box names what was looked for.
TEST(LastProjectReadBack, BlanksAndTabsAfterTheNameAreNoPartOfItAndANameNotFoundIsNamed)
{
    const struct {
        const char* what;
        QByteArray file;
        QString name;
    } cases[] = {
        {"trailing blanks", "p20240110_typed   \r\n", "p20240110_typed"},
        {"a trailing tab", "p20240110_typed\t\r\n", "p20240110_typed"},
        {"blanks and tabs, no line end", "p20240110_typed \t \t", "p20240110_typed"},
        {"blanks inside stay", "my project 1 \r\n", "my project 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder tmp;
        ASSERT_TRUE(writeBytes(tmp.path(QStringLiteral("reports/pj_sn12.dat")), c.file));
        ASSERT_TRUE(QDir().mkpath(tmp.path(QStringLiteral("reports/") + c.name)));
        ScriptedPrompts prompts;
        const QString named = ReadLastProject(tmp.folder(), 12, prompts);
        EXPECT_EQ(named, c.name);
        EXPECT_EQ(lastProjectOrDefault(tmp.folder(), prompts, named), c.name);
        EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
    }

    TempProgramFolder tmp;
    ASSERT_TRUE(writeBytes(tmp.path(QStringLiteral("reports/pj_sn12.dat")), "p20240110_gone\t\r\n"));
    ScriptedPrompts prompts;
    EXPECT_EQ(lastProjectOrDefault(tmp.folder(), prompts, ReadLastProject(tmp.folder(), 12, prompts)),
              "default_project");
    EXPECT_EQ(prompts.messages.list(),
              QStringList{"Last project folder Not found!. setting default...\nThe last project \"p20240110_gone\" is "
                          "no folder in " +
                          QDir::toNativeSeparators(tmp.path(QStringLiteral("reports"))) + "."});
    prompts.messages.clear();
}

} // namespace
