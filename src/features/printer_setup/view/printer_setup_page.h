#pragma once

#include "printing/setup/printer_setup_device.h"

#include <QList>
#include <QWidget>

#include <optional>

class PrinterBloc;
class PrinterSetupService;
class PrinterSetupToolbar;
class PrinterTile;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class SpinnerButton;
struct PrinterState;

// The printer setup screen ("/printer-setup"): choose an interface, scan, and connect, test or
// disconnect a printer, or add a network printer by hand. The state lives in the shared
// PrinterBloc, so the list and the scan status are there again on the next visit; only the
// expanded row is the screen's own.
class PrinterSetupPage final : public QWidget {
    Q_OBJECT

public:
    explicit PrinterSetupPage(PrinterBloc& bloc, QWidget* parent = nullptr);

private:
    QWidget* _buildBody();
    QWidget* _buildEmptyState();
    void _onPrinterStateChanged(const PrinterState& previous, const PrinterState& current);
    void _render(const PrinterState& state);
    void _rebuildTiles(const QList<PrinterSetupDevice>& printers);
    void _toggle(const QString& printerId);
    void _requestScan();
    void _openAddDialog();

    PrinterBloc& _bloc;
    const PrinterSetupService& _service;
    std::optional<QString> _expandedPrinterId;

    PrinterSetupToolbar* _toolbar = nullptr;
    QStackedWidget* _body = nullptr;
    QWidget* _emptyView = nullptr;
    QLabel* _emptyGlyph = nullptr;
    QLabel* _emptyText = nullptr;
    SpinnerButton* _emptyScanButton = nullptr;
    QWidget* _listView = nullptr;
    QVBoxLayout* _tileLayout = nullptr;
    QList<PrinterTile*> _tiles;
};
