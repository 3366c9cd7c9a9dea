#pragma once

#include <QFrame>

class QLabel;
class SpinnerButton;

// The card above the list: a receipt icon, "Stored Orders", how many orders are listed, and the
// red "Clear All" button, which shows a spinner while a clear runs.
class HistoryHeaderCard final : public QFrame {
    Q_OBJECT

public:
    explicit HistoryHeaderCard(QWidget* parent = nullptr);

    void render(qsizetype orderCount, bool clearing);

signals:
    void clearAllClicked();

private:
    QLabel* _count;
    SpinnerButton* _clearAll;
};
