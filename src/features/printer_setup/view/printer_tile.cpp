/*
 * Builds one expandable printer row and repaints it from the shared PrinterState. The constructor
 * stacks three parts: a clickable header, a row of action buttons and the ticket-format choices.
 * Each part is built once by its own _build method, which also stores the child pointers that
 * render needs. Clicks are only forwarded as signals; the owner decides what happens and calls
 * render with the new state and whether this row is expanded. render works out connected, selected
 * and locked for this printer's id and sets the frame, pill, buttons and choices from those three
 * values.
 */
#include "features/printer_setup/view/printer_tile.h"

#include "features/printer_setup/bloc/printer_state.h"
#include "features/printer_setup/view/printer_glyphs.h"
#include "shared/ui/app_colors.h"
#include "shared/ui/font_palette.h"
#include "shared/ui/material_glyph.h"
#include "shared/ui/spinner_button.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The selected look uses the primary colour for both the frame and the pill.
const QColor selectedBlue = AppColors::primary;

// A drop-down with its label as buddy and description, so screen readers name it.
QComboBox* labelledChoice(const QString& label, const QString& objectName, QWidget* parent,
                          QHBoxLayout* row)
{
    // The caption is added before the drop-down in the caller's row. setBuddy ties the caption to
    // the drop-down.
    auto* caption = new QLabel(label, parent);
    FontPalette::apply(caption, FontPalette::body12(parent));
    auto* choice = new QComboBox(parent);
    choice->setObjectName(objectName);
    choice->setAccessibleDescription(label);
    caption->setBuddy(choice);
    row->addWidget(caption);
    row->addWidget(choice);
    return choice;
}

// findData gives -1 for a value that is not among the items, which clears the selection.
void selectData(QComboBox* choice, int value) { choice->setCurrentIndex(choice->findData(value)); }

// Mouse-transparent, so a click on a glyph inside the header still reaches the header button.
QLabel* glyphLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

void setGlyph(QLabel* label, char32_t glyph, const QColor& colour, int size)
{
    label->setPixmap(MaterialGlyph::icon(glyph, colour, size).pixmap(size, size));
}

// A rounded label in a light tint of `colour`.
QString pillStyle(const QColor& colour)
{
    // name(QColor::HexArgb) writes the tint as #AARRGGBB, so its alpha reaches the style sheet;
    // plain name() would drop it.
    return QStringLiteral(
               "QLabel { background: %1; color: %2; border-radius: 10px; padding: 3px 10px; }")
        .arg(AppColors::withAlpha(colour, 28).name(QColor::HexArgb), colour.name());
}

} // namespace

