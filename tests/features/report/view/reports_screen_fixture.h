#pragma once

#include "features/report/bloc/reports_bloc.h"
#include "features/report/fake_reports_repository.h"
#include "features/report/view/reports_page.h"
#include "features/report/view/weekly_sales_chart.h"
#include "support/app_screen_fixture.h"
#include "support/fake_clock.h"
#include "support/recorders.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace reportstest {

// The reports screen in a themed window of its own, over a state machine whose repository
// answers as the test says. Dialogs are answered by the test; snack bars show in the window.
class ReportsScreenFixture : public AppScreenFixture {
protected:
    ReportsScreenFixture()
    {
        new QVBoxLayout(&screen);
        screen.layout()->setContentsMargins(0, 0, 0, 0);
        AppSnackbar::setHost(&screen);
        BlocBase::setObserver(&recorder);
    }

    ~ReportsScreenFixture() override
    {
        BlocBase::setObserver(nullptr);
        AppDialogs::setTestHook({});
    }

    // Shows a new reports screen at `size` and waits until its first load has been answered.
    void open(QSize size = {1280, 800})
    {
        screen.resize(size);
        page = new ReportsPage(bloc, navigator);
        screen.layout()->addWidget(page);
        screen.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&screen));
        EXPECT_TRUE(waitUntil([this] { return recorder.count("ReportsEvent.started") > 0; }));
        settle();
    }

    // Waits until outputs and the chart's growth are done.
    void settle()
    {
        EXPECT_TRUE(
            waitUntil([this] { return bloc.runningHandlers() == 0 && chart()->growth() == 1.0; }));
    }

    // Answers the next dialogs, each once the screen is waiting for it, as a person would.
    void answerDialogs(std::function<void(QDialog&)> answer)
    {
        AppDialogs::setTestHook([this, answer = std::move(answer)](QDialog& dialog) {
            dialogTitles.append(dialog.windowTitle());
            QTimer::singleShot(0, &dialog, [&dialog, answer] { answer(dialog); });
        });
    }

    template <typename T = QWidget> T* on(const QString& name) const
    {
        T* found = screen.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << qPrintable(name);
        return found;
    }

    QString kpiValue(const QString& tileName) const
    {
        return on(tileName)->findChild<QLabel*>(QStringLiteral("kpiValue"))->accessibleName();
    }

    WeeklySalesChart* chart() const { return screen.findChild<WeeklySalesChart*>(); }

    void click(const QString& buttonName) const
    {
        QTest::mouseClick(on<QAbstractButton>(buttonName), Qt::LeftButton);
    }

    void saveScreen(const QString& name) { save(screen.grab().toImage(), name, screen.size()); }

    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(
        std::chrono::sys_days{std::chrono::year{2026} / 3 / 6} + std::chrono::hours{6});
    std::shared_ptr<FakeReportsRepository> repository = std::make_shared<FakeReportsRepository>();
    ReportsBloc bloc{repository, clock};
    EventRecorder recorder;
    RecordingNavigator navigator;
    QStringList dialogTitles;
    QWidget screen;
    ReportsPage* page = nullptr;
};

inline QList<WeeklySalesDataModel> bars(std::initializer_list<double> amounts)
{
    QList<WeeklySalesDataModel> series;
    int day = 3;
    for (double amount : amounts) {
        series.append({QStringLiteral("%1 Mar").arg(day++), amount});
    }
    return series;
}

} // namespace reportstest
