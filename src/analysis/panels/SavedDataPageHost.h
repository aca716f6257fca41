#pragma once

class QWidget;

// The window the saved-data page opens from: the main window, which the page
// takes the place of, and its run, which keeps the page from opening another.
class SavedDataPageHost {
public:
    virtual ~SavedDataPageHost() = default;
    // Hidden while the page shows, shown again when it closes.
    virtual QWidget& window() = 0;
    virtual bool runRecording() const = 0;
};