PrinterTile::PrinterTile(PrinterSetupDevice printer, QWidget* parent)
    : QFrame(parent)
    , _printer(std::move(printer))
{
    // render's style sheet targets this object name through the #printerTile selector.
    setObjectName(QStringLiteral("printerTile"));
    setAccessibleName(_printer.name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    layout->addWidget(_buildHeader());
    layout->addWidget(_buildActions());
    layout->addWidget(_buildFormatChoices());
}

QWidget* PrinterTile::_buildFormatChoices()
{
    _formatChoices = new QWidget(this);
    _formatChoices->setObjectName(QStringLiteral("printerFormatChoices"));
    auto* row = new QHBoxLayout(_formatChoices);
    row->setContentsMargins(14, 0, 14, 14);
    row->setSpacing(8);
    _paper = labelledChoice(QStringLiteral("Paper"), QStringLiteral("paperWidthChoice"),
                            _formatChoices, row);
    // Each item stores its enum value as an int. _chosenFormat casts the int back and render
    // selects items by it, so the labels can change but the data must stay the enum values.
    _paper->addItem(QStringLiteral("80 mm (48 columns)"), int(PaperWidth::mm80));
    _paper->addItem(QStringLiteral("58 mm (32 columns)"), int(PaperWidth::mm58));
    row->addSpacing(12);
    _nonAsciiText = labelledChoice(QStringLiteral("Non-English text"),
                                   QStringLiteral("nonAsciiTextChoice"), _formatChoices, row);
    _nonAsciiText->addItem(QStringLiteral("Print as image"), int(NonAsciiText::image));
    _nonAsciiText->addItem(QStringLiteral("Send as UTF-8"), int(NonAsciiText::utf8));
    row->addSpacing(12);
    _drawer = labelledChoice(QStringLiteral("Cash drawer"), QStringLiteral("cashDrawerChoice"),
                             _formatChoices, row);
    _drawer->addItem(QStringLiteral("None"), int(CashDrawer::none));
    _drawer->addItem(QStringLiteral("Pin 2"), int(CashDrawer::pin2));
    _drawer->addItem(QStringLiteral("Pin 5"), int(CashDrawer::pin5));
    row->addStretch();

    // A pick in any of the three drop-downs emits the whole format, read from all three at once.
    // activated fires only on user picks, so render's selectData calls do not echo back.
    for (QComboBox* choice : {_paper, _nonAsciiText, _drawer}) {
        connect(choice, &QComboBox::activated, this,
                [this] { emit ticketFormatChosen(_chosenFormat()); });
    }
    return _formatChoices;
}

TicketFormat PrinterTile::_chosenFormat() const
{
    // A drop-down with no current item gives an invalid currentData. toInt turns that into 0,
    // which is cast to the enum value 0.
    return TicketFormat{.paper = static_cast<PaperWidth>(_paper->currentData().toInt()),
                        .nonAsciiText =
                            static_cast<NonAsciiText>(_nonAsciiText->currentData().toInt()),
                        .drawer = static_cast<CashDrawer>(_drawer->currentData().toInt())};
}

QWidget* PrinterTile::_buildHeader()
{
    // A button, so the whole header row takes clicks and keyboard focus. The style sheet strips
    // the button look, including on focus.
    _header = new QPushButton(this);
    _header->setObjectName(QStringLiteral("printerTileHeader"));
    _header->setAccessibleName(_printer.name);
    _header->setAccessibleDescription(_printer.detailLabel());
    _header->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; "
                                          "padding: 0; text-align: left; }"
                                          "QPushButton:focus { border: none; padding: 0; }"));
    _header->setMinimumHeight(68);

    auto* icon = glyphLabel(_header);
    setGlyph(icon, PrinterGlyphs::forInterface(_printer), AppColors::primary, 26);

    auto* name = new QLabel(_printer.name, _header);
    name->setObjectName(QStringLiteral("printerName"));
    FontPalette::apply(name, FontPalette::h16w600(this));
    auto* detail = new QLabel(_printer.detailLabel(), _header);
    detail->setObjectName(QStringLiteral("printerDetail"));
    FontPalette::apply(detail, FontPalette::body12(this));
    // Device names are shown as plain text, never as markup. The Ignored width policy lets a long
    // name be clipped instead of widening the tile, and mouse transparency keeps clicks on the
    // header.
    for (QLabel* line : {name, detail}) {
        line->setTextFormat(Qt::PlainText);
        line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(name);
    texts->addWidget(detail);

    // The interface badge is fixed at construction and stays grey whatever the state.
    auto* badge = new QLabel(_printer.interfaceLabel(), _header);
    badge->setObjectName(QStringLiteral("printerBadge"));
    FontPalette::apply(badge, FontPalette::label12(this));
    badge->setStyleSheet(pillStyle(AppColors::greyText));
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Holds the status glyph and text, which are filled in by render. It is hidden unless the
    // printer is connected or selected.
    _pillFrame = new QFrame(_header);
    _pillFrame->setObjectName(QStringLiteral("printerStatusPillFrame"));
    _pillFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
    _pillGlyph = glyphLabel(_pillFrame);
    _pill = new QLabel(_pillFrame);
    _pill->setObjectName(QStringLiteral("printerStatusPill"));
    FontPalette::apply(_pill, FontPalette::label12(this));
    auto* pillRow = new QHBoxLayout(_pillFrame);
    pillRow->setContentsMargins(8, 3, 10, 3);
    pillRow->setSpacing(4);
    pillRow->addWidget(_pillGlyph);
    pillRow->addWidget(_pill);

    // render sets the chevron: up when expanded, down when collapsed.
    _chevron = glyphLabel(_header);

    auto* row = new QHBoxLayout(_header);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(12);
    row->addWidget(icon);
    row->addLayout(texts, 1);
    row->addWidget(badge, 0, Qt::AlignVCenter);
    row->addWidget(_pillFrame, 0, Qt::AlignVCenter);
    row->addWidget(_chevron, 0, Qt::AlignVCenter);

    // Expansion is not stored here: the owner reacts to toggled and passes expanded back into
    // render.
    connect(_header, &QPushButton::clicked, this, &PrinterTile::toggled);
    return _header;
}

