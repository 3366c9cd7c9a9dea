#pragma once

#include <QWidget>

#include <vector>

// A QR code drawn on screen, black modules on white with a quiet zone of four modules, scaled to
// whole pixels per module so a phone's camera reads it. The symbol comes from libqrencode (error
// correction M); text it cannot encode draws a blank square.
class QrCodeView final : public QWidget {
    Q_OBJECT

public:
    QrCodeView(const QString& text, int side, QWidget* parent = nullptr);

    // Modules per side without the quiet zone; 0 when the text could not be encoded.
    int modules() const { return _modules; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int _modules = 0;
    // Row by row, true for a dark module.
    std::vector<bool> _dark;
    int _side;
};
