#pragma once

#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>

// A control of a window or panel, found by the object name it carries (the
// member's name). A missing or doubled name fails the test at once: the throw
// ends the test body, so a caller may dereference the result.
template <class T>
T* control(const QObject& root, const QString& name)
{
    const QList<T*> found = root.findChildren<T*>(name);
    if (found.size() == 1)
        return found.front();
    const std::string what = found.isEmpty() ? "no control named " : "more than one control named ";
    throw std::runtime_error(what + name.toStdString() + " under " + root.objectName().toStdString());
}

template <class T>
T* control(const QObject& root, const char* name)
{
    return control<T>(root, QString::fromUtf8(name));
}
