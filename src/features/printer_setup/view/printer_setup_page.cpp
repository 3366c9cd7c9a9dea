/*
 * Shows the printer setup screen: a toolbar above a stack that holds either an empty-state panel
 * or a scrolled list of printer tiles. User actions from the toolbar, the tiles and the add dialog
 * become PrinterEvents on the bloc. The bloc's state changes come back through a listener that
 * rebuilds the tiles when the printer list changes and re-renders every time. Notices from the
 * bloc appear as snackbars. Which tile is expanded is kept only in the page, so handlers that
 * change it call _render themselves with the bloc's current state.
 */
#include "features/printer_setup/view/printer_setup_page.h"

#include "features/printer_setup/bloc/printer_bloc.h"
#include "features/printer_setup/view/add_network_printer_dialog.h"
#include "features/printer_setup/view/printer_glyphs.h"
#include "features/printer_setup/view/printer_setup_toolbar.h"
#include "features/printer_setup/view/printer_tile.h"
#include "printing/setup/printer_setup_service.h"
#include "shared/ui/app_colors.h"
#include "shared/ui/app_snackbar.h"
#include "shared/ui/font_palette.h"
#include "shared/ui/material_glyph.h"
#include "shared/ui/responsive_page_scaffold.h"
#include "shared/ui/show_app_dialog.h"
#include "shared/ui/spinner_button.h"

#include <QCoroTask>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int tileSpacing = 12;
// Room below the last row for the floating navigation bar.
constexpr int endSpace = 100;

} // namespace

PrinterSetupPage::PrinterSetupPage(PrinterBloc& bloc, QWidget* parent)
    : QWidget(parent)
    , _bloc(bloc)
    , _service(bloc.printerService())
{
    setObjectName(QStringLiteral("printerSetupPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // _buildBody creates _toolbar, so it must run before the toolbar connections below.
    layout->addWidget(new ResponsivePageScaffold(QStringLiteral("Printer Setup"), _buildBody()));

    // A new scan type changes the list, so any open tile is closed; _render runs here because the
    // expanded id is not part of PrinterState.
    connect(_toolbar, &PrinterSetupToolbar::scanTypeChosen, this, [this](PrinterKind kind) {
        _expandedPrinterId.reset();
        _bloc.add(PrinterEvent::ScanTypeChanged{kind});
        _render(_bloc.state());
    });
    connect(_toolbar, &PrinterSetupToolbar::scanClicked, this, &PrinterSetupPage::_requestScan);
    connect(_toolbar, &PrinterSetupToolbar::addClicked, this, &PrinterSetupPage::_openAddDialog);
    // The platform reports a device leaving its interface; this one never does, a platform that
    // does may drive it.
    connect(&_service, &PrinterSetupService::usbStatus, this, [this](PrinterHardwareStatus status) {
        // Only noDevice becomes an event; every other status is ignored.
        if (status == PrinterHardwareStatus::noDevice) {
            _bloc.add(PrinterEvent::HardwareDisconnected{PrinterKind::usb});
        }
    });
    connect(&_service, &PrinterSetupService::bluetoothStatus, this,
            [this](PrinterHardwareStatus status) {
                if (status == PrinterHardwareStatus::noDevice) {
                    _bloc.add(PrinterEvent::HardwareDisconnected{PrinterKind::bluetooth});
                }
            });

    _bloc.listen(this, [this](const PrinterState& previous, const PrinterState& current) {
        _onPrinterStateChanged(previous, current);
    });
    _bloc.listenEffects(this, [](const Notice& notice) { AppSnackbar::show(notice); });
    // The page starts from the bloc's current state instead of waiting for its first change.
    _rebuildTiles(_bloc.state().printers);
    _render(_bloc.state());
}

QWidget* PrinterSetupPage::_buildBody()
{
    _toolbar = new PrinterSetupToolbar;

    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("printerList"));
    _tileLayout = new QVBoxLayout(list);
    _tileLayout->setContentsMargins(0, 0, 0, endSpace);
    _tileLayout->setSpacing(tileSpacing);
    // A trailing stretch keeps the tiles at the top; _rebuildTiles inserts each tile in front of
    // it.
    _tileLayout->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("printerScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget "
                                         "{ background: transparent; }"));
    scroll->setWidget(list);
    _listView = scroll;

    // The stack holds the empty state and the list; _render switches between them.
    _body = new QStackedWidget;
    _body->addWidget(_buildEmptyState());
    _body->addWidget(_listView);

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(_toolbar);
    layout->addWidget(_body, 1);
    return content;
}

QWidget* PrinterSetupPage::_buildEmptyState()
{
    _emptyView = new QWidget;
    _emptyView->setObjectName(QStringLiteral("printersEmpty"));
    _emptyGlyph = new QLabel(_emptyView);
    _emptyText = new QLabel(_emptyView);
    _emptyText->setObjectName(QStringLiteral("printersEmptyText"));
    FontPalette::apply(_emptyText, FontPalette::h16w600(this));
    _emptyScanButton = scanButton(QStringLiteral("emptyScanButton"), _emptyView);
    connect(_emptyScanButton, &QPushButton::clicked, this, &PrinterSetupPage::_requestScan);

    auto* layout = new QVBoxLayout(_emptyView);
    layout->setSpacing(14);
    layout->addStretch();
    layout->addWidget(_emptyGlyph, 0, Qt::AlignHCenter);
    layout->addWidget(_emptyText, 0, Qt::AlignHCenter);
    layout->addWidget(_emptyScanButton, 0, Qt::AlignHCenter);
    layout->addStretch(2);
    return _emptyView;
}

