#pragma once

#include "shared/models/report_models.h"

#include <QList>
#include <QWidget>

#include <chrono>
#include <optional>

class QLabel;
class QPainter;
class QVariantAnimation;

// The last four days' revenue as bars, painted: the peak day in amber, the bar under the pointer
// or finger in the primary colour with a tooltip, a value axis in short amounts and a dashed grid.
// Each newly loaded series grows from the baseline.
class WeeklySalesChart final : public QWidget {
    Q_OBJECT

public:
    explicit WeeklySalesChart(QWidget* parent = nullptr);

    // Shows a series that has just been loaded. The bars grow again from nothing, even when the
    // values are the ones already on show.
    void showLoadedSeries(const QList<WeeklySalesDataModel>& bars);

    // The bar under the pointer or finger.
    std::optional<int> touchedIndex() const { return _touchedIndex; }
    // How far the bars have grown, from 0 to 1.
    double growth() const { return _grow; }
    // The width the bar is drawn with now: it widens and narrows as the pointer comes and goes.
    double _barWidth(int index) const;

    // The rules of the scale, the peak and the amount texts.
    static double _maxAmount(const QList<WeeklySalesDataModel>& bars);
    // The top of the value axis.
    static double _chartMaxY(double maxAmount);
    // The distance between grid lines and between axis labels.
    static double _horizontalInterval(double maxAmount);
    // The largest bar; the latest of equal largest ones. None without sales.
    static std::optional<int> _peakIndex(const QList<WeeklySalesDataModel>& bars);
    // "₹150,000": the tooltip's amount.
    static QString _fmt(double amount);
    // "1.5L", "1.2K", "750": the value axis.
    static QString _shortFmt(double amount);

    static constexpr int leftAxisWidth = 44;
    static constexpr int bottomAxisHeight = 32;
    static constexpr int barWidth = 26;
    static constexpr int touchedBarWidth = 30;
    static constexpr std::chrono::milliseconds growthDuration{700};
    static constexpr std::chrono::milliseconds touchDuration{150};

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QWidget* _buildHeading();
    void _renderHeading();
    bool _hasSales() const;
    // The area of the bars, without the axes.
    QRectF _barsArea() const;
    double _barCentre(int index) const;
    double _yOf(double amount) const;
    std::optional<int> _barAt(QPointF position) const;
    void _setTouched(std::optional<int> index);

    void _paintGrid(QPainter& painter) const;
    void _paintBars(QPainter& painter) const;
    void _paintDayLabels(QPainter& painter) const;
    void _paintTooltip(QPainter& painter) const;

    QList<WeeklySalesDataModel> _bars;
    std::optional<int> _peak;
    std::optional<int> _touchedIndex;
    double _grow = 0;
    QVariantAnimation* _controller;
    // How far each bar has widened towards the touched width (0 to 1), and where the running
    // change started from.
    QList<double> _widening;
    QList<double> _wideningFrom;
    QVariantAnimation* _touchController;
    QWidget* _peakBadge = nullptr;
    QLabel* _peakText = nullptr;
    QLabel* _emptyText;
    // Where the bars and axes are painted; it only takes up the room.
    QWidget* _plotSpace;
};
