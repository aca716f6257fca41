#pragma once

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QString>

#include <optional>

// What the toolkit's screen-reader bridge (AT-SPI over D-Bus, Qt 6.4) puts on
// the bus for a control: its Name and Description as its accessible interface
// gives them, and of a value only the number (CurrentValue); the interface's
// value text never leaves the program. The offscreen test platform starts no
// bridge, so this reads the interface as the bridge reads it.
struct BusObject {
    QString name;
    QString description;
    std::optional<double> currentValue;

    static BusObject of(QObject* control)
    {
        BusObject bus;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
        if (!iface)
            return bus;
        bus.name = iface->text(QAccessible::Name);
        bus.description = iface->text(QAccessible::Description);
        if (QAccessibleValueInterface* value = iface->valueInterface())
            bus.currentValue = value->currentValue().toDouble();
        return bus;
    }

    // Whether a screen reader can hear `text` from what the bus carries.
    bool carries(const QString& text) const { return name.contains(text) || description.contains(text); }
};
