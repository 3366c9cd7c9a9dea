#pragma once

#include <QDate>
#include <QWidget>

class AppNavigator;
class KpiTile;
class QLabel;
class QStackedWidget;
class ReportsBloc;
class ReportsHeader;
class PaymentTotalsList;
class ReportCard;
class TopSellingList;
class WeeklySalesChart;
struct ReportsNotice;
struct ReportsState;

// The reports screen ("/report"): the selected day's figures, its four-day chart and its top
// sellers, the date selector, and the PDF and printed reports. Every visit starts from today.
class ReportsPage final : public QWidget {
    Q_OBJECT

public:
    ReportsPage(ReportsBloc& bloc, AppNavigator& navigator, QWidget* parent = nullptr);

    // The earliest day the date selector offers.
    static QDate firstSelectableDate() { return {2024, 1, 1}; }

private:
    QWidget* _buildDashboard();
    QWidget* _buildKpiStrip();
    void _render(const ReportsState& state);
    // Shows what an outcome tells: notices, or the question about the printer.
    void _tell(const ReportsNotice& notice);
    void _showSuccess(const std::optional<QString>& message);
    void _pickDate();

    ReportsBloc& _bloc;
    AppNavigator& _navigator;

    // Set while the dashboard is built, so declared before it.
    ReportsHeader* _header = nullptr;
    QList<KpiTile*> _tiles;
    WeeklySalesChart* _chart = nullptr;
    TopSellingList* _topSelling = nullptr;
    PaymentTotalsList* _paymentTotals = nullptr;
    ReportCard* _paymentsCard = nullptr;

    QStackedWidget* _body;
    QWidget* _loadingView;
    QLabel* _failureText;
    QWidget* _dashboard;
};
