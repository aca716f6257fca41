#pragma once

#include "NoInstrument.h"
#include "acquisition/panels/Frm_acquire.h"
#include "plate/pictures/PlatePictureGeometry.h"
#include "support/Controls.h"
#include "support/FixtureFiles.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowParts.h"
#include "support/MainWindowTestAccess.h"
#include "ui/PictureBox.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The main window started offline, its plate picture acted on as the mouse
// acts on it and read back pixel by pixel.
struct PlateWindowFixture : ::testing::Test, MainWindowParts {
    // Start-up, offline, with what the program folder holds by then.
    void start()
    {
        window = std::make_unique<Frm_acquire>(context());
        loadOffline(*window, prompts);
    }

    // A format start-up does not list, listed by enabling internal-reference
    // runs, then chosen in the format box.
    void useUnlistedFormat(const QString& code)
    {
        ASSERT_TRUE(writeBytes(folder.path("config/" + code + "_spc.dat"), "x"));
        listEveryFormat(*window, prompts);
        pickPlateFormat(*window, prompts, code);
    }

    // A row of the group list clicked.
    void clickGroup(const QString& entry)
    {
        auto* list = control<QListWidget>(*window, "combogrup");
        const QList<QListWidgetItem*> found = list->findItems(entry, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << entry.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    }

    PictureCanvas& picture() { return control<PictureBox>(*window, "Picact")->canvas(); }
    // "DISABLE CAM<i> (...)" under Factory Tools.
    QAction* cameraItem(int i) { return control<QAction>(*window, QStringLiteral("cam_disabled%1").arg(i)); }

    QPointF pixelOf(double x, double y) { return picture().toPixel(x, y); }

    // A press or release on the plate picture at a logical point, as the mouse gives it.
    void mouse(QEvent::Type type, Qt::MouseButton button, double x, double y)
    {
        const QPointF pos = pixelOf(x, y);
        QMouseEvent event(type, pos, control<PictureBox>(*window, "Picact")->mapToGlobal(pos), button,
                          type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(control<PictureBox>(*window, "Picact"), &event);
    }

    void drag(Qt::MouseButton button, WellPosition from, WellPosition to)
    {
        const PlateGrid grid{MainWindowTestAccess::state(*window).plateRows, MainWindowTestAccess::state(*window).plateColumns};
        const auto centre = [&](WellPosition w) {
            return QPointF((w.column + 0.5) * cellWidth(grid), (w.row + 0.5) * cellHeight(grid));
        };
        mouse(QEvent::MouseButtonPress, button, centre(from).x(), centre(from).y());
        mouse(QEvent::MouseButtonRelease, button, centre(to).x(), centre(to).y());
    }

    // Pixels of a well's cell, inside its label area, that meet a test.
    int inkInCell(int wellIndex, const std::function<bool(const QColor&)>& test)
    {
        const PlateGrid grid{MainWindowTestAccess::state(*window).plateRows, MainWindowTestAccess::state(*window).plateColumns};
        const WellPosition p = *wellPosition(wellIndex, grid);
        const QPointF a = pixelOf(cellLeft(p.column, grid) + 0.15 * cellWidth(grid),
                                  cellTop(p.row, grid) + 0.25 * cellHeight(grid));
        const QPointF b = pixelOf(cellLeft(p.column, grid) + 0.85 * cellWidth(grid),
                                  cellTop(p.row, grid) + 0.85 * cellHeight(grid));
        int n = 0;
        for (int y = int(a.y()); y < int(b.y()); ++y)
            for (int x = int(a.x()); x < int(b.x()); ++x)
                n += test(picture().pixel(x, y)) ? 1 : 0;
        return n;
    }

    static bool black(const QColor& p) { return p.red() < 90 && p.green() < 90 && p.blue() < 90; }
    static bool red(const QColor& p) { return p.red() > 180 && p.green() < 90 && p.blue() < 90; }

    std::unique_ptr<Frm_acquire> window;
};
