#pragma once

#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

// A picture kept for a person to look at, only when VELDO_SHOT_DIR names a
// folder: the suite itself writes no pictures, and a test that draws one
// asserts what it checks on the picture.
inline void keepShot(const QImage& image, const QString& name)
{
    const QString folder = qEnvironmentVariable("VELDO_SHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    EXPECT_TRUE(image.save(QDir(folder).filePath(name))) << name.toStdString();
}

inline void keepShot(QWidget& widget, const QString& name)
{
    if (!qEnvironmentVariableIsEmpty("VELDO_SHOT_DIR"))
        keepShot(widget.grab().toImage(), name);
}
