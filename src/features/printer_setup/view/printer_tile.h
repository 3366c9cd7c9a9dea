#pragma once

#include "escpos/ticket_format.h"
#include "printing/setup/printer_setup_device.h"

#include <QFrame>

class SpinnerButton;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;
struct PrinterState;

// One listed printer: interface glyph, name, detail line, interface badge and the
// "Connected"/"Selected" pill. A click on the row expands it to show "Test Print" and
// "Connect" or "Disconnect", and "Remove" for a printer added by hand that is not connected. The
// selected printer's row also offers its paper width, how it prints non-English text and its cash drawer.
class PrinterTile final : public QFrame {
    Q_OBJECT

public:
    explicit PrinterTile(PrinterSetupDevice printer, QWidget* parent = nullptr);

    const PrinterSetupDevice& printer() const { return _printer; }
    void render(const PrinterState& state, bool expanded);

signals:
    void toggled();
    void connectClicked();
    void disconnectClicked();
    void testPrintClicked();
    void removeClicked();
    void ticketFormatChosen(TicketFormat format);

private:
    QWidget* _buildHeader();
    QWidget* _buildActions();
    QWidget* _buildFormatChoices();
    TicketFormat _chosenFormat() const;

    PrinterSetupDevice _printer;
    QPushButton* _header = nullptr;
    QFrame* _pillFrame = nullptr;
    QLabel* _pillGlyph = nullptr;
    QLabel* _pill = nullptr;
    QLabel* _chevron = nullptr;
    QWidget* _actions = nullptr;
    SpinnerButton* _testPrint = nullptr;
    SpinnerButton* _connect = nullptr;
    SpinnerButton* _disconnect = nullptr;
    SpinnerButton* _remove = nullptr;
    QWidget* _formatChoices = nullptr;
    QComboBox* _paper = nullptr;
    QComboBox* _drawer = nullptr;
    QComboBox* _nonAsciiText = nullptr;
};