QWidget* PrinterTile::_buildActions()
{
    _actions = new QWidget(this);
    _actions->setObjectName(QStringLiteral("printerActions"));
    _testPrint = new SpinnerButton(QStringLiteral("Test Print"), PrinterGlyphs::receipt,
                                   AppColors::primary, QStringLiteral("testPrintButton"), _actions);
    _testPrint->useOutlinedStyle(AppColors::primary);
    _connect = new SpinnerButton(QStringLiteral("Connect"), PrinterGlyphs::link, AppColors::primary,
                                 QStringLiteral("connectButton"), _actions);
    _connect->useOutlinedStyle(AppColors::primary);
    _disconnect = new SpinnerButton(QStringLiteral("Disconnect"), PrinterGlyphs::linkOff,
                                    AppColors::error, QStringLiteral("disconnectButton"), _actions);
    _disconnect->useOutlinedStyle(AppColors::error);
    _remove = new SpinnerButton(QStringLiteral("Remove"), PrinterGlyphs::deleteOutline,
                                AppColors::error, QStringLiteral("removePrinterButton"), _actions);
    _remove->useOutlinedStyle(AppColors::error);

    auto* row = new QHBoxLayout(_actions);
    row->setContentsMargins(14, 0, 14, 14);
    row->setSpacing(12);
    row->addWidget(_testPrint);
    row->addWidget(_connect);
    row->addWidget(_disconnect);
    row->addWidget(_remove);
    row->addStretch();

    connect(_testPrint, &QPushButton::clicked, this, &PrinterTile::testPrintClicked);
    connect(_connect, &QPushButton::clicked, this, &PrinterTile::connectClicked);
    connect(_disconnect, &QPushButton::clicked, this, &PrinterTile::disconnectClicked);
    connect(_remove, &QPushButton::clicked, this, &PrinterTile::removeClicked);
    return _actions;
}

// Recomputes the whole row on every call, so it is cheap to run after any state change.
void PrinterTile::render(const PrinterState& state, bool expanded)
{
    const QString id = _printer.id();
    const bool connected = state.isConnected(_printer);
    // A connected printer is never counted as selected. For example, a connected printer that is
    // also the selected one gets a 2px success-coloured frame and the "Connected" pill, never
    // "Selected".
    const bool selected = !connected && state.isSelected(_printer);

    // Success colour when connected, primary when selected, outline otherwise. The border is 2px
    // only when connected, 1px otherwise.
    const QColor frame = connected  ? AppColors::success
                         : selected ? selectedBlue
                                    : AppColors::outline;
    setStyleSheet(
        QStringLiteral(
            "#printerTile { background: %1; border: %2px solid %3; border-radius: 16px; }")
            .arg(AppColors::surface.name())
            .arg(connected ? 2 : 1)
            .arg(frame.name()));

    // The pill's contents are only rewritten when it will be shown. When hidden, it keeps its old
    // text out of sight.
    if (connected || selected) {
        const QColor colour = connected ? AppColors::success : selectedBlue;
        _pillFrame->setStyleSheet(
            QStringLiteral("#printerStatusPillFrame { background: %1; border-radius: 10px; }"
                           "QLabel { color: %2; }")
                .arg(AppColors::withAlpha(colour, 28).name(QColor::HexArgb), colour.name()));
        setGlyph(_pillGlyph, connected ? PrinterGlyphs::checkCircle : PrinterGlyphs::radioChecked,
                 colour, 14);
        _pill->setText(connected ? QStringLiteral("Connected") : QStringLiteral("Selected"));
    }
    _pillFrame->setVisible(connected || selected);
    setGlyph(_chevron, expanded ? PrinterGlyphs::expandLess : PrinterGlyphs::expandMore,
             AppColors::greyText, 24);

    _actions->setVisible(expanded);
    // Any running action in the bloc, or this printer being busy or test-printing, disables every
    // control in the row.
    const bool locked =
        state.hasRunningAction() || state.busyPrinterId == id || state.testingPrinterId == id;
    // Spins while this printer is test-printing. It is enabled only for a connected printer when
    // nothing is locked.
    _testPrint->render(state.testingPrinterId == id, !locked && connected);
    // Exactly one of Connect and Disconnect is visible. The visible one spins while this printer
    // is busy.
    _connect->setVisible(!connected);
    _disconnect->setVisible(connected);
    _connect->render(state.busyPrinterId == id && !connected, !locked);
    _disconnect->render(state.busyPrinterId == id && connected, !locked);
    // Only a printer added by hand, and only while it is not connected, can be removed. The button
    // never spins.
    _remove->setVisible(!connected && state.isAddedByHand(_printer));
    _remove->render(false, !locked);

    // Format choices appear only in an expanded row whose printer is connected or selected.
    _formatChoices->setVisible(expanded && (connected || selected));
    // Set from the state's ticketFormat on every render, so every tile shows the same values. A
    // pick the state does not take up is undone on the next render.
    selectData(_paper, int(state.ticketFormat.paper));
    selectData(_nonAsciiText, int(state.ticketFormat.nonAsciiText));
    selectData(_drawer, int(state.ticketFormat.drawer));
    _paper->setEnabled(!locked);
    _nonAsciiText->setEnabled(!locked);
    _drawer->setEnabled(!locked);
}
