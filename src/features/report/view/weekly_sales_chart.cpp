/*
 * Paints a bar chart of a short sales series inside a widget, with a heading and a peak badge
 * above it. showLoadedSeries stores the bars, finds the peak and restarts a growth animation whose
 * progress scales every bar's height on each paint. Pointer events map a position to a bar through
 * _barAt and _setTouched, which run a second animation that eases the touched bar wider and the
 * others back. The geometry comes from _plotSpace, an empty child that only reserves room, so
 * every paint and hit test derives the bars area from its current geometry. When no amount is
 * above zero, a "No sales data available" label replaces the plot and nothing is painted.
 */
#include "features/report/view/weekly_sales_chart.h"

#include "shared/ui/app_colors.h"
#include "shared/ui/font_palette.h"
#include "shared/ui/material_glyph.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {

constexpr char32_t trendingUpGlyph = 0xE8E5;
constexpr double barRadius = 8;

const QColor amber = QColor::fromRgb(0xFFB703);
const QColor orange = QColor::fromRgb(0xFF6B35);
const QColor deepBlue = QColor::fromRgb(0x0077B6);
const QColor lightBlue = QColor::fromRgb(0x00B4D8);
// The primary colour's light container tone.
const QColor primaryContainer = QColor::fromRgb(0xDCE1FF);
// Amber text stays readable on white a shade darker than the bars.
const QColor amberText = QColor::fromRgb(0xD97706);

// A bar with rounded top corners and a square foot.
QPainterPath barPath(const QRectF& bar)
{
    // The radius never exceeds half the width or the full height, so a short or narrow bar still
    // gets a well-formed outline; a bar 3 px tall gets corners of radius 3.
    const double radius = std::min({barRadius, bar.width() / 2, bar.height()});
    QPainterPath path;
    path.moveTo(bar.bottomLeft());
    path.lineTo(bar.left(), bar.top() + radius);
    // Each corner is a quadratic curve that uses the corner point itself as its control point.
    path.quadTo(bar.topLeft(), QPointF(bar.left() + radius, bar.top()));
    path.lineTo(bar.right() - radius, bar.top());
    path.quadTo(bar.topRight(), QPointF(bar.right(), bar.top() + radius));
    path.lineTo(bar.bottomRight());
    path.closeSubpath();
    return path;
}

// The font arrives by value, so the caller's font is left untouched and a changed copy is
// returned.
QFont weighted(QFont font, QFont::Weight weight)
{
    font.setWeight(weight);
    return font;
}

} // namespace

WeeklySalesChart::WeeklySalesChart(QWidget* parent)
    : QWidget(parent)
    , _controller(new QVariantAnimation(this))
    , _touchController(new QVariantAnimation(this))
    , _emptyText(new QLabel(QStringLiteral("No sales data available")))
    , _plotSpace(new QWidget)
{
    setObjectName(QStringLiteral("weeklySalesChart"));
    // Tracking delivers move events with no button held, so hovering alone highlights a bar.
    setMouseTracking(true);
    _controller->setStartValue(0.0);
    _controller->setEndValue(1.0);
    _controller->setDuration(static_cast<int>(growthDuration.count()));
    _controller->setEasingCurve(QEasingCurve::OutCubic);
    // The growth animation runs from 0 to 1 on an ease-out curve; each step becomes _grow, which
    // painting multiplies into every bar's amount.
    connect(_controller, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        _grow = value.toDouble();
        update();
    });
    _touchController->setStartValue(0.0);
    _touchController->setEndValue(1.0);
    _touchController->setDuration(static_cast<int>(touchDuration.count()));
    // Each step moves every bar from where it stood when the touch changed, towards 1 for the
    // touched bar and 0 for the rest, so a half-widened bar narrows from its current width rather
    // than jumping.
    connect(_touchController, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) {
                const double progress = value.toDouble();
                for (int i = 0; i < _widening.size(); ++i) {
                    const double target = _touchedIndex == i ? 1.0 : 0.0;
                    _widening[i] = _wideningFrom.at(i) + (target - _wideningFrom.at(i)) * progress;
                }
                update();
            });

    _emptyText->setObjectName(QStringLiteral("chartNoSales"));
    _emptyText->setAlignment(Qt::AlignCenter);
    FontPalette::apply(_emptyText, FontPalette::body14(this));
    _emptyText->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::greyText.name()));
    // Mouse events pass through the placeholder to this widget, where _barAt interprets them.
    _plotSpace->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(_buildHeading());
    // Both take the same stretch; _renderHeading keeps exactly one of them visible.
    layout->addWidget(_emptyText, 1);
    layout->addWidget(_plotSpace, 1);
    // This must run after _buildHeading, because it dereferences the badge and its text, which
    // that call creates.
    _renderHeading();
}

