/*
 * Builds the bar above the printer list and repaints it from a PrinterState, together with the two
 * free scan-button helpers that the toolbar and the empty list share. The constructor creates
 * every child once and turns user input into three signals: an interface chosen, a scan click and
 * an add click. The owner calls render with each new state and the interfaces on offer. render
 * refills the interface drop-down with its signals blocked, so a repaint never comes back as a
 * user choice. The full status text is kept in _statusText so that resizeEvent can cut it again to
 * a new width.
 */
#include "features/printer_setup/view/printer_setup_toolbar.h"

#include "features/printer_setup/bloc/printer_bloc.h"
#include "features/printer_setup/view/printer_glyphs.h"
#include "shared/ui/app_colors.h"
#include "shared/ui/font_palette.h"
#include "shared/ui/material_glyph.h"
#include "shared/ui/spinner_button.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Gives "Not scanned" until a scan has happened. After that it shows only the time of day in the
// locale's short format, such as "Last scan 14:05"; the date is dropped.
QString lastScanText(const std::optional<Instant>& lastScanAt)
{
    if (!lastScanAt) {
        return QStringLiteral("Not scanned");
    }
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(lastScanAt->time_since_epoch())
            .count();
    const QTime time = QDateTime::fromMSecsSinceEpoch(milliseconds).time();
    return QStringLiteral("Last scan ") + QLocale().toString(time, QLocale::ShortFormat);
}

// A fixed label that shows the glyph as a size×size pixmap. It is drawn once and never repainted.
QLabel* glyphLabel(char32_t glyph, const QColor& color, int size, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(MaterialGlyph::icon(glyph, color, size).pixmap(size, size));
    return label;
}

} // namespace

// Starts in the idle "Scan" look. renderScanButton switches the text and spinner on every render.
SpinnerButton* scanButton(const QString& objectName, QWidget* parent)
{
    return new SpinnerButton(QStringLiteral("Scan"), PrinterGlyphs::search, AppColors::surface,
                             objectName, parent);
}

// The first render argument follows isScanning and drives the spinner. The second keeps the button
// enabled only while hasRunningAction is false.
void renderScanButton(SpinnerButton& button, const PrinterState& state)
{
    button.setLabel(state.isScanning ? QStringLiteral("Scanning") : QStringLiteral("Scan"));
    button.render(state.isScanning, !state.hasRunningAction());
}

PrinterSetupToolbar::PrinterSetupToolbar(QWidget* parent)
    : QFrame(parent)
    , _status(new QLabel(this))
    , _countPill(new QLabel(this))
    , _typeSelector(new QComboBox(this))
    , _scanButton(scanButton(QStringLiteral("toolbarScanButton"), this))
    , _addButton(new QPushButton(QStringLiteral("Add network printer"), this))
{
    setObjectName(QStringLiteral("printerSetupToolbar"));
    // Plain text, so a status string from the bloc is never read as rich-text markup.
    _status->setTextFormat(Qt::PlainText);
    setStyleSheet(QStringLiteral("#printerSetupToolbar { background: %1; border: 1px solid %2; "
                                 "border-radius: 16px; }")
                      .arg(AppColors::surface.name(), AppColors::outline.name()));

    auto* title = new QLabel(QStringLiteral("Available Printers"), this);
    title->setObjectName(QStringLiteral("printerToolbarTitle"));
    FontPalette::apply(title, FontPalette::h16w600(this));
    _status->setObjectName(QStringLiteral("printerScanStatus"));
    FontPalette::apply(_status, FontPalette::body12(this));
    // One line, cut with an ellipsis in resizeEvent; a long status must not widen the bar.
    _status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    _countPill->setObjectName(QStringLiteral("printerCountPill"));
    FontPalette::apply(_countPill, FontPalette::label12(this));
    _countPill->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: %2; border-radius: 10px; "
                       "padding: 4px 10px; }")
            .arg(AppColors::pageBackground.name(), AppColors::primary.name()));

    _typeSelector->setObjectName(QStringLiteral("printerTypeSelector"));
    _typeSelector->setAccessibleDescription(QStringLiteral("Printer interface"));
    _typeSelector->setMinimumWidth(150);

    _addButton->setObjectName(QStringLiteral("addNetworkPrinterButton"));
    _addButton->setAccessibleName(_addButton->text());
    _addButton->setIcon(MaterialGlyph::icon(PrinterGlyphs::add, AppColors::primary, 20));
    // Outlined: scanning stays the screen's main action.
    _addButton->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: 2px solid %2; }"
                       "QPushButton:hover { background: %3; }"
                       "QPushButton:disabled { color: %4; border-color: %5; }")
            .arg(AppColors::surface.name(), AppColors::primary.name(),
                 AppColors::pageBackground.name(), AppColors::greyText.name(),
                 AppColors::divider.name()));

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(title);
    texts->addWidget(_status);

    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(glyphLabel(PrinterGlyphs::printerIcon, AppColors::primary, 28, this));
    top->addLayout(texts, 1);
    top->addWidget(_countPill, 0, Qt::AlignVCenter);

    auto* controls = new QHBoxLayout;
    controls->setSpacing(12);
    controls->addWidget(_typeSelector);
    controls->addStretch();
    controls->addWidget(_addButton);
    controls->addWidget(_scanButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(12);
    layout->addLayout(top);
    layout->addLayout(controls);

    // The item data holds the PrinterKind as an int, set in render, and is cast back here.
    // activated fires only on a user's pick, so render's programmatic refills do not emit
    // scanTypeChosen.
    connect(_typeSelector, &QComboBox::activated, this, [this](int index) {
        emit scanTypeChosen(static_cast<PrinterKind>(_typeSelector->itemData(index).toInt()));
    });
    connect(_scanButton, &QPushButton::clicked, this, &PrinterSetupToolbar::scanClicked);
    connect(_addButton, &QPushButton::clicked, this, &PrinterSetupToolbar::addClicked);
}

