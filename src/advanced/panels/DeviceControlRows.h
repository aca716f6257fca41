#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <map>

class QGridLayout;
class QLineEdit;

// One control of the advanced page's device panel, described rather than made:
// its kind, name, caption, the name a screen reader gives it, and what a click
// on it does. DeviceControlRows makes it.
struct DeviceControl {
    enum class Kind { Label, Button, Check, Box, List };

    Kind kind = Kind::Label;
    const char* name = "";
    QString caption; // a box's first text
    QString accessibleName;
    int maximumWidth = QWIDGETSIZE_MAX;
    QString* bound = nullptr; // the text a bound box shows and writes back
    std::function<void()> clicked;
    std::function<void(QWidget*)> keeper;

    static DeviceControl label(const char* name, const QString& caption);
    static DeviceControl button(const char* name, const QString& caption, std::function<void()> clicked);
    static DeviceControl check(const char* name, const QString& caption, std::function<void()> clicked = {});
    static DeviceControl box(const char* name, const QString& text);
    // A narrow box bound to a text the page's controllers read and rewrite.
    static DeviceControl boundBox(const char* name, QString& text);
    // The editable list of values.
    static DeviceControl list(const char* name);

    // A box beside a button is named for its value; a button whose caption
    // others share, for what it does.
    DeviceControl& reads(const QString& readerName)
    {
        accessibleName = readerName;
        return *this;
    }
    DeviceControl& atMost(int pixels)
    {
        maximumWidth = pixels;
        return *this;
    }
    // The page's member for a control it uses after building it.
    template <typename W>
    DeviceControl& keep(W*& member)
    {
        keeper = [&member](QWidget* widget) { member = keptAs<W>(widget); };
        return *this;
    }

private:
    static DeviceControl of(Kind kind, const char* name, const QString& caption);
    template <typename W>
    static W* keptAs(QWidget* widget)
    {
        auto* kept = qobject_cast<W*>(widget);
        if (!kept)
            qFatal("device control %s is not the kind its member holds", qPrintable(widget->objectName()));
        return kept;
    }
};

// Makes the device panel of the advanced page row by row from descriptions.
class DeviceControlRows {
public:
    // `context` receives the controls' clicks and box edits; each bound box is
    // added to `bound` with the text it shows.
    DeviceControlRows(QObject* context, std::map<QLineEdit*, QString*>& bound);

    // The panel the controls are made on.
    QWidget* panel() const { return panel_; }

    // One row of controls, left to right. A box with no name of its own takes
    // the caption of the label before it on its row.
    void line(std::initializer_list<DeviceControl> controls);
    // A widget made elsewhere on the panel, on a row of its own.
    void add(QWidget* widget);
    // After the last row: the room left stays below the rows.
    void end();

private:
    QWidget* make(const DeviceControl& control);

    QObject* context_;
    std::map<QLineEdit*, QString*>& bound_;
    QWidget* panel_;
    QGridLayout* grid_;
    int row_ = 0;
};
