#pragma once

#include <QGroupBox>

class QLabel;
class QLineEdit;
class QPushButton;
struct TemperatureCalibrationView;

// "Temperature Calibration": the two reference points, the read-outs the
// regulation step writes, Save and Cancel. The window wires their signals to
// TemperatureCalibration and copies its view in with showView().
class frmtempcal : public QGroupBox {
    Q_OBJECT
public:
    explicit frmtempcal(QWidget* parent = nullptr);

    // The typed reference temperatures go into the view before a button acts on it.
    void readInto(TemperatureCalibrationView& view) const;
    void showView(const TemperatureCalibrationView& view);
    // What the regulation step wrote.
    void showReadings(const QString& sensorText, const QString& currentText);

signals:
    void setTemp1Clicked();
    void setTemp2Clicked();
    void saveClicked();
    void cancelClicked();

protected:
    // Open, the panel takes the focus and keeps Tab among its own controls,
    // and Escape is its Cancel; hidden, it leaves Tab to its window.
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* lblTemperature = nullptr;
    QLineEdit* txt_current = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* txt_temp1 = nullptr;
    QPushButton* cmd_sett1 = nullptr;
    QLineEdit* txt_temp2 = nullptr;
    QPushButton* cmd_set2 = nullptr;
    QLabel* Label10 = nullptr;
    QLineEdit* Txt_sensortemp = nullptr;
    QPushButton* cmd_closetmpcal = nullptr;
    QPushButton* cmd_canceltemp = nullptr;
};