void PrinterSetupToolbar::render(const PrinterState& state, const QList<PrinterKind>& offered)
{
    const bool idle = !state.hasRunningAction();
    // For example "Found 2 printers | Last scan 14:05". The full string is kept for the tooltip
    // and for re-cutting on resize.
    _statusText = state.scanStatus + QStringLiteral(" | ") + lastScanText(state.lastScanAt);
    // Elided to the label's current width. resizeEvent repeats this whenever the width changes.
    _status->setText(
        _status->fontMetrics().elidedText(_statusText, Qt::ElideRight, _status->width()));
    _status->setToolTip(_statusText);

    // Gives "0 printers", "1 printer", "3 printers": only a count of exactly one takes the
    // singular.
    const qsizetype count = state.printers.size();
    _countPill->setText(
        QStringLiteral("%1 %2").arg(count).arg(count == 1 ? "printer" : "printers"));

    // The state's effective scan type wins. Without one, the first offered kind is shown; with
    // nothing offered, there is no selection.
    const std::optional<PrinterKind> chosen =
        state.effectiveScanType()
            ? state.effectiveScanType()
            : (offered.isEmpty() ? std::nullopt : std::optional(offered.first()));
    // Holds back the combo box's signals while it is cleared and refilled, until the end of
    // render.
    const QSignalBlocker quiet(_typeSelector);
    _typeSelector->clear();
    for (const PrinterKind kind : offered) {
        _typeSelector->addItem(
            MaterialGlyph::icon(PrinterGlyphs::forKind(kind), AppColors::primary, 20),
            PrinterBloc::kindLabel(kind), static_cast<int>(kind));
    }
    // findData returns -1 when the chosen kind is not among the offered ones, so the selector then
    // shows nothing.
    _typeSelector->setCurrentIndex(chosen ? _typeSelector->findData(static_cast<int>(*chosen))
                                          : -1);
    // The interface cannot change while any action runs.
    _typeSelector->setEnabled(idle);

    renderScanButton(*_scanButton, state);
    // A scan ends with its own list, which would drop a printer added meanwhile.
    _addButton->setEnabled(!state.isScanning);
}

void PrinterSetupToolbar::resizeEvent(QResizeEvent* event)
{
    // The base class handles the resize first, then the kept full text is cut to the label's
    // width.
    QFrame::resizeEvent(event);
    _status->setText(
        _status->fontMetrics().elidedText(_statusText, Qt::ElideRight, _status->width()));
}
