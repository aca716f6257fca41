#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ShapeControl;

// The run confirmation panel: the project and acquisition names of the run about
// to start, "Use as Internal Reference", "PLAY" and "Cancel". "Start" shows it.
class frm_confirmacq : public QWidget {
    Q_OBJECT
public:
    explicit frm_confirmacq(QWidget* parent = nullptr);

    // The names of the run about to start, as typed or as given.
    QString projectName() const;
    QString acquisitionName() const;
    void setNames(const QString& project, const QString& acquisition);
    void setAcquisitionName(const QString& acquisition);
    // Names a reference run gives cannot be typed over.
    void lockNames(bool locked);
    void focusAcquisitionName();

    // "Use as Internal Reference": ticked, offered (shown), and locked when the format demands it.
    bool referenceTicked() const;
    void setReferenceTicked(bool ticked);
    void offerReference(bool offered);
    void lockReferenceChoice(bool locked);

signals:
    void playClicked();
    void cancelClicked();
    void internalReferenceClicked();

protected:
    // Open, the panel takes the focus and keeps Tab among its own controls,
    // and Escape is its Cancel; hidden, it leaves Tab to its window.
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The name box: the placeholder goes on a click or a key; Enter confirms.
    void txt_acqname_Click();
    void txt_acqname_KeyPress(int key);

    ShapeControl* Shape1 = nullptr;
    ShapeControl* Shape7 = nullptr;
    QLineEdit* txt_pjname = nullptr;
    ShapeControl* Line7 = nullptr;
    QLabel* Label20 = nullptr;
    QLineEdit* txt_acqname = nullptr;
    QCheckBox* chk_internalref = nullptr;
    ShapeControl* Line8 = nullptr;
    QPushButton* cmd_cancelacq = nullptr;
    QPushButton* cmd_playacq = nullptr;
};
