#pragma once

#include <QPointer>
#include <QWidget>

#include <array>

class QAbstractScrollArea;
class QLabel;

// The column titles of the products table, placed by ProductTableLayout over the same content
// width as the rows below, so they line up even when a scroll bar narrows the rows.
class ProductTableHeader final : public QWidget {
    Q_OBJECT

public:
    explicit ProductTableHeader(QWidget* parent = nullptr);

    // Lines the titles up with the rows of `rows`, whose scroll bar may take some of the width.
    // While `rows` is hidden the titles span the header's own width.
    void alignWith(QAbstractScrollArea* rows);

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void _placeTitles();

    std::array<QLabel*, 5> _titles{};
    QPointer<QAbstractScrollArea> _rows;
};
