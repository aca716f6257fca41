#pragma once

#include <QString>

// What the advanced page asks of the main window; the application implements
// it over its main window and gives it to the page at construction.
class AdvancedPageHost {
public:
    virtual ~AdvancedPageHost() = default;
    // The main window's current plate format.
    virtual QString plateFormat() const = 0;
    // Shows the main window and brings it forward.
    virtual void showMainWindow() = 0;
    // "Enable Internal Reference " answered: the main window's reference box and format lists.
    virtual void showInternalReferenceEnabled(bool enabled) = 0;
};
