/*
 * Builds the gradient header, which holds a title block, a download button, a print button and a
 * date button. The header forwards each button's click as its own signal and knows nothing about
 * what happens next. render() is the only place state reaches these widgets: it switches both
 * output buttons together between idle and busy, and writes the shown date as an ISO day.
 */
#include "features/report/view/reports_header.h"

#include "features/report/bloc/reports_state.h"
#include "shared/ui/app_colors.h"
#include "shared/ui/font_palette.h"
#include "shared/ui/material_glyph.h"
#include "shared/ui/spinner_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr char32_t analyticsGlyph = 0xEF3E;
constexpr char32_t pdfGlyph = 0xE415;
constexpr char32_t printGlyph = 0xE8AD;
constexpr char32_t calendarGlyph = 0xE935;

// These are kept as constants because render() puts them back on the buttons once neither output
// is busy.
const QString downloadLabel = QStringLiteral("Download report as PDF");
const QString printLabel = QStringLiteral("Print Report");

// White buttons on the coloured header. The 2-pixel border and 16-pixel padding put the glyph
// where SpinnerButton puts its spinner.
QString outputButtonStyle()
{
    // %1 fills both the background and the border, so the border is invisible at rest. Hover
    // changes both to the page background together, and the disabled look uses the divider and
    // grey text colours.
    return QStringLiteral("QPushButton { background: %1; color: %2; border: 2px solid %1; "
                          "border-radius: 12px; padding: 10px 16px; }"
                          "QPushButton:hover { background: %3; border-color: %3; }"
                          "QPushButton:disabled { background: %4; color: %5; border-color: %4; }")
        .arg(AppColors::surface.name(), AppColors::primary.name(), AppColors::pageBackground.name(),
             AppColors::divider.name(), AppColors::greyText.name());
}

} // namespace

ReportsHeader::ReportsHeader(QWidget* parent)
    : QFrame(parent)
    , _download(new SpinnerButton(downloadLabel, pdfGlyph, AppColors::primary,
                                  QStringLiteral("downloadReportButton")))
    , _print(new SpinnerButton(printLabel, printGlyph, AppColors::primary,
                               QStringLiteral("printReportButton")))
    , _date(new QPushButton)
{
    setObjectName(QStringLiteral("reportsHeader"));
    // The #reportsHeader ID selector keeps the gradient on this frame alone; without it, the rule
    // would cascade to the labels and buttons inside.
    setStyleSheet(QStringLiteral("#reportsHeader { border-radius: 16px; background: "
                                 "qlineargradient(x1: 0, y1: 0, x2: 1, y2: 1, stop: 0 %1, "
                                 "stop: 1 %2); }")
                      .arg(AppColors::primary.name(), AppColors::secondary.name()));

    // Both output buttons share one style and cursor, so they look identical apart from their
    // glyph and label.
    for (SpinnerButton* button : {_download, _print}) {
        button->setStyleSheet(outputButtonStyle());
        button->setCursor(Qt::PointingHandCursor);
    }
    // These are signal-to-signal connections: a click is re-emitted as the header's own signal for
    // the page to handle.
    connect(_download, &QPushButton::clicked, this, &ReportsHeader::downloadClicked);
    connect(_print, &QPushButton::clicked, this, &ReportsHeader::printClicked);

    _date->setObjectName(QStringLiteral("reportDateButton"));
    _date->setCursor(Qt::PointingHandCursor);
    _date->setIcon(MaterialGlyph::icon(calendarGlyph, AppColors::surface, 18));
    _date->setIconSize(QSize(18, 18));
    // The date button sits as a translucent surface-colour pill on the gradient, and hover swaps
    // it to the second, different cssRgba tint.
    _date->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; "
                                        "border-radius: 10px; padding: 8px 14px; }"
                                        "QPushButton:hover { background: %3; }")
                             .arg(AppColors::cssRgba(AppColors::surface, 16),
                                  AppColors::surface.name(),
                                  AppColors::cssRgba(AppColors::surface, 26)));
    connect(_date, &QPushButton::clicked, this, &ReportsHeader::dateClicked);

    auto* topRow = new QHBoxLayout;
    topRow->setSpacing(12);
    topRow->addWidget(_buildTitle(), 1);
    topRow->addWidget(_download);
    topRow->addWidget(_print);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(16);
    layout->addLayout(topRow);
    // AlignLeft keeps the date button at its natural width instead of stretching it across the
    // header.
    layout->addWidget(_date, 0, Qt::AlignLeft);
}

// Returns a parentless widget; adding it to the top row's layout reparents it into the header.
QWidget* ReportsHeader::_buildTitle()
{
    auto* icon = new QLabel;
    icon->setFixedSize(48, 48);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(MaterialGlyph::icon(analyticsGlyph, AppColors::surface, 28).pixmap(28, 28));
    icon->setStyleSheet(QStringLiteral("background: %1; border-radius: 12px;")
                            .arg(AppColors::cssRgba(AppColors::surface, 18)));

    auto* title = new QLabel(QStringLiteral("Sales Dashboard"));
    // This takes the font from the palette style but replaces its colour with the surface colour,
    // so the title reads on the coloured header.
    FontPalette::apply(title, {FontPalette::h20w700(this).font, AppColors::surface});
    auto* subtitle = new QLabel(QStringLiteral("Track sales & performance"));
    QColor soft = AppColors::surface;
    // An alpha of 0.8 makes the subtitle slightly fainter than the title while keeping the same
    // hue.
    soft.setAlphaF(0.8F);
    FontPalette::apply(subtitle, {FontPalette::body14(this).font, soft});

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(title);
    texts->addWidget(subtitle);

    auto* block = new QWidget;
    auto* layout = new QHBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    layout->addWidget(icon);
    layout->addLayout(texts, 1);
    return block;
}

void ReportsHeader::render(const ReportsState& state, QDate shownDate)
{
    // Outputs never overlap: either one running holds both buttons.
    const bool busy = state.isDownloading || state.isPrintingReport;
    // Both labels change together. For example, when isPrintingReport alone is true, the download
    // button reads "Processing..." and the print button reads "Printing...".
    _download->setLabel(busy ? QStringLiteral("Processing...") : downloadLabel);
    _print->setLabel(busy ? QStringLiteral("Printing...") : printLabel);
    // Both buttons get the same flags, so a running download also blocks printing, and a running
    // print also blocks downloading.
    _download->render(busy, !busy);
    _print->render(busy, !busy);

    // The day is written as, for example, "2024-03-05", and the same text serves as the button's
    // accessible name.
    const QString date = shownDate.toString(QStringLiteral("yyyy-MM-dd"));
    _date->setText(date);
    _date->setAccessibleName(date);
}
