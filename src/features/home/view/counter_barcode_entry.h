#pragma once

#include "shared/models/product_model.h"

#include <QList>
#include <QObject>

class PosBloc;
class QWidget;
struct PosState;

// Barcodes at the counter: a scan anywhere on the counter while no dialog is open, the
// "Barcode" button's dialog, and the choice when several products share the scanned code. The
// look-up and the cart are the counter state machine's.
class CounterBarcodeEntry final : public QObject {
    Q_OBJECT

public:
    CounterBarcodeEntry(QWidget& page, PosBloc& bloc);

    void openEntryDialog();

private:
    bool _watches(QWidget* receiver) const;
    void _offerChoiceIfDue(const PosState& previous, const PosState& current);
    void _offerChoice(const QString& code, const QList<ProductPtr>& choices);

    QWidget& _page;
    PosBloc& _bloc;
};