QWidget* WeeklySalesChart::_buildHeading()
{
    auto* title = new QLabel(QStringLiteral("Weekly Sales"));
    FontPalette::apply(title, FontPalette::h16w600(this));
    auto* subtitle = new QLabel(QStringLiteral("Last 4 days"));
    FontPalette::apply(subtitle, FontPalette::body12(this));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(title);
    titles->addWidget(subtitle);

    // The badge and its text are kept as members so _renderHeading can show, hide and relabel
    // them.
    _peakBadge = new QFrame;
    _peakBadge->setObjectName(QStringLiteral("chartPeakBadge"));
    _peakBadge->setStyleSheet(
        QStringLiteral("#chartPeakBadge { background: %1; border-radius: 12px; }")
            .arg(AppColors::cssRgba(amber, 18)));
    auto* glyph = new QLabel;
    glyph->setPixmap(MaterialGlyph::icon(trendingUpGlyph, amberText, 16).pixmap(16, 16));
    _peakText = new QLabel;
    _peakText->setObjectName(QStringLiteral("chartPeakText"));
    _peakText->setFont(weighted(FontPalette::label12(this).font, QFont::Bold));
    _peakText->setStyleSheet(QStringLiteral("color: %1;").arg(amberText.name()));
    auto* badge = new QHBoxLayout(_peakBadge);
    badge->setContentsMargins(10, 5, 10, 5);
    badge->setSpacing(4);
    badge->addWidget(glyph);
    badge->addWidget(_peakText);

    auto* heading = new QWidget;
    heading->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(heading);
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(titles);
    row->addStretch();
    row->addWidget(_peakBadge, 0, Qt::AlignVCenter);
    return heading;
}

void WeeklySalesChart::showLoadedSeries(const QList<WeeklySalesDataModel>& bars)
{
    _bars = bars;
    _peak = _peakIndex(bars);
    // A touched index past the end of the new series is dropped before _widening is resized and
    // indexed with it.
    if (_touchedIndex && *_touchedIndex >= _bars.size()) {
        _touchedIndex.reset();
    }
    // Stopping the touch animation first keeps its step handler from reading the old _wideningFrom
    // against a resized _widening.
    _touchController->stop();
    _widening = QList<double>(_bars.size(), 0.0);
    if (_touchedIndex) {
        // A bar that stays touched is set to full width at once, without animating.
        _widening[*_touchedIndex] = 1.0;
    }
    _renderHeading();
    // Restarting from zero replays the growth even when the series is unchanged.
    _controller->stop();
    _grow = 0;
    _controller->start();
    update();
}

void WeeklySalesChart::_renderHeading()
{
    _peakBadge->setVisible(_peak.has_value());
    if (_peak) {
        // The badge reads "Peak: " followed by the peak bar's label.
        _peakText->setText(QStringLiteral("Peak: ") + _bars.at(*_peak).label);
    }
    const bool hasSales = _hasSales();
    _emptyText->setVisible(!hasSales);
    _plotSpace->setVisible(hasSales);
}

bool WeeklySalesChart::_hasSales() const
{
    return std::any_of(_bars.begin(), _bars.end(),
                       [](const WeeklySalesDataModel& bar) { return bar.amount > 0; });
}

double WeeklySalesChart::_maxAmount(const QList<WeeklySalesDataModel>& bars)
{
    double max = 0;
    for (const WeeklySalesDataModel& bar : bars) {
        max = std::max(max, bar.amount);
    }
    return max;
}

double WeeklySalesChart::_chartMaxY(double maxAmount)
{
    // The axis top sits a quarter above the largest amount, so 800 gives 1000; with no sales it
    // falls back to 100.
    return maxAmount > 0 ? maxAmount * 1.25 : 100;
}

double WeeklySalesChart::_horizontalInterval(double maxAmount)
{
    // The step is a quarter of the maximum: 800 gives 200, so grid lines fall at 200, 400, 600,
    // 800 and 1000. With no sales the step is 20.
    const double step = maxAmount / 4;
    return step > 0 ? step : 20;
}

std::optional<int> WeeklySalesChart::_peakIndex(const QList<WeeklySalesDataModel>& bars)
{
    // A series with nothing above zero, an empty one included, has no peak.
    if (_maxAmount(bars) <= 0) {
        return std::nullopt;
    }
    int peak = 0;
    for (int i = 0; i < bars.size(); ++i) {
        // ">=" lets a later equal amount take over: amounts 5, 9, 9, 2 give index 2.
        if (bars.at(i).amount >= bars.at(peak).amount) {
            peak = i;
        }
    }
    return peak;
}