void PrinterSetupPage::_onPrinterStateChanged(const PrinterState& previous,
                                              const PrinterState& current)
{
    // Tiles are remade only when the list itself differs; other changes just re-render the
    // existing tiles.
    if (current.printers != previous.printers) {
        _rebuildTiles(current.printers);
    }
    _render(current);
}

void PrinterSetupPage::_rebuildTiles(const QList<PrinterSetupDevice>& printers)
{
    // Deleting a tile also removes it from the layout, leaving only the stretch before the new
    // tiles go in.
    qDeleteAll(_tiles);
    _tiles.clear();
    for (const PrinterSetupDevice& printer : printers) {
        auto* tile = new PrinterTile(printer);
        const QString id = printer.id();
        // Each handler captures its printer by value, so the event carries the device as it was
        // when the tile was built.
        connect(tile, &PrinterTile::toggled, this, [this, id] { _toggle(id); });
        connect(tile, &PrinterTile::connectClicked, this,
                [this, printer] { _bloc.add(PrinterEvent::ConnectRequested{printer}); });
        connect(tile, &PrinterTile::disconnectClicked, this,
                [this, printer] { _bloc.add(PrinterEvent::DisconnectRequested{printer}); });
        connect(tile, &PrinterTile::testPrintClicked, this,
                [this, printer] { _bloc.add(PrinterEvent::TestPrintRequested{printer}); });
        connect(tile, &PrinterTile::removeClicked, this,
                [this, printer] { _bloc.add(PrinterEvent::PrinterRemoved{printer}); });
        connect(tile, &PrinterTile::ticketFormatChosen, this, [this, printer](TicketFormat format) {
            _bloc.add(PrinterEvent::TicketFormatChanged{printer, format});
        });
        // Inserting at count() - 1 puts the tile just before the stretch: with two tiles and the
        // stretch, count() is 3 and the third tile goes to index 2.
        _tileLayout->insertWidget(_tileLayout->count() - 1, tile);
        _tiles << tile;
    }
}

void PrinterSetupPage::_render(const PrinterState& state)
{
    // Until the bloc fills availableScanTypes, the toolbar offers what the service supports.
    const QList<PrinterKind> offered = state.availableScanTypes.isEmpty()
                                           ? _service.supportedPrinterTypes()
                                           : state.availableScanTypes;
    _toolbar->render(state, offered);

    const bool empty = state.printers.isEmpty();
    _body->setCurrentWidget(empty ? _emptyView : _listView);
    if (empty) {
        const char32_t glyph = state.isScanning ? PrinterGlyphs::search : PrinterGlyphs::printerOff;
        _emptyGlyph->setPixmap(MaterialGlyph::icon(glyph, AppColors::greyText, 56).pixmap(56, 56));
        _emptyText->setText(state.isScanning ? QStringLiteral("Scanning printers")
                                             : QStringLiteral("No printers found"));
        renderScanButton(*_emptyScanButton, state);
    }
    for (PrinterTile* tile : std::as_const(_tiles)) {
        // At most one tile is expanded, since every tile is compared against a single optional id.
        tile->render(state, _expandedPrinterId == tile->printer().id());
    }
}

void PrinterSetupPage::_toggle(const QString& printerId)
{
    // Clicking the open tile closes it; clicking another moves the expansion there.
    if (_expandedPrinterId == printerId) {
        _expandedPrinterId.reset();
    } else {
        _expandedPrinterId = printerId;
    }
    _render(_bloc.state());
}

void PrinterSetupPage::_requestScan()
{
    _expandedPrinterId.reset();
    _bloc.add(PrinterEvent::ScanRequested{});
    _render(_bloc.state());
}

void PrinterSetupPage::_openAddDialog()
{
    auto* dialog = new AddNetworkPrinterDialog(this);
    QCoro::connect(
        showAppDialog(dialog), this,
        [this, guarded = QPointer<AddNetworkPrinterDialog>(dialog)](std::optional<int> answer) {
            // The dialog is parented to the page and may be gone when the answer arrives; QPointer
            // turns that case into an early return.
            if (guarded == nullptr) {
                return;
            }
            // The printer is copied out before deleteLater schedules the dialog's deletion.
            const std::optional<PrinterSetupDevice> added = guarded->printer();
            guarded->deleteLater();
            // A dismissed dialog, or an answer with no printer, adds nothing.
            if (answer != AddNetworkPrinterDialog::addedCode || !added) {
                return;
            }
            // Opened at once, so "Connect" is one click away.
            _expandedPrinterId = added->id();
            _bloc.add(PrinterEvent::PrinterAdded{*added});
            // Rendered directly, since the expanded id is page state that the bloc does not know
            // of.
            _render(_bloc.state());
        });
}
