#pragma once

#include "printing/setup/printer_kind.h"

#include <QFrame>

class QComboBox;
class QLabel;
class QPushButton;
class SpinnerButton;
struct PrinterState;

// "Scan" with a search glyph, or "Scanning" with a spinner while a scan runs; enabled while
// nothing runs. The toolbar and the empty list each show one.
SpinnerButton* scanButton(const QString& objectName, QWidget* parent);
void renderScanButton(SpinnerButton& button, const PrinterState& state);

// The bar above the printer list: title, scan status with the last scan's time, the number of
// printers listed, the interface to scan, "Scan" and "Add network printer".
class PrinterSetupToolbar final : public QFrame {
    Q_OBJECT

public:
    explicit PrinterSetupToolbar(QWidget* parent = nullptr);

    void render(const PrinterState& state, const QList<PrinterKind>& offered);

signals:
    void scanTypeChosen(PrinterKind kind);
    void scanClicked();
    void addClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* _status;
    QLabel* _countPill;
    QComboBox* _typeSelector;
    SpinnerButton* _scanButton;
    QPushButton* _addButton;
    QString _statusText;
};