QString WeeklySalesChart::_fmt(double amount)
{
    // The lookahead matches a digit that is followed by whole groups of three up to the end, and a
    // comma goes after it: 150000 becomes 150,000 and 1234567 becomes 1,234,567.
    static const QRegularExpression everyThirdDigit(QStringLiteral("(\\d)(?=(\\d{3})+$)"));
    // The amount is rounded to a whole number before grouping, so no decimal part reaches the
    // pattern.
    QString digits = QString::number(std::round(amount), 'f', 0);
    return QStringLiteral("₹") + digits.replace(everyThirdDigit, QStringLiteral("\\1,"));
}

QString WeeklySalesChart::_shortFmt(double amount)
{
    // 150000 gives "1.5L", 1234 gives "1.2K", and amounts under 1000 print as whole numbers.
    if (amount >= 100000) {
        return QString::number(amount / 100000, 'f', 1) + QLatin1Char('L');
    }
    if (amount >= 1000) {
        return QString::number(amount / 1000, 'f', 1) + QLatin1Char('K');
    }
    return QString::number(amount, 'f', 0);
}

QRectF WeeklySalesChart::_barsArea() const
{
    // The left strip holds the value labels and the bottom strip holds the day labels.
    return QRectF(_plotSpace->geometry()).adjusted(leftAxisWidth, 0, 0, -bottomAxisHeight);
}

double WeeklySalesChart::_barCentre(int index) const
{
    const QRectF area = _barsArea();
    // Each bar owns an equal slot: with a width of 400 and four bars, bar 1 is centred 150 px in.
    // The max with 1 keeps an empty series from dividing by zero.
    const double slot = area.width() / std::max<qsizetype>(_bars.size(), 1);
    return area.left() + slot * (index + 0.5);
}

double WeeklySalesChart::_yOf(double amount) const
{
    const QRectF area = _barsArea();
    // The mapping is linear from the bottom of the area up to the axis top: with a largest amount
    // of 800 the top is 1000, so 800 lands 80% of the way up.
    return area.bottom() - amount / _chartMaxY(_maxAmount(_bars)) * area.height();
}

std::optional<int> WeeklySalesChart::_barAt(QPointF position) const
{
    const QRectF area = _barsArea();
    // Points in the day-label strip under the bars still count, so a label selects its bar; points
    // left of the area or at its right edge select nothing. The sales check also rules out
    // dividing by an empty series below.
    if (!_hasSales() || position.y() < area.top() ||
        position.y() > area.bottom() + bottomAxisHeight || position.x() < area.left() ||
        position.x() >= area.right()) {
        return std::nullopt;
    }
    const double slot = area.width() / _bars.size();
    // The clamp keeps any rounding result within 0 to count − 1.
    return std::clamp(static_cast<int>((position.x() - area.left()) / slot), 0,
                      static_cast<int>(_bars.size()) - 1);
}

void WeeklySalesChart::_setTouched(std::optional<int> index)
{
    // Only a change restarts the animation, so repeated moves over one bar leave it running.
    if (index != _touchedIndex) {
        _touchedIndex = index;
        // The current widths become the starting point of the new animation.
        _wideningFrom = _widening;
        _touchController->stop();
        _touchController->start();
        update();
    }
}

double WeeklySalesChart::_barWidth(int index) const
{
    // An index the widening list doesn't cover is drawn at the normal width; a widening of 0.5
    // gives a width of 28.
    const double widening = index < _widening.size() ? _widening.at(index) : 0.0;
    return barWidth + (touchedBarWidth - barWidth) * widening;
}

void WeeklySalesChart::mouseMoveEvent(QMouseEvent* event)
{
    _setTouched(_barAt(event->position()));
}

void WeeklySalesChart::mousePressEvent(QMouseEvent* event)
{
    _setTouched(_barAt(event->position()));
}

// A finger lifted or a long press released lets go of the bar.
void WeeklySalesChart::mouseReleaseEvent(QMouseEvent*) { _setTouched(std::nullopt); }

void WeeklySalesChart::leaveEvent(QEvent*) { _setTouched(std::nullopt); }

