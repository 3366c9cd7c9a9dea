#pragma once

#include <QDate>
#include <QFrame>

class QPushButton;
class SpinnerButton;
struct ReportsState;

// The dashboard's coloured header: title, the two output buttons and the date selector.
class ReportsHeader final : public QFrame {
    Q_OBJECT

public:
    explicit ReportsHeader(QWidget* parent = nullptr);

    // `shownDate` is the selected date, or today when none is selected.
    void render(const ReportsState& state, QDate shownDate);

signals:
    void downloadClicked();
    void printClicked();
    void dateClicked();

private:
    QWidget* _buildTitle();

    SpinnerButton* _download;
    SpinnerButton* _print;
    QPushButton* _date;
};
