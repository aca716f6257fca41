#pragma once

#include <QGroupBox>
#include <QPoint>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

// "Blank Measurement": the name and lapse of a new blank measurement, or the
// list of stored blanks with a description, in one area. The window decides
// which one it opens with and what Start, Cancel and the list's events do.
class frameblank : public QGroupBox {
    Q_OBJECT
public:
    explicit frameblank(QWidget* parent = nullptr);

    // The list and the fields share the area: one is shown, the other hidden.
    // The list's face has no "Start"; "Cancel" serves both.
    void showList();
    void showFields();

    // The new measurement's name and lapse in minutes, as typed.
    QString blankName() const;
    QString blankLapse() const;
    void showBlankLapse(const QString& minutes);
    void focusBlankName();

    // The stored blanks' list: its entries, the selected one, its description.
    void showStoredBlanks(const QStringList& entries);
    QString selectedStoredBlank() const;
    void selectStoredBlank(int row);
    void showBlankDescription(const QString& text);
    // A pop-up menu of the stored blanks' list.
    QMenu* addListMenu(const char* name, const QString& title);

signals:
    void startClicked();
    void cancelClicked();
    void storedBlankDoubleClicked(int row, const QString& text);
    void storedBlankClicked(int row, const QString& text);
    // A mouse button released over the list; a right click leaves the selection as it was.
    void listMouseUp(Qt::MouseButton button, const QPoint& globalPos);

protected:
    // Open, the panel takes the focus and keeps Tab among its own controls,
    // and Escape is its Cancel; hidden, it leaves Tab to its window.
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* lblblankname = nullptr;
    QLineEdit* txt_blankname = nullptr;
    QLabel* lbl_timeblank = nullptr;
    QLineEdit* txt_blanklapse = nullptr;
    QListWidget* lst_blank = nullptr;
    QLabel* lbl_blankdescription = nullptr;
    QPushButton* cmd_okblank = nullptr;
    QPushButton* cmd_cancelblank = nullptr;
};