void WeeklySalesChart::paintEvent(QPaintEvent*)
{
    // Without sales only the empty label shows, so nothing is painted.
    if (!_hasSales()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Later passes paint over earlier ones, which puts the tooltip on top of the bars and labels.
    _paintGrid(painter);
    _paintBars(painter);
    _paintDayLabels(painter);
    _paintTooltip(painter);
}

void WeeklySalesChart::_paintGrid(QPainter& painter) const
{
    const QRectF area = _barsArea();
    const double maxAmount = _maxAmount(_bars);
    const double top = _chartMaxY(maxAmount);
    const double step = _horizontalInterval(maxAmount);
    QPen dashed(AppColors::divider, 1);
    dashed.setDashPattern({4, 4});
    painter.setFont(FontPalette::label12(this).font);
    // A step of a quarter of the maximum leaves a little slack for rounding at the top.
    for (int line = 1; line * step <= top * (1 + 1e-9); ++line) {
        const double y = _yOf(line * step);
        painter.setPen(dashed);
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        painter.setPen(AppColors::greyText);
        // Each label is right-aligned in the left axis strip, 8 px short of the bars and centred
        // on its line.
        painter.drawText(QRectF(0, y - 10, leftAxisWidth - 8, 20),
                         Qt::AlignRight | Qt::AlignVCenter, _shortFmt(line * step));
    }
}

void WeeklySalesChart::_paintBars(QPainter& painter) const
{
    const QRectF area = _barsArea();
    const QColor track = AppColors::withAlpha(AppColors::primary, 14);
    for (int i = 0; i < _bars.size(); ++i) {
        const double width = _barWidth(i);
        const double left = _barCentre(i) - width / 2;
        // A faint full-height track is drawn behind every bar, so even a zero bar shows its slot.
        painter.fillPath(barPath(QRectF(left, area.top(), width, area.height())), track);

        // The height grows with _grow; zero amounts and the first frames of growth give no height
        // and are skipped.
        const double top = _yOf(_bars.at(i).amount * _grow);
        const QRectF bar(left, top, width, area.bottom() - top);
        if (bar.height() <= 0) {
            continue;
        }
        // The gradient spans from the bar's foot to the top of the area, not to the bar's own top,
        // so a shorter bar shows only the lower part of the colour range.
        QLinearGradient gradient(bar.bottomLeft(), QPointF(bar.left(), area.top()));
        // The peak colouring wins over the touched colouring when both fall on the same bar.
        if (_peak == i) {
            gradient.setStops({{0, amber}, {1, orange}});
        } else if (_touchedIndex == i) {
            gradient.setStops({{0, AppColors::primary}, {1, primaryContainer}});
        } else {
            gradient.setStops({{0, deepBlue}, {1, lightBlue}});
        }
        painter.fillPath(barPath(bar), gradient);
    }
}

void WeeklySalesChart::_paintDayLabels(QPainter& painter) const
{
    const QRectF area = _barsArea();
    const QFont normal = FontPalette::label12(this).font;
    for (int i = 0; i < _bars.size(); ++i) {
        const bool peak = _peak == i;
        const bool touched = _touchedIndex == i;
        // Peak and touched labels are bold; the peak's amber takes precedence over the touched
        // colour.
        painter.setFont(weighted(normal, peak || touched ? QFont::Bold : QFont::Normal));
        painter.setPen(peak ? amberText : touched ? AppColors::primary : AppColors::greyText);
        const double slot = area.width() / _bars.size();
        // Each label is centred in its bar's whole slot, just below the bars area.
        painter.drawText(QRectF(_barCentre(i) - slot / 2, area.bottom(), slot, bottomAxisHeight),
                         Qt::AlignCenter, _bars.at(i).label);
    }
}

void WeeklySalesChart::_paintTooltip(QPainter& painter) const
{
    if (!_touchedIndex) {
        return;
    }
    const WeeklySalesDataModel& bar = _bars.at(*_touchedIndex);
    const QFont labelFont = FontPalette::label12(this).font;
    const QFont amountFont = weighted(FontPalette::body14(this).font, QFont::Bold);
    const QString amount = _fmt(bar.amount);
    const QFontMetricsF labelMetrics(labelFont);
    const QFontMetricsF amountMetrics(amountFont);
    const double padding = 8;
    // The box is as wide as the wider of its two lines, plus padding on both sides.
    const double width = std::max(labelMetrics.horizontalAdvance(bar.label),
                                  amountMetrics.horizontalAdvance(amount)) +
                         2 * padding;
    const double height = labelMetrics.height() + amountMetrics.height() + 2 * padding;

    const double barTop = _yOf(bar.amount * _grow);
    // The box is centred over the bar and sits 8 px above its current grown top, so the tooltip
    // rises with the bar.
    QRectF box(_barCentre(*_touchedIndex) - width / 2, barTop - height - 8, width, height);
    // Kept inside the chart, beside the bar when there is no room above it.
    box.moveLeft(std::clamp(box.left(), 0.0, std::max(0.0, rect().width() - width)));
    box.moveTop(std::max(box.top(), 0.0));

    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::secondary);
    painter.drawRoundedRect(box, 8, 8);
    painter.setPen(AppColors::surface);
    // Both lines stack inside the padded box, label first, each as tall as its own font.
    const QRectF text = box.adjusted(padding, padding, -padding, -padding);
    painter.setFont(labelFont);
    painter.drawText(QRectF(text.left(), text.top(), text.width(), labelMetrics.height()),
                     Qt::AlignCenter, bar.label);
    painter.setFont(amountFont);
    painter.drawText(QRectF(text.left(), text.top() + labelMetrics.height(), text.width(),
                            amountMetrics.height()),
                     Qt::AlignCenter, amount);
}
